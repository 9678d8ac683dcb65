#pragma once
// A person's code in a filter of a support window, beside its lookup button and the read-only
// name: digits only (any other character beeps), looked up on leaving it, F4 or the button open
// the person lookup seeded with the name shown, F3 the person registration.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLineEdit;
class QToolButton;

namespace zx::db {
class ClientDataSet;
}
namespace zx::forms {
class CampoCodigo;
}
namespace zx::ui {
class Janela;
}

namespace zx::admin::suporte {

// The person of a code, as the filters read it.
struct PessoaFiltro {
    bool existe = false;
    QString nome, cnpj_cpf, tipo_fornecedor;
};
PessoaFiltro le_pessoa_filtro(int codigo);

class CampoPessoaFiltro : public QObject {
public:
    // `aplica` gets each code typed or chosen with its person (code 0 when the text is none);
    // `so_fornecedores`: the lookup lists suppliers only, else every kind of person.
    CampoPessoaFiltro(ui::Janela* janela, QLineEdit* codigo, QToolButton* botao, QLineEdit* nome,
                      bool so_fornecedores,
                      std::function<void(int codigo, const PessoaFiltro& pessoa)> aplica);
    ~CampoPessoaFiltro() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    std::unique_ptr<db::ClientDataSet> linha_;
    forms::CampoCodigo* campo_ = nullptr;
};

}  // namespace zx::admin::suporte
