#include "platform/ui/janela.h"

#include "platform/ui/abort.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>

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

// The window manager's frame around the window. An X11 window not yet mapped does not know its
// own: a window already shown tells it, as QDialog does to place itself.
QMargins margensMoldura(const QWidget* janela) {
    if (janela->windowHandle() && !janela->windowHandle()->frameMargins().isNull()) {
        return janela->windowHandle()->frameMargins();
    }
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w != janela && w->isVisible() && w->windowHandle() && !w->windowHandle()->frameMargins().isNull()) {
            return w->windowHandle()->frameMargins();
        }
    }
    return {};
}

// A row holding nothing but push buttons (and space).
bool soBotoes(QLayout* linha) {
    bool algum = false;
    for (int i = 0; i < linha->count(); ++i) {
        QLayoutItem* item = linha->itemAt(i);
        if (item->spacerItem()) {
            continue;
        }
        if (!item->widget() || !(qobject_cast<QPushButton*>(item->widget()) || qobject_cast<QToolButton*>(item->widget()))) {
            return false;
        }
        algum = true;
    }
    return algum;
}

}  // namespace

Janela::Janela(QWidget* parent) : QDialog(parent) {
    setModal(true);
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* novo) { rolaAteFoco(novo); });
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
    if (!evento->spontaneous()) {
        // Before QDialog places it: it centres what fits inside the available area.
        cabeNaTela();
    }
    QDialog::showEvent(evento);
    if (mostrada_ || (!permite_ && !prepara_)) {
        return;
    }
    mostrada_ = true;
    executa([this] {
        if (permite_ && !permite_()) {
            // Nothing in a refused window may take the focus and run its checks before it goes;
            // closing inside the show would leave the modal loop running.
            setEnabled(false);
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        if (prepara_) {
            prepara_();
        }
    });
}

bool Janela::event(QEvent* evento) {
    const bool tratado = QDialog::event(evento);
    if (conteudo_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::LayoutRequest ||
                      evento->type() == QEvent::Show)) {
        // The scroll area sizes the content after the window; its layout, taken off the window,
        // does not always follow on its own.
        QTimer::singleShot(0, conteudo_, [c = conteudo_] {
            if (c->layout() && c->layout()->geometry() != c->rect()) {
                c->layout()->invalidate();
                c->layout()->activate();
            }
        });
    }
    // Controls shown or filled once the window is up may have grown it past the screen.
    if (evento->type() == QEvent::LayoutRequest && isVisible()) {
        cabeNaTela();
        const QRect area = screen()->availableGeometry();
        const QRect moldura = frameGeometry();
        if (!area.contains(moldura)) {
            move(pos() + QPoint(std::clamp(moldura.x(), area.left(), std::max(area.left(), area.right() + 1 - moldura.width())) - moldura.x(),
                                std::clamp(moldura.y(), area.top(), std::max(area.top(), area.bottom() + 1 - moldura.height())) - moldura.y()));
        }
    }
    return tratado;
}

void Janela::cabeNaTela() {
    QScreen* tela = screen();
    if (!tela || isMaximized() || isFullScreen()) {
        return;
    }
    const QMargins moldura = margensMoldura(this);
    const QSize area = tela->availableGeometry().size().shrunkBy(moldura);
    QLayout* antigo = layout();
    if (antigo && !findChild<QScrollArea*>(QStringLiteral("rolagem_janela"), Qt::FindDirectChildrenOnly)) {
        antigo->activate();
        const QSize minimo = antigo->totalMinimumSize();
        if (minimo.width() > area.width() || minimo.height() > area.height()) {
            QLayoutItem* rodape = nullptr;
            auto* caixa = qobject_cast<QBoxLayout*>(antigo);
            if (caixa && caixa->direction() == QBoxLayout::TopToBottom && caixa->count() > 1) {
                QLayoutItem* ultimo = caixa->itemAt(caixa->count() - 1);
                if (ultimo->layout() && soBotoes(ultimo->layout())) {
                    rodape = caixa->takeAt(caixa->count() - 1);
                }
            }
            const QMargins margens = antigo->contentsMargins();
            // Moving the controls loses the focus: it is put back.
            QPointer<QWidget> foco = focusWidget();
            auto* conteudo = new QWidget;
            conteudo->setObjectName(QStringLiteral("conteudo_janela"));
            // Takes the layout off the window, with the controls it lays out.
            conteudo->setLayout(antigo);
            auto* rolagem = new QScrollArea(this);
            rolagem->setObjectName(QStringLiteral("rolagem_janela"));
            rolagem->setFrameShape(QFrame::NoFrame);
            // The focused field scrolls itself into view: the area is no Tab stop of its own.
            rolagem->setFocusPolicy(Qt::NoFocus);
            rolagem->setWidgetResizable(true);
            rolagem->setWidget(conteudo);
            conteudo_ = conteudo;
            // A fixed-size layout had pinned the window to its own size.
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            auto* novo = new QVBoxLayout(this);
            novo->setContentsMargins(0, 0, 0, rodape ? margens.bottom() : 0);
            novo->addWidget(rolagem, 1);
            QSize desejado = conteudo->sizeHint();
            if (rodape) {
                // A layout is its own item.
                auto* linha = rodape->layout();
                linha->setContentsMargins(margens.left(), 0, margens.right(), 0);
                // Its buttons move too, so they come after the content in the tab order.
                auto* pe = new QWidget(this);
                pe->setObjectName(QStringLiteral("rodape_janela"));
                pe->setLayout(linha);
                novo->addWidget(pe);
                desejado.rheight() += novo->spacing() + linha->sizeHint().height() + margens.bottom();
            }
            const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rolagem) + 2;
            if (desejado.height() > area.height()) {
                desejado.rwidth() += barra;
            }
            if (desejado.width() > area.width()) {
                desejado.rheight() += barra;
            }
            novo->activate();
            // Shown now, not when the event loop gets to them: the window activates first and
            // gives the focus only to a control in sight.
            if (isVisible()) {
                for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (w == rolagem || w->objectName() == QLatin1String("rodape_janela")) {
                        w->show();
                    }
                }
            }
            if (foco) {
                foco->setFocus();
            }
            resize(desejado.boundedTo(area));
            return;
        }
    }
    if (width() > area.width() || height() > area.height()) {
        setMinimumSize(minimumSize().boundedTo(area));
        resize(size().boundedTo(area));
    }
}

void Janela::rolaAteFoco(QWidget* foco) {
    if (!foco || foco->window() != this) {
        return;
    }
    // Inner areas first, so the outer ones scroll to where the field then stands.
    for (QWidget* p = foco->parentWidget(); p && p != this; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(foco)) {
            area->ensureWidgetVisible(foco, 8, 8);
        }
    }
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
            // Enter on a focused push button presses it: the buttons are built without
            // auto-default (Enter in a field must not press one), so none would take it.
            if (auto* b = qobject_cast<QPushButton*>(alvo); b && b->isEnabled()) {
                b->click();
                return true;
            }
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
