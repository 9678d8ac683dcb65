// Incoming NF-e and CT-e: their signature checked on loading, with xmlsec1 as the independent
// judge of the cryptography.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <functional>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/dfe_mensagens.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/xml/assinatura.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_signature.h"
#include "platform/net/compression.h"

namespace zx::fiscal {
namespace {

// `arquivo` is a name within the test certificates' folder. "empresa.pfx" belongs to the CNPJ that
// issues the sample documents, "outra.pfx" to a different one.
crypto::Certificate CertificadoTeste(const char* arquivo) {
    return crypto::Certificate::fromPkcs12File(crypto::teste::PastaCertificados() + arquivo,
                                               crypto::teste::kSenha);
}

// The document signed as its issuer's software would sign it.
std::string AssinaDocumento(const std::string& xml, const char* pai, const char* assinado,
                            const crypto::Certificate& c) {
    // The text is cut at the signed element's start tag so that the Id read is that element's. The
    // blank after the name demands a tag with attributes; without a match, substr throws.
    std::string uri = ExtraiURI(xml.substr(xml.find(std::string("<") + assinado + " ")));
    return crypto::signEnveloped(xml, pai, assinado, "Id",
                                 MontaTemplateAssinatura(uri, true, {}, dgstSHA1), c);
}

// Returns nothing because ASSERT_NE needs a void function. When `de` is absent the text stays as
// it was and the test fails, but the caller carries on.
void TrocaPrimeiro(std::string& s, const std::string& de, const std::string& para) {
    size_t p = s.find(de);
    ASSERT_NE(p, std::string::npos) << de;
    s.replace(p, de.size(), para);
}

// One received text and the verdict expected for it, shared by the NF-e and CT-e tests, which each
// supply their own signed texts.
struct CasoRecebido {
    const char* nome;
    // From the text signed by the issuer's own certificate and by another CNPJ's.
    std::function<std::string(const std::string& proprio, const std::string& outro)> monta;
    TSituacaoAssinatura esperado;
    // Compared in full, not as a fragment; empty for a verified signature.
    const char* motivo;
};

// `valor` and `alterado` are whole elements with their tags, so the replacement hits that element
// and not an equal number elsewhere. `envelope` is the name of the processed document's root.
std::vector<CasoRecebido> CasosRecebidos(const char* valor, const char* alterado,
                                         const char* envelope) {
    // Held as strings so that the returned functions capture their own copies, which remain valid
    // after this function has returned.
    std::string v = valor, a = alterado, e = envelope;
    return {
        {"intacto", [](const std::string& p, const std::string&) { return p; }, saVerificada, ""},
        {"no envelope do protocolo",
         [e](const std::string& p, const std::string&) {
             // An XML declaration may stand only at the very start of a document, so it is dropped
             // before the text goes inside the envelope.
             size_t declaracao = p.find("?>");
             std::string documento = declaracao == std::string::npos ? p : p.substr(declaracao + 2);
             return "<" + e + " versao=\"3.00\">" + documento + "<prot>1</prot></" + e + ">";
         },
         saVerificada, ""},
        {"valor alterado",
         [v, a](const std::string& p, const std::string&) {
             // Changed after signing, so the digest in the signature no longer fits the content.
             std::string s = p;
             TrocaPrimeiro(s, v, a);
             return s;
         },
         saDocumentoAlterado, "documento alterado"},
        {"certificado de outro CNPJ", [](const std::string&, const std::string& o) { return o; },
         saCertificadoOutroEmitente, "certificado de outro emitente"},
        {"sem assinatura",
         [](const std::string& p, const std::string&) {
             // The first "<Signature" is the element itself, as SignatureValue comes inside it.
             // The 12 is the length of "</Signature>", so `b` is the first character after the
             // element.
             size_t a = p.find("<Signature"), b = p.find("</Signature>") + 12;
             return p.substr(0, a) + p.substr(b);
         },
         saSemAssinatura, "sem assinatura"},
    };
}

// The check of the fiscal layer, and xmlsec1 agreeing on the cryptography.
void Julga(const std::string& xml, const char* elemento, const CasoRecebido& c,
           const TVerificacaoAssinatura& v) {
    EXPECT_EQ(v.Situacao, c.esperado) << v.Motivo;
    EXPECT_EQ(v.Motivo, c.motivo);
    std::string saida;
    // xmlsec1 judges the cryptography and knows nothing of who issued the document. It therefore
    // accepts a signature made with another CNPJ's certificate, which the fiscal layer refuses,
    // and both reject the altered and the unsigned text.
    bool criptografia = c.esperado == saVerificada || c.esperado == saCertificadoOutroEmitente;
    EXPECT_EQ(crypto::teste::Xmlsec1Verifica(xml, elemento, saida), criptografia) << saida;
    if (c.esperado == saCertificadoOutroEmitente) {
        // Both numbers are kept with the verdict: the one in the certificate and the one in the
        // document's issuer data.
        EXPECT_EQ(v.DocumentoCertificado, "11444777000161");
        EXPECT_EQ(v.DocumentoEmitente, "11222333000181");
    }
}

TEST(VerificacaoAssinaturaRecebida, SupplierNFeLoadedWithItsSignatureChecked) {
    teste::ComponenteTeste t;
    t.nfe.Configuracoes().Arquivos().Salvar = false;
    NotaFiscal& n = t.Nota();
    n.Assina();
    // The issuer's software signs it; the other CNPJ's certificate makes a sound signature of
    // the wrong issuer.
    const std::string proprio = n.XMLAssinado;
    const std::string outro =
        AssinaDocumento(n.XMLGerado, "NFe", "infNFe", CertificadoTeste("outra.pfx"));
    // The element with its present value, taken from the signed text so that the altering case
    // finds it whatever the sample's total is.
    const std::string vNF = "<vNF>" + TextoEntreTags(proprio, "vNF") + "</vNF>";
    for (const CasoRecebido& c : CasosRecebidos(vNF.c_str(), "<vNF>1.00</vNF>", "nfeProc")) {
        SCOPED_TRACE(c.nome);
        std::string xml = c.monta(proprio, outro);
        // Emptied before each case, so that item 0 is the document just loaded.
        t.nfe.NotasFiscais.Clear();
        // Loading succeeds for every case, the altered and the unsigned included; the verdict is
        // kept with the document instead of stopping the load.
        ASSERT_TRUE(t.nfe.NotasFiscais.CarregaTexto(xml));
        Julga(xml, "infNFe", c, t.nfe.NotasFiscais.ObtemItem(0).VerificacaoAssinatura);
    }
}

// The loader judges the protocol a file carries against the signature, for every path that
// uses the loaded document: one about the signed key and digest verifies; one naming another key,
// or another digest (a document signed again under its original protocol), does not.
TEST(VerificacaoAssinaturaRecebida, ALoadedFileWhoseProtocolIsNotAboutItsSignatureDoesNotVerify) {
    teste::ComponenteTeste t;
    t.nfe.Configuracoes().Arquivos().Salvar = false;
    NotaFiscal& n = t.Nota();
    n.Assina();
    const std::string assinado = n.XMLAssinado;
    const std::string chave = n.ObtemNumID();
    const std::string digest = TextoEntreTags(assinado, "DigestValue");
    // With an empty digest, a protocol that quotes it would prove nothing about the comparison.
    ASSERT_FALSE(digest.empty());
    std::string outraChave = chave;
    // Changes one digit and keeps the length: a 9 becomes 8 and anything else becomes 9, so the
    // result differs from the signed key in every case.
    outraChave[30] = outraChave[30] == '9' ? '8' : '9';
    // Wraps the same signed bytes with a protocol about the given key and digest. Since the
    // document is identical in all the cases, a different verdict can come only from the protocol.
    const auto processado = [&](const std::string& ch, const std::string& dig) {
        const size_t d = assinado.find("?>");
        return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" +
               (d == std::string::npos ? assinado : assinado.substr(d + 2)) +
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" + ch +
               "</chNFe><dhRecbto>2024-03-15T10:21:00-03:00</dhRecbto><nProt>135240000012345</nProt>"
               "<digVal>" + dig + "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
               "</infProt></protNFe></nfeProc>";
    };
    const struct {
        const char* nome;
        std::string xml;
        TSituacaoAssinatura esperado;
        // Built at run time, since one of the messages quotes both keys.
        std::string motivo;
    } casos[] = {
        {"protocolo da assinatura", processado(chave, digest), saVerificada, ""},
        {"protocolo de outra chave", processado(outraChave, digest), saProtocoloNaoConfere,
         "o protocolo de autorização é da chave " + outraChave + ", não da chave assinada " + chave},
        {"protocolo de outro DigestValue", processado(chave, "AAAAAAAAAAAAAAAAAAAAAAAAAAA="),
         saProtocoloNaoConfere, "o DigestValue do protocolo de autorização não é o do documento assinado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        t.nfe.NotasFiscais.Clear();
        ASSERT_TRUE(t.nfe.NotasFiscais.CarregaTexto(c.xml));
        // Refers to the item inside the list, so it is used before the next round empties that
        // list.
        const TVerificacaoAssinatura& v = t.nfe.NotasFiscais.ObtemItem(0).VerificacaoAssinatura;
        EXPECT_EQ(v.Situacao, c.esperado) << v.Motivo;
        EXPECT_EQ(v.Motivo, c.motivo);
    }
}

TEST(VerificacaoAssinaturaRecebida, CarrierCTeLoadedFromAFileOrATextWithItsSignatureChecked) {
    auto conhecimento = cte::CTeExemplo();
    cte::TCTeW w(*conhecimento);
    w.MontaXML();
    const std::string gerado = w.Gerador.ArquivoFormatoXML;
    // The writer's text is signed twice, separately: by the issuer's certificate and by another
    // CNPJ's. Both texts have the same content, so the signer alone tells them apart.
    const std::string proprio =
        AssinaDocumento(gerado, "CTe", "infCte", CertificadoTeste("empresa.pfx"));
    const std::string outro =
        AssinaDocumento(gerado, "CTe", "infCte", CertificadoTeste("outra.pfx"));
    const std::string vTPrest = "<vTPrest>" + TextoEntreTags(proprio, "vTPrest") + "</vTPrest>";
    // Deleted with its content when the test ends, failed or not.
    QTemporaryDir dir;
    for (const CasoRecebido& c :
         CasosRecebidos(vTPrest.c_str(), "<vTPrest>1.00</vTPrest>", "cteProc")) {
        SCOPED_TRACE(c.nome);
        std::string xml = c.monta(proprio, outro);
        const std::string arquivo = dir.path().toStdString() + "/recebido.xml";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the loader opens it. Binary mode keeps the bytes as signed, and truncation clears
        // the previous case's text.
        std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << xml;
        // A new component for each load, so item 0 is the text under test.
        cte::TZxCTe componente;
        ASSERT_TRUE(componente.Conhecimentos.CarregaArquivo(arquivo));
        Julga(xml, "infCte", c, componente.Conhecimentos.ObtemItem(0).VerificacaoAssinatura);
        // The same text handed in directly (pasted, or read from elsewhere) is checked too.
        cte::TZxCTe direto;
        ASSERT_TRUE(direto.Conhecimentos.CarregaTexto(xml));
        Julga(xml, "infCte", c, direto.Conhecimentos.ObtemItem(0).VerificacaoAssinatura);
    }
}

// The element names of one kind of batch: its root, the document inside it and the part the
// signature covers, followed by their common namespace.
struct LoteAssinado {
    const char* lote;
    const char* documento;
    const char* assinado;
    const char* ns;
};

// The batches a document is sent in, each cut at its first document's end as the loaders cut
// them: the document is checked as it was signed, with the namespace the envelope gave it.
TEST(VerificacaoAssinaturaRecebida, ADocumentCutFromItsBatchIsCheckedAsSigned) {
    const crypto::Certificate empresa = CertificadoTeste("empresa.pfx");
    const LoteAssinado lotes[] = {
        {"enviNFe", "NFe", "infNFe", "http://www.portalfiscal.inf.br/nfe"},
        {"enviCTe", "CTe", "infCte", "http://www.portalfiscal.inf.br/cte"},
        {"enviMDFe", "MDFe", "infMDFe", "http://www.portalfiscal.inf.br/mdfe"},
    };
    for (const LoteAssinado& l : lotes) {
        SCOPED_TRACE(l.lote);
        const std::string d = l.documento, inf = l.assinado, ns = l.ns;
        // The least that the check needs here: an Id for the signature to refer to, the issuer's
        // CNPJ, which matches the certificate, and a value to alter.
        const std::string corpo = "<" + inf + " Id=\"" + d +
                                  "35190511222333000181\" versao=\"3.00\">" +
                                  "<emit><CNPJ>11222333000181</CNPJ><xNome>EMPRESA</xNome></emit>" +
                                  "<vTotal>10.00</vTotal></" + inf + ">";
        const std::string abre =
            "<" + std::string(l.lote) + " xmlns=\"" + ns + "\" versao=\"3.00\"><idLote>1</idLote>";
        // Something must follow the document, so that cutting at its end really loses content and
        // leaves the batch's root element open.
        const std::string fecha = "<idLote>2</idLote></" + std::string(l.lote) + ">";
        // The reference is written out by hand and must equal the Id in `corpo`, for instance
        // "NFe35190511222333000181".
        auto assina = [&](const std::string& xml) {
            return crypto::signEnveloped(
                xml, d, inf, "Id",
                MontaTemplateAssinatura(d + "35190511222333000181", true, {}, dgstSHA1), empresa);
        };
        // Signed alone with its own namespace, and signed inside the batch inheriting it.
        const std::string proprio =
            assina("<" + d + " xmlns=\"" + ns + "\">" + corpo + "</" + d + ">");
        // Canonicalization writes the namespace in scope on the signed element, inherited or not.
        // The digest made here thus counts the batch's namespace, and a check that lost it would
        // find the document altered.
        const std::string lote = assina(abre + "<" + d + ">" + corpo + "</" + d + ">" + fecha);
        // Keeps all from the start of the batch to the document's end tag. The 3 stands for "</"
        // and ">": for NFe, 3 + 3 = 6, the length of "</NFe>".
        auto corta = [&](const std::string& s) {
            return s.substr(0, s.find("</" + d + ">") + d.size() + 3);
        };
        // The cut texts are not well-formed XML, as the batch is left unclosed, and are still
        // expected to get a real verdict: verified when untouched, altered when a value was
        // changed.
        const struct {
            const char* nome;
            std::string xml;
            TSituacaoAssinatura esperado;
        } casos[] = {
            {"o lote inteiro", lote, saVerificada},
            {"cortado, namespace herdado", corta(lote), saVerificada},
            {"cortado, namespace próprio", abre + corta(proprio), saVerificada},
            {"cortado e alterado",
             [&] {
                 std::string s = corta(lote);
                 TrocaPrimeiro(s, "10.00", "90.00");
                 return s;
             }(),
             saDocumentoAlterado},
            // Only a batch is cut: another broken text stays broken.
            {"envelope de protocolo cortado", "<procX xmlns=\"" + ns + "\">" + corta(proprio),
             saXMLInvalido},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            // Calls the check directly on the text, with no loader in between that could repair
            // the cut first.
            TVerificacaoAssinatura v = VerificaAssinaturaDFe(c.xml);
            EXPECT_EQ(v.Situacao, c.esperado) << v.Motivo << "\n" << c.xml;
            if (c.esperado == saVerificada)
                EXPECT_EQ(v.DocumentoEmitente, "11222333000181");
        }
    }
}

// Two documents of one batch sent to the authority, neither declaring the namespace the
// envelope gives them: each is loaded as a document of its own with that namespace, and each
// verifies as it was signed, by xmlsec1 as well.
TEST(VerificacaoAssinaturaRecebida, EveryDocumentOfABatchIsLoadedAndCheckedAsSigned) {
    const crypto::Certificate empresa = CertificadoTeste("empresa.pfx");
    // The document of a generated text, without its own namespace, signed inside a batch of
    // its own, and cut back out.
    auto assinadoNoLote = [&](const std::string& gerado, const std::string& d,
                              const std::string& inf, const std::string& abre,
                              const std::string& fecha) {
        // The blank after the name relies on the generated root tag having attributes; `b` falls
        // just after the end tag.
        const size_t a = gerado.find("<" + d + " "),
                     b = gerado.find("</" + d + ">") + d.size() + 3;
        std::string documento = gerado.substr(a, b - a);
        const size_t ns = documento.find(" xmlns=\"");
        // The 8 is the length of the searched text, blank and opening quote included, so the
        // search from ns + 8 finds the closing quote. Erasing through that quote leaves a bare
        // start tag such as "<NFe>".
        documento.erase(ns, documento.find('"', ns + 8) + 1 - ns);
        const std::string uri = ExtraiURI(documento.substr(documento.find("<" + inf + " ")));
        // Signed within the envelope so that the digest counts the inherited namespace, although
        // the document no longer declares one.
        const std::string lote = crypto::signEnveloped(
            abre + documento + fecha, d, inf, "Id",
            MontaTemplateAssinatura(uri, true, {}, dgstSHA1), empresa);
        // The bare tag can be searched whole because its one attribute was removed above. The
        // piece returned has no namespace outside an envelope that supplies it.
        const size_t c = lote.find("<" + d + ">");
        return lote.substr(c, lote.find("</" + d + ">") + d.size() + 3 - c);
    };
    // Asks for both verdicts: the one the loader kept and xmlsec1's own on the text the loader
    // kept.
    auto julgaCada = [](const std::string& inf, const TVerificacaoAssinatura& v,
                        const std::string& xml) {
        EXPECT_EQ(v.Situacao, saVerificada) << v.Motivo << "\n" << xml;
        std::string saida;
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml, inf, saida)) << saida << "\n" << xml;
    };

    {
        SCOPED_TRACE("enviNFe");
        teste::ComponenteTeste t;
        t.nfe.Configuracoes().Arquivos().Salvar = false;
        // The same opening serves for signing each document and for the final batch, so both give
        // the same namespace. Its declaration and line breaks also test that the loader copes with
        // text around the documents.
        const std::string abre = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                 "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                 "versao=\"4.00\">\n  <idLote>1</idLote><indSinc>0</indSinc>\n  ";
        const std::string fecha = "\n</enviNFe>\n";
        std::string documentos;
        for (const char* vNF : {"<vNF>1.00</vNF>", "<vNF>2.00</vNF>"}) {
            std::string gerado = t.Nota().GeraXML();
            // The value is changed before signing, so each document is correctly signed and can
            // still be told from the other by its total.
            TrocaPrimeiro(gerado, "<vNF>" + TextoEntreTags(gerado, "vNF") + "</vNF>", vNF);
            documentos += assinadoNoLote(gerado, "NFe", "infNFe", abre, fecha) + "\n  ";
        }
        // Emptied so that the count of two below covers the loaded documents alone.
        t.nfe.NotasFiscais.Clear();
        ASSERT_TRUE(t.nfe.NotasFiscais.CarregaTexto(abre + documentos + fecha));
        ASSERT_EQ(t.nfe.NotasFiscais.Count(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            NotaFiscal& n = t.nfe.NotasFiscais.ObtemItem(i);
            // xmlsec1 receives this text without the batch around it, so it can agree only if the
            // loader has written the inherited namespace into the document.
            julgaCada("infNFe", n.VerificacaoAssinatura, n.XMLGerado);
            // Item 0 must read 1.00 and item 1 must read 2.00: the batch's order is kept and
            // neither document is loaded twice.
            EXPECT_EQ(n.NFe.total.ICMSTot.vNF.ParaDouble(), i + 1.0);
        }
    }
    {
        SCOPED_TRACE("enviCTe");
        const std::string abre = "<enviCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                                 "versao=\"3.00\"><idLote>1</idLote>";
        const std::string fecha = "</enviCTe>";
        std::string documentos;
        for (const char* vTPrest : {"<vTPrest>1.00</vTPrest>", "<vTPrest>2.00</vTPrest>"}) {
            auto conhecimento = cte::CTeExemplo();
            cte::TCTeW w(*conhecimento);
            w.MontaXML();
            std::string gerado = w.Gerador.ArquivoFormatoXML;
            TrocaPrimeiro(gerado, "<vTPrest>" + TextoEntreTags(gerado, "vTPrest") + "</vTPrest>",
                          vTPrest);
            // Here the documents stand back to back, with nothing between one end tag and the next
            // start tag.
            documentos += assinadoNoLote(gerado, "CTe", "infCte", abre, fecha);
        }
        cte::TZxCTe componente;
        ASSERT_TRUE(componente.Conhecimentos.CarregaTexto(abre + documentos + fecha));
        ASSERT_EQ(componente.Conhecimentos.Count(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            auto& c = componente.Conhecimentos.ObtemItem(i);
            // As with the NF-e, the text kept for the document must verify by itself, outside the
            // batch.
            julgaCada("infCte", c.VerificacaoAssinatura, c.XMLOriginal);
            EXPECT_EQ(c.CTe.vPrest.vTPrest.ParaDouble(), i + 1.0);
        }
    }
}

// A distribution reply holding an issuer's full NF-e intact and altered, and a summary: each
// full document's signature is checked and kept with it, the altered one read all the same.
TEST(VerificacaoAssinaturaRecebida, DistributedFullDocumentsAreCheckedAndSummariesAreNot) {
    teste::ComponenteTeste t;
    t.nfe.Configuracoes().Arquivos().Salvar = false;
    NotaFiscal& n = t.Nota();
    n.Assina();
    std::string assinado = n.XMLAssinado;
    // The declaration is removed because the signed text goes inside another element next.
    assinado.erase(0, assinado.find("?>") + 2);
    // This protocol carries just a number, neither key nor digest. The document is still expected
    // to verify: a protocol that names neither does not count as being about another document.
    const std::string proc =
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + assinado +
        "<protNFe versao=\"4.00\"><infProt><nProt>1</nProt>" + "</infProt></protNFe></nfeProc>";
    std::string alterado = proc;
    // Changed after signing, with the signature left in place, so that the digest fails while the
    // text stays readable.
    TrocaPrimeiro(alterado, "<vNF>" + TextoEntreTags(proc, "vNF") + "</vNF>", "<vNF>1.00</vNF>");
    // A summary bears no signature. Its key is the full document's Id without the three-letter
    // prefix.
    const std::string resumo =
        "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" +
        ExtraiURI(proc).substr(3) +
        "</chNFe><CNPJ>11222333000181</CNPJ><xNome>EMPRESA</xNome><IE>1</IE>"
        "<dhEmi>2024-03-20T08:15:00-03:00</dhEmi><tpNF>1</tpNF><vNF>1.00</vNF>"
        "<digVal>AAAA</digVal><dhRecbto>2024-03-20T08:16:42-03:00</dhRecbto>"
        "<nProt>1</nProt><cSitNFe>1</cSitNFe></resNFe>";
    // Packs a text as the distribution service does: compressed with gzip, then in base64 as the
    // element's content.
    auto doc = [](const char* nsu, const char* schema, const std::string& xml) {
        return std::string("<docZip NSU=\"") + nsu + "\" schema=\"" + schema + "\">" +
               crypto::toBase64(net::gzipCompress(xml)) + "</docZip>";
    };
    TRetDistDFeInt r("NFe");
    // Three documents numbered 1 to 3: the intact one, the altered one and the summary. The items
    // below are read in that order.
    r.Leitor.AtribuiArquivo(
        "<retDistDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2"
        "</tpAmb><verAplic>1</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
        "<dhResp>2024-03-21T10:00:00-03:00</dhResp><ultNSU>000000000000003</ultNSU>"
        "<maxNSU>000000000000003</maxNSU><loteDistDFeInt>" +
        doc("000000000000001", "procNFe_v4.00.xsd", proc) +
        doc("000000000000002", "procNFe_v4.00.xsd", alterado) +
        doc("000000000000003", "resNFe_v1.01.xsd", resumo) + "</loteDistDFeInt></retDistDFeInt>");
    ASSERT_TRUE(r.LeXML());
    // Fatal on failure, since the three items are taken by position right after.
    ASSERT_EQ(r.docZip.Count(), 3u);
    const TdocZipCollectionItem &intacto = r.docZip.ObtemItem(0), &mudado = r.docZip.ObtemItem(1),
                                &sumario = r.docZip.ObtemItem(2);
    EXPECT_EQ(intacto.VerificacaoAssinatura.Situacao, saVerificada)
        << intacto.VerificacaoAssinatura.Motivo;
    EXPECT_EQ(AvisoAssinatura(intacto), "");
    EXPECT_EQ(mudado.VerificacaoAssinatura.Situacao, saDocumentoAlterado);
    // The notice names the document by its NSU and repeats the verdict's reason in brackets.
    EXPECT_EQ(AvisoAssinatura(mudado),
              "Documento NSU 000000000000002: assinatura não verificada (documento alterado)");
    // Read and kept all the same: the user decides.
    EXPECT_EQ(mudado.Erro, "");
    // The value comes from the altered text, not from what was signed.
    EXPECT_EQ(mudado.resDFe.vNF.Formata(2), "1.00");
    // Compared from the root tag on, so anything placed ahead of it, such as a declaration, does
    // not matter; from there the text must be kept byte for byte.
    EXPECT_EQ(mudado.XML.substr(mudado.XML.find("<nfeProc")), alterado);
    // Not the verdict for a full document that lacks its signature: a summary has nothing to
    // check, so it stays unverified and gives no notice.
    EXPECT_EQ(sumario.VerificacaoAssinatura.Situacao, saNaoVerificada);
    EXPECT_EQ(AvisoAssinatura(sumario), "");
    EXPECT_EQ(sumario.resDFe.nProt, "1");
    // xmlsec1 agrees on both full documents.
    std::string saida;
    EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(intacto.XML, "infNFe", saida)) << saida;
    // The text kept for the altered document is the altered one, so xmlsec1 must refuse it too.
    EXPECT_FALSE(crypto::teste::Xmlsec1Verifica(mudado.XML, "infNFe", saida)) << saida;
}

}  // namespace
}  // namespace zx::fiscal
