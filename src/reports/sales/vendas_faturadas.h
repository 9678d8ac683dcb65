#pragma once
// The sales the reports count, as conditions of our own over aliased tables. Every value is a
// named parameter the fragment carries; `vincula` binds them on the statement that uses it.
// Parameter names start with the alias, so two fragments of one statement never clash.

#include "forms/relatorio.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace zx::db {
class Statement;
}

namespace zx::relatorios_vendas {

struct CondicaoSql {
    std::string texto;  // "  AND ..." lines
    std::vector<std::pair<std::string, db::Value>> parametros;

    CondicaoSql& operator+=(const CondicaoSql& outra);
};

// Binds every parameter of the condition on the statement.
void vincula(db::Statement& st, const CondicaoSql& condicao);

// Point-of-sale coupons billed ("Faturado") of the kind given ("RV" sales, "CF" ...; empty: any
// kind); with `alias_item`, the item must be billed too.
CondicaoSql cupons_faturados(const char* alias, const QString& tipo_documento,
                             const char* alias_item = nullptr);

// Sales invoices billed ("Faturada") or authorised ("NFE Autorizada"), neither entry nor
// producer invoices, whose first operation nature (alias `alias_natureza`) bills; with
// `comissao`, the nature also generates the seller's commission.
CondicaoSql notas_faturadas(const char* alias, const char* alias_natureza, bool comissao);

// Sales orders approved ("Aprovado"); with `alias_item`, only items not cancelled.
CondicaoSql pedidos_aprovados(const char* alias, const char* alias_item = nullptr);

// "<coluna> BETWEEN :<nome>_INICIAL AND :<nome>_FINAL" over a DATE column, or, for a timestamp
// column, the half-open range from the first day's start to the day after the last.
CondicaoSql periodo(const char* coluna, const char* nome, const QDate& inicial, const QDate& final,
                    bool carimbo_tempo = false);

// Sales invoices authorised ("NFE Autorizada") whose first operation nature (alias
// `alias_natureza`) bills: what the company billed through the electronic invoice alone.
CondicaoSql notas_autorizadas(const char* alias, const char* alias_natureza);

}  // namespace zx::relatorios_vendas

namespace zx::relatorios_vendas {

// How a sale's receivable title was paid, by its flags A_VISTA and ENTRADA ("2" yes, "1" no): a
// title with both flags counts as cash and as down payment; a credit title has neither.
enum class PagamentoTitulo { AVista, Entrada, Crediario };
CondicaoSql titulos_pagamento(const char* alias, PagamentoTitulo pagamento);

// Receivable titles of sales: those of coupons ("CF") and invoices ("NF").
CondicaoSql titulos_cupons_notas(const char* alias);

// The customer filter of the sales reports: cbfiltrar_cliente, edtcliente, edtnome_cliente and
// sbcliente over the people registered as customers, comparing `coluna` ("V.CLIENTE").
forms::FiltroCodigo filtro_cliente(const QString& coluna);

}  // namespace zx::relatorios_vendas
