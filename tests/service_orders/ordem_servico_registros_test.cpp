/*
 * Runs the saving, locking, hashing, DAV marking and listing of workshop orders against a database
 * and compares the stored rows, read back as text with columns parted by a bar, with what each
 * case expects. Orders come either from CdsOrdemTeste, whose pending changes are handed to
 * grava_ordem_servico, or straight from criaOrdem where a case only needs stored rows. The cases
 * share process-wide state: empresa_atual selects the company, tela_sistema_atual the screen, and
 * registros_hash carries the rows to be hashed from the prepare call to the write call. Cases
 * inside one table often build on each other, since the order generator keeps moving between them.
 */
#include "service_orders/ordem_servico_registros.h"

#include "app/pos/udm_frente_caixa.h"
#include "common/geradores.h"
#include "common/hash_registros.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/trava_registro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "service_orders/ordem_servico_teste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace zx::test {
namespace ordem_servico_registros_teste {
namespace {

// A window's order dataset: the header columns the opening window reads, by company and number.
struct CdsOrdemTeste {
    // With a number that is not stored the dataset opens empty, ready for nova(); with a stored
    // number it stands on that order, ready for edit(). Columns left out of this SELECT are
    // unknown to the dataset, which the broken digest case further down relies on.
    CdsOrdemTeste(db::Connection& banco, int numero) : provider(banco, "MOV_ORDEM_SERVICO") {
        provider.setSql(
            R"sql(SELECT EMPRESA, NUMERO, DESCRICAO, EMISSAO, PREVISAO_ENTREGA, PRIORIDADE, VEICULO, CLIENTE,
                                     ATENDENTE, STATUS, UTILIZAR_PRECO_PROMOCAO, FORMA_COBRANCA,
                                     NUMERO_ORDEM_SERVICO_ORIGINAL, VERSAO_ORDEM_SERVICO, TIPO_ORDEM_SERVICO_MECANICA,
                                     EMISSAO_CRIPTOGRAFADO, DAV_IMPRESSO, HORA_EMISSAO_ORDEM_SERVICO, KM_ATUAL_VEICULO
                              FROM MOV_ORDEM_SERVICO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
        // Both parameters have to be bound before cds.open(), because that is when the query runs
        // with them.
        provider.param("EMPRESA") = empresa_atual;
        provider.param("NUMERO") = numero;
        cds.setProvider(&provider);
        cds.open();
    }
    // A new order as the opening window fills it (number shown, its own first version).
    void nova(int numero, int cliente, int veiculo, int atendente) {
        // EMISSAO_CRIPTOGRAFADO is not filled here although the dataset has the column: producing
        // it is the work of the save, and a value set here would hide a save that forgot it.
        cds.append();
        cds.fieldByName("EMPRESA").setValue(empresa_atual);
        cds.fieldByName("NUMERO").setValue(numero);
        cds.fieldByName("DESCRICAO").setAsString(QStringLiteral("TROCA DE OLEO"));
        cds.fieldByName("EMISSAO").setValue(QDate(2026, 12, 14));
        cds.fieldByName("PREVISAO_ENTREGA").setValue(QDate(2026, 12, 15));
        cds.fieldByName("PRIORIDADE").setAsString(QStringLiteral("Normal"));
        cds.fieldByName("VEICULO").setValue(veiculo);
        cds.fieldByName("CLIENTE").setValue(cliente);
        cds.fieldByName("ATENDENTE").setValue(atendente);
        cds.fieldByName("STATUS").setAsString(ordem_servico::kAberta);
        cds.fieldByName("UTILIZAR_PRECO_PROMOCAO").setAsString(QStringLiteral("1"));
        cds.fieldByName("FORMA_COBRANCA").setAsString(QStringLiteral("Faturado"));
        // Holds the number shown, not the number finally stored. When the save takes another one,
        // this column has to follow: an order shown as 81 but stored as 82 must end up with 82
        // here too.
        cds.fieldByName("NUMERO_ORDEM_SERVICO_ORIGINAL").setValue(numero);
        cds.fieldByName("VERSAO_ORDEM_SERVICO").setValue(1);
        cds.fieldByName("TIPO_ORDEM_SERVICO_MECANICA").setAsString(QStringLiteral("Normal"));
        cds.fieldByName("DAV_IMPRESSO").setAsString(QStringLiteral("1"));
        cds.fieldByName("HORA_EMISSAO_ORDEM_SERVICO").setAsString(QStringLiteral("10:15"));
        // post() only closes the row inside the dataset. The order counts as a pending change
        // until grava_ordem_servico sends it, which is what the changeCount() checks observe.
        cds.post();
    }
    // Declared before cds because cds is given its address: members are destroyed in reverse
    // order, so the provider outlives the dataset that points to it. For the same reason an object
    // of this type should not be copied or moved, as the new cds could still point into the old
    // object.
    db::Provider provider;
    db::ClientDataSet cds;
};

// Turns bytes into plain hexadecimal text, so that a failed comparison prints something readable
// even when the bytes are not printable characters.
QString hexa(const QByteArray& b) {
    return QString::fromLatin1(b.toHex());
}

}  // namespace
}  // namespace ordem_servico_registros_teste

namespace ort = ordem_servico_registros_teste;

// The readers of this fixture query the tables instead of looking at a dataset, so a case sees
// what was really stored and not what is still pending.
class OrdemServicoRegistrosTest : public OrdemServicoTest {
protected:
    // MOV_DAV_ESPELHO rows of one order, as the server compares them.
    int espelhos(int numero) {
        db::Statement st(banco(), R"sql(SELECT COUNT(*) FROM MOV_DAV_ESPELHO
                                        WHERE EMPRESA = :EMPRESA AND TIPO = :TIPO AND NUMERO = :NUMERO)sql");
        // The key columns of the mirror hold transformed text, so the values searched for go
        // through the same function. This works because equal input gives equal text; the number
        // has to be turned into a string in the same way as the writer does it.
        st.param("EMPRESA") = criptografa_texto_registro(QString::number(empresa_atual));
        st.param("TIPO") = criptografa_texto_registro(QStringLiteral("OS"));
        st.param("NUMERO") = criptografa_texto_registro(QString::number(numero));
        st.execute();
        // COUNT(*) without grouping gives exactly one row, even when nothing matches, so the
        // result of next() needs no check.
        st.next();
        return st.field(0).asInteger();
    }
    // The audit rows of the order table: screen|status|text.
    QStringList auditoria() {
        // Sorted by the audit's own number so that the newest row comes last: the cases look at
        // back() for the row their save has just added, and compare sizes to see that it was only
        // one.
        return linhasHistorico(QStringLiteral(
            "SELECT TELA_SISTEMA, STATUS, CAST(TEXTO AS VARCHAR(4000)) FROM HISTORICO_SISTEMA "
            "WHERE NOME_TABELA = 'MOV_ORDEM_SERVICO' ORDER BY NUMERO"));
    }
    // The screen's code is looked up by its name, so the expected audit text does not depend on
    // how the screens happen to be numbered in the database.
    int telaOrdem() { return busca_codigo_tela(banco(), ordem_servico::kTelaOrdemServico); }
    QString ordem(int numero, const QString& colunas) {
        // The column list is pasted into the statement, so callers may pass expressions such as a
        // CAST. A missing order gives "(none)", which stays distinct from a stored order whose
        // column is null, shown as "<null>".
        const QStringList l = linhas(QStringLiteral("SELECT ") + colunas +
                                     QStringLiteral(" FROM MOV_ORDEM_SERVICO WHERE EMPRESA = ") +
                                     QString::number(empresa_atual) +
                                     QStringLiteral(" AND NUMERO = ") + QString::number(numero));
        return l.isEmpty() ? QStringLiteral("(none)") : l.front();
    }
};

// A new order is numbered by the company's generator at the save; a typed free number below it is
// kept and the generator left alone. Either way the order is its own first version, its emission is
// transformed, its hash written, its mirror row stored, and its audit row is the workshop order's.
TEST_F(OrdemServicoRegistrosTest, ANewOrderTakesTheGeneratorOrKeepsATypedFreeNumber) {
    // The cases must run in this order, as they share one generator. It starts at 80; the typed 50
    // leaves it there; the next order takes 80 and leaves 81; then the other station draws 81, so
    // the last order, although shown as 81, is stored as 82 and leaves 83. In modo, 2 goes with a
    // typed number and 1 with a number from the generator.
    struct Caso {
        const char* nome;
        int modo;
        int mostrado;
        bool outraEstacaoAntes;  // another station takes the generator's next value first
        int esperado;
        int proximoDepois;
    } const casos[] = {
        {"typed 50 below the generator's 80 is kept", 2, 50, false, 50, 80},
        {"a new order takes the generator's value", 1, 80, false, 80, 81},
        {"the number shown is passed over when another station saved first", 1, 81, true, 82, 83},
    };
    const int cliente = clientePadrao();
    const int veiculo = veiculoPadrao();
    const int atendente = atendentePadrao();
    defineGeradorOrdem(80);
    // Saved from the management desk: the audit still goes to the order's screen.
    const int telaGerenciar = busca_codigo_tela(
        banco(), QStringLiteral("frmmov_ordem_servico_oficina_mecanica_gerenciar"));
    // Without both screen codes the check that the audit goes to one screen while the other is
    // current would prove nothing, so the case stops here.
    ASSERT_GT(telaOrdem(), 0);
    ASSERT_GT(telaGerenciar, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.outraEstacaoAntes) {
            // A second connection with the same parameters plays the other station. It draws its
            // number before the save but stores no order, so the number is used up without leaving
            // a row.
            db::Connection outra(banco().params());
            outra.connect();
            gera_proximo_codigo(outra, QStringLiteral("MOV_ORDEM_SERVICO"));
        }
        const int auditoriaAntes = auditoria().size();
        ort::CdsOrdemTeste o(banco(), c.mostrado);
        o.nova(c.mostrado, cliente, veiculo, atendente);
        tela_sistema_atual = telaGerenciar;
        int numero = 0;
        ASSERT_TRUE(grava_ordem_servico(banco(), o.cds, {c.modo, true}, &numero));
        EXPECT_EQ(numero, c.esperado);
        // The audit row carries the order's screen, yet the global must hold the caller's screen
        // again afterwards; otherwise whatever the management desk logs next would appear under
        // the wrong screen.
        EXPECT_EQ(tela_sistema_atual, telaGerenciar);
        // A successful save leaves nothing pending, so saving the same dataset again would not
        // send the order a second time.
        EXPECT_EQ(o.cds.changeCount(), 0);
        EXPECT_EQ(
            ordem(c.esperado,
                  QStringLiteral("NUMERO_ORDEM_SERVICO_ORIGINAL, VERSAO_ORDEM_SERVICO, STATUS")),
            QStringLiteral("%1|1|Aberta").arg(c.esperado));
        // Looks at the generator's next value without using it up: after the typed order it reads
        // 80, and the following case still receives 80.
        EXPECT_EQ(consulta_proximo_codigo(banco(), QStringLiteral("MOV_ORDEM_SERVICO")),
                  c.proximoDepois);
        const QStringList cifrado =
            linhas(QStringLiteral("SELECT EMISSAO_CRIPTOGRAFADO, HASH_MD5, HASH_MD5_QUANTIDADE "
                                  "FROM MOV_ORDEM_SERVICO "
                                  "WHERE NUMERO = %1")
                       .arg(c.esperado));
        ASSERT_EQ(cifrado.size(), 1);
        // The transformed emission is read again through its own statement as raw bytes, because a
        // comparison of decoded text could hide or invent differences.
        db::Statement st(banco(),
                         "SELECT EMISSAO_CRIPTOGRAFADO FROM MOV_ORDEM_SERVICO WHERE EMPRESA = :E "
                         "AND NUMERO = :N");
        st.param("E") = empresa_atual;
        st.param("N") = c.esperado;
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(ort::hexa(QByteArray::fromStdString(st.field(0).asBytes())),
                  ort::hexa(emissao_criptografada(QDate(2026, 12, 14))));
        st.close();
        // Section 1 is the digest and section 2 its quantity, counted from 0. A digest of "0"
        // marks a row found broken and "<null>" one never hashed, so both have to be ruled out
        // before the digest counts as written.
        EXPECT_NE(cifrado.front().section(QLatin1Char('|'), 1, 1), QStringLiteral("<null>"));
        EXPECT_NE(cifrado.front().section(QLatin1Char('|'), 1, 1), QStringLiteral("0"));
        EXPECT_GT(cifrado.front().section(QLatin1Char('|'), 2, 2).toInt(), 0);
        EXPECT_EQ(espelhos(c.esperado), 1);
        const QStringList a = auditoria();
        ASSERT_EQ(a.size(), auditoriaAntes + 1);
        EXPECT_TRUE(a.back().startsWith(QStringLiteral("%1|Inclusão|").arg(telaOrdem())))
            << a.back().toStdString();
        // The number taken is the one the audit lists.
        EXPECT_TRUE(a.back().contains(QStringLiteral("[NUMERO] = [%1]").arg(c.esperado)))
            << a.back().toStdString();
    }
    // The generator gave no number to the typed order: 80 is held by the first new one.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_ORDEM_SERVICO ORDER BY NUMERO")),
              (QStringList{QStringLiteral("50"), QStringLiteral("80"), QStringLiteral("82")}));
}

// An order's items are saved with it in one transaction: a new order's items take the number the
// order took, and an item the database refuses leaves neither the order nor any item stored.
TEST_F(OrdemServicoRegistrosTest, AnOrderAndItsItemsAreSavedWholeOrNotAtAll) {
    // The checks use esperado only as a yes or no. The number itself is compared with mostrado +
    // 1: in the first case 80 is shown, the other station takes it, and the order with its items
    // is stored as 81.
    struct Caso {
        const char* nome;
        bool itemRecusado;  // the second item lacks its required description
        int esperado;       // number saved, 0 none
    } const casos[] = {
        {"the items follow the number the order took", false, 80},
        {"an item the database refuses", true, 0},
    };
    const int pastilha = criaProduto(QStringLiteral("PASTILHA"));
    const int mao =
        criaProduto(QStringLiteral("MAO DE OBRA"), QStringLiteral("Prestação de Serviço"));
    defineGeradorOrdem(80);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Read afresh for each case because the generator has moved on. The first case uses up 80
        // and 81, so the second one starts by showing 82.
        const int mostrado =
            static_cast<int>(consulta_proximo_codigo(banco(), QStringLiteral("MOV_ORDEM_SERVICO")));
        ort::CdsOrdemTeste o(banco(), mostrado);
        o.nova(mostrado, clientePadrao(), veiculoPadrao(), atendentePadrao());
        db::Provider pitens(banco(), "MOV_IT_ORDEM_SERVICO");
        pitens.setSql(
            R"sql(SELECT EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE,
                                   VALOR, TOTAL, DATA_INCLUSAO, ITEM_CANCELADO
                            FROM MOV_IT_ORDEM_SERVICO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
        // Opened under the number shown, where no items are stored yet, so the dataset starts
        // empty. The items added below carry that provisional number, and the save has to rewrite
        // it in each of them.
        pitens.param("EMPRESA") = empresa_atual;
        pitens.param("NUMERO") = mostrado;
        db::ClientDataSet itens;
        itens.setProvider(&pitens);
        itens.open();
        int seq = 0;
        for (int produto : {pastilha, mao}) {
            itens.append();
            itens.fieldByName("EMPRESA").setValue(empresa_atual);
            itens.fieldByName("NUMERO").setValue(mostrado);
            itens.fieldByName("SEQ").setValue(++seq);
            itens.fieldByName("PRODUTO").setValue(produto);
            // Only the second item goes without its description, while the first stays valid. If
            // the save kept rows it had already sent before the refusal, the first item or the
            // order itself would show up in the tables. The dataset's own post() accepts the gap;
            // the refusal comes during the save.
            if (!(c.itemRecusado && seq == 2)) {
                itens.fieldByName("DESCRICAO_PRODUTO")
                    .setAsString(QStringLiteral("ITEM %1").arg(seq));
            }
            itens.fieldByName("UNIDADE_PRODUTO").setAsString(QStringLiteral("UN"));
            itens.fieldByName("QUANTIDADE").setValue(1.0);
            itens.fieldByName("VALOR").setValue(10.0);
            itens.fieldByName("TOTAL").setValue(10.0);
            itens.fieldByName("DATA_INCLUSAO").setValue(QDate(2026, 12, 14));
            itens.fieldByName("ITEM_CANCELADO").setAsString(QStringLiteral("Não"));
            itens.post();
        }
        // Another station took the number shown meanwhile.
        {
            // The number is taken after the order and its items have been filled in, so both
            // datasets hold an outdated number when the save begins.
            db::Connection outra(banco().params());
            outra.connect();
            gera_proximo_codigo(outra, QStringLiteral("MOV_ORDEM_SERVICO"));
        }
        // Called with its result dropped, to empty the list of messages; what is found there after
        // the save then belongs to the save.
        mensagens();
        GravacaoOrdemServico opcoes{1, true};
        // The options hold the address of the item dataset, not its rows, so itens has to stay
        // alive until the save has returned. The save also changes the dataset itself, through its
        // numbers and pending changes.
        opcoes.itens = {&itens};
        int numero = 0;
        EXPECT_EQ(grava_ordem_servico(banco(), o.cds, opcoes, &numero), !c.itemRecusado);
        if (c.itemRecusado) {
            EXPECT_FALSE(mensagens().isEmpty());
            // After a refusal both datasets keep their changes, so the user can correct the item
            // and save again without typing the order anew.
            EXPECT_GT(o.cds.changeCount(), 0);
            EXPECT_GT(itens.changeCount(), 0);
        } else {
            EXPECT_EQ(numero, mostrado + 1);
        }
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT NUMERO FROM MOV_ORDEM_SERVICO")).join(QLatin1Char(' ')),
            c.esperado ? QString::number(mostrado + 1) : QString());
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_ORDEM_SERVICO ORDER BY SEQ"))
                .join(QLatin1Char(' ')),
            c.esperado ? QStringLiteral("%1|1 %1|2").arg(mostrado + 1) : QString());
        EXPECT_EQ(espelhos(mostrado + 1), c.esperado ? 1 : 0);
        // The items' products are hashed with the order.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO WHERE HASH_MD5 IS NOT NULL AND "
                                  "CADASTRO IN (%1, %2)")
                       .arg(pastilha)
                       .arg(mao)),
            QStringList{c.esperado ? QStringLiteral("2") : QStringLiteral("0")});
        // Clears the way for the refused case, which expects to find no order, no item and no
        // hashed product. The items have to disappear together with their order, as only the order
        // is deleted here. A mirror row left under 81 would not disturb, since the next case
        // counts those of 83.
        if (c.esperado) {
            executa("DELETE FROM MOV_ORDEM_SERVICO");
            executa("UPDATE CAD_PRODUTO SET HASH_MD5 = NULL");
        }
    }
}

// The mirror row is written in the order's transaction: when it cannot be written (another station
// is writing the same row) neither the order, its change nor the audit row is stored, the change
// stays pending, and a second save once the way is clear stores both.
TEST_F(OrdemServicoRegistrosTest, AnOrderIsNeverSavedWithoutItsMirrorRow) {
    // Both cases save with mode 2, so neither may touch the generator, which is why it is expected
    // to read 80 still after each refusal.
    struct Caso {
        const char* nome;
        bool nova;
        int numero;
    } const casos[] = {
        {"a new order under a typed number", true, 50},
        {"a stored order saved again", false, 60},
    };
    defineGeradorOrdem(80);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // criaOrdem stores the order without a mirror row. The first real save of such an order
        // must therefore add one, which makes the blocked mirror matter for a mere change of
        // description too.
        if (!c.nova) {
            OrdemTeste o;
            o.numero = c.numero;
            o.descricao = QStringLiteral("ANTES");
            criaOrdem(o);
        }
        // For the new order this is "(none)" and for the stored one "ANTES", so one comparison
        // after the refused save covers both: still absent, or still unchanged.
        const QString antes = ordem(c.numero, QStringLiteral("DESCRICAO"));
        const int auditoriaAntes = auditoria().size();
        ort::CdsOrdemTeste o(banco(), c.numero);
        if (c.nova) {
            o.nova(c.numero, clientePadrao(), veiculoPadrao(), atendentePadrao());
        } else {
            o.cds.edit();
            o.cds.fieldByName("DESCRICAO").setAsString(QStringLiteral("DEPOIS"));
            o.cds.post();
        }
        db::Connection outra(banco().params());
        outra.connect();
        // The transaction stays open during the first save. Its mirror row is not committed, so
        // the main connection cannot see it and espelhos() still gives 0, but the row already
        // stands in the way of an equal one.
        db::Transaction tx(outra);
        tx.start();
        db::Statement ins(
            outra, "INSERT INTO MOV_DAV_ESPELHO (EMPRESA, TIPO, NUMERO) VALUES (:E, :T, :N)", &tx);
        // The values must be transformed exactly as the save does it. With plain text the two rows
        // would not collide and the save would succeed.
        ins.param("E") = criptografa_texto_registro(QString::number(empresa_atual));
        ins.param("T") = criptografa_texto_registro(QStringLiteral("OS"));
        ins.param("N") = criptografa_texto_registro(QString::number(c.numero));
        ins.execute();
        mensagens();

        EXPECT_FALSE(grava_ordem_servico(banco(), o.cds, {2, true}));
        EXPECT_FALSE(mensagens().isEmpty());
        EXPECT_EQ(ordem(c.numero, QStringLiteral("DESCRICAO")), antes);
        EXPECT_EQ(espelhos(c.numero), 0);
        EXPECT_EQ(auditoria().size(), auditoriaAntes);
        // The refused change must still be in the dataset, because the second save below sends it
        // without it being entered again.
        EXPECT_GT(o.cds.changeCount(), 0);
        EXPECT_EQ(consulta_proximo_codigo(banco(), QStringLiteral("MOV_ORDEM_SERVICO")), 80);

        // Gives up the other station's row, and has to come before the second save, which would
        // otherwise meet the same conflict. As it is a rollback, the mirror row counted afterwards
        // can only be the one written by the save.
        tx.rollback();
        ASSERT_TRUE(grava_ordem_servico(banco(), o.cds, {2, true}));
        EXPECT_EQ(ordem(c.numero, QStringLiteral("DESCRICAO")),
                  c.nova ? QStringLiteral("TROCA DE OLEO") : QStringLiteral("DEPOIS"));
        EXPECT_EQ(espelhos(c.numero), 1);
        EXPECT_EQ(auditoria().size(), auditoriaAntes + 1);
        // Saved again with its mirror there: no second mirror row and no error.
        EXPECT_TRUE(grava_espelho_dav_ordem_servico(banco(), empresa_atual, c.numero) == false);
        // Ends whatever the direct call above left open in the connection's default transaction,
        // so that the next case does not begin inside it.
        banco().defaultTransaction().rollback();
    }
}

// While another station holds an order, the probe fails with the database's error and the DAV mark
// writes nothing; once released, the probe passes and holds nothing itself.
TEST_F(OrdemServicoRegistrosTest, TheLockProbeIsRefusedWhileAnotherStationHoldsTheOrder) {
    OrdemTeste o;
    o.numero = 70;
    criaOrdem(o);
    db::Connection outra(banco().params());
    outra.connect();
    // The lock belongs to the second connection and lasts until libera() is called on it, so
    // everything between the two calls meets an order held by somebody else.
    auto trava = std::make_unique<forms::TravaRegistro>(outra);
    ASSERT_TRUE(bloqueia_ordem_servico(*trava, 70));
    mensagens();
    EXPECT_THROW(testa_bloqueio_ordem_servico(banco(), 70), db::Error);
    // The same conflict that makes the probe throw comes back from the mark as a plain false, so a
    // caller has to look at the result. The serial number and COO passed here must leave no trace:
    // the order keeps its "1" and its nulls, and no audit row appears for a mark that did not
    // happen.
    EXPECT_FALSE(marca_dav_impresso(banco(), empresa_atual, 70, QStringLiteral("BE0123"), 456));
    EXPECT_EQ(ordem(70, QStringLiteral("DAV_IMPRESSO, DAV_IMPRESSO_DATA, NUMERO_COO_IMPRESSO_DAV")),
              QStringLiteral("1|<null>|<null>"));
    EXPECT_TRUE(auditoria().isEmpty());
    mensagens();
    trava->libera();

    // A probe that kept its own lock would pass here but make the other station fail right after,
    // so the two calls have to be checked in this order.
    EXPECT_NO_THROW(testa_bloqueio_ordem_servico(banco(), 70));
    // The probe gave the row back: the other station can hold it again.
    EXPECT_NO_THROW(bloqueia_ordem_servico(*trava, 70));
    trava->libera();
    // An order that does not exist locks nothing.
    forms::TravaRegistro propria(banco());
    // The result tells whether there was a row to lock: true for the stored 70 above, false for
    // 71. A missing order is not reported as an exception.
    EXPECT_FALSE(bloqueia_ordem_servico(propria, 71));
}

// The hash list is the order and each distinct product of its stored items (cancelled ones too,
// another order's never); a save rewrites them, and an order whose stored values no longer match
// its digest has it written as broken.
TEST_F(OrdemServicoRegistrosTest, TheHashListIsTheOrderAndEachDistinctProductOfItsItems) {
    const int pastilha = criaProduto(QStringLiteral("PASTILHA"));
    const int disco = criaProduto(QStringLiteral("DISCO"));
    const int mao =
        criaProduto(QStringLiteral("MAO DE OBRA"), QStringLiteral("Prestação de Serviço"));
    const int outro = criaProduto(QStringLiteral("FILTRO"));
    OrdemTeste o;
    o.numero = 90;
    // An item is given as product, quantity, unit value and, optionally, cancelled. Four items
    // stand for three products, because pastilha appears twice; the hash list below must name it
    // once.
    o.itens = {{pastilha, 2, 50}, {disco, 1, 120}, {pastilha, 1, 50, true}, {mao, 1, 80}};
    criaOrdem(o);
    OrdemTeste outra;
    outra.numero = 91;
    outra.itens = {{outro, 1, 30}};
    criaOrdem(outra);

    // As the system would have saved them: every row with its digest.
    for (int n : {90, 91}) {
        // The first call fills the shared registros_hash and the second, which is given no list,
        // writes the digests from it. The pair has to be completed for order 90 before the list of
        // 91 is prepared.
        prepara_hash_ordem_servico(banco(), empresa_atual, n);
        grava_hash_registros(banco());
    }
    // Reads one row's digest, choosing the key column by table. A row never hashed gives "-" and a
    // broken one "0". The row has to exist, since front() is called on the result without a check.
    const auto hash = [this](const QString& tabela, int codigo) {
        const QString chave = tabela == QStringLiteral("CAD_PRODUTO") ? QStringLiteral("CADASTRO")
                                                                      : QStringLiteral("NUMERO");
        return linhas(QStringLiteral(
                          "SELECT COALESCE(HASH_MD5, '-') FROM %1 WHERE EMPRESA = %2 AND %3 = %4")
                          .arg(tabela)
                          .arg(empresa_atual)
                          .arg(chave)
                          .arg(codigo))
            .front();
    };

    prepara_hash_ordem_servico(banco(), empresa_atual, 90);
    ASSERT_FALSE(registros_hash.empty());
    const QString e = QString::number(empresa_atual);
    // An entry is seven texts: a marker, the table, the number of key columns, then each key
    // column followed by its value. With two key columns the last value sits at index 6, which is
    // where the product codes are picked up below. The order comes first and its products follow
    // from index 1.
    EXPECT_EQ(QStringList(registros_hash.front().begin(), registros_hash.front().begin() + 7),
              (QStringList{"S", "MOV_ORDEM_SERVICO", "2", "EMPRESA", e, "NUMERO", "90"}));
    QStringList produtos;
    for (std::size_t i = 1; i < registros_hash.size(); ++i) {
        const RegistroHash& r = registros_hash[i];
        EXPECT_EQ(QStringList(r.begin(), r.begin() + 6),
                  (QStringList{"S", "CAD_PRODUTO", "2", "EMPRESA", e, "CADASTRO"}));
        produtos << r[6];
    }
    // Both lists are sorted because the sequence of the products is not part of the rule. Sorting
    // does not hide a repeated product: a second pastilha would make four entries against three.
    produtos.sort();
    QStringList esperados{QString::number(pastilha), QString::number(disco), QString::number(mao)};
    esperados.sort();
    EXPECT_EQ(produtos, esperados);

    // Two products changed behind the system's back: the one the order lists is found broken by
    // the order's save, the other is none of its business.
    const QString hashOutro = hash(QStringLiteral("CAD_PRODUTO"), outro);
    // Kept from before the mark, to show later that the order received a new digest. The digest of
    // outro is kept so as to show the opposite, that it was not touched.
    const QString hashOrdem = hash(QStringLiteral("MOV_ORDEM_SERVICO"), 90);
    executa(QStringLiteral("UPDATE CAD_PRODUTO SET PRECO_VENDA = 99 WHERE CADASTRO IN (%1, %2)")
                .arg(disco)
                .arg(outro)
                .toStdString());
    // Saving the mark goes through the order's hash list. Disco no longer matches its digest and
    // is written as "0", while pastilha and mao are unaltered and stay valid. Outro was altered by
    // the same UPDATE but belongs only to order 91, so its digest stands as it was.
    ASSERT_TRUE(marca_dav_impresso(banco(), empresa_atual, 90));
    EXPECT_EQ(hash(QStringLiteral("CAD_PRODUTO"), disco), QStringLiteral("0"));
    EXPECT_EQ(hash(QStringLiteral("CAD_PRODUTO"), outro), hashOutro);
    for (int p : {pastilha, mao}) {
        SCOPED_TRACE(p);
        EXPECT_NE(hash(QStringLiteral("CAD_PRODUTO"), p), QStringLiteral("0"));
        EXPECT_NE(hash(QStringLiteral("CAD_PRODUTO"), p), QStringLiteral("-"));
    }
    const QString hashValido = hash(QStringLiteral("MOV_ORDEM_SERVICO"), 90);
    EXPECT_NE(hashValido, QStringLiteral("0"));
    // The order's row did change, but through the system itself, so it gets a different, valid
    // digest and not the "0" of a broken one.
    EXPECT_NE(hashValido, hashOrdem);

    // Saved again unchanged by anyone else: the digest stands.
    ort::CdsOrdemTeste cds(banco(), 90);
    cds.cds.edit();
    cds.cds.fieldByName("KM_ATUAL_VEICULO").setValue(1000);
    // Saved with neither options nor a place for the number, as an order already stored keeps its
    // own. The row is handed over still in edit, without a post() beforehand.
    ASSERT_TRUE(grava_ordem_servico(banco(), cds.cds));
    EXPECT_NE(ordem(90, QStringLiteral("HASH_MD5")), QStringLiteral("0"));
    // Changed behind the system's back: the next save finds the digest broken and says so.
    executa("UPDATE MOV_ORDEM_SERVICO SET TOTAL_ORDEM_SERVICO = 1 WHERE NUMERO = 90");
    cds.cds.edit();
    cds.cds.fieldByName("KM_ATUAL_VEICULO").setValue(2000);
    ASSERT_TRUE(grava_ordem_servico(banco(), cds.cds));
    // TOTAL_ORDEM_SERVICO is not among the dataset's columns, so the save cannot put the old total
    // back and cover up the change. The save itself succeeds; the breach shows only in the digest
    // and its quantity, both written as 0.
    EXPECT_EQ(ordem(90, QStringLiteral("HASH_MD5, HASH_MD5_QUANTIDADE")), QStringLiteral("0|0"));
}

// The newest version of a job, the vehicle's previous odometer reading and its lowest open order,
// all within the logged company.
TEST_F(OrdemServicoRegistrosTest, VersionsOdometerAndOpenOrderOfAVehicle) {
    const int gol = veiculoPadrao();
    const int uno = criaVeiculo(QStringLiteral("XYZ-9876"), QStringLiteral("UNO"));
    const int semOrdem = criaVeiculo(QStringLiteral("KKK-0001"), QStringLiteral("PALIO"));
    // Order 90 belongs to company 2 and is built to win if a query forgets the company: it has the
    // lowest open number, the highest reading of gol and version 9 of job 100. An empresa of 0
    // leaves the order in the logged company.
    struct Ordem {
        int numero, veiculo, km, original, versao;
        const char* status;
        int empresa;
    } const ordens[] = {
        {100, gol, 30000, 100, 1, "Alterada", 0}, {110, gol, 50000, 100, 2, "Fechada", 0},
        {120, gol, 40000, 100, 3, "Aberta", 0},   {130, gol, 60000, 130, 1, "Aberta", 0},
        {125, uno, 99999, 125, 1, "Fechada", 0},  {90, gol, 70000, 100, 9, "Aberta", 2},
    };
    for (const Ordem& o : ordens) {
        OrdemTeste t;
        t.numero = o.numero;
        t.veiculo = o.veiculo;
        t.km = o.km;
        t.original = o.original;
        t.versao = o.versao;
        t.status = QString::fromUtf8(o.status);
        t.empresa = o.empresa;
        criaOrdem(t);
    }
    const int e = empresa_atual;
    // Each obtido is worked out while the table is built, so all queries have run before the loop
    // compares them. For gol below 125, orders 100, 110 and 120 read 30000, 50000 and 40000: the
    // answer is the highest, 50000, and not the latest. The limit itself is left out, so below 110
    // only 30000 remains. A result of 0 means nothing was found.
    struct Caso {
        const char* nome;
        int obtido;
        int esperado;
    } const casos[] = {
        {"newest version of a three-version job",
         busca_ultima_versao_ordem_servico(banco(), e, 100), 120},
        {"a job of one version", busca_ultima_versao_ordem_servico(banco(), e, 130), 130},
        {"a number that is no job's first version",
         busca_ultima_versao_ordem_servico(banco(), e, 110), 0},
        {"km: highest reading below the order", busca_km_anterior_veiculo(banco(), e, gol, 125),
         50000},
        {"km: below the second order only the first",
         busca_km_anterior_veiculo(banco(), e, gol, 110), 30000},
        {"km: the vehicle's first order", busca_km_anterior_veiculo(banco(), e, gol, 100), 0},
        {"km: every earlier order of the vehicle", busca_km_anterior_veiculo(banco(), e, gol, 131),
         60000},
        {"km: another vehicle's readings never", busca_km_anterior_veiculo(banco(), e, uno, 131),
         99999},
        {"km: a vehicle without orders", busca_km_anterior_veiculo(banco(), e, semOrdem, 500), 0},
        {"open: the lowest open order", ordem_aberta_veiculo(banco(), e, gol), 120},
        {"open: a vehicle with a closed order only", ordem_aberta_veiculo(banco(), e, uno), 0},
        {"open: another company's open order", ordem_aberta_veiculo(banco(), 2, gol), 90},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.obtido, c.esperado);
    }
}

// The DAV mark: the print's day and, on the fiscal printer, its serial number and COO; saved with
// the hash and an audit row of the order's screen. An order that does not exist is not marked.
TEST_F(OrdemServicoRegistrosTest, TheDavMarkRecordsThePrintOfTheDay) {
    // In esperado, %1 stands for the day of the print. On paper the serial number is empty and the
    // COO is 0, and both must be stored as null, so that an order without a fiscal print cannot be
    // taken for one with COO 0.
    struct Caso {
        const char* nome;
        int numero;
        const char* serie;
        int coo;
        const char* esperado;
    } const casos[] = {
        {"printed on paper", 40, "", 0, "2|%1|<null>|<null>"},
        {"printed on the fiscal printer", 41, "BE0123456789", 456, "2|%1|BE0123456789|456"},
    };
    // Taken from the program's clock and not from the database, so that the expected day and the
    // clock of the program agree.
    const QString hoje = relogio().date().toString(QStringLiteral("yyyy-MM-dd"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        OrdemTeste o;
        o.numero = c.numero;
        criaOrdem(o);
        const int auditoriaAntes = auditoria().size();
        ASSERT_TRUE(marca_dav_impresso(banco(), empresa_atual, c.numero, QString::fromUtf8(c.serie),
                                       c.coo));
        EXPECT_EQ(
            ordem(c.numero, QStringLiteral("DAV_IMPRESSO, CAST(DAV_IMPRESSO_DATA AS DATE), "
                                           "NUMERO_SERIE_IMPRESSO_DAV, NUMERO_COO_IMPRESSO_DAV")),
            QString::fromUtf8(c.esperado).arg(hoje));
        // The column is a timestamp but only the day is recorded, so its time part has to be
        // midnight. The first comparison casts to a date and would not notice a time of day.
        EXPECT_EQ(ordem(c.numero, QStringLiteral("CAST(DAV_IMPRESSO_DATA AS TIME)")),
                  QStringLiteral("00:00:00.000"));
        EXPECT_NE(ordem(c.numero, QStringLiteral("HASH_MD5")), QStringLiteral("<null>"));
        const QStringList a = auditoria();
        ASSERT_EQ(a.size(), auditoriaAntes + 1);
        EXPECT_TRUE(a.back().startsWith(QStringLiteral("%1|Alteração|").arg(telaOrdem())))
            << a.back().toStdString();
        EXPECT_TRUE(a.back().contains(QStringLiteral("[DAV_IMPRESSO] = [2]")))
            << a.back().toStdString();
    }
    // The order was never created, so the mark has no row to write and answers with false instead
    // of an exception.
    EXPECT_FALSE(marca_dav_impresso(banco(), empresa_atual, 999));
}

// The management list: one status, or every status but superseded versions, narrowed by vehicle
// and customer, each alone or both; the list's 24 columns with the city alone; one order's every
// column with the city and its state.
TEST_F(OrdemServicoRegistrosTest, TheWorkshopListingsFilterAndCarryTheirColumns) {
    const int ana = criaCliente(QStringLiteral("ANA"));
    const int bia = criaCliente(QStringLiteral("BIA"));
    const int gol = criaVeiculo(QStringLiteral("ABC-1234"), QStringLiteral("GOL BRANCO"));
    const int uno = criaVeiculo(QStringLiteral("XYZ-9876"), QStringLiteral("UNO"));
    struct Ordem {
        int numero, cliente, veiculo;
        const char* status;
    } const ordens[] = {
        {1, ana, gol, "Aberta"},   {2, ana, uno, "Fechada"},   {3, bia, gol, "Alterada"},
        {4, bia, uno, "Faturada"}, {5, ana, gol, "Cancelada"},
    };
    for (const Ordem& o : ordens) {
        OrdemTeste t;
        t.numero = o.numero;
        t.cliente = o.cliente;
        t.veiculo = o.veiculo;
        t.status = QString::fromUtf8(o.status);
        t.emissao = QDate(2026, 12, 1);
        t.previsao = QDate(2026, 12, 2);
        // One item without a registered product, 2 at 25 each, which gives the total of 50
        // expected in the list's row.
        t.itens = {{0, 2, 25}};
        criaOrdem(t);
    }
    OrdemTeste outraEmpresa;
    outraEmpresa.numero = 6;
    outraEmpresa.empresa = 2;
    criaOrdem(outraEmpresa);
    // Fills the print columns of order 1 directly, so that the full row compared further down
    // shows values in them and a column in the wrong place is noticed.
    executa(
        "UPDATE MOV_ORDEM_SERVICO SET DAV_IMPRESSO = '2', DAV_IMPRESSO_DATA = TIMESTAMP "
        "'2026-12-01 00:00:00', "
        "NUMERO_COO_IMPRESSO_DAV = 77, NUMERO_SERIE_IMPRESSO_DAV = 'BE01' WHERE NUMERO = 1");

    struct Caso {
        const char* nome;
        int cliente, veiculo;
        const char* status;
        const char* numeros;
    } const casos[] = {
        {"all: every status but superseded versions", 0, 0, "Todos", "1 2 4 5"},
        {"superseded versions when asked", 0, 0, "Alterada", "3"},
        {"one status", 0, 0, "Aberta", "1"},
        {"one customer", ana, 0, "Todos", "1 2 5"},
        {"one vehicle", 0, gol, "Todos", "1 5"},
        {"customer and vehicle", ana, uno, "Todos", "2"},
        {"customer, vehicle and superseded", bia, gol, "Alterada", "3"},
        {"customer and vehicle without orders of the status", bia, gol, "Todos", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList l =
            linhas(QStringLiteral("SELECT NUMERO FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Gerenciar', "
                                  "%1, %2, %3, '%4', NULL) "
                                  "ORDER BY NUMERO")
                       .arg(empresa_atual)
                       .arg(c.cliente)
                       .arg(c.veiculo)
                       .arg(QString::fromUtf8(c.status)));
        EXPECT_EQ(l.join(QLatin1Char(' ')), QString::fromUtf8(c.numeros));
    }

    const QString lista = QStringLiteral(
        "EMPRESA, NUMERO, DESCRICAO, EMISSAO, CLIENTE, NOME_CLIENTE, CIDADE_CLIENTE, "
        "FONE_01_CLIENTE, "
        "CELULAR_CLIENTE, VEICULO, DESCRICAO_VEICULO, PLACA_VEICULO, ANO_FABRICACAO_VEICULO, "
        "ANO_MODELO_VEICULO, "
        "COR_VEICULO, PREVISAO_ENTREGA, STATUS, TOTAL_ORDEM_SERVICO, "
        "NUMERO_ORDEM_SERVICO_ORIGINAL, "
        "VERSAO_ORDEM_SERVICO, NUMERO_COO_IMPRESSO_DAV, DAV_IMPRESSO, NUMERO_SERIE_IMPRESSO_DAV, "
        "DAV_IMPRESSO_DATA");
    // Guards the text above it: the procedure's row is read through this list, so a name dropped
    // from it by mistake would silently narrow the check.
    EXPECT_EQ(lista.split(QLatin1Char(',')).size(), 24);
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT %1 FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Gerenciar', %2, 0, "
                              "0, 'Aberta', NULL)")
                   .arg(lista)
                   .arg(empresa_atual)),
        QStringList{
            QStringLiteral(
                "%1|1|REVISAO GERAL|2026-12-01|%2|ANA|LONDRINA|(43)3333-4444|(43)99999-0000|%3|"
                "GOL "
                "BRANCO|ABC-1234|2018|2019|BRANCO|2026-12-02|Aberta|50|1|1|77|2|BE01|2026-12-01")
                .arg(empresa_atual)
                .arg(ana)
                .arg(gol)});
    // With 'Select' the order's number goes in the last parameter and no status is given. This
    // form joins city and state in one column, "LONDRINA - PR", where the list above gives
    // "LONDRINA" alone.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT NUMERO, CIDADE_CLIENTE, ESTADO_CLIENTE, NOME_ATENDENTE, "
                              "KM_VEICULO, NUMERO_CHASSIS_VEICULO, FROTA_VEICULO "
                              "FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Select', %1, 0, 0, NULL, 1)")
                   .arg(empresa_atual)),
        QStringList{
            QStringLiteral("1|LONDRINA - PR|PR|CARLOS VENDEDOR|45000|9BWZZZ377VT004251|F-07")});
    // The technical-assistance list gives the city alone too; a technician's list with the state.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CIDADE_CLIENTE FROM PRO_MOV_ORDEM_SERVICO('Gerenciar', "
                                    "%1, %2, 0, 0, 'Aberta', "
                                    "NULL)")
                         .arg(empresa_atual)
                         .arg(ana)),
              QStringList{QStringLiteral("LONDRINA")});
}

// The management list of one status reads the company's orders of that status only, not its whole
// history, on a database whose index statistics were taken while the table was empty (as every new
// installation's are until the next backup and restore).
TEST_F(OrdemServicoRegistrosTest, TheListOfOneStatusReadsOnlyTheOrdersOfThatStatus) {
    const int cliente = clientePadrao();
    const int veiculo = veiculoPadrao();
    // Stores 600 orders, of which each hundredth is open: 100, 200 and so on up to 600, six in
    // all, and 594 billed. They are inserted directly, so the emission text is a mere filler.
    executa(QStringLiteral(R"sql(EXECUTE BLOCK AS
        DECLARE I INTEGER = 1;
        BEGIN
          WHILE (I <= 600) DO
          BEGIN
            INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, EMISSAO, EMISSAO_CRIPTOGRAFADO, STATUS,
                                           CLIENTE, VEICULO, NUMERO_ORDEM_SERVICO_ORIGINAL, VERSAO_ORDEM_SERVICO)
            VALUES (%1, :I, 'ORDEM', CURRENT_DATE, 'X', IIF(MOD(:I, 100) = 0, 'Aberta', 'Faturada'), %2, %3, :I, 1);
            I = I + 1;
          END
        END)sql")
                .arg(empresa_atual)
                .arg(cliente)
                .arg(veiculo)
                .toStdString());
    // Adds up the rows of the order table read by this connection, through an index or not.
    // Firebird fixes the contents of its monitoring tables at their first use in a transaction, so
    // the two readings can differ only when each is made in a transaction of its own. The listing
    // has to run on this same connection to be counted.
    const auto leituras = [this] {
        return linhas(
                   QStringLiteral(
                       "SELECT COALESCE(SUM(R.MON$RECORD_IDX_READS + R.MON$RECORD_SEQ_READS), 0) "
                       "FROM MON$ATTACHMENTS A JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = "
                       "A.MON$STAT_ID "
                       "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                       "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                       "AND T.MON$TABLE_NAME = 'MOV_ORDEM_SERVICO'"))
            .front()
            .toLongLong();
    };
    // The inserts and earlier work count as well, so only the difference to this reading says
    // anything about the list.
    const qint64 antes = leituras();
    EXPECT_EQ(
        linhas(QStringLiteral(
                   "SELECT COUNT(*) FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Gerenciar', %1, 0, 0, "
                   "'Aberta', NULL)")
                   .arg(empresa_atual)),
        QStringList{QStringLiteral("6")});
    // Six orders match, so 12 leaves room for reading each of them twice. Going through the
    // company's 600 orders and discarding the billed ones would far exceed it.
    EXPECT_LE(leituras() - antes, 12);
}

// The schema the workshop orders stand on, as the current-schema template has it.
TEST_F(OrdemServicoRegistrosTest, TheTemplateHasTheWorkshopColumnsDefaultsAndIndexes) {
    // The default is the source text of the declaration, so it includes the word DEFAULT and its
    // quotes. The length is in characters and is null for columns that are not character strings.
    struct Caso {
        const char* tabela;
        const char* coluna;
        const char* esperado;  // type code|length|default
    } const casos[] = {
        {"MOV_ORDEM_SERVICO", "EMISSAO_CRIPTOGRAFADO", "37|10|<null>"},
        {"MOV_ORDEM_SERVICO", "DAV_IMPRESSO", "37|1|DEFAULT '1'"},
        {"MOV_ORDEM_SERVICO", "DAV_IMPRESSO_DATA", "35|<null>|<null>"},
        {"MOV_ORDEM_SERVICO", "TIPO_ORDEM_SERVICO_MECANICA", "37|20|DEFAULT 'Normal'"},
        {"MOV_ORDEM_SERVICO", "VALOR_FRANQUIA", "27|<null>|DEFAULT 0"},
        {"MOV_ORDEM_SERVICO", "VALOR_ORCAMENTO", "27|<null>|DEFAULT 0"},
        {"MOV_ORDEM_SERVICO", "NUMERO_SERIE_IMPRESSO_DAV", "37|20|<null>"},
        {"MOV_ORDEM_SERVICO", "HORA_EMISSAO_ORDEM_SERVICO", "37|5|<null>"},
        {"MOV_ORDEM_SERVICO", "OBSERVACAO_OBSERVACAO", "261|<null>|<null>"},
        {"MOV_IT_ORDEM_SERVICO", "ITEM_CANCELADO", "37|3|DEFAULT 'Não'"},
        {"MOV_IT_ORDEM_SERVICO", "REFERENCIA_PRODUTO", "37|50|<null>"},
        {"MOV_IT_ORDEM_SERVICO", "DESCRICAO_PRODUTO", "37|120|<null>"},
        {"MOV_IT_ORDEM_SERVICO", "HORA_INCLUSAO", "37|8|<null>"},
        {"MOV_DAV_ESPELHO", "EMPRESA", "37|15|<null>"},
        {"MOV_DAV_ESPELHO", "TIPO", "37|2|<null>"},
        {"CAD_VEICULO_PROPRIETARIO", "PROPRIETARIO", "8|<null>|<null>"},
        {"CAD_VEICULO", "FROTA_VEICULO", "37|20|<null>"},
        {"CAD_VEICULO", "NUMERO_MOTOR", "37|20|<null>"},
        {"CAD_VEICULO", "COMBUSTIVEL", "37|20|<null>"},
        {"CAD_VEICULO", "NUMERO_RENAVAN", "37|30|<null>"},
        {"CAD_VEICULO", "NUMERO_CHASSIS", "37|30|<null>"},
        {"CAD_VEICULO", "KM", "8|<null>|<null>"},
        {"CAD_VEICULO", "INATIVO", "37|1|DEFAULT '1'"},
        {"CAD_VEICULO", "MODELO_VEICULO", "8|<null>|<null>"},
        {"CAD_VEICULO", "CENTRO_CUSTO", "8|<null>|<null>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        // Type and length come from the field definition the column refers to, the default from
        // the column itself. A column that does not exist gives no row at all, and the comparison
        // fails just as it does for a wrong type.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, "
                                  "TRIM(CAST(RF.RDB$DEFAULT_SOURCE AS VARCHAR(60))) "
                                  "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                  "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                  "WHERE RF.RDB$RELATION_NAME = '%1' AND RF.RDB$FIELD_NAME = '%2'")
                       .arg(QString::fromUtf8(c.tabela), QString::fromUtf8(c.coluna))),
            QStringList{QString::fromUtf8(c.esperado)});
    }
    // The position counts from 0 and is compared too, because an index serves a search by its
    // leading columns: the one on company and then status fits the list of one status. An extra
    // index whose name begins with this prefix would also fail the check.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT TRIM(RDB$INDEX_NAME), RDB$FIELD_POSITION, TRIM(RDB$FIELD_NAME) "
            "FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME STARTING WITH 'IDX_MOV_ORDEM_SERVICO_' "
            "ORDER BY 1, 2")),
        (QStringList{
            QStringLiteral("IDX_MOV_ORDEM_SERVICO_ORIGINAL|0|NUMERO_ORDEM_SERVICO_ORIGINAL"),
            QStringLiteral("IDX_MOV_ORDEM_SERVICO_ORIGINAL|1|EMPRESA"),
            QStringLiteral("IDX_MOV_ORDEM_SERVICO_STATUS|0|EMPRESA"),
            QStringLiteral("IDX_MOV_ORDEM_SERVICO_STATUS|1|STATUS"),
            QStringLiteral("IDX_MOV_ORDEM_SERVICO_VEICULO|0|VEICULO"),
            QStringLiteral("IDX_MOV_ORDEM_SERVICO_VEICULO|1|EMPRESA")}));
}

}  // namespace zx::test
