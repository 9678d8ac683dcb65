/*
 * Builds authorised carrier CT-e texts for tests, each returned with its access key. One path
 * edits an example document through callbacks, signs it and then fills its protocol; the other
 * signs ready-made text, bare or wrapped. In both, the protocol's digest is taken from the
 * signature after signing, because a change to the signed part gives another digest.
 */
#include "purchasing/cte_transportadora_exemplo.h"

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/xml/assinatura.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_signature.h"

#include <QTemporaryDir>

namespace zx::test {

CTeTransportadora cte_transportadora_autorizado(const std::function<void(fiscal::cte::TCTe&)>& muda, int chaves_nfe,
                                                const std::function<void(fiscal::cte::TCTe&)>& protocolo) {
    QTemporaryDir dir;
    fiscal::cte::TZxCTe componente;
    fiscal::cte::TConfiguracoesCTe& c = componente.Configuracoes();
    c.Arquivos().DefinePathSalvar(dir.path().toStdString() + "/Docs");
    c.Certificados().DefineArquivoPFX(crypto::teste::PastaCertificados() + "empresa.pfx");
    c.Certificados().DefineSenha(crypto::teste::kSenha);
    c.WebServices().Ambiente = fiscal::taHomologacao;
    fiscal::cte::Conhecimento& item = componente.Conhecimentos.Adiciona();
    auto exemplo = fiscal::cte::CTeExemplo(chaves_nfe);
    exemplo->ide.tpAmb = fiscal::taHomologacao;
    if (muda) {
        muda(*exemplo);
    }
    // The example's stand-in signature goes: the certificate signs the document as changed.
    exemplo->signature = fiscal::TSignature();
    exemplo->infCTeSupl = fiscal::cte::TinfCTeSupl();
    item.CTe = std::move(*exemplo);
    item.Assina();
    CTeTransportadora r;
    // The same key goes into the result and the protocol. The protocolo callback runs later and
    // can give the protocol another one, which leaves r.chave as it is.
    r.chave = item.NumID();
    item.CTe.procCTe.chCTe = r.chave;
    item.CTe.procCTe.tpAmb = fiscal::taHomologacao;
    // The authority's protocol names the digest of what it authorised.
    item.CTe.procCTe.digVal = item.CTe.signature.DigestValue;
    if (protocolo) {
        protocolo(item.CTe);
    }
    r.xml = item.GeraXML();
    return r;
}

std::string assina_cte_transportadora(const std::string& xml, const char* pfx) {
    const crypto::Certificate c =
        crypto::Certificate::fromPkcs12File(crypto::teste::PastaCertificados() + pfx, crypto::teste::kSenha);
    // Starting at the infCte tag keeps the wrapper out of the search. Without that tag find gives
    // npos and substr throws std::out_of_range.
    const std::string uri = fiscal::ExtraiURI(xml.substr(xml.find("<infCte ")));
    std::string assinado = crypto::signEnveloped(xml, "CTe", "infCte", "Id",
                                                 fiscal::MontaTemplateAssinatura(uri, true, {}, fiscal::dgstSHA1), c);
    // The protocol beside it is the authority's for what the carrier sent: its digest follows.
    const size_t a = assinado.find("<digVal>");
    if (a != std::string::npos) {
        const std::string digest = fiscal::TextoEntreTags(assinado, "DigestValue");
        // The 8 is the length of the opening tag. With a at 100 and the closing tag at 136, the 28
        // characters from 108 on are replaced and both tags stay.
        assinado.replace(a + 8, assinado.find("</digVal>", a) - a - 8, digest);
    }
    return assinado;
}

CTeTransportadora cte40_transportadora_autorizado(fiscal::cte::TipoCTe40 tipo) {
    const fiscal::cte::CTe40 e = fiscal::cte::CTe40Exemplo(tipo);
    // The inner call signs the bare document before it is wrapped; the outer one signs the wrapped
    // text, so that digVal matches the final signature.
    return {assina_cte_transportadora(fiscal::cte::CTeProc40(assina_cte_transportadora(e.xml), e.chave)), e.chave};
}

}  // namespace zx::test
