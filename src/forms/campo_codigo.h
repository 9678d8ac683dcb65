#pragma once
// A host window's field holding a catalogue's code: F4 or its button opens the catalogue's
// lookup (only while the host row is being changed and may be saved), F3 its registration;
// a typed or chosen code fills the code and the name, an unknown one clears both.

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QLineEdit;
class QToolButton;

namespace zx::db {
class ClientDataSet;
}
namespace zx::ui {
class Janela;
}

namespace zx::forms {

struct Catalogo {
    QString tela_cadastro;
    QString tela_consulta;
    const char* tabela = "";
    const char* campo_nome = "DESCRICAO";
    bool por_empresa = false;
    int nada_escolhido = 0;
};

class CampoCodigo : public QObject {
    Q_OBJECT

public:
    // `editavel` answers whether the host row is being changed and may be saved.
    CampoCodigo(ui::Janela* host, QLineEdit* codigo, QToolButton* botao, db::ClientDataSet& ds,
                std::string campo_codigo, std::string campo_nome, Catalogo catalogo,
                std::function<bool()> editavel);

    void consulta();  // F4 or the button
    void cadastro();  // F3
    // Reads the code from the catalogue into the host row (clears code and name when unknown).
    void preenche(int codigo);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    ui::Janela* host_;
    QLineEdit* codigo_;
    db::ClientDataSet& ds_;
    std::string campo_codigo_, campo_nome_;
    Catalogo cat_;
    std::function<bool()> editavel_;
};

}  // namespace zx::forms
