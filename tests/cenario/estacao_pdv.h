#pragma once
// The point of sale of the shared-server scenario: a till of its own (its database, its fiscal
// printer simulator, its TEF manager) selling counter coupons on the shared products, paid in
// cash and by card, each moved to the server by the till's transfer as the program does.

#include "cenario/estacao.h"

#include <QString>

#include <random>

namespace zx::test::cenario {

// The workstation's till, handed over by the scenario: "<till number>|<folder>". The folder
// holds the till database (caixa.fdb), the printer simulator's state (ecf), the TEF manager's
// folders (req, resp, trabalho) and the workstation's INI.
inline constexpr char kAmbienteCaixa[] = "ZX_CENARIO_CAIXA";
// Printer and model the till has.
inline const QString kMarcaEcf = QStringLiteral("BEMATECH");
inline const QString kModeloEcf = QStringLiteral("MP-4200 TH FI");
// Who sells at the counter and who runs the cards, on the till and on the server.
inline constexpr int kVendedorPdv = 23;
inline constexpr int kOperadoraCartao = 31;
inline constexpr int kContaCaixa = 5;
// The till number of workstation `indice` (from 0): "001", "002", ...
inline QString numeroCaixa(int indice) {
    return QStringLiteral("%1").arg(indice + 1, 3, 10, QLatin1Char('0'));
}

// A workstation with a till starts it as the program's start-up does, before the login: its
// database, its session rows, its printer loaded and identified, a sale a kill interrupted
// finished or undone. A start that failed is told by the next sale, which makes it again.
void abreCaixa();
// One coupon: "cupom <till> <year> <number> <COO> <total in cents>" when it was paid.
Passo passoPdv(std::mt19937& sorte);
// Moves what is left on the till to the server and lets the printer go.
void encerraPdv();
// The program closed as it stands: the till's database and printer let go, nothing moved.
void largaPdv();

}  // namespace zx::test::cenario
