#pragma once
// "Conhecimento de Transportes - Gerar Faturas": a payer's authorised and delivered CT-e of a
// period gathered into one freight invoice (MOV_CONHECIMENTO_FATURA and its lines), numbered
// from its generator. Confirming it hands the total to the receivables payment condition, which
// writes the titles into the same transaction as the invoice: both are stored, or neither.

#include "forms/janela_movimento.h"

#include <memory>
#include <vector>

class QPushButton;

namespace zx::forms {
class CodigosCabecalho;
struct MembroCodigo;
}  // namespace zx::forms

namespace zx::transporte {

class Tfrmmov_conhecimento_transporte_gerar_faturas : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_conhecimento_transporte_gerar_faturas(QWidget* pai = nullptr);
    ~Tfrmmov_conhecimento_transporte_gerar_faturas() override;

    void btnfiltrarClick();
    void btnalterarFaturaClick();
    void btnexcluirClick();
    // The receivables hand-over state for invoice `numero` of the shown payer; true when that
    // document already has titles.
    bool prepara_titulos_fatura(int numero);

protected:
    void novoRegistro() override;
    void valida() override;
    void podeAlterar() override;
    void aposGravar() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;

private:
    class Registro;
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    // "Gravar"'s question and the company settings it needs; false: saved unconfirmed.
    bool confirmaFinanceiro();
    // Inside the save, after the invoice was written under `numero`: the payment condition
    // writes the titles and commits; anything else undoes the whole save.
    void geraTitulos(int numero);

    Registro* registro_ = nullptr;
    QPushButton* btnfiltrar_ = nullptr;
    QPushButton* btnexcluir_ = nullptr;
    forms::CodigosCabecalho* codigos_ = nullptr;
    std::vector<forms::MembroCodigo> membros_;
    bool vencimentosAposGravar_ = false;
};

void registra_tela_gerar_faturas();

}  // namespace zx::transporte
