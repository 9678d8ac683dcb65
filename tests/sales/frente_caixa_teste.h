#pragma once
// A till beside the server: the template databases of the data module, and a copy of the
// template till database attached to the cash-register data module, company 1, till 7.

#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "support/consultas.h"
#include "support/janela_teste.h"

#include <QStringList>

#include <atomic>
#include <filesystem>
#include <string>

namespace zx::test {

class FrenteCaixaVendaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        static std::atomic<int> n{0};
        caixa_ = tempDir() + "/frente_caixa_venda_" + std::to_string(++n) + ".fdb";
        std::filesystem::copy_file((pastaModelo() + QStringLiteral("/FRENTE_CAIXA.FDB")).toStdString(), caixa_);
        dm_frente_caixa = new Tdm_frente_caixa;
        dm_frente_caixa->Firebird.setParams(paramsFor(caixa_));
        dm_frente_caixa->Firebird.connect();
        numero_caixa = QStringLiteral("007");
        executaCaixa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (1, 'LOJA DO CAIXA')");
    }
    // The code the server's catalogue gives the till's coupon screen, under which the till's
    // windows work (its own database keeps no catalogue).
    int telaCupomFiscal() {
        return linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_cupom_fiscal'"))
            .value(0)
            .toInt();
    }
    void TearDown() override {
        delete dm_frente_caixa;
        dm_frente_caixa = nullptr;
        numero_caixa.clear();
        erro_gravacao = false;
        std::error_code ec;
        std::filesystem::remove(caixa_, ec);
        JanelaTest::TearDown();
    }
    void executaCaixa(const std::string& sql) {
        db::Statement st(dm_frente_caixa->Firebird, sql);
        st.execute();
    }
    // Rows of a query on the till database, columns joined by '|'.
    QStringList linhasCaixa(const QString& sql) { return linhas_consulta(dm_frente_caixa->Firebird, sql); }

    std::string caixa_;
};

}  // namespace zx::test
