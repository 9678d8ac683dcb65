// The copy of a point-of-sale coupon in text mode, printed by the text-printing form's "Cupom
// Fiscal" and by the coupon view's "Imprimir" on the template database: heading, items and
// payments as the template's two repeated lists, the five totals after the items, the item code
// the company's switches choose, and a coupon that is not there. The output is read back byte
// for byte.
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "forms/aciona_impressao_dos.h"
#include "platform/db/statement.h"
#include "pos/telas_consulta_cupom.h"
#include "printing/campos_dos_teste.h"
#include "printing/modelo_dos_teste.h"
#include "printing/telas_impressao.h"
#include "sales/frente_caixa_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>

#include <memory>

namespace zx::test {
namespace cupom_dos_teste {

// Shared by modelo(), which lays out the heading's field lines, and esperado(), which builds their
// values. Both must use the same width or the byte comparison fails.
constexpr int kLargura = 40;

// Code, description, quantity, unit, price, discount %, total; then the five totals; then the
// payment's condition and value.
const QString kLinhaItem = QStringLiteral("I:______ ____________ _____ __ ______ ____ ______");
// Five fields of 13 characters split by bars. totais() pads to the same 13, so a change of width
// here has to be made there too.
const QString kLinhaTotais =
    QStringLiteral("T:_____________|_____________|_____________|_____________|_____________");
// Twelve characters for the condition and six for the value. Longer text is cut: CARTAO DEBITO has
// 13 characters and prints as "CARTAO DEBIT".
const QString kLinhaPagamento = QStringLiteral("P:____________ ______");

// Coupon 001/2024/5 is sold to customer 21 by seller 3.
QStringList cabecalho(const QString& email) {
    // Seventeen values in print order, as many as the field lines modelo() asks for, so the first
    // item's fields start at position 18. The coupon's own number is not among them: 715 and 1715
    // are constants in cupom(), which is why one heading serves coupons 5, 6 and 7.
    return {QStringLiteral("MERCADO MODELO LTDA"),
            QStringLiteral("AV BRASIL N 500, CENTRO"),
            QStringLiteral("13000-000 - CAMPINAS - SP"),
            QStringLiteral("11.222.333/0001-81"),
            QStringLiteral("244.555.666.777"),
            QStringLiteral("(19)3333-4444 / (19)3333-4445"),
            email,
            QStringLiteral("715"),
            QStringLiteral("715"),
            QStringLiteral("1715"),
            QStringLiteral("21 - ANA COMPRADORA"),
            QStringLiteral("05/03/2024"),
            QStringLiteral("RUA DAS FLORES, JARDIM"),
            QStringLiteral("13270-000 VALINHOS - SP"),
            QStringLiteral("111.444.777-35"),
            QStringLiteral("12.345.678-9"),
            QStringLiteral("3 - VENDEDOR UM")};
}
// Builds the expected totals line in the order discount, interest, quantity, sum of the items,
// coupon total. "1,50" becomes nine spaces and the four characters. rightJustified() does not cut,
// so a value over 13 characters would widen the line instead of being clipped.
QString totais(const char* desconto, const char* juros, const char* quantidade, const char* itens,
               const char* cupom) {
    QString t = QStringLiteral("T:");
    for (const char* v : {desconto, juros, quantidade, itens, cupom}) {
        t += QString::fromLatin1(v).rightJustified(13) + QLatin1Char('|');
    }
    // The loop puts a bar after each value, while the template has bars only between fields, so
    // the last one is dropped.
    t.chop(1);
    return t;
}

// One row for itens(). The numbers are kept as text because they are spliced into the SQL
// unquoted, so they need a decimal point ("25.9") although the print shows a comma. The quoted
// texts must not contain an apostrophe.
struct Item {
    int produto;
    const char* barras;
    const char* descricao;
    const char* unidade;
    const char* quantidade;
    const char* valor;
    const char* desconto;
    const char* total;
};

// Each test inserts its coupons, writes the template, prints, and compares the whole output. The
// coupon to print is passed through the globals documento_referencia, ano_atual and
// numero_documento, not as arguments.
class CupomDosTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        // A fatal failure or a skip in the base SetUp() returns only from that function. Without
        // this check the statements below would run on a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        printing::registra_telas_impressao();
        // Gives the company the values that cabecalho() expects, some of them joined in print: AV
        // BRASIL, 500 and CENTRO become "AV BRASIL N 500, CENTRO". The two switches start at '1'
        // and 'Nenhum', the pair for which the product's own code is printed.
        executa(
            "UPDATE CAD_EMPRESA SET NOME = 'MERCADO MODELO LTDA', CNPJ_CPF = '11.222.333/0001-81', "
            "INSCRICAO_ESTADUAL = '244.555.666.777', ENDERECO = 'AV BRASIL', NUMERO = 500, BAIRRO "
            "= 'CENTRO', "
            "CEP = '13000-000', NOME_CIDADE = 'CAMPINAS', ESTADO = 'SP', FONE_01 = "
            "'(19)3333-4444', "
            "FAX = '(19)3333-4445', EMAIL = 'loja@modelo.com.br', USA_REFERENCIA_COMPRA_VENDA = "
            "'1', "
            "TIPO_CODIGO_BARRAS = 'Nenhum', QTDE_LINHAS_DOS_MEIA_FOLHA = 0, "
            "QTDE_LINHAS_DOS_FOLHA_INTEIRA = 0 "
            "WHERE CADASTRO = 1");
        // With no user e-mail the company's address is printed, which is the default that
        // esperado() assumes.
        executa("UPDATE CAD_USUARIO_SISTEMA SET EMAIL = NULL");
        // Comes after both updates so that the session holds the changed values. A test that
        // alters these rows again has to call it again.
        carrega_dados_sessao();
        executa(
            "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, "
            "'DINHEIRO')");
        executa(
            "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, "
            "'CARTAO DEBITO')");
        // The returned list is dropped on purpose: messages left from the preparation must not
        // appear in a test's own comparison.
        mensagens();
    }
    // The key globals outlive the fixture, so they are emptied here to keep one test's coupon from
    // reaching the next.
    void TearDown() override {
        documento_referencia.clear();
        ano_atual = 0;
        numero_documento = 0;
        FrenteCaixaVendaTest::TearDown();
    }

    // Only the number and the three amounts vary. Till '001' and year 2024 are fixed and have to
    // agree with the key that imprime() sets. The total is stored as given and is not computed
    // from the items.
    void cupom(int numero, double desconto, double juros, double total) {
        db::Statement st(
            banco(),
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, "
            "NUMERO_CONTADOR_CUPOM_FISCAL, TIPO_DOCUMENTO, STATUS, EMISSAO, CLIENTE, NOME_CLIENTE, "
            "ENDERECO_CLIENTE, BAIRRO_CLIENTE, CEP_CLIENTE, CIDADE_CLIENTE, ESTADO_CLIENTE, "
            "CNPJ_CPF_CLIENTE, IE_RG_CLIENTE, VENDEDOR, NOME_VENDEDOR, VALOR_DESCONTO, "
            "VALOR_JUROS, "
            "TOTAL_CUPOM_FISCAL, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
            "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '001', 2024, :NUMERO, 715, 1715, 'RV', "
            "'Faturado', "
            "DATE '2024-03-05', 21, 'ANA COMPRADORA', 'RUA DAS FLORES', 'JARDIM', '13270-000', "
            "'VALINHOS', 'SP', '111.444.777-35', '12.345.678-9', 3, 'VENDEDOR UM', :DESCONTO, "
            ":JUROS, "
            ":TOTAL, 'X', 'X', 'X')");
        st.param("NUMERO") = numero;
        st.param("DESCONTO") = desconto;
        st.param("JUROS") = juros;
        st.param("TOTAL") = total;
        st.execute();
    }
    // Adds the lines of one coupon in list order. SEQ restarts at 1 on each call, so a second call
    // for the same coupon would repeat the sequence numbers.
    void itens(int numero, std::initializer_list<Item> lista) {
        int seq = 0;
        for (const Item& i : lista) {
            executa(
                "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
                "CODIGO_BARRA, "
                "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, "
                "TOTAL, STATUS) "
                "VALUES (1, '001', 2024, " +
                std::to_string(numero) + ", " + std::to_string(++seq) + ", " +
                std::to_string(i.produto) + ", '" + i.barras + "', '" + i.descricao + "', '" +
                i.unidade + "', " + i.quantidade + ", " + i.valor + ", " + i.desconto + ", " +
                i.total + ", 'Faturado')");
        }
    }
    // The amount goes into both VALOR and VALOR_RECEBIDO, so paid and received are equal in these
    // tests. It is spliced in as SQL text and needs a decimal point.
    void pagamento(int numero, int condicao, const char* valor) {
        executa(
            "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
            "CONDICAO_PAGAMENTO, VALOR, "
            "VALOR_RECEBIDO) VALUES (1, '001', 2024, " +
            std::to_string(numero) + ", " + std::to_string(condicao) + ", " + valor + ", " + valor +
            ")");
    }
    // Writes the template: title, 17 field lines, then the two lists. The totals line stands
    // inside the first block but is expected once, after the last item. The order here must stay
    // the same as in esperado().
    static void modelo(const PastaModelosDos& pasta) {
        pasta.modelo(
            QStringLiteral("cupom_fiscal.txt"),
            QStringList{QStringLiteral("CÓPIA DO CUPOM")} + linhasCamposDos(1, 17, kLargura) +
                QStringList{QStringLiteral("<repete>"), kLinhaItem, kLinhaTotais,
                            QStringLiteral("<repete>"), kLinhaPagamento, QStringLiteral("FIM")});
    }
    // The hand-over of the coupon view, then the form's button.
    static void imprime(int numero) {
        documento_referencia = QStringLiteral("001");
        ano_atual = 2024;
        numero_documento = numero;
        // True does not mean that something was printed: a missing coupon and one over the value
        // limit are expected to return it as well. The tests therefore check the output and the
        // messages separately.
        EXPECT_TRUE(aciona_impressao_dos("btncupom_fiscal", nullptr));
    }
    // Assembles the full output in the order of modelo(). An empty payment list adds no line at
    // all, so FIM follows the totals directly, whereas a coupon without items still needs its
    // blank row passed in.
    static QStringList esperado(const QStringList& itens, const QString& linha_totais,
                                const QStringList& pagamentos,
                                const QString& email = QStringLiteral("loja@modelo.com.br")) {
        return QStringList{QStringLiteral("CÓPIA DO CUPOM")} +
               linhasValoresDos(1, cabecalho(email), kLargura) + itens + QStringList{linha_totais} +
               pagamentos + QStringList{QStringLiteral("FIM")};
    }
};

// Items and payments fill the two repeated lists, the totals follow the items (positions 39 to
// 43 after three items, 25 to 29 after the blank row of a coupon without items), and the sum of
// the items is printed beside the coupon's own total.
TEST_F(CupomDosTest, ItemsAndPaymentsFillTheTwoListsWithTheTotalsBetween) {
    // The figures agree with each other: the items add up to 51.80 + 10.80 + 7.50 = 70.10, and
    // 70.10 - 1.50 + 0.25 = 68.85, which the two payments also reach. The quantities 2 + 1.5 + 1
    // give 4,500.
    cupom(5, 1.5, 0.25, 68.85);
    itens(5, {{20, "7891000100103", "ARROZ 5KG", "UN", "2", "25.9", "0", "51.8"},
              {21, "", "FEIJAO", "KG", "1.5", "8", "10", "10.8"},
              {22, "7891000100127", "OLEO", "UN", "1", "7.5", "0", "7.5"}});
    // Condition 2 is inserted first, yet the expected output starts with DINHEIRO, condition 1.
    // The test thus also fixes that payments do not print in the order of insertion.
    pagamento(5, 2, "18.85");
    pagamento(5, 1, "50");
    // The discount of 1 makes the items' sum (10,50) differ from the coupon's total (9,50), so
    // swapping the two fields would be noticed.
    cupom(6, 1, 0, 9.5);
    itens(6, {{20, "", "ARROZ 5KG", "UN", "1", "10.5", "0", "10.5"}});
    // Has neither items nor payments. Its blank row keeps the literal "I:" and still uses up seven
    // positions, 18 to 24.
    cupom(7, 0, 0, 0);
    // Row values print without trailing zeros ("25,9", "2") and padded on the right, while the
    // totals have fixed decimals: three for the quantity, two for money.
    const QString item20 = QStringLiteral("I:20     ARROZ 5KG    2     UN 25,9   0    51,8  ");
    const struct {
        const char* nome;
        int numero;
        QStringList itens;
        QString totais;
        QStringList pagamentos;
    } kCasos[] = {
        {"three items, two payments",
         5,
         {item20, QStringLiteral("I:21     FEIJAO       1,5   KG 8      10   10,8  "),
          QStringLiteral("I:22     OLEO         1     UN 7,5    0    7,5   ")},
         totais("1,50", "0,25", "4,500", "70,10", "68,85"),
         {QStringLiteral("P:DINHEIRO     50    "), QStringLiteral("P:CARTAO DEBIT 18,85 ")}},
        {"items above the coupon's total, no payment",
         6,
         {QStringLiteral("I:20     ARROZ 5KG    1     UN 10,5   0    10,5  ")},
         totais("1,00", "0,00", "1,000", "10,50", "9,50"),
         {}},
        {"no items: one blank row",
         7,
         {QStringLiteral("I:") + QString(kLinhaItem.size() - 2, QLatin1Char(' '))},
         totais("0,00", "0,00", "0,000", "0,00", "0,00"),
         {}},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // Created anew for each case, so that the output of one coupon cannot stand in for the
        // next.
        PastaModelosDos pasta;
        modelo(pasta);
        imprime(c.numero);
        confereSaidaDos(pasta, esperado(c.itens, c.totais, c.pagamentos));
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// The item's code is the product's unless the company keys sales by reference or prints its
// own barcodes; the user's e-mail stands before the company's.
TEST_F(CupomDosTest, TheItemCodeFollowsTheCompanysSwitchesAndTheUsersEmailComesFirst) {
    cupom(5, 0, 0, 51.8);
    itens(5, {{20, "7891000100103", "ARROZ 5KG", "UN", "2", "25.9", "0", "51.8"}});
    // The expected code is already fitted to the six-character field: 20 is padded to "20    " and
    // 7891000100103 is cut to "789100". An e-mail of a single space counts as none, and 'Nº Série'
    // keeps the product's code, unlike 'Simples' and 'Grade'.
    const struct {
        const char* referencia;
        const char* barras;
        const char* email;
        const char* codigo;
        const char* email_impresso;
    } kCasos[] = {
        {"1", "Nenhum", "", "20    ", "loja@modelo.com.br"},
        {"2", "Nenhum", " ", "789100", "loja@modelo.com.br"},
        {"1", "Simples", "caixa@modelo.com.br", "789100", "caixa@modelo.com.br"},
        {"1", "Grade", "", "789100", "loja@modelo.com.br"},
        {"1", "Nº Série", "", "20    ", "loja@modelo.com.br"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(std::string(c.referencia) + " " + c.barras);
        executa(std::string("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '") +
                c.referencia + "', TIPO_CODIGO_BARRAS = '" + c.barras + "' WHERE CADASTRO = 1");
        // Has no WHERE, so the value applies whichever user the session belongs to.
        executa(std::string("UPDATE CAD_USUARIO_SISTEMA SET EMAIL = '") + c.email + "'");
        // The switches and the e-mail were changed directly in the tables, so the session is
        // loaded again before printing.
        carrega_dados_sessao();
        PastaModelosDos pasta;
        modelo(pasta);
        imprime(5);
        const QString item = QStringLiteral("I:") + QString::fromUtf8(c.codigo) +
                             QStringLiteral(" ARROZ 5KG    2     UN 25,9   0    51,8  ");
        confereSaidaDos(pasta, esperado({item}, totais("0,00", "0,00", "2,000", "51,80", "51,80"),
                                        {}, QString::fromUtf8(c.email_impresso)));
    }
}

// A key that finds no coupon prints nothing and says nothing.
TEST_F(CupomDosTest, ACouponThatIsNotThereProducesNothing) {
    // Coupon 5 does exist, so the attempts below come up empty because of their key and not
    // because the table has no rows.
    cupom(5, 0, 0, 10);
    PastaModelosDos pasta;
    modelo(pasta);
    for (int numero : {0, 4}) {
        imprime(numero);
    }
    // The right number in the wrong year. Till "001" is still set from the last imprime() call, so
    // only the year keeps the key from matching.
    ano_atual = 2023;
    numero_documento = 5;
    EXPECT_TRUE(aciona_impressao_dos("btncupom_fiscal", nullptr));
    // One folder serves all three attempts, so this single check covers each of them.
    EXPECT_FALSE(pasta.existeSaida());
    EXPECT_EQ(mensagens(), QStringList());
}

// From the coupon view: "Imprimir", the copy confirmed and text mode ticked in the destination
// dialog print the coupon shown through the template; the view stays.
TEST_F(CupomDosTest, TheCouponViewPrintsTheCopyInTextModeWhenTheDialogSaysSo) {
    registra_telas_consulta_cupom();
    // The name registered here is the one criaTela() asks for below, so the registration and the
    // rights come before the view is created.
    instalacao::registra_telas(banco(), {{QStringLiteral("frmmov_cupom_fiscal_consulta"),
                                          QStringLiteral("Consulta dos Cupons Fiscais Emitidos"),
                                          {}}});
    instalacao::concede_direitos_administrador(banco(), 1);
    cupom(5, 0, 0, 51.8);
    itens(5, {{20, "7891000100103", "ARROZ 5KG", "UN", "2", "25.9", "0", "51.8"}});
    pagamento(5, 1, "51.8");
    PastaModelosDos pasta;
    modelo(pasta);
    // The key is set before the view is created, because this test goes through the view's button
    // and not through imprime().
    documento_referencia = QStringLiteral("001");
    ano_atual = 2024;
    numero_documento = 5;
    std::unique_ptr<QDialog> janela = criaTela(QStringLiteral("frmmov_cupom_fiscal_consulta"));
    ASSERT_TRUE(janela);
    Driver d(janela.get());
    // Queued before the click, since the question is asked while the click is still being handled.
    // The one answer confirms the copy.
    messages().answers = {true};
    // The first function performs the click, and the list holds one handler for the one window
    // expected to open. That handler ticks text mode before it accepts, because the choice has to
    // be made by the time btnok closes the dialog. The names of the opened windows come back for
    // the check below.
    const QStringList abertas =
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[](Driver& destino) {
                       destino.clica(QStringLiteral("cbdos"));
                       destino.clica(QStringLiteral("btnok"));
                   }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja imprimir a cópia do Cupom Fiscal?")});
    confereSaidaDos(pasta,
                    esperado({QStringLiteral("I:20     ARROZ 5KG    2     UN 25,9   0    51,8  ")},
                             totais("0,00", "0,00", "2,000", "51,80", "51,80"),
                             {QStringLiteral("P:DINHEIRO     51,8  ")}));
    // Printing must not close the view, so the test closes it itself afterwards.
    EXPECT_TRUE(janela->isVisible());
    janela->reject();
}

// The value list holds 20,000 values: 2,854 items with their totals end on the last one and
// print; one item more is refused with the list's message and nothing is printed.
TEST_F(CupomDosTest, ACouponPassingTheValueListsEndPrintsNothing) {
    // Inserts equal items from primeiro to ultimo, both included, in a loop inside the database,
    // which spares thousands of separate statements. N also serves as SEQ, so ranges for the same
    // coupon must not overlap.
    const auto itensIguais = [this](int primeiro, int ultimo) {
        executa("EXECUTE BLOCK AS DECLARE N INTEGER = " + std::to_string(primeiro) +
                "; BEGIN WHILE (N <= " + std::to_string(ultimo) +
                ") DO BEGIN "
                "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
                "CODIGO_BARRA, "
                "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, "
                "TOTAL, STATUS) VALUES "
                "(1, '001', 2024, 5, :N, 20, '', 'ARROZ 5KG', 'UN', 1, 1, 0, 1, 'Faturado'); "
                "N = N + 1; END END");
    };
    cupom(5, 0, 0, 2854);
    // Each item takes seven values: 17 for the heading + 2,854 × 7 for the items + 5 totals =
    // 20,000, exactly the limit. There are no payments, as even one would pass it.
    itensIguais(1, 2854);
    {
        PastaModelosDos pasta;
        modelo(pasta);
        imprime(5);
        const QStringList itens(
            2854, QStringLiteral("I:20     ARROZ 5KG    1     UN 1      0    1     "));
        confereSaidaDos(
            pasta,
            esperado(itens, totais("0,00", "0,00", "2.854,000", "2.854,00", "2.854,00"), {}));
        EXPECT_EQ(mensagens(), QStringList());
    }
    // Adds one item to the same coupon, which would bring the count to 20,007. Starting at 2855
    // continues the sequence without repeating a number.
    itensIguais(2855, 2855);
    PastaModelosDos pasta(QStringLiteral("cupom.txt"));
    modelo(pasta);
    imprime(5);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: O Modelo de Impressão Excede o Limite de 20000 Campos. Verifique...")});
    // The refusal is complete: the part that would still have fitted is not written either.
    EXPECT_FALSE(pasta.existeSaida());
    EXPECT_EQ(pasta.abertos, QStringList());
}

}  // namespace cupom_dos_teste
}  // namespace zx::test
