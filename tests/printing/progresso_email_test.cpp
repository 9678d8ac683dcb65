// The send progress window as the management window's "Reenviar" shows it: each recipient with
// the status its send reached, the address cut to the grid's width while the stored row is still
// marked by its key, and the window left open after a resend until the user closes it.

#include "common/envio_email.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/net/servidor_smtp_teste.h"
#include "printing/telas_impressao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace zx::printing {
namespace {

using net::teste::ServidorSmtp;
using test::Driver;

// Points the application's e-mail sending at a local SMTP server and stores the account and
// messages a resend reads. The progress window is created by the application itself, so the tests
// find it through progresso() and read its grid through linhasProgresso().
class ProgressoEmailTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
        envio_email_lote = envio_email_silencioso = false;
        arquivo_ca_email = QString::fromStdString(ServidorSmtp::ArquivoCA());
        // With the probe answering yes, the outcome does not depend on the network of the machine
        // that runs the test.
        sonda_conexao_internet = [] { return true; };
    }
    void TearDown() override {
        // A resend leaves the window open, so a test that stops halfway would hand it over to the
        // next one, whose progresso() would find it.
        if (QWidget* p = progresso()) {
            delete p;
        }
        sonda_conexao_internet = nullptr;
        test::JanelaTest::TearDown();
    }
    // Stores account 3, the one mensagem() writes into its rows. The port is a parameter because
    // it comes from the server started by the test, and the password goes in ciphered, bound as
    // bytes.
    void conta(int porta) {
        db::Statement st(banco(),
                         R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA,
            SENHA, SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO)
            VALUES (3, 'Loja Modelo', 'loja@teste.local', :SENHA, '127.0.0.1', :PORTA, '2', 'TLS', '1', '1'))sql");
        st.param("SENHA") =
            db::Value::bytes(cifra_senha_email(QStringLiteral("S3nh@-Correta")).toStdString());
        st.param("PORTA") = porta;
        st.execute();
    }
    // Stores a message with a single recipient, SEQ 1, marked "Não" for not yet sent; a successful
    // send turns that mark into "Sim".
    void mensagem(int numero, const QString& destino) {
        db::Statement st(banco(),
                         R"sql(INSERT INTO MOV_EMAIL (EMPRESA, NUMERO, CONTA, DATA, ASSUNTO, CORPO,
            REGISTRO_EXCLUIDO, TIPO_ENVIO_EMAIL) VALUES (1, :NUMERO, 3, CURRENT_DATE, 'Aviso', 'Texto', '1', 'Normal'))sql");
        st.param("NUMERO") = numero;
        st.execute();
        db::Statement d(
            banco(),
            R"sql(INSERT INTO MOV_IT_EMAIL_DESTINATARIO (EMPRESA, NUMERO, SEQ, EMAIL_DESTINO,
            EMAIL_ENVIADO) VALUES (1, :NUMERO, 1, :DESTINO, 'Não'))sql");
        d.param("NUMERO") = numero;
        d.param("DESTINO") = destino;
        d.execute();
    }
    static QWidget* progresso() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("frmprogresso_email")) {
                return w;
            }
        }
        return nullptr;
    }
    static QStringList linhasProgresso(QWidget* janela) {
        auto* g = janela->findChild<QTableView*>(QStringLiteral("dbprogresso"));
        QStringList l;
        for (int r = 0; g && r < g->model()->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < g->model()->columnCount(); ++k) {
                c << g->model()->index(r, k).data().toString();
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
};

TEST_F(ProgressoEmailTest, AResendListsItsRecipientWithItsStatusAndTheWindowStaysUntilEsc) {
    const QString longo = QStringLiteral("departamento.financeiro.da.filial.norte@cliente.local");
    // The address has 53 characters and the grid shows 50, so its last three, "cal", are cut off.
    // An address of 50 or fewer would not show the cut.
    ASSERT_GT(longo.size(), 50);
    ServidorSmtp::Opcoes o;
    o.recusa = {"recusado@cliente.local"};
    ServidorSmtp srv(o);
    conta(srv.Porta());
    mensagem(1, longo);
    mensagem(2, QStringLiteral("recusado@cliente.local"));
    // Commits the rows stored above before the window is created; the check avoids a commit with
    // no transaction active.
    if (banco().defaultTransaction().active()) {
        banco().defaultTransaction().commit();
    }
    auto j = criaTela(QStringLiteral("frmmov_email_gerenciamento"));
    Driver d(j.get());
    auto* g = d.controle<QTableView>(QStringLiteral("dbemail"));
    ASSERT_EQ(g->model()->rowCount(), 2);
    // Selects the row whose first column holds the number, then clicks. The answer is queued
    // beforehand because the confirmation is asked during the click.
    const auto reenvia = [&](int numero) {
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            if (g->model()->index(r, 0).data().toInt() == numero) {
                g->setCurrentIndex(g->model()->index(r, 0));
            }
        }
        test::messages().answers = {true};
        d.clica(QStringLiteral("btnreenviar"));
    };

    reenvia(1);
    EXPECT_EQ(test::mensagens(), QStringList{"Confirmação: Deseja Reenviar o Email Selecionado ?"});
    // A QPointer turns null when its widget is destroyed, which the last check relies on; a plain
    // pointer would dangle there.
    QPointer<QWidget> janela = progresso();
    ASSERT_TRUE(janela) << "no progress window";
    EXPECT_TRUE(janela->isVisible()) << "a resend leaves the window open";
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Zentorix Deriravu..."));
    QStringList rotulos;
    for (auto* l : janela->findChildren<QLabel*>()) {
        rotulos << l->text();
    }
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Enviando E-mail (s). Aguarde...")))
        << rotulos.join('|').toStdString();
    auto* grade = janela->findChild<QTableView*>(QStringLiteral("dbprogresso"));
    ASSERT_TRUE(grade);
    QStringList titulos;
    for (int k = 0; k < grade->model()->columnCount(); ++k) {
        titulos << grade->model()->headerData(k, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Seq", "Endereço de Email do Envio", "Status"}));
    EXPECT_EQ(linhasProgresso(janela),
              QStringList{QStringLiteral("1|") + longo.left(50) + QStringLiteral("|Enviado")});
    ASSERT_EQ(srv.Eventos("mensagem").size(), 1u);
    // The server received the whole address although the grid shows it cut, and the stored row is
    // found and marked all the same.
    EXPECT_EQ(srv.Eventos("mensagem")[0]["para"].toArray().at(0).toString(), longo);
    EXPECT_EQ(linhas("SELECT EMAIL_ENVIADO FROM MOV_IT_EMAIL_DESTINATARIO WHERE NUMERO = 1"),
              QStringList{"Sim"});

    // The next resend starts the same window afresh; a refused recipient reads "Erro" and stays
    // unsent.
    reenvia(2);
    const QStringList m = test::mensagens();
    // These are the confirmation of this resend and then the failure; the earlier confirmation was
    // already taken off the list by the first mensagens() call.
    ASSERT_EQ(m.size(), 2) << m.join('\n').toStdString();
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Atenção: Erro ao Enviar o Email: ")))
        << m[1].toStdString();
    EXPECT_EQ(progresso(), janela.data());
    EXPECT_EQ(linhasProgresso(janela), QStringList{"1|recusado@cliente.local|Erro"});
    EXPECT_EQ(linhas("SELECT EMAIL_ENVIADO FROM MOV_IT_EMAIL_DESTINATARIO WHERE NUMERO = 2"),
              QStringList{"Não"});

    // Esc closes it and the window goes.
    QTest::keyClick(janela, Qt::Key_Escape);
    // Deferred deletion waits for an event loop, and none runs here, so the pending delete events
    // are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela) << "Esc left the progress window";
    j->reject();
}

}  // namespace
}  // namespace zx::printing
