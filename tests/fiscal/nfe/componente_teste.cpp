/*
 * Builds the component that the service tests share, set up entirely inside a temporary folder.
 * The constructor writes the services table there first and then points the configuration at it,
 * at the schemas and at the test certificate. Nota then puts one example document into the
 * component's list. The schemas come from a folder named by the ZX_SCHEMAS_DIR environment
 * variable.
 */
#include "fiscal/nfe/componente_teste.h"

#include <cstdlib>
#include <fstream>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "platform/crypto/certificados_teste.h"

namespace zx::fiscal::teste {

// Some sections only send the reader on through Usar, as RS does to SVRS. AM and PA name each
// other, so a lookup that follows Usar without a limit would not end.
const char* const kServicosTeste = R"(; test table
[NFe_SP_H]
NfeStatusServico_4.00=https://nfe.sp.teste/ws/status4
NfeStatusServico_3.10=https://nfe.sp.teste/ws/status310
NfeAutorizacao_4.00=https://nfe.sp.teste/ws/autorizacao4
[NFe_SP_P]
NfeStatusServico_3.10=https://nfe.sp.teste/prod/status310
[NFe_RS_H]
Usar=NFe_SVRS_H
[NFe_SVRS_H]
NfeStatusServico_4.00=https://nfe.svrs.teste/ws/status4
NfeStatusServico_4.10=https://nfe.svrs.teste/ws/status410
[NFe_SVC-AN_H]
NfeAutorizacao_4.00=https://svc-an.teste/ws/autorizacao4
[NFe_AM_H]
Usar=NFe_PA_H
[NFe_PA_H]
Usar=NFe_AM_H
[NFe_BA_H]
NfeStatusServico_4.10=https://nfe.ba.teste/ws/status410
[NFCe_SP_H]
URL-QRCode_1.00=https://nfce.sp.teste/qrcode
URL-QRCode_2.00=https://nfce.sp.teste/qrcode2
URL-ConsultaNFCe_2.00=https://nfce.sp.teste/consulta
URL-ConsultaNFCe_1.00=https://nfce.sp.teste/consulta1
[NFCe_RS_H]
Usar=NFCe_SVRS_H
[NFCe_SVRS_H]
URL-QRCode=https://nfce.svrs.teste/qrcode
URL-ConsultaNFCe=https://nfce.svrs.teste/consulta
)";

// An unset variable counts as empty, because building a std::string from a null pointer is
// undefined.
std::string PastaSchemasNFe() {
    const char* dir = std::getenv("ZX_SCHEMAS_DIR");
    return std::string(dir ? dir : "") + "/nfe-PL_009_V4/";
}

// `dir` is declared before `pasta` and `nfe`, so the folder exists before its path is read and is
// removed after the component is gone.
ComponenteTeste::ComponenteTeste() : pasta(dir.path().toStdString() + "/") {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed over.
    std::ofstream(pasta + "ZxNFeServicos.ini") << kServicosTeste;
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Arquivos().DefinePathSalvar(pasta + "Docs");
    c.Arquivos().DefinePathSchemas(PastaSchemasNFe());
    c.Arquivos().DefineIniServicos(pasta + "ZxNFeServicos.ini");
    c.Arquivos().PathNFe = pasta + "NFe";
    c.Arquivos().AdicionarLiteral = true;
    c.Arquivos().DefineSepararPorMes(true);
    c.Arquivos().EmissaoPathNFe = true;
    c.Certificados().DefineArquivoPFX(crypto::teste::PastaCertificados() + "empresa.pfx");
    c.Certificados().DefineSenha(crypto::teste::kSenha);
    c.Geral().DefineIdCSC("1");
    c.Geral().DefineCSC("0123456789ABCDEF0123456789ABCDEF");
    c.WebServices().TimeZoneConf.AtribuiModoDeteccao(tzPCN);
}

// Clearing the list first means a reference returned by an earlier call must not be used any more.
NotaFiscal& ComponenteTeste::Nota(const std::function<void(TNFe&)>& ajusta) {
    nfe.NotasFiscais.Clear();
    NotaFiscal& n = nfe.NotasFiscais.Adiciona();
    auto exemplo = NFeExemplo();
    if (ajusta)
        ajusta(*exemplo);
    // Blanked after the adjustment, so the document always starts unsigned, whatever `ajusta` did.
    exemplo->signature = TSignature();
    n.NFe = std::move(*exemplo);
    return n;
}

}  // namespace zx::fiscal::teste
