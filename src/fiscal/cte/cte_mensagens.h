#pragma once

#include <string>
#include <vector>

#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/proc_cte.h"
#include "fiscal/dfe/dfe_mensagens.h"
#include "fiscal/xml/assinatura.h"

namespace zx::fiscal::cte {

// The namespace attribute of the CT-e messages: xmlns="http://www.portalfiscal.inf.br/cte".
std::string AtributoNamespaceCTe();

// Batch reception reply retEnviCte.
class TretEnvCTe {
public:
    TLeitor Leitor;
    std::string versao;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TInfREC infRec;
    bool LeXML();
};

class TConsSitCTe {
public:
    TGerador Gerador;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    std::string chCTe, versao;
    bool GeraXML();
};

struct TRetCancCTe {
    std::string Id;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    std::string chCTe;
    TDateTime dhRecbto;
    std::string dhRecbtoFuso;  // as read
    std::string nProt;
};

// One event registered for a CT-e, as a situation reply lists it.
struct TRetEventoCTeSituacao {
    std::string XML;  // the procEventoCTe group as received
    std::string Id, chCTe, nProt, xMotivo, tpEvento;
    int cStat = 0;
    TDateTime dhRegEvento;
    std::string dhRegEventoFuso;  // as read
    // The event as the group holds it (identification and details) and every result of it.
    TInfEventoCTe InfEvento;
    std::vector<TRetInfEventoCTe> retEvento;
};

// Situation reply retConsSitCTe; also the synchronous and CT-e OS sending replies once their
// root is renamed.
class TRetConsSitCTe {
public:
    TLeitor Leitor;
    std::string versao;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    std::string chCTe;
    TProcCTe protCTe;
    TRetCancCTe retCancCTe;
    std::vector<TRetEventoCTeSituacao> procEventoCTe;
    std::string protCTeXML;
    bool LeXML();
};

class TRetInutCTe {
public:
    TLeitor Leitor;
    std::string versao, Id;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo, xJust;
    int cUF = 0, ano = 0;
    std::string CNPJ;
    int mod = 0, serie = 0, nCTIni = 0, nCTFin = 0;
    TDateTime dhRecbto;
    std::string nProt;
    bool LeXML();
};

class TinutCTe {
public:
    TGerador Gerador;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cUF = 0, ano = 0;
    std::string CNPJ;
    int mod = 0, serie = 0, nCTIni = 0, nCTFin = 0;
    std::string xJust, Id, versao;
    TRetInutCTe retInutCTe;
    TSignature signature;
    bool GeraXML();
};

}  // namespace zx::fiscal::cte
