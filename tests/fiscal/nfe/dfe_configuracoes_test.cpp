// The configuration: setters, folder rules and the INI, which must hold no secret in the clear.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/dfe/dfe_ini.h"
#include "fiscal/xml/dfe_excecao.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/secret.h"

namespace zx::fiscal {
namespace {

using crypto::teste::PastaCertificados;
using teste::ComponenteTeste;

// Binary mode keeps the bytes of a PFX as they are. A file that cannot be opened gives an empty
// string and no error.
std::string LeArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

TEST(ConfiguracaoINI, SecretsAreSealedAndReadBackWithTheKey) {
    ComponenteTeste t;
    auto& c = t.nfe.Configuracoes();
    // The key has to be in the configuration before GravaIni; with none, the secrets are left out
    // of the INI, as the next test shows.
    c.ChaveCifraIni = crypto::readOrCreateKeyFile(t.pasta + "conf/chave.bin");
    std::string pfx = LeArquivo(PastaCertificados() + "empresa.pfx");
    // The fixture points at a PFX file. Emptying that path leaves the certificate as bytes in the
    // configuration, so that it has to travel inside the INI itself.
    c.Certificados().DefineArquivoPFX("");
    c.Certificados().DefineDadosPFX(pfx);
    c.WebServices().DefineProxyHost("proxy.local");
    c.WebServices().DefineProxyPass("senhaDoProxy");
    c.RespTec().CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    TMemIniFile ini(t.pasta + "nfe.ini");
    c.GravaIni(ini);
    ini.GravaArquivo();
    std::string texto = LeArquivo(t.pasta + "nfe.ini");
    // Each secret is looked for as plain text, and the password also in base64 and in base64 after
    // EmbaralhaTexto, because an encoding that needs no key would hide nothing. The first 40
    // characters are enough to recognise the PFX.
    const std::string segredos[] = {
        crypto::teste::kSenha,
        "senhaDoProxy",
        c.Geral().CSC(),
        c.RespTec().CSRT,
        crypto::toBase64(pfx).substr(0, 40),
        crypto::toBase64(crypto::teste::kSenha),
        crypto::toBase64(EmbaralhaTexto(crypto::teste::kSenha, "proxy.local")),
    };
    for (const std::string& s : segredos) {
        SCOPED_TRACE(s);
        EXPECT_EQ(texto.find(s), std::string::npos);
    }
    // Not finding the password could also mean it was dropped; the prefix shows it was written, in
    // sealed form.
    EXPECT_NE(texto.find("Senha=zxs1:"), std::string::npos);

    // Another component reading the file with the same key signs with the same certificate.
    ComponenteTeste outro;
    // The key is not taken from the INI: the reader must set the same one before LeIni. Its own
    // PFX path is emptied too, so the certificate can come from the data read.
    outro.nfe.Configuracoes().ChaveCifraIni = c.ChaveCifraIni;
    outro.nfe.Configuracoes().Certificados().DefineArquivoPFX("");
    TMemIniFile lido(t.pasta + "nfe.ini");
    lido.CarregaArquivo();
    outro.nfe.Configuracoes().LeIni(lido);
    EXPECT_EQ(outro.nfe.Configuracoes().Certificados().Senha(), crypto::teste::kSenha);
    EXPECT_EQ(outro.nfe.Configuracoes().WebServices().ProxyPass(), "senhaDoProxy");
    EXPECT_EQ(outro.nfe.Configuracoes().Geral().CSC(), c.Geral().CSC());
    // The CNPJ comes out of the loaded certificate, which proves that both the PFX bytes and their
    // password survived the round trip.
    EXPECT_EQ(outro.nfe.ProvedorSSL().CertCNPJ(), "11222333000181");

    // With another key the secrets cannot be read.
    ComponenteTeste terceiro;
    // A wrong key makes LeIni raise; it does not go on with empty or garbled secrets.
    terceiro.nfe.Configuracoes().ChaveCifraIni = crypto::randomBytes(32);
    EXPECT_THROW(terceiro.nfe.Configuracoes().LeIni(lido), EZxDFeException);
}

TEST(ConfiguracaoINI, WithoutAKeyNoSecretIsWrittenAndTheRestReadsBack) {
    ComponenteTeste t;
    auto& c = t.nfe.Configuracoes();
    c.WebServices().DefineUF("RS");
    c.WebServices().DefineTentativas(7);
    c.Geral().DefineIdCSC("12");
    c.Geral().DefineModeloDF(moNFCe);
    c.Arquivos().PathNFe = "/dados/NF-e";
    // This INI stays in memory: the same object is written and then read, without a file in
    // between.
    TMemIniFile ini;
    c.GravaIni(ini);
    EXPECT_EQ(ini.LeTexto("DFe", "Senha"), "");
    EXPECT_EQ(ini.LeTexto("NFe", "CSC"), "");
    // The path of the certificate is no secret, so it is written even without a key.
    EXPECT_EQ(ini.LeTexto("DFe", "ArquivoPFX"), PastaCertificados() + "empresa.pfx");

    ComponenteTeste outro;
    outro.nfe.Configuracoes().LeIni(ini);
    auto& o = outro.nfe.Configuracoes();
    EXPECT_EQ(o.WebServices().UF(), "RS");
    // The UF code is derived again from the UF, RS giving 43, and the token id set as "12" reads
    // back padded to six digits.
    EXPECT_EQ(o.WebServices().UFCodigo(), 43);
    EXPECT_EQ(o.WebServices().Tentativas(), 7);
    EXPECT_EQ(o.Geral().IdCSC(), "000012");
    EXPECT_EQ(o.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(o.Arquivos().PathNFe, "/dados/NF-e");
}

TEST(ConfiguracaoSetters, ValuesAreNormalisedAsTheRulesSay) {
    ComponenteTeste t;
    auto& c = t.nfe.Configuracoes();
    c.WebServices().DefineUF("sp");
    // An unknown UF is ignored: "SP", put in capitals by the call before, stays together with its
    // code 35.
    c.WebServices().DefineUF("XX");
    EXPECT_EQ(c.WebServices().UF(), "SP");
    EXPECT_EQ(c.WebServices().UFCodigo(), 35);
    // Zero attempts become 5, and an interval of 200 is raised to 1000.
    c.WebServices().DefineTentativas(0);
    c.WebServices().DefineIntervaloTentativas(200);
    EXPECT_EQ(c.WebServices().Tentativas(), 5);
    EXPECT_EQ(c.WebServices().IntervaloTentativas(), 1000u);
    // SSLLib follows from the parts chosen one by one. Capicom with Indy for HTTP makes the named
    // pair libCapicomDelphiSoap; changing the signing library to LibXml2 breaks that pair and the
    // result turns to libCustom.
    c.Geral().DefineSSLLib(libCapicom);
    c.Geral().DefineSSLHttpLib(httpIndy);
    EXPECT_EQ(c.Geral().SSLLib(), libCapicomDelphiSoap);
    c.Geral().DefineSSLXmlSignLib(xsLibXml2);
    EXPECT_EQ(c.Geral().SSLLib(), libCustom);
    c.Geral().DefineFormatoAlerta("erro");
    EXPECT_EQ(c.Geral().FormatoAlerta(), kFormatoAlertaPadrao);
    // An id that is not a number counts as zero and is still padded to six digits.
    c.Geral().DefineIdCSC("ab");
    EXPECT_EQ(c.Geral().IdCSC(), "000000");
    c.Geral().DefineCSC("  ABC  ");
    EXPECT_EQ(c.Geral().CSC(), "ABC");
    // Spaces go from the middle as well as from the ends, and the letters become capitals.
    c.Certificados().DefineNumeroSerie(" 1a 2b ");
    EXPECT_EQ(c.Certificados().NumeroSerie(), "1A2B");
    // DefineSenha must leave the key it ciphers with as it was and keep something other than the
    // plain password in SenhaCifrada.
    std::string chave = c.Certificados().ChaveSenha;
    c.Certificados().DefineSenha(crypto::teste::kSenha);
    EXPECT_EQ(c.Certificados().ChaveSenha, chave);
    EXPECT_NE(c.Certificados().SenhaCifrada, crypto::teste::kSenha);
}

TEST(ConfiguracaoPastas, FoldersFollowTheSeparationRules) {
    ComponenteTeste t;
    auto& a = t.nfe.Configuracoes().Arquivos();
    // The date decides the folder: 14 May 2019 gives 201905, and 14 below it when days are
    // separated.
    TDateTime maio = CodificaDataHora(2019, 5, 14, 10, 0, 0);
    std::string base = t.pasta + "NF-e/Empresa_001";
    EXPECT_EQ(a.ObtemPath(base, "NFe", "", maio), base + "/201905/NFe");
    // The literal is not added twice.
    EXPECT_EQ(a.ObtemPath(base + "/NFe", "NFe", "", maio), base + "/NFe/201905/NFe");
    // Model 65 ends in NFCe rather than NFe, and the CNPJ passed adds no folder under the
    // fixture's settings.
    EXPECT_EQ(a.ObtemPathNFe(maio, "11.222.333/0001-81", 65), t.pasta + "NFe/201905/NFCe");

    ComponenteTeste d;
    auto& b = d.nfe.Configuracoes().Arquivos();
    // Day folders live inside month folders, so the two settings move together: turning days on
    // turns months on, and turning months off turns days off.
    b.DefineSepararPorDia(true);
    EXPECT_TRUE(b.SepararPorMes());
    EXPECT_EQ(b.ObtemPath(base, "NFe", "", maio), base + "/201905/14/NFe");
    b.DefineSepararPorMes(false);
    EXPECT_FALSE(b.SepararPorDia());

    ComponenteTeste e;
    auto& ev = e.nfe.Configuracoes().Arquivos();
    // For an event the month comes first, then Evento and a folder named after the kind of event.
    ev.PathEvento = base;
    EXPECT_EQ(ev.ObtemPathEvento(tevCancelamento, "", maio), base + "/201905/Evento/Cancelamento");
}

}  // namespace
}  // namespace zx::fiscal
