/*
 * Fills a password window from the till database and turns what is typed there into a yes or no,
 * left in the global `senha_prevencao_confirmada`. FormShow clears that answer, lists the users
 * and restarts the attempt count; btnokClick then checks the chosen user's password and passes the
 * verdict on. `pede_senha_prevencao_frente_caixa` chooses between this window and the main one and
 * reads the answer from the same global.
 */
#include "pos/usenha_prevencao_frente_caixa.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "pos/dialogos/servidor_frente_caixa.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace zx {

Tfrmsenha_prevencao_frente_caixa::Tfrmsenha_prevencao_frente_caixa(QWidget* parent)
    : JanelaFrenteCaixa(QStringLiteral("frmsenha_prevencao_frente_caixa"), parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(
        QStringLiteral(">>>>>>>>>>>>>>>>>>>>  Senha de Prevenção  <<<<<<<<<<<<<<<<<<<<<"));
    // Only the CamposSenhaPrevencao part of the window is assigned, and it must come first: the
    // connection below needs the button already built.
    static_cast<CamposSenhaPrevencao&>(*this) = monta_campos_senha_prevencao(this, {});
    connect(btnok, &QPushButton::clicked, this, [this] { executa([this] { btnokClick(); }); });
    verificaAoMostrar(nullptr, [this] { FormShow(); });
}

void Tfrmsenha_prevencao_frente_caixa::FormShow() {
    // Cleared at each showing, so an approval given earlier does not count for this request.
    senha_prevencao_confirmada = false;
    carrega_dados_sessao_frente_caixa();
    cbempresa->clear();
    if (dm_frente_caixa->qryempresa.active() && !dm_frente_caixa->qryempresa.isEmpty()) {
        cbempresa->addItem(dm_frente_caixa->qryempresa.fieldByName("NOME").asString());
    }
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT CADASTRO, LOGIN, NOME FROM CAD_USUARIO_SISTEMA "
                     "WHERE EMPRESA = :EMPRESA AND ADMINISTRADOR_SISTEMA = '2' "
                     "AND INATIVO = '1' ORDER BY LOGIN");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    preenche_usuarios_senha_prevencao(*this, st);
    tentativas = 0;
}

void Tfrmsenha_prevencao_frente_caixa::btnokClick() {
    // With no user selected the code is 0, and the lookup runs with that.
    const int codigo =
        cbcodigo_usuario->currentIndex() >= 0 ? cbcodigo_usuario->currentData().toInt() : 0;
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT CADASTRO, SENHA FROM CAD_USUARIO_SISTEMA "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    // The stored hash is read only when a row was found.
    const bool ha_usuario = st.next();
    // The till database keeps the passwords as the server does: salted hashes.
    const bool confere =
        ha_usuario && confere_senha_usuario(edtsenha->text(), st.field(1).asString());
    senha_prevencao_confirmada = confere;
    conclui_tentativa_senha_prevencao(this, *this, tentativas, ha_usuario, confere);
}

bool pede_senha_prevencao_frente_caixa() {
    // The title is saved here because the window opened below may change the global.
    const QString titulo = titulo_tela_atual;
    if (!frente_caixa_on_line()) {
        senha_prevencao_confirmada = false;
        (new Tfrmsenha_prevencao_frente_caixa)->exec();
    } else {
        executa_senha_prevencao();
    }
    titulo_tela_atual = titulo;
    return senha_prevencao_confirmada;
}

}  // namespace zx
