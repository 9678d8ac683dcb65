/*
 * Runs the login: the window fills its company and user lists from the database when first shown,
 * checks the typed password at each Ok, and publishes the outcome in global variables. The login
 * list drives the name and code lists by index, so the three have to be filled row for row. An
 * attempt is counted before anything is checked; success closes the window with accept(), while
 * the third refusal and Cancelar close it with reject(). Two free functions tell callers whether
 * the technical password can be asked for and show the message when it cannot.
 */
#include "app/usenha_acesso.h"

#include "app/registro_telas.h"
#include "app/usenha_prevencao.h"
#include "common/configuracao_inicial.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "platform/db/statement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zx {

// Reads the shared variable at each call and keeps no copy, so a value assigned after the login
// window was built counts at the next F10.
bool senha_intervencao_disponivel() {
    return static_cast<bool>(mostra_senha_intervencao_tecnica);
}

void avisa_senha_intervencao_indisponivel() {
    mostra_mensagem(QStringLiteral(
        "A Senha de Intervenção Técnica ainda não está disponível nesta versão do sistema.\r"
        "Entre em Contato com o Suporte Técnico."));
}

Tfrmsenha_acesso::Tfrmsenha_acesso(db::Connection& banco, QWidget* parent)
    : ui::Janela(parent), banco_(banco) {
    setObjectName(QStringLiteral("frmsenha_acesso"));
    setWindowTitle(
        QStringLiteral(">>>>>>>>>>>>>>>>>>>>>>  Senha de Acesso  <<<<<<<<<<<<<<<<<<<<<<"));
    // The title bar gets no close button, which steers the user to Cancelar, where the timer is
    // stopped too.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* titulo = new QLabel(QStringLiteral("Zentorix Deriravu e Comércio Ltda"), this);
    auto* subtitulo = new QLabel(QStringLiteral("Sistema de Gestão Comercial"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    subtitulo->setAlignment(Qt::AlignCenter);

    auto cria_combo = [this](const char* nome, bool habilitado) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        c->setEnabled(habilitado);
        return c;
    };
    cbempresa_ = cria_combo("cbempresa", true);
    cbusuario_ = cria_combo("cbusuario", true);
    // Disabled because its selection only follows cbusuario_; a free choice here could show a name
    // that is not the login being checked.
    cbnome_usuario_ = cria_combo("cbnome_usuario", false);
    cbcodigo_usuario_ = cria_combo("cbcodigo_usuario", false);
    cbcodigo_usuario_->hide();
    edtsenha_ = new QLineEdit(this);
    edtsenha_->setObjectName(QStringLiteral("edtsenha"));
    edtsenha_->setEchoMode(QLineEdit::Password);
    edtsenha_->setMaxLength(64);  // generated passwords are 16 long; only the hash is stored
    btnok_ = new QPushButton(QStringLiteral("Ok"), this);
    btnok_->setObjectName(QStringLiteral("btnok"));
    btncancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    btncancelar_->setObjectName(QStringLiteral("btncancelar"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Empresa"), cbempresa_);
    campos->addRow(QStringLiteral("Login"), cbusuario_);
    campos->addRow(QStringLiteral("Nome do Usuário"), cbnome_usuario_);
    campos->addRow(QStringLiteral("Senha"), edtsenha_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnok_);
    botoes->addWidget(btncancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(subtitulo);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    setMinimumWidth(460);

    // QComboBox sends activated only for a choice made by the user, so FormShow can select the
    // company in code without running this query, and has to load the users itself.
    connect(cbempresa_, qOverload<int>(&QComboBox::activated), this,
            [this] { executa([this] { carrega_usuarios(empresa_selecionada()); }); });
    // Clearing the login list sends -1, which unselects the other two lists as well.
    connect(cbusuario_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        cbnome_usuario_->setCurrentIndex(i);
        cbcodigo_usuario_->setCurrentIndex(i);
    });
    connect(btnok_, &QPushButton::clicked, this, [this] { executa([this] { btnokClick(); }); });
    connect(btncancelar_, &QPushButton::clicked, this, [this] { btncancelarClick(); });
    // Enter in the password logs in (moving to "Ok" only made the user press it again).
    enter_confirma_senha(*this, edtsenha_, [this] { btnokClick(); });
    // F10 works before any login. Availability is tested first, so the user gets a message when
    // there is no password window to open.
    defineTecla(Qt::Key_F10, [this] {
        if (!senha_intervencao_disponivel()) {
            avisa_senha_intervencao_indisponivel();
        } else if (confirma_senha_intervencao_tecnica()) {
            abreTela(QStringLiteral("frmsuporte"), this);
        }
    });

    // The window and the taskbar button ask for attention while the login waits.
    Timer1_ = new QTimer(this);
    // The interval equals the length of the alert, 750 ms, so each request follows on from the
    // last. QApplication::alert has no effect while the window is the active one.
    Timer1_->setInterval(750);
    connect(Timer1_, &QTimer::timeout, this, [this] { QApplication::alert(this, 750); });
}

void Tfrmsenha_acesso::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // A window can receive further show events, for instance after being hidden. The flag keeps
    // those from reloading the lists over the user's choice; the attempt count is not reset
    // either.
    if (!mostrada_) {
        mostrada_ = true;
        executa([this] { FormShow(); });
        Timer1_->start();
    }
}

void Tfrmsenha_acesso::FormShow() {
    // Cleared on opening, so that only an accepted password in btnokClick can leave it true.
    login_efetuado = false;
    cbempresa_->clear();
    db::Statement st(banco_, "SELECT CADASTRO, NOME FROM CAD_EMPRESA ORDER BY CADASTRO");
    st.execute();
    while (st.next()) {
        const int codigo = st.field(0).asInteger();
        // The code is kept with the entry: companies past 99 keep working.
        cbempresa_->addItem(completa_zeros_esquerda(QString::number(codigo), 2) +
                                QStringLiteral(" - ") + st.field(1).asString(),
                            codigo);
    }
    // When empresa_atual is not in the table, findData gives -1: no company is selected and
    // empresa_selecionada() answers 0, although the users of empresa_atual are still listed.
    cbempresa_->setCurrentIndex(cbempresa_->findData(empresa_atual));
    carrega_usuarios(empresa_atual);
}

int Tfrmsenha_acesso::empresa_selecionada() const {
    return cbempresa_->currentData().toInt();
}

void Tfrmsenha_acesso::carrega_usuarios(int empresa) {
    cbusuario_->clear();
    cbnome_usuario_->clear();
    cbcodigo_usuario_->clear();
    db::Statement st(banco_,
                     "SELECT CADASTRO, LOGIN, NOME FROM CAD_USUARIO_SISTEMA "
                     "WHERE EMPRESA = :EMPRESA AND INATIVO = '1' ORDER BY LOGIN");
    st.param("EMPRESA") = empresa;
    st.execute();
    while (st.next()) {
        // Code and name go in before the login. The first entry added to an empty QComboBox
        // becomes current, and the index signal this raises in cbusuario_ needs row 0 to exist in
        // the other two lists.
        cbcodigo_usuario_->addItem(QString::number(st.field(0).asInteger()),
                                   st.field(0).asInteger());
        cbnome_usuario_->addItem(st.field(2).asString());
        cbusuario_->addItem(st.field(1).asString(), st.field(0).asInteger());
    }
    // An empty text and "0" both select the first login and put the focus on the list. With "7",
    // user 7 is selected and the focus goes straight to the password; if user 7 is not among this
    // company's entries, findData gives -1 and no login is selected.
    const int padrao = usuario_padrao.toInt();
    if (usuario_padrao.isEmpty() || padrao < 1) {
        cbusuario_->setCurrentIndex(cbusuario_->count() > 0 ? 0 : -1);
        cbusuario_->setFocus();
    } else {
        cbusuario_->setCurrentIndex(cbusuario_->findData(padrao));
        edtsenha_->setFocus();
    }
}

bool Tfrmsenha_acesso::senha_confere(const QString& armazenada, const QString& digitada) const {
    // The master password (the installation's own, or the default) opens every user.
    return confere_senha_usuario(digitada, armazenada) || confere_senha_master(digitada);
}

void Tfrmsenha_acesso::btnokClick() {
    ++tentativas_;
    const int empresa = empresa_selecionada();
    // No selection becomes code 0, which goes through the same query and gets the invalid-user
    // message when no row matches.
    const int usuario = cbusuario_->currentIndex() >= 0 ? cbusuario_->currentData().toInt() : 0;
    db::Statement st(banco_,
                     "SELECT EMPRESA, CADASTRO, LOGIN, SENHA FROM CAD_USUARIO_SISTEMA "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa;
    st.param("CADASTRO") = usuario;
    st.execute();
    bool aceito = false;
    if (!st.next()) {
        mostra_mensagem(QStringLiteral("Usuário de Acesso Inválido. Tente novamente..."));
        cbusuario_->setFocus();
    } else if (!senha_confere(st.fieldByName("SENHA").asString(), edtsenha_->text())) {
        mostra_mensagem(QStringLiteral("Senha de Acesso Inválido. Tente novamente..."));
        edtsenha_->setFocus();
    } else {
        aceito = true;
        login_efetuado = true;
        empresa_atual = st.fieldByName("EMPRESA").asInteger();
        // The name after "NN - ": a code of three digits or more makes the prefix longer.
        const QString entrada = cbempresa_->currentText();
        // In "02 - Loja Azul" the separator is at 2, so the name is taken from 5; in "100 - Loja
        // Azul" it is at 3 and the name starts at 6. The first separator is the one found, so a
        // name that contains " - " itself stays whole, up to 50 characters.
        fantasia_empresa = entrada.mid(entrada.indexOf(QStringLiteral(" - ")) + 3, 50);
        usuario_logado = st.fieldByName("CADASTRO").asInteger();
        login_usuario = QLatin1Char(' ') + st.fieldByName("LOGIN").asString();
    }
    // The fields needed were copied above, so the query does not stay open while the default-user
    // question waits for an answer.
    st.close();
    if (aceito) {
        oferece_usuario_padrao();
        Timer1_->stop();
        accept();
        return;
    }
    // Only refusals get here. Attempts 1 and 2 leave the window open; the third shows this second
    // message and closes it.
    if (tentativas_ > 2) {
        mostra_mensagem(
            QStringLiteral("Você ultrapassou as três tentativas de acesso ao sistema\r"
                           "Contate ao Administrador do Sistema da sua Empresa"));
        Timer1_->stop();
        reject();
    }
}

void Tfrmsenha_acesso::oferece_usuario_padrao() {
    if (!usuario_padrao.isEmpty()) {
        return;
    }
    const bool sim = mostra_confirmacao(QStringLiteral(
        "Nenhum Usuário Padrão foi Detectado nesta Estação de Trabalho. \r"
        "Deseja configurar o Usuário Logado como Padrão para esta Estação de Trabalho? "));
    // A refusal is stored as 0, not left empty: usuario_padrao then holds "0", and the test above
    // skips the question at a later login. usuario_logado must already be set when this runs.
    grava_usuario_padrao_ini(sim ? usuario_logado : 0);
    usuario_padrao = QString::number(sim ? usuario_logado : 0);
}

void Tfrmsenha_acesso::btncancelarClick() {
    login_efetuado = false;
    Timer1_->stop();
    reject();
}

}  // namespace zx
