#pragma once
// What the product-label and person-label windows share: a list in memory edited in an item
// grid (the Delete question, Enter and Left jumps, columns passed over, checks after each row
// posted that drop a bad row), the first column's lookup ("..." and F4) and registration (F3),
// F2's product query, "Limpar", "Imprimir", "Sair", the rights checked when the window first
// shows, the steps before a print, and the wait window around it.

#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

class QHBoxLayout;
class QModelIndex;
class QPushButton;
class QTableView;
class QToolButton;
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
    // QUANTIDADE, the row's number of labels: 1 on a new row, a text that is no number 0.
    void campoEtiquetas();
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
    virtual void btnimprimirClick() = 0;
    virtual void btnlimparClick();

    // The checks of a posted row, in this order; the first that fails removes it. `tabela`
    // selects the row's `codigo` as :CADASTRO (and the company as :EMPRESA when `da_empresa`):
    // a code not on file goes silently. Then `texto` must not be blank (`sem_texto`) and
    // QUANTIDADE at least 1 (`sem_etiquetas`).
    struct RegraLinha {
        const char* tabela;
        bool da_empresa;
        const char* codigo;
        const char* texto;
        QString sem_texto;
        QString sem_etiquetas;
    };
    void defineRegraLinha(RegraLinha regra);
    // The first column's lookup: the "..." button `nome` (its tip `dica`) and F4 run `consulta`
    // there; F3 there runs `antes_cadastro` and opens the registration screen `cadastro`.
    // Returns the button for the window to place.
    QToolButton* defineConsulta(const char* nome, const QString& dica,
                                std::function<void()> consulta, const QString& cadastro,
                                std::function<void()> antes_cadastro);
    // Opens the lookup screen `tela` searching by the row's `campo`: true, with the row in
    // edit, when it answered a code (codigo_retorno).
    bool abreConsulta(const QString& tela, const char* campo);
    // The row being typed, in edit (the first one appended on an empty list).
    void editaLinha();
    // Clears the current row's fields.
    void limpaCampos(std::initializer_list<const char*> campos);
    // Before a print: the list posted and not empty (else `vazia`, and "Limpar"), `pergunta`
    // answered yes and a label model chosen.
    bool iniciaEmissao(const QString& vazia, const QString& pergunta);
    // The destination dialog without the text mode (the labels are drawn); 0 when left.
    int escolheDestino();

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
    bool teclaConsulta(int tecla, Qt::KeyboardModifiers mods);
    bool confereLinha();
    void depoisGravar();

    std::optional<RegraLinha> regra_;
    std::function<void()> consulta_;
    QString cadastro_;
    std::function<void()> antesCadastro_;
    bool etiquetas_ = false;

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
