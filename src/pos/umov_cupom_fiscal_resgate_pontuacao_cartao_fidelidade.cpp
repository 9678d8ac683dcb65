/*
 * Turns loyalty points into a discount on the sale being paid. The first show event decides the
 * course: off-line the dialog disables itself, tells the operator and rejects; on-line FormShow
 * reads the balances and fills the fields. Leaving the value field recalculates the remaining
 * points and the sale total. OK repeats that calculation, runs its checks in order and writes the
 * discount and its percentage into troca_ before confirma(). The available balance is read once,
 * in FormShow, and every later calculation starts from it.
 */
#include "pos/umov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade.h"

#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "pos/dialogos/servidor_frente_caixa.h"
#include "sales/rotinas_venda.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <stdexcept>
#include <tuple>
#include <utility>

namespace zx {
namespace resgate_pontos {

// The value typed, or none when it is no number.
std::optional<double> le_resgate(const QString& texto) {
    // le_valor reports unreadable text by throwing; an empty optional keeps that case apart from a
    // typed zero, which is a valid number.
    try {
        return JanelaFrenteCaixa::le_valor(texto);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

// An unreadable value leaves the field blank, so it cannot be taken for a real zero.
QString mostra(const std::optional<double>& valor) {
    return valor ? JanelaFrenteCaixa::mostra_valor(*valor) : QString();
}

}  // namespace resgate_pontos

Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade::
    Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade(TrocaPagamento troca, QWidget* pai)
    : JanelaPagamentoFrenteCaixa(
          QStringLiteral("frmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade"),
          std::move(troca), pai) {
    setWindowTitle(QStringLiteral("Resgate da Pontuação (Cartão Fidelidade)"));
    titulo_tela_atual = windowTitle();
    edtpontos_bloqueados = campo_numero("edtpontos_bloqueados", true);
    edtpontos_disponiveis = campo_numero("edtpontos_disponiveis", true);
    edtvalor_resgate = campo_numero("edtvalor_resgate");
    edtsaldo_pontos = campo_numero("edtsaldo_pontos", true);
    edttotal_venda = campo_numero("edttotal_venda", true);
    std::tie(btnok, btnsair) = cria_ok_sair([this] { btnokClick(); });
    auto* grade = new QGridLayout;
    poe_linhas_frente_caixa(grade, 0,
                            {{QStringLiteral("Pontos Bloqueados:"), edtpontos_bloqueados},
                             {QStringLiteral("Pontos Disponíveis:"), edtpontos_disponiveis},
                             {QStringLiteral("Valor a Resgatar:"), edtvalor_resgate},
                             {QStringLiteral("Saldo Pontos:"), edtsaldo_pontos},
                             {QStringLiteral("Total Venda:"), edttotal_venda}});
    monta_janela_frente_caixa(this, grade, {btnok, btnsair});
    campo_valor(edtvalor_resgate);
}

void Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade::showEvent(QShowEvent* evento) {
    // A window can be shown more than once; the balances are loaded on the first show alone, so a
    // later one does not overwrite what was typed.
    if (preparada_) {
        // A refused dialog never looks for its picture, however often it shows before it goes.
        if (recusada_) {
            ui::Janela::showEvent(evento);
        } else {
            JanelaPagamentoFrenteCaixa::showEvent(evento);
        }
        return;
    }
    // Set before any message appears, so a show event arriving meanwhile takes the branch above.
    preparada_ = true;
    if (!frente_caixa_on_line()) {
        // The points are on the server: nothing to show.
        recusada_ = true;
        ui::Janela::showEvent(evento);
        setEnabled(false);
        executa([] {
            mostra_mensagem(QStringLiteral(
                "Não Foi Possível Estabelecer Conexão com o Servidor. Impossível Resgatar os "
                "Pontos do Cartão Fidelidade..."));
        });
        // Queued so that the dialog closes after this show event has returned, not in the middle
        // of it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    JanelaPagamentoFrenteCaixa::showEvent(evento);
    // A missing picture has been reported; the rest of the showing is skipped.
    if (Image1->pixmap().isNull()) {
        return;
    }
    executa([this] { FormShow(); });
}

void Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade::FormShow() {
    // The balance routines read the customer from the login state.
    cliente_selecionado = troca_.cliente_selecionado;
    const double bloqueado = busca_saldo_bloqueado_cartao();
    disponivel_ = busca_saldo_disponivel_cartao();
    edtpontos_bloqueados->setText(mostra_valor(bloqueado));
    edtpontos_disponiveis->setText(mostra_valor(disponivel_));
    edtvalor_resgate->setText(mostra_valor(troca_.valor_desconto_item));
    // The discount already given counts as points being redeemed: with 50 available and a discount
    // of 10 the balance opens at 40.
    saldo_pontos_ = disponivel_ - troca_.valor_desconto_item;
    edtsaldo_pontos->setText(mostra_valor(*saldo_pontos_));
    total_venda_ = troca_.valor_total_documento;
    edttotal_venda->setText(mostra_valor(*total_venda_));
    edtvalor_resgate->setFocus();
    edtvalor_resgate->selectAll();
}

// Both results start from the loaded balance and the undiscounted sale amount, never from the
// previous result, so leaving the field twice does not subtract twice. With 80 points, a sale of
// 200 and 30 typed, the fields show 50 and 170.
void Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade::edtvalor_resgateExit() {
    const std::optional<double> valor = resgate_pontos::le_resgate(edtvalor_resgate->text());
    saldo_pontos_.reset();
    total_venda_.reset();
    if (valor) {
        saldo_pontos_ = disponivel_ - *valor;
        total_venda_ = troca_.valor_total_documento - *valor;
    }
    edtsaldo_pontos->setText(resgate_pontos::mostra(saldo_pontos_));
    edttotal_venda->setText(resgate_pontos::mostra(total_venda_));
}

// The focus moves first because the message call with true does not return here; btnokClick relies
// on that, having no return after a refusal.
void Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade::recusa(const QString& mensagem) {
    edtvalor_resgate->setFocus();
    mostra_mensagem(mensagem, true);
}

void Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade::btnokClick() {
    // OK may come straight from the value field, before it was left.
    edtvalor_resgateExit();
    const std::optional<double> valor = resgate_pontos::le_resgate(edtvalor_resgate->text());
    if (arredonda_valor(disponivel_) <= 0) {
        recusa(
            QStringLiteral("O Cliente não Possui Pontos Disponíveis para Resgatar. Verifique..."));
    }
    // Zero passes: it redeems nothing and clears an earlier discount. Past this check the value is
    // readable, so both results below hold numbers.
    if (!valor || arredonda_valor(*valor) < 0) {
        recusa(QStringLiteral("Valor a Resgatar Inválido. Verifique..."));
    }
    if (arredonda_valor(saldo_pontos_.value_or(0)) < 0) {
        recusa(QStringLiteral(
            "O Cliente Atingiu o Limite do Saldo Disponível a Resgatar. Verifique..."));
    }
    // Points cannot pay the whole sale: redeeming 30 on a sale of 30 leaves 0 and is refused.
    if (arredonda_valor(total_venda_.value_or(0)) <= 0) {
        recusa(QStringLiteral("O Total da Venda não pode ser Menor ou Igual a Zero. Verifique..."));
    }
    const double base = troca_.valor_total_documento;
    troca_.valor_desconto_item = *valor;
    // The discount as a share of the undiscounted amount: 30 on 200 gives 100 - 170 / 200 * 100 =
    // 15. A zero base skips the division.
    troca_.percentual_desconto_item =
        base != 0 ? arredonda_valor(100.0 - (base - *valor) / base * 100.0) : 0.0;
    confirma();
}

bool Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade::eventFilter(QObject* alvo,
                                                                           QEvent* evento) {
    // The recalculation is an extra step; the event still goes on to the base class, so the field
    // loses focus as usual.
    if (alvo == edtvalor_resgate && evento->type() == QEvent::FocusOut) {
        executa([this] { edtvalor_resgateExit(); });
    }
    return JanelaPagamentoFrenteCaixa::eventFilter(alvo, evento);
}

}  // namespace zx
