#pragma once

#include <string>

#include "fiscal/dfe/dfe_colecao.h"
#include "fiscal/mdfe/conversao_mdfe.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/gerador.h"

// Qt's "emit" keyword macro would swallow the issuer group, whose name the layout fixes.
#ifdef emit
#undef emit
#endif

namespace zx::fiscal::mdfe {

template <class T>
using TColecao = TColecaoDFe<T>;

inline constexpr std::string_view kNamespaceMDFe = "http://www.portalfiscal.inf.br/mdfe";

struct TinfMDFe {
    std::string Id;
    double versao = 0;
    // versao="1.00" / versao="3.00"; 1.00 while the version is not above zero.
    std::string ObtemVersaoTexto() const;
};

struct TinfMunCarregaCollectionItem {
    int cMunCarrega = 0;
    std::string xMunCarrega;
};
struct TinfPercursoCollectionItem {
    std::string UFPer;
};

struct TIde {
    int cUF = 0;
    TdfeTipoAmbiente tpAmb = taProducao;
    TTipoEmitenteMDFe tpEmit = teTransportadora;
    TTipoTransportadorMDFe tpTransp = ttNenhum;
    std::string mod;
    int serie = 0;
    int nMDF = 0;
    int cMDF = 0;
    int cDV = 0;
    TModoTransporteMDFe modal = moRodoviario;
    TDateTime dhEmi;
    // The UTC offset each date-time was read with ("-02:00"); empty for the state's own.
    std::string dhEmiFuso;
    TdfeTipoEmissao tpEmis = teNormal;
    TdfeModoEmissao procEmi = meAplicativoContribuinte;
    std::string verProc;
    std::string UFIni, UFFim;
    TColecao<TinfMunCarregaCollectionItem> infMunCarrega;
    TColecao<TinfPercursoCollectionItem> infPercurso;
    TDateTime dhIniViagem;
    std::string dhIniViagemFuso;
    TdfeIndicadorUmZero indCanalVerde = iuzNao;
    TdfeIndicadorUmZero indCarregaPosterior = iuzNao;
};

struct TenderEmit {
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    int CEP = 0;
    std::string UF, fone, email;
};

struct Temit {
    std::string CNPJCPF, IE, xNome, xFant;
    TenderEmit enderEmit;
};

struct TinfCIOTCollectionItem {
    std::string CIOT, CNPJCPF;
};
struct TinfContrato {
    std::string NroContrato;
    double vContratoGlobal = 0;
};
struct TinfContratanteCollectionItem {
    std::string xNome;
    // One of the three identifies the contracting party.
    std::string CNPJCPF, idEstrangeiro;
    TinfContrato infContrato;
};
struct TdispCollectionItem {
    std::string CNPJForn, CNPJPg, nCompra;
    double vValePed = 0;
    std::string tpValePed;  // "01" tag, "04" plate reading; empty when not informed
};
struct TvalePed {
    TColecao<TdispCollectionItem> disp;
    std::string categCombVeic;  // vehicle category for the toll, "02" .. "14"
};
struct TCompCollectionItem {
    std::string tpComp;  // "01" toll voucher, "02" taxes, "03" expenses, "04" freight, "99" other
    double vComp = 0;
    std::string xComp;
};
struct TinfPrazoCollectionItem {
    std::string nParcela;  // "001"
    TDateTime dVenc;
    double vParcela = 0;
};
// Bank and branch, the payment institution's CNPJ or a PIX key: one of the three.
struct TinfBanc {
    std::string codBanco, codAgencia, CNPJIPEF, PIX;
};
struct TinfPagCollectionItem {
    std::string xNome;
    std::string CNPJCPF, idEstrangeiro;
    TColecao<TCompCollectionItem> Comp;
    double vContrato = 0;
    TdfeIndicadorUmZero indAltoDesemp = iuzNao;
    std::string indPag;  // "0" in cash, "1" in instalments
    double vAdiant = 0;  // not written while 0, unless informed
    bool vAdiantInformado = false;  // a document read with it: 0.00 is written back
    TdfeIndicadorUmZero indAntecipaAdiant = iuzNao;
    TColecao<TinfPrazoCollectionItem> infPrazo;
    std::string tpAntecip;  // "0", "1", "2"; empty when not informed
    TinfBanc infBanc;
};
struct TinfANTT {
    std::string RNTRC;
    TColecao<TinfCIOTCollectionItem> infCIOT;
    TColecao<TinfContratanteCollectionItem> infContratante;
    TvalePed valePed;
    TColecao<TinfPagCollectionItem> infPag;
};
struct Tprop {
    std::string CNPJCPF, RNTRC, xNome, IE, UF;
    TdfeTipoProprietarioVeiculo tpProp = tpvTACAgregado;
};
struct TcondutorCollectionItem {
    std::string xNome, CPF;
};
struct TveicTracao {
    std::string cInt, placa, RENAVAM;
    int tara = 0, capKG = 0, capM3 = 0;
    Tprop prop;
    TColecao<TcondutorCollectionItem> condutor;
    TdfeTipoRodadoVeiculo tpRod = rodNaoAplicavel;
    TdfeTipoCarroceriaVeiculo tpCar = carNaoAplicavel;
    std::string UF;
};
struct TveicReboqueCollectionItem {
    std::string cInt, placa, RENAVAM;
    int tara = 0, capKG = 0, capM3 = 0;
    Tprop prop;
    TdfeTipoCarroceriaVeiculo tpCar = carNaoAplicavel;
    std::string UF;
};
struct TlacresCollectionItem {
    std::string nLacre;
};
struct Trodo {
    std::string RNTRC, CIOT;  // 1.00
    TinfANTT infANTT;
    TveicTracao veicTracao;
    TColecao<TveicReboqueCollectionItem> veicReboque;
    TvalePed valePed;  // 1.00
    std::string codAgPorto;
    TColecao<TlacresCollectionItem> lacRodo;
};

struct Taereo {
    int nac = 0, matr = 0;
    std::string nVoo, cAerEmb, cAerDes;
    TDateTime dVoo;
};

struct TinfTermCarregCollectionItem {
    std::string cTermCarreg, xTermCarreg;
};
struct TinfTermDescarregCollectionItem {
    std::string cTermDescarreg, xTermDescarreg;
};
struct TinfEmbCombCollectionItem {
    std::string cEmbComb, xBalsa;
};
struct TinfUnidCargaVaziaCollectionItem {
    std::string idUnidCargaVazia;
    TdfeTipoUnidadeCarga tpUnidCargaVazia = ucaContainer;
};
struct TinfUnidTranspVaziaCollectionItem {
    std::string idUnidTranspVazia;
    TdfeTipoUnidadeTransporte tpUnidTranspVazia = utrRodoviarioTracao;
};
struct Taquav {
    std::string CNPJAgeNav, irin, tpEmb, cEmbar, xEmbar, nViag, cPrtEmb, cPrtDest, prtTrans;
    std::string MMSI;
    TdfeTipoNavegacao tpNav = navInterior;
    TColecao<TinfTermCarregCollectionItem> infTermCarreg;
    TColecao<TinfTermDescarregCollectionItem> infTermDescarreg;
    TColecao<TinfEmbCombCollectionItem> infEmbComb;
    TColecao<TinfUnidCargaVaziaCollectionItem> infUnidCargaVazia;
    TColecao<TinfUnidTranspVaziaCollectionItem> infUnidTranspVazia;
};

struct TvagCollectionItem {
    double pesoBC = 0, pesoR = 0;
    std::string tpVag, serie;
    int nVag = 0, nSeq = 0;
    double TU = 0;
};
struct Tferrov {
    std::string xPref;
    TDateTime dhTrem;
    std::string dhTremFuso;
    std::string xOri, xDest;
    int qVag = 0;
    TColecao<TvagCollectionItem> vag;
};

struct TinfUnidCargaCollectionItem {
    TdfeTipoUnidadeCarga tpUnidCarga = ucaContainer;
    std::string idUnidCarga;
    TColecao<TlacresCollectionItem> lacUnidCarga;
    double qtdRat = 0;
    bool qtdRatInformada = false;  // written even at 0 (a document read with it)
    int qtdRatCasas = 0;  // 3 when read with three decimals ("1.500"); else as the value needs
};
struct TinfUnidTranspCollectionItem {
    TdfeTipoUnidadeTransporte tpUnidTransp = utrRodoviarioTracao;
    std::string idUnidTransp;
    TColecao<TlacresCollectionItem> lacUnidTransp;
    TColecao<TinfUnidCargaCollectionItem> infUnidCarga;
    double qtdRat = 0;
    bool qtdRatInformada = false;  // written even at 0 (a document read with it)
    int qtdRatCasas = 0;  // 3 when read with three decimals ("1.500"); else as the value needs
};
struct TPeriCollectionItem {
    std::string nONU, xNomeAE, xClaRisco, grEmb, qTotProd, qVolTipo;
};
struct TinfEntregaParcial {
    double qtdTotal = 0, qtdParcial = 0;
};
using TinfUnidTranspLista = TColecao<TinfUnidTranspCollectionItem>;
using TPeriLista = TColecao<TPeriCollectionItem>;

struct TinfNFePrestParcialCollectionItem {
    std::string chNFe;
};
struct TinfCTeCollectionItem {
    std::string chCTe, SegCodBarra, indReentrega;
    TinfUnidTranspLista infUnidTransp;
    TPeriLista peri;
    TinfEntregaParcial infEntregaParcial;
    // A partial service: "1" with the NF-e it carries.
    std::string indPrestacaoParcial;
    TColecao<TinfNFePrestParcialCollectionItem> infNFePrestParcial;
};
struct TinfCTCollectionItem {
    std::string nCT;
    int serie = 0, subser = 0;
    TDateTime dEmi;
    double vCarga = 0;
    TinfUnidTranspLista infUnidTransp;
};
struct TinfNFeCollectionItem {
    std::string chNFe, SegCodBarra, indReentrega;
    TinfUnidTranspLista infUnidTransp;
    TPeriLista peri;
};
struct TinfNFCollectionItem {
    std::string CNPJ, UF;
    int nNF = 0, serie = 0;
    TDateTime dEmi;
    double vNF = 0;
    int PIN = 0;
    TinfUnidTranspLista infUnidTransp;
};
struct TinfMDFeTranspCollectionItem {
    std::string chMDFe, indReentrega;
    TinfUnidTranspLista infUnidTransp;
    TPeriLista peri;
};
struct TinfMunDescargaCollectionItem {
    int cMunDescarga = 0;
    std::string xMunDescarga;
    TColecao<TinfCTeCollectionItem> infCTe;
    TColecao<TinfCTCollectionItem> infCT;
    TColecao<TinfNFeCollectionItem> infNFe;
    TColecao<TinfNFCollectionItem> infNF;
    TColecao<TinfMDFeTranspCollectionItem> infMDFeTransp;
};
struct TinfDoc {
    TColecao<TinfMunDescargaCollectionItem> infMunDescarga;
};

struct TAverCollectionItem {
    std::string nAver;
};
struct TSegCollectionItem {
    TResponsavelSeguroMDFe respSeg = rsEmitente;
    std::string CNPJCPF, xSeg, CNPJ, nApol;
    TColecao<TAverCollectionItem> aver;
};

// A loading or unloading place: its CEP or its coordinates.
struct TinfLocal {
    std::string CEP;
    std::string latitude, longitude;  // as written, so that no digit is lost
};
struct TinfLotacao {
    TinfLocal infLocalCarrega, infLocalDescarrega;
};
// The predominant product; written when tpCarga or xProd is filled.
struct TprodPred {
    std::string tpCarga;  // "01" .. "12"
    std::string xProd, cEAN, NCM;
    TinfLotacao infLotacao;
};

struct Ttot {
    int qCTe = 0, qCT = 0, qNFe = 0, qNF = 0, qMDFe = 0;
    double vCarga = 0;
    TdfeUnidadeMedidaCarga cUnid = umcM3;
    double qCarga = 0;
};

struct TautXMLCollectionItem {
    std::string CNPJCPF;
};
struct TinfAdic {
    std::string infAdFisco, infCpl;
};
struct TinfRespTec {
    std::string CNPJ, xContato, email, fone;
    int idCSRT = 0;
    std::string hashCSRT;
};
struct TinfSolicNFF {
    std::string xSolic;
};
struct TRSAKeyValue {
    std::string Modulus, Exponent;
};
struct TPAASignature {
    std::string SignatureValue;
    TRSAKeyValue RSAKeyValue;
};
// The signature of the authorised issuing platform (PAA), when one issued the manifest.
struct TinfPAA {
    std::string CNPJPAA;
    TPAASignature PAASignature;
};
struct TinfMDFeSupl {
    std::string qrCodMDFe;
};

// The authorisation protocol and the assembler of mdfeProc.
class TProcMDFe {
public:
    TGerador Gerador;
    std::string ArquivoMDFe, ArquivoRetornoRecibo, ArquivoRetornoSituacao;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic, chMDFe;
    TDateTime dhRecbto;
    std::string dhRecbtoFuso;  // the offset read; empty for the state's own
    std::string nProt, digVal;
    int cStat = 0;
    std::string xMotivo, VersaoLayout;
    int cMsg = 0;
    std::string xMsg;
    std::string TextoMDFe, TextoProtocolo;

    // Joins the signed manifest and its protocol into mdfeProc (Gerador.ArquivoFormatoXML);
    // false, with an alert, when either part is missing.
    bool GeraXML();
    // protMDFe from the fields: texts escaped, dhRecbto with the offset of the state `UF`.
    std::string ProtocoloDosCampos(std::string_view versaoTexto, std::string_view UF) const;
};

class TMDFe {
public:
    TinfMDFe infMDFe;
    TIde ide;
    Temit emit;
    Trodo rodo;
    Taereo aereo;
    Taquav aquav;
    Tferrov ferrov;
    TinfDoc infDoc;
    TColecao<TSegCollectionItem> seg;
    TprodPred prodPred;
    Ttot tot;
    TColecao<TlacresCollectionItem> lacres;
    TColecao<TautXMLCollectionItem> autXML;
    TinfAdic infAdic;
    TinfRespTec infRespTec;
    TinfSolicNFF infSolicNFF;
    TinfPAA infPAA;
    TinfMDFeSupl infMDFeSupl;
    TProcMDFe procMDFe;
    TSignature signature;
};

}  // namespace zx::fiscal::mdfe
