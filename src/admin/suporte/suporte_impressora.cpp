// 3.2, 3.8 and 3.9: the fiscal printer's own settings, through the till's printer layer. Its
// routines end the action themselves (after saying why) when the printer refuses.

#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "common/mensagens.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

namespace zx::admin::suporte {

// The two actions that write to the printer ask for confirmation first; the one that only reads
// its mode does not.
void registra_funcoes_impressora() {
    registra_reparo(QStringLiteral("mnprograma_horario_verao"), [](Tfrmsuporte&) {
        if (!confirma_reparo(QStringLiteral("Deseja Realmente Programar o Horário de Verão ?"))) {
            return;
        }
        // No result is tested: the success message depends on this routine not returning when the
        // printer refuses.
        ecf::programa_horario_verao_impressora_fiscal();
        mostra_mensagem(QStringLiteral("Horário de Verão Programado com Sucesso. Verifique..."));
    });
    registra_reparo(QStringLiteral("mnverifica_truncamento"), [](Tfrmsuporte&) {
        // Filled by the reading routine through its reference parameter.
        QString truncamento;
        ecf::le_truncamento_impressora_fiscal(truncamento);
        // "1" is truncation and "0" rounding; any other answer, an empty one included, shows no
        // message.
        if (truncamento == QLatin1String("1")) {
            mostra_mensagem(QStringLiteral("Impressora configurada no modo truncamento."));
        } else if (truncamento == QLatin1String("0")) {
            mostra_mensagem(QStringLiteral("Impressora configurada no modo arredondamento."));
        }
    });
    registra_reparo(QStringLiteral("mnprograma_truncamento"), [](Tfrmsuporte&) {
        if (!confirma_reparo(
                QStringLiteral("Deseja realmente programar o truncamento na impressora fiscal?"))) {
            return;
        }
        // Like daylight saving above, a normal return is taken as success.
        ecf::programa_truncamento_impressora_fiscal();
        mostra_mensagem(QStringLiteral("Truncamento programado com sucesso. Verifique..."));
    });
}

}  // namespace zx::admin::suporte
