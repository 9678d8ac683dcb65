#pragma once
// Documents from outside (a supplier's NF-e, a carrier's CT-e, a stored file read again) count
// only when something that cannot be forged vouches for them: the issuer's signature with a
// certificate that chains to a trusted root, and the authorisation protocol about that signature.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "fiscal/xml/assinatura.h"

namespace zx::fiscal {

// The folder of the trusted root certification authorities (the ICP-Brasil roots the authority
// publishes, PEM or DER files): ZX_TRUSTED_ROOTS when set, else [Documentos] AutoridadesConfiaveis
// of the security settings file, else "autoridades-confiaveis" beside that file.
QString pasta_autoridades_confiaveis();

// VerificaAutenticidadeDFe over that folder. `exige_protocolo`: an authorised document without
// its protocol is refused.
TVerificacaoAssinatura verifica_documento_externo(std::string_view xml,
                                                  bool exige_protocolo = true);

// "a Assinatura Digital da <documento> não Confere (<why>)", the refusal every import names.
QString motivo_documento_externo(const TVerificacaoAssinatura& v, const char* documento);

// "O Arquivo XML <arquivo> traz grupos que o sistema não guarda e que não foram importados: …"
// naming each element the reader did not take (its NaoLidos); empty when there is none.
QString aviso_grupos_nao_guardados(const std::vector<std::string>& nao_lidos,
                                   const QString& arquivo);

}  // namespace zx::fiscal
