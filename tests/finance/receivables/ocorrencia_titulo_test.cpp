// The occurrences of one receivable instalment, worked through their window on the template
// database: the expenses and the balance they leave, the situation questions of "Gravar", a
// title bound to a renegotiation, and the occurrence types' registration.

#include "finance/receivables/fixture_receber.h"

#include "app/regras_nfe.h"
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "finance/receivables/umov_contas_receber.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <algorithm>

#include <vector>

namespace zx {
namespace {

using test::Driver;
using test::TituloTeste;

// Drives the occurrence window through its own controls and checks the result in the tables, on a
// title stored afresh for most cases. The fixture registers two situations and two occurrence
// types, gives the rights and fills the globals that tell the window which title it works on and
// how much was paid. A test then stores a title, opens the window, types rows into the grid,
// queues the answers to the questions it expects and presses "Gravar". Globals and answers must be
// set before the step that reads them. The last two tests enter from the receivables window and
// from the registration of the types.
const QString kTela = QStringLiteral("frmmov_contas_receber_ocorrencia_titulo");
// The key of the title that a default TituloTeste stores. It starts with a blank so that it can
// follow a table name directly.
const std::string kChave =
    " WHERE EMPRESA = 1 AND CAIXA = 'NF' AND DOCUMENTO = 'NF' AND CLIENTE = 12 AND NUMERO = 1 AND SERIE = '1' "
    "AND PARCELA = 1";

class OcorrenciaTituloTest : public test::ContasReceberTest {
protected:
    // Prepares the reference rows, the rights and the globals the window is opened with. The
    // titles themselves are left to the tests, as they differ in balance and situation.
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The tests rely on these codes: type 1 carries no situation, type 2 carries situation 1
        // (EM CARTORIO), and situation 2 (COBRANCA) belongs to no type.
        for (const char* sql : {
                 "INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, NAO_GERA_FLUXO_FINANCEIRO) "
                 "VALUES (1, 1, 'EM CARTORIO', '1', '1')",
                 "INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, NAO_GERA_FLUXO_FINANCEIRO) "
                 "VALUES (1, 2, 'COBRANCA', '1', '1')",
                 "INSERT INTO CAD_OCORRENCIA_TITULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 1, 'LIGACAO', '1')",
                 "INSERT INTO CAD_OCORRENCIA_TITULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, SITUACAO_TITULO) "
                 "VALUES (1, 2, 'PROTESTO', '1', 1)",
             }) {
            executa(sql);
        }
        referenciasTitulo();
        // Number 5 is the value ABoundTitleTakesNoOccurrences writes into the title's closing
        // column.
        executa("INSERT INTO MOV_FECHAMENTO_RECEBER (EMPRESA, NUMERO, CLIENTE, EMISSAO, VALOR, VENDEDOR, "
                "INSTRUCAO_COBRANCA, CENTRO_CUSTO, PLANO_CONTAS) VALUES (1, 5, 12, '2024-06-20', 0, 20, 1, 1, "
                "'01.01.01.01.001')");
        direitos(kTela, true, true, true);
        // Needed by the test that reaches the occurrences from the receivables window.
        direitos(QStringLiteral("frmmov_contas_receber"), true, true, true);
        // The types above took their codes as a registration does.
        gera_proximo_codigo(banco(), QStringLiteral("CAD_OCORRENCIA_TITULO"));
        // Two calls for the two types inserted by hand above. The next code is then 3, which
        // ATypeIsSavedWithItsSituation expects to see.
        gera_proximo_codigo(banco(), QStringLiteral("CAD_OCORRENCIA_TITULO"));
        chaveTituloLogin();
        data_pagamento = kHoje;
        valor_juros_calculado = 2;
        // A default for the tests that do not look at payments; ExpensesRaiseTheBalanceOwedNow
        // sets its own amount before opening.
        valor_pago_titulo = 0;
        desconto_titulo = 0;
    }

    // The caller owns the window. A Driver holds a plain pointer to it, so it has to be declared
    // after the window and thereby go first.
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        j->show();
        // Lets the events of showing the window run before a test touches its controls.
        QCoreApplication::processEvents();
        return j;
    }

    // One occurrence row typed into the grid and posted as leaving the row does.
    static void ocorrencia(Driver& d, const QString& valor, int tipo) {
        // No date is typed. Rows without a valid date are refused, as
        // ATypedRowIsCheckedBeforeItIsKept shows, so these rows are kept thanks to the date the
        // window itself fills in.
        test::digitaLinhaGrade(d, QStringLiteral("dbocorrencia"),
                               {{"VALOR", valor}, {"OCORRENCIA_TITULO", QString::number(tipo)}});
    }

    // One text of four fields, for example "25|95|95|0". A missing situation is turned into 0,
    // while expenses that were never written appear as <null>.
    QString estadoTitulo() {
        return linhas(QString::fromStdString("SELECT VALOR_DESPESA, SALDO, SALDO_LIQUIDO, COALESCE(SITUACAO_TITULO, 0) FROM "
                                             "MOV_CONTAS_RECEBER" + kChave))
            .value(0);
    }
    QStringList ocorrencias() {
        return linhas(QString::fromStdString("SELECT SEQ, VALOR, OCORRENCIA_TITULO FROM MOV_IT_RECEBER_OCORRENCIA" + kChave +
                                             " ORDER BY SEQ"));
    }
};

// The expenses are the occurrences' sum; the balance moves by what they changed, over what is
// owed now (interest paid included), never below 0.
TEST_F(OcorrenciaTituloTest, ExpensesRaiseTheBalanceOwedNow) {
    struct Caso {
        const char* nome;
        double saldo;            // stored balance of a title of 100.00 (below 0: overpaid, SALDO 0)
        double pago;             // handed over as paid (interest included)
        bool ocorrencia_gravada; // an occurrence of 15.00 stored before, deleted in the window
        std::vector<QString> valores;
        QString esperado;        // VALOR_DESPESA|SALDO|SALDO_LIQUIDO|SITUACAO_TITULO
        QStringList linhas;
    };
    // The new balance is the stored one plus the new expenses minus the old. First case: 70 + (25
    // - 0) = 95. With interest paid, 52.07 + 15 = 67.07, where starting again from 100 - 50 would
    // give 65. Overpaid: -30 + 10 = -20, kept in SALDO_LIQUIDO while SALDO stays 0. Deletion: 85 +
    // (0 - 15) = 70.
    const Caso casos[] = {
        {"two occurrences on a partly paid title", 70, 30, false, {QStringLiteral("15"), QStringLiteral("10")},
         QStringLiteral("25|95|95|0"), {QStringLiteral("1|15|1"), QStringLiteral("2|10|1")}},
        {"interest paid stays paid", 52.07, 50, false, {QStringLiteral("15")}, QStringLiteral("15|67.07|67.07|0"),
         {QStringLiteral("1|15|1")}},
        {"negative balance stored as 0", -30, 130, false, {QStringLiteral("10")}, QStringLiteral("10|0|-20|0"),
         {QStringLiteral("1|10|1")}},
        {"deleting the only occurrence", 85, 30, true, {}, QStringLiteral("0|70|70|0"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_RECEBER_OCORRENCIA");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        TituloTeste t;
        // SALDO is never stored below 0; the negative amount goes into SALDO_LIQUIDO alone, by the
        // update below.
        t.saldo = std::max(0.0, c.saldo);
        t.vencimento = kHoje.addDays(-20);
        t.ultimo_pagamento = kHoje.addDays(-15);
        titulo(t);
        if (c.saldo < 0) {
            executa("UPDATE MOV_CONTAS_RECEBER SET SALDO_LIQUIDO = " + std::to_string(c.saldo));
        }
        if (c.ocorrencia_gravada) {
            // The title must agree with the occurrence inserted next: its balance of 85 already
            // contains these 15, and the window works from the difference to what was stored.
            executa("UPDATE MOV_CONTAS_RECEBER SET VALOR_DESPESA = 15");
            executa("INSERT INTO MOV_IT_RECEBER_OCORRENCIA (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, "
                    "DATA, VALOR, OCORRENCIA_TITULO) VALUES (1, 'NF', 'NF', 12, 1, '1', 1, 1, '2024-06-10', 15, 1)");
        }
        // Has to precede the opening, because the window is handed the amount paid through this
        // global.
        valor_pago_titulo = c.pago;
        auto j = abre();
        Driver d(j.get());
        if (c.ocorrencia_gravada) {
            auto* grade = d.controle<QTableView>(QStringLiteral("dbocorrencia"));
            // Drops the row being edited, so that "Excluir" meets the stored occurrence and not an
            // unfinished one.
            ui::Janela::executa([&] { static_cast<ui::ModeloGrade*>(grade->model())->dataSet().cancel(); });
            // Queued before the click, because the question is asked while the click is still
            // being handled.
            test::messages().answers = {true};
            d.clica(QStringLiteral("btnexcluir"));
        }
        for (const QString& v : c.valores) {
            ocorrencia(d, v, 1);
        }
        // Throws away what typing or deleting has said, so that the next reading holds the
        // messages of "Gravar" alone.
        test::mensagens();
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(estadoTitulo(), c.esperado);
        EXPECT_EQ(ocorrencias(), c.linhas);
    }
    test::confereContas();
}

// The latest occurrence's type decides the question; only "Sim" changes the situation.
TEST_F(OcorrenciaTituloTest, TheLatestOccurrenceAsksForTheTitlesSituation) {
    struct Caso {
        const char* nome;
        int situacao;  // the title's, 0 for none
        int tipo;      // the occurrence typed, 0 for none
        bool resposta;
        QString pergunta;
        QString situacao_gravada;
    };
    const QString alterar = QStringLiteral("Desejas Alterar a Situação do Título p/ EM CARTORIO ?");
    const QString retirar = QStringLiteral("Desejas Retirar a Situação do Título COBRANCA ?");
    // A type with a situation asks to change to that one, whether the title has none or another. A
    // type without one, or no occurrence left, asks to take away the situation the title has, and
    // names it. "Não" leaves the stored code: situation 2 with type 1 stays 2, and with "Sim"
    // becomes 0.
    const Caso casos[] = {
        {"type with a situation, Sim", 0, 2, true, alterar, QStringLiteral("1")},
        {"type with a situation, Não", 0, 2, false, alterar, QStringLiteral("0")},
        {"other situation, Sim", 2, 2, true, alterar, QStringLiteral("1")},
        {"type without one, Não", 2, 1, false, retirar, QStringLiteral("2")},
        {"type without one, Sim", 2, 1, true, retirar, QStringLiteral("0")},
        {"no occurrences, Sim", 2, 0, true, retirar, QStringLiteral("0")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_RECEBER_OCORRENCIA");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        titulo(TituloTeste{});
        if (c.situacao > 0) {
            // Without this the column stays null, which estadoTitulo reports as 0.
            executa("UPDATE MOV_CONTAS_RECEBER SET SITUACAO_TITULO = " + std::to_string(c.situacao));
        }
        auto j = abre();
        Driver d(j.get());
        if (c.tipo > 0) {
            ocorrencia(d, QStringLiteral("5"), c.tipo);
        }
        test::mensagens();
        // One answer for the one question allowed; the size check below catches a second question
        // or none.
        test::messages().answers = {c.resposta};
        d.clica(QStringLiteral("btngravar"));
        const QStringList vistas = test::mensagens();
        // Fatal, because first() on an empty list is not allowed.
        ASSERT_EQ(vistas.size(), 1) << vistas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(vistas.first().endsWith(c.pergunta)) << vistas.first().toStdString();
        // Cuts the text at the bars and keeps what follows the third one, the situation.
        EXPECT_EQ(estadoTitulo().section(QLatin1Char('|'), 3), c.situacao_gravada);
    }
}

// A title consumed by a renegotiation or a closing is owed there: it takes no expenses, neither
// when it was bound on opening nor when it became bound while the window was open.
TEST_F(OcorrenciaTituloTest, ABoundTitleTakesNoOccurrences) {
    // The flag ao_abrir decides when the title is bound: before the window opens, or after a row
    // has been typed into it.
    struct Caso {
        const char* nome;
        const char* coluna;
        bool ao_abrir;
        QString mensagem;
    };
    const Caso casos[] = {
        {"renegotiated", "NUMERO_RENEGOCIACAO_TITULO", true,
         QStringLiteral("O Título do Cliente encontra-se Vinculado na Renegociação do Título. Impossível Registrar "
                        "Ocorrências. Verifique...")},
        {"closed", "NUMERO_FECHAMENTO_RECEBER", true,
         QStringLiteral("O Título do Cliente encontra-se Vinculado no Fechamento do Contas a Receber. Impossível "
                        "Registrar Ocorrências. Verifique...")},
        {"renegotiated meanwhile", "NUMERO_RENEGOCIACAO_TITULO", false,
         QStringLiteral("O Título do Cliente foi Vinculado a uma Renegociação ou a um Fechamento enquanto esta Tela "
                        "estava Aberta. Nada foi Gravado. Verifique...")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_RECEBER_OCORRENCIA");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        TituloTeste t;
        t.saldo = 0;
        titulo(t);
        // The same number serves both columns; which one is set decides the message.
        const std::string vincula = std::string("UPDATE MOV_CONTAS_RECEBER SET ") + c.coluna + " = 5";
        if (c.ao_abrir) {
            executa(vincula);
        }
        test::mensagens();
        auto j = abre();
        Driver d(j.get());
        if (c.ao_abrir) {
            // When the title is bound from the start the window refuses on opening, so there is
            // nothing to type or to press.
            EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        } else {
            ocorrencia(d, QStringLiteral("15"), 1);
            // Binds the title behind the window's back. "Gravar" can notice it only by looking at
            // the stored title again, not by what was read on opening.
            executa(vincula);
            d.clica(QStringLiteral("btngravar"));
        }
        const QStringList vistas = test::mensagens();
        ASSERT_FALSE(vistas.isEmpty());
        // Other messages may come before it, so the last one is compared, and by its ending.
        EXPECT_TRUE(vistas.last().endsWith(c.mensagem)) << vistas.join(QLatin1Char('\n')).toStdString();
        // The expenses are still null, not 0: the refused save has not written to the title at
        // all.
        EXPECT_EQ(estadoTitulo(), QStringLiteral("<null>|0|0|0"));
        EXPECT_EQ(ocorrencias(), QStringList());
    }
}

// What a typed row keeps: a date that is no date is cleared (said only when digits were typed)
// and the row is refused; a row without a type stays in edit; amounts take a comma.
TEST_F(OcorrenciaTituloTest, ATypedRowIsCheckedBeforeItIsKept) {
    struct Caso {
        const char* nome;
        QString data, valor, tipo;
        QStringList mensagens;
        QStringList linhas;  // after "Gravar"
    };
    const QString semData = QStringLiteral("Atenção: Data da Ocorrência do Título não Informado ou Inválido. Verifique...");
    // The messages come from leaving the row, the stored rows from "Gravar" afterwards. 31/02/2024
    // is quoted back and then the row is refused for having no date; "ontem" gives the second
    // message alone. "dez" loses just the value, so the row is kept with <null>. Type 9 is not
    // registered and counts as not informed.
    const Caso casos[] = {
        {"a good row", QStringLiteral("18/06/2024"), QStringLiteral("12,5"), QStringLiteral("1"), {},
         {QStringLiteral("1|2024-06-18|12.5|1")}},
        {"letters for a date", QStringLiteral("ontem"), QStringLiteral("10"), QStringLiteral("1"), {semData}, {}},
        {"a date that does not exist", QStringLiteral("31/02/2024"), QStringLiteral("10"), QStringLiteral("1"),
         {QStringLiteral("Atenção: Data da Ocorrência não informado ou inválido. Verifique...31/02/2024"), semData}, {}},
        {"letters for a value", QStringLiteral("18/06/2024"), QStringLiteral("dez"), QStringLiteral("1"),
         {QStringLiteral("Atenção: 'dez' não é um valor numérico válido. Verifique...")},
         {QStringLiteral("1|2024-06-18|<null>|1")}},
        {"no type", QStringLiteral("18/06/2024"), QStringLiteral("10"), QStringLiteral("9"),
         {QStringLiteral("Atenção: Ocorrência do Título não Informado. Verifique...")}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_RECEBER_OCORRENCIA");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        titulo(TituloTeste{});
        auto j = abre();
        Driver d(j.get());
        test::mensagens();
        test::digitaLinhaGrade(d, QStringLiteral("dbocorrencia"),
                               {{"DATA", c.data}, {"VALOR", c.valor}, {"OCORRENCIA_TITULO", c.tipo}});
        // Read before "Gravar" is pressed, so these are the messages of the row and not of the
        // save.
        EXPECT_EQ(test::mensagens(), c.mensagens);
        d.clica(QStringLiteral("btngravar"));
        // No ORDER BY is needed, since a case stores one row at most.
        EXPECT_EQ(linhas(QString::fromStdString("SELECT SEQ, DATA, VALOR, OCORRENCIA_TITULO FROM MOV_IT_RECEBER_OCORRENCIA" +
                                                kChave)),
                  c.linhas);
    }
}

// The grid's own keys: Enter on a row without a type leaves for "Gravar"; Left in the note goes
// back to the type.
TEST_F(OcorrenciaTituloTest, TheGridsKeysLeaveOrStepBack) {
    // A null coluna_depois means that the focus has left the grid, and then no column is compared.
    struct Caso {
        const char* nome;
        const char* coluna;
        int tecla;
        QString focado;
        const char* coluna_depois;
    };
    const Caso casos[] = {
        {"Enter on the type", "OCORRENCIA_TITULO", Qt::Key_Return, QStringLiteral("btngravar"), nullptr},
        {"Left in the note", "OBSERVACAO", Qt::Key_Left, QStringLiteral("dbocorrencia"), "OCORRENCIA_TITULO"},
    };
    // One title is enough for both cases, because neither of them saves anything.
    titulo(TituloTeste{});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        auto* g = d.controle<QTableView>(QStringLiteral("dbocorrencia"));
        auto* m = static_cast<ui::ModeloGrade*>(g->model());
        g->setFocus();
        // Starts on the last row of the grid. The column is looked up by field name, so the test
        // does not depend on the order of the columns.
        g->setCurrentIndex(m->index(m->rowCount() - 1, m->colunaDoCampo(c.coluna)));
        d.tecla(c.tecla);
        EXPECT_EQ(d.focado(), c.focado);
        if (c.coluna_depois) {
            EXPECT_EQ(g->currentIndex().column(), m->colunaDoCampo(c.coluna_depois));
        }
    }
}

// Item 7 of the receivables window opens the occurrences of the title shown with what was paid on
// it; the rows written are audited under the receivables screen, the title's update is not.
TEST_F(OcorrenciaTituloTest, TheReceivablesWindowRecordsAnOccurrenceOnTheTitleShown) {
    // The numbers build on each other: 52.07 owed, 56.07 with the stored occurrence of 4, and
    // 56.07 + 15 = 71.07 after the new one, with expenses of 4 + 15 = 19.
    TituloTeste t;
    t.saldo = 52.07;
    t.vencimento = kHoje.addDays(-20);
    t.ultimo_pagamento = kHoje.addDays(-15);
    titulo(t);
    executa("INSERT INTO MOV_IT_RECEBER_OCORRENCIA (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, "
            "DATA, VALOR, OCORRENCIA_TITULO) VALUES (1, 'NF', 'NF', 12, 1, '1', 1, 1, '2024-06-10', 4, 1)");
    // Brings the title into line with the occurrence just inserted by SQL, as if the window had
    // saved it.
    executa("UPDATE MOV_CONTAS_RECEBER SET VALOR_DESPESA = 4, SALDO = 56.07, SALDO_LIQUIDO = 56.07");
    inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
    std::unique_ptr<QDialog> receber;
    {
        // The person window is replaced just while the receivables window opens and asks for its
        // customer.
        test::TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        receber = criaTela(QStringLiteral("frmmov_contas_receber"));
        receber->show();
        QCoreApplication::processEvents();
    }
    QString seq;
    const QStringList abertas = test::comJanelas(
        [&] { receber->findChild<QAction*>(QStringLiteral("mniocorrencias"))->trigger(); },
        {[&](Driver& o) {
            ocorrencia(o, QStringLiteral("15"), 2);
            auto* m = static_cast<ui::ModeloGrade*>(o.controle<QTableView>(QStringLiteral("dbocorrencia"))->model());
            // Row 1 is the second row. Its number is read before "Gravar", which shows that it is
            // given when the row is left and continues after the stored 1.
            seq = m->data(m->index(1, 0), Qt::EditRole).toString();
            // Type 2 carries situation 1, so saving asks whether to change it; the final state
            // ends in 1 because of this answer.
            test::messages().answers = {true};
            o.clica(QStringLiteral("btngravar"));
        }});
    inicia_tique_contas_receber = nullptr;
    EXPECT_EQ(abertas, QStringList{kTela});
    EXPECT_EQ(seq, QStringLiteral("2"));
    EXPECT_EQ(estadoTitulo(), QStringLiteral("19|71.07|71.07|1"));
    EXPECT_EQ(ocorrencias(), (QStringList{QStringLiteral("1|4|1"), QStringLiteral("2|15|2")}));
    const QString telaReceber =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_contas_receber'")).value(0);
    // The whole history table is compared, so one more audit row, such as one for the title's
    // update, would fail the test.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS, TELA_SISTEMA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("MOV_IT_RECEBER_OCORRENCIA|Inclusão|") + telaReceber});
}

// Works through the registration window and checks both the description it looks up and the row it
// stores.
TEST_F(OcorrenciaTituloTest, ATypeIsSavedWithItsSituation) {
    auto j = criaTela(QStringLiteral("frmcad_ocorrencia_titulo"));
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro das Ocorrências do Título"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("3"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("cartorio"));
    d.digita(QStringLiteral("edtsituacao_titulo"), QStringLiteral("2"));
    // Moving the focus away makes the situation field leave, and that is when its description is
    // looked up.
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_situacao_titulo")), QStringLiteral("COBRANCA"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The description was typed in small letters and is stored in capitals.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, SITUACAO_TITULO, INATIVO FROM CAD_OCORRENCIA_TITULO "
                                    "WHERE CADASTRO = 3")),
              QStringList{QStringLiteral("3|CARTORIO|2|1")});
}

}  // namespace
}  // namespace zx
