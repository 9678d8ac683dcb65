/*
 * Holds a whole CT-e or CT-e OS in memory as plain records whose nesting and names follow the XML
 * layout. TCTe is the root, and repeated groups are owning lists of item records. Alternatives in
 * the layout, such as the transport modals, the tax groups and the delivery dates, are stored side
 * by side, and a code elsewhere in the tree tells which one counts. The records do not check or
 * enforce that choice, so code that fills them must set the code and the matching group together.
 * Defaults are real codes, not blanks, so an untouched field cannot be told from one set to the
 * same value.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/cte/proc_cte.h"
#include "fiscal/dfe/dfe_colecao.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/moeda.h"

// Qt's "emit" keyword macro would swallow the issuer group, whose name the layout fixes.
#ifdef emit
#undef emit
#endif

namespace zx::fiscal::cte {

// The shared owning list under the CT-e's own name (the writer forward-declares it).
template <class T>
class TColecaoCTe : public TColecaoDFe<T> {};

// What the writer puts in an address abroad.
inline constexpr int kCodigoMunicipioExterior = 9999999;
// Goes together with the code above and kUFExterior: a place abroad has no Brazilian municipality
// or state, so all three replace the real values.
inline constexpr const char* kNomeMunicipioExterior = "EXTERIOR";
inline constexpr const char* kUFExterior = "EX";

struct TInfCTe {
    std::string Id;
    // 0 means not set. VersaoCTeEscrita treats that as layout 2.00, in step with the text
    // TextoVersao gives.
    double versao = 0;
    // versao="3.00"; "2.00" while no version is set.
    std::string TextoVersao() const;
};

struct TinfPercursoCollectionItem {
    std::string UFPer;
};

// The general party address, with a country, unlike the issuer's below.
struct TEndereco {
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    // As a number it loses leading zeros: postal code 01001000 is held as 1001000 and must be
    // padded back to eight digits when written as text.
    int CEP = 0;
    std::string UF;
    int cPais = 0;
    std::string xPais;
};

// The issuer's address has no country fields and carries the phone, which the other parties keep
// beside their address.
struct TEnderEmit {
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    int CEP = 0;
    std::string UF, fone;
};

// Pick-up place of the sender and delivery place of the addressee.
struct TLocal {
    // The two aliases below name this same type, so overloads cannot tell a pick-up place from a
    // delivery place.
    std::string CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun, UF;
};
using TLocColeta = TLocal;
using TLocEnt = TLocal;

// Names the payer by role when it is one of the parties already in the document, so no details are
// repeated.
struct TToma03 {
    TTomadorCTe toma = tmRemetente;
};

struct TToma4 {
    // Starts as tmRemetente here too, although this group is for a payer outside the other
    // parties. Filling in the name and address does not change it, so tmOutros has to be set as
    // well.
    TTomadorCTe toma = tmRemetente;
    std::string CNPJCPF, IE, xNome, xFant, fone;
    TEndereco enderToma;
    std::string email;
};

struct TIde {
    int cUF = 0;
    int cCT = 0;
    int CFOP = 0;
    std::string natOp;
    TFormaPagamentoCTe forPag = fpPago;
    // The model as its number, 57 or 67, and not as a TModeloCTe.
    int mod = 0;
    int serie = 0;
    // A document number of up to nine digits fits: 999,999,999 is below the int limit of
    // 2,147,483,647.
    int nCT = 0;
    TDateTime dhEmi;
    // The offsets the date-times were read with, written back as they were; empty: the
    // issuer's state's by the time-zone setting.
    std::string dhEmiFuso, dhContFuso;
    TdfeTipoImpressao tpImp = tiSemGeracao;
    TdfeTipoEmissao tpEmis = teNormal;
    int cDV = 0;
    // A new record is addressed to production, so a test document has to change this explicitly.
    TdfeTipoAmbiente tpAmb = taProducao;
    TTipoCTe tpCTe = tcNormal;
    TdfeModoEmissao procEmi = meAplicativoContribuinte;
    std::string verProc;
    TdfeIndicadorUmZero indGlobalizado = iuzNao;
    std::string refCTE;
    int cMunEnv = 0;
    std::string xMunEnv, UFEnv;
    // Says which modal record of infCTeNorm is meant. The default is road, so filling another
    // modal's record without changing this leaves the two in disagreement.
    TdfeModalTransporte modal = mtRodoviario;
    TTipoServicoCTe tpServ = tsNormal;
    int cMunIni = 0;
    std::string xMunIni, UFIni;
    int cMunFim = 0;
    std::string xMunFim, UFFim;
    // The default is yes, whose XML code is "0".
    TRetiraCTe retira = rtSim;
    std::string xDetRetira;
    TdfeIndicadorIEDestinatario indIEToma = ieContribuinte;
    // Two ways to name the payer, both present in memory. Their toma fields are independent and
    // start equal, so code that looks for the payer has to consider both.
    TToma03 toma03;
    TToma4 toma4;
    TColecaoCTe<TinfPercursoCollectionItem> infPercurso;
    // Start of contingency and, next to it, its reason. They belong with a tpEmis other than
    // normal.
    TDateTime dhCont;
    std::string xJust;
};

struct TPassCollectionItem {
    std::string xPass;
};

struct TFluxo {
    std::string xOrig;
    TColecaoCTe<TPassCollectionItem> pass;
    std::string xDest, xRota;
};

struct TSemData {
    TTipoPeriodoCTe tpPer = tdSemData;
};
// Serves the three choices with a single date: on, until and from. tpPer tells them apart, so
// dProg means nothing without it.
struct TComData {
    TTipoPeriodoCTe tpPer = tdSemData;
    TDateTime dProg;
};
// The choice with two dates, for tdNoPeriodo.
struct TNoPeriodo {
    TTipoPeriodoCTe tpPer = tdSemData;
    TDateTime dIni, dFim;
};
struct TSemHora {
    TTipoHorarioCTe tpHor = thSemHorario;
};
struct TComHora {
    TTipoHorarioCTe tpHor = thSemHorario;
    TDateTime hProg;
};
struct TNoInter {
    TTipoHorarioCTe tpHor = thSemHorario;
    TDateTime hIni, hFim;
};

// The date and the time are chosen independently, each with three records. TipoData and TipoHora
// say which record applies, and that record repeats the code in its own tpPer or tpHor, so both
// must be set to the same value. For delivery until a date, TipoData and comData.tpPer are both
// tdAteData.
struct TEntrega {
    TTipoPeriodoCTe TipoData = tdSemData;
    TTipoHorarioCTe TipoHora = thSemHorario;
    TSemData semData;
    TComData comData;
    TNoPeriodo noPeriodo;
    TSemHora semHora;
    TComHora comHora;
    TNoInter noInter;
};

struct TObsContCollectionItem {
    std::string xCampo, xTexto;
};
using TObsContCollection = TColecaoCTe<TObsContCollectionItem>;

struct TCompl {
    std::string xCaracAd, xCaracSer, xEmi;
    TFluxo fluxo;
    TEntrega Entrega;
    std::string origCalc, destCalc, xObs;
    // Both lists have the same type but different readers: the first is for the taxpayer's notes
    // and the second for the tax authority's.
    TObsContCollection ObsCont;
    TObsContCollection ObsFisco;
};

struct TEmit {
    std::string CNPJ, IE, IEST, xNome, xFant;
    TEnderEmit enderEmit;
    // Read from a 4.00 document; the 3.00 layout written has no such field.
    TdfeRegimeTributario CRT = rtRegimeNormal;
};

// The payer group of the CT-e OS, with no role code, since that document does not choose the payer
// among the other parties. The CT-e uses toma03 or toma4 inside ide.
struct TToma {
    std::string CNPJCPF, IE, xNome, xFant, fone;
    TEndereco enderToma;
    std::string email;
};

struct TRem {
    std::string CNPJCPF, IE, xNome, xFant, fone;
    TEndereco enderReme;
    std::string email;
    TLocColeta locColeta;
};

struct TExped {
    std::string CNPJCPF, IE, xNome, fone;
    TEndereco enderExped;
    std::string email;
};

struct TReceb {
    std::string CNPJCPF, IE, xNome, fone;
    TEndereco enderReceb;
    std::string email;
};

struct TDest {
    std::string CNPJCPF, IE, xNome, fone, ISUF;
    TEndereco enderDest;
    std::string email;
    TLocEnt locEnt;
};

struct TCompCollectionItem {
    std::string xNome;
    Currency vComp;
};

struct TVPrest {
    Currency vTPrest, vRec;
    TColecaoCTe<TCompCollectionItem> Comp;
};

// The ICMS records all start with cstIcms00, even those for other situations, so CST must be set
// whenever one is filled.
struct TCST00 {
    TdfeSituacaoTributariaICMS CST = cstIcms00;
    Currency vBC, pICMS, vICMS;
};
struct TCST20 {
    TdfeSituacaoTributariaICMS CST = cstIcms00;
    Currency pRedBC, vBC, pICMS, vICMS;
};
// Has a code and no amounts because nothing is charged. The layout uses this one group for several
// situations, so CST is the only thing that separates them.
struct TCST45 {
    TdfeSituacaoTributariaICMS CST = cstIcms00;
};
struct TCST60 {
    TdfeSituacaoTributariaICMS CST = cstIcms00;
    Currency vBCSTRet, vICMSSTRet, pICMSSTRet, vCred;
};
struct TCST90 {
    TdfeSituacaoTributariaICMS CST = cstIcms00;
    Currency pRedBC, vBC, pICMS, vICMS, vCred;
};
// The tax due to a state other than the issuer's. Its field names carry the suffix because the
// layout's tags do.
struct TICMSOutraUF {
    TdfeSituacaoTributariaICMS CST = cstIcms00;
    Currency pRedBCOutraUF, vBCOutraUF, pICMSOutraUF, vICMSOutraUF;
};
struct TICMSSN {
    int indSN = 0;
};

// SituTrib picks the group, and the CST inside that group is what identifies the situation in the
// XML. The two are separate fields and nothing here keeps them equal. Groups not picked keep their
// defaults and should be ignored.
struct TICMS {
    TdfeSituacaoTributariaICMS SituTrib = cstIcms00;
    TCST00 ICMS00;
    TCST20 ICMS20;
    TCST45 ICMS45;
    TCST60 ICMS60;
    TCST90 ICMS90;
    TICMSOutraUF ICMSOutraUF;
    TICMSSN ICMSSN;
    // The relief of the group read and its benefit code, which only 4.00 documents carry.
    Currency vICMSDeson;
    std::string cBenef;
};

// The tax shared between the states where a transport starts and ends. The amounts for both ends
// sit together, and vICMSUFIni is the starting state's part.
struct TICMSUFFim {
    Currency vBCUFFim, pFCPUFFim, pICMSUFFim, pICMSInter, pICMSInterPart, vFCPUFFim, vICMSUFFim,
        vICMSUFIni;
};

struct TinfTribFed {
    Currency vPIS, vCOFINS, vIR, vINSS, vCSLL;
};

struct TImp {
    TICMS ICMS;
    Currency vTotTrib;
    std::string infAdFisco;
    TICMSUFFim ICMSUFFim;
    TinfTribFed infTribFed;
};

// --- normal-CT-e content ---

struct TInfQCollectionItem {
    // The unit applies to qCarga, and tpMed says in words what was measured. The same cargo may
    // have several entries, such as gross weight and volume, so the quantities must not be added
    // up.
    TdfeUnidadeMedidaCarga cUnid = umcM3;
    std::string tpMed;
    Currency qCarga;
};

struct TInfCarga {
    Currency vCarga;
    std::string proPred, xOutCat;
    TColecaoCTe<TInfQCollectionItem> infQ;
    Currency vCargaAverb;
};

struct TLacreCollectionItem {
    std::string nLacre;
};
using TLacreCollection = TColecaoCTe<TLacreCollectionItem>;

struct TinfUnidCargaCollectionItem {
    TdfeTipoUnidadeCarga tpUnidCarga = ucaContainer;
    std::string idUnidCarga;
    TLacreCollection lacUnidCarga;
    double qtdRat = 0;
};
using TinfUnidCargaCollection = TColecaoCTe<TinfUnidCargaCollectionItem>;

// A transport unit has its own seals and holds cargo units, which have seals of their own. A seal
// therefore belongs to the level it is listed under.
struct TinfUnidTranspCollectionItem {
    TdfeTipoUnidadeTransporte tpUnidTransp = utrRodoviarioTracao;
    std::string idUnidTransp;
    TLacreCollection lacUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
    double qtdRat = 0;
};
// One item class, two list classes: the invoices' and the other documents'.
class TinfUnidTranspNFCollection : public TColecaoCTe<TinfUnidTranspCollectionItem> {};
// These are distinct classes and do not convert to each other. Code meant for both can take their
// common base, the TColecaoCTe of the item.
class TinfUnidTranspOutrosCollection : public TColecaoCTe<TinfUnidTranspCollectionItem> {};

struct TInfNFCollectionItem {
    std::string nRoma, nPed;
    TdfeModeloNFPapel mod = mnf01;
    std::string serie, nDoc;
    TDateTime dEmi;
    Currency vBC, vICMS, vBCST, vST, vProd, vNF;
    int nCFOP = 0;
    Currency nPeso;
    std::string PIN;
    TDateTime dPrev;
    TinfUnidTranspNFCollection infUnidTransp;
    // Cargo units can hang directly on the document or inside a transport unit, so a full walk has
    // to visit both lists.
    TinfUnidCargaCollection infUnidCarga;
};

struct TInfNFeCollectionItem {
    // A 44-digit access key is longer than a 64-bit integer can hold, so keys are text throughout
    // these records.
    std::string chave, PIN;
    TDateTime dPrev;
    TinfUnidTranspNFCollection infUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
};

struct TInfOutrosCollectionItem {
    TTipoDocumentoOutrosCTe tpDoc = tdDeclaracao;
    std::string descOutros, nDoc;
    TDateTime dEmi;
    Currency vDocFisc;
    TDateTime dPrev;
    TinfUnidTranspOutrosCollection infUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
};

// Three lists for three kinds of cargo document: paper invoices with their totals, electronic
// invoices by key alone, and the rest.
struct TInfDoc {
    TColecaoCTe<TInfNFCollectionItem> infNF;
    TColecaoCTe<TInfNFeCollectionItem> infNFe;
    TColecaoCTe<TInfOutrosCollectionItem> infOutros;
};

struct TIdDocAntPapCollectionItem {
    TTipoDocumentoAnteriorCTe tpDoc = daCTRC;
    std::string serie, subser, nDoc;
    TDateTime dEmi;
};

struct TIdDocAntEleCollectionItem {
    std::string chave;  // layouts below 3.00
    std::string chCTe;  // layout 3.00
};

// Papers and electronic documents are kept apart because a paper needs series, number and date
// while an electronic one is identified by its key.
struct TIdDocAntCollectionItem {
    TColecaoCTe<TIdDocAntPapCollectionItem> idDocAntPap;
    TColecaoCTe<TIdDocAntEleCollectionItem> idDocAntEle;
};

// Earlier transport documents are grouped by the carrier that issued them, so the carrier's data
// appears once for all of its documents.
struct TEmiDocAntCollectionItem {
    std::string CNPJCPF, IE, UF, xNome;
    TColecaoCTe<TIdDocAntCollectionItem> idDocAnt;
};

struct TDocAnt {
    TColecaoCTe<TEmiDocAntCollectionItem> emiDocAnt;
};

struct TSegCollectionItem {
    TResponsavelSeguroCTe respSeg = rsRemetente;
    std::string xSeg, nApol, nAver;
    Currency vCarga;
};

struct TEmiOCC {
    std::string CNPJ, cInt, IE, UF, fone;
};

struct TOccCollectionItem {
    std::string serie;
    int nOcc = 0;
    TDateTime dEmi;
    TEmiOCC emiOcc;
};

struct TValePedCollectionItem {
    std::string CNPJForn, nCompra, CNPJPg;
    Currency vValePed;
};

struct TProp {
    std::string CNPJCPF, RNTRC, xNome, IE, UF;
    // The category of owner. The field of the same name in TVeicCollectionItem is another type and
    // only says whether the vehicle is the carrier's own or a third party's.
    TdfeTipoProprietarioVeiculo tpProp = tpvTACAgregado;
};

struct TVeicCollectionItem {
    std::string cInt, RENAVAM, placa;
    int tara = 0, capKG = 0, capM3 = 0;
    TTipoPropriedadeVeiculoCTe tpProp = tpProprio;
    TTipoVeiculoCTe tpVeic = tvTracao;
    TdfeTipoRodadoVeiculo tpRod = rodNaoAplicavel;
    TdfeTipoCarroceriaVeiculo tpCar = carNaoAplicavel;
    std::string UF;
    // The owner, which matters when tpProp is tpTerceiro. The record exists for an own vehicle
    // too, so its presence tells nothing.
    TProp prop;
};

struct TMotoCollectionItem {
    std::string xNome, CPF;
};

struct TRodo {
    std::string RNTRC;
    TDateTime dPrev;
    TLotacaoCTe lota = ltNao;
    std::string CIOT;
    TColecaoCTe<TOccCollectionItem> occ;
    TColecaoCTe<TValePedCollectionItem> valePed;
    TColecaoCTe<TVeicCollectionItem> veic;
    TLacreCollection lacRodo;
    TColecaoCTe<TMotoCollectionItem> moto;
};

struct TPropOS {
    std::string CNPJCPF, TAF, NroRegEstadual, xNome, IE, UF;
    TdfeTipoProprietarioVeiculo tpProp = tpvTACAgregado;
};

// One vehicle, where TRodo has a list of them. The CT-e OS has road records of its own.
struct TVeicOS {
    std::string placa, RENAVAM, UF;
    TPropOS prop;
};

struct TinfFretamento {
    TTipoFretamentoCTe tpFretamento = tfNenhum;
    TDateTime dhViagem;
    // The time-zone offset is held apart from the date-time, as in TIde.
    std::string dhViagemFuso;
};

struct TRodoOS {
    std::string NroRegEstadual, TAF;
    TVeicOS veic;
    TinfFretamento infFretamento;
};

struct TTarifa {
    std::string CL, cTar;
    Currency vTar;
};

struct TpInfManuCollectionItem {
    TInfManuseioCTe cInfManu = imCertificadoAvsec;
};

struct TNatCarga {
    std::string xDime;
    // The list and the code inside each item have the same name, so a single code is reached
    // through cInfManu twice. Whether it is written as "08" or "8" depends on the layout, not on
    // this record.
    TColecaoCTe<TpInfManuCollectionItem> cInfManu;
    std::string cIMP;
};

struct TAereo {
    int nMinu = 0;
    std::string nOCA;
    TDateTime dPrevAereo;
    std::string xLAgEmi, IdT;
    TTarifa tarifa;
    TNatCarga natCarga;
};

struct TBalsaCollectionItem {
    std::string xBalsa;
};

struct TInfNFAquavCollectionItem {
    std::string serie, nDoc;
    double unidRat = 0;
};

struct TInfNFeAquavCollectionItem {
    std::string chave;
    double unidRat = 0;
};

// Shares its list names with TInfDoc but not the item types: these entries refer to a document and
// add the share of it carried in the container.
struct TInfDocAquav {
    TColecaoCTe<TInfNFAquavCollectionItem> infNF;
    TColecaoCTe<TInfNFeAquavCollectionItem> infNFe;
};

// Seals and documents are attached to each container, so it is known which invoice travels in
// which one.
struct TdetContCollectionItem {
    std::string nCont;
    TLacreCollection lacre;
    TInfDocAquav infDoc;
};

struct TAquav {
    Currency vPrest, vAFRMM;
    std::string nBooking, nCtrl, xNavio;
    TColecaoCTe<TBalsaCollectionItem> balsa;
    std::string nViag;
    TDirecaoCTe direc = drNorte;
    std::string prtEmb, prtTrans, prtDest;
    TdfeTipoNavegacao tpNav = navInterior;
    std::string irin;
    TColecaoCTe<TdetContCollectionItem> detCont;
};

// For mutual traffic between railways, when tpTraf is ttMutuo. Both fields use the same origin or
// destination type but answer different questions: who bills and who issues.
struct TTrafMut {
    TResponsavelFaturaCTe respFat = rfFerroviaOrigem;
    TResponsavelFaturaCTe ferrEmi = rfFerroviaOrigem;
};

struct TEnderFerro {
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    int CEP = 0;
    std::string UF;
};

struct TFerroEnvCollectionItem {
    std::string xNome, IE, CNPJ, cInt;
    TEnderFerro enderFerro;
};

struct TDetVagCollectionItem {
    int nVag = 0;
    Currency cap;
    std::string tpVag;
    Currency pesoR, pesoBC;
};

struct TFerrov {
    TTipoTrafegoCTe tpTraf = ttProprio;
    TTrafMut trafMut;
    // Plain text here, unlike the fluxo record in TCompl.
    std::string fluxo, idTrem;
    Currency vFrete;
    TColecaoCTe<TFerroEnvCollectionItem> ferroEnv;
    TColecaoCTe<TDetVagCollectionItem> detVag;
};

struct TDuto {
    Currency vTar;
    TDateTime dIni, dFim;
};

// The modal record for a CT-e that covers several modals. Its insurance fields are its own and
// separate from the seg list.
struct TMultimodal {
    std::string COTM;
    TIndNegociavelCTe indNegociavel = inNaoNegociavel;
    std::string xSeg, CNPJ, nApol, nAver;
};

struct TPeriCollectionItem {
    // Quantities are text as well, so they can carry a unit or wording but cannot be used in sums
    // without parsing.
    std::string nONU, xNomeAE, xClaRisco, grEmb, qTotProd, qVolTipo, pontoFulgor, qTotEmb;
    TUnidadeArtigoPerigosoCTe uniAP = uaKG;
};

// New vehicles carried as cargo, not the ones doing the carrying, which are in TRodo.
struct TVeicNovosCollectionItem {
    std::string chassi, cCor, xCor, cMod;
    Currency vUnit, vFrete;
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
    TColecaoCTe<TDupCollectionItem> dup;
};

struct TRefNF {
    std::string CNPJCPF, mod;
    int serie = 0, subserie = 0, nro = 0;
    Currency valor;
    TDateTime dEmi;
};

struct TTomaICMS {
    std::string refNFe;
    TRefNF refNF;
    std::string refCte;
};

struct TTomaNaoICMS {
    std::string refCteAnu;
};

// Identifies the CT-e being replaced and how the payer undid it: tomaICMS with the payer's own
// document, or tomaNaoICMS with the cancelling CT-e. refCteAnu exists both here and inside
// tomaNaoICMS, so take care which one is read.
struct TInfCteSub {
    std::string chCte, refCteAnu;
    TTomaICMS tomaICMS;
    TTomaNaoICMS tomaNaoICMS;
    TdfeIndicadorUmZero indAlteraToma = iuzNao;
};

struct TinfGlobalizado {
    std::string xObs;
};

struct TinfCTeMultimodalCollectionItem {
    std::string chCTeMultimodal;
};

struct TinfServVinc {
    TColecaoCTe<TinfCTeMultimodalCollectionItem> infCTeMultimodal;
};

struct TinfServico {
    std::string xDescServ;
    Currency qCarga;
};

struct TinfDocRefCollectionItem {
    std::string nDoc, serie, subserie;
    TDateTime dEmi;
    Currency vDoc;
};

// The modal records stand side by side and ide.modal tells which applies. For road there are two,
// rodo for the CT-e and rodoOS for the CT-e OS, so the model counts as well.
struct TInfCTeNorm {
    TInfCarga infCarga;
    TInfDoc infDoc;
    TDocAnt docAnt;
    TColecaoCTe<TSegCollectionItem> seg;
    TRodo rodo;
    TRodoOS rodoOS;
    TAereo aereo;
    TAquav aquav;
    TFerrov ferrov;
    TDuto duto;
    TMultimodal multimodal;
    TColecaoCTe<TPeriCollectionItem> peri;
    TColecaoCTe<TVeicNovosCollectionItem> veicNovos;
    TCobr cobr;
    TInfCteSub infCteSub;
    TinfGlobalizado infGlobalizado;
    TinfServVinc infServVinc;
    TinfServico infServico;
    TColecaoCTe<TinfDocRefCollectionItem> infDocRef;
    std::string refCTeCanc;
};

struct TInfCteComp {
    std::string chCTe;
};

struct TInfCteAnu {
    std::string chCte;
    TDateTime dEmi;
};

struct TautXMLCollectionItem {
    std::string CNPJCPF;
};

struct TinfRespTec {
    std::string CNPJ, xContato, email, fone;
    int idCSRT = 0;
    std::string hashCSRT;
};

struct TinfCTeSupl {
    std::string qrCodCTe;
};

// One CT-e (model 57) or CT-e OS (model 67) as a tree of records named after the layout's tags.
class TCTe {
public:
    TInfCTe infCTe;
    TIde ide;
    TCompl compl_;  // "compl" is a C++ keyword (the ~ token)
    // Qt headers define emit as an empty macro, so one first included after this header would make
    // the field's name vanish from later code. Units that include this header need Q_EMIT for
    // signals.
    TEmit emit;
    TToma toma;
    TRem rem;
    TExped exped;
    TReceb receb;
    TDest dest;
    TVPrest vPrest;
    TImp imp;
    // This record and the next two are alternatives chosen by ide.tpCTe: normal and substitute
    // documents use this one, a complement uses infCteComp and an annulment infCteAnu.
    TInfCTeNorm infCTeNorm;
    TInfCteComp infCteComp;
    TInfCteAnu infCteAnu;
    TColecaoCTe<TautXMLCollectionItem> autXML;
    TinfRespTec infRespTec;
    TinfCTeSupl infCTeSupl;
    TProcCTe procCTe;
    // The signature covers the document's content as it was when signed, so changing a signed
    // field afterwards leaves the two not matching until it is signed again.
    TSignature signature;
};

}  // namespace zx::fiscal::cte
