// The receivables window's refresh for a customer with 5,000 titles among 1,000,000 receivable
// titles (target: 300 ms): the list read again, the interest of every row, the sums and totals.
// Each run presses F9 ("all titles") on the open window. The progress window's closing pause is
// set to 0. The window and database are the tests' (current-schema template, company 1, its
// administrator). Wall and process time, median of the runs after the first.
#include "app/registro_telas.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "ambiente_janela.h"
#include "finance/receivables/telas_receber.h"
#include "finance/receivables/umov_contas_receber.h"
#include "medidas.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QTimer>

#include <cstdio>

using namespace zx;

namespace {

// The customer lookup answering customer 7 at once.
class Escolhe7 : public QDialog {
public:
    explicit Escolhe7(QWidget* pai) : QDialog(pai) { setObjectName(QStringLiteral("frmcons_pessoa")); }

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        codigo_retorno = 7;
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_receber();
    registerScreen(QStringLiteral("frmcons_pessoa"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Escolhe7>(pai); });
    relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(10, 0)); };
    inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
    amb.executa("UPDATE CAD_EMPRESA SET TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5");
    for (int c = 7; c <= 207; ++c) {
        amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                    "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE, "
                    "CLI_LIMITE_DEBITO_CREDIARIO) VALUES (" +
                    std::to_string(c) + ", '1', '1', '1', '1', 'CLIENTE " + std::to_string(c) + "', '2', 1000)");
    }
    // 5,000 titles of customer 7 (a third paid, the rest late or not yet due) and 995,000 of the
    // 200 others.
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
DECLARE C INTEGER;
DECLARE S DOUBLE PRECISION;
BEGIN
  WHILE (I < 1000000) DO
  BEGIN
    C = IIF(I < 5000, 7, 8 + MOD(I, 200));
    S = IIF(MOD(I, 3) = 0, 0, 100);
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, REFERENCIA, ENTRADA, A_VISTA)
    VALUES (1, 'NF', 'NF', :C, 1 + :I / 10, 1 + :I / 10, '1', 1 + MOD(:I, 10), DATE '2024-01-01' + MOD(:I, 300),
      DATE '2024-02-01' + MOD(:I, 300), 100, :S, :S, IIF(:S = 0, DATE '2024-03-01', NULL), 'NOTA', '1', '1');
    I = I + 1;
  END
END)sql");
    pausa_final_barra_progresso = 0;
    auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
    j->show();
    QApplication::processEvents();
    zx::test::Driver d(j.get());
    std::vector<double> parede, cpu;
    int linhas = 0;
    for (int run = 0; run < 8; ++run) {
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        d.tecla(Qt::Key_F9);
        linhas = j->findChild<QTableView*>(QStringLiteral("dbgcontas_receber"))->model()->rowCount();
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
    }
    j.reset();
    amb.encerra();
    if (linhas != 5000) {
        std::fprintf(stderr, "wrong row count: %d titles\n", linhas);
        return 1;
    }
    std::printf("receivables refresh, 5,000 of 1,000,000 titles, wall (ms): %s\n", bench::Texto(parede, "%.1f").c_str());
    std::printf("receivables refresh, 5,000 of 1,000,000 titles, process (ms): %s\n", bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
