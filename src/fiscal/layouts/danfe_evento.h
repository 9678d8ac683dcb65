#pragma once

#include <QString>

#include <string>

#include "fiscal/xml/datahora.h"
#include "fiscal/xml/moeda.h"

namespace zx::fiscal {

class TNFe;
class TZxNFeDANFeRL;

// One event of the NF-e component's batch, as far as its printout reads it.
struct TEventoNFeImpresso {
    struct {
        std::string Id;
        int cOrgao = 0;
        std::string chNFe;
        int tpAmb = 1;  // 1 production, 2 homologation
        TDateTime dhEvento;
        std::string tpEvento;  // six-digit code
        int nSeqEvento = 1;
        std::string versaoEvento = "1.00";
        struct {
            std::string xCorrecao, xCondUso, xJust, chNFeRef;
            std::string destCNPJCPF;
            Currency vNF, vICMS, vST;
        } detEvento;
    } infEvento;
    struct {
        int cStat = 0;
        std::string xMotivo, nProt;
        TDateTime dhRegEvento;
    } retInfEvento;

    int ObtemCodigoOrgao() const;
    std::string ObtemDescricaoEvento() const;
};

// The reply of an NF-e number voiding.
struct TRetInutNFeImpresso {
    std::string Id;
    int tpAmb = 1;
    int cStat = 0;
    std::string xMotivo, xJust;
    int cUF = 0, ano = 0, mod = 55, serie = 0, nNFIni = 0, nNFFin = 0;
    TDateTime dhRecbto;
    std::string nProt;
};

// Event and voiding printouts: one A4 page each, on screen, printer or PDF.
void ImprimeEvento(TZxNFeDANFeRL& componente, const TEventoNFeImpresso& evento, const TNFe* nfe);
void GravaPDFEvento(TZxNFeDANFeRL& componente, const TEventoNFeImpresso& evento, const TNFe* nfe,
                    const QString& arquivo);
void ImprimeInutilizacao(TZxNFeDANFeRL& componente, const TRetInutNFeImpresso& inut,
                         const TNFe* nfe);
void GravaPDFInutilizacao(TZxNFeDANFeRL& componente, const TRetInutNFeImpresso& inut,
                          const TNFe* nfe, const QString& arquivo);

}  // namespace zx::fiscal
