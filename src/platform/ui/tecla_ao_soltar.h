#pragma once
// A key that acts when it is released, not when it goes down: the press (and its repeats) is
// taken before any control or window rule sees it, and the action runs once, on the release,
// while the focus is where `onde` accepts it. Holding the key down does nothing yet. Without an
// action of its own the press is held back and handed on at the release, so whatever the
// window or its grid does with the key happens then.

#include "platform/ui/janela.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace zx::ui {

class TeclaAoSoltar : public QObject {
public:
    // `onde` gets the focused control (always within `janela`); unset: anywhere in the window.
    TeclaAoSoltar(QWidget* janela, int tecla, std::function<void()> acao,
                  std::function<bool(QWidget*)> onde = {})
        : QObject(janela), janela_(janela), tecla_(tecla), acao_(std::move(acao)), onde_(std::move(onde)) {
        // Installed after the window's and the grid's filters, so it sees the key first.
        qApp->installEventFilter(this);
    }
    TeclaAoSoltar(QWidget* janela, int tecla, std::function<bool(QWidget*)> onde = {})
        : TeclaAoSoltar(janela, tecla, {}, std::move(onde)) {}
    ~TeclaAoSoltar() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        const auto tipo = evento->type();
        if (repassando_ || (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease)) {
            return false;
        }
        auto* e = static_cast<QKeyEvent*>(evento);
        QWidget* foco = QApplication::focusWidget();
        if (e->key() != tecla_ || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || alvo != foco ||
            !foco || foco->window() != janela_ || (onde_ && !onde_(foco))) {
            return false;
        }
        if (tipo == QEvent::KeyRelease && !e->isAutoRepeat()) {
            if (acao_) {
                Janela::executa(acao_);
            } else {
                QKeyEvent press(QEvent::KeyPress, tecla_, e->modifiers(), e->text());
                repassando_ = true;
                QCoreApplication::sendEvent(alvo, &press);
                repassando_ = false;
            }
        }
        return true;
    }

private:
    QWidget* janela_;
    int tecla_;
    std::function<void()> acao_;
    std::function<bool(QWidget*)> onde_;
    bool repassando_ = false;
};

}  // namespace zx::ui
