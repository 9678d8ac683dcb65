/*
 * Builds the description of a report that a layout later reads; nothing is drawn here. The Element
 * factories fill in what their kind needs and leave the rest at the struct's defaults, Band holds
 * elements by value, and Report owns its bands, groups, sub-details and totals. Bands and elements
 * are found again by name, and a name that is not there raises Error.
 */
#include "platform/report/report.h"

#include "platform/report/error.h"

#include <QFile>
#include <QImage>

namespace zx::report {

// Landscape swaps the stored sides: A4, kept as 210 x 297, is 297 wide and 210 high.
double PageSetup::pageWidthMm() const {
    return orientation == Orientation::Portrait ? widthMm : heightMm;
}

double PageSetup::pageHeightMm() const {
    return orientation == Orientation::Portrait ? heightMm : widthMm;
}

double PageSetup::contentWidthPx() const {
    // A4 portrait with 10 mm margins: 190 mm / 25.4 * 96 = about 718 pixels.
    return mmToPx(pageWidthMm() - marginLeftMm - marginRightMm);
}

Element Element::label(QString name, QRectF rect, QString text, Font font, Align align) {
    Element e;
    e.name = std::move(name);
    e.rect = rect;
    e.text = std::move(text);
    e.font = std::move(font);
    e.align = align;
    return e;
}

Element Element::dataField(QString name, QRectF rect, QString field, Font font, Align align,
                           QString mask) {
    Element e = label(std::move(name), rect, {}, std::move(font), align);
    e.field = std::move(field);
    e.mask = std::move(mask);
    return e;
}

Element Element::systemField(QString name, QRectF rect, SystemField system, Font font,
                             Align align) {
    Element e = label(std::move(name), rect, {}, std::move(font), align);
    e.system = system;
    return e;
}

Element Element::totalField(QString name, QRectF rect, QString total, QString mask, Font font,
                            Align align) {
    Element e = label(std::move(name), rect, {}, std::move(font), align);
    e.total = std::move(total);
    // An empty mask means this default; to leave a total without a mask, clear it on the returned
    // element.
    e.mask = mask.isEmpty() ? QStringLiteral(",0.00") : std::move(mask);
    return e;
}

Element Element::memo(QString name, QRectF rect, QString text, Font font, bool autoStretch) {
    Element e = label(std::move(name), rect, std::move(text), std::move(font));
    e.kind = ElementKind::Memo;
    e.wordWrap = true;
    e.autoStretch = autoStretch;
    return e;
}

Element Element::line(QString name, QPointF from, QPointF to, double penWidth) {
    Element e;
    e.kind = ElementKind::Line;
    e.name = std::move(name);
    // Not normalised, so the direction survives: from (10, 40) to (50, 10) gives width 40 and
    // height -30.
    e.rect = QRectF(from, to);
    e.penWidth = penWidth;
    return e;
}

Element Element::box(QString name, QRectF rect, double penWidth) {
    Element e;
    e.kind = ElementKind::Box;
    e.name = std::move(name);
    e.rect = rect;
    e.penWidth = penWidth;
    return e;
}

Element Element::barcodeOf(QString name, QRectF rect, BarcodeKind kind, QString data) {
    Element e;
    e.kind = ElementKind::Barcode;
    e.name = std::move(name);
    e.rect = rect;
    e.barcode = kind;
    e.text = std::move(data);
    return e;
}

Element Element::imageOf(QString name, QRectF rect) {
    Element e;
    e.kind = ElementKind::Image;
    e.name = std::move(name);
    e.rect = rect;
    return e;
}

bool Element::loadImageFile(const QString& path) {
    // Dropped first, so a failed load leaves no image rather than the previous one.
    image.reset();
    QImage img;
    if (path.trimmed().isEmpty() || !QFile::exists(path) || !img.load(path)) {
        return false;
    }
    // Copies of the element share this one image, which is const and so cannot be changed through
    // any of them.
    image = std::make_shared<const QImage>(std::move(img));
    return true;
}

bool Element::loadImageData(const QByteArray& bytes) {
    image.reset();
    QImage img;
    if (bytes.isEmpty() || !img.loadFromData(bytes)) {
        return false;
    }
    image = std::make_shared<const QImage>(std::move(img));
    return true;
}

Band::Band(BandKind kind, QString name, double height)
    : kind(kind), name(std::move(name)), height(height) {}

// The reference holds until the next add, which may move the vector's elements.
Element& Band::add(Element element) {
    elements.push_back(std::move(element));
    return elements.back();
}

// The first match wins; of two elements with one name the second cannot be reached here.
Element& Band::element(const QString& elementName) {
    for (Element& e : elements) {
        if (e.name == elementName) {
            return e;
        }
    }
    throw Error(QStringLiteral("Elemento %1 não existe na banda %2").arg(elementName, name));
}

Report::Report() = default;
Report::~Report() = default;

Band& Report::addBand(BandKind kind, QString name, double height, Group* group,
                      SubDetail* subDetail) {
    const bool needsGroup = kind == BandKind::GroupHeader || kind == BandKind::GroupFooter ||
                            kind == BandKind::GroupColumnHeader;
    // Checked both ways: a GroupFooter without a group and a Detail with one are both refused.
    if (needsGroup != (group != nullptr)) {
        throw Error(QStringLiteral("Banda %1: só bandas de grupo pertencem a um grupo").arg(name));
    }
    if ((kind == BandKind::SubDetail) != (subDetail != nullptr)) {
        throw Error(QStringLiteral("Banda %1: banda de sub-detalhe sem sub-detalhe").arg(name));
    }
    // The name is moved only now, as the messages above still need it.
    auto band = std::make_unique<Band>(kind, std::move(name), height);
    band->group = group;
    band->subDetail = subDetail;
    // Held by pointer, so references from earlier addBand calls stay valid as bands_ grows.
    bands_.push_back(std::move(band));
    return *bands_.back();
}

Group& Report::addGroup(QString name, QString keyField) {
    auto g = std::make_unique<Group>();
    g->name = std::move(name);
    g->keyField = std::move(keyField);
    groups_.push_back(std::move(g));
    return *groups_.back();
}

SubDetail& Report::addSubDetail(QString name, RowSource* source) {
    auto s = std::make_unique<SubDetail>();
    s->name = std::move(name);
    // Not owned: the source has to outlive its use by the report.
    s->source = source;
    subDetails_.push_back(std::move(s));
    return *subDetails_.back();
}

// Sums over the master rows unless the caller changes function or over on the returned total.
Total& Report::addTotal(QString name, QString field, Group* resetOn) {
    auto t = std::make_unique<Total>();
    t->name = std::move(name);
    t->field = std::move(field);
    t->resetOn = resetOn;
    totals_.push_back(std::move(t));
    return *totals_.back();
}

Band& Report::band(const QString& name) {
    for (auto& b : bands_) {
        if (b->name == name) {
            return *b;
        }
    }
    throw Error(QStringLiteral("Banda %1 não existe no relatório").arg(name));
}

Element& Report::element(const QString& bandName, const QString& elementName) {
    return band(bandName).element(elementName);
}

bool Report::showsPageCount() const {
    if (needsPageCount) {
        return true;
    }
    for (const auto& b : bands_) {
        // visible is not looked at, so a hidden element counts too; a handler may show it later. A
        // handler that reads the count itself leaves no trace here and relies on needsPageCount.
        for (const Element& e : b->elements) {
            if (e.system == SystemField::PageCount || e.system == SystemField::PageOfPages) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace zx::report
