// Two finance reports through their windows: what each customer paid over the year, half
// year, quarter and month up to a reference date, and the daily balance of revenue and expense
// titles; judged on the grid and on the printed page read back from the PDF.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/receivables/fixture_receber.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace zx::bancario {
namespace {

using test::Driver;
using test::TituloTeste;

// Registration names under which criaTela finds the two windows. SetUp runs registra_telas_banco
// before a test body opens either of them.
const QString kRecebidoCliente = QStringLiteral("frmrel_contas_receber_recebido_cliente");
const QString kBalanceteDiario = QStringLiteral("frmrel_balancete_financeiro_diario_resumido");

// Base of the tests of both reports. SetUp points the printing at a PDF inside a directory of this
// test; a test fills a window through a Driver, prints with imprime and matches the text it
// returns. The patterns put \s+ between columns because pdftotext's layout mode pads them with a
// varying number of blanks.
class RelRecebidoBalanceteTest : public test::ContasReceberTest {
protected:
    void SetUp() override {
        test::ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp leaves that function alone, so without this
        // check the statements below would run on a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        pausa_final_barra_progresso = 0;
        // The printer settings are global. Starting from an empty value keeps out what a former
        // test set, and outputFile is then the one setting added here.
        forms::configura_impressora_relatorios = nullptr;
        forms::impressora_relatorios = {};
        forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("relatorio.pdf"));
        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4' "
                "WHERE CADASTRO = 1");
        // The company row was changed by SQL, past the data module's query; the refresh makes
        // qryempresa read the new name and paper before a window uses them.
        dm->qryempresa.refresh();
        registra_telas_banco();
    }
    void TearDown() override {
        // The directory is removed with the fixture object, after TearDown, so a path left in the
        // global would point the next test at a directory that is gone.
        forms::impressora_relatorios = {};
        test::ContasReceberTest::TearDown();
    }

    std::unique_ptr<QDialog> janela(const QString& tela) { return criaTela(tela); }

    // Matched on CADASTRO, so it serves for a new customer as well as for one already there, whose
    // name and flags it overwrites. The name is pasted between quotes and must hold no apostrophe.
    void pessoa(int codigo, const char* nome) {
        executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE) VALUES (" +
                std::to_string(codigo) + ", '1', '1', '1', '1', '" + nome + "', '2') MATCHING (CADASTRO)");
    }

    // A negative saldo, the default, stands for a title still owed in full: tituloDe(15, 4, 250)
    // is printed with 250,00 to receive, while tituloDe(12, 1, 2000, 0) adds nothing to the
    // balance.
    static TituloTeste tituloDe(int cliente, int numero, double valor, double saldo = -1) {
        TituloTeste t;
        t.cliente = cliente;
        t.numero = numero;
        t.valor = valor;
        t.saldo = saldo;
        return t;
    }

    // "Filtrar" (or `botao`) printing to the PDF; its text as pdftotext -layout reads it.
    QString imprime(Driver& d, const QString& botao = QStringLiteral("btnfiltrar")) {
        // Without this, a PDF left by an earlier call in the same test would be read as the result
        // of a printing that produced nothing.
        QFile::remove(forms::impressora_relatorios.outputFile);
        // The print dialog is answered from inside the click: the handler chooses the printer,
        // sets the paper and confirms. comJanelas gives back the names of the windows that came
        // up.
        const QStringList abertas = test::comJanelas([&] { d.clica(botao); }, {[](Driver& destino) {
            destino.clica(QStringLiteral("rbImpressora"));
            destino.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))
                ->setCurrentText(QStringLiteral("Folha A4"));
            destino.clica(QStringLiteral("btnok"));
        }});
        // One dialog and no message is the normal course; when the count is off, the joined names
        // tell which windows opened.
        EXPECT_EQ(abertas.size(), 1) << abertas.join(u',').toStdString();
        EXPECT_TRUE(test::mensagens().isEmpty());
        return report::testing::pdfText(forms::impressora_relatorios.outputFile);
    }

    QTemporaryDir dir;
};

// ---- Received by customer ----

TEST_F(RelRecebidoBalanceteTest, ReceivedByCustomerSumsEachWindowUpToTheReferenceDate) {
    // The names are chosen so that the two orders differ: ANTONIO (15) sorts before MARIA (12) by
    // name and after her by code.
    pessoa(15, "ANTONIO ABERTO");
    pessoa(16, "SEM TITULO");
    pessoa(1, "CONSUMIDOR");
    // A settled title whose payments add up to 1081.85, not 2000. The report takes the windows
    // from the payment rows and the balance from the titles' stored saldo, so the two need not
    // agree here.
    const TituloTeste pago = tituloDe(12, 1, 2000, 0);
    titulo(pago);
    titulo(tituloDe(12, 2, 300, 120.5));
    // Customer 12 pays on each side of every window's first day, and after the reference date.
    struct Pagamento {
        int dias;  // before today
        double valor;
    };
    // The days sit in pairs around each limit: 30/31, 90/91, 182/183, 365/366. The month is 40 +
    // 10 = 50; the quarter adds 20 and 7 for 77; the half year adds 3 and 1 for 81; the year adds
    // 0.5 and 0.25 for 81.75. The 0.1 is too old and the 1000 lies after the reference date. No
    // two amounts are equal, so a wrong total tells which payment slipped.
    static const Pagamento pagamentos[] = {
        {-1, 1000}, {0, 40}, {30, 10}, {31, 20}, {90, 7}, {91, 3}, {182, 1}, {183, 0.5}, {365, 0.25}, {366, 0.1},
    };
    int seq = 1;
    for (const Pagamento& p : pagamentos) {
        // seq keeps the payments of this one title apart. The minus sign turns days before today
        // into a date, so dias = -1 becomes tomorrow.
        pagamento(pago, seq++, kHoje.addDays(-p.dias), p.valor);
    }
    // 13: everything settled, nothing paid in the last year.
    const TituloTeste isento = tituloDe(kIsento, 3, 100, 0);
    titulo(isento);
    pagamento(isento, 1, kHoje.addDays(-400), 100);
    // 15: owes only; 1: the counter's buyer owes too.
    titulo(tituloDe(15, 4, 250));
    titulo(tituloDe(1, 5, 40));
    // 16: a payment row whose title is gone.
    const TituloTeste sem_titulo = tituloDe(16, 6, 100);
    titulo(sem_titulo);
    pagamento(sem_titulo, 1, kHoje.addDays(-2), 60);
    executa("DELETE FROM MOV_CONTAS_RECEBER WHERE EMPRESA = 1 AND CLIENTE = 16");
    // Makes sure the payment outlived its title. Had the DELETE taken it along, the absence of SEM
    // TITULO from the page would say nothing about payments without a title.
    ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER WHERE CLIENTE = 16")),
              QStringList{QStringLiteral("1")});

    auto j = janela(kRecebidoCliente);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório das contas a receber do valor recebido por cliente"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdata_inicial")), QStringLiteral("20/06/2024"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));

    // By name (the default): 15 before 12. A payment exactly 30 days back is in all four windows.
    QString texto = imprime(d);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Contas a Receber por Cliente Recebido")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Data de referência ==>\\s+20/06/2024"))))
        << texto.toStdString();
    // The balance is what the two titles still owe, whatever their dates.
    const QString linha12 = QStringLiteral("12\\s+MARIA DAS DORES\\s+81,75\\s+81,00\\s+77,00\\s+50,00\\s+120,50");
    const QString linha15 = QStringLiteral("15\\s+ANTONIO ABERTO\\s+0,00\\s+0,00\\s+0,00\\s+0,00\\s+250,00");
    // [\s\S]* instead of .* because a dot does not match a line break by default, and the two
    // customers stand on different lines.
    const QRegularExpression porNome(linha15 + QStringLiteral("[\\s\\S]*") + linha12);
    EXPECT_TRUE(texto.contains(porNome)) << texto.toStdString();
    // Two customers are counted and 120,50 + 250,00 = 370,50: the 40,00 owed by customer 1 is kept
    // out of the total as well as out of the rows.
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("2 Clientes\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\.\\s+==>\\s+81,75\\s+81,00\\s+77,00\\s+50,00\\s+370,50"))))
        << texto.toStdString();
    // Absent for three different reasons: nothing owed and nothing paid within the year, a payment
    // whose title is gone, and the counter's buyer, who is left out unless chosen.
    for (const char* ausente : {"JOSE ISENTO", "SEM TITULO", "CONSUMIDOR"}) {
        EXPECT_FALSE(texto.contains(QString::fromLatin1(ausente))) << ausente;
    }

    // By code: 12 before 15.
    d.clica(QStringLiteral("cbordem_numerica"));
    texto = imprime(d);
    EXPECT_TRUE(texto.contains(QRegularExpression(linha12 + QStringLiteral("[\\s\\S]*") + linha15))) << texto.toStdString();

    // The counter's buyer only when chosen; the heading names it under the reference date.
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    // Customer and date are both changed before one printing, so the same page shows the row of
    // customer 1 and a heading that carries both choices.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("1"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("19/06/2024"));
    texto = imprime(d);
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("1\\s+CONSUMIDOR\\s+0,00\\s+0,00\\s+0,00\\s+0,00\\s+40,00"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("Data de referência ==>\\s+19/06/2024\\s+Cliente ==>\\s+1\\s+- CONSUMIDOR"))))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("MARIA")));

    // A day earlier, today's payment falls out and each window takes in the day before its
    // former first one.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
    texto = imprime(d);
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("12\\s+MARIA DAS DORES\\s+41,85\\s+41,50\\s+40,00\\s+30,00"))))
        << texto.toStdString();
    test::confereContas();
}

TEST_F(RelRecebidoBalanceteTest, ReceivedByCustomerRefusesWhatItCannotRead) {
    // Settled, and paid today only.
    const TituloTeste t = tituloDe(kCliente, 1, 100, 0);
    titulo(t);
    pagamento(t, 1, kHoje, 100);
    struct Caso {
        const char* data;
        const char* cliente;  // nullptr: the row unticked
        const char* mensagem;
        const char* foco;
    };
    // A blank date and 31/02/2024, a day that does not exist, get the same answer, and so do a
    // blank customer and the code 99. The customer cases carry a valid date, so that their refusal
    // comes from the customer.
    static const Caso casos[] = {
        {"", nullptr, "Data de Referência não Informada ou Inválido. Verifique...", "edtdata_inicial"},
        {"31/02/2024", nullptr, "Data de Referência não Informada ou Inválido. Verifique...", "edtdata_inicial"},
        {"20/06/2024", "", "Cliente não Informado. Preencha o Campo para Continuar...", "edtcliente"},
        {"20/06/2024", "99", "Cliente não Informado. Preencha o Campo para Continuar...", "edtcliente"},
        // Before the only payment, and nothing owed: nothing to print.
        {"01/01/1990", nullptr,
         "Não existem dados a serem exibidos no relatório. Verifique a sua seleção...", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // A new window per case, or the ticked customer row and the focus of one case would carry
        // over into the next.
        auto j = janela(kRecebidoCliente);
        Driver d(j.get());
        if (c.cliente) {
            d.clica(QStringLiteral("cbfiltrar_cliente"));
            d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(c.cliente));
        }
        // Typing nothing would keep the date "Limpar" proposed.
        d.controle<QLineEdit>(QStringLiteral("edtdata_inicial"))->clear();
        d.digita(QStringLiteral("edtdata_inicial"), QString::fromUtf8(c.data));
        // No handler is passed because a refusal must open no print dialog; the empty list shows
        // that none came up.
        EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        const QStringList m = test::mensagens();
        // Fatal, since m[0] below needs an element. Reading the messages also empties their
        // record, so each round counts its own.
        ASSERT_EQ(m.size(), 1);
        // endsWith leaves the prefix of the message unjudged, and fromUtf8 is needed for the
        // accents in the literals.
        EXPECT_TRUE(m[0].endsWith(QString::fromUtf8(c.mensagem))) << m[0].toStdString();
        if (c.foco) {
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        }
    }
    // "Limpar" proposes today again, with the customer row unticked.
    auto j = janela(kRecebidoCliente);
    Driver d(j.get());
    // The tick and the date are first moved away from their proposed values; otherwise a "Limpar"
    // that did nothing would pass too.
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2020"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdata_inicial")), QStringLiteral("20/06/2024"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    // The code field is visible while its row is ticked, so a hidden field shows that the tick is
    // gone.
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcliente")));
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("2"));
    // Enter goes from the date to the customer row.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_cliente"));
}

// ---- Daily financial balance ----

class BalanceteDiarioTest : public RelRecebidoBalanceteTest {
protected:
    // Puts in place the rows the titles refer to: despesa books on supplier 30, and the chart and
    // cost centre cases name the codes inserted here.
    void SetUp() override {
        RelRecebidoBalanceteTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (30, 'FORNECEDOR UM', '2')");
        executa("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'LOJA')");
        executa("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'OFICINA')");
        struct Conta {
            const char* codigo;
            const char* descricao;
            const char* tipo;
            const char* lancamento;
        };
        // Codes fill 15 positions; the synthetic account keeps the separators and leaves its lower
        // levels blank. The accounts differ in what the chart filter looks at, the code's range
        // and the revenue or expense kind, and 04.01.01.01.001 lies outside 03.01.
        static const Conta contas[] = {
            {"03.01.  .  .   ", "RESULTADO", "Sintético", "Receita"},
            {"03.01.01.01.001", "VENDAS", "Analítico", "Receita"},
            {"03.01.01.01.002", "FRETES PAGOS", "Analítico", "Despesa"},
            {"03.01.01.01.003", "DEVOLUCOES", "Analítico", "Despesa"},
            {"04.01.01.01.001", "ALUGUEL", "Analítico", "Despesa"},
        };
        for (const Conta& c : contas) {
            executa(std::string("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
                                "TIPO_LANCAMENTO_FINANCEIRO) VALUES (1, '") +
                    c.codigo + "', '" + c.descricao + "', '" + c.tipo + "', '" + c.lancamento + "')");
        }
    }
    // An ISO literal leaves no doubt between day and month: dia(10) becomes DATE '2024-06-10'.
    static std::string data(const QDate& d) { return "DATE '" + d.toString(Qt::ISODate).toStdString() + "'"; }
    // A receivable title issued and due on these days, under an account and cost centre.
    void receita(int numero, const QDate& emissao, const QDate& vencimento, double valor, const char* plano = nullptr,
                 int centro = 0) {
        // titulo inserts the row and the UPDATE then sets the fields it was not given. That UPDATE
        // finds the title by company and number alone, so numero must not repeat among the
        // receivables of a test. A null plano and a centro of 0 are stored as NULL.
        TituloTeste t = tituloDe(kCliente, numero, valor);
        t.vencimento = vencimento;
        titulo(t);
        executa("UPDATE MOV_CONTAS_RECEBER SET EMISSAO = " + data(emissao) + ", PLANO_CONTAS = " +
                (plano ? "'" + std::string(plano) + "'" : std::string("NULL")) +
                ", CENTRO_CUSTO = " + (centro ? std::to_string(centro) : std::string("NULL")) +
                " WHERE EMPRESA = 1 AND NUMERO = " + std::to_string(numero));
    }
    // The payable side, inserted directly. VALOR, SALDO and SALDO_LIQUIDO get the same amount, so
    // the title is wholly unpaid; plano and centro follow the same NULL rule as in receita.
    void despesa(int numero, const QDate& emissao, const QDate& vencimento, double valor, const char* plano = nullptr,
                 int centro = 0) {
        executa("INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, "
                "VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, PLANO_CONTAS, CENTRO_CUSTO) VALUES (1, 'NF', 30, " +
                std::to_string(numero) + ", '1', 1, " + data(emissao) + ", " + data(vencimento) + ", " +
                std::to_string(valor) + ", " + std::to_string(valor) + ", " + std::to_string(valor) + ", " +
                (plano ? "'" + std::string(plano) + "'" : std::string("NULL")) + ", " +
                (centro ? std::to_string(centro) : std::string("NULL")) + ")");
    }
    // The grid's rows as "day|revenue|expense|balance".
    static QStringList grade(Driver& d) {
        const auto* g = d.controle<QTableView>(QStringLiteral("dbtemp"));
        QStringList linhas;
        const QStringList dias = test::textosColuna(g, 0);
        for (int i = 0; i < dias.size(); ++i) {
            // The first column decides how many rows there are. value(i) gives an empty text where
            // another column is shorter, so a mismatch appears in the comparison instead of
            // stopping the test on a bad index.
            linhas << QStringList{dias[i], test::textosColuna(g, 1).value(i), test::textosColuna(g, 2).value(i),
                                  test::textosColuna(g, 3).value(i)}
                          .join(u'|');
        }
        return linhas;
    }
    static void periodo(Driver& d, const char* tipo, const char* de, const char* ate) {
        // On a combo that is not editable, a text missing from the list leaves the selection as it
        // was, so tipo must be spelled as the window spells it, accent included.
        d.controle<QComboBox>(QStringLiteral("cbfiltro"))->setCurrentText(QString::fromUtf8(tipo));
        d.digita(QStringLiteral("edtdata_inicial"), QString::fromLatin1(de));
        d.digita(QStringLiteral("edtdata_final"), QString::fromLatin1(ate));
    }
    // A day of June 2024 unless a month is given: dia(10) is 10 June, dia(10, 7) is 10 July.
    static QDate dia(int d, int m = 6) { return QDate(2024, m, d); }
};

TEST_F(BalanceteDiarioTest, ShowsEachDayWithTitlesAndPrintsThem) {
    // Revenue and expense numbers may coincide, as 1 does here, because the two kinds of title are
    // stored in different tables.
    receita(1, dia(1), dia(10), 100);                       // revenue only
    despesa(1, dia(2), dia(12), 250);                       // expense only
    receita(2, dia(3), dia(14), 300);                       // both, summed per day
    receita(3, dia(3), dia(14), 50.25);
    despesa(2, dia(4), dia(14), 120.10);
    receita(4, dia(1), dia(10, 7), 999);                    // due after the period
    despesa(3, dia(20, 5), dia(31, 5), 77);                 // due before it

    auto j = janela(kBalanceteDiario);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório do Balancete Financeiro Mensal Resumido"));
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltro"));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro"))->currentText(), QStringLiteral("Vencimento"));

    // Nothing filtered yet: "Imprimir" says so and opens no dialog.
    EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }).isEmpty());
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
        "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")});
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltro"));

    periodo(d, "Vencimento", "01/06/2024", "30/06/2024");
    // Unlike in the report by customer, "Filtrar" fills the grid here and opens no dialog;
    // printing is a separate step.
    EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_TRUE(test::mensagens().isEmpty());
    // On the 14th 300 + 50,25 = 350,25, less 120,10 leaves 230,15. A day with one kind of title
    // shows 0,00 for the other, and a day without titles gets no row.
    EXPECT_EQ(grade(d), (QStringList{QStringLiteral("10/06/2024|100,00|0,00|100,00"),
                                     QStringLiteral("12/06/2024|0,00|250,00|-250,00"),
                                     QStringLiteral("14/06/2024|350,25|120,10|230,15")}));

    const QString texto = imprime(d, QStringLiteral("btnimprimir"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório do Balancete Financeiro Diário Resumido"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Vencimento ==>\\s+01/06/2024 à 30/06/2024"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("Data\\s+Total Receitas\\s+Total Despesas\\s+Saldo Final"))));
    // Nothing but blanks may stand between the days, so an extra day in the print would break the
    // match. The totals are 100 + 350,25 = 450,25 and 250 + 120,10 = 370,10, with 80,15 between
    // them.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral(
        "10/06/2024\\s+100,00\\s+0,00\\s+100,00\\s+12/06/2024\\s+0,00\\s+250,00\\s+-250,00\\s+"
        "14/06/2024\\s+350,25\\s+120,10\\s+230,15\\s+Total =>\\s+450,25\\s+370,10\\s+80,15"))))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("999,00")));
    EXPECT_FALSE(texto.contains(QStringLiteral("77,00")));
}

TEST_F(BalanceteDiarioTest, IssueAndDueDatesGiveDifferentDays) {
    // Two instalments of one sale and one bill, issued together and due apart.
    receita(1, dia(1), dia(10), 100);
    receita(2, dia(1), dia(10, 7), 100);
    despesa(1, dia(5), dia(20), 60);
    struct Caso {
        const char* tipo;
        QStringList dias;
    };
    // By issue date both instalments fall on 1 June and add up to 200. By due date the second one,
    // on 10 July, leaves the period and 100 remains, while the bill moves from the 5th to the
    // 20th.
    const Caso casos[] = {
        {"Emissão", {QStringLiteral("01/06/2024|200,00|0,00|200,00"), QStringLiteral("05/06/2024|0,00|60,00|-60,00")}},
        {"Vencimento", {QStringLiteral("10/06/2024|100,00|0,00|100,00"), QStringLiteral("20/06/2024|0,00|60,00|-60,00")}},
    };
    // One window serves both cases, so the second filter must also replace the rows of the first.
    auto j = janela(kBalanceteDiario);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        periodo(d, c.tipo, "01/06/2024", "30/06/2024");
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(grade(d), c.dias);
    }
}

TEST_F(BalanceteDiarioTest, TheChartFilterKeepsRevenueAndExpenseAccountsOfItsRange) {
    receita(1, dia(1), dia(10), 100, "03.01.01.01.001");  // revenue account: kept
    despesa(1, dia(1), dia(10), 40, "03.01.01.01.002");   // expense account: kept
    receita(2, dia(1), dia(11), 70, "03.01.01.01.003");   // a receivable on an expense account
    despesa(2, dia(1), dia(12), 500, "04.01.01.01.001");  // out of the range
    receita(3, dia(1), dia(13), 30, nullptr, 2);          // no account, cost centre 2
    struct Caso {
        const char* nome;
        const char* plano;  // nullptr: no chart filter
        const char* centro;
        QStringList dias;
        const char* cabecalho;
    };
    // Under 03.01 the 10th keeps 100 and 40. The 11th goes although its account is in the range,
    // because it is a receivable on an expense account; the 12th is out of the range and the 13th
    // has no account. With 03.01.01.01.001 alone the 40 booked on 002 drops as well, and the day's
    // balance rises from 60 to 100.
    const Caso casos[] = {
        {"no filter: every title", nullptr, nullptr,
         {QStringLiteral("10/06/2024|100,00|40,00|60,00"), QStringLiteral("11/06/2024|70,00|0,00|70,00"),
          QStringLiteral("12/06/2024|0,00|500,00|-500,00"), QStringLiteral("13/06/2024|30,00|0,00|30,00")},
         nullptr},
        {"synthetic 03.01: up to 03.01.99.99.999, matching kinds only", "03.01", nullptr,
         {QStringLiteral("10/06/2024|100,00|40,00|60,00")}, "Plano Contas ==>\\s*03\\.01\\.\\s+\\.\\s+\\.\\s+- RESULTADO"},
        {"analytic account alone", "03.01.01.01.001", nullptr, {QStringLiteral("10/06/2024|100,00|0,00|100,00")},
         "Plano Contas ==>\\s*03\\.01\\.01\\.01\\.001\\s+- VENDAS"},
        {"cost centre", nullptr, "2", {QStringLiteral("13/06/2024|30,00|0,00|30,00")},
         "Centro Custo ==>\\s+2\\s+- OFICINA"},
    };
    auto j = janela(kBalanceteDiario);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The window is reused and a click toggles a tick box. Without clearing, the second case
        // with an account would untick its filter instead of setting it.
        d.clica(QStringLiteral("btnlimpar"));
        periodo(d, "Vencimento", "01/06/2024", "30/06/2024");
        if (c.plano) {
            d.clica(QStringLiteral("cbfiltrar_plano_contas"));
            d.digita(QStringLiteral("edtplano_contas"), QString::fromLatin1(c.plano));
        }
        if (c.centro) {
            d.clica(QStringLiteral("cbfiltrar_centro_custo"));
            d.digita(QStringLiteral("edtcentro_custo"), QString::fromLatin1(c.centro));
        }
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(test::mensagens().isEmpty());
        EXPECT_EQ(grade(d), c.dias);
        if (c.cabecalho) {
            const QString texto = imprime(d, QStringLiteral("btnimprimir"));
            EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromLatin1(c.cabecalho)))) << texto.toStdString();
        }
    }
}

TEST_F(BalanceteDiarioTest, RefusesAnIncompleteFilter) {
    struct Caso {
        const char* de;
        const char* ate;
        const char* caixa;  // a row ticked and left empty
        const char* mensagem;
        const char* foco;
    };
    // One thing is wrong per case. In the first, periodo types nothing, so the refusal also shows
    // that a newly opened window proposes no start date; in the second, June has no 31st.
    static const Caso casos[] = {
        {"", "30/06/2024", nullptr, "Data Inicial não Informado ou Inválido. Verifique...", "edtdata_inicial"},
        {"01/06/2024", "31/06/2024", nullptr, "Data Final não Informado ou Inválido. Verifique...", "edtdata_final"},
        {"01/06/2024", "30/06/2024", "plano_contas", "Plano de Contas não Informado. Preencha o Campo para Continuar...",
         "edtplano_contas"},
        {"01/06/2024", "30/06/2024", "centro_custo", "Centro de Custo não Informado. Preencha o Campo para Continuar...",
         "edtcentro_custo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto j = janela(kBalanceteDiario);
        Driver d(j.get());
        periodo(d, "Vencimento", c.de, c.ate);
        if (c.caixa) {
            // Ticking the row makes its empty field a required one. The same word completes both
            // names: cbfiltrar_plano_contas and edtplano_contas.
            d.clica(QStringLiteral("cbfiltrar_") + QString::fromLatin1(c.caixa));
        }
        EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        const QStringList m = test::mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].endsWith(QString::fromUtf8(c.mensagem))) << m[0].toStdString();
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
    }
}

}  // namespace
}  // namespace zx::bancario
