#pragma once
// The purchase documents of the text-mode printing form: the purchase order sent to the
// supplier and the expense purchase order, whose banded form "Emissão da Ordem de Compra" is
// built here too.

#include "platform/report/report.h"

#include <QDate>
#include <QString>

namespace zx::printing {

// The supplier's columns the banded expense order's header computes its labels from.
struct DadosCabecalhoOrdem {
    QString endereco, bairro, cep, cidade;
};

// Fills the header's computed labels each time it prints: the date of printing, the company's
// and the supplier's address and city lines.
void QRBand48BeforePrint(report::Band& banda, const DadosCabecalhoOrdem& ordem, const QDate& hoje);

}  // namespace zx::printing
