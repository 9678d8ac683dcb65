/*
 * Builds the ABC curve windows that rank products or product groups by value sold or bought. A
 * Curva record selects the variant: declaracao_curva turns it into the declaration given to the
 * base window, and JanelaCurvaAbcProduto keeps a copy to choose its fields and statements.
 * le_curva_abc then runs le_vendas or le_compras, which append the ranked rows to tbtemp() and set
 * total_geral. Field names have to agree between colunas, define_tbtemp and the two readers, and
 * the column order of each statement has to fit the index that le_chave returns.
 */
#include "app/registro_telas.h"
#include "common/arredondamento.h"
#include "forms/curva_abc.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace zx::relatorios_compras_estoque {
namespace curva_abc_produto {

using forms::ColunaRelatorio;
using report::Align;
using TipoCampo = db::ColumnInfo::Type;

// Also formats the average purchase price, which le_compras rounds to three places.
const QString kQuantidade = QStringLiteral(",0.000");
const QString kDinheiro = QStringLiteral(",0.00");
const QString kPercentual = QStringLiteral(",0.000");
// These keys tie the options created in declaracao_curva to the marcada calls in the readers. Only
// kCustoMedio and kPrecoCompra are tested; the other option of each pair is what applies when the
// tested one is off.
const QString kUltimoCusto = QStringLiteral("cbcalcular_ultimo_custo");
const QString kCustoMedio = QStringLiteral("cbcalcular_custo_medio");
const QString kPrecoCompra = QStringLiteral("cblistar_preco_compra");
const QString kPrecoCusto = QStringLiteral("cblistar_preco_custo");

// The product with its subgroup and the subgroup's group, after the document's lines.
const char* const kProduto = R"sql(
 LEFT OUTER JOIN CAD_PRODUTO PR ON(PR.EMPRESA = {E}
                               AND PR.CADASTRO = {P})
 LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON(SP.EMPRESA = PR.EMPRESA
                                        AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
 LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON(GP.EMPRESA = SP.EMPRESA
                                     AND GP.CADASTRO = SP.GRUPO_PRODUTO)
)sql";

std::string junta_produto(const char* empresa, const char* produto) {
    // Each token occurs once in the template, so one replacement is enough. Both must stay in it:
    // replace throws std::out_of_range when find returns npos. With V.EMPRESA and V.PRODUTO the
    // first join reads PR.EMPRESA = V.EMPRESA AND PR.CADASTRO = V.PRODUTO.
    std::string s = kProduto;
    s.replace(s.find("{E}"), 3, empresa);
    s.replace(s.find("{P}"), 3, produto);
    return s;
}

// The monthly sales summary the invoices' trigger keeps.
std::string origem_vendas() {
    // Joining PR inside the summary query is what lets a filter on PR.FORNECEDOR work there.
    return "\n FROM MOV_VENDA_MENSAL_PRODUTO V" + junta_produto("V.EMPRESA", "V.PRODUTO");
}

// The purchase invoices with their items; the billing nature is the item's (by product) or the
// invoice's own (by group), so a group counts an invoice whole.
std::string origem_compras(bool natureza_nota) {
    const char* natureza = natureza_nota
                               ? "\n LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON(NA.EMPRESA = N.EMPRESA"
                                 "\n                                       AND NA.CADASTRO = N.NATUREZA_OPERACAO)"
                               : "\n LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON(NA.EMPRESA = I.EMPRESA"
                                 "\n                                       AND NA.CADASTRO = I.NATUREZA_OPERACAO)";
    // The items are joined before the nature and the product, since the product join, and the
    // nature join of the product curve, refer to I.
    return std::string("\n FROM MOV_NOTA_FISCAL_COMPRA N"
                       "\n LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON(I.EMPRESA = N.EMPRESA"
                       "\n                                           AND I.NUMERO = N.NUMERO)") +
           natureza + junta_produto("I.EMPRESA", "I.PRODUTO");
}

// Net of the apportioned discount; a null discount is none.
const char* const kValorVenda = "SUM(V.TOTAL - COALESCE(V.TOTAL_DESCONTO_RATEADO, 0))";

// What ranks: products or their groups, sold or bought.
struct Curva {
    // True reads the monthly sales summary, false the purchase invoices. It also decides which
    // price options, profit fields and percentage names exist.
    bool venda;
    // True ranks product groups, false single products.
    bool grupo;
    QString tela;
    QString titulo;
};

// Declared ahead because declaracao_curva calls it before its definition.
std::vector<ColunaRelatorio> colunas(const Curva& k, bool impressas);

forms::DeclaracaoCurvaAbc declaracao_curva(const Curva& k) {
    forms::DeclaracaoCurvaAbc c;
    forms::DeclaracaoRelatorio& d = c.relatorio;
    d.tela = k.tela;
    d.titulo = k.titulo;
    d.titulo_relatorio = k.titulo;
    if (k.venda) {
        d.texto_progresso = QStringLiteral("Filtrando as Vendas. Aguarde...");
        d.alias = QStringLiteral("V");
        // Only the months a product's quantity is positive.
        d.condicao_inicial = QStringLiteral(" WHERE V.EMPRESA = :EMPRESA  AND V.QUANTIDADE > 0");
        // Sales are stored by month, so the period is named by a year and a month column;
        // purchases below name a single date column instead.
        c.coluna_ano = QStringLiteral("V.ANO");
        c.coluna_mes = QStringLiteral("V.MES");
        d.opcoes = {{QStringLiteral("gbcalcular"),
                     QStringLiteral(" Calcular "),
                     true,
                     {{kUltimoCusto, QStringLiteral("Calcular o % de Venda sobre o Último Custo"), true},
                      {kCustoMedio, QStringLiteral("Calcular o % de Venda sobre o Custo Médio"), false}}}};
        c.casas_percentual = 4;
        // This field exists only in the sales layout of define_tbtemp, so a purchase curve must
        // not name it. For a sum of 10.004 it holds 10.004 while TOTAL holds 10.00.
        c.campo_valor_percentual = "V_TOTAL";
        c.acumulado_exato = true;
    } else {
        d.texto_progresso = QStringLiteral("Filtrando as Compras. Aguarde...");
        d.alias = QStringLiteral("N");
        d.opcoes = {{QStringLiteral("gbfiltrar"),
                     QStringLiteral(" Listar "),
                     true,
                     {{kPrecoCusto, QStringLiteral("Listar o Preço de Custo dos Produtos"), false},
                      {kPrecoCompra, QStringLiteral("Listar o Preço de Compra dos Produtos"), true}}}};
        c.chave_periodo = QStringLiteral("data_compra");
        c.legenda_periodo = QStringLiteral("Data da Compra");
        c.rotulo_periodo = QStringLiteral("Data da Compra");
        c.coluna_periodo = QStringLiteral("N.RECEBIMENTO");
        c.campo_percentual = "PERCENTUAL_COMPRA";
        c.titulo_percentual = QStringLiteral("% Compra");
        c.casas_percentual = 3;
    }
    if (k.grupo) {
        c.filtros_grupo = false;
        c.campo_codigo = "GRUPO";
        c.titulo_codigo = QStringLiteral("Grupo");
        c.campo_nome = "DESCRICAO_GRUPO";
        c.titulo_nome = QStringLiteral("Descrição do Grupo do Produto");
        c.tamanho_nome = 50;
        c.tamanho_pesquisa = 50;
        c.rotulo_pesquisa = QStringLiteral("( F12 ) Pesquisar pela Descrição do Grupo");
    } else {
        // le_vendas goes through the declared code filters to decide whether its inner query needs
        // the product table. A condition on a PR column that is not declared in this list would
        // not bring in that join.
        if (k.venda) {
            // Products of one supplier: a person registered as supplier, of any company.
            d.codigos.push_back(forms::filtro_fornecedor_curva_abc(QStringLiteral("PR.FORNECEDOR")));
        }
        c.campo_codigo = "PRODUTO";
        c.titulo_codigo = QStringLiteral("Produto");
        c.campo_nome = "DESCRICAO_PRODUTO";
        c.titulo_nome = QStringLiteral("Descrição do Produto");
        c.tamanho_nome = 120;
        c.tamanho_pesquisa = 80;
        c.rotulo_pesquisa = QStringLiteral("( F12 ) Pesquisar pela Descrição do Produto");
    }
    // The rows come ranked from the statement.
    c.indexada = false;
    // The grid and the printout come from one builder, so both read the same fields and differ in
    // widths, captions and the columns at the end.
    c.colunas_grade = colunas(k, false);
    c.colunas_impressas = colunas(k, true);
    return c;
}

// Grid and printed columns: the printout has no cumulative share and ends with the region.
std::vector<ColunaRelatorio> colunas(const Curva& k, bool impressas) {
    // The printed widths of a sales curve add up to 679 by group and 674 by product; a purchase
    // curve has 62 less, for want of the profit column. Check these sums against the page when
    // widening a column.
    std::vector<ColunaRelatorio> c;
    c.push_back({impressas ? QStringLiteral("Posição") : QStringLiteral("Pos."), "POSICAO", 45, Align::Right});
    if (k.grupo) {
        c.push_back({QStringLiteral("Grupo"), "GRUPO", 55, Align::Right});
        c.push_back({QStringLiteral("Descrição do Grupo do Produto"), "DESCRICAO_GRUPO", impressas ? 215.0 : 280.0});
    } else {
        c.push_back({QStringLiteral("Produto"), "PRODUTO", impressas ? 50.0 : 65.0, Align::Right});
        c.push_back({QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", impressas ? 190.0 : 280.0});
        c.push_back({QStringLiteral("UN"), "UNIDADE_PRODUTO", impressas ? 25.0 : 35.0});
    }
    const double largura = impressas ? 70 : 90;
    c.push_back({QStringLiteral("Quantidade"), "QUANTIDADE", largura, Align::Right, kQuantidade});
    // The decimals shown follow the rounding of the readers: two places for the sales price, three
    // for the purchase price.
    c.push_back({impressas ? QStringLiteral("Pre. Médio") : QStringLiteral("Preço Médio"), "PRECO_MEDIO",
                 impressas ? 65.0 : 90.0, Align::Right, k.venda ? kDinheiro : kQuantidade});
    c.push_back({QStringLiteral("Total"), "TOTAL", impressas ? 80.0 : 100.0, Align::Right, kDinheiro});
    c.push_back({k.venda ? QStringLiteral("% Venda") : QStringLiteral("% Compra"),
                 k.venda ? "PERCENTUAL_VENDA" : "PERCENTUAL_COMPRA", impressas ? 62.0 : 70.0, Align::Right,
                 kPercentual});
    if (!impressas) {
        c.push_back({QStringLiteral("% Acum."), "PERCENTUAL_ACUMULADO", 70, Align::Right, kPercentual});
    }
    // The condition has to match the one in define_tbtemp, since the purchase layout has no
    // PERCENTUAL_LUCRO field.
    if (k.venda) {
        c.push_back({QStringLiteral("% Lucro"), "PERCENTUAL_LUCRO", impressas ? 62.0 : 70.0, Align::Right, kDinheiro});
    }
    if (impressas) {
        c.push_back({QStringLiteral("Reg."), "REGIAO", 25, Align::Center});
    }
    return c;
}

// The four windows: one statement for the grand total, one returning the rows ranked by the
// value shown, largest first, equal values by code.
class JanelaCurvaAbcProduto : public forms::JanelaCurvaAbc {
public:
    // The declaration is built from the argument and not from k_, because the base class is
    // constructed before the member exists.
    JanelaCurvaAbcProduto(Curva curva, QWidget* pai) : forms::JanelaCurvaAbc(declaracao_curva(curva), pai), k_(curva) {}

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        // The readers leave POSICAO, the share of sales or purchases, the cumulative share and
        // REGIAO unset; they supply the key, the figures and total_geral.
        t.addFieldDef({"POSICAO", TipoCampo::Integer});
        // The key fields follow the same split as le_chave, which writes either the group pair or
        // the three product fields.
        if (k_.grupo) {
            t.addFieldDef({"GRUPO", TipoCampo::Integer});
            t.addFieldDef({"DESCRICAO_GRUPO", TipoCampo::String, 50});
        } else {
            t.addFieldDef({"PRODUTO", TipoCampo::Integer});
            t.addFieldDef({"DESCRICAO_PRODUTO", TipoCampo::String, 120});
            t.addFieldDef({"UNIDADE_PRODUTO", TipoCampo::String, 3});
        }
        t.addFieldDef({"QUANTIDADE", TipoCampo::Float});
        t.addFieldDef({"PRECO_MEDIO", TipoCampo::Float});
        t.addFieldDef({"TOTAL", TipoCampo::Float});
        if (k_.venda) {
            t.addFieldDef({"PERCENTUAL_VENDA", TipoCampo::Float});
            t.addFieldDef({"PERCENTUAL_LUCRO", TipoCampo::Float});
            // The value as summed, unrounded: the share is worked from it.
            t.addFieldDef({"V_TOTAL", TipoCampo::Float});
        } else {
            t.addFieldDef({"PERCENTUAL_COMPRA", TipoCampo::Float});
        }
        t.addFieldDef({"PERCENTUAL_ACUMULADO", TipoCampo::Float});
        t.addFieldDef({"REGIAO", TipoCampo::String, 1});
    }

    void monta_membro(QString& filtro) override {
        // The sales statements have neither N nor NA, so the purchase conditions would not resolve
        // there.
        if (k_.venda) {
            return;
        }
        // Entered invoices under a nature that bills.
        filtro += QStringLiteral("  AND N.STATUS = :N_STATUS  AND NA.GERA_FATURAMENTO_OPERACIONAL = :NA_FATURAMENTO");
        // Both names have to match the placeholders in the text above. le_compras puts this filter
        // into two statements, the grand total and the ranked rows, so both depend on these
        // values.
        defineParametro("N_STATUS", db::Value(QStringLiteral("Lançada")));
        defineParametro("NA_FATURAMENTO", db::Value(QStringLiteral("2")));
    }

    void le_curva_abc() override {
        if (k_.venda) {
            le_vendas();
        } else {
            le_compras();
        }
    }

private:
    // Key, description and (products) unit of the row: a null group is group 0.
    int le_chave(const db::Statement& st, db::ClientDataSet& t) {
        // The row stays open after this method: the caller fills in the figures and posts it.
        t.append();
        if (k_.grupo) {
            // The outer joins yield a null group for a product without a subgroup or group.
            // Storing 0 keeps the value of those products in the ranking, under an empty
            // description.
            t.fieldByName("GRUPO").setValue(st.field(0).isNull() ? db::Value(0) : st.field(0));
            t.fieldByName("DESCRICAO_GRUPO").setValue(st.field(1).isNull() ? QString() : st.field(1).asString());
            // The result is the index of the first figure. A group row has its key in columns 0
            // and 1, so the quantity is column 2; a product row also has the unit, so the quantity
            // is column 3.
            return 2;
        }
        t.fieldByName("PRODUTO").setValue(st.field(0));
        t.fieldByName("DESCRICAO_PRODUTO").setValue(st.field(1).isNull() ? QString() : st.field(1).asString());
        t.fieldByName("UNIDADE_PRODUTO").setValue(st.field(2).isNull() ? QString() : st.field(2).asString());
        return 3;
    }

    std::string chave_sql(const char* produto, const char* prefixo) const {
        // Called with I.PRODUTO and I, this gives SELECT I.PRODUTO I_PRODUTO followed by the
        // description and unit. The text ends in a comma, so the caller has to append at least one
        // column. The order of the keys is the one le_chave reads by position.
        return k_.grupo ? std::string(" SELECT SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO, GP.DESCRICAO GP_DESCRICAO,")
                        : std::string(" SELECT ") + produto + " " + prefixo +
                              "_PRODUTO, PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE,";
    }
    std::string agrupa_sql(const char* produto) const {
        // Lists the same columns that chave_sql selects without a sum; a key added there has to be
        // added here too, or the statement is rejected.
        return k_.grupo ? std::string("\n GROUP BY SP.GRUPO_PRODUTO, GP.DESCRICAO")
                        : std::string("\n GROUP BY ") + produto + ", PR.DESCRICAO, PR.UNIDADE";
    }
    std::string desempate_sql(const char* produto) const {
        // Starts with a comma because it follows the value key. The DESC before it covers that key
        // alone, so equal values run upward by code.
        return k_.grupo ? std::string(", SP.GRUPO_PRODUTO, GP.DESCRICAO")
                        : std::string(", ") + produto + ", PR.DESCRICAO, PR.UNIDADE";
    }

    // The summary is summed per product first, on its own unless a product filter needs the
    // product's registration, and the products (and groups) are joined to the 100,000-odd sums
    // rather than to each month's row. The grand total is the sum of the rows read: the same
    // rows, without a second pass over the months.
    void le_vendas() {
        // Stays false when no code filter is applied, and the inner query then reads the summary
        // table without any join.
        bool por_produto = false;
        for (const forms::FiltroCodigo& f : declaracao().codigos) {
            // An applied filter has its code bound.
            por_produto = por_produto || parametros().count(f.chave.toUpper().toStdString()) > 0;
        }
        // The filter belongs in this inner query, where the alias V exists; outside it only the
        // sums of X remain. Adding a cost here also means adding it to both outer statements and
        // to the column indexes in the loop.
        const std::string somas = std::string(" SELECT V.PRODUTO, SUM(V.QUANTIDADE) V_QUANTIDADE, ") + kValorVenda +
                                  " V_TOTAL,\n        SUM(V.TOTAL_PRECO_CUSTO) V_TOTAL_PRECO_CUSTO, "
                                  "SUM(V.TOTAL_CUSTO_MEDIO) V_TOTAL_CUSTO_MEDIO" +
                                  (por_produto ? origem_vendas() : std::string("\n FROM MOV_VENDA_MENSAL_PRODUTO V")) +
                                  filtro_relatorio.toStdString() + "\n GROUP BY V.PRODUTO";
        // X carries no company column, so the product is matched on the :EMPRESA parameter that
        // the initial condition already uses.
        const std::string produtos = "\n FROM (" + somas + ") X" + junta_produto(":EMPRESA", "X.PRODUTO");
        // Both forms return the key, then quantity, value, last cost and average cost, in the
        // order the loop expects. In the group form ORDER BY 4 means the fourth selected column,
        // SUM(X.V_TOTAL); inserting a column before it would change the ranking.
        auto st = prepara(k_.grupo ? " SELECT SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO, GP.DESCRICAO GP_DESCRICAO,"
                                     " SUM(X.V_QUANTIDADE), SUM(X.V_TOTAL),\n        SUM(X.V_TOTAL_PRECO_CUSTO),"
                                     " SUM(X.V_TOTAL_CUSTO_MEDIO)" +
                                         produtos +
                                         "\n GROUP BY SP.GRUPO_PRODUTO, GP.DESCRICAO"
                                         "\n ORDER BY 4 DESC, SP.GRUPO_PRODUTO, GP.DESCRICAO"
                                   : " SELECT X.PRODUTO V_PRODUTO, PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE,"
                                     " X.V_QUANTIDADE, X.V_TOTAL,\n        X.V_TOTAL_PRECO_CUSTO, X.V_TOTAL_CUSTO_MEDIO" +
                                         produtos +
                                         "\n ORDER BY X.V_TOTAL DESC, X.PRODUTO, PR.DESCRICAO, PR.UNIDADE");
        st->execute();
        const bool medio = marcada(kCustoMedio);
        db::ClientDataSet& t = tbtemp();
        // The fields are looked up by name once here, not again for each of the many product rows.
        db::Field& quantidade = t.fieldByName("QUANTIDADE");
        db::Field& valor = t.fieldByName("TOTAL");
        db::Field& valor_exato = t.fieldByName("V_TOTAL");
        db::Field& preco_medio = t.fieldByName("PRECO_MEDIO");
        db::Field& lucro = t.fieldByName("PERCENTUAL_LUCRO");
        // Adds the unrounded values. Three rows of 0.004 show 0.00 each but still add 0.012 to the
        // total.
        long double geral = 0;
        while (st->next()) {
            const int c = le_chave(*st, t);
            const double q = st->field(c).asDouble();
            const double v = st->field(c + 1).asDouble();
            // For a product c is 3, so the last cost is column 5 and the average cost column 6;
            // for a group they are columns 4 and 5.
            const double custo = st->field(medio ? c + 3 : c + 2).asDouble();
            // The rounded value goes into TOTAL and the markup, while the average price, V_TOTAL
            // and the grand total use v as read. With v = 125.004, a quantity of 10 and a cost of
            // 100, TOTAL is 125.00, the price 12.50 and the markup 25.00.
            const double total_linha = arredonda_valor(v, 2);
            quantidade.setValue(arredonda_valor(q, 3));
            valor.setValue(total_linha);
            valor_exato.setValue(v);
            // From the sums as read; no quantity, no price.
            preco_medio.setValue(q == 0 ? 0.0 : arredonda_valor(v / q, 2));
            // A markup over the cost chosen; no cost, none.
            lucro.setValue(custo == 0 ? 0.0 : arredonda_valor((total_linha - custo) / custo * 100, 2));
            // Rows are posted in the order of the statement, and that order is the ranking because
            // the declaration turns indexing off.
            t.post();
            geral += v;
        }
        // With no rows read the total is 0.
        total_geral = static_cast<double>(geral);
    }

    void le_compras() {
        const std::string filtro = filtro_relatorio.toStdString();
        const bool compra = marcada(kPrecoCompra);
        // valor_custo_compra receives the index of the TOTAL column, 0 in the first statement and
        // c + 1 in the second. Both statements therefore have to select SUM(I.TOTAL) with these
        // sums directly after it.
        const std::string somas = forms::somas_custo_compra();
        const std::string origem = origem_compras(k_.grupo);
        // Shares its tables and filter with the ranked statement below, so the grand total covers
        // the same items as the rows.
        auto total = prepara(" SELECT SUM(I.TOTAL) TOTAL," + somas + origem + filtro);
        total->execute();
        // The total is taken before any rounding, so it can differ by cents from the sum of the
        // rounded rows.
        total_geral = total->next() ? forms::valor_custo_compra(*total, 0, compra) : 0;

        // Ranked by the value listed, as it shows, so a larger landed cost never stands after a
        // smaller one.
        auto st = prepara(chave_sql("I.PRODUTO", "I") + " SUM(I.QUANTIDADE)\n I_QUANTIDADE, SUM(I.TOTAL) TOTAL," +
                          somas + origem + filtro + agrupa_sql("I.PRODUTO") + "\n ORDER BY " +
                          forms::ordem_custo_compra(compra) + " DESC" + desempate_sql("I.PRODUTO"));
        st->execute();
        db::ClientDataSet& t = tbtemp();
        while (st->next()) {
            const int c = le_chave(*st, t);
            // The quantity and value are rounded first and the average comes from the rounded
            // figures, unlike in le_vendas. A quantity of 2.0004 and a value of 10.006 become
            // 2.000 and 10.01, which gives a price of 5.005.
            const double q = arredonda_valor(st->field(c).asDouble(), 3);
            const double v = arredonda_valor(forms::valor_custo_compra(*st, c + 1, compra), 2);
            t.fieldByName("QUANTIDADE").setValue(q);
            t.fieldByName("TOTAL").setValue(v);
            // From the figures as stored.
            t.fieldByName("PRECO_MEDIO").setValue(q == 0 ? 0.0 : arredonda_valor(v / q, 3));
            t.post();
        }
    }

    // A copy made at construction; the field layout, the filter and the choice of reader all
    // depend on it, so it has to describe the same curve as the declaration given to the base.
    Curva k_;
};

// The two flags are venda, then grupo. Each constant serves both the window class and its
// registration, so the screen name and title are written once.
const Curva kVendaProduto{true, false, QStringLiteral("frmrel_curva_abc_venda_por_produto"),
                          QStringLiteral("Relatório da Curva Abc das Vendas por Produto")};
const Curva kVendaGrupo{true, true, QStringLiteral("frmrel_curva_abc_venda_por_grupo_produto"),
                        QStringLiteral("Relatório da Curva Abc das Vendas por Grupo dos Produtos")};
const Curva kCompraProduto{false, false, QStringLiteral("frmrel_curva_abc_compra_por_produto"),
                           QStringLiteral("Relatório da Curva Abc das Compras por Produto")};
const Curva kCompraGrupo{false, true, QStringLiteral("frmrel_curva_abc_compra_por_grupo_produto"),
                         QStringLiteral("Relatório da Curva Abc das Compras por Grupo dos Produtos")};

// The four window classes differ only in the constant they pass on. Having a type for each lets
// registra create a window from its parent alone.
class Tfrmrel_curva_abc_venda_por_produto : public JanelaCurvaAbcProduto {
public:
    explicit Tfrmrel_curva_abc_venda_por_produto(QWidget* pai) : JanelaCurvaAbcProduto(kVendaProduto, pai) {}
};
class Tfrmrel_curva_abc_venda_por_grupo_produto : public JanelaCurvaAbcProduto {
public:
    explicit Tfrmrel_curva_abc_venda_por_grupo_produto(QWidget* pai) : JanelaCurvaAbcProduto(kVendaGrupo, pai) {}
};
class Tfrmrel_curva_abc_compra_por_produto : public JanelaCurvaAbcProduto {
public:
    explicit Tfrmrel_curva_abc_compra_por_produto(QWidget* pai) : JanelaCurvaAbcProduto(kCompraProduto, pai) {}
};
class Tfrmrel_curva_abc_compra_por_grupo_produto : public JanelaCurvaAbcProduto {
public:
    explicit Tfrmrel_curva_abc_compra_por_grupo_produto(QWidget* pai) : JanelaCurvaAbcProduto(kCompraGrupo, pai) {}
};

template <typename Janela>
void registra(const Curva& k) {
    // The builder captures nothing: k gives only the name and title, and the window takes its
    // curve from its own class. Class and constant therefore have to be passed as a matching pair,
    // or a window would open under the name of another curve.
    registerScreen(k.tela, k.titulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Janela>(pai); });
}

}  // namespace curva_abc_produto

void registra_curva_abc_produto() {
    using namespace curva_abc_produto;
    registra<Tfrmrel_curva_abc_venda_por_produto>(kVendaProduto);
    registra<Tfrmrel_curva_abc_venda_por_grupo_produto>(kVendaGrupo);
    registra<Tfrmrel_curva_abc_compra_por_produto>(kCompraProduto);
    registra<Tfrmrel_curva_abc_compra_por_grupo_produto>(kCompraGrupo);
}

}  // namespace zx::relatorios_compras_estoque
