#include "app/sessao.h"
#include "app/pasta_servidor.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/janela.h"
#include "support/janela_teste.h"
#include "support/leituras_tabela.h"
#include "support/scripted_messages.h"

namespace zx {
namespace {

class SessaoTest : public PastaServidorTest {
protected:
    void SetUp() override {
        PastaServidorTest::SetUp();
        cria_usuario(1, 2, QStringLiteral("CAIXA"), QStringLiteral("C"));
        executa(
            "UPDATE CAD_EMPRESA SET FANTASIA = 'LOJA CENTRAL', CNPJ_CPF = '12.345.678/0001-95', "
            "TIPO_PAPEL_PADRAO_IMPRESSORA = 'Carta' WHERE CADASTRO = 1");
        entra(1, 2);
    }
};

TEST_F(SessaoTest, LoadsTheRowsOfTheCompanyAndTheUser) {
    carrega_dados_sessao();
    EXPECT_EQ(fantasia_empresa, QStringLiteral("LOJA CENTRAL"));
    EXPECT_EQ(login_usuario, QStringLiteral("CAIXA"));
    EXPECT_EQ(dm->qryusuario_sistema.fieldByName("CADASTRO").asInteger(), 2);
    EXPECT_EQ(dm->qryparametro_sistema.fieldByName("CADASTRO").asInteger(), 1);
    EXPECT_EQ(papel_relatorio_codigo, 1);
    EXPECT_EQ(papel_relatorio_tipo, 83);
    EXPECT_EQ(obtem_cnpj_empresa_numeros(), QStringLiteral("12345678000195"));
    EXPECT_EQ(obtem_cnpj_empresa_formatado(), QStringLiteral("12.345.678/0001-95"));

    executa("UPDATE CAD_EMPRESA SET TIPO_PAPEL_PADRAO_IMPRESSORA = NULL WHERE CADASTRO = 1");
    carrega_dados_sessao();
    EXPECT_EQ(papel_relatorio_codigo, 9);
    EXPECT_EQ(papel_relatorio_tipo, 4);
}

// The session reloads at every window: the company row's columns are asked of the catalogue once
// a connection, and again once this process changed the catalogue (an update adding a column).
TEST_F(SessaoTest, TheCompanyRowsColumnsAreAskedOnceAConnectionAndAgainAfterACatalogueChange) {
    carrega_dados_sessao();
    const long long lidas = test::leituras_tabela(dm->Firebird, "RDB$RELATION_FIELDS");
    carrega_dados_sessao();
    carrega_dados_sessao();
    EXPECT_EQ(test::leituras_tabela(dm->Firebird, "RDB$RELATION_FIELDS"), lidas);
    EXPECT_EQ(fantasia_empresa, QStringLiteral("LOJA CENTRAL"));

    executa("ALTER TABLE CAD_EMPRESA ADD TST_NOVA_COLUNA VARCHAR(10)");
    executa("UPDATE CAD_EMPRESA SET TST_NOVA_COLUNA = 'nova' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    ASSERT_NE(dm->qryempresa.findField("TST_NOVA_COLUNA"), nullptr);
    EXPECT_EQ(dm->qryempresa.fieldByName("TST_NOVA_COLUNA").asString(), QStringLiteral("nova"));
}

// The issuer's data every NF-e and the nature check read: the company row brings its city's
// name and state, the state's name and IBGE code, and the country.
TEST_F(SessaoTest, TheCompanyRowJoinsItsCityStateAndCountry) {
    executa("UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME, INATIVO) VALUES (1058, 'BRASIL', '1')");
    executa("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, CODIGO_ESTADO_IBGE) "
            "VALUES ('SP', 'SAO PAULO', 35)");
    executa("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, CODIGO_ESTADO_IBGE) "
            "VALUES ('MG', 'MINAS GERAIS', 31)");
    executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) "
            "VALUES (3550308, 'SAO PAULO', 'SP', 1058, '1')");
    static const struct {
        const char* atribuicoes;
        const char* cidade;
        const char* estado;
        const char* nome_estado;
        int ibge;
    } kCasos[] = {
        // The company window stores the city alone: the state comes with it.
        {"CIDADE = 3550308, ESTADO = NULL", "SAO PAULO", "SP", "SAO PAULO", 35},
        // A state written on the row yields to its city's.
        {"CIDADE = 3550308, ESTADO = 'MG'", "SAO PAULO", "SP", "SAO PAULO", 35},
        // No city: the row's own state counts.
        {"CIDADE = NULL, ESTADO = 'MG'", "", "MG", "MINAS GERAIS", 31},
        {"CIDADE = NULL, ESTADO = NULL", "", "", "", 0},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.atribuicoes);
        executa(std::string("UPDATE CAD_EMPRESA SET ") + c.atribuicoes + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
        db::ClientDataSet& e = dm->qryempresa;
        EXPECT_EQ(e.fieldByName("NOME_CIDADE").asString(), QString::fromLatin1(c.cidade));
        EXPECT_EQ(e.fieldByName("ESTADO").asString(), QString::fromLatin1(c.estado));
        EXPECT_EQ(e.fieldByName("NOME_ESTADO").asString(), QString::fromLatin1(c.nome_estado));
        EXPECT_EQ(e.fieldByName("CODIGO_ESTADO_IBGE").asInteger(), c.ibge);
        EXPECT_EQ(e.fieldByName("PAIS").asInteger(), 1058);
        EXPECT_EQ(e.fieldByName("NOME_PAIS").asString(), QStringLiteral("BRASIL"));
        EXPECT_EQ(e.fieldByName("FANTASIA").asString(), QStringLiteral("LOJA CENTRAL"));
    }
}

TEST_F(SessaoTest, TheStartUpReadiesTheAuditTrail) {
    EXPECT_EQ(conexao_historico_sistema(), &dm->Historico_Sistema);
}

TEST_F(SessaoTest, CompanySwitchesAreReadByName) {
    carrega_dados_sessao();
    EXPECT_FALSE(verifica_parametro_empresa(QStringLiteral("GERA_SPED_FISCAL")));
    executa("UPDATE CAD_EMPRESA SET GERA_SPED_FISCAL = '2' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    EXPECT_TRUE(verifica_parametro_empresa(QStringLiteral("GERA_SPED_FISCAL")));
    EXPECT_TRUE(test::messages().shown.empty());
    // A switch the row does not have reads as off after its message.
    EXPECT_FALSE(verifica_parametro_empresa(QStringLiteral("NAO_EXISTE")));
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(
        test::messages().shown[0].text,
        QStringLiteral(
            "Erro: O campo \"NAO_EXISTE\" não foi encontrado na qryempresa ou qryempresa_compra."));
}

TEST_F(SessaoTest, SimplesNacionalRateAndSupplierBarcodesFollowTheCompanyRow) {
    // Later updates widen the barcode kind and add the supplier switch.
    executa("ALTER TABLE CAD_EMPRESA ALTER TIPO_CODIGO_BARRAS TYPE VARCHAR(20)");
    executa(
        "UPDATE CAD_EMPRESA SET REGIME_TRIBUTARIO_NOTA_VENDA = '1', "
        "ALIQUOTA_ICMS_SIMPLES_NACIONAL = 2.56, TIPO_CODIGO_BARRAS = 'Grade' "
        "WHERE CADASTRO = 1");
    carrega_dados_sessao();
    EXPECT_TRUE(verifica_simples_nacional());
    EXPECT_DOUBLE_EQ(obtem_aliquota_simples_nacional(), 2.56);
    // Without the switch column the barcode kind alone is not enough, and the caller is told.
    EXPECT_FALSE(verifica_codigo_barra_grade_fornecedor());
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_TRUE(
        test::messages().shown[0].text.contains(QStringLiteral("UTILIZA_FORNECEDOR_COD_BARRAS")));

    executa("ALTER TABLE CAD_EMPRESA ADD UTILIZA_FORNECEDOR_COD_BARRAS VARCHAR(1)");
    static const struct {
        const char* tipo;
        const char* fornecedor;
        bool grade;
    } kCasos[] = {{"Grade", "2", true}, {"Grade", "1", false}, {"Simples", "2", false}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.fornecedor);
        db::Statement st(banco(),
                         "UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = :T, "
                         "UTILIZA_FORNECEDOR_COD_BARRAS = :F WHERE CADASTRO = 1");
        st.param("T") = db::Value(c.tipo);
        st.param("F") = db::Value(c.fornecedor);
        st.execute();
        carrega_dados_sessao();
        EXPECT_EQ(verifica_codigo_barra_grade_fornecedor(), c.grade);
    }
    EXPECT_EQ(test::messages().shown.size(), 1u);

    // Another regime: no Simples rate whatever the column holds.
    executa("UPDATE CAD_EMPRESA SET REGIME_TRIBUTARIO_NOTA_VENDA = '3' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    EXPECT_FALSE(verifica_simples_nacional());
    EXPECT_EQ(obtem_aliquota_simples_nacional(), 0.0);
}

TEST_F(SessaoTest, ReturnCfopComesFromTheCompanyMapThenFromTheFixedPairs) {
    carrega_dados_sessao();
    static const struct {
        const char* venda;
        const char* devolucao;
    } kFixos[] = {{"6108", "2.202.01"},     {"6.102", "2.202.01"},  {"6.120.01", "2.202.01"},
                  {"5.102.01", "1.202.01"}, {"512001", "1.202.01"}, {"  ", ""},
                  {"5.101.03", "1.201.03"}, {"5.405", "1.411.01"},  {"6.403.02", "2.411.02"},
                  {"5.401.01", "1.410.01"}, {"7.102.01", "3.202.01"}, {"6.117.01", "2.202.01"},
                  {"5.102.00", "1.202.00"}};
    for (const auto& c : kFixos) {
        SCOPED_TRACE(c.venda);
        EXPECT_EQ(obtem_cfop_devolucao(QString::fromLatin1(c.venda)),
                  QString::fromLatin1(c.devolucao));
    }
    EXPECT_TRUE(test::messages().shown.empty());
    // A CFOP nobody maps stops the caller's action.
    EXPECT_THROW(obtem_cfop_devolucao(QStringLiteral("5.949")), Abort);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("Natureza de Operação 5.949.01 sem Natureza de Devolução. Informe-a em 1.8 - "
                             "Configurações de CFOP de Entrada. Verifique..."));

    // The map table (and its return column) come with later updates.
    executa(
        "CREATE TABLE MOV_CONFIG_CFOP_ENTRADA (EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT "
        "NULL, CFOP_SAIDA VARCHAR(8) NOT NULL, DESCRICAO_CFOP_SAIDA VARCHAR(80) NOT NULL, "
        "CFOP_ENTRADA VARCHAR(8) NOT NULL, DESCRICAO_CFOP_ENTRADA VARCHAR(80) NOT NULL, "
        "CFOP_DEVOLUCAO VARCHAR(8), PRIMARY KEY (EMPRESA, NUMERO))");
    executa(
        "INSERT INTO MOV_CONFIG_CFOP_ENTRADA VALUES (1, 1, '5.405.01', 'V', '1.403.01', 'E', "
        "'1.411.01')");
    executa(
        "INSERT INTO MOV_CONFIG_CFOP_ENTRADA VALUES (1, 2, '5.102.01', 'V', '1.102.01', 'E', "
        "'  ')");
    executa(
        "INSERT INTO MOV_CONFIG_CFOP_ENTRADA VALUES (2, 1, '6.108.01', 'V', '2.102.01', 'E', "
        "'2.949.01')");
    EXPECT_EQ(obtem_cfop_devolucao(QStringLiteral("5405")), QStringLiteral("1.411.01"));
    // A blank mapped return and another company's map leave the fixed pairs.
    EXPECT_EQ(obtem_cfop_devolucao(QStringLiteral("5102")), QStringLiteral("1.202.01"));
    EXPECT_EQ(obtem_cfop_devolucao(QStringLiteral("6108")), QStringLiteral("2.202.01"));
}

TEST_F(SessaoTest, CitiesAreFoundByUpperCasedNameAndState) {
    executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (4115200, 'MARINGA', 'PR')");
    executa("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, CODIGO_ESTADO_IBGE) VALUES ('PR', 41)");
    db::Statement sp(banco(),
                     "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, :N, 'SP')");
    sp.param("N") = QStringLiteral("SÃO PAULO");
    sp.execute();
    static const struct {
        QString nome;
        const char* estado;
        int codigo;
    } kCasos[] = {{QStringLiteral(" maringa"), "pr", 4115200},
                  {QStringLiteral("MARINGA "), " PR", 4115200},
                  {QStringLiteral("MARINGA"), "SP", 0},
                  {QStringLiteral("MARINGA"), " ", 0},
                  {QStringLiteral(""), "PR", 0},
                  {QStringLiteral("SÃO PAULO"), "sp", 3550308},
                  // Accented small letters stay small, so the stored name is not matched.
                  {QStringLiteral("são paulo"), "SP", 0}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nome.toStdString() + "/" + c.estado);
        EXPECT_EQ(obtem_codigo_cidade(c.nome, QString::fromLatin1(c.estado)), c.codigo);
    }
    abre_consulta_cidade(4115200);
    EXPECT_EQ(dm->qrycidade.fieldByName("NOME").asString(), QStringLiteral("MARINGA"));
    EXPECT_EQ(dm->qrycidade.fieldByName("CODIGO_ESTADO_IBGE").asInteger(), 41);
    abre_consulta_cidade(3550308);
    EXPECT_EQ(dm->qrycidade.fieldByName("NOME").asString(), QStringLiteral("SÃO PAULO"));
    EXPECT_TRUE(dm->qrycidade.fieldByName("CODIGO_ESTADO_IBGE").isNull());
}

TEST_F(SessaoTest, ReconnectingIsRefusedWhileTheTillsAreOffLine) {
    // In a server run the folder is named \\HOST\... and reached here through Diretorio Linux.
    modo_off_line = true;
    QFile(QString::fromStdString(pasta_) + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line"))
        .open(QIODevice::WriteOnly);
    EXPECT_FALSE(reconecta_banco_servidor());
    EXPECT_TRUE(modo_off_line);
    QFile::remove(QString::fromStdString(pasta_) +
                  QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line"));
    EXPECT_TRUE(reconecta_banco_servidor());
    EXPECT_FALSE(modo_off_line);
    EXPECT_EQ(dm->qryusuario_sistema.fieldByName("LOGIN").asString(), QStringLiteral("CAIXA"));
}

// The till's transfer reconnects before it copies: a link that still answers is kept, with what
// the windows keep prepared on it, and the rows are read again; one the server ended is made anew.
TEST_F(SessaoTest, AReconnectionKeepsALinkThatAnswersAndAttachesAgainWhereTheServerEndedIt) {
    const auto anexo = [] {
        db::Statement st(dm->Firebird, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        st.execute();
        return st.next() ? st.field(0).asInt64() : std::int64_t{0};
    };
    const auto login = [] { return dm->qryusuario_sistema.fieldByName("LOGIN").asString(); };
    const std::int64_t primeiro = anexo();
    const long feitos = db::attachmentsMade();
    executa("UPDATE CAD_USUARIO_SISTEMA SET LOGIN = 'CAIXA 2' WHERE EMPRESA = 1 AND CADASTRO = 2");
    // What was left open on the link ends as with a new attachment: its writes and locks go.
    db::Transaction aberta(dm->Firebird);
    aberta.start();
    db::Statement(dm->Firebird, "UPDATE CAD_EMPRESA SET FANTASIA = 'NAO GRAVADA' WHERE CADASTRO = 1", &aberta)
        .execute();
    EXPECT_TRUE(reconecta_banco_servidor());
    EXPECT_FALSE(aberta.active());
    EXPECT_EQ(anexo(), primeiro);
    EXPECT_EQ(db::attachmentsMade(), feitos);
    EXPECT_EQ(login(), QStringLiteral("CAIXA 2"));
    EXPECT_NO_THROW(executa("UPDATE CAD_EMPRESA SET FANTASIA = 'LOJA NOVA' WHERE CADASTRO = 1"));

    executa("UPDATE CAD_USUARIO_SISTEMA SET LOGIN = 'CAIXA 3' WHERE EMPRESA = 1 AND CADASTRO = 2");
    executa("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(primeiro));
    EXPECT_TRUE(reconecta_banco_servidor());
    const std::int64_t segundo = anexo();
    EXPECT_NE(segundo, primeiro);
    EXPECT_NE(segundo, 0);
    EXPECT_EQ(login(), QStringLiteral("CAIXA 3"));
}

// The main connection pointed where nothing answers, dropped by a failed reconnection; its own
// address back when the case ends.
struct ServidorAusente {
    ServidorAusente() : servidor(dm->Firebird.params()) {
        db::ConnectionParams ausente = servidor;
        const std::size_t caminho = ausente.database.find(":/");
        ausente.database =
            "127.0.0.1/1:" + (caminho == std::string::npos ? ausente.database : ausente.database.substr(caminho + 1));
        dm->Firebird.setParams(ausente);
        EXPECT_FALSE(reconecta_banco_servidor());
    }
    ~ServidorAusente() { dm->Firebird.setParams(servidor); }
    ServidorAusente(const ServidorAusente&) = delete;
    ServidorAusente& operator=(const ServidorAusente&) = delete;
    const db::ConnectionParams servidor;
};

// The till's reconnection while the server is still away (nothing answers at its address)
// answers no; meanwhile a window's use of the main connection gets the system's message, and
// once the server is back the main connection serves again: attached on its next use, and the
// next reconnection goes through.
TEST_F(SessaoTest, AReconnectionWhileTheServerIsAwayLeavesTheMainConnectionToServeOnceItIsBack) {
    const ServidorAusente ausente;
    const auto le_login = [] {
        db::Statement st(dm->Firebird, "SELECT LOGIN FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = 1 AND CADASTRO = 2");
        st.execute();
        return st.next() ? st.field(0).asString() : QString();
    };
    test::mensagens();
    {
        test::TratadorDoPrograma tratador;
        ui::Janela::executa([&] { le_login(); });
    }
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Atenção: A Conexão com o Banco de Dados foi Perdida. Verifique a Rede e o "
                                     "Servidor e Entre Novamente no Sistema...")});
    dm->Firebird.setParams(ausente.servidor);
    QString login;
    EXPECT_NO_THROW(login = le_login());
    EXPECT_EQ(login, QStringLiteral("CAIXA"));
    EXPECT_TRUE(reconecta_banco_servidor());
    EXPECT_EQ(dm->qryusuario_sistema.fieldByName("LOGIN").asString(), QStringLiteral("CAIXA"));
    EXPECT_EQ(le_login(), QStringLiteral("CAIXA"));
}

// A window opened when the server has gone away reloads the company's settings first: the clerk
// reads the system's lost-connection message, never the client library's words, so the clerk
// knows to enter again.
TEST_F(SessaoTest, TheSettingsReloadWithTheServerGoneTellsTheLostConnection) {
    const ServidorAusente ausente;
    test::mensagens();
    {
        test::TratadorDoPrograma tratador;
        ui::Janela::executa([] { carrega_dados_sessao(); });
    }
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Atenção: A Conexão com o Banco de Dados foi Perdida. Verifique a Rede e o "
                                     "Servidor e Entre Novamente no Sistema...")});
    dm->Firebird.setParams(ausente.servidor);
    EXPECT_TRUE(reconecta_banco_servidor());
}

}  // namespace
}  // namespace zx
