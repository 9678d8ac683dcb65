/*
 * Takes the command number and the verdict out of an answer's XML; a missing group leaves its
 * fields as they were, so a reused object needs Limpa before LeResposta.
 */
#include "pos/integrador/integrador_resposta.h"

namespace zx::integrador {

using fiscal::fcInteiro;
using fiscal::fcTexto;

void TIntegradorResposta::Limpa() {
    Identificador = 0;
    Codigo.clear();
    Valor.clear();
}

void TIntegradorResposta::LeResposta(const std::string& resposta) {
    Leitor.AtribuiArquivo(resposta);
    if (Leitor.ExtraiGrupo(1, "Integrador").empty())
        return;
    if (!Leitor.ExtraiGrupo(2, "Identificador").empty())
        Identificador = Leitor.LeCampo(fcInteiro, "valor").Inteiro();
    // Independent of the group above: an answer holding just Identificador still gives its number.
    if (!Leitor.ExtraiGrupo(2, "IntegradorResposta").empty()) {
        Codigo = Leitor.LeCampo(fcTexto, "Codigo").Texto();
        Valor = Leitor.LeCampo(fcTexto, "Valor").Texto();
    }
}

}  // namespace zx::integrador
