/*
 * Scripts a simulated client library and reads back what it did, all through files in one folder.
 * Each scripting call loads roteiro.json, changes one key and writes the whole file again, so
 * calls add up in the order they are made. The static builders only assemble the iteration objects
 * that operacao() stores. The journal and the ledger are JSON lines, parsed afresh on every query,
 * so a result is a snapshot of that moment. The object holds nothing but the folder path.
 */
#include "pos/cappta_teste.h"

#include "common/arquivo_ini.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace zx::test {

SimuladorCappta::SimuladorCappta(QString pasta) : pasta_(std::move(pasta)) {
    QDir().mkpath(pasta_);
    // The setters merge into whatever roteiro.json holds, so an earlier script would have its
    // lists continued by this one. Removing a file that does not exist just returns false, so a
    // new folder passes through here too.
    for (const char* nome : {"roteiro.json", "chamadas.jsonl", "razao.jsonl"}) {
        QFile::remove(pasta_ + "/" + nome);
    }
    ativa();
}

QString SimuladorCappta::biblioteca() {
    return QStringLiteral(ZX_CAPPTA_SIMULADOR_DIR "/CapptaCliente.so");
}

void SimuladorCappta::aponta_ini(const QString& arquivo_ini, const QString& caminho) {
    ArquivoIni(arquivo_ini)
        .grava(QStringLiteral("TEF"), QStringLiteral("Biblioteca_Cappta"), caminho);
}

void SimuladorCappta::ativa() const {
    // The environment belongs to the process: with two simulators alive, the last one activated is
    // in effect, and calling ativa() again switches back.
    qputenv("ZX_CAPPTA_SIM", QFile::encodeName(pasta_));
}

void SimuladorCappta::autenticacoes(const QList<int>& codigos) {
    QJsonObject r = roteiro();
    // A missing key reads as an empty array, so the first call starts the list and later ones
    // extend it: {1} and then {2, 3} leave 1, 2, 3.
    QJsonArray lista = r["autenticacao"].toArray();
    for (int c : codigos) {
        lista.append(c);
    }
    r["autenticacao"] = lista;
    grava_roteiro(r);
}

void SimuladorCappta::operacao(const QJsonArray& iteracoes) {
    QJsonObject r = roteiro();
    QJsonArray lista = r["operacoes"].toArray();
    lista.append(QJsonObject{{"iteracoes", iteracoes}});
    r["operacoes"] = lista;
    grava_roteiro(r);
}

void SimuladorCappta::erro(const QString& funcao, const QString& mensagem) {
    QJsonObject r = roteiro();
    QJsonArray lista = r["erros"].toArray();
    lista.append(QJsonObject{{"funcao", funcao}, {"mensagem", mensagem}});
    r["erros"] = lista;
    grava_roteiro(r);
}

void SimuladorCappta::senha_administrativa(const QString& senha) {
    QJsonObject r = roteiro();
    // A single value, not a queue: a second call replaces the first.
    r["senha_administrativa"] = senha;
    grava_roteiro(r);
}

QJsonObject SimuladorCappta::aguardando() {
    return {{"tipo", "aguardando"}};
}

QJsonObject SimuladorCappta::pergunta(const QString& texto) {
    return {{"tipo", "pergunta"}, {"texto", texto}};
}

QJsonObject SimuladorCappta::lista(const QString& cabecalho, const QJsonArray& itens) {
    return {{"tipo", "lista"}, {"cabecalho", cabecalho}, {"itens", itens}};
}

QJsonObject SimuladorCappta::item_lista(const QString& controle, const QString& bandeira,
                                        const QString& adquirente, double valor,
                                        const QString& data_hora) {
    return {{"numero_controle", controle},
            {"bandeira", bandeira},
            {"adquirente", adquirente},
            {"valor", valor},
            {"data_hora", data_hora}};
}

QJsonObject SimuladorCappta::recusada(const QString& motivo) {
    return {{"tipo", "recusada"}, {"motivo", motivo}};
}

QJsonObject SimuladorCappta::aprovada(const QString& cliente, const QString& loja,
                                      const QString& reduzido) {
    return {{"tipo", "aprovada"}, {"cliente", cliente}, {"loja", loja}, {"reduzido", reduzido}};
}

QJsonObject SimuladorCappta::falha(const QString& mensagem) {
    return {{"tipo", "erro"}, {"mensagem", mensagem}};
}

QJsonObject SimuladorCappta::com_estado(QJsonObject iteracao, int estado) {
    // The iteration came by value, so the caller's object stays as it was; an "estado" already
    // there is overwritten.
    iteracao["estado"] = estado;
    return iteracao;
}

QList<QJsonObject> SimuladorCappta::chamadas() const {
    return linhas(QStringLiteral("chamadas.jsonl"));
}

QList<QJsonObject> SimuladorCappta::chamadas(const QString& funcao) const {
    QList<QJsonObject> r;
    for (const QJsonObject& l : chamadas()) {
        if (l["funcao"].toString() == funcao) {
            r.append(l);
        }
    }
    return r;
}

QStringList SimuladorCappta::funcoes() const {
    QStringList r;
    for (const QJsonObject& l : chamadas()) {
        r << l["funcao"].toString();
    }
    return r;
}

QList<QJsonObject> SimuladorCappta::razao() const {
    return linhas(QStringLiteral("razao.jsonl"));
}

QJsonObject SimuladorCappta::roteiro() const {
    QFile f(pasta_ + "/roteiro.json");
    // No script yet reads as an empty object, which is what the first setter builds on.
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(f.readAll()).object();
}

QList<QJsonObject> SimuladorCappta::linhas(const QString& nome) const {
    QList<QJsonObject> r;
    QFile f(pasta_ + "/" + nome);
    if (!f.open(QIODevice::ReadOnly)) {
        return r;
    }
    while (!f.atEnd()) {
        // Blank lines are dropped, but a line that does not parse as an object still counts, as an
        // empty one.
        const QByteArray linha = f.readLine().trimmed();
        if (!linha.isEmpty()) {
            r.append(QJsonDocument::fromJson(linha).object());
        }
    }
    return r;
}

void SimuladorCappta::grava_roteiro(const QJsonObject& roteiro) const {
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a reader
    // finds the old script or the new one, not half of it.
    QSaveFile f(pasta_ + "/roteiro.json");
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(roteiro).toJson(QJsonDocument::Compact));
        f.commit();
    }
}

}  // namespace zx::test
