// The invoice window's "Cupom" on a server beside a till with the printer simulator: which
// invoices may become a coupon, the invoice held by another station, and a coupon the invoice
// already has linked again without printing.
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "pos/impressora_fiscal_teste.h"
#include "pos/telas_cupom_fiscal_documento.h"
#include "pos/telas_forma_pagamento.h"
#include "sales/cupom_fiscal_documento.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QJsonDocument>

#include <memory>

namespace zx::test {
namespace cupom_fiscal_nota {

// Holds the invoice columns that vary between cases, as text that nota() pastes into its INSERT.
// The defaults describe an invoice that gets the question; a case overrides from the front, since
// aggregate initialisation fills the fields in order.
struct NotaCupom {
    const char* status = "NFE Pendente";
    // "1" is an outgoing invoice; the cases with "2" are answered as "Nota Fiscal de Entrada".
    const char* entrada = "1";
    const char* modelo = "NULL";  // MODELO_NOTA_REFERENCIADA as SQL
    // Goes into the SQL unquoted, like modelo, so a text brings its own quotes ("'ENTREGA NA
    // PORTARIA'") and a bare NULL stays a real null. status and entrada are quoted by nota()
    // instead.
    const char* observacao = "NULL";
};

// Works on two databases: executa() and linhas() reach the server, executaCaixa() and
// linhasCaixa() the till. A test stores its rows, opens the window with abre(), presses the button
// with cupom(), then compares the boxes shown, the printer functions called and the rows left on
// both sides.
class CupomFiscalNotaTest : public ImpressoraFiscalTest {
protected:
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        // A failed ASSERT here leaves SetUp at once and the test body is skipped, but TearDown
        // still runs, so it must cope with a window that was never created.
        ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
        ecf::registra_frente_caixa();
        registra_regras_nfe();
        registra_cupom_fiscal_documento();
        usa_impressora_fiscal = QStringLiteral("Sim");
        executa(
            "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
            "VALUES ('55', 'NF-E', '1')");
        // Comes last so that the calls made while connecting are not in the journal; the tests
        // compare funcoes() with an empty list.
        limpaDiario();
    }
    void TearDown() override {
        // The window goes first, while the globals and the base fixture it was built on still
        // stand; the base TearDown comes last for the same reason.
        janela_.reset();
        // The hooks and the document globals outlive the fixture, so they are put back to empty
        // here; otherwise the next test in the same process would start with this one's invoice
        // number and handlers.
        emite_cupom_fiscal_documento = nullptr;
        zx::le_contador_cupom_fiscal_impressora = nullptr;
        zx::le_numero_cupom_impressora_fiscal = nullptr;
        numero_documento = 0;
        serie_documento.clear();
        modelo_documento_fiscal.clear();
        numero_serie_autorizado.clear();
        messages().answers.clear();
        ImpressoraFiscalTest::TearDown();
    }
    // Invoice 5 of series 1 with one product line.
    void nota(const NotaCupom& n) {
        // The four-argument arg() replaces all the places in one pass, so a value holding a
        // percent sign is not expanded again. %1 and %2 stand inside quotes, %3 and %4 do not.
        executa(
            QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                           "COMUNICADO_ENVIO_NFE_POR_EMAIL, CLIENTE, NOME_CLIENTE, STATUS, "
                           "NOTA_FISCAL_ENTRADA, "
                           "MODELO_NOTA_REFERENCIADA, OBSERVACAO_EXTRA, TOTAL_NOTA) "
                           "VALUES (1, 1, 5, 'NF', '1', 1, 'CLIENTE SP', '%1', '%2', %3, %4, 10)")
                .arg(QString::fromUtf8(n.status), QString::fromUtf8(n.entrada),
                     QString::fromUtf8(n.modelo), QString::fromUtf8(n.observacao))
                .toStdString());
        // One line of 1 x 10, which agrees with the TOTAL_NOTA of 10 in the header.
        executa(
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
            "QUANTIDADE, "
            "VALOR, TOTAL) VALUES (1, 1, 5, 1, 1, 1, 10, 10)");
    }
    // Clears the rows that hang on the invoice before the invoice itself, including the references
    // a linked coupon has written, so that the next case can insert invoice 5 again.
    void apagaNota() {
        executa("DELETE FROM MOV_IT_NOTA_VENDA_REFERENCIADA");
        executa("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO");
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
    }
    Tfrmmov_nota_fiscal_venda& abre() {
        // Destroys the old window before the new one is built. The assignment below would do it
        // the other way round, with two windows alive for a moment.
        janela_.reset();
        // The constructor takes no arguments, so the invoice to show is handed over in these
        // globals and they must be set before it runs. Series and number match the rows that
        // nota() and notaCompleta() insert.
        modelo_documento_fiscal = QStringLiteral("NFe");
        numero_documento = 5;
        serie_documento = QStringLiteral("1");
        janela_ = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        return *janela_;
    }
    // "Cupom" pressed on the invoice shown, the question answered `sim`.
    void cupom(bool sim = true) {
        // Reads and drops the boxes gathered so far, so that the caixas() after the click lists
        // what this click showed and nothing older.
        caixas();
        // Replaces the whole list of answers, so one left unused by an earlier refusal cannot
        // answer this question. The click needs a window from abre(); janela_ is not checked for
        // null.
        messages().answers = {sim};
        Driver d(janela_.get());
        d.clica(QStringLiteral("btncupom"));
    }
    // A coupon of the invoice already on the server: till 003, coupon 41, COO 812, CCF 300.
    // Coupon 41 of till 003 for invoice 5, paid: on the server, or still on the till when `caixa`.
    void cupomExistente(bool caixa) {
        // DOCUMENTO, SERIE_DOCUMENTO and NUMERO_DOCUMENTO (NF, 1, 5) tie the coupon to the invoice
        // of nota(). The year is fixed at 2026, and the expected references repeat it.
        const std::string sql =
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, STATUS, DOCUMENTO, "
            "SERIE_DOCUMENTO, NUMERO_DOCUMENTO, NUMERO_CUPOM_FISCAL, NUMERO_CONTADOR_CUPOM_FISCAL, "
            "TIPO_DOCUMENTO, EMISSAO, HORA, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
            "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '003', 2026, 41, 'Faturado', 'NF', 1, 5, "
            "812, "
            "300, 'RV', CURRENT_DATE, '10:00:00', 'X', 'X', 'X')";
        caixa ? executaCaixa(sql) : executa(sql);
    }
    // A till ready to sell (its start-up read the printer, ISS 5 %, seller 23, cash) and invoice 5
    // "Pendente": three products at 18 % and a service, freight 10, insurance 2, expenses 3,
    // discount 5 and rural fund value 1.50, opened in its window.
    void notaCompleta() {
        // The rates are set before the start-up below reads the printer. T1800 serves the goods at
        // 18 % and S0500 the service at 5 %; the items sold later must carry the codes 1800 and
        // 0500.
        simulador().configura(
            QJsonObject{{QStringLiteral("aliquotas"),
                         QJsonArray{QStringLiteral("T1800"), QStringLiteral("S0500")}}});
        // The till's start-up reads the printer's identification its coupons carry.
        ecf::inicia_impressora_fiscal_frente_caixa();
        defineEmpresa(QStringLiteral("ALIQUOTA_ISS"), QStringLiteral("5"));
        registra_telas_forma_pagamento();
        // These rows go to the till's own database. Products 1 to 3 are the goods of the invoice,
        // and 4 is the code its service line uses.
        for (
            const char* sql : {
                "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 1, '000')",
                "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 2, '000')",
                "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 3, '000')",
                "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 4, '000')",
                "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, VEN_COMISSAO) "
                "VALUES (23, 'VICTOR VENDEDOR', '2', 1, 2)",
                "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (1, "
                "'CLIENTE "
                "SP', '2') "
                "MATCHING (CADASTRO)",
                "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES "
                "(1, 1, 'DINHEIRO', '1')",
            }) {
            executaCaixa(sql);
        }
        // The server's stock of the goods: an invoice's coupon moves none of it.
        for (int p = 1; p <= 4; ++p) {
            // Four products with 100 each make the 400 that the paid coupon must leave unchanged.
            executa(
                "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS, CONTROLA_ESTOQUE, "
                "ESTOQUE) "
                "VALUES (1, " +
                std::to_string(p) + ", '000', '2', 100)");
        }
        executa(
            "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (23, 'VICTOR VENDEDOR') "
            "MATCHING "
            "(CADASTRO)");
        executa(
            "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
            "VALUES ('2D', 'CUPOM FISCAL', '1')");
        executa("UPDATE CAD_EMPRESA SET ALIQUOTA_ISS = 5 WHERE CADASTRO = 1");
        // An open dataset keeps the row it has already fetched, so it is closed and opened again
        // to pick up the ISS rate just stored.
        dm->qryempresa.close();
        dm->qryempresa.open();
        // The total follows from the lines and the header: goods 20 + 20.50 + 3 = 43.50, service
        // 30, plus 10 + 2 + 3 gives 88.50, less 5 and 1.50 gives 82. Change one amount and the
        // surcharge, discount and payment expected on the printer change with it.
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
            "COMUNICADO_ENVIO_NFE_POR_EMAIL, "
            "CLIENTE, NOME_CLIENTE, STATUS, NOTA_FISCAL_ENTRADA, VENDEDOR, OBSERVACAO_EXTRA, "
            "TOTAL_NOTA, "
            "VALOR_FRETE, VALOR_SEGURO, VALOR_DESPESA, VALOR_DESCONTO, VALOR_PRODUTOR) "
            "VALUES (1, 1, 5, 'NF', '1', 1, 'CLIENTE SP', 'Pendente', '1', 23, 'ENTREGA NA "
            "PORTARIA', "
            "82, "
            "10, 2, 3, 5, 1.5)");
        // Each text gives SEQ, PRODUTO, DESCRICAO_PRODUTO, QUANTIDADE, VALOR and TOTAL; the rest
        // of the columns are the same for the three lines.
        for (const char* linha : {"1, 1, 'CANETA AZUL', 2, 10, 20",
                                  "2, 2, 'CADERNO', 1, 20.5, 20.5", "3, 3, 'BORRACHA', 3, 1, 3"}) {
            executa(
                std::string(
                    "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                    "DESCRICAO_PRODUTO, QUANTIDADE, VALOR, TOTAL, ALIQUOTA_ICMS, TRIBUTO_ICMS, "
                    "UNIDADE_PRODUTO) VALUES (1, 1, 5, ") +
                linha + ", 18, '000', 'UN')");
        }
        executa(
            "INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, "
            "DESCRICAO_SERVICO, "
            "QUANTIDADE, VALOR, TOTAL, UNIDADE_SERVICO) VALUES (1, 1, 5, 1, 4, 'MONTAGEM', 1, 30, "
            "30, "
            "'SV')");
        // The window is opened once all the rows are stored, so the test can go straight to
        // cupom().
        abre();
    }
    // Null until abre() is called. The reference abre() returns dies with the next abre() or
    // reset().
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> janela_;
};

// caixas() puts the kind of box before its text: "Confirmação: " for a question, "Atenção: " for
// the refusals.
const QString kNotaPergunta =
    QStringLiteral("Confirmação: Desejas Realmente Emitir um Cupom Fiscal ?");

// Two cases also fix the order of the checks: an incoming invoice is refused as incoming although
// its status ("NFE Autorizada") or its referenced model ('55') would be refused too.
TEST_F(CupomFiscalNotaTest, OnlyAnOpenOutgoingSalesInvoiceIsAskedForItsCoupon) {
    // Shared start of the status refusals. The end names the two statuses accepted for the same
    // family, chosen by the prefix: NFE, NFCE, NFSE, or none for a paper invoice.
    const QString somente =
        QStringLiteral("Somente é Possível Emitir Cupom Fiscal de Notas Fiscais com Status ");
    const struct {
        const char* nome;
        NotaCupom nota;
        QString mensagem;  // empty: the question comes
    } casos[] = {
        {"NF-e autorizada",
         {"NFE Autorizada"},
         QStringLiteral("Nota Fiscal com Status \"NFE Autorizada\".\r") + somente +
             QStringLiteral("\"NFE Pendente\" ou \"NFE Gerada\".")},
        {"NFC-e autorizada",
         {"NFCE Autorizada"},
         QStringLiteral("Nota Fiscal com Status \"NFCE Autorizada\".\r") + somente +
             QStringLiteral("\"NFCE Pendente\" ou \"NFCE Gerada\".")},
        {"NFS-e cancelada",
         {"NFSE Cancelada"},
         QStringLiteral("Nota Fiscal com Status \"NFSE Cancelada\".\r") + somente +
             QStringLiteral("\"NFSE Pendente\" ou \"NFSE Gerada\".")},
        {"papel cancelada",
         {"Cancelada"},
         QStringLiteral("Nota Fiscal com Status \"Cancelada\".\r") + somente +
             QStringLiteral("\"Pendente\" ou \"Faturada\".")},
        {"devolucao pendente",
         {"Pendente", "1", "'55'"},
         QStringLiteral("Não é Possível Emitir Cupom Fiscal de Notas Fiscais de Devolução.")},
        {"entrada autorizada",
         {"NFE Autorizada", "2"},
         QStringLiteral("Nota Fiscal de Entrada. \rSomente é Possível Emitir Cupom Fiscal de Notas "
                        "Fiscais de Venda.")},
        {"entrada de devolucao",
         {"Pendente", "2", "'55'"},
         QStringLiteral("Nota Fiscal de Entrada. \rSomente é Possível Emitir Cupom Fiscal de Notas "
                        "Fiscais de Venda.")},
        {"NF-e pendente", {"NFE Pendente"}, {}},
        {"NFC-e gerada", {"NFCE Gerada"}, {}},
        {"papel faturada", {"Faturada"}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nota(c.nota);
        abre();
        cupom(false);  // "Não" to the question: nothing is printed either
        // Compares the whole list, so a refusal followed by the question, or a second box of any
        // kind, fails the case.
        EXPECT_EQ(caixas(),
                  QStringList{c.mensagem.isEmpty() ? kNotaPergunta
                                                   : QStringLiteral("Atenção: ") + c.mensagem});
        EXPECT_EQ(funcoes(), QStringList());
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
                  QStringList{QStringLiteral("0")});
        // The cases share one fixture and one invoice key, so the rows must go before the next
        // nota() inserts them again.
        apagaNota();
    }
}

// The text of the observation shows the joining rule: null or blanks are replaced by the
// reference, while an existing text is kept and followed by ". " and the reference.
TEST_F(CupomFiscalNotaTest, AnInvoiceWithAPaidCouponGetsItLinkedAndNothingPrinted) {
    const struct {
        const char* nome;
        bool modelo_2d;
        const char* observacao;
        bool no_caixa;
        QString observacao_final;
        // Rows as model|till|year|number|COO|CCF. Without model 2D on file the list is empty: no
        // reference row is stored, yet the observation still names the coupon.
        QStringList referencias;
    } casos[] = {
        {"observacao vazia",
         true,
         "NULL",
         false,
         QStringLiteral("REF. CUPOM FISCAL N. 812"),
         {QStringLiteral("2D|003|2026|41|812|300")}},
        {"observacao em branco",
         true,
         "'   '",
         false,
         QStringLiteral("REF. CUPOM FISCAL N. 812"),
         {QStringLiteral("2D|003|2026|41|812|300")}},
        {"observacao com texto",
         true,
         "'ENTREGA NA PORTARIA'",
         false,
         QStringLiteral("ENTREGA NA PORTARIA. REF. CUPOM FISCAL N. 812"),
         {QStringLiteral("2D|003|2026|41|812|300")}},
        {"cupom ainda no caixa",
         true,
         "NULL",
         true,
         QStringLiteral("REF. CUPOM FISCAL N. 812"),
         {QStringLiteral("2D|003|2026|41|812|300")}},
        {"modelo 2D nao cadastrado",
         false,
         "NULL",
         false,
         QStringLiteral("REF. CUPOM FISCAL N. 812"),
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The row is added per case and deleted at the end of the loop, so the last case really
        // runs without the model, whatever came before it.
        if (c.modelo_2d) {
            executa(
                "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
                "VALUES ('2D', 'CUPOM FISCAL', '1')");
        }
        // The referenced model starts as NULL, so the 2D read back further down can only come from
        // linking the coupon.
        nota({"NFE Pendente", "1", "NULL", c.observacao});
        cupomExistente(c.no_caixa);
        abre();
        cupom();
        // The question comes even though the coupon exists already; finding it spares the
        // printing, not the confirmation.
        EXPECT_EQ(caixas(), QStringList{kNotaPergunta});
        EXPECT_EQ(funcoes(), QStringList());
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT OBSERVACAO_EXTRA, STATUS FROM MOV_NOTA_FISCAL_VENDA")),
            QStringList{c.observacao_final + QStringLiteral("|NFE Pendente")});
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT N.MODELO_NOTA_REFERENCIADA, R.CAIXA_ECF, R.ANO_ECF, R.NUMERO_ECF, "
                      "R.NUMERO_CUPOM_FISCAL, R.NUMERO_CONTADOR_CUPOM_FISCAL "
                      "FROM MOV_IT_NOTA_VENDA_REFERENCIADA R JOIN MOV_NOTA_FISCAL_VENDA N "
                      "ON N.EMPRESA = R.EMPRESA AND N.SERIE = R.SERIE AND N.NUMERO = R.NUMERO")),
                  c.referencias);
        // The coupon stands on the server, the till keeps none.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CAIXA, NUMERO, STATUS FROM MOV_CUPOM_FISCAL")),
                  QStringList{QStringLiteral("003|41|Faturado")});
        // Carries weight in the "cupom ainda no caixa" case, where the coupon started on the till:
        // together with the server row above it shows a move, not a copy.
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
                  QStringList{QStringLiteral("0")});
        // The window shows the stored invoice again, ready for "Alterar".
        Driver d(janela_.get());
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_FALSE(janela_->emEdicao());
        // Closes the window before the invoice it shows is deleted.
        janela_.reset();
        apagaNota();
        executa("DELETE FROM MOV_CUPOM_FISCAL");
        executa("DELETE FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = '2D'");
    }
}

TEST_F(CupomFiscalNotaTest, AnInvoiceHeldByAnotherStationIsRefusedBeforeAnythingIsPrinted) {
    // With the model on file, a missing reference at the end is due to the lock and not to the
    // skipped link of an unregistered model.
    executa(
        "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
        "VALUES ('2D', 'CUPOM FISCAL', '1')");
    nota({});
    abre();
    // A second connection with the same parameters plays the other station. The window is already
    // open by now, so the lock meets the button and not the loading.
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    db::Transaction t(outra);
    t.start();
    // Left uncommitted on purpose: the changed row stays locked for others until the rollback.
    outra.executeImmediate("UPDATE MOV_NOTA_FISCAL_VENDA SET VALOR_FRETE = 1 WHERE NUMERO = 5", &t);
    // The database's lock error goes on to the application's error box.
    try {
        cupom();
        // Reached if the click returns without an exception. It does not stop the test, so the
        // rollback still runs.
        ADD_FAILURE() << "the lock was taken";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.what();
    }
    // The question was asked and the printer got no call, so the invoice is locked after the "Sim"
    // and before the first printer function.
    EXPECT_EQ(caixas(), QStringList{kNotaPergunta});
    EXPECT_EQ(funcoes(), QStringList());
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("0")});
    // Ends the other station's transaction, which undoes its freight of 1 and frees the row before
    // the invoice is read back.
    t.rollback();
    // COALESCE makes a null visible as "-", so an observation that was written as an empty text
    // would not pass for an untouched one.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT COALESCE(OBSERVACAO_EXTRA, '-') FROM MOV_NOTA_FISCAL_VENDA")),
        QStringList{QStringLiteral("-")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_REFERENCIADA")),
              QStringList{QStringLiteral("0")});
}

TEST_F(CupomFiscalNotaTest,
       AnInvoiceOfProductsAndAServiceBecomesAPaidCouponOnTheServerAndTheInvoiceRefersToIt) {
    notaCompleta();
    limpaDiario();
    cupom();
    EXPECT_EQ(caixas(), QStringList{kNotaPergunta});

    // On the printer: four items, the service at the ISS rate, then surcharge 15 and discount
    // 6.50 at the closing, paid in cash.
    int itens = 0;
    QStringList aliquotas;
    for (const QString& f : funcoes()) {
        // The prefix takes in both Bematech_FI_VendeItem and Bematech_FI_VendeItemDepartamento;
        // the tax code is the argument at index 2 in either.
        if (f.startsWith(QLatin1String("Bematech_FI_VendeItem"))) {
            // itens is both the count and the index of the call to read: the first sale reads call
            // 0, and after the last one the count stands at 4.
            aliquotas << argumentos(f, itens++).at(2).toString();
        }
    }
    EXPECT_EQ(itens, 4);
    EXPECT_EQ(aliquotas, (QStringList{QStringLiteral("1800"), QStringLiteral("1800"),
                                      QStringLiteral("1800"), QStringLiteral("0500")}));
    // Turns the arguments of a call into one JSON text, so a single comparison covers their
    // values, types and order.
    const auto compacto = [this](const char* funcao) {
        return QString::fromUtf8(
            QJsonDocument(argumentos(QString::fromLatin1(funcao))).toJson(QJsonDocument::Compact));
    };
    // Amounts go to the printer in cents without a separator: 10 + 2 + 3 = 15.00 is "1500", and
    // the discount 5 plus the rural fund value 1.50 is "650".
    EXPECT_EQ(compacto("Bematech_FI_IniciaFechamentoCupomMFD"),
              QStringLiteral(R"(["X","$","1500","650"])"));
    EXPECT_EQ(compacto("Bematech_FI_EfetuaFormaPagamentoMFD"),
              QStringLiteral(R"(["Dinheiro","8200","1",""])"));
    EXPECT_TRUE(argumentos(QStringLiteral("Bematech_FI_TerminaFechamentoCupom"))
                    .at(0)
                    .toString()
                    .contains(QStringLiteral("REF. NOTA FISCAL DE VENDA Nº 5")));

    // Moved to the server "Faturado", gone from the till, no stock moved.
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("0")});
    // The casts fix two decimals, so 15 reads as "15.00" whatever the column's scale. The inner
    // count matches the full key of the coupon and gives its four items.
    const QStringList servidor = linhas(QStringLiteral(
        "SELECT STATUS, DOCUMENTO, SERIE_DOCUMENTO, NUMERO_DOCUMENTO, "
        "CAST(VALOR_JUROS AS NUMERIC(15,2)), CAST(VALOR_DESCONTO AS NUMERIC(15,2)), "
        "CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)), "
        "(SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL I WHERE I.EMPRESA = C.EMPRESA AND "
        "I.CAIXA = C.CAIXA AND I.ANO = C.ANO AND I.NUMERO = C.NUMERO) "
        "FROM MOV_CUPOM_FISCAL C"));
    EXPECT_EQ(servidor, QStringList{QStringLiteral("Faturado|NF|1|5|15.00|6.50|82.00|4")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT SUM(ESTOQUE) FROM CAD_PRODUTO WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("400")});
    // The invoice refers to that coupon: its key on the server, its COO and the CCF it took
    // (the fresh printer's first coupon: COO 1, CCF 1), in this year's numbering.
    const int ano = QDate::currentDate().year();
    // The till is 007 here, not the 003 of cupomExistente(), because this coupon was issued by the
    // fixture's own till.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("007|%1|1|1").arg(ano)});
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT N.MODELO_NOTA_REFERENCIADA, R.CAIXA_ECF, R.ANO_ECF, R.NUMERO_ECF, "
                  "R.NUMERO_CUPOM_FISCAL, R.NUMERO_CONTADOR_CUPOM_FISCAL "
                  "FROM MOV_IT_NOTA_VENDA_REFERENCIADA R JOIN MOV_NOTA_FISCAL_VENDA N "
                  "ON N.EMPRESA = R.EMPRESA AND N.SERIE = R.SERIE AND N.NUMERO = R.NUMERO")),
              QStringList{QStringLiteral("2D|007|%1|1|1|1").arg(ano)});
    const QString coo = QStringLiteral("1");
    // Issuing the coupon leaves the invoice's status at "Pendente"; the observation is what
    // changes in this row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT OBSERVACAO_EXTRA, STATUS FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("ENTREGA NA PORTARIA. REF. CUPOM FISCAL N. ") + coo +
                          QStringLiteral("|Pendente")});

    // The window shows the invoice as stored, with its reference, ready for "Alterar".
    EXPECT_EQ(janela_->nota().cdsnota_fiscal_venda.fieldByName("NUMERO").asInteger(), 5);
    // Read from the window's own dataset without another abre(), so the window itself has loaded
    // the new reference.
    EXPECT_EQ(janela_->nota().cdsit_nota_venda_referenciada.recordCount(), 1);
    EXPECT_TRUE(Driver(janela_.get()).habilitado(QStringLiteral("btnalterar")));

    // "Cupom" again: nothing printed, and the invoice keeps its one reference to the coupon.
    limpaDiario();
    // Same window, but now the invoice has a paid coupon on the server, so this press takes the
    // linking path instead of the printing one.
    cupom();
    EXPECT_EQ(caixas(), QStringList{kNotaPergunta});
    EXPECT_EQ(funcoes(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_REFERENCIADA")),
              QStringList{QStringLiteral("1")});
    // The reference is not appended a second time to the text that already has it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT OBSERVACAO_EXTRA FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("ENTREGA NA PORTARIA. REF. CUPOM FISCAL N. ") + coo});
}

TEST_F(CupomFiscalNotaTest, ACouponThePrinterRefusesLeavesTheInvoiceAsItWas) {
    notaCompleta();
    limpaDiario();
    // The printer refuses every item.
    for (const char* funcao : {"Bematech_FI_VendeItem", "Bematech_FI_VendeItemDepartamento"}) {
        // Both item functions are made to fail, whichever one the sale uses. 99 failures are more
        // than four items need, so trying again does not get through; 0 is the failing return.
        simulador().falha(QJsonObject{{QStringLiteral("funcao"), QString::fromLatin1(funcao)},
                                      {QStringLiteral("vezes"), 99},
                                      {QStringLiteral("retorno"), 0}});
    }
    cupom();
    int vendas = 0;
    for (const QString& f : funcoes()) {
        vendas += f.startsWith(QLatin1String("Bematech_FI_VendeItem")) ? 1 : 0;
    }
    // A lower bound, since the number of attempts is not what is tested. It shows that the sale
    // did reach the printer, so the untouched rows below are not those of a coupon that never
    // began.
    EXPECT_GE(vendas, 1);
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT COALESCE(OBSERVACAO_EXTRA, '-'), STATUS FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("ENTREGA NA PORTARIA|Pendente")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_REFERENCIADA")),
              QStringList{QStringLiteral("0")});
    // The refused coupon must not reach the server, where a later "Cupom" would look for one to
    // link.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(janela_->nota().cdsnota_fiscal_venda.fieldByName("NUMERO").asInteger(), 5);
}

}  // namespace cupom_fiscal_nota
}  // namespace zx::test
