// The access-control catalogue's six windows on a fresh installation.

#include "admin/catalogo_acesso.h"
#include "admin/admin_teste.h"
#include "admin/telas_admin.h"
#include "common/uglobal.h"
#include "forms/cadastro.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <string_view>

namespace zx {
namespace {

using test::Driver;

// Drives the access-control catalogue's windows through a Driver and judges them by the messages
// shown, the state of the controls and the rows left in the tables. Reading test::mensagens() also
// empties it, so each comparison covers what was said since the previous reading. The lookup
// windows take their search text, starting code and extra condition from the globals
// texto_retorno, codigo_retorno and filtro_relatorio, which therefore have to be set before the
// window opens. Answers to confirmations are likewise queued before the click that asks.
class CatalogoAcessoTest : public test::AdminTest {
protected:
    // Takes a screen out of the catalogue (its rows keep their code).
    void semTela(const char* nome) {
        // The name is pasted into the statement as it stands, so it must be a plain name without
        // quotes. Renaming instead of deleting leaves rows that refer to the screen's code intact.
        executa(std::string("UPDATE CAD_TELA_SISTEMA SET NOME = 'x_' || NOME WHERE NOME = '") +
                nome + "'");
    }
    // A step of 0 reads the generator without advancing it. With the generator at 110 this returns
    // 111, and asking again still returns 111.
    int proximoModulo() {
        return linhas(QStringLiteral("SELECT GEN_ID(CAD_MODULO_SISTEMA, 0) + 1 FROM RDB$DATABASE"))
            .value(0)
            .toInt();
    }
};

// The family's conformance over the catalogue's members and the company window: each window
// opens on a fresh installation without a message, and no edit takes more than its column keeps.
TEST_F(CatalogoAcessoTest, EveryMemberOpensAndItsEditsFitTheirColumns) {
    // Filled while the lookups are visited, so that the second loop can treat these registrations
    // and the company's alike.
    std::vector<forms::DeclaracaoCadastro> cadastros;
    for (const auto& m : admin::membros_catalogo()) {
        SCOPED_TRACE(m.consulta.tela.toStdString());
        cadastros.push_back(m.cadastro);
        auto c = abreTelaAdmin(m.consulta.tela);
        Driver dc(c.get());
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_FALSE(test::linhasDaGrade(c.get(), QStringLiteral("dbconsulta")).isEmpty());
        c->reject();
    }
    // Added after the first loop because only its registration window is checked here, not a
    // lookup.
    cadastros.push_back(admin::declaracao_empresa());
    for (const auto& cadastro : cadastros) {
        SCOPED_TRACE(cadastro.tela.toStdString());
        auto j = abreTelaAdmin(cadastro.tela);
        Driver d(j.get());
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        // '1' is the value of an active row and '2' of an inactive one, so a new record has to
        // start as active.
        EXPECT_EQ(d.texto(QStringLiteral("cbinativo")), QStringLiteral("1"));
        j->reject();
        // The description is declared apart from the extra controls; joining them lets one loop
        // measure them all.
        std::vector<ui::Controle> controles{cadastro.descricao};
        controles.insert(controles.end(), cadastro.extras.begin(), cadastro.extras.end());
        for (const auto& k : controles) {
            // Only edits that declare a limit have a number to compare with a column.
            if (k.tipo != ui::Controle::Tipo::Edit || k.tamanhoMaximo <= 0) {
                continue;
            }
            // In Firebird's system tables a column points through RDB$FIELD_SOURCE to the entry
            // that holds its length, counted in characters and not bytes. Names compare by case,
            // so the declared table and column must be written as the database stores them.
            const QStringList t = linhas(
                QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                               "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                               "WHERE R.RDB$RELATION_NAME = '%1' AND R.RDB$FIELD_NAME = '%2'")
                    .arg(QLatin1String(cadastro.tabela), QString::fromStdString(k.campo)));
            // A declared column that the table lacks gives no row; stopping here keeps t[0] from
            // being read on an empty list.
            ASSERT_EQ(t.size(), 1) << k.campo;
            // An edit may be shorter than its column. A longer one would accept text that the
            // column cannot hold.
            EXPECT_LE(k.tamanhoMaximo, t[0].toInt()) << k.campo;
        }
    }
}

TEST_F(CatalogoAcessoTest, WithoutItsOwnScreenTheModuleWindowClosesAndTheScreenWindowRegistersIt) {
    semTela("frmcad_modulo_sistema");
    auto j = abreTelaAdmin(QStringLiteral("frmcad_modulo_sistema"));
    Driver d(j.get());
    // Queued events have to run before visibility is read, or a close still waiting in the queue
    // would go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: A Tela Cadastro dos Módulos do Sistema não se "
                                         "Encontra Cadastrada no Sistema. Verifique...")});

    semTela("frmcad_tela_sistema");
    auto t = abreTelaAdmin(QStringLiteral("frmcad_tela_sistema"));
    Driver dt(t.get());
    QCoreApplication::processEvents();
    // Unlike the module window, this one gives the warning and stays open, because it is where the
    // absent row can be entered.
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: A Tela Cadastro das Telas do Sistema não se "
                                         "Encontra Cadastrada no Sistema. Verifique...")});
    // Takes a module that is already there, so the test does not depend on a particular code.
    const QString modulo =
        linhas(QStringLiteral("SELECT MIN(CADASTRO) FROM CAD_MODULO_SISTEMA")).value(0);
    executa(
        "INSERT INTO CAD_ROTINA_SISTEMA (CADASTRO, DESCRICAO, INATIVO, BLOQUEADO) VALUES (901, "
        "'CADASTROS', '1', '1')");
    dt.clica(QStringLiteral("btnlimpar"));
    // Typed in mixed case on purpose: the row is searched below as 'frmcad_tela_sistema', so the
    // save must have lowered the name, while the description is stored in capitals.
    dt.digita(QStringLiteral("edtnome"), QStringLiteral("FrmCad_Tela_Sistema"));
    dt.digita(QStringLiteral("edtdescricao"), QStringLiteral("cadastro das telas"));
    dt.digita(QStringLiteral("edtmodulo_sistema"), modulo);
    dt.digita(QStringLiteral("edtrotina_sistema"), QStringLiteral("901"));
    // Moving to another edit makes the routine field lose focus, which is when its code is looked
    // up and its description filled in.
    dt.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(dt.texto(QStringLiteral("edtdescricao_rotina")), QStringLiteral("CADASTROS"));
    dt.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Only name, description, module and routine were typed; the remaining values are the window's
    // defaults. With module 1 the expected row is "CADASTRO DAS
    // TELAS|1|901|1|Retaguarda|Normal|1".
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT DESCRICAO, MODULO_SISTEMA, ROTINA_SISTEMA, INATIVO, UTILIZA_MENU_SISTEMA, "
            "TIPO_ENVIO_EMAIL, BLOQUEADO FROM CAD_TELA_SISTEMA WHERE NOME = "
            "'frmcad_tela_sistema'")),
        QStringList{QStringLiteral("CADASTRO DAS TELAS|%1|901|1|Retaguarda|Normal|1").arg(modulo)});
    // Registered now: it opens without the warning.
    t->reject();
    auto t2 = abreTelaAdmin(QStringLiteral("frmcad_tela_sistema"));
    Driver dt2(t2.get());
    EXPECT_EQ(test::mensagens(), QStringList());
}

TEST_F(CatalogoAcessoTest, ATypedCodeBelowTheGeneratorIsKeptOneAtOrAboveItTakesAFreshValue) {
    // Opens a gap of unused values below the generator. If it stood at 10 it moves to 110, so
    // proximo is 111 and the code typed below, 61, lies between the old and the new position.
    linhas(QStringLiteral("SELECT GEN_ID(CAD_MODULO_SISTEMA, 100) FROM RDB$DATABASE"));
    const int proximo = proximoModulo();
    auto j = abreTelaAdmin(QStringLiteral("frmcad_modulo_sistema"));
    Driver d(j.get());
    // The window shows the next value without consuming it; proximoModulo() read the same number
    // just before.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::number(proximo));
    d.digita(QStringLiteral("edtcadastro"), QString::number(proximo - 50));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("abaixo"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());

    // Still with 111 as proximo, 116 is not below the generator. Once the field is left the window
    // puts 111 back, which also shows that saving code 61 did not advance the generator.
    d.digita(QStringLiteral("edtcadastro"), QString::number(proximo + 5));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("acima"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::number(proximo));
    // Another workstation takes the peeked value meanwhile.
    linhas(QStringLiteral("SELECT GEN_ID(CAD_MODULO_SISTEMA, 1) FROM RDB$DATABASE"));
    // The edit still shows 111, but that value is now taken. The save has to draw again from the
    // generator and store 112, the proximo + 1 expected below; trusting the displayed code would
    // risk a duplicate key.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CADASTRO, DESCRICAO FROM CAD_MODULO_SISTEMA WHERE DESCRICAO IN "
                  "('ABAIXO', 'ACIMA') ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("%1|ABAIXO").arg(proximo - 50),
                           QStringLiteral("%1|ACIMA").arg(proximo + 1)}));
}

TEST_F(CatalogoAcessoTest, TheScreenWindowAsksItsRequiredFieldsInOrder) {
    // A routine of known code, so that the cases about other fields carry a valid one.
    executa(
        "INSERT INTO CAD_ROTINA_SISTEMA (CADASTRO, DESCRICAO, INATIVO, BLOQUEADO) VALUES (902, "
        "'ROTINA', '1', '1')");
    const QString modulo =
        linhas(QStringLiteral("SELECT MIN(CADASTRO) FROM CAD_MODULO_SISTEMA")).value(0);
    struct Caso {
        QString nome, descricao, modulo, rotina, mensagem, foco;
    };
    // Each case spoils a single field and keeps the others valid, so the message and the focus can
    // only come from that field. The last one types a code that does not exist instead of leaving
    // the field empty.
    const Caso casos[] = {
        {"", "X", modulo, "902", "Nome da Tela", "edtnome"},
        {"frmx", "", modulo, "902", "Descrição da Tela", "edtdescricao"},
        {"frmx", "X", "", "902", "Módulo do Sistema", "edtmodulo_sistema"},
        {"frmx", "X", modulo, "", "Rotina do Sistema", "edtrotina_sistema"},
        {"frmx", "X", modulo, "99999", "Rotina do Sistema", "edtrotina_sistema"},
    };
    // Row count before any attempt. Inside the loop a message list of the same name hides it; the
    // comparison after the loop uses this count again.
    const QString antes = linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA")).value(0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        // A new window for each case, so nothing typed in the previous one remains.
        auto j = abreTelaAdmin(QStringLiteral("frmcad_tela_sistema"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtnome"), c.nome);
        d.digita(QStringLiteral("edtdescricao"), c.descricao);
        d.digita(QStringLiteral("edtmodulo_sistema"), c.modulo);
        d.digita(QStringLiteral("edtrotina_sistema"), c.rotina);
        // Leaves the routine field before the save, which is what brings up the message about an
        // unknown routine.
        d.foca(QStringLiteral("edtdescricao"));
        d.clica(QStringLiteral("btngravar"));
        // A routine nobody registered is said when its field is left, then the save asks for it.
        const QStringList antes = c.rotina == QLatin1String("99999")
                                      ? QStringList{QStringLiteral("Atenção: Rotina não Informado ou Inexistente. Verifique...")}
                                      : QStringList();
        // Code 99999 gives two messages, first the one from leaving the field and then the
        // refusal; the other cases give the refusal alone.
        EXPECT_EQ(test::mensagens(),
                  antes + QStringList{QStringLiteral("Atenção Exclusão: ") + c.mensagem +
                                      QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...")});
        // A refused save puts the cursor on the field to be filled in.
        EXPECT_EQ(d.focado(), c.foco);
    }
    // None of the refused saves may have left a row behind.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA")).value(0), antes);
}

// The screen window's keys, pressed on their controls: the module's and routine's lookups and
// registrations (this window's own screen read again after these), F10, F7, F8 and F4.
TEST_F(CatalogoAcessoTest, TheScreenWindowsKeysWorkOnTheControlsTheyBelongTo) {
    executa(
        "INSERT INTO CAD_ROTINA_SISTEMA (CADASTRO, DESCRICAO, INATIVO, BLOQUEADO) VALUES (902, "
        "'ROTINA', '1', '1')");
    // linhas() joins the columns of a row with '|', so the split gives the code at 0 and the
    // description at 1.
    const QStringList modulo =
        linhas(QStringLiteral(
                   "SELECT FIRST 1 CADASTRO, DESCRICAO FROM CAD_MODULO_SISTEMA ORDER BY CADASTRO"))
            .value(0)
            .split(QLatin1Char('|'));
    // The code of this window's own row, needed to check the shared current screen and later as
    // the lookup's answer.
    const int propria =
        linhas(QStringLiteral(
                   "SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmcad_tela_sistema'"))
            .value(0)
            .toInt();
    auto j = abreTelaAdmin(QStringLiteral("frmcad_tela_sistema"));
    Driver d(j.get());
    test::confereTeclasAbremTelas(d, {{"edtmodulo_sistema", Qt::Key_F4, "frmcons_modulo_sistema"},
                                      {"edtrotina_sistema", Qt::Key_F4, "frmcons_rotina_sistema"},
                                      {"edtmodulo_sistema", Qt::Key_F3, "frmcad_modulo_sistema"},
                                      {"edtrotina_sistema", Qt::Key_F3, "frmcad_rotina_sistema"}});
    // tela_sistema_atual is one global for all windows. After the lookups and registrations opened
    // above it must hold this window's code again, not that of the last one opened.
    EXPECT_EQ(tela_sistema_atual, propria);
    test::confereTeclasAbremTelas(
        d, {{"edtnome", Qt::Key_H, "frmcons_historico_sistema", Qt::ControlModifier}});
    {
        // A module chosen in the lookup fills code and description.
        test::TelaSubstituta consulta(QStringLiteral("frmcons_modulo_sistema"),
                                      modulo.value(0).toInt());
        // The substitute answers for the lookup only while it is in scope, and returns the module
        // code given to it.
        d.foca(QStringLiteral("edtmodulo_sistema"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(d.texto(QStringLiteral("edtmodulo_sistema")), modulo.value(0));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_modulo")), modulo.value(1));
    }
    // Typed and left: a known routine is named, an unknown one cleared.
    d.digita(QStringLiteral("edtrotina_sistema"), QStringLiteral("99999"));
    // Tab takes the focus away, and that triggers the check of the typed code.
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(d.texto(QStringLiteral("edtrotina_sistema")), QString());
    d.digita(QStringLiteral("edtrotina_sistema"), QStringLiteral("902"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_rotina")), QStringLiteral("ROTINA"));

    // Module and routine are still filled from the steps above, so name and description complete
    // the required fields.
    d.digita(QStringLiteral("edtnome"), QStringLiteral("frmteclado"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("teclado"));
    // Discards the message about routine 99999, so that the next reading holds only what F10
    // caused.
    test::mensagens();
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    const QString gravada =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmteclado'"))
            .value(0);
    // With an empty code here the comparisons below could pass against an empty field.
    ASSERT_FALSE(gravada.isEmpty());

    // Walking back from the new row meets the saved one first.
    d.foca(QStringLiteral("edtnome"));
    // F7 goes to the previous record and F8 to the next. From the new record, F7 must land on the
    // row just saved, which has the highest code.
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), gravada);
    // The second F7 is pressed on the code field, so the key is tried on both edits.
    d.foca(QStringLiteral("edtcadastro"));
    d.tecla(Qt::Key_F7);
    EXPECT_NE(d.texto(QStringLiteral("edtcadastro")), gravada);
    d.foca(QStringLiteral("edtnome"));
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), gravada);
    {
        // The substitute returns this window's own screen; the name shown afterwards proves that
        // the chosen row was loaded.
        test::TelaSubstituta consulta(QStringLiteral("frmcons_tela_sistema"), propria);
        d.foca(QStringLiteral("edtnome"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("frmcad_tela_sistema"));
    }
}

TEST_F(CatalogoAcessoTest, InsertChangeAndDeleteOfARoutineEachLeaveTheirAuditRow) {
    auto j = abreTelaAdmin(QStringLiteral("frmcad_rotina_sistema"));
    Driver d(j.get());
    // Kept before saving, because the same row is called back later by typing this code.
    const QString codigo = d.texto(QStringLiteral("edtcadastro"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("vendas"));
    d.clica(QStringLiteral("btngravar"));
    // Typing the code and leaving the field loads the saved row, which the change and delete
    // buttons then act on.
    d.digita(QStringLiteral("edtcadastro"), codigo);
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("vendas balcao"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral(
                         "SELECT DESCRICAO, INATIVO FROM CAD_ROTINA_SISTEMA WHERE CADASTRO = ") +
                     codigo),
              QStringList{QStringLiteral("VENDAS BALCAO|1")});
    d.digita(QStringLiteral("edtcadastro"), codigo);
    d.foca(QStringLiteral("edtdescricao"));
    // The confirmation is asked during the click, so the answer has to be waiting beforehand.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    // Nothing has read the messages since the window opened, so a list with this question alone
    // also shows that both saves were silent.
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Exclusão: Desejas Realmente Excluir a Rotina do Sistema|VENDAS BALCAO ?")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_ROTINA_SISTEMA WHERE CADASTRO = ") +
                     codigo),
              QStringList{QStringLiteral("0")});
    // Sorted by the status text, not by time: Alteração, Exclusão, Inclusão. The exact list also
    // fails on a second audit row for the same action.
    EXPECT_EQ(linhasHistorico(
                  QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA ORDER BY 1")),
              (QStringList{QStringLiteral("Alteração|CAD_ROTINA_SISTEMA"),
                           QStringLiteral("Exclusão|CAD_ROTINA_SISTEMA"),
                           QStringLiteral("Inclusão|CAD_ROTINA_SISTEMA")}));
}

TEST_F(CatalogoAcessoTest, DeletingAScreenKeptInFavouritesIsRefusedAndReported) {
    executa(
        "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, ROTINA_SISTEMA, "
        "INATIVO, "
        "BLOQUEADO, UTILIZA_MENU_SISTEMA) VALUES (9001, 'frmfavorita', 'FAVORITA', 1, 1, '1', '1', "
        "'Retaguarda')");
    // This row refers to screen 9001 and is what makes the database refuse the deletion.
    executa(
        "INSERT INTO CAD_REGISTRO_TELA_FAVORITO (EMPRESA, USUARIO, TELA, FAVORITO) VALUES (1, 1, "
        "9001, 'Sim')");
    auto j = abreTelaAdmin(QStringLiteral("frmcad_tela_sistema"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9001"));
    d.foca(QStringLiteral("edtnome"));
    // The user agrees, so the row can survive only because the deletion itself was refused.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], QStringLiteral(
                        "Exclusão: Desejas Realmente Excluir a Tela do Sistema|frmfavorita ?"));
    // Only the beginning is compared, which leaves the rest of the message free.
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Atenção: Não foi Possível Excluir o Registro de Tela do Sistema"))) << m[1].toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA WHERE CADASTRO = 9001")),
              QStringList{QStringLiteral("1")});
    // A deletion that did not happen must leave no audit row either.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
}

TEST_F(CatalogoAcessoTest, TheScreenLookupWithTheCallersConditionListsOnlyWhatTheUserMayConsult) {
    const QStringList todas =
        linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA WHERE INATIVO = '1'"));
    // Two existing active screens lose their rights; the filtered list must be shorter by exactly
    // these two.
    direitos(QStringLiteral("frmcad_banco"), false, false, false);
    direitos(QStringLiteral("frmcad_cidade"), false, false, false);
    // Sets the globals, opens the lookup and returns the names of all its rows. The condition has
    // to be in place first because the window reads it when it opens.
    const auto lista = [&](const QString& filtro) {
        filtro_relatorio = filtro;
        texto_retorno.clear();
        auto c = abreTelaAdmin(QStringLiteral("frmcons_tela_sistema"));
        Driver d(c.get());
        auto* g = c->findChild<QTableView*>(QStringLiteral("dbconsulta"));
        // Every row fetched: walk to the end.
        for (int i = 0; i < 2000 && g->model()->rowCount() > 0; ++i) {
            const int antes = g->model()->rowCount();
            g->setFocus();
            QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(g, Qt::Key_Down);
            if (g->model()->rowCount() == antes) {
                break;
            }
        }
        QStringList nomes;
        for (int i = 0; i < g->model()->rowCount(); ++i) {
            // Column 2 holds the screen's name; column 1, used in a later test, holds the
            // description.
            nomes << g->model()->index(i, 2).data().toString().trimmed();
        }
        c->reject();
        return nomes;
    };
    const QStringList livres = lista(QString());
    // Matching the table's count proves that the walk reached every row, without which the
    // difference of two below would mean nothing.
    EXPECT_EQ(livres.size(), todas.value(0).toInt());
    EXPECT_TRUE(livres.contains(QStringLiteral("frmcad_banco")));
    const QStringList permitidas = lista(QStringLiteral(" AND P.PERMITE_CONSULTAR = 'Sim'"));
    EXPECT_EQ(permitidas.size(), livres.size() - 2);
    EXPECT_FALSE(permitidas.contains(QStringLiteral("frmcad_banco")));
    EXPECT_FALSE(permitidas.contains(QStringLiteral("frmcad_cidade")));
    // A text that is not one of our fragments never reaches the statement.
    EXPECT_EQ(lista(QStringLiteral(" OR 1 = 1")).size(), livres.size());
}

// The screen lookup's keys tick their boxes: F2, F3 and F4 each choose the search, F12 lists
// the inactive screens too.
TEST_F(CatalogoAcessoTest, TheScreenLookupsKeysTickTheirBoxes) {
    executa(
        "INSERT INTO CAD_MODULO_SISTEMA (CADASTRO, DESCRICAO, INATIVO, BLOQUEADO) VALUES (950, "
        "'TESTES', '1', '1')");
    executa(
        "INSERT INTO CAD_ROTINA_SISTEMA (CADASTRO, DESCRICAO, INATIVO) VALUES (951, 'ROTINA A', "
        "'1')");
    // INATIVO '2' keeps this screen out of the list until inactive ones are asked for.
    executa(
        "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, ROTINA_SISTEMA, "
        "INATIVO) "
        "VALUES (9201, 'frmteste_inativa', 'AAAA TELA INATIVA', 950, 951, '2')");
    filtro_relatorio.clear();
    // Makes the lookup start at the new row's description, so that its absence before F12 is due
    // to its being inactive and not to its position.
    texto_retorno = QStringLiteral("AAAA TELA");
    codigo_retorno = 0;
    auto c = abreTelaAdmin(QStringLiteral("frmcons_tela_sistema"));
    Driver d(c.get());
    const auto inativaListada = [&] {
        return test::linhasDaGrade(c.get(), QStringLiteral("dbconsulta"))
            .join(QLatin1Char('\n'))
            .contains(QStringLiteral("AAAA TELA INATIVA"));
    };
    EXPECT_FALSE(inativaListada());
    d.tecla(Qt::Key_F12);
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbinativo"))->isChecked());
    EXPECT_TRUE(inativaListada());
    struct Caso {
        int tecla;
        const char* caixa;
    };
    // F2 comes last so that its box has to be ticked anew, after F4 has moved the choice to the
    // module.
    for (const Caso& k : {Caso{Qt::Key_F3, "cbnome"}, Caso{Qt::Key_F4, "cbmodulo"},
                          Caso{Qt::Key_F2, "cbdescricao"}}) {
        SCOPED_TRACE(k.caixa);
        d.tecla(k.tecla);
        for (const char* caixa : {"cbdescricao", "cbnome", "cbmodulo"}) {
            // Exactly one of the three boxes may be ticked. The string_view compares the text; two
            // const char pointers would compare addresses.
            EXPECT_EQ(d.controle<QCheckBox>(QString::fromLatin1(caixa))->isChecked(),
                      std::string_view(caixa) == k.caixa)
                << caixa;
        }
    }
}

TEST_F(CatalogoAcessoTest, TheModuleLookupRestartsFromTheStartWhenTooFewRowsMatch) {
    // No module description is expected at or after this text, which forces the restart.
    texto_retorno = QStringLiteral("ZZZZ");
    codigo_retorno = 0;
    auto c = abreTelaAdmin(QStringLiteral("frmcons_modulo_sistema"));
    Driver d(c.get());
    const QStringList l = test::linhasDaGrade(c.get(), QStringLiteral("dbconsulta"));
    const QString primeira =
        linhas(
            QStringLiteral("SELECT FIRST 1 DESCRICAO FROM CAD_MODULO_SISTEMA WHERE INATIVO = '1' "
                           "ORDER BY DESCRICAO, CADASTRO"))
            .value(0);
    ASSERT_FALSE(l.isEmpty());
    // Section 1 is the second column, the description: from "7|GERAL" it takes "GERAL".
    EXPECT_EQ(l[0].section(QLatin1Char('|'), 1, 1), primeira);
    // The search text is cleared too, since the list no longer starts from it.
    EXPECT_EQ(texto_retorno, QString());
}

// Up before the first row of an ascending list turns it descending: the rows before it, the
// cursor on the one just before.
TEST_F(CatalogoAcessoTest, UpBeforeTheFirstRowOfTheScreenLookupListsTheRowsBeforeIt) {
    // The database does the sorting, so accents and case follow its collation and not Qt's string
    // order.
    const QStringList ordem = linhas(QStringLiteral(
        "SELECT DESCRICAO FROM CAD_TELA_SISTEMA WHERE INATIVO = '1' ORDER BY DESCRICAO"));
    ASSERT_GT(ordem.size(), 60);
    // A description that only one screen has, far enough from the start.
    int meio = 40;
    // Both the target and the row before it must differ from their predecessors. With B at 39 and
    // 40, C at 41 and D at 42, position 40 repeats B, 41 follows a repeated B, and the search
    // stops at 42.
    while (ordem[meio] == ordem[meio - 1] || ordem[meio - 1] == ordem[meio - 2]) {
        ++meio;
    }
    filtro_relatorio.clear();
    // The full description places the chosen screen on the first row of the lookup.
    texto_retorno = ordem[meio];
    codigo_retorno = 0;
    auto c = abreTelaAdmin(QStringLiteral("frmcons_tela_sistema"));
    Driver d(c.get());
    auto* g = c->findChild<QTableView*>(QStringLiteral("dbconsulta"));
    const auto descricaoAtual = [g] {
        return g->model()->index(g->currentIndex().row(), 1).data().toString().trimmed();
    };
    EXPECT_EQ(descricaoAtual(), ordem[meio]);
    g->setFocus();
    d.tecla(Qt::Key_Up);
    const QStringList antes = test::linhasDaGrade(c.get(), QStringLiteral("dbconsulta"));
    ASSERT_FALSE(antes.isEmpty());
    // The nearest earlier row stands at the bottom of the new list, next to where the cursor came
    // from.
    EXPECT_EQ(antes.last().section(QLatin1Char('|'), 1, 1).trimmed(), ordem[meio - 1]);
    EXPECT_EQ(descricaoAtual(), ordem[meio - 1]);
    // With meio at 42 only positions 0 to 41 come before it, so at most 42 rows. Fewer are
    // allowed, as the grid may have loaded just a portion.
    EXPECT_LE(antes.size(), meio);
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx
