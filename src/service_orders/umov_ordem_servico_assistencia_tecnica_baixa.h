#pragma once
// "Baixa da Ordem de Serviço" of a technical-assistance order (a piece of equipment brought in for
// repair): the workshop's closing window without vehicle, insurer, employees, labour or print,
// with the technician's and the prescription's pages, the order's forma de cobrança, the generic
// item "1" and a closing that refuses unpriced products. The product history opens it by name for
// the order in `numero_documento`.

#include "forms/janela_movimento.h"
#include "service_orders/baixa_ordem_servico.h"
#include "service_orders/itens_ordem_servico.h"

#include <memory>

class QButtonGroup;
class QGroupBox;

namespace zx {

namespace ordem_servico {
class RegistroBaixaAssistencia;

// What the window is before its family builds it: the kind and the screen are known, so the item
// grid can be declared from them.
class BaixaAssistenciaTecnica : public BaixaOrdemServico {
public:
    TipoBaixa tipo() const final { return TipoBaixa::AssistenciaTecnica; }
    QString tela_privilegio() const final;

protected:
    BaixaAssistenciaTecnica();
    ~BaixaAssistenciaTecnica() override;
    ItensOrdemServico itens_;
};
}  // namespace ordem_servico

// No Q_OBJECT: the interface comes first so that the grid is declared before the family's window.
class Tfrmmov_ordem_servico_assistencia_tecnica_baixa
    : public ordem_servico::BaixaAssistenciaTecnica,
      public forms::JanelaMovimento {
public:
    explicit Tfrmmov_ordem_servico_assistencia_tecnica_baixa(QWidget* pai = nullptr);
    ~Tfrmmov_ordem_servico_assistencia_tecnica_baixa() override;

    // The closing window's operations.
    QWidget* janela() override { return this; }
    db::Connection& banco() override;
    db::ClientDataSet& cdsordem_servico() override;
    db::ClientDataSet& cdsit_ordem_servico() override;
    db::ClientDataSet* cdsit_ordem_servico_funcionario() override { return nullptr; }
    bool permite_alterar_itens() const override { return permite_alterar_itens_; }
    // Items are never marked for a version history here.
    bool possui_itens_gravados() const override { return false; }
    bool edicao_habilitada() const override;
    void recarrega() override;
    void bloqueia_ordem_servico() override;
    void libera_bloqueio_registro() override;
    void habilita_edicao_ordem_servico() override;
    void desabilita_edicao_ordem_servico() override;
    void mostra_financeiro() override;
    void mostra_itens() override;
    void foca_campo(const QString& nome) override;
    void fecha() override;

    void btnlimparClick();
    void btnnota_fiscalClick();
    void btncupom_fiscalClick();
    void btncancelarClick();

    enum class Aba { Informacoes, Detalhamento, Tecnico, Receita, Itens, Financeiro };

protected:
    void showEvent(QShowEvent* e) override;
    void valida() override;
    void aposGravar() override;
    bool mantemGravado() const override { return true; }
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaLayout();
    void somenteLeitura(const char* nome);
    void montaFormaCobranca(QBoxLayout* onde);
    void mostraFormaCobranca();
    void preparaAoMostrar();
    void aoAbrir();

    ordem_servico::RegistroBaixaAssistencia* registroBaixa_ = nullptr;
    QGroupBox* rgforma_cobranca_ = nullptr;
    QButtonGroup* formas_ = nullptr;
    bool permite_alterar_itens_ = false;
    bool mostradaBaixa_ = false;
};

// Registers it under "frmmov_ordem_servico_assistencia_tecnica_baixa".
void registra_tela_baixa_assistencia_tecnica();

}  // namespace zx
