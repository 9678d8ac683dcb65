// The request and reply records of the situation query, the batch sending and the number
// voiding: the requests judged by the authority's schemas through xmllint, the replies read
// from texts as the authority writes them.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>

#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_mensagens.h"
#include "fiscal/xml/datahora.h"
#include "platform/crypto/certificados_teste.h"

namespace zx::fiscal::cte {
namespace {

// Writes xml to a temporary folder, removed on return, and has xmllint judge it against a schema
// of the cte-3.00a package. An exit code of 0 means accepted; saida receives the tool's output,
// which the callers print when the check fails.
bool AceitoPeloXmllint(const std::string& xml, const std::string& xsd, std::string& saida) {
    const char* dir = std::getenv("ZX_SCHEMAS_DIR");
    QTemporaryDir pasta;
    std::string arquivo = pasta.path().toStdString() + "/pedido.xml";
    // Binary mode keeps the bytes as generated, and the unnamed stream is closed before xmllint
    // opens the file.
    std::ofstream(arquivo, std::ios::binary) << xml;
    return crypto::teste::Executa(
               "xmllint",
               {"--noout", "--schema", std::string(dir ? dir : "") + "/cte-3.00a/" + xsd, arquivo},
               saida) == 0;
}

// Looks for a part of an alert, not the whole of it, so a test names only the wording it cares
// about.
bool TemAlerta(const TGerador& g, const std::string& texto) {
    for (const std::string& a : g.ListaDeAlertas)
        if (a.find(texto) != std::string::npos)
            return true;
    return false;
}

TEST(MensagensCTe, PedidoDeSituacaoValidoEAChaveComEspacosOuErrada) {
    const std::string chave = ChaveCTeExemplo(3);
    TConsSitCTe m;
    m.tpAmb = taHomologacao;
    m.versao = "3.00";
    // A blank after the twentieth digit makes 45 characters; the request must carry the 44 digits
    // without it.
    m.chCTe = chave.substr(0, 20) + " " + chave.substr(20);
    m.GeraXML();
    const std::string& xml = m.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<chCTe>" + chave + "</chCTe>"), std::string::npos) << xml;
    std::string saida;
    EXPECT_TRUE(AceitoPeloXmllint(xml, "consSitCTe_v3.00.xsd", saida)) << saida << xml;

    std::string errada = chave;
    // Changing only the last digit, 0 to 1 or any other to 0, breaks the check digit and nothing
    // else.
    errada.back() = errada.back() == '0' ? '1' : '0';
    m.chCTe = errada;
    // A wrong key gives false and an alert, yet the text is still generated with that key in it:
    // the result must be looked at before the text is used.
    EXPECT_FALSE(m.GeraXML());
    EXPECT_TRUE(TemAlerta(m.Gerador, "Chave do CTe inválida"));
    EXPECT_NE(m.Gerador.ArquivoFormatoXML.find("<chCTe>" + errada + "</chCTe>"),
              std::string::npos);
}

// The protocol of an authorised CT-e for the given key. The optional fisco text goes beside
// infProt, inside protCTe. The protocol number is the same for every key, so two of these differ
// only by chCTe.
std::string ProtocoloSituacao(const std::string& chave, const std::string& fisco = {}) {
    return "<protCTe versao=\"3.00\"><infProt Id=\"CTe135190000000001\"><tpAmb>2</tpAmb>"
           "<verAplic>SP-1</verAplic><chCTe>" + chave + "</chCTe><dhRecbto>2019-05-08T10:11:12"
           "-03:00</dhRecbto><nProt>135190000000001</nProt><digVal>abc=</digVal><cStat>100"
           "</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt>" + fisco +
           "</protCTe>";
}

// Wraps corpo in a reply whose outer status is cStat, independent of the statuses inside corpo.
// Another raiz gives the same content under a different root name.
std::string RespostaSituacao(int cStat, const std::string& corpo, const std::string& raiz =
                                                                 "retConsSitCTe") {
    return "<" + raiz + " versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2"
           "</tpAmb><verAplic>SP-2</verAplic><cStat>" + std::to_string(cStat) + "</cStat>"
           "<xMotivo>Motivo " + std::to_string(cStat) + "</xMotivo><cUF>35</cUF>" + corpo +
           "</" + raiz + ">";
}

// A processed event whose protocol number comes from seq alone: 1 gives 135190000001001 and 2
// gives 135190000001002. Two events of different kinds with the same seq therefore share a number.
// The optional evento text is the request, placed before its result.
std::string EventoSituacao(const std::string& chave, const std::string& tipo, int seq,
                           const std::string& evento = {}) {
    return "<procEventoCTe versao=\"3.00\">" + evento + "<retEventoCTe versao=\"3.00\"><infEvento><tpAmb>2"
           "</tpAmb><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chCTe>" + chave +
           "</chCTe><tpEvento>" + tipo + "</tpEvento><nSeqEvento>" + std::to_string(seq) +
           "</nSeqEvento><dhRegEvento>2019-05-09T08:00:00-03:00</dhRegEvento><nProt>13519000000" +
           std::to_string(1000 + seq) + "</nProt></infEvento></retEventoCTe></procEventoCTe>";
}

TEST(MensagensCTe, RespostaDaSituacaoPorStatus) {
    const std::string chave = ChaveCTeExemplo(4);
    const std::string fisco = "<infFisco><cMsg>17</cMsg><xMsg>Mensagem do fisco</xMsg></infFisco>";

    // The protocol of an authorised CT-e with the authority's own message beside it.
    TRetConsSitCTe r;
    r.Leitor.AtribuiArquivo(RespostaSituacao(100, ProtocoloSituacao(chave, fisco)));
    ASSERT_TRUE(r.LeXML());
    EXPECT_EQ(r.versao, "3.00");
    EXPECT_EQ(r.tpAmb, taHomologacao);
    EXPECT_EQ(r.cUF, 35);
    EXPECT_EQ(r.protCTe.Id, "CTe135190000000001");
    EXPECT_EQ(r.protCTe.nProt, "135190000000001");
    EXPECT_EQ(r.protCTe.cStat, 100);
    EXPECT_EQ(r.protCTe.cMsg, 17);
    EXPECT_EQ(r.protCTe.xMsg, "Mensagem do fisco");
    EXPECT_EQ(r.chCTe, chave);
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // kept text begins with the element itself.
    EXPECT_EQ(r.protCTeXML.rfind("<protCTe", 0), 0u) << r.protCTeXML;
    EXPECT_TRUE(r.procEventoCTe.empty());

    // Without infFisco there is no message.
    TRetConsSitCTe sem;
    // A new record, so that the message read above cannot stand in for a missing one.
    sem.Leitor.AtribuiArquivo(RespostaSituacao(100, ProtocoloSituacao(chave)));
    ASSERT_TRUE(sem.LeXML());
    EXPECT_EQ(sem.protCTe.cMsg, 0);
    EXPECT_EQ(sem.protCTe.xMsg, "");

    // A code outside the six leaves the protocol read before, apart from its status.
    r.Leitor.AtribuiArquivo(RespostaSituacao(217, ProtocoloSituacao(ChaveCTeExemplo(5))));
    ASSERT_TRUE(r.LeXML());
    EXPECT_EQ(r.cStat, 217);
    // The reply does carry a protocol, with key 5 and status 100. The status of 0 and the kept key
    // 4 show that it was not read; the protocol number proves nothing by itself, being equal in
    // both.
    EXPECT_EQ(r.protCTe.cStat, 0);
    EXPECT_EQ(r.protCTe.nProt, "135190000000001");
    EXPECT_EQ(r.protCTe.chCTe, chave);

    // Cancelled: protocol and cancellation both, the key from the cancellation, every event.
    const std::string outra = ChaveCTeExemplo(6);
    // The protocol has key 4 and the cancellation key 6, so the value left in chCTe tells which of
    // the two prevails.
    TRetConsSitCTe c;
    c.Leitor.AtribuiArquivo(RespostaSituacao(
        101, ProtocoloSituacao(chave) +
                 "<retCancCTe versao=\"3.00\"><infCanc Id=\"ID135190000000009\"><tpAmb>2</tpAmb>"
                 "<verAplic>SP-1</verAplic><cStat>101</cStat><xMotivo>Cancelamento homologado"
                 "</xMotivo><cUF>35</cUF><chCTe>" + outra + "</chCTe><dhRecbto>2019-05-09"
                 "T09:00:00</dhRecbto><nProt>135190000000009</nProt></infCanc></retCancCTe>" +
                 EventoSituacao(chave, "110110", 1) + EventoSituacao(chave, "110110", 2) +
                 EventoSituacao(chave, "110111", 1,
                                "<eventoCTe versao=\"3.00\"><infEvento Id=\"ID110111" + chave +
                                    "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>"
                                    "11222333000181</CNPJ><chCTe>" + chave + "</chCTe>"
                                    "<dhEvento>2019-05-09T07:00:00-03:00</dhEvento><tpEvento>"
                                    "110111</tpEvento><nSeqEvento>1</nSeqEvento><detEvento "
                                    "versaoEvento=\"3.00\"><evCancCTe><descEvento>Cancelamento"
                                    "</descEvento><nProt>135190000000001</nProt><xJust>Servico "
                                    "nao prestado ao tomador</xJust></evCancCTe></detEvento>"
                                    "</infEvento></eventoCTe>")));
    ASSERT_TRUE(c.LeXML());
    EXPECT_EQ(c.protCTe.nProt, "135190000000001");
    EXPECT_EQ(c.retCancCTe.Id, "ID135190000000009");
    EXPECT_EQ(c.retCancCTe.nProt, "135190000000009");
    EXPECT_EQ(c.chCTe, outra);
    // Stops the test here if an event is missing, since the lines below index the list.
    ASSERT_EQ(c.procEventoCTe.size(), 3u);
    EXPECT_EQ(c.procEventoCTe[0].nProt, "135190000001001");
    EXPECT_EQ(c.procEventoCTe[1].nProt, "135190000001002");
    EXPECT_EQ(c.procEventoCTe[2].tpEvento, "110111");
    // Each returned event is read whole: the event with its details and its results.
    const TRetEventoCTeSituacao& canc = c.procEventoCTe[2];
    // The same kind is held twice: as the text "110111" in the outer record and as an enumerated
    // value in the event read from the request.
    EXPECT_EQ(canc.InfEvento.tpEvento, tevCancelamento);
    EXPECT_EQ(canc.InfEvento.Id, "ID110111" + chave + "01");
    EXPECT_EQ(canc.InfEvento.detEvento.xJust, "Servico nao prestado ao tomador");
    EXPECT_EQ(canc.InfEvento.detEvento.nProt, "135190000000001");
    ASSERT_EQ(canc.retEvento.size(), 1u);
    // The cancellation has sequence 1, hence the same number as the first event in the list.
    EXPECT_EQ(canc.retEvento[0].nProt, "135190000001001");
    EXPECT_EQ(canc.retEvento[0].tpEvento, tevCancelamento);
    // This event came without its request, and its result is still read.
    ASSERT_EQ(c.procEventoCTe[1].retEvento.size(), 1u);
    EXPECT_EQ(c.procEventoCTe[1].retEvento[0].nSeqEvento, 2);
    // Read again without events: the list does not keep the earlier ones.
    c.Leitor.AtribuiArquivo(RespostaSituacao(100, ProtocoloSituacao(chave)));
    ASSERT_TRUE(c.LeXML());
    EXPECT_TRUE(c.procEventoCTe.empty());

    // A synchronous reply renamed by the sending service is read with its protocol.
    TRetConsSitCTe s;
    // The outer status is 104 and the protocol's is 100, so the check below shows that the
    // protocol keeps its own status instead of being reset as with 217.
    s.Leitor.AtribuiArquivo(RespostaSituacao(104, ProtocoloSituacao(chave)));
    ASSERT_TRUE(s.LeXML());
    EXPECT_EQ(s.protCTe.cStat, 100);

    TRetConsSitCTe nada;
    // The content is one that was read above; only the root name differs, so that alone causes the
    // refusal.
    nada.Leitor.AtribuiArquivo(RespostaSituacao(100, ProtocoloSituacao(chave), "retCTe"));
    EXPECT_FALSE(nada.LeXML());
}

TEST(MensagensCTe, RespostaDoLote) {
    TretEnvCTe r;
    r.Leitor.AtribuiArquivo(
        "<retEnviCte versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>1"
        "</tpAmb><cUF>35</cUF><verAplic>SP-3</verAplic><cStat>103</cStat><xMotivo>Lote recebido"
        "</xMotivo><infRec><nRec>351000000000123</nRec><dhRecbto>2019-05-06T10:11:12-02:00"
        "</dhRecbto><tMed>3</tMed></infRec></retEnviCte>");
    ASSERT_TRUE(r.LeXML());
    EXPECT_EQ(r.versao, "3.00");
    EXPECT_EQ(r.tpAmb, taProducao);
    EXPECT_EQ(r.cStat, 103);
    EXPECT_EQ(r.infRec.nRec, "351000000000123");
    EXPECT_EQ(r.infRec.tMed, 3);
    // The time as written, the offset not applied.
    PartesDataHora p = DecodificaDataHora(r.infRec.dhRecbto);
    EXPECT_EQ(p.hora, 10);
    EXPECT_EQ(p.minuto, 11);

    // A rejection carries no receipt: every field is the last reply's.
    r.Leitor.AtribuiArquivo(
        "<retEnviCte versao=\"3.00\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SP-3</verAplic>"
        "<cStat>215</cStat><xMotivo>Rejeição: Falha no schema XML</xMotivo></retEnviCte>");
    // The same record is read a second time on purpose: receipt, waiting time and date still hold
    // the first reply's values, and must go back to empty and zero.
    ASSERT_TRUE(r.LeXML());
    EXPECT_EQ(r.cStat, 215);
    EXPECT_EQ(r.infRec.nRec, "");
    EXPECT_EQ(r.infRec.tMed, 0);
    EXPECT_EQ(r.infRec.dhRecbto.valor, 0);

    // The root differs from the accepted retEnviCte only in the case of one letter. It is refused,
    // and the record stays as it was: the status remains 215 instead of taking the 103 of this
    // text.
    r.Leitor.AtribuiArquivo("<retEnviCTe versao=\"3.00\"><cStat>103</cStat></retEnviCTe>");
    EXPECT_FALSE(r.LeXML());
    EXPECT_EQ(r.cStat, 215);
}

// Fills a voiding request for numbers 10 to 12 that passes every check of the writer. The year has
// four digits and the justification a line break, because the tests follow what the writer makes
// of both. Identifier and signature are left for the caller.
void PedidoDeInutilizacao(TinutCTe& m) {
    m.tpAmb = taHomologacao;
    m.cUF = 35;
    m.ano = 2019;
    m.CNPJ = "11222333000181";
    m.mod = 57;
    m.serie = 1;
    m.nCTIni = 10;
    m.nCTFin = 12;
    m.xJust = "Numeracao pulada\nna emissao";
    m.versao = "3.00";
}

TEST(MensagensCTe, PedidoDeInutilizacaoValidoComAssinatura) {
    TinutCTe m;
    PedidoDeInutilizacao(m);
    // Placeholder values: the schema demands the element; the service signs the text itself.
    m.signature.URI = "#ID351122233300018157001000000010000000012";
    m.signature.DigestValue = "C2lrW+2ePHM3xvhrBOi8wFXW7Vw=";
    m.signature.SignatureValue = "aGVsbG8gd29ybGQ=";
    m.signature.X509Certificate = "TUlJQ2VydGlmaWNhZG8=";
    EXPECT_TRUE(m.GeraXML());
    // State 35, the 14 digits of the CNPJ, model 57, series 001, then the first and last numbers
    // with nine digits each: with "ID" in front, 2+2+14+2+3+9+9 = 41 characters. The year is not
    // part of it.
    EXPECT_EQ(m.Id, "ID351122233300018157001000000010000000012");
    EXPECT_EQ(m.Id.size(), 41u);
    // GeraXML changes the record as well as writing the text: 2019 becomes 19 in the field itself.
    EXPECT_EQ(m.ano, 19);
    const std::string& xml = m.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<ano>19</ano>"), std::string::npos) << xml;
    // The line break of the justification is written as a semicolon.
    EXPECT_NE(xml.find("<xJust>Numeracao pulada;na emissao</xJust>"), std::string::npos) << xml;
    // The signature stands after infInut, inside inutCTe.
    size_t fimInfInut = xml.find("</infInut>");
    size_t assinatura = xml.find("<Signature");
    // Needed before the comparisons: a missing signature would otherwise count as a very large
    // position.
    ASSERT_NE(assinatura, std::string::npos) << xml;
    EXPECT_LT(fimInfInut, assinatura);
    EXPECT_LT(assinatura, xml.find("</inutCTe>"));
    std::string saida;
    EXPECT_TRUE(AceitoPeloXmllint(xml, "inutCTe_v3.00.xsd", saida)) << saida << xml;

    // Without a URI there is no signature element: the service signs the text it is given.
    TinutCTe semURI;
    PedidoDeInutilizacao(semURI);
    semURI.GeraXML();
    EXPECT_EQ(semURI.Gerador.ArquivoFormatoXML.find("Signature"), std::string::npos);
}

TEST(MensagensCTe, PedidoDeInutilizacaoComProblemas) {
    struct Caso {
        const char* nome;
        // A plain function pointer, so the lambdas of the table cannot capture anything.
        void (*muda)(TinutCTe&);
        const char* alerta;
    };
    // Each case spoils one field of a request that is otherwise valid, so the alert can only come
    // from that field. Examples: a last number of 9 against a first of 10; a justification of 14
    // characters, one below the minimum; a CNPJ ending in 82 where the check digits are 81.
    const Caso casos[] = {
        {"final antes do inicial", [](TinutCTe& m) { m.nCTFin = 9; },
         "O numero final não pode ser menor que o inicial"},
        {"justificativa curta", [](TinutCTe& m) { m.xJust = "Quatorze letra"; },
         "Tamanho menor que o mínimo permitido"},
        {"CNPJ errado", [](TinutCTe& m) { m.CNPJ = "11222333000182"; }, "Conteúdo inválido"},
        {"estado errado", [](TinutCTe& m) { m.cUF = 99; }, "Conteúdo inválido"},
        {"identificador curto", [](TinutCTe& m) { m.CNPJ = "123"; },
         "ID de inutilização inválido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TinutCTe m;
    PedidoDeInutilizacao(m);
        c.muda(m);
        EXPECT_FALSE(m.GeraXML());
        EXPECT_TRUE(TemAlerta(m.Gerador, c.alerta));
        // The alerts do not interrupt the writing: the document is generated to its closing tag
        // even when the answer is false.
        EXPECT_NE(m.Gerador.ArquivoFormatoXML.find("</inutCTe>"), std::string::npos);
    }
    TinutCTe m;
    PedidoDeInutilizacao(m);
    m.nCTFin = 9;
    m.GeraXML();
    // A wrong range is written as given, neither swapped nor corrected.
    EXPECT_NE(m.Gerador.ArquivoFormatoXML.find("<nCTIni>10</nCTIni><nCTFin>9</nCTFin>"),
              std::string::npos);
    // A year that already has two digits is kept, so generating the same record more than once
    // does not alter it further.
    m.ano = 19;
    m.GeraXML();
    EXPECT_EQ(m.ano, 19);
}

// The reply to a voiding of numbers 10 to 12. Every field is present whatever the status, so a
// field left empty after reading was skipped by the reader, not absent from the text.
std::string RespostaInutilizacao(int cStat) {
    return "<retInutCTe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><infInut "
           "Id=\"ID135190000000077\"><tpAmb>2</tpAmb><verAplic>SP-4</verAplic><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>Motivo</xMotivo><cUF>35</cUF><ano>19</ano>"
           "<CNPJ>11222333000181</CNPJ><mod>57</mod><serie>1</serie><nCTIni>10</nCTIni><nCTFin>"
           "12</nCTFin><dhRecbto>2019-05-06T10:11:12-03:00</dhRecbto><nProt>135190000000077"
           "</nProt></infInut></retInutCTe>";
}

TEST(MensagensCTe, RespostaDaInutilizacao) {
    TRetInutCTe r;
    r.Leitor.AtribuiArquivo(RespostaInutilizacao(102));
    ASSERT_TRUE(r.LeXML());
    EXPECT_EQ(r.versao, "3.00");
    EXPECT_EQ(r.cStat, 102);
    EXPECT_EQ(r.nCTIni, 10);
    EXPECT_EQ(r.nCTFin, 12);
    EXPECT_EQ(r.nProt, "135190000000077");
    // The reply has no justification; it appears only when the request is stored beside it, as in
    // the processed voiding below.
    EXPECT_EQ(r.xJust, "");

    TRetInutCTe recusa;
    recusa.Leitor.AtribuiArquivo(RespostaInutilizacao(241));
    ASSERT_TRUE(recusa.LeXML());
    EXPECT_EQ(recusa.cStat, 241);
    // The text does hold 12 and a protocol number, but with status 241 the reader leaves them at
    // zero and empty.
    EXPECT_EQ(recusa.nCTFin, 0);
    EXPECT_EQ(recusa.nProt, "");

    // A stored processed voiding: the request's identifier and justification, the reply's status.
    TinutCTe m;
    PedidoDeInutilizacao(m);
    m.GeraXML();
    TRetInutCTe proc;
    proc.Leitor.AtribuiArquivo("<procInutCTe versao=\"3.00\">" + m.Gerador.ArquivoFormatoXML +
                               RespostaInutilizacao(102) + "</procInutCTe>");
    ASSERT_TRUE(proc.LeXML());
    // Request and reply each have an identifier; the one kept is the request's, not the reply's
    // ID135190000000077.
    EXPECT_EQ(proc.Id, m.Id);
    EXPECT_EQ(proc.cStat, 102);
    EXPECT_EQ(proc.verAplic, "SP-4");
    // The justification comes back as it was written, with the semicolon: the original line break
    // is not restored.
    EXPECT_EQ(proc.xJust, "Numeracao pulada;na emissao");

    TRetInutCTe nada;
    nada.Leitor.AtribuiArquivo("<retEnviCte/>");
    EXPECT_FALSE(nada.LeXML());
}

// An event whose signature record has its URI carries the element after infEvento; the whole
// request then stands against the authority's schema.
TEST(MensagensCTe, PedidoDeEventoComAssinaturaValido) {
    TEventoCTe lote;
    TEventoCTeItem& item = lote.Evento.emplace_back();
    TInfEventoCTe& e = item.InfEvento;
    e.tpEvento = tevCancelamento;
    e.tpAmb = taHomologacao;
    e.chCTe = ChaveCTeExemplo(2);
    e.CNPJ = "11222333000181";
    e.nSeqEvento = 1;
    e.dhEvento = CodificaDataHora(2019, 5, 8, 10, 0, 0);
    e.dhEventoFuso = "-03:00";
    e.detEvento.nProt = "135190000000001";
    e.detEvento.xJust = "Servico nao prestado ao tomador";
    // This first generation has two uses: it shows that no signature is written without a URI, and
    // it comes before e.Id is read for the URI, since the test does not set that identifier
    // itself.
    lote.GeraXML(0);
    EXPECT_EQ(lote.Gerador.ArquivoFormatoXML.find("Signature"), std::string::npos);

    item.signature.URI = "#" + e.Id;
    item.signature.DigestValue = "C2lrW+2ePHM3xvhrBOi8wFXW7Vw=";
    item.signature.SignatureValue = "aGVsbG8gd29ybGQ=";
    item.signature.X509Certificate = "TUlJQ2VydGlmaWNhZG8=";
    // Generating again from the same record now includes the signature, so the text depends on the
    // URI at the time of the call.
    EXPECT_TRUE(lote.GeraXML(0));
    const std::string& xml = lote.Gerador.ArquivoFormatoXML;
    size_t assinatura = xml.find("<Signature");
    ASSERT_NE(assinatura, std::string::npos) << xml;
    // The schema check below needs this order: the signature follows the closed infEvento.
    EXPECT_LT(xml.find("</infEvento>"), assinatura);
    std::string saida;
    EXPECT_TRUE(AceitoPeloXmllint(xml, "eventoCTe_v3.00.xsd", saida)) << saida << xml;
}

}  // namespace
}  // namespace zx::fiscal::cte
