/*
 * Ties a grid to a dataset that loads 30 rows a packet: the scroll handler fetches when the cursor
 * touches either end, and a key filter on the grid sends the dataset to that end when the view has
 * no further row to move to.
 */
#include "printing/grade_pacotes.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"

#include <QKeyEvent>
#include <QTableView>

namespace zx::printing {
namespace {

// Up on the first row and Down on the last move the dataset itself to its end, so that the
// scroll rule fetches; Ctrl+Delete does nothing.
class TeclasPacotes : public QObject {
public:
    TeclasPacotes(db::ClientDataSet& cds, QTableView* grade) : QObject(grade), cds_(cds), grade_(grade) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) {
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if (k->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
            return true;
        }
        if (mods != Qt::NoModifier || !cds_.active() || cds_.isEmpty() || !grade_->model()) {
            return false;
        }
        // Without a current index the row is -1, so Up then counts as pressed on the first row.
        const int linha = grade_->currentIndex().row();
        if (k->key() == Qt::Key_Up && linha <= 0) {
            ui::Janela::executa([this] { cds_.first(); });
            return true;
        }
        if (k->key() == Qt::Key_Down && linha >= grade_->model()->rowCount() - 1) {
            ui::Janela::executa([this] { cds_.last(); });
            return true;
        }
        return false;
    }

private:
    db::ClientDataSet& cds_;
    QTableView* grade_;
};

}  // namespace

// The handler keeps `quieto` by reference: the caller's flag must live as long as the handler can
// run.
void liga_pacotes(db::ClientDataSet& cds, QTableView* grade, const bool& quieto) {
    cds.setPacketRecords(30);
    cds.setFetchOnDemand(false);
    cds.afterScroll = [&quieto](db::ClientDataSet& ds) {
        if (quieto || !ds.active() || (!ds.bof() && !ds.eof()) || ds.isEmpty()) {
            return;
        }
        // The end reached is noted before the fetch, and decides which way the cursor steps onto
        // the rows just loaded.
        const bool topo = ds.bof();
        if (ds.getNextPacket() > 0) {
            ui::FonteDados::avisaMudanca(ds);
            topo ? ds.prior() : ds.next();
        }
    };
    grade->installEventFilter(new TeclasPacotes(cds, grade));
}

}  // namespace zx::printing
