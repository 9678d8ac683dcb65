// "Filtrar" of the billing of a period per product line over a year of 25,000 billed till
// receipts and 25,000 authorised invoices, two items each, 200 products in 20 lines, to the grid
// and its total (target 1 s). The database is the tests' (current-schema template, company 1,
// its administrator). Wall and process time, median of 5 runs after a warm-up; the total shown
// is checked against the database's own sum.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <vector>

using namespace zx;

namespace {

// Seeds a year of receipts and invoices with server-side blocks, asks the database for their sum,
// then opens the billing screen once and clicks its filter button six times. After every click the
// total on the form is compared with that sum, and one mismatch makes the process exit with 1
// before any timing is printed. The order matters: the environment is prepared before the seeding,
// the screens are registered before one is created by name, and the dialog is destroyed before the
// environment is shut down.
constexpr int kDocumentos = 25000;  // of each kind

// Finds a child widget by object name and type. findChild gives null when either does not match
// and the callers dereference the result at once, so the names passed must be the form's own.
template <class T>
T* controle(QDialog& j, const char* nome) {
    return j.findChild<T*>(QString::fromLatin1(nome));
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, because the constructor picks the platform
    // plugin; set later, it would have no effect and a display would be needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    pausa_final_barra_progresso = 0;
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20) DO BEGIN "
        "INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :I, 'LINHA ' || :I); "
        "I = I + 1; END END");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, LINHA_PRODUTO) "
        "VALUES (1, :I, 'PRODUTO ' || :I, MOD(:I, 20) + 1); I = I + 1; END END");
    amb.executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL) "
                "VALUES (1, '5.102', 'VENDA', '2')");
    const std::string n = std::to_string(kDocumentos);
    // 2024 has 366 days, so the day offset of 0 to 365 spans the whole year and starts over at I =
    // 366. For I = 1 the receipt is of 2 January, with product 2 at 11 - 0.5 + 0.25 = 10.75 and
    // product 8 at 5.55, 16.30 in all.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + n + ") DO BEGIN "
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, STATUS, TIPO_DOCUMENTO, "
        "NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) "
        "VALUES (1, '001', 2024, :I, DATEADD(MOD(:I, 366) DAY TO DATE '2024-01-01'), 'Faturado', 'RV', "
        "'X', 'X', 'X'); "
        "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, TOTAL, "
        "VALOR_DESCONTO_RATEADO, VALOR_JUROS_RATEADO, STATUS) "
        "VALUES (1, '001', 2024, :I, 1, MOD(:I, 200) + 1, 10 + MOD(:I, 90), 0.5, 0.25, 'Faturado'); "
        "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, TOTAL, "
        "VALOR_DESCONTO_RATEADO, VALOR_JUROS_RATEADO, STATUS) "
        "VALUES (1, '001', 2024, :I, 2, MOD(:I * 7, 200) + 1, 5.55, 0, 0, 'Faturado'); "
        "I = I + 1; END END");
    // Same spread of dates. For I = 1 the items are product 2 at 101 - 1 + 0.1 + 2 + 0 + 0.3 =
    // 102.40 and product 4 at 20, so every rateable column except the producer's changes the sum.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + n + ") DO BEGIN "
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, NATUREZA_OPERACAO_01) "
        "VALUES (1, 1, :I, DATEADD(MOD(:I, 366) DAY TO DATE '2024-01-01'), 'NFE Autorizada', '5.102'); "
        "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, TOTAL, "
        "VALOR_DESCONTO_RATEADO, VALOR_DESPESA_RATEADO, VALOR_FRETE_RATEADO, VALOR_PRODUTOR_RATEADO, "
        "VALOR_SEGURO_RATEADO) VALUES (1, 1, :I, 1, MOD(:I, 200) + 1, 100 + MOD(:I, 50), 1, 0.1, 2, 0, 0.3); "
        "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, TOTAL, "
        "VALOR_DESCONTO_RATEADO, VALOR_DESPESA_RATEADO, VALOR_FRETE_RATEADO, VALOR_PRODUTOR_RATEADO, "
        "VALOR_SEGURO_RATEADO) VALUES (1, 1, :I, 2, MOD(:I * 3, 200) + 1, 20, 0, 0, 0, 0, 0); "
        "I = I + 1; END END");
    double esperado = 0;
    {
        // The sum has no date filter, which agrees with the screen only while every seeded
        // document falls inside the period typed below. RDB$DATABASE holds a single row, so
        // exactly one result comes back.
        db::Statement st(amb.banco(),
                         "SELECT (SELECT SUM(TOTAL - VALOR_DESCONTO_RATEADO + VALOR_JUROS_RATEADO) FROM MOV_IT_CUPOM_FISCAL)"
                         " + (SELECT SUM(TOTAL - VALOR_DESCONTO_RATEADO + VALOR_DESPESA_RATEADO + VALOR_FRETE_RATEADO"
                         " + VALOR_PRODUTOR_RATEADO + VALOR_SEGURO_RATEADO) FROM MOV_IT_NOTA_VENDA_PRODUTO)"
                         " FROM RDB$DATABASE");
        st.execute();
        st.next();
        esperado = st.field(0).asDouble();
    }
    relatorios_vendas::registra_telas_relatorios_vendas();

    std::vector<double> par, cpu;
    bool certo = true;
    std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmcons_faturamento_periodo"));
    j->show();
    QCoreApplication::processEvents();
    // Both end days hold documents (I = 366 is on 1 January, I = 365 on 31 December), so a period
    // that left out either end would show a different total.
    controle<QLineEdit>(*j, "edtdata_inicial")->setText(QStringLiteral("01/01/2024"));
    controle<QLineEdit>(*j, "edtdata_final")->setText(QStringLiteral("31/12/2024"));
    for (int run = 0; run < 6; ++run) {
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        // click() runs the directly connected slots before it returns; the clocks and the total
        // read after it depend on the filter finishing inside the call.
        controle<QPushButton>(*j, "btnfiltrar")->click();
        if (run > 0) {  // the first warms the caches
            par.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        // Compared as formatted text with two decimals, so tiny binary remainders in the double do
        // not count as a difference. Once false, certo stays false for the remaining runs. The
        // untimed first run is checked too.
        certo = certo && controle<QLineEdit>(*j, "edttotal")->text() == ui::formataNumero(esperado, QStringLiteral(",0.00"));
    }
    // Copied now because the field dies with the dialog on the next line, while the error message
    // still needs the text.
    const QString mostrado = controle<QLineEdit>(*j, "edttotal")->text();
    j.reset();
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "the total shown (%s) is not the year's billing (%.2f)\n", mostrado.toUtf8().constData(),
                     esperado);
        return 1;
    }
    std::printf("billing per line of a year of %d receipts and %d invoices, target 1000 ms\n", kDocumentos,
                kDocumentos);
    std::printf("  wall ms:    %s\n", bench::Texto(par, "%.1f").c_str());
    std::printf("  process ms: %s\n", bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
