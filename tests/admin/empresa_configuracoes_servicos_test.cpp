// The companion services on the settings window: names and programs per company, the state
// table, installing through a stand-in program, a program cut at the time-out, and the
// controller's requests and answers in the mailbox table.

#include "admin/admin_teste.h"
#include "admin/configuracoes/servicos_configuracoes.h"
#include "common/configuracao_inicial.h"
#include "common/erros_banco.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "platform/os/service_manager.h"
#include "platform/ui/janela.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace zx {
namespace servicos_configuracoes_teste {

using test::Driver;
using admin::executavel_servico;
using admin::fabrica_gerenciador_servicos;
using admin::nome_servico;
using admin::tempo_limite_servico_ms;

// The test's fake behind the window's manager, counting the queries.
struct Servicos {
    os::FakeServiceManager fake;
    int consultas = 0;
};

class Encaminha : public os::ServiceManager {
public:
    explicit Encaminha(Servicos& s) : s_(s) {}
    os::ServiceState state(const QString& n) override {
        ++s_.consultas;
        return s_.fake.state(n);
    }
    bool start(const QString& n) override { return s_.fake.start(n); }
    bool stop(const QString& n) override { return s_.fake.stop(n); }

private:
    Servicos& s_;
};

class ServicosConfiguracoesTest : public test::AdminTest {
protected:
    void SetUp() override {
        test::AdminTest::SetUp();
        mostra_senha_prevencao = [] { senha_prevencao_confirmada = true; };
        fabrica_gerenciador_servicos = [this] { return std::make_unique<Encaminha>(servicos_); };
        executa("UPDATE CAD_EMPRESA SET NOME = 'EMPRESA MODELO', FANTASIA = 'MODELO', DIAS_ATRASO_SPC = 30, "
                "CNPJ_CPF = '11.222.333/0001-81', CONT_SERVICO_INTERVALO_VERIF = 5 WHERE CADASTRO = 1");
        servidor_ = diretorio_servidor;
        diretorio_servidor = pasta_.path();
        arquivo_ini = pasta_.filePath(QStringLiteral("Zentorix.ini"));
        QFile ini(arquivo_ini);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Servicos]\nCNPJ_Servicos_Zentorix=99.999.999/0001-91;11.222.333/0001-81\n");
    }
    void TearDown() override {
        mostra_senha_prevencao = nullptr;
        fabrica_gerenciador_servicos = nullptr;
        tempo_limite_servico_ms = 60000;
        diretorio_servidor = servidor_;
        arquivo_ini.clear();
        test::AdminTest::TearDown();
    }
    // A stand-in program that records its argument; `fim` runs after.
    QString programa(const char* pasta, const char* radical, const QString& fim = {}) {
        const QString caminho = executavel_servico(QString::fromLatin1(pasta), QString::fromLatin1(radical), 1);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\necho \"$1\" >> '" + pasta_.filePath(QStringLiteral("chamadas.txt")) + "'\n" + fim + "\n")
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return caminho;
    }
    QString chamadas() {
        QFile f(pasta_.filePath(QStringLiteral("chamadas.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    std::unique_ptr<QDialog> abreServicos() {
        auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
        return j;
    }
    static void mostraServicos(QDialog* j) {
        auto* pc = j->findChild<QTabWidget*>(QStringLiteral("pc"));
        pc->setCurrentWidget(j->findChild<QWidget*>(QStringLiteral("tsservicos_zentorix")));
    }
    void executaTexto(const QString& sql) { executa(sql.toStdString()); }

    Servicos servicos_;
    QTemporaryDir pasta_;
    QString servidor_;
};

TEST_F(ServicosConfiguracoesTest, EachCompanyControlsItsOwnServicesAtTheirPaths) {
    EXPECT_EQ(nome_servico(QStringLiteral("zentorix_xml_entrada_"), 7), QStringLiteral("zentorix_xml_entrada_007"));
    EXPECT_EQ(nome_servico(QStringLiteral("zentorix_notfis_"), 1234), QStringLiteral("zentorix_notfis_1234"));
    EXPECT_EQ(executavel_servico(QStringLiteral("XML_Entrada"), QStringLiteral("zentorix_xml_entrada_"), 7),
              pasta_.path() + QStringLiteral("/Gerenciamento/Empresa_007/XML_Entrada/zentorix_xml_entrada_007"));
}

TEST_F(ServicosConfiguracoesTest, TheStateOfEachServiceSetsItsLabelAndButtons) {
    programa("Controlador", "zentorix_controlador_");
    programa("XML_Entrada", "zentorix_xml_entrada_");
    // Registered, but its program is missing: its group stays hidden and it is not asked.
    servicos_.fake.add(QStringLiteral("zentorix_integracao_api_fornecedor_001"), os::ServiceState::Running);
    auto j = abreServicos();
    Driver d(j.get());
    auto* pc = j->findChild<QTabWidget*>(QStringLiteral("pc"));
    ASSERT_TRUE(pc->isTabVisible(pc->indexOf(j->findChild<QWidget*>(QStringLiteral("tsservicos_zentorix")))));
    EXPECT_FALSE(pc->isTabVisible(pc->indexOf(j->findChild<QWidget*>(QStringLiteral("tsservicos")))));
    mostraServicos(j.get());
    EXPECT_EQ(servicos_.consultas, 2);
    EXPECT_TRUE(j->findChild<QWidget*>(QStringLiteral("gbservico_integracao_api_fornecedor"))->isHidden());
    EXPECT_FALSE(j->findChild<QWidget*>(QStringLiteral("gbservico_xml_entrada"))->isHidden());

    struct Caso {
        os::ServiceState estado;
        const char* servico;
        QString rotulo, iniciar;
        bool podeIniciar;
        QString parar;
        bool podeParar;
    };
    const Caso casos[] = {
        {os::ServiceState::Unknown, "xml_entrada", "Serviço Não Instalado", "Instalar", true, "Parar", false},
        {os::ServiceState::Stopped, "xml_entrada", "Serviço Parado", "Iniciar", true, "Desinstalar", true},
        {os::ServiceState::Running, "xml_entrada", "Serviço Em Execução", "Iniciar", false, "Parar", true},
        {os::ServiceState::Paused, "xml_entrada", "Serviço Pausado", "Iniciar", true, "Parar", true},
        {os::ServiceState::StartPending, "xml_entrada", "Erro ao Carregar Status do Serviço", "Instalar", true,
         "Desinstalar", true},
        {os::ServiceState::StopPending, "controlador", "Erro ao Carregar Status do Serviço", "Instalar", false,
         "Desinstalar", false},
    };
    for (const Caso& c : casos) {
        const QString s = QString::fromLatin1(c.servico);
        SCOPED_TRACE(s.toStdString() + " " + std::to_string(static_cast<int>(c.estado)));
        servicos_.fake.add(QStringLiteral("zentorix_") + s + QStringLiteral("_001"), c.estado);
        d.clica(QStringLiteral("btnservico_") + s + QStringLiteral("_status"));
        const QString rotulo = s == QLatin1String("controlador") ? QStringLiteral("lblservico_controlador_status")
                                                                 : QStringLiteral("lblstatus_servico_") + s;
        EXPECT_EQ(d.controle<QLabel>(rotulo)->text(), c.rotulo);
        auto* iniciar = d.controle<QPushButton>(QStringLiteral("btnservico_") + s + QStringLiteral("_iniciar"));
        auto* parar = d.controle<QPushButton>(QStringLiteral("btnservico_") + s + QStringLiteral("_parar"));
        EXPECT_EQ(iniciar->text(), c.iniciar);
        EXPECT_EQ(iniciar->isEnabled(), c.podeIniciar);
        EXPECT_EQ(parar->text(), c.parar);
        EXPECT_EQ(parar->isEnabled(), c.podeParar);
    }
    // A running service stopped: "Serviço Parado", "Iniciar", "Desinstalar".
    servicos_.fake.add(QStringLiteral("zentorix_xml_entrada_001"), os::ServiceState::Running);
    d.clica(QStringLiteral("btnservico_xml_entrada_status"));
    d.clica(QStringLiteral("btnservico_xml_entrada_parar"));
    EXPECT_EQ(servicos_.fake.calls().back(), QStringLiteral("stop zentorix_xml_entrada_001"));
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblstatus_servico_xml_entrada"))->text(), QStringLiteral("Serviço Parado"));
    EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("btnservico_xml_entrada_parar"))->text(),
              QStringLiteral("Desinstalar"));
    // Showing the page again reads nothing again.
    const int antes = servicos_.consultas;
    pc->setCurrentIndex(0);
    mostraServicos(j.get());
    EXPECT_EQ(servicos_.consultas, antes);
}

TEST_F(ServicosConfiguracoesTest, InstallingAsksRunsTheProgramAndReadsTheStateAgain) {
    programa("XML_Entrada", "zentorix_xml_entrada_");
    auto j = abreServicos();
    Driver d(j.get());
    mostraServicos(j.get());
    ASSERT_EQ(d.controle<QPushButton>(QStringLiteral("btnservico_xml_entrada_iniciar"))->text(), QStringLiteral("Instalar"));
    test::messages().answers = {false};
    d.clica(QStringLiteral("btnservico_xml_entrada_iniciar"));
    EXPECT_EQ(test::messages().shown.back().text,
              QStringLiteral("Desejas instalar o Serviço de Importação dos Arquivos XML?"));
    EXPECT_EQ(chamadas(), QString());
    // The stand-in registers the service as the real program would.
    const int antes = servicos_.consultas;
    servicos_.fake.add(QStringLiteral("zentorix_xml_entrada_001"), os::ServiceState::Stopped);
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnservico_xml_entrada_iniciar"));
    EXPECT_EQ(chamadas(), QStringLiteral("/install"));
    EXPECT_EQ(servicos_.consultas, antes + 1);
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblstatus_servico_xml_entrada"))->text(), QStringLiteral("Serviço Parado"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnservico_xml_entrada_parar"));
    EXPECT_EQ(chamadas(), QStringLiteral("/install\n/uninstall"));
}

TEST_F(ServicosConfiguracoesTest, AProgramThatNeverEndsIsCutAtTheTimeOutAndTheStateIsReadAgain) {
    programa("XML_Entrada", "zentorix_xml_entrada_", QStringLiteral("exec tail -f /dev/null"));
    tempo_limite_servico_ms = 300;
    auto j = abreServicos();
    Driver d(j.get());
    mostraServicos(j.get());
    const int antes = servicos_.consultas;
    test::messages().answers = {true};
    test::mensagens();
    d.clica(QStringLiteral("btnservico_xml_entrada_iniciar"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[1].contains(QStringLiteral("não terminou no tempo limite e foi interrompido"))) << m[1].toStdString();
    EXPECT_EQ(servicos_.consultas, antes + 1);
    EXPECT_TRUE(j->isVisible());
}

TEST_F(ServicosConfiguracoesTest, TheControllerPageSendsRequestsAndAppliesItsAnswersInOrder) {
    auto j = abreServicos();
    Driver d(j.get());
    mostraServicos(j.get());
    auto* timer = j->findChild<QTimer*>(QStringLiteral("Timer_Controlador"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    const auto tique = [&] { QMetaObject::invokeMethod(timer, "timeout"); };

    // Nothing answered yet: every part needs attention.
    tique();
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblcontrolador_todos_status"))->text(), QStringLiteral("Verifique"));
    EXPECT_EQ(timer->interval(), 5000);

    executaTexto(QStringLiteral(
        "INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO, REQUISICAO_2) "
        "VALUES (1, 1, 'CONTROLE_SERVICO_RETORNO', 'API', 'Parado')"));
    executaTexto(QStringLiteral(
        "INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO, REQUISICAO_2) "
        "VALUES (1, 1, 'CONTROLE_SERVICO_RETORNO', 'API', 'Em Execução')"));
    executaTexto(QStringLiteral(
        "INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO, REQUISICAO_2) "
        "VALUES (1, 1, 'CONTROLE_SERVICO_RETORNO', 'EMAIL', 'Parado')"));
    executaTexto(QStringLiteral(
        "INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO, REQUISICAO_2) "
        "VALUES (1, 1, 'CONTROLE_SERVICO_RETORNO', 'OUTRO', 'Em Execução')"));
    tique();
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblcontrolador_api_status"))->text(), QStringLiteral("Em Execução"));
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblcontrolador_todos_status"))->text(),
              QStringLiteral("Em Execução - Parcial - Verifique"));
    EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("btncontrolador_api_iniciar"))->text(), QStringLiteral("Reiniciar"));
    EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("btncontrolador_email_iniciar"))->text(), QStringLiteral("Iniciar"));
    // The other part's answer stays for its reader.
    EXPECT_EQ(linhas(QStringLiteral("SELECT REQUISICAO FROM MOV_REQUISICAO_SERVICO WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("OUTRO")});

    executaTexto(QStringLiteral(
        "INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO, REQUISICAO_2) "
        "VALUES (1, 1, 'CONTROLE_SERVICO_RETORNO', 'REPRESENTACAO', 'Em Execução')"));
    executaTexto(QStringLiteral(
        "INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO, REQUISICAO_2) "
        "VALUES (1, 1, 'CONTROLE_SERVICO_RETORNO', 'API', 'Em Execução - Atualizado')"));
    tique();
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblcontrolador_todos_status"))->text(),
              QStringLiteral("Em Execução - Parcial"));
    EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("btncontrolador_todos_iniciar"))->text(), QStringLiteral("Iniciar"));
    EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("btncontrolador_api_iniciar"))->text(), QStringLiteral("Iniciar"));
    EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("btncontrolador_representacao_iniciar"))->text(),
              QStringLiteral("Reiniciar"));

    // " Todos " writes three requests with rising numbers; a running part is restarted.
    executa("DELETE FROM MOV_REQUISICAO_SERVICO");
    d.clica(QStringLiteral("btncontrolador_todos_iniciar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT REQUISICAO, REQUISICAO_2 FROM MOV_REQUISICAO_SERVICO "
                                    "WHERE TIPO_REQUISICAO = 'CONTROLE_SERVICO' ORDER BY NUMERO")),
              (QStringList{QStringLiteral("API|Reiniciar"), QStringLiteral("EMAIL|Iniciar"),
                           QStringLiteral("REPRESENTACAO|Reiniciar")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(DISTINCT NUMERO) FROM MOV_REQUISICAO_SERVICO")),
              QStringList{QStringLiteral("3")});
}

TEST_F(ServicosConfiguracoesTest, TodosStopsAtTheFirstRequestThatFails) {
    auto j = abreServicos();
    Driver d(j.get());
    mostraServicos(j.get());
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    struct Volta {
        ~Volta() { ui::Janela::defineTratadorErros({}); }
    } volta;
    // A row already holds the number the second request ("EMAIL") will be given.
    executa("DELETE FROM MOV_REQUISICAO_SERVICO");
    executa(
        "INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO) "
        "VALUES (1, 1, 'RELATORIO_PEDIDO_VENDA_STATUS', '01/01/2026')");
    executa("UPDATE MOV_REQUISICAO_SERVICO SET NUMERO = GEN_ID(GEN_MOV_REQUISICAO_SERVICO, 0) + 2");
    test::mensagens();
    d.clica(QStringLiteral("btncontrolador_todos_parar"));
    EXPECT_EQ(test::mensagens().size(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT REQUISICAO, REQUISICAO_2 FROM MOV_REQUISICAO_SERVICO "
                                    "WHERE TIPO_REQUISICAO = 'CONTROLE_SERVICO' ORDER BY NUMERO")),
              QStringList{QStringLiteral("API|Parar")});
    // Nothing in the way: the three go out in order.
    executa("DELETE FROM MOV_REQUISICAO_SERVICO");
    d.clica(QStringLiteral("btncontrolador_todos_status"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT REQUISICAO, REQUISICAO_2 FROM MOV_REQUISICAO_SERVICO "
                                    "WHERE TIPO_REQUISICAO = 'CONTROLE_SERVICO' ORDER BY NUMERO")),
              (QStringList{QStringLiteral("API|Status"), QStringLiteral("EMAIL|Status"),
                           QStringLiteral("REPRESENTACAO|Status")}));
}

TEST_F(ServicosConfiguracoesTest, ACompanyTheSettingsDoNotNameSeesNoServicesPage) {
    executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '22.333.444/0001-05' WHERE CADASTRO = 1");
    auto j = abreServicos();
    Driver d(j.get());
    auto* pc = j->findChild<QTabWidget*>(QStringLiteral("pc"));
    EXPECT_FALSE(pc->isTabVisible(pc->indexOf(j->findChild<QWidget*>(QStringLiteral("tsservicos_zentorix")))));
    EXPECT_FALSE(pc->isTabVisible(pc->indexOf(j->findChild<QWidget*>(QStringLiteral("tsservicos")))));
}

// The representation sub-page tells where its servers are set up.
TEST_F(ServicosConfiguracoesTest, TheRepresentationPageSaysWhereItsServersAreSetUp) {
    auto j = abreServicos();
    Driver d(j.get());
    mostraServicos(j.get());
    QWidget* pagina = j->findChild<QWidget*>(QStringLiteral("tsintegracao_pedidos_representacao"));
    ASSERT_NE(pagina, nullptr);
    QStringList textos;
    for (const QLabel* l : pagina->findChildren<QLabel*>()) {
        textos << l->text();
    }
    EXPECT_TRUE(textos.contains(
        QStringLiteral("As configurações de cada servidor estão nas configurações do fornecedor.")))
        << textos.join(QLatin1Char('|')).toStdString();
}

}  // namespace servicos_configuracoes_teste
}  // namespace zx
