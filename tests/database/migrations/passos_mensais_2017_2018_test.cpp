/*
 * Runs the monthly database update steps from 2017-08 to 2018-03 against a Firebird test database
 * and checks the schema and the data they leave behind. The constant lists hold what is expected:
 * the statements that may fail, and the objects and column types that must be there. The first
 * fixture runs a range of steps and reads the system tables, and the second adds helpers that put
 * a column back into an older shape or supply a company row. The tests usually plant a state, run
 * the steps and read the result; several run the group twice to show what a repeated run must
 * leave alone. The last test goes through the update engine instead and checks which months it
 * picks from the stored year and month.
 */
#include "database/migrations/passos_mensais_2017_2018.h"

#include "cadeia_atualizacao.h"
#include "common/metadados_banco.h"
#include "database/updater/motor_atualizacao.h"
#include "falhas_log.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDate>
#include <QStringList>

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace zx {
namespace teste_passos_mensais_2017_2018 {

// Statements of the monthly steps 2017-08 to 2018-03 that fail by design on a database brought
// through the whole 2017-07 group, known by their first line (and the second when the first
// only names the table).
const char* const kFalhasPrimeiraExecucao[] = {
    // Purchase-invoice, sales-invoice and payable triggers that only the recreation of every
    // trigger installs (no step of the 2017-07 group creates them): the steps switch them
    // without an existence test.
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
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_06 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_06 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_07 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_07 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_08 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_08 ACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_09 INACTIVE",
    "ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_09 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_03 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_03 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_05 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_05 ACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_06 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_06 ACTIVE",
    "ALTER TRIGGER MOV_IT_CONTAS_PAGAR_04 ACTIVE",
    // Dropped without an existence test; this database never had them.
    "DROP TRIGGER MOV_NOTA_FISCAL_COMPRA_04",
    "ALTER TABLE MOV_NOTA_FISCAL_VENDA DROP EXPORTAR_NOTA_SITE",
};

// On a second run these fail as well: the 2018-02 step has widened the carrier branch, which
// the 2017-10 step cannot narrow again.
const char* const kFalhasSegundaExecucao[] = {
    "ALTER TABLE CAD_IT_PESSOA_TRANSP_FILIAIS ALTER FILIAL TYPE VARCHAR(4)",
};

// First-run failures that do not come back: their statements run only when their column was
// added.
const char* const kSoNaPrimeiraExecucao[] = {
    // Switched by the access key's fill only; the 2018-03 group leaves this one out.
    "ALTER TRIGGER MOV_NOTA_FISCAL_COMPRA_05 ACTIVE",
    // The whole sales-invoice group is switched only around the taxpayer kind's fill; the
    // 2017-12 step switches 03 to 05 on every run.
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_06 INACTIVE",
    "ALTER TRIGGER MOV_NOTA_FISCAL_VENDA_06 ACTIVE",
};

// Looked up after the first run. A second run must not change them either, which the snapshot
// comparison in the same test covers.
const char* const kTabelas[] = {"MOV_CTE_OS", "MOV_IT_CTE_OS", "MOV_ATUALIZACAO_ESTOQUE",
                                "MOV_IT_ATUALIZACAO_ESTOQUE", "CAD_MODELO_EDI"};

// Firebird generators (sequences), looked up by name; their current values are not checked.
const char* const kGeradores[] = {"MOV_ATUALIZACAO_ESTOQUE_001", "MOV_ATUALIZACAO_ESTOQUE_002"};

// These must exist and also be active, since the steps switch triggers off and on around their
// fills. A trigger left inactive fails the test just as a missing one does.
const char* const kTriggers[] = {
    "CAD_PESSOA_03",
    "MOV_TABELA_PRECO_PROMOCAO_01",
    "MOV_NOTA_FISCAL_COMPRA_06",
    "MOV_IT_CONTAS_PAGAR_02",
    "MOV_IT_CONTAS_RECEBER_02",
    "MOV_IT_CONTAS_RECEBER_03",
    "MOV_IT_CONTAS_RECEBER_04",
    "MOV_REGISTRO_NF_DESTINADA_01",
    "MOV_TRANSF_ENTRE_CONTAS_01",
};

// Table first, index second, the order in which verifica_indice_existe takes them. Only existence
// is tested, not the columns an index covers or its direction.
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
    {"MOV_REGISTRO_NF_DESTINADA", "IDX_MOV_REGISTRO_NF_DESTINADA"},
    {"MOV_IT_NOTA_FISCAL_COMPRA", "IDX_MOV_IT_NOTA_COMPRA_PED_SEC"},
};

// Values of CAD_TELA_SISTEMA.NOME. Each must be found exactly once, so both a screen that was
// never registered and one registered twice are caught.
const char* const kTelas[] = {
    "frmmov_exportacao_nfe_compra",
    "frmrel_manifesto_documento_fiscal_resumido",
    "frmmov_conhecimento_transporte_os",
    "frmmov_conhecimento_transporte_gerenciar_cte_os",
    "frmmov_nota_fiscal_compra_gerenciar_mde",
    "frmmov_atualizacao_estoque",
    "frmcad_modelo_edi",
    "frmmov_contagem_estoque",
};

// A sample of the added columns: table, column, Firebird type code, length.
const std::tuple<const char*, const char*, int, int> kColunas[] = {
    {"PARAMETRO_SISTEMA", "ULTIMA_ATUALIZACAO_ANO", 8, 4},
    {"PARAMETRO_SISTEMA", "ULTIMA_ATUALIZACAO_MES", 8, 4},
    {"PARAMETRO_SISTEMA", "SENHA_FTP", 37, 25},
    {"CAD_USUARIO_SISTEMA", "CONFIGURAR_PRIMEIRO_ACESSO", 37, 1},
    {"CAD_LEMBRETE", "URGENTE", 37, 1},
    {"CAD_IT_PRODUTO_GRADE_FORNECEDOR", "DESCRICAO_FORNECEDOR", 37, 120},
    {"CAD_IT_PRODUTO_GRADE_FORNECEDOR", "CODIGO_BARRA", 37, 50},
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
    {"MOV_MANIFESTO_DOC_ELETRONICO", "NUMERO_AVERBACAO", 37, 40},
    {"MOV_REQUISICAO_SERVICO", "REQUISICAO_3", 261, 8},
    {"MOV_REGISTRO_NF_DESTINADA", "EVENTO_CORRECAO", 37, 1000},
    {"MOV_CONHECIMENTO_TRANSPORTE", "RESPONSAVEL_SEGURADORA", 37, 25},
    {"MOV_CONHECIMENTO_TRANSPORTE", "VALOR_ICMS_INTER_DESTINO", 27, 8},
    {"MOV_CONHECIMENTO_TRANSPORTE", "TIPO_IE_ENTREGA", 37, 20},
    {"CAD_EMAIL_CONFIGURACAO_CONTA", "SENHA", 37, 50},
    {"CAD_COR_PRODUTO", "INATIVO", 37, 1},
    {"MOV_CONFIG_CFOP_ENTRADA", "DESCRICAO_CFOP_DEVOLUCAO", 37, 80},
    {"CAD_IT_PESSOA_TRANSP_FILIAIS", "FILIAL", 37, 6},
    {"CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_FINAL", 8, 4},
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

// The third number of a mark orders the steps inside a month. Starting at 0 and ending at 99 spans
// whole months, so this pair covers 2017-08 through 2018-03, both included; rodaMes uses the same
// two bounds for a single month.
constexpr test::Marco kInicio{2017, 8, 0};
constexpr test::Marco kFim{2018, 3, 99};

// Shared base of all the tests here. Its helpers return text in the form valor gives it, so
// expectations are written as strings such as "1" or "37/25" and not as numbers.
class Mensais20172018Test : public test::CadeiaAtualizacaoTest {
protected:
    // The base class receives the first mark of the group, the same one the full runs start from.
    // If kInicio moves, the starting point of the database and that of the runs move together.
    Mensais20172018Test() : CadeiaAtualizacaoTest(kInicio) {}

    // Runs one month alone and hands back what roda returns; falhas then extracts the failed
    // statements from it. Lets a test repeat one month many times without paying for the whole
    // group.
    QString rodaMes(int ano, int mes) { return roda({ano, mes, 0}, {ano, mes, 99}); }

    // Counts the foreign keys that include the column, by joining each constraint to the segments
    // of the index that backs it. Two keys created on the same column have an index each and so
    // count as 2, which is how keys piled up by repeated runs become visible. A key over several
    // columns is counted for each of its columns.
    QString contaChaves(const char* tabela, const char* coluna) {
        return valor(QStringLiteral(
                         "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS "
                         "S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = "
                         "'%1' AND C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND S.RDB$FIELD_NAME = "
                         "'%2'")
                         .arg(QLatin1String(tabela), QLatin1String(coluna)));
    }

    // Gives the column's type as code/length, for example "37/25" for VARCHAR(25) or "8/4" for
    // INTEGER. The column row only names its domain, so the type has to be read from RDB$FIELDS
    // through RDB$FIELD_SOURCE. RDB$FIELD_LENGTH counts bytes; the expected values equal the
    // declared character counts, which holds for one-byte character sets only.
    QString tipo(const char* tabela, const char* coluna) {
        return valor(QStringLiteral("SELECT F.RDB$FIELD_TYPE || '/' || F.RDB$FIELD_LENGTH FROM "
                                    "RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME "
                                    "= RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '%1' AND "
                                    "RF.RDB$FIELD_NAME = '%2'")
                         .arg(QLatin1String(tabela), QLatin1String(coluna)));
    }

    // Builds a new set at each call, so the caller may add and remove entries without touching the
    // expectation of the first run. As a set, it says nothing about the order of the failures or
    // about how often a statement failed.
    static std::set<QString> esperadasPrimeira() { return test::conjunto(kFalhasPrimeiraExecucao); }
};

using test::compara;
using test::conjunto;
using test::falhas;

// Goes through the whole group twice on one database. The object checks sit between the two runs,
// so they judge the first run alone; the snapshot then carries their result over to the second
// run, and the foreign keys are counted only at the end, when both runs have had the chance to add
// one.
TEST_F(Mensais20172018Test, AFullRunCreatesEveryObjectAndASecondRunAddsOnlyExpectedFailures) {
    compara(falhas(roda(kInicio, kFim)), esperadasPrimeira());
    for (const char* t : kTabelas) {
        EXPECT_TRUE(verifica_tabela_existe(db(), t)) << t;
    }
    for (const char* g : kGeradores) {
        EXPECT_TRUE(verifica_gerador_existe(db(), g)) << g;
    }
    // In RDB$TRIGGERS an inactive flag of 0 means the trigger is active, so the comparison with
    // "0" proves existence and state in one query.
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
    // The index name alone goes into the message because it already identifies the failing entry;
    // the tables repeat in the list.
    for (const auto& [t, i] : kIndices) {
        EXPECT_TRUE(verifica_indice_existe(db(), t, i)) << i;
    }
    // Comparing the count with "1" is stricter than an existence test: a step that inserts without
    // looking first would give "2" on a database that already had the screen.
    for (const char* t : kTelas) {
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA WHERE NOME = '%1'")
                            .arg(QLatin1String(t))),
                  "1")
            << t;
    }
    // Code and length are joined in the same form tipo returns, so {37, 120} is compared as
    // "37/120". A column that is missing cannot match, so no separate existence check is needed.
    for (const auto& [t, c, codigo, tamanho] : kColunas) {
        EXPECT_EQ(tipo(t, c), QStringLiteral("%1/%2").arg(codigo).arg(tamanho)) << t << "." << c;
    }
    // Counts the XML columns by their suffix instead of listing them. In SQL a bare underscore
    // matches any character, so it is escaped; the doubled backslash is C++ and reaches Firebird
    // as one. TRIM is needed because system names are padded with blanks, which LIKE, unlike the
    // equals sign, does not ignore. Adding another column that ends in _XML to this table changes
    // the expected total.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                   "RDB$RELATION_NAME = 'MOV_IT_NOTA_FISCAL_COMPRA' AND "
                                   "(TRIM(RDB$FIELD_NAME) LIKE '%\\_XML' ESCAPE '\\' OR "
                                   "RDB$FIELD_NAME IN ('INFORMACOES_ADICIONAIS', 'CEST', 'MVA_ST', "
                                   "'PERCENTUAL_REDUCAO_BC_ICMS'))")),
              "42");  // forty of 2018-01 and two of 2018-03
    // The temporary column only carries values while TABELA_PRECO_SITE changes its type. After a
    // run without conversion errors it must not remain in the table.
    EXPECT_FALSE(
        verifica_campo_existe(db(), "MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE_TEMP"));
    // A carrier branch may be saved without a city.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
                                   "WHERE RDB$RELATION_NAME = 'CAD_IT_PESSOA_TRANSP_FILIAIS' AND "
                                   "RDB$FIELD_NAME = 'CIDADE'")),
              "0");
    // The accented text also checks the character set on the way in: a step that wrote its source
    // text in the wrong encoding would store other letters and fail here.
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM CAD_TELA_SISTEMA WHERE NOME = "
                                   "'frmmov_conhecimento_transporte_os'")),
              QStringLiteral("EMISSÃO CONHECIMENTO TRANSPORTE ELETRÔNICO OUTROS SERVIÇOS"));
    // Taken after the first run and before the second. It has to stay between them, since the
    // comparison further down means "the second run changed nothing that the snapshot covers".
    const QStringList antes = retrato();
    // Expected failures of the second run: those of the first, plus the ones that are new, minus
    // the ones whose statements run only along with a new column. With the lists as they stand
    // that is 31 + 1 - 3 = 29 statements.
    std::set<QString> esperadas2 = esperadasPrimeira();
    for (const QString& f : conjunto(kFalhasSegundaExecucao)) {
        esperadas2.insert(f);
    }
    // The texts must match the first list character for character. Erasing a text that is not in
    // the set does nothing and raises no error, so a misspelt entry would show up only as a
    // difference in the comparison below.
    for (const QString& f : conjunto(kSoNaPrimeiraExecucao)) {
        esperadas2.erase(f);
    }
    // The same range as before, now on a database that already has everything. Failures are
    // compared before the snapshot, so an unexpected statement is reported by its text as well as
    // by its effect.
    compara(falhas(roda(kInicio, kFim)), esperadas2);
    EXPECT_EQ(retrato(), antes);
    // The city keys of purchases are not piled up by later runs.
    for (const auto& [t, c, n] : kChaves) {
        // The exact count covers both directions: 0 means the key was never created, 2 means the
        // second run created it again.
        EXPECT_EQ(contaChaves(t, c), QString::number(n)) << t << "." << c;
    }
}

// Fixture for the tests about values. They run the steps on rows and columns they have prepared
// themselves, because an untouched database may already have the final column type or no rows to
// fill.
class Mensais20172018DadosTest : public Mensais20172018Test {
protected:
    // The column as an older database had it, whatever this one has.
    void recria(const char* tabela, const char* coluna, const char* tipo) {
        // Plain indexes on the column go first, so that none still refers to it when it is
        // dropped. Nothing here puts them back. The helper is not meant for columns under a
        // primary, unique or foreign key, because Firebird refuses DROP INDEX on the index behind
        // a constraint.
        for (const QString& indice :
             linhas(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I JOIN "
                                   "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                   "WHERE I.RDB$RELATION_NAME = '%1' AND S.RDB$FIELD_NAME = '%2'")
                        .arg(QLatin1String(tabela), QLatin1String(coluna)))) {
            executa(QStringLiteral("DROP INDEX ") + indice);
        }
        // Dropping a missing column would be an error, and some databases may not have it yet;
        // with the test the helper works from either state.
        if (verifica_campo_existe(db(), tabela, coluna)) {
            executa(QStringLiteral("ALTER TABLE %1 DROP %2")
                        .arg(QLatin1String(tabela), QLatin1String(coluna)));
        }
        // The column comes back empty: rows already in the table hold NULL in it. Tests that need
        // values therefore insert their rows after this call.
        executa(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                    .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(tipo)));
    }
    // Inserts the company only when it is missing, so a test may call it whatever the starting
    // database holds. Just the code is given; the other columns keep their defaults, which matters
    // for the tests that look at what the steps fill in.
    void garante_empresa(int codigo) {
        if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = %1")
                      .arg(codigo)) == "0") {
            executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (%1)").arg(codigo));
        }
    }
};

// Each case sets both columns to a given old width, runs only 2017-08 and reads the widths back.
// The third case shows that the item column depends on the order column: at VARCHAR(15) it would
// be widened in the first case, but it stays when the order column has a length the step does not
// know.
TEST_F(Mensais20172018DadosTest, CustomerOrderNumbersWidenOnlyFromTheirOldLengths) {
    struct Caso {
        const char* pedido;
        const char* item;
        const char* pedido_depois;
        const char* item_depois;
    };
    // Old types are written as SQL, expected ones in the form of tipo. So VARCHAR(25) turning into
    // VARCHAR(80) reads as "VARCHAR(25)" before and "37/80" after.
    static const Caso casos[] = {
        {"VARCHAR(15)", "VARCHAR(15)", "37/80", "37/80"},
        {"VARCHAR(25)", "VARCHAR(80)", "37/80", "37/80"},  // the item column is skipped
        {"VARCHAR(40)", "VARCHAR(15)", "37/40", "37/15"},  // another length: both stay
    };
    // All cases share one database, so both columns are rebuilt in every round; otherwise the
    // second case would start from the widths the first one left.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        recria("MOV_PEDIDO_VENDA", "NUMERO_ORDEM_COMPRA", c.pedido);
        recria("MOV_IT_PEDIDO_COMPRA", "NUMERO_ORDEM_COMPRA", c.item);
        // No failure at all is accepted, not even one of the known ones: they belong to later
        // months. This also shows that the item column that is already at 80 is really skipped and
        // not altered with an error that goes unnoticed.
        EXPECT_TRUE(falhas(rodaMes(2017, 8)).empty());
        EXPECT_EQ(tipo("MOV_PEDIDO_VENDA", "NUMERO_ORDEM_COMPRA"), QLatin1String(c.pedido_depois));
        EXPECT_EQ(tipo("MOV_IT_PEDIDO_COMPRA", "NUMERO_ORDEM_COMPRA"),
                  QLatin1String(c.item_depois));
    }
}

// Follows the conversion of TABELA_PRECO_SITE from text to integer through the temporary column,
// once with convertible values, once with a value that stops it and once with a column that is not
// to be converted.
TEST_F(Mensais20172018DadosTest, TheSitePriceTableBecomesAnIntegerWithoutLosingValues) {
    garante_empresa(1);
    struct Caso {
        const char* tipo;
        std::vector<const char*> valores;  // rows 1, 2, ... (nullptr for NULL)
        const char* tipo_depois;
        const char* depois;      // the column's values in row order
        const char* temporaria;  // the temporary column's values, "" when it is gone
        bool falha;
    };
    // First case: "3" becomes 3, while NULL and the empty text both end as NULL. Second case: "A"
    // makes the copy back fail as a whole, so row 1 is NULL as well although its "3" was a number,
    // and the originals survive in the temporary column. The mark <null> is how linhas writes a
    // NULL.
    static const Caso casos[] = {
        {"VARCHAR(1)", {"3", nullptr, ""}, "8/4", "3,<null>,<null>", "", false},
        // A text that is no integer keeps every value in the temporary column.
        {"VARCHAR(1)", {"3", "A"}, "8/4", "<null>,<null>", "3,A", true},
        // The baseline's own column is longer and is left alone.
        {"VARCHAR(20)", {"7"}, "37/20", "7", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.depois);
        // The rows of the previous case would be counted and joined into this one's result, and
        // their numbers start at 1 again, so they have to go first.
        executa(QStringLiteral("DELETE FROM MOV_TABELA_PRECO_PROMOCAO"));
        // The failing case leaves the temporary column behind on purpose. Without this drop the
        // next case would begin with it, and the check that it is absent would fail.
        if (verifica_campo_existe(db(), "MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE_TEMP")) {
            executa(QStringLiteral(
                "ALTER TABLE MOV_TABELA_PRECO_PROMOCAO DROP TABELA_PRECO_SITE_TEMP"));
        }
        recria("MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE", c.tipo);
        // Rows are numbered from 1 in the order of the case's values. The later queries sort by
        // NUMERO, so the joined text can be compared position by position.
        int numero = 0;
        for (const char* v : c.valores) {
            executa(QStringLiteral("INSERT INTO MOV_TABELA_PRECO_PROMOCAO (EMPRESA, NUMERO, "
                                   "TABELA_PRECO_SITE) VALUES (1, %1, %2)")
                        .arg(++numero)
                        .arg(v ? QStringLiteral("'%1'").arg(QLatin1String(v))
                               : QStringLiteral("NULL")));
        }
        // Exactly one failure is expected when a value cannot be converted: the copy back. The
        // step then keeps the temporary column instead of going on to drop it, and no later
        // statement of the month fails because of that.
        const auto f = falhas(rodaMes(2017, 8));
        EXPECT_EQ(f.size(), c.falha ? 1u : 0u);
        EXPECT_EQ(tipo("MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE"),
                  QLatin1String(c.tipo_depois));
        EXPECT_EQ(linhas(QStringLiteral("SELECT TABELA_PRECO_SITE FROM MOV_TABELA_PRECO_PROMOCAO "
                                        "ORDER BY NUMERO"))
                      .join(','),
                  QLatin1String(c.depois));
        // Whether the column exists must agree with whether the case lists values for it. Its
        // content is read only if it exists, because selecting a missing column would be an error
        // of its own and hide the real difference.
        const bool temporaria =
            verifica_campo_existe(db(), "MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE_TEMP");
        EXPECT_EQ(temporaria, *c.temporaria != '\0');
        if (temporaria) {
            EXPECT_EQ(linhas(QStringLiteral("SELECT TABELA_PRECO_SITE_TEMP FROM "
                                            "MOV_TABELA_PRECO_PROMOCAO ORDER BY NUMERO"))
                          .join(','),
                      QLatin1String(c.temporaria));
        }
    }
}

// When the database refuses the copy into the temporary column, the old column keeps its
// values: nothing is written back over them.
TEST_F(Mensais20172018DadosTest, ARefusedSitePriceCopyLeavesTheOldValuesAlone) {
    // The table is emptied so that the final query, which has no WHERE, reads the one row inserted
    // here.
    garante_empresa(1);
    executa(QStringLiteral("DELETE FROM MOV_TABELA_PRECO_PROMOCAO"));
    recria("MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE", "VARCHAR(1)");
    executa(
        QStringLiteral("INSERT INTO MOV_TABELA_PRECO_PROMOCAO (EMPRESA, NUMERO, "
                       "TABELA_PRECO_SITE) VALUES (1, 1, '3')"));
    // The copy is refused (as a row locked by another workstation would refuse it) while the
    // next statement, which writes the column itself, would go through.
    executa(QStringLiteral("CREATE EXCEPTION ZX_TESTE_PROMOCAO 'tabela travada'"));
    // The trigger tells the two updates apart by their effect. Copying into the temporary column
    // leaves TABELA_PRECO_SITE as it was, '3' to '3', and raises the exception; setting it to NULL
    // changes it and passes. IS NOT DISTINCT FROM also treats two NULLs as equal, where a plain
    // comparison would give unknown and let the update through. The exception must be created
    // first because the trigger refers to it.
    executa(QStringLiteral(
        "CREATE TRIGGER ZX_TESTE_PROMOCAO_SITE FOR MOV_TABELA_PRECO_PROMOCAO ACTIVE BEFORE "
        "UPDATE POSITION 30 AS BEGIN IF (NEW.TABELA_PRECO_SITE IS NOT DISTINCT FROM "
        "OLD.TABELA_PRECO_SITE) THEN EXCEPTION ZX_TESTE_PROMOCAO; END"));
    // The returned failures are not examined, since this test is about the data: the type and the
    // value read next show whether the step stopped in time.
    rodaMes(2017, 8);
    // Still VARCHAR(1), so the column was neither converted nor dropped after the refused copy.
    // Together with the value '3' below, this means a later run finds the starting state again and
    // can retry.
    EXPECT_EQ(tipo("MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE"), QLatin1String("37/1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TABELA_PRECO_SITE FROM MOV_TABELA_PRECO_PROMOCAO")),
              QLatin1String("3"));
}

// Two stages on one database. The first run must fill the new columns from the planted rows; then
// values are changed as a user would, and the second run must leave those changes alone, because
// the fills belong to the moment a column is added. Rows of the freight indicator table that the
// step rewrites are the exception.
TEST_F(Mensais20172018DadosTest, PersonsProductsAndInvoicesGetTheirValuesOnceAndKeepLaterChanges) {
    garante_empresa(1);
    garante_empresa(2);
    if (valor(QStringLiteral("SELECT COUNT(*) FROM PARAMETRO_SISTEMA WHERE CADASTRO = 1")) == "0") {
        executa(QStringLiteral("INSERT INTO PARAMETRO_SISTEMA (CADASTRO) VALUES (1)"));
    }
    // A value that differs from the program's own, so that the check after the first run proves it
    // was replaced and was not simply there from the start.
    executa(QStringLiteral("UPDATE PARAMETRO_SISTEMA SET DIRETORIO_FTP = '/antigo'"));
    // Persons: CNPJ exempt, CNPJ exempt in small letters, CNPJ without IE, CPF, none.
    struct Pessoa {
        int cadastro;
        const char* cnpj_cpf;
        const char* ie_rg;
        const char* tipo_ie;
        const char* consumidor_final;
    };
    // The document decides before the registration does: a CPF gives NÃO CONTRIBUINTE even with
    // "ISENTO" in IE_RG. For a CNPJ, "ISENTA" gives ISENTO, but the comparison is case-sensitive,
    // so "isento" counts as a registration and gives CONTRIBUINTE, as a missing one does. The last
    // column is 1 for the CNPJ rows and 2 for the others.
    static const Pessoa pessoas[] = {
        {1, "12.345.678/0001-90", "ISENTA", "ISENTO", "1"},
        {2, "12.345.678/0002-71", "isento", "CONTRIBUINTE", "1"},
        {3, "12.345.678/0003-52", nullptr, "CONTRIBUINTE", "1"},
        {4, "123.456.789-09", "ISENTO", "NÃO CONTRIBUINTE", "2"},
        {5, nullptr, nullptr, "NÃO CONTRIBUINTE", "2"},
    };
    // Makes an SQL literal, or the word NULL for a null pointer. Quotes inside the text are not
    // doubled, so the test values must not contain any. Reading as UTF-8 keeps accented letters
    // intact.
    const auto texto = [](const char* v) {
        return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("NULL");
    };
    // The marker %1 occurs twice and both places get the number, so person 3 is named 'P3'. The
    // two texts are then passed in a single arg call, which keeps a percent sign in the first from
    // being taken for the second's marker.
    for (const Pessoa& p : pessoas) {
        executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, IE_RG) VALUES "
                               "(%1, 'P%1', %2, %3)")
                    .arg(p.cadastro)
                    .arg(texto(p.cnpj_cpf), texto(p.ie_rg)));
    }
    // Fiscal classifications, one with a CEST and one without.
    executa(
        QStringLiteral("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, CEST) VALUES "
                       "('1111.11.11', 'COM CEST', '01.001.00')"));
    executa(
        QStringLiteral("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, CEST) VALUES "
                       "('2222.22.22', 'SEM CEST', NULL)"));
    // Products: with a classified CEST, with a classification without one, without a
    // classification, and the first one's twin in another company.
    const QString produto = QStringLiteral(
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, CLASSIFICACAO_FISCAL, HASH_MD5) VALUES (%1, "
        "%2, %3, 'h')");
    // Each arg call fills the lowest marker still open, so the order is company, product,
    // classification. The template itself is not changed and serves all four products.
    executa(produto.arg(1).arg(10).arg(QStringLiteral("'1111.11.11'")));
    executa(produto.arg(1).arg(11).arg(QStringLiteral("'2222.22.22'")));
    executa(produto.arg(1).arg(12).arg(QStringLiteral("NULL")));
    executa(produto.arg(2).arg(10).arg(QStringLiteral("'1111.11.11'")));
    // The key is stored in groups of four digits with blanks between them. The run has to remove
    // the blanks to obtain the 44 digits that fit CHAVE_ACESSO.
    executa(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, "
                       "IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 1, '3517 0912 3456 7800 0190 "
                       "5500 1000 0012 3410 0001 2345')"));
    // One sale to person 1 and, next, one without a client: the first must take over that person's
    // taxpayer kind, the second has nobody to take it from and must stay NULL.
    executa(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE) "
                       "VALUES (1, 1, 1, 1)"));
    executa(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE) "
                       "VALUES (1, 1, 2, NULL)"));

    // Only this statement is looked for, since other failures of a first run are expected here
    // too. The text has to be kept equal to the one in the step: a count of 0 also results when
    // the text matches nothing.
    EXPECT_EQ(
        falhas(roda(kInicio, kFim))
            .count(QStringLiteral(
                "UPDATE CAD_PRODUTO P SET P.CEST = (SELECT MAX(C.CEST) FROM "
                "CAD_CLASSIFICACAO_FISCAL C WHERE C.CADASTRO = P.CLASSIFICACAO_FISCAL AND C.CEST "
                "<> '')")),
        0u);
    for (const Pessoa& p : pessoas) {
        SCOPED_TRACE(p.cadastro);
        // All the values are joined into one text per person. Person 1 reads "ISENTO|1|2|111": the
        // two values from the table above, then the fixed defaults, which are the same for all
        // five.
        EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_IE || '|' || CONSUMIDOR_FINAL || '|' || "
                                       "FOR_LANCA_PRODUTO_RECEBIMENTO || '|' || "
                                       "ENVIO_AUTOMATICO_NOTFIS || FOR_USA_VENDA_A_ORDEM || "
                                       "FOR_CUSTO_FIXO_MENSAL FROM CAD_PESSOA WHERE CADASTRO = %1")
                            .arg(p.cadastro)),
                  QString::fromUtf8(p.tipo_ie) + QLatin1Char('|') +
                      QLatin1String(p.consumidor_final) + QStringLiteral("|2|111"));
    }
    // Product 10 of company 1 gets its classification's CEST, 11 has a classification without one
    // and 12 has no classification. Product 10 of company 2 stays empty although it shares the
    // classification of its twin, so the fill is expected to reach company 1 only.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA || '/' || CADASTRO || ':' || "
                                    "COALESCE(CEST, '-') FROM CAD_PRODUTO ORDER BY EMPRESA, "
                                    "CADASTRO"))
                  .join(','),
              "1/10:01.001.00,1/11:-,1/12:-,2/10:-");
    EXPECT_EQ(valor(QStringLiteral("SELECT CHAVE_ACESSO || '|' || RATEAR_VALOR_DESCONTO || "
                                   "RATEAR_VALOR_SUBSTITUICAO FROM MOV_NOTA_FISCAL_COMPRA")),
              "35170912345678000190550010000012341000012345|22");
    // "ISENTO" comes from person 1, as computed earlier in the same run, so the persons have to be
    // filled before the sales invoices. The dash stands for the NULL of the sale without a client;
    // both export flags start at 0.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(TIPO_IE, '-') || '|' || "
                                    "EXPORTAR_API_FORNECEDOR || EXPORTAR_NOTA_API FROM "
                                    "MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO"))
                  .join(','),
              "ISENTO|00,-|00");
    // ENDERECO_FTP is expected to stay NULL, hence the dash. The other three are compared with the
    // functions and not with fixed texts, so the test follows them if they change.
    EXPECT_EQ(valor(QStringLiteral("SELECT DIRETORIO_FTP || '|' || COALESCE(ENDERECO_FTP, '-') "
                                   "|| '|' || USUARIO_FTP || '|' || SENHA_FTP FROM "
                                   "PARAMETRO_SISTEMA WHERE CADASTRO = 1")),
              diretorio_ftp_atualizacao() + QStringLiteral("|-|") + usuario_ftp_atualizacao() +
                  QLatin1Char('|') + senha_ftp_atualizacao());
    // The comparison above would accept whatever the function returns, as both sides come from it.
    // Here its result is tied to a fixed text.
    EXPECT_EQ(senha_ftp_atualizacao(), "Wk9xTnB3cVk=");
    // Defaults of the new company columns, joined in the order of the query. The casts keep
    // decimals of floating-point columns out of the text. Concatenation with a NULL gives NULL, so
    // any default left unset makes the whole value fail; only the column that is meant to stay
    // empty has a COALESCE.
    EXPECT_EQ(
        valor(QStringLiteral(
            "SELECT USA_CONTROLADOR_SERVICOS || CAST(CONT_SERVICO_INTERVALO_VERIF AS INTEGER) || "
            "EMAIL_NFE_SERIE || USA_CONTA_EMAIL_PADRAO_WLM || MODO_ATUALIZACAO || "
            "SITE_ALTERAR_INATIVO || USA_VEICULO_DESPESA || "
            "CAST(API_FORNECEDOR_VERIF_VND_ORD AS INTEGER) || "
            "TEMPO_LIMITE_GERACAO_PAF || USA_VALIDADE_ORCAMENTO || "
            "COALESCE(QUANTIDADE_MAXIMA_COPIAS_PV, '-') FROM CAD_EMPRESA WHERE CADASTRO = 1")),
        "11522122131-");
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO || '|' || INDICADOR_TIPO_FRETE || INATIVO "
                                   "FROM CAD_MODALIDADE_FRETE WHERE CADASTRO = 9")),
              QStringLiteral("SEM OCORRÊNCIA DE TRANSPORTE|91"));

    // What the user changes afterwards stays, except the rows the 2018-03 step rewrites.
    executa(QStringLiteral("UPDATE PARAMETRO_SISTEMA SET DIRETORIO_FTP = '/meu', SENHA_FTP = 'x'"));
    // Person 5 has no document and was given NÃO CONTRIBUINTE and 2. Values that contradict the
    // rule show whether the second run computes them again.
    executa(
        QStringLiteral("UPDATE CAD_PESSOA SET TIPO_IE = 'ISENTO', CONSUMIDOR_FINAL = '1' "
                       "WHERE CADASTRO = 5"));
    // Empties the column that the first run filled. If the fill were repeated, product 10 of
    // company 1 would get its CEST back, and the count of non-null values below would be 1 instead
    // of 0.
    executa(QStringLiteral("UPDATE CAD_PRODUTO SET CEST = NULL"));
    executa(
        QStringLiteral("UPDATE CAD_INDICADOR_TIPO_FRETE SET DESCRICAO = 'X', INATIVO = 2 "
                       "WHERE CADASTRO = 1"));
    executa(QStringLiteral("DELETE FROM CAD_MODALIDADE_FRETE WHERE CADASTRO = 9"));
    // A code outside the rows the step writes. It must survive with its text and its state, while
    // row 1, changed just above, must return to the step's own text and to INATIVO 1.
    executa(
        QStringLiteral("INSERT INTO CAD_INDICADOR_TIPO_FRETE (CADASTRO, DESCRICAO, INATIVO) "
                       "VALUES (5, 'OUTRO', 2)"));
    executa(QStringLiteral("UPDATE CAD_EMPRESA SET USA_CONTROLADOR_SERVICOS = '2'"));
    executa(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET EXPORTAR_API_FORNECEDOR = '1'"));
    // The wait's seconds come only with the wait's switch.
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP QTDE_SEGUNDOS_PDF_NFE"));
    roda(kInicio, kFim);
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_EMPRESA", "QTDE_SEGUNDOS_PDF_NFE"));
    // LIST with an empty separator simply joins the values, so the two invoices that were set to
    // '1' read "11". A default applied again would bring back a 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(EXPORTAR_API_FORNECEDOR, '') FROM "
                                   "MOV_NOTA_FISCAL_VENDA")),
              "11");
    EXPECT_EQ(valor(QStringLiteral("SELECT DIRETORIO_FTP || SENHA_FTP FROM PARAMETRO_SISTEMA")),
              "/meux");
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_IE || CONSUMIDOR_FINAL FROM CAD_PESSOA WHERE "
                                   "CADASTRO = 5")),
              "ISENTO1");
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(CEST) FROM CAD_PRODUTO")), "0");
    EXPECT_EQ(valor(QStringLiteral("SELECT USA_CONTROLADOR_SERVICOS FROM CAD_EMPRESA WHERE "
                                   "CADASTRO = 1")),
              "2");
    // Sorting is by the joined text, which puts "1:" before "5:". Row 1 has been rewritten by the
    // second run and row 5 has been left as inserted.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO || ':' || DESCRICAO || ':' || INATIVO FROM "
                                    "CAD_INDICADOR_TIPO_FRETE WHERE CADASTRO IN (1, 5) ORDER BY 1"))
                  .join(','),
              QStringLiteral("1:CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB):1,5:OUTRO:2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_MODALIDADE_FRETE")), "6");
    // The trigger that replaced the old one keeps the access key of every later purchase.
    executa(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, "
                       "IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 2, ' 35 18 ')"));
    // Blanks are removed inside the value as well as at its ends: ' 35 18 ' becomes "3518". No
    // update run lies between the insert and this query, so the value can only come from the
    // database itself.
    EXPECT_EQ(valor(QStringLiteral("SELECT CHAVE_ACESSO FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO "
                                   "= 2")),
              "3518");
}

// Plants summaries of received invoices and two freight bills before the run, so that the new
// columns have to be derived from data already stored: the access key for the first, the linked
// persons and the delivery document for the second.
TEST_F(Mensais20172018DadosTest, ReceivedInvoicesAndFreightBillsAreFilledFromKeysAndPersons) {
    garante_empresa(1);
    // Series 1, number 1234 in the key.
    const QString chave = QStringLiteral("35170912345678000190550010000012341000012345");
    struct Nota {
        int numero;
        const char* nsu;
        const char* nsu_depois;
    };
    // The NSU is padded with zeros on the left to 15 characters: "123" gets twelve of them. One
    // that already has 15 is unchanged, and NULL stays NULL and does not become a row of zeros.
    static const Nota notas[] = {
        {1, "123", "000000000000123"},
        {2, "123456789012345", "123456789012345"},
        {3, nullptr, "<null>"},
    };
    // All three rows carry the same access key. That alone must not mark them as duplicates, as
    // the first check shows; it takes the complete XML inserted at the end.
    for (const Nota& n : notas) {
        executa(QStringLiteral("INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, NSU, "
                               "CHAVE_ACESSO) VALUES (1, %1, %2, '%3')")
                    .arg(n.numero)
                    .arg(n.nsu ? QStringLiteral("'%1'").arg(QLatin1String(n.nsu))
                               : QStringLiteral("NULL"),
                         chave));
    }
    // The trade name is longer than the freight bill's column and is there to test the cut: the
    // expected "UM NOME FANTASIA BEM" is its first 20 characters. Copied without the cut, it would
    // not fit and the update would fail.
    executa(
        QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, FANTASIA) VALUES "
                       "(1, 'A', '12.345.678/0001-90', 'UM NOME FANTASIA BEM MAIS LONGO')"));
    executa(
        QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, FANTASIA) VALUES "
                       "(2, 'B', '123.456.789-09', 'CURTO')"));
    // Sender and taker are person 1, the recipient is person 2 and there is no dispatcher, so the
    // result must show a taxpayer kind for three of the parties and NULL for the fourth.
    const QString cte = QStringLiteral(
        "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, REMETENTE, "
        "DESTINATARIO, TOMADOR, EXPEDIDOR, CNPJ_CPF_ENTREGA) VALUES (1, 1, %1, 1, 2, 1, NULL, %2)");
    // The delivery place has no person code, only a document. This one belongs to person 2 and so
    // yields NÃO CONTRIBUINTE; the next bill's document matches nobody and its kind must stay
    // NULL.
    executa(cte.arg(1).arg(QStringLiteral("'123.456.789-09'")));
    executa(cte.arg(2).arg(QStringLiteral("'00.000.000/0000-00'")));

    roda(kInicio, kFim);
    for (const Nota& n : notas) {
        SCOPED_TRACE(n.numero);
        // Series and number are cut from the key: digits 23 to 25 give "001" and digits 26 to 34
        // give "000001234", with their leading zeros kept. The remaining parts are fixed defaults
        // for a summary without XML.
        EXPECT_EQ(
            valor(QStringLiteral("SELECT COALESCE(NSU, '<null>') || '|' || "
                                 "NUMERO_NOTA_FISCAL || '|' || SERIE_NOTA_FISCAL || '|' || "
                                 "EXCLUIDA || DUPLICADA || '|' || TIPO_XML || '|' || "
                                 "TIPO_NOTA_FISCAL || SITUACAO_NOTA_FISCAL FROM "
                                 "MOV_REGISTRO_NF_DESTINADA WHERE NUMERO = %1")
                      .arg(n.numero)),
            QLatin1String(n.nsu_depois) + QStringLiteral("|000001234|001|NãoNão|Sem XML|Saída1"));
    }
    // Parties: the taxpayer kinds and the trade names, cut to the CT-e's columns.
    EXPECT_EQ(
        linhas(QStringLiteral(
                   "SELECT TIPO_IE_REMETENTE || '|' || TIPO_IE_DESTINATARIO || '|' || "
                   "TIPO_IE_TOMADOR || '|' || COALESCE(TIPO_IE_EXPEDIDOR, '-') || '|' || "
                   "COALESCE(TIPO_IE_ENTREGA, '-') || '|' || FANTASIA_DESTINATARIO || '|' || "
                   "FANTASIA_TOMADOR || '|' || CONSUMIDOR_FINAL FROM MOV_CONHECIMENTO_TRANSPORTE "
                   "ORDER BY NUMERO"))
            .join(','),
        QStringLiteral("CONTRIBUINTE|NÃO CONTRIBUINTE|CONTRIBUINTE|-|NÃO CONTRIBUINTE|CURTO|"
                       "UM NOME FANTASIA BEM|1,CONTRIBUINTE|NÃO CONTRIBUINTE|CONTRIBUINTE|-|-|"
                       "CURTO|UM NOME FANTASIA BEM|1"));
    EXPECT_EQ(tipo("MOV_CONHECIMENTO_TRANSPORTE", "RESPONSAVEL_SEGURADORA"), "37/25");
    // The CT-e OS items point at the CT-e table.
    const QString item = QStringLiteral(
        "INSERT INTO MOV_IT_CTE_OS (EMPRESA, SERIE, NUMERO, SEQ) VALUES (1, 1, %1, 1)");
    // There is no freight bill 9, so the foreign key must refuse the item. Number 1 was inserted
    // above into MOV_CONHECIMENTO_TRANSPORTE and not into MOV_CTE_OS, so its acceptance shows
    // which table the key refers to.
    EXPECT_ANY_THROW(executa(item.arg(9)));
    EXPECT_NO_THROW(executa(item.arg(1)));
    // A complete XML of the same key marks the summaries as duplicated.
    executa(QStringLiteral("INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, CHAVE_ACESSO, "
                           "TIPO_XML) VALUES (1, 4, '%1', 'Completo')")
                .arg(chave));
    // The marking happens on the insert, without another run. The condition leaves out row 4, the
    // complete one, and as all three values are equal the order in which LIST joins them does not
    // matter.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(DUPLICADA) FROM MOV_REGISTRO_NF_DESTINADA WHERE "
                                   "NUMERO < 4")),
              "Sim,Sim,Sim");
}

// Checks the choice of months by MotorAtualizacao. The full run comes first so that all columns
// exist; after that each case removes the marks of three months, sets the stored month and looks
// at which marks return.
TEST_F(Mensais20172018DadosTest, TheUpdateRunTakesTheMonthsFromTheStoredOneOn) {
    roda(kInicio, kFim);
    // The stored year and month live in this row. Without it the updates below would change
    // nothing and the engine would have no month to start from.
    if (valor(QStringLiteral("SELECT COUNT(*) FROM PARAMETRO_SISTEMA WHERE CADASTRO = 1")) == "0") {
        executa(QStringLiteral("INSERT INTO PARAMETRO_SISTEMA (CADASTRO) VALUES (1)"));
    }
    // Each month leaves a mark that only its own run brings back.
    struct Caso {
        int ano, mes;
        bool nov_2017, fev_2018, mar_2018;
    };
    // The first two numbers are the stored month. With 2018-02 stored, the February and March
    // marks must return but not that of November 2017; with 2018-04, which is past all three, none
    // may return.
    static const Caso casos[] = {
        {2017, 11, true, true, true},
        {2018, 2, false, true, true},  // the stored month itself runs again
        {2018, 3, false, false, true},
        {2018, 4, false, false, false},
    };
    // The stamp: the month of the run, never past the newest step of the program.
    int ultimo = 0;
    // Both lists count, the general and the specific steps, because the newest step may be in
    // either. A month is turned into one number, 2018-03 into 201803, so that an ordinary maximum
    // compares year and month correctly.
    for (const auto& lista : {registro().passos(), registro().passos_especificos()}) {
        for (const auto& p : lista) {
            ultimo = std::max(ultimo, p.ano * 100 + p.mes);
        }
    }
    const QDate hoje = QDate::currentDate();
    // With a newest step of 201803 and a later clock the stamp is 201803; with a clock set before
    // that it is the clock's month. Taking it from the registry keeps the test valid when newer
    // steps are added.
    const int carimbo = std::min(ultimo, hoje.year() * 100 + hoje.month());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ano * 100 + c.mes);
        // Set again in every round, since the engine overwrites it with the stamp at the end of
        // each run.
        executa(QStringLiteral("UPDATE PARAMETRO_SISTEMA SET ULTIMA_ATUALIZACAO_ANO = %1, "
                               "ULTIMA_ATUALIZACAO_MES = %2")
                    .arg(c.ano)
                    .arg(c.mes));
        // The marks of 2017-11 and 2018-02 are two screen names. Both are removed for every case,
        // because an earlier case may have brought them back.
        executa(
            QStringLiteral("DELETE FROM CAD_TELA_SISTEMA WHERE NOME IN "
                           "('frmmov_nota_fiscal_compra_gerenciar_mde', "
                           "'frmmov_contagem_estoque')"));
        // The mark of 2018-03 is a text and not a missing row: that step writes the descriptions
        // of this table on every run, so 'X' survives only if the step was not run.
        executa(
            QStringLiteral("UPDATE CAD_INDICADOR_TIPO_FRETE SET DESCRICAO = 'X' WHERE "
                           "CADASTRO = 2"));
        {
            // The inner block ends the engine's life before the results are read, so the queries
            // below see the database with the engine already destroyed.
            MotorAtualizacao m(db(), registro());
            m.executa_atualizacao({});
        }
        // True only for exactly one row, so a screen registered twice counts as not found, just as
        // a missing one does.
        const auto tela = [&](const char* nome) {
            return valor(QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA WHERE NOME = '%1'")
                             .arg(QLatin1String(nome))) == "1";
        };
        EXPECT_EQ(tela("frmmov_nota_fiscal_compra_gerenciar_mde"), c.nov_2017);
        EXPECT_EQ(tela("frmmov_contagem_estoque"), c.fev_2018);
        EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM CAD_INDICADOR_TIPO_FRETE WHERE "
                                       "CADASTRO = 2")) != "X",
                  c.mar_2018);
        // The same stamp is expected in all four cases, whatever month was stored before and
        // however many steps were run.
        EXPECT_EQ(valor(QStringLiteral("SELECT ULTIMA_ATUALIZACAO_ANO * 100 + "
                                       "ULTIMA_ATUALIZACAO_MES FROM PARAMETRO_SISTEMA")),
                  QString::number(carimbo));
    }
}

}  // namespace teste_passos_mensais_2017_2018
}  // namespace zx
