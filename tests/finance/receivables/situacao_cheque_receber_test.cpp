// The cheque gate of receivable documents and instalments: when it lets a deletion through and
// what it says when it does not.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "platform/ui/modelo_grade.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLabel>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zx::test {
namespace {

// Seeds titles, cheques and payments in the database, opens the cheque gate on them and checks
// whether it passes, which message it leaves and what its window shows. The gate takes its input
// from global variables, a title key and a mode text, and answers through the global confirmado
// and the message list. A gate that passes closes by itself. One that refuses stays open with its
// grids filled, which is when a script can look at it. The expected messages are put together from
// fragments, so each test says which of the two reasons it awaits.
class SituacaoChequeReceberTest : public ContasReceberTest {
protected:
    void SetUp() override {
        // The base fixture goes first, as the window and database helpers rest on it. Calling
        // mensagens() and dropping its result leaves the list empty, so a test compares just what
        // it caused itself.
        ContasReceberTest::SetUp();
        mensagens();
    }
    // One number serves as both the record key and the printed cheque number, so the payments
    // below can name a cheque by it. The value is 10, which two payments of 5 use up. The status
    // is pasted into the SQL as it stands, so a quote in it would break the statement.
    void cheque(int numero, const char* status, const QDate& vencimento = kHoje) {
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR, VENCIMENTO, TITULAR, "
                "CONTA, NUMERO_CHEQUE) VALUES (1, " +
                std::to_string(numero) + ", 12, '" + status + "', 10, DATE '" +
                vencimento.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "', 'MARIA', 3, " + std::to_string(numero) + ")");
    }
    // A cheques value of -1 means that the script never ran because no window stayed open, which
    // is different from 0, a window open with an empty grid.
    struct Resposta {
        bool confirmado = false;
        QStringList mensagens;
        int cheques = -1;  // rows of the cheque grid while the gate stayed open
    };
    // The gate opened for title `t` (or its whole document) as its callers open it.
    Resposta gate(const TituloTeste& t, bool parcela, const std::function<void(Driver&)>& olha = {}) {
        // The whole key is written again on every call, because these globals outlive a gate and a
        // former call or test may have left another title in them.
        documento_referencia = t.caixa;
        tipo_documento = t.documento;
        cliente_selecionado = t.cliente;
        numero_documento = t.numero;
        serie_documento = t.serie;
        parcela_titulo = t.parcela;
        // The mode text chooses the scope: with the instalment text, a payment of a sister
        // instalment counts as foreign; with the other, the document is judged as a whole.
        tipo_movimento_cheque = parcela ? QStringLiteral("Parcela Contas Receber") : QStringLiteral("Venda/Receita");
        // Starting from true means that a false read afterwards was set while the gate ran.
        confirmado = true;
        mensagens();
        Resposta r;
        // The script is handed over together with the opening call, since it has to act while the
        // window is up. If the gate closes by itself the script is not used and r keeps its -1.
        comJanelas([] { abreTela(QStringLiteral("frmcons_situacao_cheque_contas_receber"), nullptr); },
                   {[&r, &olha](Driver& d) {
                       r.cheques = d.controle<QTableView>(QStringLiteral("dbgcheques"))->model()->rowCount();
                       if (olha) {
                           olha(d);
                       }
                   }});
        r.confirmado = confirmado;
        r.mensagens = mensagens();
        return r;
    }
};

// A refusal reads as inicio(), then the reason lines, then this ending. The carriage returns are
// part of the compared text, so moving one between fragments changes the result.
const QString kFim = QStringLiteral("\rPara Excluir o Registro, é Necessário efetuar o Estorno dos Cheques.");
const QString kLinhaA = QStringLiteral("- Existem Pagamentos com Cheques que não estão mais com o Status \"Pendente\"\r");
const QString kLinhaB = QStringLiteral("- Existem Pagamentos Vinculados com outras Vendas do Cliente\r");

// The argument brings its own trailing space, because the customer's name follows directly: "A
// Parcela do Cliente " gives "Atenção: A Parcela do Cliente MARIA DAS DORES". The name is that of
// customer 12 in the seeded data.
QString inicio(const char* texto) {
    return QStringLiteral("Atenção: ") + QString::fromUtf8(texto) +
           QStringLiteral("MARIA DAS DORES\rencontra-se na seguinte Situação:\r\r");
}

TEST_F(SituacaoChequeReceberTest, ADocumentPaidInCashPassesAtOnce) {
    TituloTeste t;
    titulo(t);
    pagamento(t, 1, kHoje, 50);
    // A payment without a cheque gives neither mode a reason to stop, so both scopes are tried on
    // the same rows.
    for (const bool parcela : {true, false}) {
        const Resposta r = gate(t, parcela);
        EXPECT_TRUE(r.confirmado);
        EXPECT_EQ(r.mensagens, QStringList());
        EXPECT_EQ(r.cheques, -1) << "the gate closed by itself";
    }
}

TEST_F(SituacaoChequeReceberTest, AChequeOfTwoInstalmentsStopsOnlyTheInstalment) {
    TituloTeste p1;
    TituloTeste p2;
    p2.parcela = 2;
    titulo(p1);
    titulo(p2);
    cheque(1, "Pendente");
    // The last argument is the cheque number. Both instalments name cheque 1, each for 5 of its
    // 10.
    pagamento(p1, 1, kHoje, 5, 0, 0, kCaixa, kChequeCliente, 1);
    pagamento(p2, 1, kHoje, 5, 0, 0, kCaixa, kChequeCliente, 1);
    // Instalments 1 and 2 belong to the same document, so at document scope nothing outside it
    // shares the cheque. At instalment scope the payment of p2 lies outside p1 and the gate
    // refuses.
    EXPECT_TRUE(gate(p1, false).confirmado);
    const Resposta r = gate(p1, true);
    EXPECT_FALSE(r.confirmado);
    EXPECT_EQ(r.cheques, 1);
    EXPECT_EQ(r.mensagens, QStringList{inicio("A Parcela do Cliente ") + kLinhaB + kFim});
}

TEST_F(SituacaoChequeReceberTest, AChequeOfTwoSalesStopsBoth) {
    TituloTeste a;
    TituloTeste b;
    // Just the number differs, so a and b are two sales of the same customer, and the shared
    // cheque reaches outside the document as well as outside the instalment.
    b.numero = 2;
    titulo(a);
    titulo(b);
    cheque(1, "Pendente");
    pagamento(a, 1, kHoje, 5, 0, 0, kCaixa, kChequeCliente, 1);
    pagamento(b, 1, kHoje, 5, 0, 0, kCaixa, kChequeCliente, 1);
    const Resposta doc = gate(a, false);
    EXPECT_FALSE(doc.confirmado);
    EXPECT_EQ(doc.mensagens, QStringList{inicio("A Nota Fiscal do Cliente ") + kLinhaB + kFim});
    EXPECT_FALSE(gate(a, true).confirmado);
}

TEST_F(SituacaoChequeReceberTest, ChequesOutOfTheCompanysHandsStopIt) {
    struct Caso {
        const char* documento;
        const char* primeira;  // empty: no first line
    };
    // The document type picks the opening words. CT has none, and its message then also lacks the
    // customer's name: "Atenção: " is followed at once by the reason line.
    const Caso casos[] = {{"NF", "A Nota Fiscal do Cliente "},
                          {"RT", "A Receita do Cliente "},
                          {"CF", "O Cupom Fiscal do Cliente "},
                          {"CT", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        // Each case inserts title 1 and cheque 1 anew, so the rows of the case before must go
        // first.
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        TituloTeste t;
        t.documento = QString::fromLatin1(c.documento);
        titulo(t);
        // This status contains the word "Pendente" but is not equal to it, so the gate must
        // compare the whole text. The cheque pays a single title, which is why the shared-cheque
        // line is not expected.
        cheque(1, "Depósito Pendente");
        pagamento(t, 1, kHoje, 5, 0, 0, kCaixa, kChequeCliente, 1);
        const Resposta r = gate(t, false);
        EXPECT_FALSE(r.confirmado);
        const QString esperado = *c.primeira ? inicio(c.primeira) + kLinhaA + kFim
                                             : QStringLiteral("Atenção: ") + kLinhaA + kFim;
        EXPECT_EQ(r.mensagens, QStringList{esperado});
    }
}

// The gate that stays open shows who the customer is, each value under its caption.
TEST_F(SituacaoChequeReceberTest, TheHeaderShowsTheCustomersData) {
    executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9302, 'MARINGA', 'PR')");
    executa("UPDATE CAD_PESSOA SET FANTASIA = 'DORES', FONE_01 = '4430301010', FAX = '4430302020', "
            "ENDERECO = 'RUA DAS FLORES, 10', BAIRRO = 'ZONA 7', CIDADE = 9302, CNPJ_CPF = '123.456.789-09' "
            "WHERE CADASTRO = 12");
    TituloTeste t;
    titulo(t);
    // A cheque that is no longer pending keeps the window open. With a pending one the gate would
    // close, the script would not run and the list of captions would stay empty.
    cheque(1, "Depósito Pendente");
    pagamento(t, 1, kHoje, 5, 0, 0, kCaixa, kChequeCliente, 1);
    QStringList cabecalho;
    gate(t, false, [&cabecalho](Driver& d) {
        for (const char* nome :
             {"lblcliente", "lblfantasia", "lblfone_01", "lblfax", "lblendereco", "lblcidade", "lblcnpj_cpf"}) {
            // The texts are copied out while the window lives; its labels cannot be read once the
            // gate has returned.
            cabecalho << d.controle<QLabel>(QString::fromLatin1(nome))->text();
        }
    });
    // Two captions are joined from several columns: street and district with a space, city and
    // state with a dash.
    EXPECT_EQ(cabecalho, (QStringList{QStringLiteral("MARIA DAS DORES"), QStringLiteral("DORES"),
                                      QStringLiteral("4430301010"), QStringLiteral("4430302020"),
                                      QStringLiteral("RUA DAS FLORES, 10 ZONA 7"), QStringLiteral("MARINGA - PR"),
                                      QStringLiteral("123.456.789-09")}));
}

TEST_F(SituacaoChequeReceberTest, EveryLinkedChequeCountsNotOnlyTheFirst30) {
    TituloTeste t;
    titulo(t);
    TituloTeste outro;
    outro.numero = 2;
    titulo(outro);
    // Due dates rise with the number, so cheque 31 falls due last, on kHoje plus 31 days, and lies
    // beyond the first 30 in due-date order.
    for (int n = 1; n <= 31; ++n) {
        cheque(n, "Pendente", kHoje.addDays(n));
        pagamento(t, n, kHoje, 1, 0, 0, kCaixa, kChequeCliente, n);
    }
    // With 31 pending cheques that pay nothing else the gate passes, which shows that the number
    // of cheques alone is no reason to refuse.
    EXPECT_TRUE(gate(t, true).confirmado);
    // The cheque due last also paid another sale.
    pagamento(outro, 1, kHoje, 1, 0, 0, kCaixa, kChequeCliente, 31);
    // Cheque 31 is now the sole reason to refuse; a check that stopped after 30 rows by due date
    // would still let the instalment through.
    const Resposta r = gate(t, true);
    EXPECT_FALSE(r.confirmado);
    EXPECT_EQ(r.cheques, 31);
    EXPECT_EQ(r.mensagens, QStringList{inicio("A Parcela do Cliente ") + kLinhaB + kFim});
}

// While the gate stays open a double click on a cheque opens that cheque, and on a payment hands
// its title to the settlement (only with the right to the receivables); each reloads the lists
// and puts the gate's own document back in hand.
TEST_F(SituacaoChequeReceberTest, ADoubleClickOpensTheChequeOrThePaymentsTitleAndReloads) {
    TituloTeste a;
    TituloTeste b;
    // Number and instalment both differ from those of a, so a key that was handed over or restored
    // by halves shows up in the comparisons below.
    b.numero = 2;
    b.parcela = 3;
    titulo(a);
    titulo(b);
    // Both titles are paid with cheque 7, which keeps the gate open for the script.
    cheque(7, "Pendente");
    pagamento(a, 1, kHoje, 5, 0, 0, kCaixa, kChequeCliente, 7);
    pagamento(b, 1, kHoje, 5, 0, 0, kCaixa, kChequeCliente, 7);
    // Stand-ins that, while open, do what the user would there.
    struct Tela {
        QString nome;
        std::function<void()> aoAbrir;
        int aberturas = 0;
        Tela(QString n, std::function<void()> f) : nome(std::move(n)), aoAbrir(std::move(f)) {
            // The factory captures this, so a Tela must stay where it was built for as long as it
            // is registered. The action runs inside the factory, before the dialog is returned.
            registerScreen(nome, [this](QWidget* pai) -> std::unique_ptr<QDialog> {
                ++aberturas;
                aoAbrir();
                return std::make_unique<QDialog>(pai);
            });
        }
        ~Tela() { unregisterScreen(nome); }
    };
    // visualRect() answers in viewport coordinates, so the mouse events go to the viewport and not
    // to the table itself.
    const auto duploClique = [](Driver& d, const char* grade, int linha) {
        auto* g = d.controle<QTableView>(QString::fromLatin1(grade));
        const QRect r = g->visualRect(g->model()->index(linha, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    };
    // Finds the row by title number, because the position of a payment in the grid is not fixed
    // here and the list is reloaded between clicks. Returns -1 when the title is not listed.
    const auto linhaDoTitulo = [](Driver& d, int numero) {
        auto* m = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbgpagamentos"))->model());
        for (int i = 0; i < m->rowCount(); ++i) {
            if (m->valor(i, "NUMERO").asInteger() == numero) {
                return i;
            }
        }
        return -1;
    };
    int chequeAberto = 0;
    QString totalDepois;
    std::vector<QString> chaveBaixa;
    int pagamentosDepois = -1;
    QStringList semDireito;
    std::vector<QString> chaveDepois;
    documento_referencia = a.caixa;
    tipo_documento = a.documento;
    cliente_selecionado = a.cliente;
    numero_documento = a.numero;
    serie_documento = a.serie;
    parcela_titulo = a.parcela;
    tipo_movimento_cheque = QStringLiteral("Venda/Receita");
    Tela telaCheque(QStringLiteral("frmmov_cheque_recebido"), [&] {
        // The cheque window receives its key through numero_documento, the same global that holds
        // the title's number. That is why the gate has to put its own document back afterwards.
        chequeAberto = numero_documento;
        // Raising the cheque from 10 to 25 makes the reload visible: a total that was not read
        // again would still show the old value.
        executa("UPDATE MOV_CHEQUE_RECEBIDO SET VALOR = 25 WHERE NUMERO = 7");
    });
    Tela telaBaixa(QStringLiteral("frmmov_contas_receber_baixa_titulo"), [&] {
        chaveBaixa = {documento_referencia, tipo_documento, QString::number(cliente_selecionado),
                      QString::number(numero_documento), serie_documento, QString::number(parcela_titulo)};
        // Adds a third payment to the two seeded above, so the row count tells whether the grid
        // was read again.
        pagamento(b, 2, kHoje, 1, 0, 0, kCaixa, kChequeCliente, 7);
    });
    comJanelas([] { abreTela(QStringLiteral("frmcons_situacao_cheque_contas_receber"), nullptr); },
               {[&](Driver& d) {
                   // Nested, since the double click opens a second window while the gate is still
                   // open beneath it.
                   comJanelas([&] { duploClique(d, "dbgcheques", 0); });
                   totalDepois = d.controle<QLabel>(QStringLiteral("lbltotal"))->text();
                   const int linhaB = linhaDoTitulo(d, 2);
                   EXPECT_GE(linhaB, 0);
                   comJanelas([&] { duploClique(d, "dbgpagamentos", linhaB); });
                   pagamentosDepois = d.controle<QTableView>(QStringLiteral("dbgpagamentos"))->model()->rowCount();
                   chaveDepois = {documento_referencia, tipo_documento, QString::number(cliente_selecionado),
                                  QString::number(numero_documento), serie_documento, QString::number(parcela_titulo)};
                   // The right is withdrawn after the permitted double click, so the same gesture
                   // on the same title is tried with it and without it.
                   direitos(QStringLiteral("frmmov_contas_receber"), false, false, false);
                   mensagens();
                   // The row is looked up again because the reload added a payment. No window is
                   // awaited here, just a message.
                   duploClique(d, "dbgpagamentos", linhaDoTitulo(d, 2));
                   semDireito = mensagens();
               }});
    EXPECT_EQ(telaCheque.aberturas, 1);
    EXPECT_EQ(chequeAberto, 7);
    EXPECT_EQ(totalDepois, QStringLiteral("25,00")) << "the cheques are reloaded";
    EXPECT_EQ(telaBaixa.aberturas, 1) << "without the right the settlement stays shut";
    // The order is reference, type, customer, number, series, instalment: 2 and 3 are the number
    // and instalment of title b.
    EXPECT_EQ(chaveBaixa, (std::vector<QString>{"NF", "NF", "12", "2", "1", "3"}));
    EXPECT_EQ(pagamentosDepois, 3) << "the payments are reloaded";
    EXPECT_EQ(chaveDepois, (std::vector<QString>{"NF", "NF", "12", "1", "1", "1"}));
    ASSERT_EQ(semDireito.size(), 1);
    EXPECT_TRUE(semDireito[0].contains(QStringLiteral("não tem Permissão para Consultar a Tela Contas a Receber")));
    EXPECT_FALSE(confirmado);
}

}  // namespace
}  // namespace zx::test
