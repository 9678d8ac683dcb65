// Customers' cheques that the titles take whole, with a discount typed in the dialog: only what
// is paid uses a cheque up, the discount is given on top in slices no larger than what is left of
// the cheque, and the next cheque goes on paying the title where the last one stopped.

#include "finance/payables/fixture_pagar.h"

#include "finance/payables/baixa_titulos_pagar.h"

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "support/scripted_messages.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zx::test {
namespace {

class DescontoChequesClienteTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // The base set-up can fail or skip without stopping this function, and the inserts below
        // need what it prepares.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Clears earlier messages, since the test counts exactly one per case.
        mensagens();
        for (const char* t : {"frmmov_contas_pagar", "frmmov_contas_pagar_baixa_titulo_com_cheque_recebido"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        host_.setWindowTitle(QStringLiteral("Contas a Pagar"));
    }

    QDialog host_;
};

TEST_F(DescontoChequesClienteTest, TheDiscountGoesOnTopOfTheChequesInSlicesAndTheNextChequeGoesOnPaying) {
    // linhas and saldos are read with the title's index, so each needs one entry per title.
    struct Caso {
        const char* nome;
        std::vector<double> titulos;
        std::vector<double> cheques;
        QString desconto;
        std::vector<QStringList> linhas;  // VALOR_PAGO|DESCONTO_CONCEDIDO|CHEQUE_RECEBIDO per title
        std::vector<QString> saldos;
    };
    // Each row covers what is left of the cheque or of the title, whichever is less; the discount
    // fills it first and payment the rest. A cheque of 3.00 with 10.00 off gives 0|3 three times
    // without being used up, then 2|1 with the last 1.00 of discount, then 1|0. That is 3.00 paid
    // and 10.00 off, leaving 87.00 of the 100.00.
    const std::vector<Caso> casos = {
        {"a cheque of 95.00 and 5.00 off pay 100.00", {100}, {95}, QStringLiteral("5,00"),
         {{"90|5|1", "5|0|1"}}, {QStringLiteral("0|0")}},
        {"a cheque of 3.00 with 10.00 off gives the discount three at a time", {100}, {3},
         QStringLiteral("10,00"), {{"0|3|1", "0|3|1", "0|3|1", "2|1|1", "1|0|1"}},
         {QStringLiteral("87|87")}},
        {"two cheques of 60.00 over 50.00 and 70.00", {50, 70}, {60, 60}, {},
         {{"50|0|1"}, {"10|0|1", "60|0|2"}}, {QStringLiteral("0|0"), QStringLiteral("0|0")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases number their titles and cheques from 1, so the former case has to be gone.
        // Payments are deleted first, as they refer to the other two tables.
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        std::vector<TituloPagarTeste> ts;
        for (std::size_t i = 0; i < c.titulos.size(); ++i) {
            TituloPagarTeste t;
            t.numero = static_cast<int>(i) + 1;
            t.valor = c.titulos[i];
            t.referencia = QStringLiteral("NF %1").arg(t.numero);
            tituloPagar(t);
            ts.push_back(t);
        }
        // Cheque i + 1 carries number 901 + i, the same sum used when it is typed below. It has no
        // supplier yet, so the 30 checked at the end can only come from the run.
        for (std::size_t i = 0; i < c.cheques.size(); ++i) {
            executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
                    "CLIENTE, STATUS, VALOR, VENCIMENTO, TITULAR, CONTA) VALUES (1, " +
                    std::to_string(i + 1) + ", 1, '0001', '123', " + std::to_string(901 + i) + ", 12, 'Pendente', " +
                    std::to_string(c.cheques[i]) + ", DATE '2024-07-01', 'MARIA', 3)");
        }
        // Every pending title of supplier 30 in the grid, each marked: "Total à Pagar" is what they owe.
        db::Provider prov(dm->Firebird, "MOV_CONTAS_PAGAR");
        // Title 1 comes before title 2, and the third case depends on it: the first cheque of
        // 60.00 pays the 50.00 of title 1, its last 10.00 goes to title 2, and the second cheque
        // pays the 60.00 still missing there.
        prov.setSql("SELECT * FROM PRO_MOV_CONTAS_PAGAR('Pendente Fornecedor', 1, NULL, 30, NULL, NULL, NULL) "
                    "ORDER BY DOCUMENTO DESC, NUMERO");
        db::ClientDataSet grade;
        grade.setProvider(&prov);
        grade.open();
        for (grade.first(); !grade.eof(); grade.next()) {
            grade.edit();
            grade.fieldByName("SELECIONA_REGISTRO") = QStringLiteral("2");
            grade.post();
        }
        // Back to the first row, as the marking loop leaves the cursor past the end.
        grade.first();

        bool gravou = false;
        comJanelas([&] { gravou = static_cast<bool>(pagar::baixa_titulos_pagar_cheque_cliente(&host_, grade)); },
                   {[&](Driver& p) {
                       for (std::size_t i = 0; i < c.cheques.size(); ++i) {
                           EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                                        {{"BANCO", QStringLiteral("1")},
                                                         {"AGENCIA", QStringLiteral("0001")},
                                                         {"NUMERO_CONTA", QStringLiteral("123")},
                                                         {"NUMERO_CHEQUE", QString::number(901 + i)}}));
                       }
                       if (!c.desconto.isEmpty()) {
                           p.digita(QStringLiteral("edtdesconto"), c.desconto);
                       }
                       // Read before saving, while the dialog is open. An exact fit also shows an
                       // empty field and not "0,00": in the third case 120.00 of cheques meets
                       // 120.00 owed.
                       EXPECT_EQ(p.texto(QStringLiteral("edttroco")), QString()) << "the titles take every cheque";
                       p.clica(QStringLiteral("btngravar"));
                   }});
        EXPECT_TRUE(gravou);
        const QStringList vistas = mensagens();
        // Fatal on purpose, because the next line reads vistas[0]. The list is printed on failure
        // to show which messages came instead.
        ASSERT_EQ(vistas.size(), 1) << vistas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(vistas[0].startsWith(QStringLiteral("Atenção: Pagamento Gravado com Sucesso"))) << vistas[0].toStdString();
        for (std::size_t i = 0; i < ts.size(); ++i) {
            // SEQ keeps the slices in the order they were written, so the test checks how the
            // discount was split as well as its sum.
            EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_PAGO, DESCONTO_CONCEDIDO, CHEQUE_RECEBIDO FROM "
                                            "MOV_IT_CONTAS_PAGAR WHERE NUMERO = %1 ORDER BY SEQ")
                                 .arg(ts[i].numero)),
                      c.linhas[i])
                << "title " << i + 1;
            EXPECT_EQ(saldoPagar(ts[i]), c.saldos[i]) << "title " << i + 1;
        }
        // One line for two cheques means both have the same status and supplier; a cheque left
        // behind would add another.
        EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT STATUS, FORNECEDOR FROM MOV_CHEQUE_RECEBIDO")),
                  QStringList{QStringLiteral("Repassado|30")});
        confereContas();
    }
}

}  // namespace
}  // namespace zx::test
