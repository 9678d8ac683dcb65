#pragma once
// The windows that list the cheques of one bank account, chosen when shown and again on F11,
// and move the chosen row one state on with a date asked (the release of a deposit, the
// clearing of a company cheque), or correct that date behind the prevention password. F7, F8
// and F9 choose the rows listed; a column title sorts by it and turns blue; rows already moved
// are purple. Each member declares what differs.

#include "finance/banking/ciclo_cheque.h"

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/modelo_grade.h"

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

class QButtonGroup;
class QRadioButton;
class QTableView;

namespace zx {
class ModeloOrdemAzul;
}

namespace zx::bancario {

struct DeclaracaoListaCheques {
    QString tela, titulo;
    TipoCheque tipo = TipoCheque::Recebido;
    const char* sql = "";            // the listing procedure, with :EVENTO, :EMPRESA, :NUMERO, :CONTA, :STATUS
    QString evento;                  // the procedure's event
    QString pendente, feito;         // the state the action takes and the state it gives
    std::array<const char*, 3> radios;     // the choices' names (pending, moved, all) ...
    std::array<QString, 3> legendas;       // ... and captions
    std::vector<ui::ColunaGrade> colunas;  // the grid; each column sorts by index "IDX" + its field
    const char* botao_acao = "";     // the action's button and caption
    QString acao;
    QString verbo;                   // of the refusal when another workstation moved the cheque
    const char* coluna_data = "";    // the date the action writes
    QString titulo_data;             // how the date is asked
    const char* coluna_nome = "";    // the name the messages quote
    QString progresso;               // shown while listing
    QString sem_linha, prefixo_nome, ja_feito, alterar_pendente;
};

class JanelaListaCheques : public JanelaCicloCheque {
public:
    JanelaListaCheques(QWidget* pai, DeclaracaoListaCheques d);
    ~JanelaListaCheques() override;

    const DeclaracaoListaCheques& declaracao() const { return d_; }
    db::ClientDataSet& cheques() { return cheques_; }
    // Lists the account's cheques in the state chosen.
    void filtra();
    // Asks for the account; false (and the window closes) when none is chosen.
    bool selecionaConta();
    void btnacaoClick();
    void btnalterarClick();

private:
    void montaTela();
    bool linhaEscolhida();
    bool pedeData(QDate& data);
    void ordena(int coluna);

    DeclaracaoListaCheques d_;
    db::Provider provCheques_;
    db::ClientDataSet cheques_;
    QTableView* grade_ = nullptr;
    ModeloOrdemAzul* modelo_ = nullptr;
    QButtonGroup* escolhas_ = nullptr;
    std::array<QRadioButton*, 3> radios_{};
    std::vector<QLineEdit*> cabecalho_;
    QPushButton *btnacao_ = nullptr, *btnalterar_ = nullptr;
    std::string indice_ = "IDXVENCIMENTO";
};

void registra_telas_lista_cheques();
std::vector<DeclaracaoListaCheques> declaracoes_lista_cheques();

}  // namespace zx::bancario
