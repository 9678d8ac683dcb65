#pragma once
// A message driver for a test in which another workstation acts while a question is open: it
// runs `acao` when a message whose text or first line holds `trecho` is shown, then answers the
// message as the script does.

#include "platform/ui/message_driver.h"
#include "support/scripted_messages.h"

#include <QString>

#include <functional>

namespace zx::test {

class AntesDaResposta : public ui::MessageDriver {
public:
    AntesDaResposta(QString trecho, std::function<void()> acao) : trecho_(std::move(trecho)), acao_(std::move(acao)) {}
    bool present(const ui::MessageRequest& r) override {
        if (acao_ && (r.text.contains(trecho_) || r.line1.contains(trecho_))) {
            auto a = std::move(acao_);
            acao_ = {};
            a();
        }
        return messages().present(r);
    }

private:
    QString trecho_;
    std::function<void()> acao_;
};

}  // namespace zx::test
