#pragma once
// "Opção de Impressão" of the payables (screen "frmmov_contas_pagar_opcao_impressao"): the
// receipt of what the supplier in the login state was paid on `data_pagamento`, and the
// supplier's open titles and pending company cheques on paper or in text mode.

#include "finance/receivables/titulos_em_aberto.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zx {

namespace report {
class Report;
}

namespace pagar {

// One open title, or one pending company cheque ("CH", no series nor instalment, nothing paid).
struct TituloAbertoFornecedor {
    QString documento, serie, referencia;
    int numero = 0;
    int parcela = 0;  // 0: a cheque, printed empty
    QDate emissao, vencimento;
    double valor = 0, saldo = 0;
    std::optional<double> valor_pago;  // none on a cheque
};

struct TitulosAbertoFornecedor {
    receber::EmpresaTitulos empresa;
    receber::PessoaTitulos fornecedor;
    std::vector<TituloAbertoFornecedor> titulos;  // by due date, kind, number, series, instalment
    double total_valor = 0, total_pago = 0, total_saldo = 0;
};

// The supplier's titles with a balance and its pending company cheques.
TitulosAbertoFornecedor le_titulos_em_aberto_fornecedor(int empresa, int fornecedor);

// The graphic list (A4 portrait, or Letter with `carta`); it keeps pointers into `t`.
std::unique_ptr<report::Report> monta_relatorio_titulos_em_aberto_fornecedor(const TitulosAbertoFornecedor& t,
                                                                             bool carta = false);

// The text-mode list: the template `modelo` filled page by page (42 rows each) into `saida`.
void imprime_titulos_em_aberto_fornecedor_dos(const TitulosAbertoFornecedor& t, const QString& modelo,
                                              const QString& saida);

void registra_tela_contas_pagar_opcao_impressao();

}  // namespace pagar
}  // namespace zx
