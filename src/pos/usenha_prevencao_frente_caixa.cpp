#include "pos/usenha_prevencao_frente_caixa.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "app/usenha_prevencao.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "pos/dialogos/servidor_frente_caixa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx {
namespace {

QComboBox* listaSenhaCaixa(QWidget* pai, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

}  // namespace

Tfrmsenha_prevencao_frente_caixa::Tfrmsenha_prevencao_frente_caixa(QWidget* parent)
    : JanelaFrenteCaixa(QStringLiteral("frmsenha_prevencao_frente_caixa"), parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(
        QStringLiteral(">>>>>>>>>>>>>>>>>>>>  Senha de Prevenção  <<<<<<<<<<<<<<<<<<<<<"));
    cbempresa = listaSenhaCaixa(this, "cbempresa");
    cbusuario = listaSenhaCaixa(this, "cbusuario");
    cbnome_usuario = listaSenhaCaixa(this, "cbnome_usuario");
    cbnome_usuario->setEnabled(false);
    cbcodigo_usuario = listaSenhaCaixa(this, "cbcodigo_usuario");
    cbcodigo_usuario->setEnabled(false);
    cbcodigo_usuario->hide();
    edtsenha = new QLineEdit(this);
    edtsenha->setObjectName(QStringLiteral("edtsenha"));
    edtsenha->setEchoMode(QLineEdit::Password);
    // As in the main window: the case typed is kept and there is room for generated passwords,
    // which keep their case; those registered in upper case match whatever case is typed.
    edtsenha->setMaxLength(50);
    btnok = new QPushButton(QStringLiteral("Ok"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Empresa"), cbempresa);
    campos->addRow(QStringLiteral("Login"), cbusuario);
    campos->addRow(QStringLiteral("Nome do Usuário"), cbnome_usuario);
    campos->addRow(QStringLiteral("Senha"), edtsenha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnok);
    botoes->addWidget(btncancelar);
    auto* l = new QVBoxLayout(this);
    l->addStretch();
    l->addLayout(campos);
    l->addLayout(botoes);

    connect(cbusuario, &QComboBox::currentIndexChanged, this, [this](int i) {
        cbnome_usuario->setCurrentIndex(i);
        cbcodigo_usuario->setCurrentIndex(i);
    });
    connect(btnok, &QPushButton::clicked, this, [this] { executa([this] { btnokClick(); }); });
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    verificaAoMostrar(nullptr, [this] { FormShow(); });
}

void Tfrmsenha_prevencao_frente_caixa::FormShow() {
    senha_prevencao_confirmada = false;
    carrega_dados_sessao_frente_caixa();
    cbempresa->clear();
    if (dm_frente_caixa->qryempresa.active() && !dm_frente_caixa->qryempresa.isEmpty()) {
        cbempresa->addItem(dm_frente_caixa->qryempresa.fieldByName("NOME").asString());
    }
    for (QComboBox* c : {cbusuario, cbnome_usuario, cbcodigo_usuario}) {
        c->clear();
    }
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT CADASTRO, LOGIN, NOME FROM CAD_USUARIO_SISTEMA "
                     "WHERE EMPRESA = :EMPRESA AND ADMINISTRADOR_SISTEMA = '2' "
                     "AND INATIVO = '1' ORDER BY LOGIN");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    while (st.next()) {
        cbcodigo_usuario->addItem(QString::number(st.field(0).asInteger()),
                                  st.field(0).asInteger());
        cbusuario->addItem(st.field(1).asString());
        cbnome_usuario->addItem(st.field(2).asString());
    }
    for (QComboBox* c : {cbempresa, cbusuario, cbnome_usuario, cbcodigo_usuario}) {
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    cbusuario->setFocus();
    tentativas = 0;
}

void Tfrmsenha_prevencao_frente_caixa::btnokClick() {
    ++tentativas;
    const int codigo =
        cbcodigo_usuario->currentIndex() >= 0 ? cbcodigo_usuario->currentData().toInt() : 0;
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT CADASTRO, SENHA FROM CAD_USUARIO_SISTEMA "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    if (!st.next()) {
        mostra_mensagem(
            QStringLiteral("Nenhum Usuário do Sistema está como Administrador. Verifique.."));
        cbusuario->setFocus();
    } else if (confere_senha_usuario(edtsenha->text(), st.field(1).asString())) {
        // The till database keeps the passwords as the server does: salted hashes.
        senha_prevencao_confirmada = true;
        accept();
        return;
    } else {
        mostra_mensagem(
            QStringLiteral("Senha da Prevenção de Alteração Inválido. Tente novamente..."));
        edtsenha->setFocus();
    }
    if (tentativas >= 3) {
        mostra_mensagem(
            QStringLiteral("Você ultrapassou as três tentativas de acesso ao sistema\r"
                           "Contate ao Administrador do Sistema da sua Empresa"));
        reject();
    }
}

bool pede_senha_prevencao_frente_caixa() {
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
