#include "app/usenha_prevencao.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "platform/db/statement.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace zx {
namespace {

QLabel* rotulo(const QString& texto, int pixels, QWidget* pai, const char* nome) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixels);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QComboBox* lista(QWidget* pai, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

}  // namespace

QString arquivoSeguranca() {
    const QString env = qEnvironmentVariable("ZX_SECURITY_SETTINGS");
    return env.isEmpty() ? QDir::homePath() + QStringLiteral("/.config/zentorix/seguranca.conf")
                         : env;
}

bool confere_senha_usuario(const QString& digitada, const QString& armazenada) {
    return schema::verificaSenha(digitada, armazenada) ||
           (digitada != digitada.toUpper() &&
            schema::verificaSenha(digitada.toUpper(), armazenada));
}

bool confere_senha_master(const QString& digitada) {
    QSettings s(arquivoSeguranca(), QSettings::IniFormat);
    const QVariant guardada = s.value(QStringLiteral("Prevencao/SenhaMaster"));
    if (!guardada.isValid()) {
        return false;  // no master password unless the settings file holds one
    }
    const QString hash = guardada.toString();
    return !hash.isEmpty() && confere_senha_usuario(digitada, hash);
}

Tfrmsenha_prevencao::Tfrmsenha_prevencao(db::Connection& banco, QWidget* parent)
    : ui::Janela(parent), banco_(banco) {
    setObjectName(QStringLiteral("frmsenha_prevencao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(
        QStringLiteral(">>>>>>>>>>>>>>>>>>>>  Senha de Prevenção  <<<<<<<<<<<<<<<<<<<<<"));
    setFixedSize(479, 341);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Label5 = rotulo(QStringLiteral("Zentorix"), 19, this, "Label5");
    Label6 = rotulo(QStringLiteral("Sistema de Gestão Comercial"), 17, this, "Label6");
    cbempresa = lista(this, "cbempresa");
    cbusuario = lista(this, "cbusuario");
    cbnome_usuario = lista(this, "cbnome_usuario");
    cbnome_usuario->setEnabled(false);
    cbcodigo_usuario = lista(this, "cbcodigo_usuario");
    cbcodigo_usuario->setEnabled(false);
    cbcodigo_usuario->hide();
    edtsenha = new QLineEdit(this);
    edtsenha->setObjectName(QStringLiteral("edtsenha"));
    edtsenha->setEchoMode(QLineEdit::Password);
    // Room for the generated administrator passwords, longer than the old 15 characters.
    edtsenha->setMaxLength(50);
    btnok = new QPushButton(QStringLiteral("Ok"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    for (QPushButton* b : {btnok, btncancelar}) {
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(15);
        f.setBold(true);
        b->setFont(f);
        b->setAutoDefault(true);
    }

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
    l->addWidget(Label5);
    l->addWidget(Label6);
    l->addStretch();
    l->addLayout(campos);
    l->addLayout(botoes);

    connect(cbusuario, &QComboBox::currentIndexChanged, this, [this](int i) {
        cbnome_usuario->setCurrentIndex(i);
        cbcodigo_usuario->setCurrentIndex(i);
    });
    connect(btnok, &QPushButton::clicked, this, [this] { executa([this] { btnokClick(); }); });
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmsenha_prevencao::~Tfrmsenha_prevencao() {
    if (frmsenha_prevencao == this) {
        frmsenha_prevencao = nullptr;
    }
}

void Tfrmsenha_prevencao::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    executa([this] { FormShow(); });
}

// The edition the program runs as never approves by itself: someone always types a password.
void Tfrmsenha_prevencao::FormShow() {
    senha_prevencao_confirmada = false;
    usuario_prevencao = 0;
    tentativas = 0;
    cbempresa->clear();
    {
        db::Statement st(banco_, "SELECT NOME FROM CAD_EMPRESA WHERE CADASTRO = :EMPRESA");
        st.param("EMPRESA") = empresa_atual;
        st.execute();
        if (st.next()) {
            cbempresa->addItem(st.field(0).asString());
        }
    }

    std::string sql =
        "SELECT CADASTRO, LOGIN, NOME FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = :EMPRESA AND "
        "INATIVO = '1' ";
    if (usuario_prevencao_solicitado > 0) {
        sql += "AND CADASTRO = :CADASTRO ";
    } else if (exige_administrador_master) {
        sql += "AND ADMINISTRADOR_MASTER = '2' ";
    } else {
        sql += "AND ADMINISTRADOR_SISTEMA = '2' ";
    }
    db::Statement st(banco_, sql + "ORDER BY LOGIN");
    st.param("EMPRESA") = empresa_atual;
    if (usuario_prevencao_solicitado > 0) {
        st.param("CADASTRO") = usuario_prevencao_solicitado;
    }
    usuario_prevencao_solicitado = 0;
    st.execute();
    for (QComboBox* c : {cbusuario, cbnome_usuario, cbcodigo_usuario}) {
        c->clear();
    }
    while (st.next()) {
        cbcodigo_usuario->addItem(QString::number(st.field(0).asInteger()),
                                  st.field(0).asInteger());
        cbnome_usuario->addItem(st.field(2).asString());
        cbusuario->addItem(st.field(1).asString());
    }
    for (QComboBox* c : {cbusuario, cbnome_usuario, cbcodigo_usuario, cbempresa}) {
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    cbusuario->setFocus();
}

void Tfrmsenha_prevencao::btnokClick() {
    ++tentativas;
    const int codigo =
        cbcodigo_usuario->currentIndex() >= 0 ? cbcodigo_usuario->currentData().toInt() : 0;
    int cadastro = 0;
    QString senha;
    if (codigo > 0) {
        db::Statement st(banco_,
                         "SELECT CADASTRO, SENHA FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = :EMPRESA "
                         "AND CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        if (st.next()) {
            cadastro = st.field(0).asInteger();
            senha = st.field(1).asString();
        }
    }
    const QString digitada = edtsenha->text();
    if (cadastro <= 0) {
        mostra_mensagem(
            QStringLiteral("Nenhum Usuário do Sistema está como Administrador. Verifique.."));
        cbusuario->setFocus();
    } else if (confere_senha_usuario(digitada, senha) ||
               (!exige_administrador_master && confere_senha_master(digitada))) {
        usuario_prevencao = cadastro;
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

void Tfrmsenha_prevencao::done(int resultado) {
    if (frmsenha_prevencao == this) {
        frmsenha_prevencao = nullptr;
    }
    ui::Janela::done(resultado);
}

void executa_senha_prevencao() {
    senha_prevencao_confirmada = false;
    auto* janela = new Tfrmsenha_prevencao(dm->Firebird);
    frmsenha_prevencao = janela;
    janela->exec();
}

}  // namespace zx
