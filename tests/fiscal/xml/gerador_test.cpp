/*
 * Checks how the generator turns typed values into XML elements, and which alerts it collects on
 * the way. The tables write one field or document number per row on a new generator, so neither
 * text nor alerts pass from row to row. Other tests cover the options, the path and indentation
 * that groups keep, the cleaning of text and the filling of a TXT layout. An alert is only a
 * message in a list: the value is normally written all the same, so both results are compared.
 */
#include <gtest/gtest.h>

#include "fiscal/xml/gerador.h"

namespace zx::fiscal {
namespace {

// One field written inside <ide>, with the XML it gives and the alert it raises ("" = none).
struct CasoCampoGerador {
    const char* nome;
    TdfeFormatoCampo tipo;
    const char* tag;
    // An ocorrencias of 0 marks the field as optional, 1 as mandatory; a minimum above zero also
    // makes an empty mandatory text raise an alert.
    int min, max, ocorrencias;
    Valor valor;
    const char* xml;
    const char* alerta;
};

// Length is counted in digits, without the separator: 1234567890123.45 has 15 and fits,
// 12345678901234.50 has 16 and raises an alert. Halves round away from zero even where the double
// falls short: 2.675 is stored slightly below itself and still gives 2.68. Digits are checked even
// in an optional empty field, unlike text. In the row with control characters the literal is split
// because C is a hexadecimal digit and would otherwise join the escape before it.
const CasoCampoGerador kCamposGerador[] = {
    {"decimal opcional zero some", fcDecimal2, "vDesc", 1, 15, 0, Currency(0), "", ""},
    {"decimal obrigatório zero", fcDecimal2, "vDesc", 1, 15, 1, Currency(0), "<vDesc>0.00</vDesc>",
     ""},
    {"texto obrigatório vazio", fcTexto, "xNome", 1, 60, 1, "", "<xNome/>",
     "TAG:<ide> ID:X1/xNome(Nome) - Nenhum valor informado."},
    {"obrigatório vazio com mínimo zero", fcTexto, "IE", 0, 14, 1, "", "<IE/>", ""},
    {"decimal no limite de 15", fcDecimal2, "vNF", 1, 15, 1, 1234567890123.45,
     "<vNF>1234567890123.45</vNF>", ""},
    {"decimal acima do limite", fcDecimal2, "vNF", 1, 15, 1, 12345678901234.5,
     "<vNF>12345678901234.50</vNF>",
     "TAG:<ide> ID:X1/vNF(Nome) - Tamanho maior que o máximo permitido [12345678901234.50]."},
    {"texto abaixo do mínimo", fcTexto, "UF", 2, 2, 1, "S", "<UF>S</UF>",
     "TAG:<ide> ID:X1/UF(Nome) - Tamanho menor que o mínimo permitido [S]."},
    {"inteiro completado com zeros", fcInteiro, "CEP", 8, 8, 1, 123, "<CEP>00000123</CEP>", ""},
    {"inteiro opcional zero some", fcInteiro, "qSelo", 1, 12, 0, 0, "", ""},
    // Zero needs no writing, but its size is still checked.
    {"decimal opcional zero maior que o campo", fcDecimal10, "v", 1, 5, 0, Currency(0), "",
     "TAG:<ide> ID:X1/v(Nome) - Tamanho maior que o máximo permitido."},
    {"inteiro opcional zero completado além do máximo", fcInteiro, "n", 3, 2, 0, 0, "",
     "TAG:<ide> ID:X1/n(Nome) - Tamanho maior que o máximo permitido."},
    {"inteiro de texto inválido vale zero", fcInteiro, "nECF", 3, 3, 1, "abc", "<nECF>000</nECF>",
     ""},
    {"data zero é vazia", fcData, "dVenc", 10, 10, 0, TDateTime(), "", ""},
    {"data", fcData, "dVenc", 10, 10, 1, CodificaData(2024, 2, 29), "<dVenc>2024-02-29</dVenc>",
     ""},
    {"hora meia-noite é vazia", fcHora, "hSaiEnt", 8, 8, 1, CodificaData(2024, 1, 1), "<hSaiEnt/>",
     "TAG:<ide> ID:X1/hSaiEnt(Nome) - Nenhum valor informado."},
    {"data e hora", fcDataHora, "dh", 19, 19, 1, CodificaDataHora(2020, 1, 5, 8, 7, 6),
     "<dh>2020-01-05T08:07:06</dh>", ""},
    {"lógico", fcLogico, "ind", 0, 5, 1, true, "<ind>true</ind>", ""},
    {"dígitos com letra", fcDigitos, "CFOP", 4, 4, 1, "51A2", "<CFOP>51A2</CFOP>",
     "TAG:<ide> ID:X1/CFOP(Nome) - Conteúdo inválido."},
    {"dígitos vazio opcional ainda alerta", fcDigitos, "CFOP", 4, 4, 0, "", "",
     "TAG:<ide> ID:X1/CFOP(Nome) - Conteúdo inválido."},
    {"texto escapado e espaços", fcTexto, "xObs", 1, 60, 1, "A & B  <C>",
     "<xObs>A &amp; B &lt;C&gt;</xObs>", ""},
    {"quebra de linha vira ponto e vírgula", fcTexto, "infCpl", 1, 99, 1, "linha 1\r\nlinha 2",
     "<infCpl>linha 1;linha 2</infCpl>", ""},
    {"acentos retirados", fcTexto, "xProd", 1, 99, 1, "Ação Ímpar çÇ",
     "<xProd>Acao Impar cC</xProd>", ""},
    {"caractere de controle vira branco", fcTexto, "xProd", 1, 99, 1,
     "A\bB\x01"
     "C",
     "<xProd>A B C</xProd>", ""},
    {"texto numérico completado", fcTextoNumerico, "nro", 5, 9, 1, "42", "<nro>00042</nro>", ""},
    {"decimal de texto inválido", fcDecimal3, "q", 1, 15, 1, "x1", "<q>0.00</q>", ""},
    {"meio arredonda para longe do zero", fcDecimal2, "v", 1, 15, 1, 2.675, "<v>2.68</v>", ""},
    {"negativo arredonda para longe do zero", fcDecimal2, "v", 1, 15, 1, Currency(-2.345),
     "<v>-2.35</v>", ""},
    {"decimal dez casas", fcDecimal10, "vUnCom", 0, 21, 1, 1.5, "<vUnCom>1.5000000000</vUnCom>",
     ""},
};

TEST(GravaCampo, WritesAndAlertsAsTheTableSays) {
    for (const CasoCampoGerador& c : kCamposGerador) {
        SCOPED_TRACE(c.nome);
        TGerador g;
        g.GravaGrupo("ide", "B01");
        // Skips the <ide> already written, so only the field's own text is compared.
        size_t inicio = g.ArquivoFormatoXML.size();
        g.GravaCampo(c.tipo, "X1", c.tag, c.min, c.max, c.ocorrencias, c.valor, "Nome");
        EXPECT_EQ(g.ArquivoFormatoXML.substr(inicio), c.xml);
        if (*c.alerta) {
            // Ends the whole test when the count differs, so the rows after a failing one are not
            // tried.
            ASSERT_EQ(g.ListaDeAlertas.size(), 1u);
            EXPECT_EQ(g.ListaDeAlertas[0], c.alerta);
        } else {
            EXPECT_TRUE(g.ListaDeAlertas.empty()) << g.ListaDeAlertas[0];
        }
    }
}

TEST(GravaCampo, OptionsChangeTheWrittenForm) {
    TGerador g;
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    g.GravaCampo(fcTexto, "C03", "xNome", 1, 60, 1, "");
    EXPECT_EQ(g.ArquivoFormatoXML, "<xNome></xNome>");

    TGerador s;
    // Only decimals that are all zero are dropped: 15.0 becomes 15, but 15.5 keeps both places as
    // 15.50.
    s.Opcoes.SuprimirDecimais = true;
    s.GravaCampo(fcDecimal2, "", "a", 1, 15, 1, 15.0);
    s.GravaCampo(fcDecimal2, "", "b", 1, 15, 1, 15.5);
    EXPECT_EQ(s.ArquivoFormatoXML, "<a>15</a><b>15.50</b>");

    TGerador v;
    v.Opcoes.DecimalChar = ',';
    v.GravaCampo(fcDecimal3, "", "q", 1, 15, 1, 2.5);
    EXPECT_EQ(v.ArquivoFormatoXML, "<q>2,500</q>");

    TGerador sv;
    sv.Opcoes.SomenteValidar = true;
    sv.GravaGrupo("ide");
    sv.GravaCampo(fcTexto, "B04", "natOp", 1, 60, 1, "");
    // Validation alone leaves the field out of the XML but still raises its alert; the group's tag
    // is written as usual.
    EXPECT_EQ(sv.ArquivoFormatoXML, "<ide>");
    EXPECT_EQ(sv.ListaDeAlertas.size(), 1u);
}

TEST(GravaGrupo, IndentsAndKeepsThePathOfOpenGroups) {
    TGerador g;
    g.Opcoes.IdentarXML = true;
    // Keeps NFe out of the alert path only; it still counts as a level of indentation.
    g.TagsForaDoCaminho = "|NFe xmlns|";
    g.GravaGrupo("NFe xmlns=\"x\"");
    g.GravaGrupo("det nItem=\"1\"");
    g.GravaGrupo("prod");
    g.GravaCampo(fcTexto, "I02", "cProd", 1, 60, 1, "");
    // Three open groups at three blanks each put nine blanks before the field.
    EXPECT_NE(g.ArquivoFormatoXML.find("         <cProd/>\r\n"), std::string::npos);
    EXPECT_EQ(g.ListaDeAlertas.at(0),
              "TAG:<det nItem=\"1\"><prod> ID:I02/cProd() - Nenhum valor informado.");
    g.GravaGrupo("/prod");
    g.GravaGrupo("/det");
    g.GravaGrupo("/NFe");
    EXPECT_EQ(g.CaminhoDeTags, "");
    // Each closing tag takes one level off, so unbalanced calls would leave the indentation
    // shifted for whatever is written next.
    EXPECT_EQ(g.Opcoes.NivelIdentacao, 0);
}

TEST(GravaGrupo, GroupsWithAttributesSelfClosedTagsAndDeclarationsLeaveThePathBalanced) {
    TGerador g;
    // A declaration has no closing tag, so it must not enter the path; the alert below starts at
    // Signature.
    g.GravaGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
    g.GravaGrupo("Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"");
    // The > inside the quoted value must not be taken for the end of the tag when the group is
    // closed and removed from the path.
    g.GravaGrupo("Reference URI=\"#a>b\"");
    // The trailing slash closes the element at once, so it adds nothing to the path and needs no
    // closing call.
    g.GravaGrupo("Transform Algorithm=\"x\" /");
    g.GravaCampo(fcTexto, "XS17", "DigestValue", 1, 999, 1, "");
    EXPECT_EQ(g.ListaDeAlertas.at(0),
              "TAG:<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><Reference "
              "URI=\"#a>b\"> ID:XS17/DigestValue() - Nenhum valor informado.");
    g.GravaGrupo("/Reference");
    EXPECT_EQ(g.CaminhoDeTags, "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">");
    // A name that only begins like an open group's takes nothing off.
    g.GravaGrupo("/Sign");
    g.GravaGrupo("/Signature");
    EXPECT_EQ(g.CaminhoDeTags, "");
}

struct CasoCNPJCPF {
    const char* nome;
    const char* valor;
    // With zeros, an empty mandatory value is written as fourteen zeros instead of an empty
    // element.
    bool obrigatorio, zeros;
    const char* xml;
    // Only the number of alerts is compared, not their text.
    size_t alertas;
};

// Punctuation is removed before the digits are counted: eleven make a CPF, while the other lengths
// here go to CNPJ, cut at fourteen. The check digits of 111444777 are 35: the first weighted sum
// is 162, which leaves 8 modulo 11, and 11 less 8 is 3; the second is 204, which leaves 6 and
// gives 5. A number ending in 36 therefore raises an alert but is still written.
const CasoCNPJCPF kDocumentos[] = {
    {"CPF pontuado", "111.444.777-35", true, true, "<CPF>11144477735</CPF>", 0},
    {"CNPJ", "11.222.333/0001-81", true, true, "<CNPJ>11222333000181</CNPJ>", 0},
    {"opcional vazio", "", false, true, "", 0},
    {"obrigatório vazio com zeros", "", true, true, "<CNPJ>00000000000000</CNPJ>", 1},
    {"obrigatório vazio sem zeros", "", true, false, "<CNPJ/>", 0},
    {"quinze dígitos cortados", "112223330001810", true, true, "<CNPJ>11222333000181</CNPJ>", 0},
    {"CNPJ de treze dígitos sem zeros", "1222333000181", true, false, "<CNPJ>1222333000181</CNPJ>",
     2},
    {"CPF com dígito errado", "11144477736", true, true, "<CPF>11144477736</CPF>", 1},
};

TEST(GravaCampoCNPJCPF, ChoosesTheElementByLengthAndChecksTheDigits) {
    for (const CasoCNPJCPF& c : kDocumentos) {
        SCOPED_TRACE(c.nome);
        TGerador g;
        g.GravaCampoCNPJCPF("E02", "E03", c.valor, c.obrigatorio, c.zeros);
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
        EXPECT_EQ(g.ListaDeAlertas.size(), c.alertas);
    }
    TGerador exterior;
    // The CNPJ itself is valid; the 639 passed with it makes the element come out empty.
    exterior.GravaCampoCNPJ("#82", "11222333000181", 639, true);
    EXPECT_EQ(exterior.ArquivoFormatoXML, "<CNPJ/>");
}

TEST(LimpaTextoXML, CleansEscapesAndKeepsAccentsWhenAsked) {
    // The first argument trims the text and joins repeated blanks, the last removes accents;
    // escaping happens whatever the first one says, as the next line shows.
    EXPECT_EQ(LimpaTextoXML(true, "  a  b  ", true), "a b");
    EXPECT_EQ(LimpaTextoXML(false, "a  \"b\" 'c'", true), "a  &quot;b&quot; &#39;c&#39;");
    EXPECT_EQ(LimpaTextoXML(true, "Ação", false), "Ação");
    // Line breaks become semicolons only between pieces of text; breaks and blanks alone leave
    // nothing.
    EXPECT_EQ(LimpaTextoXML(true, "\r\n  \r\n", true), "");
    // The byte ff cannot occur in UTF-8; it goes, and the blanks around it shrink to one.
    EXPECT_EQ(LimpaTextoXML(true, "bad \xff byte", true), "bad byte");
    EXPECT_EQ(EscapaXML("a\"<&>'"), "a&quot;&lt;&amp;&gt;&#39;");
    EXPECT_TRUE(TagNaLista("obsCont xCampo=\"x\"", "|?xml version|obsCont|"));
    // The whole name must match, so obs is not found through obsCont, and the empty entry between
    // the last two bars matches nothing.
    EXPECT_FALSE(TagNaLista("obs", "|?xml version|obsCont||"));
}

TEST(LayoutTXT, FillsPlaceholdersAndDropsUntouchedRecords) {
    TGerador g;
    // No group opens B12A, so its record is absent from the result; NATOP belongs to an opened
    // record and is only emptied, which gives B|35||.
    g.LayoutArquivoTXT = {"<A01>A|VERSAO\xC2\xA8|^ID^|", "<B01>B|CUF\xC2\xA8|NATOP\xC2\xA8|",
                          "<B12A>BA|REFNFE\xC2\xA8|"};
    g.GravaGrupo("infNFe versao=\"4.00\"", "A01");
    g.GravaGrupo("ide", "B01");
    g.GravaCampo(fcInteiro, "B02", "cUF", 2, 2, 1, 35);
    // Must come after the last field: it puts NFe123 in place of ^ID^ and empties the placeholders
    // still waiting.
    g.ConcluiLayoutTXT("NFe123");
    EXPECT_EQ(g.ArquivoFormatoTXT, "A|4.00|NFe123|\r\nB|35||");
}

}  // namespace
}  // namespace zx::fiscal
