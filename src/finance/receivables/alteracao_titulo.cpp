/*
 * Holds the shared working of windows that alter a stored title: rows of bound controls, a balance
 * that follows the value, checks and saving. The rows have to be added before botoes, which
 * connects to edtvalor, and limpa puts the loaded row in edit. Saving runs from btngravarClick
 * through valida, the post, the password and alterado to grava; salva then applies the change and
 * can check the stored title once more. All of it shares cds_, whose old values are the measure of
 * what was changed.
 */
#include "finance/receivables/alteracao_titulo.h"

#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/historico.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/ligacao_campo.h"
#include "sales/botao_janela.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

namespace zx::financeiro {

JanelaAlteracaoTitulo::JanelaAlteracaoTitulo(QWidget* pai, const char* tabela)
    : ui::Janela(pai), provider_(dm->Firebird, tabela) {
    registra_historico_provider(provider_);
    cds_.setProvider(&provider_);
    registra_tratamento_erro(cds_, QString::fromLatin1(tabela));
    layout_ = new QVBoxLayout(this);
    form_ = std::make_unique<ui::Formulario>(this, cds_);
}

JanelaAlteracaoTitulo::~JanelaAlteracaoTitulo() {
    fecha();
}

// Gives null when no child has that name. The callers here use the result directly, so a window
// must have edtemissao, edtvencimento, edtvalor and edtsaldo, and the controls it names itself.
QWidget* JanelaAlteracaoTitulo::controle(const char* nome) const {
    return findChild<QWidget*>(QString::fromLatin1(nome));
}

// botaoApos is a name without its prefix: "plano_contas" puts a button called sbplano_contas right
// after edtplano_contas. The button takes no focus, so a click on it leaves the cursor in the box.
void JanelaAlteracaoTitulo::linha(std::initializer_list<ui::Controle> controles, const char* botaoApos) {
    auto* h = new QHBoxLayout;
    for (const ui::Controle& c : controles) {
        form_->adiciona(c, h);
        if (botaoApos && c.nome == QStringLiteral("edt") + QString::fromLatin1(botaoApos)) {
            auto* b = new QToolButton(this);
            b->setObjectName(QStringLiteral("sb") + QString::fromLatin1(botaoApos));
            b->setText(QStringLiteral("..."));
            b->setFocusPolicy(Qt::NoFocus);
            h->addWidget(b, 0, Qt::AlignBottom);
        }
    }
    h->addStretch();
    layout_->addLayout(h);
}

void JanelaAlteracaoTitulo::linhasReferencias() {
    linha({ui::edit("edtplano_contas", QStringLiteral("Plano Contas"), "PLANO_CONTAS", 110)
               .obrigatorio()
               .comFormato({{}, {}, QStringLiteral("##.##.##.##.###")}),
           ui::edit("edtdescricao_plano_contas", QStringLiteral("Descrição do Plano de Contas"), "DESCRICAO_PLANO_CONTAS",
                    300)},
          "plano_contas");
    linha({ui::edit("edtcentro_custo", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", 70).obrigatorio(),
           ui::edit("edtdescricao_centro_custo", QStringLiteral("Descrição do Centro de Custo"), "DESCRICAO_CENTRO_CUSTO",
                    300)},
          "centro_custo");
    linha({ui::edit("edtinstrucao_cobranca", QStringLiteral("Inst. Cobrança"), "INSTRUCAO_COBRANCA", 70).obrigatorio(),
           ui::edit("edtdescricao_instrucao_cobranca", QStringLiteral("Descrição da Instrução de Cobrança"),
                    "DESCRICAO_INSTRUCAO_COBRANCA", 300)},
          "instrucao_cobranca");
}

ui::Controle JanelaAlteracaoTitulo::data(const char* nome, const QString& rotulo, const char* campo) {
    return ui::edit(nome, rotulo, campo, 80).obrigatorio().comFormato({{}, {}, QStringLiteral("##/##/####")});
}

ui::Controle JanelaAlteracaoTitulo::valor(const char* nome, const QString& rotulo, const char* campo,
                                          const QString& formato) {
    return ui::edit(nome, rotulo, campo, 90).comFormato({formato, {}, {}});
}

void JanelaAlteracaoTitulo::botoes() {
    auto* h = new QHBoxLayout;
    btngravar_ = botao_janela(this, "btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
    btnlimpar_ = botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); });
    h->addStretch();
    h->addWidget(btngravar_);
    h->addWidget(btnlimpar_);
    h->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
    layout_->addLayout(h);
    // edtvalor must exist by now, so the row holding it is added before this method is called.
    connect(findChild<QLineEdit*>(QStringLiteral("edtvalor")), &QLineEdit::editingFinished, this,
            [this] { executa([this] { edtvalorExit(); }); });
    defineTecla(Qt::Key_F10, [this] {
        if (btngravar_->isEnabled()) {
            // Moving the focus makes the box being edited finish first, so a value just typed
            // passes through edtvalorExit before the save starts.
            btngravar_->setFocus();
            btngravarClick();
        }
    });
}

// Open means nothing paid yet: value 100.00 with balance 100.00 is open, with balance 40.00 it is
// not. Both sides are rounded so that tiny floating-point differences do not count.
bool JanelaAlteracaoTitulo::emAberto() {
    return arredonda_valor(cds_.fieldByName("SALDO").asFloat()) == arredonda_valor(cds_.fieldByName("VALOR").asFloat());
}

// Pending edits are dropped before emAberto is asked, so the controls in travados are locked by
// the stored amounts and not by typed ones. The balance box stays disabled in either case, as its
// figure follows the value.
void JanelaAlteracaoTitulo::limpa(std::initializer_list<const char*> travados) {
    cds_.cancel();
    if (cds_.changeCount() > 0) {
        cds_.cancelUpdates();
    }
    const bool aberto = emAberto();
    for (const char* nome : travados) {
        controle(nome)->setEnabled(aberto);
    }
    controle("edtsaldo")->setEnabled(false);
    cds_.edit();
    controle("edtemissao")->setFocus();
}

// For a title read with value and balance 100.00, typing 150.00 sets both balances to 150.00, and
// typing 100.00 again brings back the balances as read. One read with balance 40.00 is left alone.
void JanelaAlteracaoTitulo::edtvalorExit() {
    if (!btngravar_->isEnabled() || cds_.isEmpty()) {
        return;
    }
    // Only an instalment unpaid when read takes its value as the balance.
    const db::Value s = cds_.fieldByName("SALDO").oldValue();
    const db::Value v = cds_.fieldByName("VALOR").oldValue();
    if (!s.isNull() && !v.isNull() && arredonda_valor(s.asDouble()) != arredonda_valor(v.asDouble())) {
        return;
    }
    // What was typed reaches the row. The stored value, untouched or typed back, keeps the
    // stored balances: the edit's text (in cents) would round them.
    form_->ligacao(QStringLiteral("edtvalor"))->confirmaPendente();
    const db::Value valor = cds_.fieldByName("VALOR").value();
    const bool comoLido = valor == v;
    const db::Value saldo = comoLido ? s : db::Value(arredonda_valor(valor.isNull() ? 0.0 : valor.asDouble()));
    const db::Value liquido = comoLido ? cds_.fieldByName("SALDO_LIQUIDO").oldValue() : saldo;
    // Leaving the box without a real difference writes nothing, so no change is recorded.
    if (cds_.fieldByName("SALDO").value() == saldo && cds_.fieldByName("SALDO_LIQUIDO").value() == liquido) {
        return;
    }
    // A save stopped at the password has already posted the row, so it must enter edit again
    // before the balances are set.
    if (cds_.state() == db::ClientDataSet::State::Browse) {
        cds_.edit();
    }
    cds_.fieldByName("SALDO").setValue(saldo);
    cds_.fieldByName("SALDO_LIQUIDO").setValue(liquido);
}

// Stops at the first failure with the focus on its control. The dates are checked from the text on
// screen, the other fields from the dataset.
void JanelaAlteracaoTitulo::valida(const std::vector<Exigido>& exigidos) {
    const auto foca = [this](const char* nome) { controle(nome)->setFocus(); };
    const auto data = [&](const char* nome, const QString& mensagem) {
        if (!ui::leData(static_cast<QLineEdit*>(controle(nome))->text().trimmed())) {
            foca(nome);
            mostra_mensagem(mensagem, true);
        }
    };
    data("edtemissao", QStringLiteral("Data da Emissão do Título não Informado ou Inválido. Verifique..."));
    data("edtvencimento", QStringLiteral("Data do Vencimento do Título não Informado ou Inválido. Verifique..."));
    if (verifica_valor_nao_informado(QStringLiteral("Valor do Título"), cds_.fieldByName("VALOR").asFloat())) {
        foca("edtvalor");
        throw Abort();
    }
    for (const Exigido& e : exigidos) {
        // REFERENCIA is the exception: there a 0 counts as filled in, while in the other fields it
        // is treated as missing.
        const db::Field& f = cds_.fieldByName(e.campo);
        // A code field reads blank as 0.
        const bool zero = f.asString().trimmed() == QLatin1String("0") && std::string(e.campo) != "REFERENCIA";
        const QString v = f.isNull() || zero ? QString() : f.asString();
        if (verifica_campo_nao_informado(v.trimmed(), QString::fromUtf8(e.rotulo))) {
            foca(e.controle);
            throw Abort();
        }
    }
}

void JanelaAlteracaoTitulo::btngravarClick() {
    // A text the focused box could not read was told and put back: nothing is saved over it.
    if (auto* f = focusWidget()) {
        // ligacao gives null when the focused widget is not a bound control, such as the save
        // button itself, and then there is nothing to store first.
        if (auto* l = form_->ligacao(f->objectName()); l && !l->grava()) {
            f->setFocus();
            throw Abort();
        }
    }
    valida();
    if (cds_.state() != db::ClientDataSet::State::Browse) {
        cds_.post();
    }
    // The row is already posted in memory here; a refusal leaves the window open with the change
    // still pending.
    if (!verifica_senha_prevencao(false)) {
        return;
    }
    if (alterado()) {
        grava();
    }
    accept();
}

// The row entered edit on opening: only a value that differs from the one read is a change.
bool JanelaAlteracaoTitulo::alterado() {
    if (cds_.changeCount() == 0) {
        return false;
    }
    for (int i = 0; i < cds_.fieldCount(); ++i) {
        const db::Field& f = cds_.field(i);
        if (!(f.value() == f.oldValue())) {
            return true;
        }
    }
    // The row was posted with the values it was read with, so the recorded change is dropped and
    // btngravarClick closes the window without saving.
    cds_.cancelUpdates();
    return false;
}

bool JanelaAlteracaoTitulo::protegidoMudou(std::initializer_list<const char*> campos) {
    for (const char* campo : campos) {
        const db::Field& f = cds_.fieldByName(campo);
        if (!(f.value() == f.oldValue())) {
            return true;
        }
    }
    return false;
}

namespace {
// The stored instalment moved since it was read.
class TituloMudou : public Abort {};
}  // namespace

// The emAberto passed in hides the method of that name: it is the caller's own check, run just
// before the change is applied and only if a protected field differs from what was read. A false
// answer ends the save with the message and a reload, and the Abort keeps btngravarClick from
// closing the window.
void JanelaAlteracaoTitulo::salva(std::initializer_list<const char*> protegidos, const std::function<bool()>& emAberto,
                                  const QString& mensagem) {
    EtapasGravacao etapas;
    if (protegidoMudou(protegidos)) {
        etapas.antesAplicar = [emAberto](std::size_t) {
            if (!emAberto()) {
                throw TituloMudou();
            }
        };
    }
    try {
        salva_alteracoes(dm->Firebird, {&cds_}, RepeticaoGravacao{.tentativas = 1}, etapas);
    } catch (const TituloMudou&) {
        mostra_mensagem(mensagem);
        recarrega();
        throw Abort();
    }
}

// Drops the edit in progress and then the changes already posted before closing. With the dataset
// closed it does nothing, so the destructor can call it at any time.
void JanelaAlteracaoTitulo::fecha() {
    if (cds_.active()) {
        cds_.cancel();
        if (cds_.changeCount() > 0) {
            cds_.cancelUpdates();
        }
        cds_.close();
    }
}

}  // namespace zx::financeiro
