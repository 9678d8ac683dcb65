// The marketplaces' sheets on real databases, each tool run from its menu entry with the
// technician's answers and the sheet scripted: delivery numbers and instalments of their orders,
// invoices delivered by the tracking file, and the files left for them, read back byte for byte.

#include "admin/suporte_planilhas_teste.h"
#include "platform/db/win1252.h"

#include <string>
#include <vector>

namespace zx::test {
namespace suporte_marketplace_teste {

// Drives the marketplace entries of the support window from end to end against a seeded database.
// A test writes its orders, invoices or products with the fixture's helpers, puts one made-up
// sheet in messages().files, then runs a menu entry with its scripted answers. What follows is
// checked from outside: the messages in the order shown, the rows read back as joined text, and
// the bytes of any file left in the site folder. Rows have to be in before gravaHashes, and
// gravaHashes before the run that confereHashes closes. The file dialog's filter, held here, turns
// up among the messages, so its place in the sequence is checked too.
const QString kFiltroCsv = QStringLiteral("Arquivo: CSV|*.csv|Excel(xls)|*.xls|Excel(xlsx)|*.xlsx");

// Expected file contents with accents go through this, because the tools write one byte per
// letter: the É of JOSÉ is a single byte in Windows-1252 but two in UTF-8, and a plain UTF-8
// literal would fail the byte comparison.
QByteArray win1252(const QString& texto) {
    return QByteArray::fromStdString(db::toWin1252(texto));
}

// Adds the three marketplace partners to the sheet fixture, and builders for orders and invoices
// that fix the columns no test cares about and let the caller append the rest.
class SuporteMarketplaceTest : public SuportePlanilhaTest {
protected:
    void SetUp() override {
        SuportePlanilhaTest::SetUp();
        // B2W is the partner given a FANTASIA as well as a NOME, so a test can tell which one is
        // printed: the menu captions show the long name, the invoice report shows 'B2W'.
        sql(
            QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA) VALUES (152, "
                           "'B2W COMPANHIA DIGITAL', 'B2W')"));
        sql(QStringLiteral(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (314, 'MOBLY COMERCIO LTDA')"));
        sql(QStringLiteral(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (1906, 'CNOVA COMERCIO ELETRONICO')"));
        // The captions take the partners' names from CAD_PESSOA, so the window is opened again
        // once the three rows exist.
        reabreJanela();
    }

    // colunas and valores go into the statement as they are: they must list the same number of
    // items in the same order, and text or dates in valores bring their own quotes. Left empty,
    // they add nothing, not even the comma. An empty ordem is stored as '' and not as NULL.
    void pedido(int numero, const char* ordem, int parceiro, const QString& colunas = {},
                const QString& valores = {}) {
        // Each arg fills the lowest marker still left, so the calls must stay in the order %1 to
        // %5. With order 30 and no extra columns the values end as 'MB-1', 314.
        sql(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, "
                           "EMISSAO, NUMERO_ORDEM_COMPRA, PARCEIRO%1) VALUES ('X', 1, %2, "
                           "'2024-03-01', '%3', %4%5)")
                .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                .arg(numero)
                .arg(QLatin1String(ordem))
                .arg(parceiro)
                .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
        // Comes after the insert and names the new row by its whole key, here company and number;
        // an invoice's key has the series as well.
        protegido(QStringLiteral("MOV_PEDIDO_VENDA"),
                  {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                   {QStringLiteral("NUMERO"), QString::number(numero)}});
    }
    // Unlike pedido, this needs at least one extra column: the comma before %1 is part of the
    // text, so an empty list would leave invalid SQL. Company and series are both fixed at 1,
    // which makes numero alone tell the invoices of a test apart.
    void nota(int numero, const QString& colunas, const QString& valores) {
        sql(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                           "COMUNICADO_ENVIO_NFE_POR_EMAIL, %1) VALUES (1, 1, %2, 'NF', '1', %3)")
                .arg(colunas)
                .arg(numero)
                .arg(valores));
        protegido(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                  {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                   {QStringLiteral("SERIE"), QStringLiteral("1")},
                   {QStringLiteral("NUMERO"), QString::number(numero)}});
    }
    // objeto must be the exact object name of an action beneath the window, since the result of
    // the search is used at once.
    QString legenda(const char* objeto) const {
        return janela_->findChild<QAction*>(QLatin1String(objeto))->text();
    }
};

// The captions are built with each partner's NOME; B2W's shorter FANTASIA must not show up in
// them.
TEST_F(SuporteMarketplaceTest, LegendasNomeiamOsParceirosCadastrados) {
    EXPECT_EQ(legenda("N261CorrigirnmerodeentregaPVMoblyouCNOVA1"),
              QStringLiteral("Corrigir número de entrega PV MOBLY COMERCIO LTDA ou CNOVA COMERCIO "
                             "ELETRONICO..."));
    EXPECT_EQ(legenda("N262GerararquivodepedidosentreguesatransportadoraB2W2"),
              QStringLiteral("Gerar arquivo de pedidos entregues a transportadora B2W COMPANHIA "
                             "DIGITAL..."));
    EXPECT_EQ(legenda("N2613VerificarpedidosdevendapendentesnaB2WefaturadosnaZentorixOnline2"),
              QStringLiteral("Verificar pedidos de venda pendentes na B2W COMPANHIA DIGITAL e "
                             "faturados na ZentorixOnline..."));
    EXPECT_EQ(legenda("AtualizarasparcelasdopedidodevendaB2W1"),
              QStringLiteral("Atualizar as parcelas do pedido de venda B2W COMPANHIA DIGITAL..."));
    EXPECT_EQ(legenda("GerarplanilhadevalidaodosprodutosdaB2WxZentorixOnline1"),
              QStringLiteral("Gerar planilha de validação dos produtos da B2W COMPANHIA DIGITAL x "
                             "ZentorixOnline..."));
}

// ---- Delivery numbers of Mobly and CNova orders -------------------------------------------------

TEST_F(SuporteMarketplaceTest, NumeroDeEntregaDaMoblyEDaCNova) {
    pedido(30, "MB-1", 314);
    pedido(31, "CN-1", 1906);
    pedido(32, "MB-1", 1906);  // the same code of the other marketplace
    pedido(33, "", 314);       // no code: never matched by an empty cell
    // Placed after the last order so that all four are covered, and before the first run; the
    // matching confereHashes waits until both marketplaces have written their numbers.
    gravaHashes();
    // Queries again at each call, so the same columns can be compared after each run. TESTE is
    // included because it goes from null to 2 on exactly the orders that receive a number.
    const auto entrega = [this] {
        return linhas(
            QStringLiteral("SELECT NUMERO, NUMERO_ENTREGA_SITE, TESTE FROM "
                           "MOV_PEDIDO_VENDA ORDER BY NUMERO"));
    };

    // Mobly: A delivery number, G order code.
    messages().files = {
        xlsx(QStringLiteral("mobly.xlsx"), {{"Entrega", "", "", "", "", "", "Pedido"},
                                            {"ENT-M1", "", "", "", "", "", "MB-1"},
                                            {"ENT-M0", "", "", "", "", "", ""},
                                            {"", "", "", "", "", "", "MB-1"}})};
    // Three answers for three message boxes: Yes picks Mobly, Yes confirms, and the last goes with
    // the closing notice. The file dialog takes its answer from messages().files instead.
    executaEntrada("N261CorrigirnmerodeentregaPVMoblyouCNOVA1", {true, true, true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Para atualizar o numero de entrega da "
                                          "MOBLY COMERCIO LTDA clique em Sim, da CNOVA COMERCIO "
                                          "ELETRONICO clique em Não"),
                           QStringLiteral("Confirmação: Deseja realmente atualizar o número de "
                                          "entrega dos pedidos de venda da MOBLY COMERCIO LTDA?"),
                           kFiltroCsv,
                           QStringLiteral("Atenção: Número de entrega do pedido de venda "
                                          "atualizado com sucesso. Verifique.")}));
    // Only the first data row takes effect. ENT-M0 has no order code and must not land on order
    // 33, whose code is empty too; the last row has no delivery number and must not wipe the
    // ENT-M1 just written. Order 32 shares the code MB-1 but belongs to partner 1906, so it stays
    // null.
    EXPECT_EQ(
        entrega(),
        (QStringList{QStringLiteral("30|ENT-M1|2"), QStringLiteral("31|<null>|<null>"),
                     QStringLiteral("32|<null>|<null>"), QStringLiteral("33|<null>|<null>")}));

    // CNova: D order code, F delivery number.
    messages().files = {
        csv(QStringLiteral("cnova.csv"),
            {QStringLiteral("Loja;B;C;Pedido;E;Entrega"), QStringLiteral("CNOVA;;;CN-1;;ENT-C1"),
             QStringLiteral("CNOVA;;;MB-1;;ENT-C2")})};
    // The No to the first question selects CNova and does not cancel. This sheet also carries
    // MB-1, which must now reach order 32 and leave Mobly's order 30 with ENT-M1.
    executaEntrada("N261CorrigirnmerodeentregaPVMoblyouCNOVA1", {false, true, true});
    // The list holds the latest run alone, so index 1 is this run's second question. value() gives
    // an empty string when the list is shorter, which fails the comparison without stopping the
    // test.
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral("Confirmação: Deseja realmente atualizar o número de entrega dos "
                             "pedidos de venda da CNOVA COMERCIO ELETRONICO?"));
    EXPECT_EQ(entrega(),
              (QStringList{QStringLiteral("30|ENT-M1|2"), QStringLiteral("31|ENT-C1|2"),
                           QStringLiteral("32|ENT-C2|2"), QStringLiteral("33|<null>|<null>")}));
    confereHashes();

    // The second No ends it before the file.
    executaEntrada("N261CorrigirnmerodeentregaPVMoblyouCNOVA1", {true, false});
    // A full run leaves four entries; two means that neither the file filter nor a closing notice
    // was reached.
    EXPECT_EQ(mensagens().size(), 2);
}

// ---- Orders B2W's carriers delivered ------------------------------------------------------------

TEST_F(SuporteMarketplaceTest, ArquivoDosPedidosEntreguesATransportadora) {
    sql(
        QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA, HOME_PAGE) VALUES (400, "
                       "'ÁGIL TRANSPORTES LTDA', 'ÁGIL ENTREGAS', 'www.ágil.com.br')"));
    sql(
        QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA, HOME_PAGE) VALUES (401, "
                       "'RÁPIDO SUL LTDA', 'RÁPIDO SUL', 'rapidosul.com.br')"));
    // Today is 10/03/2024: 31 days ahead is 10/04/2024, 30 days 09/04/2024.
    pedido(1, "B2W-100", 152, QStringLiteral("NUMERO_ENTREGA_SITE, PREVISAO_ENTREGA_SITE"),
           QStringLiteral("'ENT100', '2024-04-10'"));
    // Exactly 30 days ahead is the last forecast kept as it stands: it is written as 09/04/2024
    // with 1000 as its time. Order 1, one day further, comes out as 08/04/2024 with 0000.
    pedido(2, "B2W-200", 152, QStringLiteral("NUMERO_ENTREGA_SITE, PREVISAO_ENTREGA_SITE"),
           QStringLiteral("'ENT200', '2024-04-09'"));
    // The forecast is an ordinary one, so what keeps this order out of the file is its cancelled
    // invoice, 503.
    pedido(3, "B2W-300", 152, QStringLiteral("NUMERO_ENTREGA_SITE, PREVISAO_ENTREGA_SITE"),
           QStringLiteral("'ENT300', '2024-03-20'"));
    // 1899-12-30 is day zero of Delphi's date type and so stands for no date. Invoice 504 is
    // authorised, which leaves the missing forecast as the reason this order is not written.
    pedido(4, "B2W-400", 152, QStringLiteral("NUMERO_ENTREGA_SITE, PREVISAO_ENTREGA_SITE"),
           QStringLiteral("'ENT400', '1899-12-30'"));
    const char* colunas = "CONVENIO, STATUS, TRANSPORTADORA, TRANSP_REDESPACHO";
    // The last two values are the carrier and the redispatch carrier. Invoice 501 has no
    // redispatch, so carrier 400 is written; 502 has both, and 401 wins, which is why its line
    // names RAPIDO SUL.
    nota(501, QLatin1String(colunas), QStringLiteral("152, 'NFE Autorizada', 400, NULL"));
    nota(502, QLatin1String(colunas), QStringLiteral("152, 'NFE Autorizada', 400, 401"));
    nota(503, QLatin1String(colunas), QStringLiteral("152, 'NFE Cancelada', 400, NULL"));
    nota(504, QLatin1String(colunas), QStringLiteral("152, 'NFE Autorizada', 400, NULL"));
    // Ties each invoice to its order through the imported order number on the item: n = 2 links
    // invoice 502 to order 2. The orders themselves hold no invoice number.
    for (int n = 1; n <= 4; ++n) {
        sql(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                           "PRODUTO, NUMERO_PEDIDO_IMPORTADO) VALUES (1, 1, %1, 1, 1, %2)")
                .arg(500 + n)
                .arg(n));
    }
    // Keeps every column of the orders, so the comparison after the run shows that this entry
    // reads them and changes none.
    const QStringList pedidosAntes =
        linhas(QStringLiteral("SELECT * FROM MOV_PEDIDO_VENDA ORDER BY NUMERO"));

    // A order code, I the day the carrier delivered (a date cell, or its text).
    const QString planilha = xlsx(QStringLiteral("entregues.xlsx"),
                                  {{"Pedido", "", "", "", "", "", "", "", "Entregue"},
                                   {"B2W-100", "", "", "", "", "", "", "", DataCelula{2024, 3, 4}},
                                   {"B2W-200", "", "", "", "", "", "", "", "10/03/2024"},
                                   {"B2W-300", "", "", "", "", "", "", "", "09/03/2024"},
                                   {"B2W-400", "", "", "", "", "", "", "", "09/03/2024"},
                                   {"B2W-999", "", "", "", "", "", "", "", "09/03/2024"}});
    messages().files = {planilha};
    executaEntrada("N262GerararquivodepedidosentreguesatransportadoraB2W2", {true, true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente gerar o arquivo dos "
                                          "pedidos de venda entregue as transportadoras da B2W "
                                          "COMPANHIA DIGITAL ?"),
                           kFiltroCsv,
                           QStringLiteral("Atenção: Número de entrega do pedido de venda "
                                          "atualizado com sucesso. Verifique.")}));
    // One line per order written, each closed by a semicolon and CRLF. For ENT100, 040320241800 is
    // the carrier's day, 04/03/2024, with 1800 as the time; 080420240000 is the forecast; then
    // come the company's number joined to NF501, the carrier and its page. The date cell and the
    // text date give the same format. B2W-999 matches no order and leaves no line.
    const QByteArray esperado =
        "ENT100;12345678000195;040320241800;080420240000;12345678000195NF501;AGIL ENTREGAS;"
        "www.agil.com.br;\r\n"
        "ENT200;12345678000195;100320241800;090420241000;12345678000195NF502;RAPIDO SUL;"
        "rapidosul.com.br;\r\n";
    EXPECT_EQ(leArquivoSite(QStringLiteral("dados_pedido_entregue_parceiro_152.csv")), esperado);
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM MOV_PEDIDO_VENDA ORDER BY NUMERO")),
              pedidosAntes);

    // A day that is no date stops it with the cell named; the earlier file stands.
    messages().files = {
        csv(QStringLiteral("entregues.csv"),
            {QStringLiteral("Pedido;B;C;D;E;F;G;H;Entregue"),
             QStringLiteral("B2W-200;;;;;;;;10/03/2024"), QStringLiteral("B2W-100;;;;;;;;ontem")})};
    executaEntrada("N262GerararquivodepedidosentreguesatransportadoraB2W2", {true, true});
    EXPECT_EQ(mensagens().value(2), QStringLiteral("Atenção: Linha 3, coluna I: data inválida."));
    EXPECT_EQ(leArquivoSite(QStringLiteral("dados_pedido_entregue_parceiro_152.csv")), esperado);
}

// ---- B2W orders still pending there -------------------------------------------------------------

TEST_F(SuporteMarketplaceTest, PedidosPendentesNaB2W) {
    // The three orders separate the cases: 10 is pending on both sides and must not be listed, 11
    // is invoiced here and must be, and 12 is invoiced too but belongs to another partner.
    pedido(10, "PEND-1", 152, QStringLiteral("STATUS, TOTAL_PEDIDO"),
           QStringLiteral("'Pendente', 99.9"));
    pedido(11, "PEND-2", 152, QStringLiteral("STATUS, TOTAL_PEDIDO"),
           QStringLiteral("'Faturado', 1234.5"));
    pedido(12, "PEND-3", 314, QStringLiteral("STATUS, TOTAL_PEDIDO"),
           QStringLiteral("'Faturado', 10"));
    const QStringList antes =
        linhas(QStringLiteral("SELECT * FROM MOV_PEDIDO_VENDA ORDER BY NUMERO"));
    messages().files = {csv(QStringLiteral("pendentes.csv"),
                            {QStringLiteral("Pedido;Status"), QStringLiteral("PEND-1;Pendente"),
                             QStringLiteral("PEND-2;Pendente"), QStringLiteral("PEND-3;Pendente"),
                             QStringLiteral("PEND-9;Pendente"), QStringLiteral(";Pendente")})};
    executaEntrada("N2613VerificarpedidosdevendapendentesnaB2WefaturadosnaZentorixOnline2",
                   {true, true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente verificar os pedidos da "
                                          "B2W COMPANHIA DIGITAL?"),
                           kFiltroCsv, QStringLiteral("Atenção: Pedidos conferidos. Verifique.")}));
    // Order 11 is listed with its own status and its total, written with a decimal comma. A code
    // not found among B2W's orders gives 1, the code and 0; PEND-3 falls there because order 12 is
    // Mobly's. The row with an empty code leaves no line.
    EXPECT_EQ(leArquivoSite(QStringLiteral("pedidos_com_status_diferente.csv")),
              QByteArray("11;Faturado;1234,5;\r\n1;PEND-3;0;\r\n1;PEND-9;0;\r\n"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM MOV_PEDIDO_VENDA ORDER BY NUMERO")), antes);
}

// ---- Instalments of B2W orders ------------------------------------------------------------------

TEST_F(SuporteMarketplaceTest, ParcelasDosPedidosDaB2W) {
    // Conditions by their last item: 1 has three, 2 and 3 six each (the lower code is taken).
    const int itens[][2] = {{1, 3}, {2, 6}, {3, 6}};
    for (const auto& c : itens) {
        sql(QStringLiteral("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) "
                           "VALUES (1, %1, '%2X')")
                .arg(c[0])
                .arg(c[1]));
        // Numbers the items from 1 without gaps, 30 days apart, so the last SEQ equals the number
        // of instalments; that is what the tool looks for when it picks a condition.
        for (int seq = 1; seq <= c[1]; ++seq) {
            sql(QStringLiteral("INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, "
                               "CONDICAO_PAGAMENTO, SEQ, PRAZO) VALUES (1, %1, %2, %3)")
                    .arg(c[0])
                    .arg(seq)
                    .arg(seq * 30));
        }
    }
    pedido(20, "B2W-P1", 152);
    // The pair 4 and 1 is deliberately unlike anything the tool would write, as condition 1 has
    // three items. If the sheet's 1/6 were applied, the order would read 6 and 2.
    pedido(21, "B2W-P2", 152, QStringLiteral("QUANTIDADE_PARCELAS, CONDICAO_PAGAMENTO"),
           QStringLiteral("4, 1"));
    pedido(22, "B2W-P3", 152);
    gravaHashes();
    const auto parcelas = [this] {
        return linhas(
            QStringLiteral("SELECT NUMERO, QUANTIDADE_PARCELAS, CONDICAO_PAGAMENTO FROM "
                           "MOV_PEDIDO_VENDA ORDER BY NUMERO"));
    };
    // Taken before the failing run; orders 20 and 22 are still null here.
    const QStringList antes = parcelas();
    // I order code, K payment kind, N instalment text.
    const auto linha = [](const char* ordem, const char* tipo, const char* parcela) {
        // The empty fields put the values where the tool reads them: eight semicolons lead to
        // column I, two more to K, three more to N. Passing the three texts in one arg call keeps
        // a percent sign in one of them from being taken for a marker.
        return QStringLiteral(";;;;;;;;%1;;%2;;;%3")
            .arg(QLatin1String(ordem), QLatin1String(tipo), QLatin1String(parcela));
    };
    const QString cabecalho = linha("Pedido", "Tipo", "Parcela");

    // An instalment text that is no number rolls the whole run back.
    messages().files = {
        csv(QStringLiteral("parcelas.csv"),
            {cabecalho, linha("B2W-P1", "Credit", "1/6"), linha("B2W-P3", "Credit", "1/x")})};
    executaEntrada("AtualizarasparcelasdopedidodevendaB2W1", {true, true});
    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral("Confirmação: Deseja realmente atualizar a quantidade de "
                                    "parcelas dos pedidos de venda da B2W COMPANHIA "
                                    "DIGITAL?"),
                     kFiltroCsv, QStringLiteral("Atenção: Linha 3, coluna N: valor inválido.")}));
    // The row for B2W-P1 was good and came before the bad one. Had it been kept, order 20 would
    // now show 6 and 2.
    EXPECT_EQ(parcelas(), antes);

    messages().files = {csv(QStringLiteral("parcelas.csv"),
                            {cabecalho, linha("B2W-P1", "Credit", "1/6"),
                             linha("B2W-P1", "Credit", "2/3"),  // the same order: passed over
                             linha("B2W-P2", "Credit", "1/6"),  // has its count
                             linha("B2W-P3", "Boleto", "1/6"),  // not a card payment
                             linha("B2W-P3", "Credit", "1/3"), linha("B2W-P9", "Credit", "1/2")})};
    executaEntrada("AtualizarasparcelasdopedidodevendaB2W1", {true, true});
    EXPECT_EQ(mensagens().value(2),
              QStringLiteral("Atenção: Quantidade das parcelas do pedido de venda atualizado com "
                             "sucesso. Verifique."));
    // Order 20 takes 6 from its first row, and the later 2/3 does not replace it; conditions 2 and
    // 3 both have six items, and 2 is chosen. Order 22 shows that a row passed over for its
    // payment kind does not use up the order: after the Boleto row, the Credit row still gives 3
    // and condition 1. B2W-P9 has no order and does not stop the run.
    EXPECT_EQ(parcelas(), (QStringList{QStringLiteral("20|6|2"), QStringLiteral("21|4|1"),
                                       QStringLiteral("22|3|1")}));
    confereHashes();
}

// ---- Invoices delivered to the customer, by the tracking file ----------------------------------

TEST_F(SuporteMarketplaceTest, NotasEntreguesAoClientePeloRastreamento) {
    const char* colunas =
        "IDENTIFICACAO_ARQUIVO_XML_NFE, EMISSAO, NOME_CLIENTE, STATUS, ENTREGUE_CLIENTE, "
        "DATA_ENTREGUE_CLIENTE, ENTREGUE_TRANSPORTADORA, DATA_ENTREGUE_TRANSPORTADORA, DEVOLVIDO, "
        "CONVENIO, FINALIDADE_EMISSAO_NFE";
    // Not yet delivered to the customer: ENTREGUE_CLIENTE is '1' and its date is null. The access
    // key is found inside the XML file name, between the start and -nfe.xml.
    nota(601, QLatin1String(colunas),
         QStringLiteral("'35240312345678000195550010000006011000006011-nfe.xml', '2024-03-01', "
                        "'JOSÉ DA SILVA', 'NFE Autorizada', '1', NULL, '2', '2024-03-04', '1', "
                        "152, 'Normal'"));
    // Already delivered, with a date earlier than the sheet's, so that an unwanted overwrite would
    // show.
    nota(602, QLatin1String(colunas),
         QStringLiteral("'35240312345678000195550010000006021000006021-nfe.xml', '2024-03-01', "
                        "'ANA', 'NFE Autorizada', '2', '2024-02-01', '2', '2024-01-30', '1', 152, "
                        "'Normal'"));
    gravaHashes();
    const auto notas = [this] {
        return linhas(
            QStringLiteral("SELECT NUMERO, ENTREGUE_CLIENTE, DATA_ENTREGUE_CLIENTE, "
                           "DATA_ALTERACAO_ENTREGA FROM MOV_NOTA_FISCAL_VENDA ORDER BY "
                           "NUMERO"));
    };
    // B access key, G "yyyy-mm-dd..." delivery moment.
    messages().files = {
        csv(QStringLiteral("rastreamento.csv"),
            {QStringLiteral("Pedido;Chave;C;D;E;F;Entrega"),
             QStringLiteral("B2W-1;'35240312345678000195550010000006011000006011';;;;;2024-03-05"),
             QStringLiteral("B2W-2;35240312345678000195550010000006021000006021;;;;;2024-03-06"),
             QStringLiteral("B2W-3;35240312345678000195550010000009991000009991;;;;;2024-03-06")})};
    executaEntrada("AtualizarinformaodeNFeentregueaocliente1", {true, true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente atualizar a o status de "
                                          "NFe entregues aos clientes?"),
                           kFiltroCsv,
                           QStringLiteral("Atenção: Notas entregues para os clientes atualizadas "
                                          "com sucesso. Verifique.")}));
    // Invoice 601 takes the sheet's day, and the day of the run, 10/03/2024, as its change date;
    // the apostrophes around its key do not prevent the match. Invoice 602 keeps 2024-02-01, and
    // its null change date shows it was not touched. The third key belongs to no invoice and is
    // passed over.
    EXPECT_EQ(notas(), (QStringList{QStringLiteral("601|2|2024-03-05|2024-03-10"),
                                    QStringLiteral("602|2|2024-02-01|<null>")}));
    // The invoice as it was read, before the change.
    EXPECT_EQ(leArquivoSite(QStringLiteral("notas_para_verificar_entrega.txt")),
              win1252(QStringLiteral("1;601;Normal;01/03/2024;JOSÉ DA SILVA;NFE Autorizada;1;;2;"
                                     "04/03/2024;1;B2W;\r\n")));
    confereHashes();

    // A moment too short to be a date stops it; nothing changes.
    sql(QStringLiteral(
        "UPDATE MOV_NOTA_FISCAL_VENDA SET ENTREGUE_CLIENTE = '1' WHERE NUMERO = 602"));
    // Invoice 602 was just set back to '1' so that the next runs have something to mark; left at
    // '2' it would stay unchanged anyway and prove nothing. The snapshot serves both failing runs
    // below.
    const QStringList antes = notas();
    messages().files = {
        csv(QStringLiteral("rastreamento.csv"),
            {QStringLiteral("Pedido;Chave;C;D;E;F;Entrega"),
             QStringLiteral("B2W-2;35240312345678000195550010000006021000006021;;;;;2024-3-6")})};
    executaEntrada("AtualizarinformaodeNFeentregueaocliente1", {true, true});
    EXPECT_EQ(mensagens().value(2), QStringLiteral("Atenção: Linha 2, coluna G: data inválida."));
    EXPECT_EQ(notas(), antes);

    // Without the site folder nothing is marked either.
    sql(QStringLiteral("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = NULL"));
    // Opens the window again so that the run works with the emptied folder setting.
    reabreJanela();
    messages().files = {
        csv(QStringLiteral("rastreamento.csv"),
            {QStringLiteral("Pedido;Chave;C;D;E;F;Entrega"),
             QStringLiteral("B2W-2;35240312345678000195550010000006021000006021;;;;;2024-03-06")})};
    executaEntrada("AtualizarinformaodeNFeentregueaocliente1", {true, true});
    EXPECT_TRUE(mensagens().value(2).contains(
        QStringLiteral("O diretório de criação do arquivo não existe.")))
        << mensagens().value(2).toStdString();
    // Key and date are valid this time, so the missing folder alone holds the change back: the
    // invoice is not marked unless its report can be written.
    EXPECT_EQ(notas(), antes);
}

// ---- The products registered with B2W -----------------------------------------------------------

TEST_F(SuporteMarketplaceTest, ValidacaoDosProdutosCadastradosNaB2W) {
    // A null complementar becomes SQL NULL, not an empty string; the other texts are always given.
    struct Produto {
        int cadastro;
        const char* descricao;
        const char* referencia;
        const char* complementar;
        const char* barras;
        const char* inativo;
    };
    // The codes lie on both sides of 5519: 100 may be found by its complementary reference, while
    // 6000 and 6001 may not.
    const Produto produtos[] = {
        {100, "MESA", "R100", "SKU-A", "7890000001007", "1"},
        {6000, "CADEIRA", "R6000", "SKU-B", "7890000060004", "2"},
        {6001, "SOFÁ", "R6001", nullptr, "7890000060011", "1"},
    };
    for (const Produto& p : produtos) {
        // The description is read as UTF-8 because of SOFÁ, the other texts are plain ASCII. The
        // complementary reference brings its own quotes, so %4 stands bare in the statement and
        // can also take NULL.
        sql(QStringLiteral("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
                           "ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, REFERENCIA, "
                           "REFERENCIA_COMPLEMENTAR, INATIVO) VALUES (1, %1, '1', '1', '%2', '%3', "
                           "%4, '%5')")
                .arg(p.cadastro)
                .arg(QString::fromUtf8(p.descricao), QLatin1String(p.referencia),
                     p.complementar ? QStringLiteral("'%1'").arg(QLatin1String(p.complementar))
                                    : QStringLiteral("NULL"),
                     QLatin1String(p.inativo)));
        sql(QStringLiteral("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, "
                           "CODIGO_BARRA) VALUES (1, %1, 1, '%2')")
                .arg(p.cadastro)
                .arg(QLatin1String(p.barras)));
    }
    // A name, B SKU, C reference sent to B2W, G price, H barcode.
    const auto linha = [](const char* a, const char* b, const char* c, const char* g,
                          const char* h) {
        // Four semicolons after C leave D, E and F empty and put the price in G.
        return QStringLiteral("%1;%2;%3;;;;%4;%5")
            .arg(QString::fromUtf8(a), QLatin1String(b), QLatin1String(c), QLatin1String(g),
                 QLatin1String(h));
    };
    messages().files = {
        csv(QStringLiteral("sku.csv"),
            {linha("Nome", "Sku", "Referencia", "Preco", "EAN"),
             linha("MESA", "B1", "SKU-A", "10,5", ""), linha("CADEIRA", "B2", "6000", "20", ""),
             // The reference of a product from 5519 on is not looked at.
             linha("SOFÁ", "B3", "SKU-B", "30", "7890000060011"),
             linha("NADA", "B4", "NADA", "40", "7890000000000"),
             linha("SEM REFERÊNCIA", "B5", "", "50", "7890000001007")})};
    executaEntrada("GerarplanilhadevalidaodosprodutosdaB2WxZentorixOnline1", {true, true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja gerar a planilha de validação dos "
                                          "produtos cadastrados na B2W COMPANHIA DIGITAL?"),
                           kFiltroCsv,
                           QStringLiteral("Atenção: Planilha dos produtos gerado com sucesso. "
                                          "Verifique.")}));
    // The first five fields repeat the sheet, the other six come from the product found. B1 is
    // matched by its complementary reference, B2 by the product code 6000. B3 sends SKU-B, which
    // is product 6000's, yet its barcode leads to 6001. B4 matches nothing and gets six X. B5 has
    // no reference and is left out, even though its barcode is that of product 100.
    EXPECT_EQ(leArquivoSite(QStringLiteral("SKU_B2W_X_Zentorix.csv")),
              win1252(QStringLiteral(
                  "B1;MESA;SKU-A;;10,5;100;MESA;R100;SKU-A;7890000001007;1;\r\n"
                  "B2;CADEIRA;6000;;20;6000;CADEIRA;R6000;SKU-B;7890000060004;2;\r\n"
                  "B3;SOFÁ;SKU-B;7890000060011;30;6001;SOFÁ;R6001;;7890000060011;1;\r\n"
                  "B4;NADA;NADA;7890000000000;40;X;X;X;X;X;X;\r\n")));
}

}  // namespace suporte_marketplace_teste
}  // namespace zx::test
