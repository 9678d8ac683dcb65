// Reminders: "Finalizar" concludes the reminder and the other pending ones of the same
// customer, description and day written; a concluded reminder is deleted but not changed; the
// site price-change request a reminder stands for is settled by the answers given.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "printing/telas_impressao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>

namespace zx::printing {
namespace {

using test::Driver;

class LembreteTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (70, 'CLIENTE A')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (71, 'CLIENTE B')");
    }
    void lembrete(int numero, int cliente, const char* descricao, const char* emissao, int documento = 0) {
        db::Statement st(banco(), R"sql(INSERT INTO CAD_LEMBRETE (EMPRESA, CADASTRO, USUARIO, EMISSAO, CLIENTE,
            DATA_AGENDAMENTO, DESCRICAO, STATUS, URGENTE, NUMERO_DOCUMENTO)
            VALUES (1, :N, 1, :EMISSAO, :CLIENTE, :EMISSAO, :DESCRICAO, 'Pendente', '1', :DOC))sql");
        st.param("N") = numero;
        st.param("EMISSAO") = QDate::fromString(QString::fromLatin1(emissao), Qt::ISODate);
        st.param("CLIENTE") = cliente;
        st.param("DESCRICAO") = QString::fromLatin1(descricao);
        st.param("DOC") = documento ? db::Value(documento) : db::Value();
        st.execute();
    }
    // Opens the stored reminder and finishes it with these answers (the first is "Finalizar"'s).
    QStringList finaliza(QDialog& j, int numero, std::deque<bool> respostas) {
        Driver d(&j);
        d.digita(QStringLiteral("edtcadastro"), QString::number(numero));
        d.foca(QStringLiteral("edtdescricao"));
        d.clica(QStringLiteral("btnalterar"));
        test::mensagens();
        test::messages().answers = std::move(respostas);
        d.clica(QStringLiteral("btnfinalizar"));
        return test::mensagens();
    }
    QString status(int numero) {
        return linhas(QStringLiteral("SELECT STATUS FROM CAD_LEMBRETE WHERE CADASTRO = %1").arg(numero)).value(0);
    }
};

TEST_F(LembreteTest, FinishingConcludesTheSameCustomersDescriptionAndDayAndAConcludedOneIsOnlyDeleted) {
    lembrete(1, 70, "LIGAR", "2026-03-01");
    lembrete(2, 70, "LIGAR", "2026-03-01");
    lembrete(3, 70, "LIGAR", "2026-03-02");
    lembrete(4, 71, "LIGAR", "2026-03-01");
    lembrete(5, 70, "VISITAR", "2026-03-01");
    auto j = criaTela(QStringLiteral("frmcad_lembrete"));
    EXPECT_EQ(finaliza(*j, 1, {true}), QStringList{"Confirmação: Desejas Realmente Finalizar o Lembrete ?"});
    EXPECT_EQ(linhas("SELECT CADASTRO, STATUS FROM CAD_LEMBRETE ORDER BY CADASTRO"),
              (QStringList{"1|Concluído", "2|Concluído", "3|Pendente", "4|Pendente", "5|Pendente"}));

    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{"Atenção: O Lembrete selecionado se encontra Concluído. Impossível Alterar o Registro"});
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(), QStringList{"Exclusão: Desejas Realmente Excluir o Lembrete|LIGAR ?"});
    EXPECT_EQ(linhas("SELECT CADASTRO FROM CAD_LEMBRETE WHERE CADASTRO = 1"), QStringList());
    j->reject();
}

TEST_F(LembreteTest, ThePriceChangeRequestFollowsTheAnswers) {
    const QString enviar = QStringLiteral("Confirmação: Efetuar o envio do Preço de Venda do Produto para o Site?");
    const QString excluir = QStringLiteral("Confirmação: Desejas excluir a requisição de alteração de preço do site?");
    const QString cancelar = QStringLiteral(
        "Confirmação: Excluindo a requisição o Preço de Venda do Site não será atualizado.\r\rDesejas Cancelar a exclusão?");
    const QString aviso = QStringLiteral(
        "Atenção: Com a exclusão da requisição, os preços de venda do Site ficarão desatualizados e precisam ser "
        "alterados manualmente.");
    const QString finalizar = QStringLiteral("Confirmação: Desejas Realmente Finalizar o Lembrete ?");
    const struct {
        const char* caso;
        const char* tipo;
        const char* terceira;
        std::deque<bool> respostas;
        QStringList perguntas;
        QString depois;  // the request afterwards: its third step, or empty when deleted
    } casos[] = {
        {"Sim sends it", "ALTERACAO_PRODUTO_PRECO_SITE", "", {true, true}, {finalizar, enviar}, "OK"},
        {"Não, Sim, Não deletes it", "ALTERACAO_PRODUTO_API", "", {true, false, true, false},
         {finalizar, enviar, excluir, cancelar, aviso}, ""},
        {"Não, Não keeps it", "ALTERACAO_PRODUTO_PRECO_SITE", "", {true, false, false}, {finalizar, enviar, excluir}, "-"},
        {"already sent: nothing asked", "ALTERACAO_PRODUTO_PRECO_SITE", "OK", {true}, {finalizar}, "OK"},
        {"another kind of request: nothing asked", "OUTRA", "", {true}, {finalizar}, "-"},
    };
    auto j = criaTela(QStringLiteral("frmcad_lembrete"));
    int n = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ++n;
        db::Statement st(banco(), "INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO_3) "
                                  "VALUES (1, :N, :TIPO, :TERCEIRA)");
        st.param("N") = n + 100;
        st.param("TIPO") = QString::fromLatin1(c.tipo);
        st.param("TERCEIRA") = *c.terceira ? db::Value(QString::fromLatin1(c.terceira)) : db::Value(QStringLiteral("-"));
        st.execute();
        // The database numbers requests itself.
        const int requisicao = linhas("SELECT MAX(NUMERO) FROM MOV_REQUISICAO_SERVICO").value(0).toInt();
        lembrete(n, 70, "REQUISICAO", "2026-04-01", requisicao);
        // Each reminder its own day, so finishing one leaves the others.
        executa("UPDATE CAD_LEMBRETE SET EMISSAO = DATEADD(" + std::to_string(n) + " DAY TO EMISSAO) WHERE CADASTRO = " +
                std::to_string(n));
        const QStringList vistas = finaliza(*j, n, c.respostas);
        EXPECT_EQ(vistas, c.perguntas) << vistas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(status(n), QStringLiteral("Concluído"));
        const QStringList r =
            linhas(QStringLiteral("SELECT REQUISICAO_3 FROM MOV_REQUISICAO_SERVICO WHERE NUMERO = %1").arg(requisicao));
        EXPECT_EQ(r.value(0), c.depois);
        EXPECT_EQ(r.isEmpty(), c.depois.isEmpty());
    }
    j->reject();
}

}  // namespace
}  // namespace zx::printing
