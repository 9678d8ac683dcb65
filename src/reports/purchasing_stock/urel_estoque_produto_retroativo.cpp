/*
 * Builds the screen and printed report that show each product's stock as it stood on a reference
 * day. The declaration sets up the filters and options, and the window then works in stages: the
 * filter text is completed, filtra_dados fills the in-memory table tbtemp from one database
 * snapshot, and escolhe_relatorio picks columns, groups and sort index over those rows. Past stock
 * is today's figure with the later effect of documents added back, so it exists only in tbtemp and
 * the positive, zero and negative classes are filtered there. The stages share tbtemp, the check
 * boxes looked up by name and listagem_, and the load must come before the layout because TOTAL is
 * stored with the row.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/uglobal.h"
#include "database/server_logic/estoque_retroativo.h"
#include "forms/curva_abc.h"
#include "forms/listagem_produto.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zx::relatorios_compras_estoque {
namespace estoque_retroativo {

using forms::ColunaRelatorio;
using forms::ListagemProduto;
using report::Align;
using TipoCampo = db::ColumnInfo::Type;

// These QString constants are built at program start-up, so registra_estoque_produto_retroativo
// must not be called from another unit's static initialiser, where they might still be unbuilt.
const QString kTela = QStringLiteral("frmrel_estoque_produto_retroativo");
const QString kTitulo = QStringLiteral("Relatório do Estoque Retroativo dos Produtos");
const QString kContagem = QStringLiteral("Produtos");
// Three decimals, matching the rounding done in carrega_produtos; stock and both unit prices use
// it, while the row's total is shown with two.
const QString kQuantidade = QStringLiteral(",0.000");

// The select list ends on a comma on purpose: carrega_produtos appends the bar code expression,
// its alias and the last column before kTabelas. Adding a column after that comma without another
// one breaks the statement.
const char* const kProdutos = R"sql(SELECT SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO, GP.DESCRICAO GP_DESCRICAO, PR.SUBGRUPO_PRODUTO PR_SUBGRUPO_PRODUTO,
       SP.DESCRICAO SP_DESCRICAO, PR.LOCALIZACAO_PRODUTO PR_LOCALIZACAO_PRODUTO, LP.DESCRICAO LP_DESCRICAO,
       PR.CADASTRO PR_CADASTRO, PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE, PR.REFERENCIA PR_REFERENCIA,
       PR.ESTOQUE PR_ESTOQUE, PR.PRECO_CUSTO PR_PRECO_CUSTO, PR.CUSTO_MEDIO PR_CUSTO_MEDIO,
       PR.ENTRADA_ESTOQUE_COMPOSICAO PR_ENTRADA_ESTOQUE_COMPOSICAO,
       )sql";
// Outer joins keep a product that has no subgroup, group or location; its joined columns then come
// back null. The group is reached through the subgroup, so a product without a subgroup has no
// group either.
const char* const kTabelas = R"sql(
  FROM CAD_PRODUTO PR
  LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
  LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO)
  LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO LP ON (LP.EMPRESA = PR.EMPRESA AND LP.CADASTRO = PR.LOCALIZACAO_PRODUTO))sql";

// The text fields of tbtemp and the columns they are read from.
struct CampoTexto {
    // Name of the field in tbtemp; it must be one that define_tbtemp declares.
    const char* campo;
    int tamanho;
    // Column alias in the product statement, not the table's own column name, because descriptions
    // from four tables would otherwise collide.
    const char* coluna;
};
const CampoTexto kTextos[] = {
    {"DESCRICAO_GRUPO_PRODUTO", 50, "GP_DESCRICAO"},
    {"DESCRICAO_SUBGRUPO_PRODUTO", 50, "SP_DESCRICAO"},
    {"DESCRICAO_LOCALIZACAO_PRODUTO", 50, "LP_DESCRICAO"},
    {"DESCRICAO_PRODUTO", 120, "PR_DESCRICAO"},
    {"UNIDADE_PRODUTO", 3, "PR_UNIDADE"},
    {"CODIGO_BARRA", 25, "I_CODIGO_BARRA"},
    {"REFERENCIA", 25, "PR_REFERENCIA"},
    {"CLASSIFICACAO_FISCAL_PRODUTO", 25, "PR_CLASSIFICACAO_FISCAL"},
};
// Kept apart from the texts because a null code is left unset in tbtemp instead of being written.
const CampoTexto kInteiros[] = {
    {"GRUPO_PRODUTO", 0, "SP_GRUPO_PRODUTO"},
    {"SUBGRUPO_PRODUTO", 0, "PR_SUBGRUPO_PRODUTO"},
    {"LOCALIZACAO_PRODUTO", 0, "PR_LOCALIZACAO_PRODUTO"},
    {"PRODUTO", 0, "PR_CADASTRO"},
};
// Each of these is rounded to three decimals on the way in. ESTOQUE starts here as today's stock
// and is corrected afterwards in the same row.
const CampoTexto kNumeros[] = {
    {"ESTOQUE", 0, "PR_ESTOQUE"},
    {"PRECO_CUSTO", 0, "PR_PRECO_CUSTO"},
    {"CUSTO_MEDIO", 0, "PR_CUSTO_MEDIO"},
};

enum class Agrupamento { Nenhum, GrupoSubgrupo, Localizacao };

// The control names given here are looked up again as plain strings by the constructor,
// agrupamento, carrega_produtos and escolhe_relatorio, so a renamed box has to be changed in all
// of them.
forms::DeclaracaoRelatorio declaracao_estoque_retroativo() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::A;
    // The same alias that kTabelas gives CAD_PRODUTO, and that monta_membro and the closing
    // condition of the product statement write out by hand.
    d.alias = QStringLiteral("PR");
    d.recarrega_sessao = true;
    d.datas = {forms::data_referencia()};
    d.codigos = forms::filtros_produto_curva_abc();
    d.codigos.push_back(forms::filtro_localizacao_produto());
    d.codigos.push_back(forms::filtro_classificacao_fiscal_produto());
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {ListagemProduto::produtos_ativos(), ListagemProduto::produtos_inativos(),
                  {QStringLiteral("cblistar_preco_custo"), QStringLiteral("Preço de Custo dos Produtos"), true},
                  {QStringLiteral("cblistar_preco_custo_medio"), QStringLiteral("Preço de Custo Médio dos Produtos"),
                   false},
                  ListagemProduto::estoque_positivo(), ListagemProduto::estoque_zerado(),
                  ListagemProduto::estoque_negativo(), ListagemProduto::cadastro_produto(),
                  ListagemProduto::codigo_barra_produto()}},
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_grupo_subgrupo"), QStringLiteral("Grupo / SubGrupo"), false},
                  {QStringLiteral("cbagrupar_localizacao"), QStringLiteral("Prateleira ( Localização Física )"),
                   false}}},
                {QStringLiteral("gbordenar"),
                 QStringLiteral(" Ordem "),
                 true,
                 {{QStringLiteral("cbordem_numerica"), QStringLiteral("Numérica"), false},
                  {QStringLiteral("cbordem_alfabetica"), QStringLiteral("Alfabética"), true}}}};
    d.contagem = kContagem;
    return d;
}

// The footer's caption, taken as the header prints: the description and " ==>".
std::function<QString(report::Context&)> descricao_rodape(const char* campo) {
    // QLatin1String keeps only the pointer, so the field name must outlive the report; the callers
    // pass string literals. A group described as BEBIDAS gives the caption "BEBIDAS ==>".
    return [campo = QLatin1String(campo)](report::Context& c) { return c.text(campo) + QStringLiteral(" ==>"); };
}

class Tfrmrel_estoque_produto_retroativo : public forms::JanelaRelatorio {
public:
    // The base class is built from the declaration before listagem_ and the body run, which is
    // what lets the body find the check boxes by name.
    explicit Tfrmrel_estoque_produto_retroativo(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_estoque_retroativo(), pai), listagem_(this) {
        forms::nomeia_data_referencia(*this);
        // Group and subgroup exclude each other.
        auto* grupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_grupo_produto"));
        auto* subgrupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"));
        // One pass for each direction, so ticking either box clears the other. The pointers are
        // captured by value, since the pairs are gone once the loop ends.
        for (auto [cb, outro] : {std::pair{grupo, subgrupo}, std::pair{subgrupo, grupo}}) {
            // The signal is clicked and not toggled: setChecked does not emit clicked, so clearing
            // the other box cannot set off its handler in turn. For the same reason marcaFiltro is
            // called here for the box cleared by code, before the one the user ticked.
            connect(cb, &QCheckBox::clicked, this, [this, cb, outro](bool marcado) {
                if (marcado && outro->isChecked()) {
                    outro->setChecked(false);
                    marcaFiltro(outro);
                    marcaFiltro(cb);
                }
            });
        }
        // At most one price can be listed, as the report has room for a single price column and
        // TOTAL is worked out from a single price.
        forms::listar_exclusivas(findChild<QCheckBox*>(QStringLiteral("cblistar_preco_custo")),
                                 findChild<QCheckBox*>(QStringLiteral("cblistar_preco_custo_medio")));
    }

protected:
    // Field names here are matched by string in the copy lists, the report columns and the group
    // definitions, and the index names in escolhe_relatorio.
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"GRUPO_PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_GRUPO_PRODUTO", TipoCampo::String, 50});
        t.addFieldDef({"SUBGRUPO_PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_SUBGRUPO_PRODUTO", TipoCampo::String, 50});
        t.addFieldDef({"LOCALIZACAO_PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_LOCALIZACAO_PRODUTO", TipoCampo::String, 50});
        t.addFieldDef({"PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_PRODUTO", TipoCampo::String, 120});
        t.addFieldDef({"UNIDADE_PRODUTO", TipoCampo::String, 3});
        t.addFieldDef({"CODIGO_BARRA", TipoCampo::String, 25});
        t.addFieldDef({"REFERENCIA", TipoCampo::String, 25});
        t.addFieldDef({"ESTOQUE", TipoCampo::Float});
        t.addFieldDef({"PRECO_CUSTO", TipoCampo::Float});
        t.addFieldDef({"CUSTO_MEDIO", TipoCampo::Float});
        t.addFieldDef({"CLASSIFICACAO_FISCAL_PRODUTO", TipoCampo::String, 25});
        // The row's worth at the chosen price, worked out as the layout is chosen.
        t.addFieldDef({"TOTAL", TipoCampo::Float});
        // There are two indexes for each grouping, one by code and one by description. The grouped
        // ones lead with the group's fields so that its rows lie together, and the description
        // ones add the code after each description, so that groups 3 and 8, both called DIVERSOS,
        // do not mix their rows.
        t.addIndex("IDXPRODUTO", "PRODUTO");
        t.addIndex("IDXDESCRICAO_PRODUTO", "DESCRICAO_PRODUTO");
        t.addIndex("IDXGRUPO_PRODUTO", "GRUPO_PRODUTO;SUBGRUPO_PRODUTO;PRODUTO");
        t.addIndex("IDXDESCRICAO_GRUPO_PRODUTO",
                   "DESCRICAO_GRUPO_PRODUTO;GRUPO_PRODUTO;DESCRICAO_SUBGRUPO_PRODUTO;SUBGRUPO_PRODUTO;"
                   "DESCRICAO_PRODUTO;PRODUTO");
        t.addIndex("IDXLOCALIZACAO_PRODUTO", "LOCALIZACAO_PRODUTO;PRODUTO");
        t.addIndex("IDXDESCRICAO_LOCAL_PRODUTO",
                   "DESCRICAO_LOCALIZACAO_PRODUTO;LOCALIZACAO_PRODUTO;DESCRICAO_PRODUTO;PRODUTO");
    }

    // The reference day always applies; tbtemp stays empty with no index.
    void limpa_membro() override {
        // The box is ticked and passed to marcaFiltro before it is disabled, leaving the user
        // unable to turn the date off; filtra_dados takes DATA_INICIAL from the parameters on
        // every run.
        auto* cb = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_data"));
        cb->setChecked(true);
        marcaFiltro(cb);
        cb->setEnabled(false);
        tbtemp().setFiltered(false);
        tbtemp().setIndexName({});
    }

    // The classes of stock are judged on the stock of that day, not in the statements.
    void monta_membro(QString& filtro) override {
        // Adds to the filter already in the string, so it must append and not assign.
        filtro += listagem_.condicao_ativos(QStringLiteral("PR.INATIVO"));
        // Label, complement and value are three parallel strings; each gets its piece here, even
        // if only a blank, so that they stay in step.
        rotulos_filtro_relatorio += QStringLiteral("Produtos com Estoque ==>");
        complemento_filtro_relatorio += QStringLiteral(" ");
        valores_filtro_relatorio += forms::marcas_sinais_estoque(listagem_.sinais());
        // Rebuilt from kTitulo each time, so endings from an earlier run do not pile up.
        titulo_relatorio = kTitulo + listagem_.fim_titulo();
    }

    void filtra_dados() override {
        db::ClientDataSet& t = tbtemp();
        // A class filter or index left from the previous run is dropped before loading, so rows
        // are appended to a plain table; sorting waits for escolhe_relatorio.
        t.setFiltered(false);
        t.setIndexName({});
        // One picture of the database for the products and every document undone: a document
        // posted meanwhile counts in both or in neither.
        db::TransactionOptions opcoes;
        opcoes.isolation = db::Isolation::Snapshot;
        opcoes.readOnly = true;
        db::Transaction leitura(dm->Firebird, opcoes);
        leitura.start();
        // Every line is read once whatever the filter; a document's product outside it is
        // passed over as the products are read. Each product's row goes in once, finished.
        const std::unordered_map<int, logica::EstoqueDesfeito> desfeito = logica::le_estoque_desfeito(
            dm->Firebird, leitura, empresa_atual, parametros().at("DATA_INICIAL").asDate());
        // The statement opened in there is local to the call and is gone before the commit below.
        carrega_produtos(leitura, desfeito);
        leitura.commit();
        // From here on only tbtemp is used, so the transaction is already closed. The cursor goes
        // to the first row after the filter is set, so that it lands on a row that passes it.
        classes_estoque();
        t.first();
    }

    // Nothing is read or computed here: TOTAL was stored during the load with the price ticked at
    // that time, and this method only chooses what is shown and in which order.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const bool custo = marcada(QStringLiteral("cblistar_preco_custo"));
        const bool medio = marcada(QStringLiteral("cblistar_preco_custo_medio"));
        const Agrupamento agrupa = agrupamento();
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        // The widths add up to 484, to 614 with price and total, and to 714 when the shelf column
        // comes in as well.
        std::vector<ColunaRelatorio> colunas = {
            {QStringLiteral("Cadastro"), listagem_.codigo_barra() ? "CODIGO_BARRA" : "PRODUTO", 74, Align::Right},
            {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 196},
            {QStringLiteral("NCM"), "CLASSIFICACAO_FISCAL_PRODUTO", 58},
            {QStringLiteral("UN"), "UNIDADE_PRODUTO", 24},
            {QStringLiteral("Referência"), "REFERENCIA", 66},
            {QStringLiteral("Estoque"), "ESTOQUE", 66, Align::Right, kQuantidade, true, "ESTOQUE"},
        };
        if (custo || medio) {
            // Cost wins if both boxes were ticked, the same precedence carrega_produtos uses when
            // it picks the price for TOTAL; the two must agree or the total would not match the
            // price beside it.
            colunas.push_back(custo ? ColunaRelatorio{QStringLiteral("Pre. Custo"), "PRECO_CUSTO", 60, Align::Right,
                                                      kQuantidade}
                                    : ColunaRelatorio{QStringLiteral("Custo Méd."), "CUSTO_MEDIO", 60, Align::Right,
                                                      kQuantidade});
            colunas.push_back(
                {QStringLiteral("Total"), "TOTAL", 70, Align::Right, QStringLiteral(",0.00"), true, "ESTOQUE"});
        }
        // The shelf is printed per row only in the ungrouped list; when grouping by location it
        // moves to the group heading.
        if (agrupa == Agrupamento::Nenhum) {
            colunas.push_back({QStringLiteral("Prateleira"), "DESCRICAO_LOCALIZACAO_PRODUTO", 100});
        }
        // The column list must be complete by now, as the page and the groups added below are both
        // built from it.
        auto r = forms::pagina_padrao(colunas, false, papel, kContagem);
        const double largura = r->page.contentWidthPx();
        db::ClientDataSet& t = tbtemp();
        switch (agrupa) {
        case Agrupamento::GrupoSubgrupo:
            // The index has to match the groups: rows out of group order would split one group
            // into several.
            t.setIndexName(numerica ? "IDXGRUPO_PRODUTO" : "IDXDESCRICAO_GRUPO_PRODUTO");
            // The group is added before the subgroup, the same nesting as in both indexes.
            forms::agrupa_pagina(*r, colunas,
                                 {QStringLiteral("grupo"),
                                  QStringLiteral("GRUPO_PRODUTO"),
                                  {{{}, "GRUPO_PRODUTO", 50, Align::Right}, {{}, "DESCRICAO_GRUPO_PRODUTO", largura - 50}},
                                  descricao_rodape("DESCRICAO_GRUPO_PRODUTO"), {}});
            // The two widths add up to largura - 40, which leaves room for the shift of 20 applied
            // to the heading below.
            forms::agrupa_pagina(*r, colunas,
                                 {QStringLiteral("subgrupo"),
                                  QStringLiteral("SUBGRUPO_PRODUTO"),
                                  {{{}, "SUBGRUPO_PRODUTO", 50, Align::Right},
                                   {{}, "DESCRICAO_SUBGRUPO_PRODUTO", largura - 90}},
                                  descricao_rodape("DESCRICAO_SUBGRUPO_PRODUTO"), {}});
            // The subgroup sits inside its group.
            for (report::Element& e : r->band(QStringLiteral("cabecalho_subgrupo")).elements) {
                e.rect.translate(20, 0);
            }
            break;
        case Agrupamento::Localizacao:
            t.setIndexName(numerica ? "IDXLOCALIZACAO_PRODUTO" : "IDXDESCRICAO_LOCAL_PRODUTO");
            forms::agrupa_pagina(*r, colunas,
                                 {QStringLiteral("localizacao"),
                                  QStringLiteral("LOCALIZACAO_PRODUTO"),
                                  {{{}, "LOCALIZACAO_PRODUTO", 50, Align::Right},
                                   {{}, "DESCRICAO_LOCALIZACAO_PRODUTO", largura - 50}},
                                  descricao_rodape("DESCRICAO_LOCALIZACAO_PRODUTO"), {}});
            break;
        case Agrupamento::Nenhum:
            t.setIndexName(numerica ? "IDXPRODUTO" : "IDXDESCRICAO_PRODUTO");
            break;
        }
        return r;
    }

    // The base class finishes closing the window before the process memory is released.
    void done(int resultado) override {
        forms::JanelaRelatorio::done(resultado);
        libera_memoria_processo();
    }

private:
    // Falls back to no grouping when neither of the two grouping boxes is ticked, so the caller
    // needs no case for an empty choice.
    Agrupamento agrupamento() const {
        if (marcada(QStringLiteral("cbagrupar_grupo_subgrupo"))) {
            return Agrupamento::GrupoSubgrupo;
        }
        return marcada(QStringLiteral("cbagrupar_localizacao")) ? Agrupamento::Localizacao : Agrupamento::Nenhum;
    }

    // Returns the statement already executed, tied to the caller's transaction, which must
    // therefore outlive it.
    std::unique_ptr<db::Statement> consulta(db::Transaction& leitura, const std::string& sql) {
        auto st = std::make_unique<db::Statement>(dm->Firebird, sql, &leitura);
        for (const auto& [nome, valor] : parametros()) {
            // The screen's parameters may include some this statement does not mention, so only
            // the names it contains are bound.
            if (st->hasParam(nome)) {
                st->param(nome) = valor;
            }
        }
        st->execute();
        return st;
    }

    // The products of the filter whose stock is controlled, each figure kept to three decimals:
    // the stock with what the documents did taken back, and the row's worth at today's cost or
    // average cost when that stock is above zero.
    void carrega_produtos(db::Transaction& leitura, const std::unordered_map<int, logica::EstoqueDesfeito>& desfeito) {
        // The first bar code is looked up only when it is listed.
        const std::string barra = listagem_.codigo_barra() ? forms::primeiro_codigo_barra().toStdString()
                                                           : std::string("CAST(NULL AS VARCHAR(25))");
        // The filter text has to bring its own WHERE, because the last line begins with AND.
        // Without one, that AND would extend the ON of the last outer join and products without
        // stock control would stay in the list. When the bar code is not listed, the cast null
        // still supplies the I_CODIGO_BARRA column that kTextos asks for.
        auto st = consulta(leitura, kProdutos + barra +
                                        " I_CODIGO_BARRA, PR.CLASSIFICACAO_FISCAL PR_CLASSIFICACAO_FISCAL" + kTabelas +
                                        "\n" + filtro_relatorio.toStdString() + "\n  AND PR.CONTROLA_ESTOQUE = '2'");
        db::ClientDataSet& t = tbtemp();
        // Pairs a target field with a column position, so names are resolved once before the loop
        // and not again for every product.
        struct Copia {
            db::Field* campo;
            int coluna;
        };
        // Generic because the three lists are arrays of different lengths; each is taken by
        // reference, which keeps its size for the loop.
        const auto copias = [&](const auto& lista) {
            std::vector<Copia> v;
            for (const CampoTexto& c : lista) {
                v.push_back({&t.fieldByName(c.campo), st->fieldIndex(c.coluna)});
            }
            return v;
        };
        const std::vector<Copia> textos = copias(kTextos);
        const std::vector<Copia> inteiros = copias(kInteiros);
        const std::vector<Copia> numeros = copias(kNumeros);
        const int produto = st->fieldIndex("PR_CADASTRO");
        const int entrada_composicao = st->fieldIndex("PR_ENTRADA_ESTOQUE_COMPOSICAO");
        db::Field& estoque = t.fieldByName("ESTOQUE");
        // With neither price ticked, PRECO_CUSTO is used for TOTAL, but escolhe_relatorio then
        // leaves the total column out.
        const bool medio = !marcada(QStringLiteral("cblistar_preco_custo")) &&
                           marcada(QStringLiteral("cblistar_preco_custo_medio"));
        db::Field& preco = t.fieldByName(medio ? "CUSTO_MEDIO" : "PRECO_CUSTO");
        db::Field& total = t.fieldByName("TOTAL");
        while (st->next()) {
            t.append();
            for (const Copia& c : textos) {
                c.campo->setValue(st->field(c.coluna).asString());
            }
            for (const Copia& c : inteiros) {
                // A product without a subgroup or location keeps the code null, so it is not
                // confused with a code of 0.
                if (!st->field(c.coluna).isNull()) {
                    c.campo->setValue(st->field(c.coluna).asInteger());
                }
            }
            // Has to run before the correction below, which reads today's stock back from the
            // ESTOQUE field.
            for (const Copia& c : numeros) {
                c.campo->setValue(arredonda_valor(st->field(c.coluna).asDouble(), 3));
            }
            // A product with no entry in the map had nothing to undo and keeps today's stock.
            if (const auto d = desfeito.find(st->field(produto).asInteger()); d != desfeito.end()) {
                const bool so_componentes = st->field(entrada_composicao).asString() == QLatin1String("2");
                // The amount carries its own sign and is added: 10 in stock with -4 to undo gives
                // 6. The sum is rounded again because adding two rounded doubles can leave a tiny
                // residue, which would spoil the test for zero in classes_estoque.
                estoque.setValue(arredonda_valor(estoque.asFloat() + d->second.do_produto(so_componentes).desfeito, 3));
            }
            // Stock of 6 at a price of 2.5 is worth 15, while a stock of -2 counts as 0 and does
            // not reduce the totals. The product is stored unrounded.
            total.setValue(estoque.asFloat() > 0 ? estoque.asFloat() * preco.asFloat() : 0.0);
            t.post();
        }
    }

    // Only the classes ticked stay (none ticked: all of them); the rest leave the list.
    void classes_estoque() {
        const forms::SinaisEstoque s = listagem_.sinais();
        db::ClientDataSet& t = tbtemp();
        // All three equal means all ticked or none ticked, and either way every row stays.
        // Returning is enough, since filtra_dados has already switched the filter off.
        if (s.positivo == s.zerado && s.zerado == s.negativo) {
            return;
        }
        const int estoque = t.fieldByName("ESTOQUE").index();
        // Captures by value because the table keeps the function after this method returns. With
        // positive and zero ticked, a stock of 0 stays and one of -2 is hidden; the row is only
        // filtered, not deleted.
        t.onFilterRecord = [s, estoque](db::ClientDataSet& ds) {
            const double e = ds.field(estoque).asFloat();
            // Comparing with exactly 0 works because every stock was rounded to three decimals
            // when loaded.
            return (s.positivo && e > 0) || (s.zerado && e == 0) || (s.negativo && e < 0);
        };
        t.setFiltered(true);
    }

    // Reads the listing boxes shared with other product reports: active or inactive, the stock
    // signs, and product code or bar code.
    ListagemProduto listagem_;
};

}  // namespace estoque_retroativo

// Registers a factory and not a window: each call of the lambda builds a new dialog and hands its
// ownership to the caller. The key is the same kTela that the declaration uses.
void registra_estoque_produto_retroativo() {
    using namespace estoque_retroativo;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_estoque_produto_retroativo>(pai);
    });
}

}  // namespace zx::relatorios_compras_estoque
