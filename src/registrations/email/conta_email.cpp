// Outgoing e-mail accounts, shared by every company: sender, SMTP server, encryption and an
// optional proxy. Both passwords are kept only in their stored form (the keyed transform of
// the e-mail sending, whose key is a setting) and never reach the audit text.

#include "registrations/email/email.h"

#include "common/envio_email.h"
#include "common/segredos.h"
#include "common/mensagens.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zx::email {
namespace {

const char* const kProxy[] = {"edtproxy_servidor", "edtproxy_porta", "edtproxy_usuario", "edtproxy_senha"};

// Addresses and host names are kept in lower case.
void aplicaMinusculas(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        const QString l = texto.toLower();
        if (l != texto) {
            const int pos = edit->cursorPosition();
            edit->setText(l);
            edit->setCursorPosition(pos);
            edit->setModified(true);
        }
    });
}

QString senha_armazenada(db::Field& f) {
    if (f.isNull()) {
        return {};
    }
    const std::string b = f.value().asBytes();
    return decifra_senha_email(QByteArray(b.data(), static_cast<qsizetype>(b.size())));
}

class Tfrmcad_email_configuracao_conta : public forms::JanelaCadastro {
public:
    Tfrmcad_email_configuracao_conta(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai) {
        const auto senha = [this](const char* nome, const QString& rotulo, int maximo, QWidget* depois) {
            auto* l = new QLabel(rotulo, this);
            l->setObjectName(QStringLiteral("lbl") + QLatin1String(nome).mid(3));
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(nome));
            e->setEchoMode(QLineEdit::Password);
            e->setMaxLength(maximo);
            e->setFixedWidth(150);
            ui::aplicaEstiloFoco(e);
            auto* coluna = formulario().layout();
            const int i = depois ? coluna->indexOf(depois) : -1;
            coluna->insertWidget(i < 0 ? coluna->count() : i + 1, e);
            coluna->insertWidget(i < 0 ? coluna->count() - 1 : i + 1, l);
            return e;
        };
        QWidget* conta = controle(QStringLiteral("edtconta"));
        edtsenha_ = senha("edtsenha", QStringLiteral("Senha de Acesso"), 50, conta);
        edtconfirma_senha_ = senha("edtconfirma_senha", QStringLiteral("Confirmar Senha"), 50, edtsenha_);
        edtproxy_senha_ = senha("edtproxy_senha", QStringLiteral("Senha"), 20, controle(QStringLiteral("edtproxy_usuario")));
        ui::aplicaMaiusculas(edtproxy_senha_);
        for (const char* nome : {"edtconta", "edtservidor_saida", "edtproxy_servidor"}) {
            aplicaMinusculas(static_cast<QLineEdit*>(controle(QLatin1String(nome))));
        }
        // The stored forms are read and written through the window, never shown.
        for (const char* nome : {"edtsenha_armazenada", "edtproxy_senha_armazenada"}) {
            controle(QLatin1String(nome))->hide();
        }
        cbusa_proxy_ = static_cast<QCheckBox*>(controle(QStringLiteral("cbusa_proxy")));
        // Only the user's own click switches the layout (loading a row sets it from the row).
        connect(cbusa_proxy_, &QCheckBox::clicked, this, [this] { disposicao(cbusa_proxy_->isChecked()); });
        connect(static_cast<QAbstractButton*>(controle(QStringLiteral("btnalterar"))), &QAbstractButton::clicked, this,
                [this] { travaSenhas(); });
        disposicao(false);
    }

protected:
    void novoRegistro() override {
        edtsenha_->clear();
        edtconfirma_senha_->clear();
        edtproxy_senha_->clear();
        disposicao(false);
        travaSenhas();
    }

    void aposAbrir() override {
        auto& ds = dataSet();
        if (!existe()) {
            return;
        }
        const QString s = senha_armazenada(ds.fieldByName("SENHA"));
        edtsenha_->setText(s);
        edtconfirma_senha_->setText(s);
        edtproxy_senha_->setText(senha_armazenada(ds.fieldByName("PROXY_SENHA")));
        disposicao(ds.fieldByName("USA_PROXY").asString() == QLatin1String("2"));
        travaSenhas();
    }

    void valida() override {
        forms::JanelaCadastro::valida();
        auto& ds = dataSet();
        const auto exige = [this](const QString& valor, const char* nome, const QString& rotulo) {
            if (verifica_campo_nao_informado(valor, rotulo)) {
                controle(QLatin1String(nome))->setFocus();
                throw Abort();
            }
        };
        const auto campo = [&ds](const char* nome) { return ds.fieldByName(nome).asString(); };
        exige(campo("CONTA"), "edtconta", QStringLiteral("Endereço de Email"));
        const QString endereco = campo("CONTA").trimmed();
        if (!endereco.contains(QLatin1Char('@')) || endereco.size() < 12) {
            controle(QStringLiteral("edtconta"))->setFocus();
            mostra_mensagem(QStringLiteral("O endereço de Email não é válido. Verifique..."), true);
        }
        exige(edtsenha_->text(), "edtsenha", QStringLiteral("Senha de Acesso do Email"));
        if (edtsenha_->text() != edtconfirma_senha_->text()) {
            edtconfirma_senha_->setFocus();
            mostra_mensagem(
                QStringLiteral("A Senha de Confirmação não é a mesma informada na Senha de Acesso. Verifique..."),
                true);
        }
        guarda("SENHA", edtsenha_->text());
        exige(campo("SERVIDOR_SAIDA"), "edtservidor_saida", QStringLiteral("Servidor de Saída"));
        exige(campo("PORTA_SAIDA"), "edtporta_saida", QStringLiteral("Porta de Saída"));
        if (campo("USA_PROXY") == QLatin1String("2")) {
            exige(campo("PROXY_SERVIDOR"), "edtproxy_servidor", QStringLiteral("Servidor Proxy"));
            exige(campo("PROXY_USUARIO"), "edtproxy_usuario", QStringLiteral("Usuário Proxy"));
            exige(edtproxy_senha_->text(), "edtproxy_senha", QStringLiteral("Senha do Proxy"));
            exige(campo("PROXY_PORTA"), "edtproxy_porta", QStringLiteral("Porta Proxy"));
        }
        // Stored on every save, with or without a proxy.
        guarda("PROXY_SENHA", edtproxy_senha_->text());
    }

private:
    // A password kept sealed and unchanged stays as it is; an older form is sealed now.
    void guarda(const char* campo, const QString& senha) {
        auto& ds = dataSet();
        auto& f = ds.fieldByName(campo);
        const bool guardada = senha.isEmpty() ? f.isNull()
                                              : !f.isNull() && segredo_selado(QString::fromStdString(f.value().asBytes())) &&
                                                    senha_armazenada(f) == senha;
        if (guardada) {
            return;
        }
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        if (senha.isEmpty()) {
            f.clear();
        } else {
            f.setValue(db::Value::bytes(cifra_senha_email(senha).toStdString()));
        }
    }
    // The passwords follow the row: editable on a new row and after "Alterar".
    void travaSenhas() {
        const bool so_leitura = existe() && !emAlteracao();
        for (auto* e : {edtsenha_, edtconfirma_senha_, edtproxy_senha_}) {
            e->setReadOnly(so_leitura);
        }
    }
    void disposicao(bool proxy) {
        for (const char* nome : kProxy) {
            QWidget* w = controle(QLatin1String(nome));
            w->setVisible(proxy);
            if (auto* r = formulario().rotulo(QLatin1String(nome))) {
                r->setVisible(proxy);
            }
            if (auto* r = findChild<QLabel*>(QStringLiteral("lbl") + QLatin1String(nome).mid(3))) {
                r->setVisible(proxy);
            }
        }
    }

    QLineEdit* edtsenha_ = nullptr;
    QLineEdit* edtconfirma_senha_ = nullptr;
    QLineEdit* edtproxy_senha_ = nullptr;
    QCheckBox* cbusa_proxy_ = nullptr;
};

}  // namespace

catalogos::Membro membro_email_configuracao_conta() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_email_configuracao_conta");
    d.titulo = QStringLiteral("Cadastro da Conta de Email (Configurações)");
    d.tela_consulta = QStringLiteral("frmcons_email");
    d.tabela = "CAD_EMAIL_CONFIGURACAO_CONTA";
    d.descricao = ui::edit("edtnome", QStringLiteral("Nome de Exibição da Conta de Email"), "NOME", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.extras = {
        ui::edit("edtconta", QStringLiteral("Endereço de Email"), "CONTA", 407).obrigatorio().maximo(50),
        ui::edit("edtservidor_saida", QStringLiteral("Servidor de Saída (SMTP)"), "SERVIDOR_SAIDA", 300)
            .obrigatorio()
            .maximo(50),
        ui::edit("edtporta_saida", QStringLiteral("Porta de Saída"), "PORTA_SAIDA", 80).obrigatorio(),
        ui::check("cbusa_autenticacao", QStringLiteral("Usa Autenticação da Conta"), "USA_AUTENTICACAO"),
        ui::combo("cbtipo_conexao_criptografada", QStringLiteral("Usar o seguinte tipo de conexão criptografada:"),
                  "TIPO_CONEXAO_CRIPTOGRAFADA", 120,
                  {QStringLiteral("Nenhuma"), QStringLiteral("TLS"), QStringLiteral("SSL")}),
        ui::check("cbusa_proxy", QStringLiteral("Utiliza Servidor Proxy"), "USA_PROXY"),
        ui::edit("edtproxy_servidor", QStringLiteral("IP Servidor "), "PROXY_SERVIDOR", 300).maximo(50),
        ui::edit("edtproxy_porta", QStringLiteral("Porta"), "PROXY_PORTA", 80),
        ui::edit("edtproxy_usuario", QStringLiteral("Usuário"), "PROXY_USUARIO", 150).maiusculas().maximo(20),
        ui::edit("edtsenha_armazenada", QString(), "SENHA", 0),
        ui::edit("edtproxy_senha_armazenada", QString(), "PROXY_SENHA", 0),
    };
    d.padroes = {{"USA_AUTENTICACAO", QStringLiteral("1")},
                 {"TIPO_CONEXAO_CRIPTOGRAFADA", QStringLiteral("Nenhuma")},
                 {"USA_PROXY", QStringLiteral("1")}};
    d.campos_teclas = {QStringLiteral("edtproxy_servidor"), QStringLiteral("edtproxy_porta")};
    d.rotulo_vazio = QStringLiteral("Nome da Conta");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Conta de Email");
    d.item_exclusao = QStringLiteral("Conta de Email");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro da Conta de Email não Informado ou Inexistente. Verifique...");
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_email_configuracao_conta>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta das Contas de Email");
    c.tabela = d.tabela;
    c.campo_descricao = "NOME";
    c.titulo_descricao = QStringLiteral("Nome de Exibição da Conta de Email");
    c.rotulo_pesquisa = QStringLiteral("Pesquisar pelo Nome ( F2 )");
    c.colunas_adicionais = {{"CONTA", QStringLiteral("Endereço de Email"), 250}};
    return m;
}

}  // namespace zx::email
