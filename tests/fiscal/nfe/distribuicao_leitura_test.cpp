// The distribution reply as the authority may send it: each docZip unpacked and read whatever
// the base64's line breaks, the attributes' order and quotes, or the documents around it.
#include <gtest/gtest.h>

#include "fiscal/dfe/dfe_mensagens.h"
#include "fiscal/dfe/dfe_webservice.h"
#include "fiscal/xml/dfe_excecao.h"
#include "platform/crypto/certificate.h"
#include "platform/net/compression.h"

namespace zx::fiscal {
namespace distribuicao_leitura {

// A document as the authority packs it: gzip, then base64.
std::string Empacota(std::string_view xml) {
    // The order matters to the reader, which has to undo the base64 first and the gzip after it.
    return crypto::toBase64(net::gzipCompress(xml));
}

// MIME-style: lines of 76 characters ended by CR LF, indented.
std::string EmLinhas(const std::string& b64) {
    // The text opens with a line break and ends with six spaces before the closing tag, so white
    // space surrounds the base64 as well as splitting it. The last line may be shorter than 76,
    // since substr stops at the end of the string.
    std::string r = "\r\n";
    for (size_t i = 0; i < b64.size(); i += 76)
        r += "        " + b64.substr(i, 76) + "\r\n";
    return r + "      ";
}

// A summary carries its fields directly under the root, the access key in chNFe among them. The
// values here are the ones kResumoLido expects.
const char* const kResumo =
    "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
    "<chNFe>41240376543210000155550020000045671876543216</chNFe><CNPJ>76543210000155</CNPJ>"
    "<xNome>INDUSTRIA DE MOVEIS PINHEIRO LTDA</xNome><IE>9012345678</IE>"
    "<dhEmi>2024-03-20T08:15:00-03:00</dhEmi><tpNF>1</tpNF><vNF>4546.05</vNF>"
    "<digVal>q5kXl0Zp1k8M3cC3v7m2bVqkGxY=</digVal><dhRecbto>2024-03-20T08:16:42-03:00</dhRecbto>"
    "<nProt>141240000098765</nProt><cSitNFe>1</cSitNFe></resNFe>";

// A whole processed NF-e has no chNFe here: the key is the Id attribute without its "NFe" prefix,
// the value comes from ICMSTot and the protocol number from protNFe. The attributes of infNFe have
// spaces around the equals sign and apostrophes, and the name holds an entity that must come out
// as a plain ampersand.
const char* const kProcessada =
    "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe>"
    "<infNFe versao = '4.00' Id = 'NFe35240311444777000161550010000000421000000420'>"
    "<ide><dhEmi>2024-03-18T10:00:00-03:00</dhEmi><tpNF>1</tpNF></ide>"
    "<emit><CNPJ>11444777000161</CNPJ><xNome>FORNECEDOR &amp; FILHOS</xNome><IE>111</IE></emit>"
    "<total><ICMSTot><vNF>99.90</vNF></ICMSTot></total></infNFe></NFe>"
    "<protNFe versao=\"4.00\"><infProt><digVal>abc=</digVal>"
    "<dhRecbto>2024-03-18T10:01:00-03:00</dhRecbto><nProt>135240000000042</nProt>"
    "<cStat>100</cStat></infProt></protNFe></nfeProc>";

// Everything but the batch is fixed, so the tests can expect status 138, ultNSU 124 and maxNSU 130
// whatever documents they put in.
std::string Resposta(const std::string& lote) {
    return "<retDistDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n"
           "  <tpAmb>1</tpAmb><verAplic>1.5.11</verAplic><cStat>138</cStat>"
           "<xMotivo>Documento localizado</xMotivo><dhResp>2024-03-21T10:00:00-03:00</dhResp>"
           "<ultNSU>000000000000124</ultNSU><maxNSU>000000000000130</maxNSU>\n"
           "  <loteDistDFeInt>\n" +
           lote + "  </loteDistDFeInt>\n</retDistDFeInt>";
}

// One line per document lets a whole reply be compared as a list of strings. A document of unknown
// schema keeps its NSU and schema name, but its fields are empty and its value is zero: the line
// reads "(desconhecido)", three spaces and "0.00", the spaces being the separators of the empty
// key and name.
std::string Lido(const TdocZipCollectionItem& d) {
    return d.NSU + " " + d.NomeSchema + " " + (d.SchemaConhecido ? "" : "(desconhecido) ") +
           d.resDFe.chDFe + " " + d.resDFe.xNome + " " + d.resDFe.vNF.Formata(2) + " " +
           d.resDFe.nProt;
}

// The expected lines stand in the order of the reply, not of the NSU: the last case goes 123, 125,
// 124.
struct CasoDistribuicao {
    const char* nome;
    std::string lote;
    std::vector<std::string> esperados;
};

const std::string kResumoLido =
    "000000000000123 resNFe_v1.01.xsd 41240376543210000155550020000045671876543216 INDUSTRIA "
    "DE MOVEIS PINHEIRO LTDA 4546.05 141240000098765";
const std::string kProcessadaLida =
    "000000000000124 procNFe_v4.00.xsd 35240311444777000161550010000000421000000420 "
    "FORNECEDOR & FILHOS 99.90 135240000000042";

TEST(DistribuicaoLeitura, EachDocZipIsUnpackedAndReadWhateverFormTheReplyTakes) {
    // The first case is the compact form. The second changes only how the same two documents are
    // written, so its expected lines are the same; its tags also have a line break inside, spaces
    // around the equals sign and a space before the closing bracket. The third shows that an
    // unknown schema neither stops the reading nor is left out of the list.
    const CasoDistribuicao casos[] = {
        {"one line each",
         "<docZip NSU=\"000000000000123\" schema=\"resNFe_v1.01.xsd\">" + Empacota(kResumo) +
             "</docZip><docZip NSU=\"000000000000124\" schema=\"procNFe_v4.00.xsd\">" +
             Empacota(kProcessada) + "</docZip>",
         {kResumoLido, kProcessadaLida}},
        {"base64 in indented lines of 76, attributes in the other order and apostrophes",
         "    <docZip schema='resNFe_v1.01.xsd' NSU='000000000000123'>" +
             EmLinhas(Empacota(kResumo)) + "</docZip>\n    <docZip\n schema = \"procNFe_v4.00.xsd\" NSU=\"000000000000124\" >" +
             EmLinhas(Empacota(kProcessada)) + "</docZip >\n",
         {kResumoLido, kProcessadaLida}},
        {"a schema this system does not know between two it knows",
         "<docZip NSU=\"000000000000123\" schema=\"resNFe_v1.01.xsd\">" + Empacota(kResumo) +
             "</docZip><docZip NSU=\"000000000000125\" schema=\"resNovo_v9.99.xsd\">" +
             Empacota("<resNovo/>") +
             "</docZip><docZip NSU=\"000000000000124\" schema=\"procNFe_v4.00.xsd\">" +
             Empacota(kProcessada) + "</docZip>",
         {kResumoLido, "000000000000125 resNovo_v9.99.xsd (desconhecido)   0.00 ",
          kProcessadaLida}},
    };
    for (const CasoDistribuicao& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new object for each case keeps the documents of one reply from being counted in the
        // next.
        TRetDistDFeInt r("NFe");
        r.Leitor.AtribuiArquivo(Resposta(c.lote));
        ASSERT_TRUE(r.LeXML());
        EXPECT_EQ(r.cStat, 138);
        // Both numbers come from the reply's own fields and not from the documents: in the last
        // case a docZip carries 125 and ultNSU is still 124.
        EXPECT_EQ(r.ultNSU, "000000000000124");
        EXPECT_EQ(r.maxNSU, "000000000000130");
        std::vector<std::string> lidos;
        for (size_t i = 0; i < r.docZip.Count(); ++i)
            lidos.push_back(Lido(r.docZip.ObtemItem(i)));
        // Comparing the vectors checks the number of documents and their order along with their
        // content.
        EXPECT_EQ(lidos, c.esperados);
    }
}

TEST(DistribuicaoLeitura, ADocZipThatIsNotGzipNamesItsNSU) {
    TRetDistDFeInt r("NFe");
    r.Leitor.AtribuiArquivo(Resposta(
        "<docZip NSU=\"000000000000123\" schema=\"resNFe_v1.01.xsd\">bm8gZ3ppcA==</docZip>"));
    // The reply itself was read, so LeXML answers true; the failure is found in Erro of the
    // document concerned.
    ASSERT_TRUE(r.LeXML());
    ASSERT_EQ(r.docZip.Count(), 1u);
    const TdocZipCollectionItem& d = r.docZip.ObtemItem(0);
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the text. What follows the colon is the detail of the failure and is left open.
    EXPECT_EQ(d.Erro.rfind("Documento NSU 000000000000123 não pôde ser descompactado: ", 0), 0u)
        << d.Erro;
    EXPECT_TRUE(d.XML.empty());
}

// A docZip that cannot be unpacked or read costs only itself: the documents around it are read
// and the reply's NSU stands, so the query goes on from it.
TEST(DistribuicaoLeitura, ABrokenDocZipIsMarkedAndTheOthersOfTheReplyAreRead) {
    const std::string bom = Empacota(kResumo);
    const std::string processada = Empacota(kProcessada);
    // The messages tell two stages apart. Broken base64 or gzip gives "descompactado"; content
    // that unpacks but is no XML, is malformed, declares a DOCTYPE, has an unexpected root or
    // holds an invalid value gives "lido".
    const struct {
        const char* nome;
        std::string conteudo;
        const char* erro;  // the start of the item's message
    } casos[] = {
        {"not base64", "@@@ isto nao e base64 @@@",
         "Documento NSU 000000000000125 não pôde ser descompactado: "},
        {"a gzip member cut short", bom.substr(0, bom.size() / 2),
         "Documento NSU 000000000000125 não pôde ser descompactado: "},
        {"unpacks to no XML", Empacota("isto nao e um documento"),
         "Documento NSU 000000000000125 não pôde ser lido: o conteúdo descompactado não é XML"},
        {"unpacks to a summary cut short", Empacota(std::string(kResumo).substr(0, 200)),
         "Documento NSU 000000000000125 não pôde ser lido: XML mal formado: "},
        {"unpacks to tags that do not nest",
         Empacota("<resNFe><chNFe>41240376543210000155550020000045671876543216</resNFe>"
                  "</chNFe>"),
         "Documento NSU 000000000000125 não pôde ser lido: XML mal formado: "},
        {"unpacks to a summary behind a DOCTYPE",
         Empacota("<!DOCTYPE resNFe [<!ENTITY x \"y\">]>" + std::string(kResumo)),
         "Documento NSU 000000000000125 não pôde ser lido: XML com declaração DOCTYPE ou ENTITY "
         "não é aceito"},
        {"unpacks to no document the distribution hands", Empacota("<outro><a>1</a></outro>"),
         "Documento NSU 000000000000125 não pôde ser lido: <outro> não é um documento da "
         "distribuição"},
        {"unpacks to a summary with a date that is none",
         Empacota("<resNFe><chNFe>41240376543210000155550020000045671876543216</chNFe>"
                  "<dhEmi>ontem de manha</dhEmi></resNFe>"),
         "Documento NSU 000000000000125 não pôde ser lido: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TRetDistDFeInt r("NFe");
        // The broken document goes between two good ones, so the test sees both that the reading
        // goes on after it and that what was read before it is kept.
        r.Leitor.AtribuiArquivo(Resposta(
            "<docZip NSU=\"000000000000123\" schema=\"resNFe_v1.01.xsd\">" + bom +
            "</docZip><docZip NSU=\"000000000000125\" schema=\"resNFe_v1.01.xsd\">" + c.conteudo +
            "</docZip><docZip NSU=\"000000000000124\" schema=\"procNFe_v4.00.xsd\">" +
            processada + "</docZip>"));
        ASSERT_TRUE(r.LeXML());
        EXPECT_EQ(r.ultNSU, "000000000000124");
        // The broken document keeps its place in the list; the index checks below rely on there
        // being three.
        ASSERT_EQ(r.docZip.Count(), 3u);
        EXPECT_EQ(Lido(r.docZip.ObtemItem(0)), kResumoLido);
        EXPECT_EQ(Lido(r.docZip.ObtemItem(2)), kProcessadaLida);
        EXPECT_TRUE(r.docZip.ObtemItem(0).Erro.empty());
        EXPECT_TRUE(r.docZip.ObtemItem(2).Erro.empty());
        const TdocZipCollectionItem& quebrado = r.docZip.ObtemItem(1);
        EXPECT_EQ(quebrado.Erro.rfind(c.erro, 0), 0u) << quebrado.Erro;
        // Neither the XML nor the fields of a failed document may stay behind. In the case of the
        // invalid date the key comes before the date and could already have been read, yet chDFe
        // must be empty.
        EXPECT_TRUE(quebrado.XML.empty());
        EXPECT_TRUE(quebrado.resDFe.chDFe.empty());
    }
}

}  // namespace distribuicao_leitura
}  // namespace zx::fiscal

namespace zx::fiscal {
namespace distribuicao_leitura {

// The SOAP 1.1 and 1.2 envelopes the authorities answer with: whatever prefix (or none) the
// envelope and the result element carry, and whatever headers come first, the result's content
// is the reply read.
TEST(DistribuicaoLeitura, TheResultIsTakenFromAnyFormOfTheSoapEnvelope) {
    // This text is both what goes into each envelope and what must come out, character for
    // character, with its own namespace declaration.
    const std::string ret =
        "<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
        "<cStat>107</cStat></retConsStatServ>";
    // The second case has two traps. The address in the header's Action ends in nfeResultMsg, so a
    // plain search for the name would stop there; and line breaks with indentation surround the
    // content, which must be gone from the result.
    const struct {
        const char* nome;
        std::string envelope;
    } casos[] = {
        {"soap: prefix",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
         "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">" +
             ret + "</nfeResultMsg></soap:Body></soap:Envelope>"},
        {"env: prefix, a header with WS-Addressing, lines and indentation",
         "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\">\r\n"
         "  <env:Header>\r\n    <wsa:Action xmlns:wsa=\"http://www.w3.org/2005/08/addressing\">"
         "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeResultMsg</wsa:Action>\r\n"
         "  </env:Header>\r\n  <env:Body>\r\n    <nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/"
         "nfe/wsdl/NFeStatusServico4\">\r\n      " +
             ret + "\r\n    </nfeResultMsg>\r\n  </env:Body>\r\n</env:Envelope>"},
        {"no prefix at all",
         "<Envelope xmlns=\"http://www.w3.org/2003/05/soap-envelope\"><Body><nfeResultMsg "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">" +
             ret + "</nfeResultMsg></Body></Envelope>"},
        {"the result element prefixed too",
         "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Header/><S:Body>"
         "<ns2:nfeResultMsg xmlns:ns2=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
         "NFeStatusServico4\">" +
             ret + "</ns2:nfeResultMsg></S:Body></S:Envelope>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The name is given without a prefix and has to match ns2:nfeResultMsg as well as the bare
        // element.
        EXPECT_EQ(ConteudoDoElemento(c.envelope, "nfeResultMsg"), ret);
    }
}

}  // namespace distribuicao_leitura
}  // namespace zx::fiscal
