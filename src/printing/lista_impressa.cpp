/*
 * Asks for the destination, then builds the standard page over the caller's rows and emits it. The
 * dialog's answer travels in the global contador_linhas_impressao, zeroed before the dialog and
 * copied right after it, so a dialog left without a choice reads as 0 and no page is built.
 */
#include "printing/lista_impressa.h"

#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/udestino.h"
#include "platform/report/row_source.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

namespace zx::printing {

bool imprime_lista(QWidget* pai, db::ClientDataSet& linhas, const std::vector<forms::ColunaRelatorio>& colunas,
                   const std::function<void(report::Report&)>& ajusta, const QString& aguarde) {
    contador_linhas_impressao = 0;
    mostra_destino(pai, [](TfrmDestino& d) {
        d.cbdos->setChecked(false);
        d.cbdos->setEnabled(false);
        d.rbVideo->setChecked(true);
    });
    titulo_tela_atual = pai->windowTitle();
    const int destino = contador_linhas_impressao;
    if (destino == 0) {
        return false;
    }
    // Closed however the report ends.
    struct Espera {
        bool aberta;
        ~Espera() {
            if (aberta) {
                finaliza_barra_progresso();
            }
        }
    } espera{!aguarde.isEmpty()};
    if (espera.aberta) {
        inicia_barra_progresso(0, aguarde);
    }
    auto pagina = forms::pagina_padrao(colunas, false, papel_relatorio_tipo);
    auto fonte = forms::linhas_relatorio(linhas);
    // Only the bare pointer is handed over, so `fonte` has to outlive the last emission.
    pagina->source = fonte.get();
    if (ajusta) {
        ajusta(*pagina);
    }
    // Printed once per copy asked for; the preview once.
    const int vezes = destino == 1 ? 1 : std::max(1, quantidade_copias);
    // Destination 1 passes once; destination 2 with quantidade_copias at 3 passes three times, and
    // with 0 once.
    for (int i = 0; i < vezes; ++i) {
        forms::emite_relatorio(report::Job{{pagina.get()}, {}}, destino, titulo_relatorio, pai);
    }
    linhas.first();
    return true;
}

}  // namespace zx::printing
