// The daily detailed receivables report over 100,000 payments in the period (25,000 titles of
// 200 customers paid four times in June, a third each cash sales, down payments and
// instalments, every section listed): from "Filtrar" until the report is printed to a PDF file
// (target 5 s). The window and database are the tests' (current-schema template, company 1);
// wall and process time of 5 runs, the reading alone (destination left) apart.
#include "ambiente_receber.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

constexpr int kTitulosDiario = 25'000;
constexpr int kPagamentosTitulo = 4;
constexpr int kClientesDiario = 200;

void movimentoDiario(bench::AmbienteReceber& a) {
    a.executa("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= " + std::to_string(kClientesDiario) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, EMPRESA, NOME, TIPO_CLIENTE, CLI_NAO_COBRAR_JUROS_MENSAL)
    VALUES (1000 + :C, 1, 'CLIENTE ' || (1000 + :C), '2', IIF(MOD(:C, 10) = 0, '2', '1'));
    C = C + 1;
  END
END)sql");
    // Balance left on two titles in three, due in May: interest from the last payment.
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE P INTEGER; BEGIN WHILE (I <= " +
              std::to_string(kTitulosDiario) + R"sql() DO
  BEGIN
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, REFERENCIA, A_VISTA, ENTRADA)
    VALUES (1, 'NF', 'NF', 1001 + MOD(:I, )sql" +
              std::to_string(kClientesDiario) + R"sql(), :I, :I, '1', 1, DATE '2024-04-20', DATE '2024-05-20', 200,
      IIF(MOD(:I, 3) = 0, 0, 40), IIF(MOD(:I, 3) = 0, 0, 40), DATE '2024-06-01' + MOD(:I, 7) * 3 + 1, 'NOTA',
      IIF(MOD(:I, 3) = 0, '2', '1'), IIF(MOD(:I, 3) = 1, '2', '1'));
    P = 1;
    WHILE (P <= )sql" + std::to_string(kPagamentosTitulo) +
              R"sql() DO
    BEGIN
      INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ,
        DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO)
      VALUES (1, 'NF', 'NF', 1001 + MOD(:I, )sql" +
              std::to_string(kClientesDiario) + R"sql(), :I, '1', 1, :P, DATE '2024-06-01' + MOD(:I + :P * 5, 30),
        40, 1.25, 0.5);
      P = P + 1;
    END
    I = I + 1;
  END
END)sql");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteReceber a;
    a.prepara();
    movimentoDiario(a);
    registra_telas_banco();
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("diario.pdf"));
    const auto periodo = [](test::Driver& d) {
        d.clica(QStringLiteral("cbfiltrar_data"));
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/06/2024"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("30/06/2024"));
    };
    // Every payment of the period is on the page.
    int linhas = 0;
    {
        auto j = criaTela(QStringLiteral("frmrel_contas_receber_diario_detalhado"));
        j->show();
        QApplication::processEvents();
        test::Driver d(j.get());
        periodo(d);
        test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                         {[](test::Driver& destino) { destino.clica(QStringLiteral("btnsair")); }});
        linhas = static_cast<forms::JanelaRelatorio*>(j.get())->tbtemp().recordCount();
        j->reject();
    }
    const bench::RelatorioMedido m = bench::mede_relatorio(QStringLiteral("frmrel_contas_receber_diario_detalhado"), periodo);
    forms::impressora_relatorios = {};
    a.encerra();
    if (linhas != kTitulosDiario * kPagamentosTitulo || !m.impresso) {
        std::fprintf(stderr, "wrong result: %d lines (expected %d), printed %d\n", linhas,
                     kTitulosDiario * kPagamentosTitulo, m.impresso ? 1 : 0);
        return 1;
    }
    std::printf("Daily detailed report of %d payments to PDF, wall (s): %s (target 5)\n", linhas,
                bench::Texto(m.parede, "%.2f").c_str());
    std::printf("Daily detailed report of %d payments to PDF, process (s): %s\n", linhas,
                bench::Texto(m.cpu, "%.2f").c_str());
    std::printf("Daily detailed report of %d payments, reading only (destination left), wall (s): %s\n", linhas,
                bench::Texto(m.leitura, "%.2f").c_str());
    return 0;
}
