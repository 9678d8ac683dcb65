#include "biblioteca_relatorios/etiquetas_nota.h"

#include "biblioteca_relatorios/etiquetas_produto.h"
#include "platform/report/report.h"

#include <memory>

namespace zx::biblioteca {
namespace etiqueta_nota {
namespace {

using namespace report;

constexpr double kLarguraMm = 107.0;
constexpr double kAlturaMm = 53.0;

Element linha(const QString& nome, double y, double altura, const QString& texto, Font f,
              double largura, Align a = Align::Left) {
    return Element::label(nome, {0, y, largura, altura}, texto, f, a);
}

}  // namespace
}  // namespace etiqueta_nota

void imprime_etiqueta(const EtiquetaNota& e, const QString& porta) {
    using namespace report;
    using etiqueta_nota::linha;
    auto r = std::make_unique<Report>();
    r->title = QStringLiteral("Etiqueta da Nota");
    r->page = PageSetup::custom(etiqueta_nota::kLarguraMm, etiqueta_nota::kAlturaMm);
    r->page.marginLeftMm = 5.0;
    r->page.marginTopMm = r->page.marginRightMm = r->page.marginBottomMm = 1.0;
    const double w = r->page.contentWidthPx();
    Band& b = r->addBand(BandKind::Title, QStringLiteral("etiqueta"),
                         mmToPx(etiqueta_nota::kAlturaMm - 2.0) - 1);
    const Font pequena{QStringLiteral("Arial"), 7};
    const Font normal{QStringLiteral("Arial"), 9};
    const Font negrito{QStringLiteral("Arial"), 10, true};
    const Font grande{QStringLiteral("Arial"), 16, true};
    b.add(Element::box(QStringLiteral("moldura"), {0, 0, w - 1, b.height - 1}));
    b.add(linha(QStringLiteral("remetente"), 3, 12, QStringLiteral("Remetente CNPJ: ") + e.cnpj,
                pequena, w - 8));
    b.elements.back().rect.moveLeft(4);
    b.add(linha(QStringLiteral("nota"), 16, 26, e.nota, grande, w / 2 - 4));
    b.elements.back().rect.moveLeft(4);
    b.add(linha(QStringLiteral("volume"), 16, 26, e.volume, grande, w / 2 - 4, Align::Right));
    b.elements.back().rect.moveLeft(w / 2);
    b.add(Element::line(QStringLiteral("regra"), {0, 44}, {w - 1, 44}));
    b.add(linha(QStringLiteral("nome"), 48, 16, e.nome, negrito, w - 8));
    b.elements.back().rect.moveLeft(4);
    Element endereco = Element::label(QStringLiteral("endereco"), {4, 66, w - 8, 30}, e.endereco, normal);
    endereco.wordWrap = true;
    b.add(endereco);
    b.add(linha(QStringLiteral("fone"), 98, 14, e.fone, normal, w - 8));
    b.elements.back().rect.moveLeft(4);
    b.add(Element::line(QStringLiteral("regra_transportadora"), {0, 116}, {w - 1, 116}));
    b.add(linha(QStringLiteral("transportadora"), 120, 18, QStringLiteral("Transp.: ") + e.transportadora,
                negrito, w - 8));
    b.elements.back().rect.moveLeft(4);
    envia_pagina_etiquetas(std::move(r), porta, QStringLiteral("Etiquetas das Notas"));
}

}  // namespace zx::biblioteca
