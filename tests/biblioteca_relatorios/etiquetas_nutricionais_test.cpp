// The nutrition-facts labels of the report library, fetched by name as the program does: each
// layout printed into a PDF whose page size pdfinfo reads and whose texts pdftotext reads
// (the %VD of each layout's references, captions, dates and the per-label texts).

#include "common/biblioteca_relatorios.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <vector>

namespace zx {
namespace {

// Prints nutrition labels from one set of sample amounts and compares the resulting PDF with the
// texts and page size expected of each layout. A sample label is filled with defaults, changed
// where a test needs it, and handed as an array to a helper that loads the library, calls the
// routine and frees the library again. The routine's count of labels is checked apart from the
// page count, since one layout puts several labels on a page. NaN stands for an amount that was
// not given; it compares unequal even to itself, so only an isnan kind of test can find it.
constexpr double kVazio = std::numeric_limits<double>::quiet_NaN();

// The routine picks the layout by these texts, and letter case counts: the last test passes the
// first name in lower case and gets nothing printed.
const char* const kPadrao = "ETIQUETA PADRAO";
const char* const kAcougue = "ETIQUETA ACOUGUE";
const char* const kIndividual = "ETIQUETA INFORMAÇÃO NUTRICIONAL INDIVIDUAL";
const char* const kTresColunas = "ETIQUETA INFORMAÇÃO NUTRICIONAL 3 COLUNAS";
const char* const kGiroRapido = "ETIQUETA INFORMAÇÃO NUTRICIONAL GIRO RÁPIDO";

// Energy 150 kcal, sodium 480 mg and amounts that each give 10 % on the standard label.
EtiquetaNutricionalDll etiqueta(const char* descricao, const char* tecnicas) {
    EtiquetaNutricionalDll e{};
    e.descricao = descricao;
    e.valor_energetico = 150;
    e.carboidratos = 30;
    e.proteinas = 5;
    e.gordura_total = 6.5;
    e.gordura_saturada = 2;
    e.gordura_trans = 0;
    e.fibra_alimentar = 2.5;
    e.sodio = 480;
    e.colesterol = 30;
    e.ferro = 1.8;
    e.quantidade_porcao = 100;
    e.unidade_porcao = 1;
    e.informacoes_tecnicas = tecnicas;
    e.lote = "L-0042";
    e.origem = "ORIGEM: CHAPECO SC";
    e.resfriamento = "";
    e.conservacao = "CONSERVAR EM LOCAL SECO";
    // These flags are texts, not booleans. On the three-column layout "1" prints NÃO CONTÉM GLÚTEN
    // and "2" leaves it out, as the test of seven labels shows.
    e.contem_gluten = "1";
    e.venda_por_peso = "1";
    e.pesado_na_venda = "2";
    e.codigo_cidasc = "123/2026";
    e.observacao = "NÃO CONTÉM GLÚTEN.";
    e.peso_bruto = 1.25;
    e.peso_liquido = 1;
    e.peso_embalagem = 15;
    e.unidade_calculo = "KG";
    e.data_fabricacao = "01/12/2026";
    e.data_validade = "31/12/2026";
    return e;
}

const EmpresaEtiquetaDll kEmpresa{"COMERCIAL MODELO LTDA", "12.345.678/0001-95", "RUA DAS FLORES",
                                  "45", "MARINGA", "PR", "87000-000", "(44) 3000-0000", nullptr, 0};

// Returns the number of labels the routine reports, or -1 when the library has no such routine,
// which differs from the 0 of an unknown layout. The library is freed only after the call, because
// the routine's address is of no use once it is unloaded. The check for null is an EXPECT, since
// googletest's ASSERT cannot be used in a function that returns a value.
int imprime(const char* modelo, const QString& pdf, const std::vector<EtiquetaNutricionalDll>& e) {
    carrega_dll_relatorios();
    auto* rotina = reinterpret_cast<imprime_etiqueta_informacao_nutricional_t*>(
        rotina_dll_relatorios("imprime_etiqueta_informacao_nutricional"));
    EXPECT_NE(rotina, nullptr);
    const QByteArray porta = pdf.toUtf8();
    const int n = rotina ? rotina(modelo, porta.constData(), 2, &kEmpresa, e.data(), int(e.size())) : -1;
    libera_dll_relatorios();
    return n;
}

// "W x H" of pdfinfo's page size, in millimetres rounded to the unit.
QString tamanhoMm(const QString& pdf) {
    const QStringList partes = report::testing::pdfInfo(pdf, QStringLiteral("Page size"))
                                   .split(QRegularExpression(QStringLiteral("\\s+")));
    // The size splits into width, "x" and height, so fewer than three parts means there is no size
    // to read; the empty result then fails the caller's comparison.
    if (partes.size() < 3) {
        return {};
    }
    // There are 72 points to an inch of 25.4 mm: a width of 226.77 points gives 80.0 and reads
    // "80". Rounding absorbs the fractions lost in the PDF.
    const auto mm = [](const QString& pts) { return QString::number(std::lround(pts.toDouble() / 72.0 * 25.4)); };
    return mm(partes[0]) + QStringLiteral(" x ") + mm(partes[2]);
}

// Texts compared with runs of blanks made one.
QString simples(const QString& t) {
    // Line breaks are kept, so a text is found only if it lies on one line of the extracted page.
    // That is why longer captions are looked for in pieces, such as "PESADO NA PRESENÇA" and "DO
    // CONSUMIDOR".
    return QString(t).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

class EtiquetasNutricionaisTest : public test::JanelaTest {
protected:
    QTemporaryDir dir;
};

// Each layout on its page size with its references: the same amounts give each layout's own
// %VD in its own format.
TEST_F(EtiquetasNutricionaisTest, EachLayoutPrintsItsPageSizeAndItsDailyValues) {
    struct Caso {
        const char* modelo;
        const char* tamanho;
        std::vector<const char*> textos;
    };
    // One label, different figures: 480 mg of sodium reads 24,0 (480 / 2000) on three layouts, but
    // 20,0 or 20% (480 / 2400) on the individual and fast-turnover ones. The individual layout
    // also gives protein 5 / 75 = 6,7, total fat 6.5 / 55 = 11,8 and saturated fat 2 / 22 = 9,1.
    // Energy is 150 / 2000 = 7,5, which the fast-turnover label rounds to 8% and pairs with 150 *
    // 4.2 = 630 kJ. The standard label shows blank date lines although the sample has both dates.
    const Caso casos[] = {
        {kPadrao, "119 x 90",
         {"Informação Nutricional", "Porção 100 g", "% VD (*)", "Valor Calórico", "150 Kcal", "7,5%",
          "Sódio", "480mg", "24,0%", "Colesterol", "30mg", "Ferro", "1,8mg", "Gorduras Tot.", "6,5g",
          "10,0%", "Data de Produção/LOTE", "Data de VALIDADE", "___/___/___", "VOLUMES:",
          "COMERCIAL MODELO LTDA", "12.345.678/0001-95", "RUA DAS FLORES,45 - MARINGA-PR",
          "CEP 87000-000 - Fone: (44) 3000-0000", "MORTADELA DEFUMADA", "INGREDIENTES DA MORTADELA"}},
        {kAcougue, "90 x 105",
         {"Informação Nutricional", "7,5%", "24,0%", "L-0042", "ORIGEM: CHAPECO SC",
          "COMERCIAL MODELO LTDA", "CEP 87000-000 - Fone: (44) 3000-0000"}},
        {kIndividual, "110 x 73",
         {"INFORMAÇÃO NUTRICIONAL", "Qtde/porção: 100 g", "Valor energético", "150kcal", "7,5",
          "Sódio", "20,0", "Proteínas", "6,7", "Gorduras Totais", "11,8", "Gord. Stauradas", "9,1",
          "01/12/2026", "31/12/2026", "L-0042", "1,25 kg", "NÃO CONTÉM GLÚTEN.",
          "Valor diário com base em uma", "dieta de 2000 kcal", "RÓTULO REGISTRADO NA",
          "PM/PG SOB O NÚMERO:", "001/001"}},
        {kTresColunas, "104 x 190",
         {"INFORMAÇÃO NUTRICIONAL", "(*) VD%", "Qtde/porção: 100 g", "24,0", "7,5", "10,0",
          "Data de Fabricação / Lote", "01/12/2026", "Validade", "31/12/2026",
          "Rótulo registrado na PMPG sob o nº: 123/2026", "NÃO CONTÉM GLÚTEN",
          "CONSERVAR EM LOCAL SECO", "DEVE SER PESADO NA PRESENÇA DO CONSUMIDOR",
          "Peso da embalagem 15g", "(*) Valor diário com base", "em uma dieta de 2000 kcal"}},
        {kGiroRapido, "80 x 150",
         {"MORTADELA DEFUMADA", "INFORMAÇÃO NUTRICIONAL", "Porção 100g", "Qtde por Porção",
          "%VD(*)", "150 kcal = 630kJ", "8%", "Sódio", "480mg", "20%", "Gorduras Trans", "**",
          "* Valores Diários de Referência com base em uma dieta de 2.000 kcal ou",
          "** Valor Diário não estabelecido.", "NÃO CONTÉM GLÚTEN", "CONSERVAR EM LOCAL SECO",
          "PESADO NA PRESENÇA", "DO CONSUMIDOR", "Peso da embalagem 15g", "01/12/2026",
          "31/12/2026", "Rótulo Registrado na PMPG-SIM SOB Nº 123/2026", "INDÚSTRIA BRASILEIRA"}},
    };
    const std::vector<EtiquetaNutricionalDll> uma{
        etiqueta("MORTADELA DEFUMADA", "INGREDIENTES DA MORTADELA")};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const QString pdf = dir.filePath(QStringLiteral("etiqueta.pdf"));
        // All the layouts share one file name, so a PDF left by the previous one would satisfy the
        // existence check below.
        QFile::remove(pdf);
        EXPECT_EQ(imprime(c.modelo, pdf, uma), 1);
        // Stops the test here, as the checks that follow have nothing to read without a file.
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
        EXPECT_EQ(tamanhoMm(pdf), QString::fromLatin1(c.tamanho));
        const QString texto = simples(report::testing::pdfText(pdf));
        for (const char* t : c.textos) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        }
    }
}

// Three labels a sheet: seven use three pages, the last with one label.
TEST_F(EtiquetasNutricionaisTest, TheThreeColumnLayoutPutsThreeLabelsOnEachPage) {
    const char* nomes[] = {"QUEIJO 1", "QUEIJO 2", "QUEIJO 3", "QUEIJO 4", "QUEIJO 5", "QUEIJO 6", "QUEIJO 7"};
    std::vector<EtiquetaNutricionalDll> e;
    for (const char* n : nomes) {
        e.push_back(etiqueta(n, "LEITE, SAL"));
    }
    e[6].contem_gluten = "2";
    const QString pdf = dir.filePath(QStringLiteral("tres.pdf"));
    // The result counts labels, not sheets: 7 here against 3 pages.
    EXPECT_EQ(imprime(kTresColunas, pdf, e), 7);
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const QString texto = report::testing::pdfText(pdf, p);
        for (int i = 0; i < 7; ++i) {
            // Integer division gives the sheet: indexes 0 to 2 belong to page 1, 3 to 5 to page 2
            // and 6 to page 3. Comparing for equality also fails when a label shows up on a page
            // that is not its own.
            EXPECT_EQ(texto.contains(QString::fromLatin1(nomes[i])), i / 3 == p - 1) << nomes[i];
        }
        // Gluten: shown on every label but the seventh.
        EXPECT_EQ(texto.count(QStringLiteral("NÃO CONTÉM GLÚTEN")), p < 3 ? 3 : 0);
    }
}

// Per label: the second label's texts are its own, a missing date prints blank on the
// fast-turnover label, and a model whose name matches no layout prints nothing.
TEST_F(EtiquetasNutricionaisTest, EachLabelShowsOnlyItsOwnTexts) {
    std::vector<EtiquetaNutricionalDll> e{etiqueta("PRESUNTO", "INGREDIENTES DO PRESUNTO"),
                                          etiqueta("SALAME", "INGREDIENTES DO SALAME")};
    e[1].data_fabricacao = "";
    // February has no 31st: a date that does not exist must print blank just like the empty one
    // above, which makes the two blank dates counted on the second fast-turnover label.
    e[1].data_validade = "31/02/2026";
    // A missing energy value leaves the amount blank but still prints 0,0% on the standard label;
    // the fast-turnover label drops its whole "kcal = kJ" text.
    e[1].valor_energetico = kVazio;
    e[1].venda_por_peso = "2";
    e[1].resfriamento = "MANTER ENTRE 0 E 5 GRAUS";
    const QString padrao = dir.filePath(QStringLiteral("padrao.pdf"));
    EXPECT_EQ(imprime(kPadrao, padrao, e), 2);
    EXPECT_EQ(report::testing::pdfInfo(padrao, QStringLiteral("Pages")), QStringLiteral("2"));
    const QString segunda = report::testing::pdfText(padrao, 2);
    EXPECT_TRUE(segunda.contains(QStringLiteral("INGREDIENTES DO SALAME")));
    EXPECT_FALSE(segunda.contains(QStringLiteral("PRESUNTO"))) << segunda.toStdString();
    EXPECT_TRUE(simples(segunda).contains(QStringLiteral("Valor Calórico 0,0%"))) << segunda.toStdString();

    const QString giro = dir.filePath(QStringLiteral("giro.pdf"));
    EXPECT_EQ(imprime(kGiroRapido, giro, e), 2);
    const QString primeira = simples(report::testing::pdfText(giro, 1));
    const QString outra = simples(report::testing::pdfText(giro, 2));
    EXPECT_TRUE(primeira.contains(QStringLiteral("01/12/2026")));
    EXPECT_FALSE(primeira.contains(QStringLiteral("___/___/___")));
    EXPECT_EQ(outra.count(QStringLiteral("___/___/___")), 2) << outra.toStdString();
    EXPECT_TRUE(outra.contains(QStringLiteral("VENDA POR PESO")));
    // Only the sale-by-weight flag was changed on this label; pesado_na_venda is still "2", so the
    // flag alone swaps one notice for the other.
    EXPECT_FALSE(outra.contains(QStringLiteral("PESADO NA PRESENÇA")));
    EXPECT_TRUE(outra.contains(QStringLiteral("MANTER ENTRE 0 E 5 GRAUS")));
    EXPECT_FALSE(outra.contains(QStringLiteral("kcal = ")));

    const QString nenhum = dir.filePath(QStringLiteral("nenhum.pdf"));
    EXPECT_EQ(imprime("etiqueta padrao", nenhum, e), 0);
    EXPECT_FALSE(QFile::exists(nenhum));
}

}  // namespace
}  // namespace zx
