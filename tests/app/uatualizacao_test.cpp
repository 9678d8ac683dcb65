#include "app/uatualizacao.h"
#include "app/pasta_servidor.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/statement.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace zx {
namespace {

class AtualizacaoTest : public PastaServidorTest {
protected:
    void SetUp() override {
        PastaServidorTest::SetUp();
        entra(1, 1);
        abre_arquivo = [this](const QString& c) { aberto_ = c; };
    }
    void TearDown() override {
        abre_arquivo = nullptr;
        PastaServidorTest::TearDown();
    }
    QString bloqueio() {
        db::Statement st(banco(), "SELECT BANCO_EM_USO FROM CAD_EMPRESA WHERE CADASTRO = 1");
        st.execute();
        return st.next() ? st.field(0).asString() : QString();
    }
    QString aberto_;
};

TEST_F(AtualizacaoTest, ALockHeldElsewhereDisablesTheButtonWithoutAQuestion) {
    executa("UPDATE CAD_EMPRESA SET BANCO_EM_USO = '2' WHERE CADASTRO = 1");
    Tfrmatualizacao janela;
    janela.show();
    janela.btnatualizarClick();
    ASSERT_EQ(test::messages().shown.size(), 1u);  // the notice only
    EXPECT_EQ(test::messages().shown[0].kind, QStringLiteral("Atenção"));
    EXPECT_FALSE(janela.findChild<QPushButton*>(QStringLiteral("btnatualizar"))->isEnabled());
    EXPECT_TRUE(janela.findChild<QLabel*>(QStringLiteral("lblbase_em_uso"))->isVisibleTo(&janela));
    janela.reject();
    EXPECT_EQ(bloqueio(), QStringLiteral("2"));  // not ours to give back
}

TEST_F(AtualizacaoTest, AnsweringNoKeepsTheLockUntilTheWindowCloses) {
    Tfrmatualizacao janela;
    janela.show();
    test::messages().answers = {false, false};
    janela.btnatualizarClick();
    EXPECT_EQ(test::messages().shown.back().text,
              QStringLiteral("Desejas Atualizar o Banco de Dados do Sistema ?"));
    EXPECT_EQ(bloqueio(), QStringLiteral("2"));
    janela.Timer1Timer();
    EXPECT_FALSE(janela.findChild<QPushButton*>(QStringLiteral("btnatualizar"))->isEnabled());
    janela.reject();
    EXPECT_EQ(bloqueio(), QStringLiteral("1"));
}

TEST_F(AtualizacaoTest, ARunStampsTheDatabaseAndShowsItsLog) {
    // The version columns come with the first update steps.
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_ANO INTEGER");
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_MES INTEGER");
    Tfrmatualizacao janela;
    janela.show();
    test::messages().answers = {false, true};
    janela.btnatualizarClick();
    EXPECT_EQ(test::messages().shown.back().text,
              QStringLiteral("Atualização do Sistema - Upgrade Concluído"));
    ASSERT_FALSE(aberto_.isEmpty());
    if (!servidor_) {  // a \\HOST folder is not a path this workstation can open
        EXPECT_TRUE(QFileInfo::exists(aberto_));
        EXPECT_TRUE(QFileInfo(aberto_).fileName().startsWith(QStringLiteral("Upgrade_")));
        EXPECT_TRUE(
            QFileInfo::exists(QString::fromStdString(pasta_ + "/Upgrade/Upgrade_Frente_Caixa")));
    }
    db::Statement st(banco(),
                     "SELECT ULTIMA_ATUALIZACAO_ANO FROM PARAMETRO_SISTEMA WHERE CADASTRO = 1");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.field(0).asInteger(), QDate::currentDate().year());
    QApplication::processEvents();  // the window closes once the handler has returned
    EXPECT_EQ(bloqueio(), QStringLiteral("1"));
}

}  // namespace
}  // namespace zx
