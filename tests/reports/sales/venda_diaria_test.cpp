// The daily sales summary (one grid line per day) and the daily sales detailed report (every
// title kind by kind), through their windows, the printouts read from the PDF the preview saved.

#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "finance/receivables/fixture_receber.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace zx {
namespace {

using test::Driver;

// A receivable title as a sale (or a renegotiation) leaves it.
struct TituloVenda {
    // "NF" and "CF" count as sales in venda(); "RT" marks the renegotiation, which can only
    // contribute through its settlements.
    const char* documento;
    const char* caixa;
    const char* serie;
    int numero;
    int parcela;
    int cliente;
    // The issue date alone places a sale in a day. The due date plays no part, since titulo()
    // stores this same date as VENCIMENTO.
    QDate emissao;
    double valor;
    // Flags are stored as text: "2" means set and "1" means not set. a_vista and entrada are
    // independent, so both may be "2" on one title.
    const char* a_vista;
    const char* entrada;
    const char* referencia;
};

// A settlement of title `titulo` (an index into the titles; -1: of a title that is not there).
struct Recebimento {
    // Counts from zero in kTitulos, so inserting or reordering titles there silently changes which
    // title a settlement belongs to. Test for a negative value before using it as an index.
    int titulo;
    int seq;
    // The day that receives the amount, whatever the title's own issue date. Title 7 is issued on
    // 20 May but its two settlements fall on 13 and 14 June.
    QDate data;
    double valor;
};

QDate junho(int dia) {
    return QDate(2024, 6, dia);
}

// June 2024 of two customers, 12 MARIA DAS DORES and 13 JOSE ISENTO.
const TituloVenda kTitulos[] = {
    {"NF", "NF", "1", 101, 1, 12, junho(10), 150.00, "2", "1", "NOTA 101"},
    {"CF", "001", "2024", 55, 1, 13, junho(10), 49.90, "2", "1", "CUPOM 55"},
    {"NF", "NF", "1", 102, 1, 13, junho(10), 80.00, "1", "2", "NOTA 102"},
    // Both flags: cash and down payment at once.
    {"NF", "NF", "1", 103, 1, 12, junho(11), 40.00, "2", "2", "NOTA 103"},
    {"CF", "001", "2024", 56, 2, 12, junho(11), 150.25, "1", "1", "CUPOM 56"},
    {"CF", "001", "2024", 56, 1, 12, junho(11), 150.00, "1", "1", "CUPOM 56"},
    // A renegotiation is no sale; its settlements are credit received.
    {"RT", "RT", "1", 7, 1, 13, junho(5), 200.00, "1", "1", "RENEGOCIACAO 7"},
    // Sold in May, received in June.
    {"NF", "NF", "1", 90, 1, 12, QDate(2024, 5, 20), 120.00, "1", "1", "NOTA 90"},
    {"NF", "NF", "1", 104, 1, 13, QDate(2024, 7, 1), 999.00, "2", "1", "NOTA 104"},
};

// Only settlements of titles with neither flag set count as credit received. For June that leaves
// 150,00 + 60,00 + 45,50 + 30,00 = 285,50; the first row and the last one must stay out.
const Recebimento kRecebimentos[] = {
    {0, 1, junho(10), 150.00},  // a cash title settled: no credit
    {5, 1, junho(20), 150.00},
    {6, 1, junho(12), 60.00},
    {7, 1, junho(13), 45.50},
    {7, 2, junho(14), 30.00},
    {-1, 1, junho(13), 77.77},  // its title is gone
};

// The order matters: the values index kNomesTipo, the checkbox names in lista() and the sums in
// confere(), and they give the order of the groups in the report. In the summary the first two are
// also the column numbers, but kAPrazo (2) goes to column 3.
enum Tipo { kAVista, kEntrada, kAPrazo, kRecebido };
// Indexed by Tipo. confere() looks for each name alone on a line as the group heading, and again
// before " ==>" on the group's closing line.
const char* const kNomesTipo[] = {"VENDAS A VISTA", "VENDAS COM ENTRADA", "VENDAS A PRAZO", "RECEBIMENTOS NO CREDIARIO"};

bool venda(const TituloVenda& t) {
    return QLatin1String(t.documento) == QLatin1String("CF") || QLatin1String(t.documento) == QLatin1String("NF");
}
// The document kind is left out on purpose: a renegotiation passes here, so its settlements count
// as receipts, while tiposVenda() has already dropped it as a sale.
bool crediario(const TituloVenda& t) {
    return QLatin1String(t.a_vista) == QLatin1String("1") && QLatin1String(t.entrada) == QLatin1String("1");
}
// The kinds a title's sale counts in.
std::vector<Tipo> tiposVenda(const TituloVenda& t) {
    // The result holds zero, one or two kinds. A title with both flags gives cash and down
    // payment; credit needs both flags at "1", so it never comes together with the other two.
    std::vector<Tipo> v;
    if (!venda(t)) {
        return v;
    }
    if (QLatin1String(t.a_vista) == QLatin1String("2")) {
        v.push_back(kAVista);
    }
    if (QLatin1String(t.entrada) == QLatin1String("2")) {
        v.push_back(kEntrada);
    }
    if (crediario(t)) {
        v.push_back(kAPrazo);
    }
    return v;
}

// Knows just the two customers of the test rows: any code other than 12 comes out as JOSE ISENTO.
// A third customer in kTitulos needs a branch here.
QString nomeCliente(int cliente) {
    return cliente == 12 ? QStringLiteral("MARIA DAS DORES") : QStringLiteral("JOSE ISENTO");
}

// "1.234,56" as the reports print amounts.
QString reais(double v) {
    // Rounding to whole cents first keeps binary fractions and the drift of summed doubles out of
    // the text. 1234.56 becomes 123456, which splits into 1234 and 56.
    const qint64 centavos = qRound64(v * 100);
    QString inteiro = QString::number(std::llabs(centavos) / 100);
    // Inserts the dots from the right, so earlier insertions don't shift later positions. "1234"
    // gets one at index 1 and gives "1.234"; "150" starts at index 0 and gets none.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) {
        inteiro.insert(i, QLatin1Char('.'));
    }
    // The sign is added last because both parts are taken from the absolute value. The cents are
    // padded to two digits, so 5 cents prints as "0,05".
    return (centavos < 0 ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') +
           QStringLiteral("%1").arg(std::llabs(centavos) % 100, 2, 10, QLatin1Char('0'));
}

QString dataTexto(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Fields apart by blanks only, on one line.
QRegularExpression linhaPdf(const QStringList& campos) {
    // Each field is escaped because the dots in amounts and totals and the "+" in a label would
    // otherwise act as pattern characters.
    QStringList partes;
    for (const QString& c : campos) {
        partes << QRegularExpression::escape(c);
    }
    // The pattern must cover the whole line, so an extra or missing column fails the match. It
    // consumes the line breaks on both sides, which callers searching for consecutive lines must
    // allow for when they choose the next start offset.
    return QRegularExpression(QStringLiteral("(^|\\n)[ \\t]*") + partes.join(QStringLiteral("[ \\t]+")) +
                              QStringLiteral("[ \\t]*(\\n|$)"));
}

class VendaDiariaTest : public test::ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be checked here before the company row and the screens are touched.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        pausa_final_barra_progresso = 0;
        // The company name is looked for in the printed summary, and the paper is the same "Folha
        // A4" that emite() picks in the destination dialog.
        empresa("NOME = 'LOJA ZENTORIX LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4'");
        // Must run before abre(), which creates the windows by their registered names.
        relatorios_vendas::registra_telas_relatorios_vendas();
    }
    void TearDown() override {
        // What the lookup tests leave behind goes back to the program's start.
        consulta_clientes = consulta_vendedores = false;
        // These lookup settings are globals that outlive the test. Resetting them here also covers
        // a test that stopped halfway, because TearDown still runs after a failed assertion.
        origem_dados = QStringLiteral("Servidor");
        ContasReceberTest::TearDown();
    }

    void titulo(const TituloVenda& t) {
        // Writes an untouched title: both balances equal the full value and the due date equals
        // the issue date. Named parameters that occur more than once, such as :NUMERO and :VALOR,
        // are set a single time below.
        db::Statement st(banco(),
                         "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, "
                         "SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, A_VISTA, ENTRADA) "
                         "VALUES (1, :CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, :NUMERO, :SERIE, :PARCELA, :EMISSAO, "
                         ":EMISSAO, :VALOR, :VALOR, :VALOR, :REFERENCIA, :A_VISTA, :ENTRADA)");
        st.param("CAIXA") = QString::fromLatin1(t.caixa);
        st.param("DOCUMENTO") = QString::fromLatin1(t.documento);
        st.param("CLIENTE") = t.cliente;
        st.param("NUMERO") = t.numero;
        st.param("SERIE") = QString::fromLatin1(t.serie);
        st.param("PARCELA") = t.parcela;
        st.param("EMISSAO") = t.emissao;
        st.param("VALOR") = t.valor;
        st.param("REFERENCIA") = QString::fromLatin1(t.referencia);
        st.param("A_VISTA") = QString::fromLatin1(t.a_vista);
        st.param("ENTRADA") = QString::fromLatin1(t.entrada);
        st.execute();
    }
    // Turns a test row into the key that pagamento() takes, so the settlement points to the same
    // document, register, series, number, instalment and customer as the row titulo() inserted.
    static test::TituloTeste chave(const TituloVenda& t) {
        test::TituloTeste k;
        k.documento = QString::fromLatin1(t.documento);
        k.caixa = QString::fromLatin1(t.caixa);
        k.serie = QString::fromLatin1(t.serie);
        k.numero = t.numero;
        k.parcela = t.parcela;
        k.cliente = t.cliente;
        return k;
    }
    // The titles and settlements above; the settlement whose title is gone loses it after it
    // was written, as a deletion outside the system would leave it.
    void movimento() {
        // All titles go in before the first settlement, since the settlements refer to them by
        // index.
        for (const TituloVenda& t : kTitulos) {
            titulo(t);
        }
        // Issued on 1 June with neither flag set, so if it stayed it would show up both as a
        // credit sale and as a receipt. That makes its absence from the reports a real check.
        const TituloVenda perdido{"NF", "NF", "1", 500, 1, 12, junho(1), 77.77, "1", "1", "NOTA 500"};
        titulo(perdido);
        for (const Recebimento& r : kRecebimentos) {
            pagamento(chave(r.titulo < 0 ? perdido : kTitulos[r.titulo]), r.seq, r.data, r.valor);
        }
        executa("DELETE FROM MOV_CONTAS_RECEBER WHERE NUMERO = 500");
        // Makes sure the deletion left the settlement behind. If it had gone along with its title,
        // the case of a settlement without a title would no longer be tested.
        ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER WHERE NUMERO = 500")),
                  QStringList{QStringLiteral("1")});
    }

    std::unique_ptr<QDialog> abre(const char* tela) {
        std::unique_ptr<QDialog> j = criaTela(QString::fromLatin1(tela));
        EXPECT_NE(j, nullptr);
        return j;
    }

    // An empty text empties the field directly; anything else goes through the driver as typed
    // input, which is how impossible dates such as 30/02/2024 get in.
    static void escreve(Driver& d, const char* campo, const QString& texto) {
        if (texto.isEmpty()) {
            d.controle<QLineEdit>(QString::fromLatin1(campo))->clear();
        } else {
            d.digita(QString::fromLatin1(campo), texto);
        }
    }
    static void periodo(Driver& d, const QDate& de, const QDate& ate) {
        escreve(d, "edtdata_inicial", dataTexto(de));
        escreve(d, "edtdata_final", dataTexto(ate));
    }
    // A click toggles the box, so it is sent only when the current state differs from the wanted
    // one. The driver reads a box as "2" when ticked and "1" when not, like the flags in the
    // table.
    static void marca(Driver& d, const char* caixa, bool marcada) {
        if (d.texto(QString::fromLatin1(caixa)) != (marcada ? QStringLiteral("2") : QStringLiteral("1"))) {
            d.clica(QString::fromLatin1(caixa));
        }
    }

    // `acao` goes to the destination dialog, the preview is kept as a PDF; its text, or empty
    // when no dialog opened.
    QString emite(const std::function<void()>& acao) {
        const QString pdf = dir_.filePath(QStringLiteral("venda_diaria.pdf"));
        // Every report of a test is saved under the same name, so the old file is removed first;
        // otherwise the text of an earlier report could pass for the new one.
        QFile::remove(pdf);
        // The handlers are matched to the windows in the order they open: first the destination
        // dialog, where the screen and the A4 paper are chosen, then the preview. The result lists
        // the names of the windows that opened.
        const QStringList abertas = test::comJanelas(acao, {[](Driver& destino) {
                                                                destino.clica(QStringLiteral("rbVideo"));
                                                                destino.controle<QComboBox>(
                                                                           QStringLiteral("cbtipo_papel_impressora"))
                                                                    ->setCurrentText(QStringLiteral("Folha A4"));
                                                                destino.clica(QStringLiteral("btnok"));
                                                            },
                                                            [&](Driver& p) {
                                                                // The cast is unchecked and relies on the second
                                                                // window being the preview; the names compared below
                                                                // confirm it only after the fact.
                                                                static_cast<report::PreviewWindow*>(p.janela())
                                                                    ->savePdf(pdf);
                                                            }});
        // No window at all is a valid outcome, used by the tests that expect a refusal. Opening
        // only one of the two is not, and fails the comparison below.
        if (abertas.isEmpty()) {
            return {};
        }
        EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio")}));
        return report::testing::pdfText(pdf);
    }

    // Each test has its own directory, which is deleted together with the fixture.
    QTemporaryDir dir_;
};

// ---- summary ----

// Per day: cash, down payment, cash + down payment, credit, receipts, as the rows above make them.
std::map<QDate, std::array<double, 5>> diasEsperados(const QDate& de, const QDate& ate) {
    // A day gets an entry only when something is added to it, so days without movement are absent
    // rather than zero. The map also keeps the days in date order, as the grid and the printout
    // must show them.
    std::map<QDate, std::array<double, 5>> dias;
    for (const TituloVenda& t : kTitulos) {
        if (t.emissao < de || t.emissao > ate) {
            continue;
        }
        // The entry is created inside this loop, not before it: a title without any sale kind,
        // such as the renegotiation of 5 June, must not produce an empty day.
        for (Tipo tipo : tiposVenda(t)) {
            auto& d = dias[t.emissao];
            // Cash and down payment go to columns 0 and 1, credit to column 3, because column 2
            // holds the sum of the first two. On 10 June this gives 199,90, 80,00, 279,90 and
            // 0,00.
            d[tipo == kAPrazo ? 3 : static_cast<std::size_t>(tipo)] += t.valor;
            if (tipo != kAPrazo) {
                // A title with both flags passes here twice. NOTA 103 therefore adds 40,00 to
                // cash, 40,00 to down payment and 80,00 to their sum on 11 June.
                d[2] += t.valor;
            }
        }
    }
    for (const Recebimento& r : kRecebimentos) {
        // The negative index is ruled out first, because crediario() on the right reads kTitulos
        // with it. Both ends of the period are included.
        if (r.titulo >= 0 && r.data >= de && r.data <= ate && crediario(kTitulos[r.titulo])) {
            dias[r.data][4] += r.valor;
        }
    }
    return dias;
}

TEST_F(VendaDiariaTest, TheSummaryShowsADayPerLineWithItsTotalsAndPrintsThem) {
    movimento();
    auto j = abre("frmrel_venda_diaria_resumido");
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório das Vendas Diárias Resumido"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    periodo(d, junho(1), junho(30));
    d.clica(QStringLiteral("btnfiltrar"));
    // A successful "Filtrar" must be silent; finding rows gives no message.
    EXPECT_TRUE(test::mensagens().isEmpty());

    const auto dias = diasEsperados(junho(1), junho(30));
    // The renegotiation's day (5th) has no sale; the 13th and 14th only receipts; the 10th a
    // settlement of a cash title that is no receipt.
    ASSERT_FALSE(dias.count(junho(5)));
    ASSERT_TRUE(dias.count(junho(13)));
    auto* grade = d.controle<QTableView>(QStringLiteral("dbtemp"));
    QStringList datas;
    std::array<QStringList, 5> colunas;
    std::array<double, 5> somas{};
    // Builds the expected grid column by column in date order and adds up the totals on the way.
    // June has six days (10 to 14 and 20), with totals of 239,90, 120,00, 359,90, 300,25 and
    // 285,50.
    for (const auto& [dia, v] : dias) {
        datas << dataTexto(dia);
        for (std::size_t c = 0; c < 5; ++c) {
            colunas[c] << reais(v[c]);
            somas[c] += v[c];
        }
    }
    EXPECT_EQ(test::textosColuna(grade, 0), datas);
    // Grid column 0 is the date, so the value at index c is found in column c + 1.
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(test::textosColuna(grade, c + 1), colunas[static_cast<std::size_t>(c)]);
    }
    const char* const totais[] = {"edttotal_a_vista", "edttotal_entrada", "edttotal_a_vista_entrada",
                                  "edttotal_a_prazo", "edttotal_pagamentos"};
    for (std::size_t c = 0; c < 5; ++c) {
        EXPECT_EQ(d.texto(QString::fromLatin1(totais[c])), reais(somas[c])) << totais[c];
    }
    // "Geral" adds the four kinds: the sum of cash and down payment stands for the first two.
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_geral")), reais(somas[2] + somas[3] + somas[4]));
    EXPECT_EQ(d.focado(), QStringLiteral("dbtemp"));

    const QString texto = emite([&] { d.clica(QStringLiteral("btnimprimir")); });
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("LOJA ZENTORIX LTDA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Vendas Diárias Resumido")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Data ==>\\s+01/06/2024 à 30/06/2024"))))
        << texto.toStdString();
    // Starts below zero so that a first match at position 0 would still count as later than the
    // previous one.
    qsizetype anterior = -1;
    for (const auto& [dia, v] : dias) {
        SCOPED_TRACE(dataTexto(dia).toStdString());
        // The date and all five amounts must stand on one line, so a value printed under the wrong
        // day is caught even when the same amount appears elsewhere.
        const QRegularExpressionMatch m =
            linhaPdf({dataTexto(dia), reais(v[0]), reais(v[1]), reais(v[2]), reais(v[3]), reais(v[4])}).match(texto);
        ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
        EXPECT_GT(m.capturedStart(), anterior);  // in date order
        anterior = m.capturedStart();
    }
    EXPECT_TRUE(linhaPdf({QStringLiteral("T.O.T.A.L."), QStringLiteral("G.E.R.A.L. ==>"), reais(somas[0]), reais(somas[1]),
                          reais(somas[2]), reais(somas[3]), reais(somas[4])})
                    .match(texto)
                    .hasMatch())
        << texto.toStdString();
    // For June this is 359,90 + 300,25 + 285,50 = 945,65, a figure that matches no printed row or
    // column total, so its absence means what it says.
    EXPECT_FALSE(texto.contains(reais(somas[2] + somas[3] + somas[4])));  // "Geral" is not printed
    for (const char* cabecalho : {"Venda A Vista", "Venda c/ Entrada", "A Vista + Entrada", "Venda A Prazo",
                                  "Total dos Rectos", "no Crediário"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(cabecalho))) << cabecalho;
    }
}

TEST_F(VendaDiariaTest, TheSummaryTotalsShowZeroOnlyWhereTheWindowSaysSo) {
    movimento();
    auto j = abre("frmrel_venda_diaria_resumido");
    Driver d(j.get());
    struct Caso {
        const char* nome;
        QDate de, ate;
    };
    // A day of receipts alone, and the days of sales alone.
    const Caso casos[] = {{"receipts only", junho(13), junho(14)}, {"sales only", junho(10), junho(11)}};
    const char* const totais[] = {"edttotal_a_vista", "edttotal_entrada", "edttotal_a_vista_entrada",
                                  "edttotal_a_prazo", "edttotal_pagamentos"};
    // In the order of the names in totais: the cash, down payment and receipts totals stay blank
    // at zero, while the cash plus down payment and credit totals show 0,00.
    const bool zero_mostrado[] = {false, false, true, true, false};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        periodo(d, c.de, c.ate);
        d.clica(QStringLiteral("btnfiltrar"));
        std::array<double, 5> somas{};
        for (const auto& [dia, v] : diasEsperados(c.de, c.ate)) {
            for (std::size_t k = 0; k < 5; ++k) {
                somas[k] += v[k];
            }
        }
        for (std::size_t k = 0; k < 5; ++k) {
            // Comparing a double with 0 is exact here, because a column without movement had only
            // zeros added to it. For 13 and 14 June the first two totals are blank, the next two
            // 0,00 and the receipts 75,50.
            const QString esperado = somas[k] == 0 && !zero_mostrado[k] ? QString() : reais(somas[k]);
            EXPECT_EQ(d.texto(QString::fromLatin1(totais[k])), esperado) << totais[k];
        }
        // The general total is never blank in these cases: 75,50 for the receipts alone and 660,15
        // for the sales alone.
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_geral")), reais(somas[2] + somas[3] + somas[4]));
    }
    // A day of receipts alone has its line, its sales at zero.
    periodo(d, junho(13), junho(13));
    d.clica(QStringLiteral("btnfiltrar"));
    auto* grade = d.controle<QTableView>(QStringLiteral("dbtemp"));
    EXPECT_EQ(test::textosColuna(grade, 0), QStringList{QStringLiteral("13/06/2024")});
    EXPECT_EQ(test::textosColuna(grade, 1), QStringList{QStringLiteral("0,00")});
    // Expects 45,50 alone. The 77,77 settled on the same day belongs to the deleted title and must
    // not be added.
    EXPECT_EQ(test::textosColuna(grade, 5), QStringList{reais(diasEsperados(junho(13), junho(13)).at(junho(13))[4])});

    // "Limpar" empties the totals, the dates and the grid.
    d.clica(QStringLiteral("btnlimpar"));
    for (const char* t : totais) {
        EXPECT_EQ(d.texto(QString::fromLatin1(t)), QString()) << t;
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtdata_inicial")), QString());
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
}

TEST_F(VendaDiariaTest, TheSummaryPrintsNothingWithoutRows) {
    movimento();
    auto j = abre("frmrel_venda_diaria_resumido");
    Driver d(j.get());
    const QString semDados =
        QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");
    // "Imprimir" before any "Filtrar": the message, no dialog, the focus on the initial date.
    d.foca(QStringLiteral("edtdata_final"));
    // An empty result means that not even the destination dialog opened.
    EXPECT_TRUE(emite([&] { d.clica(QStringLiteral("btnimprimir")); }).isEmpty());
    EXPECT_EQ(test::mensagens(), QStringList{semDados});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));

    struct Caso {
        const char* inicial;
        const char* final_;
    };
    const Caso casos[] = {
        // Reversed, or a month without movement: nothing found, "Imprimir" says so.
        {"30/06/2024", "01/06/2024"},
        {"01/08/2024", "31/08/2024"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicial);
        // Each round refilters in the same window, so the second case also shows that an empty
        // result can follow an empty result without leftovers.
        escreve(d, "edtdata_inicial", QString::fromLatin1(c.inicial));
        escreve(d, "edtdata_final", QString::fromLatin1(c.final_));
        d.clica(QStringLiteral("btnfiltrar"));
        // A reversed period is not refused like an invalid date: "Filtrar" stays silent and the
        // message comes only with "Imprimir". This line also relies on the message of the previous
        // round having been taken by its own check.
        EXPECT_TRUE(test::mensagens().isEmpty());
        EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbtemp"))->model()->rowCount(), 0);
        EXPECT_TRUE(emite([&] { d.clica(QStringLiteral("btnimprimir")); }).isEmpty());
        EXPECT_EQ(test::mensagens(), QStringList{semDados});
        // The wait window of "Filtrar" may still hold the application's activation offscreen: the
        // report window's own focus is what the user comes back to.
        EXPECT_EQ(j->focusWidget()->objectName(), QStringLiteral("edtdata_inicial"));
    }
}

// ---- detailed ----

struct LinhaDetalhe {
    Tipo tipo;
    // Points into kTitulos, which lives as long as the program, so copying and sorting these lines
    // is harmless to it.
    const TituloVenda* titulo;
    // For kRecebido the date and the value are those of the settlement, not of the title. The
    // settlement of RENEGOCIACAO 7 is listed on 12 June with 60,00, though its title is of 5 June
    // with 200,00.
    QDate data;
    double valor;
};

// Follows the two order boxes, which exclude each other but may both be unticked. Codigo and
// Nenhuma give the same expected order.
enum class Ordem { Nome, Codigo, Nenhuma };

// The lines of each kind listed, in the report's order, from the rows above.
std::vector<LinhaDetalhe> detalheEsperado(const std::vector<Tipo>& tipos, Ordem ordem, int cliente = 0) {
    std::vector<LinhaDetalhe> v;
    const QDate de = junho(1), ate = junho(30);
    // The groups come out in the order of `tipos`, so callers must give the kinds in the order of
    // the enum; confere() only searches forward.
    for (Tipo tipo : tipos) {
        std::vector<LinhaDetalhe> grupo;
        if (tipo == kRecebido) {
            for (const Recebimento& r : kRecebimentos) {
                if (r.titulo >= 0 && r.data >= de && r.data <= ate && crediario(kTitulos[r.titulo])) {
                    grupo.push_back({tipo, &kTitulos[r.titulo], r.data, r.valor});
                }
            }
        } else {
            for (const TituloVenda& t : kTitulos) {
                const auto k = tiposVenda(t);
                // A title is listed once in each kind it counts in, so NOTA 103 appears under cash
                // and again under down payment.
                if (t.emissao >= de && t.emissao <= ate && std::find(k.begin(), k.end(), tipo) != k.end()) {
                    grupo.push_back({tipo, &t, t.emissao, t.valor});
                }
            }
        }
        // Customer 0 means no filter. The filter goes by the title's customer, for settlements
        // too.
        if (cliente) {
            std::erase_if(grupo, [cliente](const LinhaDetalhe& l) { return l.titulo->cliente != cliente; });
        }
        // The name is part of the key only when ordering by name; otherwise it is blank for every
        // line and the customer code decides. On 10 June, by name, CUPOM 55 (JOSE, 13) comes
        // before NOTA 101 (MARIA, 12); by code it is the reverse.
        const auto chave = [ordem](const LinhaDetalhe& l) {
            const TituloVenda& t = *l.titulo;
            return std::make_tuple(l.data, ordem == Ordem::Nome ? nomeCliente(t.cliente) : QString(),
                                   t.cliente, QString::fromLatin1(t.caixa), QString::fromLatin1(t.documento),
                                   t.numero, QString::fromLatin1(t.serie), t.parcela);
        };
        // Sorting is needed even for a single customer and day: kTitulos has instalment 2 of CUPOM
        // 56 before instalment 1, and the report must list 1 first.
        std::stable_sort(grupo.begin(), grupo.end(),
                         [&](const LinhaDetalhe& a, const LinhaDetalhe& b) { return chave(a) < chave(b); });
        v.insert(v.end(), grupo.begin(), grupo.end());
    }
    return v;
}

class VendaDiariaDetalhadoTest : public VendaDiariaTest {
protected:
    // In the detailed window "Filtrar" itself leads to the printout, where the summary window
    // fills a grid and prints with its own button.
    QString filtra(Driver& d) {
        return emite([&] { d.clica(QStringLiteral("btnfiltrar")); });
    }
    static void lista(Driver& d, const std::vector<Tipo>& tipos) {
        // Indexed by Tipo, so the names must stay in the order of the enum. Boxes not asked for
        // are unticked, which makes an empty list clear all four.
        const char* const caixas[] = {"cblistar_venda_a_vista", "cblistar_venda_entrada", "cblistar_venda_crediario",
                                      "cblistar_pagamento_crediario"};
        for (int t = kAVista; t <= kRecebido; ++t) {
            marca(d, caixas[t], std::find(tipos.begin(), tipos.end(), static_cast<Tipo>(t)) != tipos.end());
        }
    }

    // Each line where it belongs, in order; each kind's closing line and the report's own.
    static void confere(const QString& texto, const std::vector<LinhaDetalhe>& esperado) {
        std::array<double, 4> somas{};
        std::array<int, 4> contagens{};
        qsizetype anterior = -1;
        for (const LinhaDetalhe& l : esperado) {
            const TituloVenda& t = *l.titulo;
            // The search starts one character after the previous match began. That skips the line
            // break which opened that line, so the same line can't match twice, yet leaves the
            // break at its end to open the next one.
            const QRegularExpressionMatch m =
                linhaPdf({QString::fromLatin1(t.caixa), QString::fromLatin1(t.documento), QString::number(t.numero),
                          QString::number(t.parcela), dataTexto(l.data), QString::number(t.cliente),
                          nomeCliente(t.cliente), QString::fromLatin1(t.referencia), reais(l.valor)})
                    .match(texto, anterior + 1);
            EXPECT_TRUE(m.hasMatch()) << kNomesTipo[l.tipo] << " " << t.numero << "/" << t.parcela << "\n"
                                      << texto.toStdString();
            // On a miss the position stays where it was, so one missing line doesn't make the
            // lines after it fail as well.
            if (m.hasMatch()) {
                anterior = m.capturedStart();
            }
            somas[l.tipo] += l.valor;
            ++contagens[l.tipo];
        }
        for (int tipo = kAVista; tipo <= kRecebido; ++tipo) {
            const QString nome = QString::fromLatin1(kNomesTipo[tipo]);
            // Expected only for kinds that have lines: a kind that is unticked or has no titles
            // must print neither a heading nor a closing line, not one with "0 Parcelas".
            const QRegularExpression rodape = linhaPdf(
                {nome + QStringLiteral(" ==>"), QStringLiteral("%1 Parcelas").arg(contagens[tipo]), reais(somas[tipo])});
            EXPECT_EQ(texto.contains(rodape), contagens[tipo] > 0) << nome.toStdString() << "\n" << texto.toStdString();
            EXPECT_EQ(texto.contains(linhaPdf({nome})), contagens[tipo] > 0) << nome.toStdString();
        }
        // The report's own count stands alone on its line, without a group name. The full June
        // listing has 3 + 2 + 2 + 4 = 11 lines; a title listed in two kinds is counted twice.
        EXPECT_TRUE(texto.contains(linhaPdf({QStringLiteral("%1 Parcelas").arg(esperado.size())})))
            << texto.toStdString();
        // Unlike the group lines, these five totals are printed in every report, with 0,00 for
        // kinds that aren't listed.
        const struct {
            const char* rotulo;
            double valor;
        } resumo[] = {
            {"TOTAL DAS VENDAS À VISTA ==>", somas[kAVista]},
            {"TOTAL DAS VENDAS COM ENTRADA ==>", somas[kEntrada]},
            {"TOTAL DAS VENDA À VISTA + ENTRADA ==>", somas[kAVista] + somas[kEntrada]},
            {"TOTAL DAS VENDAS À PRAZO ==>", somas[kAPrazo]},
            {"TOTAL DOS RECEBIMENTOS NO CREDIÁRIO ==>", somas[kRecebido]},
        };
        // The totals must follow the last detail line, in the order given here.
        qsizetype fim = anterior;
        for (const auto& r : resumo) {
            const QRegularExpressionMatch m = linhaPdf({QString::fromUtf8(r.rotulo), reais(r.valor)}).match(texto, fim);
            EXPECT_TRUE(m.hasMatch()) << r.rotulo << "\n" << texto.toStdString();
            // Steps back over the line break that ended the match, because the next total needs
            // that break as its own beginning.
            fim = m.hasMatch() ? m.capturedEnd() - 1 : fim;
        }
    }
};

TEST_F(VendaDiariaDetalhadoTest, EachListingIsAGroupOfItsTitlesWithTheFiveTotals) {
    movimento();
    auto j = abre("frmrel_venda_diaria_detalhado");
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório das Vendas Diárias Detalhado"));
    // The date range is always applied; "Limpar" leaves every listing and the order by name.
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_data")), QStringLiteral("2"));
    // The date filter is ticked and can't be unticked, so an unbounded report can't be asked for.
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbfiltrar_data")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    for (const char* caixa : {"cblistar_venda_a_vista", "cblistar_venda_entrada", "cblistar_venda_crediario",
                              "cblistar_pagamento_crediario", "cbordem_alfabetica"}) {
        EXPECT_EQ(d.texto(QString::fromLatin1(caixa)), QStringLiteral("2")) << caixa;
    }
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_cliente")), QStringLiteral("1"));
    // The two orders exclude each other.
    d.clica(QStringLiteral("cbordem_numerica"));
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("1"));
    d.clica(QStringLiteral("cbordem_alfabetica"));
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("1"));

    periodo(d, junho(1), junho(30));
    const QString texto = filtra(d);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(test::mensagens().isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Vendas Diárias Detalhado")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Data ==>\\s+01/06/2024 à 30/06/2024"))))
        << texto.toStdString();
    // All four kinds by name is what the window offers by default, so nothing but the period was
    // entered to get this report.
    const std::vector<LinhaDetalhe> esperado =
        detalheEsperado({kAVista, kEntrada, kAPrazo, kRecebido}, Ordem::Nome);
    confere(texto, esperado);
    // The title with both flags is listed twice; the renegotiation only by its settlement.
    EXPECT_EQ(texto.count(QStringLiteral("NOTA 103")), 2);
    // The renegotiation was issued within the period, so a second occurrence would mean that it
    // was taken for a credit sale.
    EXPECT_EQ(texto.count(QStringLiteral("RENEGOCIACAO 7")), 1);
    EXPECT_FALSE(texto.contains(QStringLiteral("NOTA 500")));
    EXPECT_FALSE(texto.contains(QStringLiteral("NOTA 104")));
    for (const char* cabecalho : {"Cx", "Doc", "Número", "Parc", "Nome do Cliente", "Referência", "Valor"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(cabecalho))) << cabecalho;
    }
}

TEST_F(VendaDiariaDetalhadoTest, TheListingsTickedAndTheOrderChosenShapeTheReport) {
    movimento();
    auto j = abre("frmrel_venda_diaria_detalhado");
    Driver d(j.get());
    struct Caso {
        const char* nome;
        std::vector<Tipo> tipos;
        Ordem ordem;
    };
    const Caso casos[] = {
        // One group; the three sales totals 0,00.
        {"receipts only", {kRecebido}, Ordem::Nome},
        {"cash and credit by code", {kAVista, kAPrazo}, Ordem::Codigo},
        // Neither box: by date, customer code, register, document, number, series, instalment.
        {"every kind by neither", {kAVista, kEntrada, kAPrazo, kRecebido}, Ordem::Nenhuma},
        {"cash by name", {kAVista}, Ordem::Nome},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each round starts from the defaults, every listing ticked and the order by name, so the
        // choices of one case don't carry over to the next.
        d.clica(QStringLiteral("btnlimpar"));
        periodo(d, junho(1), junho(30));
        lista(d, c.tipos);
        // Ticking the numeric box already unticks the alphabetical one, so the next call finds
        // nothing to click. With neither order wanted, the first call does nothing and the second
        // one unticks the alphabetical box.
        marca(d, "cbordem_numerica", c.ordem == Ordem::Codigo);
        marca(d, "cbordem_alfabetica", c.ordem == Ordem::Nome);
        const QString texto = filtra(d);
        ASSERT_FALSE(texto.isEmpty());
        confere(texto, detalheEsperado(c.tipos, c.ordem));
    }
    // Every listing unticked: nothing to print.
    d.clica(QStringLiteral("btnlimpar"));
    periodo(d, junho(1), junho(30));
    lista(d, {});
    // With no kind ticked the titles in the period don't matter: no dialog opens and the usual
    // message for an empty report appears.
    EXPECT_TRUE(filtra(d).isEmpty());
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Informação: Não existem dados a serem exibidos no relatório. "
                                     "Verifique a sua seleção...")});
}

TEST_F(VendaDiariaDetalhadoTest, TheCustomerFilterListsThatCustomersTitlesAndTheirSettlements) {
    movimento();
    auto j = abre("frmrel_venda_diaria_detalhado");
    Driver d(j.get());
    periodo(d, junho(1), junho(30));
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));
    // Ticked and empty: refused at the field.
    EXPECT_TRUE(filtra(d).isEmpty());
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Cliente não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));

    // F4 opens the person lookup for customers alone, from the server; its answer fills the field.
    consulta_vendedores = true;
    origem_dados = QStringLiteral("Local");
    {
        // Stands in for the person lookup and answers with customer 13. The block limits its life
        // to this one key press.
        test::TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 13);
        d.foca(QStringLiteral("edtcliente"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(pessoas.aberturas, 1);
    }
    EXPECT_TRUE(consulta_clientes);
    EXPECT_FALSE(consulta_vendedores);
    EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("13"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), nomeCliente(13));

    // The second round types over the code of the first, so the name beside it and the filter must
    // both follow the new customer.
    for (int cliente : {13, 12}) {
        SCOPED_TRACE(cliente);
        d.digita(QStringLiteral("edtcliente"), QString::number(cliente));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), nomeCliente(cliente));
        const QString texto = filtra(d);
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Cliente ==>\\s+%1\\s+- %2")
                                                          .arg(cliente)
                                                          .arg(nomeCliente(cliente)))))
            << texto.toStdString();
        // The other customer's name must not appear anywhere in the text, neither in the filter
        // line nor in a row.
        EXPECT_FALSE(texto.contains(nomeCliente(cliente == 12 ? 13 : 12)));
        // Customer 13 has three lines (CUPOM 55, NOTA 102 and the settlement of the renegotiation)
        // and no credit sale, so confere() also checks that this group is missing. Customer 12 has
        // eight lines, in all four kinds.
        confere(texto, detalheEsperado({kAVista, kEntrada, kAPrazo, kRecebido}, Ordem::Nome, cliente));
    }
    // Unticked, the code left in the field filters nothing.
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    // The field still holds 12 from the last round, so finding both names shows that the box, not
    // the code in the field, turns the filter on.
    const QString todos = filtra(d);
    EXPECT_TRUE(todos.contains(QStringLiteral("JOSE ISENTO")));
    EXPECT_TRUE(todos.contains(QStringLiteral("MARIA DAS DORES")));
}

// ---- both ----

TEST_F(VendaDiariaTest, BothWindowsStopFiltrarAtTheBadDate) {
    struct Caso {
        const char* inicial;
        const char* final_;
        const char* mensagem;
        const char* campo;
    };
    // An empty date and one that the calendar doesn't have, such as 30 February or 31 June, must
    // give the same message, and the focus goes to the field at fault.
    const Caso casos[] = {
        {"", "30/06/2024", "Atenção: Data Inicial não Informado ou Inválido. Verifique...", "edtdata_inicial"},
        {"01/06/2024", "", "Atenção: Data Final não Informado ou Inválido. Verifique...", "edtdata_final"},
        {"30/02/2024", "30/06/2024", "Atenção: Data Inicial não Informado ou Inválido. Verifique...",
         "edtdata_inicial"},
        {"01/06/2024", "31/06/2024", "Atenção: Data Final não Informado ou Inválido. Verifique...", "edtdata_final"},
    };
    // Needs no titles in the database, because the dates are refused before any row could matter.
    // Each window is opened once and goes through all the cases, so a refusal must not block the
    // next attempt.
    for (const char* tela : {"frmrel_venda_diaria_resumido", "frmrel_venda_diaria_detalhado"}) {
        auto j = abre(tela);
        Driver d(j.get());
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(tela) + " " + c.mensagem);
            escreve(d, "edtdata_inicial", QString::fromLatin1(c.inicial));
            escreve(d, "edtdata_final", QString::fromLatin1(c.final_));
            // Wrapped in emite() for the detailed window, where an accepted "Filtrar" would open
            // the destination dialog; the empty result shows that it stopped before that.
            EXPECT_TRUE(emite([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
            EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.campo));
        }
    }
}

}  // namespace
}  // namespace zx
