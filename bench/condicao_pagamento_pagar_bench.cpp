// The payable payment condition of a purchase paid with 20 new own cheques and a condition of
// 120 instalments: "Gerar" and then "Gravar" (titles, cheques, payments, audit rows in one
// transaction), target 500 ms together. The cheques are typed before the clock starts. The
// window and database are the tests' (current-schema template, company 1, its administrator).
// Process and wall time, median of 5 runs after a warm-up.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "finance/payables/telas_pagar.h"
#include "forms/estado_consulta.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/modelo_grade.h"
#include "sales/repasse_titulos.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstdio>
#include <string>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_pagar();
    // Executed in order: payment form 3 exists before the last statement makes it the company's
    // form for own cheques. Supplier 30, account 2, the chart account and condition 20 are
    // referred to by these same codes further down.
    const char* sql[] = {
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (30, 'FORNECEDOR UM', '2')",
        "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, AGENCIA, NUMERO_CONTA, SALDO) "
        "VALUES (1, 2, 'BANCO', 'Conta Corrente', '1234-5', '99887-0', 0)",
        "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA) VALUES (1, 3, "
        "'CHEQUE EMITIDO', 'Financeiro')",
        "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
        "VALUES (1, '02.01.01.01.001', 'COMPRAS', 'Analítico', 'Despesa')",
        "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'LOJA')",
        "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'PAGAR')",
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 20, '120 PARCELAS')",
        "UPDATE CAD_EMPRESA SET FORMA_PAGAMENTO_CHEQUE_EMITIDO = 3",
    };
    for (const char* s : sql) {
        amb.executa(s);
    }
    // Instalment i falls due at 30 * i, from 30 to 3600, with an equal share each.
    // `std::to_string` keeps six decimals, so the share is stored from 0.833333 and the 120 of
    // them add up to 99.99996, not exactly 100.
    for (int i = 1; i <= 120; ++i) {
        amb.executa("INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, PERCENTUAL) "
                    "VALUES (1, 20, " +
                    std::to_string(i) + ", " + std::to_string(30 * i) + ", " + std::to_string(100.0 / 120) + ")");
    }
    // Called after the company row has been updated, so the session is loaded from the finished
    // setup.
    carrega_dados_sessao();
    std::vector<double> parede, cpu;
    int titulos = 0;
    for (int run = 0; run < 6; ++run) {
        // These globals describe the purchase to the window and are set before it is created. The
        // document number runs from 1000 to 1005, one per run, so the titles of one run can be
        // told from those of another.
        tipo_documento = QStringLiteral("NE");
        fornecedor_selecionado = 30;
        numero_documento = 1000 + run;
        serie_documento = QStringLiteral("1");
        data_emissao_documento = QStringLiteral("01/01/2024");
        valor_total_documento = 1400;
        historico_titulo = QStringLiteral("NE ") + QString::number(numero_documento);
        descricao_titulo = QStringLiteral("02.01.01.01.001");
        centro_custo_selecionado = 1;
        codigo_registro_atual = 0;
        auto j = criaTela(QStringLiteral("frmmov_contas_pagar_condicao_pagamento"));
        j->show();
        QApplication::processEvents();
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbcheque_emitido"));
        // The cheques are written straight into the dataset behind the grid. The cast is
        // unchecked: it holds only while the grid's model is a `ModeloGrade` itself, and a proxy
        // model placed between them would make it undefined behaviour.
        db::ClientDataSet& cheques = static_cast<ui::ModeloGrade*>(grade->model())->dataSet();
        for (int c = 0; c < 20; ++c) {
            cheques.append();
            cheques.fieldByName("CONTA").setText(QStringLiteral("2"));
            // Run 3 gives cheques 301 to 320. With 20 cheques per run and steps of 100, no number
            // repeats on account 2.
            cheques.fieldByName("NUMERO_CHEQUE").setText(QString::number(run * 100 + c + 1));
            cheques.fieldByName("VENCIMENTO") = QDate(2024, 1, 15);
            // Twenty cheques of 20.0 make 400, beside a document total of 1400.
            cheques.fieldByName("VALOR") = 20.0;
            cheques.post();
        }
        auto* instrucao = j->findChild<QLineEdit*>(QStringLiteral("edtinstrucao_cobranca"));
        instrucao->setText(QStringLiteral("1"));
        // `setText` does not emit `editingFinished`, so the signal is sent by hand to run whatever
        // the window does when the user leaves the field.
        emit instrucao->editingFinished();
        j->findChild<QLineEdit*>(QStringLiteral("edtcondicao_pagamento"))->setText(QStringLiteral("20"));
        // The cheques come on top of the condition's total: "Não" keeps the rows as laid out.
        test::messages().answers = {false};
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        // "Gerar" has to come first, since "Gravar" saves the instalments it lays out. Both clicks
        // lie between the same two clock readings, because the target covers them together.
        j->findChild<QPushButton*>(QStringLiteral("btngerar_a_prazo"))->click();
        j->findChild<QPushButton*>(QStringLiteral("btngravar"))->click();
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        // Pending events are handled after the clock was read and while the window still exists.
        // It is then destroyed before the next run changes the globals.
        QApplication::processEvents();
        j.reset();
    }
    {
        // Document 1005 belongs to the last run (1000 + 5). The block destroys the statement
        // before `encerra` is called on the environment whose connection it uses.
        db::Statement st(amb.banco(), "SELECT COUNT(*) FROM MOV_CONTAS_PAGAR WHERE NUMERO = 1005");
        st.execute();
        st.next();
        titulos = st.field(0).asInteger();
    }
    amb.encerra();
    // 120 instalments plus one title for each of the 20 cheques.
    if (titulos != 140) {
        std::fprintf(stderr, "wrong title count: %d (140 expected)\n", titulos);
        return 1;
    }
    std::printf("payable condition, 120 instalments and 20 own cheques, Gerar + Gravar, wall (ms): %s (target 500)\n",
                bench::Texto(parede, "%.1f").c_str());
    std::printf("payable condition, 120 instalments and 20 own cheques, Gerar + Gravar, process (ms): %s\n",
                bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
