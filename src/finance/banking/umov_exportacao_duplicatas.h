#pragma once
// The accountant's export of supplier duplicates: the payments of a period, or the titles still
// open on a past date, written as a semicolon-separated file into the company's export folder.

#include "platform/ui/janela.h"

#include <QString>

class QCheckBox;
class QDate;
class QLineEdit;
class QRadioButton;

namespace zx::bancario {

class Tfrmmov_exportacao_duplicatas : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_exportacao_duplicatas(QWidget* pai = nullptr);

    void btnexportarClick();

private:
    void FormShow();
    // The date typed, or the system's message with the focus on the edit.
    bool le_data(QLineEdit* edit, const QString& rotulo, QDate& data);
    // The folder made when missing (one level); what to tell the user when it can't be, else
    // empty. Both variants make it.
    static QString prepara_pasta(const QString& pasta);

    QLineEdit* edtdata_inicial_emissao_ = nullptr;
    QLineEdit* edtdata_final_emissao_ = nullptr;
    QRadioButton* rbduplicatas_pagas_ = nullptr;
    QRadioButton* rbduplicatas_aberto_retroativo_ = nullptr;
    QCheckBox* cbutiliza_mascara_cnpj_ = nullptr;
};

void registra_tela_exportacao_duplicatas();

}  // namespace zx::bancario
