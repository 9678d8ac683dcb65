// The deletion of one receivable title with what hangs on it, in one transaction.

#include "finance/receivables/umov_contas_receber.h"

#include "finance/receivables/rotinas_receber.h"

#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "sales/rotinas_venda.h"

#include <vector>

namespace zx {
namespace {

// Full key of one instalment, shared by the title and its payment rows, since both tables carry
// these seven columns. It opens with a space because it is glued straight after the table name;
// define_chave_titulo fills the parameters.
constexpr const char* kChaveTitulo =
    " WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE"
    " AND NUMERO = :NUMERO AND SERIE = :SERIE AND PARCELA = :PARCELA";

// The receipt a payment row names, copied out beforehand because the rows are already deleted when
// the amounts are taken back.
struct ReciboCaixa {
    QString caixa;
    int ano = 0;
    int numero = 0;
    double valor = 0;
};

// Deleting the current row shortens the dataset, so the loop asks for emptiness and calls no
// next(). An empty dataset passes through untouched.
void exclui_todos(db::ClientDataSet& ds) {
    ds.first();
    while (!ds.isEmpty()) {
        ds.deleteRecord();
    }
}

}  // namespace

// Empties the datasets in the order given and saves them together. The order matters to the
// caller, whose child rows must come before their title.
bool exclui_linhas_gravando(const std::vector<db::ClientDataSet*>& datasets, const QString& tabela,
                            const EtapasGravacao& etapas) {
    for (db::ClientDataSet* ds : datasets) {
        exclui_todos(*ds);
    }
    // A single attempt: a refused deletion is reported to the user at once.
    RepeticaoGravacao umaVez;
    umaVez.tentativas = 1;
    try {
        return salva_alteracoes(dm->Firebird, datasets, umaVez, etapas);
    } catch (const db::Error& e) {
        // Refused whole (another workstation holds a row it writes): nothing was stored.
        trata_erro_banco(e, &dm->Firebird, tabela, true);
        return false;
    }
}

// The caller owns the providers and datasets, which are linked here by address. The SQL is set
// before poe_chave, which can fill only parameters the text already has.
bool abre_titulo_exclusao(db::Provider& provTitulo, db::ClientDataSet& titulo, db::Provider& provPagamentos,
                          db::ClientDataSet& pagamentos, const std::string& chave,
                          const std::function<void(db::Provider&)>& poe_chave) {
    provTitulo.setSql("SELECT * FROM " + provTitulo.name() + chave);
    registra_historico_provider(provTitulo);
    poe_chave(provTitulo);
    titulo.setProvider(&provTitulo);
    registra_tratamento_erro(titulo);
    titulo.open();
    // With no title there is nothing to delete, so the payments are not even opened.
    if (titulo.isEmpty()) {
        return false;
    }
    provPagamentos.setSql("SELECT * FROM " + provPagamentos.name() + chave + " ORDER BY SEQ");
    poe_chave(provPagamentos);
    pagamentos.setProvider(&provPagamentos);
    registra_tratamento_erro(pagamentos);
    pagamentos.open();
    return true;
}

bool exclui_titulo_receber() {
    db::Provider provTitulo(dm->Firebird, "MOV_CONTAS_RECEBER");
    db::Provider provPagamentos(dm->Firebird, "MOV_IT_CONTAS_RECEBER");
    db::ClientDataSet titulo;
    db::ClientDataSet pagamentos;
    if (!abre_titulo_exclusao(provTitulo, titulo, provPagamentos, pagamentos, kChaveTitulo,
                              [](db::Provider& p) { define_chave_titulo(p); })) {
        return false;
    }
    std::vector<ReciboCaixa> recibos;
    for (pagamentos.first(); !pagamentos.eof(); pagamentos.next()) {
        // Payments without a receipt are skipped: with 50.00 on receipt 12 and 30.00 on number 0,
        // just the 50.00 is listed.
        if (pagamentos.fieldByName("COMPROVANTE_NUMERO").asInteger() > 0) {
            recibos.push_back({pagamentos.fieldByName("COMPROVANTE_CAIXA").asString(),
                               pagamentos.fieldByName("COMPROVANTE_ANO").asInteger(),
                               pagamentos.fieldByName("COMPROVANTE_NUMERO").asInteger(),
                               pagamentos.fieldByName("VALOR_PAGO").asFloat()});
        }
    }

    // Every cheque the title's payment rows name, audited under the cheque screen.
    db::ClientDataSet& cheques = dm->cdscheque_recebido_aux;
    // This dataset belongs to the shared data module, so it is closed before its key changes.
    // Equal first and last instalments narrow the range to this title.
    cheques.close();
    define_chave_titulo(dm->MOV_CHEQUE_RECEBIDO_AUX);
    dm->MOV_CHEQUE_RECEBIDO_AUX.param("PARCELA_INICIAL") = parcela_titulo;
    dm->MOV_CHEQUE_RECEBIDO_AUX.param("PARCELA_FINAL") = parcela_titulo;
    cheques.open();

    // The list is global; this copy puts it back if the save fails or throws.
    const std::vector<RegistroHash> hashAntes = registros_hash;
    EtapasGravacao etapas;
    etapas.antesAplicar = [](std::size_t i) {
        if (i == 0) {
            registros_hash.clear();
        }
    };
    // Receipts are reduced in the save's own transaction, so they change together with the
    // deletion or not at all.
    etapas.antesConfirmar = [&recibos] {
        for (const ReciboCaixa& r : recibos) {
            subtrai_valor_recebido_cupom(dm->Firebird.defaultTransaction(), r.caixa, r.ano, r.numero, r.valor);
        }
    };
    bool gravou = false;
    try {
        // Payment rows first: their triggers take the statement lines back while the title exists.
        gravou = exclui_linhas_gravando({&pagamentos, &cheques, &titulo}, QStringLiteral("MOV_CONTAS_RECEBER"), etapas);
    } catch (...) {
        registros_hash = hashAntes;
        cheques.close();
        throw;
    }
    // Hashes are written only for a deletion that was stored and left entries in the list.
    if (gravou && !registros_hash.empty()) {
        grava_hash_registros(dm->Firebird);
    }
    if (!gravou) {
        registros_hash = hashAntes;
    }
    cheques.close();
    return gravou;
}

}  // namespace zx
