/*
 * Drives the generator through its rarer formats and through the TXT layout it fills beside the
 * XML. Opening a group appends its tag, extends the path shown in alerts and, when given an ID,
 * appends that ID's layout records; a name starting with a slash closes it. Fields written in
 * between append to the XML, fill the placeholders and may add alerts. The TXT is read only after
 * ConcluiLayoutTXT, which completes the records.
 */
#include <gtest/gtest.h>

#include "fiscal/xml/gerador.h"

namespace zx::fiscal {
namespace {

// The formats and options the other writers' tests do not reach, each written alone.
struct CasoFormato {
    const char* nome;
    TdfeFormatoCampo tipo;
    // The bounds apply to the written length; with ocorrencias 0 an empty value writes nothing,
    // with 1 the element is written anyway.
    int min, max, ocorrencias;
    Valor valor;
    bool limpar;
    const char* atributo;
    const char* xml;
    const char* alerta;  // "" = none
};

// The decimal separator counts towards neither bound: with a minimum of 6, 1.5 becomes 0001.50,
// which has six digits, and 1.50 fits a maximum of 3. An hour of midnight counts as empty, since a
// date alone carries no time. With limpar false the text is neither trimmed nor escaped, and
// blanks alone are then a value, so even an optional field is written.
const CasoFormato kFormatos[] = {
    {"data compacta", fcDataCompacta, 8, 8, 1, CodificaData(2025, 3, 9), true, "",
     "<c>20250309</c>", ""},
    {"data dia/mês/ano", fcDataDMA, 10, 10, 1, CodificaData(2025, 3, 9), true, "",
     "<c>09/03/2025</c>", ""},
    {"data compacta zero some", fcDataCompacta, 8, 8, 0, TDateTime(), true, "", "", ""},
    {"hora", fcHora, 8, 8, 1, CodificaDataHora(2025, 3, 9, 8, 7, 6), true, "", "<c>08:07:06</c>",
     ""},
    {"hora compacta", fcHoraCompacta, 6, 6, 1, CodificaDataHora(2025, 3, 9, 23, 59, 1), true, "",
     "<c>235901</c>", ""},
    {"hora compacta meia-noite opcional some", fcHoraCompacta, 6, 6, 0, CodificaData(2025, 3, 9),
     true, "", "", ""},
    {"lógico falso", fcLogico, 0, 5, 1, false, true, "", "<c>false</c>", ""},
    {"texto original sem limpeza guarda os brancos", fcTextoOriginal, 1, 20, 1, "  a  b ", false,
     "", "<c>  a  b </c>", ""},
    {"texto original só de brancos não é vazio", fcTextoOriginal, 1, 20, 0, "   ", false, "",
     "<c>   </c>", ""},
    {"quatro casas", fcDecimal4, 1, 15, 1, Currency(0.1235), true, "", "<c>0.1235</c>", ""},
    {"seis casas arredonda", fcDecimal6, 1, 15, 1, 1.2345678, true, "", "<c>1.234568</c>", ""},
    {"decimal completado ao mínimo com o separador", fcDecimal2, 6, 15, 1, 1.5, true, "",
     "<c>0001.50</c>", ""},
    {"o separador não conta no máximo", fcDecimal2, 1, 3, 1, 1.5, true, "", "<c>1.50</c>", ""},
    {"inteiro a partir de real arredondado", fcInteiro, 1, 5, 1, 41.6, true, "", "<c>42</c>", ""},
    {"inteiro de texto", fcInteiro, 1, 5, 1, " 17 ", true, "", "<c>17</c>", ""},
    {"atributo depois de um branco", fcTexto, 1, 9, 1, "x", true, "  moeda=\"BRL\" ",
     "<c moeda=\"BRL\">x</c>", ""},
    {"obrigatório vazio com atributo", fcTexto, 0, 9, 1, "", true, "moeda=\"BRL\"",
     "<c moeda=\"BRL\"/>", ""},
    {"sem limpeza o texto vai como está", fcTexto, 1, 20, 1, "a  &  b", false, "", "<c>a  &  b</c>",
     ""},
    {"obrigatório vazio sem mínimo não alerta mas acima do máximo sim", fcTexto, 0, 2, 1, "abc",
     true, "", "<c>abc</c>",
     "TAG:<g> ID:Z9/c(Campo) - Tamanho maior que o máximo permitido [abc]."},
    {"inteiro obrigatório zero com mínimo escreve zeros", fcInteiro, 3, 3, 1, 0, true, "",
     "<c>000</c>", ""},
};

TEST(GravaCampoFormatos, EachFormatWritesItsFormAndCountsEmptyAsItsRuleSays) {
    for (const CasoFormato& c : kFormatos) {
        SCOPED_TRACE(c.nome);
        TGerador g;
        g.GravaGrupo("g", "G01");
        // Taken after the group's tag, so the comparison below sees the field alone, while the
        // alert can still show <g> as its path.
        size_t inicio = g.ArquivoFormatoXML.size();
        g.GravaCampo(c.tipo, "Z9", "c", c.min, c.max, c.ocorrencias, c.valor, "Campo", c.limpar,
                     c.atributo);
        EXPECT_EQ(g.ArquivoFormatoXML.substr(inicio), c.xml);
        if (*c.alerta) {
            // Fatal on purpose: without exactly one alert the index below could fall outside the
            // list.
            ASSERT_EQ(g.ListaDeAlertas.size(), 1u);
            EXPECT_EQ(g.ListaDeAlertas[0], c.alerta);
        } else {
            // The streamed text is evaluated only when the check fails, so the first alert is not
            // read from an empty list.
            EXPECT_TRUE(g.ListaDeAlertas.empty()) << g.ListaDeAlertas[0];
        }
    }
}

TEST(GravaCampoFormatos, AlertsFollowTheTemplateAndBlankAlertsAreDropped) {
    TGerador g;
    g.Opcoes.FormatoAlerta = "%MSG%|%ID%|%TAG%|%DESCRICAO%|%TAGNIVEL%";
    // Tags listed between the bars stay out of the alert path, which therefore starts at <emit>
    // although two groups enclose it.
    g.TagsForaDoCaminho = "|NFe xmlns|infNFe versao|";
    g.GravaGrupo("NFe xmlns=\"n\"");
    g.GravaGrupo("infNFe versao=\"4.00\"");
    g.GravaGrupo("emit");
    g.GravaGrupo("enderEmit");
    // The message is blank, so nothing is added even though the tag and the description are given.
    g.GravaAlerta("C06", "xLgr", "  Logradouro  ", "   ");
    EXPECT_TRUE(g.ListaDeAlertas.empty());
    g.GravaCampo(fcTexto, "C06", "xLgr", 2, 60, 1, "R", "  Logradouro  ");
    // Back in the parent group the path has lost the closed one.
    g.GravaGrupo("/enderEmit");
    // The dot makes the content invalid for digits, and the missing description leaves an empty
    // place between the bars of the template.
    g.GravaCampo(fcDigitos, "C17", "IE", 2, 14, 1, "12.3");
    ASSERT_EQ(g.ListaDeAlertas.size(), 2u);
    EXPECT_EQ(g.ListaDeAlertas[0],
              "Tamanho menor que o mínimo permitido [R]|C06|xLgr|Logradouro|<emit><enderEmit>");
    EXPECT_EQ(g.ListaDeAlertas[1], "Conteúdo inválido|C17|IE||<emit>");
    // An alert does not stop the writing: the too short R and the invalid 12.3 are both in the
    // XML.
    EXPECT_EQ(g.ArquivoFormatoXML,
              "<NFe xmlns=\"n\"><infNFe versao=\"4.00\"><emit><enderEmit><xLgr>R</xLgr>"
              "</enderEmit><IE>12.3</IE>");
}

TEST(GravaCampoFormatos, ClosingAnItemCutsThePathBackToBeforeIt) {
    TGerador g;
    g.GravaGrupo("infNFe");
    g.GravaGrupo("det nItem=\"1\"");
    g.GravaGrupo("imposto");
    g.GravaGrupo("ICMS");
    // An item closed with its sub-groups still open leaves nothing of them behind.
    g.GravaGrupo("/det");
    // The path is cut at the tag being closed, found without its attribute, and not merely by its
    // last entry.
    EXPECT_EQ(g.CaminhoDeTags, "<infNFe>");
    g.GravaGrupo("pag");
    g.GravaGrupo("detPag");
    g.GravaGrupo("/detPag");
    EXPECT_EQ(g.CaminhoDeTags, "<infNFe><pag>");
}

constexpr const char* T = "\xC2\xA8";  // the placeholder end mark

// Lets the layouts below be typed with a plain ~ in place of the two-byte mark; a layout passed
// through here cannot hold a ~ of its own.
std::string L(std::string s) {
    std::string r;
    for (char c : s)
        if (c == '~')
            r += T;
        else
            r += c;
    return r;
}

TEST(LayoutTXTGerador, RecordsOfOneIdFillInOrderAndNamesAreFinishedAsTheTemplateSays) {
    TGerador g;
    // The ID between angle brackets and the blanks after it select the record and are not written.
    // A name before the end mark is a placeholder, while ^ID^ waits for the document's ID given at
    // the end.
    g.LayoutArquivoTXT = {
        L("<A>       NOTA FISCAL|1"),        L("<A01>     A|VERSAO~|^ID^|"),
        L("<B13>     B13|REFNFE~|"),         L("<C05>     C05|XLGR~|NRO~|"),
        L("<C02>     C02|CNPJ~|"),           L("<C02>     C02A|CPF~|"),
        L("<H01>     H|NITEM~|INFADPROD~|"),
    };
    // Appends the heading record, which no group opens.
    g.DefineIDNivel("A");
    // The attribute fills VERSAO with 4.00, as nItem below fills NITEM with 1.
    g.GravaGrupo("infNFe versao=\"4.00\"", "A01");
    // Two referenced keys: each group appends its own record, filled in turn.
    g.GravaGrupo("NFref", "B13");
    g.GravaCampo(fcTexto, "B13", "refNFe", 44, 44, 1, std::string(44, '1'));
    g.GravaGrupo("/NFref", "");
    g.GravaGrupo("NFref", "B13");
    g.GravaCampo(fcTexto, "B13", "refNFe", 44, 44, 1, std::string(44, '2'));
    g.GravaGrupo("/NFref", "");
    // An ID of two records appends both; the one never written is dropped.
    g.GravaGrupo("emit", "C02");
    // Fourteen digits make this a CNPJ, so record C02 is filled and C02A stays untouched.
    g.GravaCampoCNPJCPF("C02", "C02a", "11.222.333/0001-81");
    // Lower-case tags fill upper-case placeholders; a field never written is emptied.
    g.GravaGrupo("enderEmit", "C05");
    g.GravaCampo(fcTexto, "C06", "xLgr", 1, 60, 1, "Rua A");
    g.GravaGrupo("/enderEmit", "");
    g.GravaGrupo("/emit", "");
    g.GravaGrupo("det nItem=\"1\"", "H01");
    // The field's ID, V01, has no record here; the tag name finds INFADPROD in the record the item
    // opened.
    g.GravaCampo(fcTexto, "V01", "infAdProd", 1, 500, 0, "brinde");
    g.GravaGrupo("/det", "");
    g.GravaGrupo("/infNFe", "");
    g.ConcluiLayoutTXT("NFe35");
    // Records are joined by CRLF with none after the last, and the number never given leaves an
    // empty place after Rua A.
    EXPECT_EQ(g.ArquivoFormatoTXT,
              "NOTA FISCAL|1\r\n"
              "A|4.00|NFe35|\r\n"
              "B13|" +
                  std::string(44, '1') +
                  "|\r\n"
                  "B13|" +
                  std::string(44, '2') +
                  "|\r\n"
                  "C02|11222333000181|\r\n"
                  "C05|Rua A||\r\n"
                  "H|1|brinde|");
    EXPECT_TRUE(g.ListaDeAlertas.empty()) << g.ListaDeAlertas[0];
}

TEST(LayoutTXTGerador, ALetterEndingARecordNameIsLoweredAndValidationOnlyFillsNothing) {
    TGerador g;
    g.LayoutArquivoTXT = {L("<B12A>    B12A|REFNFE~|"), L("<E>       EA|X~|")};
    // "EA" is too short to be touched.
    g.GravaGrupo("NFref", "B12A");
    g.GravaCampo(fcTexto, "B13", "refNFe", 1, 44, 1, "9");
    g.GravaGrupo("/NFref", "");
    g.GravaGrupo("x", "E");
    g.GravaCampo(fcTexto, "E1", "x", 1, 4, 1, "v");
    g.ConcluiLayoutTXT("NFe1");
    // B12A ends in a letter and is written B12a.
    EXPECT_EQ(g.ArquivoFormatoTXT, "B12a|9|\r\nEA|v|");

    TGerador v;
    v.Opcoes.SomenteValidar = true;
    v.LayoutArquivoTXT = {L("<E>       E|X~|")};
    v.GravaGrupo("x", "E");
    v.GravaCampo(fcTexto, "E1", "x", 1, 4, 1, "v");
    v.ConcluiLayoutTXT("NFe1");
    // The record was appended by its group but never filled, so it is dropped whole.
    EXPECT_EQ(v.ArquivoFormatoTXT, "");
    // When only validating, the group's tag is still written but the field is not.
    EXPECT_EQ(v.ArquivoFormatoXML, "<x>");
}

}  // namespace
}  // namespace zx::fiscal
