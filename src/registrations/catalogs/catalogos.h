#pragma once
// The catalogues kept by the registration and lookup families: one declaration each.

#include "forms/cadastro.h"
#include "forms/consulta.h"

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace zx::catalogos {

struct Membro {
    forms::DeclaracaoCadastro cadastro;  // tela empty: the catalogue has no registration window
    forms::DeclaracaoConsulta consulta;
    // A member with rules of its own makes its window here; else the family's.
    std::function<std::unique_ptr<QDialog>(QWidget*)> fabrica_cadastro;
    // The same for a lookup with rules of its own.
    std::function<std::unique_ptr<QDialog>(QWidget*)> fabrica_consulta;
};

const std::vector<Membro>& membros();
void registra_telas();
// A member kept outside this list (another subsystem's) registered the same way.
void registra_membro(const Membro& m);

// Members with Parts of their own.
Membro membro_genero_item_produto();
Membro membro_unidade_medida_produto();
Membro membro_linha_produto();
Membro membro_especificacao_tecnica();
Membro membro_marca_veiculo();

}  // namespace zx::catalogos
