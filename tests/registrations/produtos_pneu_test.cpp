// Tyre sizes: bound to a rim of the same company, listed by the rim the caller chose.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Checks that tyre sizes and their rims stay together in the registration window and in its
// lookup. The fixture stores rims 3 and 4 for company 1 and rim 8 for company 2, so a test can
// tell a rim of its own company from a foreign one and from 9, which nobody has. Tests add sizes
// with tamanho(), set the global filtro_relatorio before a window is opened, and then read the
// grid, the fields or the table.
class PneuTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO) VALUES (2, 'FILIAL', 'FILIAL', '1')");
        executa("INSERT INTO CAD_PNEU_ARO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 3, 'ARO 13', '1')");
        executa("INSERT INTO CAD_PNEU_ARO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 4, 'ARO 14', '1')");
        executa("INSERT INTO CAD_PNEU_ARO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (2, 8, 'ARO 18', '1')");
    }
    // Stores an active size for company 1, bypassing the window and its checks. The description
    // goes into the statement as written, so it must not contain an apostrophe.
    void tamanho(int codigo, const char* descricao, int aro) {
        executa("INSERT INTO CAD_PNEU_TAMANHO (EMPRESA, CADASTRO, DESCRICAO, ARO, INATIVO) VALUES (1, " +
                std::to_string(codigo) + ", '" + descricao + "', " + std::to_string(aro) + ", '1')");
    }
};

TEST_F(PneuTest, TheLookupListsTheSizesOfTheCallersRim) {
    tamanho(1, "175/70", 3);
    tamanho(2, "185/65", 4);
    tamanho(3, "165/80", 3);
    struct Caso {
        const char* filtro;
        QStringList linhas;
    };
    // Within a rim the expected order follows the description, not the code: 165/80 has code 3 and
    // still comes before 175/70 with code 1.
    const Caso casos[] = {
        {"3", {QStringLiteral("3|165/80"), QStringLiteral("1|175/70")}},
        {"4", {QStringLiteral("2|185/65")}},
        {"", {QStringLiteral("3|165/80"), QStringLiteral("1|175/70"), QStringLiteral("2|185/65")}},
        // A report's leftover condition is no rim: it restricts nothing and never reaches the statement.
        {"3 OR 1=1", {QStringLiteral("3|165/80"), QStringLiteral("1|175/70"), QStringLiteral("2|185/65")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        // The lookup takes its rim from this global while opening, so it must be set before
        // abre().
        filtro_relatorio = QString::fromLatin1(c.filtro);
        // Both return values are emptied so that nothing chosen in an earlier round is present
        // when the next lookup opens.
        texto_retorno.clear();
        codigo_retorno = 0;
        auto j = abre(QStringLiteral("frmcons_pneu_tamanho"));
        Driver d(j.get());
        EXPECT_EQ(test::linhasGrade(j.get()), c.linhas);
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    // The filter outlives the window that used it, so the last case's text is removed.
    filtro_relatorio.clear();
}

TEST_F(PneuTest, ATypedDigitSearchesTheDescriptionAndTheOwnWindowListsEveryRim) {
    tamanho(1, "175/70", 3);
    tamanho(2, "185/65", 4);
    // Rim 3 is set on purpose: opened from its own registration window, the lookup must ignore it
    // and still show the size on rim 4.
    filtro_relatorio = QStringLiteral("3");
    auto j = abre(QStringLiteral("frmcad_pneu_tamanho"));
    Driver d(j.get());
    QStringList vistas;
    const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("sbconsulta")); },
                                                 {[&](Driver& c) {
                                                     // Copied while the lookup is open, because its grid
                                                     // can no longer be read once the choice closes it.
                                                     vistas = test::linhasGrade(c.janela());
                                                     test::comJanelas(
                                                         [&] {
                                                             QTest::keyClick(c.controle<QTableView>(
                                                                                 QStringLiteral("dbconsulta")),
                                                                             '1');
                                                         },
                                                         {[](Driver& p) {
                                                             // Together with the digit that opened the prompt
                                                             // this searches for "18". 175/70 sorts before it and
                                                             // 185/65 begins with it, so the cursor goes to code
                                                             // 2.
                                                             QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")),
                                                                              QStringLiteral("8"));
                                                             p.tecla(Qt::Key_Return);
                                                         }});
                                                     EXPECT_TRUE(c.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
                                                     // Code 2 is found although the digits typed were 1
                                                     // and 8, so the search ran on the description and
                                                     // not on the code.
                                                     EXPECT_EQ(test::codigoAtual(c.janela()), QStringLiteral("2"));
                                                     c.clica(QStringLiteral("btnselecionar"));
                                                 }});
    // The search prompt is missing from this list because the inner comJanelas call dealt with it.
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_pneu_tamanho")});
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("1|175/70"), QStringLiteral("2|185/65")}));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("185/65"));
    // The rim's name was never typed; it comes along with the size that was loaded.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_aro")), QStringLiteral("ARO 14"));
}

TEST_F(PneuTest, OnlyARimOfThisCompanyIsTakenAndASizeNeedsOne) {
    struct Caso {
        const char* digitado;
        const char* codigo;
        const char* nome;
    };
    // Rim 3 belongs to this company, 8 belongs to company 2 and 9 does not exist. The last two
    // must behave alike: code and name are both emptied.
    for (const Caso& c : {Caso{"3", "3", "ARO 13"}, Caso{"8", "", ""}, Caso{"9", "", ""}}) {
        SCOPED_TRACE(c.digitado);
        auto j = abre(QStringLiteral("frmcad_pneu_tamanho"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("175/70 r13"));
        d.digita(QStringLiteral("edtaro"), QString::fromLatin1(c.digitado));
        // Leaving the rim field is what makes the window look the code up.
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QStringLiteral("edtaro")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_aro")), QString::fromLatin1(c.nome));
        d.clica(QStringLiteral("btngravar"));
        // An empty expected code marks a rim that is refused; the accepted one is saved and its
        // round ends here.
        if (*c.codigo) {
            EXPECT_EQ(test::mensagens(), QStringList());
            // The accepted case runs first with a table still empty, so exactly one row is
            // expected. It carries company 1, and the typed "r13" has become "R13".
            EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, DESCRICAO, ARO, INATIVO FROM CAD_PNEU_TAMANHO")),
                      QStringList{QStringLiteral("1|175/70 R13|3|1")});
            continue;
        }
        // Left, the code nothing holds was said; the save then asks for the rim.
        const QStringList vistas = test::mensagens();
        // One message comes from leaving the field and one from the save. The assertion stops the
        // test before a shorter list is indexed.
        ASSERT_EQ(vistas.size(), 2);
        EXPECT_TRUE(vistas[0].endsWith(QStringLiteral(" não Informado ou Inexistente. Verifique..."))) << vistas[0].toStdString();
        EXPECT_TRUE(vistas[1].contains(QStringLiteral("Aro do Pneu não informado"))) << vistas[1].toStdString();
        EXPECT_EQ(d.focado(), QStringLiteral("edtaro"));
    }
    // F4 in the rim field opens nothing: only its button does.
    auto j = abre(QStringLiteral("frmcad_pneu_tamanho"));
    Driver d(j.get());
    d.foca(QStringLiteral("edtaro"));
    // An empty list of window names is the proof that the key opened nothing.
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F4); }), QStringList());
}

}  // namespace
}  // namespace zx
