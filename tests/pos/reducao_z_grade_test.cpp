// The totalisers' grid of the Reduction Z window, worked by the keyboard: a stored record not
// opened by "Alterar" takes no new line, and Ctrl+Del removes none, opened or not.

#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "pos/umov_cupom_fiscal_reducao_z_manutencao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Opens the registered window with administrator rights granted, and keeps in erro_ the text of an
// exception handed to the window's error handler, so a test can assert that a key press raised
// none.
class ReducaoZGradeTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns from that call alone, so it has
        // to be looked for here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_tela_reducao_z_manutencao();
        instalacao::registra_telas(
            banco(), {{QStringLiteral("frmmov_cupom_fiscal_reducao_z_manutencao"),
                       QStringLiteral("Manutenção das Reduções Z"), {}}});
        instalacao::concede_direitos_administrador(banco(), 1);
        numero_documento = 0;
        erro_.clear();
        ui::Janela::defineTratadorErros(
            [this](const std::exception& e) { erro_ = QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        // The handler set in SetUp captures this and is installed through a static call, so it is
        // replaced before the fixture is destroyed.
        ui::Janela::defineTratadorErros({});
        messages().answers.clear();
        JanelaTest::TearDown();
    }

    QString erro_;
};

TEST_F(ReducaoZGradeTest, AStoredRecordsTotalisersGainNoLineUntilAlterarAndLoseNoneToCtrlDel) {
    executa(
        "INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, MARCA_IMPRESSORA_FISCAL, "
        "MODELO_IMPRESSORA_FISCAL, NUMERO_SERIE_IMPRESSORA_FISCAL, DATA_EMISSAO, HORA_EMISSAO, "
        "DATA_MOVIMENTO, NUMERO_SERIE_CRIPTOGRAFADO, DATA_MOVIMENTO_CRIPTOGRAFADO) VALUES "
        "(1, 3, 'DARUMA', 'FS700', 'DR0911BR000000123456', DATE '2026-11-30', TIME '22:15:30', "
        "DATE '2026-11-29', 'X', 'Y')");
    for (int seq = 1; seq <= 2; ++seq) {
        // SEQ 1 stores '01T1800' and SEQ 2 stores '02T1800', both at rate 18 with a total of 10.
        executa("INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, SEQ, ALIQUOTA, "
                "TOTALIZADOR_PARCIAL, TOTAL) VALUES (1, 3, " +
                std::to_string(seq) + ", 18, '0" + std::to_string(seq) + "T1800', 10)");
    }
    // Number 3 was given by hand above, so the generator is taken up to 4 to leave the record
    // below the next number, as one numbered by the window would be.
    while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z")) < 4) {
        gera_proximo_codigo(banco(), QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z"));
    }
    std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmmov_cupom_fiscal_reducao_z_manutencao"));
    j->show();
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    // Leaving the number field is what brings record 3 in; the two detail lines asserted below
    // depend on it.
    d.foca(QStringLiteral("edtmarca_impressora_fiscal"));
    auto& janela = *static_cast<Tfrmmov_cupom_fiscal_reducao_z_manutencao*>(j.get());
    db::ClientDataSet& l = janela.registro().detalhe(0);
    ASSERT_EQ(l.recordCount(), 2);
    auto* grade = j->findChild<QTableView*>(QStringLiteral("dbtotalizadores"));
    ASSERT_NE(grade, nullptr);

    // The grid's keys as the user presses them on its last line.
    const auto teclas = [&] {
        grade->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Row 1 is the last of the two, so Down has no stored line to go to and could start a new
        // one if the grid allowed it.
        grade->setCurrentIndex(grade->model()->index(1, 0));
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(grade, Qt::Key_Down);
        QTest::keyClick(grade, Qt::Key_Insert);
        QCoreApplication::processEvents();
    };
    teclas();
    EXPECT_EQ(erro_, QString());
    // The state is checked besides the count because a line still being inserted does not show in
    // recordCount().
    EXPECT_NE(l.state(), db::ClientDataSet::State::Insert) << "a new line on a record not opened";
    EXPECT_EQ(l.recordCount(), 2);
    EXPECT_EQ(grade->model()->rowCount(), 2);

    d.clica(QStringLiteral("btnalterar"));
    ASSERT_TRUE(janela.emEdicao());
    // Opened: entering the grid starts a line, and Ctrl+Del takes none away, not even that one.
    grade->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(l.state(), db::ClientDataSet::State::Insert);
    // The stored lines end at SEQ 2, so the new one is numbered 3.
    EXPECT_EQ(l.fieldByName("SEQ").asInteger(), 3);
    QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(erro_, QString());
    // Two stored lines and the one being inserted make three; a lower count would mean that
    // Ctrl+Del had cancelled the new line.
    EXPECT_EQ(grade->model()->rowCount(), 3) << "Ctrl+Del removed a line";
    // The untouched line goes with the save; the stored totalisers stay.
    d.foca(QStringLiteral("btngravar"));
    d.clica(QStringLiteral("btngravar"));
    mensagens();
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z WHERE EMPRESA = 1 "
                                    "AND NUMERO = 3 ORDER BY SEQ")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The answer is queued before reject(), so that a question asked on closing would find one.
    messages().answers.push_back(true);
    j->reject();
}

}  // namespace
}  // namespace zx::test
