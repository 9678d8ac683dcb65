/*
 * Prints the chart of accounts as a plain list of code, description, level and entry type. The
 * declaration gives the window its filter, options and columns, and JanelaRelatorio does the rest
 * through three overrides: the active or inactive condition, the query and a last adjustment of
 * the page. The columns refer to the aliases of kSelecao, and the option names read in the
 * overrides must be those the declared options create.
 */
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QDialog>

#include <memory>
#include <string>

namespace zx::relatorios_financeiros {
namespace plano_contas {

using report::Align;

const QString kTela = QStringLiteral("frmrel_plano_contas");
const QString kTitulo = QStringLiteral("Relatório do Plano de Contas");

// The closing line break keeps the filter, which has to open with its own WHERE, apart from the
// alias PC.
const char* const kSelecao =
    R"sql( SELECT PC.CADASTRO PC_CADASTRO, PC.DESCRICAO PC_DESCRICAO, PC.TIPO PC_TIPO,
        PC.TIPO_LANCAMENTO_FINANCEIRO PC_TIPO_LANCAMENTO_FINANCEIRO
 FROM CAD_PLANO_CONTAS PC
)sql";

forms::DeclaracaoRelatorio declaracao_plano_contas() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("PC");
    d.codigos = {forms::filtro_plano_contas_relatorio(QStringLiteral("PC.CADASTRO"))};
    d.opcoes = {forms::listar_ativos(),
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                forms::ordem_numerica_alfabetica()};
    // The second value of each column is the alias in kSelecao, not the table's column name. The
    // widths add up to 100 + 330 + 100 + 150 = 680.
    d.colunas = {{QStringLiteral("Cadastro"), "PC_CADASTRO", 100},
                 {QStringLiteral("Descrição do Plano de Contas"), "PC_DESCRICAO", 330},
                 {QStringLiteral("Nível"), "PC_TIPO", 100},
                 {QStringLiteral("Lancto Financeiro"), "PC_TIPO_LANCAMENTO_FINANCEIRO", 150}};
    d.contagem = QStringLiteral("Plano de Contas");
    return d;
}

class Tfrmrel_plano_contas : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_plano_contas(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_plano_contas(), pai) {}

protected:
    void monta_membro(QString& filtro) override {
        monta_ativos(filtro, QStringLiteral("cblistar_ativo"), QStringLiteral("cblistar_inativo"),
                     QStringLiteral("PC.INATIVO"),
                     QStringLiteral("Relatório do Plano de Contas Ativo"),
                     QStringLiteral("Relatório do Plano de Contas Inativo"));
    }

    // The band shows the whole account filtered.
    void ajusta_relatorio(report::Report& r) override { forms::codigos_longos_filtro(r); }

    std::string consulta(const std::string& filtro) const override {
        // Only the numeric box is read: whenever it is not ticked, the list goes by description.
        return kSelecao + filtro +
               (marcada(QStringLiteral("cbordem_numerica")) ? "\n ORDER BY PC.CADASTRO"
                                                            : "\n ORDER BY PC.DESCRICAO");
    }
};

}  // namespace plano_contas

void registra_plano_contas() {
    using namespace plano_contas;
    // The using directive stays inside the function because the other report files define a kTela
    // and a kTitulo too, each in its own namespace.
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_plano_contas>(pai);
    });
}

}  // namespace zx::relatorios_financeiros
