#pragma once
// Pending sales-order items not yet bought, grouped by the main supplier of their products,
// turned into one purchase order for the supplier under the cursor: the ticked items become
// its lines and are marked with its number, all in one transaction.

#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace zx {

namespace db {
class Transaction;
}
namespace ui {
class ModeloGrade;
}

class Tfrmmov_pedido_compra_importacao_venda : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_pedido_compra_importacao_venda(QWidget* pai = nullptr);
    ~Tfrmmov_pedido_compra_importacao_venda() override;

    void btnlimparClick();
    void btnimportarClick();
    void btnfiltrar_transportadoraClick();
    void btnfiltrar_fornecedorClick();
    void edttransportadoraExit();
    void sbtransportadoraClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void carrega_fornecedores();
    void carrega_produtos_fornecedor(int fornecedor);
    void carrega_produtos_atual();
    void marca_todos(bool marcar);
    void inverte_marca();
    void cadastro_transportadora();
    int transportadora() const;

    db::ClientDataSet tbtemp_fornecedor_;
    db::ClientDataSet tbtemp_produto_;
    std::unique_ptr<db::Transaction> trrelatorio_;
    ui::ModeloGrade* modelo_fornecedor_ = nullptr;
    ui::ModeloGrade* modelo_produto_ = nullptr;
    QTableView* dbfornecedor_ = nullptr;
    QTableView* dbproduto_ = nullptr;
    QWidget* painel_transportadora_ = nullptr;
    QLineEdit* edttransportadora_ = nullptr;
    QLineEdit* edtdescricao_transportadora_ = nullptr;
    QToolButton* sbtransportadora_ = nullptr;
    QPushButton* btnfiltrar_transportadora_ = nullptr;
    QPushButton* btnfiltrar_fornecedor_ = nullptr;
    QPushButton* btnimportar_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
    bool carregando_ = false;
};

void registra_tela_pedido_compra_importacao_venda();

}  // namespace zx
