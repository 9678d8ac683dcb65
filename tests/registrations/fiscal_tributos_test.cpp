// The tax situation codes: five pairs of windows over typed text codes, the ICMS conversion
// warnings, the row kept on screen after a save, and the lookups' own thresholds.

#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Puts a scripted answer in place of the prevention password prompt. A save that asks for the
// password is counted and confirmed at once, so a test checks how often it was asked and never has
// to type it.
class TributoTest : public test::CadastroTest {
protected:
    // The base class prepares its part first and the hook is set after it, so the counting answer
    // is the one in force when the test body starts.
    void SetUp() override {
        test::CadastroTest::SetUp();
        mostra_senha_prevencao = [this] {
            ++pedidos_senha;
            senha_prevencao_confirmada = true;
        };
    }
    void TearDown() override {
        // The hook is a global holding a lambda that captured this fixture. It is emptied while
        // the fixture still exists, otherwise a later save would call into a destroyed object.
        mostra_senha_prevencao = nullptr;
        test::CadastroTest::TearDown();
    }
    // Starts at zero in each test, because GoogleTest builds a new fixture object for every one.
    int pedidos_senha = 0;
};

TEST_F(TributoTest, TheMenuEntryClosesWithItsLookupOrStartsAnEmptyRowOnNovo) {
    for (const char* botao : {"btnSair", "btnnovo"}) {
        SCOPED_TRACE(botao);
        mostra_botao_novo_consulta = true;
        auto j = abre(QStringLiteral("frmcad_tributo_icms"));
        // Showing the registration window opens its lookup first. comJanelas runs the action,
        // gives the window that opens to the script and returns the names of the windows seen, so
        // the comparison below also proves that no second window came up.
        const QStringList vistas = test::comJanelas([&] { j->show(); },
                                                    {[&](Driver& l) { l.clica(QString::fromLatin1(botao)); }});
        EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_tributo_icms")});
        // Wrapped in QByteArray so that the text is compared; two plain char pointers would be
        // compared by address.
        const bool novo = QByteArray(botao) == "btnnovo";
        // Leaving the lookup with btnSair takes the registration window away with it. After
        // btnnovo the window stays, with an empty code field that has the focus.
        EXPECT_EQ(j->isVisible(), novo);
        if (novo) {
            Driver d(j.get());
            EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString());
            EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
        }
    }
}

TEST_F(TributoTest, ATypedUnknownCodeStartsARowWithItAndAKnownOneShowsReadOnly) {
    // Two codes a fresh installation lacks, sorting before the ones it holds.
    executa("INSERT INTO CAD_TRIBUTO_SIMPLES_NACIONAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('099', 'COM CREDITO', '1')");
    auto j = abre(QStringLiteral("frmcad_tributo_simples_nacional"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("100"));
    // Moving the focus away is what makes the window look the typed code up. 100 is not stored
    // yet, so the code stays as typed and the row can be saved.
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("100"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("sem credito"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The description was typed in small letters and is stored in capitals, and INATIVO gets 1
    // although the test never touches it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_TRIBUTO_SIMPLES_NACIONAL "
                                    "WHERE CADASTRO = '100'")),
              QStringList{QStringLiteral("100|SEM CREDITO|1")});

    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("099"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("COM CREDITO"));
    // A stored row comes up locked: saving is off until btnalterar is pressed, whereas the unknown
    // code above could be saved directly.
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));

    // The search button hands the lookup the code shown, searched as a code.
    const QStringList vistas = test::comJanelas([&] { d.clica(QStringLiteral("sbconsulta")); },
                                                {[](Driver& l) {
                                                    EXPECT_FALSE(l.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
                                                    EXPECT_EQ(test::codigoAtual(l.janela()), QStringLiteral("099"));
                                                    // The lookup stands on 099. One step down reaches
                                                    // 100, the row saved above, because these two codes
                                                    // sort before the installed ones and so are
                                                    // neighbours.
                                                    l.tecla(Qt::Key_Down);
                                                    l.clica(QStringLiteral("btnselecionar"));
                                                }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_tributo_simples_nacional")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("100"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("SEM CREDITO"));
}

// Saved, the row stays on screen as the stored row it now is: its next change is a change of
// a stored row and asks the prevention password.
TEST_F(TributoTest, ASavedRowStaysOnScreenAndItsSecondChangeAsksThePreventionPassword) {
    direitos(QStringLiteral("frmcad_tributo_icms"), true, true, true, true);
    // Counted before anything is added, to be compared at the end with the final count less one.
    const QStringList instalados = linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_TRIBUTO_ICMS"));
    auto j = abre(QStringLiteral("frmcad_tributo_icms"));
    Driver d(j.get());
    // Origin 9 is none a fresh installation holds.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("900"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("tributada integralmente"));
    d.clica(QStringLiteral("btngravar"));
    // The first save inserts a new row, and that asks for no password.
    EXPECT_EQ(pedidos_senha, 0);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("900"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("TRIBUTADA INTEGRALMENTE"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));

    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("tributada"));
    d.clica(QStringLiteral("btngravar"));
    // Only the second save asked. A window that still took the row on screen for a new one would
    // leave the count at 0.
    EXPECT_EQ(pedidos_senha, 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = '900'")),
              QStringList{QStringLiteral("900|TRIBUTADA")});
    // Two saves added one row: with 50 codes before, there are 51 now and 51 - 1 = 50. A second
    // insert in place of a change would give 51 here.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) - 1 FROM CAD_TRIBUTO_ICMS")), instalados);
    // One history entry for each save, in the order written: the insertion, then the change.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA ORDER BY NUMERO")),
              (QStringList{QStringLiteral("Inclusão"), QStringLiteral("Alteração")}));
}

// Types a conversion code in each case, compares the warnings given on leaving the field, then
// saves and reads back what was stored. The warnings inform but do not block.
TEST_F(TributoTest, TheIcmsConversionWarnsOfWhatDoesNotFitAndStoresItAllTheSame) {
    const QString tamanho = QStringLiteral("Tamanho inválido (CST de Conversão tem que ter 3 dígitos)");
    const QString origem = QStringLiteral("Origem inválida (1º dígito tem que ser 0,1,2,3,4,5,6,7 ou 8)");
    const QString cst = QStringLiteral("CST inválido (2º e 3º dígito tem que ser 00,10,20,30,40,41,50,51,60,70 ou 90)");
    struct Caso {
        const char* conversao;
        QStringList avisos;
    };
    // The warnings are compared as a list, so their order counts: size, origin, CST. 090 passes,
    // with origin 0 and CST 90. 061 has a valid size and origin, but 61 is not among the listed
    // CSTs. 95 fails all three: two characters, origin 9, and no full pair left after the first
    // digit.
    const Caso casos[] = {
        {"090", {}},
        {"A00", {origem}},
        {"900", {origem}},
        {"061", {cst}},
        {"95", {tamanho, origem, cst}},
        {"", {tamanho, origem, cst}},
    };
    auto j = abre(QStringLiteral("frmcad_tributo_icms"));
    Driver d(j.get());
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conversao);
        // Three digits padded with zeros: the six cases use 001 to 006, so each one reads back its
        // own row.
        const QString codigo = QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0'));
        d.digita(QStringLiteral("edtcadastro"), codigo);
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("CASO"));
        // The emptied field: something typed first, then taken away.
        d.digita(QStringLiteral("edtconversao"), c.conversao[0] ? QString::fromLatin1(c.conversao) : QStringLiteral("1"));
        if (!c.conversao[0]) {
            d.foca(QStringLiteral("edtdescricao"));
            // Leaving the field with the 1 in it has already raised warnings. Reading the messages
            // also removes them, so the check below sees only those caused by the emptied field.
            test::mensagens();
            d.foca(QStringLiteral("edtconversao"));
            auto* conversao = d.controle<QLineEdit>(QStringLiteral("edtconversao"));
            conversao->selectAll();
            // The selected text is deleted with a real key press, so the field is emptied the way
            // a user would do it.
            QTest::keyClick(conversao, Qt::Key_Backspace);
        }
        d.foca(QStringLiteral("edtdescricao"));
        QStringList esperadas;
        for (const QString& a : c.avisos) {
            esperadas << QStringLiteral("Atenção: ") + a;
        }
        EXPECT_EQ(test::mensagens(), esperadas);
        d.clica(QStringLiteral("btngravar"));
        // The earlier messages were taken by the check above, so an empty list here means that the
        // save itself raised none, even for an invalid conversion.
        EXPECT_EQ(test::mensagens(), QStringList());
        // An emptied conversion is stored as null. COALESCE makes that visible as (nulo); a stored
        // empty string would come back empty and fail the comparison.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(CONVERSAO, '(nulo)') FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = '%1'")
                             .arg(codigo)),
                  QStringList{c.conversao[0] ? QString::fromLatin1(c.conversao) : QStringLiteral("(nulo)")});
        d.clica(QStringLiteral("btnlimpar"));
    }
}

// PIS, COFINS and CSOSN restart under 19 rows; ICMS and IPI under the family's 10.
TEST_F(TributoTest, EachLookupRestartsFromTheTopUnderItsOwnThreshold) {
    struct Caso {
        const char* tabela;
        const char* tela;
        bool recomeca;  // 15 rows from the seed on
    };
    for (const Caso& c : {Caso{"CAD_TRIBUTO_PIS", "frmcons_tributo_pis", true},
                          Caso{"CAD_TRIBUTO_COFINS", "frmcons_tributo_cofins", true},
                          Caso{"CAD_TRIBUTO_SIMPLES_NACIONAL", "frmcons_tributo_simples_nacional", true},
                          Caso{"CAD_TRIBUTO_IPI", "frmcons_tributo_ipi", false}}) {
        SCOPED_TRACE(c.tela);
        // Beside the installed codes: the first sorts before them all, from the sixth on after them
        // all, so that only those 15 stand from the sought description on.
        for (int i = 1; i <= 20; ++i) {
            const std::string n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
            executa(std::string("UPDATE OR INSERT INTO ") + c.tabela + " (CADASTRO, DESCRICAO, INATIVO) VALUES ('" + n +
                    "', '" + (i < 6 ? "0D" : "ZD") + n + "', '1')");
        }
        const QStringList todas = linhas(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.tabela)));
        // A caller showing a description ticks the description search, as the nature window does.
        texto_retorno = QStringLiteral("ZD06");
        codigo_retorno = 0;
        auto j = abre(QString::fromLatin1(c.tela));
        auto* caixa = j->findChild<QCheckBox*>(QStringLiteral("cbdescricao"));
        EXPECT_FALSE(caixa->isChecked());
        // The lookup opens with the box unticked even though a description was handed in. Ticking
        // it is what searches for ZD06 as a description, so the grid is read only after this.
        caixa->setChecked(true);
        Driver d(j.get());
        const QStringList l = test::linhasGrade(j.get());
        ASSERT_FALSE(l.isEmpty());
        // From ZD06 on there are 20 - 5 = 15 rows. That is under 19, so three of the lookups start
        // again from the top at 0D01. It is not under 10, so the IPI lookup stays on ZD06 and
        // shows just those 15.
        EXPECT_EQ(l.first(), c.recomeca ? QStringLiteral("01|0D01") : QStringLiteral("06|ZD06"));
        // Restarted, the first packet of 30 rows out of the 20 and the installed ones.
        EXPECT_EQ(l.size(), c.recomeca ? 30 : 15);
        if (c.recomeca) {
            // A first packet of 30 can only be full if the table holds at least 30 rows, so this
            // confirms the premise of the size check.
            EXPECT_GE(todas.value(0).toInt(), 30);
        }
    }
}

// Leaving with "Sair" after typing in the prompt chooses nothing.
TEST_F(TributoTest, ACodeTypedInTheLookupsPromptAndLeftWithSairChoosesNothing) {
    executa("UPDATE OR INSERT INTO CAD_TRIBUTO_PIS (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'TRIBUTAVEL', '1')");
    // The return value is a global that an earlier lookup may have filled. It is cleared so that
    // the final check speaks of this lookup alone.
    texto_retorno.clear();
    codigo_retorno = 0;
    auto j = abre(QStringLiteral("frmcons_tributo_pis"));
    Driver d(j.get());
    // Pressing 0 on the grid opens the search prompt; the script adds 1 and confirms with Return,
    // which moves the grid to code 01.
    test::comJanelas([&] { QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), '0'); },
                     {[](Driver& p) {
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("1"));
                         p.tecla(Qt::Key_Return);
                     }});
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("01"));
    d.clica(QStringLiteral("btnSair"));
    // The grid did move to 01, but only choosing a row hands it to the caller; btnSair leaves the
    // return text empty.
    EXPECT_EQ(texto_retorno, QString());
}

}  // namespace
}  // namespace zx
