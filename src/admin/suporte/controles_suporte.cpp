#include "admin/suporte/controles_suporte.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace zx::admin::suporte {

QLineEdit* edit_suporte(QWidget* pai, const char* nome, int largura, bool somente_leitura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMinimumWidth(largura);
    e->setReadOnly(somente_leitura);
    return e;
}

QPushButton* botao_suporte(QWidget* pai, const char* nome, const QString& legenda) {
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QToolButton* botao_consulta_suporte(QWidget* pai, const QString& nome) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Consulta"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QTableView* grade_suporte(QWidget* pai, QAbstractItemModel* modelo) {
    auto* g = new QTableView(pai);
    g->setObjectName(QStringLiteral("dbconsulta"));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->setMinimumSize(900, 280);
    g->setModel(modelo);
    return g;
}

}  // namespace zx::admin::suporte
