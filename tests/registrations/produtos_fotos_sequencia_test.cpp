// The product's photo rows against their files: a removed row or one whose description is
// cleared loses its file with the save, a new row takes the highest sequence plus one and its
// file name grows past two digits.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "registrations/grades_produto_hospede.h"
#include "registrations/produtos/grades_produto.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTableView>

namespace zx::produtos_fotos_sequencia_teste {

using test::Driver;
using test::HospedeProduto;

class ProdutoFotosSequenciaTest : public test::GradesProdutoTest {
protected:
    void SetUp() override {
        GradesProdutoTest::SetUp();
        empresa("TIPO_CODIGO_BARRAS = 'Simples', GRAVA_ESPELHO_XML_COMPRA = '1'");
        produtoNoBanco(52, QStringLiteral("PARAFUSO"));
        QDir(diretorio_servidor).mkpath(QStringLiteral("Foto/Produto/Produto_01_52"));
        escolhida_ = QDir(diretorio_servidor).filePath(QStringLiteral("escolhida.jpg"));
        ASSERT_TRUE(imagem(Qt::blue).save(escolhida_, "JPG"));
    }
    void TearDown() override {
        QDir(QDir(diretorio_servidor).filePath(QStringLiteral("Foto"))).removeRecursively();
        GradesProdutoTest::TearDown();
    }
    static QImage imagem(Qt::GlobalColor cor) {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(cor);
        return img;
    }
    QString arquivo(int seq) const {
        return QDir(diretorio_servidor)
            .filePath(QStringLiteral("Foto/Produto/Produto_01_52/%1.jpg").arg(seq, 2, 10, QLatin1Char('0')));
    }
    // A stored photo row with its file on disk.
    void fotoGuardada(int seq) {
        executa("INSERT INTO CAD_IT_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ, DESCRICAO) VALUES (1, 52, " +
                std::to_string(seq) + ", 'FOTO " + std::to_string(seq) + "')");
        ASSERT_TRUE(imagem(Qt::red).save(arquivo(seq), "JPG"));
    }
    static void vaiParaSeq(db::ClientDataSet& ds, int seq) {
        for (ds.first(); !ds.eof(); ds.next()) {
            if (ds.fieldByName("SEQ").asInteger() == seq) {
                return;
            }
        }
        FAIL() << "no photo row " << seq;
    }
    QStringList linhasFoto() {
        return linhas(QStringLiteral("SELECT SEQ, DESCRICAO FROM CAD_IT_PRODUTO_FOTO WHERE CADASTRO = 52 ORDER BY SEQ"));
    }
    QString escolhida_;
};

// Photo 2 of 3 removed, photo 3's description cleared: both rows and both files go with the
// save, the untouched photo 1 stays, and the next new row is number 4, not a reused 2 or 3.
TEST_F(ProdutoFotosSequenciaTest, RemovedAndClearedPhotosLoseTheirFilesAndTheNextRowFollowsTheHighest) {
    fotoGuardada(1);
    fotoGuardada(2);
    fotoGuardada(3);
    HospedeProduto h;
    h.abre(52);
    Driver d(h.janela());
    auto& ds = h.lista("CAD_IT_PRODUTO_FOTO");
    ASSERT_EQ(ds.recordCount(), 3);
    d.foca(QStringLiteral("dbproduto_foto"));
    test::mensagens();

    vaiParaSeq(ds, 2);
    test::messages().answers = {true};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8("Confirmação: Desejas Realmente Excluir a Foto FOTO 2 "
                                                               "da Relação de Fotos do Produto ?")});
    EXPECT_TRUE(QFile::exists(arquivo(2)));  // the disk waits for the save

    // The next new row follows the highest left, 3, and its picture waits for the save.
    if (ds.state() != db::ClientDataSet::State::Insert) {
        ds.append();
    }
    EXPECT_EQ(ds.fieldByName("SEQ").asInteger(), 4);
    test::messages().answers = {false};
    test::messages().files = {escolhida_};
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(test::mensagens(), (QStringList{QStringLiteral("Arquivo: JPEG Image File (*.jpg)|*.jpg"),
                                              QString::fromUtf8("Confirmação: Desejas cadastrar uma nova foto no Produto ?")}));

    vaiParaSeq(ds, 3);
    test::digitaCelula(h.grade("CAD_IT_PRODUTO_FOTO"), "DESCRICAO", QString());
    test::postaCelula(ds);
    EXPECT_TRUE(QFile::exists(arquivo(3)));

    ASSERT_TRUE(h.grava());
    EXPECT_EQ(linhasFoto(), (QStringList{QStringLiteral("1|FOTO 1"), QStringLiteral("4|Foto 4")}));
    EXPECT_TRUE(QFile::exists(arquivo(1)));
    EXPECT_FALSE(QFile::exists(arquivo(2)));
    EXPECT_FALSE(QFile::exists(arquivo(3)));
    EXPECT_TRUE(QFile::exists(arquivo(4)));
}

// A new row after the 99th is number 100 and its file is 100.jpg, not cut to two digits.
TEST_F(ProdutoFotosSequenciaTest, TheHundredthPhotoIsFileHundred) {
    fotoGuardada(99);
    HospedeProduto h;
    h.abre(52);
    Driver d(h.janela());
    auto& ds = h.lista("CAD_IT_PRODUTO_FOTO");
    d.foca(QStringLiteral("dbproduto_foto"));
    ds.append();
    EXPECT_EQ(ds.fieldByName("SEQ").asInteger(), 100);
    EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QStringLiteral("Foto 100"));
    test::messages().answers = {false};
    test::messages().files = {escolhida_};
    test::mensagens();
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(test::mensagens(), (QStringList{QStringLiteral("Arquivo: JPEG Image File (*.jpg)|*.jpg"),
                                              QString::fromUtf8("Confirmação: Desejas cadastrar uma nova foto no Produto ?")}));
    ASSERT_TRUE(h.grava());
    EXPECT_EQ(linhasFoto(), (QStringList{QStringLiteral("99|FOTO 99"), QStringLiteral("100|Foto 100")}));
    EXPECT_TRUE(QFile::exists(
        QDir(diretorio_servidor).filePath(QStringLiteral("Foto/Produto/Produto_01_52/100.jpg"))));
    EXPECT_TRUE(QFile::exists(arquivo(99)));
}

}  // namespace zx::produtos_fotos_sequencia_teste
