#pragma once
// What each kind of document did to CAD_PRODUTO.ESTOQUE, read back from the documents, so that
// the stock of a past day is rebuilt by the very rules the stock triggers moved it by
// (textos_estoque.cpp, textos_ponto_venda.cpp, textos_vendas.cpp). A change to one of those
// triggers changes its rule here.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zx::logica {

// The documents dated after :EMISSAO in company :EMPRESA (coupons, sales invoices, stock
// movements, purchases), one row per line (or component of a kit's line) that may have moved
// stock: PRODUTO, QUANTIDADE, FORA_DO_KIT, TIPO, NATUREZA, MOTIVO. QUANTIDADE times the line's
// sense (`SentidosEstoque`, by TIPO and the line's NATUREZA or MOTIVO), summed by product, is the
// quantity to add to today's stock to take the lines back out of it (negative for what they
// brought in); a sense of 0 is a line that moved nothing. A kit's lines count for each component
// they moved, besides the kit's own. A product whose stock is not controlled may come out; the
// triggers moved nothing of it, so the caller keeps only products whose CONTROLA_ESTOQUE is "2".
// FORA_DO_KIT is 1 on a product's own purchase lines: a kit whose ENTRADA_ESTOQUE_COMPOSICAO is
// "2", whose purchases moved only its components, leaves those rows out. One statement: every
// kind's lines are read once, and the few natures and reasons once apart, not once a line.
const std::string& estoque_desfeito();

enum class TipoLinha { Cupom = 1, NotaVenda = 2, Movimentacao = 3, Compra = 4 };

// The company's natures and reasons as the lines' senses, with :EMPRESA: rows TIPO, NATUREZA,
// MOTIVO, SENTIDO, each given to `SentidosEstoque::junta`.
const std::string& sentidos_estoque();

// What a line of `estoque_desfeito` does to the past stock: 1 adds its quantity back, -1 takes it
// off, 0 passes it over. A sales invoice's line goes by its nature ("Saída" 1, "Entrada" -1, any
// other 0), a purchase's only when its nature brings stock in and moves it, a movement's by its
// reason ("Saída" 1, any other reason or none -1), a coupon's always.
class SentidosEstoque {
public:
    void junta(int tipo, std::string_view natureza, bool com_motivo, double motivo, double sentido);
    double sentido(int tipo, bool com_natureza, std::string_view natureza, bool com_motivo, double motivo) const;

private:
    std::unordered_map<std::string, double> vendas_, compras_;
    std::map<double, double> motivos_;
};

}  // namespace zx::logica
