// The customer's financial situation for a customer with 5,000 open titles and 500 received
// cheques (target: 300 ms): from showing the window until its titles, totals and cheques are
// loaded and it has answered "ok". The window and database are the tests' (current-schema
// template, company 1). Wall and process time, median of 7 runs after one that prepares the
// statements.
#include "ambiente_janela.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "pos/ucons_situacao_financeira_cliente.h"

#include <QApplication>
#include <QTableWidget>

#include <cstdio>

using namespace zx;

namespace {

// Both counts are used twice, to fill the tables and to check the rows the grids show.
constexpr int kSitfTitulos = 5000;
constexpr int kSitfCheques = 500;

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is built, so it has to be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    amb.executa(
        "UPDATE CAD_EMPRESA SET TAXA_JUROS_MENSAL = 3, TIPO_CONS_HISTORICO_CLIENTE = 'Consulta o "
        "Limite de "
        "Débito e os Títulos em Atrazo' WHERE CADASTRO = 1");
    amb.executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
    amb.executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (10, 'CLIENTE DEZ', '2')");
    // Due dates run from 30 to 329 days ahead, so no title is overdue. Each has its full value of
    // 100 still open, 500,000 in total.
    amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " +
                std::to_string(kSitfTitulos) +
                ") DO BEGIN INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                "NUMERO, SERIE, "
                "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, 'NF', "
                "'NF', 10, :I, '1', 1, "
                "CURRENT_DATE, DATEADD(30 + MOD(:I, 300) DAY TO CURRENT_DATE), 100, 100, :I); I = "
                "I + 1; END END");
    // Cheques fall due from today to 89 days ahead, 50 each, all 'Pendente'.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " +
        std::to_string(kSitfCheques) +
        ") DO BEGIN INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, "
        "NUMERO_CONTA, "
        "NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, TITULAR, STATUS) VALUES "
        "(1, :I, 1, "
        "'0001', 'C1', 1000 + :I, CURRENT_DATE, DATEADD(MOD(:I, 90) DAY TO CURRENT_DATE), 50, 10, "
        "'CLIENTE DEZ', 'TITULAR', 'Pendente'); I = I + 1; END END");
    // The window is given no customer when it is created, so this global has to be set before the
    // loop. It is cleared again at the end.
    cliente_selecionado = 10;

    std::vector<double> parede, cpu;
    bool certo = true;
    for (int run = 0; run < 8; ++run) {
        // Cleared each time, so an "ok" left by the previous window cannot pass the check below.
        texto_retorno.clear();
        // A new window for each run, built before the clocks start and destroyed after they are
        // read, so neither step is timed.
        Tfrmcons_situacao_financeira_cliente j;
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        j.show();
        // Handles the events queued by show(), so that loading started from them is included in
        // the time.
        QApplication::processEvents();
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        // Once false it stays false. The untimed first run is checked too, after the clocks have
        // been read.
        certo = certo && texto_retorno == QLatin1String("ok") &&
                j.grdcontas_receber->rowCount() == kSitfTitulos &&
                j.grdcheques->rowCount() == kSitfCheques;
    }
    std::printf("Financial situation of a customer with %d titles and %d cheques, wall (ms): %s\n",
                kSitfTitulos, kSitfCheques, bench::Texto(parede, "%.2f").c_str());
    std::printf(
        "Financial situation of a customer with %d titles and %d cheques, process (ms): %s\n",
        kSitfTitulos, kSitfCheques, bench::Texto(cpu, "%.2f").c_str());
    cliente_selecionado = 0;
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr,
                     "the window did not load every title and cheque or did not answer ok\n");
        return 1;
    }
    return 0;
}
