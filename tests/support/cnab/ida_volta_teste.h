#pragma once
// The steps a round trip of bank files takes: the remittance written and read by the independent
// reader, taken by the bank simulator, a day of the bank's answered as a return file and read
// back through the registry. A step that goes wrong fails the test: run each under
// ASSERT_NO_FATAL_FAILURE.

#include "finance/boletos/gbCobranca.h"
#include "support/cnab/programas_cnab.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace zx::test {

// The collection's remittance written to its NomeArquivo; a refusal fails the test.
inline void gera_remessa_teste(TgbCobranca& cobranca) {
    try {
        ASSERT_TRUE(cobranca.GeraArquivoRemessa());
    } catch (const ErroBoleto& e) {
        FAIL() << e.mensagem().toStdString();
    }
}

// What the independent reader makes of a bank file ("remessa" or "retorno" of a layout).
inline void le_arquivo_cnab(const QString& banco, const QString& layout, const QString& arquivo,
                            const QString& caminho, QJsonObject& lido) {
    const SaidaPrograma saida =
        roda_python("tests/support/cnab/leitor_cnab.py",
                    {QStringLiteral("--banco"), banco, QStringLiteral("--layout"), layout,
                     QStringLiteral("--arquivo"), arquivo, caminho});
    ASSERT_EQ(saida.codigo, 0) << saida.erros.toStdString();
    lido = QJsonDocument::fromJson(saida.saida).object();
}

// The simulator takes the remittance into its state folder; `aceitos` counts the titles taken.
inline void simulador_aceita(const QString& banco, const QString& estado, const QString& remessa,
                             qsizetype& aceitos) {
    const SaidaPrograma saida = roda_python("tools/bank_simulator/simulador_banco.py",
                                            {QStringLiteral("remessa"), QStringLiteral("--banco"),
                                             banco, QStringLiteral("--estado"), estado, remessa});
    ASSERT_EQ(saida.codigo, 0) << saida.erros.toStdString();
    aceitos = QJsonDocument::fromJson(saida.saida)
                  .object()
                  .value(QStringLiteral("aceitos"))
                  .toArray()
                  .size();
}

// The simulator answers the scenario (kept beside the return as JSON) with the return file.
inline void simulador_responde(const QString& banco, const QString& layout, const QString& estado,
                               const QJsonObject& cenario, const QString& retorno) {
    const QString arquivo_cenario = retorno + QStringLiteral(".cenario.json");
    {
        QFile f(arquivo_cenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_GT(f.write(QJsonDocument(cenario).toJson()), 0);
    }
    const SaidaPrograma saida =
        roda_python("tools/bank_simulator/simulador_banco.py",
                    {QStringLiteral("retorno"), QStringLiteral("--banco"), banco,
                     QStringLiteral("--layout"), layout, QStringLiteral("--estado"), estado,
                     QStringLiteral("--cenario"), arquivo_cenario, retorno});
    ASSERT_EQ(saida.codigo, 0) << saida.erros.toStdString();
}

// The return file read through the registry into `lida`; a refusal fails the test.
inline void le_retorno_teste(TgbCobranca& lida, const QString& banco, const QString& retorno) {
    lida.NomeArquivo = retorno;
    try {
        ASSERT_TRUE(lida.LerRetorno(banco, linhas_arquivo_banco(retorno)));
    } catch (const ErroBoleto& e) {
        FAIL() << e.mensagem().toStdString();
    }
}

// The bank's day most round trips play, in file number 8 of 13/03/2025: the first title paid late
// on 12/03 with 1.50 of interest, the second paid on 11/03, each charged 2.35, and the third
// refused for `motivo`. With `credito` each payment is credited the day after it.
inline QJsonObject dia_do_banco(const QString& primeiro, const QString& segundo,
                                const QString& terceiro, const QString& motivo, bool credito) {
    QJsonObject pago1{{QStringLiteral("nosso_numero"), primeiro},
                      {QStringLiteral("data"), QStringLiteral("12/03/2025")},
                      {QStringLiteral("juros"), QStringLiteral("1.50")},
                      {QStringLiteral("tarifa"), QStringLiteral("2.35")}};
    QJsonObject pago2{{QStringLiteral("nosso_numero"), segundo},
                      {QStringLiteral("data"), QStringLiteral("11/03/2025")},
                      {QStringLiteral("tarifa"), QStringLiteral("2.35")}};
    if (credito) {
        pago1.insert(QStringLiteral("credito"), QStringLiteral("13/03/2025"));
        pago2.insert(QStringLiteral("credito"), QStringLiteral("12/03/2025"));
    }
    return {{QStringLiteral("data"), QStringLiteral("13/03/2025")},
            {QStringLiteral("numero"), 8},
            {QStringLiteral("liquidar"), QJsonArray{pago1, pago2}},
            {QStringLiteral("recusar"),
             QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), terceiro},
                                    {QStringLiteral("motivo"), motivo}}}}};
}

}  // namespace zx::test
