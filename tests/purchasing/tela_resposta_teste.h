#pragma once
// A stand-in for a window of another subsystem that the purchase invoice window opens by name
// (labels, payment condition, cheque situation): on showing it runs its answer (reads what it
// was handed, sets what it hands back) and closes by itself.

#include "app/registro_telas.h"

#include <QDialog>
#include <QShowEvent>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace zx::test {

class TelaQueResponde {
public:
    TelaQueResponde(const QString& nome, std::function<void()> resposta) : nome_(nome), resposta_(std::move(resposta)) {
        registerScreen(nome_, [this](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<Dialogo>(*this, pai);
        });
    }
    ~TelaQueResponde() { unregisterScreen(nome_); }
    TelaQueResponde(const TelaQueResponde&) = delete;
    TelaQueResponde& operator=(const TelaQueResponde&) = delete;
    int aberturas = 0;

private:
    class Dialogo : public QDialog {
    public:
        Dialogo(TelaQueResponde& t, QWidget* pai) : QDialog(pai), t_(t) {
            setObjectName(t.nome_);
            setModal(true);
        }

    protected:
        void showEvent(QShowEvent* e) override {
            QDialog::showEvent(e);
            ++t_.aberturas;
            t_.resposta_();
            QTimer::singleShot(0, this, &QDialog::accept);
        }

    private:
        TelaQueResponde& t_;
    };
    QString nome_;
    std::function<void()> resposta_;
};

}  // namespace zx::test
