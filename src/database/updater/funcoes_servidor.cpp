/*
 * Builds the SQL that declares the server functions of module "Udf" and picks, per database, which
 * of two forms to use. The legacy list and the external-routine list name the same ten functions
 * with the same entry points, so callers in SQL see no difference between them.
 * declara_funcoes_servidor first asks servidor_carrega_rotinas_udr, which declares a throwaway
 * function, calls it and drops it, and then runs one list whole. A change to one list has to be
 * made in the other, and in the module's own table of entry names and types.
 */
#include "database/updater/funcoes_servidor.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"

namespace zx {

// FREE_IT makes the engine release the string that the function returns, so the module must
// allocate it with the allocator Firebird expects. DECLARE EXTERNAL FUNCTION refuses a name
// already declared, hence this list suits a database that has none of them.
const QStringList& declaracoes_funcoes_servidor() {
    static const QStringList d = {
        QStringLiteral("DECLARE EXTERNAL FUNCTION UDF_FORMAT_FLOAT DOUBLE PRECISION, INTEGER "
                       "RETURNS DOUBLE PRECISION BY VALUE ENTRY_POINT 'format_float' MODULE_NAME 'Udf'"),
        QStringLiteral("DECLARE EXTERNAL FUNCTION UDF_COPY CSTRING(32765), INTEGER, INTEGER "
                       "RETURNS CSTRING(32765) FREE_IT ENTRY_POINT 'copy_string' MODULE_NAME 'Udf'"),
        QStringLiteral("DECLARE EXTERNAL FUNCTION UDF_GERA_CRIPTOGRAFIA CSTRING(1000) "
                       "RETURNS CSTRING(1000) FREE_IT ENTRY_POINT 'gera_criptografia_texto' MODULE_NAME 'Udf'"),
        QStringLiteral("DECLARE EXTERNAL FUNCTION UDF_FORMAT_STRING CSTRING(1000) "
                       "RETURNS CSTRING(1000) FREE_IT ENTRY_POINT 'formata_campo_string' MODULE_NAME 'Udf'"),
        QStringLiteral("DECLARE EXTERNAL FUNCTION UDF_INT_TO_STR INTEGER "
                       "RETURNS CSTRING(1000) FREE_IT ENTRY_POINT 'int_to_str' MODULE_NAME 'Udf'"),
        QStringLiteral("DECLARE EXTERNAL FUNCTION UDF_FLOAT_TO_STR DOUBLE PRECISION "
                       "RETURNS CSTRING(1000) FREE_IT ENTRY_POINT 'float_to_str' MODULE_NAME 'Udf'"),
        QStringLiteral("DECLARE EXTERNAL FUNCTION UDF_DATE_TO_STR CSTRING(10) "
                       "RETURNS CSTRING(10) FREE_IT ENTRY_POINT 'date_to_str' MODULE_NAME 'Udf'"),
        QStringLiteral("DECLARE EXTERNAL FUNCTION UDF_TIME_TO_STR CSTRING(13) "
                       "RETURNS CSTRING(8) FREE_IT ENTRY_POINT 'time_to_str' MODULE_NAME 'Udf'"),
        QStringLiteral("DECLARE EXTERNAL FUNCTION UDF_BLOB_TO_STR BLOB "
                       "RETURNS CSTRING(100) FREE_IT ENTRY_POINT 'blob_to_str' MODULE_NAME 'Udf'"),
        QStringLiteral("DECLARE EXTERNAL FUNCTION UDF_GERA_HASH_MD5 CSTRING(32), CSTRING(1000) "
                       "RETURNS CSTRING(32) FREE_IT ENTRY_POINT 'gera_hash_md5' MODULE_NAME 'Udf'"),
    };
    return d;
}

// The part after "!" must equal an entry name the module registers, and the argument and result
// kinds must match its table, or the first prepared call is refused. The length in RETURNS is also
// the cut: a VARCHAR(8) result keeps at most 8 bytes.
const QStringList& declaracoes_funcoes_servidor_udr() {
    // Texts in the database's character set, as the legacy C strings take them; the module keeps
    // the legacy NULL rules itself, so NULL arguments are passed in.
    static const QStringList d = {
        QStringLiteral("CREATE OR ALTER FUNCTION UDF_FORMAT_FLOAT (VALOR DOUBLE PRECISION, CASAS INTEGER) "
                       "RETURNS DOUBLE PRECISION EXTERNAL NAME 'Udf.so!format_float' ENGINE UDR"),
        QStringLiteral("CREATE OR ALTER FUNCTION UDF_COPY (TEXTO VARCHAR(32765), INICIO INTEGER, "
                       "TAMANHO INTEGER) RETURNS VARCHAR(32765) EXTERNAL NAME 'Udf.so!copy_string' ENGINE UDR"),
        QStringLiteral("CREATE OR ALTER FUNCTION UDF_GERA_CRIPTOGRAFIA (TEXTO VARCHAR(1000)) "
                       "RETURNS VARCHAR(1000) EXTERNAL NAME 'Udf.so!gera_criptografia_texto' ENGINE UDR"),
        QStringLiteral("CREATE OR ALTER FUNCTION UDF_FORMAT_STRING (TEXTO VARCHAR(1000)) "
                       "RETURNS VARCHAR(1000) EXTERNAL NAME 'Udf.so!formata_campo_string' ENGINE UDR"),
        QStringLiteral("CREATE OR ALTER FUNCTION UDF_INT_TO_STR (VALOR INTEGER) "
                       "RETURNS VARCHAR(1000) EXTERNAL NAME 'Udf.so!int_to_str' ENGINE UDR"),
        QStringLiteral("CREATE OR ALTER FUNCTION UDF_FLOAT_TO_STR (VALOR DOUBLE PRECISION) "
                       "RETURNS VARCHAR(1000) EXTERNAL NAME 'Udf.so!float_to_str' ENGINE UDR"),
        QStringLiteral("CREATE OR ALTER FUNCTION UDF_DATE_TO_STR (TEXTO VARCHAR(10)) "
                       "RETURNS VARCHAR(10) EXTERNAL NAME 'Udf.so!date_to_str' ENGINE UDR"),
        QStringLiteral("CREATE OR ALTER FUNCTION UDF_TIME_TO_STR (TEXTO VARCHAR(13)) "
                       "RETURNS VARCHAR(8) EXTERNAL NAME 'Udf.so!time_to_str' ENGINE UDR"),
        QStringLiteral("CREATE OR ALTER FUNCTION UDF_BLOB_TO_STR (DADOS BLOB) "
                       "RETURNS VARCHAR(100) EXTERNAL NAME 'Udf.so!blob_to_str' ENGINE UDR"),
        QStringLiteral("CREATE OR ALTER FUNCTION UDF_GERA_HASH_MD5 (CHAVE VARCHAR(32), TEXTO VARCHAR(1000)) "
                       "RETURNS VARCHAR(32) EXTERNAL NAME 'Udf.so!gera_hash_md5' ENGINE UDR"),
    };
    return d;
}

bool servidor_carrega_rotinas_udr(db::Connection& c) {
    bool carrega = false;
    try {
        // CREATE OR ALTER also replaces a test function left behind by a run that ended before its
        // DROP.
        c.execute("CREATE OR ALTER FUNCTION ZX_TESTE_UDR_UDF (TEXTO VARCHAR(10)) RETURNS VARCHAR(10) "
                  "EXTERNAL NAME 'Udf.so!formata_campo_string' ENGINE UDR");
    } catch (const db::Error&) {
        return false;  // the engine found no module of routines
    }
    // A declaration that is accepted does not yet show that the module answers, so the function is
    // called too. It strips trailing blanks: 'ok  ' must come back as 'ok', and an error or
    // another text means the legacy form is used.
    try {
        db::Statement st(c, "SELECT ZX_TESTE_UDR_UDF('ok  ') FROM RDB$DATABASE");
        st.execute();
        carrega = st.next() && st.field(0).asString() == QLatin1String("ok");
        st.close();
    } catch (const db::Error&) {
        carrega = false;
    }
    // Reached after a good and a bad call alike, once the statement above has gone out of scope.
    // It is outside the try, so a failing DROP reaches the caller.
    c.execute("DROP FUNCTION ZX_TESTE_UDR_UDF");
    return carrega;
}

// The statements run in list order and the first error goes to the caller, with the declarations
// before it already executed.
bool declara_funcoes_servidor(db::Connection& c) {
    const bool udr = servidor_carrega_rotinas_udr(c);
    for (const QString& d : udr ? declaracoes_funcoes_servidor_udr() : declaracoes_funcoes_servidor()) {
        c.execute(d.toStdString());
    }
    return udr;
}

}  // namespace zx
