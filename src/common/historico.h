#pragma once
// The audit trail: one HISTORICO_SISTEMA row in the audit database per insertion, change or
// deletion, listing the fields as lines "[FIELD] = [value]".

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
class DeltaRecord;
class Field;
class Provider;
class Value;
}  // namespace db

constexpr int kMaximoLinhasHistorico = 999;
// Line n at position n (1 to 999).
inline std::array<QString, kMaximoLinhasHistorico + 1> linhas_historico;
inline int contador_linhas_historico = 0;

// The seven lists a document window fills, one entry per item added, changed or removed.
struct ItensAlterados {
    QStringList seq, produto, quantidade, valor, natureza, status, operacao;
};

void limpa_linhas_historico();
void registra_linha_historico(int linha, const QString& campo, const QString& valor);
// "[NOME]" right-aligned in 33 characters, " = [", the value, "]".
QString linha_historico(const QString& campo, const QString& valor);
// A field's value as the audit writes it (Brazilian formats: 1,5 and 14/12/2026).
QString texto_valor_campo(const db::Field& campo, const db::Value& valor);

void monta_historico_alteracoes(const db::DeltaRecord& registro);
// Queues an audit row (tipo: 0 change, 1 insertion, 2 deletion) in cdshistorico_sistema.
void grava_historico_sistema(const QString& tabela, int tipo);
void grava_historico_sistema_itens(const QString& tabela, int tipo, const ItensAlterados& itens);
// " AND TEXTO LIKE ..." for every key field of the current record.
QString monta_filtro_historico_registro(db::ClientDataSet& dataset);

// The audit rows waiting to be applied, on the audit database given here at start-up.
void configura_historico_sistema(db::Connection* historico);
db::Connection* conexao_historico_sistema();
db::ClientDataSet& cdshistorico_sistema();
// Drops the audit rows not yet applied; nothing to do (and nothing thrown) when the audit
// database is not set up or its rows were never opened.
void descarta_historico_pendente();

// The usual provider hooks: every row applied gets its audit row, under the provider's name.
// With `tomaChave`, an insertion for which it answers true takes its key field from the
// table's generator first (the code shown was only a peek), and the audit lists that key.
void registra_historico_provider(db::Provider& provider, std::function<bool()> tomaChave = {},
                                 const QString& campoChave = QStringLiteral("CADASTRO"));

}  // namespace zx
