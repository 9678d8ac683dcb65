#include "printing/navegador.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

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

TEST(Tfrmnavegador, AnExistingFileOpensAndCanBeSaved) {
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("nota.xml"));
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NFe/>");
    f.close();
    QList<QUrl> abertos;
    Tfrmnavegador janela([&abertos](const QUrl& url) {
        abertos << url;
        return true;
    });
    janela.endereco = xml;
    EXPECT_TRUE(janela.podeSalvar());
    janela.mostra();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0], QUrl::fromLocalFile(xml));
}

TEST(Tfrmnavegador, ADesktopThatCannotOpenTheAddressIsReported) {
    Tfrmnavegador janela([](const QUrl&) { return false; });
    janela.endereco = QStringLiteral("https://www.nfe.fazenda.gov.br/portal");
    EXPECT_THROW(janela.mostra(), std::runtime_error);
}

}  // namespace
}  // namespace zx::printing
