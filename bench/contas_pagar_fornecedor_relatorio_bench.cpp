// The payables by supplier report over 100,000 titles of 1,000 suppliers, 150,000 payments and
// 20,000 issued cheques: every title with the cheques grouped by supplier, and the paid listing
// (payments and cleared cheques) by payment day, each from "Filtrar" until it is printed to a
// PDF file (target 5 s) and until the preview shows its first page (target 1 s). The window and
// database are the tests' (current-schema template, company 1). Wall and process time of 5 runs
// each; the reading alone (destination left) apart.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace contas_pagar_fornecedor_relatorio_bench {

constexpr int kFornecedores = 1'000;
constexpr int kTitulos = 100'000;
constexpr int kPagos = 75'000;  // titles 1 to kPagos have two payments each
constexpr int kCheques = 20'000;
constexpr int kPagosCheque = 10'000;  // title T <= this paid its first payment with cheque T
const QString kTela = QStringLiteral("frmrel_contas_pagar_por_fornecedor_detalhado");

// Title T belongs to supplier 1000 + T MOD 1000, was issued on day T MOD 365 of 2024 and falls
// due 30 days later; the first kPagos are paid in two halves (the first kPagosCheque the first
// half with their own cheque), the rest are open. Cheque C: odd ones cleared, even ones pending.
void movimento(bench::AmbienteJanela& a) {
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kFornecedores) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_CIDADE (CADASTRO, NOME) VALUES (:I, 'CIDADE ' || :I);
    INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, CIDADE) VALUES (1000 + :I - 1, 'FORNECEDOR ' || (5000 - :I), '2', :I);
    I = I + 1;
  END
END)sql");
    a.executa(R"sql(INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'DINHEIRO'))sql");
    a.executa(R"sql(INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'CHEQUE'))sql");
    a.executa(R"sql(INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO)
                    VALUES (1, 5, 'BANCO', 'Conta Corrente', 0))sql");
    a.executa("EXECUTE BLOCK AS DECLARE T INTEGER = 1; DECLARE V DOUBLE PRECISION; BEGIN WHILE (T <= " +
              std::to_string(kTitulos) + R"sql() DO
  BEGIN
    V = 100 + MOD(T, 1000) / 100.0;
    INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO,
      VALOR, SALDO, REFERENCIA, OBSERVACAO, PROVISAO, NAO_GERA_FLUXO_FINANCEIRO)
    VALUES (1, IIF(MOD(:T, 3) = 0, 'NF', 'DP'), 1000 + MOD(:T, 1000), :T, '1', 1, DATE '2024-01-01' + MOD(:T, 365),
      DATE '2024-01-31' + MOD(:T, 365), :V, IIF(:T <= )sql" +
              std::to_string(kPagos) + R"sql(, 0, :V), 'REF ' || :T, 'OBS ' || :T, '1', '1');
    IF (T <= )sql" + std::to_string(kPagos) +
              R"sql() THEN
    BEGIN
      INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, DATA_PAGAMENTO,
        VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, FORMA_PAGAMENTO, CHEQUE_EMITIDO)
      VALUES (1, IIF(MOD(:T, 3) = 0, 'NF', 'DP'), 1000 + MOD(:T, 1000), :T, '1', 1, 1, DATE '2024-02-01' + MOD(:T, 365),
        :V / 2, 1, 0.5, IIF(:T <= )sql" +
              std::to_string(kPagosCheque) + R"sql(, 2, 1), IIF(:T <= )sql" + std::to_string(kPagosCheque) +
              R"sql(, :T, NULL));
      INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, DATA_PAGAMENTO,
        VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, FORMA_PAGAMENTO)
      VALUES (1, IIF(MOD(:T, 3) = 0, 'NF', 'DP'), 1000 + MOD(:T, 1000), :T, '1', 1, 2, DATE '2024-02-15' + MOD(:T, 365),
        :V / 2, 0, 0, 1);
    END
    T = T + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= " + std::to_string(kCheques) +
              R"sql() DO
  BEGIN
    INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, FORNECEDOR, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR,
      STATUS, DATA_BAIXA)
    VALUES (1, :C, 5, 1000 + MOD(:C, 1000), 100000 + :C, DATE '2024-02-01' + MOD(:C, 365),
      DATE '2024-02-10' + MOD(:C, 365), 50 + MOD(:C, 1000) / 200.0, IIF(MOD(:C, 2) = 1, 'Baixado', 'Pendente'),
      IIF(MOD(:C, 2) = 1, DATE '2024-02-10' + MOD(:C, 365), NULL));
    C = C + 1;
  END
END)sql");
}

// One choice measured: its name, the boxes it ticks and the rows it must give.
struct Escolha {
    const char* nome;
    std::vector<const char*> caixas;
    int linhas;
};

}  // namespace contas_pagar_fornecedor_relatorio_bench

int main(int argc, char** argv) {
    using namespace contas_pagar_fornecedor_relatorio_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    movimento(a);
    std::printf("Seeding %d titles, %d payments and %d cheques: %.1f s\n", kTitulos, 2 * kPagos, kCheques,
                bench::Parede() - semeia);
    relatorios_financeiros::registra_telas_relatorios_financeiros();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("contas_pagar.pdf"));
    const Escolha escolhas[] = {
        // Every title, and every cheque.
        {"Payables of every title by supplier", {"cblistar_todos_titulos", "cbagrupar_fornecedor"},
         kTitulos + kCheques},
        // The payments not made by cheque, and the cleared cheques.
        {"Paid payables by payment day", {"cblistar_titulos_pagos", "cbagrupar_data"},
         2 * kPagos - kPagosCheque + kCheques / 2},
    };
    for (const Escolha& e : escolhas) {
        const auto filtros = [&e](test::Driver& d) {
            for (const char* caixa : e.caixas) {
                d.clica(QLatin1String(caixa));
            }
        };
        const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTela, filtros);
        const bench::RelatorioMedido m = bench::mede_relatorio(kTela, filtros);
        if (primeira.linhas != e.linhas || !m.impresso) {
            std::fprintf(stderr, "%s: %d rows (expected %d), printed %d\n", e.nome, primeira.linhas, e.linhas,
                         m.impresso ? 1 : 0);
            ++falhas;
        }
        bench::relata_relatorio(std::string(e.nome) + " (" + std::to_string(primeira.linhas) + " lines)", m,
                                primeira.tempos);
    }
    forms::impressora_relatorios = {};
    a.encerra();
    return falhas ? 1 : 0;
}
