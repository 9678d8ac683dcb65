#pragma once
// The page pieces the library's listings share: their fonts, a one-line text, and a row of
// column titles over the detail band's fields.

#include "platform/report/report.h"

#include <QString>

#include <initializer_list>

namespace zx::biblioteca::pagina {

inline const report::Font kNormal{QStringLiteral("Arial"), 9};
inline const report::Font kNegrito{QStringLiteral("Arial"), 9, true};
inline const report::Font kTitulo{QStringLiteral("Arial"), 12, true};

inline report::Element texto(const QString& nome, double x, double y, double w, const QString& valor,
                             report::Font f = kNormal, report::Align a = report::Align::Left) {
    return report::Element::label(nome, {x, y, w, 14}, valor, f, a);
}

struct ColunaLista {
    const char* titulo;
    const char* campo;
    double x, w;
    report::Align a;
    const char* mascara;
};

// Each column's title in bold on the header band at `y`, its field on the detail band.
inline void poe_colunas(report::Band& cabecalho, report::Band& detalhe, double y,
                        std::initializer_list<ColunaLista> colunas) {
    for (const ColunaLista& c : colunas) {
        cabecalho.add(report::Element::label(QStringLiteral("c_") + QLatin1String(c.campo), {c.x, y, c.w, 14},
                                             QString::fromUtf8(c.titulo), kNegrito, c.a));
        detalhe.add(report::Element::dataField(QLatin1String(c.campo), {c.x, 0, c.w, 14}, QLatin1String(c.campo),
                                               kNormal, c.a, QLatin1String(c.mascara)));
    }
}

}  // namespace zx::biblioteca::pagina
