#pragma once
// A till (company 1, till 7) whose workstation settings point at the printer simulator's
// libraries: each case picks a brand and model, gets a simulator folder of its own and loads
// the layer as the start-up does. The clock reads 15 March 2024 unless a case moves it.

#include "app/sessao.h"
#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/simulador_ecf_teste.h"
#include "sales/frente_caixa_teste.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <atomic>
#include <memory>

namespace zx::test {

class ImpressoraEcfCaixaTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        static std::atomic<int> n{0};
        pasta_ = QString::fromStdString(tempDir()) + QStringLiteral("/ecf_caixa_%1").arg(++n);
        QDir(pasta_).removeRecursively();
        QDir().mkpath(pasta_);
        ini_anterior_ = arquivo_ini;
        arquivo_ini = pasta_ + QStringLiteral("/zentorix.ini");
        programa_anterior_ = diretorio_programa;
        diretorio_programa = pasta_;
        usa_impressora_fiscal = QStringLiteral("Sim");
        empresa_atual = 1;
        ano_atual = 2024;
        numero_documento = 15;
        hoje_ = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
        relogio = [this] { return hoje_; };
        executaCaixa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
        carrega_dados_sessao_frente_caixa();
    }
    void TearDown() override {
        ecf::descarrega_impressora_fiscal();
        simulador_.reset();
        relogio = [] { return QDateTime::currentDateTime(); };
        arquivo_ini = ini_anterior_;
        diretorio_programa = programa_anterior_;
        usa_impressora_fiscal.clear();
        marca_impressora_fiscal.clear();
        modelo_impressora_fiscal.clear();
        erro_impressora_fiscal = confirmado = false;
        falha_conexao_servidor = modo_off_line = false;
        ano_atual = numero_documento = 0;
        qunsetenv("ZX_ECF_SIM");
        FrenteCaixaVendaTest::TearDown();
    }

    // A fresh simulator of that printer, the settings pointing at its libraries, the layer
    // loaded, and the journal and the messages emptied.
    SimuladorEcf& impressora(const QString& marca, const QString& modelo, int tipo_bematech = 0) {
        ecf::descarrega_impressora_fiscal();
        static std::atomic<int> n{0};
        simulador_ = std::make_unique<SimuladorEcf>(pasta_ + QStringLiteral("/sim_%1").arg(++n),
                                                    marca, modelo);
        if (tipo_bematech) {
            simulador_->configura(QJsonObject{{"tipo_bematech", tipo_bematech}});
        }
        ArquivoIni ini(arquivo_ini);
        const QString secao = QStringLiteral("Impressora_Fiscal");
        ini.grava(secao, QStringLiteral("Marca"), marca);
        ini.grava(secao, QStringLiteral("Modelo"), modelo);
        for (const char* nome : {"BEMAFI32", "BemaMFD", "Daruma32", "InterfaceEpson", "BemaDP32"}) {
            ini.grava(secao, QString::fromLatin1(nome),
                      SimuladorEcf::biblioteca(QString::fromLatin1(nome)));
        }
        EXPECT_TRUE(ecf::carrega_impressora_fiscal())
            << mensagens().join(QLatin1Char('\n')).toStdString();
        carrega_dados_sessao_frente_caixa();
        simulador_->limpa_diario();
        mensagens();
        return *simulador_;
    }
    SimuladorEcf& simulador() { return *simulador_; }

    // The first argument of every call of that function, in call order.
    QStringList textos(const QString& funcao, int argumento = 0) const {
        QStringList t;
        for (const QJsonObject& c : simulador_->chamadas(funcao)) {
            t << c.value(QStringLiteral("args")).toArray().at(argumento).toString();
        }
        return t;
    }
    QStringList funcoes() const {
        QStringList f;
        for (const QJsonObject& c : simulador_->diario()) {
            f << c.value(QStringLiteral("funcao")).toString();
        }
        return f;
    }
    void empresaCaixa(const std::string& set) {
        executaCaixa("UPDATE CAD_EMPRESA SET " + set + " WHERE CADASTRO = 1");
        carrega_dados_sessao_frente_caixa();
    }
    void caixa(const std::string& set) {
        executaCaixa("UPDATE CAD_FRENTE_CAIXA SET " + set + " WHERE EMPRESA = 1 AND CADASTRO = 7");
        carrega_dados_sessao_frente_caixa();
    }

    QString pasta_;
    QDateTime hoje_;
    std::unique_ptr<SimuladorEcf> simulador_;

private:
    QString ini_anterior_;
    QString programa_anterior_;
};

}  // namespace zx::test
