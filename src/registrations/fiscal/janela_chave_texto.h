#pragma once
// A fiscal catalogue keyed by a typed text code that asks for the code before the description.

#include "forms/cadastro.h"

namespace zx::cadastros_fiscais {

class JanelaChaveTexto : public forms::JanelaCadastro {
public:
    // `rotulo_chave` names the code in the required-field message; empty: the code is not asked.
    JanelaChaveTexto(forms::DeclaracaoCadastro d, QString rotulo_chave, QWidget* pai);

protected:
    void valida() override;

private:
    QString rotulo_chave_;
};

}  // namespace zx::cadastros_fiscais
