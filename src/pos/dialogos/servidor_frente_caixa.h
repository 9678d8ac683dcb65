#pragma once
// The server as the till's dialogs see it during a sale: reachable, or not (the start-up lost
// it, or the till works off-line by choice), the registrations that open only there and the
// person lookup, which reads there or in the till database.

#include <QString>

class QWidget;

namespace zx {

// Neither the start-up lost the server nor the till works off-line by choice.
bool frente_caixa_on_line();

// A registration window opened during a sale (F3): off-line it says the server cannot be
// reached and answers false; else it opens `tela` over `janela` (the person registration with
// no person chosen), and the sale is the current screen again once it closes.
bool abre_cadastro_frente_caixa(const QString& tela, QWidget* janela);

// The person lookup opened over `janela` during a sale, listing customers or sellers from where
// the till reads them, starting from `texto`; answers the code chosen, 0 for none.
enum class PessoaFrenteCaixa { Cliente, Vendedor };
int consulta_pessoa_frente_caixa(PessoaFrenteCaixa papel, const QString& texto, QWidget* janela);

}  // namespace zx
