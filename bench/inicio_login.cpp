// Time from process start to the login window shown: prepares a fresh data folder with the
// program itself, then starts it N times (--mede-inicio leaves as soon as the login window
// shows) and prints each time. The first start warms the disk cache and is not counted.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/zentorix");
    const int vezes = argc > 1 ? std::atoi(argv[1]) : 10;
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("zentorix.ini"));
    if (QProcess::execute(programa, {QStringLiteral("--ini"), ini, QStringLiteral("--cria-dados"),
                                     pasta.filePath(QStringLiteral("dados"))}) != 0) {
        std::fprintf(stderr, "could not prepare the data folder\n");
        return 1;
    }
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!ambiente.contains(QStringLiteral("DISPLAY"))) {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    std::vector<double> tempos;
    for (int i = 0; i <= vezes; ++i) {
        QProcess p;
        p.setProcessEnvironment(ambiente);
        QElapsedTimer relogio;
        relogio.start();
        p.start(programa, {QStringLiteral("--ini"), ini, QStringLiteral("--mede-inicio")});
        double ms = -1;
        while (p.waitForReadyRead(10000)) {
            if (p.readAll().contains("login")) {
                ms = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
                break;
            }
        }
        p.waitForFinished(10000);
        if (ms < 0) {
            std::fprintf(stderr, "the login window did not show\n");
            return 1;
        }
        if (i > 0) {
            tempos.push_back(ms);
        }
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf(
        "process start -> login window shown, %d warm starts: min %.0f ms, median %.0f ms, max "
        "%.0f ms "
        "(target < 1000 ms)\n",
        vezes, tempos.front(), tempos[tempos.size() / 2], tempos.back());
    return tempos[tempos.size() / 2] < 1000 ? 0 : 2;
}
