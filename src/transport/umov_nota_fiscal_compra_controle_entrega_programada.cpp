/*
 * Asks for the date and half-day of a scheduled delivery in a modal dialog headed by the invoice's
 * data. confirma() checks the date, then the period, and stops at the first failure with the
 * dialog still open; when both pass it fills resultado and accepts. pede_entrega_programada()
 * reads resultado after an accepted dialog and returns nullopt otherwise.
 */
#include "transport/umov_nota_fiscal_compra_controle_entrega_programada.h"

#include "common/mensagens.h"
#include "common/relogio.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QPushButton>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zx::transporte {

namespace {

class Tfrmmov_nota_fiscal_compra_controle_entrega_programada : public ui::Janela {
public:
    Tfrmmov_nota_fiscal_compra_controle_entrega_programada(QWidget* pai,
                                                           const NotaEntregaProgramada& nota)
        : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_nota_fiscal_compra_controle_entrega_programada"));
        setWindowTitle(QStringLiteral("Entrega Programada"));
        auto* layout = new QVBoxLayout(this);
        auto* campos = new QFormLayout;
        const auto rotulo = [this](const char* nome, const QString& texto) {
            auto* l = new QLabel(texto, this);
            l->setObjectName(QString::fromLatin1(nome));
            return l;
        };
        campos->addRow(QStringLiteral("Nota Fiscal:"), rotulo("lbnota_fiscal", nota.nota));
        campos->addRow(QStringLiteral("Destinatário:"),
                       rotulo("lbdestinatario", nota.destinatario));
        campos->addRow(QStringLiteral("Endereço:"), rotulo("lbendereco", nota.endereco));
        edtdata_ = campo_janela(this, "edtdata");
        edtdata_->setInputMask(QStringLiteral("99/99/9999;_"));
        campos->addRow(QStringLiteral("Data"), edtdata_);
        cbperiodo_ = new QComboBox(this);
        cbperiodo_->setObjectName(QStringLiteral("cbperiodo"));
        cbperiodo_->addItems({QStringLiteral("Manhã"), QStringLiteral("Tarde")});
        // Nothing is preselected: index -1 lets confirma() tell a period chosen from one left
        // alone.
        cbperiodo_->setCurrentIndex(-1);
        campos->addRow(QStringLiteral("Período"), cbperiodo_);
        layout->addLayout(campos);
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnconfirmar", QStringLiteral("Confirmar"),
                                       [this] { confirma(); }));
        botoes->addWidget(
            botao_janela(this, "btncancelar", QStringLiteral("Cancelar"), [this] { reject(); }));
        layout->addLayout(botoes);
        edtdata_->setFocus();
    }

    // Meaningful after Accepted; until then it holds default values.
    EntregaProgramada resultado;

private:
    // Returns normally and throws nothing, so the caller has to leave right after it, as
    // confirma() does with "return falha(...)".
    void falha(QWidget* campo, const QString& mensagem) {
        mostra_mensagem(mensagem);
        campo->setFocus();
    }

    void confirma() {
        // No value comes back for a date that cannot be read, and this must be tested before *data
        // is used below.
        const std::optional<QDate> data = ui::leData(edtdata_->text().trimmed());
        if (!data) {
            return falha(edtdata_, QStringLiteral("Data inválida"));
        }
        // Today's date passes and yesterday's is refused; today is what relogio() says.
        if (*data < relogio().date()) {
            return falha(edtdata_, QStringLiteral("A data informada é menor que a data atual"));
        }
        if (cbperiodo_->currentIndex() < 0) {
            return falha(cbperiodo_, QStringLiteral("Informe o período para a entrega programada"));
        }
        resultado = {*data, cbperiodo_->currentText()};
        accept();
    }

    QLineEdit* edtdata_ = nullptr;
    QComboBox* cbperiodo_ = nullptr;
};

}  // namespace

std::optional<EntregaProgramada> pede_entrega_programada(QWidget* pai,
                                                         const NotaEntregaProgramada& nota) {
    Tfrmmov_nota_fiscal_compra_controle_entrega_programada dialogo(pai, nota);
    if (dialogo.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog lives in this call, so its result is copied out before it is destroyed.
    return dialogo.resultado;
}

}  // namespace zx::transporte
