#pragma once
// "Manutenção das Reduções Z": the company's Reduction Z records (the printer's daily closing
// report) with their partial totalisers, typed in, corrected, duplicated and deleted by a
// technician. A member of the movement family: the fiscal identification columns enciphered at
// every post, the row's digest checked and written with the save, no save without totalisers.

#include "forms/janela_movimento.h"

#include <memory>

class QDialog;
class QWidget;

namespace zx::ui {
class OuvinteDados;
}

namespace zx {

class Tfrmmov_cupom_fiscal_reducao_z_manutencao : public forms::JanelaMovimento {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_reducao_z_manutencao(QWidget* pai = nullptr);
    ~Tfrmmov_cupom_fiscal_reducao_z_manutencao() override;

    // Header and totalisers go in one transaction after the question; then the window is cleared.
    void btnexcluirClick();
    // A new record under the next number with the shown one's values and its totalisers at 0.
    void lblduplicar_registroClick();

protected:
    void valida() override;
    void antesGravar() override;
    void aposGravar() override;
    bool mantemGravado() const override { return true; }
    QWidget* primeiroCampo() const override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    class Registro;
    void montaCabecalho();
    void preparaTotalizadores();
    int maiorSequenciaGravada();

    Registro* reducao_;
    std::unique_ptr<ui::OuvinteDados> rotuloStatus_;
};

std::unique_ptr<QDialog> cria_mov_cupom_fiscal_reducao_z_manutencao(QWidget* pai);
void registra_tela_reducao_z_manutencao();

}  // namespace zx
