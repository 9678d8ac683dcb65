// The purchase-order lookup's typed searches: by plate and by vehicle description when their box
// is ticked, a letter otherwise searching the supplier and a digit the number.
#include "common/uglobal.h"
#include "finance/payables/consulta_pagar_teste.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace {

enum Coluna { ColNumero = 0, ColEmissao, ColFornecedor, ColDescricao, ColValor, ColStatus, ColPlaca, ColVeiculo };

class ConsultaOrdemCompraTest : public ConsultaPagarTest {
protected:
    void SetUp() override {
        ConsultaPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (35, 'JOAO MOTORISTA', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (36, 'AUTO POSTO', '2')");
        executa("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 7, 'CAMINHAO', 'ABC-1234')");
        executa("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 8, 'FURGAO', 'XYZ-9876')");
        // Orders 1 to 24, a day apart; the vehicles and suppliers in turn.
        for (int n = 1; n <= 24; ++n) {
            executa(QStringLiteral("INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, DESCRICAO, VEICULO, "
                                   "FUNCIONARIO, STATUS, VALOR) VALUES (1, %1, DATEADD(%1 DAY TO DATE '2024-05-01'), %2, "
                                   "'ORDEM %1', %3, 35, 'Pendente', %1)")
                        .arg(n)
                        .arg(n % 3 == 0 ? 36 : kFornecedor)
                        .arg(n % 4 == 0 ? 8 : 7)
                        .toStdString());
        }
    }
    Driver& abre() { return abreConsulta(QStringLiteral("frmcons_ordem_compra")); }
};

TEST_F(ConsultaOrdemCompraTest, TypedSearchesByPlateVehicleSupplierAndNumber) {
    abre();
    EXPECT_EQ(atual(ColNumero), QStringLiteral("24"));
    // The plate: the first order of that vehicle by issue date.
    d->tecla(Qt::Key_F4);
    EXPECT_TRUE(marcada("cbplaca"));
    pesquisa(QStringLiteral("XYZ9876"));
    EXPECT_EQ(atual(ColPlaca), QStringLiteral("XYZ-9876"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("4"));
    // The vehicle's description.
    d->tecla(Qt::Key_F5);
    EXPECT_TRUE(marcada("cbdescricao_veiculo"));
    EXPECT_FALSE(marcada("cbplaca"));
    pesquisa(QStringLiteral("CAM"));
    EXPECT_EQ(atual(ColVeiculo), QStringLiteral("CAMINHAO"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("1"));
    // Nothing ticked: a letter searches the supplier's name, a digit the number.
    d->tecla(Qt::Key_F5);
    EXPECT_FALSE(marcada("cbdescricao_veiculo"));
    pesquisa(QStringLiteral("AUTO"));
    EXPECT_TRUE(marcada("cbfornecedor"));
    EXPECT_EQ(atual(ColFornecedor), QStringLiteral("AUTO POSTO"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("3"));
    pesquisa(QStringLiteral("17"));
    EXPECT_FALSE(marcada("cbfornecedor"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("17"));
}

}  // namespace
}  // namespace zx::test
