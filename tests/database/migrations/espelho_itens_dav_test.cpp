// The DAV item mirror: filled once from the order, service-order and pre-sale items, and its
// procedure naming the items without a partner, a number 0 counting as missing.

#include "cadeia_atualizacao.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_espelho_itens_dav {

constexpr test::Marco kEspelhos{2017, 7, 23};

class EspelhoItensDavTest : public test::CadeiaAtualizacaoTest {
protected:
    EspelhoItensDavTest() : CadeiaAtualizacaoTest(kEspelhos) {}
    QString consulta(const char* procedure, const char* evento, int empresa = 1) {
        return linhas(QStringLiteral("SELECT * FROM %1('%2', %3)")
                          .arg(QLatin1String(procedure), QString::fromUtf8(evento))
                          .arg(empresa))
            .join(QLatin1Char(','));
    }
};

TEST_F(EspelhoItensDavTest, ItemsWithoutAPartnerAreNamedByNumberAndSequence) {
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = 1")) == "0") {
        insere(QStringLiteral("CAD_EMPRESA"), {"CADASTRO"}, {"1"});
    }
    insere(QStringLiteral("MOV_PEDIDO_VENDA"), {"EMPRESA", "NUMERO"}, {"1", "40"});
    insere(QStringLiteral("MOV_IT_PEDIDO_VENDA"), {"EMPRESA", "NUMERO", "SEQ"}, {"1", "40", "1"});
    insere(QStringLiteral("MOV_IT_PEDIDO_VENDA"), {"EMPRESA", "NUMERO", "SEQ"}, {"1", "40", "2"});
    insere(QStringLiteral("MOV_ORDEM_SERVICO"), {"EMPRESA", "NUMERO"}, {"1", "25"});
    insere(QStringLiteral("MOV_IT_ORDEM_SERVICO"), {"EMPRESA", "NUMERO", "SEQ"}, {"1", "25", "1"});
    // Another company's item stays out of company 1's lists.
    insere(QStringLiteral("MOV_PEDIDO_VENDA"), {"EMPRESA", "NUMERO"}, {"2", "40"});
    insere(QStringLiteral("MOV_IT_PEDIDO_VENDA"), {"EMPRESA", "NUMERO", "SEQ"}, {"2", "40", "1"});
    const QString log = roda(kEspelhos, kEspelhos);

    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_DAV_ESPELHO")), "4") << log.toStdString();
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT COUNT(*) FROM MOV_IT_DAV_ESPELHO WHERE EMPRESA = "
                  "UDF_GERA_CRIPTOGRAFIA('1') AND TIPO = UDF_GERA_CRIPTOGRAFIA('OS') AND NUMERO = "
                  "UDF_GERA_CRIPTOGRAFIA('25') AND SEQ = UDF_GERA_CRIPTOGRAFIA('1')")),
              "1");
    for (const char* e : {"Exclusão", "Inclusão"}) {
        EXPECT_EQ(consulta("PRO_ESPELHO_IT_DAV", e), QString()) << e;
    }

    // A sales-order item goes, a service-order item and a pre-sale item arrive, the company-2 item
    // goes, and a mirror row of an unknown type is left alone.
    executa(QStringLiteral("DELETE FROM MOV_IT_PEDIDO_VENDA WHERE EMPRESA = 1 AND SEQ = 2"));
    executa(QStringLiteral("DELETE FROM MOV_IT_PEDIDO_VENDA WHERE EMPRESA = 2"));
    insere(QStringLiteral("MOV_IT_ORDEM_SERVICO"), {"EMPRESA", "NUMERO", "SEQ"}, {"1", "25", "3"});
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA WHERE CADASTRO = 1")) == "0") {
        insere(QStringLiteral("CAD_PESSOA"), {"CADASTRO"}, {"1"});
    }
    insere(QStringLiteral("MOV_REGISTRO_PRE_VENDA"), {"EMPRESA", "NUMERO", "CLIENTE", "VENDEDOR"},
           {"1", "3", "1", "1"});
    insere(QStringLiteral("CAD_PRODUTO"), {"EMPRESA", "CADASTRO"}, {"1", "8"});
    insere(QStringLiteral("MOV_IT_REGISTRO_PRE_VENDA"), {"EMPRESA", "NUMERO", "SEQ", "PRODUTO"},
           {"1", "3", "1", "8"});
    insere(QStringLiteral("MOV_IT_PEDIDO_VENDA"), {"EMPRESA", "NUMERO", "SEQ"}, {"1", "40", "5"});
    executa(QStringLiteral(
        "INSERT INTO MOV_IT_DAV_ESPELHO (EMPRESA, TIPO, NUMERO, SEQ) VALUES "
        "(UDF_GERA_CRIPTOGRAFIA('1'), UDF_GERA_CRIPTOGRAFIA('XX'), UDF_GERA_CRIPTOGRAFIA('99'), "
        "UDF_GERA_CRIPTOGRAFIA('1'))"));
    EXPECT_EQ(consulta("PRO_ESPELHO_IT_DAV", "Inclusão"), "40|5,25|3,3|1");
    EXPECT_EQ(consulta("PRO_ESPELHO_IT_DAV", "Exclusão"), "40|2");
    EXPECT_EQ(consulta("PRO_ESPELHO_IT_DAV", "Exclusão", 2), "40|1");
    EXPECT_EQ(consulta("PRO_ESPELHO_IT_DAV", "Outro"), QString());
}

// A product kept under code 0 counts as missing: its mirror row is named.
TEST_F(EspelhoItensDavTest, AProductOfCodeZeroCountsAsMissing) {
    insere(QStringLiteral("CAD_PRODUTO"), {"EMPRESA", "CADASTRO"}, {"1", "0"});
    insere(QStringLiteral("CAD_PRODUTO"), {"EMPRESA", "CADASTRO"}, {"1", "8"});
    roda(kEspelhos, kEspelhos);
    EXPECT_EQ(consulta("PRO_ESPELHO_PRODUTO", "Exclusão"), "0");
    EXPECT_EQ(consulta("PRO_ESPELHO_PRODUTO", "Inclusão"), QString());
}

}  // namespace teste_espelho_itens_dav
}  // namespace zx
