// The credit-bureau lists through their windows: the titles sent to the bureau (still there, or
// every one ever sent) and those removed from it, grouped by customer, with their filters, orders
// and sums; read back from the PDF of the preview.

#include "receitas_despesas_teste.h"

#include <QCheckBox>

#include <functional>
#include <set>
#include <vector>

namespace zx::test {
namespace spc_teste {

using receitas_despesas_teste::LancamentosTest;

// Drives the two bureau list windows over seeded titles and checks the printed text against what
// those same titles predict. SpcTest::SetUp writes the rows of titulos() to the database, and the
// first test calls titulos() again to work out which lines, sums and counts to expect, so a change
// to that table moves both sides at once. That test sets the choices, prints, and walks the text
// forward line by line. The second gives the windows choices that yield no report and reads the
// messages and the focus they leave.
const QString kTelaEnviados = QStringLiteral("frmrel_titulo_cliente_enviado_spc");
const QString kTelaRetirados = QStringLiteral("frmrel_titulo_cliente_retirado_spc");

// A title with its bureau dates (none: never sent, or still there).
struct TituloSpc {
    // Fills both NUMERO and NUMERO_DOCUMENTO and makes the reference: 301 gives "REF 301", the
    // text looked for when a title must be absent.
    int numero;
    int cliente;
    double valor;
    QDate entrada;
    QDate saida;
    // 0 means no seller and is bound as an empty value, not as code 0.
    int vendedor = 0;
    // No row of titulos() sets it, so the titles all fall due on 10/01/2024 and, 30 days back, are
    // issued on 11/12/2023.
    QDate vencimento = QDate(2024, 1, 10);
};

// Customers 21 "ZECA" and 22 "ANA" (codes and names sort apart); sellers 30 of this company and
// 31 of another.
class SpcTest : public LancamentosTest {
protected:
    // A fatal failure or a skip in the base SetUp returns here like a success, so it is checked
    // before anything is written. The people go in ahead of the titles that carry their codes.
    void SetUp() override {
        LancamentosTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        pessoa(21, QStringLiteral("ZECA"), {{"TIPO_CLIENTE", QStringLiteral("2")}});
        pessoa(22, QStringLiteral("ANA"), {{"TIPO_CLIENTE", QStringLiteral("2")}});
        pessoa(30, QStringLiteral("VENDEDOR DA CASA"),
               {{"TIPO_VENDEDOR", QStringLiteral("2")}, {"VEN_EMPRESA", 1}});
        pessoa(31, QStringLiteral("VENDEDOR DE FORA"),
               {{"TIPO_VENDEDOR", QStringLiteral("2")}, {"VEN_EMPRESA", 2}});
        for (const TituloSpc& t : titulos()) {
            // An invalid date goes in as an empty value, so 304 has no entry date and 301 no
            // removal date in the table.
            const auto data = [](const QDate& d) {
                return d.isValid() ? db::Value(d) : db::Value();
            };
            // Some parameters fill several columns: the number goes into two and the amount into
            // the value and both balances, so each title is wholly unpaid.
            insere(
                R"sql(INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO,
  SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA,
  DATA_ENTRADA_SPC, DATA_SAIDA_SPC, VENDEDOR)
  VALUES (1, 'NF', 'NF', :CLI, :NUM, :NUM, '1', 1, :EMI, :VEN, :VAL, :VAL, :VAL, :REF, '1', '1', :ENT, :SAI,
  :VDD))sql",
                {{"CLI", t.cliente},
                 {"NUM", t.numero},
                 {"EMI", t.vencimento.addDays(-30)},
                 {"VEN", t.vencimento},
                 {"VAL", t.valor},
                 {"REF", QStringLiteral("REF %1").arg(t.numero)},
                 {"ENT", data(t.entrada)},
                 {"SAI", data(t.saida)},
                 {"VDD", t.vendedor ? db::Value(t.vendedor) : db::Value()}});
        }
    }
    // The dates are picked for the filters. Removals on 01/04 (302) and 30/04 (306) sit on both
    // ends of the April range, and 305 leaves in May. Customer 21 was sent 303, 302, 305 in that
    // order of dates, which is not the order of the numbers, so a list sorted by number would
    // show. 304 was never sent and belongs in no list.
    static std::vector<TituloSpc> titulos() {
        return {{301, 22, 111.11, QDate(2024, 3, 10), {}, 30},
                {302, 21, 222.22, QDate(2024, 3, 5), QDate(2024, 4, 1)},
                {303, 21, 333.33, QDate(2024, 2, 1), {}, 30},
                {304, 22, 454.54, {}, {}},
                {305, 21, 565.65, QDate(2024, 3, 20), QDate(2024, 5, 2)},
                {306, 22, 676.76, QDate(2024, 4, 15), QDate(2024, 4, 30), 31}};
    }
    static QString dataSpc(const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    // Any code but 21 comes out as "ANA", so a third customer in titulos() needs a branch here as
    // well as a person in SetUp.
    static QString nomeSpc(int cliente) {
        return cliente == 21 ? QStringLiteral("ZECA") : QStringLiteral("ANA");
    }
};

// What each window lists for its choices: the titles, under their customers in the order
// chosen and, inside a customer, by the bureau date of the list; each customer's sum and the
// count of titles.
TEST_F(SpcTest, EachListPrintsItsTitlesUnderTheirCustomers) {
    // One run of a window. The expected lines are not written out: they follow from passa,
    // numerica and retirados applied to titulos().
    struct Caso {
        // Names the case in the trace of a failure.
        const char* nome;
        // A reference to one of the constants at the top, which outlive the cases; a temporary
        // string here would dangle.
        const QString& tela;
        std::vector<std::pair<const char*, const char*>> acoes;  // box clicked, or field typed
        // The cells expected after "Opções de Filtro ==>"; when empty, the filter line is not
        // looked at.
        QStringList banda;
        // Tells whether the window should list the title; it restates the filter in plain code,
        // apart from the window's own query.
        std::function<bool(const TituloSpc&)> passa;
        // Customers by code, 21 before 22; otherwise by name, ANA (22) before ZECA (21).
        bool numerica = false;
        bool retirados = false;  // the list stands on the removal date
    };
    const auto enviado = [](const TituloSpc& t) { return t.entrada.isValid(); };
    // The first and fourth cases both come to 301 and 303, reached by different choices; the
    // filter line tells the seller's run apart.
    const Caso casos[] = {
        {"sent, still there",
         kTelaEnviados,
         {},
         {},
         [&](const TituloSpc& t) { return enviado(t) && !t.saida.isValid(); }},
        {"sent, removed too, numerical",
         kTelaEnviados,
         {{"cblistar_titulo_retirado_spc", nullptr}, {"cbordem_numerica", nullptr}},
         {},
         enviado,
         true},
        {"sent in March",
         kTelaEnviados,
         {{"cblistar_titulo_retirado_spc", nullptr},
          {"cbfiltrar_data", nullptr},
          {"edtdata_inicial", "01/03/2024"},
          {"edtdata_final", "31/03/2024"}},
         {QStringLiteral("Data Entrada ==>"), QStringLiteral("01/03/2024 à 31/03/2024")},
         [](const TituloSpc& t) {
             // An invalid QDate compares below every valid one, so 304 fails the lower bound and
             // needs no test of its own. March leaves 301, 302 and 305.
             return t.entrada >= QDate(2024, 3, 1) && t.entrada <= QDate(2024, 3, 31);
         }},
        {"sent by the seller",
         kTelaEnviados,
         {{"cbfiltrar_vendedor", nullptr}, {"edtvendedor", "30"}},
         {QStringLiteral("Vendedor ==>"), QStringLiteral("30"),
          QStringLiteral("- VENDEDOR DA CASA")},
         [](const TituloSpc& t) { return t.vendedor == 30 && !t.saida.isValid(); }},
        {"removed",
         kTelaRetirados,
         {},
         {},
         [](const TituloSpc& t) { return t.saida.isValid(); },
         false,
         true},
        {"removed in April, numerical",
         kTelaRetirados,
         {{"cbordem_numerica", nullptr},
          {"cbfiltrar_data", nullptr},
          {"edtdata_inicial", "01/04/2024"},
          {"edtdata_final", "30/04/2024"}},
         {QStringLiteral("Data Saída ==>"), QStringLiteral("01/04/2024 à 30/04/2024")},
         [](const TituloSpc& t) {
             // Both ends count: 302 left on the first day and 306 on the last. Titles still at the
             // bureau have an invalid date and fall below the range.
             return t.saida >= QDate(2024, 4, 1) && t.saida <= QDate(2024, 4, 30);
         },
         true,
         true},
        {"removed from one customer",
         kTelaRetirados,
         {{"cbfiltrar_cliente", nullptr}, {"edtcliente", "21"}},
         {QStringLiteral("Cliente ==>"), QStringLiteral("21"), QStringLiteral("- ZECA")},
         [](const TituloSpc& t) { return t.saida.isValid() && t.cliente == 21; },
         false,
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = criaTela(c.tela);
        Driver d(j.get());
        // The actions run in the order written, and each filter's box comes before its fields.
        for (const auto& [controle, texto] : c.acoes) {
            if (texto) {
                d.digita(QString::fromLatin1(controle), QString::fromLatin1(texto));
            } else {
                d.clica(QString::fromLatin1(controle));
            }
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(
            c.retirados ? QStringLiteral("Relatório dos Títulos do Cliente Retirados do SPC")
                        : QStringLiteral("Relatório dos Títulos do Cliente Enviados ao SPC")));
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("Doc"), QStringLiteral("Número"), QStringLiteral("Parc"),
             QStringLiteral("Emissão"), QStringLiteral("Vencto"), QStringLiteral("Referência"),
             QStringLiteral("Entrada"), QStringLiteral("Saída"), QStringLiteral("Valor")},
            true)));
        if (!c.banda.isEmpty()) {
            EXPECT_TRUE(texto.contains(linha_impressa(
                QStringList{QStringLiteral("Opções de Filtro ==>")} + c.banda, true)))
                << texto.toStdString();
        }
        // The customers in the order chosen, each with its titles by the list's date.
        std::vector<TituloSpc> listados;
        for (const TituloSpc& t : titulos()) {
            if (c.passa(t)) {
                listados.push_back(t);
            } else {
                // The references all have three digits and differ, so none is part of another and
                // finding one means that very title was printed.
                EXPECT_FALSE(texto.contains(QStringLiteral("REF %1").arg(t.numero))) << t.numero;
            }
        }
        // A case that lets no title through would check next to nothing below, so it stops the
        // test.
        ASSERT_FALSE(listados.empty());
        // Sorts by customer, then by day. Codes compare as text, which agrees with their numeric
        // order while they have the same number of digits; 9 would come after 21. The names are
        // plain capitals, so QString's comparison gives the alphabetical order.
        const auto chave = [&c](const TituloSpc& t) {
            const QString cliente = c.numerica ? QString::number(t.cliente) : nomeSpc(t.cliente);
            return std::make_pair(cliente, (c.retirados ? t.saida : t.entrada).toJulianDay());
        };
        std::sort(listados.begin(), listados.end(),
                  [&chave](const TituloSpc& a, const TituloSpc& b) { return chave(a) < chave(b); });
        // Where the next search starts; it moves forward through the text, so a line printed too
        // early is not found.
        qsizetype de = 0;
        // Finds one expected line at or after `de`. On a miss `de` stays where it was, so the
        // lines that follow are still checked from the last one found.
        const auto segue = [&](const QStringList& l) {
            const QRegularExpressionMatch m = linha_impressa(l, true).match(texto, de);
            EXPECT_TRUE(m.hasMatch()) << l.join(u' ').toStdString() << "\n" << texto.toStdString();
            if (m.hasMatch()) {
                // Steps back one character so that the last one matched, where two neighbouring
                // lines may meet, is still there for the next search.
                de = m.capturedEnd() - 1;
            }
        };
        double total = 0;
        for (std::size_t i = 0; i < listados.size(); ++i) {
            const TituloSpc& t = listados[i];
            // The sort keeps a customer's titles together, so a change of customer from the title
            // before marks the place of a new header.
            if (i == 0 || listados[i - 1].cliente != t.cliente) {
                segue({QString::number(t.cliente), nomeSpc(t.cliente)});
            }
            QStringList linha{QStringLiteral("NF"),  QString::number(t.numero),
                              QStringLiteral("1"),   dataSpc(t.vencimento.addDays(-30)),
                              dataSpc(t.vencimento), QStringLiteral("REF %1").arg(t.numero),
                              dataSpc(t.entrada)};
            // A title without a removal date adds no cell at all rather than an empty one. The
            // entry date needs no such test, as every title that passes a case has one.
            if (t.saida.isValid()) {
                linha << dataSpc(t.saida);
            }
            segue(linha << reais(t.valor));
            total += t.valor;
            if (i + 1 == listados.size() || listados[i + 1].cliente != t.cliente) {
                // The sum is taken over the listed titles, not over the customer's whole set. For
                // all sent titles, customer 21 gives 333.33 + 222.22 + 565.65 = 1121.20; with the
                // removed ones left out it is 333.33.
                double soma = 0;
                for (const TituloSpc& o : listados) {
                    soma += o.cliente == t.cliente ? o.valor : 0;
                }
                segue({nomeSpc(t.cliente) + QStringLiteral(" ==>"), reais(soma)});
            }
        }
        // Searched after the last customer's sum, so it must close the list. All sent titles give
        // 5 and 1121.20 + 787.87 = 1909.07.
        segue({QStringLiteral("%1 Títulos").arg(listados.size()),
               QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), reais(total)});
    }
}

// Dates the wrong way round find nothing; a seller of another company is emptied without a
// word; the checks stop "Filtrar" with their messages.
TEST_F(SpcTest, WrongDatesOtherSellersAndChecks) {
    for (const QString& tela : {kTelaEnviados, kTelaRetirados}) {
        SCOPED_TRACE(tela.toStdString());
        auto j = criaTela(tela);
        Driver d(j.get());
        d.clica(QStringLiteral("cbfiltrar_data"));
        EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("31/12/2024"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("01/01/2024"));
        // The reversed range passes the field checks, since both dates are valid, and ends in the
        // message for an empty report.
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Informação: Não existem dados a serem exibidos no "
                                             "relatório. Verifique a sua seleção...")});

        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_vendedor"));
        // Seller 31 has VEN_EMPRESA 2. Return clears both the code and the name; typing 30
        // afterwards shows that the field still takes a seller of company 1.
        d.digita(QStringLiteral("edtvendedor"), QStringLiteral("31"));
        d.tecla(Qt::Key_Return);
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_EQ(d.texto(QStringLiteral("edtvendedor")), QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QString());
        d.digita(QStringLiteral("edtvendedor"), QStringLiteral("30"));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QStringLiteral("VENDEDOR DA CASA"));

        // A box to tick, the field left blank under it, which must also get the focus, and the
        // message expected.
        struct Recusa {
            const char* caixa;
            const char* campo;
            const char* mensagem;
        };
        const Recusa recusas[] = {
            {"cbfiltrar_data", "edtdata_final",
             "Data Final não Informado ou Inválido. Verifique..."},
            {"cbfiltrar_cliente", "edtcliente",
             "Cliente não Informado. Preencha o Campo para Continuar..."},
            {"cbfiltrar_vendedor", "edtvendedor",
             "Vendedor não Informado. Preencha o Campo para Continuar..."},
            {"cbfiltrar_instrucao_cobranca", "edtinstrucao_cobranca",
             "Instrução de Cobrança não Informado. Preencha o Campo para Continuar..."},
        };
        for (const Recusa& r : recusas) {
            SCOPED_TRACE(r.mensagem);
            // Clears what the round before ticked, so the one message expected can come from this
            // round's filter.
            d.clica(QStringLiteral("btnlimpar"));
            d.clica(QString::fromLatin1(r.caixa));
            // The start date is filled in so that the check reaches the end date, the field this
            // refusal is about.
            if (QLatin1String(r.caixa) == QLatin1String("cbfiltrar_data")) {
                d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2024"));
            }
            d.digita(QString::fromLatin1(r.campo), QString());
            EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
            // The messages have accents and are read as UTF-8; the control names are plain ASCII,
            // for which fromLatin1 is enough.
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(r.mensagem)});
            EXPECT_EQ(d.focado(), QString::fromLatin1(r.campo));
        }
    }
}

}  // namespace spc_teste
}  // namespace zx::test
