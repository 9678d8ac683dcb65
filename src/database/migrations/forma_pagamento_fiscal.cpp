// Tenth batch of the 2017-07 baseline: product asset columns, the PIS/COFINS credit split, the
// legislation text swap, chart-of-accounts and company columns, the service-order delete trigger
// and the move of sales invoices from the payment-type to the payment-form indicator.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

namespace {

// The payment conversion is one nested chain, each level running only if the one above succeeded.
// The invoice codes go to a holding column, the old column is dropped, the type table is emptied
// and refilled with 0, 1 and 9, the forms 0, 1 and 2 are inserted, and the saved codes land in the
// new column. An invoice with code 1 ends with form 1, 'PAGAMENTO A PRAZO', of type 1; code 2 ends
// with form 2, 'OUTROS', of type 9. Types go in before forms because each form references a type.
Lote lote_forma_pagamento_fiscal() {
    // Clearing RDB$NULL_FLAG makes TIPO_ITEM_PRODUTO accept NULL. The PIS/COFINS column is renamed
    // before the COFINS column is added, since the copy reads the new name; an operation holding
    // '2' then has '2' in both. A legislation row whose OBSERVACAO is NULL takes its DESCRICAO
    // first, so its text survives the drop and the rename. Keys from CAD_EMPRESA pair its CADASTRO
    // with the other table's EMPRESA, because the company's own number is what those tables store
    // as EMPRESA.
    return {
        sql("UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL\n"
            " WHERE RDB$FIELD_NAME = 'TIPO_ITEM_PRODUTO' AND RDB$RELATION_NAME = 'CAD_PRODUTO'"),
        adiciona("CAD_PRODUTO", "TIPO_PATRIMONIO VARCHAR(15)"),
        adiciona("CAD_PRODUTO", "PATRIMONIO_PRINCIPAL INTEGER"),
        sql("ALTER TABLE CAD_PRODUTO\n"
            "  ADD PLANO_CONTAS_PATRIMONIO VARCHAR(15),\n"
            "  ADD FOREIGN KEY (EMPRESA, PLANO_CONTAS_PATRIMONIO) REFERENCES CAD_PLANO_CONTAS (EMPRESA, CADASTRO)"),
        adiciona("CAD_PRODUTO", "TOTAL_PARCELAS_PATRIMONIO INTEGER"),
        sql("ALTER TABLE CAD_PRODUTO\n"
            "  ADD CENTRO_CUSTO_PATRIMONIO INTEGER,\n"
            "  ADD FOREIGN KEY (EMPRESA, CENTRO_CUSTO_PATRIMONIO) REFERENCES CAD_CENTRO_CUSTO (EMPRESA, CADASTRO)"),
        adiciona("CAD_PRODUTO", "FUNCAO_PATRIMONIO VARCHAR(100)"),
        adiciona("CAD_PRODUTO", "VIDA_UTIL_PATRIMONIO INTEGER"),
        sql("ALTER TABLE CAD_NATUREZA_OPERACAO ALTER GERA_CREDITO_DEBITO_PIS_COFINS TO GERA_CREDITO_DEBITO_PIS"),
        adiciona("CAD_NATUREZA_OPERACAO", "GERA_CREDITO_DEBITO_COFINS VARCHAR(1) DEFAULT '1' NOT NULL",
                 {sql("UPDATE CAD_NATUREZA_OPERACAO SET GERA_CREDITO_DEBITO_COFINS = GERA_CREDITO_DEBITO_PIS")}),
        adiciona("CAD_NATUREZA_OPERACAO", "MOVIMENTA_ESTOQUE VARCHAR(1) DEFAULT '2' NOT NULL"),
        adiciona_obrigatoria("CAD_LEGISLACAO", "TIPO_LANCAMENTO", "VARCHAR(10)",
                             {sql("UPDATE CAD_LEGISLACAO SET TIPO_LANCAMENTO = 'Venda'")}),
        // The two texts swap places; once done, OBSERVACAO is gone and this never runs again.
        sql("UPDATE CAD_LEGISLACAO SET OBSERVACAO = DESCRICAO WHERE OBSERVACAO IS NULL",
            {
                exclui("CAD_LEGISLACAO", "DESCRICAO"),
                sql("ALTER TABLE CAD_LEGISLACAO ALTER OBSERVACAO TO DESCRICAO"),
            }),
        exclui("MOV_NOTA_FISCAL_VENDA", "DESCRICAO_LEGISLACAO"),
        adiciona("CAD_PLANO_CONTAS", "DATA_INCLUSAO_ALTERACAO DATE"),
        adiciona("CAD_PLANO_CONTAS", "CODIGO_NATUREZA_CONTA VARCHAR(50)"),
        adiciona("CAD_PLANO_CONTAS", "NIVEL_CONTA_ANALITICA INTEGER"),
        adiciona("CAD_PLANO_CONTAS", "CODIGO_CONTA_ANALITICA VARCHAR(20)"),
        adiciona("CAD_PLANO_CONTAS", "NOME_CONTA_ANALITICA VARCHAR(60)"),
        adiciona("CAD_EMPRESA", "HORARIO_REDUCAO_Z_SEG_A_SEX VARCHAR(5)"),
        adiciona("CAD_EMPRESA", "HORARIO_REDUCAO_Z_SABADO VARCHAR(5)"),
        adiciona("CAD_EMPRESA", "HORARIO_REDUCAO_Z_DOMINGO VARCHAR(5)"),
        sql("ALTER TABLE CAD_EMPRESA\n"
            "  ADD PLANO_CONTAS_ORDEM_SERVICO VARCHAR(15),\n"
            "  ADD FOREIGN KEY (CADASTRO, PLANO_CONTAS_ORDEM_SERVICO) REFERENCES CAD_PLANO_CONTAS (EMPRESA, CADASTRO)"),
        sql("ALTER TABLE CAD_EMPRESA\n"
            "  ADD CENTRO_CUSTO_ORDEM_SERVICO INTEGER,\n"
            "  ADD FOREIGN KEY (CADASTRO, CENTRO_CUSTO_ORDEM_SERVICO) REFERENCES CAD_CENTRO_CUSTO (EMPRESA, CADASTRO)"),
        sql("ALTER TABLE CAD_EMPRESA\n"
            "  ADD INSTRUCAO_COBRANCA_OS INTEGER,\n"
            "  ADD FOREIGN KEY (CADASTRO, INSTRUCAO_COBRANCA_OS) REFERENCES CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO)"),
        sql("CREATE TRIGGER MOV_ORDEM_SERVICO_03 FOR MOV_ORDEM_SERVICO\n"
            "ACTIVE AFTER DELETE POSITION 0\n"
            "AS\n"
            "BEGIN\n"
            "  /* Excluindo as Parcelas do Contas a Receber */\n"
            "  DELETE FROM MOV_CONTAS_RECEBER\n"
            "   WHERE EMPRESA = OLD.EMPRESA\n"
            "     AND CAIXA = 'OS'\n"
            "     AND DOCUMENTO = 'OS'\n"
            "     AND CLIENTE = OLD.CLIENTE\n"
            "     AND NUMERO = OLD.NUMERO\n"
            "     AND SERIE = '1';\n"
            "END"),
        adiciona("CAD_CENTRO_CUSTO", "DATA_INCLUSAO_ALTERACAO DATE"),
        sql("CREATE TABLE CAD_INDICADOR_FORMA_PAGAMENTO (\n"
            "  CADASTRO INTEGER NOT NULL,\n"
            "  DESCRICAO VARCHAR(50) NOT NULL,\n"
            "  INDICADOR_TIPO_PAGAMENTO INTEGER NOT NULL,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  FOREIGN KEY (INDICADOR_TIPO_PAGAMENTO) REFERENCES CAD_INDICADOR_TIPO_PAGAMENTO (CADASTRO),\n"
            "  PRIMARY KEY (CADASTRO))"),
        tela("frmcad_indicador_forma_pagamento", "CADASTRO INDICADOR FORMA PAGAMENTO", 1, 1),
        // The conversion runs once: on a later run the new column exists and nothing below runs.
        sql("ALTER TABLE MOV_NOTA_FISCAL_VENDA\n"
            "  ADD INDICADOR_FORMA_PAGAMENTO INTEGER,\n"
            "  ADD FOREIGN KEY (INDICADOR_FORMA_PAGAMENTO) REFERENCES CAD_INDICADOR_FORMA_PAGAMENTO (CADASTRO)",
            {adiciona("MOV_NOTA_FISCAL_VENDA", "TEMP_INDICADOR_TIPO_PAGAMENTO INTEGER",
                      {sql("UPDATE MOV_NOTA_FISCAL_VENDA SET TEMP_INDICADOR_TIPO_PAGAMENTO = INDICADOR_TIPO_PAGAMENTO\n"
                           " WHERE INDICADOR_TIPO_PAGAMENTO IS NOT NULL",
                           {
                               exclui("MOV_NOTA_FISCAL_VENDA", "INDICADOR_TIPO_PAGAMENTO"),
                               sql("DELETE FROM CAD_INDICADOR_TIPO_PAGAMENTO"),
                               sql("INSERT INTO CAD_INDICADOR_TIPO_PAGAMENTO (CADASTRO, DESCRICAO, INATIVO)\n"
                                   "VALUES (0, 'A VISTA', '1')"),
                               sql("INSERT INTO CAD_INDICADOR_TIPO_PAGAMENTO (CADASTRO, DESCRICAO, INATIVO)\n"
                                   "VALUES (1, 'A PRAZO', '1')"),
                               sql("INSERT INTO CAD_INDICADOR_TIPO_PAGAMENTO (CADASTRO, DESCRICAO, INATIVO)\n"
                                   "VALUES (9, 'SEM PAGAMENTO', '1')"),
                               sql("INSERT INTO CAD_INDICADOR_FORMA_PAGAMENTO (CADASTRO, DESCRICAO, INDICADOR_TIPO_PAGAMENTO, INATIVO)\n"
                                   "VALUES (0, 'PAGAMENTO A VISTA', 0, '1')"),
                               sql("INSERT INTO CAD_INDICADOR_FORMA_PAGAMENTO (CADASTRO, DESCRICAO, INDICADOR_TIPO_PAGAMENTO, INATIVO)\n"
                                   "VALUES (1, 'PAGAMENTO A PRAZO', 1, '1')"),
                               sql("INSERT INTO CAD_INDICADOR_FORMA_PAGAMENTO (CADASTRO, DESCRICAO, INDICADOR_TIPO_PAGAMENTO, INATIVO)\n"
                                   "VALUES (2, 'OUTROS', 9, '1')"),
                               // The saved codes are the only copy left: the holding column goes
                               // only once they have reached the new one.
                               sql("UPDATE MOV_NOTA_FISCAL_VENDA SET INDICADOR_FORMA_PAGAMENTO = TEMP_INDICADOR_TIPO_PAGAMENTO\n"
                                   " WHERE TEMP_INDICADOR_TIPO_PAGAMENTO IS NOT NULL",
                                   {exclui("MOV_NOTA_FISCAL_VENDA", "TEMP_INDICADOR_TIPO_PAGAMENTO")}),
                           })})}),
    };
}

}  // namespace

// Among the units run here, the delete trigger on MOV_ORDEM_SERVICO finds the receivables by
// company, client and number plus the fixed values 'OS', 'OS' and '1' for CAIXA, DOCUMENTO and
// SERIE. Code that writes instalments for a service order has to use those same values, or they
// stay behind when the order is deleted.
void atualiza_banco_2017_07_forma_pagamento_fiscal(MotorAtualizacao& m) {
    // On a database that already has the new columns the outer ALTER statements are refused, and
    // whatever is nested under them is skipped. This is what keeps the emptying of
    // CAD_INDICADOR_TIPO_PAGAMENTO from happening a second time.
    m.executa_lote(lote_forma_pagamento_fiscal());
}

}  // namespace zx
