// The inventory generated through its window for 20,000 stock-controlled products with 500,000
// document lines dated after the final date (sales invoice items, coupon items and stock
// movement items), from "Gerar" until the items are in the grid (target: 20 s). The window and
// database are the tests' (current-schema template, company 1). Wall and process time of 5 runs.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/janela_movimento.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "stock/telas_estoque.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QDialog>

#include <cstdio>

using namespace zx;

namespace {

// The product count is also the number of items each generated inventory is expected to hold, so
// main() compares against it.
constexpr int kProdutos = 20'000;
constexpr int kLinhasPorDocumento = 100;
// At 100 lines a document this makes 5,000 documents, and over 20,000 products it gives each
// product exactly 25 lines.
constexpr int kLinhas = 500'000;

// Fills the database in one transaction, committed only at the end; the bulk inserts are prepared
// once and rerun with new parameters. The person, the operation nature and the stock movement type
// go in first because later rows or main() use their codes: 50, 5.102.01 and 1.
void dados(bench::AmbienteJanela& amb) {
    db::Connection& b = amb.banco();
    db::Transaction tr(b);
    tr.start();
    b.executeImmediate("INSERT INTO CAD_PESSOA (CADASTRO, NOME, FUN_EMPRESA, TIPO_FUNCIONARIO) VALUES (50, 'JOSE', 1, '2')", &tr);
    b.executeImmediate("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE) "
                       "VALUES (1, '5.102.01', 'VENDA', 'Saída')", &tr);
    b.executeImmediate("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE, "
                       "INATIVO) VALUES (1, 1, 'SAIDA', 'Saída', '1')", &tr);
    db::Statement p(b, "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, ESTOQUE, CONTROLA_ESTOQUE, "
                       "CUSTO_MEDIO) VALUES (1, :C, :D, 'UN', '1', 1000, '2', 2.5)", &tr);
    for (int i = 1; i <= kProdutos; ++i) {
        p.param("C") = i;
        // 7919 shares no factor with 20,000, so every description is different and their order
        // does not follow the product codes: product 1 becomes PRODUTO 007919, product 3 PRODUTO
        // 003757 and product 20,000 PRODUTO 000000.
        p.param("D") = QStringLiteral("PRODUTO %1").arg((i * 7919) % kProdutos, 6, 10, QLatin1Char('0'));
        p.execute();
    }
    // A third of the lines each on invoices, coupons and movements, 100 lines a document.
    const QDate depois(2024, 4, 1);
    db::Statement nv(b, "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO) "
                        "VALUES (1, 1, :N, 'NFE Autorizada', :D)", &tr);
    db::Statement iv(b, "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
                        "NATUREZA_OPERACAO) VALUES (1, 1, :N, :S, :P, 1, '5.102.01')", &tr);
    // The fixed CAIXA '001' and ANO 2024 are repeated in the item insert below; both must change
    // together or the items no longer match their coupon.
    db::Statement cf(b, "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, STATUS, TIPO_DOCUMENTO, "
                        "NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) "
                        "VALUES (1, '001', 2024, :N, :D, 'Faturado', 'RV', 'X', 'X', 'X')", &tr);
    db::Statement ic(b, "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, QUANTIDADE, STATUS) "
                        "VALUES (1, '001', 2024, :N, :S, :P, 1, 'Faturado')", &tr);
    db::Statement mv(b, "INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA) VALUES (1, :N, :D)", &tr);
    db::Statement im(b, "INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
                        "MOTIVO_MOVIMENTACAO_ESTOQUE) VALUES (1, :N, :S, :P, 1, 1)", &tr);
    int linha = 0;
    for (int doc = 1; linha < kLinhas; ++doc) {
        const int tipo = doc % 3;
        // Header and item statements must be picked by the same tipo: documents 3, 6, 9 are
        // invoices, 1, 4, 7 coupons and 2, 5, 8 movements.
        db::Statement& cab = tipo == 0 ? nv : tipo == 1 ? cf : mv;
        db::Statement& it = tipo == 0 ? iv : tipo == 1 ? ic : im;
        cab.param("N") = doc;
        // The offset is 0 to 59 days, so dates run from 1 April to 30 May 2024, all after the
        // final date of 31 March that main() enters.
        cab.param("D") = depois.addDays(doc % 60);
        cab.execute();
        // linha runs on across documents, so this second test would cut the last document short if
        // the total were not a multiple of 100.
        for (int s = 1; s <= kLinhasPorDocumento && linha < kLinhas; ++s, ++linha) {
            it.param("N") = doc;
            it.param("S") = s;
            it.param("P") = 1 + (linha * 13) % kProdutos;
            it.execute();
        }
    }
    tr.commit();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first
    // for the run to need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    dados(amb);
    registra_telas_estoque();
    pausa_final_barra_progresso = 0;
    std::vector<double> parede, cpu;
    int itens = 0;
    for (int run = 0; run < 5; ++run) {
        auto tela = criaTela(QStringLiteral("frmmov_inventario"));
        auto* j = dynamic_cast<forms::JanelaMovimento*>(tela.get());
        j->show();
        QApplication::processEvents();
        db::ClientDataSet& c = j->cabecalho();
        c.fieldByName("DATA_INICIAL").setValue(QDate(2024, 1, 1));
        c.fieldByName("DATA_FINAL").setValue(QDate(2024, 3, 31));
        c.fieldByName("FUNCIONARIO").setValue(50);
        c.fieldByName("NUMERO_LIVRO").setValue(1);
        test::Driver d(j);
        // The answer is queued before the clocks start, because the click is timed as one call and
        // leaves no point at which to supply it.
        test::messages().answers.push_back(true);
        const double p = bench::Parede();
        const double cp = bench::CpuProcesso();
        d.clica(QStringLiteral("btngerar"));
        parede.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - cp);
        itens = j->registro().detalhe(0).recordCount();
        test::messages().answers.push_back(true);
        j->reject();
    }
    amb.encerra();
    // A wrong item count ends the run before any time is printed, so a fast but incomplete
    // generation is not reported as a result.
    if (itens != kProdutos) {
        std::fprintf(stderr, "%d items generated, %d expected\n", itens, kProdutos);
        return 1;
    }
    std::printf("Inventory of %d products over %d document lines, wall (s): %s (target 20)\n", kProdutos, kLinhas,
                bench::Texto(parede, "%.2f").c_str());
    std::printf("Inventory of %d products over %d document lines, process (s): %s\n", kProdutos, kLinhas,
                bench::Texto(cpu, "%.2f").c_str());
    return 0;
}
