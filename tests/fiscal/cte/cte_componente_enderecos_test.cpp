#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

#include "fiscal/cte/cte_componente.h"

namespace zx::fiscal::cte::enderecos_teste {

namespace {

// A component reading a services file of its own, one address per section so the address
// tells which section was read, and a schema folder holding two modal schemas.
struct Componente {
    explicit Componente(bool os = false) : pasta(dir.path().toStdString() + "/") {
        TConfiguracoesCTe& c = cte.Configuracoes();
        if (os)
            c.Geral().DefineModeloDF(moCTeOS);
        std::string ini;
        for (const char* secao : {"SP", "MG", "PE", "RS", "SVC-RS", "SVC-SP", "SVC-AN"})
            ini += std::string("[CTe_") + secao + "_H]\nCTeStatusServico_3.00=https://" + secao +
                   ".teste/status\n";
        ini += "[CTe_SP_H]\nURL-QRCode=https://qr.teste/cte/qrCode?\n";
        ini += "[CTe_MG_H]\nURL-QRCode=https://qr.teste/cte/qrCode\n";
        std::ofstream(pasta + "servicos.ini") << ini;
        c.Arquivos().DefineIniServicos(pasta + "servicos.ini");
        std::filesystem::create_directories(pasta + "schemas");
        for (const char* xsd : {"cteModalRodoviario_v3.00.xsd", "cteModalRodoviarioOS_v3.00.xsd"})
            std::ofstream(pasta + "schemas/" + xsd) << "<xs:schema/>";
        c.Arquivos().DefinePathSchemas(pasta + "schemas");
        c.WebServices().Ambiente = taHomologacao;
    }
    QTemporaryDir dir;
    std::string pasta;
    TZxCTe cte;
};

}  // namespace

// The emission type chooses the section of the services file: the state's own, or the
// contingency authoriser, which under EPEC follows the issuer's state code.
TEST(CTeComponenteEnderecos, TheEmissionTypeChoosesTheSectionOfTheServicesFile) {
    struct Caso {
        TdfeTipoEmissao forma;
        const char* uf;
        const char* secao;
    };
    const Caso casos[] = {
        {teNormal, "SP", "SP"},         {teContingencia, "MG", "MG"},
        {teFSDA, "PE", "PE"},           {teOffLine, "RS", "RS"},
        {teDPEC, "PE", "SVC-RS"},       {teDPEC, "SP", "SVC-RS"},
        {teDPEC, "MG", "SVC-SP"},       {teDPEC, "RS", "SVC-SP"},
        {teSVCAN, "SP", "SVC-AN"},      {teSVCRS, "MG", "SVC-RS"},
        {teSVCSP, "SP", "SVC-SP"},
    };
    for (bool os : {false, true}) {
        for (const Caso& c : casos) {
            Componente t(os);
            t.cte.Configuracoes().Geral().FormaEmissao = c.forma;
            t.cte.Configuracoes().WebServices().DefineUF(c.uf);
            std::string url;
            double versao = 0;
            if (os) {
                // The CT-e OS reads its own sections; this file has only the CT-e's.
                EXPECT_ANY_THROW(t.cte.ObtemURLServicoCTe(LayCTeStatusServico, url, versao));
                continue;
            }
            t.cte.ObtemURLServicoCTe(LayCTeStatusServico, url, versao);
            EXPECT_EQ(url, std::string("https://") + c.secao + ".teste/status")
                << c.uf << " " << static_cast<int>(c.forma);
            EXPECT_DOUBLE_EQ(versao, 3.00);
        }
    }
}

// The QR text: the configured address keeps its own "?", the key goes as digits, only EPEC
// and FS-DA sign it, and the CT-e OS reads the CT-e's address.
TEST(CTeComponenteEnderecos, TheQrTextJoinsTheAddressTheKeyAndTheEnvironment) {
    const std::string chave = "3519.0511.2223.3300.0181.5700.1000.0009.9911.2345.6780";
    const std::string digitos = "35190511222333000181570010000009991123456780";
    for (bool os : {false, true}) {
        Componente t(os);
        EXPECT_EQ(t.cte.ObtemURLQRCode(35, taHomologacao, chave, teNormal),
                  "https://qr.teste/cte/qrCode?chCTe=" + digitos + "&tpAmb=2");
        EXPECT_EQ(t.cte.ObtemURLQRCode(31, taHomologacao, digitos, teContingencia),
                  "https://qr.teste/cte/qrCode?chCTe=" + digitos + "&tpAmb=2");
    }
}

// The modal schema of a document: its modal group names the file in the schema folder, a
// version 0 names none, and a document without a known modal names none either.
TEST(CTeComponenteEnderecos, TheModalGroupNamesItsSchemaFile) {
    Componente t;
    const std::string pasta = t.pasta + "schemas/";
    EXPECT_EQ(t.cte.ObtemArquivoSchemaModal(
                  "<infModal versaoModal=\"3.00\"> <rodoOS><TAF>123</TAF></rodoOS></infModal>", 3.00),
              pasta + "cteModalRodoviarioOS_v3.00.xsd");
    EXPECT_EQ(t.cte.ObtemArquivoSchemaModal(
                  "<infModal versaoModal=\"3.00\"><rodo><RNTRC>1</RNTRC></rodo></infModal>", 3.00),
              pasta + "cteModalRodoviario_v3.00.xsd");
    EXPECT_EQ(t.cte.ObtemArquivoSchemaModal(
                  "<infModal versaoModal=\"3.00\"><rodo><RNTRC>1</RNTRC></rodo></infModal>", 0),
              "");
    EXPECT_EQ(t.cte.ObtemArquivoSchemaModal("<infModal versaoModal=\"3.00\"></infModal>", 3.00),
              "");
    EXPECT_EQ(TZxCTe::ObtemSchemaModal("<infModal><rodo></rodo></infModal>"),
              schcteModalRodoviario);
}

}  // namespace zx::fiscal::cte::enderecos_teste
