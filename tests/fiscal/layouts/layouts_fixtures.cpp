/*
 * Supplies the layout tests with documents to print and with ways to inspect the PDF that results.
 * LeFixture turns a stored XML into a TNFe; the other helpers work on the finished PDF through
 * command-line tools, pdftoppm for pixels, pdftotext for word positions and zbarimg for codes.
 * Page images are written beside the PDF, so its folder must be writable. ImagemVermelha and
 * Vermelho are a pair: one makes a picture in a colour that the other can find again on the
 * rendered page.
 */
#include "layouts_fixtures.h"

#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "fiscal/nfe/nfe_reader.h"
#include "support/processos_teste.h"

namespace zx::fiscal::testes {

// The folder is found through ZX_SOURCE_DIR. If the file can't be opened the test is marked as
// failed but goes on, so an empty document is returned instead of null and callers may dereference
// the result.
std::unique_ptr<TNFe> LeFixture(const QString& arquivo) {
    const QByteArray dir = qgetenv("ZX_SOURCE_DIR");
    QFile f(QString::fromUtf8(dir) + QStringLiteral("/tests/fixtures/danfe/") + arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "fixture ausente: " << arquivo.toStdString();
        return std::make_unique<TNFe>();
    }
    auto nfe = std::make_unique<TNFe>();
    // The reader is bound to the document by reference and LeXML fills it in place, so the text
    // must be assigned before that call.
    TNFeR r(*nfe);
    r.Leitor.AtribuiArquivo(f.readAll().toStdString());
    r.LeXML();
    return nfe;
}

QStringList CodigosNaPagina(const QString& pdf, int pagina, int dpi) {
    // With -singlefile pdftoppm adds no page number to the name, so the image is exactly
    // pagina.png, and a later call for the same folder overwrites it.
    const QString base = QFileInfo(pdf).absolutePath() + QStringLiteral("/pagina");
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
             QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
             QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    // zbarimg exits 4 when it finds nothing; that is an answer, not a failure.
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), base + QStringLiteral(".png")});
    zx::test::aguardaFim(p);
    QStringList codigos;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (!l.trimmed().isEmpty()) {
            codigos << l.trimmed();
        }
    }
    return codigos;
}

std::vector<Palavra> Palavras(const QString& pdf, int pagina) {
    const QString caixas =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina),
                 QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    // Groups 1 to 4 are the box in the order xMin, yMin, xMax, yMax and group 5 is the word, which
    // ends at the next tag.
    static const QRegularExpression kPalavra(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)<"));
    std::vector<Palavra> r;
    for (auto it = kPalavra.globalMatch(caixas); it.hasNext();) {
        const auto m = it.next();
        QString texto = m.captured(5);
        // The tool writes HTML, so an ampersand arrives escaped. Other entities are left as they
        // come.
        texto.replace(QLatin1String("&amp;"), QLatin1String("&"));
        r.push_back({texto, m.captured(1).toDouble(), m.captured(2).toDouble(),
                     m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return r;
}

Palavra Acha(const QString& pdf, int pagina, const QString& palavra, double abaixoDe) {
    for (const Palavra& p : Palavras(pdf, pagina)) {
        // The comparison is strict and uses the top of the word. The default of -1 therefore
        // accepts a word at the very top of the page, where y0 is 0.
        if (p.texto == palavra && p.y0 > abaixoDe) {
            return p;
        }
    }
    ADD_FAILURE() << palavra.toStdString() << " não está na página " << pagina;
    return {palavra, 0, 0, 0, 0};
}

// A page rendered at 72 dpi: one pixel per point.
QImage PaginaEmImagem(const QString& pdf, int pagina) {
    // The page number is part of the name, so images of several pages can exist side by side.
    const QString base = QFileInfo(pdf).absolutePath() + QStringLiteral("/px%1").arg(pagina);
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
             QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
             QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

// Where a red watermark lands on a page (points), as the page's pixels show it.
QRectF Vermelho(const QImage& img) {
    // The bounds start inverted, so the first red pixel sets all four, and x1 still at -1
    // afterwards means that none was found.
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // Thresholds instead of an exact match, because scaling and smoothing blend the colour
            // a little at the edges.
            if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    // The far edge is moved one past the last pixel so that the size counts pixels: a single red
    // pixel at (10, 20) gives a rectangle from (10, 20) to (11, 21), 1 by 1.
    return x1 < 0 ? QRectF() : QRectF(QPointF(x0, y0), QPointF(x1 + 1, y1 + 1));
}

// Writes a plain red picture of that size (the colour Vermelho looks for) into the folder.
QString ImagemVermelha(const QTemporaryDir& pasta, int largura, int altura) {
    const QString arquivo =
        pasta.filePath(QStringLiteral("vermelha%1x%2.png").arg(largura).arg(altura));
    QImage vermelha(largura, altura, QImage::Format_RGB32);
    vermelha.fill(Qt::red);
    EXPECT_TRUE(vermelha.save(arquivo));
    return arquivo;
}

}  // namespace zx::fiscal::testes
