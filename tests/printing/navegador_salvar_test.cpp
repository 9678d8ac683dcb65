// "Salvar arquivo no computador" of the file viewer: the shown file lands exactly at the path
// the user chose in the save dialog, whatever that name looks like.
#include "printing/navegador.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "support/scripted_messages.h"

namespace zx::printing {
namespace {

struct CasoDestino {
    const char* destino;  // relative to the test folder
    bool ja_existe;       // a file is there before the save
};

// A name without extension is still a file name: the user typed it in a save dialog.
const CasoDestino kDestinos[] = {
    {"copia.xml", false},
    {"copia.xml", true},
    {"nota_sem_extensao", false},
    {"nota_sem_extensao", true},
    {"pasta.v2/backup", false},
    {"nova/sub/pasta/nota.xml", false},
};

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

TEST(TfrmnavegadorSalvar, TheShownFileIsWrittenAtTheChosenPathItself) {
    for (const CasoDestino& caso : kDestinos) {
        SCOPED_TRACE(std::string(caso.destino) + (caso.ja_existe ? " (replaced)" : ""));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString xml = dir.filePath(QStringLiteral("nota.xml"));
        {
            QFile f(xml);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<NFe versao=\"4.00\"/>");
        }
        const QString destino = dir.filePath(QString::fromLatin1(caso.destino));
        if (caso.ja_existe) {
            QDir().mkpath(QFileInfo(destino).absolutePath());
            QFile f(destino);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("velho");
        }
        test::messages().shown.clear();

        Tfrmnavegador janela([](const QUrl&) { return true; });
        janela.endereco = xml;
        janela.perguntaDestino = [&](QWidget*, const QString&) { return destino; };
        janela.exibeJanela = [](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("btnsalvar_arquivo"))->click();
        };
        janela.mostra();

        EXPECT_TRUE(QFileInfo(destino).isFile()) << destino.toStdString();
        EXPECT_EQ(conteudo(destino), QByteArray("<NFe versao=\"4.00\"/>"));
        // Nothing was put inside a folder of the chosen name, and the shown file stays.
        EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/nota.xml")));
        EXPECT_EQ(conteudo(xml), QByteArray("<NFe versao=\"4.00\"/>"));
        EXPECT_TRUE(test::messages().shown.empty());
    }
}

}  // namespace
}  // namespace zx::printing
