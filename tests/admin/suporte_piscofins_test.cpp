// The support window's PIS/COFINS recomputation of a period's purchases and sales on a real
// database, run from its menu: each item from the company's rates and its operation nature's
// switches (sales with freight, insurance and expenses, less the discount; purchases with the
// IPI), the invoice totals from the items (a freight bill's from its own total and nature), other
// series, companies and dates untouched, nothing written while the invoice triggers are held off
// and every one of them active again afterwards, whatever stopped the run.

#include "admin/suporte_reparos_teste.h"
#include "common/hash_registros.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/message_driver.h"
#include "support/scripted_messages.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zx::test {
namespace suporte_piscofins_teste {

// Object names of the two menu actions, which roda looks up with findChild. The tests tell the two
// entries apart with `entrada == kCompras`, which compares addresses and not text, so the loops
// must go over these constants themselves and not over literals with the same letters.
const char* const kCompras = "mncalcular_piscofins_entrada_conforme_cfop";
const char* const kVendas = "calcular_piscofins_nas_vendas_considerando_frete";

// Compared whole against the messages shown, so accents, capitals and punctuation must match to
// the letter. The two notices differ in more than the table names: this one capitalizes words that
// the sales one leaves in lower case.
const QString kAvisoCompras = QStringLiteral(
    "Atenção: O Sistema irá Desativar as Triggers usadas na Tabela MOV_NOTA_FISCAL_COMPRA e "
    "MOV_IT_NOTA_FISCAL_COMPRA. Durante a Atualização da Rotina, nenhum Lançamento de Nota Fiscal "
    "de Compra deverá ser Efetuado.");
const QString kAvisoVendas = QStringLiteral(
    "Atenção: O Sistema irá Desativar as Triggers usadas na Tabela MOV_NOTA_FISCAL_VENDA e "
    "MOV_IT_NOTA_VENDA_PRODUTO. Durante a atualização da rotina, nenhum lançamento de nota fiscal "
    "de venda deverá ser efetuado.");
// The question after the notice, with "entrada" or "venda" put in for %1. The blank before the
// first line break belongs to the text, and the comparison fails without it.
QString pergunta(const char* natureza) {
    return QStringLiteral(
               "Confirmação: Essa Rotina irá Atualizar os valores da Base e do Valor de "
               "Pis\\Cofins \nconforme a configuração de gera débito e crédito de pis e cofins da "
               "Natureza de %1.\n\nDeseja Realmente Executar essa Rotina ?")
        .arg(QLatin1String(natureza));
}
// Also expected for a period with no invoices and after a run in which one invoice was refused, so
// seeing it does not prove that any row was written.
const QString kFinal = QStringLiteral("Atenção: Valores de Pis\\Cofins Atualizados. Verifique...");

// The rates that SetUp stores in the company row. A change here must be made there too, and the
// figures written out in the tests, such as 1.61 on a base of 97.50, worked out again.
constexpr double kPis = 1.65;
constexpr double kCofins = 7.60;

// The test's own rounding to cents (its figures never end in a half cent).
double centavos(double v) {
    // std::round takes halves away from zero, but a half cent is seldom exact in binary: 1.005 *
    // 100 comes out just under 100.5 and would give 1.00. New test figures must keep clear of such
    // ties.
    return std::round(v * 100) / 100;
}

// A date typed into the input prompt and confirmed.
std::function<void(Driver&)> data(const char* texto) {
    // Captures the pointer and not the text, so the argument must live until the prompt opens; the
    // string literals used here do. The digits are day, month and year without separators:
    // "01032024" is 1 March 2024.
    return [texto](Driver& p) {
        p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(texto));
        p.clica(QStringLiteral("btnok"));
    };
}

// PIS and COFINS of a row: rate, base and value of each.
struct Impostos {
    // The order matters: rows are built by position in impostos and esperado, and kColunasImpostos
    // and kValoresAntes follow the same sequence. Swapping two fields here would still compile and
    // would compare the wrong columns.
    double aliquota_pis, base_pis, valor_pis, aliquota_cofins, base_cofins, valor_cofins;
};

// Rates 1.65 and 7.60, sales series "1"; natures 5102 and 1102 generate both taxes, 1556 PIS
// only, 5949 and 1949 neither; 9999 is not registered. A witness trigger on each invoice table
// counts the rows updated while it was active.
class SuportePisCofinsTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        // The series set here is what makes the sales run pick invoices of series "1" and leave
        // those of series "2".
        executa(
            "UPDATE CAD_EMPRESA SET ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, "
            "SERIE_NOTA_FISCAL_VENDA = 1 WHERE CADASTRO = 1");
        // A switch of '2' turns the tax on, while '1' and NULL both leave it off. 1949 has one of
        // each, so a null switch is covered as well.
        for (const char* n : {"'5102', '2', '2'", "'1102', '2', '2'", "'1556', '2', '1'",
                              "'5949', '1', '1'", "'1949', NULL, '1'"}) {
            executa(std::string("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, "
                                "GERA_CREDITO_DEBITO_PIS, GERA_CREDITO_DEBITO_COFINS) VALUES (1, ") +
                    n + ")");
        }
        executa("CREATE TABLE TESTE_GATILHO_DISPARADO (TABELA VARCHAR(31))");
        // Cutting the table name to 20 characters gives trigger names of 6 + 20 + 3 = 29, within
        // the 31 that older Firebird servers allow. The four cut names still differ, for example
        // MOV_NOTA_FISCAL_COMP and MOV_NOTA_FISCAL_VEND; a further table must keep that so.
        for (const char* t : kTabelas) {
            const std::string tabela = t;
            executa("CREATE TRIGGER TESTE_" + tabela.substr(0, 20) + "_AU FOR " + tabela +
                    " AFTER UPDATE AS BEGIN INSERT INTO TESTE_GATILHO_DISPARADO VALUES ('" +
                    tabela + "'); END");
        }
        // Last, because a window opened before the updates above would work with the old rates and
        // series.
        reabre();
    }

    // The window opened again: it reads the company's settings as stored when it opens.
    void reabre() {
        // The old window is destroyed before the new one is opened, so the two never exist
        // together. The closing call to mensagens empties the list of messages, so that the next
        // check sees only those of the run.
        janela_.reset();
        janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
        ASSERT_NE(janela_, nullptr);
        mensagens();
    }

    // The entry clicked, each message answered in turn and each prompt worked by its script;
    // the windows opened.
    QStringList roda(const char* objeto, const std::vector<bool>& respostas,
                     std::vector<std::function<void(Driver&)>> prompts = {}) {
        // Every message takes one answer, plain notices included. A run that goes to its end needs
        // three: notice, question and final message. Answers left over fail the check below, which
        // catches a run that stopped early.
        messages().answers.assign(respostas.begin(), respostas.end());
        auto* acao = janela_->findChild<QAction*>(QLatin1String(objeto));
        EXPECT_TRUE(acao && acao->isEnabled()) << objeto;
        // EXPECT_TRUE does not leave the function, so this return is what keeps a missing entry
        // from being triggered through a null pointer.
        if (!acao) {
            return {};
        }
        const QStringList abertas = comJanelas([acao] { acao->trigger(); }, std::move(prompts));
        EXPECT_TRUE(messages().answers.empty()) << objeto << ": fewer messages than scripted";
        return abertas;
    }
    QStringList rodaMarco(const char* objeto) {
        // The last day counts: the purchase invoice received on 2024-03-31 is expected to be
        // recomputed, and the one of 2024-04-01 is not.
        return roda(objeto, {true, true, true}, {data("01032024"), data("31032024")});
    }

    // Every user trigger of the four invoice tables: table, name and state.
    QStringList gatilhos() {
        // Gives lines such as "MOV_NOTA_FISCAL_VENDA|NAME|ativa". A null inactive flag counts as
        // active. The state comes last, after a unique table and name, so switching a trigger off
        // does not move its line, and lists taken before, during and after a run can be compared
        // as wholes.
        return linhas(QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) || '|' || TRIM(RDB$TRIGGER_NAME) || '|' || "
            "IIF(COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0, 'ativa', 'inativa') FROM RDB$TRIGGERS "
            "WHERE RDB$RELATION_NAME IN ('MOV_NOTA_FISCAL_COMPRA', 'MOV_IT_NOTA_FISCAL_COMPRA', "
            "'MOV_NOTA_FISCAL_VENDA', 'MOV_IT_NOTA_VENDA_PRODUTO') AND "
            "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    }
    QString bancoEmUso() {
        // The company's in-use flag, which reads "2" while the update lock holds. Without a row
        // the result is an empty string.
        return linhas(QStringLiteral("SELECT BANCO_EM_USO FROM CAD_EMPRESA WHERE CADASTRO = 1"))
            .value(0);
    }
    int disparos() {
        // The witness triggers add one line for each row updated while they are active, so 0 after
        // a run that did rewrite rows shows that they were off for all of it.
        return linhas(QStringLiteral("SELECT COUNT(*) FROM TESTE_GATILHO_DISPARADO")).value(0).toInt();
    }

    // With com_aliquota false a literal 0 is selected in place of each rate, so an invoice header,
    // read without rates, still fills the same six positions and is compared with 0 there. Only
    // the first row is read, so the condition must single out one row.
    Impostos impostos(const QString& tabela, const QString& onde, bool com_aliquota = true) {
        db::Statement st(
            banco(),
            QStringLiteral("SELECT %1, BASE_PIS, VALOR_PIS, %2, BASE_COFINS, VALOR_COFINS FROM "
                           "%3 WHERE %4")
                .arg(com_aliquota ? QStringLiteral("ALIQUOTA_PIS") : QStringLiteral("0"),
                     com_aliquota ? QStringLiteral("ALIQUOTA_COFINS") : QStringLiteral("0"),
                     tabela, onde)
                .toStdString());
        st.execute();
        EXPECT_TRUE(st.next()) << onde.toStdString();
        const auto v = [&st](int i) { return st.field(i).asDouble(); };
        return {v(0), v(1), v(2), v(3), v(4), v(5)};
    }

    // Sales invoice 1 (series 1) and purchase invoice 1, both of 10 March 2024, each with one
    // item of 100.00 under a generating nature and the taxes of kAntes.
    void notasDeMarco();

    // The query in gatilhos spells out the same four names; a table added here must be added there
    // too, or its triggers go unchecked.
    static constexpr const char* kTabelas[] = {"MOV_NOTA_FISCAL_COMPRA",
                                               "MOV_IT_NOTA_FISCAL_COMPRA",
                                               "MOV_NOTA_FISCAL_VENDA",
                                               "MOV_IT_NOTA_VENDA_PRODUTO"};
};

void confere(const Impostos& real, const Impostos& esperado) {
    // Equality is within a few units of the last binary digit, so a value stored without rounding
    // fails: 1.60875 does not pass for 1.61. These are EXPECT checks, so one failure still lets
    // the other fields be reported.
    EXPECT_DOUBLE_EQ(real.aliquota_pis, esperado.aliquota_pis);
    EXPECT_DOUBLE_EQ(real.base_pis, esperado.base_pis);
    EXPECT_DOUBLE_EQ(real.valor_pis, esperado.valor_pis);
    EXPECT_DOUBLE_EQ(real.aliquota_cofins, esperado.aliquota_cofins);
    EXPECT_DOUBLE_EQ(real.base_cofins, esperado.base_cofins);
    EXPECT_DOUBLE_EQ(real.valor_cofins, esperado.valor_cofins);
}

// What a row held before the run: rate 0.65 and 3.00 and every base and value 9.99, so that
// both what is written and what is kept show.
constexpr Impostos kAntes{0.65, 9.99, 9.99, 3.00, 9.99, 9.99};
// The column list shared by the item inserts. Its order must stay that of kValoresAntes and of the
// Impostos fields.
const char* const kColunasImpostos =
    "ALIQUOTA_PIS, BASE_PIS, VALOR_PIS, ALIQUOTA_COFINS, BASE_COFINS, VALOR_COFINS";
// kAntes written as SQL values. The two must change together, or untouched rows would be reported
// as changed.
const char* const kValoresAntes = "0.65, 9.99, 9.99, 3, 9.99, 9.99";

// A run over these rows would turn the 9.99 values into 100.00, 1.65 and 7.60, so a write that
// should not have happened cannot pass unnoticed.
void SuportePisCofinsTest::notasDeMarco() {
    executa(
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, BASE_PIS, VALOR_PIS, "
        "BASE_COFINS, VALOR_COFINS) VALUES (1, '1', 1, '2024-03-10', 9.99, 9.99, 9.99, 9.99)");
    executa(std::string("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                        "TOTAL, NATUREZA_OPERACAO, ") +
            kColunasImpostos + ") VALUES (1, '1', 1, 1, 100, '5102', " + kValoresAntes + ")");
    executa(
        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, RECEBIMENTO, BASE_PIS, VALOR_PIS, "
        "BASE_COFINS, VALOR_COFINS) VALUES (1, 1, '2024-03-10', 9.99, 9.99, 9.99, 9.99)");
    executa(std::string("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, TOTAL, "
                        "NATUREZA_OPERACAO, ") +
            kColunasImpostos + ") VALUES (1, 1, 1, 100, '1102', " + kValoresAntes + ")");
}

// The item's taxes as the rules give them from its base and its nature's switches.
Impostos esperado(double base, bool pis, bool cofins, Impostos antes = kAntes) {
    // The base is rounded first and the tax is then taken on the rounded base, so both steps stay
    // in whole cents.
    const double b = centavos(base);
    // A tax that the nature does not generate gets base and value 0 but keeps the row's earlier
    // rate. From kAntes, esperado(80, false, false) gives 0.65, 0, 0, 3.00, 0, 0, while a base of
    // 97.50 with both switches on gives 1.65, 97.50, 1.61, 7.60, 97.50, 7.41.
    return {pis ? kPis : antes.aliquota_pis,
            pis ? b : 0,
            pis ? centavos(b * kPis / 100) : 0,
            cofins ? kCofins : antes.aliquota_cofins,
            cofins ? b : 0,
            cofins ? centavos(b * kCofins / 100) : 0};
}

// ---- Sales ------------------------------------------------------------------------------------

struct ItemVenda {
    int seq;
    double total, desconto, frete, seguro, despesa;
    const char* natureza;
    bool pis, cofins;  // what the nature generates
};

TEST_F(SuportePisCofinsTest, VendasDaSerieDaEmpresaComFreteSeguroEDespesas) {
    // Item 1 has a base of 100 - 10 + 5 + 2.50 = 97.50. Item 2 has 40.10 + 1.05 + 0.33 = 41.48,
    // hence PIS 0.68 and COFINS 3.15. A nature that is not registered must behave like one with
    // its switches off, and its item must not be skipped: its 9.99 values have to become 0.
    const ItemVenda itens[] = {
        {1, 100.00, 10.00, 5.00, 0, 2.50, "5102", true, true},
        {2, 40.10, 0, 1.05, 0.33, 0, "5102", true, true},
        {3, 80.00, 0, 0, 0, 0, "5949", false, false},  // nature without the switches
        {4, 30.00, 1.00, 0, 0, 0, "9999", false, false},  // nature missing
    };
    // Invoice 1 of series 1 in March; 2 of series 2 and 3 of series 1 in April, the same items.
    const struct {
        // Each invoice left out differs from invoice 1 in one selecting field: number 2 shares its
        // date but not its series, number 3 its series but not its month. A filter that is missing
        // shows up on just one of them.
        int numero;
        const char* serie;
        const char* emissao;
    } notas[] = {{1, "1", "2024-03-10"}, {2, "2", "2024-03-10"}, {3, "1", "2024-04-01"}};
    for (const auto& n : notas) {
        executa(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, "
                               "EMISSAO, BASE_PIS, VALOR_PIS, BASE_COFINS, VALOR_COFINS) VALUES "
                               "(1, '%1', %2, '%3', 9.99, 9.99, 9.99, 9.99)")
                    .arg(QLatin1String(n.serie))
                    .arg(n.numero)
                    .arg(QLatin1String(n.emissao))
                    .toStdString());
        for (const ItemVenda& i : itens) {
            // Each single arg call fills the lowest marker still open, so the calls must follow
            // the order of the markers. The first call takes %1 and %2, and the last one %10 and
            // %11.
            executa(QStringLiteral(
                        "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                        "TOTAL, VALOR_DESCONTO_RATEADO, VALOR_FRETE_RATEADO, VALOR_SEGURO_RATEADO, "
                        "VALOR_DESPESA_RATEADO, NATUREZA_OPERACAO, %1) VALUES (1, '%2', %3, %4, "
                        "%5, %6, %7, %8, %9, '%10', %11)")
                        .arg(QLatin1String(kColunasImpostos), QLatin1String(n.serie))
                        .arg(n.numero)
                        .arg(i.seq)
                        .arg(i.total)
                        .arg(i.desconto)
                        .arg(i.frete)
                        .arg(i.seguro)
                        .arg(i.despesa)
                        .arg(QLatin1String(i.natureza), QLatin1String(kValoresAntes))
                        .toStdString());
        }
    }
    // Every row of the run's invoice with its right hash.
    std::vector<RegistroHash> protegidos = {
        registro_hash(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                      {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                       {QStringLiteral("SERIE"), QStringLiteral("1")},
                       {QStringLiteral("NUMERO"), QStringLiteral("1")}})};
    // One entry for each item, found by its full key, next to the header's entry above.
    for (const ItemVenda& i : itens) {
        protegidos.push_back(registro_hash(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                                           {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                            {QStringLiteral("SERIE"), QStringLiteral("1")},
                                            {QStringLiteral("NUMERO"), QStringLiteral("1")},
                                            {QStringLiteral("SEQ"), QString::number(i.seq)}}));
    }
    // registros_hash is a list shared with the hash functions and not an argument, so it must be
    // filled before each call. The hashes are stored after the inserts, in a transaction of their
    // own that is committed before the run.
    registros_hash = protegidos;
    banco().defaultTransaction().startIfNone();
    grava_hash_registros(banco());
    banco().defaultTransaction().commit();
    // Empties the witness table after the setup, so that only updates made by the run are counted.
    executa("DELETE FROM TESTE_GATILHO_DISPARADO");
    // All triggers must be active at the start; otherwise finding the same list after the run
    // would not prove that they were switched on again.
    const QStringList antes = gatilhos();
    ASSERT_TRUE(antes.filter(QStringLiteral("|inativa")).isEmpty())
        << antes.join(u' ').toStdString();

    // The two windows are the prompts for the first and the last date.
    EXPECT_EQ(rodaMarco(kVendas), (QStringList{QStringLiteral("frmConsulta"),
                                               QStringLiteral("frmConsulta")}));

    EXPECT_EQ(mensagens(), (QStringList{kAvisoVendas, pergunta("venda"), kFinal}));
    // Sums the item taxes after their rounding, in the order base and value of PIS, then base and
    // value of COFINS.
    double soma[4] = {0, 0, 0, 0};
    for (const ItemVenda& i : itens) {
        SCOPED_TRACE(i.seq);
        const Impostos e = esperado(i.total - i.desconto + i.frete + i.seguro + i.despesa, i.pis,
                                    i.cofins);
        confere(impostos(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                         QStringLiteral("EMPRESA = 1 AND SERIE = '1' AND NUMERO = 1 AND SEQ = %1")
                             .arg(i.seq)),
                e);
        soma[0] += e.base_pis;
        soma[1] += e.valor_pis;
        soma[2] += e.base_cofins;
        soma[3] += e.valor_cofins;
    }
    // Figures worked out by hand for item 1, so that a mistake in esperado that matched one in the
    // routine would still be caught.
    confere(impostos(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                     QStringLiteral("EMPRESA = 1 AND SERIE = '1' AND NUMERO = 1 AND SEQ = 1")),
            {1.65, 97.50, 1.61, 7.60, 97.50, 7.41});
    // The header gets the sums of its items: bases of 97.50 + 41.48 = 138.98, PIS 1.61 + 0.68 =
    // 2.29 and COFINS 7.41 + 3.15 = 10.56. The two items without taxes add 0.
    confere(impostos(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                     QStringLiteral("EMPRESA = 1 AND SERIE = '1' AND NUMERO = 1"), false),
            {0, centavos(soma[0]), centavos(soma[1]), 0, centavos(soma[2]), centavos(soma[3])});
    // Another series and another month are not touched.
    for (const char* onde : {"SERIE = '2' AND NUMERO = 2", "SERIE = '1' AND NUMERO = 3"}) {
        SCOPED_TRACE(onde);
        // Headers and items are both checked, since the run writes to both tables.
        confere(impostos(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), QLatin1String(onde), false),
                {0, 9.99, 9.99, 0, 9.99, 9.99});
        for (const ItemVenda& i : itens) {
            confere(impostos(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                             QStringLiteral("%1 AND SEQ = %2").arg(QLatin1String(onde)).arg(i.seq)),
                    kAntes);
        }
    }
    // Written with the triggers off, each rewritten row's hash follows its new content.
    EXPECT_EQ(disparos(), 0);
    EXPECT_EQ(gatilhos(), antes);
    // The list is set afresh before the check, which leaves its result in the first field of each
    // entry: "S" where the stored hash fits the row. A run that rewrote a row but left its old
    // hash would fail here.
    registros_hash = protegidos;
    verifica_hash_registros(banco());
    for (const RegistroHash& r : registros_hash) {
        EXPECT_EQ(r[0], QStringLiteral("S")) << r[1].toStdString() << " " << r[2].toStdString();
    }
}

// ---- Purchases --------------------------------------------------------------------------------

struct ItemCompra {
    int seq;
    double total, ipi;
    const char* natureza;
    bool pis, cofins;
};

// The header's own nature and total decide its taxes only when tipo is "Conhecimento de Frete";
// for the other type the expected figures come from the items alone.
struct NotaCompra {
    int empresa, numero;
    const char* tipo;
    const char* natureza;
    double total_nota;
    const char* recebimento;
    std::vector<ItemCompra> itens;
};

TEST_F(SuportePisCofinsTest, ComprasComIpiEConhecimentoDeFretePeloTotalDaNota) {
    // Invoice 10 tells summing from recomputing. Its PIS is 3.50 on 212.00 plus 0.92 on 55.55,
    // which makes 4.42, while the rate applied to the joint base of 267.55 would give 4.41. Its
    // second item also generates PIS alone, so the header's two bases must differ: 267.55 and
    // 212.00.
    const std::vector<NotaCompra> notas = {
        {1, 10, "Nota Fiscal", "1102", 337.55, "2024-03-10",
         {{1, 200.00, 12.00, "1102", true, true},
          {2, 55.55, 0, "1556", true, false},
          {3, 70.00, 0, "1949", false, false}}},
        // Freight bills: the header by its own nature on its total, the items as ever.
        {1, 11, "Conhecimento de Frete", "1102", 123.45, "2024-03-15",
         {{1, 100.00, 0, "1949", false, false}}},
        {1, 12, "Conhecimento de Frete", "1949", 60.00, "2024-03-31",
         {{1, 60.00, 0, "1102", true, true}}},
    };
    // Out of the run: another month, another company (whose nature generates both).
    executa(
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, GERA_CREDITO_DEBITO_PIS, "
        "GERA_CREDITO_DEBITO_COFINS) VALUES (2, '1102', '2', '2')");
    // Both would be taxed if they were picked up, so only the month and the company keep them at
    // 9.99.
    const std::vector<NotaCompra> fora = {
        {1, 13, "Nota Fiscal", "1102", 100, "2024-04-01", {{1, 100.00, 0, "1102", true, true}}},
        {2, 14, "Nota Fiscal", "1102", 100, "2024-03-10", {{1, 100.00, 0, "1102", true, true}}},
    };
    for (const auto* lista : {&notas, &fora}) {
        for (const NotaCompra& n : *lista) {
            // arg writes a double with at most six significant digits. That is enough for these
            // amounts, but one such as 12345.67 would reach the database rounded.
            executa(QStringLiteral(
                        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, TIPO_NOTA_FISCAL, "
                        "NATUREZA_OPERACAO, TOTAL_NOTA, RECEBIMENTO, BASE_PIS, VALOR_PIS, "
                        "BASE_COFINS, VALOR_COFINS) VALUES (%1, %2, '%3', '%4', %5, '%6', 9.99, "
                        "9.99, 9.99, 9.99)")
                        .arg(n.empresa)
                        .arg(n.numero)
                        .arg(QLatin1String(n.tipo), QLatin1String(n.natureza))
                        .arg(n.total_nota)
                        .arg(QLatin1String(n.recebimento))
                        .toStdString());
            for (const ItemCompra& i : n.itens) {
                executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, "
                                       "SEQ, TOTAL, VALOR_IPI, NATUREZA_OPERACAO, %1) VALUES "
                                       "(%2, %3, %4, %5, %6, '%7', %8)")
                            .arg(QLatin1String(kColunasImpostos))
                            .arg(n.empresa)
                            .arg(n.numero)
                            .arg(i.seq)
                            .arg(i.total)
                            .arg(i.ipi)
                            .arg(QLatin1String(i.natureza), QLatin1String(kValoresAntes))
                            .toStdString());
            }
        }
    }
    const QStringList antes = gatilhos();
    executa("DELETE FROM TESTE_GATILHO_DISPARADO");

    rodaMarco(kCompras);

    EXPECT_EQ(mensagens(), (QStringList{kAvisoCompras, pergunta("entrada"), kFinal}));
    for (const NotaCompra& n : notas) {
        SCOPED_TRACE(n.numero);
        double soma[4] = {0, 0, 0, 0};
        for (const ItemCompra& i : n.itens) {
            SCOPED_TRACE(i.seq);
            // The IPI is part of the purchase base: item 1 of invoice 10 is taxed on 200 + 12 =
            // 212.00, giving PIS 3.50 and COFINS 16.11.
            const Impostos e = esperado(i.total + i.ipi, i.pis, i.cofins);
            confere(impostos(QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"),
                             QStringLiteral("EMPRESA = 1 AND NUMERO = %1 AND SEQ = %2")
                                 .arg(n.numero)
                                 .arg(i.seq)),
                    e);
            soma[0] += e.base_pis;
            soma[1] += e.valor_pis;
            soma[2] += e.base_cofins;
            soma[3] += e.valor_cofins;
        }
        // In the two freight bills, header and item disagree on purpose. Number 11 is taxed on its
        // total although its item generates nothing, and number 12 gets zeros although its item
        // yields 0.99 and 4.56. Adding up the items would be wrong for both.
        const Impostos cabecalho =
            QLatin1String(n.tipo) == QLatin1String("Conhecimento de Frete")
                ? esperado(n.total_nota, QLatin1String(n.natureza) == QLatin1String("1102"),
                           QLatin1String(n.natureza) == QLatin1String("1102"), {0, 0, 0, 0, 0, 0})
                : Impostos{0, centavos(soma[0]), centavos(soma[1]),
                           0, centavos(soma[2]), centavos(soma[3])};
        confere(impostos(QStringLiteral("MOV_NOTA_FISCAL_COMPRA"),
                         QStringLiteral("EMPRESA = 1 AND NUMERO = %1").arg(n.numero), false),
                {0, cabecalho.base_pis, cabecalho.valor_pis, 0, cabecalho.base_cofins,
                 cabecalho.valor_cofins});
    }
    // Worked out by hand as well: 123.45 gives PIS 2.036925 and COFINS 9.3822, rounded to 2.04 and
    // 9.38.
    confere(impostos(QStringLiteral("MOV_NOTA_FISCAL_COMPRA"),
                     QStringLiteral("EMPRESA = 1 AND NUMERO = 11"), false),
            {0, 123.45, 2.04, 0, 123.45, 9.38});
    for (const NotaCompra& n : fora) {
        SCOPED_TRACE(n.numero);
        const QString onde =
            QStringLiteral("EMPRESA = %1 AND NUMERO = %2").arg(n.empresa).arg(n.numero);
        confere(impostos(QStringLiteral("MOV_NOTA_FISCAL_COMPRA"), onde, false),
                {0, 9.99, 9.99, 0, 9.99, 9.99});
        // The condition names no sequence, which works because each of these invoices has a single
        // item.
        confere(impostos(QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"), onde), kAntes);
    }
    EXPECT_EQ(disparos(), 0);
    EXPECT_EQ(gatilhos(), antes);
}

// ---- Stops and empty periods ------------------------------------------------------------------

// Each stop before anything changes, and a period without invoices, for both entries: the
// messages in order, the prompts opened, the March rows as they were and every trigger active.
TEST_F(SuportePisCofinsTest, ParadasAntesDeAlterarEPeriodoVazio) {
    notasDeMarco();
    const QStringList antes = gatilhos();
    executa("DELETE FROM TESTE_GATILHO_DISPARADO");

    const QString semPis =
        QStringLiteral("Atenção: Alíquota do PIS não Configurado no Sistema. Verifique...");
    const QString semCofins =
        QStringLiteral("Atenção: Alíquota do COFINS não Configurado no Sistema. Verifique...");
    const QString dataInicial =
        QStringLiteral("Atenção: Data Inicial não Informado ou Inválido. Verifique...");
    const QString dataFinal =
        QStringLiteral("Atenção: Data Final não Informado ou Inválido. Verifique...");
    // One way for a run to end without writing. respostas needs one answer for each message, so
    // its size is two more than that of depois, save where the question itself is refused and the
    // count still comes to two.
    struct Caso {
        const char* nome;
        const char* empresa;  // the company's rates for the case
        std::vector<bool> respostas;
        std::vector<std::function<void(Driver&)>> prompts;
        QStringList depois;  // the messages after the notice and the question
        int prompts_abertos;
    };
    // The rates are checked before any date is asked, hence no prompt in those cases. 31022024 is
    // a day that does not exist: the prompt's own message comes first, then the routine's, and the
    // second prompt never opens. In the next case the second script touches nothing, so no last
    // date is confirmed. The year 2023 is valid but holds no invoices, and the run still ends with
    // the final message.
    const std::vector<Caso> casos = {
        {"não", "ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6", {true, false}, {}, {}, 0},
        {"sem PIS", "ALIQUOTA_PIS = 0, ALIQUOTA_COFINS = 7.6", {true, true, true}, {}, {semPis}, 0},
        {"PIS nulo", "ALIQUOTA_PIS = NULL, ALIQUOTA_COFINS = 7.6", {true, true, true}, {}, {semPis}, 0},
        {"sem COFINS", "ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 0", {true, true, true}, {}, {semCofins}, 0},
        {"data inicial", "ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6", {true, true, true, true},
         {data("31022024")}, {QStringLiteral("Atenção: Data Inválida. Verifique..."), dataInicial}, 1},
        {"data final", "ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6", {true, true, true},
         {data("01032024"), [](Driver&) {}}, {dataFinal}, 2},
        {"período vazio", "ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6", {true, true, true},
         {data("01012023"), data("31122023")}, {kFinal}, 2},
    };
    for (const char* entrada : {kCompras, kVendas}) {
        const bool compras = entrada == kCompras;
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(entrada) + ": " + c.nome);
            executa(std::string("UPDATE CAD_EMPRESA SET ") + c.empresa + " WHERE CADASTRO = 1");
            // The rates just stored take effect only in a newly opened window; without this, every
            // case would run with those of the case before.
            reabre();
            const QStringList abertas = roda(entrada, c.respostas, c.prompts);
            EXPECT_EQ(abertas.size(), c.prompts_abertos);
            EXPECT_EQ(mensagens(),
                      QStringList({compras ? kAvisoCompras : kAvisoVendas,
                                   pergunta(compras ? "entrada" : "venda")}) +
                          c.depois);
            // Sales and purchase items are both checked for either entry, so one that wrote to the
            // other's table would be noticed.
            confere(impostos(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                             QStringLiteral("NUMERO = 1")),
                    kAntes);
            confere(impostos(QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"),
                             QStringLiteral("NUMERO = 1")),
                    kAntes);
            EXPECT_EQ(gatilhos(), antes);
            EXPECT_EQ(disparos(), 0);
        }
    }
}

// Each message the repair shows is seen by `observa` first, then answered from the script.
class EspiaMensagens {
public:
    // setMessageDriver hands back the driver it replaces. It is kept here and put back by the
    // destructor, so the spy lasts as long as the block that declares it, even if that block is
    // left early.
    explicit EspiaMensagens(std::function<void(const ui::MessageRequest&)> observa)
        : anterior_(ui::setMessageDriver(
              std::make_unique<Espia>(messages(), std::move(observa)))) {}
    ~EspiaMensagens() { ui::setMessageDriver(std::move(anterior_)); }
    EspiaMensagens(const EspiaMensagens&) = delete;
    EspiaMensagens& operator=(const EspiaMensagens&) = delete;

private:
    struct Espia : ui::MessageDriver {
        Espia(ScriptedMessages& s, std::function<void(const ui::MessageRequest&)> o)
            : roteiro(s), observa(std::move(o)) {}
        bool present(const ui::MessageRequest& r) override {
            // Observing before answering lets the test look at the database while the routine is
            // still waiting on the message.
            observa(r);
            return roteiro.present(r);
        }
        // Only a reference, so the scripted messages must outlive the spy.
        ScriptedMessages& roteiro;
        std::function<void(const ui::MessageRequest&)> observa;
    };
    std::unique_ptr<ui::MessageDriver> anterior_;
};

// A sales invoice the database refuses (a check the test puts on the items) is rolled back
// alone, with the server's message; the next one is written. While the message shows, every
// invoice trigger is off, recorded, and the update lock holds; the test closes the window
// there, and afterwards the triggers are on as before and the lock is free.
TEST_F(SuportePisCofinsTest, NotaRecusadaVoltaSozinhaEAsTriggersReligam) {
    // The constraint's name is part of the server's message, and that is how the test recognizes
    // the refusal below.
    executa(
        "ALTER TABLE MOV_IT_NOTA_VENDA_PRODUTO ADD CONSTRAINT TESTE_PIS_ATE_5 CHECK (VALOR_PIS IS "
        "NULL OR VALOR_PIS < 5)");
    // Invoice 1's item gets PIS 16.50 and is refused; invoice 2's gets 1.65.
    for (const auto& [numero, total] : {std::pair{1, 1000.0}, std::pair{2, 100.0}}) {
        executa(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, "
                               "EMISSAO, BASE_PIS, VALOR_PIS, BASE_COFINS, VALOR_COFINS) VALUES "
                               "(1, '1', %1, '2024-03-10', 9.99, 9.99, 9.99, 9.99)")
                    .arg(numero)
                    .toStdString());
        // The earlier PIS value is 1 and not the usual 9.99, since the new constraint would refuse
        // 9.99 already at this insert.
        executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, "
                               "SEQ, TOTAL, NATUREZA_OPERACAO, %1) VALUES (1, '1', %2, 1, %3, "
                               "'5102', 0.65, 9.99, 1, 3, 9.99, 1)")
                    .arg(QLatin1String(kColunasImpostos))
                    .arg(numero)
                    .arg(total)
                    .toStdString());
    }
    const QStringList antes = gatilhos();
    const QString em_uso = bancoEmUso();
    // Were the flag already "2", finding it so during the run would say nothing about the lock.
    ASSERT_NE(em_uso, QStringLiteral("2"));

    // Declared outside the block because the spy fills them by reference and they are read after
    // it is gone.
    QStringList durante;
    QStringList registrados;
    QString bloqueio;
    {
        EspiaMensagens espia([&](const ui::MessageRequest& r) {
            if (r.text.contains(QStringLiteral("TESTE_PIS_ATE_5"))) {
                durante = gatilhos();
                registrados = linhas(QStringLiteral(
                    "SELECT TRIM(GATILHO) FROM CAD_GATILHO_DESLIGADO ORDER BY 1"));
                bloqueio = bancoEmUso();
                // Closing the window in the middle of the run must not end it: the second invoice
                // still has to be written and the final message shown.
                janela_->close();
            }
        });
        // Four answers: notice, question, the refusal of invoice 1 and the final message.
        roda(kVendas, {true, true, true, true}, {data("01032024"), data("31032024")});
    }

    // The sales tables' triggers off and recorded, the purchase tables' left alone.
    QStringList desligados;
    QStringList nomes;
    for (const QString& g : antes) {
        const QStringList partes = g.split(u'|');
        const bool venda = partes[0] == QLatin1String("MOV_NOTA_FISCAL_VENDA") ||
                           partes[0] == QLatin1String("MOV_IT_NOTA_VENDA_PRODUTO");
        // Builds the expected picture from the list taken before the run: a sales line keeps its
        // table and name and ends in "|inativa", and a purchase line is copied as it is.
        desligados << (venda ? partes[0] + u'|' + partes[1] + QStringLiteral("|inativa") : g);
        if (venda) {
            nomes << partes[1];
        }
    }
    // The names were gathered by table and then by name, while the query on the recorded triggers
    // sorts by name alone.
    nomes.sort();
    // Two of these are the witness triggers, so at least four others must be there for the
    // comparison to mean something.
    ASSERT_GE(nomes.size(), 6);
    EXPECT_EQ(durante, desligados);
    EXPECT_EQ(registrados, nomes);
    EXPECT_EQ(bloqueio, QStringLiteral("2"));

    const QStringList vistas = mensagens();
    ASSERT_EQ(vistas.size(), 4) << vistas.join(u'\n').toStdString();
    EXPECT_EQ(vistas[0], kAvisoVendas);
    EXPECT_TRUE(vistas[2].contains(QStringLiteral("TESTE_PIS_ATE_5"))) << vistas[2].toStdString();
    EXPECT_EQ(vistas[3], kFinal);
    // Item and header of invoice 1 both keep their earlier values, which shows that they are
    // undone together.
    confere(impostos(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"), QStringLiteral("NUMERO = 1")),
            {0.65, 9.99, 1, 3, 9.99, 1});
    confere(impostos(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), QStringLiteral("NUMERO = 1"), false),
            {0, 9.99, 9.99, 0, 9.99, 9.99});
    // Invoice 2 comes after the refused one and gets its full taxes, 1.65 and 7.60 on 100.00, in
    // both the item and the header.
    const Impostos e = esperado(100, true, true);
    confere(impostos(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"), QStringLiteral("NUMERO = 2")),
            e);
    confere(impostos(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), QStringLiteral("NUMERO = 2"), false),
            {0, e.base_pis, e.valor_pis, 0, e.base_cofins, e.valor_cofins});
    EXPECT_EQ(gatilhos(), antes);
    EXPECT_EQ(bancoEmUso(), em_uso);
    EXPECT_EQ(disparos(), 0);
}

// With another attachment to the database, each entry shows its notice, asks, takes the dates,
// then refuses naming it: no row, trigger or lock changes.
TEST_F(SuportePisCofinsTest, OutraConexaoRecusaENadaMuda) {
    notasDeMarco();
    const QStringList antes = gatilhos();
    const QString em_uso = bancoEmUso();
    // Opened with the same parameters as the test's own connection and kept open until the test
    // ends; once it closed, nothing would be left to refuse.
    db::Connection outra(banco().params());
    outra.connect();
    // CURRENT_CONNECTION is the number the server gave this attachment, and the refusal has to
    // quote it.
    db::Statement st(outra, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    st.execute();
    ASSERT_TRUE(st.next());
    const QString id = st.field(0).asString();
    st.close();

    for (const char* entrada : {kCompras, kVendas}) {
        SCOPED_TRACE(entrada);
        const bool compras = entrada == kCompras;
        // Both prompts open, so the refusal comes after the dates. The third answer is for the
        // refusal, which takes the place of the final message.
        EXPECT_EQ(roda(entrada, {true, true, true}, {data("01032024"), data("31032024")}).size(),
                  2);
        const QStringList vistas = mensagens();
        ASSERT_EQ(vistas.size(), 3) << vistas.join(u'\n').toStdString();
        EXPECT_EQ(vistas[0], compras ? kAvisoCompras : kAvisoVendas);
        EXPECT_EQ(vistas[1], pergunta(compras ? "entrada" : "venda"));
        EXPECT_TRUE(vistas[2].contains(QStringLiteral("Conexão %1 - Usuário ").arg(id)))
            << vistas[2].toStdString();
        confere(impostos(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"), QStringLiteral("NUMERO = 1")),
                kAntes);
        confere(impostos(QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"), QStringLiteral("NUMERO = 1")),
                kAntes);
        confere(impostos(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), QStringLiteral("NUMERO = 1"),
                         false),
                {0, 9.99, 9.99, 0, 9.99, 9.99});
        EXPECT_EQ(gatilhos(), antes);
        EXPECT_EQ(bancoEmUso(), em_uso);
    }
}

}  // namespace suporte_piscofins_teste
}  // namespace zx::test
