// The coupon's buyer and seller through the window, reading the server the till syncs from:
// the consumer sends the operator to the lookup, loyalty cards found, inactive or unknown,
// the seller check, the observation handed back, and the blinking birthday notice.

#include "app/sessao.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "pos/umov_cupom_fiscal_cliente.h"
#include "sales/frente_caixa_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

namespace zx::test {
namespace cliente_cupom_teste {

// The fixture runs the real window against two databases: executa() writes to the server,
// executaCaixa() to the till. abre() opens the window on a TrocaPagamento and has the result
// written into troca_, so a test reads the fields through the Driver while the window is open and
// troca_ once it has closed. The off-line flag, the program directory and the data source are
// globals, so every value changed here has to be put back.
class CupomClienteTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        // Both flags are globals that outlive a test, so they are cleared before the first session
        // load rather than trusted to be false.
        modo_off_line = falha_conexao_servidor = false;
        usa_impressora_fiscal = QStringLiteral("Sim");
        executaCaixa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
        // The old directory is kept because the global is shared by the whole test program;
        // TearDown puts it back after the window is gone.
        diretorio_anterior_ = diretorio_programa;
        diretorio_programa = pasta_.path();
        QDir().mkpath(pasta_.filePath(QStringLiteral("picture/ecf")));
        // A small grey JPEG gives the window a readable file at this path inside the temporary
        // directory. No test looks at its content, so size and colour are free.
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::gray);
        figura.save(pasta_.filePath(QStringLiteral("picture/ecf/fnd_cliente.JPG")), "JPG");
        // '2' means yes and '1' no in both type columns: 20 and 22 are customers, 23 only sells,
        // and 21 is neither, whatever the name says. Customer 20 holds both cards, 500 active and
        // 501 inactive, so a refused card cannot be put down to a missing customer.
        const char* pessoas[] = {
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, ENDERECO, "
            "NUMERO_ENDERECO) "
            "VALUES (20, 'MARIA COMPRADORA', '2', '1', 'RUA UM', '10')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) VALUES (21, "
            "'PEDRO FORNECEDOR', '1', '1')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) VALUES (22, 'ANA "
            "CLIENTE', '2', '1')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) VALUES (23, "
            "'VICTOR VENDEDOR', '1', '2')",
            "INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, "
            "INATIVO) "
            "VALUES (20, 1, 500, 'Nao')",
            "INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, "
            "INATIVO) "
            "VALUES (20, 2, 501, 'Sim')",
        };
        for (const char* s : pessoas) {
            executa(s);
        }
        // '1' leaves a switch off and '2' turns it on, so a test starts with cards, seller check
        // and birthday notice all off and calls empresa() again for the one it needs.
        empresa("1", "1", "1");
        // mensagens() returns the messages gathered so far and empties the list. Calling it here
        // drops whatever the setup produced, so the first comparison in a test sees only its own
        // messages.
        mensagens();
    }
    void TearDown() override {
        // The QPointer is null when the window has already been destroyed, so a test may end with
        // it open, closed or gone. It goes before the globals below are restored, while the
        // directory it was opened with is still set.
        if (janela_) {
            delete janela_.data();
        }
        diretorio_programa = diretorio_anterior_;
        usa_impressora_fiscal.clear();
        // Opening the window can change the data source, and one test sets it to "?", so the usual
        // value is restored for the tests that follow.
        origem_dados = QStringLiteral("Servidor");
        messages().answers.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    // The till company: reads customers from the server, and its three switches.
    void empresa(const char* cartao, const char* vendedor, const char* aniversario) {
        // The switches live in the till's own copy of the company row, hence the till connection
        // and not banco(). The last of the three arguments is the birthday notice.
        db::Statement st(
            dm_frente_caixa->Firebird,
            "UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '2', UTILIZA_CARTAO_FIDELIDADE = "
            ":C, "
            "IDENTIFICA_VENDEDOR_ECF = :V, MOSTRA_ANIVERSARIO_CLIENTE_CF = :A WHERE CADASTRO = 1");
        st.param("C") = QString::fromLatin1(cartao);
        st.param("V") = QString::fromLatin1(vendedor);
        st.param("A") = QString::fromLatin1(aniversario);
        st.execute();
        // The reload must follow the update: it brings the new switches into the session, which
        // the next window works from. A window already open is not what this is meant for, so the
        // tests call empresa() before abre().
        carrega_dados_sessao_frente_caixa();
    }
    // Opens the window for a customer code or, with por_cartao, for a card number. The seller is
    // not a parameter, so a test that needs one fills its own TrocaPagamento.
    Driver abre(int cliente, int cartao = 0, QString observacao = {}, bool por_cartao = false) {
        TrocaPagamento troca;
        troca.cliente_selecionado = cliente;
        troca.numero_cartao_fidelidade = cartao;
        troca.identifica_cartao_fidelidade = por_cartao;
        troca.observacao_adicional_cupom = std::move(observacao);
        // troca_ starts as a copy of the input, which also wipes the result of the previous
        // window: confirmado is back to its initial value before each case of a loop.
        troca_ = troca;
        auto* j = new Tfrmmov_cupom_fiscal_cliente(troca);
        // The window keeps this address and writes its answer there, so the target has to be a
        // member that outlives the window and not the local troca.
        j->devolve_em(&troca_);
        janela_ = j;
        j->show();
        // Keys and focus changes reach only the active window, and several checks depend on a
        // field losing the focus.
        QApplication::setActiveWindow(j);
        // Lets the work queued by showing the window run before the Driver is handed out, so a
        // lookup opened at the start has already been counted.
        QCoreApplication::processEvents();
        return Driver(j);
    }
    // Pending events are run first because closing may finish later than the click that asked for
    // it. A window already destroyed counts as closed, as does a hidden one.
    bool aberta() {
        QCoreApplication::processEvents();
        return janela_ && janela_->isVisible();
    }

    // What the window hands back. It is read after the window has closed, and abre() overwrites it
    // on each call.
    TrocaPagamento troca_;
    // Becomes null by itself when the window is destroyed, so it can be tested after a close
    // without touching freed memory.
    QPointer<Tfrmmov_cupom_fiscal_cliente> janela_;
    QTemporaryDir pasta_;
    QString diretorio_anterior_;
};

TEST_F(CupomClienteTest, OConsumidorAbreAConsultaEOCartaoDesconhecidoNao) {
    // Takes the place of the named screen while it is in scope and counts how often it is opened.
    // No person is given to it, so the customer field stays empty afterwards.
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"));
    // Code 1 and code 0 both stand for the consumer, so each of the two windows is expected to
    // open the lookup once.
    for (int cliente : {1, 0}) {
        Driver d = abre(cliente);
        EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Informações do Cliente"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
        janela_->reject();
    }
    // One opening for each of the codes 1 and 0. The same counter is compared again at the end, so
    // the windows opened in between must not raise it.
    EXPECT_EQ(consulta.aberturas, 2);
    {
        Driver d = abre(20);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("MARIA COMPRADORA"));
        EXPECT_EQ(d.texto(QStringLiteral("edtendereco")), QStringLiteral("RUA UM, 10"));
        janela_->reject();
    }
    // Cards are switched on only now; the windows above were identified by customer code.
    empresa("2", "1", "1");
    // No card row has the number 999. The title changes to that of the card, the name stays empty,
    // and the operator is not sent to the lookup.
    Driver d = abre(0, 999, {}, true);
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Informações do Cartão Fidelidade"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QString());
    EXPECT_EQ(consulta.aberturas, 2);
}

TEST_F(CupomClienteTest, QuemNaoEClienteEhRecusadoEF3ForaDoArAvisa) {
    TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
    Driver d = abre(20);
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("21"));
    // Typing alone does not check the code; the check runs when the field loses the focus, so the
    // focus is moved to the observation.
    d.foca(QStringLiteral("edtobservacao"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: PEDRO FORNECEDOR não está configurado como Cliente. Verifique...")});
    // A refused person leaves nothing behind: the name of 21 appears in the message but not in the
    // field.
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QString());
    d.foca(QStringLiteral("edtcliente"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    // The flag is raised only around this key press. The counter staying at 1 shows that the
    // register was not opened a second time, and the message gives the reason.
    modo_off_line = true;
    d.foca(QStringLiteral("edtcliente"));
    d.tecla(Qt::Key_F3);
    modo_off_line = false;
    EXPECT_EQ(cadastro.aberturas, 1);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Não Foi Possível Estabelecer Conexão com o Servidor. Verifique...")});
}

TEST_F(CupomClienteTest, CartaoAtivoInativoOuInexistenteNoOk) {
    empresa("2", "1", "1");
    // 500 and 501 belong to the same customer 20 and differ only in INATIVO, while 999 has no row,
    // so the three cases tell an inactive card from an unknown one.
    struct Caso {
        const char* cartao;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        {"500", nullptr},
        {"501", "O Nº do Cartão Fidelidade encontra-se Inativo. Verifique..."},
        {"999", "Cliente não Informado ou Inexistente. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cartao);
        // The window opens by card with no number given, so the number typed below is the only one
        // it can work with.
        Driver d = abre(0, 0, {}, true);
        d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(c.cartao));
        d.digita(QStringLiteral("edtobservacao"), QStringLiteral("ENTREGAR A TARDE"));
        // Leaving the card field can already bring up a warning. Dropping it here makes the
        // comparison below cover just what OK says.
        mensagens();
        d.clica(QStringLiteral("btnok"));
        if (c.mensagem) {
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            // A refusal keeps the window open for another try; it is then left by reject(), which
            // must not count as a confirmation.
            EXPECT_TRUE(aberta());
            janela_->reject();
            QCoreApplication::processEvents();
            EXPECT_FALSE(troca_.confirmado);
        } else {
            EXPECT_FALSE(aberta());
            EXPECT_TRUE(troca_.confirmado);
            // Only the card was typed: the customer code 20 was found through card 500 and both
            // numbers are handed back.
            EXPECT_EQ(troca_.cliente_selecionado, 20);
            EXPECT_EQ(troca_.numero_cartao_fidelidade, 500);
        }
        // The observation comes back whether or not OK went through.
        EXPECT_EQ(troca_.observacao_adicional_cupom, QStringLiteral("ENTREGAR A TARDE"));
    }
}

TEST_F(CupomClienteTest, ComIdentificacaoDoVendedorRecusaQuemNaoEVendedor) {
    // The second switch turns on the seller check; customers are still identified by code.
    empresa("1", "2", "1");
    struct Caso {
        const char* vendedor;
        const char* mensagem;
    } casos[] = {
        {"22", "ANA CLIENTE não está configurado como Vendedor. Verifique..."},
        {"", "Vendedor não Informado ou Inexistente. Verifique..."},
        {"23", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vendedor);
        Driver d = abre(20);
        // The text is set directly, without typing or moving the focus, so the refusal compared
        // below comes from pressing OK and not from leaving the field.
        d.controle<QLineEdit>(QStringLiteral("edtvendedor"))
            ->setText(QString::fromLatin1(c.vendedor));
        mensagens();
        d.clica(QStringLiteral("btnok"));
        if (c.mensagem) {
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(aberta());
            janela_->reject();
            QCoreApplication::processEvents();
        } else {
            EXPECT_TRUE(troca_.confirmado);
            EXPECT_EQ(troca_.vendedor_selecionado, 23);
            EXPECT_EQ(troca_.cliente_selecionado, 20);
            // The customer was given by code, so no card number is handed back even though
            // customer 20 owns cards.
            EXPECT_EQ(troca_.numero_cartao_fidelidade, 0);
        }
    }
}

TEST_F(CupomClienteTest, OAniversarioPiscaACada500ms) {
    empresa("1", "1", "2");
    // Only customer 22 gets a birth date. Customer 20 has none, which is why the window opened on
    // 20 must start with the timer stopped.
    db::Statement st(banco(), "UPDATE CAD_PESSOA SET CLI_DATA_NASCIMENTO = :D WHERE CADASTRO = 22");
    st.param("D") = QDate::currentDate().addYears(-30);
    st.execute();
    Driver d = abre(20);
    EXPECT_FALSE(janela_->Timer1->isActive());
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("22"));
    d.foca(QStringLiteral("edtobservacao"));
    ASSERT_TRUE(janela_->Timer1->isActive());
    EXPECT_EQ(janela_->Timer1->interval(), 500);
    EXPECT_FALSE(janela_->lblaniversario->text().isEmpty());
    // The label may be in either phase of the blink at this point, so the test records the phase
    // and compares against it instead of expecting a fixed one.
    const bool antes = janela_->lblaniversario->isVisible();
    // The handler is called directly, so no half second has to pass: one call flips the label and
    // the second brings it back.
    janela_->Timer1Timer();
    EXPECT_NE(janela_->lblaniversario->isVisible(), antes);
    janela_->Timer1Timer();
    EXPECT_EQ(janela_->lblaniversario->isVisible(), antes);
    // Another customer stops the blinking.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("20"));
    d.foca(QStringLiteral("edtobservacao"));
    EXPECT_FALSE(janela_->Timer1->isActive());
    EXPECT_FALSE(janela_->lblaniversario->isVisible());
}

TEST_F(CupomClienteTest, OMesmoCodigoRedigitadoNaoRecarregaEF4NoCartaoNadaFaz) {
    Driver d = abre(20);
    const QString recusa =
        QStringLiteral("Atenção: PEDRO FORNECEDOR não está configurado como Cliente. Verifique...");
    // All steps run in one window and depend on their order. Person 21 is refused once, then
    // entering the field untouched or typing 21 again stays silent. Customer 22 is accepted in
    // between, which makes the last 21 a new code that is refused again.
    struct Passo {
        const char* digitado;  // nullptr: the field entered and left untouched
        bool avisa;
    } passos[] = {{"21", true}, {nullptr, false}, {"21", false}, {"22", false}, {"21", true}};
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.digitado ? p.digitado : "untouched");
        if (p.digitado) {
            d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(p.digitado));
        } else {
            d.foca(QStringLiteral("edtcliente"));
        }
        d.foca(QStringLiteral("edtobservacao"));
        EXPECT_EQ(mensagens(), p.avisa ? QStringList{recusa} : QStringList{});
    }
    {
        // The field's button opens the customer lookup as F4 does.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 22);
        // The substitute answers with 22, so the field and the name must both follow the choice.
        // Its scope ends before another substitute for the same screen is made below.
        d.clica(QStringLiteral("sbcliente"));
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("22"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("ANA CLIENTE"));
    }
    janela_->reject();
    QCoreApplication::processEvents();

    // The lookup belongs to the customer code: F4 on a card number opens nothing.
    empresa("2", "1", "1");
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 20);
    Driver c = abre(0, 500, {}, true);
    c.foca(QStringLiteral("edtcliente"));
    c.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 0);
    // The field keeps the card number; the customer 20 it belongs to, who is also what the
    // substitute would have returned, does not replace it.
    EXPECT_EQ(c.texto(QStringLiteral("edtcliente")), QStringLiteral("500"));
    EXPECT_FALSE(c.visivel(QStringLiteral("sbcliente")));
}

TEST_F(CupomClienteTest, F4NoVendedorTrazOEscolhidoEQuemNaoVendeSoSaiRecusado) {
    empresa("1", "2", "1");
    // Each case starts with seller 23 in place, so a changed, emptied or kept field can be told
    // apart: 22 replaces it, 999 is not found and empties it, and 0 leaves it as it was.
    struct Caso {
        int escolhido;
        const char* codigo;  // the seller field after the lookup
        const char* nome;
        const char* ao_sair;  // message when the field is left, nullptr for none
    } casos[] = {
        {23, "23", "VICTOR VENDEDOR", nullptr},
        // A person who does not sell comes in and is refused only when the field is left.
        {22, "22", "ANA CLIENTE", "ANA CLIENTE não está configurado como Vendedor. Verifique..."},
        {999, "", "", nullptr},
        {0, "23", "VICTOR VENDEDOR", nullptr},  // nothing chosen keeps what was there
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escolhido);
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), c.escolhido);
        // The window is built by hand because abre() takes no seller. devolve_em() is not called,
        // so this test reads the fields only and troca_ holds just the input.
        TrocaPagamento troca;
        troca.cliente_selecionado = 20;
        troca.vendedor_selecionado = 23;
        troca_ = troca;
        auto* j = new Tfrmmov_cupom_fiscal_cliente(troca);
        janela_ = j;
        j->show();
        QApplication::setActiveWindow(j);
        QCoreApplication::processEvents();
        Driver d(j);
        d.foca(QStringLiteral("edtvendedor"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        // The lookup is opened with the name of the seller already in place, so that name is what
        // it receives in every case.
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("VICTOR VENDEDOR"));
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Informações do Cliente"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvendedor")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QString::fromUtf8(c.nome));
        // Drops anything said during the lookup, so the messages compared next are those of
        // leaving the seller field.
        mensagens();
        d.foca(QStringLiteral("edtobservacao"));
        if (c.ao_sair) {
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.ao_sair)});
            // The refusal empties the field, so a person who does not sell is not left there as
            // the seller.
            EXPECT_EQ(d.texto(QStringLiteral("edtvendedor")), QString());
        } else {
            EXPECT_EQ(mensagens(), QStringList{});
        }
        janela_->reject();
        QCoreApplication::processEvents();
    }
}

TEST_F(CupomClienteTest, AsConsultasLeemOBancoDoCaixaForaDoAr) {
    // Customers kept in the till database too, for the till that reads its own data.
    executaCaixa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) VALUES (20, "
        "'MARIA DO CAIXA', '2', '1')");
    struct Caso {
        const char* sincroniza;
        bool fora_do_ar;
        const char* origem;
        const char* nome;
    } casos[] = {
        {"2", false, "Servidor", "MARIA COMPRADORA"},
        {"1", false, "Frente Caixa", "MARIA DO CAIXA"},
        {"1", true, "Frente Caixa", "MARIA DO CAIXA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origem);
        executaCaixa(std::string("UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '") +
                     c.sincroniza + "' WHERE CADASTRO = 1");
        carrega_dados_sessao_frente_caixa();
        modo_off_line = c.fora_do_ar;
        // A value that no case expects, so the comparison below passes only if opening the window
        // sets the source itself.
        origem_dados = QStringLiteral("?");
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 20);
        // Code 1 opens the lookup, which returns 20, so the name checked is the one loaded after a
        // choice.
        Driver d = abre(1);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(origem_dados, QString::fromLatin1(c.origem));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QString::fromUtf8(c.nome));
        janela_->reject();
        QCoreApplication::processEvents();
        modo_off_line = false;
    }
}

TEST_F(CupomClienteTest, F3NoVendedorAbreOCadastroLimpoEVoltaATelaDoCupom) {
    empresa("1", "2", "1");
    TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
    Driver d = abre(20);
    // These globals are dirtied on purpose, with values different from the ones expected later;
    // otherwise the test would pass even if F3 changed nothing.
    cadastra_fornecedor = altera_transportadora = true;
    fornecedor_selecionado = 5;
    tela_sistema_atual = 55;
    d.foca(QStringLiteral("edtvendedor"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    EXPECT_EQ(cadastro.titulo_durante, QStringLiteral("Informações do Cliente"));
    EXPECT_FALSE(cadastra_fornecedor || altera_transportadora);
    EXPECT_EQ(fornecedor_selecionado, 0);
    // The coupon's screen as the server's catalogue numbers it.
    EXPECT_GT(telaCupomFiscal(), 0);
    EXPECT_EQ(tela_sistema_atual, telaCupomFiscal());
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Informações do Cliente"));
}

TEST_F(CupomClienteTest, CadastroDesatualizadoPedeASenhaOuLimpaOCliente) {
    // The password window is reached through this global hook, which is set for this test only and
    // cleared at its end.
    mostra_senha_prevencao = executa_senha_prevencao;
    executa(
        "UPDATE CAD_EMPRESA SET ATUALIZA_CLIENTE_PERIODO = '2', DIAS_ATUALIZA_CLIENTE_PERIODO = 30 "
        "WHERE CADASTRO = 1");
    carrega_dados_sessao();
    // The tests open on customer 20, so his record is made current; otherwise that opening would
    // ask for the password before the case begins.
    executa("UPDATE CAD_PESSOA SET CLI_DATA_ULTIMA_ATUALIZACAO = CURRENT_DATE WHERE CADASTRO = 20");
    enum class Senha { Nenhuma, Certa, Cancela };
    // The till's own copy of the customer, for the till working off-line.
    executaCaixa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) VALUES (22, 'ANA "
        "CLIENTE', '2', '1')");
    // With a limit of 30 days, a record 30 days old is still accepted and one of 31 is not. A
    // missing date counts as outdated, except off-line, where nothing is asked. The off-line case
    // stays last because it switches the till to its own data and the loop does not switch it
    // back.
    struct Caso {
        const char* atualizado;  // SQL for CLI_DATA_ULTIMA_ATUALIZACAO of customer 22
        bool fora_do_ar;         // the dates stay on the server: nothing is asked
        Senha senha;
        bool aceito;
    } casos[] = {
        {"CURRENT_DATE - 30", false, Senha::Nenhuma, true},
        {"CURRENT_DATE - 31", false, Senha::Certa, true},
        {"CURRENT_DATE - 31", false, Senha::Cancela, false},
        {"NULL", false, Senha::Cancela, false},
        {"NULL", true, Senha::Nenhuma, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.atualizado) + " " + std::to_string(static_cast<int>(c.senha)) +
                     (c.fora_do_ar ? " off-line" : ""));
        if (c.fora_do_ar) {
            executaCaixa("UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '1'");
            carrega_dados_sessao_frente_caixa();
            modo_off_line = true;
        }
        executa(std::string("UPDATE CAD_PESSOA SET CLI_DATA_ULTIMA_ATUALIZACAO = ") + c.atualizado +
                " WHERE CADASTRO = 22");
        Driver d = abre(20);
        mensagens();
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("22"));
        // Holds one script for each window expected to open. It stays empty when no password
        // should be asked.
        std::vector<std::function<void(Driver&)>> roteiros;
        if (c.senha != Senha::Nenhuma) {
            roteiros.push_back([&c](Driver& s) {
                if (c.senha == Senha::Certa) {
                    s.digita(QStringLiteral("edtsenha"), QStringLiteral("Modelo-de-Teste-1"));
                    s.clica(QStringLiteral("btnok"));
                } else {
                    s.clica(QStringLiteral("btncancelar"));
                }
            });
        }
        // Moving the focus off the customer field triggers the check. comJanelas() plays the
        // script in the window that opens and returns the names of the windows seen, so an
        // unexpected one also shows up in the count.
        const QStringList janelas =
            comJanelas([&] { d.foca(QStringLiteral("edtobservacao")); }, roteiros);
        EXPECT_EQ(janelas.size(), c.senha == Senha::Nenhuma ? 0 : 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")),
                  c.aceito ? QStringLiteral("ANA CLIENTE") : QString());
        const QStringList m = mensagens();
        EXPECT_EQ(m.size(), c.senha == Senha::Nenhuma ? 0 : 1);
        // EXPECT does not stop the test, so the list is checked again before m[0] is read.
        if (c.senha != Senha::Nenhuma && !m.isEmpty()) {
            EXPECT_TRUE(m[0].contains(QStringLiteral("estão desatualizados")))
                << m[0].toStdString();
        }
        janela_->reject();
        QCoreApplication::processEvents();
        modo_off_line = false;
    }
    mostra_senha_prevencao = nullptr;
}

TEST_F(CupomClienteTest, AvisoDeUltimaCompraSoLendoOServidor) {
    // The period belongs to the server's company row, so the general session is reloaded here; the
    // till session is reloaded for each case below.
    executa(
        "UPDATE CAD_EMPRESA SET MENSAGEM_ULTIMA_COMPRA_CLIENTE = '2', DIAS_ULTIMA_COMPRA_CLIENTE = "
        "30 WHERE CADASTRO = 1");
    carrega_dados_sessao();
    executaCaixa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) VALUES (20, "
        "'MARIA COMPRADORA', '2', '1')");
    // The till's copy of the cards has no state: its cards are usable.
    executaCaixa(
        "INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE) "
        "VALUES (20, 1, 500)");
    const QString aviso = QStringLiteral(
        "Atenção: O Cliente selecionado não possúi nenhuma compra nos ultimos 30 dias.");
    // The notice depends on where the data comes from as well as on the purchase: the till cases
    // have no purchase either, yet stay silent.
    struct Caso {
        const char* nome;
        const char* sincroniza;
        bool por_cartao;
        bool compra_recente;
        bool avisa;
    } casos[] = {
        {"server, by code", "2", false, false, true},
        {"server, by card: the card's customer", "2", true, false, true},
        {"server, a recent purchase", "2", false, true, false},
        {"till's own data", "1", false, false, false},
        {"till's own data, by card", "1", true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the purchase of an earlier case, which would otherwise silence the following
        // ones. The one inserted below is 5 days old, well within the 30.
        executa("DELETE FROM MOV_RECEITA");
        if (c.compra_recente) {
            executa(
                "INSERT INTO MOV_RECEITA (EMPRESA, NUMERO, CLIENTE, EMISSAO) VALUES (1, 1, 20, "
                "CURRENT_DATE - 5)");
        }
        // Cards are enabled in every case, so the by-code and by-card cases differ only in how the
        // window is opened.
        executaCaixa(std::string("UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '") +
                     c.sincroniza + "', UTILIZA_CARTAO_FIDELIDADE = '2' WHERE CADASTRO = 1");
        carrega_dados_sessao_frente_caixa();
        mensagens();
        // The Driver itself is not used; what matters is that opening the window already produces
        // the notice.
        [[maybe_unused]] Driver d = c.por_cartao ? abre(0, 500, {}, true) : abre(20);
        EXPECT_EQ(mensagens(), c.avisa ? QStringList{aviso} : QStringList{});
        janela_->reject();
        QCoreApplication::processEvents();
    }
}

}  // namespace cliente_cupom_teste
}  // namespace zx::test
