// Stock counting: the products of a line listed with their stock; only rows whose stock the
// user changed are written (audited under the product registration, with the row hash), a
// negative stock is asked first, and a row still being typed is written before "Filtrar",
// "Limpar" or closing.

#include "common/uglobal.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QColor>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace zx {
namespace {

using test::Driver;

std::string juntaContagem(const QStringList& l) {
    return l.join(QLatin1Char(';')).toStdString();
}

class ContagemEstoqueTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Simples' WHERE CADASTRO = 1");
        executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'FERRAGENS')");
        executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'TINTAS')");
        const char* produtos[] = {"(1, 1, 'PARAFUSO', 1, 40, '1')", "(1, 2, 'ARRUELA', 1, 7, '1')",
                                  "(1, 3, 'TINTA', 2, 3, '1')", "(1, 4, 'BROCA', 1, 2, '2')"};
        for (const char* p : produtos) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, LINHA_PRODUTO, ESTOQUE, INATIVO) "
                                "VALUES ") + p);
        }
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 1, 1, '7891234567895')");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 1, 2, '7891234567901')");
        j_ = abre(QStringLiteral("frmmov_contagem_estoque"));
        d_ = std::make_unique<Driver>(j_.get());
        d_->digita(QStringLiteral("edtlinha"), QStringLiteral("1"));
        d_->clica(QStringLiteral("btnfiltrar"));
        test::messages().shown.clear();
    }
    void TearDown() override {
        d_.reset();
        j_.reset();
        test::CadastroTest::TearDown();
    }
    ui::ModeloGrade& modelo() {
        return *static_cast<ui::ModeloGrade*>(d_->controle<QTableView>(QStringLiteral("dbgrid"))->model());
    }
    // The row's "Estoque" typed, as the grid's editor leaves it.
    void estoque(int linha, const QString& valor) {
        ASSERT_TRUE(modelo().setData(modelo().index(linha, 6), valor, Qt::EditRole));
    }
    void vaiPara(int linha) { modelo().vaiPara(linha); }
    QStringList lista() {
        QStringList l;
        for (int r = 0; r < modelo().rowCount(); ++r) {
            l << modelo().data(modelo().index(r, 2), Qt::DisplayRole).toString() + QLatin1Char('|') +
                     modelo().data(modelo().index(r, 6), Qt::DisplayRole).toString();
        }
        return l;
    }
    QStringList estoques() {
        return linhas(QStringLiteral("SELECT CADASTRO, ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 ORDER BY CADASTRO"));
    }
    QStringList auditoria() {
        return linhasHistorico(QStringLiteral("SELECT NOME_TABELA FROM HISTORICO_SISTEMA ORDER BY 1"));
    }
    std::unique_ptr<QDialog> j_;
    std::unique_ptr<Driver> d_;
};

// The filter lists the line's active products, one row per barcode, and writes nothing; a
// changed row is written when left, the unchanged ones never, the other row of the same
// product keeps what it showed.
TEST_F(ContagemEstoqueTest, OnlyRowsTheUserChangedAreWritten) {
    EXPECT_EQ(juntaContagem(lista()), "ARRUELA|7,000;PARAFUSO|40,000;PARAFUSO|40,000");
    EXPECT_TRUE(auditoria().isEmpty());
    const QStringList hashAntes = linhas(QStringLiteral("SELECT CADASTRO, HASH_MD5 FROM CAD_PRODUTO ORDER BY 1"));
    estoque(1, QStringLiteral("12"));
    vaiPara(2);
    vaiPara(0);
    EXPECT_EQ(juntaContagem(estoques()), "1|12;2|7;3|3;4|2");
    EXPECT_EQ(juntaContagem(auditoria()), "CAD_PRODUTO");
    EXPECT_EQ(juntaContagem(lista()), "ARRUELA|7,000;PARAFUSO|12,000;PARAFUSO|40,000");
    const QStringList hashDepois = linhas(QStringLiteral("SELECT CADASTRO, HASH_MD5 FROM CAD_PRODUTO ORDER BY 1"));
    EXPECT_NE(hashDepois[0].toStdString(), hashAntes[0].toStdString());
    EXPECT_EQ(hashDepois[1].toStdString(), hashAntes[1].toStdString());
    // Unticked, the inactive product is listed too.
    d_->clica(QStringLiteral("cbsomente_ativos"));
    d_->clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(lista().size(), 4);
}

// Below -0,5 the question comes first: "Não" puts the stored value back and writes nothing.
TEST_F(ContagemEstoqueTest, ANegativeStockIsAskedFirst) {
    struct Caso {
        const char* digitado;
        bool pergunta;
        bool resposta;
        const char* gravado;
    };
    const Caso casos[] = {{"-1", true, false, "2|7"}, {"-0,4", false, false, "2|-0.4"}, {"-3", true, true, "2|-3"}};
    for (const Caso& c : casos) {
        test::messages().shown.clear();
        test::messages().answers = {c.resposta};
        estoque(0, QString::fromUtf8(c.digitado));
        vaiPara(1);
        EXPECT_EQ(!test::messages().shown.empty() &&
                      test::messages().shown.front().text == QStringLiteral("Deseja realmente gravar o estoque negativo?"),
                  c.pergunta)
            << c.digitado;
        EXPECT_EQ(estoques()[1].toStdString(), c.gravado) << c.digitado;
        vaiPara(0);
    }
}

// A stock typed in the current row and never left is written by "Filtrar", "Limpar" and closing.
TEST_F(ContagemEstoqueTest, APendingRowIsWrittenBeforeFilteringClearingOrClosing) {
    estoque(2, QStringLiteral("30"));
    d_->clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(estoques()[0].toStdString(), "1|30");
    EXPECT_EQ(lista()[1].toStdString(), "PARAFUSO|30,000");
    estoque(0, QStringLiteral("8"));
    d_->clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(estoques()[1].toStdString(), "2|8");
    EXPECT_TRUE(lista().isEmpty());
    d_->digita(QStringLiteral("edtlinha"), QStringLiteral("1"));
    d_->clica(QStringLiteral("btnfiltrar"));
    estoque(0, QStringLiteral("9"));
    d_->clica(QStringLiteral("btnsair"));
    EXPECT_EQ(estoques()[1].toStdString(), "2|9");
    EXPECT_EQ(auditoria().size(), 3);
}

// An unknown line is refused with its message.
TEST_F(ContagemEstoqueTest, AnUnknownLineIsRefused) {
    d_->digita(QStringLiteral("edtlinha"), QStringLiteral("77"));
    d_->clica(QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(test::messages().shown.empty());
    EXPECT_EQ(test::messages().shown.back().text.toStdString(),
              "Linha do produto não informado ou inexistente. Verifique...");
}

// A group reaches its products through their subgroups (a product without one never comes);
// a subgroup lists its own; a company numbering serials lists each product once, no barcode.
TEST_F(ContagemEstoqueTest, GroupAndSubgroupFiltersAndSerialNumberedCompanies) {
    executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'FIXACAO')");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) VALUES (1, 6, 'METRICA', 5)");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) VALUES (1, 7, 'POLEGADA', 5)");
    executa("UPDATE CAD_PRODUTO SET SUBGRUPO_PRODUTO = 6 WHERE CADASTRO = 1");
    executa("UPDATE CAD_PRODUTO SET SUBGRUPO_PRODUTO = 7 WHERE CADASTRO = 3");
    struct Caso {
        const char* nome;
        const char* radio;
        const char* campo;
        const char* codigo;
        const char* tipo_codigo_barras;
        const char* lista;
    } const casos[] = {
        {"a group lists the products of each of its subgroups", "rbgrupo", "edtgrupo", "5", "Simples",
         "PARAFUSO|40,000;PARAFUSO|40,000;TINTA|3,000"},
        {"a subgroup lists its own", "rbsubgrupo", "edtsubgrupo", "7", "Simples", "TINTA|3,000"},
        {"serial numbers: one row per product", "rbgrupo", "edtgrupo", "5", "Nº Série", "PARAFUSO|40,000;TINTA|3,000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(std::string("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = '") + c.tipo_codigo_barras +
                "' WHERE CADASTRO = 1");
        d_->clica(QString::fromLatin1(c.radio));
        d_->digita(QString::fromLatin1(c.campo), QString::fromLatin1(c.codigo));
        d_->clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(juntaContagem(lista()), c.lista);
        EXPECT_TRUE(test::messages().shown.empty());
        if (QByteArray(c.tipo_codigo_barras) != "Simples") {
            for (int r = 0; r < modelo().rowCount(); ++r) {
                EXPECT_EQ(modelo().data(modelo().index(r, 1), Qt::DisplayRole).toString(), QString());
            }
        }
    }
    // A group nobody registered is refused with its own words.
    d_->clica(QStringLiteral("rbgrupo"));
    d_->digita(QStringLiteral("edtgrupo"), QStringLiteral("99"));
    d_->clica(QStringLiteral("btnfiltrar"));
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown.back().text.toStdString(),
              "Grupo do produto não informado ou inexistente. Verifique...");
}

// With inactive products listed they are drawn red. The line's code answers F4 and its button
// (the lookup, searched by the name shown, its code read back), F3 (the registration) and
// beeps at letters; in the grid F3 opens the row's product, F2 the price check, Ctrl+Del
// deletes nothing, and each child gives the window its caption back. Products keyed in by
// reference show it first, or their code when it is blank.
TEST_F(ContagemEstoqueTest, LookupKeysRedRowsAndTheReferenceColumn) {
    d_->clica(QStringLiteral("cbsomente_ativos"));
    d_->clica(QStringLiteral("btnfiltrar"));
    QStringList cores;
    for (int r = 0; r < modelo().rowCount(); ++r) {
        const QVariant cor = modelo().data(modelo().index(r, 2), Qt::ForegroundRole);
        cores << modelo().data(modelo().index(r, 2), Qt::DisplayRole).toString() + QLatin1Char('|') +
                     (cor.isValid() ? cor.value<QColor>().name() : QStringLiteral("-"));
    }
    EXPECT_EQ(juntaContagem(cores), "ARRUELA|-;BROCA|#ff0000;PARAFUSO|-;PARAFUSO|-");

    test::TelaSubstituta consulta(QStringLiteral("frmcons_linha_produto"), 2);
    test::TelaSubstituta cadastro(QStringLiteral("frmcad_linha_produto"));
    test::TelaSubstituta produto(QStringLiteral("frmcad_produto"));
    test::TelaSubstituta preco(QStringLiteral("frmcons_produto_individual"));
    d_->foca(QStringLiteral("edtlinha"));
    d_->tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(consulta.texto_recebido, QStringLiteral("FERRAGENS"));
    EXPECT_EQ(d_->texto(QStringLiteral("edtlinha")), QStringLiteral("2"));
    EXPECT_EQ(d_->texto(QStringLiteral("edtdescricao_linha")), QStringLiteral("TINTAS"));
    d_->clica(QStringLiteral("sblinha"));
    EXPECT_EQ(consulta.aberturas, 2);
    d_->foca(QStringLiteral("edtlinha"));
    d_->tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j_->windowTitle());
    d_->controle<QLineEdit>(QStringLiteral("edtlinha"))->clear();
    d_->digita(QStringLiteral("edtlinha"), QStringLiteral("a1b"));
    EXPECT_EQ(d_->texto(QStringLiteral("edtlinha")), QStringLiteral("1"));

    d_->clica(QStringLiteral("btnfiltrar"));
    auto* g = d_->controle<QTableView>(QStringLiteral("dbgrid"));
    ASSERT_EQ(modelo().rowCount(), 4);
    g->setFocus();
    g->setCurrentIndex(modelo().index(1, 2));
    EXPECT_EQ(g->currentIndex().column(), 6);  // every way into a row ends in "Estoque"
    d_->tecla(Qt::Key_F3);
    EXPECT_EQ(produto.aberturas, 1);
    EXPECT_EQ(produto_selecionado, 4);
    d_->tecla(Qt::Key_F2);
    EXPECT_EQ(preco.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j_->windowTitle());
    d_->tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(modelo().rowCount(), 4);
    EXPECT_EQ(test::mensagens(), QStringList());

    executa("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '2' WHERE CADASTRO = 1");
    executa("UPDATE CAD_PRODUTO SET REFERENCIA = ' PF-1 ' WHERE CADASTRO = 1");
    auto porReferencia = abre(QStringLiteral("frmmov_contagem_estoque"));
    Driver r(porReferencia.get());
    r.digita(QStringLiteral("edtlinha"), QStringLiteral("1"));
    r.clica(QStringLiteral("btnfiltrar"));
    auto* m = r.controle<QTableView>(QStringLiteral("dbgrid"))->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Referência"));
    QStringList primeira;
    for (int l = 0; l < m->rowCount(); ++l) {
        primeira << m->index(l, 0).data().toString();
    }
    EXPECT_EQ(juntaContagem(primeira), "2;PF-1;PF-1");
}

// The count checks the user's rights once, when first shown; the product lookup (F2) and the
// product registration (F3 in the list) leave its own title and rights in force.
TEST_F(ContagemEstoqueTest, RightsCheckedOnFirstShowOnlyAndBackAfterAChildWindow) {
    const QString tela = QStringLiteral("frmmov_contagem_estoque");
    confereDireitosAoMostrar(tela, [&] { return abre(tela); });
    direitos(tela, true, true, false);
    confereTelaAposFilho(*j_, tela, Qt::Key_F2, QStringLiteral("frmcons_produto_individual"));
    d_->foca(QStringLiteral("dbgrid"));
    confereTelaAposFilho(*j_, tela, Qt::Key_F3, QStringLiteral("frmcad_produto"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx
