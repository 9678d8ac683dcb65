#include "database/migrations/passos_mensais_2017_2018.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/updater/motor_atualizacao.h"
#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <set>
#include <tuple>

namespace zx {
namespace {

// Statements of the monthly steps 2017-08 to 2018-03 that fail by design on a database brought
// through the whole 2017-07 group, known by their first line (and the second when the first
// only names the table).
const char* const kFalhasPrimeiraExecucao[] = {
    // Purchase-invoice, sales-invoice and payable triggers that only the recreation of every
    // trigger installs: the steps switch them without an existence test.
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_02 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_02 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_03 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_03 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_04 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_04 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_05 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_05 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_01 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_01 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_02 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_02 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_03 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_03 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_04 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_04 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_05 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_05 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_06 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_06 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_07 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_07 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_08 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_08 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_09 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_09 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_02 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_02 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_03 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_03 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_04 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_04 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_05 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_05 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_06 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_06 ACTIVE",
    "ALTER TRIGGER MOV_IT_CONTAS_PAGAR_04 ACTIVE",
    // Dropped without an existence test; this database never had them.
    "DROP TRIGGER MOV_NOTA_FISCAL_COMPRA_04",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA DROP EXPORTAR_NOTA_SITE",
    // Fiscal classifications and supplier barcodes are tables of the cash-register database
    // only: the main database has neither.
    "UPDATE CAD_PRODUTO P SET P.CEST = (SELECT MAX(C.CEST) FROM CAD_CLASSIFICACAO_FISCAL C WHERE "
    "C.CADASTRO = P.CLASSIFICACAO_FISCAL AND C.CEST <> '')",
    "ALTER TABLE CAD_IT_PRODUTO_GRADE_FORNECEDOR ADD DESCRICAO_FORNECEDOR VARCHAR(120)",
    "ALTER TABLE CAD_IT_PRODUTO_GRADE_FORNECEDOR ALTER CODIGO_BARRA TYPE VARCHAR(50)",
    // The receivables listing reads CAD_CONTA.DIGITO_AGENCIA, which neither the base schema nor
    // any step gives the main database.
    "CREATE OR ALTER PROCEDURE PRO_MOV_CONTAS_RECEBER (",
};

// Failures caused by 2017-07 batches still to come into this build; they go once those are in.
const char* const kAguardaPassosAnteriores[] = {
    // atualiza_banco_2017_07_email creates the e-mail accounts.
    "ALTER TABLE CAD_EMAIL_CONFIGURACAO_CONTA ALTER SENHA TYPE VARCHAR(50)",
    // atualiza_banco_2017_07_cte_mdfe_produtos creates the CT-e, the MDF-e, the received NF-e
    // register and the product colours.
    "CREATE TABLE MOV_IT_CTE_OS (",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ALTER RESPONSAVEL_SEGURADORA TYPE VARCHAR(25)",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD ALIQUOTA_ICMS_DESTINO DOUBLE PRECISION",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD ALIQUOTA_FCP_DESTINO DOUBLE PRECISION",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD ALIQUOTA_INTERESTADUAL DOUBLE PRECISION",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD PERCENTUAL_PARTILHA DOUBLE PRECISION",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD BASE_ICMS_DESTINO DOUBLE PRECISION",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD VALOR_FCP_DESTINO DOUBLE PRECISION",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD VALOR_ICMS_INTER_ORIGEM DOUBLE PRECISION",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD VALOR_ICMS_INTER_DESTINO DOUBLE PRECISION",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD CONSUMIDOR_FINAL VARCHAR(1)",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD TIPO_IE_REMETENTE VARCHAR(20)",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD TIPO_IE_DESTINATARIO VARCHAR(20)",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD TIPO_IE_TOMADOR VARCHAR(20)",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD TIPO_IE_EXPEDIDOR VARCHAR(20)",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD TIPO_IE_ENTREGA VARCHAR(20)",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD FANTASIA_DESTINATARIO VARCHAR(20)",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD FANTASIA_TOMADOR VARCHAR(20)",
    "ALTER TABLE MOV_CONHECIMENTO_TRANSPORTE ADD FANTASIA_EXPEDIDOR VARCHAR(20)",
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD TIPO_RESPONSAVEL_SEGURO VARCHAR(20)",
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD RESPONSAVEL INTEGER",
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD SEGURADORA INTEGER",
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD NUMERO_APOLICE VARCHAR(20)",
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD NUMERO_AVERBACAO VARCHAR(40)",
    "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD TOMADOR INTEGER",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD NUMERO_NOTA_FISCAL VARCHAR(9)",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD SERIE_NOTA_FISCAL VARCHAR(3)",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD EXCLUIDA VARCHAR(3)",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD DUPLICADA VARCHAR(3)",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD TIPO_XML VARCHAR(20)",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD TIPO_NOTA_FISCAL VARCHAR(10)",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD SITUACAO_NOTA_FISCAL INTEGER",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD AUTORIZACAO TIMESTAMP",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD IE VARCHAR(25)",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD ARQUIVO_XML BLOB",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD EVENTO VARCHAR(6)",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD EVENTO_SEQUENCIA INTEGER",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD EVENTO_DESCRICAO VARCHAR(25)",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD EVENTO_CHAVE_ACESSO VARCHAR(52)",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD EVENTO_JUSTIFICATIVA VARCHAR(256)",
    "ALTER TABLE MOV_REGISTRO_NF_DESTINADA ADD EVENTO_CORRECAO VARCHAR(1000)",
    "CREATE INDEX IDX_MOV_REGISTRO_NF_DESTINADA ON MOV_REGISTRO_NF_DESTINADA(CHAVE_ACESSO)",
    "CREATE OR ALTER TRIGGER MOV_REGISTRO_NF_DESTINADA_01 FOR MOV_REGISTRO_NF_DESTINADA",
    "UPDATE MOV_REGISTRO_NF_DESTINADA SET NSU = LPAD(NSU, 15, '0') WHERE CHAR_LENGTH(NSU) < 15",
    "ALTER TABLE CAD_COR_PRODUTO ADD INATIVO VARCHAR(1)",
    // atualiza_banco_2017_07_promocao_cest_carregamento adds the purchase items' order links and
    // the receivable items' fee, which these installers read.
    "CREATE INDEX IDX_MOV_IT_NOTA_COMPRA_PED_SEC ON MOV_IT_NOTA_FISCAL_COMPRA(EMPRESA, "
    "NUMERO_PEDIDO_COMPRA, NUMERO_ITEM_PEDIDO_COMPRA)",
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_RECEBER_02 FOR MOV_IT_CONTAS_RECEBER",
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_RECEBER_03 FOR MOV_IT_CONTAS_RECEBER",
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_RECEBER_04 FOR MOV_IT_CONTAS_RECEBER",
    // atualiza_banco_2017_07_grade_familia_edi creates the service requests, the carrier
    // branches, the entry CFOP map and the account transfers.
    "ALTER TABLE MOV_REQUISICAO_SERVICO ADD REQUISICAO_2 BLOB(240)",
    "ALTER TABLE MOV_REQUISICAO_SERVICO ADD REQUISICAO_3 BLOB(240)",
    "ALTER TABLE CAD_IT_PESSOA_TRANSP_FILIAIS ALTER FILIAL TYPE VARCHAR(4)",
    "ALTER TABLE CAD_IT_PESSOA_TRANSP_FILIAIS ADD CEP_INICIAL INTEGER",
    "ALTER TABLE CAD_IT_PESSOA_TRANSP_FILIAIS ADD CEP_FINAL INTEGER",
    "ALTER TABLE CAD_IT_PESSOA_TRANSP_FILIAIS ALTER FILIAL TYPE VARCHAR(6)",
    "ALTER TABLE CAD_IT_PESSOA_TRANSP_FILIAIS ALTER CIDADE DROP NOT NULL",
    "ALTER TABLE MOV_CONFIG_CFOP_ENTRADA ADD CFOP_DEVOLUCAO VARCHAR(8)",
    "ALTER TABLE MOV_CONFIG_CFOP_ENTRADA ADD DESCRICAO_CFOP_DEVOLUCAO VARCHAR(80)",
    "CREATE OR ALTER TRIGGER MOV_TRANSF_ENTRE_CONTAS_01 FOR MOV_TRANSF_ENTRE_CONTAS",
};

// On a second run these fail as well: the 2018-02 step has widened the carrier branch, which
// the 2017-10 step cannot narrow again.
const char* const kFalhasSegundaExecucao[] = {
    "ALTER TABLE CAD_IT_PESSOA_TRANSP_FILIAIS ALTER FILIAL TYPE VARCHAR(4)",
};

// First-run failures that do not come back: their statements run only when their column was
// added.
const char* const kSoNaPrimeiraExecucao[] = {
    "UPDATE CAD_PRODUTO P SET P.CEST = (SELECT MAX(C.CEST) FROM CAD_CLASSIFICACAO_FISCAL C WHERE "
    "C.CADASTRO = P.CLASSIFICACAO_FISCAL AND C.CEST <> '')",
    // Switched by the access key's fill only; the 2018-03 group leaves this one out.
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_05 ACTIVE",
    // The whole sales-invoice group is switched only around the taxpayer kind's fill; the
    // 2017-12 step switches 03 to 05 on every run.
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_02 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_02 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_06 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_06 ACTIVE",
};

const char* const kTabelas[] = {"MOV_CTE_OS", "MOV_ATUALIZACAO_ESTOQUE",
                                "MOV_IT_ATUALIZACAO_ESTOQUE", "CAD_MODELO_EDI"};

const char* const kGeradores[] = {"MOV_ATUALIZACAO_ESTOQUE_001", "MOV_ATUALIZACAO_ESTOQUE_002"};

const char* const kTriggers[] = {"CAD_PESSOA_03", "MOV_TABELA_PRECO_PROMOCAO_01",
                                 "MOV_NOTA_FISCAL_COMPRA_06", "MOV_IT_CONTAS_PAGAR_02"};

const std::pair<const char*, const char*> kIndices[] = {
    {"CAD_PESSOA", "IDX_CNPJ_CPF_CAD_PESSOA"},
    {"MOV_NOTA_FISCAL_COMPRA", "IDX_MOV_NOTA_FISCAL_COMPRA_01"},
    {"MOV_NOTA_FISCAL_COMPRA", "IDX_MOV_NOTA_FISCAL_COMPRA_02"},
    {"MOV_IT_NOTA_VENDA_PRODUTO", "IDX_MOV_IT_NOTA_VENDA_PED_SEQ"},
    {"MOV_NOTA_FISCAL_VENDA", "IDX_MOV_NOTA_FISCAL_VENDA1"},
    {"MOV_IT_NOTA_VENDA_REFERENCIADA", "IDX_MOV_IT_NOTA_VEN_REF_CHAVE"},
    {"MOV_NOTA_FISCAL_VENDA", "IDX_MOV_NOTA_FISCAL_VENDA_CHAVE"},
    {"MOV_NOTA_FISCAL_VENDA", "IDX_EMIS_STATUS_MOV_NOTA_VENDA"},
    {"MOV_CUPOM_FISCAL", "IDXEMISSAO_MOV_CUPOM_CARTAO"},
    {"CAD_PESSOA", "IDX_CAD_PESSOA_VENDEDOR"},
    {"CAD_IT_CONTA", "IDX_CAD_IT_CONTA_TRANSFERENCIA"},
};

const char* const kTelas[] = {
    "frmmov_exportacao_nfe_compra",      "frmrel_manifesto_documento_fiscal_resumido",
    "frmmov_conhecimento_transporte_os", "frmmov_conhecimento_transporte_gerenciar_cte_os",
    "frmmov_nota_fiscal_compra_gerenciar_mde", "frmmov_atualizacao_estoque",
    "frmcad_modelo_edi",                 "frmmov_contagem_estoque",
};

// A sample of the added columns: table, column, Firebird type code, length.
const std::tuple<const char*, const char*, int, int> kColunas[] = {
    {"PARAMETRO_SISTEMA", "ULTIMA_ATUALIZACAO_ANO", 8, 4},
    {"PARAMETRO_SISTEMA", "ULTIMA_ATUALIZACAO_MES", 8, 4},
    {"PARAMETRO_SISTEMA", "SENHA_FTP", 37, 25},
    {"CAD_USUARIO_SISTEMA", "CONFIGURAR_PRIMEIRO_ACESSO", 37, 1},
    {"CAD_LEMBRETE", "URGENTE", 37, 1},
    {"CAD_PESSOA", "FOR_LANCA_PRODUTO_RECEBIMENTO", 8, 4},
    {"CAD_EMPRESA", "CONT_SERVICO_INTERVALO_VERIF", 10, 4},
    {"CAD_EMPRESA", "QTDE_SEGUNDOS_PDF_NFE", 8, 4},
    {"MOV_CTE_OS", "RESPONSAVEL_SEGURADORA", 37, 25},
    {"MOV_CTE_OS", "CIDADE_TERMINO", 8, 4},
    {"MOV_NOTA_FISCAL_COMPRA", "CHAVE_ACESSO", 37, 44},
    {"MOV_NOTA_FISCAL_COMPRA", "ARQUIVO_XML", 261, 8},
    {"CAD_EMPRESA", "EMAIL_CONTABILIDADE", 37, 120},
    {"CAD_PRODUTO", "CEST", 37, 10},
    {"CAD_TRIBUTO_IPI", "CONVERSAO", 37, 2},
    {"MOV_IT_NOTA_FISCAL_COMPRA", "DESCRICAO_PRODUTO_XML", 37, 120},
    {"MOV_IT_NOTA_FISCAL_COMPRA", "VALOR_COFINS_XML", 27, 8},
    {"MOV_NOTA_FISCAL_COMPRA", "VALOR_DESCONTO_XML", 27, 8},
    {"CAD_EMPRESA", "USA_VALIDADE_ORCAMENTO", 37, 2},
    {"CAD_EMPRESA", "DIAS_VALIDADE_ORCAMENTO", 8, 4},
    {"CAD_PRODUTO", "DESCRICAO", 37, 120},
    {"MOV_IT_PEDIDO_VENDA", "DESCRICAO_PRODUTO", 37, 120},
    {"CAD_PESSOA", "FANTASIA", 37, 60},
    {"CAD_FRENTE_CAIXA", "UTILIZA_TEF_CAPPTA", 8, 4},
    {"MOV_NOTA_FISCAL_VENDA", "EXPORTAR_NOTA_API", 37, 1},
    {"MOV_NOTA_FISCAL_COMPRA", "RATEAR_VALOR_SUBSTITUICAO", 37, 1},
    {"CAD_INDICADOR_TIPO_FRETE", "DESCRICAO", 37, 100},
    {"MOV_CONTAS_PAGAR", "FORMA_PAGAMENTO_NFE", 37, 2},
};

// Foreign keys: table, column, how many there must be.
const std::tuple<const char*, const char*, int> kChaves[] = {
    {"CAD_PESSOA", "CLI_AVALISTA", 1},
    {"CAD_EMPRESA", "CFOP_CTE_OS_INTERNA", 1},
    {"CAD_EMPRESA", "CFOP_CTE_OS_EXTERNA", 1},
    {"CAD_EMPRESA", "CFOP_ASSISTENCIA_INTERNA", 1},
    {"CAD_EMPRESA", "CFOP_ASSISTENCIA_EXTERNA", 1},
    {"CAD_EMPRESA", "CFOP_SERVICO_INTERNA", 1},
    {"CAD_EMPRESA", "CFOP_SERVICO_EXTERNA", 1},
    {"MOV_CTE_OS", "ROTA", 1},
    {"MOV_CTE_OS", "CIDADE_INICIO", 1},
    {"MOV_CTE_OS", "CIDADE_TERMINO", 1},
    {"MOV_CTE_OS", "TRIBUTO_ICMS", 1},
    {"MOV_NOTA_FISCAL_COMPRA", "CIDADE_INICIO_CTE", 1},
    {"MOV_NOTA_FISCAL_COMPRA", "CIDADE_FIM_CTE", 1},
    {"MOV_IT_ATUALIZACAO_ESTOQUE", "PRODUTO", 1},
};

constexpr test::Marco kInicio{2017, 8, 0};
constexpr test::Marco kFim{2018, 3, 99};

class Mensais20172018Test : public test::CadeiaAtualizacaoTest {
protected:
    Mensais20172018Test() : CadeiaAtualizacaoTest(kInicio) {}

    QString rodaMes(int ano, int mes) { return roda({ano, mes, 0}, {ano, mes, 99}); }

    QString contaChaves(const char* tabela, const char* coluna) {
        return valor(QStringLiteral(
                         "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS "
                         "S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = "
                         "'%1' AND C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND S.RDB$FIELD_NAME = "
                         "'%2'")
                         .arg(QLatin1String(tabela), QLatin1String(coluna)));
    }

    QString tipo(const char* tabela, const char* coluna) {
        return valor(QStringLiteral("SELECT F.RDB$FIELD_TYPE || '/' || F.RDB$FIELD_LENGTH FROM "
                                    "RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME "
                                    "= RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '%1' AND "
                                    "RF.RDB$FIELD_NAME = '%2'")
                         .arg(QLatin1String(tabela), QLatin1String(coluna)));
    }

    // The first-run expectation: the real failures and those still waiting for earlier steps.
    static std::set<QString> esperadasPrimeira() {
        std::set<QString> s = test::conjunto(kFalhasPrimeiraExecucao);
        for (const QString& f : test::conjunto(kAguardaPassosAnteriores)) {
            s.insert(f);
        }
        return s;
    }
};

using test::compara;
using test::conjunto;
using test::falhas;

TEST_F(Mensais20172018Test, AFullRunCreatesEveryObjectAndASecondRunAddsOnlyExpectedFailures) {
    compara(falhas(roda(kInicio, kFim)), esperadasPrimeira());
    for (const char* t : kTabelas) {
        EXPECT_TRUE(verifica_tabela_existe(db(), t)) << t;
    }
    for (const char* g : kGeradores) {
        EXPECT_TRUE(verifica_gerador_existe(db(), g)) << g;
    }
    for (const char* t : kTriggers) {
        EXPECT_EQ(valor(QStringLiteral("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE "
                                       "RDB$TRIGGER_NAME = '%1'")
                            .arg(QLatin1String(t))),
                  "0")
            << t;
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME "
                                   "= 'PRO_CAD_IT_CONTA_RECALC_SALDO'")),
              "1");
    for (const auto& [t, i] : kIndices) {
        EXPECT_TRUE(verifica_indice_existe(db(), t, i)) << i;
    }
    for (const char* t : kTelas) {
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA WHERE NOME = '%1'")
                            .arg(QLatin1String(t))),
                  "1")
            << t;
    }
    for (const auto& [t, c, codigo, tamanho] : kColunas) {
        EXPECT_EQ(tipo(t, c), QStringLiteral("%1/%2").arg(codigo).arg(tamanho)) << t << "." << c;
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                   "RDB$RELATION_NAME = 'MOV_IT_NOTA_FISCAL_COMPRA' AND "
                                   "(TRIM(RDB$FIELD_NAME) LIKE '%\\_XML' ESCAPE '\\' OR "
                                   "RDB$FIELD_NAME IN ('INFORMACOES_ADICIONAIS', 'CEST', 'MVA_ST', "
                                   "'PERCENTUAL_REDUCAO_BC_ICMS'))")),
              "42");  // forty of 2018-01 and two of 2018-03
    EXPECT_FALSE(verifica_campo_existe(db(), "MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE_TEMP"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM CAD_TELA_SISTEMA WHERE NOME = "
                                   "'frmmov_conhecimento_transporte_os'")),
              QStringLiteral("EMISSÃO CONHECIMENTO TRANSPORTE ELETRÔNICO OUTROS SERVIÇOS"));
    const QStringList antes = retrato();
    std::set<QString> esperadas2 = esperadasPrimeira();
    for (const QString& f : conjunto(kFalhasSegundaExecucao)) {
        esperadas2.insert(f);
    }
    for (const QString& f : conjunto(kSoNaPrimeiraExecucao)) {
        esperadas2.erase(f);
    }
    compara(falhas(roda(kInicio, kFim)), esperadas2);
    EXPECT_EQ(retrato(), antes);
    // The city keys of purchases are not piled up by later runs.
    for (const auto& [t, c, n] : kChaves) {
        EXPECT_EQ(contaChaves(t, c), QString::number(n)) << t << "." << c;
    }
}

}  // namespace
}  // namespace zx
