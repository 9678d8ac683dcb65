// The CT-e value types: the fixed list a new database holds, new types numbered from the table,
// a type handed over by its caller opened for change, a type that value lines use kept, and the
// lookup over them.

#include "admin/configuracoes/empresa_configuracoes.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "common/janelas_compartilhadas.h"
#include "common/log_erro.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <filesystem>

namespace zx {
namespace {

using test::Driver;

// Drives the registration window and the lookup window with simulated keys, clicks and typed text,
// then compares what happened with rows read back from the database, the collected messages and
// the audit table. Session globals carry data between windows: a test sets codigo_registro_atual,
// mostra_botao_novo_consulta or texto_retorno before the window is created, and the lookup answers
// through codigo_retorno. The fixture puts the shared globals back around each test. Expected
// codes such as 10 count on a test starting from the nine fixed rows. Reading the message list
// also empties it, so a comparison covers just what was shown since the previous read.
const QString kCadastroTipoValor = QStringLiteral("frmcad_conhecimento_transporte_tipo_valor");
const QString kConsultaTipoValor = QStringLiteral("frmcons_conhecimento_transporte_tipo_valor");

class TipoValorTest : public test::JanelaTest {
protected:
    // The base set-up runs first, then the transport screens are registered so that criaTela can
    // find them by name. The two globals must be neutral before a window opens: a leftover
    // codigo_registro_atual of 8 would open the registration on PEDAGIO instead of on the new code
    // 10.
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_transporte();
        codigo_registro_atual = 0;
        mostra_botao_novo_consulta = false;
    }
    // Undoes what single tests change in process-wide state: the till test switches origem_dados,
    // and the settings test installs a function in mostra_senha_prevencao. Doing it here rather
    // than at the end of those tests means it also happens when an ASSERT leaves one early.
    void TearDown() override {
        codigo_registro_atual = 0;
        mostra_botao_novo_consulta = false;
        origem_dados = QStringLiteral("Servidor");
        mostra_senha_prevencao = nullptr;
        test::JanelaTest::TearDown();
    }
    // The caller owns the returned window. The check is an EXPECT because GoogleTest's fatal
    // ASSERT macros can only be used in functions that return void.
    std::unique_ptr<QDialog> abre(const QString& tela) {
        auto j = criaTela(tela);
        EXPECT_NE(j, nullptr);
        return j;
    }
    // Reads the stored rows from the database rather than from a window, each as
    // "code|description|flag". The order by code matters to callers that pick a row by position,
    // such as the tenth one at index 9.
    QStringList tipos() {
        return linhas(QStringLiteral(
            "SELECT CADASTRO, DESCRICAO, SOMA_TOTAL FROM CAD_CONHECIMENTO_TIPO_VALOR "
            "ORDER BY CADASTRO"));
    }
    // Types 11..n (after the fixed nine and a gap) named "TAXA nn", for the lookup's packets.
    void semeia(int ate) {
        // Code 10 stays free. semeia(80) adds 70 rows, which makes 79 types with the fixed nine.
        // With two-digit numbers the names sort as text in the same order as the codes, so
        // positions in the description order can be worked out.
        for (int i = 11; i <= ate; ++i) {
            const std::string n = std::to_string(i);
            executa("INSERT INTO CAD_CONHECIMENTO_TIPO_VALOR (CADASTRO, DESCRICAO, SOMA_TOTAL) "
                    "VALUES (" + n + ", 'TAXA " + n + "', 'Sim')");
        }
    }
    // A CT-e with one value line of `tipo`.
    void linhaDeValor(int tipo) {
        // The CT-e goes in before its value line, which repeats the same 1/1/1 company, series and
        // number.
        executa("INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, STATUS) "
                "VALUES (1, 1, 1, 'CTE Pendente')");
        // The description is the literal 'ADEME' whatever `tipo` is, so the row is consistent for
        // type 4, the one its test passes.
        executa("INSERT INTO MOV_IT_CONHECIMENTO_VALOR (EMPRESA, SERIE, NUMERO, SEQ, "
                "CONHECIMENTO_TIPO_VALOR, CONHECIMENTO_TIPO_VALOR_DESC, VALOR, SOMA_TOTAL) "
                "VALUES (1, 1, 1, 1, " + std::to_string(tipo) + ", 'ADEME', 12.5, 'Sim')");
    }
    // Picks an entry as a user would. In Qt setCurrentIndex does not emit activated, which is kept
    // for user choices, so the signal is emitted by hand for a window that listens to it. A text
    // missing from the list gives index -1 and fails the ASSERT, which returns from this helper
    // but does not stop the calling test.
    static void escolheSomaTotal(Driver& d, const QString& texto) {
        auto* c = d.controle<QComboBox>(QStringLiteral("cbsoma_total"));
        const int i = c->findText(texto);
        ASSERT_GE(i, 0);
        d.foca(QStringLiteral("cbsoma_total"));
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Gives the lookup's rows in the same "code|description|flag" form as tipos(), so the two can
    // be compared directly. It counts the rows the model holds at that moment, which is how the
    // packet test sees 30 and later 60. A window without the grid gives an empty list.
    static QStringList grade(QDialog* j) {
        auto* g = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
        QStringList l;
        if (!g) {
            return l;
        }
        auto* m = g->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k) {
                c << m->index(r, k).data().toString().trimmed();
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // The code on the grid's current row, taken from column 0, which is "Cadastro".
    static QString atual(QDialog* j) {
        auto* g = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
        return g->model()->index(g->currentIndex().row(), 0).data().toString().trimmed();
    }
};

// Kept in code order because it is compared with tipos() as a whole list. The strings are UTF-8,
// so they are converted with fromUtf8; a Latin-1 conversion would break "Não".
const char* const kTiposFixos[] = {
    "1|FRETE PESO|Não", "2|FRETE VALOR|Sim", "3|SEC/CAT|Sim", "4|ADEME|Sim",  "5|AGENDAMENTO|Sim",
    "6|SEGURO|Sim",     "7|ITR|Sim",         "8|PEDAGIO|Sim", "9|OUTROS|Sim",
};

TEST_F(TipoValorTest, ANewDatabaseHoldsTheNineFixedTypesAndTheLookupListsThemByDescription) {
    QStringList fixos;
    for (const char* t : kTiposFixos) {
        fixos << QString::fromUtf8(t);
    }
    EXPECT_EQ(tipos(), fixos);
    auto j = abre(kConsultaTipoValor);
    Driver d(j.get());
    // Opening the lookup must show no message; this read also leaves the list empty.
    EXPECT_EQ(test::mensagens(), QStringList());
    auto* m = j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model();
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cadastro"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Soma Total"));
    // Ordered by description, not by code: ADEME (4) comes first and SEGURO (6) last.
    EXPECT_EQ(grade(j.get()),
              (QStringList{QStringLiteral("4|ADEME|Sim"), QStringLiteral("5|AGENDAMENTO|Sim"),
                           QStringLiteral("1|FRETE PESO|Não"), QStringLiteral("2|FRETE VALOR|Sim"),
                           QStringLiteral("7|ITR|Sim"), QStringLiteral("9|OUTROS|Sim"),
                           QStringLiteral("8|PEDAGIO|Sim"), QStringLiteral("3|SEC/CAT|Sim"),
                           QStringLiteral("6|SEGURO|Sim")}));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    EXPECT_EQ(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->text(),
              QStringLiteral("Pesquisar pela descrição ( F2 )"));
    // F2: the next search is by code.
    d.tecla(Qt::Key_F2);
    // Unticking the box changes what the next search looks for. The typed '1' then opens a prompt,
    // and accepting it lists from code 1 upwards, which is the whole fixed list in code order.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    // comJanelas runs the first function and hands each window that opens meanwhile to the next
    // handler in the list. The handler has to close its window, here with Return, or the keyClick
    // that opened it would not come back.
    test::comJanelas(
        [&] { QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), '1'); },
        {[](Driver& prompt) { prompt.tecla(Qt::Key_Return); }});
    EXPECT_EQ(grade(j.get()), fixos);
    // Enter in the grid hands the chosen code back.
    codigo_retorno = 0;
    d.foca(QStringLiteral("dbconsulta"));
    d.tecla(Qt::Key_Down);
    // Read before Return, because Return closes the lookup. codigo_retorno was set to zero
    // beforehand, so a value left by something earlier cannot satisfy the checks below.
    const QString escolhido = atual(j.get());
    d.tecla(Qt::Key_Return);
    EXPECT_GT(codigo_retorno, 0);
    EXPECT_EQ(QString::number(codigo_retorno), escolhido);
    EXPECT_FALSE(j->isVisible());
}

// The generator stands at 9 and is not used: the next code is the table's highest + 1.
TEST_F(TipoValorTest, ANewTypeIsNumberedFromTheTableSavedWithItsFlagAndAudited) {
    auto j = abre(kCadastroTipoValor);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(),
              QStringLiteral("Cadastro dos Tipos de Valores do Conhecimento de Transportes"));
    // The highest fixed code is 9, so the window proposes 10.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("10"));
    EXPECT_EQ(d.texto(QStringLiteral("cbsoma_total")), QStringLiteral("Sim"));
    auto* lista = d.controle<QComboBox>(QStringLiteral("cbsoma_total"));
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->itemText(0), QStringLiteral("Sim"));
    EXPECT_EQ(lista->itemText(1), QStringLiteral("Não"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("taxa de descarga"));
    escolheSomaTotal(d, QStringLiteral("Não"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    // Index 9 is the tenth row in code order. The description was typed in lower case and is
    // stored in capitals.
    EXPECT_EQ(tipos().value(9), QStringLiteral("10|TAXA DE DESCARGA|Não"));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_CONHECIMENTO_TIPO_VALOR")});
    // GEN_ID with a step of 0 reads a Firebird generator without advancing it, so the check itself
    // does not disturb the value it looks at.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT GEN_ID(CAD_CONHECIMENTO_TIPO_VALOR_001, 0) FROM RDB$DATABASE")),
              QStringList{QStringLiteral("9")});
    // Cleared for the next one, which follows the highest stored code, gaps left as they are.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("11"));
    EXPECT_EQ(d.texto(QStringLiteral("cbsoma_total")), QStringLiteral("Sim"));
    executa("INSERT INTO CAD_CONHECIMENTO_TIPO_VALOR (CADASTRO, DESCRICAO, SOMA_TOTAL) "
            "VALUES (20, 'DE OUTRO', 'Sim')");
    // Code 20 was inserted behind the window's back, while it still showed 11. Clearing reads the
    // table again and gives 20 + 1 = 21, although 11 to 19 are unused.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("21"));
    // A free code typed is kept as typed.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("15"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("escolta"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The flag was not touched for this row, so it is saved with the "Sim" that the cleared window
    // offers.
    EXPECT_TRUE(tipos().contains(QStringLiteral("15|ESCOLTA|Sim")));
}

TEST_F(TipoValorTest, GravarChecksTheDescriptionThenTheFlagEachWithItsMessageAndFocus) {
    // A flag left blank by an older program.
    executa("INSERT INTO CAD_CONHECIMENTO_TIPO_VALOR (CADASTRO, DESCRICAO, SOMA_TOTAL) "
            "VALUES (12, 'DIARIA', '')");
    auto j = abre(kCadastroTipoValor);
    Driver d(j.get());
    // Blanks alone count as no description. The flag already holds "Sim" here, so the description
    // is the one thing missing.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("   "));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção Exclusão: Descrição do Tipo de Valor não "
                                         "informado. Preencha o campo para poder salvar o "
                                         "registro...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("12"));
    // Moving the focus out of the code field is what loads the typed code's row. Alterar then
    // opens it for change with its description DIARIA filled in, so saving passes the first check
    // and stops at the blank flag.
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção Exclusão: Soma Total não informado. Preencha o "
                                         "campo para poder salvar o registro...")});
    EXPECT_EQ(d.focado(), QStringLiteral("cbsoma_total"));
    // The refused save must leave the stored row as it was, with its flag still empty.
    EXPECT_TRUE(tipos().contains(QStringLiteral("12|DIARIA|")));
    escolheSomaTotal(d, QStringLiteral("Sim"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_TRUE(tipos().contains(QStringLiteral("12|DIARIA|Sim")));
    // Two saves were refused and one went through. A single audit row shows that refusals are not
    // audited.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Alteração")});
}

// What the caller hands over decides how the window opens.
struct AberturaTipoValor {
    const char* caso;
    int entregue;            // codigo_registro_atual
    bool consulta_primeiro;  // mostra_botao_novo_consulta
    const char* codigo;      // shown in "Cadastro"
    const char* descricao;
    const char* soma_total;
    // Object name of the control expected to have the focus once the window is open.
    const char* foco;
    int consultas;         // lookups opened
    const char* chamador;  // the calling window's name (null: none)
};

// A handed-over code wins over a request for the lookup: type 1 with the lookup asked opens no
// lookup. An unknown code such as 50 falls back to the next free code, 10, but leaves the focus on
// the code field instead of the description. The same code 8 is taken from the settings window and
// ignored from the menu, so the caller's name decides.
const AberturaTipoValor kAberturasTipoValor[] = {
    {"the toll type", 8, false, "8", "PEDAGIO", "Sim", "edtdescricao", 0,
     "frmcad_empresa_configuracoes"},
    {"a type, with the lookup asked", 1, true, "1", "FRETE PESO", "Não", "edtdescricao", 0,
     nullptr},
    {"a type that does not exist", 50, false, "10", "", "Sim", "edtcadastro", 0, nullptr},
    {"none (a value line of type 0)", 0, false, "10", "", "Sim", "edtdescricao", 0,
     "frmmov_conhecimento_transporte"},
    {"none, the lookup asked", 0, true, "10", "", "Sim", "edtdescricao", 1, nullptr},
    // The code another registration window left behind is no hand-over.
    {"the menu, a code left behind", 8, false, "10", "", "Sim", "edtdescricao", 0, "frmmenu"},
};

TEST_F(TipoValorTest, AHandedOverTypeOpensForChangeAnUnknownOneClearedAndNoneAsTheFamilyDoes) {
    for (const AberturaTipoValor& c : kAberturasTipoValor) {
        SCOPED_TRACE(c.caso);
        // The lookup asked first answers nothing chosen and "Novo": a new row.
        test::TelaSubstituta consulta(kConsultaTipoValor, 0);
        // Stands for the user pressing "Novo" in the lookup. It is set again in each round because
        // the end of the loop clears it.
        novo_registro_consulta = true;
        codigo_registro_atual = c.entregue;
        mostra_botao_novo_consulta = c.consulta_primeiro;
        // The caller is recognised by its object name. It is declared before the window so that it
        // outlives it, and a case with a null name passes no caller at all.
        QWidget chamador;
        chamador.setObjectName(QString::fromLatin1(c.chamador ? c.chamador : ""));
        auto j = criaTela(kCadastroTipoValor, c.chamador ? &chamador : nullptr);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(consulta.aberturas, c.consultas);
        // The request is used up by the opening, also in the case where a handed-over code meant
        // that no lookup was shown. Left set, it would affect the next window.
        EXPECT_FALSE(mostra_botao_novo_consulta);
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString::fromLatin1(c.descricao));
        // The flag is read as UTF-8 because "Não" has a non-ASCII letter; the other expected texts
        // are plain ASCII.
        EXPECT_EQ(d.texto(QStringLiteral("cbsoma_total")), QString::fromUtf8(c.soma_total));
        // Ready to be typed into and saved, whichever way it opened.
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_FALSE(d.controle<QLineEdit>(QStringLiteral("edtdescricao"))->isReadOnly());
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        // The window goes before the globals are put back, so each case starts with no window from
        // the previous one.
        j.reset();
        novo_registro_consulta = false;
        codigo_registro_atual = 0;
    }
}

TEST_F(TipoValorTest, AHandedOverTypeIsChangedAndSavedWithOneAuditRow) {
    // Must be set before the window is created, since the window takes the hand-over while
    // opening.
    codigo_registro_atual = 8;
    auto j = abre(kCadastroTipoValor);
    Driver d(j.get());
    // A handed-over type is already open for change, so this test saves without pressing Alterar
    // first.
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    escolheSomaTotal(d, QStringLiteral("Não"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("pedágio"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The accented letter is capitalised too: "pedágio" is stored as "PEDÁGIO".
    EXPECT_TRUE(tipos().contains(QStringLiteral("8|PEDÁGIO|Não")));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Alteração|CAD_CONHECIMENTO_TIPO_VALOR")});
}

TEST_F(TipoValorTest, ATypeThatValueLinesUseIsNotDeletedTheRefusalShownAndLogged) {
    // Gives type 4 a value line that refers to it, which is what makes its deletion fail below.
    linhaDeValor(4);
    auto j = abre(kCadastroTipoValor);
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("4"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ADEME"));
    // The answer is queued before the click because the confirmation is asked while the click is
    // being handled. True means yes.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = test::mensagens();
    // Two messages are expected in this order: the question, which names the type, and then the
    // refusal. The text is printed on failure because the checks below index both entries.
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("Desejas realmente excluir o tipo de valor")) &&
                m[0].contains(QStringLiteral("ADEME")))
        << m[0].toStdString();
    EXPECT_TRUE(
        m[1].startsWith(QStringLiteral("Atenção: Não foi Possível Excluir o Registro de ")) &&
        m[1].endsWith(QStringLiteral(" Vinculados a ele. Verifique...")))
        << m[1].toStdString();
    QFile log(caminho_log_erro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("Tabela..: CAD_CONHECIMENTO_TIPO_VALOR")))
        << texto.toStdString();
    // The logged text names the foreign key, so the delete did reach the database and was turned
    // down there.
    EXPECT_TRUE(texto.contains(QStringLiteral("FOREIGN KEY"))) << texto.toStdString();
    EXPECT_TRUE(tipos().contains(QStringLiteral("4|ADEME|Sim")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONHECIMENTO_VALOR")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
    // The failed delete must not leave a transaction open, or later work on this connection would
    // run inside it.
    EXPECT_FALSE(banco().inTransaction());

    // A type no line uses goes, with its audit row.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtdescricao"));
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    // Only the question appears this time; a successful delete adds no message of its own.
    ASSERT_EQ(test::mensagens().size(), 1);
    EXPECT_FALSE(tipos().contains(QStringLiteral("5|AGENDAMENTO|Sim")));
    // The single row belongs to type 5. The refused attempt on type 4 left none, as the count of
    // zero above already showed.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Exclusão")});
    // One already gone: the missing-record warning.
    executa("DELETE FROM CAD_CONHECIMENTO_TIPO_VALOR WHERE CADASTRO = 7");
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    d.foca(QStringLiteral("edtdescricao"));
    // No answer is queued: the missing row is noticed before any confirmation, so the one message
    // is the warning.
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList falta = test::mensagens();
    ASSERT_EQ(falta.size(), 1);
    EXPECT_TRUE(falta[0].contains(QStringLiteral("Tipo de Valor"))) << falta[0].toStdString();
}

TEST_F(TipoValorTest, AlterarOnATypeGoneMeanwhileSaysSo) {
    auto j = abre(kCadastroTipoValor);
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtdescricao"));
    // Deleted after the window has loaded it, so the fields still show type 9. Alterar has to look
    // in the table again to notice that it is gone.
    executa("DELETE FROM CAD_CONHECIMENTO_TIPO_VALOR WHERE CADASTRO = 9");
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(
        test::mensagens(),
        QStringList{QStringLiteral(
            "Atenção: Cadastro do tipo de valor não informado ou inexistente. Verifique...")});
}

TEST_F(TipoValorTest, F7AndF8WalkTheTypesAndF4OpensTheLookupInCodeAndDescription) {
    auto j = abre(kCadastroTipoValor);
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    // Leaving the code field loads type 5, and going back to it lets F8 be pressed from there. F8
    // steps to the next code, 6, which is SEGURO.
    d.foca(QStringLiteral("edtdescricao"));
    d.foca(QStringLiteral("edtcadastro"));
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("SEGURO"));
    d.foca(QStringLiteral("edtdescricao"));
    // F7 steps back and works from the description field as well: 6, then 5, then 4.
    d.tecla(Qt::Key_F7);
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("4"));
    EXPECT_EQ(d.texto(QStringLiteral("cbsoma_total")), QStringLiteral("Sim"));
    for (const char* campo : {"edtcadastro", "edtdescricao"}) {
        SCOPED_TRACE(campo);
        test::TelaSubstituta consulta(kConsultaTipoValor, 1);
        d.foca(QString::fromLatin1(campo));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("FRETE PESO"));
        EXPECT_EQ(d.texto(QStringLiteral("cbsoma_total")), QStringLiteral("Não"));
        // Clears FRETE PESO from the window, so the second field cannot pass on what the first one
        // loaded.
        d.clica(QStringLiteral("btnlimpar"));
    }
    EXPECT_EQ(test::mensagens(), QStringList());
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
}

TEST_F(TipoValorTest, TheLookupReadsPacketsOf30AndListsFromTheTopBelowTheMinimumOf10) {
    // Makes 79 types in all, enough for two full packets of 30 with rows to spare.
    semeia(80);
    // From the top: 30 rows, the next 30 past the last.
    texto_retorno.clear();
    auto j = abre(kConsultaTipoValor);
    Driver d(j.get());
    ASSERT_EQ(grade(j.get()).size(), 30);
    // The cursor starts at row 0, so 30 presses end on row 30, one past the last loaded row, 29.
    // That step brings in the next packet, for 60 rows.
    for (int i = 0; i < 30; ++i) {
        d.tecla(Qt::Key_Down);
    }
    EXPECT_EQ(grade(j.get()).size(), 60);
    // By description the nine fixed types take rows 0 to 8 and TAXA 11 is row 9. Row 30 is
    // therefore 21 further on: 11 + 21 = 32.
    EXPECT_EQ(atual(j.get()), QStringLiteral("32"));
    j.reset();
    // A description that only the last rows follow: the list starts from the top.
    texto_retorno = QStringLiteral("TAXA 8");
    auto k = abre(kConsultaTipoValor);
    Driver dk(k.get());
    const QStringList l = grade(k.get());
    // Only TAXA 80 sorts at or after "TAXA 8", since TAXA 79 comes before it. One row is below the
    // minimum of 10, so the list falls back to its beginning with a full packet.
    ASSERT_EQ(l.size(), 30);
    EXPECT_EQ(l.first(), QStringLiteral("4|ADEME|Sim"));
    k.reset();
    // One with enough after it starts there.
    texto_retorno = QStringLiteral("FRETE");
    auto p = abre(kConsultaTipoValor);
    Driver dp(p.get());
    // From FRETE PESO onwards there are 7 fixed types and 70 seeded ones, 77 rows, so the minimum
    // is met and the search position is kept.
    EXPECT_EQ(grade(p.get()).first(), QStringLiteral("1|FRETE PESO|Não"));
    // A typed digit searches codes.
    QStringList vistas = test::comJanelas(
        [&] { QTest::keyClick(p->findChild<QTableView*>(QStringLiteral("dbconsulta")), '4'); },
        {[](Driver& prompt) {
            // The '4' typed in the grid is already in the prompt, so adding "0" makes the search
            // 40. Codes 40 to 80 are 41 rows, enough to start the list there.
            QTest::keyClicks(prompt.achaControle(QStringLiteral("edtprocura")),
                             QStringLiteral("0"));
            prompt.tecla(Qt::Key_Return);
        }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmConsulta")});
    // The digit alone switched the search from description to code; F2 was not pressed.
    EXPECT_FALSE(dp.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    EXPECT_EQ(grade(p.get()).first(), QStringLiteral("40|TAXA 40|Sim"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// On a till the session's data origin says "Frente Caixa"; the registration edits the main
// database's list, and its lookup lists that one.
TEST_F(TipoValorTest, OnATillTheRegistrationsLookupListsTheMainDatabasesTypes) {
    // Works on a copy of the till's model database, so the model stays unchanged. A copy left by
    // an earlier run is removed first because copy_file fails when the target exists.
    const std::string caixa = test::tempDir() + "/tipo_valor_caixa.fdb";
    std::filesystem::remove(caixa);
    std::filesystem::copy_file(
        (test::pastaModelo() + QStringLiteral("/FRENTE_CAIXA.FDB")).toStdString(), caixa);
    // The till's data module is created and connected before origem_dados is switched, so that
    // anything following the new origin finds an open connection.
    dm_frente_caixa = new Tdm_frente_caixa;
    dm_frente_caixa->Firebird.setParams(test::paramsFor(caixa));
    dm_frente_caixa->Firebird.connect();
    origem_dados = QStringLiteral("Frente Caixa");
    {
        // The inner block destroys the window before the data module is deleted further down.
        auto j = abre(kCadastroTipoValor);
        Driver d(j.get());
        int vistas = 0;
        const QStringList abertas = test::comJanelas(
            [&] {
                d.foca(QStringLiteral("edtcadastro"));
                d.tecla(Qt::Key_F4);
            },
            {[&](Driver& consulta) {
                // Counted inside the handler, while the lookup is still open. Return then takes
                // the first row by description, which is why ADEME is expected afterwards.
                vistas = static_cast<int>(grade(static_cast<QDialog*>(consulta.janela())).size());
                consulta.foca(QStringLiteral("dbconsulta"));
                consulta.tecla(Qt::Key_Return);
            }});
        EXPECT_EQ(abertas, QStringList{kConsultaTipoValor});
        EXPECT_EQ(vistas, 9);
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ADEME"));
    }
    // The pointer is global, so it is set to null after the delete. The file is removed last, once
    // the module that held the connection is gone.
    delete dm_frente_caixa;
    dm_frente_caixa = nullptr;
    std::filesystem::remove(caixa);
}

// The company settings' value-type fields: F3 opens the registration on the field's type, ready
// to change, and the hand-over is cleared once it closes; F4 the lookup, whose choice fills it.
TEST_F(TipoValorTest, TheSettingsValueTypeFieldOpensTheRegistrationOnItsTypeAndTheLookup) {
    // The fixture registers only the transport screens; the settings window needs its own
    // registration before it can be created by name.
    admin::registra_tela_empresa_configuracoes();
    // The settings window asks the prevention password as it opens.
    mostra_senha_prevencao = [] { senha_prevencao_confirmada = true; };
    auto j = abre(QStringLiteral("frmcad_empresa_configuracoes"));
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    const QString campo = QStringLiteral("edttipo_valor_excedente");
    // Brings the field into view, since a control on a hidden tab page cannot take the focus. A
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is two parents
    // above a page. The walk goes on to the top window, which also handles tabs nested inside
    // tabs.
    for (QWidget* f = d.achaControle(campo); f && f->parentWidget(); f = f->parentWidget()) {
        if (auto* t = qobject_cast<QTabWidget*>(f->parentWidget()->parentWidget());
            t && t->indexOf(f) >= 0) {
            t->setCurrentIndex(t->indexOf(f));
        }
    }
    // Throws away whatever the settings window said while opening, so the final check covers just
    // this test's own actions.
    test::mensagens();
    d.digita(campo, QStringLiteral("6"));
    d.tecla(Qt::Key_Tab);
    QString aberto;
    QStringList abertas = test::comJanelas(
        [&] {
            d.foca(campo);
            d.tecla(Qt::Key_F3);
        },
        {[&](Driver& cadastro) {
            // Copied out while the registration is open, because the window is gone by the time
            // the result is compared.
            aberto = cadastro.texto(QStringLiteral("edtcadastro")) + QLatin1Char('|') +
                     cadastro.texto(QStringLiteral("edtdescricao"));
            EXPECT_TRUE(cadastro.habilitado(QStringLiteral("btngravar")));
            escolheSomaTotal(cadastro, QStringLiteral("Não"));
            cadastro.clica(QStringLiteral("btngravar"));
            // Saving leaves the registration open, so Escape is needed to close it and let F3
            // return to the settings window.
            cadastro.tecla(Qt::Key_Escape);
        }});
    EXPECT_EQ(abertas, QStringList{kCadastroTipoValor});
    EXPECT_EQ(aberto, QStringLiteral("6|SEGURO"));
    EXPECT_TRUE(tipos().contains(QStringLiteral("6|SEGURO|Não")));
    // A code left here would make the next registration window open on type 6.
    EXPECT_EQ(codigo_registro_atual, 0);
    // The registration put its own title in this global, so it has to be back to the settings
    // window's once that closes.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());

    abertas = test::comJanelas(
        [&] {
            d.foca(campo);
            d.tecla(Qt::Key_F4);
        },
        {[&](Driver& consulta) {
            // Return on the first row, without moving, chooses ADEME. Its code, 4, replaces the 6
            // typed earlier.
            consulta.foca(QStringLiteral("dbconsulta"));
            consulta.tecla(Qt::Key_Return);
        }});
    EXPECT_EQ(abertas, QStringList{kConsultaTipoValor});
    // The lookup starts from the list's top, by description.
    EXPECT_EQ(d.texto(campo), QStringLiteral("4"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx
