/*
 * Checks the reader on rarely used field formats and on edge cases of guards, CNPJ or CPF choice
 * and repeated groups. Each test gives a TLeitor a small document, extracts a group and then reads
 * fields, which are looked up in the group extracted last. Values of different kinds are turned
 * into one text form, so a single table can state what every format should give.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fiscal/xml/datahora.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal {
namespace {

// The value's own type picks the accessor. Decimals show the Currency and the double side by side,
// so "1,5" must give "1.5000 1.5000" and a mismatch in either one fails the test.
std::string MostraLido(const CampoLido& c) {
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
        // Date and time formats all land here. A time without a date shows the zero date, so
        // 10:20:30 reads as 30/12/1899 10:20:30.
        default: {
            PartesDataHora p = DecodificaDataHora(c.DataHora());
            char buf[64];
            std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", p.dia, p.mes, p.ano,
                          p.hora, p.minuto, p.segundo);
            return buf;
        }
    }
}

// conteudo is the inner text of a group, and esperado is written in the form MostraLido produces.
struct CasoLido {
    const char* descricao;
    const char* conteudo;
    TdfeFormatoCampo tipo;
    const char* tag;
    const char* esperado;
};

// The formats a document's own fields seldom use, each read alone.
const CasoLido kLidos[] = {
    {"integer with a decimal point keeps all its digits", "<q>12.5</q>", fcInteiro, "q", "125"},
    {"integer of letters only is 0", "<q>abc</q>", fcInteiro, "q", "0"},
    {"decimal comma alone", "<v>1,5</v>", fcDecimal3, "v", "1.5000 1.5000"},
    {"decimal of letters is 0", "<v>abc</v>", fcDecimal2, "v", "0.0000 0.0000"},
    {"time", "<h>10:20:30</h>", fcHora, "h", "30/12/1899 10:20:30"},
    {"compact time", "<h>102030</h>", fcHoraCompacta, "h", "30/12/1899 10:20:30"},
    {"day/month/year", "<d>01/08/2019</d>", fcDataDMA, "d", "01/08/2019 00:00:00"},
    {"compact date-time", "<d>20190801102030</d>", fcDataHoraCompacta, "d",
     "01/08/2019 10:20:30"},
    {"plain date", "<d>2019-08-01</d>", fcData, "d", "01/08/2019 00:00:00"},
    {"text trimmed", "<x>  A B  </x>", fcTexto, "x", "A B"},
    {"hex reference", "<x>A&#x41;</x>", fcTexto, "x", "AA"},
};

TEST(LeitorRevisao, RareFormatsReadAsTheirLayoutSays) {
    for (const CasoLido& c : kLidos) {
        SCOPED_TRACE(c.descricao);
        TLeitor l;
        l.AtribuiArquivo(std::string("<g>") + c.conteudo + "</g>");
        // ASSERT stops the test here, since without a group the field would read as empty and the
        // next failure would mislead.
        ASSERT_FALSE(l.ExtraiGrupo(1, "g").empty());
        EXPECT_EQ(MostraLido(l.LeCampo(c.tipo, c.tag)), c.esperado);
    }
}

// The third argument of LeCampo names a guard tag, which hides the field only when it comes before
// it. Here the first vBC precedes ICMSST, so 1 is read.
TEST(LeitorRevisao, AGuardAfterTheFieldDoesNotHideIt) {
    TLeitor l;
    l.AtribuiArquivo("<g><vBC>1</vBC><ICMSST><vBC>2</vBC></ICMSST></g>");
    l.ExtraiGrupo(1, "g");
    EXPECT_EQ(l.LeCampo(fcTexto, "vBC", "ICMSST").Texto(), "1");
}

// The CNPJ element exists but holds a single blank, so its presence alone must not stop the fall
// back to the CPF.
TEST(LeitorRevisao, ABlankCNPJGivesTheCPF) {
    TLeitor l;
    l.AtribuiArquivo("<r><a><CNPJ> </CNPJ><CPF>12345678909</CPF></a></r>");
    l.ExtraiGrupo(1, "a");
    EXPECT_EQ(l.LeCampoCNPJCPF(), "12345678909");
}

TEST(LeitorRevisao, TheSecondOccurrenceOfAGroupAndItsFields) {
    TLeitor l;
    l.AtribuiArquivo(
        "<NFe><infNFe><dup><nDup>001</nDup></dup><dup><nDup>002</nDup><vDup>5.00</vDup></dup>"
        "</infNFe></NFe>");
    ASSERT_FALSE(l.ExtraiGrupo(1, "infNFe").empty());
    // Level 2 searches inside the infNFe extracted at level 1; the empty third argument leaves the
    // closing tag to follow from the group's own name.
    EXPECT_EQ(l.ExtraiGrupo(2, "dup", "", 2), "<dup><nDup>002</nDup><vDup>5.00</vDup></dup>");
    // Reading 002 shows that the field comes from the second dup; a search of the whole document
    // would meet 001 first.
    EXPECT_EQ(l.LeCampo(fcTexto, "nDup").Texto(), "002");
    // Asking past the last occurrence gives an empty group, not an error.
    EXPECT_EQ(l.ExtraiGrupo(2, "dup", "", 3), "");
}

}  // namespace
}  // namespace zx::fiscal
