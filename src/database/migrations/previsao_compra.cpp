// The purchase-order forecast with its screens, the company's default paper and the
// receivables' document number, taken from the coupon where there is one.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"

namespace zx {

using namespace migracao;

// The batch builds a purchase forecast as one header row per EMPRESA and NUMERO, with dated
// instalment rows beneath it. The header table comes first because the item table's foreign key
// points at it. That key has no cascade, so Firebird would refuse to delete a header that still
// has items; the BEFORE DELETE trigger removes them first, and it can be created only once both
// tables exist. The steps after that extend existing tables, and the two updates of the
// receivables hang on NUMERO_DOCUMENTO being added, so numbers already filled in are not
// recalculated by a later run.
void atualiza_banco_2017_07_previsao_compra(MotorAtualizacao& m) {
    // The two updates under NUMERO_DOCUMENTO depend on their order. A 'CF' receivable whose coupon
    // number reads 000123 gets 123 from the first, and the second leaves it alone. A 'CF'
    // receivable with NUMERO 45 and no coupon gets 0 and then 45. Other document types are skipped
    // by the first and take their own NUMERO from the second. The coupon is matched with its ANO
    // against the receivable's SERIE, so for these rows SERIE has to hold the coupon's year.
    m.executa_lote({
        sql("CREATE TABLE MOV_PREVISAO_PEDIDO_COMPRA (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  FORNECEDOR INTEGER NOT NULL,\n"
            "  EMISSAO DATE NOT NULL,\n"
            "  PREVISAO_FATURAMENTO DATE NOT NULL,\n"
            "  NUMERO_PEDIDO VARCHAR(15),\n"
            "  OBSERVACAO BLOB SUB_TYPE 1 SEGMENT SIZE 240,\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  FOREIGN KEY (FORNECEDOR) REFERENCES CAD_PESSOA (CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO))"),
        gerador("MOV_PREVISAO_PEDIDO_COMPRA_001"),
        gerador("MOV_PREVISAO_PEDIDO_COMPRA_002"),
        sql("CREATE TABLE MOV_IT_PREVISAO_PEDIDO_COMPRA (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  SEQ INTEGER NOT NULL,\n"
            "  VENCIMENTO DATE,\n"
            "  VALOR DOUBLE PRECISION DEFAULT 0,\n"
            "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_PREVISAO_PEDIDO_COMPRA (EMPRESA, "
            "NUMERO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
        sql("CREATE TRIGGER MOV_PREVISAO_PEDIDO_COMPRA_01 FOR MOV_PREVISAO_PEDIDO_COMPRA\n"
            "ACTIVE BEFORE DELETE POSITION 0\n"
            "AS\n"
            "BEGIN\n"
            "  DELETE FROM MOV_IT_PREVISAO_PEDIDO_COMPRA\n"
            "   WHERE EMPRESA = OLD.EMPRESA\n"
            "     AND NUMERO = OLD.NUMERO;\n"
            "END"),
        tela("frmmov_previsao_pedido_compra", "PREVISAO PEDIDO COMPRA", 2, 3),
        tela("frmrel_previsao_pedido_compra", "RELATORIO PREVISAO PEDIDO COMPRA", 2, 4),
        campo("CAD_EMPRESA", "TIPO_PAPEL_PADRAO_IMPRESSORA", "VARCHAR", "10", "Folha A4", true),
        campo(
            "MOV_CONTAS_RECEBER", "NUMERO_DOCUMENTO", "INTEGER", "", "", true,
            {
                // The receivable is found again by its full key; a missing coupon gives 0 (the
                // column is NOT NULL by now), which the next statement replaces.
                sql("UPDATE MOV_CONTAS_RECEBER R SET R.NUMERO_DOCUMENTO = COALESCE((\n"
                    "  SELECT CAST(UDF_INT_TO_STR(C.NUMERO_CUPOM_FISCAL) AS INTEGER)\n"
                    "    FROM MOV_CONTAS_RECEBER X\n"
                    "    LEFT OUTER JOIN MOV_CUPOM_FISCAL C\n"
                    "      ON C.EMPRESA = X.EMPRESA AND C.CAIXA = X.CAIXA AND C.ANO = X.SERIE AND "
                    "C.NUMERO = X.NUMERO\n"
                    "   WHERE X.EMPRESA = R.EMPRESA AND X.CAIXA = R.CAIXA AND X.DOCUMENTO = "
                    "R.DOCUMENTO\n"
                    "     AND X.CLIENTE = R.CLIENTE AND X.NUMERO = R.NUMERO AND X.SERIE = R.SERIE\n"
                    "     AND X.PARCELA = R.PARCELA), 0)\n"
                    " WHERE R.DOCUMENTO = 'CF'"),
                sql("UPDATE MOV_CONTAS_RECEBER SET NUMERO_DOCUMENTO = NUMERO\n"
                    " WHERE NUMERO_DOCUMENTO IS NULL OR NUMERO_DOCUMENTO = 0"),
            }),
    });
}

}  // namespace zx
