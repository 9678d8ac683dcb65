#include "platform/ui/janela.h"

#include "platform/ui/abort.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace zx::ui {
namespace {

std::function<void(const std::exception&)>& tratador() {
    static std::function<void(const std::exception&)> t;
    return t;
}

std::map<int, std::function<void(Janela&)>>& teclasGlobais() {
    static std::map<int, std::function<void(Janela&)>> t;
    return t;
}

bool guardaEnter(QObject* alvo) {
    return qobject_cast<QPlainTextEdit*>(alvo) || qobject_cast<QTextEdit*>(alvo) ||
           qobject_cast<QAbstractItemView*>(alvo) || qobject_cast<QAbstractButton*>(alvo);
}

bool guardaSetas(QObject* alvo) {
    return guardaEnter(alvo) || qobject_cast<QComboBox*>(alvo) || qobject_cast<QAbstractSpinBox*>(alvo);
}

}  // namespace

Janela::Janela(QWidget* parent) : QDialog(parent) {
    setModal(true);
    qApp->installEventFilter(this);
}

Janela::~Janela() {
    qApp->removeEventFilter(this);
}

void Janela::defineTecla(int tecla, std::function<void()> acao, Qt::KeyboardModifiers modificadores) {
    teclas_[{tecla, static_cast<int>(modificadores)}] = std::move(acao);
}

void Janela::executa(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const Abort&) {
        // The routine already told the user why; the action just ends.
    } catch (const std::exception& e) {
        if (tratador()) {
            tratador()(e);
        } else {
            throw;
        }
    }
}

void Janela::defineTratadorErros(std::function<void(const std::exception&)> t) {
    tratador() = std::move(t);
}

void Janela::defineTeclaGlobal(int tecla, std::function<void(Janela&)> acao) {
    if (acao) {
        teclasGlobais()[tecla] = std::move(acao);
    } else {
        teclasGlobais().erase(tecla);
    }
}

void Janela::verificaAoMostrar(std::function<bool()> permite, std::function<void()> prepara) {
    permite_ = std::move(permite);
    prepara_ = std::move(prepara);
}

void Janela::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (mostrada_ || (!permite_ && !prepara_)) {
        return;
    }
    mostrada_ = true;
    executa([this] {
        if (permite_ && !permite_()) {
            // Closing inside the show would leave the modal loop running.
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        if (prepara_) {
            prepara_();
        }
    });
}

void Janela::keyPressEvent(QKeyEvent* evento) {
    // Reached only by keys no control took: the window's own keys ran in the preview.
    if (evento->modifiers() == Qt::NoModifier) {
        if (auto it = teclasGlobais().find(evento->key()); it != teclasGlobais().end()) {
            const auto acao = it->second;
            executa([&] { acao(*this); });
            evento->accept();
            return;
        }
    }
    QDialog::keyPressEvent(evento);
}

bool Janela::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) {
        return false;
    }
    // Key preview: only keys meant for this window or one of its controls.
    auto* w = qobject_cast<QWidget*>(alvo);
    if (!w || (w != this && !isAncestorOf(w)) || w->window() != this) {
        return false;
    }
    auto* tecla = static_cast<QKeyEvent*>(evento);
    return trataTecla(alvo, tecla->key(), tecla->modifiers() & ~Qt::KeypadModifier);
}

bool Janela::trataTecla(QObject* alvo, int tecla, Qt::KeyboardModifiers modificadores) {
    if (auto it = teclas_.find({tecla, static_cast<int>(modificadores)}); it != teclas_.end()) {
        executa(it->second);
        return true;
    }
    switch (tecla) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (guardaEnter(alvo)) {
                return false;
            }
            focusNextChild();
            return true;
        case Qt::Key_Down:
            if (guardaSetas(alvo)) {
                return false;
            }
            focusNextChild();
            return true;
        case Qt::Key_Up:
            if (guardaSetas(alvo)) {
                return false;
            }
            focusPreviousChild();
            return true;
        default: return false;
    }
}

}  // namespace zx::ui
