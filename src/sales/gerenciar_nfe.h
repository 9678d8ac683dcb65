#pragma once

#include <functional>
// The e-invoice management window and its filter dialog: what other units hand them and read
// back.

#include "platform/db/value.h"

#include <string>
#include <utility>
#include <vector>

class QString;
class QWidget;

namespace zx {

// The values of the filter text the dialog leaves in `filtro_relatorio`, by parameter name:
// typed values never become SQL text.
inline std::vector<std::pair<std::string, db::Value>> parametros_filtro_nfe;

// The correction letter's hand-over: the invoice's series and number, and the letter's number
// (0: none).
inline int serie_nota_carta_correcao = 0;
inline int numero_nota_carta_correcao = 0;
inline int numero_carta_correcao_selecionada = 0;

// The printer chosen in the NF-e printer dialog (empty: "Não").
inline QString impressora_selecionada;

// The status word of a batch reply code: "NFE"/"NFCE" + " Denegada" for 110, 301 and 302,
// else " Autorizada".
QString obtem_status_retorno_nfe(const QString& modelo, int codigo);

// The destination dialog of a DANFE print: the printer only; the copies land in
// `quantidade_copias` (0: given up).
void mostra_destino_danfe(QWidget* parent);

// The printer the DANFE goes to: the system's default when the company's
// USA_IMPRESSORA_PADRAO_NFE is "2", else the one chosen in "Impressão da NFe"; empty when the
// user declined.
QString escolhe_impressora_danfe(QWidget* parent);

// The stored XML of an invoice written for viewing into the user's own temporary folder, named
// by the digits of its key (the invoice number when it has none): never a path from the stored
// text. False when it cannot be written; `arquivo` names the file either way.
bool grava_xml_visualizacao(const QString& chave, const QString& xml, int numero, QString& arquivo);

// The first NF-e loaded into the component from a file whose signature does not verify, or whose
// protocol names another key or digest, is named with the reason and refused (Abort).
void confirma_assinatura_nfe_carregada();

// The wait the company asks for before the NF-e PDF opens for viewing, in seconds ("Aguardar …
// segundos antes de abrir o arquivo PDF da NFe"); tests note it instead of waiting.
extern std::function<void(int segundos)> espera_pdf_nfe;

// The filter dialog, shown modally; leaves its WHERE text in `filtro_relatorio`.
void mostra_filtro_gerenciar_nfe(QWidget* parent);

// The sales windows the menu opens by name.
void registra_telas_vendas();
void registra_tela_carta_correcao();
void registra_tela_nota_fiscal_venda();
void registra_telas_importacao_nota();

}  // namespace zx
