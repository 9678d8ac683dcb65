// The cheque gate of payable documents and instalments: when it lets a deletion through and what
// it says when it does not, over every linked cheque and payment.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "purchasing/tela_resposta_teste.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace zx::test {
namespace {

// Puts documents, cheques and payments into the database, opens the window
// frmcons_situacao_cheque_contas_pagar on one document and checks the verdict it leaves. Input and
// output both travel through global variables: the document key and tipo_movimento_cheque go in
// and confirmado comes out, so the key must be set before abreTela runs. Callbacks handed to
// comJanelas work the window while it is up, and what they find goes into locals that the test
// compares after it has closed. The text constants and inicioPagar together build the refusal
// message the tests expect.
const QString kFimPagar = QStringLiteral("\rPara Excluir o Registro, é Necessário efetuar o Estorno dos Cheques.");
// Each reason ends in a carriage return and kFimPagar begins with one, so heading + reason +
// kFimPagar puts a blank line before the closing sentence.
const QString kCompensado = QStringLiteral("- Existem Pagamentos com Cheques já Compensados na Conta Bancária\r");
const QString kOutraCompra =
    QStringLiteral("- Existem Pagamentos Vinculados com outras Compras / Despesas  do Fornecedor\r");
const QString kRepassado = QStringLiteral("- Existem Pagamentos com Cheques de Clientes\r");

// The caller's text must end in a space because the supplier's name follows directly: "A Despesa
// do Fornecedor " gives "Atenção: A Despesa do Fornecedor FORNECEDOR UM". The two closing carriage
// returns leave a blank line before the first reason.
QString inicioPagar(const char* texto) {
    return QStringLiteral("Atenção: ") + QString::fromUtf8(texto) +
           QStringLiteral("FORNECEDOR UM\rencontra-se na seguinte Situação:\r\r");
}

class SituacaoChequePagarTest : public ContasPagarTest {
protected:
    struct Resposta {
        bool confirmado = false;
        QStringList mensagens;
        int cheques = -1;  // rows of the own-cheque grid while the gate stayed open
    };
    // Asks the gate about one document and returns what it decided. olha is optional and runs only
    // if the window comes up, so a check placed in it alone goes unnoticed when it does not.
    Resposta gate(const TituloPagarTeste& t, bool parcela, const std::function<void(Driver&)>& olha = {}) {
        tipo_documento = t.documento;
        fornecedor_selecionado = t.fornecedor;
        numero_documento = t.numero;
        serie_documento = t.serie;
        parcela_titulo = t.parcela;
        tipo_movimento_cheque = parcela ? QStringLiteral("Parcela Contas Pagar") : QStringLiteral("Compra/Despesa");
        confirmado = true;
        // Reading the messages also empties the list, so r.mensagens below holds only what this
        // opening said.
        mensagens();
        Resposta r;
        comJanelas([] { abreTela(QStringLiteral("frmcons_situacao_cheque_contas_pagar"), nullptr); },
                   {[&r, &olha](Driver& d) {
                       // The "cash only" case never gets here: no window comes up for it, and
                       // cheques keeps its -1.
                       r.cheques = d.controle<QTableView>(QStringLiteral("dbgcheques_emitidos"))->model()->rowCount();
                       if (olha) {
                           olha(d);
                       }
                   }});
        r.confirmado = confirmado;
        r.mensagens = mensagens();
        return r;
    }

public:
    // numero serves twice: as the cheque's key and, appended to 70, as its NUMERO_CHEQUE, so 3
    // gives 703. Customer 12 and supplier 30 are fixed. status goes into the SQL as it stands, so
    // it must not hold an apostrophe.
    void recebido(int numero, const char* status) {
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR, VENCIMENTO, TITULAR, "
                "CONTA, NUMERO_CHEQUE, FORNECEDOR) VALUES (1, " +
                std::to_string(numero) + ", 12, '" + status + "', 10, DATE '2024-07-01', 'MARIA', 3, 70" +
                std::to_string(numero) + ", 30)");
    }
};

TEST_F(SituacaoChequePagarTest, EachRefusalHasItsLinesAndEveryRowCountsNotOnlyTheFirst30) {
    struct Caso {
        const char* nome;
        TituloPagarTeste titulo;
        bool parcela;
        std::function<void(SituacaoChequePagarTest&, const TituloPagarTeste&)> prepara;
        QStringList mensagens;  // empty: the gate lets it through
        int cheques;
    };
    // Nothing clears the tables between cases, so each has its own document number (1 to 4) and
    // its own cheque numbers (1, 2, then 11 to 41).
    const std::vector<Caso> casos = {
        {"cash only", {.documento = QStringLiteral("DS"), .numero = 1}, false,
         [](SituacaoChequePagarTest& f, const TituloPagarTeste& t) {
             f.pagamentoPagar(t, 1, 100, kCaixa, kDinheiro);
         },
         {}, -1},
        {"cleared own cheque", {.documento = QStringLiteral("DS"), .numero = 2}, false,
         [](SituacaoChequePagarTest& f, const TituloPagarTeste& t) {
             f.chequeEmitido({.numero = 1, .status = QStringLiteral("Baixado")});
             f.pagamentoPagar(t, 1, 100, kBanco, kChequeEmitido, 1);
         },
         {inicioPagar("A Despesa do Fornecedor ") + kCompensado + kFimPagar}, 1},
        {"customer cheque passed on", {.documento = QStringLiteral("OC"), .numero = 3}, false,
         [](SituacaoChequePagarTest& f, const TituloPagarTeste& t) {
             // Only the passed-on customer cheque is a reason here: own cheque 2, given no status,
             // adds no line to the message but is the one row counted in the grid.
             f.chequeEmitido({.numero = 2, .numero_cheque = 902});
             f.pagamentoPagar(t, 1, 50, kBanco, kChequeEmitido, 2);
             f.recebido(1, "Repassado");
             f.pagamentoPagar(t, 2, 10, kCofre, kChequeCliente, 0, 1);
         },
         {inicioPagar("A Ordem de Compra do Fornecedor ") + kRepassado + kFimPagar}, 1},
        // 31 pending cheques paid the instalment; the one due last also paid the next one.
        {"31st cheque paid another instalment", {.documento = QStringLiteral("NF"), .numero = 4}, true,
         [](SituacaoChequePagarTest& f, const TituloPagarTeste& t) {
             TituloPagarTeste outra = t;
             outra.parcela = 2;
             f.tituloPagar(outra);
             // Makes cheques 11 to 41, due from 2024-07-02 to 2024-08-01, each for 1.
             for (int n = 1; n <= 31; ++n) {
                 f.chequeEmitido({.numero = 10 + n, .numero_cheque = 1000 + n, .valor = 1,
                                  .vencimento = QDate(2024, 7, 1).addDays(n)});
                 f.pagamentoPagar(t, n, 1, kBanco, kChequeEmitido, 10 + n);
             }
             // Cheque 41 is the one made at n = 31, so a check that stopped after 30 cheques in
             // due order would miss this second payment.
             f.pagamentoPagar(outra, 1, 1, kBanco, kChequeEmitido, 41);
         },
         {inicioPagar("A Parcela do Fornecedor ") + kOutraCompra + kFimPagar}, 31},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tituloPagar(c.titulo);
        c.prepara(*this, c.titulo);
        const Resposta r = gate(c.titulo, c.parcela);
        EXPECT_EQ(r.confirmado, c.mensagens.isEmpty());
        EXPECT_EQ(r.mensagens, c.mensagens);
        EXPECT_EQ(r.cheques, c.cheques);
    }
    // The same 31 cheques for the whole invoice: both instalments are this document's.
    TituloPagarTeste nota{.documento = QStringLiteral("NF"), .numero = 4};
    // Relies on the rows the last case left, so it has to stay after the loop.
    EXPECT_TRUE(gate(nota, false).confirmado);
}

// The gate that stays open shows who the supplier is, each value under its caption.
TEST_F(SituacaoChequePagarTest, TheHeaderShowsTheSuppliersData) {
    executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9301, 'LONDRINA', 'PR')");
    executa("UPDATE CAD_PESSOA SET FANTASIA = 'UM DISTRIBUIDOR', FONE_01 = '4333334444', FAX = '4333335555', "
            "ENDERECO = 'AV. BRASIL, 500', BAIRRO = 'CENTRO', CIDADE = 9301, CNPJ_CPF = '12.345.678/0001-90' "
            "WHERE CADASTRO = 30");
    const TituloPagarTeste t{.documento = QStringLiteral("DS"), .numero = 5};
    tituloPagar(t);
    // A cleared cheque makes the gate refuse, which is what keeps the window up; if the document
    // were let through, the callback would not run and cabecalho would stay empty.
    chequeEmitido({.numero = 1, .status = QStringLiteral("Baixado")});
    pagamentoPagar(t, 1, 100, kBanco, kChequeEmitido, 1);
    QStringList cabecalho;
    gate(t, false, [&cabecalho](Driver& d) {
        for (const char* nome :
             {"lblfornecedor", "lblfantasia", "lblfone_01", "lblfax", "lblendereco", "lblcidade", "lblcnpj_cpf"}) {
            cabecalho << d.controle<QLabel>(QString::fromLatin1(nome))->text();
        }
    });
    EXPECT_EQ(cabecalho, (QStringList{QStringLiteral("FORNECEDOR UM"), QStringLiteral("UM DISTRIBUIDOR"),
                                      QStringLiteral("4333334444"), QStringLiteral("4333335555"),
                                      QStringLiteral("AV. BRASIL, 500 CENTRO"), QStringLiteral("LONDRINA - PR"),
                                      QStringLiteral("12.345.678/0001-90")}));
}

// While the gate stays open a double click on an own cheque opens that cheque and on a passed-on
// customer cheque that one; each reloads the lists and puts the gate's own document back in hand.
TEST_F(SituacaoChequePagarTest, ADoubleClickOpensTheChequeAndReloads) {
    TituloPagarTeste t{.documento = QStringLiteral("DS"), .numero = 5};
    tituloPagar(t);
    // Document 5 and cheques 7 and 3 all differ, so a number seen in numero_documento tells whose
    // key it is.
    chequeEmitido({.numero = 7, .valor = 10, .status = QStringLiteral("Baixado")});
    pagamentoPagar(t, 1, 10, kBanco, kChequeEmitido, 7);
    recebido(3, "Repassado");
    pagamentoPagar(t, 2, 10, kCofre, kChequeCliente, 0, 3);
    int emitidoAberto = 0;
    int recebidoAberto = 0;
    // Stands in for the cheque's window while it is in scope. It notes the key it was opened with
    // and raises the amount from 10 to 25, so a list that is not read again would still total
    // 10,00.
    TelaQueResponde telaEmitido(QStringLiteral("frmmov_cheque_emitido"), [&] {
        emitidoAberto = numero_documento;
        executa("UPDATE MOV_CHEQUE_EMITIDO SET VALOR = 25 WHERE NUMERO = 7");
    });
    TelaQueResponde telaRecebido(QStringLiteral("frmmov_cheque_recebido"), [&] { recebidoAberto = numero_documento; });
    // Acts on the first row. The events go to the viewport, since that is the widget in which an
    // item view takes mouse input.
    const auto duploClique = [](Driver& d, const char* grade) {
        auto* g = d.controle<QTableView>(QString::fromLatin1(grade));
        const QRect r = g->visualRect(g->model()->index(0, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    };
    tipo_documento = t.documento;
    fornecedor_selecionado = t.fornecedor;
    numero_documento = t.numero;
    serie_documento = t.serie;
    parcela_titulo = 0;
    tipo_movimento_cheque = QStringLiteral("Compra/Despesa");
    QString totalDepois;
    std::vector<QString> chaveDepois;
    comJanelas([] { abreTela(QStringLiteral("frmcons_situacao_cheque_contas_pagar"), nullptr); },
               {[&](Driver& d) {
                   duploClique(d, "dbgcheques_emitidos");
                   QCoreApplication::processEvents();
                   // Read before the second double click, so it shows the reload after the own
                   // cheque alone.
                   totalDepois = d.controle<QLabel>(QStringLiteral("lbltotal"))->text();
                   duploClique(d, "dbgcheques_repassados");
                   QCoreApplication::processEvents();
                   chaveDepois = {tipo_documento, QString::number(fornecedor_selecionado),
                                  QString::number(numero_documento), serie_documento};
               }});
    mensagens();
    EXPECT_EQ(emitidoAberto, 7);
    EXPECT_EQ(recebidoAberto, 3);
    EXPECT_EQ(totalDepois, QStringLiteral("25,00")) << "the cheques are reloaded";
    EXPECT_EQ(chaveDepois, (std::vector<QString>{"DS", "30", "5", "1"}));
    EXPECT_FALSE(confirmado);
}

}  // namespace
}  // namespace zx::test
