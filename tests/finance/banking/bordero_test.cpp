// The borderô through its window: titles typed or picked from the title list, the save that
// marks them and credits the account, the deletion that debits it and frees them, the checks
// of the save (situation and account first, a title in another borderô, repeated or without
// balance), the numbering, the refusal to change a stored borderô and two attachments wanting
// the same title. After each step every account's balance is the sum of its lines.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/payables/fixture_pagar.h"
#include "forms/estado_consulta.h"
#include "forms/janela_movimento.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace zx::test {
namespace {

// Drives the borderô window and its title list as a user would, through typed keys and clicks, and
// checks the result in the database as well as on screen. The fixture seeds the catalogue rows and
// two discountable titles; static helpers fill the window, and the query helpers return table rows
// as text joined with "|", so one string comparison covers a whole row. Three things are shared:
// the message queue, which mensagens() empties as it reads; the scripted answers, which must be
// queued before the click that asks; and the global selection variables, which carry a pick
// between windows.
const QString kTelaBordero = QStringLiteral("frmmov_bordero");
const QString kTelaLista = QStringLiteral("frmmov_contas_receber_lista_titulos");
constexpr int kSituacao = 5;
constexpr int kDesconta = 7;     // a collection instruction the bank may discount
constexpr int kNaoDesconta = 8;  // one it may not

// The initialisers give number, instalment and value. The remaining fields keep their defaults,
// which is why the expected rows below show NF, NF, series 1 and customer 12 without naming them
// here.
const TituloTeste kTitulo100{101, 1, 100};
const TituloTeste kTitulo50{102, 1, 50};

// Builds on the accounts fixture, so kBanco is account 2 and confereContas() can compare balances
// with lines. Expected strings in the tests depend on the rows seeded here: changing situation 5,
// bank 237 or account 2 breaks them.
class BorderoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip inside the base SetUp only returns from that function, so it
        // has to be tested here. Going on would run the inserts without the base having finished
        // its preparation.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_banco();
        // These globals outlive a window, so they are cleared before the test as well as after it.
        // A value left over from an earlier test could otherwise pass for a pick or for the number
        // of a saved borderô.
        numero_documento = 0;
        codigo_registro_atual = 0;
        executa(
            "INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, "
            "'DESCONTADO')");
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (237, 'BANCO BRADESCO')");
        // Ties account 2 to bank 237. The window shows this bank's name once the account is typed,
        // and the save copies 237 into BORDERO_BANCO of the titles.
        executa("UPDATE CAD_CONTA SET BANCO = 237 WHERE EMPRESA = 1 AND CADASTRO = 2");
        // Instruction 7 carries '2' and instruction 8 carries '1' in DESCONTAR_TITULO_BANCO; the
        // title list offers titles of the first and leaves out those of the second.
        executa(
            "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO, "
            "DESCONTAR_TITULO_BANCO) "
            "VALUES (1, 7, 'DESCONTAR', '2')");
        executa(
            "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO, "
            "DESCONTAR_TITULO_BANCO) "
            "VALUES (1, 8, 'NAO DESCONTAR', '1')");
        for (const TituloTeste& t : {kTitulo100, kTitulo50}) {
            tituloDescontavel(t);
        }
    }
    void TearDown() override {
        numero_documento = 0;
        codigo_registro_atual = 0;
        cliente_selecionado = 0;
        ContasPagarTest::TearDown();
    }

    // Inserts the title first and sets its instruction afterwards, since titulo() alone leaves it
    // without one. The update finds the row by number and instalment only, so that pair must be
    // unique within a test.
    void tituloDescontavel(const TituloTeste& t, int instrucao = kDesconta) {
        titulo(t);
        executa("UPDATE MOV_CONTAS_RECEBER SET INSTRUCAO_COBRANCA = " + std::to_string(instrucao) +
                " WHERE NUMERO = " + std::to_string(t.numero) +
                " AND PARCELA = " + std::to_string(t.parcela));
    }

    // Opens the window through the same factory as the application and passes ownership on to a
    // pointer of the derived type, which takes a release and a new owner because unique_ptr does
    // not convert downwards. Messages raised while opening are thrown away, so the first
    // mensagens() of a test holds only what its own steps caused.
    static std::unique_ptr<forms::JanelaMovimento> abre() {
        std::unique_ptr<QDialog> tela = criaTela(kTelaBordero);
        auto* movimento = dynamic_cast<forms::JanelaMovimento*>(tela.get());
        EXPECT_NE(movimento, nullptr) << "a movement window";
        tela.release();
        std::unique_ptr<forms::JanelaMovimento> j(movimento);
        j->show();
        QCoreApplication::processEvents();
        mensagens();
        return j;
    }
    // The header as the user types it, then the grid entered.
    static void cabecalho(Driver& d, int situacao = kSituacao, int conta = kBanco) {
        d.digita(QStringLiteral("edtsituacao_titulo"), QString::number(situacao));
        d.digita(QStringLiteral("edtconta"), QString::number(conta));
        // Moving the focus to the grid is a step of its own: it makes the window check the header,
        // and an incomplete one sends the focus back to the missing field.
        d.foca(QStringLiteral("dbreceber"));
    }
    // Types caixa and documento in lower case on purpose; the stored rows are expected as NF, so
    // the test also covers the conversion to capitals. The result tells whether the row could be
    // typed, and callers that need the title assert it.
    static bool linha(Driver& d, const TituloTeste& t) {
        return digitaLinhaGrade(d, QStringLiteral("dbreceber"),
                                {{"CAIXA", t.caixa.toLower()},
                                 {"DOCUMENTO", t.documento.toLower()},
                                 {"NUMERO", QString::number(t.numero)},
                                 {"SERIE", t.serie},
                                 {"PARCELA", QString::number(t.parcela)},
                                 {"CLIENTE", QString::number(t.cliente)}});
    }
    // Leaves the grid for the button before pressing F10, so the save starts with the focus
    // outside the row being edited. The events are processed before returning because tests read
    // the database and the next number straight away.
    static void grava(Driver& d) {
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
    }
    // Typing the number and leaving its box loads the stored borderô, which the delete button
    // needs. Messages from loading are dropped, so afterwards the queue holds only those of the
    // deletion. Answers left unused are cleared, or a later question would take them.
    static void exclui(Driver& d, int numero, std::deque<bool> respostas) {
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.foca(QStringLiteral("edtsituacao_titulo"));
        mensagens();
        messages().answers = std::move(respostas);
        d.clica(QStringLiteral("btnexcluir"));
        messages().answers.clear();
    }
    QStringList borderos() {
        return linhas(
            QStringLiteral("SELECT CADASTRO, SITUACAO_TITULO, TOTAL, CONTA, NOME_BANCO, "
                           "TIPO_BORDERO, EMISSAO FROM MOV_BORDERO ORDER BY "
                           "CADASTRO"));
    }
    QStringList itens() {
        // SEQ is part of the text, so a gap left by a removed row is visible: dropping the first
        // of two rows leaves "1|2|..." and not "1|1|...".
        return linhas(
            QStringLiteral("SELECT CADASTRO, SEQ, CAIXA, DOCUMENTO, NUMERO, SERIE, PARCELA, "
                           "CLIENTE FROM MOV_IT_BORDERO ORDER BY "
                           "CADASTRO, SEQ"));
    }
    // Borderô, bank, account and situation of each title, by number.
    QStringList marcas() {
        // NULL and 0 both read as 0 here, so a title never marked and one freed by a deletion look
        // alike in the borderô columns. A test that must tell them apart needs another query.
        return linhas(QStringLiteral(
            "SELECT NUMERO, COALESCE(BORDERO_NUMERO, 0), COALESCE(BORDERO_BANCO, 0), "
            "COALESCE(BORDERO_CONTA, 0), "
            "COALESCE(SITUACAO_TITULO, 0) FROM MOV_CONTAS_RECEBER ORDER BY NUMERO, PARCELA"));
    }
    QStringList lancamentos() {
        // Lines come in SEQ order within an account, so a reversal follows the credit it undoes.
        // Debit comes before credit in the text: "0|150" is money in and "150|0" is money out.
        return linhas(
            QStringLiteral("SELECT CONTA, CAIXA, DOCUMENTO, NUMERO, SERIE, PARCELA, DATA, "
                           "HISTORICO, DEBITO, CREDITO FROM CAD_IT_CONTA "
                           "ORDER BY CONTA, SEQ"));
    }
    // The numbers the title list offers, opened as the borderô opens it.
    static QStringList oferecidos() {
        // Creates a new list window on every call, so the answer reflects the database at that
        // moment and not a list read earlier. Column 2 of its grid holds the title number.
        std::unique_ptr<QDialog> lista = criaTela(kTelaLista);
        lista->show();
        QCoreApplication::processEvents();
        Driver d(lista.get());
        return textosColuna(d.controle<QTableView>(QStringLiteral("dbcontas_receber")), 2);
    }
};

// Two titles of 100.00 and 50.00: the total, the credit line, the marked titles; the deletion's
// debit line, the titles freed (the situation stays) and offered again by the list.
TEST_F(BorderoTest, SavingMarksTheTitlesAndCreditsTheTotalAndDeletingTakesBothBack) {
    // Both titles must be on offer before the save; only then does the empty list after it prove
    // that the marking took them out.
    EXPECT_EQ(oferecidos(), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtemissao")), QStringLiteral("20/06/2024"));
    cabecalho(d);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_situacao")), QStringLiteral("DESCONTADO"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_banco")), QStringLiteral("BANCO BRADESCO"));
    ASSERT_TRUE(linha(d, kTitulo100));
    ASSERT_TRUE(linha(d, kTitulo50));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("150,00"));
    grava(d);
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(borderos(),
              QStringList{QStringLiteral(
                  "1|5|150|2|BANCO BRADESCO|Desconto Duplicata|2024-06-20 00:00:00.000")});
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("1|1|NF|NF|101|1|1|12"),
                                    QStringLiteral("1|2|NF|NF|102|1|1|12")}));
    EXPECT_EQ(marcas(),
              (QStringList{QStringLiteral("101|1|237|2|5"), QStringLiteral("102|1|237|2|5")}));
    // The account gets one line for the whole borderô, not one for each title: 100 + 50 gives a
    // single credit of 150. Its key is caixa 001, document BO and the borderô's own number.
    EXPECT_EQ(lancamentos(),
              QStringList{QStringLiteral("2|001|BO|1|1|1|2024-06-20|Bordero 1|0|150")});
    EXPECT_DOUBLE_EQ(saldoConta(kBanco), 150);
    confereContas();
    EXPECT_EQ(oferecidos(), QStringList{});
    // A new one follows, under the generator's next number.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    // The window has already moved on to number 2, while this global keeps the number just stored,
    // 1.
    EXPECT_EQ(codigo_registro_atual, 1);

    exclui(d, 1, {true});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: Desejas Realmente Excluir o Registro Selecionado ?")});
    EXPECT_EQ(borderos(), QStringList{});
    EXPECT_EQ(itens(), QStringList{});
    EXPECT_EQ(marcas(),
              (QStringList{QStringLiteral("101|0|0|0|5"), QStringLiteral("102|0|0|0|5")}));
    // Deletion does not remove the credit line; it adds a debit with the same key, so 150 - 150
    // brings the balance to 0 and the history remains. The borderô and its items, by contrast, are
    // really gone.
    EXPECT_EQ(
        lancamentos(),
        (QStringList{QStringLiteral("2|001|BO|1|1|1|2024-06-20|Bordero 1|0|150"),
                     QStringLiteral("2|001|BO|1|1|1|2024-06-20|Cancelamento Bordero 1|150|0")}));
    EXPECT_DOUBLE_EQ(saldoConta(kBanco), 0);
    confereContas();
    EXPECT_EQ(oferecidos(), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
}

// Answered "Não", nothing goes; with nothing stored on screen, the system's warning.
TEST_F(BorderoTest, DeletionAnsweredNoKeepsAllAndWithoutAStoredBorderoWarns) {
    auto j = abre();
    Driver d(j.get());
    cabecalho(d);
    ASSERT_TRUE(linha(d, kTitulo100));
    grava(d);
    exclui(d, 1, {false});
    EXPECT_EQ(borderos().size(), 1);
    EXPECT_EQ(marcas().value(0), QStringLiteral("101|1|237|2|5"));
    EXPECT_DOUBLE_EQ(saldoConta(kBanco), 100);
    mensagens();
    // The refused deletion has left no stored borderô on screen: this second click, with no number
    // typed, gets the warning instead of the question.
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção Exclusão: Borderô a Excluir não Informado ou Inexistente. Verifique...")});
    confereContas();
}

// The grid is entered only under a complete header; the account must be a current account.
TEST_F(BorderoTest, TheHeaderIsRequiredBeforeTheRowsAndTheAccountMustBeACurrentAccount) {
    const QString naoInformado =
        QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    struct Caso {
        const char* nome;
        QString situacao;
        QString conta;
        QString mensagem;
        QString foco;
        QString aoSair = {};  // said when the code's box is left
    };
    // Situation is checked before account. An unknown code such as 99 gives two messages, one on
    // leaving its box and then the same "não informado" as an empty one, so a code that leads to
    // nothing counts as not filled in.
    const Caso casos[] = {
        {"no situation",
         {},
         QStringLiteral("2"),
         QStringLiteral("Atenção Exclusão: Situação do Titulo") + naoInformado,
         QStringLiteral("edtsituacao_titulo")},
        {"a situation that does not exist", QStringLiteral("99"), QStringLiteral("2"),
         QStringLiteral("Atenção Exclusão: Situação do Titulo") + naoInformado,
         QStringLiteral("edtsituacao_titulo"), QStringLiteral("Atenção: Situação não Informado ou Inexistente. Verifique...")},
        {"no account",
         QStringLiteral("5"),
         {},
         QStringLiteral("Atenção Exclusão: Conta Corrente") + naoInformado,
         QStringLiteral("edtconta")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        // An empty text means the box is not touched at all, which differs from typing a blank
        // into it.
        if (!c.situacao.isEmpty()) {
            d.digita(QStringLiteral("edtsituacao_titulo"), c.situacao);
        }
        if (!c.conta.isEmpty()) {
            d.digita(QStringLiteral("edtconta"), c.conta);
        }
        d.foca(QStringLiteral("dbreceber"));
        EXPECT_EQ(mensagens(), (c.aoSair.isEmpty() ? QStringList{c.mensagem} : QStringList{c.aoSair, c.mensagem}));
        EXPECT_EQ(d.focado(), c.foco);
        EXPECT_EQ(j->registro().detalhe(0).recordCount(), 0);
        // Closing with a half-filled header may ask for confirmation. A yes is queued for it and
        // cleared afterwards, so that it cannot answer a question of the next case.
        messages().answers = {true};
        j->reject();
        messages().answers.clear();
    }
    // The cash account is refused with the system's words and cleared.
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtconta"), QString::number(kCaixa));
    d.foca(QStringLiteral("edtsituacao_titulo"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: A Conta Selecionada não é do Tipo \"Conta Corrente\". Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QString());
}

// A key typed that leads to no title empties the row; a good one fills it from its title.
TEST_F(BorderoTest, ATypedKeyOfNoTitleEmptiesTheRow) {
    auto j = abre();
    Driver d(j.get());
    cabecalho(d);
    TituloTeste inexistente = kTitulo100;
    // Only the instalment is wrong: title 101 exists with instalment 1, not 9. The whole key has
    // to match, so the row is emptied, and the result of linha() is left unchecked because no
    // title is expected.
    inexistente.parcela = 9;
    linha(d, inexistente);
    db::ClientDataSet& l = j->registro().detalhe(0);
    for (const char* c : {"CAIXA", "DOCUMENTO", "NUMERO", "SERIE", "PARCELA", "CLIENTE", "VALOR"}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(l.fieldByName(c).isNull());
    }
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("0,00"));
    // An empty row is no title: the borderô is stored without it.
    grava(d);
    EXPECT_EQ(borderos().size(), 1);
    EXPECT_EQ(itens(), QStringList{});
}

// Enter through an empty new row's "Doc" leaves the titles for "Gravar", the empty row dropped.
TEST_F(BorderoTest, EnterOnDocOfAnEmptyNewRowGoesToGravar) {
    auto j = abre();
    Driver d(j.get());
    cabecalho(d);
    ASSERT_TRUE(linha(d, kTitulo100));
    db::ClientDataSet& l = j->registro().detalhe(0);
    QTableView* grade = d.controle<QTableView>(QStringLiteral("dbreceber"));
    // Typing the previous row may already have opened a new one. Appending only when the dataset
    // is not inserting keeps exactly one empty row at the end, the one the Enter keys go through.
    if (l.state() != db::ClientDataSet::State::Insert) {
        l.append();
    }
    QCoreApplication::processEvents();
    // The last row is the empty one. The first Enter moves from column 0 to column 1, "Doc"; the
    // second, pressed there with nothing typed, leaves the grid for the button.
    grade->setCurrentIndex(grade->model()->index(grade->model()->rowCount() - 1, 0));
    QTest::keyClick(grade, Qt::Key_Return);
    ASSERT_EQ(grade->currentIndex().column(), 1);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    EXPECT_EQ(l.recordCount(), 1);
    d.tecla(Qt::Key_F10);
    QCoreApplication::processEvents();
    EXPECT_EQ(itens(), QStringList{QStringLiteral("1|1|NF|NF|101|1|1|12")});
    confereContas();
}

// Del asks before a title leaves the borderô; the total follows, and only what stays is stored.
TEST_F(BorderoTest, DelAsksAndTheTotalFollowsTheTitlesThatStay) {
    auto j = abre();
    Driver d(j.get());
    cabecalho(d);
    ASSERT_TRUE(linha(d, kTitulo100));
    ASSERT_TRUE(linha(d, kTitulo50));
    db::ClientDataSet& l = j->registro().detalhe(0);
    // Drops a new row that may still be open after the typing, so the counts below concern the two
    // titles only. The same is done after each Del.
    l.cancel();
    QTableView* grade = d.controle<QTableView>(QStringLiteral("dbreceber"));
    const QString pergunta =
        QStringLiteral("Confirmação: Desejas Realmente Excluir o Titulo Selecionado do Borderô ?");
    l.first();
    // No answer is queued for this first Del, and the question then counts as refused: both titles
    // stay. The second Del gets a yes and removes title 101, the first row.
    QTest::keyClick(grade, Qt::Key_Delete);
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    l.cancel();
    EXPECT_EQ(l.recordCount(), 2);
    l.first();
    messages().answers.push_back(true);
    QTest::keyClick(grade, Qt::Key_Delete);
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    l.cancel();
    EXPECT_EQ(l.recordCount(), 1);
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("50,00"));
    grava(d);
    // The remaining title keeps sequence 2; rows are not renumbered after a removal. The removed
    // title 101 was never marked, as marking happens at the save and not while typing.
    EXPECT_EQ(itens(), QStringList{QStringLiteral("1|2|NF|NF|102|1|1|12")});
    EXPECT_EQ(marcas(),
              (QStringList{QStringLiteral("101|0|0|0|0"), QStringLiteral("102|1|237|2|5")}));
    EXPECT_EQ(lancamentos(),
              QStringList{QStringLiteral("2|001|BO|1|1|1|2024-06-20|Bordero 1|0|50")});
    EXPECT_EQ(linhasHistorico(QStringLiteral(
                  "SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_BORDERO'")),
              QStringList{QStringLiteral("Inclusão")});
    confereContas();
}

// Without the right to consult the screen the borderô does not stay; with it, it opens once.
TEST_F(BorderoTest, TheWindowChecksTheRightToConsultItsScreen) {
    confereDireitosAoMostrar(kTelaBordero, [] { return criaTela(kTelaBordero); });
}

// A borderô without rows is stored with total 0 and moves no money.
TEST_F(BorderoTest, AnEmptyBorderoIsStoredWithTotalZero) {
    auto j = abre();
    Driver d(j.get());
    cabecalho(d);
    grava(d);
    EXPECT_EQ(borderos(),
              QStringList{QStringLiteral(
                  "1|5|0|2|BANCO BRADESCO|Desconto Duplicata|2024-06-20 00:00:00.000")});
    EXPECT_EQ(lancamentos(), QStringList{});
    confereContas();
}

// Titles typed by hand that the bank must not get twice, nor without balance: refused at the
// save by name, nothing written.
TEST_F(BorderoTest, ATitleInAnotherBorderoRepeatedOrWithoutBalanceIsRefusedByName) {
    // Value 80 with a balance of 0: a title already settled, yet carrying an instruction that
    // allows discount, so the missing balance is the only reason to refuse it.
    const TituloTeste pago{103, 1, 80, {}, 0};
    tituloDescontavel(pago);
    executa(
        "INSERT INTO MOV_BORDERO (EMPRESA, CADASTRO, SITUACAO_TITULO, EMISSAO, TOTAL, CONTA, "
        "TIPO_BORDERO) "
        "VALUES (1, 3, 5, DATE '2024-06-01', 50, 2, 'Desconto Duplicata')");
    // Marks title 102 without an item row in borderô 3, so the refusal that names borderô 3 must
    // come from the title's own columns. Its situation is left alone, hence the final 0 in
    // "102|3|237|2|0".
    executa(
        "UPDATE MOV_CONTAS_RECEBER SET BORDERO_NUMERO = 3, BORDERO_BANCO = 237, BORDERO_CONTA = 2 "
        "WHERE NUMERO = 102");
    struct Caso {
        const char* nome;
        std::vector<TituloTeste> titulos;
        QString mensagem;
    };
    // In the first two cases title 101 is itself free, yet it must stay unmarked: one bad row
    // stops the whole save. The second case is found among the typed rows, since nothing in the
    // database speaks against 101.
    const Caso casos[] = {
        {"in borderô 3",
         {kTitulo100, kTitulo50},
         QStringLiteral(
             "Atenção: O Título NF/NF Nº 102 Série 1 Parcela 1 do Cliente 12 já está no Borderô 3. "
             "Verifique...")},
        {"twice",
         {kTitulo100, kTitulo100},
         QStringLiteral("Atenção: O Título NF/NF Nº 101 Série 1 Parcela 1 do Cliente 12 foi "
                        "Informado mais de uma vez "
                        "no Borderô. Verifique...")},
        {"no balance",
         {pago},
         QStringLiteral("Atenção: O Título NF/NF Nº 103 Série 1 Parcela 1 do Cliente 12 não Possui "
                        "Saldo em Aberto. "
                        "Verifique...")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        cabecalho(d);
        for (const TituloTeste& t : c.titulos) {
            // The grid accepts these rows while they are typed; the refusal comes only with the
            // save, so a failure here would be a different fault from the one under test.
            ASSERT_TRUE(linha(d, t));
        }
        grava(d);
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        EXPECT_EQ(borderos().size(), 1) << "only borderô 3";
        EXPECT_EQ(marcas(),
                  (QStringList{QStringLiteral("101|0|0|0|0"), QStringLiteral("102|3|237|2|0"),
                               QStringLiteral("103|0|0|0|0")}));
        EXPECT_EQ(lancamentos(), QStringList{});
        // Still as typed, for the user to mend.
        EXPECT_EQ(j->registro().detalhe(0).recordCount(), static_cast<int>(c.titulos.size()));
        messages().answers = {true};
        j->reject();
        messages().answers.clear();
        mensagens();
    }
    confereContas();
}

// A stored borderô is never changed.
TEST_F(BorderoTest, AStoredBorderoIsReadOnlyAndAlterarRefuses) {
    auto j = abre();
    Driver d(j.get());
    cabecalho(d);
    ASSERT_TRUE(linha(d, kTitulo100));
    grava(d);
    // After the save the window shows a new borderô, so the stored one has to be called up again
    // by typing its number and leaving the box.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtsituacao_titulo"));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("100,00"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtconta"))->isReadOnly());
    mensagens();
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Atenção: Não é Possível Alterar o Bordero. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_EQ(borderos().size(), 1);
}

// A deleted number below the generator's next value is taken as typed; at or above it, the
// new borderô goes back to the generator's next value.
TEST_F(BorderoTest, ATypedFreeNumberBelowTheGeneratorIsKept) {
    // Taking three numbers without storing anything leaves 4 as the next value and 1 to 3 free. So
    // 9 is replaced by 4, while 2 lies below it, belongs to no borderô and is kept.
    for (int i = 0; i < 3; ++i) {
        gera_proximo_codigo(banco(), QStringLiteral("MOV_BORDERO"));
    }
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("4"));
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtsituacao_titulo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("4"));
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtsituacao_titulo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    cabecalho(d);
    ASSERT_TRUE(linha(d, kTitulo50));
    grava(d);
    EXPECT_EQ(borderos().value(0).section(u'|', 0, 2), QStringLiteral("2|5|50"));
    EXPECT_EQ(marcas().value(1), QStringLiteral("102|2|237|2|5"));
    EXPECT_EQ(lancamentos(),
              QStringList{QStringLiteral("2|001|BO|2|1|1|2024-06-20|Bordero 2|0|50")});
    // Saving under the typed 2 used up nothing from the generator, which still proposes 4.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("4"));
    confereContas();
}

// The list offers open titles the bank may discount that are in no borderô; "Selecionar" puts
// the title into the current row, and Esc after an earlier pick brings nothing.
TEST_F(BorderoTest, TheTitleListOffersDiscountableOpenTitlesAndItsPickFillsTheRow) {
    // Three titles, each left out for one reason: 104 has an instruction without discount, 105 has
    // no balance and 106 has no instruction.
    tituloDescontavel({104, 1, 70}, kNaoDesconta);
    tituloDescontavel({105, 1, 60, {}, 0});
    titulo({106, 1, 40});  // no collection instruction
    EXPECT_EQ(oferecidos(), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));

    auto j = abre();
    Driver d(j.get());
    cabecalho(d);
    QTableView* grade = d.controle<QTableView>(QStringLiteral("dbreceber"));
    grade->setCurrentIndex(grade->model()->index(0, 0));
    // The first lambda opens the list and the second acts inside it while it is open. Row 1 is the
    // second title on offer, 102, so the borderô row must receive number 102 and value 50.
    const QStringList abertas =
        comJanelas([&] { d.tecla(Qt::Key_F4); }, {[](Driver& lista) {
                       auto* t = lista.controle<QTableView>(QStringLiteral("dbcontas_receber"));
                       t->setCurrentIndex(t->model()->index(1, 0));
                       lista.clica(QStringLiteral("btnselecionar"));
                   }});
    EXPECT_EQ(abertas, QStringList{kTelaLista});
    db::ClientDataSet& l = j->registro().detalhe(0);
    EXPECT_EQ(l.fieldByName("NUMERO").asInteger(), 102);
    EXPECT_DOUBLE_EQ(l.fieldByName("VALOR").asFloat(), 50);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Emissão do Borderô..."));
    // Posts the picked row before another is appended, so the Esc that follows is tried on an
    // empty row and cannot be confused with the first pick.
    l.post();
    QApplication::setActiveWindow(j.get());  // back from the list
    // Esc in the list brings no title, not even the one picked before.
    l.append();
    QCoreApplication::processEvents();
    grade->setCurrentIndex(grade->model()->index(grade->model()->rowCount() - 1, 0));
    grade->setFocus();
    QCoreApplication::processEvents();
    // F4 opens the list from the grid, so the focus is asserted first; otherwise a lost focus
    // would show up later as a list that never opened.
    ASSERT_EQ(d.focado(), QStringLiteral("dbreceber"));
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F4); },
                         {[](Driver& lista) { lista.tecla(Qt::Key_Escape); }}),
              QStringList{kTelaLista});
    EXPECT_TRUE(l.fieldByName("NUMERO").isNull());
    EXPECT_EQ(cliente_selecionado, 0);
    // The list itself empties the hand-over on Esc, whatever its caller left there.
    cliente_selecionado = kCliente;
    // Nonzero values are planted here so that the zeros checked after Esc can only come from the
    // list clearing them.
    numero_documento = 101;
    std::unique_ptr<QDialog> lista = criaTela(kTelaLista);
    lista->show();
    QCoreApplication::processEvents();
    Driver dl(lista.get());
    dl.tecla(Qt::Key_Escape);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(cliente_selecionado, 0);
    EXPECT_EQ(numero_documento, 0);
}

// Two attachments want the same title: the one that stores first keeps it, the other stores
// nothing of its borderô.
TEST_F(BorderoTest, TwoAttachmentsSavingTheSameTitleOnlyOneKeepsIt) {
    auto j = abre();
    Driver d(j.get());
    cabecalho(d);
    ASSERT_TRUE(linha(d, kTitulo100));
    ASSERT_TRUE(linha(d, kTitulo50));
    // A second connection with the same parameters plays the other workstation. It starts its work
    // after both titles were typed, so the window accepted 102 while it was still free.
    db::Connection outra(dm->Firebird.params());
    outra.connect();
    outra.defaultTransaction().start();
    {
        db::Statement st(
            outra,
            "INSERT INTO MOV_BORDERO (EMPRESA, CADASTRO, SITUACAO_TITULO, EMISSAO, TOTAL, CONTA, "
            "TIPO_BORDERO) VALUES (1, 50, 5, DATE '2024-06-20', 50, 2, 'Desconto Duplicata')",
            &outra.defaultTransaction());
        st.execute();
    }
    {
        // The change stays uncommitted for now: other transactions cannot see the mark yet, but
        // the row of title 102 is already held by this one.
        db::Statement st(outra,
                         "UPDATE MOV_CONTAS_RECEBER SET BORDERO_NUMERO = 50, BORDERO_BANCO = 237, "
                         "BORDERO_CONTA = 2 "
                         "WHERE EMPRESA = 1 AND NUMERO = 102 AND COALESCE(BORDERO_NUMERO, 0) = 0",
                         &outra.defaultTransaction());
        st.execute();
    }
    // The save runs on the main thread and may wait for the held row, so the commit has to come
    // from another thread. The 300 ms give the save time to reach the row before the commit. Until
    // join() returns, only this thread may use the second connection.
    std::thread confirma([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        outra.defaultTransaction().commit();
    });
    grava(d);
    confirma.join();
    // The wording differs from the "já está no Borderô 3" refusal: the mark was not visible to a
    // check made beforehand, so the conflict shows when the title itself is updated, and the
    // message lists the possible causes.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: O Título NF/NF Nº 102 Série 1 Parcela 1 do Cliente 12 já está em outro "
                  "Borderô, não Possui Saldo ou está sendo Alterado por outro Usuário do Sistema. "
                  "Verifique...")});
    EXPECT_EQ(borderos().size(), 1);
    EXPECT_EQ(borderos().value(0).section(u'|', 0, 0), QStringLiteral("50"));
    // Title 101 was free and came first, yet it ends unmarked, and there are no items or account
    // lines either. The failure on 102 undoes everything the save had written; only borderô 50
    // remains.
    EXPECT_EQ(marcas(),
              (QStringList{QStringLiteral("101|0|0|0|0"), QStringLiteral("102|50|237|2|0")}));
    EXPECT_EQ(lancamentos(), QStringList{});
    EXPECT_EQ(itens(), QStringList{});
    confereContas();
}

}  // namespace
}  // namespace zx::test
