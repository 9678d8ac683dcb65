// The correction of one receivable instalment, worked through its window on the template
// database: what may change with the title's state, the checks of "Gravar", the chart of
// accounts' refusals, and a value typed over a title another workstation changed meanwhile.

#include "finance/receivables/fixture_receber.h"

#include "app/regras_nfe.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"

#include <QDialog>

namespace zx {
namespace {

using test::Driver;
using test::TituloTeste;

const QString kTela = QStringLiteral("frmmov_contas_receber_alteracao");
// The clause starts with a space because it is glued straight onto the end of a SELECT or UPDATE.
// CLIENTE is left out on purpose: the same text still finds the title after a test has moved it
// from customer 12 to 13.
const QString kChave = QStringLiteral(
    " WHERE EMPRESA = 1 AND CAIXA = 'NF' AND DOCUMENTO = 'NF' AND NUMERO = 1 AND SERIE = '1' AND PARCELA = 1");

// Fixture for the tests below. SetUp stores the reference rows, tituloCompleto stores the title,
// abre opens the window on it, and titulo and auditorias read back what "Gravar" left in the
// database. The title has to be stored before abre, since the window shows what it read on
// opening.
class AlteracaoTituloTest : public test::ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip inside the base SetUp only returns from that function, so it
        // has to be asked for here. Without this check the inserts would run on a fixture that was
        // not set up.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The five accounts differ in level and kind so that each refusal has its own row:
        // '01.00.00.00.000' is revenue but synthetic, while '02...' and '03...' are analytic but
        // not revenue. Person 20 is a seller and not a customer. Situation 1 is the one situation
        // inserted here, so a test can use another code as an unknown one.
        for (const char* sql : {
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '01.01.01.01.001', 'VENDAS', 'Analítico', 'Receita')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '01.01.01.01.002', 'OUTRAS RECEITAS', 'Analítico', 'Receita')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '01.00.00.00.000', 'RECEITAS', 'Sintético', 'Receita')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '02.01.01.01.001', 'ALUGUEL', 'Analítico', 'Despesa')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '03.01.01.01.001', 'MAQUINAS', 'Analítico', 'Investimento')",
                 "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'LOJA')",
                 "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'COBRAR')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                 "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_VENDEDOR) "
                 "VALUES (20, '1', '1', '1', '1', 'VENDEDOR UM', '2')",
                 "INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, NAO_GERA_FLUXO_FINANCEIRO) "
                 "VALUES (1, 1, 'EM COBRANCA', '1', '1')",
             }) {
            executa(sql);
        }
        chaveTituloLogin();
    }

    // The title 1/1 of customer 12, value 100.00, with every required reference.
    void tituloCompleto(double saldo = -1, int renegociacao = 0, int fechamento = 0) {
        // The default balance of -1 gives an unpaid title, its balance equal to the value of 100.
        // Passing 40 gives a title with 60 already paid.
        TituloTeste t;
        t.saldo = saldo;
        t.vencimento = kHoje.addDays(10);
        titulo(t);
        // This runs after titulo(t) because an UPDATE on a row that is not there yet would change
        // nothing and raise no error. Without a closing number the column is set to NULL, while a
        // missing renegotiation is written as 0.
        executa("UPDATE MOV_CONTAS_RECEBER SET PLANO_CONTAS = '01.01.01.01.001', CENTRO_CUSTO = 1, "
                "INSTRUCAO_COBRANCA = 1, VENDEDOR = 20, NUMERO_RENEGOCIACAO_TITULO = " +
                std::to_string(renegociacao) + ", NUMERO_FECHAMENTO_RECEBER = " +
                (fechamento > 0 ? std::to_string(fechamento) : std::string("NULL")) + kChave.toStdString());
    }

    // Returns one string per row with the columns joined by '|', as in "100|40|12". Declaring this
    // overload hides the base class's titulo, which takes a TituloTeste, so the using-declaration
    // below is needed for tituloCompleto to go on calling it.
    QStringList titulo(const char* colunas) {
        return linhas(QStringLiteral("SELECT %1 FROM MOV_CONTAS_RECEBER").arg(QLatin1String(colunas)) + kChave);
    }
    using ContasReceberTest::titulo;

    // Counts the change records of the whole table, not of one title, so a test expecting 0 or 1
    // relies on the history starting without any. An empty result also counts as 0, through
    // value(0) and toInt.
    int auditorias() {
        return linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                              "'MOV_CONTAS_RECEBER' AND STATUS = 'Alteração'"))
            .value(0)
            .toInt();
    }

    // The caller owns the window. The tests declare the Driver after it, and the Driver holds a
    // plain pointer, so the window outlives its Driver when the locals are destroyed in reverse
    // order.
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        return j;
    }
};

// Value and customer may change only while nothing was paid (balance and value equal in
// cents); the due date always may.
TEST_F(AlteracaoTituloTest, ValueAndCustomerOpenOnlyWhileNothingWasPaid) {
    // The value is 100, or 10000 cents. Balances of 99.999 and 100.004 both round to 10000 cents
    // and count as unpaid; 99.99 is 9999 cents, so one cent paid is enough to lock value and
    // customer.
    const struct {
        double saldo;
        bool aberto;
    } casos[] = {{100, true}, {99.999, true}, {100.004, true}, {99.99, false}, {40, false}, {0, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.saldo);
        // Every round stores a title under the same key, so the one from the round before has to
        // go first.
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        tituloCompleto(c.saldo);
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(d.habilitado(QStringLiteral("edtvalor")), c.aberto);
        EXPECT_EQ(d.habilitado(QStringLiteral("edtcliente")), c.aberto);
        EXPECT_EQ(d.habilitado(QStringLiteral("sbcliente")), c.aberto);
        // The balance is not typed by the user even on an unpaid title; it follows the value.
        EXPECT_FALSE(d.habilitado(QStringLiteral("edtsaldo")));
        EXPECT_TRUE(d.habilitado(QStringLiteral("edtvencimento")));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_EQ(d.focado(), QStringLiteral("edtemissao"));
        j->reject();
    }
}

TEST_F(AlteracaoTituloTest, ANewValueOnAnUnpaidTitleBecomesItsBalanceAndOnlyChangedColumnsAreWritten) {
    tituloCompleto();
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("150,00"));
    // Leaving the value field is what carries the new value over to the balance, so the focus has
    // to move before the balance is read.
    d.foca(QStringLiteral("edtvencimento"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo")), QStringLiteral("150,00"));
    // Another workstation writes the note meanwhile: a column this window did not change stays.
    executa("UPDATE MOV_CONTAS_RECEBER SET OBSERVACAO = 'DE OUTRA ESTACAO'" + kChave.toStdString());
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_FALSE(j->isVisible());
    // Value, balance and net balance move together from 100 to 150. The note survives because the
    // UPDATE leaves out columns the window did not change; writing the whole row would put back
    // the note read on opening.
    EXPECT_EQ(titulo("VALOR, SALDO, SALDO_LIQUIDO, OBSERVACAO"),
              QStringList{QStringLiteral("150|150|150|DE OUTRA ESTACAO")});
    EXPECT_EQ(auditorias(), 1);
}

TEST_F(AlteracaoTituloTest, APartlyPaidTitleTakesANewDueDateAndKeepsValueAndCustomer) {
    // With 40 left of 100 the value and customer fields are locked, but the title can still be
    // saved through its other fields.
    tituloCompleto(40);
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtvencimento"), QStringLiteral("15/07/2024"));
    d.digita(QStringLiteral("edtreferencia"), QStringLiteral("nova referencia"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The reference typed in lower case is stored in capitals, and the date typed as 15/07/2024
    // reads back as 2024-07-15. Value, balance and customer are read too, to show that the save
    // left them alone.
    EXPECT_EQ(titulo("VENCIMENTO, REFERENCIA, VALOR, SALDO, CLIENTE"),
              QStringList{QStringLiteral("2024-07-15|NOVA REFERENCIA|100|40|12")});
}

TEST_F(AlteracaoTituloTest, ABoundTitleOpensForViewingWithTheFirstBondsMessage) {
    // The middle case carries both bonds, 7 and 9, and expects the renegotiation's message alone:
    // that bond is tested first and the closing adds no second message.
    const struct {
        int renegociacao, fechamento;
        const char* mensagem;
    } casos[] = {
        {7, 0, "O Título do Cliente encontra-se Vinculado na Renegociação do Título. Impossível Alterar o Registro. Verifique..."},
        {7, 9, "O Título do Cliente encontra-se Vinculado na Renegociação do Título. Impossível Alterar o Registro. Verifique..."},
        {0, 9, "O Título do Cliente encontra-se Vinculado no Fechamento do Contas a Receber. Impossível Alterar o Registro. "
               "Verifique..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        // The titles are deleted before the closings, so no title still points at a closing when
        // it goes. Closing 9 is used by two cases, and inserting it again without this delete
        // would duplicate it.
        executa("DELETE FROM MOV_FECHAMENTO_RECEBER");
        if (c.fechamento > 0) {
            executa("INSERT INTO MOV_FECHAMENTO_RECEBER (EMPRESA, NUMERO, CLIENTE, EMISSAO, VENDEDOR, "
                    "INSTRUCAO_COBRANCA, CENTRO_CUSTO, PLANO_CONTAS) VALUES (1, " +
                    std::to_string(c.fechamento) + ", 12, DATE '2024-06-01', 20, 1, 1, '01.01.01.01.001')");
        }
        // The closing's row is inserted before the title that carries its number.
        tituloCompleto(-1, c.renegociacao, c.fechamento);
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(j->isVisible());
        for (const char* nome : {"btngravar", "btnlimpar", "edtcliente", "sbcliente"}) {
            EXPECT_FALSE(d.habilitado(QString::fromLatin1(nome))) << nome;
        }
        // The key is pressed as well because a disabled button does not by itself show that the
        // keyboard route is shut; the audit count of 0 shows that nothing was saved.
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(auditorias(), 0);
        j->reject();
    }
}

TEST_F(AlteracaoTituloTest, GravarRefusesAZeroValueOrABlankReferenceAndKeepsTheWindowOpen) {
    // One case fails on a zero number and the other on a text of a single space, which counts as
    // blank. After the message the focus is expected on the field to be corrected.
    const struct {
        const char* campo;
        const char* texto;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"edtvalor", "0", "Valor do Título não informado. Preencha o campo para poder salvar o registro...", "edtvalor"},
        {"edtreferencia", " ", "Referência do Título não informado. Preencha o campo para poder salvar o registro...",
         "edtreferencia"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        tituloCompleto();
        auto j = abre();
        Driver d(j.get());
        d.digita(QString::fromLatin1(c.campo), QString::fromUtf8(c.texto));
        d.clica(QStringLiteral("btngravar"));
        const QStringList m = test::mensagens();
        // An ASSERT and not an EXPECT, because m[0] below would be read out of range if no message
        // had been shown.
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        // Just the end of the message is compared, so the test does not depend on what the window
        // puts before it.
        EXPECT_TRUE(m[0].endsWith(QString::fromUtf8(c.mensagem))) << m[0].toStdString();
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        EXPECT_EQ(auditorias(), 0);
        j->reject();
    }
    EXPECT_EQ(titulo("VALOR, REFERENCIA"), QStringList{QStringLiteral("100|NOTA FISCAL")});
}

TEST_F(AlteracaoTituloTest, GravarWithoutChangesWritesNothingAndCloses) {
    tituloCompleto();
    auto j = abre();
    Driver d(j.get());
    // Nothing was typed, so the save finds no changed column: the window closes as after a normal
    // save, but no audit record is left behind.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(auditorias(), 0);
}

// A value of more decimals than the edit shows, its field entered and left as it was: nothing is
// rewritten from the edit's text, so "Gravar" has nothing to write.
TEST_F(AlteracaoTituloTest, AValueLeftAsItWasKeepsTheStoredValueAndBalance) {
    tituloCompleto();
    // Value and balance are set to the same amount so that the title still counts as unpaid and
    // its value field stays open. Reading the amount back from an edit with two decimals would
    // store 33.33 in place of 33.3333.
    executa("UPDATE MOV_CONTAS_RECEBER SET VALOR = 33.3333, SALDO = 33.3333, SALDO_LIQUIDO = 33.3333" +
            kChave.toStdString());
    auto j = abre();
    Driver d(j.get());
    d.foca(QStringLiteral("edtvalor"));
    d.foca(QStringLiteral("edtvencimento"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(titulo("VALOR, SALDO, SALDO_LIQUIDO"), QStringList{QStringLiteral("33.3333|33.3333|33.3333")});
    EXPECT_EQ(auditorias(), 0);
}

TEST_F(AlteracaoTituloTest, TheChartOfAccountsTakesAnalyticRevenueOnly) {
    const QString sintetico = QStringLiteral(
        "Atenção: O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar Plano de Contas do Nível "
        "\"Analítico\". Verifique...");
    const QString despesa = QStringLiteral(
        "Atenção: O Plano de Contas Selecionado é um Lançamento Financeiro de \"Despesa\" ou \"Investimento\".\rSomente é "
        "Possível Lançar Plano de Contas do Tipo \"Receita\". Verifique...");
    // An empty message marks a case that must be accepted. Code '09.09.09.09.999' is not among the
    // accounts SetUp inserts, so it stands for an account that does not exist.
    const struct {
        const char* codigo;
        QString mensagem;
        const char* fica;
        const char* descricao;
    } casos[] = {
        {"01.01.01.01.002", {}, "01.01.01.01.002", "OUTRAS RECEITAS"},
        {"01.00.00.00.000", sintetico, "", ""},
        {"02.01.01.01.001", despesa, "", ""},
        {"03.01.01.01.001", despesa, "", ""},
        {"09.09.09.09.999", QStringLiteral("Atenção: Plano Contas não Informado ou Inexistente. Verifique..."), "", ""},
    };
    // Stored once for all the cases: each round ends in reject without saving, so the next window
    // reads the same title.
    tituloCompleto();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtplano_contas"), QString::fromLatin1(c.codigo));
        // The account is checked when its field is left. An accepted code fills in the
        // description; a refused one leaves it empty.
        d.foca(QStringLiteral("edtcentro_custo"));
        EXPECT_EQ(test::mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_plano_contas")), QString::fromLatin1(c.descricao));
        j->reject();
    }
}

TEST_F(AlteracaoTituloTest, APersonOfAnotherKindIsRefusedWithItsNameAndCleared) {
    tituloCompleto();
    // Each code belongs to a person who exists but has another role, so the refusal can name them.
    // Person 20, the seller, is tried as customer, and customers 12 and 13 as seller and as
    // convênio.
    const struct {
        const char* campo;
        const char* nome;
        const char* codigo;
        const char* mensagem;
    } casos[] = {
        {"edtcliente", "edtnome_cliente", "20", "Atenção: VENDEDOR UM não está configurado como Cliente. Verifique..."},
        {"edtvendedor", "edtnome_vendedor", "12", "Atenção: MARIA DAS DORES não está configurado como Vendedor. Verifique..."},
        {"edtconvenio", "edtnome_convenio", "13", "Atenção: JOSE ISENTO não está configurado como Convênio. Verifique..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        auto j = abre();
        Driver d(j.get());
        d.digita(QString::fromLatin1(c.campo), QString::fromLatin1(c.codigo));
        d.foca(QStringLiteral("edtreferencia"));
        EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        // The name field has to end up empty, or the window would go on showing a person it has
        // just refused.
        EXPECT_EQ(d.texto(QString::fromLatin1(c.nome)), QString());
        j->reject();
    }
}

// Moving an unpaid title to another customer rewrites its key.
TEST_F(AlteracaoTituloTest, AnUnpaidTitleMovesToAnotherCustomer) {
    tituloCompleto();
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("13"));
    // Leaving the customer field looks up person 13 and shows the name before the save.
    d.foca(QStringLiteral("edtreferencia"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("JOSE ISENTO"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The value and balance of 100 go along with the title to customer 13.
    EXPECT_EQ(titulo("CLIENTE, VALOR, SALDO"), QStringList{QStringLiteral("13|100|100")});
}

// A payment stored elsewhere after the window read the title: the value typed over the old
// balance is not written, the user is told, and the window shows the title as it now is.
TEST_F(AlteracaoTituloTest, AValueTypedOverATitlePaidMeanwhileIsRefusedAndReloaded) {
    tituloCompleto();
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("150,00"));
    d.foca(QStringLiteral("edtvencimento"));
    {
        // A second connection with its own transaction plays the other workstation. It commits and
        // closes before "Gravar" is clicked, so the save meets a stored balance of 40 while the
        // window still works from the 100 it read.
        db::Connection outra(banco().params());
        outra.connect();
        db::Transaction tx(outra);
        tx.start();
        db::Statement st(outra, "UPDATE MOV_CONTAS_RECEBER SET SALDO = 40, SALDO_LIQUIDO = 40" + kChave.toStdString(), &tx);
        st.execute();
        tx.commit();
    }
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("Alterado por Outro Usuário"))) << m[0].toStdString();
    EXPECT_TRUE(j->isVisible());
    // The row keeps the other workstation's 40 and the old value of 100; the typed 150 has reached
    // neither the value nor the balance.
    EXPECT_EQ(titulo("VALOR, SALDO, SALDO_LIQUIDO"), QStringList{QStringLiteral("100|40|40")});
    EXPECT_EQ(auditorias(), 0);
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo")), QStringLiteral("40,00"));
    // After the reload the balance of 40 no longer equals the value of 100, so the value field is
    // locked as for any partly paid title.
    EXPECT_FALSE(d.habilitado(QStringLiteral("edtvalor")));
    j->reject();
}

TEST_F(AlteracaoTituloTest, F4InTheBoletoNumberOpensTheSituationLookupAndAnUnknownCodeClears) {
    tituloCompleto();
    test::TelaSubstituta consulta(QStringLiteral("frmcons_situacao_titulo"), 77);
    auto j = abre();
    Driver d(j.get());
    d.foca(QStringLiteral("edtnumero_boleto_bancario"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    // The unknown code is not left in the field: both the code and its description end up empty.
    EXPECT_EQ(d.texto(QStringLiteral("edtsituacao_titulo")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_situacao_titulo")), QString());
    j->reject();
}

TEST_F(AlteracaoTituloTest, ASituationChosenInTheLookupIsShownAndStored) {
    tituloCompleto();
    // Code 1 is the situation SetUp inserts, so its description appears as soon as the lookup
    // closes, without leaving the field, and the save then stores the code.
    test::TelaSubstituta consulta(QStringLiteral("frmcons_situacao_titulo"), 1);
    auto j = abre();
    Driver d(j.get());
    d.foca(QStringLiteral("edtsituacao_titulo"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_situacao_titulo")), QStringLiteral("EM COBRANCA"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(titulo("SITUACAO_TITULO"), QStringList{QStringLiteral("1")});
}

}  // namespace
}  // namespace zx
