/*
 * Plays the user's part in tests: each message box or file dialog is first recorded in `shown`,
 * then answered from the front of a queue. The first call of messages() creates the driver, hands
 * it to the ui layer and registers the listener that empties both queues and the record before
 * each test.
 */
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Not owned here: the unique_ptr that owns the driver is moved into ui::setMessageDriver.
ScriptedMessages* g_messages = nullptr;

// Every test starts with an empty script and an empty record.
class Reset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        // g_messages is set before this listener is registered, so these calls do not register a
        // second one.
        messages().answers.clear();
        messages().files.clear();
        messages().shown.clear();
    }
};

}  // namespace

bool ScriptedMessages::present(const ui::MessageRequest& request) {
    // Recorded ahead of the early returns, so an unanswered box can still be checked.
    shown.push_back(request);
    // A box that closes by itself is answered by nobody: it takes no scripted answer.
    if (request.seconds > 0) {
        return false;
    }
    if (answers.empty()) {
        return false;
    }
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

QString ScriptedMessages::answerFile(const QString& kind, const QString& text, const QString& line1) {
    ui::MessageRequest r;
    r.kind = kind;
    r.text = text;
    r.line1 = line1;
    shown.push_back(r);
    if (files.empty()) {
        return {};
    }
    QString f = files.front();
    files.pop_front();
    return f;
}

QString ScriptedMessages::chooseFile(const QString& filter) {
    return answerFile(QStringLiteral("Arquivo"), filter, {});
}

QString ScriptedMessages::chooseSaveFile(const QString& filter, const QString& name) {
    return answerFile(QStringLiteral("Salvar Arquivo"), filter, name);
}

QString ScriptedMessages::chooseFolder(const QString& title, const QString& start) {
    return answerFile(QStringLiteral("Pasta"), title, start);
}

ScriptedMessages& messages() {
    if (!g_messages) {
        auto driver = std::make_unique<ScriptedMessages>();
        g_messages = driver.get();
        ui::setMessageDriver(std::move(driver));
        ::testing::UnitTest::GetInstance()->listeners().Append(new Reset);
    }
    return *g_messages;
}

}  // namespace zx::test
