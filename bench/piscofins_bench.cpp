// The support window's PIS/COFINS recomputation of purchases over 20,000 invoices of a month
// with 100,000 items (five each, natures generating both taxes, PIS only or neither; one
// invoice in ten a freight bill), run from its menu with the dates typed into the prompt
// (target 30 s). The database is the tests' (current-schema template, company 1, its
// administrator). Each run takes other company rates, so every generating item is written
// again; every item's PIS is checked after each run. Wall and process time of 3 runs.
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

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace piscofins_bench {

constexpr int kNotas = 20'000;
constexpr int kItensPorNota = 5;
constexpr int kRodadas = 3;

// Items' totals 10.00 to 109.00 with an IPI of a tenth of the whole units; natures by SEQ.
void semeia(bench::AmbienteJanela& a) {
    a.executa(
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, GERA_CREDITO_DEBITO_PIS, "
        "GERA_CREDITO_DEBITO_COFINS) VALUES (1, '1102', '2', '2')");
    a.executa(
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, GERA_CREDITO_DEBITO_PIS, "
        "GERA_CREDITO_DEBITO_COFINS) VALUES (1, '1556', '2', '1')");
    a.executa(
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, GERA_CREDITO_DEBITO_PIS, "
        "GERA_CREDITO_DEBITO_COFINS) VALUES (1, '1949', '1', '1')");
    a.executa("EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (N <= " +
              std::to_string(kNotas) + R"sql() DO
  BEGIN
    INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, TIPO_NOTA_FISCAL, NATUREZA_OPERACAO,
      TOTAL_NOTA, RECEBIMENTO)
    VALUES (1, :N, IIF(MOD(:N, 10) = 0, 'Conhecimento de Frete', 'Nota Fiscal'), '1102',
      500, DATEADD(MOD(:N, 28) DAY TO DATE '2024-03-01'));
    S = 1;
    WHILE (S <= )sql" + std::to_string(kItensPorNota) +
              R"sql() DO
    BEGIN
      INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, TOTAL, VALOR_IPI,
        NATUREZA_OPERACAO)
      VALUES (1, :N, :S, 10 + MOD(:N * 7 + :S, 100), MOD(:N + :S, 10) / 10.0,
        IIF(:S <= 3, '1102', IIF(:S = 4, '1556', '1949')));
      S = S + 1;
    END
    N = N + 1;
  END
END)sql");
}

int conta(bench::AmbienteJanela& a, const std::string& sql) {
    db::Statement st(a.banco(), sql);
    st.execute();
    return st.next() ? st.field(0).asInteger() : -1;
}

std::function<void(test::Driver&)> data(const char* texto) {
    return [texto](test::Driver& p) {
        p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(texto));
        p.clica(QStringLiteral("btnok"));
    };
}

}  // namespace piscofins_bench

int main(int argc, char** argv) {
    using namespace piscofins_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double t0 = bench::Parede();
    semeia(a);
    std::printf("Seeding %d purchase invoices with %d items: %.1f s\n", kNotas,
                kNotas * kItensPorNota, bench::Parede() - t0);
    admin::registra_tela_suporte();

    std::vector<double> parede, cpu;
    int falhas = 0;
    for (int r = 0; r < kRodadas; ++r) {
        // Other rates each run: every generating item takes new values.
        const std::string pis = "1.6" + std::to_string(5 + r);
        a.executa("UPDATE CAD_EMPRESA SET ALIQUOTA_PIS = " + pis + ", ALIQUOTA_COFINS = 7.6" +
                  std::to_string(r) + " WHERE CADASTRO = 1");
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmsuporte"));
        j->show();
        auto* acao =
            j->findChild<QAction*>(QStringLiteral("mncalcular_piscofins_entrada_conforme_cfop"));
        if (!acao || !acao->isEnabled()) {
            std::fprintf(stderr, "the purchase PIS/COFINS entry is not available\n");
            return 1;
        }
        test::messages().answers = {true, true, true};
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        const QStringList abertas = test::comJanelas([acao] { acao->trigger(); },
                                                     {data("01032024"), data("31032024")});
        parede.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - c);
        j.reset();
        // Items of natures 1102 and 1556 (four of five) carry the run's PIS rate and a PIS of
        // their base at it; those of 1949 none.
        const int certos = conta(
            a, "SELECT COUNT(*) FROM MOV_IT_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1 AND ("
               "(NATUREZA_OPERACAO <> '1949' AND ABS(ALIQUOTA_PIS - " + pis + ") < 0.001 "
               "AND ABS(BASE_PIS - TOTAL - VALOR_IPI) < 0.001 "
               "AND ABS(VALOR_PIS - BASE_PIS * " + pis + " / 100) < 0.006) OR "
               "(NATUREZA_OPERACAO = '1949' AND BASE_PIS = 0 AND VALOR_PIS = 0))");
        if (abertas.size() != 2 || certos != kNotas * kItensPorNota) {
            std::fprintf(stderr, "run %d: %d prompts, %d of %d items right\n", r + 1,
                         static_cast<int>(abertas.size()), certos, kNotas * kItensPorNota);
            for (const auto& m : test::messages().shown) {
                std::fprintf(stderr, "  %s\n", m.text.toStdString().c_str());
            }
            ++falhas;
        }
        test::messages().shown.clear();
    }
    a.encerra();
    std::printf("PIS/COFINS of %d purchase invoices with %d items recomputed, target 30 s\n",
                kNotas, kNotas * kItensPorNota);
    std::printf("  wall s:    %s\n", bench::Texto(parede, "%.2f").c_str());
    std::printf("  process s: %s\n", bench::Texto(cpu, "%.2f").c_str());
    return falhas ? 1 : 0;
}
