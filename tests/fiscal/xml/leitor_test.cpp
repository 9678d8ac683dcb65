#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fiscal/xml/datahora.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal {
namespace {

const char* const kCincoItens =
    "<NFe><infNFe Id=\"NFe1\">"
    "<det nItem=\"1\"><prod><xProd>A</xProd></prod></det>"
    "<det nItem=\"2\"><prod><xProd>B</xProd></prod></det>"
    "<det nItem=\"3\"><prod><xProd>C</xProd></prod></det>"
    "<det nItem=\"4\"><prod><xProd>D</xProd></prod></det>"
    "<det nItem=\"5\"><prod><xProd>E</xProd></prod></det>"
    "<total><vNF>1.00</vNF></total></infNFe></NFe>";

// Groups: the text selected by a chain of extractions, one level after the other.
struct CasoGrupo {
    const char* descricao;
    const char* xml;
    struct Passo {
        const char* tag;
        const char* tagFim;
        int ocorrencia;
    } passos[2];
    const char* esperado;  // the last group; empty when absent
};

const CasoGrupo kGrupos[] = {
    {"the third of five det items, attributes included", kCincoItens,
     {{"infNFe", "", 1}, {"det", "det", 3}},
     "<det nItem=\"3\"><prod><xProd>C</xProd></prod></det>"},
    {"a start tag with attributes is found through its blank", kCincoItens,
     {{"infNFe", "", 1}, {"det", "", 1}},
     "<det nItem=\"1\"><prod><xProd>A</xProd></prod></det>"},
    {"an occurrence past the last is absent", kCincoItens,
     {{"infNFe", "", 1}, {"det", "det", 6}},
     ""},
    {"a closing tag with a namespace prefix ends the group",
     "<soap:Envelope xmlns:soap=\"urn:s\"><soap:Body><r>1</r></soap:Body></soap:Envelope>",
     {{"soap", "", 1}, {nullptr, nullptr, 0}},
     "<soap:Envelope xmlns:soap=\"urn:s\"><soap:Body><r>1</r></soap:Body>"},
    {"the name is matched with its case", "<a><Ide>1</Ide></a>",
     {{"ide", "", 1}, {nullptr, nullptr, 0}},
     ""},
    {"trailing blanks of the group are dropped", "<a><ide><x>1</x></ide>  \r\n</a>",
     {{"a", "", 1}, {"ide", "", 1}},
     "<ide><x>1</x></ide>"},
    {"a deeper level searches only its parent",
     "<r><emit><xNome>E</xNome></emit><dest><ender><xNome>D</xNome></ender></dest></r>",
     {{"dest", "", 1}, {"xNome", "", 1}},
     "<xNome>D</xNome>"},
};

TEST(Leitor, GroupsAreCutLevelByLevel) {
    for (const CasoGrupo& c : kGrupos) {
        SCOPED_TRACE(c.descricao);
        TLeitor l;
        l.AtribuiArquivo(c.xml);
        std::string_view grupo;
        for (int nivel = 1; nivel <= 2 && c.passos[nivel - 1].tag; ++nivel) {
            const auto& p = c.passos[nivel - 1];
            grupo = l.ExtraiGrupo(nivel, p.tag, p.tagFim, p.ocorrencia);
        }
        EXPECT_EQ(grupo, c.esperado);
        EXPECT_EQ(l.Grupo(), c.esperado);
    }
}

TEST(Leitor, AnAbsentGroupLeavesEveryFieldEmpty) {
    TLeitor l;
    l.AtribuiArquivo(kCincoItens);
    ASSERT_FALSE(l.ExtraiGrupo(1, "total").empty());
    EXPECT_TRUE(l.ExtraiGrupo(1, "cobr").empty());
    EXPECT_EQ(l.LeCampo(fcTexto, "vNF").Texto(), "");
    EXPECT_EQ(l.LeCampo(fcDecimal2, "vNF").Real(), 0);
}

TEST(Leitor, APartOfTheDocumentStandsForTheWholeAtLevelZero) {
    TLeitor l;
    l.AtribuiArquivo(kCincoItens);
    std::string_view doc = l.Arquivo();
    size_t p = doc.find("<det nItem=\"4\"");
    l.RestringeArquivo(doc.substr(p, doc.find("</det>", p) + 6 - p));
    ASSERT_FALSE(l.ExtraiGrupo(1, "prod").empty());
    EXPECT_EQ(l.LeCampo(fcTexto, "xProd").Texto(), "D");
    EXPECT_TRUE(l.ExtraiGrupo(1, "total").empty());
    l.RestringeArquivo({});
    ASSERT_FALSE(l.ExtraiGrupo(1, "total").empty());
    EXPECT_EQ(l.LeCampo(fcDecimal2, "vNF").Moeda().Formata(2), "1.00");
}

TEST(Leitor, TagsAreFoundByExactNameKindAndWhatFollowsTheName) {
    TLeitor l;
    l.AtribuiArquivo(
        "<a><!-- <det nItem=\"0\"> --><det nItem=\"1\"/><DET nItem=\"2\"/><det  nItem=\"3\"/>"
        "<det nItem=\"4\"></det><totalX/><total/></a>");
    l.ValidaEstrutura();
    std::string_view doc = l.Arquivo();
    EXPECT_EQ(l.ProximaEtiqueta("det", false, 0, " nItem="), doc.find("<det nItem=\"1\""));
    EXPECT_EQ(l.ProximaEtiqueta("det", false, doc.find("<DET"), " nItem="),
              doc.find("<det nItem=\"4\""));
    EXPECT_EQ(l.ProximaEtiqueta("det", true, 0, ">"), doc.find("</det>"));
    EXPECT_EQ(l.ProximaEtiqueta("total", false, 0), doc.find("<total/>"));
    EXPECT_EQ(l.ProximaEtiqueta("det", false, doc.find("</det>")), std::string_view::npos);
}

TEST(Leitor, GoingBackToALevelGivesItsGroupAsExtractingItAgain) {
    TLeitor l;
    l.AtribuiArquivo(
        "<det><prod><x>1</x><DI><x>2</x></DI><y>3</y></prod><prod><x>4</x></prod></det>");
    ASSERT_FALSE(l.ExtraiGrupo(1, "det").empty());
    const std::string_view prod = l.ExtraiGrupo(2, "prod");
    ASSERT_FALSE(l.ExtraiGrupo(3, "DI").empty());
    EXPECT_EQ(l.LeCampo(fcTexto, "x").Texto(), "2");
    EXPECT_TRUE(l.ExtraiGrupo(3, "NVE").empty());
    l.VoltaAoNivel(2);
    EXPECT_EQ(l.Grupo(), prod);
    EXPECT_EQ(l.LeCampo(fcTexto, "x").Texto(), "1");
    EXPECT_EQ(l.LeCampo(fcTexto, "y").Texto(), "3");
}

// Fields: one element of a group converted by its format; `esperado` shows the value read, or
// the message when the read raises.
struct CasoCampo {
    const char* descricao;
    const char* conteudo;  // the group's inner text
    TdfeFormatoCampo tipo;
    const char* tag;
    const char* esperado;
    bool raises = false;
};

std::string Mostra(const CampoLido& c) {
    switch (c.Tipo()) {
        case fcTexto:
        case fcDigitos:
            return c.Texto();
        case fcInteiro:
            return std::to_string(c.Inteiro64());
        case fcDecimal2:
        case fcDecimal3:
        case fcDecimal4:
        case fcDecimal6:
        case fcDecimal10: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s %.4f", c.Moeda().Formata(4).c_str(), c.Real());
            return buf;
        }
        default: {
            PartesDataHora p = DecodificaDataHora(c.DataHora());
            char buf[64];
            std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", p.dia, p.mes, p.ano,
                          p.hora, p.minuto, p.segundo);
            return buf;
        }
    }
}

const CasoCampo kCampos[] = {
    {"decimal point", "<vProd>12.50</vProd>", fcDecimal2, "vProd", "12.5000 12.5000"},
    {"decimal comma", "<vProd>12,50</vProd>", fcDecimal2, "vProd", "12.5000 12.5000"},
    {"thousands separator and decimal comma read 0", "<vProd>1.234,50</vProd>", fcDecimal2,
     "vProd", "0.0000 0.0000"},
    {"blanks around a number", "<qCom> 3.5 </qCom>", fcDecimal4, "qCom", "3.5000 3.5000"},
    {"absent decimal", "<vProd>1</vProd>", fcDecimal2, "vFrete", "0.0000 0.0000"},
    {"integer keeps only its digits", "<cMun>-5</cMun>", fcInteiro, "cMun", "5"},
    {"date-time drops the zone", "<dhEmi>2019-08-01T10:20:30-03:00</dhEmi>", fcDataHora, "dhEmi",
     "01/08/2019 10:20:30"},
    {"date-time with slashes", "<dh>01/08/2019 10:20:30</dh>", fcDataHora, "dh",
     "01/08/2019 10:20:30"},
    {"compact date", "<d>20190801</d>", fcDataCompacta, "d", "01/08/2019 00:00:00"},
    {"absent date is the zero date", "<x>1</x>", fcData, "dEmi", "30/12/1899 00:00:00"},
    {"impossible date raises", "<dEmi>2015-02-30</dEmi>", fcData, "dEmi",
     "'2015-02-30' não é uma data válida (tag <dEmi>)", true},
    {"logical format raises", "<ativo>true</ativo>", fcLogico, "ativo",
     "Tag <ATIVO> com conteúdo inválido. true", true},
    {"tag matched without case", "<xProd>ALGODAO</xProd>", fcTexto, "XPROD", "ALGODAO"},
    {"field whose start tag carries an attribute", "<xTexto lang=\"pt\">SIM</xTexto>", fcTexto,
     "xTexto", "SIM"},
    {"empty element", "<xCpl/><xNome>N</xNome>", fcTexto, "xCpl", ""},
    {"first occurrence, also inside a sub-group", "<a><CNPJ>1</CNPJ></a><CNPJ>2</CNPJ>", fcTexto,
     "CNPJ", "1"},
    {"entities decoded once, left to right", "<x>A &amp;lt; B &#39;C&#39; &amp;amp;</x>", fcTexto,
     "x", "A &lt; B 'C' &amp;"},
    {"digits keep entities as written", "<x>1&amp;2</x>", fcDigitos, "x", "1&amp;2"},
    {"CDATA taken literally", "<q><![CDATA[a&amp;<b>]]></q>", fcTexto, "q", "a&amp;<b>"},
};

TEST(Leitor, FieldsAreConvertedByTheirFormat) {
    for (const CasoCampo& c : kCampos) {
        SCOPED_TRACE(c.descricao);
        TLeitor l;
        l.AtribuiArquivo(std::string("<g>") + c.conteudo + "</g>");
        ASSERT_FALSE(l.ExtraiGrupo(1, "g").empty());
        std::string obtido;
        bool raised = false;
        try {
            obtido = Mostra(l.LeCampo(c.tipo, c.tag));
        } catch (const EZxDFeException& e) {
            raised = true;
            obtido = e.what();
        }
        EXPECT_EQ(raised, c.raises);
        EXPECT_EQ(obtido, c.esperado);
    }
}

// Decimals: the reader's own pass for the usual forms must give exactly what the general
// readers give, the Currency of Currency::DoTexto and the double of std::from_chars.
TEST(Leitor, DecimalsGiveTheCurrencyAndTheDoubleOfTheGeneralReaders) {
    static const char* const kTextos[] = {
        "12.50", "12,50", "-0.5", "+3,25", "0.00005", "0.00004", "-0.00015", "-0.00", "0.1",
        "0.3", "2.675", "1.0000000001", "50.0000000000", "1234567890123.45",
        "12345678901234.5", "0.1234567890123456", "99999999999999999999", "5.", ".5", "1e3",
        "1.2.3", "-", "+-5", "0x10"};
    for (const char* texto : kTextos) {
        SCOPED_TRACE(texto);
        TLeitor l;
        l.AtribuiArquivo(std::string("<g><v>") + texto + "</v></g>");
        ASSERT_FALSE(l.ExtraiGrupo(1, "g").empty());
        CampoLido c = l.LeCampo(fcDecimal10, "v");
        Currency moeda;
        if (!Currency::DoTexto(texto, moeda))
            moeda = Currency();
        std::string t = texto;
        std::replace(t.begin(), t.end(), ',', '.');
        if (!t.empty() && t[0] == '+')
            t.erase(0, 1);
        double real = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), real);
        if (r.ec != std::errc() || r.ptr != t.data() + t.size())
            real = 0;
        EXPECT_EQ(c.Moeda(), moeda);
        EXPECT_EQ(std::bit_cast<uint64_t>(c.Real()), std::bit_cast<uint64_t>(real));
    }
}

TEST(Leitor, AGuardTagBeforeTheFieldHidesIt) {
    TLeitor l;
    l.AtribuiArquivo("<g><ICMSST><vBC>1</vBC></ICMSST><IPI><vBC>2</vBC></IPI></g>");
    l.ExtraiGrupo(1, "g");
    EXPECT_EQ(l.LeCampo(fcTexto, "vBC", "ICMSST").Texto(), "");
    EXPECT_EQ(l.LeCampo(fcTexto, "vBC", "IPI").Texto(), "1");
    EXPECT_EQ(l.LeCampo(fcTexto, "vBC", "ausente").Texto(), "1");
}

TEST(Leitor, CNPJOrElseCPF) {
    TLeitor l;
    l.AtribuiArquivo("<r><a><CPF>12345678909</CPF></a><b><CNPJ>11222333000181</CNPJ></b></r>");
    l.ExtraiGrupo(1, "a");
    EXPECT_EQ(l.LeCampoCNPJCPF(), "12345678909");
    l.ExtraiGrupo(1, "b");
    EXPECT_EQ(l.LeCampoCNPJCPF(), "11222333000181");
}

// Attributes of the current group.
struct CasoAtributo {
    const char* descricao;
    const char* grupo;
    const char* atributo;
    const char* tag;
    const char* esperado;
};

const CasoAtributo kAtributos[] = {
    {"the named element's attribute is preferred",
     "<NFe><Signature Id=\"S1\"/><infNFe versao=\"4.00\" Id=\"NFe35\"></infNFe></NFe>", "Id=",
     "infNFe", "NFe35"},
    {"without an element name the first one wins",
     "<NFe><Signature Id=\"S1\"/><infNFe Id=\"NFe35\"></infNFe></NFe>", "Id", "", "S1"},
    {"apostrophes", "<obsCont xCampo='Vendedor'><xTexto>M</xTexto></obsCont>", "xCampo", "",
     "Vendedor"},
    {"a blank before the equals sign", "<forDia dia = \"7\"/>", "dia", "", "7"},
    {"entities decoded", "<obsCont xCampo=\"A&amp;B\"/>", "xCampo", "", "A&B"},
    {"absent", "<obsCont xCampo=\"A\"/>", "xTexto", "", ""},
    {"no closing quote", "<obsCont xCampo=\"A/>", "xCampo", "", ""},
};

TEST(Leitor, AttributesAreReadWithEitherQuote) {
    for (const CasoAtributo& c : kAtributos) {
        SCOPED_TRACE(c.descricao);
        TLeitor l;
        l.AtribuiArquivo(c.grupo);
        l.AtribuiGrupo(l.Arquivo());
        EXPECT_EQ(l.LeAtributo(c.atributo, c.tag), c.esperado);
    }
}

TEST(Leitor, AGroupOfTheCallersOwnIsSearchedToo) {
    TLeitor l;
    l.AtribuiArquivo("<a><x>1</x></a>");
    const std::string proprio = "<b><Y>2</Y><y>3</y></b>";
    l.AtribuiGrupo(proprio);
    EXPECT_EQ(l.LeCampo(fcInteiro, "y").Inteiro(), 2);
    EXPECT_EQ(l.LeCampo(fcTexto, "x").Texto(), "");
}

}  // namespace
}  // namespace zx::fiscal
