// Seventeenth batch of the 2017-07 baseline: the document model of older sales invoices, the
// server-function declarations and the product row hash.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"
#include "database/updater/funcoes_servidor.h"

namespace zx {

using namespace migracao;

namespace {

Unidade declara(const char* funcao) {
    const QString prefixo = QStringLiteral("DECLARE EXTERNAL FUNCTION ") + QString::fromLatin1(funcao) +
                            QLatin1Char(' ');
    for (const QString& d : declaracoes_funcoes_servidor()) {
        if (d.startsWith(prefixo)) {
            return Unidade::comando({d});
        }
    }
    throw std::logic_error(std::string("No declaration of ") + funcao);
}

Lote lote_udf_modelo_55() {
    return {
        sql("ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_03 INACTIVE"),
        sql("UPDATE MOV_NOTA_FISCAL_VENDA SET MODELO_DOCUMENTO_FISCAL = '55'\n"
            " WHERE MODELO_DOCUMENTO_FISCAL IS NULL\n"
            "   AND STATUS IN ('NFE Pendente', 'NFE Gerada', 'NFE Enviada', 'NFE Inutilizada',\n"
            "                  'NFE Cancelada', 'NFE Autorizada')"),
        sql("UPDATE MOV_NOTA_FISCAL_VENDA SET MODELO_DOCUMENTO_FISCAL = '01'\n"
            " WHERE MODELO_DOCUMENTO_FISCAL IS NULL\n"
            "   AND STATUS IN ('Pendente', 'Cancelada', 'Faturada')"),
        sql("ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_03 ACTIVE"),
        declara("UDF_GERA_CRIPTOGRAFIA"),
        declara("UDF_FORMAT_STRING"),
        declara("UDF_INT_TO_STR"),
        declara("UDF_FLOAT_TO_STR"),
        declara("UDF_DATE_TO_STR"),
        declara("UDF_BLOB_TO_STR"),
        declara("UDF_GERA_HASH_MD5"),
        // Skipped only when the hash exists and a later step has already dropped GERA_SINTEGRA.
        Unidade::bloco(
            [](MotorAtualizacao& m) {
                return !m.verifica_campo_existe(QStringLiteral("CAD_PRODUTO"), QStringLiteral("HASH_MD5")) ||
                       m.verifica_campo_existe(QStringLiteral("CAD_EMPRESA"), QStringLiteral("GERA_SINTEGRA"));
            },
            {
                // NOT NULL once every product has its hash (Firebird 3 refuses it on rows before).
                adiciona("CAD_PRODUTO", "HASH_MD5 VARCHAR(32)"),
                sql("DROP TRIGGER CAD_PRODUTO_04"),
                sql("DROP TRIGGER CAD_PRODUTO_05"),
                sql("UPDATE CAD_PRODUTO SET HASH_MD5 = UDF_GERA_CRIPTOGRAFIA(EMPRESA || CADASTRO)",
                    {sql("ALTER TABLE CAD_PRODUTO ALTER HASH_MD5 SET NOT NULL")}),
            }),
    };
}

}  // namespace

void atualiza_banco_2017_07_udf_modelo_55(MotorAtualizacao& m) {
    m.executa_lote(lote_udf_modelo_55());
}

}  // namespace zx
