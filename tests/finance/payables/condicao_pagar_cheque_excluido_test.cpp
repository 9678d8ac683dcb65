// The payment condition's save that writes nothing: a customer cheque another workstation deleted
// after it was entered refuses the whole save, as one passed on meanwhile does; a card purchase the
// database refuses hands the opener no card creditor to record on the document.

#include "finance/payables/fixture_pagar.h"

#include "common/log_erro.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Runs the payment condition window against a real database and checks what its save leaves
// behind, in the tables and in the program-wide variables it shares with its opener. SetUp plays
// the opener's part: it stores one pending customer cheque and fills those variables before a
// window is created. Each test then drives the window by keys, typing and clicks, saves with F10
// and reads the outcome back through SQL, the collected messages and fornecedor_cartao_bndes.
class CondicaoPagarChequeExcluidoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so it has to
        // be tested here before more SQL runs.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        // The register number is 1 and the cheque's own number 900: the grid finds it by bank,
        // agency, account and 900, while the DELETE and the refusal message use 1.
        for (const char* sql : {
                 "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')",
                 "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
                 "CLIENTE, TITULAR, STATUS, VALOR, VENCIMENTO, CONTA) VALUES (1, 1, 1, '0001', '123', 900, 12, "
                 "'MARIA DAS DORES', 'Pendente', 80, DATE '2024-02-10', 3)",
             }) {
            executa(sql);
        }
        tipo_documento = QStringLiteral("NE");
        fornecedor_selecionado = kFornecedor;
        numero_documento = 700;
        serie_documento = QStringLiteral("1");
        data_emissao_documento = QStringLiteral("15/01/2024");
        // The first test covers this total exactly: 920 in cash plus the cheque's 80.
        valor_total_documento = 1000;
        historico_titulo = QStringLiteral("NE 700");
        descricao_titulo = QStringLiteral("01.01.01.01.001");
        centro_custo_selecionado = 1;
        codigo_registro_atual = 0;
        fornecedor_cartao_bndes = 0;
        // Reading the messages also empties the list, so a bare call discards whatever came before
        // the step under test.
        mensagens();
    }
    // These variables outlive the fixture; a creditor or record code left in them would reach the
    // next test.
    void TearDown() override {
        codigo_registro_atual = 0;
        fornecedor_cartao_bndes = 0;
        ContasPagarTest::TearDown();
    }
    int quantos(const char* sql) { return linhas(QString::fromLatin1(sql)).value(0).toInt(); }
};

TEST_F(CondicaoPagarChequeExcluidoTest, ACustomerChequeDeletedMeanwhileRefusesTheWholeSave) {
    auto j = criaTela(QStringLiteral("frmmov_contas_pagar_condicao_pagamento"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    d.tecla(Qt::Key_F7);
    d.digita(QStringLiteral("edtconta_dinheiro"), QStringLiteral("1"));
    d.digita(QStringLiteral("edtvalor_dinheiro"), QStringLiteral("920"));
    // The customer cheque typed into its grid row, which finds it pending.
    d.tecla(Qt::Key_F9);
    auto* m = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbcheque_recebido"))->model());
    db::ClientDataSet& ds = m->dataSet();
    ui::Janela::executa([&] {
        // A row is appended only while the dataset is browsing; one already being edited is used
        // as it stands.
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.append();
        }
    });
    QCoreApplication::processEvents();
    // The row being entered is the last one of the grid.
    const int l = m->rowCount() - 1;
    for (const auto& [campo, texto] : {std::pair{"BANCO", "1"}, {"AGENCIA", "0001"}, {"NUMERO_CONTA", "123"},
                                       {"NUMERO_CHEQUE", "900"}}) {
        m->setData(m->index(l, m->colunaDoCampo(campo)), QString::fromLatin1(texto), Qt::EditRole);
    }
    ui::Janela::executa([&] { ds.post(); });
    QCoreApplication::processEvents();
    // Stops here if the cheque was not taken, since the refusal checked later would then prove
    // nothing.
    ASSERT_EQ(ds.recordCount(), 1);
    d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
    mensagens();

    // Another workstation deletes the cheque before "Gravar".
    executa("DELETE FROM MOV_CHEQUE_RECEBIDO WHERE NUMERO = 1");
    // Counted just before the save, so that only statement lines written by the save can make a
    // difference.
    const int extrato = quantos("SELECT COUNT(*) FROM CAD_IT_CONTA");
    d.tecla(Qt::Key_F10);
    QCoreApplication::processEvents();

    const QStringList avisos = mensagens();
    // Must be fatal: last() may not be called on an empty list.
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_EQ(avisos.last(), QStringLiteral("Atenção: O Cheque do Cliente MARIA DAS DORES (Nº Registro 1)\nnão se "
                                            "encontra mais cadastrado.\n\nNada foi Gravado. Verifique..."));
    // Not the money title alone: the document keeps no titles, and the opener may open it again.
    EXPECT_EQ(quantos("SELECT COUNT(*) FROM MOV_CONTAS_PAGAR"), 0);
    EXPECT_EQ(quantos("SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR"), 0);
    EXPECT_EQ(quantos("SELECT COUNT(*) FROM CAD_IT_CONTA"), extrato);
    // The window closes although the save was refused.
    EXPECT_FALSE(j->isVisible());
}

TEST_F(CondicaoPagarChequeExcluidoTest, ACardPurchaseTheDatabaseRefusesLeavesNoCardCreditorForTheOpener) {
    for (const char* sql : {
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (40, 'CARTAO BNDES', '2')",
             "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA, TARIFA_RECEBER) "
             "VALUES (1, 4, 'CARTAO BNDES', 'Financeiro', 0)",
         }) {
        executa(sql);
    }
    // Points the company at the creditor 40 and the payment form 4 inserted above.
    empresa("UTILIZA_COMPRA_CARTAO_BNDES = '2', FORNECEDOR_CARTAO_BNDES = 40, DIA_VENCTO_CARTAO_BNDES = 31, "
            "FORMA_PAGTO_CARTAO_BNDES_AVIST = 4, NAO_GERAR_TITULO_QUEBRADO = '1'");
    struct Caso {
        const char* nome;
        QString plano;  // one too long for its column makes the database refuse the titles
        int credor;     // what the opener finds afterwards
        int titulos;
    };
    // The refused plan has 18 characters against 15 in the accepted one. The refused case must
    // come first: titles are not deleted between passes, so after the saved case it would count 4
    // instead of 0.
    const Caso casos[] = {
        {"refused by the database", QStringLiteral("01.01.01.01.001.99"), 0, 0},
        {"saved", QStringLiteral("01.01.01.01.001"), 40, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removed on each pass, so that a log found after the save was written by this case.
        QFile::remove(caminho_log_erro());
        descricao_titulo = c.plano;
        // Cleared so that a 40 read after the save can only have been set by this pass.
        fornecedor_cartao_bndes = 0;
        auto j = criaTela(QStringLiteral("frmmov_contas_pagar_condicao_pagamento"));
        ASSERT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        Driver d(j.get());
        d.tecla(Qt::Key_F11);
        d.digita(QStringLiteral("edtconta_cartao_bndes"), QString::number(kAplicacao));
        d.digita(QStringLiteral("edtparcelas_cartao_bndes"), QStringLiteral("3"));
        // Three instalments of 333,33 make 999,99, one cent below the document's 1000, and the
        // second case still saves.
        d.digita(QStringLiteral("edtvalor_parcela_cartao_bndes"), QStringLiteral("333,33"));
        d.clica(QStringLiteral("btngerar_cartao_bndes"));
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        mensagens();
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        EXPECT_EQ(quantos("SELECT COUNT(*) FROM MOV_CONTAS_PAGAR"), c.titulos);
        // The error log must exist exactly when the database refused the titles.
        EXPECT_EQ(QFile::exists(caminho_log_erro()), c.titulos == 0);
        EXPECT_EQ(fornecedor_cartao_bndes, c.credor);
        EXPECT_FALSE(j->isVisible());
    }
}

}  // namespace
}  // namespace zx::test
