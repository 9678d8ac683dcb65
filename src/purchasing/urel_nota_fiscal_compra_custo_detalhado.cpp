/*
 * Lists purchase invoices item by item with cost, last and new sale price and margin, plain or
 * grouped by supplier. The registered factory builds a window whose filters, options and columns
 * come from declaracao_relatorio(). On a run, filtra_dados() turns the status boxes into an SQL
 * condition kept in situacoes_, which consulta() puts behind the filter it receives, so it has to
 * be set before the query is assembled. ajusta_relatorio() then reshapes the printed bands. The
 * grouping choice is read through porFornecedor() in both the query and the layout, so that the
 * order of the rows fits the group bands.
 */
#include "purchasing/urel_nota_fiscal_compra_custo_detalhado.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "purchasing/filtros_relatorio_compra.h"

#include <QDialog>

#include <memory>

namespace zx {
namespace relatorio_custo {

using forms::ColunaRelatorio;
using report::Align;

const QString kTela = QStringLiteral("frmrel_nota_fiscal_compra_custo_detalhado");
const QString kTitulo = QStringLiteral("Relatório das Notas Fiscais Detalhado (Custo)");

// The order of these columns is part of the contract: the GROUP BY and ORDER BY texts below name
// some of them by position, 15 being I_TOTAL and 20 being OUTRAS, so a column inserted earlier
// shifts those numbers. The two CASE columns split the item total by the nature's code: '2' puts
// it in TOTAL, '1' in OUTRAS. Any other code, or a nature not found by the outer join, leaves 0 in
// both.
const char* const kSelecao =
    R"sql(SELECT N.NUMERO N_NUMERO, N.NUMERO_NOTA_FISCAL N_NUMERO_NOTA_FISCAL,
       N.SERIE_NOTA_FISCAL N_SERIE_NOTA_FISCAL, N.EMISSAO N_EMISSAO, N.RECEBIMENTO N_RECEBIMENTO,
       N.FORNECEDOR N_FORNECEDOR, FO.NOME FO_NOME, N.NATUREZA_OPERACAO N_NATUREZA_OPERACAO, I.SEQ I_SEQ,
       I.PRODUTO I_PRODUTO, I.DESCRICAO_PRODUTO I_DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO I_UNIDADE_PRODUTO,
       I.QUANTIDADE I_QUANTIDADE, I.VALOR I_VALOR, I.TOTAL I_TOTAL, I.PRECO_VENDA_ANTERIOR I_PRECO_VENDA_ANTERIOR,
       I.PRECO_VENDA I_PRECO_VENDA, I.PERCENTUAL_LUCRO I_PERCENTUAL_LUCRO,
       CASE NA.GERA_FATURAMENTO_OPERACIONAL WHEN '2' THEN I.TOTAL ELSE 0 END TOTAL,
       CASE NA.GERA_FATURAMENTO_OPERACIONAL WHEN '1' THEN I.TOTAL ELSE 0 END OUTRAS
  FROM MOV_NOTA_FISCAL_COMPRA N
  LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON (I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO)
  LEFT OUTER JOIN CAD_PESSOA FO ON (FO.CADASTRO = N.FORNECEDOR)
  LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = N.EMPRESA AND NA.CADASTRO = N.NATUREZA_OPERACAO))sql";

// Every column is grouped: the grouping only drops identical rows.
const char* const kAgrupaNota =
    R"sql( GROUP BY N.NUMERO, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL, N.EMISSAO,
          N.RECEBIMENTO, N.FORNECEDOR, FO.NOME, N.NATUREZA_OPERACAO, I.SEQ, I.PRODUTO, I.DESCRICAO_PRODUTO,
          I.UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, 15, 16, 17, 18, 19, 20)sql";
// The same twenty columns as kAgrupaNota, listed supplier first. The sequence inside a GROUP BY
// does not change which rows come out; the sorting is left to the ORDER BY that follows.
const char* const kAgrupaFornecedor =
    R"sql( GROUP BY N.FORNECEDOR, FO.NOME, N.NUMERO, N.NUMERO_NOTA_FISCAL,
          N.SERIE_NOTA_FISCAL, N.EMISSAO, N.RECEBIMENTO, N.NATUREZA_OPERACAO, I.SEQ, I.PRODUTO,
          I.DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, 15, 16, 17, 18, 19, 20)sql";
// The invoice number leads, so the items of one invoice come out together, as the invoice's header
// and footer bands need.
const char* const kOrdemNumerica =
    R"sql( ORDER BY N.NUMERO, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL, N.EMISSAO,
          N.RECEBIMENTO, N.FORNECEDOR, FO.NOME, N.NATUREZA_OPERACAO, I.SEQ, I.PRODUTO, I.DESCRICAO_PRODUTO,
          I.UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, 15, 16)sql";
// Several invoices of a supplier may share a printed number and series, so N.NUMERO still stands
// before any item column and keeps each invoice in one piece. Inside the invoice the items go by
// description, not by sequence.
const char* const kOrdemAlfabetica =
    R"sql( ORDER BY FO.NOME, N.FORNECEDOR, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL,
          N.NUMERO, N.EMISSAO, N.RECEBIMENTO, N.NATUREZA_OPERACAO, I.DESCRICAO_PRODUTO, I.PRODUTO, I.SEQ,
          I.UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, 15, 16)sql";
// Supplier code first: the supplier group breaks when N_FORNECEDOR changes, so its invoices have
// to be adjacent or its subtotal would be split.
const char* const kOrdemFornecedorNumerica =
    R"sql( ORDER BY N.FORNECEDOR, FO.NOME, N.NUMERO, N.NUMERO_NOTA_FISCAL,
          N.SERIE_NOTA_FISCAL, N.EMISSAO, N.RECEBIMENTO, N.NATUREZA_OPERACAO, I.SEQ, I.PRODUTO,
          I.DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, 15, 16)sql";
// The code comes right after the name, so two suppliers with the same name are not interleaved and
// each keeps a single group. Unlike the ungrouped alphabetical order, the items stay in invoice
// sequence.
const char* const kOrdemFornecedorAlfabetica =
    R"sql( ORDER BY FO.NOME, N.FORNECEDOR, N.NUMERO_NOTA_FISCAL,
          N.SERIE_NOTA_FISCAL, N.NUMERO, N.EMISSAO, N.RECEBIMENTO, N.NATUREZA_OPERACAO, I.SEQ, I.PRODUTO,
          I.DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, 15, 16)sql";

// The invoice's line; grouped by supplier, its supplier columns move to the supplier's line.
std::vector<relatorios_compra::ColunaNota> colunas_nota(bool fornecedor) {
    std::vector<relatorios_compra::ColunaNota> c = {
        {"Número", "N_NUMERO", 50, true},     {"Emissão", "N_EMISSAO", 58},
        {"Recto", "N_RECEBIMENTO", 58},       {"Nº Nota", "N_NUMERO_NOTA_FISCAL", 55, true},
        {"Série", "N_SERIE_NOTA_FISCAL", 35}, {"CFOP", "N_NATUREZA_OPERACAO", 55}};
    if (!fornecedor) {
        c.push_back({"Fornec.", "N_FORNECEDOR", 45, true});
        c.push_back({"Nome do Fornecedor", "FO_NOME", 300});
    }
    return c;
}

forms::DeclaracaoRelatorio declaracao_relatorio() {
    using namespace relatorios_compra;
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = QStringLiteral("Relatório das Notas Fiscais de Compra Detalhado");
    // The alias the SELECT gives the invoice table; it has to change together with the query.
    d.alias = QStringLiteral("N");
    d.datas = {filtro_emissao(), filtro_recebimento()};
    d.codigos = {filtro_fornecedor(), filtro_transportadora(), filtro_natureza_operacao(),
                 filtro_produto(),
                 forms::filtro_plano_contas_relatorio(QStringLiteral("N.PLANO_CONTAS"))};
    // The names given to the choices are the keys later passed to marcada(): cbagrupar_fornecedor
    // is what porFornecedor() asks for, so a rename has to be made in both places.
    d.opcoes = {listar_situacoes(true),
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_fornecedor"), QStringLiteral("Fornecedor"), false}}},
                ordem(false)};
    const QString q = QStringLiteral(",0.000");
    const QString v = QStringLiteral(",0.00");
    // The widths also place the subtotals: ajusta_relatorio() adds them up to find where the
    // quantity and total columns begin, so widening a column here moves the footers with it. The
    // field names I_QUANTIDADE and I_TOTAL are looked up there.
    d.colunas = {{QStringLiteral("Produto"), "I_PRODUTO", 50, Align::Right},
                 {QStringLiteral("Descrição do Produto"), "I_DESCRICAO_PRODUTO", 215},
                 {QStringLiteral("UN"), "I_UNIDADE_PRODUTO", 25},
                 {QStringLiteral("Quantidade"), "I_QUANTIDADE", 70, Align::Right, q, true},
                 {QStringLiteral("Custo"), "I_VALOR", 65, Align::Right, v},
                 {QStringLiteral("Total"), "I_TOTAL", 75, Align::Right, v, true},
                 {QStringLiteral("Ult. Preço"), "I_PRECO_VENDA_ANTERIOR", 65, Align::Right, v},
                 {QStringLiteral("R$ Venda"), "I_PRECO_VENDA", 65, Align::Right, v},
                 {QStringLiteral("% Lucro"), "I_PERCENTUAL_LUCRO", 55, Align::Right, v}};
    return d;
}

// The status boxes: their condition and the marks line of the filter band; none ticked lists
// every status and marks all three.
std::pair<std::string, QString> situacoes_custo(bool lancadas, bool pendentes, bool canceladas) {
    // No box ticked means no restriction: the condition is empty and the query runs over every
    // status, which the printed marks have to tell the reader.
    if (!lancadas && !pendentes && !canceladas) {
        return {{}, QStringLiteral(" ( X ) Lançadas    ( X ) Pendentes   ( X ) Canceladas ")};
    }
    // With Lançadas and Canceladas ticked the result is "  AND ((N.STATUS = 'Lançada') OR
    // (N.STATUS = 'Cancelada'))". The " OR " is written only when something already stands in the
    // text.
    std::string condicao;
    const auto junta = [&condicao](bool marcada, const char* situacao) {
        if (marcada) {
            condicao +=
                std::string(condicao.empty() ? "" : " OR ") + "(N.STATUS = '" + situacao + "')";
        }
    };
    junta(lancadas, "Lançada");
    junta(pendentes, "Pendente");
    junta(canceladas, "Cancelada");
    const auto marca = [](bool marcada, const char* texto) {
        return (marcada ? QStringLiteral(" ( X ) ") : QStringLiteral(" (   ) ")) +
               QString::fromUtf8(texto);
    };
    // The outer parentheses hold the OR together; without them the second status would escape the
    // filters joined by AND before it. The leading AND means that this text can only follow an
    // existing condition.
    return {"  AND (" + condicao + ")", marca(lancadas, "Lançadas   ") +
                                            marca(pendentes, "Pendentes  ") +
                                            marca(canceladas, "Canceladas ")};
}

class Tfrmrel_nota_fiscal_compra_custo_detalhado : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_nota_fiscal_compra_custo_detalhado(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_relatorio(), pai) {}

protected:
    void filtra_dados() override {
        const auto [condicao, marcas] =
            situacoes_custo(marcada(QStringLiteral("cbnotas_lancadas")),
                            marcada(QStringLiteral("cbnotas_pendentes")),
                            marcada(QStringLiteral("cbnotas_canceladas")));
        // Kept in a member because consulta() is const and receives just the common filter.
        situacoes_ = condicao;
        // The marks form one line of the printed filter values, closed by the carriage return;
        // they are added before the base class goes on with the run.
        valores_filtro_relatorio += marcas + QChar(13);
        forms::JanelaRelatorio::filtra_dados();
    }

    std::string consulta(const std::string& filtro) const override {
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        // The status condition has to stand before the GROUP BY, with the ordering last. Each
        // grouping is paired with its own two orders; when the numeric box is not ticked the
        // alphabetical one applies.
        std::string sql = std::string(kSelecao) + filtro + situacoes_;
        if (porFornecedor()) {
            return sql + kAgrupaFornecedor +
                   (numerica ? kOrdemFornecedorNumerica : kOrdemFornecedorAlfabetica);
        }
        return sql + kAgrupaNota + (numerica ? kOrdemNumerica : kOrdemAlfabetica);
    }

    void ajusta_relatorio(report::Report& r) override;

private:
    bool porFornecedor() const { return marcada(QStringLiteral("cbagrupar_fornecedor")); }
    // Ready-to-append SQL, replaced at each filtra_dados(); empty means every status.
    std::string situacoes_;
};

void Tfrmrel_nota_fiscal_compra_custo_detalhado::ajusta_relatorio(report::Report& r) {
    using namespace report;
    const bool fornecedor = porFornecedor();
    // The margins are set before the content width is read, since w depends on them and later
    // sizes the filter band and the supplier's closing line.
    r.page.marginLeftMm = r.page.marginRightMm = 7;
    const double w = r.page.contentWidthPx();
    const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
    const Font negrito{QStringLiteral("Arial"), 7, true};

    // The plain layout totals the items of revenue-generating natures only; grouped by
    // supplier, every item.
    const QString somado = fornecedor ? QStringLiteral("I_TOTAL") : QStringLiteral("TOTAL");
    // Redirects the declared total of the I_TOTAL column, found by its name, to the chosen field.
    // With items of 100 under nature code '1' and 50 under '2', the plain report totals 50 and the
    // grouped one 150, while both rows still print their own I_TOTAL.
    for (const auto& t : r.totals()) {
        if (t->name == QStringLiteral("total_I_TOTAL")) {
            t->field = somado;
        }
    }
    double xQuantidade = 0;
    double xTotal = 0;
    {
        double x = 0;
        // Sums the widths of the columns before each one sought: quantity begins at 50 + 215 + 25
        // = 290 and total at 290 + 70 + 65 = 425. A field that is not found would leave its offset
        // at 0.
        for (const ColunaRelatorio& c : declaracao().colunas) {
            if (c.campo == "I_QUANTIDADE") {
                xQuantidade = x;
            } else if (c.campo == "I_TOTAL") {
                xTotal = x;
            }
            x += c.largura;
        }
    }

    // Room for the masked codes (accounts) in the filter band.
    Band& filtro = r.band(QStringLiteral("filtro"));
    filtro.element(QStringLiteral("qrtopcao_filtro_02")).rect = {285, 2, 90, 14};
    Element& valores = filtro.element(QStringLiteral("qrtopcao_filtro_03"));
    // Starts 5 px after the previous element, which ends at 285 + 90 = 375, and takes the rest of
    // the line.
    valores.rect = {380, 2, w - 380, 14};

    if (fornecedor) {
        // This group is added before linha_nota() adds the invoice's, following the
        // supplier-then-invoice order of the grouped query.
        Group& g = r.addGroup(QStringLiteral("fornecedor"), QStringLiteral("N_FORNECEDOR"));
        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("grupo_fornecedor"), 16, &g);
        cab.add(Element::dataField(QStringLiteral("qrdgrupo_fornecedor"), {0, 2, 50, 12},
                                   QStringLiteral("N_FORNECEDOR"), cabecalho, Align::Right));
        cab.add(Element::dataField(QStringLiteral("qrdgrupo_nome"), {56, 2, 400, 12},
                                   QStringLiteral("FO_NOME"), cabecalho));
        r.addTotal(QStringLiteral("fornecedor_quantidade"), QStringLiteral("I_QUANTIDADE"), &g);
        // I_TOTAL is also what somado holds in this branch, so supplier, invoice and general
        // totals add up from the same field.
        r.addTotal(QStringLiteral("fornecedor_total"), QStringLiteral("I_TOTAL"), &g);
        Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_fornecedor"), 18, &g);
        rod.add(Element::label(QStringLiteral("qrlnome_fornecedor"), {0, 3, xQuantidade - 4, 12},
                               {}, cabecalho, Align::Right));
        rod.add(Element::totalField(
            QStringLiteral("qrtfornecedor_quantidade"), {xQuantidade, 3, 66, 12},
            QStringLiteral("fornecedor_quantidade"), QStringLiteral(",0.000"), cabecalho));
        rod.add(Element::totalField(QStringLiteral("qrtfornecedor_total"), {xTotal, 3, 71, 12},
                                    QStringLiteral("fornecedor_total"), QStringLiteral(",0.00"),
                                    cabecalho));
        rod.add(Element::line(QStringLiteral("qrlinha_fornecedor"), {0, 16}, {w, 16}));
        // The label is created empty and filled at print time, because the name changes with each
        // group.
        rod.beforePrint = [](Band& b, Context& c) {
            b.element(QStringLiteral("qrlnome_fornecedor")).text =
                c.text(QStringLiteral("FO_NOME")) + QStringLiteral(" ==>");
        };
    }
    Band& nota =
        relatorios_compra::linha_nota(r, QStringLiteral("N_NUMERO"), colunas_nota(fornecedor));
    // linha_nota() creates the invoice group along with its band; the totals and the footer below
    // hang on that same group.
    Group* g = nota.group;
    r.addTotal(QStringLiteral("nota_quantidade"), QStringLiteral("I_QUANTIDADE"), g);
    // Follows somado, so that the invoice footers agree with the general total in either layout.
    r.addTotal(QStringLiteral("nota_total"), somado, g);
    Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_nota"), 15, g);
    rod.add(Element::label(QStringLiteral("qrltotal_nota"), {0, 1, xQuantidade - 4, 12},
                           QStringLiteral("Total da Nota Fiscal ==>"), negrito, Align::Right));
    // The boxes are 4 px narrower than their columns, 66 for 70 and 71 for 75, which leaves a gap
    // before the next one.
    rod.add(Element::totalField(QStringLiteral("qrtnota_quantidade"), {xQuantidade, 1, 66, 12},
                                QStringLiteral("nota_quantidade"), QStringLiteral(",0.000"),
                                negrito));
    rod.add(Element::totalField(QStringLiteral("qrtnota_total"), {xTotal, 1, 71, 12},
                                QStringLiteral("nota_total"), QStringLiteral(",0.00"), negrito));
}

}  // namespace relatorio_custo

void registra_tela_relatorio_custo_detalhado() {
    // The factory builds a new window for each call and hands its ownership to the caller.
    registerScreen(
        relatorio_custo::kTela, relatorio_custo::kTitulo,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<relatorio_custo::Tfrmrel_nota_fiscal_compra_custo_detalhado>(
                pai);
        });
}

}  // namespace zx
