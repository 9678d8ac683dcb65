// Receivables by customer, detailed and grouped by customer, over 100,000 open titles of 20,000
// customers, each title with its interest to the day and each customer's received cheques under
// its footer: from "Filtrar" until the PDF is written (target 5 s) and until the preview shows its
// first page (target 1 s). The window and database are the tests' (current-schema template,
// company 1). Wall and process time of 5 runs each; the reading alone (destination left) apart.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace zx;

namespace contas_receber_cliente_bench {

constexpr int kClientes = 20'000;
constexpr int kTitulosPorCliente = 5;
constexpr int kChequesPorCliente = 2;
const QString kTela = QStringLiteral("frmrel_contas_receber_por_cliente_detalhado");

// Customer C owes five titles due from 60 days ago to 20 days ahead of 20/06/2024, two of them
// paid in part; every third customer is charged no interest. Each customer has two cheques,
// one pending and one returned.
void cadastro(bench::AmbienteJanela& a) {
    a.executa(
        "UPDATE CAD_EMPRESA SET TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5 WHERE "
        "CADASTRO = 1");
    a.executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL S.A.')");
    a.executa("EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE P INTEGER; BEGIN WHILE (C <= " +
              std::to_string(kClientes) + R"sql() DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_NAO_COBRAR_JUROS_MENSAL, FONE_01, CNPJ_CPF)
    VALUES (1000 + :C, 'CLIENTE ' || (100000 - :C), '2', IIF(MOD(:C, 3) = 0, '2', '1'), '1130' || :C,
      '123.456.' || :C);
    P = 1;
    WHILE (P <= )sql" +
              std::to_string(kTitulosPorCliente) + R"sql() DO
    BEGIN
      INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
        EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, REFERENCIA, ENTRADA, A_VISTA)
      VALUES (1, 'NF', 'NF', 1000 + :C, :C, :C, '1', :P, DATE '2024-03-01', DATE '2024-04-21' + 20 * :P,
        100 + :P, IIF(:P = 2, 60, 100 + :P), IIF(:P = 2, 60, 100 + :P),
        IIF(:P = 2, DATE '2024-06-01', NULL), 'VENDA ' || :C, '1', '1');
      P = P + 1;
    END
    INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, BANCO, NUMERO_CHEQUE, VALOR, EMISSAO, VENCIMENTO,
      TITULAR, STATUS) VALUES (1, 2 * :C, 1000 + :C, 1, 5000 + :C, 150, DATE '2024-06-01', DATE '2024-07-01',
      'TITULAR ' || :C, 'Pendente');
    INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, BANCO, NUMERO_CHEQUE, VALOR, EMISSAO, VENCIMENTO,
      TITULAR, STATUS) VALUES (1, 2 * :C + 1, 1000 + :C, 1, 6000 + :C, 80, DATE '2024-06-05', DATE '2024-07-05',
      'TITULAR ' || :C, 'Devolvido');
    C = C + 1;
  END
END)sql");
    carrega_dados_sessao();
}

}  // namespace contas_receber_cliente_bench

int main(int argc, char** argv) {
    using namespace contas_receber_cliente_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(10, 0)); };
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    cadastro(a);
    std::printf("Seeding %d titles of %d customers with %d cheques: %.1f s\n",
                kClientes * kTitulosPorCliente, kClientes, kClientes * kChequesPorCliente,
                bench::Parede() - semeia);
    relatorios_financeiros::registra_telas_relatorios_financeiros();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("receber.pdf"));
    const auto por_cliente = [](test::Driver& d) { d.clica(QStringLiteral("cbagrupar_cliente")); };
    const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTela, por_cliente);
    const bench::RelatorioMedido m = bench::mede_relatorio(kTela, por_cliente);
    // One month of due dates out of the five: what an index on the company and the date would
    // speed up.
    const bench::PrimeiraPagina mes = bench::mede_primeira_pagina(kTela, [](test::Driver& d) {
        d.clica(QStringLiteral("cbagrupar_cliente"));
        d.clica(QStringLiteral("cbfiltrar_data"));
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/06/2024"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("30/06/2024"));
    });
    forms::impressora_relatorios = {};
    a.encerra();
    if (!m.impresso || primeira.linhas != kClientes * kTitulosPorCliente ||
        mes.linhas != kClientes) {
        std::fprintf(
            stderr,
            "wrong receivables report: %d titles (expected %d), %d due in June (expected %d), "
            "printed %d\n",
            primeira.linhas, kClientes * kTitulosPorCliente, mes.linhas, kClientes,
            m.impresso ? 1 : 0);
        ++falhas;
    }
    bench::relata_relatorio("Receivables by customer of " +
                                std::to_string(kClientes * kTitulosPorCliente) + " titles of " +
                                std::to_string(kClientes) + " customers with their cheques",
                            m, primeira.tempos);
    std::printf("The titles due in one month (%d), until the preview shows, wall (s): %s\n",
                mes.linhas, bench::Texto(mes.tempos, "%.2f").c_str());
    return falhas ? 1 : 0;
}
