// Receivables by customer over 1,000,000 titles of 20,000 customers, every title listed with its
// interest to today: from "Filtrar" until the report of 20,000 lines is printed to a PDF file
// (target 5 s). The database is the tests' receivables company (current-schema template,
// company 1). Wall and process time of 5 runs; the reading alone (destination left) apart.
#include "ambiente_receber.h"
#include "app/registro_telas.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "finance/banking/telas_banco.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace zx;

namespace {

constexpr int kClientesBench = 20'000;
constexpr int kTitulosBench = 1'000'000;

// 50 titles a customer, due over a year up to today; a third paid in part, one in ten settled,
// and one customer in 25 charged no interest.
void carteira(bench::AmbienteReceber& amb) {
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE C INTEGER = 0;
BEGIN
  WHILE (C < 20000) DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO,
      TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE)
    VALUES (1000 + :C, '1', '1', '1', IIF(MOD(:C, 25) = 0, '2', '1'),
      'CLIENTE ' || MOD(:C * 7919, 20000) || ' DA CARTEIRA', '2');
    C = C + 1;
  END
END)sql");
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < 1000000) DO
  BEGIN
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, REFERENCIA, ENTRADA, A_VISTA)
    VALUES (1, 'NF', 'NF', 1000 + MOD(:I, 20000), 1 + :I / 10, 1 + :I / 10, '1', 1 + MOD(:I, 10),
      DATE '2023-06-01' + MOD(:I, 360), DATE '2023-06-21' + MOD(:I, 366), 150.37,
      IIF(MOD(:I, 10) = 0, 0, IIF(MOD(:I, 3) = 0, 75.11, 150.37)),
      IIF(MOD(:I, 10) = 0, 0, IIF(MOD(:I, 3) = 0, 75.11, 150.37)),
      IIF(MOD(:I, 3) = 0, DATE '2024-01-10' + MOD(:I, 150), NULL), 'NOTA', '1', '1');
    I = I + 1;
  END
END)sql");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteReceber amb;
    amb.prepara();
    carteira(amb);
    const int titulos = amb.linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER")).value(0).toInt();
    registra_telas_banco();
    pausa_final_barra_progresso = 0;
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("cliente_resumido.pdf"));
    const bench::RelatorioMedido m = bench::mede_relatorio(
        QStringLiteral("frmrel_contas_receber_por_cliente_resumido"),
        [](test::Driver& d) { d.clica(QStringLiteral("cblistar_todos_titulos")); });
    forms::impressora_relatorios = {};
    amb.encerra();
    if (!m.impresso || titulos != kTitulosBench) {
        std::fprintf(stderr, "wrong result: %d titles, report %s\n", titulos, m.impresso ? "printed" : "not printed");
        return 1;
    }
    std::printf("Receivables by customer, %d titles of %d customers to PDF, wall (s): %s (target 5)\n",
                kTitulosBench, kClientesBench, bench::Texto(m.parede, "%.2f").c_str());
    std::printf("Receivables by customer, %d titles to PDF, process (s): %s\n", kTitulosBench,
                bench::Texto(m.cpu, "%.2f").c_str());
    std::printf("Receivables by customer, %d titles, reading only (destination left), wall (s): %s\n",
                kTitulosBench, bench::Texto(m.leitura, "%.2f").c_str());
    return 0;
}
