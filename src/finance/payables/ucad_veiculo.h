#pragma once
// The company's vehicles: identification, model, cost centre, prices, documents, two pictures
// kept as files beside the server's data, and the lists that hang from each vehicle
// (accessories, what is pending from the purchase and for the sale, and its costs).

namespace zx::pagar {

void registra_tela_cadastro_veiculo();

}  // namespace zx::pagar
