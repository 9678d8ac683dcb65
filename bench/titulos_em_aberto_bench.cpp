// The open-titles list of a customer with 2,000 open titles written as a PDF file (target: 2 s):
// the titles read with their interest, the list laid out and the file written, as "Títulos em
// Aberto" does for the screen. The database is the tests' (current-schema template, company 1,
// its administrator). Wall and process time, median of the runs after the first.
#include "ambiente_janela.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "finance/receivables/umov_contas_receber_opcao_impressao.h"
#include "medidas.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(10, 0)); };
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE) "
                "VALUES (7, '1', '1', '1', '1', 'CLIENTE 7', '2')");
    // 2,000 open titles of customer 7, a third of them partly paid, most of them late.
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < 2000) DO
  BEGIN
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, REFERENCIA, ENTRADA, A_VISTA)
    VALUES (1, 'NF', 'NF', 7, 1 + :I / 10, 1 + :I / 10, '1', 1 + MOD(:I, 10), DATE '2024-01-01' + MOD(:I, 300),
      DATE '2024-02-01' + MOD(:I, 300), 100, IIF(MOD(:I, 3) = 0, 60, 100), IIF(MOD(:I, 3) = 0, 60, 100),
      IIF(MOD(:I, 3) = 0, DATE '2024-03-01', NULL), 'NOTA', '1', '1');
    IF (MOD(I, 3) = 0) THEN
      INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ,
        DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO)
      VALUES (1, 'NF', 'NF', 7, 1 + :I / 10, '1', 1 + MOD(:I, 10), 1, DATE '2024-03-01', 40, 0, 0);
    I = I + 1;
  END
END)sql");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("titulos.pdf"));
    std::vector<double> parede, cpu;
    std::size_t titulos = 0;
    for (int run = 0; run < 6; ++run) {
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        const receber::TitulosEmAberto t = receber::le_titulos_em_aberto(1, 7, relogio().date(), 2, 5);
        std::unique_ptr<report::Report> relatorio = receber::monta_relatorio_titulos_em_aberto(t);
        report::Job job;
        job.reports = {relatorio.get()};
        report::writePdf(job, pdf, {QStringLiteral("Títulos em Aberto"), QStringLiteral("Zentorix")});
        titulos = t.titulos.size();
        // The first run warms the statement cache, the engine's pages and the fonts.
        if (run > 0) {
            parede.push_back(bench::Parede() - p);
            cpu.push_back(bench::CpuProcesso() - c);
        }
    }
    const bool escrito = QFile(pdf).size() > 0;
    amb.encerra();
    if (titulos != 2000 || !escrito) {
        std::fprintf(stderr, "wrong result: %zu titles, PDF %s\n", titulos, escrito ? "written" : "missing");
        return 1;
    }
    std::printf("open-titles list, 2,000 titles as PDF, wall (s): %s\n", bench::Texto(parede).c_str());
    std::printf("open-titles list, 2,000 titles as PDF, process (s): %s\n", bench::Texto(cpu).c_str());
    return 0;
}
