// The customer photo: a file per person in Foto/Cliente under the server data folder, added
// from a chosen picture while the person is edited, opened with the desktop's program, deleted
// after the question; an unreadable file shows an empty frame.

#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>

namespace zx::pessoa_foto_teste {

using test::Driver;

// Follows the photo of person 15 on disk and in the window's frame. SetUp points the server folder
// at a temporary directory, relaxes the company's mandatory fields and writes a picture to choose
// from; the tests then click the photo buttons, or delete the person, and check the files, the
// label's pixmap and the messages. The server folder and the desktop opener are globals, so
// TearDown puts both back.
class FotoPessoaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        servidorAntes_ = diretorio_servidor;
        diretorio_servidor = dir.path();
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', 1058)");
        // These company settings are written before any window opens, and the refresh after them
        // makes the already loaded company row show the new values; without it the open query
        // would keep the old ones.
        executa("UPDATE CAD_EMPRESA SET GERA_SPED_FISCAL = '1', CNPJ_CPF_OBRIGATORIO_PESSOA = '1', "
                "IE_RG_OBRIGATORIO_PESSOA = '1'");
        dm->qryempresa.refresh();
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, ENDERECO, NUMERO_ENDERECO, BAIRRO, TIPO_CLIENTE, "
                "TIPO_FORNECEDOR, TIPO_VENDEDOR, TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO) VALUES (15, "
                "'CLIENTE FOTO', 1, 'RUA A', '1', 'CENTRO', '2', '1', '1', '1', '1', '1')");
        // The picture lies in the root of the folder, outside Foto/Cliente, so it can be chosen in
        // the dialog without counting as anyone's photo.
        QImage imagem(40, 30, QImage::Format_RGB32);
        imagem.fill(Qt::green);
        ASSERT_TRUE(imagem.save(dir.filePath(QStringLiteral("escolhida.jpg")), "JPG"));
    }
    void TearDown() override {
        diretorio_servidor = servidorAntes_;
        // The test installs a lambda that holds a reference to one of its local variables; kept
        // beyond the test, a call to it would write through a dead reference.
        abridor_arquivo_desktop = nullptr;
        CadastroTest::TearDown();
    }
    // The file name carries the person's code, here 15. SetUp does not create Foto/Cliente, so in
    // the first test the folder has to come from adding the photo.
    QString foto() const { return dir.filePath(QStringLiteral("Foto/Cliente/Cliente_15.jpg")); }
    static bool temImagem(Driver& d) {
        return !d.controle<QLabel>(QStringLiteral("imgfoto_cliente"))->pixmap().isNull();
    }
    QTemporaryDir dir;
    QString servidorAntes_;
};

TEST_F(FotoPessoaTest, APhotoIsAddedViewedAndDeletedAsAFileOfThePerson) {
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("15"));
    d.foca(QStringLiteral("edtnome"));
    EXPECT_FALSE(temImagem(d));
    test::mensagens();
    d.clica(QStringLiteral("btnvisualiza_foto"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O Cliente não Possuí nenhuma Foto para ser Visualizado. Verifique...")});
    // Not while the row is only shown.
    EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("btnadiciona_foto")); }), QStringList());

    d.clica(QStringLiteral("btnalterar"));
    const QString escolhida = dir.filePath(QStringLiteral("escolhida.jpg"));
    const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnadiciona_foto")); },
                                                 {[&](Driver& f) {
                                                     auto* dialogo = static_cast<QFileDialog*>(f.janela());
                                                     dialogo->setDirectory(dir.path());
                                                     // fileNameEdit is the name edit inside Qt's own file
                                                     // dialog. It is given the full path, as if the clerk
                                                     // had typed it.
                                                     dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                                                         ->setText(escolhida);
                                                     // accept() is protected in QFileDialog but public in
                                                     // QDialog, hence the cast; the call is virtual, so
                                                     // the file dialog's own handling of the name still
                                                     // runs.
                                                     static_cast<QDialog*>(dialogo)->accept();
                                                 }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("dlgfoto_cliente")});
    EXPECT_TRUE(QFile::exists(foto()));
    EXPECT_TRUE(temImagem(d));
    EXPECT_EQ(test::mensagens(), QStringList());

    QString aberto;
    // Takes the place of the desktop's program: it records the path it is asked to open and
    // reports success, so the test can compare the path without starting a viewer.
    abridor_arquivo_desktop = [&aberto](const QString& f) {
        aberto = f;
        return true;
    };
    d.clica(QStringLiteral("btnvisualiza_foto"));
    EXPECT_EQ(aberto, foto());
    EXPECT_EQ(test::mensagens(), QStringList());
    // The opener failing: the window's own message, not the opener's box.
    abridor_arquivo_desktop = [](const QString&) { return false; };
    d.clica(QStringLiteral("btnvisualiza_foto"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Erro ao Carregar a Foto do Cliente. Verifique...")});

    // An unreadable file: an empty frame, nothing else.
    QFile ruim(foto());
    // Truncate swaps the picture for plain text under the same name. The file still exists, so
    // what is tried here is the failed decoding and not a missing photo.
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ruim.write("nao e uma imagem");
    ruim.close();
    // The add posted the person into its pending changes: "Limpar" asks before dropping them.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnlimpar"));
    test::mensagens();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("15"));
    d.foca(QStringLiteral("edtnome"));
    EXPECT_FALSE(temImagem(d));

    d.clica(QStringLiteral("btnalterar"));
    // The unreadable file can still be deleted: the button goes by the file, although the frame is
    // empty. The queued answer accepts the question.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexclui_foto"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Confirmação: Desejas Realmente Excluir a Foto do Cliente ?")});
    EXPECT_FALSE(QFile::exists(foto()));
    // With the file gone the second click goes straight to the warning; no answer is queued and no
    // question is expected.
    d.clica(QStringLiteral("btnexclui_foto"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O Cliente não Possuí nenhuma Foto para ser Excluído. Verifique...")});
}

// Deleting the person takes its photo files along, only once the deletion is committed.
TEST_F(FotoPessoaTest, ThePhotoGoesWithTheDeletedPersonAndStaysWhenTheDeletionIsRefused) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, "
            "TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO) VALUES (16, 'COM CARTAO', 1, '2', '1', '1', '1', "
            "'1', '1')");
    // This row refers to person 16 and is what makes the database refuse the deletion further
    // down.
    executa("INSERT INTO MOV_SERVICO_ATENDIMENTO_CLIENTE (NUMERO, CLIENTE, EMISSAO, DESCRICAO, LOGIN_USUARIO) "
            "VALUES (1, 16, CURRENT_DATE, 'LIGOU', 'ADMINISTRADOR (01)')");
    const QString pasta = dir.filePath(QStringLiteral("Foto/Cliente"));
    // QFile::copy does not create folders, so the path has to exist before the three pictures are
    // copied.
    ASSERT_TRUE(QDir().mkpath(pasta));
    // Person 15 gets two files with different extensions, to see that both go with the person; the
    // file of person 16 shows that the deletion keeps to one code.
    for (const char* f : {"Cliente_15.jpg", "Cliente_15.bmp", "Cliente_16.jpg"}) {
        ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("escolhida.jpg")), pasta + QLatin1Char('/') + QLatin1String(f)));
    }
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    // A service entry holds person 16: the database refuses, the photo stays.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("16"));
    d.foca(QStringLiteral("edtnome"));
    test::mensagens();
    // Assigning the list, instead of appending to it, also drops any answer left over from before.
    // The question is accepted here, so it is the database and not the clerk that stops the
    // deletion.
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    test::mensagens();
    // The count of 1 proves the refusal. Only together with it does the surviving photo mean that
    // the file waits for the database's outcome.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA WHERE CADASTRO = 16")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/Cliente_16.jpg")));

    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("15"));
    d.foca(QStringLiteral("edtnome"));
    test::messages().answers = {false};
    d.clica(QStringLiteral("btnexcluir"));  // "Não": nothing goes
    EXPECT_TRUE(QFile::exists(foto()));
    // The code is typed again so that person 15 is loaded afresh after the refused question,
    // before the deletion is tried for real.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("15"));
    d.foca(QStringLiteral("edtnome"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    test::mensagens();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA WHERE CADASTRO = 15")), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(QFile::exists(foto()));
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/Cliente_15.bmp")));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/Cliente_16.jpg")));
}

}  // namespace zx::pessoa_foto_teste
