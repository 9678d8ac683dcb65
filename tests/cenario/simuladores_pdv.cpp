/*
 * Pairs a fiscal printer simulator with a TEF responder in each till's own folder and passes the
 * till's number and folder to its workstation through the environment. A std::exception while the
 * tills are being built ends the loop and leaves its text in erro(); the tills finished before it
 * stay in caixas(), so erro() is to be read first.
 */
#include "cenario/simuladores_pdv.h"

#include "cenario/estacao_pdv.h"
#include "pos/responder_tef_teste.h"
#include "pos/simulador_ecf_teste.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <exception>

namespace zx::test::cenario {

// Compares whole roles without trimming spaces: "nota,pdv" sells, "nota, pdv" does not.
bool vendeNoBalcao(const QString& papeis) {
    return papeis.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(QStringLiteral("pdv"));
}

SimuladoresPdv::SimuladoresPdv(const QString& pasta, const QStringList& estacoes, int cartoes, bool duraveis) {
    QJsonArray aprovadas;
    for (int n = 0; n < cartoes; ++n) {
        // The amount the till asked for (no "valor" of its own).
        aprovadas.append(QJsonObject{{QStringLiteral("tipo"), QStringLiteral("aprovada")},
                                     {QStringLiteral("linhas"), QJsonArray{QStringLiteral("VIA CLIENTE"),
                                                                           QStringLiteral("CARTAO CREDITO")}}});
    }
    try {
        for (int i = 0; i < estacoes.size(); ++i) {
            if (!vendeNoBalcao(estacoes[i])) {
                continue;
            }
            Caixa c;
            // The index in the full list, not in caixas_, where skipped workstations have no
            // entry; ambiente searches by it.
            c.estacao = i;
            c.numero = numeroCaixa(i);
            c.pasta = pasta + QStringLiteral("/caixa_") + c.numero;
            QDir().mkpath(c.pasta);
            c.ecf = std::make_unique<SimuladorEcf>(c.pasta + QStringLiteral("/ecf"), kMarcaEcf, kModeloEcf);
            c.ecf->configura(QJsonObject{
                {QStringLiteral("aliquotas"), QJsonArray{QStringLiteral("T1800"), QStringLiteral("S0500")}}});
            c.ecf->duravel(duraveis);
            c.tef = std::make_unique<ResponderTef>(QStringLiteral("Cielo"), c.pasta + QStringLiteral("/req"),
                                                   c.pasta + QStringLiteral("/resp"),
                                                   QJsonObject{{QStringLiteral("CRT"), aprovadas}});
            caixas_.push_back(std::move(c));
        }
    } catch (const std::exception& e) {
        erro_ = QString::fromLocal8Bit(e.what());
    }
}

// Defined here, where both simulator types are complete: the header only declares them, and
// unique_ptr cannot delete an incomplete type.
SimuladoresPdv::~SimuladoresPdv() = default;

void SimuladoresPdv::ambiente(int estacao, QProcessEnvironment& env) const {
    for (const Caixa& c : caixas_) {
        if (c.estacao == estacao) {
            // Number and folder joined by a bar, as in "001|/tmp/dia/caixa_001". A workstation
            // without a till leaves the environment unchanged.
            env.insert(QString::fromLatin1(kAmbienteCaixa), c.numero + QLatin1Char('|') + c.pasta);
        }
    }
}

}  // namespace zx::test::cenario
