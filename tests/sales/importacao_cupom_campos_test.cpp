// The coupon importer's printed-number field: shown only, yet leaving it reads the coupon of the
// till, year and sequence typed, as leaving the sequence does.
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "sales/fixture_nota_venda.h"
#include "sales/importacao_nota.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <memory>

namespace zx::test {
namespace importacao_cupom_campos {

// Drives the coupon import window against one billed coupon, typing into its fields and moving the
// keyboard focus between them. The fixture owns the window and its driver. The chosen customer,
// the lookup's answer and the progress bar's pause travel in global variables, so set-up prepares
// them and tear-down restores the pause. The test first leaves the printed-number field with a
// known and an unknown sequence, then presses F4 there and checks what the lookup fills in.
class CupomCamposTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        registra_telas_importacao_nota();
        cliente_selecionado = 1;
        texto_retorno.clear();
        pausa_final_barra_progresso = 0;
        // Sequence 15, printed number 1015 and counter 915 all differ, so a field filled from the
        // wrong column fails the comparison.
        executa(
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, "
            "NUMERO_CONTADOR_CUPOM_FISCAL, CLIENTE, STATUS, TIPO_DOCUMENTO, VALOR_DESCONTO, "
            "VALOR_JUROS, "
            "OBSERVACAO, EMISSAO, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
            "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '001', 2020, 15, 1015, 915, 1, 'Faturado', "
            "'RV', 0, 0, "
            "'', '2020-05-10', 'X', 'X', 'X')");
    }
    void TearDown() override {
        // The driver works on a plain pointer to the window, so it goes first.
        d.reset();
        j.reset();
        pausa_final_barra_progresso = 1000;
        NotaVendaTest::TearDown();
    }
    QLineEdit* campo(const char* nome) { return d->controle<QLineEdit>(QString::fromLatin1(nome)); }
    // Focus into the field and out again to the till, as a user tabbing through.
    void passaPor(const char* nome) {
        // Entering alone is not enough: the coupon is read when the focus moves on to the till, so
        // both moves are made and the pending events run after each.
        campo(nome)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        campo("edtcaixa")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QDialog> j;
    std::unique_ptr<Driver> d;
};

TEST_F(CupomCamposTest, LeavingThePrintedNumberReadsTheCouponOfTheTypedSequence) {
    j = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_importacao_cupom_fiscal"));
    ASSERT_NE(j, nullptr);
    d = std::make_unique<Driver>(j.get());
    j->show();
    // Qt gives keyboard focus only within the active window; without this the focus moves below
    // would trigger nothing.
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    d->clica(QStringLiteral("rgopcao_importacao_0"));
    campo("edtcaixa")->setText(QStringLiteral("001"));
    campo("edtano")->setText(QStringLiteral("2020"));

    struct Caso {
        const char* sequencia;
        const char* sequencia_depois;
        const char* impresso;
    };
    // With 15 the sequence stays and the typed 9 becomes 1015; with 77, which no coupon has, both
    // fields end up empty and no message is shown.
    for (const Caso& c : {Caso{"15", "15", "1015"}, Caso{"77", "", ""}}) {
        SCOPED_TRACE(c.sequencia);
        campo("edtnumero")->setText(QString::fromLatin1(c.sequencia));
        campo("edtnumero_cupom_fiscal")->setText(QStringLiteral("9"));
        passaPor("edtnumero_cupom_fiscal");
        EXPECT_EQ(campo("edtnumero")->text(), QString::fromLatin1(c.sequencia_depois));
        EXPECT_EQ(campo("edtnumero_cupom_fiscal")->text(), QString::fromLatin1(c.impresso));
    }
    EXPECT_TRUE(mensagens().isEmpty());

    // F4 there opens the coupon lookup; the coupon chosen fills till, year, sequence and number.
    int consultas = 0;
    registerScreen(QStringLiteral("frmcons_cupom_fiscal"),
                   [&consultas](QWidget* pai) -> std::unique_ptr<QDialog> {
                       ++consultas;
                       EXPECT_EQ(filtro_relatorio, QStringLiteral("CLIENTE"));
                       documento_referencia = QStringLiteral("001");
                       ano_atual = 2020;
                       codigo_retorno = 15;
                       auto janela = std::make_unique<QDialog>(pai);
                       janela->setObjectName(QStringLiteral("frmcons_cupom_fiscal"));
                       // The acceptance is queued because the dialog has not been opened yet when
                       // this function returns it.
                       QTimer::singleShot(0, janela.get(), &QDialog::accept);
                       return janela;
                   });
    // Emptied so that the four values compared at the end can only come from the lookup.
    for (const char* c : {"edtcaixa", "edtano", "edtnumero", "edtnumero_cupom_fiscal"}) {
        campo(c)->clear();
    }
    campo("edtnumero_cupom_fiscal")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    d->tecla(Qt::Key_F4);
    // The registered function holds a reference to the local counter, so it must not stay
    // registered after the test ends.
    unregisterScreen(QStringLiteral("frmcons_cupom_fiscal"));
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(campo("edtcaixa")->text() + QLatin1Char('|') + campo("edtano")->text() +
                  QLatin1Char('|') + campo("edtnumero")->text() + QLatin1Char('|') +
                  campo("edtnumero_cupom_fiscal")->text(),
              QStringLiteral("001|2020|15|1015"));
}

}  // namespace importacao_cupom_campos
}  // namespace zx::test
