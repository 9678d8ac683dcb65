// The update server's FTP settings in the parameter row of the login state. The user is kept
// as its Base64 text; the password sealed (common/segredos), an older form still read. A value
// too long for its column is refused, never cut.

#include "registrations/sistema/parametro_sistema.h"
#include "common/log_erro.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/segredos.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace zx::sistema {
namespace {

// Base64 turns each started group of 3 bytes into 4 characters: 18 bytes give 24, which fits the
// column of 25, while 19 bytes already give 28.
constexpr int kTamanhoColunaFtp = 25;
constexpr int kMaximoSenhaFtp = 18;

using Estado = db::ClientDataSet::State;

// Edits a single row. The address and the folder are bound to the dataset by form_; the user and
// the password are plain fields, because their stored form differs from what is shown.
// btnlimparClick decodes them into the fields and btngravarClick encodes them back.
class Tfrmparametro_sistema : public ui::Janela {
public:
    explicit Tfrmparametro_sistema(QWidget* pai) : ui::Janela(pai), provider_(dm->Firebird, "PARAMETRO_SISTEMA") {
        setObjectName(QStringLiteral("frmparametro_sistema"));
        setWindowTitle(QStringLiteral("Parâmetros do Sistema..."));
        titulo_tela_atual = windowTitle();
        provider_.setSql(
            "SELECT CADASTRO, ENDERECO_FTP, USUARIO_FTP, SENHA_FTP, DIRETORIO_FTP FROM PARAMETRO_SISTEMA "
            "WHERE CADASTRO = :CADASTRO");
        cds_.setProvider(&provider_);
        registra_tratamento_erro(cds_);
        form_ = std::make_unique<ui::Formulario>(this, cds_);
        form_->adiciona(ui::edit("edtendereco_ftp", QStringLiteral("Endereço do FTP"), "ENDERECO_FTP", 300).maximo(50));
        // texto() appends to the form's own layout, so these two calls have to stand between the
        // address and the folder to appear there.
        edtusuario_ = texto("edtusuario_ftp", QStringLiteral("Usuário do FTP"), false);
        edtsenha_ = texto("edtsenha_ftp", QStringLiteral("Senha do FTP"), true);
        form_->adiciona(
            ui::edit("edtdiretorio_ftp", QStringLiteral("Diretório do FTP"), "DIRETORIO_FTP", 407).obrigatorio().maximo(100));
        auto* gravar = new QPushButton(QStringLiteral("Gravar"), this);
        gravar->setObjectName(QStringLiteral("btngravar"));
        auto* limpar = new QPushButton(QStringLiteral("Limpar"), this);
        limpar->setObjectName(QStringLiteral("btnlimpar"));
        auto* sair = new QPushButton(QStringLiteral("Sair"), this);
        sair->setObjectName(QStringLiteral("btnsair"));
        auto* botoes = new QHBoxLayout;
        for (auto* b : {gravar, limpar, sair}) {
            // Push buttons in a QDialog are auto-default in Qt, so without this Enter in a text
            // field would click one of them.
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form_->layout());
        layout->addLayout(botoes);
        connect(gravar, &QPushButton::clicked, this, [this] { executa([this] { btngravarClick(); }); });
        connect(limpar, &QPushButton::clicked, this, [this] { executa([this] { btnlimparClick(); }); });
        connect(sair, &QPushButton::clicked, this, &QDialog::reject);
        defineTecla(Qt::Key_Escape, [this] { reject(); });
        // The first load comes last: it fills edtusuario_ and edtsenha_ and looks up
        // edtdiretorio_ftp by name, so all of them must exist by now.
        executa([this] { btnlimparClick(); });
    }
    ~Tfrmparametro_sistema() override {
        limpa_sem_falha([this] { descarta(); });
        hide();
        // The child widgets go while form_, cds_ and provider_ are still alive. Left to the base
        // class destructor, they would be deleted after these members were gone.
        qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    }

    // Serves both as the first load and as the "Limpar" button: whatever was typed is dropped and
    // the row is read again. It leaves the dataset in Insert or Edit, ready for typing.
    void btnlimparClick() {
        descarta();
        cds_.close();
        const int linha = linha_parametro_sistema();
        // The same number is the query's key and the key given to a row appended below, so a first
        // save creates the row that the next load looks for.
        provider_.param("CADASTRO") = linha;
        cds_.open();
        if (cds_.isEmpty()) {
            cds_.append();
            cds_.fieldByName("CADASTRO").setValue(linha);
            cds_.fieldByName("DIRETORIO_FTP").setAsString(QString::fromLatin1(kDiretorioFtpPadrao));
        } else {
            cds_.edit();
        }
        // QLineEdit::setText resets the modified flag, so text loaded here does not count as
        // typed.
        edtusuario_->setText(le_usuario_ftp(cds_.fieldByName("USUARIO_FTP").asString()));
        // A password sealed under a key this workstation lacks stays as stored until one is
        // typed: another workstation may still open it.
        QString ilegivel;
        senha_ilegivel_ = false;
        try {
            edtsenha_->setText(le_senha_ftp(cds_.fieldByName("SENHA_FTP").asString()));
        } catch (const std::runtime_error& e) {
            edtsenha_->clear();
            senha_ilegivel_ = true;
            ilegivel = QString::fromUtf8(e.what());
        }
        ui::FonteDados::avisaMudanca(cds_);
        findChild<QWidget*>(QStringLiteral("edtdiretorio_ftp"))->setFocus();
        // The message waits until the fields are refreshed and the focus is set, so it comes up
        // over a loaded window.
        if (senha_ilegivel_) {
            mostra_mensagem(ilegivel);
        }
    }

    void btngravarClick() {
        // A bound field that still has the focus is written to the row first, so that the checks
        // below read what is on the screen. The user and password are not bound and are read
        // straight from their widgets.
        if (auto* f = qobject_cast<QLineEdit*>(focusWidget())) {
            if (auto* l = form_->ligacao(f->objectName()); l && f->isModified()) {
                l->grava();
            }
        }
        auto* pasta = findChild<QWidget*>(QStringLiteral("edtdiretorio_ftp"));
        if (verifica_campo_nao_informado(cds_.fieldByName("DIRETORIO_FTP").asString(), QStringLiteral("Diretório do FTP"))) {
            pasta->setFocus();
            throw Abort();
        }
        const QString usuario = guarda_usuario_ftp(edtusuario_->text());
        // cabe returns nothing for the lines below to test, so the refusal relies on the message
        // call with true not coming back. Both checks run before either column is written.
        const auto cabe = [](bool cabe, QLineEdit* e, const QString& nome) {
            if (!cabe) {
                e->setFocus();
                mostra_mensagem(nome + QStringLiteral(" muito longo: o máximo é de 18 caracteres. Verifique..."), true);
            }
        };
        // The encoded text is measured, since that is what the column receives.
        cabe(usuario.size() <= kTamanhoColunaFtp, edtusuario_, QStringLiteral("Usuário do FTP"));
        // The sealed password has a wider column; the typed one keeps the size its Base64 had.
        const bool senha_nova = !senha_ilegivel_ || edtsenha_->isModified();
        cabe(!senha_nova || edtsenha_->text().size() <= kMaximoSenhaFtp, edtsenha_, QStringLiteral("Senha do FTP"));
        cds_.fieldByName("USUARIO_FTP").setAsString(usuario);
        if (senha_nova) {
            cds_.fieldByName("SENHA_FTP").setAsString(guarda_senha_ftp(edtsenha_->text()));
        }
        if (cds_.state() == Estado::Edit || cds_.state() == Estado::Insert) {
            cds_.post();
        }
        // No audit rows: the provider has no audit writer.
        if (cds_.changeCount() > 0) {
            salva_alteracoes(dm->Firebird, cds_);
        }
        accept();
    }

private:
    // Makes a label and a field outside form_'s bindings. Both have the window as parent, so the
    // destructor's loop deletes them.
    QLineEdit* texto(const char* nome, const QString& rotulo, bool senha) {
        auto* l = new QLabel(rotulo, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setFixedWidth(200);
        if (senha) {
            e->setEchoMode(QLineEdit::Password);
        }
        ui::aplicaEstiloFoco(e);
        form_->layout()->addWidget(l);
        form_->layout()->addWidget(e);
        return e;
    }
    // cancel() drops the record being edited; cancelUpdates() drops changes posted but not yet
    // saved, such as those left by a save that failed. The first load calls this before the
    // dataset is open, hence the test.
    void descarta() {
        if (cds_.active()) {
            cds_.cancel();
            if (cds_.changeCount() > 0) {
                cds_.cancelUpdates();
            }
        }
    }

    // cds_ holds the address of provider_, and form_ works on cds_. Members are destroyed in
    // reverse order, so each one goes before what it uses.
    db::Provider provider_;
    db::ClientDataSet cds_;
    std::unique_ptr<ui::Formulario> form_;
    QLineEdit* edtusuario_ = nullptr;
    QLineEdit* edtsenha_ = nullptr;
    // True while the stored password could not be opened; set on each load and read by
    // btngravarClick.
    bool senha_ilegivel_ = false;
};

}  // namespace

// "ZnRw" in the column comes back as "ftp", and an empty column as an empty text.
QString le_usuario_ftp(const QString& guardado) {
    return QString::fromUtf8(QByteArray::fromBase64(guardado.trimmed().toLatin1()));
}

QString guarda_usuario_ftp(const QString& usuario) {
    return QString::fromLatin1(usuario.toUtf8().toBase64());
}

QString le_senha_ftp(const QString& guardado) {
    // Older values: the marked transform, and before it Base64 of the password itself.
    return abre_segredo(guardado.trimmed(), FormaAntiga::MarcadaOuBase64);
}

QString guarda_senha_ftp(const QString& senha) {
    return guarda_senha_selada(senha);
}

QString guarda_senha_selada(const QString& senha) {
    return sela_segredo(senha);
}

bool senha_selada(const QString& guardado) {
    return segredo_selado(guardado.trimmed());
}

// The text goes on untrimmed, unlike in le_senha_ftp: an older value may be the password itself,
// and trimming would change one that begins or ends with a space.
QString le_senha_guardada(const QString& guardado) {
    return abre_segredo(guardado, FormaAntiga::Marcada);
}

void registra_parametro_sistema() {
    registerScreen(QStringLiteral("frmparametro_sistema"), QStringLiteral("Parâmetros do Sistema..."),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmparametro_sistema>(pai); });
}

}  // namespace zx::sistema
