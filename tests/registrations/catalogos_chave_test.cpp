// The registration family's codes: typed (existing, free below the generator, at or above
// it), walked previous and next, and never another company's.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "registrations/catalogs/catalogos.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>

#include <string>
#include <vector>

namespace zx {
namespace {

using test::Driver;

// Adds a check for locked fields to the shared fixture. A loaded row is shown read-only until it
// is altered, so this tells a loaded row from one that is being typed.
class ChaveTest : public test::CadastroTest {
protected:
    bool somenteLeitura(Driver& d, const QString& nome) {
        // Works only for line edits. The name must belong to a QLineEdit, because the pointer is
        // used without a check.
        return d.controle<QLineEdit>(nome)->isReadOnly();
    }
};

struct CasoCodigo {
    const char* digitado;
    const char* mostrado;   // the code shown after leaving the field
    const char* gravado;    // the code stored by the save ("" for none)
    // Decides three checks at once: the description is read-only, "Alterar" is enabled and
    // "Gravar" is disabled. For a new row all three are the other way round.
    bool existente;
};

TEST_F(ChaveTest, ATypedCodeLoadsAnExistingRowKeepsAFreeOneBelowTheGeneratorAndReplacesOthers) {
    // The generator stands at 10 and the only row is 7. So 7 is loaded, 4 is free and below 11 and
    // is kept, 11 is the next value itself, and 15 lies beyond it and turns into 11.
    const CasoCodigo casos[] = {
        {"7", "7", "", true},       // existing: shown read-only, "Alterar" enabled
        {"4", "4", "4", false},     // free, below the generator's next value (11): kept
        {"11", "11", "11", false},  // at the generator's next value
        {"15", "11", "11", false},  // above: replaced by the generator's next value
    };
    // The first window makes the catalogue's generator, as it would on a fresh installation.
    abre(QStringLiteral("frmcad_ramo_atividade"))->show();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Every case starts from the same state. Without the reset, a row saved by one case, such
        // as 11, would exist already for the next, and the generator would have moved on.
        executa("DELETE FROM CAD_RAMO_ATIVIDADE");
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (7, 'TRANSPORTE', '1')");
        // Leaves the generator so that its next value is 11, the number the table of cases is
        // built on. The sequence must exist by now, which is why a window is opened before the
        // loop.
        executa("ALTER SEQUENCE CAD_RAMO_ATIVIDADE RESTART WITH 10");
        auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.digitado));
        // The typed code is judged when the field is left, not while it is typed, so the focus has
        // to move before the code is read back.
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(somenteLeitura(d, QStringLiteral("edtdescricao")), c.existente);
        EXPECT_EQ(d.habilitado(QStringLiteral("btnalterar")), c.existente);
        EXPECT_EQ(d.habilitado(QStringLiteral("btngravar")), !c.existente);
        if (c.existente) {
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("TRANSPORTE"));
            // An existing row cannot be saved from this state, so its case ends here and its empty
            // stored code is never compared.
            continue;
        }
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("NOVO"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        // The new row is found by its description, which keeps the TRANSPORTE row out of the
        // result and shows which code the save really used.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_RAMO_ATIVIDADE WHERE DESCRICAO = 'NOVO'")),
                  QStringList{QString::fromLatin1(c.gravado)});
    }
}

// This member offers the highest stored code plus one: with 3 stored it shows 4. A typed 40 is
// kept although it lies far above 4, where a member with a generator would replace it.
TEST_F(ChaveTest, AHighestPlusOneMemberKeepsAnyFreeTypedCode) {
    executa("INSERT INTO CAD_FAMILIA (CADASTRO, DESCRICAO, INATIVO) VALUES (3, 'FERRAGENS', '1')");
    auto j = abre(QStringLiteral("frmcad_familia"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("4"));
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("40"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("TINTAS"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_FAMILIA ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("3|FERRAGENS"), QStringLiteral("40|TINTAS")}));
}

TEST_F(ChaveTest, PreviousAndNextWalkByCodeAndStopAtTheEnds) {
    // The gaps between the codes matter: a walk that merely added or subtracted one would stop at
    // 4 or 7, where there is no row.
    for (int c : {3, 5, 8}) {
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (" + std::to_string(c) +
                ", 'RAMO " + std::to_string(c) + "', '1')");
    }
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("3"));
    d.foca(QStringLiteral("edtdescricao"));
    // 3 is the lowest code, so there is nothing before it and the form stays on the row without a
    // message.
    d.clica(QStringLiteral("btnAnterior"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("3"));
    d.clica(QStringLiteral("btnProximo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("RAMO 5"));
    // The click may have taken the focus to the button, so it goes back to a field before the key
    // is pressed there. F8 then does what "btnProximo" does, from 5 to 8.
    d.foca(QStringLiteral("edtdescricao"));
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("8"));
    d.clica(QStringLiteral("btnProximo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("8"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("RAMO 8"));
    // At the last row the form keeps the row loaded and locked. It does not slip into a new,
    // editable one.
    EXPECT_TRUE(somenteLeitura(d, QStringLiteral("edtdescricao")));
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("5"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

TEST_F(ChaveTest, AnotherCompanysRowNeverShows) {
    // The other company's codes 1 and 3 lie on both sides of this company's 2. A query that forgot
    // the company would therefore be caught when typing 1 and when walking in either direction.
    executa("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (2, 1, 'OUTRA', '1')");
    executa("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (2, 3, 'OUTRA 3', '1')");
    executa("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 2, 'DESTA', '1')");
    auto j = abre(QStringLiteral("frmcad_centro_custo"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
    // Code 1 counts as free although company 2 uses it, because a code is unique only within its
    // company.
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("DESTA"));
    d.clica(QStringLiteral("btnProximo"));
    // Next would reach 3 and previous would reach 1 if the company were ignored. Staying on DESTA
    // shows that both walks are limited to it.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("DESTA"));
    d.clica(QStringLiteral("btnAnterior"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("DESTA"));
}

TEST_F(ChaveTest, LookupFirstClosesWithoutAChoiceAndNovoOrAChoiceKeepsTheWindow) {
    executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (7, 'TRANSPORTE', '1')");
    struct Caso {
        const char* botao;  // in the lookup
        // False only when the lookup is left without a choice. Both "Novo" and a chosen row leave
        // the registration window open.
        bool aberta;        // the registration window afterwards
        const char* descricao;
    };
    for (const Caso& c : {Caso{"btnSair", false, ""}, Caso{"btnnovo", true, ""},
                          Caso{"btnselecionar", true, "TRANSPORTE"}}) {
        SCOPED_TRACE(c.botao);
        // Set again for each case because opening uses it up. While it is set, showing the
        // registration window brings up the lookup first.
        mostra_botao_novo_consulta = true;
        auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
        const QString botao = QString::fromLatin1(c.botao);
        // The action runs with one script ready for the one window it should open, and the names
        // of the windows that did open come back. The script has to be given beforehand, since the
        // lookup appears while show() is still running.
        const QStringList vistas = test::comJanelas([&] { j->show(); },
                                                    {[&](Driver& l) {
                                                        EXPECT_TRUE(l.visivel(QStringLiteral("btnnovo")));
                                                        l.clica(botao);
                                                    }});
        EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_ramo_atividade")});
        EXPECT_EQ(j->isVisible(), c.aberta);
        // The registration window itself must clear the flag, or the next window opened would
        // start with a lookup too.
        EXPECT_FALSE(mostra_botao_novo_consulta);
        // After "btnSair" the window is closed and has no contents to compare. After "Novo" the
        // description is empty, and after a choice it is the chosen row's.
        if (c.aberta) {
            Driver d(j.get());
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString::fromUtf8(c.descricao));
        }
    }
}

// The fields where a member's F7, F8 and F4 act as in its code field: two stored rows, the
// first shown, then the keys pressed in each field.
struct CampoComTeclasFamilia {
    const char* tela;
    const char* consulta;
    // Names of the fields in which the three keys are tried, each in a newly opened window.
    std::vector<const char*> campos;
    std::vector<std::string> linhas;  // the first and the second row, in code order
    // Typed without the separators of the stored code: "990100" finds '9.901.00', and "901" finds
    // the code stored with its dots and blanks.
    const char* codigo;               // typed to show the first
    // Rows of the table that leave this out get the usual description field. Only the state
    // member, whose name field is called differently, gives its own.
    const char* descricao = "edtdescricao";  // where the row's description shows
};

// Each pair must be neighbours in code order, with no installed row between them or F8 would not
// get from PRIMEIRO to SEGUNDO. A new entry needs codes chosen with the same care.
const CampoComTeclasFamilia kCamposComTeclas[] = {
    {"frmcad_ramo_atividade",
     "frmcons_ramo_atividade",
     {"edtcadastro", "edtdescricao"},
     {"INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'PRIMEIRO', '1')",
      "INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (2, 'SEGUNDO', '1')"},
     "1"},
    // Past every standard code.
    {"frmcad_tributo_icms",
     "frmcons_tributo_icms",
     {"edtcadastro", "edtdescricao", "edtconversao"},
     {"INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO, INATIVO) VALUES ('ZZ1', 'PRIMEIRO', '1')",
      "INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO, INATIVO) VALUES ('ZZ2', 'SEGUNDO', '1')"},
     "ZZ1"},
    {"frmcad_natureza_operacao",
     "frmcons_natureza_operacao",
     {"edtcadastro", "edtdescricao", "edtdescricao_nota_fiscal"},
     {"INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, DESCRICAO_NOTA_FISCAL, TRIBUTO_ICMS, INATIVO) "
      "VALUES (1, '9.901.00', 'PRIMEIRO', 'PRIMEIRO', '000', '1')",
      "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, DESCRICAO_NOTA_FISCAL, TRIBUTO_ICMS, INATIVO) "
      "VALUES (1, '9.902.00', 'SEGUNDO', 'SEGUNDO', '000', '1')"},
     "990100"},
    {"frmcad_estrutura_produto",
     "frmcons_estrutura_produto",
     {"edtdescricao", "edtseo_descricao", "edtseo_palavras_chave", "edttaxonomia_google"},
     {"INSERT INTO CAD_ESTRUTURA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
      "VALUES (1, '901.   .   .    .     .      ', 'PRIMEIRO', '1')",
      "INSERT INTO CAD_ESTRUTURA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
      "VALUES (1, '902.   .   .    .     .      ', 'SEGUNDO', '1')"},
     "901"},
    // Past every state of the federation.
    {"frmcad_aliquota_icms_estado",
     "frmcons_aliquota_icms_estado",
     {"edtcadastro", "edtnome_estado"},
     {"INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS, CODIGO_ESTADO_IBGE) "
      "VALUES ('Z1', 'PRIMEIRO', 1, 98)",
      "INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS, CODIGO_ESTADO_IBGE) "
      "VALUES ('Z2', 'SEGUNDO', 2, 99)"},
     "Z1",
     "edtnome_estado"},
};

// The framing and CEST codes take the keys in their code field only: in the description memo
// they neither walk away from what is typed nor open the lookup.
TEST_F(ChaveTest, TheFramingAndCestKeysStayInTheCodeField) {
    for (const char* tela : {"frmcad_cenq", "frmcad_cest"}) {
        SCOPED_TRACE(tela);
        // The lookup's name follows from the registration's: "frmcad_cenq" gives "frmcons_cenq".
        const QString consulta = QString::fromLatin1(tela).replace(QStringLiteral("frmcad_"), QStringLiteral("frmcons_"));
        // Takes the place of the real lookup and counts how often it is opened, so F4 can be
        // tested without a window waiting for an answer.
        test::TelaSubstituta substituta(consulta);
        auto j = abre(QString::fromLatin1(tela));
        Driver d(j.get());
        // No row has this code, so the form stays on a new row. A walk to any stored row would
        // change both the code and the text, and would be noticed.
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("ZZ9"));
        d.digita(QStringLiteral("medescricao"), QStringLiteral("NOVO TEXTO"));
        for (int k : {Qt::Key_F8, Qt::Key_F7, Qt::Key_F4}) {
            // The focus is set again before each key, so each one is pressed in the memo even if
            // the one before had moved it.
            d.foca(QStringLiteral("medescricao"));
            d.tecla(k);
        }
        EXPECT_EQ(substituta.aberturas, 0);
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")).toStdString(), "ZZ9");
        EXPECT_EQ(d.texto(QStringLiteral("medescricao")).toStdString(), "NOVO TEXTO");
        // The counterpart of the check above: the same F4 in the code field does open the lookup.
        // The zero openings before it are therefore due to the field, not to a key that does
        // nothing.
        d.foca(QStringLiteral("edtcadastro"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(substituta.aberturas, 1);
    }
}

TEST_F(ChaveTest, WalkAndLookupKeysActInEveryFieldThatServesThem) {
    for (const auto& c : kCamposComTeclas) {
        // The two rows go in once per member, outside the loop over the fields, because inserting
        // the same codes a second time would violate the key.
        for (const auto& sql : c.linhas) {
            executa(sql);
        }
        for (const char* campo : c.campos) {
            SCOPED_TRACE(std::string(c.tela) + " " + campo);
            // Made anew for each field, so its count begins at zero and exactly one opening can be
            // expected from F4.
            test::TelaSubstituta consulta(QString::fromLatin1(c.consulta));
            auto j = abre(QString::fromLatin1(c.tela));
            Driver d(j.get());
            d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.codigo));
            const QString descricao = QString::fromLatin1(c.descricao);
            // The description is visited first because leaving the code field loads the row. When
            // the field under test is the code field itself, going straight to it would leave
            // nothing loaded.
            d.foca(descricao);
            d.foca(QString::fromLatin1(campo));
            // Stops the test if the first row did not load, since the walks that follow would then
            // prove nothing.
            ASSERT_EQ(d.texto(descricao).toStdString(), "PRIMEIRO");
            d.tecla(Qt::Key_F8);
            EXPECT_EQ(d.texto(descricao).toStdString(), "SEGUNDO");
            // The focus returns to the field under test before each key, as the walk may have
            // moved it and the key has to act from this field.
            d.foca(QString::fromLatin1(campo));
            d.tecla(Qt::Key_F7);
            EXPECT_EQ(d.texto(descricao).toStdString(), "PRIMEIRO");
            d.foca(QString::fromLatin1(campo));
            d.tecla(Qt::Key_F4);
            EXPECT_EQ(consulta.aberturas, 1);
            EXPECT_EQ(test::mensagens().join(QLatin1Char('\n')).toStdString(), "");
        }
    }
}

// Code 0 is a valid item type: typed, it loads its row; chosen in the lookup, it is loaded too.
TEST_F(ChaveTest, TheItemTypeTakesCodeZeroAsARow) {
    // Removes the rows already there, so that codes 0 and 1 can be inserted without a clash and
    // the lookup lists just these two.
    executa("DELETE FROM CAD_TIPO_ITEM_PRODUTO");
    executa("INSERT INTO CAD_TIPO_ITEM_PRODUTO (CADASTRO, DESCRICAO, INATIVO) VALUES (0, 'ALIMENTO', '1')");
    executa("INSERT INTO CAD_TIPO_ITEM_PRODUTO (CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'MATERIA PRIMA', '1')");
    auto j = abre(QStringLiteral("frmcad_tipo_item_produto"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("0"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ALIMENTO"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    // Empties the form, so that the row seen afterwards can only have come from the lookup and not
    // from the code typed before.
    d.clica(QStringLiteral("btnlimpar"));
    // The script selects without moving in the grid, so the row taken is the one the lookup opens
    // on, code 0.
    const QStringList vistas = test::comJanelas([&] { d.clica(QStringLiteral("sbconsulta")); },
                                                {[](Driver& l) { l.clica(QStringLiteral("btnselecionar")); }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_tipo_item_produto")});
    // A returned 0 has to be taken as the chosen code and not as "nothing chosen", which would
    // leave the form empty.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("0"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ALIMENTO"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx
