// The detailed expense report over 100,000 entries of 2024 in 50 cost centres and 500 accounts,
// paid to 200 suppliers, of the three expense types (every type listed, the defaults):
//  - from "Filtrar" until the report is printed to a PDF file (target 5 s);
//  - from "Filtrar" until the query is read (destination left);
//  - from "Filtrar" until the preview's first page shows.
// The window and database are the tests' (current-schema template, company 1). Wall and process
// time of 5 runs each; the entries read and their sum checked against the database's own.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "relatorio_medido.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

using namespace zx;

namespace despesa_bench {

constexpr int kCentros = 50;
constexpr int kContas = 500;
constexpr int kFornecedores = 200;
constexpr int kDespesas = 100'000;

const QString kTela = QStringLiteral("frmrel_despesa_detalhado");

void movimento(bench::AmbienteJanela& a) {
    // Codes and descriptions sort the other way round, as the report's default order reads them.
    a.executa("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= " +
              std::to_string(kCentros) + R"sql() DO
  BEGIN
    INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :C, 'CENTRO ' || (1000 - :C));
    C = C + 1;
  END
END)sql");
    a.executa(
        "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES (1, '02.  .  .  "
        ".   ', "
        "'DESPESAS', 'Sintético')");
    a.executa("EXECUTE BLOCK AS DECLARE P INTEGER = 1; BEGIN WHILE (P <= " +
              std::to_string(kContas) + R"sql() DO
  BEGIN
    INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO)
    VALUES (1, '02.01.01.01.' || LPAD(:P, 3, '0'), 'CONTA ' || (1000 - :P), 'Analítico');
    P = P + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE F INTEGER = 1; BEGIN WHILE (F <= " +
              std::to_string(kFornecedores) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (1000 + :F, 'FORNECEDOR ' || :F, '2');
    F = F + 1;
  END
END)sql");
    // Entry I: supplier 1001 + I MOD 200, cost centre 1 + I MOD 50, account 1 + 7 I MOD 500, issued
    // on day I MOD 366 of 2024, worth 1.25 + (I MOD 1000) / 4, of type I MOD 3.
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " +
              std::to_string(kDespesas) + R"sql() DO
  BEGIN
    INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, CENTRO_CUSTO, PLANO_CONTAS, DESCRICAO, DOCUMENTO,
      VALOR, TIPO_DESPESA)
    VALUES (1, :I, DATE '2024-01-01' + MOD(:I, 366), 1001 + MOD(:I, 200), 1 + MOD(:I, 50),
      '02.01.01.01.' || LPAD(1 + MOD(:I * 7, 500), 3, '0'), 'DESPESA ' || :I, 'DOC-' || :I,
      1.25 + MOD(:I, 1000) / 4.0,
      CASE MOD(:I, 3) WHEN 0 THEN 'Despesa Variável' WHEN 1 THEN 'Despesa Fixa' ELSE 'Despesa Provisão' END);
    I = I + 1;
  END
END)sql");
}

// The entries and their sum, from the database itself.
std::pair<int, double> esperado(bench::AmbienteJanela& a) {
    zx::db::Statement st(
        a.banco(),
        "SELECT COUNT(*), CAST(SUM(VALOR) AS NUMERIC(18, 2)) FROM MOV_DESPESA WHERE EMPRESA = 1");
    st.execute();
    st.next();
    return {static_cast<int>(st.field(0).asInt64()), st.field(1).asDouble()};
}

}  // namespace despesa_bench

int main(int argc, char** argv) {
    using namespace despesa_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    movimento(a);
    std::printf("Seeding 100,000 expense entries: %.1f s\n", bench::Parede() - semeia);
    relatorios_financeiros::registra_telas_relatorios_financeiros();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("despesas.pdf"));
    const auto ano = [](test::Driver& d) {
        d.clica(QStringLiteral("cbfiltrar_data_emissao"));
        d.digita(QStringLiteral("edtdata_emissao_inicial"), QStringLiteral("01/01/2024"));
        d.digita(QStringLiteral("edtdata_emissao_final"), QStringLiteral("31/12/2024"));
    };
    const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTela, ano);
    const bench::RelatorioMedido m = bench::mede_relatorio(kTela, ano);

    // One more run, its entries and sum read from the query the report prints.
    int linhas = 0;
    double total = 0;
    {
        auto j = criaTela(kTela);
        j->show();
        QApplication::processEvents();
        test::Driver d(j.get());
        ano(d);
        test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {[](test::Driver&) {}});
        db::ClientDataSet& q = static_cast<forms::JanelaRelatorio*>(j.get())->query1();
        linhas = q.recordCount();
        for (q.first(); !q.eof(); q.next()) {
            total += q.fieldByName("D_VALOR").asFloat();
        }
        j->reject();
    }
    const auto [linhas_banco, total_banco] = esperado(a);
    forms::impressora_relatorios = {};
    a.encerra();
    if (linhas != linhas_banco || linhas != kDespesas || std::abs(total - total_banco) > 0.005 ||
        !m.impresso || primeira.linhas != kDespesas) {
        std::fprintf(stderr,
                     "wrong expenses: %d entries, total %.2f (expected %d, %.2f), printed %d\n",
                     linhas, total, linhas_banco, total_banco, m.impresso ? 1 : 0);
        ++falhas;
    }
    std::printf(
        "Detailed expense report of %d entries in %d cost centres and %d accounts to PDF, wall "
        "(s): %s "
        "(target 5)\n",
        linhas, kCentros, kContas, bench::Texto(m.parede, "%.2f").c_str());
    std::printf("Detailed expense report of %d entries to PDF, process (s): %s\n", linhas,
                bench::Texto(m.cpu, "%.2f").c_str());
    std::printf(
        "Detailed expense report of %d entries, reading only (destination left), wall (s): %s\n",
        linhas, bench::Texto(m.leitura, "%.2f").c_str());
    std::printf("Detailed expense report of %d entries, until the preview shows, wall (s): %s\n",
                linhas, bench::Texto(primeira.tempos, "%.2f").c_str());
    return falhas ? 1 : 0;
}
