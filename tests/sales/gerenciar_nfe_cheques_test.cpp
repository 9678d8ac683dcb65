// The cheques that settled an invoice's instalments go with its cancellation or voiding, in the
// same save; those of other invoices, and those of an invoice the authority did not take, stay.

#include "gerenciar_nfe_teste.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "sales/repasse_titulos.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QTableView>

#include <string>
#include <vector>

namespace zx::test {
namespace {

// Drives the management window against a simulated authority and compares the cheque and
// settlement rows before and after a cancellation or voiding. Each scenario writes its invoices
// and cheques by SQL, opens the window, picks the list with F7 or F9, queues the answers to the
// questions and clicks the button while handlers serve the windows that open. Two pieces of state
// outlive a window and are set on purpose: the global `tipo_movimento_cheque` and the shared
// cheque dataset in `dm`. The tests check that neither leftover changes which cheques are deleted.
class ChequesNFeTest : public GerenciarNFeTest {
protected:
    // Cheque `cheque` settling instalment 1 of invoice `numero` (exit: received through the
    // receivables; entry: issued through the payables).
    void chequeDaNota(bool entrada, int numero, int cheque, const std::string& status = "Pendente") {
        // The cheque number also serves as SEQ, so several cheques can settle the same instalment
        // 1 without sharing a sequence number.
        const std::string n = std::to_string(numero), c = std::to_string(cheque);
        if (entrada) {
            executa("INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, STATUS, VALOR) VALUES (1, " + c + ", '" + status +
                    "', 1)");
            executa("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
                    "CHEQUE_EMITIDO, VALOR_PAGO) VALUES (1, 'NE', 1, " + n + ", '1', 1, " + c + ", " + c + ", 1)");
        } else {
            executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR) VALUES (1, " + c +
                    ", 1, '" + status + "', 1)");
            executa("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, "
                    "CHEQUE_RECEBIDO, VALOR_PAGO) VALUES (1, 'NF', 'NF', 1, " + n + ", '1', 1, " + c + ", " + c + ", 1)");
        }
    }
    // Each row reads "invoice|cheque", for example "40|80", ordered by the cheque column.
    QStringList liquidacoes(bool entrada) {
        return linhas(QString::fromLatin1(entrada ? "SELECT NUMERO, CHEQUE_EMITIDO FROM MOV_IT_CONTAS_PAGAR ORDER BY 2"
                                                  : "SELECT NUMERO, CHEQUE_RECEBIDO FROM MOV_IT_CONTAS_RECEBER ORDER BY 2"));
    }
    QStringList cheques(bool entrada) {
        return linhas(QString::fromLatin1(entrada ? "SELECT NUMERO FROM MOV_CHEQUE_EMITIDO ORDER BY NUMERO"
                                                  : "SELECT NUMERO FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO"));
    }
    // Serves the window that asks for the reason: it types the text and confirms. It is passed to
    // `comJanelas`, which runs it while the click is still waiting on that window.
    static std::function<void(Driver&)> razao() {
        return [](Driver& p) {
            p.digita(QStringLiteral("edtprocura"), QStringLiteral("Lançada em duplicidade"));
            p.clica(QStringLiteral("btnok"));
        };
    }
};

TEST_F(ChequesNFeTest, CancellingOrVoidingDeletesTheInvoicesChequesOnlyWhenTheAuthorityTookIt) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    struct Caso {
        const char* nome;
        int numero;
        bool entrada;
        bool cancela;          // else voids
        bool autoridade_fora;  // the simulator is gone before the click
    };
    // The last case stops the simulator.
    const std::vector<Caso> casos = {
        {"voiding a sale", 5, false, false, false},
        {"voiding an entry invoice", 6, true, false, false},
        {"cancelling a sale", 7, false, true, false},
        {"a voiding the authority never answered", 8, false, false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Cheques that rightly survive one case, such as 905 after the first, would otherwise show
        // up in the next case's expected list.
        for (const char* t : {"MOV_IT_CONTAS_RECEBER", "MOV_IT_CONTAS_PAGAR", "MOV_CHEQUE_RECEBIDO", "MOV_CHEQUE_EMITIDO"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        const int n = caso.numero;
        nota(n, QStringLiteral("NFE Gerada"));
        // '2' marks an entry invoice and '1' an exit one; this must match the side on which
        // `chequeDaNota` writes the cheques.
        executa(std::string("UPDATE MOV_NOTA_FISCAL_VENDA SET NOTA_FISCAL_ENTRADA = '") + (caso.entrada ? "2" : "1") +
                "' WHERE NUMERO = " + std::to_string(n));
        // For invoice 5 this gives cheques 51 and 52 on the invoice itself and 905 on invoice 55,
        // which must survive every outcome.
        chequeDaNota(caso.entrada, n, n * 10 + 1);
        chequeDaNota(caso.entrada, n, n * 10 + 2);
        chequeDaNota(caso.entrada, n + 50, 900 + n);
        auto j = janela();
        Driver d(j.get());
        auto* grade = d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"));
        d.tecla(Qt::Key_F7);
        if (caso.cancela) {
            // F7 lists the invoices in "NFE Gerada" and F9 those in "NFE Autorizada". The query
            // button brings the row up to date with the authority, so it leaves the first list and
            // has to be looked up in the second before it can be cancelled.
            autorizaFora(n);
            messages().answers = {true};
            d.clica(QStringLiteral("btnconsultar_nfe"));
            d.tecla(Qt::Key_F9);
        }
        // Invoices of earlier cases are not deleted, but they were voided or cancelled and so are
        // no longer in this list.
        ASSERT_EQ(grade->model()->rowCount(), 1);
        if (caso.autoridade_fora) {
            // Nothing in the loop starts the simulator again, so a case added after this one would
            // have no authority to talk to.
            sim.reset();
        }
        // Discards what was shown so far, so that index 1 below counts from the click: the
        // confirmation comes first, the outcome second.
        mensagens();
        messages().answers = {true, false};
        comJanelas([&] { d.clica(QString::fromLatin1(caso.cancela ? "btncancelar" : "btninutilizar")); }, {razao()});
        const QStringList m = mensagens();
        // `value(1)` gives an empty string when there is no second message, so a missing outcome
        // counts as no success instead of reading past the list.
        EXPECT_EQ(m.value(1).contains(QStringLiteral("com Sucesso")), !caso.autoridade_fora)
            << m.join(QStringLiteral(" || ")).toStdString();
        const QString outro = QString::number(900 + n);
        // With no answer from the authority all three cheques stay, for invoice 8 that is 81, 82
        // and 908; otherwise only the other invoice's cheque is left.
        const QStringList ficam = caso.autoridade_fora
                                      ? QStringList{QString::number(n * 10 + 1), QString::number(n * 10 + 2), outro}
                                      : QStringList{outro};
        EXPECT_EQ(cheques(caso.entrada), ficam);
    }
}

// The gate is asked in its own words whatever an earlier window left in the hand-over: a cheque the
// bank or a supplier holds stops the cancellation or voiding before anything reaches the
// authority, and a gate that cannot open stops it too.
TEST_F(ChequesNFeTest, AChequeNoLongerInHandStopsTheCancellationWhateverTheLastWindowLeft) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    struct Caso {
        const char* nome;
        bool entrada;
        bool cancela;  // else voids
        const char* movimento_antes;  // what the last window left in the hand-over
        const char* status_cheque;
        bool sem_tela;  // the gate is not in the build
        // Null by default, so the cases about cheques can omit it and get no title row.
        const char* vinculo = nullptr;  // the column of the invoice's title another document set
    };
    const std::vector<Caso> casos = {
        {"a deposited cheque, the program just started", false, true, "", "Depositado", false},
        {"a compensated cheque after an instalment's gate", false, true, "Parcela Contas Receber", "Compensado", false},
        {"a cheque passed on after the payables' gate", false, true, "Compra/Despesa", "Repassado", false},
        {"a returned cheque, voiding", false, false, "Parcela Contas Pagar", "Devolvido", false},
        {"an entry invoice's compensated cheque", true, true, "Venda/Receita", "Compensado", false},
        {"the gate cannot open", false, true, "Venda/Receita", "Pendente", true},
        {"a title renegotiated", false, true, "Venda/Receita", "Pendente", false, "NUMERO_RENEGOCIACAO_TITULO"},
        {"a title renegotiated, voiding", false, false, "", "Pendente", false, "NUMERO_RENEGOCIACAO_TITULO"},
    };
    int n = 20;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ++n;
        // Here every invoice survives its case because the operation is refused, so the invoices
        // and titles are cleared too; otherwise the list would hold more than the one row expected
        // below.
        for (const char* t : {"MOV_IT_CONTAS_RECEBER", "MOV_IT_CONTAS_PAGAR", "MOV_CHEQUE_RECEBIDO", "MOV_CHEQUE_EMITIDO",
                              "MOV_CONTAS_RECEBER", "MOV_NOTA_FISCAL_VENDA"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        nota(n, QStringLiteral("NFE Gerada"));
        executa(std::string("UPDATE MOV_NOTA_FISCAL_VENDA SET NOTA_FISCAL_ENTRADA = '") + (caso.entrada ? "2" : "1") +
                "' WHERE NUMERO = " + std::to_string(n));
        // Cheque 80 carries the status under test and 90 is always pending. One cheque out of hand
        // must stop the whole operation, so 90 has to stay as well.
        chequeDaNota(caso.entrada, n, 80, caso.status_cheque);
        chequeDaNota(caso.entrada, n, 90);
        // For the seventh case, invoice 27, this writes instalment 2 with
        // NUMERO_RENEGOCIACAO_TITULO = 3. Both cheques are pending there, so only the title can
        // cause the refusal.
        if (caso.vinculo) {
            executa(std::string("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
                                "PARCELA, NUMERO_DOCUMENTO, VALOR, SALDO, ") +
                    caso.vinculo + ") VALUES (1, 'NF', 'NF', 1, " + std::to_string(n) + ", '1', 2, " +
                    std::to_string(n) + ", 50, 0, 3)");
        }
        const QStringList titulos_antes = linhas(QStringLiteral("SELECT PARCELA, SALDO FROM MOV_CONTAS_RECEBER"));
        auto j = janela();
        Driver d(j.get());
        d.tecla(Qt::Key_F7);
        // The status the row must still have at the end: a refused voiding leaves it generated, a
        // refused cancellation leaves it authorised.
        QString status = QStringLiteral("NFE Gerada");
        if (caso.cancela) {
            autorizaFora(n);
            messages().answers = {true};
            d.clica(QStringLiteral("btnconsultar_nfe"));
            d.tecla(Qt::Key_F9);
            status = QStringLiteral("NFE Autorizada");
        }
        ASSERT_EQ(d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"))->model()->rowCount(), 1);
        const QStringList cheques_antes = cheques(caso.entrada), liquidacoes_antes = liquidacoes(caso.entrada);
        ASSERT_EQ(cheques_antes, (QStringList{QStringLiteral("80"), QStringLiteral("90")}));
        // The screen is put back in the branch that checks this case, because the registration is
        // not tied to the window and later tests need the gate.
        if (caso.sem_tela) {
            unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
        }
        // Set just before the click, after the window was opened and the invoice queried, so that
        // none of those steps can replace the leftover word.
        tipo_movimento_cheque = QString::fromLatin1(caso.movimento_antes);
        mensagens();
        messages().answers = {true, false};
        // The gate stays open on its refusal; the user leaves it. No reason is asked after it.
        const QStringList janelas = comJanelas(
            [&] { d.clica(QString::fromLatin1(caso.cancela ? "btncancelar" : "btninutilizar")); },
            {[](Driver& g) { g.clica(QStringLiteral("btnsair")); }, razao()});
        const QString m = mensagens().join(QStringLiteral(" || "));
        // The renegotiated title is refused before the gate, so no window at all may have opened.
        if (caso.vinculo) {
            EXPECT_EQ(janelas, QStringList{});
            const QString acao = caso.cancela ? QStringLiteral("Cancelar") : QStringLiteral("Inutilizar");
            EXPECT_TRUE(m.contains(QStringLiteral("A Nota Fiscal possui Títulos Vinculados na Renegociação do Título. "
                                                  "Impossível ") + acao + QStringLiteral(" a Nota Fiscal. Verifique...")))
                << m.toStdString();
        } else if (caso.sem_tela) {
            registra_tela_situacao_cheque_contas_receber();
            EXPECT_EQ(janelas, QStringList{});
            EXPECT_TRUE(m.contains(QStringLiteral("A tela \"Consulta da Situação dos Cheques no Contas a Receber\" não "
                                                  "está disponível nesta versão do sistema. A operação não foi realizada.")))
                << m.toStdString();
        } else {
            // The list holds the gate and nothing else, which also proves that the window asking
            // for the reason never opened.
            EXPECT_EQ(janelas, QStringList{caso.entrada ? QStringLiteral("frmcons_situacao_cheque_contas_pagar")
                                                        : QStringLiteral("frmcons_situacao_cheque_contas_receber")});
            EXPECT_TRUE(m.contains(caso.entrada ? QStringLiteral("Existem Pagamentos com Cheques já Compensados")
                                                : QStringLiteral("Existem Pagamentos com Cheques que não estão mais com o "
                                                                 "Status \"Pendente\"")))
                << m.toStdString();
        }
        EXPECT_FALSE(m.contains(QStringLiteral("com Sucesso"))) << m.toStdString();
        EXPECT_EQ(cheques(caso.entrada), cheques_antes);
        EXPECT_EQ(liquidacoes(caso.entrada), liquidacoes_antes);
        EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA, SALDO FROM MOV_CONTAS_RECEBER")), titulos_antes);
        // The last column joins the lengths of the two protocols as text, so "00" means both are
        // empty; a stored cancellation protocol of 15 characters would give "150".
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, COALESCE(SITUACAO_DOCUMENTO_FISCAL, 0), "
                                        "CHAR_LENGTH(COALESCE(PROTOCOLO_CANCELAMENTO_NFE, '')) || "
                                        "CHAR_LENGTH(COALESCE(PROTOCOLO_INUTILIZACAO_NFE, '')) "
                                        "FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = %1")
                             .arg(n)),
                  QStringList{status + QStringLiteral("|0|00")});
        if (caso.cancela) {
            // The authority still has it authorised.
            messages().answers = {true};
            d.clica(QStringLiteral("btnconsultar_nfe"));
            EXPECT_TRUE(mensagens().value(1).contains(QStringLiteral("Encontra-se Autorizada"))) << caso.nome;
        }
    }
}

// The gate lets the invoice's own cheques go with it even when the last window left another
// word; a cheque that left "Pendente" after the gate (another workstation deposited it) stays.
TEST_F(ChequesNFeTest, TheCancellationTakesOnlyTheChequesStillInHand) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    nota(30, QStringLiteral("NFE Gerada"));
    chequeDaNota(false, 30, 80);
    chequeDaNota(false, 30, 90);
    // Settles invoice 31, so it must remain whatever happens to invoice 30.
    chequeDaNota(false, 31, 95);
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F7);
    autorizaFora(30);
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar_nfe"));
    d.tecla(Qt::Key_F9);
    tipo_movimento_cheque = QStringLiteral("Parcela Contas Receber");
    mensagens();
    messages().answers = {true, false};
    // Cheque 90 goes to the bank while the reason is typed, past the gate.
    // The gate lets it through by itself; should the list of windows see it, it is left alone.
    const auto prompt = [this](Driver& p) {
        // The same handler is passed twice because the gate may or may not take the first turn.
        // Looking at the active modal window keeps the deposit and the reason from being spent on
        // the gate.
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->objectName() == QLatin1String("frmcons_situacao_cheque_contas_receber")) {
            return;
        }
        executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Depositado' WHERE NUMERO = 90");
        razao()(p);
    };
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); }, {prompt, prompt});
    const QStringList m = mensagens();
    EXPECT_TRUE(m.value(1).contains(QStringLiteral("com Sucesso"))) << m.join(QStringLiteral(" || ")).toStdString();
    // The cancellation wrote its own word over the leftover one before asking the gate.
    EXPECT_EQ(tipo_movimento_cheque, QStringLiteral("Venda/Receita"));
    EXPECT_EQ(linhas("SELECT STATUS FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 30"),
              QStringList{QStringLiteral("NFE Cancelada")});
    // Cheque 80 was still pending and went with the invoice; 90 had been deposited by then and 95
    // belongs to another invoice.
    EXPECT_EQ(cheques(false), (QStringList{QStringLiteral("90"), QStringLiteral("95")}));
}

// The authority took the cancellation but the row's save was refused (another workstation held
// it): the cheque deletions that went with that save are dropped with it, and a later save of
// another invoice does not carry them.
TEST_F(ChequesNFeTest, ARefusedSaveOfACancellationLeavesItsChequesForNoLaterSave) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    for (int n : {40, 41}) {
        nota(n, QStringLiteral("NFE Gerada"));
        autorizaFora(n);
    }
    chequeDaNota(false, 40, 80);
    chequeDaNota(false, 40, 90);
    auto j = janela();
    Driver d(j.get());
    auto* grade = d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"));
    d.tecla(Qt::Key_F7);
    ASSERT_EQ(grade->model()->rowCount(), 2);
    // The order of the two rows is not assumed: column 1 holds the invoice number, and the row
    // showing 40 is made current so that the query acts on it alone.
    const int linha40 = grade->model()->index(0, 1).data().toString() == QLatin1String("40") ? 0 : 1;
    grade->setCurrentIndex(grade->model()->index(linha40, 0));
    ASSERT_EQ(grade->model()->index(linha40, 1).data().toString(), QStringLiteral("40"));
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar_nfe"));
    d.tecla(Qt::Key_F9);
    ASSERT_EQ(grade->model()->rowCount(), 1);
    {
        // A second connection updates row 40 and keeps its transaction open during the click, so
        // the window's own save of that row runs into the conflict. The rollback afterwards drops
        // the 'OUTRA' text and frees the row for the rest of the test.
        db::Connection outra(banco().params());
        outra.connect();
        db::Transaction t(outra);
        t.start();
        db::Statement st(outra, "UPDATE MOV_NOTA_FISCAL_VENDA SET MOTIVO_CANCELAMENTO = 'OUTRA' WHERE NUMERO = 40", &t);
        st.execute();
        mensagens();
        messages().answers = {true, false};
        comJanelas([&] { d.clica(QStringLiteral("btncancelar")); }, {razao(), razao()});
        t.rollback();
    }
    const QStringList m = mensagens();
    EXPECT_FALSE(m.join(QStringLiteral(" || ")).contains(QStringLiteral("com Sucesso"))) << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(cheques(false), (QStringList{QStringLiteral("80"), QStringLiteral("90")}));
    // Another window left the deletion of invoice 42's cheque pending in the shared dataset.
    chequeDaNota(false, 42, 95);
    db::ClientDataSet& compartilhado = dm->cdscheque_recebido_aux;
    // The dataset is closed before its parameters change, so that `open` reads the rows of invoice
    // 42 and not those of an earlier use.
    compartilhado.close();
    for (const auto& [nome, valor] : std::vector<std::pair<const char*, db::Value>>{
             {"EMPRESA", db::Value(1)}, {"CAIXA", db::Value(QStringLiteral("NF"))},
             {"DOCUMENTO", db::Value(QStringLiteral("NF"))}, {"CLIENTE", db::Value(1)}, {"NUMERO", db::Value(42)},
             {"SERIE", db::Value(1)}, {"PARCELA_INICIAL", db::Value(0)}, {"PARCELA_FINAL", db::Value(99999999)}}) {
        dm->MOV_CHEQUE_RECEBIDO_AUX.param(nome) = valor;
    }
    compartilhado.open();
    ASSERT_EQ(compartilhado.recordCount(), 1);
    // This only marks the row as deleted in memory. Nothing is applied, so cheque 95 is still in
    // the table when the final checks read it.
    compartilhado.deleteRecord();
    // Invoice 41 is brought up to date: its save writes nothing of invoices 40 and 42.
    d.tecla(Qt::Key_F7);
    ASSERT_EQ(grade->model()->rowCount(), 1);
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar_nfe"));
    // Invoice 40 is still authorised in the database because its cancellation was never saved,
    // while 41 has just been updated.
    EXPECT_EQ(linhas("SELECT NUMERO, STATUS FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO"),
              (QStringList{QStringLiteral("40|NFE Autorizada"), QStringLiteral("41|NFE Autorizada")}));
    // All three cheques remain: 80 and 90 would be missing if the refused save had left its
    // deletions pending, and 95 if the shared dataset's deletion had been applied along with
    // invoice 41.
    EXPECT_EQ(cheques(false), (QStringList{QStringLiteral("80"), QStringLiteral("90"), QStringLiteral("95")}));
    EXPECT_EQ(liquidacoes(false),
              (QStringList{QStringLiteral("40|80"), QStringLiteral("40|90"), QStringLiteral("42|95")}));
    // The dataset belongs to `dm` and outlives this test, so the pending deletion is dropped
    // before closing.
    compartilhado.cancelUpdates();
    compartilhado.close();
}

}  // namespace
}  // namespace zx::test
