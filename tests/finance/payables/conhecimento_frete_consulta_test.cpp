// The freight-bill lookup: its columns with every field of a bill, and its typed searches by
// carrier name (a letter), issue date (F3) and number (a digit).
#include "common/uglobal.h"
#include "finance/payables/consulta_pagar_teste.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace {

enum Coluna { ColNumero = 0, ColEmissao, ColTransportadora, ColCnpj, ColConhecimento, ColFrete, ColStatus };

class ConsultaConhecimentoTest : public ConsultaPagarTest {
protected:
    void SetUp() override {
        ConsultaPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (34, 'EXPRESSO AZUL', '2')");
        // Bills 1 to 22, a day apart; the two carriers in turn.
        for (int n = 1; n <= 22; ++n) {
            executa(QStringLiteral("INSERT INTO MOV_CONHECIMENTO_FRETE (EMPRESA, NUMERO, TRANSPORTADORA, "
                                   "CNPJ_CPF_TRANSPORTADORA, NUMERO_CONHECIMENTO_FRETE, EMISSAO, ALIQUOTA_ICMS, BASE_ICMS, "
                                   "VALOR_ICMS, VALOR_FRETE, PLANO_CONTAS, STATUS) VALUES (1, %1, %2, '11.222.333/0001-81', "
                                   "'CTE-%1', DATEADD(%1 DAY TO DATE '2024-05-01'), 12, 100, 12, %3, '02.01.01.01.003', "
                                   "'Pendente')")
                        .arg(n)
                        .arg(n % 2 == 0 ? 34 : kTransportadora)
                        .arg(100 + n)
                        .toStdString());
        }
    }
    Driver& abre() { return abreConsulta(QStringLiteral("frmcons_conhecimento_frete")); }
};

TEST_F(ConsultaConhecimentoTest, TheColumnsShowTheBillAndTypedSearchesFindByCarrierDateAndNumber) {
    abre();
    QStringList titulos;
    QStringList linha;
    auto* m = grade()->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (!grade()->isColumnHidden(c)) {
            titulos << m->headerData(c, Qt::Horizontal).toString();
            linha << atual(c).trimmed();
        }
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Número"), QStringLiteral("Emissão"),
                                    QStringLiteral("Razão Social / Nome da Transportadora"), QStringLiteral("CNPJ / CPF"),
                                    QStringLiteral("Nº Conhec. Frete"), QStringLiteral("Valor Frete"),
                                    QStringLiteral("Status")}));
    EXPECT_EQ(linha, (QStringList{QStringLiteral("22"), QStringLiteral("23/05/2024"), QStringLiteral("EXPRESSO AZUL"),
                                  QStringLiteral("11.222.333/0001-81"), QStringLiteral("CTE-22"), QStringLiteral("122,00"),
                                  QStringLiteral("Pendente")}));
    // A letter: the carrier's name, its first bill by issue date.
    pesquisa(QStringLiteral("EXP"));
    EXPECT_TRUE(d->controle<QCheckBox>(QStringLiteral("cbtransportadora"))->isChecked());
    EXPECT_EQ(atual(ColTransportadora), QStringLiteral("EXPRESSO AZUL"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("2"));
    // F3: the issue date typed.
    d->tecla(Qt::Key_F3);
    EXPECT_FALSE(d->controle<QCheckBox>(QStringLiteral("cbtransportadora"))->isChecked());
    pesquisa(QStringLiteral("10052024"));
    EXPECT_EQ(atual(ColEmissao), QStringLiteral("10/05/2024"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("9"));
    // Back to no box: a digit searches the number.
    d->tecla(Qt::Key_F3);
    pesquisa(QStringLiteral("15"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("15"));
    EXPECT_EQ(atual(ColConhecimento), QStringLiteral("CTE-15"));
}

}  // namespace
}  // namespace zx::test
