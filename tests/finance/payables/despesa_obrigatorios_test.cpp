// "Gravar" of the expense window checks its required fields in the window's own order, each
// refusal naming its field, leaving the focus on it and writing nothing.
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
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
    const auto falta = [](const char* campo) {
        return QString::fromUtf8(campo) + QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    };
    struct Passo {
        const char* mensagem;  // the refusal while the field is still empty
        const char* controle;  // where the focus is left, and what is typed next
        const char* texto;
    } const passos[] = {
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
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.controle);
        mensagens();
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        const QString esperada = p.mensagem ? falta(p.mensagem)
                                            : QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique...");
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(m.front().endsWith(esperada)) << m.front().toStdString();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(p.controle));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_DESPESA")), QStringList{QStringLiteral("0")});
        d.digita(QString::fromLatin1(p.controle), QString::fromUtf8(p.texto));
    }
    j->reject();
}

}  // namespace
}  // namespace zx::test
