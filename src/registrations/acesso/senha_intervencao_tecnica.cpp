#include "registrations/acesso/senha_intervencao_tecnica.h"

#include "app/sessao.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/software_house.h"
#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "platform/ui/formulario.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx {
namespace {

QComboBox* fixa(QWidget* pai, const char* nome, const QString& item) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItem(item);
    c->setEnabled(false);
    return c;
}

}  // namespace

bool confere_senha_intervencao_tecnica(const QString& digitada) {
    const auto hash = senha_guardada(QStringLiteral("Intervencao/Senha"));
    if (!hash) {
        return confere_senha_padrao(digitada, kSenhaIntervencaoPadrao);
    }
    return schema::verificaSenha(digitada, *hash);
}

Tfrmsenha_intervencao_tecnica::Tfrmsenha_intervencao_tecnica(QWidget* parent) : ui::Janela(parent) {
    setObjectName(QStringLiteral("frmsenha_intervencao_tecnica"));
    setWindowTitle(QStringLiteral(">>>>>>>>>>>>>>>>  Senha da Intervenção Técnica  <<<<<<<<<<<<<<<<"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const QString fabricante = QString::fromUtf8(kSoftwareHouse.nome);
    auto* marca = new QLabel(fabricante, this);
    auto* sistema = new QLabel(QStringLiteral("Sistema de Gestão Comercial"), this);
    edtsenha = new QLineEdit(this);
    edtsenha->setObjectName(QStringLiteral("edtsenha"));
    edtsenha->setEchoMode(QLineEdit::Password);
    // Kept as typed: a password is compared whole and in its own case.
    btnok = new QPushButton(QStringLiteral("Ok"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Empresa"), fixa(this, "cbempresa", fabricante));
    campos->addRow(QStringLiteral("Login"), fixa(this, "cbusuario", QString::fromUtf8(kSoftwareHouse.software)));
    campos->addRow(QStringLiteral("Nome do Usuário"),
                   fixa(this, "cbnome_usuario", QString::fromUtf8(kSoftwareHouse.contato)));
    campos->addRow(QStringLiteral("Senha"), edtsenha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnok);
    botoes->addWidget(btncancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(marca);
    l->addWidget(sistema);
    l->addLayout(campos);
    l->addLayout(botoes);
    connect(btnok, &QPushButton::clicked, this, [this] { executa([this] { btnokClick(); }); });
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    enter_confirma_senha(*this, edtsenha, [this] { btnokClick(); });
}

void Tfrmsenha_intervencao_tecnica::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    senha_prevencao_confirmada = false;
    tentativas = 0;
    executa([] { carrega_dados_sessao(); });
    edtsenha->setFocus();
}

void Tfrmsenha_intervencao_tecnica::btnokClick() {
    ++tentativas;
    // What was typed is compared and never kept or logged.
    if (confere_senha_intervencao_tecnica(edtsenha->text())) {
        senha_prevencao_confirmada = true;
        accept();
        return;
    }
    mostra_mensagem(QStringLiteral("Senha da Intervenção Técnica não Informado ou Inválido. Tente novamente..."));
    edtsenha->setFocus();
    if (tentativas >= 3) {
        mostra_mensagem(QStringLiteral("Você ultrapassou as três tentativas de acesso") + QLatin1Char('\r') +
                        QStringLiteral("Contate ao Administrador do Sistema da sua Empresa"));
        reject();
    }
}

void registra_senha_intervencao_tecnica() {
    mostra_senha_intervencao_tecnica = [] {
        Tfrmsenha_intervencao_tecnica janela;
        janela.exec();
    };
}

}  // namespace zx
