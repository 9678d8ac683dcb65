#pragma once
// The photos page of the product-set window: one row per photo, its JPEG under the server
// folder. Chosen pictures and removed rows reach the disk only when the set's save commits,
// under the code the set took.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>

class QLabel;
class QTableView;
class QWidget;

namespace zx::ui {
class GradeItens;
class ModeloGrade;
}  // namespace zx::ui

namespace zx::produtos {

// <server folder>/Foto/Conjunto/Conjunto_<company, two digits>_<set>/<photo, two digits>.jpg
QString arquivo_foto_conjunto(int empresa, const QString& conjunto, int seq);

class FotosConjunto {
public:
    struct Regras {
        std::function<bool()> editavel;     // the set is being entered or changed
        std::function<db::Value()> codigo;  // the set's code shown
        std::function<void()> entrando;     // the header's checks on entering the grid (abort: stays out)
        std::function<void()> sai;          // where "Não" to a (further) photo sends the focus
    };
    FotosConjunto(QWidget* pagina, Regras regras);
    ~FotosConjunto();

    db::ClientDataSet& fotos() { return fotos_; }
    QTableView* grade() const { return view_; }
    // The rows of a set (none for a blank code); what was pending is dropped.
    void carrega(const db::Value& codigo);
    bool pendentes() const;
    // The code a new set took, for its rows inside the save's apply.
    void codigoTomado(const db::Value& codigo) { tomado_ = codigo; }
    // After the save: committed, the files are written and deleted under `codigo`.
    void concluiGravacao(bool confirmada, const QString& codigo);
    void escolhe();

private:
    QString arquivoDa(db::ClientDataSet& linha);
    QString arquivoDaLinha();
    QString arquivoMostrado();
    void mostra(const QString& arquivo);

    Regras r_;
    db::Provider provider_;
    db::ClientDataSet fotos_;
    QTableView* view_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* grade_ = nullptr;
    QLabel* foto_ = nullptr;
    std::map<int, QString> novas_;
    std::set<QString> excluidas_;
    db::Value tomado_;
    int mostrada_ = 0;
};

}  // namespace zx::produtos
