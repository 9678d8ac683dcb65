// A return file carried nothing that told a record already settled from a new one, so reading a
// file again settled its titles again.

#include "database/migrations/boleto_retorno.h"

#include "common/metadados_banco.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QString>

namespace zx {

void instala_boleto_retorno(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    if (!verifica_tabela_existe(m.principal(), QStringLiteral("MOV_BOLETO_RETORNO"))) {
        // One row per return record settled, beside the settlement row it wrote: deleting that
        // row (a settlement reversed) frees the record to be settled again.
        m.executa_comando_sql(QStringLiteral(
            "CREATE TABLE MOV_BOLETO_RETORNO (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  CONTA_BOLETO_BANCARIO INTEGER NOT NULL,\n"
            "  NUMERO_DOCUMENTO_BOLETO INTEGER NOT NULL,\n"
            "  OCORRENCIA VARCHAR(2) NOT NULL,\n"
            "  DATA_PAGAMENTO DATE NOT NULL,\n"
            "  VALOR_PAGO NUMERIC(15, 2) NOT NULL,\n"
            "  ARQUIVO VARCHAR(250),\n"
            "  LINHA INTEGER,\n"
            "  DATA_HORA TIMESTAMP DEFAULT CURRENT_TIMESTAMP,\n"
            "  CAIXA VARCHAR(3) NOT NULL,\n"
            "  DOCUMENTO VARCHAR(2) NOT NULL,\n"
            "  CLIENTE INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  SERIE VARCHAR(10) NOT NULL,\n"
            "  PARCELA INTEGER NOT NULL,\n"
            "  SEQ INTEGER NOT NULL,\n"
            "  CONSTRAINT UNQ_MOV_BOLETO_RETORNO UNIQUE (EMPRESA, CONTA_BOLETO_BANCARIO,\n"
            "    NUMERO_DOCUMENTO_BOLETO, OCORRENCIA, DATA_PAGAMENTO, VALOR_PAGO),\n"
            "  CONSTRAINT FK_MOV_BOLETO_RETORNO_BAIXA FOREIGN KEY (EMPRESA, CAIXA, DOCUMENTO, CLIENTE,\n"
            "    NUMERO, SERIE, PARCELA, SEQ) REFERENCES MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO,\n"
            "    CLIENTE, NUMERO, SERIE, PARCELA, SEQ) ON UPDATE CASCADE ON DELETE CASCADE)"));
        m.confirma_alteracoes_pendentes();
    }
}

void registra_passo_boleto_retorno(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only while the table is missing.
    registro.registra_passo({2019, 9, 99, QStringLiteral("instala_boleto_retorno"), instala_boleto_retorno});
}

}  // namespace zx
