/*
 * Installs the database objects of coupons, service orders, pre-sales and the receivables listing,
 * and switches the service-order triggers on and off. The installers fetch their statement by name
 * from one shared catalogue; the one for MOV_IT_ORDEM_SERVICO_02 first changes a foreign key.
 * Registration replaces two catalogue entries with callbacks to the public installers, so work
 * done in those functions also happens when the recreation lists run.
 */
#include "database/server_logic/instaladores_servicos.h"

#include "database/server_logic/catalogo.h"
#include "database/server_logic/textos_servicos.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {
namespace {

// Joins three groups of objects into one catalogue. Their order here is the order in which
// objetos_servicos() gives the names, so a new group's place matters.
const logica::Catalogo& catalogo_servicos() {
    static const logica::Catalogo c{logica::objetos_ponto_venda(), logica::objetos_receber(),
                                    logica::objetos_ordem_servico_pre_venda()};
    return c;
}

// Passes the catalogue's result through unchanged, so the public installers report the outcome of
// their own statement.
bool instala_servicos(MotorAtualizacao& m, const char* nome) {
    return catalogo_servicos().instala(m, nome);
}

// Builds the trigger names from a prefix and a running number, which works just for triggers
// numbered from 1 without a gap. With "MOV_ORDEM_SERVICO" and 4 it goes through
// MOV_ORDEM_SERVICO_01 to MOV_ORDEM_SERVICO_04; with ultimo at 0 it sends nothing.
void situacao(MotorAtualizacao& m, const char* prefixo, int ultimo, const char* acao) {
    for (int i = 1; i <= ultimo; ++i) {
        // The number is padded to two digits, so 3 becomes "03" and 10 stays "10". The second
        // arg() works on the text that already holds the prefix, so a prefix must contain no %
        // marker.
        m.altera_situacao_trigger(
            QStringLiteral("%1_%2").arg(QLatin1String(prefixo)).arg(i, 2, 10, QLatin1Char('0')),
            QLatin1String(acao));
    }
}

// The mirror of service-order items references the item without a delete action, so no item
// (and no order, whose delete trigger removes its items) could ever be deleted again. The key
// is made to follow the item. Payment lines keep theirs: a mirrored cash line must stay.
void ajusta_chave_espelho_ordem_servico(MotorAtualizacao& m) {
    // The first table is the one that holds the key, the second the one it points to; the three
    // columns have the same names and order on both sides.
    m.chave_estrangeira_em_cascata(
        QStringLiteral("EMPRESA, NUMERO, SEQ"), QStringLiteral("MOV_IT_ORDEM_SERVICO_ESPELHO"),
        QStringLiteral("EMPRESA, NUMERO, SEQ"), QStringLiteral("MOV_IT_ORDEM_SERVICO"));
}


}  // namespace

bool cria_trigger_mov_ordem_servico_01(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_ORDEM_SERVICO_01");
}
bool cria_trigger_mov_ordem_servico_02(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_ORDEM_SERVICO_02");
}
// The key is changed before the trigger is sent, and on every call. The returned value covers the
// trigger's statement, not the change of the key.
bool cria_trigger_mov_it_ordem_servico_02(MotorAtualizacao& m) {
    ajusta_chave_espelho_ordem_servico(m);
    return instala_servicos(m, "MOV_IT_ORDEM_SERVICO_02");
}
bool cria_trigger_mov_it_ordem_servico_03(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_IT_ORDEM_SERVICO_03");
}
bool cria_trigger_mov_registro_pre_venda_03(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_REGISTRO_PRE_VENDA_03");
}
bool cria_trigger_mov_it_registro_pre_venda_02(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_IT_REGISTRO_PRE_VENDA_02");
}
bool cria_trigger_mov_it_registro_pre_venda_03(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_IT_REGISTRO_PRE_VENDA_03");
}
bool cria_trigger_mov_it_registro_pre_venda_04(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_IT_REGISTRO_PRE_VENDA_04");
}
bool cria_procedure_pro_mov_registro_pre_venda(MotorAtualizacao& m) {
    return instala_servicos(m, "PRO_MOV_REGISTRO_PRE_VENDA");
}
bool cria_procedure_pro_mov_contas_receber(MotorAtualizacao& m) {
    return instala_servicos(m, "PRO_MOV_CONTAS_RECEBER");
}
bool cria_trigger_mov_cupom_fiscal_03(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_CUPOM_FISCAL_03");
}
bool cria_trigger_mov_cupom_fiscal_cond_pagto_01(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_CUPOM_FISCAL_COND_PAGTO_01");
}
bool cria_trigger_mov_cupom_fiscal_cond_pagto_03(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_CUPOM_FISCAL_COND_PAGTO_03");
}
bool cria_trigger_mov_cupom_fiscal_reducao_z_03(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_CUPOM_FISCAL_REDUCAO_Z_03");
}
bool cria_trigger_mov_cupom_fiscal_reducao_z_04(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_CUPOM_FISCAL_REDUCAO_Z_04");
}
bool cria_trigger_mov_it_cupom_fiscal_01(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_IT_CUPOM_FISCAL_01");
}
bool cria_trigger_mov_it_cupom_fiscal_02(MotorAtualizacao& m) {
    return instala_servicos(m, "MOV_IT_CUPOM_FISCAL_02");
}
bool cria_procedure_pro_mov_cupom_fiscal(MotorAtualizacao& m) {
    return instala_servicos(m, "PRO_MOV_CUPOM_FISCAL");
}
bool cria_procedure_pro_mov_it_cupom_fiscal(MotorAtualizacao& m) {
    return instala_servicos(m, "PRO_MOV_IT_CUPOM_FISCAL");
}

// The 4 is the highest trigger number of the table and must grow with it, here and in the
// desativa_ twin; otherwise a new trigger would keep its state while the others change.
void ativa_triggers_ordem_servico(MotorAtualizacao& m) {
    situacao(m, "MOV_ORDEM_SERVICO", 4, "Ativa");
}
// The triggers stay off until ativa_triggers_ordem_servico is called; the order's items have a
// separate pair of functions.
void desativa_triggers_ordem_servico(MotorAtualizacao& m) {
    situacao(m, "MOV_ORDEM_SERVICO", 4, "Desativa");
}
// Three triggers, _01 to _03, have to match the count used when switching off.
void ativa_triggers_item_ordem_servico(MotorAtualizacao& m) {
    situacao(m, "MOV_IT_ORDEM_SERVICO", 3, "Ativa");
}
void desativa_triggers_item_ordem_servico(MotorAtualizacao& m) {
    situacao(m, "MOV_IT_ORDEM_SERVICO", 3, "Desativa");
}

// The callbacks are tied to entries by object name. Without the one for MOV_IT_ORDEM_SERVICO_02
// the list would send the bare trigger and skip the change of the mirror's key. The lambdas drop
// the bool, so success or failure does not reach the registry through them.
void registra_instaladores_servicos(RegistroAtualizacao& registro) {
    // The service-order item and payment-line installers also mend their mirror's key.
    catalogo_servicos().registra(
        registro, {{QStringLiteral("MOV_IT_ORDEM_SERVICO_02"),
                    [](MotorAtualizacao& m) { cria_trigger_mov_it_ordem_servico_02(m); }},
                   {QStringLiteral("MOV_CUPOM_FISCAL_COND_PAGTO_03"),
                    [](MotorAtualizacao& m) { cria_trigger_mov_cupom_fiscal_cond_pagto_03(m); }}});
}

QStringList objetos_servicos() {
    return catalogo_servicos().nomes();
}

// Reads the same catalogue as the installers, so the text returned is the one that
// instala_servicos() looks up under that name.
QString texto_objeto_servicos(const QString& nome) {
    return catalogo_servicos().texto(nome);
}

}  // namespace zx
