// The correction of one payable instalment, worked through its window on the template database:
// what may change while something is paid, the new value as the balance, the creditor and chart
// rules, a creditor change seen from the due-date list, and a value typed over an instalment
// another workstation paid meanwhile.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace alteracao_pagar {

const QString kTela = QStringLiteral("frmmov_contas_pagar_alteracao");
// Begins with a space because it is appended straight to an UPDATE. It names creditor 30, so it
// stops matching once an instalment has moved to another creditor.
const std::string kChave =
    " WHERE EMPRESA = 1 AND DOCUMENTO = 'NF' AND FORNECEDOR = 30 AND NUMERO = 1 AND SERIE = '1' AND PARCELA = 1";

// Fixture for the alteration window. SetUp prepares the charts and the selected key, parcela()
// stores the instalment under that key, and abre() opens the window on it. A test has to call
// parcela() before abre(), as SetUp stores no instalment.
class AlteracaoPagarTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        // One chart for each outcome the chart rule can have here: two analytic expenses, so that
        // one can replace the other, an analytic investment, and a synthetic expense that must be
        // refused.
        for (const char* sql : {
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '02.01.01.01.001', 'COMPRAS', 'Analítico', 'Despesa')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '02.01.01.01.002', 'FRETES', 'Analítico', 'Despesa')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '03.01.01.01.001', 'MAQUINAS', 'Analítico', 'Investimento')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '02.00.00.00.000', 'DESPESAS', 'Sintético', 'Despesa')",
             }) {
            executa(sql);
        }
        // The window is created by name alone, so these globals tell it which instalment to load.
        // They have to agree with kChave and with the row parcela() stores.
        tipo_documento = QStringLiteral("NF");
        fornecedor_selecionado = kFornecedor;
        numero_documento = 1;
        serie_documento = QStringLiteral("1");
        parcela_titulo = 1;
        fornecedor_cartao_bndes = 0;
        direitos(kTela, true, true, true);
    }

    // The instalment 1 of NF 1 of supplier 30, value 100.00, with every required reference;
    // `pago` of it paid in money.
    void parcela(double pago = 0) {
        TituloPagarTeste t;
        // The balance is set to what the payment below leaves: with pago = 60 the row has value
        // 100 and balance 40.
        t.saldo = 100 - pago;
        tituloPagar(t);
        // Chart and cost centre are required when saving; without them a test that expects a clean
        // save would get a refusal instead.
        executa("UPDATE MOV_CONTAS_PAGAR SET PLANO_CONTAS = '02.01.01.01.001', CENTRO_CUSTO = 1, "
                "INSTRUCAO_COBRANCA = 1" + kChave);
        // With nothing paid there is neither a payment row nor a last payment date, so the
        // instalment is a truly open one.
        if (pago > 0) {
            pagamentoPagar(t, 1, pago, kCaixa, kDinheiro);
            executa("UPDATE MOV_CONTAS_PAGAR SET ULTIMA_DATA_PAGAMENTO = DATE '2024-06-20'" + kChave);
        }
    }

    // The creditor is left out of the filter, so the row is still found if a save changes it. The
    // column list goes into the SQL as it is, and each row comes back as one text with the values
    // joined by a bar, such as 120|120|120|30.
    QStringList instalment(const char* colunas) {
        return linhas(QStringLiteral("SELECT %1 FROM MOV_CONTAS_PAGAR WHERE EMPRESA = 1 AND DOCUMENTO = 'NF' AND "
                                     "NUMERO = 1 AND PARCELA = 1")
                          .arg(QLatin1String(colunas)));
    }

    // Gives one status for each audit row of the instalment table; an empty list means that no
    // change was recorded.
    QStringList auditorias() {
        return linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                              "'MOV_CONTAS_PAGAR'"));
    }

    // Creates and shows the window, then lets pending events run so that the loaded fields and the
    // first focus are in place. The globals are read from here on, so anything the window should
    // see must be stored before this call.
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            QCoreApplication::processEvents();
        }
        return j;
    }
};

// Value and creditor stay open only while nothing was paid; the dates, chart and references
// always are.
TEST_F(AlteracaoPagarTest, ValueAndCreditorOpenOnlyWhileNothingWasPaid) {
    // Nothing paid, partly paid and fully paid: 60 and 100 must both close the fields, so the rule
    // depends on a payment existing and not on the balance reaching zero.
    const struct {
        double pago;
        bool aberto;
    } casos[] = {{0, true}, {60, false}, {100, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pago);
        // The cases share one key, so the previous instalment is removed before parcela() inserts
        // it again, its payments first.
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        parcela(c.pago);
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(mensagens(), QStringList());
        for (const char* nome : {"edtvalor", "edtfornecedor", "sbfornecedor"}) {
            EXPECT_EQ(d.habilitado(QString::fromLatin1(nome)), c.aberto) << nome;
        }
        // The balance follows from the value and is never typed, so it stays closed even when the
        // value is open.
        EXPECT_FALSE(d.habilitado(QStringLiteral("edtsaldo")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("cbprovisao")));
        for (const char* nome : {"edtvencimento", "edtplano_contas", "edtcentro_custo", "edtinstrucao_cobranca",
                                 "edtreferencia", "edtobservacao", "btngravar"}) {
            EXPECT_TRUE(d.habilitado(QString::fromLatin1(nome))) << nome;
        }
        EXPECT_EQ(d.focado(), QStringLiteral("edtemissao"));
        j->reject();
    }
}

TEST_F(AlteracaoPagarTest, ANewValueOnAnUnpaidInstalmentBecomesItsBalanceWithItsAuditRow) {
    parcela();
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("120,00"));
    // The balance is recalculated when the focus leaves the value edit, so it can be checked
    // before anything is saved.
    d.foca(QStringLiteral("edtvencimento"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo")), QStringLiteral("120,00"));
    // F10 does the same as the save button: the row is written and the window closes.
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(instalment("VALOR, SALDO, SALDO_LIQUIDO, FORNECEDOR"), QStringList{QStringLiteral("120|120|120|30")});
    EXPECT_EQ(auditorias(), QStringList{QStringLiteral("Alteração")});
    const QStringList texto = linhasHistorico(QStringLiteral(
        "SELECT TEXTO FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_CONTAS_PAGAR'"));
    // The size is asserted because the next lines read the first element.
    ASSERT_EQ(texto.size(), 1);
    EXPECT_TRUE(texto[0].contains(QStringLiteral("VALOR"))) << texto[0].toStdString();
    EXPECT_TRUE(texto[0].contains(QStringLiteral("120"))) << texto[0].toStdString();
    confereContas();
}

// A value of more decimals than the edit shows, entered and left as it was: nothing is rewritten
// from the edit's text and "Gravar" writes nothing.
TEST_F(AlteracaoPagarTest, AValueLeftAsItWasKeepsTheStoredValueAndBalance) {
    parcela();
    // Stored before the window opens, so that it loads these decimals. If the value were taken
    // back from a text with two decimals, 33.3333 would turn into 33.33 and count as a change.
    executa("UPDATE MOV_CONTAS_PAGAR SET VALOR = 33.3333, SALDO = 33.3333, SALDO_LIQUIDO = 33.3333" + kChave);
    auto j = abre();
    Driver d(j.get());
    // Entering and leaving the edit without typing runs its exit handling, the step that could
    // rewrite the value and the balance.
    d.foca(QStringLiteral("edtvalor"));
    d.foca(QStringLiteral("edtvencimento"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(instalment("VALOR, SALDO, SALDO_LIQUIDO"), QStringList{QStringLiteral("33.3333|33.3333|33.3333")});
    EXPECT_EQ(auditorias(), QStringList());
}

// A paid instalment still takes new dates (the due date even before the issue), chart and
// references; value, balance and creditor stay as the payments left them.
TEST_F(AlteracaoPagarTest, APartlyPaidInstalmentTakesNewDatesAndReferencesOnly) {
    parcela(60);
    auto j = abre();
    Driver d(j.get());
    // The instalment was issued on 2024-06-01, so this due date lies before the issue and must
    // still be accepted.
    d.digita(QStringLiteral("edtvencimento"), QStringLiteral("15/05/2024"));
    d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("03.01.01.01.001"));
    d.digita(QStringLiteral("edtreferencia"), QStringLiteral("nova referencia"));
    d.digita(QStringLiteral("edtobservacao"), QStringLiteral("pago em parte"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_FALSE(j->isVisible());
    // The typed texts come back in upper case. Value 100 and balance 40 are what parcela(60)
    // stored, which shows that saving the other fields did not recalculate them.
    EXPECT_EQ(instalment("VENCIMENTO, PLANO_CONTAS, REFERENCIA, OBSERVACAO, VALOR, SALDO, SALDO_LIQUIDO, FORNECEDOR"),
              QStringList{QStringLiteral("2024-05-15|03.01.01.01.001|NOVA REFERENCIA|PAGO EM PARTE|100|40|40|30")});
    confereContas();
}

TEST_F(AlteracaoPagarTest, TheChartTakesAnalyticExpenseOrInvestmentOnly) {
    const QString sintetico = QStringLiteral(
        "Atenção: O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar Plano de Contas do "
        "Nível \"Analítico\". Verifique...");
    const QString receita = QStringLiteral(
        "Atenção: O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\".\rSomente é Possível Lançar "
        "Plano de Contas do Tipo \"Despesa\" ou \"Investimento\". Verifique...");
    // An empty message marks a chart that is accepted and shows its description; a refused one
    // gives its message and leaves the description blank.
    const struct {
        const char* codigo;
        QString mensagem;
        const char* descricao;
    } casos[] = {
        {"02.01.01.01.002", {}, "FRETES"},
        {"03.01.01.01.001", {}, "MAQUINAS"},
        {"02.00.00.00.000", sintetico, ""},
        {"01.01.01.01.001", receita, ""},
        {"09.09.09.09.999", QStringLiteral("Atenção: Plano Contas não Informado ou Inexistente. Verifique..."), ""},
    };
    parcela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Each case gets a new window and leaves it by reject, so nothing is saved and the single
        // instalment stored above serves them all.
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtplano_contas"), QString::fromLatin1(c.codigo));
        // The chart is checked when the focus leaves its edit, so the message appears before any
        // attempt to save.
        d.foca(QStringLiteral("edtcentro_custo"));
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_plano_contas")), QString::fromLatin1(c.descricao));
        j->reject();
    }
    // A refused chart leaves the field blank, and "Gravar" asks for it.
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01.01.01.001"));
    d.foca(QStringLiteral("edtcentro_custo"));
    // Takes out the message about the revenue chart, so that the list read after the click holds
    // just the answer to the save.
    mensagens();
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].endsWith(QStringLiteral("Plano de Contas não informado. Preencha o campo para poder salvar o registro...")))
        << m[0].toStdString();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(d.focado(), QStringLiteral("edtplano_contas"));
    j->reject();
    // The stored chart is still the one parcela() wrote: neither the refused code nor the blank
    // field reached the table.
    EXPECT_EQ(instalment("PLANO_CONTAS"), QStringList{QStringLiteral("02.01.01.01.001")});
}

// A supplier or carrier of any company, a seller or employee of this one; a customer is named.
TEST_F(AlteracaoPagarTest, TheCreditorIsASupplierCarrierOrAPersonOfTheCompany) {
    // There are three outcomes: a name for an accepted creditor, a blank without a message for the
    // seller of another company, and a blank with a message for a customer or an unknown number.
    const struct {
        int codigo;
        const char* nome;
        const char* mensagem;
    } casos[] = {
        {kTransportadora, "TRANSPORTADORA LONGE", nullptr},
        {kVendedorDaCasa, "VENDEDOR DA CASA", nullptr},
        {kVendedorOutraEmpresa, "", nullptr},
        {12, "", "Atenção: MARIA DAS DORES está configurado como Cliente. Verifique..."},
        {999, "", "Atenção: Fornecedor não Informado ou Inexistente. Verifique..."},
    };
    parcela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtfornecedor"), QString::number(c.codigo));
        d.foca(QStringLiteral("edtreferencia"));
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QString::fromLatin1(c.nome));
        // An empty expected name means that the creditor was refused, and then the typed number
        // must be cleared as well, not just the name.
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), *c.nome ? QString::number(c.codigo) : QString());
        j->reject();
    }
}

// "Alterar" of the due-date list opens the alteration on the chosen instalment; a new creditor
// moves it, so the list reloaded afterwards no longer shows it.
TEST_F(AlteracaoPagarTest, ACreditorChangedFromTheDueDateListMovesTheInstalmentOutOfIt) {
    parcela();
    TituloPagarTeste segunda;
    segunda.parcela = 2;
    tituloPagar(segunda);
    // Runs without kChave on purpose, as both instalments need the references; at this point the
    // table holds just these two.
    executa("UPDATE MOV_CONTAS_PAGAR SET PLANO_CONTAS = '02.01.01.01.001', CENTRO_CUSTO = 1, INSTRUCAO_COBRANCA = 1");
    direitos(QStringLiteral("frmmov_contas_pagar_vencimentos"), true, true, true);
    // Starting at -1 tells a step that never ran apart from a list that was really empty.
    int antes = -1, depois = -1;
    QString aberta;
    QStringList filhas;
    // The outer comJanelas drives the due-date list, and its step starts an inner one that drives
    // the alteration opened by the button. Each call returns the names of the windows that
    // appeared, so the two lists show which window opened from which.
    const QStringList janelas = comJanelas(
        [] { abreTela(QStringLiteral("frmmov_contas_pagar_vencimentos"), nullptr); },
        {[&](Driver& lista) {
            antes = lista.controle<QAbstractItemView>(QStringLiteral("dbcontas_pagar"))->model()->rowCount();
            filhas = comJanelas([&] { lista.clica(QStringLiteral("btnalterar")); },
                                {[&](Driver& d) {
                                    aberta = d.texto(QStringLiteral("edtparcela"));
                                    d.digita(QStringLiteral("edtfornecedor"), QString::number(kTransportadora));
                                    d.foca(QStringLiteral("edtreferencia"));
                                    d.clica(QStringLiteral("btngravar"));
                                }});
            // Counted after the inner comJanelas has returned, when the alteration is closed and
            // the list has been reloaded: two rows before, one after.
            depois = lista.controle<QAbstractItemView>(QStringLiteral("dbcontas_pagar"))->model()->rowCount();
        }});
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmmov_contas_pagar_vencimentos")});
    EXPECT_EQ(filhas, QStringList{kTela});
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(aberta, QStringLiteral("1"));
    EXPECT_EQ(antes, 2);
    EXPECT_EQ(depois, 1);
    // Instalment 1 now belongs to creditor 31 with its balance untouched, and instalment 2 stays
    // with 30.
    EXPECT_EQ(linhas(QStringLiteral("SELECT FORNECEDOR, PARCELA, SALDO FROM MOV_CONTAS_PAGAR ORDER BY PARCELA")),
              (QStringList{QStringLiteral("31|1|100"), QStringLiteral("30|2|100")}));
    // The selected creditor must remain the one the list was opened for; if it followed the
    // instalment to 31, the list would reload for the wrong creditor.
    EXPECT_EQ(fornecedor_selecionado, kFornecedor);
}

TEST_F(AlteracaoPagarTest, GravarRefusesMissingFieldsAndKeepsTheWindowOpen) {
    // One field is spoiled per case while the others stay valid, so the single message and the
    // focus can be tied to that field. The due date appears twice because an impossible date and a
    // missing one give different messages.
    const struct {
        const char* campo;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {"edtemissao", "", "Data da Emissão do Título não Informado ou Inválido. Verifique..."},
        {"edtvencimento", "31/02/2024", "'31/02/2024' não é uma data válida. Verifique..."},
        {"edtvencimento", "", "Data do Vencimento do Título não Informado ou Inválido. Verifique..."},
        {"edtvalor", "0", "Valor do Título não informado. Preencha o campo para poder salvar o registro..."},
        {"edtcentro_custo", "", "Centro de Custo não informado. Preencha o campo para poder salvar o registro..."},
        {"edtreferencia", " ", "Referência do Título não informado. Preencha o campo para poder salvar o registro..."},
    };
    parcela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        auto j = abre();
        Driver d(j.get());
        d.digita(QString::fromLatin1(c.campo), QString::fromUtf8(c.texto));
        // An empty text has no character to type, so Delete is what clears the edit. The blank
        // reference is a space, not an empty text, and is therefore typed like any other.
        if (!*c.texto) {
            d.tecla(Qt::Key_Delete);
        }
        d.clica(QStringLiteral("btngravar"));
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        // Just the end is compared, so the expected texts in the table leave out whatever heading
        // comes before them.
        EXPECT_TRUE(m[0].endsWith(QString::fromUtf8(c.mensagem))) << m[0].toStdString();
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.campo));
        j->reject();
    }
    // Read once after all the cases: the row still has the values from parcela(), and the audit
    // list below is empty, so no refusal left a partial write.
    EXPECT_EQ(instalment("EMISSAO, VENCIMENTO, VALOR, CENTRO_CUSTO, REFERENCIA"),
              QStringList{QStringLiteral("2024-06-01|2024-07-01|100|1|NF 1")});
    EXPECT_EQ(auditorias(), QStringList());
}

// Another workstation pays the instalment after the window read it: the value typed over the
// old balance is not written, the user is told, and the window shows the instalment as it is.
TEST_F(AlteracaoPagarTest, AValueOrCreditorTypedOverAnInstalmentPaidMeanwhileIsRefused) {
    // Value and creditor are the two fields that a payment closes, so each is typed in turn while
    // the window still believes that nothing was paid.
    const struct {
        const char* campo;
        QString texto;
    } casos[] = {{"edtvalor", QStringLiteral("120,00")}, {"edtfornecedor", QString::number(kTransportadora)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        parcela();
        auto j = abre();
        Driver d(j.get());
        d.digita(QString::fromLatin1(c.campo), c.texto);
        // Leaving the edit completes the typed change before the other payment arrives, so the
        // refusal can come only from the save.
        d.foca(QStringLiteral("edtreferencia"));
        {
            // A second connection with its own transaction plays the other workstation. It has to
            // commit before the click for the save to see the new balance, and the block ends so
            // that the connection is gone by then. Balance 40 against value 100 is what marks the
            // instalment as paid in part.
            db::Connection outra(banco().params());
            outra.connect();
            db::Transaction tx(outra);
            tx.start();
            db::Statement st(outra, "UPDATE MOV_CONTAS_PAGAR SET SALDO = 40, SALDO_LIQUIDO = 40" + kChave, &tx);
            st.execute();
            tx.commit();
        }
        d.clica(QStringLiteral("btngravar"));
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(m[0].contains(QStringLiteral("Paga por Outro Usuário"))) << m[0].toStdString();
        EXPECT_TRUE(j->isVisible());
        // The row keeps creditor 30 and value 100 together with the other workstation's 40, so
        // neither the typed 120 nor creditor 31 was written.
        EXPECT_EQ(instalment("FORNECEDOR, VALOR, SALDO, SALDO_LIQUIDO"), QStringList{QStringLiteral("30|100|40|40")});
        // The window has reloaded the row: it shows the new balance and closes value and creditor,
        // as it does when opened on a paid instalment.
        EXPECT_EQ(d.texto(QStringLiteral("edtsaldo")), QStringLiteral("40,00"));
        EXPECT_FALSE(d.habilitado(QStringLiteral("edtvalor")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("edtfornecedor")));
        // The connection is free again: the fixture's own writes go through at once.
        executa("UPDATE MOV_CONTAS_PAGAR SET OBSERVACAO = 'LIVRE'" + kChave);
        j->reject();
    }
    // Covers both cases, since audit rows are not deleted between them: a refused save must not
    // leave one behind.
    EXPECT_EQ(auditorias(), QStringList());
}

// The person registration opened by F3 starts without a document and leaves its own person in
// the login state; the opener's document comes back for the list that reloads it.
TEST_F(AlteracaoPagarTest, F3OnTheCreditorOpensThePersonRegistrationAndKeepsTheDocument) {
    parcela();
    int durante = -1;
    // Takes the place of the person registration when F3 opens it. It notes the creditor selected
    // at that moment and then leaves 555 behind, a number that differs from both 0 and
    // kFornecedor, so a missing restore would show.
    TelaQueAbre cadastro(QStringLiteral("frmcad_pessoa"), [&durante] {
        durante = fornecedor_selecionado;
        fornecedor_selecionado = 555;
        cliente_selecionado = 555;
    });
    auto j = abre();
    Driver d(j.get());
    d.foca(QStringLiteral("edtfornecedor"));
    d.tecla(Qt::Key_F3);
    // The selection has to be 0 while the registration is open and kFornecedor again once it has
    // closed.
    EXPECT_EQ(durante, 0);
    EXPECT_EQ(fornecedor_selecionado, kFornecedor);
    // The current title must also return to the alteration window, which is in front again.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    j->reject();
}

TEST_F(AlteracaoPagarTest, WithoutTheConsultRightTheWindowDoesNotStayAndGravarFollowsTheSaveRight) {
    parcela();
    // Both checks take a function that creates the window, not a finished one, so the rights can
    // be set before it is built.
    confereDireitosAoMostrar(kTela, [] { return criaTela(kTela); });
    confereGravarSegueDireito(kTela, [] { return criaTela(kTela); });
}

}  // namespace alteracao_pagar
}  // namespace zx::test
