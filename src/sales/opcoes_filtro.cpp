/*
 * Lays out filter conditions row by row and ties the visibility of each one's fields to its check
 * box. linha_ and coluna_ are a cursor that caixa() moves to a new row and adiciona() advances, so
 * a condition's fields must be added before the next caixa(). campos_ records which fields belong
 * to which box, for the toggle handler and limpa().
 */
#include "sales/opcoes_filtro.h"

#include "forms/udestino.h"
#include "platform/ui/janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace zx {

OpcoesFiltro::OpcoesFiltro(QWidget* janela, QGridLayout* grade) : QObject(janela), janela_(janela), grade_(grade) {}

QCheckBox* OpcoesFiltro::caixa(const char* nome, const QString& legenda) {
    auto* c = new QCheckBox(legenda, janela_);
    c->setObjectName(QString::fromLatin1(nome));
    // An empty grid already reports one row, so the first condition lands on row 1.
    linha_ = grade_->rowCount();
    coluna_ = 1;
    grade_->addWidget(c, linha_, 0);
    // Creates the empty entry, so limpa() also unchecks a condition without fields.
    campos_[c];
    connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
        for (QWidget* w : campos_[c]) {
            w->setVisible(on);
        }
        if (on && !campos_[c].empty()) {
            campos_[c].front()->setFocus();
        }
    });
    return c;
}

QLineEdit* OpcoesFiltro::edit(const char* nome, QCheckBox* dono, bool codigo) {
    auto* e = new QLineEdit(janela_);
    e->setObjectName(QString::fromLatin1(nome));
    if (codigo) {
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        codigos_.insert(e);
        mantem_somente_digitos(e);
    }
    adiciona(e, dono);
    return e;
}

void OpcoesFiltro::adiciona(QWidget* campo, QCheckBox* dono) {
    grade_->addWidget(campo, linha_, coluna_++);
    campos_[dono].push_back(campo);
}

QToolButton* OpcoesFiltro::consulta(const char* nome, QCheckBox* dono, std::function<void()> acao) {
    auto* b = new QToolButton(janela_);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    adiciona(b, dono);
    connect(b, &QToolButton::clicked, this, [acao] { ui::Janela::executa(acao); });
    return b;
}

void OpcoesFiltro::limpa() {
    for (auto& [c, campos] : campos_) {
        c->setChecked(false);
        for (QWidget* w : campos) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                e->clear();
            } else if (auto* l = qobject_cast<QComboBox*>(w)) {
                l->setCurrentIndex(0);
            }
            // Hidden explicitly because a box that was already unchecked emits no toggled.
            w->hide();
        }
    }
}

bool OpcoesFiltro::eventFilter(QObject* alvo, QEvent* evento) {
    // Returning true swallows the refused key before the field sees it.
    return evento->type() == QEvent::KeyPress && codigos_.count(alvo) > 0 &&
           recusa_tecla_numerica(static_cast<QKeyEvent*>(evento));
}

}  // namespace zx
