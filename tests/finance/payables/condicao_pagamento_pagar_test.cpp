// A purchase's payment condition through its controls: instalments by hand, by a condition and
// on the BNDES card, the own- and customer-cheque rows, and what "Gravar" writes together.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "common/log_erro.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/payables/umov_contas_pagar_condicao_pagamento.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/vencimento_nota_compra.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QApplication>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Drives the payment-condition window of a purchase as a user would: keys F6 to F11 choose a form
// of payment, boxes and grid rows are filled, and F10 saves. The purchase is handed over in
// globals that documento() sets, so it has to run before janela() creates the window. Results are
// read from the data sets behind the grids or, after a save, from the tables. Messages accumulate
// until mensagens() takes them, and answers are queued before the key that asks. The constant is
// the card creditor's code, which a save with card instalments hands back.
constexpr int kCartao = 40;

// The static helpers each reach their tab by its function key and fill it, so a test can combine
// several forms of payment in one window.
class CondicaoPagarTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this one, so without the return
        // the inserts would run on a database that was not prepared.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        // Parent rows come before the rows that refer to them. The three percentages of condition
        // 20 add up to 99.99, which leaves a remainder for the last instalment, and the two
        // customer cheques, 80 and 920, together make exactly the 1000 of the purchase.
        for (const char* sql : {
                 "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (40, 'CARTAO BNDES', '2')",
                 "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA, TARIFA_RECEBER) "
                 "VALUES (1, 4, 'CARTAO BNDES', 'Financeiro', 0)",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'A VISTA')",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 20, '30/60/90')",
                 "INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, PERCENTUAL) "
                 "VALUES (1, 20, 1, 30, 33.33)",
                 "INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, PERCENTUAL) "
                 "VALUES (1, 20, 2, 60, 33.33)",
                 "INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, PERCENTUAL) "
                 "VALUES (1, 20, 3, 90, 33.33)",
                 // Two customer cheques held in the safe and in the till.
                 "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
                 "CLIENTE, TITULAR, STATUS, VALOR, VENCIMENTO, CONTA) VALUES (1, 1, 1, '0001', '123', 900, 12, "
                 "'MARIA DAS DORES', 'Pendente', 80, DATE '2024-02-10', 3)",
                 "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
                 "CLIENTE, TITULAR, STATUS, VALOR, VENCIMENTO, CONTA) VALUES (1, 2, 1, '0001', '123', 901, 12, "
                 "'MARIA DAS DORES', 'Pendente', 920, DATE '2024-02-12', 1)",
             }) {
            executa(sql);
        }
        // Due day 31 is chosen because many months lack it, which forces the card's dates to the
        // month end. With '1' in the last switch instalments keep their cents; a test sets '2' to
        // get whole units.
        empresa("UTILIZA_COMPRA_CARTAO_BNDES = '2', FORNECEDOR_CARTAO_BNDES = 40, DIA_VENCTO_CARTAO_BNDES = 31, "
                "FORMA_PAGTO_CARTAO_BNDES_AVIST = 4, NAO_GERAR_TITULO_QUEBRADO = '1'");
        documento();
        mensagens();
    }
    void TearDown() override {
        codigo_registro_atual = 0;
        fornecedor_cartao_bndes = 0;
        ContasPagarTest::TearDown();
    }
    // The entry invoice 700 of supplier 30 handed over as its "Vencimento" does.
    static void documento(double total = 1000, const QString& emissao = QStringLiteral("15/01/2024")) {
        tipo_documento = QStringLiteral("NE");
        fornecedor_selecionado = kFornecedor;
        numero_documento = 700;
        serie_documento = QStringLiteral("1");
        data_emissao_documento = emissao;
        valor_total_documento = total;
        historico_titulo = QStringLiteral("NE 700");
        descricao_titulo = QStringLiteral("01.01.01.01.001");
        centro_custo_selecionado = 1;
        codigo_registro_atual = 0;
        // Starts at 0, so that a creditor found here after a save was put there by the window.
        fornecedor_cartao_bndes = 0;
    }
    // The window is shown and its events are run before it is returned, so what it does on
    // opening, such as giving way to the due-date window, has already happened.
    std::unique_ptr<QDialog> janela() {
        auto j = criaTela(QStringLiteral("frmmov_contas_pagar_condicao_pagamento"));
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // The cast is not checked: the name must be that of a grid whose model is a ModeloGrade.
    static ui::ModeloGrade* modelo(Driver& d, const char* grade) {
        return static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QString::fromLatin1(grade))->model());
    }
    // The rows of a date grid: "dd/mm/yyyy=value" each.
    static QStringList parcelas(Driver& d, const char* grade) {
        // Walks the window's own data set and leaves it at the end, so the current row is no
        // longer the one the window was on.
        db::ClientDataSet& ds = modelo(d, grade)->dataSet();
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next()) {
            l << ds.fieldByName("VENCIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('=') +
                     QString::number(ds.fieldByName("VALOR").asFloat(), 'f', 2);
        }
        return l;
    }
    // Cells typed into a new row of `grade`, then the row stored as leaving it does.
    static void linha(Driver& d, const char* grade, const std::vector<std::pair<const char*, QString>>& celulas) {
        ui::ModeloGrade* m = modelo(d, grade);
        db::ClientDataSet& ds = m->dataSet();
        ui::Janela::executa([&] {
            // A data set already inserting or editing is used as it is, and a row is appended just
            // when it is browsing; appending regardless would begin a second row.
            if (ds.state() == db::ClientDataSet::State::Browse) {
                ds.append();
            }
        });
        QCoreApplication::processEvents();
        // Counted after the append and its events, so that the index is that of the new last row.
        const int l = m->rowCount() - 1;
        // Cells are set in the order given, because a later cell can complete a key: account and
        // cheque number together identify a stored cheque, which then fills in the rest.
        for (const auto& [campo, texto] : celulas) {
            m->setData(m->index(l, m->colunaDoCampo(campo)), texto, Qt::EditRole);
        }
        ui::Janela::executa([&] { ds.post(); });
        QCoreApplication::processEvents();
    }
    static void chequeProprio(Driver& d, int conta, int numero, const QString& vencimento = {},
                              const QString& valor = {}) {
        std::vector<std::pair<const char*, QString>> c = {{"CONTA", QString::number(conta)},
                                                          {"NUMERO_CHEQUE", QString::number(numero)}};
        // Without a due date the value is not typed either, even if one is passed. That is how a
        // stored cheque is entered: its own date and value have to appear.
        if (!vencimento.isEmpty()) {
            c.emplace_back("VENCIMENTO", vencimento);
            c.emplace_back("VALOR", valor);
        }
        d.tecla(Qt::Key_F8);
        linha(d, "dbcheque_emitido", c);
    }
    static void chequeCliente(Driver& d, int numero_cheque) {
        // Types nothing but the four parts that identify a customer cheque; due date, value and
        // holder have to come from the stored one.
        d.tecla(Qt::Key_F9);
        linha(d, "dbcheque_recebido",
              {{"BANCO", QStringLiteral("1")},
               {"AGENCIA", QStringLiteral("0001")},
               {"NUMERO_CONTA", QStringLiteral("123")},
               {"NUMERO_CHEQUE", QString::number(numero_cheque)}});
    }
    // Lays out instalments by hand, without a condition: first due date, number of instalments and
    // the value that each of them gets.
    static void livre(Driver& d, const QString& vencimento, int quantidade, const QString& valor) {
        d.tecla(Qt::Key_F6);
        d.digita(QStringLiteral("edtvencimento_a_prazo"), vencimento);
        d.digita(QStringLiteral("edtparcelas_a_prazo"), QString::number(quantidade));
        d.digita(QStringLiteral("edtvalor_parcela_a_prazo"), valor);
        d.clica(QStringLiteral("btngerar_a_prazo"));
    }
    // Account 0 stands for a missing account, which one of the save's cases needs.
    static void cartao(Driver& d, int quantidade, const QString& valor, int conta = kAplicacao) {
        d.tecla(Qt::Key_F11);
        d.digita(QStringLiteral("edtconta_cartao_bndes"), QString::number(conta));
        d.digita(QStringLiteral("edtparcelas_cartao_bndes"), QString::number(quantidade));
        d.digita(QStringLiteral("edtvalor_parcela_cartao_bndes"), valor);
        d.clica(QStringLiteral("btngerar_cartao_bndes"));
    }
    int quantos(const char* tabela) {
        return linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).value(0).toInt();
    }
};

// Each case sets the company's rounding switch and the emission date, generates the instalments
// through one tab and compares dates and values in its grid.
TEST_F(CondicaoPagarTest, GerarLaysInstalmentsOutByHandByConditionAndOnTheCard) {
    struct Caso {
        const char* nome;
        // '1' keeps the cents and '2' asks for whole units. From 1000 the cents give 333.30 twice
        // and 333.40 at the end; whole units give 333, 333 and 334.
        const char* quebrado;
        const char* emissao;
        std::function<void(Driver&)> gera;
        const char* grade;
        QStringList esperado;
    };
    // Enter leaves the code box, so the condition is loaded before the button uses it. Its terms
    // count days from the emission: 15/01/2024 plus 30, 60 and 90 days gives 14/02, 15/03 and
    // 14/04.
    const auto condicao = [](Driver& d) {
        d.digita(QStringLiteral("edtcondicao_pagamento"), QStringLiteral("20"));
        d.tecla(Qt::Key_Return);
        d.clica(QStringLiteral("btngerar_a_prazo"));
    };
    // Typed instalments follow the first date's day and not the previous instalment's: 30/01/2023
    // goes to 28/02 and then back to 30/03. The card starts in the month after the emission with
    // the company's day 31, so a purchase of 15/01/2024 falls due on 29/02, 31/03 and 30/04.
    const Caso casos[] = {
        {"33.33 % three times: the cents to the last", "1", "15/01/2024", condicao, "dbvencimento_a_prazo",
         {"14/02/2024=333.30", "15/03/2024=333.30", "14/04/2024=333.40"}},
        {"whole units with the switch", "2", "15/01/2024", condicao, "dbvencimento_a_prazo",
         {"14/02/2024=333.00", "15/03/2024=333.00", "14/04/2024=334.00"}},
        {"every instalment the typed value, the day kept past a short month", "1", "02/01/2023",
         [](Driver& d) { livre(d, QStringLiteral("30/01/2023"), 4, QStringLiteral("250,00")); },
         "dbvencimento_a_prazo", {"30/01/2023=250.00", "28/02/2023=250.00", "30/03/2023=250.00", "30/04/2023=250.00"}},
        {"a leap February", "1", "02/01/2024",
         [](Driver& d) { livre(d, QStringLiteral("30/01/2024"), 2, QStringLiteral("100")); }, "dbvencimento_a_prazo",
         {"30/01/2024=100.00", "29/02/2024=100.00"}},
        {"the first due date typed as its digits, the box's date mask giving its bars", "1", "02/01/2024",
         [](Driver& d) { livre(d, QStringLiteral("30012024"), 2, QStringLiteral("100")); }, "dbvencimento_a_prazo",
         {"30/01/2024=100.00", "29/02/2024=100.00"}},
        {"the card: the company's day from the next month, month ends kept", "1", "15/01/2024",
         [](Driver& d) { cartao(d, 3, QStringLiteral("100")); }, "dbvencimento_cartao_bndes",
         {"29/02/2024=100.00", "31/03/2024=100.00", "30/04/2024=100.00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The switch and the document are set before the window is created, so that it opens with
        // this case's values.
        empresa(std::string("NAO_GERAR_TITULO_QUEBRADO = '") + c.quebrado + "'");
        documento(1000, QString::fromLatin1(c.emissao));
        auto j = janela();
        Driver d(j.get());
        c.gera(d);
        EXPECT_EQ(parcelas(d, c.grade), c.esperado);
        EXPECT_EQ(mensagens(), QStringList());
        // Closing a window without saved titles asks whether to enter them. Marking it as saved
        // lets it go without that question, whose text would otherwise turn up in the next
        // comparison.
        dynamic_cast<pagar::Tfrmmov_contas_pagar_condicao_pagamento&>(*j).gravado = true;
    }
}

// The same condition is treated differently by its way in: typed, it is refused and cleared;
// picked in the lookup, it stays with its description and nothing is said.
TEST_F(CondicaoPagarTest, ATillConditionTypedIsRefusedAndTheSameChosenInTheLookupKept) {
    // Stands in for the lookup window and answers code 5. It has to exist before F4 is pressed.
    TelaSubstituta consulta(QStringLiteral("frmcons_condicao_pagamento"), 5);
    auto j = janela();
    Driver d(j.get());
    d.digita(QStringLiteral("edtcondicao_pagamento"), QStringLiteral("5"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: A Condição de Pagamento A VISTA não poderá ser usado no Crediário. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcondicao_pagamento")), QString());
    // After the refusal the focus is on the first due date, from where instalments can be entered
    // by hand.
    EXPECT_EQ(d.focado(), QStringLiteral("edtvencimento_a_prazo"));
    // The refusal moved the focus away, and F4 looks up for the box that has it.
    d.foca(QStringLiteral("edtcondicao_pagamento"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtcondicao_pagamento")), QStringLiteral("5"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_condicao_pagamento")), QStringLiteral("A VISTA"));
    EXPECT_EQ(mensagens(), QStringList());
    dynamic_cast<pagar::Tfrmmov_contas_pagar_condicao_pagamento&>(*j).gravado = true;
}

// Each code box has its lookup button beside it, as F4 there: the lookup opens seeded with the
// description shown and a code chosen fills code and description. A code typed is kept with its
// description; a text that is no code is said and kept, never dropped in silence; a number of
// no instruction is cleared.
TEST_F(CondicaoPagarTest, TheCodeBoxesLookUpByTheirButtonsAndKeepWhatIsTyped) {
    // Each row names the key that shows the tab, the button, the lookup it opens, the code chosen
    // there, the code and description boxes to be filled, and the description expected.
    const BotaoConsulta botoes[] = {
        {Qt::Key_F6, "sbinstrucao_cobranca", "frmcons_instrucao_cobranca", 1, "edtinstrucao_cobranca",
         "edtdescricao_instrucao_cobranca", "COBRAR"},
        {Qt::Key_F6, "sbcondicao_pagamento", "frmcons_condicao_pagamento", 20, "edtcondicao_pagamento",
         "edtdescricao_condicao_pagamento", "30/60/90"},
        {Qt::Key_F7, "sbconta_dinheiro", "frmcons_conta", 1, "edtconta_dinheiro", "edtdescricao_conta_dinheiro",
         "CAIXA"},
        {Qt::Key_F11, "sbconta_cartao_bndes", "frmcons_conta", 4, "edtconta_cartao_bndes",
         "edtdescricao_conta_cartao_bndes", "APLICACAO"},
    };
    auto j = janela();
    Driver d(j.get());
    for (const BotaoConsulta& b : botoes) {
        confereBotaoConsulta(d, b);
    }
    EXPECT_EQ(mensagens(), QStringList());

    // The last button checked was on the card's tab, so the instalments tab has to be brought back
    // before typing in it.
    d.tecla(Qt::Key_F6);
    const QString instrucao = QStringLiteral("edtinstrucao_cobranca");
    const QString descricao = QStringLiteral("edtdescricao_instrucao_cobranca");
    d.digita(instrucao, QStringLiteral("1"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(d.texto(instrucao), QStringLiteral("1"));
    EXPECT_EQ(d.texto(descricao), QStringLiteral("COBRAR"));
    d.digita(instrucao, QStringLiteral("COBRAR"));
    d.tecla(Qt::Key_Tab);
    // Text that is no number keeps the focus in the box, so the next entry corrects it in place.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Erro: 'COBRAR' não é um valor inteiro válido.")});
    EXPECT_EQ(d.texto(instrucao), QStringLiteral("COBRAR"));
    EXPECT_EQ(d.focado(), instrucao);
    d.digita(instrucao, QStringLiteral("9"));
    d.tecla(Qt::Key_Tab);
    // 9 is a valid number but no stored instruction: code and description are both emptied and no
    // message appears.
    EXPECT_EQ(d.texto(instrucao), QString());
    EXPECT_EQ(d.texto(descricao), QString());
    EXPECT_EQ(mensagens(), QStringList());
    dynamic_cast<pagar::Tfrmmov_contas_pagar_condicao_pagamento&>(*j).gravado = true;
}

// Four stored cheques cover the outcomes: 300 is pending and belongs to this supplier, 301 belongs
// to the carrier, 302 has already paid a title and 303 is cleared. Only 300 may be used again.
TEST_F(CondicaoPagarTest, ChequeRowsKeepOnlyUsableCheques) {
    chequeEmitido({.numero = 1, .numero_cheque = 300, .valor = 450, .vencimento = QDate(2024, 2, 5)});
    chequeEmitido({.numero = 2, .numero_cheque = 301, .valor = 50, .fornecedor = kTransportadora});
    chequeEmitido({.numero = 3, .numero_cheque = 302, .valor = 70});
    tituloPagar({.numero = 9, .valor = 70});
    // This payment is what ties cheque 302, stored as record 3, to a title; without it the cheque
    // would be as usable as 300.
    pagamentoPagar({.numero = 9}, 1, 70, kBanco, kChequeEmitido, 3);
    chequeEmitido({.numero = 4, .numero_cheque = 303, .valor = 60, .status = QStringLiteral("Baixado")});
    const QString bancaria = QStringLiteral(
        " não é uma Conta Bancária.\nSomente é possível utilizar Contas Bancárias (Conta Corrente e/ou Aplicação "
        "Financeira). Verifique...");
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> digita;
        const char* grade;
        QStringList mensagens;
        QStringList linhas;  // what the grid keeps: "account|cheque|due date|value|record" or the customer's
    };
    // The last figure of a kept row is the cheque's record: 0 for a new cheque, 1 where a stored
    // one was found and linked. The list of messages is compared whole, so how often a refusal is
    // shown counts too: for 301 and 303 it is expected twice, for 302 once.
    const Caso casos[] = {
        {"a new own cheque", [](Driver& d) { chequeProprio(d, kBanco, 555, QStringLiteral("20/02/2024"), QStringLiteral("100")); },
         "dbcheque_emitido", {}, {"2|555|20/02/2024|100.00|0"}},
        {"the till is no bank account", [](Driver& d) { chequeProprio(d, kCaixa, 556, QStringLiteral("20/02/2024"), QStringLiteral("100")); },
         "dbcheque_emitido", {QStringLiteral("Atenção: A Conta CAIXA") + bancaria}, {}},
        {"this creditor's pending cheque without payments: its value and date", [](Driver& d) { chequeProprio(d, kBanco, 300); },
         "dbcheque_emitido", {}, {"2|300|05/02/2024|450.00|1"}},
        {"another creditor's cheque refused on storing", [](Driver& d) { chequeProprio(d, kBanco, 301, QStringLiteral("20/02/2024"), QStringLiteral("50")); },
         "dbcheque_emitido",
         {QStringLiteral("Atenção: O Referido Cheque não Pertence ao Fornecedor FORNECEDOR UM. Verifique..."),
          QStringLiteral("Atenção: O Referido Cheque não Pertence ao Fornecedor FORNECEDOR UM. Verifique...")},
         {}},
        {"a cheque that already paid a title", [](Driver& d) { chequeProprio(d, kBanco, 302); }, "dbcheque_emitido",
         {QStringLiteral("Atenção: O Referido Cheque já Possuí Títulos Vinculados no Contas a Pagar. Verifique...")},
         {}},
        {"a cleared cheque", [](Driver& d) { chequeProprio(d, kBanco, 303, QStringLiteral("20/02/2024"), QStringLiteral("60")); },
         "dbcheque_emitido",
         {QStringLiteral("Atenção: O Cheque Emitido encontra-se com o Status Baixado. Somente é Possível Lançar Cheques "
                         "com Status \"Pendente\". Verifique..."),
          QStringLiteral("Atenção: O Cheque Emitido encontra-se com o Status Baixado. Somente é Possível Lançar Cheques "
                         "com Status \"Pendente\". Verifique...")},
         {}},
        {"the same own cheque twice",
         [](Driver& d) {
             // Date and value differ between the two rows while account and number are equal. The
             // second is still refused, so those two alone make a duplicate, and the first row
             // stays as it was.
             chequeProprio(d, kBanco, 555, QStringLiteral("20/02/2024"), QStringLiteral("100"));
             chequeProprio(d, kBanco, 555, QStringLiteral("21/02/2024"), QStringLiteral("90"));
         },
         "dbcheque_emitido",
         {QStringLiteral("Atenção: O Cheque Emitido p/ FORNECEDOR UM já se Encontra Lançado. Verifique...")},
         {"2|555|20/02/2024|100.00|0"}},
        {"a customer cheque found", [](Driver& d) { chequeCliente(d, 900); }, "dbcheque_recebido", {},
         {"1|900|10/02/2024|80.00|1"}},
        {"a customer cheque not found goes", [](Driver& d) { chequeCliente(d, 999); }, "dbcheque_recebido", {}, {}},
        {"a customer cheque entered twice",
         [](Driver& d) {
             // Here the four identity parts repeat; the refusal names the holder, and the first
             // row is kept.
             chequeCliente(d, 900);
             chequeCliente(d, 900);
         },
         "dbcheque_recebido",
         {QStringLiteral("Atenção: O Cheque do Cliente MARIA DAS DORES\njá se encontra lançado. Verifique...")},
         {"1|900|10/02/2024|80.00|1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = janela();
        Driver d(j.get());
        c.digita(d);
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), c.mensagens);
        db::ClientDataSet& ds = modelo(d, c.grade)->dataSet();
        // The two grids share the other columns and differ in the first: own cheques have an
        // account, customer cheques a bank.
        const bool proprio = std::string(c.grade) == "dbcheque_emitido";
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next()) {
            l << QStringList{ds.fieldByName(proprio ? "CONTA" : "BANCO").asString(),
                             ds.fieldByName("NUMERO_CHEQUE").asString(),
                             ds.fieldByName("VENCIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy")),
                             QString::number(ds.fieldByName("VALOR").asFloat(), 'f', 2),
                             QString::number(ds.fieldByName("NUMERO").asInteger())}
                     .join(QLatin1Char('|'));
        }
        EXPECT_EQ(l, c.linhas);
        dynamic_cast<pagar::Tfrmmov_contas_pagar_condicao_pagamento&>(*j).gravado = true;
    }
}

// The stored title has the type and number that documento() hands over, so the purchase already
// has its instalments. The window then opens the due-date window once and does not stay visible
// itself.
TEST_F(CondicaoPagarTest, ADocumentWithTitlesShowsItsDueDatesInstead) {
    tituloPagar({.documento = QStringLiteral("NE"), .numero = 700});
    TelaSubstituta vencimentos(QStringLiteral("frmmov_contas_pagar_vencimentos"));
    auto j = janela();
    QCoreApplication::processEvents();
    EXPECT_EQ(vencimentos.aberturas, 1);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList());
}

// Each case enters one form of payment, saves, and compares everything the save may touch: titles,
// payments, own cheques, customer cheques, statement lines and the card creditor handed back.
// Lists left empty are checked as well, so a row written by mistake fails the case.
TEST_F(CondicaoPagarTest, GravarWritesTitlesPaymentsAndChequesTogether) {
    // The passing-on date is expected from the program's clock, not from the computer's.
    const QString hoje = relogio().date().toString(Qt::ISODate);
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> lanca;
        // Answers to the questions of the save. Just the incomplete case needs one: 3 x 200 makes
        // 600 of 1000, and false declines to change the instalments, so the 600 are stored as
        // typed.
        std::deque<bool> respostas;
        QStringList mensagens;
        QStringList titulos;      // supplier|number|instalment|due|value|balance|out of the flow|NF-e form|provision
        QStringList pagamentos;   // instalment|paid|form|account|own cheque nº|customer cheque nº
        QStringList emitidos;     // cheque nº|status|reference|value|supplier
        QStringList recebidos;    // nº|status|passed on|supplier
        QStringList extrato;      // account|debit of each statement line
        int cartao = 0;           // the card creditor handed back
    };
    // Builds the entry step for a given amount; the decimal point is replaced by a comma, so 1000
    // is typed as "1000,00".
    const auto dinheiro = [](double valor) {
        return [valor](Driver& d) {
            d.tecla(Qt::Key_F7);
            d.digita(QStringLiteral("edtconta_dinheiro"), QStringLiteral("1"));
            d.digita(QStringLiteral("edtvalor_dinheiro"), QString::number(valor, 'f', 2).replace('.', ','));
        };
    };
    // The state of both customer cheques when a save does not use them.
    const QStringList pendentes = {"1|Pendente|<null>|0", "2|Pendente|<null>|0"};
    // Cash settles the title at once and debits the till. An own cheque settles it too but leaves
    // no statement line. Each customer cheque makes a title of its own and debits the account that
    // held it: 920 on account 1 and 80 on account 3. The card settles the purchase's 1000 in one
    // payment on account 4 and opens three titles of 100 for creditor 40.
    const Caso casos[] = {
        {"money with the exact total", dinheiro(1000), {}, {}, {"30|700|1|2024-01-15|1000|0|1|01|1"},
         {"1|1000|1|1|0|0"}, {}, pendentes, {"1|1000"}},
        {"600.00 of 1000.00 in instalments, kept as typed",
         [](Driver& d) { livre(d, QStringLiteral("15/02/2024"), 3, QStringLiteral("200")); },
         {false},
         {QStringLiteral("Confirmação: Valor(es) dos títulos não fecha(m) com o valor total.\n\nValor total: R$ "
                         "1.000,00\n Valor lançado: R$ 600,00\n\n Diferença: R$ 400,00\n\nDesejas alterar algum "
                         "lançamento de título ?")},
         {"30|700|1|2024-02-15|200|200|1|05|1", "30|700|2|2024-03-15|200|200|1|05|1",
          "30|700|3|2024-04-15|200|200|1|05|1"},
         {}, {}, pendentes, {}},
        {"a new own cheque: pending, no statement line until it clears",
         [](Driver& d) { chequeProprio(d, kBanco, 555, QStringLiteral("20/02/2024"), QStringLiteral("1000")); },
         {}, {}, {"30|700|1|2024-02-20|1000|0|1|02|1"}, {"1|1000|3|2|555|0"},
         {"555|Pendente|PAGTO DOS TITULOS|1000|30"}, pendentes, {}},
        {"this creditor's pending cheque: linked, no new cheque",
         [this](Driver& d) {
             // Stored here and not before the loop, because the clean-up of each case empties this
             // table. The open window still finds it, as the cheque is looked up when its number
             // is typed.
             chequeEmitido({.numero = 1, .numero_cheque = 300, .valor = 1000, .vencimento = QDate(2024, 2, 5)});
             chequeProprio(d, kBanco, 300);
         },
         {}, {}, {"30|700|1|2024-02-05|1000|0|1|02|1"}, {"1|1000|3|2|300|0"},
         {"300|Pendente|PAGTO DOS TITULOS|1000|30"}, pendentes, {}},
        {"two customer cheques passed on",
         [](Driver& d) {
             // 80 and 920 close the total of 1000, so no question about a difference is expected.
             chequeCliente(d, 900);
             chequeCliente(d, 901);
         },
         {}, {}, {"30|700|1|2024-02-10|80|0|1|01|1", "30|700|2|2024-02-12|920|0|1|01|1"},
         {"1|80|2|3|0|900", "2|920|2|1|0|901"}, {},
         {"1|Repassado|" + hoje + "|30", "2|Repassado|" + hoje + "|30"}, {"1|920", "3|80"}},
        {"the card alone: the purchase settled, the card's instalments open",
         [](Driver& d) { cartao(d, 3, QStringLiteral("100")); }, {}, {},
         {"30|700|1|2024-01-15|1000|0|2|99|1", "40|700|1|2024-02-29|100|100|1|99|1",
          "40|700|2|2024-03-31|100|100|1|99|1", "40|700|3|2024-04-30|100|100|1|99|1"},
         {"1|1000|4|4|0|0"}, {}, pendentes, {"4|1000"}, kCartao},
        {"the card without its account", [](Driver& d) { cartao(d, 3, QStringLiteral("100"), 0); }, {},
         {QStringLiteral("Atenção Exclusão: Conta BNDES não informado. Preencha o campo para poder salvar o registro...")}, {},
         {}, {}, pendentes, {}},
        {"the card without its creditor",
         [](Driver& d) {
             // 999 is nobody's code. Moving on to the account box makes the window check it, so
             // the save meets a card without a creditor.
             cartao(d, 3, QStringLiteral("100"));
             d.digita(QStringLiteral("edtfornecedor_cartao_bndes"), QStringLiteral("999"));
             d.foca(QStringLiteral("edtconta_cartao_bndes"));
         },
         {},
         {QStringLiteral("Atenção Exclusão: Fornecedor BNDES não informado. Preencha o campo para poder salvar o registro...")},
         {}, {}, {}, pendentes, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Payments go before the titles and cheques they point to, so that no row is left
        // referring to a deleted one.
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CHEQUE_EMITIDO");
        executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Pendente', DATA_CHEQUE_REPASSADO = NULL, FORNECEDOR = NULL");
        executa("DELETE FROM CAD_IT_CONTA");
        // With the statement lines gone the balances go to 0 as well, so that the two agree when
        // the case begins.
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        documento();
        auto j = janela();
        Driver d(j.get());
        c.lanca(d);
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        // Discards what the typing said, so that the comparison below covers the save alone.
        mensagens();
        messages().answers = c.respostas;
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT FORNECEDOR, NUMERO, PARCELA, VENCIMENTO, VALOR, SALDO, NAO_GERA_FLUXO_FINANCEIRO, "
                      "FORMA_PAGAMENTO_NFE, PROVISAO FROM MOV_CONTAS_PAGAR ORDER BY FORNECEDOR, PARCELA")),
                  c.titulos);
        // The payment holds the cheques' record numbers; the subqueries turn them into the printed
        // cheque numbers, and 0 means that no cheque was used.
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT I.PARCELA, I.VALOR_PAGO, I.FORMA_PAGAMENTO, I.CONTA, "
                      "COALESCE((SELECT E.NUMERO_CHEQUE FROM MOV_CHEQUE_EMITIDO E WHERE E.EMPRESA = I.EMPRESA AND "
                      "E.NUMERO = I.CHEQUE_EMITIDO), 0), COALESCE((SELECT R.NUMERO_CHEQUE FROM MOV_CHEQUE_RECEBIDO R "
                      "WHERE R.EMPRESA = I.EMPRESA AND R.NUMERO = I.CHEQUE_RECEBIDO), 0) FROM MOV_IT_CONTAS_PAGAR I "
                      "ORDER BY I.PARCELA")),
                  c.pagamentos);
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_CHEQUE, STATUS, REFERENCIA, VALOR, FORNECEDOR FROM "
                                        "MOV_CHEQUE_EMITIDO")),
                  c.emitidos);
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS, DATA_CHEQUE_REPASSADO, COALESCE(FORNECEDOR, 0) FROM "
                                        "MOV_CHEQUE_RECEBIDO ORDER BY NUMERO")),
                  c.recebidos);
        EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, DEBITO FROM CAD_IT_CONTA ORDER BY CONTA")), c.extrato);
        // 40 when card instalments were written and 0 in the other cases, including the two where
        // the card was refused.
        EXPECT_EQ(fornecedor_cartao_bndes, c.cartao);
        // Refused before writing: the window stays for correction; written: it closes.
        EXPECT_EQ(j->isVisible(), !c.mensagens.isEmpty() && c.titulos.isEmpty());
        confereContas();
        dynamic_cast<pagar::Tfrmmov_contas_pagar_condicao_pagamento&>(*j).gravado = true;
    }
}

// Cash, a customer cheque and an own cheque are entered together, so a save that fails has
// something to undo in each table it writes.
TEST_F(CondicaoPagarTest, ASaveThatMeetsAChangedChequeOrADatabaseErrorWritesNothing) {
    struct Caso {
        const char* nome;
        // Runs after everything is typed and before F10, so the rows were valid when they were
        // entered.
        std::function<void()> antes;  // what another workstation does meanwhile
        QString mensagem;
        // True where an error log is expected: a refusal by the database is logged, a changed
        // cheque is just reported.
        bool log;
    };
    const Caso casos[] = {
        {"a cheque passed on by another attachment",
         [this] {
             executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Repassado' WHERE NUMERO = 1");
         },
         QStringLiteral("Atenção: O Cheque do Cliente MARIA DAS DORES (Nº Registro 1)\nencontra-se com o Status "
                        "Repassado\n\nSomente é possível utilizar Cheques de Clientes com o Status Pendente. Nada foi "
                        "Gravado. Verifique..."),
         false},
        {"the database refuses a title", [] { descricao_titulo = QStringLiteral("01.01.01.01.001.99"); },
         {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The first case leaves cheque 1 passed on, and the second needs it pending again to enter
        // it.
        executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Pendente'");
        // Removes an earlier log, so that a file found afterwards belongs to this save.
        QFile::remove(caminho_log_erro());
        documento();
        auto j = janela();
        Driver d(j.get());
        d.tecla(Qt::Key_F7);
        d.digita(QStringLiteral("edtconta_dinheiro"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtvalor_dinheiro"), QStringLiteral("920"));
        chequeCliente(d, 900);
        // 920 in cash, 80 by customer cheque and 0.01 here make 1000.01, a cent over the purchase.
        // The save therefore asks about the difference, and the false queued below lets it go on
        // to the writing.
        chequeProprio(d, kBanco, 555, QStringLiteral("20/02/2024"), QStringLiteral("0,01"));
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        mensagens();
        c.antes();
        // Counted just before the save, so the later comparison shows whether the save added
        // statement lines.
        const int extrato = quantos("CAD_IT_CONTA");
        messages().answers = {false};
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        const QStringList m = mensagens();
        // Asserted, because last() must not be called on an empty list.
        ASSERT_FALSE(m.isEmpty());
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(m.last(), c.mensagem);
        }
        EXPECT_EQ(quantos("MOV_CONTAS_PAGAR"), 0);
        EXPECT_EQ(quantos("MOV_IT_CONTAS_PAGAR"), 0);
        EXPECT_EQ(quantos("MOV_CHEQUE_EMITIDO"), 0);
        EXPECT_EQ(quantos("CAD_IT_CONTA"), extrato);
        // In the first case the 1 is the outside change itself, which must survive the undone
        // save. In the second nobody passed the cheque on, so a 1 would be a leftover of the
        // failed save.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO WHERE STATUS = 'Repassado'")).value(0),
                  c.log ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(QFile::exists(caminho_log_erro()), c.log);
        // Unlike a missing card account, which keeps the window open for correction, a failure met
        // while saving closes it.
        EXPECT_FALSE(j->isVisible());
    }
}

// A stand-in lookup of customer cheques: answers one cheque's identity, as the real one does.
struct ConsultaChequeRecebido {
    // The answer is kept by value, as the function runs later, when the window opens the lookup.
    // It records filter and text as the window left them, then fills the globals; codigo_retorno
    // is 1 for a chosen cheque and 0 for none. It also holds this, so the object has to stay in
    // place while it is registered.
    ConsultaChequeRecebido(int banco, QString agencia, QString conta, int numero)
        : tela(QStringLiteral("frmcons_cheque_recebido"), [=, this] {
              ++aberturas;
              filtro = filtro_relatorio;
              texto = texto_retorno;
              codigo_retorno = numero > 0 ? 1 : 0;
              banco_cheque_selecionado = banco;
              agencia_cheque_selecionado = agencia;
              conta_cheque_selecionado = conta;
              numero_cheque_selecionado = numero;
          }) {}
    int aberturas = 0;
    // Starts as "-", so that the empty text expected by the test can only come from a lookup that
    // was really opened.
    QString filtro, texto = QStringLiteral("-");
    // Declared last, so it is built after the fields its function writes and destroyed before
    // them.
    TelaQueAbre tela;
};

// F4 in column "Conta" of the own cheques looks an account up (a bank account only), in column
// "Banco" of the customer cheques a pending cheque; F3 opens their registrations, and the
// document's keys survive the cheque registration.
TEST_F(CondicaoPagarTest, F4AndF3InTheChequeGridsOpenTheirLookupsAndRegistrations) {
    struct Caso {
        const char* nome;
        int conta;
        QStringList mensagens;
        QString linha;
    };
    const Caso contas[] = {
        {"a bank account", kBanco, {}, QStringLiteral("2|BANCO")},
        {"the till", kCaixa,
         {QStringLiteral("Atenção: A Conta CAIXA não é uma Conta Bancária.\nSomente é possível utilizar Contas Bancárias "
                         "(Conta Corrente e/ou Aplicação Financeira). Verifique...")},
         QStringLiteral("|")},
    };
    for (const Caso& c : contas) {
        SCOPED_TRACE(c.nome);
        // Answers the lookup with this case's account. The bank account fills code and
        // description, while the till is refused and leaves both cells empty.
        TelaSubstituta consulta(QStringLiteral("frmcons_conta"), c.conta);
        auto j = janela();
        Driver d(j.get());
        d.tecla(Qt::Key_F8);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(mensagens(), c.mensagens);
        // Reads the row still being entered; it has not been posted.
        db::ClientDataSet& ds = modelo(d, "dbcheque_emitido")->dataSet();
        EXPECT_EQ(ds.fieldByName("CONTA").asString() + QLatin1Char('|') + ds.fieldByName("DESCRICAO_CONTA").asString(),
                  c.linha);
        // Lookups and registrations change the current window title held in this global; it must
        // be this window's again once they close.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        dynamic_cast<pagar::Tfrmmov_contas_pagar_condicao_pagamento&>(*j).gravado = true;
    }

    // The stored cheque fills the whole row. An identity that matches no cheque and a lookup
    // closed without a choice both leave the row blank, with value 0.00 and record 0, and neither
    // shows a message.
    const struct {
        const char* nome;
        int banco;
        const char* agencia;
        const char* conta;
        int numero;
        QString linha;
    } cheques[] = {
        {"a pending cheque chosen", 1, "0001", "123", 900,
         QStringLiteral("1|BANCO DO BRASIL|0001|123|900|10/02/2024|80.00|MARIA DAS DORES|1")},
        {"an identity no cheque has", 1, "0001", "123", 777, QStringLiteral("||||||0.00||0")},
        {"nothing chosen", 0, "", "", 0, QStringLiteral("||||||0.00||0")},
    };
    for (const auto& c : cheques) {
        SCOPED_TRACE(c.nome);
        ConsultaChequeRecebido consulta(c.banco, QString::fromLatin1(c.agencia), QString::fromLatin1(c.conta), c.numero);
        // A leftover put there on purpose: the lookup must see an empty text, so the window has to
        // clear it before opening.
        texto_retorno = QStringLiteral("sobra");
        auto j = janela();
        Driver d(j.get());
        d.tecla(Qt::Key_F9);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.filtro, QStringLiteral("PENDENTE"));
        EXPECT_EQ(consulta.texto, QString());
        EXPECT_EQ(mensagens(), QStringList());
        db::ClientDataSet& ds = modelo(d, "dbcheque_recebido")->dataSet();
        QStringList l;
        for (const char* n : {"BANCO", "NOME_BANCO", "AGENCIA", "NUMERO_CONTA", "NUMERO_CHEQUE"}) {
            l << ds.fieldByName(n).asString();
        }
        // A row without a due date gives an invalid QDate, whose text is empty; that is the gap in
        // the blank rows expected above.
        l << ds.fieldByName("VENCIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy"))
          << QString::number(ds.fieldByName("VALOR").asFloat(), 'f', 2) << ds.fieldByName("TITULAR").asString()
          << QString::number(ds.fieldByName("NUMERO").asInteger());
        EXPECT_EQ(l.join(QLatin1Char('|')), c.linha);
        dynamic_cast<pagar::Tfrmmov_contas_pagar_condicao_pagamento&>(*j).gravado = true;
    }

    TelaSubstituta cadastroConta(QStringLiteral("frmcad_conta"));
    // -1 cannot come from the window, so the 0 expected later proves that the registration opened,
    // and opened without the purchase's number.
    int numeroDurante = -1;
    // Overwrites the globals that carry the purchase, as a registration working on a record of its
    // own could. The window has to put back 700 and the supplier.
    TelaQueAbre cadastroCheque(QStringLiteral("frmmov_cheque_recebido"), [&numeroDurante] {
        numeroDurante = numero_documento;
        numero_documento = 55;
        fornecedor_selecionado = 66;
    });
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F8);
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastroConta.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    // Makes this window the active one again after the registration closed, before the next keys
    // are sent.
    QApplication::setActiveWindow(j.get());
    d.tecla(Qt::Key_F9);
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(numeroDurante, 0);
    EXPECT_EQ(numero_documento, 700);
    EXPECT_EQ(fornecedor_selecionado, kFornecedor);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    // The document's keys hold for what follows: a customer cheque passed on is still saved.
    EXPECT_EQ(mensagens(), QStringList());
    dynamic_cast<pagar::Tfrmmov_contas_pagar_condicao_pagamento&>(*j).gravado = true;
}

// The value typed into a cell of the instalments, the card instalments or the own cheques: a text
// that is no number is said and the value stays; a cell left as it was keeps its value.
TEST_F(CondicaoPagarTest, AValueCellTakesOnlyANumberAndKeepsItsValueWhenLeftAsItWas) {
    auto j = janela();
    Driver d(j.get());
    for (const char* nome : {"dbvencimento_a_prazo", "dbvencimento_cartao_bndes", "dbcheque_emitido"}) {
        SCOPED_TRACE(nome);
        ui::ModeloGrade* m = modelo(d, nome);
        db::ClientDataSet& ds = m->dataSet();
        ui::Janela::executa([&] { ds.append(); });
        // Taken after the append, so that it points into the new last row.
        const QModelIndex valor = m->index(m->rowCount() - 1, m->colunaDoCampo("VALOR"));
        // The cases build on one another in the same cell: "12,345" is rounded to 12.35, "abc" is
        // refused and leaves that 12.35, and an empty text sets 0.
        struct Caso {
            const char* texto;
            double valor;
            const char* mensagem;
        } const casos[] = {
            {"12,345", 12.35, ""},
            {"abc", 12.35, "Atenção: 'abc' não é um valor numérico válido. Verifique..."},
            {"", 0, ""},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto);
            m->setData(valor, QString::fromLatin1(c.texto), Qt::EditRole);
            EXPECT_DOUBLE_EQ(ds.fieldByName("VALOR").asFloat(), c.valor);
            EXPECT_EQ(mensagens(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        }
        // A value held at more decimals than the cell shows.
        ds.fieldByName("VALOR") = 33.3333;
        // Writes back the cell's own edit text, as leaving an untouched editor does. Reading it as
        // a new entry would cut 33.3333 to two decimals.
        m->setData(valor, valor.data(Qt::EditRole), Qt::EditRole);
        EXPECT_DOUBLE_EQ(ds.fieldByName("VALOR").asFloat(), 33.3333);
        // Drops the unfinished row, so that nothing is stored from this grid when the next one is
        // tried.
        ui::Janela::executa([&] { ds.cancel(); });
    }
}

// F6 to F11 show their tabs with the focus on the first field; Enter and the arrows walk the
// fields outside the grids; Esc asks before leaving a document without titles.
TEST_F(CondicaoPagarTest, TabKeysAndNavigationKeysMoveThroughTheWindow) {
    auto j = janela();
    Driver d(j.get());
    // F6 comes last on purpose: the navigation steps after the loop use boxes of its tab.
    const struct {
        int tecla;
        const char* aba;
        const char* foco;
    } abas[] = {{Qt::Key_F7, "tspagamento_dinheiro", "edtconta_dinheiro"},
                {Qt::Key_F8, "tspagamento_cheque_emitido", "dbcheque_emitido"},
                {Qt::Key_F9, "tspagamento_cheque_recebido", "dbcheque_recebido"},
                {Qt::Key_F11, "tspagamento_cartao_bndes", "edtconta_cartao_bndes"},
                {Qt::Key_F6, "tsvencimento_a_prazo", "edtvencimento_a_prazo"}};
    auto* pc = d.controle<QTabWidget>(QStringLiteral("pc"));
    for (const auto& a : abas) {
        SCOPED_TRACE(a.aba);
        d.tecla(a.tecla);
        EXPECT_EQ(pc->currentWidget()->objectName(), QString::fromLatin1(a.aba));
        QWidget* f = QApplication::focusWidget();
        QWidget* esperado = d.achaControle(QString::fromLatin1(a.foco));
        // In a grid the focus may sit on a child, such as a cell editor, so a descendant of the
        // expected control counts as well.
        EXPECT_TRUE(f == esperado || (esperado && esperado->isAncestorOf(f))) << d.focado().toStdString();
    }
    d.foca(QStringLiteral("edtparcelas_a_prazo"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("edtvalor_parcela_a_prazo"));
    d.tecla(Qt::Key_Up);
    EXPECT_EQ(d.focado(), QStringLiteral("edtparcelas_a_prazo"));
    d.tecla(Qt::Key_Down);
    EXPECT_EQ(d.focado(), QStringLiteral("edtvalor_parcela_a_prazo"));
    mensagens();
    // True means that the user wants to enter the instalments, so Esc must leave the window open.
    messages().answers.push_back(true);
    d.tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Parcelas do Contas a Pagar não Informado. Desejas "
                                                      "Informar as Parcelas e seus Vencimentos ?")});
    EXPECT_TRUE(j->isVisible());
    // With the window marked as saved, the second Esc closes it without a question; no answer is
    // queued for one.
    dynamic_cast<pagar::Tfrmmov_contas_pagar_condicao_pagamento&>(*j).gravado = true;
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
}

// The card's creditor takes the payables' creditors only: a customer is refused by name.
TEST_F(CondicaoPagarTest, TheCardCreditorIsASupplierCarrierOrAPersonOfTheCompany) {
    // An empty name means that the code is not accepted and its box ends up cleared; a null
    // message means that nothing is said. The other company's seller is dropped silently, the
    // customer with a warning.
    const struct {
        int codigo;
        const char* nome;
        const char* mensagem;
    } casos[] = {
        {kTransportadora, "TRANSPORTADORA LONGE", nullptr},
        {kVendedorDaCasa, "VENDEDOR DA CASA", nullptr},
        {kVendedorOutraEmpresa, "", nullptr},
        {12, "", "Atenção: MARIA DAS DORES está configurado como Cliente. Verifique..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        auto j = janela();
        Driver d(j.get());
        d.tecla(Qt::Key_F11);
        d.digita(QStringLiteral("edtfornecedor_cartao_bndes"), QString::number(c.codigo));
        // Leaving the creditor's box is what sets off the check of the typed code.
        d.foca(QStringLiteral("edtconta_cartao_bndes"));
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor_cartao_bndes")), QString::fromLatin1(c.nome));
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor_cartao_bndes")), *c.nome ? QString::number(c.codigo) : QString());
        dynamic_cast<pagar::Tfrmmov_contas_pagar_condicao_pagamento&>(*j).gravado = true;
    }
}

}  // namespace
}  // namespace zx::test
