// Every ICMS situation of the written CT-e: the group it selects, written from its own record,
// in the layout's order, with the optional amounts left out when zero.
#include <gtest/gtest.h>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte::icms_teste {
namespace {

class VariantesICMSCTe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
};

// Each record holds values of its own so that a group written from another record shows.
void Preenche(TICMS& i) {
    i.ICMS00 = {cstIcms00, Currency(100), Currency(12), Currency(12)};
    i.ICMS20 = {cstIcms20, Currency(10), Currency(200), Currency(17), Currency(30.6)};
    i.ICMS45.CST = cstIcms41;
    i.ICMS60 = {cstIcms60, Currency(300), Currency(36), Currency(12), Currency(0)};
    i.ICMS90 = {cstIcms90, Currency(0), Currency(400), Currency(7), Currency(28), Currency(5.5)};
    i.ICMSOutraUF = {cstIcms90, Currency(20), Currency(500), Currency(12), Currency(48)};
    i.ICMSSN.indSN = 1;
}

TEST_F(VariantesICMSCTe, EachSituationWritesItsOwnGroupFromItsOwnRecord) {
    struct Caso {
        TdfeSituacaoTributariaICMS situacao;
        const char* icms;  // the ICMS group's content
    };
    const Caso casos[] = {
        {cstIcms00, "<ICMS00><CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00"
                    "</vICMS></ICMS00>"},
        {cstIcms20, "<ICMS20><CST>20</CST><pRedBC>10.00</pRedBC><vBC>200.00</vBC><pICMS>17.00"
                    "</pICMS><vICMS>30.60</vICMS></ICMS20>"},
        // 40, 41 and 51 share one group, whose CST is its record's.
        {cstIcms40, "<ICMS45><CST>41</CST></ICMS45>"},
        {cstIcms41, "<ICMS45><CST>41</CST></ICMS45>"},
        {cstIcms51, "<ICMS45><CST>41</CST></ICMS45>"},
        {cstIcms60, "<ICMS60><CST>60</CST><vBCSTRet>300.00</vBCSTRet><vICMSSTRet>36.00"
                    "</vICMSSTRet><pICMSSTRet>12.00</pICMSSTRet></ICMS60>"},
        {cstIcms90, "<ICMS90><CST>90</CST><vBC>400.00</vBC><pICMS>7.00</pICMS><vICMS>28.00"
                    "</vICMS><vCred>5.50</vCred></ICMS90>"},
        {cstIcmsOutraUF, "<ICMSOutraUF><CST>90</CST><pRedBCOutraUF>20.00</pRedBCOutraUF>"
                         "<vBCOutraUF>500.00</vBCOutraUF><pICMSOutraUF>12.00</pICMSOutraUF>"
                         "<vICMSOutraUF>48.00</vICMSOutraUF></ICMSOutraUF>"},
        {cstIcmsSN, "<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>"},
        // The code 45 member and the situations a CT-e has not leave the group empty.
        {cstIcms45, ""},
        {cstIcms10, ""},
        {cstIcms30, ""},
        {cstIcms50, ""},
        {cstIcms70, ""},
        {cstIcms80, ""},
        {cstIcms81, ""},
        {cstIcmsPart10, ""},
        {cstIcmsRep41, ""},
        {cstIcmsVazio, ""},
    };
    for (const Caso& k : casos) {
        auto c = CTeExemplo();
        Preenche(c->imp.ICMS);
        c->imp.ICMS.SituTrib = k.situacao;
        TCTeW w(*c);
        w.MontaXML();
        const std::string& x = w.Gerador.ArquivoFormatoXML;
        EXPECT_NE(x.find(std::string("<imp><ICMS>") + k.icms + "</ICMS>"), std::string::npos)
            << k.situacao << "\n" << x.substr(x.find("<imp>"), 300);
    }
}

}  // namespace
}  // namespace zx::fiscal::cte::icms_teste
