// The service-order and account batches of the 2017-07 baseline over rows stored before them:
// the items take their product's description and unit, the orders a zero quotation, the
// companies' NF-e complement is born from the switch it replaces, and a second run keeps it all.

#include "database/migrations/passos_2017_07.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/updater/motor_atualizacao.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_ordem_servico_complemento {

// Runs two 2017-07 update batches over rows stored in an older layout and checks what they fill
// in, which columns they remove or make required, and which user an order may name. The test first
// rebuilds the old company columns, then stores products, an order with two items and users of two
// companies. It runs the batches, compares the rows, edits some of them by hand and runs the
// batches again. The helpers share the fixture's connection, so what one statement leaves behind
// is seen by the next.
class OrdemServicoComplementoTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        empresa_atual = 1;
    }

    // Pending changes are confirmed after each batch, so the second batch starts from the first
    // one's finished work. A new engine is made on each call, so a second run carries nothing over
    // in the engine object.
    void roda() {
        MotorAtualizacao m(db());
        atualiza_banco_2017_07_ordem_servico_pessoa(m);
        m.confirma_alteracoes_pendentes();
        atualiza_banco_2017_07_conta_natureza_operacao(m);
        m.confirma_alteracoes_pendentes();
    }

    QStringList linhas(const char* sql) { return test::linhas_consulta(db(), QString::fromUtf8(sql)); }
    // Gives the first row, or an empty string when the query returns none, because
    // QStringList::value does not fail on a missing index.
    QString valor(const char* sql) { return linhas(sql).value(0); }
    // An accepted statement really takes effect, so a caller that tries an update must undo it if
    // later checks depend on the old value.
    bool aceita(const char* sql) {
        try {
            db().execute(sql);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    void empresa(int cadastro) {
        // Inserts the company only when it is not there yet, so the test works whether or not the
        // database already holds it. The temporary UTF-8 buffer lives until the whole condition is
        // evaluated, which covers the call that reads it.
        if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = %1")
                      .arg(cadastro)
                      .toUtf8()
                      .constData()) == QLatin1String("0")) {
            db().execute(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (%1)").arg(cadastro).toStdString());
        }
    }
};

TEST_F(OrdemServicoComplementoTest, StoredRowsTakeTheirFixesOnceAndTheUserKeyStaysInItsCompany) {
    empresa(1);
    empresa(2);
    // A base from before the complement columns: the switch they replace is still there.
    for (const char* c : {"LISTAR_COMPLEMENTO_PRODUTO_NFE", "TIPO_COMPLEMENTO_PRODUTO_NFE"}) {
        // The column is dropped only if present, since dropping a missing one is an error in
        // Firebird.
        if (verifica_campo_existe(db(), QStringLiteral("CAD_EMPRESA"), QString::fromLatin1(c))) {
            db().execute(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP %1").arg(QLatin1String(c)).toStdString());
        }
    }
    if (!verifica_campo_existe(db(), QStringLiteral("CAD_EMPRESA"), QStringLiteral("IMPRIME_REF_DESCRICAO_PRODUTO"))) {
        db().execute("ALTER TABLE CAD_EMPRESA ADD IMPRIME_REF_DESCRICAO_PRODUTO VARCHAR(1)");
    }
    // The two companies get different switch values so both outcomes show: company 1 with '2' ends
    // with a complement type, company 2 with '1' ends with none.
    db().execute("UPDATE CAD_EMPRESA SET IMPRIME_REF_DESCRICAO_PRODUTO = IIF(CADASTRO = 1, '2', '1')");

    db().execute("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE) VALUES (1, 10, 'Filtro de óleo', 'PC')");
    // Product 10 exists in both companies with different texts. The item of company 1 must take
    // 'Filtro de óleo' and PC; a lookup by product number alone could bring 'Outra empresa' and
    // KG.
    db().execute("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE) VALUES (2, 10, 'Outra empresa', 'KG')");
    db().execute("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE) VALUES (1, 11, 'Mão de obra', 'HR')");
    db().execute("INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO) VALUES (1, 1)");
    // The items are stored without description and unit, which are the values the run has to fill
    // in from products 10 and 11.
    db().execute("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO) VALUES (1, 1, 1, 10)");
    db().execute("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO) VALUES (1, 1, 2, 11)");
    db().execute("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME) VALUES (2, 77, 'OUTRA')");
    db().execute("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME) VALUES (1, 78, 'PROPRIA')");
    roda();

    // Reads the items, the order and the companies afresh on each call and joins them in that
    // order, so one list compares all three. The cast to INTEGER makes the quotation read as 0 or
    // 150, without decimals.
    const auto depois = [this] {
        return linhas("SELECT SEQ, DESCRICAO_PRODUTO, UNIDADE_PRODUTO FROM MOV_IT_ORDEM_SERVICO ORDER BY SEQ") +
               linhas("SELECT NUMERO, CAST(VALOR_ORCAMENTO AS INTEGER), DATA_ORCAMENTO, STATUS_ORCAMENTO, "
                      "USUARIO_SISTEMA_ORCAMENTO FROM MOV_ORDEM_SERVICO") +
               linhas("SELECT CADASTRO, LISTAR_COMPLEMENTO_PRODUTO_NFE, TIPO_COMPLEMENTO_PRODUTO_NFE "
                      "FROM CAD_EMPRESA WHERE CADASTRO IN (1, 2) ORDER BY 1");
    };
    const QStringList esperado{"1|Filtro de óleo|PC", "2|Mão de obra|HR", "1|0|<null>|<null>|<null>",
                               "1|2|Tamanho / Cor do Produto", "2|1|<null>"};
    EXPECT_EQ(depois(), esperado);
    EXPECT_FALSE(verifica_campo_existe(db(), QStringLiteral("CAD_EMPRESA"), QStringLiteral("IMPRIME_REF_DESCRICAO_PRODUTO")));
    // The item columns end required, as declared.
    EXPECT_FALSE(aceita("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, UNIDADE_PRODUTO) "
                        "VALUES (1, 1, 3, 10, 'PC')"));
    // Each of the two refused inserts leaves out a single text, the description above and the unit
    // here, so each column is tested on its own.
    EXPECT_FALSE(aceita("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO) "
                        "VALUES (1, 1, 3, 10, 'x')"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CAD_TELA_SISTEMA "
                    "WHERE NOME = 'frmrel_cupom_fiscal_condicao_pagamento_resumido' AND MODULO_SISTEMA = 3 "
                    "AND ROTINA_SISTEMA = 4"),
              "1");

    // The quotation's user: none, or one of the order's own company; never another company's.
    EXPECT_TRUE(aceita("UPDATE MOV_ORDEM_SERVICO SET USUARIO_SISTEMA_ORCAMENTO = NULL"));
    // User 77 exists, but in company 2, while the order belongs to company 1. User 78 is of
    // company 1 and is accepted.
    EXPECT_FALSE(aceita("UPDATE MOV_ORDEM_SERVICO SET USUARIO_SISTEMA_ORCAMENTO = 77"));
    EXPECT_TRUE(aceita("UPDATE MOV_ORDEM_SERVICO SET USUARIO_SISTEMA_ORCAMENTO = 78"));
    // Clears the user 78 just accepted, because the comparison after the second run expects <null>
    // there.
    db().execute("UPDATE MOV_ORDEM_SERVICO SET USUARIO_SISTEMA_ORCAMENTO = NULL");

    // What the user changed since stays on a second run, and no second screen row comes.
    db().execute("UPDATE MOV_IT_ORDEM_SERVICO SET DESCRICAO_PRODUTO = 'Filtro de óleo 10W' WHERE SEQ = 1");
    db().execute("UPDATE MOV_ORDEM_SERVICO SET VALOR_ORCAMENTO = 150");
    db().execute("UPDATE CAD_EMPRESA SET TIPO_COMPLEMENTO_PRODUTO_NFE = 'Referência' WHERE CADASTRO = 1");
    // The old switch column is gone by now, so this run also shows that the batches work without
    // it.
    roda();
    EXPECT_EQ(depois(), (QStringList{"1|Filtro de óleo 10W|PC", "2|Mão de obra|HR", "1|150|<null>|<null>|<null>",
                                     "1|2|Referência", "2|1|<null>"}));
    // Counts by name alone, without the module and routine used above, so a second row filed under
    // other numbers would show too.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CAD_TELA_SISTEMA "
                    "WHERE NOME = 'frmrel_cupom_fiscal_condicao_pagamento_resumido'"),
              "1");
}

}  // namespace teste_ordem_servico_complemento
}  // namespace zx
