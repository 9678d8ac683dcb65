/*
 * Holds the requests a caller fills for the NF-e services and the replies parsed back into fields.
 * For a request the caller sets the data members, calls GeraXML and takes the text from
 * Gerador.ArquivoFormatoXML; for a reply it loads Leitor and calls LeXML, which copies the groups
 * found into the members. Requests start with tpAmb in taHomologacao and replies in taProducao, so
 * a request is marked for production only when its caller says so. Event batches nest: TEventoNFe
 * holds items, each with a TInfEvento whose TDetEvento carries the fields of its type.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/dfe/dfe_mensagens.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/gerador.h"
#include "fiscal/xml/leitor.h"
#include "fiscal/xml/moeda.h"

namespace zx::fiscal {

// The data messages of the NF-e web services. Writers (GeraXML) own a TGerador and return true
// when no alert was raised; readers (LeXML) own a TLeitor, take the reply text put into
// Leitor.AtribuiArquivo and return false when their root group is missing.

// ---- status, batch and receipt

class TretEnvNFe {
public:
    TLeitor Leitor;
    std::string versao;
    TdfeTipoAmbiente tpAmb = taProducao;
    int cStat = 0;
    int cUF = 0;
    std::string verAplic, xMotivo;
    TInfREC infRec;
    bool LeXML();
};

// ---- events

struct TDestinatario {
    std::string UF, CNPJouCPF, idEstrangeiro, IE;
};
struct TitemPedidoCollectionItem {
    Currency qtdeItem;
    int numItem = 0;
};

// The standard condition of use of the correction letter.
extern const char* const kCondicaoUsoCCe;

// One flat set of fields for all event types: TEventoNFe::GeraXML switches on tpEvento and writes
// just those the type needs. A cancellation takes nProt and xJust, for example, and ignores the
// rest, which may stay at their defaults.
class TDetEvento {
public:
    std::string descEvento, xCorrecao, xCondUso, nProt, xJust;
    int cOrgaoAutor = 0;
    TdfeAutorEvento tpAutor = aeEmitente;
    std::string verAplic;
    TDateTime dhEmi;
    TdfeTipoOperacaoNF tpNF = toSaida;
    std::string IE;
    TDestinatario dest;
    Currency vNF, vICMS, vST;
    TListaMensagem<TitemPedidoCollectionItem> itemPedido;
    std::string idPedidoCancelado, chNFeRef;
    void DefinexCondUso(const std::string& texto);
};

class TInfEvento {
public:
    // Overwritten by TEventoNFe::GeraXML, so a value set by hand before writing is lost.
    std::string Id;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    std::string CNPJ;
    // Zero means not set, and ObtemCodigoOrgao then falls back on the key. An event for the
    // national body needs 91 here, since no key starts with that code.
    int cOrgao = 0;
    std::string chNFe;
    TDateTime dhEvento;
    TdfeTipoEvento tpEvento = tevNaoMapeado;
    int nSeqEvento = 0;
    std::string verEvento;
    TDetEvento detEvento;
    int ObtemCodigoOrgao() const;
    std::string ObtemTipoEventoTexto() const;
    std::string ObtemDescricaoEvento() const;
};

struct TRetchNFePendCollectionItem {
    std::string chNFePend;
};

class TRetInfEvento {
public:
    std::string Id, NomeArquivo;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cOrgao = 0;
    int cStat = 0;
    std::string xMotivo, chNFe;
    TdfeTipoEvento tpEvento = tevNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    // Holds the CPF instead when the reply identifies the recipient by CPFDest.
    std::string CNPJDest, emailDest;
    int cOrgaoAutor = 0;
    TDateTime dhRegEvento;
    std::string nProt;
    TListaMensagem<TRetchNFePendCollectionItem> chNFePend;
    std::string XML;
};

// infEvento and Signature are what GeraXML writes; RetInfEvento is room for the answer to the same
// event and is left alone by the writer.
struct TInfEventoCollectionItem {
    TInfEvento infEvento;
    TSignature Signature;
    TRetInfEvento RetInfEvento;
};
using TInfEventoCollection = TListaMensagem<TInfEventoCollectionItem>;

class TEventoNFe {
public:
    TGerador Gerador;
    // Up to 15 digits: a "yymmddhhmm" batch passes 2147483647.
    int64_t idLote = 0;
    TInfEventoCollection evento;
    std::string Versao = "1.00";
    bool GeraXML();
};

// The holder of a correction-letter event batch.
struct TCartaCorrecao {
    TEventoNFe CCe;
};

struct TRetInfEventoCollectionItem {
    TRetInfEvento RetInfEvento;
};

class TRetEventoNFe {
public:
    int64_t idLote = 0;
    std::string versao;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    TLeitor Leitor;
    int cStat = 0;
    int cOrgao = 0;
    std::string xMotivo;
    TListaMensagem<TRetInfEventoCollectionItem> retEvento;
    // The event as it was sent, filled together with Signature when the text carries an evento
    // group; the answers go to retEvento.
    TInfEvento infEvento;
    TSignature Signature;
    std::string XML;
    bool LeXML();
};

// ---- situation query and voiding

class TConsSitNFe {
public:
    TGerador Gerador;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    std::string chNFe, Versao;
    bool GeraXML();
};

struct TRetCancNFe {
    TdfeTipoAmbiente tpAmb = taProducao;
    TDateTime dhRecbto;
    int cStat = 0;
    int cUF = 0;
    std::string chNFe, verAplic, nProt, xMotivo;
};

struct TRetEventoNFeCollectionItem {
    TRetEventoNFe RetEventoNFe;
};
using TRetEventoNFeCollection = TListaMensagem<TRetEventoNFeCollectionItem>;

class TRetConsSitNFe {
public:
    TLeitor Leitor;
    std::string versao;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;
    std::string chNFe;
    TProcNFe protNFe;
    TRetCancNFe retCancNFe;
    // Allocated with the object, so it can be used before any reply is read. Holding it by
    // unique_ptr makes the class impossible to copy.
    std::unique_ptr<TRetEventoNFeCollection> procEventoNFe =
        std::make_unique<TRetEventoNFeCollection>();
    std::string nRec;
    std::string XMLProtocolo;
    bool LeXML();
};

class TRetInutNFe {
public:
    std::string versao, Id;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    TLeitor Leitor;
    int cStat = 0;
    std::string xMotivo, xJust;
    int cUF = 0, ano = 0;
    std::string CNPJ;
    int mod = 0, serie = 0, nNFIni = 0, nNFFin = 0;
    TDateTime dhRecbto;
    std::string nProt;
    bool LeXML();
};

class TinutNFe {
public:
    TGerador Gerador;
    TLeitor Leitor;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cUF = 0, ano = 0;
    std::string CNPJ;
    // NF-e numbers have at most nine digits, and 999999999 still fits an int.
    int mod = 0, serie = 0, nNFIni = 0, nNFFin = 0;
    std::string xJust, Id, Versao;
    TRetInutNFe RetInutNFe;
    TSignature Signature;
    bool GeraXML();
};

// ---- CSC

class TAdmCSCNFCe {
public:
    TGerador Gerador;
    std::string Versao;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    TdfeOperacaoCSC indOp = ocsConsultar;
    std::string raizCNPJ;
    // idCsc and codigoCsc are written for ocsRevogar alone; other operations ignore them.
    int idCsc = 0;
    std::string codigoCsc;
    bool GeraXML();
};

struct TRetdadosCscCollectionItem {
    int idCsc = 0;
    std::string codigoCsc;
};

class TRetAdmCSCNFCe {
public:
    TLeitor Leitor;
    std::string versao;
    TdfeTipoAmbiente tpAmb = taProducao;
    TdfeOperacaoCSC indOp = ocsConsultar;
    int cStat = 0;
    std::string xMotivo;
    TListaMensagem<TRetdadosCscCollectionItem> dadosCsc;
    bool LeXML();
};

}  // namespace zx::fiscal
