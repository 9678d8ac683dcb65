// The query reply page of the municipal NFS-e service kept in the encoding the service sent it
// in, against the stand-in service of tools/ on loopback: a page served in UTF-8 and written back
// as Latin-1 bytes shows its accents broken and loses every character Latin-1 lacks.
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/segredos.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/net/https_client.h"
#include "platform/net/simulador_teste.h"
#include "sales/fixture_nota_venda.h"
#include "sales/gera_nfe.h"
#include "sales/gera_nfe_teste.h"
#include "sales/nfse.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace zx::test {
namespace nfse_consulta_pagina {

class Servico {
public:
    Servico() {
        const QString pasta = QFileInfo(QString::fromStdString(net::teste::Simulador::ArquivoCA())).absolutePath();
        processo_.start(QStringLiteral("python3"),
                        {qEnvironmentVariable("ZX_SOURCE_DIR") + QStringLiteral("/tools/nfse_simulator/simulador_nfse.py"),
                         QStringLiteral("--certificado"), pasta + QStringLiteral("/servidor.pem"),
                         QStringLiteral("--chave"), pasta + QStringLiteral("/servidor.key"), QStringLiteral("--login"),
                         QStringLiteral("empresa"), QStringLiteral("--senha"), QStringLiteral("segredo")});
        // On a failed start porta_ stays 0, so pronto() is false and SetUp skips the tests instead
        // of failing them.
        if (!test::aguardaInicio(processo_) || !test::aguardaLinha(processo_)) {
            return;
        }
        // The first line printed holds the port after six leading characters; if the rest is not a
        // number, toInt gives 0, which also counts as not ready.
        porta_ = QString::fromLatin1(processo_.readLine()).trimmed().mid(6).toInt();
    }
    ~Servico() { test::encerra(processo_); }
    bool pronto() const { return porta_ > 0; }
    QString url(const QString& caminho) const {
        return QStringLiteral("https://127.0.0.1:") + QString::number(porta_) + caminho;
    }
    // Posts the mode's name as plain text and returns the HTTP status, so callers expect 200. The
    // simulator's CA file is needed for the TLS connection to be accepted.
    int modo(const std::string& modo) const {
        net::HttpRequest r;
        r.url = url(QStringLiteral("/__modo")).toStdString();
        r.body = modo;
        r.contentType = "text/plain";
        r.caFile = net::teste::Simulador::ArquivoCA();
        return net::post(r).status;
    }

private:
    QProcess processo_;
    int porta_ = 0;
};

class NfseConsultaPaginaTest : public NotaVendaTest {
protected:
    static void SetUpTestSuite() { servico_ = std::make_unique<Servico>(); }
    static void TearDownTestSuite() { servico_.reset(); }

    void SetUp() override {
        NotaVendaTest::SetUp();
        // A return is needed because a fatal failure or skip in the base SetUp does not stop this
        // function by itself.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        if (!servico_->pronto()) {
            GTEST_SKIP() << "o serviço municipal simulado não iniciou";
        }
        // The environment belongs to the whole process, so TearDown removes this variable again.
        qputenv("ZX_SECURITY_SETTINGS", (diretorio_servidor + QStringLiteral("/seguranca.conf")).toUtf8());
        prepara_emissao_nfe();
        prepara_servicos_nfse();
        // The password is stored sealed, and the addresses are built here because the port is
        // known only at run time. Passing the three values to one arg call keeps a percent sign in
        // one of them from being taken for a placeholder.
        executa(QStringLiteral("UPDATE CAD_EMPRESA SET LOGIN_NFSE = 'empresa', PASSWORD_NFSE = '%1', "
                               "ENDERECO_UPLOAD_NFSE = '%2', ENDERECO_CONSULTA_NFSE = '%3' WHERE CADASTRO = 1")
                    .arg(sela_segredo(QStringLiteral("segredo")),
                         servico_->url(QStringLiteral(
                             "/datacenter/include/nfw/importa_nfw/nfw_import_upload.php?eletron=1")),
                         servico_->url(QStringLiteral("/datacenter/include/nfw/importa_nfw/nfw_import_view_nf.php")))
                    .toStdString());
        // Comes after the UPDATE so that the session is loaded with the login and addresses just
        // written.
        carrega_dados_sessao();
        arquivo_ca_nfse = QString::fromStdString(net::teste::Simulador::ArquivoCA());
        tempo_limite_nfse_ms = 60000;
        diretorio_programa = diretorio_servidor + QStringLiteral("/programa");
        // Replaces the desktop opener with one that just reports success, so no viewer starts
        // during the test.
        abridor_arquivo_desktop = [](const QString&) { return true; };
        // The service outlives each test, so a mode left by an earlier one is reset here.
        ASSERT_EQ(servico_->modo("normal"), 200);
    }
    void TearDown() override {
        abridor_arquivo_desktop = nullptr;
        qunsetenv("ZX_SECURITY_SETTINGS");
        NotaVendaTest::TearDown();
    }

    // The page of the query made after uploading NFS-e `numero`, in the service's mode.
    QByteArray pagina(int numero, const std::string& modo) {
        grava_nota_servicos(numero, 100.0);
        EXPECT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, numero, QStringLiteral("NFSe")));
        db::ClientDataSet& nota = dm->cdsnota_fiscal_venda;
        EXPECT_TRUE(envia_nfse(nota));
        // The switch comes after the upload, so only the query sees the new mode: invoice 312 is
        // still uploaded under utf8 and then queried under normal.
        EXPECT_EQ(servico_->modo(modo), 200);
        const QString arquivo = consulta_nfse(nota);
        EXPECT_FALSE(arquivo.isEmpty()) << (messages().shown.empty() ? std::string()
                                                                     : messages().shown.back().text.toStdString());
        QFile f(arquivo);
        // The bytes are returned undecoded, since decoding them would hide the encoding under
        // test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static std::unique_ptr<Servico> servico_;
};

std::unique_ptr<Servico> NfseConsultaPaginaTest::servico_;

TEST_F(NfseConsultaPaginaTest, ThePageKeepsTheEncodingTheServiceSentItIn) {
    // A UTF-8 page stays UTF-8: its accents and its dash read back whole, links made absolute.
    const QByteArray utf8 = pagina(311, "utf8");
    EXPECT_TRUE(utf8.contains(QStringLiteral("<title>Situação — NFS-e</title>").toUtf8())) << utf8.toStdString();
    EXPECT_TRUE(utf8.contains(servico_->url(QStringLiteral("/DataCenter/estilo.css")).toUtf8()));

    // A Latin-1 page stays Latin-1, as before.
    const QByteArray latin = pagina(312, "normal");
    EXPECT_TRUE(latin.contains(servico_->url(QStringLiteral("/DataCenter/estilo.css")).toLatin1()));
    EXPECT_FALSE(latin.contains("<meta charset"));
}

}  // namespace nfse_consulta_pagina
}  // namespace zx::test
