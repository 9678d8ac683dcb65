/*
 * Shows the change due on an amount the user types against `total_baixa`. The date and the total
 * are put in the fields when the window is shown, and `calcula` then works from the text of the
 * two amount fields, not from the globals, once the received amount has been edited. "OK" and
 * "Sair" differ just in the dialog's result, as neither writes anything back.
 */
#include "finance/receivables/umov_contas_receber_calculo_troco.h"

#include "app/registro_telas.h"
#include "common/arredondamento.h"
#include "common/uglobal.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx {
// Named, so that the library's unity batches keep these local names apart from other windows'.
namespace calculo_troco {

// One constant for the window title and the screen registration, so the two stay equal.
const QString kTitulo = QStringLiteral("Troco do Dia");

class Tfrmmov_contas_receber_calculo_troco : public ui::Janela {
public:
    explicit Tfrmmov_contas_receber_calculo_troco(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_contas_receber_calculo_troco"));
        setWindowTitle(kTitulo);
        auto* layout = new QVBoxLayout(this);
        lbldata_ = new QLabel(this);
        lbldata_->setObjectName(QStringLiteral("lbldata"));
        layout->addWidget(lbldata_);
        auto* g = new QGridLayout;
        // Read-only fields also give up the focus, so Tab passes them by and the received amount
        // is the one field that can be entered.
        const auto campo = [this](const char* nome, bool leitura) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(nome));
            e->setReadOnly(leitura);
            e->setAlignment(Qt::AlignRight);
            if (leitura) {
                e->setFocusPolicy(Qt::NoFocus);
            }
            return e;
        };
        edttotal_ = campo("edttotal", true);
        edtvalor_recebido_ = campo("edtvalor_recebido", false);
        edttroco_ = campo("edttroco", true);
        g->addWidget(new QLabel(QStringLiteral("Total ==>"), this), 0, 0);
        g->addWidget(edttotal_, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Valor Recebido ==>"), this), 1, 0);
        g->addWidget(edtvalor_recebido_, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("R$ Troco ==>"), this), 2, 0);
        g->addWidget(edttroco_, 2, 1);
        layout->addLayout(g);
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnok", QStringLiteral("OK"), [this] { accept(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        // The signal comes on Enter and on loss of focus, so tabbing to a button already brings
        // the change up to date.
        connect(edtvalor_recebido_, &QLineEdit::editingFinished, this, [this] { executa([this] { calcula(); }); });
        verificaAoMostrar({}, [this] {
            lbldata_->setText(ui::formataData(data_pagamento));
            edttotal_->setText(ui::formataNumero(total_baixa, QStringLiteral(",0.00")));
            edtvalor_recebido_->setFocus();
        });
    }

private:
    // With a total of 87,50, receiving 100,00 shows 12,50, while 80,00 or exactly 87,50 leaves the
    // change blank. A blank or unreadable amount is taken as 0.
    void calcula() {
        const double recebido = arredonda_valor(ui::leNumero(edtvalor_recebido_->text().trimmed()).value_or(0));
        const double total = arredonda_valor(ui::leNumero(edttotal_->text().trimmed()).value_or(0));
        // The difference is rounded again because subtracting two rounded doubles can leave a
        // binary remainder.
        edttroco_->setText(recebido > total ? ui::formataNumero(arredonda_valor(recebido - total), QStringLiteral(",0.00"))
                                            : QString());
    }

    QLabel* lbldata_;
    QLineEdit* edttotal_;
    QLineEdit* edtvalor_recebido_;
    QLineEdit* edttroco_;
};

}  // namespace calculo_troco

void registra_tela_calculo_troco() {
    registerScreen(QStringLiteral("frmmov_contas_receber_calculo_troco"), calculo_troco::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<calculo_troco::Tfrmmov_contas_receber_calculo_troco>(pai);
                   });
}

}  // namespace zx
