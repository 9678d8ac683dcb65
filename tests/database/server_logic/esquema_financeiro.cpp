/*
 * Prepares a database for the finance objects in two steps: first the missing columns, table,
 * procedure, default and index, then the accounts, payment forms and open titles. The structural
 * additions are guarded by lookups in the system tables, apart from the default, which is set
 * again on each call. The data step relies on company 1, supplier 100 and customer 200 being there
 * already and on the columns of the first step.
 */
#include "database/server_logic/esquema_financeiro.h"

#include "database/server_logic/esquema_teste.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <QString>

#include <string>

namespace zx::test {
namespace {

void sql(db::Connection& db, const QString& comando) {
    db.executeImmediate(comando.toStdString());
}

// True when the first field of the first row is anything but "0"; a query without rows gives
// false. It is written for SELECT COUNT(*) queries, where a count of 1 reads as present.
bool existe(db::Connection& db, const QString& consulta) {
    db::Statement st(db);
    st.prepare(consulta.toStdString());
    st.execute();
    const bool r = st.next() && st.field(0).asString() != QStringLiteral("0");
    st.close();
    return r;
}

const ColunaTeste kColunas[] = {
    {"CAD_EMPRESA", "LANCAMENTO_RETROATIVO_IT_CONTA", "VARCHAR(1)"},
    {"CAD_IT_CONTA", "TRANSFERENCIA", "INTEGER"},
    {"MOV_IT_CONTAS_RECEBER", "TARIFA_RECEBER", "DOUBLE PRECISION"},
    {"MOV_CONTAS_RECEBER", "NUMERO_DOCUMENTO", "INTEGER"},
    {"MOV_CONTAS_PAGAR", "PROVISAO", "VARCHAR(1)"},
    {"MOV_CONTAS_PAGAR", "NAO_GERA_FLUXO_FINANCEIRO", "VARCHAR(1)"},
    {"MOV_CONTAS_PAGAR", "DATA_ALTERACAO", "TIMESTAMP"},
    {"MOV_IT_CONTAS_RECEBER", "PERCENTUAL_DESCONTO_CONCEDIDO", "DOUBLE PRECISION"},
    {"MOV_IT_CONTAS_RECEBER", "USUARIO_SISTEMA", "INTEGER"},
};

// Each pair is a table name and the parenthesised body that follows it in CREATE TABLE.
const char* const kTabelas[][2] = {
    {"MOV_TRANSF_ENTRE_CONTAS",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, DATA DATE, CONTA_ORIGEM INTEGER, "
     "CONTA_DESTINO INTEGER, VALOR DOUBLE PRECISION, PRIMARY KEY (EMPRESA, NUMERO))"},
};

}  // namespace

// The columns go first because the index at the end covers CAD_IT_CONTA.TRANSFERENCIA, which may
// only exist once the column list has been applied.
void completa_esquema_financeiro(db::Connection& db) {
    adiciona_colunas_ausentes(db, kColunas);
    for (const auto& t : kTabelas) {
        if (!existe(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                       "RDB$RELATION_NAME = '%1'")
                            .arg(QLatin1String(t[0])))) {
            sql(db,
                QStringLiteral("CREATE TABLE %1 %2").arg(QLatin1String(t[0]), QLatin1String(t[1])));
        }
    }
    // The receivable listing is altered, so some definition must exist first.
    if (!existe(db, QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE "
                                   "RDB$PROCEDURE_NAME = 'PRO_MOV_IT_CONTAS_RECEBER'"))) {
        // An empty body is enough to give ALTER PROCEDURE something to replace. The lookup before
        // it keeps a full definition that is already installed, and avoids the error of creating
        // the same name twice.
        sql(db, QStringLiteral("CREATE PROCEDURE PRO_MOV_IT_CONTAS_RECEBER AS BEGIN END"));
    }
    // Settlement postings give no balance; the recalculation overwrites it.
    sql(db, QStringLiteral("ALTER TABLE CAD_IT_CONTA ALTER SALDO SET DEFAULT 0"));
    if (!existe(db, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE "
                                   "RDB$INDEX_NAME = 'IDX_CAD_IT_CONTA_TRANSFERENCIA'"))) {
        sql(db, QStringLiteral("CREATE INDEX IDX_CAD_IT_CONTA_TRANSFERENCIA ON CAD_IT_CONTA "
                               "(EMPRESA, TRANSFERENCIA)"));
    }
}

// The first command is an UPDATE, which changes nothing and raises no error when company 1 is
// absent, so the company row must have been inserted earlier. The remaining commands are plain
// inserts with fixed keys.
void carrega_dados_financeiro(db::Connection& db) {
    const char* const dados[] = {
        "UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '2', UTILIZA_FINANCEIRO_CONTABIL = '1', "
        "LANCAMENTO_RETROATIVO_IT_CONTA = '2' WHERE CADASTRO = 1",
        "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) "
        "VALUES (1, 1, 'CAIXA', 'Caixa', 0)",
        "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, AGENCIA, NUMERO_CONTA, "
        "SALDO) VALUES (1, 2, 'BANCO', 'Conta Corrente', '1234-5', '99887-0', 0)",
        "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) "
        "VALUES (1, 3, 'COFRE', 'Cofre', 0)",
        "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA) "
        "VALUES (1, 1, 'DINHEIRO', 'Financeiro')",
        "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA) "
        "VALUES (1, 2, 'COMPENSACAO', 'Contábil')",
    };
    for (const char* d : dados) {
        sql(db, QString::fromUtf8(d));
    }
    // One payable and one receivable title per number. A single arg call replaces every %1 in the
    // text, so n = 2 gives both NUMERO 2 and the reference 'NOTA 2', or 'VENDA 2' on the
    // receivable side.
    for (int n = 1; n <= 3; ++n) {
        sql(db, QStringLiteral("INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, "
                               "NUMERO, SERIE, PARCELA, REFERENCIA, VALOR, SALDO, SALDO_LIQUIDO) "
                               "VALUES (1, 'NF', 100, %1, '1', 1, 'NOTA %1', 100, 100, 100)")
                    .arg(n));
        sql(db, QStringLiteral("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, "
                               "CLIENTE, NUMERO, SERIE, PARCELA, REFERENCIA, SALDO, "
                               "SALDO_LIQUIDO) VALUES (1, '001', 'DP', 200, %1, '1', 1, "
                               "'VENDA %1', 100, 100)")
                    .arg(n));
    }
}

}  // namespace zx::test
