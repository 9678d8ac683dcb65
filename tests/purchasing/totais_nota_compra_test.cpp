// The purchase invoice's totals worked through its window: each typed total's rule (message,
// rounding, apportion flag), the ICMS value from base and rate, the freight bill's PIS and
// COFINS, a service invoice's boxes and net value, the key filters, the before-post copy of a
// freight bill's value, and the per-unit shares the save spreads over the lines.
#include "purchasing/totais_nota_compra.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/ui/texto_campo.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/partes_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <memory>
#include <string>

namespace zx::test {
namespace totais_nota_compra {

// Works the totals at three levels: text written straight to a dataset field, keys and focus
// changes in the window's edits, and the spreading functions called directly or through a save
// with F10. An apportion flag at "2" asks for the shares to be worked out again and "1" leaves
// them as they are, so most tests put the flags at a known value, act, and read them back. The
// fixture owns one window and one driver; the dataset belongs to the window, and a box acts on its
// text when the focus leaves it. Reading the messages empties them, so each check sees what came
// since the last one.
const char* const kBandeiras[] = {"RATEAR_VALOR_DESCONTO", "RATEAR_VALOR_FRETE",
                                  "RATEAR_VALOR_DESPESA", "RATEAR_VALOR_IPI",
                                  "RATEAR_VALOR_SUBSTITUICAO"};

class TotaisNotaCompraTest : public NotaCompraTest {
protected:
    void TearDown() override {
        // The driver points into the window and the window works on the base fixture's database,
        // so they are released in that order.
        d.reset();
        j.reset();
        NotaCompraTest::TearDown();
    }
    // A stored invoice of the kind, every apportion flag at "1", opened and put into change.
    void notaGuardada(int numero, const char* tipo, const std::string& colunas = {},
                      const std::string& valores = {}) {
        // The extra columns and values are glued onto an INSERT's lists: each text begins with ",
        // " and both name the same number of entries in the same order, as in ", VALOR_IR" with ",
        // 3".
        std::string c = colunas, v = valores;
        for (const char* b : kBandeiras) {
            c += std::string(", ") + b;
            v += ", '1'";
        }
        // Invoice 5 gets 105 as its second number, so invoices stored by one test do not share it.
        guardaNota(numero, 100 + numero, "1", "Lançada", c, v);
        // The kind is set by a separate UPDATE before the window opens, because the window picks
        // its layout from the kind it loads.
        executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET TIPO_NOTA_FISCAL = '" + std::string(tipo) +
                "' WHERE EMPRESA = 1 AND NUMERO = " + std::to_string(numero));
        j = abre(numero);
        d = std::make_unique<Driver>(j.get());
        // The stored invoice opens for reading; this click puts it into change, which the typing
        // done by the tests needs. Messages raised on the way are dropped.
        d->clica(QStringLiteral("btnalterar"));
        mensagens();
    }
    // The reference belongs to the current window; it must not be kept across a reset of j or
    // another notaGuardada.
    db::ClientDataSet& nota() { return j->nota().cdsnota_fiscal_compra; }
    double valor(const char* c) { return nota().fieldByName(c).asFloat(); }
    QString texto(const char* c) { return nota().fieldByName(c).asString(); }
    // Typed into the edit, then the focus moves on (leaving the edit).
    void digita(const char* edit, const QString& t, const char* depois = "edtnumero_nota_fiscal") {
        // Typing alone does not run a box's leaving rule. The focus has to land on another edit,
        // so depois must name a box other than the one typed into; the freight bill tests pass one
        // of that bill's own boxes.
        d->digita(QString::fromLatin1(edit), t);
        d->foca(QString::fromLatin1(depois));
    }
    void bandeira(const char* b, const char* v) {
        nota().fieldByName(b).setAsString(QString::fromLatin1(v));
    }

    std::unique_ptr<Tfrmmov_nota_fiscal_compra> j;
    // Declared after the window, so that it is also destroyed before it when the fixture itself
    // goes.
    std::unique_ptr<Driver> d;
};

// Each typed total: a text that is not a number gives the column's message and 0 and leaves the
// flag; a number is kept with two places and raises its flag.
struct CasoTotal {
    const char* coluna;
    const char* mensagem;
    // Null where the total has no shares to spread; such a column must leave all five flags alone.
    const char* bandeira;
};
// The two discounts share one message and one flag, so a change in either asks for new shares of
// both.
const CasoTotal kCasosTotal[] = {
    {"TOTAL_NOTA", "Valor da Nota Fiscal Inválido. Verifique...", nullptr},
    {"BASE_ICMS", "Base de Icms Inválido. Verifique...", nullptr},
    {"ALIQUOTA_ICMS", "Alíquota do Icms Inválido. Verifique...", nullptr},
    {"VALOR_ICMS", "Valor do Icms Inválido. Verifique...", nullptr},
    {"BASE_SUBSTITUICAO_TRIBUTARIA", "Base do ICMS ST Inválido. Verifique...", nullptr},
    {"VALOR_SUBSTITUICAO_TRIBUTARIA", "Valor do ICMS ST Inválido. Verifique...",
     "RATEAR_VALOR_SUBSTITUICAO"},
    {"VALOR_DESCONTO_NOTA_FISCAL", "Valor do Desconto Inválido. Verifique...",
     "RATEAR_VALOR_DESCONTO"},
    {"VALOR_DESCONTO_PRODUTO", "Valor do Desconto Inválido. Verifique...", "RATEAR_VALOR_DESCONTO"},
    {"VALOR_DESPESA", "Valor da Despesa Inválido. Verifique...", "RATEAR_VALOR_DESPESA"},
    {"VALOR_FRETE", "Valor do Frete Inválido. Verifique...", "RATEAR_VALOR_FRETE"},
    {"VALOR_IPI", "Valor do IPI Inválido. Verifique...", "RATEAR_VALOR_IPI"},
    {"VALOR_PIS", "Valor do PIS Inválido. Verifique...", nullptr},
    {"VALOR_COFINS", "Valor do COFINS Inválido. Verifique...", nullptr},
};

TEST_F(TotaisNotaCompraTest, EachTypedTotalHasItsMessageRoundingAndFlag) {
    // The extra columns give the freight and the IPI a stored value other than zero.
    notaGuardada(5, "Compra", ", VALOR_FRETE, VALOR_IPI", ", 3, 4");
    nota().edit();
    for (const CasoTotal& c : kCasosTotal) {
        SCOPED_TRACE(c.coluna);
        db::Field& f = nota().fieldByName(c.coluna);
        for (const char* b : kBandeiras) {
            // Put down again for each column, because the case before may have raised one.
            bandeira(b, "1");
        }
        // Starting from 5 makes the 0 expected below proof that the bad text was written as zero
        // and not just ignored.
        f.setValue(5.0);
        // Two commas cannot be read as a number. The text goes straight to the field, with no edit
        // being left, so the flag stays at "1" although the value falls from 5 to 0; leaving the
        // freight's edit after such a change does raise it.
        ui::gravaTexto(f, QStringLiteral("1,2,3"));
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(f.asFloat(), 0.0);
        for (const char* b : kBandeiras) {
            EXPECT_EQ(texto(b), QStringLiteral("1")) << b;
        }
        ui::gravaTexto(f, QStringLiteral("12,345"));
        EXPECT_EQ(mensagens(), QStringList());
        // The third place is rounded, not cut: 12,345 becomes 12.35.
        EXPECT_EQ(f.asFloat(), 12.35);
        for (const char* b : kBandeiras) {
            // The null test comes first because a std::string must not be compared with a null
            // pointer. The comparison is by content, so the two tables need not share the same
            // literal.
            const bool levantada = c.bandeira && std::string(b) == c.bandeira;
            EXPECT_EQ(texto(b), levantada ? QStringLiteral("2") : QStringLiteral("1")) << b;
        }
    }
}

TEST_F(TotaisNotaCompraTest, TheIcmsValueFollowsBaseAndRate) {
    notaGuardada(5, "Conhecimento de Frete");
    // The base alone gives no value yet; once the rate of 12 is left, 100 × 12 / 100 = 12.00 is
    // written to the value's column and shown in its box.
    digita("edtbase_icms_conhecimento", QStringLiteral("100"), "edttotal_nota_conhecimento");
    digita("edtaliquota_icms", QStringLiteral("12"), "edttotal_nota_conhecimento");
    EXPECT_EQ(valor("VALOR_ICMS"), 12.0);
    EXPECT_EQ(d->texto(QStringLiteral("edtvalor_icms_conhecimento")), QStringLiteral("12,00"));
    // Changing the rate alone is enough to work the value out again from the base already stored:
    // 100 × 7 / 100 = 7.00.
    digita("edtaliquota_icms", QStringLiteral("7"), "edttotal_nota_conhecimento");
    EXPECT_EQ(valor("VALOR_ICMS"), 7.0);
    // A base that does not read gives its message and 0, and so does the value.
    digita("edtbase_icms_conhecimento", QStringLiteral("1,2,3"), "edttotal_nota_conhecimento");
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Base de Icms Inválido. Verifique...")});
    EXPECT_EQ(valor("BASE_ICMS"), 0.0);
    // The value was 7.00 before the bad base, so this shows that a base put to 0 also runs the
    // calculation again and leaves no stale value behind.
    EXPECT_EQ(valor("VALOR_ICMS"), 0.0);
}

TEST_F(TotaisNotaCompraTest, LeavingTheFreightWithAnotherValueAsksForNewShares) {
    notaGuardada(5, "Compra");
    // A freight that does not read: its message and 0; from 0 nothing changed, so no flag.
    digita("edtvalor_frete", QStringLiteral("1,2,3"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Valor do Frete Inválido. Verifique...")});
    EXPECT_EQ(valor("VALOR_FRETE"), 0.0);
    // The text was refused and the freight was 0 before and after, so leaving the box finds no
    // change to act on.
    EXPECT_EQ(texto("RATEAR_VALOR_FRETE"), QStringLiteral("1"));
    // From 10,00 the same text leaves 0: leaving the edit with the value changed raises the flag.
    nota().fieldByName("VALOR_FRETE").setValue(10.0);
    // Same bad text, other starting point: 10 becomes 0, and that difference is what raises the
    // flag, not the text's being valid.
    digita("edtvalor_frete", QStringLiteral("1,2,3"));
    mensagens();
    EXPECT_EQ(valor("VALOR_FRETE"), 0.0);
    EXPECT_EQ(texto("RATEAR_VALOR_FRETE"), QStringLiteral("2"));
    // Entering and leaving without a change leaves the flag, even for a value that has no exact
    // binary form.
    for (double v : {10.0, 1.005, 0.1 + 0.2}) {
        SCOPED_TRACE(v);
        // The box shows two places, while 1.005 and 0.1 + 0.2 are stored with more binary digits
        // than that. A change judged by comparing the shown text with the exact stored value would
        // be seen here though nothing was typed.
        nota().fieldByName("VALOR_FRETE").setValue(v);
        // The step above left the flag at "2", and each value needs it down to show that it stays
        // down.
        bandeira("RATEAR_VALOR_FRETE", "1");
        d->foca(QStringLiteral("edtvalor_frete"));
        d->foca(QStringLiteral("edtnumero_nota_fiscal"));
        EXPECT_EQ(texto("RATEAR_VALOR_FRETE"), QStringLiteral("1"));
    }
    // The same for the other boxes whose change asks for new shares; a "." typed is a comma.
    struct Caixa {
        const char* edit;
        const char* bandeira;
    };
    // The invoice's own freight and the freight bill's amount raise the same flag, which is why
    // the flag is put down inside the loop and not once before it.
    for (const Caixa& c :
         {Caixa{"edtvalor_despesa", "RATEAR_VALOR_DESPESA"},
          Caixa{"edtvalor_desconto_nota_fiscal", "RATEAR_VALOR_DESCONTO"},
          Caixa{"edtvalor_substituicao_tributaria", "RATEAR_VALOR_SUBSTITUICAO"},
          Caixa{"edtvalor_ipi", "RATEAR_VALOR_IPI"}, Caixa{"edtvalor_frete", "RATEAR_VALOR_FRETE"},
          Caixa{"edtvalor_conhec_frete", "RATEAR_VALOR_FRETE"}}) {
        SCOPED_TRACE(c.edit);
        bandeira(c.bandeira, "1");
        digita(c.edit, QStringLiteral("12.5"));
        // The column is found through the edit's own link, so the check follows whichever field
        // the box is bound to. The typed "12.5" has to arrive as twelve and a half, not as 125.
        EXPECT_EQ(ui::ligacaoDe(j->campo(QString::fromLatin1(c.edit)))->campo()->asFloat(), 12.5);
        EXPECT_EQ(texto(c.bandeira), QStringLiteral("2"));
    }
    // The volumes, weight and cubage take the comma the same way; on a purchase no box moves
    // the invoice's total.
    digita("edtpeso_bruto", QStringLiteral("2.75"));
    EXPECT_EQ(valor("PESO_BRUTO"), 2.75);
    // The total is typed first and the other two boxes after it. On a service invoice a new amount
    // in these same two boxes would move the total; here it has to stay at 500.
    digita("edttotal_nota", QStringLiteral("500"));
    digita("edtbase_icms", QStringLiteral("100"));
    digita("edtvalor_icms", QStringLiteral("12"));
    EXPECT_EQ(valor("TOTAL_NOTA"), 500.0);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(TotaisNotaCompraTest, TheFreightBillValuesTakeDigitsAndSeparatorsOnly) {
    notaGuardada(5, "Conhecimento de Frete");
    for (const char* edit :
         {"edttotal_nota_conhecimento", "edtbase_icms_conhecimento", "edtaliquota_icms",
          "edtvalor_icms_conhecimento", "edtvalor_desconto_nota_fiscal_conhecimento"}) {
        SCOPED_TRACE(edit);
        d->digita(QString::fromLatin1(edit), QStringLiteral("3a5-.5x"));
        // Read before the focus moves, so it is the key filter that is checked and not the
        // formatting done on leaving: the letters and the minus are dropped, the point becomes a
        // comma, and "3a5-.5x" is left as "35,5".
        EXPECT_EQ(d->texto(QString::fromLatin1(edit)), QStringLiteral("35,5"));
        d->foca(QStringLiteral("edtnumero_nota_fiscal"));
    }
    // The filtered text also has to read as a number once the box is left: "35,5" is stored as
    // 35.5.
    EXPECT_EQ(valor("TOTAL_NOTA"), 35.5);
    EXPECT_EQ(valor("VALOR_DESCONTO_NOTA_FISCAL"), 35.5);
    // Its PIS and COFINS amounts take the comma too; a code of the box keeps what is typed.
    d->digita(QStringLiteral("edtvalor_pis"), QStringLiteral("1.5"));
    EXPECT_EQ(d->texto(QStringLiteral("edtvalor_pis")), QStringLiteral("1,5"));
    // (The cities' states are read only: they follow the city chosen.)
    d->digita(QStringLiteral("edttributo_icms"), QStringLiteral("S."));
    // The point stays a point here: the comma rule belongs to the amounts, and a tax code is not
    // one.
    EXPECT_EQ(d->texto(QStringLiteral("edttributo_icms")), QStringLiteral("S."));
    d->foca(QStringLiteral("edtnumero_nota_fiscal"));
    // (no tax code is "S.": leaving says so)
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Tributo ICMS não Informado ou Inexistente. Verifique...")});
}

TEST_F(TotaisNotaCompraTest, AFreightBillPisOrCofinsBaseNeedsTheNaturesCreditAndTheCompanysRate) {
    // The company's rates are stored before the window opens. The seeded values agree with them:
    // 50 × 1.65% = 0.825, kept as 0.83, and 50 × 7.6% = 3.80.
    empresa("ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6");
    notaGuardada(5, "Conhecimento de Frete", ", BASE_PIS, VALOR_PIS, BASE_COFINS, VALOR_COFINS",
                 ", 50, 0.83, 50, 3.8");
    // The nature gives no credit: the typed base is dropped, base and value stay.
    digita("edtbase_pis", QStringLiteral("1000"), "edttotal_nota_conhecimento");
    digita("edtbase_cofins", QStringLiteral("1000"), "edttotal_nota_conhecimento");
    EXPECT_EQ(valor("BASE_PIS"), 50.0);
    EXPECT_EQ(valor("VALOR_PIS"), 0.83);
    // The box too has to go back to the stored base, or it would show 1000 while the column holds
    // 50.
    EXPECT_EQ(d->texto(QStringLiteral("edtbase_pis")), QStringLiteral("50,00"));
    EXPECT_EQ(valor("BASE_COFINS"), 50.0);
    EXPECT_EQ(valor("VALOR_COFINS"), 3.8);
    // With the credit on the nature each base gives its value at the company's rate.
    executa(
        "UPDATE CAD_NATUREZA_OPERACAO SET GERA_CREDITO_DEBITO_PIS = '2', "
        "GERA_CREDITO_DEBITO_COFINS = '2' "
        "WHERE EMPRESA = 1 AND CADASTRO = '1.102.01'");
    // The nature was changed in the database while the window stayed open, so the credit has to be
    // read when the base is typed, not remembered from the opening. Now 1000 × 1.65% gives 16.50
    // and 1000 × 7.6% gives 76.00.
    digita("edtbase_pis", QStringLiteral("1000"), "edttotal_nota_conhecimento");
    digita("edtbase_cofins", QStringLiteral("1000"), "edttotal_nota_conhecimento");
    EXPECT_EQ(valor("BASE_PIS"), 1000.0);
    EXPECT_EQ(valor("VALOR_PIS"), 16.5);
    EXPECT_EQ(valor("BASE_COFINS"), 1000.0);
    EXPECT_EQ(valor("VALOR_COFINS"), 76.0);
    // Without the company's rate it is dropped again.
    empresa("ALIQUOTA_PIS = 0");
    // The nature still gives the credit, so the zero rate alone is the reason this base is
    // dropped. Both conditions are needed, and base and value stay together at the last accepted
    // pair.
    digita("edtbase_pis", QStringLiteral("200"), "edttotal_nota_conhecimento");
    EXPECT_EQ(valor("BASE_PIS"), 1000.0);
    EXPECT_EQ(valor("VALOR_PIS"), 16.5);
    // Dropping a base is silent: neither refusal above raised a message.
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(TotaisNotaCompraTest, AServiceInvoiceShowsItsWithholdingsAndKeepsItsNetValue) {
    notaGuardada(5, "Serviço");
    struct Caixa {
        const char* edit;
        const char* rotulo;
        const char* coluna;
    };
    // A service invoice uses the purchase's boxes for other columns, so an edit's name does not
    // tell what it holds: edttotal_produto carries the income tax withheld, and the gross value
    // that goes to TOTAL_PRODUTO is typed in edtbase_icms.
    const Caixa servico[] = {
        {"edtbase_icms", "Valor Bruto", "TOTAL_PRODUTO"},
        {"edtvalor_icms", "Valor PIS", "VALOR_PIS"},
        {"edtbase_substituicao_tributaria", "Valor COFINS", "VALOR_COFINS"},
        {"edtvalor_substituicao_tributaria", "Valor INSS", "VALOR_INSS"},
        {"edttotal_produto", "Valor IR", "VALOR_IR"},
        {"edtvalor_frete", "Valor CSLL", "VALOR_CSLL"},
        {"edtvalor_despesa", "Valor ISS RF", "VALOR_ISS_RF"},
        {"edtvalor_desconto_nota_fiscal", "Desconto", "VALOR_DESCONTO_NOTA_FISCAL"},
        {"edttotal_nota", "Valor Líquido", "TOTAL_NOTA"}};
    for (const Caixa& c : servico) {
        SCOPED_TRACE(c.edit);
        EXPECT_EQ(j->rotulo(QString::fromLatin1(c.edit))->text(), QString::fromUtf8(c.rotulo));
        // The label and the bound column are checked together, because a caption changed without
        // its binding would store the amount in the wrong column.
        EXPECT_EQ(ui::ligacaoDe(j->campo(QString::fromLatin1(c.edit)))->nomeCampo(), c.coluna);
    }
    EXPECT_FALSE(d->visivel(QStringLiteral("edtvalor_ipi")));
    EXPECT_EQ(j->rotulo(QStringLiteral("edttotal_nota"))->styleSheet(),
              QStringLiteral("color: black;"));
    // The net value is typed first, to give the later changes a known start.
    digita("edttotal_nota", QStringLiteral("1000,00"));
    digita("edttotal_produto", QStringLiteral("15,00"));
    EXPECT_EQ(valor("VALOR_IR"), 15.0);
    // The withholding goes from 0 to 15, and the net from 1000 to 985.
    EXPECT_EQ(valor("TOTAL_NOTA"), 985.0);
    EXPECT_EQ(d->texto(QStringLiteral("edttotal_nota")), QStringLiteral("985,00"));
    digita("edtbase_icms", QStringLiteral("100,00"));
    EXPECT_EQ(valor("TOTAL_PRODUTO"), 100.0);
    // The net is moved by the change and not worked out afresh: the gross goes from 0 to 100, so
    // 985 becomes 1085. Gross less withholdings would give 85.
    EXPECT_EQ(valor("TOTAL_NOTA"), 1085.0);
    // Each withholding and the discount take their change off the net value; the gross adds it.
    const std::pair<const char*, double> passos[] = {{"edtvalor_icms", 1075.0},
                                                     {"edtbase_substituicao_tributaria", 1065.0},
                                                     {"edtvalor_substituicao_tributaria", 1055.0},
                                                     {"edtvalor_frete", 1045.0},
                                                     {"edtvalor_despesa", 1035.0},
                                                     {"edtvalor_desconto_nota_fiscal", 1025.0}};
    // The expected values build on one another, 10 less at each step from 1085 down to 1025, so
    // the order of the table matters.
    for (const auto& [edit, liquido] : passos) {
        SCOPED_TRACE(edit);
        digita(edit, QStringLiteral("10"));
        EXPECT_EQ(valor("TOTAL_NOTA"), liquido);
    }
    // Lowering a withholding gives it back; entering and leaving changes nothing.
    digita("edttotal_produto", QStringLiteral("5"));
    // The tax withheld falls from 15 to 5, and the difference of 10 comes back: 1025 + 10 = 1035.
    EXPECT_EQ(valor("TOTAL_NOTA"), 1035.0);
    // Passing through the gross box without typing is a change of 0; applying its 100 again would
    // give 1135.
    d->foca(QStringLiteral("edtbase_icms"));
    d->foca(QStringLiteral("edtnumero_nota_fiscal"));
    EXPECT_EQ(valor("TOTAL_NOTA"), 1035.0);
    // The net value itself is typed freely.
    digita("edttotal_nota", QStringLiteral("2000"));
    EXPECT_EQ(valor("TOTAL_NOTA"), 2000.0);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(TotaisNotaCompraTest, APurchaseAfterAServiceGetsItsOwnTaxBoxBack) {
    // Stored before the window opens on invoice 5, so that the same window can later move on to
    // it. The two invoices have different amounts, which shows whose column a box is reading.
    guardaNota(6, 206, "1", "Lançada", ", TOTAL_PRODUTO, BASE_ICMS", ", 500, 80");
    notaGuardada(5, "Serviço", ", TOTAL_PRODUTO, VALOR_IR", ", 700, 3");
    EXPECT_EQ(d->texto(QStringLiteral("edtbase_icms")), QStringLiteral("700,00"));
    EXPECT_EQ(d->texto(QStringLiteral("edttotal_produto")), QStringLiteral("3,00"));
    // The change under way is given up first, so that a number typed in the window can load
    // another invoice.
    j->cancela_alteracoes_nota();
    d->digita(QStringLiteral("edtnumero"), QStringLiteral("6"));
    d->foca(QStringLiteral("edtnumero_nota_fiscal"));
    // Fatal, because the labels and amounts below would otherwise be those of the service invoice.
    ASSERT_EQ(nota().fieldByName("NUMERO").asInteger(), 6);
    EXPECT_EQ(j->rotulo(QStringLiteral("edtbase_icms"))->text(), QStringLiteral("Base Icms"));
    EXPECT_EQ(j->rotulo(QStringLiteral("edttotal_produto"))->text(), QStringLiteral("Produtos"));
    EXPECT_EQ(j->rotulo(QStringLiteral("edttotal_produto"))->styleSheet(),
              QStringLiteral("color: red;"));
    // The same two boxes read 700 and 3 a moment ago; now they have to show BASE_ICMS and
    // TOTAL_PRODUTO of invoice 6, so the binding has to be undone as well as the captions.
    EXPECT_EQ(d->texto(QStringLiteral("edtbase_icms")), QStringLiteral("80,00"));
    EXPECT_EQ(d->texto(QStringLiteral("edttotal_produto")), QStringLiteral("500,00"));
    EXPECT_TRUE(d->visivel(QStringLiteral("edtvalor_ipi")));
    mensagens();
}

TEST_F(TotaisNotaCompraTest, AFreightOrEnergyBillPostsItsValueAsTheProductsTotal) {
    // All four start with a products' total of 120 and are posted with an invoice value of 350.
    // The first two kinds have that value copied over; the others keep 120.
    const std::pair<const char*, double> casos[] = {{"Conhecimento de Frete", 350.0},
                                                    {"Energia Elétrica", 350.0},
                                                    {"Compra", 120.0},
                                                    {"Serviço", 120.0}};
    int numero = 5;
    for (const auto& [tipo, produtos] : casos) {
        SCOPED_TRACE(tipo);
        // Without this, notaGuardada would replace the window while the old driver still pointed
        // at it.
        d.reset();
        j.reset();
        // A new number on each turn, since the invoices of the earlier turns stay stored.
        notaGuardada(numero++, tipo, ", TOTAL_PRODUTO", ", 120");
        nota().edit();
        nota().fieldByName("TOTAL_NOTA").setValue(350.0);
        // The copy is made as the record is posted, so no box of the window has to be left for it.
        nota().post();
        EXPECT_EQ(valor("TOTAL_PRODUTO"), produtos);
    }
}

TEST_F(TotaisNotaCompraTest, TheFlaggedValuesAreSpreadOverTheLinesPerUnit) {
    guardaNota(
        7, 300, "1", "Pendente",
        ", VALOR_FRETE, VALOR_CONHEC_FRETE, VALOR_DESPESA, VALOR_DESCONTO_NOTA_FISCAL, "
        "VALOR_DESCONTO_PRODUTO, "
        "VALOR_IPI, VALOR_SUBSTITUICAO_TRIBUTARIA, RATEAR_VALOR_FRETE, RATEAR_VALOR_DESPESA, "
        "RATEAR_VALOR_DESCONTO, RATEAR_VALOR_IPI, RATEAR_VALOR_SUBSTITUICAO",
        ", 10, 6, 99, 3, 0, 40, 30, '2', '1', '2', '2', '2'");
    // The totals 50, 150 and 100 make 300, so the lines bear one sixth, one half and one third of
    // each value that is spread.
    guardaItem(7, 1, kProduto1, 2, 25, "Pendente");   // 50.00
    guardaItem(7, 2, kProduto2, 3, 50, "Pendente");   // 150.00
    guardaItem(7, 3, kProduto1, 1, 100, "Pendente");  // 100.00
    // The second line carries its own IPI; the expenses' shares came with the invoice.
    executa(
        "UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET VALOR_IPI = 15 WHERE EMPRESA = 1 AND NUMERO = 7 AND "
        "SEQ = 2");
    executa(
        "UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET VALOR_DESPESA_RATEADO = 0.25 WHERE EMPRESA = 1 AND "
        "NUMERO = 7");
    j = abre(7);
    // Called on the invoice as loaded, without a save, so what is checked is the dataset and not
    // the stored rows.
    rateia_valores_itens_compra(j->nota());
    struct Linha {
        double frete, conhecimento, despesa, desconto_nota, desconto_produto, ipi, substituicao;
    };
    const Linha esperado[] = {
        {0.833333, 0.5, 0.25, 0.25, 0, 0, 2.5},
        {1.666667, 1.0, 0.25, 0.5, 0, 5.0, 5.0},
        {3.333333, 2.0, 0.25, 1.0, 0, 0, 10.0},
    };
    db::ClientDataSet& it = j->nota().cdsit_nota_fiscal_compra;
    // Fatal, because the loop below indexes the three expected entries by line.
    ASSERT_EQ(it.recordCount(), 3);
    // Share times quantity, added over the lines, gives back the amount spread. The walk leaves
    // the dataset's cursor past the last line, so whoever uses the dataset next has to position it
    // again.
    const auto soma = [&](const char* coluna) {
        double s = 0;
        for (it.first(); !it.eof(); it.next()) {
            s += it.fieldByName(coluna).asFloat() * it.fieldByName("QUANTIDADE").asFloat();
        }
        return s;
    };
    int i = 0;
    for (it.first(); !it.eof(); it.next(), ++i) {
        SCOPED_TRACE(i);
        const Linha& e = esperado[i];
        EXPECT_NEAR(it.fieldByName("VALOR_FRETE_RATEADO").asFloat(), e.frete, 1e-9);
        EXPECT_NEAR(it.fieldByName("VALOR_CONHEC_FRETE_RATEADO").asFloat(), e.conhecimento, 1e-9);
        EXPECT_NEAR(it.fieldByName("VALOR_DESPESA_RATEADO").asFloat(), e.despesa, 1e-9);
        EXPECT_NEAR(it.fieldByName("VALOR_DESCONTO_NOTA_RATEADO").asFloat(), e.desconto_nota, 1e-9);
        EXPECT_NEAR(it.fieldByName("VALOR_DESCONTO_PRODUTO_RATEADO").asFloat(), e.desconto_produto,
                    1e-9);
        EXPECT_NEAR(it.fieldByName("VALOR_IPI_RATEADO").asFloat(), e.ipi, 1e-9);
        EXPECT_NEAR(it.fieldByName("VALOR_SUBSTITUICAO_RATEADO").asFloat(), e.substituicao, 1e-9);
    }
    EXPECT_NEAR(soma("VALOR_FRETE_RATEADO"), 10.0, 1e-9);
    EXPECT_NEAR(soma("VALOR_SUBSTITUICAO_RATEADO"), 30.0, 1e-9);
    // Having served its purpose, each raised flag is put back to "1"; the next call then has
    // nothing to do.
    for (const char* b : kBandeiras) {
        EXPECT_EQ(texto(b), QStringLiteral("1")) << b;
    }
    // Flags at "1": the shares stay as they are.
    it.first();
    // 7 is a share the rule would not give this line, so a second spreading would replace it with
    // 0.833333 and be noticed.
    it.edit();
    it.fieldByName("VALOR_FRETE_RATEADO").setValue(7.0);
    it.post();
    rateia_valores_itens_compra(j->nota());
    it.first();
    EXPECT_EQ(it.fieldByName("VALOR_FRETE_RATEADO").asFloat(), 7.0);
    mensagens();
}

TEST_F(TotaisNotaCompraTest, ASavedTypedInvoiceStoresSharesThatAddUpToItsFreight) {
    j = abre();
    d = std::make_unique<Driver>(j.get());
    mensagens();
    db::ClientDataSet& c = nota();
    c.fieldByName("FORNECEDOR").setValue(kFornecedor);
    c.fieldByName("NUMERO_NOTA_FISCAL").setValue(321);
    c.fieldByName("SERIE_NOTA_FISCAL").setValue(QStringLiteral("1"));
    c.fieldByName("NATUREZA_OPERACAO").setValue(QStringLiteral("1.102.01"));
    c.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(QStringLiteral("55"));
    // Left in the order a user would type them; leaving the freight with a new value is what
    // raises its flag for the save.
    digita("edttotal_produto", QStringLiteral("100"));
    digita("edtvalor_frete", QStringLiteral("10,00"));
    digita("edttotal_nota", QStringLiteral("110"));
    db::ClientDataSet& it = j->nota().cdsit_nota_fiscal_compra;
    const std::pair<double, double> itens[] = {
        {3, 10}, {3, 10}, {7, 40.0 / 7}};  // quantity, unit value
    int seq = 0;
    for (const auto& [quantidade, unitario] : itens) {
        it.append();
        it.fieldByName("SEQ").setValue(++seq);
        // The first product is on two lines, so a share has to be tied to the line and not to the
        // product.
        it.fieldByName("PRODUTO").setValue(seq == 2 ? kProduto2 : kProduto1);
        it.fieldByName("DESCRICAO_PRODUTO").setValue(QStringLiteral("ITEM"));
        it.fieldByName("UNIDADE_PRODUTO").setValue(QStringLiteral("UN"));
        it.fieldByName("NATUREZA_OPERACAO").setValue(QStringLiteral("1.102.01"));
        it.fieldByName("QUANTIDADE").setValue(quantidade);
        it.fieldByName("VALOR").setValue(unitario);
        // Rounded to cents, so that 7 × 40/7 is stored as 40.00 whatever the division leaves in
        // the last binary digits.
        it.fieldByName("TOTAL").setValue(std::round(quantidade * unitario * 100) / 100);
        it.fieldByName("STATUS").setValue(QStringLiteral("Pendente"));
        it.post();
    }
    const int numero = c.fieldByName("NUMERO").asInteger();
    d->tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    const QString onde = QStringLiteral(" WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero);
    // 30 + 30 + 40: 1.000000 and 1.000000 a unit, 4.00 over 7 units on the last line with the rest.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT SEQ, CAST(VALOR_FRETE_RATEADO * 1000000 AS BIGINT) FROM "
                              "MOV_IT_NOTA_FISCAL_COMPRA") +
               onde + QStringLiteral(" ORDER BY SEQ")),
        (QStringList{QStringLiteral("1|1000000"), QStringLiteral("2|1000000"),
                     QStringLiteral("3|571429")}));
    // Six places a unit cannot always give the amount exactly: 3 + 3 + 7 × 0.571429 = 10.000003.
    // In whole cents that is the 1000 expected.
    EXPECT_EQ(linhas(QStringLiteral(
                         "SELECT CAST(SUM(QUANTIDADE * VALOR_FRETE_RATEADO) * 100 AS BIGINT) FROM "
                         "MOV_IT_NOTA_FISCAL_COMPRA") +
                     onde),
              QStringList{QStringLiteral("1000")});
    // The flags are stored lowered along with the shares, so opening and saving this invoice again
    // does not ask for another spreading.
    EXPECT_EQ(
        linhas(QStringLiteral(
                   "SELECT RATEAR_VALOR_FRETE, RATEAR_VALOR_DESPESA, RATEAR_VALOR_DESCONTO, "
                   "RATEAR_VALOR_IPI, RATEAR_VALOR_SUBSTITUICAO FROM MOV_NOTA_FISCAL_COMPRA") +
               onde),
        QStringList{QStringLiteral("1|1|1|1|1")});
}

TEST_F(TotaisNotaCompraTest, AnInvoiceWithItsFlagsDownKeepsTheSharesItCameWith) {
    std::string bandeiras, uns;
    for (const char* b : kBandeiras) {
        bandeiras += std::string(", ") + b;
        uns += ", '1'";
    }
    // The freight of 50 does not agree with the share stored below on purpose of the check: spread
    // again over 4 units it would be 12.5, far from 0.123456.
    guardaNota(8, 108, "1", "Lançada", ", VALOR_FRETE, VALOR_IPI" + bandeiras, ", 50, 9" + uns);
    guardaItem(8, 1, kProduto1, 4, 10, "Lançada");
    executa(
        "UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET VALOR_FRETE_RATEADO = 0.123456, VALOR_IPI_RATEADO = "
        "0.5 "
        "WHERE EMPRESA = 1 AND NUMERO = 8");
    j = abre(8);
    d = std::make_unique<Driver>(j.get());
    d->clica(QStringLiteral("btnalterar"));
    mensagens();
    // Saved with nothing typed, so any difference in the shares could come only from the save
    // itself.
    d->tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CAST(VALOR_FRETE_RATEADO * 1000000 AS BIGINT), "
                  "CAST(VALOR_IPI_RATEADO * 1000000 AS BIGINT) FROM MOV_IT_NOTA_FISCAL_COMPRA "
                  "WHERE EMPRESA = 1 AND NUMERO = 8")),
              QStringList{QStringLiteral("123456|500000")});
}

TEST_F(TotaisNotaCompraTest, ALineAddedToASavedTypedInvoiceTakesItsShareAtTheNextSave) {
    std::string bandeiras, uns;
    for (const char* b : kBandeiras) {
        bandeiras += std::string(", ") + b;
        uns += ", '1'";
    }
    // Saved before: its one line bears the whole freight.
    guardaNota(8, 108, "1", "Lançada", ", VALOR_FRETE, TOTAL_PRODUTO" + bandeiras, ", 10, 40" + uns);
    // Two units at 5.00 each bear the full freight of 10, so the stored invoice starts out
    // consistent.
    guardaItem(8, 1, kProduto1, 2, 10, "Lançada");
    executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET VALOR_FRETE_RATEADO = 5 WHERE EMPRESA = 1 AND NUMERO = 8");
    j = abre(8);
    d = std::make_unique<Driver>(j.get());
    d->clica(QStringLiteral("btnalterar"));
    mensagens();
    db::ClientDataSet& it = j->nota().cdsit_nota_fiscal_compra;
    // No SEQ is given to the line here; the stored rows show that it became 2. Adding it also has
    // to bring new shares although the freight was not touched and its flag was stored at "1".
    it.append();
    it.fieldByName("PRODUTO").setValue(kProduto2);
    it.fieldByName("DESCRICAO_PRODUTO").setValue(QStringLiteral("ITEM"));
    it.fieldByName("UNIDADE_PRODUTO").setValue(QStringLiteral("UN"));
    it.fieldByName("NATUREZA_OPERACAO").setValue(QStringLiteral("1.102.01"));
    it.fieldByName("QUANTIDADE").setValue(4.0);
    it.fieldByName("VALOR").setValue(5.0);
    it.fieldByName("TOTAL").setValue(20.0);
    it.post();
    d->tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    // 20 + 20: 5.00 over 2 units, 5.00 over 4 units.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, CAST(VALOR_FRETE_RATEADO * 1000000 AS BIGINT) FROM "
                                    "MOV_IT_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1 AND NUMERO = 8 ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|2500000"), QStringLiteral("2|1250000")}));
    // Lowered again by the save, as after a freight typed in the window.
    EXPECT_EQ(linhas(QStringLiteral("SELECT RATEAR_VALOR_FRETE FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1 AND "
                                    "NUMERO = 8")),
              QStringList{QStringLiteral("1")});
}

TEST_F(TotaisNotaCompraTest, ASavedFreightBillStoresItsValueAsTheProductsTotal) {
    notaGuardada(9, "Conhecimento de Frete", ", TOTAL_PRODUTO", ", 0");
    nota().edit();
    nota().fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(QStringLiteral("57"));
    // The focus leaves the total before F10, so the typed value is in the dataset when the save
    // begins.
    digita("edttotal_nota_conhecimento", QStringLiteral("350,00"), "edtbase_icms_conhecimento");
    d->tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    // The products' total was stored as 0 and no box was typed for it, so the 350 read back comes
    // from the copy made on the way to the database.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT TOTAL_NOTA, TOTAL_PRODUTO FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1 AND "
            "NUMERO = 9")),
        QStringList{QStringLiteral("350|350")});
}

TEST_F(TotaisNotaCompraTest, WithoutLinesToBearThemTheFlagsStayUp) {
    guardaNota(7, 300, "1", "Lançada", ", VALOR_FRETE, RATEAR_VALOR_FRETE, RATEAR_VALOR_IPI",
               ", 10, '2', '2'");
    j = abre(7);
    rateia_valores_itens_compra(j->nota());
    // The flag stays up so that the freight is still waiting when lines are added later; lowering
    // it here would leave them without shares.
    EXPECT_EQ(texto("RATEAR_VALOR_FRETE"), QStringLiteral("2"));
    EXPECT_EQ(texto("RATEAR_VALOR_IPI"), QStringLiteral("2"));
    // A line without a quantity bears nothing either.
    d = std::make_unique<Driver>(j.get());
    d->clica(QStringLiteral("btnalterar"));
    db::ClientDataSet& it = j->nota().cdsit_nota_fiscal_compra;
    it.append();
    it.fieldByName("SEQ").setValue(1);
    it.fieldByName("TOTAL").setValue(50.0);
    // The line has a total of 50 but no units: a share for each unit would mean dividing by zero,
    // so it counts as no line at all.
    it.fieldByName("QUANTIDADE").setValue(0.0);
    it.post();
    rateia_valores_itens_compra(j->nota());
    EXPECT_EQ(texto("RATEAR_VALOR_FRETE"), QStringLiteral("2"));
    mensagens();
}

// Per-unit shares: in proportion to the lines' totals, six places, the remainder on the last
// line that can carry it.
struct CasoPartes {
    const char* nome;
    double valor;
    std::vector<std::pair<double, double>> linhas;  // total, quantity
    // The share expected for one unit of each line, in the lines' order; multiplied by the
    // quantity it gives the line's part.
    std::vector<double> partes;
};
// A line counts only with both a total and a quantity. In "sem quantidade" the second line is left
// out of the sum, so 9 is split over 30: 3 for the first, and 6 over 2 units for the third. In
// "ultima sem total" the last line cannot carry the rest, so it falls to the second: 6 less 2 is
// 4, over 3 units 1.333333. In "resto na ultima" the missing millionth goes to the third line.
const CasoPartes kCasosPartes[] = {
    {"proporcional", 10.0, {{50, 2}, {150, 3}}, {1.25, 2.5}},
    {"resto na ultima", 10.0, {{10, 1}, {10, 1}, {10, 1}}, {3.333333, 3.333333, 3.333334}},
    {"por unidade", 10.0, {{30, 3}, {30, 3}, {30, 3}}, {1.111111, 1.111111, 1.111111}},
    {"sem quantidade", 9.0, {{10, 1}, {20, 0}, {20, 2}}, {3.0, 0.0, 3.0}},
    {"ultima sem total", 6.0, {{10, 1}, {20, 3}, {0, 5}}, {2.0, 1.333333, 0.0}},
    {"sem valor", 0.0, {{10, 1}}, {0.0}},
    {"sem totais", 10.0, {{0, 1}, {0, 2}}, {0.0, 0.0}},
    {"sem linhas", 10.0, {}, {}},
};

TEST(PartesPorUnidadeCompra, AreProportionalAndTheLastLineTakesTheRemainder) {
    for (const CasoPartes& c : kCasosPartes) {
        SCOPED_TRACE(c.nome);
        const std::vector<double> p = partes_por_unidade_compra(c.valor, c.linhas);
        // One share for each line, also for those that bear nothing; fatal because the loop below
        // indexes both lists together.
        ASSERT_EQ(p.size(), c.partes.size());
        double soma = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i], c.partes[i], 1e-9) << i;
            soma += p[i] * c.linhas[i].second;
        }
        // Worked out from the input alone: without a line that can bear a share, the sum has to be
        // 0 and not the value.
        bool algum = false;
        for (const auto& [total, quantidade] : c.linhas) {
            algum = algum || (total != 0 && quantidade > 0);
        }
        // Rounding to six places is off by at most 0.0000005 a unit, and the quantity multiplies
        // it: "por unidade" adds up to 9.999999. The tolerance covers that but not a remainder
        // lost altogether on larger amounts.
        EXPECT_NEAR(soma, algum ? c.valor : 0.0, 0.000005);
    }
}

}  // namespace totais_nota_compra
}  // namespace zx::test
