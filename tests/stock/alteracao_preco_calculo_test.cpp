// The prices a purchase invoice's calculation proposed, copied into the products: what
// "Filtrar" lists by number and by period, "Atualizar" item with product in one transaction
// (no price of 0, nothing deselected, nothing copied twice, a refused product tried again
// later), and the list and the labels of what was copied.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "purchasing/fixture_nota_compra.h"
#include "stock/umov_alteracao_preco_produto_calculo_nota_fiscal_compra.h"
#include "support/etiquetas_gravadas.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace zx {
namespace {

using test::Driver;

const QString kTelaCalculo = QString::fromLatin1(estoque::kTelaPrecoCalculoNotaCompra);
const QString kAtualizar =
    QStringLiteral("Confirmação: Desejas Realmente Atualizar o Preço de Venda dos Produtos ?");
const QString kEtiquetasPergunta =
    QStringLiteral("Confirmação: Desejas Realmente Imprimir as Etiquetas dos Produtos ?");
const QString kNenhumSelecionado =
    QStringLiteral("Atenção: Não Existem Produtos Selecionados. Verifique...");

class AlteracaoPrecoCalculoTest : public test::NotaCompraTest {
protected:
    void SetUp() override {
        test::NotaCompraTest::SetUp();
        estoque::registra_alteracao_preco_calculo_nota_compra();
        forms::impressora_relatorios = {};
    }
    void TearDown() override {
        forms::impressora_relatorios = {};
        test::NotaCompraTest::TearDown();
    }

    std::unique_ptr<QDialog> abreCalculo() {
        auto j = criaTela(kTelaCalculo);
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }

    void produto(int codigo, const char* descricao, double venda) {
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
            "ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, UNIDADE_PRODUTO, UNIDADE, CONTROLA_ESTOQUE, "
            "ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, PRECO_VENDA, UNIDADE_CALCULO, "
            "PRECO_UNIDADE_CALCULO) "
            "VALUES (1, " +
            std::to_string(codigo) + ", '1', '1', '" + descricao + "', 'UN', 'UN', '1', 0, 5, 0, " +
            std::to_string(venda) + ", 'KG', 20)");
    }

    // An item of a stored invoice with the prices its calculation left.
    void item(int numero, int seq, int produto, double valor, double anterior, double venda,
              const char* atualizado = "1", const std::string& outras = {}) {
        guardaItem(numero, seq, produto, 1, valor, "Lançada");
        executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET PRECO_VENDA_ANTERIOR = " +
                std::to_string(anterior) + ", PRECO_VENDA = " + std::to_string(venda) +
                ", PERCENTUAL_LUCRO = 10, PERCENTUAL_REAJUSTE = 2.5, PRECO_VENDA_ATUALIZADO = '" +
                atualizado + "', CODIGO_BARRA = 'B" + std::to_string(produto) +
                "', DESCRICAO_PRODUTO = (SELECT DESCRICAO FROM CAD_PRODUTO WHERE EMPRESA = 1 AND "
                "CADASTRO = " +
                std::to_string(produto) + ")" + (outras.empty() ? "" : ", " + outras) +
                " WHERE EMPRESA = 1 AND NUMERO = " + std::to_string(numero) +
                " AND SEQ = " + std::to_string(seq));
    }

    static QStringList grade(QDialog* j) {
        auto* g = j->findChild<QTableView*>(QStringLiteral("dbproduto"));
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < g->model()->columnCount(); ++k) {
                c << g->model()->index(r, k).data().toString();
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    static void porNumero(Driver& d, const QString& numero) {
        d.clica(QStringLiteral("rgopcao_filtro0"));
        d.digita(QStringLiteral("edtnumero"), numero);
        d.clica(QStringLiteral("btnfiltrar_numero"));
    }
    static void porPeriodo(Driver& d, const QString& inicial, const QString& final_) {
        d.clica(QStringLiteral("rgopcao_filtro1"));
        d.digita(QStringLiteral("edtdata_inicial"), inicial);
        d.digita(QStringLiteral("edtdata_final"), final_);
        d.clica(QStringLiteral("btnfiltrar_data"));
    }
    // Selects the grid's row and toggles it through the grid's pop-up item.
    static void alterna(QDialog* j, int linha) {
        auto* g = j->findChild<QTableView*>(QStringLiteral("dbproduto"));
        g->setCurrentIndex(g->model()->index(linha, 0));
        auto* a = j->findChild<QAction*>(QStringLiteral("mnuselecionar_produto"));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(g->actions().contains(a));
        a->trigger();
    }
    QStringList precos() {
        return linhas(
            QStringLiteral("SELECT CADASTRO, PRECO_VENDA FROM CAD_PRODUTO WHERE CADASTRO >= 40 "
                           "ORDER BY CADASTRO"));
    }
    QStringList flags() {
        return linhas(QStringLiteral(
            "SELECT NUMERO, SEQ, PRECO_VENDA_ATUALIZADO FROM MOV_IT_NOTA_FISCAL_COMPRA "
            "ORDER BY NUMERO, SEQ"));
    }
    void hashValido(std::initializer_list<int> codigos) {
        registros_hash.clear();
        for (int c : codigos) {
            registros_hash.push_back(registro_hash(
                QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                                {QStringLiteral("CADASTRO"), QString::number(c)}}));
        }
        banco().defaultTransaction().startIfNone();
        grava_hash_registros(banco());
        banco().defaultTransaction().commit();
        registros_hash.clear();
    }
    bool hashConfere(int codigo) {
        registros_hash = {registro_hash(QStringLiteral("CAD_PRODUTO"),
                                        {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                         {QStringLiteral("CADASTRO"), QString::number(codigo)}})};
        verifica_hash_registros(banco());
        const bool ok = registros_hash.front()[0] == QLatin1String("S");
        registros_hash.clear();
        return ok;
    }
    // "Imprimir" to a PDF; its text, empty when nothing printed.
    QString imprime(Driver& d, const QString& pdf) {
        QFile::remove(pdf);
        forms::impressora_relatorios.outputFile = pdf;
        test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[](Driver& p) {
                             p.clica(QStringLiteral("rbImpressora"));
                             p.clica(QStringLiteral("btnok"));
                         }});
        return QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
    }
};

// By number: only items whose calculated price differs from the one before, not yet copied
// unless the box asks; the landed cost in three decimals; a pending or missing invoice refused.
TEST_F(AlteracaoPrecoCalculoTest, FilterByNumberListsTheChangedPricesWithTheirCost) {
    produto(40, "MARTELO", 12);
    produto(41, "SERROTE", 20);
    produto(42, "TRENA", 30);
    guardaNota(1, 101, "1", "Lançada");
    guardaNota(2, 102, "1", "Pendente");
    item(1, 1, 40, 100, 12, 12);
    item(1, 2, 41, 100, 20, 25.5, "1",
         "VALOR_FRETE_RATEADO = 10, VALOR_DESCONTO_PRODUTO_RATEADO = 5");
    item(1, 3, 42, 7, 30, 33, "2");
    auto j = abreCalculo();
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(),
              QStringLiteral("Alteração do Preço dos Produtos (Cálculo da Nota Fiscal de Compra)"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    porNumero(d, QStringLiteral("1"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("DISTRIBUIDORA NORTE"));
    EXPECT_EQ(grade(j.get()),
              QStringList{QStringLiteral("41|SERROTE|UN|105,000|20,00|25,50|10,00|2,50|Não|X")});
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbproduto"));
    QStringList titulos;
    for (int k = 0; k < 8; ++k) {
        titulos << g->model()->headerData(k, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Produto", "Descrição do Produto", "UN", "Preço Custo",
                                    "Ult. Preço", "Preço Venda", "% Lucro", "% Reajuste"}));
    // Nothing copied yet: nothing to print.
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(test::mensagens(), QStringList{kNenhumSelecionado});

    d.controle<QCheckBox>(QStringLiteral("chklistar_atualizados"))->setChecked(true);
    d.clica(QStringLiteral("btnfiltrar_numero"));
    EXPECT_EQ(grade(j.get()), (QStringList{"41|SERROTE|UN|105,000|20,00|25,50|10,00|2,50|Não|X",
                                           "42|TRENA|UN|7,000|30,00|33,00|10,00|2,50|Sim|X"}));

    // A pending invoice is told on leaving the number and both fields are emptied.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtdata_inicial"));
    d.foca(QStringLiteral("rgopcao_filtro0"));
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Atenção: A Nota Fiscal de Compra Encontra-se com o Status "
                                     "\"Pendente\". Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QString());
    for (const char* numero : {"2", "9", ""}) {
        SCOPED_TRACE(numero);
        d.controle<QLineEdit>(QStringLiteral("edtnumero"))->setText(QString::fromLatin1(numero));
        d.clica(QStringLiteral("btnfiltrar_numero"));
        EXPECT_EQ(
            test::mensagens(),
            QStringList{QStringLiteral(
                "Atenção: Nota Fiscal de Compra não Informado ou Inexistente. Verifique...")});
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
    }
}

// By period: every launched invoice calculated in it, both days included, by number and
// item; a start after the end lists nothing; dates that are no dates are refused.
TEST_F(AlteracaoPrecoCalculoTest, FilterByPeriodCoversTheDaysOfCalculation) {
    produto(40, "MARTELO", 12);
    produto(41, "SERROTE", 20);
    produto(42, "TRENA", 30);
    guardaNota(3, 103, "1", "Lançada", ", DATA_CALCULO", ", '2026-03-31'");
    guardaNota(1, 101, "1", "Lançada", ", DATA_CALCULO", ", '2026-03-01'");
    guardaNota(2, 102, "1", "Lançada", ", DATA_CALCULO", ", '2026-04-01'");
    item(3, 1, 42, 10, 30, 31);
    item(1, 2, 41, 10, 20, 21);
    item(1, 1, 40, 10, 12, 13);
    item(2, 1, 40, 10, 12, 14);
    auto j = abreCalculo();
    Driver d(j.get());
    struct Caso {
        const char* inicial;
        const char* final_;
        QStringList produtos;
    };
    const Caso casos[] = {
        {"01/03/2026", "31/03/2026", {"40", "41", "42"}},
        {"01/04/2026", "01/04/2026", {"40"}},
        {"31/03/2026", "01/03/2026", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicial);
        porPeriodo(d, QString::fromLatin1(c.inicial), QString::fromLatin1(c.final_));
        EXPECT_EQ(test::mensagens(), QStringList());
        QStringList produtos;
        for (const QString& l : grade(j.get())) {
            produtos << l.section(QLatin1Char('|'), 0, 0);
        }
        EXPECT_EQ(produtos, c.produtos);
    }
    porPeriodo(d, QStringLiteral("31/02/2026"), QStringLiteral("01/03/2026"));
    EXPECT_EQ(test::mensagens(),
              QStringList{
                  QStringLiteral("Atenção: Data Inicial não Informado ou Inválido. Verifique...")});
    d.controle<QLineEdit>(QStringLiteral("edtdata_final"))->clear();
    porPeriodo(d, QStringLiteral("01/03/2026"), QString());
    EXPECT_EQ(
        test::mensagens(),
        QStringList{QStringLiteral("Atenção: Data Final não Informado ou Inválido. Verifique...")});
}

// "Atualizar": each ticked item not yet copied gives its price to its product, with the item's
// flag and the product's row hash in the same transaction; a deselected item, one already
// copied and one of price 0 are left (the last named); a product the database refuses keeps its
// price and its item "Não", stays out of the list and the labels, and goes in at the next try.
TEST_F(AlteracaoPrecoCalculoTest, UpdateCopiesTheTickedPricesItemAndProductTogether) {
    test::EtiquetasGravadas gravadas;
    empresa("NOME = 'COMERCIAL MODELO', CNPJ_CPF = '12.345.678/0001-95'");
    executa(
        "INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, "
        "PORTA_COMUNICACAO, INATIVO) VALUES (1, 1, 'GONDOLA', 2, '/dev/lp0', '1')");
    produto(40, "ALICATE", 10);
    produto(41, "BROCA", 20);
    produto(42, "CHAVE", 30);
    produto(43, "DISCO", 40);
    produto(44, "ESPATULA", 50);
    guardaNota(1, 101, "1", "Lançada");
    item(1, 1, 40, 5, 10, 11);
    item(1, 2, 41, 5, 20, 22);
    item(1, 3, 42, 5, 30, 33, "2");
    item(1, 4, 43, 5, 40, 0);
    item(1, 5, 44, 5, 50, 55);
    // The launched items moved the stock: the digests are taken as the rows now stand.
    hashValido({40, 41, 42, 43, 44});
    // Only the price is refused: the item's own write (which moves the stock) goes through.
    executa("CREATE EXCEPTION E_PRECO_CALCULO 'preco recusado pelo banco'");
    executa(
        "CREATE TRIGGER T_PRECO_CALCULO FOR CAD_PRODUTO BEFORE UPDATE AS "
        "BEGIN IF (NEW.CADASTRO = 44 AND NEW.PRECO_VENDA <> OLD.PRECO_VENDA) THEN EXCEPTION "
        "E_PRECO_CALCULO; END");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    auto j = abreCalculo();
    Driver d(j.get());
    d.controle<QCheckBox>(QStringLiteral("chklistar_atualizados"))->setChecked(true);
    porNumero(d, QStringLiteral("1"));
    ASSERT_EQ(grade(j.get()).size(), 5);
    // Nothing copied yet in this run: only the item copied before is listed and labelled.
    const QString antes = imprime(d, pdf);
    EXPECT_TRUE(antes.contains(QStringLiteral("CHAVE"))) << antes.toStdString();
    EXPECT_FALSE(antes.contains(QStringLiteral("ALICATE"))) << antes.toStdString();
    test::mensagens();
    alterna(j.get(), 1);
    EXPECT_EQ(grade(j.get())[1].section(QLatin1Char('|'), 9, 9), QString());
    test::messages().answers = {true, true, true, true};
    d.clica(QStringLiteral("btnatualizar"));
    const QStringList m = test::mensagens();
    ASSERT_GE(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m.front(), kAtualizar);
    EXPECT_TRUE(m.back().contains(QStringLiteral("43 - DISCO"))) << m.back().toStdString();
    EXPECT_FALSE(m.back().contains(QStringLiteral("ESPATULA"))) << m.back().toStdString();
    EXPECT_EQ(precos(), (QStringList{"40|11", "41|20", "42|30", "43|40", "44|50"}));
    EXPECT_EQ(flags(), (QStringList{"1|1|2", "1|2|1", "1|3|2", "1|4|1", "1|5|1"}));
    EXPECT_TRUE(hashConfere(40));
    QStringList estados;
    for (const QString& l : grade(j.get())) {
        estados << l.section(QLatin1Char('|'), 8, 8);
    }
    EXPECT_EQ(estados, (QStringList{"Sim", "Não", "Sim", "Não", "Não"}));

    const QString lista = imprime(d, pdf);
    EXPECT_TRUE(lista.contains(QStringLiteral("Lista da Alteração do Preço dos Produtos")))
        << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("ALICATE")));
    EXPECT_TRUE(lista.contains(QStringLiteral("CHAVE")));
    EXPECT_TRUE(lista.contains(QStringLiteral("2 Produtos"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("DISTRIBUIDORA NORTE"))) << lista.toStdString();
    for (const char* fora : {"BROCA", "DISCO", "ESPATULA"}) {
        EXPECT_FALSE(lista.contains(QString::fromLatin1(fora))) << fora;
    }

    test::messages().answers = {true};
    d.clica(QStringLiteral("btnetiqueta"));
    EXPECT_EQ(test::mensagens(), QStringList{kEtiquetasPergunta});
    const QString fecha =
        QStringLiteral("|12.345.678/0001-95|GONDOLA|/dev/lp0|0|0||||||0.00|1||0.00");
    EXPECT_EQ(gravadas.chamadas(),
              (QStringList{
                  "COMERCIAL "
                  "MODELO|12.345.678/0001-95|GONDOLA|/dev/lp0|1|40|B40|ALICATE||||11.00|0|KG|20.00",
                  "COMERCIAL "
                  "MODELO|12.345.678/0001-95|GONDOLA|/dev/lp0|2|42|B42|CHAVE||||33.00|0|KG|20.00",
                  fecha}));

    // The refused product goes in once the database takes it.
    executa("DROP TRIGGER T_PRECO_CALCULO");
    test::messages().answers = {true, true};
    d.clica(QStringLiteral("btnatualizar"));
    test::mensagens();
    EXPECT_EQ(precos(), (QStringList{"40|11", "41|20", "42|30", "43|40", "44|55"}));
    EXPECT_EQ(flags(), (QStringList{"1|1|2", "1|2|1", "1|3|2", "1|4|1", "1|5|2"}));
    EXPECT_TRUE(hashConfere(44));
}

// Labels of a period carry the grade row of the item's barcode; an empty list is refused and
// the window cleared.
TEST_F(AlteracaoPrecoCalculoTest, PeriodLabelsCarryTheGradeOfTheBarcode) {
    test::EtiquetasGravadas gravadas;
    empresa("NOME = 'COMERCIAL MODELO', CNPJ_CPF = '12.345.678/0001-95'");
    executa(
        "INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, "
        "PORTA_COMUNICACAO, INATIVO) VALUES (1, 1, 'GONDOLA', 8, '/dev/lp0', '1')");
    produto(40, "CAMISA", 10);
    executa(
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA, "
        "TAMANHO, COR) "
        "VALUES (1, 40, 1, 'B40', 'REF9', 'M', 'AZUL')");
    guardaNota(1, 101, "1", "Lançada", ", DATA_CALCULO", ", '2026-03-10'");
    item(1, 1, 40, 5, 10, 12);
    auto j = abreCalculo();
    Driver d(j.get());
    d.clica(QStringLiteral("btnetiqueta"));
    EXPECT_EQ(test::mensagens(), QStringList{kNenhumSelecionado});
    porPeriodo(d, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnatualizar"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnetiqueta"));
    EXPECT_EQ(test::mensagens(), (QStringList{kAtualizar, kEtiquetasPergunta}));
    EXPECT_EQ(gravadas.chamadas(),
              (QStringList{"COMERCIAL "
                           "MODELO|12.345.678/0001-95|GONDOLA|/dev/"
                           "lp0|1|40|B40|CAMISA|REF9|M|AZUL|12.00|0|KG|20.00",
                           "|12.345.678/0001-95|GONDOLA|/dev/lp0|0|0||||||0.00|1||0.00"}));
}

// "Atualizar" follows the right to save; with nothing listed it is refused and the window
// cleared; "Imprimir" with nothing copied says so.
TEST_F(AlteracaoPrecoCalculoTest, UpdateFollowsTheRightToSaveAndNeedsAList) {
    confereGravarSegueDireito(
        kTelaCalculo, [&] { return abreCalculo(); }, QStringLiteral("btnatualizar"));
    direitos(kTelaCalculo, true, true, false);
    test::mensagens();
    auto j = abreCalculo();
    Driver d(j.get());
    d.clica(QStringLiteral("rgopcao_filtro0"));
    d.clica(QStringLiteral("btnatualizar"));
    EXPECT_EQ(test::mensagens(), QStringList{kNenhumSelecionado});
    EXPECT_TRUE(d.visivel(QStringLiteral("edtdata_inicial")));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtnumero")));
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(test::mensagens(), QStringList{kNenhumSelecionado});
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto"));
}

// The number field: digits only, F4 the invoice lookup (the launched invoice it answers is
// read with its supplier), F3 the purchase invoice window, after which the title and rights
// are the window's own again.
TEST_F(AlteracaoPrecoCalculoTest, TheNumberFieldKeys) {
    guardaNota(7, 107, "1", "Lançada");
    direitos(kTelaCalculo, true, true, false);
    auto j = abreCalculo();
    Driver d(j.get());
    d.clica(QStringLiteral("rgopcao_filtro0"));
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1a2"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("12"));
    {
        test::TelaSubstituta consulta(QStringLiteral("frmcons_nota_fiscal_compra"), 7);
        d.foca(QStringLiteral("edtnumero"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("DISTRIBUIDORA NORTE"));
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    d.foca(QStringLiteral("edtnumero"));
    confereTelaAposFilho(*j, kTelaCalculo, Qt::Key_F3, QStringLiteral("frmmov_nota_fiscal_compra"));
}

}  // namespace
}  // namespace zx
