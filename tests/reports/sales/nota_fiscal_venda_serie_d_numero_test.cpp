// The number of a paper series D-1 invoice through its window: a number the user typed that is
// already stored is refused and left on screen to be mended, never silently replaced by another.

#include "relatorio_vendas_teste.h"

#include "app/usenha_prevencao.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <memory>
#include <string>

namespace zx::test {
namespace nota_serie_d_numero_teste {

// Drives the invoice window against a real database to check what a save does when the number in
// edtnumero was typed by hand. SetUp stores NF-e 40 and 41 and a D-1 record 5 for NF-e 41. The
// test then loads NF-e 40, collides with 5, and saves again with 8. Stored rows are compared as
// text joined by "|", and messages are read by mensagens(), which also empties the list.
const QString kTela = QStringLiteral("frmmov_nota_fiscal_venda_serie_d");
const QString kPergunta =
    QStringLiteral("Confirmação: Deseja Finalizar o Lançamento da Nota Fiscal (Série D-1) ?");

class NotaSerieDNumeroTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // ASSERT in the base SetUp only returns from that function, so a failure or skip there
        // must be checked before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        relogio = [] { return QDateTime(QDate(2020, 3, 15), QTime(10, 0)); };
        executa("UPDATE CAD_EMPRESA SET SERIE_NOTA_FISCAL_VENDA = 1 WHERE CADASTRO = 1");
        // The company row was changed by plain SQL, so the open dataset is refreshed to carry
        // series 1 before a window reads it.
        dm->qryempresa.refresh();
        executa(
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, MOVIMENTA_ESTOQUE) "
            "VALUES (1, '5.949', 'REMESSA', '1')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (25, 'CLIENTE D1', '2')");
        for (int n : {40, 41}) {
            executa(
                "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, "
                "NOME_CLIENTE, TOTAL_NOTA, STATUS, NATUREZA_OPERACAO_01) VALUES (1, 1, " +
                std::to_string(n) +
                ", '2020-03-10', 25, 'CLIENTE D1', 100, 'NFE Autorizada', '5.949')");
        }
        // NF-e 41 already has the paper invoice 5.
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_VENDA_D (EMPRESA, SERIE, NUMERO, NUMERO_NOTA_FISCAL, "
            "SERIE_NOTA_FISCAL, EMISSAO, NUMERO_BLOCO, STATUS) VALUES (1, 'D-1', 5, 41, 1, "
            "'2020-03-12 09:00:00', 3, 'Pendente')");
        mensagens();
    }
    void TearDown() override {
        // The clock is a global that outlives the test, so the real one is put back.
        relogio = [] { return QDateTime::currentDateTime(); };
        RelatorioVendasTest::TearDown();
    }
    QStringList registros() {
        return linhas(QStringLiteral(
            "SELECT NUMERO, NUMERO_NOTA_FISCAL, NUMERO_BLOCO, STATUS "
            "FROM MOV_NOTA_FISCAL_VENDA_D ORDER BY NUMERO"));
    }
};

TEST_F(NotaSerieDNumeroTest, ATypedNumberAlreadyStoredIsRefusedAndKeptOnScreen) {
    auto j = criaTela(kTela);
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero_nf"), QStringLiteral("40"));
    d.foca(QStringLiteral("edtnumero_bloco"));
    // Leaving edtnumero_nf loads the NF-e and proposes a number: the highest stored is 5, so 6.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6"));
    // The paper in hand carries 5: typed over the number proposed.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("5"));
    d.digita(QStringLiteral("edtnumero_bloco"), QStringLiteral("7"));
    // The false is meant for the finalisation question, which the refusal below comes before.
    messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: A Nota Fiscal Série D-1 Nº 5 já está Cadastrada. Verifique...")});
    // Record 5 still belongs to NF-e 41 with block 3, so nothing was overwritten or added.
    EXPECT_EQ(registros(), QStringList{QStringLiteral("5|41|3|Pendente")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_bloco")), QStringLiteral("7"));

    // Mended, the same record is stored with the number typed.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("8"));
    messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList{kPergunta});
    // 8 is stored although 6 was the next free number, so a gap in the numbering is accepted.
    EXPECT_EQ(registros(),
              (QStringList{QStringLiteral("5|41|3|Pendente"), QStringLiteral("8|40|7|Pendente")}));
}

}  // namespace nota_serie_d_numero_teste
}  // namespace zx::test
