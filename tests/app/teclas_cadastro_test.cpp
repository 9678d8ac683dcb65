/*
 * Checks which lookup trata_tecla_cadastro opens for a key and shift value, and what it leaves in
 * the globals afterwards. Factories registered under the two lookup names note the name and
 * filtro_relatorio at creation, then return a dialog that closes itself. The tests read those
 * notes against a window named like screen 101 and a dataset holding one CAD_EMPRESA row.
 */
#include "app/teclas_cadastro.h"
#include "app/pasta_servidor.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"

#include <QDialog>
#include <QTimer>

namespace zx {
namespace {

// The lookups open modally: registered here as windows that close themselves and note what
// they were given.
class TeclasCadastroTest : public PastaServidorTest {
protected:
    void SetUp() override {
        PastaServidorTest::SetUp();
        cria_tela(101, QStringLiteral("frmcad_banco"), 4);
        concede(1, 1, 101);
        entra(1, 1);
        for (const char* nome : {"frmcons_produto_individual", "frmcons_historico_sistema"}) {
            registerScreen(QLatin1String(nome), [this, nome](QWidget*) {
                abertas_ << QLatin1String(nome);
                filtros_ << filtro_relatorio;
                // The wrong number makes the later check for 101 pass only if the key handler sets
                // it again after the lookup is created.
                tela_sistema_atual = 999;  // the lookup checks its own rights
                auto d = std::make_unique<QDialog>();
                // A zero timer waits for an event loop, so reject() lands while the dialog runs
                // modally and ends it.
                QTimer::singleShot(0, d.get(), &QDialog::reject);
                return d;
            });
        }
        janela_.setObjectName(QStringLiteral("frmcad_banco"));
        janela_.setWindowTitle(QStringLiteral("Cadastro de Bancos"));
        provider_ = std::make_unique<db::Provider>(dm->Firebird, "CAD_EMPRESA");
        provider_->setSql("SELECT CADASTRO, NOME FROM CAD_EMPRESA WHERE CADASTRO = 1");
        cds_.setProvider(provider_.get());
        cds_.open();
        // Only CADASTRO is marked as key: for this row the history filter must hold [CADASTRO] =
        // [1] and no NOME.
        cds_.fieldByName("CADASTRO").setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
    }
    void TearDown() override {
        cds_.close();
        provider_.reset();
        // The factories capture this fixture, so they must leave the registry before it is
        // destroyed.
        unregisterScreen(QStringLiteral("frmcons_produto_individual"));
        unregisterScreen(QStringLiteral("frmcons_historico_sistema"));
        PastaServidorTest::TearDown();
    }

    QDialog janela_;
    std::unique_ptr<db::Provider> provider_;
    db::ClientDataSet cds_;
    QStringList abertas_, filtros_;
};

TEST_F(TeclasCadastroTest, F2OpensTheProductLookupAndRestoresTheWindowRights) {
    titulo_tela_atual = QStringLiteral("outra");
    trata_tecla_cadastro(Qt::Key_F2, 1, &janela_, cds_);
    EXPECT_EQ(abertas_, QStringList{QStringLiteral("frmcons_produto_individual")});
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Cadastro de Bancos"));
    EXPECT_EQ(tela_sistema_atual, 101);
}

TEST_F(TeclasCadastroTest, CtrlHOpensTheHistoryOfTheCurrentRecordOnly) {
    trata_tecla_cadastro(Qt::Key_H, 1, &janela_, cds_);  // Alt+H, Ctrl+Shift+H: nothing
    EXPECT_TRUE(abertas_.isEmpty());
    trata_tecla_cadastro(Qt::Key_H, 2, &janela_, cds_);
    ASSERT_EQ(abertas_, QStringList{QStringLiteral("frmcons_historico_sistema")});
    EXPECT_TRUE(filtros_[0].contains(QStringLiteral("[CADASTRO] = [1]")))
        << filtros_[0].toStdString();
    EXPECT_FALSE(filtros_[0].contains(QStringLiteral("NOME")));
}

}  // namespace
}  // namespace zx
