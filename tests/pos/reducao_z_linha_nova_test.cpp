// Leaving the new line of the Reduction Z totalisers' grid, by the keyboard and the mouse: a
// line never typed into goes without a word and the cursor is back on the stored ones (Esc then
// closes the window, asking nothing); a line with something typed keeps its checks, told in
// Portuguese.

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

class ReducaoZLinhaNovaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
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
        executa(
            "INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, MARCA_IMPRESSORA_FISCAL, "
            "MODELO_IMPRESSORA_FISCAL, NUMERO_SERIE_IMPRESSORA_FISCAL, DATA_EMISSAO, HORA_EMISSAO, "
            "DATA_MOVIMENTO, NUMERO_SERIE_CRIPTOGRAFADO, DATA_MOVIMENTO_CRIPTOGRAFADO) VALUES "
            "(1, 3, 'DARUMA', 'FS700', 'DR0911BR000000123456', DATE '2026-11-30', TIME '22:15:30', "
            "DATE '2026-11-29', 'X', 'Y')");
        for (int seq = 1; seq <= 2; ++seq) {
            executa("INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, SEQ, ALIQUOTA, "
                    "TOTALIZADOR_PARCIAL, TOTAL) VALUES (1, 3, " +
                    std::to_string(seq) + ", 18, '0" + std::to_string(seq) + "T1800', 10)");
        }
        while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z")) < 4) {
            gera_proximo_codigo(banco(), QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z"));
        }
    }
    void TearDown() override {
        ui::Janela::defineTratadorErros({});
        messages().answers.clear();
        JanelaTest::TearDown();
    }

    QString erro_;
};

// The record opened by "Alterar", the grid entered (a new line starts), then left in each way.
TEST_F(ReducaoZLinhaNovaTest, AnUntouchedNewLineLeftGoesWithoutAWordATypedOneIsCheckedInPortuguese) {
    struct Caso {
        const char* nome;
        QString aliquota;  // typed in the new line first; empty: nothing typed
        std::function<void(Driver&, QTableView*)> sai;
        QStringList mensagens;
        int linhas;        // in the grid after leaving
        int linha_atual;   // the grid's current line after leaving
        bool fecha = false;  // Esc goes on to close the window, asking nothing
    };
    const auto tecla = [](int k) { return [k](Driver& d, QTableView*) { d.tecla(k); }; };
    const auto clique = [](Driver&, QTableView* g) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
    };
    const QString exige = QStringLiteral("Atenção: Totalizador Parcial não Informado. Verifique...");
    const Caso casos[] = {
        {"Up", {}, tecla(Qt::Key_Up), {}, 2, 1},
        {"Esc", {}, tecla(Qt::Key_Escape), {}, 2, 1, true},
        {"a click on a stored line", {}, clique, {}, 2, 0},
        {"Up from a line with its rate typed", QStringLiteral("7"), tecla(Qt::Key_Up), {exige}, 3, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        messages().answers.clear();
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmmov_cupom_fiscal_reducao_z_manutencao"));
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        Driver d(j.get());
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
        d.foca(QStringLiteral("edtmarca_impressora_fiscal"));
        d.clica(QStringLiteral("btnalterar"));
        auto& janela = *static_cast<Tfrmmov_cupom_fiscal_reducao_z_manutencao*>(j.get());
        ASSERT_TRUE(janela.emEdicao());
        db::ClientDataSet& l = janela.registro().detalhe(0);
        auto* grade = d.controle<QTableView>(QStringLiteral("dbtotalizadores"));
        d.foca(QStringLiteral("dbtotalizadores"));
        ASSERT_EQ(l.state(), db::ClientDataSet::State::Insert);
        ASSERT_EQ(grade->model()->rowCount(), 3);
        if (!c.aliquota.isEmpty()) {
            QTest::keyClicks(grade, c.aliquota);
            d.tecla(Qt::Key_Return);  // the rate handed over; on to the totaliser
        }
        mensagens();
        c.sai(d, grade);
        QCoreApplication::processEvents();
        EXPECT_EQ(erro_, QString());
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(j->isVisible(), !c.fecha);
        EXPECT_EQ(grade->model()->rowCount(), c.linhas);
        EXPECT_EQ(grade->currentIndex().row(), c.linha_atual);
        EXPECT_EQ(l.state() == db::ClientDataSet::State::Insert, !c.aliquota.isEmpty());
        // Nothing reached the database on the way.
        EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, TOTALIZADOR_PARCIAL FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z "
                                        "WHERE EMPRESA = 1 AND NUMERO = 3 ORDER BY SEQ")),
                  (QStringList{QStringLiteral("1|01T1800"), QStringLiteral("2|02T1800")}));
        messages().answers.push_back(true);
        j->reject();
        QCoreApplication::processEvents();
    }
}

}  // namespace
}  // namespace zx::test
