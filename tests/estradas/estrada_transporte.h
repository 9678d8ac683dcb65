#pragma once
// A new carrier's first registrations, each typed in its window from the menu: the company's
// CNPJ (its certificate's) and state registration, the transport nature, the CT-e settings, a
// shipper in São Paulo and a recipient in Campinas; and the CT-e of their freight.

#include "estradas/estrada_documentos.h"

namespace zx::test::estradas {

class EstradaTransporteTest : public EstradaDocumentosTest {
protected:
    // Each registration checked stored; a failure names the step.
    void registraTransportadora();
    // The value type "FRETE PESO" made to add up to the CT-e's total, in its registration.
    void fretePesoSomaAoTotal();
    // The CT-e typed in its window: the shipper's NF-e (chaveNota), 250 kg of goods worth
    // 1.000,00 and one "FRETE PESO" line of 150,00; what the value grid and the total showed
    // go to linhasValor_ and total_.
    void digitaCte(Driver& d);
    // The CT-e's in the management window sent, the printing declined; `depois` works the
    // window then. What was shown.
    QStringList enviaCtes(const Roteiro& depois = {});

    QString remetente_, destinatario_;
    QString chaveNota_;
    QStringList linhasValor_;
    QString total_;
};

}  // namespace zx::test::estradas
