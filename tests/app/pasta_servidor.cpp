/*
 * Builds, for each test, a server folder of its own with databases and an ini file, and points the
 * program's global settings at it. SetUp fills the folder either from the current template or from
 * base-schema files made once per process, and TearDown shuts the system down and clears those
 * globals. Between the two, a test adds companies, users, screens and rights through one
 * connection opened on first use, and then calls entra to prepare the system and take on a user's
 * session. When a test server is configured, credentials and network paths are set up as well.
 */
#include "app/pasta_servidor.h"

#include "app/inicializacao.h"
#include "common/configuracao_inicial.h"
#include "common/uglobal.h"
#include "database/migrations/registro_completo.h"
#include "database/schema/primeira_empresa.h"
#include "database/schema/senha_hash.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/credentials.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace zx {

void PastaServidorTest::SetUp() {
    // Named after the running test, so each case has its own folder.
    pasta_ = test::tempDir() + "/servidor_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(pasta_ + "/Upgrade");
    // Read here, so a derived fixture has to set modelo_atual_ in its constructor; by the test's
    // body the files are already chosen.
    if (modelo_atual_) {
        for (const char* nome : {"DADOS.FDB", "HISTORICO_SISTEMA.FDB"}) {
            std::filesystem::copy_file(
                (test::pastaModelo() + QLatin1Char('/') + QLatin1String(nome)).toStdString(),
                pasta_ + "/" + nome);
        }
    } else {
        cria_bancos_esquema_base();
    }
    if (auto server = test::testServer()) {
        servidor_ = true;
        credenciais_ = test::tempDir() + "/database.conf";
        db::saveCredentials(credenciais_, {server->user, server->password});
        // The credentials reach the program through this variable, which TearDown removes again.
        qputenv("ZX_DB_CREDENTIALS", QByteArray::fromStdString(credenciais_));
    }
    ini_ = QString::fromStdString(pasta_ + "/zentorix.ini");
    arquivo_ini = ini_;
    diretorio_programa = QString::fromStdString(pasta_);
    // Needs pasta_ and ini_, hence its place at the end. A test may call it again with extra
    // lines.
    escreve_ini();
}

void PastaServidorTest::cria_bancos_esquema_base() {
    // The first company (whose administrator's password hash alone costs a fifth of a second)
    // is written once per process; every case gets copies of those two files.
    static const std::string modelo = [] {
        // The two files are moved here before they are opened, and both connections close when the
        // lambda returns, so the copies below are taken from files this code no longer holds open.
        const std::string pasta = test::tempDir() + "/modelo_pasta_servidor";
        std::filesystem::create_directories(pasta);
        test::TestDatabase dados(schema::Banco::Dados);
        test::TestDatabase historico(schema::Banco::HistoricoSistema);
        std::filesystem::rename(dados.file(), pasta + "/DADOS.FDB");
        std::filesystem::rename(historico.file(), pasta + "/HISTORICO_SISTEMA.FDB");
        db::Connection db(test::paramsFor(pasta + "/DADOS.FDB"));
        db.connect();
        schema::PrimeiraEmpresa primeira;
        primeira.senhaAdministrador = QStringLiteral("SENHA-ADMIN");
        schema::criaPrimeiraEmpresa(db, primeira);
        db::Connection hist(test::paramsFor(pasta + "/HISTORICO_SISTEMA.FDB"));
        hist.connect();
        schema::criaGeradorHistorico(hist, 1);
        return pasta;
    }();
    for (const char* nome : {"/DADOS.FDB", "/HISTORICO_SISTEMA.FDB"}) {
        std::filesystem::copy_file(modelo + nome, pasta_ + nome);
    }
}

void PastaServidorTest::TearDown() {
    // Comes first, while the settings the running system uses are still in place; then the test's
    // own connection is dropped.
    encerra_sistema();
    banco_.reset();
    qunsetenv("ZX_DB_CREDENTIALS");
    arquivo_ini.clear();
    diretorio_programa.clear();
    for (QString* t : {&diretorio_servidor, &diretorio_linux, &porta_servidor, &usuario_padrao,
                       &login_usuario, &fantasia_empresa, &erro_conexao_servidor}) {
        t->clear();
    }
    empresa_atual = usuario_logado = 0;
    modo_off_line = falha_conexao_servidor = login_efetuado = false;
    modo_atualizacao_ativo = modo_atualizacao_desta_estacao = false;
}

// Replaces the whole file with 14 bytes of text, so that opening the main database fails.
void PastaServidorTest::estraga_banco_principal() {
    QFile f(QString::fromStdString(pasta_ + "/DADOS.FDB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a database");
}

// Rewrites the whole file each time, so lines from an earlier call are lost. With a server on host
// srv and a test named X, Servidor becomes \\srv\servidor_X and Diretorio Linux the temporary
// folder. The extra text lands in the [Zentorix] section and must bring its own line ends.
void PastaServidorTest::escreve_ini(const QString& extra) {
    QString servidor = QString::fromStdString(pasta_);
    QString linhas;
    if (auto server = test::testServer()) {
        // The server reaches the same folder through its host name.
        servidor = QStringLiteral("\\\\%1\\%2")
                       .arg(QString::fromStdString(server->host),
                            QFileInfo(QString::fromStdString(pasta_)).fileName());
        linhas = QStringLiteral("Diretorio Linux=%1/\nPorta=%2\n")
                     .arg(QString::fromStdString(test::tempDir()))
                     .arg(server->port);
    }
    QFile f(ini_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n%2%3")
                .arg(servidor, linhas, extra)
                .toUtf8());
}

// Connects on the first call and then returns the same connection until TearDown.
db::Connection& PastaServidorTest::banco() {
    if (!banco_) {
        banco_ = std::make_unique<db::Connection>();
        banco_->setParams(test::paramsFor(pasta_ + "/DADOS.FDB"));
        banco_->connect();
    }
    return *banco_;
}

void PastaServidorTest::executa(const std::string& sql) {
    banco().execute(sql);
}

// The name also serves as trade name, as :N stands twice in the statement.
void PastaServidorTest::cria_empresa(int codigo, const QString& nome) {
    db::Statement st(banco(),
                     "INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO) VALUES (:C, "
                     ":N, :N, '1')");
    st.param("C") = codigo;
    st.param("N") = nome;
    st.execute();
    // Departments are not kept per company: every company's users share department 1.
    banco().execute(
        "UPDATE OR INSERT INTO CAD_DEPARTAMENTO_EMPRESA (CADASTRO, DESCRICAO, INATIVO) "
        "VALUES (1, 'ADM', '1') MATCHING (CADASTRO)");
}

// The login doubles as the user's name. The password is stored only as a hash, and department 1
// must exist, which cria_empresa sees to.
void PastaServidorTest::cria_usuario(int empresa, int codigo, const QString& login,
                                     const QString& senha, const QString& inativo) {
    // A later update makes the cost-price registration switch required.
    db::Statement st(banco(),
                     modelo_atual_
                         ? "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, SENHA, "
                           "DEPARTAMENTO_EMPRESA, ADMINISTRADOR_SISTEMA, INATIVO, "
                           "CADASTRO_PRECO_CUSTO_PRODUTO) VALUES (:E, :C, :L, :L, :S, 1, '1', :I, '1')"
                         : "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, SENHA, "
                           "DEPARTAMENTO_EMPRESA, ADMINISTRADOR_SISTEMA, INATIVO) "
                           "VALUES (:E, :C, :L, :L, :S, 1, '1', :I)");
    st.param("E") = empresa;
    st.param("C") = codigo;
    st.param("L") = login;
    st.param("S") = schema::geraHashSenha(senha, 1000);
    st.param("I") = inativo;
    st.execute();
}

void PastaServidorTest::cria_tela(int codigo, const QString& nome, int modulo) {
    db::Statement st(banco(),
                     "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, MODULO_SISTEMA, "
                     "ROTINA_SISTEMA, INATIVO, BLOQUEADO) "
                     "VALUES (:C, :N, :M, 1, '1', '1')");
    st.param("C") = codigo;
    st.param("N") = nome;
    st.param("M") = modulo;
    st.execute();
}

// Only the right to consult varies; saving is granted, while deleting and the password on changes
// are "Não".
void PastaServidorTest::concede(int empresa, int usuario, int tela, const QString& consultar) {
    db::Statement st(banco(),
                     "INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, "
                     "PERMITE_CONSULTAR, "
                     "PERMITE_GRAVAR, PERMITE_EXCLUIR, USA_SENHA_PREVENCAO_ALTERACAO) VALUES (:E, "
                     ":U, :T, :C, 'Sim', "
                     ":NAO, :NAO)");
    st.param("NAO") = QStringLiteral("Não");
    st.param("E") = empresa;
    st.param("U") = usuario;
    st.param("T") = tela;
    st.param("C") = consultar;
    st.execute();
}

// Finds the screen whatever its capitals. A fatal assertion cannot be used in a function that
// returns int, so a missing screen records a failure and gives 0, and the test goes on.
int PastaServidorTest::codigo_tela(const QString& nome) {
    db::Statement st(banco(), "SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE UPPER(NOME) = UPPER(:N)");
    st.param("N") = nome;
    st.execute();
    if (!st.next()) {
        ADD_FAILURE() << "no screen " << nome.toStdString();
        return 0;
    }
    return st.field(0).asInteger();
}

// Runs a single update step by name, without the ones before it, and confirms its changes. An
// unknown name runs nothing and fails at the end.
void PastaServidorTest::roda_passo_atualizacao(const QString& nome) {
    RegistroAtualizacao registro;
    registra_atualizacao_completa(registro);
    // The log goes to this machine's own view of the folder.
    const QString servidor = diretorio_servidor;
    diretorio_servidor = QString::fromStdString(pasta_);
    bool achado = false;
    {
        MotorAtualizacao m(banco(), registro);
        m.abre_log_atualizacao();
        for (const auto& p : registro.passos()) {
            if (p.nome == nome) {
                p.executa(m);
                m.confirma_alteracoes_pendentes();
                achado = true;
            }
        }
        m.fecha_log_atualizacao();
    }
    // Put back before the assertion, which returns from the function when it fails.
    diretorio_servidor = servidor;
    ASSERT_TRUE(achado) << nome.toStdString();
}

// The file must not be there yet: copy_file throws if the target exists, so call this once per
// test.
std::string PastaServidorTest::cria_banco_frente_caixa() {
    const std::string caixa = pasta_ + "/FRENTE_CAIXA.FDB";
    test::TestDatabase modelo(schema::Banco::FrenteCaixa);
    std::filesystem::copy_file(modelo.file(), caixa);
    return caixa;
}

void PastaServidorTest::executa_frente_caixa(const std::string& sql) {
    // The braces choose the list overload, not this one again; sql outlives the call, so the
    // pointer stays valid.
    executa_frente_caixa({sql.c_str()});
}

// Uses a connection of its own that closes on return, and needs cria_banco_frente_caixa first.
void PastaServidorTest::executa_frente_caixa(std::initializer_list<const char*> sqls) {
    db::Connection c(test::paramsFor(pasta_ + "/FRENTE_CAIXA.FDB"));
    c.connect();
    for (const char* sql : sqls) {
        c.execute(sql);
    }
}

// Stands in for the login window: once the system is prepared, the session's globals are set
// directly and no password is checked. If preparation fails, the last message shown is reported
// and the globals stay unset.
void PastaServidorTest::entra(int empresa, int usuario) {
    ASSERT_TRUE(prepara_sistema())
        << (test::messages().shown.empty() ? std::string()
                                           : test::messages().shown.back().text.toStdString());
    empresa_atual = empresa;
    usuario_logado = usuario;
    login_efetuado = true;
}

}  // namespace zx
