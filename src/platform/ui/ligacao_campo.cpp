/*
 * Binds an edit, a check box or a combo box to one named field of a ClientDataSet. Dataset notices
 * arrive at avisoDados(), which redraws the control through mostra(); a user's change goes through
 * grava(), which puts the dataset into editing and hands the field to the subclass's gravaValor(),
 * and a refused write shows the field's value again. The three subclasses differ in when they
 * write and how they turn text into a value, and they run grava() inside Janela::executa() so an
 * abort ends quietly. The mask functions above them judge whether a masked code was typed in full,
 * which the edit checks before writing.
 */
#include "platform/ui/ligacao_campo.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/message_driver.h"
#include "platform/ui/texto_campo.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QMouseEvent>

namespace zx::ui {

namespace {

// The binding whose typed text is being written.
const LigacaoCampo* ligacaoGravando = nullptr;

// Dynamic properties kept on the edit itself, so preenchimento() and the binding can read them
// from a plain QLineEdit. One that was never set reads as false.
const char* const kCodigo = "zx_codigo_mascarado";
const char* const kCodigoArvore = "zx_codigo_arvore";

// The input positions of an edit mask (escapes and case marks are not positions).
struct PosicoesMascara {
    QString separadores;     // the literal characters
    std::vector<int> grupos;  // the width of each run of input positions
};

// Splits a mask into its literals and its runs of input positions: "99.999;_" gives separadores
// "." and grupos {2, 3}. What follows an unescaped ";" is the blank character, not part of the
// code.
PosicoesMascara posicoes(const QString& mascara) {
    static const QString kEntrada = QStringLiteral("AaNnXx90Dd#HhBb");
    PosicoesMascara p;
    bool emGrupo = false;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == u';') {
            break;
        }
        // Skipped without ending the current run, so "99>AA" is still one group of 4.
        if (c == u'>' || c == u'<' || c == u'!' || c == u'[' || c == u']' || c == u'{' || c == u'}') {
            continue;
        }
        // The escaped character is taken here and the index moved past it, so "\;" or "\9" counts
        // as a literal and neither ends the mask nor opens a group.
        if (c == u'\\' && i + 1 < mascara.size()) {
            p.separadores += mascara[++i];
            emGrupo = false;
        } else if (kEntrada.contains(c)) {
            if (!emGrupo) {
                p.grupos.push_back(0);
            }
            ++p.grupos.back();
            emGrupo = true;
        } else {
            p.separadores += c;
            emGrupo = false;
        }
    }
    return p;
}

// A click in an empty or half-typed masked edit lands past what was typed: typing starts at
// the first position still to fill, not in the middle of the code.
int fimDigitado(const QLineEdit* edit) {
    // QLineEdit gives the mask back with ";" and the blank character at its end when that blank is
    // not a space; with no such ending the blank is a space.
    const QString mascara = edit->inputMask();
    const qsizetype ponto = mascara.lastIndexOf(u';');
    const QChar branco = ponto >= 0 && ponto + 1 < mascara.size() ? mascara[ponto + 1] : QChar(u' ');
    const QString separadores = posicoes(mascara).separadores;
    const QString t = edit->displayText();
    int fim = 0;
    for (int i = 0; i < t.size(); ++i) {
        // Blanks and separators do not move the end: with "99.999;_", "12.3__" gives 4 and
        // "12.___" gives 2, before the dot. An untouched edit gives 0.
        if (t[i] != branco && t[i] != u' ' && !separadores.contains(t[i])) {
            fim = i + 1;
        }
    }
    return fim;
}

}  // namespace

// Cuts the displayed text at the mask's separators and compares each part's length with the group
// at the same place. For "99.999", "12.345" is Completo and "12.34_" is Incompleto. "12.___" is
// Completo only with arvore, where trailing groups may stay blank; "__.345" is Incompleto either
// way, since a filled group follows a blank one.
Preenchimento preenchimento(const QString& texto, const QString& mascara, bool arvore) {
    const PosicoesMascara p = posicoes(mascara);
    QStringList partes{QString()};
    for (QChar c : texto) {
        if (p.separadores.contains(c)) {
            // A separator opens a new part even when nothing was typed before it, so a blank group
            // keeps its place in the list. Blank characters are neither separators nor letters or
            // digits and drop out.
            partes << QString();
        } else if (c.isLetterOrNumber()) {
            partes.last() += c;
        }
    }
    bool vazio = true;
    for (const QString& parte : partes) {
        vazio = vazio && parte.isEmpty();
    }
    if (vazio) {
        return Preenchimento::Vazio;
    }
    // Parts and groups are matched by index below, so their counts must agree first.
    if (partes.size() != static_cast<qsizetype>(p.grupos.size())) {
        return Preenchimento::Incompleto;
    }
    bool emBranco = false;  // a blank group seen: only blank ones may follow
    for (std::size_t i = 0; i < p.grupos.size(); ++i) {
        const qsizetype n = partes[static_cast<qsizetype>(i)].size();
        if (n == p.grupos[i] && !emBranco) {
            continue;
        }
        if (n == 0 && arvore) {
            emBranco = true;
            continue;
        }
        return Preenchimento::Incompleto;
    }
    return Preenchimento::Completo;
}

// Without a mask there is no Incompleto: text of spaces alone is Vazio, anything else Completo.
// With one, displayText() is used because text() leaves the blanks out.
Preenchimento preenchimento(const QLineEdit* edit) {
    if (edit->inputMask().isEmpty()) {
        return edit->text().trimmed().isEmpty() ? Preenchimento::Vazio : Preenchimento::Completo;
    }
    return preenchimento(edit->displayText(), edit->inputMask(), edit->property(kCodigoArvore).toBool());
}

// The first mark makes the binding refuse a code typed in part; the second lets preenchimento()
// accept blank groups at the end.
void marcaCodigoMascarado(QLineEdit* edit, bool arvore) {
    edit->setProperty(kCodigo, true);
    edit->setProperty(kCodigoArvore, arvore);
}

// Returns true when the code was refused. The text is copied for the message first, then the edit
// is emptied and its modified flag dropped before the message is presented, so a loss of focus
// during it finds no typing left to write.
bool recusaCodigoIncompleto(QLineEdit* edit) {
    if (preenchimento(edit) != Preenchimento::Incompleto) {
        return false;
    }
    const QString digitado = edit->displayText();
    edit->clear();
    edit->setModified(false);
    MessageRequest r;
    r.kind = QStringLiteral("Atenção");
    r.text = QStringLiteral("Código Incompleto: \"") + digitado +
             QStringLiteral("\".\r\rPreencha por inteiro cada grupo de posições do código, sem pular "
                            "nenhum, ou deixe-o em branco. Verifique...");
    messageDriver().present(r);
    return true;
}

// The control is the QObject parent: it deletes the binding, and ligacaoDe() finds it among the
// control's children. Nothing is shown here, because a virtual call from this constructor would
// not reach the subclass; each subclass calls mostra() at the end of its own.
LigacaoCampo::LigacaoCampo(QWidget* controle, db::ClientDataSet& ds, std::string campo)
    : QObject(controle), controle_(controle), fonte_(FonteDados::de(ds)), nome_(std::move(campo)) {
    fonte_->adiciona(this);
}

LigacaoCampo::~LigacaoCampo() {
    fonte_->remove(this);
}

// Looked up by name at each use, so no field pointer is held while the dataset closes and reopens.
// Null while it is closed, and callers must allow for that.
db::Field* LigacaoCampo::campo() const {
    auto& ds = fonte_->dataSet();
    return ds.active() ? ds.findField(nome_) : nullptr;
}

void LigacaoCampo::trocaCampo(const std::string& campo) {
    if (campo == nome_) {
        return;
    }
    nome_ = campo;
    mostra();
}

void LigacaoCampo::defineSomenteLeitura(bool sim) {
    somenteLeitura_ = sim;
    atualizaEstado();
}

// A missing field counts as read-only, so a control over a closed dataset takes no typing; so does
// a field whose kind is not Data.
bool LigacaoCampo::somenteLeitura() const {
    const db::Field* c = campo();
    return somenteLeitura_ || !c || c->readOnly || c->fieldKind() != db::FieldKind::Data;
}

void LigacaoCampo::defineCor(const QColor& cor) {
    cor_ = cor;
    atualizaEstado();
}

void LigacaoCampo::atualizaEstado() {
    const bool ro = somenteLeitura();
    aplicaSomenteLeitura(ro);
    QPalette p = controle_->palette();
    if (ro) {
        p.setColor(QPalette::Base, p.color(QPalette::Window));
    } else {
        // The normal colour comes from the default palette, not from the control's, whose Base may
        // still hold the read-only colour set earlier.
        p.setColor(QPalette::Base, cor_.isValid() ? cor_ : QPalette().color(QPalette::Base));
    }
    controle_->setPalette(p);
}

void LigacaoCampo::mostra() {
    atualizaEstado();
    mostraValor(campo());
}

bool LigacaoCampo::preparaEdicao() {
    auto& ds = fonte_->dataSet();
    if (!ds.active() || somenteLeitura()) {
        return false;
    }
    // A dataset already inserting or editing is left as it is; only Browse needs the change of
    // state.
    if (ds.state() == db::ClientDataSet::State::Browse) {
        ds.edit();
    }
    return true;
}

bool LigacaoCampo::grava() {
    // Editing an empty dataset appends a row, and the new row's values would be shown over
    // what was typed before it is read.
    ligacaoGravando = this;
    const bool pronto = preparaEdicao();
    // Cleared before the value is written, so a notice raised by the write itself still redraws
    // this control.
    ligacaoGravando = nullptr;
    if (!pronto) {
        mostra();
        return false;
    }
    // Fetched after the dataset has entered editing. If the value is refused, mostra() puts the
    // field's current value back over what was typed.
    db::Field* c = campo();
    if (!c || !gravaValor(*c)) {
        mostra();
        return false;
    }
    return true;
}

// A Campo notice matters only when its index is that of the bound field; other notices redraw
// whatever the index.
void LigacaoCampo::avisoDados(AvisoDados aviso, int indice) {
    if (ligacaoGravando == this) {
        return;
    }
    if (aviso == AvisoDados::Campo) {
        const db::Field* c = campo();
        if (!c || c->index() != indice) {
            return;
        }
    }
    mostra();
}

namespace {

// The edit's modified flag stands for typing not yet written: typing sets it, and showing or
// writing a value drops it. Both editingFinished and the loss of focus try to write, and whichever
// comes second finds the flag down.
class LigacaoEdit : public LigacaoCampo {
public:
    // The edit's maximum length is read before the mask is set, since a masked QLineEdit reports
    // the mask's length instead. A caller that limits the box must do so before binding it.
    LigacaoEdit(QLineEdit* e, db::ClientDataSet& ds, std::string campo, FormatoCampo f)
        : LigacaoCampo(e, ds, std::move(campo)), edit_(e), formato_(std::move(f)), limite_(e->maxLength()) {
        if (!formato_.mascara.isEmpty()) {
            edit_->setInputMask(mascaraEntrada(formato_.mascara));
        }
        edit_->installEventFilter(this);
        connect(edit_, &QLineEdit::editingFinished, this, [this] { confirmaPendente(); });
        mostra();
    }

protected:
    // Returns false throughout, so the edit still handles the event. With "12.3__" under
    // "99.999;_", a click at 6 brings the cursor back to 4, while one at 1 stays where it fell.
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (alvo == edit_ && e->type() == QEvent::MouseButtonRelease && !edit_->inputMask().isEmpty() &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && !edit_->hasSelectedText()) {
            const int fim = fimDigitado(edit_);
            if (edit_->cursorPosition() > fim) {
                edit_->setCursorPosition(fim);
            }
        }
        if (alvo == edit_ && e->type() == QEvent::FocusIn && !edit_->inputMask().isEmpty()) {
            // Focus given by the window or by a key: once the edit has taken it (and selected
            // what it selects), a bare cursor past what was typed goes back to it.
            QTimer::singleShot(0, edit_, [edit = edit_] {
                if (!edit->hasSelectedText() && edit->cursorPosition() > fimDigitado(edit)) {
                    edit->setCursorPosition(fimDigitado(edit));
                }
            });
        }
        if (alvo == edit_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
            if (e->type() == QEvent::FocusOut) {
                // Written before the redraw below; otherwise the modified flag would still be up
                // and the display format would not be applied.
                confirmaPendente();
            }
            // The edit format while typing, the display format otherwise; only when no
            // typing is pending.
            if (!edit_->isModified()) {
                mostraValorComo(campo(), e->type() == QEvent::FocusIn);
            }
        }
        return false;
    }

    void mostraValor(db::Field* c) override { mostraValorComo(c, edit_->hasFocus()); }

    bool gravaValor(db::Field& c) override {
        // A code typed in part never reaches the row.
        if (edit_->property(kCodigo).toBool() && recusaCodigoIncompleto(edit_)) {
            return false;
        }
        QString t = edit_->text();
        // text() keeps the mask's literals, so an untouched "99/99/99" reads "//". Such text is
        // written as empty.
        if (!formato_.mascara.isEmpty() && mascaraVazia(t, formato_.mascara)) {
            t.clear();
        }
        return gravaTexto(c, t);
    }

    void aplicaSomenteLeitura(bool sim) override { edit_->setReadOnly(sim); }

public:
    void confirmaPendente() override {
        if (edit_->isModified()) {
            // Dropped before writing: a message shown by the write can take the focus, and the
            // FocusOut it causes must not write a second time.
            edit_->setModified(false);
            Janela::executa([this] { grava(); });
        }
    }

private:
    // Shows empty text when there is no field, and leaves the edit with no typing pending.
    void mostraValorComo(db::Field* c, bool editando) {
        QString t;
        if (c) {
            t = editando ? textoEdicao(*c, formato_.edicao) : textoExibicao(*c, formato_.exibicao);
            const auto tipo = c->dataType();
            if ((tipo == db::ColumnInfo::Type::String || tipo == db::ColumnInfo::Type::FixedChar) &&
                c->size() > 0) {
                // A box declared shorter than its column (a code whose table holds fewer
                // characters) keeps its own limit.
                edit_->setMaxLength(std::min(limite_, c->size()));
            }
        }
        // Unchanged text is not set again, which keeps the cursor and the selection.
        if (edit_->text() != t) {
            edit_->setText(t);
            // setText leaves the cursor past the mask, where typing is lost.
            if (!edit_->inputMask().isEmpty()) {
                edit_->setCursorPosition(fimDigitado(edit_));
            }
        }
        edit_->setModified(false);
    }

    QLineEdit* edit_;
    FormatoCampo formato_;
    int limite_;
};

class LigacaoCheckBox : public LigacaoCampo {
public:
    LigacaoCheckBox(QCheckBox* c, db::ClientDataSet& ds, std::string campo, QString marcado,
                    QString desmarcado)
        : LigacaoCampo(c, ds, std::move(campo)),
          caixa_(c),
          marcado_(std::move(marcado)),
          desmarcado_(std::move(desmarcado)) {
        // clicked comes from the user's action and not from setChecked(), so showing a value does
        // not write it back.
        connect(caixa_, &QCheckBox::clicked, this,
                [this] { Janela::executa([this] { grava(); }); });
        mostra();
    }

protected:
    void mostraValor(db::Field* c) override {
        const QSignalBlocker b(caixa_);
        // A value other than marcado_, or no field at all, shows as unchecked; merely showing it
        // does not change the field.
        caixa_->setChecked(c && c->asString() == marcado_);
    }
    // Through the field's text handler, as an edit or a combo box writes.
    bool gravaValor(db::Field& c) override {
        return gravaTexto(c, caixa_->isChecked() ? marcado_ : desmarcado_);
    }
    // QCheckBox has no read-only mode, so the box is disabled instead.
    void aplicaSomenteLeitura(bool sim) override { caixa_->setEnabled(!sim); }

private:
    QCheckBox* caixa_;
    QString marcado_, desmarcado_;
};

// itens and valores_ run in parallel: the item at an index is shown, the value at the same index
// is stored. With no values given, the items are stored as they read.
class LigacaoComboBox : public LigacaoCampo {
public:
    LigacaoComboBox(QComboBox* c, db::ClientDataSet& ds, std::string campo, QStringList itens,
                    QStringList valores)
        : LigacaoCampo(c, ds, std::move(campo)),
          combo_(c),
          valores_(valores.isEmpty() ? itens : std::move(valores)) {
        {
            const QSignalBlocker b(combo_);
            combo_->clear();
            combo_->addItems(itens);
        }
        // activated follows a choice by the user, not setCurrentIndex(), so mostraValor() does not
        // cause a write.
        connect(combo_, &QComboBox::activated, this,
                [this] { Janela::executa([this] { grava(); }); });
        // A combo that takes typing keeps what was typed, listed or not.
        if (combo_->lineEdit()) {
            connect(combo_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
                if (combo_->lineEdit()->isModified()) {
                    combo_->lineEdit()->setModified(false);
                    Janela::executa([this] { grava(); });
                }
            });
        }
        mostra();
    }

protected:
    void mostraValor(db::Field* c) override {
        const QSignalBlocker b(combo_);
        // A null field, or a value not in the list, gives -1 and no item selected; an editable
        // combo then shows the field's own text.
        const int i = c && !c->isNull() ? static_cast<int>(valores_.indexOf(textoEdicao(*c))) : -1;
        combo_->setCurrentIndex(i);
        if (i < 0 && combo_->isEditable()) {
            combo_->setEditText(c && !c->isNull() ? textoEdicao(*c) : QString());
        }
    }
    // An editable combo goes by its text, since typing need not move the current index. With items
    // "Sim", "Não" and values "S", "N", "Não" writes "N", "Talvez" writes itself and blank text
    // clears the field. The match is exact, case included.
    bool gravaValor(db::Field& c) override {
        if (combo_->isEditable()) {
            const QString t = combo_->currentText();
            const int listado = combo_->findText(t);
            if (listado < 0 || listado >= valores_.size()) {
                if (t.trimmed().isEmpty()) {
                    c.clear();
                    return true;
                }
                return gravaTexto(c, t);
            }
            return gravaTexto(c, valores_[listado]);
        }
        const int i = combo_->currentIndex();
        // No choice, or an item with no value at its index, clears the field.
        if (i < 0 || i >= valores_.size()) {
            c.clear();
            return true;
        }
        return gravaTexto(c, valores_[i]);
    }
    void aplicaSomenteLeitura(bool sim) override { combo_->setEnabled(!sim); }

private:
    QComboBox* combo_;
    QStringList valores_;
};

}  // namespace

// Only direct children are searched, so a binding on a control inside this one, such as a combo's
// line edit, is not returned for it. Null when the control is null or not bound.
LigacaoCampo* ligacaoDe(QWidget* controle) {
    return controle ? controle->findChild<LigacaoCampo*>(QString(), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

// The binding returned belongs to the edit and is deleted with it; the caller must not delete it.
LigacaoCampo* ligaEdit(QLineEdit* edit, db::ClientDataSet& ds, const std::string& campo,
                       FormatoCampo formato) {
    return new LigacaoEdit(edit, ds, campo, std::move(formato));
}

LigacaoCampo* ligaCheckBox(QCheckBox* caixa, db::ClientDataSet& ds, const std::string& campo,
                           const QString& marcado, const QString& desmarcado) {
    return new LigacaoCheckBox(caixa, ds, campo, marcado, desmarcado);
}

// The combo's existing items are replaced by itens. An empty valores means the shown text is also
// the stored value.
LigacaoCampo* ligaComboBox(QComboBox* combo, db::ClientDataSet& ds, const std::string& campo,
                           const QStringList& itens, const QStringList& valores) {
    return new LigacaoComboBox(combo, ds, campo, itens, valores);
}

}  // namespace zx::ui
