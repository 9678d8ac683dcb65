/*
 * Prints product labels as a report whose detail row holds several labels side by side.
 * `geometria` gives the page, the columns and their step; `desenha` creates each column's elements
 * once, with the column number in their names. Before each row prints, `preenche` finds those
 * elements by name and gives them the texts of that row's labels. The class joins these parts and
 * owns the labels, the row source and the report, while the `layout_` functions turn a model's
 * name into a layout.
 */
#include "printing/etiquetas_produto_layouts.h"

#include "common/codigo_barras.h"
#include "platform/report/row_source.h"
#include "platform/ui/formato.h"

#include <algorithm>

namespace zx::printing {
namespace etiquetas_layouts {

using namespace report;

// Model names are compared whole, accents and case included; an unknown one ends up as `Nenhum`.
const QString kA4 = QStringLiteral("ETIQUETA A4 9X3");
const QString kA4SemBordas = QStringLiteral("ETIQUETA A4 9X3 (SEM BORDAS)");
const QString kQuarvel = QStringLiteral("ETIQUETA QUARVEL 3 COLUNAS");
const QString kTornival = QStringLiteral("ETIQUETA PREÇO TORNIVAL 2 COLUNAS");
const QString kArgox = QStringLiteral("ETIQUETA ARGOX");

// Font heights of the layouts are in pixels at 96 dpi.
Font fonte(double px, bool negrito = false, const QString& familia = QStringLiteral("Arial")) {
    // 72 points over 96 pixels is 0.75, so a height of 16 px becomes 12 points.
    return Font{familia, px * 0.75, negrito};
}

QString preco(double valor) {
    return ui::formataNumero(valor, QStringLiteral(",0.00"));
}

// Where the labels of a row start, and the elements of one label, named with its column.
struct Geometria {
    PageSetup pagina;
    int colunas = 3;
    double passo = 0;   // from one label's left edge to the next one's (px)
    double altura = 0;  // of a row of labels (px)
};

// "preco" in column 2 becomes "preco_2". `desenha` and `preenche` must use the same base name, or
// the text does not reach its element.
QString nome(const char* base, int coluna) {
    return QString::fromLatin1(base) + QLatin1Char('_') + QString::number(coluna);
}

// Ean13 is only the starting kind; `mostraBarras` sets the real one for each label.
Element barras(int coluna, QRectF rect) {
    Element e = Element::barcodeOf(nome("barras", coluna), rect, BarcodeKind::Ean13, {});
    // Scanners want white on both sides; the layouts leave little between labels.
    e.quietZone = 10;
    return e;
}

// A barcode that nothing can draw (no text, or characters Code 128 lacks) is left out.
void mostraBarras(Element& e, const QString& texto) {
    // Only characters 32 to 126 pass, so a code with an accented letter hides its bars.
    const QString t = texto.trimmed();
    const bool ascii = std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() > 31 && c.unicode() < 127; });
    e.visible = !t.isEmpty() && ascii;
    e.text = t;
    e.barcode = tipo_barras_etiqueta(t);
}

Geometria geometria(LayoutEtiquetas layout) {
    Geometria g;
    // Called after `pagina` is assigned, since that assignment replaces the whole setup and would
    // wipe out margins set earlier.
    const auto margens = [&g](double esquerda, double topo, double direita, double base) {
        g.pagina.marginLeftMm = esquerda;
        g.pagina.marginTopMm = topo;
        g.pagina.marginRightMm = direita;
        g.pagina.marginBottomMm = base;
    };
    switch (layout) {
        case LayoutEtiquetas::Rl:
            g.pagina = PageSetup::a4();
            margens(3.5, 13, 0, 0);
            // The three labels share what the left margin and two gaps of 2 mm leave: (210 - 3.5 -
            // 4) / 3 = 67.5 mm each, and a step of 69.5 mm.
            g.passo = mmToPx((210.0 - 3.5 - 2 * 2.0) / 3 + 2.0);
            g.altura = 95;
            break;
        case LayoutEtiquetas::Preco2Colunas:
            g.pagina = PageSetup::custom(103, 17.5);
            margens(2, 1.25, 2, 1.25);
            g.colunas = 2;
            // Across the 103 mm page: 2 of margin, 48 of label, 2.8 of gap, 48 of label and 2 of
            // margin make 102.8 mm.
            g.passo = mmToPx(48 + 2.8);
            g.altura = 55;
            break;
        case LayoutEtiquetas::TresColunas:
            g.pagina = PageSetup::custom(110, 27);
            margens(2, 1, 0, 0);
            // The labels touch: 2 mm of margin and three times 36 mm fill the 110 mm exactly.
            g.passo = mmToPx(36);
            g.altura = 97;
            break;
        case LayoutEtiquetas::A4_9x3:
            g.pagina = PageSetup::a4();
            margens(5, 13, 0, 0);
            g.passo = mmToPx(64 + 2);
            g.altura = 118;
            break;
        case LayoutEtiquetas::A4_9x3_sem_bordas:
            g.pagina = PageSetup::a4();
            margens(0, 1.8, 0, 0);
            g.passo = mmToPx(69);
            // 32.8 mm, kept just under so that nine rows fit the sheet.
            g.altura = 123.5;
            break;
        case LayoutEtiquetas::Nenhum:
            break;
    }
    return g;
}

// The elements of the label in column `c` (from 1), its left edge at `x`.
void desenha(Band& b, LayoutEtiquetas layout, int c, double x) {
    switch (layout) {
        case LayoutEtiquetas::Rl: {
            // The label widths in this function repeat those behind the steps in `geometria`;
            // change both together, or neighbouring labels overlap or drift.
            const double w = mmToPx((210.0 - 3.5 - 2 * 2.0) / 3);
            b.add(Element::label(nome("codigo", c), {x, 4, w - 92, 20}, {}, fonte(16)));
            // The price box is 88 px wide and starts 92 px before the label's right edge, which
            // leaves 4 px free; the code above it takes the remaining width.
            b.add(Element::label(nome("preco", c), {x + w - 92, 4, 88, 20}, {}, fonte(16, true), Align::Right));
            b.add(Element::label(nome("descricao", c), {x, 32, 249, 20}, {}, fonte(16)));
            b.add(Element::label(nome("localizacao", c), {x, 60, 249, 19}, {}, fonte(15)));
            break;
        }
        case LayoutEtiquetas::Preco2Colunas: {
            const double w = mmToPx(48);
            b.add(barras(c, {x + (w - 165) / 2, 2, 165, 31}));
            b.add(Element::label(nome("descricao", c), {x + (w - 177) / 2, 36, 177, 15}, {}, fonte(11)));
            break;
        }
        case LayoutEtiquetas::TresColunas: {
            const double w = mmToPx(36);
            const Font linha = fonte(9, true, QStringLiteral("Lucida Sans"));
            b.add(barras(c, {x + (w - 118) / 2, 2, 118, 25}));
            b.add(Element::label(nome("linha1", c), {x + (w - 121) / 2, 30, 121, 13}, {}, linha, Align::Center));
            b.add(Element::label(nome("linha2", c), {x + (w - 121) / 2, 43, 121, 13}, {}, linha, Align::Center));
            // This text is fixed: `preenche` only shows or hides it with its column.
            b.add(Element::label(nome("rs", c), {x + 6, 66, 22, 12}, QStringLiteral("R$:"), fonte(8, true)));
            b.add(Element::label(nome("preco", c), {x + 28, 58, w - 34, 26}, {}, fonte(19, true)));
            break;
        }
        case LayoutEtiquetas::A4_9x3:
        case LayoutEtiquetas::A4_9x3_sem_bordas: {
            // The two A4 sheets have the same elements in the same order; only the label width,
            // the top offset and the widths of texts and bars differ.
            const bool semBordas = layout == LayoutEtiquetas::A4_9x3_sem_bordas;
            const double w = mmToPx(semBordas ? 69 : 64);
            const double topo = semBordas ? mmToPx(1.5) : 4;
            const double texto = semBordas ? 239 : 230;
            const double largura = semBordas ? 236 : 222;
            b.add(Element::label(nome("descricao", c), {x + (w - texto) / 2, topo, texto, 16}, {}, fonte(12)));
            b.add(barras(c, {x + (w - largura) / 2, topo + 19, largura, 45}));
            b.add(Element::label(nome("preco", c), {x + (w - texto) / 2, topo + 66, texto, 26},
                                 QStringLiteral("R$ 0,00"), fonte(21, true), Align::Center));
            b.add(Element::label(nome("codigo", c), {x + (w - texto) / 2, topo + 93, texto, 15}, {}, fonte(11)));
            break;
        }
        case LayoutEtiquetas::Nenhum:
            break;
    }
}

// The label's texts into its elements; a column past the last label shows nothing.
void preenche(Band& b, LayoutEtiquetas layout, int c, const EtiquetaLayout* e) {
    const QString sufixo = QLatin1Char('_') + QString::number(c);
    // The same elements serve every row, so visibility is set anew each time; otherwise a column
    // hidden in one row would stay hidden in the next. This must come before `mostraBarras`, which
    // may hide the bars again.
    for (Element& el : b.elements) {
        if (el.name.endsWith(sufixo)) {
            el.visible = e != nullptr;
        }
    }
    if (!e) {
        return;
    }
    const auto texto = [&b, c](const char* base, const QString& t) { b.element(nome(base, c)).text = t; };
    switch (layout) {
        case LayoutEtiquetas::Rl:
            texto("codigo", QStringLiteral("Código: ") + QString::number(e->produto));
            texto("preco", preco(e->preco));
            texto("descricao", e->descricao);
            texto("localizacao", e->localizacao);
            break;
        case LayoutEtiquetas::Preco2Colunas:
            mostraBarras(b.element(nome("barras", c)), e->codigo_barra);
            texto("descricao", e->descricao);
            break;
        case LayoutEtiquetas::TresColunas: {
            const QString linhas = QString::number(e->produto) + QStringLiteral(" - ") + e->descricao;
            mostraBarras(b.element(nome("barras", c)), e->codigo_barra);
            // Code and description run on over two lines of 21 characters, cut without regard to
            // words: "15 - CADEIRA GIRATORIA PRETA" gives "15 - CADEIRA GIRATORI" and "A PRETA".
            // Anything past character 42 is not printed, and a short text leaves the second line
            // empty.
            texto("linha1", linhas.left(21));
            texto("linha2", linhas.mid(21, 21));
            texto("preco", preco(e->preco));
            break;
        }
        case LayoutEtiquetas::A4_9x3:
        case LayoutEtiquetas::A4_9x3_sem_bordas:
            texto("descricao", e->descricao);
            mostraBarras(b.element(nome("barras", c)), e->codigo_barra);
            texto("preco", QStringLiteral("R$ ") + preco(e->preco));
            texto("codigo", QStringLiteral("Cód: ") + QString::number(e->produto));
            break;
        case LayoutEtiquetas::Nenhum:
            break;
    }
}

}  // namespace etiquetas_layouts

// The Argox model has no case here and gives `Nenhum`; only `layout_geracao_etiquetas` knows it.
LayoutEtiquetas layout_impressao_etiquetas(const QString& modelo) {
    using namespace etiquetas_layouts;
    if (modelo == kQuarvel) {
        return LayoutEtiquetas::Rl;
    }
    if (modelo == kTornival) {
        return LayoutEtiquetas::Preco2Colunas;
    }
    if (modelo == kA4) {
        return LayoutEtiquetas::A4_9x3;
    }
    if (modelo == kA4SemBordas) {
        return LayoutEtiquetas::A4_9x3_sem_bordas;
    }
    return LayoutEtiquetas::Nenhum;
}

LayoutEtiquetas layout_geracao_etiquetas(const QString& modelo) {
    using namespace etiquetas_layouts;
    // Quarvel is tested before the shared lookup because here it takes the three-column layout,
    // where `layout_impressao_etiquetas` gives `Rl`.
    if (modelo == kArgox || modelo == kQuarvel) {
        return LayoutEtiquetas::TresColunas;
    }
    const LayoutEtiquetas l = layout_impressao_etiquetas(modelo);
    return l == LayoutEtiquetas::Rl ? LayoutEtiquetas::Nenhum : l;
}

bool etiqueta_leva_codigo_barra(const QString& modelo) {
    return modelo != etiquetas_layouts::kQuarvel;
}

report::BarcodeKind tipo_barras_etiqueta(const QString& texto) {
    // A code that is not a valid EAN-13, such as "ABC123", is drawn as Code 128.
    return codigo_barra_ean13_valido(texto) ? report::BarcodeKind::Ean13 : report::BarcodeKind::Code128;
}

EtiquetasProdutoLayout::EtiquetasProdutoLayout(LayoutEtiquetas layout, std::vector<EtiquetaLayout> etiquetas)
    : etiquetas_(std::move(etiquetas)) {
    using namespace etiquetas_layouts;
    const Geometria g = geometria(layout);
    colunas_ = g.colunas;
    linhas_ = std::make_unique<MemoryRowSource>(QStringList{QStringLiteral("LINHA")});
    const int total = static_cast<int>(etiquetas_.size());
    // One row for each started group of labels: 7 labels in 3 columns give rows 0, 1 and 2, and an
    // empty list gives none.
    for (int i = 0; i * colunas_ < total; ++i) {
        linhas_->append({i});
    }
    relatorio_ = std::make_unique<Report>();
    relatorio_->title = QStringLiteral("Etiquetas dos Produtos");
    relatorio_->page = g.pagina;
    // The report gets a bare pointer, so `linhas_` has to live as long as the report is used.
    relatorio_->source = linhas_.get();
    Band& b = relatorio_->addBand(BandKind::Detail, QStringLiteral("etiquetas"), g.altura);
    for (int c = 1; c <= colunas_; ++c) {
        desenha(b, layout, c, g.passo * (c - 1));
    }
    // The callback keeps `this` and reads `etiquetas_` at print time, so the object must stay
    // alive and in place until printing ends.
    b.beforePrint = [this, layout](Band& banda, Context& ctx) {
        const int linha = ctx.value(QStringLiteral("LINHA")).toInt();
        for (int c = 1; c <= colunas_; ++c) {
            // With 7 labels in 3 columns, row 2 column 1 is index 6, the last label; column 2 is
            // index 7, past the end, and gets a null pointer that blanks it.
            const std::size_t i = static_cast<std::size_t>(linha * colunas_ + c - 1);
            preenche(banda, layout, c, i < etiquetas_.size() ? &etiquetas_[i] : nullptr);
        }
    };
}

EtiquetasProdutoLayout::~EtiquetasProdutoLayout() = default;

report::Job EtiquetasProdutoLayout::job() {
    // The job only points to the report, so it must not outlive this object.
    return report::Job{{relatorio_.get()}, {}};
}

}  // namespace zx::printing
