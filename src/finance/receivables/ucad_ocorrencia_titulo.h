#pragma once
// The occurrence types of receivable titles (a call, a protest, a notary fee): a company's
// codes, each able to give the instalment a title situation when it is the latest one.

namespace zx::catalogos {
struct Membro;
}

namespace zx::receber {

catalogos::Membro membro_ocorrencia_titulo();

}  // namespace zx::receber
