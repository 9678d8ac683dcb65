// The loyalty points per customer through their window: available, blocked and redeemed, worked
// out here from the titles written, with the date kinds, the customer filter, the order and the
// totals; read back from the PDF of the preview.

#include "receitas_despesas_teste.h"

#include <QComboBox>

#include <functional>
#include <map>
#include <vector>

namespace zx::test {
namespace fidelidade_teste {

using receitas_despesas_teste::LancamentosTest;

const QString kTelaFidelidade = QStringLiteral("frmrel_cartao_fidelidade_resumido");

// A title's loyalty columns: card, percentage, points held, status and redemption date.
struct TituloFidelidade {
    int numero;
    int cliente;
    double valor;
    // Zero stands for a title without a loyalty card; pontos() skips it even when the title holds
    // points, as title 406 does.
    int cartao;
    double percentual;
    // What the title still holds, in the same unit as valor. The part already redeemed isn't
    // stored: it is percentual of valor minus this, so it must not exceed that product.
    double pontos;
    const char* status;
    // Left invalid when nothing was redeemed; SetUp then binds an empty db::Value instead of a
    // date.
    QDate resgate{};
    // The default falls due on 1 June 2024, thirty days later, so titles that keep it stay outside
    // both the "issued in June" and the "due in July" windows.
    QDate emissao = QDate(2024, 5, 2);
};

struct PontosCliente {
    double disponivel = 0, bloqueado = 0, resgatado = 0;
};

// Customers whose codes and names sort apart: 21 "ZECA", 22 "BETO", 23 "CAIO", 24 "ANA",
// 25 "EVA" (no title that earns points).
class FidelidadeTest : public LancamentosTest {
protected:
    // The base fixture runs first, and its failure or skip has to be asked about here: a fatal
    // assertion or a skip inside it only returns from that function, and the inserts below would
    // otherwise still run.
    void SetUp() override {
        LancamentosTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const auto& [codigo, nome] : nomes()) {
            pessoa(codigo, nome, {{"TIPO_CLIENTE", QStringLiteral("2")}});
        }
        // Differs from the others in TIPO_CLIENTE and has no titles; it is the person the second
        // test types to be refused as a customer.
        pessoa(26, QStringLiteral("FORNECEDOR"), {{"TIPO_CLIENTE", QStringLiteral("1")}});
        for (const TituloFidelidade& t : titulos()) {
            // The due date is always thirty days after issue, which the "due in July" predicate
            // repeats; changing one means changing the other. The number also serves as document
            // number, so it must stay distinct per title.
            insere(
                R"sql(INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO,
  SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA,
  NUMERO_CARTAO_FIDELIDADE, PERCENTUAL_CARTAO_FIDELIDADE, SALDO_CARTAO_FIDELIDADE, STATUS_CARTAO_FIDELIDADE,
  DATA_BAIXA_CARTAO_FIDELIDADE)
  VALUES (1, 'CF', 'CF', :CLI, :NUM, :NUM, '1', 1, :EMI, :VEN, :VAL, :VAL, :VAL, 'CUPOM', '1', '1', :CAR, :PER,
  :PON, :STA, :RES))sql",
                {{"CLI", t.cliente},
                 {"NUM", t.numero},
                 {"EMI", t.emissao},
                 {"VEN", t.emissao.addDays(30)},
                 {"VAL", t.valor},
                 {"CAR", t.cartao},
                 {"PER", t.percentual},
                 {"PON", t.pontos},
                 {"STA", QString::fromLatin1(t.status)},
                 {"RES", t.resgate.isValid() ? db::Value(t.resgate) : db::Value()}});
        }
    }
    // Keyed by code, so iteration runs in numerical order, while the names sort differently: ANA
    // 24, BETO 22, CAIO 23, ZECA 21. That difference is what lets the two orders be told apart.
    static std::map<int, QString> nomes() {
        return {{21, QStringLiteral("ZECA")},
                {22, QStringLiteral("BETO")},
                {23, QStringLiteral("CAIO")},
                {24, QStringLiteral("ANA")},
                {25, QStringLiteral("EVA")}};
    }
    // Used both to fill the table and to work out the expected sums, so a row changed here moves
    // both sides together. The dates are picked against the windows in the first test: redemptions
    // on 10 and 12 June sit on its bounds, 15 June lies outside.
    static std::vector<TituloFidelidade> titulos() {
        return {// 200,00 at 5 % still holding 4,00: 6,00 redeemed once it has a redemption date.
                {401, 21, 200, 7001, 5, 4, "Creditado"},
                {402, 22, 200, 7002, 5, 4, "Creditado", QDate(2024, 6, 10)},
                {403, 23, 150, 7003, 5, 7.5, "Bloqueado", QDate(2024, 6, 12)},
                {404, 24, 100, 7004, 5, 0, "Liquidado"},
                {405, 21, 300, 7001, 2, 0, "Liquidado", QDate(2024, 6, 15), QDate(2024, 6, 1)},
                {406, 25, 500, 0, 5, 25, "Creditado"},
                {407, 25, 500, 7005, 0, 25, "Creditado"},
                {408, 22, 80, 7002, 10, 8, "Bloqueado", {}, QDate(2024, 6, 3)}};
    }
    // The points per customer of the titles that pass, as the three columns define them.
    static std::map<int, PontosCliente> pontos(
        const std::function<bool(const TituloFidelidade&)>& passa) {
        std::map<int, PontosCliente> r;
        for (const TituloFidelidade& t : titulos()) {
            // Both a card and a percentage are needed to earn points. Titles 406 and 407 each lack
            // one, so customer 25 gets no entry at all despite holding 25 points in each.
            if (t.cartao <= 0 || t.percentual <= 0 || !passa(t)) {
                continue;
            }
            // Creates the entry before any status is looked at, so a customer whose qualifying
            // titles add nothing is still expected as a row of zeros, as customer 24 is through
            // title 404.
            PontosCliente& p = r[t.cliente];
            const QString status = QString::fromLatin1(t.status);
            if (status == QLatin1String("Creditado")) {
                p.disponivel += t.pontos;
            }
            if (status == QLatin1String("Bloqueado")) {
                p.bloqueado += t.pontos;
            }
            // Independent of the available sum, so one title can feed both: 402 adds 4 available
            // and 5 % of 200 minus 4, that is 6, redeemed. Title 405 holds nothing, so its whole 2
            // % of 300, again 6, counts. A blocked title adds nothing here even with a redemption
            // date, as 403 shows.
            if (status != QLatin1String("Bloqueado") && t.resgate.isValid()) {
                p.resgatado += t.percentual / 100 * t.valor - t.pontos;
            }
        }
        return r;
    }
};

// Each customer's line with its three sums, in the order chosen, the count and the totals; the
// date kinds and the customer filter keep their titles.
TEST_F(FidelidadeTest, EachCustomerPrintsItsAvailableBlockedAndRedeemedPoints) {
    struct Caso {
        const char* nome;
        // A null text means click the control; any other text is typed into it. The steps run in
        // the order listed.
        std::vector<std::pair<const char*, const char*>> acoes;  // box clicked, or field typed
        // Index into cbfiltro; -1 leaves the kind the screen offers by itself, which is checked to
        // be "Emissão".
        int tipo_data = -1;                                      // chosen after ticking "Data"
        // Texts expected after "Opções de Filtro ==>"; when empty, that line isn't checked.
        QStringList banda;
        // The same filter as the actions, restated over the titles; the two must agree for the
        // expected sums to hold.
        std::function<bool(const TituloFidelidade&)> passa;
        bool numerica = false;
    };
    const Caso casos[] = {
        {"all, alphabetical", {}, -1, {}, [](const TituloFidelidade&) { return true; }},
        {"all, numerical",
         {{"cbordem_numerica", nullptr}},
         -1,
         {},
         [](const TituloFidelidade&) { return true; },
         true},
        {"redeemed in June 10 to 12",
         {{"cbfiltrar_data", nullptr},
          {"edtdata_inicial", "10/06/2024"},
          {"edtdata_final", "12/06/2024"}},
         2,
         {QStringLiteral("Data Resgate ==>"), QStringLiteral("10/06/2024 à 12/06/2024")},
         [](const TituloFidelidade& t) {
             // Both bounds are inclusive: 402 on the 10th and 403 on the 12th pass, leaving
             // customers 22 and 23.
             return t.resgate.isValid() && t.resgate >= QDate(2024, 6, 10) &&
                    t.resgate <= QDate(2024, 6, 12);
         }},
        {"issued in June",
         {{"cbfiltrar_data", nullptr},
          {"edtdata_inicial", "01/06/2024"},
          {"edtdata_final", "30/06/2024"}},
         -1,
         {QStringLiteral("Emissão ==>"), QStringLiteral("01/06/2024 à 30/06/2024")},
         [](const TituloFidelidade& t) { return t.emissao.month() == 6; }},
        {"due in July",
         {{"cbfiltrar_data", nullptr},
          {"edtdata_inicial", "01/07/2024"},
          {"edtdata_final", "31/07/2024"}},
         1,
         {QStringLiteral("Vencimento ==>"), QStringLiteral("01/07/2024 à 31/07/2024")},
         [](const TituloFidelidade& t) { return t.emissao.addDays(30).month() == 7; }},
        {"one customer",
         {{"cbfiltrar_cliente", nullptr}, {"edtcliente", "22"}},
         -1,
         {QStringLiteral("Cliente ==>"), QStringLiteral("22"), QStringLiteral("- BETO")},
         [](const TituloFidelidade& t) { return t.cliente == 22; }},
    };
    const std::map<int, QString> n = nomes();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new screen per case, so boxes ticked and dates typed in one case can't leak into the
        // next.
        auto j = criaTela(kTelaFidelidade);
        Driver d(j.get());
        for (const auto& [controle, texto] : c.acoes) {
            if (texto) {
                d.digita(QString::fromLatin1(controle), QString::fromLatin1(texto));
                continue;
            }
            d.clica(QString::fromLatin1(controle));
            if (QLatin1String(controle) == QLatin1String("cbfiltrar_data")) {
                EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro"))->currentText(),
                          QStringLiteral("Emissão"));
                if (c.tipo_data >= 0) {
                    d.controle<QComboBox>(QStringLiteral("cbfiltro"))->setCurrentIndex(c.tipo_data);
                }
            }
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório do Cartão Fidelidade Resumido")));
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("Cliente"), QStringLiteral("Nome do Cliente"),
                            QStringLiteral("Disponível"), QStringLiteral("Bloqueado"),
                            QStringLiteral("Resgatado")},
                           true)));
        if (!c.banda.isEmpty()) {
            EXPECT_TRUE(texto.contains(linha_impressa(
                QStringList{QStringLiteral("Opções de Filtro ==>")} + c.banda, true)))
                << texto.toStdString();
        }
        const std::map<int, PontosCliente> esperado = pontos(c.passa);
        // Without an expected customer the row loop would check nothing and the case would pass
        // idly.
        ASSERT_FALSE(esperado.empty());
        std::vector<int> ordem;
        for (const auto& [cliente, p] : esperado) {
            ordem.push_back(cliente);
        }
        // The codes come out of the map already ascending, so only the alphabetical order needs
        // sorting.
        if (!c.numerica) {
            std::sort(ordem.begin(), ordem.end(), [&n](int a, int b) { return n.at(a) < n.at(b); });
        }
        qsizetype de = 0;
        PontosCliente total;
        for (const int cliente : ordem) {
            const PontosCliente& p = esperado.at(cliente);
            const QStringList linha{QString::number(cliente), n.at(cliente), reais(p.disponivel),
                                    reais(p.bloqueado), reais(p.resgatado)};
            // Searching from the end of the previous row is what proves the order: a row printed
            // too early is not found. A miss must stop the test, since the next start is taken
            // from this match.
            const QRegularExpressionMatch m = linha_impressa(linha, true).match(texto, de);
            ASSERT_TRUE(m.hasMatch()) << linha.join(u' ').toStdString() << "\n"
                                      << texto.toStdString();
            // Steps back one character so that the last one matched can also open the next row's
            // match.
            de = m.capturedEnd() - 1;
            total.disponivel += p.disponivel;
            total.bloqueado += p.bloqueado;
            total.resgatado += p.resgatado;
        }
        // Customers left out by the filter must not be printed; customer 25 is among them in every
        // case.
        for (const auto& [cliente, nome] : n) {
            if (!esperado.count(cliente)) {
                EXPECT_FALSE(texto.contains(linha_impressa({QString::number(cliente), nome})))
                    << cliente;
            }
        }
        // The count is of customers, not titles. Unfiltered, six titles qualify but the line reads
        // 4 records, with 8 available, 15.5 blocked and 12 redeemed.
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("%1 Registros").arg(ordem.size()),
                            QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), reais(total.disponivel),
                            reais(total.bloqueado), reais(total.resgatado)},
                           true)))
            << texto.toStdString();
    }
}

// The checks of the dates and the customer; a person who is no customer is named and refused.
TEST_F(FidelidadeTest, ChecksStopFiltrarWithTheirMessages) {
    auto j = criaTela(kTelaFidelidade);
    Driver d(j.get());
    struct Recusa {
        const char* caixa;
        // Null leaves the initial date untouched, while an empty string is typed like any other
        // text.
        const char* inicial;
        // Plays two parts: the field emptied before filtering, and the one expected to hold the
        // focus after the refusal.
        const char* campo;
        // Decoded as UTF-8 because of the accents; the control names are plain ASCII, so Latin-1
        // is enough for them.
        const char* mensagem;
    };
    const Recusa recusas[] = {
        {"cbfiltrar_data", "", "edtdata_inicial",
         "Data Inicial não Informado ou Inválido. Verifique..."},
        {"cbfiltrar_data", "01/06/2024", "edtdata_final",
         "Data Final não Informado ou Inválido. Verifique..."},
        {"cbfiltrar_cliente", nullptr, "edtcliente",
         "Cliente não Informado. Preencha o Campo para Continuar..."},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.mensagem);
        // All rows share one screen, so each starts from a cleared one; the first two both click
        // cbfiltrar_data and rely on that.
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data"));
        d.clica(QString::fromLatin1(r.caixa));
        // The final date's row needs a valid initial date first, so that the refusal expected is
        // the one about the final date.
        if (r.inicial) {
            d.digita(QStringLiteral("edtdata_inicial"), QString::fromLatin1(r.inicial));
        }
        d.digita(QString::fromLatin1(r.campo), QString());
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        // Comparing the whole list also requires that no second message follows the first.
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(r.campo));
    }
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("26"));
    // The refusal comes from the field itself on Return, without btnfiltrar being clicked, and
    // leaves the code erased.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: FORNECEDOR não está configurado como Cliente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
}

}  // namespace fidelidade_teste
}  // namespace zx::test
