#pragma once

#include <QRectF>
#include <QString>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "fiscal/nfe/nfe.h"
#include "platform/report/report_fixtures.h"

namespace zx::fiscal::testes {

using report::testing::pdfInfo;
using report::testing::pdfText;
using report::testing::runTool;

// Reads one of the documents under tests/fixtures/danfe.
std::unique_ptr<TNFe> LeFixture(const QString& arquivo);

// Renders a page of a PDF and returns what zbarimg decodes on it ("CODE-128:...", "QR-Code:...").
QStringList CodigosNaPagina(const QString& pdf, int pagina, int dpi = 200);

// A word of a page as pdftotext -bbox reports it (points from the page's top-left corner).
struct Palavra {
    QString texto;
    double x0, y0, x1, y1;
};
std::vector<Palavra> Palavras(const QString& pdf, int pagina);
// The first word of a page with that text (below `abaixoDe` points, when given).
Palavra Acha(const QString& pdf, int pagina, const QString& palavra, double abaixoDe = -1);

// A page rendered at 72 dpi: one pixel per point.
QImage PaginaEmImagem(const QString& pdf, int pagina);
// Where a red watermark lands on a page (points), as the page's pixels show it.
QRectF Vermelho(const QImage& img);
// Writes a plain red picture of that size (the colour Vermelho looks for) into the folder.
QString ImagemVermelha(const QTemporaryDir& pasta, int largura, int altura);

}  // namespace zx::fiscal::testes
