// The importers of service orders, fiscal coupons and purchase invoices, on rows the test writes:
// each load by number (or fiscal number, till and sequence, batch) and by period with its
// refusals, the rows it gives, the header amounts and the reference text of the import.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "sales/fixture_nota_venda.h"
#include "sales/importacao_nota.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace zx::test {
namespace importacao_membros {

// Opens each import window by its screen name, fills in its filter, presses its buttons and
// compares what comes out with rows written beforehand. The base fixture writes three products and
// provides the means to open a window and read its working table; the derived fixtures add the
// orders, coupons or purchase invoices. Filters go in and results come back partly through global
// variables: the header amounts, the reference text, the document numbers and the imported
// dataset. These outlive a window, so set-up and tear-down clear several of them, and a test must
// set those a window reads before opening it.
class ImportacaoMembrosTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        registra_telas_importacao_nota();
        cliente_selecionado = 1;
        quantidade_itens_produto_nota = quantidade_itens_servico_nota = 0;
        texto_retorno.clear();
        filtro_relatorio.clear();
        // Dropping the dataset of an earlier import means that one found later was made by the
        // current test.
        cds_importacao.reset();
        pausa_final_barra_progresso = 0;
        empresa("UTILIZA_NFE = '1'");
        // Products 20 and 22 are goods and 21 is a service. The imports separate rows by this
        // kind, so changing it here changes the expected rows of the tests below.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, CLASSIFICACAO_FISCAL, REFERENCIA) "
                "VALUES (1, 20, 'PARAFUSO', 'UN', 'Produto', '61091000', 'P-20')");
        executaTexto("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, REFERENCIA) "
                     "VALUES (1, 21, 'MAO DE OBRA', 'HR', 'Prestação de Serviço', 'S-21')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, CLASSIFICACAO_FISCAL) "
                "VALUES (1, 22, 'ARRUELA', 'UN', 'Produto', '61091000')");
    }
    void TearDown() override {
        // The driver holds a pointer to the window and must be gone before the window is
        // destroyed.
        d.reset();
        j.reset();
        cds_importacao.reset();
        filtro_relatorio.clear();
        modelo_documento_fiscal.clear();
        pausa_final_barra_progresso = 1000;
        NotaVendaTest::TearDown();
    }
    // Replaces the open window and its driver. The reference returned is valid only until the next
    // call or TearDown, so a driver obtained earlier must not be used after opening another
    // window.
    Driver& abre(const char* tela) {
        // Has to come before the assignment to j, which destroys the previous window that the old
        // driver still points to.
        d.reset();
        j = criaTela(QString::fromLatin1(tela));
        EXPECT_NE(j, nullptr);
        d = std::make_unique<Driver>(j.get());
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return *d;
    }
    // The working table: document, product, quantity, price, total, mark.
    QStringList linhasTabela() {
        // The window is held as a plain QDialog; the cast reaches the importer interface that
        // exposes the working table.
        auto* janela = dynamic_cast<JanelaImportacaoNota*>(j.get());
        EXPECT_NE(janela, nullptr);
        QStringList l;
        db::ClientDataSet& t = janela->tbtemp();
        // Walks the window's own table and so moves its cursor, which is put back on the first row
        // afterwards. A row such as "50|20|2|15.5|31|2" is order 50, product 20, quantity 2 at
        // 15.5, total 31, mark 2.
        for (t.first(); !t.eof(); t.next()) {
            l << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(t.fieldByName("NUMERO").asInteger())
                     .arg(t.fieldByName("PRODUTO").asInteger())
                     .arg(t.fieldByName("QUANTIDADE").asFloat())
                     .arg(t.fieldByName("VALOR").asFloat())
                     .arg(t.fieldByName("TOTAL").asFloat())
                     .arg(t.fieldByName("REGISTRO_SELECIONADO").asString());
        }
        t.first();
        return l;
    }
    // Gives freight, other expenses and discount in that order, read from the globals the importer
    // fills. Order 50 alone gives "10|2|1".
    static QString montantes() {
        return QStringLiteral("%1|%2|%3").arg(valor_frete).arg(valor_despesa).arg(valor_desconto_item);
    }
    std::unique_ptr<QDialog> j;
    std::unique_ptr<Driver> d;
};

// Service orders: 50 closed with a product, a service, an empty line and a cancelled line; 51
// open; 52 of another customer; 53 closed later in the month with a product.
class OrdemServicoTest : public ImportacaoMembrosTest {
protected:
    void SetUp() override {
        ImportacaoMembrosTest::SetUp();
        // The values are number, customer, status, issue date, freight, expenses and discount.
        // Orders 50 and 53 both carry freight and a discount, so that the period test can tell a
        // sum from a single order's amounts.
        const char* ordens[] = {"50, 1, 'Fechada', '2026-03-10', 10, 2, 1", "51, 1, 'Aberta', '2026-03-11', 0, 0, 0",
                                "52, 2, 'Fechada', '2026-03-11', 0, 0, 0", "53, 1, 'Fechada', '2026-03-12', 5, 0, 0.5"};
        for (const char* o : ordens) {
            executa(std::string("INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, CLIENTE, STATUS, EMISSAO, VALOR_FRETE, "
                                "VALOR_DESPESA, VALOR_DESCONTO, EMISSAO_CRIPTOGRAFADO) VALUES (1, ") + o + ", 'X')");
        }
        // The values are order, sequence, product, quantity, price, total and original price. In
        // the first line the price 15.5 and the original price 16 differ on purpose for the
        // comparison: the import is expected to show 15.5. The third line has quantity zero and
        // must not be imported.
        const char* itens[] = {"50, 1, 20, 2, 15.5, 31, 16", "50, 2, 21, 1, 40, 40, 40", "50, 3, 22, 0, 3, 0, 3", "50, 4, 22, 9, 1, 9, 1",
                               "51, 1, 20, 1, 1, 1, 1", "52, 1, 20, 1, 1, 1, 1", "53, 1, 22, 1, 7, 7, 7"};
        for (const char* i : itens) {
            executaTexto(std::string("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL, "
                                "VALOR_ORIGINAL, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, DATA_INCLUSAO) VALUES (1, ") + i +
                    ", 'DESCRICAO DA ORDEM', 'UN', '2026-03-10')");
        }
        // This line has quantity 9 and a total, so only the cancelled mark can keep it out of the
        // import.
        executa("UPDATE MOV_IT_ORDEM_SERVICO SET ITEM_CANCELADO = 'Sim' WHERE NUMERO = 50 AND SEQ = 4");
    }
};

TEST_F(OrdemServicoTest, ByNumberTheKindOfTheInvoiceAndTheRefusals) {
    struct Caso {
        const char* modelo;
        const char* numero;
        const char* mensagem;
        QStringList linhas;
        const char* montantes;
    };
    // Order 50 is loaded twice, as goods and as services, and gives one different line each time.
    // The refusals come after it: an open order, one of customer 2 and a number that does not
    // exist. Since the loads leave 10|2|1 in the globals, the expected "0|0|0" also shows that
    // amounts from an earlier window do not survive a refusal.
    const Caso casos[] = {
        {"NFe", "50", nullptr, {"50|20|2|15.5|31|2"}, "10|2|1"},
        {"NFSe", "50", nullptr, {"50|21|1|40|40|2"}, "10|2|1"},
        {"NFe", "51", "A Ordem de Serviço encontra-se com o Status Aberta. Somente é Possível Importar Ordens\ncom Status "
                      "\"Fechada\"", {}, "0|0|0"},
        {"NFe", "52", "A Ordm de Serviço Nº 52 não pertence ao cliente CLIENTE SP. Verifique...", {}, "0|0|0"},
        {"NFe", "99", "Nº da Ordem de Serviço não Informado ou Inexistente. Verifique...", {}, "0|0|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.numero);
        // Must be set before the window is opened, because the label telling what is imported is
        // checked as soon as it shows.
        modelo_documento_fiscal = QString::fromLatin1(c.modelo);
        Driver& t = abre("frmmov_nota_fiscal_venda_importacao_ordem_servico");
        EXPECT_EQ(t.controle<QLabel>(QStringLiteral("lbltipo_importacao"))->text(),
                  QString::fromUtf8(c.modelo == std::string("NFe") ? "Importando Somente os Produtos das Ordens de Serviço..."
                                                                  : "Importando Somente os Serviços das Ordens de Serviço..."));
        t.controle<QLineEdit>(QStringLiteral("edtnumero_ordem_servico"))->setText(QString::fromLatin1(c.numero));
        // Discards whatever was reported so far, so that the next comparison sees only the
        // messages of the filter button.
        mensagens();
        t.clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)}
                                          : QStringList{});
        EXPECT_EQ(linhasTabela(), c.linhas);
        // Both document models expect 10|2|1: the header amounts are those of the whole order and
        // are not divided between its goods and its services.
        EXPECT_EQ(montantes(), QString::fromLatin1(c.montantes));
    }
}

TEST_F(OrdemServicoTest, ByPeriodClosedOrdersAmountsOnceEachAndTheReference) {
    modelo_documento_fiscal = QStringLiteral("NFe");
    Driver& t = abre("frmmov_nota_fiscal_venda_importacao_ordem_servico");
    t.clica(QStringLiteral("rgopcao_importacao_1"));
    t.controle<QLineEdit>(QStringLiteral("edtdata_inicial"))->setText(QStringLiteral("01/03/2026"));
    t.controle<QLineEdit>(QStringLiteral("edtdata_final"))->setText(QStringLiteral("31/03/2026"));
    t.clica(QStringLiteral("btnfiltrar_periodo"));
    // Order 51 is open and 52 belongs to customer 2, so neither appears although both dates fall
    // in March. The service line of order 50 is left out as well, since the model is NFe.
    EXPECT_EQ(linhasTabela(), (QStringList{QStringLiteral("50|20|2|15.5|31|2"), QStringLiteral("53|22|1|7|7|2")}));
    // Freight 10 + 5 = 15, expenses 2 + 0 = 2, discount 1 + 0.5 = 1.5. Order 50 has four lines, so
    // adding the header once per line would give larger sums.
    EXPECT_EQ(montantes(), QStringLiteral("15|2|1.5"));
    // Selecting is what hands the import back: the return text, the reference text and the order
    // numbers are all checked only after this click.
    t.clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(texto_retorno, QStringLiteral("Sim"));
    EXPECT_EQ(observacao_documento, QStringLiteral("REF.ORDEM DE SERVICO N  50, 53"));
    EXPECT_EQ(numeros_documentos_importados, (std::vector<int>{50, 53}));

    // A date that does not convert is refused.
    Driver& u = abre("frmmov_nota_fiscal_venda_importacao_ordem_servico");
    // The dates are left as the new window has them. Only the initial date is complained about, so
    // the check stops at the first bad date.
    u.clica(QStringLiteral("rgopcao_importacao_1"));
    mensagens();
    u.clica(QStringLiteral("btnfiltrar_periodo"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Data Inicial não Informado ou Inválido. Verifique...")});
}

// Coupons of till 001, 2020: 15 and 16 sales of customer 1 (one item of 15 cancelled), 17 a
// managerial report, 18 of another customer, 19 cancelled.
class CupomFiscalTest : public ImportacaoMembrosTest {
protected:
    void SetUp() override {
        ImportacaoMembrosTest::SetUp();
        // The values are sequence, printed number, counter, customer, status, kind, discount,
        // interest, note and issue date. Coupon 17 has amounts of its own, 0.5 and 1, which matter
        // to the period sums. Coupon 18 is both a managerial report and another customer's, which
        // shows which of the two refusals comes first.
        const char* cupons[] = {"15, 1015, 915, 1, 'Faturado', 'RV', 1.5, 3, 'MESA 4', '2020-05-10'",
                                "16, 1016, 916, 1, 'Faturado', 'RV', 0, 0, '', '2020-05-11'",
                                "17, 1017, 917, 1, 'Faturado', 'RG', 0.5, 1, '', '2020-05-12'",
                                "18, 1018, 918, 2, 'Faturado', 'RG', 0, 0, '', '2020-05-12'",
                                "19, 1019, 919, 1, 'Cancelado', 'RV', 0, 0, '', '2020-05-12'"};
        for (const char* c : cupons) {
            executa(std::string("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, "
                                "NUMERO_CONTADOR_CUPOM_FISCAL, CLIENTE, STATUS, TIPO_DOCUMENTO, VALOR_DESCONTO, VALOR_JUROS, "
                                "OBSERVACAO, EMISSAO, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
                                "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '001', 2020, ") + c + ", 'X', 'X', 'X')");
        }
        // The values are sequence, item, product, description, quantity, price, total, status and
        // BASE_ISS. Coupon 15 has one billed item of goods, one billed service and one cancelled
        // service; the cancelled one must show up neither in the rows nor in the count of
        // services.
        const char* itens[] = {"15, 1, 20, 'PARAFUSO', 1, 10, 10, 'Faturado', '0'",
                               "15, 2, 21, 'MAO DE OBRA', 2, 5, 10, 'Cancelado', '10'",
                               "15, 3, 21, 'MAO DE OBRA', 1, 30, 30, 'Faturado', '30'",
                               "16, 1, 22, 'ARRUELA', 3, 2, 6, 'Faturado', '0'",
                               "17, 1, 22, 'ARRUELA', 1, 1, 1, 'Faturado', '0'"};
        for (const char* i : itens) {
            executa(std::string("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
                                "DESCRICAO_PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS, BASE_ISS) VALUES (1, '001', 2020, ") +
                    i + ")");
        }
    }
    // Loads one coupon of till 001, year 2020. The mode is chosen first because the filter boxes
    // are hidden until then. Earlier messages are discarded just before the click, so the caller
    // can read the outcome with mensagens() straight afterwards.
    void cupom(Driver& t, const char* numero) {
        t.clica(QStringLiteral("rgopcao_importacao_0"));
        t.controle<QLineEdit>(QStringLiteral("edtcaixa"))->setText(QStringLiteral("001"));
        t.controle<QLineEdit>(QStringLiteral("edtano"))->setText(QStringLiteral("2020"));
        t.controle<QLineEdit>(QStringLiteral("edtnumero"))->setText(QString::fromLatin1(numero));
        mensagens();
        t.clica(QStringLiteral("btnfiltrar_cupom_fiscal"));
    }
};

TEST_F(CupomFiscalTest, ByTillYearAndSequenceWithItsRefusals) {
    struct Caso {
        const char* numero;
        const char* mensagem;
        QStringList linhas;
    };
    // Coupon 15 lists its service, item 3, before its goods, item 1, so the expected order is not
    // that of the item sequence. Coupon 18 is refused for its customer although it is also a
    // managerial report: the customer is checked before the kind. The messages name the printed
    // number, such as 1017, and not the sequence typed.
    const Caso casos[] = {
        {"15", nullptr, {"15|21|1|30|30|2", "15|20|1|10|10|2"}},
        {"17", "O Cupom Fiscal Nº 1017 é um Relatório Gerencial. Verifique...", {}},
        {"18", "O Cupom Fiscal Nº 1018 não pertence ao cliente CLIENTE SP. Verifique...", {}},
        {"19", "O Referido Cupom Fiscal encontra-se com o Status Cancelado. Somente é Possível Importar Cupom Fiscal com "
               "Status \"Faturado\"", {}},
        {"77", "Cupom Fiscal do Cliente não Informado ou Inexistente. Verifique...", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // A recognisable value set before opening: it must still be 9 after every case, while
        // expenses and discount become 3 and 1.5 for coupon 15 and zero for the refused ones.
        valor_frete = 9;
        Driver& t = abre("frmmov_nota_fiscal_venda_importacao_cupom_fiscal");
        // No mode is chosen on opening: no filter box shows.
        EXPECT_FALSE(t.visivel(QStringLiteral("gbcupom_fiscal")));
        EXPECT_FALSE(t.visivel(QStringLiteral("gbperiodo")));
        cupom(t, c.numero);
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)}
                                          : QStringList{});
        EXPECT_EQ(linhasTabela(), c.linhas);
        // The coupon's interest is the invoice's other expenses; the freight is left alone.
        EXPECT_EQ(montantes(), c.mensagem ? QStringLiteral("9|0|0") : QStringLiteral("9|3|1.5"));
    }
    // The invoice window's kind condition is read as a value: services only.
    filtro_relatorio = QStringLiteral(" AND PR.TIPO = 'Prestação de Serviço'");
    Driver& t = abre("frmmov_nota_fiscal_venda_importacao_cupom_fiscal");
    cupom(t, "15");
    // Product 20 drops out through the kind filter. The cancelled item is a service too, yet it
    // stays out because of its status.
    EXPECT_EQ(linhasTabela(), QStringList{QStringLiteral("15|21|1|30|30|2")});
}

TEST_F(CupomFiscalTest, ByPeriodSalesOnlyButEveryBilledCouponInTheSumsAndTheCouponsHandedBack) {
    valor_frete = 0;
    Driver& t = abre("frmmov_nota_fiscal_venda_importacao_cupom_fiscal");
    t.clica(QStringLiteral("rgopcao_importacao_1"));
    t.controle<QLineEdit>(QStringLiteral("edtdata_inicial"))->setText(QStringLiteral("01/05/2020"));
    t.controle<QLineEdit>(QStringLiteral("edtdata_final"))->setText(QStringLiteral("31/05/2020"));
    t.clica(QStringLiteral("btnfiltrar_periodo"));
    // Coupon 17 has a billed item but is a managerial report, so it gives no row. Coupon 18 is
    // another customer's and 19 is cancelled.
    EXPECT_EQ(linhasTabela(), (QStringList{QStringLiteral("15|21|1|30|30|2"), QStringLiteral("15|20|1|10|10|2"),
                                           QStringLiteral("16|22|3|2|6|2")}));
    // Expenses are the interest 3 + 0 + 1 = 4 and the discount is 1.5 + 0 + 0.5 = 2. The last term
    // of each comes from coupon 17, which counts in the sums though none of its items is listed.
    EXPECT_EQ(montantes(), QStringLiteral("0|4|2"));
    t.clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(texto_retorno, QStringLiteral("Sim"));
    // Built from the printed numbers, each followed by a comma and a blank, the last one included.
    // The note follows the number of its coupon; coupon 16 has none, so nothing is added for it.
    EXPECT_EQ(observacao_documento, QStringLiteral("REFERENTE CUPOM FISCAL N  1015, MESA 4, 1016, "));
    // Coupon 17 is not handed back, although its amounts were added. The size is asserted because
    // the lines below index the list.
    ASSERT_EQ(cupons_importados.size(), 2u);
    EXPECT_EQ(cupons_importados[0].caixa, QStringLiteral("001"));
    EXPECT_EQ(cupons_importados[0].numero, 15);
    EXPECT_EQ(cupons_importados[0].numero_cupom_fiscal, 1015);
    EXPECT_EQ(cupons_importados[0].numero_contador_cupom_fiscal, 915);
    EXPECT_EQ(cupons_importados[0].observacao, QStringLiteral("MESA 4"));
    EXPECT_EQ(cupons_importados[1].numero, 16);
    // The service of the coupon counts as a service.
    ASSERT_TRUE(cds_importacao);
    int servicos = 0;
    for (cds_importacao->first(); !cds_importacao->eof(); cds_importacao->next()) {
        // The comparison adds 1 for a service and 0 otherwise.
        servicos += cds_importacao->fieldByName("TIPO_PRODUTO").asString() == QStringLiteral("Prestação de Serviço");
    }
    EXPECT_EQ(servicos, 1);
}

// Purchase invoices of supplier 1: internal 70 (1234 series 1, launched, batch L1), 71 (1234
// series 2, launched), 72 (1240 series 2, pending, batch L1); 73 of supplier 2 (1234 series 1).
class NotaCompraTest : public ImportacaoMembrosTest {
protected:
    void SetUp() override {
        ImportacaoMembrosTest::SetUp();
        // The values are internal number, fiscal number, series, status, supplier, discount,
        // freight, expenses and XML identification. The discount comes first here but last in
        // montantes(), so invoice 70 with 1, 12, 3 reads "12|3|1". Three invoices share the fiscal
        // number 1234, told apart by series or supplier.
        const char* notas[] = {"70, 1234, '1', 'Lançada', 1, 1, 12, 3, 'NFe3520-70'",
                               "71, 1234, '2', 'Lançada', 1, 0, 0, 0, 'NFe3520-71'",
                               "72, 1240, '2', 'Pendente', 1, 0.5, 8, 1, 'NFe3520-72'",
                               "73, 1234, '1', 'Lançada', 2, 0, 0, 0, ''"};
        for (const char* n : notas) {
            executaTexto(std::string("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, "
                                     "SERIE_NOTA_FISCAL, STATUS, FORNECEDOR, VALOR_DESCONTO_NOTA_FISCAL, VALOR_FRETE, "
                                     "VALOR_DESPESA, IDENTIFICACAO_ARQUIVO_XML) VALUES (1, ") + n + ")");
        }
        // The values are invoice, sequence, product, description, quantity, price, total and
        // batch. The second line has quantity zero and must never be imported. Invoice 73 shares
        // batch L1 with 70 and 72 but has another supplier, so the batch mode has to leave it out.
        const char* itens[] = {"70, 1, 20, 'PARAFUSO DO FORNECEDOR', 4, 2.125, 8.5, 'L1'",
                               "70, 2, 22, 'ARRUELA', 0, 1, 0, 'L1'",
                               "71, 1, 22, 'ARRUELA GRANDE', 2, 3, 6, 'L2'",
                               "72, 1, 22, 'ARRUELA MEDIA', 5, 1, 5, 'L1'",
                               "73, 1, 20, 'PARAFUSO', 1, 1, 1, 'L1'"};
        for (const char* i : itens) {
            executa(std::string("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
                                "QUANTIDADE, VALOR, TOTAL, LOTE, NATUREZA_OPERACAO) VALUES (1, ") + i + ", '5102')");
        }
    }
    // The working table by document, description and quantity.
    QStringList descricoes() {
        // Reads QUANTIDADE_A_FATURAR, where linhasTabela() reads QUANTIDADE, and the description,
        // which here is the invoice item's own and not the product's. An importer window must
        // already be open through abre().
        auto* janela = dynamic_cast<JanelaImportacaoNota*>(j.get());
        QStringList l;
        db::ClientDataSet& t = janela->tbtemp();
        for (t.first(); !t.eof(); t.next()) {
            l << QStringLiteral("%1|%2|%3")
                     .arg(t.fieldByName("NUMERO").asInteger())
                     .arg(t.fieldByName("DESCRICAO_PRODUTO").asString())
                     .arg(t.fieldByName("QUANTIDADE_A_FATURAR").asFloat());
        }
        t.first();
        return l;
    }
};

TEST_F(NotaCompraTest, EachModeWithItsRefusalsRowsAndAmounts) {
    // One case chooses a mode by its radio button, types a value into that mode's field, with a
    // series if needed, and states the message, rows, amounts and XML identification expected.
    struct Caso {
        const char* nome;
        const char* modo;
        const char* campo;
        const char* valor;
        const char* serie;
        const char* mensagem;
        QStringList linhas;
        const char* montantes;
        const char* xml;
    };
    // Fiscal number 1234 without a series finds 70 and 71 but not 73, and the XML identification
    // is that of 70. Invoice 72 is refused as pending by either number, yet accepted through its
    // batch, where the amounts are 12 + 8 = 20, 3 + 1 = 4 and 1 + 0.5 = 1.5 and no XML
    // identification is given. A blank batch is refused with a message, whereas a batch that
    // matches nothing gives an empty table without one.
    const Caso casos[] = {
        {"fiscal number of any series", "rg_0", "edtnumero_nota_fiscal", "1234", "", nullptr,
         {"70|PARAFUSO DO FORNECEDOR|4", "71|ARRUELA GRANDE|2"}, "12|3|1", "NFe3520-70"},
        {"fiscal number and series", "rg_0", "edtnumero_nota_fiscal", "1234", "2", nullptr, {"71|ARRUELA GRANDE|2"}, "0|0|0",
         "NFe3520-71"},
        {"a quote in the series is a value", "rg_0", "edtnumero_nota_fiscal", "1234", "1' OR '1'='1",
         "Nº da Nota Fiscal de Compra não Informado ou Inexistente. Verifique...", {}, "0|0|0", ""},
        {"pending by fiscal number", "rg_0", "edtnumero_nota_fiscal", "1240", "",
         "A Nota Fiscal de Compra encontra-se com o Status Pendente. Somente é Possível Importar Notas\ncom Status "
         "\"Lançada\"",
         {}, "0|0|0", ""},
        {"internal number", "rg_1", "edtnumero_nota_compra", "70", "", nullptr, {"70|PARAFUSO DO FORNECEDOR|4"}, "12|3|1",
         "NFe3520-70"},
        {"pending by internal number", "rg_1", "edtnumero_nota_compra", "72", "",
         "A Nota Fiscal de Compra encontra-se com o Status Pendente. Somente é Possível Importar Notas\ncom Status "
         "\"Lançada\"",
         {}, "0|0|0", ""},
        {"another supplier's", "rg_1", "edtnumero_nota_compra", "73", "",
         "A Nota Fiscal de Compra Nº 73 não pertence ao cliente CLIENTE SP. Verifique...", {}, "0|0|0", ""},
        {"missing internal number", "rg_1", "edtnumero_nota_compra", "", "",
         "Número não Informado ou Inexistente. Verifique...", {}, "0|0|0", ""},
        {"batch, pending included, amounts of its invoices", "rg_2", "edtlote", "L1", "", nullptr,
         {"70|PARAFUSO DO FORNECEDOR|4", "72|ARRUELA MEDIA|5"}, "20|4|1.5", ""},
        {"a quote in the batch is a value", "rg_2", "edtlote", "L1' OR ''='", "", nullptr, {}, "0|0|0", ""},
        {"empty batch", "rg_2", "edtlote", "  ", "", "Nº do Lote não informado ou inexistente. Verifique...", {}, "0|0|0",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A global that keeps the value of the previous case; cleared so that an empty result is
        // not mistaken for a leftover, nor a leftover for a result.
        identificacao_arquivo_xml_importado.clear();
        Driver& t = abre("frmmov_nota_fiscal_venda_importacao_nota_compra");
        t.clica(QString::fromLatin1(c.modo));
        t.controle<QLineEdit>(QStringLiteral("edtserie"))->setText(QString::fromUtf8(c.serie));
        t.controle<QLineEdit>(QString::fromLatin1(c.campo))->setText(QString::fromUtf8(c.valor));
        mensagens();
        t.clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)}
                                          : QStringList{});
        EXPECT_EQ(descricoes(), c.linhas);
        EXPECT_EQ(montantes(), QString::fromLatin1(c.montantes));
        EXPECT_EQ(identificacao_arquivo_xml_importado, QString::fromLatin1(c.xml));
    }
    // The four invoices are still there after the values containing quotes have gone through the
    // filters.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("4")});
}

// The price 2.125 of invoice 70 is rounded to 2.13 before it is multiplied: 4 x 2.13 = 8.52, not
// the 8.5 stored with the item. Rounding only the total would give 8.5 and fail the comparison.
TEST_F(NotaCompraTest, PriceTotalAndTheReferenceTextOfTwoInvoices) {
    // Copying the status from invoice 70 makes 72 launched without writing the accented word in
    // this statement.
    executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET STATUS = (SELECT STATUS FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 70) "
            "WHERE NUMERO = 72");
    // A batch of their own brings exactly these two invoices together. The zero-quantity item of
    // 70 is in it as well and must still be left out.
    executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET LOTE = 'L9' WHERE NUMERO IN (70, 72)");
    Driver& t = abre("frmmov_nota_fiscal_venda_importacao_nota_compra");
    t.clica(QStringLiteral("rg_2"));
    t.controle<QLineEdit>(QStringLiteral("edtlote"))->setText(QStringLiteral("L9"));
    t.clica(QStringLiteral("btnfiltrar"));
    // The item's own description and price; the total worked out on the quantity.
    EXPECT_EQ(linhasTabela(), (QStringList{QStringLiteral("70|20|4|2.13|8.52|2"), QStringLiteral("72|22|5|1|5|2")}));
    t.clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(texto_retorno, QStringLiteral("Sim"));
    // The text gives the fiscal number and series of each invoice, separated by commas with none
    // at the end, unlike the coupon text.
    EXPECT_EQ(observacao_documento, QStringLiteral("REF. NOTA DE COMPRA Nº 1234 (Série 1), 1240 (Série 2)"));
    // The numbers handed back are the internal ones, 70 and 72, and not the fiscal numbers shown
    // in the text.
    EXPECT_EQ(numeros_documentos_importados, (std::vector<int>{70, 72}));
}

}  // namespace importacao_membros
}  // namespace zx::test
