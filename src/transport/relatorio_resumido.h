#pragma once
// What the CT-e and MDF-e summary reports share: their " Listar " boxes of statuses, each
// taking the old and the electronic status words, and the status line of the filter band.

#include "forms/relatorio.h"

#include <QString>

#include <functional>
#include <vector>

namespace zx::transporte {

struct StatusListado {
    const char* caixa;  // cblistar_...
    const char* legenda;
    const char* condicao;  // over the main table's STATUS
    const char* palavra;   // in the filter band: "(X)Pendente" ticked, "( )Pendente" not
    bool marcada = false;  // after "Limpar"
};

forms::GrupoOpcoes grupo_status(const std::vector<StatusListado>& status);

// The statuses the ticked boxes take, as "  AND (...)" (nothing when every box is ticked or
// none is: every status), and the status line `rotulo` of the filter band.
QString filtro_status(const std::vector<StatusListado>& status,
                      const std::function<bool(const QString&)>& marcada, const QString& rotulo);

// The filter band with room for the status line: the labels and codes closer to the caption,
// the values a size smaller.
void alarga_faixa_filtros(report::Report& r);

// "Data da Emissão" over `coluna` (C.EMISSAO, M.EMISSAO).
forms::FiltroData filtro_emissao(const QString& coluna);

// The " Ordem " group: "Alfabética" ticked after "Limpar"; ticking one clears the other.
forms::GrupoOpcoes grupo_ordem();

}  // namespace zx::transporte
