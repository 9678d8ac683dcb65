#pragma once
// TfrmConsulta: the one-value input prompt. The caller sets titulo_campo_consulta,
// tipo_campo_consulta, tamanho_campo_consulta and texto_retorno, shows it, and reads
// texto_retorno afterwards (unchanged when the user left without answering).

#include "platform/ui/janela.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zx {

class TfrmConsulta : public ui::Janela {
    Q_OBJECT

public:
    explicit TfrmConsulta(QWidget* parent = nullptr);

    void btnokClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    bool edtprocuraKeyPress(QKeyEvent* tecla);
    bool verifica_cnpj_cpf();

    QLabel* lbldescricao_campo_;
    QLineEdit* edtprocura_;
    QPushButton* btnok_;
};

// A code of a masked field word ("plano contas", "estrutura produto", "lista servico") in its
// stored form: every group at its width, positions not typed kept as blanks, the dots in place
// ("01" or "01...." gives "01.  .  .  .   "). Other words: the text unchanged.
QString preenche_codigo_mascarado(const QString& tipo, const QString& texto);

// Shows the prompt modally, as every caller does.
void mostra_consulta(QWidget* parent = nullptr);

}  // namespace zx
