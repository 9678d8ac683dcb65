/*
 * Prepares the database for tests of the services objects: the inherited preparation runs first,
 * then missing columns and tables are added, and last the update engine creates the triggers and
 * procedures. Control starts in ServicosTest::prepara_banco, which hands the shared connection to
 * completa_esquema_servicos and ends with instala_servicos. That order matters, because Firebird
 * refuses a trigger or procedure that names a column or table it cannot find. Installation errors
 * are found by reading back the engine's log.
 */
#include "database/server_logic/servicos_fixture.h"

#include "common/uglobal.h"
#include "database/server_logic/esquema_teste.h"
#include "database/server_logic/instaladores_servicos.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <QDir>
#include <QFile>

namespace zx::test {
namespace {

void executa(db::Connection& db, const QString& comando) {
    db.executeImmediate(comando.toStdString());
}

// Expects a query whose first column is a count. True needs both a row and a value above zero, so
// a count of 0 and an empty result give false alike.
bool existe(db::Connection& db, const QString& consulta) {
    db::Statement st(db);
    st.prepare(consulta.toStdString());
    st.execute();
    const bool r = st.next() && st.field(0).asInteger() > 0;
    st.close();
    return r;
}

const ColunaTeste kColunas[] = {
    {"MOV_IT_ORDEM_SERVICO", "ITEM_CANCELADO", "VARCHAR(3)"},
    {"MOV_CONTAS_RECEBER", "NUMERO_FECHAMENTO_RECEBER", "INTEGER"},
    {"MOV_CONTAS_RECEBER", "NUMERO_DOCUMENTO", "INTEGER"},
    {"MOV_CONTAS_RECEBER", "FORMA_PAGAMENTO_NFE", "VARCHAR(2)"},
    {"CAD_PESSOA", "CLI_NAO_COBRAR_JUROS_MENSAL", "VARCHAR(1)"},
    {"MOV_CUPOM_FISCAL_REDUCAO_Z", "STATUS_ENVIO", "VARCHAR(15)"},
    {"MOV_CUPOM_FISCAL_REDUCAO_Z", "RECIBO_PAF_ECF", "VARCHAR(36)"},
    {"MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_CLIENTE", "BLOB SUB_TYPE 0 SEGMENT SIZE 500"},
    {"MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_LOJA", "BLOB SUB_TYPE 0 SEGMENT SIZE 500"},
    {"MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_CUPOM_REF", "INTEGER"},
    {"MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_NUM_CTRL", "VARCHAR(15)"},
};

// Each pair holds a table name and the text that follows it in CREATE TABLE. Order matters:
// MOV_IT_REGISTRO_PRE_VENDA has a foreign key to MOV_REGISTRO_PRE_VENDA and must come after it.
// The ESPELHO tables refer to tables that are not created here, so those must already exist with
// matching keys.
const char* const kTabelasServicos[][2] = {
    {"MOV_CUPOM_PAGTO_ESPELHO_2",
     "(EMPRESA INTEGER NOT NULL, CAIXA VARCHAR(3) NOT NULL, ANO INTEGER NOT NULL, "
     "NUMERO INTEGER NOT NULL, CONDICAO_PAGAMENTO INTEGER NOT NULL, "
     "PRIMARY KEY (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO), "
     "FOREIGN KEY (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO) "
     "REFERENCES MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
     "CONDICAO_PAGAMENTO))"},
    {"MOV_CUPOM_REDUCAO_Z_ESPELHO_2",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, PRIMARY KEY (EMPRESA, NUMERO), "
     "FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO))"},
    {"MOV_IT_ORDEM_SERVICO_ESPELHO",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, SEQ INTEGER NOT NULL, "
     "PRIMARY KEY (EMPRESA, NUMERO, SEQ), FOREIGN KEY (EMPRESA, NUMERO, SEQ) "
     "REFERENCES MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ))"},
    {"MOV_REGISTRO_PRE_VENDA",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, CLIENTE INTEGER, EMISSAO DATE, "
     "VENDEDOR INTEGER, VALOR_DESCONTO DOUBLE PRECISION, VALOR_ACRESCIMO DOUBLE PRECISION, "
     "TOTAL_REGISTRO_PRE_VENDA DOUBLE PRECISION, STATUS VARCHAR(15), CAIXA_ECF VARCHAR(3), "
     "ANO_ECF INTEGER, NUMERO_ECF INTEGER, NUMERO_CUPOM_FISCAL INTEGER, "
     "PRIMARY KEY (EMPRESA, NUMERO))"},
    {"MOV_IT_REGISTRO_PRE_VENDA",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, SEQ INTEGER NOT NULL, "
     "PRODUTO INTEGER NOT NULL, QUANTIDADE DOUBLE PRECISION, ITEM_CANCELADO VARCHAR(3), "
     "PRIMARY KEY (EMPRESA, NUMERO, SEQ), FOREIGN KEY (EMPRESA, NUMERO) "
     "REFERENCES MOV_REGISTRO_PRE_VENDA (EMPRESA, NUMERO))"},
};

}  // namespace

void completa_esquema_servicos(db::Connection& db) {
    // The base schema keeps these coupon-item values as text; the till writes numbers.
    for (const char* c : {"ALIQUOTA_ICMS", "PERCENTUAL_DESCONTO", "PRECO_CUSTO", "CUSTO_MEDIO",
                          "VALOR_DESCONTO_RATEADO"}) {
        // Type 37 in RDB$FIELDS is VARCHAR. A column already rebuilt as DOUBLE PRECISION no longer
        // matches, so a second run leaves it alone.
        if (existe(db,
                   QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                                  "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                                  "RF.RDB$RELATION_NAME = 'MOV_IT_CUPOM_FISCAL' AND "
                                  "RF.RDB$FIELD_NAME = '%1' AND F.RDB$FIELD_TYPE = 37")
                       .arg(QLatin1String(c)))) {
            // Dropping and adding the column discards its stored values and moves it to the end of
            // the table, so this belongs before any rows are inserted.
            executa(
                db,
                QStringLiteral("ALTER TABLE MOV_IT_CUPOM_FISCAL DROP %1").arg(QLatin1String(c)));
            executa(db, QStringLiteral("ALTER TABLE MOV_IT_CUPOM_FISCAL ADD %1 DOUBLE PRECISION")
                            .arg(QLatin1String(c)));
        }
    }
    adiciona_colunas_ausentes(db, kColunas);
    for (const auto& t : kTabelasServicos) {
        // The catalogue stores unquoted names in upper case, so a table is only found here if its
        // entry in the list is upper case too.
        if (!existe(db, QStringLiteral(
                            "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                            .arg(QLatin1String(t[0])))) {
            executa(
                db,
                QStringLiteral("CREATE TABLE %1 %2").arg(QLatin1String(t[0]), QLatin1String(t[1])));
        }
    }
}

void ServicosTest::prepara_banco() {
    LogicaServidorTest::prepara_banco();
    // A fatal assertion or a skip in the base method only returns from that method, so it has to
    // be checked here before the connection is used.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    completa_esquema_servicos(db());
    std::string erros;
    ASSERT_TRUE(instala_servicos(&erros)) << erros;
}

// Runs the registered installers through the engine and judges the result by the log text alone.
// On success `erros` is left untouched.
bool ServicosTest::instala_servicos(std::string* erros) {
    nova_pasta_log("servicos");
    RegistroAtualizacao registro;
    registra_instaladores_servicos(registro);
    MotorAtualizacao m(db(), registro);
    m.abre_log_atualizacao();
    m.recria_todas_triggers();
    m.recria_todas_procedures();
    m.fecha_log_atualizacao();
    // The log is read only after the engine has closed it, so that everything written is in the
    // file.
    QFile f(m.caminho_log());
    f.open(QIODevice::ReadOnly);
    // Latin-1 maps every byte to a character, so accented text in the log cannot break the search
    // for the error marker.
    const QString log = QString::fromLatin1(f.readAll());
    if (log.contains(QStringLiteral("Erro..:"))) {
        *erros = log.toStdString();
        return false;
    }
    return true;
}

void ServicosTest::sqls(std::initializer_list<const char*> comandos) {
    for (const char* c : comandos) {
        sql(QString::fromUtf8(c));
    }
}

}  // namespace zx::test
