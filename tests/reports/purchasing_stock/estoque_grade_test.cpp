// The stock of each size and colour under its product: products with their bar codes written
// here, printed in each layout through the window to the preview and read back from its PDF;
// the lines, the grade lines kept by the stock signs and every total are worked out from the
// rows written. Then the subgroup range and its group, and the code filters.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "relatorio_compras_estoque_teste.h"

#include <QLocale>
#include <QTableView>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zx::test {
namespace estoque_grade_teste {

// Checks a report window by computing what it should print from a fixed set of products and
// looking for that text in the printed output. The fixture writes the same constant tables to the
// database that the tests later read, so the data and the expected values share one source. Sinais
// decides which grade lines survive, a product with none left drops out, and soma adds up the rest
// using the product's own stock. The first test covers layouts, signs and prices, and the others
// drive the filter fields, where a code is looked up when the focus leaves its field. Each test
// uses one window for all its steps, so the case loops press the clear button before each case.
const QString kTela = QStringLiteral("frmrel_estoque_produto_por_grade");
// Expected when the filters are valid but no row matches, as with the reversed subgroup range. No
// preview opens in that case.
const QString kSemDados =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");
// Expected whenever a subgroup is typed or looked up while the group field is still empty.
const QString kSemGrupo = QStringLiteral(
    "Atenção: Grupo do Produto não Informado. O Mesmo Precisa ser Preenchido para Consultar o Subgrupo dos "
    "Produtos ...");

// Formats with three decimals and a comma, so 20.5 becomes "20,500". Stocks use it, and so does
// the cost price, while the sale price and the money totals go through reais.
QString quantidade(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
}

// One bar code line of a product. The texts are plain ASCII because the tests convert them with
// fromLatin1.
struct Grade {
    const char* barra;
    const char* referencia;
    const char* tamanho;
    const char* cor;
    // The stock of this size and colour alone. The signs are tested against this number, while the
    // totals ignore it and use the product's stock.
    double estoque;
};

// The expected values are computed from these fields, so changing a row changes both what is
// written and what is expected. Descriptions must not occur inside another caption of the report,
// because a product's absence is checked by searching the whole text for its description.
struct Produto {
    int codigo;
    const char* descricao;
    const char* unidade;
    const char* referencia;
    int subgrupo;
    int localizacao;
    int fornecedor;
    const char* ncm;
    // The product's own stock, which is printed on its line and added to the totals. It need not
    // match the grade: product 501 has 15 here while its lines add up to 5 + 4 + 3 = 12.
    double estoque;
    double custo;
    double venda;
    // May be empty. Such a product is not expected under any combination of signs.
    std::vector<Grade> grade;
};

// One shape for all the small code and description tables. The group is 0 where it has no meaning.
struct Cadastro {
    int codigo;
    int grupo;  // a subgroup's group
    const char* descricao;
};
// Two entries, like the shelves and suppliers, because descricao takes an array of exactly that
// size. The three subgroups have their own lookup.
const Cadastro kGrupos[] = {{91, 0, "CONFECCOES"}, {92, 0, "CALCADOS"}};
const Cadastro kSubgrupos[] = {{911, 91, "CAMISAS"}, {912, 91, "CALCAS"}, {921, 92, "TENIS"}};
const Cadastro kPrateleiras[] = {{5, 0, "PRATELEIRA A"}, {6, 0, "PRATELEIRA B"}};
const Cadastro kFornecedores[] = {{40, 0, "MALHARIA SUL"}, {42, 0, "CALCADOS NORTE"}};

// A product whose own stock is not what its grade lines add up to, one whose grade lines are all
// at 0 or below though its stock is positive, a negative one with a positive grade line, and one
// with no bar code at all.
const std::vector<Produto> kProdutos = {
    {501, "CAMISA POLO", "UN", "CP-01", 911, 5, 40, "6105.10.00", 15, 20.5, 45,
     {{"7890000000011", "CP-01-P", "P", "AZUL", 5},
      {"7890000000012", "CP-01-M", "M", "AZUL", 4},
      {"7890000000013", "CP-01-G", "G", "PRETA", 3}}},
    {502, "CALCA JEANS", "UN", "CJ-02", 912, 6, 42, "6203.42.00", 6, 30, 80,
     {{"7890000000021", "CJ-02-38", "38", "AZUL", 6}, {"7890000000022", "CJ-02-40", "40", "AZUL", 0}}},
    {503, "BERMUDA SARJA", "UN", "BS-03", 912, 5, 40, "6203.42.00", 4, 15.25, 39.9,
     {{"7890000000031", "BS-03-40", "40", "BEGE", 0}, {"7890000000032", "BS-03-42", "42", "BEGE", -2}}},
    {504, "TENIS CORRIDA", "PR", "TC-04", 921, 6, 42, "6404.11.00", -3, 50, 120,
     {{"7890000000041", "TC-04-40", "40", "BRANCO", 2}}},
    {505, "MEIA ESPORTIVA", "PR", "ME-05", 911, 5, 40, "6105.10.00", 10, 3, 9, {}},
};

// The products of the one line.
const int kLinha = 3;
bool na_linha(const Produto& p) {
    return p.codigo == 501 || p.codigo == 503;
}

// Taking the array by reference fixes its length at two, so a table of another size does not
// compile here. An unknown code gives an empty caption.
const char* descricao(const Cadastro (&tabela)[2], int codigo) {
    for (const Cadastro& c : tabela) {
        if (c.codigo == codigo) {
            return c.descricao;
        }
    }
    return "";
}
// Returns the whole entry because the callers need the subgroup's group as well as its caption. An
// unknown code falls back to the first entry, so each product must use a code from the table.
const Cadastro& subgrupo(int codigo) {
    for (const Cadastro& c : kSubgrupos) {
        if (c.codigo == codigo) {
            return c;
        }
    }
    return kSubgrupos[0];
}

// The three stock boxes of the window. The defaults, positive only, stand for its state after the
// clear button, which is why cases that keep the defaults pass an empty initialiser.
struct Sinais {
    bool positivo = true;
    bool zerado = false;
    bool negativo = false;
    bool aceita(double estoque) const {
        // No sign ticked means no restriction, the same result as all three ticked.
        if (!positivo && !zerado && !negativo) {
            return true;
        }
        return (positivo && estoque > 0) || (zerado && estoque == 0) || (negativo && estoque < 0);
    }
};

// Selects which footers are expected. The supplier layout has those of the group layout plus one
// per subgroup and supplier.
enum class Layout { Produto, GrupoSubgrupo, Localizacao, Fornecedor };
// Nenhum removes the price and total columns and also the money value in the totals.
enum class Preco { Custo, Venda, Nenhum };

// A product's grade lines the signs keep; none, and the product is not listed.
std::vector<Grade> grade_listada(const Produto& p, const Sinais& s) {
    std::vector<Grade> g;
    // Keeps the written order. With the default signs, 502 keeps its line of 6 and loses the one
    // at 0, while 503, with 0 and -2, keeps nothing and is not listed although its own stock is 4.
    for (const Grade& l : p.grade) {
        if (s.aceita(l.estoque)) {
            g.push_back(l);
        }
    }
    return g;
}

struct Soma {
    double estoque = 0;
    double valor = 0;
};

// Anything but Custo gives the sale price, Nenhum included. That is harmless to the expected text
// because no money value is printed for Nenhum.
double preco(const Produto& p, Preco preco) {
    return preco == Preco::Custo ? p.custo : p.venda;
}

// Only a product with stock adds its stock and its worth, once whatever its grade lines.
void soma(Soma& s, const Produto& p, Preco pr) {
    // Zero or negative stock adds nothing, so 504 at -3 leaves both sums alone. Product 501 at
    // cost adds 15 to the stock and 15 × 20.5 = 307.5 to the value.
    if (p.estoque > 0) {
        s.estoque += p.estoque;
        s.valor += p.estoque * preco(p, pr);
    }
}

class EstoqueGradeRelatorioTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be tested here before anything is written to the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Only what this test writes is listed.
        executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA");
        for (const Cadastro& g : kGrupos) {
            insere("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :C, :D)", g);
        }
        for (const Cadastro& s : kSubgrupos) {
            // Subgroups need a statement of their own because insere binds just the code and the
            // description, and these rows also carry their group.
            db::Statement st(banco(), "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO, "
                                      "INATIVO) VALUES (1, :C, :G, :D, '1')");
            st.param("C") = s.codigo;
            st.param("G") = s.grupo;
            st.param("D") = QString::fromLatin1(s.descricao);
            st.execute();
        }
        for (const Cadastro& l : kPrateleiras) {
            insere("INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :C, :D)", l);
        }
        for (const Cadastro& f : kFornecedores) {
            insere("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (:C, :D, '2')", f);
        }
        // Person 41 exists but is marked as a client and not as a supplier. The supplier filter
        // must find the name and still refuse the code.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_CLIENTE) "
                "VALUES (41, 'MARIA CLIENTE', '1', '2')");
        // The classifications used by the products. Each description repeats the code, so the
        // filter band is expected to read "- NCM 6203.42.00" for that code.
        for (const char* ncm : {"6105.10.00", "6203.42.00", "6404.11.00"}) {
            db::Statement st(banco(), "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
                                      "VALUES (:C, :D, '1')");
            st.param("C") = QString::fromLatin1(ncm);
            st.param("D") = QStringLiteral("NCM ") + QString::fromLatin1(ncm);
            st.execute();
        }
        for (const Produto& p : kProdutos) {
            db::Statement st(banco(), "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, "
                                      "SUBGRUPO_PRODUTO, LOCALIZACAO_PRODUTO, FORNECEDOR, CLASSIFICACAO_FISCAL, "
                                      "CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, PRECO_VENDA, INATIVO) "
                                      "VALUES (1, :C, :D, :U, :R, :S, :L, :F, :N, '2', :E, :PC, :PV, '1')");
            st.param("C") = p.codigo;
            st.param("D") = QString::fromLatin1(p.descricao);
            st.param("U") = QString::fromLatin1(p.unidade);
            st.param("R") = QString::fromLatin1(p.referencia);
            st.param("S") = p.subgrupo;
            st.param("L") = p.localizacao;
            st.param("F") = p.fornecedor;
            st.param("N") = QString::fromLatin1(p.ncm);
            st.param("E") = p.estoque;
            st.param("PC") = p.custo;
            st.param("PV") = p.venda;
            st.execute();
            // The sequence restarts for each product and the increment comes before the use, so
            // the lines are numbered 1, 2, 3 in the order of the grade vector.
            int seq = 0;
            for (const Grade& g : p.grade) {
                db::Statement it(banco(), "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, "
                                          "CODIGO_BARRA, REFERENCIA, TAMANHO, COR, ESTOQUE) "
                                          "VALUES (1, :P, :S, :B, :R, :T, :C, :E)");
                it.param("P") = p.codigo;
                it.param("S") = ++seq;
                it.param("B") = QString::fromLatin1(g.barra);
                it.param("R") = QString::fromLatin1(g.referencia);
                it.param("T") = QString::fromLatin1(g.tamanho);
                it.param("C") = QString::fromLatin1(g.cor);
                it.param("E") = g.estoque;
                it.execute();
            }
        }
        executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'LINHA VERAO')");
        // The line is set afterwards instead of in the product INSERT. The codes here have to stay
        // equal to those in na_linha.
        executa("UPDATE CAD_PRODUTO SET LINHA_PRODUTO = 3 WHERE EMPRESA = 1 AND CADASTRO IN (501, 503)");
    }

    // The SQL must contain both :C and :D and no other parameter. Any fixed columns are written as
    // literals by the caller.
    void insere(const char* sql, const Cadastro& c) {
        db::Statement st(banco(), sql);
        st.param("C") = c.codigo;
        st.param("D") = QString::fromLatin1(c.descricao);
        st.execute();
    }

    // A product's line, then each grade line the signs keep under it; the others are not printed.
    static qsizetype confereProduto(const QString& texto, const Produto& p, const Sinais& s, Preco pr,
                                    qsizetype depois) {
        // The cells in printed order. The two price cells are added only when a price is shown, so
        // the same list serves every price choice.
        QStringList linha{QString::number(p.codigo), QString::fromLatin1(p.descricao), QString::fromLatin1(p.unidade),
                          QString::fromLatin1(p.referencia), quantidade(p.estoque)};
        if (pr != Preco::Nenhum) {
            // The cost is printed with three decimals and the sale price as money. The line total
            // is 0 for stock at or below zero, so 504 prints its stock of -3 and a total of 0, not
            // a negative value.
            linha << (pr == Preco::Custo ? quantidade(p.custo) : reais(p.venda))
                  << reais(p.estoque > 0 ? p.estoque * preco(p, pr) : 0);
        }
        // The search starts after the given position, so passing -1 starts it at the beginning of
        // the text. The position found is returned for the caller to compare the order of
        // products.
        const auto achado = linha_impressa(linha, true).match(texto, depois + 1);
        EXPECT_TRUE(achado.hasMatch()) << p.codigo << "\n" << texto.toStdString();
        // Without a match this is -1, and as EXPECT does not stop the test, the grade lines are
        // then searched from the start of the text and report their own failures.
        qsizetype ultima = achado.capturedStart();
        for (const Grade& g : p.grade) {
            const QRegularExpression re =
                linha_impressa({QString::fromLatin1(g.barra), QString::fromLatin1(g.referencia),
                                QString::fromLatin1(g.tamanho), QString::fromLatin1(g.cor), quantidade(g.estoque)},
                               true);
            // A line rejected by the signs must be missing from the whole text. The bar code alone
            // is searched because it is unique among the rows, while sizes and colours repeat.
            if (!s.aceita(g.estoque)) {
                EXPECT_FALSE(texto.contains(QString::fromLatin1(g.barra))) << g.barra;
                continue;
            }
            const auto l = re.match(texto, ultima + 1);
            EXPECT_TRUE(l.hasMatch()) << g.barra << "\n" << texto.toStdString();
            // Moving the start forward makes each kept grade line appear after the product line
            // and after the grade line before it, in written order.
            ultima = l.capturedStart();
        }
        return achado.capturedStart();
    }
};

// Each layout with its signs, price and order: the products listed and those not, each product
// line with its grade lines, and the footers and totals, where a product counts once.
TEST_F(EstoqueGradeRelatorioTest, LayoutsListEachProductOnceWithTheGradeLinesItsSignsKeep) {
    // One run of the report. The boxes are clicked from the cleared state and the remaining fields
    // describe the state those clicks should lead to, so both must be changed together.
    struct Caso {
        const char* nome;
        // A click toggles, so naming a box that starts ticked, such as the positive stock or the
        // cost price, unticks it.
        std::vector<const char*> cliques;
        Layout layout;
        Sinais sinais;
        Preco preco;
        // True leaves the expected products in code order. The order is compared only in the
        // Produto layout, so elsewhere this has no effect on the result.
        bool numerica;
    };
    const Caso casos[] = {
        {"defaults", {}, Layout::Produto, {}, Preco::Custo, false},
        {"every sign, numerical",
         {"cblistar_estoque_zerado", "cblistar_estoque_negativo", "cbordem_numerica", "cblistar_preco_venda"},
         Layout::Produto,
         {true, true, true},
         Preco::Venda,
         true},
        // No price: the sale price would be taken, but nothing of value prints but the two lines.
        {"no price", {"cblistar_preco_custo"}, Layout::Produto, {}, Preco::Nenhum, false},
        {"group and subgroup at sale price",
         {"cbagrupar_grupo_subgrupo_produto", "cblistar_preco_venda"},
         Layout::GrupoSubgrupo,
         {},
         Preco::Venda,
         false},
        {"shelf, zero only",
         {"cbagrupar_localizacao_produto", "cblistar_estoque_positivo", "cblistar_estoque_zerado"},
         Layout::Localizacao,
         {false, true, false},
         Preco::Custo,
         true},
        {"supplier, no sign, no price",
         {"cbagrupar_grupo_subgrupo_fornecedor_produto", "cblistar_estoque_positivo", "cblistar_preco_custo"},
         Layout::Fornecedor,
         {false, false, false},
         Preco::Nenhum,
         false},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Returns the window to its defaults. Without it the clicks of the previous case would be
        // toggled back or added to those of this one.
        d.clica(QStringLiteral("btnlimpar"));
        for (const char* caixa : c.cliques) {
            d.clica(QLatin1String(caixa));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório do Estoque da Grade dos Produtos Ativos")))
            << texto.toStdString();
        // With no sign ticked the band is expected to show all three as marked, matching the rule
        // in Sinais that none means all.
        const auto marca = [](bool m, bool todos) { return m || todos ? QStringLiteral("( X )") : QStringLiteral("( )"); };
        const bool todos = !c.sinais.positivo && !c.sinais.zerado && !c.sinais.negativo;
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Produtos com Estoque ==>"),
                                                   marca(c.sinais.positivo, todos), QStringLiteral("Positivo"),
                                                   marca(c.sinais.zerado, todos), QStringLiteral("Zerado"),
                                                   marca(c.sinais.negativo, todos), QStringLiteral("Negativo")},
                                                  true)))
            << texto.toStdString();
        QStringList cabecalho{QStringLiteral("Produto"), QStringLiteral("Descrição do Produto"), QStringLiteral("UN"),
                              QStringLiteral("Referência"), QStringLiteral("Estoque")};
        // The price caption changes with the choice and both columns disappear together without a
        // price, while the shelf column comes last in either case.
        if (c.preco != Preco::Nenhum) {
            cabecalho << (c.preco == Preco::Custo ? QStringLiteral("Pre. Custo") : QStringLiteral("Pre. Venda"))
                      << QStringLiteral("Total");
        }
        cabecalho << QStringLiteral("Prateleira");
        EXPECT_TRUE(texto.contains(linha_impressa(cabecalho, true))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Código Barra"), QStringLiteral("Referência"),
                                                   QStringLiteral("Tamanho"), QStringLiteral("Cor"),
                                                   QStringLiteral("Estoque")},
                                                  true)));
        if (c.preco == Preco::Nenhum) {
            EXPECT_FALSE(texto.contains(QStringLiteral("Pre. "))) << texto.toStdString();
        }

        // Pointers into the constant product table, so sorting moves no product and the addresses
        // stay valid.
        std::vector<const Produto*> listados;
        for (const Produto& p : kProdutos) {
            if (!grade_listada(p, c.sinais).empty()) {
                listados.push_back(&p);
            } else {
                EXPECT_FALSE(texto.contains(QString::fromLatin1(p.descricao))) << p.descricao;
            }
        }
        // The table is already written in ascending code, which serves as the numerical order.
        // Otherwise it is sorted by description, giving CALCA JEANS, CAMISA POLO, TENIS CORRIDA
        // for the defaults.
        if (!c.numerica) {
            std::sort(listados.begin(), listados.end(),
                      [](const Produto* a, const Produto* b) { return std::string(a->descricao) < b->descricao; });
        }
        Soma geral;
        // Each footer, by the group it closes and its caption, with its totals.
        std::map<std::pair<std::string, std::string>, Soma> grupos;
        double custo = 0;
        double venda = 0;
        qsizetype anterior = -1;
        // Without a price the sums still need one to be computed. The value is later left out of
        // the expected lines, so only the stock matters there.
        const Preco somado = c.preco == Preco::Nenhum ? Preco::Venda : c.preco;
        for (const Produto* p : listados) {
            // Searches from the start for each product, because the grouped layouts do not follow
            // the order of this list. The order is compared separately, just below, for the plain
            // layout.
            const qsizetype onde = confereProduto(texto, *p, c.sinais, c.preco, -1);
            if (c.layout == Layout::Produto) {
                EXPECT_GT(onde, anterior) << p->codigo;
                anterior = onde;
            }
            soma(geral, *p, somado);
            // Unlike soma, these include negative stock. With the defaults the cost is 307.5 + 180
            // - 150 = 337.5, while the sum that skips 504 would be 487.5.
            custo += p->estoque * p->custo;
            venda += p->estoque * p->venda;
            const Cadastro& s = subgrupo(p->subgrupo);
            switch (c.layout) {
            case Layout::Fornecedor:
                // The key joins subgroup and supplier, as in "912/42", so it cannot clash with the
                // plain group and subgroup keys. The map creates the entry even when soma adds
                // nothing, so a group holding just 504 is still expected, with zero totals.
                soma(grupos[{std::to_string(s.codigo) + "/" + std::to_string(p->fornecedor),
                             descricao(kFornecedores, p->fornecedor)}],
                     *p, somado);
                // The supplier layout also prints the subgroup and group footers, so it continues
                // into the next case on purpose.
                [[fallthrough]];
            case Layout::GrupoSubgrupo:
                soma(grupos[{std::to_string(s.grupo), descricao(kGrupos, s.grupo)}], *p, somado);
                soma(grupos[{std::to_string(s.codigo), s.descricao}], *p, somado);
                break;
            case Layout::Localizacao:
                soma(grupos[{std::to_string(p->localizacao), descricao(kPrateleiras, p->localizacao)}], *p, somado);
                break;
            case Layout::Produto:
                break;
            }
        }
        // Builds a footer line from its caption and sums, dropping the money value when the case
        // shows no price.
        const auto totais = [&c](const QString& rotulo, const Soma& s) {
            QStringList l{rotulo, quantidade(s.estoque)};
            if (c.preco != Preco::Nenhum) {
                l << reais(s.valor);
            }
            return linha_impressa(l, true);
        };
        for (const auto& [grupo, s] : grupos) {
            EXPECT_TRUE(texto.contains(totais(QString::fromLatin1(grupo.second.c_str()) + QStringLiteral(" ==>"), s)))
                << grupo.first << "\n" << texto.toStdString();
        }
        const QString rotulo_geral = QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>");
        // In the grouped layouts the grand total holds the value of the stock, and the cost and
        // sale totals checked below belong to the plain layout alone.
        if (c.layout != Layout::Produto) {
            EXPECT_TRUE(texto.contains(totais(rotulo_geral, geral))) << texto.toStdString();
            continue;
        }
        // "Produto": cost and sale of every product listed, whatever its stock, and their difference.
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("T.O.T.A.L.  P.R.E.Ç.O. C.U.S.T.O. ==>"), reais(custo)}, true)))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("T.O.T.A.L.  P.R.E.Ç.O. V.E.N.D.A. ==>"), reais(venda)}, true)));
        // Here the money in the grand total is sale less cost, not the value of the stock. With
        // the defaults the stock is 15 + 6 = 21 and the money is 795 - 337.5 = 457.5.
        QStringList linha_geral{rotulo_geral, quantidade(geral.estoque)};
        if (c.preco != Preco::Nenhum) {
            linha_geral << reais(venda - custo);
        }
        EXPECT_TRUE(texto.contains(linha_impressa(linha_geral, true))) << texto.toStdString();
    }
}

// Ticking the subgroup ticks its group and sends the focus there; clearing it clears both. A
// subgroup asks for its group first, refuses one of another group, and the range filters.
TEST_F(EstoqueGradeRelatorioTest, SubgroupRangeLivesInsideTheTypedGroup) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_grupo_produto"));
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    // The box reads as "2" when ticked and "1" when cleared. The group box was not clicked, so
    // this shows that the subgroup box ticked it.
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_grupo_produto")), QStringLiteral("2"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtgrupo_produto"));
    for (const char* campo : {"edtsubgrupo_produto_inicial", "edtsubgrupo_produto_final", "sbsubgrupo_produto_inicial",
                              "sbsubgrupo_produto_final", "edtgrupo_produto"}) {
        EXPECT_TRUE(d.visivel(QLatin1String(campo))) << campo;
    }
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_grupo_produto")), QStringLiteral("1"));
    for (const char* campo : {"edtsubgrupo_produto_inicial", "edtsubgrupo_produto_final", "edtgrupo_produto"}) {
        EXPECT_FALSE(d.visivel(QLatin1String(campo))) << campo;
    }

    // Before the group: leaving the field empties it and sends the user to the group; the
    // button and F4 open nothing.
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    d.digita(QStringLiteral("edtsubgrupo_produto_inicial"), QStringLiteral("911"));
    // Moving the focus away is what triggers the lookup of the typed code. Typing alone does not
    // bring the message, so the tests move the focus after typing.
    d.foca(QStringLiteral("edtsubgrupo_produto_final"));
    EXPECT_EQ(mensagens(), QStringList{kSemGrupo});
    EXPECT_EQ(d.texto(QStringLiteral("edtsubgrupo_produto_inicial")), QString());
    EXPECT_EQ(d.focado(), QStringLiteral("edtgrupo_produto"));
    // The same refusal is expected for both ways of opening the lookup. Each pass expects exactly
    // one message, so the messages are read once per attempt.
    for (const auto& abre : std::vector<std::function<void()>>{
             [&] { d.clica(QStringLiteral("sbsubgrupo_produto_final")); },
             [&] {
                 d.foca(QStringLiteral("edtsubgrupo_produto_final"));
                 d.tecla(Qt::Key_F4);
             }}) {
        EXPECT_TRUE(comJanelas(abre).isEmpty());
        EXPECT_EQ(mensagens(), QStringList{kSemGrupo});
        EXPECT_EQ(d.focado(), QStringLiteral("edtgrupo_produto"));
    }

    // A subgroup of another group is emptied on leaving, in silence; one of the group is described.
    d.digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("92"));
    // Subgroup 911 exists but belongs to group 91, so under group 92 it counts as unknown. The
    // field and its description must both end up empty.
    d.digita(QStringLiteral("edtsubgrupo_produto_inicial"), QStringLiteral("911"));
    d.foca(QStringLiteral("edtsubgrupo_produto_final"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_grupo_produto")), QStringLiteral("CALCADOS"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsubgrupo_produto_inicial")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_subgrupo_produto_inicial")), QString());
    EXPECT_TRUE(mensagens().isEmpty());
    d.digita(QStringLiteral("edtsubgrupo_produto_inicial"), QStringLiteral("921"));
    d.foca(QStringLiteral("edtsubgrupo_produto_final"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_subgrupo_produto_inicial")), QStringLiteral("CALCADOS / TENIS"));

    // "Filtrar" wants both ends in the group.
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: SubGrupo do Produto Final não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtsubgrupo_produto_final"));

    // The button lists the subgroups of the typed group only; the one chosen fills its end.
    QStringList listados;
    // The second argument holds the steps to run inside the window that opens. The first column is
    // copied before the select button is pressed, while the list is still on screen.
    const QStringList consulta = comJanelas([&] { d.clica(QStringLiteral("sbsubgrupo_produto_final")); },
                                            {[&](Driver& c) {
                                                listados = textosColuna(c.controle<QTableView>(QStringLiteral("dbconsulta")), 0);
                                                c.clica(QStringLiteral("btnselecionar"));
                                            }});
    EXPECT_EQ(consulta.size(), 1);
    EXPECT_EQ(listados, QStringList{QStringLiteral("921")});
    EXPECT_EQ(d.texto(QStringLiteral("edtsubgrupo_produto_final")), QStringLiteral("921"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_subgrupo_produto_final")), QStringLiteral("CALCADOS / TENIS"));
    // After the lookup closes, the global title must be that of the report window again.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    // Product 504 is listed although its own stock is -3, because its one grade line holds 2 and
    // passes the default positive sign.
    const QString tenis = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    for (const Produto& p : kProdutos) {
        EXPECT_EQ(tenis.contains(QString::fromLatin1(p.descricao)), p.subgrupo == 921) << p.descricao;
    }

    // One subgroup of the group: only its products, the band showing the group and both ends.
    d.digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("91"));
    d.digita(QStringLiteral("edtsubgrupo_produto_inicial"), QStringLiteral("911"));
    d.digita(QStringLiteral("edtsubgrupo_produto_final"), QStringLiteral("911"));
    d.foca(QStringLiteral("cbfiltrar_grupo_produto"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    for (const QStringList& banda :
         {QStringList{QStringLiteral("Grupo Produto ==>"), QStringLiteral("91"), QStringLiteral("- CONFECCOES")},
          QStringList{QStringLiteral("SubGrupo Produto Inicial ==>"), QStringLiteral("911"),
                      QStringLiteral("- CONFECCOES / CAMISAS")},
          QStringList{QStringLiteral("SubGrupo Produto Final ==>"), QStringLiteral("911"),
                      QStringLiteral("- CONFECCOES / CAMISAS")}}) {
        EXPECT_TRUE(texto.contains(linha_impressa(banda, true))) << texto.toStdString();
    }
    for (const Produto& p : kProdutos) {
        // The subgroup's product without bar codes is not listed either.
        EXPECT_EQ(texto.contains(QString::fromLatin1(p.descricao)), p.subgrupo == 911 && !p.grade.empty())
            << p.descricao;
    }

    // A range the wrong way round lists nothing.
    d.digita(QStringLiteral("edtsubgrupo_produto_inicial"), QStringLiteral("912"));
    d.foca(QStringLiteral("cbfiltrar_grupo_produto"));
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(), QStringList{kSemDados});
}

// Line, shelf, supplier and NCM (typed with its points) each keep their products, the band
// showing what was typed; a person who is no supplier is named and refused.
TEST_F(EstoqueGradeRelatorioTest, CodeFiltersKeepTheirProducts) {
    // One code filter: the box to tick, the field it opens, the code to type, the band expected in
    // the report and the rule that tells which products belong to it.
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* digitado;
        QStringList banda;
        // Tests just the filter itself. The need for at least one bar code line is added where the
        // products are checked.
        std::function<bool(const Produto&)> conta;
    };
    const Caso casos[] = {
        {"cbfiltrar_linha_produto", "edtlinha_produto", "3",
         {QStringLiteral("Linha Produto ==>"), QString::number(kLinha), QStringLiteral("- LINHA VERAO")}, na_linha},
        {"cbfiltrar_localizacao_produto", "edtlocalizacao_produto", "6",
         {QStringLiteral("Localização Produto ==>"), QStringLiteral("6"), QStringLiteral("- PRATELEIRA B")},
         [](const Produto& p) { return p.localizacao == 6; }},
        {"cbfiltrar_fornecedor", "edtfornecedor", "40",
         {QStringLiteral("Fornecedor ==>"), QStringLiteral("40"), QStringLiteral("- MALHARIA SUL")},
         [](const Produto& p) { return p.fornecedor == 40; }},
        {"cbfiltrar_classificacao_fiscal", "edtclassificacao_fiscal", "6203.42.00",
         {QStringLiteral("Classificação Fiscal ==>"), QStringLiteral("6203.42.00"), QStringLiteral("- NCM 6203.42.00")},
         [](const Produto& p) { return std::string(p.ncm) == "6203.42.00"; }},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    // Matches the clicks below, which add zero and negative to the default positive. All grade
    // lines are then kept, so a missing product can be blamed on the filter and not on the signs.
    const Sinais todos{true, true, true};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cblistar_estoque_zerado"));
        d.clica(QStringLiteral("cblistar_estoque_negativo"));
        d.clica(QLatin1String(c.caixa));
        // The window's own focus: the preview of the case before may have left another active.
        ASSERT_NE(j->focusWidget(), nullptr);
        EXPECT_EQ(j->focusWidget()->objectName(), QLatin1String(c.campo));
        d.digita(QLatin1String(c.campo), QLatin1String(c.digitado));
        d.foca(QStringLiteral("cbfiltrar_grupo_produto"));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa(c.banda, true))) << texto.toStdString();
        Soma geral;
        for (const Produto& p : kProdutos) {
            // The supplier filter shows why the second condition is needed: 505 belongs to
            // supplier 40 but has no bar code line, so only 501 and 503 are expected.
            const bool listado = c.conta(p) && !p.grade.empty();
            EXPECT_EQ(texto.contains(QString::fromLatin1(p.descricao)), listado) << p.descricao;
            if (listado) {
                confereProduto(texto, p, todos, Preco::Custo, -1);
                soma(geral, p, Preco::Custo);
            }
        }
        // Only the stock is compared here. For shelf 6 it is 6, as 502 adds 6 and 504 at -3 adds
        // nothing. For the NCM typed it is 6 + 4 = 10.
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), quantidade(geral.estoque)}, true)))
            << texto.toStdString();
    }

    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("41"));
    d.foca(QStringLiteral("cbfiltrar_grupo_produto"));
    // The refusal comes on leaving the field, without pressing the filter button, and clears both
    // the code and the name.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: MARIA CLIENTE não está configurado como Fornecedor. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QString());
}

// A ticked filter without a code that exists stops "Filtrar" with its message on its field,
// the first in the window's order; a code that does not exist was already emptied on leaving.
TEST_F(EstoqueGradeRelatorioTest, FiltersWithoutAKnownCodeStopFiltrar) {
    // A list of actions followed by the single message and the focused field they should lead to.
    struct Caso {
        const char* nome;
        // The second value is null for a box and the text to type for a field. The order matters,
        // since a box has to be ticked before its field is used.
        std::vector<std::pair<const char*, const char*>> digitados;  // a box is clicked, a field typed
        const char* mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"group", {{"cbfiltrar_grupo_produto", nullptr}, {"edtgrupo_produto", "99"}},
         "Grupo do Produto não Informado. Preencha o Campo para Continuar...", "edtgrupo_produto"},
        {"first subgroup",
         {{"cbfiltrar_subgrupo_produto", nullptr}, {"edtgrupo_produto", "91"}, {"edtsubgrupo_produto_final", "912"}},
         "SubGrupo do Produto Inicial não Informado. Preencha o Campo para Continuar...", "edtsubgrupo_produto_inicial"},
        {"line", {{"cbfiltrar_linha_produto", nullptr}, {"edtlinha_produto", "99"}},
         "Linha do Produto não Informado. Preencha o Campo para Continuar...", "edtlinha_produto"},
        {"shelf", {{"cbfiltrar_localizacao_produto", nullptr}},
         "Localização do Produto não Informado. Preencha o Campo para Continuar...", "edtlocalizacao_produto"},
        {"supplier", {{"cbfiltrar_fornecedor", nullptr}, {"edtfornecedor", "99"}},
         "Fornecedor não Informado. Preencha o Campo para Continuar...", "edtfornecedor"},
        {"NCM", {{"cbfiltrar_classificacao_fiscal", nullptr}, {"edtclassificacao_fiscal", "9999.99.99"}},
         "Classificação Fiscal do Produto não Informado. Preencha o Campo para Continuar...",
         "edtclassificacao_fiscal"},
        // The group's refusal comes before the line's.
        {"group before line",
         {{"cbfiltrar_linha_produto", nullptr}, {"cbfiltrar_grupo_produto", nullptr}},
         "Grupo do Produto não Informado. Preencha o Campo para Continuar...", "edtgrupo_produto"},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        for (const auto& [nome, valor] : c.digitados) {
            if (valor) {
                d.digita(QLatin1String(nome), QLatin1String(valor));
            } else {
                d.clica(QLatin1String(nome));
            }
        }
        // Leaves the last field typed so that an unknown code, such as group 99, is already
        // cleared when the filter button is pressed. The button then reports the field as not
        // filled in.
        d.foca(QStringLiteral("cbfiltrar_grupo_produto"));
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        // Comparing the whole list also proves that clearing an unknown code is silent and that
        // only the first refusal is shown when two filters are empty. The messages have accents,
        // hence fromUtf8 and not fromLatin1.
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        ASSERT_NE(j->focusWidget(), nullptr);
        EXPECT_EQ(j->focusWidget()->objectName(), QLatin1String(c.foco));
    }
}

}  // namespace estoque_grade_teste
}  // namespace zx::test
