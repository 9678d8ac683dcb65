#pragma once

#include "platform/ui/message_driver.h"

#include <QString>

#include <deque>
#include <vector>

namespace zx::test {

// Answers the system's messages from a script and keeps what was shown. Installed for every
// test; a question without a scripted answer is answered "Não"; a box that closes by itself
// takes none.
class ScriptedMessages : public ui::MessageDriver {
public:
    bool present(const ui::MessageRequest& request) override;
    // File dialogs are answered from `files` (none left: cancelled) and kept as kind "Arquivo".
    QString chooseFile(const QString& filter) override;
    // Save dialogs likewise, from `files`, kept as kind "Salvar Arquivo" with the proposed name
    // in line1.
    QString chooseSaveFile(const QString& filter, const QString& name) override;
    // Folder dialogs likewise, from `files`, kept as kind "Pasta" with the title as text and the
    // folder it opens at in line1.
    QString chooseFolder(const QString& title, const QString& start = {}) override;

    std::deque<bool> answers;
    std::deque<QString> files;
    std::vector<ui::MessageRequest> shown;

private:
    // A file dialog of any kind: kept, answered from `files`.
    QString answerFile(const QString& kind, const QString& text, const QString& line1);
};

// The driver of the running test, emptied before each test.
ScriptedMessages& messages();

}  // namespace zx::test
