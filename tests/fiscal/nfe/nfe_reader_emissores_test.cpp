// Documents as other issuers write them: every form the layout and XML allow reads to the same
// values, and what cannot be read is refused with the reason, the model left as it was.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/fixtures_leitura.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal {
// Named: its helpers share names with the reader tests batched with it.
namespace emissores {

// The values a purchase takes from a supplier's document, in one line.
std::string Resumo(const TNFe& n) {
    // Joins the xTexto of the obsCont entries with commas, in document order, so a lost, repeated
    // or reordered entry changes the summary.
    std::string obs;
    for (size_t i = 0; i < n.infAdic.obsCont.Count(); ++i)
        obs += (i ? "," : "") + n.infAdic.obsCont[i].xTexto;
    // Numbers are written with fixed decimals, so a quantity read from 2 and one read from 2.0000
    // give the same text. A document without lines gives empty qCom and vUnCom instead of indexing
    // an empty list.
    return "dest=" + n.dest.xNome + "|itens=" + std::to_string(n.det.Count()) +
           "|qCom=" + (n.det.Count() ? n.det[0].prod.qCom.Formata(4) : "") +
           "|vUnCom=" + (n.det.Count() ? FormataDouble(n.det[0].prod.vUnCom, 10) : "") +
           "|vNF=" + n.total.ICMSTot.vNF.Formata(2) + "|infCpl=" + n.infAdic.infCpl +
           "|obs=" + obs + "|nProt=" + n.procNFe.nProt + "|digest=" + n.signature.DigestValue;
}

// The summary of plana.xml, which the other forms are measured against. Its infCpl also shows that
// references are decoded once only: &amp;lt; in the file reads as the text &lt; and not as a
// less-than sign.
const std::string kPlano =
    "dest=LOJA DE DECORACAO & CIA LTDA|itens=2|qCom=2.0000|vUnCom=1250.5000000000|vNF=4546.05"
    "|infCpl=Pedido <B>123</B> - use &lt; para menor|obs=MARIA|nProt=141240000098765"
    "|digest=q5kXl0Zp1k8M3cC3v7m2bVqkGxY=";

// Lets a row state only how its form differs from the plain summary; the replacements apply in the
// order given. The table below calls this while it is being initialised, so kPlano must stay
// defined above that table.
std::string ComPlano(std::initializer_list<std::pair<std::string_view, std::string_view>> trocas) {
    std::string r = kPlano;
    for (const auto& [de, para] : trocas)
        r = TrocaNaFixture(r, de, para);
    return r;
}

// One way of writing the document and the summary it must give. The text comes from a function, so
// fixtures are read when the test runs and not while the table is initialised.
struct CasoEmissor {
    const char* nome;
    std::function<std::string()> monta;
    std::string esperado;
};

std::string Plana() {
    return FixtureDeLeitura("nfe/formas/plana.xml");
}

std::string SoNFe() {
    const std::string t = Plana();
    // 6 is the length of the closing tag, which the cut must include. The nfeProc envelope and the
    // protocol are left out, hence the empty nProt its row expects.
    const size_t a = t.find("<NFe"), b = t.find("</NFe>") + 6;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + t.substr(a, b - a);
}

// The plain document already has one obsCont, MARIA, so adding T2 to T10 brings it to ten, the new
// ones after it.
std::string ObsAteOMaximo() {
    std::string extra;
    for (int i = 2; i <= 10; ++i)
        extra += "<obsCont xCampo=\"C" + std::to_string(i) + "\"><xTexto>T" + std::to_string(i) +
                 "</xTexto></obsCont>";
    return TrocaNaFixture(Plana(), "</infAdic>", extra + "</infAdic>");
}

// Rows whose form changes no value expect kPlano itself; the others list their differences through
// ComPlano.
const CasoEmissor kEmissores[] = {
    {"every tag with a namespace prefix, the signature's with ds:",
     [] { return FixtureDeLeitura("nfe/emissores/prefixos.xml"); }, kPlano},
    {"the default namespace declared again on inner groups",
     [] {
         std::string t = TrocaNaFixture(Plana(), "<infNFe Id",
                               "<infNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" Id");
         t = TrocaNaFixture(t, "<det nItem=\"2\">",
                   "<det xmlns=\"http://www.portalfiscal.inf.br/nfe\" nItem=\"2\">");
         return TrocaNaFixture(t, "<protNFe versao",
                      "<protNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao");
     },
     kPlano},
    {"a bare NFe without the authority's protocol", SoNFe, ComPlano({{"141240000098765", ""}})},
    {"the enviNFe batch holding one document", [] { return FixtureDeLeitura("nfe/emissores/envi_nfe.xml"); },
     ComPlano({{"141240000098765", ""}})},
    {"declared ISO-8859-1, accents in Latin-1 and windows-1252 bytes",
     [] { return FixtureDeLeitura("nfe/emissores/latin1.xml"); },
     ComPlano({{"DECORACAO", "DECORAÇÃO"}, {"obs=MARIA", "obs=MÁRIA – “Nº 5”"}})},
    {"declared ISO-8859-1 while the bytes are UTF-8",
     [] {
         // The declaration is false here, and the bytes decide. Taken as Latin-1, the two UTF-8
         // bytes of the accented letter would become two characters, and the summary would not
         // match.
         std::string t = TrocaNaFixture(Plana(), "encoding=\"UTF-8\"", "encoding='iso-8859-1'");
         return TrocaNaFixture(t, "<xTexto>MARIA", "<xTexto>MÁRIA");
     },
     ComPlano({{"obs=MARIA", "obs=MÁRIA"}})},
    {"a byte-order mark before an ISO-8859-1 declaration",
     [] { return "\xEF\xBB\xBF" + FixtureDeLeitura("nfe/emissores/latin1.xml"); },
     ComPlano({{"DECORACAO", "DECORAÇÃO"}, {"obs=MARIA", "obs=MÁRIA – “Nº 5”"}})},
    {"character references, decimal and hexadecimal",
     [] { return TrocaNaFixture(Plana(), "DECORACAO &amp; CIA", "DECORA&#199;&#xC3;O &#38; CIA"); },
     ComPlano({{"DECORACAO", "DECORAÇÃO"}})},
    {"CDATA in the free text",
     [] {
         // Inside CDATA the ampersand and the closing tag are plain text. A reader that looked for
         // the next </infCpl> would stop in the middle of the note.
         return TrocaNaFixture(Plana(), "Pedido &lt;B&gt;123&lt;/B&gt; - use &amp;lt; para menor",
                      "<![CDATA[Pedido <B>123</B> & </infCpl> na obs]]>");
     },
     ComPlano(
         {{"Pedido <B>123</B> - use &lt; para menor", "Pedido <B>123</B> & </infCpl> na obs"}})},
    {"comments and processing instructions between and inside groups",
     [] {
         // The instruction and the comment go after the XML declaration, since XML allows nothing
         // before it.
         std::string t = TrocaNaFixture(Plana(), "?>\n",
                               "?>\n<?xml-stylesheet type=\"text/xsl\" href=\"danfe.xsl\"?>\n"
                               "<!-- emitido por <outro> sistema -->\n");
         t = TrocaNaFixture(t, "<natOp>", "<!-- <natOp>X</natOp> --><natOp>");
         // If the commented tag were taken as a line, the summary would no longer give itens=2.
         t = TrocaNaFixture(t, "<det nItem=\"2\">", "<!-- <det nItem=\"9\"> --><det nItem=\"2\">");
         // The instruction holds a complete vNF of 1 just before the real one, so a plain text
         // search would read the total as 1.00.
         t = TrocaNaFixture(t, "<vNF>", "<?marca <vNF>1</vNF>?><vNF>");
         // The comment splits the name and contains its closing tag. The text on both sides must
         // be joined as if the comment were not there.
         return TrocaNaFixture(t, "DECORACAO &amp;", "DECORACAO<!-- razão </xNome> --> &amp;");
     },
     kPlano},
    {"the fewest decimal digits the layout allows",
     [] {
         // The missing zeros change no value: 2 and 1250.5 must print as 2.0000 and
         // 1250.5000000000, so the plain summary is expected.
         std::string t = TrocaNaFixture(Plana(), "<qCom>2.0000</qCom>", "<qCom>2</qCom>");
         t = TrocaNaFixture(t, "<vUnCom>1250.5000000000</vUnCom>", "<vUnCom>1250.5</vUnCom>");
         return TrocaNaFixture(t, "<vNF>4546.05</vNF>", "<vNF>4546.05</vNF>");
     },
     kPlano},
    {"the most decimal digits the layout allows",
     [] {
         // The last decimal place carries a 1, so rounding to fewer than four places for the
         // quantity or ten for the unit price would show.
         std::string t = TrocaNaFixture(Plana(), "<qCom>2.0000</qCom>", "<qCom>2.0001</qCom>");
         return TrocaNaFixture(t, "<vUnCom>1250.5000000000</vUnCom>", "<vUnCom>1250.5000000001</vUnCom>");
     },
     ComPlano({{"qCom=2.0000", "qCom=2.0001"}, {"1250.5000000000", "1250.5000000001"}})},
    {"attributes in the other order, in apostrophes, and a schema location",
     [] {
         // Spaces around the equals sign and a line break between attributes are legal XML, and
         // the order of attributes has no meaning.
         std::string t = TrocaNaFixture(
             Plana(),
             "<infNFe Id=\"NFe41240376543210000155550020000045671876543216\" versao=\"4.00\">",
             "<infNFe versao = '4.00'\n  Id='NFe41240376543210000155550020000045671876543216'>");
         return TrocaNaFixture(t, "<nfeProc versao=\"4.00\"",
                      "<nfeProc xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xsi:schemaLocation=\"http://www.portalfiscal.inf.br/nfe procNFe_v4.00.xsd\" "
                      "versao=\"4.00\"");
     },
     kPlano},
    {"obsCont repeated to its maximum of ten", ObsAteOMaximo,
     ComPlano({{"obs=MARIA", "obs=MARIA,T2,T3,T4,T5,T6,T7,T8,T9,T10"}})},
};

// The time zone mode is state shared outside the test, so it is set before each test and put back
// to the system's afterwards, or later tests in the same program would run with it changed.
class EmissoresNFe : public ::testing::Test {
protected:
    void SetUp() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    void TearDown() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
};

TEST_F(EmissoresNFe, EveryFormAnIssuerMayWriteReadsToTheSameValues) {
    for (const CasoEmissor& c : kEmissores) {
        SCOPED_TRACE(c.nome);
        const std::string xml = c.monta();
        // An empty text ends the whole test, while a refused reading further down fails only its
        // own row and goes on to the next.
        ASSERT_FALSE(xml.empty());
        TNFe nfe;
        // The reader fills the model it is given, so the summary below is taken from nfe itself.
        // The text has to be assigned before LeXML.
        TNFeR r(nfe);
        r.Leitor.AtribuiArquivo(xml);
        try {
            r.LeXML();
        } catch (const EZxDFeException& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(Resumo(nfe), c.esperado);
        // None of these forms may raise an alert: a document read in full has nothing left to
        // report.
        EXPECT_TRUE(r.Alertas.empty());
    }
}

// The tax reform's groups of each line and of the total, which the model does not hold, are
// said once each; the document still reads.
TEST_F(EmissoresNFe, TheReformGroupsAreSaidOnceEach) {
    std::string xml = FixtureDeLeitura("nfe/emissores/prefixos.xml");
    // The group is 47 characters long, so after the insertion the same closing tag starts at p +
    // 47. Searching again from p + 60 is past that start and finds the next line's tag; searching
    // from p would find this one for ever.
    for (size_t p = xml.find("</ns2:imposto>"); p != std::string::npos; p = xml.find("</ns2:imposto>", p + 60))
        xml.insert(p, "<ns2:IBSCBS><ns2:CST>000</ns2:CST></ns2:IBSCBS>");
    xml.insert(xml.find("</ns2:total>"), "<ns2:IBSCBSTot><ns2:vBCIBSCBS>1.00</ns2:vBCIBSCBS></ns2:IBSCBSTot>");
    TNFe nfe;
    TNFeR r(nfe);
    r.Leitor.AtribuiArquivo(xml);
    ASSERT_TRUE(r.LeXML());
    // Both lines of the document carry IBSCBS, yet one alert is expected for it, followed by the
    // one for the total.
    EXPECT_EQ(r.Alertas, (std::vector<std::string>{
                             "NF-e: o grupo <IBSCBS> (IBS e CBS da reforma tributária) não foi lido",
                             "NF-e: o grupo <IBSCBSTot> (totais do IBS e da CBS) não foi lido"}));
}

struct CasoRecusado {
    const char* nome;
    std::function<std::string()> monta;
    // Compared as a prefix of the error text, so the message may go on after it.
    const char* erro;
};

// Each row is refused for one reason: another kind of document, a foreign namespace, broken XML, a
// batch without exactly one document or a later layout.
const CasoRecusado kRecusados[] = {
    {"a CT-e with a prefix",
     [] {
         return std::string(
             "<?xml version=\"1.0\"?><p:CTe xmlns:p=\"http://www.portalfiscal.inf.br/"
             "cte\"><p:infCte Id=\"CTe1\" versao=\"3.00\"/></p:CTe>");
     },
     "O documento não é uma NF-e: elemento raiz <CTe>"},
    {"the prefix bound to another namespace",
     [] {
         // The tags keep their ns2 prefix and only the address it stands for changes, which shows
         // that the namespace decides and not the prefix.
         return TrocaNaFixture(FixtureDeLeitura("nfe/emissores/prefixos.xml"),
                      "xmlns:ns2=\"http://www.portalfiscal.inf.br/nfe\"",
                      "xmlns:ns2=\"http://example.com/nfe\"");
     },
     "O documento não está no namespace da NF-e: http://example.com/nfe"},
    {"a prefixed document cut short",
     [] {
         const std::string t = FixtureDeLeitura("nfe/emissores/prefixos.xml");
         return t.substr(0, t.size() / 2);
     },
     "XML mal formado: fim inesperado do documento"},
    {"a prefixed closing tag that closes another element",
     [] { return TrocaNaFixture(FixtureDeLeitura("nfe/emissores/prefixos.xml"), "</ns2:ide>", "</ns2:emit>"); },
     "XML mal formado: </ns2:emit> não fecha <ns2:ide>"},
    {"an enviNFe with two documents",
     [] {
         const std::string t = FixtureDeLeitura("nfe/emissores/envi_nfe.xml");
         // Cuts out the batch's document, closing tag included, with its indentation, so that a
         // second copy can be put before the end of the batch.
         const size_t a = t.find("  <NFe"), b = t.find("</NFe>") + 6;
         return TrocaNaFixture(t, "</enviNFe>", t.substr(a, b - a) + "\n</enviNFe>");
     },
     "O lote enviNFe traz mais de uma NF-e: leia cada NF-e em seu próprio arquivo"},
    {"an enviNFe without a document",
     [] {
         // Well formed and in the right namespace, so the absent NFe group is the only ground for
         // refusal.
         return std::string(
             "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
             "versao=\"4.00\"><idLote>1</idLote><indSinc>1</indSinc></enviNFe>");
     },
     "O documento não é uma NF-e: enviNFe sem o grupo NFe"},
    {"a layout version after 4.00",
     [] {
         // The text to replace takes in the quote that ends the Id and the ide tag that follows,
         // so the version changed is that of infNFe and not the one on nfeProc.
         return TrocaNaFixture(Plana(), "\" versao=\"4.00\">\n      <ide>",
                      "\" versao=\"5.00\">\n      <ide>");
     },
     "Versão 5.00 da NF-e não suportada: são lidas as versões até a 4.00"},
    {"ISO-8859-1 declared and a broken tag",
     [] { return TrocaNaFixture(FixtureDeLeitura("nfe/emissores/latin1.xml"), "</xNome>", "</xNom>"); },
     "XML mal formado: </xNom> não fecha <xNome>"},
};

TEST_F(EmissoresNFe, WhatCannotBeReadIsRefusedWithTheReasonAndTheModelKept) {
    for (const CasoRecusado& c : kRecusados) {
        SCOPED_TRACE(c.nome);
        // The model starts filled with the example, so a reading that wrote to it before failing
        // could be noticed. The issuer's name, checked last, stands for the rest of the model.
        auto nfe = NFeExemplo();
        const std::string erro = ErroAoLerFixture<TNFeR>(*nfe, c.monta());
        // The error is cut to the length of the expected text. An empty error, as when nothing was
        // refused, would not match, since every row expects some text.
        EXPECT_EQ(erro.substr(0, std::string_view(c.erro).size()), c.erro);
        EXPECT_EQ(nfe->emit.xNome, "ZENTORIX COMERCIO DE ROUPAS LTDA") << "nothing half-read";
    }
}

}  // namespace emissores
}  // namespace zx::fiscal
