// The till's coupon saved in one transaction, and the received value of a coupon's payment.
#include "common/hash_registro.h"
#include "common/hash_registros.h"
#include "sales/digestos_teste.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"
#include "sales/rotinas_venda.h"
#include "support/scripted_messages.h"
#include "sales/frente_caixa_teste.h"

namespace zx::test {
namespace cupom_fiscal {

// Saves a till coupon through grava_cupom_fiscal, then moves the received value of a coupon's
// payment row down and up again. In the first fixture monta_cupom fills the till datasets, and the
// tests read back the error flag, the pending changes, the stored rows and the digests. The second
// fixture works on one payment row, changed through soma_valor_recebido_cupom and
// subtrai_valor_recebido_cupom, either on their own or inside the caller's transaction. Both share
// the global list registros_hash, which names the rows to be hashed and which each TearDown
// clears.
class CupomFiscalTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        ignora_contadores_cupom = true;
        tipo_documento_cupom = QStringLiteral("RG");
        Tdm_frente_caixa& f = *dm_frente_caixa;
        // The parameters must be set before open(). Year 0 and number 0 match no coupon stored
        // here, so the three datasets open empty, ready for append.
        for (db::Provider* p : {&f.MOV_CUPOM_FISCAL, &f.MOV_IT_CUPOM_FISCAL, &f.MOV_CUPOM_FISCAL_CONDICAO_PAGTO}) {
            p->param("EMPRESA") = 1;
            p->param("CAIXA") = numero_caixa;
            p->param("ANO") = 0;
            p->param("NUMERO") = 0;
        }
        for (db::ClientDataSet* ds : {&f.cdscupom_fiscal, &f.cdsit_cupom_fiscal, &f.cdscupom_fiscal_condicao_pagto}) {
            ds->open();
        }
    }
    void TearDown() override {
        // These are globals, so they are put back here or the next test would inherit them.
        ignora_contadores_cupom = false;
        tipo_documento_cupom.clear();
        registros_hash.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    // A coupon with two items (the second numbered `seq2`) and one payment.
    void monta_cupom(int seq2) {
        Tdm_frente_caixa& f = *dm_frente_caixa;
        // No key is typed here, yet the saved coupon comes out as till 007, number 1: the key is
        // filled in outside this helper.
        f.cdscupom_fiscal.append();
        f.cdscupom_fiscal.post();
        // With seq2 = 1 both items carry the same key, which the datasets accept and the save
        // refuses. With seq2 = 2 the items are valid.
        for (int seq : {1, seq2}) {
            f.cdsit_cupom_fiscal.append();
            f.cdsit_cupom_fiscal.fieldByName("SEQ").setValue(seq);
            f.cdsit_cupom_fiscal.fieldByName("DESCRICAO_PRODUTO").setAsString(QStringLiteral("PRODUTO"));
            f.cdsit_cupom_fiscal.fieldByName("TOTAL").setValue(5.0);
            f.cdsit_cupom_fiscal.post();
        }
        f.cdscupom_fiscal_condicao_pagto.append();
        f.cdscupom_fiscal_condicao_pagto.fieldByName("CONDICAO_PAGAMENTO").setValue(1);
        // Equals the sum of the two items, 5.0 each.
        f.cdscupom_fiscal_condicao_pagto.fieldByName("VALOR").setValue(10.0);
        f.cdscupom_fiscal_condicao_pagto.post();
    }
    // The stored digest of a listed till row is the one its columns give (as the till hashes).
    bool hashConfere(const RegistroHash& r) {
        // monta_texto_registro fills these four through the pointers, while the text it returns is
        // rebuilt from the stored row.
        int colunas = 0;
        int quantidade = 0;
        bool achou = false;
        QByteArray gravado;
        const QString texto = monta_texto_registro(dm_frente_caixa->Firebird, r, 0,
                                                   {QStringLiteral("ALIQUOTA_IMPOSTO"), QStringLiteral("VALOR_IMPOSTO")},
                                                   &colunas, &achou, &gravado, &quantidade);
        // A missing row, differing counts or an empty stored digest all count as a mismatch. The
        // text is hashed as Windows-1252 bytes, and the encoding matters because an accented
        // letter is one byte there and two in UTF-8.
        return achou && colunas == quantidade && !gravado.isEmpty() &&
               gera_hash_registro(QByteArray::fromStdString(db::toWin1252(texto))) == gravado;
    }
    int pendentes() {
        // Zero means the whole coupon was saved. The same count before and after a failed save
        // means no typed row was dropped. Receivable titles are not counted here.
        Tdm_frente_caixa& f = *dm_frente_caixa;
        return f.cdscupom_fiscal.changeCount() + f.cdsit_cupom_fiscal.changeCount() +
               f.cdscupom_fiscal_condicao_pagto.changeCount();
    }
};

TEST_F(CupomFiscalTest, ACouponWhoseItemsFailRollsBackWholeAndKeepsWhatWasTyped) {
    monta_cupom(1);  // two items with the same key
    const int antes = pendentes();
    grava_cupom_fiscal();
    EXPECT_TRUE(erro_gravacao);
    EXPECT_EQ(pendentes(), antes);
    // The header had nothing wrong with it, so finding none stored shows that the items' failure
    // undid it too.
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL")), QStringList{QStringLiteral("0")});
    // The failed save must also close its transaction, or the second attempt below would start
    // inside it.
    EXPECT_FALSE(dm_frente_caixa->Firebird.inTransaction());
    EXPECT_FALSE(messages().shown.empty());  // the refused row was shown

    // Corrected, the same coupon saves: header, items and payment, each hashed as listed.
    Tdm_frente_caixa& f = *dm_frente_caixa;
    // Both items hold SEQ 1, so renumbering either one ends the clash. Nothing else is typed
    // again, which proves that the rest of the coupon survived the failure.
    f.cdsit_cupom_fiscal.last();
    f.cdsit_cupom_fiscal.edit();
    f.cdsit_cupom_fiscal.fieldByName("SEQ").setValue(2);
    f.cdsit_cupom_fiscal.post();
    grava_cupom_fiscal();
    EXPECT_FALSE(erro_gravacao);
    EXPECT_EQ(pendentes(), 0);
    // The result reads till 007, coupon number 1, two items. The join uses all four key columns,
    // so it also shows that the items received the header's key.
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT C.CAIXA, C.NUMERO, COUNT(*) FROM MOV_CUPOM_FISCAL C JOIN "
                                         "MOV_IT_CUPOM_FISCAL I ON I.EMPRESA = C.EMPRESA AND I.CAIXA = C.CAIXA AND "
                                         "I.ANO = C.ANO AND I.NUMERO = C.NUMERO GROUP BY 1, 2")),
              QStringList{QStringLiteral("007|1|2")});
    // One header, two items and one payment make four entries, in the order checked below. The
    // failed attempt has left none behind.
    ASSERT_EQ(registros_hash.size(), 4u);
    const QStringList tabelas{registros_hash[0][1], registros_hash[1][1], registros_hash[2][1], registros_hash[3][1]};
    EXPECT_EQ(tabelas, (QStringList{QStringLiteral("MOV_CUPOM_FISCAL"), QStringLiteral("MOV_IT_CUPOM_FISCAL"),
                                    QStringLiteral("MOV_IT_CUPOM_FISCAL"),
                                    QStringLiteral("MOV_CUPOM_FISCAL_CONDICAO_PAGTO")}));
    // Entry 2 is the second item, the one renumbered to SEQ 2.
    EXPECT_EQ(registros_hash[2][2], QStringLiteral("5"));
    EXPECT_EQ(registros_hash[2][12], QStringLiteral("2"));
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL WHERE HASH_MD5 IS NULL")),
              QStringList{QStringLiteral("0")});
    for (const RegistroHash& r : registros_hash) {
        EXPECT_TRUE(hashConfere(r)) << r[1].toStdString();
    }
    // A row changed behind the system's back no longer verifies.
    executaCaixa("UPDATE MOV_IT_CUPOM_FISCAL SET TOTAL = 50 WHERE SEQ = 2");
    // Only the total of SEQ 2 went from 5 to 50, so its entry fails while SEQ 1, entry 1, still
    // verifies: each digest covers its own row alone.
    EXPECT_FALSE(hashConfere(registros_hash[2]));
    EXPECT_TRUE(hashConfere(registros_hash[1]));
}

TEST_F(CupomFiscalTest, APaymentRefusedAfterTheHeaderUndoesTheHeaderToo) {
    monta_cupom(2);
    Tdm_frente_caixa& f = *dm_frente_caixa;
    f.cdscupom_fiscal_condicao_pagto.append();  // the same payment condition twice
    f.cdscupom_fiscal_condicao_pagto.fieldByName("CONDICAO_PAGAMENTO").setValue(1);
    f.cdscupom_fiscal_condicao_pagto.post();
    const int antes = pendentes();
    grava_cupom_fiscal();
    EXPECT_TRUE(erro_gravacao);
    EXPECT_EQ(pendentes(), antes);
    // The items were valid this time, yet neither they nor the header remain. RDB$DATABASE has
    // exactly one row, so both counts come back together as "0|0".
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT (SELECT COUNT(*) FROM MOV_CUPOM_FISCAL), (SELECT COUNT(*) FROM "
                                         "MOV_IT_CUPOM_FISCAL) FROM RDB$DATABASE")),
              QStringList{QStringLiteral("0|0")});
}

TEST_F(CupomFiscalTest, OnlyTitlesChangedSaveWithoutTouchingTheHashList) {
    // This entry is a marker: finding it alone at the end shows that neither save cleared the list
    // or added to it.
    registros_hash = {RegistroHash{QStringLiteral("S"), QStringLiteral("CAD_PRODUTO")}};
    grava_cupom_fiscal();  // nothing pending: no transaction
    EXPECT_FALSE(erro_gravacao);
    Tdm_frente_caixa& f = *dm_frente_caixa;
    executaCaixa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')");
    // These keys match no stored title, so the dataset opens empty and the title appended below is
    // its only change.
    for (const char* p : {"EMPRESA", "CLIENTE", "NUMERO", "SERIE"}) {
        f.MOV_CONTAS_RECEBER.param(p) = 0;
    }
    f.MOV_CONTAS_RECEBER.param("CAIXA") = QString();
    f.MOV_CONTAS_RECEBER.param("DOCUMENTO") = QString();
    f.cdscontas_receber.open();
    f.cdscontas_receber.append();
    // Writes to the current row, so it may only be called between the append above and the post
    // below.
    const auto campo = [&](const char* n, const db::Value& v) { f.cdscontas_receber.fieldByName(n).setValue(v); };
    campo("EMPRESA", 1);
    campo("CAIXA", "007");
    campo("DOCUMENTO", "CF");
    campo("CLIENTE", 10);
    campo("NUMERO", 1);
    campo("SERIE", "1");
    campo("PARCELA", 1);
    for (const char* n : {"EMISSAO", "VENCIMENTO"}) {
        campo(n, QDate(2024, 1, 1));
    }
    for (const char* n : {"VALOR", "SALDO", "SALDO_LIQUIDO"}) {
        campo(n, 10.0);
    }
    for (const char* n : {"PLANO_CONTAS", "REFERENCIA", "ENTRADA", "A_VISTA"}) {
        campo(n, "1");
    }
    for (const char* n : {"CENTRO_CUSTO", "INSTRUCAO_COBRANCA", "VENDEDOR", "NUMERO_DOCUMENTO"}) {
        campo(n, 1);
    }
    f.cdscontas_receber.post();
    grava_cupom_fiscal();
    EXPECT_FALSE(erro_gravacao);
    // The two tens are different things: customer 10 and a balance of 10.0.
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT CLIENTE, SALDO FROM MOV_CONTAS_RECEBER")),
              QStringList{QStringLiteral("10|10")});
    ASSERT_EQ(registros_hash.size(), 1u);
    EXPECT_EQ(registros_hash[0][1], QStringLiteral("CAD_PRODUTO"));
}

// The payment row of coupon 007/2024/3 on the server.
class ValorRecebidoCupomTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // The payment row refers to this coupon and to payment condition 1, so both are inserted
        // before it.
        executa("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_SERIE_CRIPTOGRAFADO, "
                "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '007', 2024, 3, 'X', 'X', 'X')");
        executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'DINHEIRO')");
        // VALOR_ORIGINAL 0 is the state of a row that no subtraction has changed. The row has no
        // digest yet, so a test that needs one must sign it.
        executa("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO, VALOR, "
                "VALOR_RECEBIDO, VALOR_ORIGINAL) VALUES (1, '007', 2024, 3, 1, 50, 50, 0)");
    }
    void TearDown() override {
        registros_hash.clear();
        JanelaTest::TearDown();
    }
    QStringList pagamento() {
        // The last column only tells whether a digest is stored, not whether it is right.
        return linhas(QStringLiteral("SELECT VALOR, VALOR_RECEBIDO, VALOR_ORIGINAL, HASH_MD5 IS NOT NULL FROM "
                                     "MOV_CUPOM_FISCAL_CONDICAO_PAGTO"));
    }
};

TEST_F(ValorRecebidoCupomTest, TakingOffAndPuttingBackRestoresTheRow) {
    // The row signed as the coupon's transfer leaves it: one never signed reads as tampered.
    grava_digestos(banco(), {registro_hash(QStringLiteral("MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
                                           {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                            {QStringLiteral("CAIXA"), QStringLiteral("007")},
                                            {QStringLiteral("ANO"), QStringLiteral("2024")},
                                            {QStringLiteral("NUMERO"), QStringLiteral("3")},
                                            {QStringLiteral("CONDICAO_PAGAMENTO"), QStringLiteral("1")}})});
    soma_valor_recebido_cupom(QStringLiteral("007"), 2024, 3, 10);  // never changed: nothing to put back
    EXPECT_EQ(pagamento(), QStringList{QStringLiteral("50|50|0|true")});
    subtrai_valor_recebido_cupom(QStringLiteral("007"), 2024, 3, 10);
    EXPECT_FALSE(erro_gravacao);
    // 50 - 10 leaves 40 received, and the third value now keeps the 50 from before.
    EXPECT_EQ(pagamento(), QStringList{QStringLiteral("50|40|50|true")});
    soma_valor_recebido_cupom(QStringLiteral("007"), 2024, 3, 10);
    // 40 + 10 reaches the full 50 again, so the original value returns to 0 and the row counts as
    // never changed.
    EXPECT_EQ(pagamento(), QStringList{QStringLiteral("50|50|0|true")});
    subtrai_valor_recebido_cupom(QStringLiteral("007"), 2024, 3, 37.655);
    // 50 - 37.655 is 12.345, stored rounded to cents as 12.35.
    EXPECT_EQ(pagamento(), QStringList{QStringLiteral("50|12.35|50|true")});
    // This row would accept an amount, but adding zero leaves it as it is.
    soma_valor_recebido_cupom(QStringLiteral("007"), 2024, 3, 0);
    EXPECT_EQ(pagamento(), QStringList{QStringLiteral("50|12.35|50|true")});
    // Three of the calls changed this row, yet it is listed once.
    ASSERT_EQ(registros_hash.size(), 1u);
    EXPECT_EQ(registros_hash[0][1], QStringLiteral("MOV_CUPOM_FISCAL_CONDICAO_PAGTO"));
    // The check writes its verdict into position 0 of each entry, here "S" for a digest that
    // matches.
    verifica_hash_registros(banco());
    EXPECT_EQ(registros_hash[0][0], QStringLiteral("S"));
    // Another coupon has no payment row: nothing happens.
    subtrai_valor_recebido_cupom(QStringLiteral("007"), 2024, 4, 10);
    EXPECT_EQ(pagamento(), QStringList{QStringLiteral("50|12.35|50|true")});
}

// The in-transaction routines (a cheque's giving back and its reversal) follow the same rule as
// the dataset ones: only a row a subtraction changed takes an amount back.
TEST_F(ValorRecebidoCupomTest, InTransactionRoutinesFollowTheSameRule) {
    // The received value and the original one, and whether the row is back at its amount.
    const auto estado = [this] {
        // The equality is tested in SQL on the stored numbers, because a tiny binary difference
        // could vanish when the values are printed as text.
        return linhas(QStringLiteral("SELECT VALOR_RECEBIDO, VALOR_ORIGINAL, VALOR_RECEBIDO = VALOR FROM "
                                     "MOV_CUPOM_FISCAL_CONDICAO_PAGTO"))
            .value(0);
    };
    // The amounts taken and given back differ in the first case because of rounding: 50 - 37.655
    // is stored as 12.35, and 12.35 + 37.65 makes exactly 50.
    struct Caso {
        double valor, tirado, devolvido;
        const char* apos_tirar;
    } const casos[] = {
        {50, 37.655, 37.65, "12.35|50|false"},
        // 0.01 + 0.14 is not 0.15 in binary: the row must still be found back at its amount.
        {0.15, 0.14, 0.14, "0.01|0.15|false"},
    };
    for (const bool na_transacao : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(na_transacao ? "in a transaction" : "through the dataset").arg(c.valor).toStdString());
            // Each pass starts from a row never changed, with both amounts set to the case's value
            // and no original one.
            executa(QStringLiteral("UPDATE MOV_CUPOM_FISCAL_CONDICAO_PAGTO SET VALOR = %1, VALOR_RECEBIDO = %1, "
                                   "VALOR_ORIGINAL = 0")
                        .arg(c.valor)
                        .toStdString());
            // soma: true puts the amount back, false takes it off.
            const auto move = [&](bool soma, double v) {
                const QString caixa = QStringLiteral("007");
                if (!na_transacao) {
                    soma ? soma_valor_recebido_cupom(caixa, 2024, 3, v) : subtrai_valor_recebido_cupom(caixa, 2024, 3, v);
                    return;
                }
                // These overloads work in the transaction they are given, so the caller starts it
                // and commits it before estado() reads the row.
                db::Transaction& tx = dm->Firebird.defaultTransaction();
                tx.startIfNone();
                soma ? soma_valor_recebido_cupom(tx, caixa, 2024, 3, v)
                     : subtrai_valor_recebido_cupom(tx, caixa, 2024, 3, v);
                tx.commit();
            };
            const QString inicial = QString::number(c.valor) + QStringLiteral("|0|true");
            move(true, c.devolvido);  // never changed: nothing to put back
            EXPECT_EQ(estado(), inicial);
            move(false, c.tirado);
            EXPECT_EQ(estado(), QLatin1String(c.apos_tirar));
            // The same call that did nothing before the subtraction now takes effect, since the
            // row holds an original value: 12.35 + 37.65 = 50 and 0.01 + 0.14 = 0.15, and the
            // original value goes back to 0.
            move(true, c.devolvido);
            EXPECT_EQ(estado(), inicial);
        }
    }
}

// Taking an amount off the payment row, through the dataset or in the caller's transaction
// (stamped after its commit as the callers do), leaves a digest that holds; a row changed
// outside the system beforehand still reads as tampered.
TEST_F(ValorRecebidoCupomTest, TheChangedPaymentRowKeepsItsDigestAndATamperedOneStaysMarked) {
    // Names the row by its key. The same entry serves to sign the row before the change and to
    // check it afterwards.
    const std::vector<RegistroHash> linha{registro_hash(QStringLiteral("MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
                                                        {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                                         {QStringLiteral("CAIXA"), QStringLiteral("007")},
                                                         {QStringLiteral("ANO"), QStringLiteral("2024")},
                                                         {QStringLiteral("NUMERO"), QStringLiteral("3")},
                                                         {QStringLiteral("CONDICAO_PAGAMENTO"), QStringLiteral("1")}})};
    for (const bool na_transacao : {false, true}) {
        for (const bool adulterada : {false, true}) {
            SCOPED_TRACE(std::string(na_transacao ? "in a transaction" : "through the dataset") +
                         (adulterada ? ", tampered" : ""));
            // VALOR is reset as well, since a tampered pass leaves 55 in it. Signing has to follow
            // this update, because the digest must match the values just written.
            executa("UPDATE MOV_CUPOM_FISCAL_CONDICAO_PAGTO SET VALOR_RECEBIDO = 50, VALOR_ORIGINAL = 0, VALOR = 50");
            grava_digestos(banco(), linha);
            if (adulterada) {
                // Changed after the signing, so the stored digest is already wrong when the
                // subtraction runs.
                executa("UPDATE MOV_CUPOM_FISCAL_CONDICAO_PAGTO SET VALOR = 55");
            }
            if (na_transacao) {
                db::Transaction& tx = dm->Firebird.defaultTransaction();
                tx.startIfNone();
                subtrai_valor_recebido_cupom(tx, QStringLiteral("007"), 2024, 3, 10);
                tx.commit();
                // On this route the caller stamps the listed rows after the commit, and an empty
                // list means there is nothing to stamp. The dataset route below needs no such
                // step.
                if (!registros_hash.empty()) {
                    grava_hash_registros(banco());
                }
            } else {
                subtrai_valor_recebido_cupom(QStringLiteral("007"), 2024, 3, 10);
                ASSERT_FALSE(erro_gravacao);
            }
            // Emptied so that the next pass does not stamp this pass's entries. The check below
            // uses linha and does not need the list.
            registros_hash.clear();
            // 50 - 10 = 40 is expected for the tampered row too: the subtraction still goes
            // through.
            ASSERT_EQ(linhas(QStringLiteral("SELECT VALOR_RECEBIDO FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO")),
                      QStringList{QStringLiteral("40")});
            // The tampered row must stay at "N". Signing it anew after the subtraction would make
            // the 55 written from outside look genuine.
            EXPECT_EQ(marcas_digestos(banco(), linha), QStringList{adulterada ? QStringLiteral("N") : QStringLiteral("S")});
        }
    }
}

}  // namespace cupom_fiscal
}  // namespace zx::test
