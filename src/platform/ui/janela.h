#pragma once

#include <QDialog>

#include <functional>
#include <map>
#include <utility>

namespace zx::ui {

// Base of every window of the system: a modal dialog with key preview. Enter acts as Tab
// (memos, grids and buttons keep their own Enter), Esc closes, Up and Down move the focus
// outside grids, lists, memos and combo boxes, and the window's own keys (F10 saves, F4 looks
// up, ...) run their actions before the focused control sees them. It opens no larger than the
// screen's available area, and a control that takes the focus is scrolled into view.
class Janela : public QDialog {
    Q_OBJECT

public:
    explicit Janela(QWidget* parent = nullptr);
    ~Janela() override;

    // An action for a key of this window; it runs through executa().
    void defineTecla(int tecla, std::function<void()> acao, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

    // Runs an event handler: the silent abort ends it quietly; other errors reach the
    // application's handler (see defineTratadorErros).
    static void executa(const std::function<void()>& acao);
    // Where errors that no window handles go (the main window logs and shows them).
    static void defineTratadorErros(std::function<void(const std::exception&)> tratador);
    // An action for a key (no modifiers) in every window that neither defines it nor lets a
    // control take it; it gets the window. Empty: none.
    static void defineTeclaGlobal(int tecla, std::function<void(Janela&)> acao);

    // The first time the window shows, `permite` (when given) decides whether it may stay (a
    // refusal has told the user why; the window then rejects itself) and `prepara` readies it.
    // Neither runs again when the window shows anew.
    void verificaAoMostrar(std::function<bool()> permite, std::function<void()> prepara);

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool trataTecla(QObject* alvo, int tecla, Qt::KeyboardModifiers modificadores);
    // No larger than the screen's available area: content that cannot shrink enough goes into a
    // scroll area (a row of buttons at its foot stays below it, in sight).
    void cabeNaTela();
    void rolaAteFoco(QWidget* foco);

    std::map<std::pair<int, int>, std::function<void()>> teclas_;
    std::function<bool()> permite_;
    std::function<void()> prepara_;
    bool mostrada_ = false;
    QWidget* conteudo_ = nullptr;  // what the window shows, once put into a scroll area
};

}  // namespace zx::ui
