// The purchase invoice window: opening a stored invoice of 990 product lines by its number
// (target 300 ms), and saving a new invoice of 500 lines as "Lançada", with the stock, cost
// and row digests of its products (target 2 s). The window and database are the tests'
// (current-schema template, company 1, its administrator, the purchase tests' supplier and
// entry nature). Wall and process time, median of 10 runs after a warm-up.
#include "app/udm.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

// Times two actions of the purchase invoice window on the test database, then reads the results
// back. The struct turns the test fixture into a plain object that main sets up and tears down
// itself; gtest leaves TestBody pure virtual, hence the empty one. Main seeds products and one
// stored invoice, and both loops reuse a single window, clearing it before each run. Times are
// printed after the stored rows and stock have matched, so a refused save cannot pass for a quick
// one.
struct AmbienteCompra : test::NotaCompraTest {
    void TestBody() override {}
    void prepara() { SetUp(); }
    void encerra() { TearDown(); }
    using test::JanelaTest::executa;
    using test::JanelaTest::linhas;
    using test::NotaCompraTest::guardaNota;
};

// The seeding SQL and the final stock query spell out 1000 and 5000 as well, so a change to either
// constant has to be made there too.
constexpr int kPrimeiroProduto = 1000;
constexpr int kNotaGuardada = 5000;

// A new invoice of `linhas` lines as the header fields and the item panel leave it.
void preenche(Tfrmmov_nota_fiscal_compra& j, int numero_nota, int linhas) {
    db::ClientDataSet& c = j.nota().cdsnota_fiscal_compra;
    c.fieldByName("FORNECEDOR").setValue(db::Value(20));
    c.fieldByName("NUMERO_NOTA_FISCAL").setValue(db::Value(numero_nota));
    c.fieldByName("SERIE_NOTA_FISCAL").setValue(db::Value("1"));
    c.fieldByName("NATUREZA_OPERACAO").setValue(db::Value("1.102.01"));
    c.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(db::Value("55"));
    c.fieldByName("EMISSAO").setValue(db::Value(QDate::currentDate()));
    c.fieldByName("RECEBIMENTO").setValue(db::Value(QDate::currentDate()));
    db::ClientDataSet& it = j.nota().cdsit_nota_fiscal_compra;
    // Line i takes product 1000 + i - 1, so 500 lines use products 1000 to 1499; beyond 990 lines
    // the seeded products run out.
    for (int i = 1; i <= linhas; ++i) {
        it.append();
        it.fieldByName("SEQ").setValue(db::Value(i));
        it.fieldByName("PRODUTO").setValue(db::Value(kPrimeiroProduto + i - 1));
        it.fieldByName("DESCRICAO_PRODUTO").setValue(db::Value(QStringLiteral("PRODUTO %1").arg(i)));
        it.fieldByName("UNIDADE_PRODUTO").setValue(db::Value("UN"));
        it.fieldByName("NATUREZA_OPERACAO").setValue(db::Value("1.102.01"));
        it.fieldByName("QUANTIDADE").setValue(db::Value(3.0));
        it.fieldByName("VALOR").setValue(db::Value(12.5));
        it.fieldByName("TOTAL").setValue(db::Value(37.5));
        it.fieldByName("STATUS").setValue(c.fieldByName("STATUS").value());
        it.post();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform name while QApplication is constructed, so the variable has to be set
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    AmbienteCompra amb;
    amb.prepara();
    // Stock starts at 0, so the final check can read the stock of product 1000 as the sum of the
    // units launched.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1000; BEGIN WHILE (I < 1990) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO) "
        "VALUES (1, :I, '1', '1', 'PRODUTO ' || :I, 'UN', '2', 0, 0, 0); I = I + 1; END END");
    // Entry 5000 holds 990 launched lines.
    amb.guardaNota(kNotaGuardada, 77001, "1", "Lançada");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 990) DO BEGIN "
        "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, "
        "NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, STATUS) VALUES (1, 5000, :I, 999 + :I, 'PRODUTO ' || :I, 'UN', "
        "'1.102.01', 2, 10.5, 21, 'Lançada'); I = I + 1; END END");
    numero_documento = 0;
    Tfrmmov_nota_fiscal_compra j;
    j.show();
    QApplication::setActiveWindow(&j);
    QApplication::processEvents();
    auto* numero = j.findChild<QLineEdit*>(QStringLiteral("edtnumero"));

    std::vector<double> abrePar, abreCpu, gravaPar, gravaCpu;
    int linhas = 0;
    for (int run = 0; run < 11; ++run) {
        // The stored invoice typed into the number field and left.
        j.btnlimparClick();
        QApplication::processEvents();
        numero->setText(QString::number(kNotaGuardada));
        // QLineEdit::setText resets the modified flag, so it is set again by hand to make the
        // number look typed.
        numero->setModified(true);
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        j.edtnumeroExit();
        // Work that the exit handler leaves in the event queue still counts towards the opening
        // time.
        QApplication::processEvents();
        linhas = j.nota().cdsit_nota_fiscal_compra.recordCount();
        if (run > 0) {
            abrePar.push_back((bench::Parede() - p) * 1000);
            abreCpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
    }
    if (linhas != 990) {
        std::fprintf(stderr, "the stored invoice showed %d lines (expected 990)\n", linhas);
        return 1;
    }
    int gravadas = 0;
    for (int run = 0; run < 11; ++run) {
        j.btnlimparClick();
        QApplication::processEvents();
        // The lines are filled in before the clocks start, so the reading covers the save alone.
        // Numbers 80000 to 80010 lie above the stored invoice's 77001, which lets the final query
        // pick out these saves.
        preenche(j, 80000 + run, 500);
        test::Driver d(&j);
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        d.tecla(Qt::Key_F10);
        QApplication::processEvents();
        if (run > 0) {
            gravaPar.push_back((bench::Parede() - p) * 1000);
            gravaCpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        // Includes the warm-up, which also writes an invoice and moves stock; it ends at 11.
        gravadas = run + 1;
    }
    // Each save launched its lines once: 11 saves of 3 units, on top of the stored invoice's 2.
    const QStringList conferencia = amb.linhas(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA WHERE STATUS = 'Lançada' AND NUMERO_NOTA_FISCAL >= 80000), "
        "(SELECT COUNT(*) FROM MOV_IT_NOTA_FISCAL_COMPRA I JOIN MOV_NOTA_FISCAL_COMPRA N ON N.EMPRESA = I.EMPRESA "
        "AND N.NUMERO = I.NUMERO WHERE N.NUMERO_NOTA_FISCAL >= 80000 AND I.STATUS = 'Lançada'), "
        "(SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 1000) FROM RDB$DATABASE"));
    // In the order of the query's columns this is 11|5500|35, the stock being 11 × 3 + 2. Product
    // 1000 is on the first line of the stored invoice and of the saved ones.
    const QString esperado = QStringLiteral("%1|%2|%3").arg(gravadas).arg(gravadas * 500).arg(gravadas * 3 + 2);
    j.hide();
    // QStringList::value gives an empty string when there is no row, so an empty result also ends
    // as a mismatch.
    if (conferencia.value(0) != esperado) {
        std::fprintf(stderr, "saved invoices, lines and stock: %s (expected %s)\n", qPrintable(conferencia.value(0)),
                     qPrintable(esperado));
        return 1;
    }
    std::printf("Stored invoice of 990 lines opened, wall (ms): %s\n", bench::Texto(abrePar, "%.1f").c_str());
    std::printf("Stored invoice of 990 lines opened, process (ms): %s\n", bench::Texto(abreCpu, "%.1f").c_str());
    std::printf("New invoice of 500 lines saved as launched, wall (ms): %s\n", bench::Texto(gravaPar, "%.1f").c_str());
    std::printf("New invoice of 500 lines saved as launched, process (ms): %s\n", bench::Texto(gravaCpu, "%.1f").c_str());
    amb.encerra();
    return 0;
}
