// "Gravar" of the freight-bill window checks the bill's fields in the window's own order (carrier,
// tax number, date, the carrier's bill number, the four values, the chart of accounts), each
// refusal naming its field, leaving the focus on it and writing nothing.
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "finance/payables/obrigatorios_pagar_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>

namespace zx::test {
namespace {

class ObrigatoriosConhecimentoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '02.01.01.01.003', 'FRETES', 'Analítico', 'Despesa')");
        numero_documento = 0;
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        ContasPagarTest::TearDown();
    }
};

TEST_F(ObrigatoriosConhecimentoTest, EachMissingFieldStopsTheSaveOnItInTheWindowsOrder) {
    const CampoObrigatorio passos[] = {
        {"Transportadora", "edttransportadora", "31"},
        {"Cnpj / Cpf Transportadora", "edtcnpj_cpf_transportadora", "11222333000181"},
        {nullptr, "edtemissao", "20/06/2024"},
        {"Nº do Conhecimento de Frete", "edtnumero_conhecimento_frete", "CTE-300"},
        {"Alíquota de Icms", "edtaliquota_icms", "12"},
        {"Base de Icms", "edtbase_icms", "1000"},  // leaving it proposes the ICMS value 120.00
        {"Valor do Frete", "edtvalor_frete", "250"},
        {"Plano de Contas", "edtplano_contas", "02.01.01.01.003"},
    };
    auto j = criaTela(QStringLiteral("frmmov_conhecimento_frete"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    d.digita(QStringLiteral("edtemissao"), QString());
    const auto grava = [&d] {
        comJanelas([&d] {
            d.foca(QStringLiteral("btngravar"));
            d.tecla(Qt::Key_F10);
            QCoreApplication::processEvents();
        });
    };
    confereObrigatorios(d, passos, grava,
                        [this] { return linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONHECIMENTO_FRETE")); });
    if (HasFatalFailure()) {
        return;
    }
    // All given: the bill is stored.
    mensagens();
    grava();
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRANSPORTADORA, NUMERO_CONHECIMENTO_FRETE, VALOR_ICMS, VALOR_FRETE, PLANO_CONTAS "
                                    "FROM MOV_CONHECIMENTO_FRETE")),
              QStringList{QStringLiteral("31|CTE-300|120|250|02.01.01.01.003")})
        << mensagens().join(QLatin1Char('\n')).toStdString();
    j->reject();
}

}  // namespace
}  // namespace zx::test
