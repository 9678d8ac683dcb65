// Product codes typed by hand into the stock-update items: the product's description comes in
// as the code is typed and an empty quantity becomes 1; an unknown code empties the line. A line
// typed that way counts in "Atualizar Estoque" as the file's lines do.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QTableView>

namespace zx {
namespace {

using test::Driver;

QString arquivo(const QString& nome) {
    return qEnvironmentVariable("ZX_SOURCE_DIR") + QStringLiteral("/tests/registrations/coletor/") + nome;
}

class ColetorDigitadoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PERMITE_QUANTIDADE_FRACIONARIA) "
                "VALUES (1, 'UN', 'UNIDADE', '1')");
        executa("UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PERMITE_QUANTIDADE_FRACIONARIA) "
                "VALUES (1, 'KG', 'QUILO', '2')");
        for (const char* p : {"(1, 1, 'PARAFUSO', 'UN', 40)", "(1, 3, 'FARINHA', 'KG', 1)", "(1, 4, 'PREGO', 'UN', 9)"}) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, ESTOQUE) VALUES ") + p);
        }
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 1, 1, '7891234567895')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FUNCIONARIO) VALUES (10, '1', '1', '1', 'JOSE CONTADOR', '2')");
        // A record read from the file and opened for change, the grid on its empty new line.
        j_ = abre(QStringLiteral("frmmov_atualizacao_estoque"));
        ASSERT_TRUE(j_);
        Driver d(j_.get());
        d.digita(QStringLiteral("edtfuncionario"), QStringLiteral("10"));
        test::messages().files = {arquivo(QStringLiteral("contagem.txt"))};
        d.clica(QStringLiteral("btnarquivo"));
        d.clica(QStringLiteral("btnalterar"));
        test::mensagens();
        d.foca(QStringLiteral("dbitens"));
        grade_ = d.controle<QTableView>(QStringLiteral("dbitens"));
        modelo_ = static_cast<ui::ModeloGrade*>(grade_->model());
        linha_ = modelo_->rowCount() - 1;
        grade_->setCurrentIndex(modelo_->index(linha_, 0));
    }
    void TearDown() override {
        j_.reset();
        test::CadastroTest::TearDown();
    }
    QString linha() const {
        return modelo_->index(linha_, 0).data().toString() + QLatin1Char('|') + modelo_->index(linha_, 1).data().toString() +
               QLatin1Char('|') + modelo_->index(linha_, 2).data().toString();
    }
    std::unique_ptr<QDialog> j_;
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    int linha_ = 0;
};

TEST_F(ColetorDigitadoTest, ATypedCodeFillsTheDescriptionAndAnEmptyQuantity) {
    ASSERT_EQ(linha(), QStringLiteral("||"));
    struct Caso {
        const char* codigo;
        const char* quantidade;  // typed before the code; null: none
        const char* mostra;
    };
    const Caso casos[] = {
        {"4", nullptr, "4|PREGO|1"},
        {"99", nullptr, "||0"},
        {"3", "2,5", "3|FARINHA|2,5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        if (c.quantidade) {
            ASSERT_TRUE(modelo_->setData(modelo_->index(linha_, 2), QLatin1String(c.quantidade), Qt::EditRole));
        }
        ASSERT_TRUE(modelo_->setData(modelo_->index(linha_, 0), QLatin1String(c.codigo), Qt::EditRole));
        EXPECT_EQ(linha(), QLatin1String(c.mostra));
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

// The typed line, left with its default quantity, counts: 1 for PREGO, beside the file's 15.
TEST_F(ColetorDigitadoTest, ALineTypedAndLeftCountsInTheStockUpdate) {
    ASSERT_TRUE(modelo_->setData(modelo_->index(linha_, 0), QStringLiteral("4"), Qt::EditRole));
    ASSERT_TRUE(modelo_->vaiPara(0));
    EXPECT_EQ(test::mensagens(), QStringList());
    test::messages().answers = {true};
    Driver(j_.get()).clica(QStringLiteral("btnatualizar_estoque"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|15"), QStringLiteral("3|1"), QStringLiteral("4|1")}));
}

// A user who may look at the screen but not save is told so by "Atualizar Estoque", before it
// asks anything, and no stock changes.
TEST_F(ColetorDigitadoTest, AUserWhoMayNotSaveIsToldAndNoStockChanges) {
    j_.reset();
    direitos(QStringLiteral("frmmov_atualizacao_estoque"), true, false, false);
    numero_documento = 1;
    j_ = abre(QStringLiteral("frmmov_atualizacao_estoque"));
    ASSERT_TRUE(j_);
    j_->show();
    Driver d(j_.get());
    ASSERT_EQ(d.texto(QStringLiteral("edtfuncionario")), QStringLiteral("10"));
    test::mensagens();
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnatualizar_estoque"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(m.first().contains(QStringLiteral("não tem Permissão para Atualizar o Estoque"))) << m.first().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|40"), QStringLiteral("3|1"), QStringLiteral("4|9")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_ATUALIZACAO_ESTOQUE")), QStringList{QStringLiteral("Pendente")});
}

}  // namespace
}  // namespace zx
