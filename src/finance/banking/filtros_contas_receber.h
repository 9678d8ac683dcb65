#pragma once
// The filter rows the receivable reports share: customer, seller, route, collection
// instruction, cost centre, chart of accounts and boleto account, each a check box, a code,
// its lookup and the description; and the chart-of-accounts range a code stands for.

#include "forms/relatorio.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;

#include <utility>
#include <vector>

namespace zx::bancario {

// The seven rows in their order of validation; `coluna_cliente` is the customer column the
// report compares (the title's "R.CLIENTE" unless the member says otherwise).
std::vector<forms::FiltroCodigo> filtros_contas_receber(const QString& coluna_cliente = QStringLiteral("R.CLIENTE"));

// One row by its key ("cliente", "vendedor", "rota", "instrucao_cobranca", "centro_custo",
// "plano_contas", "conta"), for the reports that offer only some of them. The people are checked
// in their role and the account for boletos on leaving the field; "Filtrar" asks only that the
// row exists. A seller of another company is not found; the route has no company. The account's
// lookup lists those that issue boletos and its description names the branch and the number.
// The chart of accounts filters the range its code stands for, by the TIPO "Filtrar" read.
forms::FiltroCodigo filtro_conta_receber(const QString& chave);

// "Calcular" and the monthly rate of interest of the receivable reports (cbcalcular_juros_por_dia_atraso
// and edttaxa_juros_mensal, made in `grupo`; the window lays them out): unticked, the rate is
// disabled.
struct TaxaJurosRelatorio {
    QCheckBox* cbcalcular = nullptr;
    QLineEdit* edttaxa = nullptr;
};
TaxaJurosRelatorio cria_taxa_juros(QGroupBox* grupo, int largura);
// What "Limpar" leaves: ticked, with the company's TAXA_JUROS_MENSAL.
void limpa_taxa_juros(const TaxaJurosRelatorio& t);
// The rate typed when "Calcular" is ticked, else 0; one that does not read is refused with
// "Percentual da Taxa de Juros Inválido. Verifique..." and the focus on it.
double valida_taxa_juros(const TaxaJurosRelatorio& t);
// The company's days of grace before interest runs; below 0 they count as none.
int carencia_juros_empresa();

// The chart-of-accounts range is the report family's.
using forms::faixa_plano_contas;

}  // namespace zx::bancario
