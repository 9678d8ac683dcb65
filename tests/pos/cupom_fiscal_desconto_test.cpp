// The coupon's discount and surcharge dialogs through their windows, with the till and the
// server databases: the amounts recomputed on leaving each field, the refusals, and when a
// discount above the company's or the customer's limit needs an administrator's password.

#include "app/sessao.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "platform/ui/formato.h"
#include "pos/umov_cupom_fiscal_acrescimo.h"
#include "pos/umov_cupom_fiscal_desconto.h"
#include "pos/umov_cupom_fiscal_desconto_produto.h"
#include "sales/frente_caixa_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <cstring>

#include <memory>

namespace zx::test {
namespace desconto_cupom_teste {

// Tests compare the whole text, with "Atenção: " put in front where it is expected, so a change of
// wording in the dialog fails them.
const QString kDescontoAcimaLimite = QStringLiteral(
    "Percentual de Desconto Máximo na Venda Atingido. Verifique com o Administrador do Sistema...");

// A test sets the rules with regras() and cliente(), opens a dialog with abre(), drives its fields
// through the Driver and presses OK with ok(). It then reads the answer from troca_, the warnings
// from mensagens() and the dialog's state from aberta(). One dialog is tracked at a time, so a
// case has to close its own before the next one opens.
class CupomDescontoTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        // A global hook for the password prompt. It is set before any dialog opens and put back to
        // nullptr in TearDown.
        mostra_senha_prevencao = executa_senha_prevencao;
        modo_off_line = falha_conexao_servidor = false;
        usa_impressora_fiscal = QStringLiteral("Sim");
        // The row goes in before the session data is loaded, the same order of write and then load
        // that regras() follows.
        executaCaixa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
        carrega_dados_sessao_frente_caixa();
        // The dialogs' background pictures beside the program.
        diretorio_anterior_ = diretorio_programa;
        // The old directory was saved just above. The global outlives the fixture, so TearDown has
        // to put it back before the temporary folder disappears.
        diretorio_programa = pasta_.path();
        QDir().mkpath(pasta_.filePath(QStringLiteral("picture/ecf")));
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::gray);
        for (const char* f :
             {"fnd_desconto.JPG", "fnd_acrescimo.JPG", "fnd_desconto_produto.JPG"}) {
            figura.save(pasta_.filePath(QStringLiteral("picture/ecf/") + QLatin1String(f)), "JPG");
        }
        // Reading the messages also empties the list, so whatever SetUp produced is dropped here
        // and each test compares only its own warnings.
        mensagens();
    }
    void TearDown() override {
        diretorio_programa = diretorio_anterior_;
        // A failed test can leave its dialog alive. It is deleted before the base TearDown runs,
        // and the QPointer is already null if the dialog has gone by itself, so nothing is deleted
        // twice.
        if (janela_) {
            delete janela_.data();
        }
        // These globals are shared by the whole test program, so they are reset here rather than
        // left for the next fixture.
        mostra_senha_prevencao = nullptr;
        usa_impressora_fiscal.clear();
        modo_off_line = falha_conexao_servidor = false;
        messages().answers.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    // The till company's discount rules.
    void regras(bool limite, double percentual_limite, bool desconto_cliente) {
        db::Statement st(dm_frente_caixa->Firebird,
                         "UPDATE CAD_EMPRESA SET UTILIZA_LIMITE_DESCONTO_VENDA = :L, "
                         "PERCENTUAL_LIMITE_DESCONTO = :P, "
                         "USA_DESCONTO_CLIENTE_VENDA = :C WHERE CADASTRO = 1");
        // Flags are stored as text: "2" turns a rule on and "1" turns it off.
        st.param("L") = QString::fromLatin1(limite ? "2" : "1");
        st.param("P") = percentual_limite;
        st.param("C") = QString::fromLatin1(desconto_cliente ? "2" : "1");
        st.execute();
        // The session data was already loaded in SetUp, so it is loaded again after the update for
        // the new rules to count. Call regras() before opening the dialog.
        carrega_dados_sessao_frente_caixa();
    }
    // Takes the connection so that a test can give the till and the server different percents for
    // the same customer. MATCHING on CADASTRO makes a second call with the same code overwrite the
    // percent instead of adding a row, which lets a loop reuse customer 30.
    static void cliente(db::Connection& banco, int codigo, double percentual) {
        db::Statement st(banco,
                         "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, "
                         "CLI_PERCENTUAL_DESCONTO_VENDA) VALUES (:C, 'CLIENTE DO DESCONTO', '2', "
                         ":P) MATCHING (CADASTRO)");
        st.param("C") = codigo;
        st.param("P") = percentual;
        st.execute();
    }
    template <class J>
    Driver abre(double base, double percentual = 0, double valor = 0, int codigo_cliente = 0) {
        TrocaPagamento troca;
        troca.valor_total_documento = base;
        troca.percentual_desconto_item = troca.percentual_acrescimo_cupom = percentual;
        troca.valor_desconto_item = troca.valor_acrescimo_cupom = valor;
        troca.cliente_selecionado = codigo_cliente;
        // Also wipes the answer left by the previous case, so a confirmado that is true later can
        // only come from this dialog.
        troca_ = troca;
        auto* j = new J(troca);
        j->devolve_em(&troca_);
        janela_ = j;
        janela_->show();
        // The fields recompute when focus leaves them, so the window is made active and pending
        // events are handled before the Driver touches anything.
        QApplication::setActiveWindow(janela_);
        QCoreApplication::processEvents();
        return Driver(janela_);
    }
    // OK pressed; each password prompt answered with `senha` (empty: cancelled).
    QStringList ok(Driver& d, std::vector<QString> senhas = {}) {
        std::vector<std::function<void(Driver&)>> roteiros;
        for (const QString& senha : senhas) {
            // The password is captured by value because the script runs later, after the loop
            // variable has gone.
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
    // Pending events are handled first so that a close already requested takes effect. A dialog
    // that was deleted counts as closed.
    bool aberta() {
        QCoreApplication::processEvents();
        return janela_ && janela_->isVisible();
    }

    // Where the dialog opened by abre() leaves its answer; tests read it after the dialog has
    // closed.
    TrocaPagamento troca_;
    QTemporaryDir pasta_;
    QString diretorio_anterior_;
    // Becomes null by itself when the dialog is deleted, which aberta() and TearDown rely on.
    QPointer<QDialog> janela_;
};

TEST_F(CupomDescontoTest, RecalculaAoSairDeCadaCampo) {
    // In the first row 10 % of 0,07 is 0,007, rounded to 0,01; that is 14,29 % of 0,07 and leaves
    // 0,06. Typing the value works the other way: 7,50 on 200 gives 3,75 % and leaves 192,50.
    struct Caso {
        double base;
        const char* campo;
        const char* digitado;
        const char* percentual;
        const char* valor;
        const char* total;
    } casos[] = {
        // The value is rounded first and the percent follows the rounded value.
        {0.07, "edtpercentual", "10", "14,29", "0,01", "0,06"},
        {100, "edtpercentual", "10", "10,00", "10,00", "90,00"},
        // "." is typed as the comma.
        {100, "edtpercentual", "2.5", "2,50", "2,50", "97,50"},
        {200, "edtvalor", "7,5", "3,75", "7,50", "192,50"},
        // Letters are dropped.
        {100, "edtpercentual", "1a0", "10,00", "10,00", "90,00"},
        // No base: nothing can be worked out.
        {0, "edtpercentual", "10", "", "", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.base).arg(c.campo, c.digitado).toStdString());
        Driver d = abre<Tfrmmov_cupom_fiscal_desconto>(c.base);
        d.digita(QString::fromLatin1(c.campo), QString::fromLatin1(c.digitado));
        // Moving focus to the other field is what triggers the recalculation; typing alone is not
        // enough for the checks below.
        d.foca(
            QString::fromLatin1(strcmp(c.campo, "edtvalor") == 0 ? "edtpercentual" : "edtvalor"));
        EXPECT_EQ(d.texto(QStringLiteral("edtpercentual")), QString::fromLatin1(c.percentual));
        if (strcmp(c.campo, "edtvalor") != 0) {
            EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QString::fromLatin1(c.valor));
        }
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QString::fromLatin1(c.total));
        // Escape closes the dialog without confirming, even though a valid discount has been
        // worked out.
        d.tecla(Qt::Key_Escape);
        EXPECT_FALSE(aberta());
        EXPECT_FALSE(troca_.confirmado);
    }
}

TEST_F(CupomDescontoTest, RecusaDescontoDoValorInteiroOuNegativo) {
    struct Caso {
        const char* percentual;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        // A value equal to the base is refused even though its percent is below 100.
        {"99", "50,00", "Percentual de Desconto deve ser Menor que 100 %. Verifique..."},
        {"100", "49,00", "Percentual de Desconto deve ser Menor que 100 %. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.percentual);
        Driver d = abre<Tfrmmov_cupom_fiscal_desconto>(50);
        // Both fields are set directly, without typing or leaving either, so they can disagree. On
        // a base of 50, 99 % with 50,00 is refused for its value and 100 % with 49,00 for its
        // percent: either field alone is enough.
        d.controle<QLineEdit>(QStringLiteral("edtpercentual"))
            ->setText(QString::fromLatin1(c.percentual));
        d.controle<QLineEdit>(QStringLiteral("edtvalor"))->setText(QString::fromLatin1(c.valor));
        ok(d);
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(aberta());
        EXPECT_FALSE(troca_.confirmado);
        d.clica(QStringLiteral("btnsair"));
        EXPECT_FALSE(aberta());
    }
}

TEST_F(CupomDescontoTest, SemNadaAPagarSoODescontoAcimaDeZeroEIntegral) {
    // A value that reaches the base is refused, except when it is zero. On a base of 0, the value
    // 0 equals the base and still passes, while 0,01 is refused; on a base of 50, the value 50 is
    // refused.
    struct Caso {
        double base;
        const char* valor;
        bool aceito;
    } casos[] = {
        // With nothing left to pay, no discount is no whole discount.
        {0, "0", true},
        {0, "0,01", false},
        {50, "0", true},
        {50, "50", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.base).arg(QLatin1String(c.valor)).toStdString());
        Driver d = abre<Tfrmmov_cupom_fiscal_desconto>(c.base);
        d.digita(QStringLiteral("edtvalor"), QString::fromLatin1(c.valor));
        d.tecla(Qt::Key_Return);
        ok(d);
        if (c.aceito) {
            EXPECT_TRUE(mensagens().isEmpty());
            EXPECT_FALSE(aberta());
            EXPECT_TRUE(troca_.confirmado);
            EXPECT_EQ(troca_.valor_desconto_item, 0.0);
            EXPECT_EQ(troca_.percentual_desconto_item, 0.0);
            continue;
        }
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral(
                      "Atenção: Percentual de Desconto deve ser Menor que 100 %. Verifique...")});
        EXPECT_TRUE(aberta());
        EXPECT_FALSE(troca_.confirmado);
        // After the refusal focus goes to the percent field, although the value was the one typed.
        EXPECT_EQ(d.focado(), QStringLiteral("edtpercentual"));
        d.clica(QStringLiteral("btnsair"));
        EXPECT_FALSE(aberta());
    }
}

TEST_F(CupomDescontoTest, LimiteDaEmpresaOuDoClientePedeSenha) {
    // The limit itself is allowed and only a percent above it asks for a password: with a limit of
    // 5, 5 passes and 6 asks; with a limit of 10, 10,01 asks.
    struct Caso {
        bool limite;
        bool desconto_cliente;
        double percentual_cliente;
        const char* digitado;
        bool pede_senha;
    } casos[] = {
        // The customer's own 5 % rules over the company's 10 %.
        {true, true, 5, "6", true},
        {true, true, 5, "5", false},
        // A customer percent of 0 leaves the company's limit.
        {true, true, 0, "6", false},
        {true, true, 0, "10,01", true},
        // The customer's percent plays no part when the company does not use it.
        {true, false, 5, "6", false},
        // No limit at all.
        {false, true, 5, "90", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(c.limite)
                         .arg(c.desconto_cliente)
                         .arg(c.percentual_cliente)
                         .arg(QLatin1String(c.digitado))
                         .toStdString());
        regras(c.limite, 10, c.desconto_cliente);
        // Written to the till's database even though the till is online here.
        cliente(dm_frente_caixa->Firebird, 30, c.percentual_cliente);
        Driver d = abre<Tfrmmov_cupom_fiscal_desconto>(100, 0, 0, 30);
        d.digita(QStringLiteral("edtpercentual"), QString::fromLatin1(c.digitado));
        d.foca(QStringLiteral("edtvalor"));
        if (c.pede_senha) {
            // Refused: the dialog stays open and hands nothing back.
            EXPECT_EQ(ok(d, {QString()}), QStringList{QStringLiteral("frmsenha_prevencao")});
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + kDescontoAcimaLimite});
            EXPECT_TRUE(aberta());
            EXPECT_FALSE(troca_.confirmado);
            // The same dialog is tried again. The earlier cancel is not remembered: the warning
            // and the prompt both come back, and this time the password lets the discount through.
            EXPECT_EQ(ok(d, {QStringLiteral("Modelo-de-Teste-1")}),
                      QStringList{QStringLiteral("frmsenha_prevencao")});
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + kDescontoAcimaLimite});
        } else {
            EXPECT_EQ(ok(d), QStringList{});
            EXPECT_EQ(mensagens(), QStringList{});
        }
        EXPECT_FALSE(aberta());
        EXPECT_TRUE(troca_.confirmado);
        // If the typed text could not be read as a number, -1 would be expected, which no row of
        // the table can match by chance.
        EXPECT_DOUBLE_EQ(troca_.percentual_desconto_item,
                         ui::leNumero(QString::fromLatin1(c.digitado)).value_or(-1));
    }
}

TEST_F(CupomDescontoTest, ForaDoArPedeASenhaDoCaixaEOClienteDoBancoDoCaixa) {
    {
        db::Statement st(
            dm_frente_caixa->Firebird,
            "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, SENHA, "
            "ADMINISTRADOR_SISTEMA, INATIVO) VALUES (1, 11, 'GERENTE DO CAIXA', 'GERENTE', :SENHA, "
            "'2', '1')");
        // The column holds a hash, so the password has to go through geraHashSenha before it is
        // stored.
        st.param("SENHA") = schema::geraHashSenha(QStringLiteral("GERENTE"), 1000);
        st.execute();
    }
    // The typed 6 % is above the till's 5 % for this customer but below both the company's 10 %
    // and the server's 50 %. The warning can therefore appear only if the till's row is the one
    // used, and it is expected online as well as offline.
    regras(true, 10, true);
    // The till knows the customer with 5 %; the server's row says 50 %.
    cliente(dm_frente_caixa->Firebird, 30, 5);
    cliente(banco(), 30, 50);
    for (bool off_line : {true, false}) {
        SCOPED_TRACE(off_line);
        modo_off_line = off_line;
        Driver d = abre<Tfrmmov_cupom_fiscal_desconto>(100, 0, 0, 30);
        d.digita(QStringLiteral("edtpercentual"), QStringLiteral("6"));
        d.foca(QStringLiteral("edtvalor"));
        const QStringList abertas =
            comJanelas([&] { d.clica(QStringLiteral("btnok")); }, {[](Driver& s) {
                           s.digita(QStringLiteral("edtsenha"), QStringLiteral("GERENTE"));
                           s.clica(QStringLiteral("btnok"));
                       }});
        // The name of the window shows which prompt was opened: the till has its own one when
        // offline.
        EXPECT_EQ(abertas, QStringList{off_line ? QStringLiteral("frmsenha_prevencao_frente_caixa")
                                                : QStringLiteral("frmsenha_prevencao")});
        // Only the first message is compared, since a refused password may add others. value(0)
        // gives an empty string on an empty list, so a missing warning fails the check instead of
        // stopping the program.
        EXPECT_EQ(mensagens().value(0), QStringLiteral("Atenção: ") + kDescontoAcimaLimite);
        // The main window refuses the till's password.
        EXPECT_EQ(troca_.confirmado, off_line);
        // Online the refused password leaves the discount dialog open, so it is closed here before
        // the next round.
        if (janela_) {
            d.clica(QStringLiteral("btnsair"));
        }
    }
}

TEST_F(CupomDescontoTest, AcrescimoAceitaQualquerPercentualNaoNegativo) {
    // The surcharge is added to the base of 10: 150 % is 15,00 and makes 25,00. A percent above
    // 100 is accepted and no password is asked.
    struct Caso {
        const char* digitado;
        const char* valor;
        const char* total;
        double percentual;
    } casos[] = {
        {"150", "15,00", "25,00", 150},
        {"0", "0,00", "10,00", 0},
        {"12,5", "1,25", "11,25", 12.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        Driver d = abre<Tfrmmov_cupom_fiscal_acrescimo>(10);
        EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Acréscimo do Cupom Fiscal"));
        d.digita(QStringLiteral("edtpercentual"), QString::fromLatin1(c.digitado));
        d.foca(QStringLiteral("edtvalor"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QString::fromLatin1(c.valor));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QString::fromLatin1(c.total));
        EXPECT_EQ(ok(d), QStringList{});
        EXPECT_TRUE(troca_.confirmado);
        EXPECT_DOUBLE_EQ(troca_.percentual_acrescimo_cupom, c.percentual);
        EXPECT_FALSE(aberta());
    }
}

TEST_F(CupomDescontoTest, DescontoDoItemSegueATabelaDeQuantidadeOuOLimite) {
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'PARAFUSO')");
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, 'PORCA')");
    // Product 5 gets 5 % from 10 units on; product 6 has no row in this table, so its discount is
    // typed by hand.
    executa(
        "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL) "
        "VALUES (1, 5, 1, 10, 5)");
    regras(true, 10, false);
    // Product 5 at 2,00: 10 units make 20,00, less 5 % is 19,00; 9 units fall short of the table's
    // quantity and get 0 %, yet the fields stay locked. Product 6 at 10,00: 3 units make 30,00,
    // and 12 % takes off 3,60.
    struct Caso {
        int produto;
        double preco;
        const char* quantidade;
        const char* percentual;  // typed (nullptr: none)
        const char* senha;       // nullptr: no password asked; "": refused
        const char* percentual_mostrado;
        const char* valor;
        const char* total;
        bool travado;
        bool confirmado;
    } casos[] = {
        // The table's 5 % for 10 units, and the discount cannot be typed.
        {5, 2, "10", nullptr, nullptr, "5,00", "1,00", "19,00", true, true},
        {5, 2, "9", nullptr, nullptr, "0,00", "0,00", "18,00", true, true},
        {6, 10, "3", "10", nullptr, "10", "3,00", "27,00", false, true},
        // Above the company's 10 %: refused, the dialog closes with no answer.
        {6, 10, "3", "12", "", "12", "3,60", "26,40", false, false},
        {6, 10, "3", "12", "Modelo-de-Teste-1", "12", "3,60", "26,40", false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.produto)
                         .arg(QLatin1String(c.quantidade))
                         .arg(QLatin1String(c.percentual ? c.percentual : "-"))
                         .toStdString());
        // No devolve_em here: the answer is read back from this same object, so it has to stay
        // alive while the dialog is in use.
        TrocaDescontoProduto troca;
        troca.produto_selecionado = c.produto;
        troca.valor_unitario = c.preco;
        troca.quantidade_item = 1;
        auto* j = new Tfrmmov_cupom_fiscal_desconto_produto(troca);
        janela_ = j;
        j->show();
        QApplication::setActiveWindow(j);
        QCoreApplication::processEvents();
        Driver d(j);
        EXPECT_EQ(d.focado(), QStringLiteral("edtquantidade"));
        d.digita(QStringLiteral("edtquantidade"), QString::fromLatin1(c.quantidade));
        if (c.percentual) {
            d.digita(QStringLiteral("edtpercentual"), QString::fromLatin1(c.percentual));
        }
        // Leaving the last typed field makes the dialog work out the amounts. A typed percent is
        // expected back as typed, "10", while one from the table is shown as "5,00".
        d.foca(QStringLiteral("btnok"));
        EXPECT_EQ(d.texto(QStringLiteral("edtpercentual")),
                  QString::fromLatin1(c.percentual_mostrado));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QString::fromLatin1(c.valor));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QString::fromLatin1(c.total));
        EXPECT_EQ(d.habilitado(QStringLiteral("edtpercentual")), !c.travado);
        EXPECT_EQ(d.habilitado(QStringLiteral("edtvalor")), !c.travado);
        // An empty password cancels the prompt, while nullptr passes no script at all because no
        // prompt is expected.
        const QStringList abertas = c.senha ? ok(d, {QString::fromLatin1(c.senha)}) : ok(d);
        EXPECT_EQ(abertas,
                  c.senha ? QStringList{QStringLiteral("frmsenha_prevencao")} : QStringList{});
        // Unlike the coupon's discount, going over the limit here brings up the prompt without a
        // warning first.
        EXPECT_EQ(mensagens(), QStringList{});
        // The dialog closes whether the password was given or cancelled; only confirmado tells the
        // two apart.
        EXPECT_FALSE(aberta());
        EXPECT_EQ(troca.confirmado, c.confirmado);
        if (c.confirmado) {
            EXPECT_DOUBLE_EQ(troca.quantidade_item,
                             ui::leNumero(QString::fromLatin1(c.quantidade)).value_or(-1));
            EXPECT_DOUBLE_EQ(troca.valor_desconto_item,
                             ui::leNumero(QString::fromLatin1(c.valor)).value_or(-1));
        }
    }
}

}  // namespace desconto_cupom_teste
}  // namespace zx::test
