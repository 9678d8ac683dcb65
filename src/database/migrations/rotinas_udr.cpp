#include "database/migrations/rotinas_udr.h"

#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/monitoramento.h"
#include "platform/db/statement.h"

#include <QString>

namespace zx {
namespace rotinas_udr {

namespace {

int inteiro_da_consulta(db::Connection& c, const char* sql) {
    db::Statement st(c, sql);
    st.execute();
    const int n = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return n;
}

// Functions of module Udf still declared through the legacy interface.
int funcoes_legadas(db::Connection& c) {
    return inteiro_da_consulta(c, "SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE RDB$LEGACY_FLAG = 1 "
                    "AND TRIM(RDB$MODULE_NAME) = 'Udf'");
}

}  // namespace

// The same names, arguments and results, so the triggers and procedures that call them stay as
// they are. A server that loads only the legacy interface keeps the declarations it has.
// Firebird 3 fails on a trigger or procedure compiled before its function was redeclared, in
// the attachment that compiled it: the functions change only while no other attachment is
// open (else the next update does it), on an attachment that has compiled nothing, and this
// one is renewed afterwards.
void declara_rotinas_udr(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    if (funcoes_legadas(m.principal()) == 0 || db::outras_conexoes(m.principal()) > 0 ||
        !servidor_carrega_rotinas_udr(m.principal())) {
        return;
    }
    m.reabre_principal();
    for (const QString& d : declaracoes_funcoes_servidor_udr()) {
        m.executa_comando_sql(d);
    }
    m.reabre_principal();
}

}  // namespace rotinas_udr

void registra_passo_rotinas_udr(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: every update looks, and acts only while a legacy
    // declaration is left and the engine serves the routines.
    registro.registra_passo({2019, 9, 102, QStringLiteral("declara_rotinas_udr"),
                             rotinas_udr::declara_rotinas_udr});
}

}  // namespace zx
