#pragma once

#include "platform/report/pdf_output.h"
#include "platform/report/printer_output.h"
#include "platform/report/report.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPicture;
class QScrollArea;

namespace zx::report {

class PageView;

// The report on screen, one page at a time, from which the user prints it or saves it as a
// PDF. Saving and printing run the same job again through the same output as a direct PDF or
// print, so what is saved is what a direct output would have written.
class PreviewWindow : public QDialog {
public:
    // Lays the job out at once (throws EmptyReport or Error before the window exists).
    PreviewWindow(Job job, PdfInfo info = {}, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    int pageCount() const;
    int currentPage() const { return current_; }  // from 1
    void showPage(int page);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);

    // The page as the window shows it at the given zoom (1.0 = 96 dpi).
    QImage pageImage(int page, double zoom = 1.0) const;

    // Throw Error; the buttons show it in a message instead.
    void savePdf(const QString& path);
    void print(const PrintOptions& options);

    // Where the user's answers come from; tests replace them so that nothing modal opens.
    std::function<QString(QWidget*)> askFileName;
    std::function<std::optional<PrintOptions>(QWidget*)> askPrinter;
    std::function<void(QWidget*, const QString&)> showError;

private:
    void saveClicked();
    void printClicked();
    void refresh();

    Job job_;
    PdfInfo info_;
    std::vector<std::unique_ptr<QPicture>> pages_;
    std::vector<QSizeF> sizesMm_;
    int current_ = 1;
    double zoom_ = 1.0;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    friend class PreviewCanvas;
};

}  // namespace zx::report
