#pragma once
// A company with what every purchase invoice test needs: a supplier, a carrier and a person
// who is only a customer, the entry nature 1.102.01 with its four tax situations and the exit
// nature 5.102.01, the document models 01, 06, 55 and 57, and two stocked products.

#include "support/janela_teste.h"

#include <memory>

namespace zx {
class Tfrmmov_nota_fiscal_compra;
}

namespace zx::test {

class NotaCompraTest : public JanelaTest {
protected:
    static constexpr int kFornecedor = 20;
    static constexpr int kTransportadora = 21;
    static constexpr int kSoCliente = 22;
    static constexpr int kProduto1 = 31;
    static constexpr int kProduto2 = 32;

    void SetUp() override;
    void TearDown() override;
    // Changes company columns ("COLUNA = valor, ...") and reloads the login state.
    void empresa(const std::string& atribuicoes);
    // The window as the menu opens it (numero_documento 0), or on a stored entry, shown.
    std::unique_ptr<Tfrmmov_nota_fiscal_compra> abre(int numero = 0);
    // A stored purchase invoice (no items), of the supplier unless the columns say otherwise.
    void guardaNota(int numero, int numero_nota, const char* serie, const char* status = "Pendente",
                    const std::string& colunas = {}, const std::string& valores = {});
    // A stored item of a stored invoice, carrying `status`.
    void guardaItem(int numero, int seq, int produto, double quantidade, double valor, const char* status);
    // Stock of a product and the sum of its launched purchase lines (both as stored).
    double estoque(int produto);
    double somaMovimentos(int produto);
};

}  // namespace zx::test
