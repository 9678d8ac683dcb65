// The NFC-e's CSC and its id typed through the company settings' NFC-e page: kept in the
// company's NF-e configuration with the CSC sealed, shown again in clear, refused when half
// given, and put into the NF-e component by the settings routine.

#include "admin/admin_teste.h"
#include "common/segredos.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/config/csc_nfce.h"
#include "fiscal/dfe/dfe_ini.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace zx {
namespace {

using test::Driver;

// Types a CSC and its id into the NFC-e window of the company settings, then follows them through
// the file and into the fiscal component. noCsc opens the settings window and hands the CSC window
// to a script. guardado reads the resulting INI back from disk, where the CSC must be sealed.
// configura_componente_nfe must then open it with the key file that define_arquivo_chave_segredos
// selects. That path is shared by the whole process, so SetUp points it into a temporary folder
// and TearDown resets it.
class CscNfceTest : public test::ConfiguracoesEmpresaTest {
protected:
    void SetUp() override {
        test::ConfiguracoesEmpresaTest::SetUp();
        ASSERT_TRUE(pasta_.isValid());
        define_arquivo_chave_segredos(pasta_.filePath(QStringLiteral("UDF/segredos.chave")));
    }
    void TearDown() override {
        define_arquivo_chave_segredos({});
        test::ConfiguracoesEmpresaTest::TearDown();
    }
    // "CSC da NFC-e" on the settings window, its window worked by `roteiro`.
    void noCsc(const std::function<void(Driver&)>& roteiro) {
        auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
        Driver d(j.get());
        EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("btncsc_nfce")); }, {roteiro}),
                  QStringList{QStringLiteral("frmcad_csc_nfce")});
    }
    // Loads the file again on every call, so a value comes from what was written to disk and not
    // from a copy held by the window.
    static std::string guardado(const char* chave) {
        fiscal::TMemIniFile ini(fiscal::arquivo_configuracao_nfe().toStdString());
        ini.CarregaArquivo();
        return ini.LeTexto("NFe", chave);
    }
    QTemporaryDir pasta_;
};

TEST_F(CscNfceTest, TheCscTypedOnTheNfcePageIsSealedShownAgainAndReachesTheComponent) {
    const QString csc = QStringLiteral("A1B2C3D4-E5F6-4711-8899-0AABBCCDDEEF");
    noCsc([&](Driver& c) {
        c.digita(QStringLiteral("edtcsc"), csc);
        c.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                         "Atenção: Id do CSC da NFC-e não Informado ou Inválido. Verifique...")});
        // The first refusal leaves the window open, so the same script goes on to the opposite
        // half: an id without a CSC. Reading the messages also empties them, which is why each
        // check sees just its own refusal.
        c.digita(QStringLiteral("edtid_csc"), QStringLiteral("2"));
        c.controle<QLineEdit>(QStringLiteral("edtcsc"))->clear();
        c.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção: CSC da NFC-e não Informado ou Inválido. Verifique...")});
        EXPECT_FALSE(QFile::exists(fiscal::arquivo_configuracao_nfe()));
        c.digita(QStringLiteral("edtcsc"), csc);
        c.clica(QStringLiteral("btngravar"));
    });
    EXPECT_EQ(test::mensagens(), QStringList());
    // The id typed as 2 is stored padded with zeros to six digits.
    EXPECT_EQ(guardado("IdCSC"), "000002");
    const QString selado = QString::fromStdString(guardado("CSC"));
    EXPECT_TRUE(segredo_selado(selado)) << selado.toStdString();
    QFile arquivo(fiscal::arquivo_configuracao_nfe());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_FALSE(arquivo.readAll().contains(csc.toUtf8()));
    EXPECT_EQ(abre_segredo(selado, FormaAntiga::Claro), csc);

    noCsc([&](Driver& c) {
        EXPECT_EQ(c.texto(QStringLiteral("edtid_csc")), QStringLiteral("000002"));
        EXPECT_EQ(c.texto(QStringLiteral("edtcsc")), csc);
    });
    fiscal::configura_componente_nfe();
    // This reference is read again after the second configuration below, so it has to follow the
    // component's live settings.
    const auto& geral = fiscal::componentes_fiscais().ZxNFe1.Configuracoes().Geral();
    EXPECT_EQ(geral.IdCSC(), "000002");
    EXPECT_EQ(geral.CSC(), csc.toStdString());

    // A workstation without the installation's key: said at the configuration, no CSC used.
    const QString ausente = pasta_.filePath(QStringLiteral("outra/segredos.chave"));
    define_arquivo_chave_segredos(ausente);
    test::mensagens();
    fiscal::configura_componente_nfe();
    const QStringList ditas = test::mensagens();
    ASSERT_EQ(ditas.size(), 1);
    EXPECT_TRUE(ditas[0].contains(ausente)) << ditas[0].toStdString();
    // The CSC loaded by the earlier run must be cleared, not left in use, when the key cannot be
    // found.
    EXPECT_EQ(geral.CSC(), "");
}

}  // namespace
}  // namespace zx
