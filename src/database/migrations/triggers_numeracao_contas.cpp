// Seventh batch of the 2017-07 baseline: the numbering triggers of receivable and payable titles
// (installed switched off), the NF-e e-mail and the apportioned amounts of invoice items.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

namespace {

// Builds the text of a numbering trigger by joining adjacent string literals, so the arguments
// must be literals and not variables. The number is the highest one in the group plus 1: rows 1, 2
// and 4 give 5, and the gap at 3 is not filled. MAX over an empty group yields NULL, which becomes
// 0, so the first row gets 1. Once active, the trigger overwrites whatever number the insert
// brought. Running the statement again replaces the trigger and leaves it inactive.
#define ZX_NUMERA(trigger, tabela, coluna, grupo)                                              \
    "CREATE OR ALTER TRIGGER " trigger " FOR " tabela "\n"                                      \
    "INACTIVE BEFORE INSERT POSITION 0\n"                                                       \
    "AS\n"                                                                                      \
    "  DECLARE VARIABLE V_ULTIMO INTEGER;\n"                                                    \
    "BEGIN\n"                                                                                   \
    "  SELECT MAX(" coluna ") FROM " tabela "\n"                                                \
    "   WHERE " grupo "\n"                                                                      \
    "    INTO :V_ULTIMO;\n"                                                                     \
    "  IF (V_ULTIMO IS NULL) THEN\n"                                                            \
    "    V_ULTIMO = 0;\n"                                                                       \
    "  NEW." coluna " = V_ULTIMO + 1;\n"                                                        \
    "END"

// The columns that identify one receivable title. Being a plain chain of AND conditions, it can be
// narrowed by appending another literal, as the SEQ trigger does with PARCELA.
#define ZX_TITULO_RECEBER                                                                       \
    "EMPRESA = NEW.EMPRESA AND CAIXA = NEW.CAIXA AND DOCUMENTO = NEW.DOCUMENTO\n"               \
    "     AND CLIENTE = NEW.CLIENTE AND NUMERO = NEW.NUMERO AND SERIE = NEW.SERIE"
// A payable title is identified by FORNECEDOR instead of CLIENTE and has no CAIXA in its key.
#define ZX_TITULO_PAGAR                                                                         \
    "EMPRESA = NEW.EMPRESA AND DOCUMENTO = NEW.DOCUMENTO AND FORNECEDOR = NEW.FORNECEDOR\n"      \
    "     AND NUMERO = NEW.NUMERO AND SERIE = NEW.SERIE"

// The UPDATE nested in the first entry depends on the column that entry adds, so EMAIL_NFE starts
// out as a copy of EMAIL. The numbering works on two levels: PARCELA counts within a title, SEQ
// within one instalment of it. If instalment 2 holds SEQ 1 and 2, its next row gets 3, while the
// first row of instalment 3 gets 1.
Lote lote_triggers_numeracao_contas() {
    return {
        adiciona("CAD_EMPRESA", "EMAIL_NFE VARCHAR(60)", {sql("UPDATE CAD_EMPRESA SET EMAIL_NFE = EMAIL")}),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_FRETE_RATEADO DOUBLE PRECISION DEFAULT 0"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_SEGURO_RATEADO DOUBLE PRECISION DEFAULT 0"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_DESPESA_RATEADO DOUBLE PRECISION DEFAULT 0"),
        sql("ALTER TABLE MOV_PEDIDO_VENDA ALTER PRAZO_ENTREGA TYPE VARCHAR(50)"),
        sql("ALTER TABLE CAD_EMPRESA ALTER OPCAO_IMPRESSAO_PEDIDO_VENDA TYPE VARCHAR(30)"),
        adiciona("CAD_EMPRESA", "QUANTIDADE_COPIAS_PEDIDO_VENDA INTEGER DEFAULT 1"),
        tela("frmmov_importacao_produto", "IMPORTACAO DOS PRODUTOS", 3, 3),
        sql("UPDATE CAD_TELA_SISTEMA SET DESCRICAO = 'EXPORTACAO DOS PRODUTOS' WHERE NOME = 'frmmov_exportacao_produto'"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_DESCONTO DOUBLE PRECISION DEFAULT 0"),
        sql(ZX_NUMERA("MOV_CONTAS_RECEBER_01", "MOV_CONTAS_RECEBER", "PARCELA", ZX_TITULO_RECEBER)),
        sql(ZX_NUMERA("MOV_IT_CONTAS_RECEBER_01", "MOV_IT_CONTAS_RECEBER", "SEQ",
                      ZX_TITULO_RECEBER " AND PARCELA = NEW.PARCELA")),
        sql(ZX_NUMERA("MOV_CONTAS_PAGAR_01", "MOV_CONTAS_PAGAR", "PARCELA", ZX_TITULO_PAGAR)),
        sql(ZX_NUMERA("MOV_IT_CONTAS_PAGAR_01", "MOV_IT_CONTAS_PAGAR", "SEQ",
                      ZX_TITULO_PAGAR " AND PARCELA = NEW.PARCELA")),
    };
}

}  // namespace

// The batch is built afresh on each call and handed over whole; the motor executes its entries.
void atualiza_banco_2017_07_triggers_numeracao_contas(MotorAtualizacao& m) {
    m.executa_lote(lote_triggers_numeracao_contas());
}

}  // namespace zx
