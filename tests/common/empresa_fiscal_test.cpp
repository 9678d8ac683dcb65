/*
 * Runs the fiscal helpers on fixed inputs and compares their text or numbers with the expected
 * ones. The taxpayer kind found by the first helper is handed to the second, so the two are
 * checked as a chain. The edition and the TLS policy are global state: their tests write it, read
 * it back through the program's own functions and leave it empty or unmanaged for what runs next.
 */
#include "common/empresa_fiscal.h"
#include "common/configuracao_tls.h"
#include "platform/net/https_client.h"
#include "common/uglobal.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

struct CasoContribuinte {
    const char* documento;
    const char* ie;
    const char* tipo;
    const char* ie_destinatario;
};
// The document comes first: with a CPF the registration "123456" is ignored. With a CNPJ, "ISENTA"
// and "ISENTO" both give "ISENTO", and a number is kept as it is.
const CasoContribuinte kContribuintes[] = {
    {"123.456.789-09", "123456", "NÃO CONTRIBUINTE", "NÃO CONTRIBUINTE"},
    {"12.345.678/0001-95", "ISENTA", "ISENTO", "ISENTO"},
    {"12.345.678/0001-95", "ISENTO", "ISENTO", "ISENTO"},
    {"12.345.678/0001-95", "9012345678", "CONTRIBUINTE", "9012345678"},
};

TEST(EmpresaFiscal, TaxpayerKindFollowsTheDocumentAndTheRegistration) {
    for (const auto& c : kContribuintes) {
        SCOPED_TRACE(c.documento);
        const QString tipo =
            obtem_tipo_contribuinte(QString::fromUtf8(c.documento), QString::fromUtf8(c.ie));
        EXPECT_EQ(tipo, QString::fromUtf8(c.tipo));
        EXPECT_EQ(obtem_ie_destinatario(tipo, QString::fromUtf8(c.ie)),
                  QString::fromUtf8(c.ie_destinatario));
    }
}

TEST(EmpresaFiscal, AccessKeyPartsAreReadFromItsDigits) {
    // Spaces are skipped before counting. Digits 7 to 20 are the CNPJ, 23 to 25 the series ("001"
    // gives 1) and 26 to 34 the number ("000001234" gives 1234).
    const QString chave = QStringLiteral("4119 0812 3456 7800 0195 5500 1000 0012 3410 0001 2345");
    EXPECT_EQ(extrai_cnpj_chave_acesso(chave, false), QStringLiteral("12345678000195"));
    EXPECT_EQ(extrai_cnpj_chave_acesso(chave, true), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(extrai_serie_chave_acesso(chave), 1);
    EXPECT_EQ(extrai_numero_chave_acesso(chave), 1234);
    EXPECT_EQ(extrai_numero_chave_acesso(QStringLiteral("41190812")), 0);  // too short
}

TEST(EmpresaFiscal, CfopsTakeTheSystemsSixDigitForm) {
    // The first digit stands alone and the following ones are padded to three, so "51" becomes 5,
    // 001 and the suffix 01. Seven digits lose their tail: "5102000" gives "5.102.01".
    static const struct {
        const char* entrada;
        const char* cfop;
    } kCasos[] = {
        {"5102", "5.102.01"},
        {"510205", "5.102.05"},
        {"0102", "0.102.00"},
        {"5.102.01", "5.102.01"},
        {"6.108", "6.108.01"},
        {" 6108 ", "6.108.01"},
        {"5102000", "5.102.01"},
        {"51", "5.001.01"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(formata_cfop(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.cfop));
    }
}

TEST(EmpresaFiscal, OnlyTheCarrierEditionIsTheCarrierEdition) {
    edicao_sistema = edicao_cargas;
    EXPECT_TRUE(verifica_edicao_cargas());
    edicao_sistema = QStringLiteral("Comércio");
    EXPECT_FALSE(verifica_edicao_cargas());
    edicao_sistema.clear();
}

TEST(ConfiguracaoTls, AManagedSettingPinsTls12AndReachesTheHttpsLayer) {
    EXPECT_FALSE(configuracao_tls_empresa(QStringLiteral("Não gerenciar")).gerenciado);
    EXPECT_FALSE(configuracao_tls_empresa(QStringLiteral("Não gerenciar")).somente_tls12);
    for (const QString& outro :
         {QString(), QStringLiteral("Utilizar versão 1.2"), QStringLiteral("Utilizar versão 1.0")}) {
        const auto c = configuracao_tls_empresa(outro);
        EXPECT_TRUE(c.gerenciado);
        EXPECT_TRUE(c.somente_tls12);
    }
    // Pinned first and released after, so the second call proves that an unmanaged setting undoes
    // the pin.
    aplica_configuracao_tls(configuracao_tls_empresa(QStringLiteral("Utilizar versão 1.0")));
    EXPECT_TRUE(net::tlsPolicy().onlyTls12);
    aplica_configuracao_tls(configuracao_tls_empresa(QStringLiteral("Não gerenciar")));
    EXPECT_FALSE(net::tlsPolicy().onlyTls12);
}

}  // namespace
}  // namespace zx
