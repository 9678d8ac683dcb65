// Writes a picture of the receivables window showing a customer's 30 titles of mixed states
// (late, due today, not yet due, partly paid, paid, at the credit bureau, marked), on the
// tests' database (current-schema template, company 1). Run by
// tests/finance/receivables/captura_contas_receber.sh.
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Borrows the test fixture outside the test runner so that main can fill the database, show the
// receivables window and save a picture of it. The struct opens up the fixture's protected
// members; main calls prepara before it stores any title and encerra once the window is gone. The
// exit code is 1 when the picture cannot be written and 0 otherwise.
struct AmbienteCaptura : zx::test::ContasReceberTest {
    // The test base class leaves TestBody pure virtual; without this empty body the struct could
    // not be instantiated.
    void TestBody() override {}
    void prepara() { SetUp(); }
    void encerra() { TearDown(); }
    using zx::test::ContasReceberTest::executa;
    using zx::test::ContasReceberTest::pagamento;
    using zx::test::ContasReceberTest::titulo;
};

}  // namespace

int main(int argc, char** argv) {
    // The offscreen screen is 800 x 800 unless told otherwise: a desktop's screen instead.
    QTemporaryDir pasta;
    QFile tela(pasta.filePath(QStringLiteral("tela.json")));
    if (tela.open(QIODevice::WriteOnly)) {
        // The screen is larger than the 1500 x 900 window set below, and a pixel ratio of 1 keeps
        // the picture at the window's own size.
        tela.write(R"({"screens": [{"name": "captura", "x": 0, "y": 0, "width": 1600, "height": 1000,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        // Closing flushes the text to disk, where the platform plugin reads it by name.
        tela.close();
    }
    // Must come before QApplication is constructed, because that is when Qt chooses and loads the
    // platform plugin.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + tela.fileName()).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QString saida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("contas_receber.png");
    AmbienteCaptura amb;
    amb.prepara();
    zx::pausa_final_barra_progresso = 0;
    // Runs the tick twice on the spot instead of scheduling it, so what the ticks change is
    // already on the window when the picture is taken.
    zx::inicia_tique_contas_receber = [](QWidget*, std::function<void()> tique) {
        tique();
        tique();
    };
    const QDate hoje = zx::test::ContasReceberTest::kHoje;
    for (int i = 0; i < 30; ++i) {
        zx::test::TituloTeste t;
        // Three instalments to a number: i = 0 to 2 give 1001 with instalments 1 to 3, and i = 29
        // gives 1010 with instalment 3.
        t.numero = 1001 + i / 3;
        t.parcela = 1 + i % 3;
        t.valor = 50 + 7.5 * i;
        // Due dates run from 45 days before today (i = 0) to 71 days after it (i = 29).
        t.vencimento = hoje.addDays(-45 + 4 * i);
        t.referencia = QStringLiteral("NOTA FISCAL %1").arg(t.numero);
        if (i % 5 == 1) {  // paid
            t.saldo = 0;
            // The min keeps payments out of the future: title i = 11 fell due yesterday, two days
            // later would be tomorrow, so it counts as paid today.
            t.ultimo_pagamento = std::min(t.vencimento.addDays(2), hoje);
        } else if (i % 5 == 3) {  // partly paid
            t.saldo = t.valor / 2;
            t.ultimo_pagamento = std::min(t.vencimento.addDays(1), hoje);
        }
        amb.titulo(t);
        if (t.ultimo_pagamento.isValid()) {
            // The payment is the value less what is still open: for i = 3 that is 72.50 - 36.25 =
            // 36.25. A negative saldo is read as the whole value being open.
            amb.pagamento(t, 1, t.ultimo_pagamento, t.valor - (t.saldo < 0 ? t.valor : t.saldo));
        }
    }
    amb.executa("UPDATE MOV_CONTAS_RECEBER SET DATA_ENTRADA_SPC = DATE '2024-05-01' WHERE NUMERO = 1001");
    int codigo = 0;
    {
        zx::test::TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), zx::test::ContasReceberTest::kCliente);
        auto j = zx::criaTela(QStringLiteral("frmmov_contas_receber"));
        j->resize(1500, 900);
        j->show();
        QApplication::processEvents();
        zx::test::Driver d(j.get());
        d.tecla(Qt::Key_F9);  // every title, paid ones too
        j->findChild<QAction*>(QStringLiteral("mniselecionar_titulo"))->trigger();
        j->findChild<QTableView*>(QStringLiteral("dbgcontas_receber"))->setFocus();
        QApplication::processEvents();
        // The columns are sized after pending events have run, and events run once more so that
        // the new widths are laid out before the grab.
        j->findChild<QTableView*>(QStringLiteral("dbgcontas_receber"))->resizeColumnsToContents();
        QApplication::processEvents();
        if (!j->grab().save(saida)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(saida));
            // The failure is kept in a variable rather than returned here, so encerra still runs.
            codigo = 1;
        }
    }
    amb.encerra();
    return codigo;
}
