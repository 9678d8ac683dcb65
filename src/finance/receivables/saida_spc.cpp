/*
 * Asks for a date through globals shared with the prompt window: its settings are stored before
 * mostra_consulta runs, and the typed text is then taken from texto_retorno and parsed.
 */
#include "finance/receivables/saida_spc.h"

#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/ui/formato.h"

#include <QWidget>

namespace zx {

std::optional<QDate> pede_data_saida_spc(QWidget* janela) {
    // Cleared first, so text left by an earlier prompt cannot pass for this answer.
    texto_retorno.clear();
    tipo_campo_consulta = QStringLiteral("ftDate");
    tamanho_campo_consulta = 0;
    titulo_campo_consulta = QStringLiteral("Informe a Data da Saída no SPC");
    mostra_consulta(janela);
    if (janela) {
        titulo_tela_atual = janela->windowTitle();
    }
    const auto data = ui::leData(texto_retorno.trimmed());
    if (!data) {
        mostra_mensagem(QStringLiteral("Data da Saída no SPC não Informado ou Inválido. Verifique..."));
        return std::nullopt;
    }
    return *data;
}

}  // namespace zx
