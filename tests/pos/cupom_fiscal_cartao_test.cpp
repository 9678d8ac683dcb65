// The card-kind and card payment dialogs through their windows on a till database: the kinds
// the company's conditions offer, the keys by caption (Convcard's 9 and 0), the background of
// each TEF provider, the card amount up to R$ 10,00 beyond the balance, the instalments, and
// what comes back to the payment screen.

#include "pagamento_frente_caixa_teste.h"

#include "pos/umov_cupom_fiscal_forma_pagamento_cartao.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_dinheiro.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_seleciona_cartao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

namespace zx::test {
namespace pagamento_frente_caixa {

// Fixture for two dialogs that work as a pair: Seleciona picks the card kind and opens Cartao for
// the amount. abre<> leaves the dialog open and returns a Driver on it, so a test acts step by
// step and reads the answer from troca_ once the window has closed.
class CupomCartaoTest : public PagamentoFrenteCaixaTest {
protected:
    using Cartao = Tfrmmov_cupom_fiscal_forma_pagamento_cartao;
    using Seleciona = Tfrmmov_cupom_fiscal_forma_pagamento_seleciona_cartao;

    void SetUp() override {
        PagamentoFrenteCaixaTest::SetUp();
        // Conditions 4, 5 and 7 active, the meal voucher's 6 inactive, a store credit 2 beside.
        for (const char* s : {
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 2, 'CREDIARIO', '1')",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 4, 'CREDITO', '1')",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 5, 'DEBITO', '1')",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 6, 'VALE', '2')",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 7, 'SCCARD', '1')",
                 "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, "
                 "'CARTAO CREDITO TEF')",
                 "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 8, "
                 "'CARTAO DEBITO TEF')",
                 "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 9, "
                 "'SCCARD')",
             }) {
            // INATIVO '1' leaves a condition on offer and '2' withdraws it. The rows go to the
            // till's database, and the tests that change the offer flip INATIVO there.
            executaCaixa(s);
        }
        // Each provider's background its own colour, to tell which one the dialog loaded.
        const std::pair<const char*, Qt::GlobalColor> fundos[] = {
            {"fnd_selecao_cartao.JPG", Qt::white},
            {"fnd_selecao_cartao_convcard.JPG", Qt::blue},
            {"fnd_selecao_cartao_cappta.JPG", Qt::red},
        };
        for (const auto& [arquivo, cor] : fundos) {
            // A flat colour survives JPG compression well enough for fundo() to judge the whole
            // picture by one pixel.
            QImage figura(8, 8, QImage::Format_RGB32);
            figura.fill(cor);
            figura.save(pasta_.filePath(QStringLiteral("picture/ecf/") + QLatin1String(arquivo)),
                        "JPG");
        }
        formas_empresa();
    }
    // Links the card kinds to the payment forms inserted in SetUp: credit 3, debit 8, SCCARD 9.
    // The meal voucher is left without one, which ComValeAtivoATecla6Abre expects to come back as
    // 0.
    void formas_empresa() {
        empresa({{"FORMA_PAGAMENTO_CARTAO_CREDITO", QStringLiteral("3")},
                 {"FORMA_PAGAMENTO_CARTAO_DEBITO", QStringLiteral("8")},
                 {"FORMA_PAGAMENTO_CARTAO_SCCARD", QStringLiteral("9")}});
    }
    // '2' turns a switch on and '1' off. UTILIZA_TEF is bound as text and the two provider columns
    // as integers. It writes only the row of till 7 and reloads nothing, so call it before opening
    // the dialog that should see it.
    void tef(const char* utiliza, const char* convcard, const char* cappta) {
        db::Statement st(dm_frente_caixa->Firebird,
                         "UPDATE CAD_FRENTE_CAIXA SET UTILIZA_TEF = :T, UTILIZA_TEF_CONVCARD = :V, "
                         "UTILIZA_TEF_CAPPTA = :C WHERE CADASTRO = 7");
        st.param("T") = QString::fromLatin1(utiliza);
        st.param("V") = QString::fromLatin1(convcard).toInt();
        st.param("C") = QString::fromLatin1(cappta).toInt();
        st.execute();
    }
    // `saldo` is the balance that the card amount is checked against, `v` the document's value;
    // the two may differ.
    static TrocaPagamento troca(double v, double saldo) {
        TrocaPagamento t;
        t.valor_total_documento = v;
        t.valor_saldo = saldo;
        return t;
    }
    // The card dialog as the card-kind dialog opens it, with its caption's two texts.
    Driver abre_cartao(const TrocaPagamento& t) {
        // Both globals must be set before the dialog opens, which joins them with " - " into its
        // window title.
        titulo_tela_atual = QStringLiteral("Pagamento com Cartão de Crédito");
        texto_retorno = QStringLiteral("Valor Pago com Cartão de Crédito");
        return abre<Cartao>(t);
    }
    // The card dialog's answer: "Valor" typed and OK.
    static std::function<void(Driver&)> paga(const QString& valor) {
        // `valor` is copied into the closure. The function is returned and runs later, when the
        // card window is open, and a reference to the parameter could be dangling by then.
        return [valor](Driver& c) {
            c.digita(QStringLiteral("edtvalor"), valor);
            c.clica(QStringLiteral("btnok"));
        };
    }
    // Whether the background shown is, near enough (a JPG), of that colour.
    bool fundo(Qt::GlobalColor esperada) {
        // The cast holds only while the open window is the card-kind dialog. A picture that was
        // not loaded gives false through isNull().
        const QPixmap p = static_cast<Seleciona*>(janela_.data())->Image1->pixmap();
        const QColor cor = p.toImage().pixelColor(p.width() / 2, p.height() / 2);
        const QColor e(esperada);
        // JPG shifts colours a little, so a channel may be off by up to 23. White, blue and red
        // differ from one another by 255 in at least one channel, so the margin cannot mix them
        // up.
        return !p.isNull() && std::abs(cor.red() - e.red()) < 24 &&
               std::abs(cor.green() - e.green()) < 24 && std::abs(cor.blue() - e.blue()) < 24;
    }
};

TEST_F(CupomCartaoTest, ValorAteDezReaisAlemDoSaldo) {
    // With 50 of balance the ceiling is 60,00, itself accepted, and one cent more is refused with
    // that ceiling in the message. With no balance 10,00 still passes, and beyond it the message
    // is another one. "1,2,3" is refused as no number at all.
    struct Caso {
        double saldo;
        const char* valor;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        {50, "60,00", nullptr},
        {50, "60,01", "O Valor Pago no Cartão não Pode ser Maior que R$  60,00. Verifique..."},
        {0, "10,00", nullptr},
        {0, "10,01", "Não há Saldo Disponível no Pagamento com Cartão. Verifique..."},
        // Nothing paid by card is not checked against the balance.
        {-5, "0", nullptr},
        {50, "1,2,3", "Valor Pago no Cartão Inválido. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(c.saldo).arg(QLatin1String(c.valor)).toStdString());
        Driver d = abre_cartao(troca(c.saldo, c.saldo));
        EXPECT_EQ(
            janela_->windowTitle(),
            QStringLiteral("Pagamento com Cartão de Crédito - Valor Pago com Cartão de Crédito"));
        // Nothing here makes the company ask for instalments, so the field is hidden and the
        // answer carries 1.
        EXPECT_FALSE(d.visivel(QStringLiteral("edtquantidade_parcelas")));
        d.digita(QStringLiteral("edtvalor"), QString::fromLatin1(c.valor));
        d.clica(QStringLiteral("btnok"));
        if (c.mensagem) {
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            // A refusal keeps the window open and puts the focus back on the amount. The window is
            // then left unconfirmed, so the next case can open its own.
            EXPECT_EQ(d.focado(), QStringLiteral("edtvalor"));
            EXPECT_TRUE(aberta());
            sai(d);
            EXPECT_FALSE(troca_.confirmado);
        } else {
            EXPECT_EQ(mensagens(), QStringList{});
            EXPECT_TRUE(troca_.confirmado);
            EXPECT_EQ(troca_.quantidade_parcelas_cartao, 1);
        }
    }
}

TEST_F(CupomCartaoTest, ParcelasDeUmADezComValorNoCorte) {
    // '2' makes the dialog show and check the number of instalments.
    empresa({{"DIGITA_QUANTIDADE_PARCELAS_TEF", QStringLiteral("2")}});
    // 10 is the most allowed, and 0 or nothing is invalid. Each instalment must also come to at
    // least a cent: 0,10 in 10 is 0,01 and passes, while 0,09 in 10 is refused although 10 is a
    // valid count.
    struct Caso {
        const char* valor;
        const char* parcelas;
        const char* mensagem;
    } casos[] = {
        {"100,00", "10", nullptr},
        {"100,00", "11", "Quantidade de Parcelas não pode ser Maior que 10. Verifique..."},
        {"100,00", "0", "Quantidade de Parcelas no Cartão Inválido. Verifique..."},
        {"100,00", "", "Quantidade de Parcelas no Cartão Inválido. Verifique..."},
        // 0,009 each, cut to the cent, is nothing.
        {"0,09", "10", "A Quantidade de Parcelas não pode ser Maior que 10. Verifique..."},
        {"0,10", "10", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(QLatin1String(c.valor), QLatin1String(c.parcelas))
                         .toStdString());
        Driver d = abre_cartao(troca(100, 100));
        EXPECT_TRUE(d.visivel(QStringLiteral("edtquantidade_parcelas")));
        EXPECT_EQ(d.texto(QStringLiteral("edtquantidade_parcelas")), QStringLiteral("1"));
        d.digita(QStringLiteral("edtvalor"), QString::fromLatin1(c.valor));
        d.foca(QStringLiteral("edtquantidade_parcelas"));
        // setText replaces the whole content, the 1 it opens with included, so the empty case
        // really is empty.
        d.controle<QLineEdit>(QStringLiteral("edtquantidade_parcelas"))
            ->setText(QString::fromLatin1(c.parcelas));
        d.clica(QStringLiteral("btnok"));
        if (c.mensagem) {
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(d.focado(), QStringLiteral("edtquantidade_parcelas"));
            sai(d);
            EXPECT_FALSE(troca_.confirmado);
        } else {
            EXPECT_EQ(mensagens(), QStringList{});
            EXPECT_TRUE(troca_.confirmado);
            // Both accepted cases ask for 10; an accepted case with another count would need an
            // expected value of its own.
            EXPECT_EQ(troca_.quantidade_parcelas_cartao, 10);
        }
    }
}

TEST_F(CupomCartaoTest, ParcelasNaoAceitamVirgula) {
    empresa({{"DIGITA_QUANTIDADE_PARCELAS_TEF", QStringLiteral("2")}});
    Driver d = abre_cartao(troca(100, 100));
    int bipes = 0;
    // Counts the refused keys. The callback holds a reference to the local `bipes`, so it must not
    // be called after the test body has ended.
    static_cast<Cartao*>(janela_.data())->aviso_tecla_recusada = [&bipes] { ++bipes; };
    // Of these six keys the comma, the point and the letter are refused, with one call each, while
    // 1, 2 and 3 stay: the text is 123 and the count 3.
    d.digita(QStringLiteral("edtquantidade_parcelas"), QStringLiteral("1,2.a3"));
    EXPECT_EQ(d.texto(QStringLiteral("edtquantidade_parcelas")), QStringLiteral("123"));
    EXPECT_EQ(bipes, 3);
    // The amount keeps its comma.
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("12.5"));
    // A typed point becomes a comma here, where the instalments field refuses it.
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("12,5"));
}

TEST_F(CupomCartaoTest, DescontoSemLimiteNemSenhaEVendedorNoOk) {
    // The company's discount limit is switched on at 5 percent, and the test gives 10.
    // IDENTIFICA_VENDEDOR_ECF at '2' brings the seller into the dialog.
    empresa({{"UTILIZA_LIMITE_DESCONTO_VENDA", QStringLiteral("2")},
             {"PERCENTUAL_LIMITE_DESCONTO", QStringLiteral("5")},
             {"IDENTIFICA_VENDEDOR_ECF", QStringLiteral("2")}});
    TrocaPagamento t = troca(100, 100);
    // Person 22 exists but is not set up as a seller, while 23 is. The code handed in is not
    // judged on opening, only on OK.
    t.vendedor_selecionado = 22;
    Driver d = abre_cartao(t);
    // The seller comes first; the one handed in is shown as it is.
    EXPECT_EQ(d.focado(), QStringLiteral("edtvendedor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QStringLiteral("ANA CLIENTE"));
    EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_desconto")), QStringLiteral("0,00"));
    d.clica(QStringLiteral("btnok"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: ANA CLIENTE não está configurado como Vendedor. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtvendedor"));
    d.digita(QStringLiteral("edtvendedor"), QStringLiteral("23"));
    d.digita(QStringLiteral("edtpercentual_desconto"), QStringLiteral("10"));
    // Leaving the percentage recalculates the other two fields: 10 percent of 100 is 10,00, and
    // the amount drops to 90,00.
    d.foca(QStringLiteral("edtvalor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor_desconto")), QStringLiteral("10,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("90,00"));
    // comJanelas returns the names of the windows opened meanwhile, so an empty list shows that no
    // password was asked for a discount above the limit.
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnok")); }), QStringList{});
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_TRUE(troca_.confirmado);
    EXPECT_EQ(troca_.vendedor_selecionado, 23);
    // The document's value comes back net, 100 - 10 = 90, with the discount in fields of its own.
    EXPECT_DOUBLE_EQ(troca_.valor_total_documento, 90);
    EXPECT_DOUBLE_EQ(troca_.percentual_desconto_item, 10);
    EXPECT_DOUBLE_EQ(troca_.total_desconto, 10);
}

TEST_F(CupomCartaoTest, TiposPelasCondicoesETeclasPelaLegenda) {
    // Keys follow the number in the caption: with Convcard 9 means credit and 0 the 10 of debit,
    // and `tipo` comes back as 9 or 10. `forma` does not change with the provider: credit is 3
    // either way. With Convcard and Cappta both on, Convcard decides captions and background.
    struct Caso {
        const char* tef;
        const char* convcard;
        const char* cappta;
        int tecla;
        const char* credito;
        const char* debito;
        Qt::GlobalColor fundo;
        int tipo;  // 0: the key does nothing
        const char* descricao;
        int forma;
        const char* forma_ecf;
    } casos[] = {
        {"1", "1", "1", Qt::Key_4, "4 - Cartão Crédito", "5 - Cartão Débito", Qt::white, 4,
         "Cartao Credito", 3, "CARTAO CREDITO TEF"},
        {"1", "1", "1", Qt::Key_5, "4 - Cartão Crédito", "5 - Cartão Débito", Qt::white, 5,
         "Cartao Debito", 8, "CARTAO DEBITO TEF"},
        {"1", "1", "1", Qt::Key_9, "4 - Cartão Crédito", "5 - Cartão Débito", Qt::white, 0, nullptr,
         0, nullptr},
        // Convcard numbers credit 9 and debit 10; 4 and 5 no longer choose.
        {"2", "2", "1", Qt::Key_9, "9 - Cartão Crédito", "10 - Cartão Débito", Qt::blue, 9,
         "Cartao Credito", 3, "CARTAO CREDITO TEF"},
        {"2", "2", "1", Qt::Key_0, "9 - Cartão Crédito", "10 - Cartão Débito", Qt::blue, 10,
         "Cartao Debito", 8, "CARTAO DEBITO TEF"},
        {"2", "2", "2", Qt::Key_4, "9 - Cartão Crédito", "10 - Cartão Débito", Qt::blue, 0, nullptr,
         0, nullptr},
        {"2", "1", "2", Qt::Key_7, "4 - Cartão Crédito", "5 - Cartão Débito", Qt::red, 7,
         "Cartao SCCARD", 9, "SCCARD"},
        // The meal voucher's condition is inactive: its key does nothing.
        {"2", "1", "1", Qt::Key_6, "4 - Cartão Crédito", "5 - Cartão Débito", Qt::white, 0, nullptr,
         0, nullptr},
        // Providers count only with TEF.
        {"1", "2", "1", Qt::Key_4, "4 - Cartão Crédito", "5 - Cartão Débito", Qt::white, 4,
         "Cartao Credito", 3, "CARTAO CREDITO TEF"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3 %4")
                .arg(QLatin1String(c.tef), QLatin1String(c.convcard), QLatin1String(c.cappta))
                .arg(c.tecla)
                .toStdString());
        // Done before abre(), so that captions and background follow this case's switches.
        tef(c.tef, c.convcard, c.cappta);
        // 80 asked, 100 of balance and 70 typed in the card dialog: three different figures, so
        // the 70 that comes back can only be the typed one.
        TrocaPagamento t = troca(80, 100);
        t.vendedor_selecionado = 23;
        Driver d = abre<Seleciona>(t);
        EXPECT_EQ(janela_->windowTitle(),
                  QStringLiteral("Selecione a Forma de Pagamento no Cartão..."));
        EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("btncartao_credito"))->text(),
                  QString::fromUtf8(c.credito));
        EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("btncartao_debito"))->text(),
                  QString::fromUtf8(c.debito));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btncartao_credito")));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btncartao_debito")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btnvale_alimentacao")));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btncartao_sccard")));
        EXPECT_TRUE(fundo(c.fundo));
        QString titulo_cartao;
        // The card dialog opens inside the key press, so its answer is handed over beforehand. For
        // a key that does nothing the answer goes unused and the list of windows is empty.
        const QStringList abertas =
            comJanelas([&] { d.tecla(c.tecla); }, {[&titulo_cartao](Driver& cartao) {
                           titulo_cartao = cartao.janela()->windowTitle();
                           paga(QStringLiteral("70,00"))(cartao);
                       }});
        EXPECT_EQ(mensagens(), QStringList{});
        // With no kind chosen the dialog stays open, and Esc leaves it without confirming or
        // setting a kind.
        if (!c.tipo) {
            EXPECT_EQ(abertas, QStringList{});
            EXPECT_TRUE(aberta());
            d.tecla(Qt::Key_Escape);
            EXPECT_FALSE(aberta());
            EXPECT_FALSE(troca_.confirmado);
            EXPECT_EQ(troca_.tipo_cartao_pagamento, 0);
            continue;
        }
        EXPECT_EQ(abertas,
                  QStringList{QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_cartao")});
        EXPECT_TRUE(titulo_cartao.startsWith(QStringLiteral("Pagamento com ")));
        // The OK of the card dialog also ends the choice of kind, so both windows are closed by
        // now.
        EXPECT_FALSE(aberta());
        EXPECT_TRUE(troca_.confirmado);
        EXPECT_EQ(troca_.tipo_cartao_pagamento, c.tipo);
        EXPECT_EQ(troca_.descricao_cartao_selecionado, QString::fromLatin1(c.descricao));
        // Despite its name, this field brings back the code of the payment form; the kind's number
        // is in tipo_cartao_pagamento.
        EXPECT_EQ(troca_.cartao_selecionado, c.forma);
        EXPECT_EQ(troca_.forma_pagamento_ecf, QString::fromLatin1(c.forma_ecf));
        EXPECT_DOUBLE_EQ(troca_.valor_total_documento, 70);
        EXPECT_EQ(troca_.vendedor_selecionado, 23);
        // The card dialog's title travels through this same global, so the kind dialog's own has
        // to be back in it afterwards.
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Selecione a Forma de Pagamento no Cartão..."));
    }
}

TEST_F(CupomCartaoTest, CliqueSoNoTipoOferecidoETitulosDoCartao) {
    struct Caso {
        const char* botao;
        const char* titulo;  // nullptr: the button is off
    } casos[] = {
        {"btncartao_credito", "Pagamento com Cartão de Crédito - Valor Pago com Cartão de Crédito"},
        {"btncartao_debito", "Pagamento com Cartão de Débito - Valor Pago com Cartão de Débito"},
        {"btncartao_sccard", "Pagamento com Cartão SCCARD - Valor Pago com Cartão SCCARD"},
        {"btnvale_alimentacao", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        Driver d = abre<Seleciona>(troca(80, 80));
        QString titulo;
        // The step only reads the title and pays nothing, so the card dialog ends unconfirmed and
        // control returns to the kind dialog.
        const QStringList abertas = comJanelas(
            [&] {
                // Sent as a mouse event because a disabled button ignores it, which is what the
                // meal voucher's case checks.
                QTest::mouseClick(d.controle<QPushButton>(QString::fromLatin1(c.botao)),
                                  Qt::LeftButton);
            },
            {[&titulo](Driver& cartao) { titulo = cartao.janela()->windowTitle(); }});
        if (c.titulo) {
            EXPECT_EQ(abertas,
                      QStringList{QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_cartao")});
            EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        } else {
            EXPECT_EQ(abertas, QStringList{});
        }
        // The card dialog left with Esc: the kind dialog waits for another choice.
        EXPECT_TRUE(aberta());
        EXPECT_FALSE(troca_.confirmado);
        d.clica(QStringLiteral("btnvoltar"));
        EXPECT_FALSE(aberta());
        EXPECT_FALSE(troca_.confirmado);
        // Nothing was paid, so the 80 handed in comes back unchanged.
        EXPECT_DOUBLE_EQ(troca_.valor_total_documento, 80);
    }
}

TEST_F(CupomCartaoTest, ComValeAtivoATecla6Abre) {
    // Puts the voucher on offer before the dialog opens; its button and its key are both expected
    // to follow.
    executaCaixa("UPDATE CAD_CONDICAO_PAGAMENTO SET INATIVO = '1' WHERE CADASTRO = 6");
    Driver d = abre<Seleciona>(troca(50, 50));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnvale_alimentacao")));
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_6); }, {paga(QStringLiteral("50"))}),
              QStringList{QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_cartao")});
    EXPECT_TRUE(troca_.confirmado);
    EXPECT_EQ(troca_.tipo_cartao_pagamento, 6);
    EXPECT_EQ(troca_.descricao_cartao_selecionado, QStringLiteral("Vale Alimentacao"));
    // The company names no payment form for the voucher.
    EXPECT_EQ(troca_.cartao_selecionado, 0);
}

// Credit and debit go by their caption's number, offered or not; the others only when offered.
TEST_F(CupomCartaoTest, CreditoEDebitoPelaLegendaMesmoSemACondicao) {
    // Takes credit and SCCARD off the offer to set the two rules side by side. Both buttons are
    // shut, yet key 7 does nothing while key 4 still opens the card dialog and brings back kind 4.
    executaCaixa("UPDATE CAD_CONDICAO_PAGAMENTO SET INATIVO = '2' WHERE CADASTRO IN (4, 7)");
    Driver d = abre<Seleciona>(troca(50, 50));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btncartao_credito")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btncartao_sccard")));
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_7); }), QStringList{});
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_4); }, {paga(QStringLiteral("50"))}),
              QStringList{QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_cartao")});
    EXPECT_TRUE(troca_.confirmado);
    EXPECT_EQ(troca_.tipo_cartao_pagamento, 4);
}

// Without its background picture a dialog says so, fills nothing, and closes with Esc.
TEST_F(CupomCartaoTest, SemFiguraDeFundoAvisaENaoPreenche) {
    // An empty folder as the program's own means no picture is found. The object removes the
    // folder when destroyed, so it is kept for the whole test.
    QTemporaryDir vazia;
    diretorio_programa = vazia.path();
    // Each dialog is a type of its own, and abre<> takes it as a template argument, so the opening
    // is wrapped in a function that the loop can call.
    struct Caso {
        const char* qual;
        std::function<Driver()> abre;
        const char* campo;  // left empty; nullptr: none
    } casos[] = {
        {"dinheiro",
         [this] { return abre<Tfrmmov_cupom_fiscal_forma_pagamento_dinheiro>(troca(80, 80)); },
         "edtvalor"},
        {"cartao", [this] { return abre_cartao(troca(80, 80)); }, "edtvalor"},
        {"seleciona", [this] { return abre<Seleciona>(troca(80, 80)); }, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.qual);
        Driver d = c.abre();
        // Taken straight after opening, before any key: the warning comes from the opening itself.
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].contains(QStringLiteral("Não foram encontradas as imagens de fundo")))
            << m[0].toStdString();
        if (c.campo) {
            // 80 was handed in, so an empty field shows that the filling was skipped.
            EXPECT_EQ(d.texto(QString::fromLatin1(c.campo)), QString());
        }
        EXPECT_TRUE(aberta());
        d.tecla(Qt::Key_Escape);
        EXPECT_FALSE(aberta());
        EXPECT_FALSE(troca_.confirmado);
    }
}

}  // namespace pagamento_frente_caixa
}  // namespace zx::test
