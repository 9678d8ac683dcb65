// The payment screen through its window on the till and server databases: the remaining amount
// and the change, the customer asked for before store credit, card and TEF cheque excluding each
// other, the refusals of F5 and F6, the manually issued document of F4, the finish button's
// checks and the silent mode of an invoice.

#include "pagamento_frente_caixa_teste.h"

#include "app/pos/estado_cupom.h"
#include "database/instalacao/instalacao.h"
#include "forms/estado_consulta.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/telas_forma_pagamento.h"
#include "pos/umov_cupom_fiscal_forma_pagamento.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zx::test {
namespace pagamento_frente_caixa {

// Expected messages are built as this prefix plus their text, so the case tables below hold just
// the part that differs. Each comparison still covers the whole string the operator would read.
const QString kFpAtencao = QStringLiteral("Atenção: ");

// Fixture for the payment screen. A test inserts a coupon with cupom(), opens the screen over it
// with abre_tela(), presses keys through the Driver and reads labels, messages and the coupon
// dataset. The screen finds its coupon through the globals set in SetUp, and cupom() writes number
// 5 each time, so a loop over cases has to destroy the screen, close the dataset and delete the
// row before its next round.
class CupomFormaPagamentoTest : public PagamentoFrenteCaixaTest {
protected:
    using Tela = Tfrmmov_cupom_fiscal_forma_pagamento;

    // The base SetUp comes first because everything after it uses the data module, the databases
    // and the folder that it prepares. The last lines choose the coupon to open and the
    // interactive mode.
    void SetUp() override {
        PagamentoFrenteCaixaTest::SetUp();
        registra_telas_forma_pagamento();
        // One tiny gray image is saved under each picture name of the payment dialogs.
        // QImage::save creates no directories and its result is not looked at here, so picture/ecf
        // must already exist under pasta_.
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::gray);
        for (const char* f : {"fnd_forma_pagto.JPG", "fnd_cliente.JPG", "fnd_crediario.JPG",
                              "fnd_pagto_crediario.JPG", "fnd_desconto.JPG", "fnd_acrescimo.JPG",
                              "fnd_convenio.JPG", "fnd_pagto_cheque.JPG",
                              "fnd_pagto_cheque_tef.JPG", "fnd_resgate_pontuacao.JPG"}) {
            figura.save(pasta_.filePath(QStringLiteral("picture/ecf/") + QLatin1String(f)), "JPG");
        }
        // Payment conditions with INATIVO '1', which is the offered state:
        // DialogoDeChequeReusadoEFormasLigadasAposRecusa sets condition 8 to '2' and finds the
        // agreement form switched off. The codes follow the keys the tests press, for example 8
        // for Qt::Key_8.
        for (int condicao : {1, 2, 3, 4, 5, 8}) {
            db::Statement st(dm_frente_caixa->Firebird,
                             "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, "
                             "INATIVO) VALUES (1, :C, :D, '1')");
            st.param("C") = condicao;
            st.param("D") = QStringLiteral("FORMA %1").arg(condicao);
            st.execute();
        }
        // Form 3 is the one the company setting FORMA_PAGAMENTO_CARTAO_CREDITO points at below.
        // Its description comes back as the card label, "&4 - Cartao Credito", once a card is
        // paid.
        executaCaixa(
            "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, "
            "'CARTAO CREDITO')");
        // The people go to the server and to the till alike, so a lookup gives the same answer on
        // either side. Customer 1 is written with UPDATE OR INSERT and may exist beforehand; 20
        // and 10 are plain inserts and must be new. Customer 10 belongs to agreement 20, which the
        // agreement key needs, and its street and number are later expected joined as "RUA A, 15".
        for (db::Connection* c : {&banco(), &dm_frente_caixa->Firebird}) {
            for (const char* s : {
                     "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) "
                     "VALUES (1, 'VENDA A CONSUMIDOR', '2') MATCHING (CADASTRO)",
                     "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) "
                     "VALUES (20, 'EMPRESA CONVENIADA', '1')",
                     "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO, BAIRRO, "
                     "TIPO_CLIENTE, CLI_CONVENIO) VALUES (10, 'CLIENTE DEZ', 'RUA A', '15', "
                     "'CENTRO', '2', 20)",
                 }) {
                db::Statement st(*c, s);
                st.execute();
            }
        }
        empresa({{"FORMA_PAGAMENTO_CARTAO_CREDITO", QStringLiteral("3")},
                 {"CONSULTA_HISTORICO_CLIENTE", QStringLiteral("1")}});
        caixa("Parcela Única", "1");
        // Year and number must match the row written by cupom(), 2026 and 5, or the screen finds
        // no coupon. CupomInexistenteFechaATela changes the number to 6 for exactly that reason.
        ano_atual = 2026;
        numero_documento = 5;
        // With this on, the screen waits for the operator. With it off, creating the screen pays
        // the whole coupon in cash without showing anything, as ModoSilenciosoPagaTudoEmDinheiro
        // checks.
        ecf::mostra_forma_pagamento = true;
    }
    // Undoes SetUp in reverse: the screen goes before the dataset it works on, and the base
    // fixture goes last. GoogleTest calls TearDown even after a failed SetUp, hence the test for a
    // missing data module.
    void TearDown() override {
        tela_.reset();
        if (dm_frente_caixa) {
            dm_frente_caixa->cdscupom_fiscal.close();
        }
        // These are globals of the process, so a value left behind would reach the next test. The
        // series and number of the manually issued document outlive the screen too, and would
        // otherwise show up on the next coupon.
        ano_atual = numero_documento = 0;
        cliente_selecionado = 0;
        ecf::mostra_forma_pagamento = false;
        titulo_campo_consulta.clear();
        serie_documento_nao_fiscal.clear();
        numero_documento_nao_fiscal = 0;
        PagamentoFrenteCaixaTest::TearDown();
    }
    // The till row's store-credit kind and TEF switch.
    void caixa(const QString& crediario, const char* tef) {
        // Writes the till row and then loads the session data from it, so call this before
        // abre_tela(). It also puts UTILIZA_TEF_CIELO back to 1 each time; a test that needs the
        // other value has to update the row after this call.
        db::Statement st(dm_frente_caixa->Firebird,
                         "UPDATE CAD_FRENTE_CAIXA SET TIPO_CREDIARIO_CUPOM_FISCAL = :C, "
                         "UTILIZA_TEF = :T, UTILIZA_TEF_CIELO = 1 WHERE CADASTRO = 7");
        st.param("C") = crediario;
        st.param("T") = QString::fromLatin1(tef);
        st.execute();
        carrega_dados_sessao_frente_caixa();
    }
    // The coupon the generator totalled, number 5 of till 007.
    void cupom(double produtos, int cliente = 1, double desconto = 0, const char* resgate = "1") {
        // Inserts the open coupon straight into the till database. The total is the products less
        // the discount, so cupom(100, 1, 3) gives 97, with no services and no surcharge. The
        // defaults are the consumer, no discount and no redemption of points ("1"; "2" marks one).
        db::Statement st(dm_frente_caixa->Firebird,
                         "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, "
                         "TOTAL_PRODUTO, TOTAL_SERVICO, VALOR_DESCONTO, VALOR_JUROS, "
                         "TOTAL_CUPOM_FISCAL, CLIENTE, RESGATE_CARTAO_FIDELIDADE, STATUS) "
                         "VALUES (1, '007', 2026, 5, '2026-01-31', :P, 0, :D, 0, :T, :C, :R, "
                         "'Aberto')");
        st.param("P") = produtos;
        st.param("D") = desconto;
        st.param("T") = produtos - desconto;
        st.param("C") = cliente;
        st.param("R") = QString::fromLatin1(resgate);
        st.execute();
    }
    // The screen as the generator shows it.
    Driver abre_tela() {
        // The screen is shown, made the active window and given its pending events before the
        // Driver is returned, so a test starts from a settled window. The fixture owns the screen;
        // the Driver just points at it and must not be used after tela_.reset().
        tela_ = criaTela(QStringLiteral("frmmov_cupom_fiscal_forma_pagamento"));
        EXPECT_NE(tela_, nullptr);
        tela_->show();
        QApplication::setActiveWindow(tela_.get());
        QCoreApplication::processEvents();
        return Driver(tela_.get());
    }
    // Valid only while tela_ holds the payment screen. It gives access to what the Driver cannot
    // read by widget name, such as the troca values and the amounts paid.
    Tela& tela() { return *static_cast<Tela*>(tela_.get()); }
    QString rotulo(Driver& d, const char* nome) {
        return d.controle<QLabel>(QString::fromLatin1(nome))->text();
    }
    // A payment form's key answered by the dialogs' scripts; the windows opened come back.
    static QStringList paga(Driver& d, int tecla, std::vector<std::function<void(Driver&)>> r) {
        // Presses the key while the scripts wait for the dialogs it opens, one script for each
        // window in order. The result lists the windows by name, so a test can check both how many
        // opened and which ones. An empty list of scripts is used where the key is expected to do
        // nothing.
        return comJanelas([&] { d.tecla(tecla); }, std::move(r));
    }
    // The amount dialogs: "Valor" typed and OK.
    static std::function<void(Driver&)> valor(const QString& v) {
        // The text is captured by copy because the script runs later, when its dialog opens. The
        // discount dialog of F5 has the same field and button names, so this script answers it as
        // well.
        return [v](Driver& s) {
            s.digita(QStringLiteral("edtvalor"), v);
            s.clica(QStringLiteral("btnok"));
        };
    }
    // The credit card chosen, and its amount typed in the card dialog that opens.
    static std::function<void(Driver&)> credito(const QString& v) {
        // The card choice opens the amount dialog from inside its own window, so the inner
        // comJanelas answers that one. Seen from paga(), a card payment is therefore a single
        // window with a single script.
        return [v](Driver& s) {
            comJanelas([&] { s.clica(QStringLiteral("btncartao_credito")); }, {valor(v)});
        };
    }
    static std::function<void(Driver&)> sai() {
        return [](Driver& s) { s.clica(QStringLiteral("btnsair")); };
    }

    std::unique_ptr<QDialog> tela_;
};

TEST_F(CupomFormaPagamentoTest, RestanteETrocoDasFormasPagas) {
    using Roteiros = std::vector<std::function<void(Driver&)>>;
    // One key press with the scripts for the dialogs it opens. A case lists several of these and
    // they are paid in order on the same screen.
    struct Pagamento {
        int tecla;
        Roteiros roteiros;
    };
    // The expected labels follow from the amounts. Cash 80 on 100 leaves 20, so a card of 30 gives
    // 10,00 of change, while store credit of 30 over the same 20 gives none. Totals of 100.004 and
    // 99.996 differ from the cash of 100 by 0.004, less than a cent, and must show neither a
    // remainder nor change.
    struct Caso {
        const char* nome;
        double total;
        int cliente;
        std::vector<Pagamento> pagamentos;
        const char* restante;
        const char* troco;
    } casos[] = {
        {"cash and a card above the rest give change",
         100,
         1,
         {{Qt::Key_1, {valor(QStringLiteral("80"))}}, {Qt::Key_4, {credito(QStringLiteral("30"))}}},
         "0,00",
         "10,00"},
        {"store credit above the rest gives none",
         100,
         10,
         {{Qt::Key_1, {valor(QStringLiteral("80"))}}, {Qt::Key_2, {valor(QStringLiteral("30"))}}},
         "0,00",
         "0,00"},
        {"part paid", 100, 1, {{Qt::Key_1, {valor(QStringLiteral("60"))}}}, "40,00", "0,00"},
        {"a total above the cash below the cent",
         100.004,
         1,
         {{Qt::Key_1, {valor(QStringLiteral("100"))}}},
         "0,00",
         "0,00"},
        {"a total below the cash below the cent",
         99.996,
         1,
         {{Qt::Key_1, {valor(QStringLiteral("100"))}}},
         "0,00",
         "0,00"},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cupom(c.total, c.cliente);
        Driver d = abre_tela();
        EXPECT_EQ(tela_->windowTitle(), QStringLiteral("Formas de Pagamento"));
        // Before any payment the remaining amount is the coupon's total, formatted by the same
        // function as the screen. This keeps the two totals with fractions of a cent independent
        // of how they are rounded for display.
        EXPECT_EQ(rotulo(d, "lblrestante"), JanelaFrenteCaixa::mostra_valor(c.total));
        for (Pagamento& p : c.pagamentos) {
            // As many windows as scripts: no dialog was missing and none opened beyond those
            // expected.
            EXPECT_EQ(paga(d, p.tecla, p.roteiros).size(), p.roteiros.size());
        }
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_EQ(rotulo(d, "lblrestante"), QString::fromLatin1(c.restante));
        EXPECT_EQ(rotulo(d, "lbltroco"), QString::fromLatin1(c.troco));
        d.tecla(Qt::Key_Escape);
        EXPECT_FALSE(tela_->isVisible());
        // Nothing reached the database: the coupon is as the generator left it.
        EXPECT_EQ(
            linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO")),
            QStringList{QStringLiteral("0")});
        // The order matters: the screen is destroyed first, then the dataset it worked on is
        // closed, then the row is deleted so that the next case can insert number 5 again.
        tela_.reset();
        dm_frente_caixa->cdscupom_fiscal.close();
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
    }
}

// A card paid on a coupon that already carries a discount (the document's own, the cash
// dialog's) keeps it: the card dialog's discount starts at 0 and comes on top of it.
TEST_F(CupomFormaPagamentoTest, OCartaoMantemODescontoJaDado) {
    // The discount of 3 is already in the coupon, so 97 is due. The seller is filled in as well,
    // to show that paying by card leaves unrelated columns of the coupon alone.
    cupom(100, 1, 3);
    executaCaixa("UPDATE MOV_CUPOM_FISCAL SET VENDEDOR = 23");
    Driver d = abre_tela();
    EXPECT_EQ(rotulo(d, "lblrestante"), QStringLiteral("97,00"));
    EXPECT_EQ(paga(d, Qt::Key_4, {credito(QStringLiteral("97"))}).size(), 1u);
    EXPECT_EQ(mensagens(), QStringList{});
    // The dataset of the data module holds what the screen has changed so far, before anything is
    // saved. The discount must still be 3 and the total 97: a card dialog that wrote its own
    // starting discount of 0 would bring the total back to 100.
    db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
    EXPECT_EQ(c.fieldByName("VENDEDOR").asInteger(), 23);
    EXPECT_DOUBLE_EQ(c.fieldByName("VALOR_DESCONTO").asFloat(), 3);
    EXPECT_DOUBLE_EQ(c.fieldByName("TOTAL_CUPOM_FISCAL").asFloat(), 97);
    EXPECT_EQ(rotulo(d, "lblrestante"), QStringLiteral("0,00"));
    d.tecla(Qt::Key_Escape);
}

TEST_F(CupomFormaPagamentoTest, CrediarioDoConsumidorPedeOClienteAntes) {
    cupom(100);
    Driver d = abre_tela();
    // The person lookup answers at once, unseen by the scripts.
    const QStringList cliente_e_consulta{QStringLiteral("frmmov_cupom_fiscal_cliente")};
    {
        // The consumer's customer dialog opens the person lookup, which chooses nobody; the
        // dialog is then left without an answer: the consumer cannot take store credit.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"));
        // Leaving the customer dialog ends the sequence: just that one window is listed and no
        // store-credit dialog follows. The enclosing block ends this substitute lookup before the
        // next one, which answers with customer 10, takes its place.
        EXPECT_EQ(paga(d, Qt::Key_2, {sai()}), cliente_e_consulta);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(mensagens(),
              QStringList{kFpAtencao +
                          QStringLiteral("Pressione a Tecla F11 para Selecionar o Cliente no "
                                         "Crediário")});
    // The refused attempt paid nothing, so the second attempt below starts again from the full
    // 100.
    EXPECT_EQ(rotulo(d, "lblvalor_crediario"), QStringLiteral("0,00"));
    // The customer chosen: the store-credit dialog follows, for what is left.
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 10);
    EXPECT_EQ(paga(d, Qt::Key_2,
                   {[](Driver& s) {
                        // The lookup returned just the code 10; the name shown here was read from
                        // that person's record.
                        EXPECT_EQ(s.texto(QStringLiteral("edtnome")),
                                  QStringLiteral("CLIENTE DEZ"));
                        s.clica(QStringLiteral("btnok"));
                    },
                    [](Driver& s) {
                        // The dialog proposes the whole remaining amount, 100,00 here as nothing
                        // has been paid, and OK accepts it unchanged.
                        EXPECT_EQ(s.texto(QStringLiteral("edtvalor")), QStringLiteral("100,00"));
                        s.clica(QStringLiteral("btnok"));
                    }}),
              cliente_e_consulta +
                  QStringList{QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_crediario")});
    EXPECT_EQ(rotulo(d, "lblvalor_crediario"), QStringLiteral("100,00"));
    EXPECT_EQ(rotulo(d, "lblrestante"), QStringLiteral("0,00"));
    db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
    // The chosen customer replaces the consumer on the coupon itself, together with name and
    // address. The address is a single column made of street and number: "RUA A" and "15" become
    // "RUA A, 15".
    EXPECT_EQ(c.fieldByName("CLIENTE").asInteger(), 10);
    EXPECT_EQ(c.fieldByName("NOME_CLIENTE").asString(), QStringLiteral("CLIENTE DEZ"));
    EXPECT_EQ(c.fieldByName("ENDERECO_CLIENTE").asString(), QStringLiteral("RUA A, 15"));
}

TEST_F(CupomFormaPagamentoTest, CartaoEChequeNoTefSeExcluem) {
    // The exclusion needs both settings: the till's TEF switch at "2" and the company's cheque
    // query at "2". The company setting is the same in both cases, so the till's switch alone
    // decides whether the cheque stays available after a card.
    struct Caso {
        const char* nome;
        const char* tef;
        bool cheque_apos_cartao;
    } casos[] = {
        {"cheques checked through TEF", "2", false},
        {"without TEF", "1", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        caixa(QStringLiteral("Parcela Única"), c.tef);
        empresa({{"FORMA_PAGAMENTO_CARTAO_CREDITO", QStringLiteral("3")},
                 {"USA_CONSULTA_CHEQUE_TEF", QStringLiteral("2")}});
        cupom(100, 10);
        Driver d = abre_tela();
        EXPECT_TRUE(d.habilitado(QStringLiteral("lblcheque")));
        // The card covers 40 of 100, so 60 is still due. The cheque therefore goes off because of
        // the card, and not because there is nothing left to pay.
        paga(d, Qt::Key_4, {credito(QStringLiteral("40"))});
        EXPECT_EQ(rotulo(d, "lblvalor_cartao"), QStringLiteral("40,00"));
        EXPECT_EQ(tela().lblcartao->text(), QStringLiteral("&4 - Cartao Credito"));
        EXPECT_EQ(d.habilitado(QStringLiteral("lblcheque")), c.cheque_apos_cartao);
        // The key of a form that is off opens nothing.
        EXPECT_EQ(paga(d, Qt::Key_3, {}).isEmpty(), !c.cheque_apos_cartao);
        EXPECT_TRUE(d.habilitado(QStringLiteral("lblcartao")));
        d.tecla(Qt::Key_Escape);
        tela_.reset();
        dm_frente_caixa->cdscupom_fiscal.close();
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
    }
}

TEST_F(CupomFormaPagamentoTest, AcrescimoEDescontoRecusados) {
    const QString kAcrescimo = QStringLiteral(
        "O Sistema Identificou que o Acréscimo no Cupom Fiscal já foi Informado na Condição de "
        "Pagamento CREDIÁRIO.\r\rImpossível Alterar ou Incluir o Acréscimo no Cupom Fiscal.");
    const QString kResgate = QStringLiteral(
        "O Cupom Fiscal tem Resgate da Pontuação no Cartão Fidelidade\rImpossível Utilizar "
        "Desconto nesse Cupom Fiscal");
    {
        SCOPED_TRACE("F6 after an instalment condition with its surcharge");
        // "Condição" makes store credit ask for a first due date, a number of instalments and
        // interest, which is where the surcharge tested here comes from. The other tests stay with
        // the single instalment of SetUp.
        caixa(QStringLiteral("Condição"), "1");
        cupom(100, 10);
        Driver d = abre_tela();
        // The same key opens its dialog before the store credit is given. This shows that the
        // later refusal is caused by the condition's surcharge and not by the till or the
        // customer.
        EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F6); }, {sai()}),
                  QStringList{QStringLiteral("frmmov_cupom_fiscal_acrescimo")});
        // The instalments are generated first and then saved: two of them, the first due on
        // 28/02/2026, with 5 typed as interest.
        paga(d, Qt::Key_2, {[](Driver& s) {
                 s.digita(QStringLiteral("edtvencimento"), QStringLiteral("28/02/2026"));
                 s.digita(QStringLiteral("edtparcelas"), QStringLiteral("2"));
                 s.digita(QStringLiteral("edtjuros"), QStringLiteral("5"));
                 s.clica(QStringLiteral("btngerar"));
                 s.clica(QStringLiteral("btngravar"));
             }});
        // The exact surcharge is left to the store-credit dialog. The test asks only that it be
        // above zero and then that the coupon carries the very same value, once as its surcharge
        // and once on top of the 100.
        EXPECT_GT(tela().troca.valor_acrescimo_crediario, 0);
        // The condition's surcharge is the coupon's, in its total.
        db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
        EXPECT_DOUBLE_EQ(c.fieldByName("VALOR_JUROS").asFloat(),
                         tela().troca.valor_acrescimo_crediario);
        EXPECT_DOUBLE_EQ(c.fieldByName("TOTAL_CUPOM_FISCAL").asFloat(),
                         100 + tela().troca.valor_acrescimo_crediario);
        // Called just to take out the messages shown so far, so that the check after F6 sees its
        // refusal alone.
        mensagens();
        EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F6); }), QStringList{});
        EXPECT_EQ(mensagens(), QStringList{kFpAtencao + kAcrescimo});
        d.tecla(Qt::Key_Escape);
        tela_.reset();
        // The reference is to the data module's dataset, not to anything inside the screen, so it
        // is still valid after the screen is destroyed.
        c.close();
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
    }
    // F5 is refused only when the redemption is marked ("2") and a discount is there. Each of the
    // other two cases drops one half of that: a discount of 5 without redemption, and a redemption
    // mark with discount 0. In both the dialog opens.
    struct Caso {
        const char* nome;
        const char* resgate;
        double desconto;
        bool recusado;
    } casos[] = {
        {"points redeemed as the discount", "2", 5, true},
        {"a plain discount", "1", 5, false},
        {"redemption marked with no discount left", "2", 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cupom(100, 10, c.desconto, c.resgate);
        Driver d = abre_tela();
        // The script that leaves the dialog is passed in all three cases; in the refused one no
        // window opens and it is never run.
        const QStringList abertas = comJanelas([&] { d.tecla(Qt::Key_F5); }, {sai()});
        if (c.recusado) {
            EXPECT_EQ(abertas, QStringList{});
            EXPECT_EQ(mensagens(), QStringList{kFpAtencao + kResgate});
        } else {
            EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_cupom_fiscal_desconto")});
            EXPECT_EQ(mensagens(), QStringList{});
        }
        d.tecla(Qt::Key_Escape);
        tela_.reset();
        dm_frente_caixa->cdscupom_fiscal.close();
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
    }
}

TEST_F(CupomFormaPagamentoTest, DocumentoEmitidoManualmente) {
    // Two documents already registered on the server, by till 001 while the test runs as till 007,
    // so suggestions do not depend on the till. Series A is at 41, which makes 42 the next number
    // suggested for it; B is the series suggested first.
    for (const char* s : {
             "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SERIE_DOC_NAO_FISCAL, "
             "NUMERO_DOC_NAO_FISCAL, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
             "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '001', 2026, 1, 'A', "
             "41, 'X', 'X', 'X')",
             "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SERIE_DOC_NAO_FISCAL, "
             "NUMERO_DOC_NAO_FISCAL, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
             "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '001', 2026, 2, 'B', "
             "7, 'X', 'X', 'X')",
         }) {
        executa(s);
    }
    // Both questions use the same window, and titulo_campo_consulta tells which one is being
    // asked. The script checks the question and the suggestion before it types over it, so an
    // unexpected order fails at the right step. The captured pointers are string literals and stay
    // valid until the script runs.
    const auto responde = [](const char* pergunta, const char* sugestao, const char* resposta) {
        return [=](Driver& s) {
            EXPECT_EQ(titulo_campo_consulta, QString::fromUtf8(pergunta));
            EXPECT_EQ(s.texto(QStringLiteral("edtprocura")), QString::fromLatin1(sugestao));
            s.digita(QStringLiteral("edtprocura"), QString::fromLatin1(resposta));
            s.clica(QStringLiteral("btnok"));
        };
    };
    // For series A the suggestion is 42. Typing 42 asks nothing; 41 is lower and needs one
    // confirmation; 30 refused brings the number question back, where 50 passes without another.
    // Series C and D have no documents, so their suggestion is empty. The field respostas holds
    // the answers to the confirmations, in order.
    struct Caso {
        const char* nome;
        std::vector<std::function<void(Driver&)>> roteiros;
        std::deque<bool> respostas;
        int perguntas;          // confirmations asked
        const char* documento;  // nullptr: none registered
    } casos[] = {
        {"the number suggested",
         {responde("Série Documento Não Fiscal", "B", "A"),
          responde("Número Documento Não Fiscal", "42", "42")},
         {},
         0,
         "Serie: A   Numero: 0000000042"},
        {"a lower number confirmed",
         {responde("Série Documento Não Fiscal", "B", "A"),
          responde("Número Documento Não Fiscal", "42", "41")},
         {true},
         1,
         "Serie: A   Numero: 0000000041"},
        {"a lower number refused, asked again",
         {responde("Série Documento Não Fiscal", "B", "A"),
          responde("Número Documento Não Fiscal", "42", "30"),
          responde("Número Documento Não Fiscal", "42", "50")},
         {false},
         1,
         "Serie: A   Numero: 0000000050"},
        {"a new series suggests no number",
         {responde("Série Documento Não Fiscal", "B", "C"),
          responde("Número Documento Não Fiscal", "", "1")},
         {},
         0,
         "Serie: C   Numero: 0000000001"},
        // With a suggestion the prompt always answers; without one, leaving it answers nothing.
        {"a new series, its number left unanswered",
         {responde("Série Documento Não Fiscal", "B", "D"),
          [](Driver& s) { s.tecla(Qt::Key_Escape); }},
         {},
         0,
         nullptr},
    };
    cupom(100);
    Driver d = abre_tela();
    // Nothing is registered on a new coupon, so the label starts hidden. All cases below then run
    // on this one screen, each replacing what the one before it registered.
    EXPECT_FALSE(d.visivel(QStringLiteral("lbldocumento_nao_fiscal")));
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        messages().answers = c.respostas;
        // The list of messages keeps growing over the cases, so only the difference from this size
        // belongs to the current one.
        const std::size_t antes = messages().shown.size();
        EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F4); }, c.roteiros).size(), c.roteiros.size());
        EXPECT_EQ(static_cast<int>(messages().shown.size() - antes), c.perguntas);
        EXPECT_EQ(d.visivel(QStringLiteral("lbldocumento_nao_fiscal")), c.documento != nullptr);
        if (c.documento) {
            EXPECT_EQ(rotulo(d, "lbldocumento_nao_fiscal"), QString::fromLatin1(c.documento));
            // The label ends in the number padded to ten digits, so its last ten characters, such
            // as 0000000042, convert back to 42 and must match the value kept by the screen.
            EXPECT_EQ(tela().troca.numero_documento_nao_fiscal,
                      rotulo(d, "lbldocumento_nao_fiscal").right(10).toInt());
        } else {
            // The case before this one registered C and 1 on the same screen. Leaving the number
            // unanswered must clear that registration, not keep it.
            EXPECT_EQ(tela().troca.numero_documento_nao_fiscal, 0);
            EXPECT_EQ(tela().troca.serie_documento_nao_fiscal, QString());
        }
    }
    // The screen left with Esc and opened again for the same coupon keeps its registration.
    comJanelas([&] { d.tecla(Qt::Key_F4); }, {responde("Série Documento Não Fiscal", "B", "A"),
                                              responde("Número Documento Não Fiscal", "42", "42")});
    d.tecla(Qt::Key_Escape);
    // The first screen is destroyed and a second one created, so the registration checked next
    // cannot come from the old object. The Driver is replaced too, because the previous one
    // pointed at the destroyed window.
    tela_.reset();
    d = abre_tela();
    EXPECT_TRUE(d.visivel(QStringLiteral("lbldocumento_nao_fiscal")));
    EXPECT_EQ(rotulo(d, "lbldocumento_nao_fiscal"),
              QStringLiteral("Serie: A   Numero: 0000000042"));
    mensagens();
    // Off-line: no suggestion, and no number asked.
    modo_off_line = true;
    // Without the server there is just the series question, with an empty suggestion. The
    // registration restored above is dropped as well: the label hides and the number goes back to
    // 0.
    EXPECT_EQ(
        comJanelas([&] { d.tecla(Qt::Key_F4); }, {responde("Série Documento Não Fiscal", "", "A")})
            .size(),
        1);
    EXPECT_FALSE(d.visivel(QStringLiteral("lbldocumento_nao_fiscal")));
    EXPECT_EQ(tela().troca.numero_documento_nao_fiscal, 0);
}

TEST_F(CupomFormaPagamentoTest, FinalizarConfereORestanteEOCartao) {
    const QString kCartao =
        QStringLiteral("O Valor Pago no Cartão é Maior que o Total do Cupom Fiscal. Verifique...");
    // Cash of 95 on 100 leaves 5,00. In the second case the card takes 110, ten reais above the
    // total, and then a discount of 0,01 lowers the total to 99,99: the card is now 10,01 above
    // it, and the finish is refused.
    struct Caso {
        const char* nome;
        const char* dinheiro;  // nullptr: no cash
        const char* cartao;    // nullptr: no card
        const char* desconto;  // F5 after the payment; nullptr: none
        QString mensagem;
    } casos[] = {
        // What the checks let through is finished on the printer (finalizacao_cupom_test).
        {"five reais left", "95", nullptr, nullptr,
         QStringLiteral("Existem 5,00 reais Restante. Informe a Forma de Pagamento")},
        {"card a cent beyond ten reais above", nullptr, "110", "0,01", kCartao},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cupom(100);
        Driver d = abre_tela();
        if (c.dinheiro) {
            paga(d, Qt::Key_1, {valor(QString::fromLatin1(c.dinheiro))});
        }
        if (c.cartao) {
            paga(d, Qt::Key_4, {credito(QString::fromLatin1(c.cartao))});
        }
        if (c.desconto) {
            // The discount has to come after the card. It lowers the total under a payment already
            // accepted, which leaves the check to the finish button.
            comJanelas([&] { d.tecla(Qt::Key_F5); }, {valor(QString::fromLatin1(c.desconto))});
        }
        // Messages from the payments are dropped, so the comparison after F12 holds the refusal
        // alone.
        mensagens();
        d.tecla(Qt::Key_F12);
        // F12 moves the focus to the finish button as well as acting for it, and the focus stays
        // there after the refusal.
        EXPECT_EQ(tela_->focusWidget(), tela().btnfinalizar);
        EXPECT_EQ(mensagens(), QStringList{kFpAtencao + c.mensagem});
        // The screen stays, with its forms on again.
        EXPECT_TRUE(tela_->isVisible());
        for (const char* b : {"lbldinheiro", "lblcartao", "lblfinalizar", "lblvoltar"}) {
            EXPECT_TRUE(d.habilitado(QString::fromLatin1(b))) << b;
        }
        d.tecla(Qt::Key_Escape);
        tela_.reset();
        dm_frente_caixa->cdscupom_fiscal.close();
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
    }
}

TEST_F(CupomFormaPagamentoTest, ModoSilenciosoPagaTudoEmDinheiro) {
    cupom(123.45);
    // The mode has to be set before the screen is created, since creation alone does all the work
    // here: the test never calls show() and goes without abre_tela(). The comJanelas call around
    // it proves that no dialog opened on the way.
    ecf::mostra_forma_pagamento = false;
    const QStringList abertas = comJanelas(
        [&] { tela_ = criaTela(QStringLiteral("frmmov_cupom_fiscal_forma_pagamento")); });
    EXPECT_EQ(abertas, QStringList{});
    QCoreApplication::processEvents();
    // Fatal on purpose, because the lines below read through the pointer.
    ASSERT_NE(tela_, nullptr);
    EXPECT_FALSE(tela_->isVisible());
    EXPECT_EQ(mensagens(), QStringList{});
    // The whole total went to cash and is counted as paid, so there is neither a remainder nor
    // change.
    EXPECT_DOUBLE_EQ(tela().valor_dinheiro, 123.45);
    EXPECT_DOUBLE_EQ(tela().subtotal_pago, 123.45);
    EXPECT_EQ(tela().lblrestante->text(), QStringLiteral("0,00"));
    EXPECT_EQ(tela().lbltroco->text(), QStringLiteral("0,00"));
}

TEST_F(CupomFormaPagamentoTest, CupomInexistenteFechaATela) {
    cupom(100);
    // The coupon in the table is number 5, so asking for 6 finds no row even though the table is
    // not empty.
    numero_documento = 6;
    Driver d = abre_tela();
    // The screen closes itself after the message. Events are run once more so that a close still
    // queued takes effect before the visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(),
              QStringList{kFpAtencao + QStringLiteral("Número do Cupom Fiscal não Informado ou "
                                                      "Inexistente. Verifique...")});
    EXPECT_FALSE(tela_->isVisible());
}

TEST_F(CupomFormaPagamentoTest, TeclasDeClienteFidelidadeEConvenio) {
    TelaSubstituta consulta_cartao(QStringLiteral("frmcons_cliente_cartao_fidelidade"));
    // Each case presses one key on a new screen and expects either a window, a message or nothing
    // at all. Without loyalty ("1") F8 and F10 stay silent. Customer 22 is not among the people
    // added in SetUp, so that record must already exist, without an agreement.
    struct Caso {
        const char* nome;
        const char* fidelidade;
        int cliente;
        bool fora_do_ar;
        int tecla;
        QStringList janelas;
        QString mensagem;  // empty: none
    } casos[] = {
        {"redemption for the consumer",
         "2",
         1,
         false,
         Qt::Key_F10,
         {},
         QStringLiteral("Para Efetuar o Resgate dos Pontos do Cartão Fidelidade Pressione a Tecla "
                        "F9")},
        {"redemption without loyalty", "1", 10, false, Qt::Key_F10, {}, {}},
        {"card lookup off-line",
         "2",
         10,
         true,
         Qt::Key_F8,
         {},
         QStringLiteral("Não Foi Possível Estabelecer Conexão com o Servidor. Verifique...")},
        {"card lookup without loyalty", "1", 10, false, Qt::Key_F8, {}, {}},
        {"agreement of a customer without one",
         "1",
         22,
         false,
         Qt::Key_8,
         {},
         QStringLiteral(
             "O Cliente ANA CLIENTE não possuí nenhum Convênio Cadastrado. Verifique...")},
        {"agreement of a customer with one",
         "1",
         10,
         false,
         Qt::Key_8,
         {QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_convenio")},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa({{"FORMA_PAGAMENTO_CARTAO_CREDITO", QStringLiteral("3")},
                 {"UTILIZA_CARTAO_FIDELIDADE", QString::fromLatin1(c.fidelidade)}});
        cupom(100, c.cliente);
        Driver d = abre_tela();
        // The redemption label follows the company's loyalty setting: shown for "2", hidden for
        // "1".
        EXPECT_EQ(d.visivel(QStringLiteral("lblresgate_pontuacao")), *c.fidelidade == '2');
        // The connection is cut only after the screen has opened, so just the key press meets it.
        // It is restored before Esc, which keeps the closing and the cleanup out of the case.
        modo_off_line = c.fora_do_ar;
        EXPECT_EQ(comJanelas([&] { d.tecla(c.tecla); }), c.janelas);
        EXPECT_EQ(mensagens(),
                  c.mensagem.isEmpty() ? QStringList{} : QStringList{kFpAtencao + c.mensagem});
        modo_off_line = false;
        d.tecla(Qt::Key_Escape);
        tela_.reset();
        dm_frente_caixa->cdscupom_fiscal.close();
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
    }
    // On-line with loyalty, F8 opens the card lookup.
    empresa({{"UTILIZA_CARTAO_FIDELIDADE", QStringLiteral("2")}});
    cupom(100, 10);
    Driver d = abre_tela();
    // The screen the payment screen works under again is the one the server's catalogue numbers:
    // the till's database keeps no catalogue of its own.
    instalacao::registra_telas(banco(), {{QStringLiteral("frmmov_cupom_fiscal_forma_pagamento"),
                                          QStringLiteral("Formas de Pagamento"), {}}});
    const QStringList codigo = linhas(QStringLiteral(
        "SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_cupom_fiscal_forma_pagamento'"));
    // Fatal because codigo[0] is read below. It also makes sure the screen is registered once
    // only.
    ASSERT_EQ(codigo.size(), 1);
    // Cleared first, so the code found after F8 can only have been set by that key press.
    tela_sistema_atual = 0;
    d.tecla(Qt::Key_F8);
    // The substitute lookup has been in place since the start of the test, so one opening in total
    // also proves that the two earlier F8 cases, off-line and without loyalty, did not reach it.
    EXPECT_EQ(consulta_cartao.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Formas de Pagamento"));
    EXPECT_EQ(tela_sistema_atual, codigo[0].toInt());
    // Without this, a catalogue code of 0 would equal the value set before the key press, and the
    // comparison above would pass with nothing done.
    EXPECT_GT(tela_sistema_atual, 0);
}

TEST_F(CupomFormaPagamentoTest, ClienteIdentificadoLevaSeuDesconto) {
    // The percentage is set on both databases, so the result does not depend on which one the
    // customer is read from.
    for (db::Connection* c : {&banco(), &dm_frente_caixa->Firebird}) {
        db::Statement st(*c,
                         "UPDATE CAD_PESSOA SET CLI_PERCENTUAL_DESCONTO_VENDA = 10 "
                         "WHERE CADASTRO = 10");
        st.execute();
    }
    // The customer has 10 percent in both cases; the company setting decides whether it counts. On
    // a total of 100 that gives a discount of 10,00 and leaves 90,00, or 0,00 and 100,00.
    struct Caso {
        const char* nome;
        const char* usa_desconto;
        const char* desconto;
        const char* restante;
    } casos[] = {
        {"the company gives the customer's discount", "2", "10,00", "90,00"},
        {"the company does not", "1", "0,00", "100,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa({{"USA_DESCONTO_CLIENTE_VENDA", QString::fromLatin1(c.usa_desconto)}});
        cupom(100, 10);
        Driver d = abre_tela();
        // The coupon already names customer 10, so F11 followed by OK just confirms the customer
        // shown, and that confirmation is what brings the discount.
        EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F11); },
                             {[](Driver& s) { s.clica(QStringLiteral("btnok")); }}),
                  QStringList{QStringLiteral("frmmov_cupom_fiscal_cliente")});
        EXPECT_EQ(mensagens(), QStringList{});
        db::ClientDataSet& cupom_fiscal = dm_frente_caixa->cdscupom_fiscal;
        EXPECT_EQ(cupom_fiscal.fieldByName("NOME_CLIENTE").asString(),
                  QStringLiteral("CLIENTE DEZ"));
        EXPECT_EQ(cupom_fiscal.fieldByName("ENDERECO_CLIENTE").asString(),
                  QStringLiteral("RUA A, 15"));
        EXPECT_TRUE(cupom_fiscal.fieldByName("NUMERO_CARTAO_FIDELIDADE").isNull());
        // On a total of 100 the percentage and the amount are the same number, so one expected
        // text serves both labels.
        EXPECT_EQ(rotulo(d, "lblpercentual_desconto"), QString::fromLatin1(c.desconto));
        EXPECT_EQ(rotulo(d, "lblvalor_desconto"), QString::fromLatin1(c.desconto));
        EXPECT_EQ(rotulo(d, "lbltotal_venda"), QString::fromLatin1(c.restante));
        EXPECT_EQ(rotulo(d, "lblrestante"), QString::fromLatin1(c.restante));
        // Esc drops what the screen changed: the coupon is as the generator left it.
        d.tecla(Qt::Key_Escape);
        // Browse means that no edit is left open. The name is empty again because cupom() never
        // filled it, and the total is back at 100 in both cases. The dataset must still be open
        // for these reads, so the cleanup comes after them.
        EXPECT_EQ(cupom_fiscal.state(), db::ClientDataSet::State::Browse);
        EXPECT_EQ(cupom_fiscal.fieldByName("NOME_CLIENTE").asString(), QString());
        EXPECT_DOUBLE_EQ(cupom_fiscal.fieldByName("TOTAL_CUPOM_FISCAL").asFloat(), 100);
        tela_.reset();
        dm_frente_caixa->cdscupom_fiscal.close();
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
    }
}

TEST_F(CupomFormaPagamentoTest, DialogoDeChequeReusadoEFormasLigadasAposRecusa) {
    // Set before the screen opens, so that the agreement form is off from the start and its coming
    // back on after the refusal below is visible.
    executaCaixa("UPDATE CAD_CONDICAO_PAGAMENTO SET INATIVO = '2' WHERE CADASTRO = 8");
    cupom(100, 10);
    Driver d = abre_tela();
    EXPECT_FALSE(d.habilitado(QStringLiteral("lblconvenio")));
    // The cheque dialog of the first opening is the one shown again.
    std::vector<QWidget*> dialogos;
    // The script only notes which window it was given. The pointers are compared with each other
    // afterwards and never followed.
    const auto guarda = [&dialogos](Driver& s) { dialogos.push_back(s.janela()); };
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_3); }, {guarda}),
                  QStringList{QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_cheque")});
    }
    ASSERT_EQ(dialogos.size(), 2u);
    EXPECT_EQ(dialogos[0], dialogos[1]);
    // A refused finish turns every form on, the one not offered too.
    d.tecla(Qt::Key_F12);
    // The cheque dialog was opened twice but no amount was given, so the whole 100,00 is still
    // due.
    EXPECT_EQ(
        mensagens(),
        QStringList{kFpAtencao + QStringLiteral("Existem 100,00 reais Restante. Informe a Forma de "
                                                "Pagamento")});
    for (const char* b : {"lbldinheiro", "lblcrediario", "lblcheque", "lblcartao", "lblconvenio"}) {
        EXPECT_TRUE(d.habilitado(QString::fromLatin1(b))) << b;
    }
}

TEST_F(CupomFormaPagamentoTest, ChequeNoTefDesligaOCartaoEAConsultaPeloF7) {
    for (const char* sql : {
             "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (237, 'BRADESCO')",
             "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', "
             "1058)",
         }) {
        // The bank and the city are referred to by code in the cheque dialog. City 10 is where the
        // coupon later gets CAMPINAS and SP from.
        executaCaixa(sql);
    }
    caixa(QStringLiteral("Parcela Única"), "2");
    // This comes after caixa(), which writes 1 into the same column.
    executaCaixa("UPDATE CAD_FRENTE_CAIXA SET UTILIZA_TEF_CIELO = 2 WHERE CADASTRO = 7");
    empresa({{"FORMA_PAGAMENTO_CARTAO_CREDITO", QStringLiteral("3")},
             {"USA_CONSULTA_CHEQUE_TEF", QStringLiteral("2")},
             {"TIPO_TEF", QStringLiteral("TEF Discado")}});
    cupom(100, 10);
    Driver d = abre_tela();
    // The query option is hidden until a cheque has been paid, even with the settings already in
    // place. It is checked again, as visible, after the payment.
    EXPECT_FALSE(d.visivel(QStringLiteral("cbconsultar_cheque_tef")));
    const QStringList abertas =
        paga(d, Qt::Key_3, {[](Driver& s) {
                 // Field and text pairs, typed in this order. The date and the CPF are typed as
                 // bare digits; the coupon is later expected to hold the CPF with its punctuation,
                 // 529.982.247-25.
                 const std::pair<const char*, const char*> campos[] = {
                     {"edtnome", "JOSE DA SILVA"}, {"edtcidade", "10"},
                     {"edtfone", "11987654321"},   {"edtcnpj_cpf", "52998224725"},
                     {"edtbanco", "237"},          {"edtagencia", "12"},
                     {"edtconta", "77"},           {"edtcheque", "55"},
                     {"edtcheque_digito", "4"},    {"edtvencimento", "10032026"},
                     {"edtvalor", "60"},           {"edttitular", "jose"}};
                 for (const auto& [nome, texto] : campos) {
                     s.digita(QString::fromLatin1(nome), QString::fromLatin1(texto));
                 }
                 s.clica(QStringLiteral("btngravar"));
             }});
    // With these settings key 3 opens the TEF version of the cheque dialog, a different window
    // from the plain one in DialogoDeChequeReusadoEFormasLigadasAposRecusa.
    EXPECT_EQ(abertas,
              QStringList{QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_cheque_tef")});
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(rotulo(d, "lblvalor_cheque"), QStringLiteral("60,00"));
    EXPECT_EQ(rotulo(d, "lblrestante"), QStringLiteral("40,00"));
    // The card is off while a cheque is checked through TEF; its key opens nothing.
    EXPECT_FALSE(d.habilitado(QStringLiteral("lblcartao")));
    // The cheque covers 60 of 100, so there is still 40 to pay when the card key does nothing: the
    // cause is the cheque, not a settled coupon.
    EXPECT_EQ(paga(d, Qt::Key_4, {}), QStringList{});
    // The coupon takes the holder of the cheque.
    db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
    // The coupon was opened for customer 10, but the name typed in the cheque dialog is the one it
    // ends up with.
    EXPECT_EQ(c.fieldByName("NOME_CLIENTE").asString(), QStringLiteral("JOSE DA SILVA"));
    // The coupon keeps the holder's city and state in their own columns.
    EXPECT_EQ(c.fieldByName("CIDADE_CLIENTE").asString(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(c.fieldByName("ESTADO_CLIENTE").asString(), QStringLiteral("SP"));
    EXPECT_EQ(c.fieldByName("CNPJ_CPF_CLIENTE").asString(), QStringLiteral("529.982.247-25"));
    // With Cielo the query is offered: F7 checks it and shows the operator's line.
    EXPECT_TRUE(d.visivel(QStringLiteral("cbconsultar_cheque_tef")));
    EXPECT_FALSE(d.visivel(QStringLiteral("lblmensagem_tef_operador")));
    d.tecla(Qt::Key_F7);
    // The check box reads "2" when checked and "1" when not. F7 is a toggle, so the second press
    // hides the operator's line again.
    EXPECT_EQ(d.texto(QStringLiteral("cbconsultar_cheque_tef")), QStringLiteral("2"));
    EXPECT_TRUE(d.visivel(QStringLiteral("lblmensagem_tef_operador")));
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(d.texto(QStringLiteral("cbconsultar_cheque_tef")), QStringLiteral("1"));
    EXPECT_FALSE(d.visivel(QStringLiteral("lblmensagem_tef_operador")));
}

TEST_F(CupomFormaPagamentoTest, CartaoFidelidadeIdentificadoPeloF9) {
    // Cards live on the server; the till reads there while it syncs and the server answers.
    executa(
        "INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, "
        "INATIVO) VALUES (10, 1, 500, 'Nao')");
    // Loyalty is on, the till works with synchronised data and a purchase earns 1.5 percent. This
    // percentage is what the coupon must take over along with the card.
    empresa({{"UTILIZA_CARTAO_FIDELIDADE", QStringLiteral("2")},
             {"USA_DADOS_SINCRONIZADOS_ECF", QStringLiteral("2")},
             {"PERCENTUAL_CARTAO_FIDELIDADE", QStringLiteral("1.5")}});
    cupom(100, 10);
    Driver d = abre_tela();
    db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
    // Both cases run on the same screen and their order matters: F9 puts card 500 and its 1.5
    // percent on the coupon, and F11 then has something to empty. Customer 10 stays in both.
    struct Caso {
        const char* nome;
        int tecla;
        const char* digitado;  // nullptr: the customer shown is taken
        bool por_cartao;
        bool com_cartao;
        double percentual;
    } casos[] = {
        {"the card by F9", Qt::Key_F9, "500", true, true, 1.5},
        {"the customer by F11 empties the card", Qt::Key_F11, nullptr, false, false, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const char* digitado = caso.digitado;
        EXPECT_EQ(comJanelas([&] { d.tecla(caso.tecla); }, {[digitado](Driver& s) {
                                 if (digitado) {
                                     // After F9 the customer field takes a card number, so 500
                                     // here is the card and leads to customer 10.
                                     s.digita(QStringLiteral("edtcliente"),
                                              QString::fromLatin1(digitado));
                                 }
                                 s.clica(QStringLiteral("btnok"));
                             }}),
                  QStringList{QStringLiteral("frmmov_cupom_fiscal_cliente")});
        EXPECT_EQ(mensagens(), QStringList{});
        // The screen remembers which way the customer was identified: by the card after F9, by the
        // person after F11.
        EXPECT_EQ(tela().troca.identifica_cartao_fidelidade, caso.por_cartao);
        EXPECT_EQ(c.fieldByName("CLIENTE").asInteger(), 10);
        // An emptied card is a null column, not a zero, while the percentage below does go back to
        // 0.
        EXPECT_EQ(c.fieldByName("NUMERO_CARTAO_FIDELIDADE").isNull(), !caso.com_cartao);
        if (caso.com_cartao) {
            EXPECT_EQ(c.fieldByName("NUMERO_CARTAO_FIDELIDADE").asInteger(), 500);
        }
        EXPECT_DOUBLE_EQ(c.fieldByName("PERCENTUAL_CARTAO_FIDELIDADE").asFloat(), caso.percentual);
    }
}

TEST_F(CupomFormaPagamentoTest, ResgateDaPontuacaoViraODescontoEFechaOF5) {
    // 50 points credited to the customer on the server.
    executa(
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO, NUMERO_CARTAO_FIDELIDADE, "
        "PERCENTUAL_CARTAO_FIDELIDADE, SALDO_CARTAO_FIDELIDADE, STATUS_CARTAO_FIDELIDADE) VALUES "
        "(1, '007', 'CF', 10, 1, '1', 1, '2026-01-05', '2026-02-05', 500, 500, 1, 500, 10, 50, "
        "'Creditado')");
    empresa({{"UTILIZA_CARTAO_FIDELIDADE", QStringLiteral("2")}});
    cupom(100, 10);
    Driver d = abre_tela();
    // The customer has 50 to redeem and 30 is typed, which stays within the balance.
    EXPECT_EQ(
        comJanelas([&] { d.tecla(Qt::Key_F10); }, {[](Driver& s) {
                       s.digita(QStringLiteral("edtvalor_resgate"), QStringLiteral("30"));
                       s.clica(QStringLiteral("btnok"));
                   }}),
        QStringList{QStringLiteral("frmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade")});
    EXPECT_EQ(mensagens(), QStringList{});
    db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
    // The 30 becomes the coupon's discount, so 70 is left of 100 and the percentage label shows
    // 30,00. The redemption column turns to "2", the same mark that AcrescimoEDescontoRecusados
    // writes directly into the row to have F5 refused.
    EXPECT_DOUBLE_EQ(c.fieldByName("VALOR_DESCONTO").asFloat(), 30);
    EXPECT_DOUBLE_EQ(c.fieldByName("TOTAL_CUPOM_FISCAL").asFloat(), 70);
    EXPECT_EQ(c.fieldByName("RESGATE_CARTAO_FIDELIDADE").asString(), QStringLiteral("2"));
    EXPECT_EQ(rotulo(d, "lblpercentual_desconto"), QStringLiteral("30,00"));
    EXPECT_EQ(rotulo(d, "lblrestante"), QStringLiteral("70,00"));
    // The redeemed points are the discount: F5 cannot change it.
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F5); }), QStringList{});
    EXPECT_EQ(mensagens(),
              QStringList{kFpAtencao +
                          QStringLiteral("O Cupom Fiscal tem Resgate da Pontuação no Cartão "
                                         "Fidelidade\rImpossível Utilizar Desconto nesse Cupom "
                                         "Fiscal")});
}

}  // namespace pagamento_frente_caixa
}  // namespace zx::test
