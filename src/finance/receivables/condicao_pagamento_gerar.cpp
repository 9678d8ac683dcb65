// "Gerar": the store-credit instalments of what the cash and cheques leave of the total.

#include "finance/receivables/condicao_pagamento_comum.h"
#include "finance/receivables/condicao_pagamento_janela.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"

#include <QLineEdit>
#include <QTableView>

#include <vector>

namespace zx::condicao_pagamento {

bool Janela::contaDinheiroExiste() {
    db::Statement st(dm->Firebird, R"sql(SELECT CADASTRO FROM CAD_CONTA
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa_atual;
    // Text that isn't a number makes toInt return 0, so it is looked up as account 0.
    st.param("CADASTRO") = (QStringLiteral("0") + edtconta_dinheiro_->text().trimmed()).toInt();
    st.execute();
    return st.next();
}

double Janela::valorDinheiro() {
    // Blank or unreadable text counts as zero, leaving the callers a single test for a value above
    // zero.
    return ui::leNumero(edtvalor_dinheiro_->text().trimmed()).value_or(0.0);
}

// A registered condition decides the dates and shares by itself; the first due date and the
// quantity are read and checked only when there is none. All questions come before the old
// instalments are emptied, so declining leaves the grid as it was.
void Janela::btngerarClick() {
    const std::optional<financeiro::CondicaoPagamento> condicao = financeiro::le_condicao_pagamento(
        (QStringLiteral("0") + edtcondicao_pagamento_->text().trimmed()).toInt());
    std::optional<QDate> primeiro;
    int parcelas = 0;
    if (!condicao) {
        primeiro = ui::leData(edtvencimento_a_prazo_->text().trimmed());
        if (!primeiro) {
            mostra_mensagem(QStringLiteral(
                "Data do Vencimento da 1º Parcela não Informado ou Inválido. Verifique..."));
            edtvencimento_a_prazo_->setFocus();
            throw Abort();
        }
        parcelas = edtparcelas_a_prazo_->text().trimmed().toInt();
        if (verifica_valor_nao_informado(QStringLiteral("Quantidade de Parcelas"), parcelas)) {
            edtparcelas_a_prazo_->setFocus();
            throw Abort();
        }
        if (*primeiro < emissao_) {
            mostra_mensagem(
                QStringLiteral(
                    "Data do Vencimento não pode ser menor que a Data de Emissão. Verifique..."),
                true);
        }
    }
    if (!tbtemp_crediario.isEmpty() &&
        !mostra_confirmacao(
            QStringLiteral("Já existem Parcelas Lançadas. Desejas Gerar novas Parcelas ?"))) {
        dbvencimento_a_prazo_->setFocus();
        throw Abort();
    }
    double entrada = 0;
    const double dinheiro = valorDinheiro();
    // Cash without a registered account isn't deducted, so the instalments then cover that part as
    // well.
    if (contaDinheiroExiste() && dinheiro > 0) {
        entrada = dinheiro;
    }
    // Drops a row still being typed, so that only posted cheques count in the test and the total
    // below.
    tbtemp_cheque_recebido.cancel();
    if (!tbtemp_cheque_recebido.isEmpty()) {
        // The aggregate may be null, which is taken as zero.
        const db::Value t = tbtemp_cheque_recebido.aggregateByName("TOTAL").value();
        entrada += t.isNull() ? 0 : t.asDouble();
    }
    // With a total of 1000, cash of 200 and cheques of 300, the instalments share 500.
    const double valor = total_documento_ - entrada;
    ui::FonteDados::esvazia(tbtemp_crediario);

    // Rows go in through the grid's own checks; a refused one stops the generation.
    const std::vector<financeiro::ParcelaCrediario> parcelas_geradas =
        condicao ? financeiro::parcelas_condicao(*condicao, emissao_, valor)
                 : financeiro::parcelas_livres(*primeiro, parcelas, valor);
    // The list was worked out in full before this loop, and interest may make its sum larger than
    // the amount left over.
    for (const financeiro::ParcelaCrediario& p : parcelas_geradas) {
        tbtemp_crediario.append();
        tbtemp_crediario.fieldByName("VENCIMENTO") = p.vencimento;
        // Counted back from the issue date, so DIAS agrees with the due date on both paths; a
        // condition's 30 days come out as 30 again.
        tbtemp_crediario.fieldByName("DIAS") = static_cast<int>(emissao_.daysTo(p.vencimento));
        tbtemp_crediario.fieldByName("VALOR") = p.valor;
        tbtemp_crediario.post();
    }
    // Announced once after the last row, and the totals are recomputed from the complete set.
    ui::FonteDados::avisaMudanca(tbtemp_crediario);
    atualizaTotais();
    dbvencimento_a_prazo_->setFocus();
}

}  // namespace zx::condicao_pagamento
