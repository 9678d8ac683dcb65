#pragma once

#include <functional>
// The prevention password: an administrator of the company approves a change on the spot
// with their own password.

#include "platform/ui/janela.h"

#include <initializer_list>
#include <optional>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zx {
namespace db {
class Connection;
class Statement;
}  // namespace db

// The controls of a prevention-password window, the main one and the till's alike.
struct CamposSenhaPrevencao {
    QComboBox* cbempresa;
    QComboBox* cbusuario;
    QComboBox* cbnome_usuario;
    QComboBox* cbcodigo_usuario;  // hidden: the user codes, parallel to the logins
    QLineEdit* edtsenha;
    QPushButton* btnok;
    QPushButton* btncancelar;
};

// Builds and lays out the controls under `cabecalho`, keeps the three user lists in step and
// closes on "Cancelar"; "Ok" is the window's own.
CamposSenhaPrevencao monta_campos_senha_prevencao(QDialog* janela,
                                                  std::initializer_list<QWidget*> cabecalho);
// Fills the user lists from a query answering CADASTRO, LOGIN, NOME, selecting the first.
void preenche_usuarios_senha_prevencao(const CamposSenhaPrevencao& c, db::Statement& usuarios);
// One press of "Ok" once the chosen user's password was checked: the messages, the focus and
// the window closed after the third failure. True when accepted.
bool conclui_tentativa_senha_prevencao(QDialog* janela, const CamposSenhaPrevencao& c,
                                       int& tentativas, bool ha_usuario, bool senha_confere);

// Enter (or Return) in the window's password box runs `ok` at once; elsewhere the window's rule
// stays: a button is pressed, any other field acts as Tab.
void enter_confirma_senha(ui::Janela& janela, QLineEdit* senha, std::function<void()> ok);

class Tfrmsenha_prevencao : public ui::Janela, public CamposSenhaPrevencao {
    Q_OBJECT

public:
    explicit Tfrmsenha_prevencao(db::Connection& banco, QWidget* parent = nullptr);
    ~Tfrmsenha_prevencao() override;

    QLabel* Image1;
    QLabel* Label5;
    QLabel* Label6;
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

// A typed password against a stored salted hash. Passwords registered through upper-case
// fields match whatever case is typed; generated ones keep their case.
bool confere_senha_usuario(const QString& digitada, const QString& armazenada);

// The master password, accepted for every user: the security settings file's [Prevencao]
// SenhaMaster holds the installation's own as a salted hash, which replaces the default (an
// empty value switches it off).
inline const QString kSenhaMasterPadrao = QStringLiteral("R@ZE6920");
bool confere_senha_master(const QString& digitada);
// What the security settings file holds under `chave`; nothing when the key is absent. A value
// present, even empty, replaces the default (empty: no password is accepted).
std::optional<QString> senha_guardada(const QString& chave);
// A default password as its upper-casing boxes compare it: any case typed.
bool confere_senha_padrao(const QString& digitada, const QString& padrao);
// The security settings file (ZX_SECURITY_SETTINGS, else ~/.config/zentorix/seguranca.conf).
QString arquivoSeguranca();

// Shows the dialog on the main data module and leaves the answer in
// `senha_prevencao_confirmada` (the program hands this to the privilege check).
void executa_senha_prevencao();

}  // namespace zx
