#include "fiscal/nfe/nfe_exemplo.h"

#include "fiscal/nfe/nfe.h"

namespace zx::fiscal {

void AdicionaItemExemplo(TNFe& nfe) {
    TDetCollectionItem& d = nfe.det.NovoItem();
    d.prod.nItem = static_cast<int>(nfe.det.Count());
    d.prod.cProd = "P" + std::to_string(d.prod.nItem);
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

void AtualizaTotaisExemplo(TNFe& nfe) {
    TICMSTot t;
    for (const TDetCollectionItem& d : nfe.det) {
        t.vProd += d.prod.vProd;
        t.vBC += d.imposto.ICMS.vBC;
        t.vICMS += d.imposto.ICMS.vICMS;
        t.vPIS += d.imposto.PIS.vPIS;
        t.vCOFINS += d.imposto.COFINS.vCOFINS;
    }
    t.vNF = t.vProd;
    nfe.total.ICMSTot = t;
    if (nfe.pag.Count() == 1)
        nfe.pag[0].vPag = t.vNF;
}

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
    e.CNPJouCPF = "11.222.333/0001-81";
    e.xNome = "ZENTORIX COMERCIO DE ROUPAS LTDA";
    e.xFant = "ZENTORIX";
    e.enderEmit.xLgr = "RUA DAS FLORES";
    e.enderEmit.nro = "100";
    e.enderEmit.xBairro = "CENTRO";
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = "SAO PAULO";
    e.enderEmit.UF = "SP";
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
    TpagCollectionItem& p = n.pag.NovoItem();
    p.tPag = mpDinheiro;
    AtualizaTotaisExemplo(n);

    // Placeholder signature values: the schema demands the element; signing comes later.
    n.signature.DigestValue = "C2lrW+2ePHM3xvhrBOi8wFXW7Vw=";
    n.signature.SignatureValue = "aGVsbG8gd29ybGQ=";
    n.signature.X509Certificate = "TUlJQ2VydGlmaWNhZG8=";
    return nfe;
}

}  // namespace zx::fiscal
