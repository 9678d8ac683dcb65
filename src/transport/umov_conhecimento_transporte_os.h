#pragma once
// "Emissão do CT-e OS": one bill of passenger transport, valuables or excess baggage (model 67)
// of MOV_CTE_OS at a time, over the movement family: header only, numbered per company and the
// company's CT-e OS series inside the save, locked while changed.

#include "forms/janela_movimento.h"

#include <memory>

namespace zx::forms {
class CodigosCabecalho;
}

namespace zx::transporte {

class Tfrmmov_conhecimento_transporte_os : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_conhecimento_transporte_os(QWidget* pai = nullptr);
    ~Tfrmmov_conhecimento_transporte_os() override;

    // TOTAL of the service (FRETE_PESO apart), exact in 1/10 000, then base and ICMS.
    void CalculaTotais();
    // The company's nature `codigo` with its ICMS situation and the rate of the taker's state.
    void AplicaNaturezaOperacao(const QString& codigo);

    // The shown CT-e OS (`numero_documento` of the company's series) generated as its signed
    // document: a failure is shown and the row stays as it was. False when it failed.
    bool GeraXMLCTeOS();
    // The batch a CT-e OS generated now joins.
    static int ProximoLote();

    // A nature code typed or chosen: applied when it exists, cleared with its situation otherwise.
    void naturezaEscolhida(const QString& codigo);
    // The person `codigo` as service taker (a typed blocked customer warned and kept); false,
    // and the taker cleared, when no person has the code.
    bool tomadorEscolhido(int codigo, bool digitado);

protected:
    std::vector<db::Value> chaveInicial() const override;
    void novoRegistro() override;
    void antesLimpar() override;
    void valida() override;
    void podeAlterar() override;
    void aposGravar() override;
    QWidget* primeiroCampo() const override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void ligaCampos();
    void placaDigitada(db::Field& f, const QString& texto);

    forms::CodigosCabecalho* codigos_ = nullptr;
    bool calculando_ = false;
};

// The window as the screen registry makes it.
std::unique_ptr<QDialog> cria_tela_conhecimento_transporte_os(QWidget* pai);
void registra_tela_conhecimento_transporte_os();

}  // namespace zx::transporte
