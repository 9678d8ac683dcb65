#pragma once
// A code field of a registration window that answers F4 (its lookup) and F3 (the registration
// of what it points to) itself; the window finds it on the focused control.

namespace zx::forms {

class CampoComTeclas {
public:
    virtual ~CampoComTeclas() = default;
    virtual void consulta() = 0;
    virtual void cadastro() = 0;
};

}  // namespace zx::forms
