#pragma once
// The detail grids of the product window (barcodes / serial numbers / size-colour grade,
// supplier codes, composition, photos, variations, technical characteristics, dimensions and
// discount by quantity): read with the product, edited in memory on their pages under one
// common behaviour, checked row by row, and written in the product's save transaction under
// the code the product takes.
//
// The window owns the tabs: it puts each page returned by `pagina()` on its tab widget with the
// page's caption, shows the tabs `paginaVisivel()` allows, gives the Enter targets through the
// rules, and in its save applies `gravacao()` after the product row, then calls `concluiGravacao`.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTableView;
class QWidget;

namespace zx::db {
class ClientDataSet;
class Value;
}  // namespace zx::db

namespace zx::produtos {

class GradesProduto {
public:
    // The pages, one per tab (especificação and dimensões share the " Características
    // Complementares " tab: both grids are on the same page).
    enum class Pagina { CodigoBarra, Composicao, GradeFornecedor, Foto, Variacao, Caracteristicas, PrecoQuantidade };
    // Where Enter leaves the last grid of a chain for a control of the window.
    enum class Saida { Observacao, Inativo, CorProduto };

    struct Regras {
        std::function<bool()> editavel;          // the product is being changed and may be saved
        std::function<void()> entra;             // entering a grid: the product's checks and post (Abort: stays out)
        std::function<db::Value()> codigo_novo;  // the code the product took at this save (null: none)
        std::function<db::Value()> codigo;       // the product's code as shown
        std::function<QString()> descricao;      // the product's description as shown
        std::function<db::Value(const char*)> campo;  // a column of the product row as shown (REFERENCIA, UNIDADE, PRECO_VENDA)
        std::function<void(double)> estoque;     // grade mode: the product's stock becomes the grade total
        std::function<void(Saida)> sai;          // Enter past a chain's last grid: focus the window's control
    };

    GradesProduto(QWidget* janela, Regras regras);
    ~GradesProduto();

    QWidget* pagina(Pagina p);
    QString titulo(Pagina p) const;     // the tab caption
    bool paginaVisivel(Pagina p) const;  // by the company switches read at construction

    void carrega(const db::Value& codigo);  // every grid for the product (null: emptied)
    void cancelaLinhas();                   // rows being typed are dropped
    bool pendentes() const;
    // In the order they are written: composition, barcodes, supplier codes, photos, variations,
    // price by quantity, technical characteristics, dimensions.
    std::vector<db::ClientDataSet*> gravacao();
    // After every save, even one with no row to apply (a photo may be all that changed), and
    // while `codigo_novo` still answers the code taken: committed, the pictures chosen are
    // written under the product's code and the files of removed rows go; rolled back, the disk
    // is left as it was and everything stays pending.
    void concluiGravacao(bool confirmada);
    // Deleting the product: its item rows go in the caller's open transaction on `dm->Firebird`
    // (none open is refused), and after `concluiExclusao(true)` its photo files.
    void excluiItens(const db::Value& codigo);
    void concluiExclusao(bool confirmada);

    // The save's question when the barcode tab is shown and has no row (empty: none to ask).
    QString perguntaSemCodigoBarra() const;
    void focaCodigoBarra();
    // A duplicate joins the variation group of the product it copies: the grid shows that group
    // and a new row for the product shown (none when the source is in no group).
    void juntaVariacaoDe(const db::Value& origem);
    // The product's sale price changed: the discount grid's prices follow.
    void recalculaPrecos();

    db::ClientDataSet* lista(const char* tabela);
    QTableView* grade(const char* tabela);

    struct Grade;
    struct Estado;

private:
    std::unique_ptr<Estado> e_;
};

}  // namespace zx::produtos
