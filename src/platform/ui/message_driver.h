#pragma once

#include <QString>

#include <memory>

namespace zx::ui {

// One message, question or deletion confirmation, as the shared message window lays it out.
struct MessageRequest {
    QString kind;   // "Atenção", "Atenção Exclusão", "Confirmação", "Exclusão"
    QString text;   // the message or question
    QString line1;  // deletion confirmation: first line
    QString line2;  // deletion confirmation: the item, followed by " ?"
    QString caption;  // the window's caption, when not the one of its kind
    int seconds = 0;  // closes by itself after this many seconds (0: waits for the user)
    bool defaultNo = false;  // a question whose safe answer is "Não": Enter at once declines
};

// Shows messages: the program's message window, or a test's script.
class MessageDriver {
public:
    virtual ~MessageDriver() = default;
    // True when the user answered "Sim".
    virtual bool present(const MessageRequest& request) = 0;
    // An open-file dialog under a "Description|*.ext" filter: the chosen path, empty on cancel.
    virtual QString chooseFile(const QString& filter);
    // A save-file dialog under the same kind of filter, proposing `name`: the chosen path, empty
    // on cancel.
    virtual QString chooseSaveFile(const QString& filter, const QString& name = {});
    // A folder dialog under `title`, opening at `start` when given: the chosen folder, empty on
    // cancel.
    virtual QString chooseFolder(const QString& title, const QString& start = {});
};

MessageDriver& messageDriver();
// How many messages, questions and confirmations were shown so far in this run (a routine
// asks whether another already told the user something).
int messagesShown();
// Installs a driver for the rest of the run (or until replaced); returns the previous one.
std::unique_ptr<MessageDriver> setMessageDriver(std::unique_ptr<MessageDriver> driver);

}  // namespace zx::ui
