// The stock report of products without movement over 200,000 products (a third of them sold in a
// recent month, left out by "Data de Referência"): from "Filtrar" until the list is printed to a
// PDF file (target: 10 s). The window and database are the tests' (current-schema template,
// company 1). Wall and process time of 5 runs.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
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

// Seeds products and sales in one transaction, registers the windows, then lets the measuring
// helper open the report by name and set its filters through a callback. The destination is global
// state: main points the report printer at a PDF in a temporary folder before the measurement and
// clears it afterwards. Timings are printed when the helper reports a printed list; otherwise the
// exit code is 1.
constexpr int kProdutos = 200'000;

// Both inserts belong to one transaction and are rerun with new parameters, so the rows reach the
// report's reads together, at the commit.
void produtos(bench::AmbienteJanela& amb) {
    db::Transaction tr(amb.banco());
    tr.start();
    db::Statement p(amb.banco(), "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, ESTOQUE, "
                                 "PRECO_CUSTO, PRECO_VENDA) VALUES (1, :C, :D, 'UN', '1', :E, 2.5, 4.75)", &tr);
    db::Statement v(amb.banco(), "INSERT INTO MOV_VENDA_MENSAL_PRODUTO (EMPRESA, ANO, MES, PRODUTO, QUANTIDADE, TOTAL) "
                                 "VALUES (1, 2024, 6, :C, 1, 4.75)", &tr);
    for (int i = 1; i <= kProdutos; ++i) {
        p.param("C") = i;
        // 7919 shares no factor with 200,000, so the descriptions all differ and do not follow
        // code order: code 1 gets 007919, code 26 gets 005894. The largest multiplication, 200,000
        // * 7919 = 1,583,800,000, still fits a 32-bit int; check this before raising kProdutos.
        p.param("D") = QStringLiteral("PRODUTO %1 DE TESTE").arg((i * 7919) % kProdutos, 6, 10, QLatin1Char('0'));
        // Stock stays between 1 and 50, never zero: code 49 gets 50, code 50 gets 1.
        p.param("E") = 1 + i % 50;
        p.execute();
        // Codes 3, 6, 9 and so on, 66,666 in all, get a sale; 133,334 stay without one.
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
    const bench::RelatorioMedido m =
        bench::mede_relatorio(QStringLiteral("frmrel_estoque_produto_sem_movimentacao"), [](test::Driver& d) {
            d.clica(QStringLiteral("cbfiltrar_referencia"));
            d.controle<QComboBox>(QStringLiteral("cbmes_referencia"))->setCurrentIndex(0);
            d.digita(QStringLiteral("edtano_referencia"), QStringLiteral("2024"));
        });
    forms::impressora_relatorios = {};
    amb.encerra();
    if (!m.impresso) {
        std::fprintf(stderr, "the list was not printed\n");
        return 1;
    }
    std::printf("No-movement report of %d products to PDF, wall (s): %s (target 10)\n", kProdutos,
                bench::Texto(m.parede, "%.2f").c_str());
    std::printf("No-movement report of %d products to PDF, process (s): %s\n", kProdutos,
                bench::Texto(m.cpu, "%.2f").c_str());
    std::printf("No-movement report of %d products, reading only (destination left), wall (s): %s\n", kProdutos,
                bench::Texto(m.leitura, "%.2f").c_str());
    return 0;
}
