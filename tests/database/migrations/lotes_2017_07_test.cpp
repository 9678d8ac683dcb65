/*
 * Runs the registered 2017_07 steps twice over one test database and prints, for each pass, the
 * statements that failed as quoted lines. The fixture prepares company, folder and server
 * functions; roda plays the steps through the update engine and returns the log text, which falhas
 * reduces to a sorted set of keys. The second pass starts from what the first left behind, so it
 * shows which failures come back.
 */
#include "database/migrations/passos_2017_07.h"

#include "common/uglobal.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <set>

namespace zx {
namespace {

class Lotes2017Test : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        empresa_atual = 1;
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/lotes_") + QString::number(++contador_);
        QDir().mkpath(pasta_ + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta_;
        for (const QString& d : declaracoes_funcoes_servidor().mid(0, 2)) {
            db().execute(db::toWin1252(d));
        }
        registra_passos_2017_07_lotes_literais(registro_);
    }
    QString roda() {
        MotorAtualizacao m(db(), registro_);
        m.abre_log_atualizacao();
        const QString caminho = m.caminho_log();
        for (const auto& p : registro_.passos()) {
            p.executa(m);
            m.confirma_alteracoes_pendentes();
        }
        m.fecha_log_atualizacao();
        // Read only after the log is closed, then removed, so the text returned belongs to this
        // run alone.
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        QFile::remove(caminho);
        return db::fromWin1252(std::string_view(b.constData(), b.size()));
    }
    static inline int contador_ = 0;
    QString pasta_;
    RegistroAtualizacao registro_;
};

// The failed statements of a log, each known by its first line (and the second when the first
// only names the table).
std::set<QString> falhas(const QString& log) {
    std::set<QString> v;
    const QString regra = QString(100, QLatin1Char('=')) + QStringLiteral("\r\n");
    for (const QString& e : log.split(regra, Qt::SkipEmptyParts)) {
        if (!e.contains(QStringLiteral("\r\nErro..:  "))) {
            continue;
        }
        const QStringList linhas = e.split(QStringLiteral("\r\n"));
        QString chave = linhas.value(0).simplified();
        // Two spaces after simplified() mean the line holds just ALTER TABLE and a name. The next
        // line is then added, so "ALTER TABLE X" above "ADD Y" gives "ALTER TABLE X ADD Y" and two
        // changes to one table stay separate keys.
        if (chave.count(QLatin1Char(' ')) == 2 && chave.startsWith(QLatin1String("ALTER TABLE"))) {
            chave += QLatin1Char(' ') + linhas.value(1).simplified();
        }
        v.insert(chave);
    }
    return v;
}

TEST_F(Lotes2017Test, Explora) {
    for (int volta = 1; volta <= 2; ++volta) {
        for (const QString& f : falhas(roda())) std::printf("%d    \"%s\",\n", volta, qPrintable(f));
    }
}

}  // namespace
}  // namespace zx
