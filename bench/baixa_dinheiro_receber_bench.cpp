// The cash run of the receivables window over 1,000 marked titles of one customer (target: 2 s):
// the amount spread, 1,000 payment rows and balances written in one transaction with their
// statement lines and audit rows, and the list read again. The cash dialog answers at once
// (account 1, form 1, the whole balance). The window and database are the tests' (current-schema
// template, company 1, its administrator). Wall and process time of each run after the first.
#include "app/registro_telas.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "ambiente_janela.h"
#include "finance/receivables/telas_receber.h"
#include "finance/receivables/umov_contas_receber.h"
#include "medidas.h"
#include "paga_tudo.h"
#include "platform/db/statement.h"
#include "app/regras_nfe.h"
#include "sales/repasse_titulos.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace zx;

namespace {

// The customer lookup answering customer 7 at once.
class EscolheCliente : public QDialog {
public:
    explicit EscolheCliente(QWidget* pai) : QDialog(pai) { setObjectName(QStringLiteral("frmcons_pessoa")); }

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
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<EscolheCliente>(pai); });
    registerScreen(QStringLiteral("frmmov_contas_receber_baixa_titulo_com_dinheiro"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<bench::PagaTudo>(
                           pai, QStringLiteral("frmmov_contas_receber_baixa_titulo_com_dinheiro"));
                   });
    relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(10, 0)); };
    inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
    pausa_final_barra_progresso = 0;
    amb.executa("UPDATE CAD_EMPRESA SET TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5, "
                "CONTROLA_FLUXO_CAIXA = '2', LANCAMENTO_RETROATIVO_IT_CONTA = '2', EXIBIR_IMPRESSAO_BAIXAR_CONTA = '1'");
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE) "
                "VALUES (7, '1', '1', '1', '1', 'CLIENTE 7', '2')");
    amb.executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES (1, 1, 'CAIXA', 'Caixa', 0)");
    amb.executa("INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA, TARIFA_RECEBER) "
                "VALUES (1, 1, 'DINHEIRO', 'Financeiro', 0)");
    // Titles per run (first argument, default 1,000) and runs (second, default 6).
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 6;
    std::vector<double> parede, cpu;
    int restantes = -1;
    for (int run = 0; run < rodadas; ++run) {
        // New titles, some late, none paid yet; the earlier runs' titles are paid off
        // (deleting their payments would only time the reversal triggers).
        amb.executa("EXECUTE BLOCK AS\nDECLARE I INTEGER = " + std::to_string(run * titulos) + ";\nDECLARE N INTEGER = " +
                    std::to_string((run + 1) * titulos) + R"sql(;
BEGIN
  WHILE (I < N) DO
  BEGIN
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA)
    VALUES (1, 'NF', 'NF', 7, 1 + :I / 10, 1 + :I / 10, '1', 1 + MOD(:I, 10), DATE '2024-01-01' + MOD(:I, 150),
      DATE '2024-02-01' + MOD(:I, 150), 100, 100, 100, 'NOTA', '1', '1');
    I = I + 1;
  END
END)sql");
        auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        QApplication::processEvents();
        zx::test::Driver d(j.get());
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbgcontas_receber"));
        QAction* marca = j->findChild<QAction*>(QStringLiteral("mniselecionar_titulo"));
        for (int l = 0; l < grade->model()->rowCount(); ++l) {
            grade->setCurrentIndex(grade->model()->index(l, 0));
            marca->trigger();
        }
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        d.tecla(Qt::Key_F6);
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        restantes = grade->model()->rowCount();
        j.reset();
    }
    int pagos = 0;
    {
        db::Statement st(amb.banco(), "SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER");
        st.execute();
        pagos = st.next() ? st.field(0).asInteger() : 0;
    }
    amb.encerra();
    if (restantes != 0 || pagos != titulos * rodadas) {
        std::fprintf(stderr, "the run did not pay every title: %d left, %d rows\n", restantes, pagos);
        return 1;
    }
    std::printf("cash run over %d marked titles, wall (ms): %s\n", titulos, bench::Texto(parede, "%.1f").c_str());
    std::printf("cash run over %d marked titles, process (ms): %s\n", titulos, bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
