/*
 * Builds manifests with fixed data for the tests, along with the access keys they refer to.
 * MDFeExemplo fills a base road manifest, and each other builder calls it and then adds to or
 * changes the result. Every call creates a new object that the caller owns, so a test can alter
 * its copy without affecting another. The variants reach the base's unloading municipality and
 * CT-e by index 0, so the base has to keep creating both. What the base sets for road transport
 * stays in place in the air, water and rail variants, which switch ide.modal and fill their own
 * group.
 */
#include "fiscal/mdfe/mdfe_exemplo.h"

#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal::mdfe {

namespace {
// Shared by the keys and by ide.dhEmi, so the year and month inside a key agree with the
// manifest's emission date.
const TDateTime kEmissao = CodificaDataHora(2019, 5, 10, 14, 30, 0);
}

// A CT-e (model 57) issued by the manifest's own company. The numeric code moves with n, so n = 1
// gives 11223345 and different numbers give different keys.
std::string ChaveCTeDoMDFe(int n) {
    return MontaChaveAcesso(35, "11222333000181", 57, 1, n, 1, 11223344 + n, kEmissao);
}
// An NF-e (model 55) from a second company, the shipper's side. Here the code goes down as n
// rises: n = 1 gives 87654320.
std::string ChaveNFeDoMDFe(int n) {
    return MontaChaveAcesso(35, "11444777000161", 55, 1, n, 1, 87654321 - n, kEmissao);
}
// Model 58 again, but under the second company's CNPJ, so it cannot be mistaken for the manifest
// that carries it. For n = 9 the code is 12121221.
std::string ChaveMDFeTransportado(int n) {
    return MontaChaveAcesso(35, "11444777000161", 58, 1, n, 1, 12121212 + n, kEmissao);
}

std::unique_ptr<TMDFe> MDFeExemplo() {
    auto mdfe = std::make_unique<TMDFe>();
    TMDFe& m = *mdfe;
    m.infMDFe.versao = 3.0;
    TIde& i = m.ide;
    i.cUF = 35;
    i.tpAmb = taHomologacao;
    i.tpEmit = teTransportadora;
    i.mod = "58";
    i.serie = 1;
    i.nMDF = 101;
    i.cMDF = 12345678;
    i.modal = moRodoviario;
    i.dhEmi = kEmissao;
    i.tpEmis = teNormal;
    i.procEmi = meAplicativoContribuinte;
    i.verProc = "Zentorix 1.0";
    i.UFIni = "SP";
    i.UFFim = "PR";
    // AdicionaNovo appends an item and hands back a reference to it, which is filled in place;
    // nothing has to be added to the list afterwards.
    auto& c = i.infMunCarrega.AdicionaNovo();
    c.cMunCarrega = 3550308;
    c.xMunCarrega = "SAO PAULO";

    Temit& e = m.emit;
    // The CNPJ, the IE and the phone below keep their punctuation, while the CT-e key is built
    // from the same CNPJ as plain digits.
    e.CNPJCPF = "11.222.333/0001-81";
    e.IE = "110.042.490.114";
    e.xNome = "TRANSPORTADORA ZENTORIX LTDA";
    e.xFant = "ZENTORIX";
    e.enderEmit.xLgr = "AVENIDA PAULISTA";
    e.enderEmit.nro = "7";
    e.enderEmit.xBairro = "BELA VISTA";
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = "SAO PAULO";
    // CEP is held as a number, so 01310-100 loses its leading zero.
    e.enderEmit.CEP = 1310100;
    e.enderEmit.UF = "SP";
    e.enderEmit.fone = "(11) 3333-4444";
    e.enderEmit.email = "mdfe@zentorix.com.br";

    TveicTracao& v = m.rodo.veicTracao;
    v.placa = "ABC1D23";
    v.RENAVAM = "123456789";
    v.tara = 8000;
    v.capKG = 30000;
    v.tpRod = rodCavaloMecanico;
    v.tpCar = carBau;
    v.UF = "SP";
    auto& d = v.condutor.AdicionaNovo();
    d.xNome = "JOAO DA SILVA";
    d.CPF = "11144477735";
    m.rodo.infANTT.RNTRC = "12345678";

    // The variants extend this municipality and its CT-e through index 0.
    auto& mun = m.infDoc.infMunDescarga.AdicionaNovo();
    mun.cMunDescarga = 4106902;
    mun.xMunDescarga = "CURITIBA";
    mun.infCTe.AdicionaNovo().chCTe = ChaveCTeDoMDFe(1);

    // Has to match the single CT-e added above; a variant that adds documents must update the
    // totals itself.
    m.tot.qCTe = 1;
    m.tot.vCarga = 1500.5;
    m.tot.cUnid = umcKG;
    // Four decimal places, so a writer that rounds to fewer would change the value.
    m.tot.qCarga = 12.3456;
    return mdfe;
}

// Adds to the base's lists rather than replacing them, so the base driver stays first and MARIA
// SOUZA becomes the second.
std::unique_ptr<TMDFe> MDFeRodoviarioCompleto() {
    auto mdfe = MDFeExemplo();
    TMDFe& m = *mdfe;
    m.ide.tpTransp = ttETC;
    m.ide.dhIniViagem = CodificaDataHora(2019, 5, 10, 18, 0, 0);
    m.ide.infPercurso.AdicionaNovo().UFPer = "SC";
    TinfANTT& a = m.rodo.infANTT;
    auto& ciot = a.infCIOT.AdicionaNovo();
    ciot.CIOT = "123456789012";
    ciot.CNPJCPF = "11222333000181";
    auto& vale = a.valePed.disp.AdicionaNovo();
    vale.CNPJForn = "11444777000161";
    // Holds an eleven-digit CPF despite the field's name, next to a supplier with a fourteen-digit
    // CNPJ.
    vale.CNPJPg = "11144477735";
    vale.nCompra = "1001";
    vale.vValePed = 250.75;
    a.infContratante.AdicionaNovo().CNPJCPF = "11444777000161";
    Tprop& p = m.rodo.veicTracao.prop;
    // The owner is the base's first driver, with the same CPF and name.
    p.CNPJCPF = "11144477735";
    p.RNTRC = "87654321";
    p.xNome = "JOAO DA SILVA";
    p.IE = "ISENTO";
    p.UF = "SP";
    p.tpProp = tpvTACIndependente;
    auto& d2 = m.rodo.veicTracao.condutor.AdicionaNovo();
    d2.xNome = "MARIA SOUZA";
    d2.CPF = "52998224725";
    // Plates run from REB1000 to REB1002 and capacities from 25000 to 25002, so a swapped or
    // repeated trailer is visible.
    for (int n = 0; n < 3; ++n) {
        auto& r = m.rodo.veicReboque.AdicionaNovo();
        r.placa = "REB" + std::to_string(1000 + n);
        r.tara = 5000;
        r.capKG = 25000 + n;
        r.tpCar = carGraneleira;
        r.UF = "SP";
    }
    m.rodo.lacRodo.AdicionaNovo().nLacre = "L-001";
    m.rodo.lacRodo.AdicionaNovo().nLacre = "L-002";
    auto& seg = m.seg.AdicionaNovo();
    seg.respSeg = rsTomadorServico;
    seg.CNPJCPF = "11444777000161";
    seg.xSeg = "SEGURADORA BRASIL";
    seg.CNPJ = "11222333000181";
    seg.nApol = "AP-123";
    seg.aver.AdicionaNovo().nAver = "AV-1";
    seg.aver.AdicionaNovo().nAver = "AV-2";
    auto& u = m.infDoc.infMunDescarga[0].infCTe[0].infUnidTransp.AdicionaNovo();
    u.tpUnidTransp = utrRodoviarioReboque;
    // Refers to the first trailer by its plate, so it has to follow any change in the plate
    // numbering above.
    u.idUnidTransp = "REB1000";
    u.lacUnidTransp.AdicionaNovo().nLacre = "UT-9";
    u.qtdRat = 3.5;
    // The cargo unit is nested inside the transport unit, and each has its own apportioned
    // quantity: 1.5 here against 3.5 outside.
    auto& uc = u.infUnidCarga.AdicionaNovo();
    uc.tpUnidCarga = ucaPallet;
    uc.idUnidCarga = "PAL1";
    uc.qtdRat = 1.5;
    auto& peri = m.infDoc.infMunDescarga[0].infCTe[0].peri.AdicionaNovo();
    peri.nONU = "1203";
    peri.xNomeAE = "GASOLINA";
    peri.xClaRisco = "3";
    peri.qTotProd = "100 L";
    m.lacres.AdicionaNovo().nLacre = "MAN-77";
    m.autXML.AdicionaNovo().CNPJCPF = "11444777000161";
    // The ampersand has to be escaped in XML, so this text exercises that path as well.
    m.infAdic.infCpl = "Carga fragil & urgente";
    m.infRespTec.CNPJ = "11222333000181";
    m.infRespTec.xContato = "SUPORTE ZENTORIX";
    m.infRespTec.email = "suporte@zentorix.com.br";
    m.infRespTec.fone = "1133334444";
    return mdfe;
}

std::unique_ptr<TMDFe> MDFeAereo() {
    auto mdfe = MDFeExemplo();
    TMDFe& m = *mdfe;
    m.ide.modal = moAereo;
    m.aereo.nac = 55;
    m.aereo.matr = 1234;
    m.aereo.nVoo = "JJ3456";
    m.aereo.cAerEmb = "GRU";
    m.aereo.cAerDes = "CWB";
    m.aereo.dVoo = CodificaData(2019, 5, 11);
    auto& c = m.infDoc.infMunDescarga[0].infCTe[0];
    // Marks the base CT-e as a partial delivery, 4 out of 10.
    c.infEntregaParcial.qtdTotal = 10;
    c.infEntregaParcial.qtdParcial = 4;
    return mdfe;
}

std::unique_ptr<TMDFe> MDFeAquaviario() {
    auto mdfe = MDFeExemplo();
    TMDFe& m = *mdfe;
    m.ide.modal = moAquaviario;
    Taquav& a = m.aquav;
    a.irin = "PP1234";
    // Kept as text, which preserves the leading zero.
    a.tpEmb = "01";
    a.cEmbar = "EMB01";
    a.xEmbar = "NAVIO ZENTORIX";
    a.nViag = "2019";
    a.cPrtEmb = "BRSSZ";
    a.cPrtDest = "BRPNG";
    a.prtTrans = "ITAJAI";
    a.tpNav = navCabotagem;
    auto& t1 = a.infTermCarreg.AdicionaNovo();
    t1.cTermCarreg = "TC01";
    t1.xTermCarreg = "TERMINAL SANTOS";
    auto& t2 = a.infTermDescarreg.AdicionaNovo();
    t2.cTermDescarreg = "TD01";
    t2.xTermDescarreg = "TERMINAL PARANAGUA";
    auto& comb = a.infEmbComb.AdicionaNovo();
    comb.cEmbComb = "BAL01";
    comb.xBalsa = "BALSA UM";
    auto& cv = a.infUnidCargaVazia.AdicionaNovo();
    cv.idUnidCargaVazia = "CONTVAZIO";
    cv.tpUnidCargaVazia = ucaContainer;
    auto& tv = a.infUnidTranspVazia.AdicionaNovo();
    tv.idUnidTranspVazia = "CARRETA9";
    tv.tpUnidTranspVazia = utrRodoviarioReboque;
    // The transported manifest joins the base CT-e under the same municipality, so qMDFe becomes 1
    // while qCTe remains 1.
    m.infDoc.infMunDescarga[0].infMDFeTransp.AdicionaNovo().chMDFe = ChaveMDFeTransportado(9);
    m.tot.qMDFe = 1;
    return mdfe;
}

std::unique_ptr<TMDFe> MDFeFerroviario() {
    auto mdfe = MDFeExemplo();
    TMDFe& m = *mdfe;
    m.ide.modal = moFerroviario;
    Tferrov& f = m.ferrov;
    f.xPref = "PREF1";
    f.dhTrem = CodificaDataHora(2019, 5, 10, 20, 0, 0);
    f.xOri = "SPO";
    f.xDest = "CWB";
    // Has to equal the number of wagons the loop adds.
    f.qVag = 2;
    // Counts from 1 so that n can serve as the wagon's sequence: the wagons are 1001 with nSeq 1
    // and 1002 with nSeq 2. The weights are equal in both.
    for (int n = 1; n <= 2; ++n) {
        auto& v = f.vag.AdicionaNovo();
        v.pesoBC = 60.5;
        v.pesoR = 61.25;
        v.tpVag = "GDT";
        v.serie = "ABC";
        v.nVag = 1000 + n;
        v.nSeq = n;
        v.TU = 58.125;
    }
    return mdfe;
}

}  // namespace zx::fiscal::mdfe
