// The remote-support client comes from the server's shared Upgrade folder: it starts only with
// the vendor's signature beside it, brought along by the copy, and a copy that fails keeps the
// station's working files. Real folders, the build's own key, a real script for the client.
#include "app/ferramentas_menu.h"

#include "common/arquivos_processos.h"
#include "common/log_erro.h"
#include "common/pacote_atualizacao.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/win1252.h"
#include "support/janela_teste.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace zx {
namespace {

class SuporteAssinadoTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        privada_ = qEnvironmentVariable("ZX_CHAVE_ATUALIZACAO_PRIVADA").toStdString();
        if (privada_.empty()) {
            GTEST_SKIP() << "build made with a vendor's key: its private half is not here";
        }
        arquivo_chave_atualizacao.clear();  // the key this build was made with
        pausa_final_barra_progresso = 0;
        programa_anterior_ = diretorio_programa;
        diretorio_programa = dir_.path() + QStringLiteral("/programa");
        QDir().mkpath(diretorio_programa);
        servidor_anterior_ = diretorio_servidor;
        diretorio_servidor = dir_.path() + QStringLiteral("/servidor");
        origem_ = diretorio_servidor + QStringLiteral("/Upgrade/Suporte_Online");
        QDir().mkpath(origem_);
        qputenv("ZX_SECURITY_SETTINGS", (dir_.path() + QStringLiteral("/seguranca.conf")).toUtf8());
        abridor_pagina_suporte = [this](const QString& endereco) {
            eventos_ << QStringLiteral("abre ") + endereco;
            return true;
        };
        espera_suporte_online = [](int) {};
        preparado_ = true;
    }
    void TearDown() override {
        if (preparado_) {
            executor_programa = nullptr;
            abridor_pagina_suporte = nullptr;
            espera_suporte_online = nullptr;
            qunsetenv("ZX_SECURITY_SETTINGS");
            diretorio_programa = programa_anterior_;
            diretorio_servidor = servidor_anterior_;
            pausa_final_barra_progresso = 1000;
        }
        test::JanelaTest::TearDown();
    }
    void registraInicio() {
        executor_programa = [this](const QString& programa, const QStringList&) {
            eventos_ << QStringLiteral("inicia ") + programa;
            return true;
        };
    }
    static void grava(const QString& caminho, const QByteArray& dados, bool executavel = false) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
        f.write(dados);
        f.close();
        if (executavel) {
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
    }
    static QByteArray le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray assina(const QByteArray& dados, const std::string& privada = {}) const {
        return QByteArray::fromStdString(crypto::teste::AssinaComOpenssl(
            dados.toStdString(), privada.empty() ? privada_ : privada));
    }
    QString servidor(const QString& nome) const { return origem_ + QLatin1Char('/') + nome; }
    QString local(const QString& nome) const {
        return diretorio_programa + QStringLiteral("/Suporte Online/") + nome;
    }
    QString logErro() const {
        const QByteArray b = le(caminho_log_erro());
        return db::fromWin1252(std::string_view(b.constData(), std::size_t(b.size())));
    }
    // A client standing for the real one: it leaves the mark whole when it runs.
    QByteArray cliente() const {
        const QString marca = dir_.path() + QStringLiteral("/marca");
        return QStringLiteral("#!/bin/sh\necho iniciado > '%1.tmp' && mv '%1.tmp' '%1'\n")
            .arg(marca)
            .toUtf8();
    }

    QTemporaryDir dir_;
    std::string privada_;
    QString programa_anterior_, servidor_anterior_, origem_;
    QStringList eventos_;
    bool preparado_ = false;
};

// Through the window: the client the server holds, signed by the vendor, is brought with its
// signature and started for real, and the mark it leaves shows it ran.
TEST_F(SuporteAssinadoTest, ASignedClientIsBroughtWithItsSignatureAndRuns) {
    const QByteArray programa = cliente();
    grava(servidor(QStringLiteral("suporte_online.exe")), programa, true);
    grava(servidor(QStringLiteral("suporte_online.exe.sig")), assina(programa));
    Tfrmsuporte_online janela;
    janela.show();
    QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("btnCopiar")), Qt::LeftButton);
    EXPECT_EQ(le(local(QStringLiteral("suporte_online.exe.sig"))),
              le(servidor(QStringLiteral("suporte_online.exe.sig"))));
    QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("btnSuporte")), Qt::LeftButton);
    const QString marca = dir_.path() + QStringLiteral("/marca");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marca), test::kEsperaProcessoMs);
    EXPECT_EQ(le(marca), QByteArray("iniciado\n"));
    EXPECT_TRUE(eventos_.isEmpty()) << eventos_.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(test::mensagens().isEmpty());
}

struct CasoNaoAssinado {
    const char* descricao;
    // What lies beside the client on the server: its signature is made over `assinado`.
    bool com_assinatura;
    bool outra_chave;    // signed with a key that is not the vendor's
    bool alterado;       // the client's bytes changed after they were signed
    const char* motivo;  // what the error log says
};

const CasoNaoAssinado kCasosNaoAssinados[] = {
    {"no signature", false, false, false, "pacote sem assinatura"},
    {"another key's signature", true, true, false,
     "a assinatura não é a do fabricante sobre este pacote"},
    {"a client changed after it was signed", true, false, true,
     "a assinatura não é a do fabricante sobre este pacote"},
};

// From the menu: a client without the vendor's signature over its very bytes is never started;
// the support page opens as when there is no client, and the reason goes to the error log.
TEST_F(SuporteAssinadoTest, AClientWithoutTheVendorsSignatureIsNotStartedAndThePageOpens) {
    registraInicio();
    for (const CasoNaoAssinado& caso : kCasosNaoAssinados) {
        SCOPED_TRACE(caso.descricao);
        eventos_.clear();
        QDir(diretorio_programa + QStringLiteral("/Suporte Online")).removeRecursively();
        QFile::remove(servidor(QStringLiteral("suporte_online.exe.sig")));
        QFile::remove(caminho_log_erro());
        const QByteArray assinado = QByteArray("cliente verdadeiro ") + caso.descricao;
        grava(servidor(QStringLiteral("suporte_online.exe")),
              caso.alterado ? assinado + "; rm -rf ~" : assinado, true);
        if (caso.com_assinatura) {
            grava(servidor(QStringLiteral("suporte_online.exe.sig")),
                  assina(assinado, caso.outra_chave ? crypto::teste::Chaves().outra.privada
                                                    : std::string()));
        }
        mnacessa_suporte_onlineClick();
        ASSERT_TRUE(QFile::exists(local(QStringLiteral("suporte_online.exe"))));
        EXPECT_EQ(eventos_, QStringList{QStringLiteral("abre https://www.zentorix.com.br/suporte")});
        EXPECT_TRUE(test::mensagens().isEmpty());
        const QString log = logErro();
        EXPECT_TRUE(log.contains(QStringLiteral("Suporte Online: ") +
                                 QFileInfo(local(QStringLiteral("suporte_online.exe")))
                                     .absoluteFilePath() +
                                 QStringLiteral(" não foi iniciado: ") +
                                 QString::fromUtf8(caso.motivo)))
            << log.toStdString();
    }
}

// The server's client cannot be read (a link to nothing): the copy fails and says so, and the
// station keeps its own signed client, which still starts.
TEST_F(SuporteAssinadoTest, ACopyThatFailsKeepsTheStationsClient) {
    registraInicio();
    const QByteArray programa("cliente da estacao");
    QDir().mkpath(diretorio_programa + QStringLiteral("/Suporte Online"));
    grava(local(QStringLiteral("suporte_online.exe")), programa, true);
    grava(local(QStringLiteral("suporte_online.exe.sig")), assina(programa));
    ASSERT_TRUE(QFile::link(dir_.path() + QStringLiteral("/nada"),
                            servidor(QStringLiteral("suporte_online.exe"))));
    mnacessa_suporte_onlineClick();
    EXPECT_EQ(test::mensagens(),
              QStringList{
                  QStringLiteral("Atenção: Erro ao atualizar os arquivos do suporte. Verifique...")});
    EXPECT_EQ(frmbarra_progresso, nullptr);
    EXPECT_EQ(le(local(QStringLiteral("suporte_online.exe"))), programa);
    EXPECT_EQ(QDir(diretorio_programa + QStringLiteral("/Suporte Online"))
                  .entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("suporte_online.exe"),
                           QStringLiteral("suporte_online.exe.sig")}));
    EXPECT_EQ(eventos_, QStringList{QStringLiteral("inicia ") +
                                    QFileInfo(local(QStringLiteral("suporte_online.exe")))
                                        .absoluteFilePath()});
}

}  // namespace
}  // namespace zx
