// The daily detailed receivables report (payments by section with each title's current
// balance) and the instalment credit control (principal, interest and discounts received per
// day beside the till's sale interest), through their windows, read on the printed PDF.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/receivables/fixture_receber.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zx {
namespace {

using test::Driver;
using test::TituloTeste;

// Shared base for both reports. The derived classes seed the movement and fill the period, abre
// opens the window by its name, and imprime runs "Filtrar" and reads the PDF. Printing goes
// straight to a file through the global printer options, so no preview appears in these tests.
class RelDiarioCrediarioTest : public test::ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the parent's SetUp leaves that function but not this one.
        // Without this test the lines below would go on to use a database that was not prepared.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        pausa_final_barra_progresso = 0;
        // The options are emptied first and the file path set after; the other way round, the path
        // would be lost.
        forms::impressora_relatorios = {};
        forms::impressora_relatorios.outputFile = dir_.filePath(QStringLiteral("relatorio.pdf"));
        forms::configura_impressora_relatorios = nullptr;
        empresa("NOME = 'LOJA ZENTORIX LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4'");
        registra_telas_banco();
    }
    void TearDown() override {
        // The options are global and name a file inside dir_, which is deleted with the fixture.
        // They are cleared so that a later test does not print to a directory that is gone.
        forms::impressora_relatorios = {};
        ContasReceberTest::TearDown();
    }

    std::unique_ptr<QDialog> abre(const char* tela) {
        std::unique_ptr<QDialog> j = criaTela(QString::fromLatin1(tela));
        EXPECT_NE(j, nullptr);
        return j;
    }

    // A title with its kind-of-sale flags ("1"/"2").
    void tituloVenda(const TituloTeste& t, const char* a_vista, const char* entrada) {
        // The row has to exist before its flags can be changed. It is found again by number and
        // customer, so a test should not reuse a number for the same customer.
        titulo(t);
        executa(std::string("UPDATE MOV_CONTAS_RECEBER SET A_VISTA = '") + a_vista + "', ENTRADA = '" + entrada +
                "' WHERE NUMERO = " + std::to_string(t.numero) + " AND CLIENTE = " + std::to_string(t.cliente));
    }

    // "Filtrar" printed to the PDF file; its text, or empty when nothing was printed.
    QString imprime(Driver& d) {
        // Removes the file of the previous call. The test for its existence below then tells
        // whether this call printed, which the cases that expect no report depend on.
        QFile::remove(forms::impressora_relatorios.outputFile);
        test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {[](Driver& destino) {
                             destino.clica(QStringLiteral("rbImpressora"));
                             destino.clica(QStringLiteral("btnok"));
                         }});
        return QFile::exists(forms::impressora_relatorios.outputFile)
                   ? report::testing::pdfText(forms::impressora_relatorios.outputFile)
                   : QString();
    }

    // Types the text, or empties the field for an empty one.
    static void escreve(Driver& d, const char* campo, const char* texto) {
        if (*texto == '\0') {
            d.controle<QLineEdit>(QString::fromLatin1(campo))->clear();
        } else {
            d.digita(QString::fromLatin1(campo), QString::fromLatin1(texto));
        }
    }
    // Ticks or unticks a box by clicking it when it differs.
    static void marca(Driver& d, const char* caixa, bool marcada) {
        // The text of a check box reads "2" when ticked and "1" when not. Clicking just on a
        // difference lets the caller ask for a state without knowing the current one.
        if (d.texto(QString::fromLatin1(caixa)) != (marcada ? QStringLiteral("2") : QStringLiteral("1"))) {
            d.clica(QString::fromLatin1(caixa));
        }
    }

    // Takes a ready pattern, so the caller escapes dots and writes the blanks as \s+. It must fill
    // the printed line from edge to edge: an extra column or a missing amount makes it fail, where
    // a plain search would still find the part that is right.
    static QRegularExpression linha(const QString& padrao) {
        return QRegularExpression(QStringLiteral("(^|\\n)\\s*") + padrao + QStringLiteral("\\s*(\\n|$)"));
    }

    // Holds relatorio.pdf, the one output file of a test, and removes it when the fixture is
    // destroyed.
    QTemporaryDir dir_;
};

// ---- daily detailed ----

class DiarioDetalhadoTest : public RelDiarioCrediarioTest {
protected:
    // June 2024, today 20/06 at 2 % a month with 5 days of grace:
    //  1 cash sale paid 10/06; 2 down payment paid 11/06; 4 both flags "2" paid 12/06;
    //  3 instalment due 20/05 paid 01/06 and 10/06 (50.00 left, 10 days since the last payment);
    //  5 instalment settled 05/06; 6 of the exempted customer, 70.00 left after 02/06;
    //  7 instalment paid in May, outside the period.
    void movimento() {
        // The day is counted from 31/05/2024, so 1 is 01/06 and 10 is 10/06, while -29 gives
        // 02/05, the payment that has to stay outside the period.
        struct Pagamento {
            int dia;  // of June; below 1: of May
            double valor, juros, desconto;
        };
        struct Titulo {
            int numero;
            int cliente;
            double valor, saldo;
            QDate vencimento;  // empty: today
            const char* a_vista;
            const char* entrada;
            std::vector<Pagamento> pagamentos;
        };
        // The two flags choose the section: a_vista "2" for cash sales, entrada "2" for down
        // payments, both "1" for instalments. Title 4 has both at "2" and is expected in the first
        // two sections. Several expected totals below are worked out from these rows, so a change
        // here moves them too.
        const std::vector<Titulo> titulos = {
            {1, kCliente, 50, 0, {}, "2", "1", {{10, 50, 0, 0}}},
            {2, kCliente, 80, 0, {}, "1", "2", {{11, 80, 0, 0}}},
            {3, kCliente, 100, 50, QDate(2024, 5, 20), "1", "1", {{1, 30, 0, 0}, {10, 20, 1.5, 0.5}}},
            {4, kCliente, 40, 0, {}, "2", "2", {{12, 40, 0, 0}}},
            {5, kCliente, 60, 0, {}, "1", "1", {{5, 60, 0, 0}}},
            {6, kIsento, 100, 70, QDate(2024, 5, 1), "1", "1", {{2, 30, 0, 0}}},
            {7, kCliente, 25, 0, {}, "1", "1", {{-29, 25, 0, 0}}},
        };
        for (const Titulo& t : titulos) {
            TituloTeste tt;
            tt.numero = t.numero;
            tt.cliente = t.cliente;
            tt.valor = t.valor;
            tt.saldo = t.saldo;
            tt.vencimento = t.vencimento;
            // Takes the last payment in the list as the latest, so the payments of a title must be
            // given in date order and a title needs at least one. For title 3 this is 10/06, the
            // day its interest is counted from.
            tt.ultimo_pagamento = QDate(2024, 5, 31).addDays(t.pagamentos.back().dia);
            tituloVenda(tt, t.a_vista, t.entrada);
            // The payment sequence starts again at 1 for each title.
            int seq = 0;
            for (const Pagamento& p : t.pagamentos) {
                pagamento(tt, ++seq, QDate(2024, 5, 31).addDays(p.dia), p.valor, p.juros, p.desconto);
            }
        }
    }

    // The click toggles the date box, so this is meant for a window where it is still unticked, as
    // on opening.
    void periodo(Driver& d) {
        d.clica(QStringLiteral("cbfiltrar_data"));
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/06/2024"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("30/06/2024"));
    }
};

TEST_F(DiarioDetalhadoTest, PrintsThePaymentsInTheirSectionsWithTheTitlesBalanceToday) {
    movimento();
    auto j = abre("frmrel_contas_receber_diario_detalhado");
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório das Contas a Receber Diário Detalhado"));
    periodo(d);
    const QString texto = imprime(d);
    // Stops the test here when nothing was printed, instead of failing once for every row below.
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("LOJA ZENTORIX LTDA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Contas a Receber Diário Detalhado")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Data Recebimento ==>\\s+01/06/2024 à 30/06/2024"))))
        << texto.toStdString();

    struct Linha {
        const char* nome;
        const char* padrao;
    };
    // Both lines of title 3 repeat its value and its balance with 10 days of interest counted from
    // the last payment, grace or not: 10 x 3.333 x 2 / 100 x 50.00 / 100 = 0.33.
    static const Linha kLinhas[] = {
        {"cash sale", "NF\\s+1\\s+1\\s+20/06/2024\\s+12\\s+MARIA DAS DORES\\s+10/06/2024\\s+50,00\\s+50,00\\s+0,00\\s+0,00\\s+0,00"},
        {"down payment", "NF\\s+2\\s+1\\s+20/06/2024\\s+12\\s+MARIA DAS DORES\\s+11/06/2024\\s+80,00\\s+80,00\\s+0,00\\s+0,00\\s+0,00"},
        {"both flags", "NF\\s+4\\s+1\\s+20/06/2024\\s+12\\s+MARIA DAS DORES\\s+12/06/2024\\s+40,00\\s+40,00\\s+0,00\\s+0,00\\s+0,00"},
        {"first payment", "NF\\s+3\\s+1\\s+20/05/2024\\s+12\\s+MARIA DAS DORES\\s+01/06/2024\\s+100,00\\s+30,00\\s+0,00\\s+0,00\\s+50,33"},
        {"second payment", "NF\\s+3\\s+1\\s+20/05/2024\\s+12\\s+MARIA DAS DORES\\s+10/06/2024\\s+100,00\\s+20,00\\s+1,50\\s+0,50\\s+50,33"},
        {"settled", "NF\\s+5\\s+1\\s+20/06/2024\\s+12\\s+MARIA DAS DORES\\s+05/06/2024\\s+60,00\\s+60,00\\s+0,00\\s+0,00\\s+0,00"},
        {"exempted", "NF\\s+6\\s+1\\s+01/05/2024\\s+13\\s+JOSE ISENTO\\s+02/06/2024\\s+100,00\\s+30,00\\s+0,00\\s+0,00\\s+70,00"},
        {"cash total", "2 Parcelas\\s+VENDAS A VISTA ==>\\s+90,00\\s+90,00\\s+0,00\\s+0,00\\s+0,00"},
        {"down payment total", "2 Parcelas\\s+VENDAS C/ ENTRADA ==>\\s+120,00\\s+120,00\\s+0,00\\s+0,00\\s+0,00"},
        {"instalment total", "4 Parcelas\\s+RECEBIMENTOS NO CREDIARIO ==>\\s+360,00\\s+140,00\\s+1,50\\s+0,50\\s+170,66"},
        {"grand total", "8 Parcelas\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\.\\s+==>\\s+570,00\\s+350,00\\s+1,50\\s+0,50\\s+170,66"},
    };
    for (const Linha& l : kLinhas) {
        SCOPED_TRACE(l.nome);
        EXPECT_TRUE(texto.contains(linha(QString::fromLatin1(l.padrao)))) << texto.toStdString();
    }
    // Title 4 carries both flags and must print twice, once among the cash sales and once among
    // the down payments. Its 40.00 is thus in both section totals and twice in the grand total.
    EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("MARIA DAS DORES\\s+12/06/2024"))), 2);
    // The day title 7 was paid, outside the period.
    EXPECT_FALSE(texto.contains(QStringLiteral("02/05/2024")));
    // Sections in their order, each opening with its name; inside one, by day.
    const qsizetype vista = texto.indexOf(QStringLiteral("VENDAS A VISTA\n"));
    // The line break in the search text picks the line that opens the section. The total line has
    // the same name followed by an arrow and would otherwise match as well.
    const qsizetype entrada = texto.indexOf(QStringLiteral("VENDAS C/ ENTRADA\n"));
    const qsizetype crediario = texto.indexOf(QStringLiteral("RECEBIMENTOS NO CREDIARIO\n"));
    // A text not found gives -1. Once the first position is known to be valid, the two comparisons
    // below also prove that the other sections were found.
    ASSERT_GE(vista, 0);
    EXPECT_LT(vista, entrada);
    EXPECT_LT(entrada, crediario);
    // Title 6 was paid on 02/06 and title 5 on 05/06, so the order by day differs here from the
    // order by number.
    EXPECT_LT(texto.indexOf(QStringLiteral("02/06/2024")), texto.indexOf(QStringLiteral("05/06/2024")));
    for (const char* cabecalho : {"Vencto", "Nome do Cliente", "Recto", "Título", "Conced."}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(cabecalho))) << cabecalho;
    }
    test::confereContas();
}

TEST_F(DiarioDetalhadoTest, EachSectionBoxAddsItsSectionAndNoneGivesNoData) {
    movimento();
    auto j = abre("frmrel_contas_receber_diario_detalhado");
    Driver d(j.get());
    // One combination of the three section boxes and the grand total it must print. An empty
    // resumo marks the case with no section chosen, where a message takes the place of the report.
    struct Caso {
        const char* nome;
        bool vista, entrada, crediario;
        const char* resumo;  // empty: nothing to print
    };
    // Without a period the instalments also take title 7, paid in May: 4 + 1 = 5 lines, and 360.00
    // + 25.00 = 385,00 in value. Title 4 is in the first two cases alike, which gives 50 + 40 =
    // 90,00 and 80 + 40 = 120,00.
    static const Caso kCasos[] = {
        {"cash sales only", true, false, false, "2 Parcelas\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\.\\s+==>\\s+90,00"},
        {"down payments only", false, true, false, "2 Parcelas\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\.\\s+==>\\s+120,00"},
        // Without a date every payment of the company, May's too.
        {"instalments only", false, false, true, "5 Parcelas\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\.\\s+==>\\s+385,00"},
        {"none", false, false, false, ""},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // Starts each case from the three sections ticked, and marca then unticks those the case
        // leaves out.
        d.clica(QStringLiteral("btnlimpar"));
        marca(d, "cblistar_venda_a_vista", c.vista);
        marca(d, "cblistar_venda_entrada", c.entrada);
        marca(d, "cblistar_pagamento_crediario", c.crediario);
        const QString texto = imprime(d);
        if (*c.resumo == '\0') {
            EXPECT_TRUE(texto.isEmpty());
            // The message list is emptied by reading it, so the single message expected here
            // belongs to this attempt.
            EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                             "Informação: Não existem dados a serem exibidos no relatório. "
                                             "Verifique a sua seleção...")});
            continue;
        }
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromLatin1(c.resumo)))) << texto.toStdString();
        // Looks for the total line of each section and compares it with the box, so a section that
        // prints without being asked for fails as much as one that does not print.
        EXPECT_EQ(texto.contains(QStringLiteral("VENDAS A VISTA ==>")), c.vista);
        EXPECT_EQ(texto.contains(QStringLiteral("VENDAS C/ ENTRADA ==>")), c.entrada);
        EXPECT_EQ(texto.contains(QStringLiteral("RECEBIMENTOS NO CREDIARIO ==>")), c.crediario);
    }
    // "Limpar" ticks the three sections again and the order by name.
    d.clica(QStringLiteral("btnlimpar"));
    // The last case left the three boxes unticked, so finding them at "2" shows that "Limpar" set
    // them again.
    for (const char* caixa : {"cblistar_venda_a_vista", "cblistar_venda_entrada", "cblistar_pagamento_crediario",
                              "cbordem_alfabetica"}) {
        EXPECT_EQ(d.texto(QString::fromLatin1(caixa)), QStringLiteral("2")) << caixa;
    }
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("1"));
}

TEST_F(DiarioDetalhadoTest, OneDayIsOrderedByNameOrCodeAndTheCustomerRowFiltersTheTitlesCustomer) {
    // Both payments fall on the same day and in the same section. The day comes first in the
    // order, so name or code can be seen to decide only between lines of one day.
    const QDate dia(2024, 6, 10);
    TituloTeste maria;
    maria.numero = 8;
    tituloVenda(maria, "1", "1");
    pagamento(maria, 1, dia, 10);
    TituloTeste jose;
    jose.numero = 9;
    jose.cliente = kIsento;
    tituloVenda(jose, "1", "1");
    pagamento(jose, 1, dia, 15);

    auto j = abre("frmrel_contas_receber_diario_detalhado");
    Driver d(j.get());
    // Name and code disagree for these two customers: JOSE comes before MARIA, but 13 comes after
    // 12. The flag says which of them must be printed first.
    struct Caso {
        const char* ordem;
        bool jose_primeiro;  // JOSE ISENTO is 13, MARIA DAS DORES 12
    };
    static const Caso kCasos[] = {{"cbordem_alfabetica", true}, {"cbordem_numerica", false}};
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.ordem);
        marca(d, c.ordem, true);
        const QString texto = imprime(d);
        const qsizetype j13 = texto.indexOf(QStringLiteral("JOSE ISENTO"));
        const qsizetype m12 = texto.indexOf(QStringLiteral("MARIA DAS DORES"));
        // Both names must be present before their positions are compared, since a name not found
        // would give -1 and count as the first.
        ASSERT_GE(j13, 0);
        ASSERT_GE(m12, 0);
        EXPECT_EQ(j13 < m12, c.jose_primeiro);
    }
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("13"));
    // Return makes the window look the code up and fill in the name, which is checked before
    // printing.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("JOSE ISENTO"));
    const QString texto = imprime(d);
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Cliente ==>\\s+13\\s+- JOSE ISENTO"))))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("MARIA DAS DORES")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("1 Parcelas\\s+T\\.O\\.T\\.A\\.L\\."))));

    // The route is the customer's: only MARIA's line, by the route of her registration.
    executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (7, 'ROTA NORTE')");
    // Customer 12 is MARIA. The route is set on her registration and not on the title, so this
    // update is enough for her title to be found by it.
    executa("UPDATE CAD_PESSOA SET CLI_ROTA = 7 WHERE CADASTRO = 12");
    // A second click takes the customer filter off. Left on, it would ask for customer 13 on a
    // route that only customer 12 has, and nothing would print.
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    d.clica(QStringLiteral("cbfiltrar_rota"));
    d.digita(QStringLiteral("edtrota"), QStringLiteral("7"));
    d.tecla(Qt::Key_Return);
    const QString rota = imprime(d);
    EXPECT_TRUE(rota.contains(QRegularExpression(QStringLiteral("Rota ==>\\s+7\\s+- ROTA NORTE")))) << rota.toStdString();
    // linha asks for the whole line, so the pattern ends in .* to accept whatever follows the
    // amount paid. The interest and the balance are checked in the first test.
    EXPECT_TRUE(rota.contains(linha(QStringLiteral("NF\\s+8\\s+1\\s+20/06/2024\\s+12\\s+MARIA DAS DORES\\s+10/06/2024\\s+100,00\\s+10,00.*"))))
        << rota.toStdString();
    EXPECT_FALSE(rota.contains(QStringLiteral("JOSE ISENTO")));
}

TEST_F(DiarioDetalhadoTest, BadDatesStopFiltrarAtTheFieldAtFault) {
    auto j = abre("frmrel_contas_receber_diario_detalhado");
    Driver d(j.get());
    struct Caso {
        const char* inicial;
        const char* final_;
        const char* mensagem;
        const char* campo;
    };
    // In each case one date is wrong and the other right: an empty first date, then 31/06, a day
    // that June does not have. The message and the focus must point to the wrong one.
    static const Caso kCasos[] = {
        {"", "30/06/2024", "Atenção: Data Inicial não Informado ou Inválido. Verifique...", "edtdata_inicial"},
        {"01/06/2024", "31/06/2024", "Atenção: Data Final não Informado ou Inválido. Verifique...", "edtdata_final"},
    };
    // Ticked once, outside the loop, because a click in each pass would turn the filter off again.
    d.clica(QStringLiteral("cbfiltrar_data"));
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.mensagem);
        escreve(d, "edtdata_inicial", c.inicial);
        escreve(d, "edtdata_final", c.final_);
        EXPECT_TRUE(imprime(d).isEmpty());
        EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.campo));
    }
}

// ---- instalment credit control ----

class ControleCrediarioTest : public RelDiarioCrediarioTest {
protected:
    // Records a till receipt with its sale interest. Emission date, status and interest are the
    // values that the tests vary; of the statuses they use, "Faturado" is the one whose interest
    // reaches the report.
    void cupom(int numero, const QDate& emissao, const char* status, double juros) {
        executa("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_SERIE_CRIPTOGRAFADO, "
                "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO, EMISSAO, STATUS, VALOR_JUROS) VALUES "
                "(1, '001', 2024, " +
                std::to_string(numero) + ", 'X', 'X', 'X', DATE '" +
                emissao.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "', '" + status + "', " +
                std::to_string(juros) + ")");
    }
    // This window has no date box to tick, so just the two fields are filled. They go through
    // escreve because the tests also pass an empty date, which has to clear what the previous case
    // typed.
    void periodo(Driver& d, const char* de = "01/06/2024", const char* ate = "30/06/2024") {
        escreve(d, "edtdata_inicial", de);
        escreve(d, "edtdata_final", ate);
    }
};

TEST_F(ControleCrediarioTest, PrintsEachDaysPrincipalInterestDiscountAndTheTillsInterest) {
    const QDate dia(2024, 6, 10);
    TituloTeste a;
    a.numero = 1;
    tituloVenda(a, "1", "1");
    // Principal is the amount paid less the interest in it plus the discount given. Here that is
    // 90.00 - 0.00 + 10.00 = 100.00, and for the next title 55.00 - 5.00 + 0.00 = 50.00, which
    // together make the 150,00 expected for the day.
    pagamento(a, 1, dia, 90, 0, 10);  // 90.00 with 10.00 forgiven: 100.00 of principal
    TituloTeste b;
    b.numero = 2;
    tituloVenda(b, "1", "1");
    pagamento(b, 1, dia, 55, 5);  // 5.00 of it interest: 50.00 of principal
    // Paid on 01/07, one day after the period: neither its amount nor its day may appear.
    pagamento(b, 2, QDate(2024, 7, 1), 45);
    TituloTeste vista;
    vista.numero = 3;
    // The cash sale and the down payment below are received on the same day as the instalments but
    // are not instalment credit. Counted in, their 70.00 and 40.00 would raise the day's 150,00 to
    // 260,00.
    tituloVenda(vista, "2", "1");
    pagamento(vista, 1, dia, 70);
    TituloTeste entrada;
    entrada.numero = 4;
    tituloVenda(entrada, "1", "2");
    pagamento(entrada, 1, dia, 40);
    cupom(1, dia, "Faturado", 3);
    cupom(2, QDate(2024, 6, 12), "Faturado", 7.25);
    // Same day as the receipt above but cancelled: if it counted, the line of 12/06 would print
    // 107,25 and not 7,25.
    cupom(3, QDate(2024, 6, 12), "Cancelado", 100);
    cupom(4, QDate(2024, 6, 15), "Pendente", 9);
    // Recorded last but dated first, so the order of the report has to come from the day. No
    // payment was received on 03/06, and its line must appear from the till's interest alone.
    cupom(5, QDate(2024, 6, 3), "Faturado", 1);

    auto j = abre("frmrel_controle_crediario");
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório do Controle do Crediário"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    periodo(d);
    const QString texto = imprime(d);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório do Controle do Crediário")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Emissão ==>\\s+01/06/2024 à 30/06/2024"))))
        << texto.toStdString();
    struct Linha {
        const char* nome;
        const char* padrao;
    };
    // The days come from the payments and the till receipts joined: 10/06 has both, 03/06 and
    // 12/06 just the till's. The interest total is 1.00 + 3.00 + 7.25 = 11,25, without the
    // cancelled and the pending receipts.
    static const Linha kLinhas[] = {
        {"till interest only, before any receipt", "03/06/2024\\s+0,00\\s+0,00\\s+0,00\\s+1,00"},
        {"receipts and till interest", "10/06/2024\\s+150,00\\s+5,00\\s+10,00\\s+3,00"},
        {"till interest only", "12/06/2024\\s+0,00\\s+0,00\\s+0,00\\s+7,25"},
        {"totals", "T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+150,00\\s+5,00\\s+10,00\\s+11,25"},
    };
    for (const Linha& l : kLinhas) {
        SCOPED_TRACE(l.nome);
        EXPECT_TRUE(texto.contains(linha(QString::fromLatin1(l.padrao)))) << texto.toStdString();
    }
    // The period in the heading shows 01/06 and 30/06, so these three dates are found first in the
    // lines themselves.
    EXPECT_LT(texto.indexOf(QStringLiteral("03/06/2024")), texto.indexOf(QStringLiteral("10/06/2024")));
    EXPECT_LT(texto.indexOf(QStringLiteral("10/06/2024")), texto.indexOf(QStringLiteral("12/06/2024")));
    // A receipt not "Faturado" adds nothing, not even its day.
    EXPECT_FALSE(texto.contains(QStringLiteral("15/06/2024")));
    EXPECT_FALSE(texto.contains(QStringLiteral("01/07/2024")));
    for (const char* cabecalho : {"Recebido", "Concedido", "na Venda"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(cabecalho))) << cabecalho;
    }
    test::confereContas();
}

TEST_F(ControleCrediarioTest, ThePeriodIsRequiredAndAnEmptyOneGivesNoData) {
    TituloTeste a;
    tituloVenda(a, "1", "1");
    // One instalment payment inside June, outside the periods that must find nothing, and the one
    // amount of the last report.
    pagamento(a, 1, QDate(2024, 6, 10), 20);
    auto j = abre("frmrel_controle_crediario");
    Driver d(j.get());
    struct Caso {
        const char* de;
        const char* ate;
        const char* mensagem;
    };
    // The first two cases are stopped by the check of the dates. The last two have valid dates and
    // get as far as the search: a period that ends before it begins is not refused, it just holds
    // no payment, the same as July.
    static const Caso kCasos[] = {
        {"", "30/06/2024", "Atenção: Data Inicial não Informado ou Inválido. Verifique..."},
        {"01/06/2024", "", "Atenção: Data Final não Informado ou Inválido. Verifique..."},
        {"30/06/2024", "01/06/2024",
         "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção..."},
        {"01/07/2024", "31/07/2024",
         "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção..."},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.mensagem);
        // Both dates are written again in each pass, so nothing typed for one case is left for the
        // next.
        periodo(d, c.de, c.ate);
        EXPECT_TRUE(imprime(d).isEmpty());
        EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    // The same window, after four refusals, must still print. The line shows 20,00 of principal
    // and zero in the till's column, since no receipt was recorded in this test.
    periodo(d);
    EXPECT_TRUE(imprime(d).contains(linha(QStringLiteral("10/06/2024\\s+20,00\\s+0,00\\s+0,00\\s+0,00"))));
}

}  // namespace
}  // namespace zx
