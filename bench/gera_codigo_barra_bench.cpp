// The support window's internal barcodes for 100,000 products without one (half of them with a
// supplier), run from its menu (target 20 s). The database is the tests' (current-schema
// template, company 1, its administrator, prefix 20). Between runs the barcodes are taken off
// again; after each run every product must have exactly one, of 13 digits. Wall and process
// time of 3 runs, with the machine's load before and after.
#include "admin/telas_admin.h"
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/ubarra_progresso.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace gera_codigo_barra_bench {

// Fills the product table once, then three times empties the barcode table, opens the support
// window, triggers its menu entry with scripted answers and counts the rows that result. The
// session is loaded after the seeding and the window is registered before it is created by name. A
// run with wrong counts is reported and makes the exit code 1, but the later runs and the timings
// are still carried out and printed.
constexpr int kProdutos = 100'000;
constexpr int kRodadas = 3;

// Person 45 is deleted before being inserted, so the seeding works whether or not the template
// already has that number. The person precedes the products because odd ones refer to it: product
// 1 has supplier 45, product 2 has NULL.
void semeia(bench::AmbienteJanela& a) {
    a.executa("DELETE FROM CAD_PESSOA WHERE CADASTRO = 45");
    a.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (45, 'FORNECEDOR')");
    a.executa("UPDATE CAD_EMPRESA SET DIGITO_CODIGO_BARRA = 20 WHERE CADASTRO = 1");
    a.executa(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= " + std::to_string(kProdutos) +
        R"sql() DO
  BEGIN
    INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO,
      DESCRICAO, UNIDADE, FORNECEDOR)
    VALUES (1, :N, '1', '1', 'PRODUTO ' || :N, 'UN', IIF(MOD(:N, 2) = 1, 45, NULL));
    N = N + 1;
  END
END)sql");
}

// Gives the first column of the first row, or -1 when there is no row, a value that cannot be
// mistaken for a real count.
int conta(bench::AmbienteJanela& a, const std::string& sql) {
    db::Statement st(a.banco(), sql);
    st.execute();
    return st.next() ? st.field(0).asInteger() : -1;
}

// Reads the load averages Linux publishes under /proc; where the file cannot be opened it gives
// "?" and the benchmark goes on.
std::string carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toStdString() : std::string("?");
}

}  // namespace gera_codigo_barra_bench

int main(int argc, char** argv) {
    using namespace gera_codigo_barra_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double t0 = bench::Parede();
    semeia(a);
    // Comes after semeia, which changes the company's barcode digits, so that the session is
    // loaded with the new value.
    carrega_dados_sessao();
    std::printf("Seeding %d products: %.1f s\n", kProdutos, bench::Parede() - t0);
    admin::registra_tela_suporte();

    std::printf("load before: %s\n", carga().c_str());
    std::vector<double> parede, cpu;
    int falhas = 0;
    for (int r = 0; r < kRodadas; ++r) {
        // Every run starts with no product having a barcode; otherwise the second would find
        // nothing to do. The delete is outside the clock.
        a.executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA");
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmsuporte"));
        j->show();
        auto* acao = j->findChild<QAction*>(
            QStringLiteral("N2216Gerarcdigosdebarrasdeusointernoparaosprodutosqueaindanopos"));
        // Without this check a renamed or disabled entry would crash or time nothing at all.
        if (!acao || !acao->isEnabled()) {
            std::fprintf(stderr, "the internal barcode entry is not available\n");
            return 1;
        }
        // Queued before trigger(), since nobody is there to answer a question while the action
        // runs.
        test::messages().answers = {true, true};
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        acao->trigger();
        parede.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - c);
        j.reset();
        // The two counts work together. This one shows that each product has a well-formed barcode
        // at SEQ 1, the next that there are no further rows: one product with a second barcode
        // would leave certos at 100,000 but make linhas 100,001.
        const int certos = conta(
            a,
            "SELECT COUNT(DISTINCT PRODUTO) FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = 1 "
            "AND SEQ = 1 AND CHAR_LENGTH(CODIGO_BARRA) = 13 AND CODIGO_BARRA STARTING WITH '20'");
        const int linhas = conta(a, "SELECT COUNT(*) FROM CAD_IT_PRODUTO_CODIGO_BARRA");
        if (certos != kProdutos || linhas != kProdutos) {
            std::fprintf(stderr, "run %d: %d products right, %d rows\n", r + 1, certos, linhas);
            for (const auto& m : test::messages().shown) {
                std::fprintf(stderr, "  %s\n", m.text.toStdString().c_str());
            }
            ++falhas;
        }
        // Emptied so that a later failing run lists only its own messages.
        test::messages().shown.clear();
    }
    std::printf("load after: %s\n", carga().c_str());
    a.encerra();
    std::printf("Internal barcodes for %d products without one, target 20 s\n", kProdutos);
    std::printf("  wall s:    %s\n", bench::Texto(parede, "%.2f").c_str());
    std::printf("  process s: %s\n", bench::Texto(cpu, "%.2f").c_str());
    return falhas ? 1 : 0;
}
