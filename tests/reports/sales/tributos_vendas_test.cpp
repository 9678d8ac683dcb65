// The tax side of sales, through the two windows: products exempt from or taxed by PIS/COFINS
// with their part of the period's discounts, and what was sold under each ICMS situation code
// and rate. The receipts and invoices are written here, each marked with whether it counts; the
// expected lines and totals are worked out from them and read from the PDF of the preview.

#include "relatorio_vendas_teste.h"

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"

#include <QCheckBox>
#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zx::test {
namespace tributos_vendas_teste {

// The printed texts on one line of the page.
QRegularExpression linha_unica(const QStringList& textos) {
    return linha_impressa(textos, true);
}

// Names handed to criaTela, and through abre, to choose which of the two windows a test opens.
const QString kPisCofins = QStringLiteral("frmrel_venda_pis_cofins");
const QString kIcms = QStringLiteral("frmrel_venda_tributo_icms");

// Amounts as the printout writes them, "1.234,50" ("1.234,500" with three places), written here
// rather than by the system's formatter.
QString decimal(double v, int casas) {
    // Any casas other than 3 gets the scale for two places, so the callers keep to 2 or 3.
    const qint64 escala = casas == 3 ? 1000 : 100;
    // Working on a rounded integer of the absolute value keeps the split into whole and decimal
    // parts exact: 1234.5 with two places becomes 123450, then "1234" and "50". The sign is put
    // back at the end.
    const qint64 m = std::llround(std::fabs(v) * static_cast<double>(escala));
    QString inteiro = QString::number(m / escala);
    // Dots go in from the right, so an insertion never shifts the positions still to be visited:
    // "1234567" gets one at 4, then one at 1, giving "1.234.567". Three digits or fewer start at 0
    // or below and get none.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) {
        inteiro.insert(i, u'.');
    }
    // The minus depends on the rounded amount as well, so -0.001 with two places reads "0,00" and
    // not "-0,00". The padding keeps the leading zeros of the decimals: 5 hundredths give ",05".
    return (v < 0 && m != 0 ? QStringLiteral("-") : QString()) + inteiro + u',' +
           QString::number(m % escala).rightJustified(casas, u'0');
}
QString dinheiro(double v) {
    return decimal(v, 2);
}
QString tres_casas(double v) {
    return decimal(v, 3);
}

// Where the line stands in the text, -1 when it is not there.
qsizetype posicao(const QString& texto, const QStringList& textos) {
    // The position is that of the first match. Returning -1 for a missing line lets callers prove
    // presence and order with one comparison against an earlier position.
    const auto m = linha_unica(textos).match(texto);
    return m.hasMatch() ? m.capturedStart() : -1;
}

// The sales below fill this struct by position, so the order of the fields is part of its
// contract: a new field belongs at the end, with a default.
struct Item {
    int produto;
    double quantidade;
    double total;
    // Never written to the database. Only the espera functions read it, so it states what the
    // report should do with the item and has to agree with the status, nature and date given
    // beside it.
    bool conta;                       // counted by the report under test
    const char* natureza = "5.102";   // invoice items
    const char* status = "Faturado";  // receipt items
    const char* cst = "000";
    double aliquota = 0;
    double icms = 0;
};

// A receipt (caixa set) or an invoice, with what decides whether its discount counts.
struct Venda {
    // Decides in grava which pair of tables receives the sale, and with it which of the fields
    // below are written.
    const char* caixa;  // nullptr: an invoice
    int numero;
    QDate emissao;
    std::vector<Item> itens;
    double desconto = 0;
    // Kept apart from the items' own conta, because a discount can count on an invoice whose items
    // do not, and the other way round. Like conta, it is read only when the expected sums are
    // worked out.
    bool desconto_conta = false;
    const char* status = nullptr;  // nullptr: billed
    // Written for receipts only; the four fields after it are written for invoices only. Sales
    // that need a later field repeat the earlier defaults to reach it.
    const char* tipo = "RV";
    const char* natureza = "5.102";  // the invoice's first nature
    const char* entrada = "1";
    const char* produtor = "1";
};

// Falls inside the period abre types by default, 01/03/2025 to 31/03/2025, so a sale on this day
// is left out only for some other reason.
const QDate kDia(2025, 3, 10);

// Common ground of both windows' tests: it registers the operation natures and writes products,
// receipts and invoices straight into the tables. The derived fixtures add their own products in
// SetUp, after this one has run, and the tests then call grava before they print.
class TributosVendasTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal assertion only leaves the function it is in, so a failed or skipped base SetUp
        // still returns here. Without this check the inserts below would run on a fixture that is
        // not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Both contributions; PIS without COFINS; neither.
        natureza("5.102", "2", "2");
        natureza("5.949", "2", "1");
        natureza("5.910", "1", "1");
    }
    // The code serves as the description too, as :C stands twice in the statement and is set once.
    // In pis and cofins, "2" marks the contribution as generated and "1" as not.
    void natureza(const char* codigo, const char* pis, const char* cofins) {
        db::Statement st(
            banco(),
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
            "GERA_CREDITO_DEBITO_PIS, GERA_CREDITO_DEBITO_COFINS) VALUES (1, :C, :C, :P, :F)");
        st.param("C") = QString::fromLatin1(codigo);
        st.param("P") = QString::fromLatin1(pis);
        st.param("F") = QString::fromLatin1(cofins);
        st.execute();
    }
    void produto(int codigo, const char* descricao, const char* unidade, int subgrupo,
                 const char* pis_cofins) {
        db::Statement st(
            banco(),
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, "
            "PIS_COFINS) VALUES (1, :C, :D, :U, :S, :P)");
        st.param("C") = codigo;
        st.param("D") = QString::fromLatin1(descricao);
        st.param("U") = QString::fromLatin1(unidade);
        // Zero means no subgroup and a null flag means no PIS/COFINS mark; in either case the
        // parameter is not assigned. The ICMS products use both.
        if (subgrupo) {
            st.param("S") = subgrupo;
        }
        if (pis_cofins) {
            st.param("P") = QString::fromLatin1(pis_cofins);
        }
        st.execute();
    }
    void grava(const std::vector<Venda>& vendas) {
        for (const Venda& v : vendas) {
            grava(v);
        }
    }
    // Writes the header row first and then one row per item, all under the same number. Whether
    // the sale is a receipt or an invoice picks the SQL, and the parameters set afterwards must
    // match the names in the SQL picked.
    void grava(const Venda& v) {
        const auto texto = [](const char* t) { return db::Value(QString::fromLatin1(t)); };
        const bool cupom = v.caixa != nullptr;
        {
            // The inner block ends the header's statement before the first item's statement is
            // created.
            db::Statement st(
                banco(),
                cupom
                    ? "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, STATUS, "
                      "TIPO_DOCUMENTO, VALOR_DESCONTO, NUMERO_SERIE_CRIPTOGRAFADO, "
                      "EMISSAO_CRIPTOGRAFADO, "
                      "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, :CX, 2025, :NUM, :EMI, :STA, :TD, "
                      ":DES, "
                      "'S', 'E', 'T')"
                    : "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
                      "NATUREZA_OPERACAO_01, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, "
                      "VALOR_DESCONTO) "
                      "VALUES (1, 1, :NUM, :EMI, :STA, :NAT, :ENT, :PRO, :DES)");
            st.param("NUM") = v.numero;
            st.param("EMI") = v.emissao;
            // A status given by the sale wins; otherwise the billed status is spelled by kind,
            // "Faturado" for a receipt and "Faturada" for an invoice.
            st.param("STA") = texto(v.status ? v.status : cupom ? "Faturado" : "Faturada");
            st.param("DES") = v.desconto;
            // These names exist in only one of the two statements, so they are set by kind, while
            // the four above are common to both.
            if (cupom) {
                st.param("CX") = texto(v.caixa);
                st.param("TD") = texto(v.tipo);
            } else {
                st.param("NAT") = texto(v.natureza);
                st.param("ENT") = texto(v.entrada);
                st.param("PRO") = texto(v.produtor);
            }
            st.execute();
        }
        // Items are numbered from 1 in the order listed, restarting with each sale.
        int seq = 0;
        for (const Item& i : v.itens) {
            // The till keeps the ICMS value of an item as text.
            db::Statement st(
                banco(),
                cupom
                    ? "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
                      "CODIGO_BARRA, "
                      "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS, "
                      "TRIBUTO_ICMS, "
                      "ALIQUOTA_ICMS, VALOR_ICMS) VALUES (1, :CX, 2025, :NUM, :SEQ, :PRD, '789', "
                      "'ITEM', 'UN', "
                      ":QTD, :VAL, :TOT, :STI, :CST, :ALI, :ICMS)"
                    : "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                      "PRODUTO, "
                      "CODIGO_BARRA, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, "
                      "NATUREZA_OPERACAO, TRIBUTO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS) VALUES (1, 1, "
                      ":NUM, :SEQ, "
                      ":PRD, '789', 'ITEM', 'UN', :QTD, :VAL, :TOT, :NAT, :CST, :ALI, :ICMS)");
            st.param("NUM") = v.numero;
            st.param("SEQ") = ++seq;
            st.param("PRD") = i.produto;
            st.param("QTD") = i.quantidade;
            // The unit price is derived from the total, so a test states only quantity and total:
            // 2 units for 100 give 50. A zero quantity gets a price of zero, which avoids the
            // division.
            st.param("VAL") = i.quantidade == 0 ? 0.0 : i.total / i.quantidade;
            st.param("TOT") = i.total;
            st.param("CST") = texto(i.cst);
            st.param("ALI") = i.aliquota;
            if (cupom) {
                st.param("CX") = texto(v.caixa);
                st.param("STI") = texto(i.status);
                // The text has a decimal point and two places whatever the locale, so 18 is stored
                // as "18.00". On an invoice the same field receives the number itself.
                st.param("ICMS") = QString::number(i.icms, 'f', 2);
            } else {
                st.param("NAT") = texto(i.natureza);
                st.param("ICMS") = i.icms;
            }
            st.execute();
        }
    }
    // The window opened from the menu with the period typed.
    std::unique_ptr<QDialog> abre(const QString& tela,
                                  const QString& inicial = QStringLiteral("01/03/2025"),
                                  const QString& final = QStringLiteral("31/03/2025")) {
        // Only the dates are typed here, and the window is handed to the caller, who owns it and
        // drives it through a Driver of its own. Options are clicked afterwards by the test.
        auto j = criaTela(tela);
        Driver d(j.get());
        d.digita(QStringLiteral("edtdata_inicial"), inicial);
        d.digita(QStringLiteral("edtdata_final"), final);
        return j;
    }
};

// ---- PIS / COFINS -------------------------------------------------------------------------------

struct ProdutoPis {
    int codigo;
    const char* descricao;
    const char* unidade;
    int grupo;
    const char* descricao_grupo;
    int subgrupo;
    const char* descricao_subgrupo;
    const char* pis_cofins;  // "1" exempt, "2" taxed
};
// Codes and names run in opposite directions within the exempt products, 501 MILHO before 502
// ARROZ, and so do their subgroups, 81 GRAOS before 82 CEREAIS. That way a report printed in the
// wrong order cannot pass. Both exempt subgroups lie in group 71, which gives the group a sum
// different from either of them.
const ProdutoPis kProdutosPis[] = {
    {501, "MILHO", "KG", 71, "ALIMENTOS", 81, "GRAOS", "1"},
    {502, "ARROZ", "KG", 71, "ALIMENTOS", 82, "CEREAIS", "1"},
    {503, "OLEO", "LT", 72, "MERCEARIA", 83, "OLEOS", "2"},
    {504, "AZEITE", "LT", 72, "MERCEARIA", 83, "OLEOS", "2"},
};

// What the report must show for one flag, worked out from the sales written.
struct EsperadoPis {
    // Ordered by code, as a map is, so a test that expects another order has to sort the codes
    // itself.
    std::map<int, std::pair<double, double>> produtos;  // quantity and amount, each product listed
    double vendas = 0;  // every counted item, whatever its product's flag
    double listado = 0;
    double desconto = 0;  // every counted discount
    // The listed products bear the discounts in proportion to their part of all counted sales.
    // With 60 of discounts on 1200 sold, the exempt products' 500 take 25 and the taxed products'
    // 700 take 35. With nothing sold in total the share is zero, not a division by zero.
    double rateado() const { return vendas == 0 ? 0 : desconto * listado / vendas; }
};

// Registers the groups, subgroups and products of the PIS/COFINS window, and holds both the sample
// sales and the calculation of what the report must print for them. A test writes vendas() with
// grava and passes the same list to espera, so the expectation follows the data.
class PisCofinsTest : public TributosVendasTest {
protected:
    void SetUp() override {
        TributosVendasTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The product table repeats its groups and subgroups: 71 and 72 stand on two rows each,
        // and so does subgroup 83. These maps remember what has been inserted, since reading an
        // absent key yields false, and keep each registration to a single row.
        std::map<int, bool> grupos;
        std::map<int, bool> subgrupos;
        for (const ProdutoPis& p : kProdutosPis) {
            if (!grupos[p.grupo]) {
                grupos[p.grupo] = true;
                executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                        std::to_string(p.grupo) + ", '" + p.descricao_grupo + "')");
            }
            // The group is inserted before the subgroup that names it, and the subgroup before the
            // product that names that.
            if (!subgrupos[p.subgrupo]) {
                subgrupos[p.subgrupo] = true;
                executa(
                    "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, "
                    "DESCRICAO) VALUES (1, " +
                    std::to_string(p.subgrupo) + ", " + std::to_string(p.grupo) + ", '" +
                    p.descricao_subgrupo + "')");
            }
            produto(p.codigo, p.descricao, p.unidade, p.subgrupo, p.pis_cofins);
        }
    }
    static const ProdutoPis& cadastro(int codigo) {
        // The code must be one of kProdutosPis, as the result of the search is dereferenced
        // directly. A sale written with another product needs a row there first.
        return *std::find_if(std::begin(kProdutosPis), std::end(kProdutosPis),
                             [codigo](const ProdutoPis& p) { return p.codigo == codigo; });
    }
    // Adds up the marks of the sales instead of repeating the report's rules. The flag restricts
    // only produtos and listado; vendas and desconto cover both flags, because the share of the
    // discounts is measured against the whole.
    static EsperadoPis espera(const std::vector<Venda>& vendas, const char* flag) {
        EsperadoPis e;
        for (const Venda& v : vendas) {
            // Taken before the items and regardless of them: invoice 105 has no counted item, yet
            // its discount of 10 enters the sum.
            if (v.desconto_conta) {
                e.desconto += v.desconto;
            }
            for (const Item& i : v.itens) {
                if (!i.conta) {
                    continue;
                }
                // This has to come before the flag test, or the divisor of the share would shrink
                // to the listed products and they would bear the whole discount.
                e.vendas += i.total;
                if (QLatin1String(cadastro(i.produto).pis_cofins) == QLatin1String(flag)) {
                    // The first access creates the product's pair with zeros, so a product appears
                    // in the map only if at least one of its items counts.
                    auto& p = e.produtos[i.produto];
                    p.first += i.quantidade;
                    p.second += i.total;
                    e.listado += i.total;
                }
            }
        }
        return e;
    }
    // Receipts and invoices of March, each marked with what the report counts of it.
    static std::vector<Venda> vendas() {
        // The counted items come to 1200: product 501 with 100 and 300, 502 with 100, 503 with 500
        // and 200. The counted discounts come to 60: 20, 30 and 10. The tests below rely on these
        // sums. Items that must stay out mostly carry 999, which would visibly spoil a total if
        // one slipped in.
        return {
            // A receipt of two counted items and a cancelled one; its discount counts.
            {"001",
             1,
             kDia,
             {{501, 2, 100, true}, {503, 1, 500, true}, {502, 1, 50, false, "5.102", "Cancelado"}},
             20,
             true},
            // A receipt of another kind, and one outside the period.
            {"001", 2, kDia, {{501, 1, 999, false}}, 7, false, nullptr, "CF"},
            {"001", 3, QDate(2025, 4, 1), {{501, 1, 999, false}}, 9, false},
            // Items count by their own nature; the discount by the invoice's first one.
            {nullptr,
             100,
             kDia,
             {{501, 3, 300, true}, {503, 2, 200, false, "5.949"}, {502, 1, 100, true}},
             30,
             true},
            {nullptr, 101, kDia, {{503, 1, 200, true}}, 40, false, "NFE Autorizada", "RV", "5.949"},
            {nullptr, 105, kDia, {{504, 1, 77, false, "5.910"}}, 10, true},
            // Not billed, an entry and a producer invoice.
            {nullptr, 102, kDia, {{501, 1, 999, false}}, 5, false, "Pendente"},
            {nullptr, 103, kDia, {{501, 1, 999, false}}, 5, false, nullptr, "RV", "5.102", "2"},
            {nullptr,
             104,
             kDia,
             {{501, 1, 999, false}},
             5,
             false,
             nullptr,
             "RV",
             "5.102",
             "1",
             "2"},
        };
    }
    // The product lines as printed, in the order given.
    static void confereLinhas(const QString& texto, const EsperadoPis& e,
                              const std::vector<int>& ordem) {
        // Starting at -1 makes the first comparison a test of presence, and each later one a test
        // of presence and order together.
        qsizetype anterior = -1;
        for (int codigo : ordem) {
            const ProdutoPis& p = cadastro(codigo);
            // A code without expected sums makes at() throw, so the order passed in must be taken
            // from the products of the same expectation.
            const auto& [q, t] = e.produtos.at(codigo);
            const qsizetype em =
                posicao(texto, {QString::number(codigo), QLatin1String(p.descricao),
                                QLatin1String(p.unidade), tres_casas(q), dinheiro(t)});
            EXPECT_GT(em, anterior) << codigo << "\n" << texto.toStdString();
            anterior = em;
        }
    }
};

// Exempt, taxed, or neither box (taxed): the products of that flag from receipts and invoices,
// each listed once, and the summary's share of the discounts. Over the two flags the shares
// make the whole: the apportioned discounts add to the discount total and the net sales to
// the sales less it.
TEST_F(PisCofinsTest, ListsTheFlagAskedForWithItsShareOfTheDiscounts) {
    // Each case opens a fresh window over the same sales, so the clicks of one case do not carry
    // over to the next.
    const std::vector<Venda> v = vendas();
    grava(v);
    struct Caso {
        const char* nome;
        std::vector<const char*> clicar;
        const char* flag;
        const char* titulo;
    };
    // The first case clicks nothing and still expects the exempt report, so it also pins down the
    // option the window opens with. The last one clicks the box of that option and expects the
    // taxed report.
    const Caso casos[] = {
        {"exempt", {}, "1", "Relatório da Venda dos Produtos Isentos de Pis/Cofins"},
        {"taxed",
         {"cblistar_produto_tributado"},
         "2",
         "Relatório da Venda dos Produtos Tributados de Pis/Cofins"},
        {"neither",
         {"cblistar_produto_isento"},
         "2",
         "Relatório da Venda dos Produtos Tributados de Pis/Cofins"},
    };
    // Keyed by the flag's text, not by the case, so "taxed" and "neither" fill the same entry and
    // two entries remain for the sum at the end.
    std::map<std::string, std::pair<double, double>> resumos;  // discount and net sale printed
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const EsperadoPis e = espera(v, c.flag);
        auto j = abre(kPisCofins);
        Driver d(j.get());
        for (const char* caixa : c.clicar) {
            d.clica(QLatin1String(caixa));
        }
        // Holds in all three cases, including the one that leaves neither box ticked.
        EXPECT_FALSE(
            d.controle<QCheckBox>(QStringLiteral("cblistar_produto_isento"))->isChecked() &&
            d.controle<QCheckBox>(QStringLiteral("cblistar_produto_tributado"))->isChecked());
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(
            linha_unica({QStringLiteral("Opções de Filtro ==>"), QStringLiteral("Emissão ==>"),
                   QStringLiteral("01/03/2025 à 31/03/2025")})))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(
            linha_unica({QStringLiteral("Cadastro"), QStringLiteral("Descrição do Produto"),
                   QStringLiteral("UN"), QStringLiteral("Quantidade"), QStringLiteral("Total")})));
        // Alphabetic by default.
        std::vector<int> ordem;
        for (const auto& [codigo, soma] : e.produtos) {
            ordem.push_back(codigo);
        }
        // The map delivers 501 before 502, while by description ARROZ comes before MILHO, so the
        // exempt products are expected as 502, 501.
        std::sort(ordem.begin(), ordem.end(), [](int a, int b) {
            return QLatin1String(cadastro(a).descricao) < QLatin1String(cadastro(b).descricao);
        });
        confereLinhas(texto, e, ordem);
        // The names of the other flag must be absent, and so must AZEITE under its own flag: its
        // only sale is an item that does not count.
        for (const ProdutoPis& p : kProdutosPis) {
            if (!e.produtos.count(p.codigo)) {
                EXPECT_FALSE(texto.contains(QLatin1String(p.descricao))) << p.descricao;
            }
        }
        // The totals are summed from the product lines: 6,000 and 500,00 for the exempt products,
        // 2,000 and 700,00 for the taxed one.
        double q = 0;
        double t = 0;
        for (const auto& [codigo, soma] : e.produtos) {
            q += soma.first;
            t += soma.second;
        }
        EXPECT_TRUE(texto.contains(linha_unica({QStringLiteral("%1 Produtos").arg(e.produtos.size()),
                                          QStringLiteral("T.O.T.A.L.  P.R.O.D.U.T.O.S. ==>"),
                                          tres_casas(q), dinheiro(t)})))
            << texto.toStdString();
        // For the exempt products the share is 25,00 and the net sale 475,00; for the taxed one
        // they are 35,00 and 665,00.
        EXPECT_TRUE(texto.contains(
            linha_unica({QStringLiteral("T.O.T.A.L.  D.E.S.C.O.N.T.O. ==>"), dinheiro(e.rateado())})))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_unica(
            {QStringLiteral("T.O.T.A.L.  V.E.N.D.A ==>"), dinheiro(e.listado - e.rateado())})))
            << texto.toStdString();
        // Stored after the same two figures have been looked for in the printed text.
        resumos[c.flag] = {e.rateado(), e.listado - e.rateado()};
    }
    // The figures of this period come out whole, so the printed parts add exactly.
    const EsperadoPis todos = espera(v, "1");
    // The flag given to espera does not matter here, as these two sums ignore it. They are
    // asserted first because a change to the sample sales could bring shares with fractions of a
    // cent, and the rounded parts would then no longer have to add up.
    ASSERT_EQ(todos.vendas, 1200);
    ASSERT_EQ(todos.desconto, 60);
    // 25 and 35 make the 60 of discounts, and 475 and 665 make 1140, which is 1200 less 60.
    EXPECT_EQ(dinheiro(resumos["1"].first + resumos["2"].first), dinheiro(todos.desconto));
    EXPECT_EQ(dinheiro(resumos["1"].second + resumos["2"].second),
              dinheiro(todos.vendas - todos.desconto));
}

// By group and subgroup: a title line per level, its sums under the description, the general
// total; the order by codes or by descriptions at every level.
TEST_F(PisCofinsTest, GroupsAndSubgroupsWithTheirSumsInEitherOrder) {
    const std::vector<Venda> v = vendas();
    grava(v);
    // Only the exempt products are used: two subgroups inside one group, enough to tell a
    // subgroup's sum from its group's.
    const EsperadoPis e = espera(v, "1");
    struct Caso {
        const char* ordem;
        bool numerica;
    };
    for (const Caso c : {Caso{"cbordem_numerica", true}, Caso{"cbordem_alfabetica", false}}) {
        SCOPED_TRACE(c.ordem);
        auto j = abre(kPisCofins);
        Driver d(j.get());
        d.clica(QStringLiteral("cbagrupar_grupo_subgrupo"));
        EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbagrupar_nenhum"))->isChecked());
        // A click toggles a box, so one that is already ticked is left alone.
        if (!d.controle<QCheckBox>(QLatin1String(c.ordem))->isChecked()) {
            d.clica(QLatin1String(c.ordem));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        std::vector<int> ordem;
        for (const auto& [codigo, soma] : e.produtos) {
            ordem.push_back(codigo);
        }
        // The key compares the outermost level first, so a product cannot leave its subgroup nor a
        // subgroup its group. Codes are compared as text, which agrees with their numeric order
        // because the codes of a level all have the same number of digits.
        const auto chave = [&c](int codigo) {
            const ProdutoPis& p = cadastro(codigo);
            return c.numerica
                       ? std::make_tuple(QString::number(p.grupo), QString::number(p.subgrupo),
                                         QString::number(p.codigo))
                       : std::make_tuple(QString::fromLatin1(p.descricao_grupo),
                                         QString::fromLatin1(p.descricao_subgrupo),
                                         QString::fromLatin1(p.descricao));
        };
        // By codes this gives 501 and then 502; by descriptions CEREAIS precedes GRAOS, so 502
        // comes before 501.
        std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return chave(a) < chave(b); });
        confereLinhas(texto, e, ordem);
        // Each subgroup's title before its products and its sums after them; the group's likewise.
        std::map<int, std::pair<double, double>> porGrupo;
        std::map<int, std::pair<double, double>> porSubgrupo;
        for (const auto& [codigo, soma] : e.produtos) {
            const ProdutoPis& p = cadastro(codigo);
            // Every listed product adds to both levels: group 71 reaches 6 units and 500, made of
            // 5 units and 400 in subgroup 81 and 1 unit and 100 in subgroup 82.
            porGrupo[p.grupo].first += soma.first;
            porGrupo[p.grupo].second += soma.second;
            porSubgrupo[p.subgrupo].first += soma.first;
            porSubgrupo[p.subgrupo].second += soma.second;
        }
        for (int codigo : ordem) {
            const ProdutoPis& p = cadastro(codigo);
            // Code and description are enough here, since confereLinhas has already checked the
            // amounts of the line.
            const qsizetype produto =
                posicao(texto, {QString::number(codigo), QLatin1String(p.descricao)});
            const qsizetype titulo =
                posicao(texto, {QString::number(p.subgrupo), QLatin1String(p.descricao_subgrupo)});
            const qsizetype grupo =
                posicao(texto, {QString::number(p.grupo), QLatin1String(p.descricao_grupo)});
            const auto& s = porSubgrupo.at(p.subgrupo);
            const auto& g = porGrupo.at(p.grupo);
            // The title line is sought with the code before the description, the sum line with the
            // arrow after it and its amounts, so the two are told apart although both carry the
            // same description.
            const qsizetype soma_subgrupo =
                posicao(texto, {QLatin1String(p.descricao_subgrupo) + QStringLiteral(" ==>"),
                                tres_casas(s.first), dinheiro(s.second)});
            const qsizetype soma_grupo =
                posicao(texto, {QLatin1String(p.descricao_grupo) + QStringLiteral(" ==>"),
                                tres_casas(g.first), dinheiro(g.second)});
            // The four comparisons form a chain from the group's title down to the group's sum.
            // Together with the last check, that the first position is not negative, they also
            // prove that all five lines were found.
            EXPECT_LT(grupo, titulo) << codigo << "\n" << texto.toStdString();
            EXPECT_LT(titulo, produto) << codigo;
            EXPECT_LT(produto, soma_subgrupo) << codigo;
            EXPECT_LT(soma_subgrupo, soma_grupo) << codigo;
            EXPECT_GE(grupo, 0) << codigo;
        }
        // The exempt products belong to a single group, so the general total equals the sum of the
        // first and only entry. Listing a second group here would require adding the groups up.
        EXPECT_TRUE(texto.contains(linha_unica({QStringLiteral("%1 Produtos").arg(e.produtos.size()),
                                          QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"),
                                          tres_casas(porGrupo.begin()->second.first),
                                          dinheiro(porGrupo.begin()->second.second)})))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(
            linha_unica({QStringLiteral("T.O.T.A.L.  D.E.S.C.O.N.T.O. ==>"), dinheiro(e.rateado())})));
    }
}

// Sales that add up to nothing: no share can be worked out, so none of the discount falls on
// the listed products and the net sale is what they sold.
TEST_F(PisCofinsTest, NoSalesTotalGivesNoShareOfTheDiscount) {
    // The two amounts cancel out, but only the 100 of product 501 is exempt and listed. The
    // discount of 10 counts, so a share of zero can only come from the sales total.
    const std::vector<Venda> v = {
        {"001", 1, kDia, {{501, 1, 100, true}, {503, 1, -100, true}}, 10, true}};
    grava(v);
    const EsperadoPis e = espera(v, "1");
    // An exact comparison is fine, as 100 and -100 add to exactly zero in floating point.
    ASSERT_EQ(e.vendas, 0);
    auto j = abre(kPisCofins);
    Driver d(j.get());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(
        texto.contains(linha_unica({QStringLiteral("T.O.T.A.L.  D.E.S.C.O.N.T.O. ==>"), dinheiro(0)})))
        << texto.toStdString();
    // With no share taken off, the net sale equals the listed amount, 100,00.
    EXPECT_TRUE(
        texto.contains(linha_unica({QStringLiteral("T.O.T.A.L.  V.E.N.D.A ==>"), dinheiro(e.listado)})));
}

// ---- ICMS ---------------------------------------------------------------------------------------

struct ProdutoIcms {
    int codigo;
    const char* descricao;
};
// By codes the order is ZINCO, AGUA, BORRACHA and by descriptions AGUA, BORRACHA, ZINCO, so the
// two orders cannot be mistaken for each other.
const ProdutoIcms kProdutosIcms[] = {{601, "ZINCO"}, {602, "AGUA"}, {603, "BORRACHA"}};
const char* descricao_icms(int codigo) {
    for (const ProdutoIcms& p : kProdutosIcms) {
        if (p.codigo == codigo) {
            return p.descricao;
        }
    }
    // An unknown code yields an empty text, not a null pointer, so the result can go straight into
    // a QLatin1String.
    return "";
}

struct Situacao {
    const char* codigo;
    const char* descricao;
};
// The till's own letter codes stand beside the numeric ones; all are texts, "60" is not "060".
const Situacao kSituacoes[] = {{"000", "TRIBUTADA INTEGRALMENTE"},
                               {"060", "ICMS COBRADO ANTERIORMENTE POR ST"},
                               {"60", "CODIGO ANTIGO DE ST"},
                               {"F", "SUBSTITUICAO TRIBUTARIA NO CUPOM"}};

// One printed line: product, code and rate with their sums.
struct LinhaIcms {
    double quantidade = 0;
    double total = 0;
    double icms = 0;
};
using ChaveIcms = std::tuple<int, QString, double>;

// Registers the products and situation codes of the ICMS window and works out its lines from the
// marked sales. The expected lines are keyed by product, code and rate, and textos turns one of
// them into the cells looked for in the printout.
class IcmsTest : public TributosVendasTest {
protected:
    void SetUp() override {
        TributosVendasTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const ProdutoIcms& p : kProdutosIcms) {
            produto(p.codigo, p.descricao, "UN", 0, nullptr);
        }
        for (const Situacao& s : kSituacoes) {
            // A code that is already in the table has its description replaced, so the tests can
            // rely on the descriptions above whether or not the database came with these codes.
            db::Statement st(
                banco(),
                "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES (:C, :D) "
                "MATCHING (CADASTRO)");
            st.param("C") = QString::fromLatin1(s.codigo);
            st.param("D") = QString::fromLatin1(s.descricao);
            st.execute();
        }
    }
    // Receipts and invoices of March; invoices count whatever their nature.
    static std::vector<Venda> vendas() {
        // Receipt items pass an empty nature and invoice items an empty status, only to reach the
        // code, rate and ICMS fields behind them; grava does not write those two for the kind
        // concerned. Product 601 is sold at 18 and 12 per cent on both kinds of document, which
        // tests that lines are summed across them and kept apart by rate.
        return {
            {"001",
             1,
             kDia,
             {{601, 1, 100, true, "", "Faturado", "000", 18, 18},
              {602, 2, 20, true, "", "Faturado", "060"}}},
            {"001", 2, kDia, {{601, 2, 200, true, "", "Faturado", "000", 12, 24}}},
            {"001",
             6,
             kDia,
             {{603, 4, 40, true, "", "Faturado", "F"}, {602, 5, 50, true, "", "Faturado", "60"}}},
            {"001",
             3,
             kDia,
             {{601, 9, 999, false, "", "Faturado", "000", 18, 9}},
             0,
             false,
             nullptr,
             "CF"},
            {"001", 4, kDia, {{602, 9, 999, false, "", "Cancelado", "060"}}},
            {"001", 5, QDate(2025, 4, 1), {{602, 9, 999, false, "", "Faturado", "060"}}},
            {nullptr,
             200,
             kDia,
             {{601, 3, 300, true, "5.910", "", "000", 18, 54},
              {602, 1, 10, true, "5.910", "", "060"},
              {603, 1, 50, true, "5.910", "", "000", 18, 9}},
             0,
             false,
             nullptr,
             "RV",
             "5.910"},
            {nullptr,
             201,
             kDia,
             {{601, 1, 100, true, "5.949", "", "000", 12, 12}},
             0,
             false,
             "NFE Autorizada",
             "RV",
             "5.949"},
            {nullptr,
             202,
             kDia,
             {{601, 9, 999, false, "5.102", "", "000", 18, 9}},
             0,
             false,
             "Pendente"},
            {nullptr,
             203,
             kDia,
             {{601, 9, 999, false, "5.102", "", "000", 18, 9}},
             0,
             false,
             nullptr,
             "RV",
             "5.102",
             "2"},
            // An invoice without product items lists nothing.
            {nullptr, 204, kDia, {}},
        };
    }
    // An empty cst means no filter. Otherwise the codes are compared as whole texts, so asking for
    // "60" does not bring in the items of "060".
    static std::map<ChaveIcms, LinhaIcms> espera(const std::vector<Venda>& vendas,
                                                 const QString& cst = {}) {
        std::map<ChaveIcms, LinhaIcms> linhas;
        for (const Venda& v : vendas) {
            for (const Item& i : v.itens) {
                if (!i.conta || (!cst.isEmpty() && cst != QLatin1String(i.cst))) {
                    continue;
                }
                // The rate is a floating-point part of the key. That works because the sales use
                // the same plain values throughout, so equal rates compare equal. For 601 with
                // "000" at 18, the receipt's 1 unit, 100 and 18 join the invoice's 3, 300 and 54
                // into 4, 400 and 72.
                LinhaIcms& l = linhas[{i.produto, QString::fromLatin1(i.cst), i.aliquota}];
                l.quantidade += i.quantidade;
                l.total += i.total;
                l.icms += i.icms;
            }
        }
        return linhas;
    }
    // The cells follow the order of the printed columns. The situation code is left as the text it
    // is, while the rate is written like an amount: 18 becomes "18,00".
    static QStringList textos(const ChaveIcms& k, const LinhaIcms& l) {
        return {QString::number(std::get<0>(k)),
                QLatin1String(descricao_icms(std::get<0>(k))),
                QStringLiteral("UN"),
                tres_casas(l.quantidade),
                dinheiro(l.total),
                std::get<1>(k),
                dinheiro(std::get<2>(k)),
                dinheiro(l.icms)};
    }
};

// A line per product, code and rate, receipts and invoices of one code and rate summed into one
// line; a product's lines stay together by codes and by descriptions; the totals add the lines.
TEST_F(IcmsTest, OneLinePerProductCodeAndRateInEitherOrder) {
    const std::vector<Venda> v = vendas();
    grava(v);
    const auto esperado = espera(v);
    // Two lines for each of the three products: 601 at 12 and 18, 602 under "060" and "60", 603
    // under "000" and "F". The fixed number guards against sales that no longer exercise the
    // separation.
    ASSERT_EQ(esperado.size(), 6u);
    struct Caso {
        const char* ordem;
        bool numerica;
    };
    for (const Caso c : {Caso{"cbordem_numerica", true}, Caso{"cbordem_alfabetica", false}}) {
        SCOPED_TRACE(c.ordem);
        auto j = abre(kIcms);
        Driver d(j.get());
        if (!d.controle<QCheckBox>(QLatin1String(c.ordem))->isChecked()) {
            d.clica(QLatin1String(c.ordem));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(
            texto.contains(QStringLiteral("Relatório das Vendas por Tributo ICMS dos Produtos")));
        EXPECT_TRUE(texto.contains(linha_unica(
            {QStringLiteral("Cadastro"), QStringLiteral("Descrição do Produto"),
             QStringLiteral("UN"), QStringLiteral("Quantidade"), QStringLiteral("Total"),
             QStringLiteral("CST"), QStringLiteral("Aliq. ICMS"), QStringLiteral("Valor ICMS")})));
        std::vector<std::pair<ChaveIcms, LinhaIcms>> ordem(esperado.begin(), esperado.end());
        // Only the product is compared, and the sort is stable, so the lines of one product keep
        // the map's order by code and then rate in both settings: 601 at 12 before 601 at 18. An
        // unstable sort could swap them and break the position check.
        std::stable_sort(ordem.begin(), ordem.end(), [&c](const auto& a, const auto& b) {
            const int pa = std::get<0>(a.first);
            const int pb = std::get<0>(b.first);
            return c.numerica
                       ? pa < pb
                       : QLatin1String(descricao_icms(pa)) < QLatin1String(descricao_icms(pb));
        });
        qsizetype anterior = -1;
        LinhaIcms soma;
        for (const auto& [k, l] : ordem) {
            const qsizetype em = posicao(texto, textos(k, l));
            EXPECT_GT(em, anterior) << std::get<0>(k) << " " << std::get<2>(k) << "\n"
                                    << texto.toStdString();
            anterior = em;
            soma.quantidade += l.quantidade;
            soma.total += l.total;
            soma.icms += l.icms;
        }
        // The number printed is that of the lines, not of the distinct products: 6, although only
        // three products are sold. The sums are 20,000 units, 870,00 sold and 117,00 of ICMS.
        EXPECT_TRUE(texto.contains(
            linha_unica({QStringLiteral("%1 Produtos").arg(ordem.size()),
                   QStringLiteral("T.O.T.A.L.  P.R.O.D.U.T.O.S. ==>"), tres_casas(soma.quantidade),
                   dinheiro(soma.total), dinheiro(soma.icms)})))
            << texto.toStdString();
    }
}

// A code chosen keeps only its items, on receipts and on invoices; the filter band names it.
TEST_F(IcmsTest, TheChosenCodeKeepsOnlyItsItems) {
    const std::vector<Venda> v = vendas();
    grava(v);
    for (const Situacao& s : kSituacoes) {
        SCOPED_TRACE(s.codigo);
        const auto esperado = espera(v, QLatin1String(s.codigo));
        auto j = abre(kIcms);
        Driver d(j.get());
        // The filter box is ticked before the code is typed into its field.
        d.clica(QStringLiteral("cbfiltrar_tributo_icms"));
        d.digita(QStringLiteral("edttributo_icms"), QLatin1String(s.codigo));
        // Moving the focus away makes the window look the code up, so the description is read only
        // after this step.
        d.foca(QStringLiteral("edtdata_inicial"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tributo_icms")), QLatin1String(s.descricao));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(
            texto.contains(linha_unica({QStringLiteral("Tributo ICMS ==>"), QLatin1String(s.codigo),
                                  QStringLiteral("- ") + QLatin1String(s.descricao)})))
            << texto.toStdString();
        // Only presence matters here, as the order of lines is checked in the test before. For
        // "000" three lines are expected, for the other codes one each.
        for (const auto& [k, l] : esperado) {
            EXPECT_GE(posicao(texto, textos(k, l)), 0) << std::get<0>(k) << "\n"
                                                       << texto.toStdString();
        }
        // The loop above shows that the expected lines are there; this count shows that no others
        // are, so lines of another code would be caught here.
        EXPECT_TRUE(texto.contains(linha_unica({QStringLiteral("%1 Produtos").arg(esperado.size())})))
            << texto.toStdString();
    }
}

// The code field takes text: found, it shows the description; not found, both are emptied. The
// lookup is handed the description and its answer is taken when it is a code; closed without a
// choice, the field stays. F3 opens the registration, F4 the lookup.
TEST_F(IcmsTest, TheCodeFieldLooksUpTextCodes) {
    auto j = criaTela(kIcms);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_tributo_icms"));
    EXPECT_EQ(d.focado(), QStringLiteral("edttributo_icms"));
    // A code that is not among those registered by the fixture; on leaving the field, the code
    // itself is cleared along with the description.
    d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("099"));
    d.foca(QStringLiteral("edtdata_inicial"));
    EXPECT_EQ(d.texto(QStringLiteral("edttributo_icms")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tributo_icms")), QString());
    struct Caso {
        const char* resposta;  // nullptr: closed without a choice
        const char* codigo;
    };
    // The cases share one window and build on each other. The first fills the empty field with
    // "060"; closing without a choice leaves it; a description returned in place of a code leaves
    // it too; the last replaces it with "000". Reordering them changes what each must expect.
    const Caso casos[] = {
        {"060", "060"}, {nullptr, "060"}, {"TRIBUTADA INTEGRALMENTE", "060"}, {"000", "000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta ? c.resposta : "none");
        // Read before the click, because a successful choice replaces the description and the
        // lookup must have been given the earlier one: empty in the first round, that of "060" in
        // the others.
        const QString antes = d.texto(QStringLiteral("edtdescricao_tributo_icms"));
        // Created anew in each round, so the count of openings and the text received belong to
        // this click alone.
        TelaSubstituta consulta(QStringLiteral("frmcons_tributo_icms"), 0,
                                c.resposta ? QString::fromLatin1(c.resposta) : QString());
        comJanelas([&] { d.clica(QStringLiteral("sbtributo_icms")); });
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, antes);
        EXPECT_EQ(d.texto(QStringLiteral("edttributo_icms")), QLatin1String(c.codigo));
        // Both codes expected in the cases are in kSituacoes, so the search finds an entry and s
        // can be dereferenced below.
        const Situacao* s = std::find_if(
            std::begin(kSituacoes), std::end(kSituacoes),
            [&c](const Situacao& x) { return QLatin1String(x.codigo) == QLatin1String(c.codigo); });
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tributo_icms")),
                  QLatin1String(s->descricao));
    }
    {
        // Both windows are replaced before either key is pressed, so the counts at the end show
        // that each key opened its own window once and not the other.
        TelaSubstituta cadastro(QStringLiteral("frmcad_tributo_icms"));
        TelaSubstituta consulta(QStringLiteral("frmcons_tributo_icms"));
        d.foca(QStringLiteral("edttributo_icms"));
        comJanelas([&] { d.tecla(Qt::Key_F3); });
        // The keys act on the field in focus, so it is given the focus again before the second
        // one.
        d.foca(QStringLiteral("edttributo_icms"));
        comJanelas([&] { d.tecla(Qt::Key_F4); });
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

// ---- both windows -------------------------------------------------------------------------------

// The sale date is always filtered behind a locked box; a bad date or, in the ICMS window, a
// ticked code left empty stops "Filtrar" on its field with its message, and nothing is shown.
TEST_F(TributosVendasTest, RefusalsStopOnTheirField) {
    // A product and a sale that would be listed are written first. An absent preview therefore
    // comes from the refusal and not from an empty report.
    produto(501, "MILHO", "KG", 0, "1");
    grava({{"001", 1, kDia, {{501, 1, 10, true}}}});
    struct Caso {
        const QString& tela;
        const char* inicial;
        const char* final;
        bool tributo;
        const char* mensagem;
        const char* campo;
    };
    // Each window words its date messages its own way, "Informado" in one and "Informada" in the
    // other, so the texts are compared in full. The bad dates are both empty fields and days that
    // do not exist, such as 31/02.
    const Caso casos[] = {
        {kPisCofins, "", "31/03/2025", false,
         "Data Inicial não Informado ou Inválido. Verifique...", "edtdata_inicial"},
        {kPisCofins, "01/03/2025", "31/02/2025", false,
         "Data Final não Informado ou Inválido. Verifique...", "edtdata_final"},
        {kIcms, "32/03/2025", "31/03/2025", false,
         "Data Inicial não Informada ou Inválida. Verifique...", "edtdata_inicial"},
        {kIcms, "01/03/2025", "", false, "Data Final não Informada ou Inválida. Verifique...",
         "edtdata_final"},
        {kIcms, "01/03/2025", "31/03/2025", true,
         "Tributo ICMS não Informado. Preencha o Campo para Continuar...", "edttributo_icms"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto j = criaTela(c.tela);
        Driver d(j.get());
        // Kept for the whole round, so the same box is examined again after the window has been
        // cleared.
        const auto* data = d.controle<QCheckBox>(QStringLiteral("cbfiltrar_data"));
        EXPECT_TRUE(data->isChecked());
        EXPECT_FALSE(data->isEnabled());
        d.digita(QStringLiteral("edtdata_inicial"), QString::fromUtf8(c.inicial));
        d.digita(QStringLiteral("edtdata_final"), QString::fromUtf8(c.final));
        // The box is ticked but nothing is typed, with both dates valid, so the empty code is the
        // only thing left to refuse.
        if (c.tributo) {
            d.clica(QStringLiteral("cbfiltrar_tributo_icms"));
        }
        // The names of the windows opened by the click are collected; an empty list means that no
        // preview came up.
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty());
        // The list must hold exactly this one message, so a second complaint about another field
        // would fail the test as well.
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QLatin1String(c.campo));
        // "Limpar" keeps the date box ticked and locked.
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_TRUE(data->isChecked());
        EXPECT_FALSE(data->isEnabled());
        // Clearing empties the dates but leaves their fields on screen, in step with the box that
        // stays ticked.
        EXPECT_TRUE(d.visivel(QStringLiteral("edtdata_final")));
        EXPECT_EQ(d.texto(QStringLiteral("edtdata_inicial")), QString());
    }
}

}  // namespace tributos_vendas_teste
}  // namespace zx::test
