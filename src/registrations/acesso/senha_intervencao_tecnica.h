#pragma once
// The technical-support gate: one password, three tries, the outcome in
// `senha_prevencao_confirmada`.

#include "platform/ui/janela.h"

#include <QString>

class QLineEdit;
class QPushButton;

namespace zx {

class Tfrmsenha_intervencao_tecnica : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmsenha_intervencao_tecnica(QWidget* parent = nullptr);

    QLineEdit* edtsenha;
    QPushButton* btnok;
    QPushButton* btncancelar;
    int tentativas = 0;

    void btnokClick();

protected:
    void showEvent(QShowEvent* evento) override;
};

// The password: the security settings file's [Intervencao] Senha holds the installation's own
// as a salted hash, compared as typed; without the key the default holds.
inline const QString kSenhaIntervencaoPadrao = QStringLiteral("R@ZE6920");
bool confere_senha_intervencao_tecnica(const QString& digitada);

// Makes the shared hook show this dialog.
void registra_senha_intervencao_tecnica();

}  // namespace zx
