#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal {

class TZxDFe;

// The folder with a trailing slash (an empty one stays empty).
std::string ComBarraDFe(std::string pasta);
// The signature block of a signed text read into `s`.
void LeAssinaturaDFe(std::string_view xml, TSignature& s);

// What every document of a component's list (a CT-e, a manifest) keeps of its text and file:
// the texts as generated, signed and stored, and the file they are written to.
class TDocumentoDFe {
public:
    explicit TDocumentoDFe(TZxDFe& componente) : componenteDFe_(componente) {}
    virtual ~TDocumentoDFe();
    TDocumentoDFe(const TDocumentoDFe&) = delete;
    TDocumentoDFe& operator=(const TDocumentoDFe&) = delete;

    std::string XMLAssinado;
    std::string XMLOriginal;
    std::string Alertas;
    std::string ErroValidacao;
    std::string ErroValidacaoCompleto;
    std::string NomeArq;
    // The check of the signature of a text brought in from outside (saNaoVerificada for a
    // document made here).
    TVerificacaoAssinatura VerificacaoAssinatura;

    virtual std::string GeraXML() = 0;
    virtual void Assina() = 0;
    virtual void Valida() = 0;
    // The document's file name by its key, and its folder by the configuration.
    virtual std::string CalculaNomeArquivo() const = 0;
    virtual std::string CalculaPathArquivo() = 0;

    // The text as stored; it counts as signed when it carries a signature.
    void DefineXML(std::string_view texto);
    // Checks the signature of the text as stored and keeps the result.
    const TVerificacaoAssinatura& VerificaAssinatura();
    // The signed text, signing first when it has none.
    std::string ObtemXMLAssinado();
    // Writes the text (generated first when there is none) and remembers the file.
    bool GravaXML(std::string_view nomeArquivo = {}, std::string_view pasta = {});
    // A name with a folder is taken as it is; otherwise it goes into `pasta`, or the
    // document's own folder when none is given.
    std::string CalculaNomeArquivoCompleto(std::string_view nome = {}, std::string_view pasta = {});

protected:
    TZxDFe& componenteDFe_;
};

// The list of a component's documents; `Excecao` is the document kind's error.
template <class Item, class Componente_t, class Excecao>
class TListaDocumentosDFe {
public:
    explicit TListaDocumentosDFe(Componente_t& componente) : Componente(componente) {}
    Componente_t& Componente;

    Item& Adiciona() {
        itens_.push_back(std::make_unique<Item>(Componente));
        return *itens_.back();
    }
    Item& ObtemItem(size_t i) { return *itens_.at(i); }
    size_t Count() const { return itens_.size(); }
    void Clear() { itens_.clear(); }
    void Assina() {
        for (auto& d : itens_)
            d->Assina();
    }
    void Valida() {
        for (auto& d : itens_)
            d->Valida();
    }

protected:
    // Reads a file no larger than the largest XML this system reads, gives its text to
    // `carrega` and names the file in each document it added.
    template <class Carrega>
    bool CarregaArquivoCom(const std::string& arquivo, Carrega carrega) {
        std::error_code ec;
        auto tamanho = std::filesystem::file_size(arquivo, ec);
        if (ec)
            throw Excecao("Arquivo não encontrado: " + arquivo);
        if (tamanho > kTamanhoMaximoXML)
            throw Excecao("Arquivo maior que o permitido: " + arquivo);
        std::string texto;
        if (!LeArquivoDFe(arquivo, texto))
            throw Excecao("Arquivo não encontrado: " + arquivo);
        size_t antes = Count();
        bool ok = carrega(std::string_view(texto));
        for (size_t i = antes; ok && i < Count(); ++i) {
            itens_[i]->NomeArq = arquivo;
            // A file comes from outside: its signature is checked unless loading did it.
            if (itens_[i]->VerificacaoAssinatura.Situacao == saNaoVerificada)
                itens_[i]->VerificaAssinatura();
        }
        return ok;
    }
    std::vector<std::unique_ptr<Item>> itens_;
};

}  // namespace zx::fiscal
