#pragma once
// The boletos of a receivable document: one per open instalment, numbered per collection
// account inside the instalment's save, shown, printed, saved as Boleto_NN.pdf in the temporary
// folder or e-mailed, with the account and numbers written back so that a reprint gives the
// same boleto. Opened by name from the print options with `conta_selecionada` (0: the user
// picks the account); the destination preset by the caller in `contador_linhas_impressao`
// (4 PDF files, 5 PDF files e-mailed) is honoured.

#include "finance/receivables/umov_contas_receber_seleciona_titulo.h"

#include <QString>

#include <functional>
#include <vector>

namespace zx {

class TgbTitulo;

// The bank's own number of the boleto numbered `numero` on a collection account of `banco`, as
// the printed boleto carries it in its bars; `coluna` gives the account's columns as text.
// Empty for a bank the system issues no boleto for.
QString nosso_numero_boleto(int banco, const std::function<QString(const char*)>& coluna, int numero);

// What a bank refuses of a boleto's payer (its NOME_CLIENTE, ENDERECO_CLIENTE, CIDADE_CLIENTE,
// ESTADO_CLIENTE, CEP_CLIENTE and, with `documento`, CNPJ_CPF_CLIENTE, given as text by
// `coluna`), each named and joined by ", "; empty when the bank takes it.
QString dados_sacado_invalidos(const std::function<QString(const char*)>& coluna, bool documento = true);

// A maintenance-contract run (kind "CM", customer 0) leaves here the instalments it bills.
inline std::vector<ChaveTituloReceber> titulos_boleto_contrato;

// Called with each boleto once filled, just before its output.
inline std::function<void(const TgbTitulo&)> boleto_preenchido;

void registra_tela_impressao_boleto_bancario();

}  // namespace zx
