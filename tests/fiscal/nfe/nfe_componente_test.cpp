// The NF-e component's own knowledge: QR codes (judged by an independent script of the
// published formula), contingency data, status and service addressing.
#include <gtest/gtest.h>

#include <filesystem>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "platform/crypto/certificados_teste.h"
#include "support/schemas.h"

namespace zx::fiscal {
namespace {

using teste::ComponenteTeste;

// The published formula, written apart from the component: SHA-1 over the parameters, the
// token id and the CSC; hexadecimal date-time and digest.
const char* const kScriptQR = R"(
import hashlib, sys
(versao, chave, amb, dest, dh, vnf, vicms, dig, idcsc, csc, minusc, dia, tpemis) = sys.argv[1:]
hx = lambda s: s.encode().hex().upper()
dh_h, dig_h = hx(dh), hx(dig)
if minusc == '1':
    dh_h, dig_h = dh_h.lower(), dig_h.lower()
if versao == '1':
    p = 'chNFe=' + chave + '&nVersao=100&tpAmb=' + amb
    if dest:
        p += '&cDest=' + dest
    p += '&dhEmi=' + dh_h + '&vNF=' + vnf + '&vICMS=' + vicms + '&digVal=' + dig_h + '&cIdToken='
    tok = '%06d' % int(idcsc)
else:
    p = chave + '|2|' + amb + '|'
    if tpemis == '9':
        p += dia + '|' + vnf + '|' + dig_h + '|'
    tok = str(int(idcsc))
h = hashlib.sha1((p + tok + csc).encode()).hexdigest().upper()
print(p + tok + ('&cHashQRCode=' if versao == '1' else '|') + h, end='')
)";

// The base is the address up to and including "?" or "?p=", and the script's output is appended to
// it to make the expected text. versaoScript picks the script's formula; it is apart from
// versaoConfig because veqr000 is also expected to follow formula 1.
struct CasoQR {
    const char* nome;
    TdfeVersaoQrCode versaoConfig;
    int cUF;
    const char* chave;
    const char* dest;
    const char* base;
    const char* versaoScript;
};

// Key of SP (lower-case hex), of RS (upper case, redirected section) and an off-line one.
const CasoQR kQRs[] = {
    {"versão 1 SP", veqr000, 35, "35240311222333000181650010000001231123456780", "11444777000161",
     "https://nfce.sp.teste/qrcode?", "1"},
    {"versão 1 SP sem destinatário", veqr100, 35, "35240311222333000181650010000001231123456780",
     "", "https://nfce.sp.teste/qrcode?", "1"},
    {"versão 2 SP", veqr200, 35, "35240311222333000181650010000001231123456780", "",
     "https://nfce.sp.teste/qrcode2?p=", "2"},
    {"versão 2 RS", veqr200, 43, "43240311222333000181650010000001231123456781", "",
     "https://nfce.svrs.teste/qrcode?p=", "2"},
    {"versão 2 RS fora de linha", veqr200, 43, "43240311222333000181650010000001239123456781", "",
     "https://nfce.svrs.teste/qrcode?p=", "2"},
    {"versão 1 RS", veqr100, 43, "43240311222333000181650010000001231123456781", "12345678909",
     "https://nfce.svrs.teste/qrcode?", "1"},
};

TEST(QRCodeNFCe, TextAndHashEqualTheIndependentComputation) {
    ComponenteTeste t;
    auto& g = t.nfe.Configuracoes().Geral();
    // The token id is written with six digits in version 1 and as a bare 1 in version 2; the
    // script does that conversion from the "1" it is given.
    g.DefineIdCSC("000001");
    // The CSC goes in with spaces around it and the script gets it without them, so the hashes
    // agree only if the setter trims it.
    g.DefineCSC(" 0123456789ABCDEF0123456789ABCDEF ");
    TDateTime dh = CodificaDataHora(2024, 3, 5, 10, 20, 30);
    const std::string digest = "C2lrW+2ePHM3xvhrBOi8wFXW7Vw=";
    for (const CasoQR& c : kQRs) {
        SCOPED_TRACE(c.nome);
        g.VersaoQRCode = c.versaoConfig;
        std::string qr = t.nfe.ObtemURLQRCode(c.cUF, taHomologacao, c.chave, c.dest, dh,
                                              Currency(1234.5), Currency(18), digest, 4.0);
        // For SP the hexadecimal date and digest are in small letters. The hash is taken over that
        // text, so the wrong case would change the hash as well; the hash itself is in capitals
        // for both states.
        bool minusc = c.cUF == 35;
        std::string chave = c.chave;
        std::string saida;
        // The arguments must keep the order and number in which the script unpacks them, or Python
        // stops with an error. The amounts go as the component must write them, 1234.5 as
        // "1234.50". The last argument is the 35th digit of the key, the emission type: 9 makes
        // version 2 add the day, the value and the digest.
        int r = crypto::teste::Executa(
            "python3",
            {"-c", kScriptQR, c.versaoScript, chave, "2", c.dest, "2024-03-05T10:20:30-03:00",
             "1234.50", "18.00", digest, "1", "0123456789ABCDEF0123456789ABCDEF",
             minusc ? "1" : "0", "05", std::string(1, chave[34])},
            saida);
        // Without a successful run there is nothing to compare with, so the test stops here and
        // shows the script's output.
        ASSERT_EQ(r, 0) << saida;
        EXPECT_EQ(qr, c.base + saida);
    }
}

TEST(QRCodeNFCe, VersionFollowsTheLayoutAndAMissingCSCIsRefused) {
    // The configured version is fitted to the layout: with 4.00 an unset version becomes 1.00 and
    // 2.00 stands, while with 3.10 asking for 2.00 gives veqr000.
    EXPECT_EQ(TZxNFe::ObtemVersaoQRCode(veqr000, ve400), veqr100);
    EXPECT_EQ(TZxNFe::ObtemVersaoQRCode(veqr200, ve400), veqr200);
    EXPECT_EQ(TZxNFe::ObtemVersaoQRCode(veqr200, ve310), veqr000);
    ComponenteTeste t;
    t.nfe.Configuracoes().Geral().DefineCSC("");
    EXPECT_THROW(t.nfe.ObtemURLQRCode(35, taHomologacao, kQRs[0].chave, "", TDateTime(45000),
                                      Currency(1), Currency(0), "abc", 4.0),
                 EZxNFeException);
    // The consultation address needs no CSC, which is still empty here. It does depend on the QR
    // code version, as the second address shows once that is set to 2.00.
    EXPECT_EQ(t.nfe.ObtemURLConsultaNFCe(35, taHomologacao, 4.0),
              "https://nfce.sp.teste/consulta1");
    t.nfe.Configuracoes().Geral().VersaoQRCode = veqr200;
    EXPECT_EQ(t.nfe.ObtemURLConsultaNFCe(35, taHomologacao, 4.0), "https://nfce.sp.teste/consulta");
}

TEST(Contingencia, ThirtySixDigitsWithTheirCheckDigit) {
    auto nfe = NFeExemplo();
    nfe->ide.tpEmis = teContingencia;
    nfe->ide.dhEmi = CodificaDataHora(2024, 3, 15, 10, 0, 0);
    nfe->total.ICMSTot.vNF = Currency(1234.565);
    std::string s = TZxNFe::GeraDadosContingencia(*nfe);
    ASSERT_EQ(s.size(), 36u);
    // In order: the recipient's UF code, the emission type, the recipient's CNPJ, the value in
    // cents over 14 digits, two one-digit flags and the day of issue. The value 1234.565 is
    // rounded to 1234.57 first, hence 123457.
    EXPECT_EQ(s.substr(0, 35),
              "35"
              "2"
              "11444777000161"
              "00000000123457"
              "1"
              "2"
              "15");
    // Modulo 11 with weights 2 to 9 repeating from the right. Here the sum is 392, which leaves 7
    // when divided by 11, so the digit is 11 - 7 = 4; a remainder of 0 or 1 gives 0.
    int soma = 0;
    const std::string pesos = "43298765432987654329876543298765432";
    for (int i = 0; i < 35; ++i)
        soma += (s[i] - '0') * (pesos[i] - '0');
    int dv = soma % 11 <= 1 ? 0 : 11 - soma % 11;
    EXPECT_EQ(s[35] - '0', dv);

    // A recipient abroad gets 99 for the UF and zeros in place of the CNPJ, and normal emission is
    // written as 0.
    nfe->dest.enderDest.UF = "EX";
    nfe->ide.tpEmis = teNormal;
    std::string ex = TZxNFe::GeraDadosContingencia(*nfe);
    EXPECT_EQ(ex.substr(0, 17),
              "99"
              "0"
              "00000000000000");
}

TEST(ComponenteNFe, StatusAnnouncesOnlyChanges) {
    ComponenteTeste t;
    int avisos = 0;
    // Four calls make two notices: the component starts out idle, so the first call changes
    // nothing, and the third repeats the second.
    t.nfe.OnStatusChange = [&](TZxDFe&) { ++avisos; };
    t.nfe.DefineStatus(snOcioso);
    t.nfe.DefineStatus(snEnvioLote);
    t.nfe.DefineStatus(snEnvioLote);
    t.nfe.DefineStatus(snOcioso);
    EXPECT_EQ(avisos, 2);
}

TEST(ComponenteNFe, ModelNamesSchemasAndAuthorisationChoice) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    ComponenteTeste t;
    EXPECT_EQ(t.nfe.ObtemNomeModeloDFe(), "NFe");
    // The model is changed on the same component, and the name must follow it at once.
    t.nfe.Configuracoes().Geral().DefineModeloDF(moNFCe);
    EXPECT_EQ(t.nfe.Configuracoes().Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(t.nfe.ObtemNomeModeloDFe(), "NFCe");
    EXPECT_EQ(t.nfe.ObtemNomeSchemaServico("NfeStatusServico"), "consStatServ");
    EXPECT_EQ(t.nfe.ObtemNomeSchemaServico("NfeAutorizacao"), "Nfe");
    // A service without a schema of its own gives an empty name and no exception.
    EXPECT_EQ(t.nfe.ObtemNomeSchemaServico("Qualquer"), "");
    // The layout's schema is "Nfe" but the file is nfe_v4.00.xsd.
    EXPECT_EQ(t.nfe.ObtemArquivoSchemaLayout(lyAutorizacao, 4.0),
              teste::PastaSchemasNFe() + "nfe_v4.00.xsd");
    // The choice depends on layout, model and UF together: at 3.10 the state of code 13 uses
    // authorisation for NF-e but not for NFC-e, and at 4.00 it does for NFC-e too.
    EXPECT_FALSE(TZxNFe::UsaAutorizacao(ve300, moNFe, 35));
    EXPECT_TRUE(TZxNFe::UsaAutorizacao(ve310, moNFe, 13));
    EXPECT_FALSE(TZxNFe::UsaAutorizacao(ve310, moNFCe, 13));
    EXPECT_TRUE(TZxNFe::UsaAutorizacao(ve400, moNFCe, 13));
    EXPECT_TRUE(TZxNFe::CStatConfirmado(150));
    EXPECT_FALSE(TZxNFe::CStatConfirmado(101));
    EXPECT_TRUE(TZxNFe::CStatCancelado(155));
}

TEST(ComponenteNFe, EveryEventTypesDetailSchemaIsAFileOfThePackage) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    ComponenteTeste t;
    // The model is part of the case because it can decide the file: schEnvEPEC gives e110140NFe
    // for one model and e110140NFCe for the other.
    struct Caso {
        TSchemaNFe schema;
        TdfeModeloDF modelo;
        const char* arquivo;
    } casos[] = {
        {schEnvCCe, moNFe, "e110110_v1.00.xsd"},
        {schcancNFe, moNFe, "e110111_v1.00.xsd"},
        {schCancSubst, moNFCe, "e110112_v1.00.xsd"},
        {schEnvEPEC, moNFe, "e110140NFe_v1.00.xsd"},
        {schEnvEPEC, moNFCe, "e110140NFCe_v1.00.xsd"},
        {schPedProrrog1, moNFe, "e111500_v1.00.xsd"},
        {schCanPedProrrog2, moNFe, "e111503_v1.00.xsd"},
        {schManifDestCiencia, moNFe, "e210210_v1.00.xsd"},
        {schManifDestOperNaoRealizada, moNFe, "e210240_v1.00.xsd"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // The lookup takes the model from the configuration and not as an argument, so it has to
        // be set before each call.
        t.nfe.Configuracoes().Geral().DefineModeloDF(c.modelo);
        const std::string arquivo = t.nfe.ObtemArquivoSchemaEvento(c.schema, 1.0);
        EXPECT_EQ(arquivo, teste::PastaSchemasNFe() + c.arquivo);
        // The path could be well formed and still lead nowhere; this checks that the package
        // really has the file.
        EXPECT_TRUE(std::filesystem::is_regular_file(arquivo));
    }
    // Version 0 stands for no version, and the answer is an empty path.
    EXPECT_EQ(t.nfe.ObtemArquivoSchemaEvento(schEnvCCe, 0), "");
}

TEST(ComponenteNFe, ContingencyEmissionIsAddressedThroughItsAuthoriser) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    ComponenteTeste t;
    // The emission form alone moves the service to the contingency authoriser; the UF of the
    // configuration is left as it was.
    t.nfe.Configuracoes().Geral().FormaEmissao = teSVCAN;
    // The version goes in as 0 and is filled by the call along with the three texts.
    double versao = 0;
    std::string url, ns, acao;
    t.nfe.ObtemDadosServicoLayout(lyAutorizacao, versao, url, ns, acao);
    EXPECT_EQ(url, "https://svc-an.teste/ws/autorizacao4");
    EXPECT_DOUBLE_EQ(versao, 4.0);
}

}  // namespace
}  // namespace zx::fiscal
