// Template lines become printed lines: fields filled by kind, control lines as ESC/P codes,
// the half or full page completed, and a job past the value list stopped with a message.

#include "common/impressao_dos.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "support/scripted_messages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx {
namespace {

// One template line, the text given to value position 1, and the line expected in print.
struct CasoLinha {
    const char* linha;
    const char* valor;
    const char* impresso;
};

// The shape of the blanks decides the kind. A final dot makes an integer and counts in the width:
// ______. is 7 wide, so 42 gets five blanks before it. Decimal fields print in Brazilian form
// whatever the template shows, and a zero or empty number prints blank. Two-digit years are
// completed, 24 to 2024 and 95 to 1995. Plain text is left-aligned and cut or padded to its width.
const CasoLinha kCasosLinha[] = {
    {"Total______. ", "42", "Total     42 "},
    {"__,___.__ ", "1234,5", " 1.234,50 "},
    {"__,___.__ ", "1.234,5", " 1.234,50 "},
    {"__,___.__ ", "0", "          "},
    {"__,___.__ ", "", "          "},
    {"__/__/____ ", "05/03/24", "05/03/2024 "},
    {"__/__/____ ", "05/03/95", "05/03/1995 "},
    {"__/__/____ ", "", "           "},
    {"Nome: ______", "MARIA DA SILVA", "Nome: MARIA "},
    {"Nome: ______|", "ANA", "Nome: ANA   |"},
    {"Qt ___.", "0", "Qt     "},
    {"Valor ____.__", "7,5", "Valor    7,50"},
};

class ImpressaoDosTest : public ::testing::Test {
protected:
    void SetUp() override {
        limpa_campos_impressao_dos();
        // Despite its name, this is the position of the next value to be consumed: it starts at 1
        // and moves on by one for each field filled.
        primeira_pagina_impressao = 1;
        controle_impressao_dos = 0;
        arquivo = dir.filePath(QStringLiteral("lpt1.txt"));
    }
    QByteArray impresso() {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir;
    QString arquivo;
};

TEST_F(ImpressaoDosTest, FillsEachFieldByItsKind) {
    for (const CasoLinha& c : kCasosLinha) {
        SCOPED_TRACE(c.linha);
        // Without this reset the second case would read position 2, which was never filled.
        limpa_campos_impressao_dos();
        primeira_pagina_impressao = 1;
        define_valor_impressao_dos(1, QString::fromUtf8(c.valor));
        EXPECT_EQ(preenche_linha_modelo_dos(QString::fromUtf8(c.linha)),
                  QString::fromUtf8(c.impresso));
        EXPECT_EQ(primeira_pagina_impressao, 2);
    }
}

// The last 14 blanks are the separator, the 8 characters of the date, another separator and the 4
// of the final text.
TEST_F(ImpressaoDosTest, FieldsTakeTheValuesInOrderAndUnfilledOnesPrintBlank) {
    define_valor_impressao_dos(1, QStringLiteral("ABC"));
    define_valor_impressao_dos(2, QStringLiteral("3"));
    // The third position was never filled: its integer and date fields print as blanks.
    EXPECT_EQ(preenche_linha_modelo_dos(QStringLiteral("____ ___. __/__/__ ____")),
              QStringLiteral("ABC     3") + QString(14, u' '));
    EXPECT_EQ(primeira_pagina_impressao, 5);
}

TEST_F(ImpressaoDosTest, ControlLinesWriteEscpCodesAndRepeatLinesCount) {
    define_valor_impressao_dos(1, QStringLiteral("PEDRO"));
    {
        ArquivoImpressaoDos f(arquivo);
        // Codes go out without a line end, #99 and the repeat marks write nothing, and the empty
        // template line still prints as an empty line.
        for (const char* l : {"#15", "#18", "#4", "#5", "#27", "#28", "#99 comentario", "<repete>",
                              "", "Cliente: _____", "<repete>"}) {
            imprime_linha_modelo_dos(f, QString::fromLatin1(l));
        }
        f.fecha();
    }
    // The literal is split after each \x1B because 0, 2, E and F are hex digits and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(impresso(), QByteArray("\x0F\x12\x1B"
                                     "0\x1B"
                                     "2\x1B"
                                     "E\x1B"
                                     "F\r\nCliente: PEDRO\r\n"));
    // Both counters went up once for each of the two repeat lines.
    EXPECT_EQ(controle_impressao_dos, 2);
    EXPECT_EQ(contador_repeticao_dos, 2);
}

// Below a limit, the blank lines are the limit less the printed lines plus one: 33 - 10 + 1 = 24
// for the half page, and 66 - 40 + 1 = 27 once the half is passed. Exactly on a limit, or beyond
// the full page, none are written.
TEST_F(ImpressaoDosTest, CompletesTheHalfOrTheFullPage) {
    struct Caso {
        int impressas, meia, inteira, brancas;
    } const casos[] = {{10, 33, 66, 24}, {33, 33, 66, 0}, {40, 33, 66, 27}, {66, 33, 66, 0},
                       {70, 33, 66, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.impressas);
        contador_linhas_impressao = c.impressas;
        // Opening the same path again starts the file over, so the count belongs to this case
        // alone.
        ArquivoImpressaoDos f(arquivo);
        completa_pagina_dos(f, c.meia, c.inteira);
        f.fecha();
        EXPECT_EQ(impresso().count("\r\n"), c.brancas);
        // The blank lines are not added to the counter.
        EXPECT_EQ(contador_linhas_impressao, c.impressas);
    }
}

TEST_F(ImpressaoDosTest, AJobPastTheValueListStopsWithAMessageAndWritesNothingMore) {
    test::messages().shown.clear();
    EXPECT_THROW(define_valor_impressao_dos(kMaximoValoresImpressaoDos + 1, QStringLiteral("x")),
                 Abort);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_TRUE(test::messages().shown[0].text.contains(QStringLiteral("20000")));

    // Moves straight to the last position: the first line uses it up, and the second asks for one
    // that does not exist.
    primeira_pagina_impressao = kMaximoValoresImpressaoDos;
    define_valor_impressao_dos(kMaximoValoresImpressaoDos, QStringLiteral("ULTIMO"));
    ArquivoImpressaoDos f(arquivo);
    imprime_linha_modelo_dos(f, QStringLiteral("______"));
    EXPECT_THROW(imprime_linha_modelo_dos(f, QStringLiteral("X ______")), Abort);
    f.fecha();
    // The fixed X of the second line is missing too: the line is filled completely before anything
    // is written.
    EXPECT_EQ(impresso(), QByteArray("ULTIMO\r\n"));
}

// The text is refused when the template is filled, not when the value is defined, since the kind
// of field is unknown until then.
TEST_F(ImpressaoDosTest, ANumberFieldWithTextStopsThePrint) {
    define_valor_impressao_dos(1, QStringLiteral("doze"));
    test::messages().shown.clear();
    EXPECT_THROW(preenche_linha_modelo_dos(QStringLiteral("___.")), Abort);
    EXPECT_EQ(test::messages().shown.size(), 1u);
}

TEST_F(ImpressaoDosTest, CompletionByTheCallersCountLeavesTheDialogsAnswerAlone) {
    contador_linhas_impressao = 2;
    ArquivoImpressaoDos f(arquivo);
    // The last argument replaces the global count: 33 - 30 + 1 = 4 lines, where the global 2 would
    // have given 32.
    completa_pagina_dos(f, 33, 66, 30);
    f.fecha();
    EXPECT_EQ(impresso(), QByteArray(" \r\n").repeated(4));
    EXPECT_EQ(contador_linhas_impressao, 2);
}

// The documents' own mode keeps the template's WIN1252 bytes and hands the document over whole
// on close (after what the file holds, when asked); the reports' mode still drops accents.
TEST_F(ImpressaoDosTest, TheDocumentModeKeepsWin1252AndSendsOnlyWhenClosed) {
    struct Caso {
        SaidaDos saida;
        bool acrescenta;
        const char* esperado;
    } const casos[] = {
        {SaidaDos::Win1252, false, "\x0F" "Ma\xe7\xe3 \xe9\r\n"},
        {SaidaDos::Win1252, true, "ANTES\r\n\x0F" "Ma\xe7\xe3 \xe9\r\n"},
        {SaidaDos::Ascii, false, "\x0F" "Maca e\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        {
            // Earlier content shows whether closing replaces the file or adds to it, and that a
            // document leaves it untouched until then.
            QFile antes(arquivo);
            ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
            antes.write("ANTES\r\n");
        }
        ArquivoImpressaoDos f(arquivo, c.saida, c.acrescenta);
        imprime_linha_modelo_dos(f, QStringLiteral("#15"));
        f.escreveLinha(QStringLiteral("Maçã é"));
        if (c.saida == SaidaDos::Win1252) {
            // Control codes flush the reports' output at once, never a document's.
            EXPECT_EQ(impresso(), QByteArray("ANTES\r\n"));
        }
        f.fecha();
        EXPECT_EQ(impresso(), QByteArray(c.esperado));
    }
    // Dropped unclosed (an error midway), nothing of the document is sent.
    QFile::remove(arquivo);
    {
        ArquivoImpressaoDos f(arquivo, SaidaDos::Win1252);
        f.escreveLinha(QStringLiteral("METADE"));
    }
    // Not even an empty file may appear, since the path is first touched when the document is
    // closed.
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(ImpressaoDosTest, ANameWithAFolderOrEndingInTxtIsAFileAnyOtherAQueue) {
    struct Caso {
        const char* destino;
        bool arquivo;
    } const casos[] = {{"LPT1", false},         {"EPSON_LX300", false}, {"saida.TXT", true},
                       {"saida.txt", true},     {"/dev/usb/lp0", true}, {"dir/saida.prn", true},
                       {"saida.txt.bak", false}};
    // The ending counts in either letter case and must be the very last part, so saida.txt.bak is
    // a queue. A slash is enough by itself, whatever the extension.
    for (const Caso& c : casos) {
        EXPECT_EQ(destino_dos_e_arquivo(QString::fromLatin1(c.destino)), c.arquivo) << c.destino;
    }
}

}  // namespace
}  // namespace zx
