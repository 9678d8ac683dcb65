#pragma once
// A table model over a client dataset for the grids: one column per chosen field, one row per
// visible row in the dataset's order, the current row followed both ways. Edits go through
// the dataset (edit, the field's on-set-text, post when the grid leaves the row). A row being
// inserted shows at the end until it is posted.

#include "platform/db/value.h"
#include "platform/ui/fonte_dados.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>

#include <memory>
#include <string>
#include <vector>

class QTableView;

namespace zx::db {
class ClientDataSet;
class Field;
}  // namespace zx::db

namespace zx::ui {

struct ColunaGrade {
    std::string campo;
    QString titulo{};   // empty: the field's name
    QString formato{};  // number mask for display (",0.00")
    bool somenteLeitura = false;
};

class ModeloGrade : public QAbstractTableModel, public OuvinteDados {
    Q_OBJECT

public:
    // Columns: every field, unless defineColunas says which.
    explicit ModeloGrade(db::ClientDataSet& ds, QObject* parent = nullptr);
    ~ModeloGrade() override;

    void defineColunas(std::vector<ColunaGrade> colunas);
    const std::vector<ColunaGrade>& colunas() const { return colunas_; }
    int colunaDoCampo(const std::string& campo) const;  // -1 when not shown
    db::ClientDataSet& dataSet() const;

    // The dataset's current row in the grid (-1 when none).
    int linhaAtual() const { return linha_; }
    // Makes a row current in the dataset (posting the row being edited, as leaving a row
    // does); false when the dataset refused.
    bool vaiPara(int linha);
    // Reads every row again.
    void recarrega();
    // The row being inserted differs from what it held once its defaults were set.
    bool linhaNovaAlterada() const;
    // Rows are being added, removed or read again: a grid's current row moved by Qt meanwhile
    // is no choice of the user's.
    bool mudando() const { return mudando_ > 0; }

    // The colour of a row's text; unset, or an invalid colour, draws it as the grid does.
    std::function<QColor(int linha)> corLinha;
    // Rows whose `campo` reads `valor` drawn in `cor`, the others as the grid does.
    void defineCorLinha(const std::string& campo, const QString& valor, const QColor& cor);
    // A field of a row as shown (the row being edited: what is typed); null when not a field.
    db::Value valor(int linha, const std::string& campo) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void avisoDados(AvisoDados aviso, int campo) override;

signals:
    void linhaAtualMudou(int linha);

private:
    std::vector<db::Value> linhaDoDataSet() const;
    const db::Field* campoDaColuna(int coluna) const;
    bool linhaViva(int linha) const;
    void defineLinha(int linha);

    std::shared_ptr<FonteDados> fonte_;
    std::vector<ColunaGrade> colunas_;
    bool colunasPadrao_ = true;
    std::vector<std::vector<db::Value>> linhas_;  // values by field index
    std::vector<db::Value> inicioNovo_;           // the inserted row with its defaults
    int linha_ = -1;
    bool inserindo_ = false;
    bool pendente_ = false;  // rows to read again once the edit ends
    int mudando_ = 0;
};

// Shows the model in a grid and keeps the grid's current row and the dataset's together.
void ligaGrade(QTableView* grade, ModeloGrade* modelo);

}  // namespace zx::ui
