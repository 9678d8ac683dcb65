#pragma once
// The TEF manager of tools/tef_responder running as a child process on a test's own request and
// reply folders: it answers the till's exchange files as a scenario says and keeps a ledger of
// every request and transaction (README.md beside it describes both). Stopped by its PID when the
// object goes.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QProcess;

namespace zx::test {

class ResponderTef {
public:
    // perfil "Cielo" or "Convcard"; the two folders must differ and are created when missing.
    // The scenario is written before the child starts, so its first request already has it.
    ResponderTef(const QString& perfil, const QString& pasta_requisicao,
                 const QString& pasta_resposta, const QJsonObject& cenario = {});
    ~ResponderTef();
    ResponderTef(const ResponderTef&) = delete;
    ResponderTef& operator=(const ResponderTef&) = delete;

    // Replaces the whole scenario (answer queues by request kind: "ATV", "CRT", "CHQ", "CNF",
    // "NCN"), once the responder is between requests (see aguarda_vez). Write it before the
    // request that uses it.
    void cenario(const QJsonObject& cenario);
    // Adds one answer at the end of a kind's queue.
    void acrescenta(const QString& operacao, const QJsonObject& resposta);
    // What is left of the queues.
    QJsonObject cenario() const;

    // The ledger's lines, in order; those of one event ("requisicao", "aprovada", "confirmada",
    // "desfeita", "negada", ...); the requests taken of one kind (all when empty).
    QList<QJsonObject> livro() const;
    QList<QJsonObject> eventos(const QString& evento) const;
    QList<QJsonObject> requisicoes(const QString& operacao = {}) const;
    // Each approved transaction as its last ledger line says: "situacao" ("pendente",
    // "confirmada", "desfeita", "conflito"), "confirmacoes", "desfazimentos", "valor", "nsu", ...
    QList<QJsonObject> transacoes() const;
    // Polls the ledger until the condition holds, up to a bound generous for a busy machine.
    bool aguarda(const std::function<bool(const QList<QJsonObject>&)>& condicao) const;
    // Waits (same bound) until the responder has nothing in hand: the request in the folder
    // taken and answered, or left there unanswered by the scenario, or it waits on the till (a
    // stale reply to be deleted) or on a trigger not yet released. A test's injected pause calls
    // it, so each of the layer's looks finds what the manager has written by then.
    bool aguarda_vez() const;

    // A trigger named in an answer's "status_apos": the status file appears only once the file
    // exists. libera() creates it.
    QString gatilho(const QString& nome) const;
    void libera(const QString& nome) const;

    QString arquivo_cenario() const;
    QString arquivo_livro() const;
    qint64 pid() const;
    // Kills the child and waits for it to be gone; the ledger stays readable.
    void para();
    // What the child wrote to its standard error, for failure reports.
    QString erros() const;

private:
    bool em_repouso() const;

    QString perfil_;
    QString pasta_requisicao_;
    QTemporaryDir pasta_;
    std::unique_ptr<QProcess> processo_;
};

}  // namespace zx::test
