/*
 * Builds the option boxes, the date filter and the filter band layout that the summary reports
 * share, and turns the ticked statuses into an SQL condition. The box name in each status entry
 * links the two halves: grupo_status creates the box under that name and filtro_status asks the
 * `marcada` callback about the same name, so both need the same list. Only filtro_status touches
 * shared state, appending to the three global texts of the filter band.
 */
#include "transport/relatorio_resumido.h"

#include "common/uglobal.h"

#include <algorithm>

namespace zx::transporte {

forms::GrupoOpcoes grupo_status(const std::vector<StatusListado>& status) {
    forms::GrupoOpcoes g{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}};
    for (const StatusListado& s : status) {
        g.opcoes.push_back({QString::fromLatin1(s.caixa), QString::fromUtf8(s.legenda), s.marcada});
    }
    return g;
}

forms::FiltroData filtro_emissao(const QString& coluna) {
    forms::FiltroData emissao;
    emissao.chave = QStringLiteral("emissao");
    emissao.legenda = QStringLiteral("Data da Emissão");
    emissao.rotulo = QStringLiteral("Emissão");
    emissao.nome_inicial = QStringLiteral("Data Inicial da Emissão");
    emissao.nome_final = QStringLiteral("Data Final da Emissão");
    emissao.coluna = coluna;
    return emissao;
}

forms::GrupoOpcoes grupo_ordem() {
    return {QStringLiteral("gbordenar"),
            QStringLiteral(" Ordem "),
            true,
            {{QStringLiteral("cbordem_alfabetica"), QStringLiteral("Alfabética"), true},
             {QStringLiteral("cbordem_numerica"), QStringLiteral("Numérica"), false}}};
}

// Lays the columns left to right: one spans 112 to 257, the next 260 to 315, and the values take
// what is left from 318, so a content width of 718 gives them 400.
void alarga_faixa_filtros(report::Report& r) {
    report::Band& b = r.band(QStringLiteral("filtro"));
    const double w = r.page.contentWidthPx();
    b.element(QStringLiteral("qrlopcao_filtro")).rect.setWidth(112);
    b.element(QStringLiteral("qrtopcao_filtro_01")).rect = {112, 2, 145, 14};
    b.element(QStringLiteral("qrtopcao_filtro_02")).rect = {260, 2, 55, 14};
    report::Element& valores = b.element(QStringLiteral("qrtopcao_filtro_03"));
    valores.rect = {318, 2, w - 318, 14};
    valores.font.pointSize = 7.5;
}

QString filtro_status(const std::vector<StatusListado>& status,
                      const std::function<bool(const QString&)>& marcada, const QString& rotulo) {
    // Ends an entry in each of the three texts. Both paths below append exactly one entry per
    // text, which keeps caption, complement and values on the same line.
    const QChar fim(13);
    rotulos_filtro_relatorio += rotulo + QStringLiteral(" ==>") + fim;
    complemento_filtro_relatorio += QStringLiteral(" ") + fim;
    const auto ticada = [&marcada](const StatusListado& s) {
        return marcada(QString::fromLatin1(s.caixa));
    };
    const auto marcadas = std::count_if(status.begin(), status.end(), ticada);
    QString valores = QStringLiteral("   ");
    // An empty list also lands here (0 == 0). Returning early avoids the invalid "AND ()" that no
    // ticks would build, and the band shows every status as "(X)" even when none was ticked.
    if (marcadas == 0 || marcadas == static_cast<long>(status.size())) {
        QStringList todas;
        for (const StatusListado& s : status) {
            todas << QStringLiteral("(X)") + QString::fromUtf8(s.palavra);
        }
        valores_filtro_relatorio += valores + todas.join(QLatin1Char(' ')) + fim;
        return {};
    }
    QStringList condicoes;
    for (const StatusListado& s : status) {
        const bool m = ticada(s);
        valores += (m ? QStringLiteral("(X)") : QStringLiteral("( )")) +
                   QString::fromUtf8(s.palavra) + QLatin1Char(' ');
        if (m) {
            condicoes << QString::fromLatin1(s.condicao);
        }
    }
    valores_filtro_relatorio += valores + fim;
    // The parentheses keep the ORs inside the AND: ticking conditions A and B out of three gives "
    // AND (A OR B)", ready to follow an existing WHERE.
    return QStringLiteral("  AND (") + condicoes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

}  // namespace zx::transporte
