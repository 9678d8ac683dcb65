#pragma once
// A CNAB 240 remittance written in a temporary folder and read back as its lines, each checked
// for its width and its CR LF, and a field taken by the positions the bank's tables count.

#include "finance/boletos/gbCobranca.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zx::test {

// `titulos` adds the file's titles; the lines come back without their CR LF.
inline std::vector<QByteArray> remessa240_linhas(const QString& arquivo, int numero, const QDateTime& quando,
                                                 const std::function<void(TgbCobranca&)>& titulos) {
    QTemporaryDir pasta;
    EXPECT_TRUE(pasta.isValid());
    TgbCobranca cobranca;
    cobranca.NomeArquivo = pasta.filePath(arquivo);
    cobranca.NumeroArquivo = numero;
    cobranca.DataArquivo = data_hora(quando);
    cobranca.LayoutArquivo = laCNAB240;
    titulos(cobranca);
    EXPECT_TRUE(cobranca.GeraArquivoRemessa());
    QFile f(cobranca.NomeArquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<QByteArray> linhas;
    for (const QByteArray& l : f.readAll().split('\n')) {
        if (l.isEmpty())
            continue;
        EXPECT_TRUE(l.endsWith('\r'));
        linhas.push_back(l.chopped(1));
        EXPECT_EQ(linhas.back().size(), 240);
    }
    return linhas;
}

// From 1, both ends included.
inline std::string remessa240_campo(const std::vector<QByteArray>& linhas, int linha, int de, int ate) {
    if (linha > static_cast<int>(linhas.size()))
        return "<no line>";
    return linhas[static_cast<std::size_t>(linha - 1)].mid(de - 1, ate - de + 1).toStdString();
}

}  // namespace zx::test
