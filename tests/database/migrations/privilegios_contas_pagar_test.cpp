// The supplier payment screen takes over the users' rights on the payables payment screen in
// the run that registers it, and only then: rights granted again on the old screen and the
// description given to it afterwards stay as they are on every later run.

#include "cadeia_atualizacao.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_privilegios_contas_pagar {

class PrivilegiosContasPagarTest : public test::CadeiaAtualizacaoTest {
protected:
    PrivilegiosContasPagarTest() : CadeiaAtualizacaoTest({2017, 7, 35}) {}

    // Names the same step as both arguments, so the test can call it twice and compare the run
    // that registers the new screen with a later one.
    void roda_passo() { roda({2017, 7, 35}, {2017, 7, 35}); }

    // Writes one rights row for company 1 on the screen whose key is in tela_antiga_, so that
    // field must be read from the database first. The flags are quoted here because the other
    // values in the list go out as bare SQL text.
    void direito(int usuario, const char* consultar, const char* gravar, const char* excluir, const char* senha) {
        insere(QStringLiteral("CAD_PRIVILEGIO_ACESSO"),
               {"EMPRESA", "USUARIO_SISTEMA", "TELA_SISTEMA", "PERMITE_CONSULTAR", "PERMITE_GRAVAR",
                "PERMITE_EXCLUIR", "USA_SENHA_PREVENCAO_ALTERACAO"},
               {"1", QString::number(usuario), QString::number(tela_antiga_),
                QStringLiteral("'%1'").arg(QString::fromUtf8(consultar)),
                QStringLiteral("'%1'").arg(QString::fromUtf8(gravar)),
                QStringLiteral("'%1'").arg(QString::fromUtf8(excluir)),
                QStringLiteral("'%1'").arg(QString::fromUtf8(senha))});
    }

    // Gives one line per right, such as "frmmov_contas_pagar_fornecedor|5|SimNãoSimNão": screen,
    // user, then the four flags run together in the order consult, write, delete, password.
    // Sorting by screen and user keeps the comparison stable.
    QStringList direitos() {
        return linhas(QStringLiteral(
            "SELECT T.NOME, P.USUARIO_SISTEMA, P.PERMITE_CONSULTAR || P.PERMITE_GRAVAR || "
            "P.PERMITE_EXCLUIR || P.USA_SENHA_PREVENCAO_ALTERACAO FROM CAD_PRIVILEGIO_ACESSO P "
            "JOIN CAD_TELA_SISTEMA T ON T.CADASTRO = P.TELA_SISTEMA "
            "WHERE T.NOME IN ('frmmov_contas_pagar', 'frmmov_contas_pagar_fornecedor') ORDER BY 1, 2"));
    }

    QString descricao_antiga() {
        return valor(QStringLiteral("SELECT DESCRICAO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_contas_pagar'"));
    }

    // Read rather than assumed: the database may already hold the old screen under a key other
    // than the 90000 the test would insert.
    int tela_antiga_ = 0;
};

TEST_F(PrivilegiosContasPagarTest, RightsMoveInTheRunThatRegistersTheScreenOnly) {
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_contas_pagar'")) == "0") {
        insere(QStringLiteral("CAD_TELA_SISTEMA"), {"CADASTRO", "NOME", "DESCRICAO"},
               {"90000", "'frmmov_contas_pagar'",
                "'BAIXA CONTAS PAGAR'"});
    }
    // Stops the test if the new screen is already registered, because the first run would then
    // have no takeover to show.
    ASSERT_EQ(valor(QStringLiteral(
                  "SELECT COUNT(*) FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_contas_pagar_fornecedor'")),
              "0");
    tela_antiga_ = valor(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_contas_pagar'"))
                       .toInt();
    for (int u : {5, 6}) {
        if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = 1 AND CADASTRO = %1")
                      .arg(u)) == "0") {
            insere(QStringLiteral("CAD_USUARIO_SISTEMA"), {"EMPRESA", "CADASTRO", "NOME"},
                   {"1", QString::number(u), QStringLiteral("'USUARIO %1'").arg(u)});
        }
    }
    direito(5, "Sim", "Não", "Sim", "Não");
    roda_passo();
    // A single line proves a move and not a copy; a copy would also list user 5 under
    // frmmov_contas_pagar.
    EXPECT_EQ(direitos(), QStringList{"frmmov_contas_pagar_fornecedor|5|SimNãoSimNão"});
    EXPECT_EQ(descricao_antiga(), "BAIXA CONTAS PAGAR (FILTRO)");

    // Afterwards the old screen gets rights and a description of its own again.
    direito(6, "Sim", "Sim", "Não", "Não");
    // The text differs from the "(FILTRO)" one the step writes, so a second rewrite would show.
    executa(QStringLiteral("UPDATE CAD_TELA_SISTEMA SET DESCRICAO = 'BAIXA CONTAS PAGAR (FILTRO ANTIGO)' "
                           "WHERE NOME = 'frmmov_contas_pagar'"));
    roda_passo();
    EXPECT_EQ(direitos(), (QStringList{"frmmov_contas_pagar|6|SimSimNãoNão",
                                       "frmmov_contas_pagar_fornecedor|5|SimNãoSimNão"}));
    EXPECT_EQ(descricao_antiga(), "BAIXA CONTAS PAGAR (FILTRO ANTIGO)");
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT COUNT(*) FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_contas_pagar_fornecedor'")),
              "1");
}

}  // namespace teste_privilegios_contas_pagar
}  // namespace zx
