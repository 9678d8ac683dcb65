// Every form XML allows for a tag reads as the plain form does, and a document that cannot be
// read exactly is refused with the reason instead of being read as something else.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <cstdlib>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal {
// Named: its helpers share names with the reader tests batched with it.
namespace formas {

std::string Pasta(const char* sub) {
    const char* dir = std::getenv("ZX_SOURCE_DIR");
    return std::string(dir ? dir : ".") + "/tests/fixtures/nfe/" + sub;
}

std::string LeArquivo(const std::string& nome) {
    QFile f(QString::fromStdString(nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

std::string Escreve(TNFe& nfe) {
    TNFeW w(nfe);
    w.Opcoes.GerarTagAssinatura = taSempre;
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

std::unique_ptr<TNFe> Le(const std::string& xml) {
    auto nfe = std::make_unique<TNFe>();
    TNFeR r(*nfe);
    r.Leitor.AtribuiArquivo(xml);
    r.LeXML();
    return nfe;
}

// The reading's error text; empty when it read.
std::string ErroAoLer(const std::string& xml) {
    try {
        Le(xml);
    } catch (const EZxDFeException& e) {
        return e.what();
    }
    return {};
}

class FormasNFe : public ::testing::Test {
protected:
    void SetUp() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    void TearDown() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
};

// The folder holds one authorised document in its plain form and the same document with its
// tags written in each other form XML allows: every variant gives the model of the plain one
// (compared through the writer, which writes every field the model holds).
TEST_F(FormasNFe, EveryLegalTagFormReadsToTheModelOfThePlainForm) {
    const std::string pasta = Pasta("formas/");
    auto plana = Le(LeArquivo(pasta + "plana.xml"));
    ASSERT_EQ(plana->det.Count(), 2u);
    ASSERT_EQ(plana->total.ICMSTot.vNF, Currency(4546.05));
    ASSERT_EQ(plana->det[1].prod.xProd, "CADEIRA ESTOFADA");
    ASSERT_EQ(plana->infAdic.obsCont[0].xCampo, "Vendedor");
    const std::string esperado = Escreve(*plana);
    const QStringList variantes = QDir(QString::fromStdString(pasta)).entryList({"*.xml"});
    ASSERT_GE(variantes.size(), 12);
    for (const QString& v : variantes) {
        SCOPED_TRACE(v.toStdString());
        std::string xml = LeArquivo(pasta + v.toStdString());
        ASSERT_FALSE(xml.empty());
        std::unique_ptr<TNFe> lido;
        ASSERT_NO_THROW(lido = Le(xml));
        EXPECT_EQ(lido->det.Count(), 2u);
        EXPECT_EQ(lido->total.ICMSTot.vNF, Currency(4546.05));
        EXPECT_EQ(lido->det[0].prod.cProd, "MES-001");
        EXPECT_EQ(Escreve(*lido), esperado);
    }
}

// Numbers: references are decoded before converting; a text that is no number stops the
// reading with the field's name, never reads as 0.
struct CasoNumero {
    const char* de;
    const char* para;
    const char* erro;  // empty: reads, and vNF is 4546.05
};

const CasoNumero kNumeros[] = {
    {"<vNF>4546.05</vNF>", "<vNF>&#52;546.05</vNF>", ""},
    {"<vNF>4546.05</vNF>", "<vNF>&#x34;&#53;46&#46;05</vNF>", ""},
    {"<vNF>4546.05</vNF>", "<vNF> 4546.05 </vNF>", ""},
    {"<vNF>4546.05</vNF>", "<vNF>4.546,05</vNF>", "Tag <vNF> com número inválido: '4.546,05'"},
    {"<vNF>4546.05</vNF>", "<vNF>R$ 4546.05</vNF>", "Tag <vNF> com número inválido: 'R$ 4546.05'"},
    {"<vNF>4546.05</vNF>", "<vNF>&#88;</vNF>", "Tag <vNF> com número inválido: 'X'"},
    {"<nNF>4567</nNF>", "<nNF>45a67</nNF>", "Tag <nNF> com número inválido: '45a67'"},
    {"<nNF>4567</nNF>", "<nNF>&#52;567</nNF>", ""},
    {"<qVol>8</qVol>", "<qVol>8.5</qVol>", "Tag <qVol> com número inválido: '8.5'"},
};

TEST_F(FormasNFe, NumbersAreDecodedThenConvertedAndANonNumberIsRefusedByName) {
    const std::string plana = LeArquivo(Pasta("formas/plana.xml"));
    for (const CasoNumero& c : kNumeros) {
        SCOPED_TRACE(c.para);
        std::string xml = plana;
        const size_t p = xml.find(c.de);
        ASSERT_NE(p, std::string::npos);
        xml.replace(p, std::string_view(c.de).size(), c.para);
        EXPECT_EQ(ErroAoLer(xml), c.erro);
        if (!*c.erro) {
            auto n = Le(xml);
            EXPECT_EQ(n->total.ICMSTot.vNF, Currency(4546.05));
            EXPECT_EQ(n->ide.nNF, 4567);
        }
    }
}

// Encodings: UTF-8, stated or not, and declared Latin-1; anything else is refused before its
// bytes are taken for other characters.
struct CasoCodificacao {
    const char* nome;
    std::string (*monta)(const std::string& utf8);
    const char* erro;  // empty: reads
};

std::string SemDeclaracao(const std::string& t) {
    return t.substr(t.find("?>") + 2);
}
std::string ComBOM(const std::string& t) {
    return "\xEF\xBB\xBF" + t;
}
std::string Declarada(const std::string& t, const char* codificacao) {
    std::string r = t;
    const size_t p = r.find("UTF-8");
    return r.replace(p, 5, codificacao);
}
std::string EmUTF16(const std::string& t) {
    std::string r = "\xFF\xFE";
    for (char c : Declarada(t, "UTF-16")) {
        r += c;
        r += '\0';
    }
    return r;
}
std::string ComLatin1(const std::string& t) {
    std::string r = t;
    const size_t p = r.find("MARIA");
    return r.replace(p, 5, "M\xC1RIA");  // Á in ISO-8859-1
}
std::string ComSobrelonga(const std::string& t) {
    std::string r = t;
    const size_t p = r.find("MARIA");
    return r.replace(p, 1, "\xC1\x8D");  // 'M' in an overlong two-byte form
}
std::string ComAcentoUTF8(const std::string& t) {
    std::string r = t;
    const size_t p = r.find("MARIA");
    return r.replace(p, 5, "M\xC3\x81RIA \xE2\x82\xAC \xF0\x9F\x98\x80");
}

const CasoCodificacao kCodificacoes[] = {
    {"UTF-8 declared", [](const std::string& t) { return t; }, ""},
    {"utf-8 in lower case", [](const std::string& t) { return Declarada(t, "utf-8"); }, ""},
    {"no declaration", SemDeclaracao, ""},
    {"byte-order mark", ComBOM, ""},
    {"accents, euro and emoji in UTF-8", ComAcentoUTF8, ""},
    {"UTF-16 file", EmUTF16,
     "Documento XML em UTF-16 ou com bytes nulos não é aceito: o documento deve estar em UTF-8"},
    // Latin-1 declared: its bytes are made UTF-8 before reading (the issuers' tests hold the
    // accented ones).
    {"declared ISO-8859-1", [](const std::string& t) { return Declarada(t, "ISO-8859-1"); }, ""},
    {"declared windows-1252", [](const std::string& t) { return Declarada(t, "windows-1252"); },
     ""},
    {"declared UTF-16 in an 8-bit file",
     [](const std::string& t) { return Declarada(t, "UTF-16"); },
     "Codificação \"UTF-16\" não aceita: o documento XML deve estar em UTF-8"},
    {"a Latin-1 byte", ComLatin1, "Documento XML com bytes que não são UTF-8 válido (posição "},
    {"an overlong form", ComSobrelonga,
     "Documento XML com bytes que não são UTF-8 válido (posição "},
};

TEST_F(FormasNFe, UTF8AndDeclaredLatin1AreReadAndOtherEncodingsAreRefusedWithTheReason) {
    const std::string plana = LeArquivo(Pasta("formas/plana.xml"));
    for (const CasoCodificacao& c : kCodificacoes) {
        SCOPED_TRACE(c.nome);
        const std::string xml = c.monta(plana);
        auto nfe = NFeExemplo();
        TNFeR r(*nfe);
        r.Leitor.AtribuiArquivo(xml);
        std::string erro;
        try {
            r.LeXML();
        } catch (const EZxDFeException& e) {
            erro = e.what();
        }
        EXPECT_EQ(erro.substr(0, std::string_view(c.erro).size()), c.erro);
        if (*c.erro)
            EXPECT_EQ(nfe->emit.xNome, "ZENTORIX COMERCIO DE ROUPAS LTDA") << "nothing half-read";
        else
            EXPECT_EQ(nfe->det.Count(), 2u);
    }
    auto acentos = Le(ComAcentoUTF8(plana));
    EXPECT_EQ(acentos->infAdic.obsCont[0].xTexto, "M\xC3\x81RIA \xE2\x82\xAC \xF0\x9F\x98\x80");
}

}  // namespace formas
}  // namespace zx::fiscal
