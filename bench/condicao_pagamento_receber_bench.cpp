// The receivable payment condition of a sale paid with 20 customer cheques and a condition of
// 120 store-credit instalments: "Gerar" and then "Gravar" (titles, cheques, payments, audit
// rows in one transaction), target 500 ms together. The cheques are typed before the clock
// starts. The window and database are the tests' (current-schema template, company 1, its
// administrator). Process and wall time, median of 5 runs after a warm-up.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "finance/receivables/telas_receber.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/modelo_grade.h"
#include "sales/repasse_titulos.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstdio>
#include <string>

using namespace zx;

// Builds the rows the window needs, opens the window anew for each of six documents, fills it as a
// user would and times the two button clicks. The titles of the last document are then counted,
// and the timings are printed only if the count is right; otherwise main returns 1.
int main(int argc, char** argv) {
    // Set before QApplication is constructed, because Qt picks its platform plugin there; later it
    // would have no effect and the run would need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_receber();
    // The codes in these rows are used again below: customer 12, account 3, bank 1 and condition
    // 20. The last statement points both the cheque and the cash form of the company at payment
    // form 2, inserted above it.
    const char* sql[] = {
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (12, 'CLIENTE DO CREDIARIO', "
        "'2')",
        "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES (1, 3, "
        "'COFRE', 'Cofre', 0)",
        "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA) VALUES (1, 2, "
        "'CHEQUE', "
        "'Financeiro')",
        "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')",
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 20, '120 "
        "PARCELAS')",
        "UPDATE CAD_EMPRESA SET FORMA_PAGAMENTO_CHEQUE_CLIENTE = 2, FORMA_PAGAMENTO_DINHEIRO = 2",
    };
    for (const char* s : sql) {
        amb.executa(s);
    }
    // Line i falls due after 30 * i days, from 30 to 3600. std::to_string writes six decimals, so
    // each share is stored as 0.833333 and the 120 of them add up to 99.99996, not exactly 100.
    for (int i = 1; i <= 120; ++i) {
        amb.executa(
            "INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, "
            "PERCENTUAL) "
            "VALUES (1, 20, " +
            std::to_string(i) + ", " + std::to_string(30 * i) + ", " + std::to_string(100.0 / 120) +
            ")");
    }
    std::vector<double> parede, cpu;
    int titulos = 0;
    for (int run = 0; run < 6; ++run) {
        // The document reaches the window through these globals, so they are set before
        // criaTela().
        documento_referencia = tipo_documento = QStringLiteral("NF");
        cliente_selecionado = 12;
        // Each run saves a document of its own, 1000 to 1005, so titles of different runs never
        // share a number.
        numero_documento = 1000 + run;
        serie_documento = QStringLiteral("1");
        data_emissao_documento = QStringLiteral("01/01/2024");
        // The 20 cheques of 10.0 typed below make 200 of this; the other 1200 over 120 instalments
        // is 10 each. A change to the cheque loop or to the condition must keep these sums in
        // step.
        valor_total_documento = 1400;
        historico_titulo = QStringLiteral("NOTA FISCAL Nº ") + QString::number(numero_documento);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_condicao_pagamento"));
        j->show();
        QApplication::processEvents();
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbcheque_recebido"));
        // The cheques go straight into the dataset behind the grid, not through key events. The
        // cast is unchecked and relies on the grid's model being a ModeloGrade.
        db::ClientDataSet& cheques = static_cast<ui::ModeloGrade*>(grade->model())->dataSet();
        for (int c = 0; c < 20; ++c) {
            cheques.append();
            cheques.fieldByName("BANCO").setText(QStringLiteral("1"));
            cheques.fieldByName("AGENCIA") = QStringLiteral("0001");
            cheques.fieldByName("NUMERO_CONTA") = QStringLiteral("123");
            // Unique across runs, since a run uses 20 of its 100 numbers: run 2 writes 201 to 220.
            cheques.fieldByName("NUMERO_CHEQUE") = run * 100 + c + 1;
            cheques.fieldByName("VENCIMENTO") = QDate(2024, 1, 15);
            cheques.fieldByName("VALOR") = 10.0;
            cheques.post();
        }
        j->findChild<QLineEdit*>(QStringLiteral("edtconta_cheque"))->setText(QStringLiteral("3"));
        // setText() does not emit editingFinished, so it is emitted by hand to run whatever the
        // window does when the user leaves the field.
        emit j->findChild<QLineEdit*>(QStringLiteral("edtconta_cheque"))->editingFinished();
        j->findChild<QLineEdit*>(QStringLiteral("edtcondicao_pagamento"))
            ->setText(QStringLiteral("20"));
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        // click() emits its signal before it returns, so work done in directly connected slots
        // falls inside the measured time.
        j->findChild<QPushButton*>(QStringLiteral("btngerar"))->click();
        j->findChild<QPushButton*>(QStringLiteral("btngravar"))->click();
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        // Events left over from saving are handled outside the clock and while the window still
        // exists; only then is it destroyed.
        QApplication::processEvents();
        j.reset();
    }
    {
        // 1005 is the document of the last run (1000 + 5), so only that run is counted. The
        // enclosing block ends the statement before encerra() is called.
        db::Statement st(amb.banco(),
                         "SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE NUMERO = 1005");
        st.execute();
        st.next();
        titulos = st.field(0).asInteger();
    }
    amb.encerra();
    // 20 cheque titles plus 120 instalments. Without this check a save that wrote too little would
    // pass for a fast one.
    if (titulos != 140) {
        std::fprintf(stderr, "wrong title count: %d (140 expected)\n", titulos);
        return 1;
    }
    std::printf(
        "payment condition, 120 instalments and 20 cheques, Gerar + Gravar, wall (ms): %s (target "
        "500)\n",
        bench::Texto(parede, "%.1f").c_str());
    std::printf(
        "payment condition, 120 instalments and 20 cheques, Gerar + Gravar, process (ms): %s\n",
        bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
