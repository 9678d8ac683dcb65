// The product detail grids written with the product: under the code the product takes at the
// save, photo files only once it commits, variation groups from a generator, the discount
// steps and the composition's rules.

#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/grades_produto_hospede.h"
#include "registrations/produtos/grades_produto.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QTableView>

namespace zx::produtos_gravacao_teste {

using test::Driver;
using test::HospedeProduto;

// Fixture for the save tests. Product 52 has stock and serves as a component, 11 is free to join a
// variation group, 12 is inactive, and 99 already sits in group 7, so the first group a test
// starts is expected to be 8. Person 45 is the supplier typed in the supplier grid. The tests name
// these records by number, so changing one here also changes expected messages and rows further
// down.
class ProdutoGradesGravacaoTest : public test::GradesProdutoTest {
protected:
    void SetUp() override {
        GradesProdutoTest::SetUp();
        // These switches use '2' for on and '1' for off. With XML_PESQUISA_CODIGO_BARRA and
        // VALIDAR_CODIGO_BARRA_PRODUTO off, a barcode is neither looked up on other products nor
        // checked for its digit, so the rows typed below are not refused for reasons these tests
        // are not about.
        empresa("TIPO_CODIGO_BARRAS = 'Simples', UTILIZA_COMPOSICAO_PRODUTO = 2, USA_INFO_COMPLEMENTAR_PRODUTOS = '2', "
                "USA_GRADE_FORNECEDOR_COMPRA = '2', XML_PESQUISA_CODIGO_BARRA = '1', "
                "VALIDAR_CODIGO_BARRA_PRODUTO = '1', GRAVA_ESPELHO_XML_COMPRA = '1'");
        produtoNoBanco(52, QStringLiteral("PARAFUSO"), QStringLiteral("ESTOQUE=7"));
        produtoNoBanco(11, QStringLiteral("CAMISA VERDE"));
        produtoNoBanco(12, QStringLiteral("CAMISA INATIVA"));
        executa("UPDATE CAD_PRODUTO SET INATIVO = '2' WHERE CADASTRO = 12");
        produtoNoBanco(99, QStringLiteral("OUTRO"));
        executa("INSERT INTO CAD_IT_PRODUTO_VARIACAO (EMPRESA, CADASTRO, PRODUTO) VALUES (1, 7, 99)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR) VALUES (45, 'FORNECEDOR', "
                "'1', '2')");
        // The photo code does not make this level itself: without it no photo can be stored, which
        // APhotoNeedsTheServersPhotoFolder shows by removing it.
        QDir(diretorio_servidor).mkpath(QStringLiteral("Foto"));
        // The source picture lies beside "Foto", not inside it, so a test can remove that folder
        // and still have a file for the dialog to return.
        foto_ = QDir(diretorio_servidor).filePath(QStringLiteral("escolhida.jpg"));
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::blue);
        // A failed assertion in SetUp makes the test body be skipped, so no test goes on to choose
        // a picture that was never written.
        ASSERT_TRUE(img.save(foto_, "JPG"));
    }
    void TearDown() override {
        // Photo paths are built from product codes, and the tests use the same codes again. A file
        // left behind here would upset the checks that nothing is on disk before the save.
        QDir(QDir(diretorio_servidor).filePath(QStringLiteral("Foto"))).removeRecursively();
        GradesProdutoTest::TearDown();
    }
    // Appends a row, types the cells through the grid and posts, so the grid's own parsing and
    // checks run as they do for a user. The cells are typed in the order given, which is why a
    // vector of pairs is taken and why callers put CODIGO_BARRA first. A refused post can leave
    // the dataset in Insert; the caller then has to cancel it.
    static void linha(HospedeProduto& h, const char* tabela, std::vector<std::pair<const char*, QString>> valores) {
        auto& ds = h.lista(tabela);
        ds.append();
        for (const auto& [campo, texto] : valores) {
            test::digitaCelula(h.grade(tabela), campo, texto);
        }
        test::postaCelula(ds);
    }
    // Path where a product's photo is expected: product 52 with sequence 1 gives
    // Foto/Produto/Produto_01_52/01.jpg. The sequence is padded to two digits, while the product
    // code is not padded.
    QString arquivoFoto(int produto, int seq) const {
        return QDir(diretorio_servidor)
            .filePath(QStringLiteral("Foto/Produto/Produto_01_%1/%2.jpg")
                          .arg(produto)
                          .arg(seq, 2, 10, QLatin1Char('0')));
    }
    QString foto_;
};

// Follows a new product through its life: rows typed in eight grids under a provisional code, a
// save that has to take another code, then a deletion that is first rolled back and then
// committed.
TEST_F(ProdutoGradesGravacaoTest, ANewProductsRowsAndPhotosGoUnderTheCodeItTakesAndLeaveWithIt) {
    HospedeProduto h;
    h.novo(QStringLiteral("NOVO"));
    // The code on screen is a preview and reserves nothing. It is kept to prove later that neither
    // rows nor photo files end up under it.
    const int mostrado = h.produto().fieldByName("CADASTRO").asInteger();
    Driver d(h.janela());
    linha(h, "CAD_IT_PRODUTO_CODIGO_BARRA",
          {{"CODIGO_BARRA", QStringLiteral("7891000100103")}, {"UNIDADE", QStringLiteral("UN")},
           {"UNIDADE_CONVERSAO", QStringLiteral("1")}});
    // Typed in lower case on purpose: the row is expected to be stored as SUP-1.
    linha(h, "CAD_IT_PRODUTO_GRADE_FORNECEDOR", {{"CODIGO_BARRA", QStringLiteral("sup-1")}, {"FORNECEDOR", QStringLiteral("45")}});
    linha(h, "CAD_IT_PRODUTO_COMPOSICAO", {{"CODIGO_BARRA", QStringLiteral("52")}, {"PERCENTUAL", QStringLiteral("0,5")}});
    // The quantity is typed with a decimal comma, but the total box shows a point and three
    // decimals.
    EXPECT_EQ(h.janela()->findChild<QLineEdit*>(QStringLiteral("edtpercentual_composicao"))->text(), QStringLiteral("0.500"));
    // Entering the empty photo grid offers a photo; the dialog's file is kept for the save.
    test::messages().answers = {true, false};
    // The scripted answers accept the first photo and decline a second, so one file is enough for
    // the dialog.
    test::messages().files = {foto_};
    d.foca(QStringLiteral("dbproduto_foto"));
    // Reading the messages also empties the list, so the later check for an empty list covers just
    // what was typed after this point. The file dialog is recorded in the same list, which fixes
    // its place between the two questions.
    EXPECT_EQ(test::mensagens(),
              (QStringList{QString::fromUtf8("Confirmação: Desejas cadastrar uma foto no Produto ?"),
                           QStringLiteral("Arquivo: JPEG Image File (*.jpg)|*.jpg"),
                           QString::fromUtf8("Confirmação: Desejas cadastrar uma nova foto no Produto ?")}));
    EXPECT_EQ(h.lista("CAD_IT_PRODUTO_FOTO").fieldByName("DESCRICAO").asString(), QStringLiteral("Foto 1"));
    // Declining another photo moves the focus on to the variation grid.
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto_variacao"));
    EXPECT_FALSE(QFile::exists(arquivoFoto(mostrado, 1)));  // nothing on disk before the save
    // The product joins its own group by the provisional code, before it exists in the database.
    // The save has to rewrite this reference as well as the key of the other grids.
    linha(h, "CAD_IT_PRODUTO_VARIACAO", {{"CODIGO_BARRA", QString::number(mostrado)}});
    linha(h, "CAD_IT_PRODUTO_VARIACAO", {{"CODIGO_BARRA", QStringLiteral("11")}});
    linha(h, "CAD_IT_PRODUTO_ESPECIF_TECNICA", {{"ESPECIFICACAO_TECNICA", QStringLiteral("COR")}, {"DESCRICAO", QStringLiteral("AZUL")}});
    // TIPO_DIMENSAO is not typed; the saved row is expected to carry MONTADO.
    linha(h, "CAD_IT_PRODUTO_DIMENSAO", {{"ALTURA", QStringLiteral("0")}, {"PESO", QStringLiteral("2")}});
    linha(h, "CAD_IT_PRODUTO_PRECO_POR_QTDE", {{"QUANTIDADE", QStringLiteral("12")}, {"PERCENTUAL", QStringLiteral("5")}});
    EXPECT_EQ(test::mensagens(), QStringList());

    // Another workstation takes the code this one shows.
    db::Connection outra;
    // A separate connection with the same parameters stands in for the other workstation. Being
    // handed the very code on screen proves that the window had not taken it, so the save below
    // must move on to the next one.
    outra.setParams(dm->Firebird.params());
    outra.connect();
    EXPECT_EQ(gera_proximo_codigo(outra, QStringLiteral("CAD_PRODUTO")), mostrado);
    ASSERT_TRUE(h.grava());
    // The host reports the code the save really took. Everything after this line is looked up
    // under it.
    const int codigo = h.tomado.asInteger();
    EXPECT_EQ(codigo, mostrado + 1);
    const QString c = QString::number(codigo);
    // One row per detail table, tagged with a letter and brought to the form tag, key, value. For
    // photos the key CADASTRO is the product, but for variations it is the group, with the product
    // as the value. Group 7 comes from the fixture and is left out.
    QStringList gravadas = linhas(QStringLiteral(
                  "SELECT 'B', PRODUTO, CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA UNION ALL "
                  "SELECT 'F', PRODUTO, CODIGO_BARRA FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR UNION ALL "
                  "SELECT 'C', PRODUTO, PRODUTO_COMPOSICAO FROM CAD_IT_PRODUTO_COMPOSICAO UNION ALL "
                  "SELECT 'O', CADASTRO, DESCRICAO FROM CAD_IT_PRODUTO_FOTO UNION ALL "
                  "SELECT 'V', CADASTRO, PRODUTO FROM CAD_IT_PRODUTO_VARIACAO WHERE CADASTRO <> 7 UNION ALL "
                  "SELECT 'E', PRODUTO, ESPECIFICACAO_TECNICA FROM CAD_IT_PRODUTO_ESPECIF_TECNICA UNION ALL "
                  "SELECT 'D', PRODUTO, TIPO_DIMENSAO FROM CAD_IT_PRODUTO_DIMENSAO UNION ALL "
                  "SELECT 'Q', PRODUTO, QUANTIDADE FROM CAD_IT_PRODUTO_PRECO_POR_QTDE"));
    // UNION ALL promises no order, so the rows are sorted to match the alphabetical tags of the
    // expected list.
    gravadas.sort();
    // Both variation rows share group 8: product 11 and the new product under its final code, not
    // the one it was typed with.
    EXPECT_EQ(gravadas.join(QLatin1Char(' ')).toStdString(),
              (QStringList{QStringLiteral("B|%1|7891000100103").arg(c), QStringLiteral("C|%1|52").arg(c),
                           QStringLiteral("D|%1|MONTADO").arg(c), QStringLiteral("E|%1|COR").arg(c),
                           QStringLiteral("F|%1|SUP-1").arg(c), QStringLiteral("O|%1|Foto 1").arg(c),
                           QStringLiteral("Q|%1|12").arg(c), QStringLiteral("V|8|11"), QStringLiteral("V|8|%1").arg(c)})
                  .join(QLatin1Char(' '))
                  .toStdString());
    EXPECT_TRUE(QFile::exists(arquivoFoto(codigo, 1)));
    EXPECT_FALSE(QFile::exists(arquivoFoto(mostrado, 1)));

    // Deleting the product takes its rows, the quantity steps included, and its photo folder, all
    // with the deletion: one rolled back keeps them.
    h.abre(codigo);
    db::Transaction& tx = dm->Firebird.defaultTransaction();
    // excluiItens works inside a transaction that the caller has opened and does not start one
    // itself.
    tx.startIfNone();
    h.grades().excluiItens(db::Value(codigo));
    tx.rollback();
    // The caller reports how the transaction ended, since files cannot be rolled back with it.
    // False drops the planned removal of the photo folder.
    h.grades().concluiExclusao(false);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_PRECO_POR_QTDE")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(QFile::exists(arquivoFoto(codigo, 1)));
    // After the rollback no transaction is active and the call throws. The same call succeeds two
    // lines further on, with startIfNone as the one difference.
    EXPECT_THROW(h.grades().excluiItens(db::Value(codigo)), db::Error);
    tx.startIfNone();
    h.grades().excluiItens(db::Value(codigo));
    {
        // The product's own row goes in the same transaction as its detail rows, so both disappear
        // or stay together. The inner block ends the statement before the commit.
        db::Statement st(dm->Firebird, "DELETE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = :C", &tx);
        st.param("C") = db::Value(codigo);
        st.execute();
    }
    // The rows are already deleted inside the transaction, yet the file must still be there: until
    // the commit, the deletion could be undone.
    EXPECT_TRUE(QFile::exists(arquivoFoto(codigo, 1)));
    tx.commit();
    // Called after the commit, with true, this is the step that removes the files. The whole
    // folder of the product goes, not just the picture.
    h.grades().concluiExclusao(true);
    EXPECT_FALSE(QDir(QFileInfo(arquivoFoto(codigo, 1)).absolutePath()).exists());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_PRECO_POR_QTDE")), QStringList{QStringLiteral("0")});
}

// Stores a first photo, then tries a replacement that is declined and a deletion that is accepted,
// watching the file and the pending flag at each step.
TEST_F(ProdutoGradesGravacaoTest, APhotoRemovedOrReplacedChangesItsFileOnlyWhenTheSaveCommits) {
    HospedeProduto h;
    h.abre(52);
    Driver d(h.janela());
    test::messages().answers = {true, false};
    test::messages().files = {foto_};
    d.foca(QStringLiteral("dbproduto_foto"));
    ASSERT_TRUE(h.grava());
    ASSERT_TRUE(QFile::exists(arquivoFoto(52, 1)));
    auto& ds = h.lista("CAD_IT_PRODUTO_FOTO");
    // Choosing a file for a row that has one asks first; "Não" keeps both.
    const QString outra = QDir(diretorio_servidor).filePath(QStringLiteral("outra.jpg"));
    // The picture's content does not matter here; it just has to be a second file that the dialog
    // can return.
    QImage(8, 8, QImage::Format_RGB32).save(outra, "JPG");
    ds.first();
    test::mensagens();
    // No answer is scripted for the question that follows, and an unscripted question counts as
    // "Não".
    test::messages().files = {outra};
    d.foca(QStringLiteral("dbproduto_foto"));
    d.tecla(Qt::Key_F4);
    // The question comes after the dialog, once a file has been chosen. Entering the grid adds no
    // message this time, because it already holds a photo.
    EXPECT_EQ(test::mensagens(), (QStringList{QStringLiteral("Arquivo: JPEG Image File (*.jpg)|*.jpg"),
                                              QStringLiteral("Confirmação: Deseja substituir a foto selecionada?")}));
    // A declined replacement must leave nothing waiting for the next save.
    EXPECT_FALSE(h.grades().pendentes());
    // Deleting the row keeps the file until the save commits.
    ds.cancel();
    // Delete acts on the current row, so the cursor goes back to the stored photo first.
    ds.first();
    test::messages().answers = {true};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8("Confirmação: Desejas Realmente Excluir a Foto Foto 1 "
                                                               "da Relação de Fotos do Produto ?")});
    EXPECT_TRUE(QFile::exists(arquivoFoto(52, 1)));
    // The removal is now pending: the row has left the grid, while the file waits for the commit.
    EXPECT_TRUE(h.grades().pendentes());
    ASSERT_TRUE(h.grava());
    EXPECT_FALSE(QFile::exists(arquivoFoto(52, 1)));
}

// Only the last level of the photo folder is made: a server folder without "Foto" is named and
// no photo row comes of it.
TEST_F(ProdutoGradesGravacaoTest, APhotoNeedsTheServersPhotoFolder) {
    // Undoes the folder made in SetUp; the source picture lies outside it and stays available.
    QDir(QDir(diretorio_servidor).filePath(QStringLiteral("Foto"))).removeRecursively();
    HospedeProduto h;
    h.abre(52);
    Driver d(h.janela());
    test::messages().answers = {true};
    test::messages().files = {foto_};
    test::mensagens();
    d.foca(QStringLiteral("dbproduto_foto"));
    // The message names the folder that could not be made, with the platform's separators, so the
    // expected text is built the same way.
    const QString pasta = QDir::toNativeSeparators(QDir(diretorio_servidor).filePath(QStringLiteral("Foto/Produto")));
    EXPECT_EQ(test::mensagens(),
              (QStringList{QStringLiteral("Confirmação: Desejas cadastrar uma foto no Produto ?"),
                           QStringLiteral("Arquivo: JPEG Image File (*.jpg)|*.jpg"),
                           QString::fromUtf8("Atenção: O Sistema não conseguiu criar o Diretório ") + pasta +
                               QStringLiteral(". Verifique...")}));
    EXPECT_FALSE(QDir(QDir(diretorio_servidor).filePath(QStringLiteral("Foto"))).exists());
    // Drops a row that may still be open, so that the save is tried without a photo and must
    // succeed.
    h.lista("CAD_IT_PRODUTO_FOTO").cancel();
    ASSERT_TRUE(h.grava());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_FOTO")), QStringList{QStringLiteral("0")});
}

// A group's number is drawn when its first row is typed, not at the save. Neither window has saved
// when the numbers are compared: a count from stored rows would see 7 as the highest twice and
// give both windows 8, while the generator gives 8 and 9.
TEST_F(ProdutoGradesGravacaoTest, VariationGroupsComeFromAGeneratorAndAProductIsInOneGroup) {
    HospedeProduto a;
    a.abre(11);
    HospedeProduto b;
    b.abre(52);
    // Two windows starting a group at once get two groups.
    linha(a, "CAD_IT_PRODUTO_VARIACAO", {{"CODIGO_BARRA", QStringLiteral("11")}});
    linha(b, "CAD_IT_PRODUTO_VARIACAO", {{"CODIGO_BARRA", QStringLiteral("52")}});
    EXPECT_EQ(a.lista("CAD_IT_PRODUTO_VARIACAO").fieldByName("CADASTRO").asInteger(), 8);
    EXPECT_EQ(b.lista("CAD_IT_PRODUTO_VARIACAO").fieldByName("CADASTRO").asInteger(), 9);
    test::mensagens();
    // Already in a group, inactive, or unknown: refused or ignored, the row left empty.
    for (const QString& codigo : {QStringLiteral("99"), QStringLiteral("12"), QStringLiteral("4242")}) {
        linha(a, "CAD_IT_PRODUTO_VARIACAO", {{"CODIGO_BARRA", codigo}});
    }
    // Three codes are typed but two messages come: 99 is in group 7 and 12 is inactive, while the
    // unknown 4242 is ignored without a word.
    EXPECT_EQ(test::mensagens(),
              (QStringList{QString::fromUtf8("Atenção: O Produto Selecionado OUTRO já se encontra cadastrado na lista "
                                             "de cores. Verifique..."),
                           QString::fromUtf8("Atenção: O Produto CAMISA INATIVA Encontra-se Inativo. Verifique...")}));
    EXPECT_EQ(a.lista("CAD_IT_PRODUTO_VARIACAO").recordCount(), 1);
    // Saving stores product 11 in group 8, where the other window's check can find it.
    ASSERT_TRUE(a.grava());
    // Product 11's group now holds it: another window cannot add it again.
    linha(b, "CAD_IT_PRODUTO_VARIACAO", {{"CODIGO_BARRA", QStringLiteral("11")}});
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8("Atenção: O Produto Selecionado CAMISA VERDE já se "
                                                               "encontra cadastrado na lista de cores. Verifique...")});
}

// Types five discount steps with their expected outcome, then checks the calculated price column
// before and after a change of the product's sale price.
TEST_F(ProdutoGradesGravacaoTest, DiscountStepsShowTheirPriceAndNeedAQuantityAndAPercentage) {
    HospedeProduto h;
    h.novo(QStringLiteral("NOVO"));
    auto* g = h.grade("CAD_IT_PRODUTO_PRECO_POR_QTDE");
    auto& ds = h.lista("CAD_IT_PRODUTO_PRECO_POR_QTDE");
    struct Caso {
        QString quantidade, percentual, mensagem;
        bool aceito;
    };
    // A negative percentage is accepted and raises the price. The pair 0,4 and 0,6 shows that a
    // percentage near zero counts as missing, with the limit somewhere between them; a quantity of
    // zero is refused too.
    for (const Caso& c : std::vector<Caso>{
             {QStringLiteral("12"), QStringLiteral("5"), {}, true},
             {QStringLiteral("20"), QStringLiteral("-10"), {}, true},
             {QStringLiteral("30"), QStringLiteral("0,4"), QString::fromUtf8("Atenção: Percentual de Desconto Inválido. "
                                                                          "Informe um Percentual."), false},
             {QStringLiteral("30"), QStringLiteral("0,6"), {}, true},
             {QStringLiteral("0"), QStringLiteral("5"), QString::fromUtf8("Atenção: Quantidade Inválida"), false},
         }) {
        const int antes = ds.recordCount();
        linha(h, "CAD_IT_PRODUTO_PRECO_POR_QTDE", {{"QUANTIDADE", c.quantidade}, {"PERCENTUAL", c.percentual}});
        EXPECT_EQ(test::mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // A refused row is not counted even while it is still open in Insert.
        EXPECT_EQ(ds.recordCount(), antes + (c.aceito ? 1 : 0))
            << c.percentual.toStdString();
        // A refused row can stay open for correction. It is cancelled so that the next case starts
        // from its own new row.
        if (ds.state() != db::ClientDataSet::State::Browse) {
            ds.cancel();
        }
    }
    // Reads the price column as displayed, formatting included. The price is calculated from the
    // product and is not typed by the test.
    const auto precos = [g] {
        QStringList r;
        for (int i = 0; i < g->model()->rowCount(); ++i) {
            r << g->model()->index(i, 2).data().toString();
        }
        return r;
    };
    // With a price of 10, 5 % off gives 9,50, minus 10 % gives 11,00 and 0,6 % off gives 9,94.
    EXPECT_EQ(precos(), (QStringList{QStringLiteral("9,50"), QStringLiteral("11,00"), QStringLiteral("9,94")}));
    QStringList percentuais;
    for (int i = 0; i < g->model()->rowCount(); ++i) {
        percentuais << g->model()->index(i, 1).data().toString();
    }
    EXPECT_EQ(percentuais, (QStringList{QStringLiteral("5 %"), QStringLiteral("-10 %"), QStringLiteral("0,6 %")}));
    h.produto().edit();
    h.produto().fieldByName("PRECO_VENDA").setValue(db::Value(20.0));
    h.produto().post();
    // The steps do not store a price, so a new sale price needs this call to show. At 20 the same
    // percentages give 19,00, 22,00 and 19,88.
    h.grades().recalculaPrecos();
    EXPECT_EQ(precos(), (QStringList{QStringLiteral("19,00"), QStringLiteral("22,00"), QStringLiteral("19,88")}));
}

// What is typed in a component's barcode cell may be a barcode or a product code. The row keeps
// the text that was typed and, in PRODUTO_COMPOSICAO, the product it led to.
TEST_F(ProdutoGradesGravacaoTest, AComponentIsFoundByBarcodeOrCodeAndAnUnknownOneLeavesNoRow) {
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 11, 1, "
            "'7891000100103')");
    HospedeProduto h;
    h.abre(99);
    auto& ds = h.lista("CAD_IT_PRODUTO_COMPOSICAO");
    struct Caso {
        QString digitado, percentual, barra;
        int componente;
    };
    // A component of 0 marks the case that finds nothing. Its row must vanish without a message,
    // so two rows remain and their total is 2 + 0,5 = 2.500.
    for (const Caso& c : std::vector<Caso>{{QStringLiteral("7891000100103"), QStringLiteral("2"), QStringLiteral("7891000100103"), 11},
                                           {QStringLiteral("52"), QStringLiteral("0,5"), QStringLiteral("52"), 52},
                                           {QStringLiteral("4242"), QStringLiteral("1"), {}, 0}}) {
        linha(h, "CAD_IT_PRODUTO_COMPOSICAO", {{"CODIGO_BARRA", c.digitado}, {"PERCENTUAL", c.percentual}});
        if (c.componente) {
            ds.last();
            EXPECT_EQ(ds.fieldByName("PRODUTO_COMPOSICAO").asInteger(), c.componente);
            EXPECT_EQ(ds.fieldByName("CODIGO_BARRA").asString(), c.barra);
        }
    }
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(h.janela()->findChild<QLineEdit*>(QStringLiteral("edtpercentual_composicao"))->text(), QStringLiteral("2.500"));
    // A component without a quantity stays in edit with the message.
    linha(h, "CAD_IT_PRODUTO_COMPOSICAO", {{"CODIGO_BARRA", QStringLiteral("52")}});
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8("Atenção: Percentual da Composição do Produto não "
                                                               "Informado ou Inválido. Verifique...")});
    EXPECT_EQ(ds.state(), db::ClientDataSet::State::Insert);
}

// A component's quantity stored with more decimals than the grid's three: its cell opened and
// left as it was keeps the stored quantity through the save; a quantity typed is taken at three
// decimals, thousands dots and all.
TEST_F(ProdutoGradesGravacaoTest, AComponentQuantityLeftAsItWasIsSavedAsStored) {
    // In the typed values the point separates thousands and the comma decimals, so 1.234,5 is
    // 1234.5. The value 0,12351 lies just above the midpoint between 0.123 and 0.124: rounding
    // gives 0.124, where cutting off would give 0.123.
    const struct {
        const char* digitado;  // none: the editor's own text given back
        double depois;
    } casos[] = {
        {nullptr, 2.12345},
        {"1.234,5", 1234.5},
        {"0,12351", 0.124},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado ? c.digitado : "-");
        // Each case starts again from the same stored row, since the one before has saved its own
        // quantity.
        executa("DELETE FROM CAD_IT_PRODUTO_COMPOSICAO");
        executa("INSERT INTO CAD_IT_PRODUTO_COMPOSICAO (EMPRESA, PRODUTO, SEQ, PRODUTO_COMPOSICAO, CODIGO_BARRA, "
                "PERCENTUAL) VALUES (1, 99, 1, 52, '52', 2.12345)");
        HospedeProduto h;
        h.abre(99);
        auto* g = h.grade("CAD_IT_PRODUTO_COMPOSICAO");
        auto* m = static_cast<ui::ModeloGrade*>(g->model());
        h.lista("CAD_IT_PRODUTO_COMPOSICAO").first();
        // With nothing to type, the cell is given the very text its editor would open with. That
        // text has fewer decimals than the stored number, so writing it back as a new value would
        // lose the 2.12345.
        const QString texto = c.digitado ? QString::fromUtf8(c.digitado)
                                         : m->data(m->index(0, m->colunaDoCampo("PERCENTUAL")), Qt::EditRole).toString();
        test::digitaCelula(g, "PERCENTUAL", texto);
        test::postaCelula(h.lista("CAD_IT_PRODUTO_COMPOSICAO"));
        ASSERT_TRUE(h.grava());
        EXPECT_EQ(test::mensagens(), QStringList());
        // Read straight from the table, because the grid's three decimals would hide a lost
        // fraction.
        db::Statement st(banco(), "SELECT PERCENTUAL FROM CAD_IT_PRODUTO_COMPOSICAO WHERE EMPRESA = 1 AND PRODUTO = 99");
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_DOUBLE_EQ(st.field(0).asDouble(), c.depois);
    }
}

}  // namespace zx::produtos_gravacao_teste
