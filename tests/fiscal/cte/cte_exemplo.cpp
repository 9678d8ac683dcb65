/*
 * Builds CT-e test documents in two forms: filled TCTe object trees and 4.00 XML text joined from
 * string pieces. CTeExemplo and CTeOSExemplo each wrap the shared data from Comum into a base
 * document. The case builders start from one of these, directly or through another builder, then
 * overwrite or add what their case needs, so their assignments must come after the base call.
 * kCasos ties each builder to a label and schema names, and CasosCTe hands the table out.
 * CTe40Exemplo and CTeProc40 work apart from the tree: one writes the document text, the other
 * wraps such text in an authorisation envelope.
 */
#include "fiscal/cte/cte_exemplo.h"

#include "fiscal/cte/cte.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal::cte {

namespace {

// Feeds dhEmi as well as the example access keys. The key in the Rodo300 QR code describes the
// same document, so both must keep using this one value.
const TDateTime kEmissao = CodificaDataHora(2024, 3, 15, 10, 20, 30);

// Overwrites the address fields listed here and leaves the others, such as country, untouched.
// Street, number and district are the same for every party; only the city and state vary.
void Endereco(TEndereco& e, int cMun, const char* xMun, const char* UF) {
    e.xLgr = "RUA DAS FLORES";
    e.nro = "100";
    e.xCpl = "SALA 2";
    e.xBairro = "CENTRO";
    e.cMun = cMun;
    e.xMun = xMun;
    // The CEP is a number, so its leading zero is lost: 1001000 stands for 01001000. Whoever
    // writes it out has to pad it to eight digits.
    e.CEP = 1001000;
    e.UF = UF;
}

// Called at the end of Comum, so both base documents and every case derived from them carry the
// same three values. They do not depend on the content, so changing a field afterwards leaves them
// as they are.
void Assinatura(TCTe& c) {
    // Placeholder signature values: the schema demands the element; signing comes later.
    c.signature.DigestValue = "C2lrW+2ePHM3xvhrBOi8wFXW7Vw=";
    c.signature.SignatureValue = "aGVsbG8gd29ybGQ=";
    c.signature.X509Certificate = "TUlJQ2VydGlmaWNhZG8=";
}

// Fills what the CT-e and the CT-e OS have in common. It leaves versao, mod, CFOP and tpServ to
// the caller, but it does set modal, tpAmb, tpEmis and the ICMS00 group, so a case that wants
// other values must assign them after this has run.
void Comum(TCTe& c) {
    TIde& i = c.ide;
    i.cUF = 35;
    // Together with cUF, serie, nCT, tpEmis and the issuer's CNPJ, this number is repeated by hand
    // in the MontaChaveAcesso call of Rodo300. Change them in both places or the QR code will
    // point to another document.
    i.cCT = 12345678;
    i.natOp = "PRESTACAO DE SERVICO DE TRANSPORTE";
    i.serie = 1;
    i.nCT = 1001;
    i.dhEmi = kEmissao;
    i.tpImp = tiRetrato;
    i.tpEmis = teNormal;
    i.tpAmb = taProducao;
    i.procEmi = meAplicativoContribuinte;
    i.verProc = "Zentorix 1.0";
    i.cMunEnv = 3550308;
    i.xMunEnv = "SAO PAULO";
    i.UFEnv = "SP";
    i.modal = mtRodoviario;
    i.cMunIni = 3550308;
    i.xMunIni = "SAO PAULO";
    i.UFIni = "SP";
    i.cMunFim = 4106902;
    i.xMunFim = "CURITIBA";
    i.UFFim = "PR";
    i.indIEToma = ieContribuinte;

    TEmit& e = c.emit;
    // Punctuated here, while infRespTec and the key helpers hold the same CNPJ as bare digits. A
    // comparison between them has to look at the digits alone.
    e.CNPJ = "11.222.333/0001-81";
    e.IE = "123.456.789.012";
    e.xNome = "TRANSPORTADORA ZENTORIX LTDA";
    e.xFant = "ZENTORIX";
    e.enderEmit.xLgr = "AVENIDA PAULISTA";
    e.enderEmit.nro = "1500";
    e.enderEmit.xBairro = "BELA VISTA";
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = "SAO PAULO";
    e.enderEmit.CEP = 1310100;
    e.enderEmit.UF = "SP";
    e.enderEmit.fone = "(11) 3333-4444";

    c.vPrest.vTPrest = Currency(1500);
    c.vPrest.vRec = Currency(1500);
    // The components add up to the service total: 1200 + 300 = 1500, which is also the amount
    // receivable and the ICMS base. Each item is filled before the next is added, so no reference
    // is used after its list has grown.
    TCompCollectionItem& f = c.vPrest.Comp.AdicionaNovo();
    f.xNome = "FRETE VALOR";
    f.vComp = Currency(1200);
    TCompCollectionItem& p = c.vPrest.Comp.AdicionaNovo();
    p.xNome = "PEDAGIO";
    p.vComp = Currency(300);

    // SituTrib is set on the ICMS parent and CST inside the group, and here the two agree. The tax
    // follows from the total: 12 percent of 1500 is 180.
    c.imp.ICMS.SituTrib = cstIcms00;
    c.imp.ICMS.ICMS00.CST = cstIcms00;
    c.imp.ICMS.ICMS00.vBC = Currency(1500);
    c.imp.ICMS.ICMS00.pICMS = Currency(12);
    c.imp.ICMS.ICMS00.vICMS = Currency(180);
    c.imp.vTotTrib = Currency(180);

    c.infRespTec.CNPJ = "11222333000181";
    c.infRespTec.xContato = "Suporte Zentorix";
    c.infRespTec.email = "suporte@zentorix.com.br";
    c.infRespTec.fone = "1133334444";
    Assinatura(c);
}

}  // namespace

// The same n gives the same key on every call, so a test can rebuild an expected key from its
// number alone. For n = 1 the document number is 1 and the numeric code 87654320. The CNPJ is that
// of the sender in CTeExemplo, as if the sender had issued the invoices.
std::string ChaveNFeExemplo(int n) {
    return MontaChaveAcesso(35, "11444777000161", 55, 1, n, 1, 87654321 - n, kEmissao);
}

// Works like ChaveNFeExemplo but with model 57 and the carrier's own CNPJ, and the code counts
// upwards: n = 5 gives 11223349. The cases use different numbers for their references, so a key
// found in the wrong element can be traced to its source.
std::string ChaveCTeExemplo(int n) {
    return MontaChaveAcesso(35, "11222333000181", 57, 1, n, 1, 11223344 + n, kEmissao);
}

// Base for the model 57 cases: a road transport from Sao Paulo to Curitiba with sender, recipient,
// cargo and chavesNFe invoice keys. The caller owns the tree and may change it freely, since each
// call builds a new one.
std::unique_ptr<TCTe> CTeExemplo(int chavesNFe) {
    auto cte = std::make_unique<TCTe>();
    TCTe& c = *cte;
    c.infCTe.versao = 3.0;
    c.ide.mod = 57;
    c.ide.CFOP = 6353;
    c.ide.retira = rtNao;
    c.ide.toma03.toma = tmRemetente;
    // None of the fields assigned above is touched by Comum, so they survive this call.
    Comum(c);

    TCompl& k = c.compl_;
    k.xCaracAd = "ENTREGA RAPIDA";
    k.xEmi = "JOAO";
    // Holds a bare ampersand on purpose of content: XML text cannot carry one unescaped, so the
    // writer has to turn it into an entity.
    k.xObs = "Mercadoria fragil & sensivel";
    TObsContCollectionItem& o = k.ObsCont.AdicionaNovo();
    o.xCampo = "Pedido";
    o.xTexto = "PED-2024-001";

    TRem& r = c.rem;
    r.CNPJCPF = "11444777000161";
    r.IE = "111222333444";
    r.xNome = "REMETENTE INDUSTRIA SA";
    r.xFant = "REMETENTE";
    r.fone = "1144445555";
    Endereco(r.enderReme, 3550308, "SAO PAULO", "SP");
    r.email = "nfe@remetente.com.br";

    TDest& d = c.dest;
    // A punctuated CPF in a field that takes either document type; the sender above fills the same
    // kind of field with a bare CNPJ.
    d.CNPJCPF = "111.444.777-35";
    d.IE = "";
    d.xNome = "DESTINATARIO DA SILVA";
    d.fone = "4133334444";
    Endereco(d.enderDest, 4106902, "CURITIBA", "PR");

    TInfCTeNorm& n = c.infCTeNorm;
    n.infCarga.vCarga = Currency(25000);
    n.infCarga.proPred = "ELETRONICOS";
    TInfQCollectionItem& q = n.infCarga.infQ.AdicionaNovo();
    q.cUnid = umcKG;
    q.tpMed = "PESO BRUTO";
    // Uses four decimals, unlike the money values around it, so rounding to two would show up as
    // 1234.57.
    q.qCarga = Currency(1234.5678);
    // Keys are numbered from 1, so chavesNFe = 3 yields the keys of invoices 1, 2 and 3. With zero
    // or a negative count the loop does not run and the list stays empty.
    for (int i = 0; i < chavesNFe; ++i) {
        TInfNFeCollectionItem& nfe = n.infDoc.infNFe.AdicionaNovo();
        nfe.chave = ChaveNFeExemplo(i + 1);
    }
    n.rodo.RNTRC = "12345678";
    return cte;
}

// Base for the model 67 cases. It shares Comum with CTeExemplo but names a single customer in toma
// instead of sender and recipient, and describes a service in infServico instead of cargo.
std::unique_ptr<TCTe> CTeOSExemplo() {
    auto cte = std::make_unique<TCTe>();
    TCTe& c = *cte;
    c.infCTe.versao = 3.0;
    c.ide.mod = 67;
    c.ide.CFOP = 5357;
    c.ide.tpServ = tsTranspPessoas;
    Comum(c);
    c.ide.infPercurso.AdicionaNovo().UFPer = "SC";

    TToma& t = c.toma;
    t.CNPJCPF = "11444777000161";
    t.IE = "111222333444";
    t.xNome = "EMPRESA CONTRATANTE LTDA";
    t.fone = "1144445555";
    Endereco(t.enderToma, 3550308, "SAO PAULO", "SP");

    TInfCTeNorm& n = c.infCTeNorm;
    n.infServico.xDescServ = "TRANSPORTE DE PASSAGEIROS";
    n.infServico.qCarga = Currency(40);
    n.rodoOS.TAF = "123456789012";
    n.rodoOS.veic.placa = "ABC1D23";
    n.rodoOS.veic.RENAVAM = "123456789";
    n.rodoOS.veic.UF = "SP";
    n.rodoOS.infFretamento.tpFretamento = tfEventual;
    n.rodoOS.infFretamento.dhViagem = CodificaDataHora(2024, 3, 20, 7, 0, 0);
    // Both federal taxes are worked out on the 1500 service total: 0.65 percent gives 9.75 and 3
    // percent gives 45.
    c.imp.infTribFed.vPIS = Currency(9.75);
    c.imp.infTribFed.vCOFINS = Currency(45);
    return cte;
}

namespace {

constexpr const char* kV3 = "cte-3.00a";
// The 3.00 in this text is not the layout version of the documents: every row of kCasos that uses
// it names cte_v2.00.xsd.
constexpr const char* kV2 = "cte-3.00";

// The widest road case: it fills the optional groups around the base document, among them pickup
// orders, delivery window, paper invoices with their transport and cargo units, earlier documents,
// billing and new vehicles.
std::unique_ptr<TCTe> Rodo300() {
    auto c = CTeExemplo();
    c->infCTeNorm.rodo.occ.AdicionaNovo();
    // Index 0 is valid because the base document has no pickup orders, so the item just added is
    // the first. ObsFisco below relies on the same thing.
    TOccCollectionItem& o = c->infCTeNorm.rodo.occ[0];
    o.serie = "1";
    o.nOcc = 123;
    o.dEmi = CodificaData(2024, 3, 14);
    o.emiOcc.CNPJ = "11444777000161";
    o.emiOcc.IE = "111222333444";
    o.emiOcc.UF = "SP";
    c->infCTeNorm.seg.AdicionaNovo().respSeg = rsEmitente;  // 3.00 leaves seg out
    c->infCTeNorm.infCarga.vCargaAverb = Currency(25000);
    c->compl_.Entrega.TipoData = tdNaData;
    c->compl_.Entrega.comData.tpPer = tdNaData;
    c->compl_.Entrega.comData.dProg = CodificaData(2024, 3, 18);
    c->compl_.Entrega.TipoHora = thNoIntervalo;
    c->compl_.Entrega.noInter.tpHor = thNoIntervalo;
    // 1899-12-30 is day zero of a Delphi-style TDateTime, so these values hold a time of day only:
    // 08:00 is 8/24, about 0.333, and 17:30 is about 0.729.
    c->compl_.Entrega.noInter.hIni = CodificaDataHora(1899, 12, 30, 8, 0, 0);
    c->compl_.Entrega.noInter.hFim = CodificaDataHora(1899, 12, 30, 17, 30, 0);
    c->compl_.fluxo.xOrig = "SAO";
    c->compl_.fluxo.pass.AdicionaNovo().xPass = "REG";
    c->compl_.fluxo.xDest = "CWB";
    c->compl_.ObsFisco.AdicionaNovo();
    c->compl_.ObsFisco[0].xCampo = "Lei";
    c->compl_.ObsFisco[0].xTexto = "Isencao parcial";
    // The documents are one kind each: paper invoices here, NF-e in the others.
    c->infCTeNorm.infDoc.infNFe.Clear();
    TInfNFCollectionItem& nf = c->infCTeNorm.infDoc.infNF.AdicionaNovo();
    nf.mod = mnf01;
    nf.serie = "1";
    nf.nDoc = "4567";
    nf.dEmi = CodificaData(2024, 3, 10);
    nf.vBC = Currency(1000);
    nf.vICMS = Currency(180);
    nf.vProd = Currency(1000);
    nf.vNF = Currency(1000);
    nf.nCFOP = 5102;
    nf.nPeso = Currency(12.5);
    // The first invoice nests its cargo unit inside a transport unit, while nf2 below attaches one
    // directly. The two paths fill different lists of the invoice, so each needs its own example.
    TinfUnidTranspCollectionItem& ut = nf.infUnidTransp.AdicionaNovo();
    ut.tpUnidTransp = utrRodoviarioReboque;
    ut.idUnidTransp = "ABC1234";
    ut.lacUnidTransp.AdicionaNovo().nLacre = "L1";
    TinfUnidCargaCollectionItem& uc = ut.infUnidCarga.AdicionaNovo();
    uc.tpUnidCarga = ucaPallet;
    uc.idUnidCarga = "PAL01";
    uc.qtdRat = 2.5;
    ut.qtdRat = 7.25;
    TInfNFCollectionItem& nf2 = c->infCTeNorm.infDoc.infNF.AdicionaNovo();
    nf2.mod = mnf04;
    nf2.serie = "2";
    nf2.nDoc = "4568";
    nf2.dEmi = CodificaData(2024, 3, 11);
    nf2.nCFOP = 5102;
    TinfUnidCargaCollectionItem& direta = nf2.infUnidCarga.AdicionaNovo();
    direta.tpUnidCarga = ucaContainer;
    direta.idUnidCarga = "CONT99";
    direta.lacUnidCarga.AdicionaNovo().nLacre = "L9";
    // One earlier carrier with two document groups: the first holds a paper document, the second
    // an electronic key. They are separate idDocAnt items, not two lists in one item.
    TEmiDocAntCollectionItem& ea = c->infCTeNorm.docAnt.emiDocAnt.AdicionaNovo();
    ea.CNPJCPF = "11444777000161";
    ea.IE = "111222333444";
    ea.UF = "SP";
    ea.xNome = "TRANSPORTADORA ANTERIOR";
    TIdDocAntCollectionItem& ida = ea.idDocAnt.AdicionaNovo();
    TIdDocAntPapCollectionItem& pap = ida.idDocAntPap.AdicionaNovo();
    pap.tpDoc = daATRE;
    pap.serie = "1";
    pap.nDoc = "321";
    pap.dEmi = CodificaData(2024, 3, 1);
    ea.idDocAnt.AdicionaNovo().idDocAntEle.AdicionaNovo().chCTe = ChaveCTeExemplo(5);
    c->infCTeNorm.cobr.fat.nFat = "FAT-1";
    c->infCTeNorm.cobr.fat.vOrig = Currency(1500);
    // The bill has no discount, so the original and net values match, and the single instalment
    // below covers all 1500.
    c->infCTeNorm.cobr.fat.vLiq = Currency(1500);
    TDupCollectionItem& dup = c->infCTeNorm.cobr.dup.AdicionaNovo();
    dup.nDup = "001";
    dup.dVenc = CodificaData(2024, 4, 15);
    dup.vDup = Currency(1500);
    TVeicNovosCollectionItem& vn = c->infCTeNorm.veicNovos.AdicionaNovo();
    vn.chassi = "9BWZZZ377VT004251";
    vn.cCor = "01";
    vn.xCor = "BRANCO";
    vn.cMod = "123456";
    vn.vUnit = Currency(80000);
    vn.vFrete = Currency(500);
    // The note and the indGlobalizado flag below belong together although they sit in different
    // branches of the tree.
    c->infCTeNorm.infGlobalizado.xObs = "Procedimento globalizado do mes";
    c->ide.indGlobalizado = iuzSim;
    c->autXML.AdicionaNovo().CNPJCPF = "11444777000161";  // the sender's: dropped
    c->autXML.AdicionaNovo().CNPJCPF = "84226100000120";
    // Rebuilds the key of this very document from the values Comum assigns, and tpAmb=1 matches
    // its production setting. The ampersand is plain here because this is a field value, not XML;
    // CTe40Exemplo has to write it escaped.
    c->infCTeSupl.qrCodCTe = "https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=" +
                             MontaChaveAcesso(35, "11222333000181", 57, 1, 1001, 1, 12345678,
                                              kEmissao) +
                             "&tpAmb=1";
    return c;
}

// Turns a finished document into a 2.00 one by replacing versao and adding the road and insurance
// data of that layout. Run it after the base builder, which would otherwise set versao, and only
// once per document: the seal, toll voucher and insurance entries are appended, so a second call
// would double them.
void Versao200(TCTe& c) {
    c.infCTe.versao = 2.0;
    c.ide.forPag = fpAPagar;
    c.ide.refCTE = "";
    c.infCTeNorm.rodo.dPrev = CodificaData(2024, 3, 18);
    c.infCTeNorm.rodo.CIOT = "123456789012";
    c.infCTeNorm.rodo.lacRodo.AdicionaNovo().nLacre = "LACRE-01";
    TValePedCollectionItem& v = c.infCTeNorm.rodo.valePed.AdicionaNovo();
    v.CNPJForn = "84226100000120";
    v.nCompra = "998877";
    v.vValePed = Currency(35.5);
    TSegCollectionItem& s = c.infCTeNorm.seg.AdicionaNovo();
    s.respSeg = rsRemetente;
    s.xSeg = "SEGURADORA XYZ";
    s.nApol = "AP123";
    s.nAver = "00000000000000000321";
    s.vCarga = Currency(25000);
}

// Part-load counterpart of Rodo200Lotacao: the same 2.00 data with lota set to no, and neither
// vehicle nor driver.
std::unique_ptr<TCTe> Rodo200Fracionada() {
    auto c = CTeExemplo();
    Versao200(*c);
    c->infCTeNorm.rodo.lota = ltNao;
    return c;
}

std::unique_ptr<TCTe> Rodo200Lotacao() {
    auto c = CTeExemplo();
    Versao200(*c);
    TRodo& r = c->infCTeNorm.rodo;
    r.lota = ltSim;
    // Full load brings the vehicle and driver details. tpProp says the vehicle belongs to a third
    // party, which is why the owner group prop is filled too; owner and driver share one CPF.
    TVeicCollectionItem& v = r.veic.AdicionaNovo();
    v.cInt = "V1";
    v.RENAVAM = "123456789";
    v.placa = "ABC1234";
    v.tara = 8000;
    v.capKG = 20000;
    v.capM3 = 90;
    v.tpProp = tpTerceiro;
    v.tpVeic = tvTracao;
    v.tpRod = rodTruck;
    v.tpCar = carBau;
    v.UF = "SP";
    v.prop.CNPJCPF = "11144477735";
    v.prop.RNTRC = "87654321";
    v.prop.xNome = "CAMINHONEIRO AUTONOMO";
    v.prop.IE = "ISENTO";
    v.prop.UF = "SP";
    v.prop.tpProp = tpvTACIndependente;
    TMotoCollectionItem& m = r.moto.AdicionaNovo();
    m.xNome = "MOTORISTA DA SILVA";
    m.CPF = "11144477735";
    // The dangerous goods entry names the product, risk class and packing group. Aereo fills the
    // same list with another choice of fields.
    TPeriCollectionItem& p = c->infCTeNorm.peri.AdicionaNovo();
    p.nONU = "1203";
    p.xNomeAE = "GASOLINA";
    p.xClaRisco = "3";
    p.grEmb = "II";
    p.qTotProd = "1000 L";
    p.qVolTipo = "5 TAMBORES";
    return c;
}

std::unique_ptr<TCTe> CTeOSFretamento() {
    return CTeOSExemplo();
}

// Starts from the passenger document and turns it into a transport of valuables. What is not
// reassigned, such as the vehicle in rodoOS and the service quantity, is inherited.
std::unique_ptr<TCTe> CTeOSValores() {
    auto c = CTeOSExemplo();
    c->ide.tpServ = tsTranspValores;
    c->ide.modal = mtRodoviario;
    c->infCTeNorm.infServico.xDescServ = "TRANSPORTE DE VALORES";
    c->infCTeNorm.refCTeCanc = ChaveCTeExemplo(9);
    // Assigning a fresh object resets the whole group, so the PIS and COFINS values from
    // CTeOSExemplo do not leak into this case.
    c->imp.infTribFed = TinfTribFed();
    c->infCTeNorm.seg.AdicionaNovo().respSeg = rsEmitente;
    TinfDocRefCollectionItem& d = c->infCTeNorm.infDocRef.AdicionaNovo();
    d.nDoc = "123";
    d.serie = "1";
    d.dEmi = CodificaData(2024, 3, 10);
    d.vDoc = Currency(50000);
    return c;
}

// The normal group filled by CTeExemplo stays in the tree beside infCteComp, so tpCTe is what
// marks this document as a complement. Anulacao works the same way with infCteAnu.
std::unique_ptr<TCTe> Complemento() {
    auto c = CTeExemplo();
    c->ide.tpCTe = tcComplemento;
    c->infCteComp.chCTe = ChaveCTeExemplo(7);
    return c;
}

std::unique_ptr<TCTe> Anulacao() {
    auto c = CTeExemplo();
    c->ide.tpCTe = tcAnulacao;
    c->infCteAnu.chCte = ChaveCTeExemplo(8);
    c->infCteAnu.dEmi = CodificaData(2024, 3, 14);
    return c;
}

// Shared frame of the substitution cases: it sets the type and the key being replaced, then lets
// ramo fill the one alternative under test. ramo is a plain function pointer, so the lambdas
// passed in must not capture anything, and it is called without a null check.
std::unique_ptr<TCTe> Substituto(void (*ramo)(TInfCteSub&)) {
    auto c = CTeExemplo();
    c->ide.tpCTe = tcSubstituto;
    TInfCteSub& s = c->infCTeNorm.infCteSub;
    s.chCte = ChaveCTeExemplo(3);
    ramo(s);
    return c;
}

std::unique_ptr<TCTe> SubstitutoRefNFe() {
    return Substituto([](TInfCteSub& s) {
        s.tomaICMS.refNFe = ChaveNFeExemplo(40);
        // Only this branch also flags a change of the paying party; the other substitution cases
        // leave the field at its default.
        s.indAlteraToma = iuzSim;
    });
}

std::unique_ptr<TCTe> SubstitutoRefNF() {
    return Substituto([](TInfCteSub& s) {
        TRefNF& r = s.tomaICMS.refNF;
        r.CNPJCPF = "11444777000161";
        r.mod = "01";
        r.serie = 1;
        r.nro = 555;
        r.valor = Currency(1500);
        r.dEmi = CodificaData(2024, 3, 1);
    });
}

std::unique_ptr<TCTe> SubstitutoRefCte() {
    return Substituto([](TInfCteSub& s) { s.tomaICMS.refCte = ChaveCTeExemplo(4); });
}

std::unique_ptr<TCTe> SubstitutoRefCteAnu() {
    return Substituto([](TInfCteSub& s) { s.refCteAnu = ChaveCTeExemplo(6); });
}

std::unique_ptr<TCTe> Substituto200NaoICMS() {
    // Puts the cancellation key inside tomaNaoICMS, whereas SubstitutoRefCteAnu puts the same key
    // directly in infCteSub. Versao200 then runs on the finished document.
    auto c = Substituto([](TInfCteSub& s) { s.tomaNaoICMS.refCteAnu = ChaveCTeExemplo(6); });
    Versao200(*c);
    return c;
}

// Changes modal and fills the air group; the road data from the base remains in the tree, as it
// does in the other non-road cases below.
std::unique_ptr<TCTe> Aereo() {
    auto c = CTeExemplo();
    c->ide.modal = mtAereo;
    TAereo& a = c->infCTeNorm.aereo;
    a.nMinu = 123;
    a.nOCA = "12345678901";
    a.dPrevAereo = CodificaData(2024, 3, 16);
    a.tarifa.CL = "G";
    a.tarifa.cTar = "A1";
    a.tarifa.vTar = Currency(850);
    a.natCarga.xDime = "120X080X050";
    // Two handling codes, so the list is written with more than one entry.
    a.natCarga.cInfManu.AdicionaNovo().cInfManu = imCargaLiquida;
    a.natCarga.cInfManu.AdicionaNovo().cInfManu = imCargaSensivelTemperatura;
    TPeriCollectionItem& p = c->infCTeNorm.peri.AdicionaNovo();
    p.nONU = "3480";
    p.qTotEmb = "2 CAIXAS";
    p.qTotProd = "5";
    // The air case gives the amount as a bare number plus this unit, while the road case writes
    // the unit into qTotProd itself, as in 1000 L.
    p.uniAP = uaKG;
    return c;
}

// Covers three containers: one with a paper invoice, one with an invoice key and one with no
// documents at all.
std::unique_ptr<TCTe> Aquaviario() {
    auto c = CTeExemplo();
    c->ide.modal = mtAquaviario;
    TAquav& a = c->infCTeNorm.aquav;
    a.vPrest = Currency(1500);
    // A quarter of the service value above: 25 percent of 1500 is 375.
    a.vAFRMM = Currency(375);
    a.xNavio = "NAVIO ESTRELA";
    a.balsa.AdicionaNovo().xBalsa = "BALSA 1";
    a.nViag = "1001";
    a.direc = drSul;
    a.irin = "PP1234";
    a.tpNav = navCabotagem;
    TdetContCollectionItem& d = a.detCont.AdicionaNovo();
    d.nCont = "MSKU1234567";
    d.lacre.AdicionaNovo().nLacre = "S1";
    d.lacre.AdicionaNovo().nLacre = "S2";
    TInfNFAquavCollectionItem& nf = d.infDoc.infNF.AdicionaNovo();
    nf.serie = "1";
    nf.nDoc = "4567";
    nf.unidRat = 1.5;
    TdetContCollectionItem& d2 = a.detCont.AdicionaNovo();
    d2.nCont = "MSKU2345678";
    TInfNFeAquavCollectionItem& nfe = d2.infDoc.infNFe.AdicionaNovo();
    nfe.chave = ChaveNFeExemplo(1);
    nfe.unidRat = 2;
    a.detCont.AdicionaNovo().nCont = "MSKU7654321";  // no documents: no infDoc
    return c;
}

// Mutual traffic case: the origin railway issues the document and the destination railway answers
// for the freight, so another railway is listed in ferroEnv.
std::unique_ptr<TCTe> Ferroviario() {
    auto c = CTeExemplo();
    c->ide.modal = mtFerroviario;
    TFerrov& f = c->infCTeNorm.ferrov;
    f.tpTraf = ttMutuo;
    f.trafMut.respFat = rfFerroviaDestino;
    f.trafMut.ferrEmi = rfFerroviaOrigem;
    f.fluxo = "FLX123";
    f.idTrem = "TREM01";
    f.vFrete = Currency(3000);
    TFerroEnvCollectionItem& e = f.ferroEnv.AdicionaNovo();
    e.CNPJ = "84226100000120";
    e.cInt = "F1";
    e.IE = "999888777666";
    e.xNome = "FERROVIA PARCEIRA SA";
    e.enderFerro.xLgr = "RUA DOS TRILHOS";
    e.enderFerro.nro = "5";
    e.enderFerro.xBairro = "ESTACAO";
    e.enderFerro.cMun = 4106902;
    e.enderFerro.xMun = "CURITIBA";
    e.enderFerro.CEP = 80000000;
    e.enderFerro.UF = "PR";
    f.ferroEnv.AdicionaNovo();  // neither CNPJ nor name: skipped
    TDetVagCollectionItem& v = f.detVag.AdicionaNovo();
    v.nVag = 12345678;
    v.cap = Currency(80);
    v.tpVag = "HFE";
    v.pesoR = Currency(60);
    v.pesoBC = Currency(62);
    return c;
}

std::unique_ptr<TCTe> Dutoviario() {
    auto c = CTeExemplo();
    c->ide.modal = mtDutoviario;
    // Needs all four decimals; rounded to two, the tariff would become 0.12.
    c->infCTeNorm.duto.vTar = Currency(0.1234);
    c->infCTeNorm.duto.dIni = CodificaData(2024, 3, 15);
    c->infCTeNorm.duto.dFim = CodificaData(2024, 3, 20);
    return c;
}

std::unique_ptr<TCTe> Multimodal() {
    auto c = CTeExemplo();
    c->ide.modal = mtMultimodal;
    TMultimodal& m = c->infCTeNorm.multimodal;
    m.COTM = "COTM-123";
    m.indNegociavel = inNegociavel;
    m.xSeg = "SEGURADORA XYZ";
    m.CNPJ = "84226100000120";
    m.nApol = "AP1";
    m.nAver = "AV1";
    // Links the CT-e of another leg through its key, in infServVinc and not inside the multimodal
    // group.
    c->infCTeNorm.infServVinc.infCTeMultimodal.AdicionaNovo().chCTeMultimodal =
        ChaveCTeExemplo(11);
    return c;
}

// One builder for all the ICMS cases, instantiated per tax situation in kCasos. Every group below
// is filled whatever S is, and ICMS00 is still there from Comum, so a writer that picks the wrong
// group gives visibly different output.
template <TdfeSituacaoTributariaICMS S>
std::unique_ptr<TCTe> ICMS() {
    auto c = CTeExemplo();
    TICMS& i = c->imp.ICMS;
    i.SituTrib = S;
    // The values are positional and follow the member order of the group. A 10 percent reduction
    // takes the base from 1500 to 1350, and 12 percent of that is 162.
    i.ICMS20 = {cstIcms20, Currency(10), Currency(1350), Currency(12), Currency(162)};
    // Takes S itself because this group serves several codes: the table instantiates it for 40, 41
    // and 51.
    i.ICMS45.CST = S;
    i.ICMS60 = {cstIcms60, Currency(1500), Currency(180), Currency(12), Currency(5)};
    i.ICMS90 = {cstIcms90, Currency(0), Currency(1500), Currency(12), Currency(180), Currency(0)};
    // Same arithmetic with a 5 percent reduction: 1500 becomes 1425, and 12 percent of that is
    // 171.
    i.ICMSOutraUF = {cstIcms90, Currency(5), Currency(1425), Currency(12), Currency(171)};
    i.ICMSSN.indSN = 1;
    return c;
}

// Splits the tax between states on a base of 1500. The poverty fund takes 2 percent, 30, and the
// gap between the 18 and 12 percent rates gives 90, all of it for the destination state and
// nothing for the origin.
std::unique_ptr<TCTe> ICMSUFFim() {
    auto c = CTeExemplo();
    TICMSUFFim& u = c->imp.ICMSUFFim;
    u.vBCUFFim = Currency(1500);
    u.pFCPUFFim = Currency(2);
    u.pICMSUFFim = Currency(18);
    u.pICMSInter = Currency(12);
    u.vFCPUFFim = Currency(30);
    u.vICMSUFFim = Currency(90);
    u.vICMSUFIni = Currency(0);
    return c;
}

// Replaces the Brazilian identification and location of the recipient with foreign data. Street,
// number and district still come from Endereco, and the end of the trip stays in Curitiba.
std::unique_ptr<TCTe> Estrangeiro() {
    auto c = CTeExemplo();
    TDest& d = c->dest;
    d.CNPJCPF = "";
    d.xNome = "CLIENTE DEL PARAGUAY SA";
    d.enderDest.cPais = 5860;
    d.enderDest.xPais = "PARAGUAI";
    d.enderDest.cMun = 0;
    d.enderDest.xMun = "ASUNCION";
    d.enderDest.UF = "";
    d.enderDest.CEP = 0;
    return c;
}

std::unique_ptr<TCTe> Toma4() {
    auto c = CTeExemplo();
    // The payer is a fourth party with its own registration and address, so toma4 carries full
    // details. The toma03 value set by CTeExemplo remains beside it.
    TToma4& t = c->ide.toma4;
    t.toma = tmOutros;
    t.CNPJCPF = "84226100000120";
    t.IE = "ISENTO";
    t.xNome = "TOMADOR TERCEIRO LTDA";
    t.xFant = "TERCEIRO";
    t.fone = "1155556666";
    Endereco(t.enderToma, 3304557, "RIO DE JANEIRO", "RJ");
    t.email = "fiscal@terceiro.com.br";
    c->exped.CNPJCPF = "84226100000120";
    c->exped.xNome = "EXPEDIDOR LTDA";
    Endereco(c->exped.enderExped, 3550308, "SAO PAULO", "SP");
    c->receb.CNPJCPF = "11144477735";
    c->receb.xNome = "RECEBEDOR";
    Endereco(c->receb.enderReceb, 4106902, "CURITIBA", "PR");
    c->ide.tpAmb = taHomologacao;
    return c;
}

// Contingency issue: besides tpEmis it needs the moment contingency began and a written reason. It
// began at 09:00, before the 10:20:30 issue time from Comum. The invoice keys give way to one
// document of another kind.
std::unique_ptr<TCTe> FSDA() {
    auto c = CTeExemplo();
    c->infCTeNorm.infDoc.infNFe.Clear();
    TInfOutrosCollectionItem& ou = c->infCTeNorm.infDoc.infOutros.AdicionaNovo();
    ou.tpDoc = tdOutros;
    ou.descOutros = "DECLARACAO";
    ou.nDoc = "77";
    ou.dEmi = CodificaData(2024, 3, 12);
    ou.vDocFisc = Currency(10);
    c->ide.tpEmis = teFSDA;
    c->ide.dhCont = CodificaDataHora(2024, 3, 15, 9, 0, 0);
    c->ide.xJust = "Falha de comunicacao com a SEFAZ autorizadora";
    return c;
}

std::unique_ptr<TCTe> FSDA200() {
    auto c = FSDA();
    Versao200(*c);
    return c;
}

// A component stated at 0.00 and the offsets of a document issued elsewhere, kept as they are.
std::unique_ptr<TCTe> ComponenteZeroEFusos() {
    auto c = FSDA();
    // Adding zero keeps the total right, 1200 + 300 + 0 = 1500, so the case turns only on whether
    // the component itself is kept.
    TCompCollectionItem& z = c->vPrest.Comp.AdicionaNovo();
    z.xNome = "PEDAGIO ISENTO";
    z.vComp = Currency(0);
    // The two offsets differ from each other, so one used in place of the other would be noticed.
    c->ide.dhEmiFuso = "-02:00";
    c->ide.dhContFuso = "+00:00";
    return c;
}

// Each row holds a label, a builder, one of the two package names and the schema for the
// document's root. Builders are stored as function pointers, so nothing is built until a row is
// called. The schema must match the builder: those that pass through Versao200 go with
// cte_v2.00.xsd, those based on CTeOSExemplo with cteOS_v3.00.xsd.
const CasoCTe kCasos[] = {
    {"rodoviario 3.00", Rodo300, kV3, "cte_v3.00.xsd"},
    {"componente 0.00 e fusos lidos", ComponenteZeroEFusos, kV3, "cte_v3.00.xsd"},
    {"rodoviario 2.00 fracionada", Rodo200Fracionada, kV2, "cte_v2.00.xsd"},
    {"rodoviario 2.00 lotacao", Rodo200Lotacao, kV2, "cte_v2.00.xsd"},
    {"CT-e OS fretamento", CTeOSFretamento, kV3, "cteOS_v3.00.xsd"},
    {"CT-e OS valores", CTeOSValores, kV3, "cteOS_v3.00.xsd"},
    {"complemento", Complemento, kV3, "cte_v3.00.xsd"},
    {"anulacao", Anulacao, kV3, "cte_v3.00.xsd"},
    {"substituto refNFe", SubstitutoRefNFe, kV3, "cte_v3.00.xsd"},
    {"substituto refNF", SubstitutoRefNF, kV3, "cte_v3.00.xsd"},
    {"substituto refCte", SubstitutoRefCte, kV3, "cte_v3.00.xsd"},
    {"substituto refCteAnu", SubstitutoRefCteAnu, kV3, "cte_v3.00.xsd"},
    {"substituto 2.00 tomaNaoICMS", Substituto200NaoICMS, kV2, "cte_v2.00.xsd"},
    {"aereo perigoso", Aereo, kV3, "cte_v3.00.xsd"},
    {"aquaviario conteineres", Aquaviario, kV3, "cte_v3.00.xsd"},
    {"ferroviario", Ferroviario, kV3, "cte_v3.00.xsd"},
    {"dutoviario", Dutoviario, kV3, "cte_v3.00.xsd"},
    {"multimodal", Multimodal, kV3, "cte_v3.00.xsd"},
    {"ICMS20", ICMS<cstIcms20>, kV3, "cte_v3.00.xsd"},
    {"ICMS45 40", ICMS<cstIcms40>, kV3, "cte_v3.00.xsd"},
    {"ICMS45 41", ICMS<cstIcms41>, kV3, "cte_v3.00.xsd"},
    {"ICMS45 51", ICMS<cstIcms51>, kV3, "cte_v3.00.xsd"},
    {"ICMS60", ICMS<cstIcms60>, kV3, "cte_v3.00.xsd"},
    {"ICMS90", ICMS<cstIcms90>, kV3, "cte_v3.00.xsd"},
    {"ICMSOutraUF", ICMS<cstIcmsOutraUF>, kV3, "cte_v3.00.xsd"},
    {"ICMSSN", ICMS<cstIcmsSN>, kV3, "cte_v3.00.xsd"},
    {"ICMSUFFim", ICMSUFFim, kV3, "cte_v3.00.xsd"},
    {"estrangeiro", Estrangeiro, kV3, "cte_v3.00.xsd"},
    {"toma4 homologacao", Toma4, kV3, "cte_v3.00.xsd"},
    {"FS-DA", FSDA, kV3, "cte_v3.00.xsd"},
    {"FS-DA 2.00", FSDA200, kV2, "cte_v2.00.xsd"},
};

}  // namespace

// The span points into a static table, so it stays valid for the whole run and callers need not
// copy it.
std::span<const CasoCTe> CasosCTe() {
    return kCasos;
}

}  // namespace zx::fiscal::cte

namespace zx::fiscal::cte {

namespace {

// The key of the 4.00 document is built from this value, while its dhEmi element repeats the same
// moment as text. Change both together.
const TDateTime kEmissao40 = CodificaDataHora(2024, 5, 20, 9, 30, 0);

// Writes one party element. documento comes in as ready markup, so the caller chooses between CNPJ
// and CPF, and an empty ie drops the IE element altogether. Nothing is escaped, so the arguments
// must already be valid XML text. cep is a string here, which keeps its leading zero.
std::string Parte(const char* grupo, const char* documento, const char* ie, const char* nome,
                  const char* endereco, const char* xLgr, int cMun, const char* xMun,
                  const char* cep, const char* uf) {
    std::string g = grupo, e = endereco;
    return "<" + g + ">" + documento + (*ie ? "<IE>" + std::string(ie) + "</IE>" : "") +
           "<xNome>" + nome + "</xNome><" + e + "><xLgr>" + xLgr +
           "</xLgr><nro>10</nro><xBairro>CENTRO</xBairro><cMun>" + std::to_string(cMun) +
           "</cMun><xMun>" + xMun + "</xMun><CEP>" + cep + "</CEP><UF>" + uf + "</UF></" + e +
           "></" + g + ">";
}

}  // namespace

// Produces the text of a 4.00 document with no signature, plus its key. tipo switches the
// transport mode or replaces the normal group with complement references; icms, when given,
// replaces the default tax group as raw markup. Elements are appended in schema order, so new ones
// must go in at their proper place.
CTe40 CTe40Exemplo(TipoCTe40 tipo, const std::string& icms) {
    const bool multimodal = tipo == TipoCTe40::Multimodal;
    const bool complemento = tipo == TipoCTe40::Complemento;
    CTe40 r;
    // State, series, number, issue type and code appear again as literals in the ide block below
    // and have to stay equal to these arguments.
    r.chave = MontaChaveAcesso(35, "11222333000181", 57, 1, 4001, 1, 40404040, kEmissao40);
    // The last digit of an access key is its check digit, which the layout also wants on its own
    // in cDV.
    const std::string cDV(1, r.chave.back());
    std::string x = "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte versao=\"4.00\" Id=\"CTe" +
                    r.chave + "\">";
    x += "<ide><cUF>35</cUF><cCT>40404040</cCT><CFOP>6353</CFOP>"
         "<natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp><mod>57</mod><serie>1</serie>"
         "<nCT>4001</nCT><dhEmi>2024-05-20T09:30:00-03:00</dhEmi><tpImp>1</tpImp>"
         "<tpEmis>1</tpEmis><cDV>" +
         cDV + "</cDV><tpAmb>1</tpAmb><tpCTe>" + (complemento ? "1" : "0") +
         "</tpCTe><procEmi>0</procEmi><verProc>TRANSPSYS 4.0</verProc>"
         "<cMunEnv>3550308</cMunEnv><xMunEnv>SAO PAULO</xMunEnv><UFEnv>SP</UFEnv><modal>" +
         (multimodal ? "06" : "01") +
         "</modal><tpServ>0</tpServ><cMunIni>3550308</cMunIni><xMunIni>SAO PAULO</xMunIni>"
         "<UFIni>SP</UFIni><cMunFim>4106902</cMunFim><xMunFim>CURITIBA</xMunFim><UFFim>PR</UFFim>"
         "<retira>1</retira><indIEToma>1</indIEToma><toma3><toma>0</toma></toma3></ide>";
    x += "<compl><xObs>CARGA PALETIZADA</xObs></compl>";
    x += "<emit><CNPJ>11222333000181</CNPJ><IE>123456789012</IE>"
         "<xNome>TRANSPORTADORA ZENTORIX LTDA</xNome><xFant>ZENTORIX</xFant><enderEmit>"
         "<xLgr>AVENIDA PAULISTA</xLgr><nro>1500</nro><xBairro>BELA VISTA</xBairro>"
         "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01310100</CEP><UF>SP</UF>"
         "<fone>1133334444</fone></enderEmit><CRT>3</CRT></emit>";
    x += Parte("rem", "<CNPJ>11444777000161</CNPJ>", "111222333444", "REMETENTE INDUSTRIA SA",
               "enderReme", "RUA DA INDUSTRIA", 3550308, "SAO PAULO", "01001000", "SP");
    x += Parte("dest", "<CPF>11144477735</CPF>", "", "DESTINATARIO DA SILVA", "enderDest",
               "RUA XV DE NOVEMBRO", 4106902, "CURITIBA", "80020310", "PR");
    // The parts match the total, 1000.00 + 234.50 = 1234.50, and the bill further down repeats
    // that amount.
    x += "<vPrest><vTPrest>1234.50</vTPrest><vRec>1234.50</vRec>"
         "<Comp><xNome>FRETE PESO</xNome><vComp>1000.00</vComp></Comp>"
         "<Comp><xNome>PEDAGIO</xNome><vComp>234.50</vComp></Comp></vPrest>";
    // The default group charges 12 percent of 1234.50, which is 148.14. vTotTrib keeps that figure
    // even when the caller supplies another group.
    x += "<imp><ICMS>" +
         (icms.empty() ? std::string("<ICMS00><CST>00</CST><vBC>1234.50</vBC><pICMS>12.00</pICMS>"
                                     "<vICMS>148.14</vICMS></ICMS00>")
                       : icms) +
         "</ICMS><vTotTrib>148.14</vTotTrib></imp>";
    if (complemento) {
        // Two references, so the repeated element is covered. This branch replaces infCTeNorm
        // completely, which leaves a complement without cargo, invoices, transport mode data or
        // billing.
        for (int n : {7, 8})
            x += "<infCteComp><chCTe>" + ChaveCTeExemplo(n) + "</chCTe></infCteComp>";
    } else {
        x += "<infCTeNorm><infCarga><vCarga>25000.00</vCarga><proPred>ELETRONICOS</proPred>"
             "<infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>1234.5678</qCarga></infQ>"
             "<vCargaAverb>25000.00</vCargaAverb></infCarga><infDoc>";
        for (int n : {1, 2})
            x += "<infNFe><chave>" + ChaveNFeExemplo(n) + "</chave></infNFe>";
        x += "</infDoc><infModal versaoModal=\"4.00\">";
        // Has to agree with the modal code written in ide: 06 goes with the multimodal group, 01
        // with the road group.
        x += multimodal ? "<multimodal><COTM>1234567890</COTM><indNegociavel>1</indNegociavel>"
                          "<seg><infSeg><xSeg>SEGURADORA BRASIL</xSeg><CNPJ>11444777000161</CNPJ>"
                          "</infSeg><nApol>APOL-77</nApol><nAver>AVER-1</nAver></seg></multimodal>"
                        : "<rodo><RNTRC>12345678</RNTRC></rodo>";
        x += "</infModal><cobr><fat><nFat>FAT-4001</nFat><vOrig>1234.50</vOrig>"
             "<vLiq>1234.50</vLiq></fat><dup><nDup>001</nDup><dVenc>2024-06-20</dVenc>"
             "<vDup>1234.50</vDup></dup></cobr></infCTeNorm>";
    }
    x += "<infRespTec><CNPJ>11444777000161</CNPJ><xContato>SUPORTE TRANSPSYS</xContato>"
         "<email>suporte@transpsys.com.br</email><fone>1144445555</fone></infRespTec>";
    // The ampersand is written as an entity because this is XML text already; a parser gives back
    // the plain address.
    x += "</infCte><infCTeSupl><qrCodCTe>https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=" +
         r.chave + "&amp;tpAmb=1</qrCodCTe></infCTeSupl></CTe>";
    r.xml = std::move(x);
    return r;
}

// Wraps a document in cteProc with a fixed authorisation protocol. The key is passed separately
// and not compared with the document, so the caller must hand over the one that belongs to it. The
// document text itself is inserted unchanged, which matters for a signature made over it.
std::string CTeProc40(const std::string& assinado, const std::string& chave) {
    std::string cte = assinado;
    const size_t declaracao = cte.find("?>");
    // An XML declaration may stand only at the very start of a document, so the inner one must go
    // before wrapping. The rfind call with position 0 tests just the prefix. For a text starting
    // with <?xml version="1.0"?> the closing mark is found at index 19 and 21 characters are
    // removed; without a closing mark nothing is cut.
    if (cte.rfind("<?", 0) == 0 && declaracao != std::string::npos)
        cte.erase(0, declaracao + 2);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">" +
           cte +
           "<protCTe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP-CTe-4.00</verAplic>"
           "<chCTe>" +
           chave +
           "</chCTe><dhRecbto>2024-05-20T09:31:05-03:00</dhRecbto><nProt>135240004001001</nProt>"
           "<digVal>C2lrW+2ePHM3xvhrBOi8wFXW7Vw=</digVal><cStat>100</cStat>"
           "<xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe></cteProc>";
}

}  // namespace zx::fiscal::cte
