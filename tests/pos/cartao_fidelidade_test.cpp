// The loyalty points through their windows: the redemption dialog of the payment screen on the
// till with the server's balances, and the card lookup on the main database, its points
// checked against titles in each state summed by hand.

#include "app/arvore_menu.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "pos/telas_cartao_fidelidade.h"
#include "pos/ucons_cliente_cartao_fidelidade.h"
#include "pos/umov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade.h"
#include "sales/frente_caixa_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <optional>
#include <string>

namespace zx::test {
namespace cartao_fidelidade_teste {

// Expected both when the connection failed and when the till is in off-line mode.
const QString kSemConexao = QStringLiteral(
    "Atenção: Não Foi Possível Estabelecer Conexão com o Servidor. Impossível Resgatar os Pontos "
    "do Cartão Fidelidade...");
// Expected alike for an unknown card, a card of customer 0 and a number too large to be one.
const QString kInexistente =
    QStringLiteral("Atenção: Cliente não Informado ou Inexistente. Verifique...");

// Records the text of every progress window that shows.
class ObservaBarra : public QObject {
public:
    // A filter on the application object sees the events of every widget, so the progress window
    // is caught without the test having a pointer to it.
    ObservaBarra() { qApp->installEventFilter(this); }
    ~ObservaBarra() override { qApp->removeEventFilter(this); }
    QStringList textos;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::Show) {
            if (auto* barra = qobject_cast<Tfrmbarra_progresso*>(alvo)) {
                // The text has to be taken while the window shows: by the time the test looks, the
                // window is gone and frmbarra_progresso is null again.
                textos << barra->lbtexto->text();
            }
        }
        // False lets the event go on to its target; true would swallow it.
        return false;
    }
};

// Adds to the till's sale fixture customer 20, holder of card 555, and customer 21, who has no
// card registered. The points are not set up here: each test creates its own with titulo(). One
// window is followed at a time, through janela_, and troca_ receives what the redemption dialog
// gives back.
class CartaoFidelidadeTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        // These are globals of the process that the tests change, so they are set here as well as
        // in TearDown().
        modo_off_line = falha_conexao_servidor = false;
        pausa_final_barra_progresso = 0;
        // Kept for TearDown() to put back, since pasta_ is deleted with the fixture and the global
        // must not go on naming it.
        diretorio_anterior_ = diretorio_programa;
        diretorio_programa = pasta_.path();
        QDir().mkpath(pasta_.filePath(QStringLiteral("picture/ecf")));
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::gray);
        // The redemption dialog needs this picture under diretorio_programa; without it, it
        // reports the missing images and reads no points.
        figura.save(pasta_.filePath(QStringLiteral("picture/ecf/fnd_resgate_pontuacao.JPG")),
                    "JPG");
        executa(
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (900, 'PONTOS ALTOS', 'MG')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, ENDERECO, NUMERO_ENDERECO, "
            "BAIRRO, CIDADE, CNPJ_CPF, IE_RG, FONE_01, CELULAR) VALUES (20, 'CLIENTE DOS PONTOS', "
            "'2', 'RUA DAS FLORES', '120', 'CENTRO', 900, '123.456.789-09', 'MG-12.345', "
            "'(31) 3333-4444', '(31) 99999-0000')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (21, 'OUTRO CLIENTE', "
            "'2')");
        executa(
            "INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, "
            "INATIVO) VALUES (20, 1, 555, '1')");
        // Reading the messages also empties the list, so what the setup may have caused does not
        // count in the first check of a test.
        mensagens();
    }
    void TearDown() override {
        // The QPointer is null if the window has already been deleted, by itself or by the test,
        // so nothing is deleted twice. The window goes before the globals and the base fixture it
        // was opened on.
        if (janela_) {
            delete janela_.data();
        }
        diretorio_programa = diretorio_anterior_;
        modo_off_line = falha_conexao_servidor = false;
        cliente_selecionado = fornecedor_selecionado = 0;
        cadastra_fornecedor = false;
        messages().answers.clear();
        // Done for every test, whether or not it registered a screen. The person registration made
        // in the F3 test holds a reference to a local of that test, so it must not stay
        // registered.
        unregisterScreen(QStringLiteral("frmcad_pessoa"));
        unregisterScreen(QStringLiteral("frmcons_cliente_cartao_fidelidade"));
        FrenteCaixaVendaTest::TearDown();
    }
    // A receivable title of the main database carrying loyalty points.
    void titulo(int cliente, int parcela, double valor, double percentual, double saldo,
                const char* status, const char* baixa = nullptr, int cartao = 555) {
        // Within one customer only PARCELA sets the documents apart, hence a new number for each
        // title. :V fills both VALOR and SALDO; the points are in SALDO_CARTAO_FIDELIDADE, which
        // is given separately and need not match value times percent.
        db::Statement st(
            banco(),
            "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
            "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO, "
            "NUMERO_CARTAO_FIDELIDADE, PERCENTUAL_CARTAO_FIDELIDADE, SALDO_CARTAO_FIDELIDADE, "
            "STATUS_CARTAO_FIDELIDADE, DATA_BAIXA_CARTAO_FIDELIDADE) VALUES (1, '007', 'CF', :C, "
            "1, '1', :P, '2026-01-05', '2026-02-05', :V, :V, 1, :N, :PC, :S, :ST, :B)");
        st.param("C") = cliente;
        st.param("P") = parcela;
        st.param("V") = valor;
        st.param("N") = cartao;
        st.param("PC") = percentual;
        st.param("S") = saldo;
        st.param("ST") = QString::fromLatin1(status);
        // Without a date a default Value is bound, which stores NULL: the title has had no
        // redemption settled.
        st.param("B") =
            baixa ? db::Value(QDate::fromString(QLatin1String(baixa), Qt::ISODate)) : db::Value();
        st.execute();
    }
    // The customer travels inside the exchange record, not through the global of the same name.
    // troca_ gets the same starting data before the dialog opens, so after a cancellation it must
    // still hold the proposed discount and confirmado false.
    Driver resgate(double v, double proposto, int cliente = 20) {
        TrocaPagamento troca;
        troca.valor_total_documento = v;
        troca.valor_desconto_item = proposto;
        troca.cliente_selecionado = cliente;
        troca_ = troca;
        auto* j = new Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade(troca);
        // The dialog writes its result through this pointer, so the target is a fixture member,
        // which outlives the window; the local troca would be gone on return.
        j->devolve_em(&troca_);
        return mostra(j);
    }
    Driver consulta() { return mostra(new Tfrmcons_cliente_cartao_fidelidade); }
    Driver mostra(QDialog* j) {
        janela_ = j;
        // Shown and not executed, so control returns to the test, which then plays the user.
        // Activating the window makes the focus checks meaningful, and processing the events lets
        // a dialog that gives up at opening close before the test looks at it.
        janela_->show();
        QApplication::setActiveWindow(janela_);
        QCoreApplication::processEvents();
        return Driver(janela_);
    }
    // Enter on the focused control. The progress window that shows meanwhile takes the
    // activation, which a window manager would give back when it closes.
    void enter(Driver& d) {
        d.tecla(Qt::Key_Return);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(janela_);
        QCoreApplication::processEvents();
    }
    // A window that was hidden and one that was deleted both count as closed; pending events run
    // first, so that a close under way is finished.
    bool aberta() {
        QCoreApplication::processEvents();
        return janela_ && janela_->isVisible();
    }
    QStringList campos(Driver& d, std::initializer_list<const char*> nomes) {
        QStringList l;
        for (const char* n : nomes) {
            l << d.texto(QLatin1String(n));
        }
        return l;
    }

    TrocaPagamento troca_;
    QTemporaryDir pasta_;
    QString diretorio_anterior_;
    QPointer<QDialog> janela_;
};

// Each case opens the dialog, types a value, leaves the field with Enter and presses OK. The
// balance is the available points less the value, the new total is the sale less the value, and
// the percent is the value over the sale: with 50 points, a sale of 120 and 30 typed, 50 - 30 =
// 20, 120 - 30 = 90 and 30 / 120 = 25 %.
TEST_F(CartaoFidelidadeTest, ResgateMostraRecalculaEConfereNoOk) {
    struct Caso {
        double disponivel;
        double bloqueado;
        double v;
        double proposto;
        // Shown at opening: available, blocked, value, balance, total.
        const char* abertura[5];
        // The decimal mark may be a comma or a point: "12.5" is taken as 12,50, which leaves 37,50
        // of 50 points.
        const char* digitado;
        // After leaving the value: balance and total.
        const char* saldo;
        const char* total;
        const char* recusa;  // nullptr: accepted
        // What comes back in troca_, compared only when the case is accepted; refused cases leave
        // both at 0. For 12.5 of 120 the percent is 10.4166..., rounded to 10.42.
        double valor;
        double percentual;
    } casos[] = {
        {50,
         0,
         120,
         0,
         {"50,00", "0,00", "0,00", "50,00", "120,00"},
         "30,00",
         "20,00",
         "90,00",
         nullptr,
         30,
         25},
        // Exactly the available points pass; the percent is rounded to two places.
        {50,
         0,
         120,
         0,
         {"50,00", "0,00", "0,00", "50,00", "120,00"},
         "50",
         "0,00",
         "70,00",
         nullptr,
         50,
         41.67},
        {50,
         0,
         120,
         0,
         {"50,00", "0,00", "0,00", "50,00", "120,00"},
         "60,00",
         "-10,00",
         "60,00",
         "O Cliente Atingiu o Limite do Saldo Disponível a Resgatar. Verifique...",
         0,
         0},
        // The current discount is proposed; the total shown at opening is still the sale's.
        {50,
         7,
         120,
         10,
         {"50,00", "7,00", "10,00", "40,00", "120,00"},
         "12.5",
         "37,50",
         "107,50",
         nullptr,
         12.5,
         10.42},
        // Nothing redeemed is accepted.
        {50,
         0,
         120,
         0,
         {"50,00", "0,00", "0,00", "50,00", "120,00"},
         "0",
         "50,00",
         "120,00",
         nullptr,
         0,
         0},
        {200,
         0,
         120,
         0,
         {"200,00", "0,00", "0,00", "200,00", "120,00"},
         "120,00",
         "80,00",
         "0,00",
         "O Total da Venda não pode ser Menor ou Igual a Zero. Verifique...",
         0,
         0},
        // Only blocked points: not even 0 may be redeemed.
        {0,
         40,
         120,
         0,
         {"0,00", "40,00", "0,00", "0,00", "120,00"},
         "0",
         "0,00",
         "120,00",
         "O Cliente não Possui Pontos Disponíveis para Resgatar. Verifique...",
         0,
         0},
        // A value that is no number empties what depends on it.
        {50,
         0,
         120,
         0,
         {"50,00", "0,00", "0,00", "50,00", "120,00"},
         "1,2,3",
         "",
         "",
         "Valor a Resgatar Inválido. Verifique...",
         0,
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(c.disponivel)
                         .arg(c.bloqueado)
                         .arg(c.v)
                         .arg(QLatin1String(c.digitado))
                         .toStdString());
        // The dialog sums all the titles of the customer, so those of the case before would be
        // added to this one.
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        // The available and blocked balances spread over titles of the customer, beside
        // another customer's points and a settled title of its own.
        if (c.disponivel > 0) {
            // 50 available points become 45 on a title without a settlement date and 5 on one with
            // it, so the opening figure is right only if both are counted.
            titulo(20, 1, 1000, 10, c.disponivel - 5, "Creditado");
            titulo(20, 2, 100, 5, 5, "Creditado", "2026-01-20");
        }
        if (c.bloqueado > 0) {
            titulo(20, 3, 500, 10, c.bloqueado, "Bloqueado");
        }
        // Settled, with no points left: it must change neither the available nor the blocked
        // balance.
        titulo(20, 4, 300, 10, 0, "Liquidado", "2026-01-10");
        // These 90 points are on the same card number, 555, so only the customer code keeps them
        // out of the sum.
        titulo(21, 1, 900, 10, 90, "Creditado");
        // With the global at zero, the points can only be found through the customer given in the
        // exchange record.
        cliente_selecionado = 0;
        Driver d = resgate(c.v, c.proposto);
        EXPECT_EQ(campos(d, {"edtpontos_disponiveis", "edtpontos_bloqueados", "edtvalor_resgate",
                             "edtsaldo_pontos", "edttotal_venda"}),
                  (QStringList{QLatin1String(c.abertura[0]), QLatin1String(c.abertura[1]),
                               QLatin1String(c.abertura[2]), QLatin1String(c.abertura[3]),
                               QLatin1String(c.abertura[4])}));
        EXPECT_EQ(d.focado(), QStringLiteral("edtvalor_resgate"));
        // Also empties the list, so the check after OK sees only what came after the opening.
        EXPECT_EQ(mensagens(), QStringList{});
        d.digita(QStringLiteral("edtvalor_resgate"), QString::fromLatin1(c.digitado));
        // Leaving the field is what recalculates the balance and the total, so Enter comes before
        // they are read. No limit is enforced yet: 60 against 50 points shows -10,00, and the
        // refusal comes only with OK.
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_pontos")), QString::fromUtf8(c.saldo));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_venda")), QString::fromUtf8(c.total));
        d.clica(QStringLiteral("btnok"));
        if (c.recusa) {
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.recusa)});
            // A refusal keeps the dialog open with the focus back on the value, ready for another
            // try. Escape then leaves without confirming, and the discount in troca_ is still the
            // proposed one.
            EXPECT_TRUE(aberta());
            EXPECT_EQ(d.focado(), QStringLiteral("edtvalor_resgate"));
            EXPECT_FALSE(troca_.confirmado);
            d.tecla(Qt::Key_Escape);
            EXPECT_FALSE(aberta());
            EXPECT_FALSE(troca_.confirmado);
            EXPECT_DOUBLE_EQ(troca_.valor_desconto_item, c.proposto);
        } else {
            EXPECT_EQ(mensagens(), QStringList{});
            EXPECT_FALSE(aberta());
            // Only an accepted OK closes the dialog by itself, sets confirmado and replaces the
            // discount value and percent in troca_.
            EXPECT_TRUE(troca_.confirmado);
            EXPECT_DOUBLE_EQ(troca_.valor_desconto_item, c.valor);
            EXPECT_DOUBLE_EQ(troca_.percentual_desconto_item, c.percentual);
        }
    }
}

// Three ways of opening that must not lead to a redemption, told apart by the single message each
// one gives and by whether the window stays.
TEST_F(CartaoFidelidadeTest, ResgateForaDoArOuSemFiguraNaoSegue) {
    // There are 50 points to be found, so an empty points field below means that they were not
    // read, not that there were none.
    titulo(20, 1, 1000, 10, 50, "Creditado");
    struct Caso {
        bool falha_conexao;
        bool off_line;
        bool figura;
        const char* mensagem;
        bool fica_aberta;
    } casos[] = {
        // Off-line the server's points cannot be read: the dialog goes at once, before it even
        // looks for its picture.
        {true, false, false, nullptr, false},
        {false, true, true, nullptr, false},
        // A missing picture is reported and nothing is read.
        {false, false, false, "picture", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.falha_conexao)
                         .arg(c.off_line)
                         .arg(c.figura)
                         .toStdString());
        falha_conexao_servidor = c.falha_conexao;
        modo_off_line = c.off_line;
        QTemporaryDir vazia;
        // The folder without the picture is a new, empty one. The first case combines it with a
        // failed connection and still expects the connection message, which shows that the
        // connection is checked first.
        diretorio_programa = c.figura ? pasta_.path() : vazia.path();
        Driver d = resgate(120, 0);
        QStringList m = mensagens();
        // Stops the test unless there is exactly one message; front() on an empty list would be
        // undefined.
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('|')).toStdString();
        // Only whether the case has a text matters here, not what it says: set means the missing
        // picture, null the missing connection.
        if (c.mensagem) {
            EXPECT_TRUE(m.front().startsWith(QStringLiteral(
                "Atenção: Não foram encontradas as imagens de fundo das telas de ECF")))
                << m.front().toStdString();
        } else {
            EXPECT_EQ(m.front(), kSemConexao);
        }
        EXPECT_EQ(aberta(), c.fica_aberta);
        // The dialog may have been deleted on closing. If it is still there, its points field is
        // blank, where a balance that had been read as zero would show "0,00". It is deleted so
        // that the next case starts without it.
        if (janela_) {
            EXPECT_EQ(d.texto(QStringLiteral("edtpontos_disponiveis")), QString());
            delete janela_.data();
        }
        EXPECT_FALSE(troca_.confirmado);
    }
}

// Seven titles of customer 20 and one of customer 21 go in; the lookup has to sort them by state,
// settlement date, card and percent. Each title left out has points or a percent large enough to
// show in a total if it were counted.
TEST_F(CartaoFidelidadeTest, ConsultaSomaOsPontosDeCadaEstado) {
    // Points by hand:
    //   available: 12,50 (no redemption yet) + 5,00 (left of a redeemed title) = 17,50
    //   blocked:   8,00 (a settlement date on a blocked title does not make it redeemed)
    //   redeemed:  200 x 10 % - 5,00 = 15,00 and 100 x 3 % - 0 = 3,00, so 18,00
    titulo(20, 1, 250, 5, 12.5, "Creditado");
    // Counts on both sides: 5,00 are still available, and the rest of its 20,00 points, 15,00, are
    // already redeemed.
    titulo(20, 2, 200, 10, 5, "Creditado", "2026-01-15");
    titulo(20, 3, 100, 3, 0, "Liquidado", "2026-01-16");
    // Settled but without a settlement date, so it is not among the redeemed: counting it would
    // add 100 x 50 % = 50,00 and give 68,00 in place of 18,00.
    titulo(20, 4, 100, 50, 0, "Liquidado");
    titulo(20, 5, 80, 10, 8, "Bloqueado", "2026-01-17");
    // Left out: no card, no percent, another customer.
    titulo(20, 6, 1000, 10, 100, "Creditado", "2026-01-18", 0);
    titulo(20, 7, 1000, 0, 100, "Creditado", "2026-01-18");
    // Carries card 555 like the others, so summing by card number alone would bring in its 100
    // points.
    titulo(21, 1, 1000, 10, 100, "Creditado", "2026-01-18");
    // Has to exist before the lookup runs, since it records only the windows shown during its
    // lifetime.
    ObservaBarra barra;
    Driver d = consulta();
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Consulta do Cartão Fidelidade"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_cartao"));
    d.digita(QStringLiteral("edtnumero_cartao"), QStringLiteral("555"));
    // Enter in the card number runs the lookup; typing alone does not fill the window.
    enter(d);
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(
        campos(d, {"edtpontos_disponiveis", "edtpontos_bloqueados", "edtpontos_resgatados"}),
        (QStringList{QStringLiteral("17,50"), QStringLiteral("8,00"), QStringLiteral("18,00")}));
    // The city field joins two columns, the name and the state of city 900: "PONTOS ALTOS - MG".
    EXPECT_EQ(campos(d, {"edtnome", "edtendereco", "edtnumero", "edtbairro", "edtcidade",
                         "edtfone_01", "edtcelular", "edtie_rg", "edtcnpj_cpf"}),
              (QStringList{QStringLiteral("CLIENTE DOS PONTOS"), QStringLiteral("RUA DAS FLORES"),
                           QStringLiteral("120"), QStringLiteral("CENTRO"),
                           QStringLiteral("PONTOS ALTOS - MG"), QStringLiteral("(31) 3333-4444"),
                           QStringLiteral("(31) 99999-0000"), QStringLiteral("MG-12.345"),
                           QStringLiteral("123.456.789-09")}));
    // Exactly one progress window was shown for the lookup, and the null pointer below tells that
    // it is no longer there.
    EXPECT_EQ(barra.textos, QStringList{QStringLiteral("Filtrando os Dados. Aguarde...")});
    EXPECT_EQ(frmbarra_progresso, nullptr);
    // "Limpar" leaves every field blank and the points at zero.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(campos(d, {"edtnumero_cartao", "edtnome", "edtcidade", "edtcnpj_cpf",
                         "edtpontos_disponiveis", "edtpontos_bloqueados", "edtpontos_resgatados"}),
              (QStringList{QString(), QString(), QString(), QString(), QStringLiteral("0,00"),
                           QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_cartao"));
}

// Whatever the reason a card leads to no customer, the result is the same: one message, all fields
// cleared, the focus on the card number and the window still open.
TEST_F(CartaoFidelidadeTest, ConsultaDeCartaoSemClienteLimpaAJanela) {
    titulo(20, 1, 250, 5, 12.5, "Creditado");
    // A card held by customer code 0: no customer.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (0, 'NINGUEM', '2')");
    executa(
        "INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, "
        "INATIVO) VALUES (0, 1, 777, '1')");
    // Not registered, registered to customer 0, and twenty digits, which exceed a 64-bit integer
    // (about 9.2 x 10^18 at most) and must be treated as an unknown card too.
    const char* const cartoes[] = {"999", "777", "99999999999999999999"};
    Driver d = consulta();
    for (const char* cartao : cartoes) {
        SCOPED_TRACE(cartao);
        // Every round first loads the valid card, so that the blanks expected afterwards are the
        // result of clearing and not of a window that was never filled.
        d.digita(QStringLiteral("edtnumero_cartao"), QStringLiteral("555"));
        enter(d);
        // Fatal on purpose: if the valid card did not load, the checks for empty fields would
        // prove nothing.
        ASSERT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("CLIENTE DOS PONTOS"));
        ASSERT_EQ(d.texto(QStringLiteral("edtpontos_disponiveis")), QStringLiteral("12,50"));
        d.digita(QStringLiteral("edtnumero_cartao"), QString::fromLatin1(cartao));
        enter(d);
        EXPECT_EQ(mensagens(), QStringList{kInexistente});
        EXPECT_EQ(
            campos(d, {"edtnumero_cartao", "edtnome", "edtendereco", "edtcidade",
                       "edtpontos_disponiveis", "edtpontos_bloqueados", "edtpontos_resgatados"}),
            (QStringList{QString(), QString(), QString(), QString(), QStringLiteral("0,00"),
                         QStringLiteral("0,00"), QStringLiteral("0,00")}));
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_cartao"));
        EXPECT_TRUE(aberta());
    }
    // Letters do not go into the card number; a blank number reads nothing.
    d.digita(QStringLiteral("edtnumero_cartao"), QStringLiteral("5a5b5"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_cartao")), QStringLiteral("555"));
    d.digita(QStringLiteral("edtnumero_cartao"), QString());
    enter(d);
    // A blank number is no error, unlike an unknown one: Enter passes without a message.
    EXPECT_EQ(mensagens(), QStringList{});
}

TEST_F(CartaoFidelidadeTest, F3AbreOCadastroDePessoasVazio) {
    // The initial values are the opposite of the expected 0, 0 and false, so the test fails if the
    // registration is never opened.
    struct Visto {
        int cliente = -1;
        int fornecedor = -1;
        bool cadastra_fornecedor = true;
    } visto;
    // Puts a plain dialog under the name of the person registration. It notes the globals at the
    // moment it is built, which is when the real screen would find them. visto is captured by
    // reference, so this screen may be opened only while the test runs.
    registerScreen(QStringLiteral("frmcad_pessoa"), [&visto](QWidget* pai) {
        visto = {cliente_selecionado, fornecedor_selecionado, cadastra_fornecedor};
        auto j = std::make_unique<QDialog>(pai);
        j->setObjectName(QStringLiteral("frmcad_pessoa"));
        j->setWindowTitle(QStringLiteral("Cadastro das Pessoas"));
        return j;
    });
    // Off-line too: the registration itself says what it can do.
    for (const bool off_line : {false, true}) {
        SCOPED_TRACE(off_line);
        modo_off_line = off_line;
        Driver d = consulta();
        // Set after the lookup has opened, so the zeros seen by the registration must come from
        // the F3 key and not from the opening of the window.
        cliente_selecionado = 20;
        fornecedor_selecionado = 21;
        cadastra_fornecedor = true;
        // Without this, what the first round recorded would satisfy the second.
        visto = {};
        d.foca(QStringLiteral("edtnumero_cartao"));
        // comJanelas runs the action and returns the names of the windows it opened, so this
        // checks that F3 opens the registration once and nothing else.
        EXPECT_EQ(comJanelas([&d] { d.tecla(Qt::Key_F3); }),
                  QStringList{QStringLiteral("frmcad_pessoa")});
        EXPECT_EQ(visto.cliente, 0);
        EXPECT_EQ(visto.fornecedor, 0);
        EXPECT_FALSE(visto.cadastra_fornecedor);
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Consulta do Cartão Fidelidade"));
        EXPECT_EQ(mensagens(), QStringList{});
        // janela_ follows a single window, so this one goes before the next round opens another.
        delete janela_.data();
    }
}

// Follows the path from the menu to the window: the entry is found by its name, leads to the
// window name, is available, and that name opens the lookup.
TEST_F(CartaoFidelidadeTest, OMenuAbreAConsultaPeloNome) {
    // Registers the screens first, as abreTela() finds a window by its registered name.
    registra_telas_cartao_fidelidade();
    const EntradaMenu* e = entrada_menu(QStringLiteral("cons_cliente_cartao_fidelidade"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(QString::fromUtf8(e->legenda), QStringLiteral("3.2.1 - Cartão Fidelidade"));
    EXPECT_EQ(janela_entrada(*e), QStringLiteral("frmcons_cliente_cartao_fidelidade"));
    EXPECT_TRUE(entrada_disponivel(*e));
    // Inside this test the name means the string and hides the fixture's aberta(). It is filled by
    // the handler that receives the opened window, since the title has to be read while that
    // window exists.
    QString aberta;
    EXPECT_EQ(
        comJanelas(
            [&aberta] {
                EXPECT_TRUE(abreTela(QStringLiteral("frmcons_cliente_cartao_fidelidade"), nullptr));
            },
            {[&aberta](Driver& j) { aberta = j.janela()->windowTitle(); }}),
        QStringList{QStringLiteral("frmcons_cliente_cartao_fidelidade")});
    // Stays empty if the handler never ran, so this also confirms that the window was reached.
    EXPECT_EQ(aberta, QStringLiteral("Consulta do Cartão Fidelidade"));
}

}  // namespace cartao_fidelidade_teste
}  // namespace zx::test
