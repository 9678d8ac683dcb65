/*
 * Builds named buttons and edits as children of the window given, which therefore owns them.
 */
#include "sales/botao_janela.h"

#include "platform/ui/janela.h"

#include <QLineEdit>
#include <QPushButton>

namespace zx {

QPushButton* botao_janela(QWidget* dono, const char* nome, const QString& legenda, std::function<void()> acao) {
    auto* b = new QPushButton(legenda, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    // The connection keeps its own copy of the action and ends with dono, so what the action
    // captures must live as long as that window.
    QObject::connect(b, &QPushButton::clicked, dono, [acao = std::move(acao)] { ui::Janela::executa(acao); });
    return b;
}

QLineEdit* campo_janela(QWidget* dono, const char* nome, bool leitura) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    if (leitura) {
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

}  // namespace zx
