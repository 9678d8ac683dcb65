/*
 * Runs the later 2017-07 update steps against a real Firebird database and checks which statements
 * are refused, which objects exist afterwards and what happens to rows that were already there.
 * The fixture first brings the database to the state after steps 1 to 17; each test then calls
 * roda, which runs a range of steps and hands back the log from which the refused statements are
 * taken. The order inside a test matters: rows inserted before roda exercise the conversion of old
 * data, rows inserted after it exercise the new keys, defaults and triggers. A second roda on the
 * same database shows that repeating the steps keeps what is there.
 */
#include "database/migrations/passos_2017_07.h"
#include "database/migrations/passos_2017_07_cauda.h"

#include "common/hash_registro.h"
#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/instaladores_servicos.h"
#include "database/server_logic/instaladores_servidor.h"
#include "database/server_logic/instaladores_transporte.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "falhas_log.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <set>
#include <tuple>

namespace zx {
namespace teste_lotes_2017_07_cauda {

// Statements of the later 2017-07 batches that fail by design on a database brought through
// the literal batches, known by their first line (and the second when the first only names
// the table).
const char* const kFalhasPrimeiraExecucaoCauda[] = {
    // Old objects this database never had.
    "DROP EXTERNAL FUNCTION UDF_GERA_HASH_MD5_PRODUTO",
    "DROP EXTERNAL FUNCTION UDF_HASH_MD5_IT_PEDIDO_VENDA",
    "DROP EXTERNAL FUNCTION UDF_HASH_MD5_PEDIDO_VENDA",
    "DROP EXTERNAL FUNCTION UDF_HASH_MD5_PRODUTO",
    "DROP TRIGGER MOV_ORDEM_SERVICO_05",
    "DROP GENERATOR MOV_ORCAMENTO_001",
    "DROP GENERATOR MOV_ORCAMENTO_002",
    "DROP PROCEDURE PRO_HIST_ORCAMENTO",
    "DROP TRIGGER MOV_IT_ORCAMENTO_01",
    "DROP TRIGGER MOV_ORCAMENTO_01",
    "ALTER TABLE CAD_EMPRESA DROP IMPRIME_QTD_CAIXA_ETIQUETA",
    "ALTER TABLE CAD_EMPRESA DROP GERA_SINTEGRA",
    // Columns the base schema already has (CAD_EMPRESA's to stay under the format limit); their
    // follow-ups (company hash, chart-of-accounts key, coupon item and payment hashes) do not run.
    "ALTER TABLE CAD_EMPRESA ADD HASH_MD5 VARCHAR(32)",
    "ALTER TABLE CAD_EMPRESA ADD PLANO_CONTAS_ESTOQUE_PRODUTO VARCHAR(15),",
    "ALTER TABLE CAD_FRENTE_CAIXA ADD BITSPARADA_BALANCA INTEGER DEFAULT 0",
    "ALTER TABLE MOV_CUPOM_FISCAL_CONDICAO_PAGTO ADD HASH_MD5 VARCHAR(32)",
    "ALTER TABLE MOV_IT_CUPOM_FISCAL ADD HASH_MD5 VARCHAR(32)",
    "ALTER TABLE MOV_IT_ORDEM_SERVICO ADD TOTALIZADOR_PARCIAL VARCHAR(10)",
    // Sales-invoice triggers that no installer has created on this database.
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_02 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_02 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_03 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_03 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_04 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_04 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_05 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_05 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_06 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_06 INACTIVE",
    // Company columns dropped without an existence test that this database never had.
    "ALTER TABLE CAD_EMPRESA DROP BAIXAR_TITULO_AUTOMATICO_TEF",
    "ALTER TABLE CAD_EMPRESA DROP PERMITE_ALTERAR_PRECO_VENDA_OS",
    "ALTER TABLE CAD_EMPRESA DROP PERMITE_ALTERAR_PRECO_VENDA_PV",
    "ALTER TABLE CAD_EMPRESA DROP USA_CF_ORDEM_SERVICO",
};

// On a second run these fail as well: what the first run created now exists.
const char* const kFalhasSegundaExecucaoCauda[] = {
    "ALTER TABLE CAD_EMPRESA ADD IMPRIME_QTD_CAIXA_ETIQUETA VARCHAR(1) DEFAULT '1' NOT NULL",
    "ALTER TABLE CAD_PRODUTO ADD TRIBUTO_PIS VARCHAR(2),",
    "ALTER TABLE MOV_CUPOM_FISCAL ADD HASH_MD5 VARCHAR(32)",
    "ALTER TABLE MOV_CUPOM_FISCAL ADD NUMERO_SERIE_CRIPTOGRAFADO VARCHAR(20)",
    "ALTER TABLE MOV_CUPOM_FISCAL_REDUCAO_Z ADD HASH_MD5 VARCHAR(32)",
    "ALTER TABLE MOV_CUPOM_FISCAL_REDUCAO_Z ADD NUMERO_SERIE_CRIPTOGRAFADO VARCHAR(20)",
    "ALTER TABLE MOV_IT_CUPOM_FISCAL_REDUCAO_Z ADD HASH_MD5 VARCHAR(32)",
    "ALTER TABLE MOV_IT_NOTA_VENDA_PRODUTO ADD NUMERO_ADICAO_IMPORTACAO INTEGER",
    "ALTER TABLE MOV_IT_NOTA_VENDA_PRODUTO ADD SEQ_ADICAO_IMPORTACAO INTEGER",
    "ALTER TABLE MOV_IT_NOTA_VENDA_PRODUTO ADD VALOR_DESPESA_ADUANEIRA DOUBLE PRECISION DEFAULT 0",
    "ALTER TABLE MOV_IT_NOTA_VENDA_PRODUTO ADD VALOR_UNITARIO_INVOICE DOUBLE PRECISION DEFAULT 0",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA ADD BASE_CALCULO_IMPORTACAO DOUBLE PRECISION DEFAULT 0",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA ADD DATA_DESEMBARACO_IMPORTACAO DATE",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA ADD DATA_REGISTRO_IMPORTACAO DATE",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA ADD LOCAL_DESEMBARACO_IMPORTACAO VARCHAR(60)",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA ADD NUMERO_DOCUMENTO_IMPORTACAO VARCHAR(10)",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA ADD TOTAL_IMPORTACAO_INVOICE DOUBLE PRECISION DEFAULT 0",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA ADD TOTAL_IMPORTACAO_REAL DOUBLE PRECISION DEFAULT 0",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA ADD UF_DESEMBARACO_IMPORTACAO VARCHAR(2)",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA ADD VALOR_IMPORTACAO DOUBLE PRECISION DEFAULT 0",
    "ALTER TABLE MOV_ORDEM_SERVICO ADD DAV_IMPRESSO VARCHAR(1) DEFAULT '1' NOT NULL",
    "ALTER TABLE MOV_ORDEM_SERVICO ADD EMISSAO_CRIPTOGRAFADO VARCHAR(10)",
    "ALTER TABLE MOV_ORDEM_SERVICO ADD NUMERO_COO_IMPRESSO_DAV INTEGER",
    "ALTER TABLE MOV_PEDIDO_VENDA ADD DAV_IMPRESSO VARCHAR(1) DEFAULT '1' NOT NULL",
    "ALTER TABLE MOV_PEDIDO_VENDA ADD EMISSAO_CRIPTOGRAFADO VARCHAR(10)",
    "ALTER TABLE MOV_PEDIDO_VENDA ADD NUMERO_COO_IMPRESSO_DAV INTEGER",
    "ALTER TABLE MOV_REGISTRO_PRE_VENDA ADD EMISSAO_CRIPTOGRAFADO VARCHAR(10)",
    "CREATE GENERATOR MOV_REGISTRO_PRE_VENDA_001",
    "CREATE GENERATOR MOV_REGISTRO_PRE_VENDA_002",
    "CREATE TABLE CAD_IMPRESSORA_FISCAL (",
    "CREATE TABLE CAD_PRODUTO_ESPELHO (",
    "CREATE TABLE CAD_SOFTWARE_HOUSE (",
    "CREATE TABLE MOV_CUPOM_FISCAL_ESPELHO (",
    "CREATE TABLE MOV_CUPOM_FISCAL_PAGTO_ESPELHO (",
    "CREATE TABLE MOV_CUPOM_REDUCAO_Z_ESPELHO (",
    "CREATE TABLE MOV_DAV_ESPELHO (",
    "CREATE TABLE MOV_IT_CUPOM_FISCAL_ESPELHO (",
    "CREATE TABLE MOV_IT_CUPOM_REDUCAO_Z_ESPELHO (",
    "CREATE TABLE MOV_IT_DAV_ESPELHO (",
    "CREATE TABLE MOV_IT_NOTA_CARTA_CORRECAO (",
    "CREATE TABLE MOV_SERVICO_ATENDIMENTO_CLIENTE (",
    "CREATE TABLE MOV_IT_PREVISAO_PEDIDO_COMPRA (",
    "CREATE TABLE MOV_IT_REGISTRO_PRE_VENDA (",
    "CREATE TABLE MOV_PREVISAO_PEDIDO_COMPRA (",
    "CREATE TABLE MOV_REGISTRO_PRE_VENDA (",
    "CREATE TRIGGER CAD_IMPRESSORA_FISCAL_01 FOR CAD_IMPRESSORA_FISCAL",
    "CREATE TRIGGER MOV_PREVISAO_PEDIDO_COMPRA_01 FOR MOV_PREVISAO_PEDIDO_COMPRA",
    "CREATE TRIGGER MOV_REGISTRO_PRE_VENDA_02 FOR MOV_REGISTRO_PRE_VENDA",
    "DECLARE EXTERNAL FUNCTION UDF_TIME_TO_STR CSTRING(13) RETURNS CSTRING(8) FREE_IT ENTRY_POINT "
    "'time_to_str' MODULE_NAME 'Udf'",
    "DROP TABLE MOV_IT_ORCAMENTO",
    "DROP TABLE MOV_ORCAMENTO",
};

// First-run failures that do not come back: the service-order block is skipped once its hash
// exists and the marker is gone, and the label switch is dropped only with the new Z hash.
const char* const kSoNaPrimeiraExecucaoCauda[] = {
    "DROP TRIGGER MOV_ORDEM_SERVICO_05",
    "ALTER TABLE CAD_EMPRESA DROP IMPRIME_QTD_CAIXA_ETIQUETA",
};

// Looked up after the first full run. Sixteen of these also have a CREATE TABLE line in
// kFalhasSegundaExecucaoCauda; MOV_ADIANTAMENTO_RECEBIMENTO and CAD_LEMBRETE have none, so no
// refusal of their creation is expected on the second run.
const char* const kTabelasCriadasCauda[] = {
    "MOV_REGISTRO_PRE_VENDA",       "MOV_IT_REGISTRO_PRE_VENDA",
    "CAD_PRODUTO_ESPELHO",          "MOV_DAV_ESPELHO",
    "MOV_IT_DAV_ESPELHO",           "MOV_CUPOM_FISCAL_ESPELHO",
    "MOV_IT_CUPOM_FISCAL_ESPELHO",  "MOV_CUPOM_FISCAL_PAGTO_ESPELHO",
    "MOV_CUPOM_REDUCAO_Z_ESPELHO",  "MOV_IT_CUPOM_REDUCAO_Z_ESPELHO",
    "CAD_SOFTWARE_HOUSE",           "CAD_IMPRESSORA_FISCAL",
    "MOV_PREVISAO_PEDIDO_COMPRA",   "MOV_IT_PREVISAO_PEDIDO_COMPRA",
    "MOV_IT_NOTA_CARTA_CORRECAO",   "MOV_SERVICO_ATENDIMENTO_CLIENTE",
    "MOV_ADIANTAMENTO_RECEBIMENTO", "CAD_LEMBRETE",
};

// Each must exist exactly once after the first run. MirrorProceduresFindMissingAndChangedRows
// selects from three of them, passing an event name and a company number.
const char* const kProcedures[] = {
    "PRO_ESPELHO_PRODUTO",         "PRO_ESPELHO_DAV",
    "PRO_ESPELHO_IT_DAV",          "PRO_ESPELHO_CUPOM_FISCAL",
    "PRO_ESPELHO_IT_CUPOM_FISCAL", "PRO_ESPELHO_CUPOM_FISCAL_PAGTO",
    "PRO_ESPELHO_CUPOM_REDUCAO_Z", "PRO_ESPELHO_IT_CUPOM_REDUCAO_Z",
};

// These must be present and also switched on. MOV_NOTA_FISCAL_VENDA_01 belongs here although the
// switches of triggers 02 to 06 of the same table are among the expected refusals.
const char* const kTriggersCauda[] = {
    "MOV_REGISTRO_PRE_VENDA_02",     "CAD_IMPRESSORA_FISCAL_01", "MOV_CUPOM_FISCAL_REDUCAO_Z_02",
    "MOV_PREVISAO_PEDIDO_COMPRA_01", "MOV_NOTA_FISCAL_VENDA_01",
};

// Only the two MOV_REGISTRO_PRE_VENDA generators have a CREATE GENERATOR line among the second-run
// refusals; for the others a repeated run is expected to log no refused creation.
const char* const kGeradoresCauda[] = {
    "MOV_REGISTRO_PRE_VENDA_001",
    "MOV_REGISTRO_PRE_VENDA_002",
    "MOV_PREVISAO_PEDIDO_COMPRA_001",
    "MOV_PREVISAO_PEDIDO_COMPRA_002",
    "MOV_SERVICO_ATENDIMENTO_CLIENTE",
    "MOV_ADIANTAMENTO_RECTO_001",
    "MOV_ADIANTAMENTO_RECTO_002",
    "CAD_LEMBRETE_001",
    "CAD_LEMBRETE_002",
};

// Column, and whether it ends NOT NULL.
const std::tuple<const char*, const char*, bool> kColunasCauda[] = {
    {"CAD_CLASSIFICACAO_FISCAL", "ALIQUOTA_IMPOSTO_NACIONAL", false},
    {"CAD_CLASSIFICACAO_FISCAL", "ALIQUOTA_IMPOSTO_IMPORTACAO", false},
    {"CAD_CLASSIFICACAO_FISCAL", "EXCESSAO_FISCAL", false},
    {"CAD_CLASSIFICACAO_FISCAL", "CLASSIFICACAO_IMPORTADA", false},
    {"CAD_CLASSIFICACAO_FISCAL", "VERSAO_IBPT", false},
    {"CAD_CLASSIFICACAO_FISCAL", "TABELA", false},
    {"MOV_ORDEM_SERVICO", "HASH_MD5", true},
    {"MOV_IT_ORDEM_SERVICO", "HASH_MD5", true},
    {"MOV_CUPOM_FISCAL", "HASH_MD5", true},
    {"MOV_CUPOM_FISCAL_REDUCAO_Z", "HASH_MD5", true},
    {"MOV_IT_CUPOM_FISCAL_REDUCAO_Z", "HASH_MD5", true},
    {"CAD_EMPRESA", "IMPRIME_QTD_CAIXA_ETIQUETA", true},
    {"MOV_PEDIDO_VENDA", "NUMERO_COO_IMPRESSO_DAV", false},
    {"MOV_ORDEM_SERVICO", "NUMERO_COO_IMPRESSO_DAV", false},
    {"MOV_PEDIDO_VENDA", "DAV_IMPRESSO", true},
    {"MOV_ORDEM_SERVICO", "DAV_IMPRESSO", true},
    {"MOV_CUPOM_FISCAL_REDUCAO_Z", "NUMERO_SERIE_CRIPTOGRAFADO", true},
    {"MOV_CUPOM_FISCAL_REDUCAO_Z", "DATA_MOVIMENTO_CRIPTOGRAFADO", true},
    {"MOV_CUPOM_FISCAL", "NUMERO_SERIE_CRIPTOGRAFADO", true},
    {"MOV_CUPOM_FISCAL", "EMISSAO_CRIPTOGRAFADO", true},
    {"MOV_CUPOM_FISCAL", "TIPO_DOCUMENTO_CRIPTOGRAFADO", true},
    {"MOV_PEDIDO_VENDA", "EMISSAO_CRIPTOGRAFADO", true},
    {"MOV_REGISTRO_PRE_VENDA", "EMISSAO_CRIPTOGRAFADO", true},
    {"MOV_ORDEM_SERVICO", "EMISSAO_CRIPTOGRAFADO", true},
    {"MOV_NOTA_FISCAL_VENDA", "TOTAL_IMPORTACAO_REAL", false},
    {"MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_IMPORTACAO", false},
    {"CAD_PRODUTO", "ALIQUOTA_IMPORTACAO", false},
    {"CAD_PRODUTO", "TRIBUTO_PIS", false},
    {"CAD_PRODUTO", "TRIBUTO_COFINS", false},
    {"CAD_PESSOA", "TRA_ENVIAR_COMUNICADO_NFE", true},
    {"MOV_IT_NOTA_VENDA_SERVICO", "VALOR_DESCONTO", false},
    {"MOV_NOTA_FISCAL_VENDA", "COMUNICADO_ENVIO_NFE_POR_EMAIL", true},
    {"MOV_CONTAS_RECEBER", "NUMERO_DOCUMENTO", true},
    {"MOV_NOTA_FISCAL_COMPRA", "IDENTIFICACAO_ARQUIVO_XML", false},
    {"MOV_NOTA_FISCAL_COMPRA", "CNPJ_CPF_EMISSOR_NFE_AVULSA", false},
    {"CAD_EMPRESA", "CFOP_FATURAMENTO_ORDEM_SERVICO", false},
    {"CAD_EMPRESA", "CFOP_ECF_ORDEM_SERVICO", false},
    {"CAD_PRODUTO", "ENTRADA_ESTOQUE_COMPOSICAO", true},
    {"CAD_PESSOA", "CLI_DATA_ULTIMA_ATUALIZACAO", false},
    {"CAD_CONTA", "CODIGO_CARTEIRA_BOLETO", false},
    {"MOV_IT_NOTA_VENDA_PRODUTO", "CODIGO_ANP", false},
    {"CAD_PESSOA", "USUARIO_SISTEMA_INCLUSAO", false},
    {"MOV_IT_PEDIDO_VENDA", "VALOR_COM_DESCONTO", false},
    {"MOV_RECIBO", "INSTRUCAO_COBRANCA", true},
    {"MOV_CONTAS_PAGAR", "NAO_GERA_FLUXO_FINANCEIRO", false},
    {"CAD_SOFTWARE_HOUSE", "HOME_PAGE", false},
    {"CAD_PRODUTO", "CFOP_ENTRADA", false},
    {"CAD_CONTA", "CIDADE_BOLETO", false},
};

// Common ground of the tests in this file: a database already taken through steps 1 to 17, a
// registry holding the steps and installers, and short helpers for running steps and reading
// results. GoogleTest builds a new fixture object for each test, so registro_ is filled afresh
// each time.
class LotesFinais2017Test : public test::DatabaseTest {
protected:
    // The order counts: the base fixture opens the way to db(), the globals and the folder are set
    // before any engine is created, and the registry is complete before roda reads it.
    void SetUp() override {
        DatabaseTest::SetUp();
        // A global, so it is set again for each test. The rows inserted by the tests mostly belong
        // to this company 1; company 2 appears only where the separation of companies is checked.
        empresa_atual = 1;
        // The counter gives each test in the process its own folder name, lotes_finais_1,
        // lotes_finais_2 and so on, so one test does not find the files of another.
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/lotes_finais_") +
                 QString::number(++contador_);
        QDir().mkpath(pasta_ + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta_;
        // Only the first two declarations are executed here. UDF_TIME_TO_STR must still be
        // undeclared at this point: the final batches declare it themselves, and that statement is
        // expected to be refused on the second run only.
        for (const QString& d : declaracoes_funcoes_servidor().mid(0, 2)) {
            db().execute(d.toStdString());
        }
        registra_passos_2017_07_lotes_literais(registro_);
        registra_passos_2017_07_lotes_finais(registro_);
        // Every installer of the program: the steps find theirs by name in these lists.
        registra_instaladores_estoque_compras_vendas(registro_);
        registra_instaladores_servicos(registro_);
        registra_instaladores_financeiro(registro_);
        registra_transporte_ordens_servico(registro_);
        // Registered by hand under 18, the first order of roda's default range, so the preparing
        // run that ends at 17 leaves it out.
        registro_.registra_passo({2017, 7, 18,
                                  QStringLiteral("cria_triggers_mov_it_movimentacao_estoque"),
                                  cria_triggers_mov_it_movimentacao_estoque});
        // The database as the literal batches leave it.
        roda(1, 17);
    }

    // Runs the registered steps whose order lies in [primeiro, ultimo] and returns the log.
    QString roda(int primeiro = 18, int ultimo = 39) {
        // A new engine for each call, working on the same database and registry, so a second call
        // repeats the same steps on what the first one left behind.
        MotorAtualizacao m(db(), registro_);
        m.abre_log_atualizacao();
        // The path is kept while the log is open, because the file is read only after the engine
        // has closed it.
        const QString caminho = m.caminho_log();
        for (const auto& p : registro_.passos()) {
            // Both ends are included: roda(34, 34) runs only the steps of order 34, and roda(19,
            // 21) those of 19, 20 and 21. The steps run in the sequence in which the registry
            // returns them; nothing is sorted here.
            if (p.ordem >= primeiro && p.ordem <= ultimo) {
                p.executa(m);
                // Called after each step and not once at the end. In Firebird a table or column
                // made in a transaction can be filled only after its commit, and later steps build
                // on what earlier ones create.
                m.confirma_alteracoes_pendentes();
            }
        }
        // Closed before reading, so that the text read back holds the whole run.
        m.fecha_log_atualizacao();
        return test::le_log_atualizacao(caminho);
    }

    // Each row becomes one string. The expectations below rely on its form: columns are separated
    // by a bar, as in 15|15, and a null column reads <null>.
    QStringList linhas(const QString& sql) {
        return test::linhas_consulta(db(), sql);
    }
    // First row only. When the query returns no row, value(0) gives an empty string instead of
    // failing, so a missing object can be told apart from a 0 or a 1.
    QString valor(const QString& sql) { return linhas(sql).value(0); }
    // A refused statement throws, as the pre-sale test relies on, so a failed insert ends the test
    // instead of leaving it to run on missing rows.
    void executa(const QString& sql) { db().execute(sql.toStdString()); }

    // The state that a repeated run must not alter: the catalog plus the registered screens. The
    // screens are ordered by their key so that two equal states give equal lists.
    QStringList retrato() {
        return test::retrato_catalogo(db()) +
               linhas(QStringLiteral("SELECT CADASTRO, NOME FROM CAD_TELA_SISTEMA ORDER BY 1"));
    }

    // Static because the fixture object does not outlive its test; an ordinary member would start
    // at 0 each time and repeat the folder name.
    static inline int contador_ = 0;
    QString pasta_;
    RegistroAtualizacao registro_;
};

using test::compara;
using test::conjunto;
using test::falhas;

// The first run is checked by its refusals and by the objects it leaves, the second by its
// refusals and by an unchanged snapshot. When a step gains a statement that cannot be repeated,
// its first line has to enter the second-run list.
TEST_F(LotesFinais2017Test, AFullRunCreatesEveryObjectAndASecondRunAddsOnlyExpectedFailures) {
    const auto primeira = falhas(roda());
    compara(primeira, conjunto(kFalhasPrimeiraExecucaoCauda));
    for (const char* t : kTabelasCriadasCauda) {
        EXPECT_TRUE(verifica_tabela_existe(db(), t)) << t;
    }
    for (const char* g : kGeradoresCauda) {
        EXPECT_TRUE(verifica_gerador_existe(db(), g)) << g;
    }
    for (const char* p : kProcedures) {
        // The procedure name is compared without trimming: Firebird pads catalog names with
        // blanks, and blanks at the end do not count in an SQL comparison.
        EXPECT_EQ(valor(QStringLiteral(
                            "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'")
                            .arg(QLatin1String(p))),
                  "1")
            << p;
    }
    for (const char* t : kTriggersCauda) {
        // In Firebird's catalog 0 means active and 1 inactive. A trigger that does not exist gives
        // no row, hence an empty string, so this one comparison covers both existence and state.
        EXPECT_EQ(
            valor(QStringLiteral(
                      "SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                      .arg(QLatin1String(t))),
            "0")
            << t;
    }
    // A nullable column may have a null RDB$NULL_FLAG, which COALESCE turns into 0. A missing
    // column yields an empty string that equals neither 1 nor 0, so the loop also proves that each
    // column exists.
    for (auto [t, c, obrigatoria] : kColunasCauda) {
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
                                       "WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'")
                            .arg(QLatin1String(t), QLatin1String(c))),
                  obrigatoria ? "1" : "0")
            << t << "." << c;
    }
    // Dropping GERA_SINTEGRA is an expected refusal, as the column was not there to begin with;
    // this makes sure that no step brings it in.
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_EMPRESA", "GERA_SINTEGRA"));
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_EMPRESA", "CFOP_ORDEM_SERVICO"));
    // The company's two service-order CFOPs point at operation natures.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON "
                  "S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = 'CAD_EMPRESA' "
                  "AND C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND S.RDB$FIELD_NAME IN "
                  "('CFOP_FATURAMENTO_ORDEM_SERVICO', 'CFOP_ECF_ORDEM_SERVICO')")),
              "2");
    // Dropped by the first run, which is why the DROP TABLE of MOV_ORCAMENTO is among the
    // statements refused on the second.
    EXPECT_FALSE(verifica_tabela_existe(db(), "MOV_ORCAMENTO"));
    // The pre-sale's key to its coupon needs the coupon table's integer key.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                  "'MOV_REGISTRO_PRE_VENDA' AND RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")),
              "4");
    // Two counts catch two kinds of error: a screen registered twice would give 16|15, and one
    // left out 14|14.
    EXPECT_EQ(
        valor(QStringLiteral(
            "SELECT COUNT(*), COUNT(DISTINCT NOME) FROM CAD_TELA_SISTEMA WHERE NOME IN ("
            "'frmmov_registro_pre_venda', 'frmmov_registro_pre_venda_gerenciar', "
            "'frmmov_emissao_etiqueta_pessoa', 'frmrel_controle_crediario', "
            "'frmrel_contas_receber_diario_detalhado', 'frmmov_previsao_pedido_compra', "
            "'frmrel_previsao_pedido_compra', 'frmmov_servico_atendimento_cliente', "
            "'frmmov_adiantamento_recebimento', 'frmrel_nota_fiscal_compra_custo_detalhado', "
            "'frmcad_lembrete', 'frmrel_movimentacao_caixa', 'frmmov_contas_pagar_fornecedor', "
            "'frmcons_historico_equipamento', 'frmrel_venda_por_fornecedor')")),
        "15|15");
    // Counts the index segments behind the product's constraints, one for each of the two columns,
    // so a key missing on either of them gives 1.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN "
                                   "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                                   "WHERE C.RDB$RELATION_NAME = 'CAD_PRODUTO' AND S.RDB$FIELD_NAME "
                                   "IN ('CFOP_SAIDA', 'CFOP_ENTRADA')")),
              "2");
    EXPECT_EQ(obtem_tamanho_campo(db(), "CONTEUDO_CAMPO_ANTERIOR", "CAD_IT_PESSOA_ALTERACAO"), 80);
    // Taken between the two runs. Any later and it would already contain what the second run
    // changed.
    const QStringList antes = retrato();
    // The second expectation is built from three lists: the first-run refusals, plus those caused
    // by objects that now exist, minus the ones that do not come back. IMPRIME_QTD_CAIXA_ETIQUETA
    // shows it: in the first run its DROP is refused and its ADD works, while in the second only
    // the ADD is tried and refused.
    std::set<QString> esperadas2 = conjunto(kFalhasPrimeiraExecucaoCauda);
    for (const QString& f : conjunto(kFalhasSegundaExecucaoCauda)) {
        esperadas2.insert(f);
    }
    for (const QString& f : conjunto(kSoNaPrimeiraExecucaoCauda)) {
        esperadas2.erase(f);
    }
    compara(falhas(roda()), esperadas2);
    // The list of refusals alone would not show a statement that succeeds again and changes
    // something, such as a second registration of a screen.
    EXPECT_EQ(retrato(), antes);
}

}  // namespace teste_lotes_2017_07_cauda
}  // namespace zx

namespace zx {
namespace teste_lotes_2017_07_cauda {

// Adds tests on rows to the same prepared database. Nothing past step 17 has run when a test body
// starts, so each test chooses which rows exist before the new columns do.
class LotesFinaisDadosTest : public LotesFinais2017Test {
protected:
    // Lets the server compute the expected value with UDF_GERA_CRIPTOGRAFIA, so the tests pin down
    // which text goes into the function and not what the function makes of it. RDB$DATABASE has
    // exactly one row, which gives one result. The text is pasted between quotes, so it must not
    // contain an apostrophe.
    QString transforma(const QString& texto) {
        return valor(
            QStringLiteral(
                "SELECT UDF_GERA_CRIPTOGRAFIA(CAST('%1' AS VARCHAR(20))) FROM RDB$DATABASE")
                .arg(texto));
    }
};

// The rows are inserted without hashes, before the steps that add those columns, and must come out
// filled.
TEST_F(LotesFinaisDadosTest, ServiceOrdersAndCouponsGetTheirTransformedKeysAndHashes) {
    executa(QStringLiteral(
        "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO) VALUES (1, 25, '2017-07-03')"));
    executa(QStringLiteral(
        "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, DESCRICAO_PRODUTO, "
        "UNIDADE_PRODUTO, DATA_INCLUSAO) VALUES (1, 25, 3, 'X', 'UN', CURRENT_DATE)"));
    // Coupon 7 has no final date and coupon 8 has its own, so both branches of the date filling
    // are covered.
    executa(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, HORA, "
                       "DATA_FINAL_EMISSAO) "
                       "VALUES (1, '001', 2017, 7, '2017-07-01', '10:20:30', NULL)"));
    executa(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, HORA, "
                       "DATA_FINAL_EMISSAO) "
                       "VALUES (1, '001', 2017, 8, '2017-07-01', '10:20:30', '2017-07-02')"));
    // Only orders 19 to 21 are run; the rest of the batch is not needed for these columns.
    roda(19, 21);
    // The key joined as text, with no separator: 1 and 25 give 125, and item 3 gives 1253.
    EXPECT_EQ(valor(QStringLiteral("SELECT HASH_MD5 FROM MOV_ORDEM_SERVICO")),
              transforma(QStringLiteral("125")));
    EXPECT_EQ(valor(QStringLiteral("SELECT HASH_MD5 FROM MOV_IT_ORDEM_SERVICO")),
              transforma(QStringLiteral("1253")));
    // Coupon 7 takes its emission date, 2017-07-01, while coupon 8 keeps 2017-07-02.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT DATA_FINAL_EMISSAO FROM MOV_CUPOM_FISCAL ORDER BY NUMERO"))
            .join(','),
        "2017-07-01,2017-07-02");
    // Each coupon's digest depends on its own values: the copied final date enters it.
    const QStringList hashes =
        linhas(QStringLiteral("SELECT HASH_MD5 FROM MOV_CUPOM_FISCAL ORDER BY NUMERO"));
    // Fatal, because the lines after it index both elements.
    ASSERT_EQ(hashes.size(), 2);
    EXPECT_EQ(hashes[0].size(), 32);
    EXPECT_NE(hashes[0], hashes[1]);
    // The batch's marker is gone: a later run skips the service-order blocks.
    executa(QStringLiteral("UPDATE MOV_ORDEM_SERVICO SET HASH_MD5 = 'x'"));
    // The x put in by hand would be replaced by the transformed 125 if the step filled the hashes
    // again.
    roda(19, 19);
    EXPECT_EQ(valor(QStringLiteral("SELECT HASH_MD5 FROM MOV_ORDEM_SERVICO")), "x");
}

// Three states are compared in turn: untouched mirrors, mirrors that differ from their source, and
// a second company. Exclusão lists numbers that only the mirror has, Inclusão numbers that only
// the source has.
TEST_F(LotesFinaisDadosTest, MirrorProceduresFindMissingAndChangedRows) {
    // The coupons and the order must be there before the full run, since that run creates the
    // mirror tables and fills them from the existing rows.
    for (int n : {7, 8}) {
        executa(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO) VALUES "
                               "(1, '001', 2017, %1)")
                    .arg(n));
    }
    executa(QStringLiteral(
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO) VALUES (2, '001', 2017, 9)"));
    executa(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO) VALUES (1, 40)"));
    executa(
        QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, DATA_INCLUSAO) "
                       "VALUES (1, 40, 1, CURRENT_DATE)"));
    roda();
    struct Caso {
        const char* procedure;
        const char* evento;
        const char* esperado;
    };
    // Rows are joined by commas and columns by bars, so 8,11 means two rows and 40|1 one row with
    // two columns. The event goes through fromUtf8 because of its accented letters. The company
    // defaults to 1.
    const auto consulta = [&](const char* p, const char* e, int empresa = 1) {
        return linhas(QStringLiteral("SELECT * FROM %1('%2', %3)")
                          .arg(QLatin1String(p), QString::fromUtf8(e))
                          .arg(empresa))
            .join(',');
    };
    // Right after the fill every pair matches.
    static const Caso limpos[] = {
        {"PRO_ESPELHO_CUPOM_FISCAL", "Exclusão", ""}, {"PRO_ESPELHO_CUPOM_FISCAL", "Inclusão", ""},
        {"PRO_ESPELHO_DAV", "Exclusão", ""},          {"PRO_ESPELHO_DAV", "Inclusão", ""},
        {"PRO_ESPELHO_IT_DAV", "Exclusão", ""},       {"PRO_ESPELHO_IT_DAV", "Inclusão", ""},
    };
    for (const Caso& c : limpos) {
        // All cases share one comparison line, so the trace is what names the procedure and event
        // that failed.
        SCOPED_TRACE(std::string(c.procedure) + " " + c.evento);
        EXPECT_EQ(consulta(c.procedure, c.evento), QString::fromLatin1(c.esperado));
    }
    // A mirror row changed behind the system's back: coupon 8's mirror now names 5.
    db::Statement st(db(),
                     "UPDATE MOV_CUPOM_FISCAL_ESPELHO SET NUMERO = UDF_GERA_CRIPTOGRAFIA(CAST('5' "
                     "AS VARCHAR(15))) "
                     "WHERE NUMERO = UDF_GERA_CRIPTOGRAFIA(CAST('8' AS VARCHAR(15)))");
    // Mirror numbers are stored transformed, so both the number searched for and the new one pass
    // through the same function; a plain 8 would match no row.
    st.execute();
    st.close();
    // A coupon inserted without its mirror row, and a sales order deleted with its mirror left.
    executa(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, HASH_MD5, "
                       "NUMERO_SERIE_CRIPTOGRAFADO, "
                       "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '001', "
                       "2017, 11, 'h', 's', 'e', 't')"));
    // The items are deleted first and the order after them. Both mirrors stay, which is what the
    // DAV procedures must report below.
    executa(QStringLiteral("DELETE FROM MOV_IT_PEDIDO_VENDA"));
    executa(QStringLiteral("DELETE FROM MOV_PEDIDO_VENDA"));
    // Coupon 8 no longer finds itself in the mirror, so one change shows on both sides: 5 exists
    // only in the mirror and 8 only in the source. Coupon 11 joins 8 because it has no mirror row.
    // An unknown event returns no rows, and with the orders gone there is nothing to include for
    // the DAV.
    static const Caso casos[] = {
        {"PRO_ESPELHO_CUPOM_FISCAL", "Exclusão", "5"},
        {"PRO_ESPELHO_CUPOM_FISCAL", "Inclusão", "8,11"},
        {"PRO_ESPELHO_CUPOM_FISCAL", "Outro", ""},
        {"PRO_ESPELHO_DAV", "Exclusão", "40"},
        {"PRO_ESPELHO_IT_DAV", "Exclusão", "40|1"},
        {"PRO_ESPELHO_DAV", "Inclusão", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.evento);
        EXPECT_EQ(consulta(c.procedure, c.evento), QString::fromLatin1(c.esperado));
    }
    // Only the company asked for is seen.
    executa(QStringLiteral("DELETE FROM MOV_CUPOM_FISCAL WHERE EMPRESA = 2"));
    // Coupon 9 was mirrored for company 2 and is now deleted there. It must appear for that
    // company alone, while company 1 still reports just its 5.
    EXPECT_EQ(consulta("PRO_ESPELHO_CUPOM_FISCAL", "Exclusão", 2), "9");
    EXPECT_EQ(consulta("PRO_ESPELHO_CUPOM_FISCAL", "Exclusão", 1), "5");
}

// Here the full run comes first, because the pre-sale tables do not exist before it.
TEST_F(LotesFinaisDadosTest, PreSalesReferToCouponsAndDeleteTheirItems) {
    roda();
    // The company row is added only if it is absent, so the test works whether or not the prepared
    // database already has company 1, without a duplicate key.
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = 1")) == "0") {
        executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO, HASH_MD5) VALUES (1, 'h')"));
    }
    // Person 1 serves as both customer and seller of the pre-sales below.
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO) VALUES (1)"));
    executa(QStringLiteral(
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, HASH_MD5) VALUES (1, 10, 'x')"));
    executa(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, HASH_MD5, "
                       "NUMERO_SERIE_CRIPTOGRAFADO, "
                       "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '001', "
                       "2017, 7, 'h', 's', 'e', 't')"));
    // The first marker is the pre-sale number and the second the coupon number. Status, promotion
    // switch and total are left out on purpose, so that their defaults can be read back.
    const QString pre = QStringLiteral(
        "INSERT INTO MOV_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, VENDEDOR, "
        "CAIXA_ECF, ANO_ECF, NUMERO_ECF, HASH_MD5, EMISSAO_CRIPTOGRAFADO) "
        "VALUES (1, %1, 1, CURRENT_DATE, 1, '001', 2017, %2, 'h', 'e')");
    EXPECT_ANY_THROW(executa(pre.arg(1).arg(8)));  // no such coupon
    // Pre-sale 2 points at coupon 7, which exists. The refused pre-sale 1 left no row, so the
    // query that follows reads this one.
    executa(pre.arg(2).arg(7));
    // Three defaults in one string: Pendente, then 1 for the promotion switch, then a total of 0.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT STATUS || UTILIZAR_PRECO_PROMOCAO || CAST(TOTAL_PRODUTO AS INTEGER) "
                  "FROM MOV_REGISTRO_PRE_VENDA")),
              "Pendente10");
    // Item 1 leaves ITEM_CANCELADO out, so its marker texts are empty and the default applies;
    // item 2 names the column and gives Sim. The column and its value must appear or vanish
    // together, or the two halves of the INSERT would not match.
    for (int seq : {1, 2}) {
        executa(QStringLiteral("INSERT INTO MOV_IT_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, SEQ, "
                               "PRODUTO, DATA_INCLUSAO, HASH_MD5%1) "
                               "VALUES (1, 2, %2, 10, CURRENT_DATE, 'h'%3)")
                    .arg(seq == 2 ? QStringLiteral(", ITEM_CANCELADO") : QString())
                    .arg(seq)
                    .arg(seq == 2 ? QStringLiteral(", 'Sim'") : QString()));
    }
    EXPECT_EQ(
        valor(QStringLiteral("SELECT ITEM_CANCELADO FROM MOV_IT_REGISTRO_PRE_VENDA WHERE SEQ = 1")),
        QStringLiteral("Não"));
    // Only the pre-sale is deleted here; the database has to remove both items by itself.
    executa(QStringLiteral("DELETE FROM MOV_REGISTRO_PRE_VENDA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_REGISTRO_PRE_VENDA")), "0");
}

// Covers the filling of new columns from existing data, then a second run in which the same
// columns are found already present and must keep their contents.
TEST_F(LotesFinaisDadosTest, PersonsAndOrderItemsGetTheirValuesOnlyWhenTheColumnIsAdded) {
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO) VALUES (1)"));
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO) VALUES (2)"));
    // The latest date is in the middle, so neither the first nor the last coupon inserted gives
    // the right answer; only the greatest emission does. All three belong to person 1, and person
    // 2 has none.
    static const char* const kEmissoes[] = {"2017-03-05", "2017-06-01", "2016-12-31"};
    int n = 0;
    for (const char* e : kEmissoes) {
        executa(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                               "CLIENTE, EMISSAO) VALUES (1, '001', 2017, %1, 1, '%2')")
                    .arg(++n)
                    .arg(QLatin1String(e)));
    }
    executa(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO) VALUES (1, 40)"));
    // Item 1 has a discount of 10 percent on 200, and item 2 has no percentage at all.
    executa(QStringLiteral(
        "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, DATA_INCLUSAO, VALOR, "
        "PERCENTUAL_DESCONTO) VALUES (1, 40, 1, CURRENT_DATE, 200, 10)"));
    executa(QStringLiteral(
        "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, DATA_INCLUSAO, VALOR) "
        "VALUES (1, 40, 2, CURRENT_DATE, 50)"));
    roda();
    // Person 1 gets the date of the latest coupon and a CLI_SPC of 1. In SQL, joining text with a
    // null gives null, so the missing date of person 2 makes the whole row read <null>.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLI_DATA_ULTIMA_ATUALIZACAO || '|' || CLI_SPC FROM "
                                    "CAD_PESSOA ORDER BY CADASTRO"))
                  .join(','),
              "2017-06-01|1,<null>");
    // 200 less 10 percent is 180. Without a percentage the new column stays null; it does not take
    // over the 50.
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_COM_DESCONTO FROM MOV_IT_PEDIDO_VENDA "
                                    "ORDER BY SEQ"))
                  .join(','),
              "180,<null>");
    // A second run leaves the values of columns it finds alone.
    executa(
        QStringLiteral("UPDATE CAD_PESSOA SET CLI_DATA_ULTIMA_ATUALIZACAO = NULL, "
                       "CLI_SPC = '2'"));
    // Values that no filling rule here would produce, so a repeated filling could not be mistaken
    // for kept data.
    executa(QStringLiteral("UPDATE MOV_IT_PEDIDO_VENDA SET VALOR_COM_DESCONTO = 7"));
    roda();
    // The letter n stands for a date still null. Had the step filled the columns again, person 1
    // would show 2017-06-01 instead.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(CLI_DATA_ULTIMA_ATUALIZACAO, 'n') || "
                                    "CLI_SPC FROM CAD_PESSOA ORDER BY CADASTRO"))
                  .join(','),
              "n2,n2");
    // Two items of 7 each; recalculating item 1 would bring back its 180.
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(VALOR_COM_DESCONTO) FROM MOV_IT_PEDIDO_VENDA")),
              "14");
}

// Rights given on the old screen must move to the new one during the run that introduces it, and a
// later run must not multiply them.
TEST_F(LotesFinaisDadosTest, TheSupplierPaymentScreenTakesOverThePayablesScreenRightsOnce) {
    executa(
        QStringLiteral("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO) VALUES "
                       "(900, 'frmmov_contas_pagar', 'BAIXA CONTAS PAGAR')"));
    // The four switches alternate between Sim and Não, so swapped neighbouring columns would show
    // in the result.
    executa(
        QStringLiteral("INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, "
                       "TELA_SISTEMA, PERMITE_CONSULTAR, PERMITE_GRAVAR, PERMITE_EXCLUIR, "
                       "USA_SENHA_PREVENCAO_ALTERACAO) VALUES (1, 5, 900, 'Sim', 'Não', "
                       "'Sim', 'Não')"));
    roda();
    const QString direitos = QStringLiteral(
        "SELECT T.NOME || '|' || P.USUARIO_SISTEMA || '|' || P.PERMITE_CONSULTAR || "
        "P.PERMITE_GRAVAR || P.PERMITE_EXCLUIR || P.USA_SENHA_PREVENCAO_ALTERACAO FROM "
        "CAD_PRIVILEGIO_ACESSO P JOIN CAD_TELA_SISTEMA T ON T.CADASTRO = P.TELA_SISTEMA");
    // A single row, now under the new screen: the right was moved and not copied, with the user
    // and all four switches unchanged.
    EXPECT_EQ(linhas(direitos).join(','),
              QStringLiteral("frmmov_contas_pagar_fornecedor|5|SimNãoSimNão"));
    // The old screen keeps its name and number and only its description changes.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT DESCRICAO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_contas_pagar'")),
              "BAIXA CONTAS PAGAR (FILTRO)");
    // Rights granted again on the old screen stay there on a later run.
    executa(
        QStringLiteral("INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, "
                       "TELA_SISTEMA, PERMITE_CONSULTAR) VALUES (1, 6, 900, 'Sim')"));
    roda();
    // One row for user 5 and one for user 6. Copying either of them to another screen would make
    // it three.
    EXPECT_EQ(linhas(direitos + QStringLiteral(" ORDER BY 1")).size(), 2);
}

// Receivables that exist before the column NUMERO_DOCUMENTO must receive a value for it: the
// coupon's printed number where there is a usable one, otherwise the receivable's own number.
TEST_F(LotesFinaisDadosTest, ReceivablesTakeTheirCouponNumberOrTheirOwn) {
    executa(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                       "NUMERO_CUPOM_FISCAL) VALUES (1, '001', 17, 7, 555)"));
    // Coupon 9 exists but its number is 0, which must count as having none.
    executa(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                       "NUMERO_CUPOM_FISCAL) VALUES (1, '001', 17, 9, 0)"));
    struct Caso {
        const char* documento;
        int numero;
        int esperado;
    };
    // Coupon 7 supplies 555. For 8 there is no coupon and for 9 only a 0, so both keep their own
    // number. The NF numbered 7 keeps its 7 although a coupon 7 exists, because the document type
    // differs.
    static const Caso casos[] = {{"CF", 7, 555}, {"CF", 8, 8}, {"CF", 9, 9}, {"NF", 7, 7}};
    for (const Caso& c : casos) {
        // Company, CAIXA and the series 17 repeat the values of the coupons, whose ANO is 17 here
        // and not 2017, so the cases differ only in document type and number.
        executa(QStringLiteral("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, "
                               "CLIENTE, NUMERO, SERIE, PARCELA) "
                               "VALUES (1, '001', '%1', 1, %2, '17', 1)")
                    .arg(QLatin1String(c.documento))
                    .arg(c.numero));
    }
    roda();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.documento) + " " + std::to_string(c.numero));
        // The number 7 occurs under both CF and NF, so the document type is needed to pick one
        // row.
        EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM MOV_CONTAS_RECEBER WHERE "
                                       "DOCUMENTO = '%1' AND NUMERO = %2")
                            .arg(QLatin1String(c.documento))
                            .arg(c.numero)),
                  QString::number(c.esperado));
    }
    // Deleting a forecast removes its items.
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = 1")) == "0") {
        executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO, HASH_MD5) VALUES (1, 'h')"));
    }
    // The forecast below names person 1 as its supplier.
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO) VALUES (1)"));
    executa(
        QStringLiteral("INSERT INTO MOV_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, "
                       "EMISSAO, PREVISAO_FATURAMENTO) "
                       "VALUES (1, 1, 1, CURRENT_DATE, CURRENT_DATE)"));
    executa(
        QStringLiteral("INSERT INTO MOV_IT_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, VALOR) "
                       "VALUES (1, 1, 1, 10)"));
    // The item is not deleted here, so a count of 0 shows that the database removed it along with
    // its forecast.
    executa(QStringLiteral("DELETE FROM MOV_PREVISAO_PEDIDO_COMPRA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_PREVISAO_PEDIDO_COMPRA")), "0");
}

// An equipment description of 50 grows to 80: the service-order trigger that reads it is
// installed again through the installer the engine's lists hold, and the order triggers end on.
TEST_F(LotesFinaisDadosTest, ANarrowEquipmentDescriptionGrowsAndItsOrderTriggerComesBack) {
    // The full run gives the starting state, with the equipment table and the order triggers in
    // the form the batches leave them.
    roda();
    // The column is dropped and added again because Firebird does not allow ALTER to shorten a
    // VARCHAR.
    executa(QStringLiteral("ALTER TABLE CAD_EQUIPAMENTO DROP DESCRICAO"));
    executa(QStringLiteral("ALTER TABLE CAD_EQUIPAMENTO ADD DESCRICAO VARCHAR(50)"));
    // Of what concerns the orders and the equipment, only the switches of the trigger just
    // dropped and of the two order triggers this database never had are refused.
    static const char* const kRecusadas[] = {
        "ALTER TRIGGER MOV_ORDEM_SERVICO_02 INACTIVE",
        "ALTER TRIGGER MOV_ORDEM_SERVICO_01 INACTIVE",
        "ALTER TRIGGER MOV_ORDEM_SERVICO_01 ACTIVE",
        "ALTER TRIGGER MOV_ORDEM_SERVICO_04 INACTIVE",
        "ALTER TRIGGER MOV_ORDEM_SERVICO_04 ACTIVE",
    };
    std::set<QString> obtidas;
    // Only order 34 is repeated. Its other refusals do not matter here, so just the lines about
    // order triggers and equipment are kept. The underscore at the end of MOV_ORDEM_SERVICO_
    // matches trigger names but not statements on the table itself.
    for (const QString& f : falhas(roda(34, 34))) {
        if (f.contains(QLatin1String("MOV_ORDEM_SERVICO_")) ||
            f.contains(QLatin1String("CAD_EQUIPAMENTO"))) {
            obtidas.insert(f);
        }
    }
    // Trigger 02 is missing only from the INACTIVE side: it is gone when the triggers are switched
    // off and installed again by the time they are switched on. Triggers 01 and 04 are refused
    // both times.
    compara(obtidas, conjunto(kRecusadas));
    EXPECT_EQ(obtem_tamanho_campo(db(), "DESCRICAO", "CAD_EQUIPAMENTO"), 80);
    // Triggers 02 and 03 must both end active, shown by the 0 after each name. TRIM removes the
    // blanks with which Firebird pads catalog names, which would otherwise stand before the colon.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) || ':' || "
                                    "RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE "
                                    "RDB$RELATION_NAME = 'MOV_ORDEM_SERVICO' AND "
                                    "RDB$TRIGGER_NAME IN ('MOV_ORDEM_SERVICO_02', "
                                    "'MOV_ORDEM_SERVICO_03') ORDER BY 1"))
                  .join(','),
              "MOV_ORDEM_SERVICO_02:0,MOV_ORDEM_SERVICO_03:0");
}

}  // namespace teste_lotes_2017_07_cauda
}  // namespace zx
