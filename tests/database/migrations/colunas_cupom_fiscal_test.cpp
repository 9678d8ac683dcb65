// The coupon batch over a base from before its columns: coupons and their items stored before
// the run get 0 in every new PIS/COFINS column, the service-order switch goes on for the fixed
// companies only, and a second run recomputes nothing and sets no switch again.

#include "database/migrations/passos_2017_07.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QDir>

#include <iterator>
#include <utility>
#include <vector>

namespace zx {
namespace teste_colunas_cupom_fiscal {

// The order here is the order of the columns in the rows the test compares: in
// "2|1.65|0.00|0.00|0.00|0.00|7.60" the number comes first, 1.65 is ALIQUOTA_PIS and 7.60 is
// VALOR_COFINS. The items have no rate columns.
const char* const kCupom[] = {"ALIQUOTA_PIS",    "BASE_PIS",    "VALOR_PIS",
                              "ALIQUOTA_COFINS", "BASE_COFINS", "VALOR_COFINS"};
const char* const kItem[] = {"BASE_PIS", "VALOR_PIS", "BASE_COFINS", "VALOR_COFINS"};

// Prepares a database with the first two server functions and the step registry filled, but runs
// no step: the test first shapes the old layout and then calls roda as often as it needs.
class ColunasCupomFiscalTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that method alone, so it is
        // checked here before db() is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        empresa_atual = 1;
        // The counter gives every test of this fixture its own folder, which keeps the update logs
        // of different tests apart.
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/colunas_cupom_") +
                 QString::number(++contador_);
        QDir().mkpath(pasta_ + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta_;
        for (const QString& d : declaracoes_funcoes_servidor().mid(0, 2)) {
            db().execute(d.toStdString());
        }
        registra_passos_2017_07_lotes_literais(registro_);
    }

    // The coupon batch alone, the thirteenth of the baseline.
    void roda() {
        MotorAtualizacao m(db(), registro_);
        m.abre_log_atualizacao();
        // The index counts from zero, so 12 is the thirteenth registered step. It follows the
        // order of registration: a step registered ahead of this one would shift it and the test
        // would run another batch.
        registro_.passos().at(12).executa(m);
        m.confirma_alteracoes_pendentes();
        m.fecha_log_atualizacao();
    }

    QStringList linhas(const QString& sql) { return test::linhas_consulta(db(), sql); }

    static inline int contador_ = 0;
    QString pasta_;
    RegistroAtualizacao registro_;
};

TEST_F(ColunasCupomFiscalTest, StoredCouponsGetZeroAndASecondRunSetsNothingAgain) {
    // A base from before the batch.
    for (const auto& [tabela, colunas] :
         {std::pair{"MOV_CUPOM_FISCAL",
                    std::vector<const char*>(std::begin(kCupom), std::end(kCupom))},
          std::pair{"MOV_IT_CUPOM_FISCAL",
                    std::vector<const char*>(std::begin(kItem), std::end(kItem))}}) {
        for (const char* c : colunas) {
            // The columns are dropped where the test database already has them, because dropping a
            // missing column is an error. Without this the batch would find them present and the
            // first run would prove nothing.
            if (verifica_campo_existe(db(), QLatin1String(tabela), QLatin1String(c))) {
                db().execute(std::string("ALTER TABLE ") + tabela + " DROP " + c);
            }
        }
    }
    if (linhas(QStringLiteral("SELECT CADASTRO FROM CAD_EMPRESA WHERE CADASTRO = 1")).isEmpty()) {
        db().execute("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (1)");
    }
    // One of the fixed companies, the same number unpunctuated, and another one.
    db().execute(
        "UPDATE CAD_EMPRESA SET CNPJ_CPF = '12.345.678/0001-95', USA_NF_ORDEM_SERVICO = '1' "
        "WHERE CADASTRO = 1");
    // Same digits as company 1 without the punctuation. It is expected to keep '1', which shows
    // that the batch compares the CNPJ as written and not by its digits.
    db().execute(
        "INSERT INTO CAD_EMPRESA (CADASTRO, CNPJ_CPF, USA_NF_ORDEM_SERVICO) "
        "VALUES (2, '12345678000195', '1')");
    db().execute(
        "INSERT INTO CAD_EMPRESA (CADASTRO, CNPJ_CPF, USA_NF_ORDEM_SERVICO) "
        "VALUES (3, '22.333.444/0001-10', '1')");
    // Two coupons with one item apiece: number 1 is left alone throughout, number 2 is edited
    // between the runs.
    for (int n : {1, 2}) {
        db().execute(
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO) VALUES (1, '001', 2017, " +
            std::to_string(n) + ")");
        db().execute(
            "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ) VALUES (1, '001', "
            "2017, " +
            std::to_string(n) + ", 1)");
    }
    // The casts fix two decimals whatever scale the columns have, so the expected text does not
    // depend on it: 7.6 reads back as "7.60".
    QString cupom = QStringLiteral("SELECT NUMERO");
    for (const char* c : kCupom) {
        cupom += QStringLiteral(", CAST(%1 AS NUMERIC(9,2))").arg(QLatin1String(c));
    }
    cupom += QStringLiteral(" FROM MOV_CUPOM_FISCAL ORDER BY NUMERO");
    QString item = QStringLiteral("SELECT NUMERO");
    for (const char* c : kItem) {
        item += QStringLiteral(", CAST(%1 AS NUMERIC(9,2))").arg(QLatin1String(c));
    }
    item += QStringLiteral(" FROM MOV_IT_CUPOM_FISCAL ORDER BY NUMERO");
    const QString empresas = QStringLiteral(
        "SELECT CADASTRO, USA_NF_ORDEM_SERVICO FROM CAD_EMPRESA WHERE CADASTRO IN (1, 2, 3) ORDER "
        "BY 1");

    roda();
    EXPECT_EQ(linhas(cupom),
              (QStringList{"1|0.00|0.00|0.00|0.00|0.00|0.00", "2|0.00|0.00|0.00|0.00|0.00|0.00"}));
    EXPECT_EQ(linhas(item), (QStringList{"1|0.00|0.00|0.00|0.00", "2|0.00|0.00|0.00|0.00"}));
    // Company 1 alone goes from '1' to '2'; the other two show that the update is bound to the
    // listed companies.
    EXPECT_EQ(linhas(empresas), (QStringList{"1|2", "2|1", "3|1"}));

    // What was written since stays: the columns are there, so no fix runs again.
    db().execute(
        "UPDATE MOV_CUPOM_FISCAL SET ALIQUOTA_PIS = 1.65, VALOR_COFINS = 7.6 WHERE NUMERO = 2");
    db().execute("UPDATE MOV_IT_CUPOM_FISCAL SET BASE_PIS = 10 WHERE NUMERO = 2");
    // The switch is put back by hand so that a repeated update would show: had the second run set
    // it again, the last check would read "1|2" instead of "1|1".
    db().execute("UPDATE CAD_EMPRESA SET USA_NF_ORDEM_SERVICO = '1' WHERE CADASTRO = 1");
    roda();
    EXPECT_EQ(linhas(cupom),
              (QStringList{"1|0.00|0.00|0.00|0.00|0.00|0.00", "2|1.65|0.00|0.00|0.00|0.00|7.60"}));
    EXPECT_EQ(linhas(item), (QStringList{"1|0.00|0.00|0.00|0.00", "2|10.00|0.00|0.00|0.00"}));
    EXPECT_EQ(linhas(empresas), (QStringList{"1|1", "2|1", "3|1"}));
}

}  // namespace teste_colunas_cupom_fiscal
}  // namespace zx
