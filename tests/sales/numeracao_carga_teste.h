#pragma once
// Several workstations saving new invoices at once against one server: each child process is
// the program's own invoice record, saving and billing paper invoices whose lines share the
// same products, so the numbers and the stock rows are contended. The test and the benchmark
// run the same children.

#include "sales/fixture_nota_venda.h"

#include <QStringList>

#include <vector>

namespace zx {
class NotaFiscalVenda;
}

namespace zx::test {

struct ResultadoCarga {
    std::vector<double> gravacoes_ms;  // each invoice's save, in every child
    double parede_s = 0;               // from the first child started to the last one ended
    QStringList falhas;                // each failed child: its exit and its output
};

class NumeracaoCargaTest : public NotaVendaTest {
public:
    static constexpr double kEstoqueInicial = 100000;
    static constexpr int kProdutos = 3;

protected:
    // Products 1 to 3 controlling stock, nature 5102 moving it out, the invoice table empty.
    void SetUp() override;
    // `processos` children, each saving `notas` invoices, all started before any saves.
    ResultadoCarga executaCarga(int processos, int notas);
};

// A new paper invoice in the record, two lines on even turns `i`, three on odd ones, of
// products chosen by `filho` and `i`; then the invoice `numero` reopened and marked billed.
void prepara_nota_carga(NotaFiscalVenda& nf, int filho, int i);
void prepara_faturamento(NotaFiscalVenda& nf, int numero);
// The record's save as its button runs it (what no routine handled goes to the application's
// handler): what the user was told when it did not go through, else nothing.
QString grava_como_botao(NotaFiscalVenda& nf);

// The child's side (a test case of the same program that the parent starts with its
// variables set); without them it does nothing.
void executa_filho_carga();

}  // namespace zx::test
