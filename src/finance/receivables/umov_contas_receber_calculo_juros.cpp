/*
 * Lets the user change the date and the interest rate of a calculation, passing both through the
 * globals `data_pagamento` and `valor_juros_calculado`; no interest is worked out here. The
 * globals fill the fields when the dialog is shown, and `confirma` writes them back after checking
 * the date, the rate and the company's password rule, in that order. A refusal at one of these
 * steps leaves them unchanged and the dialog open, and "Sair" closes it without writing.
 */
#include "finance/receivables/umov_contas_receber_calculo_juros.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/numero_editado.h"
#include "sales/botao_janela.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zx {
namespace {

class Tfrmmov_contas_receber_calculo_juros : public ui::Janela {
public:
    explicit Tfrmmov_contas_receber_calculo_juros(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_contas_receber_calculo_juros"));
        setWindowTitle(QStringLiteral("Calcular Juros com Data Futura"));
        auto* layout = new QVBoxLayout(this);
        auto* campos = new QGridLayout;
        edtdata_futura_ = new QLineEdit(this);
        edtdata_futura_->setObjectName(QStringLiteral("edtdata_futura"));
        edtdata_futura_->setInputMask(QStringLiteral("99/99/9999;_"));
        edtpercentual_juros_ = new QLineEdit(this);
        edtpercentual_juros_->setObjectName(QStringLiteral("edtpercentual_juros"));
        campos->addWidget(new QLabel(QStringLiteral("Data Futura"), this), 0, 0);
        campos->addWidget(new QLabel(QStringLiteral("% de Juros"), this), 0, 1);
        campos->addWidget(edtdata_futura_, 1, 0);
        campos->addWidget(edtpercentual_juros_, 1, 1);
        layout->addLayout(campos);
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnok", QStringLiteral("OK"), [this] { confirma(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        verificaAoMostrar({}, [this] {
            edtdata_futura_->setText(ui::formataData(data_pagamento));
            // The text shows 2 decimals, but an untouched field gives back the full rate: 1,234
            // appears as 1,23 and is still read as 1,234 in `confirma`.
            ui::mostraNumero(edtpercentual_juros_, valor_juros_calculado, 2);
            edtdata_futura_->setFocus();
        });
    }

private:
    // Ends in an exception instead of a return value, so `confirma` needs no `return` after it and
    // can dereference `data` once the date check is passed.
    [[noreturn]] static void recusa(QLineEdit* campo, const QString& mensagem) {
        mostra_mensagem(mensagem);
        campo->setFocus();
        throw Abort();
    }

    void confirma() {
        const auto data = ui::leData(edtdata_futura_->text().trimmed());
        if (!data || !data->isValid()) {
            recusa(edtdata_futura_, QStringLiteral("Data não Informado ou Inválido. Verifique..."));
        }
        // The rate left as shown is the caller's, not its text in cents; a typed one is taken as
        // typed, and a text that is no number is no rate of 0.
        const ui::NumeroEditado lida = ui::numeroEditado(edtpercentual_juros_, 6);
        if (!lida.lido) {
            recusa(edtpercentual_juros_, QStringLiteral("'%1' não é um valor numérico válido. Verifique...")
                                             .arg(edtpercentual_juros_->text().trimmed()));
        }
        // A field that counts as read but carries no value becomes a rate of 0.
        const double taxa = lida.valor.value_or(0);
        if (taxa < 0) {
            recusa(edtpercentual_juros_, QStringLiteral("Percentual do Juros não pode ser Negativo. Verifique..."));
        }
        db::ClientDataSet& e = dm->qryempresa;
        // Just the value "2" turns the password on. Both rates are rounded before they are
        // compared, so a difference that rounding removes asks for nothing.
        const bool senha = e.fieldByName("USA_SENHA_ALTERACAO_TAXA_JUROS").asString() == QLatin1String("2");
        const double taxa_empresa = e.fieldByName("TAXA_JUROS_MENSAL").asFloat();
        // A rate other than the company's is a concession the administrator signs for.
        if (senha && arredonda_valor(taxa) != arredonda_valor(taxa_empresa) && !confirma_senha_prevencao()) {
            return;
        }
        // Written together and last, so the caller does not find a new date beside an old rate.
        data_pagamento = *data;
        valor_juros_calculado = taxa;
        accept();
    }

    QLineEdit* edtdata_futura_;
    QLineEdit* edtpercentual_juros_;
};

}  // namespace

void registra_calculo_juros_contas_receber() {
    registerScreen(QStringLiteral("frmmov_contas_receber_calculo_juros"),
                   QStringLiteral("Calcular Juros com Data Futura"),
                   [](QWidget* pai) { return std::make_unique<Tfrmmov_contas_receber_calculo_juros>(pai); });
}

}  // namespace zx
