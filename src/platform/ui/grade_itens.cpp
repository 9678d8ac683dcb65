#include "platform/ui/grade_itens.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "platform/ui/message_driver.h"
#include "platform/ui/modelo_grade.h"

#include <QApplication>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>

#include <algorithm>

namespace zx::ui {
namespace {

using EstadoItens = db::ClientDataSet::State;

bool editandoItens(const db::ClientDataSet& ds) {
    return ds.state() == EstadoItens::Edit || ds.state() == EstadoItens::Insert;
}

const char* const kSequencia = "SEQUENCIA";

// A line being posted without a value its grid column requires: the system's own message, in
// place of the dataset's.
void exigeColunas(const ModeloGrade& modelo, db::ClientDataSet& ds) {
    for (const ColunaGrade& c : modelo.colunas()) {
        db::Field* f = ds.findField(c.campo);
        if (f && f->required() && f->fieldKind() == db::FieldKind::Data && f->isNull()) {
            MessageRequest r;
            r.kind = QStringLiteral("Atenção");
            r.text = (c.titulo.isEmpty() ? QString::fromStdString(c.campo) : c.titulo) +
                     QStringLiteral(" não Informado. Verifique...");
            messageDriver().present(r);
            throw Abort();
        }
    }
}

// The new line never typed into goes without a word; true when it went.
bool descartaIntocada(GradeItens& g) {
    auto& ds = g.dataSet();
    if (ds.state() != EstadoItens::Insert || !g.linhaIntocada || !g.linhaIntocada()) {
        return false;
    }
    const QModelIndex atual = g.grade()->currentIndex();
    ds.cancel();
    FonteDados::avisaMudanca(ds);
    // The line above it, in the same column.
    const int linhas = g.modelo().rowCount();
    if (atual.isValid() && linhas > 0) {
        g.grade()->setCurrentIndex(g.modelo().index(std::clamp(atual.row() - 1, 0, linhas - 1), atual.column()));
    }
    return true;
}

}  // namespace

GradeItens::GradeItens(QTableView* grade, ModeloGrade* modelo)
    : QObject(grade), grade_(grade), modelo_(modelo) {
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing opens the cell's editor; merely arriving at a cell does not, so no editor holds a
    // stale value while rows come and go.
    grade_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    grade_->setTabKeyNavigation(true);
    // Installed after the window's own filter, so it sees the grid's keys first.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        if (!naGrade(antes) && naGrade(agora)) {
            Janela::executa([this] { entra(); });
        } else if (naGrade(antes) && !naGrade(agora) && agora && agora->window() == grade_->window()) {
            Janela::executa([this] { sai(); });
        }
    });
    connect(grade_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& agora, const QModelIndex& antes) {
                if (!saltoColuna || !agora.isValid() || agora.column() == antes.column()) {
                    return;
                }
                const int destino = saltoColuna(agora.column());
                if (destino != agora.column() && destino >= 0 && destino < modelo_->columnCount()) {
                    grade_->setCurrentIndex(modelo_->index(agora.row(), destino));
                }
            });
    // The dataset may outlive the grid (a shared one, posted again by another window): once
    // the grid is gone its handlers only pass on to those they wrapped.
    auto& ds = modelo_->dataSet();
    const QPointer<GradeItens> eu(this);
    ds.beforeInsert = [eu, antes = ds.beforeInsert](db::ClientDataSet& d) {
        if (eu && eu->podeIncluir && !eu->podeIncluir()) {
            throw Abort();
        }
        if (antes) {
            antes(d);
        }
    };
    ds.beforePost = [eu, antes = ds.beforePost](db::ClientDataSet& d) {
        if (antes) {
            antes(d);
        }
        if (eu) {
            exigeColunas(*eu->modelo_, d);
        }
    };
    ds.onNewRecord = [eu, antes = ds.onNewRecord](db::ClientDataSet& d) {
        if (antes) {
            antes(d);
        }
        if (eu && !eu->campoSeq_.empty()) {
            d.fieldByName(eu->campoSeq_).setValue(eu->proximaSequencia());
        }
    };
}

GradeItens::~GradeItens() {
    qApp->removeEventFilter(this);
}

db::ClientDataSet& GradeItens::dataSet() const {
    return modelo_->dataSet();
}

void GradeItens::numeraPor(const std::string& campo) {
    campoSeq_ = campo;
    dataSet().addAggregate(kSequencia, "MAX(" + campo + ")");
}

int GradeItens::proximaSequencia() const {
    const db::Value v = dataSet().aggregateByName(kSequencia).value();
    return v.isNull() ? 1 : v.asInteger() + 1;
}

bool GradeItens::naGrade(QWidget* w) const {
    return w && (w == grade_ || grade_->isAncestorOf(w));
}

void GradeItens::entra() {
    if (aoEntrar) {
        aoEntrar();
    }
    if (novaLinhaAoEntrar) {
        novaLinha();
    }
}

// An untouched new row does not outlive leaving the grid.
void GradeItens::sai() {
    auto& ds = dataSet();
    if (ds.state() == EstadoItens::Insert && linhaIntocada && linhaIntocada()) {
        ds.cancel();
    }
}

void GradeItens::vaiParaColuna(int coluna) {
    grade_->setCurrentIndex(modelo_->index(std::max(modelo_->linhaAtual(), 0), coluna));
}

void GradeItens::novaLinha() {
    auto& ds = dataSet();
    if (!ds.active() || editandoItens(ds) || (podeIncluir && !podeIncluir())) {
        return;
    }
    ds.append();
    vaiParaColuna(0);
}

void GradeItens::proximaCelula() {
    const QModelIndex atual = grade_->currentIndex();
    if (!atual.isValid()) {
        novaLinha();
        return;
    }
    const auto& colunas = modelo_->colunas();
    int col = atual.column() + 1;
    // Columns the user never types are passed over.
    while (col < modelo_->columnCount() && colunas.at(static_cast<std::size_t>(col)).somenteLeitura) {
        ++col;
    }
    if (col < modelo_->columnCount()) {
        grade_->setCurrentIndex(modelo_->index(atual.row(), col));
    } else if (atual.row() + 1 < modelo_->rowCount()) {
        grade_->setCurrentIndex(modelo_->index(atual.row() + 1, 0));
    } else {
        auto& ds = dataSet();
        if (editandoItens(ds)) {
            ds.post();
        }
        novaLinha();
    }
}

void GradeItens::exclui() {
    auto& ds = dataSet();
    if (ds.active() && !ds.isEmpty() && ds.state() != EstadoItens::Insert && (!podeIncluir || podeIncluir()) &&
        confirmaExclusao()) {
        ds.cancel();
        ds.deleteRecord();
    }
    novaLinha();
    grade_->setFocus();
}

bool GradeItens::trataTecla(int k, Qt::KeyboardModifiers mods) {
    if (tecla && tecla(k, mods)) {
        return true;
    }
    // Up and Esc leave a new line never typed into: it is dropped, the cursor on the line above
    // (Esc then goes on to the window, which closes as it always does).
    if ((k == Qt::Key_Up || k == Qt::Key_PageUp || k == Qt::Key_Escape) && mods == Qt::NoModifier &&
        descartaIntocada(*this)) {
        return k == Qt::Key_Up;
    }
    if (k == Qt::Key_Delete && mods == Qt::ControlModifier) {
        return true;  // no row goes away by Ctrl+Delete
    }
    if (k == Qt::Key_Delete && mods == Qt::NoModifier && confirmaExclusao) {
        exclui();
        return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier) {
        proximaCelula();
        return true;
    }
    return false;
}

bool GradeItens::eventFilter(QObject* alvo, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(alvo);
    if (evento->type() == QEvent::MouseButtonPress && w == grade_->viewport()) {
        // A click on another line leaves the new one: never typed into, it goes first.
        const QModelIndex destino = grade_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
        if (destino.isValid() && destino.row() != grade_->currentIndex().row()) {
            Janela::executa([this] { descartaIntocada(*this); });
        }
        return false;
    }
    if (evento->type() != QEvent::KeyPress || !naGrade(w)) {
        return false;
    }
    auto* e = static_cast<QKeyEvent*>(evento);
    const int k = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->text() == QLatin1String(".") && colunasDecimais.count(grade_->currentIndex().column()) > 0) {
        QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, e->modifiers(), QStringLiteral(","));
        QCoreApplication::sendEvent(alvo, &virgula);
        return true;
    }
    if (w != grade_) {
        // Typing in a cell's editor is the editor's; Enter and the function keys hand its text
        // over first.
        const bool funcao = k >= Qt::Key_F1 && k <= Qt::Key_F12;
        if (k != Qt::Key_Return && k != Qt::Key_Enter && !funcao) {
            return false;
        }
        grade_->setFocus();
    }
    bool tratada = false;
    // A key whose rule stopped (a refused post) is still taken.
    Janela::executa([&] {
        tratada = true;
        tratada = trataTecla(k, mods);
    });
    return tratada;
}

}  // namespace zx::ui
