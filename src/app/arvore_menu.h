#pragma once
// The main menu's fixed tree. What changes at run time is only which entries show.

#include <QString>
#include <QStringList>

#include <vector>

namespace zx {

struct EntradaMenu {
    int nivel;            // 0 for the top level
    const char* legenda;  // caption, exact
    const char* nome;     // entry name: screen "frm" + nome; empty for plain submenus
    // Before the window opens: N (mostra_botao_novo_consulta on), Noff (off), D (numero_documento
    // 0), T (texto_retorno empty), E (conta_email_envio 0), P (person hand-over fields), R
    // (product hand-over fields), NFe/NFCe/NFSe (modelo_documento_fiscal), C (certificate check),
    // cliente0, recibo0, produto_historico0, pessoa_historico0; senha (technical password
    // first), reconstroi (menu rebuilt after the window closes), sem_acao (no action),
    // desabilitado (designed disabled).
    const char* marcas;
    const char* classe;  // window class when it is not "Tfrm" + nome
};

const std::vector<EntradaMenu>& arvore_menu();

// The marks of an entry as a list.
QStringList marcas_entrada(const EntradaMenu& e);
// The form name of the window the entry opens ("frmcad_banco"); empty for "mn" entries
// without a window of their own.
QString janela_entrada(const EntradaMenu& e);
// Whether the entry can act: the main window runs it itself, or its window is registered.
// Menu entries and side-bar buttons follow this one rule.
bool entrada_disponivel(const EntradaMenu& e);
// The entry is meant to open a window that the program does not have yet.
bool entrada_sem_janela(const EntradaMenu& e);
// The tip of what is disabled for that reason.
const QString& dica_sem_janela();
// The entry of the tree by name; null when there is none.
const EntradaMenu* entrada_menu(const QString& nome);

// A screen the menu shows by privilege: its form name, its caption without the number, and
// the module (CAD_MODULO_SISTEMA.DESCRICAO) of its top-level menu.
struct TelaMenu {
    QString nome;
    QString descricao;
    QString modulo;
};
std::vector<TelaMenu> telas_menu();

// Shown regardless of the privileges (on-line).
const QStringList& entradas_fixas_online();
// The only entries shown off-line.
const QStringList& entradas_fixas_off_line();

}  // namespace zx
