#pragma once
// A workstation whose fiscal printer is the simulator: the INI names the brand, the model and
// the simulator's libraries, and the printer layer loads them as a till does at start-up.

#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/uglobal.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/simulador_ecf_teste.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zx::test {

class ImpressoraSimuladaTeste {
public:
    ImpressoraSimuladaTeste(const QString& pasta, const QString& marca, const QString& modelo)
        : sim(pasta + QStringLiteral("/ecf"), marca, modelo) {
        ini_anterior_ = arquivo_ini;
        arquivo_ini = pasta + QStringLiteral("/zentorix.ini");
        ArquivoIni ini(arquivo_ini);
        const QString secao = QStringLiteral("Impressora_Fiscal");
        ini.grava(secao, QStringLiteral("Marca"), marca);
        ini.grava(secao, QStringLiteral("Modelo"), modelo);
        for (const char* nome : {"BEMAFI32", "BemaMFD", "Daruma32", "InterfaceEpson"}) {
            ini.grava(secao, QString::fromLatin1(nome),
                      SimuladorEcf::biblioteca(QString::fromLatin1(nome)));
        }
        EXPECT_TRUE(ecf::carrega_impressora_fiscal());
        // The serial the till's records carry, as its start-up reads it.
        EXPECT_TRUE(ecf::le_numero_serie_impressora_fiscal());
        numero_serie_autorizado = texto_retorno;
    }
    ~ImpressoraSimuladaTeste() {
        ecf::descarrega_impressora_fiscal();
        marca_impressora_fiscal.clear();
        modelo_impressora_fiscal.clear();
        numero_serie_autorizado.clear();
        arquivo_ini = ini_anterior_;
    }
    ImpressoraSimuladaTeste(const ImpressoraSimuladaTeste&) = delete;
    ImpressoraSimuladaTeste& operator=(const ImpressoraSimuladaTeste&) = delete;

    // The calls of the journal among `funcoes`, each as "name(arg|arg|...)", in call order.
    QStringList chamadas(const QStringList& funcoes) const {
        QStringList l;
        for (const QJsonObject& c : sim.diario()) {
            const QString f = c.value(QStringLiteral("funcao")).toString();
            if (!funcoes.contains(f)) {
                continue;
            }
            QStringList args;
            for (const QJsonValue& a : c.value(QStringLiteral("args")).toArray()) {
                args << (a.isString() ? a.toString() : QString::number(a.toDouble()));
            }
            l << f + QLatin1Char('(') + args.join(QLatin1Char('|')) + QLatin1Char(')');
        }
        return l;
    }

    SimuladorEcf sim;

private:
    QString ini_anterior_;
};

}  // namespace zx::test
