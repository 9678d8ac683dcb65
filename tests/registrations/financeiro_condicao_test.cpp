// Payment conditions: the item-grid variant of the registration family over instalments, the
// interest and billing rules, the codes kept for the point of sale and the lookup's filter.

#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "forms/cadastro_itens.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/acesso/senha_intervencao_tecnica.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace zx {
namespace {

using test::Driver;

// Fixture for the payment-condition window. A case calls abreCondicao(), which keeps the window in
// j_ and hands back a Driver on it; janela(), grade() and modelo() all reach through j_, so they
// are usable from that call on. Header fields go through the Driver, grid cells through the model,
// and results are read back from the tables rather than from the form.
class CondicaoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // Registered before a window opens, since saving or deleting a reserved code brings up the
        // technical-intervention password window.
        registra_senha_intervencao_tecnica();
        // The installation's own card conditions would mix with the cases'.
        executa("DELETE FROM CAD_IT_CONDICAO_PAGAMENTO");
        // The instalments went first, so no instalment is left pointing at a header that is gone.
        executa("DELETE FROM CAD_CONDICAO_PAGAMENTO");
    }
    // The cast is unchecked: it holds because abreCondicao() fills j_ with nothing but the
    // frmcad_condicao_pagamento window. Before that call the pointer is null.
    forms::JanelaCadastroItens* janela() { return static_cast<forms::JanelaCadastroItens*>(j_.get()); }
    // With `gerador`, the code generator's value once the window made it.
    Driver abreCondicao(int gerador = -1) {
        j_ = abre(QStringLiteral("frmcad_condicao_pagamento"));
        Driver d(j_.get());
        // The default of -1 leaves the generator as it stands. Zero counts as a value to set.
        if (gerador >= 0) {
            executa("SET GENERATOR CAD_CONDICAO_PAGAMENTO_001 TO " + std::to_string(gerador));
            // Starts a fresh record, so the code on screen follows the generator just set: with 29
            // the form shows 30.
            d.clica(QStringLiteral("btnlimpar"));
        }
        // The Driver is built on a raw pointer while j_ keeps ownership, so it is good until j_ is
        // replaced or the fixture ends.
        return d;
    }
    QTableView* grade() { return janela()->tabela(); }
    ui::ModeloGrade& modelo() { return janela()->grade().modelo(); }
    // Types a cell of the grid's current row, as its editor hands the text over.
    void celula(const char* campo, const QString& texto) {
        const int linha = modelo().linhaAtual();
        // ASSERT_TRUE needs a void function and leaves just this helper when it fails; the case
        // that called it carries on. The text goes in under EditRole, so parsing and rounding
        // happen in the model as they do for a typed value.
        ASSERT_TRUE(modelo().setData(modelo().index(linha, modelo().colunaDoCampo(campo)), texto, Qt::EditRole));
    }
    void enter() { QTest::keyClick(grade(), Qt::Key_Return); }
    // Moving the focus to the grid is what triggers the work: the condition is validated, its
    // header posted and, if the record may be edited, a blank instalment started.
    void entraGrade(Driver& d) { d.foca(QStringLiteral("dbcondicao_pagamento")); }
    // Needs a row already started by entraGrade(). The first Enter closes the term, the second
    // closes the share and, when the row is accepted, opens the next one, so calls can follow one
    // another without touching the grid in between.
    void parcela(const char* prazo, const char* percentual) {
        celula("PRAZO", QLatin1String(prazo));
        enter();
        celula("PERCENTUAL", QLatin1String(percentual));
        enter();
    }
    // Ordered by condition and sequence so that the lists compare exactly. A row reads
    // "31|1|30|33.33": condition, sequence, days, share.
    QStringList parcelasGravadas() {
        return linhas(QStringLiteral("SELECT CONDICAO_PAGAMENTO, SEQ, PRAZO, PERCENTUAL FROM CAD_IT_CONDICAO_PAGAMENTO "
                                     "ORDER BY CONDICAO_PAGAMENTO, SEQ"));
    }
    // Writes straight to the tables, past the window's checks, the password and the code
    // generator. The condition is active, INATIVO being '1' for active and '2' for inactive.
    void insereCondicao(int codigo, const char* descricao, int parcelas = 0) {
        executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_TAXA_JUROS, INATIVO, "
                "TIPO_FATURAMENTO) VALUES (1, " + std::to_string(codigo) + ", '" + descricao + "', 'Nenhuma', '1', 'Normal')");
        // Terms grow by 30 days and the share is fixed at 50: three instalments give 30, 60 and 90
        // days and add up to 150 percent, which nothing here checks. With the default of 0 the
        // condition has no instalments.
        for (int i = 1; i <= parcelas; ++i) {
            executa("INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, PERCENTUAL) "
                    "VALUES (1, " + std::to_string(codigo) + ", " + std::to_string(i) + ", " + std::to_string(30 * i) +
                    ", 50)");
        }
    }
    // Owns the open window. Being a member of the derived fixture, it is destroyed before the
    // members of the base fixture.
    std::unique_ptr<QDialog> j_;
};

// The code on the form is a preview that reserves nothing. With the generator at 29 the form shows
// 30; another GEN_ID takes 30 before the save, so the save draws 31, and the instalments typed
// under 30 must be stored under 31 too.
TEST_F(CondicaoTest, ANewConditionsInstalmentsAreSavedUnderTheCodeItFinallyTakes) {
    Driver d = abreCondicao(29);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("30"));
    // A blank description keeps the grid from taking rows.
    entraGrade(d);
    // Reading mensagens() also empties it. That is why the check after the third instalment can
    // expect a single message although this one came earlier.
    ASSERT_EQ(test::mensagens().size(), 1);
    EXPECT_EQ(janela()->itens().recordCount(), 0);

    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("30/60/90"));
    entraGrade(d);
    EXPECT_EQ(janela()->dataSet().state(), db::ClientDataSet::State::Browse);  // the header is posted
    // The dot and the comma both work as decimal separator, and a typed share is cut to two
    // decimals: 33.333 is stored as 33.33.
    parcela("30", "33.333");
    parcela("60", "33,33");
    parcela("90", "abc");  // not a number: refused as a zero share
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Percentual não Informado ou Inválido. Verifique...")});
    // The refused row is still the current one and keeps its 90 days, so the share alone is typed
    // again. 33.33 + 33.33 + 33.34 makes 100.
    celula("PERCENTUAL", QStringLiteral("33.34"));
    enter();
    // Accepting the third row has already opened a blank fourth. It must not reach the table: the
    // save below stores three rows.
    EXPECT_EQ(janela()->itens().fieldByName("SEQ").asInteger(), 4);
    // Another workstation takes the code shown meanwhile.
    linhas(QStringLiteral("SELECT GEN_ID(CAD_CONDICAO_PAGAMENTO_001, 1) FROM RDB$DATABASE"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_CONDICAO_PAGAMENTO")),
              QStringList{QStringLiteral("31|30/60/90")});
    // The rows carry the header's final code, 31, and their sequence runs 1 to 3 in the order
    // typed.
    EXPECT_EQ(parcelasGravadas(), (QStringList{QStringLiteral("31|1|30|33.33"), QStringLiteral("31|2|60|33.33"),
                                               QStringLiteral("31|3|90|33.34")}));
    // Only the header is audited.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_CONDICAO_PAGAMENTO")});
}

// Follows one stored condition through both states of the form: loaded, where the grid is
// read-only, and after "Alterar", where rows can be added and removed.
TEST_F(CondicaoTest, ZeroDayRowsVanishAndAStoredConditionsRowsWaitForAlterar) {
    insereCondicao(40, "A VISTA E 30", 2);
    Driver d = abreCondicao();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("40"));
    // Leaving the code field is what loads the record, here with its two instalments.
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(modelo().rowCount(), 2);
    // While "Alterar" is enabled no row starts and Delete asks nothing.
    entraGrade(d);
    EXPECT_EQ(modelo().rowCount(), 2);
    QTest::keyClick(grade(), Qt::Key_Delete);
    EXPECT_EQ(modelo().rowCount(), 2);
    // Looks at the raw list of messages, which shows that Delete did not even raise its question.
    EXPECT_TRUE(test::messages().shown.empty());

    d.clica(QStringLiteral("btnalterar"));
    entraGrade(d);
    EXPECT_EQ(janela()->itens().state(), db::ClientDataSet::State::Insert);
    // A new row continues after the highest stored sequence: 1 and 2 exist, so it gets 3.
    EXPECT_EQ(janela()->itens().fieldByName("SEQ").asInteger(), 3);
    parcela("0", "10");  // a zero-day row goes
    EXPECT_EQ(modelo().rowCount(), 3);  // the two stored rows and a fresh one
    // Ctrl+Delete is swallowed; Delete asks and "Sim" removes the stored row.
    grade()->setCurrentIndex(modelo().index(0, 0));
    QTest::keyClick(grade(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(janela()->itens().recordCount(), 2);
    grade()->setCurrentIndex(modelo().index(0, 0));
    // The answer has to be queued before the key is pressed, because the question is asked while
    // the key is being handled.
    test::messages().answers = {true};
    QTest::keyClick(grade(), Qt::Key_Delete);
    // The one message is the question itself.
    EXPECT_EQ(test::mensagens().size(), 1);
    d.clica(QStringLiteral("btngravar"));
    // The surviving row keeps sequence 2 and its 60 days; the save does not renumber what is left.
    EXPECT_EQ(parcelasGravadas(), QStringList{QStringLiteral("40|2|60|50")});
}

// A share stored with more decimals than the grid shows stays as stored when its cell is left as
// it was; a typed one is taken at two decimals.
TEST_F(CondicaoTest, AShareLeftAsItWasIsSavedAsStored) {
    insereCondicao(40, "A VISTA E 30", 2);
    executa("UPDATE CAD_IT_CONDICAO_PAGAMENTO SET PERCENTUAL = 33.3333 WHERE SEQ = 1");
    Driver d = abreCondicao();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("40"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    entraGrade(d);
    // Entering the grid started a third, blank row. Cancelling it leaves the two stored rows, so
    // the moves below post those and nothing else.
    ui::Janela::executa([&] { janela()->itens().cancel(); });
    // Moving to another row posts the one left.
    for (const int linha : {1, 0, 1}) {
        grade()->setCurrentIndex(modelo().index(linha, 0));
        const QModelIndex i = modelo().index(linha, modelo().colunaDoCampo("PERCENTUAL"));
        // Row 0 gets its own edit text back, as when an editor is opened and closed without a
        // change; row 1 gets a new value. If the model took the returned text as typed, 33.3333
        // would shrink to 33.33.
        ASSERT_TRUE(modelo().setData(i, linha == 0 ? i.data(Qt::EditRole) : QVariant(QStringLiteral("66,6666")),
                                     Qt::EditRole));
    }
    // The loop ends on row 1 with its edit still open; stepping to row 0 posts it before the save.
    grade()->setCurrentIndex(modelo().index(0, 0));
    d.clica(QStringLiteral("btngravar"));
    // Row 1 shows the rounding of a typed value: 66,6666 becomes 66.67.
    EXPECT_EQ(parcelasGravadas(), (QStringList{QStringLiteral("40|1|30|33.3333"), QStringLiteral("40|2|60|66.67")}));
}

TEST_F(CondicaoTest, DeletingAConditionTakesItsInstalmentsInTheSameSave) {
    insereCondicao(41, "TRES VEZES", 3);
    // A second condition with its own instalment shows that the delete is limited to code 41.
    insereCondicao(42, "OUTRA", 1);
    Driver d = abreCondicao();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("41"));
    d.foca(QStringLiteral("edtdescricao"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_CONDICAO_PAGAMENTO")), QStringList{QStringLiteral("42")});
    EXPECT_EQ(parcelasGravadas(), QStringList{QStringLiteral("42|1|30|50")});
    // One history line for the whole delete: the three instalments that went with the header leave
    // no entry of their own.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Exclusão|CAD_CONDICAO_PAGAMENTO")});
}

TEST_F(CondicaoTest, InterestAndBillingPeriodRules) {
    Driver d = abreCondicao(29);
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("JUROS"));
    // Position 1 is an interest type that needs a percentage; position 0 is "Nenhuma", which does
    // not. The save is refused and the focus goes to the empty field.
    test::escolhe(d, QStringLiteral("cbtipo_taxa_juros"), 1);
    d.clica(QStringLiteral("btngravar"));
    ASSERT_EQ(test::mensagens().size(), 1);
    EXPECT_EQ(d.focado(), QStringLiteral("edtpercentual_juros"));

    test::escolhe(d, QStringLiteral("cbtipo_taxa_juros"), 0);
    // Position 1 is "Período": the instalment grid gives way to the billing period, which then
    // becomes mandatory.
    test::escolhe(d, QStringLiteral("cbtipo_faturamento"), 1);
    EXPECT_FALSE(grade()->isVisible());
    EXPECT_TRUE(d.visivel(QStringLiteral("cbperiodo_faturamento")));
    d.clica(QStringLiteral("btngravar"));
    ASSERT_EQ(test::mensagens().size(), 1);
    EXPECT_EQ(d.focado(), QStringLiteral("cbperiodo_faturamento"));
    test::escolhe(d, QStringLiteral("cbperiodo_faturamento"), 2);
    d.digita(QStringLiteral("edtquantidade_dias_prazo_pagto"), QStringLiteral("45"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The condition is saved without instalments, and position 2 of the period list is stored as
    // 30.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO_TAXA_JUROS, TIPO_FATURAMENTO, PERIODO_FATURAMENTO, "
                                    "QUANTIDADE_DIAS_PRAZO_PAGTO FROM CAD_CONDICAO_PAGAMENTO")),
              QStringList{QStringLiteral("Nenhuma|Período|30|45")});
    // "Limpar" came back to the instalment layout.
    EXPECT_TRUE(grade()->isVisible());
    EXPECT_FALSE(d.visivel(QStringLiteral("cbperiodo_faturamento")));
}

// Codes 1 to 19 need the technical-intervention password; code 20 does not.
TEST_F(CondicaoTest, ThePointOfSalesCodesNeedTheInterventionPassword) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("seguranca.conf"));
    // The QSettings object is a temporary: it is destroyed at the end of this statement and writes
    // the file then, before the path is published below. The file holds the hash, not the
    // password.
    QSettings(arquivo, QSettings::IniFormat)
        .setValue(QStringLiteral("Intervencao/Senha"), schema::geraHashSenha(QStringLiteral("Tecnico-da-Loja-19"), 1000));
    qputenv("ZX_SECURITY_SETTINGS", arquivo.toUtf8());
    // Builds the script for one password window. The inner lambda keeps the bare pointer, so the
    // text must outlive it, as a string literal does.
    const auto senha = [](const char* texto) {
        return [texto](Driver& s) {
            s.digita(QStringLiteral("edtsenha"), QLatin1String(texto));
            s.clica(QStringLiteral("btnok"));
            // The right password closes the window. A wrong one leaves it open, and cancelling
            // ends it.
            if (s.janela()->isVisible()) {
                s.clica(QStringLiteral("btncancelar"));
            }
        };
    };
    // Generator 18 puts code 19 on the form, the last reserved one; the save after it gets 20, the
    // first free one. Both sides of the limit are covered.
    Driver d = abreCondicao(18);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("19"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("CARTAO"));
    // comJanelas() runs the click, gives the window that opens to the script and returns the names
    // of the windows seen.
    QStringList vistas = test::comJanelas([&] { d.clica(QStringLiteral("btngravar")); }, {senha("ERRADA")});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmsenha_intervencao_tecnica")});
    // Kept in a variable because a second read would find the list empty. The first message is for
    // the wrong password, the second for the refused save.
    const QStringList avisos = test::mensagens();
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[1].contains(QStringLiteral("Reservados p/ as Configurações do ECF.")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_CONDICAO_PAGAMENTO")), QStringList{QStringLiteral("0")});
    // The refused record is still on the form, so the save is pressed again without retyping.
    vistas = test::comJanelas([&] { d.clica(QStringLiteral("btngravar")); }, {senha("Tecnico-da-Loja-19")});
    EXPECT_EQ(vistas.size(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_CONDICAO_PAGAMENTO")), QStringList{QStringLiteral("19")});

    // The next one, 20, is saved without asking.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("PRAZO"));
    vistas = test::comJanelas([&] { d.clica(QStringLiteral("btngravar")); });
    EXPECT_EQ(vistas, QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_CONDICAO_PAGAMENTO ORDER BY 1")),
              (QStringList{QStringLiteral("19"), QStringLiteral("20")}));

    // Deleting 5 asks the password before the question; refused, nothing changes.
    insereCondicao(5, "DEBITO", 1);
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtdescricao"));
    // Empties the messages left so far, so that the count below covers the delete alone.
    test::mensagens();
    vistas = test::comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); }, {senha("")});
    EXPECT_EQ(vistas.size(), 1);
    EXPECT_EQ(test::mensagens().size(), 2);  // the wrong password and the refusal, no question
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("DEBITO"));
    // Codes 19 and 20 were saved without instalments, so the row of code 5 is the whole table.
    EXPECT_EQ(parcelasGravadas(), QStringList{QStringLiteral("5|1|30|50")});
    // The variable belongs to the process, not to the case, and would reach the tests that run
    // later.
    qunsetenv("ZX_SECURITY_SETTINGS");
}

TEST_F(CondicaoTest, AFilteredLookupNeverListsThePointOfSalesCodes) {
    // 4 and 19 lie inside the reserved range of 1 to 19, 20 and 21 just above it.
    for (int c : {4, 19, 20, 21}) {
        insereCondicao(c, ("C" + std::to_string(c)).c_str());
    }
    // Makes one reserved code inactive as well, so the list has to be asked for inactive rows
    // before it can be complete.
    executa("UPDATE CAD_CONDICAO_PAGAMENTO SET INATIVO = '2' WHERE CADASTRO = 4");
    for (const QString& filtro : {QString(), QStringLiteral("Condição Pagamento Crediário")}) {
        SCOPED_TRACE(filtro.toStdString());
        // The lookup takes its filter from this global, so it is set before the window opens.
        filtro_relatorio = filtro;
        texto_retorno.clear();
        auto j = abre(QStringLiteral("frmcons_condicao_pagamento"));
        Driver c(j.get());
        c.foca(QStringLiteral("dbconsulta"));
        c.tecla(Qt::Key_F12);  // inactive rows too
        QStringList codigos;
        for (const QString& l : test::linhasGrade(j.get())) {
            codigos << l.section(QLatin1Char('|'), 0, 0);
        }
        // Sorted as numbers, since as text "4" would come after "21". The lookup's own order is
        // therefore not tested here.
        std::sort(codigos.begin(), codigos.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        EXPECT_EQ(codigos, filtro.isEmpty() ? QStringList({"4", "19", "20", "21"}) : QStringList({"20", "21"}));
    }
    // Global state: left set, it would narrow the lookups opened by later tests.
    filtro_relatorio.clear();
}

// Entering the instalment grid validates the condition first: without a description it takes no
// instalment and the focus goes back to the description.
TEST_F(CondicaoTest, ANewConditionWithoutDescriptionTakesNoInstalment) {
    Driver d = abreCondicao();
    entraGrade(d);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção Exclusão: Descrição da Condição de Pagamento não informado. Preencha o campo "
                                         "para poder salvar o registro...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    // Not even a blank row was started, and the count below shows that the header was not posted
    // either.
    EXPECT_EQ(modelo().rowCount(), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_CONDICAO_PAGAMENTO")), QStringList{QStringLiteral("0")});
}

}  // namespace
}  // namespace zx
