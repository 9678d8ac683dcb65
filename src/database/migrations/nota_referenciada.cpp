// Sixth batch of the 2017-07 baseline: documents referenced by a sales invoice, the invoice's
// delete trigger, the payment and freight indicators and company, person and product columns.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

namespace {

// The entries are listed in dependency order, and moving one can break another. CODIGO_BARRA must
// exist before the UPDATE that copies PRODUTO_COMPOSICAO into its null rows, and
// MOV_IT_NOTA_VENDA_REFERENCIADA must exist before the two triggers that name it. Firebird shows
// the default of a new NOT NULL column in old rows, but leaves a new nullable column null there,
// so QUANTIDADE_UNIDADE_CONSUMO brings its own zeroing despite DEFAULT 0. The starting month and
// year are filled just for customers with CLI_CONTRATO_MANUTENCAO = '2', who get 'Janeiro' and
// 2010; the others stay null.
Lote lote_nota_referenciada() {
    // The insert trigger overwrites any SEQ the caller sends with the invoice's highest plus one:
    // MAX over no rows is null, becomes 0 and gives 1, while rows 1, 2 and 5 give 6. The delete
    // trigger clears the child rows before the invoice goes, because the foreign key of the
    // referenced documents has no cascade and would refuse the delete. CREATE OR ALTER replaces
    // the whole body, so a change to it must restate the product and service deletes too. The key
    // to MOV_CUPOM_FISCAL is not checked while one of its columns is null, so a row without a
    // coupon is accepted.
    return {
        adiciona("CAD_EMPRESA", "EMITE_CF_ANTES_DE_IMPRIMIR_NF VARCHAR(1) DEFAULT '1' NOT NULL"),
        tela("frmcons_historico_ordem_servico_oficina_mecanica",
             "CONSULTA HISTORICO ORDEM SERVICO (OFICINA MECANICA)", 3, 2),
        adiciona("CAD_EMPRESA", "UTILIZA_LETRAS_CODIGO_BARRA VARCHAR(1) DEFAULT '1' NOT NULL"),
        tela("frmrel_ordem_servico_assistencia_tecnica_equipamento",
             "RELATORIO EQUIPAMENTO (ASSISTENCIA TECNICA)", 3, 4),
        tela("frmrel_ordem_servico_assistencia_tecnica_previsao",
             "RELATORIO ORDEM SERVICO PREVISAO (ASSISTENCIA TECNICA)", 3, 4),
        tela("frmrel_ordem_servico_assistencia_tecnica_qualidade",
             "RELATORIO ORDEM SERVICO QUALIDADE (ASSISTENCIA TECNICA)", 3, 4),
        adiciona("CAD_PESSOA", "CLI_13_SALARIO_MANUTENCAO VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("MOV_CONTRATO_MANUTENCAO", "GERAR_13_SALARIO_MANUTENCAO VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_EMPRESA", "DIA_VENCIMENTO_13_MANUTENCAO INTEGER"),
        adiciona_obrigatoria("PARAMETRO_SISTEMA", "CNPJ_CPF_CONTRATO_MANUTENCAO", "VARCHAR(18)",
                             {sql("UPDATE PARAMETRO_SISTEMA\n"
                                  "   SET CNPJ_CPF_CONTRATO_MANUTENCAO =\n"
                                  "       (SELECT FIRST 1 CNPJ_CPF FROM CAD_EMPRESA ORDER BY CADASTRO)")}),
        exclui("PARAMETRO_SISTEMA", "DIRETORIO_PASTA_SKINS"),
        tela("frmmov_alteracao_classificacao_fiscal", "ALTERACAO CLASSIFICACAO FISCAL PRODUTOS", 3, 3),
        adiciona("CAD_NATUREZA_OPERACAO", "USA_NOTA_FISCAL_REFERENCIADA VARCHAR(1) DEFAULT '1' NOT NULL"),
        sql("ALTER TABLE MOV_NOTA_FISCAL_VENDA\n"
            "  ADD MODELO_NOTA_REFERENCIADA VARCHAR(2),\n"
            "  ADD FOREIGN KEY (MODELO_NOTA_REFERENCIADA) REFERENCES CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO)"),
        adiciona("CAD_IT_PRODUTO_COMPOSICAO", "CODIGO_BARRA VARCHAR(25)"),
        sql("UPDATE CAD_IT_PRODUTO_COMPOSICAO SET CODIGO_BARRA = PRODUTO_COMPOSICAO WHERE CODIGO_BARRA IS NULL"),
        sql("CREATE TABLE MOV_IT_NOTA_VENDA_REFERENCIADA (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  SERIE INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  SEQ INTEGER NOT NULL,\n"
            "  EMISSAO DATE,\n"
            "  CNPJ_CPF VARCHAR(18),\n"
            "  INSCRICAO_ESTADUAL VARCHAR(18),\n"
            "  ESTADO VARCHAR(2),\n"
            "  CODIGO_ESTADO_IBGE INTEGER,\n"
            "  SERIE_NOTA_FISCAL INTEGER,\n"
            "  NUMERO_NOTA_FISCAL INTEGER,\n"
            "  IDENTIFICACAO_ARQUIVO_XML VARCHAR(60),\n"
            "  CAIXA_ECF VARCHAR(3),\n"
            "  ANO_ECF INTEGER,\n"
            "  NUMERO_ECF INTEGER,\n"
            "  NUMERO_CUPOM_FISCAL INTEGER,\n"
            "  NUMERO_CONTADOR_CUPOM_FISCAL INTEGER,\n"
            "  FOREIGN KEY (ESTADO) REFERENCES CAD_ALIQUOTA_ICMS_ESTADO (ESTADO),\n"
            "  FOREIGN KEY (EMPRESA, SERIE, NUMERO) REFERENCES MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO),\n"
            "  FOREIGN KEY (EMPRESA, CAIXA_ECF, ANO_ECF, NUMERO_ECF) REFERENCES MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO),\n"
            "  PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ))"),
        sql("CREATE OR ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_01 FOR MOV_NOTA_FISCAL_VENDA\n"
            "ACTIVE BEFORE DELETE POSITION 0\n"
            "AS\n"
            "BEGIN\n"
            "  DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO\n"
            "   WHERE EMPRESA = OLD.EMPRESA AND SERIE = OLD.SERIE AND NUMERO = OLD.NUMERO;\n"
            "  DELETE FROM MOV_IT_NOTA_VENDA_SERVICO\n"
            "   WHERE EMPRESA = OLD.EMPRESA AND SERIE = OLD.SERIE AND NUMERO = OLD.NUMERO;\n"
            "  DELETE FROM MOV_IT_NOTA_VENDA_REFERENCIADA\n"
            "   WHERE EMPRESA = OLD.EMPRESA AND SERIE = OLD.SERIE AND NUMERO = OLD.NUMERO;\n"
            "END"),
        sql("CREATE OR ALTER TRIGGER MOV_IT_NOTA_VENDA_REFERENCIADA FOR MOV_IT_NOTA_VENDA_REFERENCIADA\n"
            "ACTIVE BEFORE INSERT POSITION 0\n"
            "AS\n"
            "  DECLARE VARIABLE V_SEQ INTEGER;\n"
            "BEGIN\n"
            "  SELECT MAX(SEQ) FROM MOV_IT_NOTA_VENDA_REFERENCIADA\n"
            "   WHERE EMPRESA = NEW.EMPRESA AND SERIE = NEW.SERIE AND NUMERO = NEW.NUMERO\n"
            "    INTO :V_SEQ;\n"
            "  IF (V_SEQ IS NULL) THEN\n"
            "    V_SEQ = 0;\n"
            "  NEW.SEQ = V_SEQ + 1;\n"
            "END"),
        adiciona("CAD_EMPRESA", "SERIE_NOTA_FISCAL_SERVICO INTEGER"),
        tela("frmrel_contas_receber_por_cliente_resumido", "RELATORIO CONTAS RECEBER POR CLIENTE RESUMIDO", 4, 4),
        adiciona("CAD_EMPRESA", "IMPRIME_DUPLICATA VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_EMPRESA", "OPCAO_DUPLICATA VARCHAR(10) DEFAULT 'DOS' NOT NULL"),
        sql("ALTER TABLE MOV_NOTA_FISCAL_VENDA ALTER FORMA_EMISSAO_NFE TYPE VARCHAR(25)"),
        // A later step of the baseline replaces these two by INDICADOR_FORMA_PAGAMENTO and
        // MODALIDADE_FRETE: never add them back beside their successors.
        se_campo("MOV_NOTA_FISCAL_VENDA", "INDICADOR_FORMA_PAGAMENTO", false,
                 {sql("ALTER TABLE MOV_NOTA_FISCAL_VENDA\n"
                      "  ADD INDICADOR_TIPO_PAGAMENTO INTEGER,\n"
                      "  ADD FOREIGN KEY (INDICADOR_TIPO_PAGAMENTO) REFERENCES CAD_INDICADOR_TIPO_PAGAMENTO (CADASTRO)")}),
        se_campo("MOV_NOTA_FISCAL_VENDA", "MODALIDADE_FRETE", false,
                 {sql("ALTER TABLE MOV_NOTA_FISCAL_VENDA\n"
                      "  ADD INDICADOR_TIPO_FRETE INTEGER,\n"
                      "  ADD FOREIGN KEY (INDICADOR_TIPO_FRETE) REFERENCES CAD_INDICADOR_TIPO_FRETE (CADASTRO)")}),
        sql("ALTER TABLE CAD_PRODUTO\n"
            "  ADD UNIDADE_CONSUMO VARCHAR(3),\n"
            "  ADD FOREIGN KEY (EMPRESA, UNIDADE_CONSUMO) REFERENCES CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO)"),
        adiciona("CAD_PRODUTO", "QUANTIDADE_UNIDADE_CONSUMO DOUBLE PRECISION DEFAULT 0",
                 {zera("CAD_PRODUTO", "QUANTIDADE_UNIDADE_CONSUMO")}),
        adiciona("CAD_EMPRESA", "USA_UNIDADE_CONSUMO_PRODUTO VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_PESSOA", "CLI_MES_INICIAL_MENSALIDADE VARCHAR(10)",
                 {sql("UPDATE CAD_PESSOA SET CLI_MES_INICIAL_MENSALIDADE = 'Janeiro' WHERE CLI_CONTRATO_MANUTENCAO = '2'")}),
        adiciona("CAD_PESSOA", "CLI_ANO_INICIAL_MENSALIDADE INTEGER",
                 {sql("UPDATE CAD_PESSOA SET CLI_ANO_INICIAL_MENSALIDADE = 2010 WHERE CLI_CONTRATO_MANUTENCAO = '2'")}),
        tela("frmmov_exportacao_nfe", "EXPORTACAO NFE", 3, 3),
        adiciona("CAD_EMPRESA", "CNPJ_CPF_OBRIGATORIO_PESSOA VARCHAR(1) DEFAULT '2' NOT NULL"),
        adiciona("CAD_EMPRESA", "IE_RG_OBRIGATORIO_PESSOA VARCHAR(1) DEFAULT '2' NOT NULL"),
        adiciona("CAD_PESSOA", "CLI_DATA_ULTIMA_CONSULTA_SPC DATE"),
        adiciona("CAD_EMPRESA", "INFORMA_PARCELA_CREDIARIO_ECF VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_EMPRESA", "USA_GRADE_FORNECEDOR_PEDIDO VARCHAR(1) DEFAULT '1' NOT NULL"),
        exclui("CAD_EMPRESA", "USA_GRADE_FORNECEDOR_PRODUTO"),
    };
}

}  // namespace

// Runs as step 6 of the 2017-07 group, its place in the table of
// registra_passos_2017_07_lotes_literais. The foreign keys need their target tables beforehand,
// since this batch creates none of them: CAD_MODELO_DOCUMENTO_FISCAL,
// CAD_INDICADOR_TIPO_PAGAMENTO, CAD_INDICADOR_TIPO_FRETE, CAD_ALIQUOTA_ICMS_ESTADO,
// CAD_UNIDADE_MEDIDA_PRODUTO and MOV_CUPOM_FISCAL. CNPJ_CPF_CONTRATO_MANUTENCAO is filled from the
// company with the lowest CADASTRO: with companies 1 and 2, each PARAMETRO_SISTEMA row takes the
// number of company 1. With no company the subquery yields null, so the fill has a value to give
// just when CAD_EMPRESA has rows.
void atualiza_banco_2017_07_nota_referenciada(MotorAtualizacao& m) {
    // The list is built afresh on each call and handed over whole, so the engine alone decides how
    // its entries are run. The statements written out with CREATE TABLE or ALTER TABLE ADD hold no
    // test for objects that already exist, while the triggers use CREATE OR ALTER and can be
    // repeated. The two se_campo entries depend on the state of the database: where
    // MOV_NOTA_FISCAL_VENDA already has MODALIDADE_FRETE, INDICADOR_TIPO_FRETE and its key are
    // left out, and the payment pair is decided separately in the same way.
    m.executa_lote(lote_nota_referenciada());
}

}  // namespace zx
