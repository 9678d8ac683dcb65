/*
 * Builds a sales ranking with one line per seller, adding together the base and commission of the
 * seller's coupons and invoices. The declaration supplies the filters and columns, and the window
 * class fills the temporary table from a single UNION ALL query. Filling takes two passes, because
 * a seller's share needs the grand base, which is known only once every row has been read. The
 * total fields are created in the constructor, so they exist before any filtering writes to them.
 */
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/formato.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"
#include "reports/sales/vendas_faturadas.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

namespace zx::relatorios_vendas {
namespace venda_vendedor_sintetico {

using report::Align;
using TipoCampo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmrel_venda_vendedor_sintetico");
const QString kTitulo = QStringLiteral("Relatório da Venda dos Vendedores Sintético");
const QString kDinheiro = QStringLiteral(",0.00");

// Each seller's coupons and invoices, one row per kind of sale. UNION ALL: a seller whose two
// parts agree in every column keeps both.
const char* const kCupons = R"sql(SELECT V.VENDEDOR VENDEDOR, VE.NOME NOME_VENDEDOR, SUM(V.TOTAL_CUPOM_FISCAL) BASE_CALCULO,
       SUM((V.TOTAL_CUPOM_FISCAL / 100) * V.PERCENTUAL_COMISSAO) VALOR
  FROM MOV_CUPOM_FISCAL V
  LEFT OUTER JOIN CAD_PESSOA VE ON (VE.CADASTRO = V.VENDEDOR)
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = V.CLIENTE))sql";
// Commission is worked out per sale before summing, since each sale carries its own percentage:
// 200.00 at 5 gives 200 / 100 * 5 = 10.00. The columns must stay in the same order as in the
// coupon half, because the result is read by position. The leading line break separates SELECT
// from the UNION ALL placed before it.
const char* const kNotas = R"sql(
SELECT V.VENDEDOR VENDEDOR, VE.NOME NOME_VENDEDOR, SUM(V.TOTAL_NOTA) BASE_CALCULO,
       SUM((V.TOTAL_NOTA / 100) * V.PERCENTUAL_COMISSAO) VALOR
  FROM MOV_NOTA_FISCAL_VENDA V
  LEFT OUTER JOIN CAD_PESSOA VE ON (VE.CADASTRO = V.VENDEDOR)
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = V.CLIENTE)
  LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = V.EMPRESA AND NA.CADASTRO = V.NATUREZA_OPERACAO_01))sql";
const char* const kPorVendedor = "\n GROUP BY V.VENDEDOR, VE.NOME";

// The totals under the grid, by name.
const char* const kTotais[] = {"edtbase_calculo", "edtvalor_comissao", "edtpercentual"};

forms::DeclaracaoRelatorio declaracao_sintetico() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = QStringLiteral("Relatório da Venda dos Vendedores (Sintético)");
    d.caminho = forms::Caminho::B;
    d.grade = true;
    d.texto_progresso = QStringLiteral("Filtrando as Vendas. Aguarde...");
    d.alias = QStringLiteral("V");
    d.datas = {filtro_data_venda_vendedor()};
    // The queries join the customer as CL but no product or subgroup, so a filter on P or S would
    // name an alias they lack.
    for (const char* chave : {"rota", "cidade", "ramo_atividade"}) {
        d.codigos.push_back(filtro_venda_vendedor(QLatin1String(chave)));
    }
    // The mask does more than format: ajusta_relatorio totals exactly the columns that have one,
    // which leaves out the position and the seller's code.
    d.colunas = {{QStringLiteral("Posição"), "POSICAO", 50, Align::Right},
                 {QStringLiteral("Vendedor"), "VENDEDOR", 60, Align::Right},
                 {QStringLiteral("Nome do Vendedor"), "NOME_VENDEDOR", 280},
                 {QStringLiteral("Base Cálculo"), "BASE_CALCULO", 110, Align::Right, kDinheiro},
                 {QStringLiteral("Valor"), "VALOR", 100, Align::Right, kDinheiro},
                 {QStringLiteral("Percentual"), "PERCENTUAL", 90, Align::Right, kDinheiro}};
    return d;
}

class Tfrmrel_venda_vendedor_sintetico : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_venda_vendedor_sintetico(QWidget* pai) : forms::JanelaRelatorio(declaracao_sintetico(), pai) {
        // The window's own totals go beside the frame's "Totais ==>": they add the unrounded
        // parts, not the lines shown.
        QBoxLayout* linha = nullptr;
        // The row is found by the label's text, so the base constructor must already have built it
        // with this exact wording.
        for (QLabel* rotulo : findChildren<QLabel*>()) {
            if (rotulo->text() != QLatin1String("Totais ==>")) {
                continue;
            }
            for (QBoxLayout* b : findChildren<QBoxLayout*>()) {
                // indexOf gives -1 for a layout that does not hold the label directly, so outer
                // layouts are passed over.
                if (b->indexOf(rotulo) >= 0) {
                    linha = b;
                }
            }
        }
        for (const char* nome : kTotais) {
            auto* t = new QLineEdit(this);
            t->setObjectName(QLatin1String(nome));
            t->setReadOnly(true);
            t->setAlignment(Qt::AlignRight);
            t->setFixedWidth(110);
            t->setFocusPolicy(Qt::NoFocus);
            // With no row found, the fields still exist as children of the window and still
            // receive their values; they just have no place in a layout.
            if (linha) {
                linha->addWidget(t);
            }
            totais_.push_back(t);
        }
    }

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"POSICAO", TipoCampo::Integer});
        t.addFieldDef({"VENDEDOR", TipoCampo::Integer});
        t.addFieldDef({"NOME_VENDEDOR", TipoCampo::String, 80});
        t.addFieldDef({"BASE_CALCULO", TipoCampo::Float});
        t.addFieldDef({"VALOR", TipoCampo::Float});
        t.addFieldDef({"PERCENTUAL", TipoCampo::Float});
        // The first index serves the merge by seller, the second the ranking, and the third the
        // order in which the grid is left.
        t.addIndex("IDXVENDEDOR", "VENDEDOR");
        t.addIndex("IDXBASE_CALCULO", "BASE_CALCULO", "BASE_CALCULO");
        t.addIndex("IDXPERCENTUAL", "PERCENTUAL", "PERCENTUAL");
    }

    void limpa_membro() override {
        for (QLineEdit* t : totais_) {
            t->clear();
        }
    }

    void filtra_dados() override {
        db::ClientDataSet& t = tbtemp();
        t.setIndexName("IDXVENDEDOR");
        const CondicaoSql cupons = cupons_faturados("V", QStringLiteral("RV"));
        const CondicaoSql notas = notas_faturadas("V", "NA", true);
        const std::string filtro = filtro_relatorio.toStdString();
        // The same filter text goes into both halves, which works because each calls the sale V
        // and the customer CL. It has to come after the joins and before GROUP BY.
        auto st = prepara(kCupons + filtro + cupons.texto + kPorVendedor + "\nUNION ALL" + kNotas + filtro +
                          notas.texto + kPorVendedor);
        vincula(*st, cupons);
        vincula(*st, notas);
        st->execute();
        // The totals take the parts as the database summed them; the lines, their rounded sums.
        double base_total = 0;
        double comissao_total = 0;
        while (st->next()) {
            const double base = st->field(2).asDouble();
            const double comissao = st->field(3).asDouble();
            // A seller with both coupons and invoices arrives twice and must end up on one row.
            // The amounts are therefore added to what the row holds: 100.00 from coupons, then
            // 50.00 from invoices, leaves 150.00.
            mescla("VENDEDOR", st->field(0));
            t.fieldByName("NOME_VENDEDOR").setValue(st->field(1));
            db::Field& b = t.fieldByName("BASE_CALCULO");
            b.setValue(arredonda(b.asFloat() + base));
            db::Field& v = t.fieldByName("VALOR");
            v.setValue(arredonda(v.asFloat() + comissao));
            t.post();
            base_total += base;
            comissao_total += comissao;
        }

        // Ranked by base; the sellers are taken first, so rewriting a row cannot move the walk.
        t.setIndexName("IDXBASE_CALCULO");
        std::vector<db::Value> ordem;
        for (t.first(); !t.eof(); t.next()) {
            ordem.push_back(t.fieldByName("VENDEDOR").value());
        }
        double soma_percentual = 0;
        for (std::size_t i = 0; i < ordem.size(); ++i) {
            // Merging left one row per seller, so the code is enough to find it again. Sellers
            // with equal bases still get different positions.
            t.locate("VENDEDOR", {ordem[i]});
            t.edit();
            t.fieldByName("POSICAO").setValue(static_cast<int>(i) + 1);
            // No base at all: no seller has a share.
            const double percentual =
                base_total == 0 ? 0.0 : arredonda(t.fieldByName("BASE_CALCULO").asFloat() * (100 / base_total));
            // A seller with 300.00 out of a grand base of 1200.00 gets 300 * (100 / 1200) = 25.
            t.fieldByName("PERCENTUAL").setValue(percentual);
            t.post();
            // This adds shares already rounded, so the total shown can fall slightly off 100.
            soma_percentual += percentual;
        }
        // Same order and length as kTotais: the loop below runs over the fields and indexes this
        // array, so a new total needs an entry in both.
        const double valores[] = {base_total, comissao_total, soma_percentual};
        for (std::size_t i = 0; i < totais_.size(); ++i) {
            totais_[i]->setText(ui::formataNumero(valores[i], kDinheiro));
        }
        t.setIndexName("IDXPERCENTUAL");
        t.first();
    }

    // The summary adds the printed lines' amounts.
    void ajusta_relatorio(report::Report& r) override {
        const double inicio = forms::soma_colunas_resumo(
            r, declaracao().colunas, [](const forms::ColunaRelatorio& c) { return !c.mascara.isEmpty(); });
        report::Band& resumo = r.band(QStringLiteral("resumo"));
        // The caption ends 5 units before the first summed column: with inicio at 390 it starts at
        // 190 and, being 195 wide, stops at 385.
        resumo.element(QStringLiteral("qrltotal_geral")).rect = {inicio - 200, 4, 195, 13};
    }

private:
    // Borrowed pointers in kTotais order; the window owns the fields as their Qt parent.
    std::vector<QLineEdit*> totais_;
};

}  // namespace venda_vendedor_sintetico

void registra_venda_vendedor_sintetico() {
    using venda_vendedor_sintetico::kTela;
    // The window is built only when the factory is called, and the caller receives ownership.
    registerScreen(kTela, venda_vendedor_sintetico::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<venda_vendedor_sintetico::Tfrmrel_venda_vendedor_sintetico>(pai);
    });
}

}  // namespace zx::relatorios_vendas
