// The purchase-invoice fiscal batch over invoices stored before it: the items' operation nature
// comes from their invoice and ends required, the new child tables hold only rows of existing
// documents and go with their invoice, and the rows written later take their defaults.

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

namespace zx {
namespace teste_nota_compra_filhos {

// SetUp() only fills the registry, so each test first inserts rows in the old table layout and
// then calls roda() to migrate them. Rows inserted after roda() meet the new columns and
// constraints instead.
class NotaCompraFilhosTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        empresa_atual = 1;
        const QString pasta = QString::fromStdString(test::tempDir()) + QStringLiteral("/nota_compra_filhos");
        // mkpath creates the missing parents too, so this one call also makes pasta itself.
        QDir().mkpath(pasta + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta;
        // mid(0, 2) runs just the first two declarations, so their position in that list matters
        // here.
        for (const QString& d : declaracoes_funcoes_servidor().mid(0, 2)) {
            db().execute(d.toStdString());
        }
        registra_passos_2017_07_lotes_literais(registro_);
    }

    // Runs the steps in registration order and confirms pending changes after each one, because
    // Firebird lets data statements use a new table or column only once its DDL is committed. An
    // exception from a step ends the run and fails the test.
    void roda() {
        MotorAtualizacao m(db(), registro_);
        for (const auto& p : registro_.passos()) {
            p.executa(m);
            m.confirma_alteracoes_pendentes();
        }
    }

    QStringList linhas(const char* sql) { return test::linhas_consulta(db(), QString::fromUtf8(sql)); }
    // value(0) gives an empty string when the query returns no row, so a missing row shows up as a
    // failed comparison.
    QString valor(const char* sql) { return linhas(sql).value(0); }
    // Any std::exception counts as a refusal, whatever its cause, so a statement expected to fail
    // should have a single thing wrong with it. An accepted row stays in the table for the
    // statements that follow.
    bool aceita(const char* sql) {
        try {
            db().execute(sql);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    RegistroAtualizacao registro_;
};

TEST_F(NotaCompraFilhosTest, ItemsTakeTheirInvoiceNatureAndChildrenGoWithTheirInvoice) {
    if (valor("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = 1") == "0") {
        db().execute("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (1)");
    }
    db().execute("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO) VALUES (1, '1.102')");
    db().execute("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO) VALUES (1, '2.102')");
    db().execute("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NATUREZA_OPERACAO) VALUES (1, 1, '1.102')");
    db().execute("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NATUREZA_OPERACAO) VALUES (1, 2, '2.102')");
    // The nature is left out so that the migration has to fill it. Invoice 1 gets item 1, and
    // invoice 2 gets items 1 and 2.
    db().execute("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ) SELECT EMPRESA, NUMERO, 1 "
                 "FROM MOV_NOTA_FISCAL_COMPRA");
    db().execute("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ) SELECT EMPRESA, NUMERO, 2 "
                 "FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 2");
    roda();

    // The casts drop the decimals, so a zero compares as "0" whatever the column's scale.
    EXPECT_EQ(linhas("SELECT NUMERO, NATUREZA_OPERACAO, ITEM_CONFERIDO, MOVIMENTA_ESTOQUE, "
                     "CAST(ALIQUOTA_PIS AS INTEGER), CAST(VALOR_COFINS AS INTEGER) "
                     "FROM MOV_IT_NOTA_FISCAL_COMPRA ORDER BY NUMERO, SEQ"),
              (QStringList{"1|1.102|2|2|0|0", "2|2.102|2|2|0|0", "2|2.102|2|2|0|0"}));
    EXPECT_EQ(linhas("SELECT NUMERO, TIPO_NOTA_FISCAL, CAST(ALIQUOTA_ICMS AS INTEGER), CAST(BASE_PIS AS INTEGER), "
                     "CAST(VALOR_COFINS AS INTEGER) FROM MOV_NOTA_FISCAL_COMPRA ORDER BY 1"),
              (QStringList{"1|Compra|0|0|0", "2|Compra|0|0|0"}));

    // The nature is required from now on; the ICMS tribute no longer is.
    EXPECT_FALSE(aceita("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, NATUREZA_OPERACAO) "
                        "VALUES (1, 1, 5, NULL)"));
    EXPECT_TRUE(aceita("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, NATUREZA_OPERACAO, TRIBUTO_ICMS) "
                       "VALUES (1, 1, 5, '1.102', NULL)"));
    // SEQ 6 is still free while 5 was taken just above, which leaves the unregistered nature
    // '9.999' as the reason for refusal.
    EXPECT_FALSE(aceita("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, NATUREZA_OPERACAO) "
                        "VALUES (1, 1, 6, '9.999')"));

    // A referenced invoice must be a sales invoice of the company; a cited law must exist.
    db().execute("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO) VALUES (1, 1, 500)");
    db().execute("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO) VALUES (1, 7, 'Convênio', 'Compra')");
    // The values bind by column position. Sales invoice 501, purchase invoice 9 and law 8 don't
    // exist, hence the three refusals; sales invoice 500 may be cited by both purchase invoices.
    const struct {
        const char* sql;
        bool aceito;
    } casos[] = {
        {"INSERT INTO MOV_IT_NOTA_COMPRA_REFERENCIADA VALUES (1, 1, 1, 1, 500)", true},
        {"INSERT INTO MOV_IT_NOTA_COMPRA_REFERENCIADA VALUES (1, 1, 2, 1, 501)", false},
        {"INSERT INTO MOV_IT_NOTA_COMPRA_REFERENCIADA VALUES (1, 9, 1, 1, 500)", false},
        {"INSERT INTO MOV_IT_NOTA_COMPRA_REFERENCIADA VALUES (1, 2, 1, 1, 500)", true},
        {"INSERT INTO MOV_IT_NOTA_COMPRA_LEGISLACAO VALUES (1, 1, 1, 7)", true},
        {"INSERT INTO MOV_IT_NOTA_COMPRA_LEGISLACAO VALUES (1, 1, 2, 8)", false},
        {"INSERT INTO MOV_IT_NOTA_COMPRA_LEGISLACAO VALUES (1, 2, 1, 7)", true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(aceita(c.sql), c.aceito) << c.sql;
    }

    // Deleting invoice 1 takes its items, laws and referenced invoices; invoice 2 keeps its own.
    db().execute("DELETE FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 1");
    // DISTINCT folds the two items of invoice 2 into one "2". A leftover row of invoice 1 would
    // add a "1", and an emptied table would make its LIST, and so the whole string, NULL.
    EXPECT_EQ(valor("SELECT (SELECT LIST(DISTINCT NUMERO) FROM MOV_IT_NOTA_FISCAL_COMPRA) || ';' || "
                    "(SELECT LIST(NUMERO) FROM MOV_IT_NOTA_COMPRA_LEGISLACAO) || ';' || "
                    "(SELECT LIST(NUMERO) FROM MOV_IT_NOTA_COMPRA_REFERENCIADA) FROM RDB$DATABASE"),
              "2;2;2");
    // The delete must stop at the reference row: the sales invoice it pointed to stays.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 500"), "1");
}

}  // namespace teste_nota_compra_filhos
}  // namespace zx
