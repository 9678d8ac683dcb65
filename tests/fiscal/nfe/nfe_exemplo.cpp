/*
 * Builds sample electronic invoices in memory: NFeExemplo returns a complete base invoice, and
 * kCasos lists named edits that turn such a base into one particular tax, product, transport or
 * payment situation. The edits write straight into the TNFe they receive and many index det[0] or
 * pag[0], so the base needs at least one item and each edit expects a fresh invoice. Totals are
 * summed while the base is built; an edit that needs other totals writes them by hand.
 * AdaptaLayout comes last, because it looks for values the base and the edits put in and rewrites
 * them for older layouts.
 */
#include "fiscal/nfe/nfe_exemplo.h"

#include <chrono>

#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

namespace {

// Moves the first item to the Simples Nacional regime. It throws the whole ICMS group away, so it
// has to run before ComST or any other write to that group.
void Simples(TNFe& n, TdfeSituacaoSimplesNacional csosn) {
    n.emit.CRT = rtSimplesNacional;
    TICMS& c = n.det[0].imposto.ICMS;
    // c is a reference, so this empties the group inside the invoice. Without it the base item's
    // CST, its vBC of 100 and its vICMS of 18 would stay beside the CSOSN.
    c = TICMS();
    c.orig = orig0;
    c.CSOSN = csosn;
}

// Adds tax substitution to a group without resetting it, so the item's own ICMS stays as it was.
// The figures follow from an item of 100: a 40% margin gives a base of 140, 18% of that is 25.20,
// and taking off the item's own ICMS of 18 leaves 7.20.
void ComST(TICMS& c) {
    c.modBCST = mbstMargemValorAgregado;
    c.pMVAST = 40;
    c.vBCST = 140;
    c.pICMSST = 18;
    c.vICMSST = 7.2;
}

// The two digits of this year: the writer checks the year of import and export numbers
// against the clock.
std::string AnoCorrente() {
    using namespace std::chrono;
    // system_clock counts in UTC, so the year turns at midnight UTC, not local midnight. The floor
    // to days is needed because a year_month_day is built from whole days.
    int ano = static_cast<int>(year_month_day(floor<days>(system_clock::now())).year());
    // Only the last two digits matter: 2025 % 100 gives 25, and the width of 2 is for years such
    // as 2107, where the remainder is a single digit.
    return NumeroComZeros(ano % 100, 2);
}

// An import declaration number of this year.
std::string NumeroDIDoAnoCorrente() {
    // Eleven digits before the check digit: the leading 2, two for the year and eight fixed ones,
    // for example 22512345678 in 2025.
    std::string base = "2" + AnoCorrente() + "12345678";
    // The check digit covers the year too, so it changes from year to year and cannot be a
    // literal.
    return base + std::to_string(Modulo11(base));
}

// An export registration (RE) number of this year, sequence 1.
std::string NumeroREDoAnoCorrente() {
    // Twelve digits in all: two for the year, seven zeros and the three of the sequence. Unlike
    // the two numbers built around it, this one gets no check digit from Modulo11.
    return AnoCorrente() + "0000000" + "001";
}

// A drawback concession act of this year with its check digit.
std::string NumeroDrawbackDoAnoCorrente() {
    // Eight digits, the year and 000123, over which Modulo11 is then taken.
    std::string base = AnoCorrente() + "000123";
    return base + std::to_string(Modulo11(base));
}

// Changes the code alone. The base item's amounts (vBC 100, pICMS 18, vICMS 18) stay in memory
// under the new code unless the case overwrites them; "CST 40", for one, still holds them.
void CST(TNFe& n, TdfeSituacaoTributariaICMS cst) {
    n.det[0].imposto.ICMS.CST = cst;
}

// Turns the model 55 base invoice into a consumer invoice, model 65. It replaces the whole
// recipient, so a case that wants one must fill n.dest after this call. The reference returned is
// the argument itself, for chaining.
TNFe& NFCeSemDestinatario(TNFe& n) {
    n.ide.mod = 65;
    n.ide.tpImp = tiNFCe;
    n.ide.indFinal = icfConsumidorFinal;
    // Drops the exit time that NFeExemplo set to 11:00.
    n.ide.dhSaiEnt = TDateTime();
    n.dest = TDest();
    // The access key inside this text repeats the base invoice's own data: state 35, March 2024,
    // the issuer's CNPJ, model 65, series 1, number 123, emission type 1 and code 12345678.
    // Changing any of these in NFeExemplo means changing the key here and in AdaptaLayout.
    n.infNFeSupl.qrCode =
        "https://www.homologacao.nfce.fazenda.sp.gov.br/"
        "qrcode?p=35240311222333000181650010000001231"
        "123456780|2|2|1|0123456789abcdef0123456789abcdef01234567";
    n.infNFeSupl.urlChave = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
    return n;
}

// The first entry is empty and stands for the base invoice as built. The others assume that
// starting state: they append with NovoItem and overwrite fields without looking, so applying two
// to one invoice would mix their data.
const CasoExemplo kCasos[] = {
    {"CST 00", [](TNFe&) {}},
    {"CST 00 com FCP",
     [](TNFe& n) {
         // 2% of the item's base of 100 gives 2.
         n.det[0].imposto.ICMS.pFCP = 2;
         n.det[0].imposto.ICMS.vFCP = 2;
     }},
    {"CST 10 com FCP-ST",
     [](TNFe& n) {
         CST(n, cstIcms10);
         ComST(n.det[0].imposto.ICMS);
         // The fund is charged on the substitution base that ComST sets: 2% of 140 is 2.80.
         n.det[0].imposto.ICMS.vBCFCPST = 140;
         n.det[0].imposto.ICMS.pFCPST = 2;
         n.det[0].imposto.ICMS.vFCPST = 2.8;
     }},
    {"CST 20 com desoneração",
     [](TNFe& n) {
         CST(n, cstIcms20);
         n.det[0].imposto.ICMS.pRedBC = 33.33;
         // The relieved amount and its reason code go together, here and in the CST 41 case.
         n.det[0].imposto.ICMS.vICMSDeson = 5;
         n.det[0].imposto.ICMS.motDesICMS = mdOutros;
     }},
    {"CST 30",
     [](TNFe& n) {
         CST(n, cstIcms30);
         ComST(n.det[0].imposto.ICMS);
     }},
    {"CST 40", [](TNFe& n) { CST(n, cstIcms40); }},
    {"CST 41 com desoneração",
     [](TNFe& n) {
         CST(n, cstIcms41);
         n.det[0].imposto.ICMS.vICMSDeson = 18;
         n.det[0].imposto.ICMS.motDesICMS = mdSuframa;
     }},
    {"CST 50", [](TNFe& n) { CST(n, cstIcms50); }},
    {"CST 51 diferido",
     [](TNFe& n) {
         CST(n, cstIcms51);
         TICMS& c = n.det[0].imposto.ICMS;
         // The full tax of the operation is 18% of 100. Deferring 100% of it moves all 18 to
         // vICMSDif and leaves 0 to charge, so the 18 that the base item had in vICMS must be
         // overwritten.
         c.vICMSOp = 18;
         c.pDif = 100;
         c.vICMSDif = 18;
         c.vICMS = 0;
     }},
    {"CST 60 com ST retido",
     [](TNFe& n) {
         CST(n, cstIcms60);
         TICMS& c = n.det[0].imposto.ICMS;
         // Amounts withheld earlier in the chain: 18% of 90 is 16.20, less the 10 in
         // vICMSSubstituto leaves 6.20. The fund is 2% of the same 90, which is 1.80.
         c.vBCSTRet = 90;
         c.pST = 18;
         c.vICMSSubstituto = 10;
         c.vICMSSTRet = 6.2;
         c.vBCFCPSTRet = 90;
         c.pFCPSTRet = 2;
         c.vFCPSTRet = 1.8;
     }},
    {"CST 70",
     [](TNFe& n) {
         CST(n, cstIcms70);
         n.det[0].imposto.ICMS.pRedBC = 10;
         ComST(n.det[0].imposto.ICMS);
     }},
    {"CST 90",
     [](TNFe& n) {
         CST(n, cstIcms90);
         ComST(n.det[0].imposto.ICMS);
     }},
    {"ICMSPart CST 10",
     [](TNFe& n) {
         CST(n, cstIcmsPart10);
         ComST(n.det[0].imposto.ICMS);
         // The split case needs the share of the operation's own base, in percent, and the state
         // to which the substitution tax is due, which here differs from the issuer's SP.
         n.det[0].imposto.ICMS.pBCOp = 60;
         n.det[0].imposto.ICMS.UFST = "RJ";
     }},
    {"ICMSPart CST 90",
     [](TNFe& n) {
         CST(n, cstIcmsPart90);
         ComST(n.det[0].imposto.ICMS);
         n.det[0].imposto.ICMS.pBCOp = 60;
         n.det[0].imposto.ICMS.UFST = "MG";
     }},
    {"ICMSST CST 41",
     [](TNFe& n) {
         CST(n, cstIcmsRep41);
         TICMS& c = n.det[0].imposto.ICMS;
         // Two pairs of base and tax on the same 100: 18 already withheld, and 12 for the
         // destination state.
         c.vBCSTRet = 100;
         c.vICMSSTRet = 18;
         c.vBCSTDest = 100;
         c.vICMSSTDest = 12;
     }},
    {"ICMSST CST 60",
     [](TNFe& n) {
         CST(n, cstIcmsRep60);
         n.det[0].imposto.ICMS.vBCSTRet = 100;
         n.det[0].imposto.ICMS.vICMSSTRet = 18;
     }},
    {"CSOSN 101",
     [](TNFe& n) {
         // Simples comes first since it empties the group; credit fields written before it would
         // be lost. The credit is 1.25% of the item's 100.
         Simples(n, sn101);
         n.det[0].imposto.ICMS.pCredSN = 1.25;
         n.det[0].imposto.ICMS.vCredICMSSN = 1.25;
     }},
    {"CSOSN 102", [](TNFe& n) { Simples(n, sn102); }},
    {"CSOSN 103", [](TNFe& n) { Simples(n, sn103); }},
    {"CSOSN 201",
     [](TNFe& n) {
         Simples(n, sn201);
         ComST(n.det[0].imposto.ICMS);
         n.det[0].imposto.ICMS.pCredSN = 1.25;
         n.det[0].imposto.ICMS.vCredICMSSN = 1.25;
     }},
    {"CSOSN 202",
     [](TNFe& n) {
         Simples(n, sn202);
         ComST(n.det[0].imposto.ICMS);
     }},
    {"CSOSN 203",
     [](TNFe& n) {
         Simples(n, sn203);
         ComST(n.det[0].imposto.ICMS);
     }},
    {"CSOSN 300", [](TNFe& n) { Simples(n, sn300); }},
    {"CSOSN 400", [](TNFe& n) { Simples(n, sn400); }},
    {"CSOSN 500",
     [](TNFe& n) {
         Simples(n, sn500);
         // 18% of 80 is 14.40; nothing is taken off, unlike in the CST 60 case, which has a
         // vICMSSubstituto.
         n.det[0].imposto.ICMS.vBCSTRet = 80;
         n.det[0].imposto.ICMS.pST = 18;
         n.det[0].imposto.ICMS.vICMSSTRet = 14.4;
     }},
    {"CSOSN 900",
     [](TNFe& n) {
         Simples(n, sn900);
         TICMS& c = n.det[0].imposto.ICMS;
         // Simples has emptied the group, so the item's own ICMS must be filled again: 12% of 100
         // is 12.
         c.modBC = mbcValorOperacao;
         c.vBC = 100;
         c.pICMS = 12;
         c.vICMS = 12;
         ComST(c);
         c.pCredSN = 2;
         c.vCredICMSSN = 2;
     }},
    {"IPI por alíquota",
     [](TNFe& n) {
         TIPI& i = n.det[0].imposto.IPI;
         i.CST = cstIpi50;
         i.vBC = 100;
         i.pIPI = 10;
         i.vIPI = 10;
     }},
    {"IPI por unidade",
     [](TNFe& n) {
         // Tax by unit: 10 units at 1.50 make 15. Quantity and unit value take the place of the
         // base and percentage used in the case above.
         TIPI& i = n.det[0].imposto.IPI;
         i.CST = cstIpi99;
         i.cEnq = "301";
         i.qUnid = 10;
         i.vUnid = 1.5;
         i.vIPI = 15;
     }},
    {"IPI não tributado", [](TNFe& n) { n.det[0].imposto.IPI.CST = cstIpi53; }},
    {"PIS e COFINS por quantidade",
     [](TNFe& n) {
         TImposto& i = n.det[0].imposto;
         // The base item carries PIS and COFINS by percentage. Both groups are emptied first so
         // that vBC and the rates do not remain beside the quantities: 10 at 0.50 is 5 and 10 at
         // 0.90 is 9.
         i.PIS = TPIS();
         i.PIS.CST = cstPis03;
         i.PIS.qBCProd = 10;
         i.PIS.vAliqProd = 0.5;
         i.PIS.vPIS = 5;
         i.COFINS = TCOFINS();
         i.COFINS.CST = cstCofins03;
         i.COFINS.qBCProd = 10;
         i.COFINS.vAliqProd = 0.9;
         i.COFINS.vCOFINS = 9;
     }},
    {"PIS e COFINS não tributados",
     [](TNFe& n) {
         n.det[0].imposto.PIS = TPIS();
         n.det[0].imposto.PIS.CST = cstPis07;
         n.det[0].imposto.COFINS = TCOFINS();
         n.det[0].imposto.COFINS.CST = cstCofins04;
     }},
    {"PIS e COFINS outras operações e ST",
     [](TNFe& n) {
         TImposto& i = n.det[0].imposto;
         // PIS changes only its code and keeps the base item's percentage figures, while COFINS is
         // emptied and charged by quantity. The substitution groups mirror this: PISST is 1.65% of
         // 100, COFINSST is 2 units at 1.
         i.PIS.CST = cstPis99;
         i.COFINS = TCOFINS();
         i.COFINS.CST = cstCofins49;
         i.COFINS.qBCProd = 3;
         i.COFINS.vAliqProd = 1;
         i.COFINS.vCOFINS = 3;
         i.PISST.vBC = 100;
         i.PISST.pPIS = 1.65;
         i.PISST.vPIS = 1.65;
         i.COFINSST.qBCProd = 2;
         i.COFINSST.vAliqProd = 1;
         i.COFINSST.vCOFINS = 2;
     }},
    {"serviço com ISSQN",
     [](TNFe& n) {
         TDetCollectionItem& d = n.det[0];
         // A service item is taxed by ISSQN in place of ICMS, so the ICMS group is emptied. The
         // service tax is 5% of 100.
         d.imposto.ICMS = TICMS();
         d.prod.NCM = "00";
         d.prod.CFOP = "5933";
         TISSQN& s = d.imposto.ISSQN;
         s.vBC = 100;
         s.vAliq = 5;
         s.vISSQN = 5;
         s.cMunFG = 3550308;
         s.cListServ = "14.01";
         s.indISS = exiExigivel;
         s.indIncentivo = ifNao;
         // The totals were summed while the item still had ICMS, 100 and 18, so they are taken
         // back by hand. Zero is right for an invoice whose single item is this service.
         n.total.ICMSTot.vBC = 0;
         n.total.ICMSTot.vICMS = 0;
         TISSQNtot& t = n.total.ISSQNtot;
         t.vServ = 100;
         t.vBC = 100;
         t.vISS = 5;
         t.dCompet = CodificaData(2024, 3, 15);
         t.cRegTrib = reiMEEPP;
     }},
    {"destinatário estrangeiro com exportação",
     [](TNFe& n) {
         n.ide.idDest = ldExterior;
         // A foreign recipient is identified by idEstrangeiro instead of a CNPJ, so the one from
         // the base invoice has to go.
         n.dest.CNPJouCPF.clear();
         n.dest.idEstrangeiro = "AR20123456";
         n.dest.enderDest.cPais = 639;
         n.dest.enderDest.xPais = "ARGENTINA";
         // The base recipient's postal code is a Brazilian one and does not fit an address in
         // Argentina.
         n.dest.enderDest.CEP = 0;
         n.det[0].prod.CFOP = "7102";
         n.det[0].imposto.ICMS.CST = cstIcms41;
         n.det[0].imposto.ICMS.modBC = mbcNenhuma;
         n.total.ICMSTot.vBC = 0;
         n.total.ICMSTot.vICMS = 0;
         n.exporta.UFSaidaPais = "SP";
         n.exporta.xLocExporta = "PORTO DE SANTOS";
         n.exporta.xLocDespacho = "SANTOS";
     }},
    {"combustível com encerrante e CIDE",
     [](TNFe& n) {
         TProd& p = n.det[0].prod;
         p.NCM = "27101921";
         p.uCom = p.uTrib = "L";
         p.comb.cProdANP = 820101001;
         p.comb.descANP = "OLEO DIESEL B S10 - COMUM";
         p.comb.UFcons = "SP";
         p.comb.CODIF = "123456";
         // The quantity of 2 runs through the whole group: it matches the item's qCom, the CIDE is
         // 2 at 0.05, or 0.10, and the pump counter moves from 1000 to 1002.
         p.comb.qTemp = 2;
         p.comb.CIDE.qBCProd = 2;
         p.comb.CIDE.vAliqProd = 0.05;
         p.comb.CIDE.vCIDE = 0.1;
         p.comb.encerrante.nBico = 3;
         p.comb.encerrante.nTanque = 1;
         p.comb.encerrante.vEncIni = 1000;
         p.comb.encerrante.vEncFin = 1002;
     }},
    {"GLP",
     [](TNFe& n) {
         TProd& p = n.det[0].prod;
         p.comb.cProdANP = 210203001;
         p.comb.descANP = "GLP";
         p.comb.pGLP = 100;
         p.comb.UFcons = "SP";
     }},
    {"veículo novo",
     [](TNFe& n) {
         TveicProd& v = n.det[0].prod.veicProd;
         n.det[0].prod.NCM = "87032310";
         v.tpOp = ovVendaConcessionaria;
         v.chassi = "9BWZZZ377VT004251";
         // Codes and measures are kept as text here, so leading zeros and fixed decimals, as in
         // 0001 or 1500.0000, survive as typed.
         v.cCor = "0001";
         v.xCor = "BRANCO";
         v.pot = "110";
         v.cilin = "1600";
         v.pesoL = "1100";
         v.pesoB = "1200";
         v.nSerie = "123456";
         v.tpComb = "16";
         v.nMotor = "ABC123456";
         v.CMT = "1500.0000";
         v.dist = "2500";
         v.anoMod = 2024;
         v.anoFab = 2023;
         v.tpPint = "S";
         v.tpVeic = 6;
         v.espVeic = 1;
         v.VIN = "N";
         v.condVeic = evAcabado;
         v.cMod = "123456";
         v.cCorDENATRAN = "04";
         v.lota = 5;
         v.tpRest = 0;
     }},
    {"medicamento com rastro",
     [](TNFe& n) {
         TProd& p = n.det[0].prod;
         p.NCM = "30049099";
         TmedCollectionItem& m = p.med.NovoItem();
         m.cProdANVISA = "1234567890123";
         m.vPMC = 65.9;
         TRastroCollectionItem& r = p.rastro.NovoItem();
         // AdaptaLayout writes this same lot, quantity and pair of dates into med for layouts
         // before 4.00. Change them in both places.
         r.nLote = "L2024A";
         r.qLote = 2;
         r.dFab = CodificaData(2024, 1, 10);
         r.dVal = CodificaData(2026, 1, 10);
     }},
    {"NFC-e sem destinatário",
     [](TNFe& n) {
         NFCeSemDestinatario(n);
         // 150 paid less 50 of change equals the invoice total of 100.
         n.pag[0].vPag = 150;
         n.pag.vTroco = 50;
     }},
    {"NFC-e com CPF e cartão",
     [](TNFe& n) {
         NFCeSemDestinatario(n);
         // Must follow the call above, which has just replaced the recipient. The CPF is
         // punctuated here and bare in the autXML entry of another case, so both spellings occur
         // in the samples.
         n.dest.CNPJouCPF = "111.444.777-35";
         n.pag[0].tPag = mpCartaoCredito;
         n.pag[0].tpIntegra = ipgIntegrado;
     }},
    {"transporte com volumes",
     [](TNFe& n) {
         TTransp& t = n.transp;
         t.modFrete = mdEmitente;
         t.transporta.CNPJouCPF = "11444777000161";
         t.transporta.xNome = "TRANSPORTADORA RAPIDA LTDA";
         t.transporta.IE = "ISENTO";
         t.transporta.xEnder = "RODOVIA BR 116 KM 10";
         t.transporta.xMun = "SAO PAULO";
         t.transporta.UF = "SP";
         // AdaptaLayout compares the plate with exactly this text to swap it for an old pattern
         // one; another plate here would pass through unchanged.
         t.veicTransp.placa = "ABC1D23";
         t.veicTransp.UF = "SP";
         t.veicTransp.RNTC = "12345678";
         TreboqueCollectionItem& r = t.reboque.NovoItem();
         r.placa = "XYZ9876";
         r.UF = "PR";
         // The volumes differ in every figure: the first has quantity 3, weights 10.5 and 11.25
         // and seal LACRE1, the second has 6, 21, 22.5 and LACRE2.
         for (int i = 1; i <= 2; ++i) {
             TVolCollectionItem& v = t.vol.NovoItem();
             v.qVol = i * 3;
             v.esp = "CAIXA";
             v.marca = "ZENTORIX";
             v.nVol = std::to_string(i);
             v.pesoL = 10.5 * i;
             v.pesoB = 11.25 * i;
             v.lacres.NovoItem().nLacre = "LACRE" + std::to_string(i);
         }
     }},
    {"cobrança com parcelas",
     [](TNFe& n) {
         n.cobr.fat.nFat = "123";
         n.cobr.fat.vOrig = 100;
         n.cobr.fat.vLiq = 100;
         // The instalments fall on 15 April, May and June. The month is 3 + i and the number is
         // two zeros plus i, so the loop holds for at most nine instalments.
         for (int i = 1; i <= 3; ++i) {
             TDupCollectionItem& d = n.cobr.dup.NovoItem();
             d.nDup = "00" + std::to_string(i);
             d.dVenc = CodificaData(2024, 3 + i, 15);
             // The last instalment takes the odd cent: 33.33 + 33.33 + 33.34 is exactly 100, the
             // vLiq above.
             d.vDup = i == 3 ? Currency(33.34) : Currency(33.33);
         }
         n.pag[0].tPag = mpDuplicataMercantil;
         n.pag[0].indPag = cpPrazo;
     }},
    {"vários pagamentos",
     [](TNFe& n) {
         // The single payment of 100 is cut to 30 to make room for two more: 30 + 50 + 30 is 110,
         // and 10 of change brings it back to 100.
         n.pag[0].vPag = 30;
         TpagCollectionItem& c = n.pag.NovoItem();
         c.tPag = mpCartaoDebito;
         c.vPag = 50;
         c.tpIntegra = ipgNaoIntegrado;
         c.CNPJ = "11444777000161";
         c.tBand = bandMastercard;
         c.cAut = "AUT123";
         TpagCollectionItem& pix = n.pag.NovoItem();
         pix.tPag = mpValeAlimentacao;
         pix.vPag = 30;
         n.pag.vTroco = 10;
     }},
    {"partilha interestadual e referências",
     [](TNFe& n) {
         n.ide.idDest = ldInterestadual;
         n.ide.indFinal = icfConsumidorFinal;
         n.det[0].prod.CFOP = "6108";
         TICMSUFDest& u = n.det[0].imposto.ICMSUFDest;
         // The destination's tax is the difference between the rates, 18 - 12 = 6% of 100, all of
         // it due to that state because pICMSInterPart is 100. The fund adds 2% of 100.
         // AdaptaLayout empties this group below 3.0.
         u.vBCUFDest = 100;
         u.vBCFCPUFDest = 100;
         u.pFCPUFDest = 2;
         u.pICMSUFDest = 18;
         u.pICMSInter = 12;
         u.pICMSInterPart = 100;
         u.vFCPUFDest = 2;
         u.vICMSUFDest = 6;
         // AtualizaTotaisExemplo does not sum these two fields, so the item's amounts are repeated
         // in the totals.
         n.total.ICMSTot.vFCPUFDest = 2;
         n.total.ICMSTot.vICMSUFDest = 6;
         n.ide.NFref.NovoItem().refNFe = "35240311222333000181550010000000011000000015";
         TRefNF& r = n.ide.NFref.NovoItem().refNF;
         r.cUF = 35;
         r.AAMM = "2401";
         r.CNPJ = "11222333000181";
         r.mod = 1;
         r.serie = 1;
         r.nNF = 55;
         n.autXML.NovoItem().CNPJouCPF = "11144477735";
     }},
    {"informações adicionais, retirada, entrega e compra",
     [](TNFe& n) {
         // The ampersand, quotes and angle brackets are XML markup characters and must be escaped
         // when the text is written. In obsCont, xCampo is an attribute, where a raw quote would
         // end the value.
         n.infAdic.infCpl = "Pedido 123 & entrega \"rápida\" <urgente>";
         TobsCollectionItem& o = n.infAdic.obsCont.NovoItem();
         o.xCampo = "Vendedor \"A\"";
         o.xTexto = "JOAO";
         n.infAdic.procRef.NovoItem().nProc = "PROC123";
         n.compra.xPed = "PED-99";
         n.retirada.CNPJouCPF = "11222333000181";
         n.retirada.xLgr = "RUA DO DEPOSITO";
         n.retirada.nro = "5";
         n.retirada.xBairro = "INDUSTRIAL";
         n.retirada.cMun = 3550308;
         n.retirada.xMun = "SAO PAULO";
         n.retirada.UF = "SP";
         // The address is taken over once the pickup place is fully filled, then given its own
         // CNPJ. Fields added to retirada after this line would not reach entrega.
         n.entrega = n.retirada;
         n.entrega.CNPJouCPF = "11444777000161";
         n.infRespTec.CNPJ = "11222333000181";
         n.infRespTec.xContato = "SUPORTE ZENTORIX";
         n.infRespTec.email = "suporte@zentorix.com.br";
         n.infRespTec.fone = "1133334444";
     }},
    {"importação com DI",
     [](TNFe& n) {
         n.ide.tpNF = toEntrada;
         TProd& p = n.det[0].prod;
         p.CFOP = "3102";
         TDICollectionItem& di = p.DI.NovoItem();
         di.nDI = NumeroDIDoAnoCorrente();
         di.dDI = CodificaData(2024, 3, 1);
         di.xLocDesemb = "SANTOS";
         di.UFDesemb = "SP";
         di.dDesemb = CodificaData(2024, 3, 5);
         di.tpViaTransp = vtMaritima;
         di.vAFRMM = 25;
         di.tpIntermedio = fiContaPropria;
         di.cExportador = "EXP01";
         TAdiCollectionItem& a = di.adi.NovoItem();
         a.nAdicao = 1;
         a.nSeqAdic = 1;
         a.cFabricante = "FAB01";
         // An import duty of 10% on 100, repeated in the totals below because
         // AtualizaTotaisExemplo does not sum it.
         n.det[0].imposto.II.vBC = 100;
         n.det[0].imposto.II.vII = 10;
         n.total.ICMSTot.vII = 10;
     }},
    {"referências de produtor rural, cupom fiscal e CT-e",
     [](TNFe& n) {
         TRefNFP& p = n.ide.NFref.NovoItem().refNFP;
         p.cUF = 35;
         p.AAMM = "2402";
         p.CNPJouCPF = "111.444.777-35";
         p.IE = "ISENTO";
         p.mod = "04";
         p.serie = 2;
         p.nNF = 77;
         TRefECF& e = n.ide.NFref.NovoItem().refECF;
         e.mod = mec2D;
         e.nECF = "1";
         e.nCOO = "4567";
         // The CT-e key is assembled from its parts, so its check digit need not be worked out by
         // hand. Each of the three references sits in its own NFref entry.
         n.ide.NFref.NovoItem().refCTe =
             MontaChaveAcesso(35, "11444777000161", 57, 1, 10, 1, 12345670,
                              CodificaData(2024, 2, 10));
     }},
    {"contingência com justificativa",
     [](TNFe& n) {
         // An emission type other than normal goes with the moment contingency began and a
         // justification. The start, 9:00, lies before the issue time of 10:20:30 on the same day.
         n.ide.tpEmis = teSVCAN;
         n.ide.dhCont = CodificaDataHora(2024, 3, 15, 9, 0, 0);
         n.ide.xJust = "SEFAZ FORA DO AR DESDE AS NOVE HORAS DA MANHA";
     }},
    {"nota avulsa emitida pelo fisco",
     [](TNFe& n) {
         n.ide.procEmi = meAvulsaFisco;
         TAvulsa& a = n.avulsa;
         a.CNPJ = "11444777000161";
         a.xOrgao = "POSTO FISCAL CENTRO";
         a.matr = "123456";
         a.xAgente = "FISCAL DE RENDAS";
         a.fone = "(11) 3333-5555";
         a.UF = "SP";
         a.nDAR = "DAR-9";
         a.dEmi = CodificaData(2024, 3, 15);
         a.vDAR = 18;
         a.repEmi = "DRT-1";
         a.dPag = CodificaData(2024, 3, 15);
     }},
    {"arma de fogo",
     [](TNFe& n) {
         n.det[0].prod.NCM = "93020000";
         TarmaCollectionItem& a = n.det[0].prod.arma.NovoItem();
         a.tpArma = uaRestrito;
         a.nSerie = "SER123";
         a.nCano = "CANO456";
         a.descr = "PISTOLA CALIBRE 380";
     }},
    {"NVE, crédito presumido e exportação indireta",
     [](TNFe& n) {
         TProd& p = n.det[0].prod;
         p.NVE.NovoItem().NVE = "AA0001";
         p.NVE.NovoItem().NVE = "BB0002";
         p.cBenef = "SP000001";
         TgCredCollectionItem& c = p.gCred.NovoItem();
         c.cCredPresumido = "SP000002";
         // 5% of the item's 100 gives the credit of 5.
         c.pCredPresumido = 5;
         c.vCredPresumido = 5;
         TdetExportCollectionItem& e = p.detExport.NovoItem();
         e.nDraw = NumeroDrawbackDoAnoCorrente();
         e.nRE = NumeroREDoAnoCorrente();
         e.chNFe = "35240311222333000181550010000000011000000015";
         e.qExport = 2;
         // The second entry carries only the drawback act, while the first also has the indirect
         // export data: registration, key and quantity.
         p.detExport.NovoItem().nDraw = NumeroDrawbackDoAnoCorrente();
         p.xPed = "PED1";
         p.nItemPed = "000001";
         p.nFCI = "B01F70AF-10BF-4B1F-848C-65FF57F616FE";
     }},
    {"devolução com IPI devolvido",
     [](TNFe& n) {
         n.ide.finNFe = feDevolucao;
         n.ide.tpNF = toEntrada;
         n.ide.NFref.NovoItem().refNFe = "35240311222333000181550010000000011000000015";
         n.det[0].prod.CFOP = "1202";
         n.det[0].pDevol = 100;
         n.det[0].vIPIDevol = 5;
         n.det[0].infAdProd = "DEVOLUCAO TOTAL";
         n.total.ICMSTot.vIPIDevol = 5;
         // Adds the returned IPI to the total already summed: 100 + 5 = 105. It builds on the
         // current value, so a second run on the same invoice would add another 5.
         n.total.ICMSTot.vNF = n.total.ICMSTot.vNF + Currency(5);
         // A return involves no payment, so the means says so and the 100 set by
         // AtualizaTotaisExemplo is zeroed.
         n.pag[0].tPag = mpSemPagamento;
         n.pag[0].vPag = 0;
     }},
    {"retenções de tributos e do transporte",
     [](TNFe& n) {
         TretTrib& r = n.total.retTrib;
         // All federal withholdings are taken on 100: 0.65%, 3%, 1%, 1.5% and 11%. The transport
         // one below is 12% of 50, which is 6.
         r.vRetPIS = 0.65;
         r.vRetCOFINS = 3;
         r.vRetCSLL = 1;
         r.vBCIRRF = 100;
         r.vIRRF = 1.5;
         r.vBCRetPrev = 100;
         r.vRetPrev = 11;
         TretTransp& t = n.transp.retTransp;
         t.vServ = 50;
         t.vBCRet = 50;
         t.pICMSRet = 12;
         t.vICMSRet = 6;
         t.CFOP = "5353";
         t.cMunFG = 3550308;
         n.transp.vagao = "VAGAO-1";
     }},
    {"intermediador e pagamento detalhado",
     [](TNFe& n) {
         n.ide.indPres = ipInternet;
         n.ide.indIntermed = iiOperacaoComIntermediador;
         n.infIntermed.CNPJ = "11444777000161";
         n.infIntermed.idCadIntTran = "LOJA-ZENTORIX";
         TpagCollectionItem& p = n.pag[0];
         p.tPag = mpOutros;
         // The means "others" says nothing by itself, so it goes with a description.
         p.xPag = "CARTEIRA DIGITAL";
         p.dPag = CodificaData(2024, 3, 15);
         p.CNPJPag = "11444777000161";
         p.UFPag = "SP";
         // The braces fill the entry by position, so this line depends on the order of its fields.
         // The first text has a blank at both ends, and a comparison with the bare word would
         // fail.
         n.infAdic.obsFisco.NovoItem() = {" Regime ", "ESPECIAL"};
     }},
    {"cana-de-açúcar",
     [](TNFe& n) {
         TCana& c = n.cana;
         c.safra = "2023/2024";
         c.ref = "03/2024";
         // The daily amounts are 10.5 and 21, which add up to the 31.5 of the month; with 100 from
         // before, the grand total is 131.5. Further down, 50 less the deduction of 2 leaves 48.
         for (int dia = 1; dia <= 2; ++dia) {
             TForDiaCollectionItem& f = c.forDia.NovoItem();
             f.dia = dia;
             f.qtde = 10.5 * dia;
         }
         c.qTotMes = 31.5;
         c.qTotAnt = 100;
         c.qTotGer = 131.5;
         TDeducCollectionItem& d = c.deduc.NovoItem();
         d.xDed = "TAXA";
         d.vDed = 2;
         c.vFor = 50;
         c.vTotDed = 2;
         c.vLiqFor = 48;
     }},
};

}  // namespace

// Appends one more T-shirt line; apart from number and code, every line is the same: 2 at 50, with
// ICMS 18, PIS 1.65 and COFINS 7.60. The totals are not touched, so AtualizaTotaisExemplo has to
// run after the last item is added.
void AdicionaItemExemplo(TNFe& nfe) {
    TDetCollectionItem& d = nfe.det.NovoItem();
    // Count is read after NovoItem, so it already includes this item and numbering starts at 1,
    // with P1 as the first product code.
    d.prod.nItem = static_cast<int>(nfe.det.Count());
    d.prod.cProd = "P" + std::to_string(d.prod.nItem);
    // AdaptaLayout looks for exactly this text, here and in cEANTrib, to empty the field for older
    // layouts.
    d.prod.cEAN = "SEM GTIN";
    d.prod.xProd = "CAMISETA DE ALGODÃO TAMANHO M";
    d.prod.NCM = "61091000";
    d.prod.CFOP = "5102";
    d.prod.uCom = "UN";
    d.prod.qCom = 2;
    d.prod.vUnCom = 50;
    d.prod.vProd = 100;
    d.prod.cEANTrib = "SEM GTIN";
    d.prod.uTrib = "UN";
    d.prod.qTrib = 2;
    d.prod.vUnTrib = 50;
    d.prod.indTot = ctSoma;
    TICMS& icms = d.imposto.ICMS;
    icms.orig = orig0;
    icms.CST = cstIcms00;
    icms.modBC = mbcValorOperacao;
    icms.vBC = 100;
    icms.pICMS = 18;
    icms.vICMS = 18;
    d.imposto.PIS.CST = cstPis01;
    d.imposto.PIS.vBC = 100;
    d.imposto.PIS.pPIS = 1.65;
    d.imposto.PIS.vPIS = 1.65;
    d.imposto.COFINS.CST = cstCofins01;
    d.imposto.COFINS.vBC = 100;
    d.imposto.COFINS.pCOFINS = 7.6;
    d.imposto.COFINS.vCOFINS = 7.6;
}

// Sums the items into a new TICMSTot and replaces the old one, so totals written by hand, such as
// vII or vFCPUFDest, are lost. It belongs before a case from kCasos, not after. Two sample items
// give vProd 200 and vICMS 36.
void AtualizaTotaisExemplo(TNFe& nfe) {
    TICMSTot t;
    for (const TDetCollectionItem& d : nfe.det) {
        t.vProd += d.prod.vProd;
        t.vBC += d.imposto.ICMS.vBC;
        t.vICMS += d.imposto.ICMS.vICMS;
        t.vPIS += d.imposto.PIS.vPIS;
        t.vCOFINS += d.imposto.COFINS.vCOFINS;
    }
    // The invoice is worth just its products: freight, discount, IPI and substitution tax do not
    // enter the sum.
    t.vNF = t.vProd;
    nfe.total.ICMSTot = t;
    // A lone payment follows the total. With several, how to split the amount is up to the caller,
    // and with none there is nothing to index.
    if (nfe.pag.Count() == 1)
        nfe.pag[0].vPag = t.vNF;
}

// Returns a new invoice, owned by the caller, with the given number of identical items. With zero
// or a negative number the loop adds none and totals and payment are 0; edits that index det[0]
// then have no item to work on.
std::unique_ptr<TNFe> NFeExemplo(int itens) {
    auto nfe = std::make_unique<TNFe>();
    TNFe& n = *nfe;
    n.infNFe.versao = 4.0;
    TIde& ide = n.ide;
    ide.cUF = 35;
    ide.cNF = 12345678;
    ide.natOp = "VENDA DE MERCADORIA";
    ide.mod = 55;
    ide.serie = 1;
    ide.nNF = 123;
    // Dates are fixed, not read from the clock, so they agree with the access keys written out as
    // text in the cases.
    ide.dhEmi = CodificaDataHora(2024, 3, 15, 10, 20, 30);
    ide.dhSaiEnt = CodificaDataHora(2024, 3, 15, 11, 0, 0);
    ide.tpNF = toSaida;
    ide.idDest = ldInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = tiRetrato;
    ide.tpEmis = teNormal;
    ide.tpAmb = taHomologacao;
    ide.finNFe = feNormal;
    ide.indFinal = icfNormal;
    ide.indPres = ipPresencial;
    ide.procEmi = meAplicativoContribuinte;
    ide.verProc = "Zentorix 1.0";

    TEmit& e = n.emit;
    // The issuer's CNPJ, phone and IE are punctuated, while the recipient's CNPJ is bare digits.
    // Code that reads or compares these fields meets both forms.
    e.CNPJouCPF = "11.222.333/0001-81";
    e.xNome = "ZENTORIX COMERCIO DE ROUPAS LTDA";
    e.xFant = "ZENTORIX";
    e.enderEmit.xLgr = "RUA DAS FLORES";
    e.enderEmit.nro = "100";
    e.enderEmit.xBairro = "CENTRO";
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = "SAO PAULO";
    e.enderEmit.UF = "SP";
    // The postal code is a number, so 01001-000 loses its leading zero and has to be padded to
    // eight digits in print. A zero typed in front would make the literal octal.
    e.enderEmit.CEP = 1001000;
    e.enderEmit.fone = "(11) 3333-4444";
    e.IE = "111.222.333.444";
    e.CRT = rtRegimeNormal;

    TDest& d = n.dest;
    d.CNPJouCPF = "11444777000161";
    d.xNome = "CLIENTE EXEMPLO S/A";
    d.enderDest.xLgr = "AVENIDA PAULISTA";
    d.enderDest.nro = "1000";
    d.enderDest.xBairro = "BELA VISTA";
    d.enderDest.cMun = 3550308;
    d.enderDest.xMun = "SAO PAULO";
    d.enderDest.UF = "SP";
    d.enderDest.CEP = 1310100;
    d.indIEDest = ieNaoContribuinte;
    d.email = "compras@cliente.com.br";

    for (int i = 0; i < itens; ++i)
        AdicionaItemExemplo(n);
    n.transp.modFrete = mdSemFrete;
    // The payment has to exist before the totals are computed, since AtualizaTotaisExemplo gives
    // it its amount.
    TpagCollectionItem& p = n.pag.NovoItem();
    p.tPag = mpDinheiro;
    AtualizaTotaisExemplo(n);

    // Placeholder signature values: the schema demands the element; signing comes later.
    n.signature.DigestValue = "C2lrW+2ePHM3xvhrBOi8wFXW7Vw=";
    n.signature.SignatureValue = "aGVsbG8gd29ybGQ=";
    n.signature.X509Certificate = "TUlJQ2VydGlmaWNhZG8=";
    return nfe;
}

// Rewrites an invoice for an older layout in cumulative steps: below 4.0 the first set applies,
// below 3.0 a second one as well. Nothing is undone by a later call with a higher version. It
// should follow the case's edits, whose values it searches for.
void AdaptaLayout(TNFe& nfe, double versao) {
    nfe.infNFe.versao = versao;
    if (versao >= 4.0)
        return;
    // "SEM GTIN" came with 4.00; before it an item without a code leaves the element empty.
    for (TDetCollectionItem& d : nfe.det) {
        // Only the exact marker is emptied; a real product code stays.
        if (d.prod.cEAN == "SEM GTIN")
            d.prod.cEAN.clear();
        if (d.prod.cEANTrib == "SEM GTIN")
            d.prod.cEANTrib.clear();
        // The lot of a medicine lived in med itself before the rastro group.
        for (TmedCollectionItem& m : d.prod.med) {
            // Every medicine entry gets the lot that "medicamento com rastro" puts in the rastro
            // group, which is itself left in place.
            m.nLote = "L2024A";
            m.qLote = 2;
            m.dFab = CodificaData(2024, 1, 10);
            m.dVal = CodificaData(2026, 1, 10);
        }
    }
    if (versao < 3.0) {
        // 30 December 1899 is day zero of TDateTime, so the value holds a bare time of day, the
        // same 11:00 as the base invoice's dhSaiEnt.
        nfe.ide.hSaiEnt = CodificaDataHora(1899, 12, 30, 11, 0, 0);
        // The interstate sharing to a final consumer came with 3.10.
        for (TDetCollectionItem& d : nfe.det)
            d.imposto.ICMSUFDest = TICMSUFDest();
        // The export place had other tags before 3.10.
        std::swap(nfe.exporta.UFEmbarq, nfe.exporta.UFSaidaPais);
        // Like the state above, the place moves to its older field, and whatever that field held
        // moves to the newer one. A second call would therefore swap them back.
        std::swap(nfe.exporta.xLocEmbarq, nfe.exporta.xLocExporta);
        // The dispatch place gets no older field here, so it is dropped.
        nfe.exporta.xLocDespacho.clear();
    }
    // Plates of the Mercosul pattern are accepted from 4.00 on.
    if (nfe.transp.veicTransp.placa == "ABC1D23")
        nfe.transp.veicTransp.placa = "ABC1234";
    // Version 1 of the NFC-e QR code: the query carries the key and the hashes by name.
    if (!nfe.infNFeSupl.qrCode.empty())
        nfe.infNFeSupl.qrCode =
            "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
            "ConsultaQRCode.aspx?chNFe=35240311222333000181650010000001231123456780"
            "&nVersao=100&tpAmb=2&dhEmi=" +
            std::string(50, 'a') + "&vNF=100.00&vICMS=18.00&digVal=" + std::string(56, 'b') +
            "&cIdToken=000001&cHashQRCode=" + std::string(40, 'c');
}

// The table is hidden in the unnamed namespace, and this is its way out. It has static storage, so
// the span stays valid for the rest of the program, and the entries are read only.
std::span<const CasoExemplo> CasosExemplo() {
    return kCasos;
}

}  // namespace zx::fiscal
