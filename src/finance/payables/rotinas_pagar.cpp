/*
 * Carries the six-part key of one payable title through shared globals and runs the statements
 * that read, delete or report on it. guarda_titulo_pagar_selecionado copies five parts from a grid
 * row, and the company part comes from empresa_atual, so the globals must name the intended title
 * before valor_pago_titulo_pagar or exclui_titulo_pagar runs. busca_ultima_sequencia_baixa takes
 * all six parts from the row instead and leaves the globals alone. PagamentoGravado stands apart:
 * a save feeds it titles and destinations, and avisa_pagamento_gravado turns them into one notice.
 */
#include "finance/payables/rotinas_pagar.h"

#include "app/udm.h"
#include "finance/receivables/rotinas_receber.h"

#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"

namespace zx::pagar {
void guarda_titulo_pagar_selecionado(db::ClientDataSet& titulos, bool com_data_pagamento) {
    tipo_documento = titulos.fieldByName("DOCUMENTO").asString();
    numero_documento = titulos.fieldByName("NUMERO").asInteger();
    serie_documento = titulos.fieldByName("SERIE").asString();
    parcela_titulo = titulos.fieldByName("PARCELA").asInteger();
    fornecedor_selecionado = titulos.fieldByName("FORNECEDOR").asInteger();
    if (com_data_pagamento) {
        data_pagamento = titulos.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate();
    }
}

int ultima_sequencia_pagamento_pagar(const std::function<void(db::Statement&)>& poe_chave, db::Transaction* tx) {
    db::Statement s(dm->Firebird, std::string("SELECT MAX(SEQ) FROM MOV_IT_CONTAS_PAGAR") + kChaveTituloPagar, tx);
    poe_chave(s);
    s.execute();
    // MAX over no rows still yields one row holding null, so the null test, not next(), is what
    // gives 0 for a title without payments.
    return s.next() && !s.field(0).isNull() ? s.field(0).asInteger() : 0;
}

int busca_ultima_sequencia_baixa(db::ClientDataSet& titulos, db::Transaction* tx) {
    return ultima_sequencia_pagamento_pagar(
        [&titulos](db::Statement& s) {
            // The row's column names double as the parameter names in kChaveTituloPagar, so a key
            // part added there has to be added here too.
            for (const char* campo : {"EMPRESA", "DOCUMENTO", "FORNECEDOR", "NUMERO", "SERIE", "PARCELA"}) {
                s.param(campo) = titulos.fieldByName(campo).value();
            }
        },
        tx);
}

double valor_pago_titulo_pagar() {
    db::Statement s(dm->Firebird, std::string("SELECT SUM(VALOR_PAGO) PAGO FROM MOV_IT_CONTAS_PAGAR") + kChaveTituloPagar);
    poe_chave_titulo_pagar(s);
    s.execute();
    return s.next() ? s.fieldByName("PAGO").asDouble() : 0.0;
}

bool exclui_titulo_pagar() {
    db::Provider provTitulo(dm->Firebird, "MOV_CONTAS_PAGAR");
    db::Provider provPagamentos(dm->Firebird, "MOV_IT_CONTAS_PAGAR");
    db::ClientDataSet titulo;
    db::ClientDataSet pagamentos;
    if (!abre_titulo_exclusao(provTitulo, titulo, provPagamentos, pagamentos, kChaveTituloPagar,
                              [](db::Provider& p) { poe_chave_titulo_pagar(p); })) {
        return false;
    }

    // The company cheques the title's rows name, audited under the cheque screen by the data module.
    db::ClientDataSet& cheques = dm->cdscheque_emitido_aux;
    cheques.close();
    poe_chave_titulo_pagar(dm->MOV_CHEQUE_EMITIDO_AUX);
    // Both bounds are the title's own instalment: for instalment 3 the range handed over is 3 to
    // 3.
    dm->MOV_CHEQUE_EMITIDO_AUX.param("PARCELA_INICIAL") = parcela_titulo;
    dm->MOV_CHEQUE_EMITIDO_AUX.param("PARCELA_FINAL") = parcela_titulo;
    cheques.open();

    // Rows first, while the title exists: their triggers post the reversals of the statement.
    bool gravou = false;
    // The cheque dataset belongs to the data module and outlives this call, so it is closed on the
    // failing way out as well before the exception goes on to the caller.
    try {
        gravou = exclui_linhas_gravando({&pagamentos, &cheques, &titulo}, QStringLiteral("MOV_CONTAS_PAGAR"));
    } catch (...) {
        cheques.close();
        throw;
    }
    cheques.close();
    return gravou;
}

void PagamentoGravado::titulo(int numero, int parcela) {
    // Number 10 with instalment 1 becomes "10/1"; paying the same title in two rows still lists
    // and counts it once.
    const QString t = QStringLiteral("%1/%2").arg(numero).arg(parcela);
    if (!titulos.contains(t)) {
        titulos << t;
    }
}

void PagamentoGravado::destino(const QString& texto) {
    if (!texto.isEmpty() && !destinos.contains(texto)) {
        destinos << texto;
    }
}

QString PagamentoGravado::texto() const {
    const auto moeda = [](double v) { return QStringLiteral("R$ ") + ui::formataNumero(arredonda_valor(v), QStringLiteral(",0.00")); };
    QString t = QStringLiteral("Pagamento Gravado com Sucesso: %1 Título(s) (Nº %2), ")
                    .arg(titulos.size())
                    .arg(titulos.join(QStringLiteral(", "))) +
                moeda(pago);
    // The test rounds exactly as moeda does, so a residue that would print as zero adds no part to
    // the sentence.
    if (arredonda_valor(juros) > 0) {
        t += QStringLiteral(", Juros ") + moeda(juros);
    }
    if (arredonda_valor(desconto) > 0) {
        t += QStringLiteral(", Desconto ") + moeda(desconto);
    }
    for (const QString& d : destinos) {
        t += QStringLiteral(", ") + d;
    }
    return t + QStringLiteral(".");
}

void avisa_pagamento_gravado(const PagamentoGravado& pagamento) {
    if (!pagamento.titulos.isEmpty()) {
        mostra_mensagem(pagamento.texto(), false, kSegundosAviso);
    }
}

}  // namespace zx::pagar
