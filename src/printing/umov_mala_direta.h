#pragma once
// The mass-mail window and the query of its filter.

#include <array>
#include <memory>
#include <string>

class QDialog;
class QWidget;

namespace zx::printing {

struct FiltroMalaDireta {
    // Cliente, Fornecedor, Vendedor, Funcionário, Transportadora, Convênio.
    std::array<bool, 6> tipos{};
    bool ramo_atividade = false;  // :RAMO_ATIVIDADE
    bool cidade = false;          // :CIDADE
    bool convenio = false;        // :CONVENIO
};

// The people the filter loads, by name; the codes go in as the parameters named above.
std::string monta_filtro_mala_direta(const FiltroMalaDireta& filtro);

std::unique_ptr<QDialog> cria_mov_mala_direta(QWidget* pai);

}  // namespace zx::printing
