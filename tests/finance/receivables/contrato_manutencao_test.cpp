// Maintenance-contract runs through their window: which customers a run bills and with what due
// date and value, the save of the run with its titles and readjusted customers in one
// transaction, the stored run read only, the charge handed to the print options, and the
// deletion that takes back a payment made on one of its titles.
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/geradores.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber_impressao_boleto_bancario.h"
#include "finance/receivables/telas_receber.h"
#include "finance/receivables/umov_contrato_manutencao.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "platform/db/clientdataset.h"
#include "platform/net/conta_email_teste.h"
#include "platform/net/servidor_smtp_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace zx::test {
namespace {

// A contract customer with defaults that are billed: due on day 15, first month January 2024,
// 99.99 a month, readjusted ('2') and not paying the thirteenth ('1'). The text fields marked as
// SQL are pasted into the statement as they are, so a month needs its own quotes and NULL must
// have none. The order of the fields matters to callers that use designated initialisers.
struct ClienteContrato {
    int codigo = 30;
    QString nome = QStringLiteral("ANA CONTRATO");
    QString dia = QStringLiteral("15");  // SQL text: NULL allowed
    double valor = 99.99;
    QString reajuste = QStringLiteral("2");
    QString mes = QStringLiteral("'Janeiro'");  // SQL text: NULL allowed
    int ano = 2024;
    QString decimo = QStringLiteral("1");
};

// The helpers follow a user's path: cliente stores a contract customer, abre shows the window,
// filtra fills in the run and builds the titles, grava stores it. lista reads the titles back as
// text so that a whole run can be compared at once. Globals that the window uses to hand titles to
// other screens are cleared in TearDown.
class ContratoManutencaoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp ends just that function, not this one.
        // Without the return the lines below would work on a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        // The progress window closes as soon as the run is built, giving the window back its keys.
        pausa_final_barra_progresso = 0;
        // The thirteenth falls due on this company-wide day and not on the customer's own, which
        // is why a thirteenth title is expected on the 18th while a monthly one falls on the 15th.
        empresa("DIA_VENCIMENTO_13_MANUTENCAO = 18");
        numero_documento = 0;
        // The next run of the company is number 7.
        while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_CONTRATO_MANUTENCAO")) < 7) {
            // Each pass uses up one number and the loop ends when the next one is 7. That makes
            // the run number in the expected texts known beforehand, and different from a plain
            // first number.
            gera_proximo_codigo(banco(), QStringLiteral("MOV_CONTRATO_MANUTENCAO"));
        }
    }
    void TearDown() override {
        numero_documento = 0;
        // The window leaves the chosen titles, the destination and the thirteenth flag in globals
        // for the print options. They are cleared so that the next test does not start with them.
        titulos_boleto_contrato.clear();
        contador_linhas_impressao = 0;
        cobranca_13_salario = false;
        ContasReceberTest::TearDown();
    }

    void cliente(const ClienteContrato& c) {
        // TIPO_CLIENTE '2' makes the person a customer and CLI_CONTRATO_MANUTENCAO '2' one with a
        // contract. Day and month go in without quotes so that NULL can be stored, and the value
        // is written with two decimals and a point, as SQL needs.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, CLI_CONTRATO_MANUTENCAO, "
                "CLI_DIA_CONTRATO_MANUTENCAO, CLI_VALOR_CONTRATO_MANUTENCAO, REAJUSTE_CONTRATO_MANUTENCAO, "
                "CLI_MES_INICIAL_MENSALIDADE, CLI_ANO_INICIAL_MENSALIDADE, CLI_13_SALARIO_MANUTENCAO) VALUES (" +
                std::to_string(c.codigo) + ", '" + c.nome.toStdString() + "', '2', '1', '1', '1', '2', " +
                c.dia.toStdString() + ", " + QString::number(c.valor, 'f', 2).toStdString() + ", '" +
                c.reajuste.toStdString() + "', " + c.mes.toStdString() + ", " + std::to_string(c.ano) + ", '" +
                c.decimo.toStdString() + "')");
    }

    static std::unique_ptr<QDialog> abre() {
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmmov_contrato_manutencao"));
        // A plain QDialog under this screen name would be reported here. The same cast in janela
        // is to a reference, which throws std::bad_cast on another type instead of giving null.
        EXPECT_TRUE(dynamic_cast<receber::Tfrmmov_contrato_manutencao*>(j.get()));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    static receber::Tfrmmov_contrato_manutencao& janela(const std::unique_ptr<QDialog>& j) {
        return dynamic_cast<receber::Tfrmmov_contrato_manutencao&>(*j);
    }
    // The run's fields typed as a user does, then "Filtrar".
    static void filtra(Driver& d, const QString& emissao = QStringLiteral("20062024"),
                       const QString& reajuste = QString(), bool decimo = false) {
        // The readjustment is typed just when one is given, so an empty argument leaves the field
        // as the window set it. The filter button comes last because the titles are built from the
        // entries already on the screen.
        d.digita(QStringLiteral("edtvendedor"), QStringLiteral("20"));
        d.digita(QStringLiteral("edtemissao"), emissao);
        if (!reajuste.isEmpty()) {
            d.digita(QStringLiteral("edtpercentual_reajuste"), reajuste);
        }
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01010101001"));
        d.digita(QStringLiteral("edtobservacao"), QStringLiteral("manutencao mensal"));
        if (decimo) {
            d.clica(QStringLiteral("cbgerar_13_salario_manutencao"));
        }
        d.clica(QStringLiteral("btnfiltrar"));
        QCoreApplication::processEvents();
    }
    // "Gravar" by F10; the questions of the printing and the e-mail that follow are answered.
    static void grava(Driver& d, std::deque<bool> respostas = {false, false, false}) {
        // The answers must be in place before F10, as the questions come while the key is being
        // handled. They are used in the order asked: customer list, printed charge, e-mail. The
        // default refuses all three, so the save is all that happens.
        messages().answers = std::move(respostas);
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
    }
    // Customer, due date, value, reference, number and mark of each title in the list's order.
    static QStringList lista(receber::Tfrmmov_contrato_manutencao& j) {
        QStringList l;
        // This is the window's own data set and not a copy, so the walk moves its cursor. It is
        // put back on the first title at the end, and a caller that needs another row must choose
        // it after calling lista.
        db::ClientDataSet& t = j.titulos();
        for (t.first(); !t.eof(); t.next()) {
            // A chosen title of customer 30 in run 7 reads "30|15/07/2024|99.99|CONTRATO DE
            // MANUTENCAO|7|2". When the mark is null the last part is empty and the text ends in a
            // bar, which is how the tests recognise a title that is not chosen.
            l << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(t.fieldByName("CLIENTE").asInteger())
                     .arg(t.fieldByName("VENCIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy")))
                     .arg(t.fieldByName("VALOR").asFloat(), 0, 'f', 2)
                     .arg(t.fieldByName("REFERENCIA").asString())
                     .arg(t.fieldByName("NUMERO").asInteger())
                     .arg(t.fieldByName("SELECIONA_REGISTRO").isNull() ? QString()
                                                                         : t.fieldByName("SELECIONA_REGISTRO").asString());
        }
        t.first();
        return l;
    }
};

// The reference tells a monthly title from a thirteenth one in the list.
const QString kRef = QStringLiteral("CONTRATO DE MANUTENCAO");
const QString kRef13 = QStringLiteral("13º SALARIO CONTRATO DE MANUTENCAO");

// Who a run bills, when the title falls due and for how much, from the customer's contract, the
// workstation's date and the run's options.
TEST_F(ContratoManutencaoTest, FiltrarBillsEachCustomerWithItsDueDateAndValue) {
    struct Caso {
        const char* nome;
        QDate hoje;
        QString emissao;
        QString reajuste;
        bool decimo;
        ClienteContrato c;
        QString esperado;  // empty: no title
    };
    // Gives a customer that differs from the defaults in one point, so each row of the table shows
    // the effect of that point.
    const auto cli = [](auto&& muda) {
        ClienteContrato c;
        muda(c);
        return c;
    };
    // Three workstation dates cover the turning points: the 20th is past the default due day 15,
    // the 10th allows a due day equal to today's or one later, and the date in December makes the
    // next month fall in another year.
    const QDate jun20(2024, 6, 20), jun10(2024, 6, 10), dez10(2024, 12, 10);
    const QString e20 = QStringLiteral("20062024");
    // A customer is billed once the first month and year are not after the emission; a missing
    // month counts as December. Due days 0, NULL and 29 to 31 give today. Any other day falls this
    // month if it is later than today's and next month otherwise: on 10 June, day 11 gives 11/06
    // and day 10 gives 10/07. A 10% readjustment turns 99.99 into 109.989, rounded to 109.99, for
    // customers flagged '2' alone.
    const std::vector<Caso> casos{
        {"first month later this year", jun20, e20, {}, false,
         cli([](ClienteContrato& c) { c.mes = QStringLiteral("'Julho'"); }), {}},
        {"first month is the emission month", jun20, e20, {}, false,
         cli([](ClienteContrato& c) { c.mes = QStringLiteral("'Junho'"); }), QStringLiteral("15/07/2024|99.99")},
        {"later month of an earlier year", jun20, e20, {}, false,
         cli([](ClienteContrato& c) { c.mes = QStringLiteral("'Dezembro'"); c.ano = 2023; }),
         QStringLiteral("15/07/2024|99.99")},
        {"first billed next year", jun20, e20, {}, false, cli([](ClienteContrato& c) { c.ano = 2025; }), {}},
        {"Dezembro starts in month 12", jun20, e20, {}, false,
         cli([](ClienteContrato& c) { c.mes = QStringLiteral("'Dezembro'"); }), {}},
        {"no month starts in month 12", jun20, e20, {}, false,
         cli([](ClienteContrato& c) { c.mes = QStringLiteral("NULL"); }), {}},
        {"no month billed in December", dez10, QStringLiteral("10122024"), {}, false,
         cli([](ClienteContrato& c) { c.mes = QStringLiteral("NULL"); }), QStringLiteral("15/12/2024|99.99")},
        {"due day 0 is today", jun20, e20, {}, false, cli([](ClienteContrato& c) { c.dia = QStringLiteral("0"); }),
         QStringLiteral("20/06/2024|99.99")},
        {"no due day is today", jun20, e20, {}, false, cli([](ClienteContrato& c) { c.dia = QStringLiteral("NULL"); }),
         QStringLiteral("20/06/2024|99.99")},
        {"due day 29 is today", jun20, e20, {}, false, cli([](ClienteContrato& c) { c.dia = QStringLiteral("29"); }),
         QStringLiteral("20/06/2024|99.99")},
        {"due day 30 is today", jun20, e20, {}, false, cli([](ClienteContrato& c) { c.dia = QStringLiteral("30"); }),
         QStringLiteral("20/06/2024|99.99")},
        {"due day 31 is today", jun20, e20, {}, false, cli([](ClienteContrato& c) { c.dia = QStringLiteral("31"); }),
         QStringLiteral("20/06/2024|99.99")},
        {"today's day falls next month", jun10, e20, {}, false,
         cli([](ClienteContrato& c) { c.dia = QStringLiteral("10"); }), QStringLiteral("10/07/2024|99.99")},
        {"a later day falls this month", jun10, e20, {}, false,
         cli([](ClienteContrato& c) { c.dia = QStringLiteral("11"); }), QStringLiteral("11/06/2024|99.99")},
        {"December rolls into January", dez10, QStringLiteral("10122024"), {}, false,
         cli([](ClienteContrato& c) { c.dia = QStringLiteral("10"); }), QStringLiteral("10/01/2025|99.99")},
        {"readjusted customer", jun20, e20, QStringLiteral("10"), false, ClienteContrato{},
         QStringLiteral("15/07/2024|109.99")},
        {"customer not readjusted", jun20, e20, QStringLiteral("10"), false,
         cli([](ClienteContrato& c) { c.reajuste = QStringLiteral("1"); }), QStringLiteral("15/07/2024|99.99")},
        {"thirteenth of a customer who pays it", jun20, e20, {}, true,
         cli([](ClienteContrato& c) { c.decimo = QStringLiteral("2"); }), QStringLiteral("18/07/2024|99.99")},
        {"thirteenth of a customer who does not", jun20, e20, {}, true, ClienteContrato{}, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The same code 30 is used for each case, so the customer of the case before has to go
        // first.
        executa("DELETE FROM CAD_PESSOA WHERE CADASTRO = 30");
        cliente(caso.c);
        const QDate hoje = caso.hoje;
        // The clock is replaced before the window is created, so whatever it reads from the clock
        // belongs to the date of the case. The lambda holds its own copy of the date.
        relogio = [hoje] { return QDateTime(hoje, QTime(10, 0)); };
        auto j = abre();
        Driver d(j.get());
        filtra(d, caso.emissao, caso.reajuste, caso.decimo);
        EXPECT_EQ(mensagens(), QStringList());
        const QStringList l = lista(janela(j));
        // With nobody to bill the list is empty, the total is 0,00 and no message appears: an
        // empty run is not an error at this point.
        if (caso.esperado.isEmpty()) {
            EXPECT_EQ(l, QStringList());
            EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("0,00"));
        } else {
            // The number stays 7 through all the cases because filtering takes nothing from the
            // generator; just a save does. The closing 2 shows that a new title starts out chosen.
            EXPECT_EQ(l, QStringList{QStringLiteral("30|") + caso.esperado + QLatin1Char('|') +
                                     (caso.decimo ? kRef13 : kRef) + QStringLiteral("|7|2")});
        }
    }
}

// Two runs of "Filtrar" give one list; the total is the sum of the titles.
TEST_F(ContratoManutencaoTest, FiltrarTwiceGivesOneListAndItsTotal) {
    cliente({});
    ClienteContrato b;
    b.codigo = 31;
    b.nome = QStringLiteral("BRUNO CONTRATO");
    b.valor = 50;
    cliente(b);
    auto j = abre();
    Driver d(j.get());
    filtra(d);
    // filtra has already pressed the button once. If the second press added to the list there
    // would be four titles, and the total would be 299,98 instead of 99.99 + 50.00 = 149,99.
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(lista(janela(j)), (QStringList{QStringLiteral("30|15/07/2024|99.99|") + kRef + QStringLiteral("|7|2"),
                                              QStringLiteral("31|15/07/2024|50.00|") + kRef + QStringLiteral("|7|2")}));
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("149,99"));
}

// The save stores the run under the generator's number even when another workstation took the
// one shown; its titles take that same number, and the readjusted customers their new value,
// all in one transaction with the audit rows.
TEST_F(ContratoManutencaoTest, SavingStoresRunTitlesAndReadjustmentTogether) {
    // Three customers separate the cases of a 10% readjustment: 30 goes from 99.99 to 109.99, 31
    // already has 109.99 and still goes up to 120.99, and 32 is flagged '1' and stays at 99.99.
    cliente({});
    ClienteContrato igual;
    igual.codigo = 31;
    igual.nome = QStringLiteral("BRUNO CONTRATO");
    igual.valor = 109.99;  // readjusted again: the flag, not the value, decides
    cliente(igual);
    ClienteContrato fixo;
    fixo.codigo = 32;
    fixo.nome = QStringLiteral("CARLA CONTRATO");
    fixo.reajuste = QStringLiteral("1");
    cliente(fixo);
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));
    filtra(d, QStringLiteral("20062024"), QStringLiteral("10"));
    // The window still shows 7 when this takes the number from the generator. The save therefore
    // has to get 8 and write it to the run and to the titles that were built with 7.
    gera_proximo_codigo(banco(), QStringLiteral("MOV_CONTRATO_MANUTENCAO"));  // another workstation's run 7
    grava(d);
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Desejas Imprimir os Dados dos Clientes do Contrato de Manutenção ?"),
                           QStringLiteral("Confirmação: Desejas Imprimir a Cobrança dos Contratos de Manutenção ?"),
                           QStringLiteral("Confirmação: Desejas Enviar E-mail da Cobrança dos Contratos de Manutenção ?")}));
    // The stored value is the sum of the readjusted titles: 109.99 + 120.99 + 99.99 = 330.97. The
    // last column is '1' because the thirteenth was not asked for.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, EMISSAO, VALOR, VENDEDOR, PERCENTUAL_REAJUSTE, "
                                    "GERAR_13_SALARIO_MANUTENCAO FROM MOV_CONTRATO_MANUTENCAO")),
              QStringList{QStringLiteral("8|2024-06-20|330.97|20|10|1")});
    // The run's titles are found by CAIXA 'CM'. The note is stored in capitals and the account
    // plan with its points, although they were typed otherwise. The mark is null because choosing
    // titles belongs to the window and is not stored.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA, VALOR, SALDO, "
                                    "SALDO_LIQUIDO, OBSERVACAO, PLANO_CONTAS, SELECIONA_REGISTRO FROM MOV_CONTAS_RECEBER "
                                    "WHERE CAIXA = 'CM' ORDER BY CLIENTE")),
              (QStringList{QStringLiteral("30|8|8|1|1|109.99|109.99|109.99|MANUTENCAO MENSAL|01.01.01.01.001|<null>"),
                           QStringLiteral("31|8|8|1|1|120.99|120.99|120.99|MANUTENCAO MENSAL|01.01.01.01.001|<null>"),
                           QStringLiteral("32|8|8|1|1|99.99|99.99|99.99|MANUTENCAO MENSAL|01.01.01.01.001|<null>")}));
    // The new monthly value is kept on the customer, so a later run starts from it. Customer 32
    // shows that a run's percentage does not touch those who are not readjusted.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, CLI_VALOR_CONTRATO_MANUTENCAO FROM CAD_PESSOA "
                                    "WHERE CADASTRO BETWEEN 30 AND 32 ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("30|109.99"), QStringLiteral("31|120.99"), QStringLiteral("32|99.99")}));
    // One audit row for the run and one for each title. The customers' new values leave no row of
    // their own, and an extra table in this list would make the comparison fail.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS, COUNT(*) FROM HISTORICO_SISTEMA "
                                             "GROUP BY NOME_TABELA, STATUS ORDER BY NOME_TABELA")),
              (QStringList{QStringLiteral("MOV_CONTAS_RECEBER|Inclusão|3"),
                           QStringLiteral("MOV_CONTRATO_MANUTENCAO|Inclusão|1")}));
    // The window is on a new run.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("9"));
    // After the save the list is empty again, so the titles just stored cannot be saved a second
    // time from the same screen.
    EXPECT_EQ(lista(janela(j)), QStringList());
}

// The customer list of a run, read back from its print: each customer on two lines, the second
// its address under its own headings, and the number of customers at the end, with no total.
TEST_F(ContratoManutencaoTest, TheCustomerListPrintsEachAddressAndCountsTheCustomers) {
    executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9102, 'JUNDIAI', 'SP')");
    cliente({});
    ClienteContrato b;
    b.codigo = 31;
    b.nome = QStringLiteral("BRUNO CONTRATO");
    b.valor = 50;
    cliente(b);
    // Just customer 30 gets an address. Bruno has none, which shows that a customer without one is
    // still printed and counted.
    executa("UPDATE CAD_PESSOA SET CNPJ_CPF = '123.456.789-09', IE_RG = '12.345.678', ENDERECO = 'RUA DAS "
            "PALMEIRAS', NUMERO_ENDERECO = '120', BAIRRO = 'JARDIM BOTANICO', CEP = '13200-000', CIDADE = 9102 "
            "WHERE CADASTRO = 30");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("lista.pdf"));
    forms::impressora_relatorios.outputFile = pdf;
    auto j = abre();
    Driver d(j.get());
    filtra(d);
    // Drops what has been said so far, so that the answers set next meet just the questions of the
    // save.
    mensagens();
    // Yes to the customer list, no to the printed charge and to the e-mail. One report is printed,
    // so one destination window is expected.
    messages().answers = {true, false, false};
    const QStringList janelas = comJanelas(
        [&] {
            d.foca(QStringLiteral("btngravar"));
            d.tecla(Qt::Key_F10);
        },
        {[](Driver& destino) {
            destino.clica(QStringLiteral("rbImpressora"));
            destino.clica(QStringLiteral("btnok"));
        }});
    // Reset here, before any assertion that could end the test early, because this fixture's
    // TearDown does not do it and the folder is local to the test.
    forms::impressora_relatorios = {};
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmDestino")});
    const QString t = report::testing::pdfText(pdf);
    ASSERT_FALSE(t.isEmpty());
    const QString corrido = QString(t).simplified();
    // The text is compared with its blanks collapsed, so the two printed lines of a customer run
    // together: code, name, documents and value, then the address. The headings follow the same
    // order.
    for (const char* esperado :
         {"Lista dos Clientes do Lançamento do Contrato de Manutenção",
          "Cadastro Razão Social / Nome do Cliente Cnpj / Cpf IE / RG Valor Endereço Número Bairro Cidade",
          "30 ANA CONTRATO 123.456.789-09 12.345.678 99,99 RUA DAS PALMEIRAS 120 JARDIM BOTANICO 13200-000 JUNDIAI - SP",
          "31 BRUNO CONTRATO 50,00", "2 Clientes"}) {
        EXPECT_TRUE(corrido.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    }
    EXPECT_TRUE(corrido.contains(QRegularExpression(QStringLiteral("Nº Lançto ==>\\s+7"))));
    EXPECT_FALSE(corrido.contains(QStringLiteral("T.O.T.A.L."))) << t.toStdString();
    // 149,99 is what the two values would add up to, so finding it would mean that a total is
    // printed under another label.
    EXPECT_FALSE(corrido.contains(QStringLiteral("149,99"))) << t.toStdString();
}

// A save the database refuses stores nothing: neither the run, nor its titles, nor any
// customer's readjusted value.
TEST_F(ContratoManutencaoTest, ARefusedSaveLeavesTheCustomersValuesAsTheyWere) {
    cliente({});
    auto j = abre();
    Driver d(j.get());
    // The 10% matters here: had the save gone halfway, the customer would be left with 109.99
    // instead of 99.99.
    filtra(d, QStringLiteral("20062024"), QStringLiteral("10"));
    // A title already under the run's key makes the apply fail.
    titulo({.numero = 7, .valor = 10, .cliente = 30, .documento = QStringLiteral("CM"), .caixa = QStringLiteral("CM")});
    grava(d);
    // This is the one message. The questions about printing and e-mail do not appear, as they
    // belong to a run that was stored.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Já Existe um Registro de Contas a Receber com CAIXA = 'CM', DOCUMENTO = 'CM', "
                               "CLIENTE = 30, NUMERO = 7, SERIE = '1', PARCELA = 1. Verifique...")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTRATO_MANUTENCAO")), QStringList{"0"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLI_VALOR_CONTRATO_MANUTENCAO FROM CAD_PESSOA WHERE CADASTRO = 30")),
              QStringList{QStringLiteral("99.99")});
    // The single title left is the one planted by the test; the run added none.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE CAIXA = 'CM'")), QStringList{"1"});
}

// What the print options were opened with.
struct Entrega {
    // The numbers start at values a hand-over does not use, so a destination of 0 found later was
    // really passed and is not just what the field held before.
    int aberturas = 0;
    int destino = -1;
    bool decimo = false;
    QString caixa, documento, serie, filtro;
    int cliente = -1, numero = -1;
    std::vector<ChaveTituloReceber> titulos;
};

// Takes the place of the print options screen: it notes the globals as they stand when it is shown
// and then closes itself. This makes the hand-over visible without printing anything.
class OpcaoImpressaoSubstituta : public QDialog {
public:
    OpcaoImpressaoSubstituta(Entrega& e, QWidget* pai) : QDialog(pai), e_(e) {}

protected:
    void showEvent(QShowEvent* ev) override {
        // The globals are copied at this moment because they do not keep their values: the
        // thirteenth flag, for one, is false again once the caller has control back.
        QDialog::showEvent(ev);
        ++e_.aberturas;
        e_.destino = contador_linhas_impressao;
        e_.decimo = cobranca_13_salario;
        e_.caixa = documento_referencia;
        e_.documento = tipo_documento;
        e_.serie = serie_documento;
        e_.cliente = cliente_selecionado;
        e_.numero = numero_documento;
        e_.filtro = filtro_relatorio;
        e_.titulos = titulos_boleto_contrato;
        // The close waits for the event loop. A reject made right here would come before the loop
        // of a modal exec had started, and nothing would be left to end it.
        QTimer::singleShot(0, this, &QDialog::reject);
    }

private:
    // A reference and not a copy, so what was noted is still there after the dialog is destroyed.
    // The owner must live longer than the dialog.
    Entrega& e_;
};

struct SubstituiOpcaoImpressao {
    Entrega e;
    SubstituiOpcaoImpressao() {
        // Registering under the screen's own name replaces the real one. The lambda keeps a
        // pointer to this object, so the registration must not outlive it.
        registerScreen(QStringLiteral("frmmov_contas_receber_opcao_impressao"),
                       [this](QWidget* pai) -> std::unique_ptr<QDialog> {
                           return std::make_unique<OpcaoImpressaoSubstituta>(e, pai);
                       });
    }
    ~SubstituiOpcaoImpressao() { registra_telas_receber(); }
};

// "Imprimir" on a run not yet stored saves it first and then hands the chosen titles to the
// print options; "E-mail" of a stored thirteenth run hands them with destination 5 and the flag.
TEST_F(ContratoManutencaoTest, TheChargeGoesToThePrintOptionsWithTheChosenTitles) {
    cliente({.decimo = QStringLiteral("2")});
    ClienteContrato b;
    b.codigo = 31;
    b.nome = QStringLiteral("BRUNO CONTRATO");
    b.decimo = QStringLiteral("2");
    cliente(b);
    SubstituiOpcaoImpressao opcao;
    auto j = abre();
    Driver d(j.get());
    filtra(d, QStringLiteral("20062024"), QString(), true);
    // F7 clears every mark, a double click marks Bruno again.
    messages().answers = {true};
    // F7 works on the grid, so the focus goes there first. It asks for confirmation, which the
    // answer above gives.
    d.foca(QStringLiteral("dbtitulos"));
    d.tecla(Qt::Key_F7);
    // Each chosen title ends in "|7|2" in the list, so a count of 0 means that no mark is left.
    EXPECT_EQ(lista(janela(j)).join(QLatin1Char(';')).count(QStringLiteral("|7|2")), 0);
    auto* grade = j->findChild<QTableView*>(QStringLiteral("dbtitulos"));
    ASSERT_NE(grade, nullptr);
    // The titles follow the customers' codes, 30 and then 31, so row 1 is Bruno. Index 0 would
    // mark Ana again.
    const QModelIndex segunda = grade->model()->index(1, 0);
    // A double click is a press on the row, then the double click on it.
    QTest::mousePress(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(segunda).center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(segunda).center());
    mensagens();
    // Not stored yet: the save comes first; no customer list, the charge yes, no e-mail.
    messages().answers = {false, true, false};
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Desejas Imprimir os Dados dos Clientes do Contrato de Manutenção ?"),
                           QStringLiteral("Confirmação: Desejas Imprimir a Cobrança dos Contratos de Manutenção ?"),
                           QStringLiteral("Confirmação: Desejas Enviar E-mail da Cobrança dos Contratos de Manutenção ?")}));
    // The run keeps 7, since nobody else took the number this time, and '2' records that it is a
    // thirteenth run.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, GERAR_13_SALARIO_MANUTENCAO FROM MOV_CONTRATO_MANUTENCAO")),
              QStringList{QStringLiteral("7|2")});
    // The full key of Bruno's title: company, the two 'CM' codes, customer, run number, series and
    // instalment. Ana's title is in the same run, so finding this key alone proves that the marks
    // were followed.
    const ChaveTituloReceber bruno{1, QStringLiteral("CM"), QStringLiteral("CM"), 31, 7, QStringLiteral("1"), 1};
    EXPECT_EQ(opcao.e.aberturas, 1);
    // Destination 0 comes from the print button and 5 from the e-mail button. The thirteenth flag
    // is false here although the run is a thirteenth one: it goes along with the e-mail alone.
    EXPECT_EQ(opcao.e.destino, 0);
    EXPECT_FALSE(opcao.e.decimo);
    EXPECT_EQ(opcao.e.caixa, QStringLiteral("CM"));
    EXPECT_EQ(opcao.e.documento, QStringLiteral("CM"));
    EXPECT_EQ(opcao.e.serie, QStringLiteral("1"));
    // The customer is 0 because the titles chosen may belong to several customers. What limits the
    // charge is the list of titles and the filter built from it.
    EXPECT_EQ(opcao.e.cliente, 0);
    EXPECT_EQ(opcao.e.numero, 7);
    EXPECT_TRUE(opcao.e.titulos == std::vector<ChaveTituloReceber>{bruno});
    EXPECT_EQ(opcao.e.filtro, monta_filtro_titulos_selecionados({bruno}));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("8")) << "a new run follows the save";

    // The stored run, opened again: read only, "Alterar" refused, its e-mail a thirteenth one.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("7"));
    // Leaving the number field makes the window read run 7. The save button is then disabled, and
    // both titles are listed whatever was chosen before.
    d.foca(QStringLiteral("edtemissao"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_EQ(lista(janela(j)).size(), 2);
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: O Contrato de Manutenção já foi Fechado. Impossível Alterar o Registro. "
                               "Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtvendedor"));
    // Read again, no title is chosen: F6 chooses them all.
    d.clica(QStringLiteral("btnemail"));
    // The marks were not stored, so a run read back has none. The e-mail is refused before the
    // print options open, and the count of openings stays at 1.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Nenhum Título foi Selecionado. Verifique...")});
    EXPECT_EQ(opcao.e.aberturas, 1);
    // F6, like F7, asks before it changes all the marks.
    messages().answers = {true};
    d.tecla(Qt::Key_F6);
    d.clica(QStringLiteral("btnemail"));
    EXPECT_EQ(opcao.e.aberturas, 2);
    EXPECT_EQ(opcao.e.destino, 5);
    EXPECT_TRUE(opcao.e.decimo);
    EXPECT_EQ(opcao.e.titulos.size(), 2u);
    // If the flag stayed set, the next charge of a monthly run would be treated as a thirteenth.
    EXPECT_FALSE(cobranca_13_salario) << "the flag does not outlive the hand-over";
}

// Deleting a run takes its titles away; a cash payment on one of them is taken back from the
// account first, and a cheque no longer in the company's hands stops the deletion.
TEST_F(ContratoManutencaoTest, DeletingARunReversesPaymentsBehindTheChequeGate) {
    struct Caso {
        const char* nome;
        const char* cheque;  // status of the cheque that paid, none: paid in cash
        bool excluido;
    };
    // The order matters. The cash case ends with its run and title deleted, while the cheque case
    // leaves both behind, so it has to come last: the cleaning at the top of the loop does not
    // cover the receivable titles.
    const Caso casos[] = {{"cash payment", nullptr, true}, {"deposited cheque", "Depósito Pendente", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTRATO_MANUTENCAO");
        executa("DELETE FROM CAD_PESSOA WHERE CADASTRO = 30");
        cliente({});
        auto j = abre();
        Driver d(j.get());
        // The number is read from the screen because it changes: the first pass stores run 7 and
        // the second gets a later one.
        const QString numero = d.texto(QStringLiteral("edtnumero"));
        filtra(d);
        grava(d);
        // Nothing is inserted here: these fields repeat the key of the title that the save has
        // just made, so that the payment is attached to it.
        TituloTeste t;
        t.numero = numero.toInt();
        t.cliente = 30;
        t.caixa = t.documento = QStringLiteral("CM");
        if (c.cheque) {
            // The cheque has number 5, and the payment below names the same 5, which ties the two
            // together. Its status is what stops the deletion.
            executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR, VENCIMENTO, TITULAR, "
                    "CONTA, NUMERO_CHEQUE) VALUES (1, 5, 30, '" + std::string(c.cheque) +
                    "', 40, DATE '2024-07-20', 'ANA', 3, 5)");
            pagamento(t, 1, kHoje, 40, 0, 0, kCofre, kChequeCliente, 5);
        } else {
            // A payment of 40 on a title of 99.99 leaves it partly paid, so the deletion has a
            // payment to take back and not just a title to remove.
            pagamento(t, 1, kHoje, 40);
        }
        // Taken after the payment: for the cheque the balance must be the same after the refused
        // deletion.
        const QString saldoAntes = QString::number(saldoConta(c.cheque ? kCofre : kCaixa));
        mensagens();
        d.digita(QStringLiteral("edtnumero"), numero);
        d.foca(QStringLiteral("edtemissao"));
        messages().answers = {true, true};  // the notice, then the question
        // The handler does nothing to the window that opens. It is there for the cheque case, in
        // which the deletion shows the situation of the cheque.
        const QStringList abertas =
            comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); }, {[](Driver&) {}});
        const int restam = linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE CAIXA = 'CM'")).value(0).toInt();
        if (c.excluido) {
            EXPECT_EQ(mensagens(),
                      (QStringList{QStringLiteral("Atenção: Excluíndo o Contrato de Manutenção\ro Sistema irá Estornar "
                                                  "todas as Parcelas do Contas a Receber."),
                                   QStringLiteral("Exclusão: Desejas Realmente Excluir o Contrato de Manutenção|") +
                                       numero + QStringLiteral(" ?")}));
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTRATO_MANUTENCAO")), QStringList{"0"});
            EXPECT_EQ(restam, 0);
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringList{"0"});
            // The payment was the one movement of this account, so taking it back brings the
            // balance to zero.
            EXPECT_EQ(saldoConta(kCaixa), 0) << "the payment's line is taken back";
        } else {
            // Instead of a message, the refusal opens the window with the cheque's situation. Run,
            // title and balance remain as they were.
            EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_situacao_cheque_contas_receber")});
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTRATO_MANUTENCAO")), QStringList{"1"});
            EXPECT_EQ(restam, 1);
            EXPECT_EQ(QString::number(saldoConta(kCofre)), saldoAntes);
        }
        confereContas();
    }
}

// The charge e-mailed from a stored run, against an SMTP server on loopback: the print options
// take the boleto, there is one collection account, and each chosen title with a balance goes
// to its customer in a mail of its own, whose text names the thirteenth on a thirteenth run.
class ContratoEmailTest : public ContratoManutencaoTest {
protected:
    void SetUp() override {
        ContratoManutencaoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The folder receives the temporary files of the boletos. Without it the mails would fail
        // for a reason that has nothing to do with the test.
        ASSERT_TRUE(pasta_.isValid());
        diretorio_temp = pasta_.filePath(QStringLiteral("Temp"));
        // The hook that opens the e-mail window is kept and switched off for the test. TearDown
        // puts it back, as it is a global that other tests use.
        janelaEmail_ = abre_janela_email;
        abre_janela_email = nullptr;
        envio_email_lote = envio_email_silencioso = false;
        // Writes the e-mail account so that it points at the test's own server, which catches the
        // mails instead of delivering them.
        net::teste::contaEmailNoServidor(banco(), smtp_);
        empresa("IMPRIME_BOLETO_BANCARIO = '2', OPCAO_BOLETO_BANCARIO = 'WINDOWS'");
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9101, 'MARINGA', 'PR')");
        // Makes account 2 ready to issue boletos, with its bank, branch, agreement, portfolio and
        // first number.
        executa("UPDATE CAD_CONTA SET BANCO = 237, GERA_BOLETO_BANCARIO = '2', NOME_CEDENTE_BOLETO = 'LOJA MODELO', "
                "CNPJ_CPF_BOLETO = '11.222.333/0001-81', TIPO_PESSOA_BOLETO = 'Jurídica', AGENCIA = '1234', "
                "DIGITO_AGENCIA = 3, NUMERO_CONTA = '99887', DIGITO_NUMERO_CONTA = 0, NUMERO_CONVENIO_BOLETO = 1234567, "
                "NUMERO_CARTEIRA_BOLETO = 9, ENDERECO_BOLETO = 'AV BRASIL 100', CIDADE_BOLETO = 9101, "
                "TIPO_DOCUMENTO_BOLETO = 'DUPLICATA MERCANTIL', NUMERO_INICIAL_BOLETO = 12 "
                "WHERE EMPRESA = 1 AND CADASTRO = 2");
        // Three contract customers paying the thirteenth, each with an e-mail.
        for (const auto& [codigo, nome, email] :
             {std::tuple{30, "ANA CONTRATO", "ana@cliente.test"}, std::tuple{31, "BRUNO CONTRATO", "bruno@cliente.test"},
              std::tuple{32, "CARLA CONTRATO", "carla@cliente.test"}}) {
            // The three customers pay the thirteenth, so the same ones serve the monthly run and
            // the thirteenth run. The differing addresses let a mail be traced to its title.
            ClienteContrato c;
            c.codigo = codigo;
            c.nome = QString::fromLatin1(nome);
            c.decimo = QStringLiteral("2");
            cliente(c);
            executa("UPDATE CAD_PESSOA SET EMAIL = '" + std::string(email) +
                    "', ENDERECO = 'RUA DAS FLORES', NUMERO_ENDERECO = '45', BAIRRO = 'CENTRO', CEP = '87.010-000', "
                    "CIDADE = 9101, CNPJ_CPF = '123.456.789-09' WHERE CADASTRO = " +
                    std::to_string(codigo));
        }
    }
    void TearDown() override {
        abre_janela_email = janelaEmail_;
        // The hook and the SMTP connection are let go before the base teardown, and while the
        // server, a member of this fixture, still exists.
        sonda_conexao_internet = nullptr;
        libera_conexao_smtp();
        diretorio_temp.clear();
        ContratoManutencaoTest::TearDown();
    }

    // Each mail caught: to whom, the subject, whether the text has `frase`, the attachment.
    QStringList mails(const QString& frase) const {
        QStringList l;
        // The server notes one event for each mail, with the path of the stored message. Part 0 of
        // the message is the text and part 1 the attachment. The events pile up for as long as the
        // server lives, so a second call also returns the earlier mails.
        for (const QJsonObject& e : smtp_.Eventos(QStringLiteral("mensagem"))) {
            const QJsonObject msg = net::teste::ServidorSmtp::LeMensagem(e[QStringLiteral("arquivo")].toString());
            const QJsonArray partes = msg[QStringLiteral("partes")].toArray();
            l << QStringLiteral("%1|%2|%3|%4")
                     .arg(e[QStringLiteral("para")].toArray().at(0).toString(), msg[QStringLiteral("assunto")].toString(),
                          partes.at(0).toObject()[QStringLiteral("texto")].toString().contains(frase)
                              ? QStringLiteral("frase")
                              : QStringLiteral("sem frase"),
                          partes.at(1).toObject()[QStringLiteral("arquivo")].toString());
        }
        return l;
    }

    QTemporaryDir pasta_;
    net::teste::ServidorSmtp smtp_;
    std::function<void()> janelaEmail_;
};

TEST_F(ContratoEmailTest, TheEmailRunSendsOneMailPerChosenTitle) {
    const QString mensal = QStringLiteral("Segue em Anexo o Boleto Bancário Referente a Mensalidade do Sistema.");
    const QString decimo =
        QStringLiteral("Segue em Anexo o Boleto Bancário Referente ao 13º Salário da Mensalidade do Sistema.");
    struct Caso {
        const char* nome;
        bool decimo;
        QString frase;
    };
    // The two phrases differ just in naming the thirteenth, so finding one of them tells which
    // flag reached the mail.
    const Caso casos[] = {{"monthly run", false, mensal}, {"thirteenth run", true, decimo}};
    const QString assunto = QStringLiteral("Comunicado da Emissão do Boleto Bancário");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The number of mails already caught. The second case uses it to skip those of the first.
        const std::size_t antes = smtp_.Eventos(QStringLiteral("mensagem")).size();
        auto j = abre();
        Driver d(j.get());
        const QString numero = d.texto(QStringLiteral("edtnumero"));
        filtra(d, QStringLiteral("20062024"), QString(), c.decimo);
        ASSERT_EQ(lista(janela(j)).size(), 3);
        // Bruno's mark taken off by a double click on his row.
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbtitulos"));
        ASSERT_NE(grade, nullptr);
        const QPoint bruno = grade->visualRect(grade->model()->index(1, 0)).center();
        QTest::mousePress(grade->viewport(), Qt::LeftButton, {}, bruno);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, bruno);
        // A line that begins with 31 and ends in a bar is Bruno's title without its mark. This is
        // checked first, since the missing mail proves nothing if the double click did not work.
        const QString linhaBruno = lista(janela(j)).value(1);
        ASSERT_TRUE(linhaBruno.startsWith(QStringLiteral("31|")) && linhaBruno.endsWith(QLatin1Char('|')))
            << linhaBruno.toStdString();
        // Stored: no customer list, no printed charge, the e-mail yes; the print options take the
        // boleto.
        messages().answers = {false, false, true};
        // The handler chooses the boleto in the real print options, which open once for the whole
        // run and not once for each title.
        const QStringList abertas = comJanelas(
            [&d] {
                d.foca(QStringLiteral("btngravar"));
                d.tecla(Qt::Key_F10);
            },
            {[](Driver& o) {
                o.clica(QStringLiteral("rbboleto_bancario"));
                o.clica(QStringLiteral("btnselecionar"));
            }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_contas_receber_opcao_impressao")});
        const QString enviado = QStringLiteral("Atenção: O E-mail foi Enviado com Sucesso.");
        // Three questions and then one success message for each mail: two, as Bruno was not
        // chosen.
        EXPECT_EQ(mensagens(),
                  (QStringList{
                      QStringLiteral("Confirmação: Desejas Imprimir os Dados dos Clientes do Contrato de Manutenção ?"),
                      QStringLiteral("Confirmação: Desejas Imprimir a Cobrança dos Contratos de Manutenção ?"),
                      QStringLiteral("Confirmação: Desejas Enviar E-mail da Cobrança dos Contratos de Manutenção ?"),
                      enviado, enviado}));
        // The phrase is looked for in all the mails, but just those after the first `antes` are
        // compared. They are sorted because the order of sending is not part of what is checked.
        QStringList enviados = mails(c.frase).mid(static_cast<int>(antes));
        enviados.sort();
        // Both attachments are Boleto_01.pdf: the count starts again with each mail, since each
        // carries the boleto of one title.
        EXPECT_EQ(enviados, (QStringList{QStringLiteral("ana@cliente.test|") + assunto +
                                             QStringLiteral("|frase|Boleto_01.pdf"),
                                         QStringLiteral("carla@cliente.test|") + assunto +
                                             QStringLiteral("|frase|Boleto_01.pdf")}));
        // Only the mailed titles took a boleto number.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE, NUMERO_DOCUMENTO_BOLETO IS NOT NULL FROM MOV_CONTAS_RECEBER "
                                        "WHERE CAIXA = 'CM' AND NUMERO = ") +
                         numero + QStringLiteral(" ORDER BY CLIENTE")),
                  (QStringList{QStringLiteral("30|true"), QStringLiteral("31|false"), QStringLiteral("32|true")}));
        // Checked after the thirteenth run too: the flag that chose the text of the mail is false
        // again.
        EXPECT_FALSE(cobranca_13_salario);
    }
}

}  // namespace
}  // namespace zx::test
