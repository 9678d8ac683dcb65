#pragma once

#include "platform/ui/janela.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zx {
namespace db {
class Connection;
}

// Whether the technical-intervention password window is part of this program. Until it is,
// what would ask for it is disabled or says so, never silently refused.
bool senha_intervencao_disponivel();
// The message shown where a key would have asked for that password.
void avisa_senha_intervencao_indisponivel();

// The login window: company, user and password, three attempts. On success it sets
// `login_efetuado`, `empresa_atual`, `usuario_logado`, `fantasia_empresa` and `login_usuario`.
class Tfrmsenha_acesso : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmsenha_acesso(db::Connection& banco, QWidget* parent = nullptr);

    void btnokClick();
    void btncancelarClick();
    int tentativas() const { return tentativas_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void carrega_usuarios(int empresa);
    int empresa_selecionada() const;
    bool senha_confere(const QString& armazenada, const QString& digitada) const;
    void oferece_usuario_padrao();

    db::Connection& banco_;
    QComboBox* cbempresa_;
    QComboBox* cbusuario_;
    QComboBox* cbnome_usuario_;
    QComboBox* cbcodigo_usuario_;
    QLineEdit* edtsenha_;
    QPushButton* btnok_;
    QPushButton* btncancelar_;
    QTimer* Timer1_;
    int tentativas_ = 0;
    bool mostrada_ = false;
};

}  // namespace zx
