/*
 * Rebuilds one declared code field as a horizontal line: label above box, then the search button,
 * then read-only name boxes. It first finds the field's place in the form's column, empties that
 * place, and inserts the new line at the same index. The code field must already have been added
 * to the form.
 */
#include "registrations/lugares/linha_codigo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::lugares {

QToolButton* linha_codigo_nome(QWidget* janela, ui::Formulario& f, const QString& codigo, const char* botao,
                               const std::vector<ui::Controle>& nomes, QWidget* seguinte) {
    auto* coluna = f.layout();
    QWidget* edit = f.ligacao(codigo)->controle();
    QLabel* rotulo = f.rotulo(codigo);
    // The form keeps each label and box in a block of their own: the line takes the block's
    // place, never the end of the column (below whatever the window added after the fields).
    int posicao = coluna->indexOf(edit);
    for (int i = 0; posicao < 0 && i < coluna->count(); ++i) {
        // The index found is that of the block holding the edit, not of the edit itself.
        if (QLayout* bloco = coluna->itemAt(i)->layout(); bloco && bloco->indexOf(edit) >= 0) {
            posicao = i;
        }
    }
    auto* linha = new QHBoxLayout;
    auto* campo = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(rotulo), edit}) {
        if (QLayout* bloco = posicao >= 0 ? coluna->itemAt(posicao)->layout() : nullptr) {
            bloco->removeWidget(w);
        }
        coluna->removeWidget(w);
        campo->addWidget(w);
    }
    if (QLayout* bloco = posicao >= 0 ? coluna->itemAt(posicao)->layout() : nullptr; bloco && bloco->count() == 0) {
        // The emptied block goes, so inserting at posicao fills its place instead of pushing it
        // down.
        delete coluna->takeAt(posicao);
    }
    linha->addLayout(campo);
    auto* b = new QToolButton(janela);
    b->setObjectName(QString::fromLatin1(botao));
    b->setToolTip(QStringLiteral("Consulta"));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(b, 0, Qt::AlignBottom);
    // Each name follows the one before it, so the chain runs edit, names in order, then seguinte.
    QWidget* anterior = edit;
    for (const auto& n : nomes) {
        QWidget* w = f.adiciona(n, linha);
        f.ligacao(n.nome)->defineSomenteLeitura(true);
        QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
    QWidget::setTabOrder(anterior, seguinte);
    linha->addStretch();
    coluna->insertLayout(posicao, linha);
    return b;
}

}  // namespace zx::lugares
