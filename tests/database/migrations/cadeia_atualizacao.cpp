/*
 * Builds a database migrated up to a chosen step, keeps the file as a template for the rest of the
 * process, and gives a test its own copy with an open connection. SetUp fills the registry, gets
 * the template from modelo and copies it; roda then runs a further range of steps on that copy
 * through executa_passos, the same loop that built the template. The company number and server
 * folder are globals that executa_passos sets again on every call, so two runs must not overlap in
 * one process.
 */
#include "cadeia_atualizacao.h"

#include "support/consultas.h"

#include "common/uglobal.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <exception>
#include <filesystem>
#include <map>
#include <tuple>

namespace zx::test {

bool operator<(const Marco& a, const Marco& b) {
    return std::tie(a.ano, a.mes, a.ordem) < std::tie(b.ano, b.mes, b.ordem);
}

namespace {

Marco marco(const PassoAtualizacao& p) {
    return {p.ano, p.mes, p.ordem};
}

QString pasta_log() {
    const QString pasta = QString::fromStdString(tempDir()) + QStringLiteral("/cadeia");
    QDir().mkpath(pasta + QStringLiteral("/Upgrade"));
    return pasta;
}

QString executa_passos(db::Connection& c, const RegistroAtualizacao& registro, Marco de, Marco ate) {
    empresa_atual = 1;
    diretorio_servidor = pasta_log();
    MotorAtualizacao m(c, registro);
    m.abre_log_atualizacao();
    const QString caminho = m.caminho_log();
    for (const auto& p : registro.passos()) {
        // With just operator< to hand, both bounds are written as negations: not before `de` and
        // not after `ate`. When the two are equal, the steps at that one mark run.
        if (!(marco(p) < de) && !(ate < marco(p))) {
            p.executa(m);
            m.confirma_alteracoes_pendentes();
        }
    }
    m.fecha_log_atualizacao();
    return le_log_atualizacao(caminho);
}

// The database through every step before `inicio`, built embedded once per process.
std::string modelo(const RegistroAtualizacao& registro, Marco inicio) {
    // The key is the mark alone, not the registry, so callers that share a mark must also share
    // the same set of steps.
    static std::map<std::tuple<int, int, int>, std::string> prontos;
    const auto chave = std::make_tuple(inicio.ano, inicio.mes, inicio.ordem);
    if (auto it = prontos.find(chave); it != prontos.end()) {
        return it->second;
    }
    TestDatabase base;
    const std::string arquivo = tempDir() + "/cadeia_" + std::to_string(inicio.ano) + "_" +
                                std::to_string(inicio.mes) + "_" + std::to_string(inicio.ordem) +
                                ".fdb";
    std::filesystem::copy_file(base.file(), arquivo);
    db::ConnectionParams p;
    p.database = arquivo;
    p.user = "SYSDBA";
    {
        // The inner scope closes this connection before the path is handed out, so the template is
        // copied with no connection of ours on it.
        db::Connection c(p);
        c.connect();
        for (const QString& d : declaracoes_funcoes_servidor()) {
            c.execute(d.toStdString());
        }
        // Lowering the order turns the inclusive upper bound into "before inicio": {2019, 9, 50}
        // becomes {2019, 9, 49}. An order of 0 would become -1, which still sorts after the whole
        // previous month.
        Marco antes = inicio;
        --antes.ordem;
        executa_passos(c, registro, Marco{}, antes);
    }
    prontos[chave] = arquivo;
    return arquivo;
}

}  // namespace

void CadeiaAtualizacaoTest::SetUp() {
    registra_atualizacao_completa(registro_);
    static std::atomic<int> contador{0};
    arquivo_ = tempDir() + "/cadeia_copia_" + std::to_string(++contador) + ".fdb";
    std::filesystem::copy_file(modelo(registro_, inicio_), arquivo_);
    connection_ = std::make_unique<db::Connection>(paramsFor(arquivo_));
    connection_->connect();
}

void CadeiaAtualizacaoTest::TearDown() {
    // The connection goes first, since Windows does not delete a file that is still open.
    connection_.reset();
    std::error_code ec;
    std::filesystem::remove(arquivo_, ec);
}

QString CadeiaAtualizacaoTest::roda(Marco de, Marco ate) {
    return executa_passos(db(), registro_, de, ate);
}

QStringList CadeiaAtualizacaoTest::linhas(const QString& sql) {
    return linhas_consulta(db(), sql);
}

void CadeiaAtualizacaoTest::executa(const QString& sql) {
    db().execute(sql.toStdString());
}

bool CadeiaAtualizacaoTest::aceita(const QString& sql) {
    try {
        executa(sql);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CadeiaAtualizacaoTest::insere(const QString& tabela, QStringList colunas, QStringList valores) {
    // A column counts as required when NOT NULL is set on it or on its domain, and is left out
    // when either holds a default. TRIM is needed because the catalog pads names with blanks, and
    // `contains` below would miss them.
    for (const QString& l : linhas(QStringLiteral(
             "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
             "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
             "WHERE RF.RDB$RELATION_NAME = '%1' "
             "AND COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 1 "
             "AND RF.RDB$DEFAULT_SOURCE IS NULL AND F.RDB$DEFAULT_SOURCE IS NULL")
                                       .arg(tabela))) {
        const QStringList c = l.split(u'|');
        if (colunas.contains(c[0]))
            continue;
        const int tipo = c[1].toInt();
        colunas << c[0];
        valores << (tipo == 14 || tipo == 37 ? QStringLiteral("'0'")
                    : tipo == 12 || tipo == 35 ? QStringLiteral("'2024-01-01'")
                    : tipo == 13             ? QStringLiteral("'00:00'")
                                             : QStringLiteral("0"));
    }
    // The three-argument form of `arg` replaces in one pass, so a "%1" inside a value stays as it
    // is.
    executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabela, colunas.join(u','), valores.join(u',')));
}

QStringList CadeiaAtualizacaoTest::retrato() {
    return retrato_catalogo(db()) +
           linhas(QStringLiteral("SELECT CADASTRO, NOME FROM CAD_TELA_SISTEMA ORDER BY 1"));
}

}  // namespace zx::test
