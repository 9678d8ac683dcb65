// The report window family under load: a path A member merging 100,000 rows into tbtemp by
// key (20,000 customers, rows in scattered order), and a 10,000-row report on the standard
// page until its preview shows the first page. Processor time, 5 runs each.
#include "forms/relatorio.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "platform/report/preview_window.h"
#include "platform/report/row_source.h"

#include <QApplication>

#include <cstdio>

using namespace zx;

namespace {

// The base class takes its declaration in the initialiser, so a lambda called on the spot fills it
// in before any part of this class exists.
class Mescla : public forms::JanelaRelatorio {
public:
    Mescla() : JanelaRelatorio([] {
        forms::DeclaracaoRelatorio d;
        d.tela = QStringLiteral("frmrel_bench");
        d.caminho = forms::Caminho::A;
        d.grade = true;
        return d;
    }()) {}
    // Keys are scattered without randomness: 7919 shares no factor with 20,000, so each run of
    // 20,000 rows visits every key once, starting 1, 7920, 15839, 3758. With 100,000 rows each key
    // is merged five times. The LL suffix does the product in 64 bits, so a larger row count does
    // not overflow it.
    void roda(int linhas, int chaves) {
        btnlimparClick();
        for (int i = 0; i < linhas; ++i) {
            const int chave = static_cast<int>((i * 7919LL) % chaves) + 1;
            mescla("CLIENTE", chave);
            db::Field& total = tbtemp().fieldByName("TOTAL");
            // Adds to what the row already holds, so later visits to a key accumulate; both the
            // step and the sum are rounded.
            total.setValue(arredonda(total.asFloat() + arredonda(1.2345)));
            tbtemp().post();
        }
    }

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"CLIENTE", db::ColumnInfo::Type::Integer});
        t.addFieldDef({"NOME", db::ColumnInfo::Type::String, 80});
        t.addFieldDef({"TOTAL", db::ColumnInfo::Type::Float});
        // The active index is on the same field that roda merges by.
        t.addIndex("IDXCLIENTE", "CLIENTE");
        t.setIndexName("IDXCLIENTE");
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);

    std::vector<double> mescla;
    for (int run = 0; run < 5; ++run) {
        // A new window for each run, built before the clock starts, so its construction is not
        // counted.
        Mescla j;
        const double t = bench::CpuProcesso();
        j.roda(100'000, 20'000);
        mescla.push_back(bench::CpuProcesso() - t);
        // One row per key proves that repeated keys were merged and not appended.
        if (j.tbtemp().recordCount() != 20'000) {
            std::fprintf(stderr, "wrong row count %d\n", j.tbtemp().recordCount());
            return 1;
        }
    }
    std::printf("path A merge of 100,000 rows by key (s): %s\n", bench::Texto(mescla).c_str());

    // The rows are built once, outside the clock, and shared by the five preview runs.
    db::ClientDataSet ds;
    ds.addFieldDef({"NUMERO", db::ColumnInfo::Type::Integer});
    ds.addFieldDef({"NOME", db::ColumnInfo::Type::String, 80});
    ds.addFieldDef({"TOTAL", db::ColumnInfo::Type::Float});
    ds.createDataSet();
    for (int i = 1; i <= 10'000; ++i) {
        ds.append();
        ds.fieldByName("NUMERO").setValue(i);
        ds.fieldByName("NOME").setValue(QStringLiteral("CLIENTE %1").arg(i % 300));
        ds.fieldByName("TOTAL").setValue(i * 1.25);
        ds.post();
    }
    const std::vector<forms::ColunaRelatorio> colunas = {
        {QStringLiteral("Número"), "NUMERO", 70, report::Align::Right},
        {QStringLiteral("Cliente"), "NOME", 300},
        {QStringLiteral("Total"), "TOTAL", 100, report::Align::Right, QStringLiteral(",0.00"), true}};
    std::vector<double> previa;
    int paginas = 0;
    for (int run = 0; run < 5; ++run) {
        const double t = bench::CpuProcesso();
        auto r = forms::pagina_padrao(colunas, false, 4);
        auto linhas = forms::linhas_relatorio(ds);
        // The page keeps a bare pointer to the row source. Both are declared before the window, so
        // they are destroyed after it and stay valid while it paints.
        r->source = linhas.get();
        report::PreviewWindow janela(report::Job{{r.get()}, {}});
        janela.show();
        // Runs the pending show and paint events inside the timed stretch.
        app.processEvents();
        previa.push_back(bench::CpuProcesso() - t);
        paginas = janela.pageCount();
    }
    std::printf("path C 10,000 rows, first preview page (s, %d pages): %s\n", paginas,
                bench::Texto(previa).c_str());
    return 0;
}
