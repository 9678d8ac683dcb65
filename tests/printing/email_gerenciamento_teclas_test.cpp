// The e-mail management grid's Enter: the row under the cursor is resent as "Reenviar" does.

#include "app/registro_telas.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/net/servidor_smtp_teste.h"
#include "printing/telas_impressao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QJsonArray>
#include <QTableView>

namespace zx::printing {
namespace {

using net::teste::ServidorSmtp;
using test::Driver;

// Queues two unsent messages, 7 and 8, on an account that points at a local SMTP server, opens the
// management grid and presses Enter on its rows. SetUp writes the account before the messages,
// since both refer to account 3. Each press is judged three ways: the question shown, the mail the
// server received, and the EMAIL_ENVIADO marks in the database. The window, server and tables live
// through the whole test, so results build up from one case to the next.
class EmailGerenciamentoTeclasTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        // A return or skip inside the base SetUp leaves only that function, so this one has to
        // stop by itself before it touches the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_impressao();
        envio_email_lote = envio_email_silencioso = false;
        arquivo_ca_email = QString::fromStdString(ServidorSmtp::ArquivoCA());
        // The connection probe is replaced by a fixed yes, so the outcome does not hang on the
        // network of the machine running the test.
        sonda_conexao_internet = [] { return true; };
        db::Statement st(banco(), R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA,
            SENHA, SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO)
            VALUES (3, 'Loja Modelo', 'loja@teste.local', :SENHA, '127.0.0.1', :PORTA, '2', 'TLS', '1', '1'))sql");
        st.param("SENHA") = db::Value::bytes(cifra_senha_email(QStringLiteral("S3nh@-Correta")).toStdString());
        st.param("PORTA") = srv_.Porta();
        st.execute();
        mensagem(7, QStringLiteral("Pedido 7"), {QStringLiteral("ana@cliente.local")});
        mensagem(8, QStringLiteral("Pedido 8"), {QStringLiteral("caio@cliente.local")});
    }
    void TearDown() override {
        // These globals outlive the fixture; left set, they would change how a later test in the
        // same process sends.
        envio_email_lote = envio_email_silencioso = false;
        sonda_conexao_internet = nullptr;
        mostra_janela_progresso_email = fecha_janela_progresso_email = nullptr;
        test::JanelaTest::TearDown();
    }
    // Stores the header and then one unsent row per address, with SEQ counted from 1: message 7
    // with one address reads back as "7|1|Não".
    void mensagem(int numero, const QString& assunto, const QStringList& destinos) {
        db::Statement st(banco(), R"sql(INSERT INTO MOV_EMAIL (EMPRESA, NUMERO, CONTA, DATA, ASSUNTO, CORPO,
            REGISTRO_EXCLUIDO, TIPO_ENVIO_EMAIL) VALUES (1, :NUMERO, 3, CURRENT_DATE, :ASSUNTO, 'Texto', '1', 'Normal'))sql");
        st.param("NUMERO") = numero;
        st.param("ASSUNTO") = assunto;
        st.execute();
        int seq = 0;
        for (const QString& destino : destinos) {
            db::Statement d(banco(), R"sql(INSERT INTO MOV_IT_EMAIL_DESTINATARIO (EMPRESA, NUMERO, SEQ, EMAIL_DESTINO,
                EMAIL_ENVIADO) VALUES (1, :NUMERO, :SEQ, :DESTINO, 'Não'))sql");
            d.param("NUMERO") = numero;
            d.param("SEQ") = ++seq;
            d.param("DESTINO") = destino;
            d.execute();
        }
    }
    QStringList enviados() {
        return linhas("SELECT NUMERO, SEQ, EMAIL_ENVIADO FROM MOV_IT_EMAIL_DESTINATARIO ORDER BY NUMERO, SEQ");
    }

    // Built with the fixture, so its port is known before SetUp writes the account, and destroyed
    // only after TearDown.
    ServidorSmtp srv_;
};

// Each row reached in the grid and Enter pressed on it: the question, the one recipient sent to,
// and only that recipient marked sent; answering no sends nothing.
TEST_F(EmailGerenciamentoTeclasTest, EnterOnARowResendsItToItsRecipient) {
    auto j = criaTela(QStringLiteral("frmmov_email_gerenciamento"));
    Driver d(j.get());
    auto* g = d.controle<QTableView>(QStringLiteral("dbemail"));
    ASSERT_EQ(g->model()->rowCount(), 2);

    // The order matters because marks accumulate: row 1 is message 8, refused first and then sent,
    // and row 0 is message 7, whose case expects 8 to be "Sim" already.
    const struct {
        int linha;
        bool sim;
        const char* destino;  // nullptr: nothing sent
        QStringList depois;
    } casos[] = {
        {1, false, nullptr, {"7|1|Não", "8|1|Não"}},
        {1, true, "caio@cliente.local", {"7|1|Não", "8|1|Sim"}},
        {0, true, "ana@cliente.local", {"7|1|Sim", "8|1|Sim"}},
    };
    // The server's log is never emptied, so the expected count runs 0, 1, 2 over the three cases.
    std::size_t esperados = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        d.foca(QStringLiteral("dbemail"));
        g->setCurrentIndex(g->model()->index(c.linha, 0));
        ASSERT_EQ(QApplication::focusWidget(), g);
        test::messages().answers = {c.sim};
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(test::mensagens(), QStringList{"Confirmação: Deseja Reenviar o Email Selecionado ?"});
        if (c.destino) {
            ++esperados;
        }
        const auto eventos = srv_.Eventos("mensagem");
        // Stops the test on a mismatch, because back() below needs at least one event.
        ASSERT_EQ(eventos.size(), esperados);
        if (c.destino) {
            const QJsonArray para = eventos.back()["para"].toArray();
            ASSERT_EQ(para.size(), 1);
            EXPECT_EQ(para.at(0).toString(), QString::fromLatin1(c.destino));
        }
        EXPECT_EQ(enviados(), c.depois);
        fecha_progresso_email();
    }
}

}  // namespace
}  // namespace zx::printing
