/*
 * Loads the customer when the dialog first shows, fills the read-only block and works out the
 * balance left under the limit. The row is copied into cliente_, which texto_cliente and
 * numero_cliente read from then on, while the derived dialog supplies the limit, the debt and the
 * OK action. situacao_financeira_permite_venda stands apart from the class: it passes its question
 * to another window through global variables and takes the answer from texto_retorno.
 */
#include "pos/dialogos/janela_credito_cliente.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"  // valor_venda_*
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "pos/ucons_situacao_financeira_cliente.h"
#include "sales/botao_janela.h"
#include "sales/rotinas_venda.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <tuple>

namespace zx {

// Only the pointer in sql_cliente is kept, and it is read at the first showing, so the text must
// outlive the constructor call, as a string literal does.
JanelaCreditoCliente::JanelaCreditoCliente(const QString& nome_form, const QString& titulo,
                                           TrocaPagamento troca, const char* sql_cliente,
                                           const QString& recusa, QWidget* parent)
    : JanelaPagamentoFrenteCaixa(nome_form, std::move(troca), parent),
      sql_cliente_(sql_cliente),
      recusa_cliente_(recusa) {
    setWindowTitle(titulo);
    // Loading waits for the first showing because mostra ends in calls to pure virtual methods,
    // which the derived dialog can answer only once it is fully built.
    ao_mostrar([this] { mostra(); }, true);
    titulo_tela_atual = titulo;
    carrega_dados_sessao_frente_caixa();

    formulario_ = new QFormLayout;
    edtcliente = linha_leitura("edtcliente", QStringLiteral("Cliente"));
    edtnome_cliente =
        linha_leitura("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"));
    edtendereco = linha_leitura("edtendereco", QStringLiteral("Endereco"));
    edtbairro = linha_leitura("edtbairro", QStringLiteral("Bairro"));
    edtcidade = linha_leitura("edtcidade", QStringLiteral("Cidade"));
    edtestado = linha_leitura("edtestado", QStringLiteral("Estado"));
    lblsaldo_disponivel = new QLabel(QStringLiteral("Saldo Disponível  R$"), this);
    lblsaldo_disponivel->setObjectName(QStringLiteral("lblsaldo_disponivel"));
    edtsaldo_disponivel = campo_numero("edtsaldo_disponivel", true);
    formulario_->addRow(lblsaldo_disponivel, edtsaldo_disponivel);
    edtvalor = campo_numero("edtvalor");
    campo_valor(edtvalor);
    formulario_->addRow(QStringLiteral("Valor  R$"), edtvalor);

    std::tie(btnok, btnsair) = cria_ok_sair([this] { btnokClick(); });
    monta_janela_frente_caixa(this, formulario_, {btnok, btnsair});
}

QLineEdit* JanelaCreditoCliente::linha_leitura(const char* nome, const QString& rotulo, int linha) {
    QLineEdit* e = campo_janela(this, nome, true);
    formulario_->insertRow(linha, rotulo, e);
    return e;
}

// A column that the query does not return reads like a null one, as empty text, and so does every
// column before mostra has accepted a customer.
QString JanelaCreditoCliente::texto_cliente(const char* coluna) const {
    const auto it = cliente_.find(coluna);
    return it == cliente_.end() || it->second.isNull() ? QString() : it->second.asString();
}

double JanelaCreditoCliente::numero_cliente(const char* coluna) const {
    const auto it = cliente_.find(coluna);
    return it == cliente_.end() || it->second.isNull() ? 0.0 : it->second.asDouble();
}

void JanelaCreditoCliente::mostra() {
    const int codigo = troca_.cliente_selecionado;
    db::Statement st(obtem_conexao_frente_caixa(), sql_cliente_);
    st.param("CADASTRO") = codigo;
    st.execute();
    // Code 1 is the consumer of cash sales.
    if (codigo <= 1 || !st.next() ||
        st.fieldByName("TIPO_CLIENTE").asString() != QLatin1String("2")) {
        mostra_mensagem(recusa_cliente_);
        // This runs while the window is still being shown, so the closing is queued for the event
        // loop. It goes through reject, which leaves `confirmado` cleared.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // The statement ends with this method, so the values are copied for later reads.
    for (int i = 0; i < st.fieldCount(); ++i) {
        cliente_[st.fieldName(i)] = st.field(i);
    }
    edtcliente->setText(texto_cliente("CADASTRO"));
    edtnome_cliente->setText(texto_cliente("NOME"));
    edtendereco->setText(texto_cliente("ENDERECO"));
    edtbairro->setText(texto_cliente("BAIRRO"));
    edtcidade->setText(texto_cliente("NOME_CIDADE"));
    edtestado->setText(texto_cliente("ESTADO"));
    // Called once cliente_ is filled, so the derived dialog can already read its columns here.
    preenche_cliente();
    edtvalor->setText(ui::formataNumero(troca_.valor_total_documento, 2, true));
    calcula_saldo_disponivel();
    edtvalor->setFocus();
    edtvalor->selectAll();
}

// With a limit of 500.00 and a debt of 320.50 the balance is 179.50; with a debt of 600.00 it
// stays 0, never negative. Without a limit, or off-line, the debt is not asked and both the
// caption and the field are hidden.
void JanelaCreditoCliente::calcula_saldo_disponivel() {
    const double limite = limite_cliente();
    const bool mostra_saldo = limite > 0 && frente_caixa_on_line();
    saldo_ = 0;
    if (mostra_saldo) {
        // The routines of the balances read the global customer.
        cliente_selecionado = troca_.cliente_selecionado;
        const double divida = divida_cliente();
        if (arredonda_valor(limite) > arredonda_valor(divida)) {
            saldo_ = arredonda_valor(limite - divida);
        }
        edtsaldo_disponivel->setText(mostra_valor(saldo_));
    }
    lblsaldo_disponivel->setVisible(mostra_saldo);
    edtsaldo_disponivel->setVisible(mostra_saldo);
}

double JanelaCreditoCliente::valor_digitado(const QString& invalido) {
    const std::optional<double> valor =
        ui::leNumero(QStringLiteral("0") + edtvalor->text().trimmed());
    // recusa never returns, so the value is read below only when there is one.
    if (!valor) {
        recusa(invalido, edtvalor);
    }
    return *valor;
}

// The message and the focus come before the throw, which leaves the caller's action at once.
void JanelaCreditoCliente::recusa(const QString& mensagem, QWidget* campo) {
    mostra_mensagem(mensagem);
    campo->setFocus();
    throw Abort();
}

bool situacao_financeira_permite_venda(int cliente, double valor_crediario, double valor_cheque,
                                       bool analisa_crediario, bool analisa_cheque,
                                       QWidget* chamador) {
    cliente_selecionado = cliente;
    valor_venda_crediario = valor_crediario;
    valor_venda_cheque = valor_cheque;
    analisa_limite_crediario = analisa_crediario;
    analisa_limite_cheque = analisa_cheque;
    situacao_financeira_na_venda = situacao_financeira_no_cupom = true;
    // Cleared before the window opens, so an "ok" left by an earlier question cannot pass for this
    // answer.
    texto_retorno.clear();
    // The destructor clears the switches on every way out, an exception included. The customer and
    // the two amounts stay in their globals.
    struct Limpa {
        ~Limpa() {
            analisa_limite_crediario = analisa_limite_cheque = false;
            situacao_financeira_na_venda = situacao_financeira_no_cupom = false;
        }
    } limpa;
    abre_tela_ou_avisa(QStringLiteral("frmcons_situacao_financeira_cliente"),
                       QStringLiteral("Consulta da Situação Financeira do Cliente"), chamador);
    // Anything but exactly "ok" refuses the sale, including the empty text that remains when no
    // answer was given.
    return texto_retorno == QLatin1String("ok");
}

}  // namespace zx
