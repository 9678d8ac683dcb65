// Legislation texts, fiscal entry observations, IPI framing codes and tax regimes: the long
// texts and their limit, the company generators, and the in-memory lookups.

#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QApplication>
#include <QKeyEvent>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// These tests type into the fiscal text and regime windows or open their lookups, then compare the
// screen, the messages and the stored rows. Registrations take their codes from generators, which
// geradorEm() can place at a known value, while lookups receive their filter and hand back their
// choice through globals such as filtro_relatorio, codigo_retorno and texto_retorno. Those globals
// have to be set before the window is opened or the choice is made, and a test that changes the
// filter or the company puts it back at its end.
class TextoFiscalTest : public test::CadastroTest {
protected:
    // The company generator of a table standing so that the next code is `proximo`.
    void geradorEm(const char* tabela, int proximo) {
        // Called for its side effect: ALTER SEQUENCE fails on a generator that does not exist yet.
        consulta_proximo_codigo(banco(), QString::fromLatin1(tabela));  // created when missing
        // The generator holds the last value used, so 13 as the next code means restarting at 12.
        // The suffix is fixed, so this serves company 1 only.
        executa(std::string("ALTER SEQUENCE ") + tabela + "_001 RESTART WITH " + std::to_string(proximo - 1));
    }
    // Typed key by key, accented letters too.
    void escreveMemo(Driver& d, const QString& texto) {
        d.foca(QStringLiteral("medescricao"));
        auto* memo = d.controle<QPlainTextEdit>(QStringLiteral("medescricao"));
        // With everything selected, the first key replaces the old text. An empty texto would send
        // no key and leave the memo as it was.
        memo->selectAll();
        for (const QChar c : texto) {
            // The character travels as the event's text with key code 0, so letters such as "ã"
            // need no key of their own. sendEvent delivers at once, which lets the events live on
            // the stack.
            QKeyEvent aperta(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(memo, &aperta);
            QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(memo, &solta);
        }
    }
};

TEST_F(TextoFiscalTest, TextsOf255CharactersSaveAnd256AreRefusedWithTheirLength) {
    struct Caso {
        const char* tela;
        const char* tabela;
        const char* sujeito;
    };
    for (const Caso& c : {Caso{"frmcad_legislacao", "CAD_LEGISLACAO", "Legislação"},
                          Caso{"frmcad_observacao_lancamento_fiscal", "CAD_OBSERVACAO_FISCAL",
                               "Observação do Lançamento Fiscal"}}) {
        SCOPED_TRACE(c.tela);
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        // Only the legislation window has this field, and it refuses to save without a kind, so
        // one is chosen to leave the length as the only obstacle.
        if (QByteArray(c.tabela) == "CAD_LEGISLACAO") {
            test::escolhe(d, QStringLiteral("cbtipo_lancamento"), 0);
        }
        // One character over the limit.
        escreveMemo(d, QString(256, QLatin1Char('A')));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção: A descrição da ") + QString::fromUtf8(c.sujeito) +
                              QStringLiteral(" esta com 256\rSó podem ser informados 255 caracteres. \r"
                                             "Altere a informação para poder Gravar o Registro.")});
        EXPECT_EQ(d.focado(), QStringLiteral("medescricao"));
        // The refusal must come before anything is written.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(c.tabela)),
                  QStringList{QStringLiteral("0")});
        // The cursor still stands at the end of the text, so Backspace takes the last character
        // and leaves 255, the longest text accepted.
        QTest::keyClick(d.controle<QPlainTextEdit>(QStringLiteral("medescricao")), Qt::Key_Backspace);
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        // CHAR_LENGTH counts characters, not bytes, and shows that nothing was cut off.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CHAR_LENGTH(DESCRICAO) FROM ") + QString::fromLatin1(c.tabela)),
                  QStringList{QStringLiteral("255")});
    }
}

TEST_F(TextoFiscalTest, TheLegislationMemoTypesUpperCaseTakesNoLineBreakAndChecksTheKind) {
    auto j = abre(QStringLiteral("frmcad_legislacao"));
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("medescricao"));
    escreveMemo(d, QStringLiteral("isenção"));
    auto* memo = d.controle<QPlainTextEdit>(QStringLiteral("medescricao"));
    // The text is upper case while the focus is still in the memo, "ç" and "ã" included; the
    // framing window converts only on leaving.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ISENÇÃO"));
    QTest::keyClick(memo, Qt::Key_Return);
    // Lets a focus change queued by the Enter key take place before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ISENÇÃO"));
    // Enter moves on to another control instead of breaking the line.
    EXPECT_NE(d.focado(), QStringLiteral("medescricao"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção Exclusão: Tipo do Lançamento da Legislação não informado. Preencha o "
                                         "campo para poder salvar o registro...")});
    // The refusal puts the focus on the field that has to be filled.
    EXPECT_EQ(d.focado(), QStringLiteral("cbtipo_lancamento"));
    test::escolhe(d, QStringLiteral("cbtipo_lancamento"), 1);
    d.clica(QStringLiteral("btngravar"));
    // Item 1 of the list is stored as the word "Compra", and the row is the first of company 1,
    // active by default.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO, INATIVO FROM CAD_LEGISLACAO")),
              QStringList{QStringLiteral("1|1|ISENÇÃO|Compra|1")});
}

// The company generator stands at 12 (13 next): a free code below it is kept, one above it
// gives way to the generator's.
TEST_F(TextoFiscalTest, ATypedCodeBelowTheGeneratorIsKeptAndOneAboveItTakesTheNext) {
    struct Caso {
        const char* tela;
        const char* tabela;
    };
    for (const Caso& c : {Caso{"frmcad_legislacao", "CAD_LEGISLACAO"},
                          Caso{"frmcad_observacao_lancamento_fiscal", "CAD_OBSERVACAO_FISCAL"}}) {
        SCOPED_TRACE(c.tela);
        geradorEm(c.tabela, 13);
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        // Showing the next code does not use it up: the generator still stands at 12.
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("13"));
        // The second pass goes through the same window after the first save: 7 is below 13 and
        // stays, 50 is above and becomes 13.
        for (const auto& [digitado, esperado] : {std::pair{"7", "7"}, std::pair{"50", "13"}}) {
            d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(digitado));
            // The typed code is judged when the focus leaves its field, so this step must come
            // before the check.
            d.foca(QStringLiteral("medescricao"));
            EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::fromLatin1(esperado));
            escreveMemo(d, QStringLiteral("TEXTO ") + QString::fromLatin1(digitado));
            if (QByteArray(c.tabela) == "CAD_LEGISLACAO") {
                test::escolhe(d, QStringLiteral("cbtipo_lancamento"), 0);
            }
            d.clica(QStringLiteral("btngravar"));
            EXPECT_EQ(test::mensagens(), QStringList());
        }
        // 7 left the generator alone; the row shown as 13 took the generator's next value.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM %1 ORDER BY CADASTRO").arg(QLatin1String(c.tabela))),
                  (QStringList{QStringLiteral("7|TEXTO 7"), QStringLiteral("13|TEXTO 50")}));
        // Only the row saved as 13 moved the generator, from 12 to 13, so 14 is next.
        EXPECT_EQ(consulta_proximo_codigo(banco(), QString::fromLatin1(c.tabela)), 14);
    }
}

TEST_F(TextoFiscalTest, ANewCompanysObservationGeneratorIsCreatedOnFirstUse) {
    const QString contagem = QStringLiteral(
        "SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'CAD_OBSERVACAO_FISCAL_007'");
    // The generator must be missing at first, or its presence at the end would prove nothing.
    EXPECT_EQ(linhas(contagem), QStringList{QStringLiteral("0")});
    auto j = abre(QStringLiteral("frmcad_observacao_lancamento_fiscal"));
    Driver d(j.get());
    // The company in use changes to one that never had an observation.
    empresa_atual = 7;
    // Clearing the form makes it ask for a code again, now for company 7; the window was opened
    // under company 1.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    EXPECT_EQ(linhas(contagem), QStringList{QStringLiteral("1")});
    // The company is a global, so it is put back for the tests that follow. The checks above are
    // EXPECTs, which let this line run even when one fails.
    empresa_atual = 1;
}

TEST_F(TextoFiscalTest, DeletingNamesTheNumberAndATextOnlyChangeAuditsTheKeyLinesAlone) {
    executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO, INATIVO) "
            "VALUES (1, 7, 'ICMS DIFERIDO', 'Venda', '1')");
    auto j = abre(QStringLiteral("frmcad_legislacao"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    d.foca(QStringLiteral("medescricao"));
    d.clica(QStringLiteral("btnalterar"));
    // Only the description changes; the kind and the flag stay as loaded.
    escreveMemo(d, QStringLiteral("ICMS SUSPENSO"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_LEGISLACAO")), QStringList{QStringLiteral("ICMS SUSPENSO")});
    // The change leaves one history row. Its text names the record by its key but does not mention
    // the description, although that is the field that changed.
    const QStringList textos = linhasHistorico(QStringLiteral("SELECT STATUS, TEXTO FROM HISTORICO_SISTEMA"));
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Alteração|"))) << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("[CADASTRO] = [7]"))) << textos[0].toStdString();
    EXPECT_FALSE(textos[0].contains(QStringLiteral("DESCRICAO"))) << textos[0].toStdString();

    // The record is loaded again after the save, as the deletion works on the one in the form.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    d.foca(QStringLiteral("medescricao"));
    // Queued before the click, which asks the question and waits for its answer.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir a Legislação|7 ?")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_LEGISLACAO")), QStringList{QStringLiteral("0")});
}

// Only "Venda" and "Compra" narrow the list; the company's own texts only, inactive ones with F12.
TEST_F(TextoFiscalTest, TheLegislationLookupListsTheCallersKindOfTheCompanyInUse) {
    executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO, INATIVO) VALUES "
            "(1, 1, 'VENDA ATIVA', 'Venda', '1')");
    executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO, INATIVO) VALUES "
            "(1, 2, 'COMPRA ATIVA', 'Compra', '1')");
    executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO, INATIVO) VALUES "
            "(1, 3, 'VENDA BAIXADA', 'Venda', '2')");
    executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO, INATIVO) VALUES "
            "(2, 4, 'VENDA DA OUTRA', 'Venda', '1')");
    // ativas is the list as it opens, todas the list after F12 adds the inactive rows.
    struct Caso {
        const char* filtro;
        QStringList ativas, todas;
    };
    const QStringList venda{QStringLiteral("1|VENDA ATIVA")};
    const QStringList vendaTodas{QStringLiteral("1|VENDA ATIVA"), QStringLiteral("3|VENDA BAIXADA")};
    // Rows come by description, not by code: "COMPRA ATIVA" with code 2 stands before "VENDA
    // ATIVA" with code 1.
    const QStringList ambas{QStringLiteral("2|COMPRA ATIVA"), QStringLiteral("1|VENDA ATIVA")};
    const QStringList ambasTodas{QStringLiteral("2|COMPRA ATIVA"), QStringLiteral("1|VENDA ATIVA"),
                                 QStringLiteral("3|VENDA BAIXADA")};
    // A filter that is neither of the two kinds, be it empty or a piece of SQL, lists both kinds,
    // and still without company 2's row.
    for (const Caso& c : {Caso{"Venda", venda, vendaTodas}, Caso{"Compra", {QStringLiteral("2|COMPRA ATIVA")},
                                                                 {QStringLiteral("2|COMPRA ATIVA")}},
                          Caso{"", ambas, ambasTodas}, Caso{"' OR 1=1 --", ambas, ambasTodas}}) {
        SCOPED_TRACE(c.filtro);
        // Set before the window opens, since the first list must already be narrowed.
        filtro_relatorio = QString::fromUtf8(c.filtro);
        codigo_retorno = 0;
        auto j = abre(QStringLiteral("frmcons_legislacao"));
        Driver d(j.get());
        EXPECT_EQ(test::linhasGrade(j.get()), c.ativas);
        d.tecla(Qt::Key_F12);
        EXPECT_EQ(test::linhasGrade(j.get()), c.todas);
        // The lookup leaves the caller's filter as it found it, even after listing again.
        EXPECT_EQ(filtro_relatorio, QString::fromUtf8(c.filtro));
    }
    // Left set, the global would narrow a legislation list opened later.
    filtro_relatorio.clear();
}

TEST_F(TextoFiscalTest, TheObservationLookupShowsTheWholeTextBelowAndNeverAnotherCompanys) {
    // 221 characters: 8, the two of the line break, 11 and 200. That is long enough to be cut in
    // the grid.
    const QString longa = QStringLiteral("LINHA UM\r\nLINHA DOIS ") + QString(200, QLatin1Char('X'));
    // The line break is spliced into the SQL as ASCII_CHAR calls, closing and reopening the
    // literal around them. The replacement works on a copy, so longa keeps its break for the
    // checks below.
    executa("INSERT INTO CAD_OBSERVACAO_FISCAL (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 1, '" +
            QString(longa).replace(QStringLiteral("\r\n"), QStringLiteral("' || ASCII_CHAR(13) || ASCII_CHAR(10) || '"))
                .toStdString() +
            "', '1')");
    executa("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (2)");
    executa("INSERT INTO CAD_OBSERVACAO_FISCAL (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (2, 2, 'DA OUTRA', '1')");
    codigo_retorno = 0;
    auto j = abre(QStringLiteral("frmcons_observacao_lancamento_fiscal"));
    Driver d(j.get());
    const QStringList l = test::linhasGrade(j.get());
    ASSERT_EQ(l.size(), 1);
    // The grid shows the break as one space and stops at 150 characters.
    EXPECT_EQ(l[0], QStringLiteral("1|") + QString(longa).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).left(150));
    // The memo holds the text uncut, but Qt turns the CR LF pair into a single newline: 221
    // characters become 220.
    EXPECT_EQ(d.controle<QPlainTextEdit>(QStringLiteral("medetalhamento"))->toPlainText().size(), longa.size() - 1);
    d.clica(QStringLiteral("btnselecionar"));
    // The return code was 0 before the window opened, so 1 can only come from the choice.
    EXPECT_EQ(codigo_retorno, 1);
}

TEST_F(TextoFiscalTest, TheFramingLookupListsRowsWithoutTheFlagOnlyWithF12AndSearchesTheCodeAsText) {
    executa("INSERT INTO CAD_CENQ (CADASTRO, DESCRICAO, INATIVO) VALUES ('001', 'IMUNE', '1')");
    executa("INSERT INTO CAD_CENQ (CADASTRO, DESCRICAO, INATIVO) VALUES ('050', 'SUSPENSO', '1')");
    executa("INSERT INTO CAD_CENQ (CADASTRO, DESCRICAO, INATIVO) VALUES ('999', 'OUTROS', '1')");
    // INATIVO is left null here, which is neither the active nor the inactive mark.
    executa("INSERT INTO CAD_CENQ (CADASTRO, DESCRICAO) VALUES ('301', 'SEM MARCA')");
    texto_retorno.clear();
    auto j = abre(QStringLiteral("frmcons_cenq"));
    Driver d(j.get());
    // The three rows marked '1'; the null one is left out until F12.
    EXPECT_EQ(test::linhasGrade(j.get()).size(), 3);
    EXPECT_FALSE(test::linhasGrade(j.get()).join(QLatin1Char(',')).contains(QStringLiteral("301")));
    d.tecla(Qt::Key_F12);
    EXPECT_TRUE(test::linhasGrade(j.get()).contains(QStringLiteral("301|SEM MARCA")));
    // A digit typed on the grid opens the search window, where the text to find is then typed and
    // confirmed with Enter.
    test::comJanelas([&] { QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), '9'); },
                     {[](Driver& p) {
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("9"));
                         p.tecla(Qt::Key_Return);
                     }});
    // Unchecked, the search goes by code instead of description.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    // The search moves to a row and does not filter: the four rows listed since F12 are still
    // there.
    EXPECT_EQ(test::linhasGrade(j.get()).size(), 4);
    // "9" finds "999" by its beginning, as text; no row has a code equal to 9.
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("999"));
    d.clica(QStringLiteral("btnselecionar"));
    // Framing codes come back through texto_retorno because they are text: "001" would lose its
    // zeros as a number.
    EXPECT_EQ(texto_retorno, QStringLiteral("999"));
}

TEST_F(TextoFiscalTest, TheFramingDescriptionTurnsUpperCaseOnLeavingTheMemo) {
    auto j = abre(QStringLiteral("frmcad_cenq"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("101"));
    escreveMemo(d, QStringLiteral("imunidade à exportação"));
    auto* memo = d.controle<QPlainTextEdit>(QStringLiteral("medescricao"));
    // No conversion while typing, so the text is still as entered.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("imunidade à exportação"));
    // Moving the focus to another control is what triggers the upper case.
    d.foca(QStringLiteral("cbinativo"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("IMUNIDADE À EXPORTAÇÃO"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_CENQ WHERE CADASTRO = '101'")),
              QStringList{QStringLiteral("101|IMUNIDADE À EXPORTAÇÃO|1")});
}

TEST_F(TextoFiscalTest, RegimesAreNumberedByTheGeneratorAndOneAnInvoiceNamesCannotGo) {
    executa("DELETE FROM CAD_REGIME_TRIBUTARIO");
    // With the table emptied and the generator at 0, the first regime saved gets number 1.
    executa("ALTER SEQUENCE CAD_REGIME_TRIBUTARIO RESTART WITH 0");
    auto j = abre(QStringLiteral("frmcad_regime_tributario"));
    Driver d(j.get());
    // No code is typed, so each save takes the generator's next value, and the form is ready for
    // another record straight after.
    for (const char* r : {"simples nacional", "simples excesso", "normal"}) {
        d.digita(QStringLiteral("edtdescricao"), QString::fromLatin1(r));
        d.clica(QStringLiteral("btngravar"));
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_REGIME_TRIBUTARIO ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|SIMPLES NACIONAL"), QStringLiteral("2|SIMPLES EXCESSO"),
                           QStringLiteral("3|NORMAL")}));
    // A sales invoice names the normal regime.
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, REGIME_TRIBUTARIO) VALUES (1, 1, 1, 3)");
    // Regime 3 is named by the invoice just stored, so the foreign key refuses the deletion and
    // the count below stays at 3.
    test::excluiRecusadoPorChave(d, QStringLiteral("3"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_REGIME_TRIBUTARIO")), QStringList{QStringLiteral("3")});
}

// The buttons beside the code walk the regimes and "Alterar" opens the one shown, whatever the
// code typed before; a number freed by a deletion, typed again, is the new regime's number.
TEST_F(TextoFiscalTest, AlterarOpensTheRegimeWalkedToAndAFreedNumberIsTakenAgain) {
    executa("DELETE FROM CAD_REGIME_TRIBUTARIO");
    // The generator stands at the highest code, 4, so the next is 5 and 3 is a gap below it.
    executa("ALTER SEQUENCE CAD_REGIME_TRIBUTARIO RESTART WITH 4");
    for (const char* r : {"(1, 'SIMPLES NACIONAL', '1')", "(2, 'SIMPLES EXCESSO', '1')", "(4, 'NORMAL', '1')"}) {
        executa(std::string("INSERT INTO CAD_REGIME_TRIBUTARIO (CADASTRO, DESCRICAO, INATIVO) VALUES ") + r);
    }
    auto j = abre(QStringLiteral("frmcad_regime_tributario"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    // From 1 the next button goes to 2.
    d.clica(QStringLiteral("btnProximo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2"));
    d.clica(QStringLiteral("btnProximo"));
    // Forward from 2 jumps over the gap to 4, and back from there returns to 2.
    d.clica(QStringLiteral("btnAnterior"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("SIMPLES EXCESSO"));
    // The code last typed was 1 while the form shows 2. Opening the typed one would change
    // "SIMPLES NACIONAL" instead, which the stored rows below would reveal.
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("simples sublimite"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_REGIME_TRIBUTARIO ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|SIMPLES NACIONAL"), QStringLiteral("2|SIMPLES SUBLIMITE"),
                           QStringLiteral("4|NORMAL")}));
    // 3 is free and below the generator's next value: the new regime keeps it.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("3"));
    // Leaving the field settles the code: no row has 3 and it is below 5, so it is not swapped for
    // the generator's value.
    d.foca(QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("lucro presumido"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_REGIME_TRIBUTARIO WHERE CADASTRO = 3")),
              QStringList{QStringLiteral("3|LUCRO PRESUMIDO")});
}

TEST_F(TextoFiscalTest, ARegimeTheCompanyNamesCannotGoOnAFreshInstallation) {
    // The installation's own regimes are kept in this test, so code 7 may or may not exist
    // already; either way it ends up with this description.
    executa("UPDATE OR INSERT INTO CAD_REGIME_TRIBUTARIO (CADASTRO, DESCRICAO, INATIVO) VALUES (7, 'REGIME NORMAL', '1')");
    // Company 1 now refers to the regime, which is what must block its deletion.
    executa("UPDATE CAD_EMPRESA SET REGIME_TRIBUTARIO_NOTA_VENDA = 7 WHERE CADASTRO = 1");
    auto j = abre(QStringLiteral("frmcad_regime_tributario"));
    Driver d(j.get());
    test::excluiRecusadoPorChave(d, QStringLiteral("7"));
    // Asked for by its key, since other regimes may be in the table and a plain count would depend
    // on them.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_REGIME_TRIBUTARIO WHERE CADASTRO = 7")),
              QStringList{QStringLiteral("7")});
    // A company names only a regime that exists.
    EXPECT_ANY_THROW(executa("UPDATE CAD_EMPRESA SET REGIME_TRIBUTARIO_NOTA_VENDA = 99 WHERE CADASTRO = 1"));
}

}  // namespace
}  // namespace zx
