// An installation killed at any moment, then run again, ends equal to one never interrupted; two
// runs on one folder never update it at once. The runs are this program started again as a
// child (InstalacaoFilho), which kills itself at a chosen point of the installation's progress.

#include "database/instalacao/instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/schema/senha_hash.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <unistd.h>

namespace zx {
namespace {

const QString kSenha = QStringLiteral("Teste-Interrompida-7");

// The child: installs into ZX_INSTALACAO_PASTA and kills itself at the ZX_INSTALACAO_MATA-th
// step of progress (none when 0); prints how many steps there were.
TEST(InstalacaoFilho, Instala) {
    const QString pasta = qEnvironmentVariable("ZX_INSTALACAO_PASTA");
    if (pasta.isEmpty()) {
        GTEST_SKIP() << "run by the tests below";
    }
    const long mata = qEnvironmentVariable("ZX_INSTALACAO_MATA").toLong();
    RegistroAtualizacao registro;
    registra_atualizacao_completa(registro);
    instalacao::OpcoesInstalacao o;
    o.pasta = pasta;
    o.senha_administrador = kSenha;
    long passos = 0;
    o.progresso = [&] {
        if (++passos == mata) {
            std::raise(SIGKILL);
        }
    };
    o.aviso = [](const QString& m) {
        std::printf("aviso %s\n", m.toUtf8().constData());
        std::fflush(stdout);
    };
    const auto r = instalacao::prepara_pasta_dados(o, registro);
    std::printf("passos %ld\natualizado %d\n", passos, r.log_atualizacao.isEmpty() ? 0 : 1);
}

struct Execucao {
    bool morto = false;
    int codigo = -1;
    QString saida;
};

QProcess* inicia_filho(const QString& pasta, long mata) {
    auto* p = new QProcess;
    p->setProgram(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    p->setArguments({QStringLiteral("--gtest_filter=InstalacaoFilho.Instala")});
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZX_INSTALACAO_PASTA"), pasta);
    env.insert(QStringLiteral("ZX_INSTALACAO_MATA"), QString::number(mata));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    return p;
}

Execucao espera_filho(QProcess* p) {
    p->waitForFinished(-1);
    Execucao e;
    e.morto = p->exitStatus() == QProcess::CrashExit;
    e.codigo = p->exitCode();
    e.saida = QString::fromUtf8(p->readAllStandardOutput());
    delete p;
    return e;
}

Execucao executa_filho(const QString& pasta, long mata) {
    return espera_filho(inicia_filho(pasta, mata));
}

long valor_saida(const QString& saida, const QString& nome) {
    for (const QString& l : saida.split(QLatin1Char('\n'))) {
        if (l.startsWith(nome + QLatin1Char(' '))) {
            return l.mid(nome.size() + 1).toLong();
        }
    }
    return -1;
}

QStringList linhas(db::Connection& c, const char* sql) {
    return test::linhas_consulta(c, QString::fromLatin1(sql));
}

// Everything a resumed installation could get wrong: the catalogue in detail, every table's row
// count, the stamps, the company row and forced writes.
QStringList retrato_banco(const QString& caminho) {
    db::Connection c(test::paramsFor(caminho.toStdString()));
    c.connect();
    QStringList r = linhas(c, R"sql(
        SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), RF.RDB$FIELD_POSITION,
               F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, COALESCE(F.RDB$FIELD_SCALE, 0),
               COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(RF.RDB$NULL_FLAG, 0),
               CAST(RF.RDB$DEFAULT_SOURCE AS VARCHAR(2000))
          FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
         WHERE RF.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2)sql");
    r += linhas(c, R"sql(
        SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0),
               COALESCE(I.RDB$INDEX_INACTIVE, 0), COALESCE(I.RDB$INDEX_TYPE, 0),
               TRIM(S.RDB$FIELD_NAME), S.RDB$FIELD_POSITION
          FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME
         WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 7)sql");
    r += linhas(c, R"sql(
        SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$CONSTRAINT_TYPE), TRIM(RDB$RELATION_NAME),
               TRIM(RDB$INDEX_NAME)
          FROM RDB$RELATION_CONSTRAINTS ORDER BY 3, 2, 4, 1)sql");
    r += linhas(c, R"sql(
        SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE,
               RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE
          FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1)sql");
    r += linhas(c, R"sql(
        SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE, COALESCE(RDB$VALID_BLR, 1)
          FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1)sql");
    r += linhas(c, R"sql(
        SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0
         ORDER BY 1)sql");
    r += linhas(c, R"sql(
        SELECT TRIM(RDB$FUNCTION_NAME), TRIM(RDB$MODULE_NAME), TRIM(RDB$ENTRYPOINT)
          FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1)sql");
    for (const QString& tabela :
         linhas(c, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                   "AND RDB$VIEW_BLR IS NULL ORDER BY 1")) {
        r += tabela + QLatin1Char(' ') +
             test::linhas_consulta(c, QStringLiteral("SELECT COUNT(*) FROM ") + tabela).join(',');
    }
    r += linhas(c, "SELECT MON$FORCED_WRITES FROM MON$DATABASE");
    const auto tem = [&](const char* tabela) {
        return !linhas(c, (std::string("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '") +
                           tabela + "'")
                              .c_str())
                    .isEmpty();
    };
    if (tem("PARAMETRO_SISTEMA")) {
        r += linhas(c, "SELECT ULTIMA_ATUALIZACAO_ANO, ULTIMA_ATUALIZACAO_MES FROM PARAMETRO_SISTEMA");
    }
    if (tem("CAD_EMPRESA")) {
        r += linhas(c, "SELECT * FROM CAD_EMPRESA ORDER BY CADASTRO");
    }
    return r;
}

QStringList retrato_pasta(const QString& pasta) {
    QStringList r = QDir(pasta).entryList(QDir::Files, QDir::Name);
    for (const QString& banco : {instalacao::caminho_banco_dados(pasta),
                                 instalacao::caminho_banco_historico(pasta),
                                 instalacao::caminho_banco_frente_caixa(pasta)}) {
        if (QFile::exists(banco)) {
            r += retrato_banco(banco);
        }
    }
    return r;
}

QString nova_pasta(const QString& nome) {
    const QString p = QString::fromStdString(test::tempDir()) + QLatin1Char('/') + nome;
    QDir().mkpath(p);
    return p;
}

// One clean installation for the comparisons: its folder picture and its count of steps.
struct Limpa {
    QString pasta;
    QStringList retrato;
    long passos = 0;
};
const Limpa& instalacao_limpa() {
    static const Limpa l = [] {
        Limpa r;
        const QString pasta = nova_pasta(QStringLiteral("limpa"));
        r.pasta = pasta;
        const Execucao inteira = executa_filho(pasta, 0);
        if (!inteira.morto && inteira.codigo == 0) {
            r.passos = valor_saida(inteira.saida, QStringLiteral("passos"));
            r.retrato = retrato_pasta(pasta);
        }
        return r;
    }();
    return l;
}

// What differs between two folder pictures, for the failure message.
QString diferencas(const QStringList& obtido, const QStringList& esperado) {
    QStringList dif;
    for (const QString& l : obtido) {
        if (!esperado.contains(l)) {
            dif << QStringLiteral("+ ") + l.left(200);
        }
    }
    for (const QString& l : esperado) {
        if (!obtido.contains(l)) {
            dif << QStringLiteral("- ") + l.left(200);
        }
    }
    return dif.mid(0, 20).join(QLatin1Char('\n'));
}

TEST(InstalacaoInterrompidaTest, EveryKillThenARerunGivesTheCleanInstallation) {
    const long total = instalacao_limpa().passos;
    ASSERT_GT(total, 100);
    const QStringList& esperado = instalacao_limpa().retrato;
    ASSERT_TRUE(esperado.contains(QStringLiteral("DADOS.FDB")));

    // Spread over the whole run, then every closing step: the server objects after the stamp,
    // the signature, forced writes, the real names and the marker.
    // From the end: the marker removed, the three real names, forced writes on the three
    // databases, the company signed, the server objects installed, the stamp.
    std::vector<long> pontos;
    for (long i = 0; i < 12; ++i) {
        pontos.push_back(1 + i * (total - 13) / 11);
    }
    for (const long antes_do_fim : {9, 8, 7, 5, 3, 2, 1, 0}) {
        pontos.push_back(total - antes_do_fim);
    }
    // Five folders, each killed four times (every run after a kill starts by clearing what the
    // killed one left, then is killed itself further on), then run to the end and compared. A
    // folder's points rise, and the last ones of all close the folders' chains.
    constexpr std::size_t kPastas = 5;
    const auto cadeia = [&](std::size_t indice) {
        const QString pasta = nova_pasta(QStringLiteral("morta_%1").arg(indice));
        QStringList falhas;
        QStringList mortes;
        for (std::size_t i = indice; i < pontos.size(); i += kPastas) {
            const Execucao morta = executa_filho(pasta, pontos[i]);
            mortes << QString::number(pontos[i]);
            if (!morta.morto) {
                falhas << QStringLiteral("not killed at %1 of %2: %3")
                              .arg(pontos[i])
                              .arg(total)
                              .arg(morta.saida);
            }
        }
        const Execucao de_novo = executa_filho(pasta, 0);
        const QString onde = QStringLiteral("killed at %1 of %2").arg(mortes.join(','), QString::number(total));
        if (de_novo.morto || de_novo.codigo != 0) {
            falhas << onde + QStringLiteral(", the rerun failed: ") + de_novo.saida;
        } else {
            const QStringList obtido = retrato_pasta(pasta);
            if (obtido != esperado) {
                falhas << onde + QStringLiteral(", the rerun differs:\n") + diferencas(obtido, esperado);
            }
            db::Connection c(test::paramsFor(instalacao::caminho_banco_dados(pasta).toStdString()));
            c.connect();
            if (!schema::verificaSenha(
                    kSenha, linhas(c, "SELECT SENHA FROM CAD_USUARIO_SISTEMA").value(0))) {
                falhas << onde + QStringLiteral(": the administrator cannot log in");
            }
        }
        QDir(pasta).removeRecursively();
        return falhas;
    };
    std::sort(pontos.begin(), pontos.end());
    ASSERT_EQ(pontos.size() % kPastas, 0u);
    std::vector<std::future<QStringList>> emCurso;
    for (std::size_t i = 0; i < kPastas; ++i) {
        emCurso.push_back(std::async(std::launch::async, cadeia, i));
    }
    QStringList falhas;
    for (auto& f : emCurso) {
        falhas += f.get();
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

// The clean installation's databases in a folder of their own.
QString copia_limpa(const QString& nome) {
    const QString origem = instalacao_limpa().pasta;
    EXPECT_GT(instalacao_limpa().passos, 100);
    const QString pasta = nova_pasta(nome);
    QDir(pasta).mkpath(QStringLiteral("Upgrade"));
    for (const QString& arquivo : QDir(origem).entryList(QDir::Files)) {
        EXPECT_TRUE(QFile::copy(origem + QLatin1Char('/') + arquivo, pasta + QLatin1Char('/') + arquivo));
    }
    return pasta;
}

// A folder an earlier build left after its whole update but before its stamp: unstamped, the
// company unsigned, forced writes off. The rerun runs every step again and must end where a
// clean installation does.
TEST(InstalacaoInterrompidaTest, AFolderLeftUnstampedByAnEarlierBuildEndsEqualToACleanOne) {
    const QString pasta = copia_limpa(QStringLiteral("sem_carimbo"));
    for (const QString& banco : {instalacao::caminho_banco_dados(pasta),
                                 instalacao::caminho_banco_historico(pasta),
                                 instalacao::caminho_banco_frente_caixa(pasta)}) {
        auto p = test::paramsFor(banco.toStdString());
        p.forcedWrites = false;
        db::Connection c(p);
        c.connect();
        if (banco == instalacao::caminho_banco_dados(pasta)) {
            c.execute("UPDATE PARAMETRO_SISTEMA SET ULTIMA_ATUALIZACAO_ANO = 0, "
                      "ULTIMA_ATUALIZACAO_MES = 0");
            c.execute("UPDATE CAD_EMPRESA SET HASH_MD5 = NULL, HASH_MD5_QUANTIDADE = NULL");
        }
    }
    const Execucao e = executa_filho(pasta, 0);
    ASSERT_EQ(e.codigo, 0) << e.saida.toStdString();
    EXPECT_EQ(valor_saida(e.saida, QStringLiteral("atualizado")), 1);
    const QStringList obtido = retrato_pasta(pasta);
    EXPECT_EQ(obtido, instalacao_limpa().retrato)
        << diferencas(obtido, instalacao_limpa().retrato).toStdString();
}

// A folder whose main database is a step behind: 2019-08 makes the 2019-09 step due.
QString pasta_com_passo_devido(const QString& nome) {
    const QString pasta = copia_limpa(nome);
    db::Connection c(test::paramsFor(instalacao::caminho_banco_dados(pasta).toStdString()));
    c.connect();
    c.execute("UPDATE PARAMETRO_SISTEMA SET ULTIMA_ATUALIZACAO_ANO = 2019, "
              "ULTIMA_ATUALIZACAO_MES = 8");
    for (const QString& log : QDir(pasta + QStringLiteral("/Upgrade"))
                                  .entryList({QStringLiteral("Upgrade_*.txt")}, QDir::Files)) {
        QFile::remove(pasta + QStringLiteral("/Upgrade/") + log);
    }
    return pasta;
}

QStringList logs(const QString& pasta) {
    return QDir(pasta + QStringLiteral("/Upgrade"))
        .entryList({QStringLiteral("Upgrade_*.txt")}, QDir::Files);
}

QStringList versao(const QString& pasta) {
    db::Connection c(test::paramsFor(instalacao::caminho_banco_dados(pasta).toStdString()));
    c.connect();
    return linhas(c, "SELECT ULTIMA_ATUALIZACAO_ANO, ULTIMA_ATUALIZACAO_MES, BANCO_EM_USO FROM "
                     "PARAMETRO_SISTEMA, CAD_EMPRESA WHERE CAD_EMPRESA.CADASTRO = 1");
}

TEST(InstalacaoConcorrenteTest, TwoRunsStartedTogetherUpdateOnceWithOneLog) {
    const QString pasta = pasta_com_passo_devido(QStringLiteral("juntas"));
    auto* a = inicia_filho(pasta, 0);
    auto* b = inicia_filho(pasta, 0);
    const Execucao ea = espera_filho(a);
    const Execucao eb = espera_filho(b);
    ASSERT_EQ(ea.codigo, 0) << ea.saida.toStdString();
    ASSERT_EQ(eb.codigo, 0) << eb.saida.toStdString();
    EXPECT_EQ(valor_saida(ea.saida, QStringLiteral("atualizado")) +
                  valor_saida(eb.saida, QStringLiteral("atualizado")),
              1)
        << ea.saida.toStdString() << eb.saida.toStdString();
    EXPECT_EQ(logs(pasta).size(), 1);
    EXPECT_EQ(versao(pasta), QStringList{QStringLiteral("2019|9|1")});
}

TEST(InstalacaoConcorrenteTest, ARunWaitsWhileAnotherPreparesTheFolder) {
    const QString pasta = pasta_com_passo_devido(QStringLiteral("espera"));
    // This process stands for the other run: it holds the folder while the child starts.
    const QByteArray trava = QFile::encodeName(pasta + QStringLiteral("/Upgrade/atualizacao.lock"));
    const int fd = ::open(trava.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    auto* filho = inicia_filho(pasta, 0);
    QString saida;
    while (!saida.contains(QStringLiteral("aguardando")) && filho->state() != QProcess::NotRunning) {
        filho->waitForReadyRead(-1);
        saida += QString::fromUtf8(filho->readAllStandardOutput());
    }
    EXPECT_TRUE(saida.contains(QStringLiteral("Outra execução está preparando a pasta de dados")))
        << saida.toStdString();
    EXPECT_TRUE(logs(pasta).isEmpty());
    EXPECT_EQ(versao(pasta), QStringList{QStringLiteral("2019|8|1")});
    ::close(fd);
    const Execucao e = espera_filho(filho);
    EXPECT_EQ(e.codigo, 0) << e.saida.toStdString();
    EXPECT_EQ(valor_saida(e.saida, QStringLiteral("atualizado")), 1);
    EXPECT_EQ(versao(pasta), QStringList{QStringLiteral("2019|9|1")});
}

TEST(InstalacaoConcorrenteTest, AnUpdateLockHeldElsewhereLeavesTheFolderUnchanged) {
    const QString pasta = pasta_com_passo_devido(QStringLiteral("bloqueada"));
    // This process stands for the other station's updater, alive and holding the lock.
    db::Connection c(test::paramsFor(instalacao::caminho_banco_dados(pasta).toStdString()));
    c.connect();
    empresa_atual = 1;
    MotorAtualizacao outra(c);
    ASSERT_TRUE(outra.verifica_banco_em_uso(true));
    const QStringList antes = retrato_pasta(pasta);
    const Execucao e = executa_filho(pasta, 0);
    EXPECT_NE(e.codigo, 0);
    EXPECT_TRUE(e.saida.contains(QStringLiteral("sendo atualizado em outra estação")))
        << e.saida.toStdString();
    // Who holds it: this process.
    EXPECT_TRUE(e.saida.contains(QStringLiteral("processo %1").arg(QCoreApplication::applicationPid())))
        << e.saida.toStdString();
    EXPECT_TRUE(logs(pasta).isEmpty());
    EXPECT_EQ(retrato_pasta(pasta), antes);
    outra.libera_banco_em_uso();
}

// An update killed in the middle of a step leaves its "2" behind; the next run finds its holder
// gone, takes the lock over saying so, and brings the folder up to date.
TEST(InstalacaoConcorrenteTest, AnUpdateKilledMidStepIsTakenOverByTheNextRun) {
    const QString pasta = pasta_com_passo_devido(QStringLiteral("morta_no_passo"));
    const Execucao morta = executa_filho(pasta, 3);
    ASSERT_TRUE(morta.morto) << morta.saida.toStdString();
    EXPECT_EQ(versao(pasta), QStringList{QStringLiteral("2019|8|2")});
    const Execucao e = executa_filho(pasta, 0);
    ASSERT_EQ(e.codigo, 0) << e.saida.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("aviso O bloqueio de atualização deixado por uma "
                                                "atualização interrompida")))
        << e.saida.toStdString();
    EXPECT_EQ(valor_saida(e.saida, QStringLiteral("atualizado")), 1);
    EXPECT_EQ(versao(pasta), QStringList{QStringLiteral("2019|9|1")});
    QFile erros(pasta + QStringLiteral("/erros.log"));
    ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(erros.readAll()).contains(QStringLiteral("interrompida")));
}

}  // namespace
}  // namespace zx
