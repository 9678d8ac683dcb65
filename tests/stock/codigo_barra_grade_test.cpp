// Grade barcode labels: the sizes of one product's reference and colour, each printed as many
// times as typed, in rows of the label model through the recording report library; and the
// grade lookup that chooses them.

#include "forms/etiquetas.h"
#include "registrations/cadastro_teste.h"
#include "support/etiquetas_gravadas.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Seeds a company, a label model and the sizes of a product by SQL, opens the window, picks the
// grade in the real lookup and types quantities slot by slot. The calls recorded by
// EtiquetasGravadas and the messages shown are then compared with exact lists, so both the content
// and the order count. Reading either list also empties it, which is why a test reads the messages
// even when it does not compare them. Later tests cover the limits, the sixteen slots, the
// lookup's search, the shortcut keys and the rights.
const QString kTela = QStringLiteral("frmmov_emissao_codigo_barra_grade_produto");
// Expected in the message list of each print that gets past the field checks. A later refusal
// comes after it, as the second message.
const QString kPergunta = QStringLiteral("Confirmação: Desejas Realmente Imprimir as Etiquetas do Produto ?");

// Every test starts from company 1 with one label model, ROUPA, of two columns. Tests change
// COLUNA_ETIQUETA by SQL while the window is open, and the next print must follow the new value.
class CodigoBarraGradeTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // Name and CNPJ come back as the first two fields of a label call; the call that closes a
        // row carries only the CNPJ.
        executa("UPDATE CAD_EMPRESA SET NOME = 'MODAS ALFA', CNPJ_CPF = '12.345.678/0001-95'");
        executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, "
                "PORTA_COMUNICACAO, INATIVO) VALUES (1, 1, 'ROUPA', 2, '/dev/lp0', '1')");
    }

    // The two prices differ so that a label shows which one was used: rotulo() expects M and
    // 12.50, and the sale price of 50 appears nowhere. The description goes into the SQL
    // unescaped, so it must hold no apostrophe.
    void produto(int cadastro, const char* descricao) {
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA, INATIVO, "
                "UNIDADE_CALCULO, PRECO_UNIDADE_CALCULO) VALUES (1, " +
                std::to_string(cadastro) + ", '" + descricao + "', 'UN', 50, '1', 'M', 12.5)");
    }
    // Sizes of a grade in SEQ order; the barcode is the reference, colour and size joined.
    void grade(int produto, const char* referencia, const char* cor, const QStringList& tamanhos, int seq = 1) {
        // With REF1, AZUL and P, M, G this stores REF1AZULP as SEQ 1, REF1AZULM as 2 and REF1AZULG
        // as 3. The order of the list is therefore the order of the slots in the window.
        for (const QString& t : tamanhos) {
            executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA, "
                    "TAMANHO, COR) VALUES (1, " +
                    std::to_string(produto) + ", " + std::to_string(seq++) + ", '" + referencia + cor +
                    t.toStdString() + "', '" + referencia + "', '" + t.toStdString() + "', '" + cor + "')");
        }
    }

    // In Qt a widget has the keyboard focus only inside the active window, so the window is shown
    // and activated, and the pending events are handled, before a test types or asks for the
    // focus.
    std::unique_ptr<QDialog> abreJanela() {
        auto j = abre(kTela);
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    // The grade chosen in the real lookup: its first row.
    static void escolheGrade(Driver& d) {
        // comJanelas runs the click, gives the window it opens to the handler and answers the
        // names of the windows opened. The comparison thus also fails when the button opens
        // nothing or another screen.
        const QStringList abertas =
            test::comJanelas([&] { d.clica(QStringLiteral("sbproduto")); },
                             {[](Driver& c) { c.clica(QStringLiteral("btnselecionar")); }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_produto_grade_produto")});
    }
    // Types the quantities slot by slot ("" leaves a slot blank) and prints, answering yes.
    QStringList imprime(Driver& d, test::EtiquetasGravadas& gravadas, const QStringList& quantidades) {
        // Slot names count from 1 with two digits: index 0 is edttamanho_01 and index 15
        // edttamanho_16. Slots past the end of the list are not touched and keep what an earlier
        // call typed.
        for (int t = 0; t < quantidades.size(); ++t) {
            d.digita(QStringLiteral("edttamanho_%1").arg(t + 1, 2, 10, QLatin1Char('0')), quantidades[t]);
            // Typing an empty text sends no key, so without the Delete the number from the
            // previous print would still count.
            if (quantidades[t].isEmpty()) {
                d.tecla(Qt::Key_Delete);  // the selected old quantity goes
            }
        }
        // Set before the click, because the question opens during it. The assignment replaces the
        // list, so a yes left over from a print refused before the question does not pile up.
        test::messages().answers = {true};
        d.clica(QStringLiteral("btnimprimir"));
        // Only the calls since the last reading, so one recorder serves several prints of a test.
        return gravadas.chamadas();
    }

    // One label call with its fields joined by bars. The column replaces %1 first, then the size
    // replaces both places of %2: rotulo(2, "P") holds column 2, barcode REF1AZULP and size P.
    static QString rotulo(int coluna, const char* tamanho) {
        return QStringLiteral("MODAS ALFA|12.345.678/0001-95|ROUPA|/dev/lp0|%1|0|REF1AZUL%2||REF1|%2|AZUL|0.00|0|M|12.50")
            .arg(coluna)
            .arg(QLatin1String(tamanho));
    }
    // The text above a quantity slot, empty again once the window is cleared. Inside this method
    // the parameter hides the method rotulo().
    static QString tamanho(Driver& d, const char* rotulo) {
        return d.controle<QLabel>(QString::fromLatin1(rotulo))->text();
    }
    // The call that ends a row, be it full or the last one: column 0, no barcode, reference, size
    // or colour, and a 1 where a label has 0.
    const QString fecha = QStringLiteral("|12.345.678/0001-95|ROUPA|/dev/lp0|0|0||||||0.00|1||0.00");
};

// One window prints five times while the model and the barcodes change underneath it, so both must
// be read at each print and not kept from the opening.
TEST_F(CodigoBarraGradeTest, EachSizeGoesOutAsManyTimesAsTypedInRowsOfTheModel) {
    test::EtiquetasGravadas gravadas;
    produto(7, "CAMISETA");
    grade(7, "REF1", "AZUL", {"P", "M", "G"});
    auto j = abreJanela();
    Driver d(j.get());
    // The slots stay closed until a grade is chosen.
    EXPECT_FALSE(d.habilitado(QStringLiteral("edttamanho_01")));
    escolheGrade(d);
    EXPECT_EQ(d.texto(QStringLiteral("edtproduto")), QStringLiteral("7"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_produto")), QStringLiteral("CAMISETA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtreferencia")), QStringLiteral("REF1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcor")), QStringLiteral("AZUL"));
    // Three sizes fill slots 1 to 3 in SEQ order; the fourth has no size and stays disabled.
    EXPECT_EQ(tamanho(d, "lbltamanho_03"), QStringLiteral("G"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("edttamanho_03")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("edttamanho_04")));

    // The two P labels fill columns 1 and 2 and the row is closed. M is blank and gives no call,
    // and G starts again at column 1, in a row closed with a single label.
    EXPECT_EQ(imprime(d, gravadas, {"2", "", "1"}),
              (QStringList{rotulo(1, "P"), rotulo(2, "P"), fecha, rotulo(1, "G"), fecha}));
    EXPECT_EQ(test::mensagens(), QStringList{kPergunta});

    // Eight columns: six a row.
    executa("UPDATE CAD_MODELO_ETIQUETA SET COLUNA_ETIQUETA = 8");
    // Six P labels fill the first row and the seventh goes to column 1 of a second one, so there
    // are two closing calls.
    EXPECT_EQ(imprime(d, gravadas, {"7", "", ""}),
              (QStringList{rotulo(1, "P"), rotulo(2, "P"), rotulo(3, "P"), rotulo(4, "P"), rotulo(5, "P"),
                           rotulo(6, "P"), fecha, rotulo(1, "P"), fecha}));
    // Drops this print's question, or the next comparison would find two.
    test::mensagens();

    // "0" is a quantity: it passes the blank check and prints nothing.
    EXPECT_EQ(imprime(d, gravadas, {"0", "", ""}), QStringList());
    // The question is still asked, since the quantities are only counted out after it.
    EXPECT_EQ(test::mensagens(), QStringList{kPergunta});

    // All blank: refused before the question.
    EXPECT_EQ(imprime(d, gravadas, {"", "", ""}), QStringList());
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Nenhuma Quantidade da Grade do Produto foi Informado. Verifique...")});

    // A size without a barcode gives no labels.
    executa("UPDATE CAD_IT_PRODUTO_CODIGO_BARRA SET CODIGO_BARRA = '' WHERE TAMANHO = 'P'");
    // P asks for three labels but its barcode is now empty, so the only row is G's. The grade was
    // chosen before the UPDATE, hence the codes must come from the table at printing.
    EXPECT_EQ(imprime(d, gravadas, {"3", "", "1"}), (QStringList{rotulo(1, "G"), fecha}));
    test::mensagens();
}

// Limits of one print: more than 9,999 labels, or a model of no column, are refused before
// anything is sent.
TEST_F(CodigoBarraGradeTest, APrintOverTheLabelLimitOrWithoutColumnsIsRefused) {
    // Declared before the window, so it is destroyed after it.
    test::EtiquetasGravadas gravadas;
    produto(7, "CAMISETA");
    grade(7, "REF1", "AZUL", {"P", "M", "G"});
    auto j = abreJanela();
    Driver d(j.get());
    escolheGrade(d);
    // 5000 + 4999 + 2 = 10001, over the limit by two. No single size exceeds it, so it is the sum
    // that is judged.
    EXPECT_EQ(imprime(d, gravadas, {"5000", "4999", "2"}), QStringList());
    EXPECT_EQ(test::mensagens(),
              (QStringList{kPergunta, QStringLiteral("Atenção: Quantidade de Etiquetas Superior a 9.999 em uma "
                                                     "Impressão. Verifique...")}));
    // 9999999999 does not fit a 32-bit integer, whose highest value is 2147483647. It must be
    // refused as too many, not wrap round to a small number or count as zero.
    EXPECT_EQ(imprime(d, gravadas, {"9999999999", "", ""}), QStringList());
    // Message 0 is the question. value() gives an empty text when there is no second message, so
    // the check fails without reading past the end.
    EXPECT_EQ(test::mensagens().value(1),
              QStringLiteral("Atenção: Quantidade de Etiquetas Superior a 9.999 em uma Impressão. Verifique..."));
    // Exactly 9999 is accepted. In rows of two that makes 5000 rows, the last with one label, and
    // each row adds its closing call.
    EXPECT_EQ(imprime(d, gravadas, {"5000", "4999", ""}).size(), 9999 + 5000);
    test::mensagens();

    // Zero columns would leave no place for a label; the print must stop after the question with
    // the model's name in the message.
    executa("UPDATE CAD_MODELO_ETIQUETA SET COLUNA_ETIQUETA = 0");
    EXPECT_EQ(imprime(d, gravadas, {"1", "", ""}), QStringList());
    EXPECT_EQ(test::mensagens().value(1),
              QStringLiteral("Atenção: Quantidade de Etiquetas por Linha do Modelo da Etiqueta ROUPA não Informado ou "
                             "Inválido. Verifique..."));
}

TEST_F(CodigoBarraGradeTest, AGradeOfEighteenSizesOffersTheFirstSixteen) {
    produto(7, "CAMISETA");
    QStringList tamanhos;
    for (int t = 1; t <= 18; ++t) {
        // Sizes run from 31 to 48, so slot 16 shows 46 while 47 and 48 have no slot.
        tamanhos << QString::number(30 + t);
    }
    grade(7, "REF1", "AZUL", tamanhos);
    auto j = abreJanela();
    Driver d(j.get());
    escolheGrade(d);
    EXPECT_EQ(tamanho(d, "lbltamanho_01"), QStringLiteral("31"));
    EXPECT_EQ(tamanho(d, "lbltamanho_16"), QStringLiteral("46"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("edttamanho_16")));
    // Clearing must bring back the state before the choice: no product, no size names and the
    // slots disabled.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtproduto")), QString());
    EXPECT_EQ(tamanho(d, "lbltamanho_01"), QString());
    EXPECT_FALSE(d.habilitado(QStringLiteral("edttamanho_01")));
}

// No answer is scripted, because the refusal comes before the question. The focus goes back to the
// field that has to be filled.
TEST_F(CodigoBarraGradeTest, PrintingWithoutAGradeIsRefused) {
    auto j = abreJanela();
    Driver d(j.get());
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Produto não Informado ou Inexistente. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtproduto"));
}

TEST_F(CodigoBarraGradeTest, QuantitiesTakeDigitsOnly) {
    produto(7, "CAMISETA");
    grade(7, "REF1", "AZUL", {"P"});
    auto j = abreJanela();
    Driver d(j.get());
    escolheGrade(d);
    // Refused characters are dropped one by one, the letter and the comma alike, and the digits
    // around them stay.
    d.digita(QStringLiteral("edttamanho_01"), QStringLiteral("1a2,"));
    EXPECT_EQ(d.texto(QStringLiteral("edttamanho_01")), QStringLiteral("12"));
}

TEST_F(CodigoBarraGradeTest, TheLookupSearchesReferencesUpwards) {
    produto(1, "BERMUDA");
    produto(2, "CALCA");
    produto(3, "SAIA");
    grade(1, "0001", "AZUL", {"P"});
    grade(2, "A100", "PRETO", {"P"});
    grade(3, "B200", "VERDE", {"P", "M"});
    // The lookup reads these globals when it opens, as the second half of the test shows, so a
    // value left by another window would change the first list.
    texto_retorno.clear();
    codigo_retorno = 0;
    auto c = abre(QStringLiteral("frmcons_produto_grade_produto"));
    c->show();
    QCoreApplication::processEvents();
    // One row per product, reference and colour.
    EXPECT_EQ(test::linhasGrade(c.get()),
              (QStringList{QStringLiteral("1|BERMUDA"), QStringLiteral("2|CALCA"), QStringLiteral("3|SAIA")}));
    Driver dc(c.get());
    // F3 changes what is searched, here to the reference. The first key on the grid opens the
    // prompt and Return accepts it with that one letter.
    dc.tecla(Qt::Key_F3);
    test::comJanelas([&] { QTest::keyClick(c->findChild<QTableView*>(QStringLiteral("dbconsulta")), 'A'); },
                     {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    // The search keeps the references from A upwards: A100 and B200 stay and 0001, which sorts
    // before the letters, goes. B200 has two sizes and still takes one row.
    EXPECT_EQ(test::linhasGrade(c.get()), (QStringList{QStringLiteral("2|CALCA"), QStringLiteral("3|SAIA")}));
    c.reset();

    // Opened from a shown product whose search finds fewer than 19 rows: the whole list.
    texto_retorno = QStringLiteral("SAIA");
    auto c2 = abre(QStringLiteral("frmcons_produto_grade_produto"));
    c2->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(test::linhasGrade(c2.get()).size(), 3);
}

// In the product field F4 opens the grade lookup and F3 the product registration, after which
// the window's own title and rights are back; elsewhere F4 opens nothing.
TEST_F(CodigoBarraGradeTest, KeysOfTheProductFieldOpenTheLookupAndTheRegistration) {
    produto(7, "CAMISETA");
    grade(7, "REF1", "AZUL", {"P"});
    direitos(kTela, true, true, false);
    auto j = abreJanela();
    Driver d(j.get());
    d.foca(QStringLiteral("edtproduto"));
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F4); },
                               {[](Driver& c) { c.clica(QStringLiteral("btnselecionar")); }}),
              QStringList{QStringLiteral("frmcons_produto_grade_produto")});
    EXPECT_EQ(d.texto(QStringLiteral("edtreferencia")), QStringLiteral("REF1"));
    // The lookup puts its own title in this global while open; it must be the window's again
    // afterwards.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    d.foca(QStringLiteral("edtproduto"));
    confereTelaAposFilho(*j, kTela, Qt::Key_F3, QStringLiteral("frmcad_produto"));
    // The slot can take the focus only because the grade chosen above enabled it.
    d.foca(QStringLiteral("edttamanho_01"));
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F4); }), QStringList());
}

TEST_F(CodigoBarraGradeTest, TheWindowFollowsTheScreensConsultRight) {
    // The shared check receives a function instead of a window, so it does the opening itself.
    confereDireitosAoMostrar(kTela, [&] { return abre(kTela); });
}

}  // namespace
}  // namespace zx
