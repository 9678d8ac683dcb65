/*
 * Checks that the data module Tdm turns global settings into working connections to the main,
 * audit and report databases. The fixture gives a test its own server folder, publishes it through
 * diretorio_servidor, diretorio_linux and porta_servidor, and clears these globals afterwards.
 * DataModuleCreate reads the globals, so a test that changes one must do so before that call. One
 * test goes further and carries a row through Provider and ClientDataSet into the audit table.
 */
#include "app/sessao.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/provider.h"
#include "platform/db/credentials.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"
#include "support/janela_teste.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace zx {
namespace {

// A server data folder holding copies of the template databases, named the way the data
// module looks for them.
class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name is part of the folder name, as in servidor_OpensTheThreeConnections, so
        // tests do not open or delete one another's databases.
        pasta_ = test::tempDir() + "/servidor_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(pasta_);
        dados_ = std::make_unique<test::TestDatabase>(schema::Banco::Dados);
        historico_ = std::make_unique<test::TestDatabase>(schema::Banco::HistoricoSistema);
        // Renaming moves the file: the path that file() gave before no longer exists, and the
        // server folder holds the working database.
        std::filesystem::rename(dados_->file(), pasta_ + "/DADOS.FDB");
        std::filesystem::rename(historico_->file(), pasta_ + "/HISTORICO_SISTEMA.FDB");

        // The server test run reaches the same folder through its host; embedded runs open it
        // in process.
        if (auto server = test::testServer()) {
            // Keeps just the last part of pasta_ behind the host, so host H and folder servidor_X
            // give \\H\servidor_X.
            diretorio_servidor = QStringLiteral("\\\\%1\\%2")
                                     .arg(QString::fromStdString(server->host),
                                          QFileInfo(QString::fromStdString(pasta_)).fileName());
            // Must end in a slash, because the share path is appended directly to it. Together
            // with servidor_X it names pasta_ again.
            diretorio_linux = QString::fromStdString(test::tempDir()) + QLatin1Char('/');
            porta_servidor = QString::number(server->port);
            credenciais_ = test::tempDir() + "/database.conf";
            db::saveCredentials(credenciais_, {server->user, server->password});
            qputenv("ZX_DB_CREDENTIALS", QByteArray::fromStdString(credenciais_));
        } else {
            diretorio_servidor = QString::fromStdString(pasta_);
            diretorio_linux.clear();
            porta_servidor.clear();
        }
        modo_off_line = false;
    }

    // The settings are globals that outlive the test. An error flag left by the absent audit
    // database, or off-line mode left on, would otherwise leak into the next test.
    void TearDown() override {
        qunsetenv("ZX_DB_CREDENTIALS");
        diretorio_servidor.clear();
        diretorio_linux.clear();
        porta_servidor.clear();
        modo_off_line = false;
        falha_conexao_servidor = false;
        erro_conexao_servidor.clear();
    }

    std::string pasta_;
    // Stays empty in an embedded run, where no credentials file is written.
    std::string credenciais_;
    std::unique_ptr<test::TestDatabase> dados_;
    std::unique_ptr<test::TestDatabase> historico_;
};

TEST_F(DataModuleTest, OpensTheThreeConnections) {
    Tdm module;
    module.DataModuleCreate();
    // A failed set-up ends the test here with the module's own error text.
    ASSERT_FALSE(falha_conexao_servidor) << erro_conexao_servidor.toStdString();
    EXPECT_TRUE(module.Firebird.connected());
    EXPECT_TRUE(module.Historico_Sistema.connected());
    EXPECT_TRUE(module.Relatorios.connected());
    EXPECT_EQ(module.Firebird.params().charset, "WIN1252");
    // Reports use the same database as the main path, through a second connection.
    EXPECT_EQ(module.Firebird.params().database, module.Relatorios.params().database);
    EXPECT_NE(module.Historico_Sistema.params().database.find("HISTORICO_SISTEMA.FDB"),
              std::string::npos);
    EXPECT_FALSE(usuario_banco_base64.isEmpty());

    // The report path has its own long transaction; the main path is read committed, no wait.
    module.trgeral.start();
    // The transaction is handed over explicitly, so the query runs in trgeral and not in the
    // connection's default transaction.
    db::Statement st(module.Relatorios, "SELECT COUNT(*) FROM GENERATORS", &module.trgeral);
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.field(0).asInteger(), 1);
    EXPECT_FALSE(module.Firebird.defaultTransaction().options().wait);
    EXPECT_EQ(module.Firebird.defaultTransaction().options().isolation, db::Isolation::ReadCommitted);
}

// The program's own start-up, then a save as a window makes it: the row and its audit row land,
// and the audit trail lets go of the module's connection with it.
TEST_F(DataModuleTest, TheProgramsSetUpSavesWithItsAuditRow) {
    // The installation's databases: company 1 with its administrator.
    for (const char* nome : {"DADOS.FDB", "HISTORICO_SISTEMA.FDB"}) {
        // SetUp has already put files with these names in the folder, so the copy would fail
        // without overwrite_existing.
        std::filesystem::copy_file((test::pastaModelo() + QLatin1Char('/') + QLatin1String(nome)).toStdString(),
                                   pasta_ + "/" + nome, std::filesystem::copy_options::overwrite_existing);
    }
    {
        // The module lives in an inner block so that the last check of the test runs after it has
        // been destroyed.
        Tdm module;
        dm = &module;
        module.DataModuleCreate();
        ASSERT_FALSE(falha_conexao_servidor) << erro_conexao_servidor.toStdString();
        EXPECT_EQ(conexao_historico_sistema(), &module.Historico_Sistema);
        // Company and user must be set before inicia_sessao, which fills login_usuario from them:
        // user 1 gives ADMINISTRADOR.
        empresa_atual = 1;
        usuario_logado = 1;
        login_efetuado = true;
        inicia_sessao();
        EXPECT_EQ(login_usuario, QStringLiteral("ADMINISTRADOR"));

        db::Provider provider(module.Firebird, "CAD_UNIDADE_MEDIDA_PRODUTO");
        provider.setSql("SELECT * FROM CAD_UNIDADE_MEDIDA_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 'ZZ'");
        // Auditing is attached to the provider before the save, so the inserted row can leave its
        // audit row.
        registra_historico_provider(provider);
        db::ClientDataSet unidade;
        unidade.setProvider(&provider);
        registra_tratamento_erro(unidade);
        unidade.open();
        unidade.append();
        unidade.fieldByName("EMPRESA").setValue(1);
        unidade.fieldByName("CADASTRO").setValue(QStringLiteral("ZZ"));
        unidade.fieldByName("DESCRICAO").setValue(QStringLiteral("UNIDADE DE TESTE"));
        unidade.fieldByName("INATIVO").setValue(QStringLiteral("1"));
        ASSERT_TRUE(salva_alteracoes(module.Firebird, unidade));

        db::Statement st(module.Historico_Sistema,
                         "SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'CAD_UNIDADE_MEDIDA_PRODUTO' "
                         "AND STATUS = 'Inclusão'");
        st.execute();
        ASSERT_TRUE(st.next());
        // Exactly one: a save that audits the same insert twice fails here as well.
        EXPECT_EQ(st.field(0).asInteger(), 1);
        // Statement and data set are closed while their connections still exist, and dm is cleared
        // before the module it points to is destroyed.
        st.close();
        unidade.close();
        dm = nullptr;
    }
    EXPECT_EQ(conexao_historico_sistema(), nullptr);
}

TEST_F(DataModuleTest, OffLineBuildsTheSettingsButOpensNothing) {
    modo_off_line = true;
    Tdm module;
    module.DataModuleCreate();
    // Staying unconnected on purpose does not count as a connection failure.
    EXPECT_FALSE(falha_conexao_servidor);
    EXPECT_FALSE(module.Firebird.connected());
    EXPECT_FALSE(module.Historico_Sistema.connected());
    EXPECT_FALSE(module.Relatorios.connected());
    EXPECT_NE(module.Relatorios.params().database.find("DADOS.FDB"), std::string::npos);
}

TEST_F(DataModuleTest, AMissingAuditDatabaseStopsTheSetUpThere) {
    std::filesystem::remove(pasta_ + "/HISTORICO_SISTEMA.FDB");
    Tdm module;
    module.DataModuleCreate();
    EXPECT_TRUE(falha_conexao_servidor);
    EXPECT_TRUE(erro_conexao_servidor.endsWith(QStringLiteral("\r\r")));
    EXPECT_TRUE(erro_conexao_servidor.contains(QStringLiteral("HISTORICO_SISTEMA.FDB")))
        << erro_conexao_servidor.toStdString();
    // The set-up goes in order: the main database is already open, the audit database fails, and
    // the report connection has not even received its database path.
    EXPECT_TRUE(module.Firebird.connected());
    EXPECT_FALSE(module.Historico_Sistema.connected());
    EXPECT_FALSE(module.Relatorios.connected());
    EXPECT_TRUE(module.Relatorios.params().database.empty());
}

TEST_F(DataModuleTest, ALinuxFolderGivesForwardSlashesThroughout) {
    diretorio_servidor = QStringLiteral("\\\\SERVIDOR\\dados\\loja");
    diretorio_linux = QStringLiteral("/srv/firebird/");
    porta_servidor = QStringLiteral("3050");
    // Off-line mode builds the connection strings without trying to reach a host called SERVIDOR.
    modo_off_line = true;
    Tdm module;
    module.DataModuleCreate();
    // The share \\SERVIDOR\dados\loja splits into the host SERVIDOR and the rest, dados\loja. The
    // port follows the host, the Linux folder goes before the rest, and backslashes become forward
    // slashes.
    EXPECT_EQ(module.Firebird.params().database, "SERVIDOR/3050:/srv/firebird/dados/loja/DADOS.FDB");
    EXPECT_EQ(module.Historico_Sistema.params().database,
              "SERVIDOR/3050:/srv/firebird/dados/loja/HISTORICO_SISTEMA.FDB");
    EXPECT_EQ(module.Relatorios.params().database, module.Firebird.params().database);
}

}  // namespace
}  // namespace zx
