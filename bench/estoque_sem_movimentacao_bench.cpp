// The stock report of products without movement over 200,000 products (a third of them sold in a
// recent month, left out by "Data de Referência"): from "Filtrar" until the list is printed to a
// PDF file (target: 10 s). The window and database are the tests' (current-schema template,
// company 1). Wall and process time of 5 runs.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "registrations/registro_cadastros.h"
#include "ambiente_janela.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace zx;

namespace {

constexpr int kProdutos = 200'000;

void produtos(bench::AmbienteJanela& amb) {
    db::Transaction tr(amb.banco());
    tr.start();
    db::Statement p(amb.banco(), "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, ESTOQUE, "
                                 "PRECO_CUSTO, PRECO_VENDA) VALUES (1, :C, :D, 'UN', '1', :E, 2.5, 4.75)", &tr);
    db::Statement v(amb.banco(), "INSERT INTO MOV_VENDA_MENSAL_PRODUTO (EMPRESA, ANO, MES, PRODUTO, QUANTIDADE, TOTAL) "
                                 "VALUES (1, 2024, 6, :C, 1, 4.75)", &tr);
    for (int i = 1; i <= kProdutos; ++i) {
        p.param("C") = i;
        p.param("D") = QStringLiteral("PRODUTO %1 DE TESTE").arg((i * 7919) % kProdutos, 6, 10, QLatin1Char('0'));
        p.param("E") = 1 + i % 50;
        p.execute();
        if (i % 3 == 0) {
            v.param("C") = i;
            v.execute();
        }
    }
    tr.commit();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    produtos(amb);
    registra_telas_cadastros();
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("sem_movimento.pdf"));
    std::vector<double> parede, cpu, leitura;
    bool impresso = true;
    for (int run = 0; run < 10; ++run) {
        // The second five leave the destination dialog: the reading alone, apart from the printing.
        const bool imprime = run < 5;
        QFile::remove(forms::impressora_relatorios.outputFile);
        auto j = criaTela(QStringLiteral("frmrel_estoque_produto_sem_movimentacao"));
        j->show();
        QApplication::processEvents();
        test::Driver d(j.get());
        d.clica(QStringLiteral("cbfiltrar_referencia"));
        d.controle<QComboBox>(QStringLiteral("cbmes_referencia"))->setCurrentIndex(0);
        d.digita(QStringLiteral("edtano_referencia"), QStringLiteral("2024"));
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                         {[imprime](test::Driver& destino) {
                             if (imprime) {
                                 destino.clica(QStringLiteral("rbImpressora"));
                                 destino.clica(QStringLiteral("btnok"));
                             }
                         }});
        if (imprime) {
            parede.push_back(bench::Parede() - p);
            cpu.push_back(bench::CpuProcesso() - c);
            impresso = impresso && QFile(forms::impressora_relatorios.outputFile).size() > 0;
        } else {
            leitura.push_back(bench::Parede() - p);
        }
        j->reject();
    }
    forms::impressora_relatorios = {};
    amb.encerra();
    if (!impresso) {
        std::fprintf(stderr, "the list was not printed\n");
        return 1;
    }
    std::printf("No-movement report of %d products to PDF, wall (s): %s (target 10)\n", kProdutos,
                bench::Texto(parede, "%.2f").c_str());
    std::printf("No-movement report of %d products to PDF, process (s): %s\n", kProdutos,
                bench::Texto(cpu, "%.2f").c_str());
    std::printf("No-movement report of %d products, reading only (destination left), wall (s): %s\n", kProdutos,
                bench::Texto(leitura, "%.2f").c_str());
    return 0;
}
