// A fresh installation into an empty folder, end to end: the three databases, the program's
// whole update, the first company and its administrator; then a second run on the same folder.

#include "../migrations/colunas_frente_caixa.h"
#include "../migrations/falhas_log.h"

#include "common/arquivo_ini.h"
#include "common/hash_registro.h"
#include "database/instalacao/instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "database/schema/senha_hash.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "platform/db/win1252.h"
#include "support/database_fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace zx {
namespace {

const QString kSenha = QStringLiteral("Teste-Instalacao-42");

// Failures caused by steps of the running order that are not merged yet: the object each one
// misses and the step that creates it.
const std::vector<const char*> kAguardaPassosAnteriores = {
    "CREATE OR ALTER TRIGGER MOV_CUPOM_FISCAL_COND_PAGTO_03 FOR MOV_CUPOM_FISCAL_CONDICAO_PAGTO",  // MOV_CUPOM_PAGTO_ESPELHO_2: atualiza_banco_2017_07_promocao_cest_carregamento (m7b)
    "CREATE OR ALTER TRIGGER MOV_CUPOM_FISCAL_REDUCAO_Z_03 FOR MOV_CUPOM_FISCAL_REDUCAO_Z",  // MOV_CUPOM_REDUCAO_Z_ESPELHO_2:
                                                                                             // atualiza_banco_2017_07_promocao_cest_carregamento
                                                                                             // (m7b)
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_PAGAR_02 FOR MOV_IT_CONTAS_PAGAR",  // LANCAMENTO_RETROATIVO_IT_CONTA:
                                                                               // monthly steps
                                                                               // 2017-08 to 2018-03
                                                                               // (m8a)
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_PAGAR_03 FOR MOV_IT_CONTAS_PAGAR",  // LANCAMENTO_RETROATIVO_IT_CONTA:
                                                                               // monthly steps
                                                                               // 2017-08 to 2018-03
                                                                               // (m8a)
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_PAGAR_04 FOR MOV_IT_CONTAS_PAGAR",  // LANCAMENTO_RETROATIVO_IT_CONTA:
                                                                               // monthly steps
                                                                               // 2017-08 to 2018-03
                                                                               // (m8a)
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_RECEBER_02 FOR MOV_IT_CONTAS_RECEBER",  // LANCAMENTO_RETROATIVO_IT_CONTA:
                                                                                   // monthly steps
                                                                                   // 2017-08 to
                                                                                   // 2018-03 (m8a)
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_RECEBER_03 FOR MOV_IT_CONTAS_RECEBER",  // LANCAMENTO_RETROATIVO_IT_CONTA:
                                                                                   // monthly steps
                                                                                   // 2017-08 to
                                                                                   // 2018-03 (m8a)
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_RECEBER_04 FOR MOV_IT_CONTAS_RECEBER",  // LANCAMENTO_RETROATIVO_IT_CONTA:
                                                                                   // monthly steps
                                                                                   // 2017-08 to
                                                                                   // 2018-03 (m8a)
    "CREATE OR ALTER TRIGGER MOV_IT_ORDEM_SERVICO_02 FOR MOV_IT_ORDEM_SERVICO",  // MOV_IT_ORDEM_SERVICO_ESPELHO:
                                                                                 // atualiza_banco_2017_07_promocao_cest_carregamento
                                                                                 // (m7b)
    "CREATE OR ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_02 FOR MOV_NOTA_FISCAL_COMPRA",  // NUMERO_NOTA_FISCAL_COMPRA:
                                                                                     // atualiza_banco_2017_07_promocao_cest_carregamento
                                                                                     // (m7b)
    "CREATE OR ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_06 FOR MOV_NOTA_FISCAL_COMPRA",  // CHAVE_ACESSO:
                                                                                     // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                     // (m7a)
    "CREATE OR ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_02 FOR MOV_NOTA_FISCAL_VENDA",  // CONVENIO:
                                                                                   // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                   // (m7a)
    "CREATE OR ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_03 FOR MOV_NOTA_FISCAL_VENDA",  // CONVENIO:
                                                                                   // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                   // (m7a)
    "CREATE OR ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_04 FOR MOV_NOTA_FISCAL_VENDA",  // ENTREGUE_TRANSPORTADORA:
                                                                                   // atualiza_banco_2017_07_promocao_cest_carregamento
                                                                                   // (m7b)
    "CREATE OR ALTER TRIGGER MOV_REGISTRO_NF_DESTINADA_01 FOR MOV_REGISTRO_NF_DESTINADA",  // MOV_REGISTRO_NF_DESTINADA:
                                                                                           // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                           // (m7a)
    "CREATE OR ALTER TRIGGER MOV_TRANSF_ENTRE_CONTAS_01 FOR MOV_TRANSF_ENTRE_CONTAS",  // TRANSFERENCIA:
                                                                                       // monthly
                                                                                       // steps
                                                                                       // 2017-08 to
                                                                                       // 2018-03
                                                                                       // (m8a)
    "CREATE OR ALTER PROCEDURE PRO_CORRIGE_GRADE_FOR_DUPLICADA",  // CAD_IT_PRODUTO_GRADE_FORNECEDOR:
                                                                  // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                  // (m7a)
    "CREATE OR ALTER PROCEDURE PRO_HIST_NOTA_FISCAL_COMPRA (",  // NUMERO_NOTA_FISCAL:
                                                                // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                // (m7a)
    "CREATE OR ALTER PROCEDURE PRO_HIST_PEDIDO_VENDA (",  // PRAZO_ENTREGA:
                                                          // atualiza_banco_2017_07_promocao_cest_carregamento
                                                          // (m7b)
    "CREATE OR ALTER PROCEDURE PRO_MOV_CONTAS_RECEBER (",  // FORMA_PAGAMENTO_NFE: monthly steps
                                                           // 2017-08 to 2018-03 (m8a)
    "CREATE OR ALTER PROCEDURE PRO_MOV_NOTA_FISCAL_VENDA_NFE (",  // TRANSP_REDESPACHO:
                                                                  // atualiza_banco_2017_07_promocao_cest_carregamento
                                                                  // (m7b)
    "CREATE OR ALTER PROCEDURE PRO_MOV_NFE_DEVOLUCAO_VENDA (",  // DEVOLUCAO_RECEBIDA:
                                                                // atualiza_banco_2017_07_promocao_cest_carregamento
                                                                // (m7b)
    "DROP GENERATOR MOV_TABELA_PRECO_PROMOCAO_01",  // MOV_TABELA_PRECO_PROMOCAO_01: monthly steps
                                                    // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_03",   // PRODUTO:
                                                   // atualiza_banco_2017_07_promocao_cest_carregamento
                                                   // (m7b)
    "ALTER TABLE MOV_PEDIDO_VENDA ALTER PRAZO_ENTREGA TYPE VARCHAR(50)",  // PRAZO_ENTREGA:
                                                                          // atualiza_banco_2017_07_promocao_cest_carregamento
                                                                          // (m7b)
    "UPDATE CAD_LEGISLACAO SET OBSERVACAO = DESCRICAO WHERE OBSERVACAO IS NULL",  // OBSERVACAO:
                                                                                  // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                  // (m7a)
    "ALTER TABLE CAD_TRIBUTO_PIS ALTER DESCRICAO TYPE VARCHAR(120)",  // DESCRICAO:
                                                                      // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                      // (m7a)
    "ALTER TABLE CAD_TRIBUTO_COFINS ALTER DESCRICAO TYPE VARCHAR(120)",  // DESCRICAO:
                                                                         // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                         // (m7a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_03 INACTIVE",  // MOV_NOTA_FISCAL_COMPRA_03: monthly steps
                                                         // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_04 INACTIVE",  // MOV_NOTA_FISCAL_COMPRA_04: monthly steps
                                                         // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_05 INACTIVE",  // MOV_NOTA_FISCAL_COMPRA_05: monthly steps
                                                         // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_06 INACTIVE",  // MOV_NOTA_FISCAL_COMPRA_06: monthly steps
                                                         // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_07 INACTIVE",  // MOV_IT_NOTA_FISCAL_COMPRA_07: monthly
                                                            // steps 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_03 ACTIVE",  // MOV_NOTA_FISCAL_COMPRA_03: monthly steps
                                                       // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_04 ACTIVE",  // MOV_NOTA_FISCAL_COMPRA_04: monthly steps
                                                       // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_06 ACTIVE",  // MOV_NOTA_FISCAL_COMPRA_06: monthly steps
                                                       // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_07 ACTIVE",  // MOV_IT_NOTA_FISCAL_COMPRA_07: monthly
                                                          // steps 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_03 INACTIVE",    // MOV_NOTA_FISCAL_VENDA_03: monthly steps
                                                          // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_03 ACTIVE",      // MOV_NOTA_FISCAL_VENDA_03: monthly steps
                                                          // 2017-08 to 2018-03 (m8a)
    "DROP TRIGGER CAD_PRODUTO_04",  // CAD_PRODUTO_04: atualiza_banco_2017_07_cte_mdfe_produtos
                                    // (m7a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_04 INACTIVE",  // MOV_NOTA_FISCAL_VENDA_04: monthly steps
                                                        // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_05 INACTIVE",  // MOV_NOTA_FISCAL_VENDA_05: monthly steps
                                                        // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_04 ACTIVE",    // MOV_NOTA_FISCAL_VENDA_04: monthly steps
                                                        // 2017-08 to 2018-03 (m8a)
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_05 ACTIVE",    // MOV_NOTA_FISCAL_VENDA_05: monthly steps
                                                        // 2017-08 to 2018-03 (m8a)
    "ALTER TABLE CAD_CLASSIFICACAO_FISCAL ADD ALIQUOTA_IMPOSTO_NACIONAL DOUBLE PRECISION",  // CAD_CLASSIFICACAO_FISCAL:
                                                                                            // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                            // (m7a)
    "ALTER TABLE CAD_CLASSIFICACAO_FISCAL ADD ALIQUOTA_IMPOSTO_IMPORTACAO DOUBLE PRECISION",  // CAD_CLASSIFICACAO_FISCAL:
                                                                                              // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                              // (m7a)
    "ALTER TABLE CAD_CLASSIFICACAO_FISCAL ADD EXCESSAO_FISCAL INTEGER",  // CAD_CLASSIFICACAO_FISCAL:
                                                                         // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                         // (m7a)
    "ALTER TABLE CAD_CLASSIFICACAO_FISCAL ADD CLASSIFICACAO_IMPORTADA VARCHAR(1)",  // CAD_CLASSIFICACAO_FISCAL:
                                                                                    // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                    // (m7a)
    "UPDATE CAD_CLASSIFICACAO_FISCAL SET INATIVO = '2' WHERE CADASTRO = '9999.99.99'",  // CAD_CLASSIFICACAO_FISCAL:
                                                                                        // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                        // (m7a)
    "ALTER TABLE CAD_CLASSIFICACAO_FISCAL ADD VERSAO_IBPT VARCHAR(10)",  // CAD_CLASSIFICACAO_FISCAL:
                                                                         // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                         // (m7a)
    "ALTER TABLE CAD_CLASSIFICACAO_FISCAL ADD TABELA INTEGER",  // CAD_CLASSIFICACAO_FISCAL:
                                                                // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                // (m7a)
    "CREATE OR ALTER TRIGGER MOV_IT_PEDIDO_VENDA_02 FOR MOV_IT_PEDIDO_VENDA",  // MOV_IT_PEDIDO_VENDA_ESPELHO:
                                                                               // atualiza_banco_2017_07_promocao_cest_carregamento
                                                                               // (m7b)
    "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_TAXA_JUROS, "
    "PERCENTUAL_JUROS, INATIVO, TIPO_FATURAMENTO, PERIODO_FATURAMENTO, "
    "QUANTIDADE_DIAS_PRAZO_PAGTO)",       // TIPO_FATURAMENTO:
                                          // atualiza_banco_2017_07_promocao_cest_carregamento (m7b)
    "CREATE TABLE CAD_IT_PRODUTO_COR (",  // CAD_COR_PRODUTO:
                                          // atualiza_banco_2017_07_cte_mdfe_produtos (m7a)
    "ALTER TABLE MOV_CONTROLE_CARREGAMENTO ADD STATUS VARCHAR(25)",  // MOV_CONTROLE_CARREGAMENTO:
                                                                     // atualiza_banco_2017_07_promocao_cest_carregamento
                                                                     // (m7b)
    "ALTER TABLE MOV_IT_CONTROLE_CARREGAMENTO ADD STATUS VARCHAR(25)",  // MOV_IT_CONTROLE_CARREGAMENTO:
                                                                        // atualiza_banco_2017_07_promocao_cest_carregamento
                                                                        // (m7b)
    "ALTER TABLE CAD_CONJUNTO_PRODUTO ADD TOTAL_PRECO_CUSTO DOUBLE PRECISION",  // CAD_CONJUNTO_PRODUTO:
                                                                                // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                // (m7a)
    "ALTER TABLE CAD_CONJUNTO_PRODUTO ADD TOTAL_PRECO_BASE_FORNECEDOR DOUBLE PRECISION",  // CAD_CONJUNTO_PRODUTO:
                                                                                          // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                          // (m7a)
    "ALTER TABLE CAD_CONJUNTO_PRODUTO ADD TOTAL_CUSTO_MEDIO DOUBLE PRECISION",  // CAD_CONJUNTO_PRODUTO:
                                                                                // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                // (m7a)
    "ALTER TABLE CAD_IT_PRODUTO_ESPECIF_TECNICA ADD ORDEM INTEGER",  // CAD_IT_PRODUTO_ESPECIF_TECNICA:
                                                                     // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                     // (m7a)
    "ALTER TABLE CAD_ESTRUTURA_PRODUTO ADD TAXONOMIA_GOOGLE VARCHAR(15)",  // CAD_ESTRUTURA_PRODUTO:
                                                                           // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                           // (m7a)
    "ALTER TABLE CAD_IT_EMPRESA_INSCRICAO ADD LEGISLACAO INTEGER",  // CAD_IT_EMPRESA_INSCRICAO:
                                                                    // atualiza_banco_2017_07_promocao_cest_carregamento
                                                                    // (m7b)
    "ALTER TABLE MOV_SERVICO_ATENDIMENTO_CLIENTE ADD FOREIGN KEY (PEDIDO) REFERENCES "
    "MOV_PEDIDO_VENDA(NUMERO)",  // MOV_PEDIDO_VENDA: atualiza_banco_2017_07_cte_mdfe_produtos (m7a)
    "CREATE INDEX IDXORDEM_COMPRA_MOV_PED_VENDA ON MOV_PEDIDO_VENDA(EMPRESA, NUMERO_ORDEM_COMPRA)",  // NUMERO_ORDEM_COMPRA: atualiza_banco_2017_07_cte_mdfe_produtos (m7a)
    "ALTER TABLE CAD_IT_PRODUTO_FOTO ADD DATA_ALTERACAO TIMESTAMP",  // CAD_IT_PRODUTO_FOTO:
                                                                     // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                     // (m7a)
    "ALTER TABLE CAD_IT_CONJUNTO_PRODUTO_FOTO ADD DATA_ALTERACAO TIMESTAMP",  // CAD_IT_CONJUNTO_PRODUTO_FOTO:
                                                                              // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                              // (m7a)
    "CREATE INDEX IDXPEDIDO_MOV_IT_PEDIDO_COMPRA ON MOV_IT_PEDIDO_COMPRA(EMPRESA, "
    "NUMERO_PEDIDO_VENDA)",  // NUMERO_PEDIDO_VENDA:
                             // atualiza_banco_2017_07_promocao_cest_carregamento (m7b)
    "DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR WHERE CODIGO_BARRA = 'SEM GTIN'",  // CAD_IT_PRODUTO_GRADE_FORNECEDOR:
                                                                                    // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                    // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD RECEBEDOR INTEGER",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                      // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                      // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD TIPO_CTE_SUBSTITUICAO INTEGER",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                  // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                  // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD CHAVE_ACESSO_CTE_ORIGINAL VARCHAR(44)",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                          // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                          // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD CHAVE_ACESSO_CTE_ANULACAO VARCHAR(44)",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                          // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                          // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD CHAVE_ACESSO_NFE_ANULACAO VARCHAR(44)",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                          // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                          // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD DATA_DECLARACAO_ANULACAO DATE",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                  // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                  // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD CNPJ_CPF_NF_ANULACAO VARCHAR(18)",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                     // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                     // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD MODELO_NF_ANULACAO VARCHAR(2)",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                  // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                  // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD SERIE_NF_ANULACAO INTEGER",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                              // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                              // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD SUB_SERIE_NF_ANULACAO INTEGER",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                  // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                  // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD NUMERO_NF_ANULACAO INTEGER",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                               // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                               // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD VALOR_NF_ANULACAO DOUBLE PRECISION",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                       // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                       // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD DATA_EMISSAO_NF_ANULACAO DATE",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                  // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                  // (m7a)
    "ALTER TABLE CAD_CLASSIFICACAO_FISCAL ADD UNIDADE_MEDIDA_EXPORTACAO VARCHAR(3)",  // CAD_CLASSIFICACAO_FISCAL:
                                                                                      // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                      // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD MODELO_NF_REFERENCIADA VARCHAR(2)",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                      // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                      // (m7a)
    "UPDATE MOV_CARTA_CORRECAO_CTE",  // MOV_CARTA_CORRECAO_CTE:
                                      // atualiza_banco_2017_07_cte_mdfe_produtos (m7a)
    "ALTER TABLE CAD_IT_PESSOA_TRANSP_FILIAIS ALTER CEP_INICIAL TO CEP_INICIAL_OLD",  // CEP_INICIAL:
                                                                                      // monthly
                                                                                      // steps
                                                                                      // 2017-08 to
                                                                                      // 2018-03
                                                                                      // (m8a)
    "ALTER TABLE CAD_IT_PESSOA_TRANSP_FILIAIS ALTER CEP_FINAL TO CEP_FINAL_OLD",  // CEP_FINAL:
                                                                                  // monthly steps
                                                                                  // 2017-08 to
                                                                                  // 2018-03 (m8a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ALTER FANTASIA_REMETENTE TYPE VARCHAR(60)",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                          // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                          // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ALTER FANTASIA_DESTINATARIO TYPE VARCHAR(60)",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                             // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                             // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ALTER FANTASIA_TOMADOR TYPE VARCHAR(60)",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                        // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                        // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ALTER FANTASIA_EXPEDIDOR TYPE VARCHAR(60)",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                          // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                          // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ALTER FANTASIA_RECEBEDOR TYPE VARCHAR(60)",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                          // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                          // (m7a)
    "UPDATE PARAMETRO_SISTEMA SET ENDERECO_FTP = 'ftp.zentorix.com.br'",  // ENDERECO_FTP: monthly
                                                                          // steps 2017-08 to
                                                                          // 2018-03 (m8a)
    "ALTER TABLE CAD_VEICULO_TRANSPORTADORA ADD CNPJ_CPF_PROPRIETARIO VARCHAR(18)",  // CAD_VEICULO_TRANSPORTADORA:
                                                                                     // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                     // (m7a)
    "ALTER TABLE CAD_VEICULO_TRANSPORTADORA ADD IE_RG_PROPRIETARIO VARCHAR(18)",  // CAD_VEICULO_TRANSPORTADORA:
                                                                                  // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                  // (m7a)
    "ALTER TABLE CAD_VEICULO_TRANSPORTADORA ADD NOME_PROPRIETARIO VARCHAR(60)",  // CAD_VEICULO_TRANSPORTADORA:
                                                                                 // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                 // (m7a)
    "ALTER TABLE CAD_VEICULO_TRANSPORTADORA ADD TIPO_PROPRIETARIO VARCHAR(30)",  // CAD_VEICULO_TRANSPORTADORA:
                                                                                 // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                 // (m7a)
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD VEICULO_RNTRC VARCHAR(8)",  // MOV_MANIFESTO_DOC_ELETRONICO:
                                                                              // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                              // (m7a)
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD VEICULO_CNPJ_CPF_PROPRIETARIO VARCHAR(18)",  // MOV_MANIFESTO_DOC_ELETRONICO:
                                                                                               // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                               // (m7a)
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD VEICULO_IE_RG_PROPRIETARIO VARCHAR(18)",  // MOV_MANIFESTO_DOC_ELETRONICO:
                                                                                            // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                            // (m7a)
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD VEICULO_NOME_PROPRIETARIO VARCHAR(60)",  // MOV_MANIFESTO_DOC_ELETRONICO:
                                                                                           // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                           // (m7a)
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD VEICULO_TIPO_PROPRIETARIO VARCHAR(30)",  // MOV_MANIFESTO_DOC_ELETRONICO:
                                                                                           // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                           // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD CODIGO_NUMERICO INTEGER",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                            // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                            // (m7a)
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD CODIGO_NUMERICO INTEGER",  // MOV_MANIFESTO_DOC_ELETRONICO:
                                                                             // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                             // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD CUBAGEM DOUBLE PRECISION",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                             // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                             // (m7a)
    "ALTER TABLE CAD_CLASSIFICACAO_FISCAL ADD TIPO_CLASSIFICACAO VARCHAR(1)",  // CAD_CLASSIFICACAO_FISCAL:
                                                                               // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                               // (m7a)
    "CREATE TABLE CAD_IT_CEST (",  // CAD_CEST: atualiza_banco_2017_07_promocao_cest_carregamento
                                   // (m7b)
    "CREATE TABLE MOV_IT_CONHECIMENTO_VALOR (",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                 // atualiza_banco_2017_07_cte_mdfe_produtos (m7a)
    "ALTER TABLE MOV_IT_NOTA_FISCAL_COMPRA ALTER CODIGO_BARRAS_PRODUTO_XML TYPE VARCHAR(25)",  // CODIGO_BARRAS_PRODUTO_XML:
                                                                                               // monthly
                                                                                               // steps
                                                                                               // 2017-08
                                                                                               // to
                                                                                               // 2018-03
                                                                                               // (m8a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD SERIE_CONHECIMENTO_ORIGEM INTEGER",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                      // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                      // (m7a)
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD NUMERO_CONHECIMENTO_ORIGEM INTEGER",  // MOV_CONHECIMENTO_TRANSPORTE:
                                                                                       // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                       // (m7a)
    "CREATE OR ALTER TRIGGER CAD_IT_PRODUTO_CODIGO_BARRA_03 FOR CAD_IT_PRODUTO_CODIGO_BARRA",  // CAD_IT_PRODUTO_ALTERACAO:
                                                                                               // atualiza_banco_2017_07_cte_mdfe_produtos
                                                                                               // (m7a)
};

struct Arquivo {
    QStringList linhas;  // without comments and blank lines
};

// A reviewed data file of this folder, found through the source tree the harness names.
Arquivo le_arquivo(const char* nome) {
    QFile f(qEnvironmentVariable("ZX_SOURCE_DIR") + QStringLiteral("/tests/database/instalacao/") +
            QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << f.fileName().toStdString();
    Arquivo a;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString l = in.readLine();
        if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('#'))) {
            a.linhas << l;
        }
    }
    return a;
}

QStringList linhas(db::Connection& c, const QString& sql) {
    QStringList v;
    db::Statement st(c, db::toWin1252(sql));
    st.execute();
    while (st.next()) {
        QStringList campos;
        for (int i = 0; i < st.fieldCount(); ++i) {
            campos << (st.field(i).isNull() ? QStringLiteral("<null>") : st.field(i).asString());
        }
        v << campos.join(QLatin1Char('|'));
    }
    st.close();
    return v;
}

std::set<QString> colunas(db::Connection& c) {
    std::set<QString> s;
    for (const QString& l :
         linhas(c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || '.' || "
                                  "TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                  "RDB$SYSTEM_FLAG = 0"))) {
        s.insert(l);
    }
    return s;
}

QStringList retrato(db::Connection& c) {
    return linhas(c, QStringLiteral(
                         "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), "
                         "F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, COALESCE(RF.RDB$NULL_FLAG, 0) FROM "
                         "RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                         "RF.RDB$FIELD_SOURCE WHERE RF.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2")) +
           linhas(c, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE "
                                    "RDB$SYSTEM_FLAG = 0 ORDER BY 1")) +
           linhas(c, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME), RDB$TRIGGER_INACTIVE FROM "
                                    "RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1")) +
           linhas(c, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE "
                                    "RDB$SYSTEM_FLAG = 0 ORDER BY 1"));
}

// Awaiting the monthly step 2017-08, which gives the main database its version stamp: until it
// is registered, the stamp columns come from here. Delete with kAguardaPassosAnteriores.
void registra_carimbo_provisorio(RegistroAtualizacao& registro) {
    for (const auto& p : registro.passos()) {
        if (p.ano == 2017 && p.mes == 8) {
            return;
        }
    }
    registro.registra_passo(
        {2017, 8, 0, QStringLiteral("aguarda_atualiza_banco_2017_08"), [](MotorAtualizacao& m) {
             for (const char* c : {"ULTIMA_ATUALIZACAO_ANO", "ULTIMA_ATUALIZACAO_MES"}) {
                 m.adiciona_campo_tabela(
                     QString::fromLatin1(c), QStringLiteral("PARAMETRO_SISTEMA"),
                     QStringLiteral("INTEGER"), QString(), QString(), QStringLiteral("Não"));
             }
         }});
}

class InstalacaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pasta_ = new QString(QString::fromStdString(test::tempDir()) +
                             QStringLiteral("/instalacao/dados"));
        registra_atualizacao_completa(*registro_);
        registra_carimbo_provisorio(*registro_);
        instalacao::OpcoesInstalacao o;
        o.pasta = *pasta_;
        o.arquivo_ini = *pasta_ + QStringLiteral("/zentorix.ini");
        o.senha_administrador = kSenha;
        resultado_ =
            new instalacao::ResultadoInstalacao(instalacao::prepara_pasta_dados(o, *registro_));
        QFile f(resultado_->log_atualizacao);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.readAll();
            log_ = new QString(db::fromWin1252(std::string_view(b.constData(), b.size())));
        } else {
            log_ = new QString;
        }
    }
    static void TearDownTestSuite() {
        delete pasta_;
        delete resultado_;
        delete log_;
    }

    static std::unique_ptr<db::Connection> abre(const QString& caminho) {
        auto c = std::make_unique<db::Connection>(test::paramsFor(caminho.toStdString()));
        c->connect();
        return c;
    }
    // The two databases the update runs on.
    static QStringList atualizados() {
        return {instalacao::caminho_banco_dados(*pasta_),
                instalacao::caminho_banco_frente_caixa(*pasta_)};
    }
    std::unique_ptr<db::Connection> dados() {
        return abre(instalacao::caminho_banco_dados(*pasta_));
    }
    std::unique_ptr<db::Connection> caixa() {
        return abre(instalacao::caminho_banco_frente_caixa(*pasta_));
    }
    std::unique_ptr<db::Connection> historico() {
        return abre(instalacao::caminho_banco_historico(*pasta_));
    }

    static QString* pasta_;
    static instalacao::ResultadoInstalacao* resultado_;
    static QString* log_;
    static std::unique_ptr<RegistroAtualizacao> registro_;
};

QString* InstalacaoTest::pasta_ = nullptr;
instalacao::ResultadoInstalacao* InstalacaoTest::resultado_ = nullptr;
QString* InstalacaoTest::log_ = nullptr;
std::unique_ptr<RegistroAtualizacao> InstalacaoTest::registro_ =
    std::make_unique<RegistroAtualizacao>();

TEST_F(InstalacaoTest, CreatesTheThreeDatabasesAndStampsBothUpdatedOnesWithTheRunsMonth) {
    EXPECT_EQ(resultado_->bancos_criados,
              (QStringList{instalacao::caminho_banco_dados(*pasta_),
                           instalacao::caminho_banco_historico(*pasta_),
                           instalacao::caminho_banco_frente_caixa(*pasta_)}));
    EXPECT_TRUE(resultado_->senha_gerada.isEmpty());
    EXPECT_FALSE(log_->isEmpty());
    // The stamp is the month of the run, which is after the last step (2019-09): every step
    // stands and none is due any more.
    const QDate hoje = QDate::currentDate();
    ASSERT_GE(hoje.year() * 100 + hoje.month(), 201909);
    const QString carimbo = QStringLiteral("1|%1|%2").arg(hoje.year()).arg(hoje.month());
    for (const QString& banco : atualizados()) {
        auto c = abre(banco);
        EXPECT_EQ(linhas(*c, QStringLiteral("SELECT CADASTRO, ULTIMA_ATUALIZACAO_ANO, "
                                            "ULTIMA_ATUALIZACAO_MES FROM PARAMETRO_SISTEMA")),
                  QStringList{carimbo});
    }
    auto h = historico();
    EXPECT_EQ(linhas(*h, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE "
                                        "RDB$GENERATOR_NAME = 'HISTORICO_SISTEMA_001'")),
              QStringList{"1"});
    ArquivoIni ini(*pasta_ + QStringLiteral("/zentorix.ini"));
    EXPECT_EQ(ini.le(QStringLiteral("Zentorix"), QStringLiteral("Servidor")), *pasta_);
    EXPECT_EQ(ini.le(QStringLiteral("Zentorix"), QStringLiteral("Empresa")), QStringLiteral("1"));
}

TEST_F(InstalacaoTest, EveryBaseAndStepTableAndColumnIsThere) {
    // Base objects that steps drop on purpose, and the columns and tables the main database's
    // steps add (both reviewed lists, one "TABLE.COLUMN" per line, "TABLE.*" for a table).
    const Arquivo removidos = le_arquivo("removidos_passos.tsv");
    const Arquivo adicionados = le_arquivo("objetos_passos.tsv");
    std::set<QString> removidas;
    for (const QString& l : removidos.linhas) {
        removidas.insert(
            l.section(QLatin1Char('\t'), 0, 1).replace(QLatin1Char('\t'), QLatin1Char('|')));
    }
    struct Banco {
        schema::Banco tipo;
        const char* nome;
        QString caminho;
    };
    const Banco bancos[] = {
        {schema::Banco::Dados, "DADOS", instalacao::caminho_banco_dados(*pasta_)},
        {schema::Banco::FrenteCaixa, "FRENTE_CAIXA",
         instalacao::caminho_banco_frente_caixa(*pasta_)},
        {schema::Banco::HistoricoSistema, "HISTORICO_SISTEMA",
         instalacao::caminho_banco_historico(*pasta_)}};
    for (const Banco& b : bancos) {
        SCOPED_TRACE(b.nome);
        auto c = abre(b.caminho);
        const std::set<QString> existentes = colunas(*c);
        const QString nome = QString::fromLatin1(b.nome);
        for (const auto& t : schema::definicaoBanco(b.tipo)) {
            const QString tabela = QString::fromStdString(t.nome);
            for (const auto& col : t.colunas) {
                const QString coluna = QString::fromStdString(col.nome);
                if (removidas.count(nome + QLatin1Char('|') + tabela + QLatin1Char('.') + coluna) ||
                    removidas.count(nome + QLatin1Char('|') + tabela + QStringLiteral(".*"))) {
                    EXPECT_FALSE(existentes.count(tabela + QLatin1Char('.') + coluna))
                        << "dropped by a step: "
                        << (tabela + QLatin1Char('.') + coluna).toStdString();
                    continue;
                }
                EXPECT_TRUE(existentes.count(tabela + QLatin1Char('.') + coluna))
                    << "base column missing: "
                    << (tabela + QLatin1Char('.') + coluna).toStdString();
            }
        }
        for (const QString& l : adicionados.linhas) {
            if (l.section(QLatin1Char('\t'), 0, 0) != nome) {
                continue;
            }
            const QString objeto = l.section(QLatin1Char('\t'), 1, 1);
            EXPECT_TRUE(existentes.count(objeto))
                << "step column missing: " << objeto.toStdString();
        }
        if (b.tipo == schema::Banco::FrenteCaixa) {
            for (const auto& col : test::kColunasFrenteCaixa) {
                const QString objeto = QString::fromLatin1(col.tabela) + QLatin1Char('.') +
                                       QString::fromLatin1(col.coluna);
                EXPECT_TRUE(existentes.count(objeto))
                    << "step column missing: " << objeto.toStdString();
            }
        }
    }
}

TEST_F(InstalacaoTest, TheUpdateLogHoldsOnlyTheReviewedFailures) {
    std::set<QString> esperadas;
    for (const QString& l : le_arquivo("falhas_instalacao.tsv").linhas) {
        esperadas.insert(l.section(QLatin1Char('\t'), 0, 0));
    }
    for (const char* f : kAguardaPassosAnteriores) {
        esperadas.insert(QString::fromUtf8(f));
    }
    const int ano = QDate::currentDate().year();
    std::set<QString> obtidas;
    for (QString f : test::falhas(*log_)) {
        // The yearly generators carry the year of the run.
        f.replace(QString::number(ano + 1), QStringLiteral("<ANO+1>"));
        f.replace(QString::number(ano), QStringLiteral("<ANO>"));
        obtidas.insert(f);
    }
    test::compara(obtidas, esperadas);
}

TEST_F(InstalacaoTest, EveryTriggerAndProcedureIsActiveAndValid) {
    // The numbering triggers of receivable and payable titles: the 2017-07 step installs them
    // switched off.
    const QStringList inativos = {"MOV_CONTAS_PAGAR_01", "MOV_CONTAS_RECEBER_01",
                                  "MOV_IT_CONTAS_PAGAR_01", "MOV_IT_CONTAS_RECEBER_01"};
    for (const QString& banco : atualizados()) {
        SCOPED_TRACE(banco.toStdString());
        auto c = abre(banco);
        EXPECT_EQ(linhas(*c, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
                                            "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$TRIGGER_INACTIVE "
                                            "<> 0 ORDER BY 1")),
                  banco == instalacao::caminho_banco_dados(*pasta_) ? inativos : QStringList());
        EXPECT_EQ(linhas(*c, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
                                            "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VALID_BLR IS "
                                            "DISTINCT FROM 1")),
                  QStringList());
        EXPECT_EQ(linhas(*c, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM "
                                            "RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0 AND "
                                            "RDB$VALID_BLR IS DISTINCT FROM 1")),
                  QStringList());
    }
    auto c = dados();
    EXPECT_GT(
        linhas(*c, QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0"))
            .value(0)
            .toInt(),
        0);
    EXPECT_GT(
        linhas(*c, QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0"))
            .value(0)
            .toInt(),
        0);
}

TEST_F(InstalacaoTest, TheAdministratorLogsInAndTheCompanyRowIsSigned) {
    auto c = dados();
    // What the login window lists and checks.
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT CADASTRO, NOME FROM CAD_EMPRESA")),
              QStringList{"1|EMPRESA"});
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT CADASTRO, LOGIN, ADMINISTRADOR_SISTEMA, "
                                        "DEPARTAMENTO_EMPRESA FROM CAD_USUARIO_SISTEMA WHERE "
                                        "EMPRESA = 1 AND INATIVO = '1'")),
              QStringList{"1|ADMINISTRADOR|2|1"});
    const QString senha =
        linhas(*c, QStringLiteral("SELECT SENHA FROM CAD_USUARIO_SISTEMA WHERE CADASTRO = 1"))
            .value(0);
    EXPECT_FALSE(senha.contains(kSenha));
    EXPECT_TRUE(schema::verificaSenha(kSenha, senha));
    EXPECT_FALSE(schema::verificaSenha(kSenha + QLatin1Char('x'), senha));

    // The 17 identity values as the company registration hashes them.
    const QStringList v =
        linhas(*c, QStringLiteral("SELECT CADASTRO, NOME, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
                                  "COMPLEMENTO, CEP, CIDADE, CNPJ_CPF, INSCRICAO_ESTADUAL, "
                                  "INSCRICAO_MUNICIPAL, FONE_01, FONE_02, FAX, EMAIL, "
                                  "HOME_PAGE FROM CAD_EMPRESA"))
            .value(0)
            .split(QLatin1Char('|'));
    ASSERT_EQ(v.size(), 17);
    QStringList texto;
    for (const QString& x : v) {
        texto << (x == QLatin1String("<null>") ? QString() : x);
    }
    const std::string bytes = db::toWin1252(texto.join(QLatin1Char(' ')));
    const QString hash =
        QString::fromLatin1(gera_hash_registro(QByteArray(bytes.data(), int(bytes.size()))));
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT HASH_MD5, HASH_MD5_QUANTIDADE FROM CAD_EMPRESA")),
              QStringList{hash + QStringLiteral("|17")});
}

// Last in the file: runs the installation again on the folder.
TEST_F(InstalacaoTest, ZSecondRunOpensTheDatabasesAndRunsNoStep) {
    QStringList antes;
    for (const QString& banco : atualizados()) {
        auto c = abre(banco);
        antes << retrato(*c);
    }
    instalacao::OpcoesInstalacao o;
    o.pasta = *pasta_;
    o.arquivo_ini = *pasta_ + QStringLiteral("/zentorix.ini");
    const auto r = instalacao::prepara_pasta_dados(o, *registro_);
    EXPECT_TRUE(r.bancos_criados.isEmpty());
    EXPECT_TRUE(r.senha_gerada.isEmpty());
    EXPECT_TRUE(r.log_atualizacao.isEmpty());
    EXPECT_FALSE(r.ini_gravado);
    QStringList depois;
    for (const QString& banco : atualizados()) {
        auto c = abre(banco);
        depois << retrato(*c);
    }
    EXPECT_EQ(depois, antes);
    auto c = dados();
    EXPECT_TRUE(schema::verificaSenha(
        kSenha, linhas(*c, QStringLiteral("SELECT SENHA FROM CAD_USUARIO_SISTEMA")).value(0)));
}

TEST(InstalacaoErroTest, AFolderThatCannotBeMadeIsReportedAndLeavesNothing) {
    const QString arquivo = QString::fromStdString(test::tempDir()) + QStringLiteral("/um_arquivo");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    RegistroAtualizacao registro;
    instalacao::OpcoesInstalacao o;
    o.pasta = arquivo + QStringLiteral("/dados");
    EXPECT_THROW(instalacao::prepara_pasta_dados(o, registro), std::runtime_error);
    o.pasta = QString();
    EXPECT_THROW(instalacao::prepara_pasta_dados(o, registro), std::runtime_error);
}

}  // namespace
}  // namespace zx
