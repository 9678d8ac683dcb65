// A product placed in a sales invoice line by its barcode among 1,000,000 barcode rows
// (target 20 ms): the barcode lookup, the stock gate, the price, the rates and the tax chain.
// Plain barcodes leave the taxes to the line's post, which is measured with them; grade
// barcodes run the chain at entry. The window and database are the tests' (current-schema
// template with the invoice tests' registrations). Processor and wall time, 21 runs after a
// warm-up, each on another barcode.
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QApplication>

#include <cstdio>

using namespace zx;

namespace {

// Fills a barcode table, then measures how long a sales invoice line takes to resolve one code
// under two company settings. The struct opens up the invoice test fixture so that main can drive
// its set-up, settings and SQL without the gtest runner. One lambda runs the same loop for both
// settings, in a new window each time, and adds to a shared count of lines that were really
// filled. If that count is wrong, the program fails and prints no times.
struct Ambiente : test::NotaVendaTest {
    void TestBody() override {}
    void prepara() { SetUp(); }
    void encerra() { TearDown(); }
    using test::NotaVendaTest::empresa;
    using test::NotaVendaTest::executa;
};

constexpr int kProdutos = 10000;
constexpr int kCodigosPorProduto = 100;

// Must give the same text as the LPAD calls in the seeding SQL: 789, the product in six digits,
// the sequence in four. Product 4211 with sequence 38 gives 7890042110038. If the widths differ,
// the lookups miss.
QString codigo(int produto, int seq) {
    return QStringLiteral("789%1%2").arg(produto, 6, 10, QLatin1Char('0')).arg(seq, 4, 10, QLatin1Char('0'));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    Ambiente amb;
    amb.prepara();
    amb.empresa("UTILIZA_NFE = '2', VERIFICA_ESTOQUE_PRODUTO_VENDA = '2', TIPO_CODIGO_BARRAS = 'Simples'");
    amb.executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)");
    amb.executa("UPDATE CAD_PESSOA SET CIDADE = 10 WHERE CADASTRO = 1");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE P INTEGER = 100; BEGIN WHILE (P < 100 + " + std::to_string(kProdutos) + ") DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "UNIDADE, REFERENCIA, TRIBUTO_ICMS, ALIQUOTA_ICMS, ALIQUOTA_IPI, CLASSIFICACAO_FISCAL, PRECO_VENDA, PRECO_CUSTO, "
        "CONTROLA_ESTOQUE, ESTOQUE, PIS_COFINS) VALUES (1, :P, '1', '1', 'PRODUTO ' || :P, 'UN', 'R' || :P, '000', 18, 5, "
        "'61091000', 12.9, 7.5, '2', 1000, '1'); P = P + 1; END END");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE P INTEGER = 100; DECLARE S INTEGER; BEGIN WHILE (P < 100 + " +
        std::to_string(kProdutos) + ") DO BEGIN S = 1; WHILE (S <= " + std::to_string(kCodigosPorProduto) +
        ") DO BEGIN INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, UNIDADE, "
        "UNIDADE_CONVERSAO, REFERENCIA, TAMANHO, COR) VALUES (1, :P, :S, '789' || LPAD(:P, 6, '0') || LPAD(:S, 4, '0'), "
        "'UN', 1, 'R' || :P, 'M', 'AZUL'); S = S + 1; END P = P + 1; END END");
    // Firebird does not refresh an index's stored selectivity as rows are inserted. Recomputing it
    // after the bulk load lets the optimizer plan with figures for the full table.
    amb.executa("SET STATISTICS INDEX IDX_COD_BARRA_IT_PRODUTO");

    modelo_documento_fiscal = QStringLiteral("NFe");
    serie_documento = QStringLiteral("1");
    numero_documento = 0;
    int colocados = 0;
    // Measures one barcode setting, stored before the window is created. With posta true, the post
    // falls inside the timed span and the line stays; with false, timing ends once the barcode is
    // set.
    const auto mede = [&](const char* tipo, bool posta, std::vector<double>& cpu, std::vector<double>& parede) {
        amb.empresa(std::string("UTILIZA_NFE = '2', VERIFICA_ESTOQUE_PRODUTO_VENDA = '2', TIPO_CODIGO_BARRAS = '") + tipo +
                    "'");
        Tfrmmov_nota_fiscal_venda j;
        j.show();
        QApplication::processEvents();
        db::ClientDataSet& nota = j.nota().cdsnota_fiscal_venda;
        nota.fieldByName("CLIENTE").setValue(1);
        nota.fieldByName("ESTADO_CLIENTE").setValue(QStringLiteral("SP"));
        nota.fieldByName("NATUREZA_OPERACAO_01").setValue(QStringLiteral("5102"));
        nota.fieldByName("NOTA_FISCAL_ENTRADA").setValue(QStringLiteral("1"));
        db::ClientDataSet& it = j.nota().cdsit_nota_venda_produto;
        for (int run = 0; run < 22; ++run) {
            it.append();
            it.fieldByName("SEQ").setValue(run + 1);
            it.fieldByName("CONVERSAO").setValue(1.0);
            it.fieldByName("NATUREZA_OPERACAO").setValue(QStringLiteral("5102"));
            // 4111 shares no factor with 10,000, so no product repeats within the loop. Runs 1, 2
            // and 3 take products 4211, 8322 and 2433 with sequences 38, 75 and 12, far apart in
            // the table.
            const int produto = 100 + (run * 4111) % kProdutos;
            const QString chave = codigo(produto, 1 + (run * 37) % kCodigosPorProduto);
            const double c = bench::CpuProcesso();
            const double p = bench::Parede();
            // Setting this text starts the lookup; nothing else in the loop fills the product and
            // total that are checked below.
            it.fieldByName("CODIGO_BARRA").setText(chave);
            if (posta) {
                it.post();
            }
            if (run > 0) {
                cpu.push_back((bench::CpuProcesso() - c) * 1000);
                parede.push_back((bench::Parede() - p) * 1000);
            }
            // Runs after the clocks have been read, so it adds nothing to the times. Warm-ups are
            // counted too.
            if (it.fieldByName("PRODUTO").asInteger() == produto && it.fieldByName("TOTAL").asFloat() > 0) {
                ++colocados;
            }
            if (!posta) {
                // Dropping the line keeps the invoice from growing between grade runs, whereas the
                // plain pass builds up to 22 posted lines.
                it.cancel();
            }
        }
        j.btnlimparClick();
        j.hide();
    };
    std::vector<double> simplesCpu, simplesPar, gradeCpu, gradePar;
    mede("Simples", true, simplesCpu, simplesPar);
    mede("Grade", false, gradeCpu, gradePar);
    amb.encerra();
    // Two passes of 22 runs give 44, so a change to the loop's run count has to be carried over
    // here.
    if (colocados != 44) {
        std::fprintf(stderr, "%d of 44 barcodes were placed\n", colocados);
        return 1;
    }
    std::printf("Plain barcode placed and its line posted, process (ms): %s (target 20)\n",
                bench::Texto(simplesCpu, "%.2f").c_str());
    std::printf("Plain barcode placed and its line posted, wall (ms):    %s\n", bench::Texto(simplesPar, "%.2f").c_str());
    std::printf("Grade barcode placed with its tax chain, process (ms):  %s (target 20)\n",
                bench::Texto(gradeCpu, "%.2f").c_str());
    std::printf("Grade barcode placed with its tax chain, wall (ms):     %s\n", bench::Texto(gradePar, "%.2f").c_str());
    return 0;
}
