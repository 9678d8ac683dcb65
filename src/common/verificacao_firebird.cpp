/*
 * Tells which engine version a connection runs on and compares the server functions its database
 * declares with the number expected for that version. The version text chooses both the counting
 * query and the expected number, so the three must be changed together. The global flags
 * falha_conexao_servidor and modo_off_line decide whether a database is asked, and a database
 * error becomes an answer instead of reaching the caller.
 */
#include "common/verificacao_firebird.h"

#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"

namespace zx {
namespace {

QString versao_de(db::Connection& db) {
    try {
        db::Statement st(db,
                         "SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') AS VERSION "
                         "FROM RDB$DATABASE");
        st.execute();
        const QString v = st.next() ? st.fieldByName("VERSION").asString() : QString();
        st.close();
        // The engine answers with its full number, so "2.5.9" becomes "2.5" and "3.0.11" becomes
        // "3.0"; no row or any other text falls through to "1.5".
        if (v.startsWith(QLatin1String("2.5"))) {
            return QStringLiteral("2.5");
        }
        if (v.startsWith(QLatin1String("3."))) {
            return QStringLiteral("3.0");
        }
    } catch (const db::Error&) {
        // An engine without the context variable is the oldest one.
    }
    return QStringLiteral("1.5");
}

}  // namespace

QString obtem_versao_firebird(db::Connection* principal, db::Connection* frente_caixa) {
    if (!falha_conexao_servidor && !modo_off_line && principal) {
        return versao_de(*principal);
    }
    if (!falha_conexao_servidor && modo_off_line && frente_caixa) {
        return versao_de(*frente_caixa);
    }
    return QStringLiteral("1.5");
}

int quantidade_funcoes_udf_esperada(const QString& versao) {
    if (versao == QLatin1String("2.5")) {
        return 12;
    }
    if (versao == QLatin1String("3.0")) {
        return 10;  // the functions of our own module
    }
    return 10;
}

bool verifica_atualizacao_udf(db::Connection& principal,
                              const std::function<void(const QString&)>& mostra_mensagem) {
    const QString versao = obtem_versao_firebird(&principal, nullptr);
    // With the server unreachable or the station off-line nothing was queried above: "1.5" is then
    // only the default, and there is nothing to compare.
    if (falha_conexao_servidor || modo_off_line) {
        return false;
    }
    bool confere = false;
    try {
        const bool fb3 = versao == QLatin1String("3.0");
        // Outside 3.x every row of RDB$FUNCTIONS counts, so a function of another module also
        // breaks the match.
        db::Statement st(principal,
                         // Declared through either interface of the module.
                         fb3 ? "SELECT COUNT(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS "
                               "WHERE TRIM(RDB$MODULE_NAME) = 'Udf' OR "
                               "(RDB$ENGINE_NAME = 'UDR' AND RDB$ENTRYPOINT STARTING WITH 'Udf.so!')"
                             : "SELECT COUNT(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS");
        st.execute();
        const int n = st.next() ? st.field(0).asInteger() : 0;
        st.close();
        confere = n == quantidade_funcoes_udf_esperada(versao);
        if (confere && fb3) {
            // Copying up to 5 characters of 'abc' from position 2 leaves 'bc'.
            db::Statement probe(principal, "SELECT UDF_COPY('abc', 2, 5) FROM RDB$DATABASE");
            probe.execute();
            confere = probe.next() && probe.field(0).asString() == QLatin1String("bc");
            probe.close();
        }
    } catch (const db::Error&) {
        confere = false;
    }
    if (confere) {
        return false;
    }
    // Without a callback the message is skipped, but the mismatch is still returned as true.
    if (mostra_mensagem) {
        mostra_mensagem(
            QStringLiteral("O Sistema Detectou uma Nova Versão da Udf.dll para o Banco de Dados "
                           "Firebird.\rA Atualização do Sistema deverá ser Feita com o "
                           "Acompanhamento de um Técnico da Zentorix Deriravu.\rEntre em Contato "
                           "com o Suporte Técnico: ") +
            fone_suporte_tecnico + QStringLiteral("\rEndereço de E-mail: ") + email_suporte_tecnico);
    }
    return true;
}

}  // namespace zx
