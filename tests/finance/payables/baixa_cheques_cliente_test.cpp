// Customers' cheques passed on to the supplier through the payables desk's dialog, when the
// cheques are worth more than the titles take: the clerk saw the change, the titles are paid
// off and every cheque goes to the supplier whole; only a leftover the grid did not show (a
// title paid at another workstation meanwhile) refuses the run.

#include "finance/payables/fixture_pagar.h"

#include "finance/payables/baixa_titulos_pagar.h"

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zx::test {
namespace {

// The desk's pending rows of supplier 30 in number order, every one marked: the dialog's
// "Total à Pagar" is what they owe.
class GradeFornecedor {
public:
    // Reads the titles once, at construction, so titles must be inserted before the object is
    // made. What changes in the database afterwards does not reach ds by itself, which is what the
    // second test builds on.
    GradeFornecedor() : prov_(dm->Firebird, "MOV_CONTAS_PAGAR") {
        // The order decides which title the cheques reach first. With titles 1 and 2 pending,
        // title 1 is paid before title 2, and the rows expected per title rest on that.
        prov_.setSql("SELECT * FROM PRO_MOV_CONTAS_PAGAR('Pendente Fornecedor', 1, NULL, 30, NULL, NULL, NULL) "
                     "ORDER BY DOCUMENTO DESC, NUMERO");
        ds.setProvider(&prov_);
        ds.open();
        // The mark is posted into the dataset row by row; nothing here sends it on to the
        // database.
        for (ds.first(); !ds.eof(); ds.next()) {
            ds.edit();
            ds.fieldByName("SELECIONA_REGISTRO") = QStringLiteral("2");
            ds.post();
        }
        // The loop ends past the last row, so the cursor is put back on the first one before the
        // dialog is given the dataset.
        ds.first();
    }
    db::ClientDataSet ds;

private:
    db::Provider prov_;
};

class BaixaChequesClienteTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip in the base set-up only returns from that function. Without
        // this test the inserts below would go on against a fixture that was never made ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Empties the list of messages: the tests compare the whole list, so one left over from
        // the set-up would fail them.
        mensagens();
        for (const char* t : {"frmmov_contas_pagar", "frmmov_contas_pagar_baixa_titulo_com_cheque_recebido"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        // The cheques below all name bank 1, and the F4 test expects this name to be filled in
        // from it.
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        host_.setWindowTitle(QStringLiteral("Contas a Pagar"));
    }

    // Lets each case of a table number its titles and cheques from 1 again. The payment rows go
    // first because they name both the title and the cheque they belong to.
    void limpa() {
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
    }

    // Gives back the record it inserted, so that the test can later ask for the rows and the
    // balance of that same title. Fields not set here keep the defaults of TituloPagarTeste.
    TituloPagarTeste titulo(int numero, double valor) {
        TituloPagarTeste t;
        t.numero = numero;
        t.valor = valor;
        t.referencia = QStringLiteral("NF %1").arg(numero);
        tituloPagar(t);
        return t;
    }

    // The pending customers' cheque `numero` (cheque number 900 + numero) held in account 3.
    void chequeCliente(int numero, double valor) {
        // Bank, branch and account are the same for all the cheques, so the cheque number alone
        // tells them apart. FORNECEDOR is left out and stays null until the cheque is passed on,
        // which the tests check. std::to_string writes six decimals: 120 goes in as 120.000000.
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
                "CLIENTE, STATUS, VALOR, VENCIMENTO, TITULAR, CONTA) VALUES (1, " +
                std::to_string(numero) + ", 1, '0001', '123', " + std::to_string(900 + numero) +
                ", 12, 'Pendente', " + std::to_string(valor) + ", DATE '2024-07-01', 'MARIA', 3)");
    }

    // The clerk types the cheques 1..n and the discount, notes the change shown, then "Gravar";
    // `antes` runs just before "Gravar".
    bool passa(GradeFornecedor& g, int cheques, const QString& desconto, QString& troco,
               const std::function<void()>& antes = {}) {
        // Stays false unless the dialog's call reports that it saved, so a refused run comes back
        // as false.
        bool gravou = false;
        comJanelas([&] { gravou = static_cast<bool>(pagar::baixa_titulos_pagar_cheque_cliente(&host_, g.ds)); },
                   {[&](Driver& p) {
                       // Cheques 1..n must already be stored by chequeCliente, since number i is
                       // typed as 900 + i. Only the four fields that identify a cheque are typed;
                       // its value comes from the stored record, as the totals show.
                       for (int i = 1; i <= cheques; ++i) {
                           EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                                        {{"BANCO", QStringLiteral("1")},
                                                         {"AGENCIA", QStringLiteral("0001")},
                                                         {"NUMERO_CONTA", QStringLiteral("123")},
                                                         {"NUMERO_CHEQUE", QString::number(900 + i)}}));
                       }
                       // An empty discount leaves the field untouched instead of typing nothing
                       // into it.
                       if (!desconto.isEmpty()) {
                           p.digita(QStringLiteral("edtdesconto"), desconto);
                       }
                       // Has to be read here, while the dialog is still open and before "Gravar".
                       // In the case with a discount it is still empty at this point, although
                       // 10.00 of the cheque is left over in the end.
                       troco = p.texto(QStringLiteral("edttroco"));
                       // Runs after the change was read, so `troco` keeps what the clerk saw
                       // before anything was altered from outside.
                       if (antes) {
                           antes();
                       }
                       p.clica(QStringLiteral("btngravar"));
                   }});
        return gravou;
    }

    // VALOR_PAGO|DESCONTO_CONCEDIDO|CHEQUE_RECEBIDO of a title's rows.
    QStringList linhasTitulo(const TituloPagarTeste& t) {
        // One string per payment row, in the order written. A title paid by two cheques gives two,
        // such as "10|0|1" and "20|0|2"; a title without payments gives an empty list. The number
        // alone is enough to find it, as no two titles of a test share one.
        return linhas(QStringLiteral("SELECT VALOR_PAGO, DESCONTO_CONCEDIDO, CHEQUE_RECEBIDO FROM MOV_IT_CONTAS_PAGAR "
                                     "WHERE NUMERO = %1 ORDER BY SEQ")
                          .arg(t.numero));
    }

    QDialog host_;
};

TEST_F(BaixaChequesClienteTest, ChequesWorthMoreThanTheTitlesPayThemOffAndAllPassOnWhole) {
    // Title i + 1 is made from titulos[i] and checked against linhas[i], so both vectors must have
    // the same length. Cheque i + 1 comes from cheques[i].
    struct Caso {
        const char* nome;
        std::vector<double> titulos;
        std::vector<double> cheques;
        QString desconto;
        QString troco;                    // as the dialog showed it
        std::vector<QStringList> linhas;  // per title
        const char* aviso;                // what the run says it settled
    };
    // In the second case cheque 1 of 60.00 pays the 50.00 of title 1 and 10.00 of title 2; cheque
    // 2 pays the other 20.00 and keeps 20.00 of its 40.00 as change. In the third, 10.00 off
    // leaves 90.00 to pay, so the notice says R$ 90,00 although the cheque is worth 100.00.
    const std::vector<Caso> casos = {
        {"120.00 over 100.00", {100}, {120}, {}, QStringLiteral("20,00"), {{"100|0|1"}},
         "Atenção: Pagamento Gravado com Sucesso: 1 Título(s) (Nº 1/1), R$ 100,00, Cheque do Cliente Nº 901 de "
         "MARIA."},
        {"60.00 and 40.00 over 50.00 and 30.00",
         {50, 30},
         {60, 40},
         {},
         QStringLiteral("20,00"),
         {{"50|0|1"}, {"10|0|1", "20|0|2"}},
         "Atenção: Pagamento Gravado com Sucesso: 2 Título(s) (Nº 1/1, 2/1), R$ 80,00, Cheque do Cliente Nº 901 de "
         "MARIA, Cheque do Cliente Nº 902 de MARIA."},
        {"100.00 with 10.00 off over 100.00", {100}, {100}, QStringLiteral("10,00"), {}, {{"90|10|1"}},
         "Atenção: Pagamento Gravado com Sucesso: 1 Título(s) (Nº 1/1), R$ 90,00, Desconto R$ 10,00, Cheque do "
         "Cliente Nº 901 de MARIA."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        std::vector<TituloPagarTeste> ts;
        for (std::size_t i = 0; i < c.titulos.size(); ++i) {
            ts.push_back(titulo(static_cast<int>(i) + 1, c.titulos[i]));
        }
        for (std::size_t i = 0; i < c.cheques.size(); ++i) {
            chequeCliente(static_cast<int>(i) + 1, c.cheques[i]);
        }
        // Made only now, as its constructor reads the titles inserted above.
        GradeFornecedor g;
        QString troco;
        EXPECT_TRUE(passa(g, static_cast<int>(c.cheques.size()), c.desconto, troco));
        EXPECT_EQ(troco, c.troco);
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.aviso)});
        for (std::size_t i = 0; i < ts.size(); ++i) {
            EXPECT_EQ(linhasTitulo(ts[i]), c.linhas[i]) << "title " << i + 1;
            EXPECT_EQ(saldoPagar(ts[i]), QStringLiteral("0|0")) << "title " << i + 1;
        }
        // DISTINCT folds the cheques into one line only if they agree in all three columns. With
        // two cheques, one left pending or given another date would add a second line and fail the
        // comparison.
        EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT STATUS, FORNECEDOR, DATA_CHEQUE_REPASSADO FROM "
                                        "MOV_CHEQUE_RECEBIDO")),
                  QStringList{QStringLiteral("Repassado|30|2024-06-20")});
        confereContas();
    }
}

// The grid showed 200.00 owed; a title of 100.00 is paid at another workstation before
// "Gravar": 50.00 of the cheque would go to the supplier for nothing, so nothing is written.
TEST_F(BaixaChequesClienteTest, ALeftOverTheGridDidNotShowRefusesTheRunWhole) {
    const TituloPagarTeste a = titulo(1, 100);
    const TituloPagarTeste b = titulo(2, 100);
    chequeCliente(1, 150);
    // Takes its picture of both titles while they are still open, 200.00 in all; the payment made
    // below does not alter it.
    GradeFornecedor g;
    QString troco;
    EXPECT_FALSE(passa(g, 1, {}, troco, [] {
        // A separate connection with the same parameters plays the other workstation, so the
        // payment does not pass through the connection the desk is using.
        db::Connection outra(dm->Firebird.params());
        outra.connect();
        // Both halves of a payment are written, this row and the balances below; with one alone,
        // title 2 would show 100.00 paid and still owe it, or the reverse.
        outra.execute("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
                      "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO) "
                      "VALUES (1, 'NF', 30, 2, '1', 1, 1, DATE '2024-06-20', 100, 0, 0, 1, 1)");
        outra.execute("UPDATE MOV_CONTAS_PAGAR SET SALDO = 0, SALDO_LIQUIDO = 0, ULTIMA_DATA_PAGAMENTO = "
                      "DATE '2024-06-20' WHERE NUMERO = 2");
        outra.disconnect();
    }));
    // The cheque of 150.00 was below the 200.00 shown, so the clerk saw no change. With title 2
    // paid, only 100.00 is owed and 50.00 is left over, which nobody was shown.
    EXPECT_EQ(troco, QString());
    EXPECT_EQ(mensagens(), QStringList{"Atenção: O Título do Fornecedor foi Alterado por outro Usuário enquanto a "
                                       "Baixa era feita. Os Dados serão Recarregados. Verifique..."});
    // Title 1 was still open and the cheque would have covered it, yet it gets no row either: the
    // run is refused whole. The zero balance of title 2 comes from the other connection.
    EXPECT_TRUE(linhasTitulo(a).isEmpty());
    EXPECT_EQ(saldoPagar(a), QStringLiteral("100|100"));
    EXPECT_EQ(saldoPagar(b), QStringLiteral("0|0"));
    // COALESCE turns the null supplier into 0, so the line shows a cheque still pending and given
    // to nobody.
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, COALESCE(FORNECEDOR, 0) FROM MOV_CHEQUE_RECEBIDO")),
              QStringList{QStringLiteral("Pendente|0")});
    confereContas();
}

// F4 in the bank column looks up the pending customers' cheques and fills the row from the one
// chosen; Delete asks and takes a stored row out, the totals following; the rows then carry the
// cheque's account, the company's form for customers' cheques and no interest.
TEST_F(BaixaChequesClienteTest, F4TakesAPendingChequeDeleteTakesOneOutAndTheRowsCarryItsAccountAndForm) {
    const TituloPagarTeste t = titulo(1, 100);
    chequeCliente(1, 40);
    // Read from the company's record instead of fixed here, so the expected payment row follows
    // whatever the fixture has set, with 0 standing for none.
    const QString forma =
        linhas(QStringLiteral("SELECT COALESCE(FORMA_PAGAMENTO_CHEQUE_CLIENTE, 0) FROM CAD_EMPRESA WHERE CADASTRO = 1"))
            .value(0);
    GradeFornecedor g;
    // Gathers what is seen at four moments: the lookup just opened, the row it filled, the totals
    // with two cheques, and the state after Delete. They are compared together once the dialog has
    // closed.
    QStringList visto;
    bool gravou = false;
    comJanelas([&] { gravou = static_cast<bool>(pagar::baixa_titulos_pagar_cheque_cliente(&host_, g.ds)); },
               {[&](Driver& p) {
                   auto* grade = p.controle<QTableView>(QStringLiteral("dbcheques"));
                   // The model leads to the dialog's own dataset, so the steps below read and
                   // store the very rows the dialog works on.
                   auto* m = static_cast<ui::ModeloGrade*>(grade->model());
                   db::ClientDataSet& ds = m->dataSet();
                   grade->setFocus();
                   // The current cell must be in the bank column of the last row, where a new
                   // cheque is entered, because F4 is tried from that column.
                   grade->setCurrentIndex(m->index(m->rowCount() - 1, m->colunaDoCampo("BANCO")));
                   // Stale values put in on purpose: the lookup must clear both when it opens, so
                   // the first entry of `visto` ends in an empty text and 0 instead of "antes" and
                   // 99.
                   texto_retorno = QStringLiteral("antes");
                   codigo_retorno = 99;
                   // F4 opens a second window from inside the first, so its steps need a
                   // comJanelas of their own. They read the globals before Return chooses, since
                   // the choice may change them.
                   comJanelas([&] { p.tecla(Qt::Key_F4); },
                              {[&](Driver& consulta) {
                                  visto << filtro_relatorio + u'|' + texto_retorno + u'|' +
                                               QString::number(codigo_retorno);
                                  consulta.foca(QStringLiteral("dbconsulta"));
                                  consulta.tecla(Qt::Key_Return);
                              }});
                   QStringList v;
                   for (const char* campo : {"NUMERO", "BANCO", "NOME_BANCO", "AGENCIA", "NUMERO_CONTA",
                                             "NUMERO_CHEQUE", "VENCIMENTO", "VALOR", "TITULAR"}) {
                       v << ds.fieldByName(campo).asString();
                   }
                   visto << v.join(u'|');
                   ui::Janela::executa([&] { ds.post(); });
                   // Inserted only after the lookup, so that cheque 1 was the one pending cheque
                   // Return could take.
                   chequeCliente(2, 70);
                   EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                                {{"BANCO", QStringLiteral("1")},
                                                 {"AGENCIA", QStringLiteral("0001")},
                                                 {"NUMERO_CONTA", QStringLiteral("123")},
                                                 {"NUMERO_CHEQUE", QStringLiteral("902")}}));
                   // 40.00 and 70.00 make 110,00 against the 100.00 owed, hence a change of 10,00.
                   visto << p.texto(QStringLiteral("edttotal_cheques")) + u'|' + p.texto(QStringLiteral("edttroco"));
                   // Delete on the second cheque's row, answered "Sim".
                   ui::Janela::executa([&] {
                       // A row still being edited or inserted is dropped first, so that the search
                       // below starts from stored rows.
                       if (ds.state() != db::ClientDataSet::State::Browse) {
                           ds.cancel();
                       }
                   });
                   ui::FonteDados::avisaMudanca(ds);
                   QCoreApplication::processEvents();
                   // ASSERT returns from this lambda alone: if cheque 2 is missing, the steps stop
                   // here and neither Delete nor "Gravar" is reached.
                   ASSERT_TRUE(ds.locate("NUMERO", {db::Value(2)}));
                   p.foca(QStringLiteral("dbcheques"));
                   // recNo counts from 1 and the model's rows from 0, so record 2 is row 1.
                   grade->setCurrentIndex(m->index(ds.recNo() - 1, m->colunaDoCampo("AGENCIA")));
                   // The answer has to be waiting before the key is pressed, because Delete asks
                   // its question at once.
                   messages().answers.push_back(true);
                   p.tecla(Qt::Key_Delete);
                   // Read through a second cursor, the new row Delete appended (empty) among them.
                   QStringList numeros;
                   db::ClientDataSet lista;
                   // The clone has a position of its own; walking `ds` itself would move the
                   // dialog's current row.
                   lista.cloneCursor(ds);
                   for (lista.first(); !lista.eof(); lista.next()) {
                       numeros << lista.fieldByName("NUMERO").asString();
                   }
                   visto << numeros.join(u',') + u'|' + p.texto(QStringLiteral("edttotal_cheques")) + u'|' +
                                p.texto(QStringLiteral("edttroco"));
                   p.clica(QStringLiteral("btngravar"));
               }});
    EXPECT_TRUE(gravou);
    // In the last entry "1," is cheque 1 followed by the empty number of the new row. The total is
    // back to 40,00, and there is no change because that is less than the 100.00 owed.
    EXPECT_EQ(visto, (QStringList{QStringLiteral("PENDENTE||0"),
                                  QStringLiteral("1|1|BANCO DO BRASIL|0001|123|901|2024-07-01|40|MARIA"),
                                  QStringLiteral("110,00|10,00"), QStringLiteral("1,|40,00|")}));
    const QStringList avisos = mensagens();
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_EQ(avisos.front(), QStringLiteral("Confirmação: Desejas Realmente Excluir o Registro ?"));
    // Account 3 is the one the cheque was stored with, and the last column is the cheque's own
    // number. Neither was typed in the dialog.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, "
                                    "FORMA_PAGAMENTO, CHEQUE_RECEBIDO FROM MOV_IT_CONTAS_PAGAR WHERE NUMERO = %1")
                         .arg(t.numero)),
              QStringList{"1|2024-06-20|40|0|0|3|" + forma + "|1"});
    EXPECT_EQ(saldoPagar(t), QStringLiteral("60|60"));
    // Cheque 2 was typed and then taken out, so it must still be pending, free to be used again.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO")),
              (QStringList{"1|Repassado", "2|Pendente"}));
    confereContas();
}

}  // namespace
}  // namespace zx::test
