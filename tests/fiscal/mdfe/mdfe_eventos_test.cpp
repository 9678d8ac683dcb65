// The MDF-e event written and its answer read: the Id, the author as CNPJ or as the CPF inside a
// CNPJ-sized number, the sequence, the state's offset, the detail groups and their alerts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::mdfe {
namespace {

// ChaveEvento dates its keys with this moment, one day before the 2019-05-11 09:00 given to the
// events.
const TDateTime kEmissaoEvento = CodificaDataHora(2019, 5, 10, 8, 0, 0);

// The emitter goes in as bare digits, so callers strip a mask first. The leading 35 is also the
// cOrgao expected in the event XML.
std::string ChaveEvento(std::string_view emitente, int serie) {
    return MontaChaveAcesso(35, emitente, 58, serie, 301, 1, 1000301, kEmissaoEvento);
}

// Looks for the tag as a substring of each alert, so a short name would also match alerts about
// longer names that contain it.
bool AlertaDoCampo(const TGerador& g, const std::string& tag) {
    return std::any_of(g.ListaDeAlertas.begin(), g.ListaDeAlertas.end(),
                       [&](const std::string& a) { return a.find(tag) != std::string::npos; });
}

// Returns the text between the first opening mark and the next closing one. A missing opening mark
// gives "<ausente>", which keeps an absent element apart from an empty one. If the closing mark is
// missing, the rest of the text comes back.
std::string EntreTags(const std::string& texto, const std::string& de, const std::string& ate) {
    size_t a = texto.find(de);
    if (a == std::string::npos)
        return "<ausente>";
    a += de.size();
    return texto.substr(a, texto.find(ate, a) - a);
}

}  // namespace

// Each row builds a lot with a single event, generates it and checks the XML against the Id and
// type code that the event object reports.
TEST(EventoMDFeXML, IdAuthorSequenceAndOffsetOfEachEvent) {
    struct Caso {
        const char* nome;
        TdfeTipoEvento tipo;
        const char* autor;
        int serie;
        int seq;
        const char* versao;
        const char* autorEscrito;  // "<CNPJ>..." or "<CPF>..."
        const char* dhEvento;  // "SP": the machine's clock in that state's time and offset
        // "ID" (2) + type code (6) + access key (44) + sequence (2) gives 54; a three-digit
        // sequence gives 55.
        size_t tamanhoId;
        // The result expected from GeraXML. The XML is compared in rows with alerts too.
        bool semAlertas;
    };
    // The second and third rows share one author number and differ in the series. At 920 the three
    // leading zeros go and 52998224725 is written as a CPF; at 1 all fourteen digits stay under
    // CNPJ, where the first check digit would have to be 9 and not 2, and an alert is expected.
    // The last row expects false because of its long description, not its author or sequence.
    const Caso casos[] = {
        {"cancelamento", tevCancelamento, "11.222.333/0001-81", 1, 1, "3.00",
         "<CNPJ>11222333000181</CNPJ>", "SP", 54, true},
        {"cpf na serie 920", tevCancelamento, "00052998224725", 920, 1, "3.00",
         "<CPF>52998224725</CPF>", "SP", 54, true},
        {"cnpj fora de 910-969", tevCancelamento, "00052998224725", 1, 1, "3.00",
         "<CNPJ>00052998224725</CNPJ>", "SP", 54, false},
        {"sequencia 10", tevEncerramento, "11222333000181", 1, 10, "3.00",
         "<CNPJ>11222333000181</CNPJ>", "SP", 54, true},
        {"sequencia 100", tevEncerramento, "11222333000181", 1, 100, "3.00",
         "<CNPJ>11222333000181</CNPJ>", "SP", 55, false},
        {"versao 1.00 sem fuso", tevEncerramento, "11222333000181", 1, 1, "1.00",
         "<CNPJ>11222333000181</CNPJ>", "2019-05-11T09:00:00", 54, true},
        {"condutor", tevInclusaoCondutor, "11222333000181", 1, 2, "3.00",
         "<CNPJ>11222333000181</CNPJ>", "SP", 54, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // At series 920 the key carries the author's own number. In the other rows the emitter is
        // fixed, so the third row has an author that differs from the one in its key and shows
        // that the author tag comes from the event's CNPJ field.
        const std::string emitente = c.serie == 920 ? c.autor : "11222333000181";
        const std::string chave = ChaveEvento(SoDigitos(emitente), c.serie);
        // A bad key would make the later comparisons meaningless, so this ends the whole test, not
        // just the row.
        ASSERT_TRUE(ValidaChaveAcesso(chave));
        TEventoMDFe lote;
        lote.versao = c.versao;
        TInfEventoMDFe& e = lote.Evento.emplace_back().InfEvento;
        e.tpEvento = c.tipo;
        e.CNPJ = c.autor;
        e.chMDFe = chave;
        e.nSeqEvento = c.seq;
        e.dhEvento = CodificaDataHora(2019, 5, 11, 9, 0, 0);
        // The detail fields are filled the same way for every type; the generator has to pick the
        // ones its type needs.
        e.detEvento.nProt = "935190000000017";
        e.detEvento.xJust = "VIAGEM DESISTIDA PELO CONTRATANTE";
        e.detEvento.dtEnc = CodificaData(2019, 5, 12);
        // The closing state differs from the 35 expected in cOrgao, so mixing up the two would
        // fail the test.
        e.detEvento.cUF = 41;
        e.detEvento.cMun = 4106902;
        e.detEvento.xNome = "PEDRO ALVES";
        e.detEvento.CPF = "52998224725";
        EXPECT_EQ(lote.GeraXML(), c.semAlertas);
        const std::string& xml = lote.Gerador.ArquivoFormatoXML;
        const std::string codigo = e.ObtemTipoEventoTexto();
        char seq[8];
        // The precision pads to two digits but never cuts: 1 gives "01", 10 gives "10" and 100
        // gives "100", which is why the Id grows by one character.
        std::snprintf(seq, sizeof seq, "%.2d", c.seq);
        EXPECT_EQ(e.Id, "ID" + codigo + chave + seq);
        EXPECT_EQ(e.Id.size(), c.tamanhoId);
        EXPECT_EQ(AlertaDoCampo(lote.Gerador, "nSeqEvento"), c.seq > 99);
        // One contiguous search fixes the order of these tags and leaves no room for another
        // between them. The test sets neither cOrgao nor tpAmb.
        EXPECT_NE(xml.find("<infEvento Id=\"" + e.Id + "\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>" +
                           c.autorEscrito + "<chMDFe>" + chave + "</chMDFe>"),
                  std::string::npos)
            << xml;
        const std::string dh = EntreTags(xml, "<dhEvento>", "</dhEvento>");
        if (std::string(c.dhEvento) == "SP") {
            EXPECT_EQ(dh, DataHoraXMLDaUF(e.dhEvento, "SP"));
            // The comparison above uses the library's own conversion, so the offset is also
            // checked against a literal.
            EXPECT_EQ(dh.substr(dh.size() - 6), "-03:00");
        } else {
            EXPECT_EQ(dh, c.dhEvento);
        }
        EXPECT_EQ(EntreTags(xml, "<tpEvento>", "</tpEvento>"), codigo);
        // Unlike in the Id, the sequence is written without padding: 1 stays "1", not "01".
        EXPECT_EQ(EntreTags(xml, "<nSeqEvento>", "</nSeqEvento>"), std::to_string(c.seq));
        EXPECT_NE(xml.find("<detEvento versaoEvento=\"" + std::string(c.versao) + "\">"),
                  std::string::npos);
    }
}

TEST(EventoMDFeXML, EachTypeWritesItsDetailGroupAndAnUnknownTypeNone) {
    const std::string chave = ChaveEvento("11222333000181", 1);
    struct Caso {
        TdfeTipoEvento tipo;
        std::string detalhe;
    };
    // Each text is the entire content of detEvento, so an extra, missing or reordered tag fails.
    // The tevCCe row expects an empty detEvento: were the element itself absent, EntreTags would
    // return "<ausente>".
    const Caso casos[] = {
        {tevCancelamento, "<evCancMDFe><descEvento>Cancelamento</descEvento><nProt>"
                          "935190000000017</nProt><xJust>VIAGEM DESISTIDA PELO CONTRATANTE"
                          "</xJust></evCancMDFe>"},
        {tevEncerramento, "<evEncMDFe><descEvento>Encerramento</descEvento><nProt>935190000000017"
                          "</nProt><dtEnc>2019-05-12</dtEnc><cUF>41</cUF><cMun>4106902</cMun>"
                          "</evEncMDFe>"},
        {tevInclusaoCondutor, "<evIncCondutorMDFe><descEvento>Inclusao Condutor</descEvento>"
                              "<condutor><xNome>PEDRO ALVES</xNome><CPF>52998224725</CPF>"
                              "</condutor></evIncCondutorMDFe>"},
        {tevInclusaoDFe, "<evIncDFeMDFe><descEvento>Inclusao DF-e</descEvento><nProt>"
                         "935190000000017</nProt><cMunCarrega>3550308</cMunCarrega><xMunCarrega>"
                         "SAO PAULO</xMunCarrega><infDoc><cMunDescarga>4106902</cMunDescarga>"
                         "<xMunDescarga>CURITIBA</xMunDescarga><chNFe>" +
                             std::string(44, '3') + "</chNFe></infDoc></evIncDFeMDFe>"},
        {tevCCe, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        // The version is left untouched, so the "3.00" searched for below relies on the default of
        // a new lot.
        TEventoMDFe lote;
        TInfEventoMDFe& e = lote.Evento.emplace_back().InfEvento;
        e.tpEvento = c.tipo;
        e.CNPJ = "11222333000181";
        e.chMDFe = chave;
        e.nSeqEvento = 1;
        e.dhEvento = CodificaDataHora(2019, 5, 11, 9, 0, 0);
        TDetEventoMDFe& d = e.detEvento;
        d.nProt = "935190000000017";
        d.xJust = "VIAGEM DESISTIDA PELO CONTRATANTE";
        d.dtEnc = CodificaData(2019, 5, 12);
        d.cUF = 41;
        d.cMun = 4106902;
        d.xNome = "PEDRO ALVES";
        d.CPF = "52998224725";
        d.cMunCarrega = 3550308;
        d.xMunCarrega = "SAO PAULO";
        // The values go in by position: municipality code, municipality name, NF-e key.
        d.infDoc.push_back({4106902, "CURITIBA", std::string(44, '3')});
        // The result is not compared here, since the long descriptions raise alerts; the check on
        // descEvento below looks for them by name.
        lote.GeraXML();
        EXPECT_EQ(EntreTags(lote.Gerador.ArquivoFormatoXML, "<detEvento versaoEvento=\"3.00\">",
                        "</detEvento>"),
                  c.detalhe);
        // The two long descriptions go whole, with a size alert the send ignores.
        bool longa = c.tipo == tevInclusaoCondutor || c.tipo == tevInclusaoDFe;
        // The boundary shows in the lengths: "Cancelamento" and "Encerramento" have 12 characters
        // and raise nothing, while "Inclusao DF-e" has 13 and does.
        EXPECT_EQ(AlertaDoCampo(lote.Gerador, "descEvento"), longa);
    }
}

// An answer with two results leaves the second's status in the reader, each result in order;
// an answer without results still gives one empty item.
TEST(EventoMDFeXML, TheAnswerReadKeepsTheLastResultsStatus) {
    // The protocol number serves both as the Id suffix and as nProt, so each result can be told
    // apart; the key and event type are the same in all of them.
    auto resultado = [](int cStat, const char* motivo, const char* prot) {
        return std::string("<infEvento Id=\"ID") + prot +
               "\"><tpAmb>2</tpAmb><verAplic>SIM-1</verAplic><cOrgao>35</cOrgao><cStat>" +
               std::to_string(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo><chMDFe>" +
               std::string(44, '5') + "</chMDFe><tpEvento>110112</tpEvento><xEvento>"
               "Encerramento</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>"
               "2019-05-11T09:00:05-03:00</dhRegEvento><nProt>" + prot + "</nProt></infEvento>";
    };
    TRetEventoMDFe r;
    r.Leitor.AtribuiArquivo("<retEventoMDFe versao=\"3.00\">" +
                            resultado(135, "Evento registrado e vinculado a MDF-e",
                                      "935190000000101") +
                            resultado(631, "Rejeição: Duplicidade de evento", "935190000000102") +
                            "</retEventoMDFe>");
    ASSERT_TRUE(r.LeXML());
    EXPECT_EQ(r.versao, "3.00");
    ASSERT_EQ(r.retEvento.size(), 2u);
    EXPECT_EQ(r.retEvento[0].cStat, 135);
    EXPECT_EQ(r.retEvento[0].nProt, "935190000000101");
    EXPECT_EQ(r.retEvento[0].tpEvento, tevEncerramento);
    EXPECT_EQ(r.retEvento[1].nProt, "935190000000102");
    // The reader's own status is that of the last result, although the first was 135. Code that
    // needs the outcome of each event has to go through retEvento.
    EXPECT_EQ(r.cStat, 631);
    EXPECT_EQ(r.xMotivo, "Rejeição: Duplicidade de evento");
    // The key in the results, 44 fives, must not leak into the reader's InfEvento.
    EXPECT_EQ(r.InfEvento.chMDFe, "");

    // The single item has cStat 0, so a non-empty retEvento does not by itself mean that an event
    // was answered.
    TRetEventoMDFe vazio;
    vazio.Leitor.AtribuiArquivo("<retEventoMDFe versao=\"3.00\"></retEventoMDFe>");
    ASSERT_TRUE(vazio.LeXML());
    ASSERT_EQ(vazio.retEvento.size(), 1u);
    EXPECT_EQ(vazio.retEvento[0].cStat, 0);

    // Without the retEventoMDFe root, LeXML reports failure.
    TRetEventoMDFe nada;
    nada.Leitor.AtribuiArquivo("<outro/>");
    EXPECT_FALSE(nada.LeXML());
}

}  // namespace zx::fiscal::mdfe
