// The receipt generator on a till database beside the server, with the printer simulator: what
// creation demands (opening balance, seller, the coupon left open), the item rows it writes and
// what reaches the printer, the item refused by the till, and the cancellation of the last
// coupon.
#include "app/pos/estado_cupom.h"
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "common/geradores.h"
#include "common/origem_dados.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "pos/impressora_fiscal_teste.h"
#include "pos/umov_gera_cupom_fiscal.h"
#include "sales/digestos_teste.h"
#include "support/scripted_messages.h"

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace zx::test {
namespace gera_cupom_fiscal {

// Cases fill this positionally, so the order of the members is part of the contract: inserting or
// swapping one silently shifts the values of every brace list below. An empty list {} gives a
// sellable default, product 1 at 10,00 with quantity 1.
struct ItemGerador {
    int produto = 1;
    // An empty barcode is a case of its own: the item row then carries the product code instead,
    // so product 1 sold with "" is saved with CODIGO_BARRA 1.
    const char* barra = "7891000000011";
    const char* descricao = "CANETA";
    // Independent of the TRIBUTO_ICMS stored with the product. The case of product 2 sends "000"
    // here while its row holds '800', and the import rate is still chosen, so the origin digit
    // comes from the product row.
    const char* cst = "000";
    const char* tipo = "Produto";
    double valor = 10;
    double quantidade = 1;
    // Zero does not mean a full price: it lets the quantity table of the product decide. With the
    // step seeded in SetUp, five units at 10,00 come to 48,00.
    double percentual = 0;
    double aliquota = 0;
};

// Shared base of the receipt tests. It holds one generator at a time, and much of what the
// generator reads or leaves behind is in namespace-level variables (seller, source document,
// interruption flag), which is why SetUp assigns them and TearDown puts them back.
class GeraCupomFiscalTest : public ImpressoraFiscalTest {
protected:
    // The order matters: the base brings up databases and simulator, then the printer is
    // connected, then its rate table is configured and only afterwards read. A failed connection
    // returns from SetUp at once, leaving the rest unseeded.
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
        // The rates the items below depend on: an 18% product is sent with code 1800 and a 5%
        // service with code 0500. An item whose rate is added to a case needs its entry here too.
        simulador().configura(
            QJsonObject{{QStringLiteral("aliquotas"),
                         QJsonArray{QStringLiteral("T1800"), QStringLiteral("T1200"),
                                    QStringLiteral("T1700"), QStringLiteral("S0500")}}});
        ecf::registra_frente_caixa();
        // Takes the rates over from the printer, so it has to follow the configuration above; read
        // earlier, it would not see these four entries.
        ecf::le_tabela_aliquotas_impressora_fiscal();
        // Products of the till: national, imported (origin 8), a CST without origin.
        for (const char* s : {
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS, "
                 "ALIQUOTA_IMPOSTO_NACIONAL, ALIQUOTA_IMPOSTO_IMPORTACAO, "
                 "ALIQUOTA_IMPOSTO_ESTADUAL, ALIQUOTA_IMPOSTO_MUNICIPAL) "
                 "VALUES (1, 1, '000', 10, 20, 5, 1)",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS, "
                 "ALIQUOTA_IMPOSTO_NACIONAL, ALIQUOTA_IMPOSTO_IMPORTACAO, "
                 "ALIQUOTA_IMPOSTO_ESTADUAL, ALIQUOTA_IMPOSTO_MUNICIPAL) "
                 "VALUES (1, 2, '800', 10, 20, 5, 1)",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 3, 'X00')",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 4, '')",
                 "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, "
                 "PERCENTUAL) VALUES (1, 1, 1, 5, 4)",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, "
                 "VEN_COMISSAO) VALUES (23, 'VICTOR VENDEDOR', '2', 1, 2)",
             }) {
            // These rows go to the till's own database, not the server's. Products 3 and 4 exist
            // to be refused (an origin that is no digit, and an empty CST), and person 23 is the
            // seller that the tests expect on the coupon head.
            executaCaixa(s);
        }
        // Quantity steps are read where the sale's lookups read: the server while on-line.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 1, '000')");
        // Same step as on the till: from 5 units on, 4 percent off. The 48,00 expected for five
        // units at 10,00 is 50,00 less 2,00.
        executa(
            "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, "
            "PERCENTUAL) VALUES (1, 1, 1, 5, 4)");
        vendedor_cupom = 23;
        // Type, series and number identify the source document. An open coupon is offered for
        // continuation when they match the ones saved on its head, so the resume tests work by
        // keeping or changing the number 10.
        tipo_documento = QStringLiteral("NF");
        serie_documento = QStringLiteral("1");
        numero_documento = 10;
        cliente_selecionado = 0;
        ecf::mostra_forma_pagamento = false;
        // Connecting the printer and reading its rates have already left calls in the journal.
        // Without this, a test that expects no printer call at all would fail before doing
        // anything.
        limpaDiario();
    }
    // The generator goes first, while the databases and the simulator it works with are still up;
    // the base, which takes those down, goes last. In between, the variables that outlive the
    // fixture object return to neutral values, so that one test cannot change the outcome of the
    // next.
    void TearDown() override {
        gerador_.reset();
        zx::le_contador_cupom_fiscal_impressora = nullptr;
        zx::le_numero_cupom_impressora_fiscal = nullptr;
        vendedor_cupom = numero_documento = cliente_selecionado = ano_atual = 0;
        numero_cupom_impressora = numero_cupom_frente_caixa = 0;
        tipo_documento.clear();
        serie_documento.clear();
        documento_referencia.clear();
        tipo_documento_cupom.clear();
        ignora_contadores_cupom = false;
        totais_acumulados_cupom.fill(0);
        origem_dados = QStringLiteral("Servidor");
        // Answers that a test queued but no question consumed would otherwise be given to the
        // first question of the next test.
        messages().answers.clear();
        ImpressoraFiscalTest::TearDown();
    }
    // Builds the generator, whose constructor already runs the opening checks: balance, seller and
    // a coupon left open. Callers therefore look at cupom_interrompido and at the boxes right
    // after this call. The reference returned is valid until the next cria(), limpaCaixa() or
    // reset of gerador_.
    Tfrmmov_gera_cupom_fiscal& cria() {
        // Destroys the previous generator before the new one is constructed. Assigning the result
        // of make_unique alone would build the second while the first is still alive.
        gerador_.reset();
        gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
        return *gerador_;
    }
    // Queues one item without selling it. The arguments that no case varies are fixed here, and
    // the texts that may carry accents, such as "Prestação de Serviço", are converted from UTF-8,
    // since a Latin-1 conversion would garble them and the type would no longer match.
    static void adiciona(Tfrmmov_gera_cupom_fiscal& g, const ItemGerador& i) {
        g.adiciona_item_cupom(i.produto, QString::fromUtf8(i.barra), QString::fromUtf8(i.descricao),
                              QStringLiteral("REF"), QStringLiteral("UN"),
                              QString::fromLatin1(i.cst), QStringLiteral("1"),
                              QString::fromUtf8(i.tipo), QStringLiteral("A"), QStringLiteral("T"),
                              i.valor, i.quantidade, i.percentual, i.aliquota, 1, 1);
    }
    // The two steps a sale needs, in their order: the item is handed over first, then
    // vende_item_cupom validates it, prints it and writes its row. Abort from a refused item
    // passes through to the caller.
    static void vende(Tfrmmov_gera_cupom_fiscal& g, const ItemGerador& i) {
        adiciona(g, i);
        g.vende_item_cupom();
    }
    // Number of items sent to the printer since the journal was last cleared. An item may leave by
    // either of two printer functions, so both are added and the tests need not know which one was
    // used.
    int vendas() const {
        return simulador().chamadas(QStringLiteral("Bematech_FI_VendeItemDepartamento")).size() +
               simulador().chamadas(QStringLiteral("Bematech_FI_VendeItem")).size();
    }
    // The till's coupon rows, then a clean till for the next case.
    void limpaCaixa() {
        // The generator is dropped before its rows are deleted beneath it. The coupon is then
        // cancelled on the printer as well, because emptying the tables alone would leave the
        // simulator with a coupon open for the next case. Reading the boxes at the end discards
        // them.
        gerador_.reset();
        ecf::cancela_cupom_fiscal();
        executaCaixa("DELETE FROM MOV_IT_CUPOM_FISCAL");
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
        // The sale in flight goes with its coupon rows.
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL_ANDAMENTO");
        limpaDiario();
        caixas();
    }

    // Sole owner of the generator in use. It is a member rather than a local so that limpaCaixa
    // and TearDown can destroy it at the right moment, even after a test stops halfway.
    std::unique_ptr<Tfrmmov_gera_cupom_fiscal> gerador_;
};

// Checks that a till whose account has no money does not start a coupon unless today's opening was
// posted. Construction alone is enough to see it: no item is sold here.
TEST_F(GeraCupomFiscalTest, TheOpeningBalanceOfTheTillsAccountDecidesWhetherTheCouponStarts) {
    const QString aviso = QStringLiteral(
        "Atenção: O Sistema Detectou que a Conta deste Caixa encontra-se com o Saldo Financeiro "
        "Zerado ou Negativo.\r\rPor favor, emita a Leitura X para informar o Saldo Inicial da "
        "Abertura Diária.");
    defineEmpresa(QStringLiteral("USA_DADOS_SINCRONIZADOS_ECF"), QStringLiteral("2"));
    executa("UPDATE CAD_EMPRESA SET USA_ABERTURA_FECHAMENTO_CAIXA = '2' WHERE CADASTRO = 1");
    // The update above went straight to the table, so the company dataset that is already open
    // still holds the old value until it is closed and opened again.
    dm->qryempresa.close();
    dm->qryempresa.open();
    executa(
        "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, SALDO) VALUES (1, 5, 'CAIXA 7', 0)");
    // Ties the till to the account under test: till 7 points to account 5, and it is the balance
    // of that account that the cases change.
    executa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA) VALUES (1, 7, 5)");
    // A till that syncs reads its seller on the server.
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA) "
        "VALUES (23, 'VICTOR VENDEDOR', '2', 1)");
    // The limit lies just above zero: 0 and -1 interrupt, 0.01 does not. The last case has the
    // balance of the first and passes through the opening posted today. It has to stay last,
    // because limpaCaixa does not delete that posting and a zero balance after it would no longer
    // interrupt.
    const struct {
        const char* nome;
        const char* sql;
        bool interrompe;
    } casos[] = {
        {"saldo zero sem abertura", "UPDATE CAD_CONTA SET SALDO = 0", true},
        {"saldo negativo", "UPDATE CAD_CONTA SET SALDO = -1", true},
        {"saldo positivo", "UPDATE CAD_CONTA SET SALDO = 0.01", false},
        {"abertura lancada hoje", "UPDATE CAD_CONTA SET SALDO = 0", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(c.sql);
        // The extra row is chosen by the case's name, so renaming the case in the table without
        // changing this text would leave it with no opening posted, and it would then be
        // interrupted.
        if (QLatin1String(c.nome) == QLatin1String("abertura lancada hoje")) {
            executa(
                "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO) "
                "VALUES (1, 5, 1, CURRENT_DATE, 'Lancto Abertura Caixa')");
        }
        cria();
        EXPECT_EQ(cupom_interrompido, c.interrompe);
        // Compares the whole list of boxes, so an accepted balance must show nothing and a refused
        // one exactly this warning, once.
        EXPECT_EQ(caixas(), c.interrompe ? QStringList{aviso} : QStringList{});
        limpaCaixa();
    }
}

// Covers the generator created without a seller: it opens the person lookup once and takes the
// code returned. Zero and a code with no person both interrupt, and neither shows a message.
TEST_F(GeraCupomFiscalTest, TheSellerComesFromTheLookupAndNoneChosenInterruptsSilently) {
    const struct {
        const char* nome;
        int resposta;
        bool interrompe;
    } casos[] = {
        {"vendedor escolhido", 23, false},
        {"nenhum escolhido", 0, true},
        {"codigo que nao existe", 999, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Needed on each pass, not just the first: the accepted case leaves 23 in this variable,
        // and the next generator would then skip the lookup.
        vendedor_cupom = 0;
        // Stands in for the lookup screen and answers with the case's code. It has to exist before
        // cria(), which opens the lookup during construction, and as a local it ends with the
        // iteration.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), c.resposta);
        cria();
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(cupom_interrompido, c.interrompe);
        EXPECT_EQ(caixas(), QStringList{});
        if (!c.interrompe) {
            EXPECT_EQ(vendedor_cupom, 23);
            // Sells the default item so that there is a head to inspect: it has to carry both the
            // code and the name belonging to the code the lookup returned.
            vende(*gerador_, {});
            EXPECT_EQ(linhasCaixa("SELECT VENDEDOR, NOME_VENDEDOR, STATUS FROM MOV_CUPOM_FISCAL"),
                      QStringList{QStringLiteral("23|VICTOR VENDEDOR|Aberto")});
        }
        limpaCaixa();
    }
}

// One item per case on a fresh coupon, checked in three places: the item row, the totals of the
// head and the tax code that went to the printer. A rule changed in just one of them shows up as a
// disagreement here.
TEST_F(GeraCupomFiscalTest, EachItemIsWrittenByTheCouponsRules) {
    struct Caso {
        const char* nome;
        // The company's setting for the discount's cents: with "2" they are cut, with "1" they are
        // rounded. The first two cases sell the same item and differ in this field alone.
        const char* truncamento;
        // ISS rate of the company as text. It decides what a service becomes: with "0" it is
        // totalled and printed as a product, with "5" it gets an ISS base and is printed with code
        // 0500.
        const char* iss;
        ItemGerador item;
        // CODIGO_BARRA, TOTAL, ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS, BASE_ISS, national, import
        // rates; then the head's product and service totals.
        const char* linha;
        // Product total and service total, separated by a bar. A sale goes into one of them, not
        // both: the same service of 10,00 gives "10.00|0.00" without ISS and "0.00|10.00" with it.
        const char* totais;
        // With these cases, CST 060 gives FF, 041 gives NN, 040 gives II, and 000 gives the rate
        // in hundredths, 18 becoming 1800. A 000 item whose rate is zero also goes out as II.
        const char* codigo;  // the printer's tax code of the item
    };
    // Three units at 0,99 are 2,97, and 10 percent of that is 0,297. Cut to 0,29 the total is
    // 2,68; rounded to 0,30 it is 2,67. The 18% rate passed with CST 060, 040 and 041 has to be
    // ignored: rate, base and value are saved as zero, while CST 000 saves 18,00 on a base of
    // 10,00, or 1,80.
    const Caso casos[] = {
        {"desconto cortado",
         "2",
         "0",
         {1, "", "CANETA", "000", "Produto", 0.99, 3, 10, 0},
         "1|2.68|0.00|0.00|0.00|0.00|10.000|0.000",
         "2.68|0.00",
         "II"},
        {"desconto arredondado",
         "1",
         "0",
         {1, "", "CANETA", "000", "Produto", 0.99, 3, 10, 0},
         "1|2.67|0.00|0.00|0.00|0.00|10.000|0.000",
         "2.67|0.00",
         "II"},
        {"percentual zero usa a tabela por quantidade",
         "1",
         "0",
         {1, "789", "CANETA", "000", "Produto", 10, 5, 0, 0},
         "789|48.00|0.00|0.00|0.00|0.00|10.000|0.000",
         "48.00|0.00",
         "II"},
        {"cst 060 sem icms",
         "1",
         "0",
         {1, "789", "CANETA", "060", "Produto", 10, 1, 0, 18},
         "789|10.00|0.00|0.00|0.00|0.00|10.000|0.000",
         "10.00|0.00",
         "FF"},
        {"cst 040 sem icms",
         "1",
         "0",
         {1, "789", "CANETA", "040", "Produto", 10, 1, 0, 18},
         "789|10.00|0.00|0.00|0.00|0.00|10.000|0.000",
         "10.00|0.00",
         "II"},
        {"cst 041 sem icms",
         "1",
         "0",
         {1, "789", "CANETA", "041", "Produto", 10, 1, 0, 18},
         "789|10.00|0.00|0.00|0.00|0.00|10.000|0.000",
         "10.00|0.00",
         "NN"},
        {"cst 000 com icms",
         "1",
         "0",
         {1, "789", "CANETA", "000", "Produto", 10, 1, 0, 18},
         "789|10.00|18.00|10.00|1.80|0.00|10.000|0.000",
         "10.00|0.00",
         "1800"},
        {"origem 8 usa a taxa de importacao",
         "1",
         "0",
         {2, "789", "IMPORTADO", "000", "Produto", 10, 1, 0, 0},
         "789|10.00|0.00|0.00|0.00|0.00|0.000|20.000",
         "10.00|0.00",
         "II"},
        {"servico sem iss vai como produto",
         "1",
         "0",
         {1, "789", "MAO DE OBRA", "000", "Prestação de Serviço", 10, 1, 0, 18},
         "789|10.00|0.00|0.00|0.00|0.00|10.000|0.000",
         "10.00|0.00",
         "II"},
        {"servico com iss",
         "1",
         "5",
         {1, "789", "MAO DE OBRA", "000", "Prestação de Serviço", 10, 1, 0, 18},
         "789|10.00|0.00|0.00|0.00|10.00|10.000|0.000",
         "0.00|10.00",
         "0500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        defineEmpresa(QStringLiteral("UTILIZA_TRUNCAMENTO_VENDA"),
                      QString::fromLatin1(c.truncamento));
        // Both settings are in place before the generator is created, so a case holds whether they
        // are read at construction or at the sale. Each pass sets both again, leaving nothing over
        // from the previous case.
        defineEmpresa(QStringLiteral("ALIQUOTA_ISS"), QString::fromLatin1(c.iss));
        Tfrmmov_gera_cupom_fiscal& g = cria();
        // An interrupted generator could not sell, so the test ends here instead of reporting a
        // misleading mismatch for the item that follows.
        ASSERT_FALSE(cupom_interrompido);
        vende(g, c.item);
        // The values are cast to fixed decimals in the query, so the comparison is made on text of
        // known length, such as 2.68, and not on the way a floating value happens to print.
        EXPECT_EQ(
            linhasCaixa(
                "SELECT CODIGO_BARRA, CAST(TOTAL AS NUMERIC(15,2)), "
                "CAST(ALIQUOTA_ICMS AS NUMERIC(15,2)), CAST(BASE_ICMS AS NUMERIC(15,2)), "
                "CAST(VALOR_ICMS AS NUMERIC(15,2)), CAST(BASE_ISS AS NUMERIC(15,2)), "
                "CAST(ALIQUOTA_IMPOSTO_NACIONAL AS NUMERIC(15,3)), "
                "CAST(ALIQUOTA_IMPOSTO_IMPORTACAO AS NUMERIC(15,3)) FROM MOV_IT_CUPOM_FISCAL"),
            QStringList{QString::fromLatin1(c.linha)});
        EXPECT_EQ(linhasCaixa("SELECT CAST(TOTAL_PRODUTO AS NUMERIC(15,2)), "
                              "CAST(TOTAL_SERVICO AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL"),
                  QStringList{QString::fromLatin1(c.totais)});
        // A service without ISS goes to the printer as a product.
        EXPECT_EQ(vendas(), 1);
        // The tax code the printer was given: a service by its ISS rate, a product by its CST.
        QString codigo;
        // Walks the raw journal because the arguments are needed, not just the names. The prefix
        // matches both selling functions, and in each of them the tax code is the third argument.
        // The loop keeps the last match, which is unambiguous because exactly one sale was counted
        // above.
        for (const QJsonObject& chamada : simulador().diario()) {
            if (chamada.value(QStringLiteral("funcao"))
                    .toString()
                    .startsWith(QStringLiteral("Bematech_FI_VendeItem"))) {
                codigo = chamada.value(QStringLiteral("args")).toArray().at(2).toString();
            }
        }
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
        // The printer's coupon is opened once for the sale. The journal was emptied at the end of
        // the previous case, so this count belongs to the current coupon.
        EXPECT_EQ(funcoes().count(QStringLiteral("Bematech_FI_AbreCupomMFD")), 1);
        limpaCaixa();
    }
}

// An item is validated before the printer is touched. Were the check made after printing, the
// paper would show an item that the till has no row for.
TEST_F(GeraCupomFiscalTest, AnItemThatCannotBeSoldPrintsNothing) {
    // In the first two cases the sale and the product row hold the same invalid CST. The others
    // use the valid product 1 and spoil one number each, quantity 0 and price -1, so that each
    // message can come from one cause only.
    const struct {
        const char* nome;
        ItemGerador item;
        const char* mensagem;
    } casos[] = {
        {"cst sem origem",
         {3, "", "PRODUTO SEM ORIGEM", "X00", "Produto", 10, 1, 0, 0},
         "Atenção: Situação Tributária do Produto PRODUTO SEM ORIGEM Inválida. Verifique..."},
        {"cst vazio",
         {4, "", "PRODUTO VAZIO", "", "Produto", 10, 1, 0, 0},
         "Atenção: Situação Tributária do Produto PRODUTO VAZIO Inválida. Verifique..."},
        {"quantidade zero",
         {1, "", "CANETA", "000", "Produto", 10, 0, 0, 0},
         "Atenção: Quantidade do Produto não Informado ou Inválido. Verifique..."},
        {"preco negativo",
         {1, "", "CANETA", "000", "Produto", -1, 1, 0, 0},
         "Atenção: Preço do Produto não Informado ou Inválido. Verifique..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrmmov_gera_cupom_fiscal& g = cria();
        ASSERT_FALSE(cupom_interrompido);
        // Creating the generator already talks to the printer. Clearing the journal at this point
        // makes the later check for an empty one speak about the refused item alone.
        limpaDiario();
        // The refusal leaves vende_item_cupom as Abort, after its message was shown. A caller that
        // swallowed the exception would go on as though the item had been sold.
        EXPECT_THROW(vende(g, c.item), Abort);
        EXPECT_EQ(caixas(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(funcoes(), QStringList{});
        EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL"),
                  QStringList{QStringLiteral("0")});
        limpaCaixa();
    }
}

// The check for a whole document, made with the list of its products before there is a generator.
// It spares the customer a coupon that opens, prints a good item and then stops at a bad one.
TEST_F(GeraCupomFiscalTest, ADocumentWithAProductWithoutOriginIsRefusedBeforeItsFirstItem) {
    const struct {
        const char* nome;
        // Product code and description. The description shown in the message is the one given
        // here: product 99 has no row at all, yet the box still names SUMIDO.
        std::vector<std::pair<int, QString>> produtos;
        // The second case places the bad product after a good one, which proves that the check
        // does not stop at the first entry. An unknown product is refused with the same text as
        // one without origin.
        const char* mensagem;  // none: accepted
    } casos[] = {
        {"todos com origem",
         {{1, QStringLiteral("CANETA")}, {2, QStringLiteral("IMPORTADO")}},
         nullptr},
        {"o segundo sem origem",
         {{1, QStringLiteral("CANETA")}, {3, QStringLiteral("PRODUTO SEM ORIGEM")}},
         "Atenção: Situação Tributária do Produto PRODUTO SEM ORIGEM Inválida. Verifique..."},
        {"produto que a loja nao tem",
         {{99, QStringLiteral("SUMIDO")}},
         "Atenção: Situação Tributária do Produto SUMIDO Inválida. Verifique..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.mensagem) {
            // Nothing has to be cleaned between the cases: no coupon is created, and reading the
            // boxes empties them for the next pass.
            EXPECT_THROW(verifica_situacao_tributaria_produtos(c.produtos), Abort);
            EXPECT_EQ(caixas(), QStringList{QString::fromUtf8(c.mensagem)});
        } else {
            EXPECT_NO_THROW(verifica_situacao_tributaria_produtos(c.produtos));
            EXPECT_EQ(caixas(), QStringList{});
        }
        EXPECT_EQ(funcoes(), QStringList{});
    }
}

// Cancelling an item keeps its row with another status instead of deleting it. The sequence number
// therefore stays used, and the printer's numbering and the till's remain in step.
TEST_F(GeraCupomFiscalTest, ACancelledItemLeavesTheTotalsAndTheNextItemFollowsIt) {
    Tfrmmov_gera_cupom_fiscal& g = cria();
    vende(g, {1, "789", "CANETA", "000", "Produto", 15, 1, 0, 0});
    vende(g, {1, "789", "LAPIS", "000", "Produto", 10, 1, 0, 17});
    // 15,00 plus 10,00 makes 25,00. Only the second item is taxed, 17 percent of 10,00, hence 1,70
    // of ICMS on the head.
    EXPECT_EQ(linhasCaixa("SELECT CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)), "
                          "CAST(VALOR_ICMS AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral("25.00|1.70")});
    g.cancela_ultimo_item();
    EXPECT_EQ(funcoes().count(QStringLiteral("Bematech_FI_CancelaItemAnterior")), 1);
    // The cancelled item leaves the ICMS as well as the totals: back to 15,00 and 0,00.
    // Subtracting the amount alone would leave 1,70 of tax on a coupon that has no taxed item.
    EXPECT_EQ(linhasCaixa("SELECT CAST(TOTAL_PRODUTO AS NUMERIC(15,2)), "
                          "CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)), "
                          "CAST(VALOR_ICMS AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral("15.00|15.00|0.00")});
    // Sold to see which number it gets. The cancelled LAPIS keeps 2, so this one must become 3;
    // reusing 2 would collide with the row still there.
    vende(g, {1, "789", "BORRACHA", "000", "Produto", 2, 1, 0, 0});
    EXPECT_EQ(linhasCaixa("SELECT SEQ, DESCRICAO_PRODUTO, STATUS FROM MOV_IT_CUPOM_FISCAL ORDER "
                          "BY SEQ"),
              (QStringList{QStringLiteral("1|CANETA|Faturado"), QStringLiteral("2|LAPIS|Cancelado"),
                           QStringLiteral("3|BORRACHA|Faturado")}));
    // Every saved row carries its digest.
    EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL WHERE HASH_MD5 IS NULL"),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE HASH_MD5 IS NULL"),
              QStringList{QStringLiteral("0")});
}

// The printer sells before the row is written, so a failed insert leaves the paper ahead of the
// database. The test forces that failure with a duplicate key and expects the printed item to be
// undone and the sale to stop.
TEST_F(GeraCupomFiscalTest, AnItemTheTillRefusesIsTakenBackOnThePrinterAndTheSaleStops) {
    Tfrmmov_gera_cupom_fiscal& g = cria();
    vende(g, {1, "789", "CANETA", "000", "Produto", 15, 1, 0, 0});
    // Another station took the next item's key.
    executaCaixa(
        "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
        "DESCRICAO_PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS, TIPO_INDICADOR_CALCULO, "
        "TIPO_MERCADORIA_MANUFATURADA, TOTALIZADOR_PARCIAL) "
        "SELECT EMPRESA, CAIXA, ANO, NUMERO, 2, 1, 'OUTRO', 1, 1, 1, 'Faturado', 'A', 'T', 'F1' "
        "FROM MOV_CUPOM_FISCAL");
    // Drops the calls of the first, successful sale, so that the positions compared below belong
    // to the refused one.
    limpaDiario();
    // Discards the boxes shown so far; the later check that something was shown must refer to the
    // refusal.
    caixas();
    EXPECT_THROW(vende(g, {1, "789", "LAPIS", "000", "Produto", 10, 1, 0, 0}), Abort);
    EXPECT_TRUE(cupom_interrompido);
    // A single snapshot of the journal: the two positions compared below are only comparable
    // within the same list.
    const QStringList f = funcoes();
    ASSERT_EQ(f.count(QStringLiteral("Bematech_FI_CancelaItemAnterior")), 1);
    EXPECT_GT(f.indexOf(QStringLiteral("Bematech_FI_CancelaItemAnterior")),
              f.indexOf(QStringLiteral("Bematech_FI_VendeItemDepartamento")));
    EXPECT_FALSE(caixas().isEmpty());  // the till's refusal was shown
    // The refused 10,00 must not have reached the head, which still shows just the first item.
    EXPECT_EQ(linhasCaixa("SELECT CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral("15.00")});
    // The other station's row is still in place: taking the item back undoes what was printed and
    // does not delete the row that holds the key.
    EXPECT_EQ(linhasCaixa("SELECT SEQ, DESCRICAO_PRODUTO FROM MOV_IT_CUPOM_FISCAL ORDER BY SEQ"),
              (QStringList{QStringLiteral("1|CANETA"), QStringLiteral("2|OUTRO")}));
}

// Covers both sides of a coupon found open. The same document may continue it and does not print
// again what is already on it; a different document gets a coupon of its own after the old one is
// cancelled.
TEST_F(GeraCupomFiscalTest, AnOpenCouponIsResumedOnlyByItsOwnDocument) {
    // The three items of one invoice. The first attempt sells two of them, the continuation sends
    // all three again from the start, as a caller repeating the whole document would.
    const ItemGerador itens[] = {{1, "789", "CANETA", "000", "Produto", 15, 1, 0, 0},
                                 {1, "789", "LAPIS", "000", "Produto", 10, 1, 0, 0},
                                 {1, "789", "BORRACHA", "000", "Produto", 2, 1, 0, 0}};
    {
        Tfrmmov_gera_cupom_fiscal& g = cria();
        vende(g, itens[0]);
        vende(g, itens[1]);
        // Destroys the generator without totalling, which leaves the head and its two items in the
        // till with status Aberto. The reference g is dangling from here on and its scope ends
        // right after.
        gerador_.reset();  // the sale stopped before its totalisation
    }
    // The continuation is measured from zero: without this, the two items and the opening of the
    // first attempt would be counted as its own.
    limpaDiario();
    // The same invoice again, continued: its first two items are on the coupon already.
    messages().answers = {true};
    Tfrmmov_gera_cupom_fiscal& g = cria();
    ASSERT_FALSE(cupom_interrompido);
    EXPECT_EQ(caixas(), QStringList{QStringLiteral(
                            "Confirmação: O Sistema Detectou que o Último Cupom Fiscal encontra-se "
                            "\"Aberto\"\rDesejas Continuar a Venda do Cupom Fiscal ?")});
    // The generator matches the items sent against those on the coupon: CANETA and LAPIS are
    // passed over, and only BORRACHA is printed and saved, as number 3.
    for (const ItemGerador& i : itens) {
        vende(g, i);
    }
    // One sale and no opening on the printer, while the head totals 15 + 10 + 2 = 27,00. Printing
    // the repeated items would show up as three sales here.
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(funcoes().count(QStringLiteral("Bematech_FI_AbreCupomMFD")), 0);
    EXPECT_EQ(linhasCaixa("SELECT NUMERO, CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)), STATUS FROM "
                          "MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral("1|27.00|Aberto")});
    EXPECT_EQ(linhasCaixa("SELECT SEQ, DESCRICAO_PRODUTO FROM MOV_IT_CUPOM_FISCAL ORDER BY SEQ"),
              (QStringList{QStringLiteral("1|CANETA"), QStringLiteral("2|LAPIS"),
                           QStringLiteral("3|BORRACHA")}));

    // Another invoice: the open coupon is cancelled on the printer first, without a question.
    gerador_.reset();
    limpaDiario();
    // The change of number is all that makes this another invoice; type and series stay the same,
    // and that is enough for the open coupon not to be continued.
    numero_documento = 11;
    Tfrmmov_gera_cupom_fiscal& outro = cria();
    ASSERT_FALSE(cupom_interrompido);
    // The cancellation may go out by either of two functions depending on the printer, so they are
    // added. The sum also shows that it was not attempted twice.
    EXPECT_EQ(funcoes().count(QStringLiteral("Bematech_FI_CancelaCupomMFD")) +
                  funcoes().count(QStringLiteral("Bematech_FI_CancelaCupom")),
              1);
    for (const QString& c : caixas()) {
        EXPECT_FALSE(c.startsWith(QStringLiteral("Question"))) << c.toStdString();
    }
    // Cancelling the old coupon must not overwrite the caller's document number with the 10 saved
    // on the old head, or the new coupon would be recorded for the wrong invoice.
    EXPECT_EQ(numero_documento, 11);
    vende(outro, itens[2]);
    // Both heads remain, numbered 1 and 2. The cancelled one is assigned to customer 1, the
    // consumer, while the new one has no customer yet because none was selected.
    EXPECT_EQ(linhasCaixa("SELECT NUMERO, DOCUMENTO, NUMERO_DOCUMENTO, STATUS, CLIENTE, "
                          "NOME_CLIENTE FROM MOV_CUPOM_FISCAL ORDER BY NUMERO"),
              (QStringList{QStringLiteral("1|NF|10|Cancelado|1|VENDA A CONSUMIDOR"),
                           QStringLiteral("2|NF|11|Aberto|<null>|<null>")}));
}

// Here the document is the same one, but the operator declines to continue. The old coupon is
// cancelled and the invoice starts over under the next number.
TEST_F(GeraCupomFiscalTest, AnOpenCouponNotContinuedIsCancelledBeforeTheNewOne) {
    {
        Tfrmmov_gera_cupom_fiscal& g = cria();
        vende(g, {1, "789", "CANETA", "000", "Produto", 15, 1, 0, 0});
    }
    gerador_.reset();
    limpaDiario();
    // Declines the question about continuing that the constructor asks. It must be queued before
    // cria(), since the question is asked inside it.
    messages().answers = {false};
    Tfrmmov_gera_cupom_fiscal& g = cria();
    ASSERT_FALSE(cupom_interrompido);
    // Creation may read the coupon number more than once, so the comparison below takes the last
    // reading: that one must come after the cancellation, which itself moves the printer's
    // numbering.
    const QStringList f = funcoes();
    ASSERT_EQ(f.count(QStringLiteral("Bematech_FI_CancelaCupomMFD")), 1);
    // The new head reads the printer's counters after the cancellation.
    EXPECT_LT(f.indexOf(QStringLiteral("Bematech_FI_CancelaCupomMFD")),
              f.lastIndexOf(QStringLiteral("Bematech_FI_NumeroCupom")));
    // A cancellation can clear the source document. In this path it has to survive, because the
    // new coupon is for the same invoice, as the second head shows with NF and 10.
    EXPECT_EQ(tipo_documento, QStringLiteral("NF"));
    vende(g, {1, "789", "LAPIS", "000", "Produto", 10, 1, 0, 0});
    EXPECT_EQ(linhasCaixa("SELECT NUMERO, DOCUMENTO, NUMERO_DOCUMENTO, STATUS FROM "
                          "MOV_CUPOM_FISCAL ORDER BY NUMERO"),
              (QStringList{QStringLiteral("1|NF|10|Cancelado"), QStringLiteral("2|NF|10|Aberto")}));
}

// With the request flag set, the sale stops at a dialog, and what is typed there replaces the
// quantity and percentage given with the item. Closing the dialog gives the item up.
TEST_F(GeraCupomFiscalTest, AnItemAskedForItsDiscountTakesTheDialogsQuantityAndPercent) {
    const struct {
        const char* nome;
        bool confirma;
    } casos[] = {{"desconto confirmado", true}, {"dialogo fechado", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrmmov_gera_cupom_fiscal& g = cria();
        limpaDiario();
        // A request for one item, not a mode: it is set before each sale, and the test expects it
        // to be off again afterwards, whether the dialog was confirmed or closed. Left on, it
        // would open the dialog for the following item too.
        solicita_desconto_item = true;
        bool abortou = false;
        const QStringList janelas = comJanelas(
            [&] {
                // Abort is caught inside the action and kept as a flag. Thrown further, it would
                // leave comJanelas before the list of opened windows is returned, and that list is
                // checked below.
                try {
                    vende(g, {2, "789", "IMPORTADO", "000", "Produto", 10, 1, 0, 0});
                } catch (const Abort&) {
                    abortou = true;
                }
            },
            {[&](Driver& d) {
                d.digita(QStringLiteral("edtquantidade"), QStringLiteral("2"));
                d.digita(QStringLiteral("edtpercentual"), QStringLiteral("10"));
                // Moves the focus out of the percentage field before a button is clicked, so that
                // the field has already been left when the dialog is confirmed.
                d.foca(QStringLiteral("edtvalor"));
                d.clica(QString::fromLatin1(c.confirma ? "btnok" : "btnsair"));
            }});
        EXPECT_EQ(janelas, QStringList{QStringLiteral("frmmov_cupom_fiscal_desconto_produto")});
        EXPECT_FALSE(solicita_desconto_item);
        EXPECT_EQ(abortou, !c.confirma);
        // The item came in with quantity 1 and no discount. The typed 2 and 10 percent give 20,00
        // less 2,00, so 18,00; a closed dialog leaves no row.
        EXPECT_EQ(linhasCaixa("SELECT CAST(QUANTIDADE AS NUMERIC(15,3)), "
                              "CAST(PERCENTUAL_DESCONTO AS NUMERIC(15,3)), "
                              "CAST(TOTAL AS NUMERIC(15,2)) FROM MOV_IT_CUPOM_FISCAL"),
                  c.confirma ? QStringList{QStringLiteral("2.000|10.000|18.00")} : QStringList{});
        EXPECT_EQ(vendas(), c.confirma ? 1 : 0);
        limpaCaixa();
    }
}

// Totalling writes discount, surcharge and final total to the head and then creates the payment
// screen. That screen is created in both modes, since it does the billing, but it is shown only
// when mostra_forma_pagamento is on.
TEST_F(GeraCupomFiscalTest, TotallingSavesTheReceiptTotalsAndHandsTheCouponToThePaymentScreen) {
    const struct {
        const char* nome;
        bool mostra;
    } casos[] = {{"nota fiscal: criada, nunca mostrada", false},
                 {"ordem de servico: mostrada", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        int criadas = 0;
        int mostradas = 0;
        // The payment screen's stand-in records the coupon as paid when it is created, as
        // the silent mode does.
        registerScreen(QStringLiteral("frmmov_cupom_fiscal_forma_pagamento"), [&](QWidget* pai) {
            // The factory refers to the counters of this iteration, so it has to be unregistered
            // before they go out of scope.
            ++criadas;
            // No WHERE is needed: limpaCaixa leaves the till empty, so the coupon of this case is
            // the only row.
            executaCaixa("UPDATE MOV_CUPOM_FISCAL SET STATUS = 'Faturado'");
            return std::make_unique<QDialog>(pai);
        });
        ecf::mostra_forma_pagamento = c.mostra;
        Tfrmmov_gera_cupom_fiscal& g = cria();
        vende(g, {1, "789", "CANETA", "000", "Produto", 15, 1, 0, 0});
        vende(g, {1, "789", "LAPIS", "000", "Produto", 10, 1, 0, 0});
        // Taken before totalling so that the later true is known to come from the payment screen
        // and not from a head that was billed all along.
        EXPECT_FALSE(g.cupom_faturado());
        // The driver step runs only if a window actually opens, which is how the silent mode is
        // told apart: the screen is created once, yet mostradas stays at 0. The arguments are 6,50
        // of discount and 15,00 of surcharge.
        comJanelas([&] { g.totaliza_cupom(6.5, 15); }, {[&](Driver&) { ++mostradas; }});
        unregisterScreen(QStringLiteral("frmmov_cupom_fiscal_forma_pagamento"));
        EXPECT_EQ(criadas, 1);
        EXPECT_EQ(mostradas, c.mostra ? 1 : 0);
        // From here on the number refers to the till's coupon and no longer to the invoice, so a
        // caller that still needs the invoice number must have kept it beforehand.
        EXPECT_EQ(numero_documento, numero_cupom_frente_caixa);
        // 15,00 plus 10,00, less 6,50, plus 15,00 gives the 33,50 expected.
        EXPECT_EQ(linhasCaixa("SELECT CAST(VALOR_DESCONTO AS NUMERIC(15,2)), "
                              "CAST(VALOR_JUROS AS NUMERIC(15,2)), "
                              "CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL"),
                  QStringList{QStringLiteral("6.50|15.00|33.50")});
        // The head is read again after the screen: the caller sees what it left.
        EXPECT_TRUE(g.cupom_faturado());
        // Undoes the replacement checked above; otherwise the next case would start with the
        // coupon number as its invoice number.
        numero_documento = 10;
        limpaCaixa();
    }
}

// The printers do not report their last coupon number with the same meaning: with two of these
// brands the new head takes the next one, with the other it takes the number exactly as read.
TEST_F(GeraCupomFiscalTest, ANewHeadTakesThePrintersCouponNumberByBrand) {
    const struct {
        const char* marca;
        const char* modelo;
        int acrescimo;  // what the head's COO adds to the printer's last one
    } casos[] = {
        {"BEMATECH", "MP-4200 TH FI", 1}, {"DARUMA", "FS 600", 0}, {"EPSON", "TM-T81 FBII", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.marca);
        // Connects another printer for each brand, in place of the one from SetUp.
        ASSERT_TRUE(conecta(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo)));
        QString lido;
        // Read before the generator is created, so it is the same last number that the generator
        // starts from. It arrives as text and may be padded, hence the trimming before it is
        // converted.
        ecf::le_numero_cupom_impressora_fiscal(lido);
        cria();
        ASSERT_FALSE(cupom_interrompido);
        EXPECT_EQ(numero_cupom_impressora, lido.trimmed().toInt() + c.acrescimo);
        // No item was sold, so there is nothing to clear in the tables; dropping the generator is
        // enough before the next printer is connected.
        gerador_.reset();
    }
}

// Adds to the base what a cancellation needs: a coupon left open by one generator and picked up by
// a second, the count of cancellations sent, and a later document that takes the till's last
// number.
class CancelaCupomFiscalTest : public GeraCupomFiscalTest {
protected:
    // Coupon 1 of the till left open with one item, and a generator that continued it.
    Tfrmmov_gera_cupom_fiscal& cupomAberto() {
        // A cancellation that went ahead leaves no source document behind.
        tipo_documento = QStringLiteral("NF");
        serie_documento = QStringLiteral("1");
        {
            // The scope keeps this reference from being used after the second cria(), which
            // destroys the generator it refers to.
            Tfrmmov_gera_cupom_fiscal& g = cria();
            vende(g, {1, "789", "CANETA", "000", "Produto", 15, 1, 0, 0});
        }
        // Answers yes to the question about continuing the open coupon; without it the second
        // generator would not be working on coupon 1.
        messages().answers = {true};
        Tfrmmov_gera_cupom_fiscal& g = cria();
        // Discards that question, so that a test sees just the boxes of its own cancellation. The
        // printer journal is cleared for the same reason.
        caixas();
        limpaDiario();
        return g;
    }
    // Cancellations sent since the journal was last cleared, by whichever of the two functions the
    // printer uses.
    int cancelamentos() const {
        return funcoes().count(QStringLiteral("Bematech_FI_CancelaCupomMFD")) +
               funcoes().count(QStringLiteral("Bematech_FI_CancelaCupom"));
    }
    // The year's last number on the till taken by a document of this kind.
    void documentoSeguinte(const char* tipo) {
        // Takes the next number from the same generator of codes the application uses. With coupon
        // 1 open it is 2, which makes this document, and not the coupon, the last of the year.
        // Needs ano_atual, so it must follow cupomAberto().
        const int n = static_cast<int>(gera_proximo_codigo_frente_caixa(
            dm_frente_caixa->Firebird, QStringLiteral("MOV_CUPOM_FISCAL"), ano_atual));
        executaCaixa(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                                    "TIPO_DOCUMENTO, NUMERO_CUPOM_FISCAL, EMISSAO, HORA, STATUS, "
                                    "CUPOM_FISCAL_TOTALIZADO) VALUES (1, '007', %1, %2, '%3', 1, "
                                    "CURRENT_DATE, CURRENT_TIME, 'Faturado', '2')")
                         .arg(ano_atual)
                         .arg(n)
                         .arg(QLatin1String(tipo))
                         .toStdString());
    }
};

// Two barriers stand before the cancellation, the operator's yes and, if the company asks for it,
// a password. Failing either one must leave both the printer and the row untouched.
TEST_F(CancelaCupomFiscalTest, TheOpenCouponIsCancelledOnlyWhenTheOperatorAndThePasswordAgree) {
    const struct {
        const char* nome;
        bool resposta;
        const char* senha;  // "2" asks the till's own password, which is refused
        bool cancela;
    } casos[] = {
        {"operador diz nao", false, "1", false},
        {"senha recusada", true, "2", false},
        {"operador diz sim", true, "1", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        defineEmpresa(QStringLiteral("USA_SENHA_CANCELAMENTO_ECF"), QString::fromLatin1(c.senha));
        Tfrmmov_gera_cupom_fiscal& g = cupomAberto();
        // Off-line mode is switched on for the password case alone, and after the coupon was
        // prepared, so that preparation runs on-line in all three cases.
        modo_off_line = QLatin1String(c.senha) == QLatin1String("2");
        messages().answers = {c.resposta};
        bool cancelado = false;
        // The driver dismisses the password window. In the cases where no window opens the step
        // does not run, and the list of windows stays empty.
        const QStringList janelas =
            comJanelas([&] { cancelado = g.cancela_ultimo_cupom(); },
                       {[](Driver& d) { d.clica(QStringLiteral("btncancelar")); }});
        // TearDown does not reset this variable, so leaving it on would carry off-line mode into
        // the cases and tests that follow.
        modo_off_line = false;
        EXPECT_EQ(cancelado, c.cancela);
        EXPECT_EQ(janelas, QLatin1String(c.senha) == QLatin1String("2")
                               ? QStringList{QStringLiteral("frmsenha_prevencao_frente_caixa")}
                               : QStringList{});
        // Looks at the first box only, because others may follow it, for instance after the
        // password is refused. value(0) yields an empty text when there is no box, so the
        // comparison fails instead of reading past the list.
        EXPECT_EQ(caixas().value(0),
                  QStringLiteral("Confirmação: Desejas Cancelar o Cupom Fiscal Aberto ?"));
        EXPECT_EQ(cancelamentos(), c.cancela ? 1 : 0);
        // A coupon without a customer is cancelled for the consumer.
        EXPECT_EQ(linhasCaixa("SELECT STATUS, CLIENTE, NOME_CLIENTE FROM MOV_CUPOM_FISCAL"),
                  QStringList{c.cancela ? QStringLiteral("Cancelado|1|VENDA A CONSUMIDOR")
                                        : QStringLiteral("Aberto|<null>|<null>")});
        // The source document is cleared as soon as the operator says yes, even if the password is
        // refused afterwards; only a no keeps it. That is why cupomAberto() sets it again for each
        // case.
        EXPECT_EQ(tipo_documento.isEmpty(), c.resposta);
        limpaCaixa();
    }
}

// The printer's answer decides: as long as it has not cancelled, the row must not say Cancelado.
// How the failure is reported depends on the status, false for an open coupon and Abort for a paid
// one.
TEST_F(CancelaCupomFiscalTest, APrinterThatRefusesTheCancellationLeavesTheCouponAsItWas) {
    const struct {
        const char* status;
        bool interrompe;  // a paid coupon the printer would not cancel stops the caller
    } casos[] = {{"Aberto", false}, {"Faturado", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        Tfrmmov_gera_cupom_fiscal& g = cupomAberto();
        executaCaixa(QStringLiteral("UPDATE MOV_CUPOM_FISCAL SET STATUS = '%1'")
                         .arg(QLatin1String(c.status))
                         .toStdString());
        // The failure is armed for one call, which the cancellation under test uses up. The one
        // limpaCaixa sends at the end of the case is then not affected by it.
        simulador().falha(
            QJsonObject{{QStringLiteral("funcao"), QStringLiteral("Bematech_FI_CancelaCupomMFD")},
                        {QStringLiteral("vezes"), 1},
                        {QStringLiteral("retorno"), 0},
                        {QStringLiteral("sem_resposta"), true}});
        messages().answers = {true};
        // Cleared first so that a true found afterwards can only come from this cancellation.
        cupom_interrompido = false;
        if (c.interrompe) {
            EXPECT_THROW(g.cancela_ultimo_cupom(), Abort);
        } else {
            EXPECT_FALSE(g.cancela_ultimo_cupom());
        }
        EXPECT_EQ(cupom_interrompido, c.interrompe);
        EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"),
                  QStringList{QString::fromLatin1(c.status)});
        limpaCaixa();
    }
}

// The last number of the year need not be a coupon. When it belongs to a management report, the
// search goes back by one: report 2 is left as it is and coupon 1 is cancelled.
TEST_F(CancelaCupomFiscalTest, AManagementReportOnTheLastNumberCancelsTheCouponBeforeIt) {
    Tfrmmov_gera_cupom_fiscal& g = cupomAberto();
    documentoSeguinte("RG");
    messages().answers = {true};
    EXPECT_TRUE(g.cancela_ultimo_cupom());
    EXPECT_EQ(linhasCaixa("SELECT NUMERO, TIPO_DOCUMENTO, STATUS FROM MOV_CUPOM_FISCAL ORDER BY "
                          "NUMERO"),
              (QStringList{QStringLiteral("1|RV|Cancelado"), QStringLiteral("2|RG|Faturado")}));
}

// In contrast to the management report, a document of kind CC on the last number is not stepped
// over. The search moves to the server, finds no coupon there and gives up, although coupon 1 is
// still open at the till.
TEST_F(CancelaCupomFiscalTest, ANumberOfAnotherKindIsSearchedOnTheServer) {
    Tfrmmov_gera_cupom_fiscal& g = cupomAberto();
    documentoSeguinte("CC");
    EXPECT_FALSE(g.cancela_ultimo_cupom());
    EXPECT_EQ(caixas(), QStringList{QStringLiteral(
                            "Atenção: O Sistema não Conseguiu Localizar o Último Cupom Fiscal "
                            "Emitido. Verifique...")});
    // A failed search ends before the printer is involved. Cancelling there regardless would void
    // the open coupon while its row still said Aberto.
    EXPECT_EQ(cancelamentos(), 0);
    EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL WHERE NUMERO = 1"),
              QStringList{QStringLiteral("Aberto")});
}

// Follows a coupon that exists only on the server, first with the cheque lookup unavailable, then
// with it. The neighbouring orders and cheques are there to show that till, year and number are
// all respected when the related rows are undone.
TEST_F(CancelaCupomFiscalTest, OnTheServerTheChequeLookupDecidesAndOnlyThatCouponsOrderReopens) {
    Tfrmmov_gera_cupom_fiscal& g = cupomAberto();
    // The till's last coupon already went to the server.
    executaCaixa("DELETE FROM MOV_IT_CUPOM_FISCAL");
    // The rows leave the till, but the generator from cupomAberto() stays alive. Its cancellation
    // finds nothing locally and has to turn to the server.
    executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
    executa(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                           "TIPO_DOCUMENTO, NUMERO_CUPOM_FISCAL, EMISSAO, HORA, STATUS, "
                           "CUPOM_FISCAL_TOTALIZADO, DOCUMENTO, NUMERO_SERIE_CRIPTOGRAFADO, "
                           "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '007', "
                           "%1, 1, 'RV', 1, CURRENT_DATE, CURRENT_TIME, 'Faturado', '1', 'NF', "
                           "'X', 'X', 'X')")
                .arg(ano_atual)
                .toStdString());
    // Orders billed by coupon number 1 of this till and year, of another till, of another year.
    for (const auto& [numero, caixa, ano] :
         {std::tuple{1, 7, ano_atual}, std::tuple{2, 8, ano_atual},
          std::tuple{3, 7, ano_atual - 1}}) {
        // All three orders carry coupon number 1. The second differs in the till and the third in
        // the year, so a match by number alone would wrongly reopen all of them.
        executa(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, STATUS, CAIXA_ECF, "
                               "ANO_ECF, NUMERO_ECF, EMISSAO, EMISSAO_CRIPTOGRAFADO) VALUES (1, "
                               "%1, 'Faturado', %2, %3, 1, CURRENT_DATE, 'X')")
                    .arg(numero)
                    .arg(caixa)
                    .arg(ano)
                    .toStdString());
    }

    // The orders with digests as their saves left them: the one reopened keeps a digest that holds.
    std::vector<RegistroHash> pedidos;
    // Keys of the orders, used twice: to write their digests now and to verify them after the
    // cancellation.
    for (int n : {1, 2, 3}) {
        pedidos.push_back(registro_hash(QStringLiteral("MOV_PEDIDO_VENDA"),
                                        {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("NUMERO"), QString::number(n)}}));
    }
    // Must come after the inserts and before the cancellation. Reopening order 1 changes its row,
    // and the digest is expected to hold then as well, which requires it to be written anew.
    grava_digestos(banco(), pedidos);

    // A cheque received for this coupon and one for another coupon.
    for (const auto& [cheque, cupom] : {std::pair{31, 1}, std::pair{32, 2}}) {
        executa(QStringLiteral("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, "
                               "VALOR) VALUES (1, %1, 0, 'Pendente', 10)")
                    .arg(cheque)
                    .toStdString());
        // This row is the link between coupon and cheque: it carries the till, the coupon number
        // and, in SERIE, the year. Cheque 31 hangs on coupon 1, cheque 32 on coupon 2.
        executa(QStringLiteral("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, "
                               "CLIENTE, NUMERO, SERIE, PARCELA, SEQ, CHEQUE_RECEBIDO, VALOR_PAGO) "
                               "VALUES (1, '007', 'CF', 0, %1, '%2', 1, 1, %3, 10)")
                    .arg(cupom)
                    .arg(ano_atual)
                    .arg(cheque)
                    .toStdString());
    }

    // Without the cheque-situation lookup the cancellation cannot be judged: it says so.
    unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
    messages().answers = {true};
    EXPECT_FALSE(g.cancela_ultimo_cupom());
    EXPECT_EQ(caixas(),
              (QStringList{
                  QStringLiteral("Confirmação: Desejas Cancelar o Último Cupom Fiscal Emitido ?"),
                  QStringLiteral("Atenção: A tela de Situação dos Cheques não está "
                                 "disponível nesta versão do sistema. Não é possível "
                                 "cancelar o Cupom Fiscal. Verifique...")}));
    EXPECT_EQ(cancelamentos(), 0);
    // Both cheques are still there, so the refusal came before anything was deleted on the server.
    EXPECT_EQ(linhas("SELECT NUMERO FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO"),
              (QStringList{QStringLiteral("31"), QStringLiteral("32")}));

    // With it, and the cheques in hand, the coupon is cancelled on the printer and the server.
    registerScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"),
                   [](QWidget* pai) { return std::make_unique<QDialog>(pai); });
    messages().answers = {true};
    bool cancelado = false;
    comJanelas([&] { cancelado = g.cancela_ultimo_cupom(); }, {[](Driver&) { confirmado = true; }});
    unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(cancelamentos(), 1);
    EXPECT_EQ(linhas("SELECT STATUS, CLIENTE, NOME_CLIENTE FROM MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral("Cancelado|1|VENDA A CONSUMIDOR")});
    // Order 1 alone goes back to Pendente, ready to be billed again.
    EXPECT_EQ(linhas("SELECT NUMERO, STATUS FROM MOV_PEDIDO_VENDA ORDER BY NUMERO"),
              (QStringList{QStringLiteral("1|Pendente"), QStringLiteral("2|Faturado"),
                           QStringLiteral("3|Faturado")}));
    // One mark per order. The two that were not touched keep their digests, and the reopened one
    // has a valid digest for its new status.
    EXPECT_EQ(marcas_digestos(banco(), pedidos), QStringList(3, QStringLiteral("S")));
    // The coupon's cheque went with the head; the other coupon's stays.
    EXPECT_EQ(linhas("SELECT NUMERO FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO"),
              QStringList{QStringLiteral("32")});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE HASH_MD5 IS NULL"),
              QStringList{QStringLiteral("0")});
}

// The till's last coupon, no longer at the till, cancelled on the server: a card sale and a
// cheque sale leave no title, settlement or cheque in hand there, the till's account back to
// what it was and as its postings say, the stock back once; a cheque sent to the bank stops it.
class CancelamentoServidorTest : public CancelaCupomFiscalTest {
protected:
    void SetUp() override {
        CancelaCupomFiscalTest::SetUp();
        registra_tela_situacao_cheque_contas_receber();
        // The server posts settlements and cheques to the till's account 1.
        for (const char* sql : {
                 "UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '2' WHERE CADASTRO = 1",
                 "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES "
                 "(1, 1, 'CAIXA 007', 'Caixa', 0)",
                 "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA) "
                 "VALUES (1, 1, 'CARTAO DE CREDITO', 'Financeiro')",
                 "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA) "
                 "VALUES (1, 2, 'CHEQUE', 'Financeiro')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (20, 'OPERADORA DO CARTAO')",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, CONTROLA_ESTOQUE, "
                 "ESTOQUE) VALUES (1, 5, 'PARAFUSO', '2', 10)",
             }) {
            // These rows go to the server. Product 5 starts with 10 in stock under stock control,
            // and account 1 starts at zero, the figures from which the expected counts of the
            // cases are reckoned.
            executa(sql);
        }
    }
    void TearDown() override {
        unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
        CancelaCupomFiscalTest::TearDown();
    }
    // Rows of the server's coupon 1 of this till and year, whose number the till's generator
    // holds: the head first, so its item takes the stock out.
    void servidor(const QString& sql) {
        // The year is a named mark rather than a numbered one, so callers can fill %1, %2 and so
        // on with arg() without reserving a position for it. ano_atual has to be set already, so a
        // generator must exist before this is called.
        executa(QString(sql).replace(QStringLiteral("@ANO"), QString::number(ano_atual)).toStdString());
    }
    // Writes a billed coupon with one item of product 5. The total is worked out from the
    // arguments, 2 at 25 giving 50, so head and item agree.
    void cupomNoServidor(int quantidade, double valor) {
        servidor(QStringLiteral(
                     "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, TIPO_DOCUMENTO, "
                     "NUMERO_CUPOM_FISCAL, EMISSAO, HORA, STATUS, CUPOM_FISCAL_TOTALIZADO, CLIENTE, "
                     "TOTAL_CUPOM_FISCAL, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
                     "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '007', @ANO, 1, 'RV', 1, "
                     "CURRENT_DATE, CURRENT_TIME, 'Faturado', '2', 10, %1, 'X', 'X', 'X')")
                     .arg(quantidade * valor));
        servidor(QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, "
                                "PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS) VALUES (1, '007', @ANO, "
                                "1, 1, 5, %1, %2, %3, 'Faturado')")
                     .arg(quantidade)
                     .arg(valor)
                     .arg(quantidade * valor));
    }
    // Coupon, year and instalment are the same for all titles, so two of them on one coupon must
    // differ in the customer. A balance of 0 means settled; a balance equal to the value means
    // nothing was received yet.
    void titulo(int cliente, double valor, double saldo) {
        servidor(QStringLiteral("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                                "NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, "
                                "SALDO_LIQUIDO, NUMERO_DOCUMENTO, REFERENCIA) VALUES (1, '007', 'CF', "
                                "%1, 1, '@ANO', 1, CURRENT_DATE, CURRENT_DATE, %2, %3, %3, 1, "
                                "'CUPOM FISCAL')")
                     .arg(cliente)
                     .arg(valor)
                     .arg(saldo));
    }
    QString servidorContagem() {
        // Condenses the server's state into one text, in the order used by the cases: titles,
        // settlements, cheques, stock, balance, postings. RDB$DATABASE is Firebird's table with
        // exactly one row, which lets the subqueries come back as a single line.
        return linhas(QStringLiteral(
                          "SELECT (SELECT COUNT(*) FROM MOV_CONTAS_RECEBER), (SELECT COUNT(*) FROM "
                          "MOV_IT_CONTAS_RECEBER), (SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO), "
                          "(SELECT CAST(ESTOQUE AS NUMERIC(15,3)) FROM CAD_PRODUTO WHERE EMPRESA = 1 "
                          "AND CADASTRO = 5), (SELECT CAST(SALDO AS NUMERIC(15,2)) FROM CAD_CONTA "
                          "WHERE EMPRESA = 1 AND CADASTRO = 1), (SELECT COUNT(*) FROM CAD_IT_CONTA "
                          "WHERE EMPRESA = 1 AND CONTA = 1) FROM RDB$DATABASE"))
            .join('/');
    }
    // The account's balance against the sum of its postings, when they differ.
    QStringList contaForaDosLancamentos() {
        // Returns no row when balance and postings agree, so an empty list is the good result and
        // a failure prints both figures. COALESCE covers an account without postings, where SUM is
        // null, and both sides are cast to cents so that a residue of floating arithmetic does not
        // count as a difference.
        return linhas(QStringLiteral(
            "SELECT CAST(C.SALDO AS NUMERIC(15,2)), CAST((SELECT COALESCE(SUM(I.CREDITO - "
            "I.DEBITO), 0) FROM CAD_IT_CONTA I WHERE I.EMPRESA = 1 AND I.CONTA = 1) AS "
            "NUMERIC(15,2)) FROM CAD_CONTA C WHERE C.EMPRESA = 1 AND C.CADASTRO = 1 AND "
            "CAST(C.SALDO AS NUMERIC(15,2)) <> CAST((SELECT COALESCE(SUM(I.CREDITO - I.DEBITO), "
            "0) FROM CAD_IT_CONTA I WHERE I.EMPRESA = 1 AND I.CONTA = 1) AS NUMERIC(15,2))"));
    }
};

// The states before and after are kept as whole texts, so a case that moves something it should
// not fails even when the part it is about is right.
struct CasoCancelamentoServidor {
    const char* descricao;
    bool cartao;      // paid by card; otherwise by the customer's cheque 1
    bool deposita;    // the office sent the cheque to the bank before the cancellation
    QString antes;    // titles|settlements|cheques|stock|account balance|postings
    QString depois;   // the same after the cancellation
    bool deposita_depois = false;  // ... right after the lookup let it through
};

// In the sales cancelled in full, the postings go from 1 to 2 while the balance returns to 0,00:
// the receipt is reversed by a second posting, not erased. In the case refused by the lookup, the
// 0,00 and 2 postings are there beforehand, because sending the cheque to the bank has already
// taken it out of the account. The last case has no final state since it is checked separately.
const CasoCancelamentoServidor kCasosCancelamentoServidor[] = {
    // The card's receipt is posted back; the operator's open title goes too.
    {"card sale", true, false, QStringLiteral("2|1|0|8.000|50.00|1"),
     QStringLiteral("0|0|0|10.000|0.00|2")},
    {"cheque sale", false, false, QStringLiteral("1|1|1|8.000|30.00|1"),
     QStringLiteral("0|0|0|10.000|0.00|2")},
    // Refused by the cheque lookup: the sale stays whole, the printer's coupon too.
    {"cheque sent to the bank", false, true, QStringLiteral("1|1|1|8.000|0.00|2"),
     QStringLiteral("1|1|1|8.000|0.00|2")},
    // Sent to the bank past the lookup: the coupon goes, the bank's cheque stays.
    {"cheque sent to the bank after the lookup", false, false, QStringLiteral("1|1|1|8.000|30.00|1"), QString(), true},
};

TEST_F(CancelamentoServidorTest, ACancelledSaleLeavesNoTitleSettlementOrChequeInHandAndItsStockBackOnce) {
    for (const CasoCancelamentoServidor& c : kCasosCancelamentoServidor) {
        SCOPED_TRACE(c.descricao);
        // The first case uses the SetUp that the framework ran. The others rebuild the fixture by
        // hand, because a cancellation leaves postings and statuses on the server that would spoil
        // the counts of the next case.
        if (&c != &kCasosCancelamentoServidor[0]) {
            TearDown();
            SetUp();
        }
        Tfrmmov_gera_cupom_fiscal& g = cupomAberto();
        // The till's last coupon already went to the server.
        executaCaixa("DELETE FROM MOV_IT_CUPOM_FISCAL");
        // Items and head are removed from the till only; the coupon with the same number is
        // written on the server next.
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
        if (c.cartao) {
            // Two at 25,00: the customer's title settled by the card into the till's account,
            // the operator's open for what it owes.
            cupomNoServidor(2, 25);
            // The customer's title is settled by the card, balance 0, and the operator's is open
            // for the full 50. Together they are the 2 titles of the initial state.
            titulo(10, 50, 0);
            titulo(20, 50, 50);
            // The settlement names account 1, where the server posts the 50,00 that the initial
            // state shows as balance with one posting.
            servidor(QStringLiteral(
                "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                "SERIE, PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, "
                "FORMA_PAGAMENTO, CONTA, OPERADORA_CARTAO) VALUES (1, '007', 'CF', 10, 1, '@ANO', "
                "1, 1, CURRENT_DATE, 50, 0, 0, 1, 1, 20)"));
        } else {
            // Two at 15,00 by the customer's cheque, in the till's account.
            cupomNoServidor(2, 15);
            titulo(10, 30, 0);
            // Inserted before the settlement, which refers to it as cheque 1.
            servidor(QStringLiteral(
                "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, NUMERO_CHEQUE, "
                "EMISSAO, VENCIMENTO, VALOR, STATUS, CONTA) VALUES (1, 1, 10, 123456, "
                "CURRENT_DATE, CURRENT_DATE, 30, 'Pendente', 1)"));
            servidor(QStringLiteral(
                "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                "SERIE, PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, "
                "FORMA_PAGAMENTO, CONTA, CHEQUE_RECEBIDO) VALUES (1, '007', 'CF', 10, 1, '@ANO', "
                "1, 1, CURRENT_DATE, 30, 0, 0, 2, 1, 1)"));
            if (c.deposita) {
                // Changes the state before the cancellation is asked for, so the lookup already
                // finds the cheque out of hand.
                executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Depósito Pendente'");
            }
        }
        // Verifies the starting point as well: with the wrong stock or balance here, the
        // comparison after the cancellation would prove nothing.
        EXPECT_EQ(servidorContagem(), c.antes);
        EXPECT_EQ(contaForaDosLancamentos(), QStringList{});

        // For the late deposit the real lookup is replaced by an empty dialog. That gives the
        // driver a moment between the approval and the server's changes in which to act.
        if (c.deposita_depois) {
            // The lookup lets it through; another workstation deposits the cheque at once.
            unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
            registerScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"),
                           [](QWidget* pai) { return std::make_unique<QDialog>(pai); });
        }
        messages().answers = {true};
        bool cancelado = false;
        const QStringList janelas = comJanelas(
            [&] { cancelado = g.cancela_ultimo_cupom(); },
            {[&](Driver& d) {
                if (c.deposita_depois) {
                    confirmado = true;
                    // A second connection with a transaction of its own, as another workstation
                    // would have. The commit makes the deposit visible to the cancellation, which
                    // is still waiting for the dialog at this point.
                    db::Connection outra(banco().params());
                    outra.connect();
                    db::Transaction t(outra);
                    t.start();
                    outra.executeImmediate("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Depositado'", &t);
                    t.commit();
                    return;
                }
                // Leaves the real lookup by its exit button. In a case where no window opens this
                // step is not run.
                d.clica(QStringLiteral("btnsair"));
            }});
        // The late deposit also counts as cancelled: deposita is false there, and only a cheque
        // sent before the lookup stops the cancellation.
        EXPECT_EQ(cancelado, !c.deposita);
        if (c.deposita_depois) {
            // The cheque is still there and still Depositado, although the coupon it paid for was
            // cancelled: it is the bank's now, so neither its row nor its status may be touched.
            EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CHEQUE_RECEBIDO")),
                      QStringList{QStringLiteral("1|Depositado")});
            EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_CUPOM_FISCAL")),
                      QStringList{QStringLiteral("Cancelado")});
            // The remaining checks compare with a final state that this case leaves empty.
            continue;
        }
        EXPECT_EQ(cancelamentos(), c.deposita ? 0 : 1);
        if (c.deposita) {
            EXPECT_EQ(janelas, QStringList{QStringLiteral("frmcons_situacao_cheque_contas_receber")});
            EXPECT_TRUE(caixas().join('\n').contains(QStringLiteral(
                "Existem Pagamentos com Cheques que não estão mais com o Status \"Pendente\"")));
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_CUPOM_FISCAL")),
                  QStringList{c.deposita ? QStringLiteral("Faturado") : QStringLiteral("Cancelado")});
        EXPECT_EQ(servidorContagem(), c.depois);
        EXPECT_EQ(contaForaDosLancamentos(), QStringList{});
        // The monthly sales of the product follow the stock: a cancelled sale leaves no row with a
        // quantity or total other than zero, a refused one keeps its single row.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_VENDA_MENSAL_PRODUTO WHERE "
                                        "QUANTIDADE <> 0 OR TOTAL <> 0")),
                  QStringList{c.deposita ? QStringLiteral("1") : QStringLiteral("0")});
        // The head was inserted by plain SQL and so has no digest. The cancellation saves it and
        // thereby writes one, leaving 0 without; after a refusal the head is unsaved and the count
        // stays at 1.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE HASH_MD5 IS NULL")),
                  QStringList{c.deposita ? QStringLiteral("1") : QStringLiteral("0")});
        if (c.deposita) {
            continue;
        }
        // Once more: it is cancelled already, nothing moves twice.
        caixas();
        // Queued in case a question is asked, though none should be. The list of boxes below holds
        // the warning alone, so the cancelled coupon is recognised before the operator is asked.
        messages().answers = {true};
        EXPECT_FALSE(g.cancela_ultimo_cupom());
        EXPECT_EQ(caixas(), QStringList{QStringLiteral(
                                "Atenção: O Referido Cupom Fiscal já se Encontra Cancelado. "
                                "Verifique...")});
        // The same state as after the first cancellation. Undoing twice would show up at once,
        // with a stock of 12 instead of 10 or a third posting in the account.
        EXPECT_EQ(servidorContagem(), c.depois);
    }
}

}  // namespace gera_cupom_fiscal
}  // namespace zx::test
