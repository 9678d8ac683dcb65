/*
 * Runs one update step on a database brought up to it and checks the tables, columns, keys,
 * screens and row values it leaves. The lists at the top hold the expected result; the first test
 * walks through them, and the later ones seed rows and read back short text summaries. All tests
 * go through the fixture's roda_passo, whose log also yields the failed statements. Data that
 * needs the old columns has to go in before the first run, since the step drops
 * VALOR_COM_DESCONTO, while rows for the new tables have to wait until after it.
 */
#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "common/metadados_banco.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace zx {
namespace teste_promocao_cest_carregamento {

using test::compara;
using test::conjunto;
using test::falhas;

// The same mark is the fixture's argument and both arguments of the run, so changing it moves the
// prepared database and the step under test together. The failure lists below belong to this step
// and would have to change with it.
constexpr test::Marco kPasso{2017, 7, 38};

// Statements of the step that fail by design on a database brought through every step before
// it, known by their first line (and the second when the first only names the table).
const char* const kFalhasPrimeiraExecucao[] = {
    // Dropped without an existence test; this database never had it.
    "ALTER TABLE CAD_EMPRESA DROP UTILIZA_VALOR_DESCONTO_PV",
    // The current receivable settlement triggers read CAD_EMPRESA.LANCAMENTO_RETROATIVO_IT_CONTA,
    // which a later monthly step adds; so the group switches find no trigger either.
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_RECEBER_02 FOR MOV_IT_CONTAS_RECEBER",
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_RECEBER_03 FOR MOV_IT_CONTAS_RECEBER",
    "CREATE OR ALTER TRIGGER MOV_IT_CONTAS_RECEBER_04 FOR MOV_IT_CONTAS_RECEBER",
    "ALTER TRIGGER MOV_IT_CONTAS_RECEBER_02 ACTIVE",
    "ALTER TRIGGER MOV_IT_CONTAS_RECEBER_02 INACTIVE",
    "ALTER TRIGGER MOV_IT_CONTAS_RECEBER_03 ACTIVE",
    "ALTER TRIGGER MOV_IT_CONTAS_RECEBER_03 INACTIVE",
    "ALTER TRIGGER MOV_IT_CONTAS_RECEBER_04 ACTIVE",
    "ALTER TRIGGER MOV_IT_CONTAS_RECEBER_04 INACTIVE",
    // The service-order item group names _01, which no installer creates; _02 and _03 are
    // switched off before their installers first create them.
    "ALTER TRIGGER MOV_IT_ORDEM_SERVICO_01 ACTIVE",
    "ALTER TRIGGER MOV_IT_ORDEM_SERVICO_01 INACTIVE",
    "ALTER TRIGGER MOV_IT_ORDEM_SERVICO_02 INACTIVE",
    "ALTER TRIGGER MOV_IT_ORDEM_SERVICO_03 INACTIVE",
    // The current sales-return listing reads MOV_NOTA_FISCAL_VENDA.RETORNO_PRODUTO_COM_DEFEITO,
    // which the next step of the group adds.
    "CREATE OR ALTER PROCEDURE PRO_MOV_NFE_DEVOLUCAO_VENDA (",
};

// First-run failures that do not come back: the two triggers exist after the first run.
const char* const kSoNaPrimeiraExecucao[] = {
    "ALTER TRIGGER MOV_IT_ORDEM_SERVICO_02 INACTIVE",
    "ALTER TRIGGER MOV_IT_ORDEM_SERVICO_03 INACTIVE",
};

const char* const kTabelas[] = {
    "MOV_PROMOCAO",
    "MOV_IT_PROMOCAO_PRINCIPAIS",
    "MOV_IT_PROMOCAO_SECUNDARIOS",
    "MOV_CUPOM_REDUCAO_Z_ESPELHO_2",
    "MOV_CUPOM_PAGTO_ESPELHO_2",
    "MOV_IT_PEDIDO_VENDA_ESPELHO",
    "MOV_IT_ORDEM_SERVICO_ESPELHO",
    "MOV_IT_ORDEM_SERVICO_FUNCIO",
    "CAD_IT_ALIQUOTA_ICMS_ESTADO",
    "CAD_CEST",
    "CAD_CENQ",
    "MOV_CONTROLE_CARREGAMENTO",
    "MOV_IT_CONTROLE_CARREGAMENTO",
    "CAD_VEICULO_PROPRIETARIO",
    "CAD_IT_PESSOA_PRAZO_TRANSP",
    "CAD_IT_EMPRESA_INSCRICAO",
    "MOV_CONHECIMENTO_CONF",
    "MOV_IT_CONHECIMENTO_CONF",
    "CAD_IT_PESSOA_TRANSP_PARCEIRO",
};

const char* const kGeradores[] = {
    "MOV_PROMOCAO_001",
    "MOV_PROMOCAO_002",
    "MOV_CONTROLE_CARREGAMENTO_001",
    "MOV_CONTROLE_CARREGAMENTO_002",
    "MOV_CONHECIMENTO_CONF_001",
    "MOV_CONHECIMENTO_CONF_002",
};

// These must exist and be active after the run. MOV_IT_ORDEM_SERVICO_02 and _03 belong here
// although switching them off is an expected failure of the first run: that statement comes before
// their creation, so they end up created and active.
const char* const kTriggers[] = {
    "MOV_PROMOCAO_01",         "MOV_CONHECIMENTO_CONF_01", "MOV_IT_ORDEM_SERVICO_02",
    "MOV_IT_ORDEM_SERVICO_03", "MOV_NOTA_FISCAL_VENDA_02",
};

const char* const kProcedures[] = {
    "PRO_HIST_NOTA_FISCAL_VENDA",
};

// Index, table and its columns.
const std::tuple<const char*, const char*, const char*> kIndices[] = {
    {"IDXPRODUTO_MOV_IT_CUPOM_FISCAL", "MOV_IT_CUPOM_FISCAL", "PRODUTO"},
    {"IDXEMISSAO_MOV_CUPOM_FISCAL", "MOV_CUPOM_FISCAL", "EMISSAO"},
    {"IDXPRODUTO_MOV_IT_NOTA_PRODUTO", "MOV_IT_NOTA_VENDA_PRODUTO", "PRODUTO"},
    {"IDXPRODUTO_MOV_IT_NOTA_COMPRA", "MOV_IT_NOTA_FISCAL_COMPRA", "PRODUTO"},
    {"IDXDATA_MOV_IT_CONTAS_RECEBER", "MOV_IT_CONTAS_RECEBER", "DATA_PAGAMENTO,EMPRESA"},
};

// Foreign keys as "TABLE(COLUMNS)->REFERENCED_TABLE".
const char* const kChavesEstrangeiras[] = {
    "MOV_CUPOM_REDUCAO_Z_ESPELHO_2(EMPRESA,NUMERO)->MOV_CUPOM_FISCAL_REDUCAO_Z",
    "MOV_CUPOM_PAGTO_ESPELHO_2(EMPRESA,CAIXA,ANO,NUMERO,CONDICAO_PAGAMENTO)->"
    "MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
    "MOV_IT_PEDIDO_VENDA_ESPELHO(EMPRESA,NUMERO,SEQ)->MOV_IT_PEDIDO_VENDA",
    "MOV_IT_ORDEM_SERVICO_ESPELHO(EMPRESA,NUMERO,SEQ)->MOV_IT_ORDEM_SERVICO",
    "MOV_IT_ORDEM_SERVICO_FUNCIO(EMPRESA,NUMERO,SEQ)->MOV_IT_ORDEM_SERVICO",
    "CAD_PESSOA(TRA_REDESPACHO)->CAD_PESSOA",
    "MOV_PEDIDO_VENDA(TRANSPORTADORA)->CAD_PESSOA",
    "MOV_PEDIDO_VENDA(TRANSP_REDESPACHO)->CAD_PESSOA",
    "MOV_NOTA_FISCAL_VENDA(TRANSP_REDESPACHO)->CAD_PESSOA",
    "MOV_NOTA_FISCAL_VENDA(CIDADE_TRANSP_REDESPACHO)->CAD_CIDADE",
    "MOV_PEDIDO_VENDA(PARCEIRO)->CAD_PESSOA",
    "MOV_IT_NOTA_COMPRA_REFERENCIADA(EMPRESA,NUMERO_NOTA_FISCAL_COMPRA)->MOV_NOTA_FISCAL_COMPRA",
    "MOV_NOTA_FISCAL_COMPRA(EMPRESA,NUMERO_PEDIDO_COMPRA)->MOV_PEDIDO_COMPRA",
    "MOV_CONTROLE_CARREGAMENTO(EMPRESA)->CAD_EMPRESA",
    "MOV_CONTROLE_CARREGAMENTO(TRANSPORTADORA)->CAD_PESSOA",
    "MOV_IT_CONTROLE_CARREGAMENTO(EMPRESA,NUMERO)->MOV_CONTROLE_CARREGAMENTO",
    "MOV_IT_CONTROLE_CARREGAMENTO(EMPRESA,SERIE_NOTA_FISCAL,NUMERO_NOTA_FISCAL)->"
    "MOV_NOTA_FISCAL_VENDA",
    "CAD_VEICULO_PROPRIETARIO(PROPRIETARIO)->CAD_PESSOA",
    "CAD_IT_PESSOA_PRAZO_TRANSP(CADASTRO)->CAD_PESSOA",
    "CAD_IT_EMPRESA_INSCRICAO(ESTADO)->CAD_ALIQUOTA_ICMS_ESTADO",
    "CAD_IT_PESSOA_TRANSP_PARCEIRO(CADASTRO)->CAD_PESSOA",
    "CAD_IT_PESSOA_TRANSP_PARCEIRO(PARCEIRO)->CAD_PESSOA",
    "CAD_PESSOA(FOR_TRANSPORTADORA)->CAD_PESSOA",
};

// Columns the step adds to existing tables (all nullable), per table.
const std::pair<const char*, const char*> kColunas[] = {
    {"CAD_CLASSIFICACAO_FISCAL", "CEST"},
    {"CAD_PESSOA",
     "VALOR_MINIMO_PEDIDO TRA_REDESPACHO CON_CONDICAO_PAGAMENTO CON_CONTA FOR_MATRIZ TRA_MATRIZ "
     "COMISSAO_PARCEIRO PAGA_COMISSAO_SOBRE_FRETE USUARIO_SISTEMA_VINCULADO FOR_TRANSPORTADORA "
     "FOR_FORMA_PAGAMENTO FOR_GERA_PC_UNICO_PV FOR_GERA_PC_UNICO_FAIXA_CEP "
     "FOR_CEP_INICIAL_GERA_UNICO_PC FOR_CEP_FINAL_GERA_UNICO_PC"},
    {"MOV_IT_PEDIDO_VENDA",
     "NUMERO_PEDIDO_COMPRA VALOR_ORIGINAL VALOR_FRETE VALOR_DESPESA NUMERO_ENTREGA_SITE"},
    {"MOV_IT_REGISTRO_PRE_VENDA", "DATA_CANCELAMENTO HORA_CANCELAMENTO VALOR_ORIGINAL"},
    {"MOV_CUPOM_FISCAL", "SERIE_DOC_NAO_FISCAL NUMERO_DOC_NAO_FISCAL"},
    {"MOV_IT_ORDEM_SERVICO", "VALOR_ORIGINAL HORAS LAST_HORAS"},
    {"CAD_EMPRESA", "PERC_DIFERENCA_PRECO_CUSTO"},
    {"MOV_PEDIDO_VENDA",
     "NUMERO_SERIE_IMPRESSO_DAV NUMERO_ENTREGA_SITE NUMERO_COTACAO_SITE PREVISAO_ENTREGA_SITE "
     "TRANSPORTADORA TRANSP_REDESPACHO PARCEIRO ENDERECO_CLIENTE NUMERO_ENDERECO_CLIENTE "
     "COMPLEMENTO_CLIENTE BAIRRO_CLIENTE CEP_CLIENTE CIDADE_CLIENTE NOME_CIDADE_CLIENTE "
     "ESTADO_CLIENTE FONE_01_CLIENTE DATA_IMPORTACAO TOTAIS_ATUALIZADOS MOTIVO_CANCELAMENTO "
     "DATA_CANCELAMENTO DATA_ALTERACAO HORA_ALTERACAO DATA_ENVIO_EMAIL CONDICAO_PAGAMENTO"},
    {"MOV_ORDEM_SERVICO",
     "NUMERO_SERIE_IMPRESSO_DAV USUARIO_SISTEMA_OBS NOME_USUARIO_SISTEMA_OBS DATA_OBSERVACAO "
     "HORA_OBSERVACAO NOME_CONTATO_OBSERVACAO OBSERVACAO_OBSERVACAO"},
    {"CAD_VEICULO", "FROTA"},
    {"MOV_NOTA_FISCAL_VENDA",
     "DATA_EMISSAO_ETIQUETA TRANSP_REDESPACHO NOME_TRANSP_REDESPACHO ENDERECO_TRANSP_REDESPACHO "
     "NUMERO_ENDERECO_TRANSP_REDESP BAIRRO_TRANSP_REDESPACHO CEP_TRANSP_REDESPACHO "
     "CIDADE_TRANSP_REDESPACHO NOME_CIDADE_TRANSP_REDESPACHO ESTADO_TRANSP_REDESPACHO "
     "CNPJ_CPF_TRANSP_REDESPACHO IE_RG_TRANSP_REDESPACHO VALOR_FCP_DESTINO "
     "VALOR_ICMS_INTER_ORIGEM VALOR_ICMS_INTER_DESTINO NOME_ARQUIVO_EMISSAO_ETIQUETA "
     "ENTREGUE_TRANSPORTADORA DATA_ENTREGUE_TRANSPORTADORA INFORMADO_EMISSAO_NFE "
     "DATA_INFORMADO_EMISSAO_NFE DEVOLUCAO_RECEBIDA GNRE_GERADA DATA_RECTO_DEVOLUCAO "
     "ENTREGUE_CLIENTE DATA_ENTREGUE_CLIENTE INSCRICAO_ESTADUAL_ST OBSERVACAO_POS_FATURAMENTO "
     "DEVOLVIDO DATA_ALTERACAO_ENTREGA"},
    {"MOV_IT_PEDIDO_COMPRA", "NUMERO_ORDEM_COMPRA QUANTIDADE_FATURADA NUMERO_PEDIDO_VENDA"},
    {"MOV_EMAIL", "TIPO_ENVIO_EMAIL"},
    {"CAD_PRODUTO",
     "COMBUSTIVEL_LUBRIFICANTE OBSERVACAO_LANCAMENTO_FISCAL ESTOQUE_DEVOLVIDO PRAZO_ENTREGA"},
    {"MOV_IT_NOTA_COMPRA_REFERENCIADA", "NUMERO_NOTA_FISCAL_COMPRA"},
    {"MOV_NOTA_FISCAL_COMPRA",
     "TIPO_NOTA_FISCAL_REFERENCIADA NUMERO_PEDIDO_COMPRA OBSERVACAO DATA_IMPORTACAO_XML_EM_MASSA "
     "SERVICOS_COBRADOS_CTE INFORMACAO_CARGA_CTE VALOR_INSS VALOR_IR VALOR_CSLL VALOR_ISS_RF "
     "DESCRICAO_SERVICO STATUS_CONHECIMENTO_FRETE"},
    {"CAD_CONDICAO_PAGAMENTO", "TIPO_FATURAMENTO PERIODO_FATURAMENTO QUANTIDADE_DIAS_PRAZO_PAGTO"},
    {"CAD_IT_PRODUTO_CODIGO_BARRA", "ORIGEM"},
    {"CAD_ALIQUOTA_ICMS_ESTADO", "ALIQUOTA_FCP"},
    {"MOV_IT_NOTA_VENDA_PRODUTO",
     "ALIQUOTA_ICMS_DESTINO ALIQUOTA_FCP_DESTINO ALIQUOTA_INTERESTADUAL PERCENTUAL_PARTILHA "
     "BASE_ICMS_DESTINO VALOR_FCP_DESTINO VALOR_ICMS_INTER_ORIGEM VALOR_ICMS_INTER_DESTINO CEST "
     "CENQ"},
    {"CAD_NATUREZA_OPERACAO", "CENQ USA_DESPESA_BASE_ICMS"},
    {"MOV_CONTAS_RECEBER", "COMISSAO_PARCEIRO"},
    {"MOV_IT_NOTA_FISCAL_COMPRA", "NUMERO_PEDIDO_COMPRA NUMERO_ITEM_PEDIDO_COMPRA"},
    {"CAD_CONTA", "TARIFA_BOLETO"},
    {"CAD_FORMA_PAGAMENTO", "TARIFA_RECEBER"},
    {"MOV_IT_CONTAS_RECEBER", "TARIFA_RECEBER"},
    {"CAD_USUARIO_SISTEMA", "CADASTRO_PRECO_VENDA_PRODUTO USA_ICONES_AREA_TRABALHO"},
    {"CAD_PRIVILEGIO_ACESSO", "MOSTRA_ATALHO_DESKTOP DESCRICAO_ATALHO"},
    {"MOV_CONHECIMENTO_CONF", "TRANSPORTADORA"},
    {"CAD_FRENTE_CAIXA", "ALTERA_FORMA_PAGAMENTO_CR"},
    {"CAD_IT_PRODUTO_DIMENSAO", "TIPO_DIMENSAO PESO"},
    {"MOV_CONHECIMENTO_TRANSPORTE",
     "EXPEDIDOR NOME_EXPEDIDOR ENDERECO_EXPEDIDOR NUMERO_ENDERECO_EXPEDIDOR BAIRRO_EXPEDIDOR "
     "CEP_EXPEDIDOR CIDADE_EXPEDIDOR NOME_CIDADE_EXPEDIDOR ESTADO_EXPEDIDOR CNPJ_CPF_EXPEDIDOR "
     "IE_RG_EXPEDIDOR FONE_EXPEDIDOR PAIS_EXPEDIDOR NOME_PAIS_EXPEDIDOR CHAVE_ACESSO_DOC_ANTERIOR"},
    {"CAD_CONJUNTO_PRODUTO", "PRODUTO DESCRICAO_PRODUTO EXPORTA_CONJUNTO_SITE"},
};

struct Tela {
    const char* nome;
    // Holds UTF-8 with accents and is converted with fromUtf8, unlike the plain ASCII name. It
    // goes into the expected text before the numbers do, so it must not contain a percent sign
    // followed by a digit, which the next arg call would take for a place marker.
    const char* descricao;
    int modulo;
    int rotina;
    // This flag and the next are written side by side without a separator: "2" and "1" become
    // "21". Both have to stay one character long for the pair to be read back without doubt.
    const char* bloqueado;
    const char* inativo;
};
// The frmmov_emissao_promocao entry becomes "1|EMISSAO PROMOCAO|3|5|21|Retaguarda": one row found,
// description, module 3, routine 5, the two flags and the menu value the test expects for all
// entries.
const Tela kTelas[] = {
    {"frmmov_pedido_compra_importacao_venda", "PEDIDO COMPRA IMPORTACAO VENDA", 2, 3, "2", "2"},
    {"frmmov_emissao_promocao", "EMISSAO PROMOCAO", 3, 5, "2", "1"},
    {"frmmov_emissao_etiqueta_nota", "EMISSAO ETIQUETA NOTA", 3, 5, "2", "1"},
    {"frmmov_importacao_produto_padrao", "IMPORTAÇÃO PADRÃO DO CADASTRO DE PRODUTOS", 3, 1, "1",
     "1"},
    {"frmmov_atualizacao_cadastro_produto_importado",
     "ATUALIZAÇÃO DO CADASTRO DO PRODUTO POR FORNECEDOR", 3, 1, "1", "1"},
    {"frmrel_ordem_servico_horas_trabalhada", "RELATORIO DAS HORAS TRABALHADAS O.S.", 3, 4, "1",
     "1"},
    {"frmmov_nota_fiscal_venda_faturamento_pedidos_liberados",
     "NOTA FISCAL VENDA - FATURAMENTO PEDIDOS LIBERADOS", 3, 3, "2", "1"},
    {"frmmov_exportacao_dados_nfe", "EXPORTACAO DE DADOS DA NFE", 3, 3, "1", "1"},
    {"frmcad_cest", "CADASTRO CÓDIGO ESPECIFICADOR DA SUBSTITUIÇÃO TRIBUTÁRIA", 3, 1, "1", "1"},
    {"frmcad_cenq", "CADASTRO ENQUADRAMENTO DO IPI", 3, 1, "1", "1"},
    {"frmmov_contas_receber_baixa_parceiro", "BAIXA CONTAS A RECEBER (PARCEIRO)", 4, 3, "1", "1"},
    {"frmrel_pedido_venda_notas_fiscais", "RELATORIO PEDIDO VENDA (NOTAS FISCAIS)", 3, 4, "1", "1"},
    {"frmmov_atualiza_preco_produtos", "ATUALIZAÇÃO DE PREÇO DOS PRODUTOS", 3, 3, "1", "1"},
    {"frmrel_contas_receber_recebido_cliente", "RELATORIO CONTAS RECEBER POR CLIENTE ( RECEBIDO )",
     4, 4, "1", "1"},
    {"frmcons_aniversariante", "CONSULTA DE ANIVERSARIANTES", 3, 2, "1", "1"},
    {"frmmov_nota_fiscal_compra_importacao_varios_xml_cte",
     "IMPORTAÇÃO DE ARQUIVOS XML DE CTES EM MASSA", 2, 3, "1", "1"},
    {"frmmov_controle_carregamento", "CONTROLE DE CARREGAMENTO", 3, 3, "1", "1"},
    {"frmmov_conferencia_frete_nfe_cte", "CONFERÊNCIA DO FRETE ENTRE NFE EMITIDAS E CTE RECEBIDO.",
     5, 4, "1", "1"},
    {"frmmov_gnre", "GERACAO GNRE", 3, 3, "1", "1"},
    {"frmmov_conhecimento_transporte_conferencia", "CONFERENCIA CONHECIMENTO TRANSPORTE", 2, 3, "1",
     "1"},
    {"frmcons_impostos", "CONSULTA DE IMPOSTOS", 5, 4, "1", "1"},
};

// Fixture that starts at kPasso and adds helpers for reading the catalog and shaping the database
// before the run. They keep no state of their own, so what a test sees depends on its statements
// and on when it calls roda_passo.
class PromocaoCestCarregamentoTest : public test::CadeiaAtualizacaoTest {
protected:
    PromocaoCestCarregamentoTest() : CadeiaAtualizacaoTest(kPasso) {}

    // Returns the log of the run. The first test passes it to falhas to get the failed statements,
    // the refused-price test searches it for a statement, and the others ignore it because they
    // judge the database alone.
    QString roda_passo() { return roda(kPasso, kPasso); }

    // Takes the table first and the column second, while obtem_tamanho_campo further down takes
    // the column first. Swapping the two here would still compile, and a check that a column is
    // absent could then pass for the wrong reason.
    bool existe_coluna(const char* tabela, const char* coluna) {
        return verifica_campo_existe(db(), QLatin1String(tabela), QLatin1String(coluna));
    }

    // Adds a column the database lacks, or gives it this type.
    void garante_coluna(const char* tabela, const char* coluna, const char* tipo) {
        // A missing NUMERO_ORDEM_COMPRA gives ALTER TABLE MOV_PEDIDO_VENDA ADD NUMERO_ORDEM_COMPRA
        // VARCHAR(15); a present one gives ALTER NUMERO_ORDEM_COMPRA TYPE VARCHAR(15) after the
        // table name. Both lookups happen before the statement runs, so they agree. Firebird
        // refuses to make a text column shorter than it is declared, so the type asked for must
        // not be narrower than the present one.
        executa(QStringLiteral("ALTER TABLE %1 %2 %3 %4")
                    .arg(QLatin1String(tabela),
                         existe_coluna(tabela, coluna) ? QStringLiteral("ALTER")
                                                       : QStringLiteral("ADD"),
                         QLatin1String(coluna),
                         existe_coluna(tabela, coluna) ? QStringLiteral("TYPE ") + tipo
                                                       : QLatin1String(tipo)));
    }

    // Every foreign key of the database as "TABLE(COLUMNS)->REFERENCED_TABLE".
    std::set<QString> chaves_estrangeiras() {
        // A set, since the query returns the keys in no fixed order. Tests ask for single entries
        // and never compare the whole set, so keys from earlier steps do no harm.
        std::set<QString> v;
        // The constraint's index supplies the columns, and the inner select sorts them by position
        // before LIST joins them, so a composite key reads (EMPRESA,NUMERO,SEQ) in key order.
        // RDB$REF_CONSTRAINTS leads on to the unique or primary constraint pointed at, whose table
        // is the part after the arrow. Catalog names are blank-padded, hence the TRIM calls;
        // without them the entries would not match.
        for (const QString& l : linhas(QStringLiteral(
                 "SELECT TRIM(C.RDB$RELATION_NAME) || '(' || (SELECT LIST(TRIM(S.RDB$FIELD_NAME), "
                 "',') FROM (SELECT S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 WHERE "
                 "S2.RDB$INDEX_NAME = C.RDB$INDEX_NAME ORDER BY S2.RDB$FIELD_POSITION) S) || ')->' "
                 "|| TRIM(U.RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                 "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
                 "JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = "
                 "R.RDB$CONST_NAME_UQ WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"))) {
            v.insert(l);
        }
        return v;
    }

    // Runs a statement and tells whether the database refused it.
    bool recusa(const QString& sql) {
        // Any std::exception counts as a refusal, whatever caused it. A statement expected to be
        // refused should therefore be correct in all but the one value under test, otherwise a
        // mistyped column would look like a working constraint. A statement that is accepted stays
        // in effect for the ones after it.
        try {
            executa(sql);
        } catch (const std::exception&) {
            return true;
        }
        return false;
    }
};

// Order matters inside this test: the nullability count comes before the first run, the object
// checks after it, and the snapshot after the test's own inserts, right before the second run.
TEST_F(PromocaoCestCarregamentoTest,
       AFullRunCreatesEveryObjectAndASecondRunAddsOnlyExpectedFailures) {
    // Counts how many of three columns are NOT NULL, so one query serves before and after the run.
    // A column that does not exist yet adds nothing to the count.
    const QString nao_nulas = QStringLiteral(
        "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
        "'MOV_IT_NOTA_COMPRA_REFERENCIADA' AND RDB$NULL_FLAG = 1 AND RDB$FIELD_NAME IN "
        "('SERIE_NOTA_FISCAL', 'NUMERO_NOTA_FISCAL', 'NUMERO_NOTA_FISCAL_COMPRA')");
    // Two, not three: NUMERO_NOTA_FISCAL_COMPRA is added by the step itself. ASSERT stops here if
    // the starting schema differs, because the later drop to 0 would then prove little.
    ASSERT_EQ(valor(nao_nulas), "2");
    std::set<QString> esperadas = conjunto(kFalhasPrimeiraExecucao);
    compara(falhas(roda_passo()), esperadas);

    for (const char* t : kTabelas) {
        EXPECT_TRUE(verifica_tabela_existe(db(), QLatin1String(t))) << t;
    }
    for (const char* g : kGeradores) {
        EXPECT_TRUE(verifica_gerador_existe(db(), QLatin1String(g))) << g;
    }
    // RDB$TRIGGER_INACTIVE is 0 for an active trigger, so this one value checks both that the
    // trigger exists and that the run left it switched on.
    for (const char* t : kTriggers) {
        EXPECT_EQ(valor(QStringLiteral("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE "
                                       "RDB$TRIGGER_NAME = '%1'")
                            .arg(QLatin1String(t))),
                  "0")
            << t;
    }
    for (const char* p : kProcedures) {
        EXPECT_EQ(valor(QStringLiteral(
                            "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'")
                            .arg(QLatin1String(p))),
                  "1")
            << p;
    }
    // Builds text such as "MOV_IT_CONTAS_RECEBER|DATA_PAGAMENTO,EMPRESA" from the catalog and
    // compares it whole. Segments are sorted by position, so an index over EMPRESA,DATA_PAGAMENTO
    // would fail although it has the same columns.
    for (auto [indice, tabela, colunas] : kIndices) {
        EXPECT_EQ(valor(QStringLiteral("SELECT TRIM(I.RDB$RELATION_NAME) || '|' || (SELECT "
                                       "LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT "
                                       "S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 WHERE "
                                       "S2.RDB$INDEX_NAME = I.RDB$INDEX_NAME ORDER BY "
                                       "S2.RDB$FIELD_POSITION) S) FROM RDB$INDICES I WHERE "
                                       "I.RDB$INDEX_NAME = '%1'")
                            .arg(QLatin1String(indice))),
                  QLatin1String(tabela) + QLatin1Char('|') + QLatin1String(colunas))
            << indice;
    }
    // Read once for the whole loop. Keys found beyond the list are accepted; the test only demands
    // that the listed ones are there.
    const std::set<QString> chaves = chaves_estrangeiras();
    for (const char* c : kChavesEstrangeiras) {
        EXPECT_TRUE(chaves.count(QLatin1String(c))) << c;
    }
    for (auto [tabela, colunas] : kColunas) {
        // The names are separated by a single space, so where a list in kColunas is broken over
        // several literals each piece but the last has to end in a space. Without it two names
        // would merge into one column that does not exist, and two spaces in a row would yield an
        // empty name.
        for (const QString& c : QString::fromLatin1(colunas).split(QLatin1Char(' '))) {
            // Firebird may keep NULL in RDB$NULL_FLAG for a nullable column, which COALESCE turns
            // into 0; a NOT NULL column gives 1. For an absent column there is no row for COALESCE
            // to work on, so no 0 comes out of the query.
            EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM "
                                           "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' AND "
                                           "RDB$FIELD_NAME = '%2'")
                                .arg(QLatin1String(tabela), c)),
                      "0")
                << tabela << "." << c.toStdString();
        }
    }
    for (const Tela& t : kTelas) {
        // The aggregates fold the rows of one screen name into a single line, and the leading
        // count must be 1, so a screen registered twice fails even when both rows carry the right
        // text. If one of the compared columns held nothing but NULL, the whole concatenation
        // would be NULL and would not match either.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) || '|' || MIN(DESCRICAO) || '|' || "
                                       "MIN(MODULO_SISTEMA) || '|' || MIN(ROTINA_SISTEMA) || '|' "
                                       "|| MIN(BLOQUEADO) || MIN(INATIVO) || '|' || "
                                       "MIN(UTILIZA_MENU_SISTEMA) FROM CAD_TELA_SISTEMA WHERE "
                                       "NOME = '%1'")
                            .arg(QLatin1String(t.nome))),
                  QStringLiteral("1|%1|%2|%3|%4%5|Retaguarda")
                      .arg(QString::fromUtf8(t.descricao))
                      .arg(t.modulo)
                      .arg(t.rotina)
                      .arg(QLatin1String(t.bloqueado), QLatin1String(t.inativo)))
            << t.nome;
    }
    // Widened columns, dropped columns and the referenced-invoice columns left nullable.
    EXPECT_EQ(obtem_tamanho_campo(db(), "FILTRO_CONS_PEDIDO_COMPRA", "CAD_EMPRESA"), 11);
    EXPECT_EQ(obtem_tamanho_campo(db(), "FROTA_VEICULO", "CAD_VEICULO"), 20);
    EXPECT_EQ(obtem_tamanho_campo(db(), "NUMERO_ORDEM_COMPRA", "MOV_PEDIDO_VENDA"), 25);
    EXPECT_EQ(obtem_tamanho_campo(db(), "NUMERO_ORDEM_COMPRA", "MOV_IT_PEDIDO_COMPRA"), 25);
    // Gone because its content has moved into VALOR by then; when that move fails the column
    // stays, as the refused-price test shows.
    EXPECT_FALSE(existe_coluna("MOV_IT_PEDIDO_VENDA", "VALOR_COM_DESCONTO"));
    EXPECT_FALSE(existe_coluna("CAD_EMPRESA", "PORC_DIFERENCA_PRECO_CUSTO"));
    // A referenced invoice may now be stored without the referenced sales invoice's numbers.
    EXPECT_EQ(valor(nao_nulas), "0");
    executa(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO) VALUES (1, 1)"));
    // Leaves out all three columns counted above. executa throws when the database refuses a
    // statement, so getting past this line is the check.
    executa(QStringLiteral(
        "INSERT INTO MOV_IT_NOTA_COMPRA_REFERENCIADA (EMPRESA, NUMERO, SEQ) VALUES (1, 1, 1)"));

    const QStringList antes = retrato();
    // Both triggers exist by now, so switching them off succeeds. The remaining entries are
    // expected to fail again, for example the drop of a CAD_EMPRESA column this database never
    // had.
    for (const QString& f : conjunto(kSoNaPrimeiraExecucao)) {
        esperadas.erase(f);
    }
    compara(falhas(roda_passo()), esperadas);
    EXPECT_EQ(retrato(), antes);
}

// Rows present before the run and what the run leaves in them; a second run changes none.
TEST_F(PromocaoCestCarregamentoTest, ValuesAreCopiedAndSetOnlyInTheRunThatAddsTheirColumn) {
    // Written against the schema before the step, so only old columns may appear;
    // VALOR_COM_DESCONTO in particular is gone after the run. Parents come before their items. The
    // rows are chosen as contrasts: an item with and one without a discounted price, finished and
    // pending orders, a second company, and IPI codes that are filled, empty and NULL.
    static const char* const kAntes[] = {
        "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO_CRIPTOGRAFADO) VALUES (1, 40, 'e')",
        "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, DATA_INCLUSAO, VALOR, "
        "VALOR_COM_DESCONTO) VALUES (1, 40, 1, CURRENT_DATE, 200, 180)",
        // No discounted price was ever computed for this one.
        "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, DATA_INCLUSAO, VALOR, "
        "VALOR_COM_DESCONTO) VALUES (1, 40, 2, CURRENT_DATE, 50, NULL)",
        "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, HASH_MD5, EMISSAO_CRIPTOGRAFADO) "
        "VALUES (1, 25, 'h', 'e')",
        "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, DATA_INCLUSAO, DESCRICAO_PRODUTO, "
        "UNIDADE_PRODUTO, HASH_MD5, VALOR) VALUES (1, 25, 3, CURRENT_DATE, 'X', 'UN', 'h', 70)",
        "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, STATUS) VALUES (1, 1, 'Finalizado')",
        "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, STATUS) VALUES (1, 2, 'Pendente')",
        "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, STATUS) VALUES (2, 1, 'Finalizado')",
        "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, ITEM_CANCELADO, QUANTIDADE, "
        "QUANTIDADE_COMPRADA) VALUES (1, 1, 1, 'Não', 5, 3)",
        "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, ITEM_CANCELADO, QUANTIDADE) "
        "VALUES (1, 2, 1, 'Não', 6)",
        "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, ITEM_CANCELADO, QUANTIDADE) "
        "VALUES (2, 1, 1, 'Não', 7)",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, TRIBUTO_IPI) VALUES (1, '5.101', "
        "'50')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, TRIBUTO_IPI) VALUES (1, '5.102', "
        "'')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, TRIBUTO_IPI) VALUES (1, '5.103', "
        "NULL)",
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO) VALUES (1, 1, 1)",
        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO) VALUES (1, 1)",
        "INSERT INTO CAD_PESSOA (CADASTRO) VALUES (1)",
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO) VALUES (1, 1)",
        "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, CADASTRO_PRECO_CUSTO_PRODUTO) VALUES "
        "(1, 1, '1')",
        "INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA) VALUES (1, 1, "
        "1)",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, HASH_MD5) VALUES (1, 10, 'x')",
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ) VALUES (1, 10, 1)",
        "INSERT INTO CAD_IT_PRODUTO_DIMENSAO (EMPRESA, PRODUTO, SEQ) VALUES (1, 10, 1)",
        "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 1)",
    };
    for (const char* s : kAntes) {
        SCOPED_TRACE(s);
        executa(QString::fromUtf8(s));
    }
    // The order-number columns widen from their old width only.
    garante_coluna("MOV_PEDIDO_VENDA", "NUMERO_ORDEM_COMPRA", "VARCHAR(15)");
    roda_passo();

    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    // For order 1/1, finished with quantity 5 and 3 bought, the result is 1/1:5/0; order 1/2 is
    // pending and 2/1 belongs to another company, so both show n for the invoiced quantity. In the
    // nature query 5.101:9992 is CENQ 999 followed by the flag 2. The price query must stay first,
    // because the test later picks it by index 0.
    static const Caso kDepois[] = {
        // The discounted price becomes the price and the old one is kept; without a discounted
        // price the price stays.
        {"SELECT LIST(SEQ || ':' || CAST(VALOR_ORIGINAL AS INTEGER) || '>' || "
         "CAST(VALOR AS INTEGER), ' ') FROM (SELECT * FROM "
         "MOV_IT_PEDIDO_VENDA ORDER BY SEQ)",
         "1:200>180 2:50>50"},
        {"SELECT CAST(VALOR_ORIGINAL AS INTEGER) FROM MOV_IT_ORDEM_SERVICO", "70"},
        // Invoiced in full: only the finished orders of the company running the update. What
        // was awaiting an incoming document starts again at 0 once invoice items name orders.
        {"SELECT LIST(EMPRESA || '/' || NUMERO || ':' || COALESCE(CAST(QUANTIDADE_FATURADA AS "
         "INTEGER), 'n') || '/' || COALESCE(CAST(QUANTIDADE_COMPRADA AS INTEGER), 'n'), ' ') FROM "
         "(SELECT * FROM MOV_IT_PEDIDO_COMPRA "
         "ORDER BY EMPRESA, NUMERO)",
         "1/1:5/0 1/2:n/0 2/1:n/0"},
        // CENQ 999 only where an IPI tax code is filled in.
        {"SELECT LIST(CADASTRO || ':' || COALESCE(CENQ, 'n') || USA_DESPESA_BASE_ICMS, ' ') FROM "
         "(SELECT * FROM CAD_NATUREZA_OPERACAO WHERE CADASTRO STARTING WITH '5.1' ORDER BY "
         "CADASTRO)",
         "5.101:9992 5.102:n2 5.103:n2"},
        {"SELECT ENTREGUE_TRANSPORTADORA || INFORMADO_EMISSAO_NFE || GNRE_GERADA || "
         "ENTREGUE_CLIENTE || DEVOLUCAO_RECEBIDA FROM MOV_NOTA_FISCAL_VENDA",
         "11211"},
        {"SELECT STATUS_CONHECIMENTO_FRETE FROM MOV_NOTA_FISCAL_COMPRA", "Pendente"},
        {"SELECT PAGA_COMISSAO_SOBRE_FRETE || FOR_GERA_PC_UNICO_PV || FOR_GERA_PC_UNICO_FAIXA_CEP "
         "FROM CAD_PESSOA",
         "111"},
        {"SELECT TIPO_FATURAMENTO || PERIODO_FATURAMENTO || QUANTIDADE_DIAS_PRAZO_PAGTO FROM "
         "CAD_CONDICAO_PAGAMENTO",
         "Normal00"},
        {"SELECT CADASTRO_PRECO_VENDA_PRODUTO || USA_ICONES_AREA_TRABALHO FROM CAD_USUARIO_SISTEMA",
         "21"},
        {"SELECT MOSTRA_ATALHO_DESKTOP FROM CAD_PRIVILEGIO_ACESSO", "Nao"},
        {"SELECT TOTAIS_ATUALIZADOS FROM MOV_PEDIDO_VENDA", "2"},
        {"SELECT COMBUSTIVEL_LUBRIFICANTE FROM CAD_PRODUTO", "1"},
        {"SELECT ORIGEM FROM CAD_IT_PRODUTO_CODIGO_BARRA", "Produto"},
        {"SELECT TIPO_DIMENSAO FROM CAD_IT_PRODUTO_DIMENSAO", "MONTADO"},
        {"SELECT ALTERA_FORMA_PAGAMENTO_CR FROM CAD_FRENTE_CAIXA", "1"},
    };
    for (const Caso& c : kDepois) {
        SCOPED_TRACE(c.consulta);
        EXPECT_EQ(valor(QString::fromUtf8(c.consulta)).toStdString(), c.esperado);
    }
    // The width was set to 15 just before the run, the case in which the step is expected to widen
    // it. The item column on the next line goes along with it.
    EXPECT_EQ(obtem_tamanho_campo(db(), "NUMERO_ORDEM_COMPRA", "MOV_PEDIDO_VENDA"), 25);
    EXPECT_EQ(obtem_tamanho_campo(db(), "NUMERO_ORDEM_COMPRA", "MOV_IT_PEDIDO_COMPRA"), 25);

    // A second run finds every column and touches no value.
    static const char* const kMudancas[] = {
        "UPDATE MOV_IT_PEDIDO_VENDA SET VALOR = 1, VALOR_ORIGINAL = 2",
        "UPDATE MOV_IT_ORDEM_SERVICO SET VALOR_ORIGINAL = 3",
        "UPDATE MOV_IT_PEDIDO_COMPRA SET QUANTIDADE_FATURADA = 4, QUANTIDADE_COMPRADA = 9",
        "UPDATE CAD_NATUREZA_OPERACAO SET CENQ = '1', USA_DESPESA_BASE_ICMS = '1'",
        "UPDATE MOV_NOTA_FISCAL_VENDA SET ENTREGUE_TRANSPORTADORA = '2', INFORMADO_EMISSAO_NFE = "
        "'2', GNRE_GERADA = '1', ENTREGUE_CLIENTE = '2', DEVOLUCAO_RECEBIDA = '2'",
        "UPDATE MOV_NOTA_FISCAL_COMPRA SET STATUS_CONHECIMENTO_FRETE = 'Conferido'",
        "UPDATE CAD_PESSOA SET PAGA_COMISSAO_SOBRE_FRETE = '2', FOR_GERA_PC_UNICO_PV = '2', "
        "FOR_GERA_PC_UNICO_FAIXA_CEP = '2'",
        "UPDATE CAD_CONDICAO_PAGAMENTO SET TIPO_FATURAMENTO = 'Mensal', PERIODO_FATURAMENTO = 1, "
        "QUANTIDADE_DIAS_PRAZO_PAGTO = 1",
        "UPDATE CAD_USUARIO_SISTEMA SET CADASTRO_PRECO_VENDA_PRODUTO = '1', "
        "USA_ICONES_AREA_TRABALHO = '2'",
        "UPDATE CAD_PRIVILEGIO_ACESSO SET MOSTRA_ATALHO_DESKTOP = 'Sim'",
        "UPDATE MOV_PEDIDO_VENDA SET TOTAIS_ATUALIZADOS = '1'",
        "UPDATE CAD_PRODUTO SET COMBUSTIVEL_LUBRIFICANTE = '2'",
        "UPDATE CAD_IT_PRODUTO_CODIGO_BARRA SET ORIGEM = 'Fornecedor'",
        "UPDATE CAD_IT_PRODUTO_DIMENSAO SET TIPO_DIMENSAO = 'DESMONTADO'",
        "UPDATE CAD_FRENTE_CAIXA SET ALTERA_FORMA_PAGAMENTO_CR = '2'",
    };
    // These statements set values other than those the step writes: TOTAIS_ATUALIZADOS goes from
    // '2' to '1', ORIGEM from 'Produto' to 'Fornecedor'. A second run that repeated its filling
    // would put the old value back and be noticed.
    for (const char* s : kMudancas) {
        executa(QString::fromUtf8(s));
    }
    const QStringList antes = retrato();
    QStringList valores;
    // The expected side now comes from the database and not from c.esperado, which no longer
    // applies once the rows have been changed.
    for (const Caso& c : kDepois) {
        valores << valor(QString::fromUtf8(c.consulta));
    }
    roda_passo();
    QStringList depois;
    for (const Caso& c : kDepois) {
        depois << valor(QString::fromUtf8(c.consulta));
    }
    EXPECT_EQ(depois, valores);
    // Makes sure the updates really took hold: VALOR 1 and VALOR_ORIGINAL 2 read as 1:2>1 and
    // 2:2>1 for the two items. Without this, two unchanged lists could match and prove nothing.
    // value(0) gives an empty string when the list is empty, where an index access would be out of
    // range.
    EXPECT_EQ(valores.value(0).toStdString(), "1:2>1 2:2>1");
    EXPECT_EQ(retrato(), antes);
}

// When the database refuses to write the discounted price into the price, the discounted
// prices stay in their own column and the price and the original price keep what they held.
TEST_F(PromocaoCestCarregamentoTest, ARefusedPriceMoveKeepsTheDiscountedPrices) {
    executa(
        QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO_CRIPTOGRAFADO) "
                       "VALUES (1, 40, 'e')"));
    executa(QStringLiteral(
        "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, DATA_INCLUSAO, VALOR, "
        "VALOR_COM_DESCONTO) VALUES (1, 40, 1, CURRENT_DATE, 200, 180)"));
    // A trigger of the day that refuses any change of an item's price.
    executa(QStringLiteral("CREATE EXCEPTION ZX_TESTE_PRECO 'preco travado'"));
    // The trigger compares VALOR alone, and IS DISTINCT FROM treats NULL as an ordinary value, so
    // copying the price into VALOR_ORIGINAL still goes through while the write of 180 over 200 is
    // refused.
    executa(QStringLiteral(
        "CREATE TRIGGER ZX_TESTE_PRECO_ITEM FOR MOV_IT_PEDIDO_VENDA ACTIVE BEFORE UPDATE "
        "POSITION 30 AS BEGIN IF (NEW.VALOR IS DISTINCT FROM OLD.VALOR) THEN EXCEPTION "
        "ZX_TESTE_PRECO; END"));
    // The refusal does not reach the test as an exception; the step carries on and the statement
    // is looked for in the returned log.
    const QString log = roda_passo();
    // Shows that the step did attempt the move; otherwise an untouched price could simply mean
    // that the statement was never reached.
    EXPECT_NE(log.indexOf(QStringLiteral("SET VALOR = COALESCE(VALOR_COM_DESCONTO, VALOR)")), -1);
    // ASSERT and not EXPECT, because the query below names this column and would itself fail if it
    // had been dropped.
    ASSERT_TRUE(existe_coluna("MOV_IT_PEDIDO_VENDA", "VALOR_COM_DESCONTO"));
    // Reads original>price/discounted. The original was filled with 200, the price kept its 200
    // and the 180 survives in its own column. Had the column been dropped after the refused write,
    // the 180 would be lost.
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(VALOR_ORIGINAL AS INTEGER) || '>' || "
                                   "CAST(VALOR AS INTEGER) || '/' || CAST(VALOR_COM_DESCONTO AS "
                                   "INTEGER) FROM MOV_IT_PEDIDO_VENDA"))
                  .toStdString(),
              "200>200/180");
}

// Columns that already stand keep their follow-ups from running.
TEST_F(PromocaoCestCarregamentoTest, ColumnsThatAlreadyExistKeepTheirFollowUpsFromRunning) {
    // The step would add these three columns itself, as kColunas lists them. With them in place
    // beforehand, the work tied to adding each one must not happen, while work tied to other
    // columns still does.
    executa(QStringLiteral("ALTER TABLE CAD_PESSOA ADD TRA_REDESPACHO INTEGER"));
    executa(QStringLiteral("ALTER TABLE CAD_VEICULO ADD FROTA INTEGER"));
    executa(QStringLiteral("ALTER TABLE MOV_PEDIDO_VENDA ADD NUMERO_ENTREGA_SITE VARCHAR(30)"));
    for (const char* pedido : {"1, 40, 'S40'", "1, 41, NULL"}) {
        executa(
            QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, NUMERO_ENTREGA_SITE, "
                           "EMISSAO_CRIPTOGRAFADO) VALUES (%1, 'e')")
                .arg(QLatin1String(pedido)));
    }
    // Order 40 gets two items to show that its site number reaches both; the item of order 41,
    // which has no number, must stay NULL.
    for (const char* item : {"1, 40, 1", "1, 40, 2", "1, 41, 1"}) {
        executa(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, "
                               "DATA_INCLUSAO) VALUES (%1, CURRENT_DATE)")
                    .arg(QLatin1String(item)));
    }
    // 20 is neither the old width of 15 nor the new one of 25, so a step that widened whatever it
    // found would be caught.
    garante_coluna("MOV_PEDIDO_VENDA", "NUMERO_ORDEM_COMPRA", "VARCHAR(20)");
    // Vehicle 1 has a number and no text, vehicle 2 has both with different values, and vehicle 3
    // has neither. The result 12,7,n further down follows in that order.
    executa(
        QStringLiteral("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, FROTA, FROTA_VEICULO) "
                       "VALUES (1, 1, 12, NULL)"));
    executa(
        QStringLiteral("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, FROTA, FROTA_VEICULO) "
                       "VALUES (1, 2, 13, 7)"));
    executa(QStringLiteral(
        "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, FROTA, FROTA_VEICULO) VALUES (1, 3, NULL, "
        "NULL)"));
    roda_passo();
    // The re-dispatch carrier was there: none of its thirteen dependants nor their keys.
    EXPECT_FALSE(existe_coluna("MOV_PEDIDO_VENDA", "TRANSPORTADORA"));
    EXPECT_FALSE(existe_coluna("MOV_PEDIDO_VENDA", "TRANSP_REDESPACHO"));
    EXPECT_FALSE(existe_coluna("MOV_NOTA_FISCAL_VENDA", "TRANSP_REDESPACHO"));
    EXPECT_FALSE(existe_coluna("MOV_NOTA_FISCAL_VENDA", "IE_RG_TRANSP_REDESPACHO"));
    // The column is there but its key is not: the key is created along with the column, so a
    // column that was already present gets none.
    EXPECT_FALSE(
        chaves_estrangeiras().count(QStringLiteral("CAD_PESSOA(TRA_REDESPACHO)->CAD_PESSOA")));
    // The site delivery number was there too: no quotation number nor delivery forecast; the
    // items take their order's number, or none.
    EXPECT_FALSE(existe_coluna("MOV_PEDIDO_VENDA", "NUMERO_COTACAO_SITE"));
    EXPECT_FALSE(existe_coluna("MOV_PEDIDO_VENDA", "PREVISAO_ENTREGA_SITE"));
    // MOV_IT_PEDIDO_VENDA had no NUMERO_ENTREGA_SITE of its own, so the step still adds it there
    // and fills it from the order. Both items of order 40 read S40, and the item of order 41 reads
    // n for NULL.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO || '/' || SEQ || ':' || COALESCE("
                                    "NUMERO_ENTREGA_SITE, 'n') FROM MOV_IT_PEDIDO_VENDA ORDER BY "
                                    "NUMERO, SEQ"))
                  .join(' ')
                  .toStdString(),
              "40/1:S40 40/2:S40 41/1:n");
    // The fleet text takes the fleet number only where it had none.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(FROTA_VEICULO, 'n') FROM CAD_VEICULO ORDER "
                                    "BY CADASTRO"))
                  .join(','),
              "12,7,n");
    // An order number of another width than the old 15 is left alone, and so is the item's.
    EXPECT_EQ(obtem_tamanho_campo(db(), "NUMERO_ORDEM_COMPRA", "MOV_PEDIDO_VENDA"), 20);
    // The item column stays at 15 here but reaches 25 in the test where the order's column starts
    // at 15, so the order's width decides for both.
    EXPECT_EQ(obtem_tamanho_campo(db(), "NUMERO_ORDEM_COMPRA", "MOV_IT_PEDIDO_COMPRA"), 15);
}

// The 1.405 and 2.405 natures get their 1.403 and 2.403 twins once.
TEST_F(PromocaoCestCarregamentoTest, NaturesOfTheOldCodesGetTheirNewTwinOnce) {
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_TRIBUTO_SIMPLES_NACIONAL WHERE CADASTRO = "
                             "'101'")) == "0") {
        executa(QStringLiteral(
            "INSERT INTO CAD_TRIBUTO_SIMPLES_NACIONAL (CADASTRO, DESCRICAO) VALUES ('101', 'X')"));
    }
    // Seed row for a nature. The last two members are pieces of SQL, pasted in without quotes:
    // "NULL" becomes a database NULL, and a text value has to bring its own quotes, as "'101'"
    // does.
    struct Natureza {
        int empresa;
        const char* cadastro;
        const char* legislacao;
        const char* simples;
    };
    // 2.403.05 is seeded for company 2 while 2.405.05 belongs to company 1, so this pair shows
    // that a twin standing in another company is enough to block the copy.
    static const Natureza kNaturezas[] = {
        {2, "1.405.01", "0", "NULL"},     // copied to 1.403.01 of company 2
        {1, "2.405.05", "NULL", "NULL"},  // 2.403.05 exists in company 2: left alone
        {2, "2.403.05", "NULL", "NULL"},
        {1, "1.405", "NULL", "NULL"},   // too short: the copy is 1.403.
        {1, "2.405.07", "7", "'101'"},  // a real legislation and Simples code stay
    };
    for (const Natureza& n : kNaturezas) {
        // %2 is used twice, for the code and inside the description, so a copy can be traced to
        // its source: the twin 1.403.01 still says Nat 1.405.01.
        executa(QStringLiteral("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                               "TIPO, INCIDE_ICMS, TRIBUTO_IPI, LEGISLACAO, "
                               "TRIBUTO_SIMPLES_NACIONAL, INATIVO) VALUES (%1, '%2', 'Nat %2', "
                               "'Entrada', '2', '50', %3, %4, '1')")
                    .arg(n.empresa)
                    .arg(QLatin1String(n.cadastro), QLatin1String(n.legislacao),
                         QLatin1String(n.simples)));
    }
    roda_passo();
    const QString consulta = QStringLiteral(
        "SELECT EMPRESA || ' ' || CADASTRO || ' ' || DESCRICAO || ' ' || TIPO || ' ' || "
        "INCIDE_ICMS || ' ' || TRIBUTO_IPI || ' ' || COALESCE(LEGISLACAO, 'n') || ' ' || "
        "COALESCE(TRIBUTO_SIMPLES_NACIONAL, 'n') || ' ' || INATIVO FROM CAD_NATUREZA_OPERACAO "
        "WHERE CADASTRO STARTING WITH '1.40' OR CADASTRO STARTING WITH '2.40' ORDER BY CADASTRO, "
        "EMPRESA");
    // Eight lines: the five seeded rows and three twins. A twin ends with INATIVO 1 and its source
    // with 2; 2.405.05 got no twin and keeps 1. The legislation 0 of 1.405.01 arrives as n in the
    // copy, but 7 and 101 pass through to 2.403.07.
    EXPECT_EQ(linhas(consulta).join(',').toStdString(),
              "1 1.403. Nat 1.405 Entrada 2 50 n n 1,"
              "2 1.403.01 Nat 1.405.01 Entrada 2 50 n n 1,"
              "1 1.405 Nat 1.405 Entrada 2 50 n n 2,"
              "2 1.405.01 Nat 1.405.01 Entrada 2 50 0 n 2,"
              "2 2.403.05 Nat 2.403.05 Entrada 2 50 n n 1,"
              "1 2.403.07 Nat 2.405.07 Entrada 2 50 7 101 1,"
              "1 2.405.05 Nat 2.405.05 Entrada 2 50 n n 1,"
              "1 2.405.07 Nat 2.405.07 Entrada 2 50 7 101 2");
    // Every twin exists now: a second run copies nothing and leaves the originals alone.
    executa(QStringLiteral("UPDATE CAD_NATUREZA_OPERACAO SET INATIVO = '1'"));
    roda_passo();
    // Still eight rows, so no twin was added. The INATIVO values were put back to 1 before the
    // run, so a MAX of 1 means no source was set to 2 again.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) || '|' || MAX(INATIVO) FROM "
                                   "CAD_NATUREZA_OPERACAO WHERE CADASTRO STARTING WITH '1.40' OR "
                                   "CADASTRO STARTING WITH '2.40'"))
                  .toStdString(),
              "8|1");
}

// Promotion 5 exists in company 1 and company 2, and items also exist under number 6, so a delete
// that matched on the number alone or on the company alone would take too many rows. The test
// deletes the promotion and nothing else; the removal of its items is left to the database.
TEST_F(PromocaoCestCarregamentoTest, DeletingAPromotionDeletesOnlyItsOwnItems) {
    roda_passo();
    executa(
        QStringLiteral("INSERT INTO MOV_PROMOCAO (EMPRESA, NUMERO, TITULO) VALUES (1, 5, 'A')"));
    executa(
        QStringLiteral("INSERT INTO MOV_PROMOCAO (EMPRESA, NUMERO, TITULO) VALUES (2, 5, 'B')"));
    for (const char* tabela : {"MOV_IT_PROMOCAO_PRINCIPAIS", "MOV_IT_PROMOCAO_SECUNDARIOS"}) {
        // The keys are company, promotion and sequence, followed by product 10. The row for
        // promotion 6 has no header, which the database is expected to accept.
        for (const char* chave : {"1, 5, 1", "1, 5, 2", "2, 5, 1", "1, 6, 1"}) {
            executa(QStringLiteral("INSERT INTO %1 (EMPRESA, NUMERO, SEQ, PRODUTO) VALUES (%2, 10)")
                        .arg(QLatin1String(tabela), QLatin1String(chave)));
        }
    }
    executa(QStringLiteral("DELETE FROM MOV_PROMOCAO WHERE EMPRESA = 1 AND NUMERO = 5"));
    for (const char* tabela : {"MOV_IT_PROMOCAO_PRINCIPAIS", "MOV_IT_PROMOCAO_SECUNDARIOS"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA || '/' || NUMERO || '/' || SEQ FROM %1 "
                                        "ORDER BY EMPRESA, NUMERO, SEQ")
                             .arg(QLatin1String(tabela)))
                      .join(' ')
                      .toStdString(),
                  "1/6/1 2/5/1");
    }
}

// A statement and whether the database has to refuse it; the two tests below run their lists
// through recusa.
struct Escrita {
    const char* sql;
    bool recusada;
};

// A mirror row stands only for a source row that exists: one written without its source, or
// changed to name another key, is refused, and a mirrored source row cannot go. Service-order
// items are mirrored as they are inserted.
TEST_F(PromocaoCestCarregamentoTest, MirrorRowsStandOnlyForTheirSourceRows) {
    roda_passo();
    // The list is a sequence and not a set of separate cases: accepted rows stay and later entries
    // rely on them. The refused updates, for instance, need the mirror rows written earlier, since
    // an update that matches no row would be accepted. The delete of item 1/40/1 has to come after
    // the mirror checks that use it.
    static const Escrita kEscritas[] = {
        {"INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, HASH_MD5, EMISSAO_CRIPTOGRAFADO) VALUES "
         "(1, 25, 'h', 'e')",
         false},
        {"INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, DATA_INCLUSAO, "
         "DESCRICAO_PRODUTO, "
         "UNIDADE_PRODUTO, HASH_MD5) VALUES (1, 25, 3, CURRENT_DATE, 'X', 'UN', 'h')",
         false},
        {"INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO_CRIPTOGRAFADO) VALUES (1, 40, "
         "'e')",
         false},
        {"INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, DATA_INCLUSAO) VALUES (1, 40, 1, "
         "CURRENT_DATE)",
         false},
        {"INSERT INTO MOV_IT_PEDIDO_VENDA_ESPELHO (EMPRESA, NUMERO, SEQ) VALUES (1, 40, 1)", false},
        {"INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, HASH_MD5, "
         "NUMERO_SERIE_CRIPTOGRAFADO, DATA_MOVIMENTO_CRIPTOGRAFADO) VALUES (1, 9, 'h', 's', 'd')",
         false},
        {"INSERT INTO MOV_CUPOM_REDUCAO_Z_ESPELHO_2 (EMPRESA, NUMERO) VALUES (1, 9)", false},
        // Mirror rows changed behind the system's back, or written without their source.
        {"UPDATE MOV_IT_ORDEM_SERVICO_ESPELHO SET SEQ = 4", true},
        {"UPDATE MOV_IT_PEDIDO_VENDA_ESPELHO SET NUMERO = 41", true},
        {"UPDATE MOV_CUPOM_REDUCAO_Z_ESPELHO_2 SET EMPRESA = 2", true},
        {"INSERT INTO MOV_IT_PEDIDO_VENDA_ESPELHO (EMPRESA, NUMERO, SEQ) VALUES (1, 40, 2)", true},
        {"INSERT INTO MOV_CUPOM_REDUCAO_Z_ESPELHO_2 (EMPRESA, NUMERO) VALUES (1, 8)", true},
        {"INSERT INTO MOV_CUPOM_PAGTO_ESPELHO_2 (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO) "
         "VALUES (1, '001', 2017, 7, 1)",
         true},
        // A mirrored sales-order item can still be deleted: its mirror row goes with it.
        {"DELETE FROM MOV_IT_PEDIDO_VENDA WHERE EMPRESA = 1 AND NUMERO = 40 AND SEQ = 1", false},
        // Working time only for an existing service-order item.
        {"INSERT INTO MOV_IT_ORDEM_SERVICO_FUNCIO (EMPRESA, NUMERO, SEQ, ITEM) VALUES (1, 25, 9, "
         "1)",
         true},
        {"INSERT INTO MOV_IT_ORDEM_SERVICO_FUNCIO (EMPRESA, NUMERO, SEQ, ITEM) VALUES (1, 25, 3, "
         "1)",
         false},
    };
    for (const Escrita& e : kEscritas) {
        SCOPED_TRACE(e.sql);
        // EXPECT lets the list go on after a mismatch. An unexpected result early on can therefore
        // bring further ones after it, so the first reported statement is the one to look at.
        EXPECT_EQ(recusa(QString::fromUtf8(e.sql)), e.recusada);
    }
    // The test never wrote this mirror row; it appeared with the service-order item. It still
    // reads 3, so the refused change to 4 left no trace.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA || '/' || NUMERO || '/' || SEQ FROM "
                                    "MOV_IT_ORDEM_SERVICO_ESPELHO"))
                  .join(' ')
                  .toStdString(),
              "1/25/3");
    // The sales-order mirror is empty because the delete of item 1/40/1 took its mirror row along;
    // joining no lines gives an empty string.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA || '/' || NUMERO || '/' || SEQ FROM "
                                    "MOV_IT_PEDIDO_VENDA_ESPELHO"))
                  .join(' ')
                  .toStdString(),
              "");
}

// Loads, carriers' partners and state registrations refer to rows that exist; deleting a
// freight-bill check takes its lines and the payables it produced, nothing else.
TEST_F(PromocaoCestCarregamentoTest, LoadsAndFreightBillChecksKeepToTheirRows) {
    roda_passo();
    // Loads refer to CAD_EMPRESA, so company 1 must exist. Inserting it only when it is missing
    // avoids a duplicate where the database already has it.
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = 1")) == "0") {
        executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO, HASH_MD5) VALUES (1, 'h')"));
    }
    // Six refusals have an accepted counterpart that differs in one value, which pins down the
    // cause: company 99 against 1, carrier 99 against 3, invoice 11 against 10, load 2 against 1,
    // state ZZ against SP, partner 99 against 4. The last two entries, for a delivery term and a
    // vehicle owner, have no such counterpart.
    static const Escrita kEscritas[] = {
        {"INSERT INTO CAD_PESSOA (CADASTRO) VALUES (3)", false},
        {"INSERT INTO CAD_PESSOA (CADASTRO) VALUES (4)", false},
        {"INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO) VALUES (1, 1, 10)", false},
        {"INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO) VALUES ('SP')", false},
        {"INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, TRANSPORTADORA, EMISSAO) VALUES "
         "(99, 1, 3, CURRENT_DATE)",
         true},
        {"INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, TRANSPORTADORA, EMISSAO) VALUES "
         "(1, 1, 99, CURRENT_DATE)",
         true},
        {"INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, TRANSPORTADORA, EMISSAO) VALUES "
         "(1, 1, 3, CURRENT_DATE)",
         false},
        {"INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, SERIE_NOTA_FISCAL, "
         "NUMERO_NOTA_FISCAL) VALUES (1, 1, 1, 1, 11)",
         true},
        {"INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, SERIE_NOTA_FISCAL, "
         "NUMERO_NOTA_FISCAL) VALUES (1, 2, 1, 1, 10)",
         true},
        {"INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, SERIE_NOTA_FISCAL, "
         "NUMERO_NOTA_FISCAL) VALUES (1, 1, 1, 1, 10)",
         false},
        {"INSERT INTO CAD_IT_EMPRESA_INSCRICAO (EMPRESA, ESTADO) VALUES (1, 'ZZ')", true},
        {"INSERT INTO CAD_IT_EMPRESA_INSCRICAO (EMPRESA, ESTADO) VALUES (1, 'SP')", false},
        {"INSERT INTO CAD_IT_PESSOA_TRANSP_PARCEIRO (CADASTRO, SEQ, PARCEIRO) VALUES (3, 1, 99)",
         true},
        {"INSERT INTO CAD_IT_PESSOA_TRANSP_PARCEIRO (CADASTRO, SEQ, PARCEIRO) VALUES (3, 1, 4)",
         false},
        {"INSERT INTO CAD_IT_PESSOA_PRAZO_TRANSP (CADASTRO, SEQ, ESTADO, NOME_ESTADO, "
         "PRAZO_ENTREGA) VALUES (99, 1, 'SP', 'SAO PAULO', 3)",
         true},
        {"INSERT INTO CAD_VEICULO_PROPRIETARIO (EMPRESA, CADASTRO, SEQ, PROPRIETARIO) VALUES (1, "
         "1, "
         "1, 99)",
         true},
    };
    for (const Escrita& e : kEscritas) {
        SCOPED_TRACE(e.sql);
        EXPECT_EQ(recusa(QString::fromUtf8(e.sql)), e.recusada);
    }

    // Two checks of the same carrier, so that deleting 7 can be seen to spare 8.
    for (int numero : {7, 8}) {
        executa(
            QStringLiteral("INSERT INTO MOV_CONHECIMENTO_CONF (EMPRESA, NUMERO, TRANSPORTADORA) "
                           "VALUES (1, %1, 3)")
                .arg(numero));
    }
    for (const char* chave : {"1, 7, 1", "1, 7, 2", "1, 8, 1"}) {
        executa(QStringLiteral("INSERT INTO MOV_IT_CONHECIMENTO_CONF (EMPRESA, NUMERO, SEQ) VALUES "
                               "(%1)")
                    .arg(QLatin1String(chave)));
    }
    // Document, carrier, number and series of each payable.
    for (const char* pagar : {"'CT', 3, 7, '1'", "'CT', 3, 7, '2'", "'NF', 3, 7, '1'",
                              "'CT', 4, 7, '1'", "'CT', 3, 8, '1'"}) {
        // The first payable is the one check 7 should take with it. The others each differ from it
        // in one part: series 2, document NF, supplier 4, number 8.
        executa(QStringLiteral("INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, "
                               "NUMERO, SERIE, PARCELA) VALUES (1, %1, 1)")
                    .arg(QLatin1String(pagar)));
    }
    // The test removes neither lines nor payables itself, so whatever disappears from those two
    // tables was removed by the database in answer to this delete.
    executa(QStringLiteral("DELETE FROM MOV_CONHECIMENTO_CONF WHERE NUMERO = 7"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO || '/' || SEQ FROM MOV_IT_CONHECIMENTO_CONF"))
                  .join(' ')
                  .toStdString(),
              "8/1");
    // The text runs document, supplier, number and series together, so CT372 is CT, 3, 7, 2. CT371
    // is missing and the four near matches remain, which shows that all four parts have to agree
    // before a payable is deleted.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DOCUMENTO || FORNECEDOR || NUMERO || SERIE FROM "
                                    "MOV_CONTAS_PAGAR ORDER BY 1"))
                  .join(' ')
                  .toStdString(),
              "CT372 CT381 CT471 NF371");
}

}  // namespace teste_promocao_cest_carregamento
}  // namespace zx
