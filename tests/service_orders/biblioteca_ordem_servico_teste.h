#pragma once
// A workshop the report library can print from: the server folder <tmp>/Sistema/Dados (the
// test database linked there) named by the INI both the program and the library read, its
// temporary folder <tmp>/Sistema/temp, the company's address and the user's department for the
// mail's signature, and an order worth printing.

#include "service_orders/ordem_servico_teste.h"

#include <QString>
#include <QTemporaryDir>

namespace zx::test {

class BibliotecaOrdemServicoTest : public OrdemServicoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString pastaTemporaria() const;
    QString pdfTemporario(int numero) const;
    // Order 42 (third version of job 40; 40 and 41 are "Alterada") of customer "ANA CLIENTE"
    // (ana@cliente.local) on the vehicle ABC-1234: items 2 x 45,50 "PASTILHA DE FREIO",
    // 1 x 120,00 "MAO DE OBRA FREIO" and a cancelled 3 x 10,00 "FILTRO DE OLEO"; freight 15,00,
    // expenses 5,00, discount 1,00, products 91,00, services 120,00, total 230,00; a closing remark.
    int ordemCompleta();
    int cliente_ordem = 0;

private:
    QTemporaryDir dir_;
    QString servidor_anterior_;
};

// pdftotext's columns read with any run of blanks as one.
QString semColunas(QString texto);

}  // namespace zx::test
