#pragma once
// The shared wait window of long operations: "Aguarde...", the operation's text and a bar.
// At most one is open; `frmbarra_progresso` holds it.

#include <QDialog>

class QLabel;

namespace zx {
namespace ui {
class TALProgressBar;
}

class Tfrmbarra_progresso : public QDialog {
    Q_OBJECT

public:
    explicit Tfrmbarra_progresso(QWidget* parent = nullptr);
    ~Tfrmbarra_progresso() override;

    QLabel* Image2;
    QLabel* lbaguarde;
    QLabel* lbtexto;
    ui::TALProgressBar* ggbarra;
    // The caller asked for no bar (an operation with a count that needs none shown).
    bool barra_escondida = false;

public slots:
    // Shows the full bar, lets go of the global and closes after the final pause.
    void finaliza();
};

inline Tfrmbarra_progresso* frmbarra_progresso = nullptr;
// How long a finished window shows its full bar before it closes (ms).
inline int pausa_final_barra_progresso = 1000;

// Opens the window (replacing one still open) with the bar at 0 of `maximo` and the text.
// The bar is hidden when `esconde_barra` is set and `maximo` is not 0.
void inicia_barra_progresso(int maximo, const QString& texto, bool esconde_barra = false);
// Moves the bar on by `passo` (to its end with `ate_o_fim`), replaces the text unless empty,
// and lets the window repaint in the middle of the caller's work.
void avanca_barra_progresso(int passo, const QString& texto = {}, bool ate_o_fim = false);
// Shows the full bar and closes the window after the final pause; nothing when none is open.
void finaliza_barra_progresso();

// Ends the wait window when the scope ends, however it ends: an error must not leave it up.
struct FimBarraProgresso {
    FimBarraProgresso() = default;
    FimBarraProgresso(const FimBarraProgresso&) = delete;
    FimBarraProgresso& operator=(const FimBarraProgresso&) = delete;
    ~FimBarraProgresso() { finaliza_barra_progresso(); }
};

}  // namespace zx
