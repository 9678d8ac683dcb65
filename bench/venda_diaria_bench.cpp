// The daily sales reports over a year of 100,000 receivable titles of coupons and invoices (a
// quarter cash sales, a quarter down payments, half credit sales, spread over 2024, 200
// customers) and 50,000 settlements of the credit ones:
//  - the summary of the whole year, every title and settlement merged by day into the grid
//    (target 1 s), and of June alone, with the index on the titles' company and issue date and
//    without it (the titles of the period then come through the company's foreign key: every
//    title of the company is read), with the title rows read from each;
//  - the detailed report over the year's first eight months (about 100,000 titles and
//    settlements), from "Filtrar" until it is printed to a PDF file (target 5 s), and until
//    the preview shows its first page (target 1 s).
// The window and database are the tests' (current-schema template, company 1). Wall and process
// time of 5 runs each; the reading alone (destination left) apart.
#include "ambiente_receber.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace {

constexpr int kTitulos = 100'000;
constexpr int kClientes = 200;

// Title I: issued on day MOD(I, 366) of 2024; I MOD 4 = 0 cash, 1 down payment, 2 and 3 credit,
// each credit title settled once, 45 days after its issue at most.
void movimento(bench::AmbienteReceber& a) {
    a.executa("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= " + std::to_string(kClientes) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, EMPRESA, NOME, TIPO_CLIENTE) VALUES (1000 + :C, 1, 'CLIENTE ' || (1000 + :C), '2');
    C = C + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C INTEGER; DECLARE D DATE; BEGIN WHILE (I <= " +
              std::to_string(kTitulos) + R"sql() DO
  BEGIN
    C = 1001 + MOD(:I, 200);
    D = DATE '2024-01-01' + MOD(:I, 366);
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, A_VISTA, ENTRADA)
    VALUES (1, IIF(MOD(:I, 3) = 0, '001', 'NF'), IIF(MOD(:I, 3) = 0, 'CF', 'NF'), :C, :I, :I,
      IIF(MOD(:I, 3) = 0, '2024', '1'), 1, :D, :D + 30, 10 + MOD(:I, 500) / 4.0, 0, 0, 'VENDA ' || :I,
      IIF(MOD(:I, 4) = 0, '2', '1'), IIF(MOD(:I, 4) = 1, '2', '1'));
    IF (MOD(:I, 4) >= 2) THEN
      INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ,
        DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO)
      VALUES (1, IIF(MOD(:I, 3) = 0, '001', 'NF'), IIF(MOD(:I, 3) = 0, 'CF', 'NF'), :C, :I,
        IIF(MOD(:I, 3) = 0, '2024', '1'), 1, 1, :D + MOD(:I, 46), 10 + MOD(:I, 500) / 4.0, 0, 0);
    I = I + 1;
  END
END)sql");
}

// Title rows this attachment has read so far, by index and in natural order.
std::pair<qint64, qint64> lidosTitulos(bench::AmbienteReceber& a) {
    const QStringList l = a.linhas(QStringLiteral(
        "SELECT COALESCE(SUM(R.MON$RECORD_IDX_READS), 0), COALESCE(SUM(R.MON$RECORD_SEQ_READS), 0) "
        "FROM MON$TABLE_STATS T JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
        "WHERE T.MON$STAT_GROUP = 1 AND T.MON$TABLE_NAME = 'MOV_CONTAS_RECEBER' "
        "AND T.MON$STAT_ID = (SELECT A.MON$STAT_ID FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION)"));
    const QStringList c = l.value(0).split(QLatin1Char('|'));
    return {c.value(0).toLongLong(), c.value(1).toLongLong()};
}

struct Resumido {
    std::vector<double> parede, cpu;
    int dias = 0;
    QString geral;
    qint64 por_indice = 0, sequenciais = 0;  // title rows read by the last run
};

Resumido medeResumido(bench::AmbienteReceber& a, const QString& de, const QString& ate) {
    Resumido m;
    auto j = criaTela(QStringLiteral("frmrel_venda_diaria_resumido"));
    j->show();
    QApplication::processEvents();
    test::Driver d(j.get());
    d.digita(QStringLiteral("edtdata_inicial"), de);
    d.digita(QStringLiteral("edtdata_final"), ate);
    for (int run = 0; run < 5; ++run) {
        const auto antes = lidosTitulos(a);
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        d.clica(QStringLiteral("btnfiltrar"));
        m.parede.push_back(bench::Parede() - p);
        m.cpu.push_back(bench::CpuProcesso() - c);
        const auto depois = lidosTitulos(a);
        m.por_indice = depois.first - antes.first;
        m.sequenciais = depois.second - antes.second;
    }
    m.dias = d.controle<QTableView>(QStringLiteral("dbtemp"))->model()->rowCount();
    m.geral = d.texto(QStringLiteral("edttotal_geral"));
    j->reject();
    return m;
}

void imprimeResumido(const char* rotulo, const Resumido& m) {
    std::printf("Summary %s, %d days to the grid, wall (s): %s (target 1)\n", rotulo, m.dias,
                bench::Texto(m.parede, "%.3f").c_str());
    std::printf("Summary %s, process (s): %s; title rows read: %lld by index, %lld in natural order\n", rotulo,
                bench::Texto(m.cpu, "%.3f").c_str(), static_cast<long long>(m.por_indice),
                static_cast<long long>(m.sequenciais));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteReceber a;
    a.prepara();
    movimento(a);
    relatorios_vendas::registra_telas_relatorios_vendas();
    int falhas = 0;

    // What the whole year must add up to: every title and every settlement of a credit title.
    const QString geral = a.linhas(QStringLiteral(
        "SELECT CAST((SELECT SUM(VALOR) FROM MOV_CONTAS_RECEBER WHERE EMISSAO <= DATE '2024-12-31') + "
        "(SELECT SUM(VALOR_PAGO) FROM MOV_IT_CONTAS_RECEBER WHERE DATA_PAGAMENTO <= DATE '2024-12-31') "
        "AS NUMERIC(18, 2)) FROM RDB$DATABASE")).value(0);

    const Resumido ano = medeResumido(a, QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"));
    const double geral_grade = QString(ano.geral).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    if (ano.dias != 366 || std::abs(geral_grade - geral.toDouble()) > 0.005) {
        std::fprintf(stderr, "wrong summary: %d days, total %s (expected 366, %s)\n", ano.dias,
                     ano.geral.toStdString().c_str(), geral.toStdString().c_str());
        ++falhas;
    }
    const Resumido junho = medeResumido(a, QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"));
    imprimeResumido("of 2024 (100,000 titles, 50,000 settlements)", ano);
    imprimeResumido("of June, with the issue-date index", junho);
    // The same without the index, as databases made before it read it.
    a.executa("DROP INDEX IDX_MOV_CONTAS_RECEBER_EMISSAO");
    const Resumido sem_indice_ano = medeResumido(a, QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"));
    const Resumido sem_indice = medeResumido(a, QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"));
    a.executa("CREATE INDEX IDX_MOV_CONTAS_RECEBER_EMISSAO ON MOV_CONTAS_RECEBER (EMPRESA, EMISSAO)");
    imprimeResumido("of 2024, without the index", sem_indice_ano);
    imprimeResumido("of June, without the index", sem_indice);
    if (sem_indice.geral != junho.geral) {
        std::fprintf(stderr, "June differs without the index: %s against %s\n", sem_indice.geral.toStdString().c_str(),
                     junho.geral.toStdString().c_str());
        ++falhas;
    }

    // The detailed report of January to August.
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("venda_diaria.pdf"));
    const auto periodo = [](test::Driver& d) {
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2024"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/08/2024"));
    };
    const bench::PrimeiraPagina primeira =
        bench::mede_primeira_pagina(QStringLiteral("frmrel_venda_diaria_detalhado"), periodo);
    const int linhas = primeira.linhas;
    const std::vector<double>& primeira_pagina = primeira.tempos;
    const bench::RelatorioMedido m = bench::mede_relatorio(QStringLiteral("frmrel_venda_diaria_detalhado"), periodo);
    const int esperadas = a.linhas(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE EMISSAO BETWEEN DATE '2024-01-01' AND DATE '2024-08-31') + "
        "(SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER WHERE DATA_PAGAMENTO BETWEEN DATE '2024-01-01' AND DATE '2024-08-31') "
        "FROM RDB$DATABASE")).value(0).toInt();
    forms::impressora_relatorios = {};
    a.encerra();
    if (linhas != esperadas || !m.impresso) {
        std::fprintf(stderr, "wrong detailed report: %d lines (expected %d), printed %d\n", linhas, esperadas,
                     m.impresso ? 1 : 0);
        ++falhas;
    }
    std::printf("Detailed report of %d titles and settlements to PDF, wall (s): %s (target 5)\n", linhas,
                bench::Texto(m.parede, "%.2f").c_str());
    std::printf("Detailed report of %d titles and settlements to PDF, process (s): %s\n", linhas,
                bench::Texto(m.cpu, "%.2f").c_str());
    std::printf("Detailed report of %d titles and settlements, reading only (destination left), wall (s): %s\n",
                linhas, bench::Texto(m.leitura, "%.2f").c_str());
    std::printf("Detailed report of %d titles and settlements, until the preview shows, wall (s): %s (target 1)\n",
                linhas, bench::Texto(primeira_pagina, "%.2f").c_str());
    return falhas ? 1 : 0;
}
