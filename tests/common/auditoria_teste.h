#pragma once
// A main database with an audit database beside it, set up as the audit trail, and one client
// dataset over a table of the test's own (made by `criaTabela`, before the dataset opens).

#include "common/historico.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "database/schema/primeira_empresa.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "support/database_fixture.h"

#include <memory>
#include <string>

namespace zx::test {

class AuditoriaTest : public DatabaseTest {
protected:
    // `sql`: the dataset's query; `preparaProvider` hooks the provider before the dataset opens.
    void abre(const std::string& tabela, const std::string& sql) {
        provider_ = std::make_unique<db::Provider>(db(), tabela);
        provider_->setSql(sql);
        preparaProvider(*provider_);
        ds_.setProvider(provider_.get());
        registra_tratamento_erro(ds_);
        ds_.open();
    }
    virtual void preparaProvider(db::Provider& p) { registra_historico_provider(p); }

    void SetUp() override {
        DatabaseTest::SetUp();
        auditoria_ = std::make_unique<TestDatabase>(schema::Banco::HistoricoSistema);
        historico_ = auditoria_->connect();
        schema::criaGeradorHistorico(*historico_, 1);
        configura_historico_sistema(historico_.get());
        empresa_atual = 1;
    }
    void TearDown() override {
        ds_.close();
        ds_.setProvider(nullptr);
        provider_.reset();
        configura_historico_sistema(nullptr);
        historico_.reset();
        auditoria_.reset();
        DatabaseTest::TearDown();
    }

    std::unique_ptr<TestDatabase> auditoria_;
    std::unique_ptr<db::Connection> historico_;
    std::unique_ptr<db::Provider> provider_;
    db::ClientDataSet ds_;
};

}  // namespace zx::test
