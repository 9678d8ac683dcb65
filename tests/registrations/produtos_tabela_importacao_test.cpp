// Importing products into a price table: the filter window's conditions (activity by the three
// stock signs, group, subgroup, line, supplier) over real products, products already in the
// table skipped, barcodes by their lowest sequence, and the price table's rights restored after
// the filter window.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "platform/db/error.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "registrations/produtos/tabela_preco.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QTableView>

namespace zx::test {
namespace tabela_preco_importacao {

using produtos::Tfrmmov_tabela_preco_venda;

class TabelaImportacaoTest : public CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        numero_documento = 0;
        executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (601, 'FORNECEDOR UM', '2') "
                "MATCHING (CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_CLIENTE) "
                "VALUES (602, 'SO CLIENTE', '1', '2') MATCHING (CADASTRO)");
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 5, 'FERRAGENS', '1')");
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
                "VALUES (1, 21, 'PARAFUSOS', 5, '1')");
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
                "VALUES (1, 22, 'PORCAS', 5, '1')");
        executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 31, 'LINHA PESADA', '1')");
        // Code, description, active, stock, subgroup, line, supplier, reference.
        const char* produtos[] = {
            "(41, 'A POSITIVO', '1', 5, 21, 31, 601, 'R-41')",
            "(42, 'B ZERADO', '1', 0, 22, NULL, NULL, NULL)",
            "(43, 'C NEGATIVO', '1', -2, NULL, 31, 601, 'R-43')",
            "(44, 'D INATIVO POSITIVO', '2', 1, 21, NULL, NULL, NULL)",
            "(45, 'E INATIVO ZERADO', '2', 0, NULL, NULL, 602, NULL)",
            "(46, 'F INATIVO NEGATIVO', '2', -1, 22, 31, NULL, NULL)",
        };
        for (const char* p : produtos) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, ESTOQUE, SUBGRUPO_PRODUTO, "
                                "LINHA_PRODUTO, FORNECEDOR, REFERENCIA) VALUES (1, ") +
                    (p + 1));
        }
        executa("UPDATE CAD_PRODUTO SET UNIDADE = 'UN', PRECO_VENDA = CADASTRO + 0.004, PRECO_CUSTO = 2 WHERE EMPRESA = 1");
        // Product 41 has three barcodes; the lowest sequence is not the first written nor the smallest.
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 41, 3, '1111111111116')");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 41, 1, '7890000000417')");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 41, 2, '2222222222222')");
        empresa("USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'");
    }
    void empresa(const std::string& sets) {
        executa("UPDATE CAD_EMPRESA SET " + sets + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    // A new table with its header typed, ready for the import.
    static std::unique_ptr<Tfrmmov_tabela_preco_venda> tabela() {
        auto j = std::make_unique<Tfrmmov_tabela_preco_venda>();
        j->show();
        Driver d(j.get());
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("IMPORTADA"));
        return j;
    }
    // The items' products and identifications, in the table's order.
    static QStringList itens(Tfrmmov_tabela_preco_venda& j) {
        QStringList l;
        auto& ds = j.registro().detalhe(0);
        for (ds.first(); !ds.eof(); ds.next()) {
            l << ds.fieldByName("PRODUTO").asString() + QLatin1Char('|') + ds.fieldByName("CODIGO_BARRA").asString();
        }
        return l;
    }
    static QStringList produtos(Tfrmmov_tabela_preco_venda& j) {
        QStringList l;
        for (const QString& i : itens(j)) {
            l << i.section(QLatin1Char('|'), 0, 0);
        }
        return l;
    }
    // "Importar Produtos" with the filter window worked by `filtro`; its boxes start as "Limpar" sets them.
    static QStringList importa(Tfrmmov_tabela_preco_venda& j, const std::function<void(Driver&)>& filtro) {
        return comJanelas([&] { Driver(&j).clica(QStringLiteral("lblimportar")); }, {filtro});
    }
    static void marca(Driver& d, const char* caixa, bool sim) {
        auto* cb = d.controle<QCheckBox>(QLatin1String(caixa));
        if (cb->isChecked() != sim) {
            d.clica(QLatin1String(caixa));
        }
    }
};

TEST_F(TabelaImportacaoTest, ActivityAndTheThreeStockSignsChooseTheProducts) {
    // Products by activity and stock: 41 active +, 42 active 0, 43 active -, 44 inactive +,
    // 45 inactive 0, 46 inactive -.
    const struct {
        bool ativos, inativos, positivo, zerado, negativo;
        const char* condicao;
        QStringList produtos;
    } casos[] = {
        {true, false, true, false, false, "  AND PR.INATIVO = '1'  AND PR.ESTOQUE > 0", {"41"}},
        {true, false, false, true, false, "  AND PR.INATIVO = '1'  AND PR.ESTOQUE = 0", {"42"}},
        {true, false, false, false, true, "  AND PR.INATIVO = '1'  AND PR.ESTOQUE < 0", {"43"}},
        {true, false, true, true, false, "  AND PR.INATIVO = '1'  AND PR.ESTOQUE >= 0", {"41", "42"}},
        {true, false, true, false, true, "  AND PR.INATIVO = '1'  AND PR.ESTOQUE <> 0", {"41", "43"}},
        {true, false, false, true, true, "  AND PR.INATIVO = '1'  AND PR.ESTOQUE <= 0", {"42", "43"}},
        {true, false, true, true, true, "  AND PR.INATIVO = '1'", {"41", "42", "43"}},
        {true, false, false, false, false, "  AND PR.INATIVO = '1'", {"41", "42", "43"}},
        {false, true, true, false, false, "  AND PR.INATIVO = '2'  AND PR.ESTOQUE > 0", {"44"}},
        {false, true, false, true, true, "  AND PR.INATIVO = '2'  AND PR.ESTOQUE <= 0", {"45", "46"}},
        {true, true, false, false, true, "  AND PR.ESTOQUE < 0", {"43", "46"}},
        {false, false, true, true, false, "  AND PR.ESTOQUE >= 0", {"41", "42", "44", "45"}},
        {false, false, false, false, false, "", {"41", "42", "43", "44", "45", "46"}},
    };
    auto j = tabela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condicao);
        const produtos::ListagemImportacao l{c.ativos, c.inativos, c.positivo, c.zerado, c.negativo};
        EXPECT_EQ(produtos::condicao_listagem_importacao(l), c.condicao);
        j->btnlimparClick();
        Driver(j.get()).digita(QStringLiteral("edtdescricao"), QStringLiteral("IMPORTADA"));
        const QStringList abertas = importa(*j, [&](Driver& d) {
            marca(d, "cbprodutos_ativos", c.ativos);
            marca(d, "cbprodutos_inativos", c.inativos);
            marca(d, "cbestoque_positivo", c.positivo);
            marca(d, "cbestoque_zerado", c.zerado);
            marca(d, "cbestoque_negativo", c.negativo);
            d.clica(QStringLiteral("btnfiltrar"));
        });
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_tabela_preco_venda_importacao")});
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(produtos(*j), c.produtos);
    }
    // The items take the product's price to two places and its cost; nothing is stored yet.
    auto& ds = j->registro().detalhe(0);
    ds.first();
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_VENDA").asFloat(), 41.0);
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_CUSTO").asFloat(), 2.0);
    EXPECT_TRUE(ds.fieldByName("FORNECEDOR").isNull());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_TABELA_PRECO_VENDA")), QStringList{QStringLiteral("0")});
    test::messages().answers.push_back(true);
    j->reject();
}

TEST_F(TabelaImportacaoTest, CodeFiltersNarrowTheProductsAndOnesAlreadyListedAreSkipped) {
    const struct {
        const char* caso;
        const char* caixa;
        const char* edit;
        const char* codigo;
        QStringList produtos;  // every activity and stock sign listed
    } casos[] = {
        {"group, through the subgroup only", "cbfiltrar_grupo_produto", "edtgrupo_produto", "5", {"41", "42", "44", "46"}},
        {"subgroup", "cbfiltrar_subgrupo_produto", "edtsubgrupo_produto", "22", {"42", "46"}},
        {"line", "cbfiltrar_linha_produto", "edtlinha_produto", "31", {"41", "43", "46"}},
        {"main supplier", "cbfiltrar_fornecedor_produto", "edtfornecedor_produto", "601", {"41", "43"}},
    };
    auto j = tabela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        j->btnlimparClick();
        Driver(j.get()).digita(QStringLiteral("edtdescricao"), QStringLiteral("IMPORTADA"));
        QString descricao;
        importa(*j, [&](Driver& d) {
            for (const char* caixa : {"cbprodutos_inativos", "cbestoque_zerado", "cbestoque_negativo"}) {
                marca(d, caixa, true);
            }
            d.clica(QLatin1String(c.caixa));
            EXPECT_TRUE(d.visivel(QLatin1String(c.edit)));
            d.digita(QLatin1String(c.edit), QLatin1String(c.codigo));
            d.foca(QStringLiteral("cbprodutos_ativos"));
            d.clica(QStringLiteral("btnfiltrar"));
        });
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(produtos(*j), c.produtos);
    }

    // A filter ticked without a valid code stops "Filtrar" with its message; a person who is no
    // supplier is not one.
    j->btnlimparClick();
    Driver(j.get()).digita(QStringLiteral("edtdescricao"), QStringLiteral("IMPORTADA"));
    importa(*j, [](Driver& d) {
        d.clica(QStringLiteral("cbfiltrar_fornecedor_produto"));
        d.digita(QStringLiteral("edtfornecedor_produto"), QStringLiteral("602"));
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(d.janela()->isVisible());
    });
    // (Leaving the code as the window closes names the person who is no supplier.)
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Atenção: Fornecedor do Produto não Informado. Preencha o Campo "
                                                       "para Continuar..."),
                                        QStringLiteral("Atenção: SO CLIENTE não está configurado como Fornecedor. Verifique...")}));
    EXPECT_EQ(produtos(*j), QStringList());
    // Group and subgroup exclude each other.
    importa(*j, [](Driver& d) {
        d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
        d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
        EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_grupo_produto"))->isChecked());
        EXPECT_FALSE(d.visivel(QStringLiteral("edtgrupo_produto")));
        EXPECT_TRUE(d.visivel(QStringLiteral("edtsubgrupo_produto")));
    });

    // Imported once with the default boxes (active, positive stock), then again with every
    // product: the one already listed keeps its price and is not repeated.
    importa(*j, [](Driver& d) { d.clica(QStringLiteral("btnfiltrar")); });
    ASSERT_EQ(produtos(*j), QStringList{QStringLiteral("41")});
    auto& ds = j->registro().detalhe(0);
    ds.first();
    ds.edit();
    ds.fieldByName("PRECO_VENDA").setValue(99.0);
    ds.post();
    const auto todos = [](Driver& d) {
        for (const char* caixa : {"cbprodutos_inativos", "cbestoque_zerado", "cbestoque_negativo"}) {
            marca(d, caixa, true);
        }
        d.clica(QStringLiteral("btnfiltrar"));
    };
    test::messages().answers = {false};
    importa(*j, todos);  // "Não" to adding more: the filter window never opens
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: Já Existem Produtos Lançados na Tabela de Preço. Desejas Adicionar mais Produtos ?")});
    EXPECT_EQ(produtos(*j), QStringList{QStringLiteral("41")});
    test::messages().answers = {true};
    importa(*j, todos);
    EXPECT_EQ(produtos(*j), (QStringList{"41", "42", "43", "44", "45", "46"}));
    ds.first();
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_VENDA").asFloat(), 99.0);
    test::messages().answers = {true};
    importa(*j, todos);
    EXPECT_EQ(produtos(*j).size(), 6);
    mensagens();
    // Stored with "Gravar": the items under the table's number.
    comJanelas([&] { Driver(j.get()).tecla(Qt::Key_F10); });
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_TABELA_PRECO_VENDA")), QStringList{QStringLiteral("6")});
    j->reject();
}

TEST_F(TabelaImportacaoTest, IdentificationFollowsTheModeAndTheTablesRightsComeBack) {
    const struct {
        const char* empresa;
        QStringList itens;
    } casos[] = {
        {"USA_REFERENCIA_COMPRA_VENDA = '2'", {"41|R-41", "42|42", "43|R-43"}},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'", {"41|7890000000417", "42|42", "43|43"}},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'", {"41|41", "42|42", "43|43"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        empresa(c.empresa);
        auto j = tabela();
        importa(*j, [](Driver& d) {
            marca(d, "cbestoque_zerado", true);
            marca(d, "cbestoque_negativo", true);
            d.clica(QStringLiteral("btnfiltrar"));
        });
        EXPECT_EQ(itens(*j), c.itens);
        test::messages().answers.push_back(true);
        j->reject();
    }

    // A registration opened from the filter window reads rights under that window's name; back
    // in the price table its own are in force again.
    const int tela = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_tabela_preco_venda"));
    ASSERT_GT(tela, 0);
    auto j = tabela();
    TelaSubstituta cadastro(QStringLiteral("frmcad_grupo_produto"));
    importa(*j, [](Driver& d) {
        d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
        d.foca(QStringLiteral("edtgrupo_produto"));
        d.tecla(Qt::Key_F3);
    });
    EXPECT_EQ(cadastro.aberturas, 1);
    EXPECT_EQ(tela_sistema_atual, tela);
    EXPECT_TRUE(permite_gravar_tela);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_EQ(produtos(*j), QStringList());  // left without "Filtrar": nothing imported

    // A database error in the load stops it and leaves the table as before: no wait window, and
    // an item typed afterwards is checked for its product again.
    EXPECT_THROW(j->importa_produtos(" WHERE PR.COLUNA_QUE_NAO_HA = 1", {}), db::Error);
    EXPECT_EQ(frmbarra_progresso, nullptr);
    auto& ds = j->registro().detalhe(0);
    ds.append();
    ds.fieldByName("PRODUTO").setText(QStringLiteral("99"));
    ds.post();
    EXPECT_EQ(ds.recordCount(), 0);
    test::messages().answers.push_back(true);
    j->reject();
}

}  // namespace tabela_preco_importacao
}  // namespace zx::test
