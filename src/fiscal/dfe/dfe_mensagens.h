#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/conversao.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/gerador.h"
#include "fiscal/xml/leitor.h"
#include "fiscal/xml/moeda.h"

namespace zx::fiscal {

// The data messages every fiscal document shares: status, receipt, taxpayer and distribution.
// Writers (GeraXML) own a TGerador and return true when no alert was raised; readers (LeXML)
// own a TLeitor, take the reply text put into Leitor.AtribuiArquivo and return false when
// their root group is missing.

// An owned list with the access the messages use.
template <class T>
class TListaMensagem {
public:
    T& ObtemItem(size_t i) { return *itens_.at(i); }
    const T& ObtemItem(size_t i) const { return *itens_.at(i); }
    T& AdicionaNovo() {
        itens_.push_back(std::make_unique<T>());
        return *itens_.back();
    }
    size_t Count() const { return itens_.size(); }
    void Clear() { itens_.clear(); }

private:
    std::vector<std::unique_ptr<T>> itens_;
};

// The namespace attribute text of the NF-e requests: xmlns="http://www.portalfiscal.inf.br/nfe".
std::string AtributoNamespaceNFe();

// ---- status and receipt

class TConsStatServ {
public:
    TConsStatServ(std::string Versao, std::string Namespace, std::string SiglaDocumento,
                  bool GeraCUF);
    TGerador Gerador;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cUF = 0;
    std::string Versao, Namespace, SiglaDocumento;
    bool GeraCUF;
    bool GeraXML();
};

class TRetConsStatServ {
public:
    explicit TRetConsStatServ(std::string SiglaDocumento)
        : SiglaDocumento(std::move(SiglaDocumento)) {}
    TLeitor Leitor;
    std::string versao;
    TdfeTipoAmbiente tpAmb = taProducao;
    TDateTime dhRecbto;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    std::string verAplic;
    int tMed = 0;
    TDateTime dhRetorno;
    std::string xObs;
    std::string SiglaDocumento;
    bool LeXML();
};

struct TInfREC {
    std::string nRec;
    TDateTime dhRecbto;
    int tMed = 0;
};

class TConsReciDFe {
public:
    TConsReciDFe(std::string Versao, std::string Namespace, std::string SiglaDocumento);
    TGerador Gerador;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    std::string nRec, Versao, Namespace, SiglaDocumento;
    bool GeraXML();
};

struct TProtDFeCollectionItem {
    std::string Id;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic, chDFe;
    TDateTime dhRecbto;
    std::string nProt, digVal;
    int cStat = 0;
    std::string xMotivo;
    std::string XMLProtocolo;
};
using TProtDFeCollection = TListaMensagem<TProtDFeCollectionItem>;

class TRetConsReciDFe {
public:
    explicit TRetConsReciDFe(std::string SiglaDocumento)
        : SiglaDocumento(std::move(SiglaDocumento)) {}
    TLeitor Leitor;
    std::string versao;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic, nRec;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    int cMsg = 0;
    std::string xMsg;
    TProtDFeCollection ProtDFe;
    std::string SiglaDocumento;
    bool LeXML();
};

// ---- taxpayer and distribution

class TConsCad {
public:
    TGerador Gerador;
    std::string UF, IE, CNPJ, CPF, Versao;
    bool GeraXML();
};

struct TInfCadCollectionItem {
    std::string IE, CNPJ, CPF, UF;
    int cSit = 0, indCredNFe = 0, indCredCTe = 0;
    std::string xNome, xFant, xRegApur;
    int CNAE = 0;
    TDateTime dIniAtiv, dUltSit, dBaixa;
    std::string IEUnica, IEAtual, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    int CEP = 0;
};

class TRetConsCad {
public:
    TLeitor Leitor;
    std::string versao, verAplic;
    int cStat = 0;
    std::string xMotivo, UF, IE, CNPJ, CPF;
    TDateTime dhCons;
    int cUF = 0;
    TListaMensagem<TInfCadCollectionItem> infCad;
    bool LeXML();
};

class TDistDFeInt {
public:
    TDistDFeInt(std::string Versao, std::string Namespace, std::string TagGrupoMsg,
                std::string TagConsChave, std::string TagChave, bool GeraCUFAutor);
    TGerador Gerador;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cUFAutor = 0;
    std::string CNPJouCPF, ultNSU, NSU, chDFe;
    std::string Versao, Namespace, TagGrupoMsg, TagConsChave, TagChave;
    bool GeraCUFAutor;
    bool GeraXML();
};

struct TresDFe {
    std::string chDFe, CNPJouCPF, xNome, IE;
    TDateTime dhEmi;
    TdfeTipoOperacaoNF tpNF = toEntrada;
    Currency vNF;
    std::string digVal;
    TDateTime dhRecbto;
    std::string nProt;
    TdfeSituacaoNFe cSitNFe = snfAutorizada;
};

struct TresEvento {
    int cOrgao = 0;
    std::string CNPJouCPF, chDFe;
    TDateTime dhEvento;
    TdfeTipoEvento tpEvento = tevNaoMapeado;
    uint8_t nSeqEvento = 0;
    std::string xEvento;
    TDateTime dhRecbto;
    std::string nProt;
};

struct TprocEvento_RetInfEvento {
    std::string Id;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cOrgao = 0, cStat = 0;
    std::string xMotivo, chDFe;
    TdfeTipoEvento tpEvento = tevNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    std::string CNPJDest;
    TDateTime dhRegEvento;
    std::string nProt;
};

struct TprocEvento_DetEvento {
    std::string versao, descEvento, nProt, xJust, xCorrecao;
};

struct TprocEvento {
    std::string Id;
    int cOrgao = 0;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string CNPJ, chDFe;
    TDateTime dhEvento;
    TdfeTipoEvento tpEvento = tevNaoMapeado;
    int nSeqEvento = 0;
    std::string verEvento;
    TprocEvento_DetEvento detEvento;
    TprocEvento_RetInfEvento retEvento;
};

struct TdocZipCollectionItem {
    std::string NSU;
    TSchemaDFe schema = schresNFe;
    // False when the schema attribute named no known schema: the document is left unread.
    bool SchemaConhecido = true;
    std::string NomeSchema;
    std::string ConteudoBase64;
    TresDFe resDFe;
    TresEvento resEvento;
    TprocEvento procEvento;
    std::string XML;
    // Not empty when the document could not be unpacked or read: why, naming the NSU. The item
    // is left unread and the reply's other documents still arrive.
    std::string Erro;
    // The check of the signature of a full document (an NF-e, CT-e or MDF-e with its protocol,
    // an event with its reply); a summary carries none and stays saNaoVerificada. A document
    // whose check fails is still read and kept: the user decides.
    TVerificacaoAssinatura VerificacaoAssinatura;
};

// What the reply's messages and the register of received documents say of a document whose
// signature failed its check, naming its NSU; empty when it verified or was not checked.
std::string AvisoAssinatura(const TdocZipCollectionItem& item);

// Largest document a docZip may inflate to.
inline constexpr size_t kTamanhoMaximoDocumentoDistribuido = kTamanhoMaximoXML;

class TRetDistDFeInt {
public:
    explicit TRetDistDFeInt(std::string SiglaDocumento)
        : SiglaDocumento(std::move(SiglaDocumento)) {}
    TLeitor Leitor;
    std::string versao;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    TDateTime dhResp;
    std::string ultNSU, maxNSU, XML;
    TListaMensagem<TdocZipCollectionItem> docZip;
    std::string SiglaDocumento;
    // A document that cannot be unpacked or read gets its Erro and is passed over; only a
    // reply that cannot be read at all raises EZxDFeException.
    bool LeXML();
};

}  // namespace zx::fiscal
