#pragma once
// The cheque holder of the till's cheque dialogs: customer code (F4 lookup, F3 registration),
// the data of a holder who is no registered customer, the city (F4, F3), the cheque credit still
// open to a registered holder and the blinking birthday line. Both cheque dialogs place it at the
// top of their window; the rows they hand back carry it.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QTimer;

namespace zx {
namespace db {
class ClientDataSet;
}

class AniversarioFrenteCaixa;
class JanelaFrenteCaixa;

class TitularChequeFrenteCaixa : public QObject {
    Q_OBJECT

public:
    explicit TitularChequeFrenteCaixa(JanelaFrenteCaixa* janela);

    QLineEdit* edtcliente;
    QLineEdit* edtnome;
    QLineEdit* edtendereco;
    QLineEdit* edtbairro;
    QLineEdit* edtcidade;
    QLineEdit* edtnome_cidade;
    QLineEdit* edtcep;
    QLineEdit* edtfone;
    QLineEdit* edtcelular;
    QLineEdit* edtcnpj_cpf;
    QLineEdit* edtie_rg;
    QLineEdit* edtsaldo_disponivel;
    QLabel* lblsaldo_disponivel;
    QLabel* lblaniversario;
    // Blinks the birthday line every 500 ms; a test drives its ticks.
    QTimer* Timer1;
    // The block's labels and fields, for the window's layout.
    QGridLayout* grade;

    // Told the holder's name whenever the block is filled, and an empty text when it is emptied.
    std::function<void(const QString&)> aoMudarTitular;

    // A new showing: the birthday line and the balance hidden, the block filled from
    // `cliente` when that is a registered customer above 1, emptied otherwise.
    void limpa(int cliente);
    // F3 / F4 while the focus is on the customer or the city code; false for any other place.
    bool trataTecla(int tecla);

    void edtclienteExit();
    void edtcidadeExit();
    void edtcnpj_cpfExit();
    void Timer1Timer();
    void consulta_cliente();
    void consulta_cidade();

    // The holder checks of "Gravar": the consumer is refused, an unregistered holder needs
    // a name and a city. Each refusal is told and ends the action.
    void confere();
    // The code typed (0 when none), and what the payment screen gets back: 1 for a holder
    // who is no registered customer.
    int codigo() const;
    int codigo_devolvido() const;
    // The holder columns of a cheque row: declared before the row set is created, and filled
    // as shown.
    static void define_campos(db::ClientDataSet& ds);
    void preenche(db::ClientDataSet& ds) const;
    double saldo_disponivel() const { return saldo_disponivel_; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    struct Titular {
        int cadastro = 0;
        QString nome, endereco, bairro, cep, nome_cidade, tipo, fone, celular, cnpj_cpf, ie_rg,
            nascimento;
        // The city's name and state apart, for the cheque rows.
        QString cidade_nome, estado;
        int cidade = 0;
        double limite_cheque = 0;
    };
    static std::optional<Titular> le(int codigo);
    void mostra(const Titular& t);
    void esvazia();
    void mostra_saldo(const Titular& t);
    void esconde_saldo();
    void abre_cadastro(const QString& tela);

    JanelaFrenteCaixa* janela_;
    AniversarioFrenteCaixa* aniversario_ = nullptr;
    double saldo_disponivel_ = 0;
    // The city shown, its name and state apart: the coupon keeps them in two columns.
    QString cidade_nome_;
    QString cidade_estado_;
};

}  // namespace zx
