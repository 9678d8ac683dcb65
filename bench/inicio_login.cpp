// Time from process start to the login window shown, and to the main window standing after a
// login: prepares a fresh data folder with the program itself, then starts it N times for each
// and prints min, median and max. The first start of each kind warms the disk cache and is not
// counted. For the second, the workstation's default user is the administrator, the password
// goes in through the login window's own check (--entra) and the company has its city, so no
// first-login question stands in the way.
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const char kSenha[] = "BENCH-INICIO-1";

// Starts the program with `argumentos` and answers the milliseconds until it prints `sinal`,
// or -1; the program is ended either way.
double mede(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente,
            const QByteArray& entrada, const QByteArray& sinal) {
    QProcess p;
    p.setProcessEnvironment(ambiente);
    QElapsedTimer relogio;
    relogio.start();
    p.start(programa, argumentos);
    if (!entrada.isEmpty()) {
        p.write(entrada);
        p.closeWriteChannel();
    }
    QByteArray lido;
    double ms = -1;
    while (p.waitForReadyRead(60000)) {
        lido += p.readAllStandardOutput();
        if (lido.contains(sinal)) {
            ms = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
            break;
        }
    }
    p.terminate();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return ms;
}

bool serie(const char* nome, int vezes, const std::function<double()>& uma, double* mediana) {
    std::vector<double> tempos;
    for (int i = 0; i <= vezes; ++i) {
        const double ms = uma();
        if (ms < 0) {
            std::fprintf(stderr, "%s: the window did not show\n", nome);
            return false;
        }
        if (i > 0) {
            tempos.push_back(ms);
        }
    }
    std::sort(tempos.begin(), tempos.end());
    *mediana = tempos[tempos.size() / 2];
    std::printf("%s, %d warm starts: min %.0f ms, median %.0f ms, max %.0f ms (target < 1000 ms)\n", nome,
                vezes, tempos.front(), *mediana, tempos.back());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/zentorix");
    const int vezes = argc > 1 ? std::atoi(argv[1]) : 10;
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("zentorix.ini"));
    const QString dados = pasta.filePath(QStringLiteral("dados"));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment criacao = ambiente;
    criacao.insert(QStringLiteral("ZX_ADMIN_PASSWORD"), QString::fromLatin1(kSenha));
    QProcess cria;
    cria.setProcessEnvironment(criacao);
    cria.start(programa, {QStringLiteral("--ini"), ini, QStringLiteral("--cria-dados"), dados});
    if (!cria.waitForFinished(600000) || cria.exitCode() != 0) {
        std::fprintf(stderr, "could not prepare the data folder\n");
        return 1;
    }
    if (!ambiente.contains(QStringLiteral("DISPLAY"))) {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    double login = 0;
    if (!serie("process start -> login window shown", vezes,
               [&] {
                   return mede(programa, {QStringLiteral("--ini"), ini, QStringLiteral("--mede-inicio")}, ambiente,
                               {}, "login");
               },
               &login)) {
        return 1;
    }

    // The administrator is this workstation's default user, and the company has its city.
    QFile arquivo(ini);
    if (!arquivo.open(QIODevice::Append)) {
        return 1;
    }
    arquivo.write("Usuario_padrao=1\n");
    arquivo.close();
    zx::db::initFirebirdRoot();
    {
        zx::db::ConnectionParams p;
        p.database = (dados + QStringLiteral("/DADOS.FDB")).toStdString();
        p.user = "SYSDBA";
        zx::db::Connection banco(p);
        banco.connect();
        banco.execute("UPDATE CAD_EMPRESA SET CIDADE = 3550308, NOME_RESPONSAVEL = 'BENCH' WHERE CADASTRO = 1");
    }
    double principal = 0;
    if (!serie("process start -> main window standing after login", vezes,
               [&] {
                   return mede(programa,
                               {QStringLiteral("--ini"), ini, QStringLiteral("--avisa-login"), QStringLiteral("--entra")},
                               ambiente, QByteArray(kSenha) + '\n', "principal");
               },
               &principal)) {
        return 1;
    }
    return login < 1000 && principal < 1000 ? 0 : 2;
}
