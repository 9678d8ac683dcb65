#pragma once

#include <string>
#include <vector>

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/gerador.h"
#include "fiscal/xml/leitor.h"
#include "fiscal/xml/moeda.h"

namespace zx::fiscal::cte {

// The fixed condition of use of the CT-e correction letter.
extern const char* const kCondicaoUsoCCeCTe;

struct TInfCorrecaoCTe {
    std::string grupoAlterado, campoAlterado, valorAlterado;
    int nroItemAlterado = 0;
};

struct TInfEspecieCTe {
    TEspecieCTe tpEspecie = teCTeNumerario;
    Currency vEspecie;
};

struct TInfRemDestGTV {
    std::string CNPJCPF, IE, UF, xNome;
};

struct TInfGTVCTe {
    std::string nDoc, id, serie, subserie;
    TDateTime dEmi;
    int nDV = 0;
    Currency qCarga;
    std::vector<TInfEspecieCTe> infEspecie;
    TInfRemDestGTV rem, dest;
    std::string placa, UF, RNTRC;
};

struct TDetEventoCTe {
    std::string descEvento, nProt, xJust, xObs;
    Currency vICMS, vICMSST, vTPrest, vCarga;
    TTomadorCTe toma = tmRemetente;
    std::string UF, CNPJCPF, IE;
    TdfeModalTransporte modal = mtRodoviario;
    std::string UFIni, UFFim;
    TTipoCTe tpCTe = tcNormal;
    TDateTime dhEmi;
    // The offsets read with the date-times, written back as they were; empty: the state's.
    std::string dhEmiFuso, dhEntregaFuso, dhHashEntregaFuso;
    std::string xRegistro, nDoc;
    std::vector<TInfCorrecaoCTe> infCorrecao;
    std::string xCondUso;
    std::vector<TInfGTVCTe> infGTV;
    TDateTime dhEntrega;
    std::string xNome;
    double latitude = 0, longitude = 0;
    std::string hashEntrega;
    TDateTime dhHashEntrega;
    std::vector<std::string> infEntrega;  // chNFe
    std::string nProtCE;
    // Whatever it is given, the text is the fixed condition of use.
    void DefineXCondUso(const std::string&) { xCondUso = kCondicaoUsoCCeCTe; }
};

struct TRetInfEventoCTe {
    std::string Id;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cOrgao = 0, cStat = 0;
    std::string xMotivo, chCTe;
    TdfeTipoEvento tpEvento = tevNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    TDateTime dhRegEvento;
    std::string nProt;
    std::string XML;          // the result group as read, later the whole processed event
    std::string NomeArquivo;  // the saved processed event
};

struct TInfEventoCTe {
    std::string Id;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    std::string CNPJ;
    int cOrgao = 0;
    std::string chCTe;
    TDateTime dhEvento;
    std::string dhEventoFuso;  // as read; empty: the authority's state's offset
    TdfeTipoEvento tpEvento = tevNaoMapeado;
    int nSeqEvento = 0;
    std::string versaoEvento;
    TDetEventoCTe detEvento;
    int ObtemCodigoOrgao() const;
    std::string ObtemTipoEventoTexto() const;
    std::string ObtemDescricaoEvento() const;
};

struct TEventoCTeItem {
    TInfEventoCTe InfEvento;
    TRetInfEventoCTe RetInfEvento;
    TSignature signature;
};

// The event batch of the component. Each event goes to the authority in a request of its own.
class TEventoCTe {
public:
    TGerador Gerador;
    int idLote = 0;
    std::vector<TEventoCTeItem> Evento;
    std::string Versao = "3.00";
    bool ValidaInscricoes = false;
    // Writes event `indice` as eventoCTe and stores its Id; true without alerts.
    bool GeraXML(size_t indice = 0);
};

// An event reply (retEventoCTe), or a processed event that holds one.
class TRetEventoCTe {
public:
    TLeitor Leitor;
    std::string versao;
    TdfeTipoAmbiente tpAmb = taProducao;
    int cStat = 0;
    std::string xMotivo;
    TInfEventoCTe InfEvento;
    std::vector<TRetInfEventoCTe> retEvento;
    TSignature signature;
    bool LeXML();
};

// The detail schema of an event type; schErro for a type the CT-e does not send.
TSchemaCTe SchemaDoEventoCTe(TdfeTipoEvento tipo);
// The detail group name of an event type ("evCCeCTe" ...), empty for others.
std::string_view GrupoDoEventoCTe(TdfeTipoEvento tipo);

}  // namespace zx::fiscal::cte
