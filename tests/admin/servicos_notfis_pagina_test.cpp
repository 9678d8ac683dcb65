// The NOTFIS importer on the settings window of the company the INI names for it: its page sits in
// its own tab control, showing the page reads its state once without the controller's polling, and
// its buttons stop and refresh it.

#include "admin/admin_teste.h"
#include "admin/configuracoes/servicos_configuracoes.h"
#include "common/configuracao_inicial.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "platform/os/service_manager.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace zx {
namespace servicos_notfis_teste {

using test::Driver;

// Drives the company settings window against a fake service manager and counts how often a state
// is asked for. The factory set in SetUp hands each window an Encaminha of its own, and all of
// them forward to the one Servicos held by the fixture, so the tests can read the count and the
// recorded calls from outside the window. SetUp also points the server folder and the INI file
// into a temporary folder. Both tests call programa before they open the window, so the NOTFIS
// executable is already on disk by then.
struct Servicos {
    os::FakeServiceManager fake;
    // Counts calls of state; start and stop leave it as it is.
    int consultas = 0;
};

// The factory must return a manager the caller owns, while the tests need one that outlives the
// window. This one owns nothing and forwards by reference, so the Servicos behind it has to live
// longer than any window using it.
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

class ServicosNotfisTest : public test::AdminTest {
protected:
    void SetUp() override {
        test::AdminTest::SetUp();
        // The hook just sets the confirmation flag, so nothing waits for input here.
        mostra_senha_prevencao = [] { senha_prevencao_confirmada = true; };
        // The lambda holds this, which is why TearDown clears the factory before the fixture is
        // destroyed.
        admin::fabrica_gerenciador_servicos = [this] { return std::make_unique<Encaminha>(servicos_); };
        // The CNPJ is written exactly as in the INI list below. The row also gets a check interval
        // of 5, and the tests still expect the timer to be inactive.
        executa("UPDATE CAD_EMPRESA SET NOME = 'EMPRESA MODELO', FANTASIA = 'MODELO', "
                "CNPJ_CPF = '11.222.333/0001-81', CONT_SERVICO_INTERVALO_VERIF = 5 WHERE CADASTRO = 1");
        // Kept before it is overwritten, so that TearDown can put it back.
        servidor_ = diretorio_servidor;
        diretorio_servidor = pasta_.path();
        arquivo_ini = pasta_.filePath(QStringLiteral("Zentorix.ini"));
        QFile ini(arquivo_ini);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The company's CNPJ is second in the list, so it is found only if the entries are split
        // at the semicolon. The file is flushed and closed when ini goes out of scope at the end
        // of SetUp.
        ini.write("[Servicos]\nCNPJ_Servicos_NOTFIS=99.999.999/0001-91;11.222.333/0001-81\n");
    }
    void TearDown() override {
        mostra_senha_prevencao = nullptr;
        admin::fabrica_gerenciador_servicos = nullptr;
        diretorio_servidor = servidor_;
        arquivo_ini.clear();
        test::AdminTest::TearDown();
    }
    // Puts a file where the window looks for company 1's NOTFIS program, with the path taken from
    // the same function the program uses.
    void programa() {
        const QString caminho =
            admin::executavel_servico(QStringLiteral("NOTFIS"), QStringLiteral("zentorix_notfis_"), 1);
        // Opening a file for writing does not create its folders.
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        // Adds the owner's execute bit to the permissions the file already has.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    Servicos servicos_;
    QTemporaryDir pasta_;
    QString servidor_;
};

TEST_F(ServicosNotfisTest, ItsPageReadsTheStateOnceWithoutPollingAndItsButtonsStopIt) {
    programa();
    // The registered name is the prefix followed by the company number in three digits: company 1
    // gives 001.
    servicos_.fake.add(QStringLiteral("zentorix_notfis_001"), os::ServiceState::Running);
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    Driver d(j.get());
    auto* pc = j->findChild<QTabWidget*>(QStringLiteral("pc"));
    QWidget* servicos = j->findChild<QWidget*>(QStringLiteral("tsservicos"));
    ASSERT_NE(servicos, nullptr);
    EXPECT_TRUE(pc->isTabVisible(pc->indexOf(servicos)));
    // The INI has only the NOTFIS key here, so the tab of the other kind stays hidden.
    EXPECT_FALSE(pc->isTabVisible(pc->indexOf(j->findChild<QWidget*>(QStringLiteral("tsservicos_zentorix")))));
    // The NOTFIS page lies in the page's own tab control, under its name.
    auto* abas = j->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(abas, nullptr);
    // indexOf gives -1 for a widget that is not a page of this control, so 0 or more proves it is
    // one.
    EXPECT_GE(abas->indexOf(j->findChild<QWidget*>(QStringLiteral("tsemail_notfis"))), 0);
    EXPECT_TRUE(servicos->isAncestorOf(abas));

    // Opening the window asks for no state; the single read comes with the change of page below.
    EXPECT_EQ(servicos_.consultas, 0);
    pc->setCurrentWidget(servicos);
    EXPECT_EQ(servicos_.consultas, 1);
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblstatus_servico_notfis"))->text(),
              QStringLiteral("Serviço Em Execução"));
    EXPECT_FALSE(d.controle<QPushButton>(QStringLiteral("btnservico_notfis_iniciar"))->isEnabled());
    auto* timer = j->findChild<QTimer*>(QStringLiteral("Timer_Controlador"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());

    d.clica(QStringLiteral("btnservico_notfis_parar"));
    EXPECT_EQ(servicos_.fake.calls().back(), QStringLiteral("stop zentorix_notfis_001"));
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblstatus_servico_notfis"))->text(), QStringLiteral("Serviço Parado"));
    // Once the service is stopped, the same button offers to uninstall it.
    EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("btnservico_notfis_parar"))->text(), QStringLiteral("Desinstalar"));
    // Showing the page again reads nothing again.
    const int antes = servicos_.consultas;
    // The tab control signals only a real change of page, so another page has to be shown in
    // between.
    pc->setCurrentIndex(0);
    pc->setCurrentWidget(servicos);
    EXPECT_EQ(servicos_.consultas, antes);
}

// Another page of the window is no services page: it reads no state and starts no polling, for
// the company the INI names for either kind of service.
TEST_F(ServicosNotfisTest, AnotherPageReadsNoStateAndStartsNoPolling) {
    programa();
    const QString xml = admin::executavel_servico(QStringLiteral("XML_Entrada"), QStringLiteral("zentorix_xml_entrada_"), 1);
    QDir().mkpath(QFileInfo(xml).path());
    // The temporary QFile leaves an empty file behind and closes it at the end of the statement.
    QFile(xml).open(QIODevice::WriteOnly);
    for (const char* chave : {"CNPJ_Servicos_NOTFIS", "CNPJ_Servicos_Zentorix"}) {
        SCOPED_TRACE(chave);
        QFile ini(arquivo_ini);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QByteArray("[Servicos]\n") + chave + "=11.222.333/0001-81\n");
        // Closed here so that the text is on disk before the window opens.
        ini.close();
        // Both passes share the fixture's counter, so each starts it from zero.
        servicos_.consultas = 0;
        auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
        Driver d(j.get());
        auto* pc = j->findChild<QTabWidget*>(QStringLiteral("pc"));
        // With two pages visited, at least one is a real change whichever page the window opens
        // on.
        for (const char* pagina : {"tscompra", "tsgeral"}) {
            pc->setCurrentWidget(j->findChild<QWidget*>(QLatin1String(pagina)));
        }
        EXPECT_EQ(servicos_.consultas, 0);
        auto* timer = j->findChild<QTimer*>(QStringLiteral("Timer_Controlador"));
        ASSERT_NE(timer, nullptr);
        EXPECT_FALSE(timer->isActive());
        // The label still shows "status", so no state was written over it.
        EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblstatus_servico_xml_entrada"))->text(), QStringLiteral("status"));
    }
}

}  // namespace servicos_notfis_teste
}  // namespace zx
