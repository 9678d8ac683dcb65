#include "app/pos/cancelamento_cupom_servidor.h"

#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <string>

namespace zx {

void exclui_baixas_cupom_cancelado(db::Connection& servidor, db::Transaction* tx,
                                   const db::Value& empresa, const db::Value& caixa,
                                   const db::Value& ano, const db::Value& numero) {
    // The coupon's titles by its till and number, the year as their series; any customer.
    const std::string titulos_cupom =
        " WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = 'CF' AND NUMERO = :NUMERO "
        "AND SERIE = :SERIE";
    // The cheques before the settlements that point to them.
    db::Statement cheques(servidor,
                          "DELETE FROM MOV_CHEQUE_RECEBIDO WHERE EMPRESA = :EMPRESA AND "
                          "STATUS = 'Pendente' AND NUMERO IN (SELECT CHEQUE_RECEBIDO FROM "
                          "MOV_IT_CONTAS_RECEBER" +
                              titulos_cupom + " AND CHEQUE_RECEBIDO > 0)",
                          tx);
    db::Statement baixas(servidor, "DELETE FROM MOV_IT_CONTAS_RECEBER" + titulos_cupom, tx);
    for (db::Statement* st : {&cheques, &baixas}) {
        st->param("EMPRESA") = empresa;
        st->param("CAIXA") = caixa;
        st->param("NUMERO") = numero;
        st->param("SERIE") = db::Value(ano.asString());
        st->execute();
    }
}

}  // namespace zx
