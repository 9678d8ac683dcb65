// The product lookup's price windows (F11 through the screen registry, F7 prices by supplier)
// and the purchase invoice's import-kind choice.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>

namespace zx {
namespace {

using test::Driver;

// Opens the product lookup, its window of prices by supplier and the import choice of the purchase
// invoice, and checks what each shows and which answer it leaves behind. SetUp writes two
// products: LIXA (7) with forty supplier prices and COLA (8) with none. Choices travel through the
// globals produto_selecionado, codigo_retorno and texto_retorno, which the tests preset where a
// stale value could pass for an answer. empresa changes the company's switches and reloads the
// session, so it comes before the window is opened.
class PrecoImportacaoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // Price items and barcodes go before the price tables and products they refer to, so no
        // delete leaves a row pointing at nothing.
        executa("DELETE FROM MOV_IT_TABELA_PRECO_VENDA");
        executa("DELETE FROM MOV_TABELA_PRECO_VENDA");
        executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA");
        executa("DELETE FROM CAD_PRODUTO");
        // The F7 and F11 checks count on LIXA (7) being the first row of the lookup and COLA (8)
        // the second, although COLA would lead by description.
        executa("UPDATE CAD_USUARIO_SISTEMA SET FILTRO_CONS_PRODUTO = 'Cadastro'");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (1, 7, 'LIXA', 'UN', '1')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (1, 8, 'COLA', 'UN', '1')");
        executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO) VALUES (1, 1, '2024-01-01', 'T')");
        // Suppliers 601 to 640 each give product 7 one price, from 1 to 40. That is ten more than
        // the 30 rows the price window is expected to load at first.
        for (int i = 1; i <= 40; ++i) {
            // CAD_PESSOA is not emptied here, so a person who already has one of these codes is
            // updated instead of failing on a duplicate.
            executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (" + std::to_string(600 + i) +
                    ", 'FORN " + std::to_string(i) + "', '2') MATCHING (CADASTRO)");
            executa("INSERT INTO MOV_IT_TABELA_PRECO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, PRECO_VENDA, FORNECEDOR) "
                    "VALUES (1, 1, " + std::to_string(i) + ", 7, " + std::to_string(i) + ", " + std::to_string(600 + i) + ")");
        }
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
    }
    // The text goes into the SET clause as it stands, so the caller writes the quotes and the
    // commas.
    void empresa(const std::string& sets) {
        executa("UPDATE CAD_EMPRESA SET " + sets + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
};

// Product 8 has no price row and still shows its description, so the description cannot depend on
// the prices found.
TEST_F(PrecoImportacaoTest, PricesBySupplierShowOnePacketAndTheDescription) {
    struct Caso {
        int produto;
        int linhas;
        const char* descricao;
    };
    for (const Caso& c : {Caso{7, 30, "LIXA"}, Caso{8, 0, "COLA"}}) {
        SCOPED_TRACE(c.produto);
        // This global tells the window which product to show, so it is set before the opening.
        produto_selecionado = c.produto;
        auto j = abre(QStringLiteral("frmcons_produto_preco_fornecedor"));
        j->show();
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtproduto")), QString::fromLatin1(c.descricao));
        auto* m = d.controle<QTableView>(QStringLiteral("dbconsulta"))->model();
        // Counts the rows loaded so far: 30 of the 40 for product 7.
        EXPECT_EQ(m->rowCount(), c.linhas);
        if (c.linhas) {
            EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Preço"));
            // Only the start of the name is compared, so the check does not depend on which
            // supplier comes first.
            EXPECT_TRUE(m->index(0, 1).data().toString().startsWith(QStringLiteral("FORN ")));
        }
    }
}

// Goes through F7 with the switch off and on, then F11 with its window registered and without it.
TEST_F(PrecoImportacaoTest, F7AndF11OpenThePriceWindowsOfTheCurrentProduct) {
    // F7 only while the company keeps prices by supplier.
    for (const char* chave : {"1", "2"}) {
        SCOPED_TRACE(chave);
        empresa(std::string("TIPO_CODIGO_BARRAS = 'Nenhum', USA_FORNEC_TABELA_PRECO_VENDA = '") + chave + "'");
        codigo_retorno = 0;
        auto j = abre(QStringLiteral("frmcons_produto"));
        Driver d(j.get());
        EXPECT_EQ(d.visivel(QStringLiteral("lblpreco_fornecedor")), QByteArray(chave) == "2");
        // Cleared once the lookup is open, so the 7 expected below can only have been written by
        // F7.
        produto_selecionado = 0;
        QString produto;
        // The second argument acts on the price window while it is open, reading the description
        // and then leaving. The result names the windows that came up, and is empty when F7 does
        // nothing.
        const QStringList vistas = test::comJanelas([&] { d.tecla(Qt::Key_F7); }, {[&](Driver& p) {
                                                        produto = p.texto(QStringLiteral("edtproduto"));
                                                        p.clica(QStringLiteral("btnsair"));
                                                    }});
        if (QByteArray(chave) == "2") {
            EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_produto_preco_fornecedor")});
            EXPECT_EQ(produto_selecionado, 7);
            EXPECT_EQ(produto, QStringLiteral("LIXA"));
        } else {
            EXPECT_EQ(vistas, QStringList());
        }
    }

    // F11: the sale-price window of the point of sale, when registered, gets the product's code,
    // which stays the answer after "Sair".
    {
        // Takes the place of the price window, counting its openings and keeping the code and the
        // title found at that moment.
        test::TelaSubstituta preco(QStringLiteral("frmcons_produto_preco"));
        codigo_retorno = 0;
        auto j = abre(QStringLiteral("frmcons_produto"));
        Driver d(j.get());
        // Moves from LIXA to COLA: receiving 8 shows that F11 takes the current row and not simply
        // the first.
        d.tecla(Qt::Key_Down);
        test::comJanelas([&] { d.tecla(Qt::Key_F11); });
        EXPECT_EQ(preco.aberturas, 1);
        EXPECT_EQ(preco.codigo_recebido, 8);
        EXPECT_EQ(preco.titulo_durante, QStringLiteral("Consulta dos Produtos"));
        // F11 must not leave the price box ticked once the window has closed.
        EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbconsulta_preco"))->isChecked());
        d.clica(QStringLiteral("btnSair"));
        EXPECT_EQ(codigo_retorno, 8);
    }
    // Not registered: nothing opens; leaving chooses nothing.
    unregisterScreen(QStringLiteral("frmcons_produto_preco"));
    // Preset to a real product code, so the 0 expected at the end shows that the answer was
    // cleared and not just left alone.
    codigo_retorno = 7;
    auto j = abre(QStringLiteral("frmcons_produto"));
    Driver d(j.get());
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F11); }), QStringList());
    d.clica(QStringLiteral("btnSair"));
    EXPECT_EQ(codigo_retorno, 0);
    EXPECT_EQ(test::mensagens(), QStringList());
}

// btnselecionar without a ticked option raises a message and keeps the window open. btnsair
// answers with an empty text even when an option is ticked.
TEST_F(PrecoImportacaoTest, ImportKindNeedsAChoice) {
    struct Caso {
        const char* opcao;  // the radio button ticked, "" none
        const char* botao;
        const char* resposta;
        // True where a message is expected; the same flag says whether the window is still visible
        // afterwards.
        bool aviso;
    };
    const Caso casos[] = {
        {"", "btnselecionar", "", true},
        {"rbpedido_compra", "btnselecionar", "Pedido Compra", false},
        {"rbrecebimento_mercadoria", "btnselecionar", "Recebimento Mercadoria", false},
        {"rbpedido_compra", "btnsair", "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.opcao) + c.botao);
        // Opening the window has to wipe this text. Otherwise leaving by btnsair would hand back
        // the answer of an earlier use.
        texto_retorno = QStringLiteral("ANTES");
        auto j = abre(QStringLiteral("frmmov_nota_fiscal_compra_importacao"));
        EXPECT_EQ(texto_retorno, QString());
        j->show();
        Driver d(j.get());
        // The first character of "" is the terminator, so in that case no option is ticked.
        if (*c.opcao) {
            d.clica(QString::fromLatin1(c.opcao));
        }
        d.clica(QString::fromLatin1(c.botao));
        EXPECT_EQ(texto_retorno, QString::fromLatin1(c.resposta));
        EXPECT_EQ(j->isVisible(), c.aviso);
        EXPECT_EQ(test::mensagens(),
                  c.aviso ? QStringList{QStringLiteral("Atenção: Nenhuma Opção de Importação foi Selecionada. Verifique...")}
                          : QStringList());
    }
}

}  // namespace
}  // namespace zx
