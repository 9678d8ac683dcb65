// The receivables window's cheque run: 20 new customer cheques of 500.00 spread over 1,000
// marked titles of 10.00 (50 titles each), from the cheque dialog's "Gravar" until the run has
// committed and the window has listed the titles again (target: 2 s). Wall and process time,
// median of the runs after a first warming one.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "ambiente_receber.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

using bench::AmbienteReceber;

// Each run empties the tables, inserts fresh titles, opens the window, marks each row and then
// drives the cheque dialog from a script. The clock starts inside that script, just before
// "btngravar", and is read once the dialog call has returned. The stored totals are then compared
// with one expected text. The amounts must agree: 1,000 titles of 10.00 make 10,000.00, the same
// as 20 cheques of 500.00.
constexpr int kTitulos = 1000;
constexpr int kCheques = 20;

// The loop's 1000 has to equal kTitulos, and customer 12 is the one the person lookup answers in
// main. Each title starts with its whole value open, so the run has 10,000.00 to pay off.
void titulos(AmbienteReceber& a) {
    a.executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 1000) DO
  BEGIN
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA)
    VALUES (1, 'NF', 'NF', 12, :I, :I, '1', 1, '2024-05-01', '2024-06-20', 10, 10, 10, 'BENCH', '1', '1');
    I = I + 1;
  END
END)sql");
}

// Enters one cheque through the grid's model, as typing in the cells would, and posts it.
void cheque(QTableView* g, int numero) {
    auto* m = static_cast<ui::ModeloGrade*>(g->model());
    db::ClientDataSet& ds = m->dataSet();
    // A new row is appended only from the Browse state; if a row is already being edited or
    // inserted, that row is filled instead.
    ui::Janela::executa([&] {
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.append();
        }
    });
    // Taken after the append, so that the last index is the new row.
    const int linha = m->rowCount() - 1;
    // The values are texts as a user types them, with the day first and a decimal comma. Account 3
    // is the one whose balance is checked after the run.
    const std::pair<const char*, QString> celulas[] = {
        {"BANCO", QStringLiteral("1")},           {"AGENCIA", QStringLiteral("0001")},
        {"NUMERO_CONTA", QStringLiteral("123")},  {"NUMERO_CHEQUE", QString::number(numero)},
        {"VENCIMENTO", QStringLiteral("20/07/2024")}, {"VALOR", QStringLiteral("500,00")},
        {"CONTA", QStringLiteral("3")}};
    for (const auto& [campo, texto] : celulas) {
        // The column is looked up by field name, so the grid's column order does not matter.
        m->setData(m->index(linha, m->colunaDoCampo(campo)), texto, Qt::EditRole);
    }
    ui::Janela::executa([&] { ds.post(); });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    AmbienteReceber a;
    a.prepara();
    a.executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
    // The replacement drops the callback it is given, so no tick starts during a measurement.
    zx::inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
    std::vector<double> parede, cpu;
    bool certo = true;
    for (int run = 0; run < 6; ++run) {
        // Payments, cheques and statement lines go before the titles, and the account balance is
        // zeroed last. Each run must start from nothing, because the check expects the totals of a
        // single run.
        a.executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        a.executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        a.executa("DELETE FROM CAD_IT_CONTA");
        a.executa("DELETE FROM MOV_CONTAS_RECEBER");
        a.executa("UPDATE CAD_CONTA SET SALDO = 0");
        titulos(a);
        std::unique_ptr<QDialog> j;
        {
            // The substitute lookup lives only for this block, which covers the opening of the
            // window, and answers customer 12.
            test::TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), 12);
            j = criaTela(QStringLiteral("frmmov_contas_receber"));
            j->show();
            QApplication::processEvents();
        }
        auto* g = j->findChild<QTableView*>(QStringLiteral("dbgcontas_receber"));
        auto* marca = j->findChild<QAction*>(QStringLiteral("mniselecionar_titulo"));
        // The action works on the current row, so each row is made current before it is triggered.
        // The marking is not timed.
        for (int l = 0; l < g->model()->rowCount(); ++l) {
            g->setCurrentIndex(g->model()->index(l, 0));
            marca->trigger();
        }
        // Declared out here because the dialog script sets them and the code after the dialog
        // reads them.
        double p = 0, c = 0;
        test::comJanelas([&] { j->findChild<QAction*>(QStringLiteral("mnipagamento_cheque"))->trigger(); },
                         {[&](test::Driver& d) {
                             auto* grade = d.controle<QTableView>(QStringLiteral("dbcheque_recebido"));
                             for (int i = 1; i <= kCheques; ++i) {
                                 // The cheque numbers run from 1001 to 1020, so no two cheques in
                                 // a run are alike.
                                 cheque(grade, 1000 + i);
                             }
                             // Started after the 20 cheques are entered, so the typing is left out
                             // of the figure.
                             p = bench::Parede();
                             c = bench::CpuProcesso();
                             d.clica(QStringLiteral("btngravar"));
                         }});
        // Run 0 only warms up, which leaves five measured runs out of six.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        // One text holds payment rows, cheques, open balance and the balance of account 3. The
        // expected 1000|20|0|10000 means one payment per title, no balance left, and 20 times 500
        // in the account.
        const QString r = a.linhas(QStringLiteral(
                                       "SELECT (SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER) || '|' || (SELECT COUNT(*) "
                                       "FROM MOV_CHEQUE_RECEBIDO) || '|' || (SELECT CAST(SUM(SALDO) AS INTEGER) FROM MOV_CONTAS_RECEBER) "
                                       "|| '|' || (SELECT CAST(SALDO AS INTEGER) FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = 3) FROM "
                                       "RDB$DATABASE"))
                              .value(0);
        if (r != QStringLiteral("1000|20|0|10000")) {
            // A wrong run does not stop the loop, but it makes the program return 1 without
            // printing times.
            std::fprintf(stderr, "wrong result: %s\n", r.toUtf8().constData());
            certo = false;
        }
        // The window is closed and its pending events are handled before the next run deletes the
        // rows it was showing.
        j->hide();
        j.reset();
        QApplication::processEvents();
    }
    a.encerra();
    if (!certo) {
        return 1;
    }
    std::printf("cheque run of %d cheques over %d marked titles, wall (ms): %s\n", kCheques, kTitulos,
                bench::Texto(parede, "%.1f").c_str());
    std::printf("cheque run of %d cheques over %d marked titles, process (ms): %s\n", kCheques, kTitulos,
                bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
