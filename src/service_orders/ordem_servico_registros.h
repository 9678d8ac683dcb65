#pragma once
// The service-order rows (MOV_ORDEM_SERVICO and its items) as every workshop window uses them:
// status words, the row lock, the row-hash list, the DAV mirror row and the one save that the
// opening, management and closing windows call.

#include <QByteArray>
#include <QDate>
#include <QString>

#include "common/hash_registros.h"
#include "platform/db/value.h"

#include <string>
#include <utility>
#include <vector>

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
}  // namespace db
namespace forms {
class TravaRegistro;
}

namespace ordem_servico {

// Status words of MOV_ORDEM_SERVICO.STATUS.
inline const QString kAberta = QStringLiteral("Aberta");
inline const QString kAguardandoPeca = QStringLiteral("Aguardando Peça");
inline const QString kConcluida = QStringLiteral("Concluida");
inline const QString kFechada = QStringLiteral("Fechada");
inline const QString kFaturada = QStringLiteral("Faturada");
inline const QString kCancelada = QStringLiteral("Cancelada");
inline const QString kAlterada = QStringLiteral("Alterada");
// Only an argument of the listing procedures: every status but "Alterada".
inline const QString kTodos = QStringLiteral("Todos");

// The screen the audit rows of an order are written under, whichever window saves it.
inline const QString kTelaOrdemServico = QStringLiteral("frmmov_ordem_servico_oficina_mecanica");
// The kind word of a service order in MOV_DAV_ESPELHO.
inline const QString kTipoDavOrdemServico = QStringLiteral("OS");

}  // namespace ordem_servico

// Holds the logged company's order row (SELECT NUMERO FROM MOV_ORDEM_SERVICO ... WITH LOCK) in
// `trava`, which becomes the session's qryregistro, until released. Another attachment's lock
// throws its db::Error with nothing held. True when the row exists.
bool bloqueia_ordem_servico(forms::TravaRegistro& trava, int numero);
// The probe of a list window: takes the order's lock and gives it back at once; throws the
// database's error while another attachment holds it.
void testa_bloqueio_ordem_servico(db::Connection& banco, int numero);

// registros_hash := the order's row, then each distinct product of its stored items.
void prepara_hash_ordem_servico(db::Connection& banco, int empresa, int numero);

// EMISSAO_CRIPTOGRAFADO of an emission date: the keyed transform of "yyyy-mm-dd".
QByteArray emissao_criptografada(const QDate& emissao);
// Sets the dataset's EMISSAO_CRIPTOGRAFADO from its EMISSAO (the row must be in edit/insert).
void atualiza_emissao_criptografada(db::ClientDataSet& cdsordem_servico);

// Inserts the order's MOV_DAV_ESPELHO row (transforms of the company code, "OS" and the number,
// each as text) when it is missing, in the caller's transaction (the connection's main one, started
// when none is active). True when a row was inserted.
bool grava_espelho_dav_ordem_servico(db::Connection& banco, int empresa, int numero);

// The first sales invoice, neither cancelled nor denied, that holds items of the order: its series
// and number; {0, 0} when none does. What makes an order "Faturada" by invoice, asks before a second
// one and keeps the order from being cancelled under it.
std::pair<int, int> nota_viva_ordem_servico(db::Connection& banco, int empresa, int numero);

// The newest version's NUMERO of the job whose first version is `numero_original`; 0 none.
int busca_ultima_versao_ordem_servico(db::Connection& banco, int empresa, int numero_original);
// The highest KM_ATUAL_VEICULO among the vehicle's orders numbered below `numero`; 0 none.
int busca_km_anterior_veiculo(db::Connection& banco, int empresa, int veiculo, int numero);
// The lowest "Aberta" order of the vehicle; 0 none.
int ordem_aberta_veiculo(db::Connection& banco, int empresa, int veiculo);

struct GravacaoOrdemServico {
    // 1: a new row takes NUMERO from the company's generator at the apply, and
    // NUMERO_ORDEM_SERVICO_ORIGINAL with it; 0 and 2 keep the number the row holds.
    int modo_inclusao = 0;
    // Also writes the order's DAV mirror row in the same transaction.
    bool espelho_dav = false;
    // Item datasets (providers writing MOV_IT_ORDEM_SERVICO and its companions) applied after the
    // order in the same transaction; an inserted item takes the order's saved number.
    std::vector<db::ClientDataSet*> itens;
    // Rows whose digests are checked before and rewritten after the save besides the order's
    // (a closing window's changed items and their products), ahead of the order's in the list.
    std::vector<RegistroHash> hash_itens;
};

// The save of a `cdsordem_servico`-like dataset whose provider writes MOV_ORDEM_SERVICO (by key
// EMPRESA, NUMERO): posts the row, checks the row hashes of the order and its products, applies
// with the audit rows under the workshop order's screen, rewrites the hashes, writes the mirror
// when asked, and commits the main and audit connections; any refusal rolls both back and leaves
// the change pending (the database's message shown and logged). Nothing to save: true.
// `numero` (when given) gets the order's number as saved. For the save the provider's row hook is
// set aside (the save numbers the row and writes its audit itself): a window sets its values
// before posting.
bool grava_ordem_servico(db::Connection& banco, db::ClientDataSet& cdsordem_servico,
                         const GravacaoOrdemServico& opcoes = {}, int* numero = nullptr);

// The columns of the order row shown that the user changed and has not saved (the key aside), with
// their values: a print reads the row again, and these go back on it so that "Gravar" still
// writes them. The row is posted first.
using ValoresDigitados = std::vector<std::pair<std::string, db::Value>>;
ValoresDigitados valores_digitados(db::ClientDataSet& ds);
// Puts them back on the row read again (edit, set, post); nothing to put back leaves it alone.
void repoe_valores_digitados(db::ClientDataSet& ds, const ValoresDigitados& valores);

// The order's DAV printed today: DAV_IMPRESSO "2", DAV_IMPRESSO_DATA today and, for a print on
// the fiscal printer (`coo` > 0), NUMERO_SERIE_IMPRESSO_DAV and NUMERO_COO_IMPRESSO_DAV; saved as
// grava_ordem_servico does (hash, audit). False when the order does not exist or the save failed.
bool marca_dav_impresso(db::Connection& banco, int empresa, int numero, const QString& serie = {},
                        int coo = 0);

}  // namespace zx
