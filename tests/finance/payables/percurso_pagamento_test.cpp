// One payment from end to end through the real windows: the payables desk lists the supplier's
// pending titles, two are marked with the keys and paid in cash from the popup, each paid title
// posts one "Pagto " line on the account and the statement shows the new balance, and the print
// options offered after the run write the day's receipt, printed to a PDF read back by
// pdftotext. The accounts are checked after every step.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zx::test {
namespace percurso_pagamento {

class PercursoPagamentoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const char* t : {"frmmov_contas_pagar", "frmmov_contas_pagar_baixa_titulo_com_dinheiro",
                              "frmmov_contas_pagar_opcao_impressao", "frmmov_recibo", "frmmov_extrato_financeiro"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        // Payments may be dated back, and the print options follow a saved run.
        empresa("LANCAMENTO_RETROATIVO_IT_CONTA = '2', EXIBIR_IMPRESSAO_BAIXAR_CONTA = '2', "
                "NOME = 'COMERCIAL MODELO LTDA', CNPJ_CPF = '12.345.678/0001-95', OPCAO_IMPRESSAO_RECIBO = '01 Via'");
        impresso_ = dir_.filePath(QStringLiteral("recibo.pdf"));
        forms::impressora_relatorios = {};
        forms::impressora_relatorios.outputFile = impresso_;
        papel_relatorio_tipo = 4;
        numero_recibo = 0;
        referenciasTitulo();
        mensagens();
    }
    void TearDown() override {
        forms::impressora_relatorios = {};
        numero_recibo = 0;
        ContasPagarTest::TearDown();
    }

    void titulo(int numero, double valor, const char* vencimento) {
        TituloPagarTeste t;
        t.numero = numero;
        t.valor = valor;
        t.referencia = QStringLiteral("COMPRA %1").arg(numero);
        tituloPagar(t);
        executa("UPDATE MOV_CONTAS_PAGAR SET VENCIMENTO = DATE '" + std::string(vencimento) +
                "' WHERE NUMERO = " + std::to_string(numero));
    }
    // A manual line on the cash account, numbered and balanced by the database.
    void lancamento(const char* data, double debito, double credito) {
        executa("INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO) "
                "VALUES (1, 1, 1, DATE '" + std::string(data) + "', 'LANCAMENTO', 'REF', " + std::to_string(debito) +
                ", " + std::to_string(credito) + ", 0)");
    }
    // DATA|HISTORICO|DEBITO|CREDITO|SALDO of the cash account in statement order.
    QStringList extratoCaixa() {
        return linhas(QStringLiteral("SELECT DATA, HISTORICO, DEBITO, CREDITO, SALDO FROM CAD_IT_CONTA "
                                     "WHERE EMPRESA = 1 AND CONTA = 1 ORDER BY DATA, SEQ"));
    }

    static QTableView* grade(Driver& d) { return d.controle<QTableView>(QStringLiteral("dbcontas_pagar")); }
    static QStringList numerosGrade(Driver& d) {
        auto* m = static_cast<ui::ModeloGrade*>(grade(d)->model());
        QStringList r;
        for (int l = 0; l < m->rowCount(); ++l) {
            r << m->valor(l, "NUMERO").asString() + u'|' + m->valor(l, "SALDO").asString();
        }
        return r;
    }
    QTemporaryDir dir_;
    QString impresso_;
};

TEST_F(PercursoPagamentoTest, TwoMarkedTitlesPaidInCashPostTheirLinesMoveTheBalanceAndPrintTheDaysReceipt) {
    titulo(1, 100, "2024-06-15");
    titulo(2, 50, "2024-06-25");
    titulo(3, 80, "2024-07-05");
    // Money on the cash box before the payment, and a line already posted for a later day whose
    // running balance the payment changes.
    lancamento("2024-06-10", 0, 500);
    lancamento("2024-06-25", 40, 0);
    ASSERT_DOUBLE_EQ(saldoConta(kCaixa), 460);

    auto j = criaTela(QStringLiteral("frmmov_contas_pagar"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    ASSERT_EQ(numerosGrade(d), (QStringList{"1|100", "2|50", "3|80"})) << "the pending titles by due date";

    // Titles 1 and 3 marked: the cursor moved with the arrow keys, "2" chosen in the popup.
    d.foca(QStringLiteral("dbcontas_pagar"));
    grade(d)->setCurrentIndex(grade(d)->model()->index(0, 0));
    escolheOpcaoPagar(d, Qt::Key_2);
    d.tecla(Qt::Key_Down);
    d.tecla(Qt::Key_Down);
    escolheOpcaoPagar(d, Qt::Key_2);
    EXPECT_EQ(mensagens(), QStringList());

    // "3" pays in cash: 150.00 from the cash box today, then the print options offered after the
    // run write the receipt of the day, and the receipt window prints it with its titles.
    QString recibo;
    QStringList recibos_abertos, impressao_aberta;
    // A window a script opens is worked by a watch of its own, inside that script.
    const QStringList abertas = comJanelas(
        [&] { escolheOpcaoPagar(d, Qt::Key_3); },
        {preencheBaixaDinheiro(QStringLiteral("150,00")),
         [&](Driver& o) {
             o.clica(QStringLiteral("rbrecibo"));
             recibos_abertos = comJanelas([&] { o.clica(QStringLiteral("btnselecionar")); },
                                          {[&](Driver& r) {
                                              recibo = r.texto(QStringLiteral("edtnumero")) + u'|' +
                                                       r.texto(QStringLiteral("edtpessoa")) + u'|' +
                                                       r.texto(QStringLiteral("edtvalor"));
                                              impressao_aberta = comJanelas(
                                                  [&] { r.clica(QStringLiteral("btnimprimir")); },
                                                  {[](Driver& op) {
                                                       op.clica(QStringLiteral("rbrecibo_titulos"));
                                                       op.clica(QStringLiteral("btnselecionar"));
                                                   },
                                                   [](Driver& destino) {
                                                       destino.clica(QStringLiteral("rbImpressora"));
                                                       destino.clica(QStringLiteral("btnok"));
                                                   }});
                                          }});
         }});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Pagamento Gravado com Sucesso: 2 Título(s) (Nº 1/1, 3/1), "
                                                      "R$ 150,00, Conta 1 - CAIXA.")});
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_dinheiro"),
                                    QStringLiteral("frmmov_contas_pagar_opcao_impressao")}));
    EXPECT_EQ(recibos_abertos, QStringList{QStringLiteral("frmmov_recibo")});
    EXPECT_EQ(impressao_aberta.size(), 2) << impressao_aberta.join(u',').toStdString();

    // One row and one "Pagto " line per paid title; the line after them moved by the same 150.00.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, DATA_PAGAMENTO, VALOR_PAGO, CONTA FROM MOV_IT_CONTAS_PAGAR "
                                    "ORDER BY NUMERO, SEQ")),
              (QStringList{"1|1|2024-06-20|100|1", "3|1|2024-06-20|50|1"}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SALDO FROM MOV_CONTAS_PAGAR ORDER BY NUMERO")),
              (QStringList{"1|0", "2|50", "3|30"}));
    EXPECT_EQ(extratoCaixa(), (QStringList{"2024-06-10|LANCAMENTO|0|500|500", "2024-06-20|Pagto COMPRA 1|100|0|400",
                                           "2024-06-20|Pagto COMPRA 3|50|0|350", "2024-06-25|LANCAMENTO|40|0|310"}));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 310);
    EXPECT_EQ(numerosGrade(d), (QStringList{"2|50", "3|30"}))
        << "the desk reloaded: the paid title left the pending view";
    confereContas();

    // The receipt stored for the supplier's payments of the day and printed with both titles.
    const QStringList recibos = linhas(QStringLiteral("SELECT NUMERO, PESSOA, EMISSAO, VALOR, TIPO FROM MOV_RECIBO"));
    ASSERT_EQ(recibos.size(), 1);
    EXPECT_EQ(recibos[0].section(u'|', 1), QStringLiteral("30|2024-06-20|150|Despesa"));
    EXPECT_EQ(recibo, recibos[0].section(u'|', 0, 0) + QStringLiteral("|30|150,00"));
    ASSERT_TRUE(QFile::exists(impresso_)) << "the receipt went to the printer";
    const QString impresso =
        report::testing::pdfText(impresso_).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    EXPECT_TRUE(impresso.contains(QStringLiteral("COMERCIAL MODELO LTDA"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("cento e cinquenta reais"))) << impresso.toStdString();
    for (const char* t : {"COMPRA 1 100,00", "COMPRA 3 50,00"}) {
        EXPECT_TRUE(impresso.contains(QString::fromLatin1(t))) << t << "\n" << impresso.toStdString();
    }
    EXPECT_FALSE(impresso.contains(QStringLiteral("COMPRA 2"))) << "the unmarked title was not paid";
    j->reject();
    j.reset();

    // The statement of the cash box shows the recalculated balance, newest line first.
    TelaSubstituta contas(QStringLiteral("frmcons_conta"), kCaixa);
    auto e = criaTela(QStringLiteral("frmmov_extrato_financeiro"));
    e->show();
    QCoreApplication::processEvents();
    Driver x(e.get());
    EXPECT_EQ(x.texto(QStringLiteral("edtsaldo_atual")), QStringLiteral("310,00"));
    EXPECT_EQ(textosColuna(x.controle<QTableView>(QStringLiteral("dbit_conta")), 8),
              (QStringList{"310,00", "350,00", "400,00", "500,00"}));
    e->reject();
    confereContas();
}

}  // namespace percurso_pagamento
}  // namespace zx::test
