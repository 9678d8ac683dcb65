#include "database/updater/funcoes_servidor.h"

namespace zx {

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

}  // namespace zx
