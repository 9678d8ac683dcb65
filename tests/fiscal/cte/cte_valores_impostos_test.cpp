// The CT-e writer's values and taxes: required amounts of zero written, optional ones left out,
// components without a name dropped, the ICMS group of each situation and the state-of-arrival
// group only with its values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte {
namespace {

// Runs a table of cases against the writer: each takes a fresh example CT-e, changes a few amounts
// or groups, renders it to text and searches that text for the fragments listed as present and
// absent. The suite sets the time zone mode once, before its first test. The comparison is by
// substring, so a case proves only the pieces it names, and neighbouring tags inside a fragment
// are what prove order and absence of anything between them.
class ValoresImpostosCTe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
};

// The result of MontaXML is dropped on purpose of the callers' checks: a document that raises
// alerts still yields its text, and only that text is judged. The string is returned by value
// because the writer that holds it ends here.
std::string EscreveValores(TCTe& c) {
    TCTeW w(c);
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

}  // namespace

TEST_F(ValoresImpostosCTe, EachSituationWritesItsGroupAndZerosFollowTheOccurrence) {
    struct Caso {
        const char* nome;
        std::function<void(TCTe&)> ajusta;
        std::vector<std::string> presentes;
        std::vector<std::string> ausentes;
    };
    const Caso casos[] = {
        {"valor a receber zero, tributos aproximados zero",
         [](TCTe& c) {
             // Both amounts are zero but meet different rules: vRec must appear as 0.00, while
             // vTotTrib disappears.
             c.vPrest.vRec = Currency(0);
             c.imp.vTotTrib = Currency(0);
         },
         {"<vRec>0.00</vRec>"},
         {"<vTotTrib>"}},
        {"componente sem nome",
         [](TCTe& c) {
             // With the example's own components cleared, FRETE PESO must be followed directly by
             // the closing vPrest, which shows that the 50.00 entry with a name of two spaces left
             // nothing behind.
             c.vPrest.Comp.Clear();
             c.vPrest.Comp.AdicionaNovo() = {"FRETE PESO", Currency(100)};
             c.vPrest.Comp.AdicionaNovo() = {"  ", Currency(50)};
         },
         {"<Comp><xNome>FRETE PESO</xNome><vComp>100.00</vComp></Comp></vPrest>"},
         {"<vComp>50.00</vComp>"}},
        {"situacao 40",
         [](TCTe& c) {
             // SituTrib chooses the group and the CST inside ICMS45 is the value printed, so both
             // are set. Situation 40 comes out under ICMS45, not under a group of its own number.
             c.imp.ICMS.SituTrib = cstIcms40;
             c.imp.ICMS.ICMS45.CST = cstIcms40;
         },
         {"<ICMS><ICMS45><CST>40</CST></ICMS45></ICMS>"},
         {"<ICMS00>"}},
        {"situacao 10, que o CT-e nao tem",
         [](TCTe& c) { c.imp.ICMS.SituTrib = cstIcms10; },
         {"<ICMS></ICMS>"},
         {"<ICMS00>", "<ICMS10>"}},
        {"Simples Nacional em 3.00",
         [](TCTe& c) {
             c.imp.ICMS.SituTrib = cstIcmsSN;
             c.imp.ICMS.ICMSSN.indSN = 1;
         },
         {"<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>"},
         {}},
        {"Simples Nacional em 2.00",
         [](TCTe& c) {
             // Only the version and the group are set, as in the row above plus 2.0; the leading
             // CST 90 must then vanish.
             c.infCTe.versao = 2.0;
             c.imp.ICMS.SituTrib = cstIcmsSN;
             c.imp.ICMS.ICMSSN.indSN = 1;
         },
         {"<ICMSSN><indSN>1</indSN></ICMSSN>"},
         {"<ICMSSN><CST>"}},
        {"partilha so com a aliquota interestadual",
         [](TCTe& c) {
             // A new record drops whatever the example holds here, leaving the rate of 12 as the
             // one filled value, which is not enough to write the group.
             c.imp.ICMSUFFim = TICMSUFFim();
             c.imp.ICMSUFFim.pICMSInter = Currency(12);
         },
         {"</ICMS>"},
         {"<ICMSUFFim>"}},
        {"partilha com valores",
         [](TCTe& c) {
             // Four values are filled and the other three stay zero; once the group is written,
             // those three appear as 0.00 in their places.
             c.imp.ICMSUFFim = TICMSUFFim();
             c.imp.ICMSUFFim.vBCUFFim = Currency(1000);
             c.imp.ICMSUFFim.pICMSUFFim = Currency(18);
             c.imp.ICMSUFFim.pICMSInter = Currency(12);
             c.imp.ICMSUFFim.vICMSUFFim = Currency(60);
         },
         {"<ICMSUFFim><vBCUFFim>1000.00</vBCUFFim><pFCPUFFim>0.00</pFCPUFFim><pICMSUFFim>18.00"
          "</pICMSUFFim><pICMSInter>12.00</pICMSInter><vFCPUFFim>0.00</vFCPUFFim><vICMSUFFim>"
          "60.00</vICMSUFFim><vICMSUFIni>0.00</vICMSUFIni></ICMSUFFim>"},
         {}},
        {"modelo 57 nunca leva tributos federais",
         [](TCTe& c) { c.imp.infTribFed.vPIS = Currency(10); },
         {"</imp>"},
         {"<infTribFed>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new document for each row keeps one row's change from reaching the next.
        auto cte = CTeExemplo();
        c.ajusta(*cte);
        const std::string xml = EscreveValores(*cte);
        for (const std::string& p : c.presentes)
            EXPECT_NE(xml.find(p), std::string::npos) << p << "\n" << xml;
        for (const std::string& a : c.ausentes)
            EXPECT_EQ(xml.find(a), std::string::npos) << a << "\n" << xml;
    }
}

}  // namespace zx::fiscal::cte
