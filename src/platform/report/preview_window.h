#pragma once

#include "platform/report/pdf_output.h"
#include "platform/report/printer_output.h"
#include "platform/report/report.h"

#include <QDialog>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPicture;
class QScrollArea;
class QTimer;

namespace zx::report {

class Canvas;
class PageView;
class RenderSession;

// The report on screen, one page at a time, from which the user prints it or saves it as a
// PDF. Saving and printing run the same job again through the same output as a direct PDF or
// print, so what is saved is what a direct output would have written.
// The first page is laid out before the window shows; the others follow on the interface
// thread between the window's events, so a long report shows its first page at once.
class PreviewWindow : public QDialog {
public:
    // Lays out the first page (throws EmptyReport or Error before the window exists).
    PreviewWindow(Job job, PdfInfo info = {}, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The job's pages: what is not laid out yet is laid out first.
    int pageCount() const;
    // The pages laid out so far, and whether that is all of them.
    int pagesLaidOut() const { return complete_; }
    bool layoutFinished() const;
    // Lays out the rest now (printing and saving wait for it).
    void finishLayout();
    // Told, as the pages come, how many are laid out and whether the job has ended.
    std::function<void(int pages, bool finished)> pagesLaidOutChanged;
    int currentPage() const { return current_; }  // from 1
    void showPage(int page);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);

    // The page as the window shows it at the given zoom (1.0 = 96 dpi).
    QImage pageImage(int page, double zoom = 1.0) const;

    // Throw Error; the buttons show it in a message instead.
    void savePdf(const QString& path);
    void print(const PrintOptions& options);

    // A failure of the job's data itself (not a report Error: the database it reads went away)
    // ends the window: exec() returns by throwing it, for the caller's handler to tell.
    int exec() override;

    // Where the user's answers come from; tests replace them so that nothing modal opens.
    std::function<QString(QWidget*)> askFileName;
    std::function<std::optional<PrintOptions>(QWidget*)> askPrinter;
    std::function<void(QWidget*, const QString&)> showError;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void saveClicked();
    void printClicked();
    void refresh();
    // Lays out until `page` is whole or the job has ended; false when the layout failed.
    bool layOutTo(int page);
    void layOutNext();
    void stopAfterFailure();
    // The data failed under way: the window ends, keeping the failure for exec().
    void dataFailed();
    void pagesAdded(int complete);
    void showCount();

    Job job_;
    PdfInfo info_;
    std::vector<std::unique_ptr<QPicture>> pages_;
    std::vector<QSizeF> sizesMm_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<RenderSession> session_;
    QTimer* layoutTimer_ = nullptr;
    int complete_ = 0;
    bool failed_ = false;
    std::exception_ptr dataFailure_;
    int current_ = 1;
    double zoom_ = 1.0;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    friend class PreviewCanvas;
};

}  // namespace zx::report
