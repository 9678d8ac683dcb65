/*
 * Drives the simulator through JSON files in one folder and reads back what it leaves there.
 * Settings go out by read-modify-write: le() loads the object, one or more keys change, and
 * grava() replaces the file, so keys set earlier survive. Results come back through diario(),
 * which chamadas() filters by function name. The folder reaches the simulator through a
 * process-wide environment variable, so with several instances the last one activated wins.
 */
#include "pos/simulador_ecf_teste.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include "platform/os/biblioteca_fornecedor.h"

namespace zx::test {

SimuladorEcf::SimuladorEcf(QString pasta, QString marca, QString modelo)
    : pasta_(std::move(pasta)), marca_(marca.toUpper()) {
    // grava() cannot create a missing folder and reports no error, so this must come first.
    QDir().mkpath(pasta_);
    QJsonObject impressora = le("impressora.json");
    impressora["marca"] = marca;
    impressora["modelo"] = modelo;
    grava("impressora.json", impressora);
    ativa();
}

QString SimuladorEcf::biblioteca(const QString& nome) {
    return QStringLiteral(ZX_ECF_SIMULADOR_DIR) + "/" + nome + ".so";
}

QString SimuladorEcf::biblioteca_da_marca(const QString& marca) {
    const QString m = marca.toUpper();
    // Any other brand falls to BEMAFI32; "epson" is upper-cased and gives InterfaceEpson.
    return biblioteca(m == "DARUMA" ? "Daruma32" : m == "EPSON" ? "InterfaceEpson" : "BEMAFI32");
}

void SimuladorEcf::ativa() const {
    qputenv("ZX_ECF_SIM", QFile::encodeName(pasta_));
}

void SimuladorEcf::configura(const QJsonObject& campos) {
    QJsonObject impressora = le("impressora.json");
    for (auto it = campos.begin(); it != campos.end(); ++it) {
        impressora[it.key()] = it.value();
    }
    grava("impressora.json", impressora);
}

void SimuladorEcf::falha(const QJsonObject& falha) {
    QJsonObject c = controle();
    // An absent key gives an empty array. toArray() returns a copy, so the longer array must be
    // stored back under the key.
    QJsonArray falhas = c["falhas"].toArray();
    falhas.append(falha);
    c["falhas"] = falhas;
    grava("controle.json", c);
}

void SimuladorEcf::define_relogio(const QDateTime& relogio) {
    QJsonObject c = controle();
    c["relogio"] = relogio.toString("yyyy-MM-ddTHH:mm:ss");
    grava("controle.json", c);
}

void SimuladorEcf::morre_apos(int n) {
    QJsonObject c = controle();
    c["morre_apos_comando"] = n;
    grava("controle.json", c);
}

void SimuladorEcf::duravel(bool sim) {
    QJsonObject c = controle();
    c["duravel"] = sim;
    grava("controle.json", c);
}

QList<QJsonObject> SimuladorEcf::diario() const {
    QList<QJsonObject> linhas;
    QFile f(pasta_ + "/diario.jsonl");
    // No journal yet, or one just cleared, reads as no calls.
    if (!f.open(QIODevice::ReadOnly)) {
        return linhas;
    }
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine().trimmed();
        if (!linha.isEmpty()) {
            // A line that does not parse still counts, as an empty object.
            linhas.append(QJsonDocument::fromJson(linha).object());
        }
    }
    return linhas;
}

QList<QJsonObject> SimuladorEcf::chamadas(const QString& funcao) const {
    QList<QJsonObject> r;
    for (const QJsonObject& l : diario()) {
        if (l["funcao"].toString() == funcao) {
            r.append(l);
        }
    }
    return r;
}

QJsonObject SimuladorEcf::estado() const {
    return le("estado.json");
}

QJsonObject SimuladorEcf::controle() const {
    return le("controle.json");
}

void SimuladorEcf::limpa_diario() {
    QFile::remove(pasta_ + "/diario.jsonl");
}

QJsonObject SimuladorEcf::reducao_z() {
    // Another instance may have redirected the variable since the constructor ran.
    ativa();
    os::BibliotecaFornecedor biblioteca;
    if (!biblioteca.carrega(biblioteca_da_marca(marca_))) {
        return {};
    }
    auto* reducao = biblioteca.rotina_de<int()>("ZxSim_ReducaoZ");
    if (!reducao) {
        return {};
    }
    reducao();
    // The routine's return value is not used; the result is read from the journal, where earlier
    // reductions may remain, hence the last entry.
    const QList<QJsonObject> linhas = chamadas("ZxSim_ReducaoZ");
    return linhas.isEmpty() ? QJsonObject() : linhas.last()["reducao"].toObject();
}

QJsonObject SimuladorEcf::le(const QString& nome) const {
    QFile f(pasta_ + "/" + nome);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(f.readAll()).object();
}

void SimuladorEcf::grava(const QString& nome, const QJsonObject& objeto) const {
    // Whole or not at all: the simulator reads these files on every call.
    QSaveFile f(pasta_ + "/" + nome);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(objeto).toJson(QJsonDocument::Indented));
        // Without commit() the new content is discarded and the old file stays.
        f.commit();
    }
}

}  // namespace zx::test
