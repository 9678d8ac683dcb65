// A page printed from a template file: the file's WIN1252 bytes read as the installation wrote
// them, and the page completed by the same count every text-mode document uses, control lines,
// the repeat marker and each repetition included.

#include "common/impressao_dos.h"
#include "common/uglobal.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx {
namespace {

class PaginaModeloDosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        modelo = dir.filePath(QStringLiteral("modelo.txt"));
        saida = dir.filePath(QStringLiteral("lpt1.txt"));
    }
    void grava(const QByteArray& bytes) {
        QFile f(modelo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray impresso() {
        QFile f(saida);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir;
    QString modelo;
    QString saida;
};

// Blank lines at the end of the output (a completion line is one blank and a line end).
int brancasNoFim(const QByteArray& texto) {
    int n = 0;
    QByteArray resto = texto;
    while (resto.endsWith(" \r\n")) {
        ++n;
        resto.chop(3);
    }
    return n;
}

TEST_F(PaginaModeloDosTest, ControlLinesAndTheRepeatMarkerCountTowardsTheFormLength) {
    // 30 template lines: two control lines, the marker, the row line and 26 plain lines.
    QByteArray bytes = "#15\r\nCABECALHO\r\n<repete>\r\nITEM ____\r\n";
    for (int i = 0; i < 25; ++i) {
        bytes += "LINHA\r\n";
    }
    bytes += "#18\r\n";
    grava(bytes);
    QStringList linhas;
    ASSERT_TRUE(le_modelo_dos(modelo, linhas));
    ASSERT_EQ(linhas.size(), 30);

    struct Caso {
        int linhas_da_lista;
        int brancas;  // half sheet of 33: 33 - count + 1
    } const casos[] = {{1, 4}, {3, 2}, {0, 5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas_da_lista);
        QFile::remove(saida);
        limpa_campos_impressao_dos();
        for (int k = 1; k <= c.linhas_da_lista; ++k) {
            define_valor_impressao_dos(k, QString::number(k));
        }
        ArquivoImpressaoDos arquivo(saida);
        imprime_pagina_modelo_dos(arquivo, linhas, c.linhas_da_lista, 33, 66);
        arquivo.fecha();
        const QByteArray texto = impresso();
        EXPECT_EQ(brancasNoFim(texto), c.brancas) << texto.toStdString();
        EXPECT_EQ(texto.count("ITEM "), c.linhas_da_lista);
    }
}

TEST_F(PaginaModeloDosTest, TheTemplateIsReadAsWin1252) {
    grava("T\xcdTULOS EM ABERTO - \xc9 \xe7\xe3o\r\n");
    QStringList linhas;
    ASSERT_TRUE(le_modelo_dos(modelo, linhas));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0], QStringLiteral("TÍTULOS EM ABERTO - É ção"));
}

}  // namespace
}  // namespace zx
