// The products to buy, as the buyer lists them: those whose available stock fell below their
// minimum (or maximum) with the quantity that brings them back and its cost, the latest pending
// and sent purchase order holding each with its quantity, the three layouts with their totals,
// the filters with their band and refusals, the boxes that go together, and the stock left by a
// purchase, a sale, a movement and a coupon posted through the stock triggers. The expected
// lines are worked out here from the rows the test wrote and compared with the printout read
// back from the PDF of the preview.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "relatorio_compras_estoque_teste.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zx::test {
namespace ponto_reposicao_teste {

// Each test hands this name to criaTela, so the whole suite drives one and the same window.
const QString kTela = QStringLiteral("frmrel_estoque_produto_ponto_reposicao");
// Compared whole with the message list, so the accents and the closing dots count.
const QString kSemDados =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// Brazilian format with three decimals: 3 gives "3,000" and 1234.5 gives "1.234,500". The expected
// text must match the printout to the character, so another precision here would fail the stock,
// minimum, maximum, suggestion and cost columns together.
QString quantidade(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
}

// A plain code and description pair, which is why the shelves and the product lines below reuse it
// for their own tables.
struct Grupo {
    int codigo;
    const char* descricao;
};
// Codes and descriptions sort the other way round.
const Grupo kGrupos[] = {{81, "FERRAGENS"}, {82, "ABRASIVOS"}};
struct Subgrupo {
    int codigo;
    int grupo;
    const char* descricao;
};
// A subgroup code is its group's code with one more digit. Produto::grupo() relies on this, so a
// new row must keep it: 821 belongs to 82.
const Subgrupo kSubgrupos[] = {{811, 81, "MANUAIS"}, {812, 81, "CHAVES"}, {821, 82, "DISCOS"}};
const Grupo kLocalizacoes[] = {{1, "PRATELEIRA B"}, {2, "PRATELEIRA A"}};
const Grupo kLinhas[] = {{5, "LINHA PESADA"}, {6, "LINHA LEVE"}};

// One row of CAD_PRODUTO as SetUp writes it and as esperadas() reads it. Both sides of the
// comparison come from this struct, so a change to a row moves the expected lines along with the
// database.
struct Produto {
    int codigo;
    const char* descricao;
    int subgrupo;
    int localizacao;
    int linha;
    const char* ncm;
    // "2" means the stock is controlled and lets the product be listed; 17 carries "1" and is
    // expected in no run, not even when every product is asked for.
    const char* controla;
    // "1" marks an active product and "2" an inactive one, so 18 is the single inactive row.
    const char* inativo;
    double estoque, empenhado;
    // No value is not the same as zero: 16 has no minimum at all, while 13 has a minimum of 0.
    // Neither can be fallen below, but they reach the database differently.
    std::optional<double> minimo, maximo;
    // SetUp writes this one figure to both cost columns of the product.
    double custo;
    // A null pointer means no priority is stored and none is expected on the printed line (11).
    // "Nenhuma" is ordinary text and is expected in print (16).
    const char* prioridade;
    // What is on hand less what is committed: 14 has 10 − 8 = 2. It can be negative, as with 12 at
    // −4.
    double disponivel() const { return estoque - empenhado; }
    // Integer division drops the last digit of the subgroup: 811 / 10 = 81.
    int grupo() const { return subgrupo / 10; }
};

// Codes and descriptions sort differently. With the minimum: 14 is at 2 of 5 (3 to buy), 12 at
// -4 of 5 (5), 11 at 0 of 5 (5), 18 inactive at 1 of 5; 13 has no minimum worth the name, 15 is
// above its minimum, 16 has neither base, 17's stock is not controlled.
const Produto kProdutos[] = {
    {14, "ALICATE", 811, 1, 5, "8203.20.10", "2", "1", 10, 8, 5, 20, 2.5, "Semanal"},
    {12, "BROCA", 811, 2, 5, "8207.50.11", "2", "1", -4, 0, 5, 12, 1.2, "Mensal"},
    {11, "CHAVE", 812, 1, 6, "8204.11.00", "2", "1", 0, 0, 5, std::nullopt, 3, nullptr},
    {13, "DISCO", 821, 2, 6, "6804.22.11", "2", "1", 12, 0, 0, 20, 4.125, "Quinzenal"},
    {15, "ESMERIL", 821, 2, 5, "6804.22.11", "2", "1", 9, 0, 5, 30, 10, "Trimestral"},
    {16, "FITA", 812, 1, 6, "8204.11.00", "2", "1", 3, 0, std::nullopt, std::nullopt, 0.75, "Nenhuma"},
    {17, "GRAMPO", 811, 1, 5, "8203.20.10", "1", "1", 0, 0, 5, 20, 1, "Semanal"},
    {18, "LIXA", 821, 1, 6, "6804.22.11", "2", "2", 1, 0, 5, 10, 0.5, "Mensal"},
};

// An unknown code throws, so a typing slip in a test stops it at once and no wrong row is
// compared.
const Produto& produto(int codigo) {
    for (const Produto& p : kProdutos) {
        if (p.codigo == codigo) {
            return p;
        }
    }
    throw std::out_of_range("produto");
}
// The tables arrive as pointers and lose their length, hence the separate count; the wrappers
// below take it from std::size. A code missing from the table throws.
const char* descricao(const Grupo* tabela, std::size_t n, int codigo) {
    for (std::size_t i = 0; i < n; ++i) {
        if (tabela[i].codigo == codigo) {
            return tabela[i].descricao;
        }
    }
    throw std::out_of_range("codigo");
}
const char* descricao_grupo(int c) { return descricao(kGrupos, std::size(kGrupos), c); }
const char* descricao_localizacao(int c) { return descricao(kLocalizacoes, std::size(kLocalizacoes), c); }
const char* descricao_subgrupo(int c) {
    for (const Subgrupo& s : kSubgrupos) {
        if (s.codigo == c) {
            return s.descricao;
        }
    }
    throw std::out_of_range("subgrupo");
}

// The choices of one run, as the test reads what it must list.
struct Escolha {
    // The tests fill this struct by position, as in {true} for the maximum or {false, true} for
    // every product on the minimum. Reordering the fields would silently change what those cases
    // expect.
    bool maximo = false;
    bool todos = false;
    bool ativos = true;
    bool inativos = false;
    // Accepts every product unless a test puts its own condition here; esperadas() applies it on
    // top of the other choices.
    std::function<bool(const Produto&)> filtro = [](const Produto&) { return true; };
};

// An expected printed line. The pointer leads into kProdutos, which lives as long as the program,
// so lines can be copied and sorted freely, and confere() can tell products apart by address.
struct Linha {
    const Produto* p;
    // The base is the minimum or the maximum the run asked for, 0 when the product has none; the
    // total is the cost times the suggestion.
    double base, sugestao, total;
};
// Running totals of a footer or of the summary. A fresh object starts at zero, which the group
// test uses to restart a level.
struct Soma {
    double estoque = 0, sugestao = 0, total = 0;
    void soma(const Linha& l) {
        // Only a positive available stock adds to the stock totals.
        estoque += std::max(0.0, l.p->disponivel());
        // Unlike the stock, these two are added with their sign. Product 12 at −4 adds 0 to the
        // stock but 5 to the suggestion, and 15 on the minimum takes 4 away from the suggestion.
        sugestao += l.sugestao;
        total += l.total;
    }
};

// Works out what a run must list directly from kProdutos, without the database. The lines come
// back in table order, so a caller that checks the printed order has to sort them first.
std::vector<Linha> esperadas(const Escolha& e) {
    std::vector<Linha> v;
    for (const Produto& p : kProdutos) {
        const bool ativo = QLatin1String(p.inativo) == QLatin1String("1");
        // Both boxes ticked or both clear means no restriction. Only when they differ does the
        // ticked one choose: active alone drops 18, inactive alone leaves just 18.
        const bool atividade = e.ativos == e.inativos || (e.ativos ? ativo : !ativo);
        const std::optional<double> base = e.maximo ? p.maximo : p.minimo;
        // A missing or zero base never counts as fallen below, and stock equal to the base is
        // enough. On the minimum 15 stays out (5 against 9); on the maximum 13 comes in (20
        // against 12).
        const bool abaixo = base && *base > 0 && *base > p.disponivel();
        // Listing every product lifts only the test on the base. Stock control, activity and the
        // filter still apply, so 17 is left out here too.
        if (QLatin1String(p.controla) != QLatin1String("2") || !atividade || !(e.todos || abaixo) || !e.filtro(p)) {
            continue;
        }
        // A product without a base gets this far only when every product is listed. It then counts
        // as base 0, so 16 with 3 in stock suggests 0 − 3 = −3.
        const double b = base.value_or(0);
        // A stock at or below zero suggests the whole base.
        const double s = p.disponivel() > 0 ? b - p.disponivel() : b;
        // The total keeps the sign of the suggestion: 15 on the minimum gives 10 × −4 = −40.
        v.push_back({&p, b, s, p.custo * s});
    }
    return v;
}

// The texts of a product's line in the layout without groups, in their order.
QStringList textos_linha(const Linha& l, bool grupo_subgrupo = false) {
    const Produto& p = *l.p;
    QStringList t{QString::number(p.codigo), QString::fromLatin1(p.descricao)};
    // A null priority adds no text at all, since an empty cell leaves nothing to find in the text
    // read from the PDF.
    if (p.prioridade) {
        t << QString::fromLatin1(p.prioridade);
    }
    t << QStringLiteral("UN") << quantidade(p.disponivel());
    // The group and subgroup layout has the minimum before the maximum, ends with the shelf, and
    // carries neither cost nor total on the product's line. The return below has the maximum
    // first.
    if (grupo_subgrupo) {
        t << quantidade(p.minimo.value_or(0)) << quantidade(p.maximo.value_or(0)) << quantidade(l.sugestao)
          << QString::fromLatin1(descricao_localizacao(p.localizacao));
        return t;
    }
    return t << quantidade(p.maximo.value_or(0)) << quantidade(p.minimo.value_or(0)) << quantidade(l.sugestao)
             << quantidade(p.custo) << reais(l.total);
}

// The whole printed line that starts with the product's code and description.
QString linha_de(const QString& texto, int codigo) {
    // The multiline option ties ^ and $ to each printed line rather than to the whole text. The
    // word boundary after the description stops CHAVE from matching a line that goes on as CHAVES.
    const QRegularExpression re(QStringLiteral("^\\s*%1\\s+%2\\b.*$")
                                    .arg(codigo)
                                    .arg(QRegularExpression::escape(QString::fromLatin1(produto(codigo).descricao))),
                                QRegularExpression::MultilineOption);
    return re.match(texto).captured(0);
}

// An order may hold the same product in several items, each with its own cancelled mark; 502 has
// three items of product 14.
struct Item {
    int produto;
    double quantidade;
    bool cancelado = false;
};
struct Pedido {
    int numero;
    // ISO text, so that comparing the strings puts the dates in order; ultimo() depends on it.
    const char* emissao;
    // pedidos() writes this status to the order and repeats it on each of its items.
    const char* status;
    std::vector<Item> itens;
};
// 14 is pending in 501, 502 (the latest issued, twice and once cancelled) and 503 (the highest
// number, issued before); 507, issued last, holds it only in a cancelled item. It is sent in 504
// and 505 on one day; 506 is received and counts for nothing. 12 is only pending, in 502.
const Pedido kPedidos[] = {
    {501, "2025-03-01", "Pendente", {{14, 4}}},
    {502, "2025-03-10", "Pendente", {{14, 2}, {12, 7}, {14, 1.5}, {14, 40, true}}},
    {503, "2025-03-05", "Pendente", {{14, 9}}},
    {504, "2025-02-01", "Enviado", {{14, 6}}},
    {505, "2025-02-01", "Enviado", {{14, 8}}},
    {506, "2025-04-01", "Recebido", {{14, 100}, {12, 100}}},
    {507, "2025-03-20", "Pendente", {{14, 30, true}}},
};

class PontoReposicaoTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function. Without
        // this check the inserts below would go on without the set-up they build on.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The groups, subgroups, shelves, lines and fiscal codes go in first because the product
        // rows name them by code.
        for (const Grupo& g : kGrupos) {
            insere("CAD_GRUPO_PRODUTO", g.codigo, g.descricao);
        }
        for (const Subgrupo& s : kSubgrupos) {
            // The statement is joined from text with the description between quotes, so a
            // description with an apostrophe would break it. The same holds for insere().
            executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, " +
                    std::to_string(s.codigo) + ", " + std::to_string(s.grupo) + ", '" + s.descricao + "')");
        }
        for (const Grupo& l : kLocalizacoes) {
            insere("CAD_LOCALIZACAO_PRODUTO", l.codigo, l.descricao);
        }
        for (const Grupo& l : kLinhas) {
            insere("CAD_LINHA_PRODUTO", l.codigo, l.descricao);
        }
        // These are the distinct codes used in kProdutos, each listed once although 6804.22.11
        // serves three products. A product with a new code needs it added here too.
        for (const char* ncm : {"8203.20.10", "8207.50.11", "8204.11.00", "6804.22.11"}) {
            executa(std::string("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO) VALUES ('") + ncm +
                    "', 'NCM " + ncm + "')");
        }
        for (const Produto& p : kProdutos) {
            // The products need parameters, unlike the tables above, because some of their values
            // may be missing. :CU stands twice, so one cost fills PRECO_CUSTO and CUSTO_MEDIO.
            db::Statement st(banco(),
                             "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, "
                             "LOCALIZACAO_PRODUTO, LINHA_PRODUTO, CLASSIFICACAO_FISCAL, CONTROLA_ESTOQUE, INATIVO, "
                             "BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, ESTOQUE, ESTOQUE_EMPENHADO, "
                             "ESTOQUE_MINIMO, ESTOQUE_MAXIMO, PRECO_CUSTO, CUSTO_MEDIO, PRIORIDADE_COMPRA) VALUES "
                             "(1, :C, :D, 'UN', :S, :L, :LI, :N, :CE, :I, '1', '1', :E, :EM, :MI, :MA, :CU, :CU, :PC)");
            st.param("C") = p.codigo;
            st.param("D") = QString::fromLatin1(p.descricao);
            st.param("S") = p.subgrupo;
            st.param("L") = p.localizacao;
            st.param("LI") = p.linha;
            st.param("N") = QString::fromLatin1(p.ncm);
            st.param("CE") = QString::fromLatin1(p.controla);
            st.param("I") = QString::fromLatin1(p.inativo);
            st.param("E") = p.estoque;
            st.param("EM") = p.empenhado;
            // A missing minimum or maximum goes in as an empty db::Value and not as 0, which keeps
            // 16, with no base, apart from 13, whose minimum really is 0.
            st.param("MI") = p.minimo ? db::Value(*p.minimo) : db::Value();
            st.param("MA") = p.maximo ? db::Value(*p.maximo) : db::Value();
            st.param("CU") = p.custo;
            st.param("PC") = p.prioridade ? db::Value(QString::fromLatin1(p.prioridade)) : db::Value();
            st.execute();
        }
    }

    // For tables that need just company, code and description; the rows belong to company 1. A
    // subgroup also carries its group, so SetUp writes its own statement for it.
    void insere(const char* tabela, int codigo, const char* descricao) {
        executa(std::string("INSERT INTO ") + tabela + " (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                std::to_string(codigo) + ", '" + descricao + "')");
    }

    // Not called by SetUp: a test that wants orders asks for them. The others run without any, so
    // their product lines are expected to end at the total.
    void pedidos() {
        for (const Pedido& p : kPedidos) {
            db::Statement st(banco(), "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, EMISSAO, STATUS) "
                                      "VALUES (1, :N, :E, :S)");
            st.param("N") = p.numero;
            st.param("E") = QDate::fromString(QString::fromLatin1(p.emissao), Qt::ISODate);
            st.param("S") = QString::fromLatin1(p.status);
            st.execute();
            // Restarts for each order and is raised before use, so the items are numbered from 1.
            int seq = 0;
            for (const Item& i : p.itens) {
                db::Statement it(banco(), "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, "
                                          "QUANTIDADE, STATUS, ITEM_CANCELADO) VALUES (1, :N, :SEQ, :P, :Q, :S, :C)");
                it.param("N") = p.numero;
                it.param("SEQ") = ++seq;
                it.param("P") = i.produto;
                it.param("Q") = i.quantidade;
                // The items carry the status of their order, so the two never disagree in these
                // rows.
                it.param("S") = QString::fromLatin1(p.status);
                it.param("C") = i.cancelado ? QStringLiteral("Sim") : QStringLiteral("Não");
                it.execute();
            }
        }
    }

    // The latest order of the status holding the product, by issue date then number, and the
    // product's quantity in it: worked out from kPedidos.
    static std::optional<std::pair<int, double>> ultimo(int codigo, const char* status) {
        const Pedido* achado = nullptr;
        for (const Pedido& p : kPedidos) {
            // One item not cancelled is enough. For product 14 order 502 qualifies despite its
            // cancelled item, while 507 does not, because its only item is cancelled.
            const bool tem = std::any_of(p.itens.begin(), p.itens.end(),
                                         [codigo](const Item& i) { return i.produto == codigo && !i.cancelado; });
            if (!tem || QLatin1String(p.status) != QLatin1String(status)) {
                continue;
            }
            // The pair compares the date first and the number only on equal dates. So 502 of 10
            // March beats 503 of 5 March, and of 504 and 505, both of 1 February, 505 wins.
            if (!achado || std::pair(QLatin1String(p.emissao), p.numero) > std::pair(QLatin1String(achado->emissao), achado->numero)) {
                achado = &p;
            }
        }
        if (!achado) {
            return std::nullopt;
        }
        // Adds up every item of the product in the chosen order, leaving out the cancelled ones:
        // in 502, product 14 has 2 + 1.5 = 3.5 and the cancelled 40 does not count.
        double q = 0;
        for (const Item& i : achado->itens) {
            q += i.produto == codigo && !i.cancelado ? i.quantidade : 0;
        }
        return std::pair(achado->numero, q);
    }

    // The lines in order, then the count and the grand totals.
    static void confere(const QString& texto, const std::vector<Linha>& linhas) {
        // Starts at −1 so that the first search begins at position 0.
        qsizetype anterior = -1;
        Soma geral;
        for (const Linha& l : linhas) {
            // Each search begins just past the start of the previous match, so a line printed
            // earlier than it should be is not found. This is how the order is checked. The texts
            // are those of the layout without groups.
            const auto achado = linha_impressa(textos_linha(l), true).match(texto, anterior + 1);
            EXPECT_TRUE(achado.hasMatch()) << l.p->codigo << "\n" << texto.toStdString();
            // The position moves only on a match, so one missing line is reported by itself and
            // the lines after it are still looked for.
            if (achado.hasMatch()) {
                anterior = achado.capturedStart();
            }
            geral.soma(l);
        }
        // The search above cannot notice an extra line, so this loop goes over all the products
        // and also requires the ones not expected to be absent.
        for (const Produto& p : kProdutos) {
            const bool listado =
                std::any_of(linhas.begin(), linhas.end(), [&p](const Linha& l) { return l.p == &p; });
            EXPECT_EQ(!linha_de(texto, p.codigo).isEmpty(), listado) << p.codigo;
        }
        // The count and the sums come from the expected lines, not from adding up what was
        // printed, so a wrong total shows even when the lines are right.
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("%1 Produtos").arg(linhas.size()),
                                                   QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"),
                                                   quantidade(geral.estoque), quantidade(geral.sugestao),
                                                   reais(geral.total)},
                                                  true)))
            << texto.toStdString();
    }
};

// The base, "Listar todos os Produtos" and the activity choose the products; each line carries
// base − available (the whole base when none is left) and its cost, the stock totals add only
// positive stock, and the sums add every suggestion and total as printed, negative ones included.
TEST_F(PontoReposicaoTest, SuggestionIsTheBaseLessTheAvailableStock) {
    struct Caso {
        const char* nome;
        // The boxes to click starting from the cleared window, in this order. A click toggles, so
        // naming a box that is already ticked clears it.
        std::vector<const char*> cliques;
        Escolha escolha;
        // Left empty when the case does not check the title.
        QString titulo;
    };
    // The third value of each row is an Escolha filled by position: maximum, every product,
    // active, inactive. "Inactive only" is {false, false, false, true}, reached by clearing the
    // active box and ticking the other; it lists just 18, with 5 − 1 = 4 to buy.
    const Caso casos[] = {
        {"minimum", {}, {}, QStringLiteral("Relatório do Estoque dos Produtos Ativos (Ponto de Reposição)")},
        {"maximum", {"cbsugestao_estoque_maximo"}, {true}, {}},
        {"every product on the minimum", {"cblistar_todos_produtos"}, {false, true}, {}},
        {"every product on the maximum", {"cblistar_todos_produtos", "cbsugestao_estoque_maximo"}, {true, true}, {}},
        {"inactive only",
         {"cblistar_produto_ativo", "cblistar_produto_inativo"},
         {false, false, false, true},
         QStringLiteral("Relatório do Estoque dos Produtos Inativos (Ponto de Reposição)")},
        {"active and inactive",
         {"cblistar_produto_inativo"},
         {false, false, true, true},
         QStringLiteral("Relatório do Estoque dos Produtos (Ponto de Reposição)")},
        {"neither active nor inactive",
         {"cblistar_produto_ativo"},
         {false, false, false, false},
         QStringLiteral("Relatório do Estoque dos Produtos (Ponto de Reposição)")},
    };
    // One window serves all the cases, so each has to undo what the one before left behind.
    auto j = criaTela(kTela);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório do Estoque dos Produtos (Ponto Reposição)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        // "Limpar" does not touch this box, so a tick left by an earlier case is removed by hand;
        // "2" is the text of a ticked box.
        if (d.texto(QStringLiteral("cblistar_todos_produtos")) == QLatin1String("2")) {
            d.clica(QStringLiteral("cblistar_todos_produtos"));
        }
        for (const char* caixa : c.cliques) {
            d.clica(QLatin1String(caixa));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        if (!c.titulo.isEmpty()) {
            EXPECT_TRUE(texto.contains(c.titulo)) << texto.toStdString();
        }
        // The order columns' captions on two lines.
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Pedido"), QStringLiteral("Quantidade"),
                                                   QStringLiteral("Pedido"), QStringLiteral("Quantidade")},
                                                  true)))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Código"), QStringLiteral("Descrição do Produto"),
                                                   QStringLiteral("Prioridade"), QStringLiteral("UN"),
                                                   QStringLiteral("Estoque"), QStringLiteral("Máximo"),
                                                   QStringLiteral("Mínimo"), QStringLiteral("Sugestão"),
                                                   QStringLiteral("Custo"), QStringLiteral("Total"),
                                                   QStringLiteral("Pend."), QStringLiteral("Pendente"),
                                                   QStringLiteral("Enviado"), QStringLiteral("Enviada")},
                                                  true)))
            << texto.toStdString();
        // The window starts in alphabetical order, so the expected lines are sorted by description
        // before confere() looks for them in sequence.
        std::vector<Linha> linhas = esperadas(c.escolha);
        // One side is made a std::string so that the texts are compared; two const char* would be
        // compared by address.
        std::sort(linhas.begin(), linhas.end(),
                  [](const Linha& a, const Linha& b) { return std::string(a.p->descricao) < b.p->descricao; });
        confere(texto, linhas);
    }
    // The cases the buyer knows by heart, from the same rows.
    const std::vector<Linha> minimo = esperadas({});
    const std::vector<Linha> maximo = esperadas({true});
    const std::vector<Linha> todos = esperadas({false, true});
    // Returns −999 for a product not listed, a value that none of the expected suggestions can
    // equal, so a missing product fails the comparison.
    const auto sugestao = [](const std::vector<Linha>& v, int codigo) {
        for (const Linha& l : v) {
            if (l.p->codigo == codigo) {
                return l.sugestao;
            }
        }
        return -999.0;
    };
    // These figures are written out by hand to check esperadas() itself, since a mistake in it
    // would otherwise shift the expectation. Product 14: 5 − (10 − 8) = 3.
    EXPECT_EQ(sugestao(minimo, 14), 3);
    // Stock −4 suggests the whole minimum of 5, not 9.
    EXPECT_EQ(sugestao(minimo, 12), 5);
    // On the maximum: 20 − 12 = 8, although 13 is not listed on its minimum of 0.
    EXPECT_EQ(sugestao(maximo, 13), 8);
    // Above the minimum the suggestion is negative: 5 − 9 = −4.
    EXPECT_EQ(sugestao(todos, 15), -4);
    EXPECT_EQ(sugestao(todos, 16), -3);
}

// Sent to the printer the report goes landscape, on the company's default paper.
TEST_F(PontoReposicaoTest, PrintsLandscapeOnTheDefaultPaper) {
    QTemporaryDir pasta;
    // With a file set here, the report sent to the printer ends up as a PDF that the test can
    // measure. The setting is global, hence the reset at the end.
    forms::impressora_relatorios.outputFile = pasta.filePath(QStringLiteral("reposicao.pdf"));
    struct Caso {
        const char* papel;
        const char* tamanho;  // as pdfinfo gives it, width first
    };
    for (const Caso& c : {Caso{"Folha A4", "842 x 595 pts (A4)"}, Caso{"Carta", "792 x 612 pts (letter)"}}) {
        SCOPED_TRACE(c.papel);
        // The paper is stored before the window is created, so each round runs under its own paper
        // from the start.
        executa(std::string("UPDATE CAD_EMPRESA SET TIPO_PAPEL_PADRAO_IMPRESSORA = '") + c.papel +
                "' WHERE CADASTRO = 1");
        // Removes the PDF of the round before; otherwise the check that the file exists could pass
        // on a leftover.
        QFile::remove(forms::impressora_relatorios.outputFile);
        auto j = criaTela(kTela);
        Driver d(j.get());
        // The click opens the window that asks for the destination. The function in the list
        // drives that window, choosing the printer and confirming.
        comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {[](Driver& destino) {
                       destino.clica(QStringLiteral("rbImpressora"));
                       destino.clica(QStringLiteral("btnok"));
                   }});
        EXPECT_TRUE(mensagens().isEmpty());
        // Fatal, because there is no page size to read from a file that was not written.
        ASSERT_TRUE(QFile::exists(forms::impressora_relatorios.outputFile));
        // Landscape shows in the width being the larger figure: A4 is 842 by 595 points here,
        // against 595 by 842 upright.
        EXPECT_EQ(report::testing::pdfInfo(forms::impressora_relatorios.outputFile, QStringLiteral("Page size")),
                  QLatin1String(c.tamanho));
    }
    // Puts the global printer settings back to their defaults, as the folder they point to
    // disappears with pasta.
    forms::impressora_relatorios = {};
}

// Each product's latest pending and latest sent order, each number with the product's own
// quantity in that very order; a product in no such order leaves the four columns empty.
TEST_F(PontoReposicaoTest, LatestPendingAndSentOrdersComeWithTheirOwnQuantity) {
    // A product's order items are reached by company and product, not through every item of
    // the company (the items' keys lead with the order).
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S "
                                    "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = "
                                    "'MOV_IT_PEDIDO_COMPRA' AND I.RDB$INDEX_NAME = 'IDX_IT_PEDIDO_COMPRA_PRODUTO' "
                                    "ORDER BY S.RDB$FIELD_POSITION")),
              (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("PRODUTO")}));
    pedidos();
    auto j = criaTela(kTela);
    Driver d(j.get());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    // Worked out from kPedidos and then pinned to fixed figures below, so that a slip in ultimo()
    // is not carried over into the expected printout.
    const auto pendente = ultimo(14, "Pendente");
    const auto enviado = ultimo(14, "Enviado");
    ASSERT_TRUE(pendente && enviado);
    EXPECT_EQ(*pendente, std::pair(502, 3.5));
    EXPECT_EQ(*enviado, std::pair(505, 8.0));
    for (const Linha& l : esperadas({})) {
        SCOPED_TRACE(l.p->codigo);
        // The check works on the product's own line alone; otherwise an order number printed
        // beside another product could satisfy it.
        const QString linha = linha_de(texto, l.p->codigo);
        ASSERT_FALSE(linha.isEmpty()) << texto.toStdString();
        // Within this loop the name hides the fixture's pedidos() method.
        QStringList pedidos;
        // Pending before sent, as the columns stand. A missing order adds nothing: 12 is followed
        // by 502 and 7 only, and 11 by nothing.
        for (const char* status : {"Pendente", "Enviado"}) {
            if (const auto u = ultimo(l.p->codigo, status)) {
                pedidos << QString::number(u->first)
                        << QLocale(QLocale::Portuguese, QLocale::Brazil).toString(u->second);
            }
        }
        // The columns follow the total: nothing after it when there is no order.
        const auto fim = linha_impressa(QStringList{reais(l.total)} + pedidos, true).match(linha);
        ASSERT_TRUE(fim.hasMatch()) << linha.toStdString();
        // Nothing may stand after the last expected text. For 11, which is in no order, this is
        // what proves that the four columns are empty.
        EXPECT_TRUE(linha.mid(fim.capturedEnd()).trimmed().isEmpty()) << linha.toStdString();
    }
}

// "Grupo / SubGrupo" and "Prateleira" in both orders: each group's header, its products, its
// footer with its description, its positive stock and its sums, the outer footer adding the
// inner ones; the summary the whole.
TEST_F(PontoReposicaoTest, GroupsPrintTheirProductsAndTotals) {
    // One grouping level: how to get its code from a product, and how to name that code. The loops
    // below work on a list of these, so one and two levels share the same code.
    struct Nivel {
        std::function<int(const Produto&)> chave;
        std::function<QString(int)> descricao;
    };
    const Nivel grupo{[](const Produto& p) { return p.grupo(); },
                      [](int c) { return QString::fromLatin1(descricao_grupo(c)); }};
    const Nivel subgrupo{[](const Produto& p) { return p.subgrupo; },
                         [](int c) { return QString::fromLatin1(descricao_subgrupo(c)); }};
    const Nivel localizacao{[](const Produto& p) { return p.localizacao; },
                            [](int c) { return QString::fromLatin1(descricao_localizacao(c)); }};
    struct Caso {
        const char* nome;
        std::vector<const char*> cliques;
        // Outermost first; the opening and closing of groups below depends on this order.
        std::vector<Nivel> niveis;
        bool numerica;
    };
    const Caso casos[] = {
        {"group and subgroup, alphabetical", {"cbagrupar_grupo_subgrupo"}, {grupo, subgrupo}, false},
        {"group and subgroup, numerical", {"cbagrupar_grupo_subgrupo", "cbordem_numerica"}, {grupo, subgrupo}, true},
        {"shelf, alphabetical", {"cbagrupar_localizacao"}, {localizacao}, false},
        {"shelf, numerical", {"cbagrupar_localizacao", "cbordem_numerica"}, {localizacao}, true},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        // Ticked to have enough products per group, and clicked again right after the printing,
        // because "Limpar" would leave it ticked and the next click would then clear it.
        d.clica(QStringLiteral("cblistar_todos_produtos"));
        for (const char* caixa : c.cliques) {
            d.clica(QLatin1String(caixa));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        d.clica(QStringLiteral("cblistar_todos_produtos"));
        EXPECT_TRUE(mensagens().isEmpty());
        // Of the cases above, the one with two levels is the group and subgroup layout, whose
        // product lines have their own columns.
        const bool grupo_subgrupo = c.niveis.size() == 2;
        if (grupo_subgrupo) {
            EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Estoque"), QStringLiteral("Mín."),
                                                       QStringLiteral("Máx."), QStringLiteral("Sugest"),
                                                       QStringLiteral("Localização")},
                                                      true)))
                << texto.toStdString();
            // This layout has no cost column, though its footers still carry the total in money.
            EXPECT_FALSE(texto.contains(QStringLiteral("Custo"))) << texto.toStdString();
        }
        // Sort keys per level: the code, or the description then the code; then the product.
        std::vector<Linha> linhas = esperadas({false, true});
        // In numerical order the description is left empty so that the code alone decides. In
        // alphabetical order ABRASIVOS (82) comes before FERRAGENS (81), and shelf 2, PRATELEIRA
        // A, before shelf 1.
        const auto chave = [&c](const Linha& l) {
            std::vector<std::pair<QString, int>> k;
            for (const Nivel& n : c.niveis) {
                const int codigo = n.chave(*l.p);
                k.emplace_back(c.numerica ? QString() : n.descricao(codigo), codigo);
            }
            k.emplace_back(c.numerica ? QString() : QString::fromLatin1(l.p->descricao), l.p->codigo);
            return k;
        };
        // Vectors compare element by element from the front, so the outer level decides first,
        // then the inner one, then the product.
        std::sort(linhas.begin(), linhas.end(), [&](const Linha& a, const Linha& b) { return chave(a) < chave(b); });

        qsizetype anterior = -1;
        // Headers, lines, footers and summary all go through this one forward search, so their
        // sequence on paper is checked as a whole and not merely their presence.
        const auto segue = [&](const QStringList& textos, const std::string& o_que) {
            const auto achado = linha_impressa(textos, true).match(texto, anterior + 1);
            EXPECT_TRUE(achado.hasMatch()) << o_que << "\n" << texto.toStdString();
            if (achado.hasMatch()) {
                anterior = achado.capturedStart();
            }
        };
        // On shelf 1 the products are 14, 11 and 16: stock 2 + 0 + 3 = 5, suggestion 3 + 5 − 3 =
        // 5, total 7.50 + 15.00 − 2.25 = 20.25.
        const auto rodape = [&](const QString& descricao, const Soma& s) {
            segue({descricao + QStringLiteral(" ==>"), quantidade(s.estoque), quantidade(s.sugestao), reais(s.total)},
                  "footer " + descricao.toStdString());
        };
        // One running sum per level, at the same index as the level.
        std::vector<Soma> somas(c.niveis.size());
        Soma geral;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const Linha& l = linhas[i];
            // A level opens where its key changes, with every level inside it.
            std::size_t abre = c.niveis.size();
            for (std::size_t n = 0; n < c.niveis.size(); ++n) {
                // The first line opens every level. The i == 0 test has to come first, as it keeps
                // linhas[i - 1] from being read before the start.
                if (i == 0 || c.niveis[n].chave(*linhas[i - 1].p) != c.niveis[n].chave(*l.p)) {
                    abre = n;
                    // Stops at the outermost level that changed; the loop below then prints that
                    // header and those inside it. From 812 to 821 the group changes too, so 82 and
                    // 821 are both expected. If nothing changed, abre stays at the number of
                    // levels and no header is due.
                    break;
                }
            }
            for (std::size_t n = abre; n < c.niveis.size(); ++n) {
                const int codigo = c.niveis[n].chave(*l.p);
                segue({QString::number(codigo), c.niveis[n].descricao(codigo)}, "header " + std::to_string(codigo));
            }
            segue(textos_linha(l, grupo_subgrupo), "line " + std::to_string(l.p->codigo));
            // Every level takes every line, so an outer footer already holds the sum of the inner
            // ones.
            for (Soma& s : somas) {
                s.soma(l);
            }
            geral.soma(l);
            // Levels close inner first where the next line's key changes.
            for (std::size_t n = c.niveis.size(); n-- > 0;) {
                // A level closes when it or any level outside it changes, hence the range up to
                // and including n. The end of the list closes them all, and testing it first keeps
                // linhas[i + 1] from being read past the end.
                const bool fecha = i + 1 == linhas.size() || std::any_of(c.niveis.begin(), c.niveis.begin() + n + 1,
                                                                          [&](const Nivel& nv) {
                                                                              return nv.chave(*linhas[i + 1].p) !=
                                                                                     nv.chave(*l.p);
                                                                          });
                if (fecha) {
                    rodape(c.niveis[n].descricao(c.niveis[n].chave(*l.p)), somas[n]);
                    // Only the level that closed starts again; an outer level still open keeps
                    // adding.
                    somas[n] = {};
                }
            }
        }
        segue({QStringLiteral("%1 Produtos").arg(linhas.size()), QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"),
               quantidade(geral.estoque), quantidade(geral.sugestao), reais(geral.total)},
              "summary");
    }
}

// Each code filter keeps the products it names and shows in the band what was typed, the NCM
// with its points; "Limpar" between the cases.
TEST_F(PontoReposicaoTest, CodeFiltersKeepTheirProductsAndShowWhatWasTyped) {
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* digitado;
        // The texts expected after the band's caption: the code as typed, then the description the
        // window found for it. A subgroup is shown with its group in front.
        QStringList banda;
        std::function<bool(const Produto&)> filtro;
    };
    const Caso casos[] = {
        {"cbfiltrar_grupo_produto", "edtgrupo_produto", "81",
         {QStringLiteral("Grupo Produto ==>"), QStringLiteral("81"), QStringLiteral("- FERRAGENS")},
         [](const Produto& p) { return p.grupo() == 81; }},
        {"cbfiltrar_subgrupo_produto", "edtsubgrupo_produto", "812",
         {QStringLiteral("SubGrupo Produto ==>"), QStringLiteral("812"), QStringLiteral("- FERRAGENS / CHAVES")},
         [](const Produto& p) { return p.subgrupo == 812; }},
        {"cbfiltrar_linha_produto", "edtlinha_produto", "5",
         {QStringLiteral("Linha Produto ==>"), QStringLiteral("5"), QStringLiteral("- LINHA PESADA")},
         [](const Produto& p) { return p.linha == 5; }},
        {"cbfiltrar_localizacao_produto", "edtlocalizacao_produto", "2",
         {QStringLiteral("Localização Produto ==>"), QStringLiteral("2"), QStringLiteral("- PRATELEIRA A")},
         [](const Produto& p) { return p.localizacao == 2; }},
        {"cbfiltrar_classificacao_fiscal", "edtclassificacao_fiscal", "8203.20.10",
         {QStringLiteral("Classificação Fiscal ==>"), QStringLiteral("8203.20.10"),
          QStringLiteral("- NCM 8203.20.10")},
         [](const Produto& p) { return QLatin1String(p.ncm) == QLatin1String("8203.20.10"); }},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        // With every product listed, the filter alone decides which ones remain, whatever their
        // stock.
        d.clica(QStringLiteral("cblistar_todos_produtos"));
        d.clica(QLatin1String(c.caixa));
        // The window's own focus: the preview of the case before may have left another active.
        ASSERT_NE(j->focusWidget(), nullptr);
        // Ticking a filter's box must move the focus to its code field, ready for typing.
        EXPECT_EQ(j->focusWidget()->objectName(), QLatin1String(c.campo));
        d.digita(QLatin1String(c.campo), QLatin1String(c.digitado));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        d.clica(QStringLiteral("cblistar_todos_produtos"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa(QStringList{QStringLiteral("Opções de Filtro ==>")} + c.banda, true)))
            << texto.toStdString();
        // All products on the minimum, narrowed by the case's own condition. For NCM 8203.20.10
        // just 14 remains, since 17 shares the code but its stock is not controlled.
        Escolha e{false, true};
        e.filtro = c.filtro;
        std::vector<Linha> linhas = esperadas(e);
        // Guards the case itself: with no product expected, confere() would have no line to look
        // for.
        ASSERT_FALSE(linhas.empty());
        std::sort(linhas.begin(), linhas.end(),
                  [](const Linha& a, const Linha& b) { return std::string(a.p->descricao) < b.p->descricao; });
        confere(texto, linhas);
    }
}

// What "Filtrar" refuses stops it with its message on its field; an NCM that does not exist is
// emptied on leaving it; a choice that lists nothing says so.
TEST_F(PontoReposicaoTest, RefusalsStopFiltrarOnTheirField) {
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* digitado;
        const char* mensagem;
    };
    // An empty text means that nothing is typed. The subgroup case types 999, which is not in
    // kSubgrupos, and must be refused with the same message as an empty field.
    const Caso casos[] = {
        {"cbfiltrar_grupo_produto", "edtgrupo_produto", "",
         "Atenção: Grupo do Produto não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_subgrupo_produto", "edtsubgrupo_produto", "999",
         "Atenção: SubGrupo do Produto não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_linha_produto", "edtlinha_produto", "",
         "Atenção: Linha do Produto não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_localizacao_produto", "edtlocalizacao_produto", "",
         "Atenção: Localização do Produto não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_classificacao_fiscal", "edtclassificacao_fiscal", "",
         "Atenção: Classificação Fiscal do Produto não Informado. Preencha o Campo para Continuar..."},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QLatin1String(c.caixa));
        if (*c.digitado) {
            d.digita(QLatin1String(c.campo), QLatin1String(c.digitado));
        }
        // Lists the windows opened by the click; an empty list shows that the refusal came before
        // the destination was asked for.
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QLatin1String(c.campo));
    }
    // An NCM typed that does not exist: the field and its description emptied on leaving it.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_classificacao_fiscal"));
    // A valid code goes in first so that the description is filled; the later check that it is
    // empty then proves it was cleared and not just never set.
    d.digita(QStringLiteral("edtclassificacao_fiscal"), QStringLiteral("8203.20.10"));
    // Moving the focus away is what makes the field look up its code, so each check on the
    // description comes after such a move.
    d.foca(QStringLiteral("cbfiltrar_grupo_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_classificacao_fiscal")), QStringLiteral("NCM 8203.20.10"));
    d.digita(QStringLiteral("edtclassificacao_fiscal"), QStringLiteral("9999.99.99"));
    d.foca(QStringLiteral("cbfiltrar_grupo_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_classificacao_fiscal")), QString());
    // The mask can leave its points in an empty field, so they are taken out before the
    // comparison.
    EXPECT_EQ(d.texto(QStringLiteral("edtclassificacao_fiscal")).remove(u'.').trimmed(), QString());
    EXPECT_TRUE(mensagens().isEmpty());
    // A line whose products are all at their minimum lists nothing.
    d.clica(QStringLiteral("btnlimpar"));
    // A stock of 50 with nothing committed lies above every minimum in the rows, the highest being
    // 5, so the default choice has nothing to list.
    executa("UPDATE CAD_PRODUTO SET ESTOQUE = 50, ESTOQUE_EMPENHADO = 0 WHERE EMPRESA = 1");
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(mensagens(), QStringList{kSemDados});
}

// Each code field's lookup (F4 or its button) brings back the code with its description, the
// NCM as its masked text; F3 opens the registration; keys other than digits are refused, the
// NCM's points aside.
TEST_F(PontoReposicaoTest, CodeFieldsOpenTheirLookupsAndRegistrations) {
    struct Caso {
        const char* chave;
        const char* tela;  // frmcons_<tela>, frmcad_<tela>
        // The code the replaced lookup answers with; 0 for the fiscal classification, which
        // answers with a text.
        int codigo;
        const char* texto;  // what a text lookup answers
        const char* campo;  // what the field then holds
        const char* descricao;
    };
    // The field name and the window name are kept apart because they differ in the last row, where
    // the windows end in _produto.
    const Caso casos[] = {
        {"grupo_produto", "grupo_produto", 82, nullptr, "82", "ABRASIVOS"},
        {"subgrupo_produto", "subgrupo_produto", 811, nullptr, "811", "FERRAGENS / MANUAIS"},
        {"linha_produto", "linha_produto", 6, nullptr, "6", "LINHA LEVE"},
        {"localizacao_produto", "localizacao_produto", 1, nullptr, "1", "PRATELEIRA B"},
        {"classificacao_fiscal", "classificacao_fiscal_produto", 0, "8207.50.11", "8207.50.11", "NCM 8207.50.11"},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const QString chave = QLatin1String(c.chave);
        const QString campo = QStringLiteral("edt") + chave;
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        // The letter must be dropped and the digit kept. The points are removed before comparing
        // because of the mask of the NCM field.
        d.digita(campo, QStringLiteral("1a"));
        EXPECT_EQ(d.texto(campo).remove(u'.').trimmed(), QStringLiteral("1"));
        // Takes the place of the real lookup window: it counts how often it is opened, keeps what
        // it was handed and answers with the case's code or text.
        TelaSubstituta consulta(QStringLiteral("frmcons_") + QLatin1String(c.tela), c.codigo,
                                c.texto ? QString::fromLatin1(c.texto) : QString());
        d.foca(campo);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        // The lookup is handed 0 although the field holds the 1 typed before.
        EXPECT_EQ(consulta.codigo_recebido, 0);
        EXPECT_EQ(d.texto(campo), QLatin1String(c.campo));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_") + chave), QLatin1String(c.descricao));
        d.clica(QStringLiteral("sb") + chave);
        // The button must open the same lookup as F4, so the count on the same object goes from 1
        // to 2.
        EXPECT_EQ(consulta.aberturas, 2);
        // The lookup is handed the description shown.
        EXPECT_EQ(consulta.texto_recebido, QLatin1String(c.descricao));
        TelaSubstituta cadastro(QStringLiteral("frmcad_") + QLatin1String(c.tela));
        d.foca(campo);
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_TRUE(mensagens().isEmpty());
    }
}

// The boxes that go together: exactly one base; group against subgroup; code against bar
// code, offered to a "Simples" company only; "Limpar" leaves "Listar todos os Produtos" alone.
TEST_F(PontoReposicaoTest, BoxesThatGoTogether) {
    {
        auto j = criaTela(kTela);
        Driver d(j.get());
        const QString minimo = QStringLiteral("cbsugestao_estoque_minimo");
        const QString maximo = QStringLiteral("cbsugestao_estoque_maximo");
        // A box reads "2" when ticked and "1" when clear, here and in the checks below.
        EXPECT_EQ(d.texto(minimo), QStringLiteral("2"));
        EXPECT_EQ(d.texto(maximo), QStringLiteral("1"));
        // Unticking the minimum with the maximum clear ticks it again.
        d.clica(minimo);
        EXPECT_EQ(d.texto(minimo), QStringLiteral("2"));
        EXPECT_EQ(d.texto(maximo), QStringLiteral("1"));
        // Ticking the maximum must clear the minimum, and unticking it again must bring the
        // minimum back, so one base is ticked at every step.
        d.clica(maximo);
        EXPECT_EQ(d.texto(minimo), QStringLiteral("1"));
        EXPECT_EQ(d.texto(maximo), QStringLiteral("2"));
        d.clica(maximo);
        EXPECT_EQ(d.texto(minimo), QStringLiteral("2"));
        // The opposite way: with the maximum ticked, a click on the minimum must take over from
        // it.
        d.clica(maximo);
        d.clica(minimo);
        EXPECT_EQ(d.texto(minimo), QStringLiteral("2"));
        EXPECT_EQ(d.texto(maximo), QStringLiteral("1"));

        d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
        d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
        EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_grupo_produto")), QStringLiteral("1"));
        // A filter that loses its tick to the other must also hide its code field, and the focus
        // goes to the field of the one just ticked.
        EXPECT_FALSE(d.visivel(QStringLiteral("edtgrupo_produto")));
        EXPECT_EQ(d.focado(), QStringLiteral("edtsubgrupo_produto"));
        d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
        EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_subgrupo_produto")), QStringLiteral("1"));

        d.clica(QStringLiteral("cbagrupar_localizacao"));
        EXPECT_EQ(d.texto(QStringLiteral("cbagrupar_nenhum")), QStringLiteral("1"));
        d.clica(QStringLiteral("cbordem_numerica"));
        EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("1"));
        // This and the next click move two more boxes away from their starting state, so that
        // "Limpar" has something to put back and something to leave alone.
        d.clica(QStringLiteral("cblistar_todos_produtos"));
        d.clica(maximo);
        d.clica(QStringLiteral("btnlimpar"));
        for (const char* caixa : {"cblistar_produto_ativo", "cbsugestao_estoque_minimo", "cbagrupar_nenhum",
                                  "cbordem_alfabetica", "cblistar_todos_produtos"}) {
            EXPECT_EQ(d.texto(QLatin1String(caixa)), QStringLiteral("2")) << caixa;
        }
        for (const char* caixa : {"cblistar_produto_inativo", "cbsugestao_estoque_maximo", "cbagrupar_localizacao",
                                  "cbordem_numerica", "cbfiltrar_grupo_produto", "cbfiltrar_subgrupo_produto"}) {
            EXPECT_EQ(d.texto(QLatin1String(caixa)), QStringLiteral("1")) << caixa;
        }
        // Not "Simples": the code is listed, the two boxes hidden.
        EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_cadastro_produto")));
        EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_codigo_barra_produto")));
    }
    // A new window starts with "Listar todos os Produtos" clear.
    executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Simples' WHERE CADASTRO = 1");
    // Sequence 2 goes in before sequence 1, so the expected bar code is not the first one
    // inserted.
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 14, 2, "
            "'7890000000022')");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 14, 1, "
            "'7890000000015')");
    auto j = criaTela(kTela);
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("cblistar_todos_produtos")), QStringLiteral("1"));
    EXPECT_TRUE(d.visivel(QStringLiteral("cblistar_cadastro_produto")));
    EXPECT_EQ(d.texto(QStringLiteral("cblistar_cadastro_produto")), QStringLiteral("2"));
    // Ticking the bar code must clear the product code, which starts ticked for this company.
    d.clica(QStringLiteral("cblistar_codigo_barra_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("cblistar_cadastro_produto")), QStringLiteral("1"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    // The first bar code stands for 14; a product without one prints no code.
    const std::vector<Linha> linhas = esperadas({});
    for (const Linha& l : linhas) {
        // Only 14 has bar codes. For the others the line must begin with the description itself,
        // so a product code printed in its place would fail the match.
        const QString codigo = l.p->codigo == 14 ? QStringLiteral("7890000000015\\s+") : QString();
        // The line is tied at both ends: it has to finish with the total, since this test writes
        // no orders.
        const QRegularExpression re(QStringLiteral("^\\s*") + codigo + QLatin1String(l.p->descricao) +
                                        QStringLiteral("\\s+.*") + QRegularExpression::escape(reais(l.total)) +
                                        QStringLiteral("\\s*$"),
                                    QRegularExpression::MultilineOption);
        EXPECT_TRUE(re.match(texto).hasMatch()) << l.p->codigo << "\n" << texto.toStdString();
    }
}

// The stock a purchase of 10, a sale of 3, a movement out of 2 and a coupon of 1 left, each
// posted so the stock triggers move it: with minimum 8, the suggestion is what is missing.
TEST_F(PontoReposicaoTest, TheRoadLeavesFourToBuy) {
    // One person is supplier, customer and employee at once, so the four documents below can all
    // refer to 40.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_CLIENTE, TIPO_FUNCIONARIO) "
            "VALUES (40, 'ESTRADA', '2', '2', '2')");
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE, "
            "MOVIMENTA_ESTOQUE) VALUES (1, '1102', 'COMPRA', 'Entrada', '2')");
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE, "
            "MOVIMENTA_ESTOQUE) VALUES (1, '5102', 'VENDA', 'Saída', '2')");
    executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE, "
            "INATIVO) VALUES (1, 3, 'PERDA', 'Saída', '1')");
    // The stock starts at 0 and the test never sets it directly again, so the figure read back
    // later comes from the postings alone. No maximum is given.
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, LOCALIZACAO_PRODUTO, "
            "CONTROLA_ESTOQUE, INATIVO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, ESTOQUE, "
            "ESTOQUE_EMPENHADO, ESTOQUE_MINIMO, PRECO_CUSTO, CUSTO_MEDIO, PRIORIDADE_COMPRA) "
            "VALUES (1, 90, 'PRODUTO DA ESTRADA', 'UN', 811, 1, '2', '1', '1', '1', 0, 0, 8, 2, 2, 'Semanal')");
    // The purchase, launched with its item.
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, EMISSAO, RECEBIMENTO, "
            "FORNECEDOR, NATUREZA_OPERACAO, STATUS) VALUES (1, 1, 1, '2025-05-01', '2025-05-01', 40, '1102', "
            "'Lançada')");
    // The first posting: 0 + 10 = 10.
    executa("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, NATUREZA_OPERACAO, PRODUTO, "
            "QUANTIDADE, VALOR, TOTAL) VALUES (1, 1, 1, 'Lançada', '1102', 90, 10, 2, 20)");
    // The sale, authorised once its item is in.
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO, CLIENTE, "
            "NATUREZA_OPERACAO_01) VALUES (1, 1, 1, 'NFE Gerada', '2025-05-02', 40, '5102')");
    // The note is still only generated at this point; its status changes in the next statement,
    // when the item is already there.
    executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, NATUREZA_OPERACAO, "
            "QUANTIDADE, TOTAL) VALUES (1, 1, 1, 1, 90, '5102', 3, 15)");
    // The sale takes 3: 10 − 3 = 7.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Autorizada' WHERE EMPRESA = 1 AND SERIE = 1 AND NUMERO = 1");
    // The movement out.
    executa("INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA, FUNCIONARIO, STATUS) "
            "VALUES (1, 1, '2025-05-03', 40, 'Pendente')");
    // Quantity 2 for reason 3, the outgoing one created above: 7 − 2 = 5.
    executa("INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
            "MOTIVO_MOVIMENTACAO_ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, PRECO_VENDA) VALUES (1, 1, 1, 90, 2, 3, 2, 2, 5)");
    // The coupon, invoiced with its item.
    executa("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, STATUS, DOCUMENTO, TIPO_DOCUMENTO, EMISSAO, "
            "CLIENTE, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) "
            "VALUES (1, '001', 2025, 1, 'Faturado', 'CF', 'RV', '2025-05-04', 40, 'S', 'E', 'T')");
    // The last posting: 5 − 1 = 4.
    executa("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, STATUS, PRODUTO, QUANTIDADE, TOTAL) "
            "VALUES (1, '001', 2025, 1, 1, 'Faturado', 90, 1, 5)");
    const QStringList lido =
        linhas(QStringLiteral("SELECT ESTOQUE, ESTOQUE_EMPENHADO FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 90"));
    ASSERT_EQ(lido.size(), 1);
    // Each row comes back as one text with its columns parted by "|": the stock first, then the
    // committed part.
    const QStringList campos = lido.front().split(u'|');
    const double estoque = campos.value(0).toDouble();
    const double disponivel = estoque - campos.value(1).toDouble();
    // Fatal, so that a wrong posting is reported as such and not as a wrong line in the report.
    ASSERT_EQ(estoque, 4) << lido.front().toStdString();

    auto j = criaTela(kTela);
    Driver d(j.get());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    // Ties the figure to the test's name: 8 − 4 = 4, which also requires that nothing is left
    // committed.
    EXPECT_EQ(8 - disponivel, 4);
    // The maximum is expected as 0 because none was stored, and the total is the cost of 2 times
    // the 4 missing, 8.00. The products written by SetUp are printed too; this test looks just for
    // the line of 90.
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("90"), QStringLiteral("PRODUTO DA ESTRADA"),
                                               QStringLiteral("Semanal"), QStringLiteral("UN"), quantidade(disponivel),
                                               quantidade(0), quantidade(8), quantidade(8 - disponivel),
                                               quantidade(2), reais(2 * (8 - disponivel))},
                                              true)))
        << texto.toStdString();
}

}  // namespace ponto_reposicao_teste
}  // namespace zx::test
