// 2017-10: the CT-e for other services with its tables and screens, the MDF-e insurance, company
// settings of the services controller and of the NF-e PDF, the register of NF-e addressed to the
// company, and the purchase invoice's XML and access key.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_mensais_2017_2018.h"

#include "database/server_logic/instaladores_servidor.h"

namespace zx {

using namespace migracao;

namespace {

// Brings the database to its 2017-10 state by handing one ordered list of units to the update
// engine. The two table texts here are only the starting shape of the CT-e OS tables: cria_tabela
// wraps them, and later units of the same batch widen a column of MOV_CTE_OS and add ROTA,
// CIDADE_INICIO and CIDADE_TERMINO with their foreign keys. Position in the list therefore
// matters, since a unit may rely on a table or column that an earlier one adds.
// RESPONSAVEL_SEGURADORA, for example, is created with 15 characters here and ends with 25.
constexpr const char* kCteOs =
    "CREATE TABLE MOV_CTE_OS (\n"
    "  EMPRESA INTEGER NOT NULL,\n"
    "  SERIE INTEGER NOT NULL,\n"
    "  NUMERO INTEGER NOT NULL,\n"
    "  EMISSAO TIMESTAMP,\n"
    "  HORA VARCHAR(5),\n"
    "  FORMA_EMISSAO_CTE VARCHAR(20),\n"
    "  TIPO_CTE VARCHAR(50),\n"
    "  TIPO_SERVICO_CTE VARCHAR(30),\n"
    "  NATUREZA_OPERACAO VARCHAR(8),\n"
    "  DESCRICAO_NATUREZA_OPERACAO VARCHAR(70),\n"
    "  TRIBUTO_ICMS VARCHAR(8),\n"
    "  DESCRICAO_TRIBUTO_ICMS VARCHAR(50),\n"
    "  ALIQUOTA_ICMS DOUBLE PRECISION,\n"
    "  BASE_ICMS DOUBLE PRECISION,\n"
    "  VALOR_ICMS DOUBLE PRECISION,\n"
    "  FRETE_PESO DOUBLE PRECISION,\n"
    "  FRETE_VALOR DOUBLE PRECISION,\n"
    "  VALOR_SEC_CAD DOUBLE PRECISION,\n"
    "  VALOR_SEGURO DOUBLE PRECISION,\n"
    "  VALOR_OUTROS DOUBLE PRECISION,\n"
    "  TOTAL DOUBLE PRECISION,\n"
    "  STATUS VARCHAR(25),\n"
    "  NUMERO_LOTE_CTE INTEGER,\n"
    "  IDENTIFICACAO_ARQUIVO_XML_CTE VARCHAR(60),\n"
    "  ARQUIVO_XML_CTE BLOB SUB_TYPE 0,\n"
    "  PROTOCOLO_ENVIO_CTE VARCHAR(25),\n"
    "  NUMERO_RECIBO_CTE VARCHAR(25),\n"
    "  PROTOCOLO_CANCELAMENTO_CTE VARCHAR(25),\n"
    "  PROTOCOLO_INUTILIZACAO_CTE VARCHAR(25),\n"
    "  MOTIVO_CANCELAMENTO VARCHAR(100),\n"
    "  SERIE_NOTA INTEGER,\n"
    "  NUMERO_NOTA INTEGER,\n"
    "  PLACA VARCHAR(8),\n"
    "  NUMERO_APOLICE VARCHAR(20),\n"
    "  SEGURADORA INTEGER,\n"
    "  NOME_SEGURADORA VARCHAR(150),\n"
    "  RESPONSAVEL_SEGURADORA VARCHAR(15),\n"
    "  OBSERVACAO_EMISSOR BLOB SUB_TYPE 0,\n"
    "  TIPO_TOMADOR VARCHAR(25),\n"
    "  TOMADOR INTEGER,\n"
    "  NOME_TOMADOR VARCHAR(70),\n"
    "  ENDERECO_TOMADOR VARCHAR(50),\n"
    "  NUMERO_ENDERECO_TOMADOR VARCHAR(10),\n"
    "  BAIRRO_TOMADOR VARCHAR(50),\n"
    "  CEP_TOMADOR VARCHAR(10),\n"
    "  CIDADE_TOMADOR INTEGER,\n"
    "  NOME_CIDADE_TOMADOR VARCHAR(50),\n"
    "  ESTADO_TOMADOR VARCHAR(2),\n"
    "  CNPJ_CPF_TOMADOR VARCHAR(18),\n"
    "  IE_RG_TOMADOR VARCHAR(18),\n"
    "  FONE_TOMADOR VARCHAR(15),\n"
    "  PAIS_TOMADOR INTEGER,\n"
    "  NOME_PAIS_TOMADOR VARCHAR(50),\n"
    "  QUANTIDADE INTEGER,\n"
    "  FANTASIA_TOMADOR VARCHAR(20),\n"
    "  DESCRICAO_SERVICO VARCHAR(30),\n"
    "  PRIMARY KEY (EMPRESA, SERIE, NUMERO),\n"
    "  FOREIGN KEY (TRIBUTO_ICMS) REFERENCES CAD_TRIBUTO_ICMS (CADASTRO),\n"
    "  FOREIGN KEY (EMPRESA, NATUREZA_OPERACAO) REFERENCES CAD_NATUREZA_OPERACAO (EMPRESA, "
    "CADASTRO))";

// Its items list NF-e of a CT-e: the key points at the CT-e table.
constexpr const char* kItCteOs =
    "CREATE TABLE MOV_IT_CTE_OS (\n"
    "  EMPRESA INTEGER NOT NULL,\n"
    "  SERIE INTEGER NOT NULL,\n"
    "  NUMERO INTEGER NOT NULL,\n"
    "  SEQ INTEGER NOT NULL,\n"
    "  ARQUIVO_XML_NFE VARCHAR(60),\n"
    "  SERIE_NOTA_FISCAL INTEGER,\n"
    "  NUMERO_NOTA_FISCAL INTEGER,\n"
    "  PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ),\n"
    "  FOREIGN KEY (EMPRESA, SERIE, NUMERO) REFERENCES MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, "
    "SERIE, NUMERO))";

}  // namespace

// Work that needs a new column travels with it, in the braces that close its campo_opcional: a
// first value, a foreign key, or a further column. QTDE_SEGUNDOS_PDF_NFE hangs in this way from
// AGUARDA_X_SEGUNDOS_PDF_NFE, next to the fill that sets the latter to 1. Keep such a unit inside
// its column's braces, because its SQL names the column and fails where the column does not exist.
// Initial values are passed as text even for numeric columns, such as 15 for the REAL
// CONT_SERVICO_INTERVALO_VERIF. Where no type size applies but a list follows, an empty string
// holds the size's place.
void atualiza_banco_2017_10(MotorAtualizacao& m) {
    // Shared by the units that extend this table and by its index, but the two raw UPDATE texts
    // spell the name out, so a change here must be repeated there. Those updates cut the 44-digit
    // NF-e access key by position, counting from 1: digits 23 to 25 are the series and 26 to 34
    // the number. A key with 001000001234 in positions 23 to 34 gives series 001 and number
    // 000001234. Both stay text, so a comparison with 1 or 1234 as strings finds nothing. A row
    // with a null key gets null in both columns.
    const char* const destinada = "MOV_REGISTRO_NF_DESTINADA";
    // Order carries the purchase invoice steps near the end. CHAVE_ACESSO is filled by an UPDATE
    // over the whole table, so triggers 05, 04 and 03 are switched off first to keep them from
    // firing for every old invoice, then switched on in reverse. The fill strips blanks from
    // IDENTIFICACAO_ARQUIVO_XML: 3517 1012 becomes 35171012, and a full key in groups of four
    // shrinks from 54 characters to the 44 the column holds. The index on CHAVE_ACESSO needs the
    // column in place, and trigger 04 is dropped only afterwards because the fill's list still
    // switches it by name.
    m.executa_lote({
        altera_tipo("CAD_IT_PESSOA_TRANSP_FILIAIS", "FILIAL", "VARCHAR", "4"),
        campo_opcional("MOV_MANIFESTO_DOC_ELETRONICO", "TIPO_RESPONSAVEL_SEGURO", "VARCHAR", "20"),
        campo_opcional("MOV_MANIFESTO_DOC_ELETRONICO", "RESPONSAVEL", "INTEGER"),
        campo_opcional("MOV_MANIFESTO_DOC_ELETRONICO", "SEGURADORA", "INTEGER"),
        campo_opcional("MOV_MANIFESTO_DOC_ELETRONICO", "NUMERO_APOLICE", "VARCHAR", "20"),
        campo_opcional("MOV_MANIFESTO_DOC_ELETRONICO", "NUMERO_AVERBACAO", "VARCHAR", "40"),
        campo_opcional("MOV_MANIFESTO_DOC_ELETRONICO", "TOMADOR", "INTEGER"),
        campo_opcional("CAD_EMPRESA", "USA_CONTROLADOR_SERVICOS", "VARCHAR", "1",
                       {atualiza("CAD_EMPRESA", "USA_CONTROLADOR_SERVICOS", "1")}),
        campo_opcional("CAD_EMPRESA", "CONT_SERVICO_INTERVALO_VERIF", "REAL", "",
                       {atualiza("CAD_EMPRESA", "CONT_SERVICO_INTERVALO_VERIF", "15")}),
        tela("frmmov_exportacao_nfe_compra", "EXPORTACAO NFE DE COMPRA", 2, 3),
        tela("frmrel_manifesto_documento_fiscal_resumido", "RELATORIO MDFE RESUMIDO", 3, 4),
        campo_opcional("CAD_EMPRESA", "AGUARDA_X_SEGUNDOS_PDF_NFE", "VARCHAR", "1",
                       {atualiza("CAD_EMPRESA", "AGUARDA_X_SEGUNDOS_PDF_NFE", "1"),
                        campo_opcional("CAD_EMPRESA", "QTDE_SEGUNDOS_PDF_NFE", "INTEGER")}),
        campo_opcional("CAD_EMPRESA", "AMBIENTE_CTE_OS", "VARCHAR", "15"),
        campo_opcional("CAD_EMPRESA", "CERTIFICADO_DIGITAL_CTE_OS", "VARCHAR", "50"),
        campo_opcional("CAD_EMPRESA", "SERIE_CTE_OS", "INTEGER"),
        cfop_empresa("CFOP_CTE_OS_INTERNA"),
        cfop_empresa("CFOP_CTE_OS_EXTERNA"),
        campo_opcional("MOV_REQUISICAO_SERVICO", "REQUISICAO_2", "BLOB", "240"),
        campo_opcional("MOV_REQUISICAO_SERVICO", "REQUISICAO_3", "BLOB", "240"),
        campo_opcional("CAD_EMPRESA", "NUMERO_TAF", "VARCHAR", "12"),
        campo_opcional("CAD_EMPRESA", "NUMERO_REGISTRO_ESTADUAL", "VARCHAR", "25"),
        campo_opcional("CAD_PESSOA", "TRA_EMAIL", "VARCHAR", "60"),
        cria_tabela(kCteOs),
        cria_tabela(kItCteOs),
        sql("ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ALTER RESPONSAVEL_SEGURADORA TYPE "
            "VARCHAR(25)"),
        sql("ALTER TABLE MOV_CTE_OS ALTER RESPONSAVEL_SEGURADORA TYPE VARCHAR(25)"),
        campo_opcional("CAD_EMPRESA", "TRANSPORTADORA_PADRAO_NFE", "INTEGER"),
        campo_opcional("MOV_CTE_OS", "ROTA", "INTEGER", "",
                       {chave("ROTA", "MOV_CTE_OS", "CADASTRO", "CAD_ROTA")}),
        campo_opcional("MOV_CTE_OS", "CIDADE_INICIO", "INTEGER", "",
                       {chave("CIDADE_INICIO", "MOV_CTE_OS", "CADASTRO", "CAD_CIDADE")}),
        campo_opcional("MOV_CTE_OS", "CIDADE_TERMINO", "INTEGER", "",
                       {chave("CIDADE_TERMINO", "MOV_CTE_OS", "CADASTRO", "CAD_CIDADE")}),
        tela("frmmov_conhecimento_transporte_os",
             "EMISSÃO CONHECIMENTO TRANSPORTE ELETRÔNICO OUTROS SERVIÇOS", 3, 3),
        tela("frmmov_conhecimento_transporte_gerenciar_cte_os",
             "GERENCIAMENTO CONHECIMENTO TRANSPORTE ELETRÔNICO OUTROS SERVIÇOS", 3, 3),
        campo_opcional("CAD_EMPRESA", "EMAIL_NFE_SERIE", "INTEGER", "",
                       {atualiza("CAD_EMPRESA", "EMAIL_NFE_SERIE", "2")}),
        // Number and series are the digits of the access key as they stand, zeros included.
        campo_opcional(destinada, "NUMERO_NOTA_FISCAL", "VARCHAR", "9",
                       {sql("UPDATE MOV_REGISTRO_NF_DESTINADA SET NUMERO_NOTA_FISCAL = "
                            "CAST(SUBSTRING(CHAVE_ACESSO FROM 26 FOR 9) AS VARCHAR(9))")}),
        campo_opcional(destinada, "SERIE_NOTA_FISCAL", "VARCHAR", "3",
                       {sql("UPDATE MOV_REGISTRO_NF_DESTINADA SET SERIE_NOTA_FISCAL = "
                            "CAST(SUBSTRING(CHAVE_ACESSO FROM 23 FOR 3) AS VARCHAR(3))")}),
        campo_opcional(destinada, "EXCLUIDA", "VARCHAR", "3",
                       {atualiza(destinada, "EXCLUIDA", "Não")}),
        campo_opcional(destinada, "DUPLICADA", "VARCHAR", "3",
                       {atualiza(destinada, "DUPLICADA", "Não")}),
        campo_opcional(destinada, "TIPO_XML", "VARCHAR", "20",
                       {atualiza(destinada, "TIPO_XML", "Sem XML")}),
        campo_opcional(destinada, "TIPO_NOTA_FISCAL", "VARCHAR", "10",
                       {atualiza(destinada, "TIPO_NOTA_FISCAL", "Saída")}),
        campo_opcional(destinada, "SITUACAO_NOTA_FISCAL", "INTEGER", "",
                       {atualiza(destinada, "SITUACAO_NOTA_FISCAL", "1")}),
        campo_opcional(destinada, "AUTORIZACAO", "TIMESTAMP"),
        campo_opcional(destinada, "IE", "VARCHAR", "25"),
        campo_opcional(destinada, "ARQUIVO_XML", "BLOB"),
        campo_opcional(destinada, "EVENTO", "VARCHAR", "6"),
        campo_opcional(destinada, "EVENTO_SEQUENCIA", "INTEGER"),
        campo_opcional(destinada, "EVENTO_DESCRICAO", "VARCHAR", "25"),
        campo_opcional(destinada, "EVENTO_CHAVE_ACESSO", "VARCHAR", "52"),
        campo_opcional(destinada, "EVENTO_JUSTIFICATIVA", "VARCHAR", "256"),
        campo_opcional(destinada, "EVENTO_CORRECAO", "VARCHAR", "1000"),
        campo_opcional("MOV_NOTA_FISCAL_COMPRA", "ARQUIVO_XML", "BLOB"),
        indice("IDX_MOV_REGISTRO_NF_DESTINADA", destinada, "CHAVE_ACESSO"),
        indice("IDX_MOV_NOTA_FISCAL_COMPRA_01", "MOV_NOTA_FISCAL_COMPRA",
               "IDENTIFICACAO_ARQUIVO_XML"),
        // The triggers come back on whatever became of the fill.
        campo_opcional("MOV_NOTA_FISCAL_COMPRA", "CHAVE_ACESSO", "VARCHAR", "44",
                       {situacao_trigger("MOV_NOTA_FISCAL_COMPRA_05", "Desativa"),
                        situacao_trigger("MOV_NOTA_FISCAL_COMPRA_04", "Desativa"),
                        situacao_trigger("MOV_NOTA_FISCAL_COMPRA_03", "Desativa"),
                        sql("UPDATE MOV_NOTA_FISCAL_COMPRA SET CHAVE_ACESSO = "
                            "REPLACE(IDENTIFICACAO_ARQUIVO_XML, ' ', '')"),
                        situacao_trigger("MOV_NOTA_FISCAL_COMPRA_03", "Ativa"),
                        situacao_trigger("MOV_NOTA_FISCAL_COMPRA_04", "Ativa"),
                        situacao_trigger("MOV_NOTA_FISCAL_COMPRA_05", "Ativa")}),
        indice("IDX_MOV_NOTA_FISCAL_COMPRA_02", "MOV_NOTA_FISCAL_COMPRA", "CHAVE_ACESSO"),
        sql("DROP TRIGGER MOV_NOTA_FISCAL_COMPRA_04"),
        Unidade::chamada(cria_trigger_mov_nota_fiscal_compra_06),
        campo_opcional("MOV_NOTA_FISCAL_VENDA", "TIPO_DEVOLUCAO", "VARCHAR", "15"),
    });
}

}  // namespace zx
