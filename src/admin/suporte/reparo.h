#pragma once
// How a repair of the support window runs, once for all of them: the question, the date range,
// the progress window with its one-per-cent rule, one transaction per main row (header before
// items; a refused row rolls back that row alone and the walk goes on), the final message. Rows
// of protected tables (those carrying HASH_MD5) that a repair changes get their row hashes
// refreshed inside the same transaction: a row whose hash was already broken gets "0" and 0.

#include <QDate>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
class Transaction;
class Value;
}  // namespace db

namespace admin::suporte {

class Tfrmsuporte;

inline const QString kFiltrandoDados = QStringLiteral("Filtrando os Dados. Aguarde...");
inline const QString kAtualizandoDados = QStringLiteral("Atualizando os Dados. Aguarde...");

// Step 1: the question in the "Confirmação" box; true on "Sim".
bool confirma_reparo(const QString& pergunta);

// Step 2: "Data Inicial" and "Data Final" typed into TfrmConsulta ("ftDate", length 0). An
// empty or invalid answer shows "Data Inicial não Informado ou Inválido. Verifique..." (or
// "Data Final ...") and gives nothing.
struct Periodo {
    QDate inicial;
    QDate final_;
};
std::optional<Periodo> pergunta_periodo(Tfrmsuporte& janela);
// One date through the same prompt with a length of its own (the hash items use 10); the
// caption is the support window's again afterwards.
std::optional<QDate> pergunta_data(Tfrmsuporte& janela, const QString& titulo, int tamanho,
                                   const QString& mensagem_invalida);

// A field of the current row set only when it differs, the row put in edit first: a row left as
// it was is not rewritten (nor its hash). A number is compared as stored, rounded to `casas`
// places when given.
void define_campo(db::ClientDataSet& ds, std::string_view campo, const db::Value& valor);
void define_campo(db::ClientDataSet& ds, std::string_view campo, double valor, int casas = -1);

// The company's PIS and COFINS rates (in per cent) for the repairs that recompute them; nothing
// once "Alíquota do PIS não Configurado no Sistema. Verifique..." (or COFINS) was shown.
struct AliquotasPisCofins {
    double pis;
    double cofins;
};
std::optional<AliquotasPisCofins> aliquotas_pis_cofins_empresa();

// Steps 3, 5 and 6: the progress window from 0 to `total` with `texto`; passo() counts a row
// and, past one per cent, moves the bar with "Atualizando os Dados. Aguarde..."; the window
// ends when this goes out of scope.
class BarraReparo {
public:
    explicit BarraReparo(int total, const QString& texto = kFiltrandoDados);
    ~BarraReparo();
    BarraReparo(const BarraReparo&) = delete;
    BarraReparo& operator=(const BarraReparo&) = delete;
    void passo();
    int total() const { return total_; }
    // The count learnt once the work is known (a sheet loaded): the bar starts again from 0.
    void define_total(int total);

private:
    int total_;
    int contador_ = 0;
    QString texto_;
};

// The repairs that close in the progress window itself: the full bar with "Atualização
// Concluída com Sucesso." for three seconds, then the window ends (no message box).
void conclui_barra_reparo();

// Step 4: the pending changes of these datasets (in order: header before items; those without
// changes skipped) applied in one transaction of their own on the main connection (read
// committed). A refused row shows the server's message, logs it under the dataset's table
// (grava_log_erro_tabela) and rolls the whole row back, its changes dropped. True when
// committed. The changed rows of protected tables get their hashes refreshed before the commit.
bool aplica_linha(std::initializer_list<db::ClientDataSet*> datasets);

// The rows of a selection on the main connection, read whole before any is rewritten: in
// `transacao` when given, else in a transaction of the statement's own.
using LinhasReparo = std::vector<std::vector<db::Value>>;
using ParametrosReparo = std::vector<std::pair<std::string, db::Value>>;
LinhasReparo le_linhas_reparo(db::Transaction* transacao, const std::string& sql,
                              const ParametrosReparo& parametros = {});

// The bare-statement variant: a repair's statements in one transaction, rolled back whole on
// any error (the error is re-thrown with the row named by `linha`). Rows of protected tables
// are named with protege() before their statement runs and get their hashes on confirma().
class TransacaoReparo {
public:
    TransacaoReparo();
    ~TransacaoReparo();  // rolls back unless confirmed
    TransacaoReparo(const TransacaoReparo&) = delete;
    TransacaoReparo& operator=(const TransacaoReparo&) = delete;

    db::Transaction& transacao();
    // Runs one statement with :NAME parameters in the repair's transaction; on error rolls back
    // and throws the system's message naming `linha` (e.g. "Pessoa 12").
    void executa(const std::string& sql,
                 const std::vector<std::pair<std::string, db::Value>>& parametros,
                 const QString& linha = {});
    // A selection read whole in the repair's transaction (it sees what the repair wrote).
    LinhasReparo seleciona(const std::string& sql, const ParametrosReparo& parametros = {});
    // A protected row about to change: listed and checked now, its hash written on confirma().
    // Rows of tables without HASH_MD5 are ignored.
    void protege(const QString& tabela, const std::vector<std::pair<QString, QString>>& chaves);
    void confirma();

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

// True when the table carries the row hash (HASH_MD5), read once per run from the metadata.
bool tabela_protegida(db::Connection& banco, const QString& tabela);

}  // namespace admin::suporte
}  // namespace zx
