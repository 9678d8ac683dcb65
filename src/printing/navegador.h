#pragma once

#include <QString>

#include <functional>

class QUrl;

namespace zx::printing {

// Shows a web address or a local file (the NFC-e consultation page, a document's XML) in the
// desktop's browser. Only http and https addresses and existing files are opened: anything
// else (other schemes, missing files) is refused with the system's message.
class Tfrmnavegador {
public:
    using Abridor = std::function<bool(const QUrl&)>;
    // The opener defaults to the desktop's (QDesktopServices).
    explicit Tfrmnavegador(Abridor abridor = {});

    QString endereco;

    // Throws std::runtime_error with the message when the address is refused or the desktop
    // cannot open it.
    void mostra();
    // Whether "Salvar arquivo no computador" applies: the address names an existing file.
    bool podeSalvar() const;

private:
    Abridor abridor_;
};

void abre_navegador(const QString& endereco);

}  // namespace zx::printing
