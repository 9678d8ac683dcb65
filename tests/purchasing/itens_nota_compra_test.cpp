// The product lines of the purchase invoice window, worked through the window: line numbers,
// the ways a product is entered by the company's switches, a new line's defaults with and
// without the SPED Fiscal, the item "Gravar" road, the line's nature, situations and account,
// deleting a line and the products listed for their digests.
#include "app/sessao.h"
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "purchasing/itens_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "purchasing/fixture_nota_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace zx::test {
namespace {

using namespace itens_compra;

// The fixture fills the database with the natures, accounts, tax situations and products the cases
// need, then lets a test drive the window through Driver and compare the line dataset and the
// messages raised. The rows are chosen in contrasting pairs, registered against unregistered and
// active against inactive, so that one typed value tells two roads apart. Flags are stored as
// text, '1' for no and '2' for yes: product 10 and nature 1.949.01 are inactive through INATIVO
// '2'.
class ItensNotaCompraTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // A fatal failure or a skip inside the base SetUp only returns from that function, so it
        // has to be asked about here; otherwise the statements below would run without the
        // database the base was to prepare.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // UPDATE OR INSERT matches on the primary key and so tolerates a row already there, while
        // the plain INSERTs would fail on a duplicate. Nature 1.102.01 is not inserted here, yet
        // the tests count on it carrying ICMS 000 and PIS 50; changing it where it is registered
        // breaks the expectations below.
        for (const char* s : {
                 "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('000', 'TRIBUTADA INTEGRALMENTE')",
                 "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('090', 'OUTRAS')",
                 "UPDATE OR INSERT INTO CAD_TRIBUTO_IPI (CADASTRO, DESCRICAO) VALUES ('49', 'OUTRAS ENTRADAS')",
                 "UPDATE OR INSERT INTO CAD_TRIBUTO_PIS (CADASTRO, DESCRICAO) VALUES ('50', 'COM DIREITO A CREDITO')",
                 "UPDATE OR INSERT INTO CAD_TRIBUTO_COFINS (CADASTRO, DESCRICAO) VALUES ('50', 'COM DIREITO A CREDITO')",
                 // A return that asks for references and has no ICMS situation; an inactive one.
                 "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, MOVIMENTA_ESTOQUE, "
                 "USA_NOTA_FISCAL_REFERENCIADA, TRIBUTO_ICMS, TRIBUTO_IPI, TRIBUTO_PIS, TRIBUTO_COFINS) VALUES "
                 "(1, '1.202.01', 'DEVOLUCAO', 'Entrada', '1', '1', '2', NULL, '49', NULL, NULL)",
                 "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, MOVIMENTA_ESTOQUE, "
                 "USA_NOTA_FISCAL_REFERENCIADA) VALUES (1, '1.949.01', 'OUTRAS', 'Entrada', '2', '2', '1')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) VALUES "
                 "(1, '02.01.01.01.001', 'MERCADORIAS', 'Analítico', 'Despesa')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) VALUES "
                 "(1, '02.01.00.00.000', 'COMPRAS', 'Sintético', 'Despesa')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) VALUES "
                 "(1, '01.01.01.01.001', 'VENDAS', 'Analítico', 'Receita')",
             }) {
            executa(s);
        }
        // Products: 7, 8 and 9 active, 10 inactive.
        for (const char* p : {"7, 'PARAFUSO', 'REF-7', '1', 40, 5", "8, 'PORCA', 'REF-8', '1', 0, 0",
                              "9, 'ARRUELA', 'REF-9', '1', 0, 0", "10, 'FORA DE LINHA', 'REF-10', '2', 0, 0"}) {
            // Each text supplies CADASTRO, DESCRICAO, REFERENCIA, INATIVO, ESTOQUE and
            // ESTOQUE_EMPENHADO in that order, and the remaining columns are the same for the four
            // products. Product 7 thus starts with 40 in stock and 5 committed.
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, REFERENCIA, INATIVO, ESTOQUE, "
                                "ESTOQUE_EMPENHADO, UNIDADE, CLASSIFICACAO_FISCAL, BAIXA_ESTOQUE_COMPOSICAO, "
                                "ENTRADA_ESTOQUE_COMPOSICAO) VALUES (1, ") +
                    p + ", 'UN', '73181500', '1', '1')");
        }
        // One code per product, each in the form one mode of entry looks for: thirteen digits, a
        // grade code, a serial number. The code of product 10 exists on purpose, so that typing it
        // proves an inactive product is refused even when its code is found.
        for (const char* c : {"7, 1, '0000012345670'", "8, 1, 'GR-P-AZUL'", "9, 1, 'SN-ABC1'", "10, 1, '0000087654321'"}) {
            executa(std::string("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, ") +
                    c + ")");
        }
        // The supplier is written here as the number 20 and has to agree with kFornecedor, which
        // abreNota puts in the header, for the supplier's code to lead to product 8.
        executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) "
                "VALUES (1, 8, 1, 20, 'FP-8')");
        // The starting point is the plain product code with the SPED Fiscal off; a test that needs
        // another mode changes the switches before it opens the window. The PIS rate of 1.65 is
        // the figure the defaults are later compared with.
        empresa("GERA_SPED_FISCAL = '1', TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '1', "
                "USA_GRADE_FORNECEDOR_COMPRA = '1', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, "
                "INDICADOR_PERIODO_APURACAO_IPI = 'Mensal'");
    }
    void TearDown() override {
        // This global outlives the window. A value left by a test that ended early would give its
        // nature to the new lines of the tests that follow.
        cfop_item_importacao_xml.clear();
        NotaCompraTest::TearDown();
    }

    // A new invoice from the supplier under nature 1.102.01, shown and being typed.
    std::unique_ptr<Tfrmmov_nota_fiscal_compra> abreNota(const QString& plano = {}) {
        auto j = abre();
        db::ClientDataSet& n = j->nota().cdsnota_fiscal_compra;
        // Only a dataset at rest is put into edit; one the window has already opened in another
        // state, such as an insert, is left in it.
        if (n.state() == db::ClientDataSet::State::Browse) {
            n.edit();
        }
        n.fieldByName("FORNECEDOR").setValue(kFornecedor);
        n.fieldByName("NATUREZA_OPERACAO").setValue(QStringLiteral("1.102.01"));
        n.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(QStringLiteral("COMPRA"));
        // Without an account the field is made null rather than an empty text, so the header
        // really has none to hand to its lines.
        n.fieldByName("PLANO_CONTAS").setValue(plano.isEmpty() ? db::Value() : db::Value(plano));
        n.fieldByName("DESCRICAO_PLANO_CONTAS").setValue(plano.isEmpty() ? db::Value() : db::Value(QStringLiteral("MERCADORIAS")));
        // Reading the messages also empties them, so whatever the opening and the header raised is
        // dropped and a test compares just its own.
        mensagens();
        return j;
    }
    // The reference points into the window's own data, so it may be used only while the window
    // held by the caller is alive.
    static db::ClientDataSet& itensDe(Tfrmmov_nota_fiscal_compra& j) { return j.nota().cdsit_nota_fiscal_compra; }
    // A null column reads as an empty text here, so a comparison with "" does not tell null from
    // empty; the tests ask isNull() where the difference matters.
    static QString t(db::ClientDataSet& ds, const char* c) { return ds.fieldByName(c).asString(); }
    // A new line with its product typed into the box in use, the box then left.
    static void linhaCom(Tfrmmov_nota_fiscal_compra& j, const QString& texto) {
        // The box is asked for at each call because the company's switches decide which one is in
        // use. Typing alone does not settle the product: it is looked up when the box is left,
        // hence the move to the quantity. The line stays in insert, and the caller posts or
        // cancels it.
        Driver d(&j);
        d.clica(kNovo);
        const QString caixa = caixa_produto_item(j);
        d.digita(caixa, texto);
        d.foca(kQuantidade);
    }
};

TEST_F(ItensNotaCompraTest, LinhasNumeradasPelaMaiorMaisUm) {
    auto j = abreNota();
    db::ClientDataSet& it = itensDe(*j);
    for (const char* p : {"7", "8", "9"}) {
        linhaCom(*j, QString::fromLatin1(p));
        // Posting on the dataset skips the item "Gravar", with its question about a further line
        // and its move of the focus, so no answer has to be prepared.
        it.post();
    }
    QStringList seqs;
    for (it.first(); !it.eof(); it.next()) {
        seqs << t(it, "SEQ");
    }
    EXPECT_EQ(seqs, (QStringList{"1", "2", "3"}));
    it.last();
    it.deleteRecord();
    linhaCom(*j, QStringLiteral("7"));
    EXPECT_EQ(it.fieldByName("SEQ").asInteger(), 3);
    // Deleting a line asks the header to apportion its amounts again.
    db::ClientDataSet& n = j->nota().cdsnota_fiscal_compra;
    // The line was removed through the dataset and not through "Excluir", so these flags come from
    // the deletion itself, whichever road leads to it.
    for (const char* c : {"RATEAR_VALOR_DESCONTO", "RATEAR_VALOR_FRETE", "RATEAR_VALOR_DESPESA", "RATEAR_VALOR_IPI",
                          "RATEAR_VALOR_SUBSTITUICAO"}) {
        EXPECT_EQ(t(n, c), QStringLiteral("2")) << c;
    }
}

// Every road from the text typed in the product box to the line's product and code.
TEST_F(ItensNotaCompraTest, EntradaDoProdutoPelasChavesDaEmpresa) {
    // In each case empresa holds the switches laid over the reset ones and codigo the code
    // expected on the line. An emptied line has a null product, which asInteger reads as 0, so one
    // comparison serves both outcomes.
    struct Caso {
        const char* empresa;
        const char* digitado;
        int produto;  // 0: the line emptied
        const char* codigo;
    };
    // Two roads to an empty line are kept apart. With 'Simples', 87654321 becomes 0000087654321,
    // which belongs to product 10, and is refused because that product is inactive; 55555 is
    // refused because it is neither a bar code nor a product code. The supplier's code stays as
    // typed, fp-8, where serial numbers and references go to upper case.
    const Caso casos[] = {
        // Product code: the code itself; inactive or unknown empties the line.
        {"TIPO_CODIGO_BARRAS = 'Nenhum'", "7", 7, "7"},
        {"TIPO_CODIGO_BARRAS = 'Nenhum'", "10", 0, ""},
        {"TIPO_CODIGO_BARRAS = 'Nenhum'", "77", 0, ""},
        // "Simples": eight digits searched and stored as thirteen; unknown falls back to the code.
        {"TIPO_CODIGO_BARRAS = 'Simples'", "12345670", 7, "0000012345670"},
        {"TIPO_CODIGO_BARRAS = 'Simples'", "9", 9, "9"},
        {"TIPO_CODIGO_BARRAS = 'Simples'", "87654321", 0, ""},
        {"TIPO_CODIGO_BARRAS = 'Simples'", "55555", 0, ""},
        // "Grade": as typed, no fallback.
        {"TIPO_CODIGO_BARRAS = 'Grade'", "GR-P-AZUL", 8, "GR-P-AZUL"},
        {"TIPO_CODIGO_BARRAS = 'Grade'", "9", 0, ""},
        // Serial numbers in upper case, with the fallback.
        {"TIPO_CODIGO_BARRAS = 'Nº Série'", "sn-abc1", 9, "SN-ABC1"},
        {"TIPO_CODIGO_BARRAS = 'Nº Série'", "8", 8, "8"},
        // References in upper case, with the fallback.
        {"USA_REFERENCIA_COMPRA_VENDA = '2'", "ref-8", 8, "REF-8"},
        {"USA_REFERENCIA_COMPRA_VENDA = '2'", "9", 9, "9"},
        {"USA_REFERENCIA_COMPRA_VENDA = '2'", "ref-10", 0, ""},
        // The supplier's own code.
        {"USA_GRADE_FORNECEDOR_COMPRA = '2'", "fp-8", 8, "fp-8"},
        {"USA_GRADE_FORNECEDOR_COMPRA = '2'", "XX-1", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + " / " + c.digitado);
        // The switches live in the database and would carry over from one case to the next:
        // 'Grade' left on would spoil the reference cases. They are therefore reset first, then
        // the case's own are applied, and the window is opened last so that it works with them.
        executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '1', "
                "USA_GRADE_FORNECEDOR_COMPRA = '1' WHERE CADASTRO = 1");
        empresa(c.empresa);
        auto j = abreNota();
        db::ClientDataSet& it = itensDe(*j);
        linhaCom(*j, QString::fromUtf8(c.digitado));
        EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), c.produto);
        EXPECT_EQ(t(it, "CODIGO_BARRA"), QString::fromUtf8(c.codigo));
        if (c.produto > 0) {
            // A product found by typing brings a quantity of 1 with it, while the lookup window
            // leaves the quantity as it was.
            EXPECT_EQ(it.fieldByName("QUANTIDADE").asFloat(), 1.0);
            EXPECT_FALSE(t(it, "DESCRICAO_PRODUTO").isEmpty());
        } else {
            EXPECT_TRUE(t(it, "DESCRICAO_PRODUTO").isEmpty());
        }
        // A product that is unknown or inactive empties the line silently; no message is part of
        // the rule.
        EXPECT_EQ(mensagens(), QStringList());
        // The line is cancelled before the invoice, so the window of this case goes away with
        // nothing pending.
        it.cancel();
        j->nota().cancela_alteracoes();
    }
}

TEST_F(ItensNotaCompraTest, CodigoDoFornecedorReaproveitaProdutoDeOutraLinha) {
    empresa("USA_GRADE_FORNECEDOR_COMPRA = '2'");
    auto j = abreNota();
    db::ClientDataSet& it = itensDe(*j);
    // A line whose supplier code came with the document (not registered for the supplier).
    Driver(j.get()).clica(kNovo);
    // The fields are written straight into the dataset because the code is unregistered and no
    // other line has it yet; typed into the box, it would empty the line, as XX-1 does in the
    // cases above.
    it.fieldByName("PRODUTO").setValue(7);
    it.fieldByName("CODIGO_BARRA").setValue(QStringLiteral("ABC-77"));
    it.fieldByName("DESCRICAO_PRODUTO").setValue(QStringLiteral("PARAFUSO"));
    it.fieldByName("UNIDADE_PRODUTO").setValue(QStringLiteral("UN"));
    it.fieldByName("QUANTIDADE").setValue(4.0);
    it.post();
    linhaCom(*j, QStringLiteral("abc-77"));
    EXPECT_EQ(it.fieldByName("SEQ").asInteger(), 2);
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 7);
    EXPECT_EQ(t(it, "CODIGO_BARRA"), QStringLiteral("ABC-77"));
    EXPECT_EQ(t(it, "DESCRICAO_PRODUTO"), QStringLiteral("PARAFUSO"));
    EXPECT_EQ(it.fieldByName("QUANTIDADE").asFloat(), 1.0);
}

// A text that is no integer is treated unlike a number that is not registered: 7x raises an error
// and leaves product 7 on the line, while 77 would empty the line without a word.
TEST_F(ItensNotaCompraTest, ProdutoDigitadoQueNaoENumeroMantemALinha) {
    auto j = abreNota();
    db::ClientDataSet& it = itensDe(*j);
    linhaCom(*j, QStringLiteral("7"));
    Driver d(j.get());
    d.digita(kProduto, QStringLiteral("7x"));
    d.foca(kQuantidade);
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 7);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Erro: '7x' não é um valor inteiro válido.")});
}

// A new line's defaults: without the SPED Fiscal reviewed and moving stock, nothing else; with
// it the nature's situations, the company's rates, the header's account.
TEST_F(ItensNotaCompraTest, PadroesDaLinhaNovaComESemSped) {
    struct Caso {
        const char* sped;
        const char* natureza;
        const char* conferido;
        const char* estoque;
        const char* icms;
        const char* pis;
        double aliquota_pis;
        const char* plano;
    };
    // Without the SPED Fiscal the line is born reviewed and moving stock, and the header's account
    // is not copied although there is one. With it the line waits for review. Nature 1.202.01 has
    // no ICMS or PIS situation and does not move stock, so those stay empty, yet the PIS rate is
    // still 1.65 because it comes from the company and not from the nature.
    const Caso casos[] = {
        {"1", "1.102.01", "2", "2", "", "", 0, ""},
        {"2", "1.102.01", "1", "2", "000", "50", 1.65, "02.01.01.01.001"},
        {"2", "1.202.01", "1", "1", "", "", 1.65, "02.01.01.01.001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.sped) + " " + c.natureza);
        empresa(std::string("GERA_SPED_FISCAL = '") + c.sped + "'");
        auto j = abreNota(QStringLiteral("02.01.01.01.001"));
        // The header's nature has to be in place before "Novo", since the line takes its defaults
        // at the moment it is created.
        j->nota().cdsnota_fiscal_compra.fieldByName("NATUREZA_OPERACAO").setValue(QString::fromLatin1(c.natureza));
        Driver(j.get()).clica(kNovo);
        db::ClientDataSet& it = itensDe(*j);
        EXPECT_EQ(t(it, "SEQ"), QStringLiteral("1"));
        EXPECT_EQ(t(it, "STATUS"), QStringLiteral("Pendente"));
        EXPECT_EQ(t(it, "PRECO_VENDA_ATUALIZADO"), QStringLiteral("1"));
        EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QString::fromLatin1(c.natureza));
        EXPECT_EQ(t(it, "ITEM_CONFERIDO"), QString::fromLatin1(c.conferido));
        EXPECT_EQ(t(it, "MOVIMENTA_ESTOQUE"), QString::fromLatin1(c.estoque));
        EXPECT_EQ(t(it, "TRIBUTO_ICMS"), QString::fromLatin1(c.icms));
        // The text comparison above would accept an empty description as well; here the
        // description must be null exactly when the case expects no situation.
        EXPECT_EQ(it.fieldByName("DESCRICAO_TRIBUTO_ICMS").isNull(), std::string(c.icms).empty());
        EXPECT_EQ(t(it, "TRIBUTO_PIS"), QString::fromLatin1(c.pis));
        EXPECT_DOUBLE_EQ(it.fieldByName("ALIQUOTA_PIS").asFloat(), c.aliquota_pis);
        EXPECT_EQ(t(it, "PLANO_CONTAS"), QString::fromLatin1(c.plano));
        EXPECT_EQ(t(it, "INDICADOR_PERIODO_APURACAO_IPI"), std::string(c.sped) == "2" ? QStringLiteral("Mensal") : QString());
        EXPECT_EQ(it.fieldByName("PRODUTO").isNull(), true);
        it.cancel();
        j->nota().cancela_alteracoes();
    }
}

// The import's nature for the line it fills, the header's when it has none.
TEST_F(ItensNotaCompraTest, NaturezaDaImportacaoNaLinhaNova) {
    auto j = abreNota();
    db::ClientDataSet& it = itensDe(*j);
    struct Caso {
        const char* importada;
        const char* esperada;
    };
    // An inactive nature and an unregistered one end differently: 1.949.01 is registered but
    // inactive and leaves the line with no nature, while 9.999.99 is not found and gives way to
    // the header's 1.102.01, as an empty one does.
    for (const Caso& c : {Caso{"1.202.01", "1.202.01"}, Caso{"1.949.01", ""}, Caso{"9.999.99", "1.102.01"},
                          Caso{"", "1.102.01"}}) {
        SCOPED_TRACE(c.importada);
        cfop_item_importacao_xml = QString::fromLatin1(c.importada);
        Driver(j.get()).clica(kNovo);
        EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QString::fromLatin1(c.esperada));
        it.cancel();
    }
}

// "Gravar" of the last line, the question answered "Não": where the user goes next.
TEST_F(ItensNotaCompraTest, GravarItemTerminaOndeANaturezaPede) {
    struct Caso {
        const char* sped;
        const char* tipo;
        const char* natureza_linha;
        const char* focado;
        int aba;  // -1: the tab is not checked
    };
    // The tab of referenced invoices is reached only when three things meet: the SPED Fiscal on, a
    // note that is not of services, and a line nature that asks for references, as 1.202.01 does.
    // Changing one of them, as the other cases do, sends the user to the save button or to the
    // additional data. An empty focado means the focus is not checked.
    const Caso casos[] = {
        {"1", "Compra", "1.202.01", "btngravar", -1},
        {"2", "Serviço", "1.202.01", "edtobservacao_lancamento_fiscal",
         static_cast<int>(Tfrmmov_nota_fiscal_compra::Aba::DadosAdicionais)},
        {"2", "Compra", "1.102.01", "edtobservacao_lancamento_fiscal",
         static_cast<int>(Tfrmmov_nota_fiscal_compra::Aba::DadosAdicionais)},
        {"2", "Compra", "1.202.01", "", static_cast<int>(Tfrmmov_nota_fiscal_compra::Aba::Referenciada)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.sped) + " " + c.tipo + " " + c.natureza_linha);
        empresa(std::string("GERA_SPED_FISCAL = '") + c.sped + "'");
        auto j = abreNota();
        db::ClientDataSet& n = j->nota().cdsnota_fiscal_compra;
        n.fieldByName("TIPO_NOTA_FISCAL").setValue(QString::fromUtf8(c.tipo));
        n.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(QStringLiteral("01"));
        n.fieldByName("NUMERO_NOTA_FISCAL").setValue(123);
        n.fieldByName("SERIE_NOTA_FISCAL").setValue(QStringLiteral("1"));
        db::ClientDataSet& it = itensDe(*j);
        linhaCom(*j, QStringLiteral("7"));
        // The header stays with 1.102.01 and the line alone gets the case's nature, so the
        // destination is shown to follow the line.
        it.fieldByName("NATUREZA_OPERACAO").setValue(QString::fromLatin1(c.natureza_linha));
        // The answer has to be waiting before the click, because the question is asked and
        // answered while the click is being handled.
        messages().answers = {false};
        Driver d(j.get());
        d.clica(kGravar);
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Incluir um Novo Item na Nota Fiscal ?")});
        EXPECT_EQ(it.state(), db::ClientDataSet::State::Browse);
        // With the SPED Fiscal on the line began at '1', so in those cases it is "Gravar" that
        // marks it as reviewed.
        EXPECT_EQ(t(it, "ITEM_CONFERIDO"), QStringLiteral("2"));
        if (c.aba >= 0) {
            EXPECT_EQ(j->abas()->currentWidget(), j->pagina(static_cast<Tfrmmov_nota_fiscal_compra::Aba>(c.aba)));
        }
        if (*c.focado) {
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.focado));
        }
        j->nota().cancela_alteracoes();
    }
}

TEST_F(ItensNotaCompraTest, GravarItemSemProdutoAvisa) {
    auto j = abreNota();
    Driver d(j.get());
    d.clica(kNovo);
    d.clica(kGravar);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Produto não Informado ou Inexistente. Verifique...")});
    EXPECT_EQ(d.focado(), caixa_produto_item(*j));
    // Past a reviewed line that is not the last, the next one is taken up.
    db::ClientDataSet& it = itensDe(*j);
    it.cancel();
    linhaCom(*j, QStringLiteral("7"));
    it.post();
    linhaCom(*j, QStringLiteral("8"));
    it.post();
    it.first();
    d.clica(kGravar);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(it.fieldByName("SEQ").asInteger(), 2);
}

// The line's nature, situations and account as typed.
TEST_F(ItensNotaCompraTest, NaturezaSituacoesEPlanoDaLinha) {
    empresa("GERA_SPED_FISCAL = '2'");
    auto j = abreNota();
    db::ClientDataSet& it = itensDe(*j);
    linhaCom(*j, QStringLiteral("7"));
    Driver d(j.get());
    // An inactive nature changes nothing; a registered one brings its flag and situations.
    it.fieldByName("NATUREZA_OPERACAO").setText(QStringLiteral("1.949.01"));
    // The refused nature leaves the former one standing, here the 1.102.01 the line took from the
    // header.
    EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QStringLiteral("1.102.01"));
    it.fieldByName("NATUREZA_OPERACAO").setText(QStringLiteral("1.202.01"));
    EXPECT_EQ(t(it, "DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("DEVOLUCAO"));
    EXPECT_EQ(t(it, "MOVIMENTA_ESTOQUE"), QStringLiteral("1"));
    // The nature's situations replace the line's as a whole: 1.202.01 has no ICMS situation, so
    // the 000 brought by 1.102.01 is cleared instead of being kept.
    EXPECT_TRUE(it.fieldByName("TRIBUTO_ICMS").isNull());
    EXPECT_EQ(t(it, "TRIBUTO_IPI"), QStringLiteral("49"));
    EXPECT_DOUBLE_EQ(it.fieldByName("ALIQUOTA_PIS").asFloat(), 1.65);  // rates stay
    // Not registered: kept with an empty description and no situations.
    it.fieldByName("NATUREZA_OPERACAO").setText(QStringLiteral("1.556.01"));
    EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QStringLiteral("1.556.01"));
    EXPECT_EQ(t(it, "DESCRICAO_NATUREZA_OPERACAO"), QString());
    EXPECT_TRUE(it.fieldByName("TRIBUTO_IPI").isNull());

    struct Situacao {
        const char* coluna;
        const char* digitado;
        const char* codigo;
        const char* descricao;
    };
    // An unregistered situation is not kept, unlike an unregistered nature: 091 clears both the
    // code and the description that 090 had just filled, and 98 does the same to the 49 of the
    // IPI. The order of the pairs matters, since the valid code gives the invalid one something to
    // clear.
    for (const Situacao& s : {Situacao{"TRIBUTO_ICMS", "090", "090", "OUTRAS"}, Situacao{"TRIBUTO_ICMS", "091", "", ""},
                              Situacao{"TRIBUTO_IPI", "49", "49", "OUTRAS ENTRADAS"},
                              Situacao{"TRIBUTO_IPI", "98", "", ""}}) {
        SCOPED_TRACE(std::string(s.coluna) + " " + s.digitado);
        it.fieldByName(s.coluna).setText(QString::fromLatin1(s.digitado));
        EXPECT_EQ(t(it, s.coluna), QString::fromLatin1(s.codigo));
        EXPECT_EQ(t(it, (std::string("DESCRICAO_") + s.coluna).c_str()), QString::fromLatin1(s.descricao));
    }

    struct Plano {
        const char* digitado;
        const char* codigo;
        const char* mensagem;
    };
    // The first account is accepted, so the second has a value to clear. A synthetic account and a
    // revenue account are refused with their own message; an unregistered one empties the field
    // silently.
    const Plano planos[] = {
        {"02.01.01.01.001", "02.01.01.01.001", ""},
        {"02.01.00.00.000", "",
         "Atenção: O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar Plano de Contas do "
         "Nível \"Analítico\". Verifique..."},
        {"01.01.01.01.001", "",
         "Atenção: O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\".\rSomente é Possível Lançar "
         "Plano de Contas do Tipo \"Despesa\" ou \"Investimento\". Verifique..."},
        {"09.09.09.09.009", "", ""},
    };
    for (const Plano& p : planos) {
        SCOPED_TRACE(p.digitado);
        mensagens();
        it.fieldByName("PLANO_CONTAS").setText(QString::fromLatin1(p.digitado));
        EXPECT_EQ(t(it, "PLANO_CONTAS"), QString::fromLatin1(p.codigo));
        EXPECT_EQ(mensagens(), *p.mensagem ? QStringList{QString::fromUtf8(p.mensagem)} : QStringList());
    }
}

// The question names the product of the current line, PORCA, the last one stored, and the prepared
// "yes" lets the deletion go on. Model, number and series are filled beforehand because "Excluir"
// checks the header before it deletes.
TEST_F(ItensNotaCompraTest, ExcluirItemPerguntaERemoveALinha) {
    auto j = abreNota();
    db::ClientDataSet& n = j->nota().cdsnota_fiscal_compra;
    n.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(QStringLiteral("01"));
    n.fieldByName("NUMERO_NOTA_FISCAL").setValue(123);
    n.fieldByName("SERIE_NOTA_FISCAL").setValue(QStringLiteral("1"));
    db::ClientDataSet& it = itensDe(*j);
    linhaCom(*j, QStringLiteral("7"));
    it.post();
    linhaCom(*j, QStringLiteral("8"));
    it.post();
    n.edit();
    // Set back to '1' so that the '2' found at the end can come only from this deletion and not
    // from something done while the lines were entered.
    for (const char* c : {"RATEAR_VALOR_FRETE", "RATEAR_VALOR_IPI"}) {
        n.fieldByName(c).setValue(QStringLiteral("1"));
    }
    messages().answers = {true};
    Driver d(j.get());
    d.clica(kExcluir);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Realmente Excluir o Produto PORCA da Nota Fiscal ?")});
    EXPECT_EQ(it.recordCount(), 1);
    EXPECT_EQ(t(n, "RATEAR_VALOR_FRETE"), QStringLiteral("2"));
}

// "Excluir" and "Limpar" run the invoice's checks first: a header that fails them keeps every line.
TEST_F(ItensNotaCompraTest, ExcluirELimparParamNaVerificacaoDoCabecalho) {
    auto j = abreNota();
    db::ClientDataSet& it = itensDe(*j);
    linhaCom(*j, QStringLiteral("7"));
    it.post();
    // This line is left in insert on purpose: the refused buttons must neither store it nor throw
    // it away.
    linhaCom(*j, QStringLiteral("8"));
    Driver d(j.get());
    // A "yes" is waiting, so if the deletion were reached it would go through; only the header's
    // check can keep the lines. The single message expected per button is that check's.
    messages().answers = {true};
    for (const QString& botao : {kLimpar, kExcluir}) {
        SCOPED_TRACE(botao.toStdString());
        mensagens();
        d.clica(botao);
        EXPECT_EQ(mensagens().size(), 1);
        EXPECT_EQ(it.state(), db::ClientDataSet::State::Insert);
        EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 8);
    }
    it.post();
    EXPECT_EQ(it.recordCount(), 2);
}

// The item buttons go with "Gravar": off on a stored invoice shown, on after "Alterar"; the
// number boxes take digits and the comma only, a point typed as a comma.
TEST_F(ItensNotaCompraTest, BotoesDoItemSeguemGravarECaixasNumericas) {
    guardaNota(5, 900, "1", "Lançada");
    guardaItem(5, 1, kProduto1, 2, 3, "Lançada");
    auto j = abre(5);
    Driver d(j.get());
    for (const QString& b : {kNovo, kGravar, kExcluir, kLimpar}) {
        EXPECT_FALSE(d.habilitado(b)) << b.toStdString();
    }
    {
        // Not in change: the lookups stay closed.
        TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 8, QStringLiteral("8"));
        // The substitute window answers in place of the product lookup while it is in scope and
        // counts its openings, so a count of zero shows that F4 was refused and not merely
        // cancelled.
        j->selecionaAba(Tfrmmov_nota_fiscal_compra::Aba::Itens);
        d.foca(kProduto);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 0);
        EXPECT_EQ(itensDe(*j).fieldByName("PRODUTO").asInteger(), kProduto1);
        // Nor may any line be added.
        EXPECT_THROW(itensDe(*j).append(), Abort);
        // The refusal comes as an exception from the dataset itself, so it holds for code as well
        // as for the disabled buttons; it must leave the dataset in Browse and with its one line,
        // not halfway through an insert.
        EXPECT_EQ(itensDe(*j).state(), db::ClientDataSet::State::Browse);
        EXPECT_EQ(itensDe(*j).recordCount(), 1);
    }
    d.clica(QStringLiteral("btnalterar"));
    for (const QString& b : {kNovo, kGravar, kExcluir, kLimpar}) {
        EXPECT_TRUE(d.habilitado(b)) << b.toStdString();
    }
    j->selecionaAba(Tfrmmov_nota_fiscal_compra::Aba::Itens);
    d.foca(kValor);
    d.controle<QLineEdit>(kValor)->clear();
    // Traced key by key: 1 gives "1", the point gives "1,", 5 gives "1,5", and the letter and the
    // minus sign are dropped. The box was cleared first because it showed the stored line's price.
    for (const char* c : {"1", ".", "5", "a", "-"}) {
        QTest::keyClick(d.controle<QWidget>(kValor), c[0]);
    }
    EXPECT_EQ(d.texto(kValor), QStringLiteral("1,5"));
    j->cancela_alteracoes_nota();
}

// The nature and account typed into their masked boxes, and chosen in their lookups.
TEST_F(ItensNotaCompraTest, NaturezaEPlanoPelasCaixasEConsultas) {
    // The fiscal boxes, the account among them, are shown only with the SPED Fiscal on, so without
    // this there would be no account box to type into.
    empresa("GERA_SPED_FISCAL = '2'");
    auto j = abreNota();
    db::ClientDataSet& it = itensDe(*j);
    linhaCom(*j, QStringLiteral("7"));
    Driver d(j.get());
    // Only digits are typed and the mask supplies the points: 120201 becomes 1.202.01. The value
    // reaches the line when the box is left.
    d.digita(kNatureza, QStringLiteral("120201"));
    d.foca(kQuantidade);
    EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QStringLiteral("1.202.01"));
    EXPECT_EQ(t(it, "DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("DEVOLUCAO"));
    d.digita(kPlanoContas, QStringLiteral("02010101001"));
    d.foca(kQuantidade);
    EXPECT_EQ(t(it, "PLANO_CONTAS"), QStringLiteral("02.01.01.01.001"));
    EXPECT_EQ(t(it, "DESCRICAO_PLANO_CONTAS"), QStringLiteral("MERCADORIAS"));
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_natureza_operacao"), 0, QStringLiteral("1.102.01"));
        d.foca(kNatureza);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        // The lookup is opened with the description the line has at that moment, still that of the
        // nature typed above, and its choice then replaces both the nature and the situations.
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("DEVOLUCAO"));
        EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QStringLiteral("1.102.01"));
        EXPECT_EQ(t(it, "TRIBUTO_ICMS"), QStringLiteral("000"));
    }
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_plano_contas"), 0, QStringLiteral("01.01.01.01.001"));
        mensagens();
        d.clica(QStringLiteral("sbplano_contas_item"));
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("MERCADORIAS"));
        // An account chosen in the lookup passes the same checks as a typed one, so the revenue
        // account clears the field and gives its message.
        EXPECT_TRUE(it.fieldByName("PLANO_CONTAS").isNull());
        EXPECT_EQ(mensagens().size(), 1);  // a revenue account
    }
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_tributo_ipi"), 0, QStringLiteral("98"));
        // A situation is put in first, so that the null found afterwards is the effect of choosing
        // the unregistered 98.
        it.fieldByName("TRIBUTO_IPI").setValue(QStringLiteral("49"));
        d.clica(QStringLiteral("sbtributo_ipi"));
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_TRUE(it.fieldByName("TRIBUTO_IPI").isNull());  // not registered
    }
}

// The products of the lines changed, each once, in the digests' list of the save.
TEST_F(ItensNotaCompraTest, ProdutosDasLinhasAlteradasNaListaDeHash) {
    auto j = abreNota();
    db::ClientDataSet& it = itensDe(*j);
    // Product 7 is on two lines on purpose: the list must hold it once, in the place of its first
    // line.
    for (const char* p : {"7", "8", "7"}) {
        linhaCom(*j, QString::fromLatin1(p));
        it.post();
    }
    lista_hash_itens_compra(it);
    QStringList produtos;
    for (const RegistroHash& r : registros_hash) {
        // Position 1 of a record holds the table and position 6 the product's code, the two parts
        // that tell one entry from another here.
        produtos << r[1] + QLatin1Char('/') + r[6];
    }
    EXPECT_EQ(produtos, (QStringList{"CAD_PRODUTO/7", "CAD_PRODUTO/8"}));
    // The list is a global shared with the save, so entries left here would be taken into the next
    // test.
    registros_hash.clear();
}

// The product box, its caption and the grid's code column by the company's switches; the box
// columns and the description's width; the fiscal fields and the lot by theirs.
TEST_F(ItensNotaCompraTest, ApresentacaoDoPainelPelaEmpresa) {
    struct Caso {
        const char* empresa;
        const char* caixa;
        const char* rotulo;
        const char* coluna;  // the grid's second column: field|title
        bool caixas;
        int largura;
        bool fiscais;
        bool lote;
    };
    // The combined cases show which switch prevails. With references and 'Simples' both on, the
    // caption is "Referência". In the last case the box takes serial numbers while the grid lists
    // the product code, since the list has a switch of its own. The description is 224 wide beside
    // the box columns and 346 without them, unless the company sets a width, as the 300 does; 0
    // means none set.
    const Caso casos[] = {
        {"GERA_SPED_FISCAL = '1'", "edtproduto", "Produto", "PRODUTO|Produto", true, 224, false, false},
        {"USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Simples', USA_INFO_CAIXA_NOTA_COMPRA = '1'",
         "edtcodigo_barra", "Referência", "CODIGO_BARRA|Referência", false, 346, false, false},
        {"TIPO_CODIGO_BARRAS = 'Grade', GERA_SPED_FISCAL = '2', UTILIZA_LOTE_ITEM_NOTA_COMPRA = '2'", "edtcodigo_barra",
         "Código Barra", "CODIGO_BARRA|Código Barra", true, 224, true, true},
        {"USA_GRADE_FORNECEDOR_COMPRA = '2', TAMANHO_DESC_ITEM_NOTA_COMPRA = 300", "edtcodigo_barra", "Código Barra",
         "CODIGO_BARRA|Código Barra", true, 300, false, false},
        {"TIPO_CODIGO_BARRAS = 'Nº Série', LISTA_CODIGO_PRODUTO_COMPRA = '2'", "edtcodigo_barra", "Número Série",
         "PRODUTO|Produto", true, 224, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '1', "
                "USA_GRADE_FORNECEDOR_COMPRA = '1', USA_INFO_CAIXA_NOTA_COMPRA = '2', GERA_SPED_FISCAL = '1', "
                "LISTA_CODIGO_PRODUTO_COMPRA = '1', TAMANHO_DESC_ITEM_NOTA_COMPRA = 0, "
                "UTILIZA_LOTE_ITEM_NOTA_COMPRA = '1' WHERE CADASTRO = 1");
        empresa(c.empresa);
        auto j = abreNota();
        // Qt reports a widget as visible only when its parents are shown too, so the items tab has
        // to be in front and the pending events handled before visibility is asked about.
        j->selecionaAba(Tfrmmov_nota_fiscal_compra::Aba::Itens);
        QCoreApplication::processEvents();
        Driver d(j.get());
        EXPECT_EQ(caixa_produto_item(*j), QString::fromLatin1(c.caixa));
        EXPECT_TRUE(d.visivel(QString::fromLatin1(c.caixa)));
        const QString outra = QString::fromLatin1(c.caixa) == kProduto ? kCodigoBarra : kProduto;
        EXPECT_FALSE(d.visivel(outra));
        auto* painel = d.controle<QWidget>(QStringLiteral("pnitens_nota_fiscal"));
        // Caption and box share the name after its three-letter prefix, so mid(3) turns edtproduto
        // into lblproduto. The caption of the unused box must be hidden with it.
        EXPECT_FALSE(painel->findChild<QLabel*>(QStringLiteral("lbl") + outra.mid(3))->isVisible());
        EXPECT_EQ(painel->findChild<QLabel*>(QStringLiteral("lbl") + QString::fromLatin1(c.caixa).mid(3))->text(), QString::fromUtf8(c.rotulo));
        auto* grade = d.controle<QTableView>(kGrade);
        auto* m = grade->model();
        EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString::fromUtf8(c.coluna).section(QLatin1Char('|'), 1));
        // Columns 4 to 6 are the box columns; they are counted by position, so a column added
        // before them in the grid moves these numbers.
        for (int i = 4; i <= 6; ++i) {
            EXPECT_EQ(grade->isColumnHidden(i), !c.caixas) << m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
        }
        EXPECT_EQ(grade->columnWidth(2), c.largura);
        EXPECT_EQ(d.visivel(controle_coluna("TRIBUTO_ICMS")), c.fiscais);
        EXPECT_EQ(d.visivel(controle_coluna("PLANO_CONTAS")), c.fiscais);
        EXPECT_EQ(d.visivel(QStringLiteral("cbmovimenta_estoque")), c.fiscais);
        EXPECT_TRUE(d.visivel(controle_coluna("NATUREZA_OPERACAO")));
        EXPECT_TRUE(d.visivel(controle_coluna("VALOR_SUBSTITUICAO_TRIBUTARIA")));
        EXPECT_EQ(d.visivel(controle_coluna("LOTE")), c.lote);
        EXPECT_FALSE(d.visivel(kGrupoCaixa));
        // The grid's code column shows the line's code.
        linhaCom(*j, QStringLiteral("7"));
        itensDe(*j).post();
        const QString campo = QString::fromUtf8(c.coluna).section(QLatin1Char('|'), 0, 0);
        // The cell is compared with the line's own field and not with 7, because in 'Grade' mode a
        // plain 7 finds no product and the line is empty.
        EXPECT_EQ(m->data(m->index(0, 1), Qt::DisplayRole).toString(),
                  itensDe(*j).fieldByName(campo.toStdString()).asString());
        j->nota().cancela_alteracoes();
    }
}

// Enter in the product box or a box field shows the box group; entering the amounts hides it.
TEST_F(ItensNotaCompraTest, GrupoDeCaixaAparecePeloEnter) {
    auto j = abreNota();
    Driver d(j.get());
    d.clica(kNovo);
    EXPECT_FALSE(d.visivel(kGrupoCaixa));
    // Focus alone does not bring up the group; it takes Enter in the product box. Going to the
    // unit price hides it again, and so does going to the ICMS rate.
    d.foca(kProduto);
    d.tecla(Qt::Key_Return);
    EXPECT_TRUE(d.visivel(kGrupoCaixa));
    d.foca(kValor);
    EXPECT_FALSE(d.visivel(kGrupoCaixa));
    d.foca(kPrecoCaixa);  // hidden: nothing to enter
    d.foca(kProduto);
    d.tecla(Qt::Key_Return);
    // A box field can take the focus only while the group is shown, so the product box comes
    // first; Enter there must keep the group open.
    d.foca(kUnidadesCaixa);
    d.tecla(Qt::Key_Return);
    EXPECT_TRUE(d.visivel(kGrupoCaixa));
    d.foca(controle_coluna("ALIQUOTA_ICMS"));
    EXPECT_FALSE(d.visivel(kGrupoCaixa));
}

// The product lookup fills the line with the product chosen, the quantity untouched; closed to
// an invoice not being typed.
TEST_F(ItensNotaCompraTest, ConsultaDoProdutoPreencheALinha) {
    TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 9, QStringLiteral("SN-ABC1"));
    auto j = abreNota();
    db::ClientDataSet& it = itensDe(*j);
    Driver d(j.get());
    d.clica(kNovo);
    d.foca(kProduto);
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.texto_recebido, QString());
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 9);
    EXPECT_EQ(it.fieldByName("QUANTIDADE").asFloat(), 0.0);  // the lookup leaves the quantity alone
    it.cancel();
    linhaCom(*j, QStringLiteral("7"));
    // A quantity other than the default 1 makes it plain that the lookup changed the product from
    // 7 to 9 and left the quantity alone.
    it.fieldByName("QUANTIDADE").setValue(5.0);
    d.foca(kProduto);
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 2);
    EXPECT_EQ(consulta.texto_recebido, QStringLiteral("PARAFUSO"));
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 9);
    EXPECT_EQ(t(it, "CODIGO_BARRA"), QStringLiteral("SN-ABC1"));
    EXPECT_EQ(t(it, "DESCRICAO_PRODUTO"), QStringLiteral("ARRUELA"));
    EXPECT_DOUBLE_EQ(it.fieldByName("QUANTIDADE").asFloat(), 5.0);
    // Keyboard focus in Qt belongs to the active window, so the invoice is made active again and
    // the events handled before asking where the focus came back to.
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(d.focado(), kProduto);
    // F3: the product's registration on the line's product.
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_produto"));
        // Raised beforehand so that the false found below is shown to be set by F3. The product
        // reaches the registration window through the global produto_selecionado, here the 9 now
        // on the line.
        importacao_em_andamento = true;
        d.foca(kProduto);
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(produto_selecionado, 9);
        EXPECT_FALSE(importacao_em_andamento);
    }
    // An inactive product chosen empties the line.
    TelaSubstituta inativo(QStringLiteral("frmcons_produto"), 10, QStringLiteral("10"));
    // The earlier substitute for the same lookup is still in scope; the test relies on the newer
    // one answering, with the inactive product 10.
    d.clica(kBotaoProduto);
    EXPECT_TRUE(it.fieldByName("PRODUTO").isNull());
    EXPECT_TRUE(t(it, "DESCRICAO_PRODUTO").isEmpty());
}

// Saving the invoice checks the digests of its lines' products before their stock moves and
// writes them again after: a product changed behind the system's back is marked broken.
TEST_F(ItensNotaCompraTest, GravacaoConfereERegravaOsHashesDosProdutos) {
    const auto produto = [](int p) {
        return registro_hash(QStringLiteral("CAD_PRODUTO"),
                             {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("CADASTRO"), QString::number(p)}});
    };
    // The order of these steps carries the test. The products are activated before their digests
    // are written, so that change is not taken for a foreign one; the description of product 32 is
    // changed after, so its digest no longer agrees. The list is then cleared, leaving the save to
    // gather the products from the invoice's own lines.
    registros_hash = {produto(kProduto1), produto(kProduto2)};
    executa("UPDATE CAD_PRODUTO SET INATIVO = '1' WHERE CADASTRO IN (31, 32)");
    grava_hash_registros(banco());
    executa("UPDATE CAD_PRODUTO SET DESCRICAO = 'ARRUELA ALTERADA' WHERE CADASTRO = 32");
    registros_hash.clear();
    auto j = abreNota();
    db::ClientDataSet& n = j->nota().cdsnota_fiscal_compra;
    n.fieldByName("NUMERO_NOTA_FISCAL").setValue(123);
    n.fieldByName("SERIE_NOTA_FISCAL").setValue(QStringLiteral("1"));
    n.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(QStringLiteral("55"));
    n.fieldByName("EMISSAO").setValue(QDate::currentDate());
    n.fieldByName("RECEBIMENTO").setValue(QDate::currentDate());
    db::ClientDataSet& it = itensDe(*j);
    // Quantity, price and total are written directly, so the total must be given in agreement with
    // the other two: 5 times 2 is 10.
    for (int p : {kProduto1, kProduto2}) {
        linhaCom(*j, QString::number(p));
        it.fieldByName("QUANTIDADE").setValue(5.0);
        it.fieldByName("VALOR").setValue(2.0);
        it.fieldByName("TOTAL").setValue(10.0);
        it.post();
    }
    Driver(j.get()).tecla(Qt::Key_F10);
    // The broken digest does not stop the save or warn the user; it shows only in the product's
    // row.
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 5.0);
    // A digest of "0" is the mark of a broken record. Product 32 must keep it after the save,
    // which may not cover the foreign change with a fresh digest.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CAST(HASH_MD5 AS VARCHAR(32) CHARACTER SET NONE) FROM CAD_PRODUTO "
                                    "WHERE CADASTRO = 32")),
              QStringList{QStringLiteral("0")});
    // Product 31 is checked anew against its row, whose stock the save has changed. The 'S' in
    // position 0 says the digest agrees, which it could not if it still dated from before the
    // stock moved.
    registros_hash = {produto(kProduto1)};
    verifica_hash_registros(banco());
    EXPECT_EQ(registros_hash[0][0], QStringLiteral("S"));  // rewritten with the new stock
    EXPECT_NE(linhas(QStringLiteral("SELECT CAST(HASH_MD5 AS VARCHAR(32) CHARACTER SET NONE) FROM CAD_PRODUTO "
                                    "WHERE CADASTRO = 31")),
              QStringList{QStringLiteral("0")});
    // Emptied because the list is global and the next test's save would otherwise find product 31
    // already in it.
    registros_hash.clear();
}

}  // namespace
}  // namespace zx::test
