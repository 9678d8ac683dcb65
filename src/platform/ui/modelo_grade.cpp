/*
 * Keeps a copy of the dataset's rows for a grid, so painting need not move the dataset's current
 * row; only the row being edited or inserted is read live from the fields. avisoDados() turns
 * dataset notices into Qt row changes and falls back on recarrega() when the row counts disagree.
 * linhaAtualMudou then moves the grid's cursor, while ligaGrade() sends the user's own moves back
 * through vaiPara(). Model rows count from 0 and dataset records from 1, hence the conversions by
 * one.
 */
#include "platform/ui/modelo_grade.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/texto_campo.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace zx::ui {
namespace {

using Estado = db::ClientDataSet::State;

bool editando(const db::ClientDataSet& ds) {
    return ds.state() == Estado::Edit || ds.state() == Estado::Insert;
}

// A count rather than a flag because the scopes nest: avisoDados() holds one while recarrega()
// opens and closes its own, and mudando() must stay true until the outer one ends.
struct Contagem {
    explicit Contagem(int& n) : n_(n) { ++n_; }
    ~Contagem() { --n_; }
    Contagem(const Contagem&) = delete;
    Contagem& operator=(const Contagem&) = delete;
    int& n_;
};

bool coluna_numerica(db::ColumnInfo::Type t) {
    using T = db::ColumnInfo::Type;
    return t == T::Integer || t == T::BigInt || t == T::Numeric || t == T::Float;
}

}  // namespace

ModeloGrade::ModeloGrade(db::ClientDataSet& ds, QObject* parent)
    : QAbstractTableModel(parent), fonte_(FonteDados::de(ds)) {
    fonte_->adiciona(this);
    recarrega();
}

// The source is held by shared pointer and may outlive the model, so the listener has to be taken
// off it here.
ModeloGrade::~ModeloGrade() {
    fonte_->remove(this);
}

db::ClientDataSet& ModeloGrade::dataSet() const {
    return fonte_->dataSet();
}

void ModeloGrade::defineColunas(std::vector<ColunaGrade> colunas) {
    beginResetModel();
    colunas_ = std::move(colunas);
    // Without this the next recarrega() would replace the chosen columns with the dataset's
    // visible fields.
    colunasPadrao_ = false;
    endResetModel();
}

int ModeloGrade::colunaDoCampo(const std::string& campo) const {
    for (std::size_t i = 0; i < colunas_.size(); ++i) {
        if (colunas_[i].campo == campo) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Compares values, not events: a field changed and then set back to its starting value counts as
// unaltered.
bool ModeloGrade::linhaNovaAlterada() const {
    return inserindo_ && linhaDoDataSet() != inicioNovo_;
}

std::vector<db::Value> ModeloGrade::linhaDoDataSet() const {
    auto& ds = dataSet();
    std::vector<db::Value> v;
    v.reserve(static_cast<std::size_t>(ds.fieldCount()));
    for (int i = 0; i < ds.fieldCount(); ++i) {
        v.push_back(ds.field(i).value());
    }
    return v;
}

// A closed dataset leaves no rows and, with the default columns, no columns either. When the read
// is put off, the next post or cancel notice sees pendente_ and comes back here.
void ModeloGrade::recarrega() {
    auto& ds = dataSet();
    if (editando(ds)) {
        // Walking the rows would post the row being edited: done when the edit ends.
        pendente_ = true;
        return;
    }
    const Contagem mudando(mudando_);
    beginResetModel();
    pendente_ = false;
    inserindo_ = false;
    linhas_.clear();
    if (colunasPadrao_) {
        colunas_.clear();
        for (int i = 0; ds.active() && i < ds.fieldCount(); ++i) {
            if (!(ds.field(i).providerFlags() & db::pfHidden)) {
                colunas_.push_back({ds.field(i).fieldName(), {}, {}, false});
            }
        }
    }
    if (ds.active() && !ds.isEmpty()) {
        // The window must not see the walk as scrolls.
        FonteDados::Silencio silencio(*fonte_);
        const int atual = ds.recNo();
        const bool bof = ds.bof();
        const bool eof = ds.eof();
        const int n = ds.recordCount();
        linhas_.reserve(static_cast<std::size_t>(n));
        for (int r = 1; r <= n; ++r) {
            ds.setRecNo(r);
            linhas_.push_back(linhaDoDataSet());
        }
        // Puts back both the row and the bof/eof marks noted before the walk: of 5 rows, the fifth
        // with eof set is reached through last(), the third through setRecNo(3).
        if (bof && atual == 1) {
            ds.first();
        } else if (eof && atual == n) {
            ds.last();
        } else {
            ds.setRecNo(atual);
        }
    }
    linha_ = ds.active() ? ds.recNo() - 1 : -1;
    endResetModel();
    // Sent even when the number is unchanged, because a model reset makes the view forget its
    // current cell. It has to follow endResetModel(), when the new rows can be indexed.
    emit linhaAtualMudou(linha_);
}

// Silent when the number stays the same; a caller that needs the grid to move anyway first sets
// linha_ to -2, which matches no row.
void ModeloGrade::defineLinha(int linha) {
    if (linha != linha_) {
        linha_ = linha;
        emit linhaAtualMudou(linha_);
    }
}

// Tells whether a row's values come from the dataset's fields instead of linhas_. With 4 rows
// stored and one being inserted, only row 4 is live; while merely browsing, none is.
bool ModeloGrade::linhaViva(int linha) const {
    if (inserindo_) {
        // The row being inserted, read before the current row has moved onto it.
        return linha == static_cast<int>(linhas_.size());
    }
    // A row the dataset began inserting before the grid heard of it is not this one.
    return linha == linha_ && dataSet().state() == Estado::Edit;
}

// `ok` becomes true only at the two successful ends, so a move that stops anywhere else reads as
// refused.
bool ModeloGrade::vaiPara(int linha) {
    bool ok = false;
    Janela::executa([&] {
        auto& ds = dataSet();
        if (linha == linha_) {
            ok = true;
            return;
        }
        ds.post();  // leaving a row posts it
        // The post may have removed rows (a row its rules do not keep): count them again.
        if (linha >= 0 && linha < static_cast<int>(linhas_.size()) && linha < ds.recordCount()) {
            ds.setRecNo(linha + 1);
            ok = true;
        }
    });
    if (!ok) {
        // The grid's cursor may already be on the refused row. The signal is sent directly, since
        // defineLinha() would see no change and leave the cursor there.
        emit linhaAtualMudou(linha_);
    }
    return ok;
}

void ModeloGrade::avisoDados(AvisoDados aviso, int) {
    const Contagem mudando(mudando_);
    auto& ds = dataSet();
    const int colunasN = columnCount();
    auto mudouLinha = [&](int l) {
        if (l >= 0 && l < rowCount() && colunasN > 0) {
            emit dataChanged(index(l, 0), index(l, colunasN - 1));
        }
    };
    const int total = ds.active() ? ds.recordCount() : 0;
    switch (aviso) {
        case AvisoDados::Aberto:
            recarrega();
            break;
        case AvisoDados::Rolou:
            // Rows fetched on demand arrive with a scroll.
            if (static_cast<int>(linhas_.size()) != total) {
                recarrega();
            } else {
                defineLinha(ds.recNo() - 1);
            }
            break;
        case AvisoDados::NovoRegistro: {
            // Taken again on a repeated notice, so values that handlers set in between belong to
            // the row's start and linhaNovaAlterada() does not report them.
            inicioNovo_ = linhaDoDataSet();
            const int n = static_cast<int>(linhas_.size());
            if (inserindo_) {
                // Heard again (a handler chained around the source's own), or a new row
                // started before the last post was heard: the grid already has the row.
                if (total != n) {
                    pendente_ = true;
                }
                mudouLinha(n);
                defineLinha(n);
                break;
            }
            // rowCount() includes the new row through inserindo_, so the flag has to change
            // between the begin and end calls; linhas_ gets the values only at the post.
            beginInsertRows({}, n, n);
            inserindo_ = true;
            endInsertRows();
            defineLinha(n);
            break;
        }
        case AvisoDados::Campo:
            // Repaints the whole row whichever field changed, so columns whose values follow from
            // that field are refreshed too.
            mudouLinha(linha_);
            break;
        case AvisoDados::Gravou: {
            // With 5 rows stored, a posted insert should give 6 records and a posted edit 5.
            const int esperado = static_cast<int>(linhas_.size()) + (inserindo_ ? 1 : 0);
            const int q = ds.recNo() - 1;
            // q < 0: the after-post event took the only row away again (a line refused).
            if (pendente_ || total != esperado || q < 0) {
                recarrega();  // a filter took the row away, or rows came in unseen
                break;
            }
            // p is where the grid shows the row and q where the dataset put it after the post. A
            // row inserted below 5 others shows at 5; if the order places it third, q is 2 and the
            // grid sees row 5 removed and row 2 inserted.
            const int p = inserindo_ ? static_cast<int>(linhas_.size()) : linha_;
            auto valores = linhaDoDataSet();
            if (p == q) {
                if (inserindo_) {
                    linhas_.push_back(std::move(valores));
                } else {
                    linhas_[static_cast<std::size_t>(p)] = std::move(valores);
                }
                inserindo_ = false;
                mudouLinha(q);
            } else {
                beginRemoveRows({}, p, p);
                // An inserted row has nothing in linhas_ to erase; clearing inserindo_ is what
                // takes it out of rowCount().
                if (!inserindo_) {
                    linhas_.erase(linhas_.begin() + p);
                }
                inserindo_ = false;
                endRemoveRows();
                beginInsertRows({}, q, q);
                linhas_.insert(linhas_.begin() + q, std::move(valores));
                endInsertRows();
            }
            linha_ = -2;  // make the view follow even when the number stayed
            defineLinha(q);
            break;
        }
        case AvisoDados::Cancelou:
            if (inserindo_) {
                const int n = static_cast<int>(linhas_.size());
                beginRemoveRows({}, n, n);
                inserindo_ = false;
                endRemoveRows();
                linha_ = -2;  // the grid's cursor was on the row that went
            }
            if (pendente_) {
                recarrega();
                break;
            }
            // A cancelled edit shows its stored values again. After a cancelled insert linha_ is
            // -2, which mudouLinha() ignores, and defineLinha() then moves the cursor to the
            // dataset's row.
            mudouLinha(linha_);
            defineLinha(ds.recNo() - 1);
            break;
        case AvisoDados::Excluiu:
            // linha_ still names the deleted row, so it can be removed in place, provided exactly
            // one row went: 5 stored and 4 left. Another count means a full read.
            if (linha_ >= 0 && linha_ < static_cast<int>(linhas_.size()) &&
                total == static_cast<int>(linhas_.size()) - 1) {
                beginRemoveRows({}, linha_, linha_);
                linhas_.erase(linhas_.begin() + linha_);
                endRemoveRows();
                // The next row usually slides into the same number, so the change of row has to be
                // forced.
                linha_ = -2;
                defineLinha(ds.recNo() - 1);
            } else {
                recarrega();
            }
            break;
    }
}

// Null for a closed dataset, a column out of range or a name the dataset lacks; callers test for
// it before using the field.
const db::Field* ModeloGrade::campoDaColuna(int coluna) const {
    auto& ds = dataSet();
    if (!ds.active() || coluna < 0 || coluna >= static_cast<int>(colunas_.size())) {
        return nullptr;
    }
    return ds.findField(colunas_[static_cast<std::size_t>(coluna)].campo);
}

// A table's cells have no children, so a valid parent gets 0. The row being inserted counts
// although linhas_ does not hold it yet.
int ModeloGrade::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(linhas_.size()) + (inserindo_ ? 1 : 0);
}

int ModeloGrade::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloGrade::data(const QModelIndex& index, int role) const {
    const db::Field* campo = campoDaColuna(index.column());
    if (!campo || index.row() < 0 || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(coluna_numerica(campo->dataType())
                                       ? Qt::AlignRight | Qt::AlignVCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role == Qt::ForegroundRole) {
        const QColor cor = corLinha ? corLinha(index.row()) : QColor();
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    if (!linhaViva(index.row()) && index.row() >= static_cast<int>(linhas_.size())) {
        return {};
    }
    // The row being edited shows what is typed; the others what was read.
    const db::Value& valor = linhaViva(index.row())
                                 ? campo->value()
                                 : linhas_[static_cast<std::size_t>(index.row())]
                                          [static_cast<std::size_t>(campo->index())];
    const auto& coluna = colunas_[static_cast<std::size_t>(index.column())];
    // The column's number mask applies to display only; an editor gets the text without it.
    return textoValor(valor, campo->dataType(),
                      role == Qt::DisplayRole ? coluna.formato : QString(), role == Qt::EditRole);
}

// Takes the place of any earlier corLinha. The test runs at each paint through valor(), so the row
// being edited changes colour as its field changes.
void ModeloGrade::defineCorLinha(const std::string& campo, const QString& valor, const QColor& cor) {
    corLinha = [this, campo, valor, cor](int linha) {
        return this->valor(linha, campo).asString() == valor ? cor : QColor();
    };
}

db::Value ModeloGrade::valor(int linha, const std::string& campo) const {
    const db::Field* f = dataSet().findField(campo);
    if (!f || linha < 0 || linha >= rowCount()) {
        return {};
    }
    if (linhaViva(linha)) {
        return f->value();
    }
    if (static_cast<std::size_t>(linha) >= linhas_.size()) {
        return {};
    }
    return linhas_[static_cast<std::size_t>(linha)][static_cast<std::size_t>(f->index())];
}

// Writing into another row first goes there, which posts the row being left; if that is refused,
// nothing is written and the answer is false.
bool ModeloGrade::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    bool ok = false;
    Janela::executa([&] {
        if (index.row() != linha_ && !vaiPara(index.row())) {
            return;
        }
        auto& ds = dataSet();
        // A dataset already in edit or insert takes the value as it is, so edit() is called only
        // from browsing.
        if (ds.state() == Estado::Browse) {
            ds.edit();
        }
        ok = gravaTexto(ds.fieldByName(colunas_[static_cast<std::size_t>(index.column())].campo),
                        value.toString());
    });
    return ok;
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;  // the space around the rows is no cell
    }
    const db::Field* campo = campoDaColuna(index.column());
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Calculated fields fail the Data test and stay read-only. setData() relies on these flags as
    // well, so the rule holds for writes made from code.
    if (campo && !campo->readOnly && campo->fieldKind() == db::FieldKind::Data &&
        !colunas_[static_cast<std::size_t>(index.column())].somenteLeitura) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant ModeloGrade::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(colunas_.size())) {
        // Row headers fall to Qt's default, the row number counted from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const auto& c = colunas_[static_cast<std::size_t>(section)];
    return c.titulo.isEmpty() ? QString::fromStdString(c.campo) : c.titulo;
}

// setModel() comes first because it gives the grid a new selection model, the one connected below;
// setting a model again later would leave that connection behind.
void ligaGrade(QTableView* grade, ModeloGrade* modelo) {
    grade->setModel(modelo);
    auto segue = [grade, modelo](int linha) {
        // A hidden column cannot hold the cursor: the keys would not move it.
        int coluna = std::max(grade->currentIndex().column(), 0);
        // Stops at the first visible column to the right: with 0 and 1 hidden and the cursor on 0,
        // it picks 2. If none is visible, the column stays as it was.
        for (int c = coluna; grade->isColumnHidden(coluna) && c < modelo->columnCount(); ++c) {
            if (!grade->isColumnHidden(c)) {
                coluna = c;
            }
        }
        if (linha >= 0 && grade->currentIndex().row() != linha) {
            grade->setCurrentIndex(modelo->index(linha, coluna));
        }
    };
    QObject::connect(modelo, &ModeloGrade::linhaAtualMudou, grade, segue);
    QObject::connect(
        grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
        [modelo](const QModelIndex& atual) {
            // Both tests keep the two directions from chasing each other: a cursor moved by Qt
            // during a model change is ignored, and so is one that segue has just put on the
            // dataset's row.
            if (atual.isValid() && !modelo->mudando() && atual.row() != modelo->linhaAtual()) {
                modelo->vaiPara(atual.row());
            }
        });
    // The model read its rows in its constructor, before anyone listened, so the starting row is
    // set by hand.
    segue(modelo->linhaAtual());
}

}  // namespace zx::ui
