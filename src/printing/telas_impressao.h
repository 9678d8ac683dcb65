#pragma once
// The printing and communications windows: registered at start-up, with the mass-mail sender
// the main window starts.

namespace zx::catalogos {
struct Membro;
}

namespace zx::printing {

void registra_telas_impressao();

// The doctors' registration and lookup (the physicians of the customers' prescriptions).
catalogos::Membro membro_medico();
// Reminders about customers, shown in the main window's agenda while pending.
catalogos::Membro membro_lembrete();

}  // namespace zx::printing
