// The stock report of products without movement: the start month of "no sales since", the rows
// each filter keeps over fixture sales (months before the start listed, the start month and any
// later month left out), the active and stock-sign choices, the order, the printed list and the
// empty result.

#include "common/relogio.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "registrations/cadastro_teste.h"
#include "registrations/produtos/produtos.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zx {
namespace {

using test::Driver;

// Checks the start month first as plain arithmetic, then through the report window over six
// products with known stock, prices and sale months. The fixture inserts the data and opens the
// window; the tests set filters through a Driver, click "Filtrar" and read either the rows of the
// window's query or the text of a PDF printed from it. Messages are checked beside the rows, since
// a failed check shows up there. Boxes toggle on a click, so the expected rows depend on the state
// the window had before.
TEST(SemMovimentacaoInicio, CountsTheMonthsBackAcrossYears) {
    // Most cases land on a year's edge, where plain subtraction leaves the range 1 to 12: 3 - 3 =
    // 0 has to become December 2023, and 5 - 29 = -24 has to become December 2021, not a month 0
    // of 2022.
    const struct {
        int ano, mes, meses, ano_inicio, mes_inicio;
    } casos[] = {{2024, 3, 14, 2023, 1}, {2024, 3, 3, 2023, 12}, {2024, 3, 0, 2024, 3},
                 {2024, 12, 12, 2023, 12}, {2024, 1, 1, 2023, 12}, {2024, 5, 29, 2021, 12}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.meses) + " months before " + std::to_string(c.mes) + "/" + std::to_string(c.ano));
        EXPECT_EQ(produtos::inicio_sem_movimentacao(c.ano, c.mes, c.meses), std::make_pair(c.ano_inicio, c.mes_inicio));
    }
}

// Six products that differ in the traits the filters look at: three active with positive stock,
// one negative, one zero and one inactive. INATIVO holds "1" for an active product and "2" for an
// inactive one. Only products 1 to 3 have sales, so a sales filter alone leaves the other three in
// place.
class SemMovimentacaoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // code, description, inactive, stock, cost, price; the months each was sold in.
        produto(1, "ALFA", "1", 10, 2, 3);
        produto(2, "BETA", "1", 5, 1, 2);
        produto(3, "GAMA", "1", 7, 1, 2);
        produto(4, "DELTA", "1", -2, 4, 5);
        produto(5, "EPSILON", "1", 0, 1, 1);
        produto(6, "ZETA", "2", 3, 1, 1);
        // The three sales surround January 2024: one in the month before it, one in that very
        // month and one in a later year. A start of January 2024 therefore keeps product 1 and
        // drops 2 and 3.
        venda(1, 2023, 12);
        venda(2, 2024, 1);
        venda(3, 2025, 6);
        j_ = abre(QStringLiteral("frmrel_estoque_produto_sem_movimentacao"));
    }
    // The texts go into the statement between quotes as they are, so they must hold no apostrophe.
    void produto(int c, const char* d, const char* inativo, double estoque, double custo, double preco) {
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, ESTOQUE, PRECO_CUSTO, "
                "PRECO_VENDA) VALUES (1, " + std::to_string(c) + ", '" + d + "', 'UN', '" + inativo + "', " +
                std::to_string(estoque) + ", " + std::to_string(custo) + ", " + std::to_string(preco) + ")");
    }
    void venda(int produto, int ano, int mes) {
        executa("INSERT INTO MOV_VENDA_MENSAL_PRODUTO (EMPRESA, ANO, MES, PRODUTO, QUANTIDADE, TOTAL) VALUES (1, " +
                std::to_string(ano) + ", " + std::to_string(mes) + ", " + std::to_string(produto) + ", 1, 10)");
    }
    // The clock is global and one of the tests replaces it, so it is put back after each of them.
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        test::CadastroTest::TearDown();
    }
    forms::JanelaRelatorio& janela() { return static_cast<forms::JanelaRelatorio&>(*j_); }
    // "Filtrar" with the destination dialog left: the rows read, as "code|total at cost".
    QStringList filtra(Driver& d) {
        test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        QStringList r;
        auto& q = janela().query1();
        // A query that is not open gives the same empty list as one without rows; the tests that
        // expect nothing look at the messages to tell why.
        if (!q.active()) {
            return r;
        }
        for (q.first(); !q.eof(); q.next()) {
            // The total is stock times cost, written without trailing zeros: product 1 gives 10 *
            // 2, so "1|20", and product 4 gives -2 * 4, so "4|-8".
            r << q.fieldByName("CADASTRO").asString() + QLatin1Char('|') +
                     QString::number(q.fieldByName("TOTAL_CUSTO").asFloat());
        }
        return r;
    }
    std::unique_ptr<QDialog> j_;
};

TEST_F(SemMovimentacaoTest, EachChoiceKeepsItsRows) {
    // The clicks start from what "Limpar" leaves ticked: active, positive stock, alphabetical
    // order. "Inactive only" therefore clicks the active box to clear it, and product 6 still
    // needs its positive stock to be listed. Alphabetical order puts EPSILON before GAMA, which is
    // why "5|0" comes ahead of "3|7".
    const struct {
        const char* caso;
        std::vector<const char*> clica;  // boxes clicked after "Limpar"
        int referencia;                  // the start month of 2024 (0: none)
        QStringList linhas;
    } casos[] = {
        {"after Limpar: active, positive stock, alphabetical", {}, 0, {"1|20", "2|5", "3|7"}},
        {"numeric order", {"cbnumerica"}, 0, {"1|20", "2|5", "3|7"}},
        {"sold since January 2024 left out, in later years too", {}, 1, {"1|20"}},
        {"sold in January of the start year, before March, kept", {}, 3, {"1|20", "2|5"}},
        {"every sign", {"cbestoque_zerado", "cbestoque_negativo"}, 0, {"1|20", "2|5", "4|-8", "5|0", "3|7"}},
        {"no sign is every sign", {"cbestoque_positivo"}, 0, {"1|20", "2|5", "4|-8", "5|0", "3|7"}},
        {"negative only", {"cbestoque_positivo", "cbestoque_negativo"}, 0, {"4|-8"}},
        {"zero and negative", {"cbestoque_positivo", "cbestoque_zerado", "cbestoque_negativo"}, 0, {"4|-8", "5|0"}},
        {"inactive only", {"cbprodutos_ativos", "cbprodutos_inativos"}, 0, {"6|3"}},
        {"active and inactive", {"cbprodutos_inativos", "cbnumerica"}, 0, {"1|20", "2|5", "3|7", "6|3"}},
    };
    Driver d(j_.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        d.clica(QStringLiteral("btnlimpar"));
        for (const char* caixa : c.clica) {
            d.clica(QLatin1String(caixa));
        }
        if (c.referencia) {
            d.clica(QStringLiteral("cbfiltrar_referencia"));
            // The list index is the month less one: 1 selects January at index 0.
            d.controle<QComboBox>(QStringLiteral("cbmes_referencia"))->setCurrentIndex(c.referencia - 1);
            d.digita(QStringLiteral("edtano_referencia"), QStringLiteral("2024"));
        }
        EXPECT_EQ(filtra(d), c.linhas);
        EXPECT_EQ(test::mensagens(), QStringList());
        // A second click unticks the reference box, so that the next case which needs it ticks it
        // instead of clearing it.
        if (c.referencia) {
            d.clica(QStringLiteral("cbfiltrar_referencia"));
        }
    }
}

TEST_F(SemMovimentacaoTest, GroupSubgroupAndLineNarrowTheList) {
    executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 7, 'MERCEARIA', '1')");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
            "VALUES (1, 70, 'GRAOS', 7, '1')");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
            "VALUES (1, 71, 'OLEOS', 7, '1')");
    executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 5, 'BASICA', '1')");
    // A product holds its subgroup and line but no group here, so group 7 has to reach products 2
    // and 3 through subgroups 70 and 71. The remaining products have neither and drop out of every
    // case.
    executa("UPDATE CAD_PRODUTO SET SUBGRUPO_PRODUTO = 70, LINHA_PRODUTO = 5 WHERE CADASTRO = 2");
    executa("UPDATE CAD_PRODUTO SET SUBGRUPO_PRODUTO = 71 WHERE CADASTRO = 3");
    const struct {
        const char* filtro;
        const char* codigo;
        QStringList linhas;
    } casos[] = {{"grupo_produto", "7", {"2|5", "3|7"}},
                 {"subgrupo_produto", "71", {"3|7"}},
                 {"linha_produto", "5", {"2|5"}}};
    Driver d(j_.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filtro);
        d.clica(QStringLiteral("btnlimpar"));
        // The control names are built from the filter's name: "linha_produto" gives
        // "cbfiltrar_linha_produto" and "edtlinha_produto".
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(c.filtro));
        d.digita(QStringLiteral("edt") + QLatin1String(c.filtro), QLatin1String(c.codigo));
        // Focus leaves the code field first, so whatever the field does on being left has happened
        // before the filter runs.
        d.foca(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(filtra(d), c.linhas);
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    // The group and the subgroup exclude each other.
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_subgrupo_produto"))->isChecked());
}

// Printed to a PDF through the destination dialog; its text.
QString imprime_sem_movimentacao(Driver& d) {
    // The directory is deleted when this function returns, so the text is taken from the PDF
    // before that.
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("sem_movimento.pdf"));
    // The second argument works the dialog that "Filtrar" opens: it chooses the printer, which the
    // line above has directed to a file, and confirms.
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                     {[](Driver& dd) {
                         dd.clica(QStringLiteral("rbImpressora"));
                         dd.clica(QStringLiteral("btnok"));
                     }});
    // If nothing was printed the text is empty. A check that a name is absent would then pass, so
    // callers pair it with checks for text that must be there.
    const QString t = QFile::exists(forms::impressora_relatorios.outputFile)
                          ? report::testing::pdfText(forms::impressora_relatorios.outputFile)
                          : QString();
    // The printer settings are global; left as they are, a later print would aim at the deleted
    // directory.
    forms::impressora_relatorios = {};
    return t;
}

TEST_F(SemMovimentacaoTest, ThePrintedListCarriesTheFiltersAndAnEmptyResultSaysSo) {
    Driver d(j_.get());
    d.clica(QStringLiteral("cbfiltrar_referencia"));
    d.controle<QComboBox>(QStringLiteral("cbmes_referencia"))->setCurrentIndex(0);
    d.digita(QStringLiteral("edtano_referencia"), QStringLiteral("2024"));
    const QString t = imprime_sem_movimentacao(d);
    // Only ALFA remains, so the totals are its own: 10 * 2 at cost and 10 * 3 at price. The report
    // prints three decimals after a comma, so "20,000" is twenty.
    for (const char* esperado : {"Relatório do Estoque dos Produtos Ativos", "Data Referência ==>", "01/2024",
                                 "Produtos com Estoque ==>", "( X ) Positivo", "ALFA", "20,000", "30,000"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    }
    EXPECT_FALSE(t.contains(QStringLiteral("BETA")));

    // A year that is no number, then a start after every sale left: nothing of the active ones.
    d.digita(QStringLiteral("edtano_referencia"), QStringLiteral("20x4"));
    // The rows are ignored here; the message is what tells that the year was refused.
    filtra(d);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Ano de Referência não Informado. Preencha o Campo para Continuar...")});
    // From January 2020 on, products 1, 2 and 3 all have a sale. Products 4 and 5 never sold but
    // lack positive stock, and 6 is inactive, so no row is left.
    d.digita(QStringLiteral("edtano_referencia"), QStringLiteral("2020"));
    filtra(d);
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")});
}

// The entry period counts purchase invoices by issue date, both ends included, whatever their
// status; the summary counts the products and sums both values, a negative stock with its sign.
TEST_F(SemMovimentacaoTest, TheEntryPeriodCountsEveryPurchaseAndTheSummaryAddsUp) {
    // The first two invoices fall on the first and last day of the period, 2024 being a leap year,
    // and the third one day after it. The two inside carry different statuses, and both must
    // count.
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, EMISSAO, STATUS) VALUES (1, 40, '2024-02-01', 'Pendente')");
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, EMISSAO, STATUS) VALUES (1, 41, '2024-02-29', 'Lançada')");
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, EMISSAO, STATUS) VALUES (1, 42, '2024-03-01', 'Pendente')");
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, DESCRICAO_NOTA_FISCAL, TIPO, "
            "TIPO_CONTROLE_ESTOQUE, MOVIMENTA_ESTOQUE, INATIVO) VALUES (1, '1.102.01', 'COMPRA', 'COMPRA', 'Entrada', "
            "'Entrada', '2', '1')");
    // Each entry is invoice number, item sequence and product. Invoice 40 brings products 1 and 4,
    // invoice 41 brings 2, and 42, outside the period, brings 3.
    const int itens[][3] = {{40, 1, 1}, {40, 2, 4}, {41, 1, 2}, {42, 1, 3}};
    for (const auto& i : itens) {
        executa("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, STATUS, QUANTIDADE, VALOR, TOTAL, "
                "NATUREZA_OPERACAO) "
                "VALUES (1, " + std::to_string(i[0]) + ", " + std::to_string(i[1]) + ", " + std::to_string(i[2]) +
                ", 'Pendente', 1, 1, 1, '1.102.01')");
    }
    Driver d(j_.get());
    // Positive stock is already ticked, so these two clicks let every sign through. Product 5
    // passes with its zero stock but has no purchase, so the period still leaves it out.
    d.clica(QStringLiteral("cbestoque_zerado"));
    d.clica(QStringLiteral("cbestoque_negativo"));
    d.clica(QStringLiteral("cbfiltrar_entrada"));
    d.digita(QStringLiteral("edtentrada_inicial"), QStringLiteral("01/02/2024"));
    d.digita(QStringLiteral("edtentrada_final"), QStringLiteral("29/02/2024"));
    EXPECT_EQ(filtra(d), (QStringList{QStringLiteral("1|20"), QStringLiteral("2|5"), QStringLiteral("4|-8")}));
    // Printing clicks "Filtrar" again with the filters still set, so the PDF covers the same three
    // products.
    const QString t = imprime_sem_movimentacao(d);
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Data de Entrada ==>\\s+01/02/2024\\s*-\\s*29/02/2024"))))
        << t.toStdString();
    // 3 products; cost 20 + 5 - 8, price 30 + 10 - 10.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\b3\\s+Produtos\\b[^\\n]*Total\\s+17,000\\s+30,000"))))
        << t.toStdString();
    // Product 3 came in on 1 March only, a day past the end.
    EXPECT_FALSE(t.contains(QStringLiteral("GAMA")));
}

// The checks run as the window lays its filters out (periods, the months or the reference, then
// the codes), and the printed filter block keeps that order with the stock sign last. "Meses Sem
// Movimentação" counts back from the system's date.
TEST_F(SemMovimentacaoTest, ChecksAndTheFilterBlockFollowTheWindowsOrder) {
    // The window is already open when the clock is set, so the test relies on the date being read
    // when the filter runs.
    relogio = [] { return QDateTime(QDate(2024, 3, 15), QTime(9, 0)); };
    executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 5, 'BASICA', '1')");
    // All three products with sales share the line, so the line filter cannot be what removes
    // products 2 and 3 further down.
    executa("UPDATE CAD_PRODUTO SET LINHA_PRODUTO = 5 WHERE CADASTRO IN (1, 2, 3)");
    Driver d(j_.get());
    // Two filters are wrong at once, a line code that is not registered and a month count that is
    // no number. The single message expected shows which check comes first and that it stops the
    // rest.
    d.clica(QStringLiteral("cbfiltrar_linha_produto"));
    d.digita(QStringLiteral("edtlinha_produto"), QStringLiteral("99"));
    d.clica(QStringLiteral("cbfiltrar_meses"));
    d.digita(QStringLiteral("edtmeses_sem_movimentacao"), QStringLiteral("x"));
    filtra(d);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Quantidade de Meses Sem Movimentação não Informado. Preencha o "
                                         "Campo para Continuar...")});
    // 2 months back from March 2024 is January 2024: product 1 (sold in December 2023) stays,
    // 2 (January 2024) and 3 (2025) go.
    d.digita(QStringLiteral("edtmeses_sem_movimentacao"), QStringLiteral("2"));
    // With the months corrected, the same click gets as far as the line code, which is still
    // wrong.
    filtra(d);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Linha do Produto não Informado. Preencha o Campo para Continuar...")});
    d.digita(QStringLiteral("edtlinha_produto"), QStringLiteral("5"));
    d.foca(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(filtra(d), QStringList{QStringLiteral("1|20")});
    EXPECT_EQ(test::mensagens(), QStringList());
    const QString t = imprime_sem_movimentacao(d);
    // indexOf gives -1 for a missing label. The first must be at 0 or later and each next one
    // strictly after it, so the three checks prove that all the labels are present as well as
    // their order.
    const int meses = t.indexOf(QStringLiteral("Meses Sem Moviment. ==>"));
    const int linha = t.indexOf(QStringLiteral("Linha Produto ==>"));
    const int estoque = t.indexOf(QStringLiteral("Produtos com Estoque ==>"));
    EXPECT_GE(meses, 0) << t.toStdString();
    EXPECT_LT(meses, linha) << t.toStdString();
    EXPECT_LT(linha, estoque) << t.toStdString();
}

}  // namespace
}  // namespace zx
