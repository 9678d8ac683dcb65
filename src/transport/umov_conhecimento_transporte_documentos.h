#pragma once
// The documents a CT-e carries: the checks of an NF-e key and of the annulling paper invoice's
// issuer, apart from the window so they read as rules.

#include "forms/janela_movimento.h"

#include <QString>
#include <QStringList>

namespace zx::transporte {

// The 44 digits of an access key whose check digit matches.
bool chave_nfe_valida_cte(const QString& texto);

// The annulling paper invoice's CNPJ / CPF on leaving its field: `texto` becomes the formatted
// number (when 11 or 14 digits); answers the message to show, empty when right or empty.
QString confere_cnpj_cpf_anulacao_cte(QString& texto);

// The kinds of annulling document of a substitute CT-e, stored as 1 to 4.
QStringList tipos_substituicao_cte();
// Delete's question in both document grids.
QString pergunta_exclusao_documento_cte();
// The paper invoices' grid over the same document rows as the NF-e keys.
forms::DeclaracaoGradeMovimento grade_nota_fiscal_cte();

}  // namespace zx::transporte
