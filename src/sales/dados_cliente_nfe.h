#pragma once
// A person as the electronic documents take it (NF-e customer, CT-e parties): its row with the
// names of its city, state and country and of its delivery and billing places, and the data
// an NF-e cannot go without.

#include "platform/db/value.h"

#include <QString>

#include <map>

class QWidget;

namespace zx {

// Columns by name; empty when no person has the code.
using DadosClienteNfe = std::map<QString, db::Value>;

// CAD_PESSOA.* of `cadastro` with NOME_CIDADE, ESTADO, CODIGO_ESTADO_IBGE, PAIS_PESSOA (its own
// country, else its city's), NOME_PAIS, and of the delivery place NOME_CIDADE_ENTREGA,
// ESTADO_ENTREGA, CODIGO_ESTADO_IBGE_ENTREGA, PAIS_ENTREGA, NOME_PAIS_ENTREGA, and of the
// billing place NOME_CIDADE_COBRANCA, ESTADO_COBRANCA.
DadosClienteNfe le_dados_cliente_nfe(int cadastro);

// What the registration lacks, one " - <item>\r" each: the CNPJ/CPF of a Brazilian, the
// street, its number, the district and, when `com_cidade`, the city. Empty: nothing.
QString dados_faltantes_cliente_nfe(const DadosClienteNfe& pessoa, bool com_cidade);

// Tells the user what `faltantes` lists and opens the person registration on the customer
// for it to be filled in; answers the person the registration leaves chosen, and chooses none.
int cadastra_dados_faltantes_cliente_nfe(int cliente, const QString& faltantes, QWidget* chamador);

}  // namespace zx
