/*
 * Brings a base-schema Firebird database up to what the server-side objects read, then fills it
 * with a small fixed data set. The first entry point walks two constant lists, asks the system
 * tables which columns and tables are absent and adds just those; after that it retypes a few
 * columns and rebuilds one table without asking. The second runs a fixed list of inserts that name
 * some of the added columns, so it has to come after the first. Both work on the caller's
 * connection through two local helpers, one for commands and one for single-value queries.
 */
#include "database/server_logic/esquema_complementar.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"

#include <QString>

#include <string>

namespace zx::test {
namespace {

// Runs one complete command whose values are already written into the text, so nothing is bound
// and parameter checking is switched off. The text is turned into Windows-1252 before it is
// prepared: the accented letter of 'Saída' goes out as the single byte ED, where UTF-8 would need
// two.
void sql(db::Connection& db, const QString& comando) {
    db::Statement st(db);
    st.setParamCheck(false);
    st.prepare(db::toWin1252(comando));
    st.execute();
}

// Gives the first column of the first row as text, or an empty string when the query returns no
// row. The callers here pass SELECT COUNT(*), which returns one row even when nothing matches, so
// an absent object shows up as "0" and not as an empty string.
std::string valor(db::Connection& db, const QString& consulta) {
    db::Statement st(db);
    st.prepare(db::toWin1252(consulta));
    st.execute();
    const std::string v = st.next() ? st.field(0).asString().toStdString() : std::string();
    st.close();
    return v;
}

// Columns the objects read that later schema steps add (the base schema lacks them).
struct Coluna {
    // The table and column names are used twice: as quoted text in the system-table lookup and as
    // bare identifiers in ALTER TABLE.
    const char* tabela;
    const char* coluna;
    // Pasted as it stands after the column name in ALTER TABLE, so it must be valid Firebird type
    // syntax.
    const char* tipo;
};
// Names must be in upper case. Firebird stores unquoted identifiers that way and the lookup
// compares them exactly, so "cad_produto" would count 0 even with the column in place, and the
// ALTER TABLE that follows would then fail on a duplicate column.
const Coluna kColunas[] = {
    {"CAD_PRODUTO", "BAIXA_ESTOQUE_COMPOSICAO", "VARCHAR(1)"},
    {"CAD_PRODUTO", "ENTRADA_ESTOQUE_COMPOSICAO", "VARCHAR(1)"},
    {"CAD_PRODUTO", "HASH_MD5", "VARCHAR(32)"},
    {"CAD_PRODUTO", "PERCENTUAL_LUCRO", "DOUBLE PRECISION"},
    {"CAD_PRODUTO", "CFOP_ENTRADA", "VARCHAR(8)"},
    {"CAD_PRODUTO", "FATOR_CONVERSAO", "DOUBLE PRECISION"},
    {"CAD_IT_PRODUTO_CODIGO_BARRA", "FORNECEDOR", "INTEGER"},
    {"CAD_NATUREZA_OPERACAO", "MOVIMENTA_ESTOQUE", "VARCHAR(1)"},
    {"MOV_NOTA_FISCAL_VENDA", "CONVENIO", "INTEGER"},
    {"MOV_NOTA_FISCAL_VENDA", "ENTREGUE_TRANSPORTADORA", "VARCHAR(1)"},
    {"MOV_NOTA_FISCAL_VENDA", "DATA_ENTREGUE_TRANSPORTADORA", "DATE"},
    {"MOV_NOTA_FISCAL_VENDA", "DEVOLVIDO", "VARCHAR(1)"},
    {"MOV_NOTA_FISCAL_VENDA", "SITUACAO_DOCUMENTO_FISCAL", "INTEGER"},
    {"MOV_NOTA_FISCAL_VENDA", "COMUNICADO_ENVIO_NFE_POR_EMAIL", "VARCHAR(1)"},
    {"MOV_NOTA_FISCAL_VENDA", "TRANSP_REDESPACHO", "INTEGER"},
    {"MOV_NOTA_FISCAL_VENDA", "TIPO_NOTA", "VARCHAR(3)"},
    {"MOV_NOTA_FISCAL_VENDA", "GNRE_GERADA", "VARCHAR(1)"},
    {"MOV_NOTA_FISCAL_VENDA", "DEVOLUCAO_RECEBIDA", "VARCHAR(1)"},
    {"MOV_NOTA_FISCAL_VENDA", "DATA_RECTO_DEVOLUCAO", "DATE"},
    {"MOV_NOTA_FISCAL_VENDA", "RETORNO_PRODUTO_COM_DEFEITO", "VARCHAR(1)"},
    {"MOV_NOTA_FISCAL_VENDA", "RETORNO_PRODUTO_ASSISTENCIA", "VARCHAR(1)"},
    {"MOV_NOTA_FISCAL_VENDA", "EXPORTAR_API_FORNECEDOR", "VARCHAR(1)"},
    {"MOV_NOTA_FISCAL_VENDA", "URL_NFSE", "VARCHAR(150)"},
    {"MOV_NOTA_FISCAL_VENDA", "NUMERO_NFSE", "INTEGER"},
    {"MOV_IT_NOTA_VENDA_PRODUTO", "NUMERO_RET_INDUSTRIALIZACAO", "INTEGER"},
    {"MOV_IT_NOTA_VENDA_SERVICO", "TOTAL", "DOUBLE PRECISION"},
    {"MOV_PEDIDO_VENDA", "PRAZO_ENTREGA", "VARCHAR(50)"},
    {"MOV_PEDIDO_VENDA", "FORNECEDOR", "INTEGER"},
    {"MOV_IT_PEDIDO_VENDA", "NUMERO", "INTEGER"},
    {"MOV_IT_PEDIDO_VENDA", "SEQ", "INTEGER"},
    {"MOV_IT_PEDIDO_VENDA", "ITEM_CANCELADO", "VARCHAR(3)"},
    {"MOV_IT_PEDIDO_VENDA", "VALOR", "DOUBLE PRECISION"},
    {"CAD_PESSOA", "TRA_CARREGAMENTO_AUTOMATICO", "VARCHAR(1)"},
    {"CAD_PESSOA", "COMPLEMENTO", "VARCHAR(60)"},
    {"CAD_PESSOA", "TRA_ENVIAR_COMUNICADO_NFE", "VARCHAR(1)"},
    {"MOV_NOTA_FISCAL_COMPRA", "NUMERO_NOTA_FISCAL", "INTEGER"},
    {"MOV_NOTA_FISCAL_COMPRA", "SERIE_NOTA_FISCAL", "VARCHAR(10)"},
    {"MOV_NOTA_FISCAL_COMPRA", "FORNECEDOR_CARTAO_BNDES", "INTEGER"},
    {"MOV_NOTA_FISCAL_COMPRA", "IDENTIFICACAO_ARQUIVO_XML", "VARCHAR(60)"},
    {"MOV_NOTA_FISCAL_COMPRA", "CHAVE_ACESSO", "VARCHAR(44)"},
    {"MOV_IT_NOTA_FISCAL_COMPRA", "NATUREZA_OPERACAO", "VARCHAR(8)"},
    {"MOV_CONHECIMENTO_FRETE", "NUMERO_NOTA_FISCAL_COMPRA", "INTEGER"},
};

// Tables that later schema steps create.
const char* const kTabelas[][2] = {
    {"MOV_IT_NOTA_VENDA_REFERENCIADA",
     "(EMPRESA INTEGER NOT NULL, SERIE VARCHAR(3) NOT NULL, NUMERO INTEGER NOT NULL, "
     "SEQ INTEGER NOT NULL, IDENTIFICACAO_ARQUIVO_XML VARCHAR(60), "
     "PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ))"},
    {"MOV_REGISTRO_NF_DESTINADA",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, CHAVE_ACESSO VARCHAR(44), "
     "TIPO_XML VARCHAR(20), DUPLICADA VARCHAR(3), EVENTO VARCHAR(60), "
     "PRIMARY KEY (EMPRESA, NUMERO))"},
    {"MOV_RETORNO_INDUSTRIALIZACAO",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, STATUS VARCHAR(20), "
     "PRIMARY KEY (EMPRESA, NUMERO))"},
    {"MOV_IT_RETORNO_INDUSTRIALIZACAO",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, SEQ INTEGER NOT NULL, PRODUTO INTEGER, "
     "NUMERO_NOTA_VENDA INTEGER, SERIE_NOTA_VENDA VARCHAR(3), PRIMARY KEY (EMPRESA, NUMERO, SEQ))"},
    {"CAD_IT_PRODUTO_GRADE_FORNECEDOR",
     "(EMPRESA INTEGER NOT NULL, PRODUTO INTEGER NOT NULL, SEQ INTEGER NOT NULL, "
     "FORNECEDOR INTEGER, CODIGO_BARRA VARCHAR(50), DESCRICAO_FORNECEDOR VARCHAR(120), "
     "PRIMARY KEY (EMPRESA, PRODUTO, SEQ))"},
};

}  // namespace

// Columns and tables already present are skipped, but the statements after the two loops run on
// every call. The last of them drops a table together with its rows, so this belongs before any
// data is loaded.
void completa_esquema_logica(db::Connection& db) {
    for (const auto& c : kColunas) {
        // Both names go through a single arg call, which fills %1 and %2 in one pass. For the
        // first entry the query counts the fields named BAIXA_ESTOQUE_COMPOSICAO in CAD_PRODUTO,
        // giving 0 or 1.
        const QString existe =
            QStringLiteral(
                "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' "
                "AND RDB$FIELD_NAME = '%2'")
                .arg(QLatin1String(c.tabela), QLatin1String(c.coluna));
        // The check is by name alone: a column that already exists keeps its own type, even where
        // the list asks for another.
        if (valor(db, existe) == "0") {
            sql(db,
                QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                    .arg(QLatin1String(c.tabela), QLatin1String(c.coluna), QLatin1String(c.tipo)));
        }
    }
    // In each pair the first string is the table name and the second is the whole parenthesised
    // body, primary key included. A table that already exists is left as it is, whatever its
    // columns.
    for (const auto& t : kTabelas) {
        if (valor(db, QStringLiteral(
                          "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                          .arg(QLatin1String(t[0]))) == "0") {
            sql(db,
                QStringLiteral("CREATE TABLE %1 %2").arg(QLatin1String(t[0]), QLatin1String(t[1])));
        }
    }
    // The base schema keeps these too narrow for the values the system writes: "Grade" and the
    // snapshot costs of a purchase item.
    sql(db, QStringLiteral("ALTER TABLE CAD_EMPRESA ALTER TIPO_CODIGO_BARRAS TYPE VARCHAR(10)"));
    // These columns hold the product's costs and stock as they were before the purchase item, so
    // they need the range and precision of the values copied into them. No lookup comes first, so
    // each column must already exist in the table.
    for (const char* c : {"PRECO_CUSTO_ANTERIOR", "CUSTO_MEDIO_ANTERIOR", "ESTOQUE_ANTERIOR"}) {
        sql(db,
            QStringLiteral("ALTER TABLE MOV_IT_NOTA_FISCAL_COMPRA ALTER %1 TYPE DOUBLE PRECISION")
                .arg(QLatin1String(c)));
    }
    // The change history has the shape of its SPED register here.
    sql(db, QStringLiteral("DROP TABLE CAD_IT_PESSOA_ALTERACAO"));
    // The old table has to be gone before the same name can be created again, and the drop itself
    // needs the table to exist. The new key is CLIENTE and SEQ with no EMPRESA, so a sequence
    // number can occur only once per client.
    sql(db,
        QStringLiteral(
            "CREATE TABLE CAD_IT_PESSOA_ALTERACAO (CLIENTE INTEGER NOT NULL, SEQ INTEGER NOT NULL, "
            "DATA DATE, NUMERO_CAMPO_ALTERADO INTEGER, CONTEUDO_CAMPO_ANTERIOR VARCHAR(80), "
            "PRIMARY KEY (CLIENTE, SEQ))"));
}

// Needs the completed schema: the inserts fill FATOR_CONVERSAO, MOVIMENTA_ESTOQUE and
// TRA_CARREGAMENTO_AUTOMATICO, which may come from the column list, and 'Grade' needs the widened
// TIPO_CODIGO_BARRAS. The keys are fixed and nothing is cleared first, so it is meant for a
// database that does not hold these rows yet.
void carrega_dados_logica(db::Connection& db) {
    // The order matters where one row refers to another: products come before their bar codes and
    // compositions. In the stock flags '2' stands for yes and '1' for no, as product 23 and nature
    // 1949 show. The two grade rows of product 11 hold 30 and 20, which add up to its stock of 50;
    // a change to one of these figures needs the others changed with it. The doubled quote in
    // 'D''AGUA 11' is SQL escaping, so the stored reference holds a single quote.
    const char* const dados[] = {
        "INSERT INTO CAD_EMPRESA (CADASTRO, TIPO_CODIGO_BARRAS, QTDE_CASA_DECIMAL_PRECO_VENDA, "
        "ATT_PRECO_CUSTO_PROD_IMP_XML) VALUES (1, 'Grade', '3', '2')",
        // Supplier, customer, carrier.
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, EMAIL) "
        "VALUES (100, 'FORNECEDOR UM', '11.222.333/0001-44', 'compras@fornecedor.com.br')",
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, EMAIL) "
        "VALUES (200, 'CLIENTE UM', '123.456.789-09', 'cliente@exemplo.com.br')",
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, EMAIL, TRA_CARREGAMENTO_AUTOMATICO, "
        "TRA_ENVIAR_COMUNICADO_NFE) VALUES (300, 'TRANSPORTADORA', 'frete@exemplo.com.br', '1', "
        "'2')",
        // 10 plain, 11 with two grade rows, 20 composed of 21 (0.5), 22 (2) and 23 (no stock).
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, REFERENCIA, CONTROLA_ESTOQUE, "
        "BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, "
        "PRECO_VENDA, FATOR_CONVERSAO, UNIDADE) "
        "VALUES (1, 10, 'PARAFUSO', 'PAR-10', '2', '1', '1', 100, 8, 8, 15, 1, 'UN')",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, REFERENCIA, CONTROLA_ESTOQUE, "
        "BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, "
        "PRECO_VENDA, FATOR_CONVERSAO, UNIDADE) "
        "VALUES (1, 11, 'CAMISA', 'D''AGUA 11', '2', '1', '1', 50, 20, 20, 40, 1, 'UN')",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, CONTROLA_ESTOQUE, "
        "BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, "
        "PRECO_VENDA) VALUES (1, 20, 'KIT', '2', '2', '2', 30, 50, 50, 90)",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, CONTROLA_ESTOQUE, ESTOQUE) "
        "VALUES (1, 21, 'PECA A', '2', 40)",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, CONTROLA_ESTOQUE, ESTOQUE) "
        "VALUES (1, 22, 'PECA B', '2', 60)",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, CONTROLA_ESTOQUE, ESTOQUE) "
        "VALUES (1, 23, 'MANUAL', '1', 5)",
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, ESTOQUE, "
        "UNIDADE_CONVERSAO, FORNECEDOR) VALUES (1, 11, 1, '7890000000111', 30, 12, 100)",
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, ESTOQUE, "
        "UNIDADE_CONVERSAO) VALUES (1, 11, 2, '7890000000112', 20, 0)",
        "INSERT INTO CAD_IT_PRODUTO_COMPOSICAO (EMPRESA, PRODUTO, SEQ, PRODUTO_COMPOSICAO, "
        "PERCENTUAL) VALUES (1, 20, 1, 21, 0.5)",
        "INSERT INTO CAD_IT_PRODUTO_COMPOSICAO (EMPRESA, PRODUTO, SEQ, PRODUTO_COMPOSICAO, "
        "PERCENTUAL) VALUES (1, 20, 2, 22, 2)",
        "INSERT INTO CAD_IT_PRODUTO_COMPOSICAO (EMPRESA, PRODUTO, SEQ, PRODUTO_COMPOSICAO, "
        "PERCENTUAL) VALUES (1, 20, 3, 23, 1)",
        // Stock reasons.
        "INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, "
        "TIPO_MOVIMENTACAO_ESTOQUE) VALUES (1, 1, 'AJUSTE ENTRADA', 'Entrada')",
        "INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, "
        "TIPO_MOVIMENTACAO_ESTOQUE) VALUES (1, 2, 'AJUSTE SAÍDA', 'Saída')",
        // Natures: sale, purchase, purchase that moves no stock, shipment without revenue.
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
        "TIPO_CONTROLE_ESTOQUE, GERA_FATURAMENTO_OPERACIONAL, MOVIMENTA_ESTOQUE) "
        "VALUES (1, 5102, 'VENDA', 'Saída', 'Saída', '2', '2')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
        "TIPO_CONTROLE_ESTOQUE, GERA_FATURAMENTO_OPERACIONAL, MOVIMENTA_ESTOQUE) "
        "VALUES (1, 1102, 'COMPRA', 'Entrada', 'Entrada', '2', '2')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
        "TIPO_CONTROLE_ESTOQUE, GERA_FATURAMENTO_OPERACIONAL, MOVIMENTA_ESTOQUE) "
        "VALUES (1, 1949, 'COMPRA SEM ESTOQUE', 'Entrada', 'Entrada', '2', '1')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
        "TIPO_CONTROLE_ESTOQUE, GERA_FATURAMENTO_OPERACIONAL, MOVIMENTA_ESTOQUE) "
        "VALUES (1, 5949, 'REMESSA', 'Saída', 'Nenhum', '1', '1')",
    };
    // The literals are read as UTF-8 here and encoded again inside the helper. Reading them as
    // Latin-1 would split each accented letter in two and store a different word from the 'Saída'
    // that comparisons look for.
    for (const char* d : dados) {
        sql(db, QString::fromUtf8(d));
    }
}

}  // namespace zx::test
