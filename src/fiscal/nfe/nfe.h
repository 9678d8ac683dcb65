/*
 * Holds one invoice in memory as a tree of plain records, with TNFe at the root and members named
 * after the XML tags. Single groups are stored by value, so they exist even when the document
 * lacks them, and repeated groups sit in TColecao, which owns its items. The records do not
 * validate, total or cross-check anything; code that fills or reads the tree has to do that. Many
 * enum fields start at a real code rather than at an unset state, so an untouched field can look
 * like a deliberate choice.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/moeda.h"

// Qt's "emit" keyword macro would swallow the issuer group, whose name the layout fixes; code
// that includes this header signals with Q_EMIT.
#ifdef emit
#undef emit
#endif

namespace zx::fiscal {

// Owning list of records; items keep their address while the list lives.
template <class T>
class TColecao {
public:
    // Creates a default item at the end and returns it for filling in place. Each item has its own
    // heap allocation, so when the vector grows only pointers move and references obtained earlier
    // remain valid, until Clear or the end of the list.
    T& NovoItem() {
        itens_.push_back(std::make_unique<T>());
        return *itens_.back();
    }
    T& Adiciona() { return NovoItem(); }
    // Checked access: an index past the end throws std::out_of_range. The operator[] below does
    // not check, so its index must be less than Count().
    T& ObtemItem(size_t i) { return *itens_.at(i); }
    const T& ObtemItem(size_t i) const { return *itens_.at(i); }
    T& operator[](size_t i) { return *itens_[i]; }
    const T& operator[](size_t i) const { return *itens_[i]; }
    size_t Count() const { return itens_.size(); }
    bool empty() const { return itens_.empty(); }
    void Clear() { itens_.clear(); }

    // Hides the unique_ptr so that a range-for yields the items themselves. It offers only what
    // such a loop needs and is not a full standard iterator, so standard algorithms may not accept
    // it.
    struct Iterador {
        typename std::vector<std::unique_ptr<T>>::const_iterator it;
        // Returns a mutable item even when the collection is const, unlike operator[], because
        // constness does not pass through the pointer. A loop meant only for reading should
        // declare its variable const.
        T& operator*() const { return **it; }
        Iterador& operator++() {
            ++it;
            return *this;
        }
        bool operator!=(const Iterador& o) const { return it != o.it; }
    };
    // Adding items inside a loop over the same list can reallocate the vector and invalidate the
    // loop's iterators, even though the items keep their addresses.
    Iterador begin() const { return {itens_.begin()}; }
    Iterador end() const { return {itens_.end()}; }

private:
    // Because of unique_ptr the list can be moved but not copied. This spreads to each record that
    // contains one, up to TNFe, so invoices are passed by reference.
    std::vector<std::unique_ptr<T>> itens_;
};

// Constants of an address outside Brazil.
inline constexpr const char* kMunicipioExterior = "EXTERIOR";
inline constexpr const char* kUFExterior = "EX";

struct TInfNFe {
    std::string Id;
    double versao = 0;
    // An unset version, stored as 0, is read as 2.0, which VersaoDFDoNumero turns into ve200. Code
    // that reads versao directly still sees the 0.
    double ObtemVersao() const { return versao > 0 ? versao : 2.0; }
    std::string TextoVersao() const;
};

struct TRefNF {
    // Here the model is a number and the issuer a CNPJ only; TRefNFP keeps the model as text and
    // accepts a CPF as well, so the two records are not interchangeable.
    int cUF = 0;
    std::string AAMM, CNPJ;
    int mod = 0, serie = 0, nNF = 0;
};

struct TRefNFP {
    int cUF = 0;
    std::string AAMM, CNPJouCPF, IE, mod;
    int serie = 0, nNF = 0;
};

struct TRefECF {
    TdfeModeloECF mod = mecNenhum;
    std::string nECF, nCOO;
};

struct TNFrefCollectionItem {
    // The alternatives of one reference lie side by side and nothing marks the one in use, so
    // readers have to decide by which of them is filled.
    std::string refNFe, refCTe;
    TRefNF refNF;
    TRefECF refECF;
    TRefNFP refNFP;
};

struct TIde {
    int cUF = 0, cNF = 0;
    std::string natOp;
    // Starts at cpVista, while the field of the same name in TpagCollectionItem starts at
    // cpNenhum.
    TdfeCondicaoPagamento indPag = cpVista;
    // The model is a plain number here, not a TdfeModeloDF; ModeloDFDoTexto expects it as text, so
    // 65 has to become "65" to give moNFCe.
    int mod = 0, serie = 0, nNF = 0;
    TDateTime dhEmi, dhSaiEnt, hSaiEnt;
    TdfeTipoOperacaoNF tpNF = toEntrada;
    TdfeLocalDestino idDest = ldInterna;
    int cMunFG = 0;
    TColecao<TNFrefCollectionItem> NFref;
    TdfeTipoImpressao tpImp = tiSemGeracao;
    TdfeTipoEmissao tpEmis = teNormal;
    int cDV = 0;
    TdfeTipoAmbiente tpAmb = taProducao;
    TdfeFinalidadeEmissao finNFe = feNormal;
    TdfeOperacaoConsumidor indFinal = icfNormal;
    TdfeIndicadorPresenca indPres = ipNaoSeAplica;
    TdfeIndicadorIntermediador indIntermed = iiSemOperacao;
    TdfeModoEmissao procEmi = meAplicativoContribuinte;
    std::string verProc;
    TDateTime dhCont;
    std::string xJust;
    // The UTC offsets the date-times were read with ("-02:00"); empty: the state's offset.
    std::string dhEmiFuso, dhSaiEntFuso, dhContFuso;
};

struct TEndereco {
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun, UF;
    int CEP = 0;
    // The country code and name below start as a matching pair for Brazil; a foreign address has
    // to replace both. TLocal has no such default and starts with code 0 and no name.
    int cPais = 1058;
    std::string xPais = "BRASIL";
    std::string fone;
};
using TenderEmit = TEndereco;
using TenderDest = TEndereco;

struct TEmit {
    std::string CNPJouCPF, xNome, xFant;
    TenderEmit enderEmit;
    std::string IE, IEST, IM, CNAE;
    TdfeRegimeTributario CRT = rtRegimeNormal;
};

struct TAvulsa {
    std::string CNPJ, xOrgao, matr, xAgente, fone, UF, nDAR;
    TDateTime dEmi;
    Currency vDAR;
    std::string repEmi;
    TDateTime dPag;
};

struct TDest {
    std::string CNPJouCPF, idEstrangeiro, xNome;
    TenderDest enderDest;
    TdfeIndicadorIEDestinatario indIEDest = ieContribuinte;
    std::string IE, ISUF, IM, email;
};

struct TLocal {
    // Used for both pickup and delivery. TRetirada and TEntrega are aliases of one type, so
    // overloads cannot tell them apart and a field added here appears in both.
    std::string CNPJouCPF, xNome, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun, UF;
    int CEP = 0, cPais = 0;
    std::string xPais, fone, email, IE;
};
using TRetirada = TLocal;
using TEntrega = TLocal;

struct TAdiCollectionItem {
    int nAdicao = 0, nSeqAdic = 0;
    std::string cFabricante;
    Currency vDescDI;
    std::string nDraw;
};

struct TDICollectionItem {
    std::string nDI;
    TDateTime dDI;
    std::string xLocDesemb, UFDesemb;
    TDateTime dDesemb;
    TdfeViaTransporteInternacional tpViaTransp = vtMaritima;
    Currency vAFRMM;
    TdfeFormaImportacao tpIntermedio = fiContaPropria;
    std::string CNPJ, UFTerceiro, cExportador;
    TColecao<TAdiCollectionItem> adi;
};

struct TgCredCollectionItem {
    std::string cCredPresumido;
    Currency pCredPresumido, vCredPresumido;
};

struct TNVECollectionItem {
    std::string NVE;
};

struct TdetExportCollectionItem {
    std::string nDraw, nRE, chNFe;
    Currency qExport;
};

struct TRastroCollectionItem {
    std::string nLote;
    Currency qLote;
    TDateTime dFab, dVal;
    std::string cAgreg;
};

struct TveicProd {
    TdfeOperacaoVeiculo tpOp = ovVendaConcessionaria;
    std::string chassi, cCor, xCor, pot, cilin, pesoL, pesoB, nSerie, tpComb, nMotor, CMT, dist;
    int anoMod = 0, anoFab = 0;
    std::string tpPint;
    int tpVeic = 0, espVeic = 0;
    std::string VIN;
    TdfeEstadoVeiculo condVeic = evAcabado;
    std::string cMod, cCorDENATRAN;
    int lota = 0, tpRest = 0;
};

struct TmedCollectionItem {
    std::string cProdANVISA, xMotivoIsencao, nLote;
    Currency qLote;
    TDateTime dFab, dVal;
    Currency vPMC;
};

struct TarmaCollectionItem {
    TdfeUsoArma tpArma = uaPermitido;
    std::string nSerie, nCano, descr;
};

struct TCIDE {
    // The fuel subgroups are held by value inside TComb, so their presence in the tree does not
    // show that the document had them.
    Currency qBCProd, vAliqProd, vCIDE;
};
struct TICMSComb {
    Currency vBCICMS, vICMS, vBCICMSST, vICMSST;
};
struct TICMSInter {
    Currency vBCICMSSTDest, vICMSSTDest;
};
struct TICMSCons {
    Currency vBCICMSSTCons, vICMSSTCons;
    std::string UFcons;
};
struct Tencerrante {
    int nBico = 0, nBomba = 0, nTanque = 0;
    Currency vEncIni, vEncFin;
};

struct TComb {
    int cProdANP = 0;
    Currency pMixGN;
    std::string descANP;
    Currency pGLP, pGNn, pGNi, vPart;
    std::string CODIF;
    Currency qTemp;
    std::string UFcons;
    TCIDE CIDE;
    TICMSComb ICMSComb;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
};

struct TProd {
    std::string cProd;
    int nItem = 0;
    std::string cEAN, xProd, NCM, EXTIPI, CFOP, uCom;
    Currency qCom;
    // Unit prices are doubles, while quantities and totals are Currency. A price multiplied by a
    // quantity may differ from vProd in the last digits, so compare them only after rounding.
    double vUnCom = 0;
    Currency vProd;
    std::string cEANTrib, uTrib;
    Currency qTrib;
    double vUnTrib = 0;
    Currency vFrete, vSeg, vDesc, vOutro;
    TdfeCompoeTotal indTot = ctSoma;
    TColecao<TDICollectionItem> DI;
    std::string xPed, nItemPed;
    TColecao<TdetExportCollectionItem> detExport;
    TColecao<TRastroCollectionItem> rastro;
    // The vehicle data is a single record that exists for every product, whereas medicines and
    // weapons are lists whose emptiness shows that there are none.
    TveicProd veicProd;
    TColecao<TmedCollectionItem> med;
    TColecao<TarmaCollectionItem> arma;
    TComb comb;
    std::string nRECOPI, nFCI;
    TColecao<TNVECollectionItem> NVE;
    std::string CEST;
    // The explicit start value matters: epNaoInformado is the last enumerator, and zero
    // initialization would give epRelevante instead.
    TdfeEscalaProducao indEscala = epNaoInformado;
    std::string CNPJFab, cBenef;
    TColecao<TgCredCollectionItem> gCred;

    // Plain assignment without any check, equal to setting CFOP directly.
    void AtribuiCFOP(const std::string& valor) { CFOP = valor; }
};

struct TICMS {
    // One flat record serves all ICMS variants; CST or CSOSN decides which of the amounts have
    // meaning, and the others simply keep their start values.
    TdfeOrigemProduto orig = orig0;
    TdfeSituacaoTributariaICMS CST = cstIcms00;
    // CSOSN has an empty state, but CST starts at cstIcms00, so CST alone cannot show whether it
    // was filled.
    TdfeSituacaoSimplesNacional CSOSN = snVazio;
    TdfeModalidadeBCICMS modBC = mbcMargemValorAgregado;
    Currency pRedBC, vBC, pICMS, vICMS;
    TdfeModalidadeBCICMSST modBCST = mbstPrecoTabelado;
    Currency pMVAST, pRedBCST, vBCST, pICMSST, vICMSST;
    std::string UFST;
    Currency pBCOp, vBCSTRet, vICMSSTRet;
    // Starts at mdTaxi, a real reason, so look at the exempted amount vICMSDeson before treating
    // it as given.
    TdfeMotivoDesoneracao motDesICMS = mdTaxi;
    Currency pCredSN, vCredICMSSN, vBCSTDest, vICMSSTDest, vICMSDeson, vICMSOp, pDif, vICMSDif,
        vBCFCP, pFCP, vFCP, vBCFCPST, pFCPST, vFCPST, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, pST,
        pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet, vICMSSubstituto;
    // Single-phase fuel taxation (ICMS02, ICMS15, ICMS53, ICMS61).
    Currency qBCMono, adRemICMS, vICMSMono, qBCMonoReten, adRemICMSReten, vICMSMonoReten,
        pRedAdRem, vICMSMonoOp, vICMSMonoDif, qBCMonoDif, adRemICMSDif, qBCMonoRet, adRemICMSRet,
        vICMSMonoRet;
    std::string motRedAdRem;
};

struct TIPI {
    std::string clEnq, CNPJProd, cSelo;
    int qSelo = 0;
    std::string cEnq;
    TdfeSituacaoTributariaIPI CST = cstIpi00;
    Currency vBC, qUnid, vUnid, pIPI, vIPI;
};

struct TII {
    Currency vBC, vDespAdu, vII, vIOF;
};

struct TPIS {
    TdfeSituacaoTributariaPIS CST = cstPis01;
    // Two ways of calculating share the record: vBC with the percentage pPIS, or the quantity
    // qBCProd with the amount per unit vAliqProd.
    Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
};

struct TPISST {
    // The order differs from TPIS, where vPIS comes before qBCProd. Filling these records by
    // position instead of by name would put amounts in the wrong fields.
    Currency vBC, pPIS, qBCProd, vAliqProd, vPIS;
};

struct TCOFINS {
    TdfeSituacaoTributariaCOFINS CST = cstCofins01;
    // Here vAliqProd precedes qBCProd, the reverse of TPIS and TCOFINSST, so code carried over
    // from those must assign by name.
    Currency vBC, pCOFINS, vCOFINS, vAliqProd, qBCProd;
};

struct TCOFINSST {
    Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
};

struct TISSQN {
    Currency vBC, vAliq, vISSQN;
    int cMunFG = 0;
    std::string cListServ;
    TdfeSituacaoISSQN cSitTrib = sissVazio;
    Currency vDeducao, vOutro, vDescIncond, vDescCond, vISSRet;
    TdfeExigibilidadeISS indISS = exiExigivel;
    std::string cServico;
    int cMun = 0, cPais = 0;
    std::string nProcesso;
    TdfeIncentivoFiscal indIncentivo = ifSim;
};

struct TICMSUFDest {
    Currency vBCUFDest, vBCFCPUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart,
        vFCPUFDest, vICMSUFDest, vICMSUFRemet;
};

struct TImposto {
    Currency vTotTrib;
    // ICMS and ISSQN both exist for each item, whichever tax applies; the choice between them has
    // to come from their contents.
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
};

struct TDetCollectionItem {
    // The item number is kept in prod.nItem; its position in the list is separate, and nothing
    // here keeps the two equal.
    TProd prod;
    TImposto imposto;
    Currency pDevol, vIPIDevol;
    std::string infAdProd;
};

struct TICMSTot {
    // Stored totals, not computed ones: changing an item in det leaves them as they were until
    // other code sums again.
    Currency vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vFCP, vBCST, vST,
        vFCPST, vFCPSTRet, vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro,
        vNF, vTotTrib;
    Currency qBCMono, vICMSMono, qBCMonoReten, vICMSMonoReten, qBCMonoRet, vICMSMonoRet;
};

struct TISSQNtot {
    Currency vServ, vBC, vISS, vPIS, vCOFINS;
    TDateTime dCompet;
    Currency vDeducao, vOutro, vDescIncond, vDescCond, vISSRet;
    TdfeRegimeEspecialISSQN cRegTrib = reiMicroempresaMunicipal;
};

struct TretTrib {
    Currency vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev;
};

struct TTotal {
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
};

struct TTransporta {
    std::string CNPJouCPF, xNome, IE, xEnder, xMun, UF;
};

struct TretTransp {
    Currency vServ, vBCRet, pICMSRet, vICMSRet;
    std::string CFOP;
    int cMunFG = 0;
};

struct TveicTransp {
    // Trailers use this same type through an alias, so a field added for the towing vehicle
    // appears on trailers as well.
    std::string placa, UF, RNTC;
};
using TreboqueCollectionItem = TveicTransp;

struct TLacresCollectionItem {
    std::string nLacre;
};

struct TVolCollectionItem {
    int qVol = 0;
    std::string esp, marca, nVol;
    Currency pesoL, pesoB;
    TColecao<TLacresCollectionItem> lacres;
};

struct TTransp {
    // An untouched transport group reads as mdEmitente, code "0"; an invoice without freight needs
    // mdSemFrete, code "9", set explicitly.
    TdfeModoFrete modFrete = mdEmitente;
    TTransporta transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TColecao<TVolCollectionItem> vol;
    TColecao<TreboqueCollectionItem> reboque;
    std::string vagao, balsa;
};

struct TFat {
    std::string nFat;
    Currency vOrig, vDesc, vLiq;
};

struct TDupCollectionItem {
    std::string nDup;
    TDateTime dVenc;
    Currency vDup;
};

struct TCobr {
    TFat fat;
    TColecao<TDupCollectionItem> dup;
};

struct TpagCollectionItem {
    // A new payment already says cash, so the means of payment must be set for anything else.
    TdfeMeioPagamento tPag = mpDinheiro;
    Currency vPag;
    TdfeIntegracaoPagamento tpIntegra = ipgNaoInformado;
    std::string CNPJ;
    TdfeBandeiraOperadora tBand = bandVisa;
    std::string cAut;
    TdfeCondicaoPagamento indPag = cpNenhum;
    std::string xPag;
    TDateTime dPag;
    std::string CNPJPag, UFPag, CNPJReceb, idTermPag;
};

struct TpagCollection : TColecao<TpagCollectionItem> {
    // Change belongs to the payment group as a whole, hence a field on the list. The inherited
    // Clear removes the payments but leaves vTroco untouched, so reset it too when reusing the
    // list.
    Currency vTroco;
};

struct TobsCollectionItem {
    std::string xCampo, xTexto;
};

struct TprocRefCollectionItem {
    std::string nProc;
    TdfeOrigemProcesso indProc = oprSEFAZ;
};

struct TInfAdic {
    std::string infAdFisco, infCpl;
    TColecao<TobsCollectionItem> obsCont;
    TColecao<TobsCollectionItem> obsFisco;
    TColecao<TprocRefCollectionItem> procRef;
};

struct TExporta {
    std::string UFEmbarq, xLocEmbarq, UFSaidaPais, xLocExporta, xLocDespacho;
};

struct TCompra {
    std::string xNEmp, xPed, xCont;
};

struct TForDiaCollectionItem {
    int dia = 0;
    Currency qtde;
};

struct TDeducCollectionItem {
    std::string xDed;
    Currency vDed;
};

struct TCana {
    std::string safra, ref;
    TColecao<TForDiaCollectionItem> forDia;
    // Monthly, previous and overall quantities are doubles, while the daily quantities are
    // Currency, so adding the days up may not match to the last digit.
    double qTotMes = 0, qTotAnt = 0, qTotGer = 0;
    TColecao<TDeducCollectionItem> deduc;
    Currency vFor, vTotDed, vLiqFor;
};

struct TautXMLCollectionItem {
    std::string CNPJouCPF;
};

struct TinfNFeSupl {
    std::string qrCode, urlChave;
};

struct TinfIntermed {
    std::string CNPJ, idCadIntTran;
};

struct TinfRespTec {
    std::string CNPJ, xContato, email, fone;
    // Zero is the start value here, and the hash beside it is only stored, not calculated by the
    // record.
    int idCSRT = 0;
    std::string hashCSRT;
};

using TDetCollection = TColecao<TDetCollectionItem>;

// One NF-e or NFC-e (models 55 and 65) as a tree of records mirroring the published layout.
class TNFe {
public:
    TInfNFe infNFe;
    TIde ide;
    TEmit emit;
    TAvulsa avulsa;
    TDest dest;
    TRetirada retirada;
    TEntrega entrega;
    TDetCollection det;
    TTotal total;
    TTransp transp;
    TCobr cobr;
    // Has its own collection type rather than a plain TColecao because it also carries the change
    // given.
    TpagCollection pag;
    TInfAdic infAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    TSignature signature;
    TProcNFe procNFe;
    TColecao<TautXMLCollectionItem> autXML;
    TinfNFeSupl infNFeSupl;
    TinfRespTec infRespTec;
    TinfIntermed infIntermed;
};

}  // namespace zx::fiscal
