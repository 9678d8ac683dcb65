// A workstation that cannot read the installation's secrets key still opens the certificate
// chooser: it says the stored passwords cannot be read here and keeps them as stored.
#include <gtest/gtest.h>

#include "admin/admin_teste.h"
#include "app/usenha_prevencao.h"
#include "common/segredos.h"
#include "fiscal/config/repositorio_certificados.h"
#include "platform/crypto/certificados_teste.h"
#include "support/scripted_messages.h"

#include <QFile>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace zx {
namespace certificados_sem_chave_teste {

using test::Driver;

class CertificadosSemChaveTest : public test::ConfiguracoesEmpresaTest {
protected:
    void SetUp() override {
        test::ConfiguracoesEmpresaTest::SetUp();
        seguranca_anterior_ = qgetenv("ZX_SECURITY_SETTINGS");
        qputenv("ZX_SECURITY_SETTINGS",
                (dir_.path() + QStringLiteral("/conf/seguranca.conf")).toUtf8());
        chave_anterior_ = arquivo_chave_segredos();
    }
    void TearDown() override {
        define_arquivo_chave_segredos(chave_anterior_);
        if (seguranca_anterior_.isEmpty()) {
            qunsetenv("ZX_SECURITY_SETTINGS");
        } else {
            qputenv("ZX_SECURITY_SETTINGS", seguranca_anterior_);
        }
        test::ConfiguracoesEmpresaTest::TearDown();
    }
    // The serial numbers the chooser lists when the CT-e's Procurar is clicked, and the windows
    // seen; the chooser is cancelled.
    QStringList lista(QWidget* j, QStringList& vistas) {
        auto* botao =
            j->findChild<QToolButton*>(QStringLiteral("btnprocurar_certificado_digital_cte"));
        EXPECT_NE(botao, nullptr);
        if (!botao) {
            return {};
        }
        test::mostraPaginaDe(botao);
        QStringList series;
        vistas = test::comJanelas(
            [&] { botao->click(); }, {[&](Driver& s) {
                auto* l = s.controle<QTableWidget>(QStringLiteral("dbcertificados"));
                for (int i = 0; i < l->rowCount(); ++i) {
                    series << l->item(i, 0)->text();
                }
                s.clica(QStringLiteral("btncancelar"));
            }});
        return series;
    }
    QTemporaryDir dir_;
    QByteArray seguranca_anterior_;
    QString chave_anterior_;
};

TEST_F(CertificadosSemChaveTest,
       TheChooserOpensSaysThePasswordsCannotBeReadHereAndKeepsThemAsStored) {
    const QString senha = QString::fromLatin1(crypto::teste::kSenha);
    const QString serie = QString::fromStdString(fiscal::instala_certificado(
        QString::fromStdString(crypto::teste::PastaCertificados() + "empresa.pfx"), senha));
    const QString chave_selada = QStringLiteral("Certificados/Senhas/empresa.pfx");
    const QString selada =
        QSettings(arquivoSeguranca(), QSettings::IniFormat).value(chave_selada).toString();
    ASSERT_FALSE(selada.isEmpty());
    executa(
        "UPDATE CAD_EMPRESA SET SERIE_CTE = 1, CERTIFICADO_DIGITAL_CTE = 'ANTIGO' WHERE CADASTRO = "
        "1");

    // The key's folder lies under a plain file: it can be neither read nor created, and no
    // older workstation key is there either.
    const QString arquivo = dir_.path() + QStringLiteral("/arquivo");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString chave_boa = arquivo_chave_segredos();
    define_arquivo_chave_segredos(arquivo + QStringLiteral("/UDF/segredos.chave"));
    {
        QSettings s(arquivoSeguranca(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Certificados/ArquivoChave"),
                   dir_.path() + QStringLiteral("/nao-existe.bin"));
    }
    test::mensagens();

    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    QStringList vistas;
    EXPECT_EQ(lista(j.get(), vistas), QStringList());
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmseleciona_certificado")});
    const QStringList avisos = test::mensagens();
    ASSERT_EQ(avisos.size(), 1) << avisos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("não podem ser lidas nesta estação")))
        << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(arquivo_chave_segredos())) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("--instala-certificado")))
        << avisos[0].toStdString();
    // Nothing chosen: the column keeps its value; the sealed password stays as it was.
    EXPECT_EQ(QSettings(arquivoSeguranca(), QSettings::IniFormat).value(chave_selada).toString(),
              selada);

    // Once the key is back the same stored password opens again.
    define_arquivo_chave_segredos(chave_boa);
    EXPECT_EQ(lista(j.get(), vistas), QStringList{serie});
    EXPECT_EQ(test::mensagens(), QStringList());
    Driver d(j.get());
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(coluna("CERTIFICADO_DIGITAL_CTE"), QStringLiteral("ANTIGO"));
}

}  // namespace certificados_sem_chave_teste
}  // namespace zx
