#pragma once
// Relating an item of a supplier's NF-e to a product of the company: the item as the XML
// gives it, the product searched, looked up, registered anew or edited, and, on "Confirmar",
// one supplier-code row that lets the supplier's later invoices find the product.

#include "platform/ui/janela.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zx {

// The purchase-XML item the import hands over, beside its code, description and barcode
// (registrations/consultas/busca_produto.h).
inline QString unidade_produto_xml_importado;
inline QString ncm_produto_xml_importado;
inline QString cest_produto_xml_importado;
inline QString informacao_adicional_produto_xml_importado;
inline QString origem_produto_xml_importado;
inline QString cst_icms_produto_xml_importado;
inline QString cst_pis_produto_xml_importado;
inline QString cst_cofins_produto_xml_importado;
inline QString cst_ipi_produto_xml_importado;
inline QString natureza_operacao_nota_importada;
// The item's IPI situation: handed with the others, though a product keeps no IPI situation.
inline QString cst_ipi_novo_produto;
// The rest of what a product registered or edited from the item starts with goes through the
// product registration's own values (registrations/produtos/cadastro_produto.h).

namespace produtos {

class Tfrmnota_fiscal_compra_relacionamento_xml : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmnota_fiscal_compra_relacionamento_xml(QWidget* parent = nullptr);

    void novo();
    void editar();
    void pesquisar();
    void confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void preencheRelacionado();
    void limpaRelacionado();
    bool saiPesquisa();
    bool saiCampo();
    void focaDepoisDaEscolha();
    bool abreCadastroProduto();

    QLineEdit *edtxml_codigo, *edtxml_descricao, *edtxml_codigo_barras, *edtxml_um, *edtxml_ncm, *edtxml_cest,
        *edtfornecedor, *edtfornecedor_nome;
    QLineEdit *edtcodigo_pesquisa, *edtcodigo_cadastro, *edtreferencia, *edtcodigo_barras, *edtdescricao, *edtum,
        *edtncm;
    QLabel* lblinativo;
    QPushButton *btnnovo, *btneditar, *btnpesquisar, *btnconfirmar, *btncancelar;
    QString pesquisaAoEntrar_;
    bool mostrada_ = false;
};

// Shows the window modally under the caption the import gives; true when a relation was stored.
bool relaciona_item_xml(QWidget* chamador, const QString& titulo);

}  // namespace produtos
}  // namespace zx
