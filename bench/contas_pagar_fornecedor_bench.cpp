// One supplier's payables reloaded (target: 300 ms): a supplier with 5,000 titles among the
// company's 100,000, each of its titles with a payment row, and 50 pending company cheques; each
// run presses F9 (all titles) on the open window, which lists them and reads the six totals of
// the whole supplier again. The progress window's closing pause is set to 0. The window and
// database are the tests' (current-schema template, company 1, its administrator). Wall and
// process time, median of the runs after the first.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "finance/banking/telas_banco.h"
#include "finance/payables/telas_pagar.h"
#include "medidas.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>

#include <cstdio>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_pagar();
    registra_telas_banco();
    relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(10, 0)); };
    // Payment rows post nothing here: the statement is not what is measured.
    amb.executa("UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '1' WHERE CADASTRO = 1");
    amb.executa(
        "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) "
        "VALUES (1, 1, 'BANCO', 'Conta Corrente', 0)");
    amb.executa(
        "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA, "
        "TARIFA_RECEBER) "
        "VALUES (1, 1, 'DINHEIRO', 'Financeiro', 0)");
    for (int f = 7; f <= 26; ++f) {
        amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (" +
                    std::to_string(f) + ", 'FORNECEDOR " + std::to_string(f) + "', '2')");
    }
    // Supplier 7 holds every 20th title: 5,000 of 100,000, three in four still owing, the rest
    // paid; each of its titles has one payment row.
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
DECLARE F INTEGER;
DECLARE S DOUBLE PRECISION;
BEGIN
  WHILE (I < 100000) DO
  BEGIN
    F = 7 + MOD(:I, 20);
    S = IIF(MOD(:I / 20, 4) = 3, 0, 60);
    INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO,
      VALOR, SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, REFERENCIA, PROVISAO, NAO_GERA_FLUXO_FINANCEIRO)
    VALUES (1, 'NF', :F, 1 + :I / 10, '1', 1 + MOD(:I, 10), DATE '2024-01-01' + MOD(:I, 300),
      DATE '2024-02-01' + MOD(:I, 300), 100, :S, :S, DATE '2024-03-01', 'NOTA', '1', '1');
    IF (F = 7) THEN
      INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ,
        DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO)
      VALUES (1, 'NF', 7, 1 + :I / 10, '1', 1 + MOD(:I, 10), 1, DATE '2024-03-01', 100 - :S, 0, 0, 1, 1);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 50) DO
  BEGIN
    INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, FORNECEDOR,
      DESTINATARIO, REFERENCIA, STATUS)
    VALUES (1, 1 + :I, 1, 1000 + :I, DATE '2024-06-01', DATE '2024-06-01' + :I, 50, 7, 'FORNECEDOR 7',
      'PAGTO DOS TITULOS', 'Pendente');
    I = I + 1;
  END
END)sql");
    pausa_final_barra_progresso = 0;
    zx::test::TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), 7);
    auto j = criaTela(QStringLiteral("frmmov_contas_pagar_fornecedor"));
    j->show();
    QApplication::processEvents();
    zx::test::Driver d(j.get());
    std::vector<double> parede, cpu;
    int linhas = 0;
    for (int run = 0; run < 6; ++run) {
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        d.tecla(Qt::Key_F9);
        linhas = j->findChild<QTableView*>(QStringLiteral("dbcontas_pagar"))->model()->rowCount();
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
    }
    const QString saldo = j->findChild<QLineEdit*>(QStringLiteral("edtsaldo"))->text();
    j.reset();
    amb.encerra();
    // 3,750 titles owing 60.00 each and 50 cheques of 50.00.
    if (linhas != 5050 || saldo != QStringLiteral("227.500,00")) {
        std::fprintf(stderr, "wrong listing: %d rows, balance %s\n", linhas,
                     saldo.toStdString().c_str());
        return 1;
    }
    std::printf("supplier payables reload, 5,000 titles of 100,000 and six totals, wall (ms): %s\n",
                bench::Texto(parede, "%.1f").c_str());
    std::printf(
        "supplier payables reload, 5,000 titles of 100,000 and six totals, process (ms): %s\n",
        bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
