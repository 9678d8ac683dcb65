// "Gravar" of the price change of a line of 5,000 products, each product in its own transaction
// with its audit row and row hash (target 10 s). The database is the tests' (current-schema
// template, company 1, its administrator). Wall and process time, median of 3 runs; every
// product's new price is checked.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "stock/umov_alteracao_preco_produto_por_grupo_subgrupo_linha.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <vector>

using namespace zx;

namespace {

// Each run puts the old price back, fills and filters the window through its named controls, and
// times the one click that saves. A query made after the clock stops then counts the new prices. A
// wrong count in one run makes the whole program exit with 1, and no figures are printed.
constexpr int kProdutos = 5000;

// T has to match the control's class as well as its name, since findChild returns null otherwise
// and the callers use the result at once.
template <class T>
T* controle(QDialog& j, const char* nome) {
    return j.findChild<T*>(QString::fromLatin1(nome));
}

}  // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen when QApplication is built, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    amb.executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'GERAL')");
    // The 5000 in this loop has to equal kProdutos, which the final count is compared with.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5000) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_CUSTO, PRECO_VENDA, "
        "LINHA_PRODUTO) VALUES (1, :I, 'PRODUTO ' || :I, 'UN', 8, 10, 1); I = I + 1; END END");
    estoque::registra_alteracao_preco_grupo();

    std::vector<double> par, cpu;
    bool certo = true;
    for (int run = 0; run < 3; ++run) {
        // Without this reset a second run would raise 11 to 12.10, and the check for 11 would find
        // no product.
        amb.executa("UPDATE CAD_PRODUTO SET PRECO_VENDA = 10");
        std::unique_ptr<QDialog> j =
            criaTela(QStringLiteral("frmmov_alteracao_preco_produto_por_grupo_subgrupo_linha"));
        j->show();
        QCoreApplication::processEvents();
        controle<QLineEdit>(*j, "edtlinha_produto")->setText(QStringLiteral("1"));
        controle<QRadioButton>(*j, "rgopcao_reajuste1")->click();
        controle<QLineEdit>(*j, "edtpercentual_reajuste")->setText(QStringLiteral("10"));
        controle<QPushButton>(*j, "btnfiltrar")->click();
        // The scripted answers have to be in place before the click that uses them.
        test::messages().answers = {true, false};
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        controle<QPushButton>(*j, "btngravar")->click();
        par.push_back((bench::Parede() - p) * 1000);
        cpu.push_back((bench::CpuProcesso() - c) * 1000);
        // 10 raised by 10 percent is 11, so the count must be 5000.
        db::Statement st(amb.banco(), "SELECT COUNT(*) FROM CAD_PRODUTO WHERE PRECO_VENDA = 11");
        st.execute();
        certo = certo && st.next() && st.field(0).asInteger() == kProdutos;
    }
    // The environment is torn down before the result is judged, so a failed check cleans up too.
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "not every product got its new price\n");
        return 1;
    }
    std::printf("price change of a line of %d products, target 10000 ms\n", kProdutos);
    std::printf("  wall ms:    %s\n", bench::Texto(par, "%.1f").c_str());
    std::printf("  process ms: %s\n", bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
