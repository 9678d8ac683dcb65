// A promotion table of 2,000 items pushed into its products: prices and period written in one
// transaction with an audit row and the row hash of each product (target 5 s). The database is
// the tests' (current-schema template, company 1, its administrator). Wall time, median of 5
// runs, each pushing a different price; every product is checked afterwards.
#include "ambiente_janela.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "stock/umov_tabela_preco_promocao.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace {

constexpr int kItens = 2000;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_CUSTO, PRECO_VENDA, INATIVO) "
        "VALUES (1, :I, 'PRODUTO ' || :I, 'UN', 8, 12, '1'); I = I + 1; END END");
    std::vector<double> par;
    int certos = 0;
    for (int run = 0; run < 6; ++run) {
        const std::string n = std::to_string(run + 1);
        amb.executa("INSERT INTO MOV_TABELA_PRECO_PROMOCAO (EMPRESA, NUMERO, EMISSAO, DESCRICAO, "
                    "DATA_INICIAL_PRECO_PROMOCAO, DATA_FINAL_PRECO_PROMOCAO, IMPORTAR_PRODUTOS_MESMA_LINHA) "
                    "VALUES (1, " + n + ", CURRENT_DATE, 'BENCH', CURRENT_DATE, CURRENT_DATE + 7, '1')");
        amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
                    "INSERT INTO MOV_IT_TABELA_PRECO_PROMOCAO (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, "
                    "PRECO_PROMOCAO) VALUES (1, " + n + ", :I, :I, :I, 10 + " + n + "); I = I + 1; END END");
        estoque::Tfrmmov_tabela_preco_promocao j;
        const double p = bench::Parede();
        const bool ok = j.atualiza_produtos(run + 1);
        const double ms = (bench::Parede() - p) * 1000;
        if (!ok) {
            std::fprintf(stderr, "the push was refused\n");
            return 1;
        }
        if (run > 0) {
            par.push_back(ms);
        }
        db::Statement st(amb.banco(), "SELECT COUNT(*) FROM CAD_PRODUTO WHERE PRECO_PROMOCAO = " +
                                          std::to_string(10 + run + 1) + " AND HASH_MD5 IS NOT NULL");
        st.execute();
        st.next();
        certos = st.field(0).asInteger();
    }
    amb.encerra();
    if (certos != kItens) {
        std::fprintf(stderr, "%d products took the promotion (expected %d)\n", certos, kItens);
        return 1;
    }
    std::printf("promotion table of %d items pushed into the products, target 5000 ms\n", kItens);
    std::printf("  wall ms: %s\n", bench::Texto(par, "%.1f").c_str());
    return 0;
}
