// The detailed cash and bank statement summed by day ("Dia") over 100,000 entries of 10
// accounts, 1,000 days each, from "Filtrar" until it is printed to a PDF file (target 5 s) and
// until the preview shows its first page; the balance before the first day is read once per
// account, never per row. The window and database are the tests' (current-schema template,
// company 1); the database keeps the balances as the entries are written.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "reports/finance/extrato_financeiro.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace extrato_financeiro_bench {

constexpr int kContas = 10;
constexpr int kDias = 1'000;
constexpr int kPorDia = 10;
const QString kTela = QStringLiteral("frmrel_extrato_financeiro_detalhado");

// Account A has 10 entries a day from 01/01/2022, written in date order as the operations post
// them: alternately a credit and a smaller debit.
void lancamentos(bench::AmbienteJanela& a) {
    a.executa("EXECUTE BLOCK AS DECLARE A INTEGER = 1; BEGIN WHILE (A <= " + std::to_string(kContas) + R"sql() DO
  BEGIN
    INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO)
    VALUES (1, :A, 'CONTA ' || (100 - :A), 'Conta Corrente', 0);
    A = A + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE A INTEGER = 1; DECLARE D INTEGER; DECLARE I INTEGER; BEGIN WHILE (A <= " +
              std::to_string(kContas) + ") DO BEGIN D = 0; WHILE (D < " + std::to_string(kDias) +
              ") DO BEGIN I = 0; WHILE (I < " + std::to_string(kPorDia) + R"sql() DO
      BEGIN
        INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, DOCUMENTO, NUMERO, PARCELA, HISTORICO, REFERENCIA,
          CLIENTE, DEBITO, CREDITO, SALDO)
        VALUES (1, :A, 0, DATE '2022-01-01' + :D, 'NF', :D * 100 + :I, 1, 'LANCAMENTO', 'REF ' || MOD(:I, 3),
          MOD(:I, 5) + 1, IIF(MOD(:I, 2) = 1, 7.25 + :I, 0), IIF(MOD(:I, 2) = 0, 10.5 + :I, 0), 0);
        I = I + 1;
      END
      D = D + 1;
    END
    A = A + 1;
  END
END)sql");
}

}  // namespace extrato_financeiro_bench

int main(int argc, char** argv) {
    using namespace extrato_financeiro_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    lancamentos(a);
    std::printf("Seeding %d entries of %d accounts: %.1f s\n", kContas * kDias * kPorDia, kContas,
                bench::Parede() - semeia);
    relatorios_financeiros::registra_telas_relatorios_financeiros();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("extrato.pdf"));
    const auto por_dia = [](test::Driver& d) { d.clica(QStringLiteral("cbagrupar_dia")); };
    const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTela, por_dia);
    relatorios_financeiros::buscas_saldo_anterior = 0;
    const bench::RelatorioMedido m = bench::mede_relatorio(kTela, por_dia);
    // Five runs printed; the five that leave the destination dialog print nothing.
    const int buscas = relatorios_financeiros::buscas_saldo_anterior;
    forms::impressora_relatorios = {};
    a.encerra();
    if (primeira.linhas != kContas * kDias || !m.impresso || buscas != 5 * kContas) {
        std::fprintf(stderr, "wrong statement: %d day lines (expected %d), printed %d, %d opening look-ups (expected %d)\n",
                     primeira.linhas, kContas * kDias, m.impresso ? 1 : 0, buscas, 5 * kContas);
        ++falhas;
    }
    std::printf("Opening balance look-ups per printed run: %d (one per account)\n", buscas / 5);
    bench::relata_relatorio("Statement by day of " + std::to_string(kContas * kDias * kPorDia) + " entries of " +
                                std::to_string(kContas) + " accounts (" + std::to_string(primeira.linhas) +
                                " day lines)",
                            m, primeira.tempos);
    return falhas ? 1 : 0;
}
