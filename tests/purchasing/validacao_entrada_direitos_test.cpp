// The cancellation of entries from the validation window is a change to them: it follows the
// user's right to save on the window's screen, not only the right to look at it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QtTest/QTest>

#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_validacao_documento_fiscal_entrada.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace {

// Runs the validation window twice against a real grid and database row, once with the right to
// save withheld and once with it granted. Each pass stores its own pending entry, sets the rights,
// filters the list, selects the entry and presses the cancel button. The outcome is read back from
// the stored status, so a refusal shows as a row left untouched.
const QString kTela = QStringLiteral("frmmov_validacao_documento_fiscal_entrada");

class DireitosValidacaoEntradaTest : public NotaCompraTest {};

TEST_F(DireitosValidacaoEntradaTest, CancellingSelectedEntriesNeedsTheRightToSave) {
    const struct {
        bool gravar;
        const char* status;
    } casos[] = {{false, "Pendente"}, {true, "Cancelada"}};
    int numero = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravar ? "may save" : "may only consult");
        ++numero;
        guardaNota(numero, 100 + numero, "1", "Pendente", ", RECEBIMENTO", ", '2019-05-10'");
        // Set before the window is built, so that it starts under these rights; the second flag is
        // the one that varies.
        direitos(kTela, true, c.gravar, false);
        auto j = std::make_unique<Tfrmmov_validacao_documento_fiscal_entrada>();
        Driver d(j.get());
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/05/2019"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/05/2019"));
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(d.habilitado(QStringLiteral("btncancelar")), c.gravar);
        auto* grade = d.controle<QTableView>(QStringLiteral("dbdocumento"));
        auto& modelo = *static_cast<ui::ModeloGrade*>(grade->model());
        int linha = -1;
        // Entry 1 is still pending when the second pass stores entry 2, so the row is looked up by
        // number instead of by position.
        for (int i = 0; i < modelo.rowCount(); ++i) {
            if (modelo.valor(i, "NUMERO").asInteger() == numero) {
                linha = i;
            }
        }
        ASSERT_GE(linha, 0);
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the view.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(modelo.index(linha, 1)).center());
        mensagens();
        // Pressed even where the button is off: the action itself must refuse.
        messages().answers = {true};
        qobject_cast<QAbstractButton*>(d.achaControle(QStringLiteral("btncancelar")))->click();
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1 "
                                        "AND NUMERO = %1")
                             .arg(numero)),
                  QStringList{QString::fromUtf8(c.status)});
        mensagens();
        messages().answers = {};
    }
}

}  // namespace
}  // namespace zx::test
