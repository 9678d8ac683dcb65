/*
 * Draws rows of product labels and delivers label pages to their port, a printer or a growing PDF
 * file. Labels gather in a static row until fecha_linha_etiquetas_produto lays them out by
 * position on one page and hands it to envia_pagina_etiquetas. That function prints the page at
 * once, or keeps it in a static map keyed by port and writes the whole PDF again with the pages
 * kept so far. The stored time and size of the file tell the next call whether the document
 * continues or starts over.
 */
#include "biblioteca_relatorios/etiquetas_produto.h"

#include "platform/report/barcode.h"
#include "platform/report/pdf_output.h"
#include "platform/report/printer_output.h"
#include "platform/report/report.h"
#include "platform/ui/formato.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace zx::biblioteca {
namespace {

using namespace report;

// One label of 50 x 30 mm, 2 mm apart from the next of its row.
constexpr double kLarguraEtiquetaMm = 50.0;
constexpr double kAlturaEtiquetaMm = 30.0;
constexpr double kPassoEtiquetaMm = 52.0;
// The bars are drawn at a fixed module width, centred: zbar and the shop scanners want
// wide quiet zones more than wide bars.
constexpr double kModuloPx = 1.5;

using Linha = std::vector<EtiquetaProduto>;

LinhaEtiquetas<EtiquetaProduto>& linha_atual() {
    static LinhaEtiquetas<EtiquetaProduto> linha;
    return linha;
}

// The pages sent into each PDF file, and how the file stood when last written.
struct ArquivoEtiquetas {
    std::vector<std::unique_ptr<Report>> paginas;
    QDateTime escrito;
    qint64 tamanho = -1;
};

std::map<QString, ArquivoEtiquetas>& arquivos() {
    static std::map<QString, ArquivoEtiquetas> a;
    return a;
}

void desenha(Band& b, const EtiquetaProduto& e) {
    // Positions count from 1, and 0 is drawn in the first place too: position 3 starts at 2 x 52 =
    // 104 mm.
    const double x = mmToPx(kPassoEtiquetaMm) * (std::max(e.posicao, 1) - 1);
    const double w = mmToPx(kLarguraEtiquetaMm);
    const QString n = QString::number(e.posicao);
    b.add(Element::label(QStringLiteral("empresa") + n, {x + 4, 2, w - 8, 10}, e.empresa,
                         Font{QStringLiteral("Arial"), 5.5}));
    Element descricao = Element::label(QStringLiteral("descricao") + n, {x + 4, 12, w - 8, 22},
                                       e.descricao, Font{QStringLiteral("Arial"), 7, true});
    descricao.wordWrap = true;
    b.add(descricao);
    if (!e.codigo_barra.trimmed().isEmpty()) {
        // Encoded here only to learn the width in modules: 80 modules take 80 x 1.5 = 120 px.
        // Longer codes are narrowed to the label width less 12 px, so the bars stay inside their
        // own label.
        const BarcodeShape forma = encodeBarcode(BarcodeKind::Code128, e.codigo_barra.trimmed());
        const double largura = std::min(forma.width * kModuloPx, w - 12);
        Element barras = Element::barcodeOf(QStringLiteral("barras") + n,
                                            {x + (w - largura) / 2, 36, largura, 34},
                                            BarcodeKind::Code128, e.codigo_barra.trimmed());
        barras.showBarcodeText = true;
        b.add(barras);
    }
    if (!e.unidade_calculo.trimmed().isEmpty()) {
        b.add(
            Element::label(QStringLiteral("unidade") + n, {x + 4, 94, w / 2, 12},
                           QStringLiteral("R$ ") +
                               ui::formataNumero(e.preco_unidade_calculo, QStringLiteral(",0.00")) +
                               QStringLiteral(" / ") + e.unidade_calculo.trimmed(),
                           Font{QStringLiteral("Arial"), 6}));
    }
    b.add(
        Element::label(QStringLiteral("preco") + n, {x + w / 2 - 8, 88, w / 2 + 4, 20},
                       QStringLiteral("R$ ") + ui::formataNumero(e.preco, QStringLiteral(",0.00")),
                       Font{QStringLiteral("Arial"), 12, true}, Align::Right));
}

// One page per row, as wide as the row's last position.
std::unique_ptr<Report> relatorio(const Linha& linha, const QString& modelo) {
    auto r = std::make_unique<Report>();
    r->title = modelo;
    int posicoes = 1;
    // The highest position sets the width, not the number of labels: positions 1 and 3 alone give
    // 3 x 52 = 156 mm, with the middle place left blank.
    for (const auto& e : linha) {
        posicoes = std::max(posicoes, e.posicao);
    }
    r->page = PageSetup::custom(kPassoEtiquetaMm * posicoes, kAlturaEtiquetaMm);
    r->page.marginLeftMm = r->page.marginRightMm = r->page.marginTopMm = r->page.marginBottomMm =
        0.0;
    Band& b =
        r->addBand(BandKind::Title, QStringLiteral("etiquetas"), mmToPx(kAlturaEtiquetaMm) - 1);
    for (const auto& e : linha) {
        desenha(b, e);
    }
    return r;
}

}  // namespace

void guarda_etiqueta_produto(const EtiquetaProduto& etiqueta) {
    linha_atual().guarda(etiqueta);
}

void fecha_linha_etiquetas_produto(const QString& modelo, const QString& porta) {
    // The row is emptied before the page is laid out, so the labels of a failed print do not turn
    // up in the next row.
    linha_atual().fecha(porta, QStringLiteral("Etiquetas dos Produtos"),
                        [&](const Linha& linha) { return relatorio(linha, modelo); });
}

void envia_pagina_etiquetas(std::unique_ptr<Report> pagina, const QString& porta, const QString& titulo) {
    if (!porta.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        PrintOptions opcoes;
        opcoes.printerName = porta;
        opcoes.documentName = titulo;
        // Job gets a plain pointer; `pagina` keeps the ownership and frees the page when this
        // function returns.
        printJob(Job{{pagina.get()}, {}}, opcoes);
        return;
    }
    // A file someone else wrote or removed starts a new document.
    ArquivoEtiquetas& a = arquivos()[porta];
    const QFileInfo antes(porta);
    if (!antes.exists() || antes.lastModified() != a.escrito || antes.size() != a.tamanho) {
        a.paginas.clear();
    }
    // Pages stay in memory because the PDF is written whole each time: the third row sent to an
    // untouched file writes three pages.
    a.paginas.push_back(std::move(pagina));
    Job job;
    for (const auto& p : a.paginas) {
        job.reports.push_back(p.get());
    }
    PdfInfo info;
    info.title = titulo;
    info.creator = QStringLiteral("Zentorix");
    writePdf(job, porta, info);
    // A new QFileInfo is needed, as `antes` may hold cached values from before the write. The next
    // call compares the file with these two values.
    const QFileInfo depois(porta);
    a.escrito = depois.lastModified();
    a.tamanho = depois.size();
}

}  // namespace zx::biblioteca
