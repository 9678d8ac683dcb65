// The cash payment dialog through its window on the till and server databases: the discount
// fields recomputed only when changed to the cent, the discount limit and its password, the
// redeemed coupon, cash beside other payment forms, and the seller field shared with the card
// and cheque dialogs (its lookup, registration, exit and check at OK).

#include "pagamento_frente_caixa_teste.h"

#include "database/schema/senha_hash.h"
#include "forms/estado_consulta.h"
#include "platform/ui/formato.h"
#include "pos/dialogos/campo_vendedor_frente_caixa.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_dinheiro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zx::test {
namespace pagamento_frente_caixa {

// Compared as a whole with what mensagens() returns, so the accents, the prefix and the trailing
// dots must match the dialog's text exactly. LimiteDoDescontoPedeSenhaAcimaDele and
// ForaDoArASenhaEDosAdministradoresDoCaixa share it because the text is the same whichever
// password window follows it.
const QString kDinheiroAcimaLimite = QStringLiteral(
    "Atenção: Percentual de Desconto Máximo na Venda Atingido. Verifique com o Administrador do "
    "Sistema...");

// A test builds a TrocaPagamento with troca(), opens the dialog on it with abre, works the fields
// through the Driver and presses OK through ok(). The outcome is then read from troca_, whose
// confirmado tells an accepted payment from an abandoned one. Company switches, the coupon in
// course and the off-line flags are globals or database rows, so they have to be set before the
// dialog opens.
class CupomDinheiroTest : public PagamentoFrenteCaixaTest {
protected:
    using Dialogo = Tfrmmov_cupom_fiscal_forma_pagamento_dinheiro;

    // The coupon dataset is closed before the base fixture takes its part down. The pointer is
    // checked because TearDown also runs after a SetUp that failed, when the data module may not
    // exist.
    void TearDown() override {
        if (dm_frente_caixa) {
            dm_frente_caixa->cdscupom_fiscal.close();
        }
        // cupom() points these two globals at its row; at zero they name no coupon for the next
        // test.
        ano_atual = numero_cupom_frente_caixa = 0;
        PagamentoFrenteCaixaTest::TearDown();
    }
    // The discount lowers the balance alone, while the total stays gross: troca(100, 10, 10) gives
    // a total of 100 and a balance of 90, which the dialog shows as 90,00. Percent and discount
    // are stored as given and not derived from each other, so the caller must pass a pair that
    // agrees.
    static TrocaPagamento troca(double v, double percentual = 0, double desconto = 0) {
        TrocaPagamento t;
        t.valor_total_documento = v;
        t.valor_saldo = v - desconto;
        t.percentual_desconto_item = percentual;
        t.total_desconto = desconto;
        return t;
    }
    // The coupon being paid, held by the till data module as the payment screen holds it (or,
    // `no_modulo` false, only recorded in the till database as the coupon in course).
    void cupom(int cliente, const char* resgate, double desconto, bool no_modulo = true) {
        {
            // The inner block destroys the statement before the dataset is touched. The row has a
            // fixed key (company 1, till 007, year 2026, number 5), so tests that call this in a
            // loop empty MOV_CUPOM_FISCAL before each call.
            db::Statement st(dm_frente_caixa->Firebird,
                             "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, CLIENTE, "
                             "RESGATE_CARTAO_FIDELIDADE, VALOR_DESCONTO) "
                             "VALUES (1, '007', 2026, 5, :C, :R, :D)");
            st.param("C") = cliente;
            st.param("R") = QString::fromLatin1(resgate);
            st.param("D") = desconto;
            st.execute();
        }
        Tdm_frente_caixa& f = *dm_frente_caixa;
        // Closed in both cases: with `no_modulo` false it has to stay closed, so that the module
        // holds no coupon, and with true it must be opened again to read the row just inserted.
        f.cdscupom_fiscal.close();
        // Set before the early return, because these two numbers are what still identifies the
        // coupon when the dataset is closed.
        ano_atual = 2026;
        numero_cupom_frente_caixa = 5;
        if (!no_modulo) {
            return;
        }
        // The four parameters repeat the key of the inserted row and have to be in place before
        // open() runs the query.
        f.MOV_CUPOM_FISCAL.param("EMPRESA") = 1;
        f.MOV_CUPOM_FISCAL.param("CAIXA") = QStringLiteral("007");
        f.MOV_CUPOM_FISCAL.param("ANO") = 2026;
        f.MOV_CUPOM_FISCAL.param("NUMERO") = 5;
        f.cdscupom_fiscal.open();
    }
    // OK pressed; each password prompt answered with `senha` (empty: cancelled).
    QStringList ok(Driver& d, std::vector<QString> senhas = {}) {
        // One script is queued for each password in the list, in order. An empty list means that
        // no prompt is expected, while a list holding one empty string means a prompt that gets
        // cancelled. The result is the names of the windows that opened, so callers compare it
        // with an empty QStringList to prove that nothing was asked.
        std::vector<std::function<void(Driver&)>> roteiros;
        for (const QString& senha : senhas) {
            // The password is captured by value because the script runs later, from inside
            // comJanelas, when this loop is over.
            roteiros.push_back([senha](Driver& s) {
                if (!senha.isEmpty()) {
                    s.digita(QStringLiteral("edtsenha"), senha);
                    s.clica(QStringLiteral("btnok"));
                } else {
                    s.clica(QStringLiteral("btncancelar"));
                }
            });
        }
        return comJanelas([&] { d.clica(QStringLiteral("btnok")); }, roteiros);
    }
};

// Each row opens its own dialog, types in one discount field and moves the focus to edtvalor,
// since leaving the field is what triggers the recomputation. The other discount field and the
// amount must then follow from the one typed.
TEST_F(CupomDinheiroTest, DescontoRecalculaAoSairDoCampo) {
    // The third row traced: 10 % of 0.07 is 0.007, which rounds to 0,01; that cent is 14.2857 % of
    // 0.07, so the percent becomes 14,29 and 0,06 is left to pay. In the fourth row, 2.5 % of 200
    // is 5,00 and 195,00 remains.
    struct Caso {
        double v;
        const char* campo;
        const char* digitado;
        const char* percentual;
        const char* desconto;
        const char* valor;
    } casos[] = {
        {100, "edtpercentual_desconto", "10", "10,00", "10,00", "90,00"},
        {100, "edtvalor_desconto", "7,50", "7,50", "7,50", "92,50"},
        // The amount is rounded first and the percent shown is the one it really gives.
        {0.07, "edtpercentual_desconto", "10", "14,29", "0,01", "0,06"},
        // "." is typed as the comma.
        {200, "edtpercentual_desconto", "2.5", "2,50", "5,00", "195,00"},
        // Nothing to take a percent of.
        {0, "edtpercentual_desconto", "10", "", "", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.v)
                         .arg(QLatin1String(c.campo), QLatin1String(c.digitado))
                         .toStdString());
        Driver d = abre<Dialogo>(troca(c.v));
        EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Pagamento em Dinheiro"));
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Pagamento em Dinheiro"));
        // Without seller identification the percent is the first field to take the focus.
        // OVendedorNoOk shows edtvendedor taking it when identification is on.
        EXPECT_EQ(d.focado(), QStringLiteral("edtpercentual_desconto"));
        d.digita(QString::fromLatin1(c.campo), QString::fromLatin1(c.digitado));
        d.foca(QStringLiteral("edtvalor"));
        EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_desconto")),
                  QString::fromLatin1(c.percentual));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor_desconto")), QString::fromLatin1(c.desconto));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QString::fromLatin1(c.valor));
        // Esc: nothing comes back.
        d.tecla(Qt::Key_Escape);
        EXPECT_FALSE(aberta());
        EXPECT_FALSE(troca_.confirmado);
        // The amount field already showed the discounted value, for example 90,00, yet the
        // structure still holds the original 100: typed values are handed back at OK and not while
        // the fields are edited.
        EXPECT_DOUBLE_EQ(troca_.valor_total_documento, c.v);
        EXPECT_DOUBLE_EQ(troca_.percentual_desconto_item, 0);
    }
}

// The rows share a single dialog and run in order, unlike those of the other tables. The first
// four must leave the typed amount alone and the last must replace it, so moving the last row up
// would change what the others are expected to show.
TEST_F(CupomDinheiroTest, SairSemMudarOCentavoMantemOValorDigitado) {
    Driver d = abre<Dialogo>(troca(100, 10, 10));
    EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_desconto")), QStringLiteral("10,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor_desconto")), QStringLiteral("10,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("90,00"));
    // 95 differs from the 90,00 the dialog worked out itself, so an unwanted recomputation would
    // show at once by putting 90,00 back.
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("95"));
    // Both near values round to what is already there: 10,004 and 9,999 are 10,00 at two decimals,
    // so 95 stays. With 11 the percent really changes, the discount becomes 11,00 and the amount
    // 100 - 11 = 89,00.
    struct Caso {
        const char* campo;
        const char* digitado;  // nullptr: entered and left untouched
        const char* valor;
    } casos[] = {
        {"edtpercentual_desconto", nullptr, "95"},
        {"edtvalor_desconto", nullptr, "95"},
        // Below the cent the value did not change.
        {"edtpercentual_desconto", "10,004", "95"},
        {"edtvalor_desconto", "9,999", "95"},
        {"edtpercentual_desconto", "11", "89,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(QLatin1String(c.campo), QLatin1String(c.digitado ? c.digitado : "-"))
                         .toStdString());
        if (c.digitado) {
            d.digita(QString::fromLatin1(c.campo), QString::fromLatin1(c.digitado));
        } else {
            d.foca(QString::fromLatin1(c.campo));
        }
        d.foca(QStringLiteral("edtvalor"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QString::fromLatin1(c.valor));
    }
    EXPECT_EQ(ok(d), QStringList{});
    EXPECT_TRUE(troca_.confirmado);
    // At OK valor_total_documento carries the amount to be paid in cash, no longer the gross 100
    // that went in.
    EXPECT_DOUBLE_EQ(troca_.valor_total_documento, 89);
    EXPECT_DOUBLE_EQ(troca_.percentual_desconto_item, 11);
    EXPECT_DOUBLE_EQ(troca_.total_desconto, 11);
}

TEST_F(CupomDinheiroTest, LimiteDoDescontoPedeSenhaAcimaDele) {
    // This gives customer 22 a limit of 5 % on the till database, below the 10 % the rows set for
    // the company. Without the gap between the two, the rows could not tell which limit was
    // applied.
    db::Statement st(dm_frente_caixa->Firebird,
                     "UPDATE CAD_PESSOA SET CLI_PERCENTUAL_DESCONTO_VENDA = 5 WHERE CADASTRO = 22");
    st.execute();
    // The limit itself is still allowed: 10 against 10 and 5 against 5 pass unasked, while 10,01
    // and 5,01 bring up the message and then the password window. The first three rows also use
    // customer 22, so they prove that the 5 % is ignored while the company switch is off.
    struct Caso {
        bool desconto_cliente;
        int cliente;  // the coupon's customer
        const char* digitado;
        const char* senha;  // nullptr: none asked; "": cancelled
        bool confirmado;
    } casos[] = {
        // At the company's 10 % it passes; a hundredth above asks.
        {false, 22, "10", nullptr, true},
        {false, 22, "10,01", "", false},
        {false, 22, "10,01", "Modelo-de-Teste-1", true},
        // The coupon's customer has 5 %, which rules when the company uses it.
        {true, 22, "5", nullptr, true},
        {true, 22, "5,01", "", false},
        // A customer without a percent leaves the company's limit.
        {true, 23, "10", nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.desconto_cliente)
                         .arg(c.cliente)
                         .arg(QLatin1String(c.digitado))
                         .toStdString());
        // Written for each row because the customer switch changes between rows; "2" turns a
        // switch on and "1" turns it off.
        empresa({{"UTILIZA_LIMITE_DESCONTO_VENDA", QStringLiteral("2")},
                 {"PERCENTUAL_LIMITE_DESCONTO", QStringLiteral("10")},
                 {"USA_DESCONTO_CLIENTE_VENDA",
                  c.desconto_cliente ? QStringLiteral("2") : QStringLiteral("1")}});
        // cupom() inserts the same key every time, so the previous row's coupon has to go first.
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
        cupom(c.cliente, "1", 0);
        Driver d = abre<Dialogo>(troca(100));
        d.digita(QStringLiteral("edtpercentual_desconto"), QString::fromLatin1(c.digitado));
        d.foca(QStringLiteral("edtvalor"));
        const QStringList abertas = c.senha ? ok(d, {QString::fromLatin1(c.senha)}) : ok(d);
        // Asking for the password and showing the message go together: a row has both or neither.
        EXPECT_EQ(abertas,
                  c.senha ? QStringList{QStringLiteral("frmsenha_prevencao")} : QStringList{});
        EXPECT_EQ(mensagens(), c.senha ? QStringList{kDinheiroAcimaLimite} : QStringList{});
        EXPECT_EQ(troca_.confirmado, c.confirmado);
        // A cancelled password leaves the payment dialog open with the discount still typed, so
        // that the operator can lower it. The test then has to close the window itself with sai().
        EXPECT_EQ(aberta(), !c.confirmado);
        if (c.confirmado) {
            // The fallback of -1 makes a text that does not parse fail the comparison, instead of
            // matching a discount of zero.
            EXPECT_DOUBLE_EQ(troca_.percentual_desconto_item,
                             ui::leNumero(QString::fromLatin1(c.digitado)).value_or(-1));
        } else {
            sai(d);
        }
    }
}

// Off-line, the prompt is another window, frmsenha_prevencao_frente_caixa, and it accepts a user
// who was inserted into the till's own database.
TEST_F(CupomDinheiroTest, ForaDoArASenhaEDosAdministradoresDoCaixa) {
    {
        db::Statement st(
            dm_frente_caixa->Firebird,
            "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, SENHA, "
            "ADMINISTRADOR_SISTEMA, INATIVO) VALUES (1, 11, 'GERENTE DO CAIXA', 'GERENTE', :SENHA, "
            "'2', '1')");
        // The row holds a hash of the password, while the prompt further down receives the plain
        // word.
        st.param("SENHA") = schema::geraHashSenha(QStringLiteral("GERENTE"), 1000);
        st.execute();
    }
    empresa({{"UTILIZA_LIMITE_DESCONTO_VENDA", QStringLiteral("2")},
             {"PERCENTUAL_LIMITE_DESCONTO", QStringLiteral("10")}});
    modo_off_line = true;
    Driver d = abre<Dialogo>(troca(100));
    d.digita(QStringLiteral("edtpercentual_desconto"), QStringLiteral("20"));
    d.foca(QStringLiteral("edtvalor"));
    EXPECT_EQ(ok(d, {QStringLiteral("GERENTE")}),
              QStringList{QStringLiteral("frmsenha_prevencao_frente_caixa")});
    EXPECT_EQ(mensagens(), QStringList{kDinheiroAcimaLimite});
    EXPECT_TRUE(troca_.confirmado);
    // 20 % is above the company's 10 %, and once the password is accepted the full discount
    // stands: 100 - 20 = 80.
    EXPECT_DOUBLE_EQ(troca_.valor_total_documento, 80);
}

// A coupon counts as redeemed when RESGATE_CARTAO_FIDELIDADE is "2" and its discount is above
// zero; the rows break one condition at a time. The result has to be the same whether the data
// module holds the coupon or it has to be read from the till database.
TEST_F(CupomDinheiroTest, CupomComResgateNaoMostraNemLimitaODesconto) {
    empresa({{"UTILIZA_LIMITE_DESCONTO_VENDA", QStringLiteral("2")},
             {"PERCENTUAL_LIMITE_DESCONTO", QStringLiteral("10")}});
    struct Caso {
        const char* resgate;
        double desconto_cupom;
        bool no_modulo;
        bool mostra;
    } casos[] = {
        {"2", 25, true, false},
        // The coupon read from the till database when the data module holds none.
        {"2", 25, false, false},
        // Redeemed without a discount, or a discount of another kind: the fields stay.
        {"2", 0, true, true},
        {"1", 25, true, true},
        {"1", 25, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(c.resgate))
                         .arg(c.desconto_cupom)
                         .arg(c.no_modulo)
                         .toStdString());
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
        cupom(22, c.resgate, c.desconto_cupom, c.no_modulo);
        // The redemption's 25 % came in with the amount.
        Driver d = abre<Dialogo>(troca(100, 25, 25));
        // The labels are checked with their fields, so that no caption is left beside an empty
        // space.
        for (const char* campo : {"edtpercentual_desconto", "edtvalor_desconto",
                                  "lblpercentual_desconto", "lblvalor_desconto"}) {
            EXPECT_EQ(d.visivel(QString::fromLatin1(campo)), c.mostra) << campo;
        }
        EXPECT_EQ(d.focado(),
                  c.mostra ? QStringLiteral("edtpercentual_desconto") : QStringLiteral("edtvalor"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("75,00"));
        // The 25 % that came in is above the company's 10 %. Where the fields show, OK therefore
        // asks for the password, which the empty string cancels. On a redeemed coupon the same 25
        // % goes through unasked.
        const QStringList abertas =
            ok(d, c.mostra ? std::vector<QString>{QString()} : std::vector<QString>{});
        EXPECT_EQ(abertas.isEmpty(), !c.mostra);
        EXPECT_EQ(troca_.confirmado, !c.mostra);
        if (c.mostra) {
            // Called to clear the limit message, which would otherwise be counted in a later row.
            mensagens();
            sai(d);
        } else {
            EXPECT_DOUBLE_EQ(troca_.valor_total_documento, 75);
            // The discount handed in comes back unchanged although the operator had no field to
            // see it in.
            EXPECT_DOUBLE_EQ(troca_.total_desconto, 25);
        }
    }
}

// Cash may exceed the balance only while no other form has paid anything. With 50 already paid
// elsewhere, 50 is accepted and 50,01 refused; with nothing paid elsewhere, 150 against 100 is
// accepted. An empty amount counts as zero and passes, while a text that is not a number is
// refused.
TEST_F(CupomDinheiroTest, DinheiroAoLadoDeOutrasFormasNaoPassaDoSaldo) {
    struct Caso {
        double outras;
        double saldo;
        const char* valor;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        // Cash alone: the excess is change.
        {0, 100, "150", nullptr},
        {50, 50, "50", nullptr},
        {50, 50, "50,01",
         "O Valor Pago em Dinheiro não Pode ser Maior que R$  50,00. Verifique..."},
        {100, 0, "10", "Não há Saldo Disponível no Pagamento com Dinheiro. Verifique..."},
        {30, 70, "", nullptr},
        {0, 100, "1,2,3", "Valor Pago em Dinheiro Inválido. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.outras)
                         .arg(c.saldo)
                         .arg(QLatin1String(c.valor))
                         .toStdString());
        TrocaPagamento t = troca(100);
        // troca() leaves the other forms at their default and the balance equal to the total, so
        // both are set by hand here. In each row the two add up to the document's 100.
        t.valor_pago_outras_formas = c.outras;
        t.valor_saldo = c.saldo;
        Driver d = abre<Dialogo>(t);
        d.foca(QStringLiteral("edtvalor"));
        // setText puts the text in without keystrokes, so a malformed value such as 1,2,3 reaches
        // the check at OK as it stands.
        d.controle<QLineEdit>(QStringLiteral("edtvalor"))->setText(QString::fromLatin1(c.valor));
        EXPECT_EQ(ok(d), QStringList{});
        if (c.mensagem) {
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(aberta());
            EXPECT_EQ(d.focado(), QStringLiteral("edtvalor"));
            sai(d);
            EXPECT_FALSE(troca_.confirmado);
        } else {
            EXPECT_EQ(mensagens(), QStringList{});
            EXPECT_TRUE(troca_.confirmado);
            // The leading "0" lets the empty amount parse as 0 and does not alter the others:
            // "0150" is still 150.
            EXPECT_DOUBLE_EQ(
                troca_.valor_total_documento,
                ui::leNumero(QStringLiteral("0") + QString::fromLatin1(c.valor)).value_or(-1));
        }
    }
}

// Either field alone is enough for the refusal: 100 % with a discount of 0, or a discount of
// 100,00 with 99,99 %. One cent below the whole value passes. The last row guards the comparison
// itself, since a discount of 0 on a value of 0 also equals the whole value and yet must be
// accepted.
TEST_F(CupomDinheiroTest, DescontoDoValorInteiroEhRecusado) {
    struct Caso {
        double v;
        const char* percentual;
        const char* desconto;
        bool recusa;
    } casos[] = {
        {100, "100", "0", true},
        {100, "99,99", "100,00", true},
        {100, "99,99", "99,99", false},
        // Nothing left to pay and no discount: there is no discount to refuse.
        {0, "0", "0", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.v)
                         .arg(QLatin1String(c.percentual), QLatin1String(c.desconto))
                         .toStdString());
        TrocaPagamento t = troca(c.v);
        // This is 0 in the rows of 100 and 100 in the last one, where the other forms have already
        // covered the coupon.
        t.valor_pago_outras_formas = 100 - c.v;
        Driver d = abre<Dialogo>(t);
        // Typed as they stand, without the recomputation of leaving the fields.
        d.foca(QStringLiteral("edtvalor"));
        // Both texts are set so that the pair can disagree, which the recomputation on leaving a
        // field would have put right before OK.
        d.controle<QLineEdit>(QStringLiteral("edtpercentual_desconto"))
            ->setText(QString::fromLatin1(c.percentual));
        d.controle<QLineEdit>(QStringLiteral("edtvalor_desconto"))
            ->setText(QString::fromLatin1(c.desconto));
        EXPECT_EQ(ok(d), QStringList{});
        if (c.recusa) {
            EXPECT_EQ(
                mensagens(),
                QStringList{QStringLiteral(
                    "Atenção: Percentual de Desconto deve ser Menor que 100 %. Verifique...")});
            EXPECT_EQ(d.focado(), QStringLiteral("edtpercentual_desconto"));
            EXPECT_TRUE(aberta());
            sai(d);
            EXPECT_FALSE(troca_.confirmado);
        } else {
            EXPECT_EQ(mensagens(), QStringList{});
            EXPECT_TRUE(troca_.confirmado);
        }
    }
}

// Person 22 is a customer who is not a seller, 23 and 24 are sellers, and 999 does not exist. OK
// checks the code again by itself, so a code that was typed and not left is still caught, and here
// an unknown one gets a message.
TEST_F(CupomDinheiroTest, OVendedorNoOk) {
    empresa({{"IDENTIFICA_VENDEDOR_ECF", QStringLiteral("2")}});
    struct Caso {
        int entregue;
        const char* digitado;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        {23, nullptr, nullptr},
        {0, "24", nullptr},
        {23, "22", "ANA CLIENTE não está configurado como Vendedor. Verifique..."},
        {0, "", "Vendedor não Informado ou Inexistente. Verifique..."},
        {0, "999", "Vendedor não Informado ou Inexistente. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(c.entregue)
                         .arg(QLatin1String(c.digitado ? c.digitado : "-"))
                         .toStdString());
        TrocaPagamento t = troca(100);
        t.vendedor_selecionado = c.entregue;
        Driver d = abre<Dialogo>(t);
        EXPECT_EQ(d.focado(), QStringLiteral("edtvendedor"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvendedor")),
                  c.entregue ? QString::number(c.entregue) : QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")),
                  c.entregue ? QStringLiteral("VICTOR VENDEDOR") : QString());
        if (c.digitado) {
            // Typed without leaving the field: only the check at OK sees it.
            d.controle<QLineEdit>(QStringLiteral("edtvendedor"))
                ->setText(QString::fromLatin1(c.digitado));
        }
        EXPECT_EQ(ok(d), QStringList{});
        if (c.mensagem) {
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(d.focado(), QStringLiteral("edtvendedor"));
            EXPECT_TRUE(aberta());
            sai(d);
            EXPECT_FALSE(troca_.confirmado);
            // A refused OK must not write the typed code back: the structure keeps the seller it
            // was opened with, 23 or none.
            EXPECT_EQ(troca_.vendedor_selecionado, c.entregue);
        } else {
            EXPECT_EQ(mensagens(), QStringList{});
            EXPECT_TRUE(troca_.confirmado);
            EXPECT_EQ(troca_.vendedor_selecionado,
                      QString::fromLatin1(c.digitado ? c.digitado : "23").toInt());
        }
    }
}

// With identification off, the field shows greyed out and its check is skipped. Person 22 would be
// refused as a seller in OVendedorNoOk, so getting 22 back proves that the code passed through
// unchecked.
TEST_F(CupomDinheiroTest, SemIdentificacaoOVendedorFicaDesabilitadoEIntocado) {
    TrocaPagamento t = troca(100);
    t.vendedor_selecionado = 22;
    Driver d = abre<Dialogo>(t);
    for (const char* campo :
         {"edtvendedor", "sbvendedor", "edtnome_vendedor", "lblvendedor", "lblnome_vendedor"}) {
        EXPECT_FALSE(d.habilitado(QString::fromLatin1(campo))) << campo;
        EXPECT_TRUE(d.visivel(QString::fromLatin1(campo))) << campo;
    }
    EXPECT_EQ(d.focado(), QStringLiteral("edtpercentual_desconto"));
    EXPECT_EQ(ok(d), QStringList{});
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_TRUE(troca_.confirmado);
    EXPECT_EQ(troca_.vendedor_selecionado, 22);
}

// Leaving the field is milder than OK: an unknown code is emptied silently, whereas a person who
// exists but is no seller is emptied with the message. In both cases code and name are cleared
// together, so the name cannot remain beside an empty code.
TEST_F(CupomDinheiroTest, SairDoCodigoDoVendedor) {
    empresa({{"IDENTIFICA_VENDEDOR_ECF", QStringLiteral("2")}});
    struct Caso {
        const char* digitado;
        const char* codigo;
        const char* nome;
        const char* mensagem;
    } casos[] = {
        {"24", "24", "VERA VENDEDORA", nullptr},
        {"22", "", "", "ANA CLIENTE não está configurado como Vendedor. Verifique..."},
        // Nobody: emptied without a word.
        {"999", "", "", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        Driver d = abre<Dialogo>(troca(100));
        d.digita(QStringLiteral("edtvendedor"), QString::fromLatin1(c.digitado));
        d.foca(QStringLiteral("edtvalor"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvendedor")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QString::fromLatin1(c.nome));
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QStringLiteral("Atenção: ") +
                                                        QString::fromUtf8(c.mensagem)}
                                          : QStringList{});
        d.tecla(Qt::Key_Escape);
        EXPECT_FALSE(troca_.confirmado);
    }
    // Closing the window is no leaving of the field: nothing is said.
    Driver d = abre<Dialogo>(troca(100));
    // Person 22 is the code that produces a message when the field is left, so silence here can
    // only come from the way Esc closes the window.
    d.digita(QStringLiteral("edtvendedor"), QStringLiteral("22"));
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(aberta());
    EXPECT_EQ(mensagens(), QStringList{});
}
// F4 and the button open the same lookup, and the synchronised-data switch picks the database it
// reads: "2" gives Servidor and "1" gives Frente Caixa. F3 opens the person registration only
// while the till is on-line.
TEST_F(CupomDinheiroTest, F4ConsultaOsVendedoresEF3CadastraSoNoAr) {
    struct Caso {
        const char* sincroniza;
        const char* origem;
    } casos[] = {{"2", "Servidor"}, {"1", "Frente Caixa"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sincroniza);
        empresa({{"IDENTIFICA_VENDEDOR_ECF", QStringLiteral("2")},
                 {"USA_DADOS_SINCRONIZADOS_ECF", QString::fromLatin1(c.sincroniza)}});
        Driver d = abre<Dialogo>(troca(100));
        // Raised beforehand so that finding it false afterwards proves that the seller lookup
        // lowers it.
        consulta_clientes = true;
        // The lookup lists the sellers of the database the till reads; the operator picks one.
        EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F4); }, {escolhe(QStringLiteral("24"))}),
                  QStringList{QStringLiteral("frmcons_pessoa")});
        EXPECT_EQ(origem_dados, QString::fromLatin1(c.origem));
        EXPECT_FALSE(consulta_clientes);
        EXPECT_EQ(d.texto(QStringLiteral("edtvendedor")), QStringLiteral("24"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QStringLiteral("VERA VENDEDORA"));
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Pagamento em Dinheiro"));
        // The lookup's button does the same, seeded with the name shown; given up, nothing
        // changes.
        d.digita(QStringLiteral("edtvendedor"), QStringLiteral("23"));
        d.foca(QStringLiteral("edtvalor"));
        {
            // The substitute holds the lookup's name while it is in scope and records what it was
            // opened with: the name on display, and a code of 0 although 23 is in the field.
            TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"));
            d.clica(QStringLiteral("sbvendedor"));
            EXPECT_EQ(consulta.aberturas, 1);
            EXPECT_EQ(consulta.texto_recebido, QStringLiteral("VICTOR VENDEDOR"));
            EXPECT_EQ(consulta.codigo_recebido, 0);
        }
        // The stand-in took the real lookup's name away.
        consultas::registra_telas();
        EXPECT_EQ(d.texto(QStringLiteral("edtvendedor")), QStringLiteral("23"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QStringLiteral("VICTOR VENDEDOR"));
        EXPECT_EQ(mensagens(), QStringList{});
        d.tecla(Qt::Key_Escape);
    }
    // F3: the person registration on-line, the message off-line.
    TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
    // The substitute registration lives outside the loop, so its counter adds up. It reaches 1 in
    // the on-line pass and must still be 1 after the off-line one.
    for (bool fora : {false, true}) {
        SCOPED_TRACE(fora);
        modo_off_line = fora;
        // 22 and 55 are markers: on-line both must be replaced, and off-line the 55 must survive,
        // because nothing was opened.
        cliente_selecionado = 22;
        tela_sistema_atual = 55;
        Driver d = abre<Dialogo>(troca(100));
        d.foca(QStringLiteral("edtvendedor"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        if (fora) {
            EXPECT_EQ(
                mensagens(),
                QStringList{QStringLiteral(
                    "Atenção: Não Foi Possível Estabelecer Conexão com o Servidor. Verifique...")});
            EXPECT_EQ(tela_sistema_atual, 55);
        } else {
            EXPECT_EQ(mensagens(), QStringList{});
            EXPECT_EQ(cliente_selecionado, 0);
            // The coupon's screen as the server's catalogue numbers it.
            EXPECT_GT(telaCupomFiscal(), 0);
            EXPECT_EQ(tela_sistema_atual, telaCupomFiscal());
        }
        d.tecla(Qt::Key_Escape);
        modo_off_line = false;
    }
}

}  // namespace pagamento_frente_caixa
}  // namespace zx::test

namespace zx::test {
namespace pagamento_frente_caixa {

TEST_F(CupomDinheiroTest, ForaDoArOVendedorVemDoBancoDoCaixa) {
    // Renamed on the till alone, so that the name on display tells which database answered.
    executaCaixa("UPDATE CAD_PESSOA SET NOME = 'VERA DO CAIXA' WHERE CADASTRO = 24");
    empresa({{"IDENTIFICA_VENDEDOR_ECF", QStringLiteral("2")},
             {"USA_DADOS_SINCRONIZADOS_ECF", QStringLiteral("2")}});
    TrocaPagamento t = troca(100);
    t.vendedor_selecionado = 24;
    {
        Driver d = abre<Dialogo>(t);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QStringLiteral("VERA VENDEDORA"));
        d.tecla(Qt::Key_Escape);
    }
    // The synchronised-data switch still points to the server, so from here on the failed
    // connection alone is what sends the reading to the till's copy.
    falha_conexao_servidor = true;
    Driver d = abre<Dialogo>(t);
    // The till warns once that it lost the server, and reads its own copy.
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QStringLiteral("VERA DO CAIXA"));
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F4); }, {escolhe(QStringLiteral("23"))}),
              QStringList{QStringLiteral("frmcons_pessoa")});
    EXPECT_EQ(origem_dados, QStringLiteral("Frente Caixa"));
    EXPECT_EQ(d.texto(QStringLiteral("edtvendedor")), QStringLiteral("23"));
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnok")); }), QStringList{});
    EXPECT_TRUE(troca_.confirmado);
    EXPECT_EQ(troca_.vendedor_selecionado, 23);
    // The flag is cleared and the server connection opened again, so that the tests that follow
    // find the server on-line.
    falha_conexao_servidor = false;
    dm->Firebird.connect();
}

}  // namespace pagamento_frente_caixa
}  // namespace zx::test

namespace zx::test {
namespace pagamento_frente_caixa {

// The field as the cheque dialogs place it: hidden, not disabled, without seller identification.
TEST_F(CupomDinheiroTest, CampoEscondidoSemIdentificacao) {
    // Uses the field in a bare window, without the cash dialog around it, so that only the Esconde
    // choice decides between hiding and showing. The widgets stay enabled in both passes, since
    // hiding replaces disabling here.
    for (bool identifica : {false, true}) {
        SCOPED_TRACE(identifica);
        empresa(
            {{"IDENTIFICA_VENDEDOR_ECF", identifica ? QStringLiteral("2") : QStringLiteral("1")}});
        auto* janela =
            new JanelaFrenteCaixa(QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_dinheiro"));
        janela_ = janela;
        auto* campo = new CampoVendedorFrenteCaixa(
            janela, CampoVendedorFrenteCaixa::SemIdentificacao::Esconde);
        auto* grade = new QGridLayout(janela);
        campo->coloca(grade, 0);
        janela->show();
        // Child widgets report themselves visible only once their window is shown, so the window
        // is shown and the pending events are processed before anything is checked.
        QApplication::setActiveWindow(janela);
        QCoreApplication::processEvents();
        Driver d(janela);
        for (const char* nome :
             {"edtvendedor", "sbvendedor", "edtnome_vendedor", "lblvendedor", "lblnome_vendedor"}) {
            EXPECT_EQ(d.visivel(QString::fromLatin1(nome)), identifica) << nome;
            EXPECT_TRUE(d.habilitado(QString::fromLatin1(nome))) << nome;
        }
        // mostra() tells whether a seller was really put on display. Without identification it
        // returns false and leaves the name empty, even for a valid code such as 24.
        EXPECT_EQ(campo->mostra(24), identifica);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")),
                  identifica ? QStringLiteral("VERA VENDEDORA") : QString());
        // Without identification the seller handed in goes back untouched, whoever it is.
        EXPECT_EQ(campo->confere(identifica ? 0 : 22), identifica ? 24 : 22);
        EXPECT_EQ(mensagens(), QStringList{});
        // The window takes its layout and child widgets with it, and the second pass builds a new
        // set.
        delete janela;
    }
}

}  // namespace pagamento_frente_caixa
}  // namespace zx::test
