#pragma once
// Routines the payables windows share: the title key of a grid row handed over, the last
// payment row of a title, and the deletion of a title with what hangs on it.

#include "common/uglobal.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zx {
namespace db {
class ClientDataSet;
class Statement;
class Transaction;
}  // namespace db
namespace pagar {

// The WHERE of one payable title by its six key parameters.
inline constexpr const char* kChaveTituloPagar =
    " WHERE EMPRESA = :EMPRESA AND DOCUMENTO = :DOCUMENTO AND FORNECEDOR = :FORNECEDOR"
    " AND NUMERO = :NUMERO AND SERIE = :SERIE AND PARCELA = :PARCELA";

// The highest SEQ of a title's stored payment rows, 0 when it has none; `poe_chave` gives the
// statement the six key parameters. Read in `tx` when given, so a save that already wrote rows
// in its transaction sees them.
int ultima_sequencia_pagamento_pagar(const std::function<void(db::Statement&)>& poe_chave,
                                     db::Transaction* tx = nullptr);

// EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE and PARCELA of the title in the login state as
// a statement's or provider's parameters.
template <class P>
void poe_chave_titulo_pagar(P& p) {
    p.param("EMPRESA") = empresa_atual;
    p.param("DOCUMENTO") = tipo_documento;
    p.param("FORNECEDOR") = fornecedor_selecionado;
    p.param("NUMERO") = numero_documento;
    p.param("SERIE") = serie_documento;
    p.param("PARCELA") = parcela_titulo;
}

// What the stored payment rows of the title in the login state paid, 0 when none.
double valor_pago_titulo_pagar();

// DOCUMENTO, NUMERO, SERIE, PARCELA and FORNECEDOR of the row at the cursor into the title-key
// globals; with `com_data_pagamento`, also ULTIMA_DATA_PAGAMENTO into data_pagamento.
void guarda_titulo_pagar_selecionado(db::ClientDataSet& titulos, bool com_data_pagamento = false);

// The highest SEQ of the stored payment rows of the title at the cursor of `titulos` (its six
// key columns, company included), 0 when it has none. Read in `tx` when given, so a run that
// already wrote rows in its transaction sees them.
int busca_ultima_sequencia_baixa(db::ClientDataSet& titulos, db::Transaction* tx = nullptr);

// Deletes the title in the login state's key (tipo_documento, fornecedor_selecionado,
// numero_documento, serie_documento, parcela_titulo) in one transaction: its payment rows
// first (their triggers post the reversals and give the title its balance back), then the
// company cheques those rows named, then the title. True when committed.
bool exclui_titulo_pagar();

// What a payment just committed settled, for the clerk: the titles (number/instalment, each
// once, in the order paid), the money, the discount and where the money went.
struct PagamentoGravado {
    QStringList titulos;
    double pago = 0;
    double desconto = 0;
    double juros = 0;
    QStringList destinos;  // "Conta 1 - CAIXA", "Cheque Emitido Nº 12 da Conta 2 - BANCO" ...

    void titulo(int numero, int parcela);
    void destino(const QString& texto);
    // "Pagamento Gravado com Sucesso: 2 Título(s) (Nº 10/1, 11/1), R$ 150,00, Conta 1 - CAIXA."
    QString texto() const;
};

// Says it in a box that closes by itself, as every save of the desk does.
void avisa_pagamento_gravado(const PagamentoGravado& pagamento);

}  // namespace pagar
}  // namespace zx
