#pragma once
// "Lançamento do Conhecimento de Frete": a carrier's freight bill received, kept as one
// MOV_CONHECIMENTO_FRETE row for the accounts (no title, no posting). A carrier's bill number is
// stored once: typing one already stored shows that bill instead, and the save looks again
// inside its own transaction, for another workstation may have stored it meanwhile.

#include "forms/janela_movimento.h"

#include <vector>

namespace zx::forms {
class CodigosCabecalho;
struct MembroCodigo;
}  // namespace zx::forms

namespace zx::pagar {

class Tfrmmov_conhecimento_frete : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_conhecimento_frete(QWidget* pai = nullptr);
    ~Tfrmmov_conhecimento_frete() override;

    void btnexcluirClick();
    void sbnumeroClick();
    // The stored bill of that carrier and bill number, other than the one shown, is loaded in
    // its place with the duplicate message; true when there was one.
    bool verifica_conhecimento_duplicado(int transportadora, const QString& numero);

protected:
    void novoRegistro() override;
    void valida() override;
    void showEvent(QShowEvent* e) override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void ligaCampos();
    void transportadora(forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado);
    void plano_contas(forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado);
    void documentoDigitado(db::Field& f, const QString& texto);
    void calculaIcms();
    // Inside the save: the same carrier's bill stored by another number refuses the row.
    void confereDuplicadoGravacao(const db::DeltaRecord& delta);

    QPushButton* btnexcluir_ = nullptr;
    forms::CodigosCabecalho* codigos_ = nullptr;
    std::vector<forms::MembroCodigo> referencias_;
};

void registra_tela_conhecimento_frete();

}  // namespace zx::pagar
