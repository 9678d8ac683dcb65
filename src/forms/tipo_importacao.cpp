#include "forms/tipo_importacao.h"

#include "common/mensagens.h"
#include "common/uglobal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zx::forms {

JanelaTipoImportacao::JanelaTipoImportacao(QWidget* pai, const QString& nome_tela, const std::vector<Opcao>& opcoes,
                                           int colunas)
    : ui::Janela(pai) {
    setObjectName(nome_tela);
    setWindowTitle(QStringLiteral("Tipo de Importação"));
    titulo_tela_atual = windowTitle();
    texto_retorno.clear();
    auto* grupo = new QGroupBox(QStringLiteral(" Tipo de Importação "), this);
    grupo->setObjectName(QStringLiteral("rgtipo_importacao"));
    auto* g = new QGridLayout(grupo);
    for (std::size_t i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes[i].rotulo, grupo);
        r->setObjectName(QString::fromLatin1(opcoes[i].nome));
        r->setAutoExclusive(true);
        g->addWidget(r, static_cast<int>(i) / colunas, static_cast<int>(i) % colunas);
        opcoes_.emplace_back(r, opcoes[i].resposta);
    }
    auto* btnselecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    btnselecionar->setObjectName(QStringLiteral("btnselecionar"));
    auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
    btnsair->setObjectName(QStringLiteral("btnsair"));
    for (auto* b : {btnselecionar, btnsair}) {
        b->setAutoDefault(false);
    }
    connect(btnselecionar, &QPushButton::clicked, this, [this] { executa([this] { btnselecionarClick(); }); });
    connect(btnsair, &QPushButton::clicked, this, [this] { btnsairClick(); });
    defineTecla(Qt::Key_Escape, [this] { btnsairClick(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnselecionar);
    botoes->addWidget(btnsair);
    l->addLayout(botoes);
}

void JanelaTipoImportacao::btnselecionarClick() {
    texto_retorno.clear();
    for (const auto& [botao, resposta] : opcoes_) {
        if (botao->isChecked()) {
            texto_retorno = resposta;
        }
    }
    if (texto_retorno.isEmpty()) {
        mostra_mensagem(QStringLiteral("Nenhuma Opção de Importação foi Selecionada. Verifique..."));
        return;
    }
    accept();
}

void JanelaTipoImportacao::btnsairClick() {
    texto_retorno.clear();
    reject();
}

}  // namespace zx::forms
