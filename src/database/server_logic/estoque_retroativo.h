#pragma once
// What each kind of document did to CAD_PRODUTO.ESTOQUE, read back from the documents, so that
// the stock of a past day is rebuilt by the very rules the stock triggers moved it by
// (textos_estoque.cpp, textos_ponto_venda.cpp, textos_vendas.cpp). A change to one of those
// triggers changes its rule here.

#include <QDate>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zx::db {
class Connection;
class Transaction;
}  // namespace zx::db

namespace zx::logica {

// The documents dated after :EMISSAO in company :EMPRESA (coupons, sales invoices, stock
// movements, purchases), one row per line (or component of a kit's line) that may have moved
// stock: PRODUTO, QUANTIDADE, FORA_DO_KIT, TIPO, NATUREZA, MOTIVO and DATA, the day the document
// counts on. QUANTIDADE times the line's sense (`SentidosEstoque`, by TIPO and the line's NATUREZA
// or MOTIVO), summed by product, is the quantity to add to today's stock to take the lines back out of it (negative for what they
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

// What lines did to a product: `desfeito` added to today's stock takes back the lines after the
// day; within a period (lines up to its last day) what they took out and brought in.
struct MovimentoEstoque {
    double desfeito = 0;
    double saidas_periodo = 0;
    double entradas_periodo = 0;
    void junta(double sentido, double quantidade, bool no_periodo);
};
// A product's lines two ways: all of them, and without the kit's own purchase lines, which did
// not move a kit whose purchases moved only its components (ENTRADA_ESTOQUE_COMPOSICAO "2").
struct EstoqueDesfeito {
    MovimentoEstoque todos;
    MovimentoEstoque kit;
    const MovimentoEstoque& do_produto(bool so_componentes) const { return so_componentes ? kit : todos; }
};

// The one reading of the past stock, for every window that rebuilds it: the lines of company
// `empresa` dated after `apos`, by product, read in `leitura` (one picture with the products
// read beside them). With `fim_periodo`, the lines up to it count in the period and not in what
// is taken back: the stock at its end, and what moved from the day after `apos` to it.
std::unordered_map<int, EstoqueDesfeito> le_estoque_desfeito(db::Connection& banco, db::Transaction& leitura,
                                                             int empresa, const QDate& apos,
                                                             const std::optional<QDate>& fim_periodo = {});

}  // namespace zx::logica
