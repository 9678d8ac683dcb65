/*
 * Asks for an administrator's password to approve one operation, and supplies the password checks
 * and dialog pieces that the login window also draws on. executa_senha_prevencao opens the dialog;
 * FormShow resets the answer and lists who may approve; btnokClick checks the password against a
 * fresh read of the user's row. The result travels in global variables, because the dialog deletes
 * itself on closing. The request variables have to be set before the dialog is shown, since
 * FormShow is where they select the users.
 */
#include "app/usenha_prevencao.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "platform/db/statement.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDialog>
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

// The font size is in pixels, like the fixed size of the window that uses these labels.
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

// The controls are children of `janela` and die with it; the returned struct only carries pointers
// to them. `janela` must not have a layout yet, because this installs its main one.
CamposSenhaPrevencao monta_campos_senha_prevencao(QDialog* janela,
                                                  std::initializer_list<QWidget*> cabecalho) {
    CamposSenhaPrevencao c{};
    c.cbempresa = lista(janela, "cbempresa");
    c.cbusuario = lista(janela, "cbusuario");
    c.cbnome_usuario = lista(janela, "cbnome_usuario");
    c.cbnome_usuario->setEnabled(false);
    c.cbcodigo_usuario = lista(janela, "cbcodigo_usuario");
    c.cbcodigo_usuario->setEnabled(false);
    c.cbcodigo_usuario->hide();
    c.edtsenha = new QLineEdit(janela);
    c.edtsenha->setObjectName(QStringLiteral("edtsenha"));
    c.edtsenha->setEchoMode(QLineEdit::Password);
    // Room for the generated administrator passwords, longer than the old 15 characters; the
    // case typed is kept.
    c.edtsenha->setMaxLength(50);
    c.btnok = new QPushButton(QStringLiteral("Ok"), janela);
    c.btnok->setObjectName(QStringLiteral("btnok"));
    c.btncancelar = new QPushButton(QStringLiteral("Cancelar"), janela);
    c.btncancelar->setObjectName(QStringLiteral("btncancelar"));
    for (QPushButton* b : {c.btnok, c.btncancelar}) {
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(15);
        f.setBold(true);
        b->setFont(f);
        b->setAutoDefault(true);
    }

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Empresa"), c.cbempresa);
    campos->addRow(QStringLiteral("Login"), c.cbusuario);
    campos->addRow(QStringLiteral("Nome do Usuário"), c.cbnome_usuario);
    campos->addRow(QStringLiteral("Senha"), c.edtsenha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(c.btnok);
    botoes->addWidget(c.btncancelar);
    auto* l = new QVBoxLayout(janela);
    for (QWidget* w : cabecalho) {
        l->addWidget(w);
    }
    l->addStretch();
    l->addLayout(campos);
    l->addLayout(botoes);

    // The struct is captured by value: `c` is a local that is gone once this function returns,
    // while the controls it points to live on. Having `janela` as the context object ends the
    // connection with the window.
    QObject::connect(c.cbusuario, &QComboBox::currentIndexChanged, janela, [c](int i) {
        c.cbnome_usuario->setCurrentIndex(i);
        c.cbcodigo_usuario->setCurrentIndex(i);
    });
    QObject::connect(c.btncancelar, &QPushButton::clicked, janela, &QDialog::reject);
    return c;
}

// The handler keeps a reference to `janela` and the pointer `senha`, so both must live as long as
// the key bindings. With no focused widget the key does nothing.
void enter_confirma_senha(ui::Janela& janela, QLineEdit* senha, std::function<void()> ok) {
    const auto enter = [&janela, senha, ok = std::move(ok)] {
        QWidget* foco = janela.focusWidget();
        if (foco == senha) {
            ok();
        } else if (auto* botao = qobject_cast<QAbstractButton*>(foco)) {
            botao->click();
        } else if (foco) {
            // sendEvent delivers the event before returning and takes no ownership, which is why
            // it can live on the stack.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(foco, &tab);
        }
    };
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both need a
    // binding.
    janela.defineTecla(Qt::Key_Return, enter);
    janela.defineTecla(Qt::Key_Enter, enter);
}

// The query must have been executed but not yet advanced, and the company list filled beforehand,
// since its first entry is selected here too. Each row adds one entry to each user list, so one
// index means the same user in all three.
void preenche_usuarios_senha_prevencao(const CamposSenhaPrevencao& c, db::Statement& usuarios) {
    for (QComboBox* l : {c.cbusuario, c.cbnome_usuario, c.cbcodigo_usuario}) {
        l->clear();
    }
    while (usuarios.next()) {
        const int codigo = usuarios.field(0).asInteger();
        c.cbcodigo_usuario->addItem(QString::number(codigo), codigo);
        c.cbusuario->addItem(usuarios.field(1).asString());
        c.cbnome_usuario->addItem(usuarios.field(2).asString());
    }
    // Each list is set directly: the index signal of cbusuario fires on its first entry, before
    // the name for that row has been added, and does not fire again if the index is already 0.
    // Empty lists end at -1.
    for (QComboBox* l : {c.cbusuario, c.cbnome_usuario, c.cbcodigo_usuario, c.cbempresa}) {
        l->setCurrentIndex(l->count() > 0 ? 0 : -1);
    }
    c.cbusuario->setFocus();
}

// A missing user counts as an attempt like a wrong password. Entering with `tentativas` at 2, a
// wrong password makes it 3, shows both messages and rejects; a right one returns before the limit
// is looked at, so the third try can still succeed.
bool conclui_tentativa_senha_prevencao(QDialog* janela, const CamposSenhaPrevencao& c,
                                       int& tentativas, bool ha_usuario, bool senha_confere) {
    ++tentativas;
    if (!ha_usuario) {
        mostra_mensagem(
            QStringLiteral("Nenhum Usuário do Sistema está como Administrador. Verifique.."));
        c.cbusuario->setFocus();
    } else if (senha_confere) {
        janela->accept();
        return true;
    } else {
        mostra_mensagem(
            QStringLiteral("Senha da Prevenção de Alteração Inválido. Tente novamente..."));
        c.edtsenha->setFocus();
    }
    if (tentativas >= 3) {
        mostra_mensagem(
            QStringLiteral("Você ultrapassou as três tentativas de acesso ao sistema\r"
                           "Contate ao Administrador do Sistema da sua Empresa"));
        janela->reject();
    }
    return false;
}

// An environment variable that is set but empty counts as unset and gives the default path.
QString arquivoSeguranca() {
    const QString env = qEnvironmentVariable("ZX_SECURITY_SETTINGS");
    return env.isEmpty() ? QDir::homePath() + QStringLiteral("/.config/zentorix/seguranca.conf")
                         : env;
}

// The text is tried as typed, then in upper case. Typing "abc1" matches a hash of "ABC1" at the
// second try, but never one of "Abc1". Text with nothing to raise skips the second try, which
// would only repeat the first.
bool confere_senha_usuario(const QString& digitada, const QString& armazenada) {
    return schema::verificaSenha(digitada, armazenada) ||
           (digitada != digitada.toUpper() &&
            schema::verificaSenha(digitada.toUpper(), armazenada));
}

// isValid() is what separates an absent key from one present with an empty value; toString() alone
// would give an empty text for both.
std::optional<QString> senha_guardada(const QString& chave) {
    QSettings s(arquivoSeguranca(), QSettings::IniFormat);
    const QVariant v = s.value(chave);
    return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
}

// `padrao` is compared as it stands, so it must be given in upper case. Empty input is refused
// first, so an empty default matches nothing.
bool confere_senha_padrao(const QString& digitada, const QString& padrao) {
    // The default's boxes turn letters to upper case before comparing.
    return !digitada.isEmpty() && digitada.toUpper() == padrao;
}

bool confere_senha_master(const QString& digitada) {
    const auto hash = senha_guardada(QStringLiteral("Prevencao/SenhaMaster"));
    // This test has to precede the use of *hash, which may not be read when the key is absent.
    if (!hash) {
        return confere_senha_padrao(digitada, kSenhaMasterPadrao);
    }
    // An empty value switches the master password off.
    return !hash->isEmpty() && confere_senha_usuario(digitada, *hash);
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
    // Assigns only the inherited struct. Until this line btnok, edtsenha and the other inherited
    // pointers hold no usable value, so the connections below have to come after it.
    static_cast<CamposSenhaPrevencao&>(*this) =
        monta_campos_senha_prevencao(this, {Label5, Label6});
    connect(btnok, &QPushButton::clicked, this, [this] { executa([this] { btnokClick(); }); });
    enter_confirma_senha(*this, edtsenha, [this] { btnokClick(); });
}

Tfrmsenha_prevencao::~Tfrmsenha_prevencao() {
    // The comparison keeps an older window from clearing the pointer when it already names a newer
    // one. done() makes the same test; this one covers a window destroyed without passing through
    // it.
    if (frmsenha_prevencao == this) {
        frmsenha_prevencao = nullptr;
    }
}

void Tfrmsenha_prevencao::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    // Runs at every show, so showing the window again withdraws the earlier answer and restarts
    // the attempts.
    executa([this] { FormShow(); });
}

// The edition the program runs as never approves by itself: someone always types a password.
void Tfrmsenha_prevencao::FormShow() {
    senha_prevencao_confirmada = false;
    usuario_prevencao = 0;
    tentativas = 0;
    cbempresa->clear();
    {
        // The braces end this statement before the user query is opened. The company goes in first
        // because preenche_usuarios_senha_prevencao selects its entry.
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
    // A requested user takes precedence over both administrator filters: with 12 requested, only
    // user 12 is offered, whatever their administrator columns say.
    if (usuario_prevencao_solicitado > 0) {
        sql += "AND CADASTRO = :CADASTRO ";
    } else if (exige_administrador_master) {
        sql += "AND ADMINISTRADOR_MASTER = '2' ";
    } else {
        sql += "AND ADMINISTRADOR_SISTEMA = '2' ";
    }
    db::Statement st(banco_, sql + "ORDER BY LOGIN");
    st.param("EMPRESA") = empresa_atual;
    // The parameter is bound under the same condition that put :CADASTRO in the text; the two
    // tests must stay alike.
    if (usuario_prevencao_solicitado > 0) {
        st.param("CADASTRO") = usuario_prevencao_solicitado;
    }
    // Cleared only after its last use above, so the request serves one dialog and the next one
    // lists administrators again.
    usuario_prevencao_solicitado = 0;
    st.execute();
    preenche_usuarios_senha_prevencao(*this, st);
}

void Tfrmsenha_prevencao::btnokClick() {
    const int codigo =
        cbcodigo_usuario->currentIndex() >= 0 ? cbcodigo_usuario->currentData().toInt() : 0;
    // Stays 0 when nobody is selected or the row no longer exists, and
    // conclui_tentativa_senha_prevencao then reports a missing user instead of a wrong password.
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
    const bool confere =
        cadastro > 0 && (confere_senha_usuario(digitada, senha) ||
                         (!exige_administrador_master && confere_senha_master(digitada)));
    // Set before the call below, because accept() closes the dialog and the caller goes on to read
    // these two variables.
    if (confere) {
        usuario_prevencao = cadastro;
        senha_prevencao_confirmada = true;
    }
    conclui_tentativa_senha_prevencao(this, *this, tentativas, cadastro > 0, confere);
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
    // The constructor sets WA_DeleteOnClose, so `janela` must not be used after exec() returns.
    janela->exec();
}

}  // namespace zx
