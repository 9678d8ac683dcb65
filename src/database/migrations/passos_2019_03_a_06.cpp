// Monthly steps 2019-03 to 2019-06: price by quantity of products, maintenance-contract
// readjustment, delivery-place contacts, size grades of purchase items, the return of goods
// sent for industrialisation, and the tyre rims and sizes that replace the products' width
// and height.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_mensais_2018_2019.h"

#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/instaladores_servicos.h"
#include "database/server_logic/instaladores_servidor.h"

namespace zx {

using namespace migracao;

void atualiza_banco_2019_03(MotorAtualizacao& m) {
    m.executa_lote({
        campo("MOV_PEDIDO_VENDA", "FORNECEDOR", "INTEGER", "", "", false),
        cria_tabela("CREATE TABLE CAD_IT_PRODUTO_PRECO_POR_QTDE (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  PRODUTO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  QUANTIDADE INTEGER,\n"
                    "  PERCENTUAL DOUBLE PRECISION,\n"
                    "  PRIMARY KEY (EMPRESA, PRODUTO, SEQ),\n"
                    "  FOREIGN KEY (EMPRESA, PRODUTO) REFERENCES CAD_PRODUTO (EMPRESA, CADASTRO))"),
        campo("MOV_CONTRATO_MANUTENCAO", "PERCENTUAL_REAJUSTE", "DOUBLE PRECISION", "", "", false,
              {atualiza("MOV_CONTRATO_MANUTENCAO", "PERCENTUAL_REAJUSTE", "0")}),
        campo("CAD_PESSOA", "SITUACAO_TITULO", "INTEGER", "", "", false),
        instala(cria_trigger_mov_despesa_02),
        campo("CAD_EMPRESA", "EXIBIR_IMPRESSAO_BAIXAR_CONTA", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "EXIBIR_IMPRESSAO_BAIXAR_CONTA", "1")}),
        campo("CAD_EMPRESA", "PERMITE_OS_MESMO_VEICULO", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "PERMITE_OS_MESMO_VEICULO", "1")}),
        campo("CAD_EMPRESA", "API_FORNECEDOR_ENVIA_ESTOQUE", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "API_FORNECEDOR_ENVIA_ESTOQUE", "1")}),
        campo("CAD_EMPRESA", "API_FORNECEDOR_DEPOSITO", "INTEGER", "", "", false),
    });
}

void atualiza_banco_2019_04(MotorAtualizacao& m) {
    m.executa_lote({
        campo("CAD_PESSOA", "REAJUSTE_CONTRATO_MANUTENCAO", "VARCHAR", "1", "", false,
              {atualiza("CAD_PESSOA", "REAJUSTE_CONTRATO_MANUTENCAO", "2")}),
        campo("MOV_IT_NOTA_VENDA_SERVICO", "NUMERO_ORDEM_SERVICO_IMPORTADO", "INTEGER", "", "",
              false),
        altera_tipo("CAD_EMPRESA", "OPCAO_NOTA_PROMISSORIA", "VARCHAR", "15"),
        instala(cria_procedure_pro_mov_it_cupom_fiscal),
        campo("CAD_PESSOA", "CLI_NOME_LOCAL_ENTREGA", "VARCHAR", "60", "", false),
        campo("CAD_PESSOA", "CLI_FONE_LOCAL_ENTREGA", "VARCHAR", "14", "", false),
        campo("MOV_NOTA_FISCAL_VENDA", "NOME_LOCAL_ENTREGA", "VARCHAR", "60", "", false),
        campo("MOV_NOTA_FISCAL_VENDA", "FONE_LOCAL_ENTREGA", "VARCHAR", "14", "", false),
    });
}

void atualiza_banco_2019_05(MotorAtualizacao& m) {
    m.executa_lote({
        campo("CAD_PESSOA", "UTILIZA_GRADE_NF_COMPRA", "VARCHAR", "1", "", false,
              {atualiza("CAD_PESSOA", "UTILIZA_GRADE_NF_COMPRA", "1")}),
        // GRADE is part of the key, and Firebird keys only NOT NULL columns.
        cria_tabela("CREATE TABLE MOV_IT_NOTA_COMPRA_GRADE (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  GRADE VARCHAR(5) NOT NULL,\n"
                    "  QUANTIDADE DOUBLE PRECISION,\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO, SEQ, GRADE),\n"
                    "  FOREIGN KEY (EMPRESA, NUMERO, SEQ) REFERENCES MOV_IT_NOTA_FISCAL_COMPRA "
                    "(EMPRESA, NUMERO, SEQ))"),
        cria_tabela("CREATE TABLE MOV_RETORNO_INDUSTRIALIZACAO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  FORNECEDOR INTEGER NOT NULL,\n"
                    "  NUMERO_PEDIDO_COMPRA INTEGER NOT NULL,\n"
                    "  OBSERVACAO BLOB,\n"
                    "  DATA_HORA_INCLUSAO TIMESTAMP,\n"
                    "  USUARIO INTEGER NOT NULL,\n"
                    "  STATUS VARCHAR(20),\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO),\n"
                    "  FOREIGN KEY (FORNECEDOR) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, USUARIO) REFERENCES CAD_USUARIO_SISTEMA (EMPRESA, "
                    "CADASTRO))"),
        cria_tabela("CREATE TABLE MOV_IT_RETORNO_INDUSTRIALIZACAO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  PRODUTO INTEGER NOT NULL,\n"
                    "  GRADE VARCHAR(5),\n"
                    "  QUANTIDADE DOUBLE PRECISION,\n"
                    "  QUANTIDADE_PRODUZIDA DOUBLE PRECISION,\n"
                    "  QUANTIDADE_NAO_PRODUZIDA DOUBLE PRECISION,\n"
                    "  NUMERO_NOTA_COMPRA INTEGER,\n"
                    "  NUMERO_NOTA_VENDA INTEGER,\n"
                    "  SERIE_NOTA_VENDA INTEGER,\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO, SEQ),\n"
                    "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_RETORNO_INDUSTRIALIZACAO "
                    "(EMPRESA, NUMERO),\n"
                    "  FOREIGN KEY (EMPRESA, NUMERO_NOTA_COMPRA) REFERENCES MOV_NOTA_FISCAL_COMPRA "
                    "(EMPRESA, NUMERO),\n"
                    "  FOREIGN KEY (EMPRESA, SERIE_NOTA_VENDA, NUMERO_NOTA_VENDA) REFERENCES "
                    "MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO),\n"
                    "  FOREIGN KEY (EMPRESA, PRODUTO) REFERENCES CAD_PRODUTO (EMPRESA, CADASTRO))"),
        tela("frmmov_retorno_industrializacao_producao", "RETORNO DE INDUSTRIALIZAÇÃO - PRODUÇÃO",
             2, 3),
        campo("MOV_IT_NOTA_VENDA_PRODUTO", "NUMERO_RET_INDUSTRIALIZACAO", "INTEGER", "", "", false),
        instala(cria_trigger_mov_it_nota_venda_produto_03),
        instala(cria_trigger_mov_it_nota_venda_produto_04),
        campo("CAD_EMPRESA", "USA_SENHA_VENDA_SEM_ESTOQUE", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "USA_SENHA_VENDA_SEM_ESTOQUE", "1")}),
        campo("CAD_NATUREZA_OPERACAO", "UTILIZA_IMPOSTO_MANUAL", "VARCHAR", "1", "", false,
              {atualiza("CAD_NATUREZA_OPERACAO", "UTILIZA_IMPOSTO_MANUAL", "1")}),
    });
}

void atualiza_banco_2019_06(MotorAtualizacao& m) {
    m.executa_lote({
        instala(cria_trigger_mov_it_contas_receber_04),
        campo("CAD_EMPRESA", "UTILIZA_COMBUSTIVEL_PRODUTO", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "UTILIZA_COMBUSTIVEL_PRODUTO", "2")}),
        campo("CAD_EMPRESA", "UTILIZA_PNEU_PRODUTO", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "UTILIZA_PNEU_PRODUTO", "1")}),
        campo("CAD_EMPRESA", "UTILIZA_FORNECEDOR_COD_BARRAS", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "UTILIZA_FORNECEDOR_COD_BARRAS", "1")}),
        comando_sql("UPDATE CAD_EMPRESA SET VALIDAR_CODIGO_BARRA_PRODUTO = '1'\n"
                    " WHERE VALIDAR_CODIGO_BARRA_PRODUTO = '2'\n"
                    "   AND TIPO_CODIGO_BARRAS NOT IN ('Simples', 'Grade')"),
        campo("CAD_IT_PRODUTO_CODIGO_BARRA", "FORNECEDOR", "INTEGER", "", "", false,
              {chave("FORNECEDOR", "CAD_IT_PRODUTO_CODIGO_BARRA", "CADASTRO", "CAD_PESSOA")}),
        campo("CAD_IT_PRODUTO_CODIGO_BARRA", "PRECO_CUSTO", "DOUBLE PRECISION", "", "", false,
              {atualiza("CAD_IT_PRODUTO_CODIGO_BARRA", "PRECO_CUSTO", "0")}),
        campo("CAD_IT_PRODUTO_CODIGO_BARRA", "PRECO_VENDA", "DOUBLE PRECISION", "", "", false,
              {atualiza("CAD_IT_PRODUTO_CODIGO_BARRA", "PRECO_VENDA", "0")}),
        exclui_coluna("CAD_PRODUTO", "PNEU_LARGURA"),
        exclui_coluna("CAD_PRODUTO", "PNEU_ALTURA"),
        campo("CAD_PRODUTO", "PNEU_ARO", "INTEGER", "", "", false),
        campo("CAD_PRODUTO", "PNEU_TAMANHO", "INTEGER", "", "", false),
        cria_tabela("CREATE TABLE CAD_PNEU_ARO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(50),\n"
                    "  INATIVO VARCHAR(1),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO))"),
        gerador("CAD_PNEU_ARO_001"),
        gerador("CAD_PNEU_ARO_002"),
        cria_tabela("CREATE TABLE CAD_PNEU_TAMANHO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(50),\n"
                    "  ARO INTEGER,\n"
                    "  INATIVO VARCHAR(1),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO))"),
        gerador("CAD_PNEU_TAMANHO_001"),
        gerador("CAD_PNEU_TAMANHO_002"),
        tela("frmcad_pneu_aro", "CADASTRO ARO PNEU", 3, 1),
        tela("frmcad_pneu_tamanho", "CADASTRO TAMANHO PNEU", 3, 1),
    });
}

}  // namespace zx
