// Revenue entries through their window: the number a new revenue is stored under, the titles the
// payment condition writes for it with their reference, a change of value or customer (the old
// titles go only with a save that goes through, never under a paid title), the checks of the
// seller and the chart of accounts, the deletion behind the cheque gate and the lookup.
#include "app/registro_telas.h"
#include "app/usenha_prevencao.h"
#include "common/geradores.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <memory>

namespace zx::test {
namespace {

// Works the revenue window as a user would, by typing into fields, pressing buttons and answering
// the windows that open, then compares the stored rows with the expected ones. The global
// numero_documento decides what a window opens on: 0 gives a new revenue, 5 the stored one that
// some tests prepare first. Most tests run a table of cases against one database, so a case either
// clears the tables first or relies on what the earlier ones left. grava and comJanelas return the
// names of the windows opened, which lets a test check the path taken as well as the result.
const QString kTela = QStringLiteral("frmmov_receita");
const QString kCondicao = QStringLiteral("frmmov_contas_receber_condicao_pagamento");
const QString kImpressao = QStringLiteral("frmmov_contas_receber_opcao_impressao");
const char* const kSenhaAdministrador = "Modelo-de-Teste-1";
// 80 characters.
const QString kDescricao80 =
    QStringLiteral("MENSALIDADE DE ASSESSORIA CONTABIL REFERENTE AO MES DE JUNHO DE DOIS MIL E VINTE");

// Adds to the receivables fixture the sellers and accounts that the window must refuse, a known
// next number for new revenues, and helpers to store, type and save a revenue. TearDown puts back
// the two globals that SetUp changes, so that later tests do not inherit them.
class ReceitaTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // The base SetUp may have failed or skipped, and the inserts below need the database it
        // prepares.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        // In these flags '2' stands for yes and '1' for no: person 21 is a seller but inactive,
        // while person 22 is a customer and not a seller.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_INATIVO) VALUES (21, 'VENDEDOR PARADO', '2', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) VALUES (22, 'SO CLIENTE', '2', '1')");
        // Each of the two accounts breaks one rule only. This one is of the revenue type but is a
        // group ("Sintético"), so it can fail only on its level.
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '01.00.00.00.000', 'RECEITAS', 'Sintético', 'Receita')");
        // The reverse of the account above: the level is right ("Analítico") but the type is
        // expense, so only the type check can refuse it.
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '02.01.01.01.001', 'ALUGUEL', 'Analítico', 'Despesa')");
        // The next revenue of the company is number 7.
        while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_RECEITA_001")) < 7) {
            // consulta_proximo_codigo only looks at the next number, while this call uses one up,
            // so the loop stops with 7 as the next to be given.
            gera_proximo_codigo(banco(), QStringLiteral("MOV_RECEITA_001"));
        }
        numero_documento = 0;
        // Connects the real password window, so that the cases which ask for the password can open
        // it and type into it.
        mostra_senha_prevencao = executa_senha_prevencao;
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        mostra_senha_prevencao = nullptr;
        ContasReceberTest::TearDown();
    }

    // A stored revenue `numero` of `cliente` worth `valor`, with its one title as the payment
    // condition leaves it.
    void receitaGravada(int numero, double valor, int cliente = kCliente) {
        executa("INSERT INTO MOV_RECEITA (EMPRESA, NUMERO, CLIENTE, EMISSAO, DESCRICAO, VALOR, VENDEDOR, "
                "INSTRUCAO_COBRANCA, CENTRO_CUSTO, PLANO_CONTAS) VALUES (1, " +
                std::to_string(numero) + ", " + std::to_string(cliente) + ", DATE '2024-06-20', 'ASSESSORIA', " +
                std::to_string(valor) + ", 20, 1, 1, '01.01.01.01.001')");
        // The title is built by tituloReceita, so a test can build the same one again to attach a
        // payment to it.
        titulo(tituloReceita(numero, valor, cliente));
    }
    static TituloTeste tituloReceita(int numero, double valor, int cliente = kCliente) {
        TituloTeste t;
        t.numero = numero;
        t.valor = valor;
        t.cliente = cliente;
        // Titles that come from a revenue carry "RT" in both columns, and titulos() selects them
        // by that pair.
        t.caixa = t.documento = QStringLiteral("RT");
        t.referencia = QStringLiteral("ASSESSORIA");
        t.vencimento = QDate(2024, 7, 20);
        return t;
    }

    static std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        j->show();
        // Lets the events queued by show() run, so the window is ready before the first key is
        // sent.
        QCoreApplication::processEvents();
        return j;
    }
    static void digitaReceita(Driver& d, const QString& documento, const QString& descricao,
                              const QString& valor = QStringLiteral("150,00")) {
        // Customer 12 is the fixture's kCliente, and seller 20 with account 01.01.01.01.001 are
        // values that the window accepts.
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("20/06/2024"));
        d.digita(QStringLiteral("edtvalor"), valor);
        d.digita(QStringLiteral("edtdocumento"), documento);
        d.digita(QStringLiteral("edtdescricao"), descricao);
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01.01.01.001"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtvendedor"), QStringLiteral("20"));
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
    }
    // The payment condition as the user works it: one free instalment on 20/07/2024, stored.
    static void umaParcela(Driver& c) {
        c.tecla(Qt::Key_F11);
        c.digita(QStringLiteral("edtvencimento_a_prazo"), QStringLiteral("20/07/2024"));
        // With a single instalment the whole value falls on parcel 1, so 150,00 gives one title of
        // 150.
        c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("1"));
        // The instalments have to be generated before they are stored, so the order of the two
        // clicks matters.
        c.clica(QStringLiteral("btngerar"));
        c.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
    }
    // "Gravar" pressed with F10 from the button; answers the windows it opens in turn.
    static QStringList grava(Driver& d, std::vector<std::function<void(Driver&)>> roteiros = {}) {
        return comJanelas(
            [&d] {
                // Focus goes to the button first, which also makes the field typed last lose it
                // before the save begins.
                d.foca(QStringLiteral("btngravar"));
                d.tecla(Qt::Key_F10);
                QCoreApplication::processEvents();
            },
            std::move(roteiros));
    }
    QStringList titulos() {
        // The customer is among the columns, so a title left behind under a former customer would
        // show up as an extra row.
        return linhas(QStringLiteral("SELECT CLIENTE, NUMERO, PARCELA, VALOR, SALDO FROM MOV_CONTAS_RECEBER "
                                     "WHERE CAIXA = 'RT' AND DOCUMENTO = 'RT' ORDER BY NUMERO, CLIENTE, PARCELA"));
    }
};

// A new revenue takes the generator's number unless a free one below it was typed; its titles
// carry the description, or "Doc..: " with the document number before it, cut at 80.
TEST_F(ReceitaTest, ANewRevenueIsNumberedAndItsTitlesCarryItsReference) {
    struct Caso {
        const char* nome;
        QString numero;  // typed into the number field; empty: none
        QString documento;
        QString descricao;
        int gravado;  // the number stored
        QString referencia;
    };
    // The prefix "Doc..: NF-123 " takes 14 characters, so 94 are cut to 80 and the last 14 of the
    // description are lost.
    const QString cortada = (QStringLiteral("Doc..: NF-123 ") + kDescricao80).left(80);
    // The cases share one generator and depend on their order. The first uses 7; the typed 3 lies
    // below the next number and leaves the generator at 8; the typed 8 is then stored as 8, and
    // the typed 20 becomes 9. Moving a case changes the numbers that the later ones must expect.
    const Caso casos[] = {
        {"the generator's number", {}, {}, QStringLiteral("ASSESSORIA"), 7, QStringLiteral("ASSESSORIA")},
        {"a free number in a gap is kept", QStringLiteral("3"), {}, kDescricao80, 3, kDescricao80},
        {"a number at the generator's next takes the generator's", QStringLiteral("8"), QStringLiteral("NF-123"),
         kDescricao80, 8, cortada},
        {"a number above the next takes the generator's", QStringLiteral("20"), QStringLiteral("DUP 9"),
         QStringLiteral("ALUGUEL"), 9, QStringLiteral("Doc..: DUP 9 ALUGUEL")},
    };
    ASSERT_EQ(cortada.size(), 80);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        // An untouched field keeps the number that the window itself proposed.
        if (!c.numero.isEmpty()) {
            d.digita(QStringLiteral("edtnumero"), c.numero);
        }
        digitaReceita(d, c.documento, c.descricao);
        // After the payment condition, "Gravar" still focused prints: the print options open.
        const QStringList abertas = grava(d, {umaParcela});
        // Only the payment condition has a script; the print options open second, without one.
        EXPECT_EQ(abertas, (QStringList{kCondicao, kImpressao}));
        EXPECT_EQ(mensagens(), QStringList());
        const QString n = QString::number(c.gravado);
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, CLIENTE, VALOR, DESCRICAO FROM MOV_RECEITA WHERE NUMERO = ") + n),
                  QStringList{n + QStringLiteral("|12|150|") + c.descricao});
        // The single instalment carries the full value and nothing is paid, so VALOR and SALDO are
        // both 150. The seller, cost centre and account are those typed into the revenue.
        EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR, SALDO, SERIE, REFERENCIA, VENDEDOR, CENTRO_CUSTO, PLANO_CONTAS "
                                        "FROM MOV_CONTAS_RECEBER WHERE CAIXA = 'RT' AND NUMERO = ") +
                        n),
                  QStringList{QStringLiteral("150|150|1|") + c.referencia + QStringLiteral("|20|1|01.01.01.01.001")});
        // The expected number is read from the generator, not fixed: after the typed 3 it is still
        // 8, and after the stored 8 it is 9.
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")),
                  QString::number(consulta_proximo_codigo(banco(), QStringLiteral("MOV_RECEITA_001"))))
            << "a new revenue after the save";
        // Closes the window before the next case opens its own.
        j->reject();
    }
    confereContas();
}

// The stored revenue 5 (150.00, one title of customer 12) changed: a paid title refuses a new
// value or customer; otherwise its titles go only when the save goes through, and the payment
// condition then writes new ones.
TEST_F(ReceitaTest, AChangeOfValueOrCustomerReplacesTheTitlesOnlyWhenTheSaveGoesThrough) {
    const QString pagoValor = QStringLiteral(
        "Atenção: A receita do cliente MARIA DAS DORES\rpossuí títulos que já foram pagos parcialmente ou "
        "integralmente. Impossível alterar o valor da receita.");
    const QString pagoCliente = QStringLiteral(
        "Atenção: A receita do cliente MARIA DAS DORES\rpossuí títulos que já foram pagos parcialmente ou "
        "integralmente. Impossível alterar o cliente da receita.");
    const QString regerar = QStringLiteral(
        "Atenção: O sistema detectou que houve mudança no valor da receita, as parcelas foram excluídas. Por favor, "
        "gere os vencimentos novamente.");
    // One change to the stored revenue and all that must follow from it: the windows in the order
    // they open, the messages, and the rows left. The expected titles also decide whether the
    // payment condition gets a script.
    struct Caso {
        const char* nome;
        bool pago;          // the title has a payment of 50.00
        bool senha;         // the screen asks the prevention password
        const char* senhaDigitada;
        QString cliente;    // typed; empty: kept
        QString valor;      // typed; empty: kept
        QStringList abertas;
        QStringList mensagens;
        QString receita;    // CLIENTE|VALOR stored
        QStringList titulos;
    };
    const QString senha = QStringLiteral("frmsenha_prevencao");
    // clang-format off
    const Caso casos[] = {
        {"a new value, the password refused: nothing changes", false, true, "", {}, QStringLiteral("200,00"),
         {senha}, {}, QStringLiteral("12|150"), {QStringLiteral("12|5|1|150|150")}},
        {"a new value, the password given: the titles regenerated", false, true, kSenhaAdministrador, {},
         QStringLiteral("200,00"), {senha, kCondicao, kImpressao}, {regerar}, QStringLiteral("12|200"),
         {QStringLiteral("12|5|1|200|200")}},
        {"a new value over a paid title is refused", true, false, "", {}, QStringLiteral("200,00"),
         {}, {pagoValor}, QStringLiteral("12|150"), {QStringLiteral("12|5|1|150|150")}},
        {"a new customer over a paid title is refused", true, false, "", QStringLiteral("22"), {},
         {}, {pagoCliente}, QStringLiteral("12|150"), {QStringLiteral("12|5|1|150|150")}},
        {"a new customer: the former one's titles go", false, false, "", QStringLiteral("22"), {},
         {kCondicao, kImpressao}, {}, QStringLiteral("22|150"), {QStringLiteral("22|5|1|150|150")}},
        {"nothing changed: the due dates are shown", false, false, "", {}, {},
         {QStringLiteral("frmmov_contas_receber_vencimentos"), kImpressao}, {}, QStringLiteral("12|150"),
         {QStringLiteral("12|5|1|150|150")}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Payments are deleted before their titles, and titles before the revenue. Each case then
        // starts from the same revenue 5, whatever the one before it stored.
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        executa("DELETE FROM MOV_RECEITA");
        receitaGravada(5, 150);
        if (c.pago) {
            // The payment is added without lowering the title's SALDO, which is why the refused
            // cases still expect 150|150.
            pagamento(tituloReceita(5, 150), 1, kHoje, 50);
        }
        // The last argument makes the screen ask for the prevention password, and so differs from
        // case to case.
        direitos(kTela, true, true, true, c.senha);
        // Has to be set before the window is created, as it makes the window open on revenue 5 and
        // not on a new one.
        numero_documento = 5;
        auto j = abre();
        Driver d(j.get());
        d.clica(QStringLiteral("btnalterar"));
        if (!c.cliente.isEmpty()) {
            d.digita(QStringLiteral("edtcliente"), c.cliente);
        }
        if (!c.valor.isEmpty()) {
            d.digita(QStringLiteral("edtvalor"), c.valor);
        }
        // Messages raised while typing are dropped here, so the comparison below sees only those
        // of the save.
        mensagens();
        QStringList abertas;
        const auto senhaRoteiro = [&c](Driver& s) {
            // An empty text means that the password is not given: the script then does nothing in
            // the window and the save must be refused.
            if (*c.senhaDigitada) {
                s.digita(QStringLiteral("edtsenha"), QString::fromLatin1(c.senhaDigitada));
                s.clica(QStringLiteral("btnok"));
            }
        };
        // Titles still there: the due-date list opens over the payment condition and both close.
        std::vector<std::function<void(Driver&)>> roteiros;
        // Scripts are matched to windows in the order they open, so the password's has to come
        // before the payment condition's.
        if (c.senha) {
            roteiros.push_back(senhaRoteiro);
        }
        // Titles other than the stored one mean that new ones are generated. "12|5|1|200|200" and
        // "22|5|1|150|150" both differ, so those cases get the script; where the old title stays,
        // none is added.
        if (c.titulos.value(0) != QStringLiteral("12|5|1|150|150")) {
            roteiros.push_back(umaParcela);
        }
        abertas = comJanelas(
            [&d] {
                d.foca(QStringLiteral("btngravar"));
                d.tecla(Qt::Key_F10);
            },
            roteiros);
        EXPECT_EQ(abertas, c.abertas);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE, VALOR FROM MOV_RECEITA WHERE NUMERO = 5")),
                  QStringList{c.receita});
        // The whole list is compared, so an old title surviving beside the new one fails the case
        // just as a missing one would.
        EXPECT_EQ(titulos(), c.titulos);
        j->reject();
        confereContas();
    }
}

// The seller and the chart of accounts typed into a new revenue: refused ones are said and cleared.
TEST_F(ReceitaTest, ARefusedSellerOrChartOfAccountsIsSaidAndCleared) {
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* descricao;  // the box beside it
        QString mensagem;
        QString codigo;  // what the field keeps
    };
    // The first case is accepted and has no message; it shows that the refusals below come from
    // the typed code and not from the field.
    const Caso casos[] = {
        {"edtvendedor", "20", "edtnome_vendedor", {}, QStringLiteral("20")},
        {"edtvendedor", "21", "edtnome_vendedor",
         QStringLiteral("Atenção: O vendedor VENDEDOR PARADO encontra-se inativo. Verifique..."), {}},
        {"edtvendedor", "22", "edtnome_vendedor",
         QStringLiteral("Atenção: SO CLIENTE não está configurado como Vendedor. Verifique..."), {}},
        {"edtplano_contas", "01.00.00.00.000", "edtdescricao_plano_contas",
         QStringLiteral("Atenção: O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar "
                        "Plano de Contas do Nível \"Analítico\". Verifique..."),
         {}},
        {"edtplano_contas", "02.01.01.01.001", "edtdescricao_plano_contas",
         QStringLiteral("Atenção: O Plano de Contas Selecionado é um Lançamento Financeiro de \"Despesa\" ou "
                        "\"Investimento\".\rSomente é Possível Lançar Plano de Contas do Tipo \"Receita\". Verifique..."),
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // A fresh window for each case, so nothing typed or cleared earlier can affect the result.
        auto j = abre();
        Driver d(j.get());
        const QString campo = QString::fromLatin1(c.campo);
        mensagens();
        d.digita(campo, QString::fromLatin1(c.digitado));
        // Leaving the field is what sets off its check, so the focus moves on before the messages
        // are read.
        d.foca(QStringLiteral("edtcliente"));
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // Dots and outer blanks are removed, so a cleared field that still shows the separators of
        // an account code counts as empty.
        EXPECT_EQ(d.texto(campo).remove(u'.').trimmed(), QString(c.codigo).remove(u'.'));
        // The description must be empty exactly when a message is expected: filled for seller 20,
        // empty for the refused codes.
        EXPECT_EQ(d.texto(QString::fromLatin1(c.descricao)).isEmpty(), !c.mensagem.isEmpty());
        j->reject();
    }
}

// The deletion passes the cheque gate: a cheque no longer pending keeps everything; otherwise
// the payment rows go first (their statement lines reversed), then the cheques, titles and revenue.
TEST_F(ReceitaTest, TheDeletionPassesTheChequeGateAndTakesThePaymentsBack) {
    struct Caso {
        const char* nome;
        const char* status;  // of the cheque that paid 40.00; null: paid in cash
        bool excluida;
    };
    const Caso casos[] = {
        {"a deposited cheque keeps everything", "Depositado", false},
        {"a pending cheque goes with the revenue", "Pendente", true},
        {"a cash payment is reversed", nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Empties the tables from the payments up to the revenue, so that the row counts below
        // refer to this case alone.
        for (const char* t : {"MOV_IT_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO", "MOV_CONTAS_RECEBER", "MOV_RECEITA"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        receitaGravada(5, 150);
        if (c.status) {
            // The cheque is stored as number 1, which is the number the payment below refers to in
            // its last argument.
            executa(std::string("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR, VENCIMENTO, "
                                "TITULAR, CONTA, NUMERO_CHEQUE) VALUES (1, 1, 12, '") +
                    c.status + "', 40, DATE '2024-07-20', 'MARIA', 3, 901)");
            // A payment by cheque goes to the kCofre account and not to the till, so the till's
            // balance is checked only in the cash case.
            pagamento(tituloReceita(5, 150), 1, kHoje, 40, 0, 0, kCofre, kChequeCliente, 1);
        } else {
            pagamento(tituloReceita(5, 150), 1, kHoje, 40);
        }
        // Read after the payment was added, so it already holds the 40 that the deletion has to
        // take back.
        const double caixa = saldoConta(kCaixa);
        numero_documento = 5;
        auto j = abre();
        Driver d(j.get());
        mensagens();
        messages().answers = {true, true};  // the notice, then the question
        comJanelas([&d] { d.clica(QStringLiteral("btnexcluir")); });
        const QStringList ditas = mensagens();
        // The notice and the question are expected in every case; a refusal may add more. The
        // check also guards the at(0) below.
        ASSERT_GE(ditas.size(), 2);
        EXPECT_EQ(ditas.at(0), QStringLiteral("Atenção: Excluíndo a Receita do Cliente MARIA DAS DORES\ro Sistema irá "
                                              "Estornar todas as Parcelas do Contas a Receber."));
        // The revenue, its title and the payment row must go or stay together, so the same 0 or 1
        // is expected of all three tables.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_RECEITA")).value(0), c.excluida ? "0" : "1")
            << ditas.join(u'\n').toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER")).value(0), c.excluida ? "0" : "1");
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")).value(0), c.excluida ? "0" : "1");
        // A cheque is left only if there was one and the deletion was refused; the cash case
        // expects 0 because none was stored.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")).value(0),
                  c.status && !c.excluida ? "1" : "0");
        if (!c.status) {
            // Reversing the cash payment lowers the till by 40 from the balance read before the
            // deletion.
            EXPECT_DOUBLE_EQ(saldoConta(kCaixa), c.excluida ? caixa - 40 : caixa);
        }
        // Revenue 5 was inserted directly and did not use the generator, so 7 is still the next
        // number. It is expected after the refused deletion too.
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7")) << "a new revenue after it";
        j->reject();
        confereContas();
    }
}

// The lookup opens on the latest 19 revenues, standing on the newest, and hands its number back.
TEST_F(ReceitaTest, TheLookupOpensOnTheLatestNineteenAndHandsTheChosenOneBack) {
    for (int n = 1; n <= 25; ++n) {
        // Number and date rise together, from 2 June for revenue 1 to 26 June for revenue 25, so
        // the latest revenues are also those with the highest numbers.
        executa("INSERT INTO MOV_RECEITA (EMPRESA, NUMERO, CLIENTE, EMISSAO, DESCRICAO, VALOR) VALUES (1, " +
                std::to_string(n) + ", 12, DATE '2024-06-01' + " + std::to_string(n) + ", 'RECEITA " +
                std::to_string(n) + "', 10)");
    }
    // Cleared first, so that the 25 checked at the end can only have come from the lookup.
    codigo_retorno = 0;
    comJanelas([] { abreTela(QStringLiteral("frmcons_receita"), nullptr); },
               {[](Driver& d) {
                   auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
                   ASSERT_NE(grade, nullptr);
                   EXPECT_EQ(grade->model()->rowCount(), 19);
                   // Of the 25 revenues the first 6 are left out, so row 0 holds number 7 and row
                   // 18 holds 7 + 18 = 25.
                   EXPECT_EQ(grade->model()->index(0, 0).data().toString(), QStringLiteral("7"));
                   EXPECT_EQ(grade->currentIndex().row(), 18);
                   // Return is pressed without moving, so the number handed back also proves that
                   // the lookup opened standing on the newest row.
                   d.tecla(Qt::Key_Return);
               }});
    EXPECT_EQ(codigo_retorno, 25);
}

}  // namespace
}  // namespace zx::test
