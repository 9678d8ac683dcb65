#pragma once
// "Gerenciamento dos Manifestos Eletrônicos de Documentos Fiscais": the company's MDF-e of one
// status, sent, queried, cancelled and closed at the authority, their one-page printout drawn
// from the rows (previewed, printed, or written as PDF and mailed).

#include <QString>

namespace zx::transporte {

// The access key in its printed groups: the issuer's CNPJ punctuated and the number as three
// groups of three ("35.2412.11.222.333/0001-81-58-001-000.000.005-123.456.789-0").
QString chave_mdfe_formatada(const QString& identificacao);

void registra_tela_gerenciar_mdfe();

}  // namespace zx::transporte
