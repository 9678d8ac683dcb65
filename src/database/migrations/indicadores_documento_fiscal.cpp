// Fourth batch of the 2017-07 baseline: the fiscal code tables, the unit conversion factor, the
// service-order insurer and the price triggers of purchase invoice items.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

namespace {

// The previous values of the product: those of an earlier item of the same invoice with the
// same product (the last in SEQ order) or else the product's own. `outro_item` narrows
// "earlier item" when the row itself is already stored.
#define ZX_FOTOGRAFIA_ANTERIOR(outro_item)                                                      \
    "    V_ITENS = 0;\n"                                                                        \
    "    V_PRECO_CUSTO = NULL;\n"                                                               \
    "    V_CUSTO_MEDIO = NULL;\n"                                                               \
    "    V_ESTOQUE = NULL;\n"                                                                   \
    "    V_NOTA_ANTERIOR = NULL;\n"                                                             \
    "    FOR SELECT PRECO_CUSTO_ANTERIOR, CUSTO_MEDIO_ANTERIOR, ESTOQUE_ANTERIOR,\n"             \
    "               NUMERO_NOTA_COMPRA_ANTERIOR\n"                                              \
    "          FROM MOV_IT_NOTA_FISCAL_COMPRA\n"                                                \
    "         WHERE EMPRESA = NEW.EMPRESA\n"                                                    \
    "           AND NUMERO = NEW.NUMERO\n"                                                      \
    "           AND PRODUTO = NEW.PRODUTO" outro_item "\n"                                      \
    "         ORDER BY SEQ\n"                                                                   \
    "          INTO :V_PRECO_CUSTO, :V_CUSTO_MEDIO, :V_ESTOQUE, :V_NOTA_ANTERIOR\n"             \
    "    DO\n"                                                                                  \
    "      V_ITENS = V_ITENS + 1;\n"                                                            \
    "    IF (V_ITENS = 0) THEN\n"                                                               \
    "      SELECT PRECO_CUSTO, CUSTO_MEDIO, ESTOQUE, NUMERO_NOTA_FISCAL_COMPRA\n"               \
    "        FROM CAD_PRODUTO\n"                                                                \
    "       WHERE EMPRESA = NEW.EMPRESA\n"                                                      \
    "         AND CADASTRO = NEW.PRODUTO\n"                                                     \
    "        INTO :V_PRECO_CUSTO, :V_CUSTO_MEDIO, :V_ESTOQUE, :V_NOTA_ANTERIOR;\n"              \
    "    NEW.PRECO_CUSTO_ANTERIOR = V_PRECO_CUSTO;\n"                                           \
    "    NEW.CUSTO_MEDIO_ANTERIOR = V_CUSTO_MEDIO;\n"                                           \
    "    NEW.ESTOQUE_ANTERIOR = V_ESTOQUE;\n"                                                   \
    "    NEW.NUMERO_NOTA_COMPRA_ANTERIOR = V_NOTA_ANTERIOR;\n"

// Counterpart of the snapshot for an item without a product: the three amounts become 0 and the
// invoice number NULL. The difference matters when reading the rows, since a product that has no
// row in CAD_PRODUTO leaves all four fields NULL instead.
#define ZX_LIMPA_FOTOGRAFIA                                                                     \
    "    NEW.PRECO_CUSTO_ANTERIOR = 0;\n"                                                       \
    "    NEW.CUSTO_MEDIO_ANTERIOR = 0;\n"                                                       \
    "    NEW.ESTOQUE_ANTERIOR = 0;\n"                                                           \
    "    NEW.NUMERO_NOTA_COMPRA_ANTERIOR = NULL;\n"

// Goes between AS and BEGIN in both triggers, because the fragments below use these names without
// declaring them; renaming one means changing every fragment that uses it. V_MARKUP has to stay a
// fractional type: as an integer, V_MARKUP / 100 could be cut to 0 for a markup of 25.
#define ZX_VARIAVEIS                                                                            \
    "  DECLARE VARIABLE V_SEQ INTEGER;\n"                                                       \
    "  DECLARE VARIABLE V_ITENS INTEGER;\n"                                                     \
    "  DECLARE VARIABLE V_NOTA_ANTERIOR INTEGER;\n"                                             \
    "  DECLARE VARIABLE V_PRECO_CUSTO REAL;\n"                                                  \
    "  DECLARE VARIABLE V_CUSTO_MEDIO REAL;\n"                                                  \
    "  DECLARE VARIABLE V_ESTOQUE REAL;\n"                                                      \
    "  DECLARE VARIABLE V_PRECO_VENDA REAL;\n"                                                  \
    "  DECLARE VARIABLE V_MARKUP REAL;\n"                                                       \
    "  DECLARE VARIABLE V_CUSTO REAL;\n"                                                        \
    "  DECLARE VARIABLE V_USA_MARKUP VARCHAR(1);\n"

// Leaves the item's cost in V_CUSTO and the company's pricing mode in V_USA_MARKUP, which the
// callers test against '2'. With a VALOR of 100, freight of 10, IPI of 5 and a product discount of
// 15, the cost is 100. One NULL among the amounts makes the whole sum NULL, and the later V_CUSTO
// > 0 tests then take their ELSE branch. The mode is cleared first because a SELECT INTO that
// finds no row leaves its variables as they were, so a missing company counts as not using markup.
#define ZX_CUSTO_ITEM                                                                           \
    "    V_CUSTO = NEW.VALOR + NEW.VALOR_FRETE_RATEADO + NEW.VALOR_CONHEC_FRETE_RATEADO +\n"     \
    "              NEW.VALOR_DESPESA_RATEADO + NEW.VALOR_IPI_RATEADO +\n"                        \
    "              NEW.VALOR_SUBSTITUICAO_RATEADO - NEW.VALOR_DESCONTO_PRODUTO_RATEADO -\n"      \
    "              NEW.VALOR_DESCONTO_NOTA_RATEADO;\n"                                          \
    "    V_USA_MARKUP = NULL;\n"                                                                \
    "    SELECT USA_MARKUP_PRECO_VENDA FROM CAD_EMPRESA WHERE CADASTRO = NEW.EMPRESA\n"         \
    "      INTO :V_USA_MARKUP;\n"

// Reads the product's current sale price and markup. Both are cleared beforehand so that a product
// not found gives NULL, not a value left over from earlier in the trigger.
#define ZX_LE_PRODUTO                                                                           \
    "    V_PRECO_VENDA = NULL;\n"                                                               \
    "    V_MARKUP = NULL;\n"                                                                    \
    "    SELECT PRECO_VENDA, MARKUP FROM CAD_PRODUTO\n"                                         \
    "     WHERE EMPRESA = NEW.EMPRESA AND CADASTRO = NEW.PRODUTO\n"                             \
    "      INTO :V_PRECO_VENDA, :V_MARKUP;\n"

// Sale price derived from cost and markup. ZX_LE_PRODUTO and ZX_CUSTO_ITEM must have run before
// it, as it reads V_PRECO_VENDA, V_MARKUP and V_CUSTO. A cost of 80 with a markup of 25 gives 80 +
// 25 / 100 * 80 = 100; when either is zero, negative or NULL the product's current price is kept.
// It ends with the adjustment percentage, so it must stay after both price assignments.
// ZX_REAJUSTE may be defined further down because macros are expanded only where they are used.
#define ZX_PRECO_MARKUP                                                                         \
    "      NEW.PRECO_VENDA_ANTERIOR = UDF_FORMAT_FLOAT(V_PRECO_VENDA, 2);\n"                     \
    "      NEW.PERCENTUAL_LUCRO = UDF_FORMAT_FLOAT(V_MARKUP, 2);\n"                              \
    "      IF (V_CUSTO > 0 AND V_MARKUP > 0) THEN\n"                                            \
    "        NEW.PRECO_VENDA = UDF_FORMAT_FLOAT(V_CUSTO + V_MARKUP / 100 * V_CUSTO, 2);\n"       \
    "      ELSE\n"                                                                              \
    "        NEW.PRECO_VENDA = UDF_FORMAT_FLOAT(V_PRECO_VENDA, 2);\n"                           \
    ZX_REAJUSTE

// Percentage change from the previous sale price to the new one: 80 to 100 gives 25, and 80 to 60
// gives -25. The test on the previous price prevents a division by zero, and a NULL in either
// price fails the test and gives 0. Both NEW prices must be set before this runs.
#define ZX_REAJUSTE                                                                             \
    "      IF (NEW.PRECO_VENDA > 0 AND NEW.PRECO_VENDA_ANTERIOR > 0) THEN\n"                    \
    "        NEW.PERCENTUAL_REAJUSTE = UDF_FORMAT_FLOAT((NEW.PRECO_VENDA -\n"                    \
    "          NEW.PRECO_VENDA_ANTERIOR) / NEW.PRECO_VENDA_ANTERIOR * 100, 2);\n"                \
    "      ELSE\n"                                                                              \
    "        NEW.PERCENTUAL_REAJUSTE = 0;\n"

// Numbers and prices a new item. SEQ is the invoice's highest plus one, replacing whatever the
// insert supplied: items 1, 2 and 5 are followed by 6, and the first item gets 1. An item without
// a product leaves at EXIT, after numbering but before any pricing. The row is not stored yet, so
// the snapshot needs no filter to leave it out. Without markup the product's price stands and the
// profit is worked back from it: a price of 100 over a cost of 80 gives 25. ALTER TRIGGER requires
// the trigger to exist already.
const char* const kTriggerItemCompra01 =
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_01\n"
    "ACTIVE BEFORE INSERT POSITION 0\n"
    "AS\n" ZX_VARIAVEIS
    "BEGIN\n"
    "  SELECT MAX(SEQ) FROM MOV_IT_NOTA_FISCAL_COMPRA\n"
    "   WHERE EMPRESA = NEW.EMPRESA AND NUMERO = NEW.NUMERO\n"
    "    INTO :V_SEQ;\n"
    "  IF (V_SEQ IS NULL) THEN\n"
    "    V_SEQ = 0;\n"
    "  NEW.SEQ = V_SEQ + 1;\n"
    "  IF (NEW.PRODUTO IS NULL OR NEW.PRODUTO <= 0) THEN\n"
    "  BEGIN\n" ZX_LIMPA_FOTOGRAFIA
    "    EXIT;\n"
    "  END\n"
    "  BEGIN\n" ZX_FOTOGRAFIA_ANTERIOR("") ZX_LE_PRODUTO ZX_CUSTO_ITEM
    "    IF (V_USA_MARKUP = '2') THEN\n"
    "    BEGIN\n" ZX_PRECO_MARKUP
    "    END\n"
    "    ELSE\n"
    "    BEGIN\n"
    "      NEW.PRECO_VENDA = UDF_FORMAT_FLOAT(V_PRECO_VENDA, 2);\n"
    "      NEW.PRECO_VENDA_ANTERIOR = UDF_FORMAT_FLOAT(V_PRECO_VENDA, 2);\n"
    "      IF (NEW.PRECO_VENDA > 0 AND V_CUSTO > 0) THEN\n"
    "        NEW.PERCENTUAL_LUCRO = UDF_FORMAT_FLOAT((NEW.PRECO_VENDA - V_CUSTO) / V_CUSTO * 100, 2);\n"
    "      ELSE\n"
    "        NEW.PERCENTUAL_LUCRO = 0;\n"
    "    END\n"
    "  END\n"
    "END";

// Reprices a changed item in one of two ways, then handles the snapshot separately. A new product
// zeroes the prices first, so removing the product leaves them at 0; if VALOR changed too, this
// branch already uses the new one. A new VALOR alone keeps PRECO_VENDA_ANTERIOR from the row;
// without markup it also keeps PRECO_VENDA, so at a price of 100 a cost falling from 80 to 50
// moves the profit from 25 to 100. The snapshot is retaken only for a product swapped while the
// status is Lançada and was not Pendente before.
const char* const kTriggerItemCompra03 =
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_03\n"
    "ACTIVE BEFORE UPDATE POSITION 0\n"
    "AS\n" ZX_VARIAVEIS
    "BEGIN\n"
    "  /* Produto alterado */\n"
    "  IF (NEW.PRODUTO IS DISTINCT FROM OLD.PRODUTO) THEN\n"
    "  BEGIN\n"
    "    NEW.PRECO_VENDA = 0;\n"
    "    NEW.PRECO_VENDA_ANTERIOR = 0;\n"
    "    NEW.PERCENTUAL_LUCRO = 0;\n"
    "    NEW.PERCENTUAL_REAJUSTE = 0;\n"
    "    IF (NEW.PRODUTO > 0) THEN\n"
    "    BEGIN\n" ZX_LE_PRODUTO ZX_CUSTO_ITEM
    "    IF (V_USA_MARKUP = '2') THEN\n"
    "    BEGIN\n" ZX_PRECO_MARKUP
    "    END\n"
    "    ELSE\n"
    "    BEGIN\n"
    "      NEW.PRECO_VENDA = V_PRECO_VENDA;\n"
    "      NEW.PRECO_VENDA_ANTERIOR = V_PRECO_VENDA;\n"
    "      IF (NEW.PRECO_VENDA > 0 AND V_CUSTO > 0) THEN\n"
    "        NEW.PERCENTUAL_LUCRO = (NEW.PRECO_VENDA - V_CUSTO) / V_CUSTO * 100;\n"
    "      ELSE\n"
    "        NEW.PERCENTUAL_LUCRO = 0;\n"
    "    END\n"
    "    END\n"
    "  END\n"
    "  ELSE\n"
    "  /* Valor alterado com o mesmo produto */\n"
    "  IF (NEW.VALOR <> OLD.VALOR AND NEW.PRODUTO > 0) THEN\n"
    "  BEGIN\n" ZX_CUSTO_ITEM
    "    IF (V_USA_MARKUP = '2') THEN\n"
    "    BEGIN\n"
    "      V_MARKUP = NULL;\n"
    "      SELECT MARKUP FROM CAD_PRODUTO\n"
    "       WHERE EMPRESA = NEW.EMPRESA AND CADASTRO = NEW.PRODUTO\n"
    "        INTO :V_MARKUP;\n"
    "      NEW.PERCENTUAL_LUCRO = UDF_FORMAT_FLOAT(V_MARKUP, 2);\n"
    "      IF (V_CUSTO > 0 AND V_MARKUP > 0) THEN\n"
    "        NEW.PRECO_VENDA = UDF_FORMAT_FLOAT(V_CUSTO + V_MARKUP / 100 * V_CUSTO, 2);\n"
    "      ELSE\n"
    "        NEW.PRECO_VENDA = UDF_FORMAT_FLOAT(NEW.PRECO_VENDA_ANTERIOR, 2);\n"
    ZX_REAJUSTE
    "    END\n"
    "    ELSE\n"
    "    BEGIN\n"
    "      IF (NEW.PRECO_VENDA > 0 AND V_CUSTO > 0) THEN\n"
    "        NEW.PERCENTUAL_LUCRO = (NEW.PRECO_VENDA - V_CUSTO) / V_CUSTO * 100;\n"
    "      ELSE\n"
    "        NEW.PERCENTUAL_LUCRO = 0;\n"
    "    END\n"
    "  END\n"
    "  /* Item lancado: a passagem de Pendente para Lancada fica com o programa */\n"
    "  IF (NEW.STATUS = 'Lançada' AND OLD.STATUS IS DISTINCT FROM 'Pendente') THEN\n"
    "  BEGIN\n"
    "    IF (NEW.PRODUTO <> OLD.PRODUTO) THEN\n"
    "    BEGIN\n"
    "      IF (NEW.PRODUTO > 0) THEN\n"
    "      BEGIN\n" ZX_FOTOGRAFIA_ANTERIOR(" AND SEQ <> NEW.SEQ")
    "      END\n"
    "      ELSE\n"
    "      BEGIN\n" ZX_LIMPA_FOTOGRAFIA
    "      END\n"
    "    END\n"
    "  END\n"
    "END";

// Firebird checks the columns a trigger names when the trigger is altered. This list adds none of
// those used by the two trigger texts, so earlier steps must already have made them.
Lote lote_indicadores_documento_fiscal() {
    // Entries are kept in dependency order, each new table ahead of the screen entry that goes
    // with it. In Firebird a DEFAULT on an added nullable column applies to later inserts and
    // leaves existing rows NULL, hence the zera beside each added amount.
    // CAD_MODELO_DOCUMENTO_FISCAL has a text key, which keeps 01 distinct from 1. SEGURADORA is
    // nullable, so existing service orders meet the new foreign key, but a person named there as
    // insurer can no longer be deleted.
    return {
        adiciona("CAD_UNIDADE_MEDIDA_PRODUTO", "FATOR_CONVERSAO DOUBLE PRECISION DEFAULT 0",
                 {zera("CAD_UNIDADE_MEDIDA_PRODUTO", "FATOR_CONVERSAO")}),
        tela("frmmov_exportacao_produto", "EXPORTACAO DOS PRODUTOS", 3, 3),
        sql("CREATE TABLE CAD_SITUACAO_DOCUMENTO_FISCAL (\n"
            "  CADASTRO INTEGER NOT NULL,\n"
            "  DESCRICAO VARCHAR(100) NOT NULL,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  PRIMARY KEY (CADASTRO))"),
        tela("frmcad_situacao_documento_fiscal", "CADASTRO SITUACAO DOCUMENTO FISCAL", 1, 1),
        sql("CREATE TABLE CAD_MODELO_DOCUMENTO_FISCAL (\n"
            "  CADASTRO VARCHAR(2) NOT NULL,\n"
            "  DESCRICAO VARCHAR(100) NOT NULL,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  PRIMARY KEY (CADASTRO))"),
        tela("frmcad_modelo_documento_fiscal", "CADASTRO MODELO DOCUMENTO FISCAL", 1, 1),
        sql("CREATE TABLE CAD_INDICADOR_TIPO_PAGAMENTO (\n"
            "  CADASTRO INTEGER NOT NULL,\n"
            "  DESCRICAO VARCHAR(50) NOT NULL,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  PRIMARY KEY (CADASTRO))"),
        tela("frmcad_indicador_tipo_pagamento", "CADASTRO INDICADOR TIPO PAGAMENTO", 1, 1),
        sql(kTriggerItemCompra01),
        sql(kTriggerItemCompra03),
        sql("CREATE TABLE CAD_INDICADOR_TIPO_FRETE (\n"
            "  CADASTRO INTEGER NOT NULL,\n"
            "  DESCRICAO VARCHAR(50) NOT NULL,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  PRIMARY KEY (CADASTRO))"),
        tela("frmcad_indicador_tipo_frete", "CADASTRO INDICADOR TIPO FRETE", 1, 1),
        exclui("CAD_EMPRESA", "MODELO_IMPRESSORA_ETIQUETA"),
        exclui("CAD_EMPRESA", "PORTA_IMPRESSORA_ETIQUETA"),
        exclui("CAD_EMPRESA", "TAMANHO_ETIQUETA"),
        sql("ALTER TABLE MOV_ORDEM_SERVICO\n"
            "  ADD SEGURADORA INTEGER,\n"
            "  ADD FOREIGN KEY (SEGURADORA) REFERENCES CAD_PESSOA (CADASTRO)"),
        adiciona("MOV_ORDEM_SERVICO", "VALOR_FRANQUIA DOUBLE PRECISION DEFAULT 0",
                 {zera("MOV_ORDEM_SERVICO", "VALOR_FRANQUIA")}),
    };
}

}  // namespace

// Declared outside the unnamed namespace so that other source files can link to it; the texts and
// the list above stay private to this one.
void atualiza_banco_2017_07_indicadores_documento_fiscal(MotorAtualizacao& m) {
    // The list is built afresh on each call and holds only descriptions of the steps. The CREATE
    // TABLE texts carry no existence test of their own, and Firebird rejects one whose table is
    // already there.
    m.executa_lote(lote_indicadores_documento_fiscal());
}

}  // namespace zx
