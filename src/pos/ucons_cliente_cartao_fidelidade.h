#pragma once
// "Consulta do Cartão Fidelidade": the customer who holds a card and the card's points, read on
// the main database (the menu's "3.2.1 - Cartão Fidelidade" and the payment screen's F8).

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"

class QLineEdit;
class QPushButton;

namespace zx {

// The points of one customer's titles in `empresa_atual`, summed in one statement.
struct PontosCartaoFidelidade {
    double disponiveis = 0;
    double bloqueados = 0;
    double resgatados = 0;
};
PontosCartaoFidelidade calcula_pontos_cartao_fidelidade(db::Connection& banco, int cliente);

class Tfrmcons_cliente_cartao_fidelidade : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmcons_cliente_cartao_fidelidade(QWidget* parent = nullptr);
    ~Tfrmcons_cliente_cartao_fidelidade() override;

    QLineEdit* edtnumero_cartao;
    QLineEdit* edtnome;
    QLineEdit* edtendereco;
    QLineEdit* edtnumero;
    QLineEdit* edtbairro;
    QLineEdit* edtcidade;
    QLineEdit* edtfone_01;
    QLineEdit* edtcelular;
    QLineEdit* edtie_rg;
    QLineEdit* edtcnpj_cpf;
    QLineEdit* edtpontos_disponiveis;
    QLineEdit* edtpontos_bloqueados;
    QLineEdit* edtpontos_resgatados;
    QPushButton* btnlimpar;
    QPushButton* btnsair;

    // The card's customer, through a provider on the main database.
    db::Provider dspcliente;
    db::ClientDataSet cdscliente;

    void limpa();
    // Enter in the card number: false when the card has no customer (the window is cleared).
    bool edtnumero_cartaoEnter();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // Opens the customer dataset for the card and shows it with its points.
    void abre_cliente(int numero_cartao);
    void mostra_cliente();
    bool preparada_ = false;
};

}  // namespace zx
