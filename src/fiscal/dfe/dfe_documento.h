#pragma once

#include <string>
#include <string_view>

namespace zx::fiscal {

class TZxDFe;
class TSignature;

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

    virtual std::string GeraXML() = 0;
    virtual void Assina() = 0;
    // The document's file name by its key, and its folder by the configuration.
    virtual std::string CalculaNomeArquivo() const = 0;
    virtual std::string CalculaPathArquivo() = 0;

    // The text as stored; it counts as signed when it carries a signature.
    void DefineXML(std::string_view texto);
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

}  // namespace zx::fiscal
