#pragma once
// Validation of the incoming documents (supplier NF-e or received CT-e) entered in a period: each
// access key is put to the authority's situation query and the answer coloured in the list
// (nothing of it is stored); the selected entries can be cancelled, giving back what they took
// from purchase orders and releasing the sales-order items they had released.

#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace zx {

class NotaFiscalCompra;
namespace ui {
class ModeloGrade;
}

class Tfrmmov_validacao_documento_fiscal_entrada : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_validacao_documento_fiscal_entrada(QWidget* pai = nullptr);
    ~Tfrmmov_validacao_documento_fiscal_entrada() override;

    void btnlimparClick();
    void btnfiltrarClick();
    void btnvalidarClick();
    void btncancelarClick();
    void rgfiltroClick();
    void cbselecionarClick();
    void mniconsultar_documentoClick();
    void mniabrir_documentoClick();
    void dbdocumentoCellClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    struct Situacao {
        int cStat = 0;
        QString xMotivo;
    };
    // The situation query of the kind chosen; errors pass on.
    Situacao consulta_situacao(const QString& chave) const;
    static QString status_por_codigo(int cStat);
    void define_status(int numero, const QString& status);
    void recria_lista();
    void fecha_lista();
    void edtfornecedorExit();
    void le_fornecedor(int codigo);
    void sbfornecedorClick();
    void cadastro_fornecedor();
    bool documento_cte() const;
    // One selected entry: its order statements and its own changes in one transaction.
    void cancela_entrada(int numero);

    db::ClientDataSet tbtemp_;
    std::unique_ptr<NotaFiscalCompra> nota_;
    ui::ModeloGrade* modelo_ = nullptr;
    QRadioButton* rbnfe_ = nullptr;
    QRadioButton* rbcte_ = nullptr;
    QLineEdit* edtdata_inicial_ = nullptr;
    QLineEdit* edtdata_final_ = nullptr;
    QLineEdit* edtfornecedor_ = nullptr;
    QLineEdit* edtnome_fornecedor_ = nullptr;
    QToolButton* sbfornecedor_ = nullptr;
    QPushButton* btnfiltrar_ = nullptr;
    QTableView* dbdocumento_ = nullptr;
    QMenu* pmdocumento_ = nullptr;
    QPushButton* btnvalidar_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnSair_ = nullptr;
    QRadioButton* rbtodos_ = nullptr;
    QRadioButton* rbautorizados_ = nullptr;
    QRadioButton* rbcancelados_ = nullptr;
    QRadioButton* rbinvalidos_ = nullptr;
    QCheckBox* cbselecionar_ = nullptr;
    QPushButton* btncancelar_ = nullptr;
};

void registra_tela_validacao_documento_fiscal_entrada();

}  // namespace zx
