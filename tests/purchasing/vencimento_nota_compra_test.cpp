// "Etiquetas" and "Vencimento" of the purchase invoice window and the cheque check its
// deletion waits for, through the window, with stand-ins of the label, payment-condition and
// cheque windows answering as those windows do.
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "forms/estado_consulta.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "purchasing/tela_resposta_teste.h"
#include "purchasing/vencimento_nota_compra.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QTabWidget>

#include <functional>

namespace zx::test {
namespace vencimento_nota_compra {

const QString kEtiquetas = QStringLiteral("frmmov_emissao_etiqueta_produto");
const QString kCondicao = QStringLiteral("frmmov_contas_pagar_condicao_pagamento");
const QString kCheques = QStringLiteral("frmcons_situacao_cheque_contas_pagar");

// Adds to the base fixture what these tests share: a purchase nature that makes no titles,
// supplier 25 who issues the stored invoices, and supplier 77 who plays the card operator.
class VencimentoNotaCompraTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so without
        // this check the inserts below would still run on a half-prepared fixture.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // GERA_DUPLICATA '1' makes 1.910.01 the nature without titles; the due-date cases set it
        // against 1.102.01, which does make them.
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, GERA_DUPLICATA) "
                "VALUES (1, '1.910.01', 'BONIFICACAO', 'Entrada', '1', '1')");
        // The name matters: the due-date test expects it back in the remark "25-ATACADO SUL".
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FORNECEDOR) VALUES (25, '1', '1', '1', 'ATACADO SUL', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FORNECEDOR) VALUES (77, '1', '1', '1', 'CARTAO BNDES', '2')");
        // Both globals start at 0, the value the tests read as "nothing handed over".
        numero_nota_compra_etiqueta = 0;
        fornecedor_cartao_bndes = 0;
        // Drains what the preparation may have queued, so that a test sees its own messages alone.
        mensagens();
    }
    // Clears the globals again, so that a test that stopped halfway does not hand its invoice or
    // card operator to the next one.
    void TearDown() override {
        numero_nota_compra_etiqueta = 0;
        fornecedor_cartao_bndes = 0;
        NotaCompraTest::TearDown();
    }
    // A stored invoice of supplier 25, number 123 series "1", with lines of the given natures.
    void notaDoFornecedor(int numero, const char* status, const char* tipo, const char* natureza,
                          std::vector<const char*> naturezas_itens) {
        // The header values come back as expectations in the due-date test: document 123, issue
        // date 2026-03-05, total 250.5, account plan and cost centre 4. Invoices stored here share
        // the document number 123, so `numero`, the entry number, is what tells them apart.
        executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, STATUS, "
                "TIPO_NOTA_FISCAL, FORNECEDOR, NATUREZA_OPERACAO, MODELO_DOCUMENTO_FISCAL, EMISSAO, TOTAL_NOTA, "
                "PLANO_CONTAS, CENTRO_CUSTO) VALUES (1, " +
                std::to_string(numero) + ", 123, '1', '" + status + "', '" + tipo + "', 25, '" + natureza +
                "', '55', '2026-03-05', 250.5, '01.02.03.04.005', 4)");
        int seq = 0;
        // An empty list stores a header without lines, which the "no products" and freight bill
        // cases rely on. Otherwise SEQ counts from 1.
        for (const char* n : naturezas_itens) {
            ++seq;
            // A line is worth 10 whatever the header says. The header's 250.5 is deliberately not
            // the sum of the lines, so a total of 250.5 can only have come from the header.
            executa("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
                    "UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, STATUS) VALUES (1, " +
                    std::to_string(numero) + ", " + std::to_string(seq) + ", 31, 'PARAFUSO', 'UN', '" + n +
                    "', 1, 10, 10, 'Pendente')");
        }
    }
    // A new invoice of one line typed into the window `j` and saved with F10; its entry number.
    int salvaNovaNota(Tfrmmov_nota_fiscal_compra& j) {
        mensagens();
        // Read before saving: after F10 the window has moved on to the next new invoice and no
        // longer shows this number.
        const int numero = j.nota().proximo_numero();
        db::ClientDataSet& c = j.nota().cdsnota_fiscal_compra;
        // The header is written without append() or edit(), so `j` must already be showing a new
        // invoice when this is called.
        for (auto [coluna, v] : std::vector<std::pair<const char*, db::Value>>{{"FORNECEDOR", kFornecedor},
                                                                              {"NUMERO_NOTA_FISCAL", 321},
                                                                              {"SERIE_NOTA_FISCAL", "1"},
                                                                              {"NATUREZA_OPERACAO", "1.102.01"},
                                                                              {"MODELO_DOCUMENTO_FISCAL", "55"},
                                                                              {"EMISSAO", QDate(2026, 3, 5)},
                                                                              {"RECEBIMENTO", QDate(2026, 3, 6)},
                                                                              {"TOTAL_NOTA", 10.0}}) {
            c.fieldByName(coluna).setValue(v);
        }
        db::ClientDataSet& it = j.nota().cdsit_nota_fiscal_compra;
        // Unlike the header, the line has to be opened with append() and closed with post() before
        // the save.
        it.append();
        // The amounts agree with the header, 2 x 5.0 = 10.0 = TOTAL_NOTA, and the line takes over
        // the status the header has at this moment.
        for (auto [coluna, v] : std::vector<std::pair<const char*, db::Value>>{{"SEQ", 1},
                                                                              {"PRODUTO", kProduto1},
                                                                              {"DESCRICAO_PRODUTO", "PARAFUSO"},
                                                                              {"UNIDADE_PRODUTO", "UN"},
                                                                              {"NATUREZA_OPERACAO", "1.102.01"},
                                                                              {"QUANTIDADE", 2.0},
                                                                              {"VALOR", 5.0},
                                                                              {"TOTAL", 10.0},
                                                                              {"STATUS", c.fieldByName("STATUS").value()}}) {
            it.fieldByName(coluna).setValue(v);
        }
        it.post();
        Driver(&j).tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), QStringList());
        // Confirms that the number predicted above is the one stored, since callers use it to look
        // the invoice up.
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = %1").arg(numero)),
                  QStringList{QStringLiteral("Lançada")});
        // The window already shows a new invoice.
        EXPECT_EQ(j.modo_inclusao(), 1);
        return numero;
    }
    // The button pressed as the user does: with the focus on it.
    void pressiona(Driver& d, const QString& botao) {
        // A click through the driver does not stand for focus by itself, and the due-date routine
        // treats a pending invoice differently when the focus is elsewhere.
        d.foca(botao);
        d.clica(botao);
        // Lets queued events, such as a focus change, be handled before the caller checks the
        // result.
        QCoreApplication::processEvents();
    }
};

TEST_F(VencimentoNotaCompraTest, EtiquetasHandTheShownInvoiceOrSayItHasNoProducts) {
    int recebido = -1;
    // The number is copied inside the callback because the global is back at 0 by the time the
    // click returns.
    TelaQueResponde etiquetas(kEtiquetas, [&] { recebido = numero_nota_compra_etiqueta; });
    notaDoFornecedor(40, "Lançada", "Compra", "1.102.01", {"1.102.01", "1.102.01"});
    // The header alone, without lines, is what should bring the message instead of the label
    // window.
    notaDoFornecedor(41, "Lançada", "Compra", "1.102.01", {});
    struct Caso {
        int numero;
        int aberturas;
        int recebido;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {40, 1, 40, {}},
        {41, 0, -1, {QStringLiteral("Atenção: Não Existem Produtos Selecionados. Verifique...")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        etiquetas.aberturas = 0;
        recebido = -1;
        auto j = abre(c.numero);
        Driver d(j.get());
        // Drops whatever opening the invoice produced, leaving just the button's messages for the
        // comparison.
        mensagens();
        pressiona(d, QStringLiteral("btnetiquetas"));
        EXPECT_EQ(etiquetas.aberturas, c.aberturas);
        EXPECT_EQ(recebido, c.recebido);
        EXPECT_EQ(mensagens(), c.mensagens);
        // Handed only while the label window is open.
        EXPECT_EQ(numero_nota_compra_etiqueta, 0);
    }
}

TEST_F(VencimentoNotaCompraTest, EtiquetasRightAfterASaveHandTheInvoiceJustSaved) {
    int recebido = -1;
    TelaQueResponde etiquetas(kEtiquetas, [&] { recebido = numero_nota_compra_etiqueta; });
    // Another stored invoice that also has a line, so that picking the wrong one would give 52
    // instead of passing unnoticed.
    notaDoFornecedor(52, "Lançada", "Compra", "1.102.01", {"1.102.01"});
    auto j = abre();
    // Leaves the window on a blank new invoice. The button therefore has to fall back on the
    // number just saved, not on the one being shown.
    const int numero = salvaNovaNota(*j);
    // Were the new number 52 as well, the comparison below could not tell the two invoices apart.
    ASSERT_NE(numero, 52);
    Driver d(j.get());
    // The labels are the saved one's.
    pressiona(d, QStringLiteral("btnetiquetas"));
    EXPECT_EQ(etiquetas.aberturas, 1);
    EXPECT_EQ(recebido, numero);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(VencimentoNotaCompraTest, WithoutTheLabelWindowTheStepSaysItIsNotAvailable) {
    notaDoFornecedor(40, "Lançada", "Compra", "1.102.01", {"1.102.01"});
    auto j = abre(40);
    Driver d(j.get());
    mensagens();
    pressiona(d, QStringLiteral("btnetiquetas"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: A tela \"Emissão das Etiquetas dos Produtos\" ainda não "
                                                      "está disponível nesta versão do sistema. Esta etapa foi deixada "
                                                      "de lado.")});
    // The number must not stay behind in the global when the window could not be opened.
    EXPECT_EQ(numero_nota_compra_etiqueta, 0);
}

TEST_F(VencimentoNotaCompraTest, VencimentoIsOfferedForAStoredInvoiceOnly) {
    notaDoFornecedor(40, "Lançada", "Compra", "1.102.01", {"1.102.01"});
    auto nova = abre();
    EXPECT_FALSE(Driver(nova.get()).visivel(QStringLiteral("btnvencimento")));
    // Closes the first window before the second is opened, so that the two do not overlap.
    nova.reset();
    auto gravada = abre(40);
    EXPECT_TRUE(Driver(gravada.get()).visivel(QStringLiteral("btnvencimento")));
}

TEST_F(VencimentoNotaCompraTest, VencimentoChecksTheInvoiceAndHandsItToThePaymentCondition) {
    // Copy of the globals the payment-condition window reads. `bndes` starts at -1 so that the 0
    // expected later proves the global was really copied.
    struct Recebido {
        QString tipo, serie, emissao, historico, observacao, plano;
        int fornecedor = 0, numero = 0, centro = 0, bndes = -1;
        double total = 0;
    } r;
    TelaQueResponde condicao(kCondicao, [&] {
        // Filled by position: the six texts first, then the four integers, then the total. A
        // change in the order of the fields above has to be repeated here, since two neighbours of
        // the same type could swap without a compile error.
        r = {tipo_documento,        serie_documento,     data_emissao_documento, historico_titulo,
             observacao_documento,  descricao_titulo,    fornecedor_selecionado, numero_documento,
             centro_custo_selecionado, fornecedor_cartao_bndes, valor_total_documento};
    });
    const QString pendente = QStringLiteral(
        "Atenção: Nota Fiscal Pendente. Somente é possível Gerar o Contas a Pagar para as Notas Fiscais com Status "
        "\"Lançada\"");
    // What decides depends on the document type. For a purchase it is the lines: entry 62 opens
    // the window although its header has 1.910.01, because one line has 1.102.01, while entry 61
    // has a titled header but no such line and opens nothing. A freight bill has no lines here, so
    // its header nature decides: 63 opens, 64 does not.
    struct Caso {
        const char* nome;
        int numero;
        const char* status;
        const char* tipo;
        const char* natureza;
        std::vector<const char*> itens;
        int aberturas;
        QStringList mensagens;
        const char* foco;  // where the focus goes when nothing opens
    };
    // clang-format off
    const Caso casos[] = {
        {"a pending invoice: the status message", 60, "Pendente", "Compra", "1.102.01", {"1.102.01"}, 0, {pendente},
         "edtnumero"},
        {"a purchase whose lines make no titles opens nothing", 61, "Lançada", "Compra", "1.102.01",
         {"1.910.01", "1.910.01"}, 0, {}, "edtmodelo_documento_fiscal"},
        {"a purchase with one line that makes titles", 62, "Lançada", "Compra", "1.910.01", {"1.910.01", "1.102.01"}, 1,
         {}, nullptr},
        {"a freight bill by its own nature", 63, "Lançada", "Conhecimento de Frete", "1.102.01", {}, 1, {}, nullptr},
        {"a freight bill whose nature makes none", 64, "Lançada", "Conhecimento de Frete", "1.910.01", {}, 0, {},
         "edtmodelo_documento_fiscal"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Entries from earlier cases stay stored, which is why each case brings its own number.
        notaDoFornecedor(c.numero, c.status, c.tipo, c.natureza, c.itens);
        condicao.aberturas = 0;
        // Resets the copy, so that values from an earlier case cannot satisfy the checks of this
        // one.
        r = {};
        auto j = abre(c.numero);
        j->selecionaAba(Tfrmmov_nota_fiscal_compra::Aba::DadosAdicionais);
        Driver d(j.get());
        mensagens();
        pressiona(d, QStringLiteral("btnvencimento"));
        EXPECT_EQ(condicao.aberturas, c.aberturas);
        EXPECT_EQ(mensagens(), c.mensagens);
        // A focus target is given exactly for the cases where nothing opens. They end here,
        // because no globals were copied and the checks below would fail.
        if (c.foco) {
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
            continue;
        }
        EXPECT_EQ(r.tipo, QStringLiteral("NF"));
        EXPECT_EQ(r.fornecedor, 25);
        // The supplier's document number, 123, and not the entry number of the case, 62 or 63.
        EXPECT_EQ(r.numero, 123);
        EXPECT_EQ(r.serie, QStringLiteral("1"));
        // The date travels as day/month/year text: the stored 2026-03-05 arrives as 05/03/2026.
        EXPECT_EQ(r.emissao, QStringLiteral("05/03/2026"));
        EXPECT_DOUBLE_EQ(r.total, 250.5);
        // Document type and number joined by a space; the remark below joins supplier code and
        // name with a hyphen.
        EXPECT_EQ(r.historico, QStringLiteral("NF 123"));
        EXPECT_EQ(r.observacao, QStringLiteral("25-ATACADO SUL"));
        EXPECT_EQ(r.plano, QStringLiteral("01.02.03.04.005"));
        EXPECT_EQ(r.centro, 4);
        // No card operator is preset: the window gets 0 and may replace it with its answer.
        EXPECT_EQ(r.bndes, 0);
    }
}

TEST_F(VencimentoNotaCompraTest, ChangesBeingTypedAreNeitherSavedAlongNorLost) {
    // Answers with operator 77, so an opening that should not happen would also show up in the
    // stored row checked at the end.
    TelaQueResponde condicao(kCondicao, [] { fornecedor_cartao_bndes = 77; });
    notaDoFornecedor(62, "Lançada", "Compra", "1.102.01", {"1.102.01"});
    auto j = abre(62);
    Driver d(j.get());
    d.clica(QStringLiteral("btnalterar"));
    ASSERT_TRUE(j->emEdicao());
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_compra;
    // Posts into the client dataset alone. The change is then pending in memory while the database
    // row still has no remark, and this is the state the button has to refuse.
    c.edit();
    c.fieldByName("OBSERVACAO").setValue(db::Value("CONFERIR VOLUMES"));
    c.post();
    mensagens();
    pressiona(d, QStringLiteral("btnvencimento"));
    EXPECT_EQ(condicao.aberturas, 0);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Existem Alterações não Gravadas na Nota Fiscal de Compra. "
                                                      "Grave ou Cancele as Alterações antes de Gerar o Contas a Pagar.")});
    // The refusal must leave the typed remark both pending and readable, so the user can still
    // save or cancel it.
    EXPECT_TRUE(j->nota().pendente());
    EXPECT_EQ(c.fieldByName("OBSERVACAO").asString(), QStringLiteral("CONFERIR VOLUMES"));
    // Remark and card operator are joined in one text: an empty remark and operator 0 give "|0". A
    // silent save would read "CONFERIR VOLUMES|0", and an accepted answer would end in 77.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(OBSERVACAO, '') || '|' || COALESCE(FORNECEDOR_CARTAO_BNDES, 0) "
                                    "FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 62")),
              QStringList{QStringLiteral("|0")});
}

// No control offers "Vencimento" while a new invoice is shown; the routine, started right after
// a save, works on the invoice just saved and shows it to store the card operator.
TEST_F(VencimentoNotaCompraTest, RightAfterASaveTheDueDatesAreTheSavedInvoices) {
    // With '2' the entry number is handed over in codigo_registro_atual and the operator that
    // comes back is stored.
    empresa("UTILIZA_COMPRA_CARTAO_BNDES = '2'");
    int registro = 0, documento = 0;
    TelaQueResponde condicao(kCondicao, [&] {
        // Two different numbers are captured: the entry number of the invoice and the supplier's
        // document number, which salvaNovaNota typed as 321.
        registro = codigo_registro_atual;
        documento = numero_documento;
        fornecedor_cartao_bndes = 77;
    });
    auto j = abre();
    const int numero = salvaNovaNota(*j);
    EXPECT_FALSE(Driver(j.get()).visivel(QStringLiteral("btnvencimento")));
    // Called directly, since the button is hidden at this point and a click could not reach the
    // routine.
    btnvencimentoClick(*j);
    EXPECT_EQ(condicao.aberturas, 1);
    EXPECT_EQ(registro, numero);
    EXPECT_EQ(documento, 321);
    EXPECT_EQ(mensagens(), QStringList());
    // The window has left the new invoice, where this was 1, and now shows the stored one, so the
    // operator is written to the right row.
    EXPECT_EQ(j->modo_inclusao(), 0);
    EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("NUMERO").asInteger(), numero);
    // The operator is already stored, so moving to the saved invoice leaves no unsaved change
    // behind.
    EXPECT_FALSE(j->nota().pendente());
    EXPECT_EQ(linhas(QStringLiteral("SELECT FORNECEDOR_CARTAO_BNDES FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = %1")
                         .arg(numero)),
              QStringList{QStringLiteral("77")});
}

// Counterpart of the pending case above: same status, same button, but the focus stays on another
// field. The window must not open in either case; what differs is that the status message is left
// out.
TEST_F(VencimentoNotaCompraTest, APendingInvoiceWithoutTheFocusOnTheButtonSaysNothing) {
    // The callback is empty because the opening counter is all this test needs.
    TelaQueResponde condicao(kCondicao, [] {});
    notaDoFornecedor(60, "Pendente", "Compra", "1.102.01", {"1.102.01"});
    auto j = abre(60);
    Driver d(j.get());
    mensagens();
    // Focus and click are done separately instead of through pressiona(), which would move the
    // focus to the button first.
    d.foca(QStringLiteral("edtnumero"));
    d.clica(QStringLiteral("btnvencimento"));
    EXPECT_EQ(condicao.aberturas, 0);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(VencimentoNotaCompraTest, ABndesCardSupplierHandedBackIsStoredWithItsAuditRowCommitted) {
    for (const bool bndes : {false, true}) {
        SCOPED_TRACE(bndes);
        empresa(bndes ? "UTILIZA_COMPRA_CARTAO_BNDES = '2'" : "UTILIZA_COMPRA_CARTAO_BNDES = '1'");
        // A number per pass, so the second pass does not collide with the invoice stored by the
        // first.
        const int numero = bndes ? 71 : 70;
        notaDoFornecedor(numero, "Lançada", "Compra", "1.102.01", {"1.102.01"});
        int registro = -1;
        // Marks the global as untouched: with the option off it must still be -1 when the window
        // opens, with the option on it must be the entry number, 71.
        codigo_registro_atual = -1;
        TelaQueResponde condicao(kCondicao, [&] {
            registro = codigo_registro_atual;
            if (bndes) {
                fornecedor_cartao_bndes = 77;
            }
        });
        // The history may already hold rows, so the test compares the growth and not an absolute
        // count.
        const int antes = linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")).value(0).toInt();
        {
            // The window lives in this inner block and is gone before the queries below, so they
            // see what remains in the database after closing.
            auto j = abre(numero);
            Driver d(j.get());
            pressiona(d, QStringLiteral("btnvencimento"));
            EXPECT_EQ(condicao.aberturas, 1);
            EXPECT_EQ(registro, bndes ? numero : -1);
            // Stored at once: nothing is left to save or to ask about.
            EXPECT_FALSE(j->nota().pendente());
            // The dataset on screen must agree with the stored row; an invoice without an operator
            // reads as 0.
            EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("FORNECEDOR_CARTAO_BNDES").asInteger(), bndes ? 77 : 0);
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(FORNECEDOR_CARTAO_BNDES, 0) FROM MOV_NOTA_FISCAL_COMPRA "
                                        "WHERE EMPRESA = 1 AND NUMERO = %1")
                             .arg(numero)),
                  QStringList{bndes ? QStringLiteral("77") : QStringLiteral("0")});
        // Ordered by NUMERO so that the newest row is last. The columns come joined by "|", so a
        // row starts with the table name followed by that sign.
        const QStringList depois =
            linhasHistorico(QStringLiteral("SELECT NOME_TABELA, TEXTO FROM HISTORICO_SISTEMA ORDER BY NUMERO"));
        // Storing the operator adds exactly one audit row; the pass without an answer adds none.
        EXPECT_EQ(depois.size(), antes + (bndes ? 1 : 0));
        if (bndes) {
            EXPECT_TRUE(depois.last().startsWith(QStringLiteral("MOV_NOTA_FISCAL_COMPRA|")));
            EXPECT_TRUE(depois.last().contains(QStringLiteral("FORNECEDOR_CARTAO_BNDES"))) << depois.last().toStdString();
        }
    }
}

// The deletion's cheque check: the cheque window is handed the payables' document and its
// answer decides; a "yes" lets the deletion take the invoice with its lines, references,
// legislation and the payables of both its keys in one transaction.
class ChequesExclusaoNotaCompraTest : public VencimentoNotaCompraTest {
protected:
    // Entry 7, document 900 series "1" of supplier 20, launched, paid by the BNDES card of 77,
    // with a line, a reference, a legislation row and a title under each key, and another
    // invoice's title.
    void notaComTitulos() {
        // The last two arguments add a column and its value to the insert. The operator stored
        // here is what ties the title 77/7 to this invoice.
        guardaNota(7, 900, "1", "Lançada", ", FORNECEDOR_CARTAO_BNDES", ", 77");
        guardaItem(7, 1, kProduto1, 6, 1, "Lançada");
        executa("INSERT INTO MOV_IT_NOTA_COMPRA_REFERENCIADA (EMPRESA, NUMERO, SEQ) VALUES (1, 7, 1)");
        // UPDATE OR INSERT because this helper runs once per case and the legislation row is not
        // removed in between; a plain INSERT would meet its own row the second time.
        executa("UPDATE OR INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, TIPO_LANCAMENTO) "
                "VALUES (1, 3, 'ART. 3 DO RICMS', '1', 'Compra')");
        executa("INSERT INTO MOV_IT_NOTA_COMPRA_LEGISLACAO (EMPRESA, NUMERO, SEQ, LEGISLACAO) VALUES (1, 7, 1, 3)");
        // The values are supplier, number, series and instalment. 20/900 is the key by supplier
        // and document number, 77/7 the key by card operator and entry number, and 20/901 belongs
        // to another invoice and has to survive.
        for (const char* titulo : {"20, 900, '1', 1", "77, 7, '1', 1", "20, 901, '1', 1"}) {
            executa(std::string("INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, "
                                "VALOR) VALUES (1, 'NF', ") + titulo + ", 10)");
        }
        // Every case has to begin with 6 in stock, so that 0 afterwards can be put down to the
        // deletion.
        ASSERT_DOUBLE_EQ(estoque(kProduto1), 6);
    }
    // Row counts of the four invoice tables, then the payables as supplier/number pairs. The
    // counts cover whole tables and not entry 7 alone, so a stray row would show too.
    QStringList restante() {
        return {linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")).value(0),
                linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_FISCAL_COMPRA")).value(0),
                linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_COMPRA_REFERENCIADA")).value(0),
                linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_COMPRA_LEGISLACAO")).value(0),
                linhas(QStringLiteral("SELECT LIST(FORNECEDOR || '/' || NUMERO, ',') FROM MOV_CONTAS_PAGAR")).value(0)};
    }
};

TEST_F(ChequesExclusaoNotaCompraTest, TheChequeWindowsAnswerDecidesTheDeletion) {
    struct Caso {
        const char* nome;
        bool registrada;  // the cheque window is installed
        bool resposta;    // what it answers in `confirmado`
        QStringList restante;
        double estoque;
        QStringList mensagens;  // after the reversal notice and the question
    };
    // The state notaComTitulos() leaves: one row in each invoice table and all three titles.
    const QStringList intacta{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("20/900,77/7,20/901")};
    // In the case that deletes, 20/900 and 77/7 go, 20/901 stays and the stock falls from 6 to 0.
    // The other two must end as they began, whether the refusal comes from the window's answer or
    // from its absence.
    const Caso casos[] = {
        {"cheques that block it: nothing goes", true, false, intacta, 6, {}},
        {"no cheque in the way: the invoice goes with its payables", true, true,
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("20/901")},
         0, {}},
        {"without the cheque window the deletion cannot go on", false, true, intacta, 6,
         {QStringLiteral("Atenção: A tela de Situação dos Cheques não está disponível nesta versão do sistema. Não é "
                         "possível excluir a Nota Fiscal. Verifique...")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The case before may have left entry 7 and its titles in place, and the same keys are
        // inserted again below.
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA");
        notaComTitulos();
        struct {
            QString tipo, serie, movimento;
            int fornecedor = 0, numero = 0;
        } r;
        std::unique_ptr<TelaQueResponde> cheques;
        if (c.registrada) {
            cheques = std::make_unique<TelaQueResponde>(kCheques, [&] {
                r = {tipo_documento, serie_documento, tipo_movimento_cheque, fornecedor_selecionado, numero_documento};
                // The flag must arrive as false, so that a "yes" can come from the cheque window
                // alone and not from an earlier answer.
                EXPECT_FALSE(confirmado);
                confirmado = c.resposta;
            });
        }
        auto j = abre(7);
        Driver d(j.get());
        mensagens();
        // One answer for the reversal notice and one for the question, both accepted, so that the
        // cheque check is what remains to decide.
        messages().answers = {true, true};
        d.clica(QStringLiteral("btnexcluir"));
        const QStringList m = mensagens();
        // Stops here when a prompt is missing: mid(2) would otherwise give an empty list and match
        // cases that expect no further message.
        ASSERT_GE(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m.mid(2), c.mensagens) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(restante(), c.restante);
        EXPECT_DOUBLE_EQ(estoque(kProduto1), c.estoque);
        if (cheques) {
            EXPECT_EQ(cheques->aberturas, 1);
            EXPECT_EQ(r.tipo, QStringLiteral("NF"));
            // The window is asked about the supplier's document, 20 and 900, although the invoice
            // was also paid by the card operator 77 and has a title under entry number 7.
            EXPECT_EQ(r.fornecedor, kFornecedor);
            EXPECT_EQ(r.numero, 900);
            EXPECT_EQ(r.serie, QStringLiteral("1"));
            EXPECT_EQ(r.movimento, QStringLiteral("Compra/Despesa"));
        }
        // Either way the window starts a new invoice.
        EXPECT_EQ(j->modo_inclusao(), 1);
    }
}

}  // namespace vencimento_nota_compra
}  // namespace zx::test
