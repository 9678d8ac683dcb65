#pragma once

#include <string>
#include <vector>

#include "fiscal/mdfe/conversao_mdfe.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/gerador.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal::mdfe {

struct TInfDocEventoMDFe {
    int cMunDescarga = 0;
    std::string xMunDescarga, chNFe;
};

struct TDetEventoMDFe {
    std::string descEvento, nProt;
    TDateTime dtEnc;
    int cUF = 0, cMun = 0;
    std::string xJust, xNome, CPF;
    int cMunCarrega = 0;
    std::string xMunCarrega;
    std::vector<TInfDocEventoMDFe> infDoc;
};

struct TInfEventoMDFe {
    std::string Id;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    std::string CNPJ;
    int cOrgao = 0;
    std::string chMDFe;
    TDateTime dhEvento;
    std::string dhEventoFuso;  // as read; empty: the authority's state's offset
    TdfeTipoEvento tpEvento = tevNaoMapeado;
    int nSeqEvento = 0;
    std::string versaoEvento;
    TDetEventoMDFe detEvento;
    int ObtemCodigoOrgao() const;
    std::string ObtemTipoEventoTexto() const;
    std::string ObtemDescricaoEvento() const;
};

struct TRetInfEventoMDFe {
    std::string Id;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cOrgao = 0, cStat = 0;
    std::string xMotivo, chMDFe;
    TdfeTipoEvento tpEvento = tevNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    TDateTime dhRegEvento;
    std::string nProt;
    std::string XMLEvento;      // the result as read, later the whole procEventoMDFe
    std::string ArquivoEvento;  // the saved procEventoMDFe
};

struct TEventoMDFeItem {
    TInfEventoMDFe InfEvento;
    TRetInfEventoMDFe RetInfEvento;
    TSignature signature;
};

// The event batch; each event goes to the authority in a request of its own.
class TEventoMDFe {
public:
    TGerador Gerador;
    int idLote = 0;
    std::vector<TEventoMDFeItem> Evento;
    std::string versao = "3.00";
    // Writes event `indice` as eventoMDFe and stores its Id; true without alerts.
    bool GeraXML(size_t indice = 0);
};

class TRetEventoMDFe {
public:
    TLeitor Leitor;
    std::string versao, verAplic, xMotivo;
    TdfeTipoAmbiente tpAmb = taProducao;
    int cStat = 0;
    TInfEventoMDFe InfEvento;
    std::vector<TRetInfEventoMDFe> retEvento;
    TSignature signature;
    std::string XMLRetorno;  // the answer as it came
    bool LeXML();
};

// The detail group name ("evCancMDFe"...) and schema of a type; schErro for other types.
std::string_view GrupoDoEventoMDFe(TdfeTipoEvento tipo);
TSchemaMDFe SchemaDoEventoMDFe(TdfeTipoEvento tipo);

}  // namespace zx::fiscal::mdfe
