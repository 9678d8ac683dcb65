// The freight rules' registration: a rule typed with its bands, its excess price and its copy
// charges, saved with its bands in one transaction; the refusals of a save; a band the database
// refuses keeping nothing; a band deleted from a stored rule; a rule deleted with its bands.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>

namespace zx {
namespace {

using test::Driver;

// Drives the rule screen with simulated keys and clicks, then reads the tables back with SQL, so
// each check covers the path from widget to database. The fixture opens a new window for every
// test; aba, linha and cabecalho fill it, while regras and bandas return the stored rows as text
// joined by bars. Messages raised by the screen are collected with test::mensagens(), which is
// also called just to discard earlier ones before a step whose messages matter. Answers to
// questions must be queued in test::messages() before the click or key that asks them.
const QString kTela = QStringLiteral("frmcad_faixa_cep");

class FaixaCepTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_transporte();
        // These two are globals that outlive a window, so they are reset before the screen is
        // created; a value left by another test could otherwise change how it opens.
        mostra_botao_novo_consulta = false;
        codigo_registro_atual = 0;
        j_ = criaTela(kTela);
        ASSERT_NE(j_, nullptr);
        j_->show();
        QApplication::setActiveWindow(j_.get());
        QCoreApplication::processEvents();
        test::mensagens();
    }
    void TearDown() override {
        // The window goes first, while whatever the base fixture set up still stands.
        j_.reset();
        test::JanelaTest::TearDown();
    }
    forms::JanelaCadastroItens* janela() {
        // The cast is unchecked: it holds as long as the screen registered under kTela is a
        // JanelaCadastroItens.
        return static_cast<forms::JanelaCadastroItens*>(j_.get());
    }
    // The page shown from the description: hiding the focused control would hand the focus on
    // along the chain, through the code field, whose exit reads the code anew.
    void aba(const char* nome) {
        Driver(j_.get()).foca(QStringLiteral("edtdescricao"));
        j_->findChild<QTabWidget*>(QStringLiteral("pcfaixa"))
            ->setCurrentWidget(j_->findChild<QWidget*>(QLatin1String(nome)));
    }
    // A row typed into list `lista` key by key from column `primeira`, each cell ended by Enter.
    void linha(std::size_t lista, const QStringList& celulas, int primeira) {
        auto& g = janela()->grade(lista);
        aba(lista == 0 ? "tsfixo" : "tsexcedente");
        QTableView* t = janela()->tabela(lista);
        // Focus arriving on the list can itself start a row while the rule is being typed or
        // changed, so the events are processed before the state is looked at below.
        if (!t->hasFocus()) {
            t->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        db::ClientDataSet& ds = janela()->itens(lista);
        // The Enter that ended the previous row has already opened the next one. Calling
        // novaLinha() again is therefore skipped, and successive calls of linha fill consecutive
        // rows.
        if (ds.state() != db::ClientDataSet::State::Insert) {
            g.novaLinha();
        }
        // The fixed list is typed from column 1, leaving the unit alone: {"10", "20"} is stored as
        // KG|10|20. The excess list starts at column 0 because its unit is typed.
        g.vaiParaColuna(primeira);
        const int antes = ds.recordCount();
        for (const QString& celula : celulas) {
            // The focused widget is asked for again at each key, since the cell editor can change
            // between keys. An empty cell sends Enter alone and so leaves the column blank.
            for (const QChar c : celula) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        // Past the last column Enter posts the row and starts the next.
        ASSERT_EQ(ds.state(), db::ClientDataSet::State::Insert);
        // A failed assertion ends this helper but not the test that called it.
        ASSERT_GE(ds.recordCount(), antes);
    }
    // Description, postcodes and amounts of a valid rule.
    void cabecalho(Driver& d, const QString& inicial = QStringLiteral("13000000"),
                   const QString& final_ = QStringLiteral("13499999"),
                   const QString& fixo = QStringLiteral("10"),
                   const QString& descricao = QStringLiteral("interior de sp")) {
        // An empty description is not typed at all, so the field keeps what it had; the blank case
        // relies on the form having been cleared first.
        if (!descricao.isEmpty()) {
            d.digita(QStringLiteral("edtdescricao"), descricao);
        }
        d.digita(QStringLiteral("edtcep_inicial"), inicial);
        d.digita(QStringLiteral("edtcep_final"), final_);
        d.digita(QStringLiteral("edtvalor_adicional"), QStringLiteral("5"));
        d.digita(QStringLiteral("edtpercentual_fixo"), fixo);
        d.digita(QStringLiteral("edtpercentual_nota_fiscal"), QStringLiteral("0,3"));
        // Moving away from the last field typed lets its exit handling run before the caller goes
        // on.
        d.foca(QStringLiteral("edtdescricao"));
    }
    QStringList regras() {
        // There is no ORDER BY, so comparing the full result is reliable while the table holds at
        // most one rule, as it does in the tests that call this.
        return linhas(QStringLiteral(
            "SELECT EMPRESA, CADASTRO, DESCRICAO, CEP_INICIAL, CEP_FINAL, VALOR_ADICIONAL, "
            "PERCENTUAL_FIXO, PERCENTUAL_NOTA_FISCAL, INATIVO, CLONA_VALORES_CTE_COLETA, "
            "VALOR_ADICIONAL_COLETA, PERCENTUAL_ADICIONAL_COLETA, CLONA_VALORES_CTE_REENTREGA, "
            "VALOR_ADICIONAL_REENTREGA, PERCENTUAL_ADICIONAL_REENTREGA FROM CAD_FAIXA_CEP"));
    }
    QStringList bandas() {
        // The letter marks the source table, and sorting it in descending order puts fixed bands
        // (F) before excess ones (E), each by SEQ. Excess rows have one column fewer, so NULL
        // fills the last place and reads back as <null>.
        return linhas(QStringLiteral(
            "SELECT 'F', EMPRESA, FAIXA_CEP, SEQ, UNIDADE, QUANTIDADE, VALOR_FIXO FROM "
            "CAD_IT_FAIXA_CEP_FIXO UNION ALL SELECT 'E', EMPRESA, FAIXA_CEP, SEQ, UNIDADE, "
            "VALOR_EXCEDENTE, NULL FROM CAD_IT_FAIXA_CEP_EXCEDENTE ORDER BY 1 DESC, 4"));
    }
    void regraGravada() {
        // Rule 7 goes straight into the tables, so the postcodes are written with the mask that
        // the screen itself stores.
        executa(
            "INSERT INTO CAD_FAIXA_CEP (EMPRESA, CADASTRO, CEP_INICIAL, CEP_FINAL, DESCRICAO, "
            "INATIVO, PERCENTUAL_FIXO) "
            "VALUES (1, 7, '20.000-000', '20.999-999', 'CAPITAL RJ', 1, 0)");
        for (const char* b : {"1, 'KG', 10, 20", "2, 'KG', 50, 45", "3, 'KG', 100, 80"}) {
            executa(std::string("INSERT INTO CAD_IT_FAIXA_CEP_FIXO (EMPRESA, FAIXA_CEP, SEQ, "
                                "UNIDADE, QUANTIDADE, "
                                "VALOR_FIXO) VALUES (1, 7, ") +
                    b + ")");
        }
        executa(
            "INSERT INTO CAD_IT_FAIXA_CEP_EXCEDENTE (EMPRESA, FAIXA_CEP, SEQ, UNIDADE, "
            "VALOR_EXCEDENTE) "
            "VALUES (1, 7, 1, 'KG', 0.9)");
    }
    // Owns the window. A test may reset it early, because resetting an empty pointer again in
    // TearDown does nothing.
    std::unique_ptr<QDialog> j_;
};

TEST_F(FaixaCepTest, ARuleTypedWithItsBandsIsSavedWithThemUnderTheCodeItTakes) {
    Driver d(j_.get());
    // Read before saving, because a successful save clears the window and the code could no longer
    // be compared.
    const QString mostrado = d.texto(QStringLiteral("edtcadastro"));
    cabecalho(d);
    EXPECT_EQ(d.texto(QStringLiteral("edtcep_inicial")), QStringLiteral("13.000-000"));
    linha(0, {QStringLiteral("10"), QStringLiteral("20")}, 1);
    linha(0, {QStringLiteral("50"), QStringLiteral("45")}, 1);
    linha(0, {QStringLiteral("100"), QStringLiteral("80")}, 1);
    linha(1, {QStringLiteral("kg"), QStringLiteral("0,9")}, 0);
    aba("tscoleta");
    d.digita(QStringLiteral("edtvalor_adicional_coleta"), QStringLiteral("25"));
    // The clicked box is stored as 2 and the untouched one for redelivery stays 1, which is how
    // the expected row below tells them apart.
    d.clica(QStringLiteral("cbclona_valores_cte_coleta"));
    aba("tsreentrega");
    d.digita(QStringLiteral("edtpercentual_adicional_reentrega"), QStringLiteral("10"));
    // F10 saves from any field.
    d.foca(QStringLiteral("edtdescricao"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());

    const QString codigo = mostrado;
    EXPECT_EQ(regras(),
              QStringList{QStringLiteral("1|") + codigo +
                          QStringLiteral(
                              "|INTERIOR DE SP|13.000-000|13.499-999|5|10|0.3|1|2|25|0|1|0|10")});
    EXPECT_EQ(bandas(),
              (QStringList{QStringLiteral("F|1|") + codigo + QStringLiteral("|1|KG|10|20"),
                           QStringLiteral("F|1|") + codigo + QStringLiteral("|2|KG|50|45"),
                           QStringLiteral("F|1|") + codigo + QStringLiteral("|3|KG|100|80"),
                           QStringLiteral("E|1|") + codigo + QStringLiteral("|1|KG|0.9|<null>")}));
    // One history row is expected for the whole save: the four bands add none of their own.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("CAD_FAIXA_CEP|Inclusão")});
    // The window is clear for the next rule.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
}

TEST_F(FaixaCepTest, ASaveIsRefusedWithTheFieldShownAndNothingWritten) {
    // Every case spoils one thing and keeps the rest valid, so the message can be traced to it.
    // The inverted range starts at 13500000, one above its end, and the values 100 and 150 show
    // that the percentage limit itself is already refused.
    const struct {
        const char* nome;
        QString inicial, final_, fixo, descricao;
        QString mensagem, foco;
    } casos[] = {
        {"blank description", "13000000", "13499999", "10", "",
         "Descrição da Faixa de CEP não informado. Preencha o campo para poder salvar o "
         "registro...",
         "edtdescricao"},
        {"blank first postcode", "", "13499999", "10", "rota",
         "CEP Inicial não informado. Preencha o campo para poder salvar o registro...",
         "edtcep_inicial"},
        {"blank last postcode", "13000000", "", "10", "rota",
         "CEP Final não informado. Preencha o campo para poder salvar o registro...",
         "edtcep_final"},
        {"postcode typed in part", "1300", "13499999", "10", "rota",
         "CEP Inicial inválido. Verifique...", "edtcep_inicial"},
        {"inverted range", "13500000", "13499999", "10", "rota",
         "O CEP Inicial não pode ser maior que o CEP Final. Verifique...", "edtcep_inicial"},
        {"100 % sob o cálculo", "13000000", "13499999", "100", "rota",
         "O % sob o cálculo deve ser menor que 100. Verifique...", "edtpercentual_fixo"},
        {"above 100 %", "13000000", "13499999", "150", "rota",
         "O % sob o cálculo deve ser menor que 100. Verifique...", "edtpercentual_fixo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Driver d(j_.get());
        // All cases share one window, and a refused save leaves its fields filled, so each case
        // starts by clearing them.
        d.clica(QStringLiteral("btnlimpar"));
        cabecalho(d, c.inicial, c.final_, c.fixo, c.descricao);
        // No case expects the focus here, so finding it on the faulty field proves that the
        // refused save moved it.
        d.foca(QStringLiteral("edtvalor_adicional"));
        test::mensagens();
        d.clica(QStringLiteral("btngravar"));
        const QStringList m = test::mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(m[0].endsWith(c.mensagem)) << m[0].toStdString();
        EXPECT_EQ(d.focado(), c.foco);
        EXPECT_EQ(regras(), QStringList());
    }
    // The range's ends may be the same postcode.
    Driver d(j_.get());
    d.clica(QStringLiteral("btnlimpar"));
    // Covers both limits from the accepted side: equal postcodes, and 99,9999 as a percentage just
    // below 100.
    cabecalho(d, QStringLiteral("13000000"), QStringLiteral("13000000"), QStringLiteral("99,9999"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(regras().size(), 1);
}

// An excess row without its unit is refused by the database: the rule is not kept either.
TEST_F(FaixaCepTest, ABandTheDatabaseRefusesIsShownAndTheRuleIsNotKept) {
    Driver d(j_.get());
    cabecalho(d);
    linha(0, {QStringLiteral("10"), QStringLiteral("20")}, 1);
    // The empty first cell leaves the unit blank, while the fixed band typed before it is valid.
    // That band must disappear as well, which shows that the save is undone as a whole.
    linha(1, {QString(), QStringLiteral("0,9")}, 0);
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    ASSERT_FALSE(m.isEmpty());
    // The column name is all that is looked for, as the rest of the text comes from the database.
    EXPECT_TRUE(m.join(QLatin1Char('\n')).contains(QStringLiteral("UNIDADE")))
        << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(regras(), QStringList());
    EXPECT_EQ(bandas(), QStringList());
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
}

TEST_F(FaixaCepTest, AStoredRulesBandIsDeletedAfterTheQuestionAndTheRuleWithItsBands) {
    regraGravada();
    Driver d(j_.get());
    // The rule was inserted after the window opened; typing its code and leaving the field is what
    // loads it with its bands.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcep_inicial")), QStringLiteral("20.000-000"));
    ASSERT_EQ(janela()->itens(0).recordCount(), 3);
    ASSERT_EQ(janela()->itens(1).recordCount(), 1);

    d.clica(QStringLiteral("btnalterar"));
    aba("tsfixo");
    QTableView* t = janela()->tabela(0);
    t->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Focusing the list in change mode starts a new row. It is cancelled so that Delete acts on a
    // stored band rather than on the blank one.
    janela()->itens(0).cancel();
    // Model rows count from 0, so index(1, 1) selects the second band, SEQ 2 with quantity 50.
    t->setCurrentIndex(janela()->grade(0).modelo().index(1, 1));
    test::mensagens();
    test::messages().answers = {true};
    QTest::keyClick(t, Qt::Key_Delete);
    const QStringList pergunta = test::mensagens();
    ASSERT_EQ(pergunta.size(), 1);
    EXPECT_TRUE(
        pergunta[0].endsWith(QStringLiteral("Desejas realmente excluir a faixa de valor fixo?")))
        << pergunta[0].toStdString();
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The remaining bands keep SEQ 1 and 3: deleting the middle one does not renumber them.
    EXPECT_EQ(bandas(),
              (QStringList{QStringLiteral("F|1|7|1|KG|10|20"), QStringLiteral("F|1|7|3|KG|100|80"),
                           QStringLiteral("E|1|7|1|KG|0.9|<null>")}));

    // The save has cleared the window, so the rule is loaded again before it can be deleted.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    d.foca(QStringLiteral("edtdescricao"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList exclusao = test::mensagens();
    ASSERT_EQ(exclusao.size(), 1);
    EXPECT_EQ(exclusao[0],
              QStringLiteral("Exclusão: Desejas Realmente Excluir a Faixa de CEP|CAPITAL RJ ?"));
    EXPECT_EQ(regras(), QStringList());
    EXPECT_EQ(bandas(), QStringList());
}

// Bands start only while the rule is being changed; the code walks with F7 and F8.
TEST_F(FaixaCepTest, BandsStartOnlyWhileTheRuleIsChangedAndF8WalksToTheNextRule) {
    regraGravada();
    // Code 8 is left free, so F8 has to find the next stored rule instead of adding one to the
    // code. INATIVO 2 is the value that shows the box ticked.
    executa(
        "INSERT INTO CAD_FAIXA_CEP (EMPRESA, CADASTRO, CEP_INICIAL, CEP_FINAL, DESCRICAO, INATIVO, "
        "PERCENTUAL_FIXO) "
        "VALUES (1, 9, '30.000-000', '30.999-999', 'BH', 2, 0)");
    Driver d(j_.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    d.foca(QStringLiteral("edtdescricao"));
    aba("tsfixo");
    // The same focus change that opens a row in linha must open none here, because btnalterar was
    // not clicked.
    janela()->tabela(0)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(janela()->itens(0).recordCount(), 3);
    EXPECT_NE(janela()->itens(0).state(), db::ClientDataSet::State::Insert);

    d.foca(QStringLiteral("edtcadastro"));
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("BH"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbinativo"))->isChecked());
    // Rule 9 has no bands, so the three of rule 7 must have left the list.
    EXPECT_EQ(janela()->itens(0).recordCount(), 0);
}

// The screen's rights are asked when it shows; saving follows the right to save.
TEST_F(FaixaCepTest, TheWindowAsksItsRightsWhenItShows) {
    // The helpers receive a function that creates the window, since the fixture's own has already
    // been shown and its rights were asked then.
    j_.reset();
    confereDireitosAoMostrar(kTela, [] { return criaTela(kTela); });
    confereGravarSegueDireito(kTela, [] { return criaTela(kTela); });
}

}  // namespace
}  // namespace zx
