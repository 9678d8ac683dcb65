/*
 * Shows the settlement codes in a list and passes the user's pick to the caller through shared
 * variables. The window blanks `texto_retorno` when shown and fills it only when a choice is
 * confirmed, so the caller reads the result after the window closes.
 */
#include "finance/receivables/umov_contas_receber_opcao_retirada_titulo_spc.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/ui/janela.h"
#include "printing/imprimir_dos_spc.h"
#include "sales/botao_janela.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace zx {

// The list belongs to the printing module, so the text picked here is spelled exactly as it is
// there.
const QStringList& codigos_retirada_spc() {
    return printing::spc::codigos_liquidacao();
}

namespace {

const QString kTituloRetiradaSpc = QStringLiteral("Códigos para Liquidação de Débitos - ( Recuperação )");

class Tfrmmov_contas_receber_opcao_retirada_titulo_spc : public ui::Janela {
public:
    explicit Tfrmmov_contas_receber_opcao_retirada_titulo_spc(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_contas_receber_opcao_retirada_titulo_spc"));
        setWindowTitle(kTituloRetiradaSpc);
        auto* layout = new QVBoxLayout(this);
        codigos_ = new QListWidget(this);
        codigos_->setObjectName(QStringLiteral("lbcodigos"));
        codigos_->addItems(codigos_retirada_spc());
        layout->addWidget(codigos_);
        parcial_ = new QCheckBox(QStringLiteral("Imprimir o Valor Recebido quando Parcial"), this);
        parcial_->setObjectName(QStringLiteral("chkimprime_valor_parcial"));
        layout->addWidget(parcial_);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(botao_janela(this, "btnselecionar", QStringLiteral("Selecionar"), [this] { seleciona(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        // Blanking the text on showing is what makes "Sair" return nothing, since `reject()`
        // itself writes no result. The first code is proposed so that confirming at once yields a
        // code.
        verificaAoMostrar({}, [this] {
            texto_retorno.clear();
            codigos_->setCurrentRow(0);
            codigos_->setFocus();
        });
    }

private:
    void seleciona() {
        // With no current row the text goes back blank, yet the window still closes as accepted.
        const QListWidgetItem* item = codigos_->currentItem();
        texto_retorno = item ? item->text() : QString();
        // Written only on confirmation: after "Sair" the switch keeps the value it had before.
        imprime_valor_recebido_parcial = parcial_->isChecked();
        accept();
    }

    QListWidget* codigos_;
    QCheckBox* parcial_;
};

}  // namespace

void registra_tela_opcao_retirada_titulo_spc() {
    registerScreen(QStringLiteral("frmmov_contas_receber_opcao_retirada_titulo_spc"), kTituloRetiradaSpc,
                   [](QWidget* pai) { return std::make_unique<Tfrmmov_contas_receber_opcao_retirada_titulo_spc>(pai); });
}

}  // namespace zx
