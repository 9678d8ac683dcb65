// "Gravar": the document's titles, their immediate payments and the customer cheques, written
// together. The rows are built afresh at every attempt, so a stopped save never leaves rows
// that a second one would write again.

#include "finance/receivables/condicao_pagamento_janela.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/geradores.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/aviso_extrato.h"
#include "finance/receivables/condicao_pagamento_comum.h"
#include "finance/receivables/rotinas_receber.h"
#include "platform/db/provider.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "sales/repasse_titulos.h"
#include "sales/rotinas_venda.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTabWidget>

#include <vector>

namespace zx::condicao_pagamento {

namespace {

QString moeda(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}

// The three tables one save inserts into, opened empty; cheques audited under their screen.
struct Gravacao : financeiro::GravacaoTitulos {
    // The lambda reads the global when it is called, not when the object is built.
    Gravacao() : GravacaoTitulos("MOV_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO", "MOV_IT_CONTAS_RECEBER",
                                 [] { return tela_cheque_recebido; }) {}
};

}  // namespace

// Runs in three stages: it adds up and checks what was typed, decides which cheques the total
// needs, then builds the rows in memory and saves them in one go. Every question to the operator
// comes before the first row is built. True is the only value returned; a refusal leaves by an
// exception.
bool Janela::grava() {
    double valor_cheque = 0;
    double valor_crediario = 0;
    // Global counter for the PARCELA of the next title. It restarts at 1 on every attempt and goes
    // up after each title, so cash, cheques and store credit are numbered in one run in that
    // order.
    parcela_titulo = 1;
    // Cash counts only with a registered account.
    double dinheiro = 0;
    // A blank box is looked up as account 0, so the text is tested too; otherwise an account with
    // code 0 would switch the cash on by itself.
    const bool com_dinheiro =
        contaDinheiroExiste() && !edtconta_dinheiro_->text().trimmed().isEmpty();
    if (com_dinheiro) {
        dinheiro = valorDinheiro();
        if (!(dinheiro > 0)) {
            abas_->setCurrentIndex(0);
            edtvalor_dinheiro_->setFocus();
            mostra_mensagem(
                QStringLiteral(
                    "Valor do Pagamento em Dinheiro não Informado ou Inválido. Verifique..."),
                true);
        }
    }
    const int forma_dinheiro = com_dinheiro ? forma_dinheiro_para_baixa() : 0;
    // Rows still being typed are dropped first, so the emptiness tests and the totals below see
    // posted rows only.
    tbtemp_cheque_recebido.cancel();
    tbtemp_crediario.cancel();
    const int conta_cheque = (QStringLiteral("0") + edtconta_cheque_->text().trimmed()).toInt();
    if (!tbtemp_cheque_recebido.isEmpty()) {
        if (edtdescricao_conta_cheque_->text().trimmed().isEmpty() || conta_cheque < 1) {
            abas_->setCurrentIndex(1);
            edtconta_cheque_->setFocus();
            mostra_mensagem(
                QStringLiteral(
                    "Conta Caixa / Cofre do(s) Cheque(s) não Informado ou Inválido. Verifique..."),
                true);
        }
        // Read only when the table has rows.
        valor_cheque = tbtemp_cheque_recebido.aggregateByName("TOTAL").value().asDouble();
    }
    if (!tbtemp_crediario.isEmpty()) {
        valor_crediario = tbtemp_crediario.aggregateByName("TOTAL").value().asDouble();
    }
    valor_venda_cheque = valor_cheque;
    valor_venda_crediario = valor_crediario;
    const double lancado = dinheiro + valor_cheque + valor_crediario;
    if (!(lancado > 0)) {
        mostra_mensagem(QStringLiteral("Parcelas do Contas a Receber não Informado. Verifique..."),
                        true);
    }
    // Compared rounded, so crumbs in the sums don't raise the question. Falling short is allowed:
    // answering yes goes back to the entries, answering no saves the smaller sum.
    if (arredonda_valor(lancado) < arredonda_valor(total_documento_) &&
        mostra_confirmacao(
            QStringLiteral("Valor(es) dos títulos não fecha(m) com o valor total.\n\n") +
            QStringLiteral("Valor total: R$ ") + moeda(total_documento_) +
            QStringLiteral("\n Valor lançado: R$ ") + moeda(lancado) +
            QStringLiteral("\n\n Diferença: R$ ") + moeda(total_documento_ - lancado) +
            QStringLiteral("\n\nDesejas alterar algum lançamento de título ?"))) {
        throw Abort();
    }
    // Asked only when something is left on trust, as cheques or store credit; a sale paid fully in
    // cash skips it.
    if ((valor_cheque > 0 || valor_crediario > 0) &&
        dm->qryempresa.fieldByName("CONSULTA_HISTORICO_CLIENTE").asString() == QLatin1String("2")) {
        analisa_limite_crediario = valor_crediario > 0;
        analisa_limite_cheque = valor_cheque > 0;
        situacao_financeira_na_venda = true;
        // Cleared before opening, so an "ok" left by an earlier screen can't approve this sale.
        // Any other outcome, including a window closed without an answer, stops the save.
        texto_retorno.clear();
        const QString titulo = windowTitle();
        abre_tela_ou_avisa(QStringLiteral("frmcons_situacao_financeira_cliente"),
                           QStringLiteral("Situação Financeira do Cliente"), this);
        titulo_tela_atual = titulo;
        // The flags are global, so they are reset before the answer is examined; the Abort below
        // would otherwise leave them set for the next use of that screen.
        analisa_limite_crediario = analisa_limite_cheque = situacao_financeira_na_venda = false;
        if (texto_retorno != QLatin1String("ok")) {
            throw Abort();
        }
    }

    // Cheques: only what the cash leaves of the total is paid by them.
    double excesso = dinheiro + valor_cheque;
    // Takes a total of 1000 with cash of 300 and cheques of 500, 400 and 100. Together they make
    // 1300, so the excess is 300 and 700 of the cheques is to be applied. When the cash alone
    // covers the total, the excess reaches the cheques' sum and nothing is applied.
    excesso = arredonda_valor(excesso) > arredonda_valor(total_documento_)
                  ? excesso - total_documento_
                  : 0;
    double aplicar = valor_cheque;
    if (excesso > 0) {
        aplicar =
            arredonda_valor(valor_cheque) > arredonda_valor(excesso) ? valor_cheque - excesso : 0;
    }
    // A plain copy of the grid row, so the later steps work from lists and don't depend on the
    // grid's position.
    struct Cheque {
        int banco;
        QString agencia, conta;
        int numero;
        QDate vencimento;
        double valor;
        QString titular;
    };
    std::vector<Cheque> usados, sobrando;
    {
        // Hands out the applied amount in grid order. With 700 to apply, the 500 leaves 200, the
        // 400 is still needed and takes the rest to -200, and the 100 is left over. A cheque
        // needed only in part is used whole.
        double resta = aplicar;
        for (tbtemp_cheque_recebido.first(); !tbtemp_cheque_recebido.eof();
             tbtemp_cheque_recebido.next()) {
            db::ClientDataSet& c = tbtemp_cheque_recebido;
            Cheque ch{c.fieldByName("BANCO").asInteger(),
                      c.fieldByName("AGENCIA").asString(),
                      c.fieldByName("NUMERO_CONTA").asString(),
                      c.fieldByName("NUMERO_CHEQUE").asInteger(),
                      c.fieldByName("VENCIMENTO").asDate(),
                      c.fieldByName("VALOR").asFloat(),
                      c.fieldByName("TITULAR").asString()};
            // Rounded: cheques closing the total to the cent leave a crumb of the sums behind.
            (arredonda_valor(resta) > 0 ? usados : sobrando).push_back(ch);
            resta -= ch.valor;
        }
    }
    // Cheques the total does not need are neither titled nor registered: said before writing.
    if (!sobrando.empty()) {
        QString lista;
        for (const Cheque& c : sobrando) {
            lista += QStringLiteral("\nBanco ") + QString::number(c.banco) +
                     QStringLiteral(" Agência ") + c.agencia + QStringLiteral(" Nº Conta ") +
                     c.conta + QStringLiteral(" Nº Cheque ") + QString::number(c.numero) +
                     QStringLiteral(" Valor R$ ") + moeda(c.valor);
        }
        if (!mostra_confirmacao(QStringLiteral("O(s) Cheque(s) abaixo não é(são) necessário(s) "
                                               "para o valor total e não será(ão) "
                                               "cadastrado(s):") +
                                lista +
                                QStringLiteral("\n\nDesejas Gravar os Títulos sem eles ?"))) {
            // Nothing has been written yet, so leaving here keeps the typed rows untouched.
            throw Abort();
        }
    }

    Gravacao g;
    db::ClientDataSet& empresa = dm->qryempresa;
    // With store credit present, the cash and cheque titles are marked as a down payment (ENTRADA
    // "2", A_VISTA "1"). Without it they are marked as a sale at sight, with the two values
    // swapped.
    const bool entrada = valor_crediario > 0;
    const QDate hoje = relogio().date();
    const financeiro::DocumentoTitulos documento = documentoDosTitulos();
    // Appends a title as already settled, with no balance and today as its last payment date. It
    // doesn't post, so the store-credit loop can still reopen the row. The instalment number is
    // taken from the global counter at the time of the call.
    const auto titulo = [&](const QDate& vencimento, double valor, const char* forma_nfe) {
        db::ClientDataSet& t = g.titulos;
        financeiro::acrescenta_titulo(t, documento, parcela_titulo, vencimento, valor, forma_nfe);
        t.fieldByName("SALDO") = 0.0;
        t.fieldByName("SALDO_LIQUIDO") = 0.0;
        t.fieldByName("ULTIMA_DATA_PAGAMENTO") = hoje;
        t.fieldByName("ENTRADA") = entrada ? "2" : "1";
        t.fieldByName("A_VISTA") = entrada ? "1" : "2";
    };
    // Copies the key and the value from the title the dataset currently stands on, so it has to
    // follow that title's post and come before the next title is appended. The payment therefore
    // matches the title's rounded value to the cent.
    const auto pagamento = [&](const QDate& data, const db::Value& forma, int conta,
                               const db::Value& cheque) {
        db::ClientDataSet& t = g.titulos;
        db::ClientDataSet& p = g.pagamentos;
        p.append();
        for (const char* k :
             {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"}) {
            p.fieldByName(k) = t.fieldByName(k).value();
        }
        // Each title built here gets at most one payment, so the sequence within a title is always
        // 1.
        p.fieldByName("SEQ") = 1;
        p.fieldByName("DATA_PAGAMENTO") = data;
        p.fieldByName("VALOR_PAGO") = t.fieldByName("VALOR").value();
        p.fieldByName("JUROS_PAGO") = 0.0;
        p.fieldByName("DESCONTO_CONCEDIDO") = 0.0;
        p.fieldByName("FORMA_PAGAMENTO") = forma;
        p.fieldByName("CONTA") = conta;
        p.fieldByName("CHEQUE_RECEBIDO") = cheque;
        p.post();
    };
    if (com_dinheiro) {
        titulo(emissao_, dinheiro, "01");
        g.titulos.post();
        // A payment form of 0 means none was found, and it is stored as null instead of as a code.
        pagamento(emissao_, forma_dinheiro > 0 ? db::Value(forma_dinheiro) : db::Value(),
                  (QStringLiteral("0") + edtconta_dinheiro_->text().trimmed()).toInt(),
                  db::Value());
        ++parcela_titulo;
    }
    for (const Cheque& c : usados) {
        // The last cheque used may be worth more than what is left to apply. In the example above
        // the titles are 500 and 200, while the second cheque is registered below at its full 400.
        titulo(c.vencimento,
               arredonda_valor(aplicar) < arredonda_valor(c.valor) ? aplicar : c.valor, "02");
        g.titulos.post();
        db::ClientDataSet& r = g.cheques;
        r.append();
        // The number is drawn here, before the save, because both the cheque row and the payment
        // that refers to it need it.
        const std::int64_t numero =
            gera_proximo_codigo(dm->Firebird, QStringLiteral("MOV_CHEQUE_RECEBIDO"));
        r.fieldByName("EMPRESA") = empresa_atual;
        r.fieldByName("NUMERO") = numero;
        r.fieldByName("BANCO") = c.banco;
        r.fieldByName("AGENCIA") = c.agencia;
        r.fieldByName("NUMERO_CONTA") = c.conta;
        r.fieldByName("NUMERO_CHEQUE") = c.numero;
        r.fieldByName("EMISSAO") = emissao_;
        r.fieldByName("VENCIMENTO") = c.vencimento;
        r.fieldByName("VALOR") = c.valor;
        r.fieldByName("CLIENTE") = cliente_selecionado;
        r.fieldByName("NOME_CLIENTE") = cliente_.nome;
        r.fieldByName("ENDERECO_CLIENTE") = cliente_.endereco;
        r.fieldByName("BAIRRO_CLIENTE") = cliente_.bairro;
        r.fieldByName("CEP_CLIENTE") = cliente_.cep;
        r.fieldByName("CIDADE") = cliente_.cidade;
        r.fieldByName("CNPJ_CPF_CLIENTE") = cliente_.cnpj_cpf;
        r.fieldByName("IE_RG_CLIENTE") = cliente_.ie_rg;
        r.fieldByName("FONE_01_CLIENTE") = cliente_.fone;
        r.fieldByName("CELULAR_CLIENTE") = cliente_.celular;
        r.fieldByName("TITULAR") = c.titular;
        r.fieldByName("REFERENCIA") = historico_titulo;
        r.fieldByName("OBSERVACAO") = observacao_documento;
        r.fieldByName("STATUS") = "Pendente";
        r.fieldByName("CONTA") = conta_cheque;
        r.post();
        // Paid today, whatever the cheque's due date, and booked to the account chosen for the
        // cheques; cash is dated by the issue instead.
        pagamento(hoje, empresa.fieldByName("FORMA_PAGAMENTO_CHEQUE_CLIENTE").value(), conta_cheque,
                  db::Value(numero));
        ++parcela_titulo;
        // Goes down by the full face value, in step with the split above, so it can turn negative
        // only after the last cheque used.
        aplicar -= c.valor;
    }
    for (tbtemp_crediario.first(); !tbtemp_crediario.eof(); tbtemp_crediario.next()) {
        const double v = arredonda_valor(tbtemp_crediario.fieldByName("VALOR").asFloat());
        titulo(tbtemp_crediario.fieldByName("VENCIMENTO").asDate(), v, "05");
        // Has to come after the title is filled, since it overwrites the settled balance and marks
        // with those of an open one, and before the post. No payment row is made for these titles.
        financeiro::deixa_titulo_em_aberto(g.titulos);
        g.titulos.post();
        ++parcela_titulo;
    }
    // A cheque another workstation registered since it was typed is looked for again inside
    // the save's transaction: the whole save is refused and the rows stay for correction.
    struct ChequeJaCadastrado {
        // A type of its own, so the handler below can tell this refusal from a database error and
        // name the cheque in its message.
        Cheque cheque;
    };
    EtapasGravacao etapas;
    etapas.antesAplicar = [&](std::size_t i) {
        // The hook is given an index; the check runs for the first one only, once per pass, before
        // anything is applied.
        if (i != 0) {
            return;
        }
        for (const Cheque& c : usados) {
            if (chequeCadastrado(c.banco, c.agencia, c.conta, c.numero)) {
                throw ChequeJaCadastrado{c};
            }
        }
    };
    // Written into the save of the window that opened this one (a renegotiation), a refusal
    // rolled its work back too: no second attempt may store these titles alone, so the window
    // closes and that save tells what happened.
    db::Transaction& tx = dm->Firebird.defaultTransaction();
    // Has to be read before saving: afterwards there is no telling whether the transaction was
    // already open or was started by the save.
    const bool dentro = tx.active();
    const auto desfeito = [&] {
        // Acts only if a transaction was open beforehand and has since ended. When the save ran in
        // a transaction of its own, the window stays usable for another attempt.
        if (dentro && !tx.active()) {
            gravado = true;
            btngravar_->setEnabled(false);
            // Queued for the event loop instead of called directly, so the exception or message in
            // progress isn't cut short by the closing window.
            QTimer::singleShot(0, this, &QDialog::reject);
        }
    };
    try {
        // Titles are listed first, then cheques, then payments, whose rows carry the title's key
        // and the cheque's number.
        salva_alteracoes(dm->Firebird, {&g.titulos, &g.cheques, &g.pagamentos}, RepeticaoGravacao{1},
                         etapas);
    } catch (const ChequeJaCadastrado& e) {
        // Runs before the message, so the save button is already disabled while the operator reads
        // it.
        desfeito();
        abas_->setCurrentIndex(1);
        mostra_mensagem(QStringLiteral("O Cheque do Cliente ") + cliente_.nome +
                            QStringLiteral(" já se Encontra Cadastrado no Sistema. \n\n") +
                            QStringLiteral("Banco        ==> ") + QString::number(e.cheque.banco) +
                            QStringLiteral("\nAgência     ==> ") + e.cheque.agencia +
                            QStringLiteral("\nNº Conta   ==> ") + e.cheque.conta +
                            QStringLiteral("\nNº Cheque ==> ") + QString::number(e.cheque.numero) +
                            QStringLiteral("\n\nNada foi Gravado. Verifique..."),
                        true);
    } catch (...) {
        desfeito();
        // Passed on unchanged, so the caller sees the original error.
        throw;
    }
    gravado = true;
    // Reached only after the save went through, so the notice concerns cash that is really stored.
    if (com_dinheiro && controla_fluxo_caixa()) {
        avisa_baixa_sem_extrato({forma_dinheiro});
    }
    return true;
}

}  // namespace zx::condicao_pagamento
