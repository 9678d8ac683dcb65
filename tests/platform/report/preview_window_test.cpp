#include "platform/report/preview_window.h"

#include "platform/report/engine.h"
#include "platform/report/error.h"
#include "report_fixtures.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace zx::report {
namespace {

using testing::pdfText;
using testing::runTool;

QImage rasterPage(const QString& pdf, int page, const QString& prefix) {
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

TEST(PreviewWindow, ShowsThePagesAndSavesTheSamePdfAsDirectOutput) {
    QTemporaryDir dir;
    auto l = testing::makeListing(300, 5);
    PdfInfo info{QStringLiteral("Vendas"), QStringLiteral("Zentorix")};
    PreviewWindow w(l.job, info);
    w.show();
    ASSERT_EQ(w.pageCount(), 5);
    auto* label = w.findChild<QLabel*>(QStringLiteral("lblpagina"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de 5"));
    w.findChild<QPushButton*>(QStringLiteral("btnultima"))->click();
    EXPECT_EQ(label->text(), QStringLiteral("Página 5 de 5"));
    w.findChild<QPushButton*>(QStringLiteral("btnanterior"))->click();
    EXPECT_EQ(w.currentPage(), 4);
    w.findChild<QPushButton*>(QStringLiteral("btnproxima"))->click();
    w.findChild<QPushButton*>(QStringLiteral("btnproxima"))->click();
    EXPECT_EQ(w.currentPage(), 5);

    // The page on screen holds ink where the text is.
    const QImage shown = w.pageImage(1);
    int dark = 0;
    for (int y = 0; y < shown.height(); y += 2) {
        for (int x = 0; x < shown.width(); x += 2) {
            dark += qGray(shown.pixel(x, y)) < 128;
        }
    }
    EXPECT_GT(dark, 500);

    const QString saved = dir.filePath(QStringLiteral("salvo.pdf"));
    w.askFileName = [&](QWidget*) { return saved; };
    QStringList errors;
    w.showError = [&](QWidget*, const QString& m) { errors << m; };
    w.findChild<QPushButton*>(QStringLiteral("btnsalvar"))->click();
    EXPECT_TRUE(errors.isEmpty());

    const QString direct = dir.filePath(QStringLiteral("direto.pdf"));
    writePdf(l.job, direct, info);
    EXPECT_EQ(pdfText(saved), pdfText(direct));
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(rasterPage(saved, p, dir.filePath(QStringLiteral("s"))),
                  rasterPage(direct, p, dir.filePath(QStringLiteral("d"))));
    }
}

TEST(PreviewWindow, ErrorsOfTheButtonsAreShownNotThrown) {
    auto l = testing::makeListing(10, 1);
    PreviewWindow w(l.job);
    QStringList errors;
    w.showError = [&](QWidget*, const QString& m) { errors << m; };
    w.askFileName = [](QWidget*) { return QStringLiteral("/nao/existe/pasta/x.pdf"); };
    w.askPrinter = [](QWidget*) {
        return std::optional<PrintOptions>(PrintOptions{QStringLiteral("Sem Impressora")});
    };
    w.findChild<QPushButton*>(QStringLiteral("btnsalvar"))->click();
    w.findChild<QPushButton*>(QStringLiteral("btnimprimir"))->click();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF")));
    EXPECT_EQ(errors[1], QStringLiteral("Impressora Sem Impressora não encontrada"));

    // Cancelled dialogs do nothing.
    w.askFileName = [](QWidget*) { return QString(); };
    w.askPrinter = [](QWidget*) { return std::optional<PrintOptions>(); };
    w.findChild<QPushButton*>(QStringLiteral("btnsalvar"))->click();
    w.findChild<QPushButton*>(QStringLiteral("btnimprimir"))->click();
    EXPECT_EQ(errors.size(), 2);
}

// A long report without a page count: the window shows its first page while the rest is laid
// out, and reports the pages as they come; the pages and the PDF saved are the whole job.
TEST(PreviewWindow, ShowsTheFirstPageWhileTheRestIsLaidOut) {
    auto l = testing::makeListing(100000, 40);
    const int paginas = render(l.job, nullptr).pageCount;
    ASSERT_GT(paginas, 100);
    PreviewWindow w(l.job);
    EXPECT_FALSE(w.layoutFinished());
    EXPECT_EQ(w.pagesLaidOut(), 1);
    auto* label = w.findChild<QLabel*>(QStringLiteral("lblpagina"));
    struct Visto {
        int paginas;
        bool terminado;
        bool visivel;
        int atual;
        QString rotulo;
        bool tinta;  // the shown page has ink
    };
    std::vector<Visto> vistos;
    QEventLoop fim;
    w.pagesLaidOutChanged = [&](int n, bool terminado) {
        if (vistos.empty()) {
            // The page on screen, as the window paints it, while the others are still coming.
            const QImage tela = w.findChild<QWidget*>(QStringLiteral("pagina"))->grab().toImage();
            int escuros = 0;
            for (int y = 0; y < tela.height(); y += 2) {
                for (int x = 0; x < tela.width(); x += 2) {
                    escuros += qGray(tela.pixel(x, y)) < 128;
                }
            }
            vistos.push_back({n, terminado, w.isVisible(), w.currentPage(), label->text(), escuros > 500});
        } else {
            vistos.push_back({n, terminado, w.isVisible(), w.currentPage(), label->text(), false});
        }
        if (terminado) {
            fim.quit();
        }
    };
    w.show();
    fim.exec();
    ASSERT_GE(vistos.size(), 2u);
    const Visto& primeiro = vistos.front();
    EXPECT_FALSE(primeiro.terminado);
    EXPECT_TRUE(primeiro.visivel);
    EXPECT_EQ(primeiro.atual, 1);
    EXPECT_TRUE(primeiro.tinta);
    EXPECT_EQ(primeiro.rotulo, QStringLiteral("Página 1 de %1 (preparando...)").arg(primeiro.paginas));
    EXPECT_LT(primeiro.paginas, paginas);
    // One page more each time, page 1 on screen throughout, then the whole job.
    for (std::size_t i = 1; i < vistos.size(); ++i) {
        EXPECT_EQ(vistos[i].paginas, vistos[i - 1].paginas + 1) << i;
        EXPECT_EQ(vistos[i].atual, 1);
    }
    EXPECT_TRUE(vistos.back().terminado);
    EXPECT_EQ(vistos.back().paginas, paginas);
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de %1").arg(paginas));
    EXPECT_EQ(w.pageCount(), paginas);
}

// Saving while the pages are still coming waits for the whole job and writes all of it.
TEST(PreviewWindow, SavingWhileLayingOutWritesTheWholeJob) {
    QTemporaryDir dir;
    auto l = testing::makeListing(3000, 4);
    const int paginas = render(l.job, nullptr).pageCount;
    PreviewWindow w(l.job);
    w.show();
    ASSERT_FALSE(w.layoutFinished());
    const QString salvo = dir.filePath(QStringLiteral("salvo.pdf"));
    w.askFileName = [&](QWidget*) { return salvo; };
    w.findChild<QPushButton*>(QStringLiteral("btnsalvar"))->click();
    EXPECT_TRUE(w.layoutFinished());
    EXPECT_EQ(w.pagesLaidOut(), paginas);
    EXPECT_EQ(testing::pdfInfo(salvo, QStringLiteral("Pages")), QString::number(paginas));
    EXPECT_TRUE(pdfText(salvo, paginas).contains(QStringLiteral("G.E.R.A.L.")));
}

// Rows read from a database that went away after `vivas` rows: the cursor's next step fails with
// the database's own error, not a report's.
struct ConexaoPerdida : std::runtime_error {
    ConexaoPerdida() : std::runtime_error("connection lost to database") {}
};
class LinhasQueCaem : public RowSource {
public:
    LinhasQueCaem(RowSource& base, int vivas) : base_(base), vivas_(vivas) {}
    void rewind() override {
        base_.rewind();
        lidas_ = 0;
    }
    bool eof() const override { return base_.eof(); }
    void next() override {
        if (morta && ++lidas_ >= vivas_) {
            ++falhas;
            throw ConexaoPerdida();
        }
        base_.next();
    }
    QStringList fieldNames() const override { return base_.fieldNames(); }
    bool hasField(const QString& name) const override { return base_.hasField(name); }
    QVariant value(const QString& name) const override { return base_.value(name); }
    bool morta = true;
    int falhas = 0;

private:
    RowSource& base_;
    int vivas_;
    int lidas_ = 0;
};

// The data source dies while the rest of the pages are laid out, or while the PDF is written:
// the window ends at once, its exec() handing the source's own failure to the caller (whose
// handler tells the lost connection), and nothing reads the dead source again.
TEST(PreviewWindow, ADataSourceThatDiesEndsTheWindowWithItsFailure) {
    QTemporaryDir dir;
    for (const bool salvando : {false, true}) {
        SCOPED_TRACE(salvando ? "while saving" : "while laying out");
        auto l = testing::makeListing(3000, 4);
        LinhasQueCaem fonte(*l.rows, salvando ? 100 : 400);
        fonte.morta = !salvando;
        l.report->source = &fonte;
        PreviewWindow w(l.job);
        QStringList erros;
        w.showError = [&](QWidget*, const QString& m) { erros << m; };
        const QString salvo = dir.filePath(QStringLiteral("salvo.pdf"));
        w.askFileName = [&](QWidget*) { return salvo; };
        if (salvando) {
            // Laid out whole first; the save reads the rows again and meets the dead source.
            ASSERT_GT(w.pageCount(), 0);
            fonte.morta = true;
            QTimer::singleShot(0, &w, [&] { w.findChild<QPushButton*>(QStringLiteral("btnsalvar"))->click(); });
        }
        EXPECT_THROW(w.exec(), ConexaoPerdida);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(w.layoutFinished());
        EXPECT_EQ(fonte.falhas, 1);
        EXPECT_EQ(erros, QStringList());
        EXPECT_FALSE(QFileInfo::exists(salvo));
        // Nothing left running reads the source again.
        QCoreApplication::processEvents();
        EXPECT_EQ(fonte.falhas, 1);
    }
}

TEST(PreviewWindow, AnEmptyReportOpensNoWindow) {
    auto l = testing::makeListing(0, 1);
    EXPECT_THROW(PreviewWindow w(l.job), EmptyReport);
}

}  // namespace
}  // namespace zx::report
