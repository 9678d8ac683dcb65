#pragma once
// The windows the menu can open, by screen name ("frmcad_banco"). Each subsystem registers its
// windows at start-up; a menu entry whose window is not registered is shown disabled.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace zx {

using FabricaTela = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;

void registerScreen(const QString& nome_tela, FabricaTela fabrica);
void unregisterScreen(const QString& nome_tela);
bool telaRegistrada(const QString& nome_tela);
// The names of every registered screen, in lower case.
QStringList telasRegistradas();
// A new window for the screen; null when none is registered. Names compare without case.
std::unique_ptr<QDialog> criaTela(const QString& nome_tela, QWidget* parent = nullptr);

}  // namespace zx
