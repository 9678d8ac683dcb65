#pragma once
// A till with its fiscal printer: the printer simulator of one brand and model in a folder of
// the test's own, the workstation settings pointing at the simulator's libraries by full path,
// the till company row open, and the printer layer's state cleared between cases.

#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/simulador_ecf_teste.h"
#include "sales/frente_caixa_teste.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace zx::test {

class ImpressoraFiscalTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The printer of this brand and model, loaded as the till's start-up loads it (a fresh
    // simulator state each time). True when the libraries loaded.
    bool conecta(const QString& marca, const QString& modelo);
    SimuladorEcf& simulador() const { return *simulador_; }
    // One key of the workstation's [Impressora_Fiscal] settings.
    void configura(const QString& chave, const QString& valor);
    // The company's TIPO_TEF on the till database, reread as the session reads it.
    void defineTipoTef(const QString& tipo);
    // A till company column, reread as the session reads it.
    void defineEmpresa(const QString& coluna, const QString& valor);

    // What reached the printer since the last limpaDiario: the functions in call order.
    QStringList funcoes() const;
    // The arguments of the n-th call (from 0) of that function.
    QJsonArray argumentos(const QString& funcao, int n = 0) const;
    void limpaDiario();
    // The boxes shown since the case began (or since the last call), "kind: text".
    QStringList caixas();
    // The error log's text (WIN1252 read back), emptied by each call.
    QString logErros();

    std::unique_ptr<SimuladorEcf> simulador_;
    QString ini_anterior_;
    QString pasta_;
    QString pasta_simulador_;  // the folder of the simulator in use
};

}  // namespace zx::test
