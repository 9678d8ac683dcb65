// The same page up as bench_consulta_paginada, through the lookup window the user works: the
// business-line lookup over 200,000 rows, opened on a search value, and the Up key pressed on
// its first row, which reopens the query descending and shows the 30 rows before it (target:
// 20 ms). The window and database are the tests' (current-schema template, company 1). Wall and
// process time of the key, median of 7 runs, each on a window opened anew.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "registrations/registro_cadastros.h"
#include "ambiente_janela.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <cstdio>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    amb.executa("DELETE FROM CAD_RAMO_ATIVIDADE");
    {
        db::Transaction tx(amb.banco());
        db::Statement ins(amb.banco(),
                          "INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (?, ?, ?)",
                          &tx);
        for (int i = 1; i <= 200'000; ++i) {
            char d[40];
            std::snprintf(d, sizeof d, "RAMO %06d", (i * 7919) % 200'000);
            ins.param(0) = i;
            ins.param(1) = db::Value::bytes(d);
            ins.param(2) = db::Value::bytes(i % 10 == 0 ? "2" : "1");
            ins.execute();
        }
        tx.commit();
    }
    registra_telas_cadastros();
    std::vector<double> parede, cpu;
    bool certo = true;
    for (int run = 0; run < 8; ++run) {
        texto_retorno = QStringLiteral("RAMO 1%1").arg(run);
        auto j = criaTela(QStringLiteral("frmcons_ramo_atividade"));
        j->show();
        QApplication::processEvents();
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
        const QString primeira = grade->model()->index(0, 1).data().toString();
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        QTest::keyClick(grade, Qt::Key_Up);
        QApplication::processEvents();
        if (run > 0) {  // the first pays preparing the descending read
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        // 30 rows before the first one, standing on the one just before it.
        const int n = grade->model()->rowCount();
        certo = certo && n == 30 && grade->currentIndex().row() == n - 1 &&
                grade->model()->index(n - 1, 1).data().toString() < primeira;
        j->reject();
    }
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "the page up did not show the 30 rows before the first\n");
        return 1;
    }
    std::printf("Lookup page up over 200,000 rows, wall (ms): %s\n", bench::Texto(parede, "%.2f").c_str());
    std::printf("Lookup page up over 200,000 rows, process (ms): %s\n", bench::Texto(cpu, "%.2f").c_str());
    return 0;
}
