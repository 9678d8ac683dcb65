// What becomes of a sales order behind a saved return invoice, asked once per order. The
// dialog ends only with an answer: the save that opened it goes on with every order decided.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/ui/janela.h"
#include "sales/acoes_nota_venda.h"
#include "sales/importacao_nota.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace zx {
namespace {

// Hands its answer back in the global texto_retorno: "Cancelar", "Reabrir", "Estornar", or the
// typed reason in capitals when the order stays as it is. respondido_ is the gate: until
// btnselecionarClick sets it, both reject() and closeEvent() refuse to let the window go.
class Tfrmmov_nota_fiscal_venda_opcao_pedido : public ui::Janela {
public:
    // numero_pedido_venda_opcao is read here for the title, so it must be set before the dialog is
    // built. titulo_tela_atual takes the title without the number, which is added further down.
    explicit Tfrmmov_nota_fiscal_venda_opcao_pedido(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"));
        setWindowTitle(QStringLiteral("Pedido de Venda"));
        setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        auto* grupo = new QGroupBox(QStringLiteral(" Opção "), this);
        grupo->setObjectName(QStringLiteral("rgopcao"));
        auto* g = new QVBoxLayout(grupo);
        // The order is a contract: the position becomes the index in opcoes_, where 0 to 2 match
        // `respostas` in btnselecionarClick and 3 is the option that asks for a reason.
        const std::pair<const char*, QString> itens[] = {
            {"rbcancelar", QStringLiteral("Cancelar o Pedido de Venda")},
            {"rbreabrir", QStringLiteral("Reabrir o Pedido de Venda")},
            {"rbestornar", QStringLiteral("Estornar o Pedido de Venda para Relançar Pedido de Compra")},
            {"rbnao_alterar", QStringLiteral("Não alterar o Pedido de Venda")}};
        for (const auto& [nome, rotulo] : itens) {
            auto* r = new QRadioButton(rotulo, grupo);
            r->setObjectName(QString::fromLatin1(nome));
            g->addWidget(r);
            opcoes_.push_back(r);
            // Connecting before lblmotivo_ and edtmotivo_ exist works because no button is toggled
            // while the constructor is still building.
            connect(r, &QRadioButton::toggled, this, [this] { mostraMotivo(); });
        }
        lblmotivo_ = new QLabel(QStringLiteral("Motivo do cancelamento sem alteração do Pedido"), this);
        edtmotivo_ = new QLineEdit(this);
        edtmotivo_->setObjectName(QStringLiteral("edtmotivo"));
        auto* btnselecionar = new QPushButton(QStringLiteral("Selecionar"), this);
        btnselecionar->setObjectName(QStringLiteral("btnselecionar"));
        // Keeps the dialog from making this its default button, the one Enter would press from the
        // reason field.
        btnselecionar->setAutoDefault(false);
        connect(btnselecionar, &QPushButton::clicked, this, [this] { executa([this] { btnselecionarClick(); }); });
        // No key closes it: the order must be decided.
        defineTecla(Qt::Key_Escape, [] {});
        auto* l = new QVBoxLayout(this);
        l->addWidget(grupo);
        l->addWidget(lblmotivo_);
        l->addWidget(edtmotivo_);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(btnselecionar);
        l->addLayout(botoes);
        setWindowTitle(QStringLiteral("Pedido de Venda Nº ") + numero_pedido_venda_opcao);
        mostraMotivo();
    }

    void reject() override {
        if (respondido_) {
            ui::Janela::reject();
        }
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (!respondido_) {
            e->ignore();
            return;
        }
        ui::Janela::closeEvent(e);
    }

private:
    void mostraMotivo() {
        const bool motivo = opcoes_[3]->isChecked();
        lblmotivo_->setVisible(motivo);
        edtmotivo_->setVisible(motivo);
    }

    void btnselecionarClick() {
        // Emptied first because the global may hold another screen's text; still empty at the end
        // means that nothing was chosen.
        texto_retorno.clear();
        static const char* const respostas[] = {"Cancelar", "Reabrir", "Estornar"};
        for (int i = 0; i < 3; ++i) {
            if (opcoes_[i]->isChecked()) {
                texto_retorno = QString::fromLatin1(respostas[i]);
            }
        }
        if (opcoes_[3]->isChecked()) {
            // Spaces at the ends don't count towards the 15: "erro de preço" has 13 and is
            // refused. The minimum also keeps a reason from being mistaken for one of the fixed
            // answers, which have 8 letters at most.
            if (edtmotivo_->text().trimmed().size() < 15) {
                mostra_mensagem(
                    QStringLiteral("O Motivo do cancelamento deve conter no mínimo 15 Caracteres. Verifique..."));
                edtmotivo_->setFocus();
                return;
            }
            texto_retorno = edtmotivo_->text().toUpper();
        }
        if (texto_retorno.isEmpty()) {
            mostra_mensagem(QStringLiteral("Nenhuma opção selecionada. Verifique..."));
            return;
        }
        // Must come before accept(), so that the guards no longer hold the window.
        respondido_ = true;
        accept();
    }

    std::vector<QRadioButton*> opcoes_;
    QLabel* lblmotivo_;
    QLineEdit* edtmotivo_;
    bool respondido_ = false;
};

}  // namespace

void registra_tela_opcao_pedido_venda() {
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"), QStringLiteral("Pedido de Venda"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_nota_fiscal_venda_opcao_pedido>(pai);
                   });
}

}  // namespace zx
