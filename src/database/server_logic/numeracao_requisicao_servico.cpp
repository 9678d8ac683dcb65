/*
 * Numbers MOV_REQUISICAO_SERVICO in a fixed order: the table is checked, the generator created,
 * its value caught up with the stored rows, and the trigger that draws from it sent last. The
 * registered installer drops the result, so a pass that finds no table leaves the work to a later
 * one.
 */
#include "database/server_logic/numeracao_requisicao_servico.h"

#include "database/server_logic/catalogo.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {

bool cria_trigger_mov_requisicao_servico_01(MotorAtualizacao& m) {
    // The first pass of the installers comes before the step that creates the table.
    if (!m.verifica_campo_existe(QStringLiteral("MOV_REQUISICAO_SERVICO"), QStringLiteral("NUMERO"))) {
        return false;
    }
    // The block and the trigger both name the generator, so it comes first. With a highest NUMERO
    // of 57 and the generator at 0 it is set to 57 and the next row gets 58; at 60 it stays.
    m.cria_gerador(QStringLiteral("GEN_MOV_REQUISICAO_SERVICO"));
    // Rows written before the generator existed keep their numbers: it starts above them.
    logica::Catalogo::envia(m, QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "  DECLARE VARIABLE V_ULTIMO INTEGER;\n"
        "BEGIN\n"
        "  SELECT MAX(NUMERO) FROM MOV_REQUISICAO_SERVICO INTO :V_ULTIMO;\n"
        "  IF (V_ULTIMO IS NOT NULL AND V_ULTIMO > GEN_ID(GEN_MOV_REQUISICAO_SERVICO, 0)) THEN\n"
        "    EXECUTE STATEMENT 'SET GENERATOR GEN_MOV_REQUISICAO_SERVICO TO ' || V_ULTIMO;\n"
        "END"));
    return logica::Catalogo::envia(m, QStringLiteral(
        "CREATE OR ALTER TRIGGER MOV_REQUISICAO_SERVICO_01 FOR MOV_REQUISICAO_SERVICO\n"
        "ACTIVE BEFORE INSERT POSITION 0\n"
        "AS\n"
        "BEGIN\n"
        "  NEW.NUMERO = GEN_ID(GEN_MOV_REQUISICAO_SERVICO, 1);\n"
        "END"));
}

void registra_numeracao_requisicao_servico(RegistroAtualizacao& registro) {
    registro.registra_instalador_trigger({900, QStringLiteral("cria_trigger_mov_requisicao_servico_01"),
                                          [](MotorAtualizacao& m) { cria_trigger_mov_requisicao_servico_01(m); }});
}

}  // namespace zx
