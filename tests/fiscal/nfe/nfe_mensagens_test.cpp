// The status, receipt and event messages on their own: what the writers put out and what the
// readers take from the authority's replies, edge cases included.
#include <gtest/gtest.h>

#include <vector>

#include "fiscal/nfe/nfe_mensagens.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/zona_da_maquina.h"

namespace zx::fiscal {
namespace mensagens_teste {

// Passed to the writers and pasted into most replies. Some replies below leave it out and must
// still be read.
const std::string kNS = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

// Loads the text into the message's own reader and returns what LeXML says. The object isn't
// recreated, so calling it twice on the same r shows what a second read keeps or drops.
template <class R>
bool Le(R& r, const std::string& texto) {
    r.Leitor.AtribuiArquivo(texto);
    return r.LeXML();
}

// Builds one protocol for a key. The key must be the full 44 digits: its last five are added to
// the ten fixed ones to make a protocol number of 15 digits. The reason text stays "Autorizado"
// whatever cStat is, so tests must look at the status only.
std::string Protocolo(const std::string& chave, int cStat) {
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic><chNFe>" +
           chave + "</chNFe><dhRecbto>2024-03-01T10:00:00-03:00</dhRecbto><nProt>1352400000" +
           chave.substr(39, 5) + "</nProt><digVal>abc=</digVal><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe>";
}

TEST(MensagensStatus, TheStatusRequestWritesTheStateOnlyWhenAskedAndZeroPadded) {
    // The flag decides whether cUF is written, not the value: with the flag on, a state of 0 still
    // comes out as 00.
    struct Caso {
        bool geraCUF;
        int cUF;
        const char* cUFEsperado;  // nullptr: no cUF element
    } casos[] = {{false, 35, nullptr}, {true, 35, "<cUF>35</cUF>"}, {true, 0, "<cUF>00</cUF>"}};
    for (const Caso& c : casos) {
        TConsStatServ m("4.00", kNS, "", c.geraCUF);
        m.tpAmb = taHomologacao;
        m.cUF = c.cUF;
        m.GeraXML();
        const std::string& xml = m.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find("<consStatServ"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<tpAmb>2</tpAmb>"), std::string::npos) << xml;
        // The closing tag is part of the search, so xServ must also be the last element of the
        // request.
        EXPECT_NE(xml.find("<xServ>STATUS</xServ></consStatServ>"), std::string::npos) << xml;
        if (c.cUFEsperado)
            EXPECT_NE(xml.find(c.cUFEsperado), std::string::npos) << xml;
        else
            EXPECT_EQ(xml.find("<cUF>"), std::string::npos) << xml;
    }
    // The NFe given to the constructor is expected at the end of the root element's name,
    // consReciNFe.
    TConsReciDFe recibo("4.00", kNS, "NFe");
    recibo.nRec = "351000000012345";
    recibo.GeraXML();
    EXPECT_NE(recibo.Gerador.ArquivoFormatoXML.find("<consReciNFe"), std::string::npos);
}

TEST(MensagensStatus, ReceiptRepliesGiveTheProtocolsOfAProcessedBatchOnly) {
    const std::string k1 = MontaChaveAcesso(35, "11222333000181", 55, 1, 1, 1, 1, {});
    const std::string k2 = MontaChaveAcesso(35, "11222333000181", 55, 1, 2, 1, 2, {});
    const std::string k3 = MontaChaveAcesso(35, "11222333000181", 55, 1, 3, 1, 3, {});
    // The three protocols are in the reply for every status, so any difference between the reads
    // below comes from cStat alone.
    auto resposta = [&](int cStat) {
        return "<retConsReciNFe versao=\"4.00\" " + kNS +
               "><tpAmb>3</tpAmb><verAplic>SP_NFE</verAplic><nRec>351000000012345</nRec><cStat>" +
               std::to_string(cStat) + "</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>" +
               Protocolo(k1, 100) + Protocolo(k2, 100) + Protocolo(k3, 302) + "</retConsReciNFe>";
    };
    TRetConsReciDFe processado("NFe");
    ASSERT_TRUE(Le(processado, resposta(104)));
    EXPECT_EQ(processado.tpAmb, taProducao);  // "3" reads as production
    ASSERT_EQ(processado.ProtDFe.Count(), 3u);
    const std::string chaves[] = {k1, k2, k3};
    for (size_t i = 0; i < 3; ++i) {
        const TProtDFeCollectionItem& p = processado.ProtDFe.ObtemItem(i);
        EXPECT_EQ(p.chDFe, chaves[i]);
        // Position 0 means the stored XML starts at the protNFe tag itself, with nothing of the
        // surrounding reply before it.
        EXPECT_EQ(p.XMLProtocolo.find("<protNFe"), 0u) << p.XMLProtocolo;
        EXPECT_NE(p.XMLProtocolo.find(chaves[i]), std::string::npos);
    }
    // A document refused within a processed batch keeps its protocol in the list, so callers must
    // look at the cStat of each item.
    EXPECT_EQ(processado.ProtDFe.ObtemItem(2).cStat, 302);

    // With 105 the same three protocols are in the text, yet the list must stay empty.
    TRetConsReciDFe emProcessamento("NFe");
    ASSERT_TRUE(Le(emProcessamento, resposta(105)));
    EXPECT_EQ(emProcessamento.ProtDFe.Count(), 0u);

    // A protNFe without infProt still makes an item: its key is blank and its status 0, but its
    // raw XML is kept. An item in the list is therefore no proof of an answer for a document.
    TRetConsReciDFe semInfProt("NFe");
    ASSERT_TRUE(Le(semInfProt, "<retConsReciNFe versao=\"4.00\"><cStat>104</cStat><protNFe "
                               "versao=\"4.00\"><x/></protNFe></retConsReciNFe>"));
    ASSERT_EQ(semInfProt.ProtDFe.Count(), 1u);
    EXPECT_EQ(semInfProt.ProtDFe.ObtemItem(0).chDFe, "");
    EXPECT_EQ(semInfProt.ProtDFe.ObtemItem(0).cStat, 0);
    EXPECT_NE(semInfProt.ProtDFe.ObtemItem(0).XMLProtocolo.find("<x/>"), std::string::npos);

    // The status is set to 7 beforehand to show that a reply with an unknown root returns false
    // and leaves the fields as they were.
    TRetConsReciDFe falha("NFe");
    falha.cStat = 7;
    EXPECT_FALSE(Le(falha, "<soap:Fault><faultstring>erro</faultstring></soap:Fault>"));
    EXPECT_EQ(falha.cStat, 7);
}

// Adds a correction letter to the batch, after any events already there. The time comes from the
// caller and not from the clock, so the XML can be compared with fixed text.
void CartaDeCorrecao(TEventoNFe& lote, const std::string& chave, TDateTime quando) {
    TInfEvento& cce = lote.evento.AdicionaNovo().infEvento;
    cce.chNFe = chave;
    cce.CNPJ = "11222333000181";
    cce.tpEvento = tevCCe;
    cce.nSeqEvento = 1;
    cce.dhEvento = quando;
    cce.detEvento.xCorrecao = "ENDERECO DE ENTREGA CORRETO: RUA A, 10";
    cce.detEvento.DefinexCondUso("");
}

TEST(MensagensEvento, ACorrectionLetterAndASubstitutionCancellationAreWrittenAsTheLayoutSays) {
    const std::string chave = MontaChaveAcesso(35, "11222333000181", 55, 1, 9, 1, 9, {});
    TEventoNFe lote;
    lote.idLote = 1;
    // The correction letter goes in first and the substitution second; the search from the second
    // event's Id further down depends on this order.
    CartaDeCorrecao(lote, chave, CodificaDataHora(2024, 3, 1, 10, 0, 0));
    TInfEvento& sub = lote.evento.AdicionaNovo().infEvento;
    sub.chNFe = MontaChaveAcesso(35, "11222333000181", 65, 1, 9, 1, 9, {});
    sub.CNPJ = "11222333000181";
    sub.tpEvento = tevCancelamentoPorSubstituicao;
    sub.nSeqEvento = 1;
    sub.dhEvento = CodificaDataHora(2024, 3, 1, 10, 0, 0);
    // The event is given aeFisco here and is expected to come out with tpAutor 1.
    sub.detEvento.tpAutor = aeFisco;
    sub.detEvento.nProt = "135240000000001";
    sub.detEvento.xJust = "CANCELAMENTO POR SUBSTITUICAO";
    // The document that takes the place of the cancelled one: same issuer, model 65 and series,
    // but number 10 instead of 9.
    sub.detEvento.chNFeRef = MontaChaveAcesso(35, "11222333000181", 65, 1, 10, 1, 10, {});
    lote.GeraXML();
    const std::string& xml = lote.Gerador.ArquivoFormatoXML;
    // The Id is "ID", the event type 110110, the 44 digits of the key and the sequence number in
    // two digits, 54 characters in all.
    EXPECT_NE(xml.find("Id=\"ID110110" + chave + "01\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<descEvento>Carta de Correcao</descEvento>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<xCondUso>" + std::string(kCondicaoUsoCCe) + "</xCondUso>"),
              std::string::npos);
    // The test sets no cOrgao; the 35 expected here is the state code both keys start with.
    EXPECT_NE(xml.find("<cOrgao>35</cOrgao>"), std::string::npos) << xml;
    // Searching from the second event's Id ties the tpAutor found to the substitution and not to
    // the correction letter.
    const size_t inicioSub = xml.find("ID110112");
    ASSERT_NE(inicioSub, std::string::npos) << xml;
    EXPECT_NE(xml.find("<tpAutor>1</tpAutor>", inicioSub), std::string::npos) << xml;
}

// At the system zone, on a machine whose clock runs in UTC, an event carries the time and
// offset of the state that receives it, never +00:00.
TEST(MensagensEvento, OnAUtcMachineAnEventCarriesTheStatesTimeAndOffset) {
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema);
    // Has to be in place before the events are dated and written, since the 15:00 below is meant
    // as UTC.
    ZonaDaMaquina utc("UTC");
    // 15:00 UTC is 12:00 at -03:00 for state 35, 11:00 at -04:00 for 13 and 10:00 at -05:00 for
    // 12. The state enters each case only through the key.
    const struct {
        int uf;
        const char* dhEvento;
    } casos[] = {
        {35, "<dhEvento>2024-03-01T12:00:00-03:00</dhEvento>"},
        {13, "<dhEvento>2024-03-01T11:00:00-04:00</dhEvento>"},
        {12, "<dhEvento>2024-03-01T10:00:00-05:00</dhEvento>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        TEventoNFe lote;
        lote.idLote = 1;
        CartaDeCorrecao(lote, MontaChaveAcesso(c.uf, "11222333000181", 55, 1, 9, 1, 9, {}),
                        CodificaDataHora(2024, 3, 1, 15, 0, 0));
        lote.GeraXML();
        const std::string& xml = lote.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find(c.dhEvento), std::string::npos) << xml;
    }
}

TEST(MensagensEvento, EventRepliesGiveOneResultPerRetEventoAndACpfRecipientAsCNPJDest) {
    // The recipient comes in as a whole element, since its tag, CNPJDest or CPFDest, is what the
    // two replies differ in.
    auto retEvento = [](const char* seq, const char* destinatario) {
        return std::string("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP"
                           "</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento "
                           "registrado</xMotivo><tpEvento>110110</tpEvento><nSeqEvento>") +
               seq + "</nSeqEvento>" + destinatario +
               "<nProt>135240000000009</nProt></infEvento></retEvento>";
    };
    TRetEventoNFe r;
    ASSERT_TRUE(Le(r, "<retEnvEvento versao=\"1.00\" " + kNS +
                          "><idLote>1</idLote><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35"
                          "</cOrgao><cStat>128</cStat><xMotivo>Lote de evento processado</xMotivo>" +
                          retEvento("1", "<CNPJDest>11222333000181</CNPJDest>") +
                          retEvento("2", "<CPFDest>11144477735</CPFDest>") + "</retEnvEvento>"));
    // The batch has status 128 and each event inside it 135, so this also shows that the nested
    // statuses don't overwrite the outer one.
    EXPECT_EQ(r.cStat, 128);
    ASSERT_EQ(r.retEvento.Count(), 2u);
    EXPECT_EQ(r.retEvento.ObtemItem(0).RetInfEvento.nSeqEvento, 1);
    EXPECT_EQ(r.retEvento.ObtemItem(0).RetInfEvento.CNPJDest, "11222333000181");
    EXPECT_EQ(r.retEvento.ObtemItem(1).RetInfEvento.nSeqEvento, 2);
    // A CPF lands in the same field as a CNPJ; only the length, 11 digits against 14, tells them
    // apart.
    EXPECT_EQ(r.retEvento.ObtemItem(1).RetInfEvento.CNPJDest, "11144477735");

    // A lone evento is accepted as a document, but as it carries no reply it adds nothing to
    // retEvento.
    TRetEventoNFe soEvento;
    EXPECT_TRUE(Le(soEvento, "<evento versao=\"1.00\" " + kNS +
                                 "><infEvento Id=\"ID1101103524\"><cOrgao>35</cOrgao>"
                                 "<tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
                                 "</infEvento></evento>"));
    EXPECT_EQ(soEvento.retEvento.Count(), 0u);
}

TEST(MensagensSituacao, TheReplyFillsProtocolAndCancellationByItsStatus) {
    const std::string k = MontaChaveAcesso(35, "11222333000181", 55, 1, 9, 1, 9, {});
    // The extra elements go in just before the closing tag, after the reply's own fields.
    auto resposta = [&](int cStat, const std::string& extra) {
        return "<retConsSitNFe versao=\"4.00\" " + kNS +
               "><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic><cStat>" + std::to_string(cStat) +
               "</cStat><xMotivo>x</xMotivo><cUF>35</cUF><dhRecbto>2024-03-02T10:00:00-03:00"
               "</dhRecbto><chNFe>" + k + "</chNFe>" + extra + "</retConsSitNFe>";
    };
    const std::string cancelamento =
        "<retCancNFe versao=\"4.00\"><infCanc><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic>"
        "<cStat>101</cStat><xMotivo>Cancelada</xMotivo><cUF>35</cUF><chNFe>" + k +
        "</chNFe><dhRecbto>2024-03-02T11:00:00-03:00</dhRecbto><nProt>135240000000999</nProt>"
        "</infCanc></retCancNFe>";
    // Every reply holds both a protocol and a cancellation, so the status alone decides what is
    // kept: 100 takes the protocol, 101 takes both and 217 takes neither. Even 217 counts as a
    // successful read.
    struct Caso {
        int cStat;
        bool protocolo, cancelamento;
    } casos[] = {{100, true, false}, {101, true, true}, {217, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cStat);
        TRetConsSitNFe r;
        ASSERT_TRUE(Le(r, resposta(c.cStat, Protocolo(k, 100) + cancelamento)));
        EXPECT_EQ(r.cStat, c.cStat);
        // The 0 is the value of a protocol that was never filled. The protocol's own status is 100
        // also in the 101 case, where the outer status differs from it.
        EXPECT_EQ(r.protNFe.cStat, c.protocolo ? 100 : 0);
        EXPECT_EQ(r.XMLProtocolo.empty(), !c.protocolo);
        EXPECT_EQ(r.retCancNFe.cStat, c.cancelamento ? 101 : 0);
        EXPECT_EQ(r.retCancNFe.nProt, c.cancelamento ? "135240000000999" : "");
        EXPECT_EQ(r.procEventoNFe->Count(), 0u);
    }
    // A second read drops the events of the first.
    TRetConsSitNFe r;
    // The same event is sent twice on purpose: both are kept, so the reader doesn't drop
    // duplicates.
    const std::string evento = "<procEventoNFe versao=\"1.00\"><retEvento versao=\"1.00\"><infEvento>"
                               "<cStat>135</cStat><tpEvento>110111</tpEvento></infEvento>"
                               "</retEvento></procEventoNFe>";
    ASSERT_TRUE(Le(r, resposta(101, evento + evento)));
    EXPECT_EQ(r.procEventoNFe->Count(), 2u);
    ASSERT_TRUE(Le(r, resposta(100, "")));
    EXPECT_EQ(r.procEventoNFe->Count(), 0u);
    // An unknown root makes the read fail, as it does for receipt replies.
    EXPECT_FALSE(Le(r, "<soap:Fault/>"));
}

TEST(MensagensInutilizacao, TheIdentifierAndTheChecksFollowTheFields) {
    // The first row shows that punctuation in the CNPJ is harmless: its 14 digits still give an Id
    // of 43. The second has 13 digits, so the Id is one short and both the Id and the CNPJ raise
    // alerts. The third has a well-formed Id but a range that ends before it starts.
    struct Caso {
        const char* CNPJ;
        int nNFIni, nNFFin;
        size_t tamanhoId;
        std::vector<std::string> alertas;  // pieces each alert of the case must hold, in order
    } casos[] = {
        {"11.222.333/0001-81", 10, 20, 43, {}},
        {"1122233300018", 10, 20, 42, {"ID de inutilização inválido", "CNPJ"}},
        {"11222333000181", 20, 10, 43, {"O numero final não pode ser menor que o inicial"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.CNPJ);
        TinutNFe m;
        m.tpAmb = taHomologacao;
        m.cUF = 35;
        m.ano = 2019;
        m.CNPJ = c.CNPJ;
        m.mod = 55;
        m.serie = 1;
        m.nNFIni = c.nNFIni;
        m.nNFFin = c.nNFFin;
        m.xJust = "Numeracao pulada por falha no sistema";
        m.Versao = "4.00";
        // GeraXML returns true only in the row that expects no alerts, so its result can be used
        // as the check of the request.
        EXPECT_EQ(m.GeraXML(), c.alertas.empty());
        EXPECT_EQ(m.Id.size(), c.tamanhoId) << m.Id;
        // Writing changes the request itself: the year 2019 is cut to 19 in the field, not just in
        // the XML.
        EXPECT_EQ(m.ano, 19);
        // The Id is "ID", state 35, year 19, the 14 digits of the CNPJ, model 55, series 001 and
        // the two numbers in nine digits each: 2+2+2+14+2+3+9+9 = 43. For 10 to 20 it ends in
        // 000000010000000020.
        if (c.tamanhoId == 43)
            EXPECT_EQ(m.Id, "ID3519" + SoDigitos(c.CNPJ) + "55001" +
                                NumeroComZeros(c.nNFIni, 9) + NumeroComZeros(c.nNFFin, 9));
        // The alerts are joined into one text, so a piece may come from whichever alert holds it.
        std::string todos;
        for (const std::string& a : m.Gerador.ListaDeAlertas)
            todos += a + "\n";
        for (const std::string& a : c.alertas)
            EXPECT_NE(todos.find(a), std::string::npos) << todos;
        // Both numbers are written whatever the check says.
        EXPECT_NE(m.Gerador.ArquivoFormatoXML.find("<nNFFin>" + std::to_string(c.nNFFin) + "<"),
                  std::string::npos);
    }
    // A stored proof: the Id and the justification from the request, the rest from the reply.
    const std::string prova =
        "<ProcInutNFe versao=\"4.00\" " + kNS + "><inutNFe versao=\"4.00\"><infInut Id=\"ID3519"
        "1122233300018155001000000010000000020\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>"
        "<cUF>35</cUF><ano>19</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie>"
        "<nNFIni>10</nNFIni><nNFFin>20</nNFFin><xJust>Numeracao pulada por falha</xJust>"
        "</infInut></inutNFe><retInutNFe versao=\"4.00\"><infInut><tpAmb>2</tpAmb><verAplic>SP"
        "</verAplic><cStat>102</cStat><xMotivo>Inutilizado</xMotivo><cUF>35</cUF><ano>19</ano>"
        "<CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>20"
        "</nNFFin><dhRecbto>2019-05-10T10:00:00-03:00</dhRecbto><nProt>135190000000001</nProt>"
        "</infInut></retInutNFe></ProcInutNFe>";
    // Request and reply both have an infInut element, but only the request's has an Id and a
    // justification, and only the reply's has a status and a protocol number.
    TRetInutNFe r;
    ASSERT_TRUE(Le(r, prova));
    EXPECT_EQ(r.Id, "ID35191122233300018155001000000010000000020");
    EXPECT_EQ(r.cStat, 102);
    EXPECT_EQ(r.nProt, "135190000000001");
    EXPECT_EQ(r.xJust, "Numeracao pulada por falha");
}

TEST(MensagensCadastroCSCDistribuicao, WritersChooseOneSelectionAndReadersPadAndFill) {
    // The first row gives both an IE and a CNPJ and expects the IE. In the others the number of
    // digits, once punctuation is gone, picks the tag: 14 make a CNPJ and 11 a CPF.
    struct CasoCad {
        const char *IE, *CNPJ, *esperado;
    } casosCad[] = {{"111111111111", "11222333000181", "<IE>111111111111</IE>"},
                    {"", "11.222.333/0001-81", "<CNPJ>11222333000181</CNPJ>"},
                    {"", "12345678909", "<CPF>12345678909</CPF>"}};
    for (const CasoCad& c : casosCad) {
        TConsCad m;
        m.UF = "SP";
        m.IE = c.IE;
        m.CNPJ = c.CNPJ;
        m.Versao = "2.00";
        m.GeraXML();
        const std::string& xml = m.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find(c.esperado), std::string::npos) << xml;
        // Position 0 means nothing is written before the root element, not even an XML
        // declaration.
        EXPECT_EQ(xml.find("<ConsCad "), 0u) << xml;
    }
    TRetConsCad cad;
    ASSERT_TRUE(Le(cad, "<retConsCad versao=\"2.00\" " + kNS +
                            "><infCons><verAplic>SP</verAplic><cStat>111</cStat><xMotivo>x"
                            "</xMotivo><UF>SP</UF><CNPJ>181</CNPJ><cUF>35</cUF><infCad><IE>1"
                            "</IE><CNPJ>181</CNPJ><UF>SP</UF><cSit>1</cSit><ender><CEP>01001000"
                            "</CEP></ender></infCad></infCons></retConsCad>"));
    // A CNPJ that arrives without its leading zeros is filled up to 14 digits: 181 gets eleven
    // zeros in front.
    EXPECT_EQ(cad.CNPJ, "00000000000181");
    EXPECT_EQ(cad.CPF, "");
    ASSERT_EQ(cad.infCad.Count(), 1u);
    // The CEP is held as a number, so 01001000 loses its leading zero; code that prints it has to
    // pad it to eight digits again.
    EXPECT_EQ(cad.infCad.ObtemItem(0).CEP, 1001000);
    TRetConsCad vazio;
    ASSERT_TRUE(Le(vazio, "<retConsCad versao=\"2.00\"><infCons><cStat>259</cStat></infCons>"
                          "</retConsCad>"));
    // A reply without any infCad still leaves one blank item, so a count of 1 doesn't mean that a
    // taxpayer was found.
    EXPECT_EQ(vazio.infCad.Count(), 1u);

    TAdmCSCNFCe csc;
    csc.tpAmb = taHomologacao;
    csc.raizCNPJ = "11222333";
    csc.Versao = "1.00";
    csc.indOp = ocsRevogar;
    csc.idCsc = 1;
    csc.codigoCsc = "A1B2C3D4E5F6G7H8";
    EXPECT_TRUE(csc.GeraXML());
    // The identifier 1 is padded to six digits and comes first inside dadosCsc.
    EXPECT_NE(csc.Gerador.ArquivoFormatoXML.find("<dadosCsc><idCsc>000001</idCsc>"),
              std::string::npos);
    // The code and its identifier are still set, but a query must leave dadosCsc out. The same
    // object is written a second time, so this also needs GeraXML to replace the earlier text
    // instead of adding to it.
    csc.indOp = ocsConsultar;
    csc.GeraXML();
    EXPECT_EQ(csc.Gerador.ArquivoFormatoXML.find("dadosCsc"), std::string::npos);
    TRetAdmCSCNFCe ret;
    ASSERT_TRUE(Le(ret, "<retAdmCscNFCe versao=\"1.00\"><tpAmb>2</tpAmb><indOp>3</indOp><cStat>152"
                        "</cStat><xMotivo>Revogado</xMotivo></retAdmCscNFCe>"));
    // As with the register reply, one item exists even when the reply has no dadosCsc; its idCsc
    // of 0 marks it as unfilled.
    ASSERT_EQ(ret.dadosCsc.Count(), 1u);
    EXPECT_EQ(ret.dadosCsc.ObtemItem(0).idCsc, 0);

    // The second row sets both numbers and expects the single NSU 123 to win over ultNSU 5.
    // Numbers are padded to 15 digits, and one that already has 15, as in the last row, goes out
    // unchanged.
    struct CasoDist {
        const char *ultNSU, *NSU, *chave, *esperado;
    } casosDist[] = {
        {"", "", "", "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"},
        {"5", "123", "", "<consNSU><NSU>000000000000123</NSU></consNSU>"},
        {"999999999999999", "", "", "<ultNSU>999999999999999</ultNSU>"},
    };
    for (const CasoDist& c : casosDist) {
        TDistDFeInt m("1.01", kNS, "nfeDadosMsg", "consChNFe", "chNFe", true);
        m.tpAmb = taHomologacao;
        m.cUFAutor = 35;
        m.CNPJouCPF = "11222333000181";
        m.ultNSU = c.ultNSU;
        m.NSU = c.NSU;
        m.chDFe = c.chave;
        m.GeraXML();
        const std::string& xml = m.Gerador.ArquivoFormatoXML;
        // The nfeDadosMsg given to the constructor is expected as the outermost element, around
        // distDFeInt.
        EXPECT_EQ(xml.find("<nfeDadosMsg><distDFeInt "), 0u) << xml;
        EXPECT_NE(xml.find(c.esperado), std::string::npos) << xml;
    }
}

}  // namespace mensagens_teste
}  // namespace zx::fiscal
