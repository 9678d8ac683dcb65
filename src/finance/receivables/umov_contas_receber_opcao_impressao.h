#pragma once
// "Opção de Impressão" of a receivable document (screen "frmmov_contas_receber_opcao_impressao"):
// the day's receipt, boletos, promissory notes, booklet, duplicates, the customer's open titles,
// the sale contract and the delivery receipt of the document left in the login state.


#include "finance/receivables/titulos_em_aberto.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace zx {

namespace report {
class Report;
}

void registra_tela_contas_receber_opcao_impressao();

namespace receber {

// One open instalment of the customer as the list prints it, with its interest worked out.
struct TituloEmAberto {
    QString documento, serie;
    int numero_documento = 0;
    int parcela = 0;
    QDate emissao, vencimento, ultima_data_pagamento;
    double valor = 0, valor_pago = 0, saldo = 0;
    int dias_atrazo = 0;
    double juros_dia = 0, juros_atual = 0;
};

using ClienteTitulos = PessoaTitulos;

struct TitulosEmAberto {
    EmpresaTitulos empresa;
    ClienteTitulos cliente;
    std::vector<TituloEmAberto> titulos;
    double taxa = 0;
    QDate data;
    double total_valor = 0, total_pago = 0, total_juros = 0, total_saldo = 0;
};

// The customer's instalments with a balance (agreement titles left out), in due-date order,
// each with its interest on `data` at the monthly `taxa` and `carencia` days of grace.
TitulosEmAberto le_titulos_em_aberto(int empresa, int cliente, const QDate& data, double taxa, int carencia);

// The graphic list (A4 portrait, or Letter with `carta`); it keeps pointers into `t`.
std::unique_ptr<report::Report> monta_relatorio_titulos_em_aberto(const TitulosEmAberto& t, bool carta = false);

// The text-mode list: the template `modelo` filled page by page (42 titles each) into `saida`.
void imprime_titulos_em_aberto_dos(const TitulosEmAberto& t, const QString& modelo, const QString& saida);

}  // namespace receber

}  // namespace zx
