// Finishing a coupon on the payment screen, with the printer simulator's journal and the till
// database read back: the silent mode of an invoice paying its whole total in cash, F12 pressed
// on the shown screen with its checks, its printer failures and a final save the database
// refuses.
#include "pos/finalizacao_cupom_teste.h"

#include <QJsonDocument>

namespace zx::test {
namespace finalizacao_cupom_teste {

// The silent path: totaliza_cupom runs with no window steps around it, unlike in the screen tests,
// and has to finish the sale by itself. The total is 3 x 10.00 - 2.00 + 5.00 = 33.00, and it must
// come out the same in the printer's payment, the coupon row and the global read at the end.
TEST_F(FinalizacaoCupomTest, SilentModePaysTheWholeTotalInCashAndSavesTheCouponWithoutRecords) {
    // Three pens of 10.00 and a pencil taken back; surcharge 5.00 and discount 2.00.
    novoCupom({{"CANETA AZUL", "Produto", 10, 1},
               {"CANETA PRETA", "Produto", 10, 1},
               {"CANETA VERDE", "Produto", 10, 1},
               {"LAPIS", "Produto", 7, 1}});
    // Takes back the last item sold, so the pencil has to stay at the end of the list. With a pen
    // there instead, 27.00 would be left of the items and the total and the shares checked below
    // would no longer hold.
    gerador_->cancela_ultimo_item();
    // Drops what the item sales and the cancellation wrote to the journal, so that the calls read
    // below come from the totalling alone.
    limpaDiario();
    // The discount goes first and the surcharge second. Swapped, the same call would give 30.00 -
    // 5.00 + 2.00 = 27.00 instead of 33.00.
    gerador_->totaliza_cupom(2, 5);
    EXPECT_EQ(caixas(), QStringList{});
    EXPECT_TRUE(gerador_->cupom_faturado());
    EXPECT_EQ(fechamento(), (QStringList{QStringLiteral("Bematech_FI_IniciaFechamentoCupomMFD"),
                                         QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD"),
                                         QStringLiteral("Bematech_FI_TerminaFechamentoCupom"),
                                         QStringLiteral("Bematech_FI_AcionaGaveta")}));
    // Only cash, with the printer's own name of the form, for the whole total.
    EXPECT_EQ(QJsonDocument(argumentos(QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD")))
                  .toJson(QJsonDocument::Compact),
              QByteArray(R"(["Dinheiro","3300","1",""])"));
    // The row is read back as one text line with the columns joined by bars. The query has no
    // WHERE, so the single expected line also shows that the sale left exactly one coupon in the
    // table.
    EXPECT_EQ(linhasCaixa("SELECT STATUS, CUPOM_FISCAL_TOTALIZADO, CLIENTE, NOME_CLIENTE, "
                          "CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral("Faturado|2|1|VENDA A CONSUMIDOR|33.00")});
    // Each sold item's share with three places, the rounding rest on the first; the pencil
    // taken back gets none.
    EXPECT_EQ(linhasCaixa("SELECT CAST(COALESCE(VALOR_JUROS_RATEADO, 0) AS NUMERIC(15,3)), "
                          "CAST(COALESCE(VALOR_DESCONTO_RATEADO, 0) AS NUMERIC(15,3)) "
                          "FROM MOV_IT_CUPOM_FISCAL ORDER BY SEQ"),
              (QStringList{QStringLiteral("1.666|0.666"), QStringLiteral("1.667|0.667"),
                           QStringLiteral("1.667|0.667"), QStringLiteral("0.000|0.000")}));
    // The silent sale leaves the coupon row marked as paid but no payment row, no receivable and
    // no cheque. Cash taken on the screen does leave a payment row, as the "finished" case of the
    // next test expects.
    for (const char* tabela :
         {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "MOV_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO"}) {
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))),
                  QStringList{QStringLiteral("0")})
            << tabela;
    }
    // The total is also left in a global, in reais as a double; the printer got the same amount in
    // hundredths, as 3300.
    EXPECT_DOUBLE_EQ(valor_total_cupom_finalizado, 33.0);
}

// Each case sells 2 x 15.00 + 10.50, takes off 3.50 and adds 1.00, which makes 38.00, and enters
// 50 in cash before F12. The cases differ in what goes wrong after that: a printer function that
// does not answer, or a row that makes the save collide. A failed totalling leaves the coupon
// open; a failure from the payment on ends with the coupon cancelled on the printer and in the
// database.
TEST_F(FinalizacaoCupomTelaTest, F12FinishesOrUndoesTheCouponAsThePrinterAndTheDatabaseAnswer) {
    struct Caso {
        const char* nome;
        const char* modelo;
        QString falha;  // the printer function that does not answer; empty: none
        bool recusa_gravacao;
        // What reached the printer after the items, the screen still open afterwards, the row
        // and its payment rows.
        QStringList fechamento;
        // Whether the payment screen was still visible right after F12, before the test itself
        // leaves it with Escape.
        bool aberta;
        const char* status;
        const char* pagamentos;
    } casos[] = {
        {"finished",
         "MP-4200 TH FI",
         {},
         false,
         {kFinInicia, kFinPaga, kFinFecha, kFinGaveta},
         false,
         "Faturado",
         "1"},
        // This model's totalling reports its failures (the 4200 TH's are passed over).
        {"totalling fails: the coupon stays open to be tried again",
         "MP-2100 TH FI",
         kFinInicia,
         false,
         {kFinInicia},
         true,
         "Aberto",
         "0"},
        {"payment fails: cancelled and marked",
         "MP-4200 TH FI",
         kFinPaga,
         false,
         {kFinInicia, kFinPaga, kFinCancela},
         false,
         "Cancelado",
         "0"},
        {"closing fails: cancelled and marked",
         "MP-4200 TH FI",
         kFinFecha,
         false,
         {kFinInicia, kFinPaga, kFinFecha, kFinCancela},
         false,
         "Cancelado",
         "0"},
        // No drawer, no voucher: the coupon just closed is cancelled on the printer and the
        // row kept cancelled with nothing of the payment (the one row there is the intruder).
        {"the database refuses the final save: the sale is undone",
         "MP-4200 TH FI",
         {},
         true,
         {kFinInicia, kFinPaga, kFinFecha, kFinCancela},
         false,
         "Cancelado",
         "1"},
    };
    // The queries below read whole tables without a WHERE, so each case relies on limpa() having
    // removed the coupon of the one before.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        bool aberta = false;
        QStringList habilitados;
        ASSERT_TRUE(ligaImpressora(QString::fromLatin1(c.modelo)));
        novoCupom({{"CANETA", "Produto", 15, 2}, {"LAPIS", "Produto", 10.5, 1}});
        // totaliza_cupom opens the payment screen, and the steps on it run inside the callback
        // while that call is still in progress. The state of the screen therefore has to be copied
        // to variables declared outside, to be checked once the call is over.
        comJanelas([&] { gerador_->totaliza_cupom(3.5, 1); }, {[&](Driver& d) {
                       // Key 1 opens the cash amount window from within the payment screen, so it
                       // needs a comJanelas of its own, nested in the outer one.
                       comJanelas([&] { d.tecla(Qt::Key_1); }, {dinheiro(QStringLiteral("50"))});
                       if (!c.falha.isEmpty()) {
                           // The failure is set only after the coupon has its items and its
                           // payment, so that it strikes during F12. It is tied to one function by
                           // name: the calls before it still succeed, which is why the expected
                           // list ends with that function, followed by the cancellation where
                           // there is one.
                           simulador().falha(QJsonObject{{QStringLiteral("funcao"), c.falha},
                                                         {QStringLiteral("retorno"), 0},
                                                         {QStringLiteral("sem_resposta"), true}});
                           // Queues a negative reply for the question that the printer failure
                           // raises, so the attempt is given up instead of waiting for someone at
                           // the till.
                           messages().answers = {false};
                       }
                       if (c.recusa_gravacao) {
                           // A payment row of the coupon is already there: the save collides.
                           executaCaixa(
                               "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, "
                               "NUMERO, CONDICAO_PAGAMENTO, VALOR) SELECT EMPRESA, CAIXA, ANO, "
                               "NUMERO, 1, 1 FROM MOV_CUPOM_FISCAL");
                       }
                       d.tecla(Qt::Key_F12);
                       aberta = d.janela()->isVisible();
                       if (aberta) {
                           // On a screen that stays open, the cash, finish and go-back controls
                           // must all be enabled again, otherwise the operator could neither retry
                           // nor leave. The names are collected here and counted after the screen
                           // has closed.
                           for (const char* b : {"lbldinheiro", "lblfinalizar", "lblvoltar"}) {
                               if (d.habilitado(QString::fromLatin1(b))) {
                                   habilitados << QString::fromLatin1(b);
                               }
                           }
                           // Leaves the screen that stayed open, so that totaliza_cupom can
                           // return. The journal and the status are read after this, so the case
                           // also shows that leaving does not cancel the coupon: it remains
                           // "Aberto".
                           d.tecla(Qt::Key_Escape);
                       }
                   }});
        EXPECT_EQ(fechamento(), c.fechamento);
        EXPECT_EQ(aberta, c.aberta);
        if (c.aberta) {
            EXPECT_EQ(habilitados.size(), 3);
        }
        EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"),
                  QStringList{QString::fromLatin1(c.status)});
        // For the refused save the count stays at 1, the row inserted by the test; a second one
        // would mean that part of the refused payment had been kept.
        EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
                  QStringList{QString::fromLatin1(c.pagamentos)});
        confereSaldos();
        limpa();
    }
}

// The six cases cross the cash-flow switch with the money form. With the flow controlled, the form
// must be both set and registered; without control it is enough that it is set, even if no such
// form is registered. A missing form is refused under either setting.
TEST_F(FinalizacaoCupomTelaTest, CashWhileTheCashFlowIsControlledNeedsTheMoneyFormOrIsRefusedBeforeThePrinter) {
    // While the flow is controlled money settled with no registered form would reach no cash
    // statement: F12 refuses naming the setting, before the printer, and nothing is stored. With no
    // form set at all the settlement row cannot be stored whatever the switch: refused alike,
    // never a coupon printed for a sale then undone.
    struct Caso {
        const char* nome;
        const char* fluxo;   // CONTROLA_FLUXO_CAIXA
        // Goes into the UPDATE as it stands, without quotes, so that NULL is the SQL null and not
        // a text.
        const char* forma;   // FORMA_PAGAMENTO_DINHEIRO
        bool cadastrada;     // form 1 registered, of kind "Financeiro"
        bool aceito;
    } casos[] = {
        {"controlled, no money form: refused", "2", "NULL", false, false},
        {"controlled, a form not registered: refused", "2", "1", false, false},
        {"controlled, the money form given: settled with it", "2", "1", true, true},
        {"not controlled: settled as before, the form not looked up", "1", "1", false, true},
        {"not controlled, no money form: refused", "1", "NULL", false, false},
        {"not controlled, the money form given: settled with it", "1", "1", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Form 1 is removed first in each case, so that it exists only where the case registers it
        // and the INSERT below never meets a copy from an earlier case.
        executaCaixa("DELETE FROM CAD_FORMA_PAGAMENTO WHERE EMPRESA = 1 AND CADASTRO = 1");
        if (c.cadastrada) {
            executaCaixa("INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA) "
                         "VALUES (1, 1, 'DINHEIRO', 'Financeiro')");
        }
        executaCaixa(std::string("UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '") + c.fluxo +
                     "', FORMA_PAGAMENTO_DINHEIRO = " + c.forma);
        // Loads the session data again after the settings were changed in the database. Without it
        // the sale could still run with the settings of the case before.
        carrega_dados_sessao_frente_caixa();
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        novoCupom({{"CANETA", "Produto", 15, 2}});
        // Reading the messages also empties the list. The result is dropped here so that the list
        // read after the finishing holds only what the finishing said.
        caixas();
        // The callback enters exactly the total, 2 x 15.00 = 30.00, in cash. The value returned
        // tells whether the screen was still open after the attempt, which is how a refusal shows.
        const bool aberta = finaliza([](Driver& d) {
            comJanelas([&] { d.tecla(Qt::Key_1); }, {dinheiro(QStringLiteral("30"))});
        });
        const QStringList ditas = caixas();
        EXPECT_EQ(aberta, !c.aceito);
        EXPECT_EQ(gerador_->cupom_faturado(), c.aceito);
        if (c.aceito) {
            EXPECT_EQ(ditas, QStringList{});
            // The settlement carries form 1 in all the accepted cases, including the one where
            // that form is set for the company but not registered.
            EXPECT_EQ(linhasCaixa("SELECT CAST(VALOR_PAGO AS NUMERIC(15,2)), CONTA, FORMA_PAGAMENTO "
                                  "FROM MOV_IT_CONTAS_RECEBER"),
                      QStringList{QStringLiteral("30.00|5|1")});
        } else {
            // An ASSERT and not an EXPECT, because the next check reads the first element and an
            // empty list has none.
            ASSERT_EQ(ditas.size(), 1);
            EXPECT_TRUE(ditas[0].contains(QStringLiteral("Forma de Pagamento com Dinheiro")) &&
                        ditas[0].contains(QStringLiteral("Nada foi Gravado")))
                << ditas[0].toStdString();
            // An empty list of closing calls proves the order: the refusal came before the printer
            // was asked to start closing the coupon.
            EXPECT_EQ(fechamento(), QStringList{});
            for (const char* tabela : {"MOV_CONTAS_RECEBER", "MOV_IT_CONTAS_RECEBER",
                                       "MOV_CUPOM_FISCAL_CONDICAO_PAGTO"}) {
                EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))),
                          QStringList{QStringLiteral("0")})
                    << tabela;
            }
        }
        confereSaldos();
        limpa();
    }
}

// Only the printer's total and the card amount matter here. The item costs 38.00 and the card is
// 48.00, exactly 10.00 above, which is accepted. With a discount of 0.01 the total falls to 37.99,
// the card is 10.01 above and F12 refuses. The limit is thus inclusive and is checked again at
// F12, not only when the amount is typed.
TEST_F(FinalizacaoCupomTelaTest, ACardUpToTenReaisAboveTheTotalIsAcceptedAndACentMoreRefused) {
    for (const char* s : {
             "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
             "VALUES (1, 4, 'CARTAO CREDITO', '1')",
             "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, "
             "'CARTAO CREDITO')",
         }) {
        // Payment condition 4 is the one that key 4 uses on the payment screen; form 6 is the
        // registered form for the credit card.
        executaCaixa(s);
    }
    const QString kMaior = QStringLiteral(
        "Atenção: O Valor Pago no Cartão é Maior que o Total do Cupom Fiscal. Verifique...");
    // The card dialog takes at most ten reais above the total; a discount given afterwards
    // leaves the card a cent beyond.
    struct Caso {
        const char* nome;
        const char* desconto;  // F5 after the card; nullptr: none
        bool aceito;
    } casos[] = {{"ten reais above", nullptr, true}, {"a cent beyond", "0,01", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        novoCupom({{"CANETA", "Produto", 38, 1}});
        caixas();
        bool aberta = false;
        comJanelas([&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                       // Three windows deep: key 4 on the payment screen opens the card window,
                       // its credit button opens the amount window, and the amount is typed there.
                       // Each level needs its own comJanelas, since each window opens while the
                       // one below is still waiting.
                       comJanelas([&] { d.tecla(Qt::Key_4); }, {[&](Driver& s) {
                                      comJanelas(
                                          [&] { s.clica(QStringLiteral("btncartao_credito")); },
                                          {dinheiro(QStringLiteral("48,00"))});
                                  }});
                       // The discount has to come after the card. Given first, the total would
                       // already be 37.99 when the amount is typed, and the dialog's own limit
                       // would stop the 48.00 before F12 could be tried.
                       if (c.desconto) {
                           comJanelas([&] { d.tecla(Qt::Key_F5); },
                                      {dinheiro(QString::fromLatin1(c.desconto))});
                       }
                       // Empties the message list just before F12, so that the comparison below
                       // sees only what F12 and the Escape after it said.
                       caixas();
                       d.tecla(Qt::Key_F12);
                       aberta = d.janela()->isVisible();
                       if (aberta) {
                           d.tecla(Qt::Key_Escape);
                       }
                   }});
        EXPECT_EQ(aberta, !c.aceito);
        EXPECT_EQ(caixas(), c.aceito ? QStringList{} : QStringList{kMaior});
        EXPECT_EQ(gerador_->cupom_faturado(), c.aceito);
        if (c.aceito) {
            // Without TEF the card goes as a credit card, for what was handed over.
            EXPECT_EQ(
                QJsonDocument(argumentos(QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD")))
                    .toJson(QJsonDocument::Compact),
                QByteArray(R"(["CARTAO CREDITO","4800","1",""])"));
        }
        confereSaldos();
        limpa();
    }
}

// Both kinds of TEF must register the same 123.45, although the amount arrives differently. The
// dial-up manager sends it whole in hundredths, 12345; the dedicated one sends 123 and puts the 45
// in field 200. Either way the printer has to receive 12345.
TEST_F(FinalizacaoCupomTefTest, TheCardIsRegisteredWithTheApprovedAmountAndConfirmedOnce) {
    struct Caso {
        const char* tipo;
        const char* resposta;     // the manager's amount
        const char* complemento;  // a dedicated manager's hundredths (field 200)
    } casos[] = {
        {"TEF Discado", "12345", "0"},
        {"TEF Dedicado", "123", "45"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        defineTipoTef(QString::fromLatin1(c.tipo));
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        // Queues the reply that the simulated manager will give to the card request of this sale,
        // so it has to be there before the card is used.
        responder_->acrescenta("CRT",
                               QJsonObject{{"tipo", "aprovada"},
                                           {"linhas", QJsonArray{"VIA CLIENTE", "VALOR 123,45"}},
                                           {"valor", c.resposta},
                                           {"campo_200", c.complemento}});
        // The number of transactions already recorded is kept, so that mid(antes) below leaves
        // only those of this case, whatever the earlier one left in the list.
        const int antes = static_cast<int>(responder_->transacoes().size());
        novoCupom({{"CANETA", "Produto", 123.45, 1}});
        comJanelas([&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                       comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(QStringLiteral("123,45"))});
                       d.tecla(Qt::Key_F12);
                       // The screen should have closed. If it did not, the messages shown become
                       // the text of the failure, and Escape lets totaliza_cupom return so that
                       // the remaining checks still run.
                       if (d.janela()->isVisible()) {
                           ADD_FAILURE() << caixas().join(QLatin1Char('|')).toStdString();
                           d.tecla(Qt::Key_Escape);
                       }
                   }});
        EXPECT_EQ(QJsonDocument(argumentos(QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD")))
                      .toJson(QJsonDocument::Compact),
                  QByteArray(R"(["CARTAO","12345","1",""])"));
        // The coupon and its TEF voucher.
        EXPECT_EQ(
            linhasCaixa("SELECT TIPO_DOCUMENTO, STATUS FROM MOV_CUPOM_FISCAL ORDER BY NUMERO"),
            (QStringList{QStringLiteral("RV|Faturado"), QStringLiteral("CC|Faturado")}));
        const QList<QJsonObject> transacoes = responder_->transacoes().mid(antes);
        ASSERT_EQ(transacoes.size(), 1);
        EXPECT_EQ(transacoes[0].value(QStringLiteral("situacao")).toString(),
                  QStringLiteral("confirmada"));
        // The state alone would read the same after a second confirmation, so the number of
        // confirmations is checked as well.
        EXPECT_EQ(transacoes[0].value(QStringLiteral("confirmacoes")).toInt(), 1);
        confereSaldos();
        limpa();
    }
}

// The start is built by hand: the TEF functions are called directly to get a card approved, then
// the file that marks a pending cancellation is written. The sale that follows is an ordinary one,
// and it must settle the old card on its own before requesting the new one.
TEST_F(FinalizacaoCupomTefTest, ACancellationLeftPendingIsSettledBeforeTheNewRequest) {
    defineTipoTef(QStringLiteral("TEF Dedicado"));
    // An earlier sale's card, approved, whose undo could not reach the manager.
    responder_->acrescenta(
        "CRT",
        QJsonObject{{"tipo", "aprovada"}, {"linhas", QJsonArray{"VIA CLIENTE"}}, {"valor", "50"}});
    // These globals are the request that envia_requisicao_cartao_tef sends. The value is given in
    // hundredths, so 5000 stands for the 50 that the queued reply approves.
    transacao_tef.hora_requisicao_tef = relogio_tef().agora();
    transacao_tef.documento_tef = QStringLiteral("1");
    transacao_tef.valor_tef = formata_valor_tef(5000);
    ASSERT_TRUE(envia_requisicao_cartao_tef());
    ASSERT_EQ(le_resposta_tef(), 1);
    {
        // The inner block closes the file at its end, so that the text is on disk before the sale
        // looks for it.
        QFile f(QDir(pasta("trabalho")).filePath(kArquivoPendenteTef));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("CANCELAMENTO PENDENTE\r\n");
    }
    // Clears the earlier card from memory as well. The new sale can then learn of it only from
    // what was left outside this structure, and none of its fields can slip into the new request.
    transacao_tef = TransacaoTef{};
    responder_->acrescenta("CRT", QJsonObject{{"tipo", "aprovada"},
                                              {"linhas", QJsonArray{"VIA CLIENTE"}},
                                              {"valor", "123"},
                                              {"campo_200", "45"}});
    novoCupom({{"CANETA", "Produto", 123.45, 1}});
    comJanelas([&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                   comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(QStringLiteral("123,45"))});
                   d.tecla(Qt::Key_F12);
                   if (d.janela()->isVisible()) {
                       ADD_FAILURE() << caixas().join(QLatin1Char('|')).toStdString();
                       d.tecla(Qt::Key_Escape);
                   }
               }});
    QStringList operacoes;
    for (const QJsonObject& r : responder_->requisicoes()) {
        const QString op = r.value(QStringLiteral("operacao")).toString();
        // ATV requests are left out, so that the expected list holds only the operations on the
        // two cards. The first CRT in it is the one sent by the test itself.
        if (op != QLatin1String("ATV")) {
            operacoes << op;
        }
    }
    // The earlier card undone first, then the new sale requested and confirmed.
    EXPECT_EQ(operacoes, (QStringList{QStringLiteral("CRT"), QStringLiteral("NCN"),
                                      QStringLiteral("CRT"), QStringLiteral("CNF")}));
    const QList<QJsonObject> transacoes = responder_->transacoes();
    ASSERT_EQ(transacoes.size(), 2);
    EXPECT_EQ(transacoes[0].value(QStringLiteral("situacao")).toString(),
              QStringLiteral("desfeita"));
    EXPECT_EQ(transacoes[1].value(QStringLiteral("situacao")).toString(),
              QStringLiteral("confirmada"));
    // The mark must be gone once the undo went through; left there, it would still announce a
    // pending cancellation at the next sale.
    EXPECT_FALSE(QFile::exists(QDir(pasta("trabalho")).filePath(kArquivoPendenteTef)));
    EXPECT_TRUE(gerador_->cupom_faturado());
    confereSaldos();
}

// All cases sell 123.45 on an approved card and then break a later step. Whatever the step, the
// card must end undone with no confirmation, no voucher and no receivables. The fate of the coupon
// does vary: when the totalling fails, dial-up leaves it open for another try while dedicated
// cancels it.
TEST_F(FinalizacaoCupomTefTest, AFailureAfterTheApprovalUndoesTheCardAndNeverConfirmsIt) {
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* modelo;  // the 2100 TH reports a totalling failure
        QString falha;
        QStringList fechamento;
        bool aberta;
        const char* status;
        // The company names no payment form for the card: its settlement cannot be recorded.
        bool sem_forma_cartao = false;
    } casos[] = {
        {"dial-up, totalling fails: open to be tried again",
         "TEF Discado",
         "MP-2100 TH FI",
         kFinInicia,
         {kFinInicia},
         true,
         "Aberto"},
        {"dedicated, totalling fails: cancelled",
         "TEF Dedicado",
         "MP-2100 TH FI",
         kFinInicia,
         {kFinInicia, kFinCancela},
         false,
         "Cancelado"},
        {"payment fails: cancelled",
         "TEF Discado",
         "MP-4200 TH FI",
         kFinPaga,
         {kFinInicia, kFinPaga, kFinCancela},
         false,
         "Cancelado"},
        {"closing fails: cancelled",
         "TEF Dedicado",
         "MP-4200 TH FI",
         kFinFecha,
         {kFinInicia, kFinPaga, kFinFecha, kFinCancela},
         false,
         "Cancelado"},
        // No failure on the printer: the database refuses the coupon's save (a payment row
        // of it is already there), and the card is undone before any voucher.
        {"the final save is refused: cancelled",
         "TEF Discado",
         "MP-4200 TH FI",
         {},
         {kFinInicia, kFinPaga, kFinFecha, kFinCancela},
         false,
         "Cancelado"},
        {"the card's settlement cannot be recorded: cancelled",
         "TEF Discado",
         "MP-4200 TH FI",
         {},
         {kFinInicia, kFinPaga, kFinFecha, kFinCancela},
         false,
         "Cancelado",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        defineTipoTef(QString::fromLatin1(c.tipo));
        ASSERT_TRUE(ligaImpressora(QString::fromLatin1(c.modelo)));
        // The amount is 123.45 in the shape of each manager: 12345 for dial-up, 123 plus field 200
        // for dedicated. The type is compared through std::string because two plain char pointers
        // would be compared by address.
        responder_->acrescenta(
            "CRT", QJsonObject{{"tipo", "aprovada"},
                               {"linhas", QJsonArray{"VIA CLIENTE"}},
                               {"valor", c.tipo == std::string("TEF Discado") ? "12345" : "123"},
                               {"campo_200", "45"}});
        const int antes = static_cast<int>(responder_->transacoes().size());
        // Both branches write the setting, so a case never inherits the NULL of another, whatever
        // their order. The reload that follows brings it into the session.
        executaCaixa(c.sem_forma_cartao
                         ? "UPDATE CAD_EMPRESA SET FORMA_PAGAMENTO_CARTAO_CREDITO = NULL"
                         : "UPDATE CAD_EMPRESA SET FORMA_PAGAMENTO_CARTAO_CREDITO = 6");
        carrega_dados_sessao_frente_caixa();
        novoCupom({{"CANETA", "Produto", 123.45, 1}});
        bool aberta = false;
        comJanelas([&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                       comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(QStringLiteral("123,45"))});
                       // Nothing to prepare here, since the setting was removed before the sale.
                       // The branch must still come first: this case has an empty falha too, and
                       // would otherwise fall into the next one and get the colliding row.
                       if (c.sem_forma_cartao) {
                       } else if (c.falha.isEmpty()) {
                           // The same collision as in the cash test, but with payment condition 4,
                           // the one of the card being saved.
                           executaCaixa(
                               "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, "
                               "NUMERO, CONDICAO_PAGAMENTO, VALOR) SELECT EMPRESA, CAIXA, ANO, "
                               "NUMERO, 4, 1 FROM MOV_CUPOM_FISCAL");
                       } else {
                           simulador().falha(QJsonObject{{QStringLiteral("funcao"), c.falha},
                                                         {QStringLiteral("retorno"), 0},
                                                         {QStringLiteral("sem_resposta"), true}});
                       }
                       d.tecla(Qt::Key_F12);
                       aberta = d.janela()->isVisible();
                       if (aberta) {
                           EXPECT_TRUE(d.habilitado(QStringLiteral("lblfinalizar")));
                           d.tecla(Qt::Key_Escape);
                       }
                   }});
        EXPECT_EQ(fechamento(), c.fechamento);
        EXPECT_EQ(aberta, c.aberta);
        EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"),
                  QStringList{QString::fromLatin1(c.status)});
        // Only the row the test put there for the refused save.
        EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
                  QStringList{c.falha.isEmpty() && !c.sem_forma_cartao ? QStringLiteral("1")
                                                                       : QStringLiteral("0")});
        // RDB$DATABASE is Firebird's table with a single row, used here so that both counts come
        // back in one line.
        EXPECT_EQ(linhasCaixa("SELECT (SELECT COUNT(*) FROM MOV_CONTAS_RECEBER), (SELECT COUNT(*) "
                              "FROM MOV_IT_CONTAS_RECEBER) FROM RDB$DATABASE"),
                  QStringList{QStringLiteral("0|0")});
        EXPECT_FALSE(
            funcoes().contains(QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD")));
        // The card approved for it is undone, never confirmed.
        const QList<QJsonObject> transacoes = responder_->transacoes().mid(antes);
        ASSERT_EQ(transacoes.size(), 1);
        EXPECT_EQ(transacoes[0].value(QStringLiteral("situacao")).toString(),
                  QStringLiteral("desfeita"));
        // A card confirmed first and undone later would also read as undone; the count of 0 rules
        // that out.
        EXPECT_EQ(transacoes[0].value(QStringLiteral("confirmacoes")).toInt(), 0);
        confereSaldos();
        limpa();
    }
}

// One sale with three kinds of payment: 30 in cash, 30 in store credit and 40 on the card cover
// items of 10 + 20 + 30 and a service of 40, 100.00 in all. It checks that the payments, the
// vouchers and the receivables of the three do not disturb one another.
TEST_F(FinalizacaoCupomTefTest, AnInvoicePaidInCashCardAndStoreCreditEndsFaturadoWithItsRecords) {
    defineTipoTef(QStringLiteral("TEF Discado"));
    defineEmpresa(QStringLiteral("IMPRIME_COMPROVANTE_NAO_FISCAL"), QStringLiteral("2"));
    for (const char* s : {
             "UPDATE CAD_FRENTE_CAIXA SET TIPO_CREDIARIO_CUPOM_FISCAL = 'Parcela Única'",
             "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
             "VALUES (1, 2, 'CREDIARIO', '1')",
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, BAIRRO, TIPO_CLIENTE) "
             "VALUES (10, 'CLIENTE DEZ', 'RUA A', 'CENTRO', '2')",
         }) {
        executaCaixa(s);
    }
    // The same customer is inserted again with executa, as the till keeps a database of its own,
    // which executaCaixa writes to.
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, BAIRRO, TIPO_CLIENTE) VALUES (10, "
        "'CLIENTE DEZ', 'RUA A', 'CENTRO', '2')");
    carrega_dados_sessao_frente_caixa();
    responder_->acrescenta("CRT", QJsonObject{{"tipo", "aprovada"},
                                              {"linhas", QJsonArray{"VIA CLIENTE", "VALOR 40,00"}},
                                              {"valor", "4000"}});
    // Must match the CADASTRO of the customer inserted above. It is set before the coupon is
    // opened, so that the sale belongs to that customer.
    cliente_selecionado = 10;
    novoCupom({{"CANETA", "Produto", 10, 1},
               {"LAPIS", "Produto", 20, 1},
               {"CADERNO", "Produto", 30, 1},
               {"ENCADERNACAO", "Prestação de Serviço", 40, 1}});
    comJanelas([&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                   comJanelas([&] { d.tecla(Qt::Key_1); }, {dinheiro(QStringLiteral("30"))});
                   comJanelas([&] { d.tecla(Qt::Key_2); }, {dinheiro(QStringLiteral("30"))});
                   comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(QStringLiteral("40"))});
                   d.tecla(Qt::Key_F12);
                   if (d.janela()->isVisible()) {
                       ADD_FAILURE() << caixas().join(QLatin1Char('|')).toStdString();
                       d.tecla(Qt::Key_Escape);
                   }
               }});
    EXPECT_TRUE(gerador_->cupom_faturado());
    QStringList documentos;
    for (const QString& f : funcoes()) {
        // Keeps only the payments, the linked vouchers and the management reports, so that item
        // and closing calls do not get into the counts.
        if (f.contains(QLatin1String("Comprovante")) || f.contains(QLatin1String("Gerencial")) ||
            f.contains(QLatin1String("FormaPagamento"))) {
            documentos << f;
        }
    }
    // Three payments; the card voucher linked to the coupon (CC) and the store-credit voucher
    // as a management report (RG).
    EXPECT_EQ(documentos.count(QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD")), 3);
    EXPECT_EQ(documentos.count(QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD")),
              1);
    EXPECT_TRUE(documentos.contains(QStringLiteral("Bematech_FI_RelatorioGerencial")));
    // The payment call picked here carries 40.00 as 4000, so it is the card's.
    EXPECT_EQ(argumentos(QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD"), 2).at(1).toString(),
              QStringLiteral("4000"));
    EXPECT_EQ(linhasCaixa("SELECT TIPO_DOCUMENTO, STATUS FROM MOV_CUPOM_FISCAL ORDER BY NUMERO"),
              (QStringList{QStringLiteral("RV|Faturado"), QStringLiteral("CC|Faturado"),
                           QStringLiteral("RG|Faturado")}));
    EXPECT_EQ(linhasCaixa("SELECT CONDICAO_PAGAMENTO, CAST(VALOR AS NUMERIC(15,2)) FROM "
                          "MOV_CUPOM_FISCAL_CONDICAO_PAGTO ORDER BY CONDICAO_PAGAMENTO"),
              (QStringList{QStringLiteral("1|30.00"), QStringLiteral("2|30.00"),
                           QStringLiteral("4|40.00")}));
    // Sorted by value and then by balance. Cash is settled at once (30.00, balance 0.00) and the
    // store credit stays open (balance 30.00). The card has two rows of 40.00 under the same
    // number, one settled and one open. The numbers do not follow the order of entry: the card was
    // keyed last and holds 2.
    EXPECT_EQ(linhasCaixa("SELECT PARCELA, CAST(VALOR AS NUMERIC(15,2)), CAST(SALDO AS "
                          "NUMERIC(15,2)) FROM MOV_CONTAS_RECEBER ORDER BY VALOR, SALDO"),
              (QStringList{QStringLiteral("1|30.00|0.00"), QStringLiteral("3|30.00|30.00"),
                           QStringLiteral("2|40.00|0.00"), QStringLiteral("2|40.00|40.00")}));
    const QList<QJsonObject> transacoes = responder_->transacoes();
    ASSERT_EQ(transacoes.size(), 1);
    EXPECT_EQ(transacoes[0].value(QStringLiteral("confirmacoes")).toInt(), 1);
    confereSaldos();
}

}  // namespace finalizacao_cupom_teste
}  // namespace zx::test
