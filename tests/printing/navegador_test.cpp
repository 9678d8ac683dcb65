/*
 * Checks what Tfrmnavegador makes of the text in endereco: a web address goes to the opener given
 * to the constructor, an existing file goes to a dialog whose button copies it, and the other
 * texts tried here make mostra() throw. Lambdas stand in for the desktop and the user: the opener
 * records or refuses the URL, exibeJanela receives the built dialog and clicks in it, and
 * perguntaDestino supplies the path to save to. They have to be in place before mostra(), which
 * calls them while it runs.
 */
#include "printing/navegador.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "support/scripted_messages.h"

#include <stdexcept>

namespace zx::printing {
namespace {

struct Caso {
    const char* endereco;
    const char* aberto;  // nullptr: refused
};

const Caso kCasos[] = {
    {"https://www.fazenda.pr.gov.br/nfce/qrcode?p=4124|2|1|1|ABC",
     "https://www.fazenda.pr.gov.br/nfce/qrcode?p=4124%7C2%7C1%7C1%7CABC"},
    {"  http://www.nfce.fazenda.sp.gov.br/consulta  ",
     "http://www.nfce.fazenda.sp.gov.br/consulta"},
    {"javascript:alert(1)", nullptr},
    {"file:///etc/passwd", nullptr},
    {"ftp://exemplo.com.br/a", nullptr},
    {"https://", nullptr},
    {"/nao/existe.xml", nullptr},
    {"", nullptr},
};

TEST(Tfrmnavegador, OpensWebAddressesAndRefusesEverythingElse) {
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.endereco);
        QList<QUrl> abertos;
        Tfrmnavegador janela([&abertos](const QUrl& url) {
            abertos << url;
            return true;
        });
        janela.endereco = QString::fromUtf8(caso.endereco);
        // podeSalvar() answers from endereco before mostra() has run, and a web address is nothing
        // to save.
        EXPECT_FALSE(janela.podeSalvar());
        if (caso.aberto == nullptr) {
            EXPECT_THROW(janela.mostra(), std::runtime_error);
            EXPECT_TRUE(abertos.isEmpty());
            continue;
        }
        janela.mostra();
        ASSERT_EQ(abertos.size(), 1);
        EXPECT_EQ(abertos[0].toString(QUrl::FullyEncoded), QString::fromUtf8(caso.aberto));
    }
}

TEST(Tfrmnavegador, AnExistingFileOpensInTheViewerFromWhichItIsSaved) {
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("nota.xml"));
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NFe/>");
    f.close();
    // QFile::copy does not overwrite an existing file, so a target with other bytes shows that
    // replacing it is taken care of.
    QFile antigo(dir.filePath(QStringLiteral("copia/destino.xml")));
    QDir().mkpath(dir.filePath(QStringLiteral("copia")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("velho");
    antigo.close();

    QList<QUrl> abertos;
    Tfrmnavegador janela([&abertos](const QUrl& url) {
        abertos << url;
        return true;
    });
    janela.endereco = xml;
    EXPECT_TRUE(janela.podeSalvar());
    QStringList propostos;
    janela.perguntaDestino = [&](QWidget*, const QString& nome) {
        propostos << nome;
        return dir.filePath(QStringLiteral("copia/destino.xml"));
    };
    QString titulo, texto, botao;
    bool habilitado = false;
    janela.exibeJanela = [&](QDialog& d) {
        titulo = d.windowTitle();
        texto = d.findChild<QPlainTextEdit*>(QStringLiteral("navegador"))->toPlainText();
        auto* salvar = d.findChild<QPushButton*>(QStringLiteral("btnsalvar_arquivo"));
        botao = salvar->text();
        habilitado = salvar->isEnabled();
        salvar->click();
    };
    janela.mostra();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(titulo, xml);
    EXPECT_EQ(texto, QStringLiteral("<NFe/>"));
    EXPECT_EQ(botao, QStringLiteral("Salvar arquivo no computador"));
    EXPECT_TRUE(habilitado);
    // The dialog is asked for a path once and is offered the bare file name, without its folder.
    EXPECT_EQ(propostos, QStringList{QStringLiteral("nota.xml")});
    // The copy replaces what was there; the shown file stays.
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), QByteArray("<NFe/>"));
    EXPECT_TRUE(QFileInfo::exists(xml));
    EXPECT_TRUE(test::messages().shown.empty());
}

TEST(Tfrmnavegador, AFileGoneBeforeSavingIsReportedAndNothingIsCopied) {
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("nota.xml"));
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Tfrmnavegador janela;
    janela.endereco = xml;
    const QString destino = dir.filePath(QStringLiteral("salvo.xml"));
    janela.perguntaDestino = [&](QWidget*, const QString&) { return destino; };
    janela.exibeJanela = [&](QDialog& d) {
        // The file has to exist when mostra() looks at endereco, otherwise the address would be
        // refused. It is therefore removed once the dialog is up, just before the click.
        QFile::remove(xml);
        d.findChild<QPushButton*>(QStringLiteral("btnsalvar_arquivo"))->click();
    };
    janela.mostra();
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Arquivo não encontrado!"));
    EXPECT_FALSE(QFileInfo::exists(destino));

    // Cancelled: neither a copy nor a message.
    janela.perguntaDestino = [](QWidget*, const QString&) { return QString(); };
    janela.salva_arquivo();
    // The file is still gone, so the unchanged count also shows that an empty path ends the save
    // before the file is looked for.
    EXPECT_EQ(test::messages().shown.size(), 1u);
}

TEST(Tfrmnavegador, ADesktopThatCannotOpenTheAddressIsReported) {
    // The opener's false result must reach the caller as an exception.
    Tfrmnavegador janela([](const QUrl&) { return false; });
    janela.endereco = QStringLiteral("https://www.nfe.fazenda.gov.br/portal");
    EXPECT_THROW(janela.mostra(), std::runtime_error);
}

}  // namespace
}  // namespace zx::printing
