// A file copied onto itself, under whatever spelling of its path, is never lost by the move.
#include "common/arquivos_processos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zx {
namespace {

// A move deletes its source after copying, so when both paths name one file that delete would take
// the only copy. The destination may be a file or a folder; for a folder such as "mes" the file
// keeps its name inside it.
TEST(CopiaArquivoSobreSi, AMoveOntoItselfKeepsTheFileAndItsFolder) {
    struct Caso {
        const char* nome;
        const char* destino;  // relative to the temporary folder
        bool exclui_origem;
        bool remove_pasta_vazia;
    } const casos[] = {
        {"the same path", "mes/a.xml", true, false},
        {"its own folder", "mes", true, true},
        {"its own folder with a final slash", "mes/", true, true},
        {"a dotted spelling", "mes/./a.xml", true, true},
        {"through the parent", "outra/../mes/a.xml", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        QDir().mkpath(pasta.filePath("mes"));
        // This folder must exist for "outra/../mes" to resolve on disk.
        QDir().mkpath(pasta.filePath("outra"));
        const QString arquivo = pasta.filePath("mes/a.xml");
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<nfeProc/>");
        }
        copia_arquivo(arquivo, pasta.filePath(c.destino), c.exclui_origem, c.remove_pasta_vazia);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the file is gone";
        EXPECT_EQ(f.readAll(), "<nfeProc/>");
        EXPECT_TRUE(QFileInfo(pasta.filePath("mes")).isDir());
        // No working file with the .copiando suffix may stay beside the original.
        EXPECT_FALSE(QFileInfo::exists(arquivo + ".copiando"));
    }
}

// The counterpart of the test above: keeping a file moved onto itself must not stop a real move
// from deleting its source.
TEST(CopiaArquivoSobreSi, AMoveToAnotherFolderStillTakesTheSource) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QDir().mkpath(pasta.filePath("entrada"));
    {
        QFile f(pasta.filePath("entrada/a.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The folder "mes" was not created beforehand, so the call has to make it. "entrada" held just
    // this file and is removed once empty.
    copia_arquivo(pasta.filePath("entrada/a.xml"), pasta.filePath("mes"), true, true);
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath("mes/a.xml")));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("entrada/a.xml")));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("entrada")));
}

}  // namespace
}  // namespace zx
