#pragma once
// A company in SP with the registrations every invoice tax rule needs: states and their
// rates, classifications, natures covering each rule, products and customers in and out of
// the company's state and abroad.

#include "support/janela_teste.h"

#include <memory>

namespace zx {
class Tfrmmov_nota_fiscal_venda;
}
namespace zx::db {
class ClientDataSet;
}

namespace zx::test {

// The registrations above written into the data module's database (dm) for company 1, the
// login state reloaded; what NotaVendaTest stands on, for other fixtures and the scenario.
void preparaNotaVenda();
// Customer `cliente` given the address, city and document the save's checks ask for.
void completaClienteNota(int cliente);

class NotaVendaTest : public JanelaTest {
protected:
    void SetUp() override;
    // Changes company columns ("COLUNA = valor, ...") and reloads the login state.
    void empresa(const std::string& atribuicoes);
    // SQL written in UTF-8 here, sent as the connection's WIN1252.
    void executaTexto(const std::string& sql);
    // A person with the columns given (names and values apart, "A, B" and "'x', 2").
    void pessoa(int codigo, const std::string& colunas, const std::string& valores);
    // Carriers: 16 with one vehicle (SP plate), 17 re-dispatching by 16, 18 with two vehicles
    // (needs city 10 for carrier 16's address).
    void transportadoras();
    // Customer 1 with the address, city and document the save's checks ask for.
    void clienteCompleto();
    // A new NF-e in its window, shown and active, with a header that passes the save's checks
    // (customer 1 in SP, the first nature given).
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> notaNova(const char* natureza = "5102");

public:
    // That header's columns on a new invoice row.
    static void cabecalhoValido(db::ClientDataSet& nota, const char* natureza = "5102");
};

}  // namespace zx::test
