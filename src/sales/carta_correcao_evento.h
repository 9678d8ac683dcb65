#pragma once
// What the correction letters of the NF-e and of the CT-e do alike around their event: the batch
// number a letter is sent under, the authority's answer stored by the letter's key, and the
// conditions of use both printouts carry.

#include <QString>

#include <functional>
#include <string>

namespace zx::db {
class Connection;
}

namespace zx {

// The batch of the letter being sent, counted over the company's letters of `tabela` (a letter
// table of this system with LOTE_CCE and STATUS): the highest batch of its pending letters, or
// else the highest of all its letters plus one (1 for the first).
int proximo_lote_carta_correcao(db::Connection& banco, const std::string& tabela, int empresa);

// The answer of an event the authority registered under `protocolo`, written by `grava` (the
// letter's row by its key, applied and committed in a transaction of its own; true once
// committed). Only then is the success told; a refused write names the protocol, so the letter
// left pending here can be matched with the event the authority holds. True when stored.
bool grava_resposta_carta_correcao(const std::function<bool()>& grava, const QString& protocolo);

// The four fixed lines under "CONDIÇÃO DE USO" of a printed correction letter.
extern const char* const kCondicoesUsoCartaCorrecao[4];

}  // namespace zx
