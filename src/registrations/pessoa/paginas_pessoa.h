#pragma once
// The pages of the person registration: one per role, some with pages of their own, each
// listing the fields it holds in the order Enter walks them.

#include "platform/ui/formulario.h"

#include <QString>

#include <vector>

namespace zx::pessoa {

struct Pagina {
    const char* nome;       // objectName of the page
    QString titulo;         // its tab caption
    const char* controle;   // the tab control it sits in
    std::vector<ui::Controle> campos;
};

// The tab controls: the roles' one and, inside a role page, the page's own.
struct PaginasPapel {
    const char* papel;       // the role flag that shows the page
    const char* pagina;      // the role's page in "pgpessoa"
    QString titulo;
    const char* interno;     // its own tab control (nullptr: fields straight on the page)
};

const std::vector<PaginasPapel>& paginas_papeis();
const std::vector<Pagina>& paginas_pessoa();

}  // namespace zx::pessoa
