#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace zx::test {
namespace {

ScriptedMessages* g_messages = nullptr;

// Every test starts with an empty script and an empty record.
class Reset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        messages().answers.clear();
        messages().shown.clear();
    }
};

}  // namespace

bool ScriptedMessages::present(const ui::MessageRequest& request) {
    shown.push_back(request);
    if (answers.empty()) {
        return false;
    }
    const bool a = answers.front();
    answers.pop_front();
    return a;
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
