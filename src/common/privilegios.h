#pragma once
// Per-screen privileges: CAD_PRIVILEGIO_ACESSO rows of the company, the user and the screen
// (CAD_TELA_SISTEMA.NOME, the window's form name). The rights land in the login state.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zx {
namespace db {
class Connection;
}
namespace ui {
class Janela;
}

// May the user consult the screen? Refuses with the system's message (and
// `tela_sistema_atual` 0), or sets the screen code and the rights of the window.
bool verifica_privilegio_tela(db::Connection& db, const QString& nome_tela, const QString& titulo);
// The same without a message: the screen code, or 0 (rights cleared).
int carrega_privilegio_tela(db::Connection& db, const QString& nome_tela);
// After a window it opened has closed, the window's own title and rights are current again
// (the child loaded its own).
void restaura_tela(db::Connection& db, const QWidget& janela);
// The window checks, the first time it shows, that the user may consult it (its form name and
// title): refused, it closes; allowed, `prepara` readies it, once.
void exige_privilegio_tela(db::Connection& db, ui::Janela& janela, std::function<void()> prepara);
// CADASTRO of the screen, 0 when the catalogue does not have it.
int busca_codigo_tela(db::Connection& db, const QString& nome_tela);
// May the change go on? Asks the administrator password when the screen requires it.
bool verifica_senha_prevencao(bool dispensa);

// Names (CAD_TELA_SISTEMA.NOME) of the screens the user may consult, active and unblocked
// with an active, unblocked module.
QStringList telas_permitidas(db::Connection& db, int empresa, int usuario);

}  // namespace zx
