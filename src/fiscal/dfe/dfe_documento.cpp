/*
 * Keeps a document's generated text, signed text and file name in step, producing each one when it
 * is first needed. Loading a text fills XMLOriginal and, if it carries a signature, XMLAssinado as
 * well. Asking for the signed text or saving the file then calls the document kind's own Assina or
 * GeraXML when the text wanted is still empty.
 */
#include "fiscal/dfe/dfe_documento.h"

#include "fiscal/dfe/dfe_componente.h"
#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

std::string ComBarraDFe(std::string pasta) {
    if (!pasta.empty() && pasta.back() != '/')
        pasta += '/';
    return pasta;
}

void LeAssinaturaDFe(std::string_view xml, TSignature& s) {
    size_t p = xml.find("<Signature");
    // Searching from the signature onwards keeps an equal tag earlier in the document from being
    // taken instead.
    std::string_view sig = p == std::string_view::npos ? std::string_view() : xml.substr(p);
    // The values alone: an indented text may break them onto lines of their own.
    auto valor = [&](std::string_view abre, std::string_view fecha) {
        return std::string(Apara(EntreDFe(sig, abre, fecha)));
    };
    s.URI = valor("Reference URI=\"", "\"");
    s.DigestValue = valor("<DigestValue>", "</DigestValue>");
    s.SignatureValue = valor("<SignatureValue>", "</SignatureValue>");
    s.X509Certificate = valor("<X509Certificate>", "</X509Certificate>");
}

TDocumentoDFe::~TDocumentoDFe() = default;

void TDocumentoDFe::DefineXML(std::string_view texto) {
    XMLOriginal = ConverteXMLParaUTF8(texto);
    // Clearing it for an unsigned text matters: a signed copy of the previous text would otherwise
    // be returned by ObtemXMLAssinado.
    XMLAssinado = XMLEstaAssinado(XMLOriginal) ? XMLOriginal : std::string();
}

const TVerificacaoAssinatura& TDocumentoDFe::VerificaAssinatura() {
    VerificacaoAssinatura = VerificaAssinaturaDFe(XMLOriginal);
    return VerificacaoAssinatura;
}

std::string TDocumentoDFe::ObtemXMLAssinado() {
    if (XMLAssinado.empty())
        Assina();
    return XMLAssinado;
}

bool TDocumentoDFe::GravaXML(std::string_view nomeArquivo, std::string_view pasta) {
    if (XMLOriginal.empty())
        GeraXML();
    // NomeArq is set before the write, so it names the target even when this returns false.
    NomeArq = CalculaNomeArquivoCompleto(nomeArquivo, pasta);
    return componenteDFe_.GravaArquivo(NomeArq, XMLOriginal, {}, true);
}

std::string TDocumentoDFe::CalculaNomeArquivoCompleto(std::string_view nome,
                                                      std::string_view pasta) {
    std::string n = nome.empty() ? CalculaNomeArquivo() : std::string(nome);
    // With "a/b.xml" the folder argument is ignored; "b.xml" with folder "a" gives "a/b.xml".
    if (n.find('/') != std::string::npos || n.find('\\') != std::string::npos)
        return n;
    return (pasta.empty() ? CalculaPathArquivo() : ComBarraDFe(std::string(pasta))) + n;
}

}  // namespace zx::fiscal
