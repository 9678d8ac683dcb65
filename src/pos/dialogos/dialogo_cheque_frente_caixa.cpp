/*
 * Common part of the till's cheque payment dialogs: customer and seller fields, keys, buttons,
 * checks and the exchange record. mostra copies the caller's record into troca_ and runs the
 * dialog modally, and showing it fills the fields from that copy through limpa. Saving needs an
 * order: confere_titular_vendedor sets vendedor_, devolve_titular writes customer, seller and
 * total into troca_, confere_situacao_financeira reads the customer from there, and entrega adds
 * the cheques and confirms.
 */
#include "pos/dialogos/dialogo_cheque_frente_caixa.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "pos/dialogos/campo_vendedor_frente_caixa.h"
#include "pos/dialogos/empresa_frente_caixa.h"
#include "pos/dialogos/janela_credito_cliente.h"
#include "pos/dialogos/servidor_frente_caixa.h"
#include "pos/dialogos/titular_cheque_frente_caixa.h"
#include "sales/botao_janela.h"
#include "sales/rotinas_venda.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace zx {
namespace dialogo_cheque {

const QString kTituloCheque = QStringLiteral("Informações do Cheque");

}  // namespace dialogo_cheque

using namespace dialogo_cheque;

DialogoChequeFrenteCaixa::DialogoChequeFrenteCaixa(const QString& nome_form, TrocaPagamento troca,
                                                   QWidget* pai)
    : JanelaPagamentoFrenteCaixa(nome_form, std::move(troca), pai) {
    // The payment screen keeps the dialog for the next cheque payment.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(kTituloCheque);
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao_frente_caixa();
    titular = new TitularChequeFrenteCaixa(this);
    // Hidden unless the company identifies the seller.
    vendedor =
        new CampoVendedorFrenteCaixa(this, CampoVendedorFrenteCaixa::SemIdentificacao::Esconde);
    for (int tecla : {Qt::Key_F3, Qt::Key_F4}) {
        // The key is captured by value because the handler runs long after the loop variable is
        // gone. The focused seller code takes it first, then the customer fields; what trataTecla
        // declines goes to tecla_propria.
        defineTecla(tecla, [this, tecla] {
            if (focusWidget() == vendedor->edtvendedor) {
                tecla == Qt::Key_F4 ? vendedor->consulta() : vendedor->cadastra();
                // The title is shared by the whole program, so it is set back to this dialog's
                // after another window may have changed it.
                titulo_tela_atual = windowTitle();
            } else if (!titular->trataTecla(tecla)) {
                tecla_propria(tecla);
            }
        });
    }
    for (int tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        defineTecla(tecla, [this] { enter(); });
    }
}

void DialogoChequeFrenteCaixa::monta(QBoxLayout* cheques) {
    auto* corpo = new QVBoxLayout;
    corpo->addLayout(titular->grade);
    auto* grade_vendedor = new QGridLayout;
    vendedor->coloca(grade_vendedor, 0);
    corpo->addLayout(grade_vendedor);
    corpo->addLayout(cheques);
    // Made after the dialog's own fields: the buttons come last when moving on.
    btngravar = botao_janela(this, "btngravar", QStringLiteral("Gravar"), [this] { gravar(); });
    btnlimpar = botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { limpa(); });
    btnsair = botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); });
    monta_janela_frente_caixa(this, corpo, {btngravar, btnlimpar, btnsair});
}

// Enter moves on; with a customer code typed it goes straight to the cheque.
void DialogoChequeFrenteCaixa::enter() {
    if (focusWidget() == titular->edtcliente && titular->codigo() > 0) {
        (vendedor->identifica() ? vendedor->edtvendedor : apos_cliente())->setFocus();
        return;
    }
    if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
        b->click();
        return;
    }
    focusNextChild();
}

TrocaPagamento DialogoChequeFrenteCaixa::mostra(const TrocaPagamento& troca) {
    TrocaPagamento retorno = troca;
    retorno.confirmado = false;
    troca_ = troca;
    troca_.confirmado = false;
    // The address is of a local and good only until mostra returns, so each call must hand over a
    // new one before exec.
    devolve_em(&retorno);
    exec();
    // Leaving without confirming gives back the caller's own values: opened with customer 15 and
    // seller 3, the answer holds 15 and 3 whatever was typed, with confirmado false.
    if (!retorno.confirmado) {
        retorno = troca;
        retorno.confirmado = false;
    }
    return retorno;
}

void DialogoChequeFrenteCaixa::showEvent(QShowEvent* evento) {
    JanelaPagamentoFrenteCaixa::showEvent(evento);
    // Spontaneous shows come from the window system, as when a minimised window is restored;
    // resetting then would wipe what the user has typed.
    if (evento->spontaneous()) {
        return;
    }
    // Without its background picture the dialog has said so and is not readied.
    if (fundo_ausente()) {
        return;
    }
    executa([this] { limpa(); });
}

void DialogoChequeFrenteCaixa::hideEvent(QHideEvent* evento) {
    // The dialog is kept after closing, so its timer would go on ticking while hidden.
    titular->Timer1->stop();
    JanelaPagamentoFrenteCaixa::hideEvent(evento);
}

// Goes back to the customer and seller held in troca_, not to empty fields. The focus is set last
// because vendedor->mostra moves it to the seller code.
void DialogoChequeFrenteCaixa::limpa() {
    titular->limpa(troca_.cliente_selecionado);
    vendedor->mostra(troca_.vendedor_selecionado);
    limpa_cheques();
    titular->edtcliente->setFocus();
}

QDate DialogoChequeFrenteCaixa::emissao() const {
    // An issue date that cannot be read as a date is replaced by today's.
    return ui::leData(troca_.data_emissao_documento).value_or(QDate::currentDate());
}

QString DialogoChequeFrenteCaixa::nome_banco(int banco) {
    db::Statement st(obtem_conexao_frente_caixa(),
                     "SELECT CADASTRO, NOME FROM CAD_BANCO WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = banco;
    st.execute();
    // Empty when the bank does not exist, but also when its name is blank, so the two cases look
    // alike to the caller.
    return st.next() ? st.fieldByName("NOME").asString().trimmed() : QString();
}

int DialogoChequeFrenteCaixa::consulta_banco(const QString& nome) {
    // The lookup window talks through shared variables: the text goes in by texto_retorno and the
    // code comes back in codigo_retorno. Zeroing it first keeps a code from an earlier lookup from
    // passing as this one's choice.
    texto_retorno = nome;
    codigo_retorno = 0;
    aplica_origem_dados_frente_caixa();
    abreTela(QStringLiteral("frmcons_banco"), this);
    titulo_tela_atual = windowTitle();
    return codigo_retorno;
}

void DialogoChequeFrenteCaixa::cadastra_banco() {
    if (abre_cadastro_frente_caixa(QStringLiteral("frmcad_banco"), this)) {
        titulo_tela_atual = windowTitle();
    }
}

QString DialogoChequeFrenteCaixa::mensagem_cheque_repetido(int banco, const QString& nome_banco,
                                                           const QString& agencia,
                                                           const QString& conta,
                                                           const QString& cheque) const {
    return QStringLiteral("O Cheque do Cliente ") + titular->edtnome->text() +
           QStringLiteral(" já se Encontra Cadastrado no Sistema. ") + QStringLiteral("\r\r") +
           QStringLiteral("Banco        ==> ") + QString::number(banco) + QStringLiteral(" - ") +
           nome_banco + QStringLiteral("\r") + QStringLiteral("Agência     ==> ") + agencia +
           QStringLiteral("\r") + QStringLiteral("Nº Conta   ==> ") + conta + QStringLiteral("\r") +
           QStringLiteral("Nº Cheque ==> ") + cheque;
}

void DialogoChequeFrenteCaixa::confere_saldo(double total, QWidget* foco) {
    if (!(troca_.valor_pago_outras_formas > 0)) {
        return;  // cheques alone may pass the total: the excess is change
    }
    // Both sides are rounded before comparing, so floating-point residue cannot refuse an exact
    // payment. With another form paid and a balance of 100.00, cheques of 100.00 pass and 120.50
    // are refused; a balance of zero or less gets the second message.
    const double saldo = arredonda_valor(troca_.valor_saldo);
    if (arredonda_valor(total) <= saldo) {
        return;
    }
    if (foco) {
        foco->setFocus();
    }
    mostra_mensagem(
        saldo > 0
            ? QStringLiteral("O Valor Pago em Cheque(s) não Pode ser Maior que R$  ") +
                  mostra_valor(saldo) + QStringLiteral(". Verifique...")
            : QStringLiteral("Não há Saldo Disponível no Pagamento com Cheque(s). Verifique..."),
        true);
}

void DialogoChequeFrenteCaixa::confere_titular_vendedor() {
    titular->confere();
    // Kept for devolve_titular, which must run later. Without seller identification this is the
    // seller that came in.
    vendedor_ = vendedor->confere(troca_.vendedor_selecionado);
}

// Overwrites the customer and seller that came in, so from here on limpa starts from these values.
void DialogoChequeFrenteCaixa::devolve_titular(double total) {
    troca_.cliente_selecionado = titular->codigo_devolvido();
    troca_.vendedor_selecionado = vendedor_;
    troca_.valor_total_documento = total;
}

void DialogoChequeFrenteCaixa::confere_situacao_financeira(double total, bool analisa_cheque) {
    // The check is skipped when the company does not ask for it or the till is not on line; the
    // sale then goes on without it.
    if (!liga_empresa_frente_caixa("CONSULTA_HISTORICO_CLIENTE") || !frente_caixa_on_line()) {
        return;
    }
    const bool permite = situacao_financeira_permite_venda(troca_.cliente_selecionado, 0, total,
                                                           false, analisa_cheque, this);
    titulo_tela_atual = windowTitle();
    if (!permite) {
        // Throwing, instead of returning a flag, keeps the caller's next steps, such as entrega,
        // from running after a refusal.
        throw Abort();
    }
}

void DialogoChequeFrenteCaixa::entrega(const LinhasTroca& linhas) {
    // The rows go in before confirma, so the record is complete when it is confirmed.
    troca_.cds_cheques_pagamento = linhas;
    confirma();
}

}  // namespace zx
