#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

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

// Repeated groups read one after the other: each read names the group at level 2 as
// "tag#occurrence" and, when given, the parent it extracts first at level 1. The reader goes on
// from the occurrence it read last; in order, out of order, under another parent, by another
// name or after running past the last one, each read gives what a fresh reader gives.
const char* const kListas =
    "<r><a><i>1</i><i>2</i><I>x</I><i>3</i><n><i>9</i></n></a>"
    "<b><i>4</i><i k=\"1\">5</i></b>"
    "<a><i>6</i></a></r>";

struct CasoLista {
    const char* descricao;
    struct Leitura {
        const char* pai;  // nullptr: level 1 stays as it is
        const char* grupo;
        const char* esperado;
    } leituras[8];
};

const CasoLista kListasLidas[] = {
    {"in order, past the last and back to the first",
     {{"a#1", "i#1", "<i>1</i>"},
      {nullptr, "i#2", "<i>2</i>"},
      {nullptr, "i#3", "<i>3</i>"},
      {nullptr, "i#4", "<i>9</i>"},
      {nullptr, "i#5", ""},
      {nullptr, "i#6", ""},
      {nullptr, "i#1", "<i>1</i>"}}},
    {"the parent extracted again before each read, out of order",
     {{"a#1", "i#3", "<i>3</i>"},
      {"a#1", "i#1", "<i>1</i>"},
      {"a#1", "i#2", "<i>2</i>"},
      {"a#1", "i#2", "<i>2</i>"},
      {"a#1", "i#5", ""},
      {"a#1", "i#4", "<i>9</i>"}}},
    {"the same list under parents read in turn",
     {{"a#1", "i#2", "<i>2</i>"},
      {"b#1", "i#2", "<i k=\"1\">5</i>"},
      {"a#1", "i#3", "<i>3</i>"},
      {"a#2", "i#1", "<i>6</i>"},
      {"b#1", "i#1", "<i>4</i>"},
      {"a#2", "i#2", ""},
      {"a#1", "i#4", "<i>9</i>"}}},
    {"names that differ only by case are lists of their own",
     {{"a#1", "i#2", "<i>2</i>"},
      {nullptr, "I#1", "<I>x</I>"},
      {nullptr, "I#2", ""},
      {nullptr, "i#3", "<i>3</i>"},
      {nullptr, "I#1", "<I>x</I>"}}},
};

// "tag#n": the tag and its occurrence, 1 when none is given.
std::pair<std::string_view, int> Ocorrencia(std::string_view g) {
    const size_t cerquilha = g.find('#');
    if (cerquilha == std::string_view::npos)
        return {g, 1};
    return {g.substr(0, cerquilha), std::atoi(std::string(g.substr(cerquilha + 1)).c_str())};
}

TEST(Leitor, RepeatedGroupsReadInAnyOrderGiveWhatAFreshReaderGives) {
    for (const CasoLista& c : kListasLidas) {
        for (bool verificado : {false, true}) {
            SCOPED_TRACE(std::string(c.descricao) + (verificado ? ", checked" : ""));
            TLeitor l;
            l.AtribuiArquivo(kListas);
            if (verificado)
                l.ValidaEstrutura();
            const char* pai = nullptr;
            for (const auto& r : c.leituras) {
                if (!r.grupo)
                    break;
                pai = r.pai ? r.pai : pai;
                SCOPED_TRACE(std::string(pai) + " " + r.grupo);
                if (r.pai) {
                    auto [tag, n] = Ocorrencia(r.pai);
                    ASSERT_FALSE(l.ExtraiGrupo(1, tag, {}, n).empty());
                }
                auto [tag, n] = Ocorrencia(r.grupo);
                EXPECT_EQ(l.ExtraiGrupo(2, tag, {}, n), r.esperado);

                TLeitor novo;
                novo.AtribuiArquivo(kListas);
                auto [tagPai, nPai] = Ocorrencia(pai);
                novo.ExtraiGrupo(1, tagPai, {}, nPai);
                EXPECT_EQ(novo.ExtraiGrupo(2, tag, {}, n), r.esperado);
            }
        }
    }
}

// More lists side by side than the reader keeps its place in, read a round at a time.
TEST(Leitor, ManyListsReadSideBySideKeepTheirOccurrences) {
    constexpr int kListasLado = 12, kItens = 5;
    std::string xml = "<r>";
    for (int k = 1; k <= kItens; ++k)
        for (int t = 0; t < kListasLado; ++t)
            xml += "<t" + std::to_string(t) + ">" + std::to_string(t * 100 + k) + "</t" +
                   std::to_string(t) + ">";
    xml += "</r>";
    TLeitor l;
    l.AtribuiArquivo(xml);
    l.ValidaEstrutura();
    for (int k = 1; k <= kItens + 1; ++k)
        for (int t = 0; t < kListasLado; ++t) {
            const std::string tag = "t" + std::to_string(t);
            const std::string_view g = l.ExtraiGrupo(1, tag, {}, k);
            if (k > kItens) {
                EXPECT_EQ(g, "") << tag;
                continue;
            }
            ASSERT_FALSE(g.empty()) << tag << " #" << k;
            EXPECT_EQ(l.LeInteiro(tag), t * 100 + k) << tag << " #" << k;
        }
}

// Another document of the same shape: nothing read in the first one carries over.
TEST(Leitor, ANewDocumentIsReadFromItsStart) {
    TLeitor l;
    l.AtribuiArquivo("<a><i>1</i><i>2</i></a>");
    ASSERT_EQ(l.ExtraiGrupo(1, "i", {}, 1), "<i>1</i>");
    l.AtribuiArquivo("<a><j>0</j><i>9</i></a>");
    EXPECT_EQ(l.ExtraiGrupo(1, "i", {}, 2), "");
    EXPECT_EQ(l.ExtraiGrupo(1, "i", {}, 1), "<i>9</i>");
}

// A field that is not there reads as nothing through every reader, strict numbers or not:
// absent from its group, written empty, the last thing of a text of the caller's own, or with
// no group extracted at all. (The reader's tests also run on a build that stops on undefined
// behaviour, where such a view once reached memchr as a null pointer.)
TEST(Leitor, AnAbsentFieldReadsAsNothingThroughEveryReader) {
    struct Situacao {
        const char* descricao;
        const char* xml;
        const char* grupo;    // extracted at level 1; nullptr: none
        const char* proprio;  // a text of the caller's own as the group
    };
    static const Situacao kSituacoes[] = {
        {"no group extracted", "<r><v>1</v></r>", nullptr, nullptr},
        {"absent from its group", "<r><g><w>1</w></g><v>2</v></r>", "g", nullptr},
        {"an empty element", "<r><g><v/></g></r>", "g", nullptr},
        {"an element with nothing inside", "<r><g><v></v></g></r>", "g", nullptr},
        {"blanks only", "<r><g><v>  </v></g></r>", "g", nullptr},
        {"the start tag ends the caller's text", "<r/>", nullptr, "<g><v>"},
        {"absent from the caller's text", "<r/>", nullptr, "<g><w>1</w></g>"},
    };
    for (const Situacao& s : kSituacoes) {
        for (bool estrito : {false, true}) {
            SCOPED_TRACE(std::string(s.descricao) + (estrito ? ", strict" : ""));
            TLeitor l;
            l.AtribuiArquivo(s.xml);
            l.ValidaEstrutura();
            l.ExigeNumerosValidos(estrito);
            const std::string proprio = s.proprio ? s.proprio : "";
            if (s.grupo) {
                ASSERT_FALSE(l.ExtraiGrupo(1, s.grupo).empty());
            }
            if (s.proprio)
                l.AtribuiGrupo(proprio);
            EXPECT_EQ(l.LeTexto("v"), "");
            EXPECT_EQ(l.LeDigitos("v"), "");
            EXPECT_EQ(l.LeInteiro("v"), 0);
            EXPECT_EQ(l.LeMoeda(fcDecimal2, "v").Formata(2), "0.00");
            EXPECT_EQ(l.LeReal(fcDecimal10, "v"), 0);
            EXPECT_EQ(l.LeFusoHorario("v"), "");
            EXPECT_EQ(l.LeCampoCNPJCPF(), "");
            for (TdfeFormatoCampo f : {fcTexto, fcDigitos, fcInteiro, fcDecimal2, fcData,
                                       fcDataHora, fcHora, fcDataCompacta, fcDataHoraCompacta}) {
                const CampoLido c = l.LeCampo(f, "v");
                EXPECT_EQ(c.Texto(), "") << f;
                EXPECT_EQ(c.Inteiro64(), 0) << f;
                EXPECT_EQ(c.Real(), 0) << f;
            }
        }
    }
    // A name of blanks only is no field, even in a caller's text that has a nameless tag.
    TLeitor l;
    const std::string proprio = "<g>< >1</ ></g>";
    l.AtribuiGrupo(proprio);
    EXPECT_EQ(l.LeTexto(" "), "");
    EXPECT_EQ(l.LeInteiro(""), 0);
    EXPECT_EQ(l.LeCampo(fcTexto, " ").Texto(), "");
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

// The same fields read every way the reader can find them: in a checked or an unchecked
// document, by the document's index or (from a group's second look-up on) by the group's own
// table; and through the readers of one kind of value, which must give what LeCampo gives.
TEST(Leitor, FieldsReadTheSameWhicheverWayTheirTagIsFound) {
    // Twenty more fields after the case's: a group too large for its table to be made at its
    // first look-up, which then searches the document's tags.
    std::string mais;
    for (int k = 0; k < 20; ++k)
        mais += "<zz" + std::to_string(k) + ">0</zz" + std::to_string(k) + ">";
    for (const CasoCampo& c : kCampos) {
        for (bool verificado : {false, true}) {
            for (int consulta = 0; consulta < 3; ++consulta) {
                const bool segundaConsulta = consulta == 1;
                SCOPED_TRACE(std::string(c.descricao) + (verificado ? ", checked" : "") +
                             (segundaConsulta ? ", second look-up" : "") +
                             (consulta == 2 ? ", larger group" : ""));
                TLeitor l;
                l.AtribuiArquivo(std::string("<g>") + c.conteudo + (consulta == 2 ? mais : "") +
                                 "</g>");
                if (verificado)
                    l.ValidaEstrutura();
                ASSERT_FALSE(l.ExtraiGrupo(1, "g").empty());
                if (segundaConsulta) {
                    EXPECT_EQ(l.LeCampo(fcTexto, "ausente").Texto(), "");
                }
                std::string obtido;
                try {
                    CampoLido lido = l.LeCampo(c.tipo, c.tag);
                    obtido = Mostra(lido);
                    if (c.tipo == fcTexto) {
                        EXPECT_EQ(l.LeTexto(std::string_view(c.tag)), lido.Texto());
                    }
                    if (c.tipo == fcDigitos) {
                        EXPECT_EQ(l.LeDigitos(std::string_view(c.tag)), lido.Texto());
                    }
                    if (c.tipo == fcInteiro) {
                        EXPECT_EQ(l.LeInteiro(std::string_view(c.tag)), lido.Inteiro64());
                    }
                    if (c.tipo >= fcDecimal2 && c.tipo <= fcDecimal10) {
                        EXPECT_EQ(l.LeMoeda(c.tipo, std::string_view(c.tag)), lido.Moeda());
                        EXPECT_EQ(l.LeReal(c.tipo, std::string_view(c.tag)), lido.Real());
                    }
                } catch (const EZxDFeException& e) {
                    obtido = e.what();
                }
                EXPECT_EQ(obtido, c.esperado);
            }
        }
    }
}

TEST(Leitor, IntegerReadersDropAValueOfMoreThanEighteenDigits) {
    TLeitor l;
    l.AtribuiArquivo("<g><a>123456789012345678</a><b>1234567890123456789</b></g>");
    l.ValidaEstrutura();
    l.ExtraiGrupo(1, "g");
    EXPECT_EQ(l.LeInteiro("a"), 123456789012345678);
    EXPECT_EQ(l.LeCampo(fcInteiro, "a").Inteiro64(), 123456789012345678);
    EXPECT_EQ(l.LeInteiro("b"), 0);
    EXPECT_EQ(l.LeCampo(fcInteiro, "b").Inteiro64(), 0);
}

// A literal tag name is hashed while compiling: the hash must be the one the reader works out
// for the document's names while running, whatever the length and case.
TEST(Leitor, NamesHashedWhileCompilingMatchTheDocumentsNames) {
    static constexpr NomeDeTag kLiterais[] = {"",
                                              "a",
                                              "UF",
                                              "CST",
                                              "vBC",
                                              "pPIS",
                                              "cProd",
                                              "xNome",
                                              "ICMS00",
                                              "vICMSST",
                                              "CNPJFab",
                                              "vUnCom",
                                              "qTrib",
                                              "vICMSSTRet",
                                              "pRedBCEfet",
                                              "vICMSSubstituto",
                                              "X509Certificate",
                                              " det ",
                                              "infNFeSupl"};
    for (const NomeDeTag& literal : kLiterais) {
        const std::string nome(literal.Nome());
        SCOPED_TRACE(nome);
        EXPECT_EQ(literal.Hash(), NomeDeTag(nome).Hash());
        std::string outraCaixa = nome;
        for (char& ch : outraCaixa)
            ch = static_cast<char>(
                ch ^ ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ? 0x20 : 0));
        EXPECT_EQ(literal.Hash(), NomeDeTag(outraCaixa).Hash());
    }
    EXPECT_EQ(NomeDeTag(" det ").Nome(), "det");
    TLeitor l;
    l.AtribuiArquivo("<r><g><x>1</x><vICMSSubstituto>2</vICMSSubstituto></g></r>");
    l.ValidaEstrutura();
    l.ExtraiGrupo(1, "g");
    EXPECT_EQ(l.LeInteiro("vICMSSubstituto"), 2);
    EXPECT_EQ(l.LeInteiro("VICMSSUBSTITUTO"), 2);
    EXPECT_EQ(l.LeInteiro(" x "), 1);
}

// A group's own table of tags against the document-wide look-up: each read names the group
// (a chain of groups, '/' between levels, '#n' for an occurrence) and the field.
struct CasoNoGrupo {
    const char* descricao;
    const char* xml;
    struct Leitura {
        const char* grupos;
        const char* tag;
        const char* esperado;
    } leituras[6];
};

const CasoNoGrupo kNoGrupo[] = {
    {"the first occurrence, a sub-group's included, case ignored",
     "<r><g><a><x>1</x></a><x>2</x><X>3</X></g><x>4</x></r>",
     {{"g", "x", "1"}, {"g", "X", "1"}, {"g/a", "x", "1"}, {"r", "x", "1"}}},
    {"the same names in sibling groups of repeated items",
     "<r><det><ICMS><ICMS00><CST>00</CST><vBC>1</vBC></ICMS00></ICMS>"
     "<PIS><PISAliq><CST>01</CST><vBC>2</vBC></PISAliq></PIS></det>"
     "<det><ICMS><ICMS20><CST>20</CST><vBC>3</vBC></ICMS20></ICMS>"
     "<PIS><PISAliq><CST>02</CST><vBC>4</vBC></PISAliq></PIS></det></r>",
     {{"det#2/ICMS", "vBC", "3"},
      {"det#2/ICMS", "CST", "20"},
      {"det#2/PIS", "vBC", "4"},
      {"det#2/PIS", "CST", "02"},
      {"det#1/PIS", "vBC", "2"},
      {"det#1/ICMS", "CST", "00"}}},
    {"a field after the group is not the group's",
     "<r><g><a>1</a></g><b>2</b></r>",
     {{"g", "b", ""}, {"g", "a", "1"}, {"g", "b", ""}, {"r", "b", "2"}}},
    {"the group's own start tag is its first of the name",
     "<r><g><g>1</g></g></r>",
     {{"g", "g", "<g>1"}, {"g", "g", "<g>1"}}},
    {"empty elements give nothing, the next of the name is not taken",
     "<r><g><a/><a>1</a><b></b></g></r>",
     {{"g", "a", ""}, {"g", "b", ""}, {"g", "a", ""}}},
    {"an empty element before the group's closing tag and text",
     "<r><g><b>1</b><a/>x</g></r>",
     {{"g", "a", ""}, {"g", "b", "1"}}},
};

// Reads `tag` in the group a chain names, after an unrelated read of the same group, so that
// the group's own table answers.
std::string LeNoGrupo(TLeitor& l, std::string_view grupos, const char* tag) {
    int nivel = 0;
    while (!grupos.empty()) {
        size_t barra = grupos.find('/');
        std::string_view g = grupos.substr(0, barra);
        grupos = barra == std::string_view::npos ? std::string_view() : grupos.substr(barra + 1);
        const auto [tag, ocorrencia] = Ocorrencia(g);
        if (l.ExtraiGrupo(++nivel, tag, {}, ocorrencia).empty())
            return "(no group)";
    }
    l.LeCampo(fcTexto, "ausente");
    return l.LeCampo(fcTexto, tag).Texto();
}

TEST(Leitor, ASmallGroupAnswersFromItsOwnTagsAsTheDocumentWould) {
    for (const CasoNoGrupo& c : kNoGrupo) {
        for (bool verificado : {false, true}) {
            SCOPED_TRACE(std::string(c.descricao) + (verificado ? ", checked" : ""));
            TLeitor l;
            l.AtribuiArquivo(c.xml);
            if (verificado)
                l.ValidaEstrutura();
            for (const auto& r : c.leituras) {
                if (!r.grupos)
                    break;
                SCOPED_TRACE(std::string(r.grupos) + " " + r.tag);
                EXPECT_EQ(LeNoGrupo(l, r.grupos, r.tag), r.esperado);
                // Once more, the group's table built.
                EXPECT_EQ(l.LeCampo(fcTexto, r.tag).Texto(), r.esperado);
                EXPECT_EQ(l.LeTexto(NomeDeTag(std::string_view(r.tag))), r.esperado);
            }
        }
    }
}

// Groups of many names and of many tags: the table of a group that fills it with colliding
// names, and a group too large for a table of its own.
TEST(Leitor, GroupsOfManyNamesAndManyTagsFindEveryField) {
    for (int nomes : {90, 150}) {
        SCOPED_TRACE(nomes);
        std::string xml = "<r><g>";
        for (int i = 0; i < nomes; ++i)
            xml += "<n" + std::to_string(i) + ">" + std::to_string(i * 7) + "</n" +
                   std::to_string(i) + ">";
        xml += "</g><n" + std::to_string(nomes) + ">fora</n" + std::to_string(nomes) + "></r>";
        TLeitor l;
        l.AtribuiArquivo(xml);
        l.ValidaEstrutura();
        ASSERT_FALSE(l.ExtraiGrupo(1, "g").empty());
        for (int volta = 0; volta < 2; ++volta)
            for (int i = nomes - 1; i >= 0; --i)
                ASSERT_EQ(l.LeInteiro("n" + std::to_string(i)), i * 7) << i;
        EXPECT_EQ(l.LeTexto("n" + std::to_string(nomes)), "");
        EXPECT_EQ(l.LeTexto("n" + std::to_string(nomes + 1)), "");
    }
}

// In a checked document a field's closing tag is known without comparing names, and without a
// comment, CDATA section or instruction anywhere nothing but text lies inside a field: these
// cases read as an unchecked document reads them, the text of a CDATA section whole.
struct CasoMarcacao {
    const char* descricao;
    const char* xml;
    const char* esperado;  // of <x>
};

const CasoMarcacao kMarcacao[] = {
    {"a blank in the closing tag", "<g><x> 1 </x ></g>", "1"},
    {"a comment elsewhere", "<g><!-- c --><x>1</x></g>", "1"},
    // Comments and instructions are no part of a text.
    {"a comment inside the field", "<g><x>A<!-- c -->B</x></g>", "AB"},
    {"a CDATA section with markup", "<g><x><![CDATA[a<b>&amp;]]></x></g>", "a<b>&amp;"},
    {"an instruction inside the field", "<g><x>1<?pi a?></x></g>", "1"},
    {"a field holding elements", "<g><x><y>1</y></x></g>", "<y>1</y>"},
    // A field ends at the first closing tag of its name outside CDATA sections and comments:
    // what they hold is text, read whole.
    {"a CDATA section holding the closing tag", "<g><x><![CDATA[a</x>b]]></x></g>", "a</x>b"},
    {"a comment holding the closing tag", "<g><x>a<!-- </x> -->b</x></g>", "ab"},
    {"a declaration and a comment outside the root",
     "<?xml version=\"1.0\"?><g><x> 1 </x ></g><!-- c -->", "1"},
    {"after a declaration, a CDATA section holding the closing tag",
     "<?xml version=\"1.0\"?><g><x><![CDATA[a</x>b]]></x></g><!-- c -->", "a</x>b"},
};

TEST(Leitor, MarkupInsideAFieldReadsTheSameInACheckedDocument) {
    for (const CasoMarcacao& c : kMarcacao) {
        for (bool verificado : {false, true}) {
            SCOPED_TRACE(std::string(c.descricao) + (verificado ? ", checked" : ""));
            TLeitor l;
            l.AtribuiArquivo(c.xml);
            if (verificado)
                l.ValidaEstrutura();
            ASSERT_FALSE(l.ExtraiGrupo(1, "g").empty());
            EXPECT_EQ(l.LeCampo(fcTexto, "x").Texto(), c.esperado);
            EXPECT_EQ(l.LeTexto("x"), c.esperado);
            // Once more, the group's table built.
            EXPECT_EQ(l.LeTexto("x"), c.esperado);
        }
    }
}

// The check takes a start tag's name as the one that followed the last tag of the same name,
// when the text holds it: names that extend it, differ in case or carry a prefix are recorded
// by their own names, and a bad name after a known one is still refused.
TEST(Leitor, RepeatedPartsAreRecordedByTheirOwnNames) {
    TLeitor l;
    l.AtribuiArquivo(
        "<r><i><v>1</v><vx>2</vx></i><i><vx>3</vx><v>4</v></i><i><V>5</V><v>6</v></i>"
        "<i><v:x>7</v:x><v>8</v></i><i><v >9</v><vx>10</vx></i></r>");
    l.ValidaEstrutura();
    static const char* const kEsperados[][2] = {
        {"1", "2"}, {"4", "3"}, {"5", ""}, {"8", ""}, {"9", "10"}};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(l.ExtraiGrupo(1, "i", {}, k).empty());
        EXPECT_EQ(l.LeTexto("v"), kEsperados[k - 1][0]);
        EXPECT_EQ(l.LeTexto("vx"), kEsperados[k - 1][1]);
    }
    // The check reads a prefixed name by its local one.
    std::string_view doc = l.Arquivo();
    EXPECT_EQ(doc.find("<v:x>"), std::string_view::npos);
    EXPECT_EQ(l.ProximaEtiqueta("x", false, 0), doc.find("<x>7</x>"));
    EXPECT_EQ(l.ProximaEtiqueta("v", false, doc.find("<x>")), doc.find("<v>8"));

    static const struct {
        const char* xml;
        const char* motivo;
    } kRecusados[] = {
        {"<r><a/><b/><a/><b\"/></r>", "XML mal formado: nome de tag inválido <b\">"},
        {"<r><a/><b/><a/><b=/></r>", "XML mal formado: nome de tag inválido <b=>"},
        {"<r><a/><b/><a/><b", "XML mal formado: fim inesperado do documento"},
        {"<r><a/><b/><a/><b></r>", "XML mal formado: </r> não fecha <b>"},
    };
    for (const auto& c : kRecusados) {
        SCOPED_TRACE(c.xml);
        TLeitor m;
        m.AtribuiArquivo(c.xml);
        try {
            m.ValidaEstrutura();
            ADD_FAILURE() << "accepted";
        } catch (const EZxDFeException& e) {
            EXPECT_STREQ(e.what(), c.motivo);
        }
        try {
            ValidaEstruturaXML(c.xml);
            ADD_FAILURE() << "accepted";
        } catch (const EZxDFeException& e) {
            EXPECT_STREQ(e.what(), c.motivo);
        }
    }
}

// Items repeat their tags, so the check expects each next name: a tag that breaks from the
// pattern only in the last item, or only in what follows its name, is read or refused as any
// other. Each document is read as occurrences 1..n of <i>, the fields v of <i> and of its <g>.
struct CasoRepetido {
    const char* descricao;
    const char* xml;
    const char* motivo;  // empty: accepted
    const char* lidos;   // "v;g/v" of each <i>, '|' between them
};

const CasoRepetido kRepetidos[] = {
    {"a longer name where the shorter is expected",
     "<r><i><v>1</v></i><i><v>2</v></i><i><vX>3</v></i></r>",
     "XML mal formado: </v> não fecha <vX>", ""},
    {"a shorter name where the longer is expected",
     "<r><i><vX>1</vX></i><i><vX>2</vX></i><i><v>3</vX></i></r>",
     "XML mal formado: </vX> não fecha <v>", ""},
    {"a closing tag longer than the open element", "<r><i><v>1</v></i><i><v>2</vv></i></r>",
     "XML mal formado: </vv> não fecha <v>", ""},
    {"a closing tag shorter than the open element", "<r><i><vv>1</vv></i><i><vv>2</v></i></r>",
     "XML mal formado: </v> não fecha <vv>", ""},
    {"a missing closing tag", "<r><i><v>1</v></i><i><v>2</i></r>",
     "XML mal formado: </i> não fecha <v>", ""},
    {"the text ends inside the last item", "<r><i><v>1</v></i><i><v>2</v",
     "XML mal formado: fim inesperado do documento", ""},
    {"the text ends after an expected name", "<r><i><v>1</v></i><i><v",
     "XML mal formado: fim inesperado do documento", ""},
    {"an element after the root", "<r><i><v>1</v></i></r><i><v>2</v></i>",
     "XML mal formado: conteúdo após o elemento raiz", ""},
    {"blanks after the names", "<r><i><v>1</v></i><i ><v >2</v ></i\r\n></r>", "", "1;|2;"},
    {"an attribute holding '>' in quotes",
     "<r><i a=\"1\"><v>1</v></i><i a=\">\"><v b='>'>2</v></i></r>", "", "1;|2;"},
    {"an empty element where a field is expected", "<r><i><v>1</v></i><i><v/></i></r>", "", "1;|;"},
    {"a prefixed name where the plain one is expected",
     "<r><i><v>1</v></i><i><x:v xmlns:x=\"urn:x\">2</x:v></i></r>", "", "1;|2;"},
    {"the same name at two depths",
     "<r><i><v>1</v><g><v>2</v></g></i><i><v>3</v><g><v>4</v></g></i></r>", "", "1;2|3;4"},
    {"tags inside a comment and a CDATA section are text",
     "<r><i><v>1</v></i><i><!--<v>x</v>--><v><![CDATA[</v>]]>2</v></i></r>", "", "1;|</v>2;"},
    // A name followed by another inside each parent (<c> by <v> in <g>, by <w> in <h>) is
    // expected by the pair from the third item on.
    {"a name followed by another in each parent",
     "<r><i><g><c>1</c><v>2</v></g><h><c>3</c><w>4</w></h></i>"
     "<i><g><c>1</c><v>5</v></g><h><c>3</c><w>4</w></h></i>"
     "<i><g><c>1</c><v>6</v></g><h><c>3</c><w>4</w></h></i></r>",
     "", "2;2|5;5|6;6"},
    {"the other parent's follower in the last item",
     "<r><i><g><c>1</c><v>2</v></g><h><c>3</c><w>4</w></h></i>"
     "<i><g><c>1</c><v>5</v></g><h><c>3</c><w>4</w></h></i>"
     "<i><g><c>1</c><w>6</w></g><h><c>3</c><v>7</v></h></i></r>",
     "", "2;2|5;5|7;"},
    {"a longer name where the pair's follower is expected",
     "<r><i><g><c>1</c><v>2</v></g><h><c>3</c><w>4</w></h></i>"
     "<i><g><c>1</c><v>5</v></g><h><c>3</c><w>4</w></h></i>"
     "<i><g><c>1</c><v>6</v></g><h><c>3</c><wX>4</w></h></i></r>",
     "XML mal formado: </w> não fecha <wX>", ""},
    {"a case variant of the pair's follower",
     "<r><i><g><c>1</c><v>2</v></g><h><c>3</c><w>4</w></h></i>"
     "<i><g><c>1</c><v>5</v></g><h><c>3</c><w>4</w></h></i>"
     "<i><g><c>1</c><V>6</V></g><h><c>3</c><w>4</w></h></i></r>",
     "", "2;2|5;5|6;6"},
    {"the text ends after the pair's follower",
     "<r><i><g><c>1</c><v>2</v></g><h><c>3</c><w>4</w></h></i>"
     "<i><g><c>1</c><v>5</v></g><h><c>3</c><w>4</w></h></i>"
     "<i><g><c>1</c><v",
     "XML mal formado: fim inesperado do documento", ""},
    {"pairs in a pretty-printed text with CR LF",
     "<r>\r\n <i>\r\n  <g>\r\n   <c>1</c>\r\n   <v>2</v>\r\n  </g>\r\n  <h>\r\n   <c>3</c>"
     "\r\n   <w>4</w>\r\n  </h>\r\n </i>\r\n <i>\r\n  <g>\r\n   <c>1</c>\r\n   <v>5</v>\r\n"
     "  </g>\r\n  <h>\r\n   <c>3</c>\r\n   <w>4</w>\r\n  </h>\r\n </i>\r\n <i>\r\n  <g>\r\n"
     "   <c>1</c>\r\n   <v>6</v>\r\n  </g>\r\n  <h>\r\n   <c>3</c>\r\n   <v>7</v>\r\n  </h>"
     "\r\n </i>\r\n</r>\r\n",
     "", "2;2|5;5|6;6"},
};

TEST(Leitor, RepeatedTagsAreCheckedAndReadAsAnyOther) {
    for (const CasoRepetido& c : kRepetidos) {
        SCOPED_TRACE(c.descricao);
        std::string motivo;
        try {
            ValidaEstruturaXML(c.xml);
        } catch (const EZxDFeException& e) {
            motivo = e.what();
        }
        EXPECT_EQ(motivo, c.motivo) << "the bare check";
        TLeitor l;
        l.AtribuiArquivo(c.xml);
        motivo.clear();
        try {
            l.ValidaEstrutura();
        } catch (const EZxDFeException& e) {
            motivo = e.what();
        }
        EXPECT_EQ(motivo, c.motivo);
        if (!motivo.empty())
            continue;
        std::string lidos;
        for (int k = 1; !l.ExtraiGrupo(1, "i", {}, k).empty(); ++k) {
            lidos += (k > 1 ? "|" : "") + l.LeTexto("v") + ";";
            if (!l.ExtraiGrupo(2, "g").empty())
                lidos += l.LeTexto("v");
        }
        EXPECT_EQ(lidos, c.lidos);
    }
    // Nesting by one repeated name is bounded as any other.
    std::string fundo;
    for (int k = 0; k < kProfundidadeMaximaXML + 1; ++k)
        fundo += "<a>";
    fundo += "x";
    for (int k = 0; k < kProfundidadeMaximaXML + 1; ++k)
        fundo += "</a>";
    for (bool registrando : {false, true}) {
        SCOPED_TRACE(registrando);
        TLeitor l;
        l.AtribuiArquivo(fundo);
        try {
            registrando ? (void)l.ValidaEstrutura() : (void)ValidaEstruturaXML(fundo);
            ADD_FAILURE() << "accepted";
        } catch (const EZxDFeException& e) {
            EXPECT_STREQ(e.what(), "XML mal formado: aninhamento maior que 64 níveis");
        }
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

namespace zx::fiscal {
namespace {

// A document with no reference at all reads its own fields without looking for one; a text of
// the caller's own, or a document that holds references, still has them decoded.
TEST(Leitor, ReferencesAreDecodedWhereverTheFieldComesFrom) {
    struct Caso {
        const char* descricao;
        const char* xml;
        const char* proprio;  // the group: a text of the caller's own; nullptr: <g> of the document
    };
    static const Caso kCasos[] = {
        {"a document without references, a text of the caller's own with them", "<r><g/></r>",
         "<g><v>&#52;5.10</v><n>&#51;4</n><t>A&amp;B</t></g>"},
        {"a document with references in its own fields",
         "<r><g><v>&#52;5.10</v><n>&#51;4</n><t>A&amp;B</t></g></r>", nullptr},
        {"a document whose only reference lies in another group",
         "<r><h>&lt;</h><g><v>&#52;5.10</v><n>&#51;4</n><t>A&amp;B</t></g></r>", nullptr},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.descricao);
        TLeitor l;
        l.AtribuiArquivo(c.xml);
        l.ValidaEstrutura();
        l.ExigeNumerosValidos(true);
        const std::string proprio = c.proprio ? c.proprio : "";
        if (c.proprio)
            l.AtribuiGrupo(proprio);
        else
            ASSERT_FALSE(l.ExtraiGrupo(1, "g").empty());
        // Twice: the second reads go through the group's own table.
        for (int volta = 0; volta < 2; ++volta) {
            EXPECT_EQ(l.LeMoeda(fcDecimal2, "v").Formata(2), "45.10");
            EXPECT_EQ(l.LeInteiro("n"), 34);
            EXPECT_EQ(l.LeTexto("t"), "A&B");
            EXPECT_EQ(l.LeTexto("ausente"), "");
        }
    }
}

// Lists whose closing tags have long names, read side by side: each keeps its own place.
TEST(Leitor, ListsOfLongNamesKeepTheirOccurrences) {
    const std::string longo(40, 'L'), curto = "c";
    std::string xml = "<r>";
    for (int i = 1; i <= 4; ++i) {
        xml += "<" + longo + "><v>" + std::to_string(i) + "</v></" + longo + ">";
        xml += "<" + curto + "><v>" + std::to_string(10 * i) + "</v></" + curto + ">";
    }
    xml += "</r>";
    TLeitor l;
    l.AtribuiArquivo(xml);
    l.ValidaEstrutura();
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(l.ExtraiGrupo(1, "r").empty());
        const bool haLongo = !l.ExtraiGrupo(2, longo, {}, i).empty();
        EXPECT_EQ(haLongo, i <= 4);
        if (haLongo)
            EXPECT_EQ(l.LeInteiro("v"), i);
        const bool haCurto = !l.ExtraiGrupo(2, curto, {}, i).empty();
        EXPECT_EQ(haCurto, i <= 4);
        if (haCurto)
            EXPECT_EQ(l.LeInteiro("v"), 10 * i);
    }
}

// A byte that breaks UTF-8 is refused at its own position, wherever it falls against the
// blocks of bytes the check takes at once; a valid accent there is taken.
TEST(Leitor, ABrokenByteIsReportedAtItsPositionAnywhereInTheText) {
    for (size_t lugar = 0; lugar < 80; ++lugar) {
        SCOPED_TRACE(lugar);
        const std::string antes = "<r>" + std::string(lugar, 'a');
        const std::string depois = std::string(40, 'b') + "</r>";
        EXPECT_NO_THROW(ValidaEstruturaXML(antes + "\xC3\xA7" + depois));
        try {
            ValidaEstruturaXML(antes + "\xE7" + depois);
            ADD_FAILURE() << "a Latin-1 byte passed";
        } catch (const EZxDFeException& e) {
            EXPECT_NE(
                std::string(e.what()).find("(posição " + std::to_string(antes.size() + 1) + ")"),
                std::string::npos)
                << e.what();
        }
    }
}

// A NUL byte and an unknown reference are found wherever they fall against the blocks of bytes
// the check takes at once, in a text with accents before, among or after them, or none.
TEST(Leitor, ANulByteAndAnUnknownReferenceAreFoundAnywhereInTheText) {
    static const struct {
        const char* nome;
        std::string_view marca;
        const char* motivo;
    } kCasos[] = {
        {"nulo", std::string_view("\0", 1), "bytes nulos"},
        {"referencia", "&zz;", "referência de entidade desconhecida &zz;"},
    };
    static const std::string_view kAcentos[] = {"", "\xC3\xA7", "\xE2\x82\xAC\xC3\xA7"};
    for (const auto& c : kCasos)
        for (const std::string_view acento : kAcentos)
            for (size_t lugar = 0; lugar < 140; ++lugar) {
                SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(lugar) + " " +
                             std::to_string(acento.size()));
                std::string texto(lugar, 'a');
                // Accents before the mark and after it, in its block or in another.
                texto.insert(lugar / 2, acento);
                const std::string fim = std::string(acento) + std::string(90, 'b') + "</r>";
                EXPECT_NO_THROW(ValidaEstruturaXML("<r>" + texto + fim));
                const std::string xml = "<r>" + texto + std::string(c.marca) + fim;
                try {
                    ValidaEstruturaXML(xml);
                    ADD_FAILURE() << "passed";
                } catch (const EZxDFeException& e) {
                    EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos)
                        << e.what();
                }
            }
}

// The room a large document's tags took is handed from one reader to the next: what a reader
// finds is its own document's, whether the room came from a larger document, a smaller one, or
// another reader is alive at the same time, in this thread or another.
TEST(Leitor, ReadersOneAfterAnotherAndAtOnceReadOnlyTheirOwnDocument) {
    auto documento = [](int itens, const char* prefixo) {
        std::string t = "<NFe><infNFe Id=\"NFe1\">";
        for (int i = 1; i <= itens; ++i)
            t += "<det nItem=\"" + std::to_string(i) + "\"><prod><xProd>" + prefixo +
                 std::to_string(i) + "</xProd></prod></det>\r\n";
        return t + "<total><vNF>1.00</vNF></total></infNFe></NFe>";
    };
    auto item = [](TLeitor& l, int n) {
        l.ExtraiGrupo(1, "infNFe");
        l.ExtraiGrupo(2, "det", "det", n);
        return std::string(l.ExtraiGrupo(3, "xProd"));
    };
    const std::string grande = documento(20000, "G"), pequeno = documento(3, "P");
    auto le = [&](const std::string& texto, int n) {
        TLeitor l;
        l.AtribuiArquivo(texto);
        l.ValidaEstrutura();
        return item(l, n);
    };
    EXPECT_EQ(le(grande, 19999), "<xProd>G19999</xProd>");
    EXPECT_EQ(le(pequeno, 2), "<xProd>P2</xProd>");
    EXPECT_EQ(le(pequeno, 4), "");
    EXPECT_EQ(le(grande, 20000), "<xProd>G20000</xProd>");
    {
        TLeitor a, b;
        a.AtribuiArquivo(grande);
        a.ValidaEstrutura();
        b.AtribuiArquivo(pequeno);
        b.ValidaEstrutura();
        EXPECT_EQ(item(a, 12345), "<xProd>G12345</xProd>");
        EXPECT_EQ(item(b, 3), "<xProd>P3</xProd>");
        // One document read again by the same reader takes its room anew.
        a.AtribuiArquivo(pequeno);
        a.ValidaEstrutura();
        EXPECT_EQ(item(a, 1), "<xProd>P1</xProd>");
    }
    std::vector<std::string> lidos(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int r = 0; r < 3; ++r)
                lidos[t] += le(r % 2 == 0 ? grande : pequeno, t % 2 == 0 ? 1 + t : 3);
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(lidos[0], "<xProd>G1</xProd><xProd>P1</xProd><xProd>G1</xProd>");
    EXPECT_EQ(lidos[1], "<xProd>G3</xProd><xProd>P3</xProd><xProd>G3</xProd>");
    EXPECT_EQ(lidos[2], "<xProd>G3</xProd><xProd>P3</xProd><xProd>G3</xProd>");
}

}  // namespace
}  // namespace zx::fiscal
