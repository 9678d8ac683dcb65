// Posting 990 lines into one sales invoice and saving it, on the embedded database: each post
// computes the line's taxes and the header sums, so the 990th must cost what the 1st does.
// Prints, over 5 runs, the mean post time of the first and of the last hundred lines and the
// save time (median, min, max).
#include "app/udm.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"

#include <QElapsedTimer>

#include <cstdio>

namespace zx::test {
namespace {

using NotaVendaBench = NotaVendaTest;

TEST_F(NotaVendaBench, Post990LinesAndSave) {
    constexpr int kLinhas = 990;
    std::vector<double> primeiras, ultimas, gravacao;
    for (int rodada = 0; rodada < 5; ++rodada) {
        executa("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO");
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        dm->abre_nota_fiscal_venda(0, 0);
        auto& nota = dm->cdsnota_fiscal_venda;
        nota.append();
        nota.fieldByName("CLIENTE").setValue(2);
        nota.fieldByName("ESTADO_CLIENTE").setValue("BA");
        nota.fieldByName("TIPO_IE").setValue("NÃO CONTRIBUINTE");
        nota.post();
        auto& it = dm->cdsit_nota_venda_produto;
        double soma1 = 0, soma2 = 0;
        for (int i = 0; i < kLinhas; ++i) {
            QElapsedTimer t;
            t.start();
            it.append();
            it.fieldByName("PRODUTO").setValue(1);
            it.fieldByName("NATUREZA_OPERACAO").setValue("6108");
            it.fieldByName("QUANTIDADE").setValue(1.0 + i % 7);
            it.fieldByName("VALOR").setValue(9.99);
            it.post();
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            if (i < 100) {
                soma1 += ms;
            } else if (i >= kLinhas - 100) {
                soma2 += ms;
            }
        }
        primeiras.push_back(soma1 / 100);
        ultimas.push_back(soma2 / 100);
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(dm->grava_nota_fiscal_venda());
        gravacao.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::printf("post, first 100 lines (ms per post): %s\n", bench::Texto(primeiras).c_str());
    std::printf("post, last 100 lines (ms per post):  %s\n", bench::Texto(ultimas).c_str());
    std::printf("save of 990 lines (ms):              %s\n", bench::Texto(gravacao, "%.1f").c_str());
    std::printf("again: build/bin/nota_venda_bench\n");
}

}  // namespace
}  // namespace zx::test
