#pragma once
// The inventory's items for a closing date: each stock-controlled product's balance at the end
// of that day, today's balance with what the stock triggers moved after it taken back (the one
// reading of the past stock, database/server_logic/estoque_retroativo.h), listed by the sign of
// the quantity and valued at a unit cost.

#include "stock/inventario_ncm.h"

#include <QDate>
#include <QString>

#include <functional>
#include <string>

namespace zx::db {
class Connection;
}

namespace zx::estoque {

// Which products are read.
struct FiltroInventario {
    int empresa = 0;
    int grupo = 0;     // 0: any group
    int subgrupo = 0;  // 0: any subgroup
    FiltroLegal legal = FiltroLegal::Nenhum;
    bool inativos = false;  // inactive products too
};

// Which quantities are listed; none ticked lists every sign.
struct SinaisInventario {
    bool positivo = true;
    bool zerado = false;
    bool negativo = false;
};

struct ParametrosInventario {
    FiltroInventario filtro;
    SinaisInventario sinais;
    bool paf_ecf = false;  // drops the products without movement in the period
    QDate data_inicial;
    QDate data_final;
};

struct ItemInventario {
    int produto = 0;
    QString descricao;
    QString unidade;
    double quantidade = 0;  // three decimals
    double custo = 0;       // unit cost, three decimals
    double total = 0;       // quantity times cost, three decimals
};

// " WHERE PR.EMPRESA = n" and the filter's terms, from our own values and lists only.
std::string filtro_produtos_inventario(const FiltroInventario& filtro);
// The stock-controlled products the filter reads.
int conta_produtos_inventario(db::Connection& banco, const FiltroInventario& filtro);
// The products the filter reads, in description order.
std::string sql_produtos_inventario(const FiltroInventario& filtro);

// The average cost, else the cost price, else 60 % of the sale price, else 0.
double custo_unitario_inventario(double custo_medio, double preco_custo, double preco_venda);
bool listado_pelo_sinal(double quantidade, const SinaisInventario& sinais);

// Reads the products in description order; `item` gets every listed one, `lido` runs after
// every product read (listed or not). PAF-ECF lists only products that moved in the period.
void gera_itens_inventario(db::Connection& banco, const ParametrosInventario& p,
                           const std::function<void(const ItemInventario&)>& item,
                           const std::function<void()>& lido = {});

}  // namespace zx::estoque
