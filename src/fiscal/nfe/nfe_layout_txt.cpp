/*
 * Builds the TXT record template of an NF-e layout version as one upper-cased string. Two full
 * tables, 4.00 and 2.00, hold the lines; 3.10 and 1.10 come out of them through Deriva, which
 * applies lists of replaced, removed and added lines while keeping the base order.
 * CarregaLayoutTXT picks a table or a derivation and then turns the chosen lines into text. A
 * change to a full table therefore also reaches the version derived from it, unless that version
 * replaces or removes the line. The tables are constant and no state is kept between calls.
 */
#include "fiscal/nfe/nfe_layout_txt.h"

#include <span>
#include <vector>

namespace zx::fiscal {

namespace {

// Templates as stored: "<ID>", blanks, then the record name and one "|" + tag + "¨" placeholder
// per field. 3.10 and 1.10 are kept as their differences from 4.00 and 2.00.
constexpr std::string_view k400[] = {
    "<B>       NOTA FISCAL|1",
    "<B01>     A|4.00|^id^",
    "<B01>     "
    "B|cUF¨|cNF¨|NatOp¨|mod¨|serie¨|nNF¨|dhEmi¨|dhSaiEnt¨|tpNF¨|idDest¨|cMunFG¨|tpImp¨|tpEmis¨|"
    "CDV¨|tpAmb¨|finNFe¨|indFinal¨|indPres¨|procEmi¨|verProc¨|dhCont¨|xJust¨",
    "<BA>   BA02|refNFe¨",
    "<BA03> BA03|cUF¨|AAMM¨|CNPJ¨|Mod¨|serie¨|nNF¨",
    "<BA10> BA10|cUF¨|AAMM¨|IE¨|Mod¨|serie¨|nNF¨|refCTe¨",
    "<BA13> BA13|CNPJ¨",
    "<BA14> BA14|CPF¨",
    "<BA20> BA20|mod¨|nECF¨|nCOO¨",
    "<C01>     C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨|CRT¨",
    "<C01>   C02|CNPJ¨",
    "<C01>  C02a|CPF¨",
    "<C05>   C05|XLgr¨|Nro¨|xCpl¨|xBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<D01>     D|CNPJ¨|XOrgao¨|Matr¨|XAgente¨|Fone¨|UF¨|NDAR¨|DEmi¨|VDAR¨|RepEmi¨|DPag¨",
    "<E01>     E|XNome¨|indIEDest¨|IE¨|ISUF¨|IM¨|EMAIL¨",
    "<E01>   E02|CNPJ¨",
    "<E01>   E03|CPF¨",
    "<E01> E03a|idEstrangeiro¨",
    "<E05>   E05|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<F01>     F|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨|Email¨|IE¨",
    "<F01>   F02|CNPJ¨",
    "<F01>  F02a|CPF¨",
    "<F01>  F02b|XNome¨",
    "<G01>     G|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨|Email¨|IE¨",
    "<G01>   G02|CNPJ¨",
    "<G01>  G02a|CPF¨",
    "<G01>  G02b|XNome¨",
    "<G01>  GA02|CNPJ¨",
    "<G01>  GA03|CPF¨",
    "<H01>     H|NItem¨|InfAdProd¨",
    "<I01>     "
    "I|CProd¨|CEAN¨|XProd¨|NCM¨|CEST¨|indEscala¨|CNPJFab¨|cBenef¨|EXTIPI¨|CFOP¨|UCom¨|QCom¨|"
    "VUnCom¨|VProd¨|CEANTrib¨|UTrib¨|QTrib¨|VUnTrib¨|VFrete¨|VSeg¨|VDesc¨|VOutro¨|indTot¨|xPed¨|"
    "nItemPed¨|nFCI¨",
    "<I05A> I05a|NVE¨",
    "<I05c> I05c|CEST¨|indEscala¨|CNPJFab¨",
    "<I18>   "
    "I18|NDI¨|DDI¨|XLocDesemb¨|UFDesemb¨|DDesemb¨|tpViaTransp¨|vAFRMM¨|tpIntermedio¨|CNPJ¨|"
    "UFTerceiro¨|CExportador¨",
    "<I25>   I25|NAdicao¨|NSeqAdic¨|CFabricante¨|VDescDI¨|nDraw¨",
    "<I50>   I50|nDraw¨",
    "<I52>   I52|nRE¨|chNFe¨|qExport¨",
    "<I80>   I80|nLote¨|qLote¨|dFab¨|dVal¨|cAgreg¨",
    "<J01>    "
    "JA|tpOp¨|chassi¨|cCor¨|xCor¨|pot¨|Cilin¨|pesoL¨|pesoB¨|NSerie¨|TpComb¨|NMotor¨|CMT¨|Dist¨|"
    "AnoMod¨|AnoFab¨|TpPint¨|TpVeic¨|EspVeic¨|VIN¨|CondVeic¨|CMod¨|cCorDENATRAN¨|lota¨|tpRest¨",
    "<K01>     K|cProdANVISA¨|xMotivoIsencao¨|vPMC¨",
    "<L01>     L|TpArma¨|NSerie¨|NCano¨|Descr¨",
    "<LA>     LA|cProdANP¨|descANP¨|pGLP¨|pGNn¨|pGNi¨|vPart¨|CODIF¨|qTemp¨|UFCons¨",
    "<LA07> LA07|QBCProd¨|VAliqProd¨|VCIDE¨",
    "<LA11> LA11|nBico¨|nBomba¨|nTanque¨|vEncIni¨|vEncFin¨",
    "<LB>     LB|nRECOPI¨",
    "<M01>     M|VTotTrib¨",
    "<N01>     N",
    "<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|pFCP¨|vFCP¨",
    "<N03>   "
    "N03|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|vBCFCP¨|pFCP¨|vFCP¨|ModBCST¨|PMVAST¨|PRedBCST¨|"
    "VBCST¨|PICMSST¨|VICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨",
    "<N04>   "
    "N04|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|vBCFCP¨|pFCP¨|vFCP¨|VICMSDeson¨|MotDesICMS¨",
    "<N05>   "
    "N05|Orig¨|CST¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|"
    "VICMSDeson¨|MotDesICMS¨",
    "<N06>   N06|Orig¨|CST¨|vICMSDeson¨|MotDesICMS¨",
    "<N07>   "
    "N07|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMSOp¨|PDif¨|VICMSDif¨|VICMS¨|vBCFCP¨|pFCP¨|vFCP¨",
    "<N08>   "
    "N08|Orig¨|CST¨|VBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|pFCPSTRet¨|vFCPSTRet¨|"
    "pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨",
    "<N09>   "
    "N09|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|vBCFCP¨|pFCP¨|vFCP¨|ModBCST¨|PMVAST¨|"
    "PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|VICMSDeson¨|MotDesICMS¨",
    "<N10>   "
    "N10|Orig¨|CST¨|ModBC¨|VBC¨|PRedBC¨|PICMS¨|VICMS¨|vBCFCP¨|pFCP¨|vFCP¨|ModBCST¨|PMVAST¨|"
    "PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|VICMSDeson¨|MotDesICMS¨",
    "<N10a> "
    "N10a|Orig¨|CST¨|ModBC¨|VBC¨|PRedBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|"
    "VICMSST¨|pBCOp¨|UFST¨",
    "<N10b> "
    "N10b|Orig¨|CST¨|vBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|pFCPSTRet¨|"
    "vFCPSTRet¨|vBCSTDest¨|vICMSSTDest¨|pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨",
    "<N10c> N10c|Orig¨|CSOSN¨|pCredSN¨|vCredICMSSN¨",
    "<N10d> N10d|Orig¨|CSOSN¨",
    "<N10e> "
    "N10e|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|"
    "vFCPST¨|pCredSN¨|vCredICMSSN¨",
    "<N10f> "
    "N10f|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|"
    "vFCPST¨",
    "<N10g> "
    "N10g|Orig¨|CSOSN¨|vBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|pFCPSTRet¨|"
    "vFCPSTRet¨|pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨",
    "<N10h> "
    "N10h|Orig¨|CSOSN¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|"
    "pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|pCredSN¨|vCredICMSSN¨",
    "<NA>     "
    "NA|vBCUFDest¨|vBCFCPUFDest¨|pFCPUFDest¨|pICMSUFDest¨|pICMSInter¨|pICMSInterPart¨|vFCPUFDest¨|"
    "vICMSUFDest¨|vICMSUFRemet¨",
    "<O01>     O|CNPJProd¨|CSelo¨|QSelo¨|CEnq¨",
    "<O07>   O07|CST¨|VIPI¨",
    "<O07>   O10|VBC¨|PIPI¨|VIPI¨",
    "<O07>   O11|QUnid¨|VUnid¨|VIPI¨",
    "<O08>   O08|CST¨",
    "<P01>     P|VBC¨|VDespAdu¨|VII¨|VIOF¨",
    "<Q01>     Q",
    "<Q02>   Q02|CST¨|VBC¨|PPIS¨|VPIS¨",
    "<Q03>   Q03|CST¨|QBCProd¨|VAliqProd¨|VPIS¨",
    "<Q04>   Q04|CST¨",
    "<Q05>   Q05|CST¨|VPIS¨",
    "<Q05>   Q07|VBC¨|PPIS¨|VPIS¨",
    "<Q05>   Q10|QBCProd¨|VAliqProd¨",
    "<R01>     R|VPIS¨",
    "<R01>   R02|VBC¨|PPIS¨|VPIS¨",
    "<R01>   R04|QBCProd¨|VAliqProd¨|VPIS¨",
    "<S01>     S",
    "<S02>   S02|CST¨|VBC¨|PCOFINS¨|VCOFINS¨",
    "<S03>   S03|CST¨|QBCProd¨|VAliqProd¨|VCOFINS¨",
    "<S04>   S04|CST¨",
    "<S05>   S05|CST¨|VCOFINS¨",
    "<S05>   S07|VBC¨|PCOFINS¨",
    "<S05>   S09|QBCProd¨|VAliqProd¨",
    "<T01>     T|VCOFINS¨",
    "<T01>   T02|VBC¨|PCOFINS¨",
    "<T01>   T04|QBCProd¨|VAliqProd¨",
    "<U01>     "
    "U|VBC¨|VAliq¨|VISSQN¨|CMunFG¨|CListServ¨|VDeducao¨|VOutro¨|VDescIncond¨|VDescCond¨|VISSRet¨|"
    "IndISS¨|CServico¨|CMun¨|CPais¨|NProcesso¨|IndIncentivo¨",
    "<UA>     UA|ImpostoDevol¨|PDevol¨|IPI¨|VIPIDevol¨",
    "<W01>     W",
    "<W02>   "
    "W02|vBC¨|vICMS¨|vICMSDeson¨|vFCP¨|vFCPUFDest¨|vICMSUFDest¨|vICMSUFRemet¨|vBCST¨|vST¨|vFCPST¨|"
    "vFCPSTRet¨|vProd¨|vFrete¨|vSeg¨|vDesc¨|vII¨|vIPI¨|vIPIDevol¨|vPIS¨|vCOFINS¨|vOutro¨|vNF¨|"
    "vTotTrib¨",
    "<W17>   "
    "W17|VServ¨|VBC¨|VISS¨|VPIS¨|VCOFINS¨|dCompet¨|vDeducao¨|vOutro¨|vDescIncond¨|vDescCond¨|"
    "vISSRet¨|cRegTrib¨",
    "<W23>   W23|VRetPIS¨|VRetCOFINS¨|VRetCSLL¨|VBCIRRF¨|VIRRF¨|VBCRetPrev¨|VRetPrev¨",
    "<X01>     X|ModFrete¨",
    "<X03>   X03|XNome¨|IE¨|XEnder¨|XMun¨|UF¨",
    "<X03>   X04|CNPJ¨",
    "<X03>   X05|CPF¨",
    "<X11>   X11|VServ¨|VBCRet¨|PICMSRet¨|VICMSRet¨|CFOP¨|CMunFG¨",
    "<X18>   X18|Placa¨|UF¨|RNTC¨",
    "<X22>   X22|Placa¨|UF¨|RNTC¨|Vagao¨|Balsa¨",
    "<X26>   X26|QVol¨|Esp¨|Marca¨|NVol¨|PesoL¨|PesoB¨",
    "<X26>   X33|NLacre¨",
    "<Y01>     Y",
    "<Y02>   Y02|NFat¨|VOrig¨|VDesc¨|VLiq¨",
    "<Y07>   Y07|NDup¨|DVenc¨|VDup¨",
    "<YA>     YA|indPag¨|TPag¨|VPag¨|Card¨|CNPJ¨|TBand¨|CAut¨",
    "<YA09> YA09|vTroco¨",
    "<Z01>     Z|InfAdFisco¨|InfCpl¨",
    "<Z04>   Z04|XCampo¨|XTexto¨",
    "<Z07>   Z07|XCampo¨|XTexto¨",
    "<Z10>   Z10|NProc¨|IndProc¨",
    "<ZA>     ZA|UFSaidaPais¨|XLocExporta¨|XLocDespacho¨",
    "<ZB>     ZB|XNEmp¨|XPed¨|XCont¨",
    "<ZC>     ZB|Safra¨|Ref¨|QTotMes¨|QTotAnt¨|QTotGer¨|VFor¨|VTotDed¨|VLiqFor¨",
    "<ZC04> ZC04|Dia¨|Qtde¨",
    "<ZC10> ZC10|XDed¨|VDed¨",
    "<ZD01> ZD01|CNPJ¨|xContato¨|email¨|fone¨",
    "<ZD07> ZD07|idCSRT¨|hashCSRT¨",
};

// Lines of 3.10 that differ from 4.00. Each stands in for the whole k400 line with the same ID and
// record, so it must list its full set of fields, not just the changed ones. The comparison is
// case-sensitive, and a line here that matches nothing in k400 is dropped without notice. Some
// changes belong together: indPag sits in record B here but in YA in 4.00, and NLote, QLote, DFab
// and DVal sit in K here while 4.00 has them in I80, which k310Removidos takes out.
constexpr std::string_view k310Trocas[] = {
    "<B01>     A|3.10|^id^",
    "<B01>     "
    "B|cUF¨|cNF¨|NatOp¨|indPag¨|mod¨|serie¨|nNF¨|dhEmi¨|dhSaiEnt¨|tpNF¨|idDest¨|cMunFG¨|tpImp¨|"
    "tpEmis¨|CDV¨|tpAmb¨|finNFe¨|indFinal¨|indPres¨|procEmi¨|verProc¨|dhCont¨|xJust¨",
    "<F01>     F|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<G01>     G|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<I01>     "
    "I|CProd¨|CEAN¨|XProd¨|NCM¨|EXTIPI¨|CFOP¨|UCom¨|QCom¨|VUnCom¨|VProd¨|CEANTrib¨|UTrib¨|QTrib¨|"
    "VUnTrib¨|VFrete¨|VSeg¨|VDesc¨|VOutro¨|indTot¨|xPed¨|nItemPed¨|nFCI¨",
    "<I05c> I05c|CEST¨",
    "<K01>     K|NLote¨|QLote¨|DFab¨|DVal¨|VPMC¨",
    "<LA>     LA|CProdANP¨|PpMixGN¨|CODIF¨|QTemp¨|UFCons¨",
    "<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨",
    "<N03>   "
    "N03|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<N04>   N04|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|VICMSDeson¨|MotDesICMS¨",
    "<N05>   "
    "N05|Orig¨|CST¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|VICMSDeson¨|MotDesICMS¨",
    "<N07>   N07|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMSOp¨|PDif¨|VICMSDif¨|VICMS¨",
    "<N08>   N08|Orig¨|CST¨|VBCSTRet¨|VICMSSTRet¨",
    "<N09>   "
    "N09|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|"
    "VICMSST¨|VICMSDeson¨|MotDesICMS¨",
    "<N10>   "
    "N10|Orig¨|CST¨|ModBC¨|VBC¨|PRedBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|"
    "VICMSST¨|VICMSDeson¨|MotDesICMS¨",
    "<N10b> N10b|Orig¨|CST¨|vBCSTRet¨|vICMSSTRet¨|vBCSTDest¨|vICMSSTDest¨",
    "<N10e> "
    "N10e|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|pCredSN¨|vCredICMSSN¨",
    "<N10f> N10f|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨",
    "<N10g> N10g|Orig¨|CSOSN¨|vBCSTRet¨|vICMSSTRet¨",
    "<N10h> "
    "N10h|Orig¨|CSOSN¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|"
    "pICMSST¨|vICMSST¨|pCredSN¨|vCredICMSSN¨",
    "<NA>     "
    "NA|vBCUFDest¨|pFCPUFDest¨|pICMSUFDest¨|pICMSInter¨|pICMSInterPart¨|vFCPUFDest¨|vICMSUFDest¨|"
    "vICMSUFRemet¨",
    "<O01>     O|ClEnq¨|CNPJProd¨|CSelo¨|QSelo¨|CEnq¨",
    "<R01>   R02|VBC¨|PPIS¨",
    "<R01>   R04|QBCProd¨|VAliqProd¨",
    "<W02>   "
    "W02|vBC¨|vICMS¨|vICMSDeson¨|vBCST¨|vST¨|vProd¨|vFrete¨|vSeg¨|vDesc¨|vII¨|vIPI¨|vPIS¨|vCOFINS¨|"
    "vOutro¨|vNF¨|vTotTrib¨",
    "<YA>     YA|TPag¨|VPag¨|Card¨|CNPJ¨|TBand¨|CAut¨",
};

// Records that 3.10 has in addition to those of k400. In 4.00 the fields vFCPUFDest, vICMSUFDest
// and vICMSUFRemet are part of W02; the W02 line in k310Trocas leaves them out, so they have to
// come in here. They cannot go into k310Trocas, because a replacement needs a base line to replace
// and k400 has no W04c, W04e or W04g.
constexpr std::string_view k310AposW02[] = {
    "<W04c> W04c|vFCPUFDest¨",
    "<W04e> W04e|vICMSUFDest¨",
    "<W04g> W04g|vICMSUFRemet¨",
};

constexpr std::string_view k200[] = {
    "<B01>       NOTA FISCAL|1",
    "<B01>     A|2.00|^id^",
    "<B01>     "
    "B|cUF¨|cNF¨|NatOp¨|indPag¨|mod¨|serie¨|nNF¨|dEmi¨|dSaiEnt¨|hSaiEnt¨|tpNF¨|cMunFG¨|TpImp¨|"
    "TpEmis¨|CDV¨|TpAmb¨|FinNFe¨|ProcEmi¨|VerProc¨|dhCont¨|xJust¨",
    "<B12a>  B13|refNFe¨",
    "<B14>   B14|cUF¨|AAMM¨|CNPJ¨|Mod¨|serie¨|nNF¨",
    "<B20a> B20a|cUF¨|AAMM¨|IE¨|Mod¨|serie¨|nNF¨",
    "<B20d> B20d|CNPJ¨",
    "<B20e> B20e|CPF¨",
    "<B20i> B20i|refCTe¨",
    "<B20j> B20j|mod¨|nECF¨|nCOO¨",
    "<C01>     C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨|CRT¨",
    "<C01>   C02|CNPJ¨",
    "<C01>  C02a|CPF¨",
    "<C05>   C05|XLgr¨|Nro¨|xCpl¨|xBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<D01>     D|CNPJ¨|XOrgao¨|Matr¨|XAgente¨|Fone¨|UF¨|NDAR¨|DEmi¨|VDAR¨|RepEmi¨|DPag¨",
    "<E01>     E|XNome¨|IE¨|ISUF¨|EMAIL¨",
    "<E01>   E02|CNPJ¨",
    "<E01>   E03|CPF¨",
    "<E05>   E05|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<F01>     F|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<F01>   F02|CNPJ¨",
    "<F01>  F02a|CPF¨",
    "<G01>     G|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<G01>   G02|CNPJ¨",
    "<G01>  G02a|CPF¨",
    "<H01>     H|NItem¨|InfAdProd¨",
    "<I01>     "
    "I|CProd¨|CEAN¨|XProd¨|NCM¨|EXTIPI¨|CFOP¨|UCom¨|QCom¨|VUnCom¨|VProd¨|CEANTrib¨|UTrib¨|QTrib¨|"
    "VUnTrib¨|VFrete¨|VSeg¨|VDesc¨|VOutro¨|indTot¨|xPed¨|nItemPed¨|nFCI¨",
    "<I18>   I18|NDI¨|DDI¨|XLocDesemb¨|UFDesemb¨|DDesemb¨|CExportador¨",
    "<I25>   I25|NAdicao¨|NSeqAdic¨|CFabricante¨|VDescDI¨",
    "<J01>     "
    "J|tpOp¨|chassi¨|cCor¨|xCor¨|pot¨|Cilin¨|pesoL¨|pesoB¨|NSerie¨|TpComb¨|NMotor¨|CMT¨|Dist¨|"
    "AnoMod¨|AnoFab¨|TpPint¨|TpVeic¨|EspVeic¨|VIN¨|CondVeic¨|CMod¨|cCorDENATRAN¨|lota¨|tpRest¨",
    "<K01>     K|NLote¨|QLote¨|DFab¨|DVal¨|VPMC¨",
    "<L00>     L|TpArma¨|NSerie¨|NCano¨|Descr¨",
    "<L01>   L01|CProdANP¨|CODIF¨|QTemp¨|UFCons¨",
    "<L105> L105|QBCProd¨|VAliqProd¨|VCIDE¨",
    "<L109> L109|VBCICMS¨|VICMS¨|VBCICMSST¨|VICMSST¨",
    "<L114> L114|VBCICMSSTDest¨|VICMSSTDest¨",
    "<L117> L117|VBCICMSSTCons¨|VICMSSTCons¨|UFCons¨",
    "<M01>     M|VTotTrib¨",
    "<N01>     N",
    "<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨",
    "<N03>   "
    "N03|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<N04>   N04|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨",
    "<N05>   N05|Orig¨|CST¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<N06>   N06|Orig¨|CST¨",
    "<N07>   N07|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨",
    "<N08>   N08|Orig¨|CST¨|VBCSTRet¨|VICMSSTRet¨",
    "<N09>   "
    "N09|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|"
    "VICMSST¨",
    "<N10>   "
    "N10|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|"
    "VICMSST¨",
    "<N10a> "
    "N10a|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|"
    "VICMSST¨|pBCOp¨|UFST¨",
    "<N10b> N10b|Orig¨|CST¨|vBCSTRet¨|vICMSSTRet¨|vBCSTDest¨|vICMSSTDest¨",
    "<N10c> N10c|Orig¨|CSOSN¨|pCredSN¨|vCredICMSSN¨",
    "<N10d> N10d|Orig¨|CSOSN¨",
    "<N10e> "
    "N10e|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|pCredSN¨|vCredICMSSN¨",
    "<N10f> N10f|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨",
    "<N10g> N10g|Orig¨|CSOSN¨|modBCST¨|vBCSTRet¨|vICMSSTRet¨",
    "<N10h> "
    "N10h|Orig¨|CSOSN¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|"
    "pICMSST¨|vICMSST¨|pCredSN¨|vCredICMSSN¨",
    "<O01>     O|ClEnq¨|CNPJProd¨|CSelo¨|QSelo¨|CEnq¨",
    "<O07>   O07|CST¨|VIPI¨",
    "<O07>   O10|VBC¨|PIPI¨",
    "<O07>   O11|QUnid¨|VUnid¨",
    "<O08>   O08|CST¨",
    "<P01>     P|VBC¨|VDespAdu¨|VII¨|VIOF¨",
    "<Q01>     Q",
    "<Q02>   Q02|CST¨|VBC¨|PPIS¨|VPIS¨",
    "<Q03>   Q03|CST¨|QBCProd¨|VAliqProd¨|VPIS¨",
    "<Q04>   Q04|CST¨",
    "<Q05>   Q05|CST¨|VPIS¨",
    "<Q05>   Q07|VBC¨|PPIS¨",
    "<Q05>   Q10|QBCProd¨|VAliqProd¨",
    "<R01>     R|VPIS¨",
    "<R01>   R02|VBC¨|PPIS¨",
    "<R01>   R04|QBCProd¨|VAliqProd¨",
    "<S01>     S",
    "<S02>   S02|CST¨|VBC¨|PCOFINS¨|VCOFINS¨",
    "<S03>   S03|CST¨|QBCProd¨|VAliqProd¨|VCOFINS¨",
    "<S04>   S04|CST¨",
    "<S05>   S05|CST¨|VCOFINS¨",
    "<S05>   S07|VBC¨|PCOFINS¨",
    "<S05>   S09|QBCProd¨|VAliqProd¨",
    "<T01>     T|VCOFINS¨",
    "<T01>   T02|VBC¨|PCOFINS¨",
    "<T01>   T04|QBCProd¨|VAliqProd¨",
    "<U01>     U|VBC¨|VAliq¨|VISSQN¨|CMunFG¨|CListServ¨|CSitTrib¨",
    "<W01>     W",
    "<W02>   "
    "W02|VBC¨|VICMS¨|VBCST¨|VST¨|VProd¨|VFrete¨|VSeg¨|VDesc¨|VII¨|VIPI¨|VPIS¨|VCOFINS¨|VOutro¨|"
    "VNF¨|VTotTrib¨",
    "<W17>   W17|VServ¨|VBC¨|VISS¨|VPIS¨|VCOFINS¨",
    "<W23>   W23|VRetPIS¨|VRetCOFINS¨|VRetCSLL¨|VBCIRRF¨|VIRRF¨|VBCRetPrev¨|VRetPrev¨",
    "<X01>     X|ModFrete¨",
    "<X03>   X03|XNome¨|IE¨|XEnder¨|UF¨|XMun¨",
    "<X03>   X04|CNPJ¨",
    "<X03>   X05|CPF¨",
    "<X11>   X11|VServ¨|VBCRet¨|PICMSRet¨|VICMSRet¨|CFOP¨|CMunFG¨",
    "<X18>   X18|Placa¨|UF¨|RNTC¨",
    "<X22>   X22|Placa¨|UF¨|RNTC¨",
    "<X26>   X26|QVol¨|Esp¨|Marca¨|NVol¨|PesoL¨|PesoB¨",
    "<X33>   X33|NLacre¨",
    "<Y01>     Y",
    "<Y02>   Y02|NFat¨|VOrig¨|VDesc¨|VLiq¨",
    "<Y07>   Y07|NDup¨|DVenc¨|VDup¨",
    "<Z01>     Z|InfAdFisco¨|InfCpl¨",
    "<Z04>   Z04|XCampo¨|XTexto¨",
    "<Z07>   Z07|XCampo¨|XTexto¨",
    "<Z10>   Z10|NProc¨|IndProc¨",
    "<ZA01>   ZA|UFEmbarq¨|XLocEmbarq¨",
    "<ZB01>   ZB|XNEmp¨|XPed¨|XCont¨",
};

// Lines of 1.10 that differ from 2.00, matched against k200 by the same rule as k310Trocas.
// Records F and G carry the CNPJ themselves here, which goes together with the removal of F02,
// F02a, G02 and G02a below. Record N10 only swaps the order of PRedBC and VBC. In J some tags have
// other names, such as CM3 for Cilin, while others differ only in letter case, such as CCor for
// cCor, a difference that disappears when the text is upper-cased.
constexpr std::string_view k110Trocas[] = {
    "<B01>     A|1.10|^id^",
    "<B01>     "
    "B|cUF¨|cNF¨|NatOp¨|indPag¨|mod¨|serie¨|nNF¨|dEmi¨|dSaiEnt¨|tpNF¨|cMunFG¨|TpImp¨|TpEmis¨|CDV¨|"
    "TpAmb¨|FinNFe¨|ProcEmi¨|VerProc¨",
    "<C01>     C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨",
    "<E01>     E|XNome¨|IE¨|ISUF¨",
    "<F01>     F|CNPJ¨|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<G01>     G|CNPJ¨|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<I01>     "
    "I|CProd¨|CEAN¨|XProd¨|NCM¨|EXTIPI¨|Genero¨|CFOP¨|UCom¨|QCom¨|VUnCom¨|VProd¨|CEANTrib¨|UTrib¨|"
    "QTrib¨|VUnTrib¨|VFrete¨|VSeg¨|VDesc¨",
    "<J01>     "
    "J|TpOp¨|Chassi¨|CCor¨|XCor¨|Pot¨|CM3¨|PesoL¨|PesoB¨|NSerie¨|TpComb¨|NMotor¨|CMKG¨|Dist¨|"
    "RENAVAM¨|AnoMod¨|AnoFab¨|TpPint¨|TpVeic¨|EspVeic¨|VIN¨|CondVeic¨|CMod¨",
    "<L01>   L01|CProdANP¨|CODIF¨|QTemp¨",
    "<N08>   N08|Orig¨|CST¨|VBCST¨|VICMSST¨",
    "<N10>   "
    "N10|Orig¨|CST¨|ModBC¨|VBC¨|PRedBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|"
    "VICMSST¨",
    "<U01>     U|VBC¨|VAliq¨|VISSQN¨|CMunFG¨|CListServ¨",
};

// Records of 4.00 that 3.10 does not have. They are matched by record name alone, without the ID,
// and a removal wins over a replacement of the same record. F02b and G02b go, while the other
// records under the same IDs, such as F02 and GA02, stay.
constexpr std::string_view k310Removidos[] = {"F02b", "G02b", "I80", "LA11",
                                              "YA09", "ZD01", "ZD07"};

// Records of 2.00 that 1.10 does not have. Names are compared in full, so N10a to N10h go while
// N10 stays and takes its 1.10 line from k110Trocas. They must be spelled as in k200: N10A would
// remove nothing, since the upper-casing comes later.
constexpr std::string_view k110Removidos[] = {"B20a", "B20d", "B20e", "B20i", "B20j", "F02",
                                              "F02a", "G02",  "G02a", "N10a", "N10b", "N10c",
                                              "N10d", "N10e", "N10f", "N10g", "N10h", "Z07"};

// The group ID with both brackets, so five characters for C01 and four for LA. Keeping the closing
// bracket costs nothing, as IDs are only compared with each other. On a line without one, find
// gives npos, npos + 1 wraps to 0 and the result is empty. The view points into the given line and
// is valid only as long as that text.
std::string_view IDDaLinha(std::string_view linha) {
    return linha.substr(0, linha.find('>') + 1);
}

// The record name, which stands between the blanks after the ID and the first bar. In the C01 line
// that reads C02|CNPJ¨ it is C02. Only the leading blanks are skipped, so a name may contain one:
// NOTA FISCAL|1 gives NOTA FISCAL.
std::string_view RegistroDaLinha(std::string_view linha) {
    std::string_view resto = linha.substr(linha.find('>') + 1);
    // If nothing but blanks follows the ID, find_first_not_of returns npos, and remove_prefix with
    // more than the size of the view is undefined behaviour. The min limits it to the size, which
    // leaves an empty name.
    resto.remove_prefix(std::min(resto.find_first_not_of(' '), resto.size()));
    // A record without fields has no bar, like N under N01. Then find gives npos and substr takes
    // the rest of the line, so the name is still N.
    return resto.substr(0, resto.find('|'));
}

// The base lines with the lines of the same ID and record replaced, the removed records left
// out, and the extra lines after the line of record `apos`.
std::vector<std::string_view> Deriva(std::span<const std::string_view> base,
                                     std::span<const std::string_view> trocas,
                                     std::span<const std::string_view> removidos,
                                     std::string_view apos = {},
                                     std::span<const std::string_view> extras = {}) {
    // Holds views, not copies. The tables and their literals have static storage, so the views
    // stay valid after the return; lines taken from a temporary string would be left dangling.
    std::vector<std::string_view> r;
    // The walk over the base fixes the order of the result. The replacements and removals are only
    // looked up, so their own order does not move a line; the extras alone go in as listed.
    for (std::string_view linha : base) {
        std::string_view registro = RegistroDaLinha(linha);
        bool removido = false;
        for (std::string_view x : removidos)
            removido = removido || x == registro;
        // A removed record leaves before the replacement lookup and before the test on apos, so it
        // is neither replaced nor followed by the extras.
        if (removido)
            continue;
        std::string_view usada = linha;
        // ID and record must both match. The ID alone is not enough, because several records can
        // share one: R01 covers R, R02 and R04, and 3.10 replaces R02 and R04 while R keeps its
        // 4.00 line. The loop does not stop at a match, so of two replacements for the same line
        // the later would win. With no match the base line goes in unchanged.
        for (std::string_view t : trocas)
            if (IDDaLinha(t) == IDDaLinha(linha) && RegistroDaLinha(t) == registro)
                usada = t;
        r.push_back(usada);
        // Comes after the push, so the extras land right behind the line, replaced or not: 3.10
        // gives W02, W04c, W04e, W04g and then W17. The extras go in at every line whose record
        // equals apos, so apos should name a record that occurs once in the base, as W02 does in
        // k400. With the default arguments there are no extras and nothing is added.
        if (registro == apos)
            r.insert(r.end(), extras.begin(), extras.end());
    }
    return r;
}

}  // namespace

// Selects the lines as views first and writes the text afterwards, so a derived version and a full
// one share the same output step. The version is compared as text, not as a number: 4.0 selects
// nothing. The removals and additions make 3.10 four lines shorter than 4.00 (seven out, three in)
// and 1.10 eighteen lines shorter than 2.00.
std::string CarregaLayoutTXT(std::string_view Versao) {
    std::vector<std::string_view> linhas;
    // 1.10 passes no apos and no extras: its records are all in k200, so replacing and removing is
    // enough. A new version needs its own branch here, since the chain has no final else and
    // linhas would stay empty.
    if (Versao == "1.10")
        linhas = Deriva(k200, k110Trocas, k110Removidos);
    else if (Versao == "2.00")
        linhas.assign(std::begin(k200), std::end(k200));
    else if (Versao == "3.10")
        linhas = Deriva(k400, k310Trocas, k310Removidos, "W02", k310AposW02);
    else if (Versao == "4.00")
        linhas.assign(std::begin(k400), std::end(k400));
    std::string r;
    for (std::string_view l : linhas) {
        // Upper-cases a to z by arithmetic, without the locale: c is 99, and 99 - 32 = 67 is C.
        // Other bytes, those of the ¨ mark among them, pass unchanged. IDs, record names and tags
        // are treated alike, so I05c becomes I05C and ^id^ becomes ^ID^, and a search in this text
        // has to use upper case. This must stay after Deriva, which matches the mixed-case
        // spelling of the tables.
        for (char c : l)
            r += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        // CR and LF also follow the last line, so splitting the text at line breaks gives an empty
        // piece at the end.
        r += "\r\n";
    }
    return r;
}

}  // namespace zx::fiscal
