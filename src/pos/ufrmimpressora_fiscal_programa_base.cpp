/*
 * Builds the common dialog frame and runs its OK sequence through virtual steps supplied by the
 * derived dialogs. Derived constructors add edits and radio groups to corpo_, and limpa gives them
 * their starting state each time the dialog is shown. On OK, valida either returns or throws Abort
 * through recusa; then come the confirmation, programa, the success message and conclui. Radio
 * groups are handled by item index, which follows the order of the labels passed to adicionaGrupo.
 */
#include "pos/ufrmimpressora_fiscal_programa_base.h"

#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "sales/botao_janela.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zx {
namespace {

// Children come back in creation order, which is what makes a position in this list equal to the
// item's index in the labels.
QList<QRadioButton*> itensGrupo(const QGroupBox* grupo) {
    return grupo->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

JanelaProgramaImpressoraFiscal::JanelaProgramaImpressoraFiscal(QWidget* pai, const QString& tela,
                                                               const QString& titulo, bool limpar)
    : ui::Janela(pai) {
    setObjectName(tela);
    setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(this);
    // The column for inputs is placed before the button row, so whatever derived constructors add
    // later still appears above the buttons.
    corpo_ = new QVBoxLayout;
    layout->addLayout(corpo_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnok_ = botao_janela(this, "btnok", QStringLiteral("OK"), [this] { btnokClick(); });
    botoes->addWidget(btnok_);
    // Without this button btnlimpar_ stays null, so check it before use.
    if (limpar) {
        btnlimpar_ =
            botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); });
        botoes->addWidget(btnlimpar_);
    }
    btnsair_ = botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); });
    botoes->addWidget(btnsair_);
    layout->addLayout(botoes);
    titulo_tela_atual = titulo;
}

QLineEdit* JanelaProgramaImpressoraFiscal::adicionaCampo(const char* nome, const QString& rotulo,
                                                         int largura) {
    auto* bloco = new QVBoxLayout;
    bloco->setSpacing(1);
    auto* campo = campo_janela(this, nome);
    campo->setFixedWidth(largura);
    ui::aplicaEstiloFoco(campo);
    auto* legenda = new QLabel(rotulo, this);
    legenda->setBuddy(campo);
    bloco->addWidget(legenda);
    bloco->addWidget(campo, 0, Qt::AlignLeft);
    corpo_->addLayout(bloco);
    return campo;
}

QLineEdit* JanelaProgramaImpressoraFiscal::adicionaDescricao(const char* nome,
                                                             const QString& rotulo) {
    auto* campo = adicionaCampo(nome, rotulo, 360);
    ui::aplicaMaiusculas(campo);
    return campo;
}

QGroupBox* JanelaProgramaImpressoraFiscal::adicionaGrupo(const char* nome, const QString& titulo,
                                                         const QStringList& itens) {
    auto* grupo = new QGroupBox(titulo, this);
    grupo->setObjectName(QString::fromLatin1(nome));
    auto* linha = new QHBoxLayout(grupo);
    for (int i = 0; i < itens.size(); ++i) {
        auto* item = new QRadioButton(itens.at(i), grupo);
        item->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(nome)).arg(i));
        // The group is one stop of the tab order, at its chosen item: Enter, Up and Down
        // leave it for the control before or after it, as they leave an edit.
        item->setFocusPolicy(Qt::NoFocus);
        // The item is also the connection's context object, so the lambda goes away with it. When
        // the choice moves from item 0 to item 1, item 0 drops out of the tab order and item 1
        // enters it.
        connect(item, &QRadioButton::toggled, item, [item](bool marcado) {
            item->setFocusPolicy(marcado ? Qt::StrongFocus : Qt::NoFocus);
        });
        linha->addWidget(item);
    }
    linha->addStretch();
    corpo_->addWidget(grupo);
    return grupo;
}

int JanelaProgramaImpressoraFiscal::itemEscolhido(const QGroupBox* grupo) {
    const auto itens = itensGrupo(grupo);
    for (int i = 0; i < itens.size(); ++i) {
        if (itens.at(i)->isChecked()) {
            return i;
        }
    }
    // A group has no checked item between its creation and the first escolhe, so callers must
    // handle -1; textoEscolhido turns it into a null string.
    return -1;
}

QString JanelaProgramaImpressoraFiscal::textoEscolhido(const QGroupBox* grupo) {
    const int i = itemEscolhido(grupo);
    return i < 0 ? QString() : itensGrupo(grupo).at(i)->text();
}

void JanelaProgramaImpressoraFiscal::escolhe(QGroupBox* grupo, int item) {
    // The index is not checked here: it must lie between 0 and the number of labels minus one.
    itensGrupo(grupo).at(item)->setChecked(true);
}

void JanelaProgramaImpressoraFiscal::focaGrupo(QGroupBox* grupo) {
    const int i = itemEscolhido(grupo);
    itensGrupo(grupo).at(i < 0 ? 0 : i)->setFocus();
}

void JanelaProgramaImpressoraFiscal::recusa(QWidget* campo, const QString& mensagem) {
    campo->setFocus();
    mostra_mensagem(mensagem, true);
    // The exception leaves valida and btnokClick, so neither the question nor the printer command
    // is reached.
    throw Abort();
}

// The first entry matching both brand and model decides, and later ones are ignored, so an entry
// for specific models must come before one with an empty model list. A brand with no matching
// entry has no length limit here.
void JanelaProgramaImpressoraFiscal::confereLimite(
    QLineEdit* campo, const std::vector<LimiteDescricaoImpressora>& limites) {
    for (const LimiteDescricaoImpressora& l : limites) {
        if (l.marca != marca_impressora_fiscal ||
            (!l.modelos.isEmpty() && !l.modelos.contains(modelo_impressora_fiscal))) {
            continue;
        }
        // The limit is inclusive: with a maximum of 16, a description of 16 characters passes and
        // one of 17 is refused. Spaces at either end do not count.
        if (campo->text().trimmed().size() > l.maximo) {
            recusa(campo, l.mensagem);
        }
        return;
    }
}

void JanelaProgramaImpressoraFiscal::btnlimparClick() {
    limpa();
}

void JanelaProgramaImpressoraFiscal::btnokClick() {
    valida();
    // Answering no returns before programa and conclui, which leaves the inputs as typed.
    if (!mostra_confirmacao(pergunta())) {
        return;
    }
    // A printer error or a command the printer lacks aborts here, before the success message.
    programa();
    mostra_mensagem(sucesso());
    conclui();
}

void JanelaProgramaImpressoraFiscal::conclui() {
    limpa();
}

void JanelaProgramaImpressoraFiscal::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    // The reset waits for the show because limpa is pure virtual and touches widgets that derived
    // constructors create after this base is built.
    executa([this] { limpa(); });
}

}  // namespace zx
