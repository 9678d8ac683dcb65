#include "app/usenha_prevencao.h"

#include "common/uglobal.h"
#include "database/schema/primeira_empresa.h"
#include "database/schema/senha_hash.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

namespace zx {
namespace {

struct Usuario {
    int cadastro;
    const char* login;
    const char* senha;  // stored as its salted hash (nullptr: stored as given, unhashed)
    const char* administrador;
    const char* master;
    const char* inativo;
};

// Besides the installation's administrator (user 1, "ADMINISTRADOR", password "Adm1n#2024").
const Usuario kUsuarios[] = {
    {2, "CAIXA", "CAIXA1", "1", "1", "1"},
    {3, "GERENTE", "GERENTE", "2", "1", "1"},
    {4, "ANTIGO", "ANTIGO", "2", "1", "2"},
    {5, "LEGADO", nullptr, "2", "1", "1"},  // a plaintext password left by an old database
    {7, "DONO", "DONO77", "2", "2", "1"},
};

const QString kMaster = QStringLiteral("R@ZE6920");

class SenhaPrevencaoTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        schema::PrimeiraEmpresa primeira;
        primeira.nome = QStringLiteral("TRANSPORTES ALFA LTDA");
        primeira.senhaAdministrador = QStringLiteral("Adm1n#2024");
        schema::criaPrimeiraEmpresa(db(), primeira);
        // The column the schema update of master administrators adds.
        db().execute("ALTER TABLE CAD_USUARIO_SISTEMA ADD ADMINISTRADOR_MASTER VARCHAR(1)");
        for (const auto& u : kUsuarios) {
            db::Statement st(
                db(),
                "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, SENHA, "
                "ADMINISTRADOR_SISTEMA, ADMINISTRADOR_MASTER, INATIVO) "
                "VALUES (1, :CADASTRO, :NOME, :LOGIN, :SENHA, :ADM, :MASTER, :INATIVO)");
            st.param("CADASTRO") = u.cadastro;
            st.param("NOME") = QStringLiteral("Usuário ") + QLatin1String(u.login);
            st.param("LOGIN") = db::Value(u.login);
            st.param("SENHA") = u.senha ? schema::geraHashSenha(QLatin1String(u.senha), 1000)
                                        : QStringLiteral("SEGREDO");
            st.param("ADM") = db::Value(u.administrador);
            st.param("MASTER") = db::Value(u.master);
            st.param("INATIVO") = db::Value(u.inativo);
            st.execute();
        }
        empresa_atual = 1;
        seguranca_ =
            QString::fromStdString(test::tempDir()) + QStringLiteral("/seguranca_") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            QStringLiteral(".conf");
        qputenv("ZX_SECURITY_SETTINGS", seguranca_.toUtf8());
    }

    void TearDown() override {
        qunsetenv("ZX_SECURITY_SETTINGS");
        exige_administrador_master = false;
        usuario_prevencao_solicitado = 0;
        usuario_prevencao = 0;
        DatabaseTest::TearDown();
    }

    QPointer<Tfrmsenha_prevencao> abre() {
        auto* j = new Tfrmsenha_prevencao(db());
        j->show();
        QApplication::processEvents();
        return j;
    }

    static QStringList itens(const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) {
            l << c->itemText(i);
        }
        return l;
    }

    // Chooses the login, types the password and presses OK.
    static void tenta(Tfrmsenha_prevencao* j, const QString& login, const QString& senha) {
        j->cbusuario->setCurrentIndex(j->cbusuario->findText(login));
        j->edtsenha->setText(senha);
        j->btnok->click();
    }

    QString seguranca_;
};

TEST_F(SenhaPrevencaoTest, OffersTheCompanysActiveAdministratorsByLogin) {
    auto j = abre();
    EXPECT_EQ(itens(j->cbempresa), QStringList{QStringLiteral("TRANSPORTES ALFA LTDA")});
    EXPECT_EQ(itens(j->cbusuario), (QStringList{"ADMINISTRADOR", "DONO", "GERENTE", "LEGADO"}));
    j->cbusuario->setCurrentIndex(2);
    EXPECT_EQ(j->cbnome_usuario->currentText(), QStringLiteral("Usuário GERENTE"));
    EXPECT_EQ(j->cbcodigo_usuario->currentData().toInt(), 3);
    EXPECT_FALSE(senha_prevencao_confirmada);
    j->btncancelar->click();
    EXPECT_FALSE(senha_prevencao_confirmada);
}

TEST_F(SenhaPrevencaoTest, AcceptsOnlyTheChosenAdministratorsOwnPassword) {
    struct Caso {
        const char* login;
        const char* senha;
        int aceito;  // the CADASTRO accepted, 0 for refused
    } const casos[] = {
        {"ADMINISTRADOR", "Adm1n#2024", 1},
        {"GERENTE", "GERENTE", 3},
        {"GERENTE", "gerente", 3},     // typed in lower case, compared in upper case
        {"GERENTE", "Adm1n#2024", 0},  // another administrator's password
        {"ADMINISTRADOR", "adm1n#2024", 0},
        {"LEGADO", "SEGREDO", 0},  // an unhashed password never matches
        {"DONO", "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.login) + " " + c.senha);
        test::messages().shown.clear();
        auto j = abre();
        tenta(j, QLatin1String(c.login), QString::fromUtf8(c.senha));
        EXPECT_EQ(senha_prevencao_confirmada, c.aceito != 0);
        EXPECT_EQ(usuario_prevencao, c.aceito);
        if (c.aceito) {
            EXPECT_TRUE(j.isNull() || !j->isVisible());
            EXPECT_TRUE(test::messages().shown.empty());
        } else {
            ASSERT_EQ(test::messages().shown.size(), 1u);
            EXPECT_EQ(
                test::messages().shown[0].text,
                QStringLiteral("Senha da Prevenção de Alteração Inválido. Tente novamente..."));
            EXPECT_TRUE(j->isVisible());
            EXPECT_TRUE(j->edtsenha->hasFocus() || !QApplication::focusWidget());
            j->close();
        }
    }
}

TEST_F(SenhaPrevencaoTest, TheThirdFailedTryClosesTheDialogUnconfirmed) {
    auto j = abre();
    tenta(j, QStringLiteral("GERENTE"), QStringLiteral("X"));
    tenta(j, QStringLiteral("GERENTE"), QStringLiteral("Y"));
    tenta(j, QStringLiteral("GERENTE"),
          QStringLiteral("GERENTE"));  // the third try may still succeed
    EXPECT_TRUE(senha_prevencao_confirmada);

    test::messages().shown.clear();
    j = abre();
    for (int i = 0; i < 3; ++i) {
        tenta(j, QStringLiteral("GERENTE"), QStringLiteral("ERRADA"));
    }
    EXPECT_FALSE(senha_prevencao_confirmada);
    EXPECT_TRUE(j.isNull() || !j->isVisible());
    ASSERT_EQ(test::messages().shown.size(), 4u);
    EXPECT_EQ(test::messages().shown[3].text,
              QStringLiteral("Você ultrapassou as três tentativas de acesso ao sistema\r"
                             "Contate ao Administrador do Sistema da sua Empresa"));
}

TEST_F(SenhaPrevencaoTest, TheMasterPasswordIsASettingRefusedWhereAMasterAdministratorMustApprove) {
    QFile::remove(seguranca_);
    auto j = abre();
    tenta(j, QStringLiteral("GERENTE"), kMaster.left(7));
    EXPECT_FALSE(senha_prevencao_confirmada);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("Senha da Prevenção de Alteração Inválido. Tente novamente..."));
    tenta(j, QStringLiteral("GERENTE"), kMaster.toLower());
    EXPECT_TRUE(senha_prevencao_confirmada);  // the default, nothing stored
    EXPECT_EQ(usuario_prevencao, 3);
    {
        QSettings s(seguranca_, QSettings::IniFormat);
        s.setValue(QStringLiteral("Prevencao/SenhaMaster"),
                   schema::geraHashSenha(QStringLiteral("PROPRIA@9"), 1000));
    }
    j = abre();
    tenta(j, QStringLiteral("GERENTE"), kMaster);
    EXPECT_FALSE(senha_prevencao_confirmada);  // the stored one replaced the default
    tenta(j, QStringLiteral("GERENTE"), QStringLiteral("propria@9"));
    EXPECT_TRUE(senha_prevencao_confirmada);
    EXPECT_EQ(usuario_prevencao, 3);
    {
        QSettings s(seguranca_, QSettings::IniFormat);
        s.remove(QStringLiteral("Prevencao/SenhaMaster"));
    }

    exige_administrador_master = true;
    j = abre();
    EXPECT_EQ(itens(j->cbusuario), QStringList{QStringLiteral("DONO")});
    tenta(j, QStringLiteral("DONO"), kMaster);
    EXPECT_FALSE(senha_prevencao_confirmada);
    tenta(j, QStringLiteral("DONO"), QStringLiteral("DONO77"));
    EXPECT_TRUE(senha_prevencao_confirmada);
    EXPECT_EQ(usuario_prevencao, 7);
    exige_administrador_master = false;

    {
        QSettings s(seguranca_, QSettings::IniFormat);
        s.setValue(QStringLiteral("Prevencao/SenhaMaster"),
                   schema::geraHashSenha(QStringLiteral("NOVA@2025"), 1000));
    }
    EXPECT_FALSE(confere_senha_master(kMaster));
    EXPECT_TRUE(confere_senha_master(QStringLiteral("NOVA@2025")));
    {
        QSettings s(seguranca_, QSettings::IniFormat);
        s.setValue(QStringLiteral("Prevencao/SenhaMaster"), QString());
    }
    EXPECT_FALSE(confere_senha_master(kMaster));
    EXPECT_FALSE(confere_senha_master(QString()));
    // The settings file holds no password in the clear.
    QFile f(seguranca_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("NOVA@2025"));
}

TEST_F(SenhaPrevencaoTest, ARequestedUserIsTheOnlyOneOfferedOnce) {
    usuario_prevencao_solicitado = 7;
    auto j = abre();
    EXPECT_EQ(itens(j->cbusuario), QStringList{QStringLiteral("DONO")});
    EXPECT_EQ(usuario_prevencao_solicitado, 0);
    j->close();

    usuario_prevencao_solicitado = 4;  // inactive: nobody to offer
    j = abre();
    EXPECT_TRUE(itens(j->cbusuario).isEmpty());
    j->btnok->click();
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("Nenhum Usuário do Sistema está como Administrador. Verifique.."));
    EXPECT_FALSE(senha_prevencao_confirmada);
    j->close();

    j = abre();
    EXPECT_EQ(j->cbusuario->count(), 4);
    j->close();
}

}  // namespace
}  // namespace zx
