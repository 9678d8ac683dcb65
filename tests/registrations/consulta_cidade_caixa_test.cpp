// The city lookup of a till: opened to read the cash-register database it lists that database's
// cities and hands back their codes; opened to read the server it lists the server's.

#include "app/registro_telas.h"
#include "common/origem_dados.h"
#include "registrations/cadastro_teste.h"
#include "registrations/registro_cadastros.h"
#include "sales/frente_caixa_teste.h"

#include <QDialog>

namespace zx::test {
namespace {

class ConsultaCidadeCaixaTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        registra_telas_cadastros();
        executaCaixa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) VALUES (4299901, "
                     "'AAA CIDADE DO CAIXA', 'SC', 1058, '1')");
    }
    void TearDown() override {
        origem_dados = QStringLiteral("Servidor");
        FrenteCaixaVendaTest::TearDown();
    }
    // The lookup opened as the till's callers open it; the rows of its grid.
    QStringList lista(const QString& origem, int* escolhido = nullptr) {
        texto_retorno.clear();
        codigo_retorno = 0;
        origem_dados = origem;
        auto j = criaTela(QStringLiteral("frmcons_cidade"));
        EXPECT_NE(j, nullptr);
        if (!j) {
            return {};
        }
        j->show();
        const QStringList l = linhasGrade(j.get());
        if (escolhido) {
            Driver(j.get()).clica(QStringLiteral("btnselecionar"));
            *escolhido = codigo_retorno;
        }
        return l;
    }
};

TEST_F(ConsultaCidadeCaixaTest, ATillsLookupReadsTheTillsCities) {
    int escolhido = 0;
    const QStringList caixa = lista(QStringLiteral("Frente Caixa"), &escolhido);
    ASSERT_FALSE(caixa.isEmpty());
    EXPECT_EQ(caixa.first(), QStringLiteral("4299901|AAA CIDADE DO CAIXA"));
    EXPECT_EQ(escolhido, 4299901);
    EXPECT_FALSE(lista(QStringLiteral("Servidor")).contains(QStringLiteral("4299901|AAA CIDADE DO CAIXA")));
}

}  // namespace
}  // namespace zx::test
