// The payment-condition window through its controls: instalments generated free or by a
// condition, the checks of the condition and the cheques, and what "Gravar" writes.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/arredondamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/repasse_titulos.h"
#include "support/leituras_tabela.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zx::test {
namespace {

// Drives the payment-condition window through its controls and compares what it shows, asks and
// stores. SetUp registers a bank and four conditions and puts an invoice of 100.00 into the global
// variables the window works from; a test that needs another document changes those before calling
// janela. The helpers type as a user would: cash first, then cheques, then instalments, since each
// later part covers only what the earlier ones leave. The tests then press "Gravar" or close the
// window and read titles, payments, cheques and audit rows back from the database. Messages are
// collected by mensagens, which also empties the list, so a bare call to it discards what came
// before.
class CondicaoPagamentoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        // Condition 5 gets neither an interest type nor instalment rows, unlike those made by
        // condicao below. It is the one that the window refuses for store credit.
        executa(
            "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'A "
            "VISTA')");
        // The percentages of each condition add up to 100, with the odd hundredth in the last row:
        // 33.33 + 33.33 + 33.34. Terms are days counted from the issue date.
        condicao(20, "3X SEM JUROS", "", 0, {{30, 33.33}, {60, 33.33}, {90, 33.34}});
        condicao(21, "2X", "", 0, {{30, 50}, {60, 50}});
        condicao(22, "3X COM JUROS", "Juros Compostos", 2, {{30, 33.33}, {60, 33.33}, {90, 33.34}});
        documento(100);
    }
    // Writes a condition and its instalments straight into the tables, numbering SEQ from 1 in the
    // order given. The texts are joined into the SQL as they are, so a description or type must
    // not hold a single quote.
    void condicao(int codigo, const char* descricao, const char* tipo, double juros,
                  std::vector<std::pair<int, double>> linhas) {
        executa(
            "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_TAXA_JUROS, "
            "PERCENTUAL_JUROS) VALUES (1, " +
            std::to_string(codigo) + ", '" + descricao + "', '" + tipo + "', " +
            std::to_string(juros) + ")");
        int seq = 0;
        for (const auto& [prazo, percentual] : linhas) {
            executa(
                "INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, "
                "PERCENTUAL) "
                "VALUES (1, " +
                std::to_string(codigo) + ", " + std::to_string(++seq) + ", " +
                std::to_string(prazo) + ", " + std::to_string(percentual) + ")");
        }
    }
    // The invoice 500 of customer 12 handed over as the invoice's "Vencimento" does.
    static void documento(double total, const QString& emissao = QStringLiteral("01/01/2024")) {
        // The window takes its document from these globals, so they have to be set before it is
        // created. The optional fields are reset too, because globals outlive a test and a value
        // left by an earlier one would change what this one stores.
        documento_referencia = QStringLiteral("NF");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = 500;
        serie_documento = QStringLiteral("1");
        data_emissao_documento = emissao;
        valor_total_documento = total;
        historico_titulo = QStringLiteral("NOTA FISCAL Nº 500");
        observacao_documento.clear();
        descricao_titulo.clear();
        centro_custo_selecionado = vendedor_selecionado = instrucao_cobranca_selecionada = 0;
        usa_impressora_fiscal.clear();
    }
    // Opens the window and runs the pending events, so that work queued by the opening is done
    // before the test goes on. The caller owns the dialog; declare the Driver after it, as the
    // tests do, so that the Driver is destroyed first.
    std::unique_ptr<QDialog> janela() {
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_condicao_pagamento"));
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // The casts are unchecked: the name must be that of a grid whose model is a ModeloGrade. The
    // reference points into the window and is not to be used after the window is gone.
    static db::ClientDataSet& tabela(Driver& d, const char* grade) {
        return static_cast<ui::ModeloGrade*>(
                   d.controle<QTableView>(QString::fromLatin1(grade))->model())
            ->dataSet();
    }
    // The instalments shown: "dd/mm/yyyy=value" each.
    static QStringList parcelas(Driver& d) {
        // Walks the dataset the grid itself uses, so the current row ends up past the last one.
        // Values are written with two decimals, which lets the expected lists be compared as text.
        db::ClientDataSet& ds = tabela(d, "dbvencimento_a_prazo");
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next()) {
            l << ds.fieldByName("VENCIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                     QLatin1Char('=') + QString::number(ds.fieldByName("VALOR").asFloat(), 'f', 2);
        }
        return l;
    }
    static void livre(Driver& d, const QString& vencimento, int quantidade) {
        d.digita(QStringLiteral("edtvencimento_a_prazo"), vencimento);
        d.digita(QStringLiteral("edtparcelas_a_prazo"), QString::number(quantidade));
        d.clica(QStringLiteral("btngerar"));
    }
    // Return makes the window read the condition before "Gerar" is pressed; it fills the
    // description and disables the free date and count boxes.
    static void comCondicao(Driver& d, int codigo) {
        d.digita(QStringLiteral("edtcondicao_pagamento"), QString::number(codigo));
        d.tecla(Qt::Key_Return);
        d.clica(QStringLiteral("btngerar"));
    }
    static void dinheiro(Driver& d, double valor, int conta = kCaixa) {
        d.digita(QStringLiteral("edtconta_dinheiro"), QString::number(conta));
        // The boxes expect a decimal comma, so 30 is typed as "30,00".
        d.digita(QStringLiteral("edtvalor_dinheiro"),
                 QString::number(valor, 'f', 2).replace('.', ','));
    }
    // The cheque grid's model with a row being typed (a new one unless one is); its row number.
    static int linhaCheque(Driver& d, ui::ModeloGrade*& m) {
        m = static_cast<ui::ModeloGrade*>(
            d.controle<QTableView>(QStringLiteral("dbcheque_recebido"))->model());
        db::ClientDataSet& ds = m->dataSet();
        // A row still being typed, such as one the window has refused but not dropped, is carried
        // on with; a new one is appended only when the dataset is in Browse.
        ui::Janela::executa([&] {
            if (ds.state() == db::ClientDataSet::State::Browse) {
                ds.append();
            }
        });
        // The events have to run before rowCount is read, so that the model already counts the
        // appended row, which is the last.
        QCoreApplication::processEvents();
        return m->rowCount() - 1;
    }
    // A cheque typed into the grid's row and stored as leaving the row does.
    static void cheque(Driver& d, int banco, const char* agencia, const char* conta, int numero,
                       double valor) {
        ui::ModeloGrade* m = nullptr;
        const int linha = linhaCheque(d, m);
        db::ClientDataSet& ds = m->dataSet();
        // The due date is the same for each cheque typed here, and it is where the 2024-01-15 of
        // the expected cheque titles comes from. The amount is written with a comma, as in
        // dinheiro.
        const std::pair<const char*, QString> celulas[] = {
            {"BANCO", QString::number(banco)},
            {"AGENCIA", QString::fromLatin1(agencia)},
            {"NUMERO_CONTA", QString::fromLatin1(conta)},
            {"NUMERO_CHEQUE", QString::number(numero)},
            {"VENCIMENTO", QStringLiteral("15/01/2024")},
            {"VALOR", QString::number(valor, 'f', 2).replace('.', ',')}};
        for (const auto& [campo, texto] : celulas) {
            m->setData(m->index(linha, m->colunaDoCampo(campo)), texto, Qt::EditRole);
        }
        // Storing the row is what triggers the window's checks of the cheque. A refusal reaches
        // the test as a message read with mensagens, not as a failure of this helper.
        ui::Janela::executa([&] { ds.post(); });
        QCoreApplication::processEvents();
    }
    static void contaCheque(Driver& d, int conta) {
        d.digita(QStringLiteral("edtconta_cheque"), QString::number(conta));
        // Takes the focus out of the account box, so that the typed account is left as a user
        // would leave it before saving.
        d.foca(QStringLiteral("edtconta_dinheiro"));
    }
    // The cash, a cheque of bank 1 branch 0001 account 123 number 900 into the safe and free
    // instalments of what is left, each typed where given (0: not).
    void preenche(Driver& d, double valor_dinheiro, double valor_cheque, int livres) {
        // The order matters, because the free instalments divide what cash and cheque have left:
        // with a total of 100 and 30 in cash, two instalments are 35.00 each. F10 and F11 bring up
        // the cheques and the instalments before their controls are used.
        if (valor_dinheiro > 0) {
            dinheiro(d, valor_dinheiro);
        }
        if (valor_cheque > 0) {
            d.tecla(Qt::Key_F10);
            cheque(d, 1, "0001", "123", 900, valor_cheque);
            contaCheque(d, kCofre);
        }
        if (livres > 0) {
            d.tecla(Qt::Key_F11);
            livre(d, QStringLiteral("31/01/2024"), livres);
        }
    }
    // Each row reads number, due date, value, open balance, ENTRADA, A_VISTA and payment form. In
    // the expected rows a down payment followed by instalments has ENTRADA and A_VISTA as 2|1, a
    // title settled at sight has 1|2 and an instalment has 1|1.
    QStringList titulos() {
        return linhas(
            QStringLiteral("SELECT PARCELA, VENCIMENTO, VALOR, SALDO, ENTRADA, A_VISTA, "
                           "FORMA_PAGAMENTO_NFE FROM MOV_CONTAS_RECEBER "
                           "WHERE NUMERO = 500 ORDER BY PARCELA"));
    }
    // The subquery finds the cheque through the number the payment stores, so tests need not know
    // which number the save gave it. A payment without a cheque shows 0. For example,
    // "2|60|2|3|80" is instalment 2, 60 paid in form 2 into account 3 by a cheque worth 80.
    QStringList pagamentos() {
        // The cheque a payment carries by its value.
        return linhas(
            QStringLiteral("SELECT I.PARCELA, I.VALOR_PAGO, I.FORMA_PAGAMENTO, I.CONTA, "
                           "COALESCE((SELECT C.VALOR FROM "
                           "MOV_CHEQUE_RECEBIDO C WHERE C.EMPRESA = I.EMPRESA AND C.NUMERO = "
                           "I.CHEQUE_RECEBIDO), 0) FROM "
                           "MOV_IT_CONTAS_RECEBER I WHERE I.NUMERO = 500 ORDER BY I.PARCELA"));
    }
};

// The last instalment takes whatever rounding leaves, so the rows add up to the amount financed:
// 100 in three gives 33.33, 33.33 and 33.34. For 5.35 in two, half is 2.675, which a double holds
// slightly low; rounding the decimal form gives 2.68 and leaves 2.67 for the second.
TEST_F(CondicaoPagamentoTest, GerarSplitsFreelyOrByTheCondition) {
    struct Caso {
        const char* nome;
        double total;
        const char* emissao;
        // A condition counts days from the issue date while a free split counts months. From
        // 01/01/2024, 60 days is 01/03/2024, since that February has 29 days. In the compound case
        // the rows add up to 1040.26, which is three level payments of 346.7547 on 1000 at 2% a
        // period; 33.33% of it is 346.72 and the last row keeps 346.82.
        int condicao;  // 0: free split
        // The months of a free split are counted from this first date, not from the previous
        // instalment. Starting on 31/01 the second falls on 29/02 and the third is back on 31/03,
        // not on 29/03.
        const char* vencimento;
        int quantidade;
        // With "2" each instalment but the last is rounded to a whole amount, halves going to the
        // even one: 101 at 50% is 50.50, so the rows are 50.00 and 51.00. With "1" both stay at
        // 50.50.
        const char* quebrado;  // NAO_GERAR_TITULO_QUEBRADO
        QStringList esperado;
    };
    // clang-format off
    const Caso casos[] = {
        {"100.00 in three", 100, "01/01/2024", 0, "31/01/2024", 3, "1",
         {"31/01/2024=33.33", "29/02/2024=33.33", "31/03/2024=33.34"}},
        {"the decimal form rounded, not the binary value", 5.35, "01/01/2024", 0, "31/01/2024", 2, "1",
         {"31/01/2024=2.68", "29/02/2024=2.67"}},
        {"month ends and back to the 31st", 100, "01/01/2024", 0, "31/01/2024", 4, "1",
         {"31/01/2024=25.00", "29/02/2024=25.00", "31/03/2024=25.00", "30/04/2024=25.00"}},
        {"no leap day in 2023", 100, "01/01/2023", 0, "31/01/2023", 2, "1", {"31/01/2023=50.00", "28/02/2023=50.00"}},
        {"whole amounts, the rest to the last", 100, "01/01/2024", 20, "", 0, "2",
         {"31/01/2024=33.00", "01/03/2024=33.00", "31/03/2024=34.00"}},
        {"halves to even", 101, "01/01/2024", 21, "", 0, "2", {"31/01/2024=50.00", "01/03/2024=51.00"}},
        {"without the switch: cents", 101, "01/01/2024", 21, "", 0, "1", {"31/01/2024=50.50", "01/03/2024=50.50"}},
        {"compound interest", 1000, "01/01/2024", 22, "", 0, "1",
         {"31/01/2024=346.72", "01/03/2024=346.72", "31/03/2024=346.82"}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set in each case and before the window opens, because the switch stays in the database
        // from one case to the next.
        empresa(std::string("NAO_GERAR_TITULO_QUEBRADO = '") + c.quebrado + "'");
        documento(c.total, QString::fromLatin1(c.emissao));
        auto j = janela();
        Driver d(j.get());
        if (c.condicao == 0) {
            livre(d, QString::fromLatin1(c.vencimento), c.quantidade);
        } else {
            comCondicao(d, c.condicao);
        }
        EXPECT_EQ(parcelas(d), c.esperado);
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(CondicaoPagamentoTest,
       OnlyStoreCreditConditionsAreTakenAndADownPaymentOfTheWholeLeavesNothing) {
    auto j = janela();
    Driver d(j.get());
    d.digita(QStringLiteral("edtcondicao_pagamento"), QStringLiteral("5"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: A Condição de Pagamento A VISTA não poderá ser "
                                         "usado no Crediário. Verifique...")});
    // A refused condition leaves no trace: the code is cleared, the free date box stays enabled
    // and the focus moves there, so the user can go on with a free split.
    EXPECT_EQ(d.texto(QStringLiteral("edtcondicao_pagamento")), QString());
    EXPECT_TRUE(d.habilitado(QStringLiteral("edtvencimento_a_prazo")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtvencimento_a_prazo"));
    d.digita(QStringLiteral("edtcondicao_pagamento"), QStringLiteral("20"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_condicao_pagamento")),
              QStringLiteral("3X SEM JUROS"));
    // With a condition accepted, dates and count come from its rows, so both free boxes are
    // disabled and the focus goes straight to "Gerar".
    EXPECT_FALSE(d.habilitado(QStringLiteral("edtvencimento_a_prazo")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("edtparcelas_a_prazo")));
    EXPECT_EQ(d.focado(), QStringLiteral("btngerar"));
    // Cash of the whole total: nothing is left to finance.
    dinheiro(d, 100);
    d.clica(QStringLiteral("btngerar"));
    // The amount to divide is the total less the cash, 100 - 100 = 0. The window says that the
    // value is missing and adds no rows, not three rows of zero.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Valor do Título não Informado. Verifique...")});
    EXPECT_EQ(parcelas(d), QStringList());
}

TEST_F(CondicaoPagamentoTest, ACheckAlreadyRegisteredOrTypedTwiceIsRefused) {
    // This stored cheque has the same bank, branch, account and number as the first one typed
    // below. The four together identify a cheque, so changing the branch to 0002 is enough to make
    // it a different one.
    executa(
        "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, "
        "NUMERO_CHEQUE, "
        "CLIENTE, STATUS, VALOR, CONTA) VALUES (1, 1, 1, '0001', '123', 900, 12, 'Pendente', 10, "
        "3)");
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F10);
    const QString repetido = QStringLiteral(
        "Atenção: O Cheque do Cliente MARIA DAS DORES já se Encontra Cadastrado no Sistema. \n\n"
        "Banco        ==> 1 - BANCO DO BRASIL\nAgência     ==> 0001\nNº Conta   ==> 123\nNº Cheque "
        "==> 900");
    cheque(d, 1, "0001", "123", 900, 10);
    EXPECT_EQ(mensagens(), QStringList{repetido});
    cheque(d, 1, "0002", "123", 900, 10);
    EXPECT_EQ(mensagens(), QStringList());
    // The same cheque again, this time clashing with a row of the grid and not of the table, gives
    // the same message with the other branch in it.
    cheque(d, 1, "0002", "123", 900, 10);
    EXPECT_EQ(mensagens(), QStringList{QString(repetido).replace(QStringLiteral("0001"),
                                                                 QStringLiteral("0002"))});
    // A bank that is not registered: the row does not stay.
    cheque(d, 77, "0003", "123", 901, 10);
    QCoreApplication::processEvents();
    // Of the four cheques typed only the one of branch 0002 remains, so the total is its 10,00 and
    // no refused row is counted in it.
    EXPECT_EQ(tabela(d, "dbcheque_recebido").recordCount(), 1);
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_cheque")), QStringLiteral("10,00"));
}

// The four cases cover a down payment with instalments, cash alone, cash with a cheque larger than
// the rest, and cash above the total. In the third, cash of 40 leaves 60: the title and its
// payment are for 60, while the cheque is stored at its full 80. In the fourth, cash of 150 covers
// the 100 alone, so its title is for 150 and the cheque is named in a question and left out.
TEST_F(CondicaoPagamentoTest, GravarWritesTitlesCheckPaymentsAndChequesTogether) {
    struct Caso {
        const char* nome;
        double dinheiro;      // 0: none
        double valor_cheque;  // 0: none
        int livres;           // free instalments of what is left
        std::deque<bool> respostas;
        QStringList perguntas;
        QStringList titulos;
        QStringList pagamentos;
        QStringList cheques;
    };
    const QString aviso_cheque = QStringLiteral(
        "Confirmação: O(s) Cheque(s) abaixo não é(são) necessário(s) para o valor total e não "
        "será(ão) "
        "cadastrado(s):\nBanco 1 Agência 0001 Nº Conta 123 Nº Cheque 900 Valor R$ 80,00\n\n"
        "Desejas Gravar os Títulos sem eles ?");
    // clang-format off
    const Caso casos[] = {
        {"cash down payment and two instalments", 30, 0, 2, {}, {},
         {"1|2024-01-01|30|0|2|1|01", "2|2024-01-31|35|35|1|1|05", "3|2024-02-29|35|35|1|1|05"},
         {"1|30|1|1|0"}, {}},
        {"cash at sight", 100, 0, 0, {}, {}, {"1|2024-01-01|100|0|1|2|01"}, {"1|100|1|1|0"}, {}},
        {"a cheque pays what the cash leaves and is kept whole", 40, 80, 0, {}, {},
         {"1|2024-01-01|40|0|1|2|01", "2|2024-01-15|60|0|1|2|02"}, {"1|40|1|1|0", "2|60|2|3|80"},
         {"80|Pendente|3|1|0001|900"}},
        {"cash above the total: cheques said and left out", 150, 80, 0, {true}, {aviso_cheque},
         {"1|2024-01-01|150|0|1|2|01"}, {"1|150|1|1|0"}, {}},
    };
    // clang-format on
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The rows of the previous case have to go, since each case saves number 500 again. The
        // audit table is not emptied, so the counts after the loop add up all four cases: 3 + 1 +
        // 2 + 1 = 7 titles, 1 + 1 + 2 + 1 = 5 payments and 1 cheque.
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        ++numero;
        documento(100);
        auto j = janela();
        Driver d(j.get());
        preenche(d, c.dinheiro, c.valor_cheque, c.livres);
        // Discards what was said during entry, so that the comparison after "Gravar" sees only the
        // questions of the save.
        mensagens();
        messages().answers = c.respostas;
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), c.perguntas);
        EXPECT_EQ(titulos(), c.titulos);
        EXPECT_EQ(pagamentos(), c.pagamentos);
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT VALOR, STATUS, CONTA, BANCO, AGENCIA, NUMERO_CHEQUE FROM "
                                  "MOV_CHEQUE_RECEBIDO")),
            c.cheques);
        EXPECT_FALSE(j->isVisible());
        confereContas();
    }
    // Every title, payment and cheque written has its insertion audited, the cheque under the
    // received-cheque screen.
    EXPECT_EQ(linhasHistorico(
                  QStringLiteral("SELECT NOME_TABELA, STATUS, COUNT(*) FROM HISTORICO_SISTEMA "
                                 "GROUP BY NOME_TABELA, STATUS ORDER BY NOME_TABELA")),
              (QStringList{QStringLiteral("MOV_CHEQUE_RECEBIDO|Inclusão|1"),
                           QStringLiteral("MOV_CONTAS_RECEBER|Inclusão|7"),
                           QStringLiteral("MOV_IT_CONTAS_RECEBER|Inclusão|5")}));
    // The screen's code is looked up by name instead of being written here as a number. Only one
    // cheque is stored in the whole test, so the audit list compared with it has a single entry.
    const QString tela = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = "
                                               "'frmmov_cheque_recebido'"))
                             .value(0);
    EXPECT_EQ(linhasHistorico(
                  QStringLiteral("SELECT TELA_SISTEMA FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                 "'MOV_CHEQUE_RECEBIDO'")),
              QStringList{tela});
}

// The save opens its three tables empty and finds a typed cheque by its bank, branch, account and
// number through the cheques' index: neither reads the rows other customers already have there.
TEST_F(CondicaoPagamentoTest, GravarReadsNoneOfTheRowsAlreadyStored) {
    // The bulk has to be far larger than the limit of 50 reads checked below; otherwise a full
    // scan of a table could pass unnoticed.
    linhasAlheias(3000);
    struct Caso {
        const char* nome;
        double dinheiro;
        double valor_cheque;  // 0: none
        int livres;           // free instalments of what is left
        QStringList titulos;
        QStringList pagamentos;
        QStringList cheques;
    };
    const Caso casos[] = {
        {"cash down payment and two instalments", 30, 0, 2,
         {"1|2024-01-01|30|0|2|1|01", "2|2024-01-31|35|35|1|1|05", "3|2024-02-29|35|35|1|1|05"}, {"1|30|1|1|0"}, {}},
        {"a cheque pays what the cash leaves", 40, 80, 0, {"1|2024-01-01|40|0|1|2|01", "2|2024-01-15|60|0|1|2|02"},
         {"1|40|1|1|0", "2|60|2|3|80"}, {"80|Pendente|3|1|0001|900"}},
    };
    const char* const tabelas[] = {"MOV_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO", "MOV_IT_CONTAS_RECEBER"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the rows of customer 12 are removed between cases, so that the other customers'
        // rows stay in place for the second measurement.
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER WHERE CLIENTE = 12");
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO WHERE CLIENTE = 12");
        executa("DELETE FROM MOV_CONTAS_RECEBER WHERE CLIENTE = 12");
        auto j = janela();
        Driver d(j.get());
        std::map<std::string, long long> antes;
        for (const char* t : tabelas) {
            // The read counters only make sense as differences. They are taken after the window
            // has opened, so the figure covers typing and saving, including the search for the
            // typed cheque, but not the opening.
            antes[t] = leituras_tabela(banco(), t);
        }
        preenche(d, c.dinheiro, c.valor_cheque, c.livres);
        mensagens();
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        // This comes before titulos, pagamentos and the cheque query, because those read the same
        // tables and would add to the counts. Fifty leaves room for reads through an index but not
        // for a pass over the rows of other customers.
        for (const char* t : tabelas) {
            SCOPED_TRACE(t);
            EXPECT_LT(leituras_tabela(banco(), t) - antes[t], 50);
        }
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(titulos(), c.titulos);
        EXPECT_EQ(pagamentos(), c.pagamentos);
        EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR, STATUS, CONTA, BANCO, AGENCIA, NUMERO_CHEQUE FROM "
                                        "MOV_CHEQUE_RECEBIDO WHERE CLIENTE = 12")),
                  c.cheques);
        confereContas();
    }
}

TEST_F(CondicaoPagamentoTest, AShortTotalIsAskedAndNothingEnteredIsRefused) {
    {
        auto j = janela();
        Driver d(j.get());
        // With nothing entered the save is refused outright: there is no question to answer and
        // the window stays open.
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral(
                      "Atenção: Parcelas do Contas a Receber não Informado. Verifique...")});
        EXPECT_TRUE(j->isVisible());
        dinheiro(d, 90);
        // The question asks whether to change an entry, so yes means going back and nothing is
        // written. The same click answered with no, further down, saves the 90 as it is, 10 short
        // of the total.
        messages().answers = {true};
        d.clica(QStringLiteral("btngravar"));
        const QString pergunta = QStringLiteral(
            "Confirmação: Valor(es) dos títulos não fecha(m) com o valor total.\n\nValor total: R$ "
            "100,00\n Valor "
            "lançado: R$ 90,00\n\n Diferença: R$ 10,00\n\nDesejas alterar algum lançamento de "
            "título ?");
        EXPECT_EQ(mensagens(), QStringList{pergunta});
        EXPECT_EQ(titulos(), QStringList());
        messages().answers = {false};
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), QStringList{pergunta});
        EXPECT_EQ(titulos(), QStringList{QStringLiteral("1|2024-01-01|90|0|1|2|01")});
        confereContas();
    }
    // The document has titles now: the due-date list stands in and the window closes unasked.
    TelaSubstituta vencimentos(QStringLiteral("frmmov_contas_receber_vencimentos"));
    auto j = janela();
    QCoreApplication::processEvents();
    EXPECT_EQ(vencimentos.aberturas, 1);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(CondicaoPagamentoTest, TheFinancialSituationCheckMayStopASaleOnCredit) {
    empresa("CONSULTA_HISTORICO_CLIENTE = '2'");
    // The refused pass has to come first. It writes nothing, so the second window still finds a
    // document without titles; the other way round, that window would go to the due-date list and
    // close.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "ok" : "refused");
        TelaSubstituta situacao(QStringLiteral("frmcons_situacao_financeira_cliente"), 0,
                                ok ? QStringLiteral("ok") : QStringLiteral("bloqueado"));
        auto j = janela();
        Driver d(j.get());
        d.tecla(Qt::Key_F11);
        livre(d, QStringLiteral("31/01/2024"), 2);
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        EXPECT_EQ(situacao.aberturas, 1);
        // Two free instalments become two titles when the check passes. When it does not, none are
        // stored and the window stays open with the entries.
        EXPECT_EQ(titulos().size(), ok ? 2 : 0);
        EXPECT_EQ(j->isVisible(), !ok);
    }
}

TEST_F(CondicaoPagamentoTest, ClosingWithNothingEnteredAsksOrOffersACashTitle) {
    {
        auto j = janela();
        messages().answers = {true};
        // Closing without entries asks whether to inform them. Yes keeps the window open, and no
        // closes it with nothing stored, so the same window can be used for both answers.
        j->reject();
        EXPECT_EQ(
            mensagens(),
            QStringList{QStringLiteral(
                "Confirmação: Parcelas do Contas a Receber não Informado. Desejas Informar as "
                "Parcelas e seus Vencimentos ?")});
        EXPECT_TRUE(j->isVisible());
        messages().answers = {false};
        j->reject();
        EXPECT_EQ(mensagens().size(), 1);
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(titulos(), QStringList());
    }
    // With this set, closing an empty window asks a different question, and yes stores the whole
    // 100 as one cash title, already paid into account 1. It is a global, so it is set before the
    // window opens and cleared at the end.
    usa_impressora_fiscal = QStringLiteral("Sim");
    auto j = janela();
    messages().answers = {true};
    j->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja Lançar um Vencimento à Vista?")});
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("1|2024-01-01|100|0|1|2|01")});
    EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("1|100|1|1|0")});
    usa_impressora_fiscal.clear();
    confereContas();
}

TEST_F(CondicaoPagamentoTest, ARefusedPaymentLeavesNoTitleNorChequeBehind) {
    // A payment row left by another workstation under the key the cash payment takes.
    TituloTeste orfao;
    // The cash becomes instalment 1 of NF 500, so its payment needs the key this row already
    // holds. The clash therefore comes in the middle of a save that also has titles and a cheque
    // to write.
    orfao.numero = 500;
    orfao.caixa = orfao.documento = QStringLiteral("NF");
    pagamento(orfao, 1, kHoje, 5);
    auto j = janela();
    Driver d(j.get());
    dinheiro(d, 40);
    d.tecla(Qt::Key_F10);
    // Cash of 40 and a cheque of 60 close the total of 100, so no question about a difference gets
    // in the way of the failure being tested.
    cheque(d, 1, "0001", "123", 900, 60);
    contaCheque(d, kCofre);
    mensagens();
    d.clica(QStringLiteral("btngravar"));
    QCoreApplication::processEvents();
    // Only the presence of a message is checked, not its wording. The checks that follow carry the
    // rule: the save is all or nothing, so the only row left is the payment that was there before,
    // and no audit row remains.
    EXPECT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(titulos(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
    confereContas();
}

// A cheque registered by another workstation after it was typed here is refused by "Gravar"
// with the cheque named: nothing is written and the window keeps what was entered.
TEST_F(CondicaoPagamentoTest, AChequeRegisteredElsewhereMeanwhileStopsTheSave) {
    auto j = janela();
    Driver d(j.get());
    dinheiro(d, 40);
    d.tecla(Qt::Key_F10);
    cheque(d, 1, "0001", "123", 900, 30);
    cheque(d, 1, "0001", "123", 901, 30);
    contaCheque(d, kCofre);
    // Both cheques must have been accepted while typing; otherwise the refusal below could come
    // from the grid and not from the save. With the cash of 40 they close the total, 40 + 30 + 30
    // = 100.
    ASSERT_EQ(tabela(d, "dbcheque_recebido").recordCount(), 2);
    // Takes the second cheque, 901, and not the first, so the save has to refuse the whole set
    // even though 900 on its own would be acceptable.
    executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
            "EMISSAO, VENCIMENTO, VALOR, NOME_CLIENTE, CIDADE, TITULAR, REFERENCIA, STATUS, CONTA) VALUES "
            "(1, 77, 1, '0001', '123', 901, '2024-01-01', '2024-01-15', 30, 'OUTRO', 1, 'OUTRO', 'OUTRA VENDA', "
            "'Pendente', 3)");
    mensagens();
    d.clica(QStringLiteral("btngravar"));
    QCoreApplication::processEvents();
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m.value(0).contains(QStringLiteral("já se Encontra Cadastrado no Sistema"))) << m.value(0).toStdString();
    // The message has to name the cheque that clashes, as two were typed and the user must know
    // which one to correct.
    EXPECT_TRUE(m.value(0).contains(QStringLiteral("Nº Cheque ==> 901"))) << m.value(0).toStdString();
    EXPECT_TRUE(j->isVisible()) << "the window stays for correction";
    EXPECT_EQ(tabela(d, "dbcheque_recebido").recordCount(), 2);
    EXPECT_EQ(titulos(), QStringList());
    // The one row is the cheque inserted above by the other workstation. The absence of 900 shows
    // that the cheque without a clash was not stored either.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_CHEQUE FROM MOV_CHEQUE_RECEBIDO")), QStringList{QStringLiteral("901")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
    confereContas();
}

TEST_F(CondicaoPagamentoTest, ACheckRowIsOfferedWhatTheTotalStillLacks) {
    auto j = janela();
    Driver d(j.get());
    dinheiro(d, 30);
    d.tecla(Qt::Key_F10);
    QTableView* g = d.controle<QTableView>(QStringLiteral("dbcheque_recebido"));
    ui::ModeloGrade* m = nullptr;
    const int linha = linhaCheque(d, m);
    db::ClientDataSet& ds = m->dataSet();
    m->setData(m->index(linha, m->colunaDoCampo("BANCO")), QStringLiteral("1"), Qt::EditRole);
    // Moving to another column of the row after typing the bank brings up the offer: total 100
    // less cash 30 gives 70. The row is still being typed and is not stored in this test.
    g->setCurrentIndex(m->index(linha, m->colunaDoCampo("DIAS")));
    EXPECT_DOUBLE_EQ(ds.fieldByName("VALOR").asFloat(), 70.0);
    // Enter in the cheques' account: its name, then on to "Gravar".
    d.digita(QStringLiteral("edtconta_cheque"), QStringLiteral("3"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_cheque")), QStringLiteral("COFRE"));
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    // An account that is not a cash box nor a safe is refused.
    d.digita(QStringLiteral("edtconta_cheque"), QStringLiteral("2"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: A Conta BANCO não é uma Conta Caixa / Cofre.\n"
                                         "Somente é possível utilizar Contas (Caixa e/ou Cofre). "
                                         "Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtconta_cheque")), QString());
}

TEST_F(CondicaoPagamentoTest, F4LooksCodesUpAndTheChosenOneIsReadAgain) {
    TelaSubstituta contas(QStringLiteral("frmcons_conta"), kCofre);
    TelaSubstituta condicoes(QStringLiteral("frmcons_condicao_pagamento"), 20);
    TelaSubstituta bancos(QStringLiteral("frmcons_banco"), 1);
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F10);
    d.foca(QStringLiteral("edtconta_cheque"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(contas.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtconta_cheque")), QStringLiteral("3"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_cheque")), QStringLiteral("COFRE"));
    // The window's title must agree with the global screen title once the lookup has closed.
    EXPECT_EQ(j->windowTitle(), titulo_tela_atual);
    // The bank column of the cheque grid.
    QTableView* g = d.controle<QTableView>(QStringLiteral("dbcheque_recebido"));
    auto* m = static_cast<ui::ModeloGrade*>(g->model());
    d.foca(QStringLiteral("dbcheque_recebido"));
    // An empty grid has a rowCount of 0, which would give row -1; the max keeps the index at row
    // 0.
    g->setCurrentIndex(m->index(std::max(m->rowCount() - 1, 0), m->colunaDoCampo("BANCO")));
    // The next key goes to whatever has the focus, so without the grid focused F4 would look up
    // something else and the checks after it would mean nothing.
    ASSERT_EQ(d.focado(), QStringLiteral("dbcheque_recebido"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(bancos.aberturas, 1);
    EXPECT_EQ(m->dataSet().fieldByName("NOME_BANCO").asString(), QStringLiteral("BANCO DO BRASIL"));
    // Store-credit conditions only.
    d.tecla(Qt::Key_F11);
    d.foca(QStringLiteral("edtcondicao_pagamento"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(condicoes.aberturas, 1);
    EXPECT_EQ(filtro_relatorio, QStringLiteral("Condição Pagamento Crediário"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_condicao_pagamento")),
              QStringLiteral("3X SEM JUROS"));
    // A condition chosen by lookup has the same effect as one typed and confirmed with Return: the
    // free boxes are locked.
    EXPECT_FALSE(d.habilitado(QStringLiteral("edtparcelas_a_prazo")));
    EXPECT_EQ(mensagens(), QStringList());
}

// The account and condition boxes have their lookup buttons beside them, as F4 there.
TEST_F(CondicaoPagamentoTest, TheLookupButtonsBesideTheCodesChooseAsF4Does) {
    // Each entry pairs the key that brings up the part of the window with the button, the screen
    // it opens, the code handed back, the box that takes the code, the description box and the
    // text expected there.
    const BotaoConsulta botoes[] = {
        {Qt::Key_F9, "sbconta_dinheiro", "frmcons_conta", kCaixa, "edtconta_dinheiro", "edtdescricao_conta_dinheiro",
         "CAIXA"},
        {Qt::Key_F10, "sbconta_cheque", "frmcons_conta", kCofre, "edtconta_cheque", "edtdescricao_conta_cheque",
         "COFRE"},
        {Qt::Key_F11, "sbcondicao_pagamento", "frmcons_condicao_pagamento", 20, "edtcondicao_pagamento",
         "edtdescricao_condicao_pagamento", "3X SEM JUROS"},
    };
    auto j = janela();
    Driver d(j.get());
    for (const BotaoConsulta& b : botoes) {
        confereBotaoConsulta(d, b);
    }
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(CondicaoPagamentoTest, TypedDueDatesAndDaysFollowEachOtherInTheInstalmentGrid) {
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F11);
    QTableView* g = d.controle<QTableView>(QStringLiteral("dbvencimento_a_prazo"));
    auto* m = static_cast<ui::ModeloGrade*>(g->model());
    db::ClientDataSet& ds = m->dataSet();
    ui::Janela::executa([&] { ds.append(); });
    QCoreApplication::processEvents();
    // The last row is worked out on each call, and the events run afterwards so that the column
    // that follows the typed one is updated before it is read.
    const auto digita = [&](const char* campo, const QString& texto) {
        m->setData(m->index(m->rowCount() - 1, m->colunaDoCampo(campo)), texto, Qt::EditRole);
        QCoreApplication::processEvents();
    };
    // The cases run in order on one row that is never stored, each starting from what the previous
    // one left. From the issue date 01/01/2024, 31/01/2024 gives 30 days and 45 days gives
    // 15/02/2024. An impossible date, or one before the issue date, empties both columns and gives
    // a message.
    struct Caso {
        const char* campo;
        const char* texto;
        const char* vencimento;  // afterwards, dd/MM/yyyy ("" none)
        const char* dias;        // "" none
        const char* mensagem;    // "" none
    };
    // clang-format off
    const Caso casos[] = {
        {"VENCIMENTO", "31/01/2024", "31/01/2024", "30", ""},
        {"DIAS", "45", "15/02/2024", "45", ""},
        {"VENCIMENTO", "31/02/2024", "", "", "Atenção: Data do Vencimento do Título não informado ou inválido. Verifique...31/02/2024"},
        {"VENCIMENTO", "31/12/2023", "", "", "Atenção: Data de Vencimento não pode ser menor que data de Emissão. Verifique"},
        {"DIAS", "x", "20/06/2024", "", ""},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        digita(c.campo, QString::fromUtf8(c.texto));
        EXPECT_EQ(ds.fieldByName("VENCIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy")),
                  QString::fromLatin1(c.vencimento));
        // Null is told apart from 0, because a due date on the issue day itself would be 0 days
        // while an unknown one has no number.
        EXPECT_EQ(ds.fieldByName("DIAS").isNull()
                      ? QString()
                      : QString::number(ds.fieldByName("DIAS").asInteger()),
                  QString::fromLatin1(c.dias));
        EXPECT_EQ(mensagens(),
                  *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
    // A row without value is not stored.
    ui::Janela::executa([&] { ds.post(); });
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Valor do Título não Informado. Verifique...")});
    // The refusal also drops the row, so a user who leaves a row without a value does not find it
    // half filled in the grid.
    EXPECT_TRUE(ds.isEmpty());
}

// The value of an instalment typed into its cell, and that of a cheque: a text that is no number
// is said and the value stays; a cell left as it was keeps its value.
TEST_F(CondicaoPagamentoTest, AValueCellTakesOnlyANumberAndKeepsItsValueWhenLeftAsItWas) {
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F11);
    for (const char* nome : {"dbvencimento_a_prazo", "dbcheque_recebido"}) {
        SCOPED_TRACE(nome);
        auto* m = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QString::fromLatin1(nome))->model());
        db::ClientDataSet& ds = m->dataSet();
        ui::Janela::executa([&] { ds.append(); });
        // The index stays usable through the loop because no row is added or removed until the
        // cancel at the end.
        const QModelIndex valor = m->index(m->rowCount() - 1, m->colunaDoCampo("VALOR"));
        struct Caso {
            const char* texto;  // nullptr: the cell left as it was
            double valor;
            const char* mensagem;
        } const casos[] = {
            {"12,345", 12.35, ""},
            {"abc", 12.35, "Atenção: 'abc' não é um valor numérico válido. Verifique..."},
            {"", 0, ""},
        };
        // The order matters: "12,345" is rounded to 12.35, "abc" must leave that 12.35 in place,
        // and an empty text then sets the value to 0.
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto);
            m->setData(valor, QString::fromLatin1(c.texto), Qt::EditRole);
            EXPECT_DOUBLE_EQ(ds.fieldByName("VALOR").asFloat(), c.valor);
            EXPECT_EQ(mensagens(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        }
        // A value held at more decimals than the cell shows.
        ds.fieldByName("VALOR") = 33.3333;
        // Hands the cell's own text back, as an editor closed without changes does. Reading that
        // text as a new number would cut 33.3333 to the decimals shown, so an unchanged text must
        // leave the field alone.
        m->setData(valor, valor.data(Qt::EditRole), Qt::EditRole);
        EXPECT_DOUBLE_EQ(ds.fieldByName("VALOR").asFloat(), 33.3333);
        ui::Janela::executa([&] { ds.cancel(); });
    }
}

TEST_F(CondicaoPagamentoTest, TheCreditStillAvailableIsShownAndLimparStartsAgain) {
    TituloTeste aberto;
    // An open title of 250 for the customer, stored before the window opens, reduces the store
    // credit shown to 750,00.
    aberto.numero = 7;
    aberto.valor = 250;
    titulo(aberto);
    {
        auto j = janela();
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_disponivel_crediario")),
                  QStringLiteral("750,00"));
        EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_disponivel_cheque")), QStringLiteral("500,00"));
        d.tecla(Qt::Key_F11);
        EXPECT_TRUE(d.visivel(QStringLiteral("edtsaldo_disponivel_crediario")));
        livre(d, QStringLiteral("31/01/2024"), 2);
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_crediario")), QStringLiteral("100,00"));
        // Generating again is asked; "Não" keeps the rows.
        const QString pergunta = QStringLiteral(
            "Confirmação: Já existem Parcelas Lançadas. Desejas Gerar novas Parcelas ?");
        // Answering no keeps the two rows already there. Answering yes replaces them, so the count
        // becomes 4 and not 6.
        messages().answers = {false};
        livre(d, QStringLiteral("31/01/2024"), 4);
        EXPECT_EQ(mensagens(), QStringList{pergunta});
        EXPECT_EQ(parcelas(d).size(), 2);
        messages().answers = {true};
        livre(d, QStringLiteral("31/01/2024"), 4);
        EXPECT_EQ(mensagens(), QStringList{pergunta});
        EXPECT_EQ(parcelas(d).size(), 4);
        // "Limpar" brings the window back to its starting point: no rows, a total of zero, an
        // empty due date and the focus on the cash account.
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_EQ(parcelas(d), QStringList());
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_crediario")), QStringLiteral("0,00"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvencimento_a_prazo")), QString());
        EXPECT_EQ(d.focado(), QStringLiteral("edtconta_dinheiro"));
    }
    // A customer without limits: nothing available, the figure hidden.
    cliente_selecionado = kIsento;
    // Opened after the customer was changed, so the limits are read for the new one. The box is
    // hidden but still holds "0,00", and the same goes for hiding the cheque figure.
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F11);
    EXPECT_FALSE(d.visivel(QStringLiteral("edtsaldo_disponivel_crediario")));
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_disponivel_crediario")), QStringLiteral("0,00"));
    d.tecla(Qt::Key_F10);
    EXPECT_FALSE(d.visivel(QStringLiteral("edtsaldo_disponivel_cheque")));
}

TEST(ArredondaInteiroPar, HalvesGoToTheEvenWholeOnTheTwoDecimalForm) {
    const struct {
        double valor, esperado;
    } casos[] = {{50.5, 50},   {51.5, 52}, {0.5, 0},   {1.5, 2},   {50.51, 51}, {50.49, 50},
                 {33.333, 33}, {-2.5, -2}, {-3.5, -4}, {2.495, 2}, {2.505, 3},  {100, 100}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_DOUBLE_EQ(arredonda_inteiro_par(c.valor), c.esperado);
    }
}

}  // namespace
}  // namespace zx::test
