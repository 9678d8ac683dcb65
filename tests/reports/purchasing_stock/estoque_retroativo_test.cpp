// The stock of a past day, as the accountant asks for it: documents posted through the stock
// triggers day by day, the report of each day printing the stock the product held at its end,
// the documents each rule keeps or takes back, the classes of stock judged on that day's stock,
// the price and layout choices, read back from the printout's PDF.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "relatorio_compras_estoque_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zx::test {
namespace estoque_retroativo_teste {

const QString kTela = QStringLiteral("frmrel_estoque_produto_retroativo");
const QString kTitulo = QStringLiteral("Relatório do Estoque Retroativo dos Produtos");

// Natures and reasons of the documents.
const char* const kCompra = "1102";        // "Entrada" that moves stock
const char* const kCompraSemEstoque = "1949";  // "Entrada" that does not
const char* const kVenda = "5102";         // "Saída"
const char* const kDevolucao = "1202";     // "Entrada": a return
const char* const kSemControle = "5949";   // no kind: moves nothing
// These numbers are the CADASTRO values of the reasons that SetUp inserts. The case that needs a
// reason the company does not have passes 9, so 9 must stay free.
constexpr int kMotivoSaida = 1;
constexpr int kMotivoEntrada = 2;
constexpr int kMotivoSemTipo = 3;

// "12,346", "-2,000", "1.234,500": written here, not by the system's formatter.
QString quantidade(double v) {
    // Rounding once to whole thousandths keeps both halves of the number in step: 12.3456 becomes
    // 12346, then "12" and "346", and 0.9996 becomes 1000, printed "1,000". Rounding the fraction
    // by itself could lose that carry.
    const qint64 m = std::llround(std::fabs(v) * 1000);
    QString inteiro = QString::number(m / 1000);
    // Dots go in from the right so that earlier insertions do not shift later positions: "1234567"
    // gets one at 4, then one at 1, giving "1.234.567". Stopping above 0 keeps "123" from starting
    // with a dot, and the signed index lets a one-digit number skip the loop.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) {
        inteiro.insert(i, u'.');
    }
    // The sign depends on the rounded figure as well, so -0.0004 prints "0,000" and not "-0,000".
    // The fraction is padded on the left: 5 thousandths must read "005".
    return (v < 0 && m != 0 ? QStringLiteral("-") : QString()) + inteiro + u',' +
           QString::number(m % 1000).rightJustified(3, u'0');
}

// Expected stocks are sums of doubles and are later compared with zero exactly, so leftovers below
// a thousandth have to go: 1 - 0.9996 = 0.0004 becomes 0.
double tres_casas(double v) {
    return std::round(v * 1000) / 1000;
}

// Takes the year-month-day form used when posting documents. The window is typed into as
// day/month/year, so the two forms are not interchangeable.
QDate dia(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// One line of any document, filled by position as {product, quantity}. Only cupom reads the
// status; compra gives its lines the status of the head, and the other two helpers store none on
// theirs.
struct Linha {
    int produto;
    double quantidade;
    const char* status = "Faturado";  // a coupon line's own status
};

// Fixture for the report of a past day's stock. Its helpers write documents straight into the
// tables of company 1 and leave the stock movements to the database triggers; the tests then drive
// the report window and compare the text of its PDF with the stock those triggers left. A product
// has to be created before a document names it, and the posting order matters because the tests
// read the stock between or after the postings.
class EstoqueRetroativoTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so without
        // this check the inserts below would run on a fixture that was never prepared.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The tests expect prices printed with three places, through the same quantidade helper as
        // the stocks, so the company is set to three.
        executa("UPDATE CAD_EMPRESA SET QTDE_CASA_DECIMAL_PRECO_VENDA = 3 WHERE CADASTRO = 1");
        // The update went straight to the table; the refresh brings the company record held by the
        // data module in line with it.
        dm->qryempresa.refresh();
        struct Natureza {
            const char* codigo;
            const char* tipo;
            const char* movimenta;
        };
        // The flag "2" marks a nature that moves stock and "1" one that does not. 1102 and 1949
        // share the kind "Entrada" and differ only in this flag, which lets a test separate the
        // kind from the movement.
        for (const Natureza& n : {Natureza{kCompra, "Entrada", "2"}, Natureza{kCompraSemEstoque, "Entrada", "1"},
                                  Natureza{kVenda, "Saída", "2"}, Natureza{kDevolucao, "Entrada", "2"},
                                  Natureza{kSemControle, nullptr, "1"}}) {
            db::Statement st(banco(), "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                                      "TIPO_CONTROLE_ESTOQUE, MOVIMENTA_ESTOQUE) VALUES (1, :C, :C, :T, :M)");
            st.param("C") = QString::fromLatin1(n.codigo);
            // A nature of no kind is stored as NULL, not as an empty text. The kind is read as
            // UTF-8 because "Saída" has an accented letter that fromLatin1 would turn into two
            // wrong characters.
            st.param("T") = n.tipo ? db::Value(QString::fromUtf8(n.tipo)) : db::Value();
            st.param("M") = QString::fromLatin1(n.movimenta);
            st.execute();
        }
        executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE) "
                "VALUES (1, 1, 'PERDA', 'Saída')");
        executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE) "
                "VALUES (1, 2, 'ACERTO', 'Entrada')");
        // The kind column is left out on purpose: this is the reason of no kind that
        // kMotivoSemTipo points to, and the tests expect it to bring stock in.
        executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'SEM TIPO')");
    }

    // Creates an active product with no stock, so whatever it holds later came from posted
    // documents or from an explicit update. The three flags take "1" for no and "2" for yes: kit
    // makes a sale go out by the components, controla makes the product keep stock, kit_na_compra
    // makes a purchase come in by the components. Their order here differs from the column order
    // of the insert, so a call that sets one must be read against this list.
    void produto(int codigo, const char* descricao, double custo, double medio = 0, const char* kit = "1",
                 const char* controla = "2", const char* kit_na_compra = "1") {
        db::Statement st(banco(), "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE, "
                                  "BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, ESTOQUE, ESTOQUE_EMPENHADO, "
                                  "PRECO_CUSTO, CUSTO_MEDIO, INATIVO) VALUES (1, :P, :D, 'UN', :C, :K, :E, 0, 0, "
                                  ":CU, :M, '1')");
        st.param("P") = codigo;
        st.param("D") = QString::fromLatin1(descricao);
        st.param("C") = QString::fromLatin1(controla);
        st.param("K") = QString::fromLatin1(kit);
        st.param("E") = QString::fromLatin1(kit_na_compra);
        st.param("CU") = custo;
        st.param("M") = medio;
        st.execute();
    }

    // Headers and lines as their windows store them: the stock triggers move the stock.
    void compra(int numero, const char* emissao, const char* recebimento, const char* natureza,
                const std::vector<Linha>& linhas, const char* status = "Lançada") {
        db::Statement st(banco(), "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, EMISSAO, "
                                  "RECEBIMENTO, NATUREZA_OPERACAO, STATUS) VALUES (1, :N, :N, :E, :R, :NA, :S)");
        st.param("N") = numero;
        st.param("E") = dia(emissao);
        // The day of receipt places a purchase in time, not the day of issue: the one issued on
        // 05/05 and received on 11/05 is still taken back from the report of 10/05.
        st.param("R") = dia(recebimento);
        st.param("NA") = QString::fromLatin1(natureza);
        st.param("S") = QString::fromUtf8(status);
        st.execute();
        int seq = 0;
        for (const Linha& l : linhas) {
            // With a unit value of 1 the total equals the quantity, which is why :Q is bound once
            // and used for both.
            db::Statement it(banco(), "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, "
                                      "NATUREZA_OPERACAO, PRODUTO, QUANTIDADE, VALOR, TOTAL) VALUES (1, :N, :SEQ, :S, "
                                      ":NA, :P, :Q, 1, :Q)");
            it.param("N") = numero;
            it.param("SEQ") = ++seq;
            // Each line repeats the status and the nature of its head, so a purchase here never
            // mixes moving and non-moving lines.
            it.param("S") = QString::fromUtf8(status);
            it.param("NA") = QString::fromLatin1(natureza);
            it.param("P") = l.produto;
            it.param("Q") = l.quantidade;
            it.execute();
        }
    }

    // Saved pending, then authorised (the stock moves), then cancelled when asked (it comes back);
    // an NFC-e goes the same way under its own words, from generated.
    void venda(int numero, const char* emissao, const char* natureza, const std::vector<Linha>& linhas,
               bool cancelada = false, bool nfce = false) {
        const std::string prefixo = nfce ? "NFCE " : "NFE ";
        db::Statement st(banco(), "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                                  "COMUNICADO_ENVIO_NFE_POR_EMAIL, EMISSAO, STATUS) VALUES (1, '1', :N, 'NF', '1', "
                                  ":E, :S)");
        st.param("N") = numero;
        st.param("E") = dia(emissao);
        // The starting status is one under which no stock has moved yet; the change further down
        // does that.
        st.param("S") = nfce ? QStringLiteral("NFCE Gerada") : QStringLiteral("Pendente");
        st.execute();
        int seq = 0;
        for (const Linha& l : linhas) {
            db::Statement it(banco(), "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                                      "NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL) VALUES (1, '1', :N, :SEQ, :P, :NA, "
                                      ":Q, 1, :Q)");
            it.param("N") = numero;
            it.param("SEQ") = ++seq;
            it.param("P") = l.produto;
            it.param("NA") = QString::fromLatin1(natureza);
            it.param("Q") = l.quantidade;
            it.execute();
        }
        // The lines must already be stored when the head turns authorised, because this change of
        // status is what moves their stock.
        executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = '" + prefixo + "Autorizada' WHERE EMPRESA = 1 AND "
                "SERIE = '1' AND NUMERO = " + std::to_string(numero));
        // A cancelled sale passes through authorised first, so there is a movement to give back: a
        // product with 10 that sells 4 goes to 6 and returns to 10.
        if (cancelada) {
            executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = '" + prefixo + "Cancelada' WHERE EMPRESA = 1 AND "
                    "SERIE = '1' AND NUMERO = " + std::to_string(numero));
        }
    }

    // The head "Faturado" first, then its lines; `documento` "NF" is an invoice's coupon.
    void cupom(int numero, const char* emissao, const char* tipo, const char* documento,
               const std::vector<Linha>& linhas, bool cancelado = false) {
        // Register and year are fixed, so the number alone tells the coupons of a test apart and
        // must not repeat within it.
        db::Statement st(banco(), "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, HORA, "
                                  "TIPO_DOCUMENTO, DOCUMENTO, STATUS, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
                                  "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '001', 2024, :N, :E, '10:00:00', :T, "
                                  ":D, 'Faturado', 'S', 'E', 'T')");
        st.param("N") = numero;
        st.param("E") = dia(emissao);
        st.param("T") = QString::fromLatin1(tipo);
        // An ordinary coupon has NULL here; only the coupon that goes with an invoice names a
        // document.
        st.param("D") = documento ? db::Value(QString::fromLatin1(documento)) : db::Value();
        st.execute();
        int seq = 0;
        for (const Linha& l : linhas) {
            db::Statement it(banco(), "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
                                      "QUANTIDADE, VALOR, TOTAL, STATUS) VALUES (1, '001', 2024, :N, :SEQ, :P, :Q, 1, "
                                      ":Q, :S)");
            it.param("N") = numero;
            it.param("SEQ") = ++seq;
            it.param("P") = l.produto;
            it.param("Q") = l.quantidade;
            // The line's own status counts apart from the head's: a "Cancelado" line under a
            // "Faturado" coupon is expected to move nothing.
            it.param("S") = QString::fromLatin1(l.status);
            it.execute();
        }
        // Only the head is changed, and only after its lines are in, so the stock they took is
        // there to come back.
        if (cancelado) {
            executa("UPDATE MOV_CUPOM_FISCAL SET STATUS = 'Cancelado' WHERE EMPRESA = 1 AND CAIXA = '001' AND "
                    "ANO = 2024 AND NUMERO = " + std::to_string(numero));
        }
    }

    // Posts a manual stock movement. The date sits on the head and the reason on each line, and
    // the quantity is given as positive: the kind of the reason decides whether it goes in or out.
    // One call uses a single reason for all its lines.
    void movimento(int numero, const char* data, int motivo, const std::vector<Linha>& linhas) {
        db::Statement st(banco(), "INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA) VALUES (1, :N, :D)");
        st.param("N") = numero;
        st.param("D") = dia(data);
        st.execute();
        int seq = 0;
        for (const Linha& l : linhas) {
            db::Statement it(banco(), "INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, "
                                      "QUANTIDADE, MOTIVO_MOVIMENTACAO_ESTOQUE) VALUES (1, :N, :S, :P, :Q, :M)");
            it.param("N") = numero;
            it.param("S") = ++seq;
            it.param("P") = l.produto;
            it.param("Q") = l.quantidade;
            it.param("M") = motivo;
            it.execute();
        }
    }

    // Reads the current stock as the triggers left it, not the stock of a past day. The tests take
    // their expectations from here, so they do not depend on the report's own arithmetic.
    double estoque(int produto) {
        return linhas(QStringLiteral("SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = %1")
                          .arg(produto))
            .value(0)
            .toDouble();
    }

    // Opens the report window under its own type, which the Driver of each test needs, and passes
    // its ownership to the caller.
    std::unique_ptr<forms::JanelaRelatorio> abre() {
        std::unique_ptr<QDialog> t = criaTela(kTela);
        auto* j = dynamic_cast<forms::JanelaRelatorio*>(t.get());
        EXPECT_NE(j, nullptr);
        // Both pointers name the same window, so the first owner has to let go before the second
        // takes over, or the window would be deleted twice.
        t.release();
        return std::unique_ptr<forms::JanelaRelatorio>(j);
    }

    // The three classes of stock ticked as asked.
    static void classes(Driver& d, bool positivo, bool zerado, bool negativo) {
        const std::pair<const char*, bool> caixas[] = {{"cblistar_estoque_positivo", positivo},
                                                       {"cblistar_estoque_zerado", zerado},
                                                       {"cblistar_estoque_negativo", negativo}};
        for (const auto& [nome, marcada] : caixas) {
            // A click toggles the box, so only those in the wrong state are clicked. That makes
            // the call work from any earlier choice, including the window's default with
            // "positive" ticked.
            if (d.controle<QCheckBox>(QLatin1String(nome))->isChecked() != marcada) {
                d.clica(QLatin1String(nome));
            }
        }
    }

    // Types the reference day as day/month/year and returns the text of the printout. The other
    // choices stay as they were, so a test can print several times from one window and change only
    // what it needs.
    QString imprime(Driver& d, const char* data) {
        d.digita(QStringLiteral("edtdata_referencia"), QString::fromLatin1(data));
        return imprimeVideo(d, QStringLiteral("btnfiltrar"));
    }
};

// Posts all five days first and notes the stock after each one, then asks for the report of each
// day. By then the database holds the stock of the last day, so the earlier reports come out right
// only if the later documents are undone.
TEST_F(EstoqueRetroativoTest, EachDaysReportPrintsTheStockTheProductHeldAtItsEnd) {
    produto(10, "PARAFUSO", 2.5);
    produto(12, "ARRUELA", 1);
    produto(21, "PORCA", 0.5);
    // A kit that moves two of its component for each one sold.
    produto(20, "KIT FIXACAO", 9, 0, "2", "1");
    // For the kit taken apart on sale the figure counts units: selling 1 of product 20 takes 1 x 2
    // = 2 of product 21.
    executa("INSERT INTO CAD_IT_PRODUTO_COMPOSICAO (EMPRESA, PRODUTO, SEQ, PRODUTO_COMPOSICAO, PERCENTUAL) "
            "VALUES (1, 20, 1, 21, 2)");
    // A kit whose purchase brings in half of each one bought of its component, and none of itself.
    produto(30, "KIT ENTRADA", 4, 0, "1", "2", "2");
    produto(31, "BUCHA", 0.25);
    // For the kit taken apart on purchase the figure is a percentage: 4 bought of product 30 bring
    // in 4 x 50 / 100 = 2 of product 31.
    executa("INSERT INTO CAD_IT_PRODUTO_COMPOSICAO (EMPRESA, PRODUTO, SEQ, PRODUTO_COMPOSICAO, PERCENTUAL) "
            "VALUES (1, 30, 1, 31, 50)");
    // The products each report must list, with name and cost. Product 20 is missing because it
    // keeps no stock and must not appear; product 30 does keep stock, so it must be listed even
    // though it stays at 0.
    const std::map<int, std::pair<QString, double>> produtos = {
        {10, {QStringLiteral("PARAFUSO"), 2.5}}, {12, {QStringLiteral("ARRUELA"), 1}},
        {21, {QStringLiteral("PORCA"), 0.5}},    {30, {QStringLiteral("KIT ENTRADA"), 4}},
        {31, {QStringLiteral("BUCHA"), 0.25}}};
    // One day of the story: the ISO date names it in failure traces, the second form is typed into
    // the window, and posta writes the documents when called.
    struct Dia {
        const char* data;
        const char* digitada;
        std::function<void()> posta;
    };
    const std::vector<Dia> dias = {
        {"2024-03-01", "01/03/2024",
         [&] {
             // Issued in February but received on 1 March, so its 10 and 8 units belong to the
             // stock of that day.
             compra(1, "2024-02-20", "2024-03-01", kCompra, {{10, 10}, {21, 8}});
             // Its nature moves no stock: the line is no stock to take back.
             compra(2, "2024-03-01", "2024-03-01", kCompraSemEstoque, {{12, 7}});
         }},
        {"2024-03-02", "02/03/2024",
         [&] {
             // Takes 3 of product 10, leaving 7, and by way of the kit 2 of product 21, leaving 6.
             venda(1, "2024-03-02", kVenda, {{10, 3}, {20, 1}});
             // The 4 kits bought leave product 30 at 0 and put 2 units into product 31.
             compra(3, "2024-03-02", "2024-03-02", kCompra, {{30, 4}});
         }},
        {"2024-03-03", "03/03/2024",
         [&] {
             movimento(1, "2024-03-03", kMotivoSaida, {{10, 2}});
             // A reason of no kind brought stock in.
             movimento(2, "2024-03-03", kMotivoSemTipo, {{12, 4}});
         }},
        {"2024-03-04", "04/03/2024",
         [&] {
             // Not a sale record ("RV"), yet its stock moved; an invoice's coupon moved none.
             cupom(1, "2024-03-04", "CN", nullptr, {{10, 1}, {20, 1}});
             cupom(2, "2024-03-04", "RV", "NF", {{12, 1}});
         }},
        {"2024-03-05", "05/03/2024",
         [&] {
             // NFC-e sales: the stock goes as an NF-e's, the kit's by its component.
             venda(2, "2024-03-05", kVenda, {{10, 1}, {20, 1}}, false, true);
             // Cancelled: its stock came back.
             venda(3, "2024-03-05", kVenda, {{12, 2}}, true, true);
         }},
    };
    // Entry i belongs to dias[i]; the report loop relies on that match.
    std::vector<std::map<int, double>> fim_do_dia;
    for (const Dia& d : dias) {
        // The documents are written only now, one day at a time, so the stock read next is the
        // stock at the end of that day.
        d.posta();
        std::map<int, double> e;
        for (const auto& [p, dados] : produtos) {
            e[p] = estoque(p);
        }
        fim_do_dia.push_back(e);
    }
    // The road of the parafuso as the triggers left it: 10 in, 3 sold, 2 out, 1 on a coupon, 1 on
    // an NFC-e; the porca's, 2 out for the kit on each of the NF-e and the NFC-e.
    EXPECT_EQ((std::vector<double>{fim_do_dia[0][10], fim_do_dia[1][10], fim_do_dia[2][10], fim_do_dia[3][10],
                                   fim_do_dia[4][10]}),
              (std::vector<double>{10, 7, 5, 4, 3}));
    // The third day is skipped because no document of that day touches product 21, directly or
    // through a kit.
    EXPECT_EQ((std::vector<double>{fim_do_dia[0][21], fim_do_dia[1][21], fim_do_dia[3][21], fim_do_dia[4][21]}),
              (std::vector<double>{8, 6, 4, 2}));
    // The last day's only document for product 12 is the cancelled sale, so its stock must equal
    // that of the day before.
    EXPECT_EQ(fim_do_dia[4][12], fim_do_dia[3][12]);
    EXPECT_EQ((std::vector<double>{fim_do_dia[0][30], fim_do_dia[1][30], fim_do_dia[0][31], fim_do_dia[1][31]}),
              (std::vector<double>{0, 0, 0, 2}));

    auto j = abre();
    Driver d(j.get());
    // With no class ticked the report lists all three. Products at 0 have to show here, such as
    // product 30 on each day and product 12 on the first two, and the default choice of "positive"
    // alone would hide them.
    classes(d, false, false, false);
    d.clica(QStringLiteral("cbordem_numerica"));
    for (std::size_t i = 0; i < dias.size(); ++i) {
        SCOPED_TRACE(dias[i].data);
        const QString pdf = imprime(d, dias[i].digitada);
        // Stops the test at an empty printout; otherwise the check that the kit is absent would
        // pass for the wrong reason.
        ASSERT_FALSE(pdf.isEmpty());
        for (const auto& [p, dados] : produtos) {
            const double e = fim_do_dia[i][p];
            // The value is the stock of that day at the product's cost, and zero when there is no
            // stock above zero: on 2 March product 10 is worth 7 x 2.5 = 17.5.
            const auto& [descricao, custo] = dados;
            EXPECT_TRUE(pdf.contains(linha_impressa({QString::number(p), descricao, QStringLiteral("UN"), quantidade(e),
                                                     quantidade(custo), reais(e > 0 ? e * custo : 0)},
                                                    true)))
                << p << "\n" << pdf.toStdString();
        }
        // The kit keeps no stock of its own: it is not listed.
        EXPECT_FALSE(pdf.contains(QStringLiteral("KIT FIXACAO")));
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

// What one product goes through around the reference day (10/05/2024), and what the report
// must add back to today's stock for it.
struct Caso {
    int produto;
    const char* descricao;
    double base;  // received before the day
    // Called with the product's number, which the cases also use as the number of the document
    // they post.
    std::function<void(int)> posta;
    // Signed from the side of today's stock: positive for what went out after the day, negative
    // for what came in, zero when there is nothing to undo. Case 102 holds 7 today, and 7 + 3
    // gives the 10 it had on the day.
    double desfeito;
};

// Gives each rule a product of its own, so a wrong result points at one rule, and then prints the
// same day under different class choices.
TEST_F(EstoqueRetroativoTest, EachRuleKeepsOrTakesBackWhatItsTriggerDidAndTheClassesJudgeThatDay) {
    // Dates sit on both sides of 10/05/2024 to fix the border. The coupon of the day itself stays
    // counted, so case 101 reports 10 - 2 = 8, while documents of 11/05 are undone where they
    // moved stock. Cancelled or non-moving documents of the 11th add back 0, since today's stock
    // already lacks their effect.
    const std::vector<Caso> casos = {
        {101, "CUPOM DO DIA", 10, [this](int p) { cupom(101, "2024-05-10", "RV", nullptr, {{p, 2}}); }, 0},
        {102, "CUPOM SEGUINTE", 10, [this](int p) { cupom(102, "2024-05-11", "RV", nullptr, {{p, 3}}); }, 3},
        {103, "COMPRA POSTERIOR", 10,
         [this](int p) { compra(103, "2024-05-05", "2024-05-11", kCompra, {{p, 6}}); }, -6},
        {104, "NOTA CANCELADA", 10, [this](int p) { venda(104, "2024-05-11", kVenda, {{p, 4}}, true); }, 0},
        {105, "CUPOM CANCELADO", 10,
         [this](int p) { cupom(105, "2024-05-11", "RV", nullptr, {{p, 2}}, true); }, 0},
        {106, "DEVOLUCAO", 10, [this](int p) { venda(106, "2024-05-11", kDevolucao, {{p, 5}}); }, -5},
        {107, "SEM CONTROLE", 10, [this](int p) { venda(107, "2024-05-11", kSemControle, {{p, 8}}); }, 0},
        // A line of its own status other than "Faturado" under a "Faturado" coupon.
        {108, "LINHA ABERTA", 10,
         [this](int p) { cupom(108, "2024-05-11", "RV", nullptr, {{p, 2, "Cancelado"}}); }, 0},
        {109, "MILESIMO", 0, [this](int p) { movimento(109, "2024-05-11", kMotivoEntrada, {{p, 0.9996}}); },
         -0.9996},
        {110, "POSITIVO HOJE", 0,
         [this](int p) { compra(110, "2024-05-11", "2024-05-11", kCompra, {{p, 5}}); }, -5},
        {111, "NEGATIVO", 0, [this](int p) { movimento(111, "2024-05-10", kMotivoSaida, {{p, 3}}); }, 0},
        // A reason the company does not have brought stock in, as one of no kind does.
        {112, "MOTIVO INEXISTENTE", 0, [this](int p) { movimento(112, "2024-05-11", 9, {{p, 2}}); }, -2},
        // An NFC-e as an NF-e: its sale taken back, none for a cancelled one.
        {113, "NFCE SEGUINTE", 10, [this](int p) { venda(113, "2024-05-11", kVenda, {{p, 4}}, false, true); }, 4},
        {114, "NFCE CANCELADA", 10, [this](int p) { venda(114, "2024-05-11", kVenda, {{p, 4}}, true, true); }, 0},
    };
    std::map<int, double> custo;
    std::map<int, double> esperado;
    for (const Caso& c : casos) {
        // Costs follow from the last digit, in quarters that a double holds exactly: product 103
        // costs 1 + 3 x 0.25 = 1.75 and product 110 costs 1.
        custo[c.produto] = 1 + (c.produto % 10) * 0.25;
        produto(c.produto, c.descricao, custo[c.produto]);
        if (c.base > 0) {
            // The offset of 1000 keeps these opening purchases clear of the cases' own: the base
            // of product 103 is purchase 1103, next to the case's purchase 103. The April date
            // lies before the reference day, so they are never undone.
            compra(c.produto + 1000, "2024-04-01", "2024-04-01", kCompra, {{c.produto, c.base}});
        }
        c.posta(c.produto);
    }
    // The triggers moved the cost: the report values at today's.
    for (const Caso& c : casos) {
        executa("UPDATE CAD_PRODUTO SET PRECO_CUSTO = " + std::to_string(custo[c.produto]) +
                " WHERE EMPRESA = 1 AND CADASTRO = " + std::to_string(c.produto));
        // Starts from what the triggers really stored and undoes only the later documents: case
        // 103 holds 16 today, and 16 - 6 = 10.
        esperado[c.produto] = tres_casas(estoque(c.produto) + c.desfeito);
    }
    // This product must fall in the "zero" class, whose test is an exact comparison, so a leftover
    // below a thousandth may not survive.
    EXPECT_EQ(esperado[109], 0.0);
    // Case 110 holds stock today but none on the reference day. Were the classes judged on today's
    // stock, it would be listed as positive, and the loop below would notice.
    EXPECT_GT(estoque(110), 0.0);

    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("cbordem_numerica"));
    // A choice of classes, the marks the heading must print for it, and the rule that tells from
    // the stock of the day whether a product is listed.
    struct Escolha {
        const char* nome;
        bool positivo, zerado, negativo;
        const char* marcas;
        std::function<bool(double)> listado;
    };
    // The first choice shows that ticking nothing means everything: the heading then marks all
    // three classes. The last one shows that classes add up.
    const Escolha escolhas[] = {
        {"none", false, false, false, "( X ) Positivo ( X ) Zerado ( X ) Negativo", [](double) { return true; }},
        {"positive", true, false, false, "( X ) Positivo (   ) Zerado (   ) Negativo",
         [](double e) { return e > 0; }},
        {"zero", false, true, false, "(   ) Positivo ( X ) Zerado (   ) Negativo", [](double e) { return e == 0; }},
        {"negative and zero", false, true, true, "(   ) Positivo ( X ) Zerado ( X ) Negativo",
         [](double e) { return e <= 0; }},
    };
    for (const Escolha& e : escolhas) {
        SCOPED_TRACE(e.nome);
        classes(d, e.positivo, e.zerado, e.negativo);
        const QString pdf = imprime(d, "10/05/2024");
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("Data Referência ==>"), QStringLiteral("10/05/2024")},
                                                true)));
        EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("Produtos com Estoque ==>"),
                                                 QString::fromUtf8(e.marcas)},
                                                true)))
            << pdf.toStdString();
        int listados = 0;
        double estoques = 0;
        double valores = 0;
        for (const Caso& c : casos) {
            const double x = esperado[c.produto];
            const QString descricao = QString::fromLatin1(c.descricao);
            // A product outside the choice may not appear at all. The search is case-sensitive, so
            // the product "NEGATIVO" is not confused with the word "Negativo" in the heading.
            if (!e.listado(x)) {
                EXPECT_FALSE(pdf.contains(descricao)) << c.descricao;
                continue;
            }
            ++listados;
            // Totals add only stock above zero, while the count takes in each listed product.
            // Under "zero", cases 109, 110 and 112 give 3 products and a total of 0,000; under
            // "negative and zero" the -3 of case 111 raises the count to 4 but leaves the total at
            // 0,000.
            estoques += x > 0 ? x : 0;
            valores += x > 0 ? x * custo[c.produto] : 0;
            EXPECT_TRUE(pdf.contains(linha_impressa({QString::number(c.produto), descricao, QStringLiteral("UN"),
                                                     quantidade(x), quantidade(custo[c.produto]),
                                                     reais(x > 0 ? x * custo[c.produto] : 0)},
                                                    true)))
                << c.descricao << "\n" << pdf.toStdString();
        }
        EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("%1 Produtos").arg(listados),
                                                 QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), quantidade(estoques),
                                                 reais(valores)},
                                                true)))
            << pdf.toStdString();
    }

    // No price: stock only, its total still printed.
    classes(d, false, false, false);
    // The cost price is ticked by default, so this click clears it and leaves neither price
    // chosen.
    d.clica(QStringLiteral("cblistar_preco_custo"));
    const QString pdf = imprime(d, "10/05/2024");
    EXPECT_FALSE(pdf.contains(QStringLiteral("Pre. Custo")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Custo Méd.")));
    // Only the column heading is spelled this way; the grand total line is written with dots
    // between capitals and does not match, so it may still be printed.
    EXPECT_FALSE(pdf.contains(QStringLiteral("Total")));
    double estoques = 0;
    for (const Caso& c : casos) {
        estoques += esperado[c.produto] > 0 ? esperado[c.produto] : 0;
        EXPECT_TRUE(pdf.contains(linha_impressa({QString::number(c.produto), QString::fromLatin1(c.descricao),
                                                 QStringLiteral("UN"), quantidade(esperado[c.produto])},
                                                true)));
    }
    // No class is ticked, so all the cases are counted, and the line ends at the quantity because
    // there is no value to print.
    EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("%1 Produtos").arg(casos.size()),
                                             QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), quantidade(estoques)},
                                            true)))
        << pdf.toStdString();
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(EstoqueRetroativoTest, ItsChecksDefaultsLayoutsAndFiltersAreTheWindows) {
    // Set before the window opens: the option to list bar codes is expected to be visible further
    // down.
    executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Simples' WHERE CADASTRO = 1");
    dm->qryempresa.refresh();
    executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 81, 'FERRAGENS')");
    executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 82, 'TECIDOS')");
    // A subgroup's number is its group's number followed by one digit. The sums below depend on
    // that, taking the group as subgroup / 10, so 812 belongs to 81.
    for (const auto& [sub, grupo, descricao] : {std::tuple{811, 81, "PARAFUSOS"}, std::tuple{812, 81, "PREGOS"},
                                                 std::tuple{821, 82, "CAMISAS"}}) {
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, " +
                std::to_string(sub) + ", " + std::to_string(grupo) + ", '" + descricao + "')");
    }
    struct Produto {
        int codigo;
        const char* descricao;
        int subgrupo;
        double estoque, custo, medio;
    };
    // Nothing moved after the day: its stock is today's.
    const Produto produtos[] = {{201, "PARAFUSO A", 811, 4, 2, 1.5},
                                {202, "PARAFUSO B", 811, -2, 3, 2},
                                {203, "PREGO", 812, 6, 0.5, 0.4},
                                {204, "CAMISA", 821, 3, 10, 8}};
    for (const Produto& p : produtos) {
        produto(p.codigo, p.descricao, p.custo, p.medio);
        // The stock is written directly, without documents, so the report has nothing to undo and
        // must print exactly these figures, the negative one included.
        executa("UPDATE CAD_PRODUTO SET SUBGRUPO_PRODUTO = " + std::to_string(p.subgrupo) +
                ", ESTOQUE = " + std::to_string(p.estoque) + " WHERE EMPRESA = 1 AND CADASTRO = " +
                std::to_string(p.codigo));
    }
    // The second code is inserted before the first on purpose: the printout must choose by SEQ,
    // not by the order of insertion.
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 201, 2, "
            "'7890000000022')");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 201, 1, "
            "'7890000000015')");

    auto j = abre();
    Driver d(j.get());
    // "Limpar": the day always asked for and focused; the window's listing defaults.
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_referencia"));
    // The text "2" stands for a ticked box and "1" for a cleared one. With the box also disabled,
    // the user cannot switch the day filter off.
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_data")), QStringLiteral("2"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbfiltrar_data")));
    const std::pair<const char*, bool> padroes[] = {
        {"cblistar_produto_ativo", true},         {"cblistar_produto_inativo", false},
        {"cblistar_preco_custo", true},           {"cblistar_preco_custo_medio", false},
        {"cblistar_estoque_positivo", true},      {"cblistar_estoque_zerado", false},
        {"cblistar_estoque_negativo", false},     {"cblistar_cadastro_produto", true},
        {"cblistar_codigo_barra_produto", false}, {"cbagrupar_nenhum", true},
        {"cbordem_alfabetica", true},             {"cbordem_numerica", false}};
    for (const auto& [nome, marcada] : padroes) {
        EXPECT_EQ(d.controle<QCheckBox>(QLatin1String(nome))->isChecked(), marcada) << nome;
    }
    EXPECT_TRUE(d.visivel(QStringLiteral("cblistar_codigo_barra_produto")));

    // Refusals: the day, then a ticked filter without its code; nothing is read.
    const auto recusa = [&](const QString& mensagem, const QString& campo) {
        // Clicks the print button and expects that no window opens, that exactly one message is
        // shown and that the focus lands on the field to correct. The second refusal also expects
        // a single message, so the first must no longer be in the list by then.
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + mensagem});
        EXPECT_EQ(d.focado(), campo);
    };
    // 31 February is complete as typed but is not a real date, so this tries the "invalid" half of
    // the message.
    d.digita(QStringLiteral("edtdata_referencia"), QStringLiteral("31/02/2024"));
    recusa(QStringLiteral("Data da Referência não Informado ou Inválido. Verifique..."),
           QStringLiteral("edtdata_referencia"));
    // The day is put right first, since a wrong one would be refused before the group is looked
    // at.
    d.digita(QStringLiteral("edtdata_referencia"), QStringLiteral("10/05/2024"));
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    recusa(QStringLiteral("Grupo do Produto não Informado. Preencha o Campo para Continuar..."),
           QStringLiteral("edtgrupo_produto"));
    // Group and subgroup exclude each other.
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    // Ticking the subgroup filter must have cleared the group filter ticked just before.
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_grupo_produto")), QStringLiteral("1"));
    // A second click clears the subgroup filter too, so the next printout covers all four
    // products.
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));

    // By group and subgroup at the average cost: each footer names what it closes and sums the
    // products of stock above zero, at that price.
    classes(d, false, false, false);
    d.clica(QStringLiteral("cbagrupar_grupo_subgrupo"));
    d.clica(QStringLiteral("cbordem_numerica"));
    d.clica(QStringLiteral("cblistar_preco_custo_medio"));
    // The two prices exclude each other: choosing the average cost must clear the cost price.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cblistar_preco_custo"))->isChecked());
    std::map<int, std::pair<double, double>> subgrupos;  // stock, value
    std::map<int, std::pair<double, double>> grupos;
    double estoques = 0;
    double valores = 0;
    for (const Produto& p : produtos) {
        // PARAFUSO B, at -2, is printed but left out of the sums, so subgroup 811 closes with 4
        // units worth 4 x 1.5 = 6.
        if (p.estoque <= 0) {
            continue;
        }
        subgrupos[p.subgrupo].first += p.estoque;
        subgrupos[p.subgrupo].second += p.estoque * p.medio;
        // Dividing by 10 gives the group: 811 and 812 both go to 81, which closes with 4 + 6 = 10
        // units worth 6 + 2.4 = 8.4.
        grupos[p.subgrupo / 10].first += p.estoque;
        grupos[p.subgrupo / 10].second += p.estoque * p.medio;
        estoques += p.estoque;
        valores += p.estoque * p.medio;
    }
    QString pdf = imprime(d, "10/05/2024");
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(pdf.contains(QStringLiteral("Custo Méd.")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Pre. Custo")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Prateleira")));
    // Each product must print at its average cost. The one below zero keeps its negative quantity
    // but is valued at zero.
    for (const Produto& p : produtos) {
        EXPECT_TRUE(pdf.contains(linha_impressa({QString::number(p.codigo), QString::fromLatin1(p.descricao),
                                                 QStringLiteral("UN"), quantidade(p.estoque), quantidade(p.medio),
                                                 reais(p.estoque > 0 ? p.estoque * p.medio : 0)},
                                                true)))
            << p.descricao << "\n" << pdf.toStdString();
    }
    const std::map<int, const char*> nomes{{81, "FERRAGENS"}, {82, "TECIDOS"}, {811, "PARAFUSOS"},
                                           {812, "PREGOS"}, {821, "CAMISAS"}};
    // Groups and subgroups follow the same pattern, a heading with code and name and a footer with
    // the name and its sums, so one loop checks both levels.
    for (const auto* somas : {&subgrupos, &grupos}) {
        for (const auto& [codigo, soma] : *somas) {
            EXPECT_TRUE(pdf.contains(linha_impressa({QString::number(codigo), QString::fromLatin1(nomes.at(codigo))},
                                                    true)));
            EXPECT_TRUE(pdf.contains(linha_impressa({QString::fromLatin1(nomes.at(codigo)) + QStringLiteral(" ==>"),
                                                     quantidade(soma.first), reais(soma.second)},
                                                    true)))
                << nomes.at(codigo) << "\n" << pdf.toStdString();
        }
    }
    // The count includes PARAFUSO B, but the stock total does not: 4 + 6 + 3 = 13.
    EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("4 Produtos"), QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"),
                                             quantidade(estoques), reais(valores)},
                                            true)));

    // One group, bound as typed; the first bar code in place of the code, none for a product
    // without one.
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    // The group filter was ticked again just before, so the code goes into a field that is now in
    // use.
    d.digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("81"));
    d.clica(QStringLiteral("cbagrupar_nenhum"));
    d.clica(QStringLiteral("cblistar_codigo_barra_produto"));
    pdf = imprime(d, "10/05/2024");
    EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("Grupo Produto ==>"), QStringLiteral("81"),
                                             QStringLiteral("- FERRAGENS")},
                                            true)))
        << pdf.toStdString();
    // The text also matches the subgroup name CAMISAS, so neither the product of group 82 nor its
    // subgroup may appear.
    EXPECT_FALSE(pdf.contains(QStringLiteral("CAMISA")));
    EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("7890000000015"), QStringLiteral("PARAFUSO A")}, true)));
    // PARAFUSO B has no bar code, and its own code must not be printed as a substitute; the next
    // check makes sure the row itself is still there.
    EXPECT_FALSE(pdf.contains(linha_impressa({QStringLiteral("202"), QStringLiteral("PARAFUSO B")}, true)));
    EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("PARAFUSO B"), QStringLiteral("UN"), quantidade(-2)}, true)));
    // All three products of group 81 count, the negative one too, because no class is ticked.
    EXPECT_TRUE(pdf.contains(linha_impressa({QStringLiteral("3 Produtos")}, true)));
    // The two refusals were already read and checked above, so a message here would come from one
    // of the later steps.
    EXPECT_TRUE(mensagens().isEmpty());
}

}  // namespace estoque_retroativo_teste
}  // namespace zx::test
