// A cash dialog of a bulk settlement that hands over, at once, the whole balance in cash on
// account 1 with payment form 1, dated by the clock: the benchmarks time the run, not the typing.
#pragma once

#include "common/relogio.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "sales/repasse_titulos.h"

#include <QDialog>
#include <QTimer>

namespace bench {

class PagaTudo : public QDialog {
public:
    PagaTudo(QWidget* pai, const QString& tela) : QDialog(pai) { setObjectName(tela); }

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        zx::conta_selecionada = 1;
        zx::descricao_conta_selecionada = QStringLiteral("CAIXA");
        zx::cartao_selecionado = 1;
        zx::forma_pagamento_ecf = QStringLiteral("DINHEIRO");
        zx::total_baixa = zx::valor_saldo;
        zx::valor_desconto_item = 0;
        zx::valor_total_documento = zx::valor_saldo;
        zx::data_pagamento = zx::relogio().date();
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

}  // namespace bench
