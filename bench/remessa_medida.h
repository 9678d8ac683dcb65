// A remittance of many titles built and written through the collection, as the batch window
// does: processor seconds of each run, median, min and max, and a check of the file's size.
#pragma once

#include "finance/boletos/gbCobranca.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "medidas.h"

namespace bench {

// Fills title i; the file must come out with `linhas` records of `tamanho` characters.
template <class Preenche>
int MedeRemessa(const char* rotulo, zx::TLayoutArquivo layout, int titulos, int rodadas, int linhas,
                int tamanho, Preenche&& preenche) {
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("remessa.rem"));
    std::vector<double> tempos;
    for (int r = 0; r < rodadas; ++r) {
        const double inicio = CpuProcesso();
        zx::TgbCobranca cobranca;
        cobranca.NomeArquivo = nome;
        cobranca.NumeroArquivo = r + 1;
        cobranca.LayoutArquivo = layout;
        cobranca.DataArquivo = zx::data_hora(QDate(2025, 3, 1));
        zx::TgbTitulo titulo;
        for (int i = 0; i < titulos; ++i) {
            preenche(titulo, i);
            cobranca.Titulos.AdicionaCopia(titulo);
        }
        if (!cobranca.GeraArquivoRemessa()) {
            std::fprintf(stderr, "the remittance was not written\n");
            return 1;
        }
        tempos.push_back(CpuProcesso() - inicio);
    }
    const qint64 esperado = qint64(linhas) * (tamanho + 2);
    if (QFile(nome).size() != esperado) {
        std::fprintf(stderr, "the file has %lld bytes, not %lld\n", QFile(nome).size(), esperado);
        return 1;
    }
    std::printf("%s of %d titles, %d lines (s): %s\n", rotulo, titulos, linhas,
                Texto(tempos).c_str());
    std::printf("target: 1 s\n");
    return 0;
}

}  // namespace bench
