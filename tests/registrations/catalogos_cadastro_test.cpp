// The registration family over its plain members, on a fresh installation.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/cadastro.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "registrations/catalogs/catalogos.h"
#include "registrations/registro_cadastros.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <iterator>

namespace zx {
namespace {

using test::Driver;

using test::CadastroTest;

// Each window is opened and rejected before the next one opens. mensagens() hands over the
// messages gathered so far and empties the list, so each check covers only what happened since the
// previous call.
TEST_F(CadastroTest, EveryMemberQueryOpensOnAFreshInstallation) {
    for (const auto& m : test::membrosTabela()) {
        SCOPED_TRACE(m.consulta.tela.toStdString());
        // An empty registration name marks a member that has only a lookup. Its registration half
        // is skipped, while the lookup half below still runs.
        if (!m.cadastro.tela.isEmpty()) {
            auto j = abre(m.cadastro.tela);
            Driver d(j.get());
            EXPECT_EQ(test::mensagens(), QStringList());
            EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
            // A new row starts with "1" in the inactive box. The same "1" is what an untouched box
            // stores, as the save test further down shows.
            if (m.cadastro.tem_inativo) {
                EXPECT_EQ(d.texto(QStringLiteral("cbinativo")), QStringLiteral("1"));
            }
            j->reject();
        }
        auto c = abre(m.consulta.tela);
        Driver dc(c.get());
        EXPECT_EQ(test::mensagens(), QStringList());
        c->reject();
    }
}

// A text longer than its column would be refused by the database at "Gravar": every member's
// edits take no more characters than the template's column keeps.
TEST_F(CadastroTest, EveryMemberEditTakesNoMoreThanItsColumnKeeps) {
    for (const auto& m : test::membrosTabela()) {
        if (m.cadastro.tela.isEmpty()) {
            continue;
        }
        // The description and the extra fields are described by the same control type, so one list
        // lets one check cover both.
        std::vector<ui::Controle> controles{m.cadastro.descricao};
        controles.insert(controles.end(), m.cadastro.extras.begin(), m.cadastro.extras.end());
        for (const auto& c : controles) {
            // Only an edit that has both a positive limit and a column name can be compared with
            // the database. A field without either, or of another kind, is passed over.
            if (c.tipo != ui::Controle::Tipo::Edit || c.tamanhoMaximo <= 0 || c.campo.empty()) {
                continue;
            }
            SCOPED_TRACE(m.cadastro.tela.toStdString() + " " + c.campo);
            // Firebird keeps a column's name in RDB$RELATION_FIELDS and its type and length in the
            // RDB$FIELDS row that RDB$FIELD_SOURCE points to, hence the join. The length read is
            // in characters, not bytes, so an accented letter counts as one, just as it does in
            // the edit. Table and column names must match exactly, in the case the system tables
            // hold.
            const QStringList tamanho = linhas(QStringLiteral(
                "SELECT F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R "
                "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                "WHERE R.RDB$RELATION_NAME = '%1' AND R.RDB$FIELD_NAME = '%2'")
                                                   .arg(QLatin1String(m.cadastro.tabela),
                                                        QString::fromStdString(c.campo)));
            // A table or column name that the database does not know gives no row at all. Stopping
            // here reports it and keeps tamanho[0] below from being read on an empty list.
            ASSERT_EQ(tamanho.size(), 1);
            const QStringList partes = tamanho[0].split(QLatin1Char('|'));
            // value() gives an empty string when a part is absent, and toInt() turns that into 0,
            // so an incomplete answer is skipped here without an index error.
            if (partes.value(1).toInt() != 37 && partes.value(1).toInt() != 14) {
                continue;  // not a character column (a text blob keeps any length)
            }
            EXPECT_LE(c.tamanhoMaximo, partes.value(0).toInt());
        }
    }
}

// The form shows code 1 before anything is stored. After the save it moves on to code 2 in the
// same window, without being reopened.
TEST_F(CadastroTest, ANewRowShowsTheNextCodeAndASaveWritesItWithOneAuditRow) {
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("comércio"));
    // The upper case shows in the field while typing, before any save, and the accent survives it:
    // "comércio" becomes "COMÉRCIO".
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("COMÉRCIO"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_RAMO_ATIVIDADE")),
              QStringList{QStringLiteral("1|COMÉRCIO|1")});
    // Comparing the whole list, and not just looking for the entry, also proves that the save
    // wrote no second audit row.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_RAMO_ATIVIDADE")});
    // The next new row follows.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2"));
}

// Three spaces count as blank. The message is compared in full, so a change to its wording or to
// the name the member gives its description must be repeated here.
TEST_F(CadastroTest, ABlankDescriptionIsRefusedWithTheMessageAndNothingWritten) {
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("   "));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção Exclusão: Descrição do Ramo de Atividade não informado. Preencha o "
                                         "campo para poder salvar o registro...")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_RAMO_ATIVIDADE")), QStringList{QStringLiteral("0")});
}

// Every member whose key the user types, with the name its required-field message gives the key.
struct ChaveDigitada {
    // Matched against the member's screen name as Latin-1, so it must be spelled exactly as the
    // member table has it.
    const char* tela;
    // Read as UTF-8 because of the accents, and placed between the fixed opening "Atenção
    // Exclusão: " and the fixed ending " não informado...".
    const char* nome_chave;
};

// This list has to stay in step with the member table in both directions. A typed-key member
// without a row here stops the test at its lookup, and a row here without such a member makes the
// final count differ.
const ChaveDigitada kChavesDigitadas[] = {
    {"frmcad_unidade_medida_produto", "Sigla da Unidade de Medida"},
    {"frmcad_plano_contas", "Código do Plano de Contas"},
    {"frmcad_aliquota_icms_estado", "Sigla do Estado Brasileiro"},
    {"frmcad_classificacao_fiscal_produto", "Código da Classificação Fiscal do Produto"},
    {"frmcad_natureza_operacao", "Código da Natureza de Operação"},
    {"frmcad_modelo_documento_fiscal", "Código do Modelo do Documento Fiscal"},
    {"frmcad_cenq", "Código do Enquadramento do IPI"},
    {"frmcad_cest", "Código do CEST"},
    {"frmcad_tributo_icms", "Código do Tributo do ICMS"},
    {"frmcad_tributo_ipi", "Código do Tributo do IPI"},
    {"frmcad_tributo_pis", "Código do Tributo do PIS"},
    {"frmcad_tributo_cofins", "Código do Tributo do COFINS"},
    {"frmcad_tributo_simples_nacional", "Código da Situação da Operação"},
    {"frmcad_lista_servico", "Código da Lista de Serviço"},
    {"frmcad_estrutura_produto", "Código da Estrutura do Produto"},
    {"frmcad_identificacao_ecf", "Código da Identificação do ECF"},
};

// A blank typed key would reach the database as a null (or blank) key: the member's own
// message comes first, whatever else is filled, with the focus on the key and nothing written.
TEST_F(CadastroTest, EveryTypedKeyMemberRefusesABlankKeyWithItsOwnMessage) {
    // Counts the members actually tested, so that a filter that lets nothing through cannot pass
    // unnoticed.
    int vistos = 0;
    for (const auto& m : test::membrosTabela()) {
        // Only keys that the user types as text are covered. Lookup-only members and members with
        // another key source are left out.
        if (m.cadastro.tela.isEmpty() || m.cadastro.chave != forms::FonteChave::Texto) {
            continue;
        }
        SCOPED_TRACE(m.cadastro.tela.toStdString());
        const auto* caso = std::find_if(std::begin(kChavesDigitadas), std::end(kChavesDigitadas),
                                        [&](const ChaveDigitada& c) { return m.cadastro.tela == QLatin1String(c.tela); });
        // Has to stop the test, because caso is dereferenced just below and the end of the array
        // holds no row.
        ASSERT_NE(caso, std::end(kChavesDigitadas)) << "a typed-key member without its blank-key row";
        ++vistos;
        const QString esperada = QStringLiteral("Atenção Exclusão: ") + QString::fromUtf8(caso->nome_chave) +
                                 QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
        // Some catalogues already have rows after installation, so the test compares the count
        // before with the count after and does not expect zero.
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(m.cadastro.tabela);
        const QStringList antes = linhas(contagem);
        // Untouched and saved with the button; typed as blanks and saved with F10.
        for (const bool brancos : {false, true}) {
            SCOPED_TRACE(brancos ? "blanks, F10" : "untouched, Gravar");
            auto j = abre(m.cadastro.tela);
            Driver d(j.get());
            // Empties the message list after opening, so that the comparison below sees only what
            // the save produced.
            test::mensagens();
            if (brancos) {
                d.digita(QStringLiteral("edtcadastro"), QStringLiteral("   "));
            }
            // With the description filled, the blank key is the one thing the save can object to
            // here. Left empty, the description could bring up its own refusal and hide the
            // result.
            d.digita(m.cadastro.descricao.nome, QStringLiteral("SEM CODIGO"));
            if (brancos) {
                d.tecla(Qt::Key_F10);
            } else {
                d.clica(QStringLiteral("btngravar"));
            }
            EXPECT_EQ(test::mensagens().join(QLatin1Char('\n')).toStdString(), esperada.toStdString());
            EXPECT_EQ(d.focado().toStdString(), "edtcadastro");
            // Nothing typed is lost.
            EXPECT_EQ(d.texto(m.cadastro.descricao.nome).toStdString(), "SEM CODIGO");
            EXPECT_EQ(linhas(contagem).join(QString()).toStdString(), antes.join(QString()).toStdString());
            j->reject();
        }
    }
    // Together with the lookup in the loop this makes the match complete: every typed-key member
    // found its row, and the number of members equals the number of rows.
    EXPECT_EQ(vistos, static_cast<int>(std::size(kChavesDigitadas)));
}

// The code shown in a new row is a forecast, not a reservation. The form shows 1, the other
// workstation takes 1 from the generator, and the save then stores 2.
TEST_F(CadastroTest, AnotherWorkstationsInsertMakesTheGeneratorsValueStored) {
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    // Run for its effect, not its result: GEN_ID with a step of 1 moves the generator forward, and
    // Firebird does not undo that with a rollback. It has to come after the window is opened,
    // because the first window of a catalogue makes its generator.
    linhas(QStringLiteral("SELECT GEN_ID(CAD_RAMO_ATIVIDADE, 1) FROM RDB$DATABASE"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("INDUSTRIA"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_RAMO_ATIVIDADE")), QStringList{QStringLiteral("2")});
}

TEST_F(CadastroTest, WithoutTheConsultRightTheWindowClosesWithTheMessage) {
    direitos(QStringLiteral("frmcad_ramo_atividade"), false, false, false);
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    // Runs the pending events, so that a close queued during opening has taken place before
    // visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->isVisible());
    const QStringList m = test::mensagens();
    // Guards the m[0] below. Only the beginning of the message is compared, so whatever follows
    // the screen's title is left open.
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: Usuário ADMINISTRADOR não tem Permissão para Consultar a Tela "
                                               "Cadastro do Ramo de Atividade")))
        << m[0].toStdString();
}

TEST_F(CadastroTest, DeleteLeavesOneExclusionAuditRow) {
    // Inserted by plain SQL, past the form, so the row leaves no audit entry of its own and the
    // deletion's entry can be expected alone.
    executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (7, 'TRANSPORTE', '1')");
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    // Leaving the code field is what loads the row. Without this step the form would still be on a
    // new row, with nothing to delete.
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("TRANSPORTE"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    // The answer must be queued before the click, because the question is asked and answered while
    // the click is being handled.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir o Ramo de Atividade|TRANSPORTE ?")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_RAMO_ATIVIDADE")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Exclusão")});
}

// The empty message list is what proves that no question was asked, since a question would be
// recorded there as it is in the deletion test.
TEST_F(CadastroTest, EscDiscardsWithoutAsking) {
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("NADA"));
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_RAMO_ATIVIDADE")), QStringList{QStringLiteral("0")});
}

TEST_F(CadastroTest, TheGenreLookupListsWholeInMemoryCutsOneLineAndShowsTheDetail) {
    // The text has 169 characters: 8 for "LINHA UM", 1 for the line break and 160 times X. It is
    // therefore longer than the 150 the grid shows, and its line break falls inside the part that
    // is shown.
    const QString longa = QStringLiteral("LINHA UM\n") + QString(160, QLatin1Char('X'));
    // The long text is bound as a parameter, so its line break reaches the column unchanged
    // without being written into the SQL.
    db::Statement st(banco(), "INSERT INTO CAD_GENERO_ITEM_PRODUTO (CADASTRO, DESCRICAO, INATIVO) VALUES (1, :D, '1')");
    st.param("D") = longa;
    st.execute();
    executa("INSERT INTO CAD_GENERO_ITEM_PRODUTO (CADASTRO, DESCRICAO, INATIVO) VALUES (2, 'MADEIRA', '1')");
    executa("INSERT INTO CAD_GENERO_ITEM_PRODUTO (CADASTRO, DESCRICAO, INATIVO) VALUES (3, 'PAPEL', '1')");
    auto j = abre(QStringLiteral("frmcons_genero_item_produto"));
    Driver d(j.get());
    const QStringList l = test::linhasGrade(j.get());
    ASSERT_EQ(l.size(), 3);
    // Dropping everything before the first bar removes the code column and leaves the description,
    // cut from 169 to 150 characters.
    EXPECT_EQ(l[0].section(QLatin1Char('|'), 1).size(), 150);
    EXPECT_FALSE(l[0].contains(QLatin1Char('\n')));
    // The detail box still has all 169 characters and the line break, so the cut applies to the
    // grid alone and not to the text read.
    EXPECT_EQ(d.texto(QStringLiteral("medetalhamento")), QStringLiteral("LINHA UM\n") + QString(160, QLatin1Char('X')));
    // A typed search stands on the nearest row.
    test::comJanelas([&] { QTest::keyClick(d.achaControle(QStringLiteral("dbconsulta")), 'm'); },
                     {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    // The letter "m" opens a search window, Return confirms it, and the grid then stands on
    // MADEIRA, whose code is 2. Selecting that row puts the same 2 in the shared codigo_retorno.
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("2"));
    d.clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(codigo_retorno, 2);
}

TEST_F(CadastroTest, AUnitIsKeyedByItsTypedAbbreviationAndLeavingItsLookupChoosesNothing) {
    // Taken before the save because the installation brings its own units, and their number should
    // not be fixed in this test.
    const QStringList instaladas = linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_UNIDADE_MEDIDA_PRODUTO"));
    auto j = abre(QStringLiteral("frmcad_unidade_medida_produto"));
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
    // A unit a fresh installation lacks.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("bd"));
    // The code was typed as "bd" but is held as "BD", so this description equals it and the save
    // is refused.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("BD"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: A Descrição da Unidade de Medida do Produto não pode ser igual a Sigla "
                                         "de Cadastro. Por Favor Verifique.")});
    // The refusal leaves the form as it was, so changing the description is enough and the code
    // need not be typed again.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("balde"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The fraction box left as it came: whole quantities only.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, DESCRICAO, INATIVO, PERMITE_QUANTIDADE_FRACIONARIA FROM "
                                    "CAD_UNIDADE_MEDIDA_PRODUTO WHERE CADASTRO = 'BD'")),
              QStringList{QStringLiteral("1|BD|BALDE|1|1")});
    // With N units installed the table now holds N + 1, and N + 1 - 1 gives the first count back.
    // The refused attempt therefore left no row behind.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) - 1 FROM CAD_UNIDADE_MEDIDA_PRODUTO")), instaladas);

    auto c = abre(QStringLiteral("frmcons_unidade_medida_produto"));
    // Puts a leftover in the shared return text once the lookup exists. Leaving with "btnSair" has
    // to empty it, or the caller would take the leftover for a choice.
    texto_retorno = QStringLiteral("BAL");
    Driver dc(c.get());
    dc.clica(QStringLiteral("btnSair"));
    EXPECT_EQ(texto_retorno, QString());
}

// The units come with the installation, so the lookup opens with rows: Tab still leaves its
// grid, along the boxes to "Novo", and Shift+Tab comes back.
TEST_F(CadastroTest, TabLeavesALookupGridWithRowsForItsButtons) {
    // As the menu opens it: with "Novo".
    mostra_botao_novo_consulta = true;
    auto c = abre(QStringLiteral("frmcons_unidade_medida_produto"));
    Driver d(c.get());
    // The flag is shared by the whole program, so it is put back at once to keep it out of later
    // tests. "Novo" stays visible after that, as the next check shows.
    mostra_botao_novo_consulta = false;
    ASSERT_TRUE(d.visivel(QStringLiteral("btnnovo")));
    // The names collected on the way are printed if the focus does not end on "Novo", which shows
    // where Tab got stuck.
    const QStringList caminho = d.tabulaAte(QStringLiteral("dbconsulta"), QStringLiteral("btnnovo"));
    EXPECT_EQ(d.focado(), QStringLiteral("btnnovo")) << caminho.join(QLatin1Char(' ')).toStdString();
    d.foca(QStringLiteral("dbconsulta"));
    // Qt reports Shift+Tab as Key_Backtab, so that key is sent along with the Shift modifier. From
    // the grid it leads back to "btnSair".
    d.tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(d.focado(), QStringLiteral("btnSair"));
    EXPECT_EQ(test::mensagens(), QStringList());
    c->reject();
}

// The genre's description is a memo: typed letters, accented ones too, go in upper case; the
// audit never carries the text; the deletion names the code.
TEST_F(CadastroTest, AGenresMemoTakesUpperCaseTheAuditSkipsItAndTheDeletionNamesTheCode) {
    auto j = abre(QStringLiteral("frmcad_genero_item_produto"));
    Driver d(j.get());
    // Read from the form so that the later checks follow whatever code it offered.
    const QString codigo = d.texto(QStringLiteral("edtcadastro"));
    d.foca(QStringLiteral("medescricao"));
    // Each letter is sent as a key press with no key code, only its text. The conversion to upper
    // case must therefore work on the event's text, which is how "ç" and "ã" get through.
    for (const QChar c : QStringLiteral("ação")) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(d.achaControle(QStringLiteral("medescricao")), &tecla);
    }
    EXPECT_EQ(d.texto(QStringLiteral("medescricao")), QStringLiteral("AÇÃO"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_GENERO_ITEM_PRODUTO")),
              QStringList{codigo + QStringLiteral("|AÇÃO")});
    const QStringList texto = linhasHistorico(QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA"));
    ASSERT_EQ(texto.size(), 1);
    // Finding CADASTRO shows that the audit text does name columns, which gives the absence of
    // DESCRICAO in the next check its meaning.
    EXPECT_TRUE(texto[0].contains(QStringLiteral("CADASTRO"))) << texto[0].toStdString();
    EXPECT_FALSE(texto[0].contains(QStringLiteral("DESCRICAO"))) << texto[0].toStdString();
    // After the save the form has gone on to the next new row, so the saved code is typed again.
    // Moving to another field then loads it for deletion.
    d.digita(QStringLiteral("edtcadastro"), codigo);
    d.foca(QStringLiteral("cbinativo"));
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir o Gênero do Item da Mercadoria / "
                                         "Serviço|") + codigo + QStringLiteral(" ?")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_GENERO_ITEM_PRODUTO")), QStringList{QStringLiteral("0")});
}

}  // namespace
}  // namespace zx
