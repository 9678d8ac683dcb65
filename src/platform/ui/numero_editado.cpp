/*
 * Keeps a number apart from the text that shows it. Showing stores both the text and the unrounded
 * value as dynamic properties of the edit; reading back compares the current text with the stored
 * one, then returns the kept value or parses what was typed. The state lives on the widget, so the
 * show must come before the read. A cell has no such memory, so there the parsed number is
 * compared with the field's.
 */
#include "platform/ui/numero_editado.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/formato.h"

#include <QLineEdit>
#include <QVariant>

namespace zx::ui {
namespace {

constexpr const char* kTexto = "zx_numero_texto";
constexpr const char* kValor = "zx_numero_valor";

}  // namespace

void mostraNumero(QLineEdit* edit, std::optional<double> valor, int casas, bool milhar) {
    const QString texto = valor ? formataNumero(*valor, casas, milhar) : QString();
    edit->setText(texto);
    edit->setProperty(kTexto, texto);
    // An invalid QVariant removes the dynamic property, so an edit shown empty reads back with no
    // value instead of 0.
    edit->setProperty(kValor, valor ? QVariant(*valor) : QVariant());
}

bool numeroAlterado(const QLineEdit* edit) {
    // A null QString inside a QVariant is still valid, so isValid() tells an edit shown empty from
    // one never shown.
    const QVariant mostrado = edit->property(kTexto);
    return !mostrado.isValid() || edit->text() != mostrado.toString();
}

std::optional<double> numeroDigitado(const QString& texto, int casas) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        return 0.0;
    }
    const std::optional<double> v = leNumero(t);
    if (!v) {
        return std::nullopt;
    }
    // Through the decimal form, as every stored amount is rounded.
    return leNumero(formataNumero(*v, casas));
}

NumeroEditado numeroEditado(const QLineEdit* edit, int casas) {
    NumeroEditado n;
    if (!numeroAlterado(edit)) {
        const QVariant v = edit->property(kValor);
        if (!v.isNull()) {
            n.valor = v.toDouble();
        }
        return n;
    }
    n.alterado = true;
    n.valor = numeroDigitado(edit->text(), casas);
    n.lido = n.valor.has_value();
    return n;
}

NumeroEditado numeroDaCelula(const db::Field& campo, const QString& texto, int casas) {
    NumeroEditado n;
    const QString t = texto.trimmed();
    if (!campo.isNull() && !t.isEmpty()) {
        const std::optional<double> v = leNumero(t);
        // Exact on purpose: with 1.23456 stored, "1,23456" leaves the field alone, while "1,235"
        // counts as typed.
        if (v && *v == campo.asFloat()) {
            n.valor = campo.asFloat();
            return n;
        }
    }
    n.alterado = true;
    n.valor = numeroDigitado(t, casas);
    n.lido = n.valor.has_value();
    return n;
}

}  // namespace zx::ui
