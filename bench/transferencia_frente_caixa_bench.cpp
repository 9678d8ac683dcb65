// The till's day moved to a server holding 1,000,000 coupons of other tills (target 30 s):
// 2,000 coupons of 10 items with their payment rows, 600 card sales with three instalment
// titles of the customer and three of the card operator, 50 cheques with their settlements,
// 100 management-report rows and one Z reduction of 10 lines. The databases are the tests'
// (current-schema templates, company 1, till "007"); every run carries a day of the same shape,
// under a year of its own. Wall and process time of the transfer.
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/ui/message_driver.h"
#include "sales/frente_caixa_teste.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A message would wait for a click: it is printed instead, and the run counts as failed.
struct MensagensBench : zx::ui::MessageDriver {
    bool present(const zx::ui::MessageRequest& r) override {
        std::fprintf(stderr, "%s\n", qUtf8Printable(r.text));
        return false;
    }
};

// Lets main use the test fixture without a test runner. TestBody is pure virtual in GoogleTest and
// needs a body before the type can be instantiated; SetUp and TearDown are protected there, hence
// the two wrappers. As no runner calls them, main must call prepara() before any other use and
// encerra() at the end.
struct AmbienteCaixa : zx::test::FrenteCaixaVendaTest {
    void TestBody() override {}
    void prepara() { SetUp(); }
    void encerra() { TearDown(); }
    using zx::test::FrenteCaixaVendaTest::executa;
    using zx::test::FrenteCaixaVendaTest::executaCaixa;
    using zx::test::FrenteCaixaVendaTest::linhas;
    using zx::test::FrenteCaixaVendaTest::linhasCaixa;
};

// The day of year `ano`: each run's keys are its own, so what the server holds from the runs
// before stays in place.
void preenche_dia(AmbienteCaixa& a, int ano) {
    // One block builds the whole day inside the engine, with no round trip per row. Documents 1 to
    // 2000 are 'RV' with ten items and one payment; 2001 to 2100 are 'RG' with neither. The
    // amounts agree: 10 items of 2.50 make the 25 of the coupon and of its payment. The titles of
    // customers 10 and 20 differ only in CLIENTE. Documents 601 to 650 take cheques 1 to 50 (N -
    // 600), and their titles have balance 0 because the settlement pays all 25. Cheque and Z
    // reduction numbers carry no year and repeat in each run.
    std::string sql(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (N <= 2100) DO "
        "BEGIN "
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, "
        "TIPO_DOCUMENTO, "
        "CLIENTE, EMISSAO, HORA, TOTAL_CUPOM_FISCAL, NUMERO_SERIE_CRIPTOGRAFADO, "
        "EMISSAO_CRIPTOGRAFADO, "
        "TIPO_DOCUMENTO_CRIPTOGRAFADO, STATUS) VALUES (1, '007', ANO_DIA, :N, :N, "
        "IIF(:N > 2000, 'RG', 'RV'), 10, 'ANO_DIA-03-01', '10:00:00', 25, 'S', 'E', 'T', "
        "'Faturado'); "
        "IF (N <= 2000) THEN BEGIN S = 1; WHILE (S <= 10) DO BEGIN "
        "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
        "VALOR, "
        "TOTAL, STATUS) VALUES (1, '007', ANO_DIA, :N, :S, 5, 1, 2.5, 2.5, 'Faturado'); S = S + 1; "
        "END "
        "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
        "CONDICAO_PAGAMENTO, "
        "VALOR, VALOR_RECEBIDO) VALUES (1, '007', ANO_DIA, :N, 1, 25, 25); END "
        "IF (N <= 600) THEN BEGIN S = 1; WHILE (S <= 3) DO BEGIN "
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA, "
        "EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, '007', 'CF', 10, :N, "
        "'ANO_DIA', :S, "
        "'ANO_DIA-03-01', 'ANO_DIA-04-01', 8.33, 8.33, :N); "
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA, "
        "EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, '007', 'CF', 20, :N, "
        "'ANO_DIA', :S, "
        "'ANO_DIA-03-01', 'ANO_DIA-04-01', 8.33, 8.33, :N); S = S + 1; END END "
        "IF (N > 600 AND N <= 650) THEN BEGIN "
        "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, VALOR, STATUS) VALUES (1, :N - "
        "600, 10, "
        "25, 'Pendente'); "
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA, "
        "EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, '007', 'CF', 10, :N, "
        "'ANO_DIA', 1, "
        "'ANO_DIA-03-01', 'ANO_DIA-03-01', 25, 0, :N); "
        "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA, SEQ, "
        "DATA_PAGAMENTO, VALOR_PAGO, CHEQUE_RECEBIDO) VALUES (1, '007', 'CF', 10, :N, 'ANO_DIA', "
        "1, "
        "1, "
        "'ANO_DIA-03-01', 25, :N - 600); END "
        "N = N + 1; END "
        "INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, NUMERO_SERIE_IMPRESSORA_FISCAL, "
        "DATA_MOVIMENTO, VENDA_BRUTA) VALUES (1, 1, 'EP01', 'ANO_DIA-03-01', 50000); "
        "S = 1; WHILE (S <= 10) DO BEGIN INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, "
        "NUMERO, SEQ, "
        "ALIQUOTA, TOTAL, TOTALIZADOR_PARCIAL) VALUES (1, 1, :S, 17, 5000, 'T' || :S); S = S + 1; "
        "END END");
    // The year appears as a number, inside date literals and as the title series, so it is
    // replaced in the text: for 2030, 'ANO_DIA-03-01' becomes '2030-03-01'. Searching again from
    // the start ends because the digits put in never contain the mark, whose length is the 7
    // below.
    for (std::string::size_type i = sql.find("ANO_DIA"); i != std::string::npos;
         i = sql.find("ANO_DIA")) {
        sql.replace(i, 7, std::to_string(ano));
    }
    // executaCaixa writes to the till's database, while executa writes to the server's; the day
    // must start on the till for the transfer to have something to move.
    a.executaCaixa(sql);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    AmbienteCaixa a;
    a.prepara();
    // Installed after prepara(), so that this driver is the one in place when the transfers run.
    zx::ui::setMessageDriver(std::make_unique<MensagensBench>());
    // Any pause left at the end of the progress bar would be counted in the wall time of the
    // transfer.
    zx::pausa_final_barra_progresso = 0;
    // The server gets the records that the day's rows refer to: customer 10, card operator 20,
    // product 5 and payment condition 1. Changing one of these codes means changing it in
    // preenche_dia as well.
    a.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')");
    a.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (20, 'OPERADORA')");
    a.executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'PARAFUSO')");
    a.executa(
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, "
        "'DINHEIRO')");
    a.executaCaixa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')");
    // Tills 001-004, years 2025 and 2026.
    a.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000000) DO BEGIN "
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, "
        "TIPO_DOCUMENTO, "
        "CLIENTE, STATUS, EMISSAO, HORA, TOTAL_CUPOM_FISCAL, NUMERO_SERIE_CRIPTOGRAFADO, "
        "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '00' || (MOD(:I, 4) + 1), "
        "2025 + MOD(:I / 4, 2), :I / 8 + 1, :I + 1, 'RV', 10, 'Faturado', "
        "DATEADD(MOD(:I, 3000) DAY TO DATE '2018-01-01'), '10:00:00', 10, 'X', 'X', 'X'); "
        "I = I + 1; END END");

    // Stays false once a run fails: the && below then skips the later counts, though the remaining
    // runs are still timed.
    bool certo = true;
    std::vector<double> parede, cpu;
    for (int run = 0; run < 3; ++run) {
        // Gives 2030, 2031 and 2032, clear of the 2025 and 2026 of the seeded coupons, so the
        // count by year below sees the rows of one run.
        const int ano = 2030 + run;
        // Filled before the clocks are read, so creating the day is not part of the measured time.
        preenche_dia(a, ano);
        const double p = bench::Parede();
        const double t = bench::CpuProcesso();
        zx::dm_frente_caixa->transfere_dados_servidor();
        // Both clocks are read before the checks, which keeps the counting queries out of the
        // result. All three runs are kept, the first included.
        parede.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - t);
        // A run passes when no write error was flagged, the server holds the 2100 documents of
        // this year (2000 'RV' plus 100 'RG') and the till has no coupon items left. The item
        // count has no year filter, so the 20,000 items just created must be gone, along with
        // those of earlier runs. Titles, cheques and the Z reduction are not counted here. If the
        // size of the day changes in preenche_dia, the "2100" must change with it.
        certo =
            certo && !zx::erro_gravacao &&
            a.linhas(QStringLiteral(
                         "SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE CAIXA = '007' AND ANO = %1")
                         .arg(ano)) == QStringList{QStringLiteral("2100")} &&
            a.linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL")) ==
                QStringList{QStringLiteral("0")};
    }
    // The times are printed before the verdict, so they appear for a failed run too; the exit code
    // tells whether they count.
    std::printf("till day to the server, wall (s): %s\n", bench::Texto(parede, "%.2f").c_str());
    std::printf("till day to the server, process (s): %s\n", bench::Texto(cpu, "%.2f").c_str());
    // Called ahead of the check so that the fixture is torn down on the failing path as well.
    a.encerra();
    if (!certo) {
        std::fprintf(stderr, "a run did not carry the whole day\n");
        return 1;
    }
    return 0;
}
