// Product sets: totals from the items' rounded figures, the linked product written with the set
// or not at all, the items refused, and what a change asks before it goes.

#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/cadastro_teste.h"
#include "sales/digestos_teste.h"
#include "support/scripted_messages.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QFile>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

class ConjuntoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        // Items keyed in by product code.
        executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '1'");
        dm->qryempresa.refresh();
    }
    void TearDown() override {
        ui::Janela::defineTratadorErros({});
        CadastroTest::TearDown();
    }
    void produto(int codigo, const char* descricao, const char* custo, const char* inativo = "1") {
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, PRECO_CUSTO, "
                "PRECO_BASE_FORNECEDOR, CUSTO_MEDIO) VALUES (1, " +
                std::to_string(codigo) + ", '" + descricao + "', 'UN', '" + inativo + "', " + custo + ", " + custo +
                ", " + custo + ")");
    }
    Driver abreConjunto() {
        j_ = abre(QStringLiteral("frmcad_conjunto_produto"));
        return Driver(j_.get());
    }
    forms::JanelaCadastroItens* janela() { return static_cast<forms::JanelaCadastroItens*>(j_.get()); }
    ui::ModeloGrade& modelo() { return janela()->grade().modelo(); }
    db::ClientDataSet& itens() { return janela()->itens(); }
    // Types into a cell of the current row, as the grid's editor hands it over.
    void celula(const char* campo, const QString& texto) {
        const int linha = modelo().linhaAtual();
        const int coluna = modelo().colunaDoCampo(campo);
        janela()->tabela()->setCurrentIndex(modelo().index(linha, coluna));
        modelo().setData(modelo().index(linha, coluna), texto, Qt::EditRole);
    }
    void item(const char* codigo, const char* quantidade) {
        celula("PRODUTO", QLatin1String(codigo));
        celula("QUANTIDADE", QLatin1String(quantidade));
        QTest::keyClick(janela()->tabela(), Qt::Key_Return);
    }
    // A new set: description, linked product, then the grid.
    void cabecalho(Driver& d, const char* descricao, const char* produto_) {
        d.digita(QStringLiteral("edtdescricao"), QLatin1String(descricao));
        d.digita(QStringLiteral("edtproduto"), QLatin1String(produto_));
        d.foca(QStringLiteral("dbitens"));
    }
    std::unique_ptr<QDialog> j_;
};

TEST_F(ConjuntoTest, TotalsComeFromTheRoundedFiguresAndReachTheLinkedProductAtEachSave) {
    produto(1, "PARAFUSO", "12.5");
    produto(2, "PORCA", "3.333");
    produto(9, "KIT FIXACAO", "0");
    Driver d = abreConjunto();
    EXPECT_EQ(d.texto(QStringLiteral("cbinativo")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    // A code below 1 names no set: the forecast stays.
    for (const char* codigo : {"0", "-3"}) {
        d.digita(QStringLiteral("edtcadastro"), QLatin1String(codigo));
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    }
    cabecalho(d, "kit", "9");
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_produto")), QStringLiteral("KIT FIXACAO"));
    item("1", "2");
    item("2", "3");
    EXPECT_EQ(test::mensagens(), QStringList());
    // The row shows the figure at two decimals and the totals follow it.
    db::ClientDataSet linhas_;
    linhas_.cloneCursor(itens());
    linhas_.first();
    linhas_.next();
    EXPECT_DOUBLE_EQ(linhas_.fieldByName("PRECO_CUSTO").asFloat(), 3.33);
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_preco_custo")), QStringLiteral("34,99"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, TOTAL_PRECO_CUSTO, TOTAL_CUSTO_MEDIO, INATIVO, "
                                    "EXPORTA_CONJUNTO_SITE FROM CAD_CONJUNTO_PRODUTO")),
              QStringList{QStringLiteral("1|KIT|34.99|34.99|1|1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, PRODUTO, CODIGO_BARRA, QUANTIDADE FROM CAD_IT_CONJUNTO_PRODUTO "
                                    "ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|1|1|2"), QStringLiteral("2|2|2|3")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_CUSTO, PRECO_BASE_FORNECEDOR, CUSTO_MEDIO, INATIVO FROM CAD_PRODUTO "
                                    "WHERE CADASTRO = 9")),
              QStringList{QStringLiteral("34.99|34.99|34.99|1")});

    // Reopened, the rows show the products' live figures: saved again, the total is 35,00, and
    // the inactive mark goes to the product with it.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.clica(QStringLiteral("cbinativo"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOTAL_PRECO_CUSTO, INATIVO FROM CAD_CONJUNTO_PRODUTO")),
              QStringList{QStringLiteral("35|2")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_CUSTO, INATIVO FROM CAD_PRODUTO WHERE CADASTRO = 9")),
              QStringList{QStringLiteral("35|2")});
}

// The linked product takes the set's costs with a digest that holds, as its own save left it.
TEST_F(ConjuntoTest, TheLinkedProductKeepsItsDigest) {
    produto(1, "PARAFUSO", "12.5");
    produto(9, "KIT FIXACAO", "0");
    const std::vector<RegistroHash> kit{registro_hash(
        QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("CADASTRO"), QStringLiteral("9")}})};
    test::grava_digestos(banco(), kit);
    Driver d = abreConjunto();
    cabecalho(d, "kit", "9");
    item("1", "2");
    d.clica(QStringLiteral("btngravar"));
    ASSERT_EQ(test::mensagens(), QStringList());
    ASSERT_EQ(linhas(QStringLiteral("SELECT PRECO_CUSTO FROM CAD_PRODUTO WHERE CADASTRO = 9")), QStringList{QStringLiteral("25")});
    EXPECT_EQ(test::marcas_digestos(banco(), kit), QStringList{QStringLiteral("S")});
}

// A stored set whose rows show the products' live figures (a cost of three decimals): entry cells
// opened and left as they were look nothing up again, so the totals and the linked product keep
// what those figures give.
TEST_F(ConjuntoTest, EntryCellsLeftAsTheyWereKeepTheRowsFigures) {
    produto(1, "PARAFUSO", "12.5");
    produto(2, "PORCA", "3.333");
    produto(9, "KIT FIXACAO", "0");
    Driver d = abreConjunto();
    cabecalho(d, "kit", "9");
    item("1", "2");
    item("2", "3");
    d.clica(QStringLiteral("btngravar"));
    ASSERT_EQ(test::mensagens(), QStringList());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.foca(QStringLiteral("dbitens"));
    test::mensagens();
    const int coluna = modelo().colunaDoCampo("PRODUTO");
    for (int linha : {0, 1}) {
        SCOPED_TRACE(linha);
        modelo().vaiPara(linha);
        const QModelIndex celula = modelo().index(linha, coluna);
        janela()->tabela()->setCurrentIndex(celula);
        ASSERT_TRUE(modelo().setData(celula, modelo().data(celula, Qt::EditRole), Qt::EditRole));
        itens().post();
    }
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOTAL_PRECO_CUSTO FROM CAD_CONJUNTO_PRODUTO")), QStringList{QStringLiteral("35")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_CUSTO FROM CAD_PRODUTO WHERE CADASTRO = 9")),
              QStringList{QStringLiteral("35")});
}

// A typed structure keeps the path of the first structure at or after it; none after it empties both.
TEST_F(ConjuntoTest, ATypedStructureTakesThePathOfTheFirstStructureAtOrAfterIt) {
    const std::string vazio = "   .   .   .    .     .      ";
    const auto estrutura = [&](const std::string& grupos) { return grupos + vazio.substr(grupos.size()); };
    for (const auto& [grupos, descricao] : {std::pair{"001", "CASA"}, std::pair{"001.002", "COZINHA"}}) {
        executa("INSERT INTO CAD_ESTRUTURA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, '" +
                estrutura(grupos) + "', '" + descricao + "', '1')");
    }
    Driver d = abreConjunto();
    struct Caso {
        const char* digitado;
        const char* guardado;
        const char* caminho;
    };
    for (const Caso& c : {Caso{"001.002", "001.002", "CASA - COZINHA"}, Caso{"001.001", "001.001", "CASA - COZINHA"},
                          Caso{"002", "", ""}}) {
        SCOPED_TRACE(c.digitado);
        d.digita(QStringLiteral("edtestrutura_conjunto"), QLatin1String(c.digitado));
        d.foca(QStringLiteral("edtdescricao"));
        auto& h = static_cast<forms::JanelaCadastro*>(j_.get())->dataSet();
        EXPECT_EQ(h.fieldByName("ESTRUTURA_CONJUNTO").asString(),
                  *c.guardado ? QString::fromStdString(estrutura(c.guardado)) : QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_estrutura_conjunto")), QLatin1String(c.caminho));
    }
}

TEST_F(ConjuntoTest, AnItemIsRefusedWhenItHeadsASetIsInactiveOrIsNoCode) {
    produto(1, "PARAFUSO", "1");
    produto(5, "KIT ANTIGO", "1");
    produto(6, "TINTA VELHA", "1", "2");
    produto(9, "KIT", "0");
    executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRODUTO, INATIVO) "
            "VALUES (1, 1, 'ANTIGO', 5, '1')");
    Driver d = abreConjunto();
    cabecalho(d, "novo", "9");
    struct Caso {
        const char* digitado;
        const char* mensagem;
        const char* produto;  // what the row holds after it
        double quantidade;
    };
    const Caso casos[] = {
        {"5", "O produto informado já é um conjunto. Verifique...", "", 0},
        {"1", nullptr, "1", 1},
        // A refused set keeps the product typed before.
        {"5", "O produto informado já é um conjunto. Verifique...", "1", 1},
        {"6", "O Produto TINTA VELHA Encontra-se Inativo. Verifique...", "", 0},
        {"12a", "Código Inválido. Verifique...", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        celula("PRODUTO", QLatin1String(c.digitado));
        const QStringList m = test::mensagens();
        if (c.mensagem) {
            ASSERT_EQ(m.size(), 1);
            EXPECT_TRUE(m[0].endsWith(QString::fromUtf8(c.mensagem))) << m[0].toStdString();
        } else {
            EXPECT_EQ(m, QStringList());
        }
        EXPECT_EQ(itens().fieldByName("PRODUTO").asString(), QLatin1String(c.produto));
        EXPECT_DOUBLE_EQ(itens().fieldByName("QUANTIDADE").asFloat(), c.quantidade);
    }
    // A quantity of 0 is refused when the row is posted.
    celula("PRODUTO", QStringLiteral("1"));
    celula("QUANTIDADE", QStringLiteral("0"));
    QTest::keyClick(janela()->tabela(), Qt::Key_Return);
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].endsWith(QString::fromUtf8("Quantidade do Produto não Informado ou Inválido. Verifique...")));
    EXPECT_EQ(itens().state(), db::ClientDataSet::State::Insert);
}

// A save refused by the database keeps the set on screen and leaves the linked product as it
// was: its figures go with the set's own rows or not at all.
TEST_F(ConjuntoTest, ARefusedSaveKeepsTheSetAndLeavesTheLinkedProductAsItWas) {
    produto(1, "PARAFUSO", "10");
    produto(9, "KIT", "7");
    Driver d = abreConjunto();
    const std::string codigo = d.texto(QStringLiteral("edtcadastro")).toStdString();
    cabecalho(d, "kit", "9");
    item("1", "2");
    // A stray item row under the code the set is about to take refuses the set's first row.
    executa("INSERT INTO CAD_IT_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, SEQ, PRODUTO, QUANTIDADE) VALUES (1, " + codigo +
            ", 1, 1, 1)");
    QString erro;
    ui::Janela::defineTratadorErros([&erro](const std::exception& e) { erro = QString::fromUtf8(e.what()); });
    d.clica(QStringLiteral("btngravar"));
    EXPECT_FALSE(test::mensagens().isEmpty() && erro.isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_CONJUNTO_PRODUTO")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_CUSTO, INATIVO FROM CAD_PRODUTO WHERE CADASTRO = 9")),
              QStringList{QStringLiteral("7|1")});
    // Nothing typed is lost: with the stray row gone the same save goes through.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("KIT"));
    EXPECT_EQ(itens().recordCount(), 1);
    executa("DELETE FROM CAD_IT_CONJUNTO_PRODUTO");
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOTAL_PRECO_CUSTO FROM CAD_CONJUNTO_PRODUTO")),
              QStringList{QStringLiteral("20")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_CUSTO FROM CAD_PRODUTO WHERE CADASTRO = 9")),
              QStringList{QStringLiteral("20")});
}

// Walking to another set while one is changed asks first, and lets go of the row lock.
TEST_F(ConjuntoTest, WalkingAwayFromAChangedSetAsksFirstAndLetsGoOfTheLock) {
    produto(9, "KIT", "0");
    executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRODUTO, INATIVO) VALUES (1, 1, 'UM', 9, '1')");
    executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRODUTO, INATIVO) VALUES (1, 2, 'DOIS', 9, '1')");
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    const auto livre = [&] {
        db::Transaction t(outra);
        t.start();
        bool ok = true;
        try {
            outra.executeImmediate("UPDATE CAD_CONJUNTO_PRODUTO SET OBSERVACAO = 'X' WHERE EMPRESA = 1 AND CADASTRO = 1", &t);
        } catch (const db::Error&) {
            ok = false;
        }
        t.rollback();
        return ok;
    };
    Driver d = abreConjunto();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_FALSE(livre());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("UM MUDADO"));
    d.foca(QStringLiteral("edtcadastro"));
    test::messages().answers = {false};
    d.clica(QStringLiteral("btnProximo"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QString::fromUtf8("Desejas Realmente Sair da Tela e Desfazer as Alterações ?")));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("UM MUDADO"));
    EXPECT_FALSE(livre());
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnProximo"));
    EXPECT_EQ(test::mensagens().size(), 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2"));
    EXPECT_TRUE(livre());
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_CONJUNTO_PRODUTO WHERE CADASTRO = 1")),
              QStringList{QStringLiteral("UM")});

}

// Items keyed in by barcode: a known barcode brings its product and stays as typed, a product code
// typed there is taken with its own code; the lookup's choice goes through the same rules.
TEST_F(ConjuntoTest, BarcodeModeTakesTheBarcodeOrTheCodeTypedAndTheLookupsChoice) {
    executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Simples'");
    dm->qryempresa.refresh();
    produto(1, "PARAFUSO", "1");
    produto(2, "PORCA", "2");
    produto(3, "ARRUELA", "3");
    produto(9, "KIT", "0");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 1, 1, '7891000100103')");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 3, 1, '7891000300305')");
    Driver d = abreConjunto();
    EXPECT_EQ(modelo().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("Código Barra"));
    EXPECT_FALSE(janela()->tabela()->isColumnHidden(1));
    EXPECT_TRUE(janela()->tabela()->isColumnHidden(4));
    cabecalho(d, "kit", "9");
    celula("CODIGO_BARRA", QStringLiteral("7891000100103"));
    EXPECT_EQ(itens().fieldByName("PRODUTO").asString(), QStringLiteral("1"));
    celula("QUANTIDADE", QStringLiteral("1"));
    QTest::keyClick(janela()->tabela(), Qt::Key_Return);
    celula("CODIGO_BARRA", QStringLiteral("2"));
    EXPECT_EQ(itens().fieldByName("PRODUTO").asString(), QStringLiteral("2"));
    EXPECT_EQ(itens().fieldByName("CODIGO_BARRA").asString(), QStringLiteral("2"));
    // Enter runs through the product code and the quantity to a new row.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(janela()->tabela(), Qt::Key_Return);
    }
    // F4 in the entry column: the lookup hands back product 3 and its barcode text.
    {
        test::TelaSubstituta produtos(QStringLiteral("frmcons_produto"), 3, QStringLiteral("7891000300305"));
        janela()->tabela()->setCurrentIndex(modelo().index(modelo().linhaAtual(), 0));
        QTest::keyClick(janela()->tabela(), Qt::Key_F4);
        EXPECT_EQ(produtos.aberturas, 1);
    }
    EXPECT_EQ(itens().fieldByName("PRODUTO").asString(), QStringLiteral("3"));
    EXPECT_EQ(itens().fieldByName("CODIGO_BARRA").asString(), QStringLiteral("7891000300305"));
    EXPECT_EQ(test::mensagens(), QStringList());
    janela()->tabela()->setCurrentIndex(modelo().index(modelo().linhaAtual(), 5));
    QTest::keyClick(janela()->tabela(), Qt::Key_Return);
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, CODIGO_BARRA FROM CAD_IT_CONJUNTO_PRODUTO ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|7891000100103"), QStringLiteral("2|2"), QStringLiteral("3|7891000300305")}));
}

// A stored set opens read-only (its grid takes nothing until "Alterar"); deleting it takes its
// item and photo rows along.
TEST_F(ConjuntoTest, AStoredSetIsReadOnlyUntilAlterarAndItsDeletionTakesItsRows) {
    produto(1, "PARAFUSO", "1");
    produto(9, "KIT", "0");
    executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRODUTO, INATIVO) VALUES (1, 1, 'UM', 9, '1')");
    executa("INSERT INTO CAD_IT_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, SEQ, PRODUTO, QUANTIDADE) VALUES (1, 1, 1, 1, 2)");
    executa("INSERT INTO CAD_IT_CONJUNTO_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ, DESCRICAO) VALUES (1, 1, 1, 'FOTO 1')");
    Driver d = abreConjunto();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(itens().fieldByName("DESCRICAO").asString(), QStringLiteral("PARAFUSO"));
    celula("QUANTIDADE", QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(itens().fieldByName("QUANTIDADE").asFloat(), 2.0);
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = test::mensagens();
    EXPECT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    for (const char* tabela : {"CAD_CONJUNTO_PRODUTO", "CAD_IT_CONJUNTO_PRODUTO", "CAD_IT_CONJUNTO_PRODUTO_FOTO"}) {
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))),
                  QStringList{QStringLiteral("0")});
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT INATIVO FROM CAD_PRODUTO WHERE CADASTRO = 9")), QStringList{QStringLiteral("1")});
}

// An item whose product became inactive after the set was saved is drawn red, the others as
// the grid draws them.
TEST_F(ConjuntoTest, ItemsOfInactiveProductsAreDrawnRed) {
    produto(1, "PARAFUSO", "1");
    produto(2, "PORCA", "1", "2");
    produto(9, "KIT", "0");
    executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRODUTO, INATIVO) VALUES (1, 1, 'UM', 9, '1')");
    executa("INSERT INTO CAD_IT_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, SEQ, PRODUTO, QUANTIDADE) VALUES (1, 1, 1, 1, 2)");
    executa("INSERT INTO CAD_IT_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, SEQ, PRODUTO, QUANTIDADE) VALUES (1, 1, 2, 2, 3)");
    Driver d = abreConjunto();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    ASSERT_EQ(modelo().rowCount(), 2);
    for (int coluna : {0, 2, 5}) {
        EXPECT_FALSE(modelo().data(modelo().index(0, coluna), Qt::ForegroundRole).isValid());
        EXPECT_EQ(modelo().data(modelo().index(1, coluna), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    }
}

// A set's photo is written under the code the set takes, not the one shown when it was chosen,
// and a removed photo's file goes only when the removal is saved.
TEST_F(ConjuntoTest, PhotosReachTheDiskUnderTheCodeTakenAndOnlyWhenTheSaveCommits) {
    QTemporaryDir pasta;
    diretorio_servidor = pasta.path();
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    const QString escolhida = pasta.filePath(QStringLiteral("escolhida.jpg"));
    ASSERT_TRUE(imagem.save(escolhida, "JPG"));
    produto(9, "KIT", "0");
    Driver d = abreConjunto();
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    // Another workstation takes the code shown meanwhile.
    gera_proximo_codigo(dm->Firebird, QStringLiteral("CAD_CONJUNTO_PRODUTO"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("kit"));
    d.digita(QStringLiteral("edtproduto"), QStringLiteral("9"));
    test::messages().answers = {true, false};
    test::messages().files = {escolhida};
    d.foca(QStringLiteral("dbfotos"));
    EXPECT_EQ(test::mensagens(), (QStringList{QStringLiteral("Confirmação: Desejas cadastrar uma foto no Produto ?"),
                                              QStringLiteral("Arquivo: JPEG Image File (*.jpg)|*.jpg"),
                                              QStringLiteral("Confirmação: Desejas cadastrar uma nova foto no Produto ?")}));
    const QString foto1 = pasta.filePath(QStringLiteral("Foto/Conjunto/Conjunto_01_1/01.jpg"));
    const QString foto2 = pasta.filePath(QStringLiteral("Foto/Conjunto/Conjunto_01_2/01.jpg"));
    EXPECT_FALSE(QFile::exists(foto1));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, SEQ, DESCRICAO FROM CAD_IT_CONJUNTO_PRODUTO_FOTO")),
              QStringList{QStringLiteral("1|2|1|Foto 1")});
    EXPECT_FALSE(QFile::exists(foto1));
    EXPECT_TRUE(QFile::exists(foto2));

    // Removed and then dropped with "Limpar": the file stays; removed and saved: it goes.
    for (const bool grava : {false, true}) {
        SCOPED_TRACE(grava);
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2"));
        d.foca(QStringLiteral("edtdescricao"));
        d.clica(QStringLiteral("btnalterar"));
        d.foca(QStringLiteral("dbfotos"));
        test::messages().answers = {true};
        QTest::keyClick(d.achaControle(QStringLiteral("dbfotos")), Qt::Key_Delete);
        test::mensagens();
        EXPECT_TRUE(QFile::exists(foto2));
        test::messages().answers = {true};
        d.clica(QLatin1String(grava ? "btngravar" : "btnlimpar"));
        test::mensagens();
        EXPECT_EQ(QFile::exists(foto2), !grava);
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONJUNTO_PRODUTO_FOTO")), QStringList{QStringLiteral("0")});
    diretorio_servidor.clear();
}

// The photo grid's own keys on a stored set: a double click shows the row's file (or nothing
// when it has none) and F4 chooses a row's picture, asking before it replaces one; the chosen
// picture is the row's file once the change is saved.
TEST_F(ConjuntoTest, ThePhotoGridShowsARowOnDoubleClickAndChoosesItsPictureWithF4) {
    QTemporaryDir pasta;
    diretorio_servidor = pasta.path();
    const auto imagem = [&](const QString& nome, Qt::GlobalColor cor) {
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(cor);
        const QString f = pasta.filePath(nome);
        QDir().mkpath(QFileInfo(f).absolutePath());
        EXPECT_TRUE(i.save(f, "JPG"));
        return f;
    };
    const auto cor = [](const QString& f) { return QImage(f).pixelColor(20, 15).blue() > 200; };
    produto(9, "KIT", "0");
    executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRODUTO, INATIVO) VALUES (1, 1, 'UM', 9, '1')");
    executa("INSERT INTO CAD_IT_CONJUNTO_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ, DESCRICAO) VALUES (1, 1, 1, 'FRENTE')");
    executa("INSERT INTO CAD_IT_CONJUNTO_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ, DESCRICAO) VALUES (1, 1, 2, 'LADO')");
    const QString foto1 = imagem(QStringLiteral("Foto/Conjunto/Conjunto_01_1/01.jpg"), Qt::red);
    const QString foto2 = pasta.filePath(QStringLiteral("Foto/Conjunto/Conjunto_01_1/02.jpg"));
    const QString azul = imagem(QStringLiteral("azul.jpg"), Qt::blue);
    Driver d = abreConjunto();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    auto* grade = d.controle<QTableView>(QStringLiteral("dbfotos"));
    auto* quadro = d.controle<QLabel>(QStringLiteral("qrifoto"));
    auto* abas = j_->findChild<QTabWidget*>();
    ASSERT_NE(abas, nullptr);
    for (int i = 0; i < abas->count(); ++i) {
        if (abas->widget(i)->isAncestorOf(grade)) {
            abas->setCurrentIndex(i);
        }
    }
    ASSERT_TRUE(grade->isVisible());
    const auto duploClique = [&](int linha) {
        const QPoint ponto = grade->visualRect(grade->model()->index(linha, 1)).center();
        // A person's double click: the first click, then the second as a double click.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    };
    duploClique(0);
    ASSERT_FALSE(quadro->pixmap().isNull());
    EXPECT_GT(quadro->pixmap().toImage().pixelColor(5, 5).red(), 200);
    duploClique(1);
    EXPECT_TRUE(quadro->pixmap().isNull());

    d.clica(QStringLiteral("btnalterar"));
    d.foca(QStringLiteral("dbfotos"));
    test::mensagens();
    // F4 on a row with a file asks before replacing it ("Não" leaves it); on a row without one
    // the picture is taken, and no further photo is wanted.
    const std::pair<int, const char*> escolhas[] = {{0, "Deseja substituir a foto selecionada?"},
                                                    {1, "Desejas cadastrar uma nova foto no Produto ?"}};
    for (const auto& [linha, pergunta] : escolhas) {
        SCOPED_TRACE(linha);
        grade->setCurrentIndex(grade->model()->index(linha, 1));
        test::messages().files = {azul};
        test::messages().answers = {false};
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(test::mensagens(), (QStringList{QStringLiteral("Arquivo: JPEG Image File (*.jpg)|*.jpg"),
                                                  QStringLiteral("Confirmação: ") + QString::fromUtf8(pergunta)}));
    }
    ASSERT_FALSE(quadro->pixmap().isNull());
    EXPECT_GT(quadro->pixmap().toImage().pixelColor(5, 5).blue(), 200);
    d.clica(QStringLiteral("btngravar"));
    test::mensagens();
    ASSERT_TRUE(QFile::exists(foto2));
    EXPECT_TRUE(cor(foto2));
    EXPECT_FALSE(cor(foto1));
    diretorio_servidor.clear();
}

// The keys that open other windows, pressed on their controls of a new set: F4 and F3 on the
// code, structure and linked-product fields and F3 in the item grid's entry column. A lookup's
// choice is shown; after a registration the window's own screen is back.
TEST_F(ConjuntoTest, TheKeysOpenTheirWindowsFromTheirControls) {
    produto(9, "KIT", "0");
    executa("INSERT INTO CAD_ESTRUTURA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, "
            "'001.   .   .    .     .      ', 'CASA', '1')");
    executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 4, 'GUARDADO', '1')");
    struct Caso {
        const char* controle;
        int tecla;
        const char* tela;
        int resposta;
        const char* respostaTexto;
        const char* campo;  // shown afterwards in this field, when not null
        const char* mostrado;
    };
    // On a new set being typed; the set's lookup last, its choice dropping the new one.
    static const Caso casos[] = {
        {"edtproduto", Qt::Key_F4, "frmcons_produto", 9, nullptr, "edtdescricao_produto", "KIT"},
        {"edtproduto", Qt::Key_F3, "frmcad_produto", 0, nullptr, nullptr, nullptr},
        {"edtestrutura_conjunto", Qt::Key_F4, "frmcons_estrutura_produto", 0, "001", "edtdescricao_estrutura_conjunto",
         "CASA"},
        {"edtestrutura_conjunto", Qt::Key_F3, "frmcad_estrutura_produto", 0, nullptr, nullptr, nullptr},
        {"dbitens", Qt::Key_F3, "frmcad_produto", 0, nullptr, nullptr, nullptr},
        {"edtcadastro", Qt::Key_F4, "frmcons_conjunto_produto", 4, nullptr, "edtdescricao", "GUARDADO"},
    };
    const int propria = linhas(QStringLiteral(
                                   "SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmcad_conjunto_produto'"))
                            .value(0)
                            .toInt();
    ASSERT_GT(propria, 0);
    Driver d = abreConjunto();
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("kit"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controle) + " " + c.tela);
        test::TelaSubstituta filho(QLatin1String(c.tela), c.resposta,
                                   c.respostaTexto ? QLatin1String(c.respostaTexto) : QString());
        test::messages().answers = {true};
        d.foca(QLatin1String(c.controle));
        if (QLatin1String(c.controle) == QLatin1String("dbitens")) {
            janela()->tabela()->setCurrentIndex(modelo().index(modelo().linhaAtual(), 0));
        }
        d.tecla(c.tecla);
        EXPECT_EQ(filho.aberturas, 1);
        if (c.campo) {
            EXPECT_EQ(d.texto(QLatin1String(c.campo)), QLatin1String(c.mostrado));
        } else {
            EXPECT_EQ(tela_sistema_atual, propria);
        }
    }
    EXPECT_EQ(test::mensagens().size(), 1);  // dropping the new set was asked
}

}  // namespace
}  // namespace zx
