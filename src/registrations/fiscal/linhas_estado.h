#pragma once
// The rules a grid of state lines shares (a route's states, an NCM's per-state rates, a state's
// destination rates): a typed state is looked up (upper case; an unknown one clears the line's
// state and name), F4 in the state column opens the state lookup, a repeated state may be
// refused, and a line left without a state goes when posted.

#include <QString>

#include <functional>

namespace zx::forms {
class JanelaCadastroItens;
}

namespace zx::cadastros_fiscais {

struct RegrasEstado {
    const char* campo = "ESTADO";      // the line's state
    const char* nome = "NOME_ESTADO";  // its name, read and never written
    // A state on another line: this message, and the line's state is cleared (empty: repeats
    // are allowed).
    std::function<QString(const QString& sigla)> repetido;
    // Any two characters are kept as typed (upper case), the name left empty when the state
    // table lacks them; otherwise an unknown state clears the line's state and name.
    bool aceita_desconhecido = false;
};

// The rules where a state may stand once: "O Estado "<sigla>" Já se Encontra Lançado nesta <onde>."
RegrasEstado estado_unico(const QString& onde);

// Binds the rules to the window's lines, once (after the window's own line events).
void liga_linhas_estado(forms::JanelaCadastroItens& janela, const RegrasEstado& regras);
// The keys of the state column (F4); true when the key was taken.
bool tecla_linha_estado(forms::JanelaCadastroItens& janela, const RegrasEstado& regras, int tecla);
// The name of a state, empty when the state table has none.
QString nome_estado(const QString& sigla);

}  // namespace zx::cadastros_fiscais
