#pragma once
// What the cheque dialogs of the settlements share (receivables and payables): the in-memory list
// of cheques in a grid, "Total dos Cheques", the discount by percent or value over the total
// owed, the change, "Gravar" (F10), "Limpar", "Sair", F2 and Ctrl+Del. Each dialog declares its
// list's fields and columns, the checks of a row and what "Gravar" hands back.

#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QString>

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;

namespace zx {
namespace db {
class ClientDataSet;
}
namespace ui {
class GradeItens;
}

struct ConfiguracaoDialogoCheques {
    const char* tela;            // the dialog's screen name
    QString titulo;              // its caption
    const char* tela_direitos;   // whose rights it checks when shown
    const char* tela_retorno;    // whose rights are back after a window it opened
    const char* grade;           // the grid's name
    const char* campo_total;     // the total owed: its field's name and label
    QString rotulo_total;
    const char* campo_inicial;   // a new row untouched while this is 0
};

class DialogoChequesBaixa : public ui::Janela {
protected:
    DialogoChequesBaixa(QWidget* pai, ConfiguracaoDialogoCheques config);

    // The list's fields are declared; this adds TOTAL and SEQUENCIA, creates it and lays the
    // dialog out around it.
    void monta(std::vector<ui::ColunaGrade> colunas);

    // A new row (SEQ is set already).
    virtual void novaLinha(db::ClientDataSet&) {}
    // Checks the row being posted; a refusal goes through recusaLinha.
    virtual void confere(db::ClientDataSet& ds) = 0;
    // A posted row that found nothing, taken out again right after.
    virtual bool semCadastro(db::ClientDataSet& ds) = 0;
    // The dialog's own keys in the grid (F3, F4); true when handled.
    virtual bool teclaPropria(int tecla) = 0;
    // What "Gravar" hands back besides the totals, and its message for an empty list.
    virtual void entrega() = 0;
    virtual QString mensagemVazia() const = 0;

    void recarregaDireitos();
    db::ClientDataSet& linhaEmEdicao();
    [[noreturn]] void recusaLinha(db::ClientDataSet& ds, const QString& mensagem);
    // Another row (other SEQ) for which `igual` holds.
    bool repetido(db::ClientDataSet& ds, const std::function<bool(db::ClientDataSet&)>& igual);
    static QString texto(const char* sql, int codigo);

    std::shared_ptr<db::ClientDataSet> cheques_;
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* itens_ = nullptr;
    QLineEdit *edttotal_ = nullptr, *edttotal_cheques_ = nullptr, *edtpercentual_ = nullptr, *edtdesconto_ = nullptr,
              *edttroco_ = nullptr;
    QPushButton* btngravar_ = nullptr;

private:
    bool teclaGrade(int tecla, Qt::KeyboardModifiers mods);
    void limpa();
    double totalCheques() const;
    void aplicaPercentual();
    void atualizaTotais();
    void gravar();

    ConfiguracaoDialogoCheques config_;
};

}  // namespace zx
