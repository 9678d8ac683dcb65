// Twelfth batch of the 2017-07 baseline: the fiscal columns of purchase invoices and their items,
// their legislation and referenced-invoice tables and the invoice's delete trigger. The purchase
// triggers stay off while existing rows are rewritten.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

namespace {

Unidade desliga_triggers() {
    return Unidade::chamada([](MotorAtualizacao& m) {
        m.desativa_triggers_nota_fiscal_compra();
        return true;
    });
}

// Adds a zero-defaulted amount and, when added, sets it to 0 on every row with the triggers off.
Unidade valor(const char* tabela, const char* coluna) {
    const QString def = QString::fromLatin1(coluna) + QStringLiteral(" DOUBLE PRECISION DEFAULT 0");
    return adiciona(tabela, def.toLatin1().constData(), {desliga_triggers(), zera(tabela, coluna)});
}

const char* const kNota = "MOV_NOTA_FISCAL_COMPRA";
const char* const kItem = "MOV_IT_NOTA_FISCAL_COMPRA";

Lote lote_nota_compra_fiscal() {
    return {
        sql("UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL\n"
            " WHERE RDB$FIELD_NAME = 'TRIBUTO_ICMS' AND RDB$RELATION_NAME = 'MOV_IT_NOTA_FISCAL_COMPRA'"),
        adiciona(kNota, "TIPO_NOTA_FISCAL VARCHAR(30) DEFAULT 'Compra' NOT NULL", {desliga_triggers()}),
        sql("ALTER TABLE MOV_NOTA_FISCAL_COMPRA\n"
            "  ADD MODELO_DOCUMENTO_FISCAL VARCHAR(2),\n"
            "  ADD FOREIGN KEY (MODELO_DOCUMENTO_FISCAL) REFERENCES CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO)"),
        sql("ALTER TABLE MOV_NOTA_FISCAL_COMPRA\n"
            "  ADD SITUACAO_DOCUMENTO_FISCAL INTEGER,\n"
            "  ADD FOREIGN KEY (SITUACAO_DOCUMENTO_FISCAL) REFERENCES CAD_SITUACAO_DOCUMENTO_FISCAL (CADASTRO)"),
        sql("ALTER TABLE MOV_NOTA_FISCAL_COMPRA\n"
            "  ADD TRIBUTO_ICMS VARCHAR(3),\n"
            "  ADD FOREIGN KEY (TRIBUTO_ICMS) REFERENCES CAD_TRIBUTO_ICMS (CADASTRO)"),
        valor(kNota, "ALIQUOTA_ICMS"),
        sql("ALTER TABLE MOV_NOTA_FISCAL_COMPRA\n"
            "  ADD MODALIDADE_FRETE INTEGER,\n"
            "  ADD FOREIGN KEY (MODALIDADE_FRETE) REFERENCES CAD_MODALIDADE_FRETE (CADASTRO)"),
        sql("ALTER TABLE MOV_NOTA_FISCAL_COMPRA\n"
            "  ADD INDICADOR_FORMA_PAGAMENTO INTEGER,\n"
            "  ADD FOREIGN KEY (INDICADOR_FORMA_PAGAMENTO) REFERENCES CAD_INDICADOR_FORMA_PAGAMENTO (CADASTRO)"),
        sql("ALTER TABLE MOV_NOTA_FISCAL_COMPRA\n"
            "  ADD OBSERVACAO_LANCAMENTO_FISCAL INTEGER,\n"
            "  ADD FOREIGN KEY (EMPRESA, OBSERVACAO_LANCAMENTO_FISCAL) REFERENCES CAD_OBSERVACAO_FISCAL (EMPRESA, CADASTRO)"),
        valor(kNota, "BASE_PIS"),
        valor(kNota, "VALOR_PIS"),
        valor(kNota, "BASE_COFINS"),
        valor(kNota, "VALOR_COFINS"),
        adiciona(kItem, "ITEM_CONFERIDO VARCHAR(1) DEFAULT '2' NOT NULL"),
        // NOT NULL without a default: added nullable, filled from the invoice, then made NOT NULL.
        sql("ALTER TABLE MOV_IT_NOTA_FISCAL_COMPRA\n"
            "  ADD NATUREZA_OPERACAO VARCHAR(8),\n"
            "  ADD FOREIGN KEY (EMPRESA, NATUREZA_OPERACAO) REFERENCES CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO)",
            {desliga_triggers(),
             sql("UPDATE MOV_IT_NOTA_FISCAL_COMPRA I\n"
                 "   SET I.NATUREZA_OPERACAO = (SELECT N.NATUREZA_OPERACAO FROM MOV_NOTA_FISCAL_COMPRA N\n"
                 "                               WHERE N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO)",
                 {sql("ALTER TABLE MOV_IT_NOTA_FISCAL_COMPRA ALTER NATUREZA_OPERACAO SET NOT NULL")})}),
        adiciona(kItem, "MOVIMENTA_ESTOQUE VARCHAR(1) DEFAULT '2' NOT NULL"),
        sql("ALTER TABLE MOV_IT_NOTA_FISCAL_COMPRA\n"
            "  ADD PLANO_CONTAS VARCHAR(15),\n"
            "  ADD FOREIGN KEY (EMPRESA, PLANO_CONTAS) REFERENCES CAD_PLANO_CONTAS (EMPRESA, CADASTRO)",
            {desliga_triggers(),
             sql("UPDATE MOV_IT_NOTA_FISCAL_COMPRA I\n"
                 "   SET I.PLANO_CONTAS = (SELECT N.PLANO_CONTAS FROM MOV_NOTA_FISCAL_COMPRA N\n"
                 "                          WHERE N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO)")}),
        valor(kItem, "ALIQUOTA_SUBST_TRIBUTARIA"),
        valor(kItem, "BASE_SUBSTITUICAO_TRIBUTARIA"),
        adiciona(kItem, "VALOR_SUBSTITUICAO_TRIBUTARIA DOUBLE PRECISION DEFAULT 0",
                 {desliga_triggers(),
                  sql("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET VALOR_SUBSTITUICAO_TRIBUTARIA = TOTAL_SUBSTITUICAO_TRIBUTARIA",
                      {exclui(kItem, "TOTAL_SUBSTITUICAO_TRIBUTARIA")}),
                  zera_nulos(kItem, "VALOR_SUBSTITUICAO_TRIBUTARIA")}),
        sql("ALTER TABLE MOV_IT_NOTA_FISCAL_COMPRA\n"
            "  ADD TRIBUTO_IPI VARCHAR(2),\n"
            "  ADD FOREIGN KEY (TRIBUTO_IPI) REFERENCES CAD_TRIBUTO_IPI (CADASTRO)"),
        adiciona(kItem, "INDICADOR_PERIODO_APURACAO_IPI VARCHAR(10)"),
        sql("ALTER TABLE MOV_IT_NOTA_FISCAL_COMPRA\n"
            "  ADD TRIBUTO_PIS VARCHAR(2),\n"
            "  ADD FOREIGN KEY (TRIBUTO_PIS) REFERENCES CAD_TRIBUTO_PIS (CADASTRO)"),
        valor(kItem, "ALIQUOTA_PIS"),
        valor(kItem, "BASE_PIS"),
        valor(kItem, "VALOR_PIS"),
        sql("ALTER TABLE MOV_IT_NOTA_FISCAL_COMPRA\n"
            "  ADD TRIBUTO_COFINS VARCHAR(2),\n"
            "  ADD FOREIGN KEY (TRIBUTO_COFINS) REFERENCES CAD_TRIBUTO_COFINS (CADASTRO)"),
        valor(kItem, "ALIQUOTA_COFINS"),
        valor(kItem, "BASE_COFINS"),
        valor(kItem, "VALOR_COFINS"),
        Unidade::chamada([](MotorAtualizacao& m) {
            m.ativa_triggers_nota_fiscal_compra();
            return true;
        }),
        sql("CREATE TABLE MOV_IT_NOTA_COMPRA_LEGISLACAO (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  SEQ INTEGER NOT NULL,\n"
            "  LEGISLACAO INTEGER NOT NULL,\n"
            "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO),\n"
            "  FOREIGN KEY (EMPRESA, LEGISLACAO) REFERENCES CAD_LEGISLACAO (EMPRESA, CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
        sql("CREATE TABLE MOV_IT_NOTA_COMPRA_REFERENCIADA (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  SEQ INTEGER NOT NULL,\n"
            "  SERIE_NOTA_FISCAL INTEGER NOT NULL,\n"
            "  NUMERO_NOTA_FISCAL INTEGER NOT NULL,\n"
            "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO),\n"
            "  FOREIGN KEY (EMPRESA, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL) REFERENCES MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
        sql("CREATE OR ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_01 FOR MOV_NOTA_FISCAL_COMPRA\n"
            "ACTIVE BEFORE DELETE POSITION 1\n"
            "AS\n"
            "BEGIN\n"
            "  /*******************************************************/\n"
            "  /* Excluindo os Itens da Nota Fiscal de Compra          */\n"
            "  /*******************************************************/\n"
            "  DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA\n"
            "   WHERE EMPRESA = OLD.EMPRESA AND NUMERO = OLD.NUMERO;\n"
            "  /*******************************************************/\n"
            "  /* Excluindo os Itens da Legislação                     */\n"
            "  /*******************************************************/\n"
            "  DELETE FROM MOV_IT_NOTA_COMPRA_LEGISLACAO\n"
            "   WHERE EMPRESA = OLD.EMPRESA AND NUMERO = OLD.NUMERO;\n"
            "  /*******************************************************/\n"
            "  /* Excluindo os Itens da Nota Referenciada              */\n"
            "  /*******************************************************/\n"
            "  DELETE FROM MOV_IT_NOTA_COMPRA_REFERENCIADA\n"
            "   WHERE EMPRESA = OLD.EMPRESA AND NUMERO = OLD.NUMERO;\n"
            "END"),
    };
}

}  // namespace

void atualiza_banco_2017_07_nota_compra_fiscal(MotorAtualizacao& m) {
    m.executa_lote(lote_nota_compra_fiscal());
}

}  // namespace zx
