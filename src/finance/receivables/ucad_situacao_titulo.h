#pragma once
// The title situations: a company's codes that classify its receivable titles, kept by the
// registration family and picked through the lookup family.

namespace zx::catalogos {
struct Membro;
}

namespace zx::receber {

catalogos::Membro membro_situacao_titulo();

}  // namespace zx::receber
