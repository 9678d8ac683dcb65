#pragma once
// A till set up for TEF: its own database with the company and till rows, a working folder, the
// manager's request and reply folders, the backup folder named by the INI, and a clock of the
// test's own in place of the TEF layer's, so no test sleeps.

#include "app/sessao.h"
#include "common/configuracao_inicial.h"
#include "platform/db/statement.h"
#include "pos/tef/ufuncoes_tef.h"
#include "sales/frente_caixa_teste.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace zx::test {

// The TEF layer's time under the test's control: a pause moves the clock on at once, after the
// test's own step for it (a manager's turn, a file written).
class RelogioTefTeste : public RelogioTef {
public:
    QDateTime atual{QDate(2024, 1, 15), QTime(14, 3, 7)};
    std::vector<int> pausas;
    // Runs at every pause, with the pause and the file it waits for (if any).
    std::function<void(int, const QString&)> ao_esperar;

    QDateTime agora() override { return atual; }
    void espera(int milissegundos, const QString& aguardado) override {
        pausas.push_back(milissegundos);
        atual = atual.addMSecs(milissegundos);
        if (ao_esperar) {
            ao_esperar(milissegundos, aguardado);
        }
    }
    qint64 total_ms() const {
        qint64 t = 0;
        for (int p : pausas) {
            t += p;
        }
        return t;
    }
};

class TefTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        ASSERT_TRUE(pastas_.isValid());
        for (const char* p : {"trabalho", "req", "resp", "req_conv", "resp_conv", "copia"}) {
            QDir().mkpath(pasta(p));
        }
        diretorio_trabalho_tef = pasta("trabalho");
        arquivo_ini_anterior_ = arquivo_ini;
        arquivo_ini = pastas_.filePath(QStringLiteral("zentorix.ini"));
        QFile ini(arquivo_ini);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[TEF]\r\nPasta_Copia_Resposta=" + pasta("copia").toUtf8() + "\r\n"));
        ini.close();
        auto relogio = std::make_unique<RelogioTefTeste>();
        relogio_ = relogio.get();
        relogio_anterior_ = define_relogio_tef(std::move(relogio));
        transacao_tef = TransacaoTef{};
        usa_impressora_fiscal = QStringLiteral("Sim");
        empresa_atual = 1;
        db::Statement st(
            dm_frente_caixa->Firebird,
            "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, UTILIZA_TEF, UTILIZA_TEF_CIELO, "
            "UTILIZA_TEF_CONVCARD, UTILIZA_TEF_CAPPTA, DIRETORIO_REQUISICAO_TEF, "
            "DIRETORIO_RESPOSTA_TEF, "
            "DIRETORIO_REQUISICAO_TEF_CONV, DIRETORIO_RESPOSTA_TEF_CONV) "
            "VALUES (1, 7, '2', 2, 1, 1, :REQ, :RESP, :REQ_CONV, :RESP_CONV)");
        st.param("REQ") = pasta("req");
        st.param("RESP") = pasta("resp");
        st.param("REQ_CONV") = pasta("req_conv");
        st.param("RESP_CONV") = pasta("resp_conv");
        st.execute();
        empresa(QStringLiteral("TEF Discado"), QStringLiteral("Completo"));
    }
    void TearDown() override {
        define_relogio_tef(std::move(relogio_anterior_));
        diretorio_trabalho_tef.clear();
        arquivo_ini = arquivo_ini_anterior_;
        transacao_tef = TransacaoTef{};
        usa_impressora_fiscal.clear();
        FrenteCaixaVendaTest::TearDown();
    }

    QString pasta(const char* nome) const { return pastas_.filePath(QString::fromLatin1(nome)); }
    QString arquivo(const char* nome_pasta, const QString& nome) const {
        return QDir(pasta(nome_pasta)).filePath(nome);
    }
    QString local(const QString& nome) const { return arquivo("trabalho", nome); }

    // The company's TEF kind and voucher variants, then the rows read again as the login does.
    void empresa(const QString& tipo, const QString& recibo) {
        db::Statement st(
            dm_frente_caixa->Firebird,
            "UPDATE CAD_EMPRESA SET TIPO_TEF = :TIPO, TIPO_RECIBO_TEF_DISCADO = :RECIBO");
        st.param("TIPO") = tipo;
        st.param("RECIBO") = recibo;
        st.execute();
        carrega_dados_sessao_frente_caixa();
    }
    // The till's switches ("2" on), then the rows read again.
    void caixa(const char* tef, int cielo, int convcard, int cappta) {
        db::Statement st(
            dm_frente_caixa->Firebird,
            "UPDATE CAD_FRENTE_CAIXA SET UTILIZA_TEF = :TEF, UTILIZA_TEF_CIELO = :CIELO, "
            "UTILIZA_TEF_CONVCARD = :CONV, UTILIZA_TEF_CAPPTA = :CAPPTA");
        st.param("TEF") = QString::fromLatin1(tef);
        st.param("CIELO") = cielo;
        st.param("CONV") = convcard;
        st.param("CAPPTA") = cappta;
        st.execute();
        carrega_dados_sessao_frente_caixa();
    }

    static QByteArray bytes(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes an exchange file as the manager does: WIN1252 lines ended by CR LF.
    static void grava(const QString& caminho, const QStringList& linhas) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    // Texts of the messages shown, in order.
    static QStringList mostradas() {
        QStringList textos;
        for (const auto& m : messages().shown) {
            textos << m.text;
        }
        return textos;
    }

    RelogioTefTeste* relogio_ = nullptr;

private:
    QTemporaryDir pastas_;
    QString arquivo_ini_anterior_;
    std::unique_ptr<RelogioTef> relogio_anterior_;
};

}  // namespace zx::test
