#pragma once
// The due-date list of one document's receivable titles ("frmmov_contas_receber_vencimentos"),
// opened with the document's key in the login state; it opens the alteration of one title.

class QEvent;
class QObject;
class QTableView;

namespace zx {
namespace ui {
class ModeloGrade;
}

void registra_vencimentos_contas_receber();

// The columns of a document's due-date list, paid instalments purple and late ones red.
void define_colunas_vencimentos(ui::ModeloGrade& modelo);
// A read-only title grid over `modelo`, selecting whole rows; the window filters its events.
void liga_grade_titulos(QTableView* grade, ui::ModeloGrade* modelo, QObject* janela);
// Ctrl+Del on a title grid: swallowed, the lists never delete.
bool exclusao_ignorada(const QTableView* grade, const QObject* alvo, const QEvent* evento);

}  // namespace zx
