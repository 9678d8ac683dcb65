// The support window's bulk import of product data (2.2.11): a 50,000-row sheet of general
// data onto a catalogue of 100,000 products, each row giving a unit, a description, a price
// with both marks and a barcode the product lacks (target 30 s). The database is the tests'
// (current-schema template, company 1, its administrator). Each run writes other descriptions
// and prices; every row's product is checked after each run. Wall and process time of 3 runs.
#include "admin/telas_admin.h"
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace produto_planilha_bench {

// The sheet takes the odd codes 1, 3, 5 and so on, one a row, so kProdutos must be at least twice
// kLinhas less one: row 50,000 names product 99,999.
constexpr int kProdutos = 100'000;
constexpr int kLinhas = 50'000;
constexpr int kRodadas = 3;

// Seeds by a loop run inside the server. Products start with unit 'UN' and price 1, values the
// sheet never writes, so a product the import skipped cannot pass the check in main.
void semeia(bench::AmbienteJanela& a) {
    a.executa("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= " +
              std::to_string(kProdutos) + R"sql() DO
  BEGIN
    INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO,
      ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, UNIDADE, PRECO_VENDA, REFERENCIA)
    VALUES (1, :N, '1', '1', 'PRODUTO ' || :N, 'UN', 1, 'REF' || :N);
    N = N + 1;
  END
END)sql");
}

// Every other product, its code with the thousands point as some sheets carry it.
QString planilha(const QString& pasta, int rodada) {
    // The name is the same in each run and the file is truncated, so a run replaces the sheet of
    // the one before.
    const QString caminho = pasta + QStringLiteral("/gerais.csv");
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray b = "Produto;Ref;Barras;Unid;Descricao;x;y;Subgrupo;Linha;Preco\r\n";
    for (int i = 0; i < kLinhas; ++i) {
        const int produto = 2 * i + 1;
        QString codigo = QString::number(produto);
        // Codes stay below 1,000,000, so one point is enough: 999 stays as it is, 12345 becomes
        // 12.345.
        if (produto >= 1000) {
            codigo.insert(codigo.size() - 3, QLatin1Char('.'));
        }
        // Product 12345 in run 1 gets barcode 7800000123451 and price 2.345,45. The run is added
        // to ten times the code, so barcodes differ between runs and between products. Four empty
        // columns stand between description and price, as in the header, and the apostrophe in the
        // description must survive the writing to the database.
        b += QStringLiteral("%1;;%2;CX;DESCRIÇÃO %3 D'ÁGUA RODADA %4;;;;;%5.%6,%7\r\n")
                 .arg(codigo)
                 .arg(7800000000000LL + produto * 10 + rodada)
                 .arg(produto)
                 .arg(rodada)
                 .arg(1 + rodada)
                 .arg(produto % 1000, 3, 10, QLatin1Char('0'))
                 .arg(produto % 100, 2, 10, QLatin1Char('0'))
                 .toUtf8();
    }
    // The destructor of f closes the file on return, so the sheet is whole on disk before the
    // window opens it.
    f.write(b);
    return caminho;
}

// Returns the first column of the first row, or -1 without a row, which no expected count equals.
int conta(bench::AmbienteJanela& a, const std::string& sql) {
    db::Statement st(a.banco(), sql);
    st.execute();
    return st.next() ? st.field(0).asInteger() : -1;
}

}  // namespace produto_planilha_bench

int main(int argc, char** argv) {
    using namespace produto_planilha_bench;
    // Must come before the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double t0 = bench::Parede();
    semeia(a);
    std::printf("Seeding %d products: %.1f s\n", kProdutos, bench::Parede() - t0);
    admin::registra_tela_suporte();
    QTemporaryDir pasta;

    std::vector<double> parede, cpu;
    int falhas = 0;
    for (int r = 0; r < kRodadas; ++r) {
        // The sheet is built and the window created before the clocks start, so neither counts in
        // the times.
        const QString arquivo = planilha(pasta.path(), r);
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmsuporte"));
        j->show();
        // The action belongs to the window and is gone after j.reset().
        auto* acao = j->findChild<QAction*>(QStringLiteral("N2211Atualizarosubgrupodosprodutos1"));
        if (!acao || !acao->isEnabled()) {
            std::fprintf(stderr, "the product data entry is not available\n");
            return 1;
        }
        // The replies are laid out anew in each run, before the trigger that uses them.
        test::messages().answers = {true};
        // The general sheet; the tax sheet's dialog cancelled.
        test::messages().files = {arquivo, QString()};
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        acao->trigger();
        parede.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - c);
        // The window is destroyed after the clocks are read and before the database is counted.
        j.reset();
        const std::string rodada = std::to_string(r);
        // Works out the price again from the code: product 12345 in run 1 gives 2000 + 345 + 45 /
        // 100e0 = 2345.45. The e0 keeps the division from being an integer one, which would drop
        // the cents, and the tolerance absorbs the floating point error. The description must end
        // in this run's number, so text left by an earlier run does not count. Barcodes pile up,
        // one a product and run, hence SEQ = r + 1.
        const int certos = conta(
            a,
            "SELECT COUNT(*) FROM CAD_PRODUTO P WHERE P.EMPRESA = 1 AND MOD(P.CADASTRO, 2) = 1 "
            "AND P.UNIDADE = 'CX' AND P.DESCRICAO LIKE '%RODADA " +
                rodada +
                "' "
                "AND ABS(P.PRECO_VENDA - (" +
                std::to_string(1 + r) +
                "000 + MOD(P.CADASTRO, 1000) "
                "+ MOD(P.CADASTRO, 100) / 100e0)) < 0.001 "
                "AND EXISTS (SELECT 1 FROM CAD_IT_PRODUTO_CODIGO_BARRA B WHERE B.EMPRESA = 1 AND "
                "B.PRODUTO = P.CADASTRO AND B.SEQ = " +
                std::to_string(r + 1) + ")");
        const int barras =
            conta(a, "SELECT COUNT(*) FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = 1");
        // The total must be 50,000, then 100,000, then 150,000. It catches surplus barcodes, which
        // the EXISTS above would let pass.
        if (certos != kLinhas || barras != kLinhas * (r + 1)) {
            std::fprintf(stderr, "run %d: %d of %d products right, %d barcodes\n", r + 1, certos,
                         kLinhas, barras);
            for (const auto& m : test::messages().shown) {
                std::fprintf(stderr, "  %s\n", m.text.toStdString().c_str());
            }
            // A wrong run does not stop the others: the times are still printed, and the exit code
            // becomes 1.
            ++falhas;
        }
        // Cleared so that a later failure lists its own messages alone.
        test::messages().shown.clear();
    }
    a.encerra();
    std::printf("Product data of %d sheet rows onto %d products, target 30 s\n", kLinhas,
                kProdutos);
    std::printf("  wall s:    %s\n", bench::Texto(parede, "%.2f").c_str());
    std::printf("  process s: %s\n", bench::Texto(cpu, "%.2f").c_str());
    return falhas ? 1 : 0;
}
