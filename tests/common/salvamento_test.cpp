// The one save under contention: a MAX + 1 key another workstation stored first is retried
// quietly under the next one when the window asks for it, and a refusal no retry can mend is
// told at once as the window always tells it.
#include "common/erros_banco.h"
#include "common/historico.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "database/schema/primeira_empresa.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "common/auditoria_teste.h"
#include "support/database_fixture.h"
#include "support/espera_alheia.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace zx {
namespace {

class SalvamentoTest : public test::AuditoriaTest {
protected:
    void SetUp() override {
        AuditoriaTest::SetUp();
        db().execute(
            "CREATE TABLE TST_DOCUMENTO (EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, NOME VARCHAR(20), "
            "PRIMARY KEY (EMPRESA, NUMERO), CHECK (NOME <> 'RECUSADO'))");
        abre("TST_DOCUMENTO", "SELECT * FROM TST_DOCUMENTO ORDER BY NUMERO");
    }
    // A new document takes MAX + 1 inside the save, as the movement windows do.
    void preparaProvider(db::Provider& p) override {
        p.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& d, db::UpdateKind k, bool&) {
            if (k == db::UpdateKind::Insert) {
                db::Statement st(db(), "SELECT MAX(NUMERO) FROM TST_DOCUMENTO", db().openTransaction());
                st.execute();
                const int numero = (st.next() ? st.field(0).asInteger() : 0) + 1;
                st.close();
                d.setNewValue("NUMERO", numero);
                ++leituras_;
                if (aposLeitura_) {
                    aposLeitura_();
                }
            }
            monta_historico_alteracoes(d);
            grava_historico_sistema(QStringLiteral("TST_DOCUMENTO"), static_cast<int>(k));
        };
    }
    void novo(const char* nome) {
        ds_.append();
        ds_.fieldByName("EMPRESA") = 1;
        ds_.fieldByName("NUMERO") = 1;
        ds_.fieldByName("NOME") = QString::fromLatin1(nome);
        ds_.post();
    }
    QStringList documentos() {
        QStringList r;
        db::Statement st(db(), "SELECT NUMERO, NOME FROM TST_DOCUMENTO ORDER BY NUMERO");
        st.execute();
        while (st.next()) {
            r << st.field(0).asString() + QLatin1Char('|') + st.field(1).asString().trimmed();
        }
        return r;
    }
    int auditadas() {
        db::Statement st(*historico_, "SELECT COUNT(*) FROM HISTORICO_SISTEMA");
        st.execute();
        return st.next() ? st.field(0).asInteger() : -1;
    }

    int leituras_ = 0;
    std::function<void()> aposLeitura_;
};

TEST_F(SalvamentoTest, AKeyAnotherWorkstationStoredFirstIsRetriedUnderTheNextOnlyWhenAsked) {
    struct Caso {
        int tentativas;
        bool salvo;
        QStringList documentos;
        int leituras;
        int auditadas;
        int mensagens;
        bool chaveLida = true;  // false: the save says no number is read in it
    };
    for (const Caso& c : {Caso{10, true, {"1|OUTRA", "2|MEU"}, 2, 1, 0}, Caso{1, false, {"1|OUTRA"}, 1, 0, 1},
                          Caso{10, false, {"1|OUTRA"}, 1, 0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.tentativas << (c.chaveLida ? "" : " no number read"));
        db().execute("DELETE FROM TST_DOCUMENTO");
        historico_->execute("DELETE FROM HISTORICO_SISTEMA");
        ds_.close();
        ds_.open();
        leituras_ = 0;
        test::messages().shown.clear();
        auto outra = database().connect();
        // The other workstation stores the number just read, once.
        aposLeitura_ = [&] {
            if (leituras_ == 1) {
                outra->execute("INSERT INTO TST_DOCUMENTO VALUES (1, 1, 'OUTRA')");
            }
        };
        novo("MEU");
        RepeticaoGravacao repeticao{c.tentativas};
        repeticao.chave_lida = c.chaveLida;
        EXPECT_EQ(salva_alteracoes(db(), {&ds_}, repeticao), c.salvo);
        EXPECT_EQ(documentos(), c.documentos);
        EXPECT_EQ(leituras_, c.leituras);
        EXPECT_EQ(auditadas(), c.auditadas);
        EXPECT_EQ(static_cast<int>(test::messages().shown.size()), c.mensagens);
        EXPECT_EQ(ds_.changeCount(), c.salvo ? 0 : 1);
        EXPECT_EQ(cdshistorico_sistema().changeCount(), 0);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_FALSE(historico_->inTransaction());
        aposLeitura_ = nullptr;
        ds_.cancelUpdates();
    }
}

TEST_F(SalvamentoTest, ARefusalNoRetryCanMendIsToldAtOnceAsTheWindowTellsIt) {
    novo("RECUSADO");
    EXPECT_FALSE(salva_alteracoes(db(), {&ds_}, RepeticaoGravacao{}));
    EXPECT_EQ(leituras_, 1);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_TRUE(test::messages().shown[0].text.startsWith(QStringLiteral("Os Dados Informados para o Registro de ")));
    EXPECT_EQ(ds_.changeCount(), 1);
    EXPECT_TRUE(documentos().isEmpty());
    EXPECT_EQ(auditadas(), 0);
    // The window's own handler is back for the next save.
    ds_.first();
    ds_.edit();
    ds_.fieldByName("NOME") = QStringLiteral("ACEITO");
    ds_.post();
    EXPECT_TRUE(salva_alteracoes(db(), {&ds_}, RepeticaoGravacao{}));
    EXPECT_EQ(documentos(), QStringList{QStringLiteral("1|ACEITO")});
    EXPECT_EQ(auditadas(), 1);
}

// Another workstation changed the row this window read: matched by its values as read, the row
// is not there to write, and no retry can change that. Told at once as the window tells it, not
// retried until the save gives up with "Tente Gravar Novamente".
TEST_F(SalvamentoTest, ARowAnotherWorkstationChangedSinceItWasReadIsToldAtOnce) {
    db().execute("INSERT INTO TST_DOCUMENTO VALUES (1, 1, 'LIDO')");
    ds_.close();
    provider_->setUpdateMode(db::Provider::UpdateMode::WhereAll);  // as the management lists match
    ds_.open();
    auto outra = database().connect();
    outra->execute("UPDATE TST_DOCUMENTO SET NOME = 'OUTRA' WHERE NUMERO = 1");
    ds_.first();
    ds_.edit();
    ds_.fieldByName("NOME") = QStringLiteral("MEU");
    ds_.post();
    test::messages().shown.clear();
    EXPECT_FALSE(salva_alteracoes(db(), {&ds_}, RepeticaoGravacao{}));
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_TRUE(test::messages().shown[0].text.contains(QStringLiteral("Aguarde a Liberação do Registro")))
        << test::messages().shown[0].text.toStdString();
    EXPECT_EQ(documentos(), QStringList{QStringLiteral("1|OUTRA")});
    EXPECT_EQ(ds_.changeCount(), 1);
    EXPECT_EQ(auditadas(), 0);
    EXPECT_FALSE(db().inTransaction());
}

// Another workstation's save of the number read is still under way: this save waits for it to
// end instead of failing at once, then takes the next number in its one retry.
TEST_F(SalvamentoTest, ASaveWaitsForAnotherWorkstationsSaveOfTheSameNumberAndTakesTheNext) {
    auto outra = database().connect();
    outra->defaultTransaction().start();
    {
        db::Statement st(*outra, "INSERT INTO TST_DOCUMENTO VALUES (1, 1, 'OUTRA')", &outra->defaultTransaction());
        st.execute();
    }
    std::thread confirma;
    aposLeitura_ = [&] {
        if (leituras_ == 1) {
            // It ends while this save waits on its row (or before: the retry reads it then too).
            confirma = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                outra->defaultTransaction().commit();
            });
        }
    };
    novo("MEU");
    const bool salvo = salva_alteracoes(db(), {&ds_}, RepeticaoGravacao{2});
    if (confirma.joinable()) {
        confirma.join();
    }
    EXPECT_TRUE(salvo);
    EXPECT_EQ(documentos(), (QStringList{QStringLiteral("1|OUTRA"), QStringLiteral("2|MEU")}));
    EXPECT_EQ(leituras_, 2);
    EXPECT_TRUE(test::messages().shown.empty());
    EXPECT_EQ(auditadas(), 1);
    // The wait was this save's only: the next transaction fails at once again.
    EXPECT_FALSE(db().defaultTransaction().options().wait);
}

// Only a row held the whole wait by a transaction that runs nothing ends the retries early. An
// attempt slow for its own sake (a busy server) whose rows came free in time is run again; so is
// one whose holder was itself waiting for a row this save held: the engine leaves timed waits out
// of its deadlock scan, and both would give up. A key's refusal names no holder, which may still be
// committing on a slow server: one more attempt reads past it once it has; a key left held by a
// holder that runs nothing is told after that second wait, not after every attempt's.
TEST_F(SalvamentoTest, OnlyARowHeldTheWholeWaitByAnIdleHolderEndsTheRetriesEarly) {
    enum class Outra { Confirma, ConfirmaDepois, Retem, EsperaEsta };
    struct Caso {
        const char* nome;
        Outra outra;
        bool salvo;
        QStringList documentos;
    };
    for (const Caso& c :
         {Caso{"slow attempt", Outra::Confirma, true, {"1|OUTRA", "2|MEU"}},
          Caso{"key committed once the whole wait ended", Outra::ConfirmaDepois, true, {"0|R", "1|OUTRA", "2|MEU"}},
          Caso{"key held past two waits by an idle holder", Outra::Retem, false, {"0|R"}},
          Caso{"holder waiting on this save", Outra::EsperaEsta, true, {"0|OUTRA R", "1|OUTRA", "2|MEU"}}}) {
        SCOPED_TRACE(c.nome);
        db().execute("DELETE FROM TST_DOCUMENTO");
        if (c.outra != Outra::Confirma) {
            db().execute("INSERT INTO TST_DOCUMENTO VALUES (1, 0, 'R')");
        }
        ds_.close();
        ds_.open();
        leituras_ = 0;
        test::messages().shown.clear();
        auto outra = database().connect();
        db::Transaction alheia(*outra, db::TransactionOptions{.wait = true, .lockTimeout = 60});
        alheia.start();
        db::Statement(*outra, "INSERT INTO TST_DOCUMENTO VALUES (1, 1, 'OUTRA')", &alheia).execute();
        std::thread espera;
        aposLeitura_ = [&] {
            if (c.outra == Outra::ConfirmaDepois && leituras_ == 2) {
                alheia.commit();  // the first attempt waited it out and rolled back
                return;
            }
            if (leituras_ != 1) {
                return;
            }
            if (c.outra == Outra::Confirma) {
                alheia.commit();
                // This attempt alone runs past a whole wait.
                std::this_thread::sleep_for(std::chrono::milliseconds(2100));
            } else if (c.outra == Outra::EsperaEsta) {
                // This save holds a row the other then waits for, and goes on to wait for the other's.
                db::Statement(db(), "UPDATE TST_DOCUMENTO SET NOME = 'MEU R' WHERE NUMERO = 0", db().openTransaction())
                    .execute();
                espera = std::thread([&] {
                    db::Statement(*outra, "UPDATE TST_DOCUMENTO SET NOME = 'OUTRA R' WHERE NUMERO = 0", &alheia)
                        .execute();
                    alheia.commit();
                });
                auto olho = database().connect();
                const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
                while (!test::esperaAlheia(*olho, {"OUTRA R"}) && std::chrono::steady_clock::now() < limite) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
        };
        novo("MEU");
        RepeticaoGravacao repeticao{};
        repeticao.espera = 2;
        const bool salvo = salva_alteracoes(db(), {&ds_}, repeticao);
        if (espera.joinable()) {
            espera.join();
        }
        if (alheia.active()) {
            alheia.rollback();
        }
        EXPECT_EQ(salvo, c.salvo);
        EXPECT_EQ(documentos(), c.documentos);
        if (c.salvo) {
            EXPECT_GE(leituras_, 2);
            EXPECT_TRUE(test::messages().shown.empty());
        } else {
            EXPECT_EQ(leituras_, 2);
            ASSERT_EQ(test::messages().shown.size(), 1u);
            EXPECT_EQ(test::messages().shown[0].text, mensagem_conflito_gravacao(QStringLiteral("TST_DOCUMENTO")));
            EXPECT_EQ(ds_.changeCount(), 1);
        }
        aposLeitura_ = nullptr;
        ds_.cancelUpdates();
    }
}

}  // namespace
}  // namespace zx
