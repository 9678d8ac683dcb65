// The road of a vehicle's costs through the real windows: a purchase order opened for the
// vehicle from the management window, closed at 350.00 into two instalments through the closing
// window and the payment condition, the first instalment paid in cash at the payables desk, an
// expense charged to the same vehicle, the vehicle window listing both copies, and the order
// reopened from the management window taking its titles, its payment and its copy with it while
// the cash line is reversed. The accounts are checked after every money step.

#include "finance/payables/fixture_pagar.h"
#include "printing/impressao_dos_substituta.h"

#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace zx::test {
namespace percurso_veiculo {

// Runs one order through its whole life in a single test, where the steps build on what earlier
// windows stored and so cannot be reordered freely. The management window stays open from start to
// end and its list is read after each change of the order's status, while the other windows open
// and close in between. titulos(), pagamentos(), custos() and extratoCaixa() give the tables as
// text after a step. Windows opened by a click or key are worked by scripts passed to comJanelas,
// and questions are answered from messages().answers, filled before the step that asks.
const QString kGerenciar = QStringLiteral("frmmov_ordem_compra_gerenciar");
const QString kOrdem = QStringLiteral("frmmov_ordem_compra");
const QString kBaixa = QStringLiteral("frmmov_ordem_compra_baixa");
const QString kCondicao = QStringLiteral("frmmov_contas_pagar_condicao_pagamento");
const QString kDesk = QStringLiteral("frmmov_contas_pagar");
const QString kDinheiroTela = QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_dinheiro");
const QString kDespesa = QStringLiteral("frmmov_despesa");
const QString kVeiculo = QStringLiteral("frmcad_veiculo");
const QString kSituacao = QStringLiteral("frmcons_situacao_cheque_contas_pagar");
const QString kPlano = QStringLiteral("02.01.01.01.001");

class PercursoVeiculoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        // The cash line is inserted with SALDO 0 and read back below as 1000: the running balance
        // is worked out in the database, not taken from the insert.
        for (const char* sql : {
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (35, 'JOAO MOTORISTA', '2')",
                 "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 7, 'CAMINHAO', 'ABC-1234')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '02.01.01.01.001', 'MANUTENCAO', 'Analítico', 'Despesa')",
                 // Money in the cash box before the road.
                 "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO) "
                 "VALUES (1, 1, 1, DATE '2024-06-10', 'SUPRIMENTO', 'REF', 0, 1000, 0)",
             }) {
            executa(sql);
        }
        empresa("USA_VEICULO_DESPESA = '2'");
        // The windows worked in the test, the cheque gate included, get their rights here, so a
        // new step through another window needs its name in the list.
        for (const QString& t : {kGerenciar, kOrdem, kBaixa, kCondicao, kDesk, kDinheiroTela, kDespesa, kVeiculo,
                                 kSituacao}) {
            direitos(t, true, true, true);
        }
        // The next order of the company is number 7.
        while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_ORDEM_COMPRA_001")) < 7) {
            // Uses up numbers until 7 is next. The texts expected later, such as "btnordem_compra
            // 7" and "Nº 7/1", depend on it.
            gera_proximo_codigo(banco(), QStringLiteral("MOV_ORDEM_COMPRA_001"));
        }
        numero_documento = 0;
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        ContasPagarTest::TearDown();
    }

    static std::unique_ptr<QDialog> abre(const QString& tela) {
        auto j = criaTela(tela);
        EXPECT_NE(j, nullptr);
        // The check above cannot stop the caller, so a window that was not created comes back as
        // null and the ASSERT_NE in the test ends it there.
        if (j) {
            j->show();
            QCoreApplication::processEvents();
        }
        return j;
    }
    static QTableView* ordens(Driver& d) { return d.controle<QTableView>(QStringLiteral("dbordem_compra")); }
    static QStringList numerosOrdens(Driver& d) { return textosColuna(ordens(d), 0); }

    // Reads the titles of every document, so the expense's title shows next to the order's. The
    // last two parts are value and open balance, "OC|7|1|175|0" being a paid instalment.
    QStringList titulos() {
        return linhas(QStringLiteral("SELECT DOCUMENTO, NUMERO, PARCELA, VALOR, SALDO FROM MOV_CONTAS_PAGAR "
                                     "ORDER BY DOCUMENTO, NUMERO, PARCELA"));
    }
    QStringList pagamentos() {
        return linhas(QStringLiteral("SELECT DOCUMENTO, NUMERO, PARCELA, VALOR_PAGO, CONTA FROM MOV_IT_CONTAS_PAGAR "
                                     "ORDER BY DOCUMENTO, NUMERO, PARCELA, SEQ"));
    }
    // One line per cost copied to vehicle 7, by SEQ; the order's copy is expected before that of
    // the expense, which is charged later.
    QStringList custos() {
        return linhas(QStringLiteral("SELECT DOCUMENTO, NUMERO, VALOR FROM CAD_IT_VEICULO_DESPESA WHERE VEICULO = 7 "
                                     "ORDER BY SEQ"));
    }
    // SEQ decides between lines of the same day, which keeps the payment before its reversal, both
    // of 2024-06-20.
    QStringList extratoCaixa() {
        return linhas(QStringLiteral("SELECT DATA, HISTORICO, DEBITO, CREDITO, SALDO FROM CAD_IT_CONTA "
                                     "WHERE EMPRESA = 1 AND CONTA = 1 ORDER BY DATA, SEQ"));
    }
};

TEST_F(PercursoVeiculoTest, AnOrdersCostOnAVehicleFromOpeningThroughPaymentToReopening) {
    auto g = abre(kGerenciar);
    ASSERT_NE(g, nullptr);
    Driver d(g.get());
    ASSERT_EQ(numerosOrdens(d), QStringList());

    // "Novo" opens the order window: the employee is sent for tyres for vehicle 7.
    {
        ImpressaoDosSubstituta impressao;
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnnovo")); }, {[](Driver& o) {
            const std::pair<const char*, const char*> campos[] = {
                {"edtfornecedor", "30"}, {"edtveiculo", "7"},      {"edtkm_ida", "1200"},
                {"edtemissao", "20/06/2024"}, {"edtdescricao", "pneus"}, {"edtfuncionario", "35"}};
            for (const auto& [campo, texto] : campos) {
                o.digita(QString::fromLatin1(campo), QString::fromLatin1(texto));
            }
            gravaComF10(o);
        }});
        EXPECT_EQ(abertas, QStringList{kOrdem});
        EXPECT_EQ(impressao.cliques, QStringList{QStringLiteral("btnordem_compra 7")}) << "the stored order is printed";
    }
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, FORNECEDOR, VEICULO, STATUS FROM MOV_ORDEM_COMPRA")),
              QStringList{"7|30|7|Pendente"});
    ASSERT_EQ(numerosOrdens(d), QStringList{"7"}) << "the list shows the new open order";

    // Enter on the listed order opens the closing: 350.00 received, two instalments of 175.00.
    d.foca(QStringLiteral("dbordem_compra"));
    ordens(d)->setCurrentIndex(ordens(d)->model()->index(0, 0));
    {
        // The condition window opens from within the closing window, so its name is caught by the
        // inner gravaComF10 and kept here; the outer list holds only the closing window.
        QStringList condicoes;
        const QStringList abertas = comJanelas([&] { d.tecla(Qt::Key_Return); }, {[&](Driver& b) {
            b.digita(QStringLiteral("edtdata_recebimento"), QStringLiteral("15/06/2024"));
            b.digita(QStringLiteral("edtdocumento"), QStringLiteral("123"));
            b.digita(QStringLiteral("edtvalor"), QStringLiteral("350,00"));
            b.digita(QStringLiteral("edtkm_volta"), QStringLiteral("1350"));
            b.digita(QStringLiteral("edtplano_contas"), kPlano);
            b.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
            messages().answers = {true};  // "Desejas realmente Fechar ... ?"
            condicoes = gravaComF10(b, {condicaoAPrazo(2, QStringLiteral("175,00"))});
        }});
        EXPECT_EQ(abertas, QStringList{kBaixa});
        EXPECT_EQ(condicoes, QStringList{kCondicao});
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Confirmação: Desejas realmente Fechar a Ordem de Compra ?")});
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, VALOR FROM MOV_ORDEM_COMPRA WHERE NUMERO = 7")),
              QStringList{"Fechada|350"});
    EXPECT_EQ(titulos(), (QStringList{"OC|7|1|175|175", "OC|7|2|175|175"}));
    // The receipt date typed at the closing, not the order's 20/06, becomes the issue date. The
    // typed document 123 and the order's description make up the reference, and the due dates lie
    // one month apart.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA, EMISSAO, VENCIMENTO, REFERENCIA FROM MOV_CONTAS_PAGAR "
                                    "ORDER BY PARCELA")),
              (QStringList{"1|2024-06-15|2024-07-20|Doc..: 123 PNEUS", "2|2024-06-15|2024-08-20|Doc..: 123 PNEUS"}));
    // The vehicle is charged once with the whole 350, not once per instalment, and before anything
    // is paid.
    EXPECT_EQ(custos(), QStringList{"OC|7|350"});
    EXPECT_EQ(numerosOrdens(d), QStringList()) << "the closed order left the open ones";
    confereContas();
    conferePagar();

    // The payables desk: the first instalment marked ("2") and paid in cash ("3").
    {
        auto p = abre(kDesk);
        ASSERT_NE(p, nullptr);
        Driver c(p.get());
        auto* grade = c.controle<QTableView>(QStringLiteral("dbcontas_pagar"));
        ASSERT_EQ(grade->model()->rowCount(), 2);
        c.foca(QStringLiteral("dbcontas_pagar"));
        // Row 0 is instalment 1, which falls due first; the "Nº 7/1" in the message below confirms
        // that it was the one paid.
        grade->setCurrentIndex(grade->model()->index(0, 0));
        escolheOpcaoPagar(c, Qt::Key_2);
        const QStringList abertas =
            comJanelas([&] { escolheOpcaoPagar(c, Qt::Key_3); }, {preencheBaixaDinheiro(QStringLiteral("175,00"))});
        EXPECT_EQ(abertas.value(0), kDinheiroTela) << abertas.join(u',').toStdString();
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                   "Atenção: Pagamento Gravado com Sucesso: 1 Título(s) (Nº 7/1), R$ 175,00, Conta 1 - CAIXA.")});
        p->reject();
    }
    EXPECT_EQ(titulos(), (QStringList{"OC|7|1|175|0", "OC|7|2|175|175"}));
    EXPECT_EQ(pagamentos(), QStringList{"OC|7|1|175|1"});
    // 1000 - 175 = 825. The line's text is "Pagto " and the reference of the title, the same
    // reference that the reversal later carries after "Estorno ".
    EXPECT_EQ(extratoCaixa(),
              (QStringList{"2024-06-10|SUPRIMENTO|0|1000|1000", "2024-06-20|Pagto Doc..: 123 PNEUS|175|0|825"}));
    confereContas();
    conferePagar();

    // An expense charged to the same vehicle, saved through the expense window.
    {
        auto e = abre(kDespesa);
        ASSERT_NE(e, nullptr);
        Driver x(e.get());
        x.digita(QStringLiteral("edtfornecedor"), QStringLiteral("30"));
        x.digita(QStringLiteral("edtemissao"), QStringLiteral("20/06/2024"));
        x.digita(QStringLiteral("edtvalor"), QStringLiteral("80,00"));
        x.digita(QStringLiteral("edtdescricao"), QStringLiteral("combustivel"));
        x.digita(QStringLiteral("edtveiculo"), QStringLiteral("7"));
        x.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        x.digita(QStringLiteral("edtplano_contas"), kPlano);
        // A single instalment of the full 80,00 leaves one open title, which is still there at the
        // end as document DS with value and balance 80.
        EXPECT_EQ(gravaComF10(x, {condicaoAPrazo(1, QStringLiteral("80,00"))}), QStringList{kCondicao});
        EXPECT_EQ(mensagens(), QStringList());
        e->reject();
    }
    // The number of the expense is read back, as nothing here sets its generator. value(0) gives
    // an empty string when no expense was stored, and the ASSERT then stops before the later texts
    // are built from it.
    const QString despesa = linhas(QStringLiteral("SELECT NUMERO FROM MOV_DESPESA")).value(0);
    ASSERT_FALSE(despesa.isEmpty());
    EXPECT_EQ(custos(), (QStringList{"OC|7|350", "DS|" + despesa + "|80"}));
    confereContas();
    conferePagar();

    // The vehicle window lists both copies with their documents and their total.
    {
        auto v = abre(kVeiculo);
        ASSERT_NE(v, nullptr);
        Driver w(v.get());
        w.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
        // Leaving the number field is what loads the vehicle, so the focus moves before the grid
        // is read; the description shows that the load took place.
        w.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(w.texto(QStringLiteral("edtdescricao")), QStringLiteral("CAMINHAO"));
        auto* grade = w.controle<QTableView>(QStringLiteral("dbdespesa"));
        ASSERT_NE(grade, nullptr);
        // Columns 2, 3 and 4 hold value, document and number of each cost as shown on screen,
        // hence "350,00" and not 350. The label's total is 350 + 80 = 430.
        EXPECT_EQ(textosColuna(grade, 2), (QStringList{"350,00", "80,00"}));
        EXPECT_EQ(textosColuna(grade, 3), (QStringList{"OC", "DS"}));
        EXPECT_EQ(textosColuna(grade, 4), (QStringList{"7", despesa}));
        EXPECT_EQ(w.controle<QLabel>(QStringLiteral("lbtotal_despesa"))->text(),
                  QStringLiteral("T.O.T.A.L. ==> 430,00"));
        v->reject();
    }
    EXPECT_EQ(mensagens(), QStringList());

    // Reopened from the management window: the cheque gate finds only cash and lets it through;
    // the order's titles and payment go, the cash line is reversed and its copy leaves the
    // vehicle, the expense's stays.
    d.tecla(Qt::Key_F8);
    ASSERT_EQ(numerosOrdens(d), QStringList{"7"});
    ordens(d)->setCurrentIndex(ordens(d)->model()->index(0, 0));
    messages().answers = {true, true};  // the warning, then the question
    comJanelas([&] { d.clica(QStringLiteral("btnalterar")); });
    // Kept in a variable because reading the messages empties them. The size is asserted first so
    // that the two index accesses below stay within the list.
    const QStringList ditas = mensagens();
    ASSERT_EQ(ditas.size(), 2) << ditas.join(u'|').toStdString();
    EXPECT_TRUE(ditas[0].contains(QStringLiteral("se encontra Fechada"))) << ditas[0].toStdString();
    EXPECT_EQ(ditas[1], QStringLiteral(
                            "Confirmação: Desejas realmente alterar o Status de \"Fechada\" para \"Pendente\" ?"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_COMPRA WHERE NUMERO = 7")), QStringList{"Pendente"});
    // The expense's title, owed to the same supplier for the same vehicle, is untouched, so a
    // removal by supplier alone would fail here.
    EXPECT_EQ(titulos(), QStringList{"DS|" + despesa + "|1|80|80"});
    EXPECT_EQ(pagamentos(), QStringList());
    // The payment line is kept and a second line of 175 on the credit side undoes it: 825 + 175 =
    // 1000, the balance before the payment.
    EXPECT_EQ(extratoCaixa(),
              (QStringList{"2024-06-10|SUPRIMENTO|0|1000|1000", "2024-06-20|Pagto Doc..: 123 PNEUS|175|0|825",
                           "2024-06-20|Estorno Doc..: 123 PNEUS|0|175|1000"}));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 1000);
    EXPECT_EQ(custos(), QStringList{"DS|" + despesa + "|80"});
    // The list still stands on the closed orders, so the reopened order leaves it without a
    // further key.
    EXPECT_EQ(numerosOrdens(d), QStringList()) << "the reopened order left the closed ones";
    g->reject();
    confereContas();
    conferePagar();
}

}  // namespace percurso_veiculo
}  // namespace zx::test
