#pragma once
// The export of the stored purchase NF-e files to the accountant: the invoices chosen by issue
// and receipt dates, supplier and entry number have their XML copied into one folder per
// export (a sub-folder per month), packed into a ZIP beside it and, when asked, mailed to the
// company's accountant address.

#include "platform/ui/janela.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace zx {

class Tfrmmov_exportacao_nfe_compra : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_exportacao_nfe_compra(QWidget* pai = nullptr);

    void btnlimparClick();
    void btngerarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // What the fields hold, read once per "Gerar".
    struct Filtros;
    bool valida_filtros(Filtros& f);
    // The folder and archive of this export; false when nothing was exported.
    bool exporta(const Filtros& f, QString& arquivo_compactado);
    void envia_email_contabilidade(const QString& arquivo_compactado);
    void saiFornecedor();
    void consultaFornecedor();
    void mostraFornecedor(int codigo);

    QCheckBox* cbemissao_ = nullptr;
    QCheckBox* cbrecebimento_ = nullptr;
    QCheckBox* cbfornecedor_ = nullptr;
    QCheckBox* cbnumero_ = nullptr;
    QLineEdit* edtemissao_inicial_ = nullptr;
    QLineEdit* edtemissao_final_ = nullptr;
    QLineEdit* edtrecebimento_inicial_ = nullptr;
    QLineEdit* edtrecebimento_final_ = nullptr;
    QLineEdit* edtfornecedor_ = nullptr;
    QLineEdit* edtnome_fornecedor_ = nullptr;
    QToolButton* sbfornecedor_ = nullptr;
    QLineEdit* edtnumero_inicial_ = nullptr;
    QLineEdit* edtnumero_final_ = nullptr;
    bool mostrada_ = false;
};

void registra_tela_exportacao_nfe_compra();

}  // namespace zx
