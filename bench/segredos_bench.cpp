// Sealing and opening one stored secret as the windows and senders do, the key file read each
// time (target: 0.1 ms each). Prints median, minimum and maximum of the processor time per
// secret over batches.

#include "common/segredos.h"
#include "medidas.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    zx::define_arquivo_chave_segredos(pasta.filePath(QStringLiteral("UDF/segredos.chave")));
    zx::cria_chave_segredos();
    const QString senha = QStringLiteral("Senha-da-conta-ção-2024!");
    constexpr int kLotes = 30, kPorLote = 200;
    std::vector<double> sela, abre;
    QString selada = zx::sela_segredo(senha);
    for (int l = 0; l < kLotes; ++l) {
        double t = bench::CpuThread();
        for (int i = 0; i < kPorLote; ++i) {
            selada = zx::sela_segredo(senha);
        }
        sela.push_back((bench::CpuThread() - t) * 1e3 / kPorLote);
        t = bench::CpuThread();
        for (int i = 0; i < kPorLote; ++i) {
            if (zx::abre_segredo(selada, zx::FormaAntiga::Claro) != senha) {
                std::fprintf(stderr, "the sealed secret did not open back\n");
                return 1;
            }
        }
        abre.push_back((bench::CpuThread() - t) * 1e3 / kPorLote);
    }
    std::printf("seal a secret (ms): %s\n", bench::Texto(sela, "%.4f").c_str());
    std::printf("open a secret (ms): %s\n", bench::Texto(abre, "%.4f").c_str());
    std::printf("target: 0.1 ms each\n");
    bench::Reproduz(argc, argv);
    return 0;
}
