#pragma once
// What the product-label and person-label windows share: a list in memory edited in an item
// grid (the Delete question, Enter and Left jumps, columns passed over, checks after each row
// posted that drop a bad row), F2's product query, "Limpar", "Imprimir", "Sair", the rights
// checked when the window first shows, and the wait window around a print.

#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QString>

#include <functional>
#include <set>
#include <vector>

class QHBoxLayout;
class QModelIndex;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace zx::ui {
class GradeItens;
}

namespace zx::printing {

class JanelaEtiquetas : public ui::Janela {
public:
    ~JanelaEtiquetas() override;

protected:
    // `nome` is the form and screen name, `grade` the grid's name.
    JanelaEtiquetas(QWidget* pai, const char* nome, const QString& titulo, const char* grade);

    // A field of the list; call before criaLista().
    void campo(const char* nome, db::ColumnInfo::Type tipo, int tamanho = 0);
    // Opens the empty list and binds it to the grid (the columns come with defineColunas). New
    // rows start when the grid is entered on an empty list, by Enter past the last cell and
    // after Delete; a new row left untouched goes.
    void criaLista();
    // The grid's columns; `quantidade` is the column Left jumps back from, `pulam` the columns
    // the cursor passes over on entering them.
    void defineColunas(std::vector<ui::ColunaGrade> colunas, int quantidade, std::set<int> pulam);

    // The window's own readying once the rights allowed it to stay.
    virtual void prepara() {}
    // What the Delete question names ("o Produto <descrição>").
    virtual QString itemExclusao() = 0;
    // Enter here goes to "Imprimir" (the row, untouched, is dropped) instead of the next cell.
    virtual bool enterImprime(const QModelIndex& celula) = 0;
    // The checks of a posted row: false (having told the user why, when the rule says so)
    // removes it.
    virtual bool confereLinha() = 0;
    // The window's own keys in the grid (F3, F4); true when it took the key.
    virtual bool teclaGrade(int /*tecla*/, Qt::KeyboardModifiers /*mods*/) { return false; }
    virtual void btnimprimirClick() = 0;
    virtual void btnlimparClick();

    // A button of the bottom row (before "Limpar" and "Sair"), its click run through executa().
    QPushButton* botao(const char* nome, const QString& legenda, std::function<void()> acao);
    // A row being typed is posted (and checked); an untouched new one is dropped.
    void postaPendente();
    // Each row of the list in turn, without the grid following; then the grid shows the list
    // again from its first row.
    void percorreLista(const std::function<void()>& porLinha);
    // Makes a cell of the current row current.
    void vaiParaColuna(int coluna);

    db::ClientDataSet tbtemp_;
    QVBoxLayout* corpo_ = nullptr;
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* teclas_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;

    void reject() override;

private:
    bool tecla(int tecla, Qt::KeyboardModifiers mods);
    void depoisGravar();

    QHBoxLayout* botoes_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnSair_ = nullptr;
    int quantidade_ = -1;
    bool conferindo_ = false;
};

// The shared wait window with `texto` while it lives; whatever ends the print, it goes.
class AguardeEtiquetas {
public:
    explicit AguardeEtiquetas(const QString& texto);
    ~AguardeEtiquetas();
    // Closes it before its time (a dialog comes next).
    void termina();
    AguardeEtiquetas(const AguardeEtiquetas&) = delete;
    AguardeEtiquetas& operator=(const AguardeEtiquetas&) = delete;

private:
    bool aberta_ = true;
};

}  // namespace zx::printing
