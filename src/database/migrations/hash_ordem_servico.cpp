// Service orders and their items get their row-hash column, filled with each row's
// transformed key; the old hash functions and trigger go.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"

namespace zx {

using namespace migracao;

namespace {

// While CAD_EMPRESA.GERA_SINTEGRA exists the batch has not completed: run the block again.
Unidade sem_hash_ou_lote_incompleto(const char* tabela, Lote unidades) {
    const QString t = QString::fromLatin1(tabela);
    return Unidade::bloco(
        [t](MotorAtualizacao& m) {
            return !m.verifica_campo_existe(t, QStringLiteral("HASH_MD5")) ||
                   m.verifica_campo_existe(QStringLiteral("CAD_EMPRESA"),
                                           QStringLiteral("GERA_SINTEGRA"));
        },
        std::move(unidades));
}

Lote lote_hash_ordem_servico() {
    return {
        sql("DROP EXTERNAL FUNCTION UDF_GERA_HASH_MD5_PRODUTO"),
        sql("DROP EXTERNAL FUNCTION UDF_HASH_MD5_IT_PEDIDO_VENDA"),
        sql("DROP EXTERNAL FUNCTION UDF_HASH_MD5_PEDIDO_VENDA"),
        sql("DROP EXTERNAL FUNCTION UDF_HASH_MD5_PRODUTO"),
        sem_hash_ou_lote_incompleto(
            "MOV_ORDEM_SERVICO", adiciona_hash("MOV_ORDEM_SERVICO", "HASH_MD5",
                                               {sql("DROP TRIGGER MOV_ORDEM_SERVICO_05"),
                                                sql("UPDATE MOV_ORDEM_SERVICO SET HASH_MD5 = "
                                                    "UDF_GERA_CRIPTOGRAFIA(EMPRESA || NUMERO)")})),
        adiciona("MOV_IT_ORDEM_SERVICO", "TOTALIZADOR_PARCIAL VARCHAR(10)"),
        sem_hash_ou_lote_incompleto(
            "MOV_IT_ORDEM_SERVICO",
            adiciona_hash("MOV_IT_ORDEM_SERVICO", "HASH_MD5",
                          {sql("UPDATE MOV_IT_ORDEM_SERVICO SET HASH_MD5 = "
                               "UDF_GERA_CRIPTOGRAFIA(EMPRESA || NUMERO || SEQ)")})),
    };
}

}  // namespace

void atualiza_banco_2017_07_hash_ordem_servico(MotorAtualizacao& m) {
    m.executa_lote(lote_hash_ordem_servico());
}

}  // namespace zx
