// The logged user's own settings: login, name, e-mail, password and skin, without any right on
// a screen. The password is never shown back: both fields start empty, and left empty they
// keep the stored hash; a typed one is stored as a new salted hash the login accepts.

#include "admin/botoes_gravacao.h"
#include "admin/telas_admin.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/paineis_menu.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::admin {
namespace {

// The dataset outlives the controls bound to it (a base is destroyed last).
struct DadosConfiguracaoUsuario {
    DadosConfiguracaoUsuario() : provider_(dm->Firebird, "CAD_USUARIO_SISTEMA") {}
    db::Provider provider_;
    db::ClientDataSet cds_;
};

class Tfrmcad_usuario_sistema_configuracao : private DadosConfiguracaoUsuario, public ui::Janela {
public:
    explicit Tfrmcad_usuario_sistema_configuracao(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmcad_usuario_sistema_configuracao"));
        setWindowTitle(QStringLiteral("Configurações do Usuário..."));
        titulo_tela_atual = windowTitle();
        provider_.setSql(
            "SELECT U.EMPRESA, U.CADASTRO, U.NOME, U.LOGIN, U.EMAIL, U.SENHA, U.INATIVO, "
            "U.ADMINISTRADOR_SISTEMA, "
            "U.APARENCIA_VISUAL_SISTEMA, U.CONFIGURAR_PRIMEIRO_ACESSO "
            "FROM CAD_USUARIO_SISTEMA U "
            "WHERE U.EMPRESA = :EMPRESA "
            "  AND U.CADASTRO = :CADASTRO");
        cds_.setProvider(&provider_);
        registra_tratamento_erro(cds_);

        form_ = std::make_unique<ui::Formulario>(this, cds_);
        edtlogin_ = static_cast<QLineEdit*>(
            form_->adiciona(ui::edit("edtlogin", QStringLiteral("Login do Usuário"), "LOGIN", 250)
                                .maiusculas()
                                .obrigatorio()
                                .maximo(50)));
        form_->adiciona(ui::edit("edtnome", QStringLiteral("Nome Completo do Usuário"), "NOME", 407)
                            .maiusculas()
                            .obrigatorio()
                            .maximo(50));
        auto* email = static_cast<QLineEdit*>(form_->adiciona(
            ui::edit("edtemail", QStringLiteral("E-mail"), "EMAIL", 300).maximo(60)));
        connect(email, &QLineEdit::textEdited, email, [email](const QString& t) {
            if (t != t.toLower()) {
                const int cursor = email->cursorPosition();
                email->setText(t.toLower());
                email->setCursorPosition(cursor);
            }
        });
        const auto senha = [this](const char* nome, const QString& rotulo) {
            auto* l = new QLabel(rotulo, this);
            l->setStyleSheet(QStringLiteral("color: red;"));
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(nome));
            e->setEchoMode(QLineEdit::Password);
            e->setMaxLength(20);
            e->setFixedWidth(150);
            ui::aplicaEstiloFoco(e);
            ui::aplicaMaiusculas(e);
            form_->layout()->addWidget(l);
            form_->layout()->addWidget(e);
            return e;
        };
        edtsenha_ = senha("edtsenha", QStringLiteral("Senha de Acesso"));
        edtconfirma_senha_ = senha("edtconfirma_senha", QStringLiteral("Confirmar Senha"));
        QStringList skins = lista_arquivos_skin(diretorio_programa);
        skins << QStringLiteral("Nenhum");
        cbaparencia_ = static_cast<QComboBox*>(form_->adiciona(
            ui::combo("cbaparencia_visual_sistema", QStringLiteral("Aparência do Sistema Zentorix"),
                      "APARENCIA_VISUAL_SISTEMA", 250, skins)
                .obrigatorio()));
        // The look changes at once, before any save.
        connect(cbaparencia_, &QComboBox::currentTextChanged, this,
                [](const QString& item) { aplica_skin(item); });

        btngravar_ = new QPushButton(QStringLiteral("Gravar"), this);
        btngravar_->setObjectName(QStringLiteral("btngravar"));
        auto* btnlimpar = new QPushButton(QStringLiteral("Limpar"), this);
        btnlimpar->setObjectName(QStringLiteral("btnlimpar"));
        auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
        btnsair->setObjectName(QStringLiteral("btnsair"));
        auto* botoes = new QHBoxLayout;
        for (auto* b : {btngravar_, btnlimpar, btnsair}) {
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form_->layout());
        layout->addLayout(botoes);
        layout->setSizeConstraint(QLayout::SetFixedSize);

        ligaGravarLimparSair(*this, btngravar_, btnlimpar, btnsair, [this] { btngravarClick(); },
                             [this] { btnlimparClick(); });
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), nullptr);
            titulo_tela_atual = windowTitle();
        });
        verificaAoMostrar({}, [this] { btnlimparClick(); });
    }

    ~Tfrmcad_usuario_sistema_configuracao() override { hide(); }

    void done(int resultado) override {
        // Closing drops what was not saved.
        cds_.cancel();
        if (cds_.changeCount() > 0) {
            cds_.cancelUpdates();
        }
        ui::Janela::done(resultado);
    }

private:
    void btnlimparClick() {
        cds_.cancel();
        cds_.close();
        provider_.param("EMPRESA") = empresa_atual;
        provider_.param("CADASTRO") = usuario_logado;
        cds_.open();
        ui::FonteDados::avisaMudanca(cds_);
        edtsenha_->clear();
        edtconfirma_senha_->clear();
        edtlogin_->setFocus();
    }

    void btngravarClick() {
        if (auto* f = qobject_cast<QLineEdit*>(focusWidget())) {
            if (auto* l = form_->ligacao(f->objectName()); l && f->isModified()) {
                l->grava();
            }
        }
        if (cds_.isEmpty()) {
            return;
        }
        const auto exige = [this](const QString& valor, const QString& rotulo, QWidget* campo) {
            if (verifica_campo_nao_informado(valor, rotulo)) {
                campo->setFocus();
                throw Abort();
            }
        };
        exige(cds_.fieldByName("LOGIN").asString(), QStringLiteral("Login do Usuário"), edtlogin_);
        exige(cds_.fieldByName("NOME").asString(), QStringLiteral("Nome do Usuário"),
              findChild<QWidget*>(QStringLiteral("edtnome")));
        exige(cds_.fieldByName("APARENCIA_VISUAL_SISTEMA").asString(),
              QStringLiteral("Aparência Visual do Sistema"), cbaparencia_);
        const QString senha = edtsenha_->text();
        const bool mantem = senha.isEmpty() && edtconfirma_senha_->text().isEmpty();
        if (!mantem) {
            exige(senha, QStringLiteral("Senha de Acesso do Usuário"), edtsenha_);
        }
        if (senha != edtconfirma_senha_->text()) {
            edtconfirma_senha_->setFocus();
            mostra_mensagem(QStringLiteral("A Senha de Confirmação não é a mesma informada na "
                                           "Senha de Acesso. Verifique..."),
                            true);
        }
        if (cds_.state() == db::ClientDataSet::State::Browse) {
            cds_.edit();
        }
        cds_.fieldByName("CONFIGURAR_PRIMEIRO_ACESSO").setAsString(QStringLiteral("1"));
        if (!mantem) {
            cds_.fieldByName("SENHA").setAsString(schema::geraHashSenha(senha.toUpper()));
        }
        cds_.post();
        if (cds_.changeCount() > 0) {
            salva_alteracoes(dm->Firebird, cds_);
        }
        carrega_dados_sessao();
        accept();
    }

    std::unique_ptr<ui::Formulario> form_;
    QLineEdit* edtlogin_ = nullptr;
    QLineEdit* edtsenha_ = nullptr;
    QLineEdit* edtconfirma_senha_ = nullptr;
    QComboBox* cbaparencia_ = nullptr;
    QPushButton* btngravar_ = nullptr;
};

}  // namespace

void registra_tela_configuracao_usuario() {
    registerScreen(QStringLiteral("frmcad_usuario_sistema_configuracao"),
                   QStringLiteral("Configurações do Usuário..."),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmcad_usuario_sistema_configuracao>(pai);
                   });
}

}  // namespace zx::admin
