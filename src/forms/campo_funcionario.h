#pragma once
// A header's employee: the code field, its lookup button and the read-only name beside it. A
// code typed or chosen fills code and name when the person is an employee, is refused by name
// when the person is not one, and empties both when nobody has it. F4 or the button open the
// person lookup listing employees (while the row may be changed and saved), F3 the person
// registration.

#include <QString>

#include <functional>

class QLineEdit;
class QToolButton;

namespace zx::db {
class ClientDataSet;
}
namespace zx::ui {
class Janela;
}

namespace zx::forms {

class CampoCodigo;

struct Funcionario {
    bool existe = false;
    bool funcionario = false;  // TIPO_FUNCIONARIO "2"
    QString nome;
};

// The person `codigo`; `da_empresa`: only among the current company's employees (FUN_EMPRESA).
Funcionario le_funcionario(int codigo, bool da_empresa);

class CampoFuncionario {
public:
    // `campo` is the header's column; `editavel` answers whether the header is being typed or
    // changed and may be saved. The field, button and name box are the window's.
    CampoFuncionario(ui::Janela* janela, QLineEdit* codigo, QToolButton* botao, QLineEdit* nome,
                     db::ClientDataSet& cabecalho, const char* campo,
                     std::function<bool()> editavel, bool da_empresa);

    // The name of the code the header holds (after a row is read).
    void mostraNome();
    // F4 (or the button) and F3, for a window whose own keys take them before the field.
    void consulta();
    void cadastro();
    // A code as typed or chosen: fills or empties code and name, or refuses a non-employee.
    void aplica(int codigo);

private:
    ui::Janela* janela_;
    QLineEdit* codigo_;
    QLineEdit* nome_;
    db::ClientDataSet& cabecalho_;
    const char* campo_;
    std::function<bool()> editavel_;
    bool da_empresa_;
    CampoCodigo* lookup_ = nullptr;
};

}  // namespace zx::forms
