// The customer-cheque window and its lookup on the receivables company: registration numbered
// from the generator, the typed-duplicate switch, the save's and the deletion's checks made
// again inside their transaction, and a deletion that takes the cheque's payment rows along.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/receivables/antes_da_resposta.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_cheque_recebido.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/message_driver.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace zx::test {
namespace {

// Drives the customer-cheque window by simulated typing, clicks and keys, then checks what the
// user sees and what the tables hold. Stored cheques are inserted straight into the database, and
// the global numero_documento decides whether the window opens on one of them or, at 0, on a new
// one. Messages are recorded and read back with mensagens(). Answers to questions have to be
// scripted before the action that asks them, which includes closing a window that still has
// unsaved typing. Several tests change the database halfway through, so that the checks made while
// typing pass and only those of the save or deletion can refuse.
QString aviso(const QString& texto) {
    return QStringLiteral("Atenção: ") + texto;
}

// A stored cheque as another workstation leaves it.
struct ChequeTeste {
    // Tests fill this with designated initializers such as {.numero = 3, .banco = 237}, which must
    // follow the order of declaration. Reordering the members breaks those calls.
    int numero = 1;
    int banco = 1;
    QString agencia = QStringLiteral("0001");
    QString conta = QStringLiteral("12345");
    int numero_cheque = 500;
    QString status = QStringLiteral("Pendente");
    int cliente = 12;
    QString nome = QStringLiteral("MARIA DAS DORES");
    QString titular = QStringLiteral("MARIA DAS DORES");
    double valor = 100;
    QDate vencimento = QDate(2024, 7, 20);
};

// Sets only the number and the value. The balance keeps the default of TituloTeste, so a test that
// wants a paid title sets saldo before it stores the title.
TituloTeste titulo_de(int numero, double valor) {
    TituloTeste t;
    t.numero = numero;
    t.valor = valor;
    return t;
}

class ChequeRecebidoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp ends only that function, so it has to be
        // asked for here before anything is written to the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The number is a global that outlives a test. Left at another value, it would make abre()
        // show a stored cheque instead of a new one.
        numero_documento = 0;
        // Bank 1 is the default of ChequeTeste and bank 237 is the one digitaCheque types. Both
        // must exist before a cheque refers to them.
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (237, 'BRADESCO')");
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)");
        // The window copies city and tax number from customer 12. The first test expects 10 and
        // 111.444.777-35 in the saved row without typing either.
        executa("UPDATE CAD_PESSOA SET CIDADE = 10, ENDERECO = 'RUA DAS FLORES 10', CNPJ_CPF = '111.444.777-35' "
                "WHERE CADASTRO = 12");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (20, 'FORNECEDOR SEM VENDA', '1')");
    }
    // GoogleTest calls this even when SetUp returned early, so it only resets globals and needs
    // nothing that SetUp may not have created.
    void TearDown() override {
        numero_documento = 0;
        filtro_relatorio.clear();
        ContasReceberTest::TearDown();
    }

    // Writes the row without the window, so none of the window's checks run. Company 1, city 10,
    // account 1 and the issue date 2024-06-20 are fixed. A due date given by a test is therefore
    // judged against that day.
    void cheque(const ChequeTeste& c) {
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
                "EMISSAO, VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, CIDADE, TITULAR, REFERENCIA, STATUS, CONTA) "
                "VALUES (1, " +
                std::to_string(c.numero) + ", " + std::to_string(c.banco) + ", '" + c.agencia.toStdString() + "', '" +
                c.conta.toStdString() + "', " + std::to_string(c.numero_cheque) + ", DATE '2024-06-20', DATE '" +
                c.vencimento.toString(Qt::ISODate).toStdString() + "', " + std::to_string(c.valor) + ", " +
                std::to_string(c.cliente) + ", '" + c.nome.toStdString() + "', 10, '" + c.titular.toStdString() +
                "', 'VENDA', '" + c.status.toStdString() + "', 1)");
        // Moves the generator past the stored number, as a real registration would have done. For
        // cheque 4 it takes numbers until the next one is 5. If the generator is already further
        // on, nothing is taken, which lets a loop store cheque 1 again.
        while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_CHEQUE_RECEBIDO")) <= c.numero) {
            gera_proximo_codigo(banco(), QStringLiteral("MOV_CHEQUE_RECEBIDO"));
        }
    }

    // Builds the window by its registered name, as the application does, and hands it back under
    // its own type so that tests can reach registro(), pagamentos() and historico().
    std::unique_ptr<receber::Tfrmmov_cheque_recebido> abre() {
        std::unique_ptr<QDialog> t = criaTela(QStringLiteral("frmmov_cheque_recebido"));
        auto* j = dynamic_cast<receber::Tfrmmov_cheque_recebido*>(t.get());
        EXPECT_TRUE(j);
        // Ownership passes to the typed pointer returned below. Without the release both pointers
        // would delete the same window.
        t.release();
        return std::unique_ptr<receber::Tfrmmov_cheque_recebido>(j);
    }

    // Every field a valid new cheque needs, typed as the user would.
    static void digitaCheque(Driver& d, const QString& numeroCheque = QStringLiteral("777")) {
        d.digita(QStringLiteral("edtbanco"), QStringLiteral("237"));
        d.digita(QStringLiteral("edtagencia"), QStringLiteral("3344"));
        d.digita(QStringLiteral("edtnumero_conta"), QStringLiteral("55667-8"));
        d.digita(QStringLiteral("edtnumero_cheque"), numeroCheque);
        // Dates are typed as bare digits, day first: 20072024 is stored as 2024-07-20.
        d.digita(QStringLiteral("edtvencimento"), QStringLiteral("20072024"));
        d.digita(QStringLiteral("edtvalor"), QStringLiteral("150.50"));
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
        // Typed in lower case on purpose, as is the reference below, so that the saved row shows
        // the change to capitals.
        d.digita(QStringLiteral("edttitular"), QStringLiteral("maria das dores"));
        d.digita(QStringLiteral("edtreferencia"), QStringLiteral("pedido 10"));
        d.digita(QStringLiteral("edtconta"), QStringLiteral("3"));
        // The account is typed last, and its check runs when the box is left. Moving the focus on
        // and processing the pending events completes that before a test looks at the window.
        d.foca(QStringLiteral("edtobservacao"));
        QCoreApplication::processEvents();
    }

    // Focusing the button first makes the box typed last lose the focus, so its own handling is
    // done before F10 starts the save.
    static void grava(Driver& d) {
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
    }

    int cheques() { return linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")).value(0).toInt(); }
};

TEST_F(ChequeRecebidoTest, ANewChequeTakesTheGeneratorsNumberInsideTheSaveAndATypedFreeNumberKeepsIt) {
    cheque({.numero = 4});
    auto j = abre();
    Driver d(j.get());
    // Cheque 4 is stored and the generator stands past it, so 5 is proposed. Showing the number
    // does not reserve it, which the save further down proves.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    EXPECT_EQ(d.texto(QStringLiteral("edtstatus")), QStringLiteral("Pendente"));
    digitaCheque(d);
    // The customer typed by code brings what the cheque keeps of them.
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(d.texto(QStringLiteral("edttitular")), QStringLiteral("MARIA DAS DORES"));  // typed over: lower case went up
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cidade")), QStringLiteral("CAMPINAS - SP"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_banco")), QStringLiteral("BRADESCO"));
    // Another workstation takes the number shown first: the save takes the next one.
    gera_proximo_codigo(banco(), QStringLiteral("MOV_CHEQUE_RECEBIDO"));
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    // The other workstation took 5, so this cheque is stored as 6. The issue date was never typed
    // and is the day the window proposed. City and tax number came with the customer, and 150.50
    // reads back as 150.5.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, "
                                    "VALOR, CLIENTE, CIDADE, CNPJ_CPF_CLIENTE, TITULAR, REFERENCIA, STATUS, CONTA "
                                    "FROM MOV_CHEQUE_RECEBIDO WHERE NUMERO > 4")),
              QStringList{QStringLiteral("6|237|3344|55667-8|777|2024-06-20|2024-07-20|150.5|12|10|111.444.777-35|"
                                         "MARIA DAS DORES|PEDIDO 10|Pendente|3")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));  // a new cheque follows
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA")).size(), 1);

    // A free number typed below the generator stays the cheque's, and the generator stays.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    // The typed number is looked up when its box is left. Number 2 is free, so the state becomes
    // NovoDigitado rather than Gravado.
    d.foca(QStringLiteral("edtbanco"));
    EXPECT_EQ(j->registro().estado(), forms::RegistroJanelaMovimento::Estado::NovoDigitado);
    // Only the cheque number differs from the one just saved. With 777 again, bank, agency,
    // account and number would match cheque 6 and the window would switch to it.
    digitaCheque(d, QStringLiteral("778"));
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    // There is no 5 because the other workstation took that number without storing a row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO")),
              (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6")}));
    // A typed number takes nothing from the generator, so 7 is still next, as it was after cheque
    // 6.
    EXPECT_EQ(consulta_proximo_codigo(banco(), QStringLiteral("MOV_CHEQUE_RECEBIDO")), 7);

    // Shown again by its number: read only, with the history the database wrote, newest first.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("6"));
    d.foca(QStringLiteral("edtbanco"));
    EXPECT_EQ(j->registro().estado(), forms::RegistroJanelaMovimento::Estado::Gravado);
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtvalor"))->isReadOnly());
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // Asserted rather than expected, because the lines below read the first history row and need
    // one to exist.
    ASSERT_GE(j->historico().recordCount(), 1);
    j->historico().first();
    EXPECT_EQ(j->historico().fieldByName("HISTORICO").asString(), QStringLiteral("Cheque Recebido na Conta"));
    EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbhistorico"))->model()->rowCount(), j->historico().recordCount());
    EXPECT_EQ(j->pagamentos().recordCount(), 0);
    j->reject();
    confereContas();
}

TEST_F(ChequeRecebidoTest, TypingAChequeAlreadyRegisteredSwitchesToItWithoutAWord) {
    // Bank, agency, account and cheque number together identify a cheque. These four values are
    // the ones typed below.
    cheque({.numero = 3, .banco = 237, .agencia = QStringLiteral("3344"), .conta = QStringLiteral("55667-8"),
            .numero_cheque = 777});
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtbanco"), QStringLiteral("237"));
    d.digita(QStringLiteral("edtagencia"), QStringLiteral("3344"));
    d.digita(QStringLiteral("edtnumero_conta"), QStringLiteral("55667-8"));
    // The same number at another agency is another cheque.
    d.digita(QStringLiteral("edtnumero_cheque"), QStringLiteral("778"));
    // Bank, agency and account already match cheque 3 here. Only the number differs, 778 against
    // 777, and that is enough to stay on the new cheque.
    d.foca(QStringLiteral("edtvencimento"));
    QCoreApplication::processEvents();
    EXPECT_NE(j->registro().estado(), forms::RegistroJanelaMovimento::Estado::Gravado);
    d.digita(QStringLiteral("edtnumero_cheque"), QStringLiteral("777"));
    d.foca(QStringLiteral("edtvencimento"));
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(j->registro().estado(), forms::RegistroJanelaMovimento::Estado::Gravado);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
    // With the save button off, the switch cannot lead to a second row for the same cheque, which
    // the count at the end confirms.
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    j->reject();
    EXPECT_EQ(cheques(), 1);
}

// Registered at another workstation between the typing and the save: the save refuses it.
TEST_F(ChequeRecebidoTest, ADuplicateRegisteredMeanwhileIsRefusedInsideTheSave) {
    auto j = abre();
    Driver d(j.get());
    digitaCheque(d);
    // No duplicate exists yet, so the check made while typing has nothing to say. The refusal
    // further down can therefore come only from the save.
    EXPECT_EQ(mensagens(), QStringList());
    cheque({.numero = 9, .banco = 237, .agencia = QStringLiteral("3344"), .conta = QStringLiteral("55667-8"),
            .numero_cheque = 777});
    grava(d);
    EXPECT_EQ(mensagens(), QStringList{aviso(QStringLiteral("Este Cheque já está Lançado sob o Número 9. Verifique..."))});
    EXPECT_EQ(cheques(), 1);
    EXPECT_TRUE(j->emEdicao());  // nothing typed is lost
    EXPECT_EQ(d.texto(QStringLiteral("edtreferencia")), QStringLiteral("PEDIDO 10"));
    // Closing with unsaved typing asks a question. The answer has to be queued before reject(), or
    // the window would have none to take.
    messages().answers.push_back(true);
    j->reject();
    mensagens();
}

TEST_F(ChequeRecebidoTest, TypedFieldsAreRefusedWithTheSystemsWords) {
    // An empty mensagem means the value is refused without a message, and resta is what the box
    // holds after it is left.
    struct Caso {
        const char* nome;
        QString controle;
        QString texto;
        QString mensagem;
        QString resta;  // the control's text afterwards
    };
    const std::vector<Caso> casos = {
        {"a current account", QStringLiteral("edtconta"), QStringLiteral("2"),
         QStringLiteral("A Conta BANCO não é uma Conta Caixa / Cofre.\nSomente é possível utilizar Contas (Caixa e/ou "
                        "Cofre). Verifique..."),
         QString()},
        {"a person who is no customer", QStringLiteral("edtcliente"), QStringLiteral("20"),
         QStringLiteral("FORNECEDOR SEM VENDA não está configurado como Cliente. Verifique..."), QString()},
        {"a wrong tax number", QStringLiteral("edtcnpj_cpf_cliente"), QStringLiteral("11144477700"),
         QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique..."), QString()},
        {"an account not registered", QStringLiteral("edtconta"), QStringLiteral("99"), QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a fresh window, so a refusal in one box cannot affect the next case.
        auto j = abre();
        Driver d(j.get());
        d.digita(c.controle, c.texto);
        d.foca(QStringLiteral("edtobservacao"));
        // Account 99 is the silent case: no message is shown, yet the box is emptied like the
        // others.
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{aviso(c.mensagem)});
        EXPECT_EQ(d.texto(c.controle), c.resta);
        if (c.controle == QLatin1String("edtcnpj_cpf_cliente")) {
            EXPECT_EQ(d.focado(), c.controle);  // to be typed again
        }
        messages().answers.push_back(true);
        j->reject();
        // Reading the messages also clears them. Without this, the question asked on closing would
        // be counted in the next case.
        mensagens();
    }
}

TEST_F(ChequeRecebidoTest, ADueDateBeforeTheIssueIsRefused) {
    auto j = abre();
    Driver d(j.get());
    digitaCheque(d);
    // One day before the issue date of 20/06/2024, the nearest date that must be refused.
    d.digita(QStringLiteral("edtvencimento"), QStringLiteral("19062024"));
    grava(d);
    EXPECT_EQ(mensagens(), QStringList{aviso(QStringLiteral(
                               "Data do Vencimento não pode ser Menor que a Data da Emissão do Cheque. Verifique..."))});
    EXPECT_EQ(d.focado(), QStringLiteral("edtvencimento"));
    EXPECT_EQ(cheques(), 0);
    messages().answers.push_back(true);
    j->reject();
    mensagens();
}

// Only a cheque still in hand may be changed or deleted; the stored status is what counts.
TEST_F(ChequeRecebidoTest, ChequesNoLongerPendingAreNeitherChangedNorDeleted) {
    // "Depósito Pendente" contains the word "Pendente", so this case fails if the status is
    // compared by part of its text instead of as a whole.
    for (const QString& status : {QStringLiteral("Depósito Pendente"), QStringLiteral("Repassado")}) {
        SCOPED_TRACE(status.toStdString());
        // The holder differs from the customer's name, which shows that the message names the
        // holder.
        cheque({.numero = 1, .status = status, .titular = QStringLiteral("JOAO TITULAR")});
        numero_documento = 1;
        auto j = abre();
        Driver d(j.get());
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QStringLiteral("edtobservacao"), QStringLiteral("MUDOU"));
        // The messages are read only after the button, the typing and the save, so the whole
        // attempt must give exactly one refusal.
        grava(d);
        // The %1 is left open so that one text serves both refusals, with "Alterar" for the change
        // and "Excluir" for the deletion.
        const QString texto = QStringLiteral("O Cheque do Cliente JOAO TITULAR\nencontra-se com o Status ") + status +
                              QStringLiteral("\n\nSomente é possível %1 Cheques de Clientes com o Status Pendente. "
                                             "Verifique...");
        EXPECT_EQ(mensagens(), QStringList{aviso(texto.arg(QStringLiteral("Alterar")))});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(OBSERVACAO, '') FROM MOV_CHEQUE_RECEBIDO")), QStringList{QString()});
        messages().answers.push_back(true);
        j->reject();
        mensagens();

        numero_documento = 1;
        auto k = abre();
        Driver dk(k.get());
        dk.clica(QStringLiteral("btnexcluir"));
        // The refusal is the only message, so the status is checked before the user is asked to
        // confirm. That is why no answer is queued for this click.
        EXPECT_EQ(mensagens(), QStringList{aviso(texto.arg(QStringLiteral("Excluir")))});
        EXPECT_EQ(cheques(), 1);
        k->reject();
        mensagens();
        // The next status stores cheque number 1 again, so this one has to go first.
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
    }
}

// Passed on at another workstation while the question was open: the deletion, checked again
// in its transaction, writes nothing.
TEST_F(ChequeRecebidoTest, AStatusChangedWhileDeletingIsCheckedAgainInsideTheTransaction) {
    // A title of 100 with balance 0, settled whole by cheque 1. If the deletion wrote anything,
    // the balance or the payment count below would change.
    TituloTeste t = titulo_de(1, 100);
    t.saldo = 0;
    titulo(t);
    cheque({.numero = 1, .valor = 100});
    pagamento(t, 1, kHoje, 100, 0, 0, kCaixa, kChequeCliente, 1);
    numero_documento = 1;
    auto j = abre();
    Driver d(j.get());
    // This driver runs the update when the delete question appears. By then the first status check
    // has passed with "Pendente", so only the check inside the transaction can see "Repassado".
    auto antes = ui::setMessageDriver(std::make_unique<AntesDaResposta>(
        QStringLiteral("Desejas Realmente Excluir o Cheque de"),
        [this] { executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Repassado' WHERE NUMERO = 1"); }));
    messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    // The previous driver goes back in place before the fixture ends, because the temporary one
    // holds a lambda that captures this.
    ui::setMessageDriver(std::move(antes));
    const QStringList m = mensagens();
    // The question and the refusal. The count is asserted because the next line reads the second
    // entry.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m.at(1), aviso(QStringLiteral("O Cheque do Cliente MARIA DAS DORES\nencontra-se com o Status Repassado\n\n"
                                      "Somente é possível Excluir Cheques de Clientes com o Status Pendente. "
                                      "Verifique...")));
    EXPECT_EQ(cheques(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("1")});
    // saldoTitulo joins its values with "|" and the balance comes first. It is still 0, so the
    // title was not reopened.
    EXPECT_EQ(saldoTitulo(t).section(QLatin1Char('|'), 0, 0).toDouble(), 0.0);
    j->reject();
    confereContas();
}

TEST_F(ChequeRecebidoTest, DeletingAPendingChequeRemovesItsPaymentRowsAndReopensTheTitles) {
    // As the settlement leaves them: 60 and 80 paid whole by the cheque, 50 paid 10 by it and
    // 20 in cash.
    TituloTeste a = titulo_de(1, 60);
    TituloTeste b = titulo_de(2, 80);
    TituloTeste c = titulo_de(3, 50);
    a.saldo = 0;
    b.saldo = 0;
    // 50 less 10 by cheque and 20 in cash leaves 20.
    c.saldo = 20;
    for (const TituloTeste& t : {a, b, c}) {
        titulo(t);
    }
    // The value is the sum of what the cheque pays below: 60 + 80 + 10 = 150.
    cheque({.numero = 1, .valor = 150});
    pagamento(a, 1, kHoje, 60, 0, 0, kCaixa, kChequeCliente, 1);
    pagamento(b, 1, kHoje, 80, 0, 0, kCaixa, kChequeCliente, 1);
    pagamento(c, 1, kHoje, 10, 0, 0, kCaixa, kChequeCliente, 1);
    pagamento(c, 2, kHoje, 20, 0, 0, kCaixa, kDinheiro);  // paid in cash: stays
    confereContas();
    numero_documento = 1;
    auto j = abre();
    Driver d(j.get());
    // Four payment rows exist, but the window lists just the three tied to cheque 1. The cash row
    // carries no cheque number.
    EXPECT_EQ(j->pagamentos().recordCount(), 3);
    EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbpagamentos"))->model()->rowCount(), 3);
    messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens().size(), 1);  // the question
    EXPECT_EQ(cheques(), 0);
    // The row left is the cash payment of title 3, its second.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, FORMA_PAGAMENTO FROM MOV_IT_CONTAS_RECEBER")),
              QStringList{QStringLiteral("3|2|1")});
    EXPECT_EQ(saldoTitulo(a).section(QLatin1Char('|'), 0, 0).toDouble(), 60.0);
    EXPECT_EQ(saldoTitulo(b).section(QLatin1Char('|'), 0, 0).toDouble(), 80.0);
    // The balance of 20 gets back the 10 paid by cheque and not the 20 paid in cash, so 30 is
    // open.
    EXPECT_EQ(saldoTitulo(c).section(QLatin1Char('|'), 0, 0).toDouble(), 30.0);
    // One audit row per payment row under the receivables screen, one for the cheque.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, TELA_SISTEMA, COUNT(*) FROM HISTORICO_SISTEMA "
                                             "GROUP BY NOME_TABELA, TELA_SISTEMA ORDER BY NOME_TABELA")),
              (QStringList{QStringLiteral("MOV_CHEQUE_RECEBIDO|%1|1").arg(tela_sistema_atual),
                           QStringLiteral("MOV_IT_CONTAS_RECEBER|%1|3").arg(tela_contas_receber)}));
    // If both screen codes were equal, the audit check above could not tell under which screen the
    // payment rows were recorded.
    EXPECT_NE(tela_sistema_atual, tela_contas_receber);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));  // a new cheque
    j->reject();
    confereContas();
}

TEST_F(ChequeRecebidoTest, EnteringABlankHolderBoxOffersTheCustomersName) {
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
    // Entering the holder box is what fills it. The customer box is left in the same move, so the
    // name is known by then.
    d.foca(QStringLiteral("edttitular"));
    QCoreApplication::processEvents();
    EXPECT_EQ(d.texto(QStringLiteral("edttitular")), QStringLiteral("MARIA DAS DORES"));
    // A holder typed is kept.
    d.digita(QStringLiteral("edttitular"), QStringLiteral("JOAO"));
    // The box has to be left and entered again, because the offer is made on entry.
    d.foca(QStringLiteral("edtcliente"));
    d.foca(QStringLiteral("edttitular"));
    EXPECT_EQ(d.texto(QStringLiteral("edttitular")), QStringLiteral("JOAO"));
    messages().answers.push_back(true);
    j->reject();
    mensagens();
}

// F4 in a code box opens its lookup; the code chosen goes through the rules of a typed one.
TEST_F(ChequeRecebidoTest, F4InACodeBoxOpensItsLookupAndTheChosenCodeIsCheckedAsTyped) {
    struct Caso {
        QString controle;
        QString tela;
        int resposta;
        QString exibicao;  // the name box afterwards
        QString valor;     // the code box afterwards
        int mensagens;
    };
    // Account 2 is chosen in the lookup and still refused as it is when typed, with one message
    // and both boxes empty.
    const std::vector<Caso> casos = {
        {QStringLiteral("edtbanco"), QStringLiteral("frmcons_banco"), 237, QStringLiteral("edtnome_banco"),
         QStringLiteral("237"), 0},
        {QStringLiteral("edtcidade"), QStringLiteral("frmcons_cidade"), 10, QStringLiteral("edtnome_cidade"),
         QStringLiteral("10"), 0},
        {QStringLiteral("edtconta"), QStringLiteral("frmcons_conta"), 3, QStringLiteral("edtdescricao_conta"),
         QStringLiteral("3"), 0},
        {QStringLiteral("edtconta"), QStringLiteral("frmcons_conta"), 2, QStringLiteral("edtdescricao_conta"),
         QString(), 1},
        {QStringLiteral("edtcliente"), QStringLiteral("frmcons_pessoa"), 12, QStringLiteral("edtnome_cliente"),
         QStringLiteral("12"), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela.toStdString() + " " + std::to_string(c.resposta));
        // Takes the place of the real lookup, answers with the chosen code and counts how often it
        // was opened.
        TelaSubstituta consulta(c.tela, c.resposta);
        auto j = abre();
        Driver d(j.get());
        d.foca(c.controle);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(d.texto(c.controle), c.valor);
        // The name box must be empty exactly when the code box is, so a refused code leaves no
        // name behind.
        EXPECT_EQ(d.texto(c.exibicao).isEmpty(), c.valor.isEmpty());
        EXPECT_EQ(mensagens().size(), c.mensagens);
        messages().answers.push_back(true);
        j->reject();
        mensagens();

        // A stored cheque not opened for change takes nothing from the lookup.
        cheque({.numero = 1});
        numero_documento = 1;
        auto k = abre();
        Driver dk(k.get());
        dk.foca(c.controle);
        dk.tecla(Qt::Key_F4);
        // Still 1, the opening from the new cheque above: F4 on the stored one opened nothing.
        EXPECT_EQ(consulta.aberturas, 1);
        k->reject();
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        // The next case starts with a new cheque, which needs this global back at 0.
        numero_documento = 0;
    }
    EXPECT_TRUE(consulta_clientes);
}

// Ctrl+H shows the audit rows of the cheque shown, by its key.
TEST_F(ChequeRecebidoTest, CtrlHOpensTheAuditFilteredOnTheChequesKey) {
    cheque({.numero = 4});
    numero_documento = 4;
    TelaSubstituta auditoria(QStringLiteral("frmcons_historico_sistema"));
    auto j = abre();
    Driver d(j.get());
    // Emptied first, so that whatever the filter holds afterwards was put there by Ctrl+H.
    filtro_relatorio.clear();
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(auditoria.aberturas, 1);
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("EMPRESA")));
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("NUMERO")));
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("4")));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Lançamento dos Cheques Recebidos"));
    j->reject();
}

TEST_F(ChequeRecebidoTest, AChequeAskedForThatIsGoneSaysSoAndCloses) {
    // No cheque 8 is stored, as if it had been deleted after the caller picked it.
    numero_documento = 8;
    auto j = abre();
    Driver d(j.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(),
              QStringList{aviso(QStringLiteral("Cheque do Cliente Inexistente. Verifique se o mesmo não foi Excluído"))});
    EXPECT_FALSE(j->isVisible());
}

}  // namespace
}  // namespace zx::test
