#pragma once
// The bulk changes' way of writing products: one product of the company at a time, each in its
// own transaction, with its audit row (filed under the screen in use) and its row hash checked
// before and rewritten after. A product the database refuses is shown, logged and rolled back,
// and the run goes on with the next.

#include <memory>
#include <string>

namespace zx::db {
class ClientDataSet;
class Provider;
}  // namespace zx::db

namespace zx::produtos {

class GravacaoProdutos {
public:
    // `colunas`: the columns the change sets, besides the key and the row hash.
    explicit GravacaoProdutos(const std::string& colunas);
    ~GravacaoProdutos();
    GravacaoProdutos(const GravacaoProdutos&) = delete;
    GravacaoProdutos& operator=(const GravacaoProdutos&) = delete;

    // The product's row, put in edit; false when the product is gone.
    bool edita(int produto);
    db::ClientDataSet& produto();

    enum class Resultado { SemMudanca, Gravado, Recusado };
    // Posts the row and, when it changed, writes it.
    Resultado grava();

private:
    std::unique_ptr<db::Provider> fonte_;
    std::unique_ptr<db::ClientDataSet> produto_;
    int codigo_ = 0;
};

}  // namespace zx::produtos
