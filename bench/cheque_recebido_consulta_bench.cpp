// The customer-cheque lookup over 1,000,000 cheques of the company: the window opened as the
// settlement windows open it (all cheques, then only the "Pendente" ones), until its first
// page of the 19 newest cheques is shown (target: 50 ms). The window and database are the
// tests' (current-schema template, company 1). Wall and process time of the opening, median
// of 7 runs after one that prepares the statements.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/receivables/telas_receber.h"
#include "medidas.h"
#include "platform/db/connection.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>

using namespace zx;

namespace {

constexpr int kCheques = 1'000'000;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    // Registered in bulk: the statement postings of a registration are not what is measured.
    amb.executa("UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '1' WHERE CADASTRO = 1");
    amb.executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kCheques) +
        ") DO BEGIN INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
        "EMISSAO, VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, TITULAR, REFERENCIA, STATUS, CONTA) VALUES (1, :I, 1, "
        "'0001', 'C' || MOD(:I, 5000), 1000 + :I, DATE '2024-01-01', DATEADD(MOD(:I, 700) DAY TO DATE '2024-01-01'), "
        "100 + MOD(:I, 900), MOD(:I, 3000) + 1, 'CLIENTE ' || MOD(:I, 3000), 'TITULAR ' || MOD(:I, 2500), 'VENDA', "
        "CASE MOD(:I, 4) WHEN 0 THEN 'Pendente' WHEN 1 THEN 'Depósito Liberado' WHEN 2 THEN 'Repassado' "
        "ELSE 'Devolvido' END, 1); I = I + 1; END END");
    const QString gerador = nome_gerador_tabela(amb.banco(), QStringLiteral("MOV_CHEQUE_RECEBIDO"));
    gera_proximo_codigo(amb.banco(), QStringLiteral("MOV_CHEQUE_RECEBIDO"));  // created when missing
    amb.executa("SET GENERATOR " + gerador.toStdString() + " TO " + std::to_string(kCheques));
    registra_telas_receber();

    bool certo = true;
    for (const char* filtro : {"", "PENDENTE"}) {
        std::vector<double> parede, cpu;
        for (int run = 0; run < 8; ++run) {
            filtro_relatorio = QString::fromUtf8(filtro);
            texto_retorno.clear();
            codigo_retorno = 0;
            auto j = criaTela(QStringLiteral("frmcons_cheque_recebido"));
            const double p = bench::Parede();
            const double c = bench::CpuProcesso();
            j->show();
            QApplication::processEvents();
            if (run > 0) {
                parede.push_back((bench::Parede() - p) * 1000);
                cpu.push_back((bench::CpuProcesso() - c) * 1000);
            }
            // The 19 newest (of the filter), the newest chosen.
            auto* grade = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
            const int n = grade->model()->rowCount();
            const int ultimo = grade->model()->index(n - 1, 3).data().toString().remove(QLatin1Char('.')).toInt();
            const int esperado = 1000 + (*filtro ? kCheques - kCheques % 4 : kCheques);
            certo = certo && n == 19 && grade->currentIndex().row() == n - 1 && ultimo == esperado;
            j->reject();
        }
        std::printf("Cheque lookup first page over %d cheques, filter \"%s\", wall (ms): %s\n", kCheques, filtro,
                    bench::Texto(parede, "%.2f").c_str());
        std::printf("Cheque lookup first page over %d cheques, filter \"%s\", process (ms): %s\n", kCheques, filtro,
                    bench::Texto(cpu, "%.2f").c_str());
    }
    filtro_relatorio.clear();
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "the first page was not the 19 newest cheques with the newest chosen\n");
        return 1;
    }
    return 0;
}
