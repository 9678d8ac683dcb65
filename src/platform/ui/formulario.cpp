/*
 * Builds a window's labelled controls from Controle descriptions and ties them to the fields of
 * one dataset. Formulario::adiciona makes the label and the control, applies the look and typing
 * rules, binds the control, places both in a layout and files them by name for later lookup.
 * LigacaoMemo carries text both ways between a memo and its field. The free functions add
 * upper-casing, the focus look and the double Enter to a control, and they also work without a
 * Formulario.
 */
#include "platform/ui/formulario.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/texto_campo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QFontMetrics>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace zx::ui {
namespace {

Controle novo(Controle::Tipo tipo, const char* nome, const QString& rotulo, const char* campo,
              int largura) {
    Controle c;
    c.tipo = tipo;
    c.nome = QString::fromLatin1(nome);
    c.rotulo = rotulo;
    c.campo = campo;
    c.largura = largura;
    return c;
}

// One character in always gives one character out, so text length and cursor positions hold for
// the callers. "ÿ" becomes 0x178, while "µ", whose capital is the Greek 0x39C, stays as it is.
QChar maiuscula(QChar c) {
    const QString u = QString(c).toUpper();
    // Only letters with a one-character capital in the code page (ß and the like stay).
    return u.size() == 1 && (u[0].unicode() <= 0xFF || u[0].unicode() == 0x178 || u[0].unicode() == 0x152 || u[0].unicode() == 0x160 || u[0].unicode() == 0x17D) ? u[0] : c;
}

// Counts the Enter presses in a row on one memo. The memo is its parent, so the filter goes away
// with it.
class FiltroEnterMemo : public QObject {
public:
    explicit FiltroEnterMemo(QPlainTextEdit* m) : QObject(m), memo_(m) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            enters_ = 0;
            // Arriving by any route puts the cursor after the existing text; returning false lets
            // the memo still handle the focus event.
            memo_->moveCursor(QTextCursor::End);
            return false;
        }
        if (e->type() != QEvent::KeyPress) {
            return false;
        }
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) {
            enters_ = 0;
            return false;
        }
        // The first Enter goes on to the memo, which puts in the line break that the second one
        // removes.
        if (++enters_ < 2) {
            return false;
        }
        enters_ = 0;
        // The break is removed before the focus moves: LigacaoMemo writes the field only while the
        // memo has focus, so in the other order the field would keep the extra line break.
        memo_->textCursor().deletePreviousChar();
        focaProximoControle(memo_);
        return true;
    }

private:
    QPlainTextEdit* memo_;
    int enters_ = 0;
};

// Binds a memo both ways: typed text goes to the field at each change, and the field's text is
// shown through mostraValor. The flag mostrando_ keeps the second path from setting off the first.
class LigacaoMemo : public LigacaoCampo {
public:
    LigacaoMemo(QPlainTextEdit* m, db::ClientDataSet& ds, std::string campo)
        : LigacaoCampo(m, ds, std::move(campo)), memo_(m) {
        connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
            // Text changed by code while the memo lacks the focus is not written to the field.
            if (!mostrando_ && memo_->hasFocus()) {
                grava();
            }
        });
        // Done here and not left to the base constructor, where a virtual call would not yet reach
        // this class's overrides.
        mostra();
    }

protected:
    void mostraValor(db::Field* campo) override {
        const QString texto = campo ? campo->asString() : QString();
        // Equal text is left alone, because setPlainText sends the cursor to the start and clears
        // the undo history, which would disturb someone typing. A null field shows as empty text.
        if (texto != memo_->toPlainText()) {
            // setPlainText emits textChanged before it returns, so the flag must be up around the
            // call.
            mostrando_ = true;
            memo_->setPlainText(texto);
            mostrando_ = false;
        }
    }
    bool gravaValor(db::Field& campo) override {
        campo.setAsString(memo_->toPlainText());
        return true;
    }
    void aplicaSomenteLeitura(bool sim) override { memo_->setReadOnly(sim); }

private:
    QPlainTextEdit* memo_;
    bool mostrando_ = false;
};

}  // namespace

Controle edit(const char* nome, const QString& rotulo, const char* campo, int largura) {
    return novo(Controle::Tipo::Edit, nome, rotulo, campo, largura);
}

Controle check(const char* nome, const QString& rotulo, const char* campo) {
    // Width 0 means no fixed width: the layout decides.
    return novo(Controle::Tipo::Check, nome, rotulo, campo, 0);
}

Controle combo(const char* nome, const QString& rotulo, const char* campo, int largura,
               QStringList itens, QStringList valores) {
    Controle c = novo(Controle::Tipo::Combo, nome, rotulo, campo, largura);
    c.itens = std::move(itens);
    c.valores = std::move(valores);
    return c;
}

Controle memo(const char* nome, const QString& rotulo, const char* campo, int largura, int altura) {
    Controle c = novo(Controle::Tipo::Memo, nome, rotulo, campo, largura);
    c.altura = altura;
    return c;
}

// The column starts without a parent; layout() hands it out to be placed in the window. The
// dataset is held by reference and must outlive the form.
Formulario::Formulario(QWidget* janela, db::ClientDataSet& ds)
    : janela_(janela), ds_(ds), coluna_(new QVBoxLayout) {}

QWidget* Formulario::adiciona(const Controle& c, QBoxLayout* onde) {
    QWidget* w = nullptr;
    LigacaoCampo* l = nullptr;
    QLabel* rotulo = nullptr;
    // A check box carries its own caption, so it gets no label and rotulo() finds none for it.
    if (c.tipo != Controle::Tipo::Check) {
        rotulo = new QLabel(c.rotulo, janela_);
        // The name after the first underscore is kept: "edt_nome" gives "lblnome". With no
        // underscore, indexOf gives -1 and the whole name stays: "edtnome" gives "lbledtnome".
        rotulo->setObjectName(QStringLiteral("lbl") + c.nome.mid(c.nome.indexOf(QLatin1Char('_')) + 1));
        if (c.exigido) {
            rotulo->setStyleSheet(QStringLiteral("color: red;"));
        }
    }
    switch (c.tipo) {
        case Controle::Tipo::Edit: {
            auto* e = new QLineEdit(janela_);
            if (c.emMaiusculas) {
                aplicaMaiusculas(e);
            }
            if (c.tamanhoMaximo > 0) {
                e->setMaxLength(c.tamanhoMaximo);
            }
            aplicaEstiloFoco(e);
            l = ligaEdit(e, ds_, c.campo, c.formato);
            w = e;
            break;
        }
        case Controle::Tipo::Check: {
            auto* b = new QCheckBox(c.rotulo, janela_);
            l = ligaCheckBox(b, ds_, c.campo, c.marcado, c.desmarcado);
            w = b;
            break;
        }
        case Controle::Tipo::Combo: {
            auto* b = new QComboBox(janela_);
            b->setEditable(c.digitavel);
            l = ligaComboBox(b, ds_, c.campo, c.itens, c.valores);
            w = b;
            break;
        }
        case Controle::Tipo::Memo: {
            auto* m = new QPlainTextEdit(janela_);
            m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            if (c.emMaiusculas) {
                // Must come before ligaMemo: slots run in the order they were connected, so the
                // text is already in capitals when the binding writes it to the field.
                aplicaMaiusculas(m);
            }
            aplicaEnterMemo(m);
            aplicaEstiloFoco(m);
            if (c.altura > 0) {
                m->setFixedHeight(c.altura);
            }
            l = ligaMemo(m, ds_, c.campo);
            w = m;
            break;
        }
    }
    w->setObjectName(c.nome);
    if (rotulo) {
        // The label names its control (in messages about it, and to accessibility).
        rotulo->setBuddy(w);
    }
    if (c.largura > 0) {
        w->setFixedWidth(c.largura);
    }
    if (c.emNegrito) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }
    auto* bloco = new QVBoxLayout;
    bloco->setSpacing(1);
    if (rotulo) {
        bloco->addWidget(rotulo);
    }
    bloco->addWidget(w);
    (onde ? onde : static_cast<QBoxLayout*>(coluna_))->addLayout(bloco);
    // Filed under the control's name, so names must be unique in a form: a second control with the
    // same name takes the first one's place in the lookup.
    ligados_[c.nome] = l ? l->controle() : nullptr;
    if (rotulo) {
        rotulos_[c.nome] = rotulo;
    }
    return w;
}

LigacaoCampo* Formulario::ligacao(const QString& nome) const {
    const auto it = ligados_.find(nome);
    // The binding is asked of the control at each call, so a later rebinding is seen. The QPointer
    // turns null once the control is destroyed.
    return it == ligados_.end() ? nullptr : ligacaoDe(it->second.data());
}

QLabel* Formulario::rotulo(const QString& nome) const {
    const auto it = rotulos_.find(nome);
    return it == rotulos_.end() ? nullptr : it->second;
}

void larguraParaTexto(QLineEdit* edit, const QString& amostra) {
    // As the edit sizes itself: the text, its inner margins, then the frame the style draws.
    constexpr int kMargemHorizontal = 2;
    const QMargins m = edit->textMargins();
    const QFontMetrics fm(edit->font());
    QStyleOptionFrame opcao;
    opcao.initFrom(edit);
    opcao.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, edit) : 0;
    const QSize texto(fm.horizontalAdvance(amostra) + 2 * kMargemHorizontal + m.left() + m.right() + 1,
                      fm.height() + m.top() + m.bottom());
    // Only a minimum, so a layout may still widen the edit. It is measured with the present font
    // and margins; a later change of either needs a new call.
    edit->setMinimumWidth(edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, texto, edit).width());
}

void aplicaEstiloFoco(QWidget* controle) {
    const QString classe = QString::fromLatin1(controle->metaObject()->className());
    // The class name as selector keeps the look off child widgets of other classes, such as a
    // memo's scroll bars. This replaces any style sheet the control already had.
    controle->setStyleSheet(classe + QStringLiteral(":focus { background-color: #FDFF97; font-weight: bold; }"));
}

QString maiusculasCodigoPagina(const QString& texto) {
    QString r = texto;
    for (QChar& c : r) {
        c = maiuscula(c);
    }
    return r;
}

void aplicaMaiusculas(QLineEdit* edit) {
    // textEdited comes only from the user's editing, so the setText below does not call this slot
    // again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        const QString u = maiusculasCodigoPagina(texto);
        if (u != texto) {
            // setText moves the cursor to the end and clears the modified flag, so both are put
            // back. The position still fits because the length does not change.
            const int pos = edit->cursorPosition();
            edit->setText(u);
            edit->setCursorPosition(pos);
            edit->setModified(true);
        }
    });
}

void aplicaMaiusculas(QPlainTextEdit* memo) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString texto = memo->toPlainText();
        const QString u = maiusculasCodigoPagina(texto);
        if (u != texto) {
            const int pos = memo->textCursor().position();
            {
                // Without the blocker, setPlainText would announce the text while the cursor is
                // still at the start. The signal sent by hand afterwards enters this slot once
                // more, finds nothing left to change and stops there.
                const QSignalBlocker bloqueio(memo);
                memo->setPlainText(u);
                QTextCursor cursor = memo->textCursor();
                cursor.setPosition(pos);
                memo->setTextCursor(cursor);
            }
            // The binding hears the upper-case text.
            emit memo->textChanged();
        }
    });
}

void focaProximoControle(QWidget* controle) {
    // A memo's own scroll bars and viewport come next in the chain: skip to the next control.
    QWidget* proximo = controle->nextInFocusChain();
    // The focus chain is a ring, so the search ends back at the starting control at the latest,
    // which then keeps the focus. Disabled, hidden and non-Tab widgets are passed over as well.
    while (proximo && proximo != controle &&
           (controle->isAncestorOf(proximo) || !(proximo->focusPolicy() & Qt::TabFocus) || !proximo->isEnabled() ||
            !proximo->isVisible())) {
        proximo = proximo->nextInFocusChain();
    }
    if (proximo) {
        proximo->setFocus(Qt::TabFocusReason);
    }
}

void aplicaEnterMemo(QPlainTextEdit* memo) {
    memo->installEventFilter(new FiltroEnterMemo(memo));
}

LigacaoCampo* ligaMemo(QPlainTextEdit* memo, db::ClientDataSet& ds, const std::string& campo) {
    return new LigacaoMemo(memo, ds, campo);
}

}  // namespace zx::ui
