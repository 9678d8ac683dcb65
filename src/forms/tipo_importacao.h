#pragma once
// The "Tipo de Importação" question an invoice asks before an import: one option among radio
// buttons; "Selecionar" leaves the chosen option's answer in `texto_retorno`, "Sair" and Esc
// leave it empty.

#include "platform/ui/janela.h"

#include <QString>

#include <utility>
#include <vector>

class QRadioButton;

namespace zx::forms {

class JanelaTipoImportacao : public ui::Janela {
public:
    struct Opcao {
        const char* nome;  // the radio button's name
        QString rotulo;
        QString resposta;
    };
    // The options fill the group row by row, `colunas` to a row.
    JanelaTipoImportacao(QWidget* pai, const QString& nome_tela, const std::vector<Opcao>& opcoes, int colunas);

    void btnselecionarClick();
    void btnsairClick();

private:
    std::vector<std::pair<QRadioButton*, QString>> opcoes_;
};

}  // namespace zx::forms
