// The borderô's titles grid: a new line never typed into, left by Up or a click on a
// stored title, goes without a word and stores nothing; the typed title stays.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/payables/fixture_pagar.h"
#include "forms/estado_consulta.h"
#include "forms/janela_movimento.h"
#include "platform/ui/janela.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <memory>

namespace zx::test {
namespace {

// The first two values come back in the final query: 101 as NUMERO and 1 as PARCELA.
const TituloTeste kTitulo100{101, 1, 100};

class BorderoLinhaNovaTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or skip in the base SetUp returns only from that function, so without
        // this check the inserts below would still run.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_banco();
        // These globals outlive a single test, so they are zeroed here and again in TearDown; a
        // value left behind would carry over into the next screen.
        numero_documento = 0;
        codigo_registro_atual = 0;
        executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'DESCONTADO')");
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (237, 'BANCO BRADESCO')");
        executa("UPDATE CAD_CONTA SET BANCO = 237 WHERE EMPRESA = 1 AND CADASTRO = 2");
        executa("INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO, DESCONTAR_TITULO_BANCO) "
                "VALUES (1, 7, 'DESCONTAR', '2')");
        titulo(kTitulo100);
        // There is no WHERE, so every receivable gets instruction 7, the one inserted above with
        // DESCONTAR_TITULO_BANCO '2'.
        executa("UPDATE MOV_CONTAS_RECEBER SET INSTRUCAO_COBRANCA = 7");
        erro_.clear();
        // Errors that reach the window's handler are kept as text, so the test can assert that
        // leaving the line raised none. The lambda captures this, which is why TearDown replaces
        // the handler before the fixture is destroyed.
        ui::Janela::defineTratadorErros([this](const std::exception& e) { erro_ = QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        ui::Janela::defineTratadorErros({});
        messages().answers.clear();
        numero_documento = 0;
        codigo_registro_atual = 0;
        cliente_selecionado = 0;
        ContasPagarTest::TearDown();
    }

    QString erro_;
};

TEST_F(BorderoLinhaNovaTest, AnUntouchedNewLineLeftGoesWithoutAWordAndTheTypedTitleIsStored) {
    struct Caso {
        const char* nome;
        // Each way of leaving gets both the driver and the grid, and uses just the one it needs.
        std::function<void(Driver&, QTableView*)> sai;
    };
    const Caso casos[] = {
        {"Up", [](Driver& d, QTableView*) { d.tecla(Qt::Key_Up); }},
        {"a click on the stored title",
         [](Driver&, QTableView* g) {
             // visualRect gives viewport coordinates, so the click goes to the viewport and not to
             // the view itself. Row 0 is the stored title, the new line being row 1.
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases run within one SetUp, so what the first one saved is removed and the title is
        // detached from its borderô; otherwise the second would start with the title already used
        // and its row count would be off.
        executa("DELETE FROM MOV_IT_BORDERO");
        executa("DELETE FROM MOV_BORDERO");
        executa("UPDATE MOV_CONTAS_RECEBER SET BORDERO_NUMERO = NULL, BORDERO_BANCO = NULL, BORDERO_CONTA = NULL");
        std::unique_ptr<QDialog> tela = criaTela(QStringLiteral("frmmov_bordero"));
        auto* j = dynamic_cast<forms::JanelaMovimento*>(tela.get());
        ASSERT_NE(j, nullptr);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QCoreApplication::processEvents();
        Driver d(tela.get());
        // Situation 5 is the one inserted in SetUp. The header fields are filled before focus
        // moves to the grid.
        d.digita(QStringLiteral("edtsituacao_titulo"), QStringLiteral("5"));
        d.digita(QStringLiteral("edtconta"), QString::number(kBanco));
        d.foca(QStringLiteral("dbreceber"));
        ASSERT_TRUE(digitaLinhaGrade(d, QStringLiteral("dbreceber"),
                                     {{"CAIXA", kTitulo100.caixa.toLower()},
                                      {"DOCUMENTO", kTitulo100.documento.toLower()},
                                      {"NUMERO", QString::number(kTitulo100.numero)},
                                      {"SERIE", kTitulo100.serie},
                                      {"PARCELA", QString::number(kTitulo100.parcela)},
                                      {"CLIENTE", QString::number(kTitulo100.cliente)}}));
        db::ClientDataSet& l = j->registro().detalhe(0);
        auto* grade = d.controle<QTableView>(QStringLiteral("dbreceber"));
        // The title stored in the list, the new line after it, as Enter past the last column leaves them.
        if (l.state() != db::ClientDataSet::State::Insert) {
            l.append();
        }
        QCoreApplication::processEvents();
        grade->setFocus();
        // The last row is the blank line: with two rows this is index 1, so Up has the stored
        // title above it to move to.
        grade->setCurrentIndex(grade->model()->index(grade->model()->rowCount() - 1, 0));
        QCoreApplication::processEvents();
        // These two are fatal because the checks after leaving prove nothing unless a blank line
        // was pending beside the stored title.
        ASSERT_EQ(l.state(), db::ClientDataSet::State::Insert);
        ASSERT_EQ(grade->model()->rowCount(), 2);
        // The result is dropped on purpose: messages from the typing are taken here, so the
        // comparison below concerns just the leaving.
        mensagens();
        c.sai(d, grade);
        QCoreApplication::processEvents();
        // erro_ is not cleared between cases, so an error in the first also shows up in the
        // second.
        EXPECT_EQ(erro_, QString());
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_TRUE(tela->isVisible()) << "the window closed";
        // The insert must be over, the grid back from two rows to one, and the cursor on the title
        // that remains.
        EXPECT_NE(l.state(), db::ClientDataSet::State::Insert);
        EXPECT_EQ(grade->model()->rowCount(), 1);
        EXPECT_EQ(grade->currentIndex().row(), 0);
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        // A single row, SEQ 1 with title 101 parcel 1, shows that the save stored the typed title;
        // a stored blank line would add a second entry to the list.
        EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, NUMERO, PARCELA FROM MOV_IT_BORDERO")),
                  QStringList{QStringLiteral("1|101|1")});
        confereContas();
        // The answer is queued before reject because a question asked while closing is answered
        // inside that call. TearDown discards an answer nobody used.
        messages().answers.push_back(true);
        tela->reject();
        QCoreApplication::processEvents();
    }
}

}  // namespace
}  // namespace zx::test
