// The manual stock movements summed by reason (and product), through both windows: what each
// line adds, the dates at both ends, the price summed and its title, the monthly-cost reasons,
// the filters with their band and refusals, and the order. The movements are written here as the
// entry window stores them, each item with its own prices; the expected lines and sums are
// worked out from them and compared with the printout read back from the PDF of the preview;
// one movement is typed in the entry window itself.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "relatorio_compras_estoque_teste.h"
#include "stock/telas_estoque.h"
#include "stock/umov_movimentacao_estoque.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zx::test {
namespace movimentacao_estoque_teste {

const QString kDetalhado = QStringLiteral("frmrel_movimentacao_estoque_produto_detalhado");
const QString kResumido = QStringLiteral("frmrel_movimentacao_estoque_produto_resumido");
const QString kSemDados =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

QString quantidade(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
}

struct Motivo {
    int codigo;
    const char* descricao;
    const char* tipo;
    const char* custo_mensal;  // nullptr: never set
};
// Codes and descriptions sort the other way round.
const Motivo kMotivos[] = {
    {4, "ENTRADA AJUSTE", "Entrada", "1"},
    {5, "SAIDA PERDA", "Saída", "2"},
    {7, "AVARIA", "Saída", nullptr},
};

struct Produto {
    int codigo;
    const char* descricao;
    const char* unidade;
    int subgrupo;
};
const Produto kProdutos[] = {
    {31, "PARAFUSO", "UN", 811},
    {32, "PREGO", "KG", 812},
    {33, "CAMISA", "UN", 821},
};

// One stored item of a movement, with the prices it kept when it was typed.
struct Item {
    int numero;
    QDate data;
    int produto;
    double quantidade;
    int motivo;
    double custo;
    double venda;
};

// Numbered above what the entry window's generator gives. March has a "Saída" of 3 and 2 on its
// first and last days and an "Entrada" of 10; around it, a day before and a day after, the rest.
const std::vector<Item> kItens = {
    {101, QDate(2025, 3, 1), 31, 3, 5, 1.25, 2.5},
    {101, QDate(2025, 3, 1), 33, 10, 4, 20.125, 39.9},
    {102, QDate(2025, 3, 31), 31, 2, 5, 1.375, 2.75},
    {103, QDate(2025, 2, 28), 31, 4, 4, 1.1, 2.2},
    {103, QDate(2025, 2, 28), 32, 1.5, 7, 3.333, 4.5},
    {104, QDate(2025, 4, 1), 33, 1, 5, 21, 40},
};

const Motivo& motivo(int codigo) {
    for (const Motivo& m : kMotivos) {
        if (m.codigo == codigo) {
            return m;
        }
    }
    throw std::out_of_range("motivo");
}
const Produto& produto(int codigo) {
    for (const Produto& p : kProdutos) {
        if (p.codigo == codigo) {
            return p;
        }
    }
    throw std::out_of_range("produto");
}

struct Soma {
    double quantidade = 0;
    double total = 0;
};
// What a run must print: per reason, and per reason and product.
struct Esperado {
    std::map<int, Soma> motivos;
    std::map<std::pair<int, int>, Soma> produtos;
    Soma geral;
};
Esperado espera(const std::function<bool(const Item&)>& conta, bool custo) {
    Esperado e;
    for (const Item& i : kItens) {
        if (!conta(i)) {
            continue;
        }
        const double valor = i.quantidade * (custo ? i.custo : i.venda);
        for (Soma* s : {&e.motivos[i.motivo], &e.produtos[{i.motivo, i.produto}], &e.geral}) {
            s->quantidade += i.quantidade;
            s->total += valor;
        }
    }
    return e;
}

class MovimentacaoEstoqueRelatorioTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (40, 'JOAO ESTOQUISTA', '2')");
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 81, 'FERRAGENS')");
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 82, 'TECIDOS')");
        for (const auto& [sub, grupo, descricao] : {std::tuple{811, 81, "PARAFUSOS"}, std::tuple{812, 81, "PREGOS"},
                                                     std::tuple{821, 82, "CAMISAS"}}) {
            executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, " +
                    std::to_string(sub) + ", " + std::to_string(grupo) + ", '" + descricao + "')");
        }
        // Today's prices are none of those the items kept.
        for (const Produto& p : kProdutos) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, "
                                "CONTROLA_ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, "
                                "PRECO_VENDA, INATIVO) VALUES (1, ") +
                    std::to_string(p.codigo) + ", '" + p.descricao + "', '" + p.unidade + "', " +
                    std::to_string(p.subgrupo) + ", '2', '1', 100, 99, 99, 199, '1')");
        }
        for (const Motivo& m : kMotivos) {
            db::Statement st(banco(), "INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, "
                                      "TIPO_MOVIMENTACAO_ESTOQUE, INATIVO, GERA_CUSTO_MENSAL) "
                                      "VALUES (1, :C, :D, :T, '1', :G)");
            st.param("C") = m.codigo;
            st.param("D") = QString::fromLatin1(m.descricao);
            st.param("T") = QString::fromUtf8(m.tipo);
            st.param("G") = m.custo_mensal ? db::Value(QString::fromLatin1(m.custo_mensal)) : db::Value();
            st.execute();
        }
        grava(kItens);
        // A movement saved without lines (the entry window lets it be) moves nothing.
        executa("INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA, FUNCIONARIO, STATUS) "
                "VALUES (1, 105, '2025-03-15', 40, 'Pendente')");
    }

    // The header, then its items one by one as the entry window stores them: the triggers move
    // the stock.
    void grava(const std::vector<Item>& itens) {
        std::map<int, int> seq;
        for (const Item& i : itens) {
            if (seq[i.numero]++ == 0) {
                db::Statement st(banco(), "INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA, FUNCIONARIO, "
                                          "STATUS) VALUES (1, :N, :D, 40, 'Pendente')");
                st.param("N") = i.numero;
                st.param("D") = i.data;
                st.execute();
            }
            db::Statement st(banco(), "INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, "
                                      "CODIGO_BARRA, QUANTIDADE, MOTIVO_MOVIMENTACAO_ESTOQUE, PRECO_CUSTO, "
                                      "CUSTO_MEDIO, PRECO_VENDA) VALUES (1, :N, :S, :P, :B, :Q, :M, :C, :C, :V)");
            st.param("N") = i.numero;
            st.param("S") = seq[i.numero];
            st.param("P") = i.produto;
            st.param("B") = QString::number(i.produto);
            st.param("Q") = i.quantidade;
            st.param("M") = i.motivo;
            st.param("C") = i.custo;
            st.param("V") = i.venda;
            st.execute();
        }
    }

    // Each reason's line of the summary, in the order given, then the grand total.
    static void confereResumido(const QString& texto, const Esperado& e, const std::vector<int>& ordem) {
        qsizetype anterior = -1;
        for (int m : ordem) {
            const Soma& s = e.motivos.at(m);
            const auto achado = linha_impressa({QString::number(m), QString::fromLatin1(motivo(m).descricao),
                                                quantidade(s.quantidade), reais(s.total)},
                                               true)
                                    .match(texto);
            EXPECT_TRUE(achado.hasMatch()) << m << "\n" << texto.toStdString();
            EXPECT_GT(achado.capturedStart(), anterior) << m;
            anterior = achado.capturedStart();
        }
        EXPECT_EQ(e.motivos.size(), ordem.size());
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("%1 Registros").arg(e.motivos.size())})))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"),
                                                   quantidade(e.geral.quantidade), reais(e.geral.total)},
                                                  true)))
            << texto.toStdString();
    }

    // Per reason, in the order given: its code and description, its products' lines in the
    // order given, its description with its sums; then the count and the grand total.
    static void confereDetalhado(const QString& texto, const Esperado& e,
                                 const std::vector<std::pair<int, std::vector<int>>>& ordem) {
        qsizetype anterior = -1;
        std::size_t linhas = 0;
        const auto segue = [&](const QRegularExpression& re, const std::string& o_que) {
            const auto achado = re.match(texto, anterior + 1);
            EXPECT_TRUE(achado.hasMatch()) << o_que << "\n" << texto.toStdString();
            if (achado.hasMatch()) {
                anterior = achado.capturedStart();
            }
        };
        for (const auto& [m, produtos] : ordem) {
            const QString descricao = QString::fromLatin1(motivo(m).descricao);
            segue(linha_impressa({QString::number(m), descricao}, true), "header " + std::to_string(m));
            for (int p : produtos) {
                const Soma& s = e.produtos.at({m, p});
                segue(linha_impressa({QString::number(p), QString::fromLatin1(produto(p).descricao),
                                      QString::fromLatin1(produto(p).unidade), quantidade(s.quantidade),
                                      reais(s.total)},
                                     true),
                      "line " + std::to_string(m) + "/" + std::to_string(p));
                ++linhas;
            }
            const Soma& s = e.motivos.at(m);
            segue(linha_impressa({descricao + QStringLiteral(" ==>"), quantidade(s.quantidade), reais(s.total)}, true),
                  "footer " + std::to_string(m));
        }
        EXPECT_EQ(e.produtos.size(), linhas);
        segue(linha_impressa({QStringLiteral("%1 Produtos").arg(linhas)}), "count");
        segue(linha_impressa({QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), quantidade(e.geral.quantidade),
                              reais(e.geral.total)},
                             true),
              "grand total");
    }
};

bool em_marco(const Item& i) {
    return i.data >= QDate(2025, 3, 1) && i.data <= QDate(2025, 3, 31);
}

// March, both end days counted: a "Saída" of 3 and 2 prints 5, an "Entrada" of 10 prints 10,
// 15 in all; each item's own cost, not the product's, makes the totals.
TEST_F(MovimentacaoEstoqueRelatorioTest, MarchCountsBothEndDaysAtEachItemsOwnCost) {
    const Esperado e = espera(em_marco, true);
    ASSERT_EQ(e.motivos.at(5).quantidade, 5);
    ASSERT_EQ(e.motivos.at(4).quantidade, 10);
    ASSERT_EQ(e.geral.quantidade, 15);
    for (const QString& tela : {kResumido, kDetalhado}) {
        SCOPED_TRACE(tela.toStdString());
        auto j = criaTela(tela);
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("cblistar_preco_custo_produto")), QStringLiteral("2"));
        d.clica(QStringLiteral("cbfiltrar_data"));
        EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2025"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/03/2025"));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        const bool detalhado = tela == kDetalhado;
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório da Movimentação do Estoque (Preço de Custo) dos Produtos ") +
                                   (detalhado ? QStringLiteral("Detalhado") : QStringLiteral("Resumido"))))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Opções de Filtro ==>"),
                                                   QStringLiteral("Data Movimentação ==>"),
                                                   QStringLiteral("01/03/2025 à 31/03/2025")},
                                                  true)))
            << texto.toStdString();
        if (detalhado) {
            EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Cadastro"), QStringLiteral("Descrição do Produto"),
                                                       QStringLiteral("UN"), QStringLiteral("Quantidade"),
                                                       QStringLiteral("Total")},
                                                      true)));
            confereDetalhado(texto, e, {{4, {33}}, {5, {31}}});
        } else {
            EXPECT_TRUE(texto.contains(linha_impressa(
                {QStringLiteral("Cadastro"), QStringLiteral("Descrição do Motivo da Movimentação do Estoque"),
                 QStringLiteral("Quantidade"), QStringLiteral("Total")},
                true)));
            confereResumido(texto, e, {4, 5});
        }
    }
}

// The price summed and the title that says it, the monthly-cost reasons and the order, every
// movement of every day: a case per choice, "Limpar" between them.
TEST_F(MovimentacaoEstoqueRelatorioTest, PriceMonthlyCostAndOrderChooseWhatIsSummedAndHow) {
    const auto todos = [](const Item&) { return true; };
    const auto mensal = [](const Item& i) { return QLatin1String(motivo(i.motivo).custo_mensal) == QLatin1String("2"); };
    struct Caso {
        const char* nome;
        std::vector<const char*> cliques;
        bool custo;
        std::function<bool(const Item&)> conta;
        bool numerica;
    };
    const Caso casos[] = {
        {"cost, alphabetical", {}, true, todos, false},
        {"sale price box", {"cblistar_preco_venda_produto"}, false, todos, false},
        // Neither box: the sale price.
        {"no price box", {"cblistar_preco_custo_produto"}, false, todos, false},
        {"numerical order", {"cbordem_numerica"}, true, todos, true},
        // Neither order: alphabetical.
        {"no order", {"cbordem_alfabetica"}, true, todos, false},
        // Reasons marked "1" or never marked are left out, with no other filter.
        {"monthly cost only", {"cblistar_custo_mensal"}, true, mensal, false},
    };
    for (const QString& tela : {kResumido, kDetalhado}) {
        auto j = criaTela(tela);
        Driver d(j.get());
        const bool detalhado = tela == kDetalhado;
        for (const Caso& c : casos) {
            SCOPED_TRACE(tela.toStdString() + ": " + c.nome);
            d.clica(QStringLiteral("btnlimpar"));
            for (const char* caixa : c.cliques) {
                d.clica(QLatin1String(caixa));
            }
            const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
            EXPECT_TRUE(mensagens().isEmpty());
            EXPECT_TRUE(texto.contains(QStringLiteral("Relatório da Movimentação do Estoque (%1) dos Produtos %2")
                                           .arg(c.custo ? QStringLiteral("Preço de Custo")
                                                        : QStringLiteral("Preço de Venda"),
                                                detalhado ? QStringLiteral("Detalhado") : QStringLiteral("Resumido"))))
                << texto.toStdString();
            // No filter and no line for the monthly-cost choice: the band holds its caption alone.
            EXPECT_FALSE(texto.contains(QStringLiteral("Movimentação ==>"))) << texto.toStdString();
            const Esperado e = espera(c.conta, c.custo);
            std::vector<int> motivos;
            for (const Motivo& m : kMotivos) {
                if (e.motivos.count(m.codigo)) {
                    motivos.push_back(m.codigo);
                }
            }
            // kMotivos is in numerical order; the descriptions run the other way.
            if (!c.numerica) {
                std::sort(motivos.begin(), motivos.end(), [](int a, int b) {
                    return std::string(motivo(a).descricao) < std::string(motivo(b).descricao);
                });
            }
            if (!detalhado) {
                confereResumido(texto, e, motivos);
                continue;
            }
            std::vector<std::pair<int, std::vector<int>>> ordem;
            for (int m : motivos) {
                std::vector<int> produtos;
                for (const Produto& p : kProdutos) {
                    if (e.produtos.count({m, p.codigo})) {
                        produtos.push_back(p.codigo);
                    }
                }
                if (!c.numerica) {
                    std::sort(produtos.begin(), produtos.end(), [](int a, int b) {
                        return std::string(produto(a).descricao) < std::string(produto(b).descricao);
                    });
                }
                ordem.emplace_back(m, produtos);
            }
            confereDetalhado(texto, e, ordem);
        }
    }
}

// Each code filter, typed through the window, keeps the items it names and shows in the band
// what was typed; "Limpar" between the cases.
TEST_F(MovimentacaoEstoqueRelatorioTest, CodeFiltersKeepTheirItemsAndShowWhatWasTyped) {
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* digitado;
        QStringList banda;
        std::function<bool(const Item&)> conta;
    };
    const Caso casos[] = {
        {"cbfiltrar_motivo_movimentacao", "edtmotivo_movimentacao", "4",
         {QStringLiteral("Motivo Movimentação ==>"), QStringLiteral("4"), QStringLiteral("- ENTRADA AJUSTE")},
         [](const Item& i) { return i.motivo == 4; }},
        {"cbfiltrar_grupo_produto", "edtgrupo_produto", "81",
         {QStringLiteral("Grupo Produto ==>"), QStringLiteral("81"), QStringLiteral("- FERRAGENS")},
         [](const Item& i) { return produto(i.produto).subgrupo / 10 == 81; }},
        {"cbfiltrar_subgrupo_produto", "edtsubgrupo_produto", "811",
         {QStringLiteral("SubGrupo Produto ==>"), QStringLiteral("811"), QStringLiteral("- FERRAGENS / PARAFUSOS")},
         [](const Item& i) { return produto(i.produto).subgrupo == 811; }},
    };
    auto j = criaTela(kResumido);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QLatin1String(c.caixa));
        // The window's own focus: the preview of the case before may have left another active.
        ASSERT_NE(j->focusWidget(), nullptr);
        EXPECT_EQ(j->focusWidget()->objectName(), QLatin1String(c.campo));
        d.digita(QLatin1String(c.campo), QLatin1String(c.digitado));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa(QStringList{QStringLiteral("Opções de Filtro ==>")} + c.banda, true)))
            << texto.toStdString();
        const Esperado e = espera(c.conta, true);
        std::vector<int> motivos;
        for (const auto& [m, s] : e.motivos) {
            motivos.push_back(m);
        }
        std::sort(motivos.begin(), motivos.end(), [](int a, int b) {
            return std::string(motivo(a).descricao) < std::string(motivo(b).descricao);
        });
        confereResumido(texto, e, motivos);
    }
}

// What "Filtrar" refuses stops it with its message on its field; dates in the wrong order pass
// and find nothing.
TEST_F(MovimentacaoEstoqueRelatorioTest, RefusalsStopFiltrarOnTheirField) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> digitados;  // a box is clicked, a field typed
        const char* mensagem;
        const char* foco;  // nullptr: no destination dialog and the focus left alone
    };
    const Caso casos[] = {
        {"no first date", {{"cbfiltrar_data", nullptr}, {"edtdata_final", "31/03/2025"}},
         "Atenção: Data Inicial não Informado ou Inválido. Verifique...", "edtdata_inicial"},
        {"invalid last date", {{"cbfiltrar_data", nullptr}, {"edtdata_inicial", "01/03/2025"}, {"edtdata_final", "31/02/2025"}},
         "Atenção: Data Final não Informado ou Inválido. Verifique...", "edtdata_final"},
        {"dates the wrong way round",
         {{"cbfiltrar_data", nullptr}, {"edtdata_inicial", "31/03/2025"}, {"edtdata_final", "01/03/2025"}},
         "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...", nullptr},
        {"unknown reason", {{"cbfiltrar_motivo_movimentacao", nullptr}, {"edtmotivo_movimentacao", "99"}},
         "Atenção: Motivo da Movimentação do Estoque não Informado. Preencha o Campo para Continuar...",
         "edtmotivo_movimentacao"},
        {"empty group", {{"cbfiltrar_grupo_produto", nullptr}},
         "Atenção: Grupo do Produto não Informado. Preencha o Campo para Continuar...", "edtgrupo_produto"},
        {"empty subgroup", {{"cbfiltrar_subgrupo_produto", nullptr}},
         "Atenção: SubGrupo do Produto não Informado. Preencha o Campo para Continuar...", "edtsubgrupo_produto"},
        // A reason with no item in the period.
        {"nothing moved",
         {{"cbfiltrar_data", nullptr}, {"edtdata_inicial", "01/04/2025"}, {"edtdata_final", "30/04/2025"},
          {"cbfiltrar_motivo_movimentacao", nullptr}, {"edtmotivo_movimentacao", "7"}},
         "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...", nullptr},
    };
    for (const QString& tela : {kResumido, kDetalhado}) {
        auto j = criaTela(tela);
        Driver d(j.get());
        for (const Caso& c : casos) {
            SCOPED_TRACE(tela.toStdString() + ": " + c.nome);
            d.clica(QStringLiteral("btnlimpar"));
            for (const auto& [nome, valor] : c.digitados) {
                if (valor) {
                    d.digita(QLatin1String(nome), QLatin1String(valor));
                } else {
                    d.clica(QLatin1String(nome));
                }
            }
            const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
            EXPECT_TRUE(abertas.isEmpty());
            EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
            if (c.foco) {
                EXPECT_EQ(d.focado(), QLatin1String(c.foco));
            }
        }
    }
}

// Group and subgroup are never ticked together, nor the two prices; the subgroup is described
// by its group; "Limpar" puts every default back, the focus on the date box.
TEST_F(MovimentacaoEstoqueRelatorioTest, PairsExcludeEachOtherAndLimparPutsTheDefaultsBack) {
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data"));
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    d.digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("82"));
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_grupo_produto")), QStringLiteral("TECIDOS"));
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_grupo_produto")), QStringLiteral("1"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtgrupo_produto")));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtsubgrupo_produto")));
    d.digita(QStringLiteral("edtsubgrupo_produto"), QStringLiteral("821"));
    d.foca(QStringLiteral("cbfiltrar_data"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_subgrupo_produto")), QStringLiteral("TECIDOS / CAMISAS"));
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_subgrupo_produto")), QStringLiteral("1"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtsubgrupo_produto")));
    // The group's code typed before was kept while its box was off.
    EXPECT_EQ(d.texto(QStringLiteral("edtgrupo_produto")), QStringLiteral("82"));

    d.clica(QStringLiteral("cblistar_preco_venda_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("cblistar_preco_custo_produto")), QStringLiteral("1"));
    d.clica(QStringLiteral("cblistar_preco_custo_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("cblistar_preco_venda_produto")), QStringLiteral("1"));
    // The monthly cost goes with either price.
    d.clica(QStringLiteral("cblistar_custo_mensal"));
    EXPECT_EQ(d.texto(QStringLiteral("cblistar_preco_custo_produto")), QStringLiteral("2"));
    d.clica(QStringLiteral("cbordem_numerica"));
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("1"));
    d.clica(QStringLiteral("cbfiltrar_data"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2025"));

    d.clica(QStringLiteral("btnlimpar"));
    for (const char* caixa : {"cbfiltrar_data", "cbfiltrar_motivo_movimentacao", "cbfiltrar_grupo_produto",
                              "cbfiltrar_subgrupo_produto", "cblistar_preco_venda_produto", "cblistar_custo_mensal",
                              "cbordem_numerica"}) {
        EXPECT_EQ(d.texto(QLatin1String(caixa)), QStringLiteral("1")) << caixa;
    }
    for (const char* caixa : {"cblistar_preco_custo_produto", "cbordem_alfabetica"}) {
        EXPECT_EQ(d.texto(QLatin1String(caixa)), QStringLiteral("2")) << caixa;
    }
    for (const char* campo : {"edtdata_inicial", "edtgrupo_produto", "edtdescricao_grupo_produto",
                              "edtsubgrupo_produto", "edtdescricao_subgrupo_produto"}) {
        EXPECT_EQ(d.texto(QLatin1String(campo)), QString()) << campo;
        EXPECT_FALSE(d.visivel(QLatin1String(campo))) << campo;
    }
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data"));
}

// Each code field's lookup (F4 or its button) brings back the code with its description; F3
// opens the registration.
TEST_F(MovimentacaoEstoqueRelatorioTest, CodeFieldsOpenTheirLookupsAndRegistrations) {
    struct Caso {
        const char* chave;
        const char* tela;  // frmcons_<tela>, frmcad_<tela>
        int codigo;
        const char* descricao;
    };
    const Caso casos[] = {
        {"motivo_movimentacao", "movimentacao_estoque", 5, "SAIDA PERDA"},
        {"grupo_produto", "grupo_produto", 82, "TECIDOS"},
        {"subgrupo_produto", "subgrupo_produto", 812, "FERRAGENS / PREGOS"},
    };
    auto j = criaTela(kResumido);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const QString chave = QLatin1String(c.chave);
        const QString campo = QStringLiteral("edt") + chave;
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        TelaSubstituta consulta(QStringLiteral("frmcons_") + QLatin1String(c.tela), c.codigo);
        d.foca(campo);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(d.texto(campo), QString::number(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_") + chave), QLatin1String(c.descricao));
        d.clica(QStringLiteral("sb") + chave);
        EXPECT_EQ(consulta.aberturas, 2);
        TelaSubstituta cadastro(QStringLiteral("frmcad_") + QLatin1String(c.tela));
        d.foca(campo);
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_TRUE(mensagens().isEmpty());
    }
}

// A "Saída" of 2 typed in the movement entry window and saved: the stock falls by 2, and after
// the product's cost changes the report still prints the movement at the cost the line kept.
TEST_F(MovimentacaoEstoqueRelatorioTest, AMovementTypedInItsWindowPrintsAtItsStoredCost) {
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, CONTROLA_ESTOQUE, "
            "BAIXA_ESTOQUE_COMPOSICAO, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, PRECO_VENDA, INATIVO) "
            "VALUES (1, 35, 'ROSCA', 'UN', 811, '2', '1', 10, 1.2346, 1.2346, 2.5, '1')");
    executa("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = NULL WHERE CADASTRO = 1");
    carrega_dados_sessao();
    registra_telas_estoque();
    numero_documento = 0;
    {
        std::unique_ptr<QDialog> tela = criaTela(QStringLiteral("frmmov_movimentacao_estoque"));
        auto* j = dynamic_cast<estoque::Tfrmmov_movimentacao_estoque*>(tela.get());
        ASSERT_NE(j, nullptr);
        Driver d(j);
        d.digita(QStringLiteral("edtfuncionario"), QStringLiteral("40"));
        d.digita(QStringLiteral("edtdata"), QStringLiteral("15/05/2025"));
        QApplication::setActiveWindow(j);
        j->tabela(0)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Code, quantity and reason, each closed with Enter; each key goes where the focus is
        // then (the cell's editor once it opened).
        for (const QString& celula : {QStringLiteral("35"), QStringLiteral("2"), QStringLiteral("5")}) {
            for (const QChar c : celula) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), QStringList());
    }
    numero_documento = 0;
    ASSERT_EQ(linhas(QStringLiteral("SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 35")),
              QStringList{QStringLiteral("8")});
    // The cost of the day, to three places, is what the line kept.
    const double guardado = 1.235;
    executa("UPDATE CAD_PRODUTO SET PRECO_CUSTO = 9.99 WHERE EMPRESA = 1 AND CADASTRO = 35");

    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_data"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("15/05/2025"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("15/05/2025"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("35"), QStringLiteral("ROSCA"), QStringLiteral("UN"), quantidade(2), reais(2 * guardado)}, true)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), quantidade(2), reais(2 * guardado)}, true)))
        << texto.toStdString();
}

}  // namespace movimentacao_estoque_teste
}  // namespace zx::test
