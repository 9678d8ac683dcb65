/*
 * Installs six listing procedures of the person history from a catalogue of their own, by name,
 * and registers that catalogue with the update registry.
 */
#include "database/server_logic/instaladores_historico_pessoa.h"

#include "database/server_logic/catalogo.h"

namespace zx {
namespace {

// Created at first use and kept for the life of the program; installers and registration read the
// same object.
const logica::Catalogo& catalogo_historico() {
    static const logica::Catalogo c{logica::objetos_historico_pessoa()};
    return c;
}

}  // namespace

bool cria_procedure_pro_hist_cheque_emitido(MotorAtualizacao& m) {
    return catalogo_historico().instala(m, "PRO_HIST_CHEQUE_EMITIDO");
}
bool cria_procedure_pro_hist_cheque_recebido(MotorAtualizacao& m) {
    return catalogo_historico().instala(m, "PRO_HIST_CHEQUE_RECEBIDO");
}
bool cria_procedure_pro_hist_despesa(MotorAtualizacao& m) {
    return catalogo_historico().instala(m, "PRO_HIST_DESPESA");
}
bool cria_procedure_pro_hist_ordem_compra(MotorAtualizacao& m) {
    return catalogo_historico().instala(m, "PRO_HIST_ORDEM_COMPRA");
}
bool cria_procedure_pro_hist_conhecimento_frete(MotorAtualizacao& m) {
    return catalogo_historico().instala(m, "PRO_HIST_CONHECIMENTO_FRETE");
}
bool cria_procedure_pro_hist_receita(MotorAtualizacao& m) {
    return catalogo_historico().instala(m, "PRO_HIST_RECEITA");
}

// No entry has a callback of its own here, so a listing that needs preparation before its
// statement would have to be given one in this call.
void registra_instaladores_historico_pessoa(RegistroAtualizacao& registro) {
    catalogo_historico().registra(registro);
}

}  // namespace zx
