#pragma once
// The recipient manifestation window (MD-e): the register of the NF-e the national distribution
// hands to the company's CNPJ, the manifestation events, the full XML, the DANFE and the
// purchase entry; and its three dialogs (event, filter, query options).

#include "platform/db/value.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace zx {

// The event dialog's hand-over: the justification of "Operação Não Realizada".
inline QString texto_impressao;
// The query-options dialog's hand-over: one of them is set.
inline QString nsu_consulta_dfe;
inline QString data_consulta_dfe;
// The values of the conditions the filter dialog leaves in `filtro_relatorio`, by parameter
// name: what was typed never becomes SQL text.
inline std::vector<std::pair<std::string, db::Value>> parametros_filtro_mde;

// The dialogs, shown modally. The event dialog leaves the option in `codigo_retorno` (-1 none)
// and the justification in `texto_impressao`; the filter dialog its conditions in
// `filtro_relatorio` and `parametros_filtro_mde`; the options dialog answers whether the user
// confirmed, with `nsu_consulta_dfe` or `data_consulta_dfe` set.
void mostra_opcao_registro_mde(QWidget* pai);
void mostra_opcao_filtro_mde(QWidget* pai);
bool mostra_consulta_opcoes_mde(QWidget* pai);

// The CSV code of a manifestation situation; a row still under "Ciência da Emissão" gets its
// own event's code.
QString codigo_evento_situacao_mde(const QString& situacao);

void registra_tela_gerenciar_mde();

}  // namespace zx
