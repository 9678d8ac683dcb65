#include "purchasing/cte_transportadora_exemplo.h"

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_exemplo.h"
#include "platform/crypto/certificados_teste.h"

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
    r.chave = item.NumID();
    item.CTe.procCTe.chCTe = r.chave;
    item.CTe.procCTe.tpAmb = fiscal::taHomologacao;
    if (protocolo) {
        protocolo(item.CTe);
    }
    r.xml = item.GeraXML();
    return r;
}

}  // namespace zx::test
