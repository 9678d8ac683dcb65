#pragma once
// The print options of a workshop order ("Opção de Impressão"): the opening or the closing
// layout printed by the report library, or, on a station whose DAV goes to the fiscal printer,
// the DAV as a management report (the caller then runs "Selecionar" without showing it). The
// order is `numero_documento`; the dialog writes nothing to it and tells its caller whether
// something was printed.

#include "platform/ui/janela.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zx {

class Tfrmmov_ordem_servico_oficina_mecanica_opcao_impressao : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_ordem_servico_oficina_mecanica_opcao_impressao(QWidget* pai = nullptr);

    void btnselecionarClick();
    // The library routine was found and ran, or the fiscal printer's report closed with its COO.
    bool impresso() const { return impresso_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void imprime_biblioteca();

    QGroupBox* rgopcao_ = nullptr;
    QRadioButton* opcoes_[2] = {nullptr, nullptr};
    QPushButton* btnselecionar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
    bool impresso_ = false;
};

// Registers the dialog under "frmmov_ordem_servico_oficina_mecanica_opcao_impressao".
void registra_tela_opcao_impressao_ordem_servico();

}  // namespace zx
