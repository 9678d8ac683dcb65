// Supplier advances through their window: the posting pair of a new advance and its reversal at
// the deletion, a stored advance changed and posted again in the save that changes it, postings
// that never outlive a refused save and always name the number stored, the numbering, the checks
// of the typed fields and the save, the lookups and registrations, and the rights.
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/banking/umov_adiantamento_fornecedor.h"
#include "finance/payables/fixture_pagar.h"
#include "forms/estado_consulta.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <memory>
#include <vector>

namespace zx::test {
namespace {

// The window's registered name. It creates the window, finds its row in CAD_TELA_SISTEMA and
// selects the rights given to it, so the three must agree on it.
const QString kTela = QStringLiteral("frmmov_adiantamento_fornecedor");
// The generator behind the numbers of new advances. The SET GENERATOR statements further down
// spell the same name out, so a change here has to be made there too.
const QString kGerador = QStringLiteral("MOV_ADIANTAMENTO_FORNEC_001");
// The REFERENCIA both lines of advance 7 carry, compared letter by letter, "do cliente" included.
// It fits only an advance stored as number 7 for supplier 30, which is why the tests start the
// numbering at 7.
const QString kReferencia7 =
    QStringLiteral("Adiantamento a Fornecedor número 7 do cliente (30)FORNECEDOR UM");

// The payables fixture with an account for advances added and the numbering brought to a known
// start. The helpers work the window through its controls and read the result back from the
// tables, so what is checked is what was stored and not what the window holds.
class AdiantamentoFornecedorTest : public ContasPagarTest {
protected:
    // An account number. It equals the number of the first advance by coincidence, so in the
    // expected rows a leading 7 is this account, while "número 7" is the advance.
    static constexpr int kAdiantamentos = 7;

    // Runs after the base fixture's setup, whose database the statements here write to.
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip in the base setup returns here without stopping this method,
        // so it has to be asked for before the database is touched.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_banco();
        // A global that outlives a test. It is cleared here and again in TearDown, so no test
        // starts from a document number left by another.
        numero_documento = 0;
        executa(
            "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) "
            "VALUES (1, 7, 'ADIANTAMENTOS', 'Adiantamento', 0)");
        // The next advance of every company is number 7.
        while (consulta_proximo_codigo(banco(), kGerador) < 7) {
            // Reading the next number does not use it up and this call does, so the loop ends with
            // 7 shown as next and not yet taken.
            gera_proximo_codigo(banco(), kGerador);
        }
    }
    void TearDown() override {
        numero_documento = 0;
        ContasPagarTest::TearDown();
    }

    // Goes through the window registry, as the menu would, and checks that the name yields the
    // real class. The events are processed so that work queued by showing the window is done
    // before a test reads a field. The caller owns the window and must keep it alive as long as
    // the Driver made from its pointer.
    static std::unique_ptr<QDialog> abre() {
        std::unique_ptr<QDialog> j = criaTela(kTela);
        EXPECT_TRUE(dynamic_cast<bancario::Tfrmmov_adiantamento_fornecedor*>(j.get()));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // Fills in a complete advance: supplier 30, advance account 7, deposit account 1. The date
    // goes in as bare digits and the history in lower case, so the stored 2024-06-15 and
    // ADIANTAMENTO PECAS show both conversions.
    static void digitaAdiantamento(Driver& d, const QString& valor = QStringLiteral("150.00")) {
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("15062024"));
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("30"));
        d.digita(QStringLiteral("edtconta_adiantamento"), QStringLiteral("7"));
        d.digita(QStringLiteral("edtconta_deposito"), QStringLiteral("1"));
        d.digita(QStringLiteral("edthistorico"), QStringLiteral("adiantamento pecas"));
        d.digita(QStringLiteral("edtvalor"), valor);
        // Takes the focus off the value, the last field typed, so that its handling on leaving has
        // run before the caller goes on.
        d.foca(QStringLiteral("edtemissao"));
    }
    // Saves with F10 from the save button, so the field typed last has been left first. It checks
    // nothing itself: a refusal shows up in mensagens() and in the tables.
    static void grava(Driver& d) {
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
    }
    // Typing a stored number and leaving the field loads that advance. It comes up locked: the
    // save button stays disabled until "Alterar" is clicked.
    static void abreGravado(Driver& d, int numero) {
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.foca(QStringLiteral("edtemissao"));
    }
    // The assignment replaces any answers still queued, so the two given here meet the deletion's
    // own two messages. Both messages stay recorded for the caller to read with mensagens().
    static void exclui(Driver& d, int numero) {
        abreGravado(d, numero);
        messages().answers = {true, true};  // the notice, then the question
        d.clica(QStringLiteral("btnexcluir"));
    }
    // The statement lines: account, debit, credit, history, reference and date, by account and SEQ.
    QStringList lancamentos() {
        // SEQ keeps an account's lines in the order they were written, so a reversal is listed
        // after the line it takes back.
        return linhas(QStringLiteral(
            "SELECT CONTA, DEBITO, CREDITO, HISTORICO, REFERENCIA, DATA FROM CAD_IT_CONTA "
            "ORDER BY CONTA, SEQ"));
    }
    // The columns of a row come joined by "|", so one comparison covers the whole record, the
    // status the window sets included.
    QStringList adiantamentos() {
        return linhas(QStringLiteral(
            "SELECT EMPRESA, NUMERO, EMISSAO, FORNECEDOR, CONTA_ADIANTAMENTO, CONTA_DEPOSITO, "
            "VALOR, HISTORICO, STATUS FROM MOV_ADIANTAMENTO_FORNECEDOR ORDER BY NUMERO"));
    }
    // value(0) gives an empty text when the query returns no row, which counts as 0 instead of
    // failing on a missing element.
    int quantosLancamentos() {
        return linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")).value(0).toInt();
    }
};

// Follows one advance from the empty form to its deletion. The deposit account is debited and the
// advance account credited; a balance is credits minus debits, so 150 leaves account 1 at -150 and
// account 7 at 150.
TEST_F(AdiantamentoFornecedorTest, ANewAdvancePostsItsPairAndItsDeletionReversesIt) {
    auto j = abre();
    Driver d(j.get());
    // The number is a preview: showing it does not use it up, and the generator moves on with the
    // save.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));
    // The form proposes 20/06/2024 and the test types the 15th, so the date in the stored row and
    // in the lines can only be the typed one.
    EXPECT_EQ(d.texto(QStringLiteral("edtemissao")), QStringLiteral("20/06/2024"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtemissao"));
    digitaAdiantamento(d);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("FORNECEDOR UM"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_adiantamento")),
              QStringLiteral("ADIANTAMENTOS"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_deposito")), QStringLiteral("CAIXA"));
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(
        adiantamentos(),
        QStringList{QStringLiteral("1|7|2024-06-15|30|7|1|150|ADIANTAMENTO PECAS|Executado")});
    // The lines are dated by the advance's own date, not by the date the form proposed.
    const QString dia = QStringLiteral("|2024-06-15");
    EXPECT_EQ(lancamentos(),
              (QStringList{QStringLiteral("1|150|0|ADIANTAMENTO PECAS|") + kReferencia7 + dia,
                           QStringLiteral("7|0|150|ADIANTAMENTO PECAS|") + kReferencia7 + dia}));
    EXPECT_EQ(saldoConta(kCaixa), -150);
    EXPECT_EQ(saldoConta(kAdiantamentos), 150);
    // The save took exactly one number: 7 is used and 8 is next.
    EXPECT_EQ(consulta_proximo_codigo(banco(), kGerador), 8);
    // Run after the save and again after the deletion; ordered by NUMERO, the second run must show
    // the first row still there and one more behind it.
    const QString auditoria = QStringLiteral(
        "SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_ADIANTAMENTO_FORNECEDOR' "
        "ORDER BY NUMERO");
    EXPECT_EQ(linhasHistorico(auditoria), QStringList{QStringLiteral("Inclusão")});
    // "Limpar" follows the save: a new advance under the next number.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("8"));
    confereContas();

    exclui(d, 7);
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral("Atenção: Excluíndo o Adiantamento ao Fornecedor FORNECEDOR UM\r"
                                 "o Sistema irá Estornar o valor do Adiantamento das Contas de "
                                 "Adiantamento e de Depósito."),
                  QStringLiteral("Exclusão: Deseja realmente excluir o Adiantamento ao Fornecedor|"
                                 "FORNECEDOR UM ?")}));
    EXPECT_EQ(adiantamentos(), QStringList());
    // The deletion removes the advance but keeps its lines. It adds a mirrored line to each
    // account, with debit and credit exchanged, ESTORNO before the history, and the same reference
    // and date, so 150 and 150 cancel out.
    EXPECT_EQ(
        lancamentos(),
        (QStringList{QStringLiteral("1|150|0|ADIANTAMENTO PECAS|") + kReferencia7 + dia,
                     QStringLiteral("1|0|150|ESTORNO ADIANTAMENTO PECAS|") + kReferencia7 + dia,
                     QStringLiteral("7|0|150|ADIANTAMENTO PECAS|") + kReferencia7 + dia,
                     QStringLiteral("7|150|0|ESTORNO ADIANTAMENTO PECAS|") + kReferencia7 + dia}));
    EXPECT_EQ(saldoConta(kCaixa), 0);
    EXPECT_EQ(saldoConta(kAdiantamentos), 0);
    EXPECT_EQ(linhasHistorico(auditoria),
              (QStringList{QStringLiteral("Inclusão"), QStringLiteral("Exclusão")}));
    // A deleted advance does not free its number: the cleared form still proposes 8, not 7.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("8"));
    confereContas();
}

// The columns the lines take are fixed: the company's accounting switch changes nothing.
TEST_F(AdiantamentoFornecedorTest, TheLinesIgnoreTheAccountingSwitch) {
    // Set before the window opens, so the switch is in force for the whole life of the form.
    empresa("UTILIZA_FINANCEIRO_CONTABIL = '2'");
    auto j = abre();
    Driver d(j.get());
    digitaAdiantamento(d);
    grava(d);
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CONTA, DEBITO, CREDITO FROM CAD_IT_CONTA ORDER BY CONTA")),
        (QStringList{QStringLiteral("1|150|0"), QStringLiteral("7|0|150")}));
    confereContas();
}

// A stored advance opened with "Alterar" and changed: what its lines carry (value, accounts,
// date, supplier) takes the stored pair back and posts the new one in the same save; its history
// alone posts nothing. Deleted afterwards, every account is back where it started.
TEST_F(AdiantamentoFornecedorTest,
       AChangedAdvanceIsPostedAgainAndItsDeletionLeavesEveryAccountAsItWas) {
    // A second supplier, needed by the case that changes the supplier and so changes the reference
    // of the new lines.
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (40, 'FORNECEDOR DOIS', "
        "'2')");
    // One change to a stored advance and what it must leave behind. linhas_novas is 4 when the
    // change reposts, two lines to reverse the old pair and two for the new one, and 0 when
    // nothing is posted.
    struct Caso {
        const char* nome;
        QString campo;
        QString texto;
        int linhas_novas;                            // lines the change writes
        std::vector<std::pair<int, double>> saldos;  // balances after the change
        QString referencia;                          // of the lines the change posts
    };
    // The text has the shape of kReferencia7; just the supplier's code and name differ, since the
    // advance keeps its number.
    const QString ref40 =
        QStringLiteral("Adiantamento a Fornecedor número 7 do cliente (40)FORNECEDOR DOIS");
    // The balances follow from adding up all the lines. With the deposit account moved from 1 to
    // 2, account 1 gets -150 + 150 = 0, account 2 gets -150, and account 7 gets 150 - 150 + 150 =
    // 150. Date and supplier leave the balances alone, so those cases rest on the line counts and
    // references.
    const std::vector<Caso> casos = {
        {"the value",
         QStringLiteral("edtvalor"),
         QStringLiteral("200.00"),
         4,
         {{1, -200}, {7, 200}},
         kReferencia7},
        {"the deposit account",
         QStringLiteral("edtconta_deposito"),
         QStringLiteral("2"),
         4,
         {{1, 0}, {2, -150}, {7, 150}},
         kReferencia7},
        {"the advance account",
         QStringLiteral("edtconta_adiantamento"),
         QStringLiteral("3"),
         4,
         {{1, -150}, {3, 150}, {7, 0}},
         kReferencia7},
        {"the date",
         QStringLiteral("edtemissao"),
         QStringLiteral("18062024"),
         4,
         {{1, -150}, {7, 150}},
         kReferencia7},
        {"the supplier",
         QStringLiteral("edtfornecedor"),
         QStringLiteral("40"),
         4,
         {{1, -150}, {7, 150}},
         ref40},
        {"the history alone",
         QStringLiteral("edthistorico"),
         QStringLiteral("outro texto"),
         0,
         {{1, -150}, {7, 150}},
         QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each starts with no advances, no lines and zero
        // balances; otherwise the counts and balances would add up from case to case.
        executa("DELETE FROM MOV_ADIANTAMENTO_FORNECEDOR");
        executa("DELETE FROM CAD_IT_CONTA");
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        // With the generator at 6 the next number is 7 again, which kReferencia7 and the calls
        // that open advance 7 depend on.
        executa("SET GENERATOR MOV_ADIANTAMENTO_FORNEC_001 TO 6");
        auto j = abre();
        Driver d(j.get());
        digitaAdiantamento(d);
        grava(d);
        // Without the first pair the counts below mean nothing, so a failure here ends the test,
        // the remaining cases included.
        ASSERT_EQ(quantosLancamentos(), 2);

        abreGravado(d, 7);
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        d.clica(QStringLiteral("btnalterar"));
        EXPECT_EQ(d.focado(), QStringLiteral("edtfornecedor"));
        d.digita(c.campo, c.texto);
        // Leaves the changed field before saving. In the case that changes the value itself the
        // focus is already there, and the step to the save button in grava does the leaving.
        d.foca(QStringLiteral("edtvalor"));
        grava(d);
        EXPECT_EQ(mensagens(), QStringList());
        // The original pair is never rewritten: 2 + 4 = 6 lines after a reposting change, 2 + 0 =
        // 2 when the history alone changed.
        EXPECT_EQ(quantosLancamentos(), 2 + c.linhas_novas);
        for (const auto& [conta, saldo] : c.saldos) {
            SCOPED_TRACE(conta);
            EXPECT_EQ(saldoConta(conta), saldo);
        }
        // The history case writes no new lines, so there is no reversal to look for.
        if (c.linhas_novas > 0) {
            // The stored pair went back under its own name; the new one carries the new values.
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA WHERE HISTORICO = "
                                            "'ESTORNO ADIANTAMENTO PECAS' AND REFERENCIA = '") +
                             kReferencia7 + QStringLiteral("' AND DATA = '2024-06-15'")),
                      QStringList{QStringLiteral("2")});
            // The exact history leaves the ESTORNO lines out. While the reference is unchanged the
            // old and the new pair both match, giving 4; with supplier 40 the old pair keeps the
            // old reference and just the new pair matches, giving 2.
            EXPECT_EQ(
                linhas(
                    QStringLiteral(
                        "SELECT COUNT(*) FROM CAD_IT_CONTA WHERE HISTORICO = 'ADIANTAMENTO PECAS' "
                        "AND REFERENCIA = '") +
                    c.referencia + QStringLiteral("'")),
                QStringList{c.referencia == kReferencia7 ? QStringLiteral("4")
                                                         : QStringLiteral("2")});
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_ADIANTAMENTO_FORNECEDOR")),
                  QStringList{QStringLiteral("Executado")});
        confereContas();

        // The deletion has to reverse the pair now in force, on the accounts and with the value of
        // the change. Reversing the first pair a second time would leave a balance other than
        // zero.
        exclui(d, 7);
        EXPECT_EQ(adiantamentos(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT CADASTRO, SALDO FROM CAD_CONTA WHERE EMPRESA = 1 AND SALDO <> 0")),
                  QStringList());
        confereContas();
        // Discards the notice and the question of the deletion, since the next case expects no
        // messages after its first change is saved.
        mensagens();
    }
}

// The value changed from 150,00 to 200,00 as the clerk does it, line by line.
TEST_F(AdiantamentoFornecedorTest, AValueChangedFrom150To200ReversesTheOneAndPostsTheOther) {
    // The till holds 1000,00 before the advance.
    executa(
        "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, "
        "CREDITO, SALDO) VALUES (1, 1, 1, DATE '2024-06-01', 'SALDO INICIAL', 'CAIXA', 0, 1000, "
        "0)");
    auto j = abre();
    Driver d(j.get());
    digitaAdiantamento(d);
    grava(d);
    // The opening 1000 less the advance of 150.
    EXPECT_EQ(saldoConta(kCaixa), 850);
    confereContas();
    abreGravado(d, 7);
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("200.00"));
    d.foca(QStringLiteral("edthistorico"));
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    // Account 1 runs 1000 - 150 + 150 - 200 = 800 and account 7 runs 150 - 150 + 200 = 200. The
    // order by SEQ also pins the reversal ahead of the new posting.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT CONTA, DEBITO, CREDITO, HISTORICO FROM CAD_IT_CONTA ORDER BY CONTA, SEQ")),
        (QStringList{QStringLiteral("1|0|1000|SALDO INICIAL"),
                     QStringLiteral("1|150|0|ADIANTAMENTO PECAS"),
                     QStringLiteral("1|0|150|ESTORNO ADIANTAMENTO PECAS"),
                     QStringLiteral("1|200|0|ADIANTAMENTO PECAS"),
                     QStringLiteral("7|0|150|ADIANTAMENTO PECAS"),
                     QStringLiteral("7|150|0|ESTORNO ADIANTAMENTO PECAS"),
                     QStringLiteral("7|0|200|ADIANTAMENTO PECAS")}));
    EXPECT_EQ(saldoConta(kCaixa), 800);
    EXPECT_EQ(saldoConta(kAdiantamentos), 200);
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR, STATUS FROM MOV_ADIANTAMENTO_FORNECEDOR")),
              QStringList{QStringLiteral("200|Executado")});
    // The change counts as one "Alteração" in the audit, although it wrote four lines.
    EXPECT_EQ(
        linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                       "'MOV_ADIANTAMENTO_FORNECEDOR' ORDER BY NUMERO")),
        (QStringList{QStringLiteral("Inclusão"), QStringLiteral("Alteração")}));
    confereContas();

    exclui(d, 7);
    EXPECT_EQ(saldoConta(kCaixa), 1000);
    EXPECT_EQ(saldoConta(kAdiantamentos), 0);
    // The 150 was reversed by the change and the 200 by the deletion, once on each account. A
    // second reversal of the 150 would appear here as an extra row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, DEBITO, CREDITO FROM CAD_IT_CONTA WHERE "
                                    "HISTORICO STARTING WITH 'ESTORNO' ORDER BY CONTA, SEQ")),
              (QStringList{QStringLiteral("1|0|150"), QStringLiteral("1|0|200"),
                           QStringLiteral("7|150|0"), QStringLiteral("7|200|0")}));
    confereContas();
}

// A save the database refuses takes its lines back with it: a new advance under a typed number
// another workstation stored meanwhile, and a change of a stored advance to an account another
// workstation removed meanwhile.
TEST_F(AdiantamentoFornecedorTest, ARefusedSaveLeavesNoLine) {
    auto j = abre();
    Driver d(j.get());
    // The number is typed while it is still free, so the window accepts it. The clash has to arise
    // later, at the save itself.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    d.foca(QStringLiteral("edtemissao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
    digitaAdiantamento(d);
    // Stored straight into the table, so it posts no lines. Deposit account 2 and value 5 differ
    // from the typed 1 and 150, which tells the surviving row from the refused one.
    executa(
        "INSERT INTO MOV_ADIANTAMENTO_FORNECEDOR (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, "
        "CONTA_ADIANTAMENTO, "
        "CONTA_DEPOSITO, VALOR, STATUS) VALUES (1, 3, DATE '2024-06-20', 30, 7, 2, 5, "
        "'Executado')");
    grava(d);
    // Checks that the refusal is reported, without fixing its wording.
    EXPECT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CONTA_DEPOSITO, VALOR FROM MOV_ADIANTAMENTO_FORNECEDOR")),
        QStringList{QStringLiteral("2|5")});
    // The other workstation's row was stored without lines, so a line found here could come just
    // from the refused save.
    EXPECT_EQ(quantosLancamentos(), 0);
    confereContas();
    // The unsaved advance is still in the form; the answer is queued before the window is closed
    // for the question that closing it may raise.
    messages().answers.push_back(true);
    j->reject();

    auto k = abre();
    Driver e(k.get());
    // This advance is saved as number 7: the refused one used the typed number 3 and left the
    // generator where it was.
    digitaAdiantamento(e);
    grava(e);
    ASSERT_EQ(quantosLancamentos(), 2);
    abreGravado(e, 7);
    e.clica(QStringLiteral("btnalterar"));
    e.digita(QStringLiteral("edtconta_deposito"), QStringLiteral("4"));
    // The value is changed along with the account, so the stored 1|150 read below shows that
    // neither part of the refused change got through.
    e.digita(QStringLiteral("edtvalor"), QStringLiteral("90.00"));
    e.foca(QStringLiteral("edthistorico"));
    // The account is removed after it was typed and its field left, so the check on leaving the
    // field has passed and the save is the first to miss it.
    executa("DELETE FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = 4");
    grava(e);
    EXPECT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT CONTA_DEPOSITO, VALOR FROM MOV_ADIANTAMENTO_FORNECEDOR WHERE NUMERO = 7")),
        QStringList{QStringLiteral("1|150")});
    // The original pair alone remains: neither the reversal nor the new pair of the refused change
    // stays, so the balances still belong to the stored 150.
    EXPECT_EQ(quantosLancamentos(), 2);
    EXPECT_EQ(saldoConta(kCaixa), -150);
    EXPECT_EQ(saldoConta(kAdiantamentos), 150);
    confereContas();
    messages().answers.push_back(true);
    k->reject();
}

// Another workstation stores an advance while this one is typed: the number shown goes, and
// both the advance and its lines take the number it is stored under.
TEST_F(AdiantamentoFornecedorTest, TheLinesNameTheNumberTheAdvanceIsStoredUnder) {
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));
    digitaAdiantamento(d);
    // Uses up number 7 as another workstation's save would. The form still shows 7, the save takes
    // 8, and the cleared form then proposes 9.
    gera_proximo_codigo(banco(), kGerador);
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_ADIANTAMENTO_FORNECEDOR")),
              QStringList{QStringLiteral("8")});
    // DISTINCT must come down to a single row: both lines carry the same reference, and it names
    // 8, not the 7 shown while typing.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT REFERENCIA FROM CAD_IT_CONTA")),
              QStringList{QStringLiteral(
                  "Adiantamento a Fornecedor número 8 do cliente (30)FORNECEDOR UM")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("9"));
}

// A free number typed below the generator's next stays the advance's; one at or above it gives way
// to the generator's next number.
TEST_F(AdiantamentoFornecedorTest, ATypedFreeNumberBelowTheGeneratorIsKept) {
    // The number typed, the number the field shows once it is left, and the number the advance is
    // stored under.
    struct Caso {
        QString digitado;
        QString mostrado;
        QString gravado;
    };
    // The generator's next number is 7. The typed 4 lies below it and is kept; the typed 50 does
    // not and is replaced by 7 as soon as the field is left, before anything is saved.
    for (const Caso& c : {Caso{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4")},
                          Caso{QStringLiteral("50"), QStringLiteral("7"), QStringLiteral("7")}}) {
        SCOPED_TRACE(c.digitado.toStdString());
        executa("DELETE FROM MOV_ADIANTAMENTO_FORNECEDOR");
        // Brings the next number back to 7 for the second case, whatever the first one did to the
        // generator.
        executa("SET GENERATOR MOV_ADIANTAMENTO_FORNEC_001 TO 6");
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtnumero"), c.digitado);
        d.foca(QStringLiteral("edtemissao"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), c.mostrado);
        digitaAdiantamento(d);
        grava(d);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_ADIANTAMENTO_FORNECEDOR")),
                  QStringList{c.gravado});
        // The lines of the earlier case are still in the table, so they are picked by the
        // advance's number. The closing " do" ends that number: 4 cannot match a reference to 40.
        EXPECT_EQ(linhas(QStringLiteral(
                             "SELECT COUNT(*) FROM CAD_IT_CONTA WHERE REFERENCIA STARTING WITH "
                             "'Adiantamento a Fornecedor número ") +
                         c.gravado + QStringLiteral(" do'")),
                  QStringList{QStringLiteral("2")});
    }
}

// Starts each case from a valid advance and spoils a single field, so the first message and the
// final focus can be put down to that field. The expected texts are the ones the window shows,
// title first, and are compared in full.
TEST_F(AdiantamentoFornecedorTest, TypedFieldsAndTheSaveAreCheckedWithTheSystemsWords) {
    const QString naoInformado =
        QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    // The message may come when the field is left or at the save; the case does not say which, it
    // names just the first one.
    struct Caso {
        const char* nome;
        QString controle;
        QString texto;     // empty: the field's text erased
        QString mensagem;  // the first one shown
        QString focado;    // where "Gravar" leaves the focus
    };
    // A value of 0,001 is more than zero but less than a cent, and it gets the same answer as 0
    // and -5. Person 12 is registered but is no supplier, while 999 is not registered at all,
    // hence their different messages.
    const std::vector<Caso> casos = {
        {"a value of zero", QStringLiteral("edtvalor"), QStringLiteral("0"),
         QStringLiteral("Atenção Exclusão: Valor do Adiantamento de Recebimento") + naoInformado,
         QStringLiteral("edtvalor")},
        {"a value below a cent", QStringLiteral("edtvalor"), QStringLiteral("0,001"),
         QStringLiteral("Atenção Exclusão: Valor do Adiantamento de Recebimento") + naoInformado,
         QStringLiteral("edtvalor")},
        {"a negative value", QStringLiteral("edtvalor"), QStringLiteral("-5"),
         QStringLiteral("Atenção Exclusão: Valor do Adiantamento de Recebimento") + naoInformado,
         QStringLiteral("edtvalor")},
        {"no date", QStringLiteral("edtemissao"), QString(),
         QStringLiteral("Atenção: Data da Emissão não Informado ou Inválido. Verifique..."),
         QStringLiteral("edtemissao")},
        {"a customer who is no supplier", QStringLiteral("edtfornecedor"), QStringLiteral("12"),
         QStringLiteral(
             "Atenção: MARIA DAS DORES não está configurado como Fornecedor. Verifique..."),
         QStringLiteral("edtfornecedor")},
        {"a person not registered", QStringLiteral("edtfornecedor"), QStringLiteral("999"),
         QStringLiteral("Atenção: Fornecedor não Informado ou Inexistente. Verifique..."),
         QStringLiteral("edtfornecedor")},
        {"an advance account not registered", QStringLiteral("edtconta_adiantamento"),
         QStringLiteral("99"),
         QStringLiteral("Atenção: Conta Adiantamento não Informado ou Inexistente. Verifique..."),
         QStringLiteral("edtconta_adiantamento")},
        {"no deposit account", QStringLiteral("edtconta_deposito"), QString(),
         QStringLiteral("Atenção Exclusão: Conta Depósito") + naoInformado,
         QStringLiteral("edtconta_deposito")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        digitaAdiantamento(d);
        d.digita(c.controle, c.texto);
        if (c.texto.isEmpty()) {
            // Typing an empty text leaves the old one in place but selected, so Delete is needed
            // to empty the field.
            d.tecla(Qt::Key_Delete);  // the text selected goes
        }
        d.foca(QStringLiteral("edthistorico"));
        // Read before saving, because mensagens() hands over what was shown and empties the
        // record. Joining this part with the save's keeps the messages in the order they appeared.
        const QStringList ditas = mensagens();
        grava(d);
        const QStringList todas = ditas + mensagens();
        // value(0) is an empty text if nothing was shown, so a missing message fails the
        // comparison, and the full list is printed with the failure.
        EXPECT_EQ(todas.value(0), c.mensagem) << todas.join('\n').toStdString();
        EXPECT_EQ(d.focado(), c.focado);
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_ADIANTAMENTO_FORNECEDOR")),
                  QStringList{"0"});
        EXPECT_EQ(quantosLancamentos(), 0);
        messages().answers.push_back(true);
        j->reject();
        // Drops whatever closing the window showed, so the next case does not take it for its own
        // first message.
        mensagens();
    }
}

// A typed account is taken whatever its kind: the cash account as the advance account.
TEST_F(AdiantamentoFornecedorTest, ATypedAccountIsTakenWhateverItsKind) {
    // The roles are exchanged on purpose: account 2 takes the advance and account 7, whose kind is
    // Adiantamento, serves as the deposit account. The balances follow the field an account is
    // typed in, not its kind: 2 is credited to 150 and 7 is debited to -150.
    auto j = abre();
    Driver d(j.get());
    digitaAdiantamento(d);
    d.digita(QStringLiteral("edtconta_adiantamento"), QStringLiteral("2"));
    d.digita(QStringLiteral("edtconta_deposito"), QStringLiteral("7"));
    d.foca(QStringLiteral("edthistorico"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_adiantamento")), QStringLiteral("BANCO"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_deposito")),
              QStringLiteral("ADIANTAMENTOS"));
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(saldoConta(kBanco), 150);
    EXPECT_EQ(saldoConta(kAdiantamentos), -150);
    confereContas();
}

// The lookups and registrations of the three code fields, from F4, F3 and the buttons, while an
// advance is typed: suppliers only, advance accounts for the one and every other for the other.
TEST_F(AdiantamentoFornecedorTest, LookupsAndRegistrationsHandOverWhatTheirFieldsNeed) {
    // What a child window finds in the globals at the moment it opens. It is copied then, because
    // the calling window clears or restores some of them once the child returns.
    struct Aberto {
        QString texto;
        QString filtro;
        bool fornecedores = false;
        bool clientes = false;
        bool cadastra = false;
        // Starts at -1 so that the 0 expected later can just come from a window that was opened
        // with the global at 0.
        int fornecedor = -1;
        int aberturas = 0;
    };
    Aberto visto;
    // Builds a substitute for a child window under the given name. It writes to visto through a
    // reference, so visto is declared before the substitutes and outlives them. resposta is the
    // code it hands back as if the user had chosen a row.
    const auto registra = [&visto](const QString& nome, int resposta) {
        return std::make_unique<TelaQueAbre>(nome, [&visto, resposta] {
            ++visto.aberturas;
            visto.texto = texto_retorno;
            visto.filtro = filtro_relatorio;
            visto.fornecedores = consulta_fornecedores;
            visto.clientes = consulta_clientes;
            // True just when registering and changing suppliers are both on and the two carrier
            // flags are both off, so one carrier flag left over makes the check fail.
            visto.cadastra = cadastra_fornecedor && altera_fornecedor && !cadastra_transportadora &&
                             !altera_transportadora;
            visto.fornecedor = fornecedor_selecionado;
            codigo_retorno = resposta;
            // As a real child window, it leaves its own caption and screen behind.
            titulo_tela_atual = QStringLiteral("OUTRA TELA");
            // No valid screen number, so the later comparisons hold only if the calling window
            // puts its own number and caption back.
            tela_sistema_atual = -1;
        });
    };
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (40, 'FORNECEDOR DOIS', "
        "'2')");
    // The lookups return codes that exist, person 40 and account 7, so the fields can be seen to
    // change. The registrations return 0, with nothing chosen.
    auto pessoa = registra(QStringLiteral("frmcons_pessoa"), 40);
    auto conta = registra(QStringLiteral("frmcons_conta"), 7);
    auto cadastroPessoa = registra(QStringLiteral("frmcad_pessoa"), 0);
    auto cadastroConta = registra(QStringLiteral("frmcad_conta"), 0);

    const int tela = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '") +
                            kTela + QStringLiteral("'"))
                         .value(0)
                         .toInt();
    // A missing row would read as 0, and the later checks would then compare against a meaningless
    // screen number.
    ASSERT_GT(tela, 0);
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("30"));
    // Leaving the field loads the supplier's name and coming back lets F4 act on it; the lookup is
    // then expected to open with that name as its search text.
    d.foca(QStringLiteral("edthistorico"));
    d.foca(QStringLiteral("edtfornecedor"));
    // A customer flag left on by some other window. The supplier lookup has to switch it off, as
    // visto.clientes shows.
    consulta_clientes = true;
    // Emptied before each step, so aberturas counts the openings of that step alone and no earlier
    // value passes for a new one.
    visto = {};
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(visto.aberturas, 1);
    EXPECT_EQ(visto.texto, QStringLiteral("FORNECEDOR UM"));
    EXPECT_TRUE(visto.fornecedores);
    EXPECT_FALSE(visto.clientes);
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("40"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("FORNECEDOR DOIS"));

    visto = {};
    // Opened from the button this time; the supplier and deposit lookups use F4.
    d.clica(QStringLiteral("sbconta_adiantamento"));
    EXPECT_EQ(visto.aberturas, 1);
    EXPECT_EQ(visto.filtro, QStringLiteral("  AND TIPO_CONTA = 'Adiantamento' "));
    EXPECT_EQ(d.texto(QStringLiteral("edtconta_adiantamento")), QStringLiteral("7"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_adiantamento")),
              QStringLiteral("ADIANTAMENTOS"));

    visto = {};
    d.foca(QStringLiteral("edtconta_deposito"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(visto.aberturas, 1);
    EXPECT_EQ(visto.filtro, QStringLiteral("  AND TIPO_CONTA <> 'Adiantamento' "));
    // The filter is a global that other lookups and reports read, so it must be empty again once
    // the lookup has closed.
    EXPECT_EQ(filtro_relatorio, QString());
    // The substitute ignores the filter and returns account 7, an advance account, which the field
    // accepts like a typed code.
    EXPECT_EQ(d.texto(QStringLiteral("edtconta_deposito")), QStringLiteral("7"));

    // Leftovers from other work: a selected supplier and a carrier flag. The registration must
    // open with supplier 0 and the carrier flag off in spite of them.
    fornecedor_selecionado = 30;
    cadastra_transportadora = true;
    visto = {};
    d.foca(QStringLiteral("edtfornecedor"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(visto.aberturas, 1);
    EXPECT_TRUE(visto.cadastra);
    EXPECT_EQ(visto.fornecedor, 0);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());

    EXPECT_EQ(tela_sistema_atual, tela);

    visto = {};
    d.foca(QStringLiteral("edtconta_adiantamento"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(visto.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_EQ(tela_sistema_atual, tela);

    // A stored advance not opened for change: no lookup changes it.
    digitaAdiantamento(d);
    grava(d);
    abreGravado(d, 7);
    visto = {};
    d.foca(QStringLiteral("edtfornecedor"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(visto.aberturas, 0);
    // These flags are globals and would otherwise reach the tests that run after this one.
    cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = false;
    consulta_clientes = false;
}

// Ctrl+H lists the audit rows of the advance shown; F2 opens the product lookup.
TEST_F(AdiantamentoFornecedorTest, CtrlHAndF2OpenTheirLookups) {
    auto j = abre();
    Driver d(j.get());
    digitaAdiantamento(d);
    grava(d);
    abreGravado(d, 7);
    QString filtro;
    // Takes the filter at the moment the audit window opens, for the same reason as in the lookup
    // test: the global may be cleared afterwards.
    TelaQueAbre historico(QStringLiteral("frmcons_historico_sistema"),
                          [&filtro] { filtro = filtro_relatorio; });
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    // The audit rows are narrowed to the advance on screen by its number, 7, and not to the number
    // a new advance would get.
    EXPECT_TRUE(filtro.contains(QStringLiteral("[NUMERO]")) &&
                filtro.contains(QStringLiteral("= [7]")))
        << filtro.toStdString();
    TelaSubstituta produtos(QStringLiteral("frmcons_produto_individual"));
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(produtos.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
}

// "Alterar" and "Excluir" on an advance that no longer exists, and "Excluir" with none shown.
TEST_F(AdiantamentoFornecedorTest, AnAdvanceGoneMeanwhileIsNeitherChangedNorDeleted) {
    auto j = abre();
    Driver d(j.get());
    // The form shows the proposed number 7, but nothing is stored under it, so the deletion is
    // refused before the notice or the question appears.
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção Exclusão: Lançamento da adiantamento_fornecedor a "
                               "Excluir não Informado ou Inexistente. Verifique...")});
    digitaAdiantamento(d);
    grava(d);
    for (const char* botao : {"btnalterar", "btnexcluir"}) {
        SCOPED_TRACE(botao);
        abreGravado(d, 7);
        // Removed after it was loaded, so the form still shows it. Both buttons therefore have to
        // look the advance up again instead of relying on what is on screen.
        executa("DELETE FROM MOV_ADIANTAMENTO_FORNECEDOR");
        d.clica(QString::fromLatin1(botao));
        EXPECT_EQ(mensagens(),
                  QStringList{
                      QString::fromLatin1(botao) == QLatin1String("btnalterar")
                          ? QStringLiteral(
                                "Atenção: Lançamento do Adiantamento a Fornecedor não Informado ou "
                                "Inexistente. Verifique...")
                          : QStringLiteral(
                                "Atenção Exclusão: Lançamento da adiantamento_fornecedor a Excluir "
                                "não Informado ou Inexistente. Verifique...")});
        // The refused deletion posts no reversal: the advance's first pair is still all there is.
        EXPECT_EQ(quantosLancamentos(), 2);
        // Puts the row back as it was stored, for the second button and then for the declined
        // deletion after the loop.
        executa(
            "INSERT INTO MOV_ADIANTAMENTO_FORNECEDOR (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, "
            "CONTA_ADIANTAMENTO, "
            "CONTA_DEPOSITO, VALOR, HISTORICO, STATUS) VALUES (1, 7, DATE '2024-06-15', 30, 7, 1, "
            "150, "
            "'ADIANTAMENTO PECAS', 'Executado')");
    }
    // "Não" to the question keeps the advance and its lines.
    abreGravado(d, 7);
    // The notice is accepted and the question declined. Both must still have been shown, which the
    // count of two messages checks.
    messages().answers = {true, false};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens().size(), 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_ADIANTAMENTO_FORNECEDOR")),
              QStringList{"1"});
    EXPECT_EQ(quantosLancamentos(), 2);
}

// The shared checks take a function that creates the window, so they can set the rights first and
// open a fresh window under them.
TEST_F(AdiantamentoFornecedorTest, TheWindowFollowsTheUsersRights) {
    confereDireitosAoMostrar(kTela, [] { return criaTela(kTela); });
    confereGravarSegueDireito(kTela, [] { return criaTela(kTela); });
    for (const bool excluir : {false, true}) {
        SCOPED_TRACE(excluir);
        // Just the last right varies. It is set before the window opens, and the delete button
        // must be enabled exactly when it is granted.
        direitos(kTela, true, true, excluir);
        auto j = abre();
        EXPECT_EQ(Driver(j.get()).habilitado(QStringLiteral("btnexcluir")), excluir);
    }
}

}  // namespace
}  // namespace zx::test
