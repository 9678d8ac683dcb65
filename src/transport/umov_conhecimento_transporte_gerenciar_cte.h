#pragma once
// "Gerenciamento dos Conhecimentos de Transporte Eletrônico": the company's CT-e of one status,
// sent, queried, cancelled and voided at the authority, their DACTE printed or opened as PDF,
// their XML viewed and mailed.

#include <QString>

namespace zx::transporte {

// The body of the CT-e mail: plain text, or HTML when the user mails through the system's own
// sender ("2"). Pieces as the company row and the CT-e hold them.
struct DadosEmailCTe {
    int numero = 0;
    int serie = 0;
    double total = 0;
    QString instituicao, endereco, numero_endereco, bairro, cep, cidade, estado, fone;
};
QString corpo_email_cte(const DadosEmailCTe& d, bool html);

// The name the stored XML of a CT-e is viewed under: the key's digits and "-cte.xml" (the
// number when it has no key), never a path from the stored text.
QString nome_visualizacao_xml_cte(const QString& identificacao, int numero);

void registra_tela_gerenciar_cte();

}  // namespace zx::transporte
