/*
 * Lists per customer the loyalty points available, blocked and redeemed, worked out from the
 * receivable titles that carry a card. The declaration supplies the filters, the fixed starting
 * condition and the columns, and the window adds only the statement, putting the filter text
 * between the joins and the grouping. Column names in the declaration and aliases in the statement
 * have to agree, since the figures are found by name.
 */
#include "app/registro_telas.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QDialog>

#include <memory>
#include <string>

namespace zx::relatorios_financeiros {
namespace cartao_fidelidade {

using report::Align;

const QString kTela = QStringLiteral("frmrel_cartao_fidelidade_resumido");
const QString kTitulo = QStringLiteral("Relatório do Cartão Fidelidade Resumido");

forms::DeclaracaoRelatorio declaracao_fidelidade() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    // The alias ties the declaration to the statement: the starting condition and the date columns
    // below refer to R, the base title, and not to the copies joined for each status.
    d.alias = QStringLiteral("R");
    // Only titles that carry a card and earn points.
    d.condicao_inicial = QStringLiteral(
        " WHERE R.EMPRESA = :EMPRESA AND R.NUMERO_CARTAO_FIDELIDADE > 0 AND "
        "R.PERCENTUAL_CARTAO_FIDELIDADE > 0");
    forms::FiltroData data;
    data.legenda = QStringLiteral("Data");
    // The third kind filters by the date the points were redeemed, so titles without one drop out
    // of the whole list, including from the available and blocked columns.
    data.tipos = {
        {QStringLiteral("Emissão"), QStringLiteral("R.EMISSAO"), QStringLiteral("Emissão")},
        {QStringLiteral("Vencimento"), QStringLiteral("R.VENCIMENTO"),
         QStringLiteral("Vencimento")},
        {QStringLiteral("Pagamento"), QStringLiteral("R.DATA_BAIXA_CARTAO_FIDELIDADE"),
         QStringLiteral("Data Resgate")}};
    d.datas = {data};
    d.codigos = {bancario::filtro_conta_receber(QStringLiteral("cliente"))};
    // The first two groups are declared with no choices; of the three, the statement reads just
    // the order.
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                forms::ordem_numerica_alfabetica()};
    const QString pontos = QStringLiteral(",0.00");
    d.colunas = {
        {QStringLiteral("Cliente"), "CLIENTE", 60, Align::Right},
        {QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 330},
        {QStringLiteral("Disponível"), "PONTOS_DISPONIVEL", 105, Align::Right, pontos, true},
        {QStringLiteral("Bloqueado"), "PONTOS_BLOQUEADOS", 105, Align::Right, pontos, true},
        {QStringLiteral("Resgatado"), "PONTOS_RESGATADOS", 105, Align::Right, pontos, true}};
    d.contagem = QStringLiteral("Registros");
    return d;
}

// Each status joins the title to itself on its whole key: the same title, or nothing when the
// title is in another status. A customer with no title of a status has 0 there.
const char* const kConsulta = R"sql(SELECT R.CLIENTE CLIENTE, CL.NOME NOME_CLIENTE,
       COALESCE(SUM(RD.SALDO_CARTAO_FIDELIDADE), 0) PONTOS_DISPONIVEL,
       COALESCE(SUM(RB.SALDO_CARTAO_FIDELIDADE), 0) PONTOS_BLOQUEADOS,
       COALESCE(SUM(((RL.PERCENTUAL_CARTAO_FIDELIDADE / 100) * RL.VALOR) - RL.SALDO_CARTAO_FIDELIDADE), 0)
         PONTOS_RESGATADOS
  FROM MOV_CONTAS_RECEBER R
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = R.CLIENTE)
  LEFT OUTER JOIN MOV_CONTAS_RECEBER RD ON (RD.EMPRESA = R.EMPRESA AND RD.CAIXA = R.CAIXA
       AND RD.DOCUMENTO = R.DOCUMENTO AND RD.CLIENTE = R.CLIENTE AND RD.NUMERO = R.NUMERO
       AND RD.SERIE = R.SERIE AND RD.PARCELA = R.PARCELA
       AND RD.STATUS_CARTAO_FIDELIDADE = 'Creditado')
  LEFT OUTER JOIN MOV_CONTAS_RECEBER RB ON (RB.EMPRESA = R.EMPRESA AND RB.CAIXA = R.CAIXA
       AND RB.DOCUMENTO = R.DOCUMENTO AND RB.CLIENTE = R.CLIENTE AND RB.NUMERO = R.NUMERO
       AND RB.SERIE = R.SERIE AND RB.PARCELA = R.PARCELA
       AND RB.STATUS_CARTAO_FIDELIDADE = 'Bloqueado')
  LEFT OUTER JOIN MOV_CONTAS_RECEBER RL ON (RL.EMPRESA = R.EMPRESA AND RL.CAIXA = R.CAIXA
       AND RL.DOCUMENTO = R.DOCUMENTO AND RL.CLIENTE = R.CLIENTE AND RL.NUMERO = R.NUMERO
       AND RL.SERIE = R.SERIE AND RL.PARCELA = R.PARCELA
       AND RL.STATUS_CARTAO_FIDELIDADE IN ('Creditado', 'Liquidado')
       AND RL.DATA_BAIXA_CARTAO_FIDELIDADE IS NOT NULL)
)sql";

// Redeemed points are those earned less the balance left: a title of 200.00 at 5 percent earns 10,
// and with a balance of 4 it has redeemed 6. If its status is Creditado and it has a redemption
// date, the same title also shows its 4 as available.
class Tfrmrel_cartao_fidelidade_resumido : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_cartao_fidelidade_resumido(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_fidelidade(), pai) {}

protected:
    std::string consulta(const std::string& filtro) const override {
        // The filter opens with its own WHERE, so it must come right after the joins. Both orders
        // use exactly the two grouped columns; the second one breaks ties between customers of the
        // same name. A customer missing from CAD_PESSOA is still listed, without a name.
        return kConsulta + filtro + "\n GROUP BY R.CLIENTE, CL.NOME\n ORDER BY " +
               (marcada(QStringLiteral("cbordem_numerica")) ? "R.CLIENTE, CL.NOME"
                                                            : "CL.NOME, R.CLIENTE");
    }
};

}  // namespace cartao_fidelidade

void registra_cartao_fidelidade_resumido() {
    using namespace cartao_fidelidade;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_cartao_fidelidade_resumido>(pai);
    });
}

}  // namespace zx::relatorios_financeiros
