// Behaviour of the update steps that their own programs leave untested: the company logo turned
// into a picture column on databases made before it was one (main and till).

#include "falhas_log.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/migrations/passos_frente_caixa.h"
#include "database/migrations/passos_mensais_2018_2019.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "platform/db/win1252.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace zx {
namespace {

class PassosConferidosTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        static std::atomic<int> n{0};
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/conferidos_") +
                 QString::number(++n);
        QDir().mkpath(pasta_ + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta_;
        empresa_atual = 1;
    }
    void TearDown() override {
        fc_.reset();
        caixa_.reset();
        test::DatabaseTest::TearDown();
    }

    db::Connection& caixa() {
        if (!fc_) {
            caixa_ = std::make_unique<test::TestDatabase>(schema::Banco::FrenteCaixa);
            fc_ = caixa_->connect();
        }
        return *fc_;
    }

    // Runs `passo` on an engine over the main database (and the till once it was opened) and
    // returns the update log.
    QString roda(const std::function<void(MotorAtualizacao&)>& passo) {
        QString caminho;
        {
            MotorAtualizacao m(db());
            if (fc_) {
                m.define_frente_caixa(fc_.get(), QStringLiteral("/prog/Frente_Caixa/Dados/FRENTE_CAIXA.FDB"));
            }
            m.abre_log_atualizacao();
            caminho = m.caminho_log();
            passo(m);
            m.confirma_alteracoes_pendentes();
            m.fecha_log_atualizacao();
        }
        return test::le_log_atualizacao(caminho);
    }

    std::unique_ptr<test::TestDatabase> caixa_;
    std::unique_ptr<db::Connection> fc_;
    QString pasta_;
};

std::string bytes_logo(db::Connection& c, int empresa) {
    db::Statement st(c, "SELECT LOGO_MARCA FROM CAD_EMPRESA WHERE CADASTRO = ?");
    st.param(0) = empresa;
    st.execute();
    if (!st.next()) {
        return "<sem linha>";
    }
    return st.field(0).isNull() ? std::string("<null>") : st.field(0).asBytes();
}

void grava_logo(db::Connection& c, int empresa, const std::string& bytes) {
    db::Statement st(c, "UPDATE CAD_EMPRESA SET LOGO_MARCA = ? WHERE CADASTRO = ?");
    st.param(0) = db::Value::bytes(bytes);
    st.param(1) = empresa;
    st.execute();
}

// Databases made before the logo was a picture hold it as VARCHAR(50): the newest month's step
// of each database turns it into a binary blob with the rows' texts kept (an empty one as no
// logo), after which a picture of any size and bytes is stored. A run stopped between the drop
// and the rename is finished; a blob column is never touched.
TEST_F(PassosConferidosTest, TheLogoBecomesAPictureColumnOnOlderMainAndTillDatabases) {
    enum class Estado { Blob, Texto, MeioCaminho };
    struct Caso {
        const char* nome;
        bool frente_caixa;
        Estado estado;
    };
    static const Caso kCasos[] = {
        {"main, fresh", false, Estado::Blob},
        {"main, text column", false, Estado::Texto},
        {"main, stopped after the drop", false, Estado::MeioCaminho},
        {"till, fresh", true, Estado::Blob},
        {"till, text column", true, Estado::Texto},
    };
    // 300 bytes with NUL and high bytes: nothing a VARCHAR(50) takes.
    std::string imagem;
    for (int i = 0; i < 300; ++i) {
        imagem.push_back(static_cast<char>(i % 256));
    }
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        db::Connection& banco = c.frente_caixa ? caixa() : db();
        const auto executa = [&](const char* sql) { banco.execute(db::toWin1252(QString::fromLatin1(sql))); };
        executa("DELETE FROM CAD_EMPRESA WHERE CADASTRO IN (901, 902)");
        executa("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (901)");
        executa("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (902)");
        std::string esperado_901 = "<null>";
        std::string esperado_902 = "<null>";
        if (c.estado == Estado::Blob) {
            grava_logo(banco, 901, imagem);
            esperado_901 = imagem;
        } else {
            // The column as databases made earlier have it.
            executa("ALTER TABLE CAD_EMPRESA DROP LOGO_MARCA");
            executa(c.estado == Estado::Texto ? "ALTER TABLE CAD_EMPRESA ADD LOGO_MARCA VARCHAR(50)"
                                              : "ALTER TABLE CAD_EMPRESA ADD LOGO_MARCA_BLOB BLOB SUB_TYPE BINARY");
            executa(c.estado == Estado::Texto ? "UPDATE CAD_EMPRESA SET LOGO_MARCA = 'C:\\Logo\\marca.bmp' WHERE CADASTRO = 901"
                                              : "UPDATE CAD_EMPRESA SET LOGO_MARCA_BLOB = 'C:\\Logo\\marca.bmp' WHERE CADASTRO = 901");
            if (c.estado == Estado::Texto) {
                executa("UPDATE CAD_EMPRESA SET LOGO_MARCA = '' WHERE CADASTRO = 902");
            }
            esperado_901 = "C:\\Logo\\marca.bmp";
            EXPECT_NE(obtem_tipo_campo(banco, QStringLiteral("CAD_EMPRESA"), QStringLiteral("LOGO_MARCA")),
                      QStringLiteral("Blob"));
        }

        const QString log = roda([&](MotorAtualizacao& m) {
            c.frente_caixa ? atualiza_banco_frente_caixa_2019_09(m) : atualiza_banco_2019_09(m);
        });
        for (const QString& falha : test::falhas(log)) {
            EXPECT_FALSE(falha.contains(QStringLiteral("LOGO_MARCA"))) << falha.toStdString();
        }
        EXPECT_EQ(log.contains(QStringLiteral("LOGO_MARCA_BLOB")), c.estado != Estado::Blob);
        EXPECT_EQ(obtem_tipo_campo(banco, QStringLiteral("CAD_EMPRESA"), QStringLiteral("LOGO_MARCA")),
                  QStringLiteral("Blob"));
        EXPECT_TRUE(obtem_tipo_campo(banco, QStringLiteral("CAD_EMPRESA"), QStringLiteral("LOGO_MARCA_BLOB")).isEmpty());
        EXPECT_EQ(bytes_logo(banco, 901), esperado_901);
        EXPECT_EQ(bytes_logo(banco, 902), esperado_902);

        // A picture now fits, and a second run leaves column and picture as they are.
        grava_logo(banco, 902, imagem);
        const QStringList depois = test::retrato_catalogo(banco);
        const QString segundo = roda([&](MotorAtualizacao& m) {
            c.frente_caixa ? atualiza_banco_frente_caixa_2019_09(m) : atualiza_banco_2019_09(m);
        });
        EXPECT_FALSE(segundo.contains(QStringLiteral("LOGO_MARCA")));
        EXPECT_EQ(bytes_logo(banco, 902), imagem);
        EXPECT_EQ(test::retrato_catalogo(banco), depois);
    }
}

}  // namespace
}  // namespace zx
