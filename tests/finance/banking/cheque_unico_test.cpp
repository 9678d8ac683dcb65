// The windows that move one cheque typed by its number: what every member shares (caption,
// rights, the lookup's filter word, the checks of "Gravar"), each member's transition with its
// posting and history, and the edge cases of the returns and of the giving back with the
// receipt it corrects.
#include "cheque_ciclo_test.h"

#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/banking/ciclo_cheque_unico.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

namespace zx::test {
namespace {

using bancario::DeclaracaoChequeUnico;

// Drives the single-cheque windows through their fields and "Gravar", then reads the database back
// to check what was written. Most tests are tables of cases: seed a cheque, open the window, call
// grava() and compare its messages, the cheque's columns, the statement and the history with the
// expected text. One fixture supplies grava() and the company cheque; a second builds on it with
// titles paid by the cheque, so that reopened balances and the till receipt can be checked too.
// Seeding has to come before the window opens and saves, and cases in a loop share one database,
// so each clears or subtracts what earlier ones left.
const QString kNaoCaixa = QStringLiteral(
    "Atenção: A Conta BANCO não é uma Conta Caixa / Cofre.\nSomente é possível utilizar Contas (Caixa e/ou Cofre). "
    "Verifique...");

// grava() is the common path of these tests: it copes with windows that lack some fields and
// returns just the messages raised by the save, so a caller can compare the complete list.
class ChequeUnicoTest : public CicloChequeTest {
protected:
    // Types the number, the destination and the reason, answers the question and saves.
    QStringList grava(Driver& d, int numero, int destino = 0, const QString& motivo = {}, bool sim = true) {
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.tecla(Qt::Key_Return);
        // The windows do not share the same fields, so a case may pass a destination or a reason
        // that its window lacks, and grava() then skips it instead of failing.
        const auto tem = [&d](const char* nome) { return d.janela()->findChild<QWidget*>(QString::fromLatin1(nome)) != nullptr; };
        if (destino > 0 && tem("edtconta_destino")) {
            d.digita(QStringLiteral("edtconta_destino"), QString::number(destino));
            d.tecla(Qt::Key_Return);
        }
        // Tests for null, not for empty: the default {} means "do not type", while a text of
        // blanks such as "   " is typed, which the cases of the missing reason depend on.
        if (!motivo.isNull() && tem("edtmotivo_devolucao_cheque")) {
            d.digita(QStringLiteral("edtmotivo_devolucao_cheque"), motivo);
        }
        mensagens();
        // A save refused before its question leaves its answer unused. Clearing first keeps that
        // leftover from answering the question of the next save.
        messages().answers.clear();
        messages().answers.push_back(sim);
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        return mensagens();
    }
    void emitido(const QString& status, const QDate& baixa) {
        chequeEmitido({.numero = 5, .conta = kBanco, .numero_cheque = 900, .valor = 80, .status = status});
        // An invalid date, such as the {} passed for a pending cheque, becomes NULL without
        // quotes; a valid one becomes a literal like DATE '2024-06-03'. The whole right-hand side
        // is therefore put in as %1.
        executa(QStringLiteral("UPDATE MOV_CHEQUE_EMITIDO SET EMISSAO = DATE '2024-06-01', DATA_BAIXA = %1 WHERE NUMERO = 5")
                    .arg(baixa.isValid() ? QStringLiteral("DATE '%1'").arg(baixa.toString(Qt::ISODate)) : QStringLiteral("NULL"))
                    .toStdString());
    }
};

// Walks the declarations the windows are built from, so a member added to that list is checked
// here without a new case. Captions, filter words and the kind of cheque are read from the
// declaration; the refusal texts are spelled out.
TEST_F(ChequeUnicoTest, EveryMemberOpensLooksUpAndRefusesAsItsFamily) {
    for (const DeclaracaoChequeUnico& m : bancario::declaracoes_cheque_unico()) {
        SCOPED_TRACE(m.tela.toStdString());
        const bool recebido = m.tipo == bancario::TipoCheque::Recebido;
        Driver& d = abre(m.tela);
        EXPECT_EQ(janela_->windowTitle(), m.titulo);
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
        // "Gravar" with nothing typed.
        mensagens();
        // With no number the refusal must be the sole message: the missing cheque is reported
        // before any question is asked.
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList{recebido ? QStringLiteral("Atenção: Cheque do Cliente não Informado ou Inexistente. Verifique...")
                                                    : QStringLiteral("Atenção: Cheque Emitido não Informado ou Inexistente. Verifique...")});
        // F4 in the number: the lookup of the window's cheques, seeded with the number typed.
        QString filtro, semente;
        {
            // The filter and the seed travel in globals, so they are copied while the lookup is
            // handled and compared after the block ends.
            TelaQueAbre consulta(recebido ? QStringLiteral("frmcons_cheque_recebido") : QStringLiteral("frmcons_cheque_emitido"),
                                 [&] {
                                     filtro = filtro_relatorio;
                                     semente = texto_retorno;
                                 });
            d.digita(QStringLiteral("edtnumero"), QStringLiteral("7"));
            comJanelas([&] { d.tecla(Qt::Key_F4); });
        }
        EXPECT_EQ(filtro, m.filtro);
        EXPECT_EQ(semente, QStringLiteral("7"));
        // After the lookup, the global title must again be that of the window that called it.
        EXPECT_EQ(titulo_tela_atual, m.titulo);
    }
}

// Each window is given a cheque in a state it does not accept. The message must quote the stored
// state and list the accepted ones, and the cheque must stay as it was.
TEST_F(ChequeUnicoTest, AChequeInAnotherStateIsRefusedNamingTheStateStored) {
    struct Caso {
        const char* tela;
        QString estado;
        QString mensagem;
    };
    const Caso casos[] = {
        {"frmmov_cheque_recebido_deposito_cancelamento", QStringLiteral("Depósito Liberado"),
         QStringLiteral("Atenção: O Cheque do Cliente TITULAR UM\nencontra-se com o Status \"Depósito Liberado\".\n\n"
                        "Somente é Possível Cancelar Cheques com Status \"Depósito Pendente\"")},
        {"frmmov_cheque_recebido_deposito_devolucao", QStringLiteral("Depósito Liberado"),
         QStringLiteral("Atenção: O Cheque do Cliente TITULAR UM\nencontra-se com o Status \"Depósito Liberado\".\n\n"
                        "Somente é Possível Devolver Cheques com Status \"Depósito Pendente\"")},
        {"frmmov_cheque_recebido_devolucao_cliente", QStringLiteral("Depósito Pendente"),
         QStringLiteral("Atenção: O Cheque do Cliente TITULAR UM\nencontra-se com o Status \"Depósito Pendente\".\n\n"
                        "Somente é Possível Devolver Cheques com Status \"Pendente\" ou \"Cheque s/ Fundo\"")},
        {"frmmov_cheque_recebido_devolucao_cheque_repassado", QStringLiteral("Pendente"),
         QStringLiteral("Atenção: O Cheque do Cliente TITULAR UM\nencontra-se com o Status \"Pendente\".\n\n"
                        "Somente é Possível Estornar Cheques com Status \"Repassado\"")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        chequeRecebido({.status = c.estado});
        Driver& d = abre(QString::fromLatin1(c.tela));
        // Destination and reason are passed to each window, so a field left blank cannot be the
        // cause of the refusal. A list with one message and no "Confirmação" shows that the state
        // is checked before the question.
        EXPECT_EQ(grava(d, 1, kCofre, QStringLiteral("MOTIVO")), QStringList{c.mensagem});
        EXPECT_EQ(coluna(1, "STATUS"), c.estado);
        // Focus back on the number lets the user type another cheque at once.
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
    }
    // The company cheque names its supplier.
    emitido(QStringLiteral("Pendente"), {});
    // This window is checked outside the table because its cheque sits in another table, is seeded
    // by emitido() and is reported with the supplier's name instead of the holder's.
    Driver& d = abre(QStringLiteral("frmmov_cheque_emitido_estorno_baixa"));
    EXPECT_EQ(grava(d, 5), QStringList{QStringLiteral(
                               "Atenção: O Cheque Emitido p/ FORNECEDOR UM\nencontra-se com o Status \"Pendente\".\n\n"
                               "Somente é Possível Estornar Cheques com Status \"Baixado\"")});
}

// Runs each received-cheque transition twice, with and without cash flow control. The change to
// the cheque is the same in both runs; the statement line and the history row are expected in the
// first run alone.
TEST_F(ChequeUnicoTest, EachMemberWritesItsTransitionWithItsPostingAndHistory) {
    struct Caso {
        const char* tela;
        QString estado;  // the cheque's state before
        int conta;       // the account holding it before
        int destino;
        QString motivo;
        QString depois;  // STATUS|CONTA|the window's date or reason columns
        const char* colunas;
        QString linha;      // account|history of the new statement line, then debit|credit
        QString historico;  // the new history row
    };
    // The %1 in each expected statement line is filled with the machine's current date, whereas
    // the date of the giving back stored in the cheque is expected as a fixed 2024-06-20.
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    // Money entering an account is the last figure and money leaving it the one before. Cancelling
    // a deposit ends in "0|100" on account 3, which receives the cheque, and undoing a cleared
    // deposit in "100|0" on account 2, which gives it up. Reasons are typed in small letters and
    // expected in capitals: "sem fundos" is stored as "SEM FUNDOS".
    const Caso casos[] = {
        {"frmmov_cheque_recebido_deposito_cancelamento", QStringLiteral("Depósito Pendente"), kBanco, kCofre, {},
         QStringLiteral("Pendente|3|<null>"), "STATUS, CONTA, DATA_CHEQUE_DEPOSITADO",
         QStringLiteral("3|Cancelamento Depósito Cheque Nº 1001|%1|0|100"),
         QStringLiteral("Cancelamento do Cheque Depositado na Conta Bancária")},
        {"frmmov_cheque_recebido_deposito_estorno", QStringLiteral("Depósito Liberado"), kBanco, 0, {},
         QStringLiteral("Depósito Pendente|2|<null>"), "STATUS, CONTA, DATA_DEPOSITO_LIBERADO",
         QStringLiteral("2|Estorno Depósito Cheque Nº 1001|%1|100|0"),
         QStringLiteral("Estorno do Cheque Depositado na Conta Bancária")},
        {"frmmov_cheque_recebido_deposito_devolucao", QStringLiteral("Depósito Pendente"), kBanco, kCaixa,
         QStringLiteral("sem fundos"), QStringLiteral("Cheque s/ Fundo|1|SEM FUNDOS|2024-06-19"),
         "STATUS, CONTA, MOTIVO_DEVOLUCAO_CHEQUE, DATA_CHEQUE_DEPOSITADO",
         QStringLiteral("1|Cheque s/ Fundo Nº 1001|%1|0|100"),
         QStringLiteral("Devolução do Cheque Depositado (Cheque s/ Fundo)")},
        {"frmmov_cheque_recebido_estorno_cheque_repassado", QStringLiteral("Repassado"), kCaixa, 0, {},
         QStringLiteral("Pendente|1|<null>|<null>"), "STATUS, CONTA, FORNECEDOR, DATA_CHEQUE_REPASSADO",
         QStringLiteral("1|Estorno Cheque Repassado Nº 1001|%1|0|100"),
         QStringLiteral("Estorno do Cheque Repassado ao Fornecedor")},
        {"frmmov_cheque_recebido_devolucao_cheque_repassado", QStringLiteral("Repassado"), kCaixa, 0,
         QStringLiteral("voltou"), QStringLiteral("Cheque s/ Fundo|1|<null>|VOLTOU"),
         "STATUS, CONTA, FORNECEDOR, MOTIVO_DEVOLUCAO_CHEQUE", QStringLiteral("1|Cheque s/ Fundo Nº 1001|%1|0|100"),
         QStringLiteral("Devolução do Cheque Repassado (Cheque s/ Fundo)")},
        {"frmmov_cheque_recebido_devolucao_cliente", QStringLiteral("Pendente"), kCaixa, 0, QStringLiteral("trocou"),
         QStringLiteral("Devolvido|1|2024-06-20|TROCOU"), "STATUS, CONTA, DATA_CHEQUE_DEVOLVIDO, MOTIVO_DEVOLUCAO_CHEQUE",
         QStringLiteral("1|Devolução Cheque Nº 1001|%1|100|0"), QStringLiteral("Devolução do Cheque ao Cliente")},
        {"frmmov_cheque_recebido_estorno_devolucao_cliente", QStringLiteral("Devolvido"), kCaixa, 0, {},
         QStringLiteral("Pendente|1|<null>|<null>"), "STATUS, CONTA, DATA_CHEQUE_DEVOLVIDO, MOTIVO_DEVOLUCAO_CHEQUE",
         QStringLiteral("1|Estorno Cheque Devolvido Nº 1001|%1|0|100"),
         QStringLiteral("Estorno do Cheque Devolvido ao Cliente")},
    };
    for (bool controla : {true, false}) {
        // '2' turns the control on and '1' turns it off, as the two branches at the end of the
        // loop expect.
        empresa(controla ? "CONTROLA_FLUXO_CAIXA = '2'" : "CONTROLA_FLUXO_CAIXA = '1'");
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.tela) + (controla ? "" : " without cash flow control"));
            executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
            chequeRecebido({.status = c.estado, .conta = c.conta, .fornecedor = c.estado == QLatin1String("Repassado") ? 30 : 0});
            // Fills each date and the reason beforehand, whatever the state, so that an expected
            // <null> proves the window cleared the column. A kept value shows as well: the bounce
            // still has its deposit date of 2024-06-19.
            executa("UPDATE MOV_CHEQUE_RECEBIDO SET DATA_CHEQUE_DEPOSITADO = DATE '2024-06-19', "
                    "DATA_DEPOSITO_LIBERADO = DATE '2024-06-19', DATA_CHEQUE_REPASSADO = DATE '2024-06-19', "
                    "DATA_CHEQUE_DEVOLVIDO = DATE '2024-06-19', MOTIVO_DEVOLUCAO_CHEQUE = 'ANTES'");
            // The new rows are found by difference: statement lines by their text, history rows by
            // their position after the old ones. Both must be read after the seeding and before
            // the save.
            const QStringList linhas_antes = linhasCheque(1);
            const int historico_antes = historicoCheque(1).size();
            Driver& d = abre(QString::fromLatin1(c.tela));
            const QStringList m = grava(d, 1, c.destino, c.motivo);
            // ASSERT, because the next line reads the first message and would go out of range on
            // an empty list. One message means the question was asked and no error followed it.
            ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(m.at(0).startsWith(QStringLiteral("Confirmação: ")));
            // value(0) yields an empty text if the query finds no row, so a vanished cheque fails
            // the comparison instead of breaking the test run.
            EXPECT_EQ(linhas(QStringLiteral("SELECT %1 FROM MOV_CHEQUE_RECEBIDO WHERE NUMERO = 1")
                                 .arg(QString::fromLatin1(c.colunas)))
                          .value(0),
                      c.depois);
            QStringList l = linhasCheque(1);
            for (const QString& a : linhas_antes) {
                // Removes one copy for each earlier line. The two bounces post the same text,
                // "1|Cheque s/ Fundo Nº 1001" with the same date and amounts: if the first is
                // still there when the second runs, two copies minus one leaves the new one, while
                // removing all copies would lose it.
                l.removeOne(a);
            }
            const QStringList h = historicoCheque(1).mid(historico_antes);
            if (controla) {
                EXPECT_EQ(l, QStringList{c.linha.arg(hoje)}) << l.join(QLatin1Char('/')).toStdString();
                EXPECT_EQ(h, QStringList{c.historico});
            } else {
                // Without the control the cheque has already been checked as moved above, yet
                // neither a statement line nor a history row may appear.
                EXPECT_TRUE(l.isEmpty());
                EXPECT_TRUE(h.isEmpty());
            }
            // The window is empty again.
            EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString());
            confereContas();
        }
    }
}

// Titles the cheque paid: two instalments of the customer (60.00 and 40.00) and, when it was
// passed on, the supplier's title of 100.00.
class ChequeTitulosTest : public ChequeUnicoTest {
protected:
    // A balance of zero with the full value already paid is the starting point of these tests. The
    // two instalments add up to the cheque, 60 + 40 = 100, so a bounce must reopen them by
    // different amounts.
    const TituloTeste a_{.numero = 1, .valor = 60, .saldo = 0};
    const TituloTeste b_{.numero = 2, .valor = 40, .saldo = 0};
    const TituloPagarTeste p_{.valor = 100, .saldo = 0};

    // Each title is written before the payment that settles it. The rows are tied to cheque 1, the
    // link by which receber() and pagar() find them.
    void titulosPagos(bool repassado) {
        titulo(a_);
        titulo(b_);
        pagamento(a_, 1, kHoje, 60, 0, 0, kCaixa, kChequeCliente, 1);
        pagamento(b_, 1, kHoje, 40, 0, 0, kCaixa, kChequeCliente, 1);
        if (repassado) {
            tituloPagar(p_);
            pagamentoPagar(p_, 1, 100, kCaixa, kChequeCliente, 0, 1);
        }
    }
    // A cheque of 60.00 that paid one instalment through the till receipt 007/2024/3 of 100.00.
    TituloTeste pagoPeloComprovante() {
        // The receipt is worth 100 and the cheque only 60 of it, so taking back the cheque's part
        // must leave 40 rather than empty the receipt.
        comprovanteCaixa();
        // No WHERE is used: the update relies on the receipt's payment row being the one in the
        // table.
        executa("UPDATE MOV_CUPOM_FISCAL_CONDICAO_PAGTO SET VALOR = 100, VALOR_RECEBIDO = 100");
        chequeRecebido({.valor = 60});
        const TituloTeste t{.numero = 1, .valor = 60, .saldo = 0};
        titulo(t);
        pagamento(t, 1, kHoje, 60, 0, 0, kCaixa, kChequeCliente, 1);
        executa(kPagamentoDoComprovante);
        return t;
    }
    // "SALDO|rows paid|rows linked to the cheque" of a customer's title.
    QString receber(const TituloTeste& t) {
        // Keeps just the balance, the first part of what saldoTitulo() returns. An instalment
        // reopened with its row kept at zero reads "60|0|1"; one still paid reads "0|60|1".
        return saldoTitulo(t).section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') +
               linhas(QStringLiteral("SELECT CAST(SUM(VALOR_PAGO) AS INTEGER) || '|' || COUNT(*) FROM MOV_IT_CONTAS_RECEBER WHERE "
                                     "NUMERO = %1 AND CHEQUE_RECEBIDO = 1")
                          .arg(t.numero))
                   .value(0);
    }
    // "SALDO|rows paid|rows linked" of the supplier's title.
    QString pagar() {
        // A reversal may delete the payment row. SUM over no rows is NULL and would turn the whole
        // joined text into NULL, so COALESCE makes it 0 and the result reads "100|0|0".
        return saldoPagar(p_).section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') +
               linhas(QStringLiteral("SELECT CAST(COALESCE(SUM(VALOR_PAGO), 0) AS INTEGER) || '|' || COUNT(*) FROM MOV_IT_CONTAS_PAGAR "
                                     "WHERE CHEQUE_RECEBIDO = 1"))
                   .value(0);
    }
};

// Tells apart three results that look alike in the balance: the customer's titles reopened or left
// paid, and the supplier's payment row deleted or kept at zero.
TEST_F(ChequeTitulosTest, ABounceReopensEachTitleByWhatItPaidAndAPassOnReversalRemovesThePayment) {
    struct Caso {
        const char* tela;
        QString estado;
        int conta;
        int destino;
        QString motivo;
        QString a, b;    // the customer's titles after
        QString pagar;   // the supplier's title after (empty: not passed on)
    };
    const Caso casos[] = {
        // Bounced from the bank: both instalments open again, both rows kept at zero.
        {"frmmov_cheque_recebido_deposito_devolucao", QStringLiteral("Depósito Pendente"), kBanco, kCaixa,
         QStringLiteral("SEM FUNDOS"), QStringLiteral("60|0|1"), QStringLiteral("40|0|1"), {}},
        // Taken back from the supplier: his title opens, the payment row goes, the customer's stay paid.
        {"frmmov_cheque_recebido_estorno_cheque_repassado", QStringLiteral("Repassado"), kCaixa, 0, {},
         QStringLiteral("0|60|1"), QStringLiteral("0|40|1"), QStringLiteral("100|0|0")},
        // Returned unpaid by the supplier: every title opens, every row stays at zero.
        {"frmmov_cheque_recebido_devolucao_cheque_repassado", QStringLiteral("Repassado"), kCaixa, 0,
         QStringLiteral("VOLTOU"), QStringLiteral("60|0|1"), QStringLiteral("40|0|1"), QStringLiteral("100|0|1")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        // Payment rows go before the titles they belong to, and the cheque goes last, after the
        // rows that point to it.
        for (const char* sql : {"DELETE FROM MOV_IT_CONTAS_RECEBER", "DELETE FROM MOV_CONTAS_RECEBER",
                                "DELETE FROM MOV_IT_CONTAS_PAGAR", "DELETE FROM MOV_CONTAS_PAGAR",
                                "DELETE FROM MOV_CHEQUE_RECEBIDO"}) {
            executa(sql);
        }
        const bool repassado = c.estado == QLatin1String("Repassado");
        chequeRecebido({.status = c.estado, .conta = c.conta, .fornecedor = repassado ? kFornecedor : 0});
        titulosPagos(repassado);
        // Checks the accounts on the seed as well, so that a failure after the save can be put
        // down to the window.
        confereContas();
        Driver& d = abre(QString::fromLatin1(c.tela));
        const QStringList m = grava(d, 1, c.destino, c.motivo);
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(receber(a_), c.a);
        EXPECT_EQ(receber(b_), c.b);
        // The supplier's title is seeded for a passed-on cheque only, so there is nothing to
        // compare in the bounce from the bank.
        if (repassado) {
            EXPECT_EQ(pagar(), c.pagar);
        }
        confereContas();
    }
}

// Follows one cheque through both windows in turn. The receipt goes from 100 to 100 - 60 = 40 when
// the cheque is given back, and to 40 + 60 = 100 when that is undone. The second half works on the
// state left by the first, so the order matters.
TEST_F(ChequeTitulosTest, TheGivingBackTakesWhatTheChequePaidFromTheReceiptAndItsReversalGivesItBack) {
    const TituloTeste t = pagoPeloComprovante();
    // A lambda, so that the receipt is read again from the database at each check.
    const auto recebido = [this] {
        return linhas(QStringLiteral("SELECT VALOR_RECEBIDO FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO")).value(0).toDouble();
    };
    Driver& d = abre(QStringLiteral("frmmov_cheque_recebido_devolucao_cliente"));
    ASSERT_EQ(grava(d, 1, 0, QStringLiteral("TROCOU")).size(), 1);
    EXPECT_EQ(coluna(1, "STATUS"), QStringLiteral("Devolvido"));
    EXPECT_DOUBLE_EQ(recebido(), 40.0);
    // The title the cheque had paid is open again by its whole 60.
    EXPECT_EQ(saldoTitulo(t).section(QLatin1Char('|'), 0, 0).toDouble(), 60.0);
    confereContas();
    Driver& e = abre(QStringLiteral("frmmov_cheque_recebido_estorno_devolucao_cliente"));
    ASSERT_EQ(grava(e, 1).size(), 1);
    EXPECT_EQ(coluna(1, "STATUS"), QStringLiteral("Pendente"));
    EXPECT_DOUBLE_EQ(recebido(), 100.0);
    // Given back once: a second giving back takes nothing more than the rows now pay.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO_COMPROVANTE")).value(0), QStringLiteral("0"));
    confereContas();
}

// Makes the database refuse the change of state, first for the giving back and then for its
// reversal. The receipt, its record and the cheque must all keep their earlier values, which shows
// that the steps stand or fall together.
TEST_F(ChequeTitulosTest, AChequeWriteFailingLeavesTheReceiptAsItWas) {
    const TituloTeste t = pagoPeloComprovante();
    executa("CREATE EXCEPTION ZX_TESTE_DEVOLUCAO 'cheque recusado'");
    // Fires only when STATUS changes, so an update of other columns of the cheque still goes
    // through and the failure falls on the transition itself.
    executa("CREATE TRIGGER ZX_TESTE_DEVOLUCAO FOR MOV_CHEQUE_RECEBIDO BEFORE UPDATE AS BEGIN "
            "IF (NEW.STATUS <> OLD.STATUS) THEN EXCEPTION ZX_TESTE_DEVOLUCAO; END");
    const QString receipt = QStringLiteral(
        "SELECT CAST(VALOR_RECEBIDO AS INTEGER) || '|' || CAST(VALOR_ORIGINAL AS INTEGER) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO");
    Driver& d = abre(QStringLiteral("frmmov_cheque_recebido_devolucao_cliente"));
    const QStringList m = grava(d, 1, 0, QStringLiteral("TROCOU"));
    // Two messages are expected: the question, then the report of the failed write.
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(coluna(1, "STATUS"), QStringLiteral("Pendente"));
    // "100|0" means that the 60 was not deducted and that no original value was recorded either.
    EXPECT_EQ(linhas(receipt), QStringList{QStringLiteral("100|0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO_COMPROVANTE")).value(0), QStringLiteral("0"));
    EXPECT_EQ(saldoTitulo(t).section(QLatin1Char('|'), 0, 0).toDouble(), 0.0);
    confereContas();
    // The reversal failing as well gives back nothing it did not take.
    executa("ALTER TRIGGER ZX_TESTE_DEVOLUCAO INACTIVE");
    executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Devolvido'");
    // Builds by hand the state after a giving back: 60 recorded as taken from receipt 007/2024/3,
    // 40 left in it and 100 kept as its original value.
    executa("INSERT INTO MOV_CHEQUE_RECEBIDO_COMPROVANTE (EMPRESA, NUMERO, COMPROVANTE_CAIXA, COMPROVANTE_ANO, "
            "COMPROVANTE_NUMERO, VALOR) VALUES (1, 1, '007', 2024, 3, 60)");
    executa("UPDATE MOV_CUPOM_FISCAL_CONDICAO_PAGTO SET VALOR_RECEBIDO = 40, VALOR_ORIGINAL = 100");
    // Switched on again before the window saves; otherwise the reversal would succeed and prove
    // nothing.
    executa("ALTER TRIGGER ZX_TESTE_DEVOLUCAO ACTIVE");
    Driver& e = abre(QStringLiteral("frmmov_cheque_recebido_estorno_devolucao_cliente"));
    ASSERT_EQ(grava(e, 1).size(), 2);
    EXPECT_EQ(coluna(1, "STATUS"), QStringLiteral("Devolvido"));
    EXPECT_EQ(linhas(receipt), QStringList{QStringLiteral("40|100")});
    // The record of the 60 taken must survive the failed reversal, as the receipt still stands at
    // 40 without it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO_COMPROVANTE")).value(0), QStringLiteral("1"));
}

// Four refusals and one accepted save share the same checks, because in none of them may the
// customer's title or its payment row change.
TEST_F(ChequeUnicoTest, TheEdgeCasesOfTheDestinationTheReasonAndTheBouncedGivingBack) {
    struct Caso {
        const char* tela;
        QString estado;
        int destino;
        QString motivo;
        QStringList mensagens;
        QString depois;  // STATUS|CONTA
    };
    // Account 2 is a bank and the second destination is an investment account in name; both are
    // refused, and the message names the account typed. The text is copied into a new QString
    // first, since replace() changes the object it is called on. Reasons made of blanks count as
    // not informed.
    const Caso casos[] = {
        {"frmmov_cheque_recebido_deposito_cancelamento", QStringLiteral("Depósito Pendente"), kBanco, {},
         {kNaoCaixa}, QStringLiteral("Depósito Pendente|2")},
        {"frmmov_cheque_recebido_deposito_cancelamento", QStringLiteral("Depósito Pendente"), kAplicacao, {},
         {QString(kNaoCaixa).replace(QStringLiteral("BANCO"), QStringLiteral("APLICACAO"))},
         QStringLiteral("Depósito Pendente|2")},
        {"frmmov_cheque_recebido_deposito_devolucao", QStringLiteral("Depósito Pendente"), kCaixa, QStringLiteral("   "),
         {QStringLiteral("Atenção Exclusão: Motivo da Devolução do Cheque s/ Fundo não informado. Preencha o campo para "
                         "poder salvar o registro...")},
         QStringLiteral("Depósito Pendente|2")},
        {"frmmov_cheque_recebido_devolucao_cliente", QStringLiteral("Pendente"), 0, QStringLiteral("  "),
         {QStringLiteral("Atenção Exclusão: Motivo da Devolução do Cheque ao Cliente não informado. Preencha o campo "
                         "para poder salvar o registro...")},
         QStringLiteral("Pendente|1")},
        // A bounced cheque's titles were reopened by the bounce: the shorter question, no title touched.
        {"frmmov_cheque_recebido_devolucao_cliente", QStringLiteral("Cheque s/ Fundo"), 0, QStringLiteral("trocou"),
         {QStringLiteral("Confirmação: Desejas Realmente Fazer a Devolução do Cheque s/ Fundo ao Cliente ?")},
         QStringLiteral("Devolvido|1")},
    };
    const TituloTeste t{.numero = 1, .valor = 100, .saldo = 0};
    titulo(t);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tela) + " " + c.estado.toStdString() + " " + std::to_string(c.destino));
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        // The account follows the state: one that begins with "Depósito" puts the cheque in the
        // bank, account 2, and the others leave it in the till, account 1.
        chequeRecebido({.status = c.estado, .conta = c.estado.startsWith(QStringLiteral("Depósito")) ? kBanco : kCaixa});
        // A row still paid by the cheque: were the titles reopened again, the title would move.
        pagamento(t, 1, kHoje, 100, 0, 0, kCaixa, kChequeCliente, 1);
        const QString titulo_antes = saldoTitulo(t);
        Driver& d = abre(QString::fromLatin1(c.tela));
        // The complete list is compared, so a refused case also proves that no question was asked.
        EXPECT_EQ(grava(d, 1, c.destino, c.motivo), c.mensagens);
        EXPECT_EQ(coluna(1, "STATUS || '|' || CONTA"), c.depois);
        EXPECT_EQ(saldoTitulo(t), titulo_antes);
        // Checked apart from the balance: the payment row itself must still show the 100 paid.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CAST(VALOR_PAGO AS INTEGER) FROM MOV_IT_CONTAS_RECEBER")),
                  QStringList{QStringLiteral("100")});
        confereContas();
    }
}

}  // namespace
}  // namespace zx::test
