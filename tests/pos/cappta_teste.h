#pragma once
// The Cappta client simulator (tools/cappta_simulator) from a test: its state folder, the script
// of authentications, dialogues and errors the client plays, the journal of every call it took
// and the ledger of what became of each transaction. The library itself is loaded by the till by
// full path (biblioteca(), set as INI [TEF] Biblioteca_Cappta by aponta_ini()).

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace zx::test {

class SimuladorCappta {
public:
    // Creates the folder (emptied of an earlier script, journal and ledger) and points the
    // simulator at it (ZX_CAPPTA_SIM).
    explicit SimuladorCappta(QString pasta);

    static QString biblioteca();
    // Writes [TEF] Biblioteca_Cappta into the INI file at `arquivo_ini`.
    static void aponta_ini(const QString& arquivo_ini, const QString& caminho = biblioteca());

    const QString& pasta() const { return pasta_; }
    void ativa() const;

    // The codes the next authentications answer, in order (afterwards 0).
    void autenticacoes(const QList<int>& codigos);
    // The dialogue of the next operation started (payment, reprint or cancellation); operations
    // without one play the client's own: approved payments, reprints of the ledger's vouchers,
    // cancellations of approved transactions.
    void operacao(const QJsonArray& iteracoes);
    // The next call of `funcao` raises an error with this text.
    void erro(const QString& funcao, const QString& mensagem);
    // The password a cancellation without a scripted dialogue requires.
    void senha_administrativa(const QString& senha);

    // Iterations of a dialogue. `estado` -1: the kind's own (2 for the final ones, else 0).
    static QJsonObject aguardando();
    static QJsonObject pergunta(const QString& texto);
    static QJsonObject lista(const QString& cabecalho, const QJsonArray& itens);
    static QJsonObject item_lista(const QString& controle, const QString& bandeira,
                                  const QString& adquirente, double valor,
                                  const QString& data_hora);
    static QJsonObject recusada(const QString& motivo);
    static QJsonObject aprovada(const QString& cliente, const QString& loja,
                                const QString& reduzido = {});
    // The next-iteration call raises this error.
    static QJsonObject falha(const QString& mensagem);
    static QJsonObject com_estado(QJsonObject iteracao, int estado);

    // Every call: {"n", "funcao", "args", "retorno", "erro"?, "codigo"?, "tipo"?}.
    QList<QJsonObject> chamadas() const;
    QList<QJsonObject> chamadas(const QString& funcao) const;
    QStringList funcoes() const;
    // {"evento": "aprovada" | "recusada" | "confirmada" | "desfeita" | "interrompida" |
    //  "cancelada" | "reimpressa", "controle", "operacao", "valor", ...}.
    QList<QJsonObject> razao() const;
    QJsonObject roteiro() const;

private:
    QList<QJsonObject> linhas(const QString& nome) const;
    void grava_roteiro(const QJsonObject& roteiro) const;

    QString pasta_;
};

}  // namespace zx::test
