/*
 * Offers a report window for condensed sales orders: filters, five status marks and a choice of
 * grouping decide one of six layouts, and that layout decides both the SQL and the printed page.
 * The base window is fed a declaration of the common filters; the overrides add what it lacks,
 * namely the order number range, the status conditions, the query and the page. The layout is
 * worked out afresh from the check boxes whenever it is needed, so the query and the columns agree
 * only while both read the same boxes. Parameters are bound beside the conditions that name them,
 * and the three filter-band texts are extended in step, one line in each per filter.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"
#include "reports/sales/vendas_faturadas.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStringList>
#include <QToolButton>

#include <iterator>
#include <memory>
#include <string>

namespace zx::relatorios_compras_estoque {
namespace pedido_venda_resumido {

using report::Align;

const QString kTela = QStringLiteral("frmrel_pedido_venda_resumido");
const QString kTitulo = QStringLiteral("Relatório dos Pedidos de Venda Resumido");
const QString kDinheiro = QStringLiteral(",0.00");
const QString kQuantidade = QStringLiteral(",0.000");
const QString kPedidos = QStringLiteral("Pedidos");

// The due text of the customer's credit terms: "30 dias", "Dia " and the fixed day, or nothing.
const std::string kVencimento =
    "CASE CL.CLI_PRAZO_VENCIMENTO_CREDIARIO WHEN 'Vencimento p/ 30 Dias' THEN '30 dias' "
    "WHEN 'Vencimento p/ Dia Fixo' THEN 'Dia ' || CL.CLI_DIA_VENCIMENTO_CREDIARIO ELSE '' END";

// The order's amounts come from its live items: the stored order total is not trusted.
const std::string kSelecao = R"sql( SELECT P.NUMERO AS P_NUMERO, P.EMISSAO AS P_EMISSAO, P.CLIENTE AS P_CLIENTE, CL.NOME AS CL_NOME,
        P.NOME_CONTATO AS P_NOME_CONTATO, P.FORMA_PAGAMENTO AS P_FORMA_PAGAMENTO, P.VENDEDOR AS P_VENDEDOR,
        VE.NOME AS VE_NOME, IC.DESCRICAO AS IC_DESCRICAO, CL.CLI_DIA_VENCIMENTO_CREDIARIO, P.STATUS AS P_STATUS,
        SUM(COALESCE(I.TOTAL,0)) + SUM(COALESCE(I.VALOR_FRETE_RATEADO, 0)) +
        SUM(COALESCE(I.VALOR_DESPESA_RATEADO,0)) - SUM(COALESCE(I.VALOR_DESCONTO_RATEADO,0)) AS P_TOTAL_PEDIDO,
        SUM(COALESCE(I.QUANTIDADE,0)) AS I_QUANTIDADE, SUM(I.PESO_BRUTO) AS I_PESO_BRUTO
        , CL.CLI_PRAZO_VENCIMENTO_CREDIARIO
        , )sql" + kVencimento + " AS VENCIMENTO,\n        'Vencimento: ' || " + kVencimento + " AS VENCIMENTO_CLIENTE";
// Goes in only together with the subgroup columns in GROUP BY. I_TOTAL leaves out expenses and
// discounts, unlike P_TOTAL_PEDIDO: items of 100, freight 10, expenses 5 and discount 15 give an
// I_TOTAL of 110 and a P_TOTAL_PEDIDO of 100.
const char* const kSelecaoSubgrupo = R"sql(
        , PR.SUBGRUPO_PRODUTO AS PR_SUBGRUPO_PRODUTO, S.DESCRICAO AS S_DESCRICAO, G.DESCRICAO AS G_DESCRICAO,
        S.GRUPO_PRODUTO AS S_GRUPO_PRODUTO, SUM(COALESCE(I.TOTAL,0)) + SUM(COALESCE(I.VALOR_FRETE_RATEADO,0)) AS I_TOTAL)sql";
// The outer joins keep an order that has no items, no collection instruction or no registered
// customer; the absent side comes back as NULL. Filters refer to the aliases P, I, PR, S, IC and
// CL, so renaming one here breaks conditions built elsewhere in the window.
const char* const kOrigem = R"sql(
 FROM MOV_PEDIDO_VENDA P
 LEFT OUTER JOIN MOV_IT_PEDIDO_VENDA I ON (I.EMPRESA = P.EMPRESA
                                       AND I.NUMERO = P.NUMERO)
 LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA
                                AND PR.CADASTRO = I.PRODUTO)
 LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO S ON (S.EMPRESA = PR.EMPRESA
                                        AND S.CADASTRO = PR.SUBGRUPO_PRODUTO)
 LEFT OUTER JOIN CAD_GRUPO_PRODUTO G ON (G.EMPRESA = S.EMPRESA
                                     AND G.CADASTRO = S.GRUPO_PRODUTO)
 LEFT OUTER JOIN CAD_INSTRUCAO_COBRANCA IC ON (IC.EMPRESA = P.EMPRESA
                                           AND IC.CADASTRO = P.INSTRUCAO_COBRANCA)
 LEFT OUTER JOIN CAD_PESSOA CL ON(CL.CADASTRO = P.CLIENTE))sql";
// Must follow kOrigem, because the join to F reads PR. It is apart since the customer-total query
// selects nothing from VE or F and does without it.
const char* const kPessoas = R"sql(
 LEFT OUTER JOIN CAD_PESSOA VE ON(VE.CADASTRO = P.VENDEDOR)
 LEFT OUTER JOIN CAD_PESSOA F ON(F.CADASTRO = PR.FORNECEDOR))sql";
// Ends both GROUP BY and ORDER BY after a layout's leading columns, hence the opening comma.
// Together they must name every column that kSelecao selects without SUM, including the two
// credit-term columns inside its CASE; a new plain column in the SELECT has to be added here too.
const char* const kCauda =
    ", P.FORMA_PAGAMENTO, P.VENDEDOR, VE.NOME, IC.DESCRICAO, CL.CLI_DIA_VENCIMENTO_CREDIARIO, P.STATUS, "
    "CL.CLI_PRAZO_VENCIMENTO_CREDIARIO";
// For the status layout, which already puts P.STATUS at the head of its lists. Keep it equal to
// kCauda apart from that column.
const char* const kCaudaSemStatus =
    ", P.FORMA_PAGAMENTO, P.VENDEDOR, VE.NOME, IC.DESCRICAO, CL.CLI_DIA_VENCIMENTO_CREDIARIO, "
    "CL.CLI_PRAZO_VENCIMENTO_CREDIARIO";
// The GROUP BY partner of kSelecaoSubgrupo. With it, an order holding items of two subgroups
// yields two rows, each summing only its own items.
const char* const kCaudaSubgrupo = ", PR.SUBGRUPO_PRODUTO, S.DESCRICAO, S.GRUPO_PRODUTO, G.DESCRICAO";

// The " Listar " statuses, in the order of the filter band's marks.
struct StatusPedido {
    const char* caixa;
    const char* legenda;
    const char* status;
    const char* parametro;
};
// One entry drives the check box, the printed mark, the SQL condition and its parameter, so a new
// status needs only a new line here. The status text is compared with P.STATUS as it stands,
// accents included.
const StatusPedido kStatus[] = {
    {"cblistar_pedido_pendente", "Pedidos Pendentes", "Pendente", "STATUS_PENDENTE"},
    {"cblistar_pedido_aprovado", "Pedidos Aprovados", "Aprovado", "STATUS_APROVADO"},
    {"cblistar_pedido_faturado", "Pedidos Faturados", "Faturado", "STATUS_FATURADO"},
    {"cblistar_pedido_cancelado", "Pedidos Cancelados", "Cancelado", "STATUS_CANCELADO"},
    {"cblistar_pedido_orcamento", "Pedidos Orçamentos", "Orçamento", "STATUS_ORCAMENTO"},
};

// ClienteTotal is the one-line-per-customer variant of Cliente, reached through the extra check
// box rather than a grouping option of its own.
enum class Leiaute { Simples, Cliente, ClienteTotal, GrupoSubgrupo, Status, Produto };

// The condition is put on the order's own column, not on the joined IC row, so it does not depend
// on the instruction still being registered.
forms::FiltroCodigo filtro_instrucao_cobranca() {
    forms::FiltroCodigo f;
    f.chave = QStringLiteral("instrucao_cobranca");
    f.legenda = QStringLiteral("Instrução de Cobrança");
    f.rotulo = QStringLiteral("Instrução Cobrança");
    f.assunto = QStringLiteral("Instrução de Cobrança");
    f.tabela = "CAD_INSTRUCAO_COBRANCA";
    f.tela_consulta = QStringLiteral("frmcons_instrucao_cobranca");
    f.tela_cadastro = QStringLiteral("frmcad_instrucao_cobranca");
    f.coluna = QStringLiteral("P.INSTRUCAO_COBRANCA");
    return f;
}

// Describes to the base window the filters and options it is to build. The widget names given here
// are looked up again by the class as plain strings, so a renamed key or box must be changed in
// both places.
forms::DeclaracaoRelatorio declaracao_pedidos() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    // Has to match the alias given to MOV_PEDIDO_VENDA in kOrigem.
    d.alias = QStringLiteral("P");

    forms::FiltroData emissao;
    emissao.chave = QStringLiteral("data_emissao");
    emissao.legenda = QStringLiteral("Data da Emissão");
    emissao.rotulo = QStringLiteral("Emissão");
    emissao.nome_inicial = QStringLiteral("Data Inicial da Emissão");
    emissao.nome_final = QStringLiteral("Data Final da Emissão");
    emissao.coluna = QStringLiteral("P.EMISSAO");
    d.datas = {emissao};

    using relatorios_vendas::filtro_venda_vendedor;
    // The shared filter definitions are reused and only their captions and columns adapted, since
    // in this query the seller sits on the order (P) while subgroup and supplier sit on the
    // product (PR).
    forms::FiltroCodigo vendedor = filtro_venda_vendedor(QStringLiteral("vendedor"));
    vendedor.coluna = QStringLiteral("P.VENDEDOR");
    forms::FiltroCodigo grupo = filtro_venda_vendedor(QStringLiteral("grupo_produto"));
    grupo.rotulo = QStringLiteral("Grupo");
    forms::FiltroCodigo subgrupo = filtro_venda_vendedor(QStringLiteral("subgrupo_produto"));
    subgrupo.rotulo = QStringLiteral("Subgrupo");
    subgrupo.coluna = QStringLiteral("PR.SUBGRUPO_PRODUTO");
    forms::FiltroCodigo fornecedor = filtro_venda_vendedor(QStringLiteral("fornecedor"));
    fornecedor.coluna = QStringLiteral("PR.FORNECEDOR");
    // The order numbers are checked first, before the period.
    d.ordem_validacao = {forms::kValidaMembro};
    // The supplier must remain the last code: monta_membro takes the last line of each filter-band
    // text to be the supplier's when that filter is on.
    d.codigos = {relatorios_vendas::filtro_cliente(QStringLiteral("P.CLIENTE")),
                 vendedor,
                 grupo,
                 subgrupo,
                 filtro_instrucao_cobranca(),
                 fornecedor};

    forms::GrupoOpcoes listar{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}};
    for (const StatusPedido& s : kStatus) {
        // Only "Faturado" starts ticked, so an untouched window reports invoiced orders. The texts
        // are read as UTF-8 because one of them, "Orçamento", is accented.
        listar.opcoes.push_back({QString::fromLatin1(s.caixa), QString::fromUtf8(s.legenda),
                                 QString::fromUtf8(s.status) == QLatin1String("Faturado")});
    }
    d.opcoes = {listar,
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_cliente"), QStringLiteral("Cliente"), false},
                  {QStringLiteral("cbagrupar_grupo_subgrupo"), QStringLiteral("Grupo / SubGrupo"), false},
                  {QStringLiteral("cbagrupar_status"), QStringLiteral("Status"), false},
                  {QStringLiteral("cbagrupar_produto"), QStringLiteral("Produto"), false}}},
                forms::ordem_numerica_alfabetica()};
    d.contagem = kPedidos;
    return d;
}

// The columns of each layout: the status column gives its place to the collection instruction,
// and the total is the items' own (with their freight) under a group or subgroup filter.
std::vector<forms::ColunaRelatorio> colunas(Leiaute l, bool instrucao, bool total_itens) {
    const forms::ColunaRelatorio peso{QStringLiteral("Peso Bruto"), "I_PESO_BRUTO", 62, Align::Right, kQuantidade, true};
    // I_TOTAL exists in the result only when consulta adds kSelecaoSubgrupo, so total_itens must
    // come from the same filtroGrupo() test. The group and subgroup layout keeps P_TOTAL_PEDIDO,
    // which is already summed per subgroup there because of its GROUP BY.
    const std::string total = total_itens && l != Leiaute::GrupoSubgrupo ? "I_TOTAL" : "P_TOTAL_PEDIDO";
    const forms::ColunaRelatorio valor{QStringLiteral("Total"), total, 75, Align::Right, kDinheiro, true};
    // Fills one slot with either the instruction or the status, so the width of the page does not
    // change with the choice; only the heading varies with the layout.
    const auto situacao = [instrucao](const QString& titulo_instrucao, double largura) {
        return instrucao ? forms::ColunaRelatorio{titulo_instrucao, "IC_DESCRICAO", largura}
                         : forms::ColunaRelatorio{QStringLiteral("Status"), "P_STATUS", largura};
    };
    switch (l) {
        case Leiaute::Simples:
            return {{QStringLiteral("Número"), "P_NUMERO", 50, Align::Right},
                    {QStringLiteral("Emissão"), "P_EMISSAO", 58, Align::Right},
                    {QStringLiteral("Cliente"), "P_CLIENTE", 45, Align::Right},
                    {QStringLiteral("Razão Social / Nome do Cliente"), "CL_NOME", 165},
                    situacao(QStringLiteral("Ins. Cobrança"), 100),
                    {QStringLiteral("Venc."), "VENCIMENTO", 50},
                    peso,
                    {QStringLiteral("Quantidade"), "I_QUANTIDADE", 70, Align::Right, kQuantidade, true},
                    valor};
        // Three grouped layouts share one set of columns, since what they group by is printed in
        // the group header instead of on each line.
        case Leiaute::Cliente:
        case Leiaute::GrupoSubgrupo:
        case Leiaute::Status: {
            std::vector<forms::ColunaRelatorio> c{
                {QStringLiteral("Número"), "P_NUMERO", 45, Align::Right},
                {QStringLiteral("Emissão"), "P_EMISSAO", 55, Align::Right},
                {QStringLiteral("Contato"), "P_NOME_CONTATO", 80},
                {l == Leiaute::GrupoSubgrupo ? QStringLiteral("Vendedor") : QStringLiteral("Vend."), "P_VENDEDOR", 40,
                 Align::Right},
                {QStringLiteral("Nome do Vendedor"), "VE_NOME", 105},
                situacao(l == Leiaute::GrupoSubgrupo ? QStringLiteral("Ins. Cobr.") : QStringLiteral("Ins. Cobrança"), 70)};
            // The status layout has no payment method column, though the query still selects it.
            if (l != Leiaute::Status) {
                c.push_back({QStringLiteral("Forma Pagto"), "P_FORMA_PAGAMENTO", 70});
            }
            c.push_back(peso);
            c.push_back({QStringLiteral("Qtde"), "I_QUANTIDADE", 60, Align::Right, kQuantidade, true});
            c.push_back(valor);
            return c;
        }
        // I_TOTAL_PEDIDO is an alias found only in the customer-total query of consulta; the usual
        // P_TOTAL_PEDIDO is not selected there.
        case Leiaute::ClienteTotal:
            return {{QStringLiteral("Cadastro"), "P_CLIENTE", 60, Align::Right},
                    {QStringLiteral("Nome do Cliente \\ Razão Social"), "CL_NOME", 450},
                    {QStringLiteral("Total dos Pedidos"), "I_TOTAL_PEDIDO", 100, Align::Right, kDinheiro, true}};
        case Leiaute::Produto: {
            std::vector<forms::ColunaRelatorio> c{{QStringLiteral("Produto"), "I_PRODUTO", 60, Align::Right},
                                                  {QStringLiteral("Descrição do Produto"), "PR_DESCRICAO",
                                                   instrucao ? 300.0 : 410.0}};
            if (instrucao) {
                c.push_back({QStringLiteral("Ins. Cobrança"), "DESCRICAO_INSTRUCAO_COBRANCA", 110});
            }
            c.push_back({QStringLiteral("Unidade"), "PR_UNIDADE", 60});
            c.push_back({QStringLiteral("Quantidade"), "I_QUANTIDADE", 90, Align::Right, kQuantidade, true});
            return c;
        }
    }
    return {};
}

// Moves the last line of each filter-band text after the lines added since: the supplier's
// line is written with the other codes, but is shown after the statuses.
void desloca_ultima_linha(QString& texto, qsizetype inicio_ultima, qsizetype fim_ultima) {
    // The range is half open and its end includes the closing carriage return. With "A", "B" and
    // "S" each followed by a return, the cut 2 to 4 takes out "B" and its return and puts them
    // after "S".
    const QString linha = texto.mid(inicio_ultima, fim_ultima - inicio_ultima);
    texto.remove(inicio_ultima, fim_ultima - inicio_ultima);
    texto += linha;
}

// Adds to the generic report window the order number range, the two extra " Listar " boxes and the
// rules tying the groupings to queries and pages. The base must have built the declared widgets by
// the time this constructor's body runs, because they are fetched by name and used at once.
class Tfrmrel_pedido_venda_resumido : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_pedido_venda_resumido(QWidget* pai) : forms::JanelaRelatorio(declaracao_pedidos(), pai) {
        auto* listar = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        // Kept as they are by "Limpar": made apart from the declared options.
        cblistar_total_pedidos_ = new QCheckBox(QStringLiteral("Valor Total dos Pedidos"), listar);
        cblistar_total_pedidos_->setObjectName(QStringLiteral("cblistar_total_pedidos"));
        listar->layout()->addWidget(cblistar_total_pedidos_);
        cblistar_instrucao_cobranca_ = new QCheckBox(QStringLiteral("Instrução Cobrança"), listar);
        cblistar_instrucao_cobranca_->setObjectName(QStringLiteral("cblistar_instrucao_cobranca"));
        listar->layout()->addWidget(cblistar_instrucao_cobranca_);

        cbagrupar_cliente_ = findChild<QCheckBox*>(QStringLiteral("cbagrupar_cliente"));
        // The customer total makes sense only under the customer grouping, so its box shows just
        // while that one is ticked. A tick left in the hidden box has no effect, as leiaute()
        // reads it only in the customer branch.
        connect(cbagrupar_cliente_, &QCheckBox::toggled, cblistar_total_pedidos_, &QCheckBox::setVisible);
        // Connecting does not replay the current state, so the starting visibility has to be set
        // by hand.
        cblistar_total_pedidos_->setVisible(false);

        // A group or a subgroup, not both.
        auto* grupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_grupo_produto"));
        auto* subgrupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"));
        for (auto [caixa, outra] : {std::pair{grupo, subgrupo}, std::pair{subgrupo, grupo}}) {
            // Unticking the other box fires its own toggled signal, but with false, so that
            // handler does nothing and the two cannot call each other endlessly. marcaFiltro runs
            // after the untick and so meets the box in its new state.
            connect(caixa, &QCheckBox::toggled, this, [this, outra](bool marcada) {
                if (marcada && outra->isChecked()) {
                    outra->setChecked(false);
                    marcaFiltro(outra);
                }
            });
        }
        criaFaixaNumeros();
    }

protected:
    // The number fields are outside the declaration, so they are reset here. setChecked() does not
    // emit clicked, the signal that shows and hides the range, which is why the range is hidden
    // explicitly.
    void limpa_membro() override {
        cbfiltrar_numero_pedido_->setChecked(false);
        mostraFaixaNumeros(false);
        edtnumero_pedido_inicial_->clear();
        edtnumero_pedido_final_->clear();
        cbfiltrar_numero_pedido_->setFocus();
    }

    // Both ends must be orders that exist, not merely numbers; a blank field fails in the same
    // way. The initial number is tested first, and the first failure gets the message and the
    // focus, then Abort stops the run before the final number is looked at.
    void valida_membro() override {
        if (!cbfiltrar_numero_pedido_->isChecked()) {
            return;
        }
        for (auto [edt, nome] : {std::pair{edtnumero_pedido_inicial_, "Inicial"}, std::pair{edtnumero_pedido_final_, "Final"}}) {
            if (!pedidoExiste(edt->text())) {
                mostra_mensagem(QStringLiteral("Número do Pedido %1 não Informado. Preencha o Campo para Continuar...")
                                    .arg(QLatin1String(nome)));
                edt->setFocus();
                throw Abort();
            }
        }
    }

    // The order range comes first in the filter band.
    void monta_apos_datas(QString& filtro) override {
        if (!cbfiltrar_numero_pedido_->isChecked()) {
            return;
        }
        const QChar fim(13);
        // BETWEEN includes both ends, so the same number in both fields selects that single order.
        // Each placeholder needs its defineParametro call under the same name.
        filtro += QStringLiteral("  AND P.NUMERO BETWEEN :NUMERO_PEDIDO_INICIAL AND :NUMERO_PEDIDO_FINAL");
        defineParametro("NUMERO_PEDIDO_INICIAL", edtnumero_pedido_inicial_->text().toInt());
        defineParametro("NUMERO_PEDIDO_FINAL", edtnumero_pedido_final_->text().toInt());
        // Prepending puts the range above the period line that is already written. All three texts
        // must gain exactly one line, or the label, start and end columns of the band no longer
        // line up.
        rotulos_filtro_relatorio.prepend(QStringLiteral("Nº Pedido ==>") + fim);
        complemento_filtro_relatorio.prepend(edtnumero_pedido_inicial_->text() + fim);
        valores_filtro_relatorio.prepend(QStringLiteral(" a ") + edtnumero_pedido_final_->text() + fim);
    }

    void monta_membro(QString& filtro) override {
        const QChar fim(13);
        // Orders without items stay; cancelled items are left out.
        filtro += QStringLiteral("  AND ((I.PRODUTO IS NULL) OR (I.PRODUTO IS NOT NULL) AND (I.ITEM_CANCELADO = :ITEM_VIVO))");
        defineParametro("ITEM_VIVO", QStringLiteral("Não"));

        // The supplier's line, last of the codes, is moved after the statuses.
        const bool fornecedor = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_fornecedor"))->isChecked();
        // Holds where the supplier's line lies in one band text, as a half-open range of
        // positions.
        struct Corte {
            QString* texto;
            qsizetype inicio = 0;
            qsizetype fim = 0;
        };
        Corte cortes[] = {{&rotulos_filtro_relatorio}, {&complemento_filtro_relatorio}, {&valores_filtro_relatorio}};
        for (Corte& c : cortes) {
            c.fim = c.texto->size();
            // Each text ends in a carriage return at fim - 1, so the search starts one character
            // earlier to find the return of the line before. In "A", return, "B", return, the size
            // is 4, the return at 1 is found and the line starts at 2. If there is no earlier
            // return, -1 + 1 gives 0, the start of the text. The positions stay valid because
            // later lines are only appended.
            c.inicio = fornecedor ? c.texto->lastIndexOf(fim, c.fim - 2) + 1 : c.fim;
        }

        // Testing a column of the outer-joined IC also drops orders that have no collection
        // instruction, since NULL never equals a value. The same box also swaps the status column
        // for the instruction.
        if (instrucao()) {
            filtro += QStringLiteral("  AND IC.DESCONTAR_TITULO_BANCO = '2'");
        }
        rotulos_filtro_relatorio += QStringLiteral("Pedidos com Status ==>") + fim;
        complemento_filtro_relatorio += QStringLiteral(" ") + fim;
        int marcados = 0;
        for (const StatusPedido& s : kStatus) {
            marcados += marcada(QString::fromLatin1(s.caixa)) ? 1 : 0;
        }
        // No mark means the same as all marks: everything is shown as marked and no status
        // condition is written, so even an order whose status is not in kStatus is listed.
        const bool todos = marcados == 0 || marcados == static_cast<int>(std::size(kStatus));
        QStringList marcas;
        QStringList condicoes;
        for (const StatusPedido& s : kStatus) {
            const bool m = todos || marcada(QString::fromLatin1(s.caixa));
            // Every status is printed, marked or not, so the reader also sees which ones were left
            // out.
            marcas << (m ? QStringLiteral("( X ) ") : QStringLiteral("(   ) ")) + QString::fromUtf8(s.status);
            if (!todos && m) {
                condicoes << QStringLiteral("(P.STATUS = :") + QLatin1String(s.parametro) + u')';
                defineParametro(s.parametro, QString::fromUtf8(s.status));
            }
        }
        valores_filtro_relatorio +=
            QStringLiteral("   ") + marcas.join(todos ? QStringLiteral("    ") : QStringLiteral("      ")) + fim;
        if (!condicoes.isEmpty()) {
            // The outer parentheses are needed because AND binds tighter than OR. With pending and
            // approved ticked this adds AND ((P.STATUS = :STATUS_PENDENTE) OR (P.STATUS =
            // :STATUS_APROVADO)).
            filtro += QStringLiteral("  AND (") + condicoes.join(QStringLiteral(" OR ")) + u')';
        }
        if (fornecedor) {
            for (Corte& c : cortes) {
                desloca_ultima_linha(*c.texto, c.inicio, c.fim);
            }
        }
    }

    // Builds the SQL for the current layout around the conditions in filtro. The customer total
    // and product layouts have a SELECT of their own and return early; the others share kSelecao
    // and differ in GROUP BY and ORDER BY. Each alias that colunas() or a group header names must
    // be selected here.
    std::string consulta(const std::string& filtro) const override {
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        const bool por_subgrupo = filtroGrupo();
        // Has to be empty or filled under the same test that adds kSelecaoSubgrupo below, or plain
        // columns would be selected without being grouped.
        const std::string subgrupo = por_subgrupo ? kCaudaSubgrupo : "";
        switch (leiaute()) {
            case Leiaute::ClienteTotal:
                return std::string(" SELECT P.CLIENTE P_CLIENTE, CL.NOME CL_NOME,\n"
                                   "        SUM(COALESCE(I.TOTAL,0)) +\n"
                                   "        SUM(COALESCE(I.VALOR_FRETE_RATEADO,0)) +\n"
                                   "        SUM(COALESCE(I.VALOR_DESPESA_RATEADO,0)) -\n"
                                   "        SUM(COALESCE(I.VALOR_DESCONTO_RATEADO,0)) AS I_TOTAL_PEDIDO") +
                       kOrigem + "\n" + filtro + "\n GROUP BY P.CLIENTE, CL.NOME" + subgrupo +
                       (numerica ? "\n ORDER BY P.CLIENTE, CL.NOME" : "\n ORDER BY CL.NOME, P.CLIENTE") + subgrupo;
            case Leiaute::Produto:
                return std::string(" SELECT I.PRODUTO AS I_PRODUTO, PR.DESCRICAO AS PR_DESCRICAO,\n"
                                   "        PR.UNIDADE AS PR_UNIDADE, IC.DESCRICAO AS DESCRICAO_INSTRUCAO_COBRANCA,\n"
                                   "        SUM(COALESCE(I.QUANTIDADE,0)) AS I_QUANTIDADE") +
                       kOrigem + kPessoas + "\n" + filtro +
                       "\n GROUP BY I.PRODUTO, PR.DESCRICAO, PR.UNIDADE, IC.DESCRICAO" +
                       (numerica ? "\n ORDER BY I.PRODUTO, PR.DESCRICAO, PR.UNIDADE, IC.DESCRICAO"
                                 : "\n ORDER BY PR.DESCRICAO, I.PRODUTO, PR.UNIDADE, IC.DESCRICAO");
            default:
                break;
        }
        const Leiaute l = leiaute();
        std::string sql = kSelecao;
        // The group and subgroup layout needs these columns for its headers even when neither
        // filter is on. It then groups them through its own prefix s, not through subgrupo.
        if (por_subgrupo || l == Leiaute::GrupoSubgrupo) {
            sql += kSelecaoSubgrupo;
        }
        sql += std::string(kOrigem) + kPessoas + "\n" + filtro;
        std::string agrupa;
        std::string ordem;
        // Both lists hold the same five columns, so swapping one for the other changes the order
        // of the lines but never the grouping.
        const std::string pedido_cliente = "P.CLIENTE, CL.NOME, P.NUMERO, P.EMISSAO, P.NOME_CONTATO";
        // The customer code follows the name so that two customers with the same name are not
        // interleaved, which would split their groups in the customer layout.
        const std::string cliente_pedido = "CL.NOME, P.CLIENTE, P.EMISSAO, P.NUMERO, P.NOME_CONTATO";
        switch (l) {
            case Leiaute::Cliente:
                agrupa = pedido_cliente + kCauda + subgrupo;
                ordem = (numerica ? pedido_cliente : cliente_pedido) + kCauda + subgrupo;
                break;
            case Leiaute::GrupoSubgrupo: {
                const std::string s = "PR.SUBGRUPO_PRODUTO, S.DESCRICAO, S.GRUPO_PRODUTO, G.DESCRICAO, ";
                agrupa = s + pedido_cliente + kCauda;
                // The product group leads, then the subgroup, matching the nesting of the two page
                // groups that escolhe_relatorio adds.
                ordem = (numerica ? "S.GRUPO_PRODUTO, G.DESCRICAO, PR.SUBGRUPO_PRODUTO, S.DESCRICAO, " + pedido_cliente
                                  : s + cliente_pedido) +
                        kCauda + subgrupo;
                break;
            }
            case Leiaute::Status:
                agrupa = "P.STATUS, " + pedido_cliente + kCaudaSemStatus + subgrupo;
                // The status must lead whichever order is chosen, so that each status forms one
                // unbroken run of lines under its header.
                ordem = "P.STATUS, " + (numerica ? pedido_cliente : cliente_pedido) + kCaudaSemStatus + subgrupo;
                break;
            default: {
                const std::string pedido = "P.NUMERO, P.EMISSAO, P.CLIENTE, CL.NOME, P.NOME_CONTATO";
                agrupa = pedido + kCauda + subgrupo;
                ordem = (numerica ? pedido : cliente_pedido) + kCauda + subgrupo;
                break;
            }
        }
        return sql + "\n GROUP BY " + agrupa + "\n ORDER BY " + ordem;
    }

    // Starts from the standard page, makes room in its filter band and adds the group headers and
    // footers of the layout. It must read the same boxes as consulta, as the page names fields
    // that only the matching query returns.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const Leiaute l = leiaute();
        // Filled before the page is made, because both the standard page and agrupa_pagina work
        // from these columns.
        colunas_ = colunas(l, instrucao(), filtroGrupo());
        // The customer total prints lines that are customers, not orders, so it is given no
        // counting caption.
        const QString contagem = l == Leiaute::ClienteTotal ? QString()
                                 : l == Leiaute::Produto    ? QStringLiteral("Produtos")
                                                            : kPedidos;
        auto r = forms::pagina_padrao(colunas_, false, papel, contagem);
        // The five status marks hold one line: the band's values get more room and a smaller face.
        report::Band& filtro = r->band(QStringLiteral("filtro"));
        filtro.element(QStringLiteral("qrlopcao_filtro")).rect.setWidth(105);
        // The elements are placed side by side with gaps of 3: 105 + 135 ends at 240 and the next
        // starts at 243, then 243 + 40 ends at 283 and the last starts at 286, taking the rest of
        // the content width. Moving one means shifting those after it.
        filtro.element(QStringLiteral("qrtopcao_filtro_01")).rect = {105, 2, 135, 14};
        filtro.element(QStringLiteral("qrtopcao_filtro_02")).rect = {243, 2, 40, 14};
        report::Element& valores = filtro.element(QStringLiteral("qrtopcao_filtro_03"));
        valores.rect = {286, 2, r->page.contentWidthPx() - 286, 14};
        valores.font = report::Font{QStringLiteral("Arial"), 7.5};
        if (l == Leiaute::ClienteTotal) {
            r->element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text = QStringLiteral("Total.:");
        }
        // Returns a function that is evaluated while printing, so each group shows its own
        // description, followed by an arrow. It keeps only the pointer to the field name, which is
        // fine for the string literals passed here.
        const auto descrito = [](const char* campo) {
            return [campo](report::Context& c) {
                return c.text(QString::fromLatin1(campo)) + QStringLiteral(" ==>");
            };
        };
        forms::GrupoRelatorio g;
        g.contagem = kPedidos;
        switch (l) {
            // The group field must be one by which the query's ORDER BY keeps equal rows together;
            // a value that comes back later would open a second group.
            case Leiaute::Cliente:
                g.nome = QStringLiteral("cliente");
                g.campo = QStringLiteral("P_CLIENTE");
                g.cabecalho = {{{}, "P_CLIENTE", 50, Align::Right}, {{}, "CL_NOME", 300}, {{}, "VENCIMENTO_CLIENTE", 200}};
                g.rotulo = descrito("CL_NOME");
                forms::agrupa_pagina(*r, colunas_, g);
                break;
            // The product group is added before the subgroup nested in it. The same g is reused,
            // so all that differs is set again, while the counting caption carries over.
            case Leiaute::GrupoSubgrupo:
                g.nome = QStringLiteral("grupo");
                g.campo = QStringLiteral("S_GRUPO_PRODUTO");
                g.cabecalho = {{{}, "S_GRUPO_PRODUTO", 50, Align::Right}, {{}, "G_DESCRICAO", 400}};
                g.rotulo = descrito("G_DESCRICAO");
                forms::agrupa_pagina(*r, colunas_, g);
                g.nome = QStringLiteral("subgrupo");
                g.campo = QStringLiteral("PR_SUBGRUPO_PRODUTO");
                g.cabecalho = {{{}, "PR_SUBGRUPO_PRODUTO", 50, Align::Right}, {{}, "S_DESCRICAO", 400}};
                g.rotulo = descrito("S_DESCRICAO");
                forms::agrupa_pagina(*r, colunas_, g);
                break;
            case Leiaute::Status:
                g.nome = QStringLiteral("status");
                g.campo = QStringLiteral("P_STATUS");
                g.cabecalho = {{{}, "P_STATUS", 200}};
                g.rotulo = descrito("P_STATUS");
                forms::agrupa_pagina(*r, colunas_, g);
                break;
            default:
                break;
        }
        return r;
    }

    // Serves only the two order number fields and passes the rest to the base. F3 and F4 are
    // consumed here; a loss of focus is still passed on, as the field needs it for its own work.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == edtnumero_pedido_inicial_ || alvo == edtnumero_pedido_final_) {
            auto* edt = static_cast<QLineEdit*>(alvo);
            // An unknown number is wiped on leaving the field, while a blank is left alone. The
            // consultando_ test matters because opening the lookup also takes the focus away, and
            // the text would be checked while the user is still choosing.
            if (evento->type() == QEvent::FocusOut && !consultando_) {
                if (!edt->text().isEmpty() && !pedidoExiste(edt->text())) {
                    edt->clear();
                }
            } else if (evento->type() == QEvent::KeyPress) {
                const int tecla = static_cast<QKeyEvent*>(evento)->key();
                if (tecla == Qt::Key_F4) {
                    executa([this, edt] { consultaPedido(edt); });
                    return true;
                }
                if (tecla == Qt::Key_F3) {
                    // Zeroed before the order screen opens, so that no document number left from
                    // earlier use is handed to it.
                    numero_documento = 0;
                    abreTela(QStringLiteral("frmmov_pedido_venda"), this);
                    return true;
                }
            }
        }
        return forms::JanelaRelatorio::eventFilter(alvo, evento);
    }

private:
    // "Número": the two order numbers with their lookups, first of the filter box.
    void criaFaixaNumeros() {
        // Relies on the box existing and on its layout being a grid, since both are used straight
        // away.
        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        auto* grade = qobject_cast<QGridLayout*>(gb->layout());
        cbfiltrar_numero_pedido_ = new QCheckBox(QStringLiteral("Número"), gb);
        cbfiltrar_numero_pedido_->setObjectName(QStringLiteral("cbfiltrar_numero_pedido"));
        auto* linha = new QHBoxLayout;
        // Makes one button and field pair. The button and F4 lead to the same lookup, each bound
        // to its own field, and both widgets join faixa_ so that they are shown and hidden
        // together.
        const auto campo = [&](const char* nome_sb, const char* nome_edt) {
            auto* sb = new QToolButton(gb);
            sb->setObjectName(QString::fromLatin1(nome_sb));
            sb->setText(QStringLiteral("..."));
            auto* edt = new QLineEdit(gb);
            edt->setObjectName(QString::fromLatin1(nome_edt));
            edt->setMaximumWidth(90);
            edt->installEventFilter(this);
            connect(sb, &QToolButton::clicked, this, [this, edt] { executa([this, edt] { consultaPedido(edt); }); });
            linha->addWidget(sb);
            linha->addWidget(edt);
            faixa_ << sb << edt;
            return edt;
        };
        edtnumero_pedido_inicial_ = campo("sbpedido_inicial", "edtnumero_pedido_inicial");
        auto* a = new QLabel(QStringLiteral("a"), gb);
        linha->addWidget(a);
        faixa_ << a;
        edtnumero_pedido_final_ = campo("sbpedido_final", "edtnumero_pedido_final");
        linha->addStretch();
        // The first row past those already in use, read once so that the box and its fields share
        // it; adding the box raises rowCount().
        const int r = grade->rowCount();
        grade->addWidget(cbfiltrar_numero_pedido_, r, 0);
        grade->addLayout(linha, r, 1);
        // Uses clicked, not toggled, so the focus moves only when the user acts and not when
        // limpa_membro unticks the box.
        connect(cbfiltrar_numero_pedido_, &QCheckBox::clicked, this, [this](bool marcado) {
            mostraFaixaNumeros(marcado);
            if (marcado) {
                edtnumero_pedido_inicial_->setFocus();
            }
        });
        mostraFaixaNumeros(false);
    }

    // A layout cannot be hidden as a unit, so the buttons, the fields and the label between them
    // are switched one by one.
    void mostraFaixaNumeros(bool visivel) {
        for (QWidget* w : faixa_) {
            w->setVisible(visivel);
        }
    }

    // Tells whether the text names an order of the current company. It queries the database on
    // each call, unless the text is already ruled out as a number.
    bool pedidoExiste(const QString& texto) {
        bool ok = false;
        // The leading zero turns a blank into 0, which is then refused, and "12" into "012", still
        // read as 12. A minus sign ends up inside the text, as in "0-5", so the conversion fails.
        const int numero = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
        if (!ok || numero <= 0) {
            return false;
        }
        db::Statement st(dm->Firebird,
                         "SELECT P.NUMERO, CL.NOME NOME_CLIENTE\n"
                         "FROM MOV_PEDIDO_VENDA P\n"
                         "LEFT OUTER JOIN CAD_PESSOA CL ON(CL.CADASTRO = P.CLIENTE)\n"
                         "WHERE P.EMPRESA = :EMPRESA\n"
                         "  AND P.NUMERO = :NUMERO");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        return st.next() && st.field(0).asInteger() > 0;
    }

    // The lookup lists the orders of every customer: the report's filter is not handed to it.
    void consultaPedido(QLineEdit* edt) {
        texto_retorno.clear();
        // Without this, a code left by an earlier lookup would pass for the choice made now.
        codigo_retorno = 0;
        const QString filtro = filtro_relatorio;
        filtro_relatorio.clear();
        consultando_ = true;
        abreTela(QStringLiteral("frmcons_pedido_venda"), this);
        consultando_ = false;
        filtro_relatorio = filtro;
        titulo_tela_atual = declaracao().titulo;
        const QString numero = QString::number(codigo_retorno);
        // The returned code is checked again, which ties it to the current company. A code of 0 or
        // an unknown order empties the field, even if it held a number before.
        if (codigo_retorno != 0 && pedidoExiste(numero)) {
            edt->setText(numero);
        } else {
            edt->clear();
        }
    }

    // The tests run in a fixed order and the first ticked grouping wins. With "Nenhum" ticked, or
    // nothing at all, the result is the plain list.
    Leiaute leiaute() const {
        if (marcada(QStringLiteral("cbagrupar_cliente"))) {
            return cblistar_total_pedidos_->isChecked() ? Leiaute::ClienteTotal : Leiaute::Cliente;
        }
        if (marcada(QStringLiteral("cbagrupar_grupo_subgrupo"))) {
            return Leiaute::GrupoSubgrupo;
        }
        if (marcada(QStringLiteral("cbagrupar_status"))) {
            return Leiaute::Status;
        }
        if (marcada(QStringLiteral("cbagrupar_produto"))) {
            return Leiaute::Produto;
        }
        return Leiaute::Simples;
    }
    // Decides three things that must agree: the extra subgroup columns, their grouping and the use
    // of I_TOTAL as the total column.
    bool filtroGrupo() const {
        return findChild<QCheckBox*>(QStringLiteral("cbfiltrar_grupo_produto"))->isChecked() ||
               findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"))->isChecked();
    }
    bool instrucao() const { return cblistar_instrucao_cobranca_->isChecked(); }

    QCheckBox* cblistar_total_pedidos_ = nullptr;
    QCheckBox* cblistar_instrucao_cobranca_ = nullptr;
    QCheckBox* cbagrupar_cliente_ = nullptr;
    QCheckBox* cbfiltrar_numero_pedido_ = nullptr;
    QLineEdit* edtnumero_pedido_inicial_ = nullptr;
    QLineEdit* edtnumero_pedido_final_ = nullptr;
    // The widgets that follow the "Número" box, without the box itself.
    QList<QWidget*> faixa_;
    // True only while the order lookup is open; it suspends the check made on leaving a number
    // field.
    bool consultando_ = false;
    std::vector<forms::ColunaRelatorio> colunas_;
};

}  // namespace pedido_venda_resumido

// Makes the window available under its screen name. The factory builds a new window at each call,
// so no filter settings are carried over from one opening to the next.
void registra_pedido_venda_resumido() {
    using namespace pedido_venda_resumido;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_pedido_venda_resumido>(pai);
    });
}

}  // namespace zx::relatorios_compras_estoque
