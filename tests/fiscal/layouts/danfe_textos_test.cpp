// The texts every DANFE layout takes from its component: an item's second units, quantities and
// values, its specific details (medicine, firearm, fuel, traceability) and approximate taxes, the
// processes, fiscal observations, referenced documents of every kind and the contingency sentence.

#include <gtest/gtest.h>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {
namespace {

// The component's text functions are called directly, without a PDF, and whole strings are
// compared, so separators and trailing blanks count as much as the words. Functions that take an
// invoice get one built in memory, and an index picks the item in det. The component's switches
// decide which parts appear. The tests change the same component and invoice step by step, so an
// expectation can depend on assignments well above it, and moving one can change the results
// below.
TEST(TextosDANFE, SecondUnitsQuantitiesValuesAndTheSmallItemTexts) {
    TZxNFeDANFeRL danfe;
    const QString q = QStringLiteral("\r\n");
    // Both units are trimmed before they are joined by a line break. A second unit made of blanks
    // counts as missing, and then no separator trails the first.
    EXPECT_EQ(danfe.UnidadesImpressas(" UN ", " CX "), QStringLiteral("UN") + q + "CX");
    EXPECT_EQ(danfe.UnidadesImpressas("UN", " "), QStringLiteral("UN"));
    EXPECT_EQ(danfe.QuantidadesImpressas(2, 0), danfe.FormataQuantidade(true, 2));
    EXPECT_EQ(danfe.QuantidadesImpressas(2, 24),
              danfe.FormataQuantidade(true, 2) + q + danfe.FormataQuantidade(true, 24));
    EXPECT_EQ(danfe.ValoresUnitariosImpressos(13.75, 0), danfe.FormataValorUnitario(13.75));
    EXPECT_EQ(danfe.ValoresUnitariosImpressos(13.75, 1.1458),
              danfe.FormataValorUnitario(13.75) + q + danfe.FormataValorUnitario(1.1458));

    // An empty document gives an empty text, without a label. Fourteen digits come out as a CNPJ
    // and eleven as a CPF, each opening with a blank.
    EXPECT_EQ(danfe.TextoCNPJCPF(""), QString());
    EXPECT_EQ(danfe.TextoCNPJCPF("11222333000181"), QStringLiteral(" CNPJ: 11.222.333/0001-81"));
    EXPECT_EQ(danfe.TextoCNPJCPF("52998224725"), QStringLiteral(" CPF: 529.982.247-25"));

    // The first argument is taken off the second when the net total is on: 27,50 - 2,75 = 24,75.
    // When it is off, the first argument has no effect.
    danfe.ImprimeTotalLiquido = true;
    EXPECT_EQ(danfe.TextoValorTotalItem(2.75, 27.5), QStringLiteral("24,75"));
    danfe.ImprimeTotalLiquido = false;
    EXPECT_EQ(danfe.TextoValorTotalItem(2.75, 27.5), QStringLiteral("27,50"));
    // The flag picks one of the two codes: true takes the last argument, false the middle one.
    EXPECT_EQ(danfe.TextoSituacaoTributaria(true, QStringLiteral("102"), QStringLiteral("00")),
              QStringLiteral("00"));
    EXPECT_EQ(danfe.TextoSituacaoTributaria(false, QStringLiteral("102"), QStringLiteral("00")),
              QStringLiteral("102"));
    // With the switch off the text is 0,00 and not an empty string, even though the item has 8,25
    // of taxes.
    danfe.ExibeTotalTributosItem = false;
    EXPECT_EQ(danfe.TextoTributosItem(8.25), QStringLiteral("0,00"));
    danfe.ExibeTotalTributosItem = true;
    EXPECT_EQ(danfe.TextoTributosItem(8.25), QStringLiteral("8,25"));

    TNFe nfe;
    // The fisco text comes back unchanged in both checks: here it already ends in a semicolon
    // although infCpl follows, and further down it has no semicolon but infCpl is empty.
    nfe.infAdic.infAdFisco = "FISCO;";
    nfe.infAdic.infCpl = "CPL";
    EXPECT_EQ(danfe.TextoInfAdFisco(nfe), QStringLiteral("FISCO;"));  // already closed
    nfe.infAdic.infCpl.clear();
    nfe.infAdic.infAdFisco = "FISCO";
    EXPECT_EQ(danfe.TextoInfAdFisco(nfe), QStringLiteral("FISCO"));  // nothing follows it
}

// Each detail text opens with the separator and closes every entry with it, in the order the
// item's description gets them: additional text, taxes, vehicle, medicine, traceability,
// firearm, fuel.
TEST(TextosDANFE, AnItemsSpecificDetailsFollowItsDescriptionInTheirOrder) {
    TZxNFeDANFeRL danfe;
    // Without line breaks the separator is " - ", which is why the expected strings spell it at
    // both ends.
    danfe.QuebraLinhaEmDetalhamentos = false;
    danfe.ExibeTotalTributosItem = true;
    TNFe nfe;
    nfe.infNFe.versao = 4.0;
    // This reference stays in use to the end of the test: the last checks set the item's values to
    // zero through it.
    auto& d = nfe.det.NovoItem();
    d.prod.xProd = "REMEDIO";
    d.prod.vProd = Currency(100);
    d.prod.vFrete = Currency(10);
    d.prod.vSeg = Currency(5);
    d.prod.vOutro = Currency(5);
    d.imposto.ICMS.vICMSST = Currency(20);
    d.imposto.IPI.vIPI = Currency(10);
    d.imposto.vTotTrib = Currency(15);
    auto& m = d.prod.med.NovoItem();
    m.cProdANVISA = "1234567890123";
    m.nLote = "L1";
    m.qLote = Currency(12.5);
    m.dFab = CodificaData(2024, 1, 2);
    m.dVal = CodificaData(2026, 1, 2);
    m.vPMC = Currency(49.9);
    auto& r = d.prod.rastro.NovoItem();
    r.nLote = "R9";
    r.qLote = Currency(3);
    r.dFab = CodificaData(2024, 2, 3);
    r.dVal = CodificaData(2025, 2, 3);
    r.cAgreg = "AG1";
    auto& a = d.prod.arma.NovoItem();
    a.tpArma = uaRestrito;
    a.nSerie = "S1";
    a.nCano = "C1";
    a.descr = "PISTOLA";

    // At version 4.0 the medicine text holds the ANVISA code and the PMC only. The batch fields
    // filled in above stay out of it.
    EXPECT_EQ(danfe.TextoMedicamentos(nfe, 0),
              QStringLiteral(" - C.P. ANVISA 1234567890123 - PMC: R$49,90 - "));
    // Below layout 4.00 the batch data, each by its switch.
    nfe.infNFe.versao = 3.1;
    // The ANVISA code is still set on the item but is gone from the text; the PMC prints in both
    // versions. The batch quantity takes three decimals, 12,500.
    EXPECT_EQ(danfe.TextoMedicamentos(nfe, 0),
              QStringLiteral(" - LOTE: L1 - QTD: 12,500 - FAB: 02/01/2024 - VAL: 02/01/2026 - "
                             "PMC: R$49,90 - "));
    // DetMedicamentos is a set of bits, one for each field. With the batch bit alone even the PMC
    // disappears.
    danfe.DetMedicamentos = Bit(dm_nLote);
    EXPECT_EQ(danfe.TextoMedicamentos(nfe, 0), QStringLiteral(" - LOTE: L1 - "));
    // The five lowest bits are set again and the version goes back to 4.0, because the description
    // check further down looks for the ANVISA code.
    danfe.DetMedicamentos = 0x1F;
    nfe.infNFe.versao = 4.0;

    // The traceability quantity takes two decimals, 3,00, unlike the medicine's three.
    EXPECT_EQ(danfe.TextoRastros(nfe, 0),
              QStringLiteral(" - LOTE: R9 - QTD: 3,00 - FAB: 03/02/2024 - VAL: 03/02/2025 - "
                             "C.AGREGAÇÃO: AG1 - "));
    EXPECT_EQ(danfe.TextoArmamentos(nfe, 0),
              QStringLiteral(" - TIPO DE ARMA: 1-USO RESTRITO - No. SÉRIE ARMA: S1 - No. SÉRIE "
                             "CANO: C1 - DESCRIÇÃO ARMA: PISTOLA - "));

    // The share of the taxes: over the products, or over what the item adds to the invoice.
    EXPECT_EQ(danfe.TextoTributosAproximadosItem(nfe, 0),
              QStringLiteral(" - Val Aprox Tributos: 15,00 (15,00%)"));
    // The divisor changes from vProd, 100, to the product plus freight, insurance, other costs, ST
    // and IPI: 100 + 10 + 5 + 5 + 20 + 10 = 150. The same 15,00 is then 10% instead of 15%.
    danfe.DefineTributosPercentual(ptValorNF);
    EXPECT_EQ(danfe.TextoTributosAproximadosItem(nfe, 0),
              QStringLiteral(" - Val Aprox Tributos: 15,00 (10,00%)"));
    // The check with vProd at zero needs this basis: under ptValorNF the other amounts would still
    // leave 50 to divide by.
    danfe.DefineTributosPercentual(ptValorProdutos);

    // Every text in its place after the description.
    const QString desc = danfe.DescricaoProduto(nfe, 0);
    const QStringList ordem = {QStringLiteral("REMEDIO"), QStringLiteral("Val Aprox Tributos"),
                               QStringLiteral("C.P. ANVISA"), QStringLiteral("C.AGREGAÇÃO"),
                               QStringLiteral("TIPO DE ARMA")};
    // Starting at -1 lets the first text stand at position 0. A text that is missing gives -1 from
    // indexOf, which is never greater than the last position, so absence fails as well as wrong
    // order.
    qsizetype antes = -1;
    for (const QString& t : ordem) {
        const qsizetype i = desc.indexOf(t);
        EXPECT_GT(i, antes) << t.toStdString() << "\n" << desc.toStdString();
        antes = i;
    }
    danfe.ImprimeDetalhamentoEspecifico = false;
    EXPECT_FALSE(danfe.DescricaoProduto(nfe, 0).contains(QStringLiteral("ANVISA")));
    // No taxes on the item, or the item's taxes not shown: no line.
    danfe.ExibeTotalTributosItem = false;
    EXPECT_EQ(danfe.TextoTributosAproximadosItem(nfe, 0), QString());
    danfe.ExibeTotalTributosItem = true;
    // Without a product value there is no share to compute: the amount stays and the percentage in
    // brackets is left out.
    d.prod.vProd = Currency(0);
    EXPECT_EQ(danfe.TextoTributosAproximadosItem(nfe, 0),
              QStringLiteral(" - Val Aprox Tributos: 15,00"));
    // With no taxes the whole line goes, although the switch is on.
    d.imposto.vTotTrib = Currency(0);
    EXPECT_EQ(danfe.TextoTributosAproximadosItem(nfe, 0), QString());
    // The invoice has a single item, so index 1 lies past the end and must give an empty text.
    EXPECT_EQ(danfe.TextoRastros(nfe, 1), QString());
    // With no bit set the text is empty even though the item has a batch; not even a lone
    // separator remains.
    danfe.DetRastros = 0;
    EXPECT_EQ(danfe.TextoRastros(nfe, 0), QString());
}

TEST(TextosDANFE, FuelPrintsItsCideAndPumpOnlyWhenTheyAreThere) {
    TZxNFeDANFeRL danfe;
    danfe.QuebraLinhaEmDetalhamentos = false;
    TNFe nfe;
    auto& d = nfe.det.NovoItem();
    TComb& c = d.prod.comb;
    EXPECT_EQ(danfe.TextoCombustivel(nfe, 0), QString());  // no ANP product
    // The ANP code is what turns the fuel text on. The code and the state are filled here, and the
    // groups left unset, CODIF, temperature, CIDE and pump, print no labels.
    c.cProdANP = 320102001;
    c.UFcons = "PR";
    EXPECT_EQ(danfe.TextoCombustivel(nfe, 0),
              QStringLiteral(" - CÓD. PRODUTO ANP: 320102001 - UF DE CONSUMO: PR - "));
    c.CODIF = "77";
    // Decimals differ by field: this quantity and the CIDE base and rate take four (1.000,5000),
    // the CIDE value two, and the pump readings three (1.500,250).
    c.qTemp = Currency(1000.5);
    c.CIDE.qBCProd = Currency(1000);
    c.CIDE.vAliqProd = Currency(0.1);
    c.CIDE.vCIDE = Currency(100);
    c.encerrante.nBico = 3;
    c.encerrante.nTanque = 2;
    c.encerrante.vEncIni = Currency(1500.25);
    c.encerrante.vEncFin = Currency(2500.75);
    EXPECT_EQ(danfe.TextoCombustivel(nfe, 0),
              QStringLiteral(" - CÓD. PRODUTO ANP: 320102001 - AUTORIZAÇÃO/CODIF: 77 - QTD. "
                             "FATURADA TEMP. AMBIENTE: 1.000,5000 - UF DE CONSUMO: PR - BASE DE "
                             "CÁLCULO CIDE: 1.000,0000 - ALÍQUOTA CIDE: 0,1000 - VALOR CIDE: "
                             "100,00 - ENCERRANTE - BICO: 3 - TANQUE: 2 - NO INÍCIO: 1.500,250 - "
                             "NO FINAL: 2.500,750 - "));
    // The pump number was still unset in the check above, so its label was missing there; once
    // set, it prints right after the nozzle.
    c.encerrante.nBomba = 5;
    EXPECT_TRUE(danfe.TextoCombustivel(nfe, 0).contains(QStringLiteral("BICO: 3 - BOMBA: 5 - ")));
}

TEST(TextosDANFE, ProcessesObservationsReferencesAndContingency) {
    TZxNFeDANFeRL danfe;
    danfe.QuebraLinhaEmDetalhamentos = false;
    TNFe nfe;
    EXPECT_EQ(danfe.TextoProcRef(nfe), QString());
    EXPECT_EQ(danfe.TextoObsFisco(nfe), QString());
    // Each entry is filled before the next NovoItem call and not touched afterwards, so the test
    // does not depend on whether a growing list moves its items.
    auto& p1 = nfe.infAdic.procRef.NovoItem();
    p1.nProc = "123";
    p1.indProc = oprSEFAZ;
    auto& p2 = nfe.infAdic.procRef.NovoItem();
    p2.nProc = "456";
    p2.indProc = oprJusticaFederal;
    // A bare semicolon stands between the processes, and the last one closes with a semicolon and
    // a blank.
    EXPECT_EQ(danfe.TextoProcRef(nfe),
              QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: 123 - ORIGEM: SEFAZ;PROCESSO OU "
                             "ATO CONCESSÓRIO Nº: 456 - ORIGEM: JUSTIÇA FEDERAL; "));
    auto& o = nfe.infAdic.obsFisco.NovoItem();
    o.xCampo = "REGIME";
    o.xTexto = "ESPECIAL";
    EXPECT_EQ(danfe.TextoObsFisco(nfe), QStringLiteral("REGIME: ESPECIAL; "));

    // A coupon's and a consumer invoice's keys carry their own titles; the paper documents
    // print their data.
    auto& nfce = nfe.ide.NFref.NovoItem();
    // This key and the next differ in the first two digits and in digits 21 and 22, which hold the
    // document model: 65 gives the NFCe title and 59 the CFe-SAT one.
    nfce.refNFe = "41240376543210000155650010000012341102042749";
    auto& sat = nfe.ide.NFref.NovoItem();
    sat.refNFe = "35240376543210000155590010000012341102042749";
    auto& ecf = nfe.ide.NFref.NovoItem();
    // From here on no entry has a key; the group that is filled in decides the title.
    ecf.refECF.mod = mec2D;
    ecf.refECF.nECF = "001";
    ecf.refECF.nCOO = "000123";
    auto& nf = nfe.ide.NFref.NovoItem();
    nf.refNF.CNPJ = "11222333000181";
    nf.refNF.serie = 1;
    nf.refNF.nNF = 55;
    nf.refNF.mod = 1;
    auto& nfp = nfe.ide.NFref.NovoItem();
    nfp.refNFP.nNF = 9;
    nfp.refNFP.serie = 2;
    nfp.refNFP.mod = "04";
    nfp.refNFP.CNPJouCPF = "52998224725";
    nfp.refNFP.IE = "ISENTO";
    // The state code is printed as its abbreviation: 41 becomes PR.
    nfp.refNFP.cUF = 41;
    // The references share one line: a comma parts them, the keys are split into groups of four
    // digits, and the separator comes once, after the last.
    EXPECT_EQ(danfe.TextoDocumentosReferenciados(nfe),
              QStringLiteral("NFCe Ref.:(4124 0376 5432 1000 0155 6500 1000 0012 3411 0204 2749), "
                             "CFe-SAT Ref.:(3524 0376 5432 1000 0155 5900 1000 0012 3411 0204 "
                             "2749), ECF Ref.:(modelo: 2D ECF: 001 COO: 000123), NF Ref.:(série: "
                             "1 número: 55 emit: 11.222.333/0001-81 modelo: 1), NFP Ref.:(série: "
                             "2 número: 9 modelo: 04 emit: 529.982.247-25 IE: ISENTO UF: PR) - "));
    // The switch empties the text although all five references are still in the invoice.
    danfe.ExibeDadosDocReferenciados = false;
    EXPECT_EQ(danfe.TextoDocumentosReferenciados(nfe), QString());

    const QString tecnica = QStringLiteral(
        "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;");
    // The emission types in this list share one sentence, which needs neither a start time nor a
    // reason.
    for (const TdfeTipoEmissao t :
         {teContingencia, teSCAN, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine}) {
        nfe.ide.tpEmis = t;
        EXPECT_EQ(danfe.TextoContingencia(nfe), tecnica) << static_cast<int>(t);
    }
    nfe.ide.tpEmis = teNormal;
    EXPECT_EQ(danfe.TextoContingencia(nfe), QString());
    // DPEC has a sentence of its own with the start taken from dhCont. No reason is filled in, yet
    // its label still prints, followed by blanks and the semicolon.
    nfe.ide.tpEmis = teDPEC;
    nfe.ide.dhCont = CodificaDataHora(2024, 3, 20, 7, 50, 0);
    EXPECT_EQ(danfe.TextoContingencia(nfe),
              QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA "
                             "RECEITA FEDERAL DO BRASIL;DATA/HORA INÍCIO: 20/03/2024 07:50:00;"
                             "MOTIVO CONTINGÊNCIA:  ;"));
}

}  // namespace
}  // namespace zx::fiscal
