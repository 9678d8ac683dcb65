// The software house's one row, corrected through its window: the CNPJ or CPF checked and stored
// formatted, the required columns, the optional lower-case addresses, the administrator's
// password on every save (after "Limpar" too), the row hash, and no new row nor deletion.

#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>

#include <string>

namespace zx {
namespace {

using test::Driver;

// Drives the registration window through clicks, typing and focus moves, then checks the messages
// shown and the CAD_SOFTWARE_HOUSE row read back by SQL. The fixture puts known values in row 1
// and replaces the password prompt with a hook that counts requests and answers from senha_certa.
// A test opens the window, hands it to a Driver and clicks btnalterar before typing, because the
// row opens read-only. Reading test::mensagens() also empties it, so a check sees just the
// messages since the previous one.
const QString kSwhTela = QStringLiteral("frmcad_software_house");

class SoftwareHouseTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // Off by default, so tests that save are not stopped by the password; the password test
        // turns it on itself.
        usa_senha_prevencao_tela = false;
        permite_gravar_tela = true;
        // Stands in for the password window. It reads senha_certa when called, so a test can
        // change the answer between two saves without installing the hook again.
        mostra_senha_prevencao = [this] {
            ++pedidos_senha;
            senha_prevencao_confirmada = senha_certa;
        };
        // The known CNPJ is the "earlier value" a refused number must leave in place.
        executa(
            "UPDATE CAD_SOFTWARE_HOUSE SET CNPJ = '11.444.777/0001-61', EMAIL = 'a@b.com.br', "
            "HOME_PAGE = 'www.b.com.br' WHERE CADASTRO = 1");
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed; a
        // later call would use a dangling pointer.
        mostra_senha_prevencao = nullptr;
        // This global outlives the fixture, and the password test leaves it true.
        usa_senha_prevencao_tela = false;
        test::CadastroTest::TearDown();
    }
    // The name goes into the SQL text as it stands, so pass a plain column name. With no row 1,
    // value(0) gives an empty string instead of failing on an index.
    QString coluna(const char* nome) {
        return linhas(QStringLiteral("SELECT %1 FROM CAD_SOFTWARE_HOUSE WHERE CADASTRO = 1")
                          .arg(QLatin1String(nome)))
            .value(0);
    }
    // Starts at zero for each test, since the framework builds a new fixture every time; a loop
    // inside one test has to reset it by hand.
    int pedidos_senha = 0;
    bool senha_certa = false;
};

// Takes one window through shown, being changed and cleared, then deletes the row and opens a
// second window to see what "Alterar" does without it.
TEST_F(SoftwareHouseTest, TheRowOpensReadOnlyAndLimparNeverStartsANewOne) {
    auto j = abre(kSwhTela);
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtcnpj")), QStringLiteral("11.444.777/0001-61"));
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtnome"))->isReadOnly());
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_FALSE(d.visivel(QStringLiteral("btnexcluir")));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcadastro")));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_FALSE(d.controle<QLineEdit>(QStringLiteral("edtnome"))->isReadOnly());
    EXPECT_EQ(d.focado(), QStringLiteral("edtnome"));
    d.digita(QStringLiteral("edtnome"), QStringLiteral("outra"));
    d.clica(QStringLiteral("btnlimpar"));
    // The stored row again, read-only; nothing written, no row added.
    EXPECT_EQ(d.texto(QStringLiteral("edtcnpj")), QStringLiteral("11.444.777/0001-61"));
    // Compared in upper case because typed names are folded: a surviving "outra" would read
    // "OUTRA".
    EXPECT_NE(d.texto(QStringLiteral("edtnome")), QStringLiteral("OUTRA"));
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtnome"))->isReadOnly());
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    // F10 is the save key; with btngravar disabled it must write nothing and show no message.
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_SOFTWARE_HOUSE")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(test::mensagens(), QStringList());

    // Without the row, "Alterar" says so: the window never makes it.
    executa("DELETE FROM CAD_SOFTWARE_HOUSE");
    auto k = abre(kSwhTela);
    Driver dk(k.get());
    dk.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(
        test::mensagens(),
        QStringList{QStringLiteral(
            "Atenção: Cadastro da Software House não Informado ou Inexistente. Verifique...")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_SOFTWARE_HOUSE")),
              QStringList{QStringLiteral("0")});
}

// For a refused number, gravado is the CNPJ already in the row, not a form of what was typed.
struct CasoCnpj {
    const char* digitado;
    const char* gravado;
    bool recusado;
};

// The digit count picks the mask: 14 digits become 11.222.333/0001-81, 11 become 529.982.247-25.
// The refused numbers differ from the accepted ones in the last digit alone, so only the check
// digit can be the reason.
TEST_F(SoftwareHouseTest, TheCnpjOrCpfIsStoredFormattedAndAWrongCheckDigitKeepsTheEarlierValue) {
    const CasoCnpj casos[] = {
        {"11222333000181", "11.222.333/0001-81", false},
        {"52998224725", "529.982.247-25", false},
        {"11222333000182", "11.444.777/0001-61", true},
        {"52998224724", "11.444.777/0001-61", true},
    };
    for (const CasoCnpj& c : casos) {
        SCOPED_TRACE(c.digitado);
        // An accepted case stores its own number; without this reset the third case would find
        // 529.982.247-25 as the earlier value.
        executa("UPDATE CAD_SOFTWARE_HOUSE SET CNPJ = '11.444.777/0001-61' WHERE CADASTRO = 1");
        auto j = abre(kSwhTela);
        Driver d(j.get());
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QStringLiteral("edtcnpj"), QString::fromLatin1(c.digitado));
        // Leaving the field is what runs the check and the formatting, before any save.
        d.foca(QStringLiteral("edtinscricao_estadual"));
        if (c.recusado) {
            EXPECT_EQ(
                test::mensagens(),
                QStringList{QStringLiteral("Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique...")});
            EXPECT_EQ(d.focado(), QStringLiteral("edtcnpj"));
            // The earlier number shown again, whole, ready to be typed over.
            EXPECT_EQ(d.controle<QLineEdit>(QStringLiteral("edtcnpj"))->selectedText(),
                      QStringLiteral("11.444.777/0001-61"));
        } else {
            EXPECT_EQ(d.texto(QStringLiteral("edtcnpj")), QString::fromLatin1(c.gravado));
        }
        // Saving works after a refusal too, because the field holds the earlier valid number
        // again; no second message may appear.
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(coluna("CNPJ"), QString::fromLatin1(c.gravado));
    }
}

struct CasoExigido {
    const char* edit;
    const char* rotulo;
};

// Each required column left blank stops the save with its own message and the focus on it.
TEST_F(SoftwareHouseTest, EachBlankRequiredColumnStopsTheSaveOnItsField) {
    // The labels hold accents and are read as UTF-8 when the expected message is built.
    const CasoExigido casos[] = {
        {"edtnome", "Nome da Software House"},
        {"edtendereco", "Endereço da Software House"},
        {"edtbairro", "Bairro da Software House"},
        {"edtnome_cidade", "Nome da Cidade da Software House"},
        {"edtestado", "Estado da Software House"},
        {"edtcnpj", "CNPJ da Software House"},
        {"edtinscricao_estadual", "Inscrição Estadual da Software House"},
        {"edtinscricao_municipal", "Inscrição Municipal da Software House"},
    };
    // Whole rows are compared, so a stopped save that changed some other column would show. One
    // snapshot serves the loop because no case may write.
    const QStringList antes = linhas(QStringLiteral("SELECT * FROM CAD_SOFTWARE_HOUSE"));
    for (const CasoExigido& c : casos) {
        SCOPED_TRACE(c.edit);
        auto j = abre(kSwhTela);
        Driver d(j.get());
        d.clica(QStringLiteral("btnalterar"));
        // A single space counts as blank. For edtcnpj this must give the required-field message,
        // not the invalid-number one.
        d.digita(QString::fromLatin1(c.edit), QStringLiteral(" "));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção Exclusão: ") + QString::fromUtf8(c.rotulo) +
                              QStringLiteral(" não informado. Preencha o campo para poder salvar "
                                             "o registro...")});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.edit));
        EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM CAD_SOFTWARE_HOUSE")), antes);
    }
}

TEST_F(SoftwareHouseTest, EmailAndHomePageMayBeEmptyAndAreKeptInLowerCase) {
    struct Caso {
        const char* email;
        const char* home_page;
        const char* gravado;
    };
    const Caso casos[] = {
        {"", "", "<null>|<null>"},
        {"Suporte@Zentorix.COM.br", "WWW.Zentorix.com.BR",
         "suporte@zentorix.com.br|www.zentorix.com.br"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.gravado);
        auto j = abre(kSwhTela);
        Driver d(j.get());
        d.clica(QStringLiteral("btnalterar"));
        // The first pair spells out its type so that the second can be written as bare braces.
        for (const auto& [edit, texto] : {std::pair<const char*, const char*>{"edtemail", c.email},
                                          {"edthome_page", c.home_page}}) {
            d.foca(QString::fromLatin1(edit));
            // Cleared by hand first, so the case with empty text really empties the field instead
            // of depending on what typing nothing does.
            d.controle<QLineEdit>(QString::fromLatin1(edit))->selectAll();
            d.tecla(Qt::Key_Delete);
            d.digita(QString::fromLatin1(edit), QString::fromLatin1(texto));
        }
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        // NULL and an empty string both read as <null>, so either way of storing an empty address
        // passes.
        EXPECT_EQ(
            linhas(QStringLiteral(
                "SELECT COALESCE(NULLIF(EMAIL, ''), '<null>'), COALESCE(NULLIF(HOME_PAGE, ''), "
                "'<null>') FROM CAD_SOFTWARE_HOUSE")),
            QStringList{QString::fromLatin1(c.gravado)});
    }
}

// The row always exists: a save after "Limpar" asks the password as the first one does.
TEST_F(SoftwareHouseTest, EverySaveAsksTheAdministratorsPasswordAfterLimparToo) {
    for (const bool limpa : {false, true}) {
        SCOPED_TRACE(limpa ? "after Limpar" : "first");
        usa_senha_prevencao_tela = true;
        // Reset on each pass, or the second pass would start counting from 2.
        pedidos_senha = 0;
        senha_certa = false;
        auto j = abre(kSwhTela);
        Driver d(j.get());
        if (limpa) {
            d.clica(QStringLiteral("btnlimpar"));
        }
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("zona 7"));
        d.clica(QStringLiteral("btngravar"));
        // The wrong password is asked for once and BAIRRO stays unwritten.
        EXPECT_EQ(pedidos_senha, 1);
        EXPECT_NE(coluna("BAIRRO"), QStringLiteral("ZONA 7"));
        senha_certa = true;
        // Saved again without another "Alterar": the refusal left the row in change with the typed
        // text intact, and the password is asked for anew.
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(pedidos_senha, 2);
        EXPECT_EQ(coluna("BAIRRO"), QStringLiteral("ZONA 7"));
        // Puts the old value back; otherwise the next pass would find ZONA 7 already stored and
        // its first check would fail.
        executa("UPDATE CAD_SOFTWARE_HOUSE SET BAIRRO = 'CENTRO'");
    }
}

// Ctrl+H lists the row's audit lines; F2 opens the product lookup; the caption comes back.
TEST_F(SoftwareHouseTest, CtrlHAndF2OpenTheirScreensAndTheCaptionReturns) {
    struct Caso {
        const char* tela;
        int tecla;
        Qt::KeyboardModifiers mods;
    };
    const Caso casos[] = {{"frmcons_historico_sistema", Qt::Key_H, Qt::ControlModifier},
                          {"frmcons_produto_individual", Qt::Key_F2, Qt::NoModifier}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        auto j = abre(kSwhTela);
        Driver d(j.get());
        // Must exist before the key is pressed, as it takes the place of the screen that the key
        // opens and counts the openings.
        test::TelaSubstituta tela(QString::fromLatin1(c.tela));
        d.foca(QStringLiteral("edtnome"));
        d.tecla(c.tecla, c.mods);
        EXPECT_EQ(tela.aberturas, 1);
        // The opened screen may change the global caption, so it is compared with this window's
        // title after the return.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        // Just the history screen is given a filter to check, on the row's own code, 1.
        if (c.tecla == Qt::Key_H) {
            EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[CADASTRO] = [1]")))
                << filtro_relatorio.toStdString();
        }
    }
}

// A stored row that no longer matches its hash is saved, and its hash marked broken.
TEST_F(SoftwareHouseTest, ARowNoLongerMatchingItsHashIsSavedWithTheBrokenMark) {
    // A made-up hash and count that cannot belong to the row's contents.
    executa("UPDATE CAD_SOFTWARE_HOUSE SET HASH_MD5 = 'ABCDEF', HASH_MD5_QUANTIDADE = 12");
    auto j = abre(kSwhTela);
    Driver d(j.get());
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtinscricao_municipal"), QStringLiteral("12345"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The new value is stored, while 0 in both hash columns is the broken mark.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT INSCRICAO_MUNICIPAL, HASH_MD5, HASH_MD5_QUANTIDADE FROM CAD_SOFTWARE_HOUSE")),
        QStringList{QStringLiteral("12345|0|0")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Alteração|CAD_SOFTWARE_HOUSE")});
}

}  // namespace
}  // namespace zx
