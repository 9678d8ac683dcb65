#pragma once
// The columns that keep a secret wide enough for its sealed form (common/segredos), which is
// longer than the text the user types.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

// What each column must hold: the sealed form of the longest secret its entry takes. Only a
// narrower column is widened, its values kept; a column someone widened further keeps its size.
void alarga_colunas_segredos(MotorAtualizacao& m);
void alarga_colunas_segredos_frente_caixa(MotorAtualizacao& m);
void registra_passo_segredos_selados(RegistroAtualizacao& registro);

}  // namespace zx
