/*
 * Registers a report window that lists sales orders one per row, gathered under a heading for each
 * month with a count and sums below. The declaration gives the base window its filters, options
 * and columns, and the constructor adds one more status box to the declared ones. When the report
 * is made, the status choices become conditions, parameters and printed marks, the filter is set
 * between the fixed SELECT and GROUP BY, and the layout adds the month group. Both sort orders
 * begin with year and month, which the grouping relies on.
 */
#include "app/registro_telas.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"
#include "reports/sales/vendas_faturadas.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLayout>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace zx::relatorios_vendas {
namespace pedido_venda_resumido_mensal {

using report::Align;
using report::Band;
using report::BandKind;
using report::Context;
using report::Element;
using report::Font;

const QString kTela = QStringLiteral("frmrel_pedido_venda_resumido_mensal");
const QString kTitulo = QStringLiteral("Relatório dos Pedidos de Venda Resumido Mensal");
const QString kContagem = QStringLiteral("Pedidos");
const QString kDinheiro = QStringLiteral(",0.00");
const QString kQuantidade = QStringLiteral(",0.000");

// The order's stored total; its quantity only from the live items, and an order without one is
// no order of this list (the item condition is in the WHERE).
const char* const kSelecao = R"sql( SELECT EXTRACT(YEAR FROM P.EMISSAO) ANO, EXTRACT(MONTH FROM P.EMISSAO) MES,
        P.NUMERO P_NUMERO, P.EMISSAO P_EMISSAO, P.CLIENTE P_CLIENTE,
        CL.NOME CL_NOME, P.NOME_CONTATO P_NOME_CONTATO, P.FORMA_PAGAMENTO
        P_FORMA_PAGAMENTO, P.VENDEDOR P_VENDEDOR, VE.NOME VE_NOME, P.TOTAL_PEDIDO
        P_TOTAL_PEDIDO, SUM(I.QUANTIDADE) I_QUANTIDADE, IC.DESCRICAO IC_DESCRICAO
 FROM MOV_PEDIDO_VENDA P
 LEFT OUTER JOIN MOV_IT_PEDIDO_VENDA I ON (I.EMPRESA = P.EMPRESA
                                       AND I.NUMERO = P.NUMERO)
 LEFT OUTER JOIN CAD_INSTRUCAO_COBRANCA IC ON (IC.EMPRESA = P.EMPRESA
                                           AND IC.CADASTRO = P.INSTRUCAO_COBRANCA)
 LEFT OUTER JOIN CAD_PESSOA CL ON(CL.CADASTRO = P.CLIENTE)
 LEFT OUTER JOIN CAD_PESSOA VE ON(VE.CADASTRO = P.VENDEDOR))sql";

// 1 and 2 are positions in the SELECT list, the year and the month. The remaining names are the
// other selected columns apart from the summed quantity, so a column added to the SELECT has to be
// added here too.
const char* const kAgrupamento = R"sql(
 GROUP BY 1, 2, P.NUMERO, P.EMISSAO, P.CLIENTE, CL.NOME, P.NOME_CONTATO,
          P.FORMA_PAGAMENTO, P.VENDEDOR, VE.NOME, P.TOTAL_PEDIDO, IC.DESCRICAO)sql";
// Common end of both sort orders; it continues a list that already ends in a comma.
const char* const kFimOrdem = R"sql(
          P.FORMA_PAGAMENTO, P.VENDEDOR, VE.NOME, P.TOTAL_PEDIDO,
          IC.DESCRICAO)sql";

// The " Listar " boxes, in the order of the filter band's marks.
struct StatusPedido {
    const char* caixa;
    const char* legenda;
    // Value compared with P.STATUS, and also the word printed beside the mark on the filter band.
    const char* status;
    // Kept apart from the status because a word such as "Orçamento" has an accent, while the
    // parameter name is plain ASCII.
    const char* parametro;
};
// The entry made apart from the declaration must stay last: the first kStatusDeclarados entries
// are declared, and the one at that index is the box built in the constructor.
const StatusPedido kStatus[] = {
    {"cblistar_pedido_pendente", "Pedidos Pendentes", "Pendente", "STATUS_PENDENTE"},
    {"cblistar_pedido_aprovado", "Pedidos Aprovados", "Aprovado", "STATUS_APROVADO"},
    {"cblistar_pedido_faturado", "Pedidos Faturados", "Faturado", "STATUS_FATURADO"},
    {"cblistar_pedido_cancelado", "Pedidos Cancelados", "Cancelado", "STATUS_CANCELADO"},
    {"cblistar_pedido_orcamento", "Pedidos Orçamento", "Orçamento", "STATUS_ORCAMENTO"},
};
// "Pedidos Orçamento" is kept by "Limpar": it is made apart from the declared options.
constexpr std::size_t kStatusDeclarados = 4;

forms::DeclaracaoRelatorio declaracao_pedidos() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("P");

    forms::FiltroData emissao;
    emissao.chave = QStringLiteral("data_emissao");
    emissao.legenda = QStringLiteral("Data da Emissão");
    emissao.rotulo = QStringLiteral("Emissão");
    emissao.nome_inicial = QStringLiteral("Data Inicial da Emissão");
    emissao.nome_final = QStringLiteral("Data Final da Emissão");
    emissao.coluna = QStringLiteral("P.EMISSAO");
    d.datas = {emissao};

    // "Filtrar" asks only that the person exists; the kind is refused when the field is left.
    forms::FiltroCodigo cliente = filtro_cliente(QStringLiteral("P.CLIENTE"));
    cliente.papel_ao_filtrar = false;
    forms::FiltroCodigo vendedor = filtro_venda_vendedor(QStringLiteral("vendedor"));
    vendedor.coluna = QStringLiteral("P.VENDEDOR");
    vendedor.papel_ao_filtrar = false;
    d.codigos = {cliente, vendedor};

    forms::GrupoOpcoes listar{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}};
    // Stops before the last entry, so the declaration holds four boxes and the fifth is not
    // created twice.
    for (std::size_t i = 0; i < kStatusDeclarados; ++i) {
        const StatusPedido& s = kStatus[i];
        // Only "Faturado" starts marked; the string_view makes the test compare text and not
        // addresses.
        listar.opcoes.push_back({QString::fromLatin1(s.caixa), QString::fromUtf8(s.legenda),
                                 std::string_view(s.status) == "Faturado"});
    }
    d.opcoes = {listar,
                // Always by month: nothing to choose.
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), true, {}},
                forms::ordem_numerica_alfabetica()};
    // Field names are the aliases of the SELECT. The widths total 710 pixels, and the final true
    // marks the two columns that the month's footer adds up.
    d.colunas = {{QStringLiteral("Número"), "P_NUMERO", 50, Align::Right},
                 {QStringLiteral("Emissão"), "P_EMISSAO", 60, Align::Right},
                 {QStringLiteral("Contato"), "P_NOME_CONTATO", 95},
                 {QStringLiteral("Cliente"), "P_CLIENTE", 45, Align::Right},
                 {QStringLiteral("Nome do Cliente"), "CL_NOME", 190},
                 {QStringLiteral("Forma de Pagto"), "P_FORMA_PAGAMENTO", 100},
                 {QStringLiteral("Quantidade"), "I_QUANTIDADE", 80, Align::Right, kQuantidade, true},
                 {QStringLiteral("Total"), "P_TOTAL_PEDIDO", 90, Align::Right, kDinheiro, true}};
    d.contagem = kContagem;
    return d;
}

// "Março / 2021" for the row's month.
QString nome_mes(Context& c) {
    // Used by the month's header and footer alike, so both show the same text. It reads the
    // current row, so it has to be called while a band prints.
    return busca_nome_mes(c.value(QStringLiteral("MES")).toInt()) + QStringLiteral(" / ") +
           c.value(QStringLiteral("ANO")).toString();
}

class Tfrmrel_pedido_venda_resumido_mensal : public forms::JanelaRelatorio {
public:
    // The base has to build the " Listar " box from the declaration first; the extra check box is
    // then added to its layout, after the four declared ones.
    explicit Tfrmrel_pedido_venda_resumido_mensal(QWidget* pai) : forms::JanelaRelatorio(declaracao_pedidos(), pai) {
        auto* listar = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        const StatusPedido& s = kStatus[kStatusDeclarados];
        orcamento_ = new QCheckBox(QString::fromUtf8(s.legenda), listar);
        orcamento_->setObjectName(QString::fromLatin1(s.caixa));
        listar->layout()->addWidget(orcamento_);
    }

protected:
    void monta_membro(QString& filtro) override {
        // Keeps cancelled items out of the sum: an order with a live item of 2 and a cancelled one
        // of 3 shows a quantity of 2, beside its total as stored.
        filtro += QStringLiteral("  AND I.ITEM_CANCELADO = :ITEM_VIVO");
        defineParametro("ITEM_VIVO", QStringLiteral("Não"));

        rotulos_filtro_relatorio += QStringLiteral("Pedidos com Status ==>");
        complemento_filtro_relatorio += QStringLiteral(" ");
        int marcados = 0;
        for (const StatusPedido& s : kStatus) {
            marcados += status_marcado(s) ? 1 : 0;
        }
        // No box marked counts as all five marked, so an empty selection lists everything.
        const bool todos = marcados == 0 || marcados == static_cast<int>(std::size(kStatus));
        QStringList marcas;
        QStringList condicoes;
        for (const StatusPedido& s : kStatus) {
            const bool m = todos || status_marcado(s);
            // Each status is printed, with "( X ) " or "(   ) ", so the band also shows what was
            // left out.
            marcas << (m ? QStringLiteral("( X ) ") : QStringLiteral("(   ) ")) + QString::fromUtf8(s.status);
            // A full selection adds no condition at all, so an order passes whatever its status
            // holds.
            if (!todos && m) {
                condicoes << QStringLiteral("(P.STATUS = :") + QLatin1String(s.parametro) + u')';
                defineParametro(s.parametro, QString::fromUtf8(s.status));
            }
        }
        valores_filtro_relatorio += QStringLiteral("   ") + marcas.join(QStringLiteral("      "));
        // The test avoids an empty pair of brackets, which is not valid SQL. With two boxes marked
        // the text is "  AND ((P.STATUS = :STATUS_FATURADO) OR (P.STATUS = :STATUS_ORCAMENTO))";
        // the outer brackets keep the OR from escaping the other filters.
        if (!condicoes.isEmpty()) {
            filtro += QStringLiteral("  AND (") + condicoes.join(QStringLiteral(" OR ")) + u')';
        }
    }

    std::string consulta(const std::string& filtro) const override {
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        // The brackets around the choice are required, since + binds tighter than ?:. Numeric
        // order sorts by customer code and then order number; alphabetical order by customer name,
        // code and date.
        return std::string(kSelecao) + "\n" + filtro + kAgrupamento +
               (numerica ? "\n ORDER BY 1, 2, P.CLIENTE, CL.NOME, P.NUMERO, P.EMISSAO, P.NOME_CONTATO,"
                         : "\n ORDER BY 1, 2, CL.NOME, P.CLIENTE, P.EMISSAO, P.NUMERO, P.NOME_CONTATO,") +
               kFimOrdem;
    }

    // The month group: its name and year over its orders, their count and sums under them.
    void ajusta_relatorio(report::Report& r) override {
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        // The five status marks hold one line: the band's values get more room and a smaller face.
        Band& filtro = r.band(QStringLiteral("filtro"));
        // The pieces follow one another across the band: 0 to 105, 105 to 240, 243 to 283, and the
        // values from 286 to the right edge.
        filtro.element(QStringLiteral("qrlopcao_filtro")).rect.setWidth(105);
        filtro.element(QStringLiteral("qrtopcao_filtro_01")).rect = {105, 2, 135, 14};
        filtro.element(QStringLiteral("qrtopcao_filtro_02")).rect = {243, 2, 40, 14};
        Element& valores = filtro.element(QStringLiteral("qrtopcao_filtro_03"));
        valores.rect = {286, 2, w - 286, 14};
        valores.font = Font{QStringLiteral("Arial"), 7.5};
        report::Group& g = r.addGroup(QStringLiteral("mes"), QStringLiteral("ANO"));
        // Replaces the plain year as the key, which would put a whole year in one group. March
        // 2021 gives 202103 and March 2022 gives 202203, so the same month of two years stays
        // apart.
        g.key = [](Context& c) {
            return QVariant(c.value(QStringLiteral("ANO")).toInt() * 100 + c.value(QStringLiteral("MES")).toInt());
        };
        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("grupo_mes"), 18, &g);
        // Has no text of its own; the name of the month is written just before the band prints.
        cab.add(Element::label(QStringLiteral("qrlmes"), {0, 3, 300, 13}, {}, negrito));
        cab.beforePrint = [](Band& b, Context& c) { b.element(QStringLiteral("qrlmes")).text = nome_mes(c); };

        // The statement returns one row per order, so counting rows counts the month's orders.
        r.addTotal(QStringLiteral("pedidos_mes"), {}, &g).function = report::TotalFunction::Count;
        Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_mes"), 20, &g);
        double x = 0;
        double inicio = w;
        // Walks the columns to find where each summed one starts: the quantity at 540 and the
        // total at 620, so inicio ends at 540.
        for (const forms::ColunaRelatorio& c : declaracao().colunas) {
            if (c.soma) {
                const QString campo = QString::fromStdString(c.campo);
                // "P_TOTAL_PEDIDO" gives the total "p_total_pedido_mes", and the element that
                // prints it uses the same name after "qrt".
                const QString total = campo.toLower() + QStringLiteral("_mes");
                r.addTotal(total, campo, &g);
                rod.add(Element::totalField(QStringLiteral("qrt") + total, {x, 5, c.largura - 4, 13}, total,
                                            c.mascara, negrito, c.alinhamento));
                inicio = std::min(inicio, x);
            }
            // Moves on for columns without a sum as well, so the totals stay under their own
            // columns.
            x += c.largura;
        }
        // Must follow the loop, as the line and the label below start from the final inicio. At
        // 540 the label is 410 wide and ends at 535, just before the first sum.
        rod.add(Element::line(QStringLiteral("qrlinha_rodape_mes"), {inicio, 1}, {w, 1}));
        rod.add(Element::label(QStringLiteral("qrlcontagem_mes"), {0, 5, 120, 13}, {}, negrito));
        rod.add(Element::label(QStringLiteral("qrlnome_mes"), {125, 5, inicio - 130, 13}, {}, negrito, Align::Right));
        rod.beforePrint = [](Band& b, Context& c) {
            b.element(QStringLiteral("qrlcontagem_mes")).text =
                QStringLiteral("%1 %2")
                    .arg(static_cast<qlonglong>(c.total(QStringLiteral("pedidos_mes"))))
                    .arg(kContagem);
            b.element(QStringLiteral("qrlnome_mes")).text = nome_mes(c) + QStringLiteral(" ==>");
        };
    }

private:
    bool status_marcado(const StatusPedido& s) const {
        // Recognises the extra box by the address of its entry, so callers must pass an element of
        // kStatus itself; a copy would be looked up among the declared boxes instead.
        return &s == &kStatus[kStatusDeclarados] ? orcamento_->isChecked() : marcada(QString::fromLatin1(s.caixa));
    }

    // Created with the " Listar " box as parent, which deletes it; this pointer just reads its
    // state.
    QCheckBox* orcamento_ = nullptr;
};

}  // namespace pedido_venda_resumido_mensal

void registra_pedido_venda_resumido_mensal() {
    using namespace pedido_venda_resumido_mensal;
    // The window is created when the factory is called, not at registration, and ownership passes
    // to the caller.
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_pedido_venda_resumido_mensal>(pai);
    });
}

}  // namespace zx::relatorios_vendas
