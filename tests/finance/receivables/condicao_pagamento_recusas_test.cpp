// The payment-condition window refusing a cash value or cheques that have nowhere to be kept:
// the message, the tab and field it points to, and nothing of the document written; and a
// cheque row lacking one of the six things the cheque check asks, in its order (the check the
// till's cheque grid shares).

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTableView>

#include "platform/db/clientdataset.h"
#include "platform/ui/modelo_grade.h"

#include <functional>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Opens the payment condition window on a 100.00 invoice and checks that bad input is refused with
// one exact message and nothing kept. SetUp hands the invoice over through global variables, which
// have to be set before a window is created. Both tests walk a table of cases, each with a new
// window: type, empty the message list, provoke the refusal, check it, then close the window and
// empty the list again for the next case.
class CondicaoPagamentoRecusasTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // Returning early from the base SetUp does not stop this one, so the bank row and the
        // globals are set only when the base fixture is ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Bank 1 is the one the cheque rows of both tests type in BANCO.
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        // The invoice 500 of customer 12, 100.00, handed over as the invoice's "Vencimento" does.
        documento_referencia = tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = 500;
        serie_documento = QStringLiteral("1");
        data_emissao_documento = QStringLiteral("01/01/2024");
        valor_total_documento = 100;
        historico_titulo = QStringLiteral("NOTA FISCAL Nº 500");
        // Globals outlive a single test in the same process, so the unused ones are emptied too;
        // otherwise a value left by another test could reach the window.
        observacao_documento.clear();
        descricao_titulo.clear();
        centro_custo_selecionado = vendedor_selecionado = instrucao_cobranca_selecionada = 0;
        usa_impressora_fiscal.clear();
    }
    // Reads the three counts as one row, "titles|payments|cheques", from RDB$DATABASE, the
    // Firebird system table that holds a single row. It counts whole tables, not just invoice 500,
    // so "0|0|0" also requires that they start empty and that no earlier case saved anything.
    QStringList gravado() {
        return linhas(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM MOV_CONTAS_RECEBER), (SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER), "
            "(SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO) FROM RDB$DATABASE"));
    }
};

TEST_F(CondicaoPagamentoRecusasTest, CashWithoutValueOrChequesWithoutTheirAccountStopTheSave) {
    const QString sem_dinheiro =
        QStringLiteral("Atenção: Valor do Pagamento em Dinheiro não Informado ou Inválido. Verifique...");
    const QString sem_conta =
        QStringLiteral("Atenção: Conta Caixa / Cofre do(s) Cheque(s) não Informado ou Inválido. Verifique...");
    // Types a complete cheque for the full 100,00, so that the missing account is what is left to
    // refuse. F10 goes first to bring up the cheque tab.
    const auto cheque = [](Driver& d) {
        d.tecla(Qt::Key_F10);
        EXPECT_TRUE(digitaLinhaGrade(d, QStringLiteral("dbcheque_recebido"),
                                     {{"BANCO", QStringLiteral("1")},
                                      {"AGENCIA", QStringLiteral("0001")},
                                      {"NUMERO_CONTA", QStringLiteral("123")},
                                      {"NUMERO_CHEQUE", QStringLiteral("900")},
                                      {"VENCIMENTO", QStringLiteral("15/01/2024")},
                                      {"VALOR", QStringLiteral("100,00")}}));
    };
    // aba is the index of the tab expected in front after the refusal (0 for cash, 1 for cheques)
    // and foco the name of the field expected to have the focus.
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> digita;
        QString mensagem;
        int aba;
        const char* foco;
    };
    const Caso casos[] = {
        {"a cash account with no value",
         [](Driver& d) {
             d.digita(QStringLiteral("edtconta_dinheiro"), QString::number(kCaixa));
             d.digita(QStringLiteral("edtvalor_dinheiro"), QStringLiteral("0,00"));
         },
         sem_dinheiro, 0, "edtvalor_dinheiro"},
        {"cheques with no account to keep them", cheque, sem_conta, 1, "edtconta_cheque"},
        {"cheques with an account that does not exist",
         [&cheque](Driver& d) {
             cheque(d);
             d.digita(QStringLiteral("edtconta_cheque"), QStringLiteral("999"));
             // Focus leaves the account field for a cash one, so the expected tab 1 and
             // edtconta_cheque show that the refusal brings the user back.
             d.foca(QStringLiteral("edtconta_dinheiro"));
         },
         sem_conta, 1, "edtconta_cheque"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_condicao_pagamento"));
        // A fatal assertion, because the next lines dereference the window.
        ASSERT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        Driver d(j.get());
        c.digita(d);
        // Reading the messages also empties the list, so whatever the typing raised is dropped and
        // the check below sees only what btngravar says.
        mensagens();
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        EXPECT_EQ(gravado(), QStringList{QStringLiteral("0|0|0")});
        EXPECT_TRUE(j->isVisible()) << "the window stays for the correction";
        EXPECT_EQ(j->findChild<QTabWidget*>()->currentIndex(), c.aba);
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        // The answer has to be queued before reject(), which is what asks the question.
        messages().answers = {false};  // "Sair" with the grid typed: leave without the cash title
        j->reject();
        QCoreApplication::processEvents();
        mensagens();
    }
}

TEST_F(CondicaoPagamentoRecusasTest, AChequeRowLackingWhatTheCheckAsksIsSaidInItsOrderAndNotKept) {
    using Celulas = std::vector<std::pair<const char*, QString>>;
    const Celulas inteiro = {{"BANCO", QStringLiteral("1")},          {"AGENCIA", QStringLiteral("0001")},
                             {"NUMERO_CONTA", QStringLiteral("123")},  {"NUMERO_CHEQUE", QStringLiteral("900")},
                             {"VENCIMENTO", QStringLiteral("15/01/2024")}, {"VALOR", QStringLiteral("100,00")},
                             {"TITULAR", QStringLiteral("MARIA DAS DORES")}};
    // The whole row with the named cells typed empty.
    const auto sem = [&inteiro](std::initializer_list<const char*> vazios) {
        // Works on a copy, so inteiro stays whole for the next case. For example, sem({"VALOR",
        // "TITULAR"}) gives VALOR "0", TITULAR empty and the other five cells as they were.
        Celulas c = inteiro;
        for (auto& [campo, texto] : c) {
            for (const char* v : vazios) {
                // Going through string_view compares the text; two const char* would compare
                // addresses.
                if (std::string_view(campo) == v) {
                    // The cheque number and the value are emptied with "0", the other cells with
                    // an empty text.
                    texto = std::string_view(v) == "NUMERO_CHEQUE" || std::string_view(v) == "VALOR"
                                ? QStringLiteral("0")
                                : QString();
                }
            }
        }
        return c;
    };
    struct Caso {
        const char* nome;
        Celulas celulas;
        const char* mensagem;
    };
    // The first six cases lack one thing each and tie it to its message. The last two lack several
    // and pin the order: the agency comes before everything else, and the value before the holder.
    const Caso casos[] = {
        {"no agency", sem({"AGENCIA"}), "Agência Bancária não Informado. Verifique..."},
        {"no account", sem({"NUMERO_CONTA"}), "Número da Conta Bancária não Informado. Verifique..."},
        {"no cheque number", sem({"NUMERO_CHEQUE"}), "Número do Cheque não Informado. Verifique..."},
        {"no due date", sem({"VENCIMENTO"}), "Data do Vencimento do Cheque não Informado. Verifique..."},
        {"no value", sem({"VALOR"}), "Valor do Cheque não Informado. Verifique..."},
        {"no holder", sem({"TITULAR"}), "Nome do Títular do Cheque não Informado. Verifique..."},
        {"all of them: the agency first", sem({"AGENCIA", "NUMERO_CONTA", "NUMERO_CHEQUE", "VENCIMENTO", "VALOR",
                                              "TITULAR"}),
         "Agência Bancária não Informado. Verifique..."},
        {"the value and the holder: the value first", sem({"VALOR", "TITULAR"}),
         "Valor do Cheque não Informado. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_condicao_pagamento"));
        ASSERT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        Driver d(j.get());
        d.tecla(Qt::Key_F10);
        mensagens();
        // The row itself is refused while being typed, without btngravar. The result is not
        // checked here, unlike in the cheque lambda above, where the row has to be accepted.
        digitaLinhaGrade(d, QStringLiteral("dbcheque_recebido"), c.celulas);
        // Exactly one message is expected even when six cells are empty: the check stops at the
        // first one lacking.
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        // The cast is unchecked and relies on the grid's model being a ui::ModeloGrade; it gives
        // access to the dataset behind the grid.
        auto* m = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbcheque_recebido"))->model());
        db::ClientDataSet& ds = m->dataSet();
        // Drops the row still being edited. A row already posted would survive this and be counted
        // below, so 0 shows that it never got in.
        ds.cancel();
        EXPECT_EQ(ds.recordCount(), 0) << "the row is not kept";
        j->reject();
        QCoreApplication::processEvents();
        mensagens();
    }
}

}  // namespace
}  // namespace zx::test
