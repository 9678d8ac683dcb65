#pragma once
// The till with its fiscal printer (impressora_fiscal_teste.h) as the vouchers, readings and
// cheques need it: its own configuration row (till 7), the program's folder in the test's
// folder, the sale's till, year and sequence, and a clock that reads 15 March 2024 unless a case
// moves it.

#include "app/sessao.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "pos/impressora_fiscal_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zx::test {

class ImpressoraEcfCaixaTest : public ImpressoraFiscalTest {
protected:
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        programa_anterior_ = diretorio_programa;
        diretorio_programa = pasta_;
        ano_atual = 2024;
        numero_documento = 15;
        hoje_ = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
        relogio = [this] { return hoje_; };
        executaCaixa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
        carrega_dados_sessao_frente_caixa();
    }
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        diretorio_programa = programa_anterior_;
        falha_conexao_servidor = modo_off_line = false;
        ano_atual = numero_documento = 0;
        ImpressoraFiscalTest::TearDown();
    }

    // A fresh simulator of that printer (and the Bematech type it reports), loaded as the till's
    // start-up loads it, with the messages shown so far forgotten.
    SimuladorEcf& impressora(const QString& marca, const QString& modelo, int tipo_bematech = 0) {
        EXPECT_TRUE(conecta(marca, modelo)) << mensagens().join(QLatin1Char('\n')).toStdString();
        if (tipo_bematech) {
            simulador_->configura(QJsonObject{{"tipo_bematech", tipo_bematech}});
        }
        mensagens();
        return *simulador_;
    }

    // The first argument (or another) of every call of that function, in call order.
    QStringList textos(const QString& funcao, int argumento = 0) const {
        QStringList t;
        for (const QJsonObject& c : simulador_->chamadas(funcao)) {
            t << c.value(QStringLiteral("args")).toArray().at(argumento).toString();
        }
        return t;
    }
    // Columns of the till's company row and of its own row, reread as the session reads them.
    void empresaCaixa(const std::string& set) {
        executaCaixa("UPDATE CAD_EMPRESA SET " + set + " WHERE CADASTRO = 1");
        carrega_dados_sessao_frente_caixa();
    }
    void caixa(const std::string& set) {
        executaCaixa("UPDATE CAD_FRENTE_CAIXA SET " + set + " WHERE EMPRESA = 1 AND CADASTRO = 7");
        carrega_dados_sessao_frente_caixa();
    }

    // A coupon of one item paid with that form, closed on the printer as a linked voucher needs
    // it; the journal then starts again. Its COO.
    QString cupomPago(const QString& forma, double valor) {
        ecf::abre_cupom_fiscal();
        ecf::vende_item_cupom_fiscal(1, {}, QStringLiteral("ITEM"), QStringLiteral("UN"),
                                     QStringLiteral("Produto"), QStringLiteral("000"), 1, valor, 0,
                                     18);
        ecf::inicia_fechamento_cupom_fiscal(0, 0);
        ecf::efetua_forma_pagamento_cupom_fiscal(forma, 1, valor);
        ecf::termina_fechamento_cupom_fiscal({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0, 0, 0,
                                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        QString coo;
        ecf::le_numero_cupom_impressora_fiscal(coo);
        EXPECT_FALSE(erro_impressora_fiscal) << mensagens().join(QLatin1Char('\n')).toStdString();
        simulador().limpa_diario();
        return coo.trimmed();
    }

    QDateTime hoje_;

private:
    QString programa_anterior_;
};

}  // namespace zx::test
