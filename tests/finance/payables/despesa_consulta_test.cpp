// The expense lookup's typed searches: a digit searches numbers, a letter the supplier's name, the
// ticked date or description search its own column, a text that is no date leaves the list as it
// was, and an expense whose supplier is gone is still listed with an empty name.
#include "common/uglobal.h"
#include "finance/payables/consulta_pagar_teste.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace {

enum Coluna { ColNumero = 0, ColEmissao, ColFornecedor, ColDocumento, ColDescricao, ColValor };

class ConsultaDespesaTest : public ConsultaPagarTest {
protected:
    void SetUp() override {
        ConsultaPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (36, 'BORRACHARIA CENTRAL', '2')");
        // Expenses 1 to 30: suppliers in turn, one a day from 02/06/2024, descriptions A.. in reverse.
        for (int n = 1; n <= 30; ++n) {
            const int fornecedor = n == 30 ? 99 : n % 2 == 0 ? 36 : kFornecedor;
            executa(QStringLiteral("INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, DOCUMENTO, DESCRICAO, "
                                   "VALOR) VALUES (1, %1, %2, DATEADD(%1 DAY TO DATE '2024-06-01'), 'DOC%1', '%3', %1)")
                        .arg(n)
                        .arg(fornecedor)
                        .arg(QStringLiteral("DESPESA %1").arg(QChar(u'A' + (30 - n) % 26)) + QString::number(n))
                        .toStdString());
        }
    }
    Driver& abre() { return abreConsulta(QStringLiteral("frmcons_despesa")); }
};

TEST_F(ConsultaDespesaTest, TypedSearchesByNumberSupplierDateAndDescription) {
    abre();
    // The newest expense, whose supplier is gone, is listed with an empty name.
    EXPECT_EQ(atual(ColNumero), QStringLiteral("30"));
    EXPECT_EQ(atual(ColFornecedor), QString());
    // A digit searches numbers from it upwards.
    pesquisa(QStringLiteral("12"));
    EXPECT_FALSE(marcada("cbfornecedor"));
    EXPECT_EQ(coluna(ColNumero).value(0), QStringLiteral("12"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("12"));
    // A letter switches to the supplier's name: the first of that supplier by date.
    pesquisa(QStringLiteral("BORR"));
    EXPECT_TRUE(marcada("cbfornecedor"));
    EXPECT_EQ(atual(ColFornecedor), QStringLiteral("BORRACHARIA CENTRAL"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("2"));
    EXPECT_FALSE(coluna(ColFornecedor).contains(QString())) << "the supplier search leaves out the gone supplier";
    // The issue date from the date typed.
    d->tecla(Qt::Key_F3);
    EXPECT_TRUE(marcada("cbemissao"));
    EXPECT_FALSE(marcada("cbfornecedor"));
    pesquisa(QStringLiteral("20062024"));
    EXPECT_EQ(atual(ColEmissao), QStringLiteral("20/06/2024"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("19"));
    // A text that is no date: the message, and the list as it was.
    const QStringList antes = coluna(ColNumero);
    mensagens();
    comJanelas([&] { QTest::keyClicks(grade(), QStringLiteral("3")); }, {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Atenção: Data da Emissão não Informado ou Inválido. Verifique...")));
    EXPECT_EQ(coluna(ColNumero), antes);
    // The description from the text typed.
    d->tecla(Qt::Key_F4);
    EXPECT_TRUE(marcada("cbdescricao"));
    EXPECT_FALSE(marcada("cbemissao"));
    pesquisa(QStringLiteral("DESPESA C"));
    EXPECT_TRUE(atual(ColDescricao).startsWith(QStringLiteral("DESPESA C"))) << atual(ColDescricao).toStdString();
    EXPECT_EQ(atual(ColNumero), QStringLiteral("2"));
}

}  // namespace
}  // namespace zx::test
