#pragma once
// The state-registration check of the person registration, through the check library beside
// the program (its routine ConsisteInscricaoEstadual fetched by name).

#include <QString>

namespace zx::pessoa {

// The library's file: ConsisteIE.so in the program's folder.
QString caminho_biblioteca_ie();
// Whether the registration is valid for the state. Without the library (or its routine) the
// system's own state rules answer.
bool valida_inscricao_estadual_biblioteca(const QString& ie, const QString& uf);

}  // namespace zx::pessoa
