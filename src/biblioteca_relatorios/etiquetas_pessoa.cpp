/*
 * Gathers address labels one at a time in a row that outlives each call, then lays the whole row
 * out as a single page and sends it to the port. The row is a function-local static shared by both
 * public functions, so guarda_etiqueta_pessoa must run for each label before
 * fecha_linha_etiquetas_pessoa closes the row. Closing hands `relatorio` to LinhaEtiquetas, which
 * calls it with the kept labels and passes the page to envia_pagina_etiquetas.
 */
#include "biblioteca_relatorios/etiquetas_pessoa.h"

#include "biblioteca_relatorios/etiquetas_produto.h"
#include "platform/report/report.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zx::biblioteca {
namespace etiqueta_pessoa {
namespace {

using namespace report;

// One label of 90 x 30 mm, 2 mm apart from the next of its row.
constexpr double kLarguraMm = 90.0;
constexpr double kAlturaMm = 30.0;
constexpr double kPassoMm = 92.0;
// The calling windows send at most six labels a row: a wider stock is not laid out wider.
constexpr int kMaximoColunas = 6;

using Linha = std::vector<EtiquetaPessoa>;

LinhaEtiquetas<EtiquetaPessoa>& linha_atual() {
    static LinhaEtiquetas<EtiquetaPessoa> linha;
    return linha;
}

void desenha(Band& b, const EtiquetaPessoa& e, int posicao) {
    // The place is the label's index, from 0: the third label starts at 2 x 92 = 184 mm plus 6 px,
    // and `w` gives up 12 px so that both sides keep that margin.
    const double x = mmToPx(kPassoMm) * posicao + 6;
    const double w = mmToPx(kLarguraMm) - 12;
    const QString n = QString::number(posicao + 1);
    const Font texto{QStringLiteral("Arial"), 8};
    b.add(Element::label(QStringLiteral("nome") + n, {x, 8, w, 18}, e.nome,
                         Font{QStringLiteral("Arial"), 9, true}));
    b.add(Element::label(QStringLiteral("endereco") + n, {x, 32, w, 16}, e.endereco, texto));
    b.add(Element::label(QStringLiteral("bairro") + n, {x, 52, w, 16}, e.bairro, texto));
    b.add(Element::label(QStringLiteral("cidade") + n, {x, 72, w, 16}, e.cidade, texto));
}

// One page per row, as wide as the model's stock.
std::unique_ptr<Report> relatorio(const Linha& linha) {
    int colunas = 1;
    // A stock of 3 with two labels kept gives a page of 3 x 92 = 276 mm with the last place blank;
    // a stock of 8 is cut to 6. A larger count of labels wins, so each one has its place on the
    // page.
    for (const auto& e : linha) {
        colunas = std::max(colunas, std::min(e.colunas, kMaximoColunas));
    }
    colunas = std::max(colunas, static_cast<int>(linha.size()));
    auto r = std::make_unique<Report>();
    r->title = QStringLiteral("Etiquetas das Pessoas");
    r->page = PageSetup::custom(kPassoMm * colunas, kAlturaMm);
    r->page.marginLeftMm = r->page.marginRightMm = r->page.marginTopMm = r->page.marginBottomMm =
        0.0;
    Band& b = r->addBand(BandKind::Title, QStringLiteral("etiquetas"), mmToPx(kAlturaMm) - 1);
    for (std::size_t i = 0; i < linha.size(); ++i) {
        desenha(b, linha[i], static_cast<int>(i));
    }
    return r;
}

}  // namespace
}  // namespace etiqueta_pessoa

void guarda_etiqueta_pessoa(const EtiquetaPessoa& etiqueta) {
    etiqueta_pessoa::linha_atual().guarda(etiqueta);
}

void fecha_linha_etiquetas_pessoa(const QString& porta) {
    etiqueta_pessoa::linha_atual().fecha(porta, QStringLiteral("Etiquetas das Pessoas"),
                                         etiqueta_pessoa::relatorio);
}

}  // namespace zx::biblioteca
