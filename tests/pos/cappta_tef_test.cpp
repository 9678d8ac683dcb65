// Card payments through the Cappta client on the simulated client library: the client made and
// authenticated once per run, the dialogue with the operator's answers typed into the input box,
// the vouchers and control number kept, confirmation and undo, reprints and cancellations, each
// read back from the client's journal and ledger.

#include "pos/cappta_teste.h"
#include "pos/tef/cappta/ufuncoes_cappta.h"
#include "pos/tef_teste.h"

#include "common/segredos.h"
#include "platform/db/statement.h"

#include <QLabel>
#include <QTemporaryDir>

namespace zx::test {
namespace cappta_tef_teste {

// Drives the Cappta payment functions through a simulated client library and checks three things:
// what the functions return, what the operator is shown, and which calls and ledger entries the
// simulator recorded. The fixture stores the till's and company's settings, loads them into the
// session and then lets each test script the client's replies. The client and its authentication
// outlive a single payment, so tests that need a new start release the client first. An approved
// payment stays open until it is confirmed or undone, and the tests close it before starting
// another.
const QString kCapptaNaoAutorizado = QStringLiteral(
    "Não autorizado. Por favor, realize a autenticação para utilizar o CapptaGpPlus.");

// What the operator does in an input box: types the text, then OK (or Cancel).
struct RespostaCaixa {
    QString texto;
    // The text is typed even when this is set, so a cancelled box can be shown to discard what was
    // written in it.
    bool cancela = false;
};

class CapptaTest : public TefTest {
protected:
    void SetUp() override {
        TefTest::SetUp();
        // A client left by an earlier test would skip creation and authentication, and the new
        // simulator's journal would lack those calls.
        libera_cliente_cappta();
        sim_ = std::make_unique<SimuladorCappta>(pasta("cappta"));
        SimuladorCappta::aponta_ini(arquivo_ini);
        caixa("2", 1, 1, 2);
        // The key is stored in clear and the till number is 4; both must reach Cappta_Autentica
        // unchanged, after the company's CNPJ.
        executaCaixa(
            "UPDATE CAD_FRENTE_CAIXA SET CAPPTA_CHAVE = 'CHAVE-ACESSO-9', CAPPTA_PDV = 4, "
            "CAPPTA_TIPO_PARCELAMENTO = 'Administradora'");
        executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '12.345.678/0001-95' WHERE CADASTRO = 1");
        // The session is loaded after the updates because the payment code works from the loaded
        // settings. A test that changes a column later has to load them again.
        carrega_dados_sessao();
        carrega_dados_sessao_frente_caixa();
        // Kind 5 is debit, so a test that does not change it expects Cappta_PagamentoDebito and no
        // installments.
        forma_pagamento_cappta = 5;
        parcelas_cappta = 1;
        // The amount is text in cents: 1990 reaches the client as 19.90.
        transacao_tef.valor_tef = QStringLiteral("1990");
    }
    void TearDown() override {
        // The client goes before the simulator that stands behind it; only then does the base
        // fixture clean up.
        libera_cliente_cappta();
        forma_pagamento_cappta = 0;
        parcelas_cappta = 1;
        sim_.reset();
        TefTest::TearDown();
    }

    // The payment as the payment dialog runs it: activity check, then the reply stage.
    int paga() {
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value. A failed check is reported and the reply stage still runs.
        EXPECT_TRUE(verifica_tef_ativo());
        return le_resposta_tef();
    }
    // The payment with the operator's input boxes worked by `roteiros`; the boxes' captions
    // and prompts in order.
    int pagaRespondendo(const std::vector<RespostaCaixa>& respostas,
                        QStringList* legendas = nullptr, QStringList* perguntas = nullptr) {
        EXPECT_TRUE(verifica_tef_ativo());
        // One script is built for each box expected, in the order the boxes open. Each holds its
        // own copy of the answer but only pointers to the caller's lists, which must live until
        // comJanelas returns.
        std::vector<std::function<void(Driver&)>> roteiros;
        for (const RespostaCaixa& resposta : respostas) {
            roteiros.push_back([resposta, legendas, perguntas](Driver& d) {
                if (legendas) {
                    *legendas << d.janela()->windowTitle();
                }
                if (perguntas) {
                    *perguntas << d.controle<QLabel>(QStringLiteral("lblpergunta"))->text();
                }
                // An empty text types nothing, so the box is confirmed just as it opened.
                if (!resposta.texto.isEmpty()) {
                    d.digita(QStringLiteral("edtresposta"), resposta.texto);
                }
                d.clica(resposta.cancela ? QStringLiteral("btncancelar") : QStringLiteral("btnok"));
            });
        }
        // A value the payment does not return in these tests (they see 1, 0, -1 and -2), so a
        // reply stage that never finished cannot pass for a result.
        int resultado = -99;
        const QStringList abertas = comJanelas([&] { resultado = le_resposta_tef(); }, roteiros);
        // The number of boxes opened must equal the number of answers, so a question too many or
        // too few fails here even when the payment's result is right.
        EXPECT_EQ(abertas.size(), int(respostas.size()));
        return resultado;
    }
    QStringList eventos() const {
        QStringList r;
        for (const QJsonObject& l : sim_->razao()) {
            // Event and control number are joined as in "aprovada:314". An entry without a control
            // number keeps the colon, which is why a decline reads "recusada:".
            r << l["evento"].toString() + ":" + l["controle"].toString();
        }
        return r;
    }
    int pausasIteracao() const {
        // Only pauses of exactly the iteration length are counted, so waits of another length on
        // the same clock do not disturb the number.
        return int(
            std::count(relogio_->pausas.begin(), relogio_->pausas.end(), kEsperaIteracaoCapptaMs));
    }

    std::unique_ptr<SimuladorCappta> sim_;
};

QJsonArray dialogo(std::initializer_list<QJsonObject> iteracoes) {
    QJsonArray a;
    for (const QJsonObject& i : iteracoes) {
        a.append(i);
    }
    return a;
}

// The till's own key, sealed or still in clear as older versions kept it; a till without one
// authenticates with the company's key, which the settings window keeps sealed.
TEST_F(CapptaTest, TheKeyAuthenticatedIsTheTillsOwnOrElseTheCompanysOpenedFromItsSealedForm) {
    QTemporaryDir chaves;
    ASSERT_TRUE(chaves.isValid());
    // The key file has to be set before the table below is built, because its rows already call
    // sela_segredo and the payment code must open those values with the same key.
    define_arquivo_chave_segredos(chaves.filePath(QStringLiteral("segredos.chave")));
    struct Caso {
        const char* nome;
        QString caixa;    // the till's CAPPTA_CHAVE as stored
        QString empresa;  // the company's CHAVE_AUTENTICACAO_TEF_CAPPTA as stored
        const char* usada;
    } const casos[] = {
        {"do caixa, em claro", QStringLiteral("CHAVE-CAIXA"), sela_segredo(QStringLiteral("CHAVE-EMPRESA")),
         "CHAVE-CAIXA"},
        {"do caixa, selada", sela_segredo(QStringLiteral("CHAVE-CAIXA")),
         sela_segredo(QStringLiteral("CHAVE-EMPRESA")), "CHAVE-CAIXA"},
        {"da empresa", QString(), sela_segredo(QStringLiteral("CHAVE-EMPRESA")), "CHAVE-EMPRESA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Authentication happens once per client, so without this release the second and third
        // cases would make no new call and their keys would go unseen.
        libera_cliente_cappta();
        // The three cases share one simulator and its journal grows, so each case checks for one
        // call more than before.
        const qsizetype antes = sim_->chamadas("Cappta_Autentica").size();
        db::Statement caixa(dm_frente_caixa->Firebird, "UPDATE CAD_FRENTE_CAIXA SET CAPPTA_CHAVE = :C");
        // An empty till key is stored as a default db::Value instead of text; this is the case
        // that must fall back to the company's key.
        caixa.param("C") = c.caixa.isEmpty() ? db::Value() : db::Value(c.caixa);
        caixa.execute();
        db::Statement empresa(dm_frente_caixa->Firebird,
                              "UPDATE CAD_EMPRESA SET CHAVE_AUTENTICACAO_TEF_CAPPTA = :C");
        empresa.param("C") = c.empresa;
        empresa.execute();
        carrega_dados_sessao_frente_caixa();
        ASSERT_TRUE(verifica_tef_ativo());
        const QList<QJsonObject> autenticacoes = sim_->chamadas("Cappta_Autentica");
        ASSERT_EQ(autenticacoes.size(), antes + 1);
        // The arguments are the CNPJ, the till number and the key, so index 2 is the key. It must
        // arrive opened even when the column holds the sealed form.
        EXPECT_EQ(autenticacoes.last()["args"].toArray()[2].toString(), QString::fromLatin1(c.usada));
    }
    define_arquivo_chave_segredos({});
}

TEST_F(CapptaTest, TheFirstPaymentOfARunCreatesAuthenticatesAndConfiguresTheClientOnce) {
    ASSERT_EQ(paga(), 1);
    EXPECT_EQ(sim_->funcoes().mid(0, 3),
              (QStringList{"Cappta_CriaCliente", "Cappta_Autentica", "Cappta_Configura"}));
    const QJsonObject autentica = sim_->chamadas("Cappta_Autentica").first();
    // The CNPJ is stored as 12.345.678/0001-95 and sent as digits only, 12345678000195. The till
    // number goes as a number, not as text.
    EXPECT_EQ(autentica["args"].toArray(), (QJsonArray{"12345678000195", 4, "CHAVE-ACESSO-9"}));
    EXPECT_TRUE(sim_->chamadas("Cappta_Configura").first()["args"][0]["ligado"].toBool());
    EXPECT_EQ(sim_->chamadas("Cappta_PagamentoDebito").first()["args"][0].toDouble(), 19.90);
    EXPECT_TRUE(confirma_transacao_tef());

    // A second payment in the same run: 500 cents become 5.00, and the three start-up calls must
    // still stand at one each afterwards.
    transacao_tef.valor_tef = QStringLiteral("500");
    ASSERT_EQ(paga(), 1);
    EXPECT_TRUE(confirma_transacao_tef());
    for (const char* funcao : {"Cappta_CriaCliente", "Cappta_Autentica", "Cappta_Configura"}) {
        EXPECT_EQ(sim_->chamadas(funcao).size(), 1) << funcao;
    }
    // Each payment charged once and confirmed once.
    const QList<QJsonObject> razao = sim_->razao();
    ASSERT_EQ(razao.size(), 4);
    EXPECT_EQ(razao[0]["evento"].toString(), "aprovada");
    EXPECT_EQ(razao[0]["valor"].toDouble(), 19.90);
    EXPECT_EQ(razao[1]["evento"].toString(), "confirmada");
    EXPECT_EQ(razao[1]["controle"], razao[0]["controle"]);
    EXPECT_EQ(razao[2]["valor"].toDouble(), 5.00);
    EXPECT_EQ(razao[3]["evento"].toString(), "confirmada");
    EXPECT_EQ(razao[3]["controle"], razao[2]["controle"]);
    EXPECT_TRUE(transacao_tef.comprovante_tef_disponivel);
    // Confirming does not clear the transaction: the control number kept is that of the latest
    // payment, ledger entry 2, not that of the first.
    EXPECT_EQ(transacao_tef.numero_controle_cappta, razao[2]["controle"].toString());
}

TEST_F(CapptaTest, AnAuthenticationRefusedShowsItsMessageAndTheNextCheckTriesAgain) {
    const struct {
        int codigo;
        QString mensagem;
    } casos[] = {
        {1, kCapptaNaoAutorizado},
        {2, "O CapptaGpPlus esta sendo inicializado, tente novamente em alguns instantes."},
        {3, "O formato da requisição recebida pelo CapptaGpPlus é inválido."},
        {4, "Operação cancelada pelo operador."},
        {5, ""},
        {6, ""},
        {7, "Ocorreu um erro interno no CapptaGpPlus."},
        {8, "Ocorreu um erro na comunicação entre a CappAPI e o CapptaGpPlus."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        libera_cliente_cappta();
        // Each case gets its own simulator on the same folder, hiding the fixture's, so the exact
        // counts below are of this case alone.
        SimuladorCappta sim(pasta("cappta"));
        // The first authentication answers with the code under test and the next with 0, which
        // lets the second check of the case succeed.
        sim.autenticacoes({c.codigo, 0});
        messages().shown.clear();

        EXPECT_FALSE(verifica_tef_ativo());
        // Codes 5 and 6 have no text: the check still fails, but no message box may appear.
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(messages().shown.empty());
        } else {
            ASSERT_EQ(messages().shown.size(), 1u);
            EXPECT_EQ(messages().shown[0].text, c.mensagem);
            EXPECT_EQ(messages().shown[0].kind, "Mensagem");
        }
        // A refused client must not be configured; configuration comes only after an
        // authentication that succeeded.
        EXPECT_TRUE(sim.chamadas("Cappta_Configura").isEmpty());

        EXPECT_TRUE(verifica_tef_ativo());
        // A refusal keeps the client that was made. The retry authenticates the same one, giving
        // one creation, two authentications and one configuration.
        EXPECT_EQ(sim.chamadas("Cappta_CriaCliente").size(), 1);
        EXPECT_EQ(sim.chamadas("Cappta_Autentica").size(), 2);
        EXPECT_EQ(sim.chamadas("Cappta_Configura").size(), 1);
    }
}

TEST_F(CapptaTest, AnErrorRaisedByTheAuthenticationIsShownAndCountsAsCodeNine) {
    // The error is raised for one call only, so the second check below gets through and brings the
    // authentications to two.
    sim_->erro("Cappta_Autentica", "CapptaGpPlus não encontrado.");
    EXPECT_FALSE(verifica_tef_ativo());
    EXPECT_EQ(mostradas(), QStringList{"CapptaGpPlus não encontrado."});
    EXPECT_FALSE(cappta_autenticado);
    EXPECT_TRUE(sim_->chamadas("Cappta_Configura").isEmpty());
    EXPECT_TRUE(verifica_tef_ativo());
    EXPECT_EQ(sim_->chamadas("Cappta_Autentica").size(), 2);
}

TEST_F(CapptaTest, WithoutItsLibraryTheClientIsNotMadeAndTheCheckFails) {
    // Three ways of having no library: no path set, a bare file name, and a full path into a
    // folder that does not exist. The message must repeat the path as it was set, even when it is
    // empty.
    const QString casos[] = {QString(), QStringLiteral("CapptaCliente.so"),
                             pasta("nao_existe/CapptaCliente.so")};
    for (const QString& caminho : casos) {
        SCOPED_TRACE(caminho.toStdString());
        libera_cliente_cappta();
        SimuladorCappta::aponta_ini(arquivo_ini, caminho);
        messages().shown.clear();
        EXPECT_FALSE(verifica_tef_ativo());
        EXPECT_FALSE(cliente_cappta_criado());
        EXPECT_EQ(mostradas(), QStringList{"Biblioteca do TEF Cappta não encontrada: " + caminho});
    }
    // The simulator was there all along, so an empty journal shows that none of the three paths
    // led to it.
    EXPECT_TRUE(sim_->chamadas().isEmpty());

    // The library is there but cannot make the client: its error, and the next check tries anew.
    SimuladorCappta::aponta_ini(arquivo_ini);
    sim_->erro("Cappta_CriaCliente", "Classe não registrada.");
    messages().shown.clear();
    EXPECT_FALSE(verifica_tef_ativo());
    EXPECT_FALSE(cliente_cappta_criado());
    EXPECT_EQ(mostradas(), QStringList{"Classe não registrada."});
    EXPECT_TRUE(verifica_tef_ativo());
    // A creation that fails leaves no client behind, so the next check creates again. This differs
    // from a refused authentication, where the existing client is used a second time.
    EXPECT_EQ(sim_->funcoes(), (QStringList{"Cappta_CriaCliente", "Cappta_CriaCliente",
                                            "Cappta_Autentica", "Cappta_Configura"}));
}

TEST_F(CapptaTest, TheVouchersLoseTheirQuotesAndGiveTheControlNumber) {
    // Quotes are removed first, then a line break is added to any voucher that is not empty, so a
    // text already ending in one ends in two. The control number is what follows "CONTROLE= " up
    // to the end of its line: 42" becomes 42. The store's voucher supplies it when the client's is
    // empty or only blanks, as with 777 and 55. With no mark at all, the whole voucher with its
    // line break is taken, as "SEM MARCA" shows.
    const struct {
        QString cliente, loja;
        QString esperado_cliente, esperado_loja, controle;
    } casos[] = {
        {"REDE X\r\nCONTROLE= 123456\r\nVIA CLIENTE", "VIA LOJA\r\nCONTROLE= 123456\r\n",
         "REDE X\r\nCONTROLE= 123456\r\nVIA CLIENTE\r\n", "VIA LOJA\r\nCONTROLE= 123456\r\n\r\n",
         "123456"},
        {"\"CARTAO\" \"VISA\"\r\nCONTROLE= 42\"\r\n", "\"LOJA\"",
         "CARTAO VISA\r\nCONTROLE= 42\r\n\r\n", "LOJA\r\n", "42"},
        {"", "LOJA\r\nCONTROLE= 777\r\n", "", "LOJA\r\nCONTROLE= 777\r\n\r\n", "777"},
        {"   ", "LOJA CONTROLE= 55", "   \r\n", "LOJA CONTROLE= 55\r\n", "55"},
        {"SEM MARCA", "", "SEM MARCA\r\n", "", "SEM MARCA\r\n"},
        {"", "", "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cliente.toStdString() + " | " + c.loja.toStdString());
        sim_->operacao(dialogo({SimuladorCappta::aguardando(),
                                SimuladorCappta::aprovada(c.cliente, c.loja, "REDUZIDO")}));
        // Cleared for each case so that a true afterwards comes from this payment. Even an
        // approval with two empty vouchers sets it.
        transacao_tef.comprovante_tef_disponivel = false;
        EXPECT_EQ(paga(), 1);
        EXPECT_TRUE(transacao_tef.comprovante_tef_disponivel);
        EXPECT_EQ(transacao_tef.comprovante_cliente_cappta, c.esperado_cliente);
        EXPECT_EQ(transacao_tef.comprovante_loja_cappta, c.esperado_loja);
        EXPECT_EQ(transacao_tef.numero_controle_cappta, c.controle);
        EXPECT_EQ(cappta_numero_controle, c.controle);
        // Closes the payment with a confirmation, so the next case does not start with this one
        // still open.
        finaliza_transacao_cappta(QStringLiteral("Sim"));
    }
}

TEST_F(CapptaTest, TheOperatorAnswersQuestionsAndAnEmptyAnswerGoesAsABlankWithNoAnswer) {
    sim_->operacao(dialogo({SimuladorCappta::pergunta("Digite os 4 últimos dígitos do cartão"),
                            SimuladorCappta::pergunta("Confirma o CPF?"),
                            SimuladorCappta::pergunta("Imprimir a via do cliente?"),
                            SimuladorCappta::aprovada("CONTROLE= 9\r\n", "")}));
    QStringList legendas, perguntas;
    // Three boxes are worked in a row: one answered, one confirmed empty, and one where SIM is
    // typed and then cancelled. The approval that follows still gives 1.
    EXPECT_EQ(pagaRespondendo({{"1234"}, {""}, {"SIM", true}}, &legendas, &perguntas), 1);
    EXPECT_EQ(legendas, (QStringList{"SPagamento com Cartão", "SPagamento com Cartão",
                                     "SPagamento com Cartão"}));
    EXPECT_EQ(perguntas, (QStringList{"Digite os 4 últimos dígitos do cartão", "Confirma o CPF?",
                                      "Imprimir a via do cliente?"}));
    // Typed and confirmed; confirmed empty; typed and cancelled (the box gives back nothing).
    const QList<QJsonObject> respostas = sim_->chamadas("Cappta_RespondeIteracao");
    ASSERT_EQ(respostas.size(), 3);
    // The second argument tells the client whether there is an answer: 1 goes with a typed text, 2
    // with the single space sent in place of an empty one.
    EXPECT_EQ(respostas[0]["args"].toArray(), (QJsonArray{"1234", 1}));
    EXPECT_EQ(respostas[1]["args"].toArray(), (QJsonArray{" ", 2}));
    EXPECT_EQ(respostas[2]["args"].toArray(), (QJsonArray{" ", 2}));
}

TEST_F(CapptaTest, AListShowsEveryTransactionAndLeavesThePaymentPending) {
    const QJsonArray itens{
        SimuladorCappta::item_lista("1001", "VISA", "CIELO", 12.5, "2024-01-15T10:20:30"),
        SimuladorCappta::item_lista("1002", "MASTER", "REDE", 7, "2024-01-16T08:05:00")};
    // After the list is answered, a waiting iteration carrying state 1 ends the dialogue. The
    // payment is neither approved nor declined, so the result is 0.
    sim_->operacao(dialogo({SimuladorCappta::lista("Escolha a transação", itens),
                            SimuladorCappta::com_estado(SimuladorCappta::aguardando(), 1)}));
    QStringList legendas, perguntas;
    EXPECT_EQ(pagaRespondendo({{"1002"}}, &legendas, &perguntas), 0);
    EXPECT_EQ(legendas, QStringList{"Pagamento com Cartão"});
    // The list becomes one prompt, five lines for each transaction. Amounts take a decimal comma
    // and no padding, so 12.5 reads 12,5 and 7 stays 7, while the ISO date is turned into day,
    // month, year and time.
    EXPECT_EQ(perguntas,
              QStringList{"Escolha a transação\nNúmero de Controle: 1001\nBandeira: VISA\n"
                          "Adquirente: CIELO\nValor: 12,5\nData: 15/01/2024 10:20:30\n"
                          "Número de Controle: 1002\nBandeira: MASTER\nAdquirente: REDE\n"
                          "Valor: 7\nData: 16/01/2024 08:05:00"});
    EXPECT_EQ(sim_->chamadas("Cappta_RespondeIteracao").first()["args"].toArray(),
              (QJsonArray{"1002", 1}));
    // The closing iteration is still a waiting one, so it pauses once; the list itself adds no
    // pause.
    EXPECT_EQ(pausasIteracao(), 1);
}

TEST_F(CapptaTest, EveryWaitingIterationPausesFiveSecondsOnTheTillsClock) {
    sim_->operacao(
        dialogo({SimuladorCappta::aguardando(), SimuladorCappta::aguardando(),
                 SimuladorCappta::aguardando(), SimuladorCappta::aprovada("CONTROLE= 1\r\n", "")}));
    const QDateTime inicio = relogio_->atual;
    EXPECT_EQ(paga(), 1);
    EXPECT_EQ(pausasIteracao(), 3);
    // Three waiting iterations of 5000 ms move the clock by 15000 ms. The approval that ends the
    // dialogue adds nothing, and as the time is the test clock's, the test does not really wait.
    EXPECT_EQ(inicio.msecsTo(relogio_->atual), 15000);
}

TEST_F(CapptaTest, ADeclineShowsItsReasonReturnsMinusOneAndIsUndone) {
    sim_->operacao(
        dialogo({SimuladorCappta::aguardando(), SimuladorCappta::recusada("Saldo insuficiente.")}));
    EXPECT_EQ(paga(), -1);
    EXPECT_EQ(mostradas(), QStringList{"Saldo insuficiente."});
    EXPECT_FALSE(transacao_tef.comprovante_tef_disponivel);
    // False is the normal return of the undo, also when it had a payment to undo; the call count
    // on the next line is what proves that it reached the client.
    EXPECT_FALSE(nao_confirma_transacao_tef());
    EXPECT_EQ(sim_->chamadas("Cappta_DesfazPagamentos").size(), 1);
    // The undo leaves no ledger entry of its own, because a declined card was not charged. Only
    // the decline is recorded, without a control number.
    EXPECT_EQ(eventos(), QStringList{"recusada:"});
}

TEST_F(CapptaTest, FinishingWithoutAnOpenPaymentCallsNothing) {
    ASSERT_TRUE(verifica_tef_ativo());
    // Counted after the activity check, which itself creates, authenticates and configures the
    // client.
    const int antes = int(sim_->chamadas().size());
    // With nothing open, confirming reports true and undoing reports false, both without a call to
    // the client.
    EXPECT_TRUE(confirma_transacao_tef());
    EXPECT_FALSE(nao_confirma_transacao_tef());
    EXPECT_EQ(sim_->chamadas().size(), antes);

    // An approved payment is confirmed once; a second confirmation calls nothing.
    ASSERT_EQ(le_resposta_tef(), 1);
    EXPECT_TRUE(confirma_transacao_tef());
    EXPECT_TRUE(confirma_transacao_tef());
    // Undoing after a confirmation must not reach the client, or a sale already confirmed could be
    // reversed.
    EXPECT_FALSE(nao_confirma_transacao_tef());
    EXPECT_EQ(sim_->chamadas("Cappta_ConfirmaPagamentos").size(), 1);
    EXPECT_TRUE(sim_->chamadas("Cappta_DesfazPagamentos").isEmpty());
}

TEST_F(CapptaTest, AnErrorWhileIteratingUndoesThePaymentBeforeItGoesOn) {
    sim_->operacao(dialogo({SimuladorCappta::aguardando(),
                            SimuladorCappta::falha("Conexão com o CapptaGpPlus perdida.")}));
    ASSERT_TRUE(verifica_tef_ativo());
    try {
        le_resposta_tef();
        // Reached only if no error came out of the reply stage; without it the test would go on as
        // if the error had been seen.
        ADD_FAILURE() << "the error did not reach the caller";
    } catch (const ErroCappta& e) {
        EXPECT_EQ(e.texto(), "Conexão com o CapptaGpPlus perdida.");
    }
    // The payment is already closed when the error reaches the caller, so the caller's own undo
    // has nothing left to send.
    EXPECT_FALSE(transacao_cappta_aberta);
    const QStringList funcoes = sim_->funcoes();
    const qsizetype erro = funcoes.lastIndexOf("Cappta_ProximaIteracao");
    // A missing entry would give -1, and the slice below would then start at 0 and compare the
    // whole journal.
    ASSERT_GE(erro, 0);
    // The undo must be the one call after the failed iteration: no further iteration and no
    // confirmation.
    EXPECT_EQ(funcoes.mid(erro + 1), QStringList{"Cappta_DesfazPagamentos"});
    EXPECT_EQ(sim_->razao().last()["evento"].toString(), "interrompida");
    // The payment dialog's own undo afterwards finds nothing open.
    EXPECT_FALSE(nao_confirma_transacao_tef());
    EXPECT_EQ(sim_->chamadas("Cappta_DesfazPagamentos").size(), 1);
}

TEST_F(CapptaTest, TheDialogueEndsQuietlyWhenTheClientHasNothingMoreToIterate) {
    // The waiting iteration keeps the dialogue going; the client then says nothing is started.
    sim_->operacao(dialogo({SimuladorCappta::aguardando()}));
    EXPECT_EQ(paga(), 0);
    EXPECT_TRUE(mostradas().isEmpty());
    EXPECT_EQ(sim_->chamadas("Cappta_ProximaIteracao").last()["erro"].toString(),
              kCapptaSemOperacao);
}

TEST_F(CapptaTest, TheCardKindChoosesDebitOrCreditWithItsInstallments) {
    // Installments apply to kind 4 only, and transacao_parcelada turns true from two upwards. The
    // stored text picks the type, 'Loja' giving 2 and 'Administradora' 1. In the last row the
    // three installments are ignored because kind 5 is debit.
    const struct {
        int forma, parcelas;
        const char* parcelamento;
        const char* funcao;
        int esperado_parcelas;
        bool parcelada;
        int tipo;
    } casos[] = {
        {4, 3, "Loja", "Cappta_PagamentoCredito", 3, true, 2},
        {4, 1, "Administradora", "Cappta_PagamentoCredito", 1, false, 1},
        {4, 2, "Administradora", "Cappta_PagamentoCredito", 2, true, 1},
        {5, 3, "Loja", "Cappta_PagamentoDebito", 0, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.funcao) + " " + c.parcelamento);
        db::Statement st(dm_frente_caixa->Firebird,
                         "UPDATE CAD_FRENTE_CAIXA SET CAPPTA_TIPO_PARCELAMENTO = :T");
        st.param("T") = QString::fromLatin1(c.parcelamento);
        st.execute();
        carrega_dados_sessao_frente_caixa();
        forma_pagamento_cappta = c.forma;
        parcelas_cappta = c.parcelas;
        // Counted by function, since three of the four cases go through the credit call and add to
        // the same journal.
        const int antes = int(sim_->chamadas(c.funcao).size());
        EXPECT_EQ(paga(), 1);
        finaliza_transacao_cappta(QStringLiteral("Sim"));
        const QList<QJsonObject> chamadas = sim_->chamadas(c.funcao);
        ASSERT_EQ(chamadas.size(), antes + 1);
        const QJsonArray args = chamadas.last()["args"].toArray();
        EXPECT_EQ(args[0].toDouble(), 19.90);
        // Only the credit call takes the installment object as its second argument; for debit the
        // amount alone is checked.
        if (c.forma == 4) {
            EXPECT_EQ(args[1].toObject(), (QJsonObject{{"quantidade_parcelas", c.esperado_parcelas},
                                                       {"transacao_parcelada", c.parcelada},
                                                       {"tipo_parcelamento", c.tipo}}));
        }
    }
    // Any other kind is no card payment: nothing is asked of the client.
    const int antes = int(sim_->chamadas().size());
    for (int forma : {0, 1, 3, 6}) {
        forma_pagamento_cappta = forma;
        // -2 sets "not a Cappta card payment" apart from a decline, -1, and from a dialogue that
        // ended without an outcome, 0.
        EXPECT_EQ(le_resposta_tef(), -2) << forma;
    }
    EXPECT_EQ(sim_->chamadas().size(), antes);
}

TEST_F(CapptaTest, APastTransactionIsReprintedWithItsVouchers) {
    sim_->operacao(dialogo({SimuladorCappta::aprovada("\"VIA CLIENTE\"\r\nCONTROLE= 314\r\n",
                                                      "VIA LOJA\r\nCONTROLE= 314\r\n")}));
    ASSERT_EQ(paga(), 1);
    ASSERT_TRUE(confirma_transacao_tef());
    // The payment left the same vouchers and control number here, so they are wiped to make sure
    // that what is read next came from the reprint.
    transacao_tef = TransacaoTef{};

    reimprime_transacao_cappta(QStringLiteral("314"));
    EXPECT_EQ(sim_->chamadas("Cappta_Reimprime").first()["args"].toArray(), (QJsonArray{"314", 1}));
    // A reprint goes through the same clean-up as a payment: the quotes are dropped and one more
    // line break is added at the end.
    EXPECT_EQ(transacao_tef.comprovante_cliente_cappta, "VIA CLIENTE\r\nCONTROLE= 314\r\n\r\n");
    EXPECT_EQ(transacao_tef.comprovante_loja_cappta, "VIA LOJA\r\nCONTROLE= 314\r\n\r\n");
    EXPECT_EQ(transacao_tef.numero_controle_cappta, "314");
    // A reprint charges nothing and opens no payment, so there is nothing to confirm or undo after
    // it.
    EXPECT_FALSE(transacao_cappta_aberta);
    EXPECT_EQ(eventos(), (QStringList{"aprovada:314", "confirmada:314", "reimpressa:314"}));

    // A control number the client does not know: its refusal, and no voucher.
    messages().shown.clear();
    transacao_tef = TransacaoTef{};
    reimprime_transacao_cappta(QStringLiteral("999"));
    EXPECT_EQ(mostradas(), QStringList{"Transação não encontrada."});
    EXPECT_TRUE(transacao_tef.comprovante_cliente_cappta.isEmpty());
    // After a refusal the flag must stay false, or the caller would go on to print a voucher that
    // does not exist.
    EXPECT_FALSE(transacao_tef.comprovante_tef_disponivel);
}

TEST_F(CapptaTest, ACancellationNeedsThePasswordAndIsRefusedForWhatCannotBeCancelled) {
    sim_->senha_administrativa(QStringLiteral("4321"));
    ASSERT_EQ(paga(), 1);
    const QString controle = transacao_tef.numero_controle_cappta;
    ASSERT_FALSE(controle.isEmpty());
    ASSERT_TRUE(confirma_transacao_tef());

    // No password: the message, and not a single call.
    const int antes = int(sim_->chamadas().size());
    // The empty result marks a cancellation that was never tried, unlike "Recusada", which is the
    // client's own answer.
    EXPECT_EQ(cancela_transacao_cappta(controle, QString()), QString());
    EXPECT_EQ(mostradas(), QStringList{"A senha administrativa não foi informada. Verifique..."});
    EXPECT_EQ(sim_->chamadas().size(), antes);

    // The rows depend on their order. The wrong password has to come while the payment can still
    // be cancelled, and the last row repeats the third to show that a cancelled payment is no
    // longer found.
    const struct {
        QString controle, senha, resultado, motivo;
    } casos[] = {
        {controle, "1111", "Recusada", "Senha administrativa inválida."},
        {"424242", "4321", "Recusada", "Transação não encontrada."},
        {controle, "4321", "Aprovada", ""},
        {controle, "4321", "Recusada", "Transação não encontrada."},  // already cancelled
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.controle + " " + c.senha).toStdString());
        messages().shown.clear();
        EXPECT_EQ(cancela_transacao_cappta(c.controle, c.senha), c.resultado);
        EXPECT_EQ(mostradas(), c.motivo.isEmpty() ? QStringList() : QStringList{c.motivo});
        // The client takes the password first and the control number second, the reverse of
        // cancela_transacao_cappta's own parameters.
        EXPECT_EQ(sim_->chamadas("Cappta_CancelaPagamento").last()["args"].toArray(),
                  (QJsonArray{c.senha, c.controle}));
        EXPECT_FALSE(transacao_cappta_aberta);
    }
    // Four cancellations reached the client, but only the approved one may appear in the ledger,
    // and only once.
    QStringList canceladas;
    for (const QString& e : eventos()) {
        if (e.startsWith("cancelada:")) {
            canceladas << e;
        }
    }
    EXPECT_EQ(canceladas, QStringList{"cancelada:" + controle});
}

TEST_F(CapptaTest, APaymentWritesNoExchangeFile) {
    transacao_tef.hora_requisicao_tef = relogio_->atual;
    transacao_tef.documento_tef = QStringLiteral("001234");
    EXPECT_TRUE(verifica_tef_ativo());
    // With Cappta the request functions return false and write nothing. That is not a failed
    // payment: the reply stage after them still runs the whole dialogue and returns 1.
    EXPECT_FALSE(envia_requisicao_cartao_tef());
    EXPECT_FALSE(envia_requisicao_cheque_tef());
    EXPECT_EQ(le_resposta_tef(), 1);
    EXPECT_TRUE(confirma_transacao_tef());
    // These are the fixture's folders for request, work, reply and copy files; each must still
    // hold no file after a payment that was approved and confirmed.
    for (const char* p : {"req", "req_conv", "trabalho", "resp", "resp_conv", "copia"}) {
        EXPECT_TRUE(QDir(pasta(p)).isEmpty(QDir::Files)) << p;
    }
    EXPECT_EQ(eventos().size(), 2);
}

TEST_F(CapptaTest, WithAnotherProviderAlsoSwitchedOnTheClientIsLeftAlone) {
    // Only the second argument differs from the fixture's set-up. Cappta stays switched on, yet
    // the other provider is the one the check turns to.
    caixa("2", 2, 1, 2);
    // Without this hook nothing answers while the code waits on the test clock, so the check runs
    // out and fails.
    relogio_->ao_esperar = nullptr;
    EXPECT_FALSE(verifica_tef_ativo());  // Cielo's manager does not answer here
    // The failed check must not fall back to Cappta: no client is made and the simulator's journal
    // stays empty.
    EXPECT_FALSE(cliente_cappta_criado());
    EXPECT_TRUE(sim_->chamadas().isEmpty());
}

}  // namespace cappta_tef_teste
}  // namespace zx::test
