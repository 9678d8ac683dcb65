// A title settled at a till that issues non-fiscal receipts: the settlement window prints the
// receipt on the simulated printer before it saves, the till records it and hands it to the
// server, and the payment row names it.
#include "pos/impressora_simulada_teste.h"

#include "app/pos/comprovante_nao_fiscal.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "finance/receivables/umov_contas_receber.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/fixture_receber.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/consultas.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <filesystem>
#include <functional>
#include <memory>

namespace zx::test {
namespace baixa_titulo_comprovante {

// Column positions in the receivables settlement grid, which must follow the order of its model.
// The payables grid has other positions, so its test uses its own numbers. The enum is unscoped so
// that its values pass as plain int.
enum ColunaBaixaCnf { kCnfDesconto = 3, kCnfValorPago = 4, kCnfConta = 6, kCnfForma = 8 };

// The five calls that make up one receipt, in printing order. Passed to chamadas(), the list picks
// these out of the journal, so other calls to the printer do not disturb the comparisons.
const QStringList kCnfBematech{
    QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD"),
    QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD"),
    QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD"),
    QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD"),
    QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD")};

// Till 007 of company 1 beside the server (its own database holding the customer 12 and the
// supplier 30; its cash account 1, its clerk choosing each settlement's account), printing settlement receipts on a simulated Bematech MP-4200 TH FI under the
// totalisers "01" (receivables) and "02" (payables).
class CaixaComprovante {
public:
    // The order of the steps matters: the database is copied and connected, its rows are inserted,
    // the till's dataset is opened on them, and only then are the receipt functions registered and
    // the printer started.
    explicit CaixaComprovante(const std::string& pasta,
                              const QString& modelo = QStringLiteral("MP-4200 TH FI"))
        : caixa_(pasta + "/baixa_comprovante_caixa.fdb") {
        pausa_final_barra_progresso = 0;
        // copy_file throws when the target already exists. A test that builds a second till in the
        // same folder must therefore destroy the first one before, since the destructor removes
        // this file.
        std::filesystem::copy_file(
            (pastaModelo() + QStringLiteral("/FRENTE_CAIXA.FDB")).toStdString(), caixa_);
        // The data module is a global that the program's code reads. This object owns it from here
        // until the destructor deletes it and sets the pointer to null.
        dm_frente_caixa = new Tdm_frente_caixa;
        dm_frente_caixa->Firebird.setParams(paramsFor(caixa_));
        dm_frente_caixa->Firebird.connect();
        numero_caixa = QStringLiteral("007");
        // These names are what the expected opening calls carry: person 12 for receivables and
        // person 30 for payables.
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (1, 'LOJA DO CAIXA')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (12, 'MARIA DAS DORES')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (30, 'FORNECEDOR UM')");
        // The totalisers '01' and '02' come back as the first argument of the registering call.
        // CADASTRO 7 has to agree with the till number "007" set above and with the parameter
        // given below.
        executa(
            "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, EMITE_COMPROVANTE_NAO_FISCAL, "
            "INDICE_CNF_CONTAS_RECEBER, INDICE_CNF_CONTAS_PAGAR, CONTA, TIPO_CONTROLE_FINANCEIRO_PDV) VALUES "
            "(1, 7, '2', '01', '02', 1, 'Permite Selecionar Conta / Forma de Pagamento na Baixa de Títulos')");
        // The parameters are set and the dataset opened only after the insert. Opened earlier, it
        // would hold no row for this till and so none of its receipt settings.
        dm_frente_caixa->CAD_FRENTE_CAIXA.param("EMPRESA") = 1;
        dm_frente_caixa->CAD_FRENTE_CAIXA.param("CADASTRO") = 7;
        dm_frente_caixa->cdsfrente_caixa.open();
        usa_impressora_fiscal = QStringLiteral("Sim");
        // Fills in the receipt functions that the settlement windows call through global pointers.
        // The destructor sets those pointers back to null.
        ecf::registra_comprovante_nao_fiscal();
        // The counter lasts for the whole process, so every printer gets a folder of its own
        // ("baixa_cnf_1", "baixa_cnf_2") even when two tills share the same test folder.
        static int n = 0;
        impressora = std::make_unique<ImpressoraSimuladaTeste>(
            QString::fromStdString(pasta) + QStringLiteral("/baixa_cnf_") + QString::number(++n),
            QStringLiteral("BEMATECH"), modelo);
        // The printer's clock is set to the test's fixed day, so it does not depend on the day the
        // tests run. The receipts are expected under the year 2024.
        impressora->sim.define_relogio(QDateTime(ContasReceberTest::kHoje, QTime(10, 0)));
    }
    // The printer goes first, while the till's data module still exists. The globals are then put
    // back so that later tests run as if there were no till, and the module is deleted before the
    // file, because its connection holds the database open.
    ~CaixaComprovante() {
        impressora.reset();
        zx::abre_comprovante_nao_fiscal = nullptr;
        zx::emite_comprovante_nao_fiscal_baixa_titulo = nullptr;
        usa_impressora_fiscal.clear();
        // Cleared together with the two pointers, so that the next till's registration starts from
        // the beginning.
        ecf::registro_comprovante_nao_fiscal = false;
        tipo_documento_cupom.clear();
        delete dm_frente_caixa;
        dm_frente_caixa = nullptr;
        numero_caixa.clear();
        // With an error code, remove reports a failure without throwing, and an exception must not
        // leave a destructor.
        std::error_code ec;
        std::filesystem::remove(caixa_, ec);
    }
    // Runs on the till's own connection, which is separate from the server connection that
    // comprovantes_servidor() reads.
    void executa(const std::string& sql) {
        db::Statement st(dm_frente_caixa->Firebird, sql);
        st.execute();
    }

    // Public because the tests set faults on the simulator and read its calls through it. It is
    // replaced only along with the whole till.
    std::unique_ptr<ImpressoraSimuladaTeste> impressora;

private:
    std::string caixa_;
};

// The receipts on the server: till, year, number, kind, person, payment condition, amount and
// amount received.
QStringList comprovantes_servidor() {
    // Each row comes back as one line with its fields joined by "|", and the tests pick fields by
    // position: 2 is the receipt number, 3 the kind, 5 the payment condition. The join gives one
    // line per payment condition, so counting lines counts receipts only while each has a single
    // condition. The order by number makes last() the newest receipt.
    return linhas_consulta(
        dm->Firebird,
        QStringLiteral(
            "SELECT C.CAIXA, C.ANO, C.NUMERO, C.TIPO_DOCUMENTO, C.CLIENTE, P.CONDICAO_PAGAMENTO, "
            "P.VALOR, "
            "P.VALOR_RECEBIDO FROM MOV_CUPOM_FISCAL C JOIN MOV_CUPOM_FISCAL_CONDICAO_PAGTO P "
            "ON P.EMPRESA = C.EMPRESA AND P.CAIXA = C.CAIXA AND P.ANO = C.ANO AND P.NUMERO = "
            "C.NUMERO "
            "ORDER BY C.NUMERO"));
}

// A cell of the grid's last row typed as the user does.
void digita_celula(Driver& d, const QString& grade, int coluna, const QString& texto) {
    // The text goes through the model's edit role, as a cell editor would commit it, so the grid's
    // own handling of a changed value takes place.
    QTableView* g = d.controle<QTableView>(grade);
    const int linha = g->model()->rowCount() - 1;
    g->setFocus();
    // The current cell is moved before writing, so that the row being edited is also the grid's
    // current row, as it is for a user.
    g->setCurrentIndex(g->model()->index(linha, coluna));
    // An ASSERT inside a helper returns from the helper only. The test goes on after a refused
    // value, with the failure recorded.
    ASSERT_TRUE(g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole));
}

class BaixaTituloComprovanteTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that method. Without this
        // check the till would be built on a database that may not be there.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        direitos(QStringLiteral("frmmov_contas_receber_baixa_titulo"), true, true, true);
        baixa_gravada = false;
        // The till comes last because it works in the folder and beside the server that the base
        // fixture has prepared.
        caixa_ = std::make_unique<CaixaComprovante>(tempDir());
        impressora_ = caixa_->impressora.get();
    }
    void TearDown() override {
        // The till is taken down before the base fixture, in the reverse of the order in SetUp.
        caixa_.reset();
        ContasReceberTest::TearDown();
    }

    // The settlement window takes its title from global variables and not from arguments, so all
    // of them must be set before the window is created.
    std::unique_ptr<QDialog> abre(const TituloTeste& t, double taxa) {
        documento_referencia = t.caixa;
        tipo_documento = t.documento;
        cliente_selecionado = t.cliente;
        numero_documento = t.numero;
        serie_documento = t.serie;
        parcela_titulo = t.parcela;
        data_pagamento = kHoje;
        // The rate is a monthly percentage: with 3, a title of 100 that is 10 days late gets 100 x
        // 3% x 10/30 = 1,00 of interest, the figure the interest case expects.
        valor_juros_calculado = taxa;
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_baixa_titulo"));
        EXPECT_NE(j, nullptr);
        j->show();
        // Lets the window finish the work queued by its showing before the driver types into it.
        QCoreApplication::processEvents();
        return j;
    }
    static void celula(Driver& d, int coluna, const QString& texto) {
        digita_celula(d, QStringLiteral("dbit_contas_receber"), coluna, texto);
    }
    // The payment rows of one title in the order they were made. The receipt's three columns come
    // last, and a column without a value reads as "<null>".
    QStringList baixas(int numero = 1) {
        return linhas(
            QStringLiteral("SELECT VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, COMPROVANTE_CAIXA, "
                           "COMPROVANTE_ANO, COMPROVANTE_NUMERO FROM MOV_IT_CONTAS_RECEBER "
                           "WHERE NUMERO = %1 ORDER BY SEQ")
                .arg(numero));
    }
    QStringList comprovantesServidor() { return comprovantes_servidor(); }

    std::unique_ptr<CaixaComprovante> caixa_;
    // A shortcut into caixa_ that owns nothing. It is valid only until caixa_ is replaced, so a
    // test that builds another till must go through caixa_->impressora.
    ImpressoraSimuladaTeste* impressora_ = nullptr;
};

// The row's amount, interest and discount reach the receipt as the title amount, the amount
// paid and the closing's adjustments; the receipt is on the server and the row names it.
TEST_F(BaixaTituloComprovanteTest, TheSavedSettlementCarriesTheReceiptPrintedAndRecordedForIt) {
    empresa("DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5");
    // The item is registered as text with decimals ("100,00"), while the closing and the payment
    // are given in cents. "D" carries a discount in the last field, "A" an addition in the one
    // before it. Discount: 100 - 10 = 90, so 1000 and 9000. Interest: 100 + 1 = 101, so 100 and
    // 10100.
    struct Caso {
        const char* nome;
        int vencido_ha;
        const char* desconto;  // typed; null: the proposed row as it is
        QStringList chamadas;
        const char* baixa;      // VALOR_PAGO|JUROS_PAGO|DESCONTO_CONCEDIDO
        const char* pagamento;  // the receipt's cash row: VALOR|VALOR_RECEBIDO
    } const casos[] = {
        {"desconto",
         0,
         "10",
         {QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD(|MARIA DAS DORES|)"),
          QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(01|100,00)"),
          QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(D|$|0|1000)"),
          QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD(Dinheiro|9000|1|)"),
          QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD()")},
         "90|0|10",
         "90|90"},
        {"juros",
         10,
         nullptr,
         {QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD(|MARIA DAS DORES|)"),
          QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(01|100,00)"),
          QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(A|$|100|0)"),
          QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD(Dinheiro|10100|1|)"),
          QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD()")},
         "101|1|0",
         "101|101"},
    };
    // It serves both as the number of each new title and as the count of receipts expected so far,
    // because those of earlier cases stay on the server.
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the second case would also see the five calls of the first.
        impressora_->sim.limpa_diario();
        TituloTeste t;
        t.numero = ++numero;
        t.vencimento = kHoje.addDays(-c.vencido_ha);
        titulo(t);
        auto j = abre(t, 3);
        Driver d(j.get());
        if (c.desconto) {
            celula(d, kCnfDesconto, QString::fromLatin1(c.desconto));
        }
        // The account and the payment form are typed on each settlement because the till is set up
        // to let the clerk choose them.
        celula(d, kCnfConta, QString::number(kCaixa));
        celula(d, kCnfForma, QString::number(kDinheiro));
        // Throws away the boxes shown so far, so the next check sees only what saving shows. A
        // settlement saved here shows none.
        mensagens();
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_TRUE(baixa_gravada);
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(impressora_->chamadas(kCnfBematech), c.chamadas);
        // Moved to the server with the till's data; the till keeps nothing.
        const QStringList servidor = comprovantesServidor();
        // Stops the test before last() would be called on an empty list.
        ASSERT_EQ(servidor.size(), numero);
        const QStringList r = servidor.last().split(QLatin1Char('|'));
        EXPECT_EQ(r.mid(0, 2), (QStringList{QStringLiteral("007"), QStringLiteral("2024")}));
        // From the kind onwards the fields are fixed. The receipt number in r[2] is left out here
        // because the test does not foresee it.
        EXPECT_EQ(r.mid(3),
                  (QStringList{QStringLiteral("CN"), QStringLiteral("12"), QStringLiteral("1")} +
                   QString::fromLatin1(c.pagamento).split(QLatin1Char('|'))));
        EXPECT_EQ(linhas_consulta(dm_frente_caixa->Firebird,
                                  QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
                  QStringList{QStringLiteral("0")});
        // The payment row must carry the very number read from the server, which ties the two
        // records together whatever that number is.
        EXPECT_EQ(baixas(t.numero),
                  QStringList{QString::fromLatin1(c.baixa) + QStringLiteral("|007|2024|") + r[2]});
        // Both balances reach zero and the date of payment is filled in. In the discount case this
        // takes 90 paid plus 10 discounted.
        EXPECT_EQ(saldoTitulo(t), QStringLiteral("0|0|2024-06-20"));
    }
    confereContas();
}

// A printer that does not answer the opening stops the save: nothing is stored, the window
// stays with what was typed, and a later "Gravar" prints and saves once.
TEST_F(BaixaTituloComprovanteTest, APrinterThatDoesNotOpenTheReceiptSavesNothingUntilItDoes) {
    TituloTeste t;
    titulo(t);
    auto j = abre(t, 2);
    Driver d(j.get());
    celula(d, kCnfConta, QString::number(kCaixa));
    celula(d, kCnfForma, QString::number(kDinheiro));
    // The fault counts for one call, so the first opening gets no answer and the one made by the
    // second "Gravar" goes through.
    impressora_->sim.falha(QJsonObject{
        {QStringLiteral("funcao"), QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD")},
        {QStringLiteral("vezes"), 1},
        {QStringLiteral("retorno"), 0}});
    mensagens();
    messages().answers = {false, false};  // the printer's box, then "Não" to trying again
    d.clica(QStringLiteral("btngravar"));
    const QStringList vistas = mensagens();
    // The test looks for the question among the boxes and not for an exact list, because the
    // printer's own message is shown as well.
    EXPECT_TRUE(vistas.contains(
        QStringLiteral("Confirmação: A impressora não responde!\rDeseja imprimir novamente?")))
        << vistas.join('\n').toStdString();
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(baixa_gravada);
    EXPECT_EQ(baixas(), QStringList{});
    EXPECT_EQ(comprovantesServidor(), QStringList{});
    // The full balance with no payment date shows that the title itself was not touched either.
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("100|100|<null>"));

    // Nothing is typed again: this save works with the account and the form still in the grid from
    // the first attempt.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_TRUE(baixa_gravada);
    // The refused opening, then the whole receipt once.
    EXPECT_EQ(
        impressora_->chamadas(kCnfBematech),
        (QStringList{QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD(|MARIA DAS DORES|)"),
                     QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD(|MARIA DAS DORES|)"),
                     QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(01|100,00)"),
                     QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(A|$|0|0)"),
                     QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD(Dinheiro|10000|1|)"),
                     QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD()")}));
    // Exactly one receipt: the refused opening left none on record.
    const QStringList servidor = comprovantesServidor();
    ASSERT_EQ(servidor.size(), 1);
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("100|0|0|007|2024|") +
                                    servidor.first().section(QLatin1Char('|'), 2, 2)});
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("0|0|2024-06-20"));
    confereContas();
}

// A printer model without receipts refuses the opening with its message: nothing is printed,
// nothing is stored, and the window stays with what was typed.
TEST_F(BaixaTituloComprovanteTest, APrinterModelWithoutReceiptsStopsTheSave) {
    // The old till must be gone before the new one is built. With the assignment alone the new one
    // would be made first, would find the database file already there, and the old destructor
    // would then clear the globals just set. From here on impressora_ points to a printer that no
    // longer exists, so the test uses caixa_->impressora.
    caixa_.reset();
    caixa_ = std::make_unique<CaixaComprovante>(tempDir(), QStringLiteral("MP-40 FI"));
    TituloTeste t;
    titulo(t);
    auto j = abre(t, 2);
    Driver d(j.get());
    celula(d, kCnfConta, QString::number(kCaixa));
    celula(d, kCnfForma, QString::number(kDinheiro));
    mensagens();
    d.clica(QStringLiteral("btngravar"));
    // One box and no question about printing again, as trying again cannot help with a model that
    // has no such receipt.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Função não Suportada pelo Modelo de ECF Utilizado. Verifique...")});
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(baixa_gravada);
    // The refusal comes from the printer layer itself, before any of the receipt's calls reaches
    // the printer.
    EXPECT_EQ(caixa_->impressora->chamadas(kCnfBematech), QStringList{});
    EXPECT_EQ(baixas(), QStringList{});
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("100|100|<null>"));
}

// Another workstation settled the title while the receipt was printed: the save is refused and
// the window reloads, and the receipt recorded for the dropped row no longer counts as received.
TEST_F(BaixaTituloComprovanteTest,
       AReceiptPrintedForASettlementAnotherWorkstationBeatGivesItsAmountBack) {
    TituloTeste t;
    titulo(t);
    auto j = abre(t, 2);
    Driver d(j.get());
    // Only 60 of the 100 is paid. The other payment of 30 would still leave room for it, so the
    // save is refused because the title changed and not for want of balance.
    celula(d, kCnfValorPago, QStringLiteral("60"));
    celula(d, kCnfConta, QString::number(kCaixa));
    celula(d, kCnfForma, QString::number(kDinheiro));
    {
        // A second connection plays the other workstation. Its payment and the new balance (100 -
        // 30 = 70) are committed together before "Gravar", so the save finds a title that no
        // longer matches what the window loaded.
        db::Connection outra(banco().params());
        outra.connect();
        db::Transaction tx(outra);
        tx.start();
        db::Statement(outra,
                      "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                      "NUMERO, SERIE, PARCELA, "
                      "SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, "
                      "FORMA_PAGAMENTO) "
                      "VALUES (1, 'NF', 'NF', 12, 1, '1', 1, 1, '2024-06-20', 30, 0, 0, 1, 1)",
                      &tx)
            .execute();
        db::Statement(
            outra,
            "UPDATE MOV_CONTAS_RECEBER SET SALDO = 70, SALDO_LIQUIDO = 70, ULTIMA_DATA_PAGAMENTO = "
            "'2024-06-20' WHERE EMPRESA = 1 AND NUMERO = 1",
            &tx)
            .execute();
        tx.commit();
        outra.disconnect();
    }
    mensagens();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_TRUE(
        mensagens().contains(QStringLiteral("Atenção: O Título do Cliente foi Alterado por outro "
                                            "Usuário enquanto a Baixa era feita. Os "
                                            "Dados serão Recarregados. Verifique...")));
    EXPECT_FALSE(baixa_gravada);
    // The only row is the other workstation's, and it names no receipt.
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("30|0|0|<null>|<null>|<null>")});
    const QStringList servidor = comprovantesServidor();
    // The receipt is on the server although the settlement was refused, because in this window it
    // is printed and recorded before the save.
    ASSERT_EQ(servidor.size(), 1);
    // The payment condition is 1 and the amount is still the 60 that was printed, but the amount
    // received has gone back to 0.
    EXPECT_EQ(servidor.first().section(QLatin1Char('|'), 5), QStringLiteral("1|60|0"));
}

// The payables counterpart of the fixture above, with the same till. Only the screen it grants
// rights to and the base that supplies the titles differ.
class BaixaPagarComprovanteTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        direitos(QStringLiteral("frmmov_contas_pagar_baixa_titulo"), true, true, true);
        baixa_gravada = false;
        caixa_ = std::make_unique<CaixaComprovante>(tempDir());
    }
    void TearDown() override {
        caixa_.reset();
        ContasPagarTest::TearDown();
    }
    std::unique_ptr<CaixaComprovante> caixa_;
};

// A payment above the instalment's balance is interest: the supplier's receipt registers the
// instalment's part on the payables totaliser and adds the interest at the closing.
TEST_F(BaixaPagarComprovanteTest, ThePayablesSettlementPrintsTheSuppliersReceiptBeforeItSaves) {
    const TituloPagarTeste t;
    tituloPagar(t);
    // As with receivables, the window finds its title through globals, so they are set before it
    // is created.
    tipo_documento = t.documento;
    fornecedor_selecionado = t.fornecedor;
    numero_documento = t.numero;
    serie_documento = t.serie;
    parcela_titulo = t.parcela;
    auto j = criaTela(QStringLiteral("frmmov_contas_pagar_baixa_titulo"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    // Same helper on the payables grid, where the amount, account and payment form sit in columns
    // 2, 5 and 7.
    const auto celula = [&d](int coluna, const char* texto) {
        digita_celula(d, QStringLiteral("dbit_contas_pagar"), coluna, QString::fromLatin1(texto));
    };
    // The title is worth 100, so 105 leaves 5 above the balance. The receipt registers 100,00,
    // adds 500 cents and is paid with 10500.
    celula(2, "105");  // amount
    celula(5, "1");    // cash account
    celula(7, "1");    // money
    mensagens();
    d.clica(QStringLiteral("btngravar"));
    // Unlike the receivables window, this one confirms a good save with a box, which splits out
    // the interest it worked out.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Pagamento Gravado com Sucesso: 1 Título(s) (Nº 1/1), "
                                                      "R$ 105,00, Juros R$ 5,00, Conta 1 - CAIXA.")});
    EXPECT_TRUE(baixa_gravada);
    EXPECT_EQ(caixa_->impressora->chamadas(kCnfBematech),
              (QStringList{
                  QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD(|FORNECEDOR UM|)"),
                  QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(02|100,00)"),
                  QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(A|$|500|0)"),
                  QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD(Dinheiro|10500|1|)"),
                  QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD()")}));
    const QStringList servidor = comprovantes_servidor();
    ASSERT_EQ(servidor.size(), 1);
    // The person on the receipt is the supplier, 30, and the amount and the amount received both
    // include the interest.
    EXPECT_EQ(servidor.first().section(QLatin1Char('|'), 3), QStringLiteral("CN|30|1|105|105"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_PAGO, JUROS_PAGO FROM MOV_IT_CONTAS_PAGAR")),
              QStringList{QStringLiteral("105|5")});
    // The first balance closes at zero, while the second takes the whole payment: 100 - 105 = -5.
    EXPECT_EQ(saldoPagar(t), QStringLiteral("0|-5"));
}

// The receipts of the runs that settle several titles at once, printed on the till's fiscal
// printer: opened before the run writes, printed with the run's totals once it is stored.
class BaixaLoteReceberComprovanteTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The function that would start the desk's repeating tick is replaced by one that does
        // nothing, so no refresh can run in the middle of a scripted step. TearDown sets it back
        // to null.
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        for (const char* t : {"frmmov_contas_receber", "frmmov_contas_receber_baixa_titulo_com_dinheiro",
                              "frmmov_contas_receber_baixa_titulo_com_cheque_recebido"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        // The cheque typed by pagaCheque names bank 1, so that bank has to be registered.
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        caixa_ = std::make_unique<CaixaComprovante>(tempDir());
        // Drops any boxes shown while setting up, since some tests compare the whole list.
        mensagens();
    }
    void TearDown() override {
        caixa_.reset();
        inicia_tique_contas_receber = nullptr;
        ContasReceberTest::TearDown();
    }
    // The same title is saved twice, changing only its number and amount, so both belong to one
    // customer. They fall due in ten days, so neither is late.
    void doisTitulos(double a, double b) {
        TituloTeste t;
        t.valor = a;
        t.vencimento = kHoje.addDays(10);
        titulo(t);
        t.numero = 2;
        t.valor = b;
        titulo(t);
    }
    std::unique_ptr<QDialog> abre() {
        // Stands in for the person search that the desk would open, and answers with the test's
        // customer. It lasts only until this method returns, which is after the desk has been
        // shown.
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // F6: the cash dialog filled as the cashier does; `durante` runs while it is open.
    void pagaDinheiro(Driver& d, const char* valor, const char* desconto,
                      const std::function<void()>& durante = {}) {
        // The script is handed over before the key is pressed, because the dialog holds control
        // until it closes and has to be driven from inside.
        comJanelas([&] { d.tecla(Qt::Key_F6); },
                   {[&](Driver& p) {
                       // This is the moment between the dialog opening on the titles as they were
                       // and the save, which is where another workstation's change must fall.
                       if (durante) {
                           durante();
                       }
                       p.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
                       p.tecla(Qt::Key_Return);
                       p.digita(QStringLiteral("edtforma_pagamento"), QStringLiteral("1"));
                       p.tecla(Qt::Key_Return);
                       p.digita(QStringLiteral("edtvalor_pago"), QString::fromLatin1(valor));
                       p.tecla(Qt::Key_Return);
                       // An empty text means that the discount field is left alone. The first
                       // character is read directly, so a null pointer must not be passed.
                       if (*desconto) {
                           p.digita(QStringLiteral("edtdesconto"), QString::fromLatin1(desconto));
                           p.tecla(Qt::Key_Return);
                       }
                       p.clica(QStringLiteral("btngravar"));
                   }});
    }
    // The cheque run with one new cheque of `valor` into the safe.
    void pagaCheque(Driver& d, const char* valor) {
        comJanelas([&] { d.janela()->findChild<QAction*>(QStringLiteral("mnipagamento_cheque"))->trigger(); },
                   {[&](Driver& p) {
                       digitaChequeGrade(p, 1, QStringLiteral("0001"), QStringLiteral("123"), 900,
                                         QString::fromLatin1(valor), kCofre);
                       p.clica(QStringLiteral("btngravar"));
                   }});
    }
    // NUMERO|VALOR_PAGO|DESCONTO|COMPROVANTE_CAIXA|ANO|NUMERO of every payment row.
    QStringList pagamentos() {
        // Ordered by title and then by sequence, so the expected lists can follow the order of the
        // titles.
        return linhas(QStringLiteral(
            "SELECT NUMERO, VALOR_PAGO, DESCONTO_CONCEDIDO, COMPROVANTE_CAIXA, COMPROVANTE_ANO, "
            "COMPROVANTE_NUMERO FROM MOV_IT_CONTAS_RECEBER ORDER BY NUMERO, SEQ"));
    }
    ImpressoraSimuladaTeste& impressora() { return *caixa_->impressora; }

    std::unique_ptr<CaixaComprovante> caixa_;
};

// Each run prints one receipt for what it settled: the settled amount before the discount on
// the receivables totaliser, the discount at the closing, the money or the cheque handed in;
// the till records it, sends it to the server, and every row of the run names it.
TEST_F(BaixaLoteReceberComprovanteTest, EachRunPrintsOneReceiptForWhatItSettledAndItsRowsNameIt) {
    // Cash: 120 handed in plus 10 of discount settles 50 + 80 = 130. The whole discount falls on
    // the first title (40 + 10) and the second takes 80. Cheque: 100 covers the first title's 50
    // and 50 of the second, leaving 30 open. The payment condition on the server is 1 for cash and
    // 3 for the cheque.
    struct Caso {
        const char* nome;
        bool cheque;
        QStringList chamadas;
        QStringList linhas;  // NUMERO|VALOR_PAGO|DESCONTO of the rows
        const char* servidor;  // TIPO|CLIENTE|CONDICAO|VALOR|VALOR_RECEBIDO
    } const casos[] = {
        {"dinheiro",
         false,
         {QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD(|MARIA DAS DORES|)"),
          QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(01|130,00)"),
          QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(D|$|0|1000)"),
          QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD(Dinheiro|12000|1|)"),
          QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD()")},
         {QStringLiteral("1|40|10"), QStringLiteral("2|80|0")},
         "CN|12|1|120|120"},
        {"cheque",
         true,
         {QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD(|MARIA DAS DORES|)"),
          QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(01|100,00)"),
          QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(A|$|0|0)"),
          QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD(CHEQUE|10000|1|)"),
          QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD()")},
         {QStringLiteral("1|50|0"), QStringLiteral("2|50|0")},
         "CN|12|3|100|100"},
    };
    // Counts over both cases: the clearing below does not touch the receipts already on the
    // server.
    int recibos = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases use title numbers 1 and 2 again, so the rows of the earlier one must go.
        // Payments are deleted before the titles they belong to.
        for (const char* t : {"MOV_IT_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO", "CAD_IT_CONTA", "MOV_CONTAS_RECEBER"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        // The account entries have just been deleted, so the balances they made up go back to zero
        // with them.
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        impressora().sim.limpa_diario();
        doisTitulos(50, 80);
        auto j = abre();
        Driver d(j.get());
        if (c.cheque) {
            pagaCheque(d, "100,00");
        } else {
            pagaDinheiro(d, "120,00", "10,00");
        }
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_EQ(impressora().chamadas(kCnfBematech), c.chamadas);
        const QStringList servidor = comprovantes_servidor();
        // The counter is raised inside the assertion, which evaluates its arguments once, so it
        // goes up by one for each case.
        ASSERT_EQ(servidor.size(), ++recibos);
        const QStringList r = servidor.last().split(QLatin1Char('|'));
        EXPECT_EQ(r.mid(0, 2), (QStringList{QStringLiteral("007"), QStringLiteral("2024")}));
        EXPECT_EQ(r.mid(3).join(QLatin1Char('|')), QString::fromLatin1(c.servidor));
        // The same receipt number is added to both rows, which checks that one receipt covers the
        // whole run and not one for each title.
        QStringList esperadas;
        for (const QString& l : c.linhas) {
            esperadas << l + QStringLiteral("|007|2024|") + r[2];
        }
        EXPECT_EQ(pagamentos(), esperadas);
        confereContas();
    }
}

// A printer that does not open the receipt stops the run before it writes anything: no payment,
// no balance, no cheque registered.
TEST_F(BaixaLoteReceberComprovanteTest, APrinterThatDoesNotOpenTheReceiptStopsTheRunBeforeItWrites) {
    for (const bool cheque : {false, true}) {
        SCOPED_TRACE(cheque ? "cheque" : "dinheiro");
        for (const char* t : {"MOV_IT_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO", "CAD_IT_CONTA", "MOV_CONTAS_RECEBER"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        impressora().sim.limpa_diario();
        doisTitulos(50, 80);
        auto j = abre();
        Driver d(j.get());
        // Set afresh in each pass, because the fault is spent by one opening. It comes after the
        // journal is emptied, so that journal holds only the opening refused here.
        impressora().sim.falha(QJsonObject{
            {QStringLiteral("funcao"), QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD")},
            {QStringLiteral("vezes"), 1},
            {QStringLiteral("retorno"), 0}});
        messages().answers = {false, false};  // the printer's box, then "Não" to trying again
        if (cheque) {
            pagaCheque(d, "100,00");
        } else {
            pagaDinheiro(d, "100,00", "");
        }
        EXPECT_TRUE(mensagens().contains(
            QStringLiteral("Confirmação: A impressora não responde!\rDeseja imprimir novamente?")));
        // A single opening: after "Não" the run neither tries again nor goes on to the other
        // calls.
        EXPECT_EQ(impressora().chamadas(kCnfBematech),
                  QStringList{QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD(|MARIA DAS DORES|)")});
        EXPECT_EQ(pagamentos(), QStringList{});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")), QStringList{QStringLiteral("0")});
        // The history of changes is checked as well, which would show a payment or a cheque that
        // had been written and then removed.
        EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA IN "
                                                 "('MOV_IT_CONTAS_RECEBER', 'MOV_CHEQUE_RECEBIDO')")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(comprovantes_servidor(), QStringList{});
        // Both titles keep their full balances of 50 and 80.
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SALDO FROM MOV_CONTAS_RECEBER ORDER BY NUMERO")),
                  (QStringList{QStringLiteral("1|50"), QStringLiteral("2|80")}));
        confereContas();
    }
}

// A run another workstation's settlement of the same titles refuses writes nothing and leaves
// no receipt open on the printer: the receipt is opened only for a run about to be written.
TEST_F(BaixaLoteReceberComprovanteTest, ARunRefusedForAnotherWorkstationsPaymentOpensNoReceipt) {
    doisTitulos(50, 80);
    auto j = abre();
    Driver d(j.get());
    // The callback runs with the cash dialog already open. It pays 20 of the first title, taking
    // its balance from 50 to 30, so the balance the run started from is out of date when it is
    // saved.
    pagaDinheiro(d, "100,00", "", [this] {
        db::Connection outra(banco().params());
        outra.connect();
        outra.execute(
            "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, "
            "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO) VALUES (1, 'NF', "
            "'NF', 12, 1, '1', 1, 1, '2024-06-20', 20, 0, 0, 1, 1)");
        outra.execute("UPDATE MOV_CONTAS_RECEBER SET SALDO = 30, SALDO_LIQUIDO = 30 WHERE EMPRESA = 1 AND NUMERO = 1");
        outra.disconnect();
    });
    // The whole list is compared: this one box and no question about the printer.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: O Título do Cliente foi Alterado por outro Usuário enquanto a "
                                         "Baixa era feita. Os Dados serão Recarregados. Verifique...")});
    // The titles are checked before the receipt is opened, so the printer gets none of the five
    // calls. In the single settlement above the receipt was already printed by the time the change
    // was noticed.
    EXPECT_EQ(impressora().chamadas(kCnfBematech), QStringList{});
    // Only the 20 paid by the other workstation is there.
    EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("1|20|0|<null>|<null>|<null>")});
    EXPECT_EQ(comprovantes_servidor(), QStringList{});
}

// The run is stored before the receipt is printed: a receipt the printer leaves unfinished
// records nothing, and the rows that were to name it name no receipt (its number goes to the
// till's next one).
TEST_F(BaixaLoteReceberComprovanteTest, ARunWhoseReceiptIsLeftUnfinishedKeepsItsPaymentsNamingNoReceipt) {
    doisTitulos(50, 80);
    auto j = abre();
    Driver d(j.get());
    // The fault is on the last of the five calls, so the opening, the item and the payment are
    // accepted and only the closing fails.
    impressora().sim.falha(QJsonObject{
        {QStringLiteral("funcao"), QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD")},
        {QStringLiteral("vezes"), 1},
        {QStringLiteral("retorno"), 0}});
    messages().answers = {false, false};
    pagaDinheiro(d, "100,00", "");
    // value(4) gives an empty string when there are fewer than five calls, so a receipt cut short
    // fails the comparison without reading past the end of the list.
    EXPECT_EQ(impressora().chamadas(kCnfBematech).value(4),
              QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD()"));
    EXPECT_EQ(comprovantes_servidor(), QStringList{});
    // The 100 is shared as 50 and 50, and both rows stay without a receipt.
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1|50|0|<null>|<null>|<null>"),
                                         QStringLiteral("2|50|0|<null>|<null>|<null>")}));
    // The balances show that the run was kept: the first title is closed and the second keeps 80 -
    // 50 = 30.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SALDO FROM MOV_CONTAS_RECEBER ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|0"), QStringLiteral("2|30")}));
    confereContas();
}

class BaixaLotePagarComprovanteTest : public ContasPagarTest {
protected:
    // Same steps as the receivables fixture for several titles, with rights to the payables desk
    // and its two payment dialogs. The till again comes after the base fixture.
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const char* t : {"frmmov_contas_pagar", "frmmov_contas_pagar_baixa_titulo_com_dinheiro",
                              "frmmov_contas_pagar_baixa_titulo_com_cheque_recebido"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        caixa_ = std::make_unique<CaixaComprovante>(tempDir());
        mensagens();
    }
    void TearDown() override {
        caixa_.reset();
        ContasPagarTest::TearDown();
    }
    std::unique_ptr<CaixaComprovante> caixa_;
};

// The payables desk's cash run and customers'-cheque run print the supplier's receipt on the
// payables totaliser once they are stored.
TEST_F(BaixaLotePagarComprovanteTest, ThePayablesRunsPrintTheSuppliersReceiptOnceStored) {
    // Both runs settle 100 + 50 = 150. Cash: 145 paid with 5 of discount, so the closing carries
    // 500 cents and the payment 14500. Cheque: 150 without discount. opcao is the key that picks
    // the run on the desk, and it also decides which script fills in the dialog.
    struct Caso {
        const char* nome;
        Qt::Key opcao;
        QStringList chamadas;
        const char* servidor;  // TIPO|CLIENTE|CONDICAO|VALOR|VALOR_RECEBIDO
        const char* diz;       // the word that it was stored
    } const casos[] = {
        {"dinheiro",
         Qt::Key_3,
         {QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD(|FORNECEDOR UM|)"),
          QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(02|150,00)"),
          QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(D|$|0|500)"),
          QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD(Dinheiro|14500|1|)"),
          QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD()")},
         "CN|30|1|145|145",
         "Atenção: Pagamento Gravado com Sucesso: 2 Título(s) (Nº 1/1, 2/1), R$ 145,00, Desconto R$ 5,00, Conta 1 - CAIXA."},
        {"cheques de clientes",
         Qt::Key_5,
         {QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD(|FORNECEDOR UM|)"),
          QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(02|150,00)"),
          QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(A|$|0|0)"),
          QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD(CHEQUE|15000|1|)"),
          QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD()")},
         "CN|30|3|150|150",
         "Atenção: Pagamento Gravado com Sucesso: 2 Título(s) (Nº 1/1, 2/1), R$ 150,00, Cheque do Cliente Nº 900 de "
         "MARIA."},
    };
    int recibos = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The titles, the cheque and the account entries are made again for each case under the
        // same numbers, so those of the case before are removed first.
        for (const char* t : {"MOV_IT_CONTAS_PAGAR", "MOV_CONTAS_PAGAR", "MOV_CHEQUE_RECEBIDO", "CAD_IT_CONTA"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        caixa_->impressora->sim.limpa_diario();
        for (int n : {1, 2}) {
            TituloPagarTeste t;
            t.numero = n;
            // The amounts are chosen so that the two titles together equal the value of the cheque
            // inserted below.
            t.valor = n == 1 ? 100 : 50;
            tituloPagar(t);
        }
        // Inserted for both cases although only the second hands it over. It is pending and worth
        // 150, exactly the two balances, so nothing is left over.
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
                "CLIENTE, STATUS, VALOR, VENCIMENTO, TITULAR, CONTA) VALUES (1, 1, 1, '0001', '123', 900, 12, "
                "'Pendente', 150, DATE '2024-07-01', 'MARIA', 3)");
        auto j = criaTela(QStringLiteral("frmmov_contas_pagar"));
        j->show();
        QCoreApplication::processEvents();
        Driver d(j.get());
        // The dialog's script is chosen before the run is started, because comJanelas needs it
        // ready when the dialog opens.
        std::function<void(Driver&)> roteiro;
        if (c.opcao == Qt::Key_3) {
            roteiro = preencheBaixaDinheiro(QStringLiteral("145,00"), QStringLiteral("5,00"));
        } else {
            // The cheque is picked by bank, branch, account and number, which must match the row
            // inserted above. Its value and holder are not typed: they come from that row and
            // appear in the box as "MARIA".
            roteiro = [](Driver& p) {
                EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                             {{"BANCO", QStringLiteral("1")},
                                              {"AGENCIA", QStringLiteral("0001")},
                                              {"NUMERO_CONTA", QStringLiteral("123")},
                                              {"NUMERO_CHEQUE", QStringLiteral("900")}}));
                p.clica(QStringLiteral("btngravar"));
            };
        }
        comJanelas([&] { escolheOpcaoPagar(d, c.opcao); }, {roteiro});
        // These texts hold accents, so they are read as UTF-8, while the server line below is
        // plain ASCII and can be read as Latin-1.
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.diz)});
        EXPECT_EQ(caixa_->impressora->chamadas(kCnfBematech), c.chamadas);
        const QStringList servidor = comprovantes_servidor();
        // The count goes on from the earlier case, whose receipt is still on the server.
        ASSERT_EQ(servidor.size(), ++recibos);
        EXPECT_EQ(servidor.last().section(QLatin1Char('|'), 3), QString::fromLatin1(c.servidor));
        // Both titles close at zero in both cases. With cash this needs the 5 of discount to count
        // along with the 145 paid.
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SALDO FROM MOV_CONTAS_PAGAR ORDER BY NUMERO")),
                  (QStringList{QStringLiteral("1|0"), QStringLiteral("2|0")}));
        confereContas();
    }
}

}  // namespace baixa_titulo_comprovante
}  // namespace zx::test
