#pragma once
// The printout of a stored stock movement, with cost or with sale prices, where the destination
// dialog says: the company's heading, the movement's number, employee and date, one row per
// line with its price and price × quantity, and the sums of both.

#include <QString>

class QWidget;

namespace zx::db {
class ClientDataSet;
}

namespace zx::estoque {

// `cabecalho` and `itens` are the movement as stored; `por_produto`: the product code mode
// (the code column shows the product). False when the destination dialog was left.
bool imprime_movimentacao_estoque(QWidget* pai, db::ClientDataSet& cabecalho,
                                  db::ClientDataSet& itens, bool por_produto, bool custo,
                                  const QString& nome_funcionario);

}  // namespace zx::estoque
