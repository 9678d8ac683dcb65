/*
 * Clicks a button found by object name on a form owned here, so the form is destroyed on return,
 * after the click has run.
 */
#include "forms/aciona_impressao_dos.h"

#include "app/registro_telas.h"

#include <QAbstractButton>
#include <QDialog>

namespace zx {

bool aciona_impressao_dos(const char* botao, QWidget* chamador) {
    std::unique_ptr<QDialog> tela = criaTela(QStringLiteral("frmimprimir_dos"), chamador);
    auto* b = tela ? tela->findChild<QAbstractButton*>(QString::fromLatin1(botao)) : nullptr;
    if (!b) {
        return false;
    }
    b->click();
    return true;
}

}  // namespace zx
