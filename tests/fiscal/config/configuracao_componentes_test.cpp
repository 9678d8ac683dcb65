// The fiscal components' settings from the company row and the folders, the certificate store
// and the start's certificate-expiry warning, on the current-schema database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "ambiente_fiscal_teste.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/config/repositorio_certificados.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/secret.h"
#include "support/janela_teste.h"
#include "support/processos_teste.h"

namespace zx::fiscal {
namespace {

using teste_config::AmbienteFiscal;

// Checks how the fiscal components take their settings from the company row, the folders and the
// certificate store. SetUp builds a temporary environment and installs the components into it. A
// test then either changes the row through empresa(), which reloads the session and with it the
// configuration, or sets the current company and calls the configuration functions itself. The
// components are shared objects, so values from an earlier configuration stay until the next one,
// and several tests rely on that to prove a value was really refreshed. Company number, clock and
// hooks are globals too, and are put back at the end.
class ConfiguracaoFiscalTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        // Created before the components are installed, so that they already find the temporary
        // program folder and settings file.
        ambiente = std::make_unique<AmbienteFiscal>();
        instala_componentes_fiscais();
        // Drops whatever messages the preparation left, so that a test counts just its own.
        test::mensagens();
    }
    void TearDown() override {
        // One test moves to company 7; the following ones expect company 1 again.
        empresa_atual = 1;
        ambiente.reset();
        // With the hooks cleared, opening a company in a later fixture no longer reaches the
        // fiscal configuration.
        zx::verifica_validade_certificado_nfe = nullptr;
        zx::ao_abrir_empresa = nullptr;
        test::JanelaTest::TearDown();
    }
    // Changes the company row and opens it again, as a company change does.
    void empresa(const std::string& atribuicoes) {
        // The text goes into the statement as it stands, so callers pass complete assignments with
        // their own quotes. The row is fixed at company 1, whatever empresa_atual holds.
        executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    QString servidor(const QString& resto) const {
        QString s = diretorio_servidor;
        // Trailing slashes are cut so that exactly one separates the parts: "/x//" and "CT-e/"
        // give "/x/CT-e/". An empty folder ends the loop at once.
        while (s.endsWith(QLatin1Char('/'))) {
            s.chop(1);
        }
        return s + QLatin1Char('/') + resto;
    }
    std::unique_ptr<AmbienteFiscal> ambiente;
};

TEST_F(ConfiguracaoFiscalTest, NFeFoldersArePerCompanyAndTransportFoldersAreShared) {
    // Only the current number changes, and no row is loaded for it. It appears in the NF-e and
    // DF-e paths padded to three digits, as Empresa_007.
    empresa_atual = 7;
    configura_componente_nfe();
    configura_componente_nfe_distribuicao();
    configura_componente_cte();
    configura_componente_cte_os();
    configura_componente_mdfe();
    ComponentesFiscais& k = componentes_fiscais();
    const std::string nfe = servidor(QStringLiteral("NF-e/Empresa_007")).toStdString();
    TConfiguracoesNFe& c = k.ZxNFe1.Configuracoes();
    // PathSalvar() ends in a slash, while the plain path fields below hold the same folder without
    // one.
    EXPECT_EQ(c.Arquivos().PathSalvar(), nfe + "/");
    EXPECT_EQ(c.Arquivos().PathNFe, nfe);
    EXPECT_EQ(c.Arquivos().PathEvento, nfe);
    EXPECT_EQ(c.Arquivos().PathInu, nfe);
    EXPECT_TRUE(k.ZxNFeDANFeRL1.PathPDF().startsWith(QString::fromStdString(nfe)));
    EXPECT_EQ(k.ZxDFe.Configuracoes().Arquivos().PathSalvar(),
              servidor(QStringLiteral("DF-e/Empresa_007/")).toStdString());
    EXPECT_EQ(c.Arquivos().IniServicos(),
              (ambiente->programa + QStringLiteral("/ZxNFeServicos.ini")).toStdString());
    EXPECT_EQ(c.Geral().VersaoDF, ve400);
    EXPECT_EQ(c.Geral().VersaoQRCode, veqr100);
    EXPECT_FALSE(c.Geral().ValidarDigest);
    EXPECT_TRUE(c.WebServices().Salvar);
    EXPECT_EQ(k.ZxNFeDANFeRL1.Sistema, QStringLiteral("Zentorix Deriravu e Comércio Ltda."));
    EXPECT_DOUBLE_EQ(k.ZxNFeDANFeRL1.MargemDireita, 0.81);
    // Configuration creates the transport folders, never the NF-e ones.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(nfe)));
    EXPECT_TRUE(QFileInfo::exists(servidor(QStringLiteral("CT-e/LogoMarca"))));
    EXPECT_TRUE(QFileInfo::exists(servidor(QStringLiteral("CT-e OS/LogoMarca"))));
    EXPECT_TRUE(QFileInfo::exists(servidor(QStringLiteral("MDF-e"))));

    // Kept as a copy from company 7, to compare after the switch to company 1: equal paths prove
    // that the transport folder carries no company number.
    const std::string cte7 = k.ZxCTe.Configuracoes().Arquivos().PathSalvar();
    empresa_atual = 1;
    configura_componente_cte();
    EXPECT_EQ(k.ZxCTe.Configuracoes().Arquivos().PathSalvar(), cte7);
    EXPECT_EQ(cte7, servidor(QStringLiteral("CT-e/")).toStdString());
    EXPECT_EQ(k.ZxCTe.Configuracoes().Arquivos().PathCTe + "/", cte7);
    EXPECT_EQ(k.ZxCTeOS.Configuracoes().Arquivos().PathSalvar(),
              servidor(QStringLiteral("CT-e OS/")).toStdString());
    EXPECT_EQ(k.ZxCTeOS.Configuracoes().Geral().ModeloDFCodigo(), 67);
    EXPECT_EQ(k.ZxMDFe.Configuracoes().Arquivos().PathMDFe,
              servidor(QStringLiteral("MDF-e")).toStdString());
    EXPECT_EQ(k.ZxMDFe.Configuracoes().Geral().VersaoDF, mdfe::ve300);
}

// One set of column values with the settings expected from it. The single ambiente is compared
// with the NF-e, distribution and CT-e components alike, so the two environment columns of a case
// must lead to the same result.
struct CasoEmpresa {
    const char* atribuicoes;
    TdfeTipoAmbiente ambiente;
    TdfeTipoImpressao danfe;
    TdfeTipoImpressao dacte;
    bool logo_expandida;
};

// The cases fix the defaults: production needs the exact accented word, and anything else, NULL
// included, means homologation. Portrait needs 'Retrato', while NULL and an empty string give
// landscape. The logo is expanded for '2' and not for '1' or NULL.
const CasoEmpresa kCasosEmpresa[] = {
    {"AMBIENTE_NFE = 'Produção', AMBIENTE_CTE = 'Produção', OPCAO_IMPRESSAO_NFE = 'Retrato', "
     "OPCAO_IMPRESSAO_CTE = 'Retrato', IMPRIME_LOGO_EXPANDIDA_NFE = '2'",
     taProducao, tiRetrato, tiRetrato, true},
    // Without its accent it is not production.
    {"AMBIENTE_NFE = 'Producao', AMBIENTE_CTE = 'Producao', OPCAO_IMPRESSAO_NFE = NULL, "
     "OPCAO_IMPRESSAO_CTE = 'Paisagem', IMPRIME_LOGO_EXPANDIDA_NFE = '1'",
     taHomologacao, tiPaisagem, tiPaisagem, false},
    {"AMBIENTE_NFE = NULL, AMBIENTE_CTE = 'Homologação', OPCAO_IMPRESSAO_NFE = '', "
     "OPCAO_IMPRESSAO_CTE = NULL, IMPRIME_LOGO_EXPANDIDA_NFE = NULL",
     taHomologacao, tiPaisagem, tiPaisagem, false},
};

TEST_F(ConfiguracaoFiscalTest, EnvironmentOrientationStateAndLogoComeFromTheCompanyRow) {
    ComponentesFiscais& k = componentes_fiscais();
    for (const CasoEmpresa& caso : kCasosEmpresa) {
        SCOPED_TRACE(caso.atribuicoes);
        // The shared columns are appended with a leading comma, so a case's own text must not end
        // in one.
        empresa(std::string(caso.atribuicoes) +
                ", ESTADO = 'RS', EMAIL_NFE = 'nfe@empresa.com.br'");
        configura_componente_nfe();
        configura_componente_cte();
        configura_componente_cte_os();
        EXPECT_EQ(k.ZxNFe1.Configuracoes().WebServices().Ambiente, caso.ambiente);
        // The loop never calls configura_componente_nfe_distribuicao by name; the distribution
        // component has to follow the row as well when empresa() opens it.
        EXPECT_EQ(k.ZxDFe.Configuracoes().WebServices().Ambiente, caso.ambiente);
        EXPECT_EQ(k.ZxCTe.Configuracoes().WebServices().Ambiente, caso.ambiente);
        EXPECT_EQ(k.ZxNFeDANFeRL1.TipoDANFE(), caso.danfe);
        EXPECT_EQ(k.ZxCTeDACTeRL1.TipoDACTE, caso.dacte);
        // This second layout stays in portrait even in the cases whose CT-e column asks for
        // landscape.
        EXPECT_EQ(k.ZxCTeDACTeRL2.TipoDACTE, tiRetrato);
        EXPECT_EQ(k.ZxNFeDANFeRL1.ExpandeLogoMarca, caso.logo_expandida);
        EXPECT_EQ(k.ZxNFe1.Configuracoes().WebServices().UF(), "RS");
        EXPECT_EQ(k.ZxDFe.Configuracoes().WebServices().UFCodigo(), 43);
        EXPECT_EQ(k.ZxNFeDANFeRL1.Email, QStringLiteral("nfe@empresa.com.br"));
    }

    // The logo is the company's file when there is one, else none.
    configura_componente_nfe();
    EXPECT_TRUE(k.ZxNFeDANFeRL1.Logo.isEmpty());
    const QString logo = servidor(QStringLiteral("NF-e/Empresa_001/LogoMarca/LogoMarca.bmp"));
    // The folder has to be made here because configuring the NF-e component does not create it.
    QDir().mkpath(QFileInfo(logo).absolutePath());
    // Opening for writing leaves an empty file, which is enough: the configuration goes by the
    // file's presence and not by its being a readable image.
    QFile(logo).open(QIODevice::WriteOnly);
    configura_componente_nfe();
    EXPECT_EQ(k.ZxNFeDANFeRL1.Logo, logo);
    // With the file gone, the next configuration must clear the path it set before, not keep it.
    QFile::remove(logo);
    configura_componente_nfe();
    EXPECT_TRUE(k.ZxNFeDANFeRL1.Logo.isEmpty());
}

TEST_F(ConfiguracaoFiscalTest, TheSerialNumberPicksTheStoresFileAndItsSealedPassword) {
    // Letter case, blanks and leading zeros of the typed number do not matter.
    QString digitada = QString::fromStdString(ambiente->serie_outra).toLower();
    // A serial number of 1A2B3C4D, already in lower case here, would become " 001a2b 3c4d": a
    // leading blank, two extra zeros and a blank after the fourth character.
    digitada = QStringLiteral(" 00") + digitada.left(4) + QLatin1Char(' ') + digitada.mid(4);
    empresa("CERTIFICADO_DIGITAL_NFE = '" + digitada.toStdString() + "'");
    configura_componente_nfe();
    TZxNFe& nfe = componentes_fiscais().ZxNFe1;
    EXPECT_EQ(QFileInfo(QString::fromStdString(nfe.Configuracoes().Certificados().ArquivoPFX()))
                  .fileName(),
              QStringLiteral("outra.pfx"));
    // Reading the CNPJ out of the certificate needs the file opened, so this also proves that the
    // sealed password was recovered.
    EXPECT_EQ(nfe.ProvedorSSL().CertCNPJ(), "11444777000161");
    // The password is sealed in the settings file, never written in clear.
    QFile f(ambiente->seguranca);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains(crypto::teste::kSenha));
    // Masking with the two read flags gives zero when neither the group nor other users may read
    // the settings file.
    EXPECT_EQ(
        QFile::permissions(ambiente->seguranca) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        0);

    // The company row opened again sets ZxDFe to the same certificate.
    empresa("CERTIFICADO_DIGITAL_NFE = '" + ambiente->serie_empresa + "'");
    EXPECT_EQ(
        QFileInfo(QString::fromStdString(
                      componentes_fiscais().ZxDFe.Configuracoes().Certificados().ArquivoPFX()))
            .fileName(),
        QStringLiteral("empresa.pfx"));

    // A file that does not open with the password given is not taken into the store.
    EXPECT_THROW(instala_certificado(
                     QString::fromStdString(crypto::teste::PastaCertificados() + "vencido.pfx"),
                     QStringLiteral("errada")),
                 crypto::CryptoError);
    // The environment does not install this certificate, so its absence here speaks for the failed
    // attempt alone.
    EXPECT_FALSE(QFile::exists(pasta_certificados() + QStringLiteral("/vencido.pfx")));
    EXPECT_EQ(QFileInfo(pasta_certificados() + QStringLiteral("/empresa.pfx")).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              0);

    // A number no file has: no file, and the signing fails later with the component's reason.
    EXPECT_FALSE(localiza_certificado(QStringLiteral("ABCDEF")).has_value());
    empresa("CERTIFICADO_DIGITAL_NFE = 'ABCDEF'");
    configura_componente_nfe();
    // The component held outra.pfx from the earlier configuration; an unknown number must empty
    // the path, or the company would go on signing with the previous certificate.
    EXPECT_TRUE(nfe.Configuracoes().Certificados().ArquivoPFX().empty());
    // Configuring with an unknown number raises nothing by itself; the exception comes when the
    // certificate is loaded.
    EXPECT_THROW(nfe.ProvedorSSL().CarregaCertificado(), std::exception);
}

TEST_F(ConfiguracaoFiscalTest, TheProgramInstallsACertificateWithThePasswordFromItsInput) {
    const QString programa = qEnvironmentVariable("ZX_PROGRAMA");
    ASSERT_FALSE(programa.isEmpty());
    // The environment has already installed outra.pfx in this process. Without emptying the store,
    // the search after the failed run would find that copy.
    QDir(pasta_certificados()).removeRecursively();
    const QString pfx = QString::fromStdString(crypto::teste::PastaCertificados() + "outra.pfx");
    const auto roda = [&](const QByteArray& senha, QString& saida) {
        QProcess p;
        // The child process inherits this one's environment, ZX_SECURITY_SETTINGS included, so it
        // records the password in the temporary settings file. The password itself is not among
        // the arguments.
        p.start(programa, {QStringLiteral("--instala-certificado"), pfx});
        p.write(senha + '\n');
        // Ends the child's input once the pending line is written, so a program reading on past
        // the password does not wait for more.
        p.closeWriteChannel();
        zx::test::aguardaFim(p);
        // Both output streams are joined, so the checks do not depend on which one a message goes
        // to.
        saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    };
    QString saida;
    // The wrong password runs first: after a successful run, the certificate would be in the store
    // and its absence could no longer be checked.
    EXPECT_EQ(roda("errada", saida), 1);
    EXPECT_TRUE(saida.contains(QStringLiteral("Certificado não instalado: ")))
        << saida.toStdString();
    EXPECT_FALSE(localiza_certificado(QString::fromStdString(ambiente->serie_outra)).has_value());
    EXPECT_EQ(roda(crypto::teste::kSenha, saida), 0);
    EXPECT_TRUE(saida.contains(QStringLiteral("Certificado instalado. Número de série: ") +
                               QString::fromStdString(ambiente->serie_outra) + QLatin1Char('\n')))
        << saida.toStdString();
    // Looked up from this process, which shows that what the child stored can be found and its
    // password opened outside the child.
    const auto achado = localiza_certificado(QString::fromStdString(ambiente->serie_outra));
    ASSERT_TRUE(achado.has_value());
    EXPECT_EQ(achado->senha, crypto::teste::kSenha);
}

// Passwords sealed before the installation's key existed, under the workstation's own key file,
// still open; one that opens under neither key is passed over.
TEST_F(ConfiguracaoFiscalTest, APasswordSealedUnderTheWorkstationsOlderKeyStillOpens) {
    const QString antiga = ambiente->dir.path() + QStringLiteral("/conf/chave-antiga.bin");
    // The file does not exist yet, so this call creates it and returns the key used for sealing
    // below.
    const std::string chave = crypto::readOrCreateKeyFile(antiga.toStdString());
    const QString serie = QString::fromStdString(ambiente->serie_outra);
    ambiente->ajuste(QStringLiteral("Certificados/ArquivoChave"), antiga);
    // Overwrites the password the environment recorded for outra.pfx, so the installation's own
    // key no longer opens the entry.
    const auto senha_selada = [this](const std::string& k) {
        ambiente->ajuste(QStringLiteral("Certificados/Senhas/outra.pfx"),
                         QString::fromStdString(crypto::sealText(k, crypto::teste::kSenha)));
    };
    senha_selada(chave);
    const auto achado = localiza_certificado(serie);
    ASSERT_TRUE(achado.has_value());
    EXPECT_EQ(achado->senha, crypto::teste::kSenha);
    // A fresh random key matches neither key on record. The lookup must then report no
    // certificate, without throwing.
    senha_selada(crypto::randomBytes(32));
    EXPECT_FALSE(localiza_certificado(serie).has_value());
}

TEST_F(ConfiguracaoFiscalTest,
       ReopeningTheCompanyReconfiguresTheDistributionComponentEvenWithoutNFe) {
    // The value '1' stands for a company without NF-e. No configuration function is called in this
    // test, so what the checks see comes from reopening the company.
    empresa("UTILIZA_NFE = '1', ESTADO = 'SP', AMBIENTE_NFE = 'Produção'");
    TZxNFe& dfe = componentes_fiscais().ZxDFe;
    EXPECT_EQ(dfe.Configuracoes().WebServices().UF(), "SP");
    EXPECT_EQ(dfe.Configuracoes().WebServices().Ambiente, taProducao);
    // Set to another version on purpose: finding ve400 again after the next reopening proves that
    // ZxNFe1 was configured anew and did not just keep its value.
    componentes_fiscais().ZxNFe1.Configuracoes().Geral().VersaoDF = ve310;
    empresa("ESTADO = 'MG', AMBIENTE_NFE = 'Homologação'");
    EXPECT_EQ(dfe.Configuracoes().WebServices().UF(), "MG");
    EXPECT_EQ(dfe.Configuracoes().WebServices().Ambiente, taHomologacao);
    EXPECT_EQ(componentes_fiscais().ZxNFe1.Configuracoes().Geral().VersaoDF, ve400);
    EXPECT_TRUE(componentes_fiscais().ZxDFeDANFeRL.UsaSeparadorPathPDF);
}

// The %1 in the expected text is replaced with the expiry date read from the certificate.
struct CasoValidade {
    int dias_ate_vencer;  // from the injected today to the certificate's expiry
    const char* trecho;   // of the message; empty: none shown
};

// The limits on both sides: 0 and 30 days still warn, 31 is silent, and one day past expiry
// changes the wording from "Vencerá" to "Venceu". The day count has two digits, so 7 is shown as
// 07.
const CasoValidade kCasosValidade[] = {
    {0, "Vencerá no Dia %1. Restam 00 Dia(s) para o Vencimento do Certificado Digital."},
    {7, "Vencerá no Dia %1. Restam 07 Dia(s)"},
    {30, "Vencerá no Dia %1. Restam 30 Dia(s)"},
    {31, ""},
    {-1, "Venceu no Dia %1.\r\rEntre em Contato com a Contabilidade"},
};

TEST_F(ConfiguracaoFiscalTest, TheStartWarnsOfACertificateExpiringWithinThirtyDays) {
    empresa("UTILIZA_NFE = '2', NOME = 'EMPRESA TESTE LTDA', CERTIFICADO_DIGITAL_NFE = '" +
            ambiente->serie_empresa + "'");
    // The expiry date is read from the certificate itself, so the cases hold for whatever date it
    // was issued with.
    const auto cert = crypto::Certificate::fromPkcs12File(
        crypto::teste::PastaCertificados() + "empresa.pfx", crypto::teste::kSenha);
    const QDate vencimento = QDateTime::fromSecsSinceEpoch(cert.notAfter()).date();
    for (const CasoValidade& caso : kCasosValidade) {
        SCOPED_TRACE(caso.dias_ate_vencer);
        // Today is counted back from the expiry: 30 puts it thirty days before, and -1 puts it on
        // the day after.
        const QDate hoje = vencimento.addDays(-caso.dias_ate_vencer);
        // One minute before midnight shows that calendar days are counted: by elapsed time, seven
        // days ahead would already fall short of seven. The date is captured by value because the
        // clock outlives this loop pass.
        relogio = [hoje] { return QDateTime(hoje, QTime(23, 59)); };
        zx::verifica_validade_certificado_nfe();
        const QStringList m = test::mensagens();
        if (*caso.trecho == '\0') {
            EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        // Stops the test when the count is wrong, since the checks below index the first message.
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].startsWith(QStringLiteral(
            "Atenção: O Certificado Digital da NFe da Empresa EMPRESA TESTE LTDA\r")))
            << m[0].toStdString();
        EXPECT_TRUE(m[0].contains(
            QString::fromUtf8(caso.trecho).arg(vencimento.toString(QStringLiteral("dd/MM/yyyy")))))
            << m[0].toStdString();
        EXPECT_TRUE(m[0].endsWith(QStringLiteral(
            "\r\rEntre em Contato com a Contabilidade solicitando novo Certificado Digital.")));
    }

    // A certificate the store does not have, a company without NF-e: nothing at the start.
    const QDate hoje = vencimento;
    relogio = [hoje] { return QDateTime(hoje, QTime(8, 0)); };
    empresa("CERTIFICADO_DIGITAL_NFE = 'ABCDEF'");
    zx::verifica_validade_certificado_nfe();
    empresa("CERTIFICADO_DIGITAL_NFE = NULL");
    zx::verifica_validade_certificado_nfe();
    // The certificate is a known one again, so the NF-e flag is the one thing left to keep the
    // warning away.
    empresa("UTILIZA_NFE = '1', CERTIFICADO_DIGITAL_NFE = '" + ambiente->serie_empresa + "'");
    zx::verifica_validade_certificado_nfe();
    // One check covers the three calls, since messages stay queued until they are read.
    EXPECT_TRUE(test::mensagens().isEmpty());
}

}  // namespace
}  // namespace zx::fiscal
