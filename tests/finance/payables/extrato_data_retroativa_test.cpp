// A company that forbids back-dated statement lines: the manual line of the statement window
// takes today's date from the moment the window opens, not only after "Limpar".
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <memory>

namespace zx::test {
namespace {

class ExtratoDataRetroativaTest : public ContasPagarTest {
protected:
    void TearDown() override {
        d.reset();
        j.reset();
        ContasPagarTest::TearDown();
    }
    std::unique_ptr<QDialog> j;
    std::unique_ptr<Driver> d;
};

TEST_F(ExtratoDataRetroativaTest, TheDateOfAManualLineFollowsTheSwitchFromTheOpening) {
    const struct {
        const char* retroativo;
        bool aberta;
        const char* gravada;
    } casos[] = {{"1", false, "2024-06-20"}, {"2", true, "2024-06-12"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.retroativo);
        executa("DELETE FROM CAD_IT_CONTA");
        empresa(std::string("LANCAMENTO_RETROATIVO_IT_CONTA = '") + c.retroativo + "'");
        d.reset();
        j.reset();
        {
            TelaSubstituta contas(QStringLiteral("frmcons_conta"), 1);
            j = criaTela(QStringLiteral("frmmov_extrato_financeiro"));
            d = std::make_unique<Driver>(j.get());
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(d->texto(QStringLiteral("edtdata")), QStringLiteral("20/06/2024"));
        EXPECT_EQ(d->habilitado(QStringLiteral("edtdata")), c.aberta);
        d->digita(QStringLiteral("edthistorico"), QStringLiteral("AJUSTE"));
        if (c.aberta) {
            d->digita(QStringLiteral("edtdata"), QStringLiteral("12/06/2024"));
        } else {
            // Typed by whatever reaches the field: the window still writes today's line.
            qobject_cast<QLineEdit*>(d->achaControle(QStringLiteral("edtdata")))->setText(QStringLiteral("12/06/2024"));
        }
        d->digita(QStringLiteral("edtreferencia"), QStringLiteral("REF"));
        d->digita(QStringLiteral("edtdebito"), QStringLiteral("10"));
        mensagens();
        d->tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT DATA, DEBITO FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = 1")),
                  QStringList{QString::fromLatin1(c.gravada) + QStringLiteral("|10")});
    }
}

}  // namespace
}  // namespace zx::test
