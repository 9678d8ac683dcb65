// The inventory register book: the opening term, the item pages and the closing term numbered
// as one book, the terms stating its number of pages, the grouped layout with its titles and
// totals, the text-mode layout, and the destination dialog's answers, read back from the PDF.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "stock/fixture_inventario.h"
#include "stock/telas_estoque.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zx::test {
namespace {

// Stores an inventory made in memory, prints it through the book's option window and checks the
// text drawn from the resulting PDF. Tests build the data with inventario(), save it with
// guardaInventario and call imprime(), which answers the destination dialog; pagina() and
// paginas() then read the file at pdf_, and tem() and conta() match patterns in its text.
// Inventory number 3 ties the steps together, as the stored number and as the global
// numero_documento that the window opens with. The last two tests work the dialog themselves, to
// preview or to leave, and expect no PDF.
class LivroInventarioTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // The base SetUp may have failed or skipped the test, and what follows needs its database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_estoque();
        preparaEmpresaFiscal(banco());
        // Fills the company row that the call above has to have stored. The responsible person's
        // name set here is looked for in the opening term.
        executa("UPDATE CAD_EMPRESA SET REGISTRO_JUNTA = '41200012345', NOME_RESPONSAVEL = 'JOAO SOCIO', "
                "CPF_RESPONSAVEL = '529.982.247-25' WHERE CADASTRO = 1");
        ASSERT_TRUE(pasta_.isValid());
        pdf_ = pasta_.filePath(QStringLiteral("livro.pdf"));
        forms::impressora_relatorios = {};
        // Sends what goes to the printer to this file. Its absence is also the proof, in the last
        // tests, that nothing was printed.
        forms::impressora_relatorios.outputFile = pdf_;
    }
    void TearDown() override {
        // Global state: the path would point into a folder already removed, and the number to an
        // inventory of this test.
        forms::impressora_relatorios = {};
        numero_documento = 0;
        JanelaTest::TearDown();
    }

    // `n` products of one unit at 1,00, described so that they list in code order.
    static Inventario inventario(int n, int livro) {
        Inventario inv;
        // The same 3 that imprime() and the preview tests put in numero_documento; changing one
        // without the others would open another inventory.
        inv.numero = 3;
        inv.livro = livro;
        inv.inicial = QDate(2024, 1, 1);
        inv.final = QDate(2024, 12, 31);
        for (int i = 1; i <= n; ++i) {
            ProdutoInventario p;
            p.codigo = i;
            // Padded to four digits because the book lists by description: "ITEM 0002" comes
            // before "ITEM 0010", while unpadded "ITEM 10" would come before "ITEM 2".
            p.descricao = QStringLiteral("ITEM %1").arg(i, 4, 10, QLatin1Char('0'));
            // Quantity 1 at cost 1, so that both totals of the book equal the number of lines.
            inv.linhas.emplace_back(p, 1, 1);
        }
        return inv;
    }

    // The book printed (to the PDF) through the window, with the grouping and text mode given.
    QStringList imprime(bool agrupado, bool modo_texto) {
        numero_documento = 3;
        auto janela = criaTela(QStringLiteral("frmmov_inventario_opcao_impressao"));
        janela->show();
        Driver d(janela.get());
        // The listing by product is already chosen when the window opens, so only the grouped one
        // needs a click.
        if (agrupado) {
            d.clica(QStringLiteral("rbgrupo_subgrupo_produto"));
        }
        // Returns the names of the windows that the click opened, in order, which lets a test
        // check that no other came up.
        return comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[modo_texto](Driver& destino) {
                              if (modo_texto) {
                                  destino.clica(QStringLiteral("cbdos"));
                              }
                              destino.clica(QStringLiteral("rbImpressora"));
                              destino.clica(QStringLiteral("btnok"));
                          }});
    }

    // Pages count from 1, so page 1 is the opening term and page 2 the first item page.
    QString pagina(int n) const { return report::testing::pdfText(pdf_, n); }
    int paginas() const { return report::testing::pdfInfo(pdf_, QStringLiteral("Pages")).toInt(); }

    // For titles whose letters or words may come out of the PDF spaced or broken over lines: both
    // are compared as one run of characters.
    static QString semEspacos(QString t) { return t.remove(QRegularExpression(QStringLiteral(R"(\s)"))); }
    static bool tem(const QString& texto, const QString& padrao) {
        // With the multiline option ^ and $ match at each line of the page, not just at its two
        // ends.
        return QRegularExpression(padrao, QRegularExpression::MultilineOption).match(texto).hasMatch();
    }
    // Counts the matches, for checks where a title or total that is printed twice would be as
    // wrong as one left out.
    static int conta(const QString& texto, const QString& padrao) {
        int n = 0;
        auto it = QRegularExpression(padrao, QRegularExpression::MultilineOption).globalMatch(texto);
        while (it.hasNext()) {
            it.next();
            ++n;
        }
        return n;
    }

    QTemporaryDir pasta_;
    QString pdf_;
};

TEST_F(LivroInventarioTest, SheetsRunThroughTheTermsAndTheTermsStateTheLastSheet) {
    // 150 lines fill three A4 item pages.
    guardaInventario(banco(), inventario(150, 7));
    // One name in the list: the destination dialog opened and no preview followed it.
    EXPECT_EQ(imprime(false, false), QStringList{QStringLiteral("frmDestino")});
    // 1 opening term + 3 item pages + 1 closing term. Being an assertion, it stops the test before
    // it reads a page that does not exist.
    ASSERT_EQ(paginas(), 5);

    const QString abertura = pagina(1);
    EXPECT_TRUE(semEspacos(abertura).contains(QStringLiteral("REGISTRODEINVENTARIOTERMODEABERTURA")))
        << abertura.toStdString();
    // The opening term pads its sheet number to four digits; the item pages and the closing term
    // are matched with theirs unpadded.
    EXPECT_TRUE(tem(abertura, QStringLiteral(R"(Folha\.:\s+0001)"))) << abertura.toStdString();
    EXPECT_TRUE(tem(abertura, QStringLiteral(R"(Nº Livro\.:\s+7\b)"))) << abertura.toStdString();
    // The first sheet already states the total of 5, so the number of item pages has to be known
    // before the opening term is printed.
    EXPECT_TRUE(abertura.contains(QStringLiteral("Contem este livro nr. 0007, 0005 folhas, numeradas eletronicamente")))
        << abertura.toStdString();
    EXPECT_TRUE(abertura.contains(QStringLiteral("e seguidamente do nr. 0001 ao nr. 0005 e servira para os lancamentos")))
        << abertura.toStdString();
    // The opening term is dated with the inventory's first day, the closing term with its last.
    EXPECT_TRUE(abertura.contains(QStringLiteral("CURITIBA, 1 de Janeiro de 2024"))) << abertura.toStdString();
    EXPECT_TRUE(abertura.contains(QStringLiteral("01/01/2024 à 31/12/2024"))) << abertura.toStdString();
    EXPECT_TRUE(abertura.contains(QStringLiteral("RUA DAS FLORES, 100"))) << abertura.toStdString();
    EXPECT_TRUE(abertura.contains(QStringLiteral("MARIA CONTADORA"))) << abertura.toStdString();
    EXPECT_TRUE(abertura.contains(QStringLiteral("JOAO SOCIO"))) << abertura.toStdString();

    // The item pages take up the numbering after the opening term, so the first of them is sheet 2
    // and not 1.
    for (int folha = 2; folha <= 4; ++folha) {
        SCOPED_TRACE(folha);
        const QString p = pagina(folha);
        EXPECT_TRUE(p.contains(QStringLiteral("REGISTRO DE INVENTARIO"))) << p.toStdString();
        // The \b ends the number, so that sheet 2 can't be satisfied by a 20 or a 25.
        EXPECT_TRUE(tem(p, QStringLiteral(R"(Nº Livro\.:\s+7\s+Folha\.:\s+%1\b)").arg(folha))) << p.toStdString();
        // A page showing the book number as 0, or with leading zeros, would match here.
        EXPECT_FALSE(tem(p, QStringLiteral(R"(Nº Livro\.:\s+0)"))) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("Este relatorio foi emitido por processamento eletronico de dados por "
                                              "COMERCIAL ESTRELA LTDA")))
            << p.toStdString();
    }
    EXPECT_TRUE(pagina(2).contains(QStringLiteral("ITEM 0001")));
    // The grand total stands on the last item page: 150 lines of quantity 1 at 1,00 give 150,000
    // and 150,00. The dots between the letters are printed, hence escaped.
    EXPECT_TRUE(tem(pagina(4), QStringLiteral(R"(150 Produtos\s+T\.O\.T\.A\.L\.\s+G\.E\.R\.A\.L\. ==>\s+150,000\s+150,00)")))
        << pagina(4).toStdString();

    const QString encerramento = pagina(5);
    EXPECT_TRUE(semEspacos(encerramento).contains(QStringLiteral("REGISTRODEINVENTARIOTERMODEENCERRAMENTO")))
        << encerramento.toStdString();
    // The closing term's own sheet equals the total that both terms state.
    EXPECT_TRUE(tem(encerramento, QStringLiteral(R"(Folha\.:\s+5\b)"))) << encerramento.toStdString();
    EXPECT_TRUE(encerramento.contains(QStringLiteral("Contem este livro nr. 0007, 0005 folhas"))) << encerramento.toStdString();
    EXPECT_TRUE(encerramento.contains(QStringLiteral("CURITIBA, 31 de Dezembro de 2024"))) << encerramento.toStdString();
}

// The shortest book: 1 + 1 + 1 sheets, with the stated total following the real number of pages
// instead of a fixed one.
TEST_F(LivroInventarioTest, ABookOfOnePageHasThreeSheets) {
    guardaInventario(banco(), inventario(2, 1));
    imprime(false, false);
    ASSERT_EQ(paginas(), 3);
    EXPECT_TRUE(pagina(1).contains(QStringLiteral("Contem este livro nr. 0001, 0003 folhas")));
    EXPECT_TRUE(tem(pagina(2), QStringLiteral(R"(Folha\.:\s+2\b)")));
    EXPECT_TRUE(tem(pagina(3), QStringLiteral(R"(Folha\.:\s+3\b)")));
}

// With no lines the item page is still printed, carrying a total of zero, so the book keeps its
// three sheets and its numbering.
TEST_F(LivroInventarioTest, AnInventoryWithoutLinesPrintsItsTermsAndAnEmptyPage) {
    guardaInventario(banco(), inventario(0, 4));
    imprime(false, false);
    ASSERT_EQ(paginas(), 3);
    EXPECT_TRUE(pagina(1).contains(QStringLiteral("Contem este livro nr. 0004, 0003 folhas")));
    EXPECT_TRUE(tem(pagina(2), QStringLiteral(R"(0 Produtos\s+T\.O\.T\.A\.L\.\s+G\.E\.R\.A\.L\. ==>\s+0,000\s+0,00)")))
        << pagina(2).toStdString();
}

// Group 1 has two subgroups and one product has neither group nor subgroup, so the totals are
// checked at each level and for the ungrouped case.
TEST_F(LivroInventarioTest, TheGroupedLayoutTitlesAndTotalsEachGroupAndSubgroup) {
    Inventario inv = inventario(0, 1);
    // Worked totals: subgroup 10 has 2 x 1,50 + 1 x 4,00 = 7,00 for 3 units; subgroup 11 has 3 x
    // 2,00 = 6,00 for 3 units; group 1 adds them to 13,00 for 6. The last product stands apart
    // with 5 x 1,00 = 5,00.
    const struct {
        int codigo;
        const char* descricao;
        int grupo, subgrupo;
        double quantidade, custo;
    } produtos[] = {
        {11, "ARRUELA", 1, 10, 2, 1.5},
        {12, "BUCHA", 1, 10, 1, 4},
        {13, "CORREIA", 1, 11, 3, 2},
        {14, "SEM SUBGRUPO", 0, 0, 5, 1},
    };
    for (const auto& p : produtos) {
        ProdutoInventario produto;
        produto.codigo = p.codigo;
        produto.descricao = QString::fromLatin1(p.descricao);
        produto.grupo = p.grupo;
        produto.subgrupo = p.subgrupo;
        inv.linhas.emplace_back(produto, p.quantidade, p.custo);
    }
    guardaInventario(banco(), inv);
    imprime(true, false);
    ASSERT_EQ(paginas(), 3);
    const QString livro = pagina(2);
    SCOPED_TRACE(livro.toStdString());
    // Anchored to the whole line, so it counts the title (code and name) and not the total line,
    // which goes on after the name.
    EXPECT_EQ(conta(livro, QStringLiteral(R"(^\s*1\s+GRUPO 1\s*$)")), 1);
    EXPECT_EQ(conta(livro, QStringLiteral(R"(^\s*10\s+SUBGRUPO 10\s*$)")), 1);
    EXPECT_EQ(conta(livro, QStringLiteral(R"(^\s*11\s+SUBGRUPO 11\s*$)")), 1);
    EXPECT_EQ(conta(livro, QStringLiteral(R"(SUBGRUPO 10 ==>\s+3,000\s+7,00\s*$)")), 1);
    EXPECT_EQ(conta(livro, QStringLiteral(R"(SUBGRUPO 11 ==>\s+3,000\s+6,00\s*$)")), 1);
    // The \b keeps the pattern from starting inside "SUBGRUPO", where the G follows a letter.
    EXPECT_EQ(conta(livro, QStringLiteral(R"(\bGRUPO 1 ==>\s+6,000\s+13,00\s*$)")), 1);
    // Without a subgroup: under an empty group and subgroup, totalled on their own.
    EXPECT_EQ(conta(livro, QStringLiteral(R"(^\s*==>\s+5,000\s+5,00\s*$)")), 2);
    // The product without a group comes first in the book, ahead of the title of group 1.
    EXPECT_LT(livro.indexOf(QStringLiteral("SEM SUBGRUPO")), livro.indexOf(QStringLiteral("GRUPO 1")));
    // All four products, the ungrouped one included: 3 + 3 + 5 = 11 units and 7 + 6 + 5 = 18,00.
    EXPECT_TRUE(tem(livro, QStringLiteral(R"(4 Produtos\s+T\.O\.T\.A\.L\.\s+G\.E\.R\.A\.L\. ==>\s+11,000\s+18,00)")));
    // An item line: code, description, NCM, quantity, unit, unit value and total.
    EXPECT_TRUE(tem(livro, QStringLiteral(R"(^\s*11\s+ARRUELA\s+8471\.30\.12\s+2,000\s+UN\s+1,500\s+3,00\s*$)")));
}

// Text mode changes the paper, the header and the typeface, while the book keeps its terms and its
// numbering.
TEST_F(LivroInventarioTest, TheTextModeLayoutIsOnLetterPaperInTheCondensedFace) {
    guardaInventario(banco(), inventario(3, 2));
    imprime(false, true);
    ASSERT_EQ(paginas(), 3);
    // The size is in points, 72 to the inch: 612 x 792 is 8.5 x 11 inches, where A4 would be about
    // 595 x 842. Only the start is compared, since the tool may add the paper's name.
    EXPECT_TRUE(report::testing::pdfInfo(pdf_, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792")));
    const QString livro = pagina(2);
    EXPECT_TRUE(tem(livro, QStringLiteral(R"(Empresa\.:\s+COMERCIAL ESTRELA LTDA)"))) << livro.toStdString();
    EXPECT_TRUE(tem(livro, QStringLiteral(R"(Nº Livro:\s+2\s+Folha\.:\s+2\b)"))) << livro.toStdString();
    EXPECT_TRUE(livro.contains(QStringLiteral("----------"))) << livro.toStdString();
    // The font list covers the whole file, so the missing Sans face shows that the terms too, and
    // not just the items, use the fixed-width one.
    const QString fontes = report::testing::runTool(QStringLiteral("pdffonts"), {pdf_});
    EXPECT_TRUE(fontes.contains(QStringLiteral("LiberationMono"))) << fontes.toStdString();
    EXPECT_FALSE(fontes.contains(QStringLiteral("LiberationSans"))) << fontes.toStdString();
}

TEST_F(LivroInventarioTest, OnScreenTheTermsAndTheBookFollowOneAnother) {
    guardaInventario(banco(), inventario(150, 1));
    numero_documento = 3;
    auto janela = criaTela(QStringLiteral("frmmov_inventario_opcao_impressao"));
    janela->show();
    Driver d(janela.get());
    std::vector<int> folhas;
    // One function serves all three previews and notes each page count in the order of opening; it
    // runs inside comJanelas, while `folhas` is still alive.
    const auto previa = [&folhas](Driver& p) {
        auto* w = dynamic_cast<report::PreviewWindow*>(p.janela());
        ASSERT_NE(w, nullptr);
        folhas.push_back(w->pageCount());
    };
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                                           {[](Driver& destino) {
                                                destino.clica(QStringLiteral("rbVideo"));
                                                destino.clica(QStringLiteral("btnok"));
                                            },
                                            previa, previa, previa});
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio"),
                                    QStringLiteral("frmvisualizacao_relatorio"),
                                    QStringLiteral("frmvisualizacao_relatorio")}));
    // Three separate previews and not one of five pages: the opening term, the 150 lines on three
    // pages, the closing term.
    EXPECT_EQ(folhas, (std::vector<int>{1, 3, 1}));
    // The output path is set here as well, yet showing the book on screen must not write to it.
    EXPECT_FALSE(QFile::exists(pdf_));
}

// Cancelling has to stop the whole chain, both terms included, and leave the option window open
// for another try.
TEST_F(LivroInventarioTest, LeavingTheDestinationDialogPrintsNothingAndKeepsTheWindow) {
    guardaInventario(banco(), inventario(2, 1));
    numero_documento = 3;
    auto janela = criaTela(QStringLiteral("frmmov_inventario_opcao_impressao"));
    janela->show();
    Driver d(janela.get());
    EXPECT_EQ(d.focado(), QStringLiteral("btnimprimir"));
    // Read as a property, so the test needn't know the control's class. It is the default that
    // imprime() relies on when it clicks no grouping.
    EXPECT_TRUE(d.controle<QWidget>(QStringLiteral("rbproduto"))->property("checked").toBool());
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                                           {[](Driver& destino) { destino.clica(QStringLiteral("btnsair")); }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_TRUE(janela->isVisible());
}

}  // namespace
}  // namespace zx::test
