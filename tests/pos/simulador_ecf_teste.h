#pragma once
// The fiscal printer simulator (tools/ecf_simulator) from a test: its state folder, the printer
// it plays, the faults to inject, its journal and fiscal memory read back, and the day's
// Reduction Z. The vendor libraries themselves are loaded by full path (biblioteca()).

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace zx::test {

class SimuladorEcf {
public:
    // Creates the folder, writes impressora.json with the brand and model, and points the
    // simulator at the folder (ZX_ECF_SIM). Files already in the folder are kept.
    SimuladorEcf(QString pasta, QString marca, QString modelo);

    // Absolute path of "BEMAFI32", "BemaMFD", "Daruma32", "InterfaceEpson" or "BemaDP32".
    static QString biblioteca(const QString& nome);
    // The brand's library ("BEMATECH", "DARUMA", "EPSON"), absolute.
    static QString biblioteca_da_marca(const QString& marca);

    const QString& pasta() const { return pasta_; }
    // ZX_ECF_SIM back to this folder (when a test switched to another simulator).
    void ativa() const;
    // More keys of impressora.json ("aliquotas", "numero_serie", "tipo_bematech"...).
    void configura(const QJsonObject& campos);

    // A fault for the next calls (see the contract of controle.json).
    void falha(const QJsonObject& falha);
    void define_relogio(const QDateTime& relogio);
    void morre_apos(int n);
    void duravel(bool sim);

    QList<QJsonObject> diario() const;
    QList<QJsonObject> chamadas(const QString& funcao) const;
    QJsonObject estado() const;
    QJsonObject controle() const;
    void limpa_diario();

    // Makes the day's Reduction Z through the brand's library; its "reducao" record (empty
    // when the library could not be called).
    QJsonObject reducao_z();

private:
    QJsonObject le(const QString& nome) const;
    void grava(const QString& nome, const QJsonObject& objeto) const;

    QString pasta_;
    QString marca_;
};

}  // namespace zx::test
