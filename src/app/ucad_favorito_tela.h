#pragma once
// A user's favourite screens, edited in a grid: which screen, its button's name in the
// main window's favourites panel, whether it shows and in which order. Each posted row is
// saved at once.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"

#include <memory>

class QPushButton;
class QTableView;

namespace zx {
namespace ui {
class GradeItens;
class ModeloGrade;
}

class Tfrmcad_favorito_tela : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmcad_favorito_tela(db::Connection& banco, QWidget* parent = nullptr);
    ~Tfrmcad_favorito_tela() override;

    QTableView* dbfavorito;
    QPushButton* btnlimpar;
    QPushButton* btnsair;
    db::Provider CAD_REGISTRO_TELA_FAVORITO;
    db::ClientDataSet cdsfavorito;
    ui::ModeloGrade* modelo;
    ui::GradeItens* grade;

    void btnlimparClick();
    // Puts a screen on the current row: its description and display name, or nothing for a
    // code that no screen has.
    void escolhe_tela(int codigo);
    // F4 on the screen column: the screen lookup, limited to screens the user may consult.
    void consulta_tela();

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

private:
    bool teclaGrade(int tecla, Qt::KeyboardModifiers modificadores);
    int coluna(const char* campo) const;
    void cdsfavoritoBeforePost();
    void cdsfavoritoAfterPost();
    bool busca_tela(int codigo, QString* descricao = nullptr);

    db::Connection& banco_;
};

inline Tfrmcad_favorito_tela* frmcad_favorito_tela = nullptr;

// The button text of a screen in the favourites panel: the description's first character as
// it is, the next 100 in lower case, cut to 25 characters.
QString nome_exibicao_favorito(const QString& descricao);

// Opens the window on the main data module for the logged user; the main window rebuilds its
// favourites panel afterwards.
void executa_favoritos();

}  // namespace zx
