#pragma once
// A small product window of the tests' own that hosts the product detail grids as the product
// registration does: a product row read by company and code, new ones numbered by the
// generator when written, the grids on tabs, and the save applying everything in one
// transaction.

#include "platform/db/value.h"
#include "registrations/cadastro_teste.h"

#include <QString>

#include <memory>

class QDialog;
class QLineEdit;
class QCheckBox;
class QTableView;

namespace zx::db {
class ClientDataSet;
}

namespace zx::produtos {
class GradesProduto;
}

namespace zx::test {

class HospedeProduto {
public:
    HospedeProduto();
    ~HospedeProduto();

    void novo(const QString& descricao);  // a new product under the generator's next code
    void abre(int codigo);               // an existing one, in its editing state
    bool grava();                        // true when committed

    QDialog* janela() const;
    produtos::GradesProduto& grades() const;
    db::ClientDataSet& produto() const;
    db::ClientDataSet& lista(const char* tabela) const;
    QTableView* grade(const char* tabela) const;
    bool editavel = true;
    db::Value tomado;            // the code taken by the last save of a new product
    QString saida;               // the window control the last Enter left a grid for
    double estoque = -1;         // the last grade total handed to the product

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// Types a cell of a grid's current row as the grid's editor hands it over.
void digitaCelula(QTableView* grade, const char* campo, const QString& texto);
// Posts the grid's row as leaving it does (a refusal ends quietly after its message).
void postaCelula(db::ClientDataSet& ds);

// Fixture: the company's switches set before the host is made.
class GradesProdutoTest : public CadastroTest {
protected:
    void SetUp() override;
    void empresa(const std::string& atribuicoes);  // "COLUNA = 'valor', ..." on CAD_EMPRESA 1
    void produtoNoBanco(int codigo, const QString& descricao, const QString& extra = {});
};

}  // namespace zx::test
