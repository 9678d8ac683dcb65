/*
 * Builds a modal question from a list of options and hands the chosen answer back through the
 * global `texto_retorno`. The constructor empties that global, the select button fills it and
 * accepts, and leaving empties it again and rejects, so an empty value means that nothing was
 * chosen.
 */
#include "forms/tipo_importacao.h"

#include "common/mensagens.h"
#include "common/uglobal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace zx::forms {

// `colunas` must be at least 1, as it divides the index below.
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
        // With 3 columns, the fifth option (i = 4) goes to row 1, column 1, both counted from 0.
        g->addWidget(r, static_cast<int>(i) / colunas, static_cast<int>(i) % colunas);
        // Keeps the answer beside its button, so the click handler needs neither the label nor the
        // order.
        opcoes_.emplace_back(r, opcoes[i].resposta);
    }
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    l->addLayout(botoes);
    // Enter moves the focus: neither button is the default one.
    const auto botao = [&](const char* nome, const QString& legenda, const std::function<void()>& acao) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
    };
    botao("btnselecionar", QStringLiteral("Selecionar"), [this] { executa([this] { btnselecionarClick(); }); });
    botao("btnsair", QStringLiteral("Sair"), [this] { btnsairClick(); });
    defineTecla(Qt::Key_Escape, [this] { btnsairClick(); });
}

void JanelaTipoImportacao::btnselecionarClick() {
    texto_retorno.clear();
    for (const auto& [botao, resposta] : opcoes_) {
        if (botao->isChecked()) {
            texto_retorno = resposta;
        }
    }
    // Empty text stands for no choice, so each option needs a non-empty `resposta`; one with an
    // empty answer would be refused here even when checked.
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
