// A product placed in a line of the sales invoice window: by code, by each barcode kind (the
// packaging dialog included), by reference and by the product-code fallback; the stock and
// NCM gates, the CFOP, the price precedence, the rates and the fiscal observations; the line's
// nature cell and the grid's tax columns; and the packaging dialog on its own.
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/ui/formato.h"
#include "platform/ui/modelo_grade.h"
#include "sales/fixture_nota_venda.h"
#include "sales/natureza_item_nota.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "sales/unidade_conversao.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <cstring>
#include <QDate>
#include <QLineEdit>
#include <QTableView>

namespace zx::test {
namespace itens_produto_nota {

// Seeds companies, products, barcodes and natures, opens the real invoice window and checks what a
// line holds after text is put into one of its cells. A test first fixes the company settings and
// the header, then calls novaLinha, then uses setText on a field, which sets off the lookup under
// test; setValue is used to prepare state. The window reads process-wide globals and hooks, so
// SetUp sets them and TearDown puts them back. mensagens() returns the messages gathered so far
// and empties the list, so each call covers what happened since the previous one.
class ItensProdutoNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        // These globals outlive a test, so they are set here as well as cleared in TearDown; a
        // number or document model left from elsewhere would otherwise be seen by the window.
        numero_documento = 0;
        modelo_documento_fiscal = QStringLiteral("NFe");
        // The password window is reached through this hook. The stock test expects
        // frmsenha_prevencao to open, so the real dialog is connected here.
        mostra_senha_prevencao = executa_senha_prevencao;
        // In these company flags '2' is yes and '1' is no. The base setup is an NF-e company with
        // the stock check off; tests that need another setting call empresa again.
        empresa("UTILIZA_NFE = '2', TIPO_CODIGO_BARRAS = 'Nenhum', VERIFICA_ESTOQUE_PRODUTO_VENDA = '1'");
        // Customer 1 is the one abreNota puts on the header. The city ties its record to SP, in
        // agreement with the ESTADO_CLIENTE written there.
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)");
        executa("UPDATE CAD_PESSOA SET CIDADE = 10 WHERE CADASTRO = 1");
        // Products 7 and 8 point to observations 1 and 2 through OBSERVACAO_LANCAMENTO_FISCAL;
        // products 9 and 10 point to none.
        executa("INSERT INTO CAD_OBSERVACAO_FISCAL (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'OBS PARAFUSO')");
        executa("INSERT INTO CAD_OBSERVACAO_FISCAL (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'OBS AGUA')");
        // An entry nature, the CFOP_ENTRADA of product 8.
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO_NOTA_FISCAL, USA_NOTA_FISCAL_REFERENCIADA, "
                "USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, "
                "INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA) VALUES (1, '1102', 'COMPRA', '1', '1', '1', '2', '000', '2', "
                "'1', '1')");
        // Each product isolates one rule. Product 7 has a dated promotion (10 down to 8) and no
        // CFOP, product 8 has both CFOPs, product 9 carries the size and colour barcodes. All four
        // have zero stock, but product 10 alone has CONTROLA_ESTOQUE '2', so it is the one that
        // trips the stock gate.
        const char* produtos[] = {
            "(7, 'PARAFUSO', 'UN', 'REF-7', 10, 6, 8, '2024-03-01', '2024-03-10', NULL, NULL, 1, 'ACO INOX', '1', 0)",
            "(8, 'AGUA', 'UN', 'AG-8', 2.5, 1, 0, NULL, NULL, '5405', '1102', 2, NULL, '1', 0)",
            "(9, 'CAMISA', 'UN', 'CAM', 20, 12, 0, NULL, NULL, NULL, NULL, NULL, NULL, '1', 0)",
            "(10, 'SEM ESTOQUE', 'UN', 'SE-10', 5, 3, 0, NULL, NULL, NULL, NULL, NULL, NULL, '2', 0)",
        };
        // The rows are written with their parentheses for readability. Skipping the first
        // character and taking two fewer than the length strips both, so the five columns shared
        // by every product can be added before the list is closed. A row written without
        // parentheses would lose its first and last characters.
        for (const char* p : produtos) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, PRECO_VENDA, "
                                "PRECO_CUSTO, PRECO_PROMOCAO, DATA_INICIAL_PRECO_PROMOCAO, DATA_FINAL_PRECO_PROMOCAO, "
                                "CFOP_SAIDA, CFOP_ENTRADA, OBSERVACAO_LANCAMENTO_FISCAL, ESPECIFICACAO_TECNICA, "
                                "CONTROLA_ESTOQUE, ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
                                "CLASSIFICACAO_FISCAL, TRIBUTO_ICMS, ALIQUOTA_ICMS) VALUES (1, ") +
                    std::string(p + 1, std::strlen(p) - 2) + ", '1', '1', '61091000', '000', 18)");
        }
        // Product 8 has a unit barcode and a box of 12, so the same product can be reached with
        // and without the packaging dialog. For product 9 the first grade row has its own price,
        // 15, and the second has NULL, which must fall back to the product's 20. SEQ 1 is the row
        // the tests expect as a product's first barcode.
        const char* codigos[] = {
            "7, 1, '0000012345670', 'UN', 1, NULL, NULL, NULL, NULL",
            "8, 1, '7890000000017', 'UN', 1, NULL, NULL, NULL, NULL",
            "8, 2, '17890000000014', 'CX', 12, NULL, NULL, NULL, NULL",
            "9, 1, 'GR-P-AZUL', 'UN', 1, 'CAM-P', 'P', 'AZUL', 15",
            "9, 2, 'GR-M-AZUL', 'UN', 1, 'CAM-M', 'M', 'AZUL', NULL",
            "9, 3, 'SN-ABC1', 'UN', 1, NULL, NULL, NULL, NULL",
        };
        for (const char* c : codigos) {
            executa(std::string("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, UNIDADE, "
                                "UNIDADE_CONVERSAO, REFERENCIA, TAMANHO, COR, PRECO_VENDA) VALUES (1, ") +
                    c + ")");
        }
        // A nature that sells at cost.
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO_NOTA_FISCAL, USA_NOTA_FISCAL_REFERENCIADA, "
                "USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, "
                "INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA) VALUES (1, '5910', 'BONIFICACAO', '1', '2', '1', '2', '000', '2', "
                "'1', '1')");
        executa("UPDATE CAD_NATUREZA_OPERACAO SET DESCRICAO_NOTA_FISCAL = 'VENDA' WHERE CADASTRO = '5102'");
    }
    void TearDown() override {
        // The price test replaces relogio with a fixed date, so the real clock is restored here
        // along with the other globals; otherwise later tests in the same process would run in
        // March 2024.
        mostra_senha_prevencao = nullptr;
        relogio = [] { return QDateTime::currentDateTime(); };
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }

    // A new NF-e for the customer in SP under nature 5102, shown and being typed.
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> abreNota() {
        auto j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        // The header is written field by field to give every test the same start: '1' in
        // NOTA_FISCAL_ENTRADA is an exit invoice and '1' in NOTA_VENDA_CONSUMIDOR_FINAL is not a
        // final consumer. Tests then change just the field they are about.
        db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
        c.fieldByName("CLIENTE").setValue(1);
        c.fieldByName("ESTADO_CLIENTE").setValue(QStringLiteral("SP"));
        c.fieldByName("NATUREZA_OPERACAO_01").setValue(QStringLiteral("5102"));
        c.fieldByName("NOTA_FISCAL_ENTRADA").setValue(QStringLiteral("1"));
        c.fieldByName("NOTA_VENDA_CONSUMIDOR_FINAL").setValue(QStringLiteral("1"));
        c.fieldByName("FINALIDADE_EMISSAO_NFE").setValue(QStringLiteral("Normal"));
        // Empties the list, so anything said while the window opened or the header was filled does
        // not show up in a test's expected messages.
        mensagens();
        // The caller owns the window. References taken from nota() belong to it and must not be
        // used after the pointer goes out of scope.
        return j;
    }
    // A fresh line as the grid starts it: the header's first nature, conversion 1.
    static db::ClientDataSet& novaLinha(Tfrmmov_nota_fiscal_venda& j) {
        db::ClientDataSet& it = j.nota().cdsit_nota_venda_produto;
        // A line still being typed is cancelled, not saved. A test that wants to keep a line has
        // to post it before asking for the next one, as poe does in the observations test.
        if (it.state() != db::ClientDataSet::State::Browse) {
            it.cancel();
        }
        it.append();
        it.fieldByName("SEQ").setValue(it.recordCount() + 1);
        // A neutral factor. It is still 1 after the packaging dialog is left with Esc, while a
        // confirmed box of 12 changes it to 12.
        it.fieldByName("CONVERSAO").setValue(1.0);
        // The nature is copied at this moment, so a test that wants another one must change the
        // header before calling novaLinha. This copy is what remains when the product has no CFOP
        // of its own.
        it.fieldByName("NATUREZA_OPERACAO").setValue(
            j.nota().cdsnota_fiscal_venda.fieldByName("NATUREZA_OPERACAO_01").value());
        return it;
    }
    static QString t(db::ClientDataSet& it, const char* c) { return it.fieldByName(c).asString(); }
    static double n(db::ClientDataSet& it, const char* c) { return it.fieldByName(c).asFloat(); }
};

// The packaging dialog, answered by a script.
std::function<void(Driver&)> caixas(const QString& quantidade, QString* valorVisto = nullptr) {
    // The quantity is captured by value because the script runs later, once the dialog is open.
    // valorVisto is kept as a plain pointer, so the caller's string must still exist at that time.
    return [quantidade, valorVisto](Driver& d) {
        // Read before anything is typed, so it is the price the dialog opened with.
        if (valorVisto) {
            *valorVisto = d.texto(QStringLiteral("edtvalor"));
        }
        d.digita(QStringLiteral("edtquantidade"), quantidade);
        d.clica(QStringLiteral("btnok"));
    };
}

// Follows a single line through a found code, an unknown code and a text that is no number. The
// three end differently: filled, cleared without a message, and left as it was with a message.
TEST_F(ItensProdutoNotaTest, AProductCodePlacesTheProductAndAnUnknownOneClearsTheLineKeepingItsCfop) {
    auto j = abreNota();
    db::ClientDataSet& it = novaLinha(*j);
    // Leading zeros do not matter: "007" is stored as 7.
    it.fieldByName("PRODUTO").setText(QStringLiteral("007"));
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 7);
    EXPECT_EQ(t(it, "DESCRICAO_PRODUTO"), QStringLiteral("PARAFUSO"));
    EXPECT_EQ(t(it, "UNIDADE_PRODUTO"), QStringLiteral("UN"));
    EXPECT_EQ(t(it, "REFERENCIA"), QStringLiteral("REF-7"));
    EXPECT_EQ(t(it, "CODIGO_BARRA"), QStringLiteral("0000012345670"));  // its first barcode
    EXPECT_EQ(t(it, "CLASSIFICACAO_FISCAL"), QStringLiteral("61091000"));
    EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QStringLiteral("5102"));  // no CFOP of its own: the header's
    EXPECT_EQ(n(it, "QUANTIDADE"), 1);
    // Quantity starts at 1, so the total equals the price of 10, and 18% of that base gives the
    // ICMS of 1.8 checked below.
    EXPECT_EQ(n(it, "VALOR"), 10);
    EXPECT_EQ(n(it, "TOTAL"), 10);
    EXPECT_EQ(n(it, "ALIQUOTA_ICMS"), 18);
    // The tax chain ran at once: base and value of the ICMS.
    EXPECT_EQ(n(it, "BASE_ICMS"), 10);
    EXPECT_EQ(n(it, "VALOR_ICMS"), 1.8);
    EXPECT_EQ(mensagens(), QStringList());

    // An unknown code is not an error for the user: the product data and amounts go, no message
    // appears, and the nature stays so that another code can be typed on the same line.
    it.fieldByName("PRODUTO").setText(QStringLiteral("999"));
    EXPECT_TRUE(it.fieldByName("PRODUTO").isNull());
    for (const char* c : {"DESCRICAO_PRODUTO", "REFERENCIA", "CODIGO_BARRA", "UNIDADE_PRODUTO"}) {
        EXPECT_EQ(t(it, c), QString()) << c;
    }
    for (const char* c : {"QUANTIDADE", "VALOR", "TOTAL", "ALIQUOTA_ICMS"}) {
        EXPECT_EQ(n(it, c), 0) << c;
    }
    EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QStringLiteral("5102"));
    EXPECT_EQ(mensagens(), QStringList());

    // Letters are no code: the line keeps what it had.
    it.fieldByName("PRODUTO").setText(QStringLiteral("8"));
    // The text is refused as a number before any lookup takes place, which is why product 8
    // survives here while the unknown 999 above cleared the line.
    it.fieldByName("PRODUTO").setText(QStringLiteral("8a"));
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 8);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: '8a' não é um número válido. Verifique...")});
}

TEST_F(ItensProdutoNotaTest, TheCfopComesFromTheProductByTheInvoiceDirection) {
    struct Caso {
        const char* entrada;  // NOTA_FISCAL_ENTRADA
        const char* produto;
        const char* cfop;
    };
    // Product 8 has both CFOPs, so swapping the direction alone must change the result from 5405
    // to 1102. Product 7 has neither and shows the fallback.
    const Caso casos[] = {
        {"1", "8", "5405"},  // exit invoice: CFOP_SAIDA
        {"2", "8", "1102"},  // entry invoice: CFOP_ENTRADA
        {"1", "7", "5102"},  // neither: the header's first nature
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.entrada) + " " + c.produto);
        auto j = abreNota();
        // The direction must be on the header before the product is typed, because the CFOP is
        // chosen during that entry.
        j->nota().cdsnota_fiscal_venda.fieldByName("NOTA_FISCAL_ENTRADA").setValue(QString::fromLatin1(c.entrada));
        db::ClientDataSet& it = novaLinha(*j);
        it.fieldByName("PRODUTO").setText(QString::fromLatin1(c.produto));
        EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QString::fromLatin1(c.cfop));
        // Closes the window before the next case opens its own; the call after it discards
        // whatever closing may have said.
        j->reject();
        mensagens();
    }
}

TEST_F(ItensProdutoNotaTest, EachBarcodeKindFindsItsRow) {
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* digitado;
        int produto;  // 0: the line is cleared
        const char* codigo_barra;
        const char* referencia;
        const char* tamanho;
        double valor;
    };
    // For plain barcodes the typed text is padded with zeros to 13 digits, so "12345670" gets five
    // zeros and matches 0000012345670. When no barcode matches, the text is tried as a product
    // code, which is how "7" finds product 7. The serial kind has the same fallback, but the grade
    // kind does not: there "7" clears the line.
    const Caso casos[] = {
        {"EAN-8 padded to 13", "Simples", "12345670", 7, "0000012345670", "REF-7", "", 10},
        {"short code: the product, with its first barcode", "Simples", "7", 7, "0000012345670", "REF-7", "", 10},
        {"unknown 13 digits: cleared", "Simples", "7899999999999", 0, "", "", "", 0},
        {"plain unit barcode", "Simples", "7890000000017", 8, "7890000000017", "AG-8", "", 2.5},
        {"serial in lower case", "Nº Série", "sn-abc1", 9, "SN-ABC1", "CAM", "", 20},
        {"serial not found: the product code", "Nº Série", "8", 8, "7890000000017", "AG-8", "", 2.5},
        {"grade with its own price", "Grade", "GR-P-AZUL", 9, "GR-P-AZUL", "CAM-P", "P", 15},
        {"grade with the product's price", "Grade", "GR-M-AZUL", 9, "GR-M-AZUL", "CAM-M", "M", 20},
        {"grade not found: cleared", "Grade", "7", 0, "", "", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(std::string("TIPO_CODIGO_BARRAS = '") + c.tipo + "'");
        auto j = abreNota();
        db::ClientDataSet& it = novaLinha(*j);
        // A marker value. If "X" is still there afterwards, the lookup did not touch the size; an
        // empty field could not show the difference between untouched and cleared.
        it.fieldByName("TAMANHO").setValue(QStringLiteral("X"));
        it.fieldByName("CODIGO_BARRA").setText(QString::fromUtf8(c.digitado));
        EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), c.produto);
        EXPECT_EQ(t(it, "CODIGO_BARRA"), QString::fromLatin1(c.codigo_barra));
        EXPECT_EQ(t(it, "REFERENCIA"), QString::fromLatin1(c.referencia));
        EXPECT_EQ(n(it, "VALOR"), c.valor);
        // A found product starts with quantity 1, and a cleared line goes back to 0.
        EXPECT_EQ(n(it, "QUANTIDADE"), c.produto ? 1 : 0);
        // Only the grade writes size and colour (and its clearing empties them).
        EXPECT_EQ(t(it, "TAMANHO"), std::string(c.tipo) == "Grade" ? QString::fromLatin1(c.tamanho) : QStringLiteral("X"));
        EXPECT_EQ(mensagens(), QStringList());
        j->reject();
        mensagens();
    }
}

// Uses the box barcode twice, confirmed and then abandoned, and finally the unit barcode of the
// same product, to show what depends on the dialog being confirmed.
TEST_F(ItensProdutoNotaTest, ABoxBarcodeAsksHowManyBoxesAndEscKeepsTheProductWithoutQuantity) {
    empresa("TIPO_CODIGO_BARRAS = 'Simples'");
    auto j = abreNota();
    db::ClientDataSet& it = novaLinha(*j);
    QString valorVisto;
    // comJanelas runs the action and lets the scripts answer the windows it opens, returning their
    // names. The entry has to be made inside it, because setText does not return until the dialog
    // is closed.
    const QStringList janelas =
        comJanelas([&] { it.fieldByName("CODIGO_BARRA").setText(QStringLiteral("17890000000014")); },
                   {caixas(QStringLiteral("3"), &valorVisto)});
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmmov_calcula_unidade_conversao_produto")});
    EXPECT_EQ(valorVisto, QStringLiteral("2,50"));  // the line's unit price
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 8);
    // Three boxes of 12 make 36 units, and 36 at 2.50 give the total of 90 below. The line counts
    // units, while CONVERSAO and UNIDADE_CONVERSAO remember the box.
    EXPECT_EQ(n(it, "QUANTIDADE"), 36);
    EXPECT_EQ(n(it, "CONVERSAO"), 12);
    EXPECT_EQ(t(it, "UNIDADE_CONVERSAO"), QStringLiteral("CX"));
    EXPECT_EQ(t(it, "CODIGO_BARRA"), QStringLiteral("17890000000014"));
    // The line keeps both codes: the box barcode that was typed and, as the taxable one, the
    // barcode of the single unit.
    EXPECT_EQ(t(it, "CODIGO_BARRA_TRIBUTAVEL"), QStringLiteral("7890000000017"));
    EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QStringLiteral("5405"));  // confirmed: the product's CFOP
    EXPECT_EQ(n(it, "TOTAL"), 90);
    // The current screen title is a global, so it must name the invoice again once the dialog has
    // gone.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());

    db::ClientDataSet& outra = novaLinha(*j);
    // Esc leaves the product placed but none of the dialog's results: quantity 0, factor still 1,
    // no taxable barcode and the header's nature.
    comJanelas([&] { outra.fieldByName("CODIGO_BARRA").setText(QStringLiteral("17890000000014")); },
               {[](Driver& d) { d.tecla(Qt::Key_Escape); }});
    EXPECT_EQ(outra.fieldByName("PRODUTO").asInteger(), 8);
    EXPECT_EQ(n(outra, "QUANTIDADE"), 0);
    EXPECT_EQ(n(outra, "CONVERSAO"), 1);
    EXPECT_EQ(t(outra, "CODIGO_BARRA_TRIBUTAVEL"), QString());
    EXPECT_EQ(t(outra, "NATUREZA_OPERACAO"), QStringLiteral("5102"));  // left without confirming: kept
    // A plain unit barcode keeps the line's CFOP too, and its taxes wait for the post.
    db::ClientDataSet& unidade = novaLinha(*j);
    unidade.fieldByName("CODIGO_BARRA").setText(QStringLiteral("7890000000017"));
    EXPECT_EQ(t(unidade, "NATUREZA_OPERACAO"), QStringLiteral("5102"));
    // Null and zero are both accepted, since the point is just that no base has been calculated
    // yet.
    EXPECT_TRUE(unidade.fieldByName("BASE_ICMS").isNull() || n(unidade, "BASE_ICMS") == 0);
    EXPECT_EQ(mensagens(), QStringList());
}

// With USA_REFERENCIA_COMPRA_VENDA at '2' the reference cell becomes a search key. The three
// entries cover a match, the fallback to the product code and a text that is neither.
TEST_F(ItensProdutoNotaTest, AReferenceInLowerCaseFindsTheProductAndOtherwiseTheCodeIsTried) {
    empresa("USA_REFERENCIA_COMPRA_VENDA = '2'");
    auto j = abreNota();
    db::ClientDataSet& it = novaLinha(*j);
    it.fieldByName("REFERENCIA").setText(QStringLiteral("ref-7"));
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 7);
    // The line takes the reference as registered, not as typed, so "ref-7" becomes "REF-7".
    EXPECT_EQ(t(it, "REFERENCIA"), QStringLiteral("REF-7"));
    EXPECT_EQ(t(it, "CODIGO_BARRA"), QStringLiteral("0000012345670"));
    EXPECT_TRUE(it.fieldByName("BASE_ICMS").isNull() || n(it, "BASE_ICMS") == 0);  // no tax chain here

    it.fieldByName("REFERENCIA").setText(QStringLiteral("8"));  // no such reference: product 8
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 8);
    EXPECT_EQ(t(it, "REFERENCIA"), QStringLiteral("AG-8"));

    // Neither a reference nor a number. The line is cleared silently, without the invalid number
    // message that the PRODUTO cell gives for letters.
    it.fieldByName("REFERENCIA").setText(QStringLiteral("xyz"));
    EXPECT_TRUE(it.fieldByName("PRODUTO").isNull());
    EXPECT_EQ(t(it, "REFERENCIA"), QString());
    EXPECT_EQ(n(it, "VALOR"), 0);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(ItensProdutoNotaTest, TheStockGateAsksAndAPasswordMayBeNeededAndARefusedBarcodeTriesTheCode) {
    const QString pergunta = QStringLiteral(
        "Confirmação: O Produto SEM ESTOQUE Encontra-se com o Estoque Insuficiente.\rDesejas Incluir o Produto na Venda ?");
    empresa("VERIFICA_ESTOQUE_PRODUTO_VENDA = '2', USA_SENHA_VENDA_SEM_ESTOQUE = '2'");
    auto j = abreNota();
    db::ClientDataSet& it = novaLinha(*j);
    // The answer must be queued before the entry, because the question is asked while setText is
    // running.
    messages().answers = {false};
    // A no ends the matter: the line has no product and the password is not asked for, although
    // the company requires one.
    it.fieldByName("PRODUTO").setText(QStringLiteral("10"));
    EXPECT_TRUE(it.fieldByName("PRODUTO").isNull());
    EXPECT_EQ(mensagens(), QStringList{pergunta});

    messages().answers = {true};
    // A yes is not enough when USA_SENHA_VENDA_SEM_ESTOQUE is '2'. The product is placed after the
    // password window has also been confirmed.
    const QStringList janelas = comJanelas([&] { it.fieldByName("PRODUTO").setText(QStringLiteral("10")); },
                                           {[](Driver& d) {
                                               d.digita(QStringLiteral("edtsenha"), QStringLiteral("Modelo-de-Teste-1"));
                                               d.clica(QStringLiteral("btnok"));
                                           }});
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmsenha_prevencao")});
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 10);
    EXPECT_EQ(mensagens(), QStringList{pergunta});

    // Under plain barcodes a refused product's short barcode is tried as a product code next.
    empresa("TIPO_CODIGO_BARRAS = 'Simples', VERIFICA_ESTOQUE_PRODUTO_VENDA = '2', USA_SENHA_VENDA_SEM_ESTOQUE = '1'");
    // Gives product 10 the barcode that "7" becomes when padded to 13 digits. The same typed text
    // now matches product 10 as a barcode and product 7 as a code, so the refusal of the first
    // leads to the second.
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, UNIDADE, UNIDADE_CONVERSAO) "
            "VALUES (1, 10, 1, '0000000000007', 'UN', 1)");
    db::ClientDataSet& outra = novaLinha(*j);
    messages().answers = {false};
    outra.fieldByName("CODIGO_BARRA").setText(QStringLiteral("7"));
    EXPECT_EQ(outra.fieldByName("PRODUTO").asInteger(), 7);
    EXPECT_EQ(t(outra, "DESCRICAO_PRODUTO"), QStringLiteral("PARAFUSO"));
    // One question, not two: product 7 also has zero stock, but its CONTROLA_ESTOQUE is '1', so
    // the gate lets it through.
    EXPECT_EQ(mensagens(), QStringList{pergunta});
}

TEST_F(ItensProdutoNotaTest, AProductWithoutNcmIsRefusedOnAnNfeCompany) {
    auto j = abreNota();
    db::ClientDataSet& it = novaLinha(*j);
    // Filled beforehand to show that a refusal empties the complement too, not just the fields the
    // lookup would have written.
    it.fieldByName("COMPLEMENTO").setValue(QStringLiteral("ANTES"));
    // Product 4 is not one of the rows added in SetUp, which all carry the NCM 61091000.
    it.fieldByName("PRODUTO").setText(QStringLiteral("4"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: O Produto SEM SITUACAO\rNão Possui o Código NCM cadastrado. Verifique...")});
    EXPECT_TRUE(it.fieldByName("PRODUTO").isNull());
    EXPECT_EQ(t(it, "DESCRICAO_PRODUTO"), QString());
    EXPECT_EQ(t(it, "CLASSIFICACAO_FISCAL"), QString());
    EXPECT_EQ(t(it, "COMPLEMENTO"), QString());
    // A paper-invoice company takes it.
    empresa("UTILIZA_NFE = '1'");
    it.fieldByName("PRODUTO").setText(QStringLiteral("4"));
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 4);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(ItensProdutoNotaTest, ThePriceFollowsTheTableThePromotionDatesAndACostNature) {
    // Table 3 lists product 8 at 2.20, below its own 2.50, so the two sources can be told apart.
    // Product 7 is left out on purpose to raise the question about a missing price.
    executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, DESCRICAO, EMISSAO) VALUES (1, 3, 'ATACADO', '2024-01-01')");
    executa("INSERT INTO MOV_IT_TABELA_PRECO_VENDA (EMPRESA, NUMERO, PRODUTO, PRECO_VENDA) VALUES (1, 3, 8, 2.2)");
    const QString validade = QStringLiteral("Utiliza o Preço de Promoção com Data de Validade");
    struct Caso {
        const char* nome;
        const char* empresa;
        int tabela;
        QDate hoje;
        const char* natureza;
        const char* produto;
        int resposta;  // -1 no question
        double valor;
    };
    // The cases hold c_str() pointers into these two strings, so both must stay alive and
    // unchanged while the loop runs.
    const std::string dated = "UTILIZA_TABELA_PRECO_VENDA = '1', PERMITE_VENDER_PRECO_PROMOCAO = '2', "
                              "TIPO_TABELA_PRECO_PROMOCAO = '" + validade.toStdString() + "'";
    const std::string tabela = "UTILIZA_TABELA_PRECO_VENDA = '2', PERMITE_VENDER_PRECO_PROMOCAO = '1'";
    // The promotion runs from 1 to 10 March and includes its last day: 8 on the 10th, 10 on the
    // 11th. Answering no to a missing table price places the product at 0, and yes takes its own
    // price of 10. The cost nature gives 6 without a question even though product 7 is missing
    // from the table, so cost comes before the table.
    const Caso casos[] = {
        {"in the table", tabela.c_str(), 3, QDate(2024, 3, 5), "5102", "8", -1, 2.2},
        {"missing from the table, no", tabela.c_str(), 3, QDate(2024, 3, 5), "5102", "7", 0, 0},
        {"missing from the table, yes", tabela.c_str(), 3, QDate(2024, 3, 5), "5102", "7", 1, 10},
        {"last day of the promotion", dated.c_str(), 0, QDate(2024, 3, 10), "5102", "7", -1, 8},
        {"the day after", dated.c_str(), 0, QDate(2024, 3, 11), "5102", "7", -1, 10},
        {"a nature that sells at cost", tabela.c_str(), 3, QDate(2024, 3, 5), "5910", "7", -1, 6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(c.empresa);
        // Copied so that the clock holds its own date. relogio stays in place until TearDown, when
        // the array of cases no longer exists.
        const QDate hoje = c.hoje;
        relogio = [hoje] { return QDateTime(hoje, QTime(10, 0)); };
        auto j = abreNota();
        db::ClientDataSet& nota = j->nota().cdsnota_fiscal_venda;
        nota.fieldByName("TABELA_PRECO_VENDA").setValue(c.tabela);
        // Must come before novaLinha, which copies this nature to the line; the cost rule would
        // otherwise see 5102.
        nota.fieldByName("NATUREZA_OPERACAO_01").setValue(QString::fromLatin1(c.natureza));
        db::ClientDataSet& it = novaLinha(*j);
        if (c.resposta >= 0) {
            messages().answers = {c.resposta == 1};
        }
        it.fieldByName("PRODUTO").setText(QString::fromLatin1(c.produto));
        EXPECT_EQ(n(it, "VALOR"), c.valor);
        EXPECT_EQ(n(it, "TOTAL"), c.valor);
        EXPECT_GT(it.fieldByName("PRODUTO").asInteger(), 0);  // placed whatever the price
        EXPECT_EQ(mensagens().size(), c.resposta >= 0 ? 1 : 0);
        j->reject();
        mensagens();
    }
}

TEST_F(ItensProdutoNotaTest, TheInterstateRateReplacesTheIcmsRateAndAReturnSwapsStatesForTheIcmsRuleOnly) {
    auto j = abreNota();
    db::ClientDataSet& nota = j->nota().cdsnota_fiscal_venda;
    // A final consumer in BA: the interstate rate (7) stands for the ICMS rate.
    nota.fieldByName("CLIENTE").setValue(2);
    nota.fieldByName("ESTADO_CLIENTE").setValue(QStringLiteral("BA"));
    nota.fieldByName("NOTA_VENDA_CONSUMIDOR_FINAL").setValue(QStringLiteral("2"));
    db::ClientDataSet& it = novaLinha(*j);
    it.fieldByName("PRODUTO").setText(QStringLiteral("7"));
    EXPECT_EQ(n(it, "ALIQUOTA_INTERESTADUAL"), 7);
    EXPECT_EQ(n(it, "ALIQUOTA_ICMS"), 7);
    // Shows that the ICMS rule on its own would not give 7 here, so the 7 found on the line can
    // only have come from the interstate rate.
    EXPECT_NE(obtem_aliquota_icms_produto(QStringLiteral("5102"), QStringLiteral("2"), {}, {}, QStringLiteral("SP"),
                                          QStringLiteral("BA"), QStringLiteral("000"), 18),
              7);
    EXPECT_EQ(n(it, "ALIQUOTA_ICMS_DESTINO"), 19);
    EXPECT_EQ(n(it, "ALIQUOTA_FCP_DESTINO"), 2);

    // A return to a registered company in MG: the ICMS rule sees MG as origin, the others do not.
    nota.fieldByName("CLIENTE").setValue(3);
    nota.fieldByName("ESTADO_CLIENTE").setValue(QStringLiteral("MG"));
    nota.fieldByName("NOTA_VENDA_CONSUMIDOR_FINAL").setValue(QStringLiteral("1"));
    nota.fieldByName("CNPJ_CPF_CLIENTE").setValue(QStringLiteral("12.345.678/0001-95"));
    nota.fieldByName("IE_RG_CLIENTE").setValue(QStringLiteral("123456"));
    // Asks the same ICMS rule directly with the direction given, so the expected rates are not
    // written as fixed numbers.
    const auto icms = [](const char* origem, const char* destino) {
        return obtem_aliquota_icms_produto(QStringLiteral("5102"), QStringLiteral("1"), QStringLiteral("12.345.678/0001-95"),
                                           QStringLiteral("123456"), QString::fromLatin1(origem),
                                           QString::fromLatin1(destino), QStringLiteral("000"), 18);
    };
    // If both directions gave the same rate, the loop would pass whether or not the states were
    // swapped, so the test stops here in that case.
    ASSERT_NE(icms("SP", "MG"), icms("MG", "SP"));
    for (const char* finalidade : {"Normal", "Devolução"}) {
        SCOPED_TRACE(finalidade);
        const bool devolucao = std::string(finalidade) != "Normal";
        nota.fieldByName("FINALIDADE_EMISSAO_NFE").setValue(QString::fromUtf8(finalidade));
        // Typing the same product again on the same line works the rates out anew, now under the
        // purpose just written to the header.
        it.fieldByName("PRODUTO").setText(QStringLiteral("7"));
        EXPECT_EQ(n(it, "ALIQUOTA_ICMS"), devolucao ? icms("MG", "SP") : icms("SP", "MG"));
        // The expected value keeps SP as origin and MG as destination in both rounds, which proves
        // that a return does not swap the states for this rate.
        EXPECT_EQ(n(it, "ALIQUOTA_ICMS_DESTINO"),
                  obtem_aliquota_icms_destino(QStringLiteral("5102"), QStringLiteral("1"), QStringLiteral("61091000"),
                                              QStringLiteral("SP"), QStringLiteral("MG"), QStringLiteral("000"), 18));
    }
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(ItensProdutoNotaTest, FiscalObservationsAreAppendedToTheHeaderUnlessTheyAreAllItHolds) {
    auto j = abreNota();
    db::ClientDataSet& nota = j->nota().cdsnota_fiscal_venda;
    // Each line is posted because novaLinha cancels one still being typed. What is returned is the
    // header's text, which gathers the observations of all lines.
    const auto poe = [&](const char* produto) {
        db::ClientDataSet& it = novaLinha(*j);
        it.fieldByName("PRODUTO").setText(QString::fromLatin1(produto));
        it.post();
        return nota.fieldByName("OBSERVACAO_EXTRA").asString();
    };
    EXPECT_EQ(poe("7"), QStringLiteral("OBS PARAFUSO"));
    // The header holds exactly this observation, so it is not added a second time.
    EXPECT_EQ(poe("7"), QStringLiteral("OBS PARAFUSO"));
    EXPECT_EQ(poe("9"), QStringLiteral("OBS PARAFUSO"));  // no observation
    EXPECT_EQ(poe("8"), QStringLiteral("OBS PARAFUSO\rOBS AGUA"));
    // The comparison is with the whole text, not with its parts: once a second observation is
    // there, that of product 7 is appended again.
    EXPECT_EQ(poe("7"), QStringLiteral("OBS PARAFUSO\rOBS AGUA\rOBS PARAFUSO"));
    // The product's technical text goes to the complement only when the company asks for it.
    db::ClientDataSet& it = novaLinha(*j);
    it.fieldByName("PRODUTO").setText(QStringLiteral("7"));
    EXPECT_EQ(t(it, "COMPLEMENTO"), QString());
    empresa("USA_INFO_COMPLEMENTAR_PRODUTOS = '2'");
    // The company setting affects the next entry, so the product is typed again on the same line
    // to bring in its technical text.
    it.fieldByName("PRODUTO").setText(QStringLiteral("7"));
    EXPECT_EQ(t(it, "COMPLEMENTO"), QStringLiteral("ACO INOX"));
}

TEST_F(ItensProdutoNotaTest, TheNatureCellTakesAFittingNatureWithItsRatesAndEmptiesAnyOther) {
    auto j = abreNota();
    db::ClientDataSet& it = novaLinha(*j);
    // Without a product the cell and the ICMS and IPI rates are emptied.
    it.fieldByName("NATUREZA_OPERACAO").setText(QStringLiteral("5102"));
    EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QString());
    EXPECT_TRUE(it.fieldByName("ALIQUOTA_ICMS").isNull());
    EXPECT_EQ(mensagens(), QStringList());

    it.fieldByName("PRODUTO").setText(QStringLiteral("7"));
    // 5910 sells at cost, which for product 7 is 6, yet the price stays at 10: this cell renews
    // the rates and does not choose the price again.
    it.fieldByName("NATUREZA_OPERACAO").setText(QStringLiteral("5910"));
    EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QStringLiteral("5910"));
    EXPECT_EQ(n(it, "ALIQUOTA_ICMS"), 18);
    EXPECT_EQ(n(it, "VALOR"), 10);  // the amounts wait for the post
    EXPECT_EQ(mensagens(), QStringList());

    // An out-of-state nature for a customer in the company's state: told, then emptied.
    it.fieldByName("NATUREZA_OPERACAO").setText(QStringLiteral("6108"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: O Cliente CLIENTE SP está cadastrado no estado de SP.\rA Natureza de Operação "
                               "6108 somente é utilizada para Clientes que Residem Fora do Estado de SP")});
    EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QString());
    EXPECT_EQ(n(it, "ALIQUOTA_ICMS"), 0);
    // An unknown nature is emptied without a message, unlike 6108, which exists but does not suit
    // the customer's state.
    it.fieldByName("NATUREZA_OPERACAO").setText(QStringLiteral("9999"));
    EXPECT_EQ(t(it, "NATUREZA_OPERACAO"), QString());
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(ItensProdutoNotaTest, TheTaxColumnsShowForManualImportAndComplementaryInvoices) {
    executa("UPDATE CAD_NATUREZA_OPERACAO SET UTILIZA_IMPOSTO_MANUAL = '2' WHERE CADASTRO = '5910'");
    auto j = abreNota();
    db::ClientDataSet& nota = j->nota().cdsnota_fiscal_venda;
    QTableView* grade = j->tabela(Tfrmmov_nota_fiscal_venda::GradeProdutos);
    auto* modelo = qobject_cast<ui::ModeloGrade*>(grade->model());
    // The lambda below uses the model without checking it, so a failed cast has to end the test
    // here.
    ASSERT_NE(modelo, nullptr);
    // A field without a column counts as not visible, and the index is checked first so that -1 is
    // never passed to the grid.
    const auto visivel = [&](const char* campo) {
        const int c = modelo->colunaDoCampo(campo);
        return c >= 0 && !grade->isColumnHidden(c);
    };
    struct Caso {
        const char* natureza;
        const char* finalidade;
        bool impostos;
    };
    // Either condition is enough on its own: a nature with manual taxes on a normal invoice, or a
    // complementary invoice under an ordinary nature.
    const Caso casos[] = {{"5102", "Normal", false}, {"5910", "Normal", true}, {"5102", "Complementar", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.natureza) + " " + c.finalidade);
        nota.fieldByName("NATUREZA_OPERACAO_01").setValue(QString::fromLatin1(c.natureza));
        nota.fieldByName("FINALIDADE_EMISSAO_NFE").setValue(QString::fromLatin1(c.finalidade));
        // The columns are chosen from the header as it stands at this call, so both fields are
        // written first.
        ajusta_colunas_impostos_itens(*j);
        EXPECT_EQ(visivel("BASE_ICMS"), c.impostos);
        EXPECT_EQ(visivel("VALOR_ICMS"), c.impostos);
        // The rate column is not part of the switch and stays visible in all three cases.
        EXPECT_TRUE(visivel("ALIQUOTA_ICMS"));
    }
}

// Needs no invoice or fixture: the dialog takes its factor, price and units from globals and
// answers through confirmado and quantidade_item.
TEST(UnidadeConversaoDialogo, ConvertsTypedPackagesAndRefusesAnEmptyOrZeroQuantity) {
    struct Caso {
        double fator;
        double valor;
        const char* digitado;
        const char* convertida;
        const char* total;
    };
    // Worked through: 3 packages of 12 are 36 units, and at 2.50 that is 90. With a factor below
    // one, 3 packages of 0.5 are 1.5 units, and at 10 that is 15.
    const Caso casos[] = {{12, 2.5, "3", "36,000", "90,00"}, {0.5, 10, "3", "1,500", "15,00"}};
    for (const Caso& c : casos) {
        // These globals are the dialog's input and must be set before it is created and shown.
        fator_conversao_unidade = c.fator;
        valor_servico = c.valor;
        unidade_medida_conversao = QStringLiteral("CX");
        unidade_medida_produto = QStringLiteral("UN");
        Tfrmmov_calcula_unidade_conversao_produto dialogo;
        dialogo.show();
        QCoreApplication::processEvents();
        Driver d(&dialogo);
        EXPECT_EQ(d.texto(QStringLiteral("edtunidade_conversao")), QStringLiteral("CX"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), ui::formataNumero(c.valor, 2));
        // Both the comma and the letter are dropped while typing, so the field ends up with just
        // "3".
        d.digita(QStringLiteral("edtquantidade"), QStringLiteral("3,a"));  // whole packages only
        EXPECT_EQ(d.texto(QStringLiteral("edtquantidade")), QString::fromLatin1(c.digitado));
        // Called directly in place of moving the focus away; the converted quantity and the total
        // are read right after it.
        dialogo.edtquantidadeExit();
        EXPECT_EQ(d.texto(QStringLiteral("edtquantidade_convertida")), QString::fromLatin1(c.convertida));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QString::fromLatin1(c.total));
        d.clica(QStringLiteral("btnok"));
        EXPECT_TRUE(confirmado);
        EXPECT_EQ(quantidade_item, c.fator * 3);
    }
    // An empty field and a zero are refused with different messages, so each is tried in a new
    // dialog. The factor and price are those left by the last case above.
    for (const auto& [digitado, mensagem] :
         {std::pair{"", "Atenção: Quantidade do Produto Inválido. Verifique..."},
          std::pair{"0", "Atenção: Quantidade do Produto não Informado. Verifique..."}}) {
        Tfrmmov_calcula_unidade_conversao_produto dialogo;
        dialogo.show();
        QCoreApplication::processEvents();
        Driver d(&dialogo);
        mensagens();
        d.digita(QStringLiteral("edtquantidade"), QString::fromLatin1(digitado));
        d.clica(QStringLiteral("btnok"));
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(mensagem)});
        // The first loop left this global true, so the dialog itself has to set it back; a stale
        // true would make the refused quantity look accepted.
        EXPECT_FALSE(confirmado);
        // A refusal keeps the dialog open so that the quantity can be corrected, which is why the
        // test closes it itself.
        EXPECT_TRUE(dialogo.isVisible());
        dialogo.reject();
    }
}

}  // namespace itens_produto_nota
}  // namespace zx::test
