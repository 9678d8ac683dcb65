// What the MDF-e reader takes by layout version: the toll vouchers of 1.00 and of 3.00, the
// payer given by CPF, the two indicators of 3.00 and their absence in 1.00.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_reader.h"

namespace zx::fiscal::mdfe {
namespace {

// Builds a bare road manifest, with no mdfeProc and no protocol. The version goes into both versao
// and versaoModal so the two agree; ide is added at the end of its group, and rodo is the whole
// content of the road group.
std::string ManifestoDaVersao(const std::string& versao, const std::string& ide,
                              const std::string& rodo) {
    return "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"" + versao +
           "\" Id=\"MDFe35190511222333000181580010000001011123456780\"><ide><cUF>35</cUF>"
           "<tpAmb>2</tpAmb><tpEmit>1</tpEmit><mod>58</mod><serie>1</serie><nMDF>101</nMDF>"
           "<cMDF>12345678</cMDF><cDV>0</cDV><modal>1</modal><dhEmi>2019-05-10T14:30:00"
           "</dhEmi><tpEmis>1</tpEmis><procEmi>0</procEmi><verProc>X</verProc><UFIni>SP"
           "</UFIni><UFFim>PR</UFFim>" +
           ide + "</ide><emit><CNPJ>11222333000181</CNPJ></emit><infModal versaoModal=\"" +
           versao + "\"><rodo>" + rodo + "</rodo></infModal><tot><qNFe>1</qNFe></tot>"
           "</infMDFe></MDFe>";
}

// Reads into a fresh manifest and returns it, so values from an earlier version cannot linger
// between readings. A refusal is not caught here and fails the calling test.
TMDFe LeManifestoDaVersao(const std::string& xml) {
    TMDFe m;
    TMDFeR r(m);
    r.Leitor.AtribuiArquivo(xml);
    r.LeXML();
    return m;
}

// Shared by both versions. It is a plain character pointer, so a caller joining it to a literal
// must wrap one of the two in std::string first.
const char* const kVeiculo =
    "<veicTracao><placa>ABC1D23</placa><tara>8000</tara><tpRod>03</tpRod><tpCar>02</tpCar>"
    "<UF>SP</UF></veicTracao>";

}  // namespace

// The manifest has two places for toll vouchers, rodo.valePed and rodo.infANTT.valePed. Each half
// of the test fills the one its version uses and checks that the other stays empty, so a voucher
// is neither misplaced nor read twice.
TEST(LeitorMDFeVersoes, TollVouchersGoToTheGroupOfTheirVersion) {
    // 1.00: directly under rodo, after the trailers, without value.
    TMDFe v1 = LeManifestoDaVersao(ManifestoDaVersao(
        "1.00", "",
        std::string("<RNTRC>12345678</RNTRC>") + kVeiculo +
            "<valePed><disp><CNPJForn>11222333000181</CNPJForn><CNPJPg>44555666000199"
            "</CNPJPg><nCompra>C-1</nCompra></disp><disp><CNPJForn>11222333000181</CNPJForn>"
            "<nCompra>C-2</nCompra></disp></valePed>"));
    EXPECT_EQ(v1.infMDFe.versao, 1.0);
    // In 1.00 the RNTRC also stands directly under rodo, and it fills rodo's own field, not the
    // one in infANTT.
    EXPECT_EQ(v1.rodo.RNTRC, "12345678");
    ASSERT_EQ(v1.rodo.valePed.disp.Count(), 2u);
    EXPECT_EQ(v1.rodo.valePed.disp[0].CNPJPg, "44555666000199");
    // The second voucher has no payer; it must still be kept as an entry of its own.
    EXPECT_EQ(v1.rodo.valePed.disp[1].nCompra, "C-2");
    EXPECT_EQ(v1.rodo.infANTT.valePed.disp.Count(), 0u);
    EXPECT_EQ(v1.ide.indCanalVerde, iuzNao);
    EXPECT_EQ(v1.ide.indCarregaPosterior, iuzNao);

    // 3.00: inside infANTT with their value; a payer by CPF fills the same field.
    TMDFe v3 = LeManifestoDaVersao(ManifestoDaVersao(
        "3.00", "<indCanalVerde>1</indCanalVerde><indCarregaPosterior>1</indCarregaPosterior>",
        std::string("<infANTT><RNTRC>12345678</RNTRC><valePed><disp><CNPJForn>11222333000181"
                    "</CNPJForn><CPFPg>11144477735</CPFPg><nCompra>C-3</nCompra><vValePed>"
                    "35.90</vValePed></disp></valePed></infANTT>") +
            kVeiculo));
    EXPECT_EQ(v3.rodo.infANTT.RNTRC, "12345678");
    ASSERT_EQ(v3.rodo.infANTT.valePed.disp.Count(), 1u);
    // The text gives CPFPg, and its eleven digits land in CNPJPg, so code that uses this field has
    // to expect either kind of number.
    EXPECT_EQ(v3.rodo.infANTT.valePed.disp[0].CNPJPg, "11144477735");
    EXPECT_DOUBLE_EQ(v3.rodo.infANTT.valePed.disp[0].vValePed, 35.90);
    EXPECT_EQ(v3.rodo.valePed.disp.Count(), 0u);
    EXPECT_EQ(v3.ide.indCanalVerde, iuzSim);
    EXPECT_EQ(v3.ide.indCarregaPosterior, iuzSim);
    EXPECT_EQ(v3.rodo.veicTracao.UF, "SP");
    // Here dhEmi has no offset, and it still reads as 14:30.
    EXPECT_EQ(v3.ide.dhEmi, CodificaDataHora(2019, 5, 10, 14, 30, 0));
    // A bare MDFe brings no protocol, so the field stays empty.
    EXPECT_TRUE(v3.procMDFe.nProt.empty());
}

// Anything but the text 1 counts as no: 0, the word true and a missing tag give the same result,
// without an error.
TEST(LeitorMDFeVersoes, AnIndicatorIsYesOnlyWhenItsTextIsOne) {
    struct Caso {
        const char* ide;
        TdfeIndicadorUmZero esperado;
    };
    const Caso casos[] = {{"<indCanalVerde>1</indCanalVerde>", iuzSim},
                          {"<indCanalVerde>0</indCanalVerde>", iuzNao},
                          {"<indCanalVerde>true</indCanalVerde>", iuzNao},
                          {"", iuzNao}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ide);
        TMDFe m = LeManifestoDaVersao(ManifestoDaVersao("3.00", c.ide, kVeiculo));
        EXPECT_EQ(m.ide.indCanalVerde, c.esperado);
        // No case carries the second indicator, so it must stay at no even when the first is yes.
        EXPECT_EQ(m.ide.indCarregaPosterior, iuzNao);
    }
    // In 1.00 the indicator is not read even when a text carries it.
    TMDFe v1 = LeManifestoDaVersao(
        ManifestoDaVersao("1.00", "<indCanalVerde>1</indCanalVerde>", kVeiculo));
    EXPECT_EQ(v1.ide.indCanalVerde, iuzNao);
}

}  // namespace zx::fiscal::mdfe
