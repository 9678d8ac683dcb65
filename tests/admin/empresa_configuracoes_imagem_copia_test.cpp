// A picture the settings window cannot copy where it keeps it: the user is told, and the row and
// the file already there stay as they were.

#include "admin/admin_teste.h"
#include "admin/configuracoes/empresa_configuracoes.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

namespace zx {
namespace imagem_copia_teste {

using test::Driver;

// The fixture moves the program and server folders into a temporary directory and replaces the
// picture chooser with a function returning a small bitmap made here. Each test puts a plain file
// where the destination folder belongs, clicks the button that picks a picture and reads the
// messages that come out. The folders are globals that the tests use to build the blocked path, so
// they must be set before bloqueiaPasta is called, and they are put back at the end.
class ImagemCopiaTest : public test::ConfiguracoesEmpresaTest {
protected:
    void SetUp() override {
        test::ConfiguracoesEmpresaTest::SetUp();
        programa_anterior_ = diretorio_programa;
        servidor_anterior_ = diretorio_servidor;
        diretorio_programa = dir_.filePath(QStringLiteral("programa"));
        diretorio_servidor = dir_.filePath(QStringLiteral("servidor"));
        // The server folder is not created here: the test that needs it gets it from
        // bloqueiaPasta, which makes the parents of the blocked path.
        QDir().mkpath(diretorio_programa);
        escolhida_ = dir_.filePath(QStringLiteral("origem/logo.bmp"));
        QDir().mkpath(QFileInfo(escolhida_).absolutePath());
        QImage imagem(8, 6, QImage::Format_RGB32);
        imagem.fill(Qt::green);
        // The source has to be a real picture, or the message could come from failing to read it
        // and not from the copy.
        ASSERT_TRUE(imagem.save(escolhida_));
        // The function captures the fixture and is held in a global, so TearDown has to remove it
        // before the fixture goes away.
        admin::escolhe_imagem = [this](QWidget*, const QString&) { return escolhida_; };
    }
    void TearDown() override {
        admin::escolhe_imagem = nullptr;
        diretorio_programa = programa_anterior_;
        diretorio_servidor = servidor_anterior_;
        test::ConfiguracoesEmpresaTest::TearDown();
    }
    // A plain file where the folder should be: nothing can be copied into it.
    static void bloqueiaPasta(const QString& pasta) {
        // Creates the parents and leaves the last name free for the file: for
        // ".../Empresa_001/LogoMarca", Empresa_001 is a folder and LogoMarca a file.
        QDir().mkpath(QFileInfo(pasta).absolutePath());
        QFile f(pasta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Its destructor deletes the folder and everything the test put in it.
    QTemporaryDir dir_;
    QString escolhida_;
    QString programa_anterior_;
    QString servidor_anterior_;
};

TEST_F(ImagemCopiaTest, ASignaturePictureThatCouldNotBeCopiedIsToldAndKeepsTheStoredOne) {
    const QString anterior = dir_.filePath(QStringLiteral("anterior.png"));
    QImage(4, 4, QImage::Format_RGB32).save(anterior);
    executa(("UPDATE CAD_EMPRESA SET IMAGEM_ASS_EMAIL = '" + anterior.toStdString() + "' WHERE CADASTRO = 1"));
    bloqueiaPasta(QDir(diretorio_programa).filePath(QStringLiteral("Picture")));
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    Driver d(j.get());
    test::mostraPaginaDe(d.controle<QLabel>(QStringLiteral("dbimagem_ass_email")));
    // Drops what opening the window may have said, so the single message counted below belongs to
    // the click.
    test::mensagens();
    d.clica(QStringLiteral("sbincluir_imagem_ass_email"));
    const QStringList vistas = test::mensagens();
    ASSERT_EQ(vistas.size(), 1) << vistas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("Não foi possível copiar a imagem"))) << vistas[0].toStdString();
    // Saving after the failure shows that the failed choice left no new path waiting to be
    // written.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(coluna("IMAGEM_ASS_EMAIL"), anterior);
}

TEST_F(ImagemCopiaTest, AnNfeLogoThatCouldNotBeCopiedIsTold) {
    bloqueiaPasta(diretorio_servidor + QStringLiteral("/NF-e/Empresa_001/LogoMarca"));
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    Driver d(j.get());
    auto* logoNfe = d.controle<QLabel>(QStringLiteral("imlogo_nfe"));
    test::mostraPaginaDe(logoNfe);
    test::mensagens();
    d.clica(QStringLiteral("btnselecionar_logo_nfe"));
    const QStringList vistas = test::mensagens();
    ASSERT_EQ(vistas.size(), 1) << vistas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("Não foi possível copiar a imagem"))) << vistas[0].toStdString();
    // The preview stays empty too, so the window does not show a logo that was never stored.
    EXPECT_TRUE(logoNfe->pixmap().isNull());
}

}  // namespace imagem_copia_teste
}  // namespace zx
