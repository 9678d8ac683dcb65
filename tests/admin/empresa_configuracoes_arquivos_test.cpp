// The settings window's files: the certificate choosers over the certificate store, the company
// logo in its column, the NF-e logo copied into the company's NF-e folder, and the "dias." label.

#include "admin/admin_teste.h"
#include "admin/configuracoes/empresa_configuracoes.h"
#include "common/janelas_compartilhadas.h"
#include "common/segredos.h"
#include "common/uglobal.h"
#include "fiscal/config/repositorio_certificados.h"
#include "platform/crypto/certificados_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace zx {
namespace arquivos_configuracoes_teste {

using test::Driver;

// Drives the company settings window through the choices that involve files, and checks both what
// the window shows and what reaches CAD_EMPRESA after btngravar. SetUp sends the certificate
// settings and the server folder to a temporary directory, through an environment variable and the
// global diretorio_servidor, and TearDown puts both back. Certificate tests fill the store first
// and then script the chooser window. Image tests replace the hook admin::escolhe_imagem, so no
// real file dialog opens. Most controls sit on tab pages, so mostraPagina brings the right page
// forward before they are used.
class ArquivosConfiguracoesTest : public test::ConfiguracoesEmpresaTest {
protected:
    void SetUp() override {
        test::ConfiguracoesEmpresaTest::SetUp();
        // The old value has to be read before it is replaced, because TearDown depends on it. The
        // new path lies in dir_, so installing certificates here does not touch the settings used
        // outside the test.
        seguranca_anterior_ = qgetenv("ZX_SECURITY_SETTINGS");
        qputenv("ZX_SECURITY_SETTINGS", (dir_.path() + QStringLiteral("/conf/seguranca.conf")).toUtf8());
        servidor_anterior_ = diretorio_servidor;
        diretorio_servidor = dir_.path() + QStringLiteral("/servidor");
    }
    void TearDown() override {
        diretorio_servidor = servidor_anterior_;
        // qgetenv gives an empty array for a variable that was not set, so in that case the
        // variable is removed instead of being left defined as empty.
        if (seguranca_anterior_.isEmpty()) {
            qunsetenv("ZX_SECURITY_SETTINGS");
        } else {
            qputenv("ZX_SECURITY_SETTINGS", seguranca_anterior_);
        }
        test::ConfiguracoesEmpresaTest::TearDown();
    }
    // Climbs from the widget to the window. QTabWidget keeps its pages inside an internal stacked
    // widget, so a page's grandparent, not its parent, is the tab widget. The climb goes on after
    // a match, so with nested tabs every level is switched to the page that contains the widget.
    static void mostraPagina(QWidget* w) {
        for (QWidget* f = w; f && f->parentWidget(); f = f->parentWidget()) {
            if (auto* t = qobject_cast<QTabWidget*>(f->parentWidget()->parentWidget())) {
                t->setCurrentWidget(f);
            }
        }
    }
    QTemporaryDir dir_;
    QByteArray seguranca_anterior_;
    QString servidor_anterior_;
};

TEST_F(ArquivosConfiguracoesTest, EachProcurarListsTheStoreAndWritesTheChosenSerialWhileCancelKeepsTheOld) {
    const std::string pasta = crypto::teste::PastaCertificados();
    const QString senha = QString::fromLatin1(crypto::teste::kSenha);
    const QString empresa = QString::fromStdString(
        fiscal::instala_certificado(QString::fromStdString(pasta + "empresa.pfx"), senha));
    const QString outra =
        QString::fromStdString(fiscal::instala_certificado(QString::fromStdString(pasta + "outra.pfx"), senha));
    // A damaged file with its password on record is not offered.
    QFile::copy(QString::fromStdString(pasta + "corrompido.pfx"), fiscal::pasta_certificados() + QStringLiteral("/corrompido.pfx"));
    // With its password recorded, the damaged file can be left out only because its contents do
    // not open, not because a password is missing.
    fiscal::grava_senha_certificado(QStringLiteral("corrompido.pfx"), senha);
    // The three columns start with the same known value, so a cancelled choice can be told from
    // one that wrote something.
    executa("UPDATE CAD_EMPRESA SET CERTIFICADO_DIGITAL_CTE = 'ANTIGO', CERTIFICADO_DIGITAL_CTE_OS = 'ANTIGO', "
            "CERTIFICADO_DIGITAL_MDFE = 'ANTIGO', UTILIZA_NFE = '1', SERIE_CTE = 1 WHERE CADASTRO = 1");

    struct Caso {
        const char* botao;
        const char* coluna;
        QString escolhido;  // empty: "Cancelar"
        QString gravado;
    };
    // The two confirmed cases pick different certificates, so a serial written to the wrong column
    // would show. The CT-e OS case has no serial to pick and therefore cancels.
    const Caso casos[] = {
        {"btnprocurar_certificado_digital_cte", "CERTIFICADO_DIGITAL_CTE", outra, outra},
        {"btnprocurar_certificado_digital_cte_os", "CERTIFICADO_DIGITAL_CTE_OS", {}, QStringLiteral("ANTIGO")},
        {"btnprocurar_certificado_digital_mdfe", "CERTIFICADO_DIGITAL_MDFE", empresa, empresa},
    };
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    Driver d(j.get());
    // Without the NF-e its certificate and chooser are hidden.
    auto* nfe = j->findChild<QToolButton*>(QStringLiteral("btnprocurar_certificado_digital_nfe"));
    ASSERT_NE(nfe, nullptr);
    EXPECT_TRUE(nfe->isHidden());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        auto* botao = j->findChild<QToolButton*>(QString::fromLatin1(c.botao));
        ASSERT_NE(botao, nullptr);
        mostraPagina(botao);
        QStringList series;
        const QStringList vistas = test::comJanelas([&] { botao->click(); }, {[&](Driver& s) {
                                                        auto* lista = s.controle<QTableWidget>(QStringLiteral("dbcertificados"));
                                                        for (int l = 0; l < lista->rowCount(); ++l) {
                                                            series << lista->item(l, 0)->text();
                                                            // The row is made current while the list is being
                                                            // read, so the confirm click after the loop takes
                                                            // it. An empty escolhido matches no listed serial,
                                                            // and the selection is left alone.
                                                            if (lista->item(l, 0)->text() == c.escolhido) {
                                                                lista->setCurrentCell(l, 0);
                                                            }
                                                        }
                                                        s.clica(c.escolhido.isEmpty() ? QStringLiteral("btncancelar")
                                                                                      : QStringLiteral("btnconfirmar"));
                                                    }});
        EXPECT_EQ(vistas, QStringList{QStringLiteral("frmseleciona_certificado")});
        // Both lists are sorted because the test fixes which certificates are offered, not the
        // order in which the store returns them.
        series.sort();
        QStringList esperadas{empresa, outra};
        esperadas.sort();
        EXPECT_EQ(series, esperadas);
    }
    // One save covers all three choices, so the loop below also shows that a later choice did not
    // disturb an earlier one.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    for (const Caso& c : casos) {
        EXPECT_EQ(coluna(c.coluna), c.gravado) << c.coluna;
    }
}

// A password another installation sealed (its key left behind) is not offered, but the chooser
// says which file it is, which key it tried and how to install it again.
TEST_F(ArquivosConfiguracoesTest, ACertificateSealedUnderAnotherKeyIsNamedWithTheRemedyWhileTheOthersAreOffered) {
    const std::string pasta = crypto::teste::PastaCertificados();
    const QString senha = QString::fromLatin1(crypto::teste::kSenha);
    const QString empresa = QString::fromStdString(
        fiscal::instala_certificado(QString::fromStdString(pasta + "empresa.pfx"), senha));
    const QString alheio = fiscal::pasta_certificados() + QStringLiteral("/alheio.pfx");
    // The file is copied straight into the store instead of being installed, so it has no password
    // sealed under the current key. The only password on record for it will be the one sealed
    // below.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(pasta + "outra.pfx"), alheio));
    // Sealed while another installation's key was the one in use.
    const QString esta_chave = arquivo_chave_segredos();
    define_arquivo_chave_segredos(dir_.path() + QStringLiteral("/outra/segredos.chave"));
    fiscal::grava_senha_certificado(QStringLiteral("alheio.pfx"), senha);
    // The usual key must be back before the chooser opens. Left on the other key, alheio.pfx would
    // open and empresa.pfx would be the one that fails.
    define_arquivo_chave_segredos(esta_chave);
    executa("UPDATE CAD_EMPRESA SET SERIE_CTE = 1 WHERE CADASTRO = 1");
    // Drops whatever the preparation reported, so the count further down covers just the messages
    // from the chooser.
    test::mensagens();

    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    auto* botao = j->findChild<QToolButton*>(QStringLiteral("btnprocurar_certificado_digital_cte"));
    ASSERT_NE(botao, nullptr);
    mostraPagina(botao);
    QStringList series;
    test::comJanelas([&] { botao->click(); }, {[&](Driver& s) {
                         auto* lista = s.controle<QTableWidget>(QStringLiteral("dbcertificados"));
                         for (int l = 0; l < lista->rowCount(); ++l) {
                             series << lista->item(l, 0)->text();
                         }
                         s.clica(QStringLiteral("btncancelar"));
                     }});
    EXPECT_EQ(series, QStringList{empresa});
    const QStringList vistas = test::mensagens();
    // One unreadable password gives exactly one message, and the checks below look for the file,
    // the key path now in use and the install option inside that same text.
    ASSERT_EQ(vistas.size(), 1) << vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(vistas[0].contains(alheio)) << vistas[0].toStdString();
    EXPECT_TRUE(vistas[0].contains(arquivo_chave_segredos())) << vistas[0].toStdString();
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("--instala-certificado"))) << vistas[0].toStdString();
    // The certificate that opened normally must not be named, or the user would be told to install
    // a good one again.
    EXPECT_FALSE(vistas[0].contains(QStringLiteral("empresa.pfx"))) << vistas[0].toStdString();
}

TEST_F(ArquivosConfiguracoesTest, TheCompanyLogoGoesIntoItsColumnAndTheNfeLogoIntoTheCompanysNfeFolder) {
    QTemporaryDir origem;
    const QString png = origem.filePath(QStringLiteral("logo.png"));
    const QString bmp = origem.filePath(QStringLiteral("nfe.bmp"));
    QImage imagem(8, 6, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    ASSERT_TRUE(imagem.save(png));
    ASSERT_TRUE(imagem.save(bmp));
    QStringList filtros;
    QString resposta;
    // The hook captures resposta by reference, so changing that variable between clicks decides
    // what the next dialog returns. An empty string plays the part of a cancelled dialog.
    admin::escolhe_imagem = [&](QWidget*, const QString& f) {
        filtros << f;
        return resposta;
    };
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    Driver d(j.get());
    auto* logo = d.controle<QLabel>(QStringLiteral("dblogo_marca"));
    EXPECT_TRUE(logo->pixmap().isNull());
    resposta = png;
    d.clica(QStringLiteral("btnselecionar_logo_marca"));
    EXPECT_FALSE(logo->pixmap().isNull());

    // The company number is padded to three digits in the folder name, and the copy has a fixed
    // name whatever the chosen file was called: nfe.bmp becomes LogoMarca.bmp.
    const QString destino = diretorio_servidor + QStringLiteral("/NF-e/Empresa_001/LogoMarca/LogoMarca.bmp");
    auto* logoNfe = d.controle<QLabel>(QStringLiteral("imlogo_nfe"));
    // Cancelling the dialog copies nothing.
    resposta.clear();
    mostraPagina(logoNfe);
    d.clica(QStringLiteral("btnselecionar_logo_nfe"));
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_TRUE(logoNfe->pixmap().isNull());
    resposta = bmp;
    d.clica(QStringLiteral("btnselecionar_logo_nfe"));
    EXPECT_TRUE(QFileInfo::exists(destino));
    EXPECT_FALSE(logoNfe->pixmap().isNull());
    // The three entries follow the order of the clicks: the company logo accepts four formats, and
    // the NF-e logo asks for bitmaps only, both when cancelled and when accepted.
    EXPECT_EQ(filtros, (QStringList{QStringLiteral("Bitmaps (*.bmp)|*.bmp|JPEG (*.jpeg)|*.jpeg|JPG (*.jpg)|*.jpg|PNG (*.png)|*.png"),
                                    QStringLiteral("Bitmaps (*.bmp)|*.bmp"), QStringLiteral("Bitmaps (*.bmp)|*.bmp")}));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    QFile arquivo(png);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The stored length must equal the size of the PNG on disk, which catches a logo that was cut
    // short or encoded again into a different size.
    EXPECT_EQ(linhas(QStringLiteral("SELECT OCTET_LENGTH(LOGO_MARCA) FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringList{QString::number(arquivo.size())});
    // Closes the first window, so the images checked next can come only from the saved column and
    // the copied file.
    j.reset();

    // A later opening shows the copied NF-e logo when its page comes forward.
    auto k = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    Driver dk(k.get());
    auto* outraNfe = dk.controle<QLabel>(QStringLiteral("imlogo_nfe"));
    mostraPagina(outraNfe);
    EXPECT_FALSE(outraNfe->pixmap().isNull());
    EXPECT_FALSE(dk.controle<QLabel>(QStringLiteral("dblogo_marca"))->pixmap().isNull());
}

// The promotion logo's file is chosen beside its edit, among JPG files; cancelling keeps the old.
TEST_F(ArquivosConfiguracoesTest, ThePromotionLogoFileIsChosenBesideItsEdit) {
    executa("UPDATE CAD_EMPRESA SET LOGO_PROMOCAO = 'antiga.jpg' WHERE CADASTRO = 1");
    QStringList filtros;
    QString resposta;
    admin::escolhe_imagem = [&](QWidget*, const QString& f) {
        filtros << f;
        return resposta;
    };
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    Driver d(j.get());
    mostraPagina(d.achaControle(QStringLiteral("edtlogo_promocao")));
    d.clica(QStringLiteral("btnprocurar_logo_promocao"));
    // resposta is still empty at this first click, so the name loaded from the row has to survive
    // the cancelled dialog.
    EXPECT_EQ(d.texto(QStringLiteral("edtlogo_promocao")), QStringLiteral("antiga.jpg"));
    const QString escolhida = dir_.filePath(QStringLiteral("promocao.jpg"));
    resposta = escolhida;
    d.clica(QStringLiteral("btnprocurar_logo_promocao"));
    EXPECT_EQ(filtros, QStringList(2, QStringLiteral("Jpg files (*.jpg)|*.jpg")));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The path is stored with the platform's own separators: on Windows C:/a/promocao.jpg would be
    // kept as C:\a\promocao.jpg, while on Linux it stays unchanged.
    EXPECT_EQ(linhas(QStringLiteral("SELECT LOGO_PROMOCAO FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringList{QDir::toNativeSeparators(escolhida)});
}

TEST_F(ArquivosConfiguracoesTest, ClickingTheDaysLabelTogglesTheLastPurchaseMessage) {
    executa("UPDATE CAD_EMPRESA SET MENSAGEM_ULTIMA_COMPRA_CLIENTE = '1' WHERE CADASTRO = 1");
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    Driver d(j.get());
    auto* caixa = d.controle<QCheckBox>(QStringLiteral("cbmensagem_ultima_compra_cliente"));
    QList<QLabel*> rotulos;
    // The label is searched for by its text. Another label with the same text belongs to the
    // credit-bureau days and is excluded by its object name, which must leave exactly one.
    for (auto* l : j->findChildren<QLabel*>()) {
        // The credit-bureau days end with their own "dias.".
        if (l->text() == QLatin1String("dias.") && l->objectName() != QLatin1String("lblatraso_spc_fim")) {
            rotulos << l;
        }
    }
    ASSERT_EQ(rotulos.size(), 1);
    QLabel* dias = rotulos[0];
    ASSERT_NE(dias, nullptr);
    mostraPagina(caixa);
    // The row holds '1', which this check box shows as unchecked; the checked state is saved as
    // '2'.
    ASSERT_FALSE(caixa->isChecked());
    QTest::mouseClick(dias, Qt::LeftButton);
    EXPECT_TRUE(caixa->isChecked());
    QTest::mouseClick(dias, Qt::LeftButton);
    EXPECT_FALSE(caixa->isChecked());
    // The first two clicks prove that the label toggles both ways. This third one leaves the box
    // checked, so the saved value differs from the one the row began with.
    QTest::mouseClick(dias, Qt::LeftButton);
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(coluna("MENSAGEM_ULTIMA_COMPRA_CLIENTE"), QStringLiteral("2"));
}

// The credit-bureau days are typed inside their caption: its first part before the edit, "dias."
// after it, on one line.
TEST_F(ArquivosConfiguracoesTest, TheCreditBureauDaysStandBetweenTheTwoPartsOfTheirCaption) {
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    Driver d(j.get());
    auto* edit = d.controle<QLineEdit>(QStringLiteral("edtdias_atraso_spc"));
    mostraPagina(edit);
    // Positions mean something only after the layouts have run, so the window is shown and its
    // pending events are handled before anything is measured.
    j->show();
    QCoreApplication::processEvents();
    auto* antes = d.controle<QLabel>(QStringLiteral("lblatraso_spc"));
    auto* depois = d.controle<QLabel>(QStringLiteral("lblatraso_spc_fim"));
    EXPECT_EQ(antes->text(), QStringLiteral("05 - Enviar Títulos em Atraso ao SPC após"));
    EXPECT_EQ(depois->text(), QStringLiteral("dias."));
    // Each rectangle is translated to window coordinates, because widgets with different parents
    // would otherwise be measured from different origins.
    const auto caixa = [&j](QWidget* w) { return QRect(w->mapTo(j.get(), QPoint(0, 0)), w->size()); };
    const QRect a = caixa(antes), e = caixa(edit), f = caixa(depois);
    // QRect::right() is left plus width minus one. A caption starting at 10 with width 100 ends at
    // 109, and an edit starting at 110 follows it without overlap.
    EXPECT_LE(a.right(), e.left());
    EXPECT_LE(e.right(), f.left());
    // Being on one line means that the middle of the edit falls within the height of each label.
    // Tops need not match, since an edit and a label may differ in height.
    EXPECT_TRUE(a.top() <= e.center().y() && e.center().y() <= a.bottom()) << a.top() << " " << e.center().y();
    EXPECT_TRUE(f.top() <= e.center().y() && e.center().y() <= f.bottom());
    // The caption must exist only in its two parts, so neither the whole sentence nor the version
    // without the days may remain in another label.
    for (const char* nome : {"05 - Enviar Títulos em Atraso ao SPC após dias.", "05 - Enviar Títulos em Atraso ao SPC"}) {
        for (auto* l : j->findChildren<QLabel*>()) {
            EXPECT_NE(l->text(), QString::fromUtf8(nome));
        }
    }
    // The typed days are saved.
    d.digita(QStringLiteral("edtdias_atraso_spc"), QStringLiteral("45"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(coluna("DIAS_ATRASO_SPC"), QStringLiteral("45"));
}

}  // namespace arquivos_configuracoes_teste
}  // namespace zx
