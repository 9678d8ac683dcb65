// The message lookup: newest last in packets of 30, the number, subject and send-date searches
// (a typed "%" or "_" in the subject is only text), the invalid date refused, and the chosen
// message opened by the composition window, with its audit (Ctrl+H) and a customer's address (F4).

#include "app/registro_telas.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "printing/telas_impressao.h"
#include "printing/umov_email.h"
#include "printing/resumo_grade.h"
#include "registrations/consultas/consultas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace zx::printing {
namespace {

using test::Driver;

class EmailConsultaTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
        executa(R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SERVIDOR_SAIDA, PORTA_SAIDA,
            USA_AUTENTICACAO, USA_PROXY, INATIVO) VALUES (3, 'Loja', 'loja@teste.local', '127.0.0.1', 25, '1', '1', '1'))sql");
        executa("UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = 3");
        conta_email_envio = 0;
        numero_documento = 0;
    }
    // Messages 1..n, one a day from 2026-01-01, subject "PEDIDO n" unless given.
    void mensagens(int n, const std::map<int, QString>& assuntos) {
        db::Transaction t(banco());
        t.start();
        db::Statement st(banco(), R"sql(INSERT INTO MOV_EMAIL (EMPRESA, NUMERO, CONTA, DATA, ASSUNTO, CORPO,
            REGISTRO_EXCLUIDO, TIPO_ENVIO_EMAIL) VALUES (1, :N, 3, :DATA, :ASSUNTO, 'corpo', :EXCLUIDO, 'Normal'))sql", &t);
        for (int i = 1; i <= n; ++i) {
            st.param("N") = i;
            st.param("DATA") = QDateTime(QDate(2026, 1, 1).addDays(i - 1), QTime(10, 0));
            const auto a = assuntos.find(i);
            st.param("ASSUNTO") = a != assuntos.end() ? a->second : QStringLiteral("PEDIDO %1").arg(i);
            st.param("EXCLUIDO") = i == 3 ? QStringLiteral("2") : QStringLiteral("1");  // removed ones listed too
            st.execute();
        }
        t.commit();
    }
    static QTableView* grade(QWidget* j) { return j->findChild<QTableView*>(QStringLiteral("dbconsulta")); }
    static QString lista(QWidget* j) { return teste::resumo_grade(grade(j)); }
    // A key typed in the grid, the prompt answered with `texto`.
    static QStringList pesquisa(QWidget* j, char tecla, const QString& texto) {
        return test::comJanelas([&] { QTest::keyClick(grade(j), tecla); },
                                {[texto](Driver& p) {
                                    p.controle<QLineEdit>(QStringLiteral("edtprocura"))->setText(texto);
                                    p.tecla(Qt::Key_Return);
                                }});
    }
};

TEST_F(EmailConsultaTest, ListsNewestLastInPacketsAndSearchesByNumberSubjectAndDate) {
    mensagens(75, {{3, QStringLiteral("CANCELADO")},
                   {5, QStringLiteral("NF-e 100%")},
                   {6, QStringLiteral("NF-e 1000")},
                   {7, QStringLiteral("A_B")},
                   {8, QStringLiteral("AXB")},
                   {9, QStringLiteral("NF-e de devolução")}});
    texto_retorno = QStringLiteral("12");
    codigo_retorno = 0;
    auto j = criaTela(QStringLiteral("frmcons_email_mensagem"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    // The opening lists from the newest, whatever number was handed in.
    EXPECT_EQ(lista(j.get()), QStringLiteral("30 rows 46..75 at 75"));
    grade(j.get())->setCurrentIndex(grade(j.get())->model()->index(0, 0));
    QTest::keyClick(grade(j.get()), Qt::Key_Up);
    EXPECT_EQ(lista(j.get()), QStringLiteral("60 rows 16..75 at 45"));

    const struct {
        const char* caso;
        const char* caixa;  // ticked before typing (empty: none)
        char tecla;
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"number: from 70 on", "", '7', "70", "6 rows 70..75 at 75"},
        {"a percent sign is only text", "", 'N', "100%", "5 at 5"},
        {"an underscore is only text", "", 'A', "A_B", "7 at 7"},
        {"a piece of the subject anywhere", "", 'N', "e d", "9 at 9"},
        {"send date: from the 70th day on", "cbdata", '0', "11/03/2026", "6 rows 70..75 at 75"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (*c.caixa) {
            d.controle<QCheckBox>(QLatin1String(c.caixa))->click();
        }
        EXPECT_EQ(pesquisa(j.get(), c.tecla, QString::fromUtf8(c.texto)), QStringList{QStringLiteral("frmConsulta")});
        EXPECT_EQ(lista(j.get()), QLatin1String(c.esperado));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    // A date that is none changes nothing.
    pesquisa(j.get(), '3', QStringLiteral("31/02/2026"));
    EXPECT_EQ(test::mensagens(), QStringList{"Atenção: Data de envio não informada ou inválida. Verifique..."});
    EXPECT_EQ(lista(j.get()), QStringLiteral("6 rows 70..75 at 75"));
    // The subject box unticks the date box.
    d.controle<QCheckBox>(QStringLiteral("cbassunto"))->click();
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbdata"))->isChecked());
    // A removed message is listed, and Enter chooses it.
    pesquisa(j.get(), 'C', QStringLiteral("CANCELADO"));
    EXPECT_EQ(lista(j.get()), QStringLiteral("3 at 3"));
    QTest::keyClick(grade(j.get()), Qt::Key_Return);
    EXPECT_EQ(codigo_retorno, 3);
    EXPECT_EQ(j->result(), QDialog::Accepted);
}

TEST_F(EmailConsultaTest, TheCompositionWindowOpensTheChosenMessageItsAuditAndACustomersAddress) {
    mensagens(4, {{2, QStringLiteral("ORÇAMENTO")}});
    auto tela = criaTela(QStringLiteral("frmmov_email"));
    auto& j = static_cast<Tfrmmov_email&>(*tela);
    j.show();
    QCoreApplication::processEvents();
    Driver d(&j);
    QString recebido;
    const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnconsulta")); },
                                                 {[&recebido](Driver& c) {
                                                     recebido = texto_retorno;
                                                     auto* g = c.controle<QTableView>(QStringLiteral("dbconsulta"));
                                                     g->setCurrentIndex(g->model()->index(1, 0));  // number 2
                                                     c.clica(QStringLiteral("btnselecionar"));
                                                 }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_email_mensagem")});
    EXPECT_EQ(recebido, QStringLiteral("5"));  // the new message's number
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("edtassunto")), QStringLiteral("ORÇAMENTO"));
    // Leaving the lookup without a choice keeps the message shown.
    test::comJanelas([&] { d.clica(QStringLiteral("btnconsulta")); }, {[](Driver& c) { c.clica(QStringLiteral("btnsair")); }});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));

    // Ctrl+H: the audit lookup of this message.
    consultas::registra_consulta_historico();
    filtro_relatorio.clear();
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_H, Qt::ControlModifier); }),
              QStringList{QStringLiteral("frmcons_historico_sistema")});
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[NUMERO] = [2]"))) << filtro_relatorio.toStdString();

    // F4 in the addresses: a customer's address from the person lookup; one without an address adds nothing.
    consultas::registra_telas();
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO, EMAIL) VALUES "
            "(70, 'ANA CLIENTE', '2', '1', 'ana.cliente@x.local')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO, EMAIL) VALUES (71, 'BIA SEM', '2', '1', '')");
    d.foca(QStringLiteral("dbdestinatario"));
    auto* destinos = d.controle<QTableView>(QStringLiteral("dbdestinatario"));
    const auto escolhe = [](const char* nome) {
        return [nome](Driver& c) {
            auto* lista = c.controle<QTableView>(QStringLiteral("dbconsulta"));
            for (int r = 0; r < lista->model()->rowCount(); ++r) {
                for (int k = 0; k < lista->model()->columnCount(); ++k) {
                    if (lista->model()->index(r, k).data().toString() == QLatin1String(nome)) {
                        lista->setCurrentIndex(lista->model()->index(r, 0));
                    }
                }
            }
            c.clica(QStringLiteral("btnselecionar"));
        };
    };
    EXPECT_EQ(test::comJanelas([&] { QTest::keyClick(destinos, Qt::Key_F4); }, {escolhe("BIA SEM")}),
              QStringList{QStringLiteral("frmcons_pessoa")});
    EXPECT_EQ(destinos->model()->index(0, 0).data().toString(), QString());
    test::comJanelas([&] { QTest::keyClick(destinos, Qt::Key_F4); }, {escolhe("ANA CLIENTE")});
    EXPECT_EQ(destinos->model()->index(0, 0).data().toString(), QStringLiteral("ana.cliente@x.local"));
    j.reject();
}

}  // namespace
}  // namespace zx::printing
