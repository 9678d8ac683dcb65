/*
 * Installs two BEFORE DELETE triggers that remove the lines of a stock movement or an inventory
 * when its head is deleted. The texts sit in a catalogue built on first use, from which each cria_
 * function installs one by name. Both run together as one registered updater step.
 */
#include "database/server_logic/exclusao_cabecalho_estoque.h"

#include "database/server_logic/catalogo.h"
#include "database/server_logic/textos.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {
namespace {

const char* const kMovimentacao =
    R"sql(CREATE OR ALTER TRIGGER MOV_MOVIMENTACAO_ESTOQUE_01 FOR MOV_MOVIMENTACAO_ESTOQUE
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  DELETE FROM MOV_IT_MOVIMENTACAO_ESTOQUE
   WHERE EMPRESA = OLD.EMPRESA
     AND NUMERO = OLD.NUMERO;
END)sql";

const char* const kInventario = R"sql(CREATE OR ALTER TRIGGER MOV_INVENTARIO_01 FOR MOV_INVENTARIO
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  DELETE FROM MOV_IT_INVENTARIO
   WHERE EMPRESA = OLD.EMPRESA
     AND NUMERO = OLD.NUMERO;
END)sql";

// The qualified call fetches the Objeto entries; the function of the same name directly in zx
// returns only their names, and reads them from this catalogue.
const logica::Catalogo& catalogo_exclusao() {
    static const logica::Catalogo c{logica::objetos_exclusao_cabecalho_estoque()};
    return c;
}

}  // namespace

// List position 0 keeps both out of the recreation lists that Catalogo::registra fills, so the
// step below is what installs them.
std::vector<logica::Objeto> logica::objetos_exclusao_cabecalho_estoque() {
    return {
        {QStringLiteral("MOV_MOVIMENTACAO_ESTOQUE_01"), true, 0, u(kMovimentacao)},
        {QStringLiteral("MOV_INVENTARIO_01"), true, 0, u(kInventario)},
    };
}

bool cria_trigger_mov_movimentacao_estoque_01(MotorAtualizacao& m) {
    return catalogo_exclusao().instala(m, "MOV_MOVIMENTACAO_ESTOQUE_01");
}
bool cria_trigger_mov_inventario_01(MotorAtualizacao& m) {
    return catalogo_exclusao().instala(m, "MOV_INVENTARIO_01");
}

void instala_exclusao_cabecalho_estoque(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    // The results are not looked at: when the first returns false, the second is still tried.
    cria_trigger_mov_movimentacao_estoque_01(m);
    cria_trigger_mov_inventario_01(m);
}

void registra_exclusao_cabecalho_estoque(RegistroAtualizacao& registro) {
    registro.registra_passo({2019, 9, 75, QStringLiteral("instala_exclusao_cabecalho_estoque"),
                             instala_exclusao_cabecalho_estoque});
}

QStringList objetos_exclusao_cabecalho_estoque() {
    return catalogo_exclusao().nomes();
}

}  // namespace zx
