/*
 * Adds the listed columns with one ALTER TABLE each, passing over those that verifica_campo_existe
 * reports as present, whose types therefore stay as they are.
 */
#include "database/server_logic/esquema_teste.h"

#include "common/metadados_banco.h"
#include "platform/db/connection.h"

#include <QString>

namespace zx::test {

void adiciona_colunas_ausentes(db::Connection& db, std::span<const ColunaTeste> colunas) {
    for (const auto& c : colunas) {
        if (!verifica_campo_existe(db, QLatin1String(c.tabela), QLatin1String(c.coluna))) {
            db.executeImmediate(std::string("ALTER TABLE ") + c.tabela + " ADD " + c.coluna + " " + c.tipo);
        }
    }
}

}  // namespace zx::test
