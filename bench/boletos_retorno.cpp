// Return files of 10,000 titles read back into a collection: bank 001's CNAB 240 file (a T and
// a U per title, 20,004 lines) and CNAB 400 file (10,002 lines), and the CNAB 400 files of banks
// 237 and 341, each read from disk and read by its bank's class; processor milliseconds,
// median, min and max of the runs. Target: each file read within 500 ms.
//   bench_boletos_retorno [titles, 10000] [runs, 7]
#include "finance/boletos/gbCobranca.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "medidas.h"
#include "registro_banco.h"

namespace {

using bench::grava;
using bench::numero;
using bench::registro;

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
        const bool liquidado = i % 2 == 1;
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
    linhas << registro(240, {{1, "001"}, {4, "0001"}, {8, "5"}, {18, numero(2 * titulos + 2, 6)}});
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
    const bool b341 = banco == QLatin1String("341");
    QStringList linhas;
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

}  // namespace

int main(int argc, char** argv) {
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 7;
    bench::Reproduz(argc, argv);
    QTemporaryDir pasta;
    const QString c240 = pasta.filePath(QStringLiteral("retorno240.ret"));
    const QString c400 = pasta.filePath(QStringLiteral("retorno400.ret"));
    const QString c237 = pasta.filePath(QStringLiteral("retorno237.ret"));
    const QString c341 = pasta.filePath(QStringLiteral("retorno341.ret"));
    grava(c240, arquivo_240(titulos));
    grava(c400, arquivo_400(titulos));
    grava(c237, arquivo_400_banco(QStringLiteral("237"), titulos));
    grava(c341, arquivo_400_banco(QStringLiteral("341"), titulos));

    struct Arquivo {
        const char* rotulo;
        const char* banco;
        QString caminho;
    };
    for (const Arquivo& a : {Arquivo{"001 CNAB 240", "001", c240}, Arquivo{"001 CNAB 400", "001", c400},
                             Arquivo{"237 CNAB 400", "237", c237}, Arquivo{"341 CNAB 400", "341", c341}}) {
        int lidos = 0;
        bench::MedeMs(a.rotulo, 500, rodadas, [&] {
            zx::TgbCobranca cobranca;
            cobranca.LerRetorno(QLatin1String(a.banco), zx::linhas_arquivo_banco(a.caminho));
            lidos = cobranca.Titulos.Count();
        });
        if (lidos != titulos) {
            std::fprintf(stderr, "%s: %d titles read, %d expected\n", a.rotulo, lidos, titulos);
            return 1;
        }
    }
    return 0;
}
