#pragma once
// The system's warnings, questions and deletion confirmations. Every one goes through the
// message driver: the message window in the program, a script in the tests.

#include <QString>

namespace zx {
namespace db {
class Error;
}

// Shows the text; with `aborta` the current action then ends silently (throws zx::Abort). With
// `segundos` the box closes by itself after them.
void mostra_mensagem(const QString& texto, bool aborta = false, int segundos = 0);
// How long the word that a save went through stays up: it asks for no click.
inline constexpr int kSegundosAviso = 3;
// "Sim" gives true (and sets `confirmado`). `padrao_nao`: the question opens on "Não".
// `titulo`: the window's caption, when the question has one of its own.
bool mostra_confirmacao(const QString& pergunta, bool padrao_nao = false, const QString& titulo = {});
bool confirma_exclusao(const QString& primeiraLinha, const QString& item);
void mostra_aviso_exclusao_invalida(const QString& item);
// True (after telling the user) when the value is blank.
bool verifica_campo_nao_informado(const QString& valor, const QString& legenda);
// True (after telling the user) when the number is zero or negative.
bool verifica_valor_nao_informado(const QString& legenda, double numero);
// An error box with the text.
void mostra_erro(const QString& texto);
// A code typed where only a number fits, read as "0" before the text (a blank is 0); anything
// else is told "'<text>' não é um valor inteiro válido." and the action ends (zx::Abort).
int codigo_inteiro_digitado(const QString& texto);
// A database error in the user's words, its engine text written to the error log.
void mostra_erro(const db::Error& erro);

}  // namespace zx
