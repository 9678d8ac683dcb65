/*
 * Runs the monthly database steps 2018-04 to 2019-09 against a Firebird database and reads the
 * catalogue and the rows back to see what they left. The constant lists hold the objects a
 * complete run must leave and the statements expected to fail; the first test checks a first and a
 * second complete run against them. The later tests prepare columns and rows in the state a step
 * has to cope with, run the whole range or a single month through the fixture, and compare query
 * results as text. Several then change the data and run the same month again, because a step must
 * not convert or overwrite what an earlier run already settled. Preparation therefore has to come
 * before the run, and every check depends on the runs made so far in the same test.
 */
#include "database/migrations/passos_mensais_2018_2019.h"

#include "cadeia_atualizacao.h"
#include "common/metadados_banco.h"
#include "common/segredos.h"
#include "database/migrations/lote_cauda.h"
#include "common/verificacao_firebird.h"
#include "falhas_log.h"
#include "platform/db/connection.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace zx {
namespace teste_passos_mensais_2018_2019 {

// Statements of the monthly steps 2018-04 to 2019-09 that fail by design on a database brought
// through every earlier step, known by their first line (and the second when the first only
// names the table).
const char* const kFalhasPrimeiraExecucao[] = {
    // The tyre width and height were never product columns of this database.
    "ALTER TABLE CAD_PRODUTO DROP PNEU_ALTURA",
    "ALTER TABLE CAD_PRODUTO DROP PNEU_LARGURA",
    // Purchase-invoice triggers that no installer has created on this database, switched off
    // and on around the NF-e purpose (MOV_NOTA_FISCAL_COMPRA_05 is only switched off).
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_01 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_01 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_02 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_02 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_03 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_03 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_04 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_04 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_06 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_06 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_07 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_07 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_08 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_08 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_09 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_09 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_03 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_03 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_04 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_04 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_05 INACTIVE",
};

// On a second run: the column dropped by the first run is missing now.
const char* const kFalhasSegundaExecucao[] = {
    "ALTER TABLE CAD_EMPRESA DROP ENQUADRAMENTO_TRIBUTARIO",
};

// First-run failures that do not come back: the purchase triggers are switched only by the run
// that adds the NF-e purpose.
const char* const kSoNaPrimeiraExecucao[] = {
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_01 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_01 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_02 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_02 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_03 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_03 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_04 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_04 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_06 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_06 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_07 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_07 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_08 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_08 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_09 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_09 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_03 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_03 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_04 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_04 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_05 INACTIVE",
};

// Tables that must exist after the first complete run. A table added to one of these monthly steps
// needs its name here, or the full-run test will not notice when it is not created.
const char* const kTabelas[] = {
    "MOV_ADIANTAMENTO_FORNECEDOR",
    "CAD_IT_PRODUTO_PRECO_POR_QTDE",
    "MOV_IT_NOTA_COMPRA_GRADE",
    "MOV_RETORNO_INDUSTRIALIZACAO",
    "MOV_IT_RETORNO_INDUSTRIALIZACAO",
    "CAD_PNEU_ARO",
    "CAD_PNEU_TAMANHO",
    "CAD_CONHECIMENTO_TIPO_VALOR",
};

// Generators that must exist after the first complete run. Only existence is checked through this
// list; the position of CAD_CONHECIMENTO_TIPO_VALOR_001 is checked separately, because it has to
// match the rows the steps insert.
const char* const kGeradores[] = {
    "MOV_ADIANTAMENTO_FORNEC_001",
    "MOV_ADIANTAMENTO_FORNEC_002",
    "CAD_PNEU_ARO_001",
    "CAD_PNEU_ARO_002",
    "CAD_PNEU_TAMANHO_001",
    "CAD_PNEU_TAMANHO_002",
    "CAD_CONHECIMENTO_TIPO_VALOR_001",
};

// Index and its table.
const std::pair<const char*, const char*> kIndices[] = {
    {"IDX_MOV_CONTAS_RECEBER_001", "MOV_CONTAS_RECEBER"},
    {"IDXNR_SERIE_MOV_CUPOM_FISCAL", "MOV_CUPOM_FISCAL"},
    {"IDXPROD_MOV_IT_CUPOM_FISCAL", "MOV_IT_CUPOM_FISCAL"},
    {"IDX_MOV_NOTA_FISCAL_COMPRA_03", "MOV_NOTA_FISCAL_COMPRA"},
    {"IDX_MOV_IT_NOTA_COMP_EMP_PROD", "MOV_IT_NOTA_FISCAL_COMPRA"},
    {"IDX_MOV_IT_INVENTARIO_PRODUTO", "MOV_IT_INVENTARIO"},
    {"IDX_MOV_NOTA_FISCAL_COMPRA_04", "MOV_NOTA_FISCAL_COMPRA"},
    {"IDX_MOV_NOTA_FISCAL_COMPRA_05", "MOV_NOTA_FISCAL_COMPRA"},
    {"MOV_IT_NOTA_COMP_EMP_NUM_PROD", "MOV_IT_NOTA_FISCAL_COMPRA"},
    {"MOV_IT_PED_COMP_EMP_NUM_PROD", "MOV_IT_PEDIDO_COMPRA"},
    {"MOV_IT_REC_MERC_EMP_NUM_PROD", "MOV_IT_RECEBIMENTO_MERCADORIA"},
    {"IDX_MOV_CUPOM_FISCAL_STATUS", "MOV_CUPOM_FISCAL"},
    {"IDX_MOV_IT_NOTA_VENDA_PROD", "MOV_IT_NOTA_VENDA_PRODUTO"},
    {"IDX_MOV_IT_NOTA_VENDA_SERV", "MOV_IT_NOTA_VENDA_SERVICO"},
    {"IDX_MOV_IT_PED_VENDA_PROD", "MOV_IT_PEDIDO_VENDA"},
    {"IDXCODIGO_BARRA_PRODUTO", "CAD_IT_PRODUTO_CODIGO_BARRA"},
};

// Screen, module, routine.
const std::tuple<const char*, int, int> kTelas[] = {
    {"frmrel_nota_fiscal_compra_lote", 2, 4},
    {"frmmov_adiantamento_fornecedor", 4, 3},
    {"frmmov_exportacao_duplicatas", 4, 3},
    {"frmrel_venda_financeiro", 3, 4},
    {"frmmov_validacao_documento_fiscal_entrada", 2, 3},
    {"frmcons_produto_corredor", 3, 2},
    {"frmrel_curva_abc_pedido_compra_por_fornecedor", 2, 4},
    {"frmmov_retorno_industrializacao_producao", 2, 3},
    {"frmcad_pneu_aro", 3, 1},
    {"frmcad_pneu_tamanho", 3, 1},
    {"frmrel_estoque_produto_pneus", 2, 4},
    {"frmmov_nota_fiscal_compra_gerenciar_mde_gerar_arquivo", 2, 3},
    {"frmcad_conhecimento_transporte_tipo_valor", 3, 1},
};

// Installed triggers that must stand active after the run.
const char* const kTriggers[] = {
    "MOV_CUPOM_FISCAL_COND_PAGTO_01",
    "MOV_CHEQUE_EMITIDO_01",
    "CAD_IT_CONTA_02",
    "MOV_CUPOM_FISCAL_REDUCAO_Z_04",
    "MOV_DESPESA_02",
    "MOV_IT_NOTA_VENDA_PRODUTO_03",
    "MOV_IT_NOTA_VENDA_PRODUTO_04",
    "MOV_PEDIDO_VENDA_02",
    "MOV_IT_NOTA_FISCAL_COMPRA_02",
    "MOV_IT_NOTA_FISCAL_COMPRA_04",
    "CAD_IT_PRODUTO_CODIGO_BARRA_03",
    "MOV_NOTA_FISCAL_VENDA_03",
    "MOV_IT_CONTAS_RECEBER_04",
    "MOV_CHEQUE_RECEBIDO_02",
};

// Procedures looked up by exact name in RDB$PROCEDURES after the first complete run. This shows
// only that they were created; PRO_GERA_VALOR_CONHECIMENTO is also executed in a later test.
const char* const kProcedures[] = {
    "PRO_MOV_CUPOM_FISCAL",
    "PRO_MOV_IT_CUPOM_FISCAL",
    "PRO_MOV_CONTAS_PAGAR",
    "PRO_HIST_PEDIDO_COMPRA",
    "PRO_HIST_CUPOM_FISCAL",
    "PRO_BUSCA_PRODUTO",
    "PRO_GRAVA_VALOR_CONHECIMENTO",
    "PRO_GERA_VALOR_CONHECIMENTO",
    "PRO_HIST_NOTA_FISCAL_VENDA",
    "PRO_MOV_NOTA_FISCAL_VENDA_NFE",
    "PRO_CORRIGE_GRADE_FOR_DUPLICADA",
    "PRO_HIST_NOTA_FISCAL_COMPRA",
    "PRO_HIST_PEDIDO_VENDA",
};

// Column (table, column) that must end with a foreign key.
const std::pair<const char*, const char*> kChaves[] = {
    {"MOV_IT_TABELA_PRECO_VENDA", "FORNECEDOR"},   {"MOV_NOTA_FISCAL_COMPRA", "DESTINATARIO"},
    {"CAD_IT_PRODUTO_CODIGO_BARRA", "FORNECEDOR"}, {"CAD_EMPRESA", "TIPO_VALOR_PADRAO"},
    {"CAD_EMPRESA", "TIPO_VALOR_EXCEDENTE"},       {"CAD_EMPRESA", "TIPO_VALOR_AD_VALOREM"},
    {"CAD_EMPRESA", "TIPO_VALOR_ADICIONAL"},       {"CAD_EMPRESA", "TIPO_VALOR_PERC_ADICIONAL"},
    {"CAD_EMPRESA", "TIPO_VALOR_COLETA"},          {"CAD_EMPRESA", "TIPO_VALOR_REENTREGA"},
};

// Column, its type as the catalogue names it, its length.
const std::tuple<const char*, const char*, const char*, int> kTipos[] = {
    {"MOV_IT_RECEBIMENTO_MERCADORIA", "CODIGO_BARRA_LIDO", "String", 44},
    {"MOV_IT_NOTA_FISCAL_COMPRA", "QUANTIDADE_CAIXA", "Double Precision", 8},
    {"MOV_IT_NOTA_VENDA_SERVICO", "DESCRICAO_SERVICO", "String", 120},
    {"CAD_TRIBUTO_ICMS", "DESCRICAO", "String", 100},
    {"CAD_EMPRESA", "OPCAO_NOTA_PROMISSORIA", "String", 15},
    {"CAD_EMPRESA", "EMAIL_NOTFIS_INTERVALO_VERIF", "FLOAT", 4},
    {"MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_CLIENTE", "Blob", 8},
    {"CAD_PRODUTO", "PNEU_ARO", "Integer", 4},
    {"CAD_CLASSIFICACAO_FISCAL", "TIPO_CLASSIFICACAO", "String", 1},
    {"CAD_CLASSIFICACAO_FISCAL", "UNIDADE_MEDIDA_EXPORTACAO", "String", 3},
    {"MOV_CONHECIMENTO_TRANSPORTE", "FANTASIA_REMETENTE", "String", 60},
    {"MOV_CONHECIMENTO_TRANSPORTE", "FANTASIA_TOMADOR", "String", 60},
    {"MOV_IT_NOTA_FISCAL_COMPRA", "CODIGO_BARRAS_PRODUTO_XML", "String", 25},
    {"CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_INICIAL", "String", 10},
    {"CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_FINAL", "String", 10},
    {"MOV_CONHECIMENTO_TRANSPORTE", "NOME_PAIS_RECEBEDOR", "String", 50},
    {"MOV_CONHECIMENTO_TRANSPORTE", "DATA_EMISSAO_NF_ANULACAO", "Date", 4},
    {"MOV_IT_CONHECIMENTO_TRANSPORTE", "CFOP_NF_REFERENCIADA", "Integer", 4},
    {"MOV_MANIFESTO_DOC_ELETRONICO", "VEICULO_RNTRC", "String", 8},
    {"CAD_VEICULO_TRANSPORTADORA", "TIPO_PROPRIETARIO", "String", 30},
};

// Union of sets of failure texts. A text found in several sets is kept once, so overlapping lists
// of expected failures do no harm.
std::set<QString> une(std::initializer_list<std::set<QString>> conjuntos) {
    std::set<QString> s;
    for (const auto& c : conjuntos) {
        s.insert(c.begin(), c.end());
    }
    return s;
}

// Fixture for the steps of this period: it runs a range of versions, reads the catalogue, and
// writes rows or columns without relying on exactly what the earlier steps left. The log returned
// by a run is what the tests search for statements that failed or must not have been executed.
class Mensais2018a2019Test : public test::CadeiaAtualizacaoTest {
protected:
    // The version given to the base class is the same one roda_meses starts from; the two have to
    // move together if the first month of the range changes.
    Mensais2018a2019Test() : CadeiaAtualizacaoTest({2018, 4, 0}) {}
    // The support address is set after the base set-up and before any run, because a step writes
    // it to CAD_SOFTWARE_HOUSE and a later check expects no row there with a different EMAIL.
    void SetUp() override {
        CadeiaAtualizacaoTest::SetUp();
        email_suporte_tecnico = QStringLiteral("suporte@zentorix.com.br");
    }
    // The last part of the upper version is 99, so every numbered step of 2019-09 up to 99 falls
    // inside the range.
    QString roda_meses() { return roda({2018, 4, 0}, {2019, 9, 99}); }
    // Runs one month alone, from its part 0 to its part 99: roda_mes(2018, 10) covers 2018.10.0 to
    // 2018.10.99. Steps of the months before it are not run, so a test must supply any column or
    // table those would have added.
    QString roda_mes(int ano, int mes) { return roda({ano, mes, 0}, {ano, mes, 99}); }

    // The argument begins at FROM, since the SELECT COUNT(*) is put in front here. The count comes
    // back as text, which is why callers compare it with "1" or "9" and not with a number.
    QString conta(const QString& sql) { return valor(QStringLiteral("SELECT COUNT(*) ") + sql); }
    // Joins each foreign key to the columns of its index, so a column counts also when it is one
    // part of a composite key. The result must be exactly 1: a column without a key gives 0, and
    // one that sits in two foreign keys gives 2 and is reported as false as well.
    bool tem_chave(const char* tabela, const char* coluna) {
        return conta(QStringLiteral(
                         "FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON "
                         "S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = '%1' "
                         "AND C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND S.RDB$FIELD_NAME = '%2'")
                         .arg(QLatin1String(tabela), QLatin1String(coluna))) == "1";
    }
    // INSERT of the given columns; every other NOT NULL column without a default that earlier
    // steps gave the table gets a plain value, so the fixture does not depend on them.
    void insere(const char* tabela, const char* colunas, const char* valores) {
        // Names are split at a comma followed by one space. Written without the space, two names
        // would stay one entry, the test for names already given would miss them, and a NOT NULL
        // column could be listed twice in the INSERT.
        QStringList nomes = QString::fromLatin1(colunas).split(QStringLiteral(", "));
        // The values are kept as one piece of SQL and never split, so a text value may contain
        // commas and an expression may be passed as it stands. Their order has to follow the order
        // of the given columns.
        QStringList dados{QString::fromUtf8(valores)};
        // Picks the columns flagged NOT NULL in the table itself that have a default neither on
        // the column nor on its domain. These are the ones an INSERT that leaves them out would be
        // refused for.
        for (const QString& l : linhas(
                 QStringLiteral(
                     "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                     "RF.RDB$RELATION_NAME = '%1' AND RF.RDB$NULL_FLAG = 1 AND "
                     "RF.RDB$DEFAULT_SOURCE IS NULL AND F.RDB$DEFAULT_SOURCE IS NULL")
                     .arg(QLatin1String(tabela)))) {
            // Each row comes back as one text with its columns parted by a bar, here the column
            // name and then its type code.
            const QString coluna = l.section(QLatin1Char('|'), 0, 0);
            if (nomes.contains(coluna)) {
                continue;
            }
            // RDB$FIELD_TYPE holds Firebird's own type codes: 14 is CHAR, 37 is VARCHAR, 12 is
            // DATE, 13 is TIME and 35 is TIMESTAMP. Text gets a single character so that it fits
            // even a column of length 1, and the remaining types get 0.
            const int tipo = l.section(QLatin1Char('|'), 1, 1).toInt();
            nomes << coluna;
            dados << (tipo == 14 || tipo == 37 ? QStringLiteral("'1'")
                      : tipo == 12             ? QStringLiteral("CURRENT_DATE")
                      : tipo == 13             ? QStringLiteral("CURRENT_TIME")
                      : tipo == 35             ? QStringLiteral("CURRENT_TIMESTAMP")
                                               : QStringLiteral("0"));
        }
        // Names and values were appended in pairs, so both lists still match here. For example,
        // CAD_PESSOA with CADASTRO and 5 becomes an INSERT of CADASTRO = 5 followed by a filler
        // for each required column found above. The three texts are put in by one arg call, so a
        // percent sign inside a value is not taken for a placeholder.
        executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(QLatin1String(tabela), nomes.join(QStringLiteral(", ")),
                         dados.join(QStringLiteral(", "))));
    }
    // Adds a column the way an earlier step would have, when that step has not run here.
    void garante_coluna(const char* tabela, const char* coluna, const char* tipo) {
        // A column that already exists keeps its type, and the type passed in is then ignored. A
        // test that depends on the type has to be sure of it in some other way.
        if (!verifica_campo_existe(db(), tabela, coluna)) {
            executa(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                        .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(tipo)));
        }
    }
};

using test::compara;
using test::conjunto;
using test::falhas;

// Exercises the whole range twice on the same database. The first run is checked for its failures
// and for everything it must leave; the second must leave the snapshot unchanged and fail only
// where that is expected.
TEST_F(Mensais2018a2019Test, AFullRunCreatesEveryObjectAndASecondRunAddsOnlyExpectedFailures) {
    const std::set<QString> esperadas = conjunto(kFalhasPrimeiraExecucao);
    // The failures are compared as a set with the list: an expected statement that succeeds
    // matters as much as a new one that fails, so a change in the steps that alters either side
    // needs the list updated too.
    compara(falhas(roda_meses()), esperadas);
    for (const char* t : kTabelas) {
        EXPECT_TRUE(verifica_tabela_existe(db(), t)) << t;
    }
    for (const char* g : kGeradores) {
        EXPECT_TRUE(verifica_gerador_existe(db(), g)) << g;
    }
    // The pairs name the index first, while the lookup takes the table before the index.
    for (const auto& [indice, tabela] : kIndices) {
        EXPECT_TRUE(verifica_indice_existe(db(), tabela, indice)) << indice;
    }
    // The count comes first, so a screen registered twice is caught; with exactly one row each MIN
    // is simply that row's value. For frmrel_nota_fiscal_compra_lote the text must be 1|2|4|1|1:
    // one row, module 2, routine 4, and 1 for both BLOQUEADO and INATIVO.
    for (const auto& [tela, modulo, rotina] : kTelas) {
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*), MIN(MODULO_SISTEMA), MIN(ROTINA_SISTEMA), "
                                       "MIN(BLOQUEADO), MIN(INATIVO) FROM CAD_TELA_SISTEMA "
                                       "WHERE NOME = '%1'")
                            .arg(QLatin1String(tela))),
                  QStringLiteral("1|%1|%2|1|1").arg(modulo).arg(rotina))
            << tela;
    }
    // Firebird stores 0 in RDB$TRIGGER_INACTIVE for an active trigger.
    // MOV_IT_NOTA_FISCAL_COMPRA_02 and MOV_IT_NOTA_FISCAL_COMPRA_04 are also among the expected
    // ALTER TRIGGER failures, yet both have to stand active once the whole range has run.
    for (const char* t : kTriggers) {
        EXPECT_EQ(valor(QStringLiteral("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
                                       "WHERE RDB$TRIGGER_NAME = '%1'")
                            .arg(QLatin1String(t))),
                  "0")
            << t;
    }
    for (const char* p : kProcedures) {
        EXPECT_EQ(conta(QStringLiteral("FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'")
                            .arg(QLatin1String(p))),
                  "1")
            << p;
    }
    // Checked through the catalogue and not by inserting a bad row, so no data is needed in the
    // tables concerned.
    for (const auto& [tabela, coluna] : kChaves) {
        EXPECT_TRUE(tem_chave(tabela, coluna)) << tabela << "." << coluna;
    }
    for (const auto& [tabela, coluna, tipo, tamanho] : kTipos) {
        SCOPED_TRACE(std::string(tabela) + "." + coluna);
        EXPECT_EQ(obtem_tipo_campo(db(), tabela, coluna), QString::fromLatin1(tipo));
        // The two lookups take their arguments in a different order: the type wants table then
        // column, the length wants column then table. Both pairs are plain texts, so the compiler
        // would not notice a swap.
        EXPECT_EQ(obtem_tamanho_campo(db(), coluna, tabela), tamanho);
    }
    // This column is dropped by the first run, and its absence is the reason the second run has
    // one failure of its own, the repeated DROP.
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_EMPRESA", "ENQUADRAMENTO_TRIBUTARIO"));
    // Firebird keys only NOT NULL columns: the grade is declared so.
    EXPECT_EQ(valor(QStringLiteral("SELECT RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE "
                                   "RDB$RELATION_NAME = 'MOV_IT_NOTA_COMPRA_GRADE' AND "
                                   "RDB$FIELD_NAME = 'GRADE'")),
              "1");
    // The fixed value types, and the generator standing at the highest of them.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, SOMA_TOTAL FROM "
                              "CAD_CONHECIMENTO_TIPO_VALOR ORDER BY 1"))
            .join(QLatin1Char(',')),
        QStringLiteral("1|FRETE PESO|Não,2|FRETE VALOR|Sim,3|SEC/CAT|Sim,4|ADEME|Sim,"
                       "5|AGENDAMENTO|Sim,6|SEGURO|Sim,7|ITR|Sim,8|PEDAGIO|Sim,9|OUTROS|Sim"));
    // GEN_ID with a step of 0 reads the generator without moving it. It has to stand at 9, the
    // highest fixed type, because a lower value would hand out a number already taken by one of
    // the nine rows.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT GEN_ID(CAD_CONHECIMENTO_TIPO_VALOR_001, 0) FROM RDB$DATABASE")),
              "9");

    // Taken after all checks of the first run and before the second, so the comparison further
    // down shows only what the second run changed.
    const QStringList antes = retrato();
    // The first list has 23 statements, the second adds 1 and the loop takes away the 21 trigger
    // switches. Three remain for the second run: the two drops of the tyre columns and the drop of
    // ENQUADRAMENTO_TRIBUTARIO.
    std::set<QString> esperadas2 = une({esperadas, conjunto(kFalhasSegundaExecucao)});
    for (const QString& f : conjunto(kSoNaPrimeiraExecucao)) {
        esperadas2.erase(f);
    }
    const QString segunda = roda_meses();
    compara(falhas(segunda), esperadas2);
    // Equal failures alone would not prove that a second run is harmless, since a statement may
    // succeed and still change something. The snapshot covers that side.
    EXPECT_EQ(retrato(), antes);
    // Nothing that a second run must skip ran again: no column type change of a column that
    // already has its type, no value type inserted twice.
    EXPECT_FALSE(segunda.contains(QStringLiteral("ALTER QUANTIDADE_CAIXA TYPE")));
    // The log is searched as well as the row count below, because an INSERT that was tried and
    // refused would leave nine rows too.
    EXPECT_FALSE(segunda.contains(QStringLiteral("INSERT INTO CAD_CONHECIMENTO_TIPO_VALOR")));
    EXPECT_EQ(conta(QStringLiteral("FROM CAD_CONHECIMENTO_TIPO_VALOR")), "9");
}

// Rows that exist when a column is added get its value; a later run leaves every column that
// already exists as it is, and repeats only the statements the steps run unconditionally.
TEST_F(Mensais2018a2019Test, ExistingRowsGetTheirValuesOnlyInTheRunThatAddsTheColumn) {
    // A row to insert before the first run, passed to insere as it stands; the required columns
    // not named here are filled there.
    struct Linha {
        const char* tabela;
        const char* colunas;
        const char* valores;
    };
    // Parent rows stand before the rows that refer to them: the product before its bar codes,
    // sales note 55 before its item, transport document 88 before its correction letters. Several
    // tables hold two rows on purpose, one a step must change and one it must leave: company 1 has
    // bar-code type Outro and company 2 Grade, inventory 1 has a final date and inventory 2 none,
    // account 1 has no lock value and account 2 already has '1'.
    static const Linha fixture[] = {
        {"CAD_EMPRESA",
         "CADASTRO, NOME, CNPJ_CPF, VALIDAR_CODIGO_BARRA_PRODUTO, TIPO_CODIGO_BARRAS",
         "1, 'A', '11.222.333/0001-81', '2', 'Outro'"},
        {"CAD_EMPRESA",
         "CADASTRO, NOME, CNPJ_CPF, VALIDAR_CODIGO_BARRA_PRODUTO, TIPO_CODIGO_BARRAS",
         "2, 'B', '22.333.444/0001-05', '2', 'Grade'"},
        {"CAD_FRENTE_CAIXA", "EMPRESA, CADASTRO", "1, 1"},
        {"CAD_PRODUTO", "EMPRESA, CADASTRO", "1, 10"},
        {"CAD_IT_PRODUTO_CODIGO_BARRA", "EMPRESA, PRODUTO, SEQ, CODIGO_BARRA",
         "1, 10, 1, 'SEM GTIN'"},
        {"CAD_IT_PRODUTO_CODIGO_BARRA", "EMPRESA, PRODUTO, SEQ, CODIGO_BARRA",
         "1, 10, 2, '7891234567895'"},
        {"MOV_INVENTARIO", "EMPRESA, NUMERO, DATA_FINAL", "1, 1, '2018-05-31'"},
        {"MOV_INVENTARIO", "EMPRESA, NUMERO", "1, 2"},
        {"MOV_NOTA_FISCAL_COMPRA", "EMPRESA, NUMERO", "1, 1"},
        {"MOV_NOTA_FISCAL_VENDA", "EMPRESA, SERIE, NUMERO", "1, 1, 55"},
        {"MOV_IT_NOTA_VENDA_PRODUTO", "EMPRESA, SERIE, NUMERO, SEQ", "1, 1, 55, 1"},
        {"CAD_CONTA", "EMPRESA, CADASTRO", "1, 1"},
        {"CAD_CONTA", "EMPRESA, CADASTRO, BLOQUEIA_LANC_OUTROS_CAIXAS", "1, 2, '1'"},
        {"CAD_USUARIO_SISTEMA", "EMPRESA, CADASTRO", "1, 1"},
        {"MOV_PEDIDO_COMPRA", "EMPRESA, NUMERO", "1, 1"},
        {"MOV_CONHECIMENTO_TRANSPORTE", "EMPRESA, SERIE, NUMERO", "1, 1, 88"},
        {"MOV_CARTA_CORRECAO_CTE", "EMPRESA, SERIE, NUMERO, SEQ, IDENTIFICACAO_XML",
         "1, 1, 88, 1, 'ID' || LPAD('', 50, '9')"},
        {"MOV_CARTA_CORRECAO_CTE", "EMPRESA, SERIE, NUMERO, SEQ", "1, 1, 88, 2"},
    };
    // The trace names the table and the values, since all rows go through the same call and a
    // failure would otherwise not tell which one it was.
    for (const Linha& l : fixture) {
        SCOPED_TRACE(std::string(l.tabela) + " " + l.valores);
        insere(l.tabela, l.colunas, l.valores);
    }
    // Gives freight indicator 0 a wrong description and INATIVO '2', whether or not the row is
    // there already. The run has to put both back, so the check does not pass merely because the
    // row was right from the start.
    executa(
        QStringLiteral("UPDATE OR INSERT INTO CAD_INDICADOR_TIPO_FRETE (CADASTRO, DESCRICAO, "
                       "INATIVO) VALUES (0, 'OUTRA', '2') MATCHING (CADASTRO)"));
    roda_meses();
    // A query and its whole result as one text: columns parted by a bar, rows by a comma, and a
    // null written as <null>. An empty text therefore differs from a null in the comparison.
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    // State after the first run. Several queries have no WHERE and expect a single row, so a
    // further fixture row in one of those tables changes the expected text. The first entry shows
    // that the bar code 'SEM GTIN' is removed while the real code of the same product stays.
    static const Caso depois_da_primeira[] = {
        {"SELECT CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA", "7891234567895"},
        {"SELECT COMBUSTIVEL_PERCENTUAL_GLP, COMBUSTIVEL_PERCENTUAL_GNN, "
         "COMBUSTIVEL_PERCENTUAL_GNI, "
         "INF_NUT_CONTEM_GLUTEN, INF_NUT_VENDA_POR_PESO, FATOR_CONVERSAO, "
         "NAO_EXPORTAR_FRENTE_CAIXA, "
         "INF_NUT_PESADO_NA_VENDA, PESO_EMBALAGEM FROM CAD_PRODUTO",
         "0|0|0|1|1|1|1|1|<null>"},
        {"SELECT CAPPTA_TIPO_PARCELAMENTO, DESLIGA_APOS_REDUCAO_Z, GRAVA_DADOS_ANTES_RZ "
         "FROM CAD_FRENTE_CAIXA",
         "Loja|1|1"},
        // Companies that exist get the bar-code search on; the column's default stays off.
        {"SELECT XML_PESQUISA_CODIGO_BARRA, NOTA_COMPRA_MENSAGEM_PEDIDO, MOSTRA_CLIENTE_EM_ATRASO, "
         "CONFIGURACAO_TLS, SITE_DIF_PERC_ENVIO_PRODUTO, TIPO_PADRAO_EMISSAO_RECIBO, "
         "ORDEM_COLUNAS_CONSULTA_PRODUTO FROM CAD_EMPRESA WHERE CADASTRO = 1",
         "2|2|1|Utilizar versão 1.2|10|Receita|1 - Cadastro, Descrição, UN, Referência, Preço, "
         "Disponível, NCM, CEST, Sit. Trib., IAT, IPPT..."},
        {"SELECT TRIM(RDB$DEFAULT_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
         "'CAD_EMPRESA' AND RDB$FIELD_NAME = 'XML_PESQUISA_CODIGO_BARRA'",
         "DEFAULT '1'"},
        {"SELECT FORMA_PAGAMENTO_CTE, TIPO_VALOR_PADRAO, TIPO_VALOR_EXCEDENTE, "
         "PERIODO_NOTFIS_1_INICIAL, PERIODO_NOTFIS_2_FINAL, EMAIL_NOTFIS_INTERVALO_VERIF, "
         "TIPO_GERACAO_FATURA_CTE FROM CAD_EMPRESA WHERE CADASTRO = 2",
         "Pago|2|<null>|00:01|23:59|1|Emissão do CT-e"},
        // The one-off delivery-control address goes to its one company only.
        {"SELECT CADASTRO, EMAIL_CONTROLE_ENTREGA FROM CAD_EMPRESA ORDER BY 1",
         "1|controle.entregas@example.com,2|<null>"},
        // Bar-code validation is switched off only where the type is neither Simples nor Grade.
        {"SELECT CADASTRO, VALIDAR_CODIGO_BARRA_PRODUTO FROM CAD_EMPRESA ORDER BY 1", "1|1,2|2"},
        {"SELECT NUMERO, DATA_GERACAO FROM MOV_INVENTARIO ORDER BY 1", "1|2018-05-31,2|<null>"},
        {"SELECT FINALIDADE_EMISSAO_NFE FROM MOV_NOTA_FISCAL_COMPRA", "Normal"},
        {"SELECT CODIGO_NUMERICO FROM MOV_NOTA_FISCAL_VENDA", "55"},
        {"SELECT CONVERSAO, '[' || CODIGO_BARRA_TRIBUTAVEL || ']' FROM MOV_IT_NOTA_VENDA_PRODUTO",
         "1|[]"},
        {"SELECT CADASTRO, BLOQUEIA_LANC_OUTROS_CAIXAS FROM CAD_CONTA ORDER BY 1", "1|2,2|1"},
        {"SELECT PADRAO_IMPRESSAO, RESPONSAVEL_PEDIDO_COMPRA FROM CAD_USUARIO_SISTEMA", "VIDEO|1"},
        {"SELECT VALOR_FRETE FROM MOV_PEDIDO_COMPRA", "0"},
        {"SELECT ENDERECO_FTP FROM PARAMETRO_SISTEMA", "ftp.zentorix.com.br"},
        {"SELECT CODIGO_NUMERICO, MODELO_NF_REFERENCIADA FROM MOV_CONHECIMENTO_TRANSPORTE",
         "88|55"},
        // Correction-letter identifications are cut to the 44 digits of an access key.
        {"SELECT SEQ, IDENTIFICACAO_XML FROM MOV_CARTA_CORRECAO_CTE ORDER BY SEQ",
         "1|ID999999999999999999999999999999999999999999,2|<null>"},
        {"SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_INDICADOR_TIPO_FRETE WHERE CADASTRO = 0",
         "0|CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)|1"},
        {"SELECT CADASTRO, DESCRICAO, INDICADOR_TIPO_FRETE, INATIVO FROM CAD_MODALIDADE_FRETE "
         "WHERE CADASTRO = 0",
         "0|CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)|0|1"},
        {"SELECT COUNT(*) FROM CAD_SOFTWARE_HOUSE WHERE EMAIL IS DISTINCT FROM "
         "'suporte@zentorix.com.br'",
         "0"},
    };
    // The query is the trace, because all cases share one assertion. Results are turned into
    // standard strings so that a mismatch is printed as readable text, accents included.
    for (const Caso& c : depois_da_primeira) {
        SCOPED_TRACE(c.consulta);
        EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)).join(QLatin1Char(',')).toStdString(),
                  c.esperado);
    }

    // Changes made between the runs, each telling two kinds of step apart. Values the first run
    // gave together with a new column are replaced to see that they survive, while the lock of
    // account 1 and the freight indicator are spoiled to see that they are set again. The new item
    // is inserted directly and not through insere, so that CODIGO_BARRA_TRIBUTAVEL stays null.
    for (const char* sql : {
             "UPDATE CAD_FRENTE_CAIXA SET CAPPTA_TIPO_PARCELAMENTO = 'Administradora'",
             "UPDATE CAD_EMPRESA SET XML_PESQUISA_CODIGO_BARRA = '1', TIPO_VALOR_PADRAO = 9, "
             "TIPO_CODIGO_BARRAS = 'Outro' WHERE CADASTRO = 2",
             "UPDATE MOV_INVENTARIO SET DATA_GERACAO = '2018-01-01'",
             "UPDATE MOV_NOTA_FISCAL_COMPRA SET FINALIDADE_EMISSAO_NFE = 'Complementar'",
             "UPDATE CAD_CONTA SET BLOQUEIA_LANC_OUTROS_CAIXAS = NULL WHERE CADASTRO = 1",
             "UPDATE CAD_INDICADOR_TIPO_FRETE SET DESCRICAO = 'OUTRA', INATIVO = '2'",
             "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ) VALUES (1, 1, "
             "55, 2)",
         }) {
        SCOPED_TRACE(sql);
        executa(QString::fromUtf8(sql));
    }
    // The same range on the same database: the columns exist now, so the statements that fill a
    // column when it is added must not run again.
    roda_meses();
    // Company 2 shows both behaviours at once. Its XML_PESQUISA_CODIGO_BARRA and TIPO_VALOR_PADRAO
    // keep the values 1 and 9 typed between the runs, but its bar-code validation goes from 2 to
    // 1, because its type was changed to Outro and that statement runs every time. Account 1
    // likewise goes from null back to 2.
    static const Caso depois_da_segunda[] = {
        {"SELECT CAPPTA_TIPO_PARCELAMENTO FROM CAD_FRENTE_CAIXA", "Administradora"},
        {"SELECT XML_PESQUISA_CODIGO_BARRA, TIPO_VALOR_PADRAO FROM CAD_EMPRESA WHERE CADASTRO = 2",
         "1|9"},
        {"SELECT CADASTRO, VALIDAR_CODIGO_BARRA_PRODUTO FROM CAD_EMPRESA ORDER BY 1", "1|1,2|1"},
        {"SELECT DISTINCT DATA_GERACAO FROM MOV_INVENTARIO", "2018-01-01"},
        {"SELECT FINALIDADE_EMISSAO_NFE FROM MOV_NOTA_FISCAL_COMPRA", "Complementar"},
        {"SELECT CADASTRO, BLOQUEIA_LANC_OUTROS_CAIXAS FROM CAD_CONTA ORDER BY 1", "1|2,2|1"},
        {"SELECT DESCRICAO, INATIVO FROM CAD_INDICADOR_TIPO_FRETE WHERE CADASTRO = 0",
         "CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)|1"},
        // An item written after the column was added keeps its null.
        {"SELECT SEQ, CODIGO_BARRA_TRIBUTAVEL FROM MOV_IT_NOTA_VENDA_PRODUTO ORDER BY 1",
         "1|,2|<null>"},
    };
    for (const Caso& c : depois_da_segunda) {
        SCOPED_TRACE(c.consulta);
        EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)).join(QLatin1Char(',')).toStdString(),
                  c.esperado);
    }
}

// The carrier branches' CEP range turns from numbers into 8-digit texts once; a later complete
// update must not convert the texts again and cut a CEP typed with its dash.
TEST_F(Mensais2018a2019Test, TheCepRangeBecomesTextPaddedToEightDigitsOnlyOnce) {
    // The conversion starts from whole numbers, so both columns must be there as INTEGER before
    // the month runs. A number cannot hold a leading zero, which is what the padding has to bring
    // back.
    garante_coluna("CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_INICIAL", "INTEGER");
    garante_coluna("CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_FINAL", "INTEGER");
    // The two CEP values are SQL literals pasted unquoted into the INSERT, which is how one case
    // can pass NULL. The last member is the complete row expected after the conversion.
    struct Caso {
        int seq;
        const char* inicial;
        const char* final_;
        const char* esperado;
    };
    // A seven-digit number gets its leading zero back, 1234567 becoming 01234567, and one of eight
    // digits stays as it is. Null remains null, while 0 is a value and becomes eight zeros.
    static const Caso casos[] = {
        {1, "1234567", "1234999", "1|01234567|01234999"},
        {2, "87654321", "87659999", "2|87654321|87659999"},
        {3, "NULL", "0", "3|<null>|00000000"},
    };
    // Person 5 and city 7 are the rows that the branches inserted below refer to.
    insere("CAD_PESSOA", "CADASTRO", "5");
    insere("CAD_CIDADE", "CADASTRO", "7");
    for (const Caso& c : casos) {
        executa(QStringLiteral("INSERT INTO CAD_IT_PESSOA_TRANSP_FILIAIS (CADASTRO, SEQ, CIDADE, "
                               "FILIAL, CEP_INICIAL, CEP_FINAL) VALUES (5, %1, 7, 'F', %2, %3)")
                    .arg(c.seq)
                    .arg(QLatin1String(c.inicial), QLatin1String(c.final_)));
    }
    // Only 2018-10 is run, the month that holds the conversion, so nothing from another month can
    // have produced the texts.
    roda_mes(2018, 10);
    const char* const consulta =
        "SELECT SEQ, CEP_INICIAL, CEP_FINAL FROM CAD_IT_PESSOA_TRANSP_FILIAIS ORDER BY SEQ";
    const QStringList v = linhas(QString::fromLatin1(consulta));
    // Stops the test when the number of rows is wrong, because the loop below indexes the list and
    // would read past its end.
    ASSERT_EQ(v.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v[i].toStdString(), casos[i].esperado);
    }
    // The length is 10 although the converted value has 8 digits, which leaves room for a CEP
    // typed with its dash, 9 characters long.
    for (const char* c : {"CEP_INICIAL", "CEP_FINAL"}) {
        EXPECT_EQ(obtem_tipo_campo(db(), "CAD_IT_PESSOA_TRANSP_FILIAIS", c), "String") << c;
        EXPECT_EQ(obtem_tamanho_campo(db(), c, "CAD_IT_PESSOA_TRANSP_FILIAIS"), 10) << c;
    }
    // The old columns hold the numbers only while the conversion is under way. One left behind
    // would be taken by the next update as a conversion still to be finished.
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_INICIAL_OLD"));
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_FINAL_OLD"));
    // A CEP typed by a user after the conversion, with its dash. It is the value a second
    // conversion to eight characters would damage.
    executa(QStringLiteral(
        "UPDATE CAD_IT_PESSOA_TRANSP_FILIAIS SET CEP_FINAL = '87659-999' WHERE SEQ = 2"));
    // The log must not mention the old column at all, which shows that the conversion was not
    // started again; the value read next shows that the dash is still there.
    const QString log = roda_mes(2018, 10);
    EXPECT_FALSE(log.contains(QStringLiteral("CEP_INICIAL_OLD")));
    EXPECT_EQ(valor(QStringLiteral(
                        "SELECT CEP_INICIAL || '|' || CEP_FINAL FROM CAD_IT_PESSOA_TRANSP_FILIAIS "
                        "WHERE SEQ = 2"))
                  .toStdString(),
              "87654321|87659-999");
}

// A CEP copy the database refuses leaves the numbers in their old column, and the next update
// finishes the conversion from there.
TEST_F(Mensais2018a2019Test, ARefusedCepCopyKeepsTheNumbersForTheNextUpdate) {
    // Same starting point as the test before, two INTEGER columns, but here the copy into the text
    // columns is made to fail halfway.
    garante_coluna("CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_INICIAL", "INTEGER");
    garante_coluna("CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_FINAL", "INTEGER");
    insere("CAD_PESSOA", "CADASTRO", "5");
    insere("CAD_CIDADE", "CADASTRO", "7");
    executa(
        QStringLiteral("INSERT INTO CAD_IT_PESSOA_TRANSP_FILIAIS (CADASTRO, SEQ, CIDADE, "
                       "FILIAL, CEP_INICIAL, CEP_FINAL) VALUES (5, 1, 7, 'F', 1234567, "
                       "1234999)"));
    // A trigger of the day that refuses every change of a branch.
    executa(QStringLiteral("CREATE EXCEPTION ZX_TESTE_FILIAL 'filial travada'"));
    // The trigger fires on UPDATE only, so the row above could be inserted and the columns can
    // still be altered. What it stops is the statement that copies the numbers into the new
    // columns.
    executa(QStringLiteral(
        "CREATE TRIGGER ZX_TESTE_FILIAL_CEP FOR CAD_IT_PESSOA_TRANSP_FILIAIS ACTIVE BEFORE "
        "UPDATE POSITION 30 AS BEGIN EXCEPTION ZX_TESTE_FILIAL; END"));
    roda_mes(2018, 10);
    // The numbers must still be there, unpadded, in the columns ending in _OLD. Dropping those
    // columns after a refused copy would lose the CEP range for good.
    EXPECT_EQ(valor(QStringLiteral("SELECT CEP_INICIAL_OLD || '|' || CEP_FINAL_OLD FROM "
                                   "CAD_IT_PESSOA_TRANSP_FILIAIS"))
                  .toStdString(),
              "1234567|1234999");
    // Has to go before the next statement, since it refuses every update of the table, including
    // the one this test makes itself.
    executa(QStringLiteral("DROP TRIGGER ZX_TESTE_FILIAL_CEP"));
    // Typed meanwhile into the new column: the next update keeps it.
    executa(QStringLiteral("UPDATE CAD_IT_PESSOA_TRANSP_FILIAIS SET CEP_FINAL = '01234-998'"));
    // The second run finds the old columns and finishes the work. CEP_INICIAL, where nothing was
    // typed, is filled from 1234567 as 01234567; CEP_FINAL keeps the typed 01234-998 and is not
    // replaced by 01234999.
    roda_mes(2018, 10);
    EXPECT_EQ(valor(QStringLiteral("SELECT CEP_INICIAL || '|' || CEP_FINAL FROM "
                                   "CAD_IT_PESSOA_TRANSP_FILIAIS"))
                  .toStdString(),
              "01234567|01234-998");
    // Once the copy has succeeded the old columns are dropped, so later updates have nothing left
    // to resume.
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_INICIAL_OLD"));
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_FINAL_OLD"));
}

// The refrigeration text is widened only from the length it was created with.
TEST_F(Mensais2018a2019Test, TheRefrigerationTextIsWidenedOnlyFromThirty) {
    // The column is created with 30 characters only when it is missing; the step in 2019-08 then
    // has to bring it to 50.
    garante_coluna("CAD_PRODUTO", "INF_NUT_RESFRIAMENTO", "VARCHAR(30)");
    roda_mes(2019, 8);
    EXPECT_EQ(obtem_tamanho_campo(db(), "INF_NUT_RESFRIAMENTO", "CAD_PRODUTO"), 50);
}

// Shows that the step looks for exactly 30 and not for anything shorter than 50: a column of 40
// would be widened by the second rule and has to be left alone by the first.
TEST_F(Mensais2018a2019Test, ARefrigerationTextOfAnotherLengthIsLeftAlone) {
    garante_coluna("CAD_PRODUTO", "INF_NUT_RESFRIAMENTO", "VARCHAR(30)");
    executa(QStringLiteral("ALTER TABLE CAD_PRODUTO ALTER INF_NUT_RESFRIAMENTO TYPE VARCHAR(40)"));
    const QString log = roda_mes(2019, 8);
    EXPECT_EQ(obtem_tamanho_campo(db(), "INF_NUT_RESFRIAMENTO", "CAD_PRODUTO"), 40);
    // The column must not appear in the log at all, so that an attempt that failed and left the
    // length at 40 is not mistaken for a step that was skipped.
    EXPECT_FALSE(log.contains(QStringLiteral("INF_NUT_RESFRIAMENTO")));
}

// A database stamped before the caption was mended gets it from the newest month, which runs
// again on every update; a caption a customer changed is left as it is.
TEST_F(Mensais2018a2019Test, ThePartnerSettlementScreenGetsItsCaptionMended) {
    // Removes both screens first, so that each name has only the row inserted below and the old
    // caption is certain to be the one the month finds.
    executa(
        QStringLiteral("DELETE FROM CAD_TELA_SISTEMA WHERE NOME IN "
                       "('frmmov_contas_receber_baixa_parceiro', 'frmteste_legenda_propria')"));
    insere("CAD_TELA_SISTEMA", "CADASTRO, NOME, DESCRICAO",
           "9001, 'frmmov_contas_receber_baixa_parceiro', 'BAIXA CONTAS RECEBER (PARCEIRO)'");
    // The same old caption under another screen name. It must stay, which shows that the step goes
    // by the screen's name as well and not by the caption alone.
    insere("CAD_TELA_SISTEMA", "CADASTRO, NOME, DESCRICAO",
           "9002, 'frmteste_legenda_propria', 'BAIXA CONTAS RECEBER (PARCEIRO)'");
    roda_mes(2019, 9);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_TELA_SISTEMA WHERE "
                                    "CADASTRO IN (9001, 9002) ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("9001|BAIXA CONTAS A RECEBER (PARCEIRO)"),
                           QStringLiteral("9002|BAIXA CONTAS RECEBER (PARCEIRO)")}));
}

// The sealed NFS-e password needs 200 characters: a narrower column is widened by the newest
// month, keeping the stored value; one already wide enough is not touched.
TEST_F(Mensais2018a2019Test, TheNfsePasswordColumnIsWidenedToHoldTheSealedValue) {
    // A starting column type, and whether the month's own change to VARCHAR(200) must appear in
    // the log for it.
    struct Caso {
        const char* tipo;
        bool alterada;
    };
    insere("CAD_EMPRESA", "CADASTRO", "77");
    // Lengths 50 and 120 lie below 200 and must be widened; 200 itself is the boundary and must be
    // left out of that step.
    for (const Caso& c : {Caso{"VARCHAR(50)", true}, Caso{"VARCHAR(120)", true},
                          Caso{"VARCHAR(200)", false}}) {
        SCOPED_TRACE(c.tipo);
        // The previous round left the column at its final width, so it is dropped and added again
        // to give every case its own starting length.
        executa(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP PASSWORD_NFSE"));
        executa(QStringLiteral("ALTER TABLE CAD_EMPRESA ADD PASSWORD_NFSE ") +
                QLatin1String(c.tipo));
        // The value is shorter than the narrowest column tried, so it fits in every case, and it
        // is read back at the end to show that widening did not lose it.
        executa(QStringLiteral("UPDATE CAD_EMPRESA SET PASSWORD_NFSE = 'selada-antiga'"));
        const QString log = roda_mes(2019, 9);
        // The month's own step makes 200; the secrets' step then widens it for the longest
        // password the entry takes.
        EXPECT_EQ(obtem_tamanho_campo(db(), "PASSWORD_NFSE", "CAD_EMPRESA"), tamanho_segredo_selado(50));
        // The final width is the same in all three cases and cannot tell whether the month's own
        // step ran. Only the log can: the statement is expected for 50 and 120 and not for 200.
        EXPECT_EQ(log.contains(QStringLiteral("ALTER PASSWORD_NFSE TYPE VARCHAR(200)")), c.alterada);
        EXPECT_EQ(valor(QStringLiteral("SELECT PASSWORD_NFSE FROM CAD_EMPRESA WHERE CADASTRO = 77")),
                  QStringLiteral("selada-antiga"));
    }
}

// A product's bar codes put it once on the list of changed products, however many are written.
TEST_F(Mensais2018a2019Test, BarCodeChangesListTheProductOnce) {
    // Made here when it is missing. The primary key on company and product means that a plain
    // second INSERT for the same product would be refused, and the bar-code write with it.
    if (!verifica_tabela_existe(db(), "CAD_IT_PRODUTO_ALTERACAO")) {
        executa(
            QStringLiteral("CREATE TABLE CAD_IT_PRODUTO_ALTERACAO (EMPRESA INTEGER NOT NULL, "
                           "PRODUTO INTEGER NOT NULL, PRIMARY KEY (EMPRESA, PRODUTO))"));
    }
    // The month must run before the bar codes are written, because the behaviour tested belongs to
    // what the step leaves in the database and not to the run itself.
    roda_mes(2019, 9);
    insere("CAD_PRODUTO", "EMPRESA, CADASTRO", "1, 10");
    // Product 11 gets no bar code. It is there to show that only the product whose codes change is
    // listed.
    insere("CAD_PRODUTO", "EMPRESA, CADASTRO", "1, 11");
    // Creating the products may itself have put them on the list, so it is emptied and only the
    // bar-code changes below count.
    executa(QStringLiteral("DELETE FROM CAD_IT_PRODUTO_ALTERACAO"));
    // Both placeholders in the text take the sequence number, giving the codes 7891 and 7892 for
    // sequences 1 and 2.
    for (int seq : {1, 2}) {
        executa(QStringLiteral("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, "
                               "CODIGO_BARRA) VALUES (1, 10, %1, '789%1')")
                    .arg(seq));
    }
    // One statement that changes two rows of the same product, so the second row meets a product
    // that is already on the list.
    executa(QStringLiteral("UPDATE CAD_IT_PRODUTO_CODIGO_BARRA SET CODIGO_BARRA = '7890'"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, PRODUTO FROM CAD_IT_PRODUTO_ALTERACAO")),
              QStringList{QStringLiteral("1|10")});
}

// The run that creates the value lines writes them for every transport document that exists,
// one line per value above zero, with the value type's description and total flag.
TEST_F(Mensais2018a2019Test, TransportDocumentsGetTheirValueLinesFromTheirFreightValues) {
    // A smaller table is enough when the real one is missing: the key and the freight values from
    // which the lines are made.
    if (!verifica_tabela_existe(db(), "MOV_CONHECIMENTO_TRANSPORTE")) {
        executa(QStringLiteral(
            "CREATE TABLE MOV_CONHECIMENTO_TRANSPORTE (EMPRESA INTEGER NOT NULL, SERIE INTEGER NOT "
            "NULL, NUMERO INTEGER NOT NULL, FRETE_PESO DOUBLE PRECISION, FRETE_VALOR DOUBLE "
            "PRECISION, VALOR_SEC_CAD DOUBLE PRECISION, VALOR_SEGURO DOUBLE PRECISION, VALOR_ITR "
            "DOUBLE PRECISION, VALOR_ADEME DOUBLE PRECISION, VALOR_OUTROS DOUBLE PRECISION, "
            "PRIMARY KEY (EMPRESA, SERIE, NUMERO))"));
    }
    // Document 100 covers the values that give no line as well as those that do: 10 and 2.5 are
    // written, while 0 and null are left out.
    insere("MOV_CONHECIMENTO_TRANSPORTE",
           "EMPRESA, SERIE, NUMERO, FRETE_PESO, FRETE_VALOR, VALOR_SEGURO, VALOR_OUTROS",
           "1, 1, 100, 10, 0, 2.5, NULL");
    // Freight values of types 7 and 4. The lines are numbered by value type, so ADEME with type 4
    // becomes sequence 1 and ITR with type 7 becomes sequence 2.
    insere("MOV_CONHECIMENTO_TRANSPORTE", "EMPRESA, SERIE, NUMERO, VALOR_ITR, VALOR_ADEME",
           "1, 1, 101, 3, 4");
    // A document without any freight value must get no line, so number 102 does not appear in the
    // expected text.
    insere("MOV_CONHECIMENTO_TRANSPORTE", "EMPRESA, SERIE, NUMERO", "1, 2, 102");
    roda_mes(2019, 8);
    const char* const consulta =
        "SELECT NUMERO, SEQ, CONHECIMENTO_TIPO_VALOR, CONHECIMENTO_TIPO_VALOR_DESC, VALOR, "
        "SOMA_TOTAL FROM MOV_IT_CONHECIMENTO_VALOR ORDER BY NUMERO, SEQ";
    const QString esperado = QStringLiteral(
        "100|1|1|FRETE PESO|10|Não,100|2|6|SEGURO|2.5|Sim,101|1|4|ADEME|4|Sim,101|2|7|ITR|3|Sim");
    EXPECT_EQ(linhas(QString::fromLatin1(consulta)).join(QLatin1Char(',')).toStdString(),
              esperado.toStdString());
    // Only the run that creates the table writes them.
    executa(QStringLiteral("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET FRETE_VALOR = 7"));
    // FRETE_VALOR is now 7 in every document, so a run that wrote the lines again would add a line
    // of type 2 and the comparison with the same expected text would fail.
    roda_mes(2019, 8);
    EXPECT_EQ(linhas(QString::fromLatin1(consulta)).join(QLatin1Char(',')).toStdString(),
              esperado.toStdString());
    // The procedure the step leaves is the program's own: run again, it writes a document's
    // lines once, also when a discount brings its values below zero.
    executa(
        QStringLiteral("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET FRETE_VALOR = 0, "
                       "VALOR_OUTROS = -20 WHERE NUMERO = 100"));
    // For document 100 the values now add up to 10 + 0 + 2.5 - 20 = -7.5. The procedure is called
    // twice to show that its result does not pile up, even when that sum is below zero.
    executa(QStringLiteral("EXECUTE PROCEDURE PRO_GERA_VALOR_CONHECIMENTO"));
    executa(QStringLiteral("EXECUTE PROCEDURE PRO_GERA_VALOR_CONHECIMENTO"));
    // Only document 100 is read, because the others still have FRETE_VALOR 7 and may get further
    // lines from these calls. Its lines stay at types 1 and 6, and the negative value gives none.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ || ':' || CONHECIMENTO_TIPO_VALOR FROM "
                                    "MOV_IT_CONHECIMENTO_VALOR WHERE NUMERO = 100 ORDER BY SEQ"))
                  .join(QLatin1Char(','))
                  .toStdString(),
              "1:1,2:6");
}

// A column group hangs on its first column: a database that has the receiver already gets none
// of the receiver's other columns, and existing referenced-document models are kept.
TEST_F(Mensais2018a2019Test, ColumnGroupsAreAddedOnlyWithTheirFirstColumn) {
    // When the tables are missing they are made with their keys only, so every column checked
    // below can come from nowhere but the month being run.
    if (!verifica_tabela_existe(db(), "MOV_CONHECIMENTO_TRANSPORTE")) {
        executa(
            QStringLiteral("CREATE TABLE MOV_CONHECIMENTO_TRANSPORTE (EMPRESA INTEGER NOT NULL, "
                           "SERIE INTEGER NOT NULL, NUMERO INTEGER NOT NULL, "
                           "PRIMARY KEY (EMPRESA, SERIE, NUMERO))"));
        executa(QStringLiteral(
            "CREATE TABLE MOV_IT_CONHECIMENTO_TRANSPORTE (EMPRESA INTEGER NOT NULL, SERIE INTEGER "
            "NOT NULL, NUMERO INTEGER NOT NULL, SEQ INTEGER NOT NULL, "
            "PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ))"));
    }
    // With RECEBEDOR present before the run, the step takes the whole receiver group as done and
    // must not add its other columns.
    garante_coluna("MOV_CONHECIMENTO_TRANSPORTE", "RECEBEDOR", "INTEGER");
    insere("MOV_CONHECIMENTO_TRANSPORTE", "EMPRESA, SERIE, NUMERO", "1, 1, 1");
    roda_mes(2018, 8);
    EXPECT_FALSE(verifica_campo_existe(db(), "MOV_CONHECIMENTO_TRANSPORTE", "NOME_RECEBEDOR"));
    EXPECT_FALSE(verifica_campo_existe(db(), "MOV_CONHECIMENTO_TRANSPORTE", "NOME_PAIS_RECEBEDOR"));
    // This column does not hang on RECEBEDOR, so it has to be added even though the receiver group
    // was skipped.
    EXPECT_TRUE(
        verifica_campo_existe(db(), "MOV_CONHECIMENTO_TRANSPORTE", "TIPO_CTE_SUBSTITUICAO"));
    // The document inserted before the run gets model 55 when the column is added.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT MODELO_NF_REFERENCIADA FROM MOV_CONHECIMENTO_TRANSPORTE")),
        "55");
    EXPECT_TRUE(
        verifica_campo_existe(db(), "MOV_IT_CONHECIMENTO_TRANSPORTE", "CFOP_NF_REFERENCIADA"));
    // A model other than the one the step fills in, so the next run shows whether it writes 55
    // over existing documents.
    executa(QStringLiteral("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET MODELO_NF_REFERENCIADA = '04'"));
    roda_mes(2018, 8);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT MODELO_NF_REFERENCIADA FROM MOV_CONHECIMENTO_TRANSPORTE")),
        "04");
}

// Prices by quantity belong to a product of the same company.
TEST_F(Mensais2018a2019Test, PricesByQuantityNeedTheirProduct) {
    // The month that creates the table has to run first, since insere reads the required columns
    // from the catalogue.
    roda_mes(2019, 3);
    insere("CAD_PRODUTO", "EMPRESA, CADASTRO", "1, 10");
    insere("CAD_IT_PRODUTO_PRECO_POR_QTDE", "EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL",
           "1, 10, 1, 12, 5.5");
    // Product 10 exists in company 1 only. The row for company 2 must be refused, which would not
    // happen if the key looked at the product number alone.
    EXPECT_ANY_THROW(executa(QStringLiteral(
        "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ) VALUES (2, 10, 1)")));
    // Read without a WHERE: the refused row must not be there, and the accepted one keeps its
    // decimals.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT QUANTIDADE, PERCENTUAL FROM CAD_IT_PRODUTO_PRECO_POR_QTDE")),
        "12|5.5");
}

// A database updated through 2017-07 before the coupon payment mirror was mended kept a text
// that read the DOUBLE PRECISION payment condition as "3.000…" against the mirror's "3": every
// payment line showed as missing. The newest month puts the mended text back; afterwards only a
// line without its mirror row is named.
TEST_F(Mensais2018a2019Test, TheNewestMonthMendsTheCouponPaymentMirror) {
    // The old text is derived from the current one by swapping a single SELECT, so the two differ
    // only in how the year and the payment condition are turned into text.
    QString antiga = migracao::procedure_espelho_cupom_fiscal_pagto();
    const QString lida = QStringLiteral(
        "FOR SELECT O.CAIXA, UDF_INT_TO_STR(O.ANO), O.NUMERO, UDF_INT_TO_STR(O.CONDICAO_PAGAMENTO)");
    // If the current procedure no longer contains this SELECT, the replacement would change
    // nothing and the test would run on the mended text. It stops here in that case.
    ASSERT_TRUE(antiga.contains(lida));
    executa(antiga.replace(lida, QStringLiteral("FOR SELECT CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO")));

    insere("MOV_CUPOM_FISCAL", "EMPRESA, CAIXA, ANO, NUMERO", "1, '001', 2019, 7");
    for (const char* condicao : {"3", "4"}) {
        // Two payment lines of coupon 7 that differ only in their condition. The joined bytes are
        // a temporary that lives until the call returns, so the pointer handed over is valid for
        // as long as insere uses it.
        insere("MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
               "EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO, HASH_MD5",
               (QByteArray("1, '001', 2019, 7, ") + condicao + ", 'h'").constData());
    }
    // Condition 3 has its mirror row as the fill writes it; condition 4 has none.
    executa(QStringLiteral("DELETE FROM MOV_CUPOM_FISCAL_PAGTO_ESPELHO"));
    // Every key value is passed to the function as text, and condition 3 as '3' without decimals,
    // which is the form the comparison has to meet. RDB$DATABASE has one row, so exactly one
    // mirror row is written.
    executa(QStringLiteral(
        "INSERT INTO MOV_CUPOM_FISCAL_PAGTO_ESPELHO (EMPRESA, CAIXA, ANO, NUMERO, "
        "CONDICAO_PAGAMENTO) SELECT UDF_GERA_CRIPTOGRAFIA('1'), UDF_GERA_CRIPTOGRAFIA('001'), "
        "UDF_GERA_CRIPTOGRAFIA('2019'), UDF_GERA_CRIPTOGRAFIA('7'), UDF_GERA_CRIPTOGRAFIA('3') "
        "FROM RDB$DATABASE"));
    // Gives the coupon numbers the procedure returns for an event, joined by commas, so two lines
    // of coupon 7 read as 7,7 and no line as an empty text. The event name goes through UTF-8
    // because it has an accent.
    const auto lista = [&](const char* evento) {
        return linhas(QStringLiteral("SELECT NUMERO FROM PRO_ESPELHO_CUPOM_FISCAL_PAGTO('%1', 1)")
                          .arg(QString::fromUtf8(evento)))
            .join(QLatin1Char(','));
    };
    EXPECT_EQ(lista("Inclusão"), "7,7");  // the old text misses the matching line too

    // The run puts the mended procedure in place of the old text; the payment lines and the mirror
    // row stay as they were, so any difference in the lists comes from the procedure.
    roda_mes(2019, 9);
    // Only the line with condition 4, which has no mirror row, is still named; condition 3 now
    // matches.
    EXPECT_EQ(lista("Inclusão"), "7");
    // Nothing is named in the other direction, since the one mirror row has its payment line.
    EXPECT_EQ(lista("Exclusão"), "");
}

}  // namespace teste_passos_mensais_2018_2019
}  // namespace zx
