#pragma once

#include <memory>
#include <string>

#include "fiscal/mdfe/mdfe.h"

namespace zx::fiscal::mdfe {

// A manifest of the test company (CNPJ 11.222.333/0001-81, SP) in layout 3.00, homologation,
// road, one loading and one unloading municipality with one CT-e, filled as the issuance
// window fills it.
std::unique_ptr<TMDFe> MDFeExemplo();
// The same manifest with every road group: tractor with owner and drivers, three trailers,
// infANTT (CIOT, toll vouchers with a CPF payer, contracting party), seals and insurance.
std::unique_ptr<TMDFe> MDFeRodoviarioCompleto();
std::unique_ptr<TMDFe> MDFeAereo();
std::unique_ptr<TMDFe> MDFeAquaviario();
std::unique_ptr<TMDFe> MDFeFerroviario();
// Access keys that pass their check digit.
std::string ChaveCTeDoMDFe(int n);
std::string ChaveNFeDoMDFe(int n);
std::string ChaveMDFeTransportado(int n);

}  // namespace zx::fiscal::mdfe
