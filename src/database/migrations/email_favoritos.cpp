// The system's own e-mail queue (sending accounts, messages with recipients and attachments),
// the users' favourite screens, wider telephone and contact columns, the coupon payment
// listing and the product reference of order, coupon and service-order items.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_email_cte.h"

#include "common/metadados_banco.h"
#include "database/server_logic/instaladores_servidor.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {

using namespace migracao;

namespace {

// Firebird 3 changes a column's type under the procedures and triggers that read it, so the
// widenings below drop nothing: the installers replace what they can afterwards, and an object
// whose installer is refused (or missing) keeps its old text instead of being lost.

// The customer contact grows from 20 to 80; the sales-order history that reads it is installed
// again.
bool amplia_contato_cliente(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    if (obtem_tamanho_campo(m.principal(), QStringLiteral("CLI_CONTATO"),
                            QStringLiteral("CAD_PESSOA")) != 20) {
        return true;
    }
    const bool ok = m.altera_tipo_campo(QStringLiteral("CLI_CONTATO"), QStringLiteral("CAD_PESSOA"),
                                        QStringLiteral("VARCHAR"), QStringLiteral("80"));
    cria_procedure_pro_hist_pedido_venda(m);
    return ok;
}

// Telephones of 13 characters grow to 15; the listings and the person trigger that read them are
// installed again.
bool amplia_telefones(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    if (obtem_tamanho_campo(m.principal(), QStringLiteral("FONE_01"),
                            QStringLiteral("CAD_PESSOA")) != 13) {
        return true;
    }
    static const char* const kColunas[][2] = {
        {"CAD_PESSOA", "FONE_01"},
        {"CAD_PESSOA", "FONE_02"},
        {"CAD_PESSOA", "FAX"},
        {"CAD_PESSOA", "CELULAR"},
        {"MOV_NOTA_FISCAL_VENDA", "FONE_01_CLIENTE"},
        {"MOV_CHEQUE_RECEBIDO", "FONE_01_CLIENTE"},
        {"MOV_CHEQUE_RECEBIDO", "CELULAR_CLIENTE"},
        {"CAD_LEMBRETE", "FONE_CONTATO"},
        {"CAD_EMPRESA", "FONE_01"},
        {"CAD_EMPRESA", "FONE_02"},
        {"CAD_EMPRESA", "FAX"},
        {"CAD_EMPRESA", "FONE_CONTABILIDADE"},
        {"CAD_EMPRESA", "FAX_CONTABILIDADE"},
        {"MOV_PEDIDO_COMPRA", "FONE_01_FORNECEDOR"},
        {"MOV_PEDIDO_COMPRA", "FAX_FORNECEDOR"},
    };
    for (const auto& [tabela, coluna] : kColunas) {
        m.altera_tipo_campo(QString::fromLatin1(coluna), QString::fromLatin1(tabela),
                            QStringLiteral("VARCHAR"), QStringLiteral("15"));
    }
    cria_procedure_pro_mov_ordem_compra(m);
    cria_procedure_pro_mov_nota_fiscal_venda_nfe(m);
    cria_trigger_cad_pessoa_01(m);
    return true;
}

// The product's current reference goes to the items of the companies that work with
// references; an invoice item keeps the reference it was issued with.
Lote preenche_referencias() {
    static const char* const kItens[][2] = {
        {"MOV_IT_PEDIDO_VENDA", "REFERENCIA"},
        {"MOV_IT_CUPOM_FISCAL", "REFERENCIA_PRODUTO"},
        {"MOV_IT_ORDEM_SERVICO", "REFERENCIA_PRODUTO"},
        {"MOV_IT_NOTA_VENDA_PRODUTO", "REFERENCIA"},
    };
    Lote l;
    for (const auto& [tabela, coluna] : kItens) {
        QString t = QStringLiteral(
                        "UPDATE %1 I\n"
                        "   SET I.%2 = (SELECT P.REFERENCIA FROM CAD_PRODUTO P\n"
                        "                WHERE P.EMPRESA = I.EMPRESA\n"
                        "                  AND P.CADASTRO = I.PRODUTO)\n"
                        " WHERE EXISTS (SELECT 1 FROM CAD_EMPRESA E\n"
                        "                WHERE E.CADASTRO = I.EMPRESA\n"
                        "                  AND E.USA_REFERENCIA_COMPRA_VENDA = '2')")
                        .arg(QLatin1String(tabela), QLatin1String(coluna));
        if (QLatin1String(tabela) == QLatin1String("MOV_IT_NOTA_VENDA_PRODUTO")) {
            t += QStringLiteral("\n   AND (I.REFERENCIA IS NULL OR I.REFERENCIA = '')");
        }
        l.push_back(sql(t));
    }
    return l;
}

}  // namespace

void atualiza_banco_2017_07_email(MotorAtualizacao& m) {
    Lote referencias = {
        campo("MOV_IT_CUPOM_FISCAL", "REFERENCIA_PRODUTO", "VARCHAR", "25", "", false),
        campo("MOV_IT_ORDEM_SERVICO", "REFERENCIA_PRODUTO", "VARCHAR", "25", "", false),
    };
    junta(referencias, preenche_referencias());
    m.executa_lote({
        cria_tabela("CREATE TABLE CAD_EMAIL_CONFIGURACAO_CONTA (\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  NOME VARCHAR(50),\n"
                    "  CONTA VARCHAR(50),\n"
                    "  SENHA VARCHAR(25),\n"
                    "  SERVIDOR_SAIDA VARCHAR(50),\n"
                    "  PORTA_SAIDA INTEGER,\n"
                    "  PROXY_SERVIDOR VARCHAR(50),\n"
                    "  PROXY_USUARIO VARCHAR(20),\n"
                    "  PROXY_SENHA VARCHAR(20),\n"
                    "  PROXY_PORTA INTEGER,\n"
                    "  USA_AUTENTICACAO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
                    "  TIPO_CONEXAO_CRIPTOGRAFADA VARCHAR(7),\n"
                    "  USA_PROXY VARCHAR(1) DEFAULT '1' NOT NULL,\n"
                    "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
                    "  PRIMARY KEY (CADASTRO))",
                    {gerador("CAD_EMAIL_CONFIGURACAO_CONTA"),
                     tela("frmcad_email_configuracao_conta", "CADASTRO EMAIL CONFIGURACAO", 1, 1)}),
        cria_tabela(
            "CREATE TABLE MOV_EMAIL (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  CONTA INTEGER NOT NULL,\n"
            "  DATA TIMESTAMP NOT NULL,\n"
            "  ASSUNTO VARCHAR(100),\n"
            "  CORPO BLOB SUB_TYPE 1 SEGMENT SIZE 240,\n"
            "  FOREIGN KEY (CONTA) REFERENCES CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO),\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO))",
            {
                cria_tabela("CREATE TABLE MOV_IT_EMAIL_ANEXO (\n"
                            "  EMPRESA INTEGER NOT NULL,\n"
                            "  NUMERO INTEGER NOT NULL,\n"
                            "  SEQ INTEGER NOT NULL,\n"
                            "  CAMINHO_ARQUIVO VARCHAR(240),\n"
                            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
                            "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_EMAIL (EMPRESA, "
                            "NUMERO),\n"
                            "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
                cria_tabela("CREATE TABLE MOV_IT_EMAIL_DESTINATARIO (\n"
                            "  EMPRESA INTEGER NOT NULL,\n"
                            "  NUMERO INTEGER NOT NULL,\n"
                            "  SEQ INTEGER NOT NULL,\n"
                            "  EMAIL_DESTINO VARCHAR(60),\n"
                            "  EMAIL_ENVIADO VARCHAR(3) NOT NULL,\n"
                            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
                            "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_EMAIL (EMPRESA, "
                            "NUMERO),\n"
                            "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
                gerador("MOV_EMAIL_001"),
                gerador("MOV_EMAIL_002"),
                tela("frmmov_email", "ENVIAR EMAIL", 1, 1),
                sql(trigger_exclui_itens("CREATE OR ALTER TRIGGER", "MOV_EMAIL_01", "MOV_EMAIL",
                                         {"MOV_IT_EMAIL_DESTINATARIO", "MOV_IT_EMAIL_ANEXO"},
                                         {"EMPRESA", "NUMERO"})),
            }),
        Unidade::chamada(amplia_contato_cliente),
        tela("frmmov_boleto_retorno", "RETORNO DE REMESSA DOS BOLETOS BANCARIOS", 4, 3),
        tela("frmmov_email_gerenciamento", "GERENCIADOR EMAILS", 1, 1),
        Unidade::chamada(amplia_telefones),
        campo("MOV_IT_PEDIDO_COMPRA", "ITEM_CANCELADO", "VARCHAR", "3", "", true,
              {atualiza("MOV_IT_PEDIDO_COMPRA", "ITEM_CANCELADO", "Não", "STATUS <> 'Cancelado'"),
               atualiza("MOV_IT_PEDIDO_COMPRA", "ITEM_CANCELADO", "Sim", "STATUS = 'Cancelado'")}),
        campo("CAD_EMPRESA", "NAO_ALTERA_PV_ORCAMENTO", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "NAO_ALTERA_PV_ORCAMENTO", "1")}),
        campo("MOV_ORDEM_SERVICO", "HORA_EMISSAO_ORDEM_SERVICO", "VARCHAR", "5", "", false),
        campo("CAD_EMPRESA", "FECHA_CAD_PRODUTO_AUTOMATICO", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "FECHA_CAD_PRODUTO_AUTOMATICO", "1")}),
        campo("CAD_EMPRESA", "EXIBE_REFERENCIA_CONS_PRODUTO", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "EXIBE_REFERENCIA_CONS_PRODUTO", "1")}),
        campo("CAD_EMPRESA", "UTILIZA_IMPRESSORA_TERMICA", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "UTILIZA_IMPRESSORA_TERMICA", "1")}),
        campo("MOV_ORDEM_SERVICO", "TIPO_GARANTIA", "VARCHAR", "10", "", false),
        cria_tabela(
            "CREATE TABLE CAD_REGISTRO_TELA_FAVORITO (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  USUARIO INTEGER NOT NULL,\n"
            "  TELA INTEGER NOT NULL,\n"
            "  FAVORITO VARCHAR(3) NOT NULL,\n"
            "  NOME_EXIBICAO VARCHAR(25),\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  FOREIGN KEY (EMPRESA, USUARIO) REFERENCES CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO),\n"
            "  FOREIGN KEY (TELA) REFERENCES CAD_TELA_SISTEMA (CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, USUARIO, TELA))"),
        campo("CAD_USUARIO_SISTEMA", "USA_MENU_ACESSO_FAVORITO", "VARCHAR", "1", "", false,
              {atualiza("CAD_USUARIO_SISTEMA", "USA_MENU_ACESSO_FAVORITO", "1")}),
        campo("MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "VALOR_ORIGINAL", "DOUBLE PRECISION", "", "",
              false),
        sql("CREATE OR ALTER PROCEDURE PRO_MOV_CUPOM_CONDICAO_PAGTO (\n"
            "  E_EVENTO VARCHAR(20),\n"
            "  E_EMPRESA INTEGER,\n"
            "  E_CAIXA VARCHAR(3),\n"
            "  E_ANO INTEGER,\n"
            "  E_NUMERO INTEGER)\n"
            "RETURNS (\n"
            "  CONDICAO_PAGAMENTO INTEGER,\n"
            "  DESCRICAO_CONDICAO_PAGAMENTO VARCHAR(50),\n"
            "  VALOR DOUBLE PRECISION,\n"
            "  VALOR_RECEBIDO DOUBLE PRECISION,\n"
            "  VALOR_ORIGINAL DOUBLE PRECISION)\n"
            "AS\n"
            "BEGIN\n"
            "  IF (E_EVENTO = 'Select') THEN\n"
            "  BEGIN\n"
            "    FOR SELECT I.CONDICAO_PAGAMENTO, C.DESCRICAO, I.VALOR, I.VALOR_RECEBIDO,\n"
            "               I.VALOR_ORIGINAL\n"
            "          FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO I\n"
            "          LEFT JOIN CAD_CONDICAO_PAGAMENTO C\n"
            "            ON C.EMPRESA = I.EMPRESA\n"
            "           AND C.CADASTRO = I.CONDICAO_PAGAMENTO\n"
            "         WHERE I.EMPRESA = :E_EMPRESA\n"
            "           AND I.CAIXA = :E_CAIXA\n"
            "           AND I.ANO = :E_ANO\n"
            "           AND I.NUMERO = :E_NUMERO\n"
            "         ORDER BY I.CONDICAO_PAGAMENTO\n"
            "          INTO :CONDICAO_PAGAMENTO, :DESCRICAO_CONDICAO_PAGAMENTO, :VALOR,\n"
            "               :VALOR_RECEBIDO, :VALOR_ORIGINAL\n"
            "    DO\n"
            "      SUSPEND;\n"
            "  END\n"
            "END"),
        campo("CAD_EMPRESA", "UTILIZA_NOME_FANTASIA_CONS_PV", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "UTILIZA_NOME_FANTASIA_CONS_PV", "1")}),
        campo("MOV_IT_PEDIDO_VENDA", "REFERENCIA", "VARCHAR", "25", "", false,
              std::move(referencias)),
        campo("CAD_EMPRESA", "INSTRUCAO_COBRANCA_NFE", "INTEGER", "", "", false),
        campo("CAD_EMPRESA", "FORMA_PAGAMENTO_NFE", "INTEGER", "", "", false),
        campo("CAD_EMPRESA", "CENTRO_CUSTO_NFE", "INTEGER", "", "", false),
        campo("CAD_EMPRESA", "PLANO_CONTAS_NFE", "VARCHAR", "15", "", false),
        campo("CAD_EMPRESA", "SERIE_NF_CONSUMIDOR", "INTEGER", "", "", false),
        campo("CAD_EMPRESA", "MODALIDADE_FRETE_NFE", "INTEGER", "", "", false),
    });
}

}  // namespace zx

namespace zx {

void registra_passos_2017_07_email_cte(RegistroAtualizacao& registro) {
    registro.registra_passo({2017, 7, 36, QStringLiteral("atualiza_banco_2017_07_email"),
                             atualiza_banco_2017_07_email});
    registro.registra_passo({2017, 7, 37,
                             QStringLiteral("atualiza_banco_2017_07_cte_mdfe_produtos"),
                             atualiza_banco_2017_07_cte_mdfe_produtos});
}

}  // namespace zx
