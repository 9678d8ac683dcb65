#pragma once
// A till beside the server selling invoices in a program of its own (zx_venda_caixa), on the
// test's databases, the printer simulator and the TEF responder: the program started with a
// point where it dies, waited for, started again, and what the databases, the simulator's
// journal and the responder's ledger hold afterwards.

#include "pos/impressora_fiscal_teste.h"
#include "pos/responder_tef_teste.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace zx::test {

// How a run of the program ended.
struct ExecucaoVenda {
    bool morto = false;  // killed by SIGKILL
    int codigo = -1;     // exit code when it ended by itself
    QString saida;       // its standard output
    QString erros;       // its standard error (the messages shown)
};

class VendaCaixaTest : public ImpressoraFiscalTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Invoice `numero` of series 1, "Pendente", for the consumer: `itens` lines of products
    // 1, 2, ... each 1 at `valor`.
    void nota(int numero, int itens, double valor);
    // "venda" of invoice `numero` (by card when `cartao`), or "inicia" when `numero` is 0; the
    // failpoint named in ZX_PONTO_FALHA (none when empty).
    ExecucaoVenda executa_programa(int numero, bool cartao, const QString& ponto = {});
    // The responder approves the next card request (one more answer in its queue).
    void aprova_cartao();

    // Printer calls of the whole journal whose function contains one of `trechos`, and that the
    // printer took (a refused one answers with status bytes).
    int chamadas_ecf(const QStringList& trechos) const;
    // The fiscal memory the simulator keeps.
    QJsonObject memoria_fiscal() const;
    // Rows of every coupon table still on the till (the coupon, its items, payment rows,
    // titles, settlements, cheques and the sale in flight), as "table:count" for those that
    // are not empty.
    QStringList restos_caixa();
    // Titles whose balance differs from their value less what was paid on them, on the server.
    QStringList saldos_divergentes();

    std::unique_ptr<ResponderTef> responder_;
    QTemporaryDir pastas_tef_;
    int execucoes_ = 0;
};

}  // namespace zx::test
