// A set's photo page: the open button opens the photo last shown by a double click, whatever row
// the cursor has moved to since; declining a (further) photo hands the focus to "Gravar".

#include "common/arquivos_processos.h"
#include "common/uglobal.h"
#include "platform/ui/janela.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Drives the set window through its named controls while a recorder stands in for the desktop file
// opener, so a test can see which photo was asked for without starting a viewer. Each test points
// the global diretorio_servidor at its own temporary folder, opens the window into j_ and queues
// or drains the scripted messages around each step. The recorder and the folder are globals, so
// they are set before the window is used and cleared in TearDown.
class ConjuntoFotoAbrirTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        // The company row is already loaded, so it is read again after the update; otherwise the
        // window would work with the old settings.
        executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '1'");
        dm->qryempresa.refresh();
        abridor_arquivo_desktop = [this](const QString& arquivo) {
            // Only the file name is kept, so the expected values don't depend on the temporary
            // folder's path.
            abertos_.push_back(QFileInfo(arquivo).fileName());
            return true;
        };
    }
    void TearDown() override {
        // The recorder captures this fixture and must not outlive it.
        abridor_arquivo_desktop = nullptr;
        diretorio_servidor.clear();
        ui::Janela::defineTratadorErros({});
        CadastroTest::TearDown();
    }
    QStringList abertos_;
    std::unique_ptr<QDialog> j_;
};

TEST_F(ConjuntoFotoAbrirTest, TheOpenButtonOpensThePhotoLastShownNotTheCurrentRow) {
    QTemporaryDir pasta;
    diretorio_servidor = pasta.path();
    for (const char* nome : {"01.jpg", "02.jpg"}) {
        const QString f = pasta.filePath(QStringLiteral("Foto/Conjunto/Conjunto_01_1/") + QLatin1String(nome));
        // QImage::save creates no folders, so the path has to exist first.
        QDir().mkpath(QFileInfo(f).absolutePath());
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(Qt::red);
        ASSERT_TRUE(i.save(f, "JPG"));
    }
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (1, 9, 'KIT', 'UN', '1')");
    executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRODUTO, INATIVO) VALUES (1, 1, 'UM', 9, '1')");
    executa("INSERT INTO CAD_IT_CONJUNTO_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ, DESCRICAO) VALUES (1, 1, 1, 'FRENTE')");
    executa("INSERT INTO CAD_IT_CONJUNTO_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ, DESCRICAO) VALUES (1, 1, 2, 'LADO')");
    j_ = abre(QStringLiteral("frmcad_conjunto_produto"));
    Driver d(j_.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    // Leaving the code field is what loads set 1 and its two photo rows.
    d.foca(QStringLiteral("edtdescricao"));
    auto* grade = d.controle<QTableView>(QStringLiteral("dbfotos"));
    auto* abas = j_->findChild<QTabWidget*>();
    ASSERT_NE(abas, nullptr);
    // The grid's page is found by ancestry, not by a fixed index; clicks by position need the grid
    // visible.
    for (int i = 0; i < abas->count(); ++i) {
        if (abas->widget(i)->isAncestorOf(grade)) {
            abas->setCurrentIndex(i);
        }
    }
    ASSERT_TRUE(grade->isVisible());
    test::mensagens();

    // Before any double click there is no photo shown: nothing opens.
    grade->setCurrentIndex(grade->model()->index(0, 1));
    // The cursor is on row 0, whose file exists, so an empty list shows that the cursor alone
    // selects nothing.
    d.clica(QStringLiteral("btnabre_foto"));
    EXPECT_EQ(abertos_, QStringList());

    const auto duploClique = [&](int linha) {
        // visualRect gives viewport coordinates, so the clicks go to the viewport and not to the
        // table itself.
        const QPoint ponto = grade->visualRect(grade->model()->index(linha, 1)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    };
    // Shown the first, moved to the second: the first opens. Then the other way round.
    const struct {
        int mostrada;
        int cursor;
        // In the first case row 0 is shown and the cursor goes to row 1: following the cursor
        // would give 02.jpg instead of 01.jpg.
        const char* aberto;
    } casos[] = {{0, 1, "01.jpg"}, {1, 0, "02.jpg"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aberto);
        // Names accumulate, so without this the second case would compare 01.jpg and 02.jpg with
        // 02.jpg alone.
        abertos_.clear();
        duploClique(c.mostrada);
        grade->setCurrentIndex(grade->model()->index(c.cursor, 1));
        d.clica(QStringLiteral("btnabre_foto"));
        EXPECT_EQ(abertos_, QStringList{QLatin1String(c.aberto)});
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

TEST_F(ConjuntoFotoAbrirTest, DecliningAPhotoLeavesTheFocusOnGravar) {
    QTemporaryDir pasta;
    diretorio_servidor = pasta.path();
    const QString escolhida = pasta.filePath(QStringLiteral("escolhida.jpg"));
    QImage i(40, 30, QImage::Format_RGB32);
    i.fill(Qt::blue);
    ASSERT_TRUE(i.save(escolhida, "JPG"));
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (1, 9, 'KIT', 'UN', '1')");
    // "Não" to the first photo; then a photo taken and "Não" to a further one.
    const struct {
        const char* caso;
        std::vector<bool> respostas;
        QStringList arquivos;
    } casos[] = {{"no photo", {false}, {}}, {"no further photo", {true, false}, {escolhida}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        j_ = abre(QStringLiteral("frmcad_conjunto_produto"));
        Driver d(j_.get());
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("kit"));
        d.digita(QStringLiteral("edtproduto"), QStringLiteral("9"));
        test::mensagens();
        // Answers and files are queued before the focus moves, because entering the photo grid is
        // what asks the questions.
        test::messages().answers = {c.respostas.begin(), c.respostas.end()};
        test::messages().files = {c.arquivos.begin(), c.arquivos.end()};
        d.foca(QStringLiteral("dbfotos"));
        EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
        test::mensagens();
        test::messages().answers = {true};
        j_->reject();
        // The old window goes before the next case opens its own; assigning over j_ would destroy
        // it only after the new one was built.
        j_.reset();
        test::mensagens();
    }
}

}  // namespace
}  // namespace zx
