#include "platform/ui/ligacao_campo.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/texto_campo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace zx::ui {

LigacaoCampo::LigacaoCampo(QWidget* controle, db::ClientDataSet& ds, std::string campo)
    : QObject(controle), controle_(controle), fonte_(FonteDados::de(ds)), nome_(std::move(campo)) {
    fonte_->adiciona(this);
}

LigacaoCampo::~LigacaoCampo() {
    fonte_->remove(this);
}

db::Field* LigacaoCampo::campo() const {
    auto& ds = fonte_->dataSet();
    return ds.active() ? ds.findField(nome_) : nullptr;
}

void LigacaoCampo::defineSomenteLeitura(bool sim) {
    somenteLeitura_ = sim;
    atualizaEstado();
}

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
    if (ds.state() == db::ClientDataSet::State::Browse) {
        ds.edit();
    }
    return true;
}

bool LigacaoCampo::grava() {
    if (!preparaEdicao()) {
        mostra();
        return false;
    }
    db::Field* c = campo();
    if (!c || !gravaValor(*c)) {
        mostra();
        return false;
    }
    return true;
}

void LigacaoCampo::avisoDados(AvisoDados aviso, int indice) {
    if (aviso == AvisoDados::Campo) {
        const db::Field* c = campo();
        if (!c || c->index() != indice) {
            return;
        }
    }
    mostra();
}

namespace {

class LigacaoEdit : public LigacaoCampo {
public:
    LigacaoEdit(QLineEdit* e, db::ClientDataSet& ds, std::string campo, FormatoCampo f)
        : LigacaoCampo(e, ds, std::move(campo)), edit_(e), formato_(std::move(f)) {
        if (!formato_.mascara.isEmpty()) {
            edit_->setInputMask(mascaraEntrada(formato_.mascara));
        }
        edit_->installEventFilter(this);
        connect(edit_, &QLineEdit::editingFinished, this, [this] { confirmaPendente(); });
        mostra();
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (alvo == edit_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
            if (e->type() == QEvent::FocusOut) {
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
        QString t = edit_->text();
        if (!formato_.mascara.isEmpty() && mascaraVazia(t, formato_.mascara)) {
            t.clear();
        }
        return gravaTexto(c, t);
    }

    void aplicaSomenteLeitura(bool sim) override { edit_->setReadOnly(sim); }

public:
    void confirmaPendente() override {
        if (edit_->isModified()) {
            edit_->setModified(false);
            Janela::executa([this] { grava(); });
        }
    }

private:
    void mostraValorComo(db::Field* c, bool editando) {
        QString t;
        if (c) {
            t = editando ? textoEdicao(*c, formato_.edicao) : textoExibicao(*c, formato_.exibicao);
            const auto tipo = c->dataType();
            if ((tipo == db::ColumnInfo::Type::String || tipo == db::ColumnInfo::Type::FixedChar) &&
                c->size() > 0) {
                edit_->setMaxLength(c->size());
            }
        }
        if (edit_->text() != t) {
            edit_->setText(t);
        }
        edit_->setModified(false);
    }

    QLineEdit* edit_;
    FormatoCampo formato_;
};

class LigacaoCheckBox : public LigacaoCampo {
public:
    LigacaoCheckBox(QCheckBox* c, db::ClientDataSet& ds, std::string campo, QString marcado,
                    QString desmarcado)
        : LigacaoCampo(c, ds, std::move(campo)),
          caixa_(c),
          marcado_(std::move(marcado)),
          desmarcado_(std::move(desmarcado)) {
        connect(caixa_, &QCheckBox::clicked, this,
                [this] { Janela::executa([this] { grava(); }); });
        mostra();
    }

protected:
    void mostraValor(db::Field* c) override {
        const QSignalBlocker b(caixa_);
        caixa_->setChecked(c && c->asString() == marcado_);
    }
    // Through the field's text handler, as an edit or a combo box writes.
    bool gravaValor(db::Field& c) override {
        return gravaTexto(c, caixa_->isChecked() ? marcado_ : desmarcado_);
    }
    void aplicaSomenteLeitura(bool sim) override { caixa_->setEnabled(!sim); }

private:
    QCheckBox* caixa_;
    QString marcado_, desmarcado_;
};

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
        connect(combo_, &QComboBox::activated, this,
                [this] { Janela::executa([this] { grava(); }); });
        mostra();
    }

protected:
    void mostraValor(db::Field* c) override {
        const QSignalBlocker b(combo_);
        combo_->setCurrentIndex(
            c && !c->isNull() ? static_cast<int>(valores_.indexOf(textoEdicao(*c))) : -1);
    }
    bool gravaValor(db::Field& c) override {
        const int i = combo_->currentIndex();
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

LigacaoCampo* ligacaoDe(QWidget* controle) {
    return controle ? controle->findChild<LigacaoCampo*>(QString(), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

LigacaoCampo* ligaEdit(QLineEdit* edit, db::ClientDataSet& ds, const std::string& campo,
                       FormatoCampo formato) {
    return new LigacaoEdit(edit, ds, campo, std::move(formato));
}

LigacaoCampo* ligaCheckBox(QCheckBox* caixa, db::ClientDataSet& ds, const std::string& campo,
                           const QString& marcado, const QString& desmarcado) {
    return new LigacaoCheckBox(caixa, ds, campo, marcado, desmarcado);
}

LigacaoCampo* ligaComboBox(QComboBox* combo, db::ClientDataSet& ds, const std::string& campo,
                           const QStringList& itens, const QStringList& valores) {
    return new LigacaoComboBox(combo, ds, campo, itens, valores);
}

}  // namespace zx::ui
