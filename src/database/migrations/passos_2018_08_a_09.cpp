// Monthly steps 2018-08 and 2018-09: the receiver, substitution and annulment data of transport
// documents and the ICMS of the documents they carry, sales-order and product-lookup settings,
// and the advances paid to suppliers.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_mensais_2018_2019.h"

#include "common/verificacao_firebird.h"
#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/instaladores_servidor.h"

namespace zx {

using namespace migracao;

namespace {

Unidade conhecimento(const char* coluna, const char* tipo, const char* tamanho) {
    return campo("MOV_CONHECIMENTO_TRANSPORTE", coluna, tipo, tamanho, "", false);
}

Unidade item_conhecimento(const char* coluna, const char* tipo) {
    return campo("MOV_IT_CONHECIMENTO_TRANSPORTE", coluna, tipo, "", "", false);
}

// Columns of a group hang on the first one: they are tried only in the run that added it.
Lote grupo_recebedor() {
    return {
        conhecimento("NOME_RECEBEDOR", "VARCHAR", "70"),
        conhecimento("FANTASIA_RECEBEDOR", "VARCHAR", "20"),
        conhecimento("ENDERECO_RECEBEDOR", "VARCHAR", "50"),
        conhecimento("NUMERO_ENDERECO_RECEBEDOR", "VARCHAR", "10"),
        conhecimento("BAIRRO_RECEBEDOR", "VARCHAR", "50"),
        conhecimento("CEP_RECEBEDOR", "VARCHAR", "10"),
        conhecimento("CIDADE_RECEBEDOR", "INTEGER", ""),
        conhecimento("NOME_CIDADE_RECEBEDOR", "VARCHAR", "50"),
        conhecimento("ESTADO_RECEBEDOR", "VARCHAR", "2"),
        conhecimento("CNPJ_CPF_RECEBEDOR", "VARCHAR", "18"),
        conhecimento("TIPO_IE_RECEBEDOR", "VARCHAR", "20"),
        conhecimento("IE_RG_RECEBEDOR", "VARCHAR", "18"),
        conhecimento("FONE_RECEBEDOR", "VARCHAR", "15"),
        conhecimento("PAIS_RECEBEDOR", "INTEGER", ""),
        conhecimento("NOME_PAIS_RECEBEDOR", "VARCHAR", "50"),
    };
}

Lote grupo_nf_referenciada() {
    return {
        atualiza("MOV_CONHECIMENTO_TRANSPORTE", "MODELO_NF_REFERENCIADA", "55"),
        item_conhecimento("EMISSAO_NF_REFERENCIADA", "DATE"),
        item_conhecimento("BASE_ICMS_NF_REFERENCIADA", "DOUBLE PRECISION"),
        item_conhecimento("VALOR_ICMS_NF_REFERENCIADA", "DOUBLE PRECISION"),
        item_conhecimento("BASE_ICMS_ST_NF_REFERENCIADA", "DOUBLE PRECISION"),
        item_conhecimento("VALOR_ICMS_ST_NF_REFERENCIADA", "DOUBLE PRECISION"),
        item_conhecimento("VALOR_PRODUTOS_NF_REFERENCIADA", "DOUBLE PRECISION"),
        item_conhecimento("VALOR_TOTAL_NF_REFERENCIADA", "DOUBLE PRECISION"),
        item_conhecimento("CFOP_NF_REFERENCIADA", "INTEGER"),
    };
}

// Only products that have no percentage yet get 0.
Unidade percentual_combustivel(const char* coluna, const char* sem_valor) {
    return campo("CAD_PRODUTO", coluna, "INTEGER", "", "", false,
                 {atualiza("CAD_PRODUTO", coluna, "0", sem_valor)});
}

}  // namespace

void atualiza_banco_2018_08(MotorAtualizacao& m) {
    m.executa_lote({
        campo("MOV_CONHECIMENTO_TRANSPORTE", "RECEBEDOR", "INTEGER", "", "", false,
              grupo_recebedor()),
        conhecimento("TIPO_CTE_SUBSTITUICAO", "INTEGER", ""),
        conhecimento("CHAVE_ACESSO_CTE_ORIGINAL", "VARCHAR", "44"),
        conhecimento("CHAVE_ACESSO_CTE_ANULACAO", "VARCHAR", "44"),
        conhecimento("CHAVE_ACESSO_NFE_ANULACAO", "VARCHAR", "44"),
        conhecimento("DATA_DECLARACAO_ANULACAO", "DATE", ""),
        conhecimento("CNPJ_CPF_NF_ANULACAO", "VARCHAR", "18"),
        conhecimento("MODELO_NF_ANULACAO", "VARCHAR", "2"),
        conhecimento("SERIE_NF_ANULACAO", "INTEGER", ""),
        conhecimento("SUB_SERIE_NF_ANULACAO", "INTEGER", ""),
        conhecimento("NUMERO_NF_ANULACAO", "INTEGER", ""),
        conhecimento("VALOR_NF_ANULACAO", "DOUBLE PRECISION", ""),
        conhecimento("DATA_EMISSAO_NF_ANULACAO", "DATE", ""),
        campo("MOV_NOTA_FISCAL_VENDA", "NUMERO_NFSE", "INTEGER", "", "", false),
        instala(cria_procedure_pro_mov_nota_fiscal_venda_nfe),
        campo("CAD_EMPRESA", "STATUS_PADRAO_PEDIDO_VENDA", "VARCHAR", "30", "", false,
              {atualiza("CAD_EMPRESA", "STATUS_PADRAO_PEDIDO_VENDA", "Pendente")}),
        instala(cria_trigger_mov_cheque_emitido_01),
        campo("CAD_CLASSIFICACAO_FISCAL", "UNIDADE_MEDIDA_EXPORTACAO", "VARCHAR", "3", "", false),
        campo("CAD_EMPRESA", "ORDEM_COLUNAS_CONSULTA_PRODUTO", "VARCHAR", "120", "", false,
              {atualiza("CAD_EMPRESA", "ORDEM_COLUNAS_CONSULTA_PRODUTO",
                        "1 - Cadastro, Descrição, UN, Referência, Preço, Disponível, NCM, CEST, "
                        "Sit. Trib., IAT, IPPT...")}),
        campo("CAD_NATUREZA_OPERACAO", "CFOP_REMESSA_EXPORTACAO", "VARCHAR", "1", "", false,
              {atualiza("CAD_NATUREZA_OPERACAO", "CFOP_REMESSA_EXPORTACAO", "1")}),
        campo("MOV_CONHECIMENTO_TRANSPORTE", "MODELO_NF_REFERENCIADA", "VARCHAR", "2", "", false,
              grupo_nf_referenciada()),
        percentual_combustivel("COMBUSTIVEL_PERCENTUAL_GLP", "COMBUSTIVEL_PERCENTUAL_GLP IS NULL"),
        percentual_combustivel("COMBUSTIVEL_PERCENTUAL_GNN", "COMBUSTIVEL_PERCENTUAL_GNN IS NULL"),
        percentual_combustivel("COMBUSTIVEL_PERCENTUAL_GNI", "COMBUSTIVEL_PERCENTUAL_GNI IS NULL"),
        comando_sql("UPDATE MOV_CARTA_CORRECAO_CTE\n"
                    "   SET IDENTIFICACAO_XML = SUBSTRING(IDENTIFICACAO_XML FROM 1 FOR 44)\n"
                    " WHERE IDENTIFICACAO_XML IS NOT NULL"),
        campo("CAD_EMPRESA", "IMPRIME_DUAS_DUP_POR_FOLHA", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "IMPRIME_DUAS_DUP_POR_FOLHA", "1")}),
        exclui_coluna("CAD_EMPRESA", "ENQUADRAMENTO_TRIBUTARIO"),
        campo("CAD_EMPRESA", "TIMEOUT_ENVIO_ESTOQUE_BLOCO_X", "INTEGER", "", "", false),
    });
}

void atualiza_banco_2018_09(MotorAtualizacao& m) {
    m.executa_lote({
        // The cheques that exist get only the column default: no value is written into them.
        campo("MOV_CHEQUE_RECEBIDO", "VALOR_JUROS", "DOUBLE PRECISION", "", "0", false),
        campo("MOV_CHEQUE_RECEBIDO", "VALOR_TROCO", "DOUBLE PRECISION", "", "0", false),
        campo("MOV_CHEQUE_RECEBIDO", "VALOR_ADIANTAMENTO", "DOUBLE PRECISION", "", "0", false),
        instala(cria_trigger_cad_it_conta_02),
        campo("CAD_EMPRESA", "IMPRIMIR_ORCAMENTO_GRAVACAO", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "IMPRIMIR_ORCAMENTO_GRAVACAO", "2")}),
        Unidade::chamada([](MotorAtualizacao& m) {
            m.atualiza_campo_tabela(QStringLiteral("EMAIL"), QStringLiteral("CAD_SOFTWARE_HOUSE"),
                                    email_suporte_tecnico, QString());
            return true;
        }),
        campo("CAD_PESSOA", "CON_CUSTO_OPERACIONAL", "DOUBLE PRECISION", "", "", false),
        campo("CAD_PESSOA", "CON_CUSTO_PROPAGANDA", "DOUBLE PRECISION", "", "", false),
        comando_sql(
            "UPDATE OR INSERT INTO CAD_INDICADOR_TIPO_FRETE (CADASTRO, DESCRICAO, INATIVO)\n"
            "VALUES (0, 'CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)', '1')\n"
            "MATCHING (CADASTRO)"),
        comando_sql("UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, DESCRICAO, "
                    "INDICADOR_TIPO_FRETE, INATIVO)\n"
                    "VALUES (0, 'CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)', 0, '1')\n"
                    "MATCHING (CADASTRO)"),
        cria_tabela("CREATE TABLE MOV_ADIANTAMENTO_FORNECEDOR (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  EMISSAO DATE NOT NULL,\n"
                    "  FORNECEDOR INTEGER NOT NULL,\n"
                    "  CONTA_ADIANTAMENTO INTEGER NOT NULL,\n"
                    "  CONTA_DEPOSITO INTEGER NOT NULL,\n"
                    "  VALOR DOUBLE PRECISION DEFAULT 0 NOT NULL,\n"
                    "  HISTORICO VARCHAR(100),\n"
                    "  STATUS VARCHAR(12) NOT NULL,\n"
                    "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
                    "  FOREIGN KEY (FORNECEDOR) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, CONTA_ADIANTAMENTO) REFERENCES CAD_CONTA (EMPRESA, "
                    "CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, CONTA_DEPOSITO) REFERENCES CAD_CONTA (EMPRESA, "
                    "CADASTRO),\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO))",
                    {gerador("MOV_ADIANTAMENTO_FORNEC_001"), gerador("MOV_ADIANTAMENTO_FORNEC_002"),
                     tela("frmmov_adiantamento_fornecedor", "ADIANTAMENTO A FORNECEDOR", 4, 3)}),
    });
}

}  // namespace zx
