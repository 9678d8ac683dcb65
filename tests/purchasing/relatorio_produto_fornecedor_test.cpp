// The products-by-supplier report read back from its PDF: by main supplier or through the
// products' supplier lists, with its filters.

#include "purchasing/relatorio_compra_fixture.h"
#include "support/scripted_messages.h"

#include <QRegularExpression>

namespace zx::test {
namespace produto_fornecedor_teste {

const QString kTela = QStringLiteral("frmrel_produto_por_fornecedor");

class RelatorioProdutoFornecedorTest : public RelatorioCompraTest {
protected:
    void SetUp() override {
        RelatorioCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        pessoa(40, "ALFA FORNECEDOR");
        pessoa(41, "BETA FORNECEDOR");
        for (const char* sql : {
                 "INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 7, "
                 "'FERRAGENS')",
                 "INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 8, "
                 "'TINTAS')",
                 "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) "
                 "VALUES (1, 15, 7, 'MIUDOS')",
                 "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) "
                 "VALUES (1, 16, 8, 'ESMALTES')",
             }) {
            executa(sql);
        }
        // Three suppliers in its list, main supplier 41; more committed than in stock.
        produto(50, "TRES FORNECEDORES", "41", "15", 5, 8, 1.5, 2.25);
        // Supplier 20 has the lowest code but the last place in the list, so a report that took
        // the first line would fail the list case.
        lista(50, 1, 41);
        lista(50, 2, 40);
        lista(50, 3, 20);
        // With neither a main supplier nor a list, this product must stay out in both modes.
        produto(51, "SEM FORNECEDOR", "NULL", "15", 1, 0, 1, 1);
        produto(52, "SEM SUBGRUPO", "40", "NULL", 10, 2.5, 3, 4);
        lista(52, 1, 40);
        // The one product here in subgroup 16, and through it in group 8, so it must drop out when
        // group 7 is asked for.
        produto(54, "OUTRO GRUPO", "41", "16", 7, 0, 2, 3);
        lista(54, 1, 41);
    }
    // The supplier and subgroup are pasted without quotes, so NULL can be passed. Stock and
    // committed stock are separate columns, and the report prints their difference: 5 - 8 comes
    // out as -3,000 and 10 - 2.5 as 7,500.
    void produto(int codigo, const char* descricao, const char* fornecedor, const char* subgrupo,
                 double estoque, double empenhado, double custo, double venda) {
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
            "ENTRADA_ESTOQUE_COMPOSICAO, "
            "DESCRICAO, UNIDADE, CONTROLA_ESTOQUE, FORNECEDOR, SUBGRUPO_PRODUTO, ESTOQUE, "
            "ESTOQUE_EMPENHADO, "
            "PRECO_CUSTO, PRECO_VENDA, CUSTO_MEDIO) VALUES (1, " +
            std::to_string(codigo) + ", '1', '1', '" + descricao + "', 'PC', '1', " + fornecedor +
            ", " + subgrupo + ", " + std::to_string(estoque) + ", " + std::to_string(empenhado) +
            ", " + std::to_string(custo) + ", " + std::to_string(venda) + ", 0)");
    }
    void lista(int produto, int seq, int fornecedor) {
        // Product and position make up the bar code: product 50 at position 3 gets F503. The codes
        // stay distinct while positions run from 1 to 9.
        executa(
            "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
            "CODIGO_BARRA) VALUES (1, " +
            std::to_string(produto) + ", " + std::to_string(seq) + ", " +
            std::to_string(fornecedor) + ", 'F" + std::to_string(produto * 10 + seq) + "')");
    }
    // Static because a lambda without captures in a test below calls it with no object at hand.
    // The names and the code are captured as pointers, so they must outlive the returned function.
    static std::function<void(Driver&)> filtro(const char* caixa, const char* campo,
                                               const char* codigo) {
        return [=](Driver& d) {
            d.clica(QString::fromLatin1(caixa));
            d.digita(QString::fromLatin1(campo), QString::fromLatin1(codigo));
            d.foca(QString::fromLatin1(caixa));  // leaving the code looks it up
        };
    }
};

// The supplier's group line, then the product's line under it.
QRegularExpression sob(int fornecedor, const char* nome, int produto, const char* linha) {
    // The heading must stand alone on its line with code and name. The lines between it and the
    // product are skipped, as few as possible and whatever they hold, so other products may come
    // first. The name and the line go in as regular expression text, which is why callers can
    // write \s+ between columns.
    return QRegularExpression(QStringLiteral("\\n\\s*%1\\s+%2\\s*\\n(?:[^\\n]*\\n)*?\\s*%3\\s+%4")
                                  .arg(fornecedor)
                                  .arg(QString::fromLatin1(nome))
                                  .arg(produto)
                                  .arg(QString::fromLatin1(linha)));
}

TEST_F(RelatorioProdutoFornecedorTest, EachProductOnceUnderItsSupplierByTheCompanysMode) {
    struct Caso {
        const char* nome;
        // Each case sets both switches, so nothing carries over from the one before. A '2' in
        // either of them makes the report go by the supplier lists; with '1' in both it goes by
        // the main supplier.
        const char* grade;  // the company's switches
        std::function<void(Driver&)> marca;
        std::vector<QRegularExpression> presentes;
        QStringList ausentes;
        QString filtro;  // the filter band's line
    };
    // Product 50 shows the difference: it comes under 41 by main supplier, under 20 by its list,
    // and under 40 when that supplier is the filter. The filter therefore acts before the lowest
    // code is taken. Product 54 stays under 41 in list mode because 41 is the one supplier in its
    // list.
    const Caso casos[] = {
        {"main supplier",
         "USA_GRADE_FORNECEDOR_COMPRA = '1', USA_GRADE_FORNECEDOR_PEDIDO = '1'",
         {},
         {sob(41, "BETA FORNECEDOR", 50, "TRES FORNECEDORES\\s+PC\\s+-3,000\\s+1,500\\s+2,250"),
          sob(40, "ALFA FORNECEDOR", 52, "SEM SUBGRUPO\\s+PC\\s+7,500\\s+3,000\\s+4,000")},
         {QStringLiteral("SEM FORNECEDOR"), QStringLiteral("PARAFUSO")},
         {}},
        // The lowest supplier code of the list wins.
        {"supplier list of purchase invoices",
         "USA_GRADE_FORNECEDOR_COMPRA = '2', USA_GRADE_FORNECEDOR_PEDIDO = '1'",
         {},
         {sob(20, "DISTRIBUIDORA NORTE", 50, "TRES FORNECEDORES"),
          sob(40, "ALFA FORNECEDOR", 52, "SEM SUBGRUPO")},
         {QStringLiteral("BETA FORNECEDOR\\s*\\n\\s*50"), QStringLiteral("SEM FORNECEDOR")},
         {}},
        {"supplier list of purchase orders, one supplier",
         "USA_GRADE_FORNECEDOR_COMPRA = '1', USA_GRADE_FORNECEDOR_PEDIDO = '2'",
         filtro("cbfiltrar_fornecedor", "edtfornecedor", "40"),
         {sob(40, "ALFA FORNECEDOR", 50, "TRES FORNECEDORES\\s+PC\\s+-3,000"),
          sob(40, "ALFA FORNECEDOR", 52, "SEM SUBGRUPO")},
         {QStringLiteral("DISTRIBUIDORA NORTE"), QStringLiteral("BETA FORNECEDOR"),
          QStringLiteral("OUTRO GRUPO")},
         QStringLiteral("Fornecedor ==>\\s+40\\s+- ALFA FORNECEDOR")},
        // Through the subgroup: a product without one never matches.
        {"group",
         "USA_GRADE_FORNECEDOR_COMPRA = '1', USA_GRADE_FORNECEDOR_PEDIDO = '1'",
         filtro("cbfiltrar_grupo_produto", "edtgrupo_produto", "7"),
         {sob(41, "BETA FORNECEDOR", 50, "TRES FORNECEDORES")},
         {QStringLiteral("SEM SUBGRUPO"), QStringLiteral("OUTRO GRUPO")},
         QStringLiteral("Grupo Produto ==>\\s+7\\s+- FERRAGENS")},
        {"subgroup",
         "USA_GRADE_FORNECEDOR_COMPRA = '2', USA_GRADE_FORNECEDOR_PEDIDO = '2'",
         filtro("cbfiltrar_subgrupo_produto", "edtsubgrupo_produto", "16"),
         {sob(41, "BETA FORNECEDOR", 54, "OUTRO GRUPO")},
         {QStringLiteral("TRES FORNECEDORES"), QStringLiteral("SEM SUBGRUPO")},
         QStringLiteral("SubGrupo Produto ==>\\s+16\\s+- TINTAS / ESMALTES")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The switches have to be in place before imprime creates the window and runs the report.
        empresa(c.grade);
        const QString t = imprime(kTela, c.marca);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_TRUE(
            t.contains(QStringLiteral("Relatório dos Produtos Cadastrados por Fornecedor")));
        for (const QRegularExpression& p : c.presentes) {
            EXPECT_TRUE(t.contains(p)) << p.pattern().toStdString() << "\n" << t.toStdString();
        }
        for (const QString& a : c.ausentes) {
            EXPECT_FALSE(t.contains(QRegularExpression(a))) << a.toStdString();
        }
        // Three list lines must not print the product three times, so it is counted: once if it is
        // listed at all, otherwise zero.
        EXPECT_EQ(t.count(QStringLiteral("TRES FORNECEDORES")),
                  t.contains(QStringLiteral("TRES FORNECEDORES")) ? 1 : 0);
        // The first two cases filter nothing and leave this pattern empty.
        if (!c.filtro.isEmpty()) {
            EXPECT_TRUE(t.contains(QRegularExpression(c.filtro))) << t.toStdString();
        }
        EXPECT_FALSE(t.contains(QStringLiteral("T.O.T.A.L.")));
    }
}

TEST_F(RelatorioProdutoFornecedorTest, NothingToListSaysSoAndABadFilterStopsWithItsMessage) {
    // The supplier lists from SetUp stay in place, so the empty result also shows that the report
    // goes by main supplier while this test leaves the company's switches as they are.
    executa("UPDATE CAD_PRODUTO SET FORNECEDOR = NULL WHERE EMPRESA = 1");
    EXPECT_EQ(imprime(kTela), QString());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Informação: Não existem dados a serem exibidos no "
                                         "relatório. Verifique a sua seleção...")});
    // A person marked as no supplier is refused as it is typed, and the box stays empty.
    executa("UPDATE CAD_PESSOA SET TIPO_FORNECEDOR = '1' WHERE CADASTRO = 22");
    EXPECT_EQ(imprime(kTela, filtro("cbfiltrar_fornecedor", "edtfornecedor", "22")), QString());
    // The extra parentheses keep the macro from splitting the list at its comma. The refusal comes
    // first, when the code field is left, and the missing supplier second, at the click on
    // Filtrar.
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Atenção: CLIENTE APENAS não está configurado como Fornecedor. Verifique..."),
                  QStringLiteral(
                      "Atenção: Fornecedor não Informado. Preencha o Campo para Continuar...")}));
}

// Checked group, subgroup, supplier; printed supplier, group, subgroup.
TEST_F(RelatorioProdutoFornecedorTest, FiltersAreCheckedAndPrintedInTheirOwnOrders) {
    // Ticks the three boxes each time and fills them as supplier, subgroup, group. That matches
    // neither the order of checking nor that of printing, so both orders seen below are the
    // report's own.
    const auto marca = [](const char* fornecedor, const char* grupo, const char* subgrupo) {
        return [=](Driver& d) {
            filtro("cbfiltrar_fornecedor", "edtfornecedor", fornecedor)(d);
            filtro("cbfiltrar_subgrupo_produto", "edtsubgrupo_produto", subgrupo)(d);
            filtro("cbfiltrar_grupo_produto", "edtgrupo_produto", grupo)(d);
        };
    };
    struct Caso {
        const char* fornecedor;
        const char* grupo;
        const char* subgrupo;
        const char* mensagem;
    };
    // Each row fills one code more, and the complaint moves on to the next filter checked. An
    // empty code says nothing when its field is left, as the single message shows.
    const Caso casos[] = {
        {"", "", "", "Grupo do Produto não Informado. Preencha o Campo para Continuar..."},
        {"", "7", "", "SubGrupo do Produto não Informado. Preencha o Campo para Continuar..."},
        {"", "7", "15", "Fornecedor não Informado. Preencha o Campo para Continuar..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(imprime(kTela, marca(c.fornecedor, c.grupo, c.subgrupo)), QString());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
    }
    // Product 50 meets the three filters together: main supplier 41, and subgroup 15, which
    // belongs to group 7.
    const QString t = imprime(kTela, marca("41", "7", "15"));
    EXPECT_EQ(mensagens(), QStringList());
    // The subgroup line prints its group's name before its own.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(
        "Fornecedor ==>\\s+41\\s+- BETA FORNECEDOR\\s*\\n[^\\n]*Grupo Produto ==>\\s+7\\s+- FERRAGENS\\s*\\n"
        "[^\\n]*SubGrupo Produto ==>\\s+15\\s+- FERRAGENS / MIUDOS"))))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("TRES FORNECEDORES")));
}

}  // namespace produto_fornecedor_teste
}  // namespace zx::test
