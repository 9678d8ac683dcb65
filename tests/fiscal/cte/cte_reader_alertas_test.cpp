// What the CT-e reader cannot take as written is said, field and value, and the reading goes on;
// the offsets of the date-times come back as the document wrote them.
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fixtures_leitura.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/zona_da_maquina.h"

namespace zx::fiscal::cte {
// Named: its helpers share names with the reader tests batched with it.
namespace alertas {

std::string OutroCTe() {
    return FixtureDeLeitura("cte/outro_cteproc_300.xml");
}

std::string EscreveCTe(TCTe& cte) {
    TCTeW w(cte);
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

// Fills the caller's cte and hands back the alerts of this one reading. The text must be set on
// Leitor before LeXML runs, and Alertas is complete only after it.
std::vector<std::string> AlertasAoLer(TCTe& cte, const std::string& xml) {
    TCTeR r(cte);
    r.Leitor.AtribuiArquivo(xml);
    r.LeXML();
    return r.Alertas;
}

// The detection mode is shared configuration that outlives a test, so TearDown puts tzSistema back
// for the tests run after it in the same binary.
class AlertasCTe : public ::testing::Test {
protected:
    void SetUp() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    void TearDown() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
};

struct CasoAlerta {
    const char* de;
    const char* para;
    const char* alerta;
};

// Each row spoils one element only, so exactly one alert is expected. The numbers fail by a single
// character: 12,3x by its x, since a decimal comma alone is accepted, and 41O6902 by a letter O in
// place of the zero. An empty pair of tags and a self-closed tag get the same wording.
const CasoAlerta kAlertas[] = {
    {"<tpServ>0</tpServ>", "<tpServ>5</tpServ>", "Código desconhecido na tag <tpServ>: '5'"},
    {"<modal>01</modal>", "<modal>09</modal>", "Código desconhecido na tag <modal>: '09'"},
    {"<toma>4</toma>", "<toma>X</toma>", "Código desconhecido na tag <toma>: 'X'"},
    {"<vTPrest>2345.67</vTPrest>", "<vTPrest>12,3x</vTPrest>",
     "Tag <vTPrest> com número inválido: '12,3x'"},
    {"<cMunEnv>4106902</cMunEnv>", "<cMunEnv>41O6902</cMunEnv>",
     "Tag <cMunEnv> com número inválido: '41O6902'"},
    {"<tpAmb>1</tpAmb>", "<tpAmb></tpAmb>", "Tag <tpAmb> vazia: o valor não foi lido"},
    {"<vComp>2345.67</vComp>", "<vComp/>", "Tag <vComp> vazia: o valor não foi lido"},
};

TEST_F(AlertasCTe, AnUnknownCodeANonNumberOrAnEmptyElementIsAnAlertAndTheRestIsRead) {
    for (const CasoAlerta& c : kAlertas) {
        SCOPED_TRACE(c.para);
        TCTe cte;
        cte.vPrest.vTPrest = Currency(-1);
        cte.ide.cMunEnv = -1;
        const auto alertas = AlertasAoLer(cte, TrocaNaFixture(OutroCTe(), c.de, c.para));
        ASSERT_EQ(alertas.size(), 1u);
        EXPECT_EQ(alertas[0], c.alerta);
        // No row touches nCT or the protocol number, so both show that the spoilt element did not
        // end the reading.
        EXPECT_EQ(cte.ide.nCT, 777);
        EXPECT_EQ(cte.procCTe.nProt, "141240000123456");
    }
    // The field keeps the model's default: never another code, never a 0 passed off as read.
    TCTe cte;
    AlertasAoLer(cte, TrocaNaFixture(OutroCTe(), "<modal>01</modal>", "<modal>09</modal>"));
    // Compared with a freshly built TCTe rather than a named code, so the check follows the
    // default whatever it is.
    EXPECT_EQ(cte.ide.modal, TCTe().ide.modal);
    AlertasAoLer(cte, TrocaNaFixture(OutroCTe(), "<toma>4</toma>", "<toma>X</toma>"));
    EXPECT_EQ(cte.ide.toma4.toma, TCTe().ide.toma4.toma);
    // A sibling of the refused toma in the same group is still read.
    EXPECT_EQ(cte.ide.toma4.CNPJCPF, "84226100000120");
}

TEST_F(AlertasCTe, CDataAndCommentsInsideNumbersAndDatesReadAsTheValue) {
    // Each swap works on the result of the one before, so a single document carries all four
    // forms.
    std::string xml = TrocaNaFixture(OutroCTe(), "<vTPrest>2345.67</vTPrest>",
                                     "<vTPrest><![CDATA[2345.67]]></vTPrest>");
    xml = TrocaNaFixture(xml, "<nCT>777</nCT>", "<nCT><!-- numero -->777</nCT>");
    // The offset changes from -03:00 to -02:00 as well, so the value expected below can only come
    // from the CDATA text.
    xml = TrocaNaFixture(xml, "<dhEmi>2024-03-05T08:15:00-03:00</dhEmi>",
                         "<dhEmi><![CDATA[2024-03-05T08:15:00-02:00]]></dhEmi>");
    xml = TrocaNaFixture(xml, "<vComp>2345.67</vComp>", "<vComp>2345.67<!-- total --></vComp>");
    TCTe cte;
    EXPECT_TRUE(AlertasAoLer(cte, xml).empty());
    EXPECT_EQ(cte.vPrest.vTPrest, Currency(2345.67));
    EXPECT_EQ(cte.ide.nCT, 777);
    // The clock time stays 08:15 as written; the offset goes to its own field and does not shift
    // it.
    EXPECT_EQ(cte.ide.dhEmi, CodificaDataHora(2024, 3, 5, 8, 15, 0));
    EXPECT_EQ(cte.ide.dhEmiFuso, "-02:00");
    ASSERT_EQ(cte.vPrest.Comp.Count(), 1u);
    EXPECT_EQ(cte.vPrest.Comp[0].vComp, Currency(2345.67));
}

TEST_F(AlertasCTe, DocumentsAsWrittenGiveNoAlert) {
    for (const CasoCTe& caso : CasosCTe()) {
        SCOPED_TRACE(caso.nome);
        auto c = caso.monta();
        TCTe lido;
        const auto alertas = AlertasAoLer(lido, EscreveCTe(*c));
        // The macro evaluates front() only when the expectation fails, so it is not called on an
        // empty list.
        EXPECT_TRUE(alertas.empty()) << alertas.front();
    }
    for (const char* f : {"cte/outro_cteproc_300.xml", "cte/outro_pre200.xml",
                          "cte/emissores/prefixos.xml", "cte/emissores/latin1.xml"}) {
        SCOPED_TRACE(f);
        TCTe lido;
        const auto alertas = AlertasAoLer(lido, FixtureDeLeitura(f));
        EXPECT_TRUE(alertas.empty()) << alertas.front();
    }
}

TEST_F(AlertasCTe, OffsetsReadAreWrittenBackAsTheDocumentHadThem) {
    std::string xml = TrocaNaFixture(OutroCTe(), "<dhEmi>2024-03-05T08:15:00-03:00</dhEmi>",
                                     "<dhEmi>2024-03-05T08:15:00-02:00</dhEmi>");
    // The same instant in another form: 11:16:02 at +00:00 is 08:16:02 at -03:00. Turning it into
    // local time on the way through would break the text compared below.
    xml = TrocaNaFixture(xml, "<dhRecbto>2024-03-05T08:16:02-03:00</dhRecbto>",
                         "<dhRecbto>2024-03-05T11:16:02+00:00</dhRecbto>");
    TCTe cte;
    AlertasAoLer(cte, xml);
    EXPECT_EQ(cte.ide.dhEmiFuso, "-02:00");
    EXPECT_EQ(cte.procCTe.dhRecbtoFuso, "+00:00");
    const std::string escrito = EscreveCTe(cte);
    EXPECT_NE(escrito.find("<dhEmi>2024-03-05T08:15:00-02:00</dhEmi>"), std::string::npos);
    EXPECT_NE(escrito.find("<dhRecbto>2024-03-05T11:16:02+00:00</dhRecbto>"), std::string::npos);

    // The CT-e OS's trip, read and written likewise.
    auto os = CTeOSExemplo();
    // This offset goes through write, read and write again, so both the field and the second text
    // are checked.
    os->infCTeNorm.rodoOS.infFretamento.dhViagemFuso = "-04:00";
    TCTe lidoOS;
    AlertasAoLer(lidoOS, EscreveCTe(*os));
    EXPECT_EQ(lidoOS.infCTeNorm.rodoOS.infFretamento.dhViagemFuso, "-04:00");
    EXPECT_NE(EscreveCTe(lidoOS).find("-04:00</dhViagem>"), std::string::npos);
}

TEST_F(AlertasCTe, ANewDocumentTakesTheIssuersStateOffsetOnAMachineInUTC) {
    const char* antes = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string tzAntes = antes ? antes : "";
    setenv("TZ", "UTC", 1);
    tzset();
    auto c = CTeExemplo();  // issued in SP
    const std::string xml = EscreveCTe(*c);
    // Restored before the assertions, since a failed ASSERT returns at once and would leave later
    // tests in UTC. A variable that was absent is removed, as an empty TZ is not the same as none.
    if (antes)
        setenv("TZ", tzAntes.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    const size_t p = xml.find("</dhEmi>");
    ASSERT_NE(p, std::string::npos);
    // An offset such as -03:00 takes six characters, the last six before the closing tag.
    EXPECT_EQ(xml.substr(p - 6, 6), "-03:00");
}

// Left at the system zone, the machine's zone in UTC: the state's time and offset all the same.
TEST_F(AlertasCTe, AtTheSystemZoneAMachineInUTCWritesTheStatesTime) {
    // Overrides the tzPCN set by SetUp; TearDown sets tzSistema anyway, so the mode needs no
    // restoring here.
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema);
    ZonaDaMaquina utc("UTC");
    auto c = CTeExemplo();  // issued in SP
    // 15:00 counts as the machine's UTC time, and three hours less gives the 12:00 at -03:00
    // expected in the text.
    c->ide.dhEmi = CodificaDataHora(2024, 3, 15, 15, 0, 0);
    const std::string xml = EscreveCTe(*c);
    EXPECT_NE(xml.find("<dhEmi>2024-03-15T12:00:00-03:00</dhEmi>"), std::string::npos) << xml;
}

TEST_F(AlertasCTe, AComponentOfZeroIsWrittenAndReadBack) {
    auto c = CTeExemplo();
    TCompCollectionItem& z = c->vPrest.Comp.AdicionaNovo();
    z.xNome = "PEDAGIO ISENTO";
    z.vComp = Currency(0);
    const std::string xml = EscreveCTe(*c);
    EXPECT_NE(xml.find("<Comp><xNome>PEDAGIO ISENTO</xNome><vComp>0.00</vComp></Comp>"),
              std::string::npos)
        << xml;
    TCTe lido;
    AlertasAoLer(lido, xml);
    // The example brings two components of its own, which puts the added one at index 2.
    ASSERT_EQ(lido.vPrest.Comp.Count(), 3u);
    EXPECT_EQ(lido.vPrest.Comp[2].xNome, "PEDAGIO ISENTO");
    EXPECT_EQ(EscreveCTe(lido), xml);
}

}  // namespace alertas
}  // namespace zx::fiscal::cte
