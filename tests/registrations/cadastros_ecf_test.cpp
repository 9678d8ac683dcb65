// The fiscal printer catalogues' own rules (the family's are in the family tables): opening on
// the lookup, typed brand codes, the lookups' typed searches and restarts, the ECF code's six
// characters and its lookup left with a code, the code fields of another catalogue, the walk by
// text, the password rule; and the software house's one row.

#include "app/registro_telas.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <string>

namespace zx {
namespace {

using test::Driver;

// Each name serves twice: abre() builds the window from it, and some tests look it up in the NOME
// column of CAD_TELA_SISTEMA, so the text has to match both the registered screen and the stored
// row.
const QString kEcfMarca = QStringLiteral("frmcad_marca_impressora_fiscal");
const QString kEcfModelo = QStringLiteral("frmcad_modelo_impressora_fiscal");
const QString kEcfIdentificacao = QStringLiteral("frmcad_identificacao_ecf");

// The helpers write rows straight into the tables, so they neither pass through the windows'
// checks nor move the generators. A model names its brand and an ECF code names its model, which
// is why the tests insert in the order marca(), modelo(), ecf().
class CadastrosEcfTest : public test::CadastroTest {
protected:
    // The base class registers the screens first. Then the password prompt is replaced by a hook
    // that counts the request and answers with senha_certa through senha_prevencao_confirmada, so
    // no real prompt has to be driven. The requirement itself starts switched off, and a test that
    // needs it turns it on.
    void SetUp() override {
        test::CadastroTest::SetUp();
        usa_senha_prevencao_tela = false;
        mostra_senha_prevencao = [this] {
            ++pedidos_senha;
            senha_prevencao_confirmada = senha_certa;
        };
    }
    // The hook captures this fixture, which is destroyed after its test, so the global must be
    // emptied here or a later call would reach a dead object.
    void TearDown() override {
        mostra_senha_prevencao = nullptr;
        usa_senha_prevencao_tela = false;
        test::CadastroTest::TearDown();
    }
    // INATIVO is stored as text: '2' marks an inactive brand and '1' an active one.
    void marca(int codigo, const char* descricao, bool inativa = false) {
        executa("INSERT INTO CAD_MARCA_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES (" +
                std::to_string(codigo) + ", '" + descricao + "', '" + (inativa ? "2" : "1") + "')");
    }
    // The brand marca_ has to be stored already. The trailing underscore keeps the parameter from
    // hiding the marca() method.
    void modelo(int codigo, const char* descricao, int marca_) {
        executa(
            "INSERT INTO CAD_MODELO_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, "
            "MARCA_IMPRESSORA_FISCAL, INATIVO) "
            "VALUES (" +
            std::to_string(codigo) + ", '" + descricao + "', " + std::to_string(marca_) + ", '1')");
    }
    // The code goes in between quotes because this key is text, while the model's number is
    // spliced in bare.
    void ecf(const char* codigo, int modelo_, const char* versao) {
        executa(
            std::string("INSERT INTO CAD_IDENTIFICACAO_ECF (CADASTRO, MODELO_IMPRESSORA_FISCAL, "
                        "VERSAO_SOFTWARE_BASICO) VALUES ('") +
            codigo + "', " + std::to_string(modelo_) + ", '" + versao + "')");
    }
    // The key makes the lookup open its search prompt, so callers wrap this in comJanelas() with
    // prompt() as the handler that answers it.
    static void teclaGrade(QWidget* j, char c) {
        QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), c);
    }
    // The prompt a typed character opens: the rest typed after it, then Enter.
    static std::function<void(Driver&)> prompt(const QString& primeiro, const QString& resto) {
        // Both texts are captured by copy because the handler runs after prompt() has returned.
        // The first character must already be in the field, and the rest is typed behind it: "B"
        // and then "ET" search for "BET".
        return [primeiro, resto](Driver& p) {
            EXPECT_EQ(p.texto(QStringLiteral("edtprocura")), primeiro);
            QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), resto);
            p.tecla(Qt::Key_Return);
        };
    }
    // Counts the calls of the hook set in SetUp(); the password test sets it back to zero for each
    // window.
    int pedidos_senha = 0;
    // What the hook answers: false plays a refused password, true an accepted one.
    bool senha_certa = false;
};

// Opened from the support menu, the brand registration shows its lookup first.
TEST_F(CadastrosEcfTest, TheBrandWindowOpensOnItsLookupAndSairNovoOrAChoiceDecide) {
    // Brand 4 is the row the lookup can choose. The generator stands at 6, so the next code is 7,
    // which is what "Novo" has to show.
    marca(4, "BEMATECH");
    executa("ALTER SEQUENCE CAD_MARCA_IMPRESSORA_FISCAL RESTART WITH 6");
    struct Caso {
        const char* botao;
        bool aberta;
        const char* codigo;
        const char* descricao;
        bool somente_leitura;
    };
    const Caso casos[] = {
        {"btnSair", false, "", "", false},
        {"btnnovo", true, "7", "", false},  // the generator's preview
        {"btnselecionar", true, "4", "BEMATECH", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        // Set again on each pass because opening the window uses the flag up, as the check further
        // down confirms.
        mostra_botao_novo_consulta = true;
        auto j = abre(kEcfMarca);
        const QString botao = QString::fromLatin1(c.botao);
        // show() brings up the lookup, and the handler presses the button under test there. The
        // names of the windows met come back in vistas, so a second, unexpected window would fail
        // the comparison.
        const QStringList vistas =
            test::comJanelas([&] { j->show(); }, {[&](Driver& l) {
                                 EXPECT_TRUE(l.visivel(QStringLiteral("btnnovo")));
                                 l.clica(botao);
                             }});
        EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_marca_impressora_fiscal")});
        // Pending events are delivered before visibility is read, so that a close still queued by
        // the choice made in the lookup has taken effect.
        QCoreApplication::processEvents();
        EXPECT_EQ(j->isVisible(), c.aberta);
        EXPECT_FALSE(mostra_botao_novo_consulta);
        // After "Sair" the registration is closed, so there are no fields left to check.
        if (!c.aberta) {
            continue;
        }
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString::fromLatin1(c.descricao));
        // A chosen brand arrives locked, with its description read-only and "Gravar" disabled,
        // while a new one can be typed and saved at once.
        EXPECT_EQ(d.controle<QLineEdit>(QStringLiteral("edtdescricao"))->isReadOnly(),
                  c.somente_leitura);
        EXPECT_EQ(d.habilitado(QStringLiteral("btngravar")), !c.somente_leitura);
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

TEST_F(CadastrosEcfTest, ABrandCodeBelowTheGeneratorIsKeptAndAtOrAboveItReplacedAtTheSave) {
    struct Caso {
        const char* digitado;
        const char* gravado;
    };
    // With the generator at 10 the next code is 11. Code 4 lies below and is kept, and 15 lies
    // above and becomes 11. A typed 11 gives 11 whether it is kept or replaced.
    const Caso casos[] = {{"4", "4"}, {"11", "11"}, {"15", "11"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The save of an earlier pass leaves a row and may move the generator. Without both
        // resets, the expected 10 and 11 would hold for the first pass at most.
        executa("DELETE FROM CAD_MARCA_IMPRESSORA_FISCAL");
        executa("ALTER SEQUENCE CAD_MARCA_IMPRESSORA_FISCAL RESTART WITH 10");
        auto j = abre(kEcfMarca);
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.digitado));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("daruma"));
        // Nothing is taken from the generator before the save.
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT GEN_ID(CAD_MARCA_IMPRESSORA_FISCAL, 0) FROM RDB$DATABASE")),
                  QStringList{QStringLiteral("10")});
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        // The description was typed as "daruma" and must be stored in capitals, with the brand
        // active by default.
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_MARCA_IMPRESSORA_FISCAL")),
                  QStringList{QString::fromLatin1(c.gravado) + QStringLiteral("|DARUMA|1")});
    }
}

// A digit searches the codes from the one typed, a letter the descriptions; inactive brands
// stay hidden.
TEST_F(CadastrosEcfTest, ADigitOrALetterTypedInTheBrandLookupSearchesFromWhatWasTyped) {
    // The names are in alphabetical order, so codes 1 to 12 follow the same order as the
    // descriptions, and a search by either column can be followed by counting along this list.
    const char* const nomes[] = {"ALFA", "BEMATECH", "BETA",  "DARUMA", "ELGIN", "EPSON",
                                 "GAMA", "SWEDA",    "TANCA", "URANO",  "YANCO", "ZEBRA"};
    int n = 0;
    for (const char* nome : nomes) {
        ++n;
        marca(n, nome, n == 8);  // SWEDA, code 8, inactive
    }
    struct Caso {
        char tecla;
        const char* resto;
        bool descricao;  // the description box afterwards
        const char* primeira;
        const char* segunda;
    };
    // From 7 the next row is 9, because 8 is inactive. "BET" passes over BEMATECH and starts at
    // BETA. "S" would land on SWEDA, which is hidden, so the list starts at TANCA. These searches
    // leave fewer than ten rows and still stand, unlike the text handed over at opening in the
    // next test.
    const Caso casos[] = {
        {'7', "", false, "7|GAMA", "9|TANCA"},
        {'b', "ET", true, "3|BETA", "4|DARUMA"},
        {'s', "", true, "9|TANCA", "10|URANO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecla);
        // The lookup takes its starting text and code from these globals as it opens, so leftovers
        // would move the list before any key is typed.
        texto_retorno.clear();
        codigo_retorno = 0;
        auto j = abre(QStringLiteral("frmcons_marca_impressora_fiscal"));
        Driver d(j.get());
        // The prompt shows the typed character in capitals, so 'b' is expected as "B"; a digit
        // stays as it is.
        const QString primeiro = QString(QChar::fromLatin1(c.tecla)).toUpper();
        const QStringList vistas =
            test::comJanelas([&] { teclaGrade(j.get(), c.tecla); },
                             {prompt(primeiro, QString::fromLatin1(c.resto))});
        EXPECT_EQ(vistas, QStringList{QStringLiteral("frmConsulta")});
        EXPECT_EQ(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked(), c.descricao);
        const QStringList l = test::linhasGrade(j.get());
        // Stops the test here when rows are missing, since the next lines read l[0] and l[1]
        // directly.
        ASSERT_GE(l.size(), 2);
        EXPECT_EQ(l[0], QString::fromLatin1(c.primeira));
        EXPECT_EQ(l[1], QString::fromLatin1(c.segunda));
        EXPECT_FALSE(l.contains(QStringLiteral("8|SWEDA")));
    }
}

// A search text matching fewer rows than the lookup's minimum lists from the top, with no text.
TEST_F(CadastrosEcfTest, BelowTheMinimumRowsTheLookupSearchesAgainWithoutText) {
    struct Caso {
        const char* tela;
        int minimo;
    };
    // The brands must come first. The model case adds "ZZ MARCA" to the brand table, and that
    // extra row would bring the brand search from "M03" up from 9 rows to the minimum of 10, so it
    // would no longer start again.
    const Caso casos[] = {{"frmcons_marca_impressora_fiscal", 10},
                          {"frmcons_modelo_impressora_fiscal", 19}};
    for (const Caso& c : casos) {
        const bool modelos = QByteArray(c.tela).contains("modelo");
        if (modelos) {
            marca(99, "ZZ MARCA");
        }
        // One row more than the minimum is stored. For brands that is 11: "M02" finds 10 and
        // stands, while "M03" finds 9 and falls back to the top. For models it is 20 rows, giving
        // 19 and 18.
        for (int i = 1; i <= c.minimo + 1; ++i) {
            // The zero keeps text order equal to code order; without it "M2" would sort after
            // "M10" and the counts above would not hold.
            const std::string nome = "M" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            if (modelos) {
                modelo(i, nome.c_str(), 99);
            } else {
                marca(i, nome.c_str());
            }
        }
        // From row 2 exactly the minimum comes: the search stands; from row 3 one fewer.
        for (const auto& [semente, primeira] :
             {std::pair<const char*, const char*>{"M02", "2|M02"}, {"M03", "1|M01"}}) {
            SCOPED_TRACE(std::string(c.tela) + " " + semente);
            // This global is the search text the lookup opens with, in place of one typed in the
            // prompt.
            texto_retorno = QString::fromLatin1(semente);
            codigo_retorno = 0;
            auto j = abre(QString::fromLatin1(c.tela));
            Driver d(j.get());
            // value(0) gives an empty text for an empty grid, so that case fails the comparison
            // instead of reading past the end.
            EXPECT_EQ(test::linhasGrade(j.get()).value(0), QString::fromLatin1(primeira));
        }
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

// A refusal can come at two moments. A code too short is refused at the save, and one too long
// already as its field is left, which na_saida marks.
struct CasoCodigoEcf {
    const char* digitado;
    const char* gravado;    // "" refused
    bool na_saida = false;  // refused as the code is left (longer than the column keeps)
};

TEST_F(CadastrosEcfTest, AnEcfCodeMustHaveSixCharactersOnceItsBlanksAreCut) {
    marca(1, "BEMATECH");
    modelo(1, "MP-4200 TH FI", 1);
    // The length counts after trimming: "  be0106  " is ten characters as typed but becomes the
    // valid "BE0106", while " BE01 " is six as typed and has four left, so it is refused.
    // "BE01061" has seven even without blanks.
    const CasoCodigoEcf casos[] = {
        {"BE0105", "BE0105"}, {"  be0106  ", "BE0106"}, {"BE010", ""},
        {" BE01 ", ""},       {"BE01061", "", true},
    };
    for (const CasoCodigoEcf& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The query after the save reads the whole table, so a row accepted on an earlier pass
        // would show up in this one's result.
        executa("DELETE FROM CAD_IDENTIFICACAO_ECF");
        auto j = abre(kEcfIdentificacao);
        Driver d(j.get());
        EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.digitado));
        d.foca(QStringLiteral("edtmodelo_impressora_fiscal"));
        // The message and the focus going back to the code end this case, since the other fields
        // and the save are not reached.
        if (c.na_saida) {
            EXPECT_EQ(test::mensagens(),
                      QStringList{QStringLiteral("Atenção: O Código de Identificação ECF é "
                                                 "Composto por 06 Dígitos. Verifique...")});
            EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
            continue;
        }
        d.digita(QStringLiteral("edtmodelo_impressora_fiscal"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtversao_software_basico"), QStringLiteral("01.00.01"));
        // Leaving the model's code fills this field with the brand and the model description
        // joined by a slash.
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_modelo_impressora")),
                  QStringLiteral("BEMATECH / MP-4200 TH FI"));
        d.clica(QStringLiteral("btngravar"));
        const bool aceito = *c.gravado != '\0';
        EXPECT_EQ(test::mensagens(),
                  aceito ? QStringList()
                         : QStringList{QStringLiteral(
                               "Atenção: O Código de Identificação ECF é Composto por 06 "
                               "Dígitos. Verifique...")});
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT CADASTRO, MODELO_IMPRESSORA_FISCAL, VERSAO_SOFTWARE_BASICO FROM "
                      "CAD_IDENTIFICACAO_ECF")),
                  aceito
                      ? QStringList{QString::fromLatin1(c.gravado) + QStringLiteral("|1|01.00.01")}
                      : QStringList());
        if (!aceito) {
            // Refused before anything is posted: the typing stays, the focus on the code.
            EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
            EXPECT_EQ(d.texto(QStringLiteral("edtversao_software_basico")),
                      QStringLiteral("01.00.01"));
        }
    }
}

// Left with "Sair" after a code was typed in its search, the ECF lookup hands the code over:
// a stored one is loaded, another starts a new record; "Novo" starts an empty one.
TEST_F(CadastrosEcfTest, TheEcfLookupLeftWithATypedCodeLoadsItOrStartsANewRecord) {
    marca(1, "EPSON");
    modelo(3, "TM-T81 FBIII", 1);
    ecf("EP0101", 3, "01.00.00");
    struct Caso {
        const char* digitado;  // after the "E" that opens the prompt
        const char* botao;
        const char* codigo;
        const char* versao;
        bool existente;
    };
    // "P0101" completes the prompt to "EP0101", which is stored and gets loaded. "EP0199" is not
    // stored, and the new record starts with its code field empty rather than holding the typed
    // text. "Novo" gives the same empty record even though the code typed before it exists.
    const Caso casos[] = {
        {"P0101", "btnSair", "EP0101", "01.00.00", true},
        {"P0199", "btnSair", "", "", false},
        {"P0101", "btnnovo", "", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + " " + c.botao);
        const QString botao = QString::fromLatin1(c.botao);
        // Through the code search: the typed text is the code.
        mostra_botao_novo_consulta = true;
        auto k = abre(kEcfIdentificacao);
        // The calls are nested because the windows are: the outer one handles the lookup opened by
        // show(), the inner one the prompt opened from that lookup's grid. The prompt is therefore
        // not part of vistas.
        const QStringList vistas = test::comJanelas(
            [&] { k->show(); }, {[&](Driver& l) {
                test::comJanelas(
                    [&] { QTest::keyClick(l.achaControle(QStringLiteral("dbconsulta")), 'E'); },
                    {prompt(QStringLiteral("E"), QString::fromLatin1(c.digitado))});
                // Pressed once the inner call has returned, when the prompt has been answered and
                // the lookup holds the typed code.
                l.clica(botao);
            }});
        EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_identificacao_ecf")});
        QCoreApplication::processEvents();
        ASSERT_TRUE(k->isVisible());
        Driver d(k.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtversao_software_basico")),
                  QString::fromLatin1(c.versao));
        // A loaded code can be unlocked but not saved yet, and a new record is the other way
        // round.
        EXPECT_EQ(d.habilitado(QStringLiteral("btnalterar")), c.existente);
        EXPECT_EQ(d.habilitado(QStringLiteral("btngravar")), !c.existente);
    }
}

// The code field of another catalogue: typed, a stored code fills its description and an
// unknown one clears both; F4 there opens that catalogue's lookup only while the row may be
// changed, seeded with the description shown (the brand's) or with nothing (the model's).
TEST_F(CadastrosEcfTest, TheBrandAndModelFieldsFillTheirDescriptionsAndOpenTheirLookups) {
    marca(2, "DARUMA");
    modelo(5, "FS700", 2);
    struct Caso {
        QString tela;
        const char* campo;
        const char* nome;
        const char* digitado;
        const char* mostrado;
        const char* consulta;
        const char* semente;
        const char* saida;  // the field left for
    };
    const Caso casos[] = {
        {kEcfModelo, "edtmarca_impressora_fiscal", "edtdescricao_marca_impressora", "2", "DARUMA",
         "frmcons_marca_impressora_fiscal", "DARUMA", "edtdescricao"},
        {kEcfModelo, "edtmarca_impressora_fiscal", "edtdescricao_marca_impressora", "3", "",
         "frmcons_marca_impressora_fiscal", "", "edtdescricao"},
        {kEcfIdentificacao, "edtmodelo_impressora_fiscal", "edtdescricao_modelo_impressora", "5",
         "DARUMA / FS700", "frmcons_modelo_impressora_fiscal", "", "edtversao_software_basico"},
        {kEcfIdentificacao, "edtmodelo_impressora_fiscal", "edtdescricao_modelo_impressora", "6",
         "", "frmcons_modelo_impressora_fiscal", "", "edtversao_software_basico"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela.toStdString() + " " + c.digitado);
        auto j = abre(c.tela);
        Driver d(j.get());
        const QString campo = QString::fromLatin1(c.campo);
        // The code is looked up when its field is left, hence the move to another field before the
        // description is read.
        d.digita(campo, QString::fromLatin1(c.digitado));
        d.foca(QString::fromLatin1(c.saida));
        EXPECT_EQ(d.texto(QString::fromLatin1(c.nome)), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(d.texto(campo), *c.mostrado ? QString::fromLatin1(c.digitado) : QString());
        // An unknown code is said.
        const QStringList ditas = test::mensagens();
        // Reading the messages also removes them, which is why the check after the loop can expect
        // none although codes 3 and 6 each raised one.
        EXPECT_EQ(ditas.size(), *c.mostrado ? 0 : 1);
        EXPECT_TRUE(*c.mostrado || ditas.value(0).endsWith(QStringLiteral(" não Informado ou Inexistente. Verifique...")));
        test::TelaSubstituta consulta(QString::fromLatin1(c.consulta), 2);
        d.foca(campo);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QString::fromLatin1(c.semente));
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

// F3 in the brand field opens the brand registration; afterwards the model window's own screen
// is the current one again. On a stored model not unlocked by "Alterar", F4 opens nothing.
TEST_F(CadastrosEcfTest, F3OpensTheBrandRegistrationAndF4WaitsForAlterar) {
    marca(2, "DARUMA");
    modelo(5, "FS700", 2);
    // The screen's number is read from the database, to compare with tela_sistema_atual after F3.
    const QStringList codigo =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '") + kEcfModelo +
               QStringLiteral("'"));
    ASSERT_EQ(codigo.size(), 1);
    auto j = abre(kEcfModelo);
    Driver d(j.get());
    {
        test::TelaSubstituta cadastro(kEcfMarca);
        d.foca(QStringLiteral("edtmarca_impressora_fiscal"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(tela_sistema_atual, codigo[0].toInt());
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
    // Loads the stored model, which arrives locked. This is the state in which F4 must do nothing.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtdescricao"));
    ASSERT_EQ(d.texto(QStringLiteral("edtdescricao_marca_impressora")), QStringLiteral("DARUMA"));
    test::TelaSubstituta consulta(QStringLiteral("frmcons_marca_impressora_fiscal"), 2);
    for (const bool alterar : {false, true}) {
        SCOPED_TRACE(alterar);
        if (alterar) {
            d.clica(QStringLiteral("btnalterar"));
        }
        d.foca(QStringLiteral("edtmarca_impressora_fiscal"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, alterar ? 1 : 0);
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

// ECF codes are text: the walk goes by text order ("100000" before "A00001").
TEST_F(CadastrosEcfTest, TheEcfWalkComparesCodesAsText) {
    marca(1, "ELGIN");
    modelo(1, "FIT", 1);
    // Stored out of order, so the walk cannot succeed by following insertion. The version repeats
    // the code, which lets the test see that the whole row was loaded and not just its key.
    for (const char* codigo : {"A00001", "100000", "B00001", "20000A"}) {
        ecf(codigo, 1, codigo);
    }
    auto j = abre(kEcfIdentificacao);
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("A00001"));
    d.foca(QStringLiteral("edtversao_software_basico"));
    struct Passo {
        const char* botao;
        const char* codigo;
    };
    // In text order the codes are 100000, 20000A, A00001, B00001. From A00001 the walk goes back
    // two steps, stays on the first when asked for one more, comes forward three and stays on the
    // last.
    const Passo passos[] = {{"btnAnterior", "20000A"}, {"btnAnterior", "100000"},
                            {"btnAnterior", "100000"}, {"btnProximo", "20000A"},
                            {"btnProximo", "A00001"},  {"btnProximo", "B00001"},
                            {"btnProximo", "B00001"}};
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.codigo);
        d.clica(QString::fromLatin1(p.botao));
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::fromLatin1(p.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtversao_software_basico")),
                  QString::fromLatin1(p.codigo));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

// Brands and models never ask the administrator's password; a changed ECF code does, when the
// rights in force demand it, and a refusal stores nothing.
TEST_F(CadastrosEcfTest, OnlyAChangedEcfCodeAsksTheAdministratorsPassword) {
    marca(1, "SWEDA");
    modelo(1, "ST100", 1);
    ecf("SW0101", 1, "01.00.00");
    struct Caso {
        QString tela;
        const char* codigo;
        const char* campo;
        const char* novo;
        const char* consulta;
        int pedidos;
    };
    const Caso casos[] = {
        {kEcfMarca, "1", "edtdescricao", "SWEDA SA",
         "SELECT DESCRICAO FROM CAD_MARCA_IMPRESSORA_FISCAL", 0},
        {kEcfModelo, "1", "edtdescricao", "ST120",
         "SELECT DESCRICAO FROM CAD_MODELO_IMPRESSORA_FISCAL", 0},
        {kEcfIdentificacao, "SW0101", "edtversao_software_basico", "01.00.02",
         "SELECT VERSAO_SOFTWARE_BASICO FROM CAD_IDENTIFICACAO_ECF", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela.toStdString());
        // The password is demanded from the start and the hook refuses it, so a window that asks
        // cannot save on its first attempt.
        usa_senha_prevencao_tela = true;
        pedidos_senha = 0;
        senha_certa = false;
        auto j = abre(c.tela);
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.codigo));
        d.foca(QString::fromLatin1(c.campo));
        // A loaded record is locked, so it has to be released before the field can be changed.
        d.clica(QStringLiteral("btnalterar"));
        // Unlocked, a brand or a model is changed from its description, a code from its model.
        EXPECT_EQ(d.focado(), c.tela == kEcfIdentificacao
                                  ? QStringLiteral("edtmodelo_impressora_fiscal")
                                  : QStringLiteral("edtdescricao"));
        d.digita(QString::fromLatin1(c.campo), QString::fromLatin1(c.novo));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(pedidos_senha, c.pedidos);
        const QStringList gravado = linhas(QString::fromLatin1(c.consulta));
        // The new text is stored exactly when no password was asked for; with one request refused,
        // the old value must still be there.
        EXPECT_EQ(gravado.contains(QString::fromLatin1(c.novo)), c.pedidos == 0);
        // The refused change stays in the window: with the password now accepted, a second
        // "Gravar" stores it without anything being typed again.
        if (c.pedidos > 0) {
            senha_certa = true;
            d.clica(QStringLiteral("btngravar"));
            EXPECT_EQ(linhas(QString::fromLatin1(c.consulta)),
                      QStringList{QString::fromLatin1(c.novo)});
        }
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

// A brand still named by a model is kept by the database; the window says so and clears.
TEST_F(CadastrosEcfTest, ABrandOfAModelIsNotDeletedAndAMissingOneIsWarned) {
    marca(1, "BEMATECH");
    modelo(1, "MP-20 FI II", 1);
    auto j = abre(kEcfMarca);
    Driver d(j.get());
    // Model 1 names this brand. The helper also reads the question and the refusal, so the
    // messages read further down belong to code 9 alone.
    test::excluiRecusadoPorChave(d, QStringLiteral("1"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_MARCA_IMPRESSORA_FISCAL")),
              QStringList{QStringLiteral("1")});
    // No brand 9 is stored. "Excluir" must answer with a single warning and no question, so no
    // reply is queued for it.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Marca da Impressora Fiscal"))) << m[0].toStdString();
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
}

// The three registrations need their screen in the system's catalogue, whatever the user's rights.
TEST_F(CadastrosEcfTest, AScreenMissingFromTheCatalogueClosesWithTheMessageAndNoRightsAreAsked) {
    struct Caso {
        QString tela;
        const char* titulo;
    };
    // These titles become part of the expected message, so they must match the window's title
    // letter by letter.
    const Caso casos[] = {{kEcfMarca, "Cadastro da Marca das Impressoras Fiscais"},
                          {kEcfModelo, "Cadastro do Modelo da Impressora Fiscal"},
                          {kEcfIdentificacao, "Cadastro da Identificação ECF"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        // Without rights of its own the window still opens and saves.
        direitos(c.tela, false, false, false);
        {
            // The inner block destroys this window before its screen's row is deleted, so the
            // second opening starts from the changed catalogue.
            auto j = abre(c.tela);
            Driver d(j.get());
            QCoreApplication::processEvents();
            EXPECT_TRUE(j->isVisible());
            EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
            EXPECT_EQ(test::mensagens(), QStringList());
        }
        // The rights go first because they are found through the screen's row; with that row
        // deleted earlier, the inner query would return no code and they would stay behind.
        executa(
            "DELETE FROM CAD_PRIVILEGIO_ACESSO WHERE TELA_SISTEMA IN (SELECT CADASTRO FROM "
            "CAD_TELA_SISTEMA "
            "WHERE NOME = '" +
            c.tela.toStdString() + "')");
        executa("DELETE FROM CAD_TELA_SISTEMA WHERE NOME = '" + c.tela.toStdString() + "'");
        auto j = abre(c.tela);
        Driver d(j.get());
        // The window closes itself while opening, so the pending events run before its visibility
        // is checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(j->isVisible());
        // The title is read as UTF-8 because "Identificação" carries accents, which a Latin-1
        // reading would turn into other characters.
        EXPECT_EQ(
            test::mensagens(),
            QStringList{QStringLiteral("Atenção: A Tela ") + QString::fromUtf8(c.titulo) +
                        QStringLiteral(" não se Encontra Cadastrada no Sistema. Verifique...")});
    }
}

}  // namespace
}  // namespace zx
