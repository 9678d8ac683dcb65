/*
 * Checks the printing component's settings, the number and document formatting used on printed
 * fiscal documents, and the handling of PDF paths and logos. The first tests drive the setters of
 * a fresh TZxDFeReport and read the values back, because a setter may correct or refuse what it is
 * given. The formatting tests run tables of input and expected text, so a new case is one more
 * row. The PDF and logo tests call static helpers of TDFeReportFortes, and the one for the file
 * name touches the disk.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/layouts/dfe_report.h"
#include "fiscal/xml/dfe_excecao.h"
#include "platform/report/report_fixtures.h"

namespace zx::fiscal {
namespace {

TEST(ComponenteImpressao, SettingsOutOfRangeAreCorrectedOrIgnored) {
    TZxDFeReport c;
    // Decimal places are clamped rather than refused: 7 becomes 4 and -1 becomes 0.
    c.CasasDecimais().DefineqCom(7);
    c.CasasDecimais().DefinevUnCom(-1);
    c.DefineNumCopias(3);
    // A negative number of copies is ignored instead of clamped, so the 3 set just before must
    // survive.
    c.DefineNumCopias(-2);
    EXPECT_EQ(c.CasasDecimais().qCom(), 4);
    EXPECT_EQ(c.CasasDecimais().vUnCom(), 0);
    EXPECT_EQ(c.NumCopias(), 3);
}

TEST(ComponenteImpressao, ThePdfFolderIsTrimmedAndEndsInASeparator) {
    TZxDFeReport c;
    c.DefinePathPDF(QStringLiteral("  /tmp/notas  "));
    EXPECT_EQ(c.PathPDF(), QStringLiteral("/tmp/notas/"));
    // An empty path selects the default, the pdf folder under the program's folder, and not the
    // root or the current folder.
    c.DefinePathPDF(QString());
    EXPECT_EQ(c.PathPDF(), TZxDFeReport::PastaPrograma() + QStringLiteral("pdf/"));
}

// One formatting case. With unitario set the value goes through FormataValorUnitario, which takes
// no forcing flag, so forcar counts just for quantities.
struct CasoNumero {
    TDetFormato formato;
    int casas;
    const char* mascara;
    bool forcar;
    double valor;
    bool unitario;
    const char* esperado;
};

// With tdetInteger a whole quantity drops its decimals unless forced: 5 prints as "5", or as
// "5,00" when forced. A fractional one takes the configured places, so 1234.5 with three gives
// "1.234,500". With tdetMascara the mask decides instead of the places: 0.1 under ",0.000" gives
// "0,100" although two places are set. Ties round away from zero, 2.25 to "2,3".
const CasoNumero kNumeros[] = {
    {tdetInteger, 2, "", false, 5, false, "5"},
    {tdetInteger, 2, "", true, 5, false, "5,00"},
    {tdetInteger, 3, "", false, 1234.5, false, "1.234,500"},
    {tdetInteger, 0, "", true, 1234.5, false, "1235"},
    {tdetInteger, 4, "", false, 0.1, true, "0,1000"},
    {tdetMascara, 2, ",0.000", false, 0.1, true, "0,100"},
    {tdetMascara, 2, ",0.0", false, 2.25, false, "2,3"},
};

TEST(ComponenteImpressao, QuantitiesAndUnitValuesFollowTheDecimalPlaces) {
    for (const CasoNumero& n : kNumeros) {
        SCOPED_TRACE(n.esperado);
        TZxDFeReport c;
        c.CasasDecimais().Formato = n.formato;
        if (n.unitario) {
            c.CasasDecimais().DefinevUnCom(n.casas);
            c.CasasDecimais().MaskvUnCom = QString::fromLatin1(n.mascara);
            EXPECT_EQ(c.FormataValorUnitario(n.valor), QString::fromLatin1(n.esperado));
        } else {
            c.CasasDecimais().DefineqCom(n.casas);
            c.CasasDecimais().MaskqCom = QString::fromLatin1(n.mascara);
            EXPECT_EQ(c.FormataQuantidade(n.forcar, n.valor), QString::fromLatin1(n.esperado));
        }
    }
}

TEST(ComponenteImpressao, ThePdfFileNameIsCheckedAndItsFolderCreated) {
    TZxDFeReport c;
    try {
        TDFeReportFortes::AjustaFiltroPDF(c, QStringLiteral("   "));
        FAIL();
    } catch (const EZxDFeException& e) {
        EXPECT_STREQ(e.what(), "Erro ao gerar PDF. Arquivo não informado");
    }
    // A bare file name is placed in the program's folder, while a name that already has a folder
    // comes back unchanged.
    EXPECT_EQ(TDFeReportFortes::AjustaFiltroPDF(c, QStringLiteral("nota.pdf")),
              TZxDFeReport::PastaPrograma() + QStringLiteral("nota.pdf"));
    QTemporaryDir dir;
    // Neither a nor b exists yet, so the call has to create both levels.
    const QString nome = dir.path() + QStringLiteral("/a/b/nota.pdf");
    EXPECT_EQ(TDFeReportFortes::AjustaFiltroPDF(c, nome), nome);
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/a/b")).exists());
}

TEST(ComponenteImpressao, ALogoThatIsNoImageLeavesTheImageEmpty) {
    report::Element imagem = report::Element::imageOf(QStringLiteral("logo"), {0, 0, 10, 10});
    EXPECT_FALSE(TDFeReportFortes::CarregaLogo(imagem, QStringLiteral("não é imagem")));
    EXPECT_FALSE(imagem.image);
    EXPECT_FALSE(TDFeReportFortes::CarregaLogo(imagem, QStringLiteral("  ")));
}

struct CasoFormato {
    QString obtido;
    const char* esperado;
};

TEST(ComponenteImpressao, DocumentsPostcodesPhonesAndDatesPrintPunctuated) {
    // Phones are told apart after punctuation, a leading zero and the country code 55 are dealt
    // with. "5533334444" has ten digits, so its 55 is an area code and stays, whereas in
    // "5541999998888" it is dropped. Numbers starting with 0800 or 0300 keep their zero. An empty
    // document or a null date prints as nothing.
    const CasoFormato casos[] = {
        {FormataCNPJCPF("76543210000155"), "76.543.210/0001-55"},
        {FormataCNPJCPF("12345678909"), "123.456.789-09"},
        {FormataCNPJCPF(""), ""},
        {FormataCEP(1001000), "01001-000"},
        {FormataFone("4133334444"), "(41)3333-4444"},
        {FormataFone("41999998888"), "(41)99999-8888"},
        {FormataFone("04133334444"), "(41)3333-4444"},
        {FormataFone("+55 (41) 3333-4444"), "(41)3333-4444"},
        {FormataFone("5541999998888"), "(41)99999-8888"},
        {FormataFone("5533334444"), "(55)3333-4444"},
        {FormataFone("08007071234"), "0800 707 1234"},
        {FormataFone("0300 313 4701"), "0300 313 4701"},
        {FormataFone("33334444"), "3333-4444"},
        {FormataDataHora(CodificaDataHora(2024, 3, 5, 8, 1, 2)), "05/03/2024 08:01:02"},
        {FormataData(TDateTime()), ""},
        {FormataNumeroNF(1234), "000.001.234"},
        {FormataBR(-1234.565), "-1.234,57"},
    };
    for (const CasoFormato& c : casos) {
        EXPECT_EQ(c.obtido, QString::fromUtf8(c.esperado));
    }
}

}  // namespace
}  // namespace zx::fiscal
