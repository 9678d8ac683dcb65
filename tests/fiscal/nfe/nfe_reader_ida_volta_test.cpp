// Authorised documents that use the newer parts of the 4.00 schema (MEI issuer, PIX and other
// payment codes, single-phase fuel ICMS, intermediary, presumed credit, payment details) are
// read and written back field by field as they were, and the rewrite passes the schema.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <cstdlib>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/fuso_horario.h"
#include "support/processos_teste.h"

namespace zx::fiscal {
// Named: its helpers share names with the reader tests batched with it.
namespace ida_volta {

// A file that cannot be opened gives an empty string instead of failing here, so the failure
// appears at the caller's first check on the text.
std::string Fixture(const std::string& nome) {
    // An unset variable comes back as a null pointer, from which no std::string may be built; the
    // current directory stands in, so the tests can also run from the source root.
    const char* dir = std::getenv("ZX_SOURCE_DIR");
    QFile f(QString::fromStdString(std::string(dir ? dir : ".") + "/tests/fixtures/nfe/" + nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// The writer works on the caller's model, and the text is copied out of its generator on return,
// before the writer is destroyed.
std::string Escreve(TNFe& nfe) {
    TNFeW w(nfe);
    // The NF-e schema requires a signature element, so the tag is asked for whatever the model
    // holds; Campos skips it when comparing.
    w.Opcoes.GerarTagAssinatura = taSempre;
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

// Every value of a document, in order: "path=text" for leaves and "path@attribute=value",
// the signature left aside.
std::vector<std::pair<std::string, std::string>> Campos(const std::string& xml) {
    // A vector rather than a map: paths repeat (two items both give det/prod/cProd), and keeping
    // repeats in document order makes two swapped items show as a difference.
    std::vector<std::pair<std::string, std::string>> r;
    QXmlStreamReader x(QByteArray::fromStdString(xml));
    QStringList caminho;
    QString texto;
    // A depth, not a flag: the signature's start gives 1, a child inside it 2, and each end takes
    // one off, so it returns to 0 only when the signature itself closes.
    int assinatura = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            caminho << x.name().toString();
            if (x.name() == QLatin1String("Signature") || assinatura)
                ++assinatura;
            // Drops the indentation seen since the parent opened, so that it does not run into the
            // child's own text.
            texto.clear();
            if (!assinatura)
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() != QLatin1String("xmlns"))
                        r.emplace_back((caminho.join('/') + "@" + a.name().toString()).toStdString(),
                                       a.value().toString().toStdString());
        } else if (x.isCharacters()) {
            // The parser may deliver one text in several pieces, for instance around a CDATA
            // section, so they are gathered until the end tag.
            texto += x.text();
        } else if (x.isEndElement()) {
            // Tested before the depth is lowered, so the signature's own end still counts as
            // inside it. Text is compared trimmed, and an empty leaf gives no entry at all.
            if (!assinatura && !texto.trimmed().isEmpty())
                r.emplace_back(caminho.join('/').toStdString(), texto.trimmed().toStdString());
            // Without this the parent's end tag would record its last child's text a second time,
            // under the parent's path.
            texto.clear();
            if (assinatura)
                --assinatura;
            // Removed last, because the entry above needs the path with the closing element still
            // on it.
            caminho.removeLast();
        }
    }
    // A malformed text also ends the loop, with the entries gathered so far; this check keeps such
    // a partial list from passing for the whole document.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return r;
}

// Runs xmllint on a temporary copy of the text and takes its exit code as the verdict. Its
// standard error goes to saida in either case, so a failing test can print the schema's complaint.
bool XmllintAceita(const std::string& xml, QString& saida) {
    QTemporaryDir dir;
    QString arquivo = dir.filePath("nfe.xml");
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(xml.data(), static_cast<qint64>(xml.size()));
    // Closing flushes the buffered bytes to disk; xmllint, a separate process, could otherwise
    // read a shorter file.
    f.close();
    // When the variable is unset the path starts at the file system's root, and the missing schema
    // shows up as a refused document.
    const char* schemas = std::getenv("ZX_SCHEMAS_DIR");
    QProcess p;
    // This is the schema of the authorised document, so the text must hold the protocol together
    // with the NFe, not the bare NFe.
    p.start("xmllint", {"--noout", "--schema",
                        QString::fromStdString(std::string(schemas ? schemas : "") +
                                               "/nfe-PL_009_V4/procNFe_v4.00.xsd"),
                        arquivo});
    zx::test::aguardaFim(p);
    saida = QString::fromUtf8(p.readAllStandardError());
    // The exit code has a meaning only after a normal exit, so a crashed process is ruled out
    // first.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The time-zone mode is shared by the whole program. Each test sets it, so that offsets do not
// depend on the machine, and sets tzSistema afterwards so that later tests do not inherit this
// mode.
class IdaEVolta : public ::testing::Test {
protected:
    void SetUp() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    void TearDown() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
};

TEST_F(IdaEVolta, NewerSchemaPartsAreReadAndWrittenBackAsTheyWere) {
    for (const char* nome :
         {"ida_e_volta/nfce_mei_pix_troco.xml", "ida_e_volta/nfe_icms61_credito_presumido.xml"}) {
        SCOPED_TRACE(nome);
        const std::string original = Fixture(nome);
        ASSERT_FALSE(original.empty());
        TNFe nfe;
        TNFeR r(nfe);
        r.Leitor.AtribuiArquivo(original);
        r.LeXML();
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(r.Alertas.empty()) << r.Alertas.front();
        const std::string escrito = Escreve(nfe);
        QString saida;
        EXPECT_TRUE(XmllintAceita(escrito, saida)) << saida.toStdString() << escrito;
        const auto antes = Campos(original), depois = Campos(escrito);
        // Runs to the longer list, with an empty pair for the side that has ended: with 5 fields
        // before and 6 after, index 5 compares an empty pair with the extra field and fails.
        for (size_t i = 0; i < std::max(antes.size(), depois.size()); ++i) {
            const auto a = i < antes.size() ? antes[i] : std::pair<std::string, std::string>();
            const auto d = i < depois.size() ? depois[i] : std::pair<std::string, std::string>();
            // Stops at the first difference, since one lost or added field shifts all the later
            // indexes and would make them differ too.
            ASSERT_EQ(a, d) << "campo " << i;
        }
    }
}

// A round trip alone would not notice a code held under the wrong value but written back the same;
// here the model itself is examined.
TEST_F(IdaEVolta, TheModelHoldsTheNewerCodesAsTheirOwnValues) {
    TNFe nfce, nfe;
    {
        TNFeR r(nfce);
        r.Leitor.AtribuiArquivo(Fixture("ida_e_volta/nfce_mei_pix_troco.xml"));
        r.LeXML();
    }
    {
        TNFeR r(nfe);
        r.Leitor.AtribuiArquivo(Fixture("ida_e_volta/nfe_icms61_credito_presumido.xml"));
        r.LeXML();
    }
    EXPECT_EQ(nfce.emit.CRT, rtSimplesNacionalMEI);
    EXPECT_EQ(nfce.det[0].imposto.ICMS.CSOSN, sn102);
    // Asserted, not just expected, because the lines below index up to the third payment.
    ASSERT_EQ(nfce.pag.Count(), 3u);
    EXPECT_EQ(nfce.pag[0].tPag, mpPagamentoInstantaneo);
    EXPECT_EQ(nfce.pag[0].UFPag, "MT");
    EXPECT_EQ(nfce.pag[2].xPag, "VALE DA CASA");
    EXPECT_EQ(nfce.pag.vTroco, Currency(3.5));
    EXPECT_EQ(nfce.ide.indIntermed, iiOperacaoComIntermediador);
    EXPECT_EQ(nfce.infIntermed.idCadIntTran, "DOCESDAMARIA");
    EXPECT_EQ(nfce.procNFe.Id, "ID151240000012345");
    EXPECT_EQ(nfe.det[0].imposto.ICMS.CST, cstIcms61);
    EXPECT_EQ(nfe.det[0].imposto.ICMS.vICMSMonoRet, Currency(106.35));
    EXPECT_EQ(nfe.total.ICMSTot.vICMSMonoRet, Currency(106.35));
    ASSERT_EQ(nfe.det[0].prod.gCred.Count(), 2u);
    EXPECT_EQ(nfe.det[0].prod.gCred[1].cCredPresumido, "SP00000002");
    EXPECT_EQ(nfe.pag[0].tPag, mpTransferenciaBancaria);
    EXPECT_EQ(nfe.ide.indIntermed, iiSemIntermediador);
}

// A code no table knows is reported by field and value; the field never takes another code.
struct CodigoDesconhecido {
    const char* de;
    const char* para;
    const char* alerta;
};

// Each de must occur in the fixture, and para differs from it only in the code, for example CRT 7
// in place of 4.
const CodigoDesconhecido kDesconhecidos[] = {
    {"<CRT>4</CRT>", "<CRT>7</CRT>", "Código desconhecido na tag <CRT>: '7'"},
    {"<tPag>17</tPag>", "<tPag>42</tPag>", "Código desconhecido na tag <tPag>: '42'"},
    {"<CSOSN>102</CSOSN>", "<CSOSN>104</CSOSN>", "Código desconhecido na tag <CSOSN>: '104'"},
    {"<tpIntegra>2</tpIntegra>", "<tpIntegra>3</tpIntegra>",
     "Código desconhecido na tag <tpIntegra>: '3'"},
};

TEST_F(IdaEVolta, AnUnknownCodeIsAnAlertNamingFieldAndValue) {
    const std::string original = Fixture("ida_e_volta/nfce_mei_pix_troco.xml");
    for (const CodigoDesconhecido& c : kDesconhecidos) {
        SCOPED_TRACE(c.para);
        std::string xml = original;
        // Only the first occurrence is changed, so one altered field must give exactly one alert,
        // even if the same code appears again further on.
        const size_t p = xml.find(c.de);
        ASSERT_NE(p, std::string::npos);
        xml.replace(p, std::string_view(c.de).size(), c.para);
        TNFe nfe;
        TNFeR r(nfe);
        r.Leitor.AtribuiArquivo(xml);
        // An unknown code does not throw: the reading runs to its end and the finding is left in
        // Alertas.
        r.LeXML();
        ASSERT_EQ(r.Alertas.size(), 1u);
        EXPECT_EQ(r.Alertas[0], c.alerta);
    }
}

// The offset of each date-time is the document's own, whatever the state's rule says.
struct CasoFuso {
    const char* dhEmi;
    const char* dhRecbto;
};

// The clock time stays the same and only the offsets vary. Rows two and four give emission and
// receipt different offsets, which a single offset kept for the whole document could not
// reproduce.
const CasoFuso kFusos[] = {
    {"2024-03-21T18:40:12-02:00", "2024-03-21T18:40:15-02:00"},
    {"2024-03-21T18:40:12-03:00", "2024-03-21T18:40:15-04:00"},
    {"2024-03-21T18:40:12-05:00", "2024-03-21T18:40:15-05:00"},
    {"2024-03-21T18:40:12+00:00", "2024-03-21T18:40:15-01:00"},
};

TEST_F(IdaEVolta, DateTimesKeepTheOffsetTheyWereWrittenWith) {
    const std::string original = Fixture("ida_e_volta/nfce_mei_pix_troco.xml");
    for (const CasoFuso& c : kFusos) {
        SCOPED_TRACE(c.dhEmi);
        std::string xml = original;
        // 25 is the length of a date-time with its offset: 10 for the date, 1 for the T, 8 for the
        // time, 6 for the offset. Seconds 12 and 15 tell emission from receipt; if either text
        // were absent, replace would throw.
        xml.replace(xml.find("2024-03-21T18:40:12-04:00"), 25, c.dhEmi);
        xml.replace(xml.find("2024-03-21T18:40:15-04:00"), 25, c.dhRecbto);
        TNFe nfe;
        TNFeR r(nfe);
        r.Leitor.AtribuiArquivo(xml);
        r.LeXML();
        // The model keeps the clock time as written: even the +00:00 row reads 18:40:12, not a
        // time converted to the state's zone.
        EXPECT_EQ(FormataDataHoraXML(nfe.ide.dhEmi), "2024-03-21T18:40:12") << "no shift";
        const std::string escrito = Escreve(nfe);
        EXPECT_NE(escrito.find(std::string("<dhEmi>") + c.dhEmi + "</dhEmi>"), std::string::npos);
        EXPECT_NE(escrito.find(std::string("<dhRecbto>") + c.dhRecbto + "</dhRecbto>"),
                  std::string::npos);
    }
    // A document written from a new model still takes the state's offset.
    TNFe nfe;
    TNFeR r(nfe);
    r.Leitor.AtribuiArquivo(original);
    r.LeXML();
    // The offset read is held beside the time in its own field; emptied, it makes the writer work
    // the offset out from the state, which gives -04:00 for this document.
    nfe.ide.dhEmiFuso.clear();
    EXPECT_NE(Escreve(nfe).find("<dhEmi>2024-03-21T18:40:12-04:00</dhEmi>"), std::string::npos);
}

// A pretty-printed document (indented, CR LF, as such files usually come) reads as its compact
// form, item by item; line breaks inside an item, where a field or a tag could keep them, read
// as in the text without its CRs (a field's text drops its LFs).
struct Quebra {
    const char* caso;
    const char* de;
    const char* para;
    const char* infAdProd;  // what the second item reads
};

// An empty de leaves the indented text unedited. Inside a field both CR and LF vanish without a
// space in their place, so two lines join as LINHA 1LINHA 2, while blanks at either end are
// trimmed.
const Quebra kQuebras[] = {
    {"only between tags", "", "", "LINHA 1"},
    {"inside a field's text", "<infAdProd>LINHA 1</infAdProd>",
     "<infAdProd>LINHA 1\r\nLINHA 2</infAdProd>", "LINHA 1LINHA 2"},
    {"ending a field's text", "<infAdProd>LINHA 1</infAdProd>",
     "<infAdProd>LINHA 1 \r\n   </infAdProd>", "LINHA 1"},
    {"starting a field's text", "<infAdProd>LINHA 1</infAdProd>",
     "<infAdProd>\r\n LINHA 1</infAdProd>", "LINHA 1"},
    {"alone in a field", "<infAdProd>LINHA 1</infAdProd>", "<infAdProd>\r\n</infAdProd>", ""},
    {"inside an item's tag", "<det nItem=\"2\">", "<det\r\n nItem=\"2\">", "LINHA 1"},
};

TEST_F(IdaEVolta, APrettyPrintedDocumentReadsAsItsCompactForm) {
    auto exemplo = NFeExemplo(3);
    exemplo->det[1].infAdProd = "LINHA 1";
    // Writes the same model in either form, so indentation is the only difference between the two
    // texts.
    const auto texto = [&](bool identado) {
        TNFeW w(*exemplo);
        w.Opcoes.GerarTagAssinatura = taSempre;
        w.Gerador.Opcoes.IdentarXML = identado;
        w.MontaXML();
        return w.Gerador.ArquivoFormatoXML;
    };
    const std::string compacto = texto(false), identado = texto(true);
    // These two checks guard the premise: if both forms came out alike, the comparisons below
    // would prove nothing.
    ASSERT_EQ(compacto.find("\r\n"), std::string::npos);
    ASSERT_NE(identado.find("</infAdProd>\r\n"), std::string::npos);
    for (const Quebra& q : kQuebras) {
        SCOPED_TRACE(q.caso);
        std::string xml = identado;
        if (*q.de) {
            const size_t p = xml.find(q.de);
            ASSERT_NE(p, std::string::npos);
            xml.replace(p, std::string_view(q.de).size(), q.para);
        }
        TNFe lida, esperada;
        {
            TNFeR r(lida);
            r.Leitor.AtribuiArquivo(xml);
            r.LeXML();
        }
        {
            TNFeR r(esperada);
            r.Leitor.AtribuiArquivo(compacto);
            r.LeXML();
        }
        ASSERT_EQ(lida.det.Count(), 3u);
        EXPECT_EQ(lida.det[1].infAdProd, q.infAdProd);
        // The expected model comes from the compact text, which lacks the row's edit, so the
        // edited field is set by hand; any other difference then comes from the line breaks.
        esperada.det[1].infAdProd = q.infAdProd;
        // Comparing the written texts covers every field the writer emits without listing them.
        EXPECT_EQ(Escreve(lida), Escreve(esperada));
    }
}

// A long document (the most items an NF-e may hold) is read ahead of its walks: read compact
// and pretty-printed with CR LF, each item comes back as written, in its place.
TEST_F(IdaEVolta, ALongDocumentReadsBackAsItWasWrittenInBothForms) {
    constexpr int kItens = 990;
    auto exemplo = NFeExemplo(kItens);
    // A different text in each item, from ITEM 1 to ITEM 990, so that an item lost or out of place
    // changes the result.
    for (int i = 0; i < kItens; ++i)
        exemplo->det[i].infAdProd = "ITEM " + std::to_string(i + 1);
    const std::string escrito = Escreve(*exemplo);
    TNFeW w(*exemplo);
    w.Opcoes.GerarTagAssinatura = taSempre;
    w.Gerador.Opcoes.IdentarXML = true;
    w.MontaXML();
    std::string identado;
    for (char c : w.Gerador.ArquivoFormatoXML) {
        if (c == '\n')
            identado += '\r';
        identado += c;
    }
    // 262144 bytes, about 265 per item; if the example items shrank below that, this stops the
    // test from passing on a text too short for its purpose.
    ASSERT_GT(escrito.size(), 256u * 1024) << "long enough to be read ahead";
    // The list needs a single element type, and the address of the non-const text has to be cast
    // to match the other.
    for (const std::string* xml : {&escrito, static_cast<const std::string*>(&identado)}) {
        SCOPED_TRACE(xml == &escrito ? "compact" : "pretty-printed");
        TNFe lida;
        TNFeR r(lida);
        r.Leitor.AtribuiArquivo(*xml);
        r.LeXML();
        ASSERT_EQ(lida.det.Count(), static_cast<size_t>(kItens));
        EXPECT_EQ(lida.det[kItens - 1].infAdProd, "ITEM 990");
        // Both forms are held to the compact text, which checks the content and order of all the
        // items, not just the last.
        EXPECT_EQ(Escreve(lida), escrito);
    }
}

}  // namespace ida_volta
}  // namespace zx::fiscal
