// The written identification and complement: the CT-e OS's own order, the contingency fields
// of the emission types, and the complement that a delivery schedule alone makes.
#include <gtest/gtest.h>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_teste.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte::ide_teste {
namespace {

using namespace teste;

// Changes the example documents, writes them and compares the text of the ide and compl groups
// with literal XML. Most checks take in the neighbouring tags as well, so they prove the order of
// the elements and not just their presence. Where a choice is tested, the fields of the options
// not chosen are filled too, so an absent element shows the writer's decision and not an empty
// field. The tests share no document: each builds its own, and the loops build one for each pass.
class IdeComplCTe : public teste::FusoEmpresaTest {};

// A CT-e OS: indIEToma right after tpServ, no retira and no taker inside ide, the route states
// after the places, and places left empty omitted without alerts.
TEST_F(IdeComplCTe, TheCteOsIdentificationKeepsItsOwnOrder) {
    auto c = CTeOSExemplo();
    c->ide.indIEToma = ieNaoContribuinte;
    // The three fields of the starting place are emptied together; the assertion on MontaXML below
    // then proves that their absence raises no alert.
    c->ide.cMunIni = 0;
    c->ide.xMunIni.clear();
    c->ide.UFIni.clear();
    // The example already carries SC, so this second state lets the last check see that the route
    // keeps the list's order, SC before PR.
    c->ide.infPercurso.AdicionaNovo().UFPer = "PR";
    TCTeW w(*c);
    ASSERT_TRUE(w.MontaXML()) << Alertas(w.Gerador);
    const std::string ide = Grupo(w.Gerador.ArquivoFormatoXML, "ide");
    EXPECT_NE(ide.find("</tpServ><indIEToma>9</indIEToma><cMunFim>"), std::string::npos) << ide;
    // The bare text MunIni catches both cMunIni and xMunIni.
    EXPECT_EQ(ide.find("MunIni"), std::string::npos) << ide;
    EXPECT_EQ(ide.find("UFIni"), std::string::npos) << ide;
    EXPECT_EQ(ide.find("<retira>"), std::string::npos) << ide;
    // The tag is left open so that one search covers toma3, toma4 and toma03.
    EXPECT_EQ(ide.find("<toma"), std::string::npos) << ide;
    EXPECT_NE(ide.find("</UFFim><infPercurso><UFPer>SC</UFPer></infPercurso><infPercurso>"
                       "<UFPer>PR</UFPer></infPercurso></ide>"),
              std::string::npos)
        << ide;
}

// Only FS-DA writes the contingency entry and its reason; version 3.00 with the zone offset,
// 2.00 without.
TEST_F(IdeComplCTe, OnlyFsdaWritesTheContingencyEntryAndItsReason) {
    // With the two versions below, these eight types make sixteen documents.
    const TdfeTipoEmissao tipos[] = {teNormal, teContingencia, teSCAN, teDPEC,
                                     teFSDA,   teSVCAN,        teSVCRS, teSVCSP};
    for (double versao : {3.0, 2.0}) {
        for (TdfeTipoEmissao tipo : tipos) {
            auto c = CTeExemplo();
            c->infCTe.versao = versao;
            c->ide.tpEmis = tipo;
            // The entry time and the reason are filled for every type, so their absence can come
            // only from the type.
            c->ide.dhCont = CodificaDataHora(2024, 3, 15, 9, 5, 0);
            c->ide.xJust = "Falha na comunicacao com a SEFAZ";
            TCTeW w(*c);
            // The result is ignored, since this test judges the text and not the alerts.
            w.MontaXML();
            const std::string ide = Grupo(w.Gerador.ArquivoFormatoXML, "ide");
            // The fragment ends in the closing ide tag, which fixes dhCont and xJust as the last
            // two elements of the group. The same 09:05 carries -03:00 in 3.00 and no offset in
            // 2.00.
            const std::string esperado =
                std::string("<dhCont>") +
                (versao >= 3 ? "2024-03-15T09:05:00-03:00" : "2024-03-15T09:05:00") +
                "</dhCont><xJust>Falha na comunicacao com a SEFAZ</xJust></ide>";
            if (tipo == teFSDA)
                EXPECT_NE(ide.find(esperado), std::string::npos) << versao << "\n" << ide;
            else
                EXPECT_EQ(ide.find("dhCont"), std::string::npos) << versao << " " << tipo;
            // Compares two truth values, so it holds both ways: for teFSDA xJust must be found,
            // for the other types it must be missing.
            EXPECT_EQ(ide.find("xJust") == std::string::npos, tipo != teFSDA) << tipo;
        }
    }
}

// A complement holding only the delivery schedule: written with Entrega alone when both kinds
// are given, left out whole when either kind is "no information".
TEST_F(IdeComplCTe, ADeliveryScheduleAloneMakesTheComplement) {
    struct Caso {
        TTipoPeriodoCTe data;
        TTipoHorarioCTe hora;
        // The whole expected group; an empty string means that no compl may be written.
        std::string compl_;
    };
    const Caso casos[] = {
        {tdNaData, thNoIntervalo,
         "<compl><Entrega><comData><tpPer>1</tpPer><dProg>2024-03-18</dProg></comData>"
         "<noInter><tpHor>4</tpHor><hIni>08:00:00</hIni><hFim>17:30:00</hFim></noInter>"
         "</Entrega></compl>"},
        {tdNoPeriodo, thAteHorario,
         "<compl><Entrega><noPeriodo><tpPer>4</tpPer><dIni>2024-03-18</dIni><dFim>2024-03-20"
         "</dFim></noPeriodo><comHora><tpHor>2</tpHor><hProg>12:15:00</hProg></comHora>"
         "</Entrega></compl>"},
        {tdSemData, thSemHorario,
         "<compl><Entrega><semData><tpPer>0</tpPer></semData><semHora><tpHor>0</tpHor>"
         "</semHora></Entrega></compl>"},
        {tdNaoInformado, thNoIntervalo, ""},
        {tdNaData, thNaoInformado, ""},
    };
    for (const Caso& k : casos) {
        auto c = CTeExemplo();
        TCompl& m = c->compl_;
        // Clears the observations and the rest of the example's complement, so that the schedule
        // is the only content that could call for the group.
        m = TCompl();
        TEntrega& e = m.Entrega;
        e.TipoData = k.data;
        e.TipoHora = k.hora;
        // All the date and time variants are filled in each case. Only TipoData and TipoHora
        // differ between rows, so the variant that appears shows which one they selected: tdNaData
        // with thNoIntervalo must give comData and noInter, though noPeriodo and comHora hold
        // values as well.
        e.semData.tpPer = tdSemData;
        e.comData.tpPer = tdNaData;
        e.comData.dProg = CodificaData(2024, 3, 18);
        e.noPeriodo.tpPer = tdNoPeriodo;
        e.noPeriodo.dIni = CodificaData(2024, 3, 18);
        e.noPeriodo.dFim = CodificaData(2024, 3, 20);
        e.semHora.tpHor = thSemHorario;
        e.comHora.tpHor = thAteHorario;
        // Only the time of day counts here; the expected text shows 12:15:00 and no date.
        e.comHora.hProg = CodificaDataHora(1899, 12, 30, 12, 15, 0);
        e.noInter.tpHor = thNoIntervalo;
        e.noInter.hIni = CodificaDataHora(1899, 12, 30, 8, 0, 0);
        e.noInter.hFim = CodificaDataHora(1899, 12, 30, 17, 30, 0);
        TCTeW w(*c);
        ASSERT_TRUE(w.MontaXML()) << Alertas(w.Gerador);
        const std::string& x = w.Gerador.ArquivoFormatoXML;
        // A row with a group expects it squeezed between the end of ide and the start of emit, so
        // nothing more may stand in compl. A row without one still had to pass the assertion
        // above, so an omitted schedule raises no alert.
        if (k.compl_.empty())
            EXPECT_EQ(x.find("<compl>"), std::string::npos) << k.data << "/" << k.hora;
        else
            EXPECT_NE(x.find("</ide>" + k.compl_ + "<emit>"), std::string::npos)
                << k.data << "/" << k.hora << "\n" << Grupo(x, "compl");
    }
}

// The taxpayer's observations keep the list's order, after xObs and before the fiscal ones.
TEST_F(IdeComplCTe, ObservationsKeepTheListsOrder) {
    auto c = CTeExemplo();
    TCompl& m = c->compl_;
    // Only ObsCont is emptied; xObs stays from the example because the expected text begins at its
    // closing tag.
    m.ObsCont.Clear();
    // The names stand in neither ascending nor descending order, so a writer that sorted them
    // would fail.
    for (const char* campo : {"Zeta", "Alfa", "Meio"}) {
        TObsContCollectionItem& o = m.ObsCont.AdicionaNovo();
        o.xCampo = campo;
        o.xTexto = std::string("texto ") + campo;
    }
    TObsContCollectionItem& f = m.ObsFisco.AdicionaNovo();
    f.xCampo = "Lei";
    f.xTexto = "Isencao";
    TCTeW w(*c);
    ASSERT_TRUE(w.MontaXML()) << Alertas(w.Gerador);
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find(
                  "</xObs><ObsCont xCampo=\"Zeta\"><xTexto>texto Zeta</xTexto></ObsCont>"
                  "<ObsCont xCampo=\"Alfa\"><xTexto>texto Alfa</xTexto></ObsCont>"
                  "<ObsCont xCampo=\"Meio\"><xTexto>texto Meio</xTexto></ObsCont>"
                  "<ObsFisco xCampo=\"Lei\"><xTexto>Isencao</xTexto></ObsFisco></compl>"),
              std::string::npos)
        << Grupo(w.Gerador.ArquivoFormatoXML, "compl");
}

}  // namespace
}  // namespace zx::fiscal::cte::ide_teste
