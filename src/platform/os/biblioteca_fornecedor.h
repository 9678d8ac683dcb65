#pragma once
// Vendor libraries whose routines are fetched by name (report library, fiscal printers,
// state-registration check): opened by full path only, never through the search path, and
// released when the object goes (the code itself stays mapped, see carrega).

#include <QString>

namespace zx::os {

class BibliotecaFornecedor {
public:
    BibliotecaFornecedor() = default;
    ~BibliotecaFornecedor();
    BibliotecaFornecedor(const BibliotecaFornecedor&) = delete;
    BibliotecaFornecedor& operator=(const BibliotecaFornecedor&) = delete;

    // False (and nothing loaded) when the path is not absolute or the file does not load;
    // erro() then says why.
    bool carrega(const QString& caminho_absoluto);
    bool carregada() const { return handle_ != nullptr; }
    // The routine's address by its exact exported name; null when absent or nothing loaded.
    void* rotina(const char* nome) const;
    template <class F>
    F* rotina_de(const char* nome) const {
        return reinterpret_cast<F*>(rotina(nome));
    }
    // True when something was loaded and released.
    bool libera();
    const QString& erro() const { return erro_; }

private:
    void* handle_ = nullptr;
    QString erro_;
};

}  // namespace zx::os
