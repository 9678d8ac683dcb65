/*
 * Checks the data set's whole cycle: rows are read through a provider, edited in memory, kept as a
 * log of changes and written back to the table, with the outcome confirmed by a separate query.
 * Other tests fill the same class from an executed statement, from a function that supplies rows,
 * or by hand with no database at all. Reads come in packets, so many expectations depend on how
 * far the cursor has moved and on which rows are already in memory. Those on transactions check
 * who owns one and what is left after a refused write. The in-memory tests cover aggregates,
 * indexes, filters, clones and events.
 */
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zx::db {
namespace {

// Each test starts with the two tables filled by SetUp. The composite primary key matters: key
// flags, the conditions of updates and the duplicate key test all rest on it.
class ClientDataSetTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().execute(
            "CREATE TABLE TST_ITEM (EMPRESA INTEGER NOT NULL, CADASTRO INTEGER NOT NULL, "
            "DESCRICAO VARCHAR(40), OBS VARCHAR(40), VALOR NUMERIC(15,2), QUANTIDADE DOUBLE PRECISION, "
            "DATA DATE, PRIMARY KEY (EMPRESA, CADASTRO))");
        db().execute("CREATE TABLE TST_GRUPO (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
        db().execute("INSERT INTO TST_GRUPO VALUES (1, 'Grupo um')");
        // Row i has VALOR i.50, QUANTIDADE 2i and the date of January i, with OBS NULL; row 3 is
        // 'Item 3', 3.50, 6, 2026-01-03. The tests count on these values. The date is built with a
        // fixed zero, so the loop cannot go past 9.
        for (int i = 1; i <= 5; ++i) {
            db().execute("INSERT INTO TST_ITEM VALUES (1, " + std::to_string(i) + ", 'Item " +
                         std::to_string(i) + "', NULL, " + std::to_string(i) + ".50, " +
                         std::to_string(i * 2) + ", '2026-01-0" + std::to_string(i) + "')");
        }
    }

    // The join condition is a constant, so each item gets the one group row and the number of rows
    // stays that of TST_ITEM. The extra text lands before ORDER BY, where a WHERE belongs. The
    // data set works through the address of p for later writes, so p must outlive it; the tests
    // declare it first.
    void openItems(ClientDataSet& ds, Provider& p, const char* extra = "") {
        p.setSql(std::string("SELECT I.*, G.NOME FROM TST_ITEM I LEFT JOIN TST_GRUPO G ON G.CODIGO = 1 ") +
                 extra + " ORDER BY I.CADASTRO");
        ds.setProvider(&p);
        ds.open();
    }

    // Asks the table itself and not a data set, so it tells what was really written. The condition
    // is pasted into the SQL as it stands; "1 = 1" counts the whole table.
    int count(const std::string& where) {
        Statement st(db(), "SELECT COUNT(*) FROM TST_ITEM WHERE " + where);
        st.execute();
        st.next();
        return st.field(0).asInteger();
    }
};

TEST_F(ClientDataSetTest, OpensWithKeyFlagsFromThePrimaryKeyAndJoinedColumnsReadOnly) {
    Provider p(db(), "TST_ITEM");
    ClientDataSet ds;
    openItems(ds, p);
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_TRUE(ds.fieldByName("EMPRESA").isKey());
    EXPECT_TRUE(ds.fieldByName("CADASTRO").isKey());
    EXPECT_FALSE(ds.fieldByName("DESCRICAO").isKey());
    EXPECT_EQ(ds.fieldByName("DESCRICAO").providerFlags(), pfInUpdate | pfInWhere);
    // A column from the joined table gets no flags at all: it can be shown, but takes no part in
    // the updates or their conditions.
    EXPECT_EQ(ds.fieldByName("NOME").providerFlags(), 0u);
    EXPECT_EQ(ds.fieldByName("VALOR").asString(), QStringLiteral("1.50"));
}

TEST_F(ClientDataSetTest, AppliesInsertsChangesAndDeletionsByKey) {
    Provider p(db(), "TST_ITEM");
    // Applies to insertions only. The two blank OBS values below show both sides: the new row must
    // end with NULL, the changed one with an empty text.
    p.setBlankTextToNull(true);
    ClientDataSet ds;
    openItems(ds, p);

    ds.append();
    ds.fieldByName("EMPRESA") = 1;
    ds.fieldByName("CADASTRO") = 6;
    ds.fieldByName("DESCRICAO") = QStringLiteral("Novo ação");
    ds.fieldByName("OBS") = QStringLiteral("   ");  // blank: NULL on insertion
    ds.post();
    ASSERT_TRUE(ds.locate("CADASTRO", {2}));
    ds.edit();
    ds.fieldByName("DESCRICAO") = QStringLiteral("Alterado");
    ds.fieldByName("OBS") = QStringLiteral("");  // blank on a change: stored as it is
    ds.post();
    ASSERT_TRUE(ds.locate("CADASTRO", {3}));
    ds.deleteRecord();
    // One change per row, not per field: the insertion, row 2 with its two edited fields, and the
    // deletion.
    EXPECT_EQ(ds.changeCount(), 3);

    // The argument is the number of errors tolerated and the return value the number that
    // occurred. On success the log is emptied, so a second call would have nothing to send.
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_FALSE(db().inTransaction());  // the provider's own transaction was committed
    EXPECT_EQ(count("CADASTRO = 6 AND DESCRICAO = 'Novo ação' AND OBS IS NULL"), 1);
    EXPECT_EQ(count("CADASTRO = 2 AND DESCRICAO = 'Alterado' AND OBS = ''"), 1);
    EXPECT_EQ(count("CADASTRO = 3"), 0);
    // Five rows to begin with, one added and one deleted.
    EXPECT_EQ(count("1 = 1"), 5);
}

TEST_F(ClientDataSetTest, OneRefusedRowWithNoErrorsAllowedWritesNothing) {
    Provider p(db(), "TST_ITEM");
    ClientDataSet ds;
    openItems(ds, p);
    std::vector<std::string> reconciled;
    // Runs for the refused row only. The edit of the first row is undone as well, but it was not
    // itself in error, so no Modify arrives here.
    ds.onReconcileError = [&](ClientDataSet&, const Error& e, UpdateKind kind) {
        reconciled.push_back(e.what());
        EXPECT_EQ(kind, UpdateKind::Insert);
    };
    ds.first();
    ds.edit();
    ds.fieldByName("DESCRICAO") = QStringLiteral("Primeiro");
    ds.post();
    ds.append();
    ds.fieldByName("EMPRESA") = 1;
    ds.fieldByName("CADASTRO") = 4;  // exists
    ds.post();

    // The first row's update is accepted by itself and then the insertion hits the existing key
    // (1, 4). As no error is allowed, the accepted update must be undone too, which the count of
    // 'Primeiro' confirms.
    EXPECT_EQ(ds.applyUpdates(0), 1);
    EXPECT_EQ(reconciled.size(), 1u);
    EXPECT_EQ(count("DESCRICAO = 'Primeiro'"), 0);
    EXPECT_EQ(ds.changeCount(), 2);  // both stay to be applied again
    // The appended row is the last one. It keeps its status and the message of its own failure, so
    // a screen can point at the row to be corrected.
    ds.last();
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Inserted);
    EXPECT_NE(ds.updateError().find("PRIMARY"), std::string::npos) << ds.updateError();

    // Inside the caller's transaction the same failure leaves the caller's own work alone.
    Transaction& tx = db().defaultTransaction();
    // With the main transaction already active, applyUpdates works inside it and may neither
    // commit nor roll it back. On failure it has to undo its own writes only: the same two changes
    // fail again here, while 'minha' must survive the commit.
    tx.start();
    Statement mine(db(), "UPDATE TST_ITEM SET OBS = 'minha' WHERE CADASTRO = 5", &tx);
    mine.execute();
    EXPECT_EQ(ds.applyUpdates(0), 1);
    EXPECT_TRUE(tx.active());
    tx.commit();
    EXPECT_EQ(count("OBS = 'minha'"), 1);
    EXPECT_EQ(count("DESCRICAO = 'Primeiro'"), 0);
}

TEST_F(ClientDataSetTest, AllColumnsModeSeesARowChangedByAnotherAttachment) {
    Provider p(db(), "TST_ITEM");
    // The update's condition now holds the old values of the other columns besides the key, so it
    // finds the row only if nobody has changed it since it was read.
    p.setUpdateMode(Provider::UpdateMode::WhereAll);
    ClientDataSet ds;
    openItems(ds, p);
    auto other = database().connect();
    // The data set still holds VALOR 1.50 while the table now has 99. The coming update looks for
    // the old value, finds no row, and must report that as an error and not as a write of nothing.
    other->execute("UPDATE TST_ITEM SET VALOR = 99 WHERE CADASTRO = 1");

    ds.first();
    ds.edit();
    ds.fieldByName("DESCRICAO") = QStringLiteral("Minha versão");
    ds.post();
    EXPECT_EQ(ds.applyUpdates(0), 1);
    EXPECT_NE(ds.updateError().find("changed by another user"), std::string::npos);
    EXPECT_EQ(count("VALOR = 99 AND DESCRICAO = 'Item 1'"), 1);

    // By key alone the last save wins.
    Provider byKey(db(), "TST_ITEM");
    ClientDataSet ds2;
    openItems(ds2, byKey);
    // The second data set has read 99, and the table changes to 98 behind it. The condition by key
    // still finds the row. That 98 is kept afterwards shows that only the edited column is written
    // and the stale VALOR is not sent back.
    other->execute("UPDATE TST_ITEM SET VALOR = 98 WHERE CADASTRO = 1");
    ds2.first();
    ds2.edit();
    ds2.fieldByName("DESCRICAO") = QStringLiteral("Última");
    ds2.post();
    EXPECT_EQ(ds2.applyUpdates(0), 0);
    EXPECT_EQ(count("VALOR = 98 AND DESCRICAO = 'Última'"), 1);
}

TEST_F(ClientDataSetTest, HooksSeeEveryRowAndMayChangeWhatIsWritten) {
    Provider p(db(), "TST_ITEM");
    ClientDataSet ds;
    openItems(ds, p);
    int dataCalls = 0;
    std::vector<UpdateKind> kinds;
    // Called once per applyUpdates with all the changes together, unlike the next hook, which is
    // called for each row.
    p.onUpdateData = [&](Provider&, ClientDataSet& d) {
        ++dataCalls;
        EXPECT_EQ(d.changeCount(), 2);
    };
    // Works on the row about to be written, with old and new values side by side. The rows arrive
    // in the order in which they were changed, the modification before the insertion.
    p.beforeUpdateRecord = [&](Provider&, DeltaRecord& delta, UpdateKind kind, bool&) {
        kinds.push_back(kind);
        if (kind == UpdateKind::Insert) {
            delta.setNewValue("CADASTRO", 77);  // the key taken at apply time
        } else {
            EXPECT_EQ(delta.oldValue("DESCRICAO").asString(), QStringLiteral("Item 1"));
            EXPECT_EQ(delta.newValue("DESCRICAO").asString(), QStringLiteral("Mudou"));
        }
    };
    ds.first();
    ds.edit();
    ds.fieldByName("DESCRICAO") = QStringLiteral("Mudou");
    ds.post();
    ds.append();
    ds.fieldByName("EMPRESA") = 1;
    // A provisional key. The hook replaces it with 77 before the insertion, and the last check of
    // the test shows that 77 also comes back to the row in memory; otherwise a later edit would
    // look for a key that does not exist.
    ds.fieldByName("CADASTRO") = 0;
    ds.post();
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(dataCalls, 1);
    EXPECT_EQ((std::vector<UpdateKind>{UpdateKind::Modify, UpdateKind::Insert}), kinds);
    EXPECT_EQ(count("CADASTRO = 77"), 1);
    EXPECT_EQ(ds.fieldByName("CADASTRO").asInteger(), 77);
}

TEST_F(ClientDataSetTest, FetchesPacketsOnDemand) {
    // Adds 70 rows to the 5 from SetUp, 75 in all: two full packets of 30 and a last one of 15.
    for (int i = 6; i <= 75; ++i) {
        db().execute("INSERT INTO TST_ITEM (EMPRESA, CADASTRO) VALUES (1, " + std::to_string(i) + ")");
    }
    Provider p(db(), "TST_ITEM");
    ClientDataSet ds;
    ds.setPacketRecords(30);
    openItems(ds, p);
    EXPECT_EQ(ds.recordCount(), 30);
    // The cursor starts on row 1, so 29 steps stay within the first packet and the thirtieth needs
    // row 31, which brings in the second. Going to the last row then fetches whatever remains.
    for (int i = 0; i < 30; ++i) {
        ds.next();
    }
    EXPECT_EQ(ds.recordCount(), 60);
    ds.last();
    EXPECT_EQ(ds.recordCount(), 75);
    EXPECT_EQ(ds.fieldByName("CADASTRO").asInteger(), 75);
}

// A list read in packets in a read-only snapshot of its own keeps the rows of the moment it
// opened while another attachment changes them; the next open sees the changes, and a read
// under the main transaction still joins it. Read committed (the default), the embedded engine
// hands later packets as they are when fetched.
TEST_F(ClientDataSetTest, ASnapshotReadKeepsThePacketsOfOneMomentAndTheNextOpenSeesTheChanges) {
    for (int i = 6; i <= 75; ++i) {
        db().execute("INSERT INTO TST_ITEM (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " + std::to_string(i) +
                     ", 'Item " + std::to_string(i) + "')");
    }
    auto outra = database().connect();
    // The two cases differ only in the provider's read options; an empty optional leaves the
    // provider as it was created.
    struct Caso {
        const char* nome;
        std::optional<TransactionOptions> opcoes;
        const char* lida;  // row 70 after the change, fetched in a later packet
    } casos[] = {{"snapshot", TransactionOptions::readOnlySnapshot(), "Item 70"}, {"read committed", std::nullopt, "Mudou 70"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the descriptions back at the start of each turn, as the turn before has left rows 1
        // and 70 changed.
        db().execute("UPDATE TST_ITEM SET DESCRICAO = 'Item ' || CADASTRO");
        if (!c.opcoes && test::testServer()) {
            continue;  // through the server the rows come ahead of the client: either may be read
        }
        Provider p(db(), "TST_ITEM");
        if (c.opcoes) {
            p.setReadOptions(*c.opcoes);
        }
        // In key order, so the engine reads each row when it is fetched (no sort beforehand).
        p.setSql("SELECT * FROM TST_ITEM ORDER BY EMPRESA, CADASTRO");
        ClientDataSet ds;
        ds.setPacketRecords(30);
        ds.setProvider(&p);
        ds.open();
        // The test means something only if row 70 is not in memory yet. With packets of 30 it
        // comes in the third one, after the other connection's change.
        ASSERT_EQ(ds.recordCount(), 30);
        // Row 1 is already in the first packet and row 70 is still to be fetched. So row 1 must
        // read 'Item 1' in both cases, and only row 70 tells the snapshot from the default.
        outra->execute("UPDATE TST_ITEM SET DESCRICAO = 'Mudou ' || CADASTRO WHERE CADASTRO IN (1, 70)");
        ds.last();
        EXPECT_EQ(ds.recordCount(), 75);
        ASSERT_TRUE(ds.locate("CADASTRO", {Value(70)}));
        EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QString::fromLatin1(c.lida));
        ASSERT_TRUE(ds.locate("CADASTRO", {Value(1)}));
        EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QStringLiteral("Item 1"));
        ds.close();
        ds.open();
        EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QStringLiteral("Mudou 1"));
        ds.close();

        // Under the main transaction the read sees what that transaction wrote.
        Transaction& principal = db().defaultTransaction();
        // The provider in the first case still has its snapshot options here. With the main
        // transaction active they must give way, or the read would miss a change not yet
        // committed.
        principal.start();
        Statement(db(), "UPDATE TST_ITEM SET DESCRICAO = 'Nesta 1' WHERE CADASTRO = 1", &principal).execute();
        ds.open();
        EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QStringLiteral("Nesta 1"));
        // Closed before the rollback because the read stopped after one packet of 30 and still has
        // a cursor open in that transaction.
        ds.close();
        principal.rollback();
    }
}

// A report walks the rows of its own statement as they come: the first ones are there before
// the last is read, and the transaction may end once the last one is in.
TEST_F(ClientDataSetTest, ReadsAnExecutedStatementAsTheCursorMoves) {
    for (int i = 6; i <= 75; ++i) {
        db().execute("INSERT INTO TST_ITEM (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " + std::to_string(i) +
                     ", 'Item " + std::to_string(i) + "')");
    }
    // The CAST gives a fixed-width text, which the engine pads to 12 characters; it must still be
    // described as a string, and the comparison further down trims it.
    const std::string sql =
        "SELECT CADASTRO, CAST(DESCRICAO AS CHAR(12)) FIXO, VALOR FROM TST_ITEM WHERE EMPRESA = :EMPRESA "
        "ORDER BY CADASTRO";
    Transaction tx(db());
    tx.start();
    auto st = std::make_unique<Statement>(db(), sql, &tx);
    st->param("EMPRESA") = 1;
    st->execute();
    ClientDataSet ds;
    // The statement has to be executed already, and the data set takes it over, so it can close
    // the cursor itself once the rows end.
    ds.openStatement(std::move(st), 30);
    EXPECT_EQ(ds.recordCount(), 30);
    EXPECT_FALSE(ds.fetchedAll());
    EXPECT_EQ(ds.fieldByName("FIXO").dataType(), ColumnInfo::Type::String);
    EXPECT_EQ(ds.fieldByName("CADASTRO").asInteger(), 1);
    for (int i = 0; i < 30; ++i) {
        ds.next();
    }
    EXPECT_EQ(ds.recordCount(), 60);
    EXPECT_EQ(ds.fieldByName("CADASTRO").asInteger(), 31);
    // An earlier row, read where it is: the cursor stays.
    EXPECT_EQ(ds.valueAt(3, ds.fieldByName("FIXO").index()).asString().trimmed(), QStringLiteral("Item 3"));
    EXPECT_DOUBLE_EQ(ds.valueAt(2, ds.fieldByName("VALOR").index()).asDouble(), 2.5);
    EXPECT_EQ(ds.recNo(), 31);
    // Rows are numbered from 1 and 60 are in memory. A row beyond them is an error: reading by
    // position does not fetch a further packet.
    EXPECT_THROW(ds.valueAt(61, 0), Error);
    // Brings in the 15 rows left without moving the cursor, so a row being shown stays the current
    // one.
    ds.fetchAll();
    EXPECT_TRUE(ds.fetchedAll());
    EXPECT_EQ(ds.recordCount(), 75);
    EXPECT_EQ(ds.recNo(), 31);
    ds.last();
    EXPECT_EQ(ds.fieldByName("CADASTRO").asInteger(), 75);
    tx.commit();  // the statement has let go of its cursor

    // None: empty at once, and the statement let go.
    tx.start();
    // Company 2 has no rows. The previous contents are replaced without a close in between, and
    // the end is known at the opening.
    auto vazio = std::make_unique<Statement>(db(), sql, &tx);
    vazio->param("EMPRESA") = 2;
    vazio->execute();
    ds.openStatement(std::move(vazio), 30);
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds.fetchedAll());

    // Closed half-way: the rest is never read and the transaction ends.
    auto metade = std::make_unique<Statement>(db(), sql, &tx);
    // Stops after 10 of the 75 rows. Closing must release the statement with its cursor, so that
    // the commit finds nothing left open.
    metade->param("EMPRESA") = 1;
    metade->execute();
    ds.openStatement(std::move(metade), 10);
    EXPECT_EQ(ds.recordCount(), 10);
    ds.close();
    tx.commit();
    EXPECT_FALSE(tx.active());
}

// Rows worked out as they are needed come into the fields already defined a packet at a time,
// as the cursor passes the last one in, with the sums kept; closed half-way, the rest is never
// asked for.
TEST_F(ClientDataSetTest, TakesRowsFromAFeedAsTheCursorMoves) {
    ClientDataSet ds;
    ds.addFieldDef({.name = "NUMERO", .type = ColumnInfo::Type::Integer});
    ds.addFieldDef({.name = "VALOR", .type = ColumnInfo::Type::Float});
    Aggregate& soma = ds.addAggregate("SOMA", "SUM(VALOR)");
    int pedidos = 0;
    // Builds a supplier of rows numbered from 1 to total, three at a time. The counter is shared
    // by all of them, while each keeps its own next number. Returning false means that no rows
    // follow: with a total of 7 the calls give 3, 3 and 1 rows and return true, true and false.
    const auto alimenta = [&pedidos](int total) {
        return [&pedidos, total, proximo = 1](std::vector<std::vector<Value>>& linhas) mutable {
            ++pedidos;
            for (int i = 0; i < 3 && proximo <= total; ++i, ++proximo) {
                linhas.push_back({Value(proximo), Value(proximo * 1.5)});
            }
            return proximo <= total;
        };
    };
    ds.createDataSet();
    ds.openFeed(alimenta(7));
    // Opening asks for the first packet at once, so the cursor stands on a row and eof is
    // meaningful before any move.
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_FALSE(ds.fetchedAll());
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_FALSE(ds.eof());
    std::vector<int> lidos;
    // The condition works only if next fetches another packet before reporting the end; otherwise
    // the walk would stop at 3.
    for (; !ds.eof(); ds.next()) {
        lidos.push_back(ds.fieldByName("NUMERO").asInteger());
    }
    EXPECT_EQ(lidos, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(pedidos, 3);
    EXPECT_TRUE(ds.fetchedAll());
    // The numbers 1 to 7 add up to 28, each worth 1.5, hence 42. Rows that come in later packets
    // must enter the sum as well.
    EXPECT_DOUBLE_EQ(soma.value().asDouble(), 28 * 1.5);

    // Nothing to give: empty at once.
    ds.close();
    // Opens the data set again on the fields defined above, which survive the close. A total of 0
    // makes the first call return false with no rows.
    ds.createDataSet();
    ds.openFeed(alimenta(0));
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds.fetchedAll());

    // fetchAll takes the rest; closed half-way, the feed is let go.
    ds.close();
    ds.createDataSet();
    ds.openFeed(alimenta(8));
    ds.fetchAll();
    EXPECT_EQ(ds.recordCount(), 8);
    pedidos = 0;
    ds.close();
    ds.createDataSet();
    // The opening makes one call and the data set is closed with rows still to come. If the
    // supplier were kept, the fetchAll on the recreated data set would call it again and the
    // counter would pass 1.
    ds.openFeed(alimenta(8));
    ds.close();
    ds.createDataSet();
    ds.fetchAll();
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(ds.isEmpty());
}

// The read is prepared once and run again for each key; what the catalogue says of a table is
// kept per attachment. A table changed since must be read and described as it now is.
TEST_F(ClientDataSetTest, ReopensOnEachKeyAndSeesTheTableAsChanged) {
    Provider p(db(), "TST_ITEM");
    p.setSql("SELECT * FROM TST_ITEM WHERE EMPRESA = 1 AND CADASTRO >= :CADASTRO ORDER BY CADASTRO");
    ClientDataSet ds;
    ds.setPacketRecords(1);  // the first open leaves its cursor unfinished
    ds.setProvider(&p);
    // The keys go up and then down, so rows left from an earlier opening would show. As the read
    // begins at the key and is ordered by it, the current row is the key itself.
    for (int chave : {2, 4, 1}) {
        ds.close();
        p.param("CADASTRO") = chave;
        ds.open();
        EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QStringLiteral("Item %1").arg(chave));
    }
    ds.last();
    // The last key used was 1, so the read covers the five rows.
    EXPECT_EQ(ds.recordCount(), 5);
    {
        // A window that closes leaves its read prepared for the next one.
        Provider fechado(db(), "TST_ITEM");
        ClientDataSet ds0;
        openItems(ds0, fechado);
    }

    // The read prepared before this has no such column. Reopening must prepare it again, and the
    // flags of EXTRA must come from the table as it is now.
    db().execute("ALTER TABLE TST_ITEM ADD EXTRA VARCHAR(10)");
    ds.close();
    ds.open();
    ASSERT_NE(ds.findField("EXTRA"), nullptr);
    EXPECT_EQ(ds.fieldByName("EXTRA").providerFlags(), pfInUpdate | pfInWhere);
    // A second provider with another text, the one left prepared in the block above. It too must
    // see the new column and be able to write to it.
    Provider outro(db(), "TST_ITEM");
    ClientDataSet ds2;
    openItems(ds2, outro);
    EXPECT_EQ(ds2.fieldByName("EXTRA").providerFlags(), pfInUpdate | pfInWhere);
    ds2.first();
    ds2.edit();
    ds2.fieldByName("EXTRA") = QStringLiteral("nova");
    ds2.post();
    EXPECT_EQ(ds2.applyUpdates(0), 0);
    EXPECT_EQ(count("CADASTRO = 1 AND EXTRA = 'nova'"), 1);
}

TEST_F(ClientDataSetTest, TwoOpenReadsOfOneTextKeepTheirOwnRows) {
    Provider p1(db(), "TST_ITEM");
    Provider p2(db(), "TST_ITEM");
    ClientDataSet a, b;
    // Packets of one row keep both cursors open through the test, so a shared statement would mix
    // up their rows.
    for (ClientDataSet* ds : {&a, &b}) {
        ds->setPacketRecords(1);
    }
    {
        Provider antes(db(), "TST_ITEM");
        ClientDataSet ds0;
        openItems(ds0, antes);
    }
    openItems(a, p1);
    // Opened first with a different text, though the condition holds for every row, then again
    // with the text a is still reading. That second opening must not take over the statement whose
    // cursor a is using.
    openItems(b, p2, "WHERE I.CADASTRO > 0");
    b.close();
    openItems(b, p2);
    // The moves are interleaved on purpose: a advances twice and b once, so they must stand on
    // rows 3 and 2.
    a.next();
    b.next();
    a.next();
    EXPECT_EQ(a.fieldByName("CADASTRO").asInteger(), 3);
    EXPECT_EQ(b.fieldByName("CADASTRO").asInteger(), 2);
    a.last();
    b.last();
    EXPECT_EQ(a.recordCount(), 5);
    EXPECT_EQ(b.recordCount(), 5);
}

TEST_F(ClientDataSetTest, ReadsFromASelectableProcedureAndWritesToItsBaseTable) {
    db().execute(
        "CREATE PROCEDURE PRO_TST_ITEM RETURNS (EMPRESA INTEGER, CADASTRO INTEGER, DESCRICAO VARCHAR(40), "
        "TOTAL DOUBLE PRECISION) AS BEGIN FOR SELECT EMPRESA, CADASTRO, DESCRICAO, VALOR * QUANTIDADE "
        "FROM TST_ITEM INTO :EMPRESA, :CADASTRO, :DESCRICAO, :TOTAL DO SUSPEND; END");
    Provider p(db(), "PRO_TST_ITEM");
    // A procedure has no primary key of its own. Naming the table gives the key flags and the
    // target of the updates; columns that the table lacks get no flags.
    p.setUpdateTableName("TST_ITEM");
    p.setSql("SELECT * FROM PRO_TST_ITEM ORDER BY CADASTRO");
    ClientDataSet ds;
    ds.setProvider(&p);
    ds.open();
    EXPECT_TRUE(ds.fieldByName("CADASTRO").isKey());
    EXPECT_EQ(ds.fieldByName("TOTAL").providerFlags(), 0u);  // not a column of the table
    ds.first();
    ds.edit();
    ds.fieldByName("DESCRICAO") = QStringLiteral("Pela procedure");
    // The change to TOTAL is accepted in memory but must be left out of the update, which would
    // fail on a column unknown to the table.
    ds.fieldByName("TOTAL") = 1.0;
    ds.post();
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(count("CADASTRO = 1 AND DESCRICAO = 'Pela procedure'"), 1);
}

// A data set with no provider: the fields are declared by hand and the rows live only in memory,
// so these tests need no database.
class MemoryDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds.addFieldDef({.name = "PARCELA", .type = ColumnInfo::Type::Integer});
        ds.addFieldDef({.name = "NOME", .type = ColumnInfo::Type::String, .size = 20});
        ds.addFieldDef({.name = "VALOR", .type = ColumnInfo::Type::Float});
        ds.addFieldDef({.name = "QUANTIDADE", .type = ColumnInfo::Type::Float});
        ds.addFieldDef({.name = "VENCIMENTO", .type = ColumnInfo::Type::Date});
        ds.createDataSet();
    }
    void add(int parcela, const char* nome, double valor, double qtd, QDate venc) {
        ds.append();
        ds.fieldByName("PARCELA") = parcela;
        ds.fieldByName("NOME") = QString::fromUtf8(nome);
        ds.fieldByName("VALOR") = valor;
        ds.fieldByName("QUANTIDADE") = qtd;
        ds.fieldByName("VENCIMENTO") = venc;
        ds.post();
    }
    ClientDataSet ds;
};

TEST_F(MemoryDataSetTest, AggregatesFollowPostsAndDeletesAndAreNullWhenEmpty) {
    // Expressions are computed for each row and then aggregated. With the two rows below: 2 * (10
    // + 1) = 22 and 0.5 * (4 + 1) = 2.5, in all 24.5.
    auto& total = ds.addAggregate("TOTAL", "SUM(QUANTIDADE * (VALOR + 1))");
    auto& seq = ds.addAggregate("SEQ", "MAX(PARCELA)");
    EXPECT_TRUE(total.value().isNull());
    EXPECT_TRUE(seq.value().isNull());
    add(1, "a", 10, 2, QDate(2026, 1, 10));
    add(3, "b", 4, 0.5, QDate(2026, 1, 20));
    EXPECT_DOUBLE_EQ(total.value().asDouble(), 2 * 11 + 0.5 * 5);
    EXPECT_EQ(seq.value().asInteger(), 3);
    ds.last();
    ds.edit();
    // Lowers the row that held the maximum. The aggregate has to fall to 2, so it cannot just keep
    // the highest value seen.
    ds.fieldByName("PARCELA") = 2;
    ds.post();
    EXPECT_EQ(seq.value().asInteger(), 2);
    ds.deleteRecord();
    EXPECT_DOUBLE_EQ(total.value().asDouble(), 22);
    EXPECT_EQ(seq.value().asInteger(), 1);
    ds.first();
    ds.deleteRecord();
    // With the last row gone the sum is NULL again and not 0, as in SQL.
    EXPECT_TRUE(total.value().isNull());
}

TEST_F(MemoryDataSetTest, IndexesLocateFilterAndClones) {
    add(1, "Carla", 10, 1, QDate(2026, 3, 1));
    add(2, "ana", 30, 1, QDate(2026, 1, 15));
    add(3, "Bruno", 20, 1, QDate(2026, 2, 1));
    add(4, "bruno", 20, 2, QDate(2026, 2, 1));

    // The second case shows that the descending list applies by field: VALOR goes down, 30, 20,
    // 20, 10, while PARCELA still goes up between the two rows of 20. In the last case "Bruno" and
    // "bruno" are equal, so they keep the order in which they were added.
    struct Case {
        const char* fields;
        const char* desc;
        bool caseInsensitive;
        std::vector<int> order;
    } const cases[] = {
        {"VALOR;PARCELA", "", false, {1, 3, 4, 2}},
        {"VALOR;PARCELA", "VALOR", false, {2, 3, 4, 1}},
        {"VENCIMENTO", "", false, {2, 3, 4, 1}},
        {"NOME", "", true, {2, 3, 4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // The same name is used in each turn, so the new definition has to replace the former one.
        ds.addIndex("IDX", c.fields, c.desc, c.caseInsensitive);
        ds.setIndexName("IDX");
        std::vector<int> got;
        for (ds.first(); !ds.eof(); ds.next()) {
            got.push_back(ds.fieldByName("PARCELA").asInteger());
        }
        EXPECT_EQ(got, c.order);
    }
    ds.setIndexName("");

    // The values pair with the fields by position. Rows 3 and 4 both match when case is ignored,
    // and the first in the current order wins, which is the order added now that the index is off.
    EXPECT_TRUE(ds.locate("NOME;VALOR", {QStringLiteral("BRUNO"), 20.0}, true));
    EXPECT_EQ(ds.fieldByName("PARCELA").asInteger(), 3);
    EXPECT_FALSE(ds.locate("NOME", {QStringLiteral("BRUNO")}));
    // The last argument accepts the beginning of the text, so "car" finds "Carla".
    EXPECT_TRUE(ds.locate("NOME", {QStringLiteral("car")}, true, true));
    EXPECT_EQ(ds.fieldByName("PARCELA").asInteger(), 1);

    // The counts follow from the four rows above. Dates are written day first and the upper bound
    // is exclusive, so the row of 1 March is left out; a product of 40 comes only from row 4, 20 *
    // 2; NOT leaves the rows with 10 and 30.
    struct Filter {
        const char* expression;
        int rows;
    } const filters[] = {
        {"VALOR > 15", 3},
        {"VENCIMENTO >= '01/02/2026' AND VENCIMENTO < '01/03/2026'", 2},
        {"NOME = 'ana' OR PARCELA = 1", 2},
        {"VALOR * QUANTIDADE = 40", 1},
        {"NOT (VALOR = 20)", 2},
    };
    for (const auto& f : filters) {
        SCOPED_TRACE(f.expression);
        ds.setFilter(f.expression);
        ds.setFiltered(true);
        EXPECT_EQ(ds.recordCount(), f.rows);
    }
    ds.setFiltered(false);
    // An unknown field is reported when the filter is set, even though filtering is off at this
    // point.
    EXPECT_THROW(ds.setFilter("NADA = 1"), Error);

    ClientDataSet clone;
    // The clone shares the rows but has its own index and cursor, so moving it does not move the
    // original.
    clone.cloneCursor(ds);
    clone.setIndexFieldNames("PARCELA");
    clone.last();
    EXPECT_EQ(clone.fieldByName("PARCELA").asInteger(), 4);
    add(9, "Zé", 1, 1, QDate(2026, 4, 1));  // seen by the clone at once
    clone.last();
    EXPECT_EQ(clone.fieldByName("PARCELA").asInteger(), 9);
    EXPECT_EQ(clone.recordCount(), 5);
}

// Many rows with repeated keys, NULLs and accented texts: an index lists them by its fields
// (NULL first, texts by their bytes, a descending field reversed), equal keys in the order the
// rows were added, as a sort written here over the same rows says.
TEST_F(MemoryDataSetTest, AnIndexOverManyRowsKeepsEqualKeysInTheOrderAdded) {
    // The empty text is a value and differs from NULL, which is represented further down by an
    // empty optional.
    const char* const nomes[] = {"Ana", "ana", "Ávila", "Bruno", "", "Zé"};
    struct Linha {
        int parcela;
        std::optional<QDate> vencimento;
        std::optional<QString> nome;
        std::optional<double> valor;
    };
    std::vector<Linha> linhas;
    // The different divisors spread NULLs and repeated values independently, giving many ties. Row
    // 1, for example, gets 37 % 11 = 4 days after 1 January, the name at position 5, "Zé", and 17
    // % 9 - 4.5 = 3.5.
    for (int i = 0; i < 600; ++i) {
        Linha l{i};
        if (i % 7 != 0) {
            l.vencimento = QDate(2024, 1, 1).addDays((i * 37) % 11);
        }
        if (i % 11 != 3) {
            l.nome = QString::fromUtf8(nomes[(i * 5) % 6]);
        }
        if (i % 13 != 5) {
            l.valor = ((i * 17) % 9) - 4.5;
        }
        ds.append();
        ds.fieldByName("PARCELA") = i;
        if (l.vencimento) {
            ds.fieldByName("VENCIMENTO") = *l.vencimento;
        }
        if (l.nome) {
            ds.fieldByName("NOME") = *l.nome;
        }
        if (l.valor) {
            ds.fieldByName("VALOR") = *l.valor;
        }
        ds.post();
        linhas.push_back(l);
    }
    // Returns a negative number, 0 or a positive one. An empty value comes before any other and
    // two empty ones are equal, the same order the index must give to NULL.
    const auto compara = [](const auto& a, const auto& b) { return !a ? (b ? -1 : 0) : !b ? 1 : *a < *b ? -1 : *b < *a ? 1 : 0; };
    const auto bytes = [](const std::optional<QString>& s) {
        return s ? std::optional<std::string>(Value(*s).asBytes()) : std::nullopt;
    };
    struct Case {
        const char* fields;
        const char* desc;
        std::function<int(const Linha&, const Linha&)> ordem;
    } const cases[] = {
        {"VENCIMENTO;NOME", "",
         [&](const Linha& a, const Linha& b) {
             const int c = compara(a.vencimento, b.vencimento);
             return c != 0 ? c : compara(bytes(a.nome), bytes(b.nome));
         }},
        {"NOME;VALOR", "VALOR",
         [&](const Linha& a, const Linha& b) {
             const int c = compara(bytes(a.nome), bytes(b.nome));
             // Only the second field is negated, so VALOR goes down within each name and its NULLs
             // come last there.
             return c != 0 ? c : -compara(a.valor, b.valor);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        std::vector<Linha> esperado = linhas;
        // The stable sort is what states the expected order of equal rows: that of the list, which
        // is the order added. A plain std::sort could place them in any order and the comparison
        // would mean nothing.
        std::stable_sort(esperado.begin(), esperado.end(),
                         [&](const Linha& a, const Linha& b) { return c.ordem(a, b) < 0; });
        ds.addIndex("IDX", c.fields, c.desc);
        ds.setIndexName("IDX");
        std::vector<int> got, want;
        for (ds.first(); !ds.eof(); ds.next()) {
            got.push_back(ds.fieldByName("PARCELA").asInteger());
        }
        for (const Linha& l : esperado) {
            want.push_back(l.parcela);
        }
        EXPECT_EQ(got, want);
        // Turns the index off before the next turn defines it again under the same name.
        ds.setIndexName("");
    }
}

TEST_F(MemoryDataSetTest, PostingKeepsTheCursorOnTheRowAndTheRowInItsPlace) {
    for (int i = 1; i <= 5; ++i) {
        add(i, "x", i * 10, 1, QDate(2026, 1, i));
    }
    // Without an index an edited row stays where it was and so does the cursor.
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName("VALOR") = 999.0;
    ds.post();
    EXPECT_EQ(ds.recNo(), 2);
    // The step from row 2 must lead to row 3, which shows that the cursor did not follow the high
    // value to the end.
    ds.next();
    EXPECT_EQ(ds.fieldByName("PARCELA").asInteger(), 3);

    // With an index it moves to its new place, and the cursor with it.
    ds.setIndexFieldNames("VALOR");
    // By VALOR the first row is PARCELA 1 with 10. Raised to 35 it goes to the second position,
    // between 30 and 40.
    ds.first();
    ds.edit();
    ds.fieldByName("VALOR") = 35.0;
    ds.post();
    EXPECT_EQ(ds.fieldByName("PARCELA").asInteger(), 1);
    EXPECT_EQ(ds.recNo(), 2);  // 30, 35, 40, 50, 999

    // Rows whose sort values an edit leaves alone keep their place among their equals, so a
    // walk that edits each row meets every row once, in the order it began with.
    ds.setIndexFieldNames("QUANTIDADE");
    // Every row has QUANTIDADE 1, so the whole order rests on ties. If a post moved the row among
    // its equals, the walk would skip some rows or meet others twice.
    std::vector<int> antes;
    for (ds.first(); !ds.eof(); ds.next()) {
        antes.push_back(ds.fieldByName("PARCELA").asInteger());
    }
    std::vector<int> visitadas;
    for (ds.first(); !ds.eof(); ds.next()) {
        visitadas.push_back(ds.fieldByName("PARCELA").asInteger());
        ds.edit();
        ds.fieldByName("NOME") = QStringLiteral("visto");
        ds.post();
    }
    EXPECT_EQ(visitadas, antes);
    ds.setIndexFieldNames("VALOR");

    // A filtered row that no longer passes leaves the view.
    ds.setFilter("VALOR < 100");
    // The values are now 30, 35, 40, 50 and 999, so four rows pass. The first one, 30, becomes 500
    // and must leave the view as soon as it is posted.
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 4);
    ds.first();
    ds.edit();
    ds.fieldByName("VALOR") = 500.0;
    ds.post();
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(MemoryDataSetTest, ChangeLogCancelsAndEventsRun) {
    int news = 0;
    ds.onNewRecord = [&](ClientDataSet& d) {
        ++news;
        d.fieldByName("PARCELA") = 100;
    };
    // An exception here stops the post. The new row has had no VALOR assigned, which reads as not
    // above zero and so is refused.
    ds.beforePost = [](ClientDataSet& d) {
        if (d.fieldByName("VALOR").asFloat() <= 0) {
            throw Error("Valor do Título não Informado. Verifique...");
        }
    };
    ds.append();
    EXPECT_EQ(ds.fieldByName("PARCELA").asInteger(), 100);
    EXPECT_THROW(ds.post(), Error);
    // The refused row stays in insertion with what was typed, so it can be completed and posted
    // again. That retry must not run onNewRecord a second time, hence the count of 1 below.
    EXPECT_EQ(ds.state(), ClientDataSet::State::Insert);
    ds.fieldByName("VALOR") = 5.0;
    ds.post();
    EXPECT_EQ(news, 1);
    EXPECT_EQ(ds.changeCount(), 1);
    // Undoing the insertion removes the row itself, since it had no earlier version to go back to.
    ds.cancelUpdates();
    EXPECT_EQ(ds.recordCount(), 0);
    EXPECT_THROW(ds.fieldByName("VALOR") = 1.0, Error);  // not in edit mode
}

}  // namespace
}  // namespace zx::db
