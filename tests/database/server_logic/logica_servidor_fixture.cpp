/*
 * Prepares a database with the server functions, schema, triggers, procedures and data that the
 * server-logic tests need, and gives them short ways to run SQL and read results as text. The
 * costly preparation is done once per model name and kept as a file copy, from which later tests
 * start. Installers report errors through the update log, so instala_tudo() reads the log to learn
 * whether they worked.
 */
#include "database/server_logic/logica_servidor_fixture.h"

#include "database/server_logic/esquema_complementar.h"

#include "common/uglobal.h"
#include "database/server_logic/instaladores_servidor.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"

#include <QDir>
#include <QFile>

#include <map>
#include <string>

namespace zx::test {
namespace {

// Results become text so that tests can compare whole rows with literals; NULL is written as
// "null" and stays distinct from an empty string.
std::string texto(const db::Value& v) {
    if (v.isNull()) {
        return "null";
    }
    switch (v.type()) {
        case db::Value::Type::Double:
        case db::Value::Type::Integer:
            // Twelve significant digits without trailing zeros: 300.00 gives "300". Integers take
            // the same path, so one of 13 digits or more comes out in exponent form.
            return QString::number(v.asDouble(), 'g', 12).toStdString();
        case db::Value::Type::Date:
            return v.asDate().toString(Qt::ISODate).toStdString();
        default:
            return v.asString().toStdString();
    }
}

}  // namespace

void LogicaServidorTest::SetUp() {
    // Installing every object is most of what a case costs: done once per fixture.
    static std::map<std::string, std::string> prontos;
    const std::string nome = modelo();
    if (const auto it = prontos.find(nome); it != prontos.end()) {
        // The copy already holds objects and data, so only a fresh log folder is needed.
        abreCopia(it->second);
        nova_pasta_log(modelo());
        return;
    }
    DatabaseTest::SetUp();
    prepara_banco();
    // An ASSERT inside prepara_banco() leaves only that function. Without this check a
    // half-prepared database would be saved and handed to every later test of the model.
    if (HasFailure()) {
        return;
    }
    const std::string copia = tempDir() + "/pronto_" + nome + ".fdb";
    guardaCopia(copia);
    prontos.emplace(nome, copia);
}

void LogicaServidorTest::nova_pasta_log(const char* nome) {
    // Counts for the whole run, so no two folders share a name (logica_1, logica_2) and a log
    // never holds text from an earlier installation.
    static int contador = 0;
    const QString pasta = QString::fromStdString(tempDir()) + QLatin1Char('/') + QLatin1String(nome) +
                          QLatin1Char('_') + QString::number(++contador);
    QDir().mkpath(pasta + QStringLiteral("/Upgrade"));
    diretorio_servidor = pasta;
}

void LogicaServidorTest::prepara_banco() {
    // The order is fixed: functions are declared before the objects that may call them, the schema
    // is completed before triggers are put on it, and the data go in last.
    for (const QString& d : declaracoes_funcoes_servidor()) {
        db().execute(d.toStdString());
    }
    completa_esquema_logica(db());
    std::string erros;
    ASSERT_TRUE(instala_tudo(&erros)) << erros;
    carrega_dados_logica(db());
}

void LogicaServidorTest::sql(const QString& comando) {
    db::Statement st(db());
    // Trigger and procedure text uses colons before variables; with the check off they are not
    // taken for statement parameters.
    st.setParamCheck(false);
    st.prepare(comando.toStdString());
    st.execute();
}

std::vector<std::string> LogicaServidorTest::linhas(const QString& consulta) {
    db::Statement st(db());
    st.setParamCheck(false);
    st.prepare(consulta.toStdString());
    st.execute();
    std::vector<std::string> r;
    while (st.next()) {
        std::string l;
        for (int i = 0; i < st.fieldCount(); ++i) {
            // Fields are joined with a bar, so a row of SEQ 6, field 3 and a name reads
            // "6|3|FORNECEDOR UM".
            l += (i ? "|" : "") + texto(st.field(i));
        }
        r.push_back(l);
    }
    st.close();
    return r;
}

std::string LogicaServidorTest::valor(const QString& consulta) {
    const auto r = linhas(consulta);
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void; with
    // no rows the caller gets an empty string.
    EXPECT_EQ(r.size(), 1u) << consulta.toStdString();
    return r.empty() ? std::string() : r.front();
}

std::string LogicaServidorTest::juntas(const QString& consulta) {
    std::string r;
    for (const auto& l : linhas(consulta)) {
        r += (r.empty() ? "" : " ") + l;
    }
    return r;
}

std::string LogicaServidorTest::estoques() {
    // Products come first, then the grid of product 11 after a "g": "10|5 11|3 g1|2" means stocks
    // 5 and 3, and 2 in grid row 1.
    return juntas(QStringLiteral("SELECT CADASTRO, ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 "
                                 "ORDER BY CADASTRO")) +
           " g" +
           juntas(QStringLiteral("SELECT SEQ, ESTOQUE FROM CAD_IT_PRODUTO_CODIGO_BARRA "
                                 "WHERE PRODUTO = 11 ORDER BY SEQ"));
}

bool LogicaServidorTest::instala_tudo(std::string* erros) {
    nova_pasta_log("logica");
    RegistroAtualizacao registro;
    registra_instaladores_estoque_compras_vendas(registro);
    MotorAtualizacao m(db(), registro);
    m.abre_log_atualizacao();
    m.recria_todas_triggers();
    m.recria_todas_procedures();
    // These three are outside the registered lists, so recreating all triggers and procedures does
    // not reach them.
    cria_triggers_mov_it_movimentacao_estoque(m);
    cria_procedure_pro_hist_cupom_fiscal(m);
    cria_procedure_pro_hist_nota_fiscal_venda(m);
    m.fecha_log_atualizacao();
    QFile f(m.caminho_log());
    f.open(QIODevice::ReadOnly);
    const QString log = QString::fromLatin1(f.readAll());
    if (log.contains(QStringLiteral("Erro..:"))) {
        *erros = log.toStdString();
        return false;
    }
    return true;
}

}  // namespace zx::test
