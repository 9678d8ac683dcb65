// The typed codes with an edit mask (operation natures, service list, chart of accounts,
// product structure): a click anywhere in the empty code starts typing at its first position,
// and a code typed in part is refused with the system's message and never reaches the table.

#include "app/sessao.h"
#include "platform/ui/ligacao_campo.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

namespace zx {
namespace {

using test::Driver;

struct CasoChave {
    const char* tela;
    const char* tabela;
    const char* digitos;     // a whole code (for a tree, its first level)
    const char* mostrado;    // how the edit shows it
    const char* incompleto;  // digits that leave a group half typed
    const char* seguinte;    // the control the user goes to next
    std::function<void(Driver&)> preenche;  // the rest of a row that would save
};

const CasoChave kCasos[] = {
    {"frmcad_natureza_operacao", "CAD_NATUREZA_OPERACAO", "510201", "5.102.01", "5102", "edtdescricao", {}},
    {"frmcad_lista_servico", "CAD_LISTA_SERVICO", "1705", "17.05", "170", "cbnivel",
     [](Driver& d) {
         test::escolhe(d, QStringLiteral("cbnivel"), 1);
         d.digita(QStringLiteral("medescricao"), QStringLiteral("importacao"));
     }},
    {"frmcad_plano_contas", "CAD_PLANO_CONTAS", "01", "01.__.__.__.___", "010", "edtdescricao",
     [](Driver& d) {
         d.digita(QStringLiteral("edtdescricao"), QStringLiteral("receitas"));
         test::escolhe(d, QStringLiteral("cbtipo"), 0);
     }},
    {"frmcad_estrutura_produto", "CAD_ESTRUTURA_PRODUTO", "001", "001.___.___.____._____.______", "0010", "edtdescricao", {}},
};

class ChaveMascaradaTest : public test::CadastroTest {};

// The window puts the focus on the code itself when it opens and after "Limpar": what is typed
// then starts at the first position, not past the mask where it would be lost.
TEST_F(ChaveMascaradaTest, TypingWhereTheWindowPutsTheFocusStartsAtTheFirstPosition) {
    for (const CasoChave& c : kCasos) {
        SCOPED_TRACE(c.tela);
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        for (int vez = 0; vez < 2; ++vez) {
            ASSERT_EQ(d.focado(), QStringLiteral("edtcadastro"));
            for (const char digito : std::string(c.digitos)) {
                d.tecla(Qt::Key_0 + (digito - '0'));
            }
            EXPECT_EQ(d.controle<QLineEdit>(QStringLiteral("edtcadastro"))->displayText(),
                      QString::fromLatin1(c.mostrado));
            d.clica(QStringLiteral("btnlimpar"));
            test::mensagens();
        }
    }
}

// The code box is wide enough to show a whole code, not its tail ("353.01" for 5.353.01).
TEST_F(ChaveMascaradaTest, TheCodeBoxShowsTheWholeCode) {
    for (const CasoChave& c : kCasos) {
        SCOPED_TRACE(c.tela);
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        auto* e = d.controle<QLineEdit>(QStringLiteral("edtcadastro"));
        ASSERT_NE(e, nullptr);
        QString cheio = QString::fromLatin1(c.mostrado);
        cheio.replace(QLatin1Char('_'), QLatin1Char('0'));
        EXPECT_GE(e->contentsRect().width() - 6, e->fontMetrics().horizontalAdvance(cheio)) << cheio.toStdString();
    }
}

TEST_F(ChaveMascaradaTest, AClickInTheMiddleStartsTypingAtTheFirstPosition) {
    for (const CasoChave& c : kCasos) {
        SCOPED_TRACE(c.tela);
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        d.foca(QStringLiteral("btnlimpar"));
        auto* codigo = d.controle<QLineEdit>(QStringLiteral("edtcadastro"));
        QTest::mouseClick(codigo, Qt::LeftButton, {}, codigo->rect().center());
        ASSERT_EQ(d.focado(), QStringLiteral("edtcadastro"));
        QTest::keyClicks(codigo, QString::fromLatin1(c.digitos));
        EXPECT_EQ(codigo->displayText(), QString::fromLatin1(c.mostrado));
        // With part typed, a click past it goes on from where the typing stopped.
        QTest::keyClick(codigo, Qt::Key_Home);
        QTest::mouseClick(codigo, Qt::LeftButton, {}, QPoint(codigo->width() - 4, codigo->height() / 2));
        // Where the typing stopped: the first blank of the mask, or the end of a whole code.
        const QString mostrado = QString::fromLatin1(c.mostrado);
        const int parou = mostrado.contains(QLatin1Char('_')) ? static_cast<int>(mostrado.indexOf(QLatin1Char('_')))
                                                               : static_cast<int>(mostrado.size());
        EXPECT_LE(codigo->cursorPosition(), parou);
    }
}

TEST_F(ChaveMascaradaTest, ACodeTypedInPartIsRefusedAndNothingIsSaved) {
    for (const CasoChave& c : kCasos) {
        SCOPED_TRACE(c.tela);
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        test::mensagens();
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.incompleto));
        const QString digitado = d.controle<QLineEdit>(QStringLiteral("edtcadastro"))->displayText();
        d.foca(QString::fromLatin1(c.seguinte));
        const QStringList vistas = test::mensagens();
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_EQ(vistas[0], QStringLiteral("Atenção: Código Incompleto: \"") + digitado +
                                 QStringLiteral("\".\r\rPreencha por inteiro cada grupo de posições do código, sem "
                                                "pular nenhum, ou deixe-o em branco. Verifique..."));
        EXPECT_TRUE(ui::preenchimento(d.controle<QLineEdit>(QStringLiteral("edtcadastro"))) ==
                    ui::Preenchimento::Vazio)
            << d.controle<QLineEdit>(QStringLiteral("edtcadastro"))->displayText().toStdString();
        if (c.preenche) {
            c.preenche(d);
            d.clica(QStringLiteral("btngravar"));
            test::mensagens();
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.tabela))),
                  QStringList{QStringLiteral("0")});
    }
}

// A masked code beside the key (the accountant's code of a detail account) is not written
// into its field in part either: the field keeps what it had.
TEST_F(ChaveMascaradaTest, ACodeFieldBesideTheKeyRefusesAPartialCode) {
    executa("UPDATE CAD_EMPRESA SET GERA_SPED_FISCAL = '2'");
    carrega_dados_sessao();
    auto j = abre(QStringLiteral("frmcad_plano_contas"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("01020105001"));
    d.foca(QStringLiteral("edtdescricao"));
    test::mensagens();
    d.digita(QStringLiteral("edtcodigo_conta_analitica"), QStringLiteral("101001"));
    d.foca(QStringLiteral("edtnome_conta_analitica"));
    const QStringList vistas = test::mensagens();
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].startsWith(QStringLiteral("Atenção: Código Incompleto: \"10.10.01.__.___.___\"")))
        << vistas[0].toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PLANO_CONTAS")), QStringList{QStringLiteral("0")});
    d.digita(QStringLiteral("edtcodigo_conta_analitica"), QStringLiteral("10100102003040"));
    d.foca(QStringLiteral("edtnome_conta_analitica"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_conta_analitica")), QStringLiteral("10.10.01.02.003.040"));
}

// The rule itself, on the texts an edit gives (with or without its blank positions).
TEST(PreenchimentoCodigo, WholeGroupsOnlyAndInATreeOnlyFromTheFirst) {
    using ui::Preenchimento;
    const struct {
        const char* texto;
        const char* mascara;
        bool arvore;
        Preenchimento esperado;
    } casos[] = {
        {"5.102.01", "#.###.##", false, Preenchimento::Completo},
        {" .   .  ", "#.###.##", false, Preenchimento::Vazio},
        {"..", "#.###.##", false, Preenchimento::Vazio},
        {".5.10", "#.###.##", false, Preenchimento::Incompleto},
        {"5.1__.__", "9.999.99;_", false, Preenchimento::Incompleto},
        {"5.+02.01", "#.###.##", false, Preenchimento::Incompleto},
        {"10.10.01.  .   ", "##.##.##.##.###", true, Preenchimento::Completo},
        {"10.10.01.  .   ", "##.##.##.##.###", false, Preenchimento::Incompleto},
        {"10.  .01.  .   ", "##.##.##.##.###", true, Preenchimento::Incompleto},
        {"01.02.01.05.00 ", "##.##.##.##.###", true, Preenchimento::Incompleto},
        {"1 .  .  .  .   ", "##.##.##.##.###", true, Preenchimento::Incompleto},
        {"10.10.01.  .   .   ", "##.##.##.##.###.###;_", false, Preenchimento::Incompleto},
    };
    for (const auto& c : casos) {
        EXPECT_TRUE(ui::preenchimento(QString::fromLatin1(c.texto), QString::fromLatin1(c.mascara), c.arvore) ==
                    c.esperado)
            << c.texto << " " << c.mascara;
    }
}

}  // namespace
}  // namespace zx
