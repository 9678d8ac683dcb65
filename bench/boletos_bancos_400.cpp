// The CNAB 400 files of the banks that write and read them alike, each bank found by name in the
// library's registry at run time: a remittance of 10,000 titles built and written by every
// writing bank (target 1 s), and the return the bank simulator answers to that remittance, every
// title paid, read back by every reading bank (target 500 ms). Processor milliseconds of each
// run, median, min and max. Nothing here knows a bank's layout: the titles are the same for all,
// and the simulator writes each return from the bank's own tables.
//   bench_boletos_bancos_400 [titles, 10000] [runs, 5] [--escrevem 341,237] [--leem 341,237]
#include "finance/boletos/gbCobranca.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "boletos_remessa_medida.h"
#include "medidas.h"

namespace {

// The banks whose CNAB 400 files came together; 033 writes but reads no return.
const QStringList kEscrevem = {QStringLiteral("422"), QStringLiteral("353"), QStringLiteral("291"),
                               QStringLiteral("033"), QStringLiteral("320"), QStringLiteral("275"),
                               QStringLiteral("021"), QStringLiteral("745"), QStringLiteral("394"),
                               QStringLiteral("409"), QStringLiteral("389"), QStringLiteral("479")};
const QStringList kLeem = {QStringLiteral("422"), QStringLiteral("353"), QStringLiteral("291"),
                           QStringLiteral("320"), QStringLiteral("275"), QStringLiteral("021"),
                           QStringLiteral("745"), QStringLiteral("394"), QStringLiteral("409"),
                           QStringLiteral("389"), QStringLiteral("479")};

[[noreturn]] void para(const QString& banco, const QString& motivo) {
    std::fprintf(stderr, "bank %s: %s\n", qPrintable(banco), qPrintable(motivo));
    std::exit(1);
}

// The same account and numbers for every bank: one-digit wallet, six-digit own numbers.
void preenche(zx::TgbTitulo& t, const QString& banco, int i) {
    bench::PreencheTituloComum(t, i);
    t.Cedente.ContaBancaria.Banco.DefineCodigo(banco);
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
    t.Cedente.CodigoCedente = QStringLiteral("4711");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("5");
    t.Carteira = QStringLiteral("1");
    t.NossoNumero = QString::number(100000 + i);
    t.SeuNumero = QStringLiteral("PARC %1").arg(i);
    t.NumeroDocumento = QStringLiteral("NF %1").arg(i);
    t.DataProcessamento = t.DataDocumento;
}

// One remittance of the bank, written to `arquivo`.
void gera_remessa(const QString& banco, int titulos, int numero, const QString& arquivo) {
    zx::TgbCobranca cobranca;
    cobranca.NomeArquivo = arquivo;
    cobranca.NumeroArquivo = numero;
    cobranca.LayoutArquivo = zx::laCNAB400;
    cobranca.DataArquivo = zx::data_hora(QDate(2025, 3, 1));
    zx::TgbTitulo titulo;
    for (int i = 0; i < titulos; ++i) {
        preenche(titulo, banco, i);
        cobranca.Titulos.AdicionaCopia(titulo);
    }
    if (!cobranca.GeraArquivoRemessa())
        para(banco, QStringLiteral("the remittance was not written"));
}

QString fonte(const char* caminho) {
    const QString raiz = qEnvironmentVariableIsEmpty("ZX_SOURCE_DIR")
                             ? QStringLiteral(ZX_BENCH_SOURCE_DIR)
                             : qEnvironmentVariable("ZX_SOURCE_DIR");
    return QDir(raiz).filePath(QLatin1String(caminho));
}

// The bank simulator, run to its end however long a loaded machine makes it; its standard output.
QByteArray simulador(const QString& banco, const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral("python3"),
            QStringList{fonte("tools/bank_simulator/simulador_banco.py")} + argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        para(banco, QStringLiteral("the bank simulator failed (%1): %2")
                        .arg(argumentos.first(), QString::fromUtf8(p.readAllStandardError())));
    return p.readAllStandardOutput();
}

// The remittance taken by the simulator, every title accepted, and its answer: a return that
// pays every title the next day with interest and charges.
void gera_retorno(const QString& banco, int titulos, const QString& remessa, const QString& pasta,
                  const QString& retorno) {
    const QString estado = QDir(pasta).filePath(QStringLiteral("banco") + banco);
    const QJsonArray aceitos =
        QJsonDocument::fromJson(
            simulador(banco, {QStringLiteral("remessa"), QStringLiteral("--banco"), banco,
                              QStringLiteral("--estado"), estado, remessa}))
            .object()
            .value(QStringLiteral("aceitos"))
            .toArray();
    if (aceitos.size() != titulos)
        para(banco,
             QStringLiteral("the simulator took %1 of %2 titles").arg(aceitos.size()).arg(titulos));
    QJsonArray pagos;
    for (const auto& nosso_numero : aceitos)
        pagos.append(QJsonObject{{QStringLiteral("nosso_numero"), nosso_numero},
                                 {QStringLiteral("data"), QStringLiteral("11/03/2025")},
                                 {QStringLiteral("credito"), QStringLiteral("12/03/2025")},
                                 {QStringLiteral("juros"), QStringLiteral("1.50")},
                                 {QStringLiteral("tarifa"), QStringLiteral("2.35")}});
    const QJsonObject cenario{{QStringLiteral("data"), QStringLiteral("12/03/2025")},
                              {QStringLiteral("numero"), 1},
                              {QStringLiteral("confirmar"), false},
                              {QStringLiteral("liquidar"), pagos}};
    const QString arquivo_cenario = QDir(pasta).filePath(QStringLiteral("cenario") + banco);
    QFile f(arquivo_cenario);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(cenario).toJson()) < 0)
        para(banco, QStringLiteral("cannot write %1").arg(arquivo_cenario));
    f.close();
    simulador(banco, {QStringLiteral("retorno"), QStringLiteral("--banco"), banco,
                      QStringLiteral("--layout"), QStringLiteral("400"), QStringLiteral("--estado"),
                      estado, QStringLiteral("--cenario"), arquivo_cenario, retorno});
}

// "--escrevem 341,237" in place of the default list.
QStringList lista(int argc, char** argv, const char* opcao, const QStringList& padrao) {
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], opcao) == 0)
            return QString::fromLatin1(argv[i + 1]).split(u',', Qt::SkipEmptyParts);
    return padrao;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Titles and runs come first, before any option (an option's list is no count).
    const bool contagem = argc > 1 && argv[1][0] != '-';
    const int titulos = contagem ? std::atoi(argv[1]) : 10000;
    const int rodadas = contagem && argc > 2 && argv[2][0] != '-' ? std::atoi(argv[2]) : 5;
    const QStringList escrevem = lista(argc, argv, "--escrevem", kEscrevem);
    const QStringList leem = lista(argc, argv, "--leem", kLeem);
    bench::Reproduz(argc, argv);

    // A bank that is not in this build stops the run before anything is measured.
    QStringList ausentes;
    for (const QString& banco : escrevem + leem)
        if (!zx::cria_classe_banco(QStringLiteral("TgbBanco") + banco) && !ausentes.contains(banco))
            ausentes << banco;
    if (!ausentes.isEmpty()) {
        std::fprintf(stderr, "banks not registered in this build (no class TgbBanco + code): %s\n",
                     qPrintable(ausentes.join(QStringLiteral(", "))));
        return 1;
    }

    QTemporaryDir pasta;
    for (const QString& banco : escrevem) {
        const QString remessa = pasta.filePath(QStringLiteral("remessa") + banco + ".rem");
        int rodada = 0;
        try {
            bench::MedeMs(qPrintable(banco + QStringLiteral(" remittance")), 1000, rodadas,
                          [&] { gera_remessa(banco, titulos, ++rodada, remessa); });
        } catch (const zx::ErroBoleto& e) {
            para(banco, e.mensagem());
        }
        const qint64 tamanho = QFile(remessa).size();
        if (tamanho % 402 != 0 || tamanho / 402 < titulos + 2)
            para(banco,
                 QStringLiteral("the remittance has %1 bytes, not lines of 400 for %2 titles")
                     .arg(tamanho)
                     .arg(titulos));
    }
    for (const QString& banco : leem) {
        const QString remessa = pasta.filePath(QStringLiteral("remessa") + banco + ".rem");
        if (!escrevem.contains(banco)) {
            try {
                gera_remessa(banco, titulos, 1, remessa);
            } catch (const zx::ErroBoleto& e) {
                para(banco, e.mensagem());
            }
        }
        const QString retorno = pasta.filePath(QStringLiteral("retorno") + banco + ".ret");
        gera_retorno(banco, titulos, remessa, pasta.path(), retorno);
        int lidos = 0;
        try {
            bench::MedeMs(qPrintable(banco + QStringLiteral(" return")), 500, rodadas, [&] {
                zx::TgbCobranca cobranca;
                cobranca.LerRetorno(banco, zx::linhas_arquivo_banco(retorno));
                lidos = cobranca.Titulos.Count();
            });
        } catch (const zx::ErroBoleto& e) {
            para(banco, e.mensagem());
        }
        if (lidos != titulos)
            para(banco,
                 QStringLiteral("%1 titles read from the return, %2 paid").arg(lidos).arg(titulos));
    }
    return 0;
}
