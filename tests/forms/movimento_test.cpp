// The movement family's record over a small member of its own: a header keyed by company,
// series and number with one kind of line.
#include "app/udm.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "forms/movimento.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "support/janela_teste.h"

namespace zx::test {
namespace movimento {

class MovimentoTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        registro = std::make_unique<forms::RegistroMovimento>(
            dm->Firebird, forms::DeclaracaoMovimento{QStringLiteral("frmmov_teste"), "MOV_NOTA_FISCAL_VENDA",
                                                     {"EMPRESA", "SERIE", "NUMERO"}, {"MOV_IT_NOTA_VENDA_SERVICO"}});
    }
    void TearDown() override {
        registro.reset();
        JanelaTest::TearDown();
    }
    void guarda(int numero) {
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL) "
                "VALUES (1, 1, " + std::to_string(numero) + ", 'NF', '1')");
    }
    void cabecalhoMinimo() {
        auto& c = registro->cabecalho();
        c.fieldByName("TIPO_NOTA").setValue("NF");
        c.fieldByName("COMUNICADO_ENVIO_NFE_POR_EMAIL").setValue("1");
        c.post();
    }
    void linha(int seq, double total) {
        auto& l = registro->detalhe(0);
        l.append();
        l.fieldByName("EMPRESA").setValue(1);
        l.fieldByName("SERIE").setValue(1);
        l.fieldByName("NUMERO").setValue(registro->numero());
        l.fieldByName("SEQ").setValue(seq);
        l.fieldByName("TOTAL").setValue(total);
        l.post();
    }
    std::unique_ptr<forms::RegistroMovimento> registro;
};

TEST_F(MovimentoTest, ANewRecordIsNumberedInsideTheSaveAndItsLinesFollow) {
    guarda(14);
    registro->novo({1, 1});
    EXPECT_EQ(registro->estado(), forms::RegistroMovimento::Estado::NovoNumerado);
    EXPECT_EQ(registro->numero(), 15);
    cabecalhoMinimo();
    linha(1, 10);
    linha(2, 20);
    EXPECT_TRUE(registro->pendente());
    guarda(15);  // another workstation takes the number shown
    ASSERT_TRUE(registro->grava());
    EXPECT_EQ(registro->numero(), 16);
    EXPECT_EQ(registro->estado(), forms::RegistroMovimento::Estado::Gravado);
    EXPECT_FALSE(registro->pendente());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, TOTAL FROM MOV_IT_NOTA_VENDA_SERVICO ORDER BY SEQ")),
              (QStringList{QStringLiteral("16|1|10"), QStringLiteral("16|2|20")}));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("MOV_NOTA_FISCAL_VENDA|Inclusão")});
}

TEST_F(MovimentoTest, ATypedFreeNumberStaysAndATakenOneGoesBackToNumbering) {
    guarda(3);
    guarda(5);
    registro->novo({1, 1});
    EXPECT_FALSE(registro->numeroDigitado(5));  // taken
    EXPECT_EQ(registro->estado(), forms::RegistroMovimento::Estado::NovoNumerado);
    EXPECT_EQ(registro->numero(), 6);
    EXPECT_FALSE(registro->numeroDigitado(9));  // not below the next
    EXPECT_TRUE(registro->numeroDigitado(4));
    EXPECT_EQ(registro->estado(), forms::RegistroMovimento::Estado::NovoDigitado);
    cabecalhoMinimo();
    linha(1, 7);
    guarda(6);
    ASSERT_TRUE(registro->grava());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_IT_NOTA_VENDA_SERVICO")), QStringList{QStringLiteral("4")});
}

TEST_F(MovimentoTest, ReopenByKeyAndStepThroughStoredRecords) {
    guarda(2);
    guarda(7);
    guarda(9);
    EXPECT_TRUE(registro->abre({1, 1, 7}));
    EXPECT_TRUE(registro->proximo());
    EXPECT_EQ(registro->numero(), 9);
    EXPECT_FALSE(registro->proximo());
    EXPECT_EQ(registro->numero(), 9);
    EXPECT_TRUE(registro->anterior());
    EXPECT_TRUE(registro->anterior());
    EXPECT_EQ(registro->numero(), 2);
    EXPECT_FALSE(registro->anterior());
    EXPECT_FALSE(registro->abre({1, 1, 8}));
    EXPECT_TRUE(registro->cabecalho().isEmpty());
    registro->limpa();
    EXPECT_FALSE(registro->pendente());
}

TEST_F(MovimentoTest, ThePreviousNumberIsFoundAcrossGapsOfEverySize) {
    // Gaps inside, at the edge of and beyond the search windows below a number.
    for (int n : {3, 100, 164, 200, 70000, 70001}) {
        guarda(n);
    }
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL) "
            "VALUES (1, 2, 69999, 'NF', '1')");  // another series never counts
    const std::vector<std::string> chave{"EMPRESA", "SERIE", "NUMERO"};
    const std::pair<int, int> casos[] = {{70001, 70000}, {70000, 200}, {200, 164}, {164, 100}, {100, 3}, {3, 0}, {1000000, 70001}};
    for (const auto& [de, esperado] : casos) {
        SCOPED_TRACE(de);
        EXPECT_EQ(forms::numero_vizinho(dm->Firebird, "MOV_NOTA_FISCAL_VENDA", chave, {1, 1}, false, de), esperado);
    }
    EXPECT_EQ(forms::numero_vizinho(dm->Firebird, "MOV_NOTA_FISCAL_VENDA", chave, {1, 1}, true, 200), 70000);
    EXPECT_EQ(forms::numero_vizinho(dm->Firebird, "MOV_NOTA_FISCAL_VENDA", chave, {1, 1}, true, 70001), 0);
}

TEST_F(MovimentoTest, ARefusedLineStoresNothingAndKeepsEverythingPending) {
    registro->novo({1, 1});
    cabecalhoMinimo();
    linha(1, 10);
    // A description longer than its column: the server refuses the line.
    registro->detalhe(0).edit();
    registro->detalhe(0).fieldByName("DESCRICAO_SERVICO").setValue(QString(300, u'X'));
    registro->detalhe(0).post();
    mensagens();
    EXPECT_FALSE(registro->grava());
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(registro->pendente());
    EXPECT_EQ(registro->estado(), forms::RegistroMovimento::Estado::NovoNumerado);
    EXPECT_EQ(cdshistorico_sistema().changeCount(), 0);
    registro->detalhe(0).edit();
    registro->detalhe(0).fieldByName("DESCRICAO_SERVICO").setValue("SERVICO");
    registro->detalhe(0).post();
    EXPECT_TRUE(registro->grava());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_NOTA_VENDA_SERVICO")), QStringList{QStringLiteral("1|1")});
}

TEST_F(MovimentoTest, ALockHeldByAnotherAttachmentCancelsThePendingChanges) {
    guarda(5);
    ASSERT_TRUE(registro->abre({1, 1, 5}));
    registro->bloqueia();
    EXPECT_TRUE(registro->bloqueado());
    EXPECT_EQ(qryregistro != nullptr, true);
    registro->libera();
    EXPECT_EQ(qryregistro, nullptr);

    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    db::Transaction t(outra);
    t.start();
    outra.executeImmediate("UPDATE MOV_NOTA_FISCAL_VENDA SET VALOR_FRETE = 1 WHERE NUMERO = 5", &t);

    auto& c = registro->cabecalho();
    c.edit();
    c.fieldByName("VALOR_FRETE").setValue(9.0);
    c.post();
    linha(1, 3);
    EXPECT_TRUE(registro->pendente());
    try {
        registro->bloqueia();
        ADD_FAILURE() << "the lock was taken";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.what();
    }
    EXPECT_FALSE(registro->bloqueado());
    EXPECT_FALSE(registro->pendente());
    EXPECT_TRUE(c.fieldByName("VALOR_FRETE").isNull());
    t.rollback();
    // Free again, the lock is taken and a second attachment cannot change the row.
    registro->bloqueia();
    db::Transaction t2(outra);
    t2.start();
    EXPECT_THROW(outra.executeImmediate("UPDATE MOV_NOTA_FISCAL_VENDA SET VALOR_FRETE = 2 WHERE NUMERO = 5", &t2),
                 db::Error);
    t2.rollback();
    registro->limpa();
    EXPECT_FALSE(registro->bloqueado());
}

}  // namespace movimento
}  // namespace zx::test
