#pragma once

#include <QRectF>
#include <QString>

#include <memory>

#include "fiscal/layouts/dfe_impressao.h"
#include "fiscal/xml/datahora.h"
#include "platform/report/report.h"

// The one-page event and voiding printouts of every fiscal document: their boxes, footer and
// the voiding form, which only its texts tell apart between NF-e and CT-e.
namespace zx::fiscal {

struct TEstiloEvento {
    report::Font secao{QStringLiteral("Times New Roman"), 10, true};
    report::Font legenda{QStringLiteral("Times New Roman"), 6};
    report::Font valor{QStringLiteral("Times New Roman"), 9, true};
};

// A boxed field: caption at the top, value under it.
void CampoEvento(report::Band& b, const QString& nome, QRectF r, const QString& legenda,
                 const QString& valor, const TEstiloEvento& e,
                 report::Align a = report::Align::Left);
QString AmbienteImpresso(int tpAmb);  // 2: homologation
void RodapeEvento(report::Report& r, double W, const QString& esquerda, bool mostraEsquerda,
                  const QString& direita, const TEstiloEvento& s);

struct TInutilizacaoImpressa {
    QString titulo;  // "INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"
    int tpAmb = 1;
    int cUF = 0, ano = 0, mod = 0, serie = 0, inicial = 0, final = 0, cStat = 0;
    QString xMotivo, xJust, nProt;
    TDateTime dhRecbto;
};

std::unique_ptr<TFormularioDFe> MontaFormularioInutilizacao(const TZxDFeReport& c,
                                                            const TInutilizacaoImpressa& d,
                                                            TEstiloEvento s);

}  // namespace zx::fiscal
