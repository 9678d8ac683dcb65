#pragma once
// The frame of the electronic-document management windows of the carrier (CT-e, CT-e OS,
// MDF-e): the company's documents of one status, chosen by radio buttons on function keys,
// with the action buttons enabled from one table, the sortable list and the per-row writes of
// the authority's answers. A window joins by declaring its table, columns, filters and buttons.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/value.h"
#include "platform/ui/janela.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QPushButton;
class QTableView;

namespace zx::db {
class Transaction;
}
namespace zx::ui {
class ModeloGradeOrdem;
}

namespace zx::transporte {

// One status filter: its radio button, the status word it lists, its key, whether the key is
// consumed, and the state of each declared action button ('E' on, 'D' off), in their order.
struct FiltroGerenciamento {
    const char* nome;
    const char* legenda;
    const char* status;
    int tecla;
    bool consome_tecla;
    const char* botoes;
};

// A list column: field, title, display format, and the sort index its title click applies
// (no index: the click keeps the order).
struct ColunaGerenciamento {
    const char* campo;
    const char* titulo;
    const char* formato = "";
    const char* indice = "";
    const char* campos_indice = "";
    const char* descendentes = "";
};

struct DeclaracaoGerenciamento {
    const char* objeto;          // the window's object name
    const char* titulo;          // caption
    const char* tabela;          // the document table, key EMPRESA, SERIE, NUMERO
    const char* grade;           // the list's object name
    const char* tela_documento;  // the issuance window a double click opens (none: nothing)
    const char* titulo_documento;
    // The list's columns (of the table as C and of the joins) and the joins; the frame adds
    // the company, the status or batch condition and the order.
    const char* colunas_lista;
    const char* juncoes;
    const char* campo_status;  // qualified, as the WHERE names it (C.STATUS)
    const char* campo_lote;    // qualified (C.NUMERO_LOTE_CTE)
    const char* ordem;         // ORDER BY after the company (C.EMISSAO DESC, ...)
    std::vector<FiltroGerenciamento> filtros;
    int filtro_inicial;
    // The buttons whose state the filters decide, in the order of FiltroGerenciamento::botoes.
    std::vector<const char*> botoes_filtro;
    std::vector<ColunaGerenciamento> colunas;
    const char* indice_inicial;
};

class TfrmGerenciamentoDocumentos : public ui::Janela {
public:
    TfrmGerenciamentoDocumentos(QWidget* pai, const DeclaracaoGerenciamento& declaracao);
    ~TfrmGerenciamentoDocumentos() override;

    // Rebuilds and reopens the list: the selected status, or the batch `LoteFiltro` when > 0.
    void AplicaFiltro();
    // Selects a filter and runs it, then sets the buttons.
    void selecionaFiltro(int indice);

protected:
    // Adds an action button (in the button row's order); the filters' table names some of them.
    QPushButton* adicionaBotao(const char* nome, const QString& legenda,
                               std::function<void()> acao);
    // Lays the button row out once every button was added.
    void concluiBotoes();

    // The current row's values (0 / empty without a row).
    int numero();
    int serie();
    QString campo(const char* nome);
    QString status();

    // Writes columns of one document by its key in a short transaction of its own, or in the
    // send's claim of the row when given (committed with the write): a row changed meanwhile
    // by another user still gets what the authority registered. A refusal is shown in an error
    // box; false then.
    bool gravaPorChave(int serie, int numero,
                       const std::vector<std::pair<std::string, db::Value>>& valores,
                       db::Transaction* reserva = nullptr);

    // Claims a listed row for this send: its lock, taken without waiting in a transaction of
    // its own, keeps other workstations sending the same list at the same time from sending it
    // too, and ends with that transaction (committed with the answer by gravaPorChave, else
    // rolled back when it goes, or when this process dies). Null when another workstation
    // holds the row or it is no longer in `status`: it is theirs to send.
    std::unique_ptr<db::Transaction> reservaParaEnvio(int serie, int numero, const QString& status);

    // The message, then the focus back on the list.
    void focaGrade(const QString& mensagem);
    // The list's display suspended while a run walks it.
    void suspendeLista(bool suspende);
    // Back to the status filter that was selected.
    void reaplicaFiltroAtual();

    const DeclaracaoGerenciamento& declaracao_;
    db::ClientDataSet cds_;
    QTableView* grade_ = nullptr;
    int LoteFiltro = 0;
    std::string IndiceAtual;

private:
    void tituloClick(int coluna);
    void duploClique();

    db::Provider provider_;
    QButtonGroup* grupo_ = nullptr;
    ui::ModeloGradeOrdem* modelo_ = nullptr;
    std::vector<QPushButton*> botoes_;
    QGridLayout* linhaBotoes_ = nullptr;
};

}  // namespace zx::transporte
