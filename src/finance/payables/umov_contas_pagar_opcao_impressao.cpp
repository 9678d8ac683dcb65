/*
 * Lets the user print, for the supplier in `fornecedor_selecionado`, either a receipt of the day's
 * payments or the list of open titles. The receipt is saved first and its number passed to the
 * receipt window in `numero_recibo`. The list is read once, then the destination dialog leaves its
 * answers in globals that decide between the graphic report and the text-mode template. The window
 * stays open after printing, so another choice can follow.
 */
#include "finance/payables/umov_contas_pagar_opcao_impressao.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/umov_recibo.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/value.h"
#include "platform/report/report.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zx::pagar {

namespace opcao_impressao_pagar {

const QString kTela = QStringLiteral("frmmov_contas_pagar_opcao_impressao");
const QString kTitulo = QStringLiteral("Opção de Impressão");

class Tfrmmov_contas_pagar_opcao_impressao : public ui::Janela {
public:
    explicit Tfrmmov_contas_pagar_opcao_impressao(QWidget* pai) : ui::Janela(pai) {
        setObjectName(kTela);
        setWindowTitle(kTitulo);
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();

        auto* layout = new QVBoxLayout(this);
        rgopcao_ = new QGroupBox(QStringLiteral(" Opção "), this);
        rgopcao_->setObjectName(QStringLiteral("rgopcao"));
        auto* colunas = new QGridLayout(rgopcao_);
        rbrecibo_ = new QRadioButton(QStringLiteral("Recibo"), rgopcao_);
        rbrecibo_->setObjectName(QStringLiteral("rbrecibo"));
        rbtitulos_aberto_ = new QRadioButton(QStringLiteral("Títulos em Aberto"), rgopcao_);
        rbtitulos_aberto_->setObjectName(QStringLiteral("rbtitulos_aberto"));
        colunas->addWidget(rbrecibo_, 0, 0);
        colunas->addWidget(rbtitulos_aberto_, 0, 1);
        // Kept exclusive by hand: Qt's own exclusive group takes the unticked choice out of the
        // focus chain, and Down and Up must reach each choice.
        for (QRadioButton* r : {rbrecibo_, rbtitulos_aberto_}) {
            r->setAutoExclusive(false);
            // Only ticking does any work. Unticking the other button emits its own signal with
            // `marcado` false, which ends there, so the two handlers don't call each other
            // endlessly.
            connect(r, &QRadioButton::toggled, this, [this, r](bool marcado) {
                if (marcado) {
                    (r == rbrecibo_ ? rbtitulos_aberto_ : rbrecibo_)->setChecked(false);
                }
            });
        }
        layout->addWidget(rgopcao_);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(botao_janela(this, "btnselecionar", QStringLiteral("Selecionar"), [this] { btnselecionarClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
    }

    void btnselecionarClick() {
        if (rbrecibo_->isChecked()) {
            imprime_recibo();
        } else if (rbtitulos_aberto_->isChecked()) {
            imprime_titulos_em_aberto();
        } else {
            // Reached when neither button is ticked: none starts ticked, and without Qt's
            // exclusivity a click on the ticked one unticks it.
            mostra_mensagem(QStringLiteral("Nenhum opção de impressão foi selecionada. Verifique..."));
            rbrecibo_->setFocus();
        }
    }

protected:
    void showEvent(QShowEvent* e) override {
        // The base class handles the event first, so the focus set here is the one that stays.
        ui::Janela::showEvent(e);
        rbrecibo_->setFocus();
    }

private:
    // Opens a screen and puts this window's title back into the shared state once it returns.
    void abre(const QString& tela, const QString& titulo) {
        abre_tela_ou_avisa(tela, titulo, this);
        titulo_tela_atual = windowTitle();
    }

    void imprime_recibo() {
        // Reset first, so the receipt window can't pick up a number from an earlier receipt. When
        // nothing was paid that day it still opens, with 0.
        numero_recibo = 0;
        const double valor = receber::soma_pagamentos_do_dia(true, fornecedor_selecionado, data_pagamento);
        if (valor > 0) {
            // The sum is taken for `data_pagamento`, but the save is given the current date:
            // payments of the 10th printed on the 12th are saved with the 12th.
            numero_recibo = receber::grava_recibo_pagamentos(fornecedor_selecionado, relogio().date(), valor,
                                                             QStringLiteral("Despesa"), db::Value(1));
            if (numero_recibo == 0) {
                // The save told why; no receipt window on a number that has no receipt.
                return;
            }
        }
        abre(QStringLiteral("frmmov_recibo"), QStringLiteral("Emissão de Recibo"));
    }

    void imprime_titulos_em_aberto() {
        const TitulosAbertoFornecedor titulos = le_titulos_em_aberto_fornecedor(empresa_atual, fornecedor_selecionado);
        // Checked before the destination dialog, so the user isn't asked where to print an empty
        // list.
        if (titulos.titulos.empty()) {
            mostra_mensagem(
                QStringLiteral("Não existem dados a serem exibidos no relatório. Verifique a sua seleção..."));
            return;
        }
        // Prepares the dialog at each opening: text mode is offered but unticked, and the screen
        // is the chosen destination.
        mostra_destino(this, [](TfrmDestino& d) {
            d.cbdos->setEnabled(true);
            d.cbdos->setChecked(false);
            d.rbVideo->setChecked(true);
        });
        titulo_tela_atual = windowTitle();
        // 1 screen, 2 printer, 3 printer after its set-up; "Sair" leaves 0, which prints nothing.
        const int destino = contador_linhas_impressao;
        // Text mode takes its own path and doesn't use `destino`.
        if (destino_impressao == 2) {
            imprime_titulos_em_aberto_dos(titulos);
            return;
        }
        // The report points into `titulos`, and the job holds a bare pointer to the report. Both
        // locals must therefore outlive the printing, which relies on emite_relatorio being done
        // with them when it returns. The second argument picks Letter paper when
        // `papel_relatorio_codigo` is 1, otherwise A4.
        std::unique_ptr<report::Report> relatorio =
            monta_relatorio_titulos_em_aberto_fornecedor(titulos, papel_relatorio_codigo == 1);
        report::Job job;
        job.reports = {relatorio.get()};
        job.clock = [] { return relogio(); };
        forms::emite_relatorio(std::move(job), destino, QStringLiteral("Títulos em Aberto"), this);
    }

    void imprime_titulos_em_aberto_dos(const TitulosAbertoFornecedor& titulos) {
        const QString modelo =
            QDir(diretorio_servidor).filePath(QStringLiteral("docs/titulo_em_aberto_fornecedor.txt"));
        // The helper supplies the output path and this callback fills it from the template. It
        // captures locals by reference, so it must not be kept for use after this call.
        receber::imprime_lista_titulos_dos(
            this, [&](const QString& saida) { imprime_titulos_em_aberto_fornecedor_dos(titulos, modelo, saida); });
    }

    QGroupBox* rgopcao_ = nullptr;
    QRadioButton* rbrecibo_ = nullptr;
    QRadioButton* rbtitulos_aberto_ = nullptr;
};

}  // namespace opcao_impressao_pagar

// Ties the screen name to a factory that builds a new window at each request, so no ticked choice
// carries over from one opening to the next.
void registra_tela_contas_pagar_opcao_impressao() {
    registerScreen(opcao_impressao_pagar::kTela, opcao_impressao_pagar::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<opcao_impressao_pagar::Tfrmmov_contas_pagar_opcao_impressao>(pai);
                   });
}

}  // namespace zx::pagar
