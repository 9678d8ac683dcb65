#include "database/migrations/logo_marca.h"

#include "common/metadados_banco.h"
#include "database/updater/motor_atualizacao.h"

#include <QString>

namespace zx {

bool converte_logo_marca(MotorAtualizacao& m, bool frente_caixa) {
    // The catalogue is read outside the changes still held for commit.
    m.confirma_alteracoes_pendentes();
    db::Connection* banco = frente_caixa ? m.frente_caixa() : &m.principal();
    if (!banco) {
        return false;
    }
    const QString tabela = QStringLiteral("CAD_EMPRESA");
    const QString tipo = obtem_tipo_campo(*banco, tabela, QStringLiteral("LOGO_MARCA"));
    // Left by a run stopped half-way: the copy goes on from there.
    const bool temporaria =
        !obtem_tipo_campo(*banco, tabela, QStringLiteral("LOGO_MARCA_BLOB")).isEmpty();
    if (tipo == QLatin1String("Blob") || (tipo.isEmpty() && !temporaria)) {
        return false;
    }
    // Each statement stands on its own: the copy needs the added column committed, the rename
    // the dropped one.
    const auto executa = [&](const char* sql) {
        const bool ok = m.executa_comando_sql(QString::fromLatin1(sql), frente_caixa);
        return m.confirma_alteracoes_pendentes() && ok;
    };
    if (!tipo.isEmpty()) {
        if (!temporaria &&
            !executa("ALTER TABLE CAD_EMPRESA ADD LOGO_MARCA_BLOB BLOB SUB_TYPE BINARY")) {
            return false;
        }
        // An empty text meant no logo; the printouts show the logo band only when there is one.
        if (!executa("UPDATE CAD_EMPRESA SET LOGO_MARCA_BLOB = NULLIF(LOGO_MARCA, '')\n"
                     " WHERE LOGO_MARCA_BLOB IS NULL") ||
            !executa("ALTER TABLE CAD_EMPRESA DROP LOGO_MARCA")) {
            return false;
        }
    }
    return executa("ALTER TABLE CAD_EMPRESA ALTER LOGO_MARCA_BLOB TO LOGO_MARCA");
}

}  // namespace zx
