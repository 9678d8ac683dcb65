// Customer advances through their window: the postings of a new advance, their reversal at the
// deletion, the reposting of a changed advance, a cheque's excess kept as an advance, the checks
// of the typed fields, and postings that never outlive a refused save.
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_adiantamento_recebimento.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>

#include <memory>

namespace zx::test {
namespace {

// Types advances into frmmov_adiantamento_recebimento and checks what each save, change and
// deletion leaves in MOV_ADIANTAMENTO_RECEBIMENTO and in the account lines of CAD_IT_CONTA. abre()
// opens the window, and abreExcesso() does so after filling the globals for a cheque's excess;
// digitaAdiantamento, grava and exclui then drive it by typing and moving the focus. A normal
// advance debits the advance account and credits the deposit account, an excess gives only the
// debit, and a deletion adds opposite lines headed ESTORNO. TearDown clears the globals, which
// would otherwise reach the next test.
const QString kReferencia7 = QStringLiteral("Adiantamento de Recebimento número 7 do cliente (12)MARIA DAS DORES");

class AdiantamentoRecebimentoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        numero_documento = 0;
        // Person 20 is stored with TIPO_CLIENTE '1' so that the window has someone to refuse as a
        // customer.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (20, 'FORNECEDOR SEM VENDA', '1')");
        // The next advance of every company is number 7.
        while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_ADIANTAMENTO_RECTO_001")) < 7) {
            // Each call uses up one number, while consulta_proximo_codigo only looks. The tests
            // name advance 7 in their SQL and texts, so the sequence must not already be past it:
            // the loop can raise it but not lower it.
            gera_proximo_codigo(banco(), QStringLiteral("MOV_ADIANTAMENTO_RECTO_001"));
        }
    }
    // These globals outlive the window: an adiantamento_por_cheque left true would make the next
    // test's window open for a cheque's excess.
    void TearDown() override {
        numero_documento = 0;
        adiantamento_por_cheque = false;
        valor_adiantamento = 0;
        historico_adiantamento.clear();
        conta_selecionada = cliente_selecionado = 0;
        ContasReceberTest::TearDown();
    }

    static std::unique_ptr<QDialog> abre() {
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmmov_adiantamento_recebimento"));
        EXPECT_TRUE(dynamic_cast<receber::Tfrmmov_adiantamento_recebimento*>(j.get()));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // The window as the cheque run opens it for an excess of 40.00 on cheque 777 of customer 12,
    // deposited in the safe, with the receivables window (`contasReceber`) shown behind.
    static std::unique_ptr<QDialog> abreExcesso(QDialog& contasReceber) {
        // The dialog belongs to the caller, who keeps it alive while the advance window is up; the
        // tests declare it first, so it is destroyed last.
        contasReceber.setObjectName(QStringLiteral("frmmov_contas_receber"));
        contasReceber.show();
        // The window takes its customer, value, history and deposit account from these globals as
        // it opens, so abre() comes last.
        cliente_selecionado = 12;
        valor_adiantamento = 40;
        historico_adiantamento = QStringLiteral("EXCESSO DO CHEQUE 777");
        conta_selecionada = kCofre;
        adiantamento_por_cheque = true;
        return abre();
    }
    // Account 3 takes the debit and account 1 the credit once this is saved. The history is typed
    // in lower case and stored in capitals. The last step moves the focus off edtvalor, so the
    // value is entered before the caller goes on.
    static void digitaAdiantamento(Driver& d, const QString& valor = QStringLiteral("150.00")) {
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
        d.digita(QStringLiteral("edtconta_adiantamento"), QStringLiteral("3"));
        d.digita(QStringLiteral("edtconta_deposito"), QStringLiteral("1"));
        d.digita(QStringLiteral("edthistorico"), QStringLiteral("adiantamento maria"));
        d.digita(QStringLiteral("edtvalor"), valor);
        d.foca(QStringLiteral("edtemissao"));
    }
    // The focus goes to the button first, so that the field typed last is left and its exit
    // handling runs before F10.
    static void grava(Driver& d) {
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
    }
    // Leaving edtnumero loads the advance, so the deletion acts on that number. Both answers must
    // be queued before the click that asks for them.
    static void exclui(Driver& d, int numero) {
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.foca(QStringLiteral("edtemissao"));
        messages().answers = {true, true};  // the notice, then the question
        d.clica(QStringLiteral("btnexcluir"));
    }
    // The statement lines: account, debit, credit, history, reference and date, in SEQ order.
    QStringList lancamentos() {
        // Sorting by account first groups each posting with its own reversal, so a reversal on
        // account 1 comes before the first line of account 3.
        return linhas(QStringLiteral("SELECT CONTA, DEBITO, CREDITO, HISTORICO, REFERENCIA, DATA FROM CAD_IT_CONTA "
                                     "ORDER BY CONTA, SEQ"));
    }
};

TEST_F(AdiantamentoRecebimentoTest, ANewAdvancePostsBothAccountsAndItsDeletionReversesThem) {
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));
    digitaAdiantamento(d);
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, NUMERO, EMISSAO, CLIENTE, CONTA_ADIANTAMENTO, CONTA_DEPOSITO, "
                                    "VALOR, HISTORICO, STATUS FROM MOV_ADIANTAMENTO_RECEBIMENTO")),
              QStringList{QStringLiteral("1|7|2024-06-20|12|3|1|150|ADIANTAMENTO MARIA|Executado")});
    const QString dia = QStringLiteral("|2024-06-20");
    EXPECT_EQ(lancamentos(),
              (QStringList{QStringLiteral("1|0|150|ADIANTAMENTO MARIA|") + kReferencia7 + dia,
                           QStringLiteral("3|150|0|ADIANTAMENTO MARIA|") + kReferencia7 + dia}));
    // One advance used one number: 7 was shown and 8 is next.
    EXPECT_EQ(consulta_proximo_codigo(banco(), QStringLiteral("MOV_ADIANTAMENTO_RECTO_001")), 8);
    confereContas();

    exclui(d, 7);
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Atenção: Excluíndo o Adiantamento de Recebimento do Cliente MARIA DAS DORES\r"
                                          "o Sistema irá Estornar o valor do Adiantamento das Contas de Adiantamento e "
                                          "de Depósito."),
                           QStringLiteral("Exclusão: Desejas Realmente Excluir o Adiantamento de Recebimento de|MARIA "
                                          "DAS DORES ?")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_ADIANTAMENTO_RECEBIMENTO")), QStringList{"0"});
    EXPECT_EQ(lancamentos(),
              (QStringList{QStringLiteral("1|0|150|ADIANTAMENTO MARIA|") + kReferencia7 + dia,
                           QStringLiteral("1|150|0|ESTORNO ADIANTAMENTO MARIA|") + kReferencia7 + dia,
                           QStringLiteral("3|150|0|ADIANTAMENTO MARIA|") + kReferencia7 + dia,
                           QStringLiteral("3|0|150|ESTORNO ADIANTAMENTO MARIA|") + kReferencia7 + dia}));
    // Account 1 has 150 - 150 and account 3 has -150 + 150; the lines stay in the table and only
    // the balances return to zero.
    EXPECT_EQ(saldoConta(kCaixa), 0);
    EXPECT_EQ(saldoConta(kCofre), 0);
    confereContas();
}

// A stored advance changed in value, deposit account and date is posted again in its own save, so
// that deleting it takes back what the accounts really carry.
TEST_F(AdiantamentoRecebimentoTest, AChangedAdvanceIsRepostedAndItsDeletionReversesWhatWasPosted) {
    auto j = abre();
    Driver d(j.get());
    digitaAdiantamento(d);
    grava(d);
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("7"));
    d.foca(QStringLiteral("edtemissao"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("200.00"));
    d.digita(QStringLiteral("edtconta_deposito"), QStringLiteral("2"));
    // Typed as day, month and year without separators: 21 June 2024.
    d.digita(QStringLiteral("edtemissao"), QStringLiteral("21062024"));
    d.foca(QStringLiteral("edthistorico"));
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR, CONTA_DEPOSITO, EMISSAO FROM MOV_ADIANTAMENTO_RECEBIMENTO")),
              QStringList{QStringLiteral("200|2|2024-06-21")});
    // The first posting put -150 on account 3 and 150 on account 1. After the change account 1 has
    // 150 - 150 = 0, account 2 has 200 and account 3 has -150 + 150 - 200 = -200.
    EXPECT_EQ(saldoConta(kCaixa), 0);
    EXPECT_EQ(saldoConta(kBanco), 200);
    EXPECT_EQ(saldoConta(kCofre), -200);
    // Account 2 had no part in the first posting, so its single line, dated 21 June, shows that
    // the new posting went out once.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, DEBITO, CREDITO, DATA FROM CAD_IT_CONTA WHERE CONTA = 2")),
              QStringList{QStringLiteral("2|0|200|2024-06-21")});
    confereContas();

    exclui(d, 7);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_ADIANTAMENTO_RECEBIMENTO")), QStringList{"0"});
    for (int conta : {kCaixa, kBanco, kCofre}) {
        SCOPED_TRACE(conta);
        EXPECT_EQ(saldoConta(conta), 0);
    }
    // The reversal carries the advance's changed date, 21 June, and not that of the first posting.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DEBITO, CREDITO, HISTORICO, DATA FROM CAD_IT_CONTA WHERE CONTA = 2 "
                                    "ORDER BY SEQ")),
              (QStringList{QStringLiteral("0|200|ADIANTAMENTO MARIA|2024-06-21"),
                           QStringLiteral("200|0|ESTORNO ADIANTAMENTO MARIA|2024-06-21")}));
    confereContas();
}

// The cheque run keeps a cheque's excess as an advance: the window comes filled in, the deposit
// account is fixed, only the advance account is posted and the window closes after the save; a
// later deletion from the menu takes back that one line.
TEST_F(AdiantamentoRecebimentoTest, AChequesExcessPostsOnlyTheAdvanceAccountAndItsDeletionOnlyThatLine) {
    QDialog contasReceber;
    auto j = abreExcesso(contasReceber);
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("12"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(d.texto(QStringLiteral("edtconta_deposito")), QStringLiteral("3"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_deposito")), QStringLiteral("COFRE"));
    EXPECT_EQ(d.texto(QStringLiteral("edthistorico")), QStringLiteral("EXCESSO DO CHEQUE 777"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("edtconta_deposito")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtemissao"));
    d.digita(QStringLiteral("edtconta_adiantamento"), QStringLiteral("2"));
    d.foca(QStringLiteral("edthistorico"));
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_FALSE(j->isVisible());
    // Deposit account 3 is kept in the row although nothing is posted on it; the query after this
    // one finds a single line, the debit of 40.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, VALOR, CONTA_ADIANTAMENTO, CONTA_DEPOSITO, STATUS "
                                    "FROM MOV_ADIANTAMENTO_RECEBIMENTO")),
              QStringList{QStringLiteral("7|40|2|3|Executado")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, DEBITO, CREDITO FROM CAD_IT_CONTA")),
              QStringList{QStringLiteral("2|40|0")});
    confereContas();

    // Puts away what marks the cheque run, so the next window opens as from the menu. The deletion
    // must then follow what was posted, one line on account 2, and not the deposit account stored
    // in the row.
    contasReceber.hide();
    adiantamento_por_cheque = false;
    auto menu = abre();
    Driver m(menu.get());
    exclui(m, 7);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, DEBITO, CREDITO, HISTORICO FROM CAD_IT_CONTA ORDER BY SEQ")),
              (QStringList{QStringLiteral("2|40|0|EXCESSO DO CHEQUE 777"),
                           QStringLiteral("2|0|40|ESTORNO EXCESSO DO CHEQUE 777")}));
    confereContas();
}

// A cheque's excess changed later from the menu (value, advance account and the deposit account)
// is posted again as it was: one line on the advance account, none on a deposit account; twice
// changed and then deleted, every account is back where it was.
TEST_F(AdiantamentoRecebimentoTest, AChequesExcessChangedAndRepostedKeepsItsOnePosting) {
    {
        // Lives in an inner block so that both windows are gone before the menu window is created.
        QDialog contasReceber;
        auto j = abreExcesso(contasReceber);
        Driver d(j.get());
        d.digita(QStringLiteral("edtconta_adiantamento"), QStringLiteral("2"));
        d.foca(QStringLiteral("edthistorico"));
        grava(d);
        ASSERT_EQ(linhas(QStringLiteral("SELECT CONTA, DEBITO, CREDITO FROM CAD_IT_CONTA")),
                  QStringList{QStringLiteral("2|40|0")});
    }
    adiantamento_por_cheque = false;
    auto menu = abre();
    Driver m(menu.get());
    // Loads advance 7, switches to alteration, overwrites three fields and saves. The menu window
    // stays open, so this can be called again. All three arguments are plain strings, so swapped
    // accounts would still compile: the advance account comes before the deposit account.
    const auto altera = [&m](const char* valor, const char* adiantamento, const char* deposito) {
        m.digita(QStringLiteral("edtnumero"), QStringLiteral("7"));
        m.foca(QStringLiteral("edtemissao"));
        m.clica(QStringLiteral("btnalterar"));
        m.digita(QStringLiteral("edtvalor"), QString::fromLatin1(valor));
        m.digita(QStringLiteral("edtconta_adiantamento"), QString::fromLatin1(adiantamento));
        m.digita(QStringLiteral("edtconta_deposito"), QString::fromLatin1(deposito));
        m.foca(QStringLiteral("edthistorico"));
        grava(m);
    };
    altera("50.00", "1", "2");
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR, CONTA_ADIANTAMENTO, CONTA_DEPOSITO FROM MOV_ADIANTAMENTO_RECEBIMENTO")),
              QStringList{QStringLiteral("50|1|2")});
    // Net on each account: the old advance account cleared, the new one carries the excess alone.
    const QString liquido = QStringLiteral("SELECT CONTA, SUM(DEBITO - CREDITO) FROM CAD_IT_CONTA GROUP BY CONTA "
                                           "HAVING SUM(DEBITO - CREDITO) <> 0 ORDER BY CONTA");
    EXPECT_EQ(linhas(liquido), QStringList{QStringLiteral("1|50")});
    // Account 2 does get a credit of 40, the reversal of its own debit, so lines headed ESTORNO
    // are left out of the count.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA WHERE CONTA IN (2, 3) AND CREDITO > 0 AND "
                                    "HISTORICO NOT STARTING WITH 'ESTORNO '")),
              QStringList{QStringLiteral("0")})
        << "no deposit line for a cheque's excess";
    confereContas();

    // The deposit account is now 1, the former advance account. Its 50 - 50 nets to zero, and a
    // deposit line of 45 would show up as "1|-45" beside "3|45".
    altera("45.00", "3", "1");
    EXPECT_EQ(linhas(liquido), QStringList{QStringLiteral("3|45")});
    confereContas();

    exclui(m, 7);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_ADIANTAMENTO_RECEBIMENTO")), QStringList{"0"});
    // An empty list means that each account's debits equal its credits; the lines themselves stay
    // in the table.
    EXPECT_EQ(linhas(liquido), QStringList());
    confereContas();
}

TEST_F(AdiantamentoRecebimentoTest, TypedFieldsAndTheSaveAreCheckedWithTheSystemsWords) {
    struct Caso {
        const char* nome;
        QString controle;
        QString texto;
        // Left empty when the case makes no demand on the wording.
        QString mensagem;
        QString focado;  // where "Gravar" leaves the focus
    };
    const std::vector<Caso> casos = {
        {"a value of zero", QStringLiteral("edtvalor"), QStringLiteral("0"),
         QStringLiteral("Atenção Exclusão: Valor do Adiantamento de Recebimento não informado. Preencha o campo para "
                        "poder salvar o registro..."),
         QStringLiteral("edtvalor")},
        {"a negative value", QStringLiteral("edtvalor"), QStringLiteral("-5"),
         QStringLiteral("Atenção Exclusão: Valor do Adiantamento de Recebimento não informado. Preencha o campo para "
                        "poder salvar o registro..."),
         QStringLiteral("edtvalor")},
        {"a person who is no customer", QStringLiteral("edtcliente"), QStringLiteral("20"),
         QStringLiteral("Atenção: FORNECEDOR SEM VENDA não está configurado como Cliente. Verifique..."),
         QStringLiteral("edtcliente")},
        {"an account not registered", QStringLiteral("edtconta_adiantamento"), QStringLiteral("99"), QString(),
         QStringLiteral("edtconta_adiantamento")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        // Starts from a complete advance and then spoils one field, so that field is the only
        // reason for the refusal.
        digitaAdiantamento(d);
        d.digita(c.controle, c.texto);
        d.foca(QStringLiteral("edthistorico"));
        // A check may speak when the field is left or only at the save. Both lists are joined in
        // that order, and only the first message is compared.
        const QStringList ditas = mensagens();
        grava(d);
        const QStringList todas = ditas + mensagens();
        EXPECT_TRUE(c.mensagem.isEmpty() || todas.value(0) == c.mensagem) << todas.join('\n').toStdString();
        EXPECT_EQ(d.focado(), c.focado);
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_ADIANTAMENTO_RECEBIMENTO")), QStringList{"0"});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")), QStringList{"0"});
        // Queues a Yes for a question that closing a half-filled window may ask; the last
        // mensagens() empties the list for the next case.
        messages().answers.push_back(true);
        j->reject();
        mensagens();
    }
}

// With the company's switch the customer is taken only when the financial situation says "ok".
TEST_F(AdiantamentoRecebimentoTest, TheFinancialSituationDecidesWhetherTheCustomerIsTaken) {
    empresa("CONSULTA_HISTORICO_CLIENTE = '2'");
    struct Caso {
        const char* nome;
        QString resposta;
        QString cliente;  // the field afterwards
    };
    for (const Caso& c : {Caso{"answered ok", QStringLiteral("ok"), QStringLiteral("12")},
                          Caso{"refused", QStringLiteral("bloqueado"), QString()}}) {
        SCOPED_TRACE(c.nome);
        // Takes the place of the real window until the end of this pass, answers with c.resposta
        // and counts its openings.
        TelaSubstituta situacao(QStringLiteral("frmcons_situacao_financeira_cliente"), 0, c.resposta);
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
        // Leaving the customer field is what opens the situation window.
        d.foca(QStringLiteral("edthistorico"));
        EXPECT_EQ(situacao.aberturas, 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), c.cliente);
        messages().answers.push_back(true);
        j->reject();
        mensagens();
    }
}

// A save the database refuses takes its postings back with it.
TEST_F(AdiantamentoRecebimentoTest, ARefusedSaveLeavesNoPosting) {
    auto j = abre();
    Driver d(j.get());
    digitaAdiantamento(d);
    // The advance's number is stored meanwhile by another workstation that wrote it by hand.
    executa("INSERT INTO MOV_ADIANTAMENTO_RECEBIMENTO (EMPRESA, NUMERO, EMISSAO, CLIENTE, CONTA_ADIANTAMENTO, "
            "CONTA_DEPOSITO, VALOR, STATUS) VALUES (1, 7, DATE '2024-06-20', 13, 1, 1, 5, 'Executado')");
    grava(d);
    EXPECT_FALSE(mensagens().isEmpty());
    // The row stored in between has customer 13, so a lone "13" shows that the refused advance of
    // customer 12 was neither added nor written over it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE FROM MOV_ADIANTAMENTO_RECEBIMENTO")), QStringList{"13"});
    // The table was empty before the save, so zero means that neither the debit nor the credit of
    // 150 stayed behind.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")), QStringList{"0"});
    confereContas();
    messages().answers.push_back(true);
    j->reject();
}

}  // namespace
}  // namespace zx::test
