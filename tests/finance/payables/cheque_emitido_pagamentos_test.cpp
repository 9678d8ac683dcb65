// The payable instalments a stored own cheque paid, as its window lists them under
// " Consulta do Contas a Pagar ": each instalment with its document, instalment, payment,
// dates, value, reference and the part the cheque paid; a new cheque lists none.
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/grade_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

namespace zx::test {
namespace {

class PagamentosChequeEmitidoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        numero_documento = 0;
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        ContasPagarTest::TearDown();
    }
    std::unique_ptr<QDialog> abre(int numero) {
        numero_documento = numero;
        auto j = criaTela(QStringLiteral("frmmov_cheque_emitido"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // The grid's titles, then its rows, cells joined by "|".
    static QStringList grade(Driver& d) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbpagamentos"));
        return grade_visivel(g);
    }
};

TEST_F(PagamentosChequeEmitidoTest, AStoredChequeListsTheInstalmentsItPaidAndWhatItPaidOfEach) {
    TituloPagarTeste a{.numero = 55, .parcela = 1, .valor = 60, .saldo = 0, .referencia = QStringLiteral("NF 55")};
    TituloPagarTeste b{.numero = 55, .parcela = 2, .valor = 80, .saldo = 30, .referencia = QStringLiteral("NF 55")};
    TituloPagarTeste c{.documento = QStringLiteral("DS"), .numero = 9, .valor = 50, .saldo = 0,
                       .referencia = QStringLiteral("DESPESA 9")};
    for (const auto& t : {a, b, c}) {
        tituloPagar(t);
    }
    chequeEmitido({.numero = 1, .valor = 110});
    pagamentoPagar(a, 1, 60, kBanco, kChequeEmitido, 1);
    pagamentoPagar(b, 1, 50, kBanco, kChequeEmitido, 1);
    // Another cheque's payment and a cash payment are not this cheque's.
    chequeEmitido({.numero = 2, .numero_cheque = 901, .valor = 50});
    pagamentoPagar(c, 1, 50, kBanco, kChequeEmitido, 2);
    pagamentoPagar(b, 2, 0.5, kCaixa, kDinheiro);

    const QString titulos = QStringLiteral("Doc|Número|Parc|Seq|Emissão|Vencto|Valor|Referência|Valor Pago");
    {
        auto j = abre(1);
        ASSERT_TRUE(j->isVisible()) << mensagens().join(QLatin1Char('\n')).toStdString();
        Driver d(j.get());
        EXPECT_EQ(grade(d), (QStringList{titulos, QStringLiteral("NF|55|1|1|01/06/2024|01/07/2024|60,00|NF 55|60,00"),
                                         QStringLiteral("NF|55|2|1|01/06/2024|01/07/2024|80,00|NF 55|50,00")}));
        j->reject();
    }
    {
        auto j = abre(2);
        Driver d(j.get());
        EXPECT_EQ(grade(d), (QStringList{titulos, QStringLiteral("DS|9|1|1|01/06/2024|01/07/2024|50,00|DESPESA 9|50,00")}));
        j->reject();
    }
    auto j = abre(0);
    Driver d(j.get());
    EXPECT_EQ(grade(d), QStringList{titulos});
    j->reject();
}

}  // namespace
}  // namespace zx::test
