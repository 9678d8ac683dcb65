// The settlement window of one instalment on the tests' receivables company: opening a title
// that already has 200 payment rows, from creation until the grid lists them (target: 100 ms),
// and saving one new payment on an account whose statement holds 200,000 earlier lines, the
// click on "Gravar" until the window closes (target: 100 ms). Wall and process time, median of
// the runs after a first warming one.
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "ambiente_receber.h"
#include "finance/receivables/fixture_receber.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableView>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

using bench::AmbienteReceber;

// Feeds the settlement window through global variables, since criaTela takes just a window name:
// chave puts a title's key there before each window is created. main first times eight openings of
// title 1, then fills the account statement, then times eight saves, each on a title of its own
// made by titulo. digita types into the last grid row, which is where the new payment goes. The
// figures are printed after the listed rows, the saved flag and the database totals all match, so
// a fast run that saved wrongly gives no timing.
void chave(int numero) {
    documento_referencia = QStringLiteral("NF");
    tipo_documento = QStringLiteral("NF");
    cliente_selecionado = 12;
    numero_documento = numero;
    serie_documento = QStringLiteral("1");
    parcela_titulo = 1;
    data_pagamento = test::ContasReceberTest::kHoje;
    valor_juros_calculado = 2;
}

// Inserts an unpaid title, with both balances equal to its value. The fixed columns (company 1,
// 'NF', customer 12, series '1', instalment 1) have to agree with what chave sets, or the window
// would look for a title that does not exist.
void titulo(AmbienteReceber& a, int numero, double valor) {
    a.executa(
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
        "NUMERO_DOCUMENTO, SERIE, "
        "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA) "
        "VALUES (1, 'NF', "
        "'NF', 12, " +
        std::to_string(numero) + ", " + std::to_string(numero) +
        ", '1', 1, '2024-05-01', '2024-06-20', " + std::to_string(valor) + ", " +
        std::to_string(valor) + ", " + std::to_string(valor) + ", 'BENCH', '1', '1')");
}

// 200,000 statement lines of the cofre account written at once, its triggers off meanwhile
// (as a restored database would have them), with their running balances.
void extrato_grande(AmbienteReceber& a) {
    // Lists the triggers that are active now, so that the loop at the end switches on just those
    // and a trigger that was already inactive stays so.
    const QStringList gatilhos =
        a.linhas(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE "
                                "RDB$RELATION_NAME = 'CAD_IT_CONTA' AND "
                                "COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"));
    for (const QString& g : gatilhos) {
        a.executa("ALTER TRIGGER " + g.toStdString() + " INACTIVE");
    }
    a.executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE S DOUBLE PRECISION = 0;
BEGIN
  WHILE (I <= 200000) DO
  BEGIN
    S = S + 1;
    INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, CREDITO, DEBITO, SALDO)
    VALUES (1, 3, :I, DATEADD(-(200001 - :I) / 100 DAY TO DATE '2024-06-19'), 'LANCAMENTO', 1, 0, :S);
    I = I + 1;
  END
END)sql");
    // With the triggers off, the account's own balance is set by hand to the running balance of
    // the last line. The final check of main starts from this 200,000.
    a.executa("UPDATE CAD_CONTA SET SALDO = 200000 WHERE EMPRESA = 1 AND CADASTRO = 3");
    // The triggers must be active again before the timed saves, so that each save includes their
    // work.
    for (const QString& g : gatilhos) {
        a.executa("ALTER TRIGGER " + g.toStdString() + " ACTIVE");
    }
}

void digita(QTableView* g, int coluna, const QString& texto) {
    // The row is looked up on each call, so the text goes to whichever row is last at that moment.
    // The value is written straight to the model, without opening a cell editor.
    const int linha = g->model()->rowCount() - 1;
    g->setCurrentIndex(g->model()->index(linha, coluna));
    g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, because Qt picks its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    AmbienteReceber a;
    a.prepara();
    a.direitos(QStringLiteral("frmmov_contas_receber_baixa_titulo"), true, true, true);

    // A title of 100,000.00 paid 200 times 10.00.
    titulo(a, 1, 100000);
    {
        db::Transaction tx(a.banco());
        db::Statement st(a.banco(),
                         "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                         "NUMERO, SERIE, PARCELA, "
                         "SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, "
                         "FORMA_PAGAMENTO) VALUES "
                         "(1, 'NF', 'NF', 12, 1, '1', 1, :SEQ, :DATA, 10, 0, 0, 1, 1)",
                         &tx);
        for (int i = 1; i <= 200; ++i) {
            st.param("SEQ") = i;
            // Payment 1 is dated 199 days before kHoje and payment 200 on kHoje itself, one a day.
            st.param("DATA") = test::ContasReceberTest::kHoje.addDays(-200 + i);
            st.execute();
        }
        tx.commit();
    }
    // 200 payments of 10 leave 100,000 - 2,000 = 98,000 open. The title row is brought to that
    // figure here, so it agrees with its payment rows.
    a.executa(
        "UPDATE MOV_CONTAS_RECEBER SET SALDO = 98000, SALDO_LIQUIDO = 98000, ULTIMA_DATA_PAGAMENTO "
        "= "
        "'2024-06-20' WHERE NUMERO = 1");
    std::vector<double> abre_parede, abre_cpu;
    int linhas = 0;
    for (int run = 0; run < 8; ++run) {
        chave(1);
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_baixa_titulo"));
        j->show();
        // Asking the model for its row count is part of the timed stretch. The count kept for the
        // check is that of the last run.
        linhas =
            j->findChild<QTableView*>(QStringLiteral("dbit_contas_receber"))->model()->rowCount();
        if (run > 0) {
            abre_parede.push_back((bench::Parede() - p) * 1000);
            abre_cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        j->hide();
        // Events left over from hiding the window are handled here, after the clock was read, so
        // they don't fall into the next run's time.
        QApplication::processEvents();
    }

    // Done after the opening runs, so their times are taken without the 200,000 lines in the
    // database.
    extrato_grande(a);
    std::vector<double> grava_parede, grava_cpu;
    bool gravou = true;
    for (int run = 0; run < 8; ++run) {
        // Every run settles a new title, 100 to 107, because the previous one has already received
        // its payment.
        const int numero = 100 + run;
        titulo(a, numero, 50);
        chave(numero);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_baixa_titulo"));
        j->show();
        auto* g = j->findChild<QTableView*>(QStringLiteral("dbit_contas_receber"));
        g->setFocus();
        digita(g, 6, QStringLiteral("3"));
        digita(g, 8, QStringLiteral("1"));
        // The clock starts after the window is open and the two cells are filled, which leaves the
        // click alone to be measured.
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        j->findChild<QPushButton*>(QStringLiteral("btngravar"))->click();
        if (run > 0) {
            grava_parede.push_back((bench::Parede() - p) * 1000);
            grava_cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        // The warming run is checked too, although its time is dropped. One window that stays
        // open, or one payment not flagged as saved, makes the whole result false.
        gravou = gravou && !j->isVisible() && baixa_gravada;
    }
    const QString saldo =
        a.linhas(QStringLiteral("SELECT SALDO FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = 3"))
            .value(0);
    const QString extrato = a.linhas(QStringLiteral("SELECT COUNT(*) || '|' || CAST(MAX(SALDO) AS "
                                                    "INTEGER) FROM CAD_IT_CONTA WHERE EMPRESA = 1 "
                                                    "AND CONTA = 3"))
                                .value(0);
    a.encerra();
    // 201 rows are the 200 payments and the row for a new one. Eight saves of 50 add 400 to the
    // account, 200,000 + 400 = 200,400, and eight lines to the statement, 200,008, whose highest
    // balance must equal the account's.
    if (linhas != 201 || !gravou || saldo != QStringLiteral("200400") ||
        extrato != QStringLiteral("200008|200400")) {
        std::fprintf(stderr,
                     "wrong result: %d rows listed, saved %d, cofre balance %s, statement %s\n",
                     linhas, gravou, saldo.toUtf8().constData(), extrato.toUtf8().constData());
        return 1;
    }
    std::printf("settlement opening a title with 200 payments, wall (ms): %s\n",
                bench::Texto(abre_parede, "%.1f").c_str());
    std::printf("settlement opening a title with 200 payments, process (ms): %s\n",
                bench::Texto(abre_cpu, "%.1f").c_str());
    std::printf("settlement saving a payment on 200,000 statement lines, wall (ms): %s\n",
                bench::Texto(grava_parede, "%.1f").c_str());
    std::printf("settlement saving a payment on 200,000 statement lines, process (ms): %s\n",
                bench::Texto(grava_cpu, "%.1f").c_str());
    return 0;
}
