// The company's own cheques on the payables company: the payee and account rules, the save's
// checks made again inside its transaction, a deletion that takes the cheque's payment rows
// along in one transaction, and the lookup's filter word.
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/antes_da_resposta.h"
#include "finance/payables/umov_cheque_emitido.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/ui/message_driver.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>

#include <functional>
#include <memory>

namespace zx::test {
namespace {

// Drives the own-cheque window and its lookup through their controls, then compares the messages
// shown and the rows left in the database. What to open travels in globals: numero_documento names
// the cheque, with 0 for a new one, and filtro_relatorio holds the lookup's filter word, so both
// are set before the window is created. mensagens() hands over the messages collected so far and
// empties the list, which makes a bare call a reset. An answer to a question has to be queued in
// messages().answers before the action that asks it. The helper here builds the expected text of a
// warning with its title in front.
QString aviso(const QString& texto) {
    return QStringLiteral("Atenção: ") + texto;
}

// The globals that windows read outlive a test, so they are reset on both sides of it: before,
// against what an earlier test left, and after, for the tests that follow.
class ChequeEmitidoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        numero_documento = 0;
        // Drops messages left from the preparation, so that a test's first comparison sees just
        // its own.
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        // The lookup test ends with "PENDENTE" in this global; clearing it keeps the word from
        // filtering a list in a later test.
        filtro_relatorio.clear();
        ContasPagarTest::TearDown();
    }

    // Creates the window by its registered name and hands it over as its concrete class, which the
    // tests need for registro() and pagamentos(). It does not call show().
    std::unique_ptr<pagar::Tfrmmov_cheque_emitido> abre() {
        std::unique_ptr<QDialog> t = criaTela(QStringLiteral("frmmov_cheque_emitido"));
        auto* j = dynamic_cast<pagar::Tfrmmov_cheque_emitido*>(t.get());
        EXPECT_TRUE(j);
        // Ownership passes to the pointer returned below; without the release both pointers would
        // delete the same window.
        t.release();
        return std::unique_ptr<pagar::Tfrmmov_cheque_emitido>(j);
    }

    // Fills a complete new cheque for account 2 and supplier 30. The order matters: the payee's
    // code comes before the recipient box is entered, because entering it is what brings the name.
    // The raw input is stored converted, as the numbering test shows: "20072024" becomes
    // 2024-07-20, "150.50" becomes 150.5 and "nf 10" becomes "NF 10".
    static void digitaCheque(Driver& d, const QString& numeroCheque = QStringLiteral("777")) {
        d.digita(QStringLiteral("edtconta"), QStringLiteral("2"));
        d.digita(QStringLiteral("edtnumero_cheque"), numeroCheque);
        d.digita(QStringLiteral("edtvencimento"), QStringLiteral("20072024"));
        d.digita(QStringLiteral("edtvalor"), QStringLiteral("150.50"));
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("30"));
        d.foca(QStringLiteral("edtdestinatario"));  // offers the payee's name
        d.digita(QStringLiteral("edtreferencia"), QStringLiteral("nf 10"));
        // Leaves the reference box, so that the text typed last is taken over before the caller
        // goes on.
        d.foca(QStringLiteral("edtobservacao"));
        QCoreApplication::processEvents();
    }

    // The focus goes to the button first, so that the box edited last is left, with its exit
    // checks, before F10 saves.
    static void grava(Driver& d) {
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
    }

    // With no row returned, value(0) is an empty string and the count comes out as 0.
    int cheques() { return linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")).value(0).toInt(); }
};

// Types a payee code, leaves the box and looks at what stays. A supplier, a carrier and the
// company's own seller keep code and name. A customer and a health plan are cleared with a
// warning, while another company's seller, a person without a role and an unknown code are cleared
// without one.
TEST_F(ChequeEmitidoTest, PayeesAreSuppliersCarriersAndTheCompanysOwnSellersOnly) {
    // Person 35 is marked as a health plan and 36 gets no role at all, which separates the refusal
    // with a message from the silent one.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CONVENIO) VALUES (35, 'CONVENIO SAUDE', '2')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (36, 'NINGUEM')");
    struct Caso {
        int codigo;
        QString fornecedor;  // what stays in the box
        QString nome;
        QStringList mensagens;
    } const casos[] = {
        {kFornecedor, QStringLiteral("30"), QStringLiteral("FORNECEDOR UM"), {}},
        {kTransportadora, QStringLiteral("31"), QStringLiteral("TRANSPORTADORA LONGE"), {}},
        {kVendedorDaCasa, QStringLiteral("33"), QStringLiteral("VENDEDOR DA CASA"), {}},
        {kVendedorOutraEmpresa, {}, {}, {}},
        {kCliente, {}, {}, {aviso(QStringLiteral("MARIA DAS DORES está configurado como Cliente. Verifique..."))}},
        {35, {}, {}, {aviso(QStringLiteral("CONVENIO SAUDE está configurado como Convênio. Verifique..."))}},
        {36, {}, {}, {}},
        {999, {}, {}, {}},
    };
    // One window serves all the payee and account cases, so whatever a case leaves in the boxes is
    // still there for the next.
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        d.digita(QStringLiteral("edtfornecedor"), QString::number(c.codigo));
        d.foca(QStringLiteral("edtdestinatario"));
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), c.fornecedor);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), c.nome);
        EXPECT_EQ(mensagens(), c.mensagens);
        // Empties the recipient, so that the name offered for one payee is not carried into the
        // next case.
        d.digita(QStringLiteral("edtdestinatario"), QString());
    }
    // Only bank accounts pay with cheques.
    struct Conta {
        int codigo;
        QString descricao;
        QStringList mensagens;
    } const contas[] = {
        {kBanco, QStringLiteral("BANCO"), {}},
        {kAplicacao, QStringLiteral("APLICACAO"), {}},
        {kCaixa,
         {},
         {aviso(QStringLiteral("A Conta CAIXA não é uma Conta Bancária.\nSomente é possível utilizar Contas Bancárias "
                               "(Conta Corrente e/ou Aplicação Financeira). Verifique..."))}},
        {kCofre, {}, {aviso(QStringLiteral("A Conta COFRE não é uma Conta Bancária.\nSomente é possível utilizar "
                                           "Contas Bancárias (Conta Corrente e/ou Aplicação Financeira). Verifique..."))}},
    };
    // The current account and the investment account show their description; the till and the safe
    // are refused by name and the description box ends up empty.
    for (const Conta& c : contas) {
        SCOPED_TRACE(c.codigo);
        d.digita(QStringLiteral("edtconta"), QString::number(c.codigo));
        d.foca(QStringLiteral("edtnumero_cheque"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), c.descricao);
        EXPECT_EQ(mensagens(), c.mensagens);
    }
    // The window still holds typed, unsaved data, so the answer for closing it is queued first and
    // the question's text is thrown away afterwards.
    messages().answers.push_back(true);
    j->reject();
    mensagens();
}

// The number on screen is just a forecast. Cheque 4 is stored, so the window shows 5; the
// generator is then advanced once from outside, and the save has to take 6 instead of colliding on
// 5.
TEST_F(ChequeEmitidoTest, ANewChequeIsNumberedInsideTheSaveAndTypingAStoredOneSwitchesToIt) {
    chequeEmitido({.numero = 4, .numero_cheque = 500});
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    digitaCheque(d);
    EXPECT_EQ(d.texto(QStringLiteral("edtdestinatario")), QStringLiteral("FORNECEDOR UM"));
    EXPECT_EQ(d.texto(QStringLiteral("edtagencia")), QStringLiteral("1234-5"));
    gera_proximo_codigo(banco(), QStringLiteral("MOV_CHEQUE_EMITIDO"));  // another workstation took 5
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    // The filter leaves out the seeded cheque 4. Emission date and status were not typed, so their
    // expected values are what the window supplies itself.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, CONTA, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, FORNECEDOR, "
                                    "DESTINATARIO, REFERENCIA, STATUS FROM MOV_CHEQUE_EMITIDO WHERE NUMERO > 4")),
              QStringList{QStringLiteral("6|2|777|2024-06-20|2024-07-20|150.5|30|FORNECEDOR UM|NF 10|Pendente")});
    // The account and number of a stored cheque are that cheque.
    d.digita(QStringLiteral("edtconta"), QStringLiteral("2"));
    // Account 2 with number 500 identifies the seeded cheque 4. The switch is checked after the
    // number box is left, when both parts of the key are known.
    d.digita(QStringLiteral("edtnumero_cheque"), QStringLiteral("500"));
    d.foca(QStringLiteral("edtvalor"));
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList());
    // The record counts as stored and not as being edited, so the reject() below needs no queued
    // answer.
    EXPECT_EQ(j->registro().estado(), forms::RegistroJanelaMovimento::Estado::Gravado);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("4"));
    j->reject();
}

// What the window read may have changed at another workstation before the save: a cheque with
// the same account and number registered while this one was typed, or the shown cheque cleared
// in the bank before "Alterar" (which then holds the row until the save).
TEST_F(ChequeEmitidoTest, TheDuplicateAndTheStatusAreCheckedAgainAtTheSave) {
    // existente tells whether the window starts on a stored cheque or on a new one; outraEstacao
    // is the SQL that the second connection runs before the save.
    struct Caso {
        const char* nome;
        bool existente;
        std::string outraEstacao;
        QString mensagem;
    } const casos[] = {
        {"duplicate", false,
         "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, "
         "FORNECEDOR, DESTINATARIO, REFERENCIA, STATUS) VALUES (1, 9, 2, 777, DATE '2024-06-20', DATE '2024-06-20', "
         "1, 30, 'X', 'X', 'Pendente')",
         QStringLiteral("Este Cheque já está Lançado sob o Número 9. Verifique...")},
        {"cleared", true, "UPDATE MOV_CHEQUE_EMITIDO SET STATUS = 'Baixado', DATA_BAIXA = DATE '2024-06-21' WHERE NUMERO = 1",
         QStringLiteral("O Cheque Emitido p/ FORNECEDOR UM\nencontra-se com o Status Baixado\n\nSomente é possível "
                        "Alterar Cheques Emitidos com o Status Pendente. Verifique...")},
    };
    // Runs the change over a second connection with the same parameters, so that it comes from
    // outside the window's own connection, and disconnects before the window goes on.
    const auto outraEstacao = [this](const std::string& sql) {
        db::Connection outra(banco().params());
        outra.connect();
        outra.execute(sql);
        outra.disconnect();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starting from an empty table gives cheques() one meaning in both cases: 1 is the other
        // workstation's cheque 9 in the first and the seeded cheque 1 in the second.
        executa("DELETE FROM MOV_CHEQUE_EMITIDO");
        if (c.existente) {
            chequeEmitido({.numero = 1, .numero_cheque = 777});
            numero_documento = 1;
        }
        auto j = abre();
        Driver d(j.get());
        // The moment of the outside change differs. The stored cheque is cleared before "Alterar",
        // since the row is held from then on; the duplicate is inserted after the typing, so that
        // the check made while typing finds nothing.
        if (c.existente) {
            outraEstacao(c.outraEstacao);
            d.clica(QStringLiteral("btnalterar"));
            d.digita(QStringLiteral("edtobservacao"), QStringLiteral("mudou"));
        } else {
            digitaCheque(d);
            outraEstacao(c.outraEstacao);
        }
        // Nothing may have been said up to here, which proves that the refusal below comes from
        // the save.
        EXPECT_EQ(mensagens(), QStringList());
        grava(d);
        EXPECT_EQ(mensagens(), QStringList{aviso(c.mensagem)});
        // The edit "mudou" must not have reached the table; neither the seeded nor the inserted
        // cheque carries a note of its own.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO WHERE OBSERVACAO IS NOT NULL")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(cheques(), 1);
        messages().answers.push_back(true);
        j->reject();
        mensagens();
        // Back to 0, so that a window opened afterwards without a stored cheque starts a new one.
        numero_documento = 0;
    }
    confereContas();
}

// Goes through three attempts on the same data: a cheque already cleared, one cleared while the
// question is open, and finally a pending one that is really deleted. The first two must leave
// both cheques in place.
TEST_F(ChequeEmitidoTest, DeletingAPendingChequeTakesItsPaymentsAlongInOneTransaction) {
    // The cheque paid two instalments whole; a third paid in cash stays.
    TituloPagarTeste a{.parcela = 1, .valor = 60, .saldo = 0};
    TituloPagarTeste b{.parcela = 2, .valor = 80, .saldo = 0};
    TituloPagarTeste c{.parcela = 3, .valor = 50, .saldo = 0};
    for (const auto& t : {a, b, c}) {
        tituloPagar(t);
    }
    // The value 140 is the sum of the two payments linked to it below, 60 and 80.
    chequeEmitido({.numero = 1, .valor = 140});
    pagamentoPagar(a, 1, 60, kBanco, kChequeEmitido, 1);
    pagamentoPagar(b, 1, 80, kBanco, kChequeEmitido, 1);
    pagamentoPagar(c, 1, 50, kCaixa, kDinheiro);
    chequeEmitido({.numero = 2, .numero_cheque = 901, .status = QStringLiteral("Baixado")});
    // The third payment was made in cash and has no cheque, hence its null; it must survive all
    // three attempts.
    const QString pagamentos = QStringLiteral("SELECT PARCELA, CHEQUE_EMITIDO FROM MOV_IT_CONTAS_PAGAR ORDER BY PARCELA");
    const QStringList todos{QStringLiteral("1|1"), QStringLiteral("2|1"), QStringLiteral("3|<null>")};

    // A cleared cheque is refused.
    numero_documento = 2;
    {
        auto j = abre();
        Driver d(j.get());
        // No answer is queued and a single message is expected: the refusal comes before any
        // question.
        d.clica(QStringLiteral("btnexcluir"));
        EXPECT_EQ(mensagens(), QStringList{aviso(QStringLiteral(
                                   "O Cheque Emitido p/ FORNECEDOR UM\nencontra-se com o Status Baixado\n\n"
                                   "Somente é possível Excluir Cheques com o Status Pendente. Verifique..."))});
        EXPECT_EQ(cheques(), 2);
        j->reject();
    }

    // Cleared by another workstation while the question was open: the payment rows deleted
    // first in the same transaction come back with the refusal.
    numero_documento = 1;
    {
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(j->pagamentos().recordCount(), 2);
        // This driver runs the update when the question with this opening text appears and before
        // it is answered. setMessageDriver returns the driver it replaces, which is kept in antes
        // and put back after the click.
        auto antes = ui::setMessageDriver(std::make_unique<AntesDaResposta>(
            QStringLiteral("Desejas Realmente Excluir o Cheque Emitido p/"),
            [this] {
                executa("UPDATE MOV_CHEQUE_EMITIDO SET STATUS = 'Baixado', DATA_BAIXA = DATE '2024-06-21' "
                        "WHERE NUMERO = 1");
            }));
        messages().answers.push_back(true);
        d.clica(QStringLiteral("btnexcluir"));
        ui::setMessageDriver(std::move(antes));
        const QStringList m = mensagens();
        // The question comes first and the refusal second. The size is asserted because at(1) on a
        // shorter list would be out of range.
        ASSERT_EQ(m.size(), 2);
        EXPECT_TRUE(m.at(1).contains(QStringLiteral("FORNECEDOR UM\nencontra-se com o Status Baixado"))) << m.at(1).toStdString();
        EXPECT_TRUE(m.at(1).contains(QStringLiteral("Somente é possível Excluir Cheques com o Status Pendente")));
        EXPECT_EQ(cheques(), 2);
        EXPECT_EQ(linhas(pagamentos), todos);
        // The instalment is still settled: had the payment rows stayed deleted, its 60 would be
        // open again.
        EXPECT_EQ(saldoPagar(a), QStringLiteral("0|0"));
        j->reject();
    }

    // Makes the cheque pending again, so that the last attempt can go through.
    executa("UPDATE MOV_CHEQUE_EMITIDO SET STATUS = 'Pendente' WHERE NUMERO = 1");
    auto j = abre();
    Driver d(j.get());
    messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens().size(), 1);  // the question
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_CHEQUE_EMITIDO")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(linhas(pagamentos), QStringList{QStringLiteral("3|<null>")});
    // The database gives the instalments their value back.
    EXPECT_EQ(saldoPagar(a), QStringLiteral("60|60"));
    EXPECT_EQ(saldoPagar(b), QStringLiteral("80|80"));
    // Its cash payment was not the cheque's, so this instalment stays settled while the other two
    // are open again.
    EXPECT_EQ(saldoPagar(c), QStringLiteral("0|0"));
    // The counts cover the whole test: one cheque and two payments from the deletion that
    // succeeded, and nothing from the attempt that was rolled back.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, COUNT(*) FROM HISTORICO_SISTEMA "
                                             "GROUP BY NOME_TABELA ORDER BY NOME_TABELA")),
              (QStringList{QStringLiteral("MOV_CHEQUE_EMITIDO|1"), QStringLiteral("MOV_IT_CONTAS_PAGAR|2")}));
    j->reject();
    confereContas();
}

// Cheques 1001 to 1030 are stored and each third one is cleared. "BAIXADO" therefore lists ten,
// from 1003 to 1030. With no word the list holds the last 19, 1012 to 1030. "PENDENTE" gives the
// same 19, including the cleared 1030, so that word does not narrow this list.
TEST_F(ChequeEmitidoTest, TheLookupOpenedWithBaixadoListsOnlyClearedCheques) {
    for (int n = 1; n <= 30; ++n) {
        chequeEmitido({.numero = n,
                       .numero_cheque = 1000 + n,
                       .status = n % 3 == 0 ? QStringLiteral("Baixado") : QStringLiteral("Pendente")});
    }
    struct Caso {
        const char* palavra;
        QStringList primeira;  // first and last cheque numbers listed, and the count
    } const casos[] = {
        {"BAIXADO", {QStringLiteral("1003"), QStringLiteral("1030"), QStringLiteral("10")}},
        {"", {QStringLiteral("1012"), QStringLiteral("1030"), QStringLiteral("19")}},
        {"PENDENTE", {QStringLiteral("1012"), QStringLiteral("1030"), QStringLiteral("19")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palavra);
        filtro_relatorio = QString::fromUtf8(c.palavra);
        // Zeroed, so that the 30 expected below can only have come from this lookup.
        codigo_retorno = 0;
        std::unique_ptr<QDialog> t = criaTela(QStringLiteral("frmcons_cheque_emitido"));
        Driver d(t.get());
        QCoreApplication::processEvents();
        auto* m = d.controle<QTableView>(QStringLiteral("dbconsulta"))->model();
        QStringList numeros, status;
        for (int i = 0; i < m->rowCount(); ++i) {
            numeros << m->index(i, 3).data().toString();
            status << m->index(i, 6).data().toString();
        }
        // value() returns an empty string for a missing index, so an empty list fails the
        // comparison instead of reading out of range.
        EXPECT_EQ((QStringList{numeros.value(0), numeros.value(numeros.size() - 1), QString::number(numeros.size())}),
                  c.primeira);
        // The status column is checked for this word alone; the other two lists mix both statuses.
        if (QByteArray(c.palavra) == "BAIXADO") {
            EXPECT_EQ(status.filter(QStringLiteral("Baixado")).size(), status.size());
        }
        d.foca(QStringLiteral("dbconsulta"));
        // Enter without moving takes the current row, which is the last one: record 30 with cheque
        // number 1030.
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(codigo_retorno, 30);
        EXPECT_EQ(numero_cheque_selecionado, 1030);
        EXPECT_EQ(agencia_cheque_selecionado, QStringLiteral("1234-5"));
    }
}

}  // namespace
}  // namespace zx::test
