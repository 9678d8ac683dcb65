// A fiscal coupon through the printer layer and the simulator: what each brand and model is
// sent to open, sell, totalise, pay and end it (read back from the printer's journal), the
// closing message of every variant against hand-written texts, and how each step fails.
#include "common/relogio.h"
#include "platform/ui/abort.h"
#include "pos/impressora_fiscal_teste.h"
#include "sales/gera_nfe.h"
#include "support/scripted_messages.h"

#include <QFile>

namespace zx::test {
namespace cupom_fiscal_ecf {

using namespace zx::ecf;

// QJsonArray tells the string "3" from the number 3, so the tables that use this check the type of
// each argument as well as its value.
QJsonArray lista(std::initializer_list<QJsonValue> valores) {
    return QJsonArray(valores);
}

// Reads the expected text from the source tree named by ZX_SOURCE_DIR. A missing file records a
// failure and returns an empty string, so the test goes on and also fails its comparison. Nothing
// is trimmed, so a fixture must end exactly where the message ends, without an extra line break.
QString fixtureEcf(const char* nome) {
    QFile arquivo(qEnvironmentVariable("ZX_SOURCE_DIR") + QStringLiteral("/tests/fixtures/ecf/") +
                  QLatin1String(nome));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "fixture missing: " << arquivo.fileName().toStdString();
        return {};
    }
    return QString::fromUtf8(arquivo.readAll());
}

// The printer functions work on global state and expect the order of a real sale: open, sell,
// start the closing, pay, end. The helpers stop at successive points of that path, so a test can
// clear the journal there and look at the calls of a single step.
class CupomFiscalEcfTest : public ImpressoraFiscalTest {
protected:
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        // Product 1 has a fiscal classification and no CEST, and product 2 has both. The item
        // description carries them without dots and between # signs: "#84713012#" for the first
        // and "#0100100#22021000#" for the second.
        executaCaixa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, CLASSIFICACAO_FISCAL, CEST) "
            "VALUES (1, 1, '8471.30.12', '')");
        executaCaixa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, CLASSIFICACAO_FISCAL, CEST) "
            "VALUES (1, 2, '2202.10.00', '01.001.00')");
        md5_paf = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
        ano_atual = 2024;
        numero_documento = 1234;
    }
    void TearDown() override {
        md5_paf.clear();
        ano_atual = 0;
        numero_documento = 0;
        // Some tests pin the clock to a date, so the real one is put back whether or not this test
        // changed it.
        relogio = [] { return QDateTime::currentDateTime(); };
        ImpressoraFiscalTest::TearDown();
    }
    // An open coupon holding one item of product 1 at 10.00.
    void abreCupomComItem() {
        abre_cupom_fiscal();
        // The last numbers are quantity 1, price 10, discount 0 and rate 18. The barcode is empty,
        // so the printer receives the product's own code.
        vende_item_cupom_fiscal(1, {}, QStringLiteral("NOTEBOOK"), QStringLiteral("UN"),
                                QStringLiteral("Produto"), QStringLiteral("000"), 1, 10, 0, 18);
    }
    // The closing of the test's customer: taxes 1.00 national, 2.00 import, 3.00 state.
    void terminaCupom(double nacional = 1, double importado = 2, double estadual = 3,
                      double municipal = 0,
                      const QString& observacao = QStringLiteral("ENTREGAR NO PORTAO LATERAL"),
                      double crediario = 0, double convenio = 0) {
        // The call is purely positional. The four zeros after the 10 stand where
        // LoyaltyPointsTakeTheAddressLine passes its points, and the four taxes come right after
        // them, so a value moved by one place would compile and print under another caption.
        termina_fechamento_cupom_fiscal(
            QStringLiteral("5"), QStringLiteral("JOAO VENDEDOR"), QStringLiteral("10"),
            QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA"), QStringLiteral("123.456.789-09"),
            QStringLiteral("RUA DAS FLORES, 1234"), QStringLiteral("JARDIM BOTANICO"),
            QStringLiteral("80000-000"), QStringLiteral("CURITIBA"), QStringLiteral("PR"),
            observacao, crediario, convenio, 10, 0, 0, 0, 0, nacional, importado, estadual,
            municipal, 0.01, 0.02, 0.03, 0);
    }
    // A coupon up to its payment, ready to be ended.
    void cupomPago() {
        // One item of 10.00 is paid with 10.00 in cash, so nothing is left to pay when the coupon
        // is ended. The closing has to be started before the payment.
        abreCupomComItem();
        inicia_fechamento_cupom_fiscal(0, 0);
        efetua_forma_pagamento_cupom_fiscal(QStringLiteral("DINHEIRO"), 1, 10);
        // A failed ASSERT leaves this helper only; the test that called it records the failure and
        // carries on.
        ASSERT_FALSE(erro_impressora_fiscal);
    }
};

// The texts are read as UTF-8, which the accented item type needs. `funcao` is the printer call
// expected for the row and `argumentos` its complete argument list.
struct CasoItem {
    const char* nome;
    const char* marca;
    const char* modelo;
    int produto;
    const char* codigo_barras;
    const char* descricao;
    const char* unidade;
    const char* tipo;
    const char* cst;
    double quantidade;
    double preco;
    double desconto;
    double aliquota;
    const char* funcao;
    QJsonArray argumentos;
};

TEST_F(CupomFiscalEcfTest, EachBrandSellsTheItemWithItsCodeDescriptionAndTaxCode) {
    const char* produto = "Produto";
    const char* servico = "Prestação de Serviço";
    const CasoItem casos[] = {
        {"ncm sem cest, sem desconto, MP-4200", "BEMATECH", "MP-4200 TH FI", 1, "", "NOTEBOOK",
         "UNID", produto, "000", 2, 10.5, 0, 18, "Bematech_FI_VendeItemDepartamento",
         lista({"1", "#84713012#NOTEBOOK", "1800", "10,500", "2,000", "0,00", "0,00", "01", "UN"})},
        {"com desconto no MP-4200", "BEMATECH", "MP-4200 TH FI", 1, "", "NOTEBOOK", "UN", produto,
         "000", 2, 10.5, 1.5, 18, "Bematech_FI_VendeItem",
         lista({"1", "#84713012#NOTEBOOK", "1800", "F", "2,000", 3, "10,500", "$", "1,50"})},
        {"codigo de barras de 20 cortado em 14, cest", "BEMATECH", "MP-20 FI", 2,
         "78912345678901234567", "REFRIGERANTE", "LT", produto, "000", 1, 4.5, 1.5, 12,
         "Bematech_FI_VendeItemDepartamento",
         lista({"78912345678901", "#0100100#22021000#REFRIGERANTE", "1200", "4,500", "1,000",
                "0,00", "1,50", "01", "LT"})},
        {"codigo de barras em branco manda o produto", "BEMATECH", "MP-20 FI", 2, "   ",
         "REFRIGERANTE", "LT", produto, "060", 1, 4.5, 0, 12, "Bematech_FI_VendeItemDepartamento",
         lista({"2", "#0100100#22021000#REFRIGERANTE", "FF", "4,500", "1,000", "0,00", "0,00", "01",
                "LT"})},
        {"nao tributado 041", "BEMATECH", "MP-20 FI", 1, "", "A", "UN", produto, "041", 1, 1, 0, 18,
         "Bematech_FI_VendeItemDepartamento",
         lista({"1", "#84713012#A", "NN", "1,000", "1,000", "0,00", "0,00", "01", "UN"})},
        {"servico com iss de 5 na daruma", "DARUMA", "FS 600", 1, "",
         "SERVICO DE INSTALACAO COMPLETA", "UN", servico, "000", 1, 50, 0, 5, "Daruma_FI_VendeItem",
         lista({"1", "#84713012#SERVICO DE INSTALAC", "S0500", "F", "1,000", 2, "50,00", "$",
                "0,00"})},
        {"produto de 18 na daruma", "DARUMA", "FS 345", 1, "", "NOTEBOOK", "UN", produto, "000", 3,
         2.25, 0.5, 18, "Daruma_FI_VendeItem",
         lista({"1", "#84713012#NOTEBOOK", "I1800", "F", "3,000", 2, "2,25", "$", "0,50"})},
        {"aliquota zero na daruma", "DARUMA", "FS 345", 1, "", "NOTEBOOK", "UN", servico, "000", 1,
         1, 0, 0, "Daruma_FI_VendeItem",
         lista({"1", "#84713012#NOTEBOOK", "II", "F", "1,000", 2, "1,00", "$", "0,00"})},
        {"substituicao na epson mesmo com aliquota", "EPSON", "TM-T88V", 1, "", "NOTEBOOK", "UNID",
         produto, "060", 1.5, 10.5, 0, 18, "EPSON_Fiscal_Vender_Item",
         lista({"1", "#84713012#NOTEBOOK", "1500", 3, "UN", "10500", 3, "F", 2})},
        {"servico na epson", "EPSON", "TM-T88V", 1, "", "NOTEBOOK", "UN", servico, "000", 1, 10, 0,
         5, "EPSON_Fiscal_Vender_Item",
         lista({"1", "#84713012#NOTEBOOK", "1000", 3, "UN", "10000", 3, "0500", 2})},
    };
    QString atual;
    for (const CasoItem& c : casos) {
        SCOPED_TRACE(c.nome);
        // Neighbouring rows of one model share a connection and an open coupon. Opening again
        // inside it would be taken, on Bematech and Daruma, for a coupon left open, which is
        // cancelled.
        if (atual != QString::fromLatin1(c.modelo)) {
            ASSERT_TRUE(conecta(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo)));
            atual = QString::fromLatin1(c.modelo);
            abre_cupom_fiscal();
        }
        // Cleared before each sale, so that the arguments read back belong to this row and not to
        // an earlier item of the same coupon.
        limpaDiario();
        vende_item_cupom_fiscal(c.produto, QString::fromUtf8(c.codigo_barras),
                                QString::fromUtf8(c.descricao), QString::fromUtf8(c.unidade),
                                QString::fromUtf8(c.tipo), QString::fromUtf8(c.cst), c.quantidade,
                                c.preco, c.desconto, c.aliquota);
        EXPECT_EQ(argumentos(QString::fromLatin1(c.funcao)), c.argumentos);
        EXPECT_TRUE(caixas().isEmpty());
    }
}

// Epson takes no discount in the sale call, so a second call follows the item. 1.5 is sent as
// "1500" with 3 decimals, and the 1 after it marks a discount. The order matters because the
// discount applies to the item just sold.
TEST_F(CupomFiscalEcfTest, AnEpsonItemDiscountFollowsTheItemInThousandths) {
    ASSERT_TRUE(conecta(QStringLiteral("EPSON"), QStringLiteral("TM-T900F")));
    abre_cupom_fiscal();
    limpaDiario();
    vende_item_cupom_fiscal(1, {}, QStringLiteral("NOTEBOOK"), QStringLiteral("UN"),
                            QStringLiteral("Produto"), QStringLiteral("000"), 2, 10, 1.5, 18);
    EXPECT_EQ(argumentos(QStringLiteral("EPSON_Fiscal_Desconto_Acrescimo_Item")),
              lista({"1500", 3, 1, 0}));
    // Keeps the fiscal calls alone, so that other entries in the journal do not disturb the
    // comparison of the order.
    const QStringList ordem = funcoes().filter(QStringLiteral("EPSON_Fiscal_"));
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("EPSON_Fiscal_Vender_Item"),
                                  QStringLiteral("EPSON_Fiscal_Desconto_Acrescimo_Item")}));
    // With a discount of zero the second call must be left out altogether, not sent with a zero.
    limpaDiario();
    vende_item_cupom_fiscal(1, {}, QStringLiteral("NOTEBOOK"), QStringLiteral("UN"),
                            QStringLiteral("Produto"), QStringLiteral("000"), 2, 10, 0, 18);
    EXPECT_TRUE(
        simulador().chamadas(QStringLiteral("EPSON_Fiscal_Desconto_Acrescimo_Item")).isEmpty());
}

// Most variants take one net figure. With a surcharge of 2 and a discount of 5, the MP-20 gets D
// and "300" in cents, Daruma gets D and "3,00", and Epson gets "300" with 2 decimals and a 1 for
// discount. The MP-4200 takes both sides, as X with "200" and "500".
TEST_F(CupomFiscalEcfTest, TheClosingSendsTheNetAdjustmentAsEachBrandTakesIt) {
    struct Caso {
        const char* marca;
        const char* modelo;
        double acrescimo;
        double desconto;
        const char* funcao;  // null: no adjustment call
        QJsonArray argumentos;
    };
    // With nothing to adjust, Bematech still needs the call, since it starts the closing, and
    // receives A with zeros. Epson's call does nothing but adjust, so there it is skipped.
    const Caso casos[] = {
        {"BEMATECH", "MP-20 FI", 2, 5, "Bematech_FI_IniciaFechamentoCupom",
         lista({"D", "$", "300"})},
        {"BEMATECH", "MP-20 FI", 5, 2, "Bematech_FI_IniciaFechamentoCupom",
         lista({"A", "$", "300"})},
        {"BEMATECH", "MP-20 FI", 0, 0, "Bematech_FI_IniciaFechamentoCupom", lista({"A", "$", "0"})},
        {"BEMATECH", "MP-4200 TH FI", 2, 5, "Bematech_FI_IniciaFechamentoCupomMFD",
         lista({"X", "$", "200", "500"})},
        {"BEMATECH", "MP-4200 TH FI", 0, 5, "Bematech_FI_IniciaFechamentoCupomMFD",
         lista({"D", "$", "0", "500"})},
        {"BEMATECH", "MP-4200 TH FI", 0, 0, "Bematech_FI_IniciaFechamentoCupomMFD",
         lista({"A", "$", "0", "0"})},
        {"DARUMA", "FS 345", 2, 5, "Daruma_FI_IniciaFechamentoCupom", lista({"D", "$", "3,00"})},
        {"DARUMA", "FS 600", 2, 0, "Daruma_FI_IniciaFechamentoCupom", lista({"A", "$", "2,00"})},
        {"EPSON", "TM-T88V", 2, 5, "EPSON_Fiscal_Desconto_Acrescimo_Subtotal",
         lista({"300", 2, 1, 0})},
        {"EPSON", "TM-T88V", 2, 0, "EPSON_Fiscal_Desconto_Acrescimo_Subtotal",
         lista({"200", 2, 0, 0})},
        {"EPSON", "TM-T88V", 0, 0, nullptr, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.marca) + " " + c.modelo + " " + std::to_string(c.acrescimo) +
                     "/" + std::to_string(c.desconto));
        // Connected again for each row, even when the model repeats, because the previous row
        // leaves its coupon half closed.
        ASSERT_TRUE(conecta(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo)));
        abreCupomComItem();
        limpaDiario();
        inicia_fechamento_cupom_fiscal(c.acrescimo, c.desconto);
        EXPECT_FALSE(erro_impressora_fiscal);
        if (c.funcao == nullptr) {
            // Stricter than looking for one absent call: nothing at all may reach the printer in
            // this step.
            EXPECT_TRUE(funcoes().isEmpty()) << funcoes().join(',').toStdString();
        } else {
            EXPECT_EQ(argumentos(QString::fromLatin1(c.funcao)), c.argumentos);
        }
    }
}

// While desconto_tef holds a value, the closing goes through three calls (subtotal, adjustment,
// total) in place of the single starting call. The text is already in cents and is sent as it is:
// "150" is 1.50. The coupon's own 2 and 5 are dropped.
TEST_F(CupomFiscalEcfTest, ATefDiscountReplacesTheCouponsOwnAdjustmentOnAnMfdPrinter) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
    abreCupomComItem();
    limpaDiario();
    desconto_tef = QStringLiteral("150");
    inicia_fechamento_cupom_fiscal(2, 5);
    EXPECT_FALSE(erro_impressora_fiscal);
    QStringList feitas = funcoes();
    // The status query is taken out of the list, leaving just the three calls whose order counts.
    feitas.removeAll(QStringLiteral("Bematech_FI_RetornoImpressora"));
    EXPECT_EQ(feitas, (QStringList{QStringLiteral("Bematech_FI_SubTotalizaCupomMFD"),
                                   QStringLiteral("Bematech_FI_AcrescimoDescontoSubtotalMFD"),
                                   QStringLiteral("Bematech_FI_TotalizaCupomMFD")}));
    EXPECT_EQ(argumentos(QStringLiteral("Bematech_FI_AcrescimoDescontoSubtotalMFD")),
              lista({"D", "$", "150"}));
    // The discount is used up by this closing; left in place, it would be applied to the next
    // coupon too.
    EXPECT_TRUE(desconto_tef.isEmpty());
}

TEST_F(CupomFiscalEcfTest, EachPaymentGoesUnderTheBrandsNameForItWithItsInstalments) {
    struct Caso {
        const char* marca;
        const char* modelo;
        const char* forma;
        int parcelas;
        double valor;
        const char* funcao;
        QJsonArray argumentos;
    };
    // Amounts go in cents on Bematech and Epson, padded to three digits on the MP-20: 0.05 is
    // "005". Longer names are cut, at 16 characters on Bematech and 15 on Epson. DINHEIRO becomes
    // "Dinheiro" on Bematech and the code "1" on Epson. On the MP-4200 a card sends 1 instalment
    // even when 3 are given, while the store credit sends its 3.
    const Caso casos[] = {
        {"BEMATECH", "MP-4200 TH FI", "CARTAO", 3, 10, "Bematech_FI_EfetuaFormaPagamentoMFD",
         lista({"CARTAO", "1000", "1", ""})},
        {"BEMATECH", "MP-4200 TH FI", "DINHEIRO", 1, 10, "Bematech_FI_EfetuaFormaPagamentoMFD",
         lista({"Dinheiro", "1000", "1", ""})},
        {"BEMATECH", "MP-4200 TH FI", "CREDIARIO LOJA CENTRAL", 3, 10,
         "Bematech_FI_EfetuaFormaPagamentoMFD", lista({"CREDIARIO LOJA C", "1000", "3", ""})},
        {"BEMATECH", "MP-20 FI", "DINHEIRO", 1, 0.05, "Bematech_FI_EfetuaFormaPagamento",
         lista({"Dinheiro", "005"})},
        {"DARUMA", "FS 345", "DINHEIRO", 1, 10, "Daruma_FI_EfetuaFormaPagamento",
         lista({"DINHEIRO", "10,00"})},
        {"EPSON", "TM-T88V", "DINHEIRO", 1, 10, "EPSON_Fiscal_Pagamento",
         lista({"1", "1000", 2, "", ""})},
        {"EPSON", "TM-T88V", "CREDIARIO LOJA CENTRAL", 1, 10, "EPSON_Fiscal_Pagamento",
         lista({"CREDIARIO LOJA ", "1000", 2, "", ""})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.marca) + " " + c.forma);
        ASSERT_TRUE(conecta(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo)));
        abreCupomComItem();
        inicia_fechamento_cupom_fiscal(0, 0);
        // Cleared after the closing has started, so that the journal holds the payment step alone.
        limpaDiario();
        efetua_forma_pagamento_cupom_fiscal(QString::fromLatin1(c.forma), c.parcelas, c.valor);
        EXPECT_EQ(argumentos(QString::fromLatin1(c.funcao)), c.argumentos);
    }
}

// Each variant has its own column width and layout, so each has its own text file. The comparison
// covers the whole message and a single space of padding makes it fail.
TEST_F(CupomFiscalEcfTest, TheClosingMessageOfEachVariantIsTheOneItsLayoutGives) {
    struct Caso {
        const char* marca;
        const char* modelo;
        const char* fixture;
        const char* funcao;
    };
    const Caso casos[] = {
        {"BEMATECH", "MP-40 FI", "fechamento_mp40.txt", "Bematech_FI_TerminaFechamentoCupom"},
        {"BEMATECH", "MP-4200 TH FI", "fechamento_bematech48.txt",
         "Bematech_FI_TerminaFechamentoCupom"},
        {"DARUMA", "FS 600", "fechamento_daruma.txt", "Daruma_FI_TerminaFechamentoCupom"},
        // 57 columns hold more than the 448 characters Epson takes: the end is cut.
        {"EPSON", "TM-T900F", "fechamento_epson57.txt", "EPSON_Fiscal_Imprimir_MensagemEX"},
        {"EPSON", "TM-T88V", "fechamento_epson56.txt", "EPSON_Fiscal_Imprimir_MensagemEX"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        ASSERT_TRUE(conecta(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo)));
        cupomPago();
        limpaDiario();
        terminaCupom();
        EXPECT_FALSE(erro_impressora_fiscal);
        EXPECT_EQ(argumentos(QString::fromLatin1(c.funcao)).at(0).toString(),
                  fixtureEcf(c.fixture));
        // On Bematech and Daruma the call that carries the message also ends the coupon. On Epson
        // the message is only printed, and a separate call has to close the coupon.
        if (QString::fromLatin1(c.marca) == QLatin1String("EPSON")) {
            EXPECT_EQ(argumentos(QStringLiteral("EPSON_Fiscal_Fechar_Cupom")), lista({1, 0}));
        }
        EXPECT_TRUE(caixas().isEmpty());
    }
}

// Taxes of zero are left out and the first two that remain share the first line. Bematech and
// Daruma put the source on the second line, even when it stands there alone. Epson puts it after
// the last tax, so a single tax fits with its source on one line.
TEST_F(CupomFiscalEcfTest, TheTaxLinesSplitOverTwoCentredLinesWithTheSourceWhereTheBrandPutsIt) {
    struct Caso {
        const char* marca;
        const char* modelo;
        double nacional, importado, estadual, municipal;
        QString primeira;
        QString segunda;  // empty: no second line
    };
    // Adds one space on each side until the width is reached, so a text of odd length ends one
    // character too wide: 35 characters grow to 49 for a width of 48. The Epson rows cut their
    // first line back to 56 for this reason, while the other brands keep the extra space.
    const auto centro = [](QString t, int w) {
        while (t.size() < w) {
            t = QLatin1Char(' ') + t + QLatin1Char(' ');
        }
        return t;
    };
    const Caso casos[] = {
        {"BEMATECH", "MP-4200 TH FI", 1, 2, 3, 0,
         centro(QStringLiteral("Trib Aprox R$ Nac.: 1,00 Imp.: 2,00"), 48),
         centro(QStringLiteral(" Est.: 3,00 Fonte:IBPT"), 48)},
        {"BEMATECH", "MP-4200 TH FI", 0, 0, 3, 4,
         centro(QStringLiteral("Trib Aprox R$ Est.: 3,00 Mun.: 4,00"), 48),
         centro(QStringLiteral(" Fonte:IBPT"), 48)},
        {"DARUMA", "FS 600", 1, 0, 0, 0, centro(QStringLiteral("Trib Aprox R$ Nac.: 1,00"), 48),
         centro(QStringLiteral(" Fonte:IBPT"), 48)},
        {"EPSON",
         "TM-T88V",
         1,
         0,
         0,
         0,
         centro(QStringLiteral("Trib Aprox R$ Nac.: 1,00 Fonte:IBPT"), 56).left(56),
         {}},
        {"EPSON", "TM-T88V", 1, 2, 0, 4,
         centro(QStringLiteral("Trib Aprox R$ Nac.: 1,00 Imp.: 2,00"), 56).left(56),
         centro(QStringLiteral(" Mun.: 4,00 Fonte:IBPT"), 56)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.marca) + " " + c.primeira.toStdString());
        ASSERT_TRUE(conecta(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo)));
        cupomPago();
        terminaCupom(c.nacional, c.importado, c.estadual, c.municipal, {});
        // The tax lines are the tail of the message, so its end is compared and the rest is left
        // to the fixture test. The two lines are joined without a break because the padding alone
        // fills the columns.
        const QString fim = c.primeira + c.segunda;
        EXPECT_TRUE(texto_impressao.endsWith(fim)) << texto_impressao.toStdString();
    }
    // No tax, no tax lines.
    ASSERT_TRUE(conecta(QStringLiteral("DARUMA"), QStringLiteral("FS 600")));
    cupomPago();
    // With all four taxes at zero the source line must disappear as well, not stay behind by
    // itself.
    terminaCupom(0, 0, 0, 0, {});
    EXPECT_FALSE(texto_impressao.contains(QStringLiteral("Trib Aprox")));
    EXPECT_FALSE(texto_impressao.contains(QStringLiteral("IBPT")));
}

// texto_impressao keeps the complete message and the cut is made on what is sent, so the two are
// compared separately. The debt lines are switched on to push the text past the limit.
TEST_F(CupomFiscalEcfTest, AnEpsonClosingMessageIsCutAt448Characters) {
    ASSERT_TRUE(conecta(QStringLiteral("EPSON"), QStringLiteral("TM-T88V")));
    defineEmpresa(QStringLiteral("IMPRIME_DEBITO_CLIENTE_CUPOM"), QStringLiteral("2"));
    // The debt lines print the current date, so the clock is fixed for the text to be predictable.
    relogio = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
    cupomPago();
    limpaDiario();
    terminaCupom(1, 2, 3, 0, QStringLiteral("ENTREGAR NO PORTAO LATERAL"), 50, 20);
    // If the message were no longer than 448 characters, the last comparison would hold without
    // any cut; the test stops here in that case.
    ASSERT_GT(texto_impressao.size(), 448);
    EXPECT_TRUE(
        texto_impressao.contains(QStringLiteral("Total do Crediario ate 15/03/2024: R$ 50,00")));
    EXPECT_TRUE(
        texto_impressao.contains(QStringLiteral("Total do Convenio ate 15/03/2024: R$ 20,00")));
    EXPECT_EQ(argumentos(QStringLiteral("EPSON_Fiscal_Imprimir_MensagemEX")).at(0).toString(),
              texto_impressao.left(448));
}

// Three conditions must hold together: the company switch at "2", no failed server connection and
// a till that is not off-line. The first row meets all of them and each of the others breaks
// exactly one.
TEST_F(CupomFiscalEcfTest, TheDebtLinesNeedTheCompanySwitchAndAnOnlineTill) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
    relogio = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
    struct Caso {
        const char* imprime;
        bool falha;
        bool off_line;
        bool linhas;
    };
    for (const Caso& c : {Caso{"2", false, false, true}, Caso{"1", false, false, false},
                          Caso{"2", true, false, false}, Caso{"2", false, true, false}}) {
        defineEmpresa(QStringLiteral("IMPRIME_DEBITO_CLIENTE_CUPOM"),
                      QString::fromLatin1(c.imprime));
        falha_conexao_servidor = c.falha;
        modo_off_line = c.off_line;
        // Every pass ends its coupon, so one connection serves all the rows.
        cupomPago();
        terminaCupom(0, 0, 0, 0, {}, 12.5, 0);
        // Put back before the checks, so that neither flag reaches the next row or the next test.
        falha_conexao_servidor = false;
        modo_off_line = false;
        EXPECT_EQ(
            texto_impressao.contains(QStringLiteral("Total do Crediario ate 15/03/2024: R$ 12,50")),
            c.linhas)
            << texto_impressao.toStdString();
        // The agreement debt passed is 0, so its line must be missing even in the row where the
        // debt lines are printed.
        EXPECT_FALSE(texto_impressao.contains(QStringLiteral("Convenio")));
    }
}

// The points of the purchase come from the total in the module's coupon: 250.00 at 2 % gives 5,00.
// The redeemed 10, available 1234.5 and blocked 3 are passed in and printed as given. The
// customer's address is also passed, and must not appear.
TEST_F(CupomFiscalEcfTest, LoyaltyPointsTakeTheAddressLine) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-40 FI")));
    defineEmpresa(QStringLiteral("UTILIZA_CARTAO_FIDELIDADE"), QStringLiteral("2"));
    Tdm_frente_caixa& f = *dm_frente_caixa;
    for (db::Provider* p : {&f.MOV_CUPOM_FISCAL}) {
        // Year 0 and number 0 stand for no real coupon; the query just has to be able to run, so
        // that a record can be appended to the dataset.
        p->param("EMPRESA") = 1;
        p->param("CAIXA") = numero_caixa;
        p->param("ANO") = 0;
        p->param("NUMERO") = 0;
    }
    // Raised before the dataset is opened and appended to, and lowered after the cancel, so it
    // covers the whole life of the temporary record.
    ignora_contadores_cupom = true;
    f.cdscupom_fiscal.open();
    f.cdscupom_fiscal.append();
    f.cdscupom_fiscal.fieldByName("TOTAL_CUPOM_FISCAL").setValue(250.0);
    cupomPago();
    termina_fechamento_cupom_fiscal(
        QStringLiteral("5"), QStringLiteral("JOAO"), QStringLiteral("10"), QStringLiteral("MARIA"),
        QStringLiteral("1"), QStringLiteral("RUA A"), QStringLiteral("CENTRO"), {},
        QStringLiteral("CURITIBA"), QStringLiteral("PR"), {}, 0, 0, 0, 2, 10, 1234.5, 3, 0, 0, 0, 0,
        0, 0, 0, 0);
    // The record was never posted, so cancelling discards it and the till database keeps no trace
    // of this coupon.
    f.cdscupom_fiscal.cancel();
    ignora_contadores_cupom = false;
    EXPECT_TRUE(texto_impressao.contains(
        QStringLiteral("Pontos Compra:  5,00  Resgatado.: 10,00 Disponível...:1.234,50"
                       "  Bloqueado.:  3,00 ")))
        << texto_impressao.toStdString();
    EXPECT_FALSE(texto_impressao.contains(QStringLiteral("Endereco")));
}

// Opening over a coupon that is still open does three things in a row: it shows the two messages,
// cancels the old coupon with the function of that model, and aborts with cupom_interrompido
// raised. The abort comes after the cancellation, which is why the next opening can succeed.
TEST_F(CupomFiscalEcfTest, ACouponLeftOpenIsCancelledWithTheMessageAndTheSaleInterrupted) {
    for (const auto& [marca, modelo, cancela] :
         {std::tuple{"BEMATECH", "MP-4200 TH FI", "Bematech_FI_CancelaCupomMFD"},
          std::tuple{"BEMATECH", "MP-20 FI", "Bematech_FI_CancelaCupom"},
          std::tuple{"DARUMA", "FS 345", "Daruma_FI_CancelaCupom"}}) {
        SCOPED_TRACE(modelo);
        ASSERT_TRUE(conecta(QString::fromLatin1(marca), QString::fromLatin1(modelo)));
        abreCupomComItem();  // the sale the till lost
        cupom_interrompido = false;
        // Takes away any messages collected so far; together with the cleared journal and flag,
        // what is found below can come from the second opening alone.
        caixas();
        limpaDiario();
        EXPECT_THROW(abre_cupom_fiscal(), Abort);
        EXPECT_TRUE(cupom_interrompido);
        EXPECT_EQ(caixas(),
                  (QStringList{
                      QStringLiteral("Atenção: Cupom Fiscal Aberto\r"),
                      QStringLiteral("Atenção: O Sistema Detectou que o Cupom Fiscal Encontra-se "
                                     "\"Aberto\". e será Cancelado Automaticamente...")}));
        EXPECT_EQ(simulador().chamadas(QString::fromLatin1(cancela)).size(), 1);
        // The printer has no coupon open any more: the next sale opens.
        cupom_interrompido = false;
        EXPECT_NO_THROW(abre_cupom_fiscal());
        EXPECT_TRUE(cupom_aberto);
    }
    // Epson never says a coupon is open: a refused opening only aborts.
    ASSERT_TRUE(conecta(QStringLiteral("EPSON"), QStringLiteral("TM-T88V")));
    cupom_interrompido = false;
    // Makes the opening fail a single time. With no open coupon reported, there is one message and
    // the abort, and no cancellation is sent.
    simulador().falha({{"funcao", "EPSON_Fiscal_Abrir_Cupom"}, {"vezes", 1}, {"retorno", 2}});
    EXPECT_THROW(abre_cupom_fiscal(), Abort);
    EXPECT_EQ(caixas().size(), 1);
    EXPECT_FALSE(cupom_interrompido);
    EXPECT_TRUE(simulador().chamadas(QStringLiteral("EPSON_Fiscal_Cancelar_Cupom")).isEmpty());
}

// Three ways of failing are told apart. Selling or cancelling an item throws Abort; paying and
// ending set erro_impressora_fiscal and ask whether to repeat; cancelling the coupon returns false
// with the flag set and asks nothing. The drawer shows its message and lets the sale go on.
TEST_F(CupomFiscalEcfTest, EachCouponStepFailsInItsOwnWay) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
    defineTipoTef(QStringLiteral("TEF Discado"));
    // Makes the next call of the named function return -2 once, which the operator sees as the
    // invalid parameter message. A repeated call then succeeds, which the test uses to check the
    // recovery.
    const auto falha = [this](const char* funcao) {
        simulador().falha({{"funcao", funcao}, {"vezes", 1}, {"retorno", -2}});
    };
    // Selling and cancelling an item abort after the printer's message.
    abre_cupom_fiscal();
    falha("Bematech_FI_VendeItemDepartamento");
    EXPECT_THROW(
        vende_item_cupom_fiscal(1, {}, QStringLiteral("A"), QStringLiteral("UN"),
                                QStringLiteral("Produto"), QStringLiteral("000"), 1, 1, 0, 18),
        Abort);
    EXPECT_EQ(caixas(), QStringList{QStringLiteral("Atenção: Parâmetro inválido na Função !")});
    // The same sale again, now accepted: the failure left the coupon open and usable, and this
    // gives the cancellation below an item to work on.
    vende_item_cupom_fiscal(1, {}, QStringLiteral("A"), QStringLiteral("UN"),
                            QStringLiteral("Produto"), QStringLiteral("000"), 1, 1, 0, 18);
    falha("Bematech_FI_CancelaItemAnterior");
    EXPECT_THROW(cancela_ultimo_item_cupom_fiscal(), Abort);
    caixas();

    // Paying and ending ask whether to print again, having left TEF mode; Sim sets confirmado.
    inicia_fechamento_cupom_fiscal(0, 0);
    falha("Bematech_FI_EfetuaFormaPagamentoMFD");
    limpaDiario();
    messages().answers = {false, true};  // the printer's message, then Sim
    efetua_forma_pagamento_cupom_fiscal(QStringLiteral("DINHEIRO"), 1, 1);
    // The two flags together are the signal to repeat: the first says that the step failed and the
    // second that the operator wants another try. The function does not repeat the payment itself.
    EXPECT_TRUE(erro_impressora_fiscal);
    EXPECT_TRUE(confirmado);
    EXPECT_EQ(
        caixas(),
        (QStringList{QStringLiteral("Atenção: Parâmetro inválido na Função !"),
                     QStringLiteral(
                         "Confirmação: A impressora não responde!\rDeseja imprimir novamente?")}));
    EXPECT_EQ(simulador().chamadas(QStringLiteral("Bematech_FI_FinalizaModoTEF")).size(),
              2);  // analysis and the step
    efetua_forma_pagamento_cupom_fiscal(QStringLiteral("DINHEIRO"), 1,
                                        1);  // the repeat the screen makes
    // A step that succeeds lowers both flags, so a screen that loops on them stops here.
    EXPECT_FALSE(erro_impressora_fiscal);
    EXPECT_FALSE(confirmado);
    falha("Bematech_FI_TerminaFechamentoCupom");
    // No Sim is scripted this time, so the error flag stays up while confirmado stays down: the
    // operator gave up.
    messages().answers = {false};
    terminaCupom();
    EXPECT_TRUE(erro_impressora_fiscal);
    EXPECT_FALSE(confirmado);
    EXPECT_EQ(caixas().size(), 2);

    // Cancelling the coupon reports by the flag only, under the lower-case name.
    falha("Bematech_FI_CancelaCupomMFD");
    EXPECT_FALSE(cancela_cupom_fiscal());
    EXPECT_TRUE(erro_impressora_fiscal);
    // A single box, the printer's message, without the question about printing again that paying
    // and ending add.
    EXPECT_EQ(caixas().size(), 1);
    EXPECT_TRUE(
        logErros().contains(QStringLiteral("Função ECF.: bematech_fi_cancelacupomMFD\r\n")));
    EXPECT_TRUE(cancela_cupom_fiscal());
    EXPECT_FALSE(erro_impressora_fiscal);
    EXPECT_EQ(argumentos(QStringLiteral("Bematech_FI_CancelaCupomMFD"), 1),
              lista({QJsonValue(), QJsonValue(), QJsonValue()}));

    // The drawer shows the printer's message and goes on.
    falha("Bematech_FI_AcionaGaveta");
    EXPECT_NO_THROW(abre_gaveta_impressora_fiscal());
    EXPECT_EQ(caixas().size(), 1);
}

// The same failed call is handled in two ways. On the MP-4200 the printer's message appears and
// the flag stays down, so the caller goes on. On the MP-2100 the flag goes up and the question
// about printing again makes a second box.
TEST_F(CupomFiscalEcfTest, AnMp4200ClosingStartThatFailsIsShownButNotReported) {
    for (const auto& [modelo, relatada] :
         {std::pair{"MP-4200 TH FI", false}, std::pair{"MP-2100 TH FI", true}}) {
        SCOPED_TRACE(modelo);
        ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QString::fromLatin1(modelo)));
        abreCupomComItem();
        simulador().falha(
            {{"funcao", "Bematech_FI_IniciaFechamentoCupomMFD"}, {"vezes", 1}, {"retorno", -2}});
        messages().answers = {false};
        inicia_fechamento_cupom_fiscal(1, 0);
        EXPECT_EQ(erro_impressora_fiscal, relatada);
        EXPECT_EQ(caixas().size(), relatada ? 2 : 1);
    }
}

// The brand alone decides: the model is one that Bematech uses, and still no step does any
// printing or shows a box. Each step ends as if it had worked, with cupom_aberto raised, the
// cancellation returning true and no error flag.
TEST_F(CupomFiscalEcfTest, ABrandThatIsNoneOfTheThreeSellsNothingAndSucceeds) {
    marca_impressora_fiscal = QStringLiteral("ELGIN");
    modelo_impressora_fiscal = QStringLiteral("MP-4200 TH FI");
    EXPECT_NO_THROW(abre_cupom_fiscal());
    EXPECT_TRUE(cupom_aberto);
    EXPECT_NO_THROW(vende_item_cupom_fiscal(1, {}, QStringLiteral("A"), QStringLiteral("UN"),
                                            QStringLiteral("Produto"), QStringLiteral("000"), 1, 1,
                                            0, 18));
    inicia_fechamento_cupom_fiscal(1, 2);
    efetua_forma_pagamento_cupom_fiscal(QStringLiteral("DINHEIRO"), 1, 1);
    // A marker: finding it unchanged proves that no closing message is even put together for such
    // a brand.
    texto_impressao = QStringLiteral("antes");
    terminaCupom();
    EXPECT_EQ(texto_impressao, QStringLiteral("antes"));
    EXPECT_TRUE(cancela_cupom_fiscal());
    EXPECT_NO_THROW(cancela_ultimo_item_cupom_fiscal());
    EXPECT_FALSE(erro_impressora_fiscal);
    EXPECT_TRUE(caixas().isEmpty());
}

}  // namespace cupom_fiscal_ecf
}  // namespace zx::test
