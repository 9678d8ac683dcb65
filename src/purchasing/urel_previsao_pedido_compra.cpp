/*
 * Lists the instalments of purchase forecasts either as one run ordered by due date or grouped by
 * supplier with a count and subtotal. A single box, read through agrupado, decides both the ORDER
 * BY chosen in consulta and the layout built in ajusta_relatorio, and the two must agree because
 * the groups rely on sorted rows. In the grouped layout the supplier's columns leave the detail
 * line, the remaining ones close up, and the supplier's name passes from group header to group
 * footer through a shared string.
 */
#include "purchasing/urel_previsao_pedido_compra.h"

#include "app/registro_telas.h"
#include "forms/relatorio.h"
#include "purchasing/filtros_relatorio_compra.h"

#include <QDialog>

#include <memory>

namespace zx {
namespace relatorio_previsao {

using forms::ColunaRelatorio;
using report::Align;

// One row per instalment: a forecast with three instalments gives three rows with the same P
// columns. A supplier missing from CAD_PESSOA still keeps its rows, with a null name. The WHERE
// has to come from the filter appended after the joins.
const char* const kSelecao = R"sql(SELECT P.NUMERO P_NUMERO, P.EMISSAO P_EMISSAO, P.PREVISAO_FATURAMENTO P_PREVISAO_FATURAMENTO,
       P.FORNECEDOR P_FORNECEDOR, FO.NOME FO_NOME, P.NUMERO_PEDIDO P_NUMERO_PEDIDO, I.SEQ I_SEQ,
       I.VENCIMENTO I_VENCIMENTO, I.VALOR I_VALOR
  FROM MOV_PREVISAO_PEDIDO_COMPRA P
  LEFT JOIN MOV_IT_PREVISAO_PEDIDO_COMPRA I ON I.EMPRESA = P.EMPRESA AND I.NUMERO = P.NUMERO
  LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = P.FORNECEDOR)sql";

// The grouping covers every selected column and aggregates nothing, so it merely folds identical
// rows. The supplier's code comes before the due date: if codes 12 and 40 share a name, sorting by
// date right after the name would mix their instalments and restart the group on P_FORNECEDOR
// again and again.
const char* const kAgrupado = R"sql( GROUP BY P.FORNECEDOR, FO.NOME, P.NUMERO, P.EMISSAO, P.PREVISAO_FATURAMENTO,
          P.NUMERO_PEDIDO, I.SEQ, I.VENCIMENTO, I.VALOR
 ORDER BY FO.NOME, P.FORNECEDOR, I.VENCIMENTO, P.NUMERO, P.EMISSAO, P.PREVISAO_FATURAMENTO, P.NUMERO_PEDIDO,
          I.SEQ, I.VALOR)sql";

// The flat list runs by due date first; the supplier's name only settles the order within one day.
const char* const kSimples = R"sql( ORDER BY I.VENCIMENTO, FO.NOME, P.FORNECEDOR, P.NUMERO, P.EMISSAO, P.PREVISAO_FATURAMENTO,
          P.NUMERO_PEDIDO, I.SEQ, I.VALOR)sql";

using relatorios_compra::periodo;

forms::DeclaracaoRelatorio declaracao_relatorio() {
    forms::DeclaracaoRelatorio d;
    d.tela = QStringLiteral("frmrel_previsao_pedido_compra");
    d.titulo = QStringLiteral("Relatório da Previsão dos Pedidos de Compra");
    d.titulo_relatorio = d.titulo;
    d.alias = QStringLiteral("P");
    d.datas = {periodo("emissao", "Data da Emissão", "Emissão", "da Emissão", "P.EMISSAO"),
               periodo("vencimento", "Data do Vencimento", "Vencimento", "do Vencimento", "I.VENCIMENTO"),
               periodo("previsao_faturamento", "Data da Previsão de Faturamento", "Prev. Faturamento",
                       "da Previsão de Faturamento", "P.PREVISAO_FATURAMENTO")};
    forms::FiltroCodigo f;
    f.chave = QStringLiteral("fornecedor");
    f.legenda = f.rotulo = f.assunto = f.papel = QStringLiteral("Fornecedor");
    f.tabela = "CAD_PESSOA";
    f.campo_nome = "NOME";
    // People are not kept per company here, which matches the join to CAD_PESSOA on CADASTRO
    // alone.
    f.por_empresa = false;
    f.coluna_papel = "TIPO_FORNECEDOR";
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    f.tela_consulta = QStringLiteral("frmcons_pessoa");
    f.coluna = QStringLiteral("P.FORNECEDOR");
    d.codigos = {f};
    d.opcoes = {{QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_fornecedor"), QStringLiteral("Fornecedor"), false}}}};
    // ajusta_relatorio compares the names P_FORNECEDOR and FO_NOME literally and derives element
    // names from the rest, so a renamed field must be changed there too. The true at the end of
    // Valor marks it as the summed column.
    d.colunas = {{QStringLiteral("Número"), "P_NUMERO", 50, Align::Right},
                 {QStringLiteral("Nº Pedido"), "P_NUMERO_PEDIDO", 80},
                 {QStringLiteral("Parc."), "I_SEQ", 35, Align::Right},
                 {QStringLiteral("Emissão"), "P_EMISSAO", 62},
                 {QStringLiteral("Vencto"), "I_VENCIMENTO", 62},
                 {QStringLiteral("Prev. Fat."), "P_PREVISAO_FATURAMENTO", 62},
                 {QStringLiteral("Fornec."), "P_FORNECEDOR", 50, Align::Right},
                 {QStringLiteral("Nome do Fornecedor"), "FO_NOME", 230},
                 {QStringLiteral("Valor"), "I_VALOR", 85, Align::Right, QStringLiteral(",0.00"), true}};
    d.contagem = QStringLiteral("Parcelas");
    return d;
}

class Tfrmrel_previsao_pedido_compra : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_previsao_pedido_compra(QWidget* pai) : forms::JanelaRelatorio(declaracao_relatorio(), pai) {}

protected:
    std::string consulta(const std::string& filtro) const override {
        // A forecast without instalments is never listed.
        return std::string(kSelecao) + filtro + "  AND I.SEQ IS NOT NULL" + (agrupado() ? kAgrupado : kSimples);
    }

    // The flat list keeps the layout built from the declaration; everything below applies to the
    // grouped one.
    void ajusta_relatorio(report::Report& r) override {
        if (!agrupado()) {
            return;
        }
        using namespace report;
        // The supplier's columns move into the group header; the others close up.
        double x = 0;
        // Receives the new left edge of the summed column, to which subtotal and labels are
        // aligned. The visible widths before Valor are 50, 80, 35, 62, 62 and 62, so it becomes
        // 351.
        double xValor = 0;
        for (const ColunaRelatorio& c : declaracao().colunas) {
            const QString campo = QString::fromStdString(c.campo).toLower();
            const bool fornecedor = c.campo == "P_FORNECEDOR" || c.campo == "FO_NOME";
            // A column's caption and its data field share the lower-case field name behind
            // different prefixes, such as qrli_valor and qrdi_valor. Both must move together or
            // captions would stand over the wrong data.
            for (auto [banda, prefixo] : {std::pair{"colunas", "qrl"}, std::pair{"detalhe", "qrd"}}) {
                Element& e = r.element(QString::fromLatin1(banda), QString::fromLatin1(prefixo) + campo);
                e.visible = !fornecedor;
                e.rect.moveLeft(x);
            }
            if (c.soma) {
                r.element(QStringLiteral("resumo"), QStringLiteral("qrt") + campo).rect.moveLeft(x);
                xValor = x;
            }
            // A hidden column takes no width, so the next visible one starts where it would have
            // stood.
            if (!fornecedor) {
                x += c.largura;
            }
        }
        // The label keeps its distance of 200 from the total, here 351 - 200 = 151, and the lower
        // bound stops it from leaving the page on the left.
        r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).rect.moveLeft(std::max(0.0, xValor - 200));

        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        Group& g = r.addGroup(QStringLiteral("fornecedor"), QStringLiteral("P_FORNECEDOR"));
        Band& cabecalho = r.addBand(BandKind::GroupHeader, QStringLiteral("grupo_fornecedor"), 18, &g);
        cabecalho.add(Element::dataField(QStringLiteral("qrdgrupo_fornecedor"), {0, 3, 50, 13},
                                         QStringLiteral("P_FORNECEDOR"), negrito, Align::Right));
        cabecalho.add(Element::dataField(QStringLiteral("qrdgrupo_nome"), {56, 3, 400, 13}, QStringLiteral("FO_NOME"),
                                         negrito));
        // Both callbacks run after this function has returned, so they share ownership of the
        // string; a reference to a local would dangle. The header stores the name and the footer
        // of the same group prints it, independent of the row current at that moment.
        auto nome = std::make_shared<QString>();
        cabecalho.beforePrint = [nome](Band&, Context& c) { *nome = c.text(QStringLiteral("FO_NOME")); };

        // Rows are instalments, so counting them needs no expression. Both totals are tied to the
        // supplier's group rather than to the whole report.
        r.addTotal(QStringLiteral("contagem_fornecedor"), {}, &g).function = TotalFunction::Count;
        r.addTotal(QStringLiteral("total_fornecedor"), QStringLiteral("I_VALOR"), &g);
        Band& rodape = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_fornecedor"), 20, &g);
        rodape.add(Element::line(QStringLiteral("qrlinha_fornecedor"), {0, 1}, {w, 1}));
        rodape.add(Element::label(QStringLiteral("qrlcontagem_fornecedor"), {0, 4, 150, 13}, {}, negrito));
        // The text stays empty until the footer prints. With Valor at 351 the label is 197 wide
        // and ends at 347, 4 before the subtotal.
        rodape.add(Element::label(QStringLiteral("qrlnome_fornecedor"), {150, 4, std::max(0.0, xValor - 154), 13}, {},
                                  negrito, Align::Right));
        rodape.add(Element::totalField(QStringLiteral("qrttotal_fornecedor"), {xValor, 4, 81, 13},
                                       QStringLiteral("total_fornecedor"), QStringLiteral(",0.00"), negrito));
        rodape.beforePrint = [nome](Band& b, Context& c) {
            // The total is cast to a whole number so that the count reads as "3 Parcelas", without
            // decimals.
            b.element(QStringLiteral("qrlcontagem_fornecedor")).text =
                QStringLiteral("%1 Parcelas").arg(static_cast<qlonglong>(c.total(QStringLiteral("contagem_fornecedor"))));
            b.element(QStringLiteral("qrlnome_fornecedor")).text = *nome + QStringLiteral(" ==>");
        };
    }

private:
    bool agrupado() const { return marcada(QStringLiteral("cbagrupar_fornecedor")); }
};

}  // namespace relatorio_previsao

void registra_tela_relatorio_previsao_pedido_compra() {
    // The screen name repeats the one in declaracao_relatorio; change both together.
    registerScreen(QStringLiteral("frmrel_previsao_pedido_compra"),
                   QStringLiteral("Relatório da Previsão dos Pedidos de Compra"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<relatorio_previsao::Tfrmrel_previsao_pedido_compra>(pai);
                   });
}

}  // namespace zx
