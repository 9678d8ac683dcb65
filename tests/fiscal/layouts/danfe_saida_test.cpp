// What the DANFE component's settings do to the PDF it writes: the form each layout type
// chooses, the margins, the logo (a file or its bytes) and a folder that cannot be made.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/dfe_excecao.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;

QString PdfDe(TZxNFeDANFeRL& danfe, const TNFe& nfe, const QTemporaryDir& dir) {
    danfe.Relogio = [] { return QDateTime(QDate(2024, 3, 20), QTime(10, 0, 0)); };
    danfe.MostraStatus = false;
    danfe.DefinePathPDF(dir.path());
    danfe.ImprimirDANFEPDF(&nfe);
    return danfe.ArquivoPDF();
}

// The landscape and the simplified types have their own forms; every other type of an NF-e
// prints the portrait one, except the NFC-e type, which prints the consumer receipt.
TEST(SaidaDANFE, EachLayoutTypeWritesItsOwnForm) {
    const auto nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
    ASSERT_EQ(nfe->ide.mod, 55);
    struct Caso {
        TdfeTipoImpressao tipo;
        const char* pagina;  // pdfinfo's page size, rounded to whole points
        const char* texto;   // a caption only that form prints
    };
    const Caso casos[] = {
        {tiRetrato, "595 x 842", "RECEBEMOS DE"},
        {tiSemGeracao, "595 x 842", "RECEBEMOS DE"},
        {tiMsgEletronica, "595 x 842", "RECEBEMOS DE"},
        {tiPaisagem, "842 x 595", "RECEBEMOS DE"},
        {tiSimplificado, "255 x", "DANFE SIMPLIFICADO"},
        {tiNFCe, "213 x", "DANFE NFC-e - Documento Auxiliar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        QTemporaryDir dir;
        TZxNFeDANFeRL danfe;
        danfe.DefineTipoDANFE(c.tipo);
        const QString pdf = PdfDe(danfe, *nfe, dir);
        const QString tamanho = pdfInfo(pdf, QStringLiteral("Page size"));
        QString arredondado;
        for (const QString& parte : tamanho.split(u' ', Qt::SkipEmptyParts)) {
            bool numero = false;
            const double v = parte.toDouble(&numero);
            arredondado += (arredondado.isEmpty() ? QString() : QStringLiteral(" ")) +
                           (numero ? QString::number(qRound(v)) : parte);
        }
        EXPECT_TRUE(arredondado.startsWith(QLatin1String(c.pagina))) << tamanho.toStdString();
        EXPECT_TRUE(pdfText(pdf).simplified().contains(QLatin1String(c.texto), Qt::CaseInsensitive))
            << pdfText(pdf).left(600).toStdString();
    }
}

// The margins (centimetres) move the whole form: one more centimetre on the left and on top
// moves the receipt stub's first word by 10 mm both ways.
TEST(SaidaDANFE, TheMarginsMoveTheForm) {
    const auto nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
    QTemporaryDir a, b;
    TZxNFeDANFeRL padrao;
    const Palavra antes = Acha(PdfDe(padrao, *nfe, a), 1, QStringLiteral("RECEBEMOS"));
    TZxNFeDANFeRL largo;
    largo.MargemEsquerda = padrao.MargemEsquerda + 1;
    largo.MargemSuperior = padrao.MargemSuperior + 1;
    const Palavra depois = Acha(PdfDe(largo, *nfe, b), 1, QStringLiteral("RECEBEMOS"));
    const double dezMm = 72.0 / 2.54;
    EXPECT_NEAR(depois.x0 - antes.x0, dezMm, 0.5);
    EXPECT_NEAR(depois.y0 - antes.y0, dezMm, 0.5);
}

// The logo is a file name or the picture's bytes themselves; either prints the same picture,
// and text that is no picture prints the emitter block without one.
TEST(SaidaDANFE, TheLogoComesFromAFileOrFromItsBytes) {
    const auto nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
    QTemporaryDir pasta;
    const QString arquivo = ImagemVermelha(pasta, 120, 60);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    struct Caso {
        const char* nome;
        QString logo;
        bool impresso;
    };
    const Caso casos[] = {
        {"file", arquivo, true},
        {"bytes", QString::fromLatin1(bytes), true},
        {"no picture", QStringLiteral("logotipo.png"), false},
        {"none", QString(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        TZxNFeDANFeRL danfe;
        danfe.Logo = c.logo;
        const QString pdf = PdfDe(danfe, *nfe, dir);
        EXPECT_EQ(!Vermelho(PaginaEmImagem(pdf, 1)).isEmpty(), c.impresso);
    }
}

// A PDF folder that cannot be made (a file stands where it should be) stops the PDF with the
// component's message; nothing is named as written.
TEST(SaidaDANFE, AFolderThatCannotBeMadeStopsThePdfWithItsName) {
    const auto nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
    QTemporaryDir dir;
    const QString arquivo = dir.path() + QStringLiteral("/ocupado");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TZxNFeDANFeRL danfe;
    danfe.MostraStatus = false;
    danfe.DefinePathPDF(arquivo + QStringLiteral("/pdf"));
    try {
        danfe.ImprimirDANFEPDF(nfe.get());
        FAIL() << "the PDF was written";
    } catch (const EZxDFeException& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Erro ao gerar PDF. Diretório: ") +
                                                   arquivo +
                                                   QStringLiteral("/pdf não pode ser criado"));
    }
    EXPECT_EQ(danfe.ArquivoPDF(), QString());
}

}  // namespace
}  // namespace zx::fiscal
