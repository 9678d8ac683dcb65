#pragma once
// What the NF-e and NFS-e generation tests and benchmark stand on: the company of the sales
// fixture completed as an NF-e issuer (address, SP's IBGE code, homologation), the data
// module's NF-e component working in the test's folder with the test company's certificate, and
// saved invoices written straight into the tables.

#include "platform/db/value.h"

#include <utility>
#include <vector>

namespace zx::test {

using ColunasNota = std::vector<std::pair<const char*, db::Value>>;

void prepara_emissao_nfe();
// Series 1 invoice `numero` of company 1: a sale in SP of one shirt for 100.00 to customer 1
// (a contributor), each column replaced by `cabecalho`; one product line per entry of `itens`
// (each over the base line), referenced rows over EMPRESA, SERIE, NUMERO.
void grava_nota_teste(int numero, const ColunasNota& cabecalho, const std::vector<ColunasNota>& itens,
                      const std::vector<ColunasNota>& referenciadas, const std::vector<ColunasNota>& servicos = {});

}  // namespace zx::test
