// The e-mail signature: its RTF read and written back, an older row's RTF, bold on a selection
// only and the other styles disabled, the whole rich-text bar, and the picture copied beside
// the program.

#include "admin/admin_teste.h"
#include "admin/configuracoes/empresa_configuracoes.h"
#include "common/janelas_compartilhadas.h"
#include "common/texto_rtf.h"
#include "common/uglobal.h"
#include "forms/texto_rico.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx {
namespace assinatura_teste {

using test::Driver;

// An older row's signature, as the rich-text control of the first version saved it.
const char* const kRtfAntigo =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil "
    "Tahoma;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 Atenciosamente,\\par\r\n"
    "\\b\\f1\\fs24 Jo\\'e3o da Silva\\b0\\par\r\n\\i Vendas \\{SP\\}\\i0\\par\r\n}\r\n";

// The text of each block and, per fragment, "text:bold:italic:points:family".
QStringList descreve(const QTextDocument& d) {
    QStringList r;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        // A fragment is a run of text with one character format, so a block yields as many entries
        // as it has formats. A word made bold in the middle of a line splits that line into three.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList familias = f.fontFamilies().toStringList();
            r << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(it.fragment().text())
                     .arg(f.fontWeight() >= QFont::Bold)
                     .arg(f.fontItalic())
                     .arg(f.fontPointSize())
                     .arg(familias.value(0));
        }
        // Closes every block, including an empty one, so paragraph breaks count when two
        // descriptions are compared.
        r << QStringLiteral("|");
    }
    return r;
}

TEST(TextoRtf, AnOlderSignatureLoadsAndWhatTheEditorWritesReadsBackTheSame) {
    QTextDocument antigo;
    le_rtf(QString::fromLatin1(kRtfAntigo), antigo);
    EXPECT_EQ(antigo.toPlainText(), QStringLiteral("Atenciosamente,\nJoão da Silva\nVendas {SP}"));
    // RTF gives sizes in half points, so \fs20 reads as 10 and \fs24 as 12. The third line names
    // no font or size of its own: \b0 ends only the bold, and Tahoma 12 carries on from the second
    // line. The last \par closes its paragraph without adding an empty fourth one.
    EXPECT_EQ(descreve(antigo), (QStringList{QStringLiteral("Atenciosamente,:0:0:10:Arial"), QStringLiteral("|"),
                                             QStringLiteral("João da Silva:1:0:12:Tahoma"), QStringLiteral("|"),
                                             QStringLiteral("Vendas {SP}:0:1:12:Tahoma"), QStringLiteral("|")}));
    const QString escrito = escreve_rtf(antigo);
    EXPECT_TRUE(e_texto_rtf(escrito));
    // The accented letter goes out as a code page escape, keeping the stored text in the same form
    // as the older rows.
    EXPECT_TRUE(escrito.contains(QStringLiteral("Jo\\'e3o")));
    QTextDocument relido;
    le_rtf(escrito, relido);
    EXPECT_EQ(descreve(relido), descreve(antigo));
    // Writing the reread document must give the identical text, so repeated saves of an untouched
    // signature do not change it.
    EXPECT_EQ(escreve_rtf(relido), escrito);
    // Characters outside the code page survive as Unicode.
    QTextDocument grego;
    // Omega is not in code page 1252, the euro sign is, and the backslash introduces RTF commands
    // and must be escaped. Together they cover three different ways of writing a character.
    grego.setPlainText(QStringLiteral("Ω € \\"));
    QTextDocument volta;
    le_rtf(escreve_rtf(grego), volta);
    EXPECT_EQ(volta.toPlainText(), QStringLiteral("Ω € \\"));
}

// Per paragraph: "text:alignment:bulleted", alignment as l, c, r or j.
QStringList paragrafos(const QTextDocument& d) {
    QStringList r;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        // The mask removes the vertical flags, leaving only the horizontal alignment to be tested.
        // A block with none of the three flags below counts as left.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        const char* letra = (a & Qt::AlignHCenter) ? "c" : (a & Qt::AlignRight) ? "r" : (a & Qt::AlignJustify) ? "j" : "l";
        r << QStringLiteral("%1:%2:%3").arg(b.text(), QLatin1String(letra)).arg(b.textList() != nullptr);
    }
    return r;
}

TEST(TextoRtf, AlignmentsAndBulletsAsRichEditWritesThemLoadAndReadBack) {
    const char* const rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n\\viewkind4\\uc1"
        "\\pard\\qc\\f0\\fs20 Centro\\par\r\n\\pard\\qr Direita\\par\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200 Um\\par\r\n"
        "{\\pntext\\f1\\'B7\\tab}Dois\\par\r\n\\pard\\qj Fim\\par\r\n}\r\n";
    QTextDocument d;
    // \pard resets the paragraph, so each alignment ends where the next \pard begins. "Dois" has
    // no \pard of its own and stays in the list that "Um" started. The \pntext groups hold a
    // bullet for readers that do not know lists, and it must not end up in the text.
    le_rtf(QString::fromLatin1(rtf), d);
    const QStringList lidos = paragrafos(d);
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("Centro:c:0"), QStringLiteral("Direita:r:0"), QStringLiteral("Um:l:1"),
                                  QStringLiteral("Dois:l:1"), QStringLiteral("Fim:j:0")}));
    // Both bullets are one list.
    EXPECT_EQ(d.findBlockByNumber(2).textList(), d.findBlockByNumber(3).textList());
    const QString escrito = escreve_rtf(d);
    QTextDocument relido;
    le_rtf(escrito, relido);
    EXPECT_EQ(paragrafos(relido), lidos) << escrito.toStdString();
    EXPECT_EQ(relido.toPlainText(), QStringLiteral("Centro\nDireita\nUm\nDois\nFim"));
    EXPECT_EQ(escreve_rtf(relido), escrito);
}

// Saves and restores the global diretorio_programa around each test, because the picture test
// points it at a temporary folder. The other helpers open the e-mail page and read the saved
// signature back from the database.
class AssinaturaTest : public test::ConfiguracoesEmpresaTest {
protected:
    void SetUp() override {
        test::ConfiguracoesEmpresaTest::SetUp();
        programa_ = diretorio_programa;
    }
    void TearDown() override {
        diretorio_programa = programa_;
        test::ConfiguracoesEmpresaTest::TearDown();
    }
    // The signature the save stored, read back.
    void leAssinaturaGravada(QTextDocument& lido) {
        // The result comes back through the parameter because ASSERT macros need a function
        // returning void. A failed ASSERT leaves only this helper, so callers check
        // HasFatalFailure before they use the document.
        const QString gravado = coluna("TEXTO_ASS_EMAIL");
        ASSERT_TRUE(e_texto_rtf(gravado)) << gravado.toStdString();
        le_rtf(gravado, lido);
    }
    static void mostraEmail(QDialog* j) {
        auto* pc = j->findChild<QTabWidget*>(QStringLiteral("pc"));
        pc->setCurrentWidget(j->findChild<QWidget*>(QStringLiteral("tsemail")));
    }
    QString programa_;
};

TEST_F(AssinaturaTest, BoldOnASelectionTouchesOnlyThatWordAndIsSavedAsRtf) {
    // The RTF contains an apostrophe in \'e3, which would end the SQL literal early, so each one
    // is doubled before the text is put into the statement.
    executa((QStringLiteral("UPDATE CAD_EMPRESA SET TEXTO_ASS_EMAIL = '") +
             QString::fromLatin1(kRtfAntigo).replace(QLatin1Char('\''), QStringLiteral("''")) +
             QStringLiteral("' WHERE CADASTRO = 1"))
                .toStdString());
    {
        // The window lives only inside this block, so it is closed before the column is read back.
        auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
        Driver d(j.get());
        mostraEmail(j.get());
        auto* editor = d.controle<QTextEdit>(QStringLiteral("metexto"));
        ASSERT_EQ(editor->toPlainText(), QStringLiteral("Atenciosamente,\nJoão da Silva\nVendas {SP}"));
        editor->setFocus();
        QTextCursor c(editor->document());
        // Moving two characters without the anchor skips "At", and six more with the anchor kept
        // select "encios".
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 2);
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 6);  // "enciosa"[0..6)
        editor->setTextCursor(c);
        d.clica(QStringLiteral("btnnegrito"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    QTextDocument lido;
    leAssinaturaGravada(lido);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList partes = descreve(lido);
    // The selection cuts the first line into "At", "encios" and "amente,". Only the middle piece
    // turns bold, and all three keep the size and font they were loaded with.
    EXPECT_EQ(partes.value(0), QStringLiteral("At:0:0:10:Arial"));
    EXPECT_EQ(partes.value(1), QStringLiteral("encios:1:0:10:Arial"));
    EXPECT_EQ(partes.value(2), QStringLiteral("amente,:0:0:10:Arial"));
    EXPECT_TRUE(partes.contains(QStringLiteral("Vendas {SP}:0:1:12:Tahoma")));
}

// The whole bar, as the e-mail window has it: italic, underline, alignment and bullets go to
// the selection and survive the RTF the signature is stored in.
TEST(BarraTextoRico, ItalicUnderlineAlignmentAndBulletsGoToTheSelectionAndReadBackFromRtf) {
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* editor = new QTextEdit;
    editor->setObjectName(QStringLiteral("metexto"));
    // The bar is built with default options and works here without the settings window or the
    // database. Those options leave italic, underline, alignment and bullets usable, unlike on the
    // signature page.
    layout->addWidget(new forms::BarraTextoRico(editor, forms::OpcoesTextoRico{}));
    layout->addWidget(editor);
    janela.show();
    Driver d(&janela);
    editor->setFocus();
    editor->setPlainText(QStringLiteral("Atenciosamente,\nMaria\nVendas"));
    QTextCursor c(editor->document());
    c.movePosition(QTextCursor::NextBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);  // "Maria"
    editor->setTextCursor(c);
    d.clica(QStringLiteral("btnitalico"));
    d.clica(QStringLiteral("btnsublinhado"));
    // Italic and underline apply to the selected characters, while alignment applies to the whole
    // paragraph that holds them.
    d.clica(QStringLiteral("btnalinhamento_centro"));
    EXPECT_TRUE(d.controle<QToolButton>(QStringLiteral("btnalinhamento_centro"))->isChecked());
    EXPECT_FALSE(d.controle<QToolButton>(QStringLiteral("btnalinhamento_esquerda"))->isChecked());
    // Bullets on the last two paragraphs, then off on the second again.
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
    d.clica(QStringLiteral("btnmarcador"));
    // A new cursor drops the selection and stands in "Maria" alone. The bar must show the bullet
    // of that paragraph as pressed, and the next click then removes it there while "Vendas" keeps
    // its own.
    c = QTextCursor(editor->document()->findBlockByNumber(1));
    editor->setTextCursor(c);
    EXPECT_TRUE(d.controle<QToolButton>(QStringLiteral("btnmarcador"))->isChecked());
    d.clica(QStringLiteral("btnmarcador"));
    c = QTextCursor(editor->document()->findBlockByNumber(2));
    c.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(c);
    // Nothing is selected now; the alignment goes to the paragraph where the cursor stands.
    d.clica(QStringLiteral("btnalinhamento_direita"));

    QTextDocument lido;
    le_rtf(escreve_rtf(*editor->document()), lido);
    EXPECT_EQ(paragrafos(lido),
              (QStringList{QStringLiteral("Atenciosamente,:l:0"), QStringLiteral("Maria:c:0"),
                           QStringLiteral("Vendas:r:1")}));
    const QTextCharFormat maria = lido.findBlockByNumber(1).begin().fragment().charFormat();
    EXPECT_TRUE(maria.fontItalic());
    EXPECT_TRUE(maria.fontUnderline());
    // The first paragraph was never selected, so it must come back without either style.
    const QTextCharFormat primeira = lido.begin().begin().fragment().charFormat();
    EXPECT_FALSE(primeira.fontItalic());
    EXPECT_FALSE(primeira.fontUnderline());
}

// Of the signature's tools only the font, the size and bold work; the others are disabled, and
// an older signature keeps its italic and alignment through a save.
TEST_F(AssinaturaTest, OnlyFontSizeAndBoldCanBeUsedOnTheSignature) {
    const char* const rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n\\viewkind4\\uc1"
        "\\pard\\qc\\f0\\fs20 Maria\\par\r\n\\pard\\i Vendas\\i0\\par\r\n}\r\n";
    // This RTF has no apostrophes, so it can go into the SQL literal as it is.
    executa((QStringLiteral("UPDATE CAD_EMPRESA SET TEXTO_ASS_EMAIL = '") +
             QString::fromLatin1(rtf) + QStringLiteral("' WHERE CADASTRO = 1"))
                .toStdString());
    {
        auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
        Driver d(j.get());
        mostraEmail(j.get());
        const std::pair<const char*, bool> ferramentas[] = {{"cbfonte", true},
                                                            {"setamanho", true},
                                                            {"btnnegrito", true},
                                                            {"btnitalico", false},
                                                            {"btnsublinhado", false},
                                                            {"btnalinhamento_esquerda", false},
                                                            {"btnalinhamento_centro", false},
                                                            {"btnalinhamento_direita", false},
                                                            {"btnmarcador", false}};
        for (const auto& [nome, habilitado] : ferramentas) {
            EXPECT_EQ(d.habilitado(QString::fromLatin1(nome)), habilitado) << nome;
        }
        auto* editor = d.controle<QTextEdit>(QStringLiteral("metexto"));
        editor->setFocus();
        QTextCursor c(editor->document());
        // The new cursor starts at position zero with its anchor there, so moving to the end
        // selects the whole signature.
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        editor->setTextCursor(c);
        // These clicks land on disabled tools and must change nothing. Had one worked, the saved
        // alignment, bullets or formats compared below would differ.
        for (const char* nome :
             {"btnitalico", "btnsublinhado", "btnalinhamento_direita", "btnmarcador"}) {
            d.clica(QString::fromLatin1(nome));
        }
        d.clica(QStringLiteral("btnnegrito"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    QTextDocument lido;
    leAssinaturaGravada(lido);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(paragrafos(lido),
              (QStringList{QStringLiteral("Maria:c:0"), QStringLiteral("Vendas:l:0")}));
    // Bold reaches both lines because both were selected. The italic of "Vendas" and the centring
    // of "Maria" come from the older row and survive the save.
    EXPECT_EQ(descreve(lido),
              (QStringList{QStringLiteral("Maria:1:0:10:Arial"), QStringLiteral("|"),
                           QStringLiteral("Vendas:1:1:10:Arial"), QStringLiteral("|")}));
}

TEST_F(AssinaturaTest, TheChosenPictureIsCopiedBesideTheProgramAndAMissingOneLeavesAnEmptyFrame) {
    QTemporaryDir origem, programa;
    // The copy goes under the program folder, so the global is redirected before the window opens;
    // TearDown restores it.
    diretorio_programa = programa.path();
    const QString escolhida = origem.filePath(QStringLiteral("logo.png"));
    QImage imagem(10, 10, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(escolhida));
    QString filtro;
    admin::escolhe_imagem = [&](QWidget*, const QString& f) {
        filtro = f;
        return escolhida;
    };
    executa("UPDATE CAD_EMPRESA SET IMAGEM_ASS_EMAIL = '/nao/existe/figura.png' WHERE CADASTRO = 1");
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    Driver d(j.get());
    mostraEmail(j.get());
    // The row names a picture that does not exist. The window still opens, and the frame is simply
    // left without an image.
    EXPECT_TRUE(d.controle<QLabel>(QStringLiteral("dbimagem_ass_email"))->pixmap().isNull());
    d.clica(QStringLiteral("sbincluir_imagem_ass_email"));
    EXPECT_EQ(filtro, QStringLiteral("Bitmaps (*.bmp)|*.bmp|JPEG (*.jpeg)|*.jpeg|JPG (*.jpg)|*.jpg|PNG (*.png)|*.png"));
    const QString copia = programa.filePath(QStringLiteral("Picture/logo.png"));
    EXPECT_TRUE(QFileInfo::exists(copia));
    EXPECT_FALSE(d.controle<QLabel>(QStringLiteral("dbimagem_ass_email"))->pixmap().isNull());
    d.clica(QStringLiteral("btngravar"));
    // The column keeps the path of the copy under Picture, not that of the chosen file, so the
    // signature no longer depends on the original staying where it was.
    EXPECT_EQ(coluna("IMAGEM_ASS_EMAIL"), copia);
}

}  // namespace assinatura_teste
}  // namespace zx
