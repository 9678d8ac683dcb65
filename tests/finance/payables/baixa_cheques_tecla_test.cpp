// The payables dialog of customers' cheques stored by F10 straight from "%", as against the
// field left first and "Gravar" pressed: both pay with the discount the percent gives.

#include "finance/payables/fixture_pagar.h"

#include "finance/payables/baixa_titulos_pagar.h"

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "support/scripted_messages.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

class BaixaChequesTeclaTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // Leaves when the base set-up failed or skipped, since what follows needs its database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        mensagens();
        for (const char* t : {"frmmov_contas_pagar", "frmmov_contas_pagar_baixa_titulo_com_cheque_recebido"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        host_.setWindowTitle(QStringLiteral("Contas a Pagar"));
    }

    QDialog host_;
};

// 100.00 owed; a customer's cheque of 90.00 with 10 % off pays it off by either way of saving.
TEST_F(BaixaChequesTeclaTest, APercentStillBeingTypedCountsWhenF10SavesAsWhenTheFieldIsLeft) {
    // Both cases share the same data and the same expected results; the flag changes nothing but
    // the way the dialog is saved.
    struct Caso {
        const char* nome;
        bool tecla_f10;
    };
    const Caso casos[] = {{"F10 while still in the percent field", true},
                          {"the percent field left, then Gravar", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Title 1 and cheque 1 are inserted again in each case, so those of the former one are
        // removed, payments first because they refer to both.
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        TituloPagarTeste t;
        t.numero = 1;
        t.valor = 100;
        t.referencia = QStringLiteral("NF 1");
        tituloPagar(t);
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
                "CLIENTE, STATUS, VALOR, VENCIMENTO, TITULAR, CONTA) VALUES (1, 1, 1, '0001', '123', 901, 12, "
                "'Pendente', 90, DATE '2024-07-01', 'MARIA', 3)");
        db::Provider prov(dm->Firebird, "MOV_CONTAS_PAGAR");
        prov.setSql("SELECT * FROM PRO_MOV_CONTAS_PAGAR('Pendente Fornecedor', 1, NULL, 30, NULL, NULL, NULL) "
                    "ORDER BY DOCUMENTO DESC, NUMERO");
        db::ClientDataSet grade;
        grade.setProvider(&prov);
        grade.open();
        // The marking below edits the current row without a loop, so it relies on the grid holding
        // exactly this one title.
        ASSERT_EQ(grade.recordCount(), 1);
        grade.edit();
        grade.fieldByName("SELECIONA_REGISTRO") = QStringLiteral("2");
        grade.post();
        bool gravou = false;
        comJanelas([&] { gravou = static_cast<bool>(pagar::baixa_titulos_pagar_cheque_cliente(&host_, grade)); },
                   {[&](Driver& p) {
                       EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                                    {{"BANCO", QStringLiteral("1")},
                                                     {"AGENCIA", QStringLiteral("0001")},
                                                     {"NUMERO_CONTA", QStringLiteral("123")},
                                                     {"NUMERO_CHEQUE", QStringLiteral("901")}}));
                       // 10 % of the 100.00 owed is 10.00, which leaves just the 90.00 of the
                       // cheque. If the percent were not counted, the same cheque would leave
                       // 10.00 open and the balance check would fail.
                       p.digita(QStringLiteral("edtpercentual_desconto"), QStringLiteral("10"));
                       if (c.tecla_f10) {
                           // No step has left the percent field yet, so saving itself has to take
                           // up the value still being typed.
                           p.tecla(Qt::Key_F10);
                       } else {
                           // Here Tab leaves the field first, and the discount is worked out
                           // before "Gravar" is pressed.
                           p.tecla(Qt::Key_Tab);
                           p.clica(QStringLiteral("btngravar"));
                       }
                   }});
        EXPECT_TRUE(gravou);
        const QStringList vistas = mensagens();
        // Must stop the test when it fails, as vistas[0] is read right after.
        ASSERT_EQ(vistas.size(), 1) << vistas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(vistas[0].startsWith(QStringLiteral("Atenção: Pagamento Gravado com Sucesso")))
            << vistas[0].toStdString();
        // Summed because a discount may be spread over several payment rows, and how it is split
        // is not the point here. The CAST fixes two decimals, so the text compared is 90.00|10.00
        // however many rows there are.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CAST(SUM(VALOR_PAGO) AS NUMERIC(12,2)), "
                                        "CAST(SUM(DESCONTO_CONCEDIDO) AS NUMERIC(12,2)) FROM MOV_IT_CONTAS_PAGAR")),
                  QStringList{QStringLiteral("90.00|10.00")});
        // 90.00 paid and 10.00 off make up the 100.00, so nothing stays open whichever way it was
        // saved.
        EXPECT_EQ(saldoPagar(t), QStringLiteral("0|0"));
        confereContas();
    }
}

}  // namespace
}  // namespace zx::test
