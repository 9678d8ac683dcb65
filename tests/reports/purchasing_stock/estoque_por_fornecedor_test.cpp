// The stock of what one supplier delivered, as the buyer works it: launched purchase invoices of
// a period summed per product beside its stock, rows drawn and marked in the grid, the product
// history on F12, the marked products turned into a new purchase order, the printout read back
// from its PDF and the refusals of bad input.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "purchasing/umov_pedido_compra.h"
#include "registrations/produtos/consultas_produto.h"
#include "relatorio_compras_estoque_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zx::test {
namespace estoque_por_fornecedor_teste {

const QString kTela = QStringLiteral("frmrel_estoque_produto_por_fornecedor");
const QString kTitulo = QStringLiteral("Relatório do Estoque dos Produtos por Fornecedor");

// Grid columns.
constexpr int kProduto = 0;
constexpr int kDescricao = 1;
constexpr int kVenda = 4;
constexpr int kQuantidade = 5;
constexpr int kEstoque = 8;
constexpr int kMarca = 9;

constexpr int kNorte = 20;    // the supplier of the list
constexpr int kSul = 21;      // another supplier
constexpr int kCliente = 22;  // a customer, not a supplier
constexpr int kSemPapel = 23; // a person of no kind

struct ProdutoTeste {
    int codigo;
    const char* descricao;
    double estoque, empenhado, custo, venda, promocao, volume;
};

// What the products hold once the purchases are in.
const ProdutoTeste kProdutos[] = {
    {31, "ARRUELA", 0, 0, 0.5, 1.2, 1.0, 0.01},
    {32, "BROCA", 3, 5, 4.25, 9.9, 8.8, 0.2},
    {33, "CHAVE", 12.3456, 0.5, 1.23456, 9.999, 7.5, 0.0012345},
};

struct NotaTeste {
    int numero;
    int fornecedor;
    const char* recebimento;
    const char* status;
    std::vector<std::pair<int, double>> itens;  // product, quantity
};

// March 2024 for supplier 20: 31 comes 10 and 5, 32 comes 8, 33 comes 1; one launched invoice
// has no items. Nothing else counts: cancelled, pending, after the period, another supplier.
const NotaTeste kNotas[] = {
    {1, kNorte, "2024-03-05", "Lançada", {{31, 10}, {32, 8}}},
    {2, kNorte, "2024-03-20", "Lançada", {{31, 5}, {33, 1}}},
    {3, kNorte, "2024-03-10", "Cancelada", {{31, 7}}},
    {4, kNorte, "2024-03-11", "Pendente", {{31, 4}, {33, 9}}},
    {5, kNorte, "2024-04-01", "Lançada", {{31, 3}}},
    {6, kSul, "2024-03-12", "Lançada", {{31, 2}}},
    {7, kNorte, "2024-03-15", "Lançada", {}},
};

double casas(double v, int n) {
    const double f = std::pow(10.0, n);
    return std::round(v * f) / f;
}

// "12,346", "-2,000", "1.234,500": written here, not by the system's formatter.
QString quantidade(double v) {
    const qint64 m = std::llround(std::fabs(v) * 1000);
    QString inteiro = QString::number(m / 1000);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) {
        inteiro.insert(i, u'.');
    }
    return (v < 0 && m != 0 ? QStringLiteral("-") : QString()) + inteiro + u',' +
           QString::number(m % 1000).rightJustified(3, u'0');
}

// A product as the list must hold it, worked out from the row the test reads back.
struct Esperado {
    double custo, estoque, venda, promocao, disponivel, valor, volume;
};

class EstoquePorFornecedorTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        produtos::registra_tela_historico_produto();
        registra_tela_pedido_compra();
        texto_retorno.clear();
        numero_documento = 0;
        fornecedor_selecionado = 0;
        produto_historico = 0;
        // The order window asks for its supplier's city.
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9001, 'CAMPINAS', 'SP')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, CIDADE) "
                "VALUES (20, 'DISTRIBUIDORA NORTE', '2', 9001)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, CIDADE) "
                "VALUES (21, 'ATACADO SUL', '2', 9001)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (22, 'MARIA CLIENTE', '1')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (23, 'SEM PAPEL')");
        // A purchase nature that moves stock in, so launched items go through the stock triggers.
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE, "
                "MOVIMENTA_ESTOQUE) VALUES (1, '1102', 'COMPRA', 'Entrada', '2')");
        executa("UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) "
                "VALUES (1, 'UN', 'UNIDADE')");
    }
    void TearDown() override {
        texto_retorno.clear();
        numero_documento = 0;
        fornecedor_selecionado = 0;
        produto_historico = 0;
        cds_importacao.reset();
        RelatorioComprasEstoqueTest::TearDown();
    }

    void produto(int codigo, const char* descricao) {
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
                "DESCRICAO, UNIDADE, CONTROLA_ESTOQUE, ESTOQUE, ESTOQUE_EMPENHADO, PRECO_CUSTO, CUSTO_MEDIO) "
                "VALUES (1, " + std::to_string(codigo) + ", '1', '1', '" + descricao + "', 'UN', '2', 0, 0, 0, 0)");
    }

    // Header and items with the same status: launched items move stock through the triggers.
    void nota(const NotaTeste& n) {
        db::Statement st(banco(), "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, EMISSAO, "
                                  "RECEBIMENTO, FORNECEDOR, NATUREZA_OPERACAO, STATUS) VALUES (1, :N, :N, :R, :R, :F, "
                                  "'1102', :S)");
        st.param("N") = n.numero;
        st.param("R") = QDate::fromString(QString::fromLatin1(n.recebimento), Qt::ISODate);
        st.param("F") = n.fornecedor;
        st.param("S") = QString::fromUtf8(n.status);
        st.execute();
        int seq = 0;
        for (const auto& [p, q] : n.itens) {
            db::Statement it(banco(), "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, "
                                      "NATUREZA_OPERACAO, PRODUTO, QUANTIDADE, VALOR, TOTAL) VALUES (1, :N, :SEQ, :S, "
                                      "'1102', :P, :Q, 1, :Q)");
            it.param("N") = n.numero;
            it.param("SEQ") = ++seq;
            it.param("S") = QString::fromUtf8(n.status);
            it.param("P") = p;
            it.param("Q") = q;
            it.execute();
        }
    }

    // The three products, the invoices, then the products' figures as the test wants them.
    void compras() {
        for (const ProdutoTeste& p : kProdutos) {
            produto(p.codigo, p.descricao);
        }
        for (const NotaTeste& n : kNotas) {
            nota(n);
        }
        for (const ProdutoTeste& p : kProdutos) {
            db::Statement st(banco(), "UPDATE CAD_PRODUTO SET ESTOQUE = :E, ESTOQUE_EMPENHADO = :EM, PRECO_CUSTO = :C, "
                                      "PRECO_VENDA = :V, PRECO_PROMOCAO = :PR, VOLUME = :VO, ALIQUOTA_ICMS = 18, "
                                      "ESTOQUE_MINIMO = 2, ESTOQUE_MAXIMO = 20 WHERE EMPRESA = 1 AND CADASTRO = :P");
            st.param("E") = p.estoque;
            st.param("EM") = p.empenhado;
            st.param("C") = p.custo;
            st.param("V") = p.venda;
            st.param("PR") = p.promocao;
            st.param("VO") = p.volume;
            st.param("P") = p.codigo;
            st.execute();
        }
        // 31 has two bar codes: the lowest sequence is its first.
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 31, 2, "
                "'7890000000022')");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 31, 1, "
                "'7890000000015')");
    }

    // The product as read back, each figure kept with the decimals the list keeps it with.
    Esperado esperado(int codigo) {
        const QStringList l = linhas(QStringLiteral("SELECT ESTOQUE, ESTOQUE_EMPENHADO, PRECO_CUSTO, PRECO_VENDA, "
                                                    "PRECO_PROMOCAO, VOLUME FROM CAD_PRODUTO WHERE EMPRESA = 1 AND "
                                                    "CADASTRO = %1")
                                         .arg(codigo));
        EXPECT_EQ(l.size(), 1);
        const QStringList c = l.value(0).split(u'|');
        const double estoque = c.value(0).toDouble();
        const double disponivel = estoque - c.value(1).toDouble();
        const double custo = c.value(2).toDouble();
        return {casas(custo, 3),      casas(estoque, 3),    casas(c.value(3).toDouble(), 2),
                casas(c.value(4).toDouble(), 2), casas(disponivel, 3), casas(disponivel * custo, 3),
                casas(c.value(5).toDouble(), 5)};
    }

    std::unique_ptr<forms::JanelaRelatorio> abre() {
        std::unique_ptr<QDialog> t = criaTela(kTela);
        auto* j = dynamic_cast<forms::JanelaRelatorio*>(t.get());
        EXPECT_NE(j, nullptr);
        t.release();
        return std::unique_ptr<forms::JanelaRelatorio>(j);
    }

    static void filtra(Driver& d, const char* de, const char* ate, int fornecedor) {
        d.digita(QStringLiteral("edtdata_inicial"), QString::fromLatin1(de));
        d.digita(QStringLiteral("edtdata_final"), QString::fromLatin1(ate));
        d.digita(QStringLiteral("edtfornecedor"), QString::number(fornecedor));
        d.clica(QStringLiteral("btnfiltrar"));
    }

    static QTableView* grade(Driver& d) { return d.controle<QTableView>(QStringLiteral("dbproduto")); }

    static int linhaDo(Driver& d, int produto) {
        return static_cast<int>(textosColuna(grade(d), kProduto).indexOf(QString::number(produto)));
    }

    static void clicaLinha(Driver& d, int linha) {
        QTableView* g = grade(d);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(linha, kDescricao)).center());
    }

    static QString marca(forms::JanelaRelatorio& j, int produto) {
        db::ClientDataSet c;
        c.cloneCursor(j.tbtemp());
        for (c.first(); !c.eof(); c.next()) {
            if (c.fieldByName("PRODUTO").asInteger() == produto) {
                return c.fieldByName("REGISTRO_SELECIONADO").asString();
            }
        }
        return QStringLiteral("?");
    }
};

TEST_F(EstoquePorFornecedorTest, ListsWhatTheSupplierDeliveredInThePeriodOnce) {
    compras();
    auto j = abre();
    Driver d(j.get());
    filtra(d, "01/03/2024", "31/03/2024", kNorte);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto"));

    // Received in the period from this supplier, launched invoices only; the invoice without
    // items is a row of product 0, first by its empty description.
    std::map<int, double> recebido;
    for (const NotaTeste& n : kNotas) {
        const QDate r = QDate::fromString(QString::fromLatin1(n.recebimento), Qt::ISODate);
        if (n.fornecedor != kNorte || QString::fromUtf8(n.status) != QStringLiteral("Lançada") || r.month() != 3) {
            continue;
        }
        if (n.itens.empty()) {
            recebido[0] += 0;
        }
        for (const auto& [p, q] : n.itens) {
            recebido[p] += q;
        }
    }
    QStringList produtos;
    QStringList quantidades;
    for (const auto& [p, q] : recebido) {
        produtos << QString::number(p);
        quantidades << quantidade(q);
    }
    EXPECT_EQ(textosColuna(grade(d), kProduto), produtos);
    EXPECT_EQ(textosColuna(grade(d), kQuantidade), quantidades);
    EXPECT_EQ(textosColuna(grade(d), kQuantidade).value(linhaDo(d, 31)), QStringLiteral("15,000"));

    // Every figure stored with its decimals; the first bar code, or the code as text.
    db::ClientDataSet& t = j->tbtemp();
    std::map<int, QString> barras{{0, QStringLiteral("0")}, {31, QStringLiteral("7890000000015")},
                                  {32, QStringLiteral("32")}, {33, QStringLiteral("33")}};
    for (t.first(); !t.eof(); t.next()) {
        const int p = t.fieldByName("PRODUTO").asInteger();
        SCOPED_TRACE(p);
        EXPECT_EQ(t.fieldByName("CODIGO_BARRA").asString(), barras[p]);
        EXPECT_EQ(t.fieldByName("REGISTRO_SELECIONADO").asString(), QString());
        if (p == 0) {
            EXPECT_TRUE(t.fieldByName("DESCRICAO_PRODUTO").asString().trimmed().isEmpty());
            continue;
        }
        const Esperado e = esperado(p);
        EXPECT_DOUBLE_EQ(t.fieldByName("PRECO_CUSTO").asFloat(), e.custo);
        EXPECT_DOUBLE_EQ(t.fieldByName("ESTOQUE").asFloat(), e.estoque);
        EXPECT_DOUBLE_EQ(t.fieldByName("PRECO_VENDA").asFloat(), e.venda);
        EXPECT_DOUBLE_EQ(t.fieldByName("PRECO_PROMOCAO").asFloat(), e.promocao);
        EXPECT_DOUBLE_EQ(t.fieldByName("ESTOQUE_DISPONIVEL").asFloat(), e.disponivel);
        EXPECT_DOUBLE_EQ(t.fieldByName("VALOR_TOTAL_ESTOQUE").asFloat(), e.valor);
        EXPECT_DOUBLE_EQ(t.fieldByName("VOLUME").asFloat(), e.volume);
        EXPECT_DOUBLE_EQ(t.fieldByName("ALIQUOTA_ICMS").asFloat(), 18.0);
        EXPECT_DOUBLE_EQ(t.fieldByName("QUANTIDADE").asFloat(), recebido[p]);
    }

    // "Preço Venda" shows the promotion price when asked for at "Filtrar".
    EXPECT_EQ(textosColuna(grade(d), kVenda).value(linhaDo(d, 33)), reais(esperado(33).venda));
    d.clica(QStringLiteral("cblistar_preco_promocao"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(textosColuna(grade(d), kVenda).value(linhaDo(d, 33)), reais(esperado(33).promocao));

    // The printout lists every row; stock and available stock add up only above zero, the stock
    // value with its negatives. A second preview starts its totals from zero again.
    double custos = 0;
    double vendas = 0;
    double estoques = 0;
    double disponiveis = 0;
    double valores = 0;
    for (const ProdutoTeste& p : kProdutos) {
        const Esperado e = esperado(p.codigo);
        custos += e.custo;
        vendas += e.venda;
        estoques += e.estoque > 0 ? e.estoque : 0;
        disponiveis += e.disponivel > 0 ? e.disponivel : 0;
        valores += e.valor;
    }
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const QString pdf = imprimeVideo(d, QStringLiteral("btnimprimir"));
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_TRUE(pdf.contains(kTitulo));
        EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("Recebimento ==>"),
                                                 QStringLiteral("01/03/2024 à 31/03/2024")}, true)));
        EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("Fornecedor ==>"), QStringLiteral("20"),
                                                 QStringLiteral("- DISTRIBUIDORA NORTE")}, true)));
        for (const ProdutoTeste& p : kProdutos) {
            const Esperado e = esperado(p.codigo);
            // The sale price, also when the grid shows the promotion.
            EXPECT_TRUE(pdf.contains(linha_impressa({QString::number(p.codigo), QString::fromLatin1(p.descricao),
                                                     QStringLiteral("UN"), quantidade(e.custo), reais(e.venda),
                                                     quantidade(recebido[p.codigo]), quantidade(e.estoque),
                                                     quantidade(e.disponivel), reais(e.valor)},
                                                    true)))
                << p.descricao << "\n" << pdf.toStdString();
        }
        EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), quantidade(custos),
                                                 reais(vendas), quantidade(estoques), quantidade(disponiveis),
                                                 reais(valores)},
                                                true)))
            << pdf.toStdString();
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(EstoquePorFornecedorTest, RowsAreDrawnByStockMarkedByAClickAndShowTheirHistory) {
    compras();
    auto j = abre();
    Driver d(j.get());
    // F12 on the empty list.
    d.tecla(Qt::Key_F12);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Não Existem Produtos Selecionados no Relatório. Verifique...")});
    filtra(d, "01/03/2024", "31/03/2024", kNorte);
    QTableView* g = grade(d);
    const auto cor = [g](int linha) {
        return g->model()->index(linha, kDescricao).data(Qt::ForegroundRole).value<QColor>();
    };
    // Stock 0 red; stock 3 black though 5 are committed.
    EXPECT_EQ(cor(linhaDo(d, 31)), QColor(Qt::red));
    EXPECT_EQ(cor(linhaDo(d, 32)), QColor(Qt::black));
    EXPECT_EQ(cor(linhaDo(d, 33)), QColor(Qt::black));
    EXPECT_EQ(textosColuna(g, kEstoque).value(linhaDo(d, 32)), quantidade(esperado(32).estoque));

    // A click marks a row and a second one clears it; a marked row shows the mark's picture
    // where an unmarked one shows an empty cell, its other cells drawn as the grid draws them.
    // The mark's picture is a green tick: the cell as drawn holds green or not.
    const auto marcaDesenhada = [g](int linha) {
        const QModelIndex i = g->model()->index(linha, kMarca);
        g->scrollTo(i);
        const QImage celula = g->viewport()->grab(g->visualRect(i)).toImage();
        for (int y = 0; y < celula.height(); ++y) {
            for (int x = 0; x < celula.width(); ++x) {
                const QColor c = celula.pixelColor(x, y);
                if (c.green() > c.red() + 60 && c.green() > c.blue() + 60) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_FALSE(marcaDesenhada(linhaDo(d, 32)));
    clicaLinha(d, linhaDo(d, 32));
    EXPECT_EQ(marca(*j, 32), QStringLiteral("2"));
    EXPECT_FALSE(cor(linhaDo(d, 32)).isValid());
    EXPECT_TRUE(marcaDesenhada(linhaDo(d, 32)));
    clicaLinha(d, linhaDo(d, 32));
    EXPECT_EQ(marca(*j, 32), QString());
    EXPECT_EQ(cor(linhaDo(d, 32)), QColor(Qt::black));
    EXPECT_FALSE(marcaDesenhada(linhaDo(d, 32)));
    // The row of no product cannot be marked, and has no history.
    clicaLinha(d, linhaDo(d, 0));
    EXPECT_EQ(marca(*j, 0), QString());
    d.tecla(Qt::Key_F12);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Não Existem Produtos Selecionados no Relatório. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto"));

    // F12 on a product: its history, and the report's own title back after it.
    clicaLinha(d, linhaDo(d, 33));
    int visto = 0;
    const QStringList abertas = comJanelas([&] { d.tecla(Qt::Key_F12); },
                                           {[&visto](Driver&) { visto = produto_historico; }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_historico_produto")});
    EXPECT_EQ(visto, 33);
    EXPECT_EQ(titulo_tela_atual, kTitulo);
    EXPECT_EQ(marca(*j, 33), QStringLiteral("2"));  // the click that chose it marked it
}

TEST_F(EstoquePorFornecedorTest, PedidoOpensANewOrderForTheSupplierWithTheMarkedProducts) {
    compras();
    auto j = abre();
    Driver d(j.get());
    filtra(d, "01/03/2024", "31/03/2024", kNorte);
    for (int p : {31, 33}) {
        clicaLinha(d, linhaDo(d, p));
    }
    const int linhas_lista = j->tbtemp().recordCount();
    const std::vector<std::pair<int, double>> itens{{31, esperado(31).custo}, {33, esperado(33).custo}};
    // The supplier is the one in the field when "Pedido" is pressed.
    struct Caso {
        int digitado;  // 0: the field as "Filtrar" left it
        int fornecedor;
        const char* nome;
    };
    for (const Caso& caso : {Caso{0, kNorte, "DISTRIBUIDORA NORTE"}, Caso{kSul, kSul, "ATACADO SUL"}}) {
        SCOPED_TRACE(caso.fornecedor);
        if (caso.digitado) {
            d.digita(QStringLiteral("edtfornecedor"), QString::number(caso.digitado));
            d.foca(QStringLiteral("edtdata_inicial"));
        }
        struct Visto {
            QString texto;
            int numero = -1;
            int fornecedor = 0;
            QString nome;
            std::vector<std::pair<int, double>> itens;  // product, value
            QStringList barras;
        } visto;
        const QStringList abertas = comJanelas(
            [&] { d.clica(QStringLiteral("btnpedido")); },
            {[&visto](Driver& p) {
                visto.texto = texto_retorno;
                visto.numero = numero_documento;
                visto.fornecedor = fornecedor_selecionado;
                auto* pedido = dynamic_cast<Tfrmmov_pedido_compra*>(p.janela());
                ASSERT_NE(pedido, nullptr);
                visto.nome = pedido->pedido().cdspedido_compra.fieldByName("NOME_FORNECEDOR").asString();
                db::ClientDataSet it;
                it.cloneCursor(pedido->pedido().cdsit_pedido_compra);
                for (it.first(); !it.eof(); it.next()) {
                    visto.itens.emplace_back(it.fieldByName("PRODUTO").asInteger(), it.fieldByName("VALOR").asFloat());
                    visto.barras << it.fieldByName("CODIGO_BARRA").asString();
                }
                // Leaving the unsaved order.
                messages().answers.push_back(true);
                p.clica(QStringLiteral("btnsair"));
            }});
        messages().answers.clear();
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_pedido_compra")});
        EXPECT_EQ(mensagens().filter(QStringLiteral("Atenção")), QStringList());
        EXPECT_EQ(visto.texto, QStringLiteral("Pedido Compra"));
        EXPECT_EQ(visto.numero, 0);
        EXPECT_EQ(visto.fornecedor, caso.fornecedor);
        EXPECT_EQ(visto.nome, QString::fromLatin1(caso.nome));
        // One item per marked row, at its cost, with its first bar code or its code.
        EXPECT_EQ(visto.itens, itens);
        EXPECT_EQ(visto.barras, (QStringList{QStringLiteral("7890000000015"), QStringLiteral("33")}));
        // The list and its marks stay as they were.
        EXPECT_EQ(j->tbtemp().recordCount(), linhas_lista);
        EXPECT_EQ(marca(*j, 31), QStringLiteral("2"));
        EXPECT_EQ(marca(*j, 32), QString());
        EXPECT_EQ(titulo_tela_atual, kTitulo);
    }
}

TEST_F(EstoquePorFornecedorTest, ALaunchedPurchaseShowsWhatItBroughtAndTheStockItLeft) {
    produto(40, "PARAFUSO");
    nota({1, kNorte, "2024-03-05", "Lançada", {{40, 10}}});
    const double estoque = linhas(QStringLiteral("SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 40"))
                               .value(0)
                               .toDouble();
    EXPECT_EQ(estoque, 10.0);  // the trigger took it in
    auto j = abre();
    Driver d(j.get());
    filtra(d, "05/03/2024", "05/03/2024", kNorte);
    EXPECT_EQ(textosColuna(grade(d), kQuantidade), QStringList{QStringLiteral("10,000")});
    EXPECT_EQ(textosColuna(grade(d), kEstoque), QStringList{quantidade(estoque)});
}

// Refusals leave the list as it was, with the message and the focus on the field at fault.
TEST_F(EstoquePorFornecedorTest, BadInputIsRefusedAndNothingIsLost) {
    compras();
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtfornecedor")));
    EXPECT_FALSE(d.visivel(QStringLiteral("cbfiltrar_fornecedor")));

    // Nothing listed yet: "Imprimir" and "Pedido" say so and open nothing.
    for (const char* botao : {"btnimprimir", "btnpedido"}) {
        SCOPED_TRACE(botao);
        d.foca(QStringLiteral("edtfornecedor"));
        EXPECT_TRUE(comJanelas([&] { d.clica(QLatin1String(botao)); }).isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                   "Informação: Não existem dados a serem exibidos no relatório. "
                                   "Verifique a sua seleção...")});
        EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    }

    // Leaving the supplier field keeps only a supplier.
    struct Saida {
        int codigo;
        QString fica;
        const char* mensagem;
    };
    const Saida saidas[] = {
        {kNorte, QStringLiteral("DISTRIBUIDORA NORTE"), nullptr},
        {kCliente, QString(),
         "Atenção: MARIA CLIENTE não está configurado como Fornecedor. Verifique..."},
        {kSemPapel, QString(), nullptr},
        {999, QString(), nullptr}};
    for (const Saida& s : saidas) {
        SCOPED_TRACE(s.codigo);
        d.digita(QStringLiteral("edtfornecedor"), QString::number(s.codigo));
        d.foca(QStringLiteral("edtdata_final"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), s.fica);
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), s.fica.isEmpty() ? QString() : QString::number(s.codigo));
        EXPECT_EQ(mensagens(), s.mensagem ? QStringList{QString::fromUtf8(s.mensagem)} : QStringList());
    }

    filtra(d, "01/03/2024", "31/03/2024", kNorte);
    const int linhas_lista = j->tbtemp().recordCount();
    ASSERT_GT(linhas_lista, 0);

    // "Filtrar" refuses, in this order, the dates and then a code that is no person or a
    // customer; a person of no kind passes. The code is put in as a paste would, without the
    // field's exit.
    struct Recusa {
        const char* de;
        const char* ate;
        const char* fornecedor;
        const char* mensagem;
        const char* foco;
    };
    const Recusa recusas[] = {
        {"", "31/03/2024", "20", "Atenção: Data Inicial não Informado ou Inválido. Verifique...",
         "edtdata_inicial"},
        {"01/03/2024", "31/02/2024", "20",
         "Atenção: Data Final não Informado ou Inválido. Verifique...", "edtdata_final"},
        {"01/03/2024", "31/03/2024", "",
         "Atenção: Fornecedor não Informado ou Inválido. Verifique...", "edtfornecedor"},
        {"01/03/2024", "31/03/2024", "999",
         "Atenção: Fornecedor não Informado ou Inválido. Verifique...", "edtfornecedor"},
        {"01/03/2024", "31/03/2024", "22",
         "Atenção: MARIA CLIENTE não está configurado como Fornecedor. Verifique...",
         "edtfornecedor"},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.mensagem);
        d.controle<QLineEdit>(QStringLiteral("edtdata_inicial"))->setText(QString::fromLatin1(r.de));
        d.controle<QLineEdit>(QStringLiteral("edtdata_final"))->setText(QString::fromLatin1(r.ate));
        d.controle<QLineEdit>(QStringLiteral("edtfornecedor"))->setText(QString::fromLatin1(r.fornecedor));
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(r.foco));
        EXPECT_EQ(j->tbtemp().recordCount(), linhas_lista);
    }
    d.controle<QLineEdit>(QStringLiteral("edtfornecedor"))->setText(QString::number(kSemPapel));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(j->tbtemp().recordCount(), 0);

    // An initial date after the final one: an empty list, without a word.
    d.clica(QStringLiteral("cblistar_preco_promocao"));
    filtra(d, "31/03/2024", "01/03/2024", kNorte);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(grade(d)->model()->rowCount(), 0);

    // "Limpar": dates, supplier and the promotion box cleared, the list empty.
    d.clica(QStringLiteral("btnlimpar"));
    for (const char* campo : {"edtdata_inicial", "edtdata_final", "edtfornecedor", "edtnome_fornecedor"}) {
        EXPECT_EQ(d.texto(QLatin1String(campo)), QString()) << campo;
    }
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cblistar_preco_promocao"))->isChecked());
    EXPECT_EQ(j->tbtemp().recordCount(), 0);
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
}

// The supplier field: digits only, its lookup lists suppliers from the server and fills code
// and name; F3 opens a plain person registration, with no person or supplier left selected.
TEST_F(EstoquePorFornecedorTest, TheSupplierFieldLooksUpAndRegistersPeople) {
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("2a0"));
    d.foca(QStringLiteral("edtdata_final"));
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("20"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("DISTRIBUIDORA NORTE"));
    // Enter goes on as Tab through the dates, the supplier, the promotion box and the grid; Tab
    // then through the buttons.
    d.foca(QStringLiteral("edtdata_inicial"));
    QStringList caminho;
    for (int i = 0; i < 5; ++i) {
        d.tecla(Qt::Key_Return);
        caminho << d.focado();
    }
    EXPECT_EQ(caminho, (QStringList{QStringLiteral("edtdata_final"), QStringLiteral("edtfornecedor"),
                                    QStringLiteral("cblistar_preco_promocao"), QStringLiteral("dbproduto"),
                                    QStringLiteral("btnfiltrar")}));
    EXPECT_EQ(d.tabulaAte(QStringLiteral("btnfiltrar"), QStringLiteral("btnSair")),
              (QStringList{QStringLiteral("btnimprimir"), QStringLiteral("btnpedido"), QStringLiteral("btnlimpar"),
                           QStringLiteral("btnSair")}));
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), kSul);
        consulta_clientes = true;
        origem_dados = QStringLiteral("Local");
        d.foca(QStringLiteral("edtfornecedor"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("DISTRIBUIDORA NORTE"));
        EXPECT_EQ(consulta.codigo_recebido, 0);
        EXPECT_TRUE(consulta_fornecedores);
        EXPECT_FALSE(consulta_clientes);
        EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString::number(kSul));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("ATACADO SUL"));
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        fornecedor_selecionado = kNorte;
        cliente_selecionado = 10;
        cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = true;
        d.foca(QStringLiteral("edtfornecedor"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(fornecedor_selecionado + cliente_selecionado, 0);
        EXPECT_FALSE(cadastra_fornecedor || altera_fornecedor || cadastra_transportadora || altera_transportadora);
    }
    EXPECT_EQ(titulo_tela_atual, kTitulo);
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString::number(kSul));
    EXPECT_TRUE(mensagens().isEmpty());
}

}  // namespace estoque_por_fornecedor_teste
}  // namespace zx::test
