// Company XML settings and the person's last update, then the NF-e correction letter items, the
// customer-service records and the columns that came with them.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"

#include "common/metadados_banco.h"

namespace zx {

using namespace migracao;

namespace {

Unidade chave_estrangeira(const char* colunas, const char* tabela, const char* referencia,
                          const char* tabela_referencia) {
    const QString c = QString::fromLatin1(colunas), t = QString::fromLatin1(tabela),
                  r = QString::fromLatin1(referencia), tr = QString::fromLatin1(tabela_referencia);
    return Unidade::chamada([=](MotorAtualizacao& m) {
        m.adiciona_chave_estrangeira(c, t, r, tr);
        return true;
    });
}

// The e-mail of persons grows to 120 characters; the invoice listing that reads it is dropped
// first (its installer brings it back) and only when the column really changes.
bool amplia_email_pessoa(MotorAtualizacao& m) {
    m.adiciona_linha_comando(
        QStringLiteral("SELECT FIRST 1 EMAIL FROM CAD_PESSOA ORDER BY CADASTRO"), true);
    if (!m.abre_consulta_comando()) {
        return false;
    }
    if (obtem_tamanho_campo(m.principal(), QStringLiteral("EMAIL"), QStringLiteral("CAD_PESSOA")) >=
        120) {
        return true;
    }
    m.adiciona_linha_comando(QStringLiteral("DROP PROCEDURE PRO_MOV_NOTA_FISCAL_VENDA_NFE "), true);
    m.executa_comando_banco_principal();
    return m.altera_tipo_campo(QStringLiteral("EMAIL"), QStringLiteral("CAD_PESSOA"),
                               QStringLiteral("VARCHAR"), QStringLiteral("120"));
}

}  // namespace

void atualiza_banco_2017_07_campos_empresa_xml(MotorAtualizacao& m) {
    m.exclui_campo_tabela(QStringLiteral("BAIXAR_TITULO_AUTOMATICO_TEF"),
                          QStringLiteral("CAD_EMPRESA"));
    m.executa_lote({
        campo("MOV_NOTA_FISCAL_COMPRA", "IDENTIFICACAO_ARQUIVO_XML", "VARCHAR", "60", "", false),
        campo("CAD_EMPRESA", "CADASTRA_PRODUTO_IMP_ARQ_XML", "VARCHAR", "1", "1", true),
        Unidade::chamada(amplia_email_pessoa),
        // The service-order CFOP splits into the invoicing one and the ECF one, once.
        Unidade::bloco(
            [](MotorAtualizacao& m) {
                return !m.verifica_campo_existe(QStringLiteral("CAD_EMPRESA"),
                                                QStringLiteral("CFOP_ECF_ORDEM_SERVICO"));
            },
            {
                Unidade::chamada([](MotorAtualizacao& m) {
                    return m.renomeia_campo_tabela(QStringLiteral("CFOP_ORDEM_SERVICO"),
                                                   QStringLiteral("CFOP_FATURAMENTO_ORDEM_SERVICO"),
                                                   QStringLiteral("CAD_EMPRESA"));
                }),
                chave_estrangeira("CADASTRO, CFOP_FATURAMENTO_ORDEM_SERVICO", "CAD_EMPRESA",
                                  "EMPRESA, CADASTRO", "CAD_NATUREZA_OPERACAO"),
                campo("CAD_EMPRESA", "CFOP_ECF_ORDEM_SERVICO", "VARCHAR", "8", "", false),
                chave_estrangeira("CADASTRO, CFOP_ECF_ORDEM_SERVICO", "CAD_EMPRESA",
                                  "EMPRESA, CADASTRO", "CAD_NATUREZA_OPERACAO"),
            }),
        campo("MOV_NOTA_FISCAL_COMPRA", "CNPJ_CPF_EMISSOR_NFE_AVULSA", "VARCHAR", "18", "", false),
        campo("CAD_EMPRESA", "OBRIGA_GRUPO_EQUIPAMENTO", "VARCHAR", "1", "1", true),
        campo("CAD_EMPRESA", "PERCENTUAL_MINIMO_LUCRO_PROD", "DOUBLE PRECISION", "", "0", false),
        campo("CAD_PRODUTO", "ENTRADA_ESTOQUE_COMPOSICAO", "VARCHAR", "1", "1", true),
        campo("CAD_EMPRESA", "ATUALIZA_CLIENTE_PERIODO", "VARCHAR", "1", "1", true),
        campo("CAD_EMPRESA", "DIAS_ATUALIZA_CLIENTE_PERIODO", "INTEGER", "", "", false),
        campo(
            "CAD_PESSOA", "CLI_DATA_ULTIMA_ATUALIZACAO", "DATE", "", "", false,
            {sql("UPDATE CAD_PESSOA P SET P.CLI_DATA_ULTIMA_ATUALIZACAO = (\n"
                 "  SELECT MAX(C.EMISSAO) FROM MOV_CUPOM_FISCAL C WHERE C.CLIENTE = P.CADASTRO)")}),
        campo("CAD_CONTA", "CODIGO_CARTEIRA_BOLETO", "INTEGER", "", "", false,
              {atualiza("CAD_CONTA", "CODIGO_CARTEIRA_BOLETO", "1")}),
    });
}

void atualiza_banco_2017_07_atendimento_carta_correcao(MotorAtualizacao& m) {
    m.executa_lote({
        campo("CAD_CONTA", "AGENCIA_CONVENIO_BOLETO", "INTEGER", "", "", false),
        campo("MOV_NOTA_FISCAL_VENDA", "DATA_ENTRADA_NFE_SCAN", "DATE", "", "", false),
        campo("MOV_NOTA_FISCAL_VENDA", "JUSTIFICATIVA_NFE_SCAN", "VARCHAR", "250", "", false),
        campo("MOV_CONTAS_RECEBER", "BOLETO_DATA_LOTE", "TIMESTAMP", "", "", false),
        sql("CREATE TABLE MOV_IT_NOTA_CARTA_CORRECAO (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  SERIE_NF INTEGER NOT NULL,\n"
            "  NUMERO_NF INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  EMISSAO TIMESTAMP NOT NULL,\n"
            "  CORRECAO BLOB SUB_TYPE 1 SEGMENT SIZE 240 NOT NULL,\n"
            "  LOTE_CCE INTEGER,\n"
            "  PROTOCOLO_ENVIO_CCE VARCHAR(25),\n"
            "  IDENTIFICACAO_ARQUIVO_XML_CCE VARCHAR(60),\n"
            "  ARQUIVO_XML_CCE BLOB SUB_TYPE 1 SEGMENT SIZE 240,\n"
            "  STATUS VARCHAR(25) NOT NULL,\n"
            "  FOREIGN KEY (EMPRESA, SERIE_NF, NUMERO_NF) REFERENCES MOV_NOTA_FISCAL_VENDA "
            "(EMPRESA, SERIE, NUMERO),\n"
            "  PRIMARY KEY (EMPRESA, SERIE_NF, NUMERO_NF, NUMERO))"),
        sql("CREATE TABLE MOV_SERVICO_ATENDIMENTO_CLIENTE (\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  CLIENTE INTEGER NOT NULL,\n"
            "  EMISSAO DATE NOT NULL,\n"
            "  DATA_AGENDAMENTO DATE,\n"
            "  NOME_CONTATO VARCHAR(50),\n"
            "  DESCRICAO VARCHAR(50) NOT NULL,\n"
            "  LOGIN_USUARIO VARCHAR(50) NOT NULL,\n"
            "  FOREIGN KEY (CLIENTE) REFERENCES CAD_PESSOA (CADASTRO),\n"
            "  PRIMARY KEY (NUMERO))"),
        Unidade::chamada([](MotorAtualizacao& m) {
            return m.cria_gerador(QStringLiteral("MOV_SERVICO_ATENDIMENTO_CLIENTE"));
        }),
        tela("frmmov_servico_atendimento_cliente", "SERVICO ATENDIMENTO AO CLIENTE", 3, 2),
        campo("CAD_EMPRESA", "USA_OBS_CLIENTE_ORDEM_SERVICO", "VARCHAR", "1", "1", true),
        campo("CAD_PESSOA", "CLI_SPC", "VARCHAR", "1", "1", false,
              {atualiza("CAD_PESSOA", "CLI_SPC", "1")}),
        campo("CAD_PRODUTO", "CODIGO_ANP", "VARCHAR", "11", "", false),
        campo("MOV_IT_NOTA_VENDA_PRODUTO", "CODIGO_ANP", "VARCHAR", "11", "", false),
        campo("CAD_EMPRESA", "TIPO_NUMERO_CONTAS_RECEBER", "VARCHAR", "28", "Número do Documento",
              false),
        campo("CAD_PESSOA", "USUARIO_SISTEMA_INCLUSAO", "INTEGER", "", "", false,
              {chave_estrangeira("USUARIO_SISTEMA_INCLUSAO", "CAD_PESSOA", "CADASTRO",
                                 "CAD_USUARIO_SISTEMA")}),
        // Only until the sales-order price takes the discounted one (VALOR_ORIGINAL appears and
        // this column goes): a complete run again must not bring it back for good.
        Unidade::bloco(
            [](MotorAtualizacao& m) {
                return !m.verifica_campo_existe(QStringLiteral("MOV_IT_PEDIDO_VENDA"),
                                                QStringLiteral("VALOR_ORIGINAL"));
            },
            {campo("MOV_IT_PEDIDO_VENDA", "VALOR_COM_DESCONTO", "DOUBLE PRECISION", "", "0", false,
                   {sql("UPDATE MOV_IT_PEDIDO_VENDA\n"
                        "   SET VALOR_COM_DESCONTO = VALOR - (VALOR * (PERCENTUAL_DESCONTO / "
                        "100))")})}),
    });
}

}  // namespace zx
