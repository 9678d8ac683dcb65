/*
 * Runs one database update step, the one marked 2017/7/39, and reads its outcome back from the
 * system tables and the data. The fixture runs that single step and returns its log, whose failed
 * statements the first test compares with the expected lists; the lists of object names drive that
 * test's loops. The other tests mostly write old rows or old column shapes first, then run the
 * step and look at what was filled, converted or left alone. Old data has to be in place before
 * the first run, since several columns are filled only by the run that adds them.
 */
#include "database/migrations/grade_familia_edi.h"

#include "cadeia_atualizacao.h"
#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/updater/motor_atualizacao.h"
#include "falhas_log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zx {
namespace teste_grade_familia_edi {

// Statements of the step that fail by design on a database brought through every earlier
// step, known by their first line (and the second when the first only names the table).
const char* const kFalhasPrimeiraExecucao[] = {
    // Order numbers repeat across companies: MOV_PEDIDO_VENDA has no key on NUMERO alone.
    "ALTER TABLE MOV_SERVICO_ATENDIMENTO_CLIENTE ADD FOREIGN KEY (PEDIDO) REFERENCES "
    "MOV_PEDIDO_VENDA(NUMERO)",
    // The payables listing reads MOV_CONTAS_PAGAR.PROVISAO, which a later monthly step adds.
    "CREATE OR ALTER PROCEDURE PRO_MOV_CONTAS_PAGAR (",
    // The service-order listings read equipment and vehicle columns (CAD_EQUIPAMENTO.NUMERO_SERIE,
    // MARCA, MODELO, RECEITA_MEDICA; CAD_VEICULO.COR, KM) that the base schema lacks.
    "CREATE OR ALTER PROCEDURE PRO_MOV_ORDEM_SERVICO (",
    "CREATE OR ALTER PROCEDURE PRO_MOV_ORDEM_SERVICO_MECANICA (",
};

// On a second run: the municipalities and the Convcard conditions exist.
const char* const kFalhasSegundaExecucao[] = {
    "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO)",
    "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_TAXA_JUROS, "
    "PERCENTUAL_JUROS, INATIVO, TIPO_FATURAMENTO, PERIODO_FATURAMENTO, "
    "QUANTIDADE_DIAS_PRAZO_PAGTO)",
};

// First-run failures that do not come back: the key follows only the run that adds the column.
const char* const kSoNaPrimeiraExecucao[] = {
    "ALTER TABLE MOV_SERVICO_ATENDIMENTO_CLIENTE ADD FOREIGN KEY (PEDIDO) REFERENCES "
    "MOV_PEDIDO_VENDA(NUMERO)",
};

// Tables that must exist after the first run. Only their presence is checked from this list; the
// foreign keys of some of them are counted separately in the same test.
const char* const kTabelas[] = {
    "CAD_IT_PRODUTO_COR",
    "CAD_IT_PRODUTO_GRADE",
    "CAD_IT_USUARIO_SISTEMA_CLIENTE",
    "MOV_REQUISICAO_SERVICO",
    "CAD_IT_CLASSIFICACAO_FISCAL",
    "CAD_FAMILIA",
    "CAD_IT_PESSOA_CANAL_PARCEIRO",
    "CAD_IT_ESTRUTURA_COMISSAO_PARC",
    "CAD_MODELO_EDI",
    "CAD_IT_PESSOA_TRANSP_FILIAIS",
    "MOV_CONFIG_CFOP_ENTRADA",
    "MOV_TRANSF_ENTRE_CONTAS",
    "CAD_LAYOUT_GERACAO_ARQUIVO",
    "CAD_TIPO_FORNECEDOR",
};

// Some names end in _001 and others have no suffix, and the lookup uses the full name as written
// here. CAD_MODELO_EDI is also the generator whose value is set to 5 to see that a second run
// leaves it alone.
const char* const kGeradores[] = {
    "CAD_MODELO_EDI",
    "MOV_CONFIG_CFOP_ENTRADA_001",
    "MOV_TRANSF_ENTRE_CONTAS_001",
    "CAD_LAYOUT_GERACAO_ARQUIVO_001",
    "CAD_TIPO_FORNECEDOR",
};

// Table first, index second; the lookup receives both.
const char* const kIndices[][2] = {
    {"MOV_IT_RELAC_PRODUTO_ETIQUETA", "IDXPEDIDO_MOV_IT_RELAC_ETIQ"},
    {"MOV_IT_RELAC_PRODUTO_ETIQUETA", "IDXNOTA_MOV_IT_RELAC_ETIQ"},
    {"MOV_IT_NOTA_VENDA_PRODUTO", "IDXPEDIDO_MOV_IT_NOTA_PRODUTO"},
    {"MOV_PEDIDO_VENDA", "IDXEMISSAO_MOV_PEDIDO_VENDA"},
    {"MOV_PEDIDO_VENDA", "IDXORDEM_COMPRA_MOV_PED_VENDA"},
    {"CAD_PRODUTO", "IDX_DESCRICAO_CAD_PRODUTO"},
    {"CAD_PRODUTO", "IDX_REFERENCIA_CAD_PRODUTO"},
    {"MOV_NOTA_FISCAL_VENDA", "IDX_EMISSAO_MOV_NOTA_VENDA"},
    {"MOV_NOTA_FISCAL_VENDA", "IDX_FINALIDADE_MOV_NOTA_VENDA"},
    {"CAD_PESSOA", "IDX_NOME_CAD_PESSOA"},
    {"MOV_IT_PEDIDO_COMPRA", "IDXPEDIDO_MOV_IT_PEDIDO_COMPRA"},
};

// Triggers the step reinstalls; each must end active.
const char* const kTriggersAtivas[] = {
    "CAD_PRODUTO_01",
    "MOV_IT_NOTA_FISCAL_COMPRA_05",
    "MOV_ORDEM_SERVICO_01",
    "MOV_ORDEM_SERVICO_02",
    "MOV_IT_ORDEM_SERVICO_03",
    "MOV_REGISTRO_PRE_VENDA_03",
    "MOV_IT_REGISTRO_PRE_VENDA_02",
    "MOV_IT_REGISTRO_PRE_VENDA_03",
    "MOV_IT_REGISTRO_PRE_VENDA_04",
    "MOV_CUPOM_FISCAL_03",
    "MOV_IT_PEDIDO_VENDA_02",
    "MOV_NOTA_FISCAL_VENDA_04",
    "MOV_IT_ORDEM_SERVICO_02",
    "MOV_CUPOM_FISCAL_COND_PAGTO_03",
    "MOV_CUPOM_FISCAL_REDUCAO_Z_03",
    "MOV_IT_CUPOM_FISCAL_01",
    "MOV_IT_CUPOM_FISCAL_02",
};

// The older triggers the step removes, the two hash triggers of the earlier steps among them.
const char* const kTriggersExcluidas[] = {
    "CAD_EMPRESA_01",
    "MOV_IT_PEDIDO_VENDA_01",
    "MOV_NOTA_FISCAL_VENDA_05",
    "MOV_IT_NOTA_VENDA_PRODUTO_05",
    "MOV_IT_NOTA_VENDA_SERVICO_03",
    "MOV_IT_NOTA_VENDA_REFERENC_01",
    "MOV_ORDEM_SERVICO_04",
    "MOV_IT_ORDEM_SERVICO_01",
    "MOV_REGISTRO_PRE_VENDA_01",
    "MOV_IT_REGISTRO_PRE_VENDA_01",
    "MOV_CUPOM_FISCAL_05",
    "MOV_IT_CUPOM_FISCAL_03",
    "MOV_CUPOM_FISCAL_COND_PAGTO_02",
    "MOV_CUPOM_FISCAL_REDUCAO_Z_02",
    "MOV_IT_CUPOM_FISCAL_REDUCAO_Z",
    "CAD_SOFTWARE_HOUSE_01",
    "CAD_IMPRESSORA_FISCAL_01",
};

// The fourteen tables whose row hash the application writes after the row.
const char* const kHashAnulavel[] = {
    "CAD_PRODUTO",
    "MOV_PEDIDO_VENDA",
    "MOV_IT_PEDIDO_VENDA",
    "MOV_ORDEM_SERVICO",
    "MOV_IT_ORDEM_SERVICO",
    "MOV_REGISTRO_PRE_VENDA",
    "MOV_IT_REGISTRO_PRE_VENDA",
    "MOV_CUPOM_FISCAL",
    "MOV_IT_CUPOM_FISCAL",
    "MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
    "MOV_CUPOM_FISCAL_REDUCAO_Z",
    "MOV_IT_CUPOM_FISCAL_REDUCAO_Z",
    "CAD_SOFTWARE_HOUSE",
    "CAD_IMPRESSORA_FISCAL",
};

// Screen, blocked flag.
const std::pair<const char*, const char*> kTelas[] = {
    {"frmmov_exportacao_dados_entre_empresas", "1"},
    {"frmmov_emissao_etiqueta_produto_informacao_nutricional", "1"},
    {"frmcad_familia", "1"},
    {"frmcons_faturamento_periodo", "1"},
    {"frmrel_curva_abc_venda_por_fornecedor", "1"},
    {"frmmov_contas_pagar_baixa_titulo_com_cheque_emitido", "1"},
    {"frmmov_contas_receber_alteracao", "1"},
    {"frmrel_nota_fiscal_venda_d_detalhado", "1"},
    {"frmrel_curva_abc_venda_por_cliente_pedido", "2"},
    {"frmcad_modelo_edi", "1"},
    {"frmrel_curva_abc_venda_por_produto_pedido", "2"},
    {"frmrel_nota_fiscal_compra_remessa_industrializacao", "1"},
    {"frmmov_configuracao_cfop_entrada", "1"},
    {"frmcad_layout_geracao_arquivo", "1"},
    {"frmcad_tipo_fornecedor", "1"},
};

// Starts from a database on which the step has not run yet, so a test can still shape rows and
// columns the old way before calling roda_passo. The helpers return query results as text, which
// is why the tests compare counts with strings such as "1".
class GradeFamiliaEdiTest : public test::CadeiaAtualizacaoTest {
protected:
    GradeFamiliaEdiTest() : CadeiaAtualizacaoTest({2017, 7, 39}) {}
    // Uses the same mark as start and end, so no other step runs. Tests call it again on the same
    // database to check what a repeated run does. The returned log is what falhas reads the failed
    // statements from.
    QString roda_passo() { return roda({2017, 7, 39}, {2017, 7, 39}); }

    // Takes everything that follows FROM, the WHERE clause included, for example "CAD_CIDADE WHERE
    // CADASTRO = 1".
    QString conta(const QString& sql) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + sql);
    }
    // Lists, separated by commas, the referenced key index of each foreign key on the table. A
    // foreign key constraint is backed by an index of its own, and RDB$FOREIGN_KEY on that index
    // names the index on the other side. System names may be padded with blanks, hence the TRIM.
    // Two keys to the same table give two entries.
    QString chaves_estrangeiras(const char* tabela) {
        return linhas(QStringLiteral(
                          "SELECT TRIM(I.RDB$FOREIGN_KEY) FROM RDB$RELATION_CONSTRAINTS C JOIN "
                          "RDB$INDICES I ON I.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE "
                          "C.RDB$RELATION_NAME = '%1' AND C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")
                          .arg(QLatin1String(tabela)))
            .join(QLatin1Char(','));
    }
    // Counts the commas and adds one, so "A,B" gives 2. The empty list needs its own branch: it
    // has no comma either and would otherwise count as one key.
    int quantas_chaves(const char* tabela) {
        return chaves_estrangeiras(tabela).isEmpty()
                   ? 0
                   : static_cast<int>(chaves_estrangeiras(tabela).count(QLatin1Char(',')) + 1);
    }
    // Fills the hash by hand, because CAD_EMPRESA is not among the tables of kHashAnulavel and the
    // step leaves its hash constraint as it found it.
    void empresa(int codigo) {
        executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO, HASH_MD5) VALUES (%1, 'h')")
                    .arg(codigo));
    }
};

using test::compara;
using test::conjunto;
using test::falhas;

// Runs the step twice on one database. The first run is checked object by object; the second must
// leave the snapshot unchanged and fail only in the statements that cannot succeed twice.
TEST_F(GradeFamiliaEdiTest, AFullRunCreatesEveryObjectAndASecondRunAddsOnlyExpectedFailures) {
    // The payment conditions are inserted per company, so without this row the check for 1:9 and
    // 1:10 further down would find nothing.
    empresa(1);
    const std::set<QString> esperadas = conjunto(kFalhasPrimeiraExecucao);
    compara(falhas(roda_passo()), esperadas);

    for (const char* t : kTabelas) {
        EXPECT_TRUE(verifica_tabela_existe(db(), QString::fromLatin1(t))) << t;
    }
    for (const char* g : kGeradores) {
        EXPECT_TRUE(verifica_gerador_existe(db(), QString::fromLatin1(g))) << g;
    }
    for (const auto& [t, i] : kIndices) {
        EXPECT_TRUE(verifica_indice_existe(db(), QString::fromLatin1(t), QString::fromLatin1(i)))
            << i;
    }
    // Zero in RDB$TRIGGER_INACTIVE means the trigger is active. Counting rows would not be enough
    // here, since a trigger that is installed but switched off has a row too.
    for (const char* t : kTriggersAtivas) {
        EXPECT_EQ(valor(QStringLiteral("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE "
                                       "RDB$TRIGGER_NAME = '%1'")
                            .arg(QLatin1String(t))),
                  "0")
            << t;
    }
    // These must be gone altogether: a trigger that was only deactivated would still have its row
    // and count as 1.
    for (const char* t : kTriggersExcluidas) {
        EXPECT_EQ(
            conta(
                QStringLiteral("RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'").arg(QLatin1String(t))),
            "0")
            << t;
    }
    EXPECT_EQ(conta(QStringLiteral("RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                                   "'PRO_MOV_REGISTRO_PRE_VENDA'")),
              "1");
    // RDB$NULL_FLAG holds 1 for a NOT NULL column and is otherwise usually null, so COALESCE turns
    // "accepts null" into "0". The flag belongs to the table's own column, not to its domain.
    for (const char* t : kHashAnulavel) {
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
                                       "WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = "
                                       "'HASH_MD5'")
                            .arg(QLatin1String(t))),
                  "0")
            << t;
        EXPECT_TRUE(verifica_campo_existe(db(), QString::fromLatin1(t),
                                          QStringLiteral("HASH_MD5_QUANTIDADE")))
            << t;
    }
    // Packs three facts into one string: number of rows, BLOQUEADO and INATIVO. A screen with flag
    // "2" must give "121", one with flag "1" gives "111". A screen stored twice with equal flags
    // would start with 2 instead.
    for (const auto& [nome, bloqueado] : kTelas) {
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) || BLOQUEADO || INATIVO FROM "
                                       "CAD_TELA_SISTEMA WHERE NOME = '%1' GROUP BY BLOQUEADO, "
                                       "INATIVO")
                            .arg(QLatin1String(nome))),
                  QStringLiteral("1") + QLatin1String(bloqueado) + QStringLiteral("1"))
            << nome;
    }
    // Keys: grades to their grade table alone, families, EDI models, the entry CFOP map and the
    // transfers with their three references each.
    EXPECT_EQ(quantas_chaves("CAD_IT_PRODUTO_GRADE"), 2);
    EXPECT_EQ(quantas_chaves("CAD_IT_PRODUTO_COR"), 2);
    EXPECT_EQ(quantas_chaves("CAD_IT_USUARIO_SISTEMA_CLIENTE"), 2);
    EXPECT_EQ(quantas_chaves("CAD_IT_PESSOA_TRANSP_FILIAIS"), 2);
    EXPECT_EQ(quantas_chaves("MOV_CONFIG_CFOP_ENTRADA"), 3);
    EXPECT_EQ(quantas_chaves("MOV_TRANSF_ENTRE_CONTAS"), 3);
    EXPECT_EQ(quantas_chaves("CAD_IT_ESTRUTURA_COMISSAO_PARC"), 1);
    // No foreign key at all is expected here, which goes through the empty-list branch of
    // quantas_chaves.
    EXPECT_EQ(quantas_chaves("MOV_REQUISICAO_SERVICO"), 0);
    // Counts one row per listed foreign key column: FAMILIA, TRA_MODELO_EDI, CONTA_EMAIL,
    // TRANSPORTADORA, REDESPACHO and CONTA_EMAIL_PADRAO_ENVIO_NFE make 6. The join to the index
    // segments is needed because the constraint row itself does not name its column. A new key to
    // be checked needs both a condition here and a higher total.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON "
                  "S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
                  "AND ((C.RDB$RELATION_NAME = 'CAD_PRODUTO' AND S.RDB$FIELD_NAME = 'FAMILIA') OR "
                  "(C.RDB$RELATION_NAME = 'CAD_PESSOA' AND S.RDB$FIELD_NAME = 'TRA_MODELO_EDI') OR "
                  "(C.RDB$RELATION_NAME = 'CAD_USUARIO_SISTEMA' AND S.RDB$FIELD_NAME = "
                  "'CONTA_EMAIL') OR (C.RDB$RELATION_NAME = 'MOV_IT_NOTA_CARTA_CORRECAO' AND "
                  "S.RDB$FIELD_NAME IN ('TRANSPORTADORA', 'REDESPACHO')) OR "
                  "(C.RDB$RELATION_NAME = 'CAD_EMPRESA' AND S.RDB$FIELD_NAME = "
                  "'CONTA_EMAIL_PADRAO_ENVIO_NFE'))")),
              "6");
    // Both card conditions must exist for company 1, the only one stored in this test.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT EMPRESA || ':' || CADASTRO FROM "
                              "CAD_CONDICAO_PAGAMENTO WHERE CADASTRO IN (9, 10) ORDER BY CADASTRO"))
            .join(QLatin1Char(',')),
        "1:9,1:10");
    // Types that matter to their readers.
    EXPECT_EQ(obtem_tamanho_campo(db(), "ESPECIFICACAO_TECNICA", "CAD_PRODUTO"), 100);
    // The argument order differs between the two helpers: obtem_tipo_campo takes the table and
    // then the field, obtem_tamanho_campo the field and then the table.
    EXPECT_EQ(obtem_tipo_campo(db(), "CAD_PESSOA", "API_FORNECEDOR_ETIQUETA"), "Integer");
    EXPECT_EQ(obtem_tipo_campo(db(), "MOV_REQUISICAO_SERVICO", "REQUISICAO"), "Blob");
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_GRUPO_PRODUTO", "VALIDAR_VALORES"));

    // Generators keep the keys already drawn on a second run.
    executa(QStringLiteral("SET GENERATOR CAD_MODELO_EDI TO 5"));
    // Taken after the first run and after the generator was set, so the comparison further down
    // shows only what the second run changes.
    const QStringList antes = retrato();
    // The second run's expected failures are derived from the first run's: 4 entries, plus 2 for
    // rows that already exist, minus 1 for the key that is not attempted again, which leaves 5.
    std::set<QString> esperadas2 = esperadas;
    for (const QString& f : conjunto(kFalhasSegundaExecucao)) {
        esperadas2.insert(f);
    }
    for (const QString& f : conjunto(kSoNaPrimeiraExecucao)) {
        esperadas2.erase(f);
    }
    compara(falhas(roda_passo()), esperadas2);
    EXPECT_EQ(retrato(), antes);
    // An increment of 0 reads the generator without moving it. A step that created or reset it
    // again would show something other than 5.
    EXPECT_EQ(valor(QStringLiteral("SELECT GEN_ID(CAD_MODELO_EDI, 0) FROM RDB$DATABASE")), "5");
}

// Writes rows before the step runs, checks the values it gives them, then changes those values and
// runs the step again to see which ones are kept.
TEST_F(GradeFamiliaEdiTest, ExistingRowsGetTheirValuesOnlyOnTheRunThatAddsTheColumn) {
    // The two persons differ only in TIPO_FORNECEDOR: the one with '2' receives a supplier type
    // from the step, the one with '1' stays without.
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, TIPO_FORNECEDOR) VALUES (1, '2')"));
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, TIPO_FORNECEDOR) VALUES (2, '1')"));
    // This row has a TRIBUTO_ICMS to copy into the new consumer column; the next one has none and
    // must stay null.
    executa(
        QStringLiteral("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, TRIBUTO_ICMS) "
                       "VALUES (1, '5.102', '060')"));
    executa(
        QStringLiteral("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO) "
                       "VALUES (1, '5.405')"));
    executa(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO) "
                       "VALUES (1, 1, 10, '2017-07-03')"));
    executa(QStringLiteral("INSERT INTO MOV_INVENTARIO (EMPRESA, NUMERO) VALUES (1, 1)"));
    // The subquery numbers the orders from the rows already there, so "Efetuado" becomes order 1
    // and "Pendente" order 2. The expected lists below rely on that order.
    for (const char* s : {"Efetuado", "Pendente"}) {
        executa(QStringLiteral("INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, STATUS) "
                               "VALUES (1, (SELECT COUNT(*) + 1 FROM MOV_PEDIDO_COMPRA), '%1')")
                    .arg(QLatin1String(s)));
    }
    executa(QStringLiteral(
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, HASH_MD5) VALUES (1, 10, 'x')"));
    // The gap between 1 and 4 is deliberate: it tells copying SEQ into ORDEM (1 and 4) from
    // counting the rows (1 and 2).
    for (int seq : {1, 4}) {
        executa(QStringLiteral("INSERT INTO CAD_IT_PRODUTO_ESPECIF_TECNICA (EMPRESA, PRODUTO, SEQ) "
                               "VALUES (1, 10, %1)")
                    .arg(seq));
    }
    roda_passo();
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    // Each query packs its columns into one string per row, and the rows are joined by commas. In
    // the first case "011" is person 1 with freight 0, promotion flag 1 and supplier type 1, while
    // "01n" is person 2, whose missing type is shown as n. Without COALESCE a null would make the
    // whole concatenated value null.
    static const Caso casos[] = {
        {"SELECT CAST(FOR_PERCENTUAL_FRETE_COMPRA AS INTEGER) || FOR_AUTORIZA_PROMOCAO || "
         "COALESCE(FOR_TIPO_FORNECEDOR, 'n') FROM CAD_PESSOA ORDER BY CADASTRO",
         "011,01n"},
        {"SELECT CADASTRO || ':' || COALESCE(TRIBUTO_ICMS_CONSUMIDOR, 'null') FROM "
         "CAD_NATUREZA_OPERACAO ORDER BY CADASTRO",
         "5.102:060,5.405:null"},
        {"SELECT RETORNO_PRODUTO_COM_DEFEITO || RETORNO_PRODUTO_ASSISTENCIA || "
         "USUARIO_SENHA_PREVENCAO FROM MOV_NOTA_FISCAL_VENDA",
         "110"},
        {"SELECT TIPO FROM MOV_INVENTARIO", "Anual"},
        {"SELECT STATUS FROM MOV_PEDIDO_COMPRA ORDER BY NUMERO", "Finalizado,Pendente"},
        {"SELECT EXPORTAR_API_FORNECEDOR FROM MOV_PEDIDO_COMPRA ORDER BY NUMERO", "0,0"},
        {"SELECT COUNT(*) FROM CAD_CIDADE WHERE CADASTRO IN (4220000, 4212650) AND ESTADO = 'SC'",
         "2"},
        {"SELECT STATUS_INTEGRACAO_API FROM CAD_PRODUTO", "Sincronizado"},
        {"SELECT SEQ || '=' || ORDEM FROM CAD_IT_PRODUTO_ESPECIF_TECNICA ORDER BY SEQ", "1=1,4=4"},
    };
    // Traces the query text, since the cases have no other name to show which one failed.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.consulta);
        EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)).join(QLatin1Char(',')),
                  QString::fromUtf8(c.esperado));
    }
    // The invoice's emission date passes through the server's keyed transform.
    EXPECT_EQ(valor(QStringLiteral("SELECT EMISSAO_CRIPTOGRAFADO FROM MOV_NOTA_FISCAL_VENDA")),
              valor(QStringLiteral("SELECT UDF_GERA_CRIPTOGRAFIA(CAST('2017-07-03' AS DATE)) "
                                   "FROM RDB$DATABASE")));
    // New rows that leave the columns out take their defaults.
    executa(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO) "
                       "VALUES (1, 1, 11)"));
    executa(
        QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO_CRIPTOGRAFADO) "
                       "VALUES (1, 5, 'e')"));
    // The first two flags are 1 on the invoice stored before the step but 0 on this one: old rows
    // get a value of their own, and the column default applies only to rows inserted afterwards.
    // The filter on 11 keeps the old invoice out.
    EXPECT_EQ(valor(QStringLiteral("SELECT RETORNO_PRODUTO_COM_DEFEITO || "
                                   "RETORNO_PRODUTO_ASSISTENCIA || ULTIMO_SEQ_ETIQUETA FROM "
                                   "MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 11")),
              "000");
    EXPECT_EQ(valor(QStringLiteral("SELECT ULTIMO_SEQ_ETIQUETA FROM MOV_PEDIDO_VENDA")), "0");

    // A second run: user changes stay, an order put back in "Efetuado" is closed again, and
    // the municipalities are not doubled.
    executa(
        QStringLiteral("UPDATE CAD_PESSOA SET FOR_PERCENTUAL_FRETE_COMPRA = 5, "
                       "FOR_TIPO_FORNECEDOR = NULL"));
    executa(QStringLiteral("UPDATE MOV_INVENTARIO SET TIPO = 'Mensal'"));
    // Puts both orders back in "Efetuado", the "Pendente" one included. This conversion is
    // repeated on each run, unlike the column values changed around it, so both must end as
    // "Finalizado".
    executa(QStringLiteral("UPDATE MOV_PEDIDO_COMPRA SET STATUS = 'Efetuado'"));
    // Turns 1 into 8 and 4 into 5, so neither value equals its SEQ and a second fill from SEQ
    // would show up as 1,4.
    executa(QStringLiteral("UPDATE CAD_IT_PRODUTO_ESPECIF_TECNICA SET ORDEM = 9 - SEQ"));
    executa(QStringLiteral("UPDATE CAD_PRODUTO SET STATUS_INTEGRACAO_API = 'Pendente'"));
    roda_passo();
    EXPECT_EQ(linhas(QStringLiteral("SELECT ORDEM FROM CAD_IT_PRODUTO_ESPECIF_TECNICA ORDER BY "
                                    "SEQ"))
                  .join(','),
              "8,5");
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS_INTEGRACAO_API FROM CAD_PRODUTO")), "Pendente");
    // Person 1 still has TIPO_FORNECEDOR '2', the value that earned a supplier type on the first
    // run. The n shows that a type cleared by the user is not filled in again.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CAST(FOR_PERCENTUAL_FRETE_COMPRA AS INTEGER) || COALESCE("
                              "FOR_TIPO_FORNECEDOR, 'n') FROM CAD_PESSOA ORDER BY CADASTRO"))
            .join(QLatin1Char(',')),
        "5n,5n");
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO FROM MOV_INVENTARIO")), "Mensal");
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT STATUS FROM MOV_PEDIDO_COMPRA")).join(','),
              "Finalizado");
    // The second run tries these inserts again and they fail, as kFalhasSegundaExecucao expects,
    // so the count stays at 2.
    EXPECT_EQ(conta(QStringLiteral("CAD_CIDADE WHERE CADASTRO IN (4220000, 4212650)")), "2");
}

// Compares the NOT NULL flags before and after the step, then inserts service-order rows without a
// hash to show that the database really accepts them.
TEST_F(GradeFamiliaEdiTest, HashColumnsAcceptRowsWithoutAHash) {
    // Read before the step and compared with itself afterwards, so the test fixes no particular
    // value, only that the step does not change it.
    const QString empresa_antes = valor(QStringLiteral(
        "SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
        "'CAD_EMPRESA' AND RDB$FIELD_NAME = 'HASH_MD5'"));
    // Confirms the starting point. If the column already accepted nulls here, the inserts below
    // would prove nothing about the step.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE "
                  "RDB$RELATION_NAME = 'MOV_ORDEM_SERVICO' AND RDB$FIELD_NAME = 'HASH_MD5'")),
              "1");
    roda_passo();
    // The company keeps its hash constraint as it was.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE "
                             "RDB$RELATION_NAME = 'CAD_EMPRESA' AND RDB$FIELD_NAME = 'HASH_MD5'")),
        empresa_antes);
    // Service orders had a NOT NULL hash from the earlier steps; the application writes it now.
    executa(
        QStringLiteral("INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO, "
                       "EMISSAO_CRIPTOGRAFADO) VALUES (1, 7, CURRENT_DATE, 'e')"));
    executa(
        QStringLiteral("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, "
                       "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, DATA_INCLUSAO) "
                       "VALUES (1, 7, 1, 'X', 'UN', CURRENT_DATE)"));
    // Both hash columns must be null: the insert leaves them out, and neither a default nor a
    // trigger may fill them.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_ORDEM_SERVICO WHERE HASH_MD5 IS NULL "
                                   "AND HASH_MD5_QUANTIDADE IS NULL")),
              "1");
    EXPECT_EQ(conta(QStringLiteral("MOV_IT_ORDEM_SERVICO WHERE HASH_MD5 IS NULL")), "1");
}

// The inserts stop at the first one refused. Company 1 gets 9 and 10; company 2 already has a 9,
// so it keeps that row and gets no 10; company 3, which comes after it, gets nothing.
TEST_F(GradeFamiliaEdiTest, ConvcardConditionsGoToEachCompanyUntilTheFirstRefusal) {
    for (int e : {1, 2, 3}) {
        empresa(e);
    }
    // Company 2 has its credit condition already; the query reads companies in key order here.
    executa(
        QStringLiteral("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) "
                       "VALUES (2, 9, 'OUTRA')"));
    roda_passo();
    // The row stored by the test has no TIPO_FATURAMENTO, and COALESCE keeps that null from wiping
    // out the whole line; it shows as "2:9:OUTRA:" with nothing after the last colon.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA || ':' || CADASTRO || ':' || DESCRICAO || ':' "
                                    "|| COALESCE(TIPO_FATURAMENTO, '') FROM "
                                    "CAD_CONDICAO_PAGAMENTO ORDER BY EMPRESA, CADASTRO"))
                  .join(QLatin1Char(',')),
              "1:9:CARTAO DE CREDITO (CONVCARD):Normal,1:10:CARTAO DE DEBITO (CONVCARD):Normal,"
              "2:9:OUTRA:");
}

// Runs the step with company 2 in use while company 1 also exists, so a row created for a fixed
// company, or for both, would be noticed.
TEST_F(GradeFamiliaEdiTest, TheSupplierTypeBelongsToTheCompanyInUseAndItsGeneratorGoesOnAtTwo) {
    empresa(1);
    empresa(2);
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, TIPO_FORNECEDOR) VALUES (1, '2')"));
    {
        // The company in use is a global that the step reads, so it is set before the step
        // function is called directly and put back to 1 afterwards. The later roda_passo therefore
        // runs under company 1 and must still add no second supplier type.
        empresa_atual = 2;
        MotorAtualizacao m(db(), registro());
        atualiza_banco_2017_07_grade_familia_edi(m);
        m.confirma_alteracoes_pendentes();
        empresa_atual = 1;
    }
    // The columns of a row come joined by "|". The row starts with company 2, and its number 1 is
    // the one the person's FOR_TIPO_FORNECEDOR points to below.
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM CAD_TIPO_FORNECEDOR")).join(','),
              "2|1|FORNECEDOR DE PRODUTOS PARA REVENDA|2");
    EXPECT_EQ(valor(QStringLiteral("SELECT FOR_TIPO_FORNECEDOR FROM CAD_PESSOA")), "1");
    // An increment of 1 really draws a number: the step left the generator at 1, so this gives 2.
    // The last check reads with 0 and expects the same 2, which would be lost if the second run
    // reset the generator.
    EXPECT_EQ(valor(QStringLiteral("SELECT GEN_ID(CAD_TIPO_FORNECEDOR, 1) FROM RDB$DATABASE")),
              "2");
    // A later run touches none of it, the generator included.
    roda_passo();
    EXPECT_EQ(conta(QStringLiteral("CAD_TIPO_FORNECEDOR")), "1");
    EXPECT_EQ(valor(QStringLiteral("SELECT GEN_ID(CAD_TIPO_FORNECEDOR, 0) FROM RDB$DATABASE")),
              "2");
}

// Rebuilds older column shapes and a crossed screen name by hand, then runs the step once and
// checks both the new types and what became of the stored values.
TEST_F(GradeFamiliaEdiTest, OldColumnsOfTheWrongTypeComeBackEmptyAndCrossedScreensSwapBack) {
    // A text label column on persons, an integer one on the company, a blob signature image, the
    // old decimal-places switch, and two screen rows written with each other's name.
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO) VALUES (1)"));
    empresa(1);
    executa(QStringLiteral("ALTER TABLE CAD_PESSOA ADD API_FORNECEDOR_ETIQUETA VARCHAR(10)"));
    executa(QStringLiteral("UPDATE CAD_PESSOA SET API_FORNECEDOR_ETIQUETA = '7'"));
    // The company's column already has the right type, so its 8 must survive, while the person's
    // text '7' is lost when that column is made again as an integer.
    executa(QStringLiteral("UPDATE CAD_EMPRESA SET API_FORNECEDOR_ETIQUETA = 8"));
    // Dropped and added again because Firebird does not convert a column to a blob in place.
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP IMAGEM_ASS_EMAIL"));
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA ADD IMAGEM_ASS_EMAIL BLOB SUB_TYPE 0"));
    // Removes the newer column so that the step finds only the old switch, as in a database that
    // has not been converted.
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP QTDE_CASA_DECIMAL_PRECO_VENDA"));
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA ADD AUMENTA_CASAS_CONS_PRODUTO VARCHAR(1)"));
    executa(QStringLiteral("UPDATE CAD_EMPRESA SET AUMENTA_CASAS_CONS_PRODUTO = '1'"));
    // The name says receivable but the description says payable. The step must go by this mismatch
    // and give row 900 the payable name.
    executa(
        QStringLiteral("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO) VALUES "
                       "(900, 'frmmov_contas_receber_alteracao', "
                       "'BAIXA CONTAS PAGAR (ALTERACAO)')"));
    roda_passo();
    EXPECT_EQ(obtem_tipo_campo(db(), "CAD_PESSOA", "API_FORNECEDOR_ETIQUETA"), "Integer");
    // Here -1 stands for null, so it shows that the column came back empty rather than holding a
    // converted 7.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(API_FORNECEDOR_ETIQUETA, -1) FROM CAD_PESSOA")),
              "-1");
    EXPECT_EQ(valor(QStringLiteral("SELECT API_FORNECEDOR_ETIQUETA FROM CAD_EMPRESA")), "8");
    EXPECT_EQ(obtem_tipo_campo(db(), "CAD_EMPRESA", "IMAGEM_ASS_EMAIL"), "String");
    EXPECT_EQ(obtem_tamanho_campo(db(), "IMAGEM_ASS_EMAIL", "CAD_EMPRESA"), 240);
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_EMPRESA", "AUMENTA_CASAS_CONS_PRODUTO"));
    EXPECT_EQ(valor(QStringLiteral("SELECT QTDE_CASA_DECIMAL_PRECO_VENDA FROM CAD_EMPRESA")), "2");
    // The payable name sorts before the receivable one, so the first section is its row, and it
    // must still be number 900. The other row's number is not checked; only its presence is, by
    // the count that follows.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO || ':' || NOME FROM CAD_TELA_SISTEMA WHERE "
                                    "NOME IN ('frmmov_contas_pagar_alteracao', "
                                    "'frmmov_contas_receber_alteracao') ORDER BY NOME"))
                  .join(QLatin1Char(','))
                  .section(QLatin1Char(','), 0, 0),
              "900:frmmov_contas_pagar_alteracao");
    EXPECT_EQ(conta(QStringLiteral("CAD_TELA_SISTEMA WHERE NOME = "
                                   "'frmmov_contas_receber_alteracao'")),
              "1");
}

// A person's e-mail grows to 300 only from the old 120; a column of any other width, a
// narrower one included, is left as it is.
TEST_F(GradeFamiliaEdiTest, ThePersonEmailIsWidenedOnlyFromItsOldWidth) {
    // The listings that read the column stand in the way of making it again at an older width.
    for (const QString& p :
         linhas(QStringLiteral("SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME) FROM RDB$DEPENDENCIES "
                               "WHERE RDB$DEPENDED_ON_NAME = 'CAD_PESSOA' AND RDB$FIELD_NAME = "
                               "'EMAIL' AND RDB$DEPENDENT_TYPE = 5"))) {
        // Firebird refuses to drop a column that a stored procedure still reads, so the DROP EMAIL
        // below would fail without this. Dependent type 5 selects procedures, and DISTINCT keeps
        // one from being dropped twice.
        executa(QStringLiteral("DROP PROCEDURE ") + p);
    }
    static const struct {
        int antes;
        int depois;
    } kCasos[] = {{120, 300}, {100, 100}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.antes);
        // Dropped and added instead of altered: the second case starts from the 300 left by the
        // first, and Firebird does not shorten a VARCHAR below its current length.
        executa(QStringLiteral("ALTER TABLE CAD_PESSOA DROP EMAIL"));
        executa(QStringLiteral("ALTER TABLE CAD_PESSOA ADD EMAIL VARCHAR(%1)").arg(c.antes));
        roda_passo();
        EXPECT_EQ(obtem_tamanho_campo(db(), "EMAIL", "CAD_PESSOA"), c.depois);
    }
}

// Shows that the mirror is written when an item is inserted and not when it is updated.
TEST_F(GradeFamiliaEdiTest, NewOrderItemsAndOnlyNewOnesReachTheirMirror) {
    roda_passo();
    executa(
        QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO_CRIPTOGRAFADO) "
                       "VALUES (1, 40, 'e')"));
    executa(
        QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, DATA_INCLUSAO) "
                       "VALUES (1, 40, 3, CURRENT_DATE)"));
    // The mirror row holds just the item's key: company 1, order 40, SEQ 3.
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM MOV_IT_PEDIDO_VENDA_ESPELHO")).join(','),
              "1|40|3");
    // Changes the only item there is; a trigger that also mirrored updates would add a second row
    // or be refused by the mirror's key.
    executa(QStringLiteral("UPDATE MOV_IT_PEDIDO_VENDA SET QUANTIDADE = 2"));
    EXPECT_EQ(conta(QStringLiteral("MOV_IT_PEDIDO_VENDA_ESPELHO")), "1");
}

// Sales-order and service-order items are deleted by the system itself (edited orders): their
// mirror rows follow them. Coupon payment lines and Reductions Z are never deleted (coupons are
// cancelled) and stay protected by their mirrors.
TEST_F(GradeFamiliaEdiTest, MirroredItemsTakeTheirMirrorRowsAndMirroredCashLinesStay) {
    roda_passo();
    // The delete rule each mirror's foreign key must have. The first two follow the deletion of
    // their item; the last two refuse it for as long as a mirror row exists.
    static const struct {
        const char* espelho;
        const char* origem;
        const char* regra;
    } kChaves[] = {
        {"MOV_IT_PEDIDO_VENDA_ESPELHO", "MOV_IT_PEDIDO_VENDA", "CASCADE"},
        {"MOV_IT_ORDEM_SERVICO_ESPELHO", "MOV_IT_ORDEM_SERVICO", "CASCADE"},
        {"MOV_CUPOM_PAGTO_ESPELHO_2", "MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "RESTRICT"},
        {"MOV_CUPOM_REDUCAO_Z_ESPELHO_2", "MOV_CUPOM_FISCAL_REDUCAO_Z", "RESTRICT"},
    };
    for (const auto& c : kChaves) {
        SCOPED_TRACE(c.espelho);
        // The delete rule is stored with the referential constraint, which names only the unique
        // key it points to, so a second join to the constraints finds the table that owns that
        // key. This picks out the key to the mirrored table. Two such keys would give two rules
        // joined by a comma and fail the comparison.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT TRIM(R.RDB$DELETE_RULE) FROM RDB$RELATION_CONSTRAINTS RC "
                                  "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = "
                                  "RC.RDB$CONSTRAINT_NAME JOIN RDB$RELATION_CONSTRAINTS U ON "
                                  "U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ WHERE "
                                  "RC.RDB$RELATION_NAME = '%1' AND U.RDB$RELATION_NAME = '%2'")
                       .arg(QLatin1String(c.espelho), QLatin1String(c.origem)))
                .join(','),
            QLatin1String(c.regra));
    }

    executa(
        QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO_CRIPTOGRAFADO) "
                       "VALUES (1, 40, 'e')"));
    // Two items, so that deleting the first also shows that the cascade leaves the mirror row of
    // the second in place.
    for (int seq : {1, 2}) {
        executa(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, "
                               "DATA_INCLUSAO) VALUES (1, 40, %1, CURRENT_DATE)")
                    .arg(seq));
    }
    executa(QStringLiteral("DELETE FROM MOV_IT_PEDIDO_VENDA WHERE NUMERO = 40 AND SEQ = 1"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM MOV_IT_PEDIDO_VENDA_ESPELHO")).join(','),
              "1|40|2");

    for (int condicao : {1, 2}) {
        executa(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, "
                               "NUMERO, CONDICAO_PAGAMENTO) VALUES (1, '001', 2017, 7, %1)")
                    .arg(condicao));
    }
    // The payment line has a mirror row that restricts the delete, so the statement must fail, and
    // the check after it expects both mirror rows to be still there.
    EXPECT_ANY_THROW(executa(
        QStringLiteral("DELETE FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO WHERE CONDICAO_PAGAMENTO = 1")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONDICAO_PAGAMENTO FROM MOV_CUPOM_PAGTO_ESPELHO_2"))
                  .join(','),
              "1,2");

    executa(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, "
                       "NUMERO_SERIE_CRIPTOGRAFADO, DATA_MOVIMENTO_CRIPTOGRAFADO) "
                       "VALUES (1, 9, 's', 'd')"));
    // The mirror row has to exist before the delete is tried, because it is what makes the
    // database refuse it.
    EXPECT_EQ(conta(QStringLiteral("MOV_CUPOM_REDUCAO_Z_ESPELHO_2")), "1");
    EXPECT_ANY_THROW(executa(QStringLiteral("DELETE FROM MOV_CUPOM_FISCAL_REDUCAO_Z")));
}

}  // namespace teste_grade_familia_edi
}  // namespace zx
