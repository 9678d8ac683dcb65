// The payables desk's cash run over 1,000 marked titles of one supplier (target: 2 s): each title
// locked and read as stored, the amount spread, 1,000 payment rows and balances written in one
// transaction with their statement lines and audit rows. The desk's rows are read from
// PRO_MOV_CONTAS_PAGAR and all marked; the cash dialog answers at once (account 1, form 1, the
// whole balance). The database is the tests' (current-schema template, company 1, its
// administrator). Wall and process time of each run after the first.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "ambiente_janela.h"
#include "finance/payables/baixa_titulos_pagar.h"
#include "finance/payables/telas_pagar.h"
#include "medidas.h"
#include "paga_tudo.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"

#include <QApplication>
#include <QDialog>

#include <cstdio>
#include <cstdlib>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_pagar();
    registerScreen(QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_dinheiro"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<bench::PagaTudo>(
                           pai, QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_dinheiro"));
                   });
    relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(10, 0)); };
    pausa_final_barra_progresso = 0;
    amb.executa("UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '2', LANCAMENTO_RETROATIVO_IT_CONTA = '2', "
                "EXIBIR_IMPRESSAO_BAIXAR_CONTA = '1'");
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (30, 'FORNECEDOR UM', '2')");
    amb.executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES (1, 1, 'CAIXA', 'Caixa', 0)");
    amb.executa("INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA, TARIFA_RECEBER) "
                "VALUES (1, 1, 'DINHEIRO', 'Financeiro', 0)");
    // Titles per run (first argument, default 1,000) and runs (second, default 6).
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 6;
    std::vector<double> parede, cpu;
    bool todas = true;
    QDialog janela;
    janela.setWindowTitle(QStringLiteral("Contas a Pagar"));
    for (int run = 0; run < rodadas; ++run) {
        // New titles; the earlier runs' titles are paid off and leave the pending list.
        amb.executa("EXECUTE BLOCK AS\nDECLARE I INTEGER = " + std::to_string(run * titulos) + ";\nDECLARE N INTEGER = " +
                    std::to_string((run + 1) * titulos) + R"sql(;
BEGIN
  WHILE (I < N) DO
  BEGIN
    INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO,
      VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA)
    VALUES (1, 'NF', 30, 1 + :I / 10, '1', 1 + MOD(:I, 10), DATE '2024-01-01' + MOD(:I, 150),
      DATE '2024-02-01' + MOD(:I, 150), 100, 100, 100, 'NOTA');
    I = I + 1;
  END
END)sql");
        db::Provider prov(dm->Firebird, "MOV_CONTAS_PAGAR");
        prov.setSql("SELECT * FROM PRO_MOV_CONTAS_PAGAR('Pendente', 1, NULL, NULL, NULL, NULL, NULL) "
                    "ORDER BY VENCIMENTO, NUMERO, PARCELA");
        db::ClientDataSet grade;
        grade.setProvider(&prov);
        grade.open();
        for (grade.first(); !grade.eof(); grade.next()) {
            grade.edit();
            grade.fieldByName("SELECIONA_REGISTRO") = QStringLiteral("2");
            grade.post();
        }
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        todas = pagar::baixa_titulos_pagar_dinheiro(&janela, grade) && todas;
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
    }
    int pagos = 0;
    int restantes = -1;
    {
        db::Statement st(amb.banco(), "SELECT (SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR), "
                                      "(SELECT COUNT(*) FROM MOV_CONTAS_PAGAR WHERE SALDO > 0) FROM RDB$DATABASE");
        st.execute();
        if (st.next()) {
            pagos = st.field(0).asInteger();
            restantes = st.field(1).asInteger();
        }
    }
    amb.encerra();
    if (!todas || restantes != 0 || pagos != titulos * rodadas) {
        std::fprintf(stderr, "the run did not pay every title: %d left, %d rows\n", restantes, pagos);
        return 1;
    }
    std::printf("payables cash run over %d marked titles, wall (ms): %s\n", titulos,
                bench::Texto(parede, "%.1f").c_str());
    std::printf("payables cash run over %d marked titles, process (ms): %s\n", titulos,
                bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
