// The purchase-order list over 100,000 orders filtered by one vehicle (target: 300 ms): the
// vehicle search ("Pesquisar pelo Veículo ( F3 )") answered at once with vehicle 7, the list
// reread from PRO_MOV_ORDEM_COMPRA under the progress window and shown. 500 vehicles share the
// orders, a fifth of them open. The database is the tests' (current-schema template, company 1,
// its administrator). Wall and process time of each run after the first.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "ambiente_janela.h"
#include "finance/payables/telas_pagar.h"
#include "medidas.h"
#include "troca_filtro.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace zx;

namespace {
// The vehicle lookup answering vehicle 7 as soon as it shows.
class Veiculo7 : public QDialog {
public:
    explicit Veiculo7(QWidget* pai) : QDialog(pai) { setObjectName(QStringLiteral("frmcons_veiculo")); }

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        codigo_retorno = 7;
        QTimer::singleShot(0, this, [this] { accept(); });
    }
};
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_pagar();
    registerScreen(QStringLiteral("frmcons_veiculo"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Veiculo7>(pai); });
    pausa_final_barra_progresso = 0;
    // Orders per database (first argument, default 100,000) and runs (second, default 6).
    const int ordens = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 6;
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (30, 'FORNECEDOR UM', '2')");
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (35, 'JOAO MOTORISTA', '2')");
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 500) DO
  BEGIN
    INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, :I, 'VEICULO ' || :I, 'ABC-' || :I);
    I = I + 1;
  END
END)sql");
    amb.executa("EXECUTE BLOCK AS\nDECLARE I INTEGER = 1;\nDECLARE N INTEGER = " + std::to_string(ordens) + R"sql(;
BEGIN
  WHILE (I <= N) DO
  BEGIN
    INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, DESCRICAO, VEICULO, FUNCIONARIO, STATUS,
      VALOR)
    VALUES (1, :I, DATE '2024-01-01' + MOD(:I, 300), 30, 'ORDEM ' || :I, 1 + MOD(:I, 500), 35,
      IIF(MOD(:I, 5) = 0, 'Pendente', 'Fechada'), 100);
    I = I + 1;
  END
END)sql");
    std::unique_ptr<QDialog> janela = criaTela(QStringLiteral("frmmov_ordem_compra_gerenciar"));
    if (!janela) {
        std::fprintf(stderr, "the order list is not registered\n");
        return 1;
    }
    janela->show();
    QCoreApplication::processEvents();
    // Every order of every status, so the vehicle's are all listed.
    janela->findChild<QRadioButton*>(QStringLiteral("rbtodas"))->click();
    auto* caixa = janela->findChild<QCheckBox*>(QStringLiteral("cbveiculo"));
    auto* grade = janela->findChild<QTableView*>(QStringLiteral("dbordem_compra"));
    // The first run warms the statement cache and the engine's pages.
    const bench::TrocaFiltro r = bench::mede_lista(grade, {}, [caixa] { caixa->click(); }, rodadas);
    const std::vector<double>& parede = r.parede;
    const std::vector<double>& cpu = r.cpu;
    const int linhas = r.linhas;
    janela->reject();
    janela.reset();
    amb.encerra();
    if (linhas != ordens / 500) {
        std::fprintf(stderr, "the vehicle's orders were not listed: %d rows\n", linhas);
        return 1;
    }
    std::printf("order list over %d orders filtered by one vehicle, wall (ms): %s\n", ordens,
                bench::Texto(parede, "%.1f").c_str());
    std::printf("order list over %d orders filtered by one vehicle, process (ms): %s\n", ordens,
                bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
