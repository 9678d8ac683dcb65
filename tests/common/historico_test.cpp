/*
 * Runs saves through salva_alteracoes and checks what reaches the audit database: which fields are
 * listed for an insertion, a change and a deletion, how values are written, and who is named as
 * the user. The main table and HISTORICO_SISTEMA live in separate databases with a transaction
 * each, so several tests check that both commit or both roll back. Audit rows wait in the
 * cdshistorico_sistema dataset until they are applied; a failed save must leave that queue empty.
 * Item lists and keys taken from a generator are covered at the end.
 */
#include "common/historico.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "database/schema/primeira_empresa.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "common/auditoria_teste.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// Built with linha_historico itself, so these expectations do not test the padding; the insertion
// test checks that once against a literal.
QString linha(const char* campo, const QString& valor) {
    return linha_historico(QString::fromLatin1(campo), valor) + QLatin1Char('\r');
}

class HistoricoTest : public test::AuditoriaTest {
protected:
    void SetUp() override {
        AuditoriaTest::SetUp();
        // These globals are the source of the user, name and screen columns of the audit row; the
        // insertion test expects 3, MARIA and 42 back.
        usuario_logado = 3;
        nome_usuario_logado = QStringLiteral("MARIA");
        tela_sistema_atual = 42;
        // The column types cover the different treatments: a floating and a fixed decimal number,
        // a date, a blob and LAST_UPDATE, which are left out of the text, and OBS for blank
        // values.
        db().execute(
            "CREATE TABLE TST_CLIENTE (EMPRESA INTEGER NOT NULL, CADASTRO INTEGER NOT NULL, "
            "NOME VARCHAR(40), LIMITE DOUBLE PRECISION, SALDO NUMERIC(15,2), NASCIMENTO DATE, "
            "FOTO BLOB SUB_TYPE BINARY, LAST_UPDATE TIMESTAMP, OBS VARCHAR(40), "
            "PRIMARY KEY (EMPRESA, CADASTRO))");
        db().execute(
            "INSERT INTO TST_CLIENTE VALUES (1, 10, 'JOSE', 1.50, 2.00, '2000-02-29', NULL, NULL, 'obs')");
        abre("TST_CLIENTE", "SELECT * FROM TST_CLIENTE ORDER BY CADASTRO");
    }

    struct Linha {
        QString status;
        QString tabela;
        QString texto;
        int usuario;
        int tela;
        QString nome;
    };
    // Returns the whole audit table in NUMERO order, not just the latest save, so a test that
    // saves several times sees the rows add up and looks at the last one.
    std::vector<Linha> auditadas() {
        db::Statement st(*historico_,
                         "SELECT STATUS, NOME_TABELA, TEXTO, USUARIO_SISTEMA, TELA_SISTEMA, "
                         "NOME_USUARIO_SISTEMA, DATA FROM HISTORICO_SISTEMA ORDER BY NUMERO");
        st.execute();
        std::vector<Linha> out;
        while (st.next()) {
            EXPECT_FALSE(st.field(6).isNull());  // filled by the audit database
            out.push_back({st.field(0).asString(), st.field(1).asString(), st.field(2).asString(),
                           st.field(3).asInteger(), st.field(4).asInteger(), st.field(5).asString()});
        }
        return out;
    }
};

TEST_F(HistoricoTest, InsertionListsEveryNonBlankFieldButBlobsAndLastFields) {
    // SALDO is never assigned, so it stays NULL and is missing from the expected text, as is OBS,
    // which holds nothing but blanks.
    ds_.append();
    ds_.fieldByName("EMPRESA") = 1;
    ds_.fieldByName("CADASTRO") = 11;
    ds_.fieldByName("NOME") = QStringLiteral("ANA ÇÃO");
    ds_.fieldByName("LIMITE") = 1234.5;
    ds_.fieldByName("NASCIMENTO") = QDate(1990, 7, 3);
    ds_.fieldByName("FOTO") = db::Value::blob("\x89PNG");
    ds_.fieldByName("LAST_UPDATE") = QDateTime(QDate(2026, 1, 1), QTime(1, 2, 3));
    ds_.fieldByName("OBS") = QStringLiteral("  ");
    // The record is still being edited here: salva_alteracoes posts it itself, so callers need no
    // post() before saving.
    ASSERT_TRUE(salva_alteracoes(db(), ds_));

    const auto rows = auditadas();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, QStringLiteral("Inclusão"));
    EXPECT_EQ(rows[0].tabela, QStringLiteral("TST_CLIENTE"));
    EXPECT_EQ(rows[0].usuario, 3);
    EXPECT_EQ(rows[0].tela, 42);
    EXPECT_EQ(rows[0].nome, QStringLiteral("MARIA"));
    // Fields follow the order of the table's columns. Numbers take a decimal comma but no
    // thousands separator and no padding: 1234.5 is written 1234,5.
    EXPECT_EQ(rows[0].texto, linha("EMPRESA", QStringLiteral("1")) + linha("CADASTRO", QStringLiteral("11")) +
                                 linha("NOME", QStringLiteral("ANA ÇÃO")) +
                                 linha("LIMITE", QStringLiteral("1234,5")) +
                                 linha("NASCIMENTO", QStringLiteral("03/07/1990")));
    // The bracketed name is right-aligned in 33 characters.
    EXPECT_EQ(linha_historico(QStringLiteral("NOME"), QStringLiteral("MARIA")),
              QString(27, QLatin1Char(' ')) + QStringLiteral("[NOME] = [MARIA]"));
    // A save that succeeds must leave no transaction open in either database.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_FALSE(historico_->inTransaction());
}

// A company registered after the installation has no audit generator of its own yet.
TEST_F(HistoricoTest, ACompanyWithoutItsAuditGeneratorStillSavesAndIsAudited) {
    // The company whose generator is missing; the base fixture's own company is not used in this
    // test.
    empresa_atual = 2;
    ds_.append();
    ds_.fieldByName("EMPRESA") = 2;
    ds_.fieldByName("CADASTRO") = 11;
    ds_.fieldByName("NOME") = QStringLiteral("FILIAL");
    ASSERT_TRUE(salva_alteracoes(db(), ds_));
    // The missing generator must not surface as an error to the user.
    EXPECT_EQ(test::messages().shown.size(), 0u);
    ASSERT_EQ(auditadas().size(), 1u);
    db::Statement st(*historico_,
                     "SELECT NUMERO FROM HISTORICO_SISTEMA WHERE EMPRESA = 2");
    st.execute();
    ASSERT_TRUE(st.next());
    // Numbering for the new company starts at 1.
    EXPECT_EQ(st.field(0).asInteger(), 1);
    EXPECT_FALSE(historico_->inTransaction());
}

TEST_F(HistoricoTest, ChangeListsTheKeysAndWhatReallyChanged) {
    // The cases run in order on the same record, so each one starts from what the previous saves
    // left: SALDO is still 2.00 when the last case sets 2.75. decimal(275, -2) means 275 times ten
    // to the power of -2.
    struct Case {
        const char* campo;
        db::Value novo;
        QString esperado;  // empty: nothing but the keys
    } const cases[] = {
        {"LIMITE", db::Value(1.5), {}},                             // 1.50 -> 1.5: no change
        {"SALDO", db::Value::decimal(200, -2), {}},                 // 2.00 -> 2.00
        {"OBS", db::Value(QStringLiteral("obs ")), QStringLiteral("obs ")},  // a trailing blank counts
        {"NOME", db::Value(QStringLiteral("JOSÉ")), QStringLiteral("JOSÉ")},
        {"SALDO", db::Value::decimal(275, -2), QStringLiteral("2,75")},
    };
    int expectedRows = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campo);
        ds_.first();
        ds_.edit();
        ds_.fieldByName(c.campo) = c.novo;
        ASSERT_TRUE(salva_alteracoes(db(), ds_));
        const auto rows = auditadas();
        // A row is expected even when the value did not really change; its text then holds the two
        // keys and nothing else.
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(++expectedRows));
        QString texto = linha("EMPRESA", QStringLiteral("1")) + linha("CADASTRO", QStringLiteral("10"));
        if (!c.esperado.isEmpty()) {
            texto += linha(c.campo, c.esperado);
        }
        EXPECT_EQ(rows.back().status, QStringLiteral("Alteração"));
        EXPECT_EQ(rows.back().texto, texto);
    }
}

TEST_F(HistoricoTest, DeletionListsTheRowAndTheFilterFindsIt) {
    ds_.first();
    // The filter is built from the key values of the current record, so it has to be taken before
    // the record is deleted.
    const QString filtro = monta_filtro_historico_registro(ds_);
    // The closing bracket is part of the pattern, so [10] does not also find the record whose
    // CADASTRO is 100. The leading AND lets the filter be appended to an existing condition.
    EXPECT_EQ(filtro, QStringLiteral(" AND TEXTO LIKE '%[EMPRESA] = [1]%' ESCAPE '\\' AND TEXTO LIKE "
                                     "'%[CADASTRO] = [10]%' ESCAPE '\\'"));
    ds_.deleteRecord();
    ASSERT_TRUE(salva_alteracoes(db(), ds_));
    const auto rows = auditadas();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, QStringLiteral("Exclusão"));
    // A deletion lists the values the row had. FOTO and LAST_UPDATE are absent, and SALDO, stored
    // as 2.00, is written as 2.
    EXPECT_EQ(rows[0].texto, linha("EMPRESA", QStringLiteral("1")) + linha("CADASTRO", QStringLiteral("10")) +
                                 linha("NOME", QStringLiteral("JOSE")) + linha("LIMITE", QStringLiteral("1,5")) +
                                 linha("SALDO", QStringLiteral("2")) +
                                 linha("NASCIMENTO", QStringLiteral("29/02/2000")) +
                                 linha("OBS", QStringLiteral("obs")));
    // The 1 = 1 gives the filter's leading AND something to follow.
    db::Statement st(*historico_, ("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE 1 = 1" + filtro).toStdString());
    st.execute();
    st.next();
    EXPECT_EQ(st.field(0).asInteger(), 1);
}

TEST_F(HistoricoTest, ARefusedRowRollsBackBothDatabasesAndIsShownAndLogged) {
    const QString pasta = QString::fromStdString(test::tempDir()) + QStringLiteral("/log_recusa");
    QDir().mkpath(pasta);
    // The error log is written to this folder, so the test can read erros.log afterwards.
    diretorio_servidor = pasta;
    ds_.first();
    ds_.edit();
    // A valid change goes ahead of the bad insertion, to show that one refused row also undoes the
    // rows that could have been saved.
    ds_.fieldByName("NOME") = QStringLiteral("MUDOU");
    ds_.post();
    ds_.append();
    ds_.fieldByName("EMPRESA") = 1;
    ds_.fieldByName("CADASTRO") = 10;  // duplicate key
    EXPECT_FALSE(salva_alteracoes(db(), ds_));
    // Cleared before the first check, since a failed ASSERT leaves the test at once and would keep
    // the global pointing at this folder for later tests.
    diretorio_servidor.clear();

    EXPECT_TRUE(auditadas().empty());
    EXPECT_EQ(cdshistorico_sistema().changeCount(), 0);  // nothing queued for the next save
    EXPECT_FALSE(db().inTransaction());
    EXPECT_FALSE(historico_->inTransaction());
    db::Statement st(db(), "SELECT NOME FROM TST_CLIENTE WHERE CADASTRO = 10");
    st.execute();
    st.next();
    // The valid change to MUDOU was rolled back together with the refused insertion.
    EXPECT_EQ(st.field(0).asString(), QStringLiteral("JOSE"));
    ASSERT_EQ(test::messages().shown.size(), 1u);
    // The message names CADASTRO, the last column of the key, and not EMPRESA.
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("Já Existe um Registro de TST_CLIENTE com CADASTRO = 10. Verifique..."));
    QFile log(pasta + QStringLiteral("/erros.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The user gets the friendly text, while the log names the table and keeps the mention of the
    // primary key that was violated.
    const QByteArray texto = log.readAll();
    EXPECT_TRUE(texto.contains(" Tabela..: TST_CLIENTE"));
    EXPECT_TRUE(texto.contains("PRIMARY"));
}

// The change and its audit row commit together: an audit database that refuses the row leaves
// the change unsaved and pending, never saved without its audit.
TEST_F(HistoricoTest, AnAuditFailureLeavesTheChangeUnsavedAndPending) {
    // The fixture logs in as user 3, so this condition refuses any audit row written here, while
    // the main table would accept the change.
    historico_->execute("ALTER TABLE HISTORICO_SISTEMA ADD CONSTRAINT CK_NADA CHECK (USUARIO_SISTEMA < 0)");
    ds_.first();
    ds_.edit();
    ds_.fieldByName("NOME") = QStringLiteral("SALVO");
    EXPECT_FALSE(salva_alteracoes(db(), ds_));
    db::Statement st(db(), "SELECT NOME FROM TST_CLIENTE WHERE CADASTRO = 10");
    st.execute();
    st.next();
    EXPECT_EQ(st.field(0).asString(), QStringLiteral("JOSE"));
    ASSERT_EQ(test::messages().shown.size(), 1u);
    // There is no friendly text for this failure, so the message carries the name of the
    // constraint.
    EXPECT_TRUE(test::messages().shown[0].text.contains(QStringLiteral("CK_NADA")));
    // The change stays pending in the dataset, but its audit row must leave the queue: kept there,
    // it would be written a second time when the save is repeated.
    EXPECT_EQ(ds_.changeCount(), 1);
    EXPECT_EQ(cdshistorico_sistema().changeCount(), 0);
    EXPECT_TRUE(auditadas().empty());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_FALSE(historico_->inTransaction());

    // Once the audit database takes it, the same change saves with its row.
    historico_->execute("ALTER TABLE HISTORICO_SISTEMA DROP CONSTRAINT CK_NADA");
    // No new edit is made; the pending change alone is enough for the second attempt, and it
    // yields exactly one audit row.
    EXPECT_TRUE(salva_alteracoes(db(), ds_));
    EXPECT_EQ(auditadas().size(), 1u);
}

TEST_F(HistoricoTest, ItemListsFollowTheRecordsLines) {
    limpa_linhas_historico();
    // Header lines are numbered from 1, and contador_linhas_historico has to say how many were
    // registered before the row is written.
    registra_linha_historico(1, QStringLiteral("NUMERO"), QStringLiteral("7"));
    contador_linhas_historico = 1;
    // Parallel lists: the same index in each of them describes one item, so they must have equal
    // lengths.
    ItensAlterados itens;
    itens.seq = {QStringLiteral("1"), QStringLiteral("2")};
    itens.produto = {QStringLiteral("100"), QStringLiteral("200")};
    itens.quantidade = {QStringLiteral("2"), QStringLiteral("1")};
    itens.valor = {QStringLiteral("10,5"), QStringLiteral("3")};
    // An empty entry drops its line from the text: the second product shows no NATUREZA_OPERACAO,
    // and neither product shows a status.
    itens.natureza = {QStringLiteral("5.102.01"), QString()};
    itens.status = {QString(), QString()};
    itens.operacao = {QStringLiteral("Inclusão"), QStringLiteral("Exclusão")};
    grava_historico_sistema_itens(QStringLiteral("MOV_PEDIDO"), 1, itens);
    // grava_historico_sistema_itens just queues the row. Here the test plays the part of the save:
    // it opens the transaction, applies the queue with no errors tolerated, and commits.
    historico_->defaultTransaction().startIfNone();
    ASSERT_EQ(cdshistorico_sistema().applyUpdates(0), 0);
    historico_->defaultTransaction().commit();
    const auto rows = auditadas();
    ASSERT_EQ(rows.size(), 1u);
    // The product heading is right-aligned to 33 characters like the field names, here with 22
    // blanks, but has no value after it.
    const QString produto1 = QStringLiteral("[PRODUTO 1]").rightJustified(33) + QLatin1Char('\r');
    const QString produto2 = QStringLiteral("[PRODUTO 2]").rightJustified(33) + QLatin1Char('\r');
    // An extra carriage return separates the header lines from the items, leaving one empty line
    // between them.
    EXPECT_EQ(rows[0].texto, linha("NUMERO", QStringLiteral("7")) + QLatin1Char('\r') + produto1 +
                                 linha("CODIGO", QStringLiteral("100")) + linha("QUANTIDADE", QStringLiteral("2")) +
                                 linha("VALOR", QStringLiteral("10,5")) +
                                 linha("NATUREZA_OPERACAO", QStringLiteral("5.102.01")) +
                                 linha("OPERACAO", QStringLiteral("Inclusão")) + produto2 +
                                 linha("CODIGO", QStringLiteral("200")) + linha("QUANTIDADE", QStringLiteral("1")) +
                                 linha("VALOR", QStringLiteral("3")) + linha("OPERACAO", QStringLiteral("Exclusão")));
}

}  // namespace
}  // namespace zx

namespace zx {
namespace {

TEST_F(HistoricoTest, AnInsertionTakesItsKeyFromTheGeneratorWhenAsked) {
    db().execute("CREATE GENERATOR TST_CLIENTE_001");
    db().execute("SET GENERATOR TST_CLIENTE_001 TO 40");
    bool porGerador = true;
    // The condition is asked again at each insertion. It captures porGerador by reference, so
    // changing the variable later switches the behaviour without registering again.
    registra_historico_provider(*provider_, [&] { return porGerador; });
    ds_.append();
    ds_.fieldByName("EMPRESA") = 1;
    ds_.fieldByName("CADASTRO") = 41;  // the peeked code shown to the user
    ds_.fieldByName("NOME") = QStringLiteral("NOVO");
    {
        // Moves the generator from 40 to 41, the very code the user was shown, so the save has to
        // draw 42. A generator step is not undone by a rollback.
        db::Statement outra(db(), "SELECT GEN_ID(TST_CLIENTE_001, 1) FROM RDB$DATABASE");
        outra.execute();
        outra.next();  // another workstation saved in between
    }
    ASSERT_TRUE(salva_alteracoes(db(), ds_));
    // The number drawn during the save is also copied back to the dataset, so the screen shows the
    // key that was really stored.
    EXPECT_EQ(ds_.fieldByName("CADASTRO").asInteger(), 42);
    auto rows = auditadas();
    ASSERT_EQ(rows.size(), 1u);
    // The audit text must name the final key; with the typed 41 it would point to a record that
    // does not exist.
    EXPECT_TRUE(rows[0].texto.startsWith(linha("EMPRESA", QStringLiteral("1")) + linha("CADASTRO", QStringLiteral("42"))));

    porGerador = false;  // a typed free code is kept
    ds_.append();
    ds_.fieldByName("EMPRESA") = 1;
    // Far below the generator's current value, so a stored 5 can come from nothing but the typed
    // code.
    ds_.fieldByName("CADASTRO") = 5;
    ASSERT_TRUE(salva_alteracoes(db(), ds_));
    db::Statement st(db(), "SELECT COUNT(*) FROM TST_CLIENTE WHERE CADASTRO IN (5, 42)");
    st.execute();
    st.next();
    EXPECT_EQ(st.field(0).asInteger(), 2);
}

}  // namespace
}  // namespace zx
