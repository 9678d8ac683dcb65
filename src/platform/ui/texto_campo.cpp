/*
 * Turns field values into Brazilian-format text and typed text back into field values. Both
 * directions choose by column type: the display and edit calls share one formatter and differ in a
 * flag, while the store cuts the text to the column, offers it to the field's own handler and only
 * then parses it itself. Refused text is reported through the message driver before anything is
 * written to the field.
 */
#include "platform/ui/texto_campo.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/formato.h"
#include "platform/ui/message_driver.h"

#include <cmath>

namespace zx::ui {
namespace {

using Tipo = db::ColumnInfo::Type;

bool numerico(Tipo t) {
    return t == Tipo::Integer || t == Tipo::BigInt || t == Tipo::Numeric || t == Tipo::Float;
}

bool inteiro(const db::Field& c) {
    // A Numeric column with scale 0 is held to whole numbers too, and is stored through the int64
    // branch.
    return c.dataType() == Tipo::Integer || c.dataType() == Tipo::BigInt ||
           (c.dataType() == Tipo::Numeric && c.scale() == 0);
}

void avisaInvalido(const QString& texto, const QString& oQue) {
    MessageRequest r;
    r.kind = QStringLiteral("Atenção");
    r.text = QStringLiteral("'%1' não é %2. Verifique...").arg(texto, oQue);
    messageDriver().present(r);
}

}  // namespace

QString textoValor(const db::Value& v, Tipo tipo, const QString& formato, bool edicao) {
    if (v.isNull()) {
        return {};
    }
    switch (tipo) {
        case Tipo::Integer:
        case Tipo::BigInt:
            return formato.isEmpty() ? QString::number(v.asInt64())
                                     : formataNumero(v.asDouble(), formato);
        case Tipo::Numeric:
        case Tipo::Float:
            if (formato.isEmpty() && edicao) {
                return formataNumero(v.asDouble(), QString());
            }
            return formataNumero(v.asDouble(), formato);
        case Tipo::Date:
            return formataData(v.asDate());
        case Tipo::Timestamp: {
            const QDateTime d = v.asDateTime();
            // Midnight is taken as "no time given", so such a timestamp shows its date alone;
            // gravaTexto reads that text back as midnight, and the round trip keeps the value.
            return d.time() == QTime(0, 0) ? formataData(d.date()) : formataDataHora(d);
        }
        case Tipo::Time:
            return v.asTime().toString(QStringLiteral("hh:mm:ss"));
        default:
            return v.asString();
    }
}

QString textoExibicao(const db::Field& campo, const QString& formato) {
    return textoValor(campo.value(), campo.dataType(), formato, false);
}

QString textoEdicao(const db::Field& campo, const QString& formato) {
    return textoValor(campo.value(), campo.dataType(), formato, true);
}

bool gravaTexto(db::Field& campo, const QString& texto) {
    // A grid cell takes no more than its column holds, as an edit box does.
    const bool textual = campo.dataType() == Tipo::String || campo.dataType() == Tipo::FixedChar;
    // A size of 0 or less means no known limit, and the text is then left uncut.
    const QString t = textual && campo.size() > 0 ? texto.left(campo.size()) : texto;
    // The handler receives the text cut but not trimmed, and replaces the clearing, parsing and
    // storing below.
    if (campo.onSetText) {
        campo.setText(t);
        return true;
    }
    const QString limpo = t.trimmed();
    const Tipo tipo = campo.dataType();
    // Text and memo columns are left out: for them an empty text is a value and goes on to
    // setAsString.
    if (limpo.isEmpty() && tipo != Tipo::String && tipo != Tipo::FixedChar && tipo != Tipo::Memo) {
        campo.clear();
        return true;
    }
    if (numerico(tipo)) {
        const auto n = leNumero(limpo);
        // The 9.2e18 bound lies just under the int64 maximum of about 9.223e18, so the cast below
        // cannot overflow. In a whole-number column "1,5" is refused because 1.5 differs from its
        // truncation, 1.
        if (!n || (inteiro(campo) && (*n != std::trunc(*n) || std::fabs(*n) > 9.2e18))) {
            avisaInvalido(t, QStringLiteral("um número válido"));
            return false;
        }
        if (inteiro(campo)) {
            campo.setValue(db::Value(static_cast<std::int64_t>(*n)));
        } else {
            campo.setValue(db::Value(*n));
        }
        return true;
    }
    if (tipo == Tipo::Date || tipo == Tipo::Timestamp) {
        const auto d = leData(limpo.left(10));
        QTime hora(0, 0);
        // The date fills the first 10 characters and index 10 is the separator, so the time starts
        // at 11 and needs its seconds. A date alone keeps the midnight set above.
        if (tipo == Tipo::Timestamp && limpo.size() > 10) {
            hora = QTime::fromString(limpo.mid(11), QStringLiteral("hh:mm:ss"));
        }
        if (!d || !hora.isValid()) {
            avisaInvalido(t, QStringLiteral("uma data válida"));
            return false;
        }
        if (tipo == Tipo::Date) {
            campo.setValue(db::Value(*d));
        } else {
            campo.setValue(db::Value(QDateTime(*d, hora)));
        }
        return true;
    }
    // Texts, memos and the types not handled above, such as Time, are left to the field's own
    // conversion, untrimmed.
    campo.setAsString(t);
    return true;
}

}  // namespace zx::ui
