// Third batch of the 2017-07 baseline: label models rebuilt, cash-register settings moved off
// the company row, fiscal observations, tax regimes, Simples Nacional codes and markup.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

namespace {

// A setting that moves from the company to its cash registers: the registers take the value
// their company had, so the move loses nothing the user set.
#define ZX_LEVA_PARA_CAIXAS(coluna)                                                              \
    se_campo("CAD_EMPRESA", coluna, true,                                                         \
             {sql("UPDATE CAD_FRENTE_CAIXA F\n"                                                   \
                  "   SET " coluna " = (SELECT E." coluna " FROM CAD_EMPRESA E WHERE E.CADASTRO = F.EMPRESA)\n" \
                  " WHERE EXISTS (SELECT 1 FROM CAD_EMPRESA E\n"                                  \
                  "                WHERE E.CADASTRO = F.EMPRESA AND E." coluna " IS NOT NULL)")})

// Units run in the order they are joined, and several depend on that: a table comes before the
// foreign keys that point at it, and a company setting is copied before its old column is dropped.
// Where a column and its foreign key are added in one ALTER TABLE, the server accepts both or
// neither, so no column is left behind without its key. The new key columns accept NULL, so rows
// that already exist satisfy them.
Lote lote_etiquetas_regime_tributario() {
    // The old label tables are dropped with their contents, and nothing is copied across. The new
    // CAD_MODELO_ETIQUETA has no ALTURA column, so a later run finds the test false and leaves the
    // rebuilt table alone. The screen row of frmcad_modelo_etiqueta is deleted here and registered
    // again further down. The zera_nulos unit is needed because Firebird leaves existing rows NULL
    // when a nullable column is added, even with a default.
    Lote l = {
        adiciona("CAD_EMPRESA", "IMPRIME_COMPROVANTE_NAO_FISCAL VARCHAR(1) DEFAULT '2' NOT NULL"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "REDUCAO_SUBST_TRIBUTARIA DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_IT_NOTA_VENDA_PRODUTO", "REDUCAO_SUBST_TRIBUTARIA"),
        // The old label layout is known by its ALTURA column.
        se_campo("CAD_MODELO_ETIQUETA", "ALTURA", true,
                 {
                     sql("DROP TABLE CAD_IMPRESSORA_ETIQUETA"),
                     sql("DROP TABLE CAD_MODELO_IMPRESSORA_ETIQUETA"),
                     sql("DROP TABLE CAD_MODELO_ETIQUETA"),
                     sql("DROP GENERATOR CAD_IMPRESSORA_ETIQUETA_001"),
                     sql("DROP GENERATOR CAD_IMPRESSORA_ETIQUETA_002"),
                     sql("DROP GENERATOR CAD_MODELO_IMPRESSORA_ETIQUETA"),
                     sql("DROP GENERATOR CAD_MODELO_ETIQUETA"),
                     sql("DELETE FROM CAD_TELA_SISTEMA WHERE NOME = 'frmcad_modelo_impressora_etiqueta'"),
                     sql("DELETE FROM CAD_TELA_SISTEMA WHERE NOME = 'frmcad_modelo_etiqueta'"),
                     sql("DELETE FROM CAD_TELA_SISTEMA WHERE NOME = 'frmcad_impressora_etiqueta'"),
                 }),
        sql("CREATE TABLE CAD_MODELO_ETIQUETA (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  CADASTRO INTEGER NOT NULL,\n"
            "  DESCRICAO VARCHAR(50) NOT NULL,\n"
            "  COLUNA_ETIQUETA INTEGER DEFAULT 1 NOT NULL,\n"
            "  PORTA_COMUNICACAO VARCHAR(50) NOT NULL,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, CADASTRO))"),
    };
    // Joined separately because this helper returns a whole batch and not a single unit. It has to
    // stay after the block above, which may still drop the old label generators.
    junta(l, geradores_empresa("CAD_MODELO_ETIQUETA"));
    // Each moved setting takes three steps: add it to CAD_FRENTE_CAIXA, copy the company's value,
    // drop it from CAD_EMPRESA. The copy is nested under the add, so a later run does not
    // overwrite what a register has been given since. If company 1 holds '2' in
    // DIGITA_QUANTIDADE_CUPOM_FISCAL, its registers all take '2'; if it holds NULL, they keep the
    // default '1', because the EXISTS test skips NULL and the new column does not accept it.
    junta(l, {
        tela("frmcad_modelo_etiqueta", "CADASTRO MODELO ETIQUETA", 1, 1),
        adiciona("CAD_EMPRESA", "EMPENHA_ESTOQUE_PEDIDO_VENDA VARCHAR(1) DEFAULT '2' NOT NULL"),
        adiciona("CAD_FRENTE_CAIXA", "DIGITA_QUANTIDADE_CUPOM_FISCAL VARCHAR(1) DEFAULT '1' NOT NULL",
                 {ZX_LEVA_PARA_CAIXAS("DIGITA_QUANTIDADE_CUPOM_FISCAL")}),
        exclui("CAD_EMPRESA", "DIGITA_QUANTIDADE_CUPOM_FISCAL"),
        adiciona("CAD_FRENTE_CAIXA",
                 "TIPO_CONTROLE_FINANCEIRO_PDV VARCHAR(80) DEFAULT 'Utiliza a Conta / Forma de Pagamento do "
                 "Frente de Caixa na Baixa de Títulos' NOT NULL",
                 {ZX_LEVA_PARA_CAIXAS("TIPO_CONTROLE_FINANCEIRO_PDV")}),
        exclui("CAD_EMPRESA", "TIPO_CONTROLE_FINANCEIRO_PDV"),
        tela("frmrel_cartao_fidelidade_cliente", "RELATORIO CARTAO FIDELIDADE CLIENTE", 3, 4),
        sql("CREATE TABLE CAD_OBSERVACAO_FISCAL (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  CADASTRO INTEGER NOT NULL,\n"
            "  DESCRICAO BLOB SEGMENT SIZE 240,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, CADASTRO))"),
        tela("frmcad_observacao_lancamento_fiscal", "CADASTRO OBSERVACAO LANCAMENTO FISCAL", 1, 1),
    });
    // Comes after the block that creates CAD_OBSERVACAO_FISCAL and before the tax regime tables,
    // which do not depend on it.
    junta(l, geradores_empresa("CAD_OBSERVACAO_FISCAL"));
    // CAD_REGIME_TRIBUTARIO and CAD_TRIBUTO_SIMPLES_NACIONAL are created ahead of the ALTER
    // statements that reference them. At the end the order of the two product updates matters:
    // NULL profit percentages become 0 first, then MARKUP takes the percentage where it is still
    // NULL. A product with 30 gets a markup of 30, and one with no percentage gets 0 instead of
    // staying NULL. Rows that already have a markup are not touched on later runs.
    junta(l, {
        adiciona("MOV_NOTA_FISCAL_VENDA", "TIPO_NOTA VARCHAR(3) DEFAULT 'NF' NOT NULL"),
        adiciona("CAD_VEICULO", "FROTA_VEICULO INTEGER"),
        adiciona("MOV_ORDEM_SERVICO", "TIPO_ORDEM_SERVICO_MECANICA VARCHAR(20) DEFAULT 'Normal' NOT NULL"),
        sql("CREATE TABLE CAD_REGIME_TRIBUTARIO (\n"
            "  CADASTRO INTEGER NOT NULL,\n"
            "  DESCRICAO VARCHAR(50) NOT NULL,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  PRIMARY KEY (CADASTRO))"),
        sql("CREATE GENERATOR CAD_REGIME_TRIBUTARIO"),
        tela("frmcad_regime_tributario", "CADASTRO REGIME TRIBUTARIO", 1, 1),
        sql("CREATE TABLE CAD_TRIBUTO_SIMPLES_NACIONAL (\n"
            "  CADASTRO VARCHAR(3) NOT NULL,\n"
            "  DESCRICAO VARCHAR(100) NOT NULL,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  PRIMARY KEY (CADASTRO))"),
        tela("frmcad_tributo_simples_nacional", "CADASTRO SITUACAO TRIBUTARIA SIMPLES NACIONAL", 3, 1),
        sql("ALTER TABLE CAD_NATUREZA_OPERACAO\n"
            "  ADD TRIBUTO_SIMPLES_NACIONAL VARCHAR(3),\n"
            "  ADD FOREIGN KEY (TRIBUTO_SIMPLES_NACIONAL) REFERENCES CAD_TRIBUTO_SIMPLES_NACIONAL (CADASTRO)"),
        sql("ALTER TABLE MOV_IT_NOTA_VENDA_PRODUTO\n"
            "  ADD TRIBUTO_SIMPLES_NACIONAL VARCHAR(3),\n"
            "  ADD FOREIGN KEY (TRIBUTO_SIMPLES_NACIONAL) REFERENCES CAD_TRIBUTO_SIMPLES_NACIONAL (CADASTRO)"),
        // The base schema has the column already; its key then comes from chave_regime_tributario.
        se_campo("CAD_EMPRESA", "REGIME_TRIBUTARIO_NOTA_VENDA", false,
                 {sql("ALTER TABLE CAD_EMPRESA\n"
                      "  ADD REGIME_TRIBUTARIO_NOTA_VENDA INTEGER,\n"
                      "  ADD FOREIGN KEY (REGIME_TRIBUTARIO_NOTA_VENDA) REFERENCES CAD_REGIME_TRIBUTARIO (CADASTRO)")}),
        sql("ALTER TABLE MOV_NOTA_FISCAL_VENDA\n"
            "  ADD REGIME_TRIBUTARIO INTEGER,\n"
            "  ADD FOREIGN KEY (REGIME_TRIBUTARIO) REFERENCES CAD_REGIME_TRIBUTARIO (CADASTRO)"),
        tela("frmrel_venda_tributo_icms", "RELATORIO VENDA ICMS PRODUTO", 3, 4),
        tela("frmmov_alteracao_preco_tabela_produto", "ALTERACAO PRECO VENDA PRODUTO (TABELA DE PRECO)", 3, 3),
        adiciona("CAD_FRENTE_CAIXA",
                 "TIPO_CREDIARIO_CUPOM_FISCAL VARCHAR(50) DEFAULT 'Parcela(s) Definida(s) pelo Usuário' NOT NULL",
                 {ZX_LEVA_PARA_CAIXAS("TIPO_CREDIARIO_CUPOM_FISCAL")}),
        exclui("CAD_EMPRESA", "TIPO_CREDIARIO_CUPOM_FISCAL"),
        adiciona("CAD_EMPRESA", "USA_MARKUP_PRECO_VENDA VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_PRODUTO", "PERCENTUAL_LUCRO DOUBLE PRECISION DEFAULT 0"),
        adiciona("CAD_PRODUTO", "MARKUP DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("CAD_PRODUTO", "PERCENTUAL_LUCRO"),
        sql("UPDATE CAD_PRODUTO SET MARKUP = PERCENTUAL_LUCRO WHERE MARKUP IS NULL"),
    });
    return l;
}

}  // namespace

// Runs the three joined stretches as one batch, so the order in which they were joined is also the
// order of execution.
void atualiza_banco_2017_07_etiquetas_regime_tributario(MotorAtualizacao& m) {
    m.executa_lote(lote_etiquetas_regime_tributario());
}

}  // namespace zx
