// A company's day on one server, measured: the scenario of tests/cenario (its own loopback
// server, the current-schema databases, the shared seed) run first with one workstation, then
// with N at once on the same databases, each playing the scenario's default roles in turn (the
// first workstation's roles alone for the single run), saving their documents through the
// windows. For each kind of document: the throughput (documents per
// minute of the run, over every workstation) and the median, 95th percentile, minimum and
// maximum of a save's wall time, 1 workstation beside N (the cost of sharing: the 95th
// percentile's ratio is the one to watch, the tail a clerk waits through), with the median of
// the workstation's processor time in a save (a bank return's files each count as a read of their
// own: "retorno" where it settled titles, "releitura" where another workstation had, the step that
// read them as "retorno-passo"); for each run, the machine's load and the processor
// time the server and the authority simulator (with its checkers) spent in it; over the kinds,
// how a workstation's processor time in a save at N compares with 1 (what the machine's being
// busy costs each of them, whatever they share on the server). The single
// workstation may save more documents than each of the N (its percentiles then stand on as many
// saves as theirs), at the cost of the seed's titles and cheques the N find left. A kind with
// fewer than 20 saves on a side has the maximum for its 95th percentile, and the line says so: a
// role's kinds alternate in its turns, so 50 documents per workstation give 8 to 24 saves of a
// kind over 8 workstations, and the single one needs 600 for 20 of each: by default 100 per
// workstation and six times that for the single one stand every kind the seed keeps supplied on
// 20 saves or more on each side, the SPED and the cheque payment included. Beneath each kind,
// each workstation's first save of it apart from the saves after it: a process's first (its
// window built, its statements prepared, the report engine set up) is paid once a workstation,
// so N of them stand among the N's saves where one stands among the single one's, and the p95
// of all saves at N lands on them; the saves after the first compare what sharing costs, the
// first saves beside each other what it costs a workstation starting.
// Each desk starts as on a day after another: before both runs the first workstation's roles work
// a short previous day (60 documents: every kind of each role at least once; its bank returns
// then filed away as read), whose statements the program keeps beside its configuration file;
// that file is copied to each of the N desks
// (the default roles are the same for each, in other orders), so every workstation's main window
// prepares them after its login, as at a desk the day after, and the line of each run tells how
// many and in how long.
//   cenario_servidor_bench [workstations = 8] [documents per workstation = 100]
//                          [documents of the single workstation = 6 x documents per workstation]
//                          [documents of the previous day = 60]
// ZX_CENARIO_ESTACOES names other roles (';' between workstations, taken in turn);
// ZX_CENARIO_TITULOS and ZX_CENARIO_TITULOS_PAGAR seed more receivable and payable titles than
// the 200 and 30 that last the default day, for a longer one (the N as long as the single one:
// `cenario_servidor_bench 8 600 600`).
#include "cenario/cenario.h"
#include "medidas.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/database_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

using namespace zx::test::cenario;

namespace {

struct Figuras {
    int documentos = 0;
    double por_minuto = 0;
    double mediana = 0, p95 = 0, minimo = 0, maximo = 0;
    double cpu = 0;  // median of the workstation's processor time in a save
    int conflitos = 0, com_conflito = 0;  // conflicts retried, and the saves that met any
    std::map<QString, int> vistos;        // what the conflicts told, each with its count
    // Each workstation's first save of the kind apart (its windows built, its statements
    // prepared, the report engine set up: once a process, however many share the server) and
    // the saves after it: N workstations have N first saves where one has one.
    int primeiros = 0;
    double mediana_primeiro = 0, maximo_primeiro = 0;
    // Of those, the ones that were their workstation's first document of the day (the process's
    // first window, first statements on its attachment, first text drawn) and the others.
    int abertura = 0;
    double mediana_abertura = 0, mediana_demais_primeiros = 0;
    int seguintes = 0;
    double p95_seguintes = 0;
    // For the step that reads bank returns, the files it read on average: each a read of its own
    // above ("retorno" or "releitura").
    double arquivos_passo = 0;
};

QString texto(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QString();
}

// Processor seconds of a process and of the children it waited for.
double cpuDe(qint64 pid) {
    const QString stat = texto(QStringLiteral("/proc/%1/stat").arg(pid));
    const QStringList v = stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
    if (v.size() < 15) {
        return 0;
    }
    const double tique = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (v[11].toDouble() + v[12].toDouble() + v[13].toDouble() + v[14].toDouble()) / tique;
}

// The server's and the authority simulator's processor seconds so far: the server from its pid
// file, the simulator among this process's children.
std::pair<double, double> cpuServidores(const QString& pasta) {
    const double servidor = cpuDe(texto(pasta + QStringLiteral("/servidor/servidor/pid")).toLongLong());
    double simulador = 0;
    for (const QString& p : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numero = false;
        const qint64 pid = p.toLongLong(&numero);
        if (!numero || !texto(QStringLiteral("/proc/%1/cmdline").arg(pid)).contains(QLatin1String("simulador_sefaz"))) {
            continue;
        }
        const QString stat = texto(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2).section(QLatin1Char(' '), 1, 1).toLongLong() == getpid()) {
            simulador += cpuDe(pid);
        }
    }
    return {servidor, simulador};
}

// The database's record figures of each table since it was opened (the server keeps it open while
// an attachment of this process holds it): reads in natural order and by index, waits on rows
// and update conflicts.
struct Registros {
    double sequenciais = 0, indexadas = 0, esperas = 0, conflitos = 0, versoes = 0;
};
std::map<QString, Registros> registros(zx::db::Connection& banco) {
    std::map<QString, Registros> r;
    zx::db::Transaction t(banco);
    t.start();
    zx::db::Statement st(banco,
                         "SELECT T.MON$TABLE_NAME, R.MON$RECORD_SEQ_READS, R.MON$RECORD_IDX_READS, "
                         "R.MON$RECORD_WAITS, R.MON$RECORD_CONFLICTS, R.MON$BACKVERSION_READS "
                         "FROM MON$TABLE_STATS T JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                         "WHERE T.MON$STAT_GROUP = 0",
                         &t);
    st.execute();
    while (st.next()) {
        r[st.field(0).asString().trimmed()] = {
            static_cast<double>(st.field(1).asInt64()), static_cast<double>(st.field(2).asInt64()),
            static_cast<double>(st.field(3).asInt64()), static_cast<double>(st.field(4).asInt64()),
            static_cast<double>(st.field(5).asInt64())};
    }
    st.close();
    t.commit();
    return r;
}

// The tables a run read most, and those whose rows it waited on, from two of the figures above.
void imprimeRegistros(const std::map<QString, Registros>& antes, const std::map<QString, Registros>& depois) {
    std::vector<std::pair<QString, Registros>> d;
    for (const auto& [tabela, b] : depois) {
        const auto a = antes.count(tabela) ? antes.at(tabela) : Registros{};
        d.push_back({tabela, {b.sequenciais - a.sequenciais, b.indexadas - a.indexadas, b.esperas - a.esperas,
                              b.conflitos - a.conflitos, b.versoes - a.versoes}});
    }
    std::sort(d.begin(), d.end(), [](const auto& x, const auto& y) {
        return x.second.sequenciais + x.second.indexadas > y.second.sequenciais + y.second.indexadas;
    });
    for (std::size_t i = 0; i < d.size(); ++i) {
        const Registros& x = d[i].second;
        if (i < 12 || x.esperas > 0 || x.conflitos > 0) {
            std::printf("  %-32s natural %9.0f, indexed %9.0f, back versions %7.0f, waits %5.0f, conflicts %5.0f\n",
                        qPrintable(d[i].first), x.sequenciais, x.indexadas, x.versoes, x.esperas, x.conflitos);
        }
    }
}

// One run's workstations with the machine's load before and after and the processor time spent.
template <class Roda>
std::vector<Estacao> medeRodada(const char* nome, const QString& pasta, double& segundos, Roda&& roda) {
    zx::db::Connection banco(zx::test::paramsFor((pasta + QStringLiteral("/DADOS.FDB")).toStdString()));
    banco.connect();
    const auto registros0 = registros(banco);
    const QString carga0 = texto(QStringLiteral("/proc/loadavg"));
    const auto [s0, a0] = cpuServidores(pasta);
    const double v0 = bench::Parede();
    std::vector<Estacao> r = roda();
    segundos = bench::Parede() - v0;
    const auto [s1, a1] = cpuServidores(pasta);
    double estacoes = 0;
    for (const Estacao& e : r) {
        for (const auto& s : e.salvos) {
            estacoes += std::max<qint64>(s.cpu_ms, 0) / 1000.0;
        }
    }
    std::printf("%s: %.0f s; load before %s, after %s; processor s: workstations' saves %.1f, server %.1f, "
                "authority simulator %.1f\n",
                nome, segundos, qPrintable(carga0), qPrintable(texto(QStringLiteral("/proc/loadavg"))), estacoes,
                s1 - s0, a1 - a0);
    imprimeRegistros(registros0, registros(banco));
    return r;
}

// What the workstations' main windows prepared after their login, before their first document.
void imprimePreparo(const char* nome, const std::vector<Estacao>& estacoes) {
    std::vector<double> ms, n;
    for (const Estacao& e : estacoes) {
        if (e.preparo_ms >= 0) {
            ms.push_back(static_cast<double>(e.preparo_ms));
            n.push_back(e.preparadas);
        }
    }
    if (ms.empty()) {
        return;
    }
    const bench::Resumo t = bench::Resume(ms), q = bench::Resume(n);
    std::printf("%s: statements prepared after the login, a workstation: median %.0f (min %.0f, max %.0f); the "
                "main window made, shown and done preparing in median %.0f ms (min %.0f, max %.0f)\n",
                nome, q.mediana, q.minimo, q.maximo, t.mediana, t.minimo, t.maximo);
}

// With fewer saves the 95th percentile is their maximum.
constexpr int kSalvosPercentil = 20;
// The most sharing the server may add to a kind's p95.
constexpr double kRazaoAlvo = 1.30;

double percentil(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const std::size_t i = static_cast<std::size_t>(std::ceil(p * v.size())) - 1;
    return v[std::min(i, v.size() - 1)];
}

// Each kind's figures of one run that took `segundos`; false when a workstation failed.
bool figuras(const std::vector<Estacao>& estacoes, double segundos, std::map<QString, Figuras>& f) {
    std::map<QString, std::vector<double>> tempos, cpus, primeiros, seguintes, aberturas, demais_primeiros;
    std::map<QString, std::pair<int, int>> conflitos;
    std::map<QString, std::map<QString, int>> vistos;
    int arquivos = 0;  // bank return files read, by every step
    bool ok = true;
    for (const Estacao& e : estacoes) {
        if (!e.ok()) {
            std::fprintf(stderr, "workstation %s failed:\n%s%s\n", qPrintable(e.papeis), qPrintable(e.saida),
                         qPrintable(e.erros));
            ok = false;
        }
        std::set<QString> ja_salvos;  // the kinds this workstation saved before
        const auto conta = [&](const Estacao::Salvo& s, const QString& tipo) {
            tempos[tipo].push_back(static_cast<double>(s.ms));
            const bool primeiro = ja_salvos.insert(tipo).second;
            (primeiro ? primeiros : seguintes)[tipo].push_back(static_cast<double>(s.ms));
            if (primeiro) {
                const bool abre_o_dia = !e.salvos.empty() && &s == &e.salvos.front();
                (abre_o_dia ? aberturas : demais_primeiros)[tipo].push_back(static_cast<double>(s.ms));
            }
            cpus[tipo].push_back(static_cast<double>(s.cpu_ms));
            auto& c = conflitos[tipo];
            c.first += s.conflitos;
            c.second += s.conflitos > 0 ? 1 : 0;
            // Told alike whatever numbers they name.
            static const QRegularExpression numero(QStringLiteral("\\d+"));
            for (const QString& v : s.vistos) {
                ++vistos[tipo][QString(v).replace(numero, QStringLiteral("#")).left(200)];
            }
        };
        for (const auto& s : e.salvos) {
            const QString tipo = s.documento.section(QLatin1Char(' '), 0, 0);
            // The reading of returns reads as many files as it finds: its step is kept apart from
            // the reads of one file ("retorno", "releitura"), which compare like with like.
            conta(s, tipo == QLatin1String("retorno") ? QStringLiteral("retorno-passo") : tipo);
        }
        for (const auto& s : e.partes) {
            const QString tipo = s.documento.section(QLatin1Char(' '), 0, 0);
            conta(s, tipo);
            if (tipo == QLatin1String("retorno") || tipo == QLatin1String("releitura")) {
                ++arquivos;
            }
        }
    }
    for (auto& [tipo, v] : tempos) {
        const bench::Resumo r = bench::Resume(v);
        f[tipo] = {static_cast<int>(v.size()), v.size() * 60.0 / segundos, r.mediana, percentil(v, 0.95), r.minimo,
                   r.maximo, bench::Resume(cpus[tipo]).mediana, conflitos[tipo].first, conflitos[tipo].second,
                   vistos[tipo]};
        Figuras& x = f[tipo];
        const std::vector<double>& p = primeiros[tipo];
        x.primeiros = static_cast<int>(p.size());
        x.mediana_primeiro = p.empty() ? 0 : bench::Resume(p).mediana;
        x.maximo_primeiro = p.empty() ? 0 : *std::max_element(p.begin(), p.end());
        x.abertura = static_cast<int>(aberturas[tipo].size());
        x.mediana_abertura = aberturas[tipo].empty() ? 0 : bench::Resume(aberturas[tipo]).mediana;
        x.mediana_demais_primeiros =
            demais_primeiros[tipo].empty() ? 0 : bench::Resume(demais_primeiros[tipo]).mediana;
        if (tipo == QLatin1String("retorno-passo") && !v.empty()) {
            x.arquivos_passo = static_cast<double>(arquivos) / static_cast<double>(v.size());
        }
        x.seguintes = static_cast<int>(seguintes[tipo].size());
        x.p95_seguintes = percentil(seguintes[tipo], 0.95);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The supplier files' signing keys made as each workstation starts, not in its first import.
    qputenv("ZX_CENARIO_CERTIFICADOS_ANTES", "1");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 8;
    Configuracao config = Configuracao::doAmbiente();
    config.documentos = argc > 2 ? std::atoi(argv[2]) : 100;
    if (qEnvironmentVariableIsEmpty("ZX_CENARIO_TITULOS")) {
        config.titulos = 200;
    }
    const int sozinha = argc > 3 ? std::atoi(argv[3]) : 6 * config.documentos;
    const int vespera = argc > 4 ? std::atoi(argv[4]) : 60;
    // Boletos for every batch of both runs and cheques in the safe for every deposit and cheque
    // passed on (each takes up to three), so that the N still send, read, deposit and pass on
    // after the single one.
    const QByteArray bastante = QByteArray::number((vespera + sozinha + n * config.documentos) * 3 / 20 + 20);
    for (const char* semente : {"ZX_CENARIO_BOLETOS", "ZX_CENARIO_CHEQUES_COFRE"}) {
        if (qEnvironmentVariableIsEmpty(semente)) {
            qputenv(semente, bastante);
        }
    }
    // Each of the N workstations named before the start, so that each till has its printer.
    QStringList papeis;
    for (int i = 0; i < n; ++i) {
        papeis << config.estacoes[i % config.estacoes.size()];
    }
    config.estacoes = papeis;
    // A printer's memory is no disk the server shares: the eight tills' printers flush nothing.
    config.impressoras_duraveis = false;
    Cenario c(config);
    if (!c.pronto()) {
        std::fprintf(stderr, "%s\n", qPrintable(c.erro()));
        return 1;
    }
    std::map<QString, Figuras> uma, varias;
    const QString pasta = QFileInfo(c.dados()).absolutePath();
    double u = 0, v = 0, w = 0;
    if (vespera > 0) {
        const std::vector<Estacao> antes = medeRodada("previous day, 1 workstation", pasta, w, [&] {
            return c.roda(QStringList{config.estacoes.front()}, vespera);
        });
        if (antes.empty() || !antes.front().ok()) {
            std::fprintf(stderr, "the previous day failed:\n%s%s\n", antes.empty() ? "" : qPrintable(antes.front().saida),
                         antes.empty() ? "" : qPrintable(antes.front().erros));
            return 1;
        }
        // Its bank returns were read that day: filed away, as a clerk does, so that the measured
        // days read only their own.
        const QDir retornos(pasta + QStringLiteral("/cobranca/retornos"));
        const QString lidos = pasta + QStringLiteral("/cobranca/retornos_lidos");
        QDir().mkpath(lidos);
        for (const QString& a : retornos.entryList({QStringLiteral("*.ret")}, QDir::Files)) {
            QFile::rename(retornos.filePath(a), lidos + QLatin1Char('/') + a);
        }
        const auto guardado = [&c](int estacao) {
            return c.pastaEstacao(estacao) + QStringLiteral("/consultas_preparadas.json");
        };
        for (int i = 1; i < n; ++i) {
            QDir().mkpath(c.pastaEstacao(i));
            QFile::remove(guardado(i));
            if (!QFile::copy(guardado(0), guardado(i))) {
                std::fprintf(stderr, "the previous day kept no statements in %s\n", qPrintable(guardado(0)));
                return 1;
            }
        }
    }
    const std::vector<Estacao> so =
        medeRodada("1 workstation", pasta, u, [&] { return c.roda(QStringList{config.estacoes.front()}, sozinha); });
    const bool ok1 = figuras(so, u, uma);
    const std::vector<Estacao> todas =
        medeRodada(qPrintable(QStringLiteral("%1 workstations").arg(n)), pasta, v, [&] { return c.roda(papeis); });
    const bool okn = figuras(todas, v, varias);
    c.encerra();
    imprimePreparo("1 workstation", so);
    imprimePreparo(qPrintable(QStringLiteral("%1 workstations").arg(n)), todas);
    std::printf("%d documents per workstation (%d for the single one); save wall time in ms\n", config.documentos,
                sozinha);
    // The machine's share: a workstation's own processor time in a save shares nothing with the
    // others but the machine, so where it rises at N every kind's wall time rises with it.
    std::vector<double> cpu_razoes;
    for (const auto& [tipo, a] : uma) {
        const auto b = varias.find(tipo);
        if (a.cpu > 0 && b != varias.end() && b->second.cpu > 0 && tipo != QLatin1String("retorno-passo")) {
            cpu_razoes.push_back(b->second.cpu / a.cpu);
        }
    }
    if (!cpu_razoes.empty()) {
        const bench::Resumo r = bench::Resume(cpu_razoes);
        std::printf("a workstation's processor time in a save, %d workstations against 1, over the kinds: median %.2fx "
                    "(min %.2fx, max %.2fx)\n",
                    n, r.mediana, r.minimo, r.maximo);
    }
    // Kinds only the N have (a file another workstation settled is read again only where there is
    // another) are told too, with nothing beside them.
    for (const auto& [tipo, b] : varias) {
        uma.try_emplace(tipo);
    }
    for (const auto& [tipo, a] : uma) {
        const Figuras& b = varias[tipo];
        const QString razao = a.documentos == 0
                                  ? QStringLiteral("none at 1 workstation to compare")
                                  : QStringLiteral("median %1x, p95 %2x the single one")
                                        .arg(a.mediana > 0 ? b.mediana / a.mediana : 0.0, 0, 'f', 2)
                                        .arg(a.p95 > 0 ? b.p95 / a.p95 : 0.0, 0, 'f', 2);
        if (a.documentos == 0) {
            std::printf("%-13s 1 workstation: none\n", qPrintable(tipo));
        } else {
            std::printf("%-13s 1 workstation: %4d docs, %6.1f/min, median %6.0f, p95 %6.0f (min %.0f, max %.0f), "
                        "processor median %.0f, conflicts %d in %d saves%s\n",
                        qPrintable(tipo), a.documentos, a.por_minuto, a.mediana, a.p95, a.minimo, a.maximo, a.cpu,
                        a.conflitos, a.com_conflito, a.documentos < kSalvosPercentil ? "; p95 is the maximum" : "");
        }
        std::printf("%-13s %d workstations: %4d docs, %6.1f/min, median %6.0f, p95 %6.0f (min %.0f, max %.0f), "
                    "processor median %.0f, conflicts %d in %d saves%s; %s\n",
                    qPrintable(tipo), n, b.documentos, b.por_minuto, b.mediana, b.p95, b.minimo, b.maximo, b.cpu,
                    b.conflitos, b.com_conflito, b.documentos < kSalvosPercentil ? "; p95 is the maximum" : "",
                    qPrintable(razao));
        if (a.documentos > 0) {
            std::printf("%-13s   after each workstation's first: %d and %d saves, p95 %.0f and %.0f, %.2fx; "
                        "first saves: %d and %d, median %.0f and %.0f (max %.0f and %.0f)\n",
                        qPrintable(tipo), a.seguintes, b.seguintes, a.p95_seguintes, b.p95_seguintes,
                        a.p95_seguintes > 0 ? b.p95_seguintes / a.p95_seguintes : 0.0, a.primeiros, b.primeiros,
                        a.mediana_primeiro, b.mediana_primeiro, a.maximo_primeiro, b.maximo_primeiro);
            if (a.abertura + b.abertura > 0) {
                std::printf("%-13s   of the first saves, the workstation's first document: %d and %d, median %.0f and "
                            "%.0f; the others: %d and %d, median %.0f and %.0f\n",
                            qPrintable(tipo), a.abertura, b.abertura, a.mediana_abertura, b.mediana_abertura,
                            a.primeiros - a.abertura, b.primeiros - b.abertura, a.mediana_demais_primeiros,
                            b.mediana_demais_primeiros);
            }
        }
        if (a.arquivos_passo > 0 || b.arquivos_passo > 0) {
            std::printf("%-13s   files read a step: %.1f and %.1f (each file a read of its own, as \"retorno\" or "
                        "\"releitura\")\n",
                        qPrintable(tipo), a.arquivos_passo, b.arquivos_passo);
        }
        for (const auto& [visto, vezes] : b.vistos) {
            std::printf("%-13s   %dx %s\n", qPrintable(tipo), vezes, qPrintable(visto));
        }
    }
    // What a clerk waits on, against its single-workstation p95. The return step is a run of
    // file reads, as many as the shared folder holds, so it is compared by its reads, which are
    // kinds of their own.
    QStringList acima, acima_seguintes;
    for (const auto& [tipo, a] : uma) {
        const Figuras& b = varias[tipo];
        if (a.documentos == 0 || tipo == QLatin1String("retorno-passo")) {
            continue;
        }
        if (a.p95 > 0 && b.p95 / a.p95 > kRazaoAlvo) {
            acima << QStringLiteral("%1 %2x").arg(tipo).arg(b.p95 / a.p95, 0, 'f', 2);
        }
        if (a.p95_seguintes > 0 && b.p95_seguintes / a.p95_seguintes > kRazaoAlvo) {
            acima_seguintes << QStringLiteral("%1 %2x").arg(tipo).arg(b.p95_seguintes / a.p95_seguintes, 0, 'f', 2);
        }
    }
    std::printf("p95 over %.2fx the single one's, the return step compared by its file reads: over all saves %s; "
                "after each workstation's first %s\n",
                kRazaoAlvo, acima.isEmpty() ? "none" : qPrintable(acima.join(QStringLiteral(", "))),
                acima_seguintes.isEmpty() ? "none" : qPrintable(acima_seguintes.join(QStringLiteral(", "))));
    return ok1 && okn ? 0 : 1;
}
