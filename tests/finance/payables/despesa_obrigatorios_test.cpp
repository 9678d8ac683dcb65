// "Gravar" of the expense window checks its required fields in the window's own order, each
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

class ObrigatoriosDespesaTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '02.01.01.01.001', 'ALUGUEL', 'Analítico', 'Despesa')");
        numero_documento = 0;
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        ContasPagarTest::TearDown();
    }
};

TEST_F(ObrigatoriosDespesaTest, EachMissingFieldStopsTheSaveOnItInTheWindowsOrder) {
    const CampoObrigatorio passos[] = {
        {"Fornecedor", "edtfornecedor", "30"},
        {nullptr, "edtemissao", "20/06/2024"},
        {"Valor da Despesa", "edtvalor", "150,00"},
        {"Descrição da Despesa", "edtdescricao", "aluguel"},
        {"Centro de Custo", "edtcentro_custo", "1"},
        {"Plano de Contas", "edtplano_contas", "02.01.01.01.001"},
    };
    auto j = criaTela(QStringLiteral("frmmov_despesa"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    // A new expense comes without a date: the refusal of the date is the second one.
    d.digita(QStringLiteral("edtemissao"), QString());
    confereObrigatorios(
        d, passos,
        [&d] {
            d.foca(QStringLiteral("btngravar"));
            d.tecla(Qt::Key_F10);
            QCoreApplication::processEvents();
        },
        [this] { return linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_DESPESA")); });
    j->reject();
}

}  // namespace
}  // namespace zx::test
