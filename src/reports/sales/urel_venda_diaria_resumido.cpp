// One line per day with the cash sales, down payments and credit sales of coupons and invoices
// (by the titles' issue date) and the credit received (by the settlements' payment date).

#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/vendas_faturadas.h"

#include "app/registro_telas.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/formato.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <array>
#include <memory>
#include <string>

namespace zx::relatorios_vendas {
namespace venda_diaria_resumido {

using report::Align;
using TipoCampo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmrel_venda_diaria_resumido");
const QString kTitulo = QStringLiteral("Relatório das Vendas Diárias Resumido");

// The titles of coupons and invoices of the period, summed by issue date, for one way of payment.
// Every statement groups on its date plus nothing: the rows of the period read through the index
// and sorted cost less than the index walked in date order, which visits the rows' pages out of
// their order.
CondicaoSql vendas(PagamentoTitulo pagamento) {
    CondicaoSql c{R"sql(SELECT R.EMISSAO + 0 R_EMISSAO, SUM(R.VALOR) R_VALOR
  FROM MOV_CONTAS_RECEBER R
 WHERE R.EMPRESA = :EMPRESA
   AND R.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
)sql",
                  {}};
    c += titulos_cupons_notas("R");
    c += titulos_pagamento("R", pagamento);
    c.texto += " GROUP BY 1";
    return c;
}

// Settlements of credit titles of any document; one whose title row is gone is not credit. The
// outer join keeps the settlements of the period first, read by their date.
CondicaoSql recebimentos() {
    CondicaoSql c{R"sql(SELECT I.DATA_PAGAMENTO + 0 I_DATA_PAGAMENTO, SUM(I.VALOR_PAGO) I_VALOR_PAGO
  FROM MOV_IT_CONTAS_RECEBER I
  LEFT OUTER JOIN MOV_CONTAS_RECEBER R ON (R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA AND R.DOCUMENTO = I.DOCUMENTO AND
       R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO AND R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA)
 WHERE I.EMPRESA = :EMPRESA
   AND I.DATA_PAGAMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL
)sql",
                  {}};
    c += titulos_pagamento("R", PagamentoTitulo::Crediario);
    c.texto += " GROUP BY 1";
    return c;
}

enum Passo { AVista, Entrada, APrazo, Pagamentos };

// The amount field each pass sets, in the order of the passes.
const char* const kCamposPasso[] = {"TOTAL_A_VISTA", "TOTAL_ENTRADA", "TOTAL_A_PRAZO", "TOTAL_PAGAMENTOS"};

// The total fields under the grid, in order; `zero` ones show "0,00" when nothing was summed,
// the others stay blank.
struct CampoTotal {
    const char* nome;
    bool zero;
};
const CampoTotal kTotais[] = {{"edttotal_a_vista", false},
                             {"edttotal_entrada", false},
                             {"edttotal_a_vista_entrada", true},
                             {"edttotal_a_prazo", true},
                             {"edttotal_pagamentos", false}};

// The report's captions, two lines each, by field.
const std::pair<const char*, const char*> kCabecalhos[] = {
    {"TOTAL_A_VISTA", "Total da\nVenda A Vista"},
    {"TOTAL_ENTRADA", "Total da\nVenda c/ Entrada"},
    {"TOTAL_A_VISTA_ENTRADA", "Total da Venda\nA Vista + Entrada"},
    {"TOTAL_A_PRAZO", "Total da\nVenda A Prazo"},
    {"TOTAL_PAGAMENTOS", "Total dos Rectos\nno Crediário"},
};

forms::DeclaracaoRelatorio declaracao_resumido() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::A;
    d.grade = true;
    d.alias = QStringLiteral("R");
    forms::FiltroData data;
    data.coluna = QStringLiteral("R.EMISSAO");
    data.obrigatorio = true;
    d.datas = {data};
    const QString dinheiro = QStringLiteral(",0.00");
    // Summed by the window (the grid's totals) and by the report's summary, not by the frame.
    d.colunas = {{QStringLiteral("Data"), "DATA", 150},
                 {QStringLiteral("Vendas à Vista"), "TOTAL_A_VISTA", 113, Align::Right, dinheiro},
                 {QStringLiteral("Vendas c/ Entrada"), "TOTAL_ENTRADA", 113, Align::Right, dinheiro},
                 {QStringLiteral("A Vista + Entrada"), "TOTAL_A_VISTA_ENTRADA", 113, Align::Right, dinheiro},
                 {QStringLiteral("Vendas à Prazo"), "TOTAL_A_PRAZO", 113, Align::Right, dinheiro},
                 {QStringLiteral("Total Recto Crediário"), "TOTAL_PAGAMENTOS", 113, Align::Right, dinheiro}};
    return d;
}

QLineEdit* campoTotal(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(100);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

class Tfrmrel_venda_diaria_resumido : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_venda_diaria_resumido(QWidget* pai) : forms::JanelaRelatorio(declaracao_resumido(), pai) {
        // The six columns share the grid's width.
        findChild<QTableView*>(QStringLiteral("dbtemp"))->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // The totals go on the frame's "Totais ==>" row; "Geral ==>" closes it.
        for (QHBoxLayout* linha : findChildren<QHBoxLayout*>()) {
            for (int i = 0; i < linha->count(); ++i) {
                auto* rotulo = qobject_cast<QLabel*>(linha->itemAt(i)->widget());
                if (!rotulo || rotulo->text() != QLatin1String("Totais ==>")) {
                    continue;
                }
                for (const CampoTotal& c : kTotais) {
                    linha->addWidget(campoTotal(this, c.nome));
                }
                linha->addWidget(new QLabel(QStringLiteral("Geral ==>"), this));
                linha->addWidget(campoTotal(this, "edttotal_geral"));
                return;
            }
        }
    }

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"DATA", TipoCampo::Date});
        for (const forms::ColunaRelatorio& c : declaracao().colunas) {
            if (c.campo != "DATA") {
                t.addFieldDef({c.campo, TipoCampo::Float});
            }
        }
        t.addIndex("IDXDATA", "DATA");
    }

    void filtra_dados() override {
        db::ClientDataSet& t = tbtemp();
        t.setIndexName("IDXDATA");
        std::array<double, 4> totais{};
        const auto soma_por_dia = [&](const CondicaoSql& consulta, int passo) {
            const char* campo = kCamposPasso[passo];
            auto st = prepara(consulta.texto);
            vincula(*st, consulta);
            st->execute();
            while (st->next()) {
                mescla("DATA", st->field(0));
                t.fieldByName(campo).setValue(arredonda(st->field(1).asDouble()));
                if (passo == AVista || passo == Entrada) {
                    t.fieldByName("TOTAL_A_VISTA_ENTRADA")
                        .setValue(t.fieldByName("TOTAL_A_VISTA").asFloat() + t.fieldByName("TOTAL_ENTRADA").asFloat());
                }
                t.post();
                totais[static_cast<std::size_t>(passo)] += t.fieldByName(campo).asFloat();
            }
        };
        soma_por_dia(vendas(PagamentoTitulo::AVista), AVista);
        soma_por_dia(vendas(PagamentoTitulo::Entrada), Entrada);
        soma_por_dia(vendas(PagamentoTitulo::Crediario), APrazo);
        soma_por_dia(recebimentos(), Pagamentos);
        t.first();

        const double valores[] = {totais[AVista], totais[Entrada], totais[AVista] + totais[Entrada], totais[APrazo],
                                  totais[Pagamentos]};
        for (std::size_t i = 0; i < std::size(kTotais); ++i) {
            mostraTotal(kTotais[i].nome, valores[i], kTotais[i].zero);
        }
        mostraTotal("edttotal_geral", totais[AVista] + totais[Entrada] + totais[APrazo] + totais[Pagamentos], false);
    }

    // Two-line captions and the five sums under their columns.
    void ajusta_relatorio(report::Report& r) override {
        using namespace report;
        for (const auto& [campo, titulo] : kCabecalhos) {
            r.element(QStringLiteral("colunas"), QStringLiteral("qrl") + QString::fromLatin1(campo).toLower()).text =
                QString::fromUtf8(titulo);
        }
        forms::colunas_duas_linhas(r);
        const double inicio = forms::soma_colunas_resumo(
            r, declaracao().colunas, [](const forms::ColunaRelatorio& c) { return c.campo != "DATA"; });
        Band& resumo = r.band(QStringLiteral("resumo"));
        // The caption fills the date column, before the first sum.
        Element& rotulo = resumo.element(QStringLiteral("qrltotal_geral"));
        rotulo.rect = QRectF(0, 4, inicio - 4, 13);
        rotulo.align = Align::Left;
    }

private:
    void mostraTotal(const char* nome, double valor, bool zero) {
        auto* e = findChild<QLineEdit*>(QLatin1String(nome));
        e->setText(valor == 0 && !zero ? QString() : ui::formataNumero(valor, QStringLiteral(",0.00")));
    }
};

}  // namespace venda_diaria_resumido

void registra_venda_diaria_resumido() {
    using namespace venda_diaria_resumido;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_venda_diaria_resumido>(pai);
    });
}

}  // namespace zx::relatorios_vendas
