#pragma once
// A push button of a window's button row whose click runs through the window's error handling.

#include <QString>

#include <functional>

class QBoxLayout;

namespace zx::db {
class ClientDataSet;
}
class QPushButton;

namespace zx::ui {
class Janela;
}

namespace zx::printing {

QPushButton* botao_acao(ui::Janela* janela, QBoxLayout* linha, const char* nome, const QString& texto,
                        std::function<void()> acao = {});

// The grid's current line ready to take a value: the one being typed, else the current one in
// edit, else a new one when there is none.
void linha_para_preencher(db::ClientDataSet& linhas);

}  // namespace zx::printing
