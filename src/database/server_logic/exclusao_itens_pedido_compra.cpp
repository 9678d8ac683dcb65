/*
 * Creates the trigger that deletes a purchase order's items, matched by company and number, before
 * the order's head goes, and registers it in the trigger recreation list at position 901.
 */
#include "database/server_logic/exclusao_itens_pedido_compra.h"

#include "database/server_logic/catalogo.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {

bool cria_trigger_mov_pedido_compra_01(MotorAtualizacao& m) {
    // The trigger body names this table and its NUMERO, so without that column nothing is sent and
    // the result is false.
    if (!m.verifica_campo_existe(QStringLiteral("MOV_IT_PEDIDO_COMPRA"), QStringLiteral("NUMERO"))) {
        return false;
    }
    return logica::Catalogo::envia(m, QStringLiteral(R"sql(CREATE OR ALTER TRIGGER MOV_PEDIDO_COMPRA_01 FOR MOV_PEDIDO_COMPRA
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  DELETE FROM MOV_IT_PEDIDO_COMPRA
   WHERE EMPRESA = OLD.EMPRESA
     AND NUMERO = OLD.NUMERO;
END)sql"));
}

void registra_exclusao_itens_pedido_compra(RegistroAtualizacao& registro) {
    registro.registra_instalador_trigger({901, QStringLiteral("cria_trigger_mov_pedido_compra_01"),
                                          [](MotorAtualizacao& m) { cria_trigger_mov_pedido_compra_01(m); }});
}

}  // namespace zx
