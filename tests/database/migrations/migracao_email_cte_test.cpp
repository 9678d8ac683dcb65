/*
 * Runs two neighbouring update steps on a database brought up to just before them, then checks the
 * schema they leave and what they do to existing rows. One test compares the failed statements and
 * the catalogue with the tables of expectations below, on a first and a second run. The others
 * follow one pattern: shape the old columns and rows, call roda_passos, and read the result
 * through SQL, often spoiling a value and running again to see whether the steps touch it a second
 * time. Data meant to be converted has to go in before the first run, because several fills happen
 * only in the run that adds their column.
 */
#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <set>
#include <tuple>
#include <vector>

namespace zx {
namespace teste_migracao_email_cte {

using test::compara;
using test::conjunto;
using test::falhas;

// Statements of the two steps that fail by design on a database brought through every step
// before them, known by their first line (and the second when the first only names the table).
const char* const kFalhasPrimeiraExecucao[] = {
    // The current sales-order history reads MOV_PEDIDO_VENDA.FORNECEDOR, which a 2019 step adds;
    // the contact widening reinstalls it only once, so the second run does not try again.
    "CREATE OR ALTER PROCEDURE PRO_HIST_PEDIDO_VENDA (",
    // Old NFS-e, invoice and carrier columns dropped without an existence test that this
    // database never had.
    "ALTER TABLE CAD_EMPRESA DROP UTILIZA_NFSE",
    "ALTER TABLE CAD_EMPRESA DROP NFSE_ENDERECO_WEB_SERVICE_URL",
    "ALTER TABLE CAD_EMPRESA DROP NFSE_ENDERECO_WEB_SERVICE_WSDL",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA DROP PROTOCOLO_ENVIO_NFSE",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA DROP NUMERO_LOTE_NFSE",
    "ALTER TABLE CAD_PESSOA DROP TRA_CIOT",
    // The product delete trigger's first install names the product change log, which this
    // step creates later; it goes in again once the log exists.
    "CREATE OR ALTER TRIGGER CAD_PRODUTO_02 FOR CAD_PRODUTO",
    // The service-order triggers are switched off before their installers first create them;
    // trigger _04 belongs to older schemas and no installer writes it.
    "ALTER TRIGGER MOV_ORDEM_SERVICO_01 INACTIVE",
    "ALTER TRIGGER MOV_ORDEM_SERVICO_02 INACTIVE",
    "ALTER TRIGGER MOV_ORDEM_SERVICO_04 INACTIVE",
    "ALTER TRIGGER MOV_ORDEM_SERVICO_04 ACTIVE",
};

// On a second run these fail as well: the manifest trigger is a plain CREATE and the model-65
// row is inserted without a test.
const char* const kFalhasSegundaExecucao[] = {
    "CREATE TRIGGER MOV_MANIFESTO_DOC_ELETRONICO_01 FOR MOV_MANIFESTO_DOC_ELETRONICO",
    "INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO)",
};

// First-run failures that do not come back: they belong to reinstalls, fills and switches that
// run only in the run that made their change.
const char* const kSoNaPrimeiraExecucao[] = {
    "CREATE OR ALTER PROCEDURE PRO_HIST_PEDIDO_VENDA (",
    "CREATE OR ALTER TRIGGER CAD_PRODUTO_02 FOR CAD_PRODUTO",
    "ALTER TRIGGER MOV_ORDEM_SERVICO_01 INACTIVE",
    "ALTER TRIGGER MOV_ORDEM_SERVICO_02 INACTIVE",
};

// Looked up by name alone after the first run; what the tables contain is covered by kColunas and
// kChavesEstrangeiras. CAD_IT_PRODUTO_LISTA_COR is absent on purpose, as the steps move its rows
// to CAD_IT_PRODUTO_VARIACAO and drop it.
const char* const kTabelas[] = {
    "CAD_EMAIL_CONFIGURACAO_CONTA",
    "MOV_EMAIL",
    "MOV_IT_EMAIL_ANEXO",
    "MOV_IT_EMAIL_DESTINATARIO",
    "CAD_REGISTRO_TELA_FAVORITO",
    "MOV_CONHECIMENTO_TRANSPORTE",
    "MOV_IT_CONHECIMENTO_TRANSPORTE",
    "MOV_NOTA_FISCAL_VENDA_D",
    "CAD_IT_PRODUTO_ESPECIF_TECNICA",
    "CAD_ESPECIFICACAO_TECNICA",
    "CAD_IT_ESPECIFICACAO_TECNICA",
    "CAD_ESTRUTURA_PRODUTO",
    "CAD_IT_PRODUTO_FOTO",
    "CAD_IT_PRODUTO_DIMENSAO",
    "CAD_CONJUNTO_PRODUTO",
    "CAD_IT_CONJUNTO_PRODUTO",
    "CAD_IT_CONJUNTO_PRODUTO_FOTO",
    "CAD_IT_PRODUTO_VARIACAO",
    "CAD_COR_PRODUTO",
    "CAD_IT_PRODUTO_ALTERACAO",
    "CAD_CAMPOS_CARTA_CORRECAO_CTE",
    "MOV_CARTA_CORRECAO_CTE",
    "MOV_IT_CARTA_CORRECAO_CTE",
    "MOV_REGISTRO_NF_DESTINADA",
    "CAD_VEICULO_TRANSPORTADORA",
    "CAD_CONDUTOR_VEICULO",
    "CAD_IT_ROTA_ESTADO",
    "MOV_MANIFESTO_DOC_ELETRONICO",
    "MOV_IT_MANIFESTO_DOCUMENTO",
    "MOV_IT_MANIFESTO_CONDUTOR",
    "MOV_IT_MANIFESTO_CI_CARREGA",
    "MOV_MALA_DIRETA",
    "MOV_IT_MALA_DIRETA",
    "CAD_IT_PESSOA_ENDERECO",
    "MOV_BORDERO",
    "MOV_IT_BORDERO",
};

// A suffix such as _001 is a company number, so MOV_EMAIL_001 and MOV_EMAIL_002 count separately
// for companies 1 and 2. Names without a suffix are one generator shared by the whole database.
const char* const kGeradores[] = {
    "CAD_EMAIL_CONFIGURACAO_CONTA",
    "MOV_EMAIL_001",
    "MOV_EMAIL_002",
    "CAD_ESPECIFICACAO_TECNICA_001",
    "CAD_ESPECIFICACAO_TECNICA_002",
    "CAD_CONJUNTO_PRODUTO_001",
    "CAD_CONJUNTO_PRODUTO_002",
    "CAD_COR_PRODUTO_001",
    "CAD_COR_PRODUTO_002",
    "CAD_CAMPOS_CARTA_CORRECAO_CTE",
    "CAD_CONDUTOR_VEICULO",
    "MOV_MALA_DIRETA_001",
    "MOV_BORDERO_001",
    "MOV_BORDERO_002",
};

// These must exist and be switched on when the run ends. MOV_ORDEM_SERVICO_01 and _02 matter most
// here: the attempts to switch them off fail, as kFalhasPrimeiraExecucao expects, and the later
// install has to leave them active all the same. MOV_ORDEM_SERVICO_04 is left out because nothing
// creates it.
const char* const kTriggers[] = {
    "MOV_EMAIL_01",
    "MOV_CONHECIMENTO_TRANSPORTE_01",
    "CAD_ESPECIFICACAO_TECNICA_01",
    "CAD_CONJUNTO_PRODUTO_01",
    "CAD_PRODUTO_04",
    "MOV_CARTA_CORRECAO_CTE_01",
    "CAD_ROTA_01",
    "MOV_MANIFESTO_DOC_ELETRONICO_01",
    "MOV_MALA_DIRETA_01",
    "MOV_ORDEM_SERVICO_01",
    "MOV_ORDEM_SERVICO_02",
};

// Checked here for existence only; the rows this procedure returns are checked in
// TheCouponPaymentListingGivesTheLinesByCondition.
const char* const kProcedures[] = {
    "PRO_MOV_CUPOM_CONDICAO_PAGTO",
};

// Table and the number of foreign keys it ends with.
const std::pair<const char*, int> kChavesEstrangeiras[] = {
    {"MOV_EMAIL", 2},
    {"MOV_IT_EMAIL_ANEXO", 2},
    {"MOV_IT_EMAIL_DESTINATARIO", 2},
    {"CAD_REGISTRO_TELA_FAVORITO", 3},
    {"MOV_CONHECIMENTO_TRANSPORTE", 4},
    {"MOV_IT_CONHECIMENTO_TRANSPORTE", 1},
    {"MOV_NOTA_FISCAL_VENDA_D", 1},
    {"CAD_VEICULO_TRANSPORTADORA", 1},
    {"CAD_CONDUTOR_VEICULO", 1},
    {"CAD_IT_ROTA_ESTADO", 1},
    {"MOV_MANIFESTO_DOC_ELETRONICO", 4},
    {"MOV_IT_MANIFESTO_DOCUMENTO", 1},
    {"MOV_IT_MANIFESTO_CONDUTOR", 1},
    {"MOV_IT_MANIFESTO_CI_CARREGA", 2},
};

// Column, and whether it ends NOT NULL.
const std::tuple<const char*, const char*, bool> kColunas[] = {
    {"CAD_CLASSIFICACAO_FISCAL", "ALIQUOTA_IMPOSTO_ESTADUAL", false},
    {"CAD_CLASSIFICACAO_FISCAL", "ALIQUOTA_IMPOSTO_MUNICIPAL", false},
    {"CAD_EMAIL_CONFIGURACAO_CONTA", "USA_AUTENTICACAO", true},
    {"CAD_EMAIL_CONFIGURACAO_CONTA", "NOME", false},
    {"MOV_IT_EMAIL_DESTINATARIO", "EMAIL_ENVIADO", true},
    {"CAD_REGISTRO_TELA_FAVORITO", "FAVORITO", true},
    {"MOV_IT_PEDIDO_COMPRA", "ITEM_CANCELADO", true},
    {"MOV_ORDEM_SERVICO", "HORA_EMISSAO_ORDEM_SERVICO", false},
    {"MOV_ORDEM_SERVICO", "TIPO_GARANTIA", false},
    {"CAD_USUARIO_SISTEMA", "USA_MENU_ACESSO_FAVORITO", false},
    {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "VALOR_ORIGINAL", false},
    {"MOV_IT_PEDIDO_VENDA", "REFERENCIA", false},
    {"MOV_IT_CUPOM_FISCAL", "REFERENCIA_PRODUTO", false},
    {"MOV_IT_ORDEM_SERVICO", "REFERENCIA_PRODUTO", false},
    {"CAD_EMPRESA", "NAO_ALTERA_PV_ORCAMENTO", false},
    {"CAD_EMPRESA", "MODALIDADE_FRETE_NFE", false},
    {"CAD_CONDUTOR_VEICULO", "TRANSPORTADORA", true},
    {"MOV_MANIFESTO_DOC_ELETRONICO", "VEICULO_TRACAO", true},
    {"MOV_NOTA_FISCAL_VENDA_D", "NUMERO_BLOCO", true},
    {"CAD_USUARIO_SISTEMA", "CADASTRO_PRECO_CUSTO_PRODUTO", true},
    {"MOV_CONHECIMENTO_TRANSPORTE", "PLACA", false},
    {"MOV_CONHECIMENTO_TRANSPORTE", "NOME_PAIS_TOMADOR", false},
    {"MOV_IT_NOTA_VENDA_PRODUTO", "COMPLEMENTO", false},
    {"MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_IMPOSTO_MUNICIPAL", false},
    {"MOV_IT_NOTA_VENDA_SERVICO", "ALIQUOTA_IMPOSTO_ESTADUAL", false},
    {"MOV_IT_CUPOM_FISCAL", "ALIQUOTA_IMPOSTO_IMPORTACAO", false},
    {"CAD_PRODUTO", "OBSERVACAO_SITE", false},
    {"CAD_ESTRUTURA_PRODUTO", "SEO_TEXTO_RODAPE", false},
    {"CAD_CONJUNTO_PRODUTO", "OBSERVACAO", false},
    {"MOV_EMAIL", "REGISTRO_EXCLUIDO", false},
    {"CAD_PRIVILEGIO_ACESSO", "CAMPO_INICIAL", false},
    {"MOV_IT_ORDEM_SERVICO", "HORA_CANCELAMENTO", false},
    {"MOV_CUPOM_FISCAL_REDUCAO_Z", "TIPO_IMPRESSORA_FISCAL", false},
    {"MOV_CONTAS_RECEBER", "BORDERO_CONTA", false},
    {"CAD_NATUREZA_OPERACAO", "DEVOLUCAO", false},
    {"CAD_EMPRESA", "TOMADOR_CTE", false},
};

// Screen and whether it is registered inactive and blocked.
const std::pair<const char*, bool> kTelas[] = {
    {"frmcad_email_configuracao_conta", false},
    {"frmmov_email", false},
    {"frmmov_boleto_retorno", false},
    {"frmmov_email_gerenciamento", false},
    {"frmmov_conhecimento_transporte", false},
    {"frmmov_conhecimento_transporte_gerenciar_cte", false},
    {"frmmov_nota_fiscal_venda_serie_d", false},
    {"frmrel_alteracao_preco_venda_produto", false},
    {"frmcad_especificacao_tecnica", false},
    {"frmcad_estrutura_produto", false},
    {"frmrel_estoque_produto_sem_movimentacao", false},
    {"frmrel_conhecimento_transporte_resumido", false},
    {"frmcad_conjunto_produto", false},
    {"frmcad_cor_produto", false},
    {"frmmov_nota_fiscal_servico", false},
    {"frmmov_nota_fiscal_venda_gerenciar_nfse", false},
    {"frmmov_carta_correcao_cte", false},
    {"frmrel_produto_por_fornecedor", false},
    {"frmmov_exportacao_site", true},
    {"frmcad_condutor_veiculo", false},
    {"frmmov_manifesto_documento_fiscal", false},
    {"frmmov_manifesto_documento_fiscal_gerenciar", false},
    {"frmmov_mala_direta", false},
    {"frmmov_importacao_site", true},
    {"frmmov_alteracao_preco_produto_site", true},
    {"frmrel_balancete_financeiro_diario_resumido", false},
    {"frmmov_nota_fiscal_venda_carta_correcao", false},
    {"frmmov_bordero", false},
    {"frmrel_cupom_fiscal_item_cancelado", false},
};

// Each test gets a database standing just before the two steps and decides for itself when to run
// them. Whatever is inserted before roda_passos plays the part of a customer's existing data;
// whatever is inserted after it meets the new keys and triggers.
class MigracaoEmailCteTest : public test::CadeiaAtualizacaoTest {
protected:
    // The same mark opens the range in roda_passos. The two have to change together, otherwise the
    // database would not stand directly before the first step that is run.
    MigracaoEmailCteTest() : CadeiaAtualizacaoTest({2017, 7, 36}) {}
    void SetUp() override {
        CadeiaAtualizacaoTest::SetUp();
        // Static, so the count goes on across the fixture objects that the test framework builds
        // anew for each test. The first test gets programa_1, the next programa_2, and files
        // written by one are not found by another.
        static int contador = 0;
        // The program's own folder, where the web-shop files go.
        diretorio_programa = QString::fromStdString(test::tempDir()) +
                             QStringLiteral("/programa_%1").arg(++contador);
        // Only the program folder itself is made here. Its Temp subfolder is left to the steps,
        // and CompanySettingsAndTheSoftwareHouseRowAreWrittenOnEveryRun relies on that when it
        // checks that Temp exists.
        QDir().mkpath(diretorio_programa);
    }
    // Runs both steps and returns the text of the log. It may be called again in the same test:
    // the steps then run over the database as the first call and the statements since have left
    // it, which is how the tests imitate a repeated update.
    QString roda_passos() { return roda({2017, 7, 36}, {2017, 7, 37}); }

    // toInt gives 0 for text that is not a number, so this suits COUNT queries, which always
    // return exactly one numeric row.
    int conta(const QString& sql) { return valor(sql).toInt(); }
    // Counts constraints, not columns, so a key over two columns adds 1. The name has to be in
    // capitals, as Firebird stores unquoted names in its system tables; the blanks that pad the
    // stored name do not disturb the comparison.
    int chaves_estrangeiras(const char* tabela) {
        return conta(
            QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE "
                           "RDB$RELATION_NAME = '%1' AND RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")
                .arg(QLatin1String(tabela)));
    }
    // Returns the catalogue's flag as text: "0" for a trigger that fires, "1" for one that is
    // switched off. The name says inactive, so the wanted answer in these tests is "0".
    QString trigger_inativo(const char* nome) {
        return valor(
            QStringLiteral(
                "SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                .arg(QLatin1String(nome)));
    }
    // The second argument uses the database's own switch values: "2" means the company works with
    // product references, "1" that it does not. The other columns are left to their defaults or
    // null, which lets a test see what the steps fill in.
    void empresa(int codigo, const char* usa_referencia) {
        executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO, USA_REFERENCIA_COMPRA_VENDA) "
                               "VALUES (%1, '%2')")
                    .arg(codigo)
                    .arg(QLatin1String(usa_referencia)));
    }
};

// The order matters: first run, checks on its result, snapshot, second run, comparison with the
// snapshot. The statements between the snapshot and the second run only read, so a difference at
// the end can come only from the second run.
TEST_F(MigracaoEmailCteTest, AFullRunCreatesEveryObjectAndASecondRunAddsOnlyExpectedFailures) {
    // The failures are compared as a whole set. A statement that starts to fail shows up, and so
    // does an expected failure that stops happening; in either case the lists above have to be
    // brought into line.
    compara(falhas(roda_passos()), conjunto(kFalhasPrimeiraExecucao));
    for (const char* t : kTabelas) {
        EXPECT_TRUE(verifica_tabela_existe(db(), t)) << t;
    }
    for (const char* g : kGeradores) {
        EXPECT_TRUE(verifica_gerador_existe(db(), g)) << g;
    }
    for (const char* t : kTriggers) {
        EXPECT_EQ(trigger_inativo(t), "0") << t;
    }
    for (const char* p : kProcedures) {
        EXPECT_EQ(conta(QStringLiteral(
                            "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'")
                            .arg(QLatin1String(p))),
                  1)
            << p;
    }
    for (const auto& [t, n] : kChavesEstrangeiras) {
        EXPECT_EQ(chaves_estrangeiras(t), n) << t;
    }
    // The catalogue holds 1 for NOT NULL and null for a column that accepts nulls, and COALESCE
    // turns that null into 0. So USA_AUTENTICACAO has to give "1" and NOME "0". A column that does
    // not exist has no row here, so COALESCE does not supply a 0 for it.
    for (const auto& [t, c, obrigatoria] : kColunas) {
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
                                       "WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'")
                            .arg(QLatin1String(t), QLatin1String(c))),
                  obrigatoria ? "1" : "0")
            << t << "." << c;
    }
    // The two switches are read as one text: "11" is neither inactive nor blocked, "22" is both.
    // Comparing the list of rows, not a single value, also demands that the screen is registered
    // exactly once; a duplicate would give two entries.
    for (const auto& [t, bloqueada] : kTelas) {
        EXPECT_EQ(linhas(QStringLiteral("SELECT INATIVO || BLOQUEADO FROM CAD_TELA_SISTEMA WHERE "
                                        "NOME = '%1'")
                             .arg(QLatin1String(t))),
                  QStringList{QString::fromLatin1(bloqueada ? "22" : "11")})
            << t;
    }
    // Module and routine decide where the screen belongs, and are checked for this one screen. The
    // bar keeps the two numbers apart, so 4 and 3 cannot be mistaken for a single 43.
    EXPECT_EQ(valor(QStringLiteral("SELECT MODULO_SISTEMA || '|' || ROTINA_SISTEMA FROM "
                                   "CAD_TELA_SISTEMA WHERE NOME = 'frmmov_boleto_retorno'")),
              "4|3");
    // obtem_tamanho_campo takes the field first and the table second, while verifica_campo_existe
    // and obtem_tipo_campo take the table first. Keep this in mind when copying one of these
    // calls, since all the arguments are plain text and the compiler accepts either order.
    EXPECT_EQ(obtem_tamanho_campo(db(), "CLI_CONTATO", "CAD_PESSOA"), 80);
    EXPECT_EQ(obtem_tamanho_campo(db(), "FONE_01", "CAD_PESSOA"), 15);

    // Taken after the first run has done its work, as the reference for the comparison at the end
    // of the test.
    const QStringList antes = retrato();
    EXPECT_FALSE(verifica_tabela_existe(db(), "CAD_IT_PRODUTO_LISTA_COR"));
    // TOMADOR_SERVICO_CTE exists only for a while within a run, as a stop on the way to the text
    // column TOMADOR_CTE. TheCompanyCtePayerBecomesTextOnceAndIsNotAddedAgain follows that path in
    // detail.
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_EMPRESA", "TOMADOR_SERVICO_CTE"));
    EXPECT_EQ(obtem_tamanho_campo(db(), "DESCRICAO", "CAD_CONJUNTO_PRODUTO"), 120);
    // The company's CT-e defaults point at operation natures and persons.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S.RDB$FIELD_NAME FROM "
                  "RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                  "C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = 'CAD_EMPRESA' AND "
                  "C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND S.RDB$FIELD_NAME LIKE '%CTE%' ORDER "
                  "BY 1) S")),
              "CFOP_CTE_EXTERNA,CFOP_CTE_INTERNA,REMETENTE_PADRAO_CTE");
    // The row comes from a plain INSERT. That is why the same statement is listed in
    // kFalhasSegundaExecucao: on the next run the row is already there.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = 65")),
              "NOTA FISCAL ELETRONICA PARA CONSUMIDOR FINAL");

    // What the second run should report is worked out from the three lists: the first run's 12
    // failures, plus the 2 that appear only on repetition, minus the 4 that belong to work done
    // once, which leaves 10. A new expected failure therefore goes into kFalhasPrimeiraExecucao,
    // and also into kSoNaPrimeiraExecucao if it does not return.
    std::set<QString> esperadas2 = conjunto(kFalhasPrimeiraExecucao);
    for (const QString& f : conjunto(kFalhasSegundaExecucao)) {
        esperadas2.insert(f);
    }
    for (const QString& f : conjunto(kSoNaPrimeiraExecucao)) {
        esperadas2.erase(f);
    }
    compara(falhas(roda_passos()), esperadas2);
    // Repeated failures are acceptable as long as they leave no trace: the snapshot has to be the
    // same as before the second run.
    EXPECT_EQ(retrato(), antes);
}

// Two messages are given the same recipients and attachments and one is deleted, so the test sees
// both that the deleted message's rows go and that the other's stay.
TEST_F(MigracaoEmailCteTest, DeletingAMessageTakesItsRecipientsAndAttachments) {
    roda_passos();
    empresa(1, "1");
    executa(QStringLiteral("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO) VALUES (1)"));
    // The INSERT names nothing but the code, so the three values come from the column defaults,
    // each '1'. Joined without a separator they read "111"; a column without a default would make
    // the whole expression null.
    EXPECT_EQ(valor(QStringLiteral("SELECT USA_AUTENTICACAO || USA_PROXY || INATIVO FROM "
                                   "CAD_EMAIL_CONFIGURACAO_CONTA")),
              "111");
    // Each message gets two recipients and two attachments, which makes eight item rows in all.
    // The account has to be there first, because a message refers to it by key.
    for (int n : {1, 2}) {
        executa(
            QStringLiteral("INSERT INTO MOV_EMAIL (EMPRESA, NUMERO, CONTA, DATA) VALUES (1, %1, "
                           "1, CURRENT_TIMESTAMP)")
                .arg(n));
        for (int seq : {1, 2}) {
            executa(
                QStringLiteral("INSERT INTO MOV_IT_EMAIL_DESTINATARIO (EMPRESA, NUMERO, SEQ, "
                               "EMAIL_DESTINO, EMAIL_ENVIADO) VALUES (1, %1, %2, 'a@b.c', 'Não')")
                    .arg(n)
                    .arg(seq));
            executa(
                QStringLiteral("INSERT INTO MOV_IT_EMAIL_ANEXO (EMPRESA, NUMERO, SEQ) VALUES (1, "
                               "%1, %2)")
                    .arg(n)
                    .arg(seq));
        }
    }
    // A message needs an existing account.
    EXPECT_ANY_THROW(
        executa(QStringLiteral("INSERT INTO MOV_EMAIL (EMPRESA, NUMERO, CONTA, DATA) VALUES (1, 3, "
                               "9, CURRENT_TIMESTAMP)")));
    executa(QStringLiteral("DELETE FROM MOV_EMAIL WHERE NUMERO = 1"));
    // UNION ALL keeps equal rows, so the two recipients and two attachments of message 2 show as
    // four entries. With a plain UNION they would collapse into a single 2 and a lost row would go
    // unnoticed.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_IT_EMAIL_DESTINATARIO UNION ALL "
                                    "SELECT NUMERO FROM MOV_IT_EMAIL_ANEXO"))
                  .join(','),
              "2,2,2,2");
}

// The procedure is installed by the steps, so they run before it is called. It is asked for one
// coupon of one company, and the rows around that coupon show which parts of the key it filters
// by.
TEST_F(MigracaoEmailCteTest, TheCouponPaymentListingGivesTheLinesByCondition) {
    roda_passos();
    // Registered for company 1 only. The same condition code used by company 2 must therefore come
    // back without a description, which shows that the lookup goes by company as well as by code.
    executa(
        QStringLiteral("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) "
                       "VALUES (1, 1, 'DINHEIRO')"));
    struct Linha {
        int empresa;
        int numero;
        int condicao;
        double valor;
    };
    // Every call below asks for coupon 7. The line of 99 belongs to coupon 8 and the line of 77 to
    // company 2, so neither may appear in company 1's answer. Condition 3 is inserted before
    // condition 1 so that the expected order cannot come from the order of insertion.
    static const Linha kLinhas[] = {{1, 7, 3, 30}, {1, 7, 1, 10}, {1, 8, 2, 99}, {2, 7, 1, 77}};
    for (const Linha& l : kLinhas) {
        // QString::arg replaces every occurrence of a placeholder, so the one amount fills all
        // three value columns. That is why a line of 10 is expected as 10|10|10.
        executa(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, "
                               "NUMERO, CONDICAO_PAGAMENTO, VALOR, VALOR_RECEBIDO, VALOR_ORIGINAL) "
                               "VALUES (%1, '001', 2017, %2, %3, %4, %4, %4)")
                    .arg(l.empresa)
                    .arg(l.numero)
                    .arg(l.condicao)
                    .arg(l.valor));
    }
    // The expected text has a bar between the columns and a comma between the rows, with <null>
    // for a null. This is the form that linhas followed by join produces.
    struct Caso {
        const char* evento;
        int empresa;
        const char* esperado;
    };
    static const Caso kCasos[] = {
        // Condition 1 first; condition 3 has no registration and comes without a description.
        {"Select", 1, "1|DINHEIRO|10|10|10,3|<null>|30|30|30"},
        {"Select", 2, "1|<null>|77|77|77"},
        {"Outro", 1, ""},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.evento) + " " + std::to_string(c.empresa));
        // The till, the year and coupon number 7 are fixed in the call; only the event and the
        // company vary between the cases.
        EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM PRO_MOV_CUPOM_CONDICAO_PAGTO('%1', %2, "
                                        "'001', 2017, 7)")
                             .arg(QLatin1String(c.evento))
                             .arg(c.empresa))
                      .join(','),
                  QString::fromLatin1(c.esperado));
    }
}

// The items go in before the steps run, because the reference is copied in the run that prepares
// the columns for it. The two companies hold the same kind of rows and differ in the setting, so a
// difference in the result comes from that setting.
TEST_F(MigracaoEmailCteTest, ItemsTakeTheirProductReferenceOnlyWhereTheCompanyUsesReferences) {
    // Company 1 works with references, company 2 does not.
    empresa(1, "2");
    empresa(2, "1");
    // Both companies use product code 10, but the placeholder also stands in the reference, giving
    // REF-1 and REF-2. A copy that matched by product code alone could pick the other company's
    // text, and the expected values would show it.
    for (int e : {1, 2}) {
        executa(QStringLiteral("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, REFERENCIA, HASH_MD5) "
                               "VALUES (%1, 10, 'REF-%1', 'h')")
                    .arg(e));
        executa(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, "
                               "DATA_INCLUSAO) VALUES (%1, 1, 1, 10, CURRENT_DATE)")
                    .arg(e));
        executa(QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, "
                               "PRODUTO) VALUES (%1, '001', 2017, 1, 1, 10)")
                    .arg(e));
        executa(
            QStringLiteral("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, "
                           "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, DATA_INCLUSAO, HASH_MD5) VALUES "
                           "(%1, 1, 1, 10, 'X', 'UN', CURRENT_DATE, 'h')")
                .arg(e));
        // One invoice item issued with its own reference, one without.
        executa(
            QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                           "PRODUTO, REFERENCIA) VALUES (%1, 1, 1, 1, 10, 'ANTIGA')")
                .arg(e));
        // The row with SEQ 2 has no reference of its own and is the one the steps may fill: it
        // becomes REF-1 in company 1 and stays null in company 2. SEQ 1 keeps ANTIGA in both
        // companies, as an issued reference is not overwritten.
        executa(
            QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                           "PRODUTO) VALUES (%1, 1, 1, 2, 10)")
                .arg(e));
    }
    roda_passos();
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    // COALESCE shows a missing reference as "-"; without it the null would swallow the company
    // number too. "1:REF-1,2:-" thus reads: company 1 was filled, company 2 was not.
    static const Caso kCasos[] = {
        {"SELECT EMPRESA || ':' || COALESCE(REFERENCIA, '-') FROM MOV_IT_PEDIDO_VENDA",
         "1:REF-1,2:-"},
        {"SELECT EMPRESA || ':' || COALESCE(REFERENCIA_PRODUTO, '-') FROM MOV_IT_CUPOM_FISCAL",
         "1:REF-1,2:-"},
        {"SELECT EMPRESA || ':' || COALESCE(REFERENCIA_PRODUTO, '-') FROM MOV_IT_ORDEM_SERVICO",
         "1:REF-1,2:-"},
        {"SELECT EMPRESA || ':' || COALESCE(REFERENCIA, '-') FROM MOV_IT_NOTA_VENDA_PRODUTO",
         "1:ANTIGA,1:REF-1,2:ANTIGA,2:-"},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.consulta);
        // The order is added here for all the cases. It puts company 1 before company 2 and, for
        // the invoices, the item with its own reference before the one without.
        EXPECT_EQ(linhas(QString::fromLatin1(c.consulta) + QStringLiteral(" ORDER BY EMPRESA, SEQ"))
                      .join(','),
                  QString::fromLatin1(c.esperado));
    }
    // A later run reads no setting and copies nothing again.
    executa(QStringLiteral("UPDATE CAD_PRODUTO SET REFERENCIA = 'NOVA'"));
    // The products now say NOVA while the order item still holds REF-1. A second copy would bring
    // NOVA into the item, so finding REF-1 afterwards shows that the fill did not run again.
    roda_passos();
    EXPECT_EQ(valor(QStringLiteral("SELECT REFERENCIA FROM MOV_IT_PEDIDO_VENDA WHERE EMPRESA = 1")),
              "REF-1");
}

// Checks fills that belong to the creation of a column: they give existing rows a starting value
// once, and must leave alone whatever users store there later.
TEST_F(MigracaoEmailCteTest, PurchaseItemsAndSwitchesAreFilledOnlyInTheRunThatAddsThem) {
    // The first text of each pair is placed in the SQL as it stands, so it carries its own quotes;
    // that lets the same INSERT take a bare NULL. The second is the expected text: a status of
    // Cancelado becomes Sim, and Pendente becomes Não.
    static const std::pair<const char*, const char*> kItens[] = {
        {"'Cancelado'", "Sim"}, {"'Pendente'", "Não"}, {"NULL", ""}};
    int seq = 0;
    for (const auto& [status, esperado] : kItens) {
        executa(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, STATUS) "
                               "VALUES (1, 1, %1, %2)")
                    .arg(++seq)
                    .arg(QLatin1String(status)));
    }
    executa(QStringLiteral("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO) VALUES (1, 1)"));
    roda_passos();
    // Starts again at 0 so that the second loop meets the rows under the same numbers, 1 to 3,
    // that the first loop gave them.
    seq = 0;
    for (const auto& [status, esperado] : kItens) {
        SCOPED_TRACE(status);
        EXPECT_EQ(valor(QStringLiteral("SELECT ITEM_CANCELADO FROM MOV_IT_PEDIDO_COMPRA WHERE "
                                       "SEQ = %1")
                            .arg(++seq)),
                  QString::fromUtf8(esperado));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT USA_MENU_ACESSO_FAVORITO FROM CAD_USUARIO_SISTEMA")),
              "1");
    // 'x' is a value the fill does not write. If the next run filled the column again, Sim or Não
    // would replace it and be seen.
    executa(QStringLiteral("UPDATE MOV_IT_PEDIDO_COMPRA SET ITEM_CANCELADO = 'x'"));
    executa(QStringLiteral("UPDATE CAD_USUARIO_SISTEMA SET USA_MENU_ACESSO_FAVORITO = '2'"));
    roda_passos();
    // DISTINCT folds the three rows into one entry when they agree, so "x" alone means that none
    // of them was rewritten.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT LIST(DISTINCT ITEM_CANCELADO) FROM MOV_IT_PEDIDO_COMPRA")),
        "x");
    EXPECT_EQ(valor(QStringLiteral("SELECT USA_MENU_ACESSO_FAVORITO FROM CAD_USUARIO_SISTEMA")),
              "2");
}

// Widening a column is the delicate part when a stored procedure reads it, so this test puts back
// the narrow columns together with a procedure that depends on one of them.
TEST_F(MigracaoEmailCteTest, ThirteenCharacterTelephonesGrowToFifteen) {
    // A database from before the wider telephones: the person's first telephone and the
    // company's fax are 13 long.
    executa(QStringLiteral("DROP PROCEDURE PRO_MOV_ORDEM_COMPRA"));
    // Firebird refuses to drop a column that a procedure still uses, hence the DROP PROCEDURE
    // before this line. The column is dropped and added again because a VARCHAR cannot simply be
    // altered to a shorter length.
    executa(QStringLiteral("ALTER TABLE CAD_PESSOA DROP FONE_01"));
    executa(QStringLiteral("ALTER TABLE CAD_PESSOA ADD FONE_01 VARCHAR(13)"));
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP FAX"));
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA ADD FAX VARCHAR(13)"));
    // The number has exactly 13 characters and fills the old column to its limit, so a value cut
    // anywhere on its way to the wider column would be noticed.
    executa(
        QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, FONE_01) VALUES (1, '(44)3000-0000')"));
    // A listing that this step does not install again (a later step of the group does) reads
    // the telephone: it must survive the widening.
    executa(
        QStringLiteral("CREATE PROCEDURE PRO_MOV_ORDEM_SERVICO RETURNS (FONE VARCHAR(13)) AS "
                       "BEGIN FOR SELECT FONE_01 FROM CAD_PESSOA INTO :FONE DO SUSPEND; END"));
    // Here the run has to widen FONE_01 from 13 to 15 while PRO_MOV_ORDEM_SERVICO depends on it,
    // and put PRO_MOV_ORDEM_COMPRA back, which the test dropped at the start.
    roda_passos();
    EXPECT_EQ(obtem_tamanho_campo(db(), "FONE_01", "CAD_PESSOA"), 15);
    EXPECT_EQ(obtem_tamanho_campo(db(), "FAX", "CAD_EMPRESA"), 15);
    EXPECT_EQ(valor(QStringLiteral("SELECT FONE_01 FROM CAD_PESSOA")), "(44)3000-0000");
    // The purchase-order listing is installed again; the other one keeps its text until then.
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN "
                             "('PRO_MOV_ORDEM_COMPRA', 'PRO_MOV_ORDEM_SERVICO')")),
        2);
}

// One table-driven loop covers the documents and registrations that own item rows. To cover
// another one, add a case with its parent, one INSERT for each item table, the deletion and the
// query for the remaining rows.
TEST_F(MigracaoEmailCteTest, DeletingADocumentOrRegistrationDeletesItsItems) {
    roda_passos();
    // These rows are used by the cases below: the manifest names the carrier, its vehicle and a
    // city, and the route serves the last check. The vehicle comes after the person whose code it
    // carries.
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO) VALUES (1)"));
    executa(QStringLiteral("INSERT INTO CAD_ROTA (CADASTRO) VALUES (1)"));
    executa(QStringLiteral("INSERT INTO CAD_CIDADE (CADASTRO) VALUES (1)"));
    executa(
        QStringLiteral("INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, "
                       "CODIGO_INTERNO) VALUES (1, 1)"));
    // In pai and itens, %1 stands for the number of the parent, 1 or 2. exclui has to remove
    // parent 1, and restantes has to return the parent's number for each item row that is left, in
    // a single column.
    struct Caso {
        const char* pai;
        std::vector<const char*> itens;
        const char* exclui;
        const char* restantes;  // the item rows left, of every item table
    };
    // Two parents each time; only the first one's items go.
    static const Caso kCasos[] = {
        {"INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO) VALUES (1, 1, %1)",
         {"INSERT INTO MOV_IT_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, SEQ) VALUES (1, 1, "
          "%1, 1)"},
         "DELETE FROM MOV_CONHECIMENTO_TRANSPORTE WHERE NUMERO = 1",
         "SELECT NUMERO FROM MOV_IT_CONHECIMENTO_TRANSPORTE"},
        {"INSERT INTO CAD_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO) VALUES (1, %1)",
         {"INSERT INTO CAD_IT_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, SEQ) VALUES (1, %1, 1)"},
         "DELETE FROM CAD_ESPECIFICACAO_TECNICA WHERE CADASTRO = 1",
         "SELECT CADASTRO FROM CAD_IT_ESPECIFICACAO_TECNICA"},
        {"INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO) VALUES (1, %1)",
         {"INSERT INTO CAD_IT_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, SEQ) VALUES (1, %1, 1)",
          "INSERT INTO CAD_IT_CONJUNTO_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ) VALUES (1, %1, 1)"},
         "DELETE FROM CAD_CONJUNTO_PRODUTO WHERE CADASTRO = 1",
         "SELECT CADASTRO FROM CAD_IT_CONJUNTO_PRODUTO UNION ALL SELECT CADASTRO FROM "
         "CAD_IT_CONJUNTO_PRODUTO_FOTO"},
        // A letter's corrections are those of its own SEQ.
        {"INSERT INTO MOV_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, SEQ) VALUES (1, 1, 7, %1)",
         {"INSERT INTO MOV_IT_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, SEQ, ITEM) VALUES (1, 1, "
          "7, %1, 1)"},
         "DELETE FROM MOV_CARTA_CORRECAO_CTE WHERE SEQ = 1",
         "SELECT SEQ FROM MOV_IT_CARTA_CORRECAO_CTE"},
        {"INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, TRANSPORTADORA, "
         "VEICULO_TRACAO) VALUES (1, 1, %1, 1, 1)",
         {"INSERT INTO MOV_IT_MANIFESTO_DOCUMENTO (EMPRESA, SERIE, NUMERO, SEQ) VALUES (1, 1, %1, "
          "1)",
          "INSERT INTO MOV_IT_MANIFESTO_CONDUTOR (EMPRESA, SERIE, NUMERO, SEQ, CONDUTOR) VALUES "
          "(1, "
          "1, %1, 1, 1)",
          "INSERT INTO MOV_IT_MANIFESTO_CI_CARREGA (EMPRESA, SERIE, NUMERO, SEQ, CIDADE) VALUES "
          "(1, 1, %1, 1, 1)"},
         "DELETE FROM MOV_MANIFESTO_DOC_ELETRONICO WHERE NUMERO = 1",
         "SELECT NUMERO FROM MOV_IT_MANIFESTO_DOCUMENTO UNION ALL SELECT NUMERO FROM "
         "MOV_IT_MANIFESTO_CONDUTOR UNION ALL SELECT NUMERO FROM MOV_IT_MANIFESTO_CI_CARREGA"},
        {"INSERT INTO MOV_MALA_DIRETA (EMPRESA, NUMERO) VALUES (1, %1)",
         {"INSERT INTO MOV_IT_MALA_DIRETA (EMPRESA, NUMERO, SEQ) VALUES (1, %1, 1)"},
         "DELETE FROM MOV_MALA_DIRETA WHERE NUMERO = 1",
         "SELECT NUMERO FROM MOV_IT_MALA_DIRETA"},
    };
    // The cases share one database and are not undone in between. They do not disturb one another
    // because each has its own parent and item tables.
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.exclui);
        // The parent is inserted before its items, because some item tables hold a key to it.
        for (int n : {1, 2}) {
            executa(QString::fromLatin1(c.pai).arg(n));
            for (const char* i : c.itens) {
                executa(QString::fromLatin1(i).arg(n));
            }
        }
        executa(QString::fromLatin1(c.exclui));
        QStringList esperado;
        // Each item table got one row for each parent, so after parent 1 is gone there is one "2"
        // left per table. The manifest has three item tables and expects 2, 2, 2; the mailing has
        // one and expects a single 2.
        for (std::size_t i = 0; i < c.itens.size(); ++i) {
            esperado << QStringLiteral("2");
        }
        EXPECT_EQ(linhas(QString::fromLatin1(c.restantes)), esperado);
    }
    // A route takes its states with it.
    executa(
        QStringLiteral("INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (1, 1, "
                       "'PR')"));
    // Only one route exists here, so the count of its states has to fall to 0.
    executa(QStringLiteral("DELETE FROM CAD_ROTA WHERE CADASTRO = 1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_ROTA_ESTADO")), "0");
}

// The steps copy the old list into the new table and then drop the old one. This test takes the
// path on which the copy succeeds; the next one takes the path on which it does not.
TEST_F(MigracaoEmailCteTest, TheOldColourListMovesToTheVariationsOnlyWhenEveryRowFits) {
    // The first two rows share product 10 and the first and third share code 1. Three rows in the
    // result show that neither the product nor the code alone is treated as unique.
    static const char* const kLinhas[] = {"(1, 1, 10)", "(1, 2, 10)", "(2, 1, 11)"};
    for (const char* l : kLinhas) {
        executa(QStringLiteral("INSERT INTO CAD_IT_PRODUTO_LISTA_COR (EMPRESA, CADASTRO, PRODUTO) "
                               "VALUES ") +
                QLatin1String(l));
    }
    roda_passos();
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, PRODUTO FROM "
                                    "CAD_IT_PRODUTO_VARIACAO ORDER BY 1, 2")),
              (QStringList{"1|1|10", "1|2|10", "2|1|11"}));
    EXPECT_FALSE(verifica_tabela_existe(db(), "CAD_IT_PRODUTO_LISTA_COR"));
}

// The row with a product could be copied by itself, but the copy is a single statement and
// Firebird undoes a failed statement as a whole. So the new table ends with 0 rows, not 1, and the
// old table has to keep both, since dropping it would lose the only copy.
TEST_F(MigracaoEmailCteTest, AColourRowWithoutAProductKeepsTheOldList) {
    executa(QStringLiteral(
        "INSERT INTO CAD_IT_PRODUTO_LISTA_COR (EMPRESA, CADASTRO, PRODUTO) VALUES (1, 1, 10)"));
    executa(QStringLiteral(
        "INSERT INTO CAD_IT_PRODUTO_LISTA_COR (EMPRESA, CADASTRO, PRODUTO) VALUES (1, 2, NULL)"));
    const auto f = falhas(roda_passos());
    // The failure must also be visible in the log, under the first line of the copying statement.
    // A run that kept the old list without saying so would not pass.
    EXPECT_TRUE(
        f.count(QStringLiteral("INSERT INTO CAD_IT_PRODUTO_VARIACAO (EMPRESA, CADASTRO, "
                               "PRODUTO)")));
    // Nothing is lost: the old list stays whole and the new one empty.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_LISTA_COR")), "2");
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_VARIACAO")), "0");
}

// Covers the two duties of the product triggers, logging changes and clearing item rows, with two
// products so that the effect on one can be told from the other.
TEST_F(MigracaoEmailCteTest, ProductsLogTheirChangesAndTakeTheirItemsWhenDeleted) {
    // Its first install names the change log before this step creates it; it goes in again
    // once the log exists.
    roda_passos();
    // The first install of this trigger is among the expected failures. The flag "0" shows that
    // the later install took effect and left it active.
    EXPECT_EQ(trigger_inativo("CAD_PRODUTO_02"), "0");
    for (int p : {10, 11}) {
        executa(QStringLiteral(
                    "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, HASH_MD5) VALUES (1, %1, 'h')")
                    .arg(p));
    }
    // Product 10 is inserted and then changed, product 11 only inserted. Both have one row in the
    // log, so an insert is logged too, and a later change does not add a second row.
    executa(QStringLiteral("UPDATE CAD_PRODUTO SET REFERENCIA = 'X' WHERE CADASTRO = 10"));
    // One log row per product, however often it changes.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO FROM CAD_IT_PRODUTO_ALTERACAO ORDER BY 1")),
              (QStringList{"10", "11"}));
    // One INSERT for each item table that the deletion of a product has to clear. A table added
    // here also needs its own part in the final query, and two more digits in the expected text.
    static const char* const kItens[] = {
        "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
        "CODIGO_BARRA) VALUES (1, %1, 1, 1, 'F')",
        "INSERT INTO CAD_IT_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ) VALUES (1, %1, 1)",
        "INSERT INTO CAD_IT_PRODUTO_ESPECIF_TECNICA (EMPRESA, PRODUTO, SEQ) VALUES (1, %1, 1)",
        "INSERT INTO CAD_IT_PRODUTO_DIMENSAO (EMPRESA, PRODUTO, SEQ) VALUES (1, %1, 1)",
        "INSERT INTO CAD_IT_PRODUTO_ALTERACAO_PRECO (EMPRESA, PRODUTO, SEQ) VALUES (1, %1, 1)",
        "INSERT INTO CAD_IT_PRODUTO_VARIACAO (EMPRESA, CADASTRO, PRODUTO) VALUES (1, 1, %1)",
    };
    for (int p : {10, 11}) {
        for (const char* i : kItens) {
            executa(QString::fromLatin1(i).arg(p));
        }
    }
    executa(QStringLiteral("DELETE FROM CAD_PRODUTO WHERE CADASTRO = 10"));
    // Each LIST gives "11" when product 11's row alone is left. Seven tables, six from kItens and
    // the change log, make fourteen digits. If product 10 had stayed in one of them, a "10" would
    // stand among the digits; if a table were empty, its null would make the whole text null.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT (SELECT LIST(PRODUTO) FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR) || "
                  "(SELECT LIST(CADASTRO) FROM CAD_IT_PRODUTO_FOTO) || "
                  "(SELECT LIST(PRODUTO) FROM CAD_IT_PRODUTO_ESPECIF_TECNICA) || "
                  "(SELECT LIST(PRODUTO) FROM CAD_IT_PRODUTO_DIMENSAO) || "
                  "(SELECT LIST(PRODUTO) FROM CAD_IT_PRODUTO_ALTERACAO_PRECO) || "
                  "(SELECT LIST(PRODUTO) FROM CAD_IT_PRODUTO_VARIACAO) || "
                  "(SELECT LIST(PRODUTO) FROM CAD_IT_PRODUTO_ALTERACAO) FROM RDB$DATABASE")),
              "11111111111111");
}

// The old columns are rebuilt first, then filled, then the steps run: the values have to sit in
// the single columns before the split can move them.
TEST_F(MigracaoEmailCteTest, TheTaxBurdenSplitsIntoItsFourParts) {
    // A database from before the split: coupons and invoices with a single burden value,
    // invoice items with a single rate and value.
    for (const char* t : {"MOV_CUPOM_FISCAL", "MOV_IT_CUPOM_FISCAL", "MOV_NOTA_FISCAL_VENDA"}) {
        // Goes through the eight names made from two kinds and four parts, such as
        // VALOR_IMPOSTO_NACIONAL. The test before each DROP is needed because a table does not
        // have to own all eight.
        for (const char* parte : {"NACIONAL", "IMPORTACAO", "ESTADUAL", "MUNICIPAL"}) {
            for (const char* tipo : {"VALOR", "ALIQUOTA"}) {
                const QString c =
                    QStringLiteral("%1_IMPOSTO_%2").arg(QLatin1String(tipo), QLatin1String(parte));
                if (verifica_campo_existe(db(), QLatin1String(t), c)) {
                    executa(QStringLiteral("ALTER TABLE %1 DROP %2").arg(QLatin1String(t), c));
                }
            }
        }
        // The single column that the split starts from is added only where the table lacks it,
        // since adding an existing column would fail.
        if (!verifica_campo_existe(db(), t, "VALOR_IMPOSTO")) {
            executa(QStringLiteral("ALTER TABLE %1 ADD VALOR_IMPOSTO DOUBLE PRECISION")
                        .arg(QLatin1String(t)));
        }
    }
    // The fiscal classification the product rates come from.
    executa(
        QStringLiteral("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, "
                       "ALIQUOTA_IMPOSTO_NACIONAL, ALIQUOTA_IMPOSTO_IMPORTACAO) VALUES "
                       "('8471.30.12', 'COMPUTADORES', 13.45, 18.1)"));
    // Both products start with a national rate of 5. Product 1's classification is registered, so
    // it should end with 13.45 and 18.10; product 2's code has no registration, so its 5 has to
    // disappear rather than stay as a stale rate.
    executa(
        QStringLiteral("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, CLASSIFICACAO_FISCAL, "
                       "ALIQUOTA_IMPOSTO_NACIONAL, HASH_MD5) VALUES (1, 1, '8471.30.12', 5, 'h')"));
    executa(
        QStringLiteral("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, CLASSIFICACAO_FISCAL, "
                       "ALIQUOTA_IMPOSTO_NACIONAL, HASH_MD5) VALUES (1, 2, '0000.00.00', 5, 'h')"));
    // One coupon on each side of the limit, with the same value of 7.5, so that the year alone
    // explains the different results.
    for (int ano : {2014, 2015}) {
        executa(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                               "VALOR_IMPOSTO, HASH_MD5, NUMERO_SERIE_CRIPTOGRAFADO, "
                               "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, "
                               "'001', %1, 1, 7.5, 'h', 's', 'e', 't')")
                    .arg(ano));
        executa(QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ) "
                               "VALUES (1, '001', %1, 1, 1)")
                    .arg(ano));
    }
    executa(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, "
                       "VALOR_IMPOSTO) VALUES (1, 1, 1, 12.25)"));
    executa(
        QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                       "ALIQUOTA_IMPOSTO, VALOR_IMPOSTO) VALUES (1, 1, 1, 1, 31.45, 3.1)"));
    roda_passos();
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    // The old single value goes whole into the national part, and the other parts start at zero:
    // 7.5 becomes 7.50, 0.00 and 0.00 for the coupon of 2015, and 12.25 becomes 12.25 and 0.00 for
    // the invoice. The coupon of 2014 shows <null>, which is not the same as zero.
    static const Caso kCasos[] = {
        // Coupons before 2015 keep null in the new columns.
        {"SELECT ANO, N(VALOR_IMPOSTO_NACIONAL), N(VALOR_IMPOSTO_IMPORTACAO), "
         "N(VALOR_IMPOSTO_MUNICIPAL) FROM MOV_CUPOM_FISCAL ORDER BY ANO",
         "2014|<null>|<null>|<null>,2015|7.50|0.00|0.00"},
        {"SELECT ANO, N(ALIQUOTA_IMPOSTO_IMPORTACAO) FROM MOV_IT_CUPOM_FISCAL ORDER BY ANO",
         "2014|<null>,2015|0.00"},
        {"SELECT N(VALOR_IMPOSTO_NACIONAL), N(VALOR_IMPOSTO_ESTADUAL) FROM MOV_NOTA_FISCAL_VENDA",
         "12.25|0.00"},
        {"SELECT N(ALIQUOTA_IMPOSTO_NACIONAL), N(VALOR_IMPOSTO_NACIONAL), "
         "N(ALIQUOTA_IMPOSTO_MUNICIPAL) FROM MOV_IT_NOTA_VENDA_PRODUTO",
         "31.45|3.10|0.00"},
        // A product takes its classification's rates; one without a classification gets none.
        {"SELECT CADASTRO, N(ALIQUOTA_IMPOSTO_NACIONAL), N(ALIQUOTA_IMPOSTO_IMPORTACAO) FROM "
         "CAD_PRODUTO ORDER BY CADASTRO",
         "1|13.45|18.10,2|<null>|<null>"},
    };
    // N(...) is a shorthand of this test, not SQL, and is replaced before the query is sent:
    // N(VALOR_IMPOSTO_NACIONAL) becomes CAST(VALOR_IMPOSTO_NACIONAL AS NUMERIC(9, 2)). The pattern
    // accepts one plain column name, so an expression inside the brackets would be left as it is.
    // The cast gives floating-point values a fixed text, such as 18.10 for 18.1.
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.consulta);
        // N(x): the value with two decimals.
        const QString consulta = QString::fromLatin1(c.consulta)
                                     .replace(QRegularExpression(QStringLiteral("N\\((\\w+)\\)")),
                                              QStringLiteral("CAST(\\1 AS NUMERIC(9, 2))"));
        EXPECT_EQ(linhas(consulta).join(',').toStdString(), c.esperado);
    }
    // Coupons keep their single value; invoices and their items lose it once it was copied.
    EXPECT_TRUE(verifica_campo_existe(db(), "MOV_CUPOM_FISCAL", "VALOR_IMPOSTO"));
    // Dropping the columns is part of the split, but it may come only after the copy; the values
    // checked above show that nothing was lost on the way.
    EXPECT_FALSE(verifica_campo_existe(db(), "MOV_NOTA_FISCAL_VENDA", "VALOR_IMPOSTO"));
    EXPECT_FALSE(verifica_campo_existe(db(), "MOV_IT_NOTA_VENDA_PRODUTO", "ALIQUOTA_IMPOSTO"));
    EXPECT_FALSE(verifica_campo_existe(db(), "MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_IMPOSTO"));
}

// Unlike the fills that happen once, these values are put right on each run. The test therefore
// spoils them at the end of each pass and expects the next pass to restore them.
TEST_F(MigracaoEmailCteTest, CompanySettingsAndTheSoftwareHouseRowAreWrittenOnEveryRun) {
    // These globals are read while the steps run, so they have to be set before roda_passos. They
    // end up in the software-house row checked below.
    fone_suporte_tecnico = QStringLiteral("(44)3000-0000");
    email_suporte_tecnico = QStringLiteral("suporte@zentorix.com.br");
    empresa(1, "1");
    empresa(2, "1");
    // Company 2 has a folder of its own and must keep it; company 1 has none and must receive the
    // program's Temp folder. Both rules are checked in each pass.
    executa(
        QStringLiteral("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = '/dados/site' WHERE "
                       "CADASTRO = 2"));
    executa(
        QStringLiteral("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, INATIVO, BLOQUEADO) "
                       "VALUES (900, 'frmmov_nota_fiscal_venda_gerenciar_rps', '1', '1')"));
    // A software-house row from before (with its hash), rewritten with the program's values.
    executa(
        QStringLiteral("INSERT INTO CAD_SOFTWARE_HOUSE (CADASTRO, NOME, ENDERECO, BAIRRO, "
                       "NOME_CIDADE, ESTADO, CNPJ, INSCRICAO_ESTADUAL, INSCRICAO_MUNICIPAL, "
                       "FONE, PESSOA_CONTATO, NOME_SOFTWARE, VERSAO_SOFTWARE, "
                       "ARQUIVO_EXECUTAVEL, NUMERO_LAUDO_PAF_ECF, HASH_MD5) VALUES (1, 'old', "
                       "'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'h')"));
    // The first pass works on the rows inserted above, the second on what the end of the first
    // pass spoiled. A step that wrote its values only once would fail in the second pass.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const auto f = falhas(roda_passos());
        EXPECT_FALSE(f.count(QStringLiteral("UPDATE CAD_SOFTWARE_HOUSE SET")));
        const QString temp = QDir::toNativeSeparators(diretorio_programa + QStringLiteral("/Temp"));
        // The default is written in the platform's own path style, so the expected path is
        // converted with toNativeSeparators. Rows come by company code: the default for company 1,
        // then the folder company 2 chose.
        EXPECT_EQ(linhas(QStringLiteral("SELECT DIRETORIO_ARQUIVO_SITE FROM CAD_EMPRESA ORDER BY "
                                        "CADASTRO")),
                  (QStringList{temp, QStringLiteral("/dados/site")}));
        EXPECT_TRUE(QDir(temp).exists());
        // DISTINCT reduces the two companies to one row when both hold the same pair of addresses.
        EXPECT_EQ(valor(QStringLiteral("SELECT DISTINCT ENDERECO_UPLOAD_NFSE || ' ' || "
                                       "ENDERECO_CONSULTA_NFSE FROM CAD_EMPRESA")),
                  QStringLiteral("https://nfse.zentorix.com.br/datacenter/include/nfw/importa_nfw/"
                                 "nfw_import_upload.php?eletron=1 "
                                 "https://nfse.zentorix.com.br/datacenter/include/nfw/importa_nfw/"
                                 "nfw_import_view_nf.php"));
        // The screen was registered with both switches at 1 and has to end as "22", inactive and
        // blocked.
        EXPECT_EQ(valor(QStringLiteral("SELECT INATIVO || BLOQUEADO FROM CAD_TELA_SISTEMA WHERE "
                                       "CADASTRO = 900")),
                  "22");
        // Name, telephone, e-mail and version come from the program, while HASH_MD5 must still be
        // the 'h' of the old row: the rewrite leaves the hash untouched. A null in one of the five
        // columns would make the whole text null.
        EXPECT_EQ(valor(QStringLiteral("SELECT NOME || '|' || FONE || '|' || EMAIL || '|' || "
                                       "VERSAO_SOFTWARE || '|' || HASH_MD5 FROM "
                                       "CAD_SOFTWARE_HOUSE")),
                  QStringLiteral("Zentorix Deriravu & Comércio Ltda|(44)3000-0000|"
                                 "suporte@zentorix.com.br|") +
                      versao_sistema + QStringLiteral("|h"));
        // What the next run must put right again.
        executa(
            QStringLiteral("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = NULL WHERE "
                           "CADASTRO = 1"));
        executa(
            QStringLiteral("UPDATE CAD_TELA_SISTEMA SET INATIVO = '1', BLOQUEADO = '1' WHERE "
                           "CADASTRO = 900"));
        executa(QStringLiteral("UPDATE CAD_SOFTWARE_HOUSE SET NOME = 'old'"));
    }
    // The globals outlive this fixture, so they are emptied again and the support contacts do not
    // reach the tests that follow.
    fone_suporte_tecnico.clear();
    email_suporte_tecnico.clear();
}

// Two columns change their type in different ways, one losing its content and one keeping it, and
// a new user right takes its first value from an existing one. The rows go in before the run so
// that each conversion has something to work on.
TEST_F(MigracaoEmailCteTest, ColumnsOfAnOlderTypeComeBackEmptyOrWidenedAndUsersKeepTheirCostRight) {
    // Colour as text and service rate as an integer, as older databases had them.
    executa(QStringLiteral("ALTER TABLE CAD_PRODUTO DROP COR_PRODUTO"));
    // AZUL cannot be turned into an integer code, whereas the 5 in ALIQUOTA_SERVICO can be carried
    // over to a real number. The two results below follow from this difference.
    executa(QStringLiteral("ALTER TABLE CAD_PRODUTO ADD COR_PRODUTO VARCHAR(20)"));
    executa(QStringLiteral("ALTER TABLE CAD_PRODUTO DROP ALIQUOTA_SERVICO"));
    executa(QStringLiteral("ALTER TABLE CAD_PRODUTO ADD ALIQUOTA_SERVICO INTEGER"));
    executa(
        QStringLiteral("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, COR_PRODUTO, "
                       "ALIQUOTA_SERVICO, HASH_MD5) VALUES (1, 1, 'AZUL', 5, 'h')"));
    // The first text is the existing right to see the cost price, written as raw SQL so that NULL
    // can be passed; the second is the expected right to edit it. A null becomes 1, since the new
    // column does not accept nulls.
    static const std::pair<const char*, const char*> kUsuarios[] = {
        {"'2'", "2"}, {"'1'", "1"}, {"NULL", "1"}};
    int n = 0;
    for (const auto& [consulta, esperado] : kUsuarios) {
        executa(QStringLiteral("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, "
                               "CONSULTA_PRECO_CUSTO_PRODUTO) VALUES (1, %1, %2)")
                    .arg(++n)
                    .arg(QLatin1String(consulta)));
    }
    roda_passos();
    EXPECT_EQ(obtem_tipo_campo(db(), "CAD_PRODUTO", "COR_PRODUTO"), "Integer");
    EXPECT_EQ(obtem_tipo_campo(db(), "CAD_PRODUTO", "ALIQUOTA_SERVICO"), "Double Precision");
    // The colour text cannot stand as a colour code and comes back empty; the service rate
    // keeps its value as a real number.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COALESCE(COR_PRODUTO, -1) || '|' || "
                             "CAST(COALESCE(ALIQUOTA_SERVICO, -1) AS INTEGER) FROM CAD_PRODUTO")),
        "-1|5");
    // The counter starts again so that the codes 1 to 3 pair each user with the expectation it was
    // inserted for.
    n = 0;
    for (const auto& [consulta, esperado] : kUsuarios) {
        SCOPED_TRACE(consulta);
        EXPECT_EQ(valor(QStringLiteral("SELECT CADASTRO_PRECO_CUSTO_PRODUTO FROM "
                                       "CAD_USUARIO_SISTEMA WHERE CADASTRO = %1")
                            .arg(++n)),
                  QLatin1String(esperado));
    }
    // A column of the current type keeps its values on a later run.
    executa(QStringLiteral("UPDATE CAD_PRODUTO SET COR_PRODUTO = 3, ALIQUOTA_SERVICO = 2.5"));
    // The values 3 and 2.5 fit the new types. Emptying the colour again would lose the 3, and
    // passing the rate through an integer would lose the half, so "3|2.50" shows that the
    // conversion was not repeated.
    roda_passos();
    EXPECT_EQ(valor(QStringLiteral("SELECT COR_PRODUTO || '|' || CAST(ALIQUOTA_SERVICO AS "
                                   "NUMERIC(9, 2)) FROM CAD_PRODUTO")),
              "3|2.50");
}

// The steps build the text payer through a second column: TOMADOR_SERVICO_CTE is added, its value
// ends up in TOMADOR_CTE, and the helper column is dropped. The presence of TOMADOR_CTE is what
// keeps a later run from starting over.
TEST_F(MigracaoEmailCteTest, TheCompanyCtePayerBecomesTextOnceAndIsNotAddedAgain) {
    // A company table from before the text payer.
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP TOMADOR_CTE"));
    // The company goes in before the run and without a payer, so the Destinatário found afterwards
    // was written by the steps.
    empresa(1, "1");
    const QString primeira = roda_passos();
    // The log also holds statements that succeeded, so the text shows that this path was taken.
    // The check after it makes sure that removing the helper column did not fail.
    EXPECT_TRUE(primeira.contains(QStringLiteral("ADD TOMADOR_SERVICO_CTE")));
    EXPECT_FALSE(
        falhas(primeira).count(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP TOMADOR_SERVICO_CTE")));
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_EMPRESA", "TOMADOR_SERVICO_CTE"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TOMADOR_CTE FROM CAD_EMPRESA")),
              QStringLiteral("Destinatário"));
    // A later run leaves the company table alone.
    executa(QStringLiteral("UPDATE CAD_EMPRESA SET TOMADOR_CTE = 'Remetente'"));
    // Remetente differs from the value the first run wrote, so an overwrite would be seen. The log
    // must not mention the helper column at all, which rules out that it was added and dropped
    // once more.
    EXPECT_FALSE(roda_passos().contains(QStringLiteral("TOMADOR_SERVICO_CTE")));
    EXPECT_EQ(valor(QStringLiteral("SELECT TOMADOR_CTE FROM CAD_EMPRESA")), "Remetente");
}

}  // namespace teste_migracao_email_cte
}  // namespace zx
