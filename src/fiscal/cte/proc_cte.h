#pragma once

#include <string>
#include <string_view>

#include "fiscal/xml/conversao.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/gerador.h"

namespace zx::fiscal::cte {

inline constexpr std::string_view kNamespaceCTe = "http://www.portalfiscal.inf.br/cte";

// The authorisation protocol of one CT-e or CT-e OS and the processed document built from it:
// the signed document and its protCTe inside cteProc (cteOSProc for a CT-e OS).
class TProcCTe {
public:
    TGerador Gerador;
    std::string ArquivoCTe;
    std::string ArquivoRetRecibo;
    std::string ArquivoRetSituacao;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    std::string chCTe;
    TDateTime dhRecbto;
    std::string dhRecbtoFuso;  // as read; empty: the state's offset
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    std::string Id;
    std::string versao;
    int cMsg = 0;
    std::string xMsg;
    std::string XMLCTe;
    std::string XMLProtocolo;

    // Builds the envelope into Gerador.ArquivoFormatoXML; true when no alert was recorded.
    bool GeraXML();
    // "<name>" + the text between <name> and </name> of `texto` + "</name>".
    static std::string ExtraiTag(std::string_view nome, std::string_view texto);
    // protCTe from the fields; the receipt time carries the offset of the state `UF`, and the
    // authority's texts are escaped.
    std::string ProtocoloDosCampos(std::string_view versaoTexto, std::string_view UF) const;

private:
    std::string ProtocoloDoRecibo(std::string_view texto);
    std::string ProtocoloDaSituacao(std::string_view texto) const;
};

}  // namespace zx::fiscal::cte
