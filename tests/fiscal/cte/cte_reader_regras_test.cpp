// The reader's own rules, each driven by a small change to a written document: a decimal comma,
// the delivery selectors by the groups present, and the ICMS group taken only with its own CST.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_teste.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte::regras_leitura {
namespace {

using namespace teste;

class RegrasLeituraCTe : public teste::FusoEmpresaTest {};

// A version and amounts written with a decimal comma read as with a full stop.
TEST_F(RegrasLeituraCTe, ADecimalCommaReadsAsAFullStop) {
    auto c = CTeExemplo();
    c->vPrest.vTPrest = Currency(1234.56);
    std::string x = Escrito(*c);
    x = Troca(x, "<infCte versao=\"3.00\"", "<infCte versao=\"3,00\"");
    x = Troca(x, "<vTPrest>1234.56</vTPrest>", "<vTPrest>1234,56</vTPrest>");
    TCTe lido;
    LeDocumento(lido, x);
    EXPECT_EQ(lido.infCTe.versao, 3.0);
    EXPECT_EQ(lido.vPrest.vTPrest, Currency(1234.56));
    EXPECT_EQ(lido.ide.indIEToma, c->ide.indIEToma);  // read as a 3.00 document
}

// The delivery selectors: each sub-group present sets its own; inside compl an absent one is
// "no information"; a document without compl keeps the model's defaults.
TEST_F(RegrasLeituraCTe, TheDeliverySelectorsFollowTheGroupsPresent) {
    struct Caso {
        const char* nome;
        std::string entrega;  // the Entrega group written in place of the document's; "-" no compl
        TTipoPeriodoCTe data;
        TTipoHorarioCTe hora;
    };
    const Caso casos[] = {
        {"so semHora", "<Entrega><semHora><tpHor>0</tpHor></semHora></Entrega>", tdNaoInformado,
         thSemHorario},
        {"sem Entrega", "", tdNaoInformado, thNaoInformado},
        {"comData e noInter",
         "<Entrega><comData><tpPer>2</tpPer><dProg>2024-03-18</dProg></comData><noInter><tpHor>4"
         "</tpHor><hIni>08:00:00</hIni><hFim>17:30:00</hFim></noInter></Entrega>",
         tdNaData, thNoIntervalo},
        {"semData e noPeriodo juntos",
         "<Entrega><noPeriodo><tpPer>4</tpPer><dIni>2024-03-18</dIni><dFim>2024-03-20</dFim>"
         "</noPeriodo><semData><tpPer>0</tpPer></semData><comHora><tpHor>3</tpHor><hProg>"
         "10:00:00</hProg></comHora></Entrega>",
         tdNoPeriodo, thNoHorario},
        {"sem compl", "-", tdSemData, thSemHorario},
    };
    for (const Caso& k : casos) {
        auto c = CTeExemplo();
        std::string x = Escrito(*c);
        const std::string compl_ = Grupo(x, "compl");
        ASSERT_FALSE(compl_.empty());
        if (k.entrega == "-")
            x = Troca(x, compl_, "");
        else
            x = Troca(x, Grupo(compl_, "Entrega"), k.entrega);
        TCTe lido;
        LeDocumento(lido, x);
        EXPECT_EQ(lido.compl_.Entrega.TipoData, k.data) << k.nome;
        EXPECT_EQ(lido.compl_.Entrega.TipoHora, k.hora) << k.nome;
        if (std::strcmp(k.nome, "comData e noInter") == 0) {
            EXPECT_EQ(lido.compl_.Entrega.comData.tpPer, tdAteData);
            EXPECT_EQ(lido.compl_.Entrega.comData.dProg, CodificaData(2024, 3, 18));
            EXPECT_EQ(lido.compl_.Entrega.noInter.hFim, CodificaDataHora(1899, 12, 30, 17, 30, 0));
        }
        if (std::strcmp(k.nome, "semData e noPeriodo juntos") == 0)
            EXPECT_EQ(lido.compl_.Entrega.comHora.tpHor, thApartirHorario);
    }
}

// Each ICMS group is taken only with a CST of its own; the other-state group is told apart
// from ICMS90 by its name although both carry "90".
TEST_F(RegrasLeituraCTe, AnIcmsGroupIsTakenOnlyWithItsOwnCst) {
    struct Caso {
        const char* icms;
        TdfeSituacaoTributariaICMS situacao;
        std::function<void(const TICMS&)> confere;
    };
    const Caso casos[] = {
        {"<ICMS00><CST>20</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS></ICMS00>",
         cstIcms00, [](const TICMS& i) { EXPECT_EQ(i.ICMS00.vICMS, Currency()); }},
        {"<ICMS45><CST>51</CST></ICMS45>", cstIcms51,
         [](const TICMS& i) { EXPECT_EQ(i.ICMS45.CST, cstIcms51); }},
        {"<ICMS45><CST>45</CST></ICMS45>", cstIcms00,
         [](const TICMS& i) { EXPECT_EQ(i.ICMS45.CST, cstIcms00); }},
        {"<ICMSOutraUF><CST>90</CST><vBCOutraUF>500.00</vBCOutraUF><pICMSOutraUF>12.00"
         "</pICMSOutraUF><vICMSOutraUF>60.00</vICMSOutraUF></ICMSOutraUF>",
         cstIcmsOutraUF,
         [](const TICMS& i) {
             EXPECT_EQ(i.ICMSOutraUF.CST, cstIcms90);
             EXPECT_EQ(i.ICMSOutraUF.vICMSOutraUF, Currency(60));
             EXPECT_EQ(i.ICMS90.vICMS, Currency());
         }},
        {"<ICMS90><CST>90</CST><pRedBC>10.00</pRedBC><vBC>400.00</vBC><pICMS>7.00</pICMS><vICMS>"
         "25.20</vICMS><vCred>1,50</vCred></ICMS90>",
         cstIcms90,
         [](const TICMS& i) {
             EXPECT_EQ(i.ICMS90.pRedBC, Currency(10));
             EXPECT_EQ(i.ICMS90.vCred, Currency(1.5));
         }},
        {"<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>", cstIcmsSN,
         [](const TICMS& i) { EXPECT_EQ(i.ICMSSN.indSN, 1); }},
    };
    for (const Caso& k : casos) {
        auto c = CTeExemplo();
        std::string x = Escrito(*c);
        const std::string icms = Grupo(x, "ICMS");
        ASSERT_FALSE(icms.empty());
        x = Troca(x, icms, std::string("<ICMS>") + k.icms + "</ICMS>");
        TCTe lido;
        LeDocumento(lido, x);
        EXPECT_EQ(lido.imp.ICMS.SituTrib, k.situacao) << k.icms;
        k.confere(lido.imp.ICMS);
    }
}

}  // namespace
}  // namespace zx::fiscal::cte::regras_leitura
