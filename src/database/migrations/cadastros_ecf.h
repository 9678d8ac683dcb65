#pragma once
// The fiscal printer catalogues of the support tools: printer brands, printer models (each of
// one brand) and the national identification codes of ECF types, shared by every company.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

// Creates, on a database that lacks them, the three tables as the base schema gives them, the
// links of a model to its brand and of a code to its model, and the generators of the brands
// and the models (named after their tables).
void completa_cadastros_ecf(MotorAtualizacao& m);
void registra_passo_cadastros_ecf(RegistroAtualizacao& registro);

}  // namespace zx
