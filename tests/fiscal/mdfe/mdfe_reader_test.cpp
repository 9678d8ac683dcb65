/*
 * Checks the MDF-e reader against the writer and against a manifest laid out differently from the
 * writer's output. Small helpers write a manifest to text, read text into a manifest, and turn a
 * reading exception into its message. The tests use them for a round trip over five sample
 * manifests, a field-by-field reading of the foreign text, a count of document keys under three
 * issuer types, and a set of broken texts. A refused text must leave the target manifest as it
 * was, which the last test proves with values set beforehand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_exemplo.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "fiscal/xml/dfe_excecao.h"

namespace zx::fiscal::mdfe {
namespace {

// Runs the writer over the manifest and returns the finished text. MontaXML has to come first,
// since it is what fills ArquivoFormatoXML.
std::string EscreveMDFe(TMDFe& m) {
    TMDFeW w(m);
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

// Fills the caller's manifest in place. The text must be handed to Leitor before LeXML runs; a
// refusal leaves as an exception, so a test that expects success fails by itself.
void LeMDFe(const std::string& xml, TMDFe& m) {
    TMDFeR r(m);
    r.Leitor.AtribuiArquivo(xml);
    r.LeXML();
}

// The manifest is the caller's, so its state after a refusal can still be examined. Success
// returns a fixed phrase instead of an empty text, which keeps it apart from an exception whose
// message is empty.
std::string ErroAoLer(const std::string& xml, TMDFe& m) {
    try {
        LeMDFe(xml, m);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

// A road manifest as another program writes it: indented, veicPrincipal, owner before the UF.
const char* const kMDFeDeOutroPrograma = R"(<?xml version="1.0" encoding="UTF-8"?>
<mdfeProc versao="3.00" xmlns="http://www.portalfiscal.inf.br/mdfe">
  <MDFe xmlns="http://www.portalfiscal.inf.br/mdfe">
    <infMDFe versao="3.00" Id="MDFe35190511222333000181580010000001011123456780">
      <ide>
        <cUF>35</cUF>
        <tpAmb>2</tpAmb>
        <tpEmit>1</tpEmit>
        <mod>58</mod>
        <serie>1</serie>
        <nMDF>101</nMDF>
        <cMDF>12345678</cMDF>
        <cDV>0</cDV>
        <modal>1</modal>
        <dhEmi>2019-05-10T14:30:00-03:00</dhEmi>
        <tpEmis>1</tpEmis>
        <procEmi>0</procEmi>
        <verProc>OUTRO 2.0</verProc>
        <UFIni>SP</UFIni>
        <UFFim>PR</UFFim>
        <indCanalVerde>1</indCanalVerde>
      </ide>
      <emit><CNPJ>11222333000181</CNPJ><IE>110042490114</IE><xNome>TRANSP &amp; CIA</xNome></emit>
      <infModal versaoModal="3.00">
        <rodo>
          <infANTT><RNTRC>12345678</RNTRC></infANTT>
          <veicPrincipal>
            <placa>ABC1D23</placa>
            <tara>8000</tara>
            <prop>
              <CPF>11144477735</CPF>
              <RNTRC>87654321</RNTRC>
              <xNome>DONO</xNome>
              <IE>ISENTO</IE>
              <UF>MG</UF>
              <tpProp>1</tpProp>
            </prop>
            <condutor><xNome>JOAO</xNome><CPF>11144477735</CPF></condutor>
            <tpRod>03</tpRod>
            <tpCar>02</tpCar>
            <UF>RJ</UF>
          </veicPrincipal>
          <lacRodo><nLacre>L-1</nLacre></lacRodo>
        </rodo>
      </infModal>
      <infDoc>
        <infMunDescarga>
          <cMunDescarga>4106902</cMunDescarga>
          <xMunDescarga>CURITIBA</xMunDescarga>
          <infCTe>
            <chCTe>35190511222333000181570010000000011112233459</chCTe>
            <infUnidTransp>
              <tpUnidTransp>2</tpUnidTransp>
              <idUnidTransp>REB1</idUnidTransp>
              <infUnidCarga><tpUnidCarga>3</tpUnidCarga><idUnidCarga>P1</idUnidCarga><qtdRat>1.50</qtdRat></infUnidCarga>
              <infUnidCarga><tpUnidCarga>3</tpUnidCarga><idUnidCarga>P2</idUnidCarga><qtdRat>2.00</qtdRat></infUnidCarga>
              <qtdRat>3.50</qtdRat>
            </infUnidTransp>
            <infUnidTransp>
              <tpUnidTransp>2</tpUnidTransp>
              <idUnidTransp>REB2</idUnidTransp>
              <infUnidCarga><tpUnidCarga>3</tpUnidCarga><idUnidCarga>P3</idUnidCarga><qtdRat>4.00</qtdRat></infUnidCarga>
            </infUnidTransp>
          </infCTe>
        </infMunDescarga>
      </infDoc>
      <tot><qCTe>1</qCTe><vCarga>1500.50</vCarga><cUnid>01</cUnid><qCarga>12.3456</qCarga></tot>
    </infMDFe>
    <infMDFeSupl><qrCodMDFe><![CDATA[https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2]]></qrCodMDFe></infMDFeSupl>
  </MDFe>
  <protMDFe versao="3.00"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chMDFe>35190511222333000181580010000001011123456780</chMDFe><dhRecbto>2019-05-10T14:31:00-03:00</dhRecbto><nProt>935190000000001</nProt><digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>
</mdfeProc>)";

}  // namespace

// Each sample is written, read into an empty manifest and written again; the two texts must match
// byte for byte. A value the reader drops or alters, or a group it puts out of order, shows up as
// a difference in the second text.
TEST(LeitorMDFe, IdaEVoltaIgualByteAByteEmCadaModal) {
    for (const auto& monta : std::vector<std::function<std::unique_ptr<TMDFe>()>>{
             MDFeExemplo, MDFeRodoviarioCompleto, MDFeAereo, MDFeAquaviario, MDFeFerroviario}) {
        auto m = monta();
        // The & in the address has to survive both the writing and the reading.
        m->infMDFeSupl.qrCodMDFe = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2";
        // With a protocol filled in, the round trip also covers the mdfeProc wrapper and the
        // protMDFe group, not just the manifest.
        m->procMDFe.nProt = "935190000000001";
        m->procMDFe.chMDFe = "35190511222333000181580010000001011123456780";
        m->procMDFe.cStat = 100;
        m->procMDFe.xMotivo = "Autorizado";
        std::string xml = EscreveMDFe(*m);
        TMDFe lido;
        LeMDFe(xml, lido);
        EXPECT_EQ(EscreveMDFe(lido), xml);
    }
}

// Reads the foreign text once and checks it by value. Its tags are not all in the writer's order,
// so fields must be found inside their own group and not by the first match in the text.
TEST(LeitorMDFe, ManifestoDeOutroProgramaCampoACampo) {
    TMDFe m;
    LeMDFe(kMDFeDeOutroPrograma, m);
    EXPECT_EQ(m.infMDFe.versao, 3.0);
    EXPECT_EQ(m.ide.cMDF, 12345678);
    EXPECT_EQ(m.ide.verProc, "OUTRO 2.0");
    EXPECT_EQ(m.ide.indCanalVerde, iuzSim);
    // The tag is not in the text, so the indicator falls to no.
    EXPECT_EQ(m.ide.indCarregaPosterior, iuzNao);
    // The text says 14:30 with offset -03:00 and the field holds 14:30: the local time is kept and
    // the offset is not applied.
    EXPECT_EQ(m.ide.dhEmi, CodificaDataHora(2019, 5, 10, 14, 30, 0));
    EXPECT_EQ(m.emit.xNome, "TRANSP & CIA");
    // The text names the group veicPrincipal, and the reader still places it in veicTracao.
    EXPECT_EQ(m.rodo.veicTracao.placa, "ABC1D23");
    EXPECT_EQ(m.rodo.veicTracao.UF, "RJ");  // its own, not the owner's, indented or not
    EXPECT_EQ(m.rodo.veicTracao.prop.UF, "MG");
    EXPECT_EQ(m.rodo.veicTracao.prop.IE, "ISENTO");
    EXPECT_EQ(m.rodo.veicTracao.tpRod, rodCavaloMecanico);
    ASSERT_EQ(m.rodo.veicTracao.condutor.Count(), 1u);
    EXPECT_EQ(m.rodo.veicTracao.condutor[0].CPF, "11144477735");
    EXPECT_EQ(m.rodo.infANTT.RNTRC, "12345678");
    ASSERT_EQ(m.rodo.lacRodo.Count(), 1u);
    EXPECT_EQ(m.rodo.lacRodo[0].nLacre, "L-1");
    const auto& cte = m.infDoc.infMunDescarga[0].infCTe[0];
    ASSERT_EQ(cte.infUnidTransp.Count(), 2u);
    // The unit's own qtdRat of 3.50 comes after those of its two cargo units, 1.50 and 2.00.
    // Taking the first qtdRat found inside the unit would give 1.5.
    EXPECT_DOUBLE_EQ(cte.infUnidTransp[0].qtdRat, 3.5);
    ASSERT_EQ(cte.infUnidTransp[0].infUnidCarga.Count(), 2u);
    EXPECT_DOUBLE_EQ(cte.infUnidTransp[0].infUnidCarga[0].qtdRat, 1.5);
    EXPECT_DOUBLE_EQ(cte.infUnidTransp[0].infUnidCarga[1].qtdRat, 2.0);
    // The second unit has no qtdRat of its own, so it stays at zero and must not borrow the 4.00
    // of its cargo unit.
    EXPECT_DOUBLE_EQ(cte.infUnidTransp[1].qtdRat, 0);
    EXPECT_DOUBLE_EQ(m.tot.qCarga, 12.3456);
    EXPECT_EQ(m.infMDFeSupl.qrCodMDFe,
              "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2");
    EXPECT_EQ(m.procMDFe.nProt, "935190000000001");
    EXPECT_EQ(m.procMDFe.cStat, 100);
    // Written again, the seals stay and the protocol wraps it in mdfeProc.
    std::string xml = EscreveMDFe(m);
    // Searching backwards from position 0 can match only at the start, so this asserts that the
    // text begins with mdfeProc.
    EXPECT_EQ(xml.rfind("<mdfeProc", 0), 0u);
    EXPECT_NE(xml.find("<lacRodo><nLacre>L-1</nLacre></lacRodo>"), std::string::npos);
}

struct CasoEmitente {
    const char* tpEmit;
    TTipoEmitenteMDFe esperado;
};

// Whatever the issuer type, every key the manifest carries is read and written again, as its
// counts say: an outside manifest of type 3 (globalised CT-e) with five CT-e keys keeps them.
TEST(LeitorMDFe, CadaChaveDoManifestoFicaQualquerQueSejaOTipoDoEmitente) {
    const CasoEmitente casos[] = {{"1", teTransportadora},
                                  {"2", teTranspCargaPropria},
                                  {"3", teTranspCTeGlobalizado}};
    for (const CasoEmitente& c : casos) {
        SCOPED_TRACE(c.tpEmit);
        std::string xml = kMDFeDeOutroPrograma;
        // The 18 is the length of the whole tpEmit element with its one-digit value. It must match
        // the searched text, or the replacement would leave or eat characters.
        xml.replace(xml.find("<tpEmit>1</tpEmit>"), 18, "<tpEmit>" + std::string(c.tpEmit) + "</tpEmit>");
        // The cut runs from the opening tag to the end of the closing one, whose length is 9, so
        // the single CT-e goes together with its transport units.
        const size_t a = xml.find("<infCTe>"), b = xml.find("</infCTe>") + 9;
        std::string docs;
        for (int n = 1; n <= 5; ++n)
            docs += "<infCTe><chCTe>" + ChaveCTeDoMDFe(n) + "</chCTe></infCTe>";
        for (int n = 1; n <= 2; ++n)
            docs += "<infNFe><chNFe>" + ChaveNFeDoMDFe(n) + "</chNFe></infNFe>";
        xml.replace(a, b - a, docs);
        // The totals are edited along with the keys, 5 CT-e and 2 NF-e; the 14 is the length of
        // the replaced qCTe element.
        xml.replace(xml.find("<qCTe>1</qCTe>"), 14, "<qCTe>5</qCTe><qNFe>2</qNFe>");

        TMDFe m;
        LeMDFe(xml, m);
        EXPECT_EQ(m.ide.tpEmit, c.esperado);
        const auto& mun = m.infDoc.infMunDescarga[0];
        ASSERT_EQ(mun.infCTe.Count(), 5u);
        // Index 4 is the fifth key, so this checks that the order of the document is kept as well
        // as the count.
        EXPECT_EQ(mun.infCTe[4].chCTe, ChaveCTeDoMDFe(5));
        ASSERT_EQ(mun.infNFe.Count(), 2u);
        EXPECT_EQ(m.tot.qCTe, 5);
        EXPECT_EQ(m.tot.qNFe, 2);

        const std::string escrito = EscreveMDFe(m);
        // Keys are counted in the written text itself, so the reader under test has no part in
        // this check. Each search starts one past the last match, which moves it on to the next
        // tag.
        size_t chaves = 0, notas = 0;
        for (size_t p = escrito.find("<chCTe>"); p != std::string::npos; p = escrito.find("<chCTe>", p + 1))
            ++chaves;
        for (size_t p = escrito.find("<chNFe>"); p != std::string::npos; p = escrito.find("<chNFe>", p + 1))
            ++notas;
        EXPECT_EQ(chaves, 5u);
        EXPECT_EQ(notas, 2u);
        EXPECT_NE(escrito.find("<qCTe>5</qCTe><qNFe>2</qNFe>"), std::string::npos);
        // In the layout's order: the CT-e before the NF-e.
        EXPECT_LT(escrito.rfind("<chCTe>"), escrito.find("<chNFe>"));
        // A last reading into an empty manifest confirms that the written text gives back the same
        // counts.
        TMDFe relido;
        LeMDFe(escrito, relido);
        EXPECT_EQ(relido.infDoc.infMunDescarga[0].infCTe.Count(), 5u);
        EXPECT_EQ(relido.infDoc.infMunDescarga[0].infNFe.Count(), 2u);
    }
}

TEST(LeitorMDFe, TextosQuebradosRecusadosSemMexerNoManifesto) {
    auto base = MDFeExemplo();
    std::string bom = EscreveMDFe(*base);
    // Changes the first occurrence in a copy of the good text. If the searched text were missing,
    // replace would throw for a position past the end, so a case cannot pass unnoticed with an
    // unedited document.
    auto troca = [&](const std::string& de, const std::string& para) {
        std::string s = bom;
        s.replace(s.find(de), de.size(), para);
        return s;
    };
    struct Caso {
        const char* nome;
        std::string xml;
        const char* erro;
    };
    // A versao that is not a number is reported in the same words as a missing one, and the tag in
    // the cMDF message is in capitals. An empty erro means that any refusal will do.
    const Caso casos[] = {
        {"sem Id", troca(" Id=\"MDFe", " Xd=\""), "Não encontrei o atributo: Id"},
        {"sem versao", troca("versao=\"3.00\"", "versao=\"x\""), "Não encontrei o atributo: versao"},
        {"cMDF em branco", troca("<cMDF>12345678</cMDF>", "<cMDF></cMDF>"),
         "Tag <CMDF> com conteúdo inválido. "},
        {"truncado", bom.substr(0, bom.size() / 2), ""},
        {"outro documento", "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"/>",
         "O documento não é um MDF-e: elemento raiz <CTe>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a fresh manifest, so what one refusal might leave behind cannot reach the
        // next.
        auto m = MDFeExemplo();
        m->ide.verProc = "INTACTO";
        std::string erro = ErroAoLer(c.xml, *m);
        // Needed apart from the text comparison below, which the truncated case skips.
        EXPECT_NE(erro, "(nenhum erro)");
        if (*c.erro)
            EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(m->ide.verProc, "INTACTO");
        // The sample starts with one unloading town; still one means that the refused reading
        // neither cleared the list nor added to it.
        EXPECT_EQ(m->infDoc.infMunDescarga.Count(), 1u);
    }
}

}  // namespace zx::fiscal::mdfe
