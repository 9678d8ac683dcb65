#pragma once
// "Analisar Notas Fiscais de Compra": the supplier NF-e entered without their payables, listed
// by issue date and supplier, and repaired from their stored XML: one payable per duplicate,
// the items checked and the invoice "Lançada", each invoice in one transaction.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace zx::fiscal {
class TZxNFe;
}
namespace zx::ui {
class ModeloGrade;
}

namespace zx::admin::suporte {

class CampoPessoaFiltro;

class Tfrmanalisar_nota_compra : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmanalisar_nota_compra(QWidget* parent = nullptr);
    ~Tfrmanalisar_nota_compra() override;

    db::Provider dspnota_fiscal_compra;
    db::ClientDataSet cdsnota_fiscal_compra;

    void btnfiltrarClick();
    void btncorrigir_vencimentos_statusClick();

private:
    void filtra();
    // The payables of the invoice at the cursor from its stored XML, with its items and status,
    // in one transaction; false when the file is missing or the database refused.
    bool corrige_nota();
    void cbfiltrar_data_emissaoClick();
    void cbfiltrar_fornecedorClick();

    // The window's own NF-e component, with its default settings: it only reads files.
    std::unique_ptr<fiscal::TZxNFe> ZxNFe;
    std::string cabecalho_sql_;
    std::string ordem_sql_;
    ui::ModeloGrade* modelo_ = nullptr;
    std::unique_ptr<CampoPessoaFiltro> campo_fornecedor_;
    QCheckBox* cbfiltrar_data_emissao_ = nullptr;
    QCheckBox* cbfiltrar_fornecedor_ = nullptr;
    QCheckBox* cbfiltrar_somente_sem_financeiro_ = nullptr;
    QCheckBox* cbfiltrar_somente_pendentes_ = nullptr;
    QCheckBox* cbfiltrar_somente_com_itens_ = nullptr;
    QLineEdit* edtdata_inicial_emissao_ = nullptr;
    QLineEdit* edtdata_final_emissao_ = nullptr;
    QLineEdit* edtfornecedor_ = nullptr;
    QToolButton* sbfornecedor_ = nullptr;
    QLineEdit* edtnome_fornecedor_ = nullptr;
    QTableView* dbconsulta_ = nullptr;
    QPushButton* btnfiltrar_ = nullptr;
    QPushButton* btncorrigir_vencimentos_status_ = nullptr;
    QPushButton* btnSair_ = nullptr;
};

}  // namespace zx::admin::suporte
