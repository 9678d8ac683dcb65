#pragma once
// The seller of a sale as the till's payment dialogs ask it: the code with its lookup button
// (F4) and the read-only name. F3 registers a new person while the server can be reached. Only
// a person marked as seller passes at OK. Without seller identification in the till's company
// row the field is disabled or hidden, as the window chooses, and the seller stays as it came.

#include <QObject>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace zx {

// A person as the seller query finds them, read where the point of sale reads at the moment
// (obtem_conexao_frente_caixa).
struct VendedorFrenteCaixa {
    bool achado = false;
    QString nome;
    bool vendedor = false;  // TIPO_VENDEDOR "2"
};
VendedorFrenteCaixa le_vendedor_frente_caixa(int codigo);

class CampoVendedorFrenteCaixa : public QObject {
    Q_OBJECT

public:
    // What happens to the field when the company does not identify the seller.
    enum class SemIdentificacao { Desabilita, Esconde };

    CampoVendedorFrenteCaixa(QWidget* janela, SemIdentificacao sem_identificacao);

    QLabel* lblvendedor;
    QLineEdit* edtvendedor;
    QToolButton* sbvendedor;
    QLabel* lblnome_vendedor;
    QLineEdit* edtnome_vendedor;

    // Puts label, code, button and name on one row of the window's grid.
    void coloca(QGridLayout* grade, int linha);

    // IDENTIFICA_VENDEDOR_ECF "2" in the till's company row.
    bool identifica() const { return identifica_; }

    // At showing: code and name of the seller handed in (none below 1) and the focus on the
    // code. Answers false, touching nothing, without seller identification.
    bool mostra(int vendedor);
    // F4: the person lookup in sellers mode; a code chosen fills code and name (or empties both).
    void consulta();
    // F3: a new person in the person registration, or the message that the server is out of reach.
    void cadastra();
    // Leaving the code: a seller fills the name; another person is refused with their name.
    void sai();
    // At OK: the seller's code, or `vendedor` as it came without identification. A code that is
    // no seller shows why, puts the focus on the code and ends the action silently.
    int confere(int vendedor);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void preenche(int codigo);
    void limpa();

    QWidget* janela_;
    SemIdentificacao sem_identificacao_;
    bool identifica_ = false;
};

}  // namespace zx
