/*
 * Writes the request that manages the CSC of the NFC-e and parses its answer. The request and
 * reply classes share no state and meet only through the XML text.
 */
#include <cctype>
#include <exception>
#include <stdexcept>

#include "fiscal/nfe/nfe_mensagens.h"
#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificate.h"
#include "platform/net/compression.h"

namespace zx::fiscal {

namespace {


}  // namespace

// ---- CSC

bool TAdmCSCNFCe::GeraXML() {
    Gerador.ArquivoFormatoXML.clear();
    Gerador.GravaGrupo("admCscNFCe " + AtributoNamespaceNFe() + " versao=\"" + Versao + "\"");
    Gerador.GravaCampo(fcTexto, "AP03", "tpAmb", 1, 1, 1, std::string(TipoAmbienteParaTexto(tpAmb)),
                       "Identificação do Ambiente");
    Gerador.GravaCampo(fcTexto, "AP04", "indOp", 1, 1, 1,
                       std::string(IndicadorOperacaoParaTexto(indOp)), "Indicador de Operação");
    Gerador.GravaCampo(fcTexto, "AP05", "raizCNPJ", 8, 8, 1, raizCNPJ, "Raiz do CNPJ");
    // Only a revocation has to name an existing CSC; the other operations send no dadosCsc group.
    if (indOp == ocsRevogar) {
        Gerador.GravaGrupo("dadosCsc");
        // The field is exactly six characters wide, so the number is padded: 1 goes out as 000001.
        Gerador.GravaCampo(fcTexto, "AP07", "idCsc", 6, 6, 1, NumeroComZeros(idCsc, 6),
                           "Identificador do CSC");
        Gerador.GravaCampo(fcTexto, "AP08", "codigoCsc", 16, 16, 1, codigoCsc, "Código do CSC");
        Gerador.GravaGrupo("/dadosCsc");
    }
    Gerador.GravaGrupo("/admCscNFCe");
    return Gerador.ListaDeAlertas.empty();
}

bool TRetAdmCSCNFCe::LeXML() {
    try {
        // Searching starts again from the whole text, whatever group was selected before.
        Leitor.AtribuiGrupo(Leitor.Arquivo());
        if (Leitor.ExtraiGrupo(1, "retAdmCscNFCe").empty())
            return false;
        versao = Leitor.LeAtributo("versao", {});
        tpAmb = Amb(Leitor);
        bool ok = false;
        indOp = TextoParaIndicadorOperacao(ok, T(Leitor, "indOp"));
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        for (int n = 1; !Leitor.ExtraiGrupo(2, "dadosCsc", {}, n).empty(); ++n) {
            TRetdadosCscCollectionItem& d = dadosCsc.AdicionaNovo();
            d.idCsc = I(Leitor, "idCsc");
            d.codigoCsc = T(Leitor, "codigoCsc");
        }
        // After a successful read there is at least one item. With no dadosCsc in the reply it is
        // a blank one, with idCsc 0 and an empty codigoCsc, so a Count of 1 does not prove that a
        // CSC came back.
        if (dadosCsc.Count() == 0)
            dadosCsc.AdicionaNovo();
        return true;
    } catch (const std::exception&) {
        // Fields read before the exception keep their new values.
        return false;
    }
}

}  // namespace zx::fiscal
