// Return files of 10,000 titles read back into a collection: bank 001's CNAB 240 file (a T and
// a U per title, 20,004 lines) and CNAB 400 file (10,002 lines), and the CNAB 400 files of banks
// 237 and 341, each read from disk and read by its bank's class; processor milliseconds,
// median, min and max of the runs. Target: each file read within 500 ms.
//
// The anchor is the reading as it was before a bank file's size and control characters were
// checked (its line reader copied below, the bank classes the same): each round reads every file
// both ways, alternating which goes first, and prints the ratio. Target: at most 1.0 in
// instructions per record, which `bench/retorno-instrucoes` counts under callgrind (one form a
// run, only the readings collected); the times' ratio is printed beside it.
//   bench_boletos_retorno [titles, 10000] [runs, 7] [forms: n now, a anchor; na]
#include "finance/boletos/gbCobranca.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "medidas.h"
#include "registro_banco.h"

namespace {

using bench::grava;
using bench::numero;
using bench::registro;

// Builds the CNAB 240 file as text lines, each record given as start column (counted from 1) and
// content. Two headers, two records per title and two trailers make 2 * titulos + 4 lines.
QStringList arquivo_240(int titulos) {
    QStringList linhas;
    linhas << registro(240, {{1, "001"},
                             {4, "0000"},
                             {8, "0"},
                             {18, "2"},
                             {19, "12345678000195"},
                             {73, "EMPRESA EXEMPLO LTDA"},
                             {143, "2"},
                             {144, "12032025"},
                             {158, "000042"}});
    linhas << registro(240, {{1, "001"}, {4, "0001"}, {8, "1"}, {9, "T01"}});
    for (int i = 0; i < titulos; ++i) {
        // Odd titles are paid (06), even ones only confirmed (02). The T and U records of a title
        // must carry the same code, so both take it from this flag.
        const bool liquidado = i % 2 == 1;
        // Sequence numbers run through the batch, two per title: title 0 gets 1 and 2, title 3
        // gets 7 and 8. The five columns hold them for up to 49,999 titles.
        linhas << registro(240, {{1, "001"},
                                 {4, "0001"},
                                 {8, "3"},
                                 {9, numero(2 * i + 1, 5)},
                                 {14, "T"},
                                 {16, liquidado ? "06" : "02"},
                                 {38, numero(1234560000 + i, 11)},
                                 {59, "NF " + QString::number(i)},
                                 {74, "10032025"},
                                 {82, numero(10000 + i, 15)},
                                 {133, "1"},
                                 {134, numero(12345678909LL, 15)},
                                 {149, "SACADO EXEMPLO"},
                                 {199, numero(250, 15)},
                                 {214, liquidado ? "03" : "0102"}});
        linhas << registro(240, {{1, "001"},
                                 {4, "0001"},
                                 {8, "3"},
                                 {9, numero(2 * i + 2, 5)},
                                 {14, "U"},
                                 {16, liquidado ? "06" : "02"},
                                 {18, numero(150, 15)},
                                 {33, numero(0, 15)},
                                 {48, numero(0, 15)},
                                 {63, numero(0, 15)},
                                 {108, numero(0, 15)},
                                 {123, numero(0, 15)},
                                 {138, "11032025"},
                                 {146, "12032025"}});
    }
    // The batch trailer counts the title records plus the batch's own header and trailer: 20,002
    // for 10,000 titles.
    linhas << registro(240, {{1, "001"}, {4, "0001"}, {8, "5"}, {18, numero(2 * titulos + 2, 6)}});
    // The file trailer counts every line, the file header and itself included, hence two more than
    // the batch: 20,004.
    linhas << registro(
        240, {{1, "001"}, {4, "9999"}, {8, "9"}, {18, "000001"}, {24, numero(2 * titulos + 4, 6)}});
    return linhas;
}

QStringList arquivo_400(int titulos) {
    QStringList linhas;
    linhas << registro(400, {{1, "02RETORNO01COBRANCA"},
                             {47, "EMPRESA EXEMPLO LTDA"},
                             {77, "001"},
                             {95, "120325"},
                             {101, "0000007"}});
    for (int i = 0; i < titulos; ++i)
        linhas << registro(400, {{1, "102"},
                                 {4, "12345678000195"},
                                 {18, "12345"},
                                 {63, numero(1234560000 + i, 11)},
                                 {81, "00"},
                                 {107, "17"},
                                 {109, i % 2 ? "06" : "02"},
                                 {111, "110325"},
                                 {153, numero(10000 + i, 13)},
                                 {189, numero(250, 13)},
                                 {215, numero(0, 13)},
                                 {228, numero(0, 13)},
                                 {241, numero(0, 13)},
                                 {267, numero(150, 13)},
                                 {280, numero(0, 13)},
                                 {347, "SACADO EXEMPLO"},
                                 {395, numero(i + 2, 6)}});
    linhas << registro(400, {{1, "9"}, {395, numero(titulos + 2, 6)}});
    return linhas;
}

// Banks 237 and 341: half confirmed, half paid with a credit date; the refusal fields filled.
QStringList arquivo_400_banco(const QString& banco, int titulos) {
    // The two banks share one set of columns here, except the fields at 319 and 378, which are
    // filled according to this flag.
    const bool b341 = banco == QLatin1String("341");
    QStringList linhas;
    // The file number stands at column 109 with five digits, where bank 001's header above has
    // seven digits at 101.
    linhas << registro(400, {{1, "02RETORNO01COBRANCA"},
                             {47, "EMPRESA EXEMPLO LTDA"},
                             {77, banco},
                             {95, "120325"},
                             {109, "00007"}});
    for (int i = 0; i < titulos; ++i)
        linhas << registro(400, {{1, "102"},
                                 {4, "12345678000195"},
                                 {18, "0057001234570"},
                                 {38, "NF " + QString::number(i)},
                                 {63, numero(12340000 + i, 8)},
                                 {71, numero(1234560000 + i, 11)},
                                 {83, "109"},
                                 {109, i % 2 ? "06" : "02"},
                                 {111, "110325"},
                                 {153, numero(10000 + i, 13)},
                                 {174, "01"},
                                 {176, numero(250, 13)},
                                 {189, numero(0, 13)},
                                 {215, numero(0, 13)},
                                 {228, numero(0, 13)},
                                 {241, numero(0, 13)},
                                 {267, numero(150, 13)},
                                 {280, numero(0, 13)},
                                 {296, i % 2 ? "120325" : "000000"},
                                 {319, b341 ? "" : "00"},
                                 {325, "SACADO EXEMPLO"},
                                 {378, b341 ? "03  19  " : ""},
                                 {395, numero(i + 2, 6)}});
    linhas << registro(400, {{1, "9"}, {395, numero(titulos + 2, 6)}});
    return linhas;
}

// The line reader before the checks, as it stood: the whole file read at once, each line
// turned into text a character at a time.
namespace anterior {

// Indexed by byte minus 0x80, so it covers 0x80 to 0x9F. A zero entry marks a byte without a
// character of its own, which unicode_1252 handles.
constexpr std::array<char16_t, 32> kFaixa80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Outside 0x80 to 0x9F the Windows-1252 byte equals its Unicode code point and is returned as it
// is.
char16_t unicode_1252(unsigned char b) {
    if (b < 0x80 || b >= 0xA0)
        return b;
    const char16_t u = kFaixa80[b - 0x80u];
    // A byte without a table entry becomes the code point of the same value, 0x81 giving U+0081,
    // so no input byte is refused or dropped.
    return u != 0 ? u : static_cast<char16_t>(b);
}

// Gives exactly one QChar per byte. The records are read by column, so a byte lost or expanded
// here would shift every field after it.
QString de_windows1252(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (const char b : bytes)
        texto.append(QChar(unicode_1252(static_cast<unsigned char>(b))));
    return texto;
}

// Splits the file at each LF and drops one CR before it. An empty file gives an empty list, a
// blank line stays as an empty string, and a file that cannot be opened throws ErroBoleto.
QStringList linhas_arquivo_banco(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw zx::ErroBoleto(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    const QByteArray bytes = arquivo.readAll();
    QStringList linhas;
    qsizetype ini = 0;
    // For "AB\r\nC" the first pass finds fim 3 and corte 2 and appends "AB"; the second starts at
    // 4 and appends "C". A newline at the very end leaves ini at the size, so it adds no empty
    // line.
    while (ini < bytes.size()) {
        qsizetype fim = bytes.indexOf('\n', ini);
        // The last line may lack its newline; it then runs to the end of the data.
        if (fim < 0)
            fim = bytes.size();
        qsizetype corte = fim;
        // Without the corte > ini test, a file that opens with a newline would be read at index
        // -1.
        if (corte > ini && bytes.at(corte - 1) == '\r')
            --corte;
        linhas.append(de_windows1252(bytes.mid(ini, corte - ini)));
        ini = fim + 1;
    }
    return linhas;
}

}  // namespace anterior

}  // namespace

// Writes the four files, reads each in the chosen forms for the given rounds, then prints the
// times. A reading that returns the wrong number of titles ends the process with status 1.
int main(int argc, char** argv) {
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 10000;
    // At least one round, so each chosen form has a time to summarise.
    const int rodadas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    // Only the presence of the letters counts, not their order: "an" and "na" are the same, and
    // the rounds decide which form goes first.
    const std::string formas = argc > 3 ? argv[3] : "na";
    bench::Reproduz(argc, argv);
    QTemporaryDir pasta;
    const QString c240 = pasta.filePath(QStringLiteral("retorno240.ret"));
    const QString c400 = pasta.filePath(QStringLiteral("retorno400.ret"));
    const QString c237 = pasta.filePath(QStringLiteral("retorno237.ret"));
    const QString c341 = pasta.filePath(QStringLiteral("retorno341.ret"));
    // Written once, ahead of all timing, so both forms and all rounds read the same bytes.
    grava(c240, arquivo_240(titulos));
    grava(c400, arquivo_400(titulos));
    grava(c237, arquivo_400_banco(QStringLiteral("237"), titulos));
    grava(c341, arquivo_400_banco(QStringLiteral("341"), titulos));

    struct Arquivo {
        const char* rotulo;
        const char* banco;
        QString caminho;
    };
    // Bank 001 appears twice because LerRetorno gets just the bank code and the lines, no layout;
    // the same class has to read both widths. The array's size must match the first dimension of
    // ms.
    const std::array<Arquivo, 4> arquivos = {Arquivo{"001 CNAB 240", "001", c240}, Arquivo{"001 CNAB 400", "001", c400},
                                             Arquivo{"237 CNAB 400", "237", c237}, Arquivo{"341 CNAB 400", "341", c341}};
    // One reading of a file, now or as the anchor read it; under callgrind only this is counted.
    long long registros = 0;
    // The first toggle switches callgrind's collection and the second switches it back, so a run
    // has to start with collection off for the readings alone to count. Without the valgrind
    // header the macro is empty.
    const auto le = [&](const Arquivo& a, bool ancora) {
        CALLGRIND_TOGGLE_COLLECT;
        zx::TgbCobranca cobranca;
        const QStringList linhas =
            ancora ? anterior::linhas_arquivo_banco(a.caminho) : zx::linhas_arquivo_banco(a.caminho);
        cobranca.LerRetorno(QLatin1String(a.banco), linhas);
        // Ahead of the check and the return, so the check and the release of the collection and
        // lines stay out of the instruction count. They are still inside the processor time, which
        // the caller takes around the whole call.
        CALLGRIND_TOGGLE_COLLECT;
        // The collection must hold one title per title written. In the CNAB 240 file that means
        // each T and U pair ends up as a single title.
        if (cobranca.Titulos.Count() != titulos) {
            std::fprintf(stderr, "%s: %d titles read, %d expected\n", a.rotulo, cobranca.Titulos.Count(), titulos);
            std::exit(1);
        }
        // All lines of the file, headers and trailers included, as the divisor for instructions
        // per record.
        return static_cast<long long>(linhas.size());
    };
    const bool agora = formas.find('n') != std::string::npos;
    const bool ancora = formas.find('a') != std::string::npos;
    // First index the file, second the form: 0 for the present reading, 1 for the anchor.
    std::vector<double> ms[4][2];
    for (int r = 0; r < rodadas; ++r) {
        for (std::size_t i = 0; i < arquivos.size(); ++i) {
            for (int k = 0; k < 2; ++k) {
                // In even rounds k = 0 gives false, so the present reading goes first; in odd
                // rounds k = 0 gives true and the anchor does. Neither form then always finds the
                // file already cached by the other.
                const bool esta_ancora = (k == 0) == (r % 2 == 1);
                // A form that was not asked for is skipped, so with a single form each file is
                // read once per round.
                if (esta_ancora ? !ancora : !agora)
                    continue;
                const double c0 = bench::CpuProcesso();
                const long long n = le(arquivos[i], esta_ancora);
                ms[i][esta_ancora ? 1 : 0].push_back((bench::CpuProcesso() - c0) * 1000);
                // Records are added in the first round and for one form only: the present one if
                // it runs, otherwise the anchor by the test below. With 10,000 titles that is
                // 20,004 + 3 * 10,002 = 50,010, whichever forms run.
                if (r == 0 && !esta_ancora)
                    registros += n;
                if (r == 0 && esta_ancora && !agora)
                    registros += n;
            }
        }
    }
    for (std::size_t i = 0; i < arquivos.size(); ++i) {
        if (agora)
            std::printf("%-14s now    ms: %s (alvo 500)\n", arquivos[i].rotulo, bench::Texto(ms[i][0], "%.1f").c_str());
        if (ancora)
            std::printf("%-14s anchor ms: %s\n", arquivos[i].rotulo, bench::Texto(ms[i][1], "%.1f").c_str());
        if (agora && ancora) {
            // Each form adds one time per round, so entry k of both lists comes from the same
            // round. Dividing pair by pair keeps a slow spell of the machine from weighing on one
            // form only.
            std::vector<double> razao;
            for (std::size_t k = 0; k < ms[i][0].size(); ++k)
                razao.push_back(ms[i][0][k] / ms[i][1][k]);
            std::printf("%-14s now/anchor time: %s\n", arquivos[i].rotulo, bench::Texto(razao).c_str());
        }
    }
    // Read by bench/retorno-instrucoes: the records of one round's readings of one form.
    std::printf("records per round: %lld\n", registros);
    return 0;
}
