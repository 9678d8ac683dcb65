/*
 * Tests of ArquivoIni against real files: each test writes or removes a file in the test
 * directory, works on it through the class, and compares either the values read back or the exact
 * bytes left on disk. Writing goes through a new ArquivoIni for each call, so what one call stored
 * must reach the file before the next can build on it.
 */
#include "common/arquivo_ini.h"
#include "support/database_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zx {
namespace {

// The file is closed when `f` goes out of scope, so its text is complete on disk before the caller
// opens the path. It is opened without the Text flag, which keeps the \r\n or \n of each test as
// given.
QString escreve(const char* nome, const QByteArray& texto) {
    const QString caminho =
        QString::fromStdString(test::tempDir()) + QLatin1Char('/') + QLatin1String(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
    return caminho;
}

TEST(ArquivoIni, ReadsKeysAsWindowsDoes) {
    // [Outra] comes first with the same key, so a reader that ignored sections would answer
    // "errado".
    const QString c =
        escreve("leitura.ini",
                "; comentário\r\n[Outra]\r\nServidor=errado\r\n[zentorix]\r\n"
                "servidor = \\\\SERVIDOR\\Dados\\Sistema \r\nDiretorio Linux=/srv/fb/\r\n"
                "Porta=\r\n");
    const ArquivoIni ini(c);
    EXPECT_TRUE(ini.existe());
    // Backslashes stay as typed; keys and sections ignore case; values are trimmed.
    EXPECT_EQ(ini.le(QStringLiteral("Zentorix"), QStringLiteral("Servidor")),
              QStringLiteral("\\\\SERVIDOR\\Dados\\Sistema"));
    EXPECT_EQ(ini.le(QStringLiteral("Zentorix"), QStringLiteral("Diretorio Linux")),
              QStringLiteral("/srv/fb/"));
    // A key present with nothing after the equals sign is an empty value, not a missing one: the
    // default "x" is used just for Empresa below, which has no line at all.
    EXPECT_EQ(ini.le(QStringLiteral("Zentorix"), QStringLiteral("Porta"), QStringLiteral("x")),
              QString());
    EXPECT_EQ(ini.le(QStringLiteral("Zentorix"), QStringLiteral("Empresa"), QStringLiteral("x")),
              QStringLiteral("x"));
}

TEST(ArquivoIni, WritingReplacesOneKeyAndKeepsTheRest) {
    const QString c =
        escreve("escrita.ini", "[Zentorix]\nEmpresa=1\nServidor=/a\n\n[Outra]\nServidor=/b\n");
    // Three cases of writing: an existing key is replaced in place and takes the spelling of the
    // call (Servidor becomes servidor), a new key goes after the last key of its section and
    // before the blank line, and a new section goes to the end. The Servidor of [Outra] must stay
    // /b.
    ArquivoIni(c).grava(QStringLiteral("Zentorix"), QStringLiteral("servidor"),
                        QStringLiteral("/novo"));
    ArquivoIni(c).grava(QStringLiteral("Zentorix"), QStringLiteral("Usuario_padrao"),
                        QStringLiteral("3"));
    ArquivoIni(c).grava(QStringLiteral("Nova"), QStringLiteral("Chave"), QStringLiteral("v"));
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        f.readAll(),
        QByteArray(
            "[Zentorix]\nEmpresa=1\nservidor=/novo\nUsuario_padrao=3\n\n[Outra]\nServidor=/b\n"
            "[Nova]\nChave=v\n"));
}

TEST(ArquivoIni, AMissingFileReadsEmptyAndIsCreatedOnWrite) {
    const QString c = QString::fromStdString(test::tempDir()) + QStringLiteral("/nao_existe.ini");
    // Drops what an earlier run may have left, or existe() below could find a file.
    QFile::remove(c);
    EXPECT_FALSE(ArquivoIni(c).existe());
    ArquivoIni(c).grava(QStringLiteral("Zentorix"), QStringLiteral("Servidor"),
                        QStringLiteral("C:\\Sistema"));
    EXPECT_EQ(ArquivoIni(c).le(QStringLiteral("Zentorix"), QStringLiteral("Servidor")),
              QStringLiteral("C:\\Sistema"));
}

}  // namespace
}  // namespace zx
