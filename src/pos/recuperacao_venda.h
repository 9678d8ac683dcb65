#pragma once
// The sale that survives a power cut. Before each printer or TEF step of a coupon sale the till
// writes, and commits in a transaction of its own, one row of MOV_CUPOM_FISCAL_ANDAMENTO keyed by
// the coupon: the COO the printer is expected to give it, the source document and the step
// asked (ETAPA). The row goes when the sale ends, confirmed or cancelled. At the till's next start
// (and when the receipt generator is created) a row still there tells what the cut interrupted:
// a coupon not yet recorded "Faturado" is undone, a recorded one is completed.

#include <QString>

#include <functional>
#include <optional>

namespace zx {
namespace db {
class ClientDataSet;
}

// The steps as ETAPA holds them.
namespace etapa_venda {
inline const QString kAbertura = QStringLiteral("Abertura");
inline const QString kTef = QStringLiteral("TEF");
inline const QString kTotalizacao = QStringLiteral("Totalizacao");
inline const QString kPagamento = QStringLiteral("Pagamento");
inline const QString kFechamento = QStringLiteral("Fechamento");
inline const QString kFaturado = QStringLiteral("Faturado");
inline const QString kComprovanteTef = QStringLiteral("Comprovante TEF");
inline const QString kConfirmacaoTef = QStringLiteral("Confirmacao TEF");
inline const QString kDesfazTef = QStringLiteral("Desfaz TEF");
inline const QString kDocumentosVinculados = QStringLiteral("Documentos Vinculados");
inline const QString kCancelamento = QStringLiteral("Cancelamento");
// The printer cancelled the coupon; only the till's row is still to be marked.
inline const QString kCanceladoImpressora = QStringLiteral("Cancelado Impressora");
// "Item 6": item 6 asked of the printer; "Cancela Item 6": its cancellation.
QString item(int seq);
QString cancela_item(int seq);
// "Pagamento DINHEIRO": a payment form registered on the printer.
QString pagamento(const QString& forma);
}  // namespace etapa_venda

// The failpoints a crash test kills the till at (common/ponto_falha.h).
namespace ponto_venda {
// The printer accepted item N, the till has not saved it (@N counts items).
inline constexpr const char* kItemImpresso = "venda_item_impresso";
// Item N saved, item N + 1 not yet asked.
inline constexpr const char* kItemGravado = "venda_item_gravado";
// TEF approved, before the printer's totalling.
inline constexpr const char* kTefAprovado = "venda_tef_aprovado";
// The coupon closed on the printer, before the "Faturado" save.
inline constexpr const char* kCupomFechado = "venda_cupom_fechado";
// Recorded "Faturado", before the TEF voucher.
inline constexpr const char* kFaturado = "venda_faturado";
// The voucher printed, before the transaction's confirmation.
inline constexpr const char* kComprovanteImpresso = "venda_comprovante_impresso";
}  // namespace ponto_venda

// One row of the sale in flight.
struct VendaAndamento {
    int empresa = 0;
    QString caixa;
    int ano = 0;
    int numero = 0;
    int numero_cupom_fiscal = 0;  // the COO the printer gives the coupon
    QString documento;            // "NF", "OS"
    int serie_documento = 0;
    int numero_documento = 0;
    QString etapa;
};

// The step about to be asked for the coupon the head row stands on, committed before returning;
// it becomes the sale in flight that the steps after it name.
void grava_etapa_venda(db::ClientDataSet& cupom, const QString& etapa);
// The step for the sale in flight (nothing when no sale is in flight).
void grava_etapa_venda(const QString& etapa);
// The sale ended (confirmed or cancelled): its row goes.
void encerra_venda_andamento();
// The row of the coupon the head stands on goes (a coupon cancelled outside a sale).
void encerra_venda_andamento(db::ClientDataSet& cupom);
// This till's sale in flight, if any.
std::optional<VendaAndamento> le_venda_andamento();

// Undoes a sale not recorded "Faturado": `desfaz_tef` undoes its TEF transaction, the coupon is
// cancelled on the printer when `cupom_na_impressora` (the printer's open or last document), and
// the till's head row (current in the till module) is kept "Cancelado" with its COO, without
// payment rows. True when the coupon was marked cancelled. The one road shared by finishing's
// failures and the recovery at start.
bool desfaz_venda_cupom(const std::function<void()>& desfaz_tef, bool cupom_na_impressora);

// A leftover "TRANSACAO PENDENTE" settled by its coupon (the reply's document is its COO):
// confirmed when that coupon is "Faturado", undone otherwise; a "CANCELAMENTO PENDENTE" undone.
// True when nothing is left pending.
bool resolve_pendencia_tef_cupom();

// What the recovery did, for the start-up and the tests.
enum class RecuperacaoVenda { Nenhuma, Continuacao, Desfeita, Concluida, Pendente };

// Settles the sale a power cut left in flight, telling the operator what was done with the
// coupon's number. A coupon "Aberto" without a step in flight is left for the generator's
// continuation.
RecuperacaoVenda recupera_venda_interrompida();

// At start, once the sale in flight was settled: a linked voucher or management report still
// open on the printer is closed, and a fiscal coupon no sale of the till holds is cancelled, so
// that the first coupon is taken. What was done goes to the error log and to the operator in
// one message.
void fecha_documento_deixado_aberto(RecuperacaoVenda recuperacao);

}  // namespace zx
