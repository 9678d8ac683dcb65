#pragma once
// The product barcode rules the product grids and their benchmark share.

#include <QString>

#include <optional>

namespace zx::db {
class Connection;
}

namespace zx::produtos {

struct CodigoBarraCadastrado {
    int produto = 0;
    int seq = 0;
    QString descricao;  // the product's description
};

// A barcode row of the company holding `codigo` other than the row (produto, seq) itself.
std::optional<CodigoBarraCadastrado> codigo_barra_cadastrado(db::Connection& banco, int empresa, const QString& codigo,
                                                             int produto, int seq);

// What the barcode column stores of a typed text by the company's barcode type ("Simples" pads
// to 13 digits, "Grade" keeps it, serial numbers go upper case), or nothing when the check
// digit is wrong under `valida` (a grade barcode equal to the product's code is exempt).
std::optional<QString> codigo_barra_digitado(const QString& tipo, bool valida, const QString& texto,
                                             long long produto);

}  // namespace zx::produtos
