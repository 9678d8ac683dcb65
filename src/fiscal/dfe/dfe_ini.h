#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zx::fiscal {

// An INI text held in memory, as the fiscal components read and write it: sections and keys
// compared without regard to case, keys kept in their order, lines starting with ";" ignored.
class TMemIniFile {
public:
    explicit TMemIniFile(std::string nomeArquivo = {}) : nomeArquivo_(std::move(nomeArquivo)) {}

    const std::string& NomeArquivo() const { return nomeArquivo_; }
    void DefineTexto(std::string_view texto);
    std::string Texto() const;
    // Reads the file named at construction; a missing file leaves the INI empty.
    void CarregaArquivo();
    // Writes the text to the file named at construction.
    void GravaArquivo() const;
    void Limpa() { secoes_.clear(); }

    bool SecaoExiste(std::string_view secao) const;
    // Key names of a section, in their order.
    std::vector<std::string> LeSecao(std::string_view secao) const;
    std::string LeTexto(std::string_view secao, std::string_view chave,
                        std::string_view padrao = {}) const;
    int LeInteiro(std::string_view secao, std::string_view chave, int padrao) const;
    bool LeLogico(std::string_view secao, std::string_view chave, bool padrao) const;
    void GravaTexto(std::string_view secao, std::string_view chave, std::string_view valor);
    void GravaInteiro(std::string_view secao, std::string_view chave, int valor);
    void GravaLogico(std::string_view secao, std::string_view chave, bool valor);

private:
    struct Secao {
        std::string nome;
        std::vector<std::pair<std::string, std::string>> chaves;
    };
    const Secao* Procura(std::string_view secao) const;
    const std::string* Valor(std::string_view secao, std::string_view chave) const;

    std::string nomeArquivo_;
    std::vector<Secao> secoes_;
};

bool IguaisSemCaixa(std::string_view a, std::string_view b);
std::string Maiusculas(std::string_view s);

}  // namespace zx::fiscal
