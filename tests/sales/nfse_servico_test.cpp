// NFS-e upload, query and cancellation against the stand-in municipal service of tools/ on
// loopback (HTTPS, its certificate from the simulators' test authority); each fault of the
// service gives its message and leaves the invoice as it was.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/erros_banco.h"
#include "common/segredos.h"
#include "common/uglobal.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"
#include "platform/db/clientdataset.h"
#include "platform/net/https_client.h"
#include "platform/net/simulador_teste.h"
#include "platform/ui/janela.h"
#include "sales/fixture_nota_venda.h"
#include "sales/gera_nfe.h"
#include "support/processos_teste.h"
#include "sales/gerenciar_nfe.h"
#include "sales/gera_nfe_teste.h"
#include "sales/nfse.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace zx::test {
namespace nfse_servico {

// The stand-in on a free loopback port, for the whole test program.
class ServicoMunicipal {
public:
    // Returns only once the service has printed its port, so url() is valid as soon as the object
    // exists. If it throws, the class's own destructor does not run, but QProcess's does, and that
    // kills the child.
    ServicoMunicipal() {
        // The server's certificate and key are expected beside the authority's file, so one
        // directory serves all three.
        const QString pasta = QFileInfo(QString::fromStdString(net::teste::Simulador::ArquivoCA())).absolutePath();
        // Login and password here must match the ones SetUp gives to conta(), and the delay must
        // outlast the 800 ms limit of the time-out case in kFalhas.
        processo_.start(QStringLiteral("python3"),
                        {qEnvironmentVariable("ZX_SOURCE_DIR") + QStringLiteral("/tools/nfse_simulator/simulador_nfse.py"),
                         QStringLiteral("--certificado"), pasta + QStringLiteral("/servidor.pem"),
                         QStringLiteral("--chave"), pasta + QStringLiteral("/servidor.key"), QStringLiteral("--login"),
                         QStringLiteral("empresa"), QStringLiteral("--senha"), QStringLiteral("segredo"),
                         QStringLiteral("--atraso"), QStringLiteral("4")});
        if (!test::aguardaInicio(processo_)) {
            throw std::runtime_error("o serviço municipal simulado não iniciou");
        }
        // readLine() does not wait for data, so the line must have arrived before it is read. On
        // failure the child's error output goes into the exception.
        if (!test::aguardaLinha(processo_)) {
            throw std::runtime_error("o serviço municipal simulado não informou a porta: " +
                                     processo_.readAllStandardError().toStdString());
        }
        const QString linha = QString::fromLatin1(processo_.readLine()).trimmed();
        // Skips the six characters before the number; toInt() gives 0 if what follows is not a
        // number.
        porta_ = linha.mid(6).toInt();
    }
    ~ServicoMunicipal() { test::encerra(processo_); }
    QString url(const QString& caminho) const {
        return QStringLiteral("https://127.0.0.1:") + QString::number(porta_) + caminho;
    }
    // Switches how the running service answers from now on. The mode lives in the service process
    // and so outlasts a test, which is why SetUp sets it again. A failed assertion here leaves
    // only this function, not the calling test.
    void modo(const std::string& modo) const {
        net::HttpRequest r;
        r.url = url(QStringLiteral("/__modo")).toStdString();
        r.body = modo;
        r.contentType = "text/plain";
        // The certificate comes from the test authority, so the request has to name that authority
        // to verify it.
        r.caFile = net::teste::Simulador::ArquivoCA();
        ASSERT_EQ(net::post(r).status, 200);
    }

private:
    QProcess processo_;
    int porta_ = 0;
};

// Paths only: the port is not known until the service runs, so conta() builds the full addresses
// through url().
const QString kUpload = QStringLiteral("/datacenter/include/nfw/importa_nfw/nfw_import_upload.php?eletron=1");
const QString kConsulta = QStringLiteral("/datacenter/include/nfw/importa_nfw/nfw_import_view_nf.php");

// One service process is shared by the suite, while account, time limit, service mode and the list
// of opened files are set afresh for each test. The usual path is nota_gerada() or gerenciar() to
// produce the invoice, an operation on it, then coluna() to see what reached the table.
class NfseServicoTest : public NotaVendaTest {
protected:
    static void SetUpTestSuite() { servico_ = std::make_unique<ServicoMunicipal>(); }
    static void TearDownTestSuite() { servico_.reset(); }

    void SetUp() override {
        NotaVendaTest::SetUp();
        // A fatal failure or skip in the base SetUp returns only from that function, so it is
        // checked here before anything uses the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        qputenv("ZX_SECURITY_SETTINGS", (diretorio_servidor + QStringLiteral("/seguranca.conf")).toUtf8());
        prepara_emissao_nfe();
        prepara_servicos_nfse();
        conta(QStringLiteral("empresa"), QStringLiteral("segredo"));
        arquivo_ca_nfse = QString::fromStdString(net::teste::Simulador::ArquivoCA());
        // Set for each test because the fault test lowers this global to 800.
        tempo_limite_nfse_ms = 60000;
        diretorio_programa = diretorio_servidor + QStringLiteral("/programa");
        abertos_.clear();
        // Takes the place of the desktop: records the path and reports success. It captures this
        // fixture, so TearDown must clear it before the object goes away.
        abridor_arquivo_desktop = [this](const QString& arquivo) {
            abertos_ << arquivo;
            return true;
        };
        servico_->modo("normal");
    }
    void TearDown() override {
        abridor_arquivo_desktop = nullptr;
        qunsetenv("ZX_SECURITY_SETTINGS");
        NotaVendaTest::TearDown();
    }
    // Stores the account with its password sealed and both service addresses. The four values go
    // through a single arg() call, which replaces them in one pass, so a percent sign inside a
    // value is not taken for a placeholder.
    void conta(const QString& login, const QString& senha) {
        executa(QStringLiteral("UPDATE CAD_EMPRESA SET LOGIN_NFSE = '%1', PASSWORD_NFSE = '%2', "
                               "ENDERECO_UPLOAD_NFSE = '%3', ENDERECO_CONSULTA_NFSE = '%4' WHERE CADASTRO = 1")
                    .arg(login, sela_segredo(senha), servico_->url(kUpload), servico_->url(kConsulta))
                    .toStdString());
        // Reloads the session after the UPDATE, so that the upload works with the account just
        // stored and not with the one loaded earlier.
        carrega_dados_sessao();
    }
    // A generated NFS-e, open in the data module as the list row.
    db::ClientDataSet& nota_gerada(int numero) {
        // The returned reference is the data module's own data set, not a copy: a second call with
        // another number works on the same object.
        grava_nota_servicos(numero, 100.0);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, numero, QStringLiteral("NFSe")));
        // Drops whatever generation reported, so a test can count only the messages of the
        // operation it runs next.
        messages().shown.clear();
        return dm->cdsnota_fiscal_venda;
    }
    // Reads the table and not the data set, so it sees only what was saved. A NULL column comes
    // back as the text "<null>", a missing row as an empty string.
    QString coluna(int numero, const char* nome) {
        const QStringList l = linhas(QStringLiteral("SELECT %1 FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1 AND "
                                                    "SERIE = 1 AND NUMERO = %2")
                                         .arg(QLatin1String(nome))
                                         .arg(numero));
        return l.value(0);
    }

    // The management window shown over these generated NFS-e; null when one was not generated.
    std::unique_ptr<QDialog> gerenciar(std::initializer_list<int> numeros) {
        for (const int numero : numeros) {
            grava_nota_servicos(numero, 100.0);
            if (!gera_xml_nota_fiscal_eletronica(1, 1, numero, QStringLiteral("NFSe"))) {
                // Records the failure by hand because ASSERT cannot return a pointer; callers
                // check for null before driving the window.
                ADD_FAILURE() << "NFS-e " << numero << " not generated";
                return nullptr;
            }
        }
        // The window is created by name below, so the screens are registered and the document kind
        // is set first.
        registra_telas_vendas();
        modelo_documento_fiscal = QStringLiteral("NFSe");
        auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfe"));
        if (j) {
            j->show();
            QCoreApplication::processEvents();
        }
        return j;
    }

    // Held by pointer so that the process starts and ends with the suite, not with the program's
    // static objects.
    static std::unique_ptr<ServicoMunicipal> servico_;
    QStringList abertos_;
};

std::unique_ptr<ServicoMunicipal> NfseServicoTest::servico_;

QString ultima_mensagem() {
    // An empty list gives an empty string, so a missing message shows up as a failed comparison.
    return messages().shown.empty() ? QString() : messages().shown.back().text;
}

TEST_F(NfseServicoTest, UploadQueryAndCancellationOfAnIssuedNfse) {
    // The column must hold sealed text, recognised by its prefix, with no trace of the typed
    // password.
    const QString armazenada = linhas(QStringLiteral("SELECT PASSWORD_NFSE FROM CAD_EMPRESA WHERE CADASTRO = 1")).value(0);
    EXPECT_TRUE(armazenada.startsWith(QStringLiteral("zxs1:"))) << armazenada.toStdString();
    EXPECT_FALSE(armazenada.contains(QStringLiteral("segredo")));

    db::ClientDataSet& nota = nota_gerada(301);
    ASSERT_TRUE(envia_nfse(nota));
    EXPECT_EQ(ultima_mensagem(), QStringLiteral("A NF-e de serviço foi autorizada com sucesso!"));
    // Saved before the checks because coluna() reads the table.
    ASSERT_TRUE(dm->grava_nota_fiscal_venda());
    EXPECT_EQ(coluna(301, "STATUS"), QStringLiteral("NFSE Autorizada"));
    EXPECT_EQ(coluna(301, "NUMERO_NFSE"), QStringLiteral("57"));
    EXPECT_EQ(coluna(301, "IDENTIFICACAO_ARQUIVO_XML_NFE"), QStringLiteral("NFSE_301.xml"));
    const QString verificador = coluna(301, "NUMERO_RECIBO_NFE");
    EXPECT_EQ(verificador, QStringLiteral("AB00451383"));
    EXPECT_EQ(coluna(301, "URL_NFSE"),
              servico_->url(QStringLiteral("/datacenter/include/nfw/importa_nfw/nfw_view.php?c=")) + verificador);

    // The query page, its links absolute (also those written "/DataCenter"), opened by the desktop.
    const QString pagina = consulta_nfse(nota);
    ASSERT_FALSE(pagina.isEmpty()) << ultima_mensagem().toStdString();
    // Comparing the whole list also proves that the page was opened exactly once.
    EXPECT_EQ(abertos_, QStringList{pagina});
    EXPECT_EQ(pagina, diretorio_programa + QStringLiteral("/Temp/Retorno_NFSE.html"));
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"") + servico_->url(QStringLiteral(
                                                              "/datacenter/include/nfw/importa_nfw/nfw_view.php?c=")) +
                              verificador))
        << html.toStdString();
    EXPECT_TRUE(html.contains(servico_->url(QStringLiteral("/DataCenter/estilo.css"))));
    // Looks for a quote directly followed by the path, in either letter case: one link left
    // relative is enough to fail.
    EXPECT_FALSE(html.contains(QStringLiteral("\"/datacenter"), Qt::CaseInsensitive));
    QFile cons(diretorio_servidor + QStringLiteral("/NFSe/Empresa_001/NFSe_301_cons.xml"));
    ASSERT_TRUE(cons.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cons.readAll().contains("<codigo_autenticidade>AB00451383</codigo_autenticidade>"));

    // The cancellation file, then its upload.
    texto_retorno = QStringLiteral("Lançamento em duplicidade");
    // The last argument asks for the cancellation file, which cancela_nfse() needs;
    // QueryAndCancellationNeedTheirFiles shows the refusal without it.
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 301, QStringLiteral("NFSe"), true));
    int cheques = 0;
    // The callback must run exactly once in a successful cancellation; the counter would show both
    // a skipped and a repeated call.
    ASSERT_TRUE(cancela_nfse(dm->cdsnota_fiscal_venda, texto_retorno, [&] { ++cheques; }));
    EXPECT_EQ(ultima_mensagem(), QStringLiteral("Nota Fiscal cancelada com sucesso!"));
    EXPECT_EQ(cheques, 1);
    ASSERT_TRUE(dm->grava_nota_fiscal_venda());
    EXPECT_EQ(coluna(301, "STATUS"), QStringLiteral("NFSE Cancelada"));
    // The reason is stored without its accent: "Lançamento" went in, "Lancamento" comes out.
    EXPECT_EQ(coluna(301, "MOTIVO_CANCELAMENTO"), QStringLiteral("Lancamento em duplicidade"));
    EXPECT_EQ(coluna(301, "SITUACAO_DOCUMENTO_FISCAL"), QStringLiteral("2"));

    // The service no longer holds it as issued: a second cancellation is refused.
    ASSERT_FALSE(cancela_nfse(dm->cdsnota_fiscal_venda, texto_retorno));
    EXPECT_EQ(ultima_mensagem(),
              QStringLiteral("Erro ao cancelar a NFS-e. Verifique...\r00010 - NFS-e não encontrada"));
}

// One row of the fault table: the state of the service, the account and the time limit to set up,
// and the message they must produce.
struct Falha {
    const char* nome;
    const char* modo;
    // An empty password makes the test clear the login too, which is the "no account" case.
    const char* senha;
    long tempo_limite_ms;
    const char* mensagem;  // %UPLOAD% stands for the upload address; a prefix when it ends in "*"
};

// The malformed reply expects the heading with nothing after it, whereas the wrong account has the
// service's code and text there. The time-out row compares only the start of its message.
const Falha kFalhas[] = {
    {"wrong account", "normal", "errada", 60000,
     "Erro ao autorizar NFSe. Verifique...\r00002 - Login ou senha inválidos"},
    {"address not found", "404", "segredo", 60000, "Erro: URL não encontrada (%UPLOAD%)"},
    {"malformed reply", "malformada", "segredo", 60000, "Erro ao autorizar NFSe. Verifique...\r"},
    {"reply past the time-out", "atraso", "segredo", 800, "Erro: Operation timed out*"},
    {"no account", "normal", "", 60000, "Campo LOGIN é obrigatório.\rCampo SENHA é obrigatório.\r"},
};

TEST_F(NfseServicoTest, EachFaultOfTheServiceGivesItsMessageAndChangesNothing) {
    int numero = 400;
    for (const Falha& falha : kFalhas) {
        SCOPED_TRACE(falha.nome);
        // Each fault gets an invoice of its own, 401 to 405, so the columns read at the end cannot
        // come from an earlier round.
        ++numero;
        const QString senha = QString::fromUtf8(falha.senha);
        conta(senha.isEmpty() ? QString() : QStringLiteral("empresa"), senha);
        tempo_limite_nfse_ms = falha.tempo_limite_ms;
        servico_->modo(falha.modo);
        db::ClientDataSet& nota = nota_gerada(numero);
        EXPECT_FALSE(envia_nfse(nota));
        QString esperada = QString::fromUtf8(falha.mensagem);
        esperada.replace(QStringLiteral("%UPLOAD%"), servico_->url(kUpload));
        // nota_gerada() emptied the list, so this counts the upload's messages alone: one fault,
        // one message, even when two fields are missing.
        ASSERT_EQ(messages().shown.size(), 1u);
        if (esperada.endsWith(QLatin1Char('*'))) {
            // chopped(1) removes the "*" marker, leaving the prefix to compare.
            EXPECT_TRUE(ultima_mensagem().startsWith(esperada.chopped(1))) << ultima_mensagem().toStdString();
        } else {
            EXPECT_EQ(ultima_mensagem(), esperada);
        }
        // The invoice is checked in both places: no pending change in the data set, and the table
        // still as generation left it.
        EXPECT_EQ(dm->cdsnota_fiscal_venda.changeCount(), 0);
        EXPECT_EQ(coluna(numero, "STATUS"), QStringLiteral("NFSE Gerada"));
        EXPECT_EQ(coluna(numero, "NUMERO_RECIBO_NFE"), QStringLiteral("<null>"));
    }
    servico_->modo("normal");
}

TEST_F(NfseServicoTest, QueryAndCancellationNeedTheirFiles) {
    db::ClientDataSet& nota = nota_gerada(501);
    // The invoice was generated but its cancellation file was not, so the call must fail, name the
    // full path and leave the status alone.
    EXPECT_FALSE(cancela_nfse(nota, QStringLiteral("Motivo qualquer da anulação")));
    const QString arquivo = diretorio_servidor + QStringLiteral("/NFSe/Empresa_001/NFSe_501_cancelamento.xml");
    EXPECT_EQ(ultima_mensagem(), QStringLiteral("Arquivo não encontrado:\r") + arquivo + QStringLiteral("\r"));
    EXPECT_EQ(coluna(501, "STATUS"), QStringLiteral("NFSE Gerada"));
}

// The management window's buttons reach the service: "Enviar" uploads every listed generated
// NFS-e, "Cancelar" writes the cancellation file and uploads it with the typed reason.
TEST_F(NfseServicoTest, TheManagementWindowUploadsEveryGeneratedNfseAndCancelsOne) {
    auto j = gerenciar({311, 312});
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    messages().shown.clear();
    // A single "yes" is queued, and one click must authorise both invoices.
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    EXPECT_EQ(coluna(311, "STATUS"), QStringLiteral("NFSE Autorizada"));
    EXPECT_EQ(coluna(312, "STATUS"), QStringLiteral("NFSE Autorizada"));

    d.tecla(Qt::Key_F9);
    // The cheque gate as the program has it: a deposited cheque settling either invoice stops the
    // cancellation before anything reaches the service.
    registra_tela_situacao_cheque_contas_receber();
    // Removes the registration however the test ends, so the screen does not stay registered for
    // later tests.
    struct Solta {
        ~Solta() { unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber")); }
    } solta;
    // Both invoices get a cheque, so the test need not know which one the window has selected. The
    // cheque number is the invoice's times ten: 311 gives 3110, 312 gives 3120, and the receivable
    // row ties the two together.
    for (int n : {311, 312}) {
        const QString c = QString::number(n * 10);
        executa(QStringLiteral("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR) VALUES "
                               "(1, %1, 1, 'Depositado', 1)").arg(c).toStdString());
        executa(QStringLiteral("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
                               "PARCELA, SEQ, CHEQUE_RECEBIDO, VALOR_PAGO) VALUES (1, 'NF', 'NF', 1, %1, '1', 1, %2, %2, 1)")
                    .arg(n).arg(c).toStdString());
    }
    messages().answers = {true};
    // comJanelas returns the names of the windows that opened. Only the cheque window is expected,
    // so the reason was never asked for.
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btncancelar")); },
                         {[](Driver& g) { g.clica(QStringLiteral("btnsair")); }}),
              QStringList{QStringLiteral("frmcons_situacao_cheque_contas_receber")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA WHERE STATUS = 'NFSE Cancelada'")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")), QStringList{QStringLiteral("2")});
    // With the cheques no longer deposited, the same click must now go through.
    executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Pendente'");
    // The gate lets it through by itself; should the list of windows see it, it is left alone.
    const auto motivo = [](Driver& p) {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->objectName() == QLatin1String("frmcons_situacao_cheque_contas_receber")) {
            return;
        }
        p.digita(QStringLiteral("edtprocura"), QStringLiteral("Serviço não prestado"));
        p.clica(QStringLiteral("btnok"));
    };
    messages().answers = {true};
    // The handler is given twice in case the cheque window uses up the first turn; the second is
    // then left to type the reason.
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); }, {motivo, motivo});
    // The cancelled one's own cheque went with it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")), QStringList{QStringLiteral("1")});
    // Only the number of rows is compared, since either invoice may be the selected one; the file
    // check below accepts both for the same reason.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SITUACAO_DOCUMENTO_FISCAL FROM MOV_NOTA_FISCAL_VENDA WHERE "
                                    "EMPRESA = 1 AND STATUS = 'NFSE Cancelada'"))
                  .size(),
              1);
    EXPECT_TRUE(QFile::exists(diretorio_servidor + QStringLiteral("/NFSe/Empresa_001/NFSe_312_cancelamento.xml")) ||
                QFile::exists(diretorio_servidor + QStringLiteral("/NFSe/Empresa_001/NFSe_311_cancelamento.xml")));
}

// A workstation without the installation's key: "Enviar" names the missing file and nothing
// reaches the service (no password, right or wrong).
TEST_F(NfseServicoTest, AWorkstationWithoutTheKeyNamesTheFileAndSendsNothing) {
    auto j = gerenciar({321});
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    // Routes an error raised inside the click to the program's handler, whose message the test
    // then reads.
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    QTemporaryDir estacao;
    // A path inside a new, empty directory, so the file cannot exist. It is set only after SetUp
    // has sealed the password with the usual key.
    const QString ausente = estacao.filePath(QStringLiteral("UDF/segredos.chave"));
    define_arquivo_chave_segredos(ausente);
    // Puts both global settings back on leaving the test. Declared last, it is destroyed first,
    // before the window and the temporary directory.
    struct Volta {
        ~Volta() {
            define_arquivo_chave_segredos({});
            ui::Janela::defineTratadorErros({});
        }
    } volta;
    // Emptied beforehand, so that finding it still empty after the click shows that no reply was
    // received.
    resposta_nfse.clear();
    messages().shown.clear();
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    EXPECT_TRUE(ultima_mensagem().contains(ausente)) << ultima_mensagem().toStdString();
    EXPECT_TRUE(resposta_nfse.isEmpty()) << resposta_nfse.toStdString();
    EXPECT_EQ(coluna(321, "STATUS"), QStringLiteral("NFSE Gerada"));
    // The failed attempt must not create a key file where none was found.
    EXPECT_FALSE(QFileInfo::exists(ausente));
}

}  // namespace nfse_servico
}  // namespace zx::test
