/*
 * Builds the stock inventory for a closing date by reading the filtered products and correcting
 * their current balances with the movements made afterwards. The count and the listing share one
 * filter and one set of joins, so they cover the same products. gera_itens_inventario loads the
 * movements to take back, walks the listing in the same transaction, tests the sign of the
 * quantity, values the item and hands it to a callback.
 */
#include "stock/inventario_geracao.h"

#include "common/arredondamento.h"
#include "database/server_logic/estoque_retroativo.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <unordered_map>

namespace zx::estoque {
namespace {

// The outer joins keep products that have no subgroup. The filter's group term needs the SG alias,
// so a query using filtro_produtos_inventario must include this text.
const char* const kGrupos =
    "LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SG ON (SG.EMPRESA = PR.EMPRESA AND SG.CADASTRO = PR.SUBGRUPO_PRODUTO)\n"
    "LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = PR.EMPRESA AND GP.CADASTRO = SG.GRUPO_PRODUTO)\n";

}  // namespace

std::string filtro_produtos_inventario(const FiltroInventario& f) {
    std::string w = " WHERE PR.EMPRESA = " + std::to_string(f.empresa);
    if (f.grupo > 0) {
        w += "\n  AND SG.GRUPO_PRODUTO = " + std::to_string(f.grupo);
    }
    if (f.subgrupo > 0) {
        w += "\n  AND PR.SUBGRUPO_PRODUTO = " + std::to_string(f.subgrupo);
    }
    // condicao_ncm has to bring its own AND, since its text is appended as it comes.
    if (f.legal != FiltroLegal::Nenhum) {
        w += "\n" + condicao_ncm(f.legal);
    }
    if (!f.inativos) {
        // '1' marks the products still in use, despite the column's name.
        w += "\n  AND PR.INATIVO = '1'";
    }
    return w + "\n   AND PR.CONTROLA_ESTOQUE = '2'";
}

int conta_produtos_inventario(db::Connection& banco, const FiltroInventario& filtro) {
    db::Statement st(banco, "SELECT COUNT(PR.CADASTRO) TOTAL\nFROM CAD_PRODUTO PR\n" + std::string(kGrupos) +
                                filtro_produtos_inventario(filtro));
    st.execute();
    const int n = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return n;
}

// gera_itens_inventario reads these columns by position, 3 to 6 being the balance, cost price,
// average cost and sale price; a change in the order must be made there too. CADASTRO settles
// equal descriptions.
std::string sql_produtos_inventario(const FiltroInventario& filtro) {
    return "SELECT PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, PR.ESTOQUE, PR.PRECO_CUSTO, PR.CUSTO_MEDIO, PR.PRECO_VENDA,\n"
           "       PR.ENTRADA_ESTOQUE_COMPOSICAO\nFROM CAD_PRODUTO PR\n" +
           std::string(kGrupos) + filtro_produtos_inventario(filtro) + "\nORDER BY PR.DESCRICAO, PR.CADASTRO";
}

double custo_unitario_inventario(double custo_medio, double preco_custo, double preco_venda) {
    if (custo_medio > 0) {
        return custo_medio;
    }
    if (preco_custo > 0) {
        return preco_custo;
    }
    if (preco_venda > 0) {
        // Takes 40 % off the sale price: 50 gives 50 - 20 = 30.
        return preco_venda - preco_venda / 100 * 40;
    }
    return 0;
}

bool listado_pelo_sinal(double quantidade, const SinaisInventario& s) {
    if (!s.positivo && !s.zerado && !s.negativo) {
        return true;
    }
    // The exact test against 0 relies on a rounded quantity: the caller turns 0.0004 into 0 first,
    // which counts as zero and not as positive.
    return (s.positivo && quantidade > 0) || (s.zerado && quantidade == 0) || (s.negativo && quantidade < 0);
}

void gera_itens_inventario(db::Connection& banco, const ParametrosInventario& p,
                           const std::function<void(const ItemInventario&)>& item,
                           const std::function<void()>& lido) {
    // One picture of the database for the products and every document taken back: a document
    // posted meanwhile counts in both or in neither.
    db::TransactionOptions opcoes;
    opcoes.isolation = db::Isolation::Snapshot;
    opcoes.readOnly = true;
    db::Transaction leitura(banco, opcoes);
    leitura.start();
    // PAF-ECF: the period's own lines too, from its first day.
    const std::unordered_map<int, logica::EstoqueDesfeito> desfeito =
        p.paf_ecf ? logica::le_estoque_desfeito(banco, leitura, p.filtro.empresa, p.data_inicial.addDays(-1),
                                                p.data_final)
                  : logica::le_estoque_desfeito(banco, leitura, p.filtro.empresa, p.data_final);
    db::Statement st(banco, sql_produtos_inventario(p.filtro), &leitura);
    st.execute();
    const auto valor = [&st](int i) { return st.field(i).isNull() ? 0.0 : st.field(i).asDouble(); };
    const logica::MovimentoEstoque nada;
    while (st.next()) {
        const int produto = st.field(0).asInteger();
        const auto d = desfeito.find(produto);
        const logica::MovimentoEstoque& m =
            d == desfeito.end() ? nada
                                : d->second.do_produto(st.field(7).asString() == QLatin1String("2"));
        // Today's balance with what the triggers moved after the day taken back.
        const double quantidade = arredonda_valor(valor(3) + m.desfeito, 3);
        bool listado = listado_pelo_sinal(quantidade, p.sinais);
        if (listado && p.paf_ecf) {
            // Narrows the sign test and does not replace it; either an entry or an exit in the
            // period is enough.
            listado = m.saidas_periodo != 0 || m.entradas_periodo != 0;
        }
        if (listado) {
            ItemInventario it;
            it.produto = produto;
            it.descricao = st.field(1).asString();
            it.unidade = st.field(2).asString();
            it.quantidade = quantidade;
            it.custo = arredonda_valor(custo_unitario_inventario(valor(5), valor(4), valor(6)), 3);
            // Multiplies the rounded figures so the total agrees with what is listed: 1000 units
            // at 1.2346 cost 1.235 each and total 1235, not 1234.6.
            it.total = arredonda_valor(it.quantidade * it.custo, 3);
            // item is called untested, so it must hold a function, unlike lido. The object lives
            // for this call alone; a receiver that keeps it must copy it.
            item(it);
        }
        if (lido) {
            lido();
        }
    }
    st.close();
    leitura.commit();
}

}  // namespace zx::estoque
