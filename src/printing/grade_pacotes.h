#pragma once
// A grid over a dataset read 30 rows at a time, newest last: reaching the top of what is loaded
// (or the bottom) reads the next packet; Up on the first row and Down on the last re-trigger it.

class QTableView;

namespace zx::db {
class ClientDataSet;
}

namespace zx::printing {

// `quieto` is true while the window rebuilds its query, when scrolling must fetch nothing.
void liga_pacotes(db::ClientDataSet& cds, QTableView* grade, const bool& quieto);

}  // namespace zx::printing
