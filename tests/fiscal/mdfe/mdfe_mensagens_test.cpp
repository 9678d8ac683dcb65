// The situation answer read: the protocol taken only from an authorised, cancelled or closed
// manifest's answer, its fiscal message, and every listed event read as an event answer. The
// answers are written as the authority's package draws them and checked against it first.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/mdfe/mdfe_componente_fixture.h"
#include "fiscal/mdfe/mdfe_mensagens.h"

namespace zx::fiscal::mdfe::componente_teste {

namespace {

// The same key goes into the protocol and into the request and answer of each event, so the tests
// can compare them all with this one value.
constexpr const char* kChaveSituacao = "35190511222333000181580010000003011000003014";
// Put on the inner protocol and the inner event too, not only on the root, because the reader
// hands those pieces out as texts of their own and they need the namespace with them.
constexpr const char* kNs = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";

// Builds the inner protocol, without the wrapper of the same name. The fiscal message goes after
// infProt and not inside it; an empty infFisco leaves it out. The tests also use this text as the
// expected TextoProtMDFe, so any change here alters both sides of that comparison.
std::string ProtocoloSituacao(int cStat, const std::string& infFisco) {
    return "<protMDFe versao=\"3.00\" " + std::string(kNs) +
           "><infProt Id=\"MDFe935190000000077\"><tpAmb>2</tpAmb><verAplic>SVRS-1.2"
           "</verAplic><chMDFe>" +
           kChaveSituacao +
           "</chMDFe><dhRecbto>2019-05-11T09:15:00-03:00</dhRecbto><nProt>935190000000077"
           "</nProt><digVal>q4bFd0/nXZ6m6VbxkGzXWD9QnJ8=</digVal><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo>"
           "</infProt>" +
           infFisco + "</protMDFe>";
}

// Builds one event as the situation answer lists it: an outer procEventoMDFe without a namespace
// around an inner one that has it, holding the request and its answer. The type appears in the
// request's Id and in both tpEvento tags, while nProt belongs to the answer only. The detail
// varies with the type and is passed in whole; the answer's status is fixed at 135.
std::string EventoListado(const char* tipo, const char* nProt, const char* detalhe) {
    return "<procEventoMDFe versao=\"3.00\"><procEventoMDFe versao=\"3.00\" " + std::string(kNs) +
           "><eventoMDFe versao=\"3.00\"><infEvento Id=\"ID" + tipo + kChaveSituacao +
           "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chMDFe>" +
           kChaveSituacao + "</chMDFe><dhEvento>2019-05-11T10:00:00-03:00</dhEvento><tpEvento>" +
           tipo + "</tpEvento><nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"3.00\">" +
           detalhe + "</detEvento></infEvento></eventoMDFe><retEventoMDFe versao=\"3.00\">"
           "<infEvento Id=\"ID" + nProt + "\"><tpAmb>2</tpAmb><verAplic>SVRS-1.2</verAplic>"
           "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado ao "
           "MDF-e</xMotivo><chMDFe>" + kChaveSituacao + "</chMDFe><tpEvento>" + tipo +
           "</tpEvento><xEvento>Evento</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>"
           "2019-05-11T10:00:05-03:00</dhRegEvento><nProt>" + nProt +
           "</nProt></infEvento></retEventoMDFe></procEventoMDFe></procEventoMDFe>";
}

std::string RespostaSituacao(int cStat, const std::string& xMotivo, const std::string& resto) {
    // resto is either empty or a protocol that may be followed by events. When it starts with a
    // protocol, that part is cut at the first closing tag, 11 being the length of "</protMDFe>",
    // and gets its wrapper; what follows stays outside it. Events need nothing more here, since
    // EventoListado has already wrapped them.
    return "<retConsSitMDFe " + std::string(kNs) +
           " versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>SVRS-1.2</verAplic><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF>" +
           // The package wraps each protocol and event in an element of the same name.
           (resto.empty() || resto.rfind("<protMDFe", 0) != 0
                ? resto
                : "<protMDFe versao=\"3.00\">" + resto.substr(0, resto.find("</protMDFe>") + 11) +
                      "</protMDFe>" + resto.substr(resto.find("</protMDFe>") + 11)) +
           "</retConsSitMDFe>";
}

const std::string kInfFisco =
    "<infFisco><cMsg>301</cMsg><xMsg>Emitente com pendencia no cadastro</xMsg></infFisco>";

// Three events of different types with numbers ending in 81, 82 and 83, so a mix-up of order or of
// detail shows. The types are not in ascending order, which would expose a reader that sorted
// them.
const std::string kTresEventos =
    EventoListado("110114", "935190000000081",
                  "<evIncCondutorMDFe><descEvento>Inclusao Condutor</descEvento><condutor>"
                  "<xNome>PEDRO ALVES</xNome><CPF>52998224725</CPF></condutor>"
                  "</evIncCondutorMDFe>") +
    EventoListado("110115", "935190000000082",
                  "<evIncDFeMDFe><descEvento>Inclusao DF-e</descEvento><nProt>935190000000077"
                  "</nProt><cMunCarrega>3550308</cMunCarrega><xMunCarrega>SAO PAULO"
                  "</xMunCarrega></evIncDFeMDFe>") +
    EventoListado("110112", "935190000000083",
                  "<evEncMDFe><descEvento>Encerramento</descEvento><nProt>935190000000077"
                  "</nProt><dtEnc>2019-05-12</dtEnc><cUF>41</cUF><cMun>4106902</cMun>"
                  "</evEncMDFe>");

}  // namespace

// The answer and the protocol inside it have separate statuses. What decides whether the protocol
// is taken is the answer's own, here 100, 101 or 132 against 217.
TEST(MDFeRespostaSituacao, ProtocoloSoDoManifestoAutorizadoCanceladoOuEncerrado) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    struct Caso {
        const char* nome;
        int cStat;
        const char* xMotivo;
        std::string resto;
        bool comProtocolo;
        size_t eventos;
    };
    // The cancelled and closed rows carry a protocol that still says 100, the status of the
    // original authorisation. The first 217 row brings a complete protocol that must be ignored;
    // the second brings none, and both must leave the same empty fields.
    const Caso casos[] = {
        {"autorizado, com mensagem do fisco", 100, "Autorizado o uso do MDF-e",
         ProtocoloSituacao(100, kInfFisco), true, 0},
        {"cancelado", 101, "Cancelamento de MDF-e homologado", ProtocoloSituacao(100, kInfFisco),
         true, 0},
        {"encerrado, com tres eventos", 132, "Encerramento de MDF-e homologado",
         ProtocoloSituacao(100, kInfFisco) + kTresEventos, true, 3},
        {"nao consta, mesmo trazendo um protocolo", 217,
         "Rejeição: MDF-e não consta na base de dados da SEFAZ", ProtocoloSituacao(100, kInfFisco),
         false, 0},
        {"nao consta", 217, "Rejeição: MDF-e não consta na base de dados da SEFAZ", "", false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::string resposta = RespostaSituacao(c.cStat, c.xMotivo, c.resto);
        std::string erros;
        // The text is checked against the schema before it is read, so a mistake in the builders
        // above is not taken for one in the reader.
        ASSERT_TRUE(ValidoNoPacoteMDFe(resposta, "retConsSitMDFe_v3.00.xsd", erros))
            << erros << resposta;
        TRetConsSitMDFe r;
        r.Leitor.AtribuiArquivo(resposta);
        // True means that the answer was found and read, not that it was favourable: the rows with
        // 217 expect it as well.
        ASSERT_TRUE(r.LeXML());
        EXPECT_EQ(r.versao, "3.00");
        EXPECT_EQ(r.tpAmb, taHomologacao);
        EXPECT_EQ(r.cStat, c.cStat);
        EXPECT_EQ(r.xMotivo, c.xMotivo);
        EXPECT_EQ(r.cUF, 35);
        if (c.comProtocolo) {
            // Stays 100 while r.cStat may be 101 or 132, so the two must not overwrite each other.
            EXPECT_EQ(r.protMDFe.cStat, 100);
            EXPECT_EQ(r.protMDFe.nProt, "935190000000077");
            EXPECT_EQ(r.protMDFe.digVal, "q4bFd0/nXZ6m6VbxkGzXWD9QnJ8=");
            EXPECT_EQ(r.protMDFe.chMDFe, kChaveSituacao);
            EXPECT_EQ(r.protMDFe.cMsg, 301);
            EXPECT_EQ(r.protMDFe.xMsg, "Emitente com pendencia no cadastro");
            // The answer has no key of its own at the top level; this one comes from the protocol,
            // which is why it stays empty in the other branch.
            EXPECT_EQ(r.chMDFe, kChaveSituacao);
            // The inner protocol as it came, to go into the processed manifest unchanged.
            EXPECT_EQ(r.TextoProtMDFe, ProtocoloSituacao(100, kInfFisco));
        } else {
            // Zeros and empty texts are how a caller can tell that no protocol was taken, whatever
            // the answer carried.
            EXPECT_EQ(r.protMDFe.cStat, 0);
            EXPECT_TRUE(r.protMDFe.nProt.empty());
            EXPECT_EQ(r.protMDFe.cMsg, 0);
            EXPECT_TRUE(r.TextoProtMDFe.empty());
            EXPECT_TRUE(r.chMDFe.empty());
        }
        ASSERT_EQ(r.procEventoMDFe.size(), c.eventos);
    }
}

TEST(MDFeRespostaSituacao, CadaEventoListadoLidoComoRespostaDeEvento) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    // The protocol is built without a fiscal message this time, so the check for a cMsg of 0
    // further down shows that a missing group leaves the field at zero.
    std::string resposta = RespostaSituacao(132, "Encerramento de MDF-e homologado",
                                            ProtocoloSituacao(100, "") + kTresEventos);
    std::string erros;
    ASSERT_TRUE(ValidoNoPacoteMDFe(resposta, "retConsSitMDFe_v3.00.xsd", erros)) << erros;
    TRetConsSitMDFe r;
    r.Leitor.AtribuiArquivo(resposta);
    ASSERT_TRUE(r.LeXML());
    struct Esperado {
        TdfeTipoEvento tipo;
        const char* nProt;
    };
    const Esperado esperados[] = {{tevInclusaoCondutor, "935190000000081"},
                                  {tevInclusaoDFe, "935190000000082"},
                                  {tevEncerramento, "935190000000083"}};
    // Asserted because the loop and the detail checks below index three elements.
    ASSERT_EQ(r.procEventoMDFe.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TRetEventoMDFe& ev = *r.procEventoMDFe[i];
        // The expected start has xmlns right after the version, which only the inner element has.
        // The text kept is therefore the event itself, without the wrapper of the list.
        EXPECT_EQ(ev.XMLRetorno.rfind("<procEventoMDFe versao=\"3.00\" xmlns=", 0), 0u)
            << ev.XMLRetorno;
        // InfEvento is what was requested and retEvento what was answered; each has its own type,
        // and both must match the same row of the table.
        EXPECT_EQ(ev.InfEvento.tpEvento, esperados[i].tipo);
        EXPECT_EQ(ev.InfEvento.chMDFe, kChaveSituacao);
        EXPECT_EQ(ev.InfEvento.CNPJ, "11222333000181");
        ASSERT_EQ(ev.retEvento.size(), 1u);
        EXPECT_EQ(ev.retEvento[0].tpEvento, esperados[i].tipo);
        EXPECT_EQ(ev.retEvento[0].nProt, esperados[i].nProt);
        EXPECT_EQ(ev.retEvento[0].cStat, 135);
        // The status of the event's answer is also found on the event object itself, not only
        // inside retEvento.
        EXPECT_EQ(ev.cStat, 135);
    }
    // Each type fills different fields of the same detEvento, so one field specific to each event
    // is checked to show that its detail was read.
    EXPECT_EQ(r.procEventoMDFe[0]->InfEvento.detEvento.xNome, "PEDRO ALVES");
    EXPECT_EQ(r.procEventoMDFe[1]->InfEvento.detEvento.cMunCarrega, 3550308);
    EXPECT_EQ(r.procEventoMDFe[2]->InfEvento.detEvento.cMun, 4106902);
    EXPECT_EQ(r.protMDFe.cMsg, 0);

    // Read again, the list is made anew; a text without the answer reads as false.
    ASSERT_TRUE(r.LeXML());
    EXPECT_EQ(r.procEventoMDFe.size(), 3u);
    TRetConsSitMDFe vazio;
    vazio.Leitor.AtribuiArquivo("<retConsStatServMDFe " + std::string(kNs) +
                                " versao=\"3.00\"><cStat>107</cStat></retConsStatServMDFe>");
    EXPECT_FALSE(vazio.LeXML());
    EXPECT_TRUE(vazio.procEventoMDFe.empty());
}

// The synchronous send's answer carries the protocol with the fiscal message under retMDFe.
TEST(MDFeRespostaSituacao, RespostaSincronaLidaComoSituacao) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    // In this answer the protocol sits directly under retMDFe, without the wrapper that
    // RespostaSituacao adds.
    const std::string protocolo = ProtocoloSituacao(100, kInfFisco);
    std::string resposta = "<retMDFe " + std::string(kNs) +
                           " versao=\"3.00\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SVRS-1.2"
                           "</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e"
                           "</xMotivo>" +
                           protocolo + "</retMDFe>";
    std::string erros;
    ASSERT_TRUE(ValidoNoPacoteMDFe(resposta, "retMDFe_v3.00.xsd", erros)) << erros << resposta;
    TRetConsSitMDFe r;
    // The situation reader is reused: RetMDFeComoSituacao first turns the text into the form that
    // reader takes, after the schema has judged it in its own form.
    r.Leitor.AtribuiArquivo(RetMDFeComoSituacao(resposta));
    ASSERT_TRUE(r.LeXML());
    EXPECT_EQ(r.cStat, 100);
    EXPECT_EQ(r.protMDFe.nProt, "935190000000077");
    EXPECT_EQ(r.protMDFe.cMsg, 301);
    EXPECT_EQ(r.protMDFe.xMsg, "Emitente com pendencia no cadastro");
    // The conversion must not alter the protocol: its text, fiscal message included, has to come
    // out equal to what went in.
    EXPECT_EQ(r.TextoProtMDFe, protocolo);
}

}  // namespace zx::fiscal::mdfe::componente_teste
