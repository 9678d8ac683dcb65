#pragma once
// "Controle de Carregamento": what goes onto one truck. The carrier, the driver and the NF-e
// loaded (by their access keys, each a finished purchase invoice of one control only) with one
// row per volume label read; the control starts as "Pré-Carregamento" and closes as
// "Carregamento" once every volume of every NF-e was read, and prints as the loading list.

#include "forms/janela_movimento.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace zx::forms {
class CodigosCabecalho;
}

namespace zx::transporte {

class RegistroCarregamento;

class Tfrmmov_controle_carregamento : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_controle_carregamento(QWidget* pai = nullptr);
    ~Tfrmmov_controle_carregamento() override;

    // The closing check: every NF-e's volumes against the labels read for it. Refused: its
    // message and Abort; passed: the status "Carregamento" set as the save is written and said
    // after its commit.
    void VerificaFechamento();
    void btnexcluirClick();
    void btnimprimirClick();
    void sbconsultaClick();

protected:
    void novoRegistro() override;
    void valida() override;
    void antesGravar() override;
    void aposGravar() override;
    bool descartaLinhaAoGravar(std::size_t detalhe) const override;
    QWidget* primeiroCampo() const override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void ligaDados();
    void ligaCampos();
    void chaveDigitada(db::Field& f, const QString& texto);
    void etiquetaLida(db::Field& f, const QString& texto);
    void confereNotaOutroControle(db::ClientDataSet& nota);
    void confereEtiqueta(db::ClientDataSet& etiqueta);
    void gravaParcial();
    void mostraTotalVolumes();
    // The save about to be written: the closing's status, and the rows' status following it.
    void gravacaoAceita();
    // The save refused: the status the closing check set goes back to what it was.
    void desfazFechamento();

    RegistroCarregamento* registroCarregamento_ = nullptr;
    forms::CodigosCabecalho* codigos_ = nullptr;
    QLineEdit* edttotal_volumes_ = nullptr;
    QPushButton* btnexcluir_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    bool fechando_ = false;
    bool seguindoStatus_ = false;
    QString statusAntes_;
};

// The loading control with its lookup and the carrier-vehicle lookup, by name.
void registra_telas_carregamento();

}  // namespace zx::transporte
