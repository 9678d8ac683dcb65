#pragma once

#include "platform/ui/janela.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace zx {

class MotorAtualizacao;
namespace os {
class ServiceManager;
}

// The updater window: takes the company's update lock, runs every dated step the database has
// not passed, and shows the update log. The lock is given back when the window closes.
class Tfrmatualizacao : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmatualizacao(QWidget* parent = nullptr);
    ~Tfrmatualizacao() override;

    void btnatualizarClick();
    void Timer1Timer();
    MotorAtualizacao& motor() { return *motor_; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void mostra_bloqueio(bool livre);
    // Runs `trabalho` on its own thread while the interface keeps painting; its exception
    // comes back here.
    void executa_fora_da_interface(const std::function<void()>& trabalho);
    // Runs `f` on the interface thread, waiting for it.
    void no_interface(const std::function<void()>& f);

    std::unique_ptr<os::ServiceManager> servicos_;
    std::unique_ptr<MotorAtualizacao> motor_;
    QCheckBox* cbatualizacao_completa_;
    QLabel* lblbase_em_uso_;
    QPushButton* btnatualizar_;
    QPushButton* btnsair_;
    QTimer* Timer1_;
    bool fechada_ = false;
};

// A text file in a read-only window of its own (when the desktop has no program for it).
void mostra_arquivo_texto(const QString& arquivo, const QString& titulo, QWidget* parent = nullptr);

}  // namespace zx
