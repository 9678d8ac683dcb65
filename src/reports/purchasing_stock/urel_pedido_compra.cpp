/*
 * Builds two purchase order report windows, a summary and a detailed one, from a single class
 * whose behaviour depends on a variant record. The declaration handed to the base window sets up
 * periods, code filters and option boxes, and the constructor adds the boxes that the base must
 * not reset. When a report is asked for, the hooks check the input, append conditions and
 * parameters to the filter, and fill the shared text strings of the filter band. The SQL and the
 * page layout are then picked separately from the same tick boxes, so they must agree: a column's
 * field name has to be an alias in the SELECT, and a page group needs rows sorted by its field.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "purchasing/filtros_relatorio_compra.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zx::relatorios_compras_estoque {
namespace pedido_compra {

using report::Align;
using report::Band;
using report::Context;
using report::Element;
using report::Font;

// Three decimals for quantities and two for money; the layouts pass these as the column mask.
const QString kQuantidade = QStringLiteral(",0.000");
const QString kDinheiro = QStringLiteral(",0.00");

// The summary lists orders or suppliers, the detailed one each order's items.
struct Variante {
    // Key under which the screen is registered; it is also given to the base window's declaration.
    QString tela;
    // Serves as the window title, the printed report title and the registered title.
    QString titulo;
    // Picks the item-level SQL and layout, and decides which extra boxes and fields exist in the
    // window.
    bool detalhado;
};

// Windows and the registered factory hold references to these records, so they must stay at
// namespace scope and not become temporaries.
const Variante kResumido{QStringLiteral("frmrel_pedido_compra_resumido"),
                         QStringLiteral("Relatório dos Pedidos de Compra Resumido"), false};
const Variante kDetalhado{QStringLiteral("frmrel_pedido_compra_detalhado"),
                          QStringLiteral("Relatório dos Pedidos de Compra Detalhado"), true};

// The " Listar " boxes, in the order of the filter band's marks. "Limpar" ticks the pending
// box and clears those it names; the confirmed and in-transit boxes keep their state, so they
// are made apart from the declared options.
struct StatusPedido {
    // Object name of the check box; status_marcado finds the box through it, whether the
    // declaration or the constructor made it.
    const char* caixa;
    const char* legenda;
    // Text compared with P.STATUS and also printed beside the mark in the filter band.
    const char* status;
    // SQL parameter name. It must be unique in the table because several ticked statuses are bound
    // in the same statement.
    const char* parametro;
    // True puts the box among the declared options; false makes the constructor insert it at its
    // index in the table.
    bool limpa;
};
// The index in this table is also the box's position in the group, so reordering entries moves
// both the boxes and the printed marks.
const StatusPedido kStatus[] = {
    {"cblistar_pedido_pendente", "Pedidos Pendentes", "Pendente", "STATUS_PENDENTE", true},
    {"cblistar_pedido_enviado", "Pedidos Enviados", "Enviado", "STATUS_ENVIADO", true},
    {"cblistar_pedido_confirmado", "Pedidos Confirmados", "Confirmado", "STATUS_CONFIRMADO", false},
    {"cblistar_pedido_finalizado", "Pedidos Finalizados", "Finalizado", "STATUS_FINALIZADO", true},
    {"cblistar_pedido_transportando", "Pedidos em Transporte", "Transportando",
     "STATUS_TRANSPORTANDO", false},
    {"cblistar_pedido_cancelado", "Pedidos Cancelados", "Cancelado", "STATUS_CANCELADO", true},
    {"cblistar_orcamento", "Orçamentos", "Orçamento", "STATUS_ORCAMENTO", true},
};

// Printed when no status condition is applied. The text repeats the statuses of kStatus by hand,
// in the same order, so a change there has to be made here too.
const QString kTodosStatus = QStringLiteral(
    "( X ) Pendente  ( X ) Enviado  ( X ) Confirmado  ( X ) Finalizado  ( X ) Transportando  ( X ) "
    "Cancelado  "
    "( X ) Orçamento");

// Summary boxes that "Limpar" leaves as they are.
const char* const kValoresPendentes = "cblistar_valores_pendentes";
// These two boxes exclude each other; the constructor links them, and both may be off.
const char* const kComApi = "cblistar_fornecedores_utilizam_api";
const char* const kSemApi = "cblistar_fornecedores_nao_utilizam_api";

// Runs while the base class is being constructed, before v_ is set, which is why the variant comes
// in as an argument.
forms::DeclaracaoRelatorio declaracao_pedido_compra(const Variante& v) {
    forms::DeclaracaoRelatorio d;
    d.tela = v.tela;
    d.titulo = v.titulo;
    d.titulo_relatorio = v.titulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("P");
    d.rotulo_filtro = QStringLiteral("Filtro ==>");

    // Both periods test columns of P, the alias that kOrigem gives to the orders table.
    d.datas = {relatorios_compra::periodo("data_emissao", "Data da Emissão", "Emissão",
                                          "da Emissão", "P.EMISSAO"),
               relatorios_compra::periodo("data_previsao_entrega", "Data da Previsão de Entrega",
                                          "Previsão Entrega", "da Previsão da Entrega",
                                          "P.PREVISAO_ENTREGA")};
    d.codigos = {relatorios_compra::filtro_fornecedor(QStringLiteral("P.FORNECEDOR"))};
    d.codigos.front().prepara_cadastro = forms::prepara_cadastro_fornecedor;
    // Only the detailed report works item by item, so only it filters by product.
    if (v.detalhado) {
        d.codigos.push_back(relatorios_compra::filtro_produto());
    }

    forms::GrupoOpcoes listar{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}};
    // The two boxes with limpa false are skipped here; the constructor puts them back in their
    // places.
    for (const StatusPedido& s : kStatus) {
        if (s.limpa) {
            // Only the pending box starts ticked. The string_view makes this a comparison of text;
            // two plain char pointers would compare addresses.
            listar.opcoes.push_back({QString::fromLatin1(s.caixa), QString::fromUtf8(s.legenda),
                                     std::string_view(s.status) == "Pendente"});
        }
    }
    if (v.detalhado) {
        listar.opcoes.push_back({QStringLiteral("cblistar_observacao"),
                                 QStringLiteral("Listar as Observações"), false});
    }
    forms::GrupoOpcoes agrupar{
        QStringLiteral("gbagrupar"),
        QStringLiteral(" Agrupar por "),
        true,
        {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
         {QStringLiteral("cbagrupar_fornecedor"), QStringLiteral("Fornecedor"), false}}};
    forms::GrupoOpcoes ordem{
        QStringLiteral("gbordenar"),
        QStringLiteral(" Ordem "),
        true,
        {{QStringLiteral("cbordem_alfabetica"), QStringLiteral("Alfabética"), true},
         {QStringLiteral("cbordem_numerica"), QStringLiteral("Numérica"), false}}};
    // The constructor and ordens_por_data look these three boxes up by name in the summary and use
    // them without a null test, so the names must match there.
    if (!v.detalhado) {
        agrupar.opcoes.push_back({QStringLiteral("cbagrupar_fornecedor_totais"),
                                  QStringLiteral("Fornecedor (Totais)"), false});
        ordem.opcoes.push_back(
            {QStringLiteral("cbordem_emissao"), QStringLiteral("Emissão"), false});
        ordem.opcoes.push_back({QStringLiteral("cbordem_previsao_faturamento"),
                                QStringLiteral("Previsão de Faturamento"), false});
    }
    d.opcoes = {listar, agrupar, ordem};
    return d;
}

// ---- the statements ----

// Every summary shape reads the same columns, so the result keeps one set of fields whichever
// layout was asked before; the supplier totals take the order columns as aggregates they do
// not print. Purchase orders carry no billing forecast yet: its column is there, empty.
const char* const kPedidos =
    R"sql( SELECT P.NUMERO P_NUMERO, P.EMISSAO P_EMISSAO, P.FORNECEDOR P_FORNECEDOR, FO.NOME FO_NOME,
        P.NOME_CONTATO P_NOME_CONTATO, P.PREVISAO_ENTREGA P_PREVISAO_ENTREGA,
        P.FORMA_PAGAMENTO P_FORMA_PAGAMENTO, P.TOTAL_PEDIDO P_TOTAL_PEDIDO,
        COALESCE(SUM(I.TOTAL), 0) I_TOTAL_PEDIDO, COALESCE(SUM(I.QUANTIDADE), 0) I_QUANTIDADE,
        CAST(NULL AS DATE) P_PREVISAO_FATURAMENTO)sql";
// One row per supplier. MIN only satisfies the grouping: for a supplier with orders 10 and 12,
// P_NUMERO is 10, while the I_ sums cover the items of both orders.
const char* const kFornecedores =
    R"sql( SELECT MIN(P.NUMERO) P_NUMERO, MIN(P.EMISSAO) P_EMISSAO, P.FORNECEDOR P_FORNECEDOR, FO.NOME FO_NOME,
        MIN(P.NOME_CONTATO) P_NOME_CONTATO, MIN(P.PREVISAO_ENTREGA) P_PREVISAO_ENTREGA,
        MIN(P.FORMA_PAGAMENTO) P_FORMA_PAGAMENTO, MIN(P.TOTAL_PEDIDO) P_TOTAL_PEDIDO,
        COALESCE(SUM(I.TOTAL), 0) I_TOTAL_PEDIDO, COALESCE(SUM(I.QUANTIDADE), 0) I_QUANTIDADE,
        CAST(NULL AS DATE) P_PREVISAO_FATURAMENTO)sql";
// Orders, their items, their supplier and the sales order each item was bought for.
const char* const kOrigem = R"sql(
 FROM MOV_PEDIDO_COMPRA P
 LEFT OUTER JOIN MOV_IT_PEDIDO_COMPRA I ON(I.EMPRESA = P.EMPRESA AND I.NUMERO = P.NUMERO)
 LEFT OUTER JOIN CAD_PESSOA FO ON(FO.CADASTRO = P.FORNECEDOR)
 LEFT OUTER JOIN MOV_PEDIDO_VENDA PV ON (PV.EMPRESA = I.EMPRESA AND PV.NUMERO = I.NUMERO_PEDIDO_VENDA)
)sql";
// Tail of the summary's ORDER BY. The text before it must end in a comma, as every branch that
// adds it does.
const char* const kFimOrdem =
    " P.NOME_CONTATO, P.PREVISAO_ENTREGA, P.FORMA_PAGAMENTO, P.TOTAL_PEDIDO";

// Each item once: the supplier reference is a condition on the product's codes, not a join
// that would repeat the line for every supplier sharing the code. The status is the item's own
// when it was cancelled. The supplier's own code is read for the order's supplier (and, with a
// reference, only that code).
const char* const kItens =
    R"sql( SELECT P.NUMERO P_NUMERO, P.EMISSAO P_EMISSAO, P.FORNECEDOR P_FORNECEDOR, FO.NOME FO_NOME,
        P.NOME_CONTATO P_NOME_CONTATO, P.PREVISAO_ENTREGA P_PREVISAO_ENTREGA, P.FORMA_PAGAMENTO P_FORMA_PAGAMENTO,
        I.SEQ I_SEQ, I.PRODUTO I_PRODUTO, I.DESCRICAO_PRODUTO I_DESCRICAO_PRODUTO,
        I.UNIDADE_PRODUTO I_UNIDADE_PRODUTO, I.QUANTIDADE I_QUANTIDADE, I.VALOR I_VALOR, I.TOTAL I_TOTAL,
        P.STATUS P_STATUS, I.ITEM_CANCELADO I_ITEM_CANCELADO,
        CASE WHEN I.ITEM_CANCELADO = 'Sim' THEN 'Cancelado' ELSE P.STATUS END STATUS_ITEM,
)sql";
// Left without its closing bracket so that consulta can add the reference condition first. FIRST 1
// keeps the subquery to a single value when a supplier has several codes for one product; more
// than one row would be an error in Firebird.
const char* const kCodigoFornecedor = R"sql(
        (SELECT FIRST 1 (IP.CODIGO_BARRA) FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR IP
          WHERE IP.EMPRESA = I.EMPRESA
            AND IP.PRODUTO = I.PRODUTO
            AND IP.FORNECEDOR = P.FORNECEDOR)sql";
// Begins with the alias of the subquery that consulta has just closed, so it must come straight
// after the bracket. PREVISAO_ENTREGA_SITE is null for an item not bought for a sales order.
const char* const kObservacao = R"sql( CODIGO_FORNECEDOR,
        P.OBSERVACAO OBSERVACAO, PV.PREVISAO_ENTREGA_SITE PREVISAO_ENTREGA_SITE)sql";
// Tail of the item ORDER BY, added only after text that ends in a comma.
const char* const kFimItens =
    " I.SEQ, I.PRODUTO, I.DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, I.TOTAL";

// ---- the layouts ----

forms::ColunaRelatorio coluna(const char* titulo, const char* campo, double largura,
                              Align alinhamento = Align::Left, const QString& mascara = {},
                              bool soma = false) {
    // Titles are UTF-8 literals and need fromUtf8 for their accents. The campo must be an alias
    // from the SELECT, and soma marks the columns to be totalled.
    return {QString::fromUtf8(titulo), campo, largura, alinhamento, mascara, soma};
}

// Grouped by supplier, the supplier's code and name are printed in the group header, so they leave
// the line and the form of payment takes up the room.
std::vector<forms::ColunaRelatorio> colunas_resumo(bool fornecedor) {
    const auto quantidade =
        coluna("Quantidade", "I_QUANTIDADE", 85, Align::Right, kQuantidade, true);
    const auto total = coluna("Total", "I_TOTAL_PEDIDO", 95, Align::Right, kDinheiro, true);
    if (fornecedor) {
        return {coluna("Número", "P_NUMERO", 50, Align::Right),
                coluna("Emissão", "P_EMISSAO", 60),
                coluna("Prev. Fatur.", "P_PREVISAO_FATURAMENTO", 64),
                coluna("Previsão", "P_PREVISAO_ENTREGA", 60),
                coluna("Forma de Pagamento", "P_FORMA_PAGAMENTO", 226),
                quantidade,
                total};
    }
    return {coluna("Número", "P_NUMERO", 50, Align::Right),
            coluna("Emissão", "P_EMISSAO", 60),
            coluna("Fornec.", "P_FORNECEDOR", 50, Align::Right),
            coluna("Razão Social / Nome do Fornecedor", "FO_NOME", 246),
            coluna("Previsão", "P_PREVISAO_ENTREGA", 60),
            coluna("Prev. Fatur.", "P_PREVISAO_FATURAMENTO", 64),
            quantidade,
            total};
}

// Uses only fields that mean something for a whole supplier; the other aliases of kFornecedores
// are arbitrary minimums.
std::vector<forms::ColunaRelatorio> colunas_totais() {
    return {coluna("Fornec.", "P_FORNECEDOR", 60, Align::Right),
            coluna("Razão Social / Nome do Fornecedor", "FO_NOME", 450),
            coluna("Total", "I_TOTAL_PEDIDO", 110, Align::Right, kDinheiro, true)};
}

// The item line. The supplier's code takes its room from the description when it is shown.
std::vector<forms::ColunaRelatorio> colunas_itens(bool fornecedor, bool codigo_fornecedor) {
    // Without grouping the description gives up exactly the 85 of the code column (322 - 237), so
    // the line stays 717 wide. With grouping it gives up 78, and the line goes from 695 to 702.
    const double descricao =
        fornecedor ? (codigo_fornecedor ? 222 : 300) : (codigo_fornecedor ? 237 : 322);
    std::vector<forms::ColunaRelatorio> c{
        coluna("Produto", "I_PRODUTO", 50, Align::Right),
        coluna("Descrição do Produto", "I_DESCRICAO_PRODUTO", descricao),
        coluna("Quantidade", "I_QUANTIDADE", 70, Align::Right, kQuantidade, true),
        coluna("UN", "I_UNIDADE_PRODUTO", 25),
        coluna("Valor", "I_VALOR", 65, Align::Right, kDinheiro),
        coluna("Total", "I_TOTAL", 70, Align::Right, kDinheiro, true)};
    // Pushed at this point so that the code lands between Total and Status; the order of the
    // vector is the order on the page.
    if (codigo_fornecedor) {
        c.push_back(coluna("Código Forn.", "CODIGO_FORNECEDOR", 85));
    }
    c.push_back(coluna("Status", "STATUS_ITEM", 60));
    c.push_back(coluna("Prev. Ent.", "PREVISAO_ENTREGA_SITE", 55));
    return c;
}

// Used as the group's label function, so the name is read from the current row while printing and
// not when the page is built.
QString nome_fornecedor(Context& c) {
    return c.text(QStringLiteral("FO_NOME")) + QStringLiteral(" ==>");
}

// The group breaks when P_FORNECEDOR changes, which needs a supplier's rows to be together. The
// grouped ORDER BYs ensure it: even sorted by name, the supplier code comes next, so two suppliers
// with the same name do not mix.
forms::GrupoRelatorio grupo_fornecedor(const QString& contagem) {
    forms::GrupoRelatorio g;
    g.nome = QStringLiteral("fornecedor");
    g.campo = QStringLiteral("P_FORNECEDOR");
    g.cabecalho = {coluna("Fornec.", "P_FORNECEDOR", 60, Align::Right),
                   coluna("Razão Social / Nome do Fornecedor", "FO_NOME", 400)};
    g.rotulo = nome_fornecedor;
    g.contagem = contagem;
    return g;
}

// Read from the company record; a missing field counts as no. It affects only the layout, since
// the detailed SELECT returns CODIGO_FORNECEDOR either way.
bool usa_codigo_fornecedor() {
    const db::Field* f = dm->qryempresa.findField("USA_GRADE_FORNECEDOR_PEDIDO");
    return f && f->asString() == QLatin1String("2");
}

// Serves both variants: the hooks branch on v_.detalhado, and the boxes made in the constructor
// are reached later by object name or through the two member pointers.
class JanelaPedidoCompra : public forms::JanelaRelatorio {
public:
    // The base constructor has to have built the declared groups already, since the code below
    // fetches them by object name and adds to their layouts.
    JanelaPedidoCompra(const Variante& v, QWidget* pai)
        : forms::JanelaRelatorio(declaracao_pedido_compra(v), pai), v_(v) {
        auto* listar = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        auto* lista = static_cast<QVBoxLayout*>(listar->layout());
        int posicao = 0;
        // The counter also advances for boxes that already exist, so a new box lands at its table
        // index. Confirmed goes to 2, after pending and sent; in transit goes to 4, because
        // confirmed already occupies its place by then.
        for (const StatusPedido& s : kStatus) {
            if (!s.limpa) {
                auto* cb = new QCheckBox(QString::fromUtf8(s.legenda), listar);
                cb->setObjectName(QString::fromLatin1(s.caixa));
                lista->insertWidget(posicao, cb);
            }
            ++posicao;
        }
        // These are appended after the statuses, and only the summary has them, so caixa_marcada
        // finds nothing under these names in the detailed window.
        if (!v.detalhado) {
            nova_caixa(listar, kValoresPendentes, QStringLiteral("Apenas Valores Pendentes"));
            QCheckBox* com = nova_caixa(listar, kComApi,
                                        QStringLiteral("Apenas Fornecedores que utilizam a API"));
            QCheckBox* sem = nova_caixa(
                listar, kSemApi, QStringLiteral("Apenas Fornecedores que NÃO utilizam a API"));
            // Links the pair in both directions. Unticking the other box fires its own signal with
            // false, which the handler ignores, so the two do not call each other endlessly.
            for (auto [caixa, outra] : {std::pair{com, sem}, std::pair{sem, com}}) {
                connect(caixa, &QCheckBox::toggled, this, [outra](bool marcada) {
                    if (marcada) {
                        outra->setChecked(false);
                    }
                });
            }
            // Grouped by supplier, the orders sort by supplier: the date orders go away.
            auto* nenhum = findChild<QCheckBox*>(QStringLiteral("cbagrupar_nenhum"));
            connect(nenhum, &QCheckBox::toggled, this, [this](bool marcada) {
                if (marcada) {
                    ordens_por_data(true);
                }
            });
            // Either supplier grouping ticks the alphabetical order, even if the numerical one was
            // chosen before. The numerical box stays visible and can be ticked again; consulta
            // honours it for both groupings.
            for (const char* nome : {"cbagrupar_fornecedor", "cbagrupar_fornecedor_totais"}) {
                connect(findChild<QCheckBox*>(QString::fromLatin1(nome)), &QCheckBox::toggled, this,
                        [this](bool marcada) {
                            if (marcada) {
                                findChild<QCheckBox*>(QStringLiteral("cbordem_alfabetica"))
                                    ->setChecked(true);
                                ordens_por_data(false);
                            }
                        });
            }
        } else {
            // The supplier's reference: a text typed as the supplier knows it, with no lookup.
            auto* opcoes = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
            auto* grade = static_cast<QGridLayout*>(opcoes->layout());
            cbfiltrar_referencia_ = new QCheckBox(QStringLiteral("Referência"), opcoes);
            cbfiltrar_referencia_->setObjectName(QStringLiteral("cbfiltrar_referencia"));
            edtreferencia_ = new QLineEdit(opcoes);
            edtreferencia_->setObjectName(QStringLiteral("edtreferencia"));
            // Matches the VARCHAR(25) to which consulta casts the reference.
            edtreferencia_->setMaxLength(25);
            edtreferencia_->setVisible(false);
            // Read before anything is added, so the box and its field share one new row below the
            // existing filters.
            const int linha = grade->rowCount();
            grade->addWidget(cbfiltrar_referencia_, linha, 0);
            grade->addWidget(edtreferencia_, linha, 1);
            // Unticking only hides the field and keeps its text; monta_membro and consulta look at
            // the box, so the leftover text has no effect.
            connect(cbfiltrar_referencia_, &QCheckBox::toggled, this, [this](bool marcada) {
                edtreferencia_->setVisible(marcada);
                if (marcada) {
                    edtreferencia_->setFocus();
                }
            });
            // On Enter or loss of focus, a reference unknown to the company is erased without a
            // message. The message comes later from valida_membro, which rejects the empty field.
            connect(edtreferencia_, &QLineEdit::editingFinished, this, [this] {
                if (!edtreferencia_->text().isEmpty() && !referencia_existe()) {
                    edtreferencia_->clear();
                }
            });
        }
    }

protected:
    // Covers only what the declared options do not. Unticking the reference box also hides its
    // field through the toggled signal, and the date orders are shown directly because toggled
    // fires only on a change of state.
    void limpa_membro() override {
        if (v_.detalhado) {
            cbfiltrar_referencia_->setChecked(false);
            edtreferencia_->clear();
        } else {
            ordens_por_data(true);
        }
    }

    // An empty reference and an unknown one are both refused, since referencia_existe returns
    // false for either. Focus is set before the throw, which leaves the hook at once.
    void valida_membro() override {
        if (v_.detalhado && cbfiltrar_referencia_->isChecked() && !referencia_existe()) {
            mostra_mensagem(
                QStringLiteral("Referência não Informada. Preencha o Campo para Continuar..."));
            edtreferencia_->setFocus();
            throw Abort();
        }
    }

    // Supplier (and product) came from the frame; the summary's item options, the reference and
    // the statuses follow, the statuses last with no closing return.
    void monta_membro(QString& filtro) override {
        // Every piece added to filtro starts with AND, so the text received must already hold a
        // condition.
        if (!v_.detalhado) {
            // Testing PV in the WHERE drops items with no sales order, despite the outer join. The
            // sums shrink with it: an order with a 100 item for a pending sale and a 40 item for
            // stock shows 100.
            if (caixa_marcada(kValoresPendentes)) {
                // Only the items bought for a sales order still pending.
                filtro += QStringLiteral("  AND PV.STATUS = :STATUS_ITEM_PENDENTE");
                // Named apart from STATUS_PENDENTE, the order's own status parameter, because both
                // can occur in the same statement.
                defineParametro("STATUS_ITEM_PENDENTE", QStringLiteral("Pendente"));
                linha_filtro(QStringLiteral("Status do item ==>"), QStringLiteral(" "),
                             QStringLiteral("Pendente "));
            }
            if (caixa_marcada(kComApi)) {
                filtro += QStringLiteral("  AND FO.EXPORTAR_API_FORNECEDOR = :USA_API ");
                defineParametro("USA_API", QStringLiteral("2"));
                linha_filtro(QStringLiteral("API ==>"), QStringLiteral(" "),
                             QStringLiteral("Somente fornecedores que utilizam a API "));
            } else if (caixa_marcada(kSemApi)) {
                // COALESCE counts a null flag as not using the API. Without it, null <> '2' would
                // be unknown and those suppliers would vanish from the list.
                filtro +=
                    QStringLiteral("  AND COALESCE(FO.EXPORTAR_API_FORNECEDOR, '') <> :USA_API ");
                defineParametro("USA_API", QStringLiteral("2"));
                linha_filtro(QStringLiteral("API ==>"), QStringLiteral(" "),
                             QStringLiteral("Somente fornecedores que NÃO utilizam a API "));
            }
        } else if (cbfiltrar_referencia_->isChecked()) {
            // A code held by any supplier of the product is enough to select the item. The printed
            // code is looked up for the order's supplier alone, so it can be empty on an item
            // selected here.
            filtro += QStringLiteral(
                "  AND EXISTS(SELECT 1 FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR RF WHERE RF.EMPRESA = "
                "I.EMPRESA "
                "AND RF.PRODUTO = I.PRODUTO AND RF.CODIGO_BARRA = :REFERENCIA)");
            // Used twice, in the condition above and in the CODIGO_BARRA column of consulta.
            // REFERENCIA_CODIGO carries the same text into the supplier code subquery; consulta
            // writes both names only while the box is ticked.
            defineParametro("REFERENCIA", edtreferencia_->text());
            defineParametro("REFERENCIA_CODIGO", edtreferencia_->text());
            linha_filtro(QStringLiteral("Referência do Fornecedor ==>"), edtreferencia_->text(),
                         QString());
        }

        rotulos_filtro_relatorio += QStringLiteral("Pedidos com Status ==>");
        complemento_filtro_relatorio += QStringLiteral(" ");
        int marcados = 0;
        // Counted beforehand because the choice between no filter and a list of conditions depends
        // on the total.
        for (const StatusPedido& s : kStatus) {
            marcados += status_marcado(s) ? 1 : 0;
        }
        QStringList marcas;
        QStringList condicoes;
        // A mark is made for each status, ticked or not, but a condition and a parameter only for
        // the ticked ones.
        for (const StatusPedido& s : kStatus) {
            const bool m = status_marcado(s);
            if (v_.detalhado) {
                marcas << (m ? QStringLiteral("( X ) ") : QStringLiteral("(   ) ")) +
                              QString::fromUtf8(s.status);
            } else {
                marcas << (m ? QStringLiteral("( X ) ") : QStringLiteral("(  ) ")) +
                              QString::fromUtf8(s.status);
            }
            if (m) {
                // Typed wider than the column: "Transportando" is longer than the status it is
                // compared with.
                condicoes << QStringLiteral("(P.STATUS = CAST(:") + QLatin1String(s.parametro) +
                                 QStringLiteral(" AS VARCHAR(25)))");
                defineParametro(s.parametro, QString::fromUtf8(s.status));
            }
        }
        // The summary filters on every ticked status, all seven included (other statuses drop
        // out); the detailed window takes all seven as no filter at all.
        const bool todos =
            marcados == 0 || (v_.detalhado && marcados == static_cast<int>(std::size(kStatus)));
        // With nothing ticked, no status is filtered, so the band prints all of them as marked and
        // not seven empty brackets.
        valores_filtro_relatorio += (v_.detalhado ? QStringLiteral("   ") : QString()) +
                                    (todos ? kTodosStatus : marcas.join(QStringLiteral("  ")));
        if (!todos) {
            // The outer brackets are needed because AND binds tighter than OR. With pending and
            // sent ticked, the result is AND ((P.STATUS = CAST(:STATUS_PENDENTE ...)) OR (P.STATUS
            // = CAST(:STATUS_ENVIADO ...))).
            filtro += QStringLiteral("  AND (") + condicoes.join(QStringLiteral(" OR ")) + u')';
        }
    }

    // Joins a column list, kOrigem, the filter and the grouping and sorting, in that order. The
    // aliases stay the same within each variant, so the columns of escolhe_relatorio find their
    // fields whichever boxes are ticked.
    std::string consulta(const std::string& filtro) const override {
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        const bool fornecedor = marcada(QStringLiteral("cbagrupar_fornecedor"));
        if (v_.detalhado) {
            const bool referencia = cbfiltrar_referencia_->isChecked();
            std::string sql = kItens;
            // The column exists with or without a reference, which keeps the set of fields
            // constant. The CAST gives the parameter, or the null, a type that neither has by
            // itself in a select list.
            sql += referencia ? "        CAST(:REFERENCIA AS VARCHAR(25)) CODIGO_BARRA,"
                              : "        CAST(NULL AS VARCHAR(25)) CODIGO_BARRA,";
            sql += kCodigoFornecedor;
            // Must go in before the bracket closes, so that it restricts the subquery and not the
            // report.
            if (referencia) {
                sql += "\n            AND IP.CODIGO_BARRA = :REFERENCIA_CODIGO";
            }
            sql += ")";
            sql += kObservacao;
            sql += kOrigem + filtro;
            // Supplier first and order number next, so that order groups nest inside supplier
            // groups. Within an order, the numerical option lists items by sequence and the
            // alphabetical one by description, then sequence.
            if (fornecedor) {
                sql +=
                    numerica
                        ? "\n ORDER BY P.FORNECEDOR, FO.NOME, P.NUMERO, P.EMISSAO, P.NOME_CONTATO, "
                          "P.PREVISAO_ENTREGA, P.FORMA_PAGAMENTO,"
                        : "\n ORDER BY FO.NOME, P.FORNECEDOR, P.NUMERO, P.EMISSAO, P.NOME_CONTATO, "
                          "P.PREVISAO_ENTREGA, P.FORMA_PAGAMENTO, I.DESCRICAO_PRODUTO, I.SEQ, "
                          "I.PRODUTO, "
                          "I.UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, I.TOTAL";
                // Only the numerical text ends in a comma; the alphabetical one already names its
                // item columns.
                if (numerica) {
                    sql += kFimItens;
                }
                return sql;
            }
            // P.NUMERO comes ahead of the item columns in both orders, which keeps an order's
            // lines together for the group on P_NUMERO. Both texts end in a comma for kFimItens.
            sql += numerica
                       ? "\n ORDER BY P.NUMERO, P.EMISSAO, P.FORNECEDOR, FO.NOME, P.NOME_CONTATO, "
                         "P.PREVISAO_ENTREGA, P.FORMA_PAGAMENTO,"
                       : "\n ORDER BY FO.NOME, P.FORNECEDOR, P.NUMERO, P.EMISSAO, P.NOME_CONTATO, "
                         "P.PREVISAO_ENTREGA, P.FORMA_PAGAMENTO,";
            return sql + kFimItens;
        }
        // The date orders have no meaning for one row per supplier, so anything but numerical
        // sorts by name.
        if (marcada(QStringLiteral("cbagrupar_fornecedor_totais"))) {
            return std::string(kFornecedores) + kOrigem + filtro +
                   "\n GROUP BY P.FORNECEDOR, FO.NOME" +
                   (numerica ? "\n ORDER BY P.FORNECEDOR, FO.NOME"
                             : "\n ORDER BY FO.NOME, P.FORNECEDOR");
        }
        std::string sql = std::string(kPedidos) + kOrigem + filtro;
        // Grouping by the order's columns gives one row per order. An order with no items still
        // appears, with sums of 0, if the filter lets it through: the join is outer and the sums
        // use COALESCE.
        if (fornecedor) {
            sql +=
                "\n GROUP BY P.FORNECEDOR, FO.NOME, P.NUMERO, P.EMISSAO, P.NOME_CONTATO, "
                "P.PREVISAO_ENTREGA, "
                "P.FORMA_PAGAMENTO, P.TOTAL_PEDIDO";
            sql += numerica ? "\n ORDER BY P.FORNECEDOR, FO.NOME, P.NUMERO, P.EMISSAO,"
                            : "\n ORDER BY FO.NOME, P.FORNECEDOR, P.NUMERO, P.EMISSAO,";
            return sql + kFimOrdem;
        }
        sql +=
            "\n GROUP BY P.NUMERO, P.EMISSAO, P.FORNECEDOR, FO.NOME, P.NOME_CONTATO, "
            "P.PREVISAO_ENTREGA, "
            "P.FORMA_PAGAMENTO, P.TOTAL_PEDIDO";
        // Tested in turn, with the supplier's name as the fallback when none of these boxes is
        // ticked. Each text ends in a comma for kFimOrdem.
        if (numerica) {
            sql += "\n ORDER BY P.NUMERO, P.EMISSAO, P.FORNECEDOR, FO.NOME,";
        } else if (marcada(QStringLiteral("cbordem_emissao"))) {
            sql += "\n ORDER BY P.EMISSAO, P.NUMERO, FO.NOME, P.FORNECEDOR,";
        } else if (marcada(QStringLiteral("cbordem_previsao_faturamento"))) {
            // Orders hold no billing forecast: the delivery forecast stands in for it.
            sql += "\n ORDER BY P.PREVISAO_ENTREGA, P.NUMERO, FO.NOME, P.FORNECEDOR, P.EMISSAO,";
        } else {
            sql += "\n ORDER BY FO.NOME, P.FORNECEDOR, P.EMISSAO, P.NUMERO,";
        }
        return sql + kFimOrdem;
    }

    // Reads the boxes that consulta reads; a new grouping has to be added in both places, or the
    // page will ask for rows in an order the SQL does not give.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const bool fornecedor = marcada(QStringLiteral("cbagrupar_fornecedor"));
        if (!v_.detalhado) {
            if (!fornecedor && marcada(QStringLiteral("cbagrupar_fornecedor_totais"))) {
                return forms::pagina_padrao(colunas_totais(), false, papel,
                                            QStringLiteral("Fornecedores"));
            }
            const auto colunas = colunas_resumo(fornecedor);
            auto r = forms::pagina_padrao(colunas, false, papel, QStringLiteral("Pedidos"));
            if (fornecedor) {
                forms::agrupa_pagina(*r, colunas, grupo_fornecedor(QStringLiteral("Pedidos")));
            }
            return r;
        }
        const auto colunas = colunas_itens(fornecedor, usa_codigo_fornecedor());
        auto r = forms::pagina_padrao(colunas, false, papel);
        // Added before the order group, matching the SQL, where the supplier sorts ahead of the
        // order number. The empty count text leaves this group without the caption that the
        // summary uses.
        if (fornecedor) {
            forms::GrupoRelatorio g = grupo_fornecedor({});
            forms::agrupa_pagina(*r, colunas, g);
        }
        forms::GrupoRelatorio pedido;
        // observacao_no_rodape looks for the bands cabecalho_pedido and rodape_pedido, so changing
        // this name would break that lookup.
        pedido.nome = QStringLiteral("pedido");
        pedido.campo = QStringLiteral("P_NUMERO");
        pedido.cabecalho = {coluna("Nº Pedido", "P_NUMERO", 50, Align::Right),
                            coluna("Emissão", "P_EMISSAO", 60)};
        // With no supplier group above it, the order header has to name the supplier itself;
        // otherwise the freed room goes to the form of payment, 300 against 160.
        if (!fornecedor) {
            pedido.cabecalho.push_back(coluna("Fornec.", "P_FORNECEDOR", 45, Align::Right));
            pedido.cabecalho.push_back(coluna("Fornecedor", "FO_NOME", 220));
        }
        pedido.cabecalho.push_back(coluna("Contato", "P_NOME_CONTATO", 120));
        pedido.cabecalho.push_back(coluna("Previsão", "P_PREVISAO_ENTREGA", 60));
        pedido.cabecalho.push_back(
            coluna("Forma de Pagto", "P_FORMA_PAGAMENTO", fornecedor ? 300 : 160));
        pedido.rotulo = [](Context&) { return QStringLiteral("Total do Pedido ==>"); };
        forms::agrupa_pagina(*r, colunas, pedido);
        // Must follow agrupa_pagina for the order group, because it changes the header and footer
        // bands of that group.
        observacao_no_rodape(*r);
        return r;
    }

    // The band's labels are long ("Referência do Fornecedor ==>") and the seven status marks
    // hold one line: the three columns in one smaller face (their lines stay side by side), the
    // values with more room.
    void ajusta_relatorio(report::Report& r) override {
        const double w = r.page.contentWidthPx();
        Band& filtro = r.band(QStringLiteral("filtro"));
        filtro.element(QStringLiteral("qrlopcao_filtro")).rect.setWidth(55);
        // Each column starts 2 after the previous one ends: 55 + 140 + 2 = 197 and 197 + 38 + 2 =
        // 237. The last takes the rest of the page, so a content width of 700 leaves it 463.
        const std::pair<const char*, QRectF> colunas[] = {
            {"qrtopcao_filtro_01", {55, 2, 140, 14}},
            {"qrtopcao_filtro_02", {197, 2, 38, 14}},
            {"qrtopcao_filtro_03", {237, 2, w - 237, 14}}};
        for (const auto& [nome, caixa] : colunas) {
            Element& e = filtro.element(QString::fromLatin1(nome));
            e.rect = caixa;
            e.font.pointSize = 6.0;
        }
    }

    // QDialog sends both accept and reject through done, so the memory call runs however the
    // window is closed, after the base has finished.
    void done(int resultado) override {
        forms::JanelaRelatorio::done(resultado);
        libera_memoria_processo();
    }

private:
    // Appends at the end of the group's layout. The group is the Qt parent and so owns the box,
    // and the object name is what caixa_marcada searches for.
    QCheckBox* nova_caixa(QGroupBox* grupo, const char* nome, const QString& legenda) {
        auto* cb = new QCheckBox(legenda, grupo);
        cb->setObjectName(QString::fromLatin1(nome));
        grupo->layout()->addWidget(cb);
        return cb;
    }

    // For the summary only: the detailed window does not declare these boxes, and the lookups are
    // used without a null test.
    void ordens_por_data(bool visiveis) {
        findChild<QCheckBox*>(QStringLiteral("cbordem_emissao"))->setVisible(visiveis);
        findChild<QCheckBox*>(QStringLiteral("cbordem_previsao_faturamento"))->setVisible(visiveis);
    }

    // The three strings are parallel columns of the band, so each call ends a line in all of them.
    // A filter with no code passes a blank and still takes its line; skipping one string would
    // shift the later filters out of step.
    static void linha_filtro(const QString& rotulo, const QString& codigo, const QString& valor) {
        const QChar fim(13);
        rotulos_filtro_relatorio += rotulo + fim;
        complemento_filtro_relatorio += codigo + fim;
        valores_filtro_relatorio += valor + fim;
    }

    // Also the boxes made apart from the declared options.
    bool caixa_marcada(const char* nome) const {
        // A box that this window does not have counts as unticked.
        const auto* cb = findChild<QCheckBox*>(QString::fromLatin1(nome));
        return cb && cb->isChecked();
    }
    bool status_marcado(const StatusPedido& s) const { return caixa_marcada(s.caixa); }

    // Looks for the exact code in the current company, under any supplier and any product.
    bool referencia_existe() const {
        db::Statement st(dm->Firebird,
                         "SELECT CODIGO_BARRA FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR "
                         "WHERE EMPRESA = :EMPRESA AND CODIGO_BARRA = :CODIGO_BARRA");
        st.param("EMPRESA") = empresa_atual;
        st.param("CODIGO_BARRA") = edtreferencia_->text();
        st.execute();
        // The emptiness test makes a blank reference fail even if the table holds a blank code.
        return !edtreferencia_->text().isEmpty() && st.next();
    }

    // Each order's footer shows its own observation when asked: taken as the order's header
    // prints, shown under the totals in a memo that grows with the text.
    void observacao_no_rodape(report::Report& r) {
        // Read once while the report is built and copied into the handler, so ticking the box
        // later does not alter a report already made.
        const bool listar = marcada(QStringLiteral("cblistar_observacao"));
        // Shared by the two handlers below, which live on in the report after this function
        // returns: the header writes the text and the footer reads it.
        auto observacao = std::make_shared<QString>();
        Band& cab = r.band(QStringLiteral("cabecalho_pedido"));
        // The handler already on the band is copied into the capture before being replaced, and is
        // called first, so whatever the grouping installed keeps working.
        cab.beforePrint = [observacao, antes = cab.beforePrint](Band& b, Context& c) {
            if (antes) {
                antes(b, c);
            }
            *observacao = c.text(QStringLiteral("OBSERVACAO"));
        };
        Band& rod = r.band(QStringLiteral("rodape_pedido"));
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        rod.add(Element::label(QStringLiteral("qrlobservacao"), {0, 20, 70, 13},
                               QStringLiteral("Observação:"), negrito));
        Element memo = Element::memo(QStringLiteral("qrmobservacao"), {75, 20, w - 75, 13}, {},
                                     Font{QStringLiteral("Arial"), 8.25});
        memo.autoStretch = true;
        rod.add(memo);
        Element regra = Element::line(QStringLiteral("qrlinha_observacao"), {0, 25}, {w, 25});
        regra.anchorBottom = true;
        rod.add(regra);
        // The same footer band is reused for every order, so visibility, text, height and line
        // position are all set again at each printing; otherwise one order's state would carry
        // over to the next.
        rod.beforePrint = [observacao, listar, antes = rod.beforePrint](Band& b, Context& c) {
            if (antes) {
                antes(b, c);
            }
            const bool mostra = listar && !observacao->isEmpty();
            b.element(QStringLiteral("qrlobservacao")).visible = mostra;
            Element& m = b.element(QStringLiteral("qrmobservacao"));
            m.visible = mostra;
            m.text = mostra ? observacao->trimmed() : QString();
            // With an observation, the memo spans 20 to 33, the line sits at 36 and the band is 38
            // high. Without one, the line moves up to 25 and the band shrinks to 28.
            b.height = mostra ? 38 : 28;
            Element& linha = b.element(QStringLiteral("qrlinha_observacao"));
            linha.rect.moveTop(mostra ? 36 : 25);
        };
    }

    // A reference, not a copy: the variant must outlive the window, as the namespace constants do.
    const Variante& v_;
    // Null in the summary window, like the field below it; both may be used only where
    // v_.detalhado is true.
    QCheckBox* cbfiltrar_referencia_ = nullptr;
    QLineEdit* edtreferencia_ = nullptr;
};

// The factory captures v by reference and builds a window whenever it is called, so a local or
// temporary variant must not be passed.
void registra(const Variante& v) {
    registerScreen(v.tela, v.titulo, [&v](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<JanelaPedidoCompra>(v, pai);
    });
}

}  // namespace pedido_compra

// Both screens become available only once this has been called.
void registra_pedido_compra() {
    pedido_compra::registra(pedido_compra::kResumido);
    pedido_compra::registra(pedido_compra::kDetalhado);
}

}  // namespace zx::relatorios_compras_estoque
