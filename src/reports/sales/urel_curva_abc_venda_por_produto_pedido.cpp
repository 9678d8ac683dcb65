/*
 * Ranks products by the totals of their order items and shows the margin over a chosen cost. The
 * database does the grouping; le_curva_abc copies its rows into the temporary table that
 * define_tbtemp describes and adds up the grand total. complementa_linha_curva_abc then works out
 * the margin of a row from the average price and the costs stored in it. The grid and the printed
 * columns refer to the same table by field name, so a renamed field has to change in all these
 * places.
 */
#include "app/registro_telas.h"
#include "common/arredondamento.h"
#include "common/uglobal.h"
#include "forms/curva_abc.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "reports/sales/curva_abc_pedido.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QCheckBox>
#include <QDialog>

#include <memory>
#include <string>

namespace zx::relatorios_vendas {
namespace curva_abc_venda_por_produto_pedido {

using report::Align;
using TipoCampo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmrel_curva_abc_venda_por_produto_pedido");
const QString kTitulo = QStringLiteral("Relatório da Curva Abc das Vendas por Produto");
const QString kUltimoCusto = QStringLiteral("cbcalcular_ultimo_custo");
const QString kCustoMedio = QStringLiteral("cbcalcular_custo_medio");
const QString kQuantidade = QStringLiteral(",0.000");
const QString kDinheiro = QStringLiteral(",0.00");
const QString kPercentual = QStringLiteral(",0.000");

// One row per product: grouped by product, description and unit, so never twice. No customer
// is read: a join per item for nothing.
const char* const kProdutos = R"sql( SELECT
    I.PRODUTO,
    PR.DESCRICAO AS DESCRICAO_PRODUTO,
    PR.UNIDADE AS UNIDADE_PRODUTO,
    SUM(I.QUANTIDADE) AS QUANTIDADE,
    SUM(I.TOTAL) TOTAL,
    AVG(I.PRECO_CUSTO) TOTAL_PRECO_CUSTO,
    AVG(I.CUSTO_MEDIO) TOTAL_CUSTO_MEDIO)sql";
// Repeats the three columns that kProdutos selects without an aggregate; a plain column added
// there belongs here too. The leading line break keeps it apart from the filter text it follows.
const char* const kPorProduto = "\n GROUP BY I.PRODUTO, PR.DESCRICAO, PR.UNIDADE";

// Takes the shared declaration of order curves and changes what is particular to products. The
// cost group is inserted at the front, so it comes before the consumer group that the shared
// declaration already holds.
forms::DeclaracaoCurvaAbc declaracao_produto() {
    forms::DeclaracaoCurvaAbc c = curva_abc_pedido::declaracao_curva_abc_pedido(kTela, kTitulo);
    // The cost of "% Lucro": ticking one clears the other; "Limpar" chooses the last cost.
    c.relatorio.opcoes.insert(
        c.relatorio.opcoes.begin(),
        forms::GrupoOpcoes{QStringLiteral("gbcalcular"),
                           QStringLiteral(" Calcular "),
                           true,
                           {{kUltimoCusto, QStringLiteral("Calcular o % de Venda sobre o Último Custo"), true},
                            {kCustoMedio, QStringLiteral("Calcular o % de Venda sobre o Custo Médio"), false}}});
    c.campo_codigo = "PRODUTO";
    c.titulo_codigo = QStringLiteral("Produto");
    c.campo_nome = "DESCRICAO_PRODUTO";
    c.titulo_nome = QStringLiteral("Descrição do Produto");
    // The same 120 as the size of DESCRICAO_PRODUTO in define_tbtemp; keep the two equal.
    c.tamanho_nome = 120;
    c.rotulo_pesquisa = QStringLiteral("( F12 ) Pesquisar pela Descrição do Produto");
    c.casas_percentual = 4;
    c.colunas_grade = {{QStringLiteral("Pos."), "POSICAO", 45, Align::Right},
                       {QStringLiteral("Produto"), "PRODUTO", 65, Align::Right},
                       {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 280},
                       {QStringLiteral("UN"), "UNIDADE_PRODUTO", 35},
                       {QStringLiteral("Quantidade"), "QUANTIDADE", 90, Align::Right, kQuantidade},
                       {QStringLiteral("Preço Médio"), "PRECO_MEDIO", 90, Align::Right, kDinheiro},
                       {QStringLiteral("Total"), "TOTAL", 100, Align::Right, kDinheiro},
                       {QStringLiteral("% Venda"), "PERCENTUAL_VENDA", 70, Align::Right, kPercentual},
                       {QStringLiteral("% Acum."), "PERCENTUAL_ACUMULADO", 70, Align::Right, kPercentual},
                       {QStringLiteral("% Lucro"), "PERCENTUAL_LUCRO", 70, Align::Right, kDinheiro}};
    // The paper leaves out the accumulated percentage that the grid shows and prints REGIAO, which
    // the grid does not have.
    c.colunas_impressas = {{QStringLiteral("Posição"), "POSICAO", 45, Align::Right},
                           {QStringLiteral("Produto"), "PRODUTO", 50, Align::Right},
                           {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 200},
                           {QStringLiteral("UN"), "UNIDADE_PRODUTO", 25},
                           {QStringLiteral("Quantidade"), "QUANTIDADE", 70, Align::Right, kQuantidade},
                           {QStringLiteral("Pre. Médio"), "PRECO_MEDIO", 65, Align::Right, kDinheiro},
                           {QStringLiteral("Total"), "TOTAL", 80, Align::Right, kDinheiro},
                           {QStringLiteral("% Venda"), "PERCENTUAL_VENDA", 55, Align::Right, kPercentual},
                           {QStringLiteral("% Lucro"), "PERCENTUAL_LUCRO", 55, Align::Right, kDinheiro},
                           {QStringLiteral("Reg."), "REGIAO", 25, Align::Center}};
    return c;
}

class Tfrmrel_curva_abc_venda_por_produto_pedido : public forms::JanelaCurvaAbc {
public:
    explicit Tfrmrel_curva_abc_venda_por_produto_pedido(QWidget* pai)
        : forms::JanelaCurvaAbc(declaracao_produto(), pai) {
        // "Limpar" leaves the consumer box as the user last set it.
        auto* consumidor = findChild<QCheckBox*>(curva_abc_pedido::kConsumidor);
        // The signal is clicked and not toggled because Qt emits clicked for the user's action but
        // not for setChecked. A change made by the program therefore never overwrites the
        // remembered choice, which limpa_curva_abc depends on.
        connect(consumidor, &QCheckBox::clicked, this, [this](bool marcado) { consumidor_ = marcado; });
    }

protected:
    // The two cost fields appear in neither column list; they are kept so that the margin can be
    // worked out from the row itself, without going back to the database.
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"POSICAO", TipoCampo::Integer});
        t.addFieldDef({"PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_PRODUTO", TipoCampo::String, 120});
        t.addFieldDef({"UNIDADE_PRODUTO", TipoCampo::String, 3});
        t.addFieldDef({"QUANTIDADE", TipoCampo::Float});
        t.addFieldDef({"PRECO_MEDIO", TipoCampo::Float});
        t.addFieldDef({"TOTAL", TipoCampo::Float});
        t.addFieldDef({"TOTAL_CUSTO_MEDIO", TipoCampo::Float});
        t.addFieldDef({"TOTAL_PRECO_CUSTO", TipoCampo::Float});
        t.addFieldDef({"PERCENTUAL_VENDA", TipoCampo::Float});
        t.addFieldDef({"PERCENTUAL_LUCRO", TipoCampo::Float});
        t.addFieldDef({"PERCENTUAL_ACUMULADO", TipoCampo::Float});
        t.addFieldDef({"REGIAO", TipoCampo::String, 1});
        t.addIndex("IDXPRODUTO", "PRODUTO");
        t.addIndex("IDXTOTAL", "TOTAL", "TOTAL");
    }

    // Puts back the user's last choice. setChecked does not emit clicked, so consumidor_ keeps its
    // value.
    void limpa_curva_abc() override {
        findChild<QCheckBox*>(curva_abc_pedido::kConsumidor)->setChecked(consumidor_);
    }

    // The condition carries its customer number as a literal, so there is no parameter to define
    // here.
    void monta_apos_datas(QString& filtro) override {
        filtro += curva_abc_pedido::condicao_consumidor(marcada(curva_abc_pedido::kConsumidor));
    }

    // Each statement row is its own product row: no merge.
    void le_curva_abc() override {
        db::ClientDataSet& t = tbtemp();
        // The filter text brings the WHERE clause, so it goes after the joins and before the
        // grouping. The first piece is made a std::string because two C strings cannot be joined
        // with +.
        auto st = prepara(std::string(kProdutos) + curva_abc_pedido::origem_pedidos() +
                          filtro_relatorio.toStdString() + kPorProduto);
        st->execute();
        // The fields are looked up by name once, before the loop, and the references serve all the
        // rows.
        db::Field& produto = t.fieldByName("PRODUTO");
        db::Field& descricao = t.fieldByName("DESCRICAO_PRODUTO");
        db::Field& unidade = t.fieldByName("UNIDADE_PRODUTO");
        db::Field& quantidade = t.fieldByName("QUANTIDADE");
        db::Field& valor = t.fieldByName("TOTAL");
        db::Field& preco_custo = t.fieldByName("TOTAL_PRECO_CUSTO");
        db::Field& custo_medio = t.fieldByName("TOTAL_CUSTO_MEDIO");
        db::Field& preco_medio = t.fieldByName("PRECO_MEDIO");
        while (st->next()) {
            t.cancel();
            t.append();
            // The numbers passed to st->field follow the order of the columns in kProdutos, from 0
            // for the product to 6 for the average cost. A column inserted there shifts the ones
            // after it.
            produto.setValue(st->field(0));
            // The product is reached by an outer join, so its description and unit can be null;
            // they are stored as empty text.
            descricao.setValue(st->field(1).isNull() ? QString() : st->field(1).asString());
            unidade.setValue(st->field(2).isNull() ? QString() : st->field(2).asString());
            // Stored as their text says, through the rounding that skips the text when it can.
            const double total = st->field(4).asDouble();
            const double q = arredonda_valor(st->field(3).asDouble(), 3);
            const double v = arredonda_valor(total, 2);
            quantidade.setValue(q);
            valor.setValue(v);
            preco_custo.setValue(arredonda_valor(st->field(5).asDouble(), 2));
            custo_medio.setValue(arredonda_valor(st->field(6).asDouble(), 2));
            // Divides the values already rounded, so the price agrees with the quantity and total
            // shown beside it: 10.00 over 3.000 gives 3.33. A quantity that rounds to zero gives a
            // price of 0 instead of a division by zero.
            preco_medio.setValue(q == 0 ? 0.0 : arredonda_valor(v / q, 2));
            t.post();
            // Adds the total before rounding, so the rounding of the rows does not build up: three
            // rows of 10.004 are stored as 10.00 each, while the grand total grows by 30.012.
            total_geral += total;
        }
    }

    // The margin of the average price over the cost chosen; no cost, no margin.
    void complementa_linha_curva_abc(db::ClientDataSet& t) override {
        // The last cost is used whenever the average cost box is not ticked. Both costs are plain
        // averages over the order items, whatever quantity each item has.
        const double custo =
            t.fieldByName(marcada(kCustoMedio) ? "TOTAL_CUSTO_MEDIO" : "TOTAL_PRECO_CUSTO").asFloat();
        const double preco = t.fieldByName("PRECO_MEDIO").asFloat();
        // A price of 15.00 over a cost of 10.00 gives 50.00, and a price of 8.00 over the same
        // cost gives -20.00.
        t.fieldByName("PERCENTUAL_LUCRO").setValue(custo == 0 ? 0.0 : arredonda_valor((preco - custo) / custo * 100, 2));
    }

private:
    // What the user last clicked in the consumer box; false until the first click.
    bool consumidor_ = false;
};

}  // namespace curva_abc_venda_por_produto_pedido

void registra_curva_abc_venda_por_produto_pedido() {
    using namespace curva_abc_venda_por_produto_pedido;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_curva_abc_venda_por_produto_pedido>(pai);
    });
}

}  // namespace zx::relatorios_vendas
