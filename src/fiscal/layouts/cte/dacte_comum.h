#pragma once

#include <QString>
#include <QStringList>

#include "fiscal/cte/cte.h"
#include "fiscal/layouts/cte/dacte_report.h"
#include "fiscal/layouts/danfe_comum.h"
#include "fiscal/layouts/evento_comum.h"

// What the portrait and the A5 DACTE share: fonts, boxes and the texts of the boxes that the
// A5 fills "as the portrait".
namespace zx::fiscal::dacte {

using namespace danfe;
using namespace cte;

// Captions 7 px, values 9 px, larger values 11 and 13 px (Times New Roman).
extern const TEstiloEvento kEstilo;
extern const Font kValor11;
extern const Font kValor13;
// The stubs' declaration and the air receipt's legal text.
extern const Font kSentenca;

// Money masks of the DACTE, always with Brazilian separators.
inline const char* m0 = "#,##0.00";
inline const char* m2 = "###,###,##0.00";
inline const char* m3 = "#,###,###,##0.00";
inline const char* m4 = "#,###,###,###,##0.00";
inline const char* m5 = "###,###,###,###,##0.00";
inline const char* m7 = ",0.0000";
QString Mascara(Currency valor, const char* mascara);

QString CNPJCPF(const std::string& doc);
QString CFOPNatureza(const TCTe& c);
QString Origem(const TCTe& c);
QString Destino(const TCTe& c);
QStringList LinhasEmitente(const TCTe& c, const fiscal::TZxCTeDACTEClass& componente, bool a5);

// A party box: caption, then name, address, town, CEP, document, state registration, country
// and phone lines.
void CaixaParte(Band& b, const QString& nome, QRectF r, const QString& legenda,
                const std::string& xNome, const std::string& doc, const std::string& IE,
                const std::string& fone, const TEndereco& e, bool umaLinha);

// The protocol box: caption and value, whether the contingency barcode shows and its digits.
struct Protocolo {
    QString legenda = QStringLiteral("N. PROTOCOLO");
    QString valor;
    bool contingencia = false;
    QString dados;
};
Protocolo ProtocoloDe(const TCTe& c);

// The quantity columns of the cargo summary.
struct Quantidades {
    QStringList pesoBruto, pesoBC, pesoAferido, cubagem, volumes;
};
Quantidades QuantidadesDe(const TCTe& c);

struct Componentes {
    QStringList nome[3], valor[3];
};
Componentes ComponentesDe(const TCTe& c);

// Observations memo text (";" and "<BR>" become line breaks) and the mark over it.
QString ObservacoesDe(const TCTe& c, bool epecEnviado, bool a5);
QString MarcaDe(const TCTe& c, bool cancelada, bool a5);

QString TomadorDescricao(const TCTe& c);

// The air receipt: declaration, the air transport's legal text in a box `alturaLegal` high, and
// the sender's and the recipient's signature blocks.
void ReciboAereoDACTe(Band& b, double W, double alturaLegal);
// The air modal's data: services, operational number, tariff, waybill and pick-up.
void ModalAereoDACTe(Band& b, const TCTe& c, double W);

}  // namespace zx::fiscal::dacte
