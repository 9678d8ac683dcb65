/*
 * Installs the objects of freight transport and loading control, the service-order listings and a
 * further group of specific objects, and registers their updates. Most installers send one
 * catalogue entry, while two send several statements in a fixed order. Registration covers three
 * things: the catalogue with one replaced entry, a combined installer for the loading triggers,
 * and the dated specific steps, which go into the registry by a separate call.
 */
#include "database/server_logic/instaladores_transporte.h"

#include "database/server_logic/catalogo.h"
#include "database/server_logic/textos_transporte.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {
namespace {

// The three groups share one set of names, so an installer needs no hint of which group its object
// comes from.
const logica::Catalogo& catalogo_transporte() {
    static const logica::Catalogo c{logica::objetos_transporte(),
                                    logica::objetos_listagens_ordem_servico(),
                                    logica::objetos_especificos()};
    return c;
}

bool instala_transporte(MotorAtualizacao& m, const char* nome) {
    return catalogo_transporte().instala(m, nome);
}

}  // namespace

bool cria_trigger_cad_rota_01(MotorAtualizacao& m) {
    return instala_transporte(m, "CAD_ROTA_01");
}
// Two statements go out: first the initial text, sent directly with envia because it is fetched
// from its own function and not by name, then the catalogue's entry. The returned value is that of
// the second.
bool cria_trigger_mov_conhecimento_conf_01(MotorAtualizacao& m) {
    logica::Catalogo::envia(m, logica::texto_conhecimento_conf_01_inicial());
    return instala_transporte(m, "MOV_CONHECIMENTO_CONF_01");
}
bool cria_trigger_mov_conhecimento_transporte_01(MotorAtualizacao& m) {
    return instala_transporte(m, "MOV_CONHECIMENTO_TRANSPORTE_01");
}
// The two item triggers go before the one of the header table. The result is that of
// MOV_CONTROLE_CARREGAMENTO_01; the outcomes of the first two are not passed on.
bool cria_triggers_controle_carregamento(MotorAtualizacao& m) {
    instala_transporte(m, "MOV_IT_CONTROLE_CARREGAMENTO_01");
    instala_transporte(m, "MOV_IT_CONTROLE_CARREGAMENTO_02");
    return instala_transporte(m, "MOV_CONTROLE_CARREGAMENTO_01");
}
bool cria_procedure_pro_grava_valor_conhecimento(MotorAtualizacao& m) {
    return instala_transporte(m, "PRO_GRAVA_VALOR_CONHECIMENTO");
}
bool cria_procedure_pro_gera_valor_conhecimento(MotorAtualizacao& m) {
    return instala_transporte(m, "PRO_GERA_VALOR_CONHECIMENTO");
}
bool cria_procedure_pro_hist_ordem_servico(MotorAtualizacao& m) {
    return instala_transporte(m, "PRO_HIST_ORDEM_SERVICO");
}
bool cria_procedure_pro_mov_it_ordem_mecanica(MotorAtualizacao& m) {
    return instala_transporte(m, "PRO_MOV_IT_ORDEM_MECANICA");
}
bool cria_procedure_pro_mov_it_ordem_servico(MotorAtualizacao& m) {
    return instala_transporte(m, "PRO_MOV_IT_ORDEM_SERVICO");
}
bool cria_procedure_pro_mov_ordem_servico(MotorAtualizacao& m) {
    return instala_transporte(m, "PRO_MOV_ORDEM_SERVICO");
}
bool cria_procedure_pro_mov_ordem_servico_mecanica(MotorAtualizacao& m) {
    return instala_transporte(m, "PRO_MOV_ORDEM_SERVICO_MECANICA");
}
bool cria_procedure_pro_hist_recebimento_mercadoria(MotorAtualizacao& m) {
    return instala_transporte(m, "PRO_HIST_RECEBIMENTO_MERCADORIA");
}
bool cria_procedure_pro_lista_numeros(MotorAtualizacao& m) {
    return instala_transporte(m, "PRO_LISTA_NUMEROS");
}
// This name ends in three digits, unlike the two of the other triggers here, and has to be written
// that way to match its entry.
bool cria_trigger_cad_faixa_cep_001(MotorAtualizacao& m) {
    return instala_transporte(m, "CAD_FAIXA_CEP_001");
}
bool cria_trigger_mov_contas_receber_09(MotorAtualizacao& m) {
    return instala_transporte(m, "MOV_CONTAS_RECEBER_09");
}
bool cria_trigger_mov_it_nota_compra_entrega_02(MotorAtualizacao& m) {
    return instala_transporte(m, "MOV_IT_NOTA_COMPRA_ENTREGA_02");
}

// The callback for MOV_CONHECIMENTO_CONF_01 makes the list run send both of its statements, as a
// direct call to the installer does.
void registra_transporte_ordens_servico(RegistroAtualizacao& registro) {
    catalogo_transporte().registra(
        registro, {{QStringLiteral("MOV_CONHECIMENTO_CONF_01"),
                    [](MotorAtualizacao& m) { cria_trigger_mov_conhecimento_conf_01(m); }}});
    // The three loading triggers take a single place in the trigger list, number 6, under the name
    // of their common installer. The lambda is there to drop the bool.
    registro.registra_instalador_trigger(
        {6, QStringLiteral("cria_triggers_controle_carregamento"),
         [](MotorAtualizacao& m) { cria_triggers_controle_carregamento(m); }});
    // Entries give year, month, number in the month, name and function, from the oldest month to
    // the newest. Months without specific work have no entry: 2019/1 is followed by 2019/4. A new
    // month goes at the end, with the name matching its function.
    const PassoAtualizacao passos[] = {
        {2018, 12, 1, QStringLiteral("atualiza_especifico_2018_12"), atualiza_especifico_2018_12},
        {2019, 1, 1, QStringLiteral("atualiza_especifico_2019_01"), atualiza_especifico_2019_01},
        {2019, 4, 1, QStringLiteral("atualiza_especifico_2019_04"), atualiza_especifico_2019_04},
        {2019, 5, 1, QStringLiteral("atualiza_especifico_2019_05"), atualiza_especifico_2019_05},
        {2019, 7, 1, QStringLiteral("atualiza_especifico_2019_07"), atualiza_especifico_2019_07},
        {2019, 8, 1, QStringLiteral("atualiza_especifico_2019_08"), atualiza_especifico_2019_08},
        {2019, 9, 1, QStringLiteral("atualiza_especifico_2019_09"), atualiza_especifico_2019_09},
    };
    // These steps are registered through registra_passo_especifico and not registra_passo, which
    // keeps them apart from the common steps of the same months.
    for (const auto& p : passos) {
        registro.registra_passo_especifico(p);
    }
}

QStringList objetos_transporte_ordens_servico() {
    return catalogo_transporte().nomes();
}

QString texto_objeto_transporte(const QString& nome) {
    return catalogo_transporte().texto(nome);
}

}  // namespace zx
