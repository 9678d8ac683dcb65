// The person history of a customer who is also a supplier, with 20,000 receivable instalments
// (half of them open and late, so each carries interest) and 5,000 sales invoices: from showing
// the window until every page is loaded (target: 2 s). The progress window's closing pause runs
// after the load and is set to 0. The window and database are the tests' (current-schema
// template, company 1, its administrator). Wall and process time, median of 5 runs.
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "ambiente_janela.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "registrations/registro_cadastros.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QDialog>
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
    registra_telas_cadastros();
    amb.executa("UPDATE CAD_EMPRESA SET TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5");
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR) VALUES (7, 'CLIENTE GRANDE', "
                "'2', '2')");
    amb.executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, GERA_FATURAMENTO_OPERACIONAL) VALUES (1, "
                "'5.102.00', '2')");
    {
        db::Transaction tx(amb.banco());
        db::Statement titulo(amb.banco(),
                             "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                             "NUMERO_DOCUMENTO, EMISSAO, VENCIMENTO, VALOR, SALDO) VALUES (1, '001', 'DP', 7, :N, '1', :P, "
                             ":N, :E, :V, 100, :S)",
                             &tx);
        const QDate base(2022, 1, 1);
        for (int i = 0; i < 20000; ++i) {
            titulo.param("N") = 1 + i / 10;
            titulo.param("P") = 1 + i % 10;
            titulo.param("E") = base.addDays(i / 20);
            titulo.param("V") = base.addDays(i / 20 + 30);
            titulo.param("S") = i % 2 ? 100.0 : 0.0;
            titulo.execute();
        }
        db::Statement nota(amb.banco(),
                           "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE, EMISSAO, "
                           "NATUREZA_OPERACAO_01, TOTAL_NOTA, STATUS, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR) VALUES "
                           "(1, 1, :N, 7, :E, '5.102.00', :T, 'NFE Autorizada', '1', '1')",
                           &tx);
        for (int i = 1; i <= 5000; ++i) {
            nota.param("N") = i;
            nota.param("E") = base.addDays(i / 5);
            nota.param("T") = 10.0 + i % 100;
            nota.execute();
        }
        tx.commit();
    }
    pausa_final_barra_progresso = 0;
    std::vector<double> parede, cpu;
    int titulos = 0, notas = 0;
    for (int run = 0; run < 6; ++run) {
        pessoa_historico = 7;
        auto j = criaTela(QStringLiteral("frmcons_historico_pessoa"));
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        j->show();
        titulos = j->findChild<QTableView*>(QStringLiteral("dbgcontas_receber"))->model()->rowCount();
        notas = j->findChild<QTableView*>(QStringLiteral("dbgnota_fiscal_venda"))->model()->rowCount();
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        j->hide();
        QApplication::processEvents();
    }
    amb.encerra();
    if (titulos != 10000 || notas != 5000) {
        std::fprintf(stderr, "wrong row counts: %d open titles, %d invoices\n", titulos, notas);
        return 1;
    }
    std::printf("history with 20,000 instalments and 5,000 invoices, wall (ms): %s\n",
                bench::Texto(parede, "%.1f").c_str());
    std::printf("history with 20,000 instalments and 5,000 invoices, process (ms): %s\n",
                bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
