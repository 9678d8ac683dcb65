// What was sold under each ICMS situation code and rate, product by product: the till's
// receipts and the invoices of any nature merged by product, code and rate.

#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/tributos_vendas.h"

#include "app/registro_telas.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace zx::relatorios_vendas {
namespace venda_tributo_icms {

using report::Align;
using TipoCampo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmrel_venda_tributo_icms");
const QString kTitulo = QStringLiteral("Relatório dos Tributos de ICMS");

// The till keeps an item's ICMS value as text.
const char* const kItens =
    R"sql(SELECT I.PRODUTO I_PRODUTO, PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE, I.TRIBUTO_ICMS I_TRIBUTO_ICMS,
       I.ALIQUOTA_ICMS I_ALIQUOTA_ICMS, SUM(CAST(I.VALOR_ICMS AS DOUBLE PRECISION)) I_VALOR_ICMS,
       SUM(I.QUANTIDADE) I_QUANTIDADE, SUM(I.TOTAL) I_TOTAL
)sql";
// Ends inside the WHERE, after a line break, so that the condition texts and then kAgrupamento can
// be appended.
const char* const kCupons = R"sql(  FROM MOV_CUPOM_FISCAL F
  LEFT OUTER JOIN MOV_IT_CUPOM_FISCAL I ON (I.EMPRESA = F.EMPRESA AND I.CAIXA = F.CAIXA AND I.ANO = F.ANO AND
       I.NUMERO = F.NUMERO)
  LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO)
 WHERE F.EMPRESA = :EMPRESA
   AND F.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
)sql";
// An invoice without product items has nothing to list.
const char* const kNotas = R"sql(  FROM MOV_NOTA_FISCAL_VENDA N
  LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO)
  LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO)
 WHERE N.EMPRESA = :EMPRESA
   AND N.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND I.PRODUTO IS NOT NULL
)sql";
// Groups by the rate as stored, while mescla_itens compares it rounded. Two groups of one source
// can therefore end up on the same line.
const char* const kAgrupamento =
    R"sql( GROUP BY I.PRODUTO, PR.DESCRICAO, PR.UNIDADE, I.TRIBUTO_ICMS, I.ALIQUOTA_ICMS
 ORDER BY I.PRODUTO, PR.DESCRICAO, PR.UNIDADE, I.TRIBUTO_ICMS, I.ALIQUOTA_ICMS)sql";

// No column is set for this filter; filtra_dados adds the test on I.TRIBUTO_ICMS to each source
// itself when a code was given.
forms::FiltroCodigo filtro_tributo_icms() {
    forms::FiltroCodigo f;
    f.chave = QStringLiteral("tributo_icms");
    f.legenda = QStringLiteral("Tributo ICMS");
    f.rotulo = QStringLiteral("Tributo ICMS");
    f.assunto = QStringLiteral("Tributo ICMS");
    f.tabela = "CAD_TRIBUTO_ICMS";
    // The codes are looked up without regard to the company.
    f.por_empresa = false;
    // Up to three characters, kept and bound as text (TRIBUTO_ICMS) on both statements.
    f.chave_texto = true;
    f.tamanho = 3;
    f.tela_cadastro = QStringLiteral("frmcad_tributo_icms");
    f.tela_consulta = QStringLiteral("frmcons_tributo_icms");
    return f;
}

// Starts from the shared tax declaration and adds the three ICMS columns after those it already
// has. Their field names must exist in define_tbtemp.
forms::DeclaracaoRelatorio declaracao_icms() {
    forms::DeclaracaoRelatorio d = declaracao_tributos(
        kTela, kTitulo,
        data_venda_tributos(QStringLiteral("Data Inicial não Informada ou Inválida. Verifique..."),
                            QStringLiteral("Data Final não Informada ou Inválida. Verifique...")),
        {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
         {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}}});
    d.titulo_relatorio = QStringLiteral("Relatório das Vendas por Tributo ICMS dos Produtos");
    d.codigos = {filtro_tributo_icms()};
    // Relies on the shared declaration bringing at least two columns.
    d.colunas[1].largura = 220;
    d.colunas.push_back({QStringLiteral("CST"), "CST_PRODUTO", 35, Align::Left});
    d.colunas.push_back(
        {QStringLiteral("Aliq. ICMS"), "ALIQUOTA_ICMS", 60, Align::Right, QStringLiteral(",0.00")});
    d.colunas.push_back({QStringLiteral("Valor ICMS"), "VALOR_ICMS", 80, Align::Right,
                         QStringLiteral(",0.00"), true});
    return d;
}

class Tfrmrel_venda_tributo_icms : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_venda_tributo_icms(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_icms(), pai) {}

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_PRODUTO", TipoCampo::String, 120});
        t.addFieldDef({"UNIDADE_PRODUTO", TipoCampo::String, 3});
        t.addFieldDef({"QUANTIDADE", TipoCampo::Float});
        t.addFieldDef({"TOTAL", TipoCampo::Float});
        t.addFieldDef({"VALOR_ICMS", TipoCampo::Float});
        t.addFieldDef({"ALIQUOTA_ICMS", TipoCampo::Float});
        t.addFieldDef({"CST_PRODUTO", TipoCampo::String, 3});
        // The code and rate after the product keep a product's lines together, in one order.
        t.addIndex("IDXPRODUTO", "PRODUTO;CST_PRODUTO;ALIQUOTA_ICMS");
        t.addIndex("IDXDESCRICAO_PRODUTO", "DESCRICAO_PRODUTO;PRODUTO;CST_PRODUTO;ALIQUOTA_ICMS");
        // Has the same key as IDXPRODUTO but is the one used for searching. Its field order must
        // match the list of values given to findNearest in mescla_itens.
        t.addIndex("IDXTRIBUTO", "PRODUTO;CST_PRODUTO;ALIQUOTA_ICMS");
    }

    void limpa_membro() override { trava_data_venda_tributos(*this); }

    void filtra_dados() override {
        db::ClientDataSet& t = tbtemp();
        // Must be active before the merge, because mescla_itens searches by this key.
        t.setIndexName("IDXTRIBUTO");
        CondicaoSql cupons = cupons_faturados("F", QStringLiteral("RV"), "I");
        CondicaoSql notas = notas_venda_tributos("N");
        if (parametros().count("TRIBUTO_ICMS")) {
            // The parameter list is empty because the value is already in parametros() under the
            // same name, which the test above has just confirmed. The closing line break separates
            // the text from what follows.
            const CondicaoSql tributo{"  AND I.TRIBUTO_ICMS = :TRIBUTO_ICMS\n", {}};
            cupons += tributo;
            notas += tributo;
        }
        // The condition goes in twice: its text completes the SQL here, and mescla_itens binds its
        // parameters. Any change to cupons or notas must be made before this point.
        mescla_itens(std::string(kItens) + kCupons + cupons.texto + kAgrupamento, cupons);
        mescla_itens(std::string(kItens) + kNotas + notas.texto + kAgrupamento, notas);
        // The search index gives way to the order chosen on screen once both sources are merged.
        t.setIndexName(marcada(QStringLiteral("cbordem_numerica")) ? "IDXPRODUTO"
                                                                   : "IDXDESCRICAO_PRODUTO");
        t.first();
    }

    void ajusta_relatorio(report::Report& r) override { resumo_produtos_tributos(r); }

private:
    // A line per product, code and rate: a second source adds to the line it already made.
    void mescla_itens(const std::string& sql, const CondicaoSql& condicao) {
        auto st = prepara(sql);
        vincula(*st, condicao);
        st->execute();
        db::ClientDataSet& t = tbtemp();
        while (st->next()) {
            const db::Value produto = st->fieldByName("I_PRODUTO");
            // Taken as text, the type of CST_PRODUTO, so that the value compared and the value
            // stored are of one kind.
            const db::Value cst(st->fieldByName("I_TRIBUTO_ICMS").asString());
            // Compared as it is kept: rounded to the cent.
            const db::Value aliquota(arredonda(st->fieldByName("I_ALIQUOTA_ICMS").asDouble()));
            // findNearest may stop at a neighbouring row when the exact key is absent, so the
            // three fields are compared again before the row is reused. Without that check, a
            // product's sale at 12.00 could be added to its line at 18.00.
            const bool achou = !t.isEmpty() && t.findNearest({produto, cst, aliquota}) &&
                               t.fieldByName("PRODUTO").value() == produto &&
                               t.fieldByName("CST_PRODUTO").value() == cst &&
                               t.fieldByName("ALIQUOTA_ICMS").value() == aliquota;
            if (achou) {
                t.edit();
            } else {
                // The key and the descriptions are written only on a new line. The amounts start
                // at zero so that the additions below work the same for new and existing lines.
                t.append();
                t.fieldByName("PRODUTO").setValue(produto);
                t.fieldByName("DESCRICAO_PRODUTO").setValue(st->fieldByName("PR_DESCRICAO"));
                t.fieldByName("UNIDADE_PRODUTO").setValue(st->fieldByName("PR_UNIDADE"));
                t.fieldByName("CST_PRODUTO").setValue(cst);
                t.fieldByName("ALIQUOTA_ICMS").setValue(aliquota);
                for (const char* campo : {"QUANTIDADE", "TOTAL", "VALOR_ICMS"}) {
                    t.fieldByName(campo).setValue(0.0);
                }
            }
            // If product 10 under one code at 18.00 sold 2 for 50.00 on receipts and 1 for 25.00
            // on invoices, its line ends with 3 and 75.00. The same product at 12.00 has a line of
            // its own.
            t.fieldByName("QUANTIDADE")
                .setValue(arredonda(t.fieldByName("QUANTIDADE").asFloat() +
                                        st->fieldByName("I_QUANTIDADE").asDouble(),
                                    3));
            t.fieldByName("TOTAL").setValue(arredonda(t.fieldByName("TOTAL").asFloat() +
                                                      st->fieldByName("I_TOTAL").asDouble()));
            t.fieldByName("VALOR_ICMS")
                .setValue(arredonda(t.fieldByName("VALOR_ICMS").asFloat() +
                                    st->fieldByName("I_VALOR_ICMS").asDouble()));
            // Closes the edit or the append opened above; the row must be posted before the next
            // search moves away from it.
            t.post();
        }
    }
};

}  // namespace venda_tributo_icms

void registra_venda_tributo_icms() {
    using namespace venda_tributo_icms;
    // Each call of the function creates a separate window, owned by whoever receives the pointer.
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_venda_tributo_icms>(pai);
    });
}

}  // namespace zx::relatorios_vendas
