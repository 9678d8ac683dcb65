// The point-of-sale mirrors seen from more than one company: a procedure names only the rows of
// the company it is asked about, a payment line gone from its table is named by "Exclusão", and
// a second run of the step neither fills a mirror again nor loses a row of it.

#include "cadeia_atualizacao.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_espelhos_cupom_empresas {

// From the hash of service orders on: the coupons are written before their tables take a hash.
constexpr test::Marco kInicio{2017, 7, 19};
constexpr test::Marco kEspelhos{2017, 7, 24};

class EspelhosCupomEmpresasTest : public test::CadeiaAtualizacaoTest {
protected:
    EspelhosCupomEmpresasTest() : CadeiaAtualizacaoTest(kInicio) {}

    QString consulta(const char* procedure, const char* evento, int empresa) {
        return linhas(QStringLiteral("SELECT NUMERO FROM %1('%2', %3)")
                          .arg(QLatin1String(procedure), QString::fromUtf8(evento))
                          .arg(empresa))
            .join(',');
    }

    // One coupon of each company with an item and a payment line, and a Z reduction with an item.
    void cupons() {
        for (int empresa : {1, 2}) {
            const int numero = empresa * 10;
            executa(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO) "
                                   "VALUES (%1, '001', 2017, %2)")
                        .arg(empresa)
                        .arg(numero));
            executa(QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                                   "SEQ) VALUES (%1, '001', 2017, %2, 1)")
                        .arg(empresa)
                        .arg(numero));
            executa(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, "
                                   "ANO, NUMERO, CONDICAO_PAGAMENTO) VALUES (%1, '001', 2017, %2, 3)")
                        .arg(empresa)
                        .arg(numero));
            executa(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO) "
                                   "VALUES (%1, %2)")
                        .arg(empresa)
                        .arg(numero + 5));
            executa(QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, "
                                   "SEQ) VALUES (%1, %2, 1)")
                        .arg(empresa)
                        .arg(numero + 5));
        }
    }
};

// Company 2 loses its payment line and its Z item, and gains a coupon without a mirror row:
// asked about company 1, every procedure is silent; asked about company 2, each names its own.
TEST_F(EspelhosCupomEmpresasTest, EachCompanySeesOnlyItsOwnRowsWithoutAPartner) {
    cupons();
    roda(kInicio, kEspelhos);

    executa(QStringLiteral("DELETE FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO WHERE EMPRESA = 2"));
    executa(QStringLiteral("DELETE FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z WHERE EMPRESA = 2"));
    executa(QStringLiteral(
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, HASH_MD5) "
        "VALUES (2, '002', 2018, 21, 'h')"));

    struct Caso {
        const char* procedure;
        const char* evento;
        const char* empresa_1;
        const char* empresa_2;
    };
    static const Caso casos[] = {
        {"PRO_ESPELHO_CUPOM_FISCAL", "Exclusão", "", ""},
        {"PRO_ESPELHO_CUPOM_FISCAL", "Inclusão", "", "21"},
        {"PRO_ESPELHO_IT_CUPOM_FISCAL", "Exclusão", "", ""},
        {"PRO_ESPELHO_IT_CUPOM_FISCAL", "Inclusão", "", ""},
        {"PRO_ESPELHO_CUPOM_FISCAL_PAGTO", "Exclusão", "", "20"},
        {"PRO_ESPELHO_CUPOM_FISCAL_PAGTO", "Inclusão", "", ""},
        {"PRO_ESPELHO_CUPOM_REDUCAO_Z", "Exclusão", "", ""},
        {"PRO_ESPELHO_CUPOM_REDUCAO_Z", "Inclusão", "", ""},
        {"PRO_ESPELHO_IT_CUPOM_REDUCAO_Z", "Exclusão", "", "25"},
        {"PRO_ESPELHO_IT_CUPOM_REDUCAO_Z", "Inclusão", "", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(consulta(c.procedure, c.evento, 1), QString::fromLatin1(c.empresa_1))
            << c.procedure << " " << c.evento << " empresa 1";
        EXPECT_EQ(consulta(c.procedure, c.evento, 2), QString::fromLatin1(c.empresa_2))
            << c.procedure << " " << c.evento << " empresa 2";
    }
    // A coupon deleted while its mirror row stays is named by its plain number.
    executa(QStringLiteral("DELETE FROM MOV_IT_CUPOM_FISCAL WHERE EMPRESA = 1"));
    executa(QStringLiteral("DELETE FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO WHERE EMPRESA = 1"));
    executa(QStringLiteral("DELETE FROM MOV_CUPOM_FISCAL WHERE EMPRESA = 1"));
    EXPECT_EQ(consulta("PRO_ESPELHO_CUPOM_FISCAL", "Exclusão", 1), QStringLiteral("10"));
    EXPECT_EQ(consulta("PRO_ESPELHO_IT_CUPOM_FISCAL", "Exclusão", 1), QStringLiteral("10"));
    EXPECT_EQ(consulta("PRO_ESPELHO_CUPOM_FISCAL_PAGTO", "Exclusão", 1), QStringLiteral("10"));
    EXPECT_EQ(consulta("PRO_ESPELHO_CUPOM_FISCAL", "Inclusão", 1), QString());
}

// A second run finds the mirrors there: it adds no row to them and drops none, so what the first
// run recorded still answers for the rows of that day.
TEST_F(EspelhosCupomEmpresasTest, ASecondRunNeitherRefillsNorEmptiesTheMirrors) {
    cupons();
    roda(kInicio, kEspelhos);
    static const char* const kEspelhosTabelas[] = {
        "MOV_CUPOM_FISCAL_ESPELHO", "MOV_IT_CUPOM_FISCAL_ESPELHO", "MOV_CUPOM_FISCAL_PAGTO_ESPELHO",
        "MOV_CUPOM_REDUCAO_Z_ESPELHO", "MOV_IT_CUPOM_REDUCAO_Z_ESPELHO"};
    QStringList antes;
    for (const char* t : kEspelhosTabelas) {
        antes << linhas(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(t)))
                     .join(';');
        EXPECT_FALSE(antes.back().isEmpty()) << t;
    }
    // A coupon arriving between the runs gets no mirror row from the second one.
    executa(QStringLiteral(
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, HASH_MD5) "
        "VALUES (1, '001', 2017, 11, 'h')"));
    roda(kEspelhos, kEspelhos);
    QStringList depois;
    for (const char* t : kEspelhosTabelas) {
        depois << linhas(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(t)))
                      .join(';');
    }
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(consulta("PRO_ESPELHO_CUPOM_FISCAL", "Inclusão", 1), QStringLiteral("11"));
}

}  // namespace teste_espelhos_cupom_empresas
}  // namespace zx
