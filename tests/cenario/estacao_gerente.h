#pragma once
// The manager of the shared-server scenario: reports printed to PDF through their windows while
// the others work, each left in the scenario's folder for the checks to read.

#include "cenario/estacao.h"

#include <random>

namespace zx::test::cenario {

// The scenario's folder, where the manager leaves the PDFs (set by the scenario).
inline constexpr char kAmbientePasta[] = "ZX_CENARIO_PASTA";
// The report screens the manager prints, in turn: the products' stock, the customers.
inline const char* const kRelatoriosGerente[] = {"frmrel_estoque_produto", "frmrel_cliente"};
// The title each prints.
inline const char* const kTitulosGerente[] = {"Relatório do Estoque dos Produtos Ativos",
                                              "Relatório dos Clientes Ativos"};

// The manager's screens and the company's paper, on the server (the scenario's seed).
void semeiaGerente();

// One report: "relatorio <screen> <PDF path>" when its preview was saved.
Passo passoGerente(int indice);

}  // namespace zx::test::cenario
