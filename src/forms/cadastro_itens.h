#pragma once
// The registration family's item-grid variant: a header row of the catalogue and its rows in
// a grid below it (a payment condition's instalments, a route's states, a structure's
// commissions), or in several grids (a promotion's main and secondary products). Entering a grid
// checks the header and posts it into memory; rows start only
// while the header is being changed; a row's number is the highest in the list plus 1; the
// header and its rows are saved in one transaction, the header alone audited, and the rows of
// a new header carry the code the header takes when it is applied.

#include "forms/cadastro.h"
#include "platform/ui/modelo_grade.h"

#include <memory>
#include <string>
#include <vector>

class QTableView;

namespace zx::ui {
class GradeItens;
}

namespace zx::forms {

struct DeclaracaoItens {
    const char* tabela = "";      // the rows' table
    const char* ligacao = "";     // its column holding the header's code
    const char* colunas = "";     // further columns read, after SEQ (", PRAZO, PERCENTUAL")
    // The rows' numbering column (a new row takes the highest plus 1, the rows read in its
    // order); empty: rows keyed otherwise, numbered by nothing.
    const char* sequencia = "SEQ";
    // The rows' own query (joined names, computed columns) in place of the one built from the
    // columns above: it takes the header's code as :CODIGO (and :EMPRESA on a per-company
    // catalogue) and writes to `tabela`.
    std::string sql;
    QString nome_grade;           // the grid's control name
    std::vector<ui::ColunaGrade> grade;
    QString pergunta_exclusao;    // Delete's question on a row
};

class JanelaCadastroItens : public JanelaCadastro {
    Q_OBJECT

public:
    JanelaCadastroItens(DeclaracaoCadastro declaracao, DeclaracaoItens itens, QWidget* parent = nullptr);
    ~JanelaCadastroItens() override;

    // The lists in the order they were declared (0: the constructor's).
    db::ClientDataSet& itens(std::size_t lista = 0);
    ui::GradeItens& grade(std::size_t lista = 0);
    QTableView* tabela(std::size_t lista = 0) const;

protected:
    void aposAbrir() override;
    void aoLimpar() override;
    void excluiDependentes() override;
    bool aplicaAlteracoes() override;
    void postaDigitados() override;
    void done(int resultado) override;
    // Entering the grid: the header's checks, then the header posted into memory.
    virtual void entraItens();
    // A further list of the header's rows, in its own grid below the others; its index.
    std::size_t adicionaItens(DeclaracaoItens itens);
    // The rows of the header with this code (none for a blank one), in every list.
    void carregaItens(const db::Value& codigo);

private:
    struct Lista;
    void descartaItens();
    void carregaLista(Lista& l, const db::Value& codigo);

    std::vector<std::unique_ptr<Lista>> listas_;
    db::Value codigoTomado_;
};

}  // namespace zx::forms
