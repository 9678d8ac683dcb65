#pragma once
// The keys of an editable item grid, shared by every window that edits rows in a grid:
// entering the grid may start a new row, Enter is Tab (handing a cell editor's text over
// first; past the last column the next row, past the last row a new one), Delete asks the
// window's question, Ctrl+Delete is swallowed, and a new row never typed into does not
// outlive leaving the grid. The window's own keys run before these.

#include <QObject>

#include <functional>
#include <set>
#include <string>

class QTableView;

namespace zx::db {
class ClientDataSet;
}

namespace zx::ui {

class ModeloGrade;

class GradeItens : public QObject {
    Q_OBJECT

public:
    GradeItens(QTableView* grade, ModeloGrade* modelo);
    ~GradeItens() override;

    QTableView* grade() const { return grade_; }
    ModeloGrade& modelo() const { return *modelo_; }
    db::ClientDataSet& dataSet() const;

    // Numbers new rows: the field takes the highest value in the list plus 1 (1 when empty),
    // kept by an aggregate of the list. Call once the list is open.
    void numeraPor(const std::string& campo);
    // The next number a new row takes.
    int proximaSequencia() const;

    // The window's rules, each optional.
    std::function<void()> aoEntrar;             // before a new row starts on entering (abort: stays out)
    std::function<bool()> podeIncluir;          // a new row may start (otherwise silently refused)
    std::function<bool()> linhaIntocada;        // the inserted row was never typed into
    std::function<bool(int, Qt::KeyboardModifiers)> tecla;  // true: the window handled it
    std::function<bool()> confirmaExclusao;     // Delete's question; unset: Delete is the grid's own
    bool novaLinhaAoEntrar = true;
    // Column skipping: the column a cell of column c hands over to (c itself: it stays). Runs
    // every time the current column changes, so a move it makes is looked at again.
    std::function<int(int)> saltoColuna;
    // Columns of amounts: a "." typed there is the decimal ",".
    std::set<int> colunasDecimais;

    // Starts a new row at the first column when new rows are allowed and none is being edited.
    void novaLinha();
    // Enter: the next column, the next row's first, or a new row past the last.
    void proximaCelula();
    // Makes a cell of the current row current.
    void vaiParaColuna(int coluna);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    bool naGrade(QWidget* w) const;
    void entra();
    void sai();
    bool trataTecla(int tecla, Qt::KeyboardModifiers mods);
    void exclui();

    QTableView* grade_;
    ModeloGrade* modelo_;
    std::string campoSeq_;
};

}  // namespace zx::ui
