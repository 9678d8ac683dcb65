/*
 * Adds up receivable and payable titles by day into one in-memory table, which the base window
 * shows in a grid and prints. The declaration names the filters and columns; filtra_dados then
 * calls soma_titulos once per title table, and both calls write to rows keyed by DATA, so a day
 * with revenue and expense ends as one line. The balance is worked out again at each write and
 * does not depend on which table is read first.
 */
#include "finance/banking/urel_balancete_financeiro_diario_resumido.h"

#include "app/registro_telas.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"

#include <QDialog>
#include <QRectF>

#include <memory>
#include <string>

namespace zx::bancario {

namespace {

using TipoCampoBalancete = db::ColumnInfo::Type;

const QString kTelaBalanceteDiario = QStringLiteral("frmrel_balancete_financeiro_diario_resumido");

forms::DeclaracaoRelatorio declaracao_balancete_diario() {
    using report::Align;
    forms::DeclaracaoRelatorio d;
    d.tela = kTelaBalanceteDiario;
    d.titulo = QStringLiteral("Relatório do Balancete Financeiro Mensal Resumido");
    d.titulo_relatorio = QStringLiteral("Relatório do Balancete Financeiro Diário Resumido");
    d.caminho = forms::Caminho::A;
    d.grade = true;
    // Both kinds of title are read under the alias T, so one filter serves the two queries.
    d.alias = QStringLiteral("T");
    forms::FiltroData data;
    data.obrigatorio = true;
    data.tipos = {{QStringLiteral("Emissão"), QStringLiteral("T.EMISSAO"), QStringLiteral("Emissão")},
                  {QStringLiteral("Vencimento"), QStringLiteral("T.VENCIMENTO"), QStringLiteral("Vencimento")}};
    // Index into tipos counted from 0, so 1 proposes the due date; soma_titulos falls back on the
    // same value.
    data.tipo_padrao = 1;
    d.datas = {data};
    d.codigos = {filtro_conta_receber(QStringLiteral("plano_contas")), filtro_conta_receber(QStringLiteral("centro_custo"))};
    // Both filters are pointed at T, the name the queries below give the title table; the indexes
    // follow the order of the list above.
    d.codigos[0].coluna = QStringLiteral("T.PLANO_CONTAS");
    d.codigos[1].coluna = QStringLiteral("T.CENTRO_CUSTO");
    const QString dinheiro = QStringLiteral(",0.00");
    d.colunas = {{QStringLiteral("Data"), "DATA", 90, Align::Center},
                 {QStringLiteral("Total Receitas"), "RECEITAS", 120, Align::Right, dinheiro, true},
                 {QStringLiteral("Total Despesas"), "DESPESAS", 120, Align::Right, dinheiro, true},
                 {QStringLiteral("Saldo Final"), "SALDO", 120, Align::Right, dinheiro, true}};
    return d;
}

class Tfrmrel_balancete_financeiro_diario_resumido : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_balancete_financeiro_diario_resumido(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_balancete_diario(), pai) {}

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"DATA", TipoCampoBalancete::Date});
        t.addFieldDef({"RECEITAS", TipoCampoBalancete::Float});
        t.addFieldDef({"DESPESAS", TipoCampoBalancete::Float});
        t.addFieldDef({"SALDO", TipoCampoBalancete::Float});
        t.addFieldDef({"PLANO_CONTAS", TipoCampoBalancete::String, 15});
        t.addFieldDef({"DESCRICAO_PLANO_CONTAS", TipoCampoBalancete::String, 50});
        t.addIndex("IDXDATA", "DATA");
        t.setIndexName("IDXDATA");
    }

    void filtra_dados() override {
        // A day found only among the payables is added after the receivable days; the index still
        // shows it in date order.
        tbtemp().setIndexName("IDXDATA");
        soma_titulos("MOV_CONTAS_RECEBER", "Receita", "RECEITAS");
        soma_titulos("MOV_CONTAS_PAGAR", "Despesa", "DESPESAS");
        tbtemp().first();
    }

    void ajusta_relatorio(report::Report& r) override {
        // The short caption stays left of the first sum, the day's column.
        report::Element& total = r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral"));
        total.text = QStringLiteral("Total =>");
        // The label takes the width of the first column less a gap of 4: 90 - 4 = 86.
        total.rect = QRectF(0, total.rect.top(), declaracao().colunas.front().largura - 4, total.rect.height());
    }

private:
    // The titles of the period summed per day into `campo`. With the chart filter, only titles
    // whose account is of the matching kind count; without it, every title.
    void soma_titulos(const char* tabela, const char* tipo_lancamento, const std::string& campo) {
        const forms::FiltroData& data = declaracao().datas.front();
        // A negative tipo_data() cannot index the list, so the default kind replaces it. Kind 0
        // groups by T.EMISSAO, kind 1 by T.VENCIMENTO.
        const int tipo = tipo_data() < 0 ? data.tipo_padrao : tipo_data();
        const std::string coluna = data.tipos[static_cast<std::size_t>(tipo)].coluna.toStdString();
        // The statement has no WHERE of its own: filtro_relatorio has to bring one, as the
        // condition added below starts with AND. The outer join keeps titles whose account is not
        // registered.
        std::string sql = "SELECT " + coluna + " DATA, SUM(T.VALOR) VALOR FROM " + tabela +
                          " T LEFT OUTER JOIN CAD_PLANO_CONTAS PC ON (PC.EMPRESA = T.EMPRESA AND PC.CADASTRO = "
                          "T.PLANO_CONTAS)" +
                          filtro_relatorio.toStdString();
        // Comparing a column of PC drops the titles that found no account, so with this filter the
        // outer join acts as an inner one.
        if (parametros().count("PLANO_CONTAS_DE")) {
            sql += " AND PC.TIPO_LANCAMENTO_FINANCEIRO = :TIPO_LANCAMENTO";
            defineParametro("TIPO_LANCAMENTO", db::Value(tipo_lancamento));
        }
        sql += " GROUP BY " + coluna;
        auto st = prepara(sql);
        st->execute();
        db::ClientDataSet& t = tbtemp();
        while (st->next()) {
            mescla("DATA", st->field(0));
            db::Field& f = t.fieldByName(campo);
            // The sum is rounded before and after it is added to what the row holds, so no binary
            // residue builds up in the cents.
            f.setValue(arredonda(f.asFloat() + arredonda(st->field(1).asDouble())));
            // With 500.00 of revenue and 120.50 of expense the day closes at 379.50.
            t.fieldByName("SALDO").setValue(
                arredonda(t.fieldByName("RECEITAS").asFloat() - t.fieldByName("DESPESAS").asFloat()));
            t.post();
        }
    }
};

}  // namespace

void registra_tela_balancete_financeiro_diario_resumido() {
    registerScreen(kTelaBalanceteDiario, declaracao_balancete_diario().titulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmrel_balancete_financeiro_diario_resumido>(pai);
                   });
}

}  // namespace zx::bancario
