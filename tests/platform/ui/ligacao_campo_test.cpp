/*
 * Runs controls bound to dataset fields against a real table, in both directions. From dataset to
 * control, moving, editing, cancelling or setting a field in code must refresh what the control
 * shows. From control to dataset, text is written when the focus leaves an edit, and check boxes
 * and combos write on the user's action; the write puts the row in edit, or appends one when there
 * is none, and goes through the field's text handler. Messages raised by refused input are
 * collected by the test support and counted there.
 */
#include "platform/ui/ligacao_campo.h"

#include "platform/ui/formulario.h"

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace zx::ui {
namespace {

using Estado = db::ClientDataSet::State;

// Gives a test an open dataset on the first of two rows and a shown window of unbound controls;
// the test binds the ones it needs. The edit outro stays unbound and serves as the place where the
// focus goes when another edit is left.
class LigacaoCampoTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().execute(
            "CREATE TABLE TST_PESSOA (CADASTRO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), "
            "LIMITE NUMERIC(15,2), NASCIMENTO DATE, INATIVO VARCHAR(1), ENVIA VARCHAR(3), TIPO "
            "VARCHAR(1))");
        db().execute(
            "INSERT INTO TST_PESSOA VALUES (1, 'ANA', 1234.5, '1990-03-05', '1', 'Sim', 'F')");
        db::Statement st(
            db(), "INSERT INTO TST_PESSOA VALUES (2, 'BRUNO', NULL, NULL, '2', :ENVIA, 'J')");
        st.param("ENVIA") = db::Value(QStringLiteral("Não"));
        st.execute();
        provider_ = std::make_unique<db::Provider>(db(), "TST_PESSOA");
        // The order is fixed because the tests count on ANA being current after open and on next()
        // reaching BRUNO.
        provider_->setSql("SELECT * FROM TST_PESSOA ORDER BY CADASTRO");
        ds.setProvider(provider_.get());
        ds.open();

        auto* l = new QVBoxLayout(&janela);
        // Loops over the addresses of the pointers, so the assignment below fills the members
        // themselves.
        for (auto** e : {&nome, &limite, &nascimento}) {
            *e = new QLineEdit(&janela);
            l->addWidget(*e);
        }
        inativo = new QCheckBox(&janela);
        envia = new QCheckBox(&janela);
        tipo = new QComboBox(&janela);
        outro = new QLineEdit(&janela);
        for (QWidget* w : std::initializer_list<QWidget*>{inativo, envia, tipo, outro}) {
            l->addWidget(w);
        }
        janela.show();
        // The edits write and change format on focus events, and a widget takes the focus only in
        // a window that is shown and active.
        janela.activateWindow();
        QApplication::processEvents();
    }

    // Types into an edit and leaves it, as the user does.
    void digita(QLineEdit* e, const QString& texto) {
        // The focus comes first because entering the edit may swap its text for the edit format;
        // the selection made afterwards covers that text, and the typed keys replace it. Moving to
        // outro then triggers the write.
        e->setFocus();
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, texto);
        outro->setFocus();
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order: the window with its controls goes first, then the
    // dataset, then the provider the dataset was given by raw pointer.
    std::unique_ptr<db::Provider> provider_;
    db::ClientDataSet ds;
    QDialog janela;
    QLineEdit *nome, *limite, *nascimento, *outro;
    QCheckBox *inativo, *envia;
    QComboBox* tipo;
};

TEST_F(LigacaoCampoTest, EditsShowTheCurrentRowInBrazilianFormatsAndFollowTheDataSet) {
    ligaEdit(nome, ds, "NOME");
    // In the braces the first entry is the number mask for display and the third is the input
    // mask, which is why the date below fills only the last.
    ligaEdit(limite, ds, "LIMITE", {QStringLiteral(",0.00"), {}, {}});
    ligaEdit(nascimento, ds, "NASCIMENTO", {{}, {}, QStringLiteral("##/##/####")});
    EXPECT_EQ(nome->text(), QStringLiteral("ANA"));
    // The limit comes from the column, declared VARCHAR(20).
    EXPECT_EQ(nome->maxLength(), 20);
    EXPECT_EQ(limite->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(nascimento->text(), QStringLiteral("05/03/1990"));

    // While the user is in it, the edit format: no thousands dots.
    limite->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(limite->text(), QStringLiteral("1234,5"));
    outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(limite->text(), QStringLiteral("1.234,50"));

    ds.next();
    EXPECT_EQ(nome->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(limite->text(), QString());
    // The field is null, so only the slashes of the input mask are left in the text.
    EXPECT_EQ(nascimento->text(), QStringLiteral("//"));

    // A value set in code shows at once.
    ds.edit();
    // Under two decimals 99.999 shows as 100,00. The cancel below brings the null back, and the
    // edit has to empty with it.
    ds.fieldByName("LIMITE").setValue(db::Value(99.999));
    EXPECT_EQ(limite->text(), QStringLiteral("100,00"));
    ds.cancel();
    EXPECT_EQ(limite->text(), QString());

    ds.append();
    EXPECT_EQ(nome->text(), QString());
    ds.cancel();
    EXPECT_EQ(nome->text(), QStringLiteral("BRUNO"));

    ds.close();
    // Makes the bindings look at the dataset again. Now that it is closed there is no row to write
    // to, so the edit locks.
    FonteDados::avisaMudanca(ds);
    EXPECT_TRUE(nome->isReadOnly());
}

TEST_F(LigacaoCampoTest, TypingWritesTheFieldAndPutsTheRowInEdit) {
    ligaEdit(nome, ds, "NOME");
    ligaEdit(limite, ds, "LIMITE", {QStringLiteral(",0.00"), {}, {}});
    ligaEdit(nascimento, ds, "NASCIMENTO", {{}, {}, QStringLiteral("##/##/####")});

    digita(limite, QStringLiteral("2.500,75"));
    EXPECT_EQ(ds.state(), Estado::Edit);
    EXPECT_DOUBLE_EQ(ds.fieldByName("LIMITE").asFloat(), 2500.75);
    EXPECT_EQ(limite->text(), QStringLiteral("2.500,75"));

    // Only digits are typed, since the input mask supplies the slashes: 29022024 becomes
    // 29/02/2024.
    digita(nascimento, QStringLiteral("29022024"));
    EXPECT_EQ(ds.fieldByName("NASCIMENTO").asDate(), QDate(2024, 2, 29));

    // A date that does not exist: the system's message, and the field keeps its value.
    digita(nascimento, QStringLiteral("31022024"));
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("'31/02/2024' não é uma data válida. Verifique..."));
    EXPECT_EQ(ds.fieldByName("NASCIMENTO").asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(nascimento->text(), QStringLiteral("29/02/2024"));

    digita(limite, QStringLiteral("abc"));
    // The list of messages is not cleared in between, so this second refusal brings the count to
    // two.
    EXPECT_EQ(test::messages().shown.size(), 2u);
    EXPECT_DOUBLE_EQ(ds.fieldByName("LIMITE").asFloat(), 2500.75);

    // Clearing a masked date clears the field; the window's on-set-text decides for text.
    nascimento->setFocus();
    nascimento->clear();
    // No key is pressed here, so the flag is set by hand for the change to pass as the user's when
    // the edit is left.
    nascimento->setModified(true);
    outro->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(ds.fieldByName("NASCIMENTO").isNull());
    // With this handler in place the field gets only what the handler stores. It can call
    // setAsString because that stores the text without coming back here; otherwise it would call
    // itself without end.
    ds.fieldByName("NOME").onSetText = [](db::Field& f, const QString& t) {
        f.setAsString(t.toUpper());
    };
    digita(nome, QStringLiteral("carla"));
    EXPECT_EQ(ds.fieldByName("NOME").asString(), QStringLiteral("CARLA"));
    EXPECT_EQ(nome->text(), QStringLiteral("CARLA"));

    ds.post();
    // Limit, date and name were all written to the same row, which counts as one change.
    EXPECT_EQ(ds.changeCount(), 1);
}

// On an empty dataset the first typing appends the row; what was typed is what the row takes,
// and a handler that fills the new row's defaults does not wipe it.
TEST_F(LigacaoCampoTest, TypingIntoAnEmptyDataSetAppendsARowWithWhatWasTyped) {
    ds.close();
    // The keys are 1 and 2, so this condition matches no row.
    provider_->setSql("SELECT * FROM TST_PESSOA WHERE CADASTRO < 0");
    // Runs inside the append, while DORA is still only in the edit. Setting TIPO there must not
    // make the edit reload the new row's empty name over it.
    ds.onNewRecord = [](db::ClientDataSet& d) { d.fieldByName("TIPO").setValue(QStringLiteral("F")); };
    ds.open();
    ASSERT_TRUE(ds.isEmpty());
    ligaEdit(nome, ds, "NOME");
    ligaEdit(limite, ds, "LIMITE", {QStringLiteral(",0.00"), {}, {}});

    digita(nome, QStringLiteral("DORA"));
    EXPECT_EQ(ds.state(), Estado::Insert);
    EXPECT_EQ(ds.fieldByName("NOME").asString(), QStringLiteral("DORA"));
    EXPECT_EQ(nome->text(), QStringLiteral("DORA"));
    EXPECT_EQ(ds.fieldByName("TIPO").asString(), QStringLiteral("F"));
    digita(limite, QStringLiteral("10,50"));
    EXPECT_DOUBLE_EQ(ds.fieldByName("LIMITE").asFloat(), 10.5);
    EXPECT_EQ(ds.fieldByName("NOME").asString(), QStringLiteral("DORA"));
}

TEST_F(LigacaoCampoTest, AnEditBoundToAnotherFieldShowsAndWritesThatOne) {
    LigacaoCampo* l = ligaEdit(limite, ds, "LIMITE", {QStringLiteral(",0.00"), {}, {}});
    l->trocaCampo("CADASTRO");
    EXPECT_EQ(l->nomeCampo(), "CADASTRO");
    // The binding keeps its number mask when it changes field, so the key 1 shows with two
    // decimals.
    EXPECT_EQ(limite->text(), QStringLiteral("1,00"));
    digita(limite, QStringLiteral("7"));
    EXPECT_EQ(ds.fieldByName("CADASTRO").asInteger(), 7);
    EXPECT_DOUBLE_EQ(ds.fieldByName("LIMITE").asFloat(), 1234.5);
    // Changes of the first field no longer reach the edit.
    ds.fieldByName("LIMITE").setValue(99.0);
    EXPECT_EQ(limite->text(), QStringLiteral("7,00"));
}

TEST_F(LigacaoCampoTest, CheckBoxesStoreTheirPairAndCombosTheirValues) {
    // Without a pair of its own a check box stores "2" for checked and "1" for unchecked: row 1
    // holds '1' and shows clear, row 2 holds '2' and shows ticked. For ENVIA the pair is given,
    // the checked text first.
    ligaCheckBox(inativo, ds, "INATIVO");
    ligaCheckBox(envia, ds, "ENVIA", QStringLiteral("Sim"), QStringLiteral("Não"));
    ligaComboBox(tipo, ds, "TIPO", {QStringLiteral("Física"), QStringLiteral("Jurídica")},
                 {QStringLiteral("F"), QStringLiteral("J")});
    EXPECT_FALSE(inativo->isChecked());
    EXPECT_TRUE(envia->isChecked());
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Física"));

    inativo->click();
    envia->click();
    tipo->setCurrentIndex(1);
    // Setting the index from code does not emit activated, the signal QComboBox sends for a user's
    // choice, so it is sent by hand to make the binding write.
    emit tipo->activated(1);
    EXPECT_EQ(ds.fieldByName("INATIVO").asString(), QStringLiteral("2"));
    EXPECT_EQ(ds.fieldByName("ENVIA").asString(), QStringLiteral("Não"));
    EXPECT_EQ(ds.fieldByName("TIPO").asString(), QStringLiteral("J"));
    ds.post();

    ds.next();
    EXPECT_TRUE(inativo->isChecked());
    EXPECT_FALSE(envia->isChecked());
    ds.edit();
    ds.fieldByName("TIPO").setAsString(QStringLiteral("X"));  // no item stands for it
    EXPECT_EQ(tipo->currentIndex(), -1);
}

// A check box writes as an edit or a combo box does: through the field's text handler, whose
// rules (another field set with it) come along.
TEST_F(LigacaoCampoTest, ACheckBoxWritesThroughItsFieldsTextHandlerOnAClickAndOnSpace) {
    QStringList textos;
    // Set before the binding is made. It records the texts it is handed, so a toggle that wrote
    // twice or went round it shows in the list.
    ds.fieldByName("INATIVO").onSetText = [&](db::Field& f, const QString& t) {
        textos << t;
        f.setAsString(t);
        ds.fieldByName("NOME").setAsString(QStringLiteral("INATIVO ") + t);
    };
    int mudancas = 0;
    ds.fieldByName("INATIVO").onChange = [&](db::Field&) { ++mudancas; };
    ligaCheckBox(inativo, ds, "INATIVO");
    // On the box itself: a check box without text takes clicks on its indicator only.
    const auto clica = [&] {
        QTest::mouseClick(inativo, Qt::LeftButton, {}, QPoint(6, inativo->height() / 2));
    };
    struct Caso {
        const char* como;
        std::function<void()> faz;
        const char* esperado;
    };
    // The cases form a chain: the row starts at "1", and each toggle starts from the value the one
    // before left. The second space key also relies on the focus set by the first.
    const Caso casos[] = {
        {"a click", clica, "2"},
        {"the space key",
         [&] {
             inativo->setFocus();
             QTest::keyClick(inativo, Qt::Key_Space);
         },
         "1"},
        {"the space key again", [&] { QTest::keyClick(inativo, Qt::Key_Space); }, "2"},
        {"a click again", clica, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        textos.clear();
        mudancas = 0;
        c.faz();
        const QString esperado = QString::fromLatin1(c.esperado);
        // Comparing the whole list proves that the handler ran exactly once for this toggle, with
        // the right text.
        EXPECT_EQ(textos, QStringList{esperado});
        EXPECT_EQ(mudancas, 1);
        // Nothing posts between the cases, so the row stays in the edit that the first toggle
        // opened.
        EXPECT_EQ(ds.state(), Estado::Edit);
        EXPECT_EQ(ds.fieldByName("INATIVO").asString(), esperado);
        EXPECT_EQ(ds.fieldByName("NOME").asString(), QStringLiteral("INATIVO ") + esperado);
        EXPECT_EQ(inativo->isChecked(), esperado == QLatin1String("2"));
    }
}

TEST_F(LigacaoCampoTest, ReadOnlyFieldsAndTheWindowsChoiceLockTheControl) {
    auto* n = ligaEdit(nome, ds, "NOME");
    auto* c = ligaCheckBox(inativo, ds, "INATIVO");
    n->defineCor(QColor(255, 255, 200));
    EXPECT_FALSE(nome->isReadOnly());
    EXPECT_EQ(nome->palette().color(QPalette::Base), QColor(255, 255, 200));
    n->defineSomenteLeitura(true);
    EXPECT_TRUE(nome->isReadOnly());
    // Locking takes precedence over the colour chosen above, so that the user can see the edit
    // takes no input.
    EXPECT_NE(nome->palette().color(QPalette::Base), QColor(255, 255, 200));
    // A refused write must also leave the dataset alone: opening an edit for it would leave a row
    // pending that nobody changed.
    EXPECT_FALSE(n->grava());
    EXPECT_EQ(ds.state(), Estado::Browse);

    ds.fieldByName("INATIVO").readOnly = true;
    // Setting readOnly on the field tells the controls nothing, so the binding is asked to show
    // itself again. A check box has no read-only state and is disabled instead.
    c->mostra();
    EXPECT_FALSE(inativo->isEnabled());
}

TEST_F(LigacaoCampoTest, TheWindowsOwnHandlersRunFirstEvenWhenAssignedAfterBinding) {
    std::vector<std::string> ordem;
    ds.afterScroll = [&](db::ClientDataSet&) { ordem.push_back("janela antes"); };
    ligaEdit(nome, ds, "NOME");
    ds.next();
    // One scroll gives one call: the binding adds itself after the window's handler without
    // calling it twice.
    EXPECT_EQ(ordem, std::vector<std::string>{"janela antes"});
    EXPECT_EQ(nome->text(), QStringLiteral("BRUNO"));

    // Replaced after binding: the binding chains on again at the next event it hears.
    ds.afterScroll = [&](db::ClientDataSet&) { ordem.push_back("janela depois"); };
    // The edit and the post are such events, and they come before the scroll that has to refresh
    // the edit: prior() goes from BRUNO back to ANA.
    ds.edit();
    ds.post();
    ds.prior();
    EXPECT_EQ(ordem.back(), "janela depois");
    EXPECT_EQ(nome->text(), QStringLiteral("ANA"));
}

TEST_F(LigacaoCampoTest, AFormNamesTheBindingAControlHasNowAfterItIsBoundAnew) {
    QWidget tela;
    Formulario form(&tela, ds);
    // The ui:: is needed because the variable edit is already in scope in its own initializer and
    // hides the function of the same name.
    auto* edit = qobject_cast<QLineEdit*>(form.adiciona(ui::edit("edtlimite", QStringLiteral("Limite"), "LIMITE", 80)));
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(form.ligacao(QStringLiteral("edtlimite")), ligacaoDe(edit));
    // A window that shows another column in the edit binds it anew.
    delete ligacaoDe(edit);
    LigacaoCampo* nova = ligaEdit(edit, ds, "CADASTRO");
    EXPECT_EQ(form.ligacao(QStringLiteral("edtlimite")), nova);
    EXPECT_EQ(form.ligacao(QStringLiteral("edtlimite"))->nomeCampo(), "CADASTRO");
    EXPECT_EQ(form.ligacao(QStringLiteral("edtoutro")), nullptr);
}

}  // namespace
}  // namespace zx::ui
