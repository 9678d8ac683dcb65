// The payables of 100,000 titles of 2,000 suppliers as they stood on a past day, rebuilt from
// 200,000 settlements (cash, cleared and pending issued cheques), from "Filtrar" until printed to
// a PDF file (target 5 s) and from "Gerar Arquivo CSV" until the file is written (target 5 s);
// the computation alone and the first preview page apart. The window and database are the
// tests' (current-schema template, company 1). Wall and process time of 5 runs each.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace titulos_retroativos_bench {

constexpr int kTitulosRetro = 100'000;
constexpr int kFornecedoresRetro = 2'000;
const QString kTelaRetro =
    QStringLiteral("frmrel_contas_pagar_retroativo_por_fornecedor_detalhado");

// Title T of supplier 1 + T MOD 2000 was issued on day T MOD 360 of 2024 for 100 + T MOD 900.
// Its first settlement, in cash, paid a quarter of it on the day of issue plus 20 (before the
// reference day 31/12/2024 or in January); the second paid the rest by cheque T for even T,
// cleared in 2025 when T MOD 4 = 0 and pending otherwise, and in cash in 2025 for odd T.
void lancamentos(bench::AmbienteJanela& a) {
    a.executa("EXECUTE BLOCK AS DECLARE F INTEGER = 1; BEGIN WHILE (F <= " +
              std::to_string(kFornecedoresRetro) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (:F, 'FORNECEDOR ' || (90000 - :F), '2');
    F = F + 1;
  END
END)sql");
    a.executa(
        "EXECUTE BLOCK AS DECLARE T INTEGER = 1; DECLARE V DOUBLE PRECISION; DECLARE E DATE; "
        "DECLARE F INTEGER; BEGIN WHILE (T <= " +
        std::to_string(kTitulosRetro) + R"sql() DO
  BEGIN
    V = 100 + MOD(:T, 900);
    E = DATE '2024-01-01' + MOD(:T, 360);
    F = 1 + MOD(:T, 2000);
    INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR,
      SALDO, REFERENCIA, OBSERVACAO, NAO_GERA_FLUXO_FINANCEIRO)
    VALUES (1, 'DP', :F, :T, '1', 1, :E, :E + 30, :V, 0, 'NF ' || :T || '; LOTE', 'OBS ' || MOD(:T, 77), '1');
    INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, DATA_PAGAMENTO,
      VALOR_PAGO, DESCONTO_CONCEDIDO, JUROS_PAGO)
    VALUES (1, 'DP', :F, :T, '1', 1, 1, :E + 20, :V / 4, 0, 0);
    IF (MOD(:T, 2) = 0) THEN
    BEGIN
      INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, NUMERO_CHEQUE, FORNECEDOR, STATUS, DATA_BAIXA, VALOR)
      VALUES (1, :T, :T, :F, IIF(MOD(:T, 4) = 0, 'Baixado', 'Pendente'),
        IIF(MOD(:T, 4) = 0, DATE '2025-01-15', NULL), :V * 3 / 4);
      INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, DATA_PAGAMENTO,
        VALOR_PAGO, DESCONTO_CONCEDIDO, JUROS_PAGO, CHEQUE_EMITIDO)
      VALUES (1, 'DP', :F, :T, '1', 1, 2, :E + 25, :V * 3 / 4 + 1, 1, 0, :T);
    END
    ELSE
      INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, DATA_PAGAMENTO,
        VALOR_PAGO, DESCONTO_CONCEDIDO, JUROS_PAGO)
      VALUES (1, 'DP', :F, :T, '1', 1, 2, DATE '2025-02-01', :V * 3 / 4 + 2, 0, 2);
    T = T + 1;
  END
END)sql");
}

const auto kDiaRetro = [](test::Driver& d) {
    d.digita(QStringLiteral("edtdata_referencia"), QStringLiteral("31/12/2024"));
    d.clica(QStringLiteral("cbagrupar_fornecedor"));
};

// "Gerar Arquivo CSV" five times, answered "Sim" and saved in the folder: wall and process time
// and whether each run left its file.
struct CsvMedido {
    std::vector<double> parede, cpu;
    bool gravado = true;
};

CsvMedido mede_csv(const QString& arquivo) {
    CsvMedido m;
    for (int run = 0; run < 5; ++run) {
        QFile::remove(arquivo);
        auto j = criaTela(kTelaRetro);
        j->show();
        QApplication::processEvents();
        test::Driver d(j.get());
        kDiaRetro(d);
        test::messages().answers = {true};
        test::messages().files = {arquivo};
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        test::comJanelas([&] { d.clica(QStringLiteral("btngerar_csv")); });
        m.parede.push_back(bench::Parede() - p);
        m.cpu.push_back(bench::CpuProcesso() - c);
        m.gravado = m.gravado && QFile(arquivo).size() > 0;
        test::messages().shown.clear();
        j->reject();
    }
    return m;
}

}  // namespace titulos_retroativos_bench

int main(int argc, char** argv) {
    using namespace titulos_retroativos_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    lancamentos(a);
    std::printf("Seeding %d titles with %d settlements: %.1f s\n", kTitulosRetro, 2 * kTitulosRetro,
                bench::Parede() - semeia);
    relatorios_financeiros::registra_telas_relatorios_financeiros();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("retroativo.pdf"));
    const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTelaRetro, kDiaRetro);
    const bench::RelatorioMedido m = bench::mede_relatorio(kTelaRetro, kDiaRetro);
    forms::impressora_relatorios = {};
    const CsvMedido csv = mede_csv(dir.filePath(QStringLiteral("retroativo.csv")));
    a.encerra();
    if (primeira.linhas != kTitulosRetro || !m.impresso || !csv.gravado) {
        std::fprintf(stderr, "wrong past payables: %d titles (expected %d), printed %d, file %d\n",
                     primeira.linhas, kTitulosRetro, m.impresso ? 1 : 0, csv.gravado ? 1 : 0);
        ++falhas;
    }
    const std::string assunto =
        "Past payables by supplier of " + std::to_string(primeira.linhas) + " titles";
    bench::relata_relatorio(assunto, m, primeira.tempos);
    std::printf("%s to CSV, wall (s): %s (target 5)\n", assunto.c_str(),
                bench::Texto(csv.parede, "%.2f").c_str());
    std::printf("%s to CSV, process (s): %s\n", assunto.c_str(),
                bench::Texto(csv.cpu, "%.2f").c_str());
    return falhas ? 1 : 0;
}
