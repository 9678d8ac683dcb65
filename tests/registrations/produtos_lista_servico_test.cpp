// The service list: masked text codes, the level and the long description, and its in-memory
// lookup with the masked code search.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::CadastroTest;
using test::Driver;

// Drives the service registration window and its lookup as a user would, through typed keys, focus
// moves and clicks, then compares the screen, the messages and the rows in CAD_LISTA_SERVICO. A
// Driver wraps an open window, and test::comJanelas runs an action and passes the windows it opens
// to the given handlers. Answers must be queued before the click that asks for them, while
// test::mensagens() returns what was said since it was last called. The lookup hands its choice
// back through the global texto_retorno, which is why tests clear it before opening one.
TEST_F(CadastroTest, ATypedServiceCodeKeepsItsDotAndSavesAfterItsChecks) {
    auto j = abre(QStringLiteral("frmcad_lista_servico"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1705"));
    d.foca(QStringLiteral("cbnivel"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("17.05"));
    // The checks in their order: level, then description.
    struct Passo {
        const char* falta;
        const char* foco;
    };
    // Each pass saves once and expects a single complaint. The level is filled in after the first
    // pass, so the second save gets beyond that check and reaches the description.
    for (const Passo& p : {Passo{"Nível da Lista de Serviço", "cbnivel"},
                           Passo{"Descrição da Lista de Serviço", "medescricao"}}) {
        SCOPED_TRACE(p.falta);
        d.clica(QStringLiteral("btngravar"));
        const QStringList vistas = test::mensagens();
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_TRUE(vistas[0].contains(QString::fromUtf8(p.falta) + QStringLiteral(" não informado")))
            << vistas[0].toStdString();
        EXPECT_EQ(d.focado(), QString::fromLatin1(p.foco));
        // The QByteArray makes this a comparison of text; two const char* would compare addresses.
        if (QByteArray(p.foco) == "cbnivel") {
            test::escolhe(d, QStringLiteral("cbnivel"), 1);
        }
    }
    d.foca(QStringLiteral("medescricao"));
    QTest::keyClicks(d.achaControle(QStringLiteral("medescricao")), QStringLiteral("importacao"));
    // One Enter breaks the line; a second takes it back and leaves the memo.
    auto* memo = d.controle<QPlainTextEdit>(QStringLiteral("medescricao"));
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("IMPORTACAO\n"));
    EXPECT_EQ(d.focado(), QStringLiteral("medescricao"));
    QTest::keyClick(memo, Qt::Key_Return);
    // Work the second Enter may have queued runs here, before the text and the focus are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("IMPORTACAO"));
    EXPECT_NE(d.focado(), QStringLiteral("medescricao"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The test never touches INATIVO, so the trailing 1 is what a new record gets by itself. The
    // description was typed in lower case and is stored in capitals.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, NIVEL, DESCRICAO, INATIVO FROM CAD_LISTA_SERVICO")),
              QStringList{QStringLiteral("17.05|Analítico|IMPORTACAO|1")});

    // "Alterar" stands on the level; deleting names the code.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1705"));
    d.foca(QStringLiteral("cbnivel"));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(d.focado(), QStringLiteral("cbnivel"));
    // The question comes up inside the click, so its "Sim" has to be waiting beforehand.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir a Lista de Serviço|17.05 ?")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_LISTA_SERVICO")), QStringList{QStringLiteral("0")});
}

TEST_F(CadastroTest, TheServiceLookupShowsLongTextsOnOneLineAndSearchesTheMaskedCode) {
    // 12 characters and 200 X make 212, well over the 150 the grid is expected to show.
    const QString longo = QStringLiteral("SERVICOS DE ") + QString(200, QLatin1Char('X'));
    // A carriage return and line feed sit inside this description: the grid must turn them into
    // one space, while the detail memo keeps the line break.
    executa("INSERT INTO CAD_LISTA_SERVICO (CADASTRO, DESCRICAO, NIVEL, INATIVO) VALUES ('01.01', "
            "'ANALISE' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'DE SISTEMAS', 'Analítico', '1')");
    executa("INSERT INTO CAD_LISTA_SERVICO (CADASTRO, DESCRICAO, NIVEL, INATIVO) VALUES ('17.06', 'PROPAGANDA', "
            "'Analítico', '1')");
    executa("INSERT INTO CAD_LISTA_SERVICO (CADASTRO, DESCRICAO, NIVEL, INATIVO) VALUES ('17.00', '" +
            longo.toStdString() + "', 'Sintético', '1')");
    // The only inactive row, marked '2'. It must stay out, which leaves three of the four rows.
    executa("INSERT INTO CAD_LISTA_SERVICO (CADASTRO, DESCRICAO, NIVEL, INATIVO) VALUES ('20.01', 'BAIXADO', "
            "'Analítico', '2')");
    texto_retorno.clear();
    auto j = abre(QStringLiteral("frmcons_lista_servico"));
    Driver d(j.get());
    const QStringList l = test::linhasGrade(j.get());
    ASSERT_EQ(l.size(), 3);
    // The rows follow the description, not the code: ANALISE, PROPAGANDA, SERVICOS. That puts
    // 17.00 last, after 17.06.
    EXPECT_EQ(l[0].toStdString(), "01.01|ANALISE DE SISTEMAS");
    // The cut text is "SERVICOS DE " followed by 138 X; the code and the bar are not part of the
    // 150.
    EXPECT_EQ(l[2].toStdString(), (QStringLiteral("17.00|") + longo.left(150)).toStdString());
    EXPECT_EQ(d.controle<QPlainTextEdit>(QStringLiteral("medetalhamento"))->toPlainText(),
              QStringLiteral("ANALISE\nDE SISTEMAS"));
    // 1, 7, 0, 5 typed: the prompt shows 17.05, the list stands on the first code not below it.
    test::comJanelas([&] { QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), '1'); },
                     {[](Driver& p) {
                         // The 1 pressed on the grid opened the prompt and is already in it, so
                         // only the other digits are typed. With 01.01, 17.00 and 17.06 listed,
                         // 17.05 leads to 17.06.
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("705"));
                         EXPECT_EQ(p.texto(QStringLiteral("edtprocura")), QStringLiteral("17.05"));
                         p.tecla(Qt::Key_Return);
                     }});
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("17.06"));
    d.clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(texto_retorno, QStringLiteral("17.06"));
}

// Opened from the menu: leaving the lookup closes the registration window, after a search too (a
// search text left behind is no choice). The in-memory list shows an inactive item only with
// F12, in red.
TEST_F(CadastroTest, LeavingTheServiceLookupFirstClosesAndF12ListsInactiveItemsInRed) {
    executa("INSERT INTO CAD_LISTA_SERVICO (CADASTRO, DESCRICAO, NIVEL, INATIVO) VALUES ('17.06', 'PROPAGANDA', "
            "'Analítico', '1')");
    executa("INSERT INTO CAD_LISTA_SERVICO (CADASTRO, DESCRICAO, NIVEL, INATIVO) VALUES ('20.01', 'BAIXADO', "
            "'Analítico', '2')");
    // The empty text leaves the lookup straight away; the other one searches first and then
    // leaves.
    for (const QString procura : {QString(), QStringLiteral("1706")}) {
        SCOPED_TRACE(procura.toStdString());
        // This global has to be set before the registration window is shown, since showing it is
        // what brings up the lookup here.
        mostra_botao_novo_consulta = true;
        auto j = abre(QStringLiteral("frmcad_lista_servico"));
        test::comJanelas([&] { j->show(); },
                         {[&](Driver& l) {
                             EXPECT_EQ(test::linhasGrade(l.janela()).size(), 1);
                             if (!procura.isEmpty()) {
                                 test::comJanelas(
                                     [&] {
                                         // The first character opens the prompt and mid(1)
                                         // supplies the rest: '1', then "706".
                                         QTest::keyClick(l.controle<QTableView>(QStringLiteral("dbconsulta")),
                                                         procura[0].toLatin1());
                                     },
                                     {[&](Driver& p) {
                                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), procura.mid(1));
                                         p.tecla(Qt::Key_Return);
                                     }});
                             }
                             l.clica(QStringLiteral("btnSair"));
                         }});
        // Reset so that the later rounds and the lookup opened below start from the normal state.
        mostra_botao_novo_consulta = false;
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(test::mensagens(), QStringList());
    }

    texto_retorno.clear();
    auto c = abre(QStringLiteral("frmcons_lista_servico"));
    Driver dc(c.get());
    EXPECT_EQ(test::linhasGrade(c.get()), QStringList{QStringLiteral("17.06|PROPAGANDA")});
    dc.tecla(Qt::Key_F12);
    const QStringList l = test::linhasGrade(c.get());
    ASSERT_EQ(l.size(), 2);
    auto* modelo = dc.controle<QTableView>(QStringLiteral("dbconsulta"))->model();
    // Looked up by its text, so the test does not depend on where the inactive row is listed.
    const int baixado = l.indexOf(QStringLiteral("20.01|BAIXADO"));
    // A missing row gives -1, and 1 - (-1) would then point at row 2 of a two-row list.
    ASSERT_GE(baixado, 0);
    EXPECT_EQ(modelo->index(baixado, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // With two rows, 1 - baixado is the other one: 0 gives 1 and 1 gives 0.
    EXPECT_EQ(modelo->index(1 - baixado, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
}

}  // namespace
}  // namespace zx
