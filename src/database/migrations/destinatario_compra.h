#pragma once
// The recipient's address of a purchase invoice as the NF-e and NOTFIS imports receive it: the
// base made the columns too narrow for a street or a district, and a save of an imported
// invoice failed on them.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

// Only a narrower column is widened, its values kept.
void alarga_endereco_destinatario_compra(MotorAtualizacao& m);
void registra_passo_destinatario_compra(RegistroAtualizacao& registro);

}  // namespace zx
