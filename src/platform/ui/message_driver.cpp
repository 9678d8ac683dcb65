/*
 * Puts messages and file or folder dialogs before the user through one replaceable driver.
 * messageDriver() hands out a permanent wrapper that counts each message and forwards to whichever
 * driver the slot holds at that moment, so a reference kept from it survives a swap by
 * setMessageDriver(). Until a swap the slot holds a driver built on QMessageBox. The dialogs have
 * default bodies in the base class, so a driver must supply only present().
 */
#include "platform/ui/message_driver.h"

#include "platform/ui/janela_dona.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace zx::ui {
namespace {

// Until the system's own message window is installed: the platform's message box, laid out
// per kind, self-closing when asked.
class BoxDriver : public MessageDriver {
public:
    // Only a click on "Sim" gives true. Escape counts as "Não", the single button with the No
    // role, and a plain message gives false however it closes.
    bool present(const MessageRequest& r) override {
        QMessageBox box;
        const bool question = r.kind == QStringLiteral("Confirmação") || r.kind == QStringLiteral("Exclusão");
        if (r.kind == QStringLiteral("Exclusão")) {
            box.setWindowTitle(QStringLiteral("Confirmação para Exclusão!"));
            box.setText(r.line1 + QLatin1Char('\n') + r.line2);
        } else {
            box.setWindowTitle(question ? QStringLiteral("Confirmação!") : QStringLiteral("Atenção!"));
            box.setText(QString(r.text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        }
        if (!r.caption.isEmpty()) {
            box.setWindowTitle(r.caption);
        }
        if (question) {
            auto* sim = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
            auto* nao = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
            // A deletion starts on "Não" whatever defaultNo says; other questions do so only when
            // it is set.
            box.setDefaultButton(r.kind == QStringLiteral("Exclusão") || r.defaultNo ? nao : sim);
            box.exec();
            return box.clickedButton() == static_cast<QAbstractButton*>(sim);
        }
        box.addButton(QStringLiteral("Ok"), QMessageBox::AcceptRole);
        if (r.seconds > 0) {
            // The box is the timer's context object: closed earlier by the user, it is destroyed
            // and the timer dies with it. Questions have returned by now, so they ignore
            // `seconds`.
            QTimer::singleShot(r.seconds * 1000, &box, &QMessageBox::accept);
        }
        box.exec();
        return false;
    }
};

std::unique_ptr<MessageDriver>& slot() {
    static std::unique_ptr<MessageDriver> driver = std::make_unique<BoxDriver>();
    return driver;
}

}  // namespace

namespace dialogo_arquivo {

// "Description|*.ext|..." as the file dialog's "Description (*.ext);;..." list.
QString filtros_dialogo(const QString& filter) {
    const QStringList partes = filter.split(QLatin1Char('|'));
    QStringList filtros;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        filtros << partes.at(i) + QStringLiteral(" (") + partes.at(i + 1) + QLatin1Char(')');
    }
    return filtros.join(QStringLiteral(";;"));
}

}  // namespace dialogo_arquivo

QString MessageDriver::chooseFile(const QString& filter) {
    return QFileDialog::getOpenFileName(janela_dona(), QString(), QString(), dialogo_arquivo::filtros_dialogo(filter));
}

QString MessageDriver::chooseSaveFile(const QString& filter, const QString& name) {
    return QFileDialog::getSaveFileName(janela_dona(), QString(), name, dialogo_arquivo::filtros_dialogo(filter));
}

QString MessageDriver::chooseFolder(const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(janela_dona(), title, start);
}

namespace {

int& shownCount() {
    static int n = 0;
    return n;
}

// Counts every message that reaches the user, whichever driver shows it.
class CountingDriver : public MessageDriver {
public:
    bool present(const MessageRequest& request) override {
        // Counted before the driver runs, so code that asks while the message is still open
        // already finds it included.
        ++shownCount();
        return slot()->present(request);
    }
    QString chooseFile(const QString& filter) override { return slot()->chooseFile(filter); }
    QString chooseSaveFile(const QString& filter, const QString& name) override {
        return slot()->chooseSaveFile(filter, name);
    }
    QString chooseFolder(const QString& title, const QString& start) override {
        return slot()->chooseFolder(title, start);
    }
};

}  // namespace

MessageDriver& messageDriver() {
    static CountingDriver driver;
    return driver;
}

int messagesShown() {
    return shownCount();
}

// The caller owns the returned driver and can install it again to restore it. `driver` must not be
// null, since the wrapper dereferences the slot unchecked. The count of messages carries on across
// the swap.
std::unique_ptr<MessageDriver> setMessageDriver(std::unique_ptr<MessageDriver> driver) {
    auto previous = std::move(slot());
    slot() = std::move(driver);
    return previous;
}

}  // namespace zx::ui
