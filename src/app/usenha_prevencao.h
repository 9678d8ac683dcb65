#pragma once
// The prevention password: an administrator of the company approves a change on the spot
// with their own password.

#include "platform/ui/janela.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zx {
namespace db {
class Connection;
}

class Tfrmsenha_prevencao : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmsenha_prevencao(db::Connection& banco, QWidget* parent = nullptr);
    ~Tfrmsenha_prevencao() override;

    QLabel* Image1;
    QLabel* Label5;
    QLabel* Label6;
    QComboBox* cbempresa;
    QComboBox* cbusuario;
    QComboBox* cbnome_usuario;
    QComboBox* cbcodigo_usuario;
    QLineEdit* edtsenha;
    QPushButton* btnok;
    QPushButton* btncancelar;
    int tentativas = 0;

    void FormShow();
    void btnokClick();

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

private:
    db::Connection& banco_;
};

// CADASTRO of the administrator whose password was accepted (0 until one is); callers copy
// it into what they save and set it back to 0.
inline int usuario_prevencao = 0;
// When above zero, the one user the next dialog offers (read and cleared by the dialog).
inline int usuario_prevencao_solicitado = 0;
// Only master administrators, and never the master password.
inline bool exige_administrador_master = false;
inline Tfrmsenha_prevencao* frmsenha_prevencao = nullptr;

// Whether a typed password matches a user's stored hash: as typed, or in upper case as the
// system's upper-case password fields always stored them.
// A typed password against a stored salted hash. Passwords registered through upper-case
// fields match whatever case is typed; generated ones keep their case.
bool confere_senha_usuario(const QString& digitada, const QString& armazenada);

// The master password: the settings file (ZX_SECURITY_SETTINGS, else
// ~/.config/zentorix/seguranca.conf), section [Prevencao], key SenhaMaster, holds its salted
// hash; without it (or with an empty value) there is no master password.
bool confere_senha_master(const QString& digitada);
// The security settings file (ZX_SECURITY_SETTINGS, else ~/.config/zentorix/seguranca.conf).
QString arquivoSeguranca();

// Shows the dialog on the main data module and leaves the answer in
// `senha_prevencao_confirmada` (the program hands this to the privilege check).
void executa_senha_prevencao();

}  // namespace zx
