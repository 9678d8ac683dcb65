#pragma once
// The windows the menu can open, by screen name ("frmcad_banco"). Each subsystem registers its
// windows at start-up; a menu entry whose window is not registered is shown disabled. The
// installation writes the catalogue row of every registered screen from this list.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace zx {

using FabricaTela = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;

struct TelaRegistrada {
    QString nome;    // the form name, lower case
    QString titulo;  // the window's caption, as the screen catalogue describes it
};

void registerScreen(const QString& nome_tela, FabricaTela fabrica);
void registerScreen(const QString& nome_tela, const QString& titulo, FabricaTela fabrica);
void unregisterScreen(const QString& nome_tela);
bool telaRegistrada(const QString& nome_tela);
// Every registered screen, by name.
std::vector<TelaRegistrada> telasRegistradas();

// A new window for the screen, owned by the caller (a window that would free itself on close
// is made not to); null when none is registered. Names compare without case.
std::unique_ptr<QDialog> criaTela(const QString& nome_tela, QWidget* parent = nullptr);

// Opens the screen modally and frees it when it closes; then the caller's caption is the
// current one again and, when the caller is a screen with rights (`chamador` named "frm..."),
// its rights are read again, since the screen opened loaded its own. Answers whether a window
// was registered.
bool abreTela(const QString& nome_tela, QWidget* chamador);

// Opens a screen of a later subsystem by name; when it is not there yet, says so and answers false.
bool abre_tela_ou_avisa(const QString& nome_tela, const QString& titulo, QWidget* chamador);

}  // namespace zx
