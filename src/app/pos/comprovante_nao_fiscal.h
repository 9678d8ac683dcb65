#pragma once
// The non-fiscal receipt of a title settlement, as the settlement windows reach it: they live
// below the point of sale, so the printer layer fills the two entries at start-up.

#include "app/pos/udm_frente_caixa.h"
#include "common/mensagens.h"
#include "common/uglobal.h"

#include <QString>

#include <functional>

namespace zx {

// Opens the receipt for the person (CNPJ/CPF, name, address). Leaves erro_impressora_fiscal set
// when the printer failed and confirmado set when the user asked to try again.
inline std::function<void(const QString& cnpj_cpf, const QString& nome, const QString& endereco)>
    abre_comprovante_nao_fiscal;

// Prints the rest of the opened receipt on the till's non-fiscal totaliser `indice` and records
// it: the title amount before interest and discount, the amount paid, the interest and the
// discount. erro_impressora_fiscal stays set when a step failed and nothing was recorded.
inline std::function<void(const QString& indice, int forma_pagamento, double valor_titulo,
                          double valor_pago, double juros, double desconto)>
    emite_comprovante_nao_fiscal_baixa_titulo;

// The till record of the last receipt emitted (NUMERO 0: none was recorded).
struct ComprovanteGravado {
    QString caixa;
    int ano = 0;
    int numero = 0;
};
inline ComprovanteGravado ultimo_comprovante_nao_fiscal;

// A text column of this till's row (empty off a till).
inline QString campo_frente_caixa(const char* campo) {
    if (!dm_frente_caixa || !dm_frente_caixa->cdsfrente_caixa.active() ||
        dm_frente_caixa->cdsfrente_caixa.isEmpty()) {
        return {};
    }
    db::Field* f = dm_frente_caixa->cdsfrente_caixa.findField(campo);
    return f ? f->asString() : QString();
}

// Whether a settlement on this workstation prints its receipt on the fiscal printer.
inline bool emite_comprovante_nao_fiscal_caixa() {
    return usa_impressora_fiscal == QLatin1String("Sim") &&
           campo_frente_caixa("EMITE_COMPROVANTE_NAO_FISCAL") == QLatin1String("2");
}

// Opens the receipt, again while the user asks to; false when the printer still fails.
inline bool abre_comprovante_nao_fiscal_repetindo(const QString& cnpj_cpf, const QString& nome,
                                                  const QString& endereco) {
    if (!abre_comprovante_nao_fiscal || !emite_comprovante_nao_fiscal_baixa_titulo) {
        // A program built without the printer layer.
        erro_impressora_fiscal = true;
        mostra_mensagem(
            QStringLiteral("Função não Suportada pelo Modelo de ECF Utilizado. Verifique..."));
        return false;
    }
    do {
        abre_comprovante_nao_fiscal(cnpj_cpf, nome, endereco);
    } while (confirmado);
    return !erro_impressora_fiscal;
}

// Prints and records the opened receipt; the document globals the receipt clears (a window's
// title key among them) come back as they were, whatever happens.
inline void emite_comprovante_nao_fiscal_mantendo_chave(const QString& indice, int forma_pagamento,
                                                        double valor_titulo, double valor_pago,
                                                        double juros, double desconto) {
    struct Chave {
        QString tipo = tipo_documento;
        QString serie = serie_documento;
        int numero = numero_documento;
        int cliente = cliente_selecionado;
        ~Chave() {
            tipo_documento = tipo;
            serie_documento = serie;
            numero_documento = numero;
            cliente_selecionado = cliente;
        }
    } const chave;
    ultimo_comprovante_nao_fiscal = {};
    emite_comprovante_nao_fiscal_baixa_titulo(indice, forma_pagamento, valor_titulo, valor_pago,
                                              juros, desconto);
}

// The receipt of a run that settles several titles of one person at once: opened once the run
// has written its rows in its transaction and before it commits them, so that a printer that
// does not answer undoes the run and a run refused or with nothing to pay leaves no receipt open
// on the printer; printed with the run's totals once the run is stored (the printer layer sends
// the till's data to the server, which must not happen inside the run's transaction).
class ComprovanteBaixaLote {
public:
    // Whether this till prints the run's receipt, and the till record the receipt becomes when
    // it prints whole (nothing else records on this till meanwhile): the run's rows name it.
    ComprovanteBaixaLote();
    bool emite() const { return emite_; }
    const ComprovanteGravado& previsto() const { return previsto_; }
    // Opens the receipt for the person when this till prints them; false when it prints them and
    // the printer did not open one (the run must not commit).
    bool abre(int pessoa);
    bool aberto() const { return aberto_; }
    // Prints the rest of the receipt under the till's totaliser column `indice` and records it:
    // the settled amount before interest and discount, the amount handed in, the interest and
    // the discount. What was recorded is in ultimo_comprovante_nao_fiscal.
    void imprime(const char* indice, int forma_pagamento, double valor_titulo, double valor_pago,
                 double juros, double desconto);

private:
    bool emite_ = false;
    bool aberto_ = false;
    int pessoa_ = 0;
    ComprovanteGravado previsto_;
};

}  // namespace zx
