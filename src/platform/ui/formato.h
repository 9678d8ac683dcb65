#pragma once
// Brazilian formats whatever the machine's locale: dd/mm/yyyy, decimal comma, thousands dot.

#include <QString>

#include <optional>

class QDate;
class QDateTime;

namespace zx::ui {

// A number through a display mask as the windows and reports write them: "0" forces a digit,
// "#" shows it only when needed, "," in the whole part asks for thousands dots, "." marks
// the decimals; text around the digits is kept ("R$ ,0.00"). The shortest decimal form of the
// number is rounded half away from zero (2.675 with ",0.00" gives "2,68"). An empty mask
// gives the shortest form with a decimal comma.
QString formataNumero(double valor, const QString& mascara);
// `casas` decimals, thousands dots when `milhar`: (1234.5, 3, true) gives "1.234,500".
QString formataNumero(double valor, int casas, bool milhar = false);

// "1.234,56", "1234,56", " -3 " and "1234.56" (a single dot followed by other than three
// digits) read back as numbers; anything else gives nothing.
std::optional<double> leNumero(const QString& texto);

QString formataData(const QDate& data);          // dd/mm/yyyy, empty for an invalid date
QString formataDataHora(const QDateTime& data);  // dd/mm/yyyy hh:mm:ss
// dd/mm/yyyy (one-digit day and month allowed); a date that does not exist gives nothing.
std::optional<QDate> leData(const QString& texto);

// Edit masks written with "#" for a digit and any other character as a literal
// ("##/##/####", "##.###.###/####-##"): the input mask the line edit takes, and whether a
// typed text holds nothing but the mask's literals and blanks.
QString mascaraEntrada(const QString& mascara);
bool mascaraVazia(const QString& texto, const QString& mascara);

}  // namespace zx::ui
