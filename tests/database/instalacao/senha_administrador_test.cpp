// The administrator's made-up password is never lost: the program's --cria-dados killed with
// SIGKILL at each step of the installation's end, then run again; the password one of the two
// runs printed opens the administrator's login.

#include "database/instalacao/instalacao.h"
#include "database/schema/senha_hash.h"
#include "platform/db/connection.h"
#include "support/consultas.h"
#include "support/database_fixture.h"
#include "support/processos_teste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace zx {
namespace {

const QString kLinhaSenha =
    QStringLiteral("Usuário ADMINISTRADOR, senha (anote, não será mostrada de novo): ");

struct Rodada {
    bool morta = false;
    int codigo = -1;
    QString saida;
};

// The built program, where it finds the new-installation copies the build made beside it.
QString programa() {
    return qEnvironmentVariable("ZX_PROGRAMA");
}

// The same program linked into a folder without them: its first run runs the whole update.
QString programa_sem_modelo() {
    static const QString caminho = [] {
        const QString pasta = QString::fromStdString(test::tempDir()) + QStringLiteral("/sem_modelo");
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        const QString destino = pasta + QStringLiteral("/zentorix");
        if (::link(QFile::encodeName(programa()).constData(), QFile::encodeName(destino).constData()) != 0) {
            QFile::copy(programa(), destino);
        }
        return destino;
    }();
    return caminho;
}

Rodada cria_dados(const QString& pasta, const QString& mata_em, const QString& executavel) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ZX_ADMIN_PASSWORD"));
    if (!mata_em.isEmpty()) {
        env.insert(QStringLiteral("ZX_INSTALACAO_MATA_EM"), mata_em);
    }
    // Away from the build's folder, the engine is told where its root is.
    env.insert(QStringLiteral("ZX_FIREBIRD_ROOT"),
               QFileInfo(programa()).absolutePath() + QStringLiteral("/firebird"));
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(executavel,
            {QStringLiteral("--ini"), pasta + QStringLiteral("/zentorix.ini"),
             QStringLiteral("--cria-dados"), pasta});
    Rodada r;
    if (!test::aguardaInicio(p) || !test::aguardaFim(p)) {
        test::encerra(p);
        r.saida = QStringLiteral("did not end");
        return r;
    }
    r.morta = p.exitStatus() == QProcess::CrashExit;
    r.codigo = p.exitCode();
    r.saida = QString::fromUtf8(p.readAll());
    return r;
}

// The password lines a run printed.
QStringList senhas(const QString& saida) {
    QStringList r;
    for (const QString& l : saida.split(QLatin1Char('\n'))) {
        if (l.startsWith(kLinhaSenha)) {
            r << l.mid(kLinhaSenha.size()).trimmed();
        }
    }
    return r;
}

bool abre_login(const QString& pasta, const QString& senha) {
    db::Connection c(test::paramsFor(instalacao::caminho_banco_dados(pasta).toStdString()));
    c.connect();
    return schema::verificaSenha(
        senha, test::linhas_consulta(c, QStringLiteral("SELECT SENHA FROM CAD_USUARIO_SISTEMA "
                                                       "WHERE EMPRESA = 1 AND CADASTRO = 1 AND "
                                                       "INATIVO = '1' AND ADMINISTRADOR_SISTEMA = '2'"))
                   .value(0));
}

// Every step of the end, in running order: the update, the server objects and the signature
// (a first run without the build's copies), or the copies, the administrator's password and the
// log (a first run from them); then forced writes and real names of the three databases (the main one last), the password kept,
// the marker, zentorix.ini, the password shown and its file removed.
const char* const kPassos[] = {
    "atualizado",
    "objetos_servidor",
    "empresa_assinada",
    "copiado",
    "senha_definida",
    "log_gravado",
    "escrita_forcada_HISTORICO_SISTEMA.FDB",
    "escrita_forcada_FRENTE_CAIXA.FDB",
    "escrita_forcada_DADOS.FDB",
    "senha_guardada",
    "renomeado_HISTORICO_SISTEMA.FDB",
    "renomeado_FRENTE_CAIXA.FDB",
    "renomeado_DADOS.FDB",
    "marcador_removido",
    "ini_gravado",
    "senha_mostrada",
    "senha_descartada",
};

// What went wrong with a kill at `passo` and the rerun; empty when nothing.
QStringList mata_e_repete(const QString& passo) {
    QStringList falhas;
    const QString pasta =
        QString::fromStdString(test::tempDir()) + QStringLiteral("/senha_") + passo;
    QDir().mkpath(pasta);
    // The update's own steps only stand in a run without the copies.
    const bool atualiza = passo == QLatin1String("atualizado") ||
                          passo == QLatin1String("objetos_servidor") ||
                          passo == QLatin1String("empresa_assinada");
    const QString executavel = atualiza ? programa_sem_modelo() : programa();
    const Rodada morta = cria_dados(pasta, passo, executavel);
    if (!morta.morta) {
        return {passo + QStringLiteral(": not killed there: ") + morta.saida};
    }
    const QString arquivo = instalacao::caminho_senha_pendente(pasta);
    if (QFileInfo::exists(arquivo)) {
        struct stat st {};
        if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0 || (st.st_mode & 077) != 0) {
            falhas << passo + QStringLiteral(": the kept password is readable by others");
        }
    }
    const Rodada de_novo = cria_dados(pasta, QString(), executavel);
    if (de_novo.morta || de_novo.codigo != 0) {
        return falhas << passo + QStringLiteral(": the rerun failed: ") + de_novo.saida;
    }
    const QStringList mostradas = senhas(morta.saida) + senhas(de_novo.saida);
    if (mostradas.isEmpty()) {
        falhas << passo + QStringLiteral(": no password was ever shown: ") + morta.saida +
                      de_novo.saida;
    } else if (!abre_login(pasta, mostradas.last())) {
        falhas << passo + QStringLiteral(": the administrator cannot log in with the password "
                                         "shown last");
    }
    if (QFileInfo::exists(arquivo)) {
        falhas << passo + QStringLiteral(": the password file stays after it was shown");
    }
    // A third run has nothing more to show.
    const Rodada terceira = cria_dados(pasta, QString(), executavel);
    if (terceira.codigo != 0 || !senhas(terceira.saida).isEmpty()) {
        falhas << passo + QStringLiteral(": a later run shows the password again: ") +
                      terceira.saida;
    }
    QDir(pasta).removeRecursively();
    return falhas;
}

TEST(SenhaAdministradorTest, AKillAtEveryStepOfTheEndStillLetsTheAdministratorLogIn) {
    ASSERT_FALSE(qEnvironmentVariable("ZX_PROGRAMA").isEmpty());
    // Four at a time: each is a whole installation, some two.
    std::vector<std::future<QStringList>> emCurso;
    QStringList falhas;
    for (const char* passo : kPassos) {
        emCurso.push_back(std::async(std::launch::async, mata_e_repete, QString::fromLatin1(passo)));
        if (emCurso.size() == 4) {
            for (auto& f : emCurso) {
                falhas += f.get();
            }
            emCurso.clear();
        }
    }
    for (auto& f : emCurso) {
        falhas += f.get();
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace zx
