#pragma once
// The windows that move one cheque typed by its number: the cheque shown read-only, looked up
// among those in the window's state, checked again when "Gravar" is pressed (found, in the
// state the window needs, the destination account a cash or safe one, the reason given),
// questioned, written and the window emptied. Each member declares what differs.

#include "finance/banking/ciclo_cheque.h"

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QGroupBox;

namespace zx::bancario {

// What a giving back does to the point-of-sale receipts the cheque's instalments were paid through.
enum class CorrecaoComprovante { Nenhuma, Devolucao, Estorno };

struct DeclaracaoChequeUnico {
    QString tela, titulo;
    TipoCheque tipo = TipoCheque::Recebido;
    QString grupo;              // the caption of the cheque's group of fields
    QString filtro;             // the lookup's filter word
    QStringList exigidos;       // the states "Gravar" takes
    QString verbo;              // of the wrong-state message
    bool conta_destino = false; // a cash or safe account the cheque goes to
    QString motivo;             // the reason's label (empty: none asked)
    bool fornecedor = false;    // the supplier the cheque went to is shown
    // The question before the write, given the cheque read and the destination's description.
    std::function<QString(db::ClientDataSet& cheque, const QString& destino)> pergunta;
    // The columns written, given the destination's code and the reason.
    std::function<void(db::ClientDataSet& cheque, int destino, const QString& motivo)> escreve;
    CorrecaoComprovante correcao = CorrecaoComprovante::Nenhuma;
};

class JanelaChequeUnico : public JanelaCicloCheque {
public:
    JanelaChequeUnico(QWidget* pai, DeclaracaoChequeUnico d);
    ~JanelaChequeUnico() override;

    void btngravarClick();
    void btnlimparClick();
    void sbconsultaClick();
    const DeclaracaoChequeUnico& declaracao() const { return d_; }

private:
    void montaTela();
    bool leCheque(int numero);
    void mostraCheque(bool achou);
    void mostraDestino(int conta);
    void paraEm(QWidget* campo);

    DeclaracaoChequeUnico d_;
    db::Provider provCheque_;
    db::ClientDataSet cheque_;
    QLineEdit* edtnumero_ = nullptr;
    QLineEdit *edtconta_destino_ = nullptr, *edtdescricao_conta_destino_ = nullptr, *edtmotivo_ = nullptr;
    // The read-only boxes and the column each shows.
    std::vector<std::pair<QLineEdit*, const char*>> exibidos_;
    QPushButton* btngravar_ = nullptr;
};

// The eight single-cheque windows under their screen names.
void registra_telas_cheque_unico();
// Their declarations, for whoever lists the family.
std::vector<DeclaracaoChequeUnico> declaracoes_cheque_unico();

}  // namespace zx::bancario
