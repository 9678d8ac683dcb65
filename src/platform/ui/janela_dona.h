#pragma once

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace zx::ui {

// Set on a window that closes and deletes itself on its own (the wait window of a long
// operation), so nothing opened while it is active takes it for its owner.
inline constexpr char kJanelaPassageira[] = "zx_janela_passageira";

// The window a dialog opened now belongs to: the active one, unless that is a passing window,
// whose deletion would take the dialog with it (one on the stack freed twice). Then the
// window under it, or none.
inline QWidget* janela_dona() {
    QWidget* w = QApplication::activeWindow();
    while (w != nullptr && w->property(kJanelaPassageira).toBool()) {
        w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr;
    }
    return w;
}

}  // namespace zx::ui
