#pragma once
// The filter fields of the purchase invoice reports, declared once: the cost report uses them
// all, the industrialisation and batch reports the two periods and the supplier. Also what
// those reports share when they print: the " Ordem " box and a total that takes a row's value
// once per run of equal keys.

#include "forms/relatorio.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

#include <vector>

namespace zx::report {
class Band;
class Context;
class Report;
}  // namespace zx::report

namespace zx::relatorios_compra {

// A period filter: cbfiltrar_<chave>, its two dates named "Data Inicial/Final " + `nome`.
forms::FiltroData periodo(const char* chave, const char* legenda, const char* rotulo,
                          const char* nome, const char* coluna);
forms::FiltroData filtro_emissao();
forms::FiltroData filtro_recebimento();
// The supplier compared with `coluna` (the invoice's supplier unless said otherwise).
forms::FiltroCodigo filtro_fornecedor(const QString& coluna = QStringLiteral("N.FORNECEDOR"));
forms::FiltroCodigo filtro_transportadora();
forms::FiltroCodigo filtro_natureza_operacao();
forms::FiltroCodigo filtro_produto();

// The range of invoices' accounts an account code selects is the report family's.
using forms::faixa_plano_contas;

// " Listar " with "Notas Fiscais Lançadas" (ticked by "Limpar"), "... Pendentes" and, when
// asked, "... Canceladas".
forms::GrupoOpcoes listar_situacoes(bool canceladas);

// " Ordem " with "Alfabética" and "Numérica", one of them ticked by "Limpar".
forms::GrupoOpcoes ordem(bool numerica);

// A total's expression: the row's `campo` on the first row of each run of rows with the same
// `chaves` (1 without a field: a count of runs), 0 on the others. Several totals may share one.
std::function<double(report::Context&)> uma_vez_por(const QStringList& chaves,
                                                    const QString& campo);

// A column of an invoice's own line in a report that lists lines under invoices.
struct ColunaNota {
    const char* titulo;
    const char* campo;
    double largura;
    bool direita = false;  // numbers
    const char* mascara = nullptr;
};

// The invoice's line: its captions in a line above the column header's, and a group header per
// `chave` with its fields. Answers that header (its group is the invoice's).
report::Band& linha_nota(report::Report& r, const QString& chave,
                         const std::vector<ColunaNota>& colunas);
// Where a column of the invoice's line starts.
double posicao(const std::vector<ColunaNota>& colunas, const char* campo);

}  // namespace zx::relatorios_compra
