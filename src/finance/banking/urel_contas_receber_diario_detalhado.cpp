#include "finance/banking/urel_contas_receber_diario_detalhado.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/juros_titulo.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"

#include <QDialog>

#include <algorithm>
#include <memory>

namespace zx::bancario {

double calcula_saldo_atual_titulo(double saldo, const QDate& vencimento, const QDate& ultima_data_pagamento,
                                  bool isento_juros) {
    const double taxa = isento_juros ? 0.0 : dm->qryempresa.fieldByName("TAXA_JUROS_MENSAL").asFloat();
    return calcula_juros_titulo(saldo, vencimento, ultima_data_pagamento, relogio().date(), taxa,
                                dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").asInteger())
        .saldo_atual;
}

void cabecalho_colunas_duas_linhas(report::Report& r) {
    report::Band& b = r.band(QStringLiteral("colunas"));
    b.height = 28;
    for (report::Element& e : b.elements) {
        if (e.kind == report::ElementKind::Line) {
            e.rect.moveTop(27);
        } else {
            e.rect.setHeight(26);
            e.valign = report::VAlign::Bottom;
        }
    }
}

namespace {

using report::Align;
using TipoCampoDiario = db::ColumnInfo::Type;

const QString kTelaDiarioDetalhado = QStringLiteral("frmrel_contas_receber_diario_detalhado");
const QString kTituloDiarioDetalhado = QStringLiteral("Relatório das Contas a Receber Diário Detalhado");

// The sections in the order they print: the box that adds one, its name and its condition.
struct SecaoDiario {
    const char* opcao;
    const char* tipo;
    const char* condicao;
};
const SecaoDiario kSecoesDiario[] = {
    {"cblistar_venda_a_vista", "VENDAS A VISTA", "   AND R.A_VISTA = '2'"},
    {"cblistar_venda_entrada", "VENDAS C/ ENTRADA", "   AND R.ENTRADA = '2'"},
    {"cblistar_pagamento_crediario", "RECEBIMENTOS NO CREDIARIO", "   AND ((R.A_VISTA = '1') AND (R.ENTRADA = '1'))"},
};

const char* const kConsultaDiario = R"sql(SELECT I.CAIXA, I.DOCUMENTO, I.CLIENTE, CL.NOME, R.NUMERO_DOCUMENTO, I.SERIE,
       I.PARCELA, I.SEQ, R.VENCIMENTO, R.VALOR, R.SALDO, R.ULTIMA_DATA_PAGAMENTO, I.DATA_PAGAMENTO,
       I.VALOR_PAGO, I.JUROS_PAGO, I.DESCONTO_CONCEDIDO, CL.CLI_NAO_COBRAR_JUROS_MENSAL
  FROM MOV_IT_CONTAS_RECEBER I
  LEFT OUTER JOIN MOV_CONTAS_RECEBER R ON (R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA AND
       R.DOCUMENTO = I.DOCUMENTO AND R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO AND
       R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA)
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = R.CLIENTE))sql";

forms::DeclaracaoRelatorio declaracao_diario_detalhado() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTelaDiarioDetalhado;
    d.titulo = kTituloDiarioDetalhado;
    d.titulo_relatorio = kTituloDiarioDetalhado;
    d.caminho = forms::Caminho::A;
    d.alias = QStringLiteral("I");
    forms::FiltroData data;
    data.legenda = QStringLiteral("Data do Recebimento");
    data.rotulo = QStringLiteral("Data Recebimento");
    data.coluna = QStringLiteral("I.DATA_PAGAMENTO");
    d.datas = {data};
    d.codigos = filtros_contas_receber();
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {{QStringLiteral("cblistar_venda_a_vista"), QStringLiteral("Vendas a Vista"), true},
                  {QStringLiteral("cblistar_venda_entrada"), QStringLiteral("Vendas com Entrada"), true},
                  {QStringLiteral("cblistar_pagamento_crediario"), QStringLiteral("Recebimentos no Crediário"), true}}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                {QStringLiteral("gbordenar"),
                 QStringLiteral(" Ordem "),
                 true,
                 {{QStringLiteral("cbordem_numerica"), QStringLiteral("Data e Código do Cliente"), false},
                  {QStringLiteral("cbordem_alfabetica"), QStringLiteral("Data e Nome do Cliente"), true}}}};
    const QString dinheiro = QStringLiteral(",0.00");
    d.colunas = {{QStringLiteral("Doc"), "DOCUMENTO", 25},
                 {QStringLiteral("Número"), "NUMERO", 50, Align::Right},
                 {QStringLiteral("Parc"), "PARCELA", 28, Align::Right},
                 {QStringLiteral("Vencto"), "VENCIMENTO", 52},
                 {QStringLiteral("Cliente"), "CLIENTE", 40, Align::Right},
                 {QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 150},
                 {QStringLiteral("Data\nRecto"), "DATA_PAGAMENTO", 52},
                 {QStringLiteral("Valor\nTítulo"), "VALOR", 62, Align::Right, dinheiro, true},
                 {QStringLiteral("Valor\nRecto"), "VALOR_PAGO", 62, Align::Right, dinheiro, true},
                 {QStringLiteral("Juros\nRecto"), "JUROS_PAGO", 52, Align::Right, dinheiro, true},
                 {QStringLiteral("Desconto\nConced."), "DESCONTO_CONCEDIDO", 55, Align::Right, dinheiro, true},
                 {QStringLiteral("Saldo\nTítulo"), "SALDO", 62, Align::Right, dinheiro, true}};
    d.contagem = QStringLiteral("Parcelas");
    return d;
}

class Tfrmrel_contas_receber_diario_detalhado : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_contas_receber_diario_detalhado(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_diario_detalhado(), pai) {}

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"TIPO", TipoCampoDiario::String, 30});
        t.addFieldDef({"CAIXA", TipoCampoDiario::String, 3});
        t.addFieldDef({"DOCUMENTO", TipoCampoDiario::String, 2});
        t.addFieldDef({"VENCIMENTO", TipoCampoDiario::Date});
        t.addFieldDef({"CLIENTE", TipoCampoDiario::Integer});
        t.addFieldDef({"NOME_CLIENTE", TipoCampoDiario::String, 80});
        t.addFieldDef({"NUMERO", TipoCampoDiario::Integer});
        // Text as the titles keep it (a coupon's title carries the coupon year).
        t.addFieldDef({"SERIE", TipoCampoDiario::String, 10});
        t.addFieldDef({"PARCELA", TipoCampoDiario::Integer});
        t.addFieldDef({"SEQ", TipoCampoDiario::Integer});
        t.addFieldDef({"VALOR", TipoCampoDiario::Float});
        t.addFieldDef({"SALDO", TipoCampoDiario::Float});
        t.addFieldDef({"DATA_PAGAMENTO", TipoCampoDiario::Date});
        t.addFieldDef({"VALOR_PAGO", TipoCampoDiario::Float});
        t.addFieldDef({"JUROS_PAGO", TipoCampoDiario::Float});
        t.addFieldDef({"DESCONTO_CONCEDIDO", TipoCampoDiario::Float});
    }

    // One query per ticked section, appended in the order the sections print.
    void filtra_dados() override {
        db::ClientDataSet& t = tbtemp();
        const std::string ordem = marcada(QStringLiteral("cbordem_alfabetica"))
                                      ? " ORDER BY I.DATA_PAGAMENTO, CL.NOME, "
                                      : " ORDER BY I.DATA_PAGAMENTO, I.CLIENTE, ";
        const std::string base = std::string(kConsultaDiario) + filtro_relatorio.toStdString();
        for (const SecaoDiario& s : kSecoesDiario) {
            if (!marcada(QLatin1String(s.opcao))) {
                continue;
            }
            auto st = prepara(base + s.condicao + ordem +
                              "I.CAIXA, I.DOCUMENTO, R.NUMERO_DOCUMENTO, I.SERIE, I.PARCELA, I.SEQ");
            st->execute();
            const QString tipo = QLatin1String(s.tipo);
            while (st->next()) {
                t.append();
                t.fieldByName("TIPO").setValue(tipo);
                t.fieldByName("CAIXA").setValue(st->field(0));
                t.fieldByName("DOCUMENTO").setValue(st->field(1));
                t.fieldByName("CLIENTE").setValue(st->field(2));
                t.fieldByName("NOME_CLIENTE").setValue(st->field(3));
                t.fieldByName("NUMERO").setValue(st->field(4));
                t.fieldByName("SERIE").setValue(st->field(5));
                t.fieldByName("PARCELA").setValue(st->field(6));
                t.fieldByName("SEQ").setValue(st->field(7));
                t.fieldByName("VENCIMENTO").setValue(st->field(8));
                t.fieldByName("VALOR").setValue(arredonda(st->field(9).asDouble()));
                t.fieldByName("SALDO").setValue(calcula_saldo_atual_titulo(
                    st->field(10).asDouble(), st->field(8).asDate(), st->field(11).asDate(),
                    st->field(16).asString() == QLatin1String("2")));
                t.fieldByName("DATA_PAGAMENTO").setValue(st->field(12));
                t.fieldByName("VALOR_PAGO").setValue(arredonda(st->field(13).asDouble()));
                t.fieldByName("JUROS_PAGO").setValue(arredonda(st->field(14).asDouble()));
                t.fieldByName("DESCONTO_CONCEDIDO").setValue(arredonda(st->field(15).asDouble()));
                t.post();
            }
        }
        t.first();
    }

    void ajusta_relatorio(report::Report& r) override {
        using namespace report;
        cabecalho_colunas_duas_linhas(r);
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text =
            QStringLiteral("T.O.T.A.L.  G.E.R.A.L.  ==>");

        Group& g = r.addGroup(QStringLiteral("tipo"), QStringLiteral("TIPO"));
        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("grupo_tipo"), 16, &g);
        cab.add(Element::dataField(QStringLiteral("qrdtipo"), {0, 2, 400, 13}, QStringLiteral("TIPO"), negrito));

        // The section's count and sums, under the columns the summary sums.
        Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_tipo"), 20, &g);
        rod.add(Element::line(QStringLiteral("qrlinha_tipo"), {0, 1}, {w, 1}));
        r.addTotal(QStringLiteral("tipo_parcelas"), {}, &g).function = TotalFunction::Count;
        rod.add(Element::label(QStringLiteral("qrlparcelas_tipo"), {0, 4, 100, 13}, {}, negrito));
        double x = 0;
        double inicio = w;
        for (const forms::ColunaRelatorio& c : declaracao().colunas) {
            if (c.soma) {
                const QString campo = QString::fromStdString(c.campo);
                r.addTotal(QStringLiteral("tipo_") + campo, campo, &g);
                rod.add(Element::totalField(QStringLiteral("qrttipo_") + campo.toLower(), {x, 4, c.largura - 4, 13},
                                            QStringLiteral("tipo_") + campo, c.mascara, negrito, c.alinhamento));
                inicio = std::min(inicio, x);
            }
            x += c.largura;
        }
        rod.add(Element::label(QStringLiteral("qrldescricao_tipo"), {100, 4, inicio - 104, 13},
                               QStringLiteral("T.O.T.A.L.  ==>"), negrito, Align::Right));
        rod.beforePrint = [](Band& b, Context& c) {
            b.element(QStringLiteral("qrlparcelas_tipo")).text =
                QStringLiteral("%1 Parcelas").arg(static_cast<qlonglong>(c.total(QStringLiteral("tipo_parcelas"))));
            b.element(QStringLiteral("qrldescricao_tipo")).text = c.text(QStringLiteral("TIPO")) + QStringLiteral(" ==>");
        };
    }
};

}  // namespace

void registra_tela_relatorio_contas_receber_diario_detalhado() {
    registerScreen(kTelaDiarioDetalhado, kTituloDiarioDetalhado, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_contas_receber_diario_detalhado>(pai);
    });
}

}  // namespace zx::bancario
