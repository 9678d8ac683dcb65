#pragma once
// "Emissão do Comprovante de Entrega": the numbered paper a customer signs for the goods of a
// sale. Opened for an invoice ("NF") or a coupon ("CF") of a customer, the first new receipt
// comes with that customer, the description and one memo line per item; the document's items
// are used once and every later new receipt starts empty. A stored receipt is printed on one
// page, and a new one right after its save, never after a save the database refused.

#include "forms/janela_movimento.h"

#include <QString>

class QPushButton;

namespace zx::receber {

// What the window was opened for, taken from the login state when it is created.
struct DocumentoComprovante {
    int cliente = 0;
    QString descricao;
    QString tipo;   // "NF" or "CF" bring the items
    QString caixa;  // the coupon's till
    QString serie;  // the invoice's series
    int numero = 0;
};

class Tfrmmov_comprovante_entrega : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_comprovante_entrega(QWidget* pai = nullptr);
    ~Tfrmmov_comprovante_entrega() override;

    void btnexcluirClick();
    void btnimprimirClick();
    void sbconsulta_comprovanteClick();
    void sbconsulta_clienteClick();

protected:
    void novoRegistro() override;
    void valida() override;
    void aposGravar() override;
    void showEvent(QShowEvent* e) override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void ligaCampos();
    void clienteDigitado(const QString& texto);
    void preencheDocumento();

    DocumentoComprovante documento_;
    int numeroChamador_ = 0;
    QPushButton* btnexcluir_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
};

// The memo text of a document's items: "product - description (quantity unit)", one a line.
QString itens_documento_comprovante(const DocumentoComprovante& documento);

// Prints the stored receipt of that number (destination dialog first; screen or printer);
// false, with the system's message, when no receipt has that number.
bool imprime_comprovante_entrega(int numero, QWidget* pai);

void registra_telas_comprovante_entrega();

}  // namespace zx::receber
