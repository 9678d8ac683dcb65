#pragma once
// The error log erros.log: one entry per unexpected error, refused dataset update or failed
// fiscal-printer function, for support staff. Writing it never raises.

#include <QString>

#include <functional>

namespace zx {
namespace db {
class ClientDataSet;
class Statement;
}  // namespace db

// The file the next entry goes to: the server data folder's erros.log (a till's database lives
// there too), else none (empty) when that folder cannot be reached from here.
QString caminho_log_erro();

void grava_log_erro(const QString& mensagem);
void grava_log_erro_ecf(const QString& funcao, const QString& mensagem);
void grava_log_erro_tabela(db::ClientDataSet* dataset, const QString& tabela, const QString& mensagem);

// A closing window's clean-up: a failure there (a dropped connection, say) goes to the log and
// the window still closes, since the clean-up runs where nothing may throw.
void limpa_sem_falha(const std::function<void()>& limpeza) noexcept;

// Shows a refused update; a concurrent change releases the record lock as well.
void trata_erro_atualizacao(const QString& mensagem);

// The statement holding the edited record's lock (SELECT ... WITH LOCK), kept by the data
// module; closing it ends the lock.
inline db::Statement* qryregistro = nullptr;
void libera_bloqueio_registro();

QString busca_nome_computador();

}  // namespace zx
