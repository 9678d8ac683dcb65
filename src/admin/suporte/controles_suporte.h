#pragma once
// The controls the support window's own tool windows build alike: named edits and buttons, the
// lookup button beside a code, and the read-only list whose rows are picked whole.

#include <QString>

class QAbstractItemModel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace zx::admin::suporte {

QLineEdit* edit_suporte(QWidget* pai, const char* nome, int largura, bool somente_leitura = false);
QPushButton* botao_suporte(QWidget* pai, const char* nome, const QString& legenda);
// "..." with the hint "Consulta", out of the Tab order.
QToolButton* botao_consulta_suporte(QWidget* pai, const QString& nome);
// "dbconsulta" over the model.
QTableView* grade_suporte(QWidget* pai, QAbstractItemModel* modelo);

}  // namespace zx::admin::suporte
