// One sum of money spread over a customer's titles from the receivables window (F6), through
// the window, its cash dialog and a real database; the accounts are checked after each run.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "support/espera_alheia.h"
#include "support/leituras_tabela.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTableView>

#include <gtest/gtest.h>

#include <optional>

namespace zx::test {
namespace {

const QDate kHojeBaixa(2024, 6, 20);

struct Entrada {
    const char* valor = "";
    const char* desconto = "";
    const char* data = "";  // ddmmyyyy typed into the date; empty: as the dialog proposes
};

class BaixaDinheiroTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        mensagens();
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        for (const char* t : {"frmmov_contas_receber", "frmmov_contas_receber_baixa_titulo_com_dinheiro",
                              "frmmov_contas_receber_baixa_titulo"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        executa("DELETE FROM MOV_CONTAS_RECEBER");
    }
    void TearDown() override {
        inicia_tique_contas_receber = nullptr;
        ContasReceberTest::TearDown();
    }

    std::unique_ptr<QDialog> abre() {
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    static QTableView* grade(Driver& d) { return d.controle<QTableView>(QStringLiteral("dbgcontas_receber")); }
    static void marca(Driver& d, int linha) {
        grade(d)->setCurrentIndex(grade(d)->model()->index(linha, 0));
        d.janela()->findChild<QAction*>(QStringLiteral("mniselecionar_titulo"))->trigger();
    }

    // F6 with the cash dialog filled as the cashier does; returns "Saldo|Troco" as it showed them.
    // `durante` runs while the dialog is open (another workstation at work).
    QString paga(Driver& d, const Entrada& e, bool grava = true,
                 std::vector<std::function<void(Driver&)>> depois = {}, const std::function<void()>& durante = {}) {
        QString visto;
        std::vector<std::function<void(Driver&)>> roteiros{[&](Driver& p) {
                       if (durante) {
                           durante();
                       }
                       p.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
                       p.tecla(Qt::Key_Return);
                       p.digita(QStringLiteral("edtforma_pagamento"), QStringLiteral("1"));
                       p.tecla(Qt::Key_Return);
                       if (*e.data) {
                           p.digita(QStringLiteral("edtdata_pagamento"), QString::fromLatin1(e.data));
                           p.tecla(Qt::Key_Return);
                       }
                       p.digita(QStringLiteral("edtvalor_pago"), QString::fromLatin1(e.valor));
                       p.tecla(Qt::Key_Return);
                       if (*e.desconto) {
                           p.digita(QStringLiteral("edtdesconto"), QString::fromLatin1(e.desconto));
                           p.tecla(Qt::Key_Return);
                       }
                       visto = p.texto(QStringLiteral("edtsaldo")) + QLatin1Char('|') +
                               p.texto(QStringLiteral("edttroco"));
                       p.clica(grava ? QStringLiteral("btngravar") : QStringLiteral("btnsair"));
                   }};
        roteiros.insert(roteiros.end(), depois.begin(), depois.end());
        abertas = comJanelas([&] { d.tecla(Qt::Key_F6); }, roteiros);
        return visto;
    }

    // SEQ|DATA_PAGAMENTO|VALOR_PAGO|JUROS_PAGO|DESCONTO_CONCEDIDO|CONTA|FORMA of each row of a title.
    QStringList pagamentos(int numero) {
        return linhas(QStringLiteral("SELECT SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, "
                                     "CONTA, FORMA_PAGAMENTO FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = 1 AND "
                                     "NUMERO = %1 ORDER BY SEQ")
                          .arg(numero));
    }

    QStringList abertas;

    // Title 1 of 30.00, due and paid off ten days ago.
    TituloTeste pagoHaDezDias() {
        TituloTeste t;
        t.numero = 1;
        t.valor = 30;
        t.saldo = 0;
        t.vencimento = kHoje.addDays(-10);
        t.ultimo_pagamento = kHoje.addDays(-10);
        titulo(t);
        return t;
    }

    TituloTeste novo(int numero, double valor, int dias_vencimento) {
        TituloTeste t;
        t.numero = numero;
        t.valor = valor;
        t.vencimento = kHoje.addDays(dias_vencimento);
        titulo(t);
        return t;
    }
};

TEST_F(BaixaDinheiroTest, TheMoneyFillsTheTitlesInTheListsOrderWithTheDiscountFirst) {
    struct Caso {
        const char* nome;
        bool marca;
        Entrada entrada;
        const char* visto;  // Saldo|Troco of the dialog
        QStringList primeiro;
        QStringList segundo;
        const char* saldo_segundo;
    };
    const std::vector<Caso> casos = {
        {"100.00 over 50.00 and 80.00", true, {"100,00"}, "30,00|0,00",
         {"1|2024-06-20|50|0|0|1|1"}, {"1|2024-06-20|50|0|0|1|1"}, "30"},
        {"with a discount of 10.00", true, {"100,00", "10,00"}, "20,00|0,00",
         {"1|2024-06-20|40|0|10|1|1"}, {"1|2024-06-20|60|0|0|1|1"}, "20"},
        {"150.00 on 130.00 leaves change", true, {"150,00"}, "0,00|20,00",
         {"1|2024-06-20|50|0|0|1|1"}, {"1|2024-06-20|80|0|0|1|1"}, "0"},
        {"a discount above the first balance writes it off", true, {"20,00", "60,00"}, "50,00|0,00",
         {"1|2024-06-20|0|0|50|1|1"}, {"1|2024-06-20|20|0|10|1|1"}, "50"},
        {"no mark: every listed title", false, {"60,00"}, "70,00|0,00",
         {"1|2024-06-20|50|0|0|1|1"}, {"1|2024-06-20|10|0|0|1|1"}, "70"},
        {"no mark keeps a past date", false, {"60,00", "", "17062024"}, "70,00|0,00",
         {"1|2024-06-17|50|0|0|1|1"}, {"1|2024-06-17|10|0|0|1|1"}, "70"},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        const TituloTeste a = novo(++numero, 50, -2);
        const TituloTeste b = novo(++numero, 80, 0);
        auto j = abre();
        Driver d(j.get());
        ASSERT_EQ(grade(d)->model()->rowCount(), 2);
        if (c.marca) {
            marca(d, 0);
            marca(d, 1);
        }
        EXPECT_EQ(paga(d, c.entrada), QString::fromLatin1(c.visto));
        EXPECT_EQ(pagamentos(a.numero), c.primeiro);
        EXPECT_EQ(pagamentos(b.numero), c.segundo);
        EXPECT_EQ(saldoTitulo(b).section(QLatin1Char('|'), 0, 0), QString::fromLatin1(c.saldo_segundo));
        EXPECT_TRUE(baixa_gravada);
        confereContas();
        EXPECT_EQ(grade(d)->model()->rowCount(), QString::fromLatin1(c.saldo_segundo) == QLatin1String("0") ? 0 : 1)
            << "the list was refreshed";
    }
}

// The run opens the payments it adds empty and finds the customer's own (the next sequence of each
// title, the list after the run) through the customer's index: none of the payments of the
// company's other customers is read.
TEST_F(BaixaDinheiroTest, TheRunReadsNoneOfThePaymentsAlreadyStored) {
    linhasAlheias(3000);
    const TituloTeste a = novo(1, 50, -2);
    const TituloTeste b = novo(2, 80, 0);
    auto j = abre();
    Driver d(j.get());
    ASSERT_EQ(grade(d)->model()->rowCount(), 2);
    const auto leituras = [this] {
        return leituras_tabela(banco(), "MOV_IT_CONTAS_RECEBER");
    };
    const long long antes = leituras();
    EXPECT_EQ(paga(d, {"100,00"}), QStringLiteral("30,00|0,00"));
    EXPECT_LT(leituras() - antes, 50);
    EXPECT_TRUE(baixa_gravada);
    EXPECT_EQ(pagamentos(a.numero), QStringList{QStringLiteral("1|2024-06-20|50|0|0|1|1")});
    EXPECT_EQ(pagamentos(b.numero), QStringList{QStringLiteral("1|2024-06-20|50|0|0|1|1")});
    EXPECT_EQ(saldoTitulo(b), QStringLiteral("30|30|2024-06-20"));
    confereContas();
}

// With a listed title already paid ("Todos"), no mark: the paid one takes no row.
TEST_F(BaixaDinheiroTest, WithoutMarksTitlesWithNothingOwedAreSkipped) {
    const TituloTeste pago = pagoHaDezDias();
    const TituloTeste a = novo(2, 50, -2);
    auto j = abre();
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    ASSERT_EQ(grade(d)->model()->rowCount(), 2);
    paga(d, {"20,00"});
    EXPECT_EQ(pagamentos(pago.numero), QStringList());
    EXPECT_EQ(pagamentos(a.numero), QStringList{QStringLiteral("1|2024-06-20|20|0|0|1|1")});
    confereContas();
}

// A paid title marked beside an open one ("Todos") is neither held nor paid, and does not stop
// the run.
TEST_F(BaixaDinheiroTest, AMarkedTitleAlreadyPaidTakesNoRowAndStopsNothing) {
    const TituloTeste pago = pagoHaDezDias();
    pagamento(pago, 1, kHoje.addDays(-10), 30);
    const TituloTeste a = novo(2, 50, -2);
    auto j = abre();
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    ASSERT_EQ(grade(d)->model()->rowCount(), 2);
    marca(d, 0);
    marca(d, 1);
    mensagens();
    paga(d, {"20,00"});
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(pagamentos(pago.numero).size(), 1);
    EXPECT_EQ(pagamentos(a.numero), QStringList{QStringLiteral("1|2024-06-20|20|0|0|1|1")});
    EXPECT_EQ(saldoTitulo(a).section(QLatin1Char('|'), 0, 0), QStringLiteral("30"));
    confereContas();
}

// Marked titles are paid today, whatever date was typed, unless the company allows retroactive
// postings; the next SEQ follows the title's highest.
TEST_F(BaixaDinheiroTest, MarkedTitlesArePaidTodayWithoutRetroactivePostings) {
    empresa("LANCAMENTO_RETROATIVO_IT_CONTA = '1'");
    TituloTeste a;
    a.numero = 1;
    a.valor = 80;
    a.saldo = 50;
    a.ultimo_pagamento = kHoje.addDays(-5);
    titulo(a);
    pagamento(a, 3, kHoje.addDays(-5), 30);
    const TituloTeste b = novo(2, 40, 0);
    auto j = abre();
    Driver d(j.get());
    marca(d, 0);
    paga(d, {"30,00", "", "17062024"});
    EXPECT_EQ(pagamentos(a.numero), (QStringList{QStringLiteral("3|2024-06-15|30|0|0|1|1"),
                                                 QStringLiteral("4|2024-06-20|30|0|0|1|1")}));
    EXPECT_EQ(saldoTitulo(a), QStringLiteral("20|20|2024-06-20"));
    EXPECT_EQ(pagamentos(b.numero), QStringList()) << "not marked";
    confereContas();
}

// A cash run over two titles while the company controls no cash flow reaches no statement: the
// window says it once for the run, naming the setting; with the switch on it says nothing.
TEST_F(BaixaDinheiroTest, ARunThatPostsNoStatementLineSaysOnceWhichSettingGovernsIt) {
    for (const bool fluxo : {false, true}) {
        SCOPED_TRACE(fluxo ? "switched on" : "switched off");
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        executa("DELETE FROM CAD_IT_CONTA");
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        regraExtrato(fluxo ? "'2'" : "NULL");
        const TituloTeste a = novo(1, 50, 0);
        const TituloTeste b = novo(2, 30, 0);
        auto j = abre();
        Driver d(j.get());
        mensagens();
        paga(d, {"80,00"});
        EXPECT_EQ(saldoTitulo(b), QStringLiteral("0|0|2024-06-20"));
        const QStringList ditas = avisosExtrato();
        ASSERT_EQ(ditas.size(), fluxo ? 0 : 1) << ditas.join(u'\n').toStdString();
        if (!fluxo) {
            EXPECT_TRUE(ditas.value(0).contains(QStringLiteral("\"01 - Controla Fluxo de Caixa / Conta Corrente\"")))
                << ditas.value(0).toStdString();
        }
        EXPECT_DOUBLE_EQ(saldoConta(kCaixa), fluxo ? 80 : 0);
        confereContas();
    }
}

// On a fiscal-printer workstation whose till settles titles on its own account, the cash dialog
// opens on that account and the company's cash form, neither to be typed over nor looked up,
// with the cashier on "Valor Pago"; the run's rows take them.
TEST_F(BaixaDinheiroTest, OnATillTheDialogTakesTheTillsAccountAndTheCashForm) {
    empresa("FORMA_PAGAMENTO_DINHEIRO = 1");
    CaixaFiscal caixa(kCofre, QStringLiteral("COFRE"), false);
    const TituloTeste a = novo(1, 50, 0);
    TelaSubstituta contas(QStringLiteral("frmcons_conta"), kCaixa);
    auto j = abre();
    Driver d(j.get());
    QStringList visto;
    abertas = comJanelas([&] { d.tecla(Qt::Key_F6); }, {[&](Driver& p) {
                             for (const char* nome : {"edtconta", "edtdescricao_conta", "edtforma_pagamento",
                                                      "edtdescricao_forma_pagamento"}) {
                                 visto << p.texto(QLatin1String(nome));
                             }
                             EXPECT_EQ(p.focado(), QStringLiteral("edtvalor_pago"));
                             EXPECT_TRUE(p.controle<QLineEdit>(QStringLiteral("edtconta"))->isReadOnly());
                             EXPECT_TRUE(p.controle<QLineEdit>(QStringLiteral("edtforma_pagamento"))->isReadOnly());
                             p.foca(QStringLiteral("edtconta"));
                             p.tecla(Qt::Key_F4);
                             p.digita(QStringLiteral("edtvalor_pago"), QStringLiteral("50,00"));
                             p.clica(QStringLiteral("btngravar"));
                         }});
    EXPECT_EQ(visto, (QStringList{QString::number(kCofre), QStringLiteral("COFRE"), QString::number(kDinheiro),
                                  QStringLiteral("DINHEIRO")}));
    EXPECT_EQ(contas.aberturas, 0);
    EXPECT_EQ(pagamentos(a.numero), QStringList{QStringLiteral("1|2024-06-20|50|0|0|%1|%2").arg(kCofre).arg(kDinheiro)});
    confereContas();
}

// A fiscal-printer workstation whose till issues no non-fiscal receipt prints the run's thermal
// receipt, as a server workstation does.
TEST_F(BaixaDinheiroTest, AFiscalPrinterWorkstationWhoseTillPrintsNoReceiptPrintsTheThermalOne) {
    QTemporaryDir dir;
    usaImpressoraTermica(dir.path());
    CaixaFiscal caixa(kCaixa, QStringLiteral("CAIXA"), false);
    const TituloTeste a = novo(1, 50, 0);
    auto j = abre();
    Driver d(j.get());
    const QString pdf = dir.filePath(QStringLiteral("comprovante.pdf"));
    abertas = comJanelas([&] { d.tecla(Qt::Key_F6); },
                         {[](Driver& p) {
                              p.digita(QStringLiteral("edtvalor_pago"), QStringLiteral("50,00"));
                              p.clica(QStringLiteral("btngravar"));
                          },
                          [&](Driver& v) { static_cast<report::PreviewWindow*>(v.janela())->savePdf(pdf); }});
    EXPECT_EQ(abertas.value(1), QStringLiteral("frmvisualizacao_relatorio")) << abertas.join(u',').toStdString();
    EXPECT_EQ(pagamentos(a.numero), QStringList{QStringLiteral("1|2024-06-20|50|0|0|%1|%2").arg(kCaixa).arg(kDinheiro)});
    const QString texto = QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
    EXPECT_TRUE(texto.contains(QStringLiteral("COMPROVANTE NÃO FISCAL"))) << texto.toStdString();
}

// Leaving the dialog with "Sair" writes nothing and opens no print options; a stored run opens
// them once when the company asks for them.
TEST_F(BaixaDinheiroTest, PrintOptionsOpenOnlyAfterAStoredRun) {
    empresa("EXIBIR_IMPRESSAO_BAIXAR_CONTA = '2'");
    const TituloTeste a = novo(1, 50, 0);
    TelaSubstituta opcoes(QStringLiteral("frmmov_contas_receber_opcao_impressao"));
    auto j = abre();
    Driver d(j.get());
    baixa_gravada = false;
    paga(d, {"50,00"}, false);
    EXPECT_EQ(pagamentos(a.numero), QStringList());
    EXPECT_EQ(opcoes.aberturas, 0);
    EXPECT_FALSE(baixa_gravada);
    paga(d, {"50,00"});
    EXPECT_EQ(pagamentos(a.numero), QStringList{QStringLiteral("1|2024-06-20|50|0|0|1|1")});
    EXPECT_EQ(opcoes.aberturas, 1);
    EXPECT_EQ(numero_documento, a.numero) << "the options print the run's payment";
    confereContas();
}

// A discount that writes off a late title books its interest; reversing that row in the
// settlement window gives the title back exactly the balance it had.
TEST_F(BaixaDinheiroTest, ATitleWrittenOffByTheDiscountIsGivenBackItsBalanceByTheReversal) {
    TituloTeste t;
    t.numero = 1;
    t.valor = 150;
    t.saldo = 100;
    t.vencimento = kHoje.addDays(-31);
    t.ultimo_pagamento = kHoje.addDays(-40);
    titulo(t);
    pagamento(t, 1, kHoje.addDays(-40), 50);
    auto j = abre();
    Driver d(j.get());
    paga(d, {"1,00", "110,00"});
    EXPECT_EQ(pagamentos(t.numero), (QStringList{QStringLiteral("1|2024-05-11|50|0|0|1|1"),
                                                 QStringLiteral("2|2024-06-20|0|2.07|102.07|1|1")}));
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("0|0|2024-06-20"));
    confereContas();

    documento_referencia = t.caixa;
    tipo_documento = t.documento;
    cliente_selecionado = t.cliente;
    numero_documento = t.numero;
    serie_documento = t.serie;
    parcela_titulo = t.parcela;
    data_pagamento = kHoje;
    valor_juros_calculado = 2;
    auto b = criaTela(QStringLiteral("frmmov_contas_receber_baixa_titulo"));
    b->show();
    QCoreApplication::processEvents();
    Driver db(b.get());
    auto* g = db.controle<QTableView>(QStringLiteral("dbit_contas_receber"));
    // Out of the grid the proposed new row is dropped, and the cursor follows the row chosen.
    db.foca(QStringLiteral("edtobservacao"));
    int linha = -1;
    for (int l = 0; l < g->model()->rowCount(); ++l) {
        if (g->model()->data(g->model()->index(l, 0)).toString() == QLatin1String("2")) {
            linha = l;
        }
    }
    ASSERT_GE(linha, 0) << "the run's row is listed";
    g->setCurrentIndex(g->model()->index(linha, 4));
    messages().answers = {false, true};
    db.clica(QStringLiteral("btnestornar"));
    db.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(pagamentos(t.numero), QStringList{QStringLiteral("1|2024-05-11|50|0|0|1|1")});
    EXPECT_EQ(saldoTitulo(t).section(QLatin1Char('|'), 0, 1), QStringLiteral("100|100"));
    confereContas();
}

// Titles at the credit bureau leave it on the date given when this run pays them off; a date that
// is no date stops the run before anything is written.
TEST_F(BaixaDinheiroTest, PaidOffTitlesLeaveTheCreditBureauOnTheDateGiven) {
    struct Caso {
        const char* nome;
        bool retira;
        const char* data;
        QStringList gravado;  // DATA_SAIDA_SPC|TITULO_IMPRESSO_SAIDA_SPC|SALDO of both titles
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"taken out", true, "21062024", {"2024-06-21|1|0", "<null>|<null>|30"}, ""},
        {"no date", true, "31022024", {"<null>|<null>|50", "<null>|<null>|80"},
         "Atenção: Data da Saída no SPC não Informado ou Inválido. Verifique..."},
        {"left there", false, "", {"<null>|<null>|0", "<null>|<null>|30"}, ""},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        const int primeiro = ++numero;
        novo(primeiro, 50, -2);
        novo(++numero, 80, 0);
        executa("UPDATE MOV_CONTAS_RECEBER SET DATA_ENTRADA_SPC = '2024-06-01'");
        auto j = abre();
        Driver d(j.get());
        mensagens();
        messages().answers = {c.retira};
        std::vector<std::function<void(Driver&)>> prompt;
        if (c.retira) {
            prompt.push_back([&](Driver& p) {
                p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(c.data));
                p.clica(QStringLiteral("btnok"));
            });
        }
        paga(d, {"100,00"}, true, prompt);
        const QStringList m = mensagens();
        EXPECT_EQ(m.value(0), QStringLiteral("Confirmação: Existem Títulos que Foram Enviados ao SPC. Desejas "
                                             "Retirar os Títulos do SPC ?"));
        if (*c.mensagem) {
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << m.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT DATA_SAIDA_SPC, TITULO_IMPRESSO_SAIDA_SPC, SALDO FROM "
                                        "MOV_CONTAS_RECEBER WHERE NUMERO >= %1 ORDER BY NUMERO")
                             .arg(primeiro)),
                  c.gravado);
        confereContas();
    }
}

// Another workstation pays a title while the cashier fills the dialog: the run writes nothing,
// says so, and what the other stored stays.
TEST_F(BaixaDinheiroTest, ATitlePaidElsewhereMeanwhileStopsTheRunAndNothingIsLost) {
    empresa("EXIBIR_IMPRESSAO_BAIXAR_CONTA = '2'");
    TelaSubstituta opcoes(QStringLiteral("frmmov_contas_receber_opcao_impressao"));
    const TituloTeste a = novo(1, 50, 0);
    const TituloTeste b = novo(2, 80, 0);
    auto j = abre();
    Driver d(j.get());
    mensagens();
    paga(d, {"100,00"}, true, {}, [&] {
        pagamento(a, 1, kHoje, 30);
        executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = 20, SALDO_LIQUIDO = 20, ULTIMA_DATA_PAGAMENTO = "
                "'2024-06-20' WHERE NUMERO = 1");
    });
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Atenção: O Título do Cliente foi Alterado por outro Usuário "
                                                    "enquanto a Baixa era feita. Os Dados serão Recarregados. "
                                                    "Verifique...")));
    EXPECT_EQ(pagamentos(a.numero), QStringList{QStringLiteral("1|2024-06-20|30|0|0|1|1")});
    EXPECT_EQ(pagamentos(b.numero), QStringList());
    EXPECT_EQ(saldoTitulo(a), QStringLiteral("20|20|2024-06-20"));
    EXPECT_EQ(saldoTitulo(b), QStringLiteral("80|80|<null>"));
    EXPECT_EQ(opcoes.aberturas, 0) << "no print options for a run that stored nothing";
    confereContas();
}

// Another workstation's settlement of the same customer holds its titles when the run starts:
// the run waits for its commit instead of refusing at once, and pays the marked title, which the
// other left as it was.
TEST_F(BaixaDinheiroTest, ARunWaitsForAnotherSettlementHoldingTheCustomersTitles) {
    const TituloTeste a = novo(1, 50, 0);
    const TituloTeste b = novo(2, 80, 0);
    auto j = abre();
    Driver d(j.get());
    marca(d, 1);
    mensagens();
    baixa_gravada = false;
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction alheia(outra);
    std::optional<EsperaAlheia> espera;
    paga(d, {"80,00"}, true, {}, [&] {
        alheia.start();
        db::Statement(outra,
                      "UPDATE MOV_CONTAS_RECEBER SET SALDO = 20, SALDO_LIQUIDO = 20, ULTIMA_DATA_PAGAMENTO = "
                      "'2024-06-20' WHERE NUMERO = 1",
                      &alheia)
            .execute();
        espera.emplace(outra, alheia, std::vector<std::string>{"WITH LOCK"});
    });
    ASSERT_TRUE(espera);
    espera->termina();
    EXPECT_TRUE(espera->viuEspera()) << "the run never waited on the titles";
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_TRUE(baixa_gravada);
    EXPECT_EQ(pagamentos(b.numero), QStringList{QStringLiteral("1|2024-06-20|80|0|0|1|1")});
    EXPECT_EQ(saldoTitulo(a), QStringLiteral("20|20|2024-06-20")) << "the other workstation's change stays";
    EXPECT_EQ(saldoTitulo(b), QStringLiteral("0|0|2024-06-20"));
    espera.reset();
    outra.disconnect();
}

// The same over marked titles, whether or not the run reloads the list before it pays (it does
// when marked titles are paid today): the money was handed over against what the cashier saw,
// and none of it is given back as change for a balance another workstation paid meanwhile.
TEST_F(BaixaDinheiroTest, MarkedTitlesPaidElsewhereMeanwhileStopTheRunWhetherOrNotTheListIsReloaded) {
    struct Caso {
        const char* nome;
        const char* retroativo;
        double pago_fora;  // of title 1 (50.00)
    };
    const std::vector<Caso> casos = {
        {"reloaded, part of the first paid", "1", 30},
        {"reloaded, the first paid off", "1", 50},
        {"not reloaded, part of the first paid", "2", 30},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        empresa(std::string("LANCAMENTO_RETROATIVO_IT_CONTA = '") + c.retroativo + "'");
        const TituloTeste a = novo(1, 50, 0);
        const TituloTeste b = novo(2, 80, 0);
        auto j = abre();
        Driver d(j.get());
        marca(d, 0);
        marca(d, 1);
        mensagens();
        baixa_gravada = false;
        const double saldo = 50 - c.pago_fora;
        EXPECT_EQ(paga(d, {"130,00"}, true, {},
                       [&] {
                           pagamento(a, 1, kHoje, c.pago_fora);
                           executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = " + std::to_string(saldo) +
                                   ", SALDO_LIQUIDO = " + std::to_string(saldo) +
                                   ", ULTIMA_DATA_PAGAMENTO = '2024-06-20' WHERE NUMERO = 1");
                       }),
                  QStringLiteral("0,00|0,00"));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: O Título do Cliente foi Alterado por outro "
                                                          "Usuário enquanto a Baixa era feita. Os Dados serão "
                                                          "Recarregados. Verifique...")});
        EXPECT_FALSE(baixa_gravada);
        EXPECT_EQ(pagamentos(a.numero).size(), 1) << "only the other workstation's row";
        EXPECT_EQ(pagamentos(b.numero), QStringList());
        EXPECT_EQ(saldoTitulo(b), QStringLiteral("80|80|<null>"));
        confereContas();
    }
}

// The dialog refuses what it cannot hand over, in its order, and works the change and the
// balance out as the amounts are left.
TEST_F(BaixaDinheiroTest, TheCashDialogChecksItsFieldsAndShowsBalanceAndChange) {
    novo(1, 130, 0);
    auto j = abre();
    Driver d(j.get());
    struct Passo {
        const char* campo;
        const char* texto;
        const char* mensagem;  // shown by "Gravar" after this step; empty: none
    };
    const Passo passos[] = {
        {"edtconta", "9", "Atenção: Conta Corrente / Caixa não Informado ou Inexistente. Verifique..."},
        {"edtconta", "1", "Atenção: Forma de Pagamento não Informado ou Inexistente. Verifique..."},
        {"edtforma_pagamento", "1", "Atenção: Valor Pago não Informado ou Inválido. Verifique..."},
        {"edtvalor_pago", "0,00", "Atenção: Valor Pago não Informado ou Inválido. Verifique..."},
    };
    QStringList vistos;
    QString saldo, troco, desconto, focado, digitado;
    comJanelas([&] { d.tecla(Qt::Key_F6); }, {[&](Driver& p) {
                   EXPECT_EQ(p.texto(QStringLiteral("edttotal_receber")), QStringLiteral("130,00"));
                   EXPECT_EQ(p.focado(), QStringLiteral("edtconta"));
                   for (const Passo& s : passos) {
                       p.digita(QString::fromLatin1(s.campo), QString::fromLatin1(s.texto));
                       p.tecla(Qt::Key_Return);
                       mensagens();
                       p.clica(QStringLiteral("btngravar"));
                       vistos << mensagens().value(0);
                   }
                   focado = p.focado();
                   p.digita(QStringLiteral("edtvalor_pago"), QStringLiteral("1a2x0,00"));
                   digitado = p.texto(QStringLiteral("edtvalor_pago"));
                   p.tecla(Qt::Key_Return);
                   p.digita(QStringLiteral("edtpercentual_desconto"), QStringLiteral("10"));
                   p.tecla(Qt::Key_Return);
                   desconto = p.texto(QStringLiteral("edtdesconto"));
                   saldo = p.texto(QStringLiteral("edtsaldo"));
                   troco = p.texto(QStringLiteral("edttroco"));
                   p.clica(QStringLiteral("btnsair"));
               }});
    QStringList esperado;
    for (const Passo& s : passos) {
        esperado << QString::fromUtf8(s.mensagem);
    }
    EXPECT_EQ(vistos, esperado);
    EXPECT_EQ(focado, QStringLiteral("edtvalor_pago"));
    EXPECT_EQ(digitado, QStringLiteral("120,00")) << "letters are dropped";
    EXPECT_EQ(desconto, QStringLiteral("12,00"));
    EXPECT_EQ(saldo, QStringLiteral("0,00"));
    EXPECT_EQ(troco, QStringLiteral("2,00"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("0")});
}

}  // namespace
}  // namespace zx::test
