// The invoice window's service lines: each way of entering a service by the company's code
// switches, the line total cut or rounded, the price limits, fractions, the discount ceiling
// and the line limit, and the header's service, ISS and tax-burden totals down to zero.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "sales/fixture_nota_venda.h"
#include "sales/itens_servico_nota.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QDate>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace zx::test {
namespace servicos_nota_janela {

using Estado = db::ClientDataSet::State;

// Matched whole, so the prices in it must stay in step with the limits 2 and 20 that SetUp stores
// for service 50. The line breaks are bare \r.
const QString kAbaixo = QStringLiteral(
    "Confirmação: O Valor Digitado do Serviço MANUTENCAO se encontra abaixo do Preço Mínimo Permitido.\r\r"
    "Preço Mínimo Permitido  ==> 2,00\rPreço Máximo Permitido ==> 20,00\r\rDesejas continuar mesmo assim ?");

// A test sets the company switches with empresa, opens a window with novaNota, types into the
// service dataset through digita and reads messages, line fields and header totals back. The
// seeded services differ on purpose: 50 has price limits, burden rates, a reference and three
// barcodes, while 51 has none of these and a unit that takes fractions.
class ServicosNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        // These are globals shared with other code, so they get known values here and are put back
        // in TearDown.
        numero_documento = 0;
        modelo_documento_fiscal = QStringLiteral("NFe");
        // In PERMITE_QUANTIDADE_FRACIONARIA, '1' refuses fractions (HR) and '2' takes them (UN).
        // The units use UPDATE OR INSERT and so tolerate a row that already exists. Of the three
        // barcodes of service 50, GR-1 has its own price of 7 and SN-9 has none, which tells the
        // barcode's price from the service's.
        for (const char* s : {
                 "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, PERMITE_QUANTIDADE_FRACIONARIA) "
                 "VALUES (1, 'HR', 'HORA', '1', '1')",
                 "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, PERMITE_QUANTIDADE_FRACIONARIA) "
                 "VALUES (1, 'UN', 'UNIDADE', '1', '2')",
                 "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, ALIQUOTA_IMPOSTO_NACIONAL, "
                 "ALIQUOTA_IMPOSTO_ESTADUAL, ALIQUOTA_IMPOSTO_MUNICIPAL) VALUES ('00000000', 'SERVICOS', '1', 10, 5, 2)",
                 // A workshop hour (no fractions, limits, burden rates) and an installation.
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
                 "UNIDADE, PRECO_VENDA, PRECO_VENDA_MINIMO, PRECO_VENDA_MAXIMO, REFERENCIA, CLASSIFICACAO_FISCAL, PRECO_CUSTO, "
                 "CUSTO_MEDIO) VALUES (1, 50, '1', '1', 'MANUTENCAO', 'HR', 3.3333, 2, 20, 'REF-50', '00000000', 1.2345, 1.1111)",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
                 "UNIDADE, PRECO_VENDA) VALUES (1, 51, '1', '1', 'INSTALACAO', 'UN', 9.99)",
                 "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 50, 1, '0000000000123')",
                 "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA, PRECO_VENDA) "
                 "VALUES (1, 50, 2, 'GR-1', 'G1', 7)",
                 "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA) "
                 "VALUES (1, 50, 3, 'SN-9', 'S9')",
             }) {
            executa(s);
        }
        // With these switches the first grid column is SERVICO, so tests that change nothing here
        // can type the plain service code.
        empresa("UTILIZA_NFE = '1', USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'");
    }
    void TearDown() override {
        // The window goes before the base class tears down what it was built on. The password hook
        // is cleared because a test may have set a lambda that captures one of its locals by
        // reference.
        j.reset();
        mostra_senha_prevencao = nullptr;
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    // A new invoice shown, being typed.
    void novaNota() {
        // The old window is destroyed first; assigning the new one directly would construct it
        // while the old one still exists.
        j.reset();
        modelo_documento_fiscal = QStringLiteral("NFe");
        j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        // Reading the messages also empties the list, so whatever opening the window said cannot
        // leak into a test's first check.
        mensagens();
    }
    // Both datasets belong to the window in j: call these after novaNota, and keep no reference
    // across another novaNota.
    db::ClientDataSet& s() { return j->nota().cdsit_nota_venda_servico; }
    db::ClientDataSet& n() { return j->nota().cdsnota_fiscal_venda; }
    ItensServicoNota& itens() {
        auto* i = j->findChild<ItensServicoNota*>();
        EXPECT_NE(i, nullptr);
        return *i;
    }
    double v(const char* c) { return s().fieldByName(c).asFloat(); }
    QString t(const char* c) { return s().fieldByName(c).asString(); }
    double h(const char* c) { return n().fieldByName(c).asFloat(); }
    // Text typed into a cell; a refused entry (its message shown) leaves the field as it was.
    void digita(const char* campo, const QString& texto) {
        try {
            // setText takes the path of typed text, with its searches, questions and refusals.
            // Just Abort is swallowed; another exception still fails the test.
            s().fieldByName(campo).setText(texto);
        } catch (const Abort&) {
        }
    }
    // A posted line of a service and quantity; the messages of a refused post.
    QStringList linha(const char* servico, const char* quantidade) {
        s().append();
        // The service goes in before the quantity because placing a service sets the quantity to
        // 1, which would overwrite one typed earlier.
        digita("SERVICO", QString::fromLatin1(servico));
        digita("QUANTIDADE", QString::fromLatin1(quantidade));
        return posta();
    }
    QStringList posta() {
        // Messages from typing are dropped first, so the returned list holds what the post itself
        // said. An empty list alone does not prove that a line was stored: one with an unknown
        // service is dropped silently.
        mensagens();
        try {
            s().post();
        } catch (const Abort&) {
        }
        return mensagens();
    }
    QString coluna0() {
        // Gives field and title as one string, such as "CODIGO_BARRA|Número Série", because the
        // same field appears under different titles depending on the barcode type.
        auto* m = qobject_cast<ui::ModeloGrade*>(j->tabela(Tfrmmov_nota_fiscal_venda::GradeServicos)->model());
        return QString::fromStdString(m->colunas().at(0).campo) + QLatin1Char('|') + m->colunas().at(0).titulo;
    }

    // Owns the window under test; empty until novaNota runs.
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
};

// One entry typed under one set of switches. empresa is the assignment list passed to the company
// update, servico 0 means that nothing was found, and a referencia of "X" means that the entry
// left that field alone.
struct CasoEntrada {
    const char* empresa;
    const char* campo;
    const char* texto;
    int servico;
    const char* codigo_barra;
    const char* referencia;
    double valor;
    const char* coluna0;
};

TEST_F(ServicosNotaTest, EachEntryWayPlacesTheServiceByTheCompanySwitches) {
    const char* nenhum = "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'";
    const char* simples = "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'";
    const char* grade = "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'";
    const char* serie = "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nº Série'";
    // USA_REFERENCIA_COMPRA_VENDA '2' wins over the barcode type: although that is 'Simples', the
    // first column becomes REFERENCIA and a text typed as barcode is searched as a reference.
    const char* referencia = "USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Simples'";
    // Typed codes are normalised before the search: "123" is padded to the 13 digits of
    // "0000000000123", and "sn-9" is raised to "SN-9". An unknown reference stays in its cell in
    // capitals ("NADA"), while an unknown barcode or service code leaves CODIGO_BARRA empty.
    const CasoEntrada casos[] = {
        {nenhum, "SERVICO", "50", 50, "50", "X", 3.3333, "SERVICO|Serviço"},
        {nenhum, "SERVICO", "77", 0, "", "X", 0, "SERVICO|Serviço"},
        {nenhum, "CODIGO_BARRA", "123", 0, "", "X", 0, "SERVICO|Serviço"},  // no barcodes: nothing happens
        {simples, "CODIGO_BARRA", "123", 50, "0000000000123", "X", 3.3333, "CODIGO_BARRA|Código Barra"},
        {simples, "CODIGO_BARRA", "51", 51, "51", "X", 9.99, "CODIGO_BARRA|Código Barra"},  // the code as fallback
        {simples, "CODIGO_BARRA", "999", 0, "", "X", 0, "CODIGO_BARRA|Código Barra"},
        {grade, "CODIGO_BARRA", "GR-1", 50, "GR-1", "G1", 7, "CODIGO_BARRA|Código Barra"},  // the barcode's price
        {grade, "CODIGO_BARRA", "51", 0, "", "", 0, "CODIGO_BARRA|Código Barra"},  // no fallback, reference cleared
        {serie, "CODIGO_BARRA", "sn-9", 50, "SN-9", "S9", 3.3333, "CODIGO_BARRA|Número Série"},
        {referencia, "CODIGO_BARRA", "ref-50", 50, "REF-50", "X", 3.3333, "REFERENCIA|Referência"},
        {referencia, "REFERENCIA", "ref-50", 50, "50", "REF-50", 3.3333, "REFERENCIA|Referência"},
        {referencia, "REFERENCIA", "nada", 0, "", "NADA", 0, "REFERENCIA|Referência"},
    };
    for (const CasoEntrada& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + " " + c.campo + " " + c.texto);
        // The switches are stored before the window opens, since the column layout is checked as
        // soon as it is up.
        empresa(c.empresa);
        novaNota();
        EXPECT_EQ(coluna0(), QString::fromUtf8(c.coluna0));
        s().append();
        // A marker set directly: if "X" is still there afterwards, the entry did not touch the
        // reference.
        s().fieldByName("REFERENCIA").setValue(QStringLiteral("X"));
        digita(c.campo, QString::fromUtf8(c.texto));
        // A code that is not found is no error here: the line is left without a service and
        // nothing is shown.
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(s().fieldByName("SERVICO").asInteger(), c.servico);
        EXPECT_EQ(t("CODIGO_BARRA"), QString::fromUtf8(c.codigo_barra));
        EXPECT_EQ(t("REFERENCIA"), QString::fromUtf8(c.referencia));
        EXPECT_DOUBLE_EQ(v("VALOR"), c.valor);
        // A typed entry also fills quantity 1 and works out the total in two decimals, so 3.3333 x
        // 1 gives 3.33 while 9.99 and 7 stay as they are.
        if (c.servico > 0) {
            EXPECT_EQ(t("DESCRICAO_SERVICO"), c.servico == 50 ? QStringLiteral("MANUTENCAO") : QStringLiteral("INSTALACAO"));
            EXPECT_DOUBLE_EQ(v("QUANTIDADE"), 1.0);
            EXPECT_DOUBLE_EQ(v("TOTAL"), c.valor == 3.3333 ? 3.33 : c.valor);
        }
    }
}

TEST_F(ServicosNotaTest, TheLookupPlacesTheChosenServiceAndLeavesTheTotalForLater) {
    novaNota();
    s().append();
    digita("DESCRICAO_SERVICO", QStringLiteral("instalação"));
    EXPECT_EQ(t("DESCRICAO_SERVICO"), QStringLiteral("INSTALAÇÃO"));
    {
        // The second argument is the code that the lookup hands back. The text in the description
        // cell reaches the lookup in capitals, with no code beside it.
        TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 51);
        itens().dbnota_venda_servicoEditButtonClick();
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("INSTALAÇÃO"));
        EXPECT_EQ(consulta.codigo_recebido, 0);
    }
    EXPECT_TRUE(filtro_relatorio.isEmpty());
    EXPECT_EQ(s().fieldByName("SERVICO").asInteger(), 51);
    EXPECT_EQ(t("DESCRICAO_SERVICO"), QStringLiteral("INSTALACAO"));
    EXPECT_EQ(t("UNIDADE_SERVICO"), QStringLiteral("UN"));
    EXPECT_EQ(t("CODIGO_BARRA"), QString());  // it has no barcode
    EXPECT_DOUBLE_EQ(v("VALOR"), 9.99);
    // Unlike a typed code, a choice from the lookup leaves the total unset.
    EXPECT_TRUE(s().fieldByName("TOTAL").isNull());
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 50);
        itens().dbnota_venda_servicoEditButtonClick();
    }
    // The barcode with SEQ 1 is taken even though the company uses no barcodes. The reference
    // comes along too, which typing the service code does not do.
    EXPECT_EQ(t("CODIGO_BARRA"), QStringLiteral("0000000000123"));  // its first barcode
    EXPECT_EQ(t("REFERENCIA"), QStringLiteral("REF-50"));
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 777);  // gone meanwhile
        itens().dbnota_venda_servicoEditButtonClick();
    }
    // A chosen code that no longer exists empties the line instead of leaving service 50 from the
    // previous choice, and says nothing.
    EXPECT_TRUE(s().fieldByName("SERVICO").isNull());
    EXPECT_EQ(t("REFERENCIA"), QString());
    EXPECT_DOUBLE_EQ(v("VALOR"), 0.0);
    EXPECT_EQ(mensagens(), QStringList());
}

// truncamento '2' cuts and '1' rounds. An empty desconto types an empty text, which counts as no
// discount.
struct CasoTotal {
    const char* truncamento;
    const char* servico;
    const char* quantidade;
    const char* desconto;
    double total;
    double valor_desconto;
};

TEST_F(ServicosNotaTest, TheLineTotalIsCutOrRoundedAsTheCompanyChooses) {
    // The discount amount is rounded in both modes: 10 % of 9.99 is 0.999, taken as 1.00 even
    // where totals are cut, and 9.99 less 1.00 leaves 8.99.
    const CasoTotal casos[] = {
        {"2", "50", "3", "", 9.99, 0},   // 3.3333 x 3 = 9.9999 cut
        {"1", "50", "3", "", 10.00, 0},  // rounded
        {"2", "51", "1", "10", 8.99, 1.00},
        {"1", "51", "1", "10", 8.99, 1.00},
    };
    for (const CasoTotal& c : casos) {
        SCOPED_TRACE(std::string(c.truncamento) + " " + c.servico + " x " + c.quantidade);
        empresa(std::string("UTILIZA_TRUNCAMENTO_VENDA = '") + c.truncamento + "'");
        novaNota();
        s().append();
        digita("SERVICO", QString::fromLatin1(c.servico));
        digita("QUANTIDADE", QString::fromLatin1(c.quantidade));
        digita("PERCENTUAL_DESCONTO", QString::fromLatin1(c.desconto));
        // Checked before and after posting because the post must not change a total the clerk has
        // already seen. The header is read after it, when the line counts.
        EXPECT_DOUBLE_EQ(v("TOTAL"), c.total);
        EXPECT_EQ(posta(), QStringList());
        EXPECT_DOUBLE_EQ(v("TOTAL"), c.total);
        EXPECT_DOUBLE_EQ(v("VALOR_DESCONTO"), c.valor_desconto);
        EXPECT_DOUBLE_EQ(h("TOTAL_SERVICO"), c.total);
    }
}

TEST_F(ServicosNotaTest, PriceLimitsFractionsLettersAndTheDiscountRules) {
    // One long session on a single invoice: the steps build on the values left by the ones before,
    // so moving or removing one changes the numbers that follow.
    novaNota();
    s().append();
    digita("SERVICO", QStringLiteral("50"));
    digita("QUANTIDADE", QStringLiteral("3"));
    // Below the minimum: "Não" keeps value and total, "Sim" takes it.
    digita("VALOR", QStringLiteral("1,5"));
    // No answer is queued, and the question then counts as answered "Não".
    EXPECT_EQ(mensagens(), QStringList{kAbaixo});
    EXPECT_DOUBLE_EQ(v("VALOR"), 3.3333);
    // 3 x 3.3333 is 9.9999, rounded to 10.00 under the default setting.
    EXPECT_DOUBLE_EQ(v("TOTAL"), 10.0);
    // One queued answer serves one question. The later ones, for 25 and for the 85 % discount,
    // find the queue empty and are refused again.
    messages().answers.push_back(true);
    digita("VALOR", QStringLiteral("1,5"));
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_DOUBLE_EQ(v("VALOR"), 1.5);
    EXPECT_DOUBLE_EQ(v("TOTAL"), 4.5);
    // Above the maximum, and a discount that brings the net value under the minimum.
    digita("VALOR", QStringLiteral("25"));
    QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m.front().contains(QStringLiteral(" se encontra acima do Preço Máximo Permitido."))) << m.front().toStdString();
    EXPECT_DOUBLE_EQ(v("VALOR"), 1.5);
    digita("VALOR", QStringLiteral("10"));
    EXPECT_EQ(mensagens(), QStringList());
    digita("PERCENTUAL_DESCONTO", QStringLiteral("85"));  // 10 less 85 % is 1.50
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), 0.0);
    // This column has its own message for text that is not a number; the quantity below gets the
    // general one, which quotes the text.
    digita("PERCENTUAL_DESCONTO", QStringLiteral("x"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Percentual de Desconto do Produto Inválido. Verifique...")});
    // Letters in a number cell: told, the value kept.
    digita("QUANTIDADE", QStringLiteral("abc"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: 'abc' não é um valor numérico válido. Verifique...")});
    EXPECT_DOUBLE_EQ(v("QUANTIDADE"), 3.0);
    // An hour is never sold in fractions: the quantity goes to 0 and the line cannot be posted.
    digita("QUANTIDADE", QStringLiteral("1,5"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: A Unidade de Venda do Serviço MANUTENCAO\rNão permite Efetuar uma "
                                                      "Venda com Quantidade Fracionária. Verifique...")});
    EXPECT_DOUBLE_EQ(v("QUANTIDADE"), 0.0);
    EXPECT_DOUBLE_EQ(v("TOTAL"), 0.0);
    EXPECT_EQ(posta(), QStringList{QStringLiteral("Atenção: Quantidade do Serviço não Informado ou Inválido. Verifique...")});
    // The refused line stays open for typing, so the next steps correct it instead of starting
    // over.
    EXPECT_EQ(s().state(), Estado::Insert);
    // Set directly, past the checks that typing would run, to get a zero price into the line. With
    // a valid quantity of 2, the post then stops at the price.
    s().fieldByName("VALOR").setValue(0.0);
    digita("QUANTIDADE", QStringLiteral("2"));
    mensagens();
    EXPECT_EQ(posta(), QStringList{QStringLiteral("Atenção: Valor do Serviço não Informado ou Inválido. Verifique...")});
    // 4 lies between the limits 2 and 20, so no question comes up and the line can be posted.
    digita("VALOR", QStringLiteral("4"));
    EXPECT_EQ(posta(), QStringList());
    // An installation may be sold in fractions.
    s().append();
    digita("SERVICO", QStringLiteral("51"));
    digita("QUANTIDADE", QStringLiteral("1,5"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_DOUBLE_EQ(v("QUANTIDADE"), 1.5);
    EXPECT_DOUBLE_EQ(v("TOTAL"), 14.99);  // 14.985 rounded
    // Back to 2 units, a total of 19.98, the base of the discount figures below.
    digita("QUANTIDADE", QStringLiteral("2"));

    // The discount ceiling asks the administrator's password.
    empresa("UTILIZA_LIMITE_DESCONTO_VENDA = '2', PERCENTUAL_LIMITE_DESCONTO = 10");
    const QString teto = QStringLiteral(
        "Atenção: Percentual de Desconto Máximo na Venda Atingido. Verifique com o Administrador do Sistema...");
    // No password hook is set yet, so exceeding the ceiling shows the warning and the percentage
    // goes to 0.
    digita("PERCENTUAL_DESCONTO", QStringLiteral("15"));
    EXPECT_EQ(mensagens(), QStringList{teto});
    EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), 0.0);
    int senhas = 0;
    // Plays the administrator who enters the right password: the window reads the result from the
    // global flag. The counter shows how often it was asked.
    mostra_senha_prevencao = [&senhas] {
        ++senhas;
        senha_prevencao_confirmada = true;
    };
    digita("PERCENTUAL_DESCONTO", QStringLiteral("15"));
    EXPECT_EQ(mensagens(), QStringList{teto});
    EXPECT_EQ(senhas, 1);
    EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), 15.0);
    // 15 % of 19.98 is 2.997, rounded to 3.00 before it is taken off.
    EXPECT_DOUBLE_EQ(v("TOTAL"), 16.98);  // 19.98 less 3.00
    // Exactly the limit of 10 is still allowed, so the password is not asked a second time.
    digita("PERCENTUAL_DESCONTO", QStringLiteral("10"));
    EXPECT_EQ(senhas, 1);
    // No discount on cash or promotion prices.
    empresa("USA_DESCONTO_PRECO_A_VISTA = '1'");
    n().edit();
    n().fieldByName("UTILIZAR_PRECO_PROMOCAO").setValue(QStringLiteral("2"));
    digita("PERCENTUAL_DESCONTO", QStringLiteral("5"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Não é Permitido Efetuar Desconto nos Produtos com Preço a Vista / Promoção. Verifique...")});
    // The refusal keeps the earlier 10 %, and typing 0 is still accepted, so an existing discount
    // can be removed.
    EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), 10.0);
    digita("PERCENTUAL_DESCONTO", QStringLiteral("0"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), 0.0);
}

TEST_F(ServicosNotaTest, TheLineLimitRefusesOnlyANewLine) {
    // '2' switches the limit on, here at two lines.
    empresa("USA_LIMITE_ITENS_NOTA_VENDA = '2', QUANTIDADE_ITENS_NOTA_SERVICO = 2");
    novaNota();
    EXPECT_EQ(linha("50", "1"), QStringList());
    EXPECT_EQ(linha("51", "1"), QStringList());
    EXPECT_EQ(linha("51", "2"), QStringList{QStringLiteral(
                                    "Atenção: Somente é permitido lançar no máximo 2 Itens na Nota Fiscal de Serviços. Verifique...")});
    // The third line is thrown away, not kept open: the state is Browse, unlike after a refused
    // quantity or price.
    EXPECT_EQ(s().state(), Estado::Browse);
    EXPECT_EQ(s().recordCount(), 2);
    // Changing a line while the invoice is full must still work, as it adds none. 4 x 3.3333 gives
    // 13.33, and with 9.99 the header shows 23.32.
    s().first();
    s().edit();
    digita("QUANTIDADE", QStringLiteral("4"));
    EXPECT_EQ(posta(), QStringList());
    EXPECT_DOUBLE_EQ(h("TOTAL_SERVICO"), 23.32);
}

TEST_F(ServicosNotaTest, TheHeaderKeepsServiceIssAndBurdenTotalsDownToZero) {
    // '2' makes a new line start with the customer's discount from the header.
    empresa("USA_DESCONTO_CLIENTE_VENDA = '2'");
    novaNota();
    n().fieldByName("ALIQUOTA_ISS").setValue(5.0);
    n().fieldByName("PERCENTUAL_DESCONTO_CLIENTE").setValue(5);
    s().append();
    EXPECT_EQ(s().fieldByName("SEQ").asInteger(), 1);
    EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), 5.0);  // the customer's discount
    // The discount is taken out so that the figures below come from full prices.
    digita("PERCENTUAL_DESCONTO", QStringLiteral("0"));
    digita("SERVICO", QStringLiteral("50"));
    digita("QUANTIDADE", QStringLiteral("3"));
    EXPECT_EQ(posta(), QStringList());
    // Costs are copied to the line in three decimals: 1.2345 becomes 1.235 and 1.1111 becomes
    // 1.111.
    EXPECT_DOUBLE_EQ(v("PRECO_CUSTO"), 1.235);
    EXPECT_DOUBLE_EQ(v("CUSTO_MEDIO"), 1.111);
    // The rates come from the service's fiscal classification and apply to the line total of
    // 10.00: 10, 5 and 2 % give 1.00, 0.50 and 0.20.
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_IMPOSTO_NACIONAL"), 10.0);
    EXPECT_DOUBLE_EQ(v("VALOR_IMPOSTO_NACIONAL"), 1.0);
    EXPECT_DOUBLE_EQ(v("VALOR_IMPOSTO_ESTADUAL"), 0.5);
    EXPECT_DOUBLE_EQ(v("VALOR_IMPOSTO_MUNICIPAL"), 0.2);
    s().append();
    digita("PERCENTUAL_DESCONTO", QStringLiteral("0"));
    digita("SERVICO", QStringLiteral("51"));
    digita("QUANTIDADE", QStringLiteral("2"));
    EXPECT_EQ(posta(), QStringList());
    struct Esperado {
        double total, iss, nacional, estadual, municipal;
    };
    // Compares the header with the expected sums. The ISS base must equal the service total, and
    // the import burden stays 0 throughout.
    const auto confere = [&](const Esperado& e) {
        EXPECT_DOUBLE_EQ(h("TOTAL_SERVICO"), e.total);
        EXPECT_DOUBLE_EQ(h("BASE_ISS"), e.total);
        EXPECT_DOUBLE_EQ(h("VALOR_ISS"), e.iss);
        EXPECT_DOUBLE_EQ(h("VALOR_IMPOSTO_NACIONAL"), e.nacional);
        EXPECT_DOUBLE_EQ(h("VALOR_IMPOSTO_ESTADUAL"), e.estadual);
        EXPECT_DOUBLE_EQ(h("VALOR_IMPOSTO_MUNICIPAL"), e.municipal);
        EXPECT_DOUBLE_EQ(h("VALOR_IMPOSTO_IMPORTACAO"), 0.0);
    };
    // 10.00 + 19.98 is 29.98, and 5 % of it is 1.499, rounded to 1.50. The burden totals are those
    // of the first line, because service 51 has no classification.
    confere({29.98, 1.50, 1.0, 0.5, 0.2});
    EXPECT_DOUBLE_EQ(h("TOTAL_NOTA"), 29.98);
    // A line whose service is unknown never stays.
    s().append();
    // A description alone places no service. The post then reports nothing, yet the record count
    // stays at 2.
    digita("DESCRICAO_SERVICO", QStringLiteral("avulso"));
    EXPECT_EQ(posta(), QStringList());
    EXPECT_EQ(s().recordCount(), 2);
    // Deleting: the first line, then the only one left.
    s().first();
    s().deleteRecord();
    // What is left is service 51: 5 % of 19.98 is 0.999, rounded to 1.00, and the burden totals
    // fall to zero with the line that carried them.
    confere({19.98, 1.0, 0, 0, 0});
    s().append();
    // The remaining line has SEQ 2, so a number taken from the count would be 2 again and collide
    // with it.
    EXPECT_EQ(s().fieldByName("SEQ").asInteger(), 3);  // after the highest, not the count
    s().cancel();
    s().first();
    s().deleteRecord();
    // With no line left to add up, the header must be written with zeros rather than keep the sums
    // of the last line.
    confere({0, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(h("TOTAL_NOTA"), 0.0);
    s().append();
    EXPECT_EQ(s().fieldByName("SEQ").asInteger(), 1);
    s().cancel();
}

// Types a cell's text and Enter into whatever the grid has open.
void digitaCelula(const QString& texto) {
    for (const QChar c : texto) {
        // The focus widget is asked for again at each key because typing can open a cell editor
        // that takes the focus. The text must fit Latin-1. An empty text sends Enter alone, which
        // moves on without typing.
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

TEST_F(ServicosNotaTest, TheGridKeysTypeALineAndLeaveForTheCarrierOnAnEmptyOne) {
    executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)");
    // The customer and the header fields are filled in so that the services tab opens without a
    // message, which is checked right after entering it.
    executa("UPDATE CAD_PESSOA SET TIPO_CLIENTE = '2', CNPJ_CPF = '529.982.247-25', ENDERECO = 'RUA UM', "
            "NUMERO_ENDERECO = '10', BAIRRO = 'CENTRO', CIDADE = 10, PAIS = 1058, ESTADO = 'SP' WHERE CADASTRO = 1");
    empresa("VENDEDOR_PADRAO_NFE = NULL");
    novaNota();
    // Read once, so issue and departure dates agree even if midnight passes during the test.
    const QDate hoje = QDate::currentDate();
    for (const auto& [c, valor] : std::initializer_list<std::pair<const char*, db::Value>>{
             {"CLIENTE", db::Value(1)}, {"NOME_CLIENTE", db::Value(QStringLiteral("CLIENTE SP"))},
             {"ESTADO_CLIENTE", db::Value(QStringLiteral("SP"))}, {"EMISSAO", db::Value(hoje)},
             {"DATA_SAIDA", db::Value(hoje)}, {"NATUREZA_OPERACAO_01", db::Value(QStringLiteral("5102"))},
             {"VENDEDOR", db::Value(1)}, {"NOME_VENDEDOR", db::Value(QStringLiteral("CLIENTE SP"))},
             {"MODALIDADE_FRETE", db::Value(0)}, {"INSTRUCAO_COBRANCA", db::Value(1)},
             {"INDICADOR_FORMA_PAGAMENTO", db::Value(0)}, {"CENTRO_CUSTO", db::Value(1)},
             {"PLANO_CONTAS", db::Value(QStringLiteral("1.01"))}}) {
        n().fieldByName(c).setValue(valor);
    }
    QTableView* g = j->tabela(Tfrmmov_nota_fiscal_venda::GradeServicos);
    // Column positions used below: 0 code, 1 description, 2 unit, 3 quantity, 4 price, 5 total.
    const auto coluna = [&] { return g->currentIndex().column(); };
    // Enters the grid as the clerk would, by tab page and keyboard focus. Entering opens a new
    // line, and the events are processed so that it is there before the first key.
    const auto entra = [&] {
        QApplication::setActiveWindow(j.get());
        j->selecionaAba(Tfrmmov_nota_fiscal_venda::Aba::Servicos);
        g->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    };
    entra();
    EXPECT_EQ(mensagens(), QStringList());
    // An ASSERT because the typing that follows makes no sense without an open line.
    ASSERT_EQ(s().state(), Estado::Insert);
    EXPECT_EQ(coluna(), 0);
    digitaCelula(QStringLiteral("50"));
    EXPECT_EQ(coluna(), 1);
    digitaCelula(QString());
    EXPECT_EQ(coluna(), 3);  // the unit is never typed
    digitaCelula(QStringLiteral("2"));
    EXPECT_EQ(coluna(), 4);
    digitaCelula(QStringLiteral("5.5"));  // "." is the decimal comma here
    EXPECT_DOUBLE_EQ(v("VALOR"), 5.5);
    EXPECT_EQ(coluna(), 5);
    digitaCelula(QString());  // past the total: posted, a new line
    EXPECT_EQ(mensagens(), QStringList());
    // The line just opened is not counted until it is posted.
    EXPECT_EQ(s().recordCount(), 1);
    EXPECT_EQ(s().state(), Estado::Insert);
    EXPECT_EQ(coluna(), 0);
    EXPECT_DOUBLE_EQ(h("TOTAL_SERVICO"), 11.0);
    // Enter on the quantity of an empty last line: on to the carrier.
    digitaCelula(QString());
    // The empty line is walked from column 0 over 1 to 3, and the third Enter leaves the grid. The
    // untouched line is dropped, hence Browse and one record.
    digitaCelula(QString());
    EXPECT_EQ(coluna(), 3);
    digitaCelula(QString());
    EXPECT_EQ(j->abas()->currentWidget(), j->pagina(Tfrmmov_nota_fiscal_venda::Aba::Transportadora));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("edttransportadora"));
    EXPECT_EQ(s().state(), Estado::Browse);
    EXPECT_EQ(s().recordCount(), 1);
    // Delete answered "Não" keeps the line and still starts a new one.
    entra();
    // Moving to the posted row abandons the empty line that entra opened, so Delete acts on the
    // stored service.
    g->setCurrentIndex(g->model()->index(0, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(s().recordCount(), 1);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: Desejas Realmente Excluir o Serviço MANUTENCAO da Nota Fiscal ?")});
    EXPECT_EQ(s().recordCount(), 1);
    EXPECT_EQ(s().state(), Estado::Insert);
    // "Sim" takes it, and a new line is open all the same.
    s().cancel();
    g->setCurrentIndex(g->model()->index(0, 1));
    // Replaces the whole answer queue, so this one "Sim" belongs to the delete question.
    messages().answers = {true};
    QTest::keyClick(g, Qt::Key_Delete);
    mensagens();
    EXPECT_EQ(s().recordCount(), 0);
    ASSERT_EQ(s().state(), Estado::Insert);
    // On that line the left arrow goes back from the quantity to the code, where F4 looks a
    // service up and F3 opens the product registration.
    g->setCurrentIndex(g->model()->index(g->currentIndex().row(), 3));
    QTest::keyClick(g, Qt::Key_Left);
    EXPECT_EQ(coluna(), 0);
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 51);
        comJanelas([&] { QTest::keyClick(g, Qt::Key_F4); });
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(s().fieldByName("SERVICO").asInteger(), 51);
    }
    {
        // On a new product, not on the lookup a flag left by the menu asks for.
        QStringList abertas;
        // The factory records the globals as they are when the screen is created. It holds a
        // reference to the local list, so it is unregistered before the block ends.
        registerScreen(QStringLiteral("frmcad_produto"), [&abertas](QWidget* pai) -> std::unique_ptr<QDialog> {
            abertas << QStringLiteral("%1 %2").arg(produto_selecionado).arg(mostra_botao_novo_consulta);
            auto janela = std::make_unique<QDialog>(pai);
            // Closes the dialog as soon as an event loop runs, so a modal call returns instead of
            // hanging the test.
            QTimer::singleShot(0, janela.get(), &QDialog::reject);
            return janela;
        });
        // Set to true on purpose: the expected "0 0" shows that F3 clears both the selected
        // product and this flag before opening the screen. It is then reset so that it does not
        // outlive the test.
        mostra_botao_novo_consulta = true;
        comJanelas([&] { QTest::keyClick(g, Qt::Key_F3); });
        mostra_botao_novo_consulta = false;
        unregisterScreen(QStringLiteral("frmcad_produto"));
        EXPECT_EQ(abertas, QStringList{QStringLiteral("0 0")});
    }
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace servicos_nota_janela
}  // namespace zx::test
