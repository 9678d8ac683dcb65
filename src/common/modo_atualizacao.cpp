/*
 * Reads and writes a per-company flag in CAD_EMPRESA, where "2" means on and other values read as
 * off. Reading and writing both make sure first that the column exists, so neither depends on an
 * earlier call. The notice check looks at the workstation's own flags before it asks the database.
 */
#include "common/modo_atualizacao.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace zx {

void abre_modo_atualizacao(db::Connection& db) {
    // The column is tested in the catalogue, not recognised from an error text.
    if (verifica_campo_existe(db, QStringLiteral("CAD_EMPRESA"), QStringLiteral("MODO_ATUALIZACAO"))) {
        return;
    }
    try {
        db.execute("ALTER TABLE CAD_EMPRESA ADD MODO_ATUALIZACAO VARCHAR(1)");
    } catch (const db::Error&) {
        // Another workstation added it a moment ago; the test below decides.
        if (!verifica_campo_existe(db, QStringLiteral("CAD_EMPRESA"),
                                   QStringLiteral("MODO_ATUALIZACAO"))) {
            throw;
        }
        return;
    }
    // Reached only when the ALTER here succeeded; a workstation that lost the race returns above
    // without touching the rows.
    db.execute("UPDATE CAD_EMPRESA SET MODO_ATUALIZACAO = '1'");
}

bool verifica_modo_atualizacao(db::Connection& db) {
    abre_modo_atualizacao(db);
    db::Statement st(db, "SELECT MODO_ATUALIZACAO FROM CAD_EMPRESA WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = empresa_atual;
    st.execute();
    const bool ligado = st.next() && st.field(0).asString() == QLatin1String("2");
    st.close();
    return ligado;
}

void grava_modo_atualizacao(db::Connection& db, bool ligado) {
    // The column has to exist before the UPDATE that names it is prepared.
    abre_modo_atualizacao(db);
    db::Transaction tx(db);
    tx.start();
    try {
        db::Statement st(db, "UPDATE CAD_EMPRESA SET MODO_ATUALIZACAO = :VALOR WHERE CADASTRO = :CADASTRO",
                         &tx);
        st.param("VALOR") = QString::fromLatin1(ligado ? "2" : "1");
        st.param("CADASTRO") = empresa_atual;
        st.execute();
        tx.commit();
    } catch (const db::Error&) {
        // A failed commit lands here as well as a failed UPDATE.
        tx.rollback();
        throw;
    }
}

bool deve_avisar_modo_atualizacao(db::Connection& db) {
    // Any one of these flags answers no without a query, so an off-line workstation does not touch
    // the database here.
    if (modo_off_line || falha_conexao_servidor || dispensa_aviso_modo_atualizacao) {
        return false;
    }
    return verifica_modo_atualizacao(db);
}

}  // namespace zx
