// The product fix for the fiscal files: the ICMS rate check by tax code and kind, a quantity
// going into the stock as a movement line of today, the inactive mark and the coded fields kept
// as typed, the pending list, the save right, and searches holding quotes or LIKE signs.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "registrations/cadastro_teste.h"
#include "stock/mensagens_acerto.h"
#include "support/leituras_tabela.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Types into the product fix window, saves with F10 and compares the CAD_PRODUTO row, the stock
// movement tables and the messages with what the case should leave. SetUp gives four pending
// products with a stock of 10, entry reason 1, exit reason 2 and employee 901, and the tests refer
// to them by those codes. A save that goes through marks the product '2', so a test that saves the
// same product again first puts ACERTO_CADASTRO back to '1'. Reading the messages empties their
// list, so a check sees only those shown since the previous one.
class AcertoProdutoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // Products found by their code.
        executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '1' "
                "WHERE CADASTRO = 1");
        // The rows the products refer to come before the products, and the group before its
        // subgroup. UPDATE OR INSERT accepts rows that are already there.
        executa("UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                "VALUES (1, 'UN', 'UNIDADE', '1') MATCHING (EMPRESA, CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 1, 'GERAL', '1') "
                "MATCHING (EMPRESA, CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
                "VALUES (1, 1, 'DIVERSOS', 1, '1') MATCHING (EMPRESA, CADASTRO)");
        // Code 0 is a real row beside 1, so a test can tell a zero that was typed and kept from a
        // code left blank.
        for (int c : {0, 1}) {
            executa("UPDATE OR INSERT INTO CAD_TIPO_ITEM_PRODUTO (CADASTRO, DESCRICAO, INATIVO) VALUES (" +
                    std::to_string(c) + ", 'TIPO " + std::to_string(c) + "', '1') MATCHING (CADASTRO)");
            executa("UPDATE OR INSERT INTO CAD_GENERO_ITEM_PRODUTO (CADASTRO, DESCRICAO, INATIVO) VALUES (" +
                    std::to_string(c) + ", 'GENERO " + std::to_string(c) + "', '1') MATCHING (CADASTRO)");
        }
        // The rate cases rely on the difference between these two: a product under 000 needs a
        // rate, while one under 040 is saved with 0.
        for (const char* t : {"000", "040"}) {
            executa(std::string("UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO, INATIVO) VALUES ('") + t +
                    "', 'TRIBUTO " + t + "', '1') MATCHING (CADASTRO)");
        }
        // Reason 1 brings stock in and reason 2, below, takes it out. The window holds this kind
        // against the sign of the quantity typed.
        executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE, INATIVO) "
                "VALUES (1, 1, 'ACERTO ENTRADA', 'Entrada', '1')");
        executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE, INATIVO) "
                "VALUES (1, 2, 'ACERTO SAIDA', 'Saída', '1')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO, FUN_EMPRESA, FUN_INATIVO) "
                "VALUES (901, 'ESTOQUISTA', '2', 1, '1')");
        produto(1, "PARAFUSO");
        produto(2, "ARRUELA");
        // Products 3 and 4 both start with "CAIXA 10". If "%" worked as a wildcard, a search for
        // "10%" would bring up CAIXA 10X as well.
        produto(3, "CAIXA 10% D'AGUA");
        produto(4, "CAIXA 10X");
        test::mensagens();
    }
    // Code and description are bound as parameters, so the apostrophe in D'AGUA needs no doubling.
    // The fixed values matter to the tests: tax code 000, rate 17, stock 10, stock control on
    // ('2') and still pending ('1').
    void produto(int codigo, const char* descricao) {
        db::Statement st(banco(), R"sql(INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO,
 TIPO_ITEM_PRODUTO, TRIBUTO_ICMS, ALIQUOTA_ICMS, ESTOQUE, TIPO, INATIVO, ACERTO_CADASTRO, PRECO_VENDA,
 CONTROLA_ESTOQUE) VALUES (1, :CADASTRO, :DESCRICAO, 'UN', 1, 1, '000', 17, 10, 'Produto', '1', '1', 5, '2'))sql");
        st.param("CADASTRO") = codigo;
        st.param("DESCRICAO") = QString::fromUtf8(descricao);
        st.execute();
    }
    std::unique_ptr<QDialog> abreAcerto() { return abre(QStringLiteral("frmcad_produto_acerto")); }
    // The product typed in the product field, as the user does it.
    static void escolhe(Driver& d, const QString& produto) {
        // Return leaves the field and makes the window look the product up, so whatever a test
        // types next goes over the loaded values.
        d.digita(QStringLiteral("edtproduto"), produto);
        d.tecla(Qt::Key_Return);
    }
    static void grava(Driver& d) { d.tecla(Qt::Key_F10); }
    // Product 1 saved with a quantity under the reason, by the employee 901.
    static void movimenta(Driver& d, const QString& quantidade, const QString& motivo) {
        escolhe(d, QStringLiteral("1"));
        d.digita(QStringLiteral("edtquantidade"), quantidade);
        d.digita(QStringLiteral("edtmotivo_movimentacao_estoque"), motivo);
        d.digita(QStringLiteral("edtfuncionario"), QStringLiteral("901"));
        grava(d);
    }
    // Reads one product of company 1, product 1 unless told otherwise. The columns come back
    // joined by "|", or as an empty string when there is no such row.
    QString campos(const char* colunas, int codigo = 1) {
        return linhas(QStringLiteral("SELECT %1 FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = %2")
                          .arg(QString::fromLatin1(colunas))
                          .arg(codigo))
            .value(0);
    }
};

struct CasoAliquota {
    const char* tributo;
    const char* tipo;
    // As typed by the user, with a comma for the decimals.
    const char* aliquota;
    const char* mensagem;  // empty: saved
};

// For a taxed product 4 and 99,99 pass, 0 counts as not filled in and 100 is already too high. Tax
// code 040 and services skip the check, which is why a service is saved even with 250.
const CasoAliquota kAliquotas[] = {
    {"000", "Produto", "18", ""},
    {"000", "Produto", "4", ""},
    {"000", "Produto", "99,99", ""},
    {"000", "Produto", "0", "Alíquota de Icms do Produto não Informado. Verifique..."},
    {"000", "Produto", "100", "Alíquota de Icms do Produto Inválido. Verifique..."},
    {"040", "Produto", "0", ""},
    {"000", "Prestação de Serviço", "0", ""},
    {"000", "Prestação de Serviço", "250", ""},
};

TEST_F(AcertoProdutoTest, TheIcmsRateOfATaxedProductLiesAbove0AndBelow100) {
    for (const CasoAliquota& c : kAliquotas) {
        SCOPED_TRACE(std::string(c.tributo) + " " + c.tipo + " " + c.aliquota);
        // Back to pending with a rate of 17 before each case, so a refused save must read back as
        // "1|17" whatever the case before it stored.
        executa(std::string("UPDATE CAD_PRODUTO SET ACERTO_CADASTRO = '1', ALIQUOTA_ICMS = 17, TRIBUTO_ICMS = '") +
                c.tributo + "', TIPO = '" + c.tipo + "' WHERE CADASTRO = 1");
        // Opened after the UPDATE, so the window loads the tax code and kind of this case.
        auto j = abreAcerto();
        Driver d(j.get());
        escolhe(d, QStringLiteral("1"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("PARAFUSO"));
        d.digita(QStringLiteral("edtaliquota_icms"), QString::fromUtf8(c.aliquota));
        grava(d);
        const QString mensagem = QString::fromUtf8(c.mensagem);
        if (mensagem.isEmpty()) {
            EXPECT_EQ(test::textosMostrados(), QStringList());
            EXPECT_EQ(campos("ACERTO_CADASTRO"), QStringLiteral("2"));
            EXPECT_EQ(d.texto(QStringLiteral("edtproduto")), QString());  // cleared for the next one
        } else {
            EXPECT_EQ(test::textosMostrados(), QStringList{mensagem});
            EXPECT_EQ(campos("ACERTO_CADASTRO, ALIQUOTA_ICMS"), QStringLiteral("1|17"));
            // The refused rate stays on screen for correction.
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("PARAFUSO"));
        }
    }
}

TEST_F(AcertoProdutoTest, AQuantityGoesInAsAMovementLineOfTodayUnderTheReasonAndEmployee) {
    auto j = abreAcerto();
    Driver d(j.get());
    escolhe(d, QStringLiteral("1"));
    // Only the quantity is filled in at first; the reason and the employee come later, to see each
    // refusal by itself.
    d.digita(QStringLiteral("edtquantidade"), QStringLiteral("5"));
    // Without a reason nothing is written.
    grava(d);
    // Only the number of messages is checked. Reading them also empties the list for the next
    // refusal.
    EXPECT_EQ(test::textosMostrados().size(), 1);
    // The whole save is held back: neither the stock nor the mark has moved.
    EXPECT_EQ(campos("ESTOQUE, ACERTO_CADASTRO"), QStringLiteral("10|1"));
    // An exit reason for a quantity to add is refused.
    d.digita(QStringLiteral("edtmotivo_movimentacao_estoque"), QStringLiteral("2"));
    d.digita(QStringLiteral("edtfuncionario"), QStringLiteral("901"));
    // Return leaves the employee field, which brings up the name checked next.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_funcionario")), QStringLiteral("ESTOQUISTA"));
    grava(d);
    EXPECT_EQ(test::textosMostrados(), QStringList{QStringLiteral("Quantidade Positiva Exige um Motivo de Entrada. Verifique...")});
    // Two saves have been refused by now and neither left a line behind.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_MOVIMENTACAO_ESTOQUE")), QStringList{"0"});
    // Only the reason is typed again. Product, quantity and employee are still in the window after
    // the refusal, and the save that follows depends on them.
    d.digita(QStringLiteral("edtmotivo_movimentacao_estoque"), QStringLiteral("1"));
    grava(d);
    EXPECT_EQ(test::textosMostrados(), QStringList());
    // 10 in stock plus the 5 typed gives 15, and the product is marked as done.
    EXPECT_EQ(campos("ESTOQUE, ACERTO_CADASTRO"), QStringLiteral("15|2"));
    // The line holds product, quantity and reason but the date is on the head, hence the join by
    // company and number. The cast gives the date as year, month and day, the same form as the
    // expected text.
    EXPECT_EQ(linhas(QStringLiteral("SELECT I.PRODUTO, I.QUANTIDADE, I.MOTIVO_MOVIMENTACAO_ESTOQUE, "
                                    "CAST(M.DATA AS VARCHAR(10)) FROM MOV_IT_MOVIMENTACAO_ESTOQUE I "
                                    "JOIN MOV_MOVIMENTACAO_ESTOQUE M ON M.EMPRESA = I.EMPRESA AND M.NUMERO = I.NUMERO")),
              QStringList{QStringLiteral("1|5|1|") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
    // The head names the employee answering for it, where the table keeps one.
    if (!linhas(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'MOV_MOVIMENTACAO_ESTOQUE' "
                               "AND RDB$FIELD_NAME = 'FUNCIONARIO'"))
             .isEmpty()) {
        // The movement is left as 'Pendente' although the stock of the product has already
        // changed.
        EXPECT_EQ(linhas(QStringLiteral("SELECT FUNCIONARIO, STATUS FROM MOV_MOVIMENTACAO_ESTOQUE")),
                  QStringList{QStringLiteral("901|Pendente")});
    }
    // The balance rebuilt for the end of yesterday, as an inventory does from the movements dated
    // after it, is still the old stock.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT P.ESTOQUE - COALESCE((SELECT SUM(I.QUANTIDADE) FROM MOV_IT_MOVIMENTACAO_ESTOQUE I "
                  "JOIN MOV_MOVIMENTACAO_ESTOQUE M ON M.EMPRESA = I.EMPRESA AND M.NUMERO = I.NUMERO "
                  "JOIN CAD_MOVIMENTACAO_ESTOQUE R ON R.EMPRESA = I.EMPRESA AND R.CADASTRO = I.MOTIVO_MOVIMENTACAO_ESTOQUE "
                  "WHERE I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO AND M.DATA > CURRENT_DATE - 1 "
                  "AND R.TIPO_MOVIMENTACAO_ESTOQUE = 'Entrada'), 0) FROM CAD_PRODUTO P WHERE P.EMPRESA = 1 "
                  "AND P.CADASTRO = 1")),
              QStringList{"10"});
    // A negative quantity takes an exit reason and lowers the stock by a positive line.
    executa("UPDATE CAD_PRODUTO SET ACERTO_CADASTRO = '1' WHERE CADASTRO = 1");
    // The same window serves again, since a save leaves it empty for the next product. The stock
    // goes from 15 to 12.
    movimenta(d, QStringLiteral("-3"), QStringLiteral("2"));
    EXPECT_EQ(test::textosMostrados(), QStringList());
    EXPECT_EQ(campos("ESTOQUE"), QStringLiteral("12"));
    // The line keeps 3 and not -3, as the direction is in the reason. Ordering by number puts the
    // earlier movement of 5 first.
    EXPECT_EQ(linhas(QStringLiteral("SELECT QUANTIDADE, MOTIVO_MOVIMENTACAO_ESTOQUE FROM MOV_IT_MOVIMENTACAO_ESTOQUE "
                                    "ORDER BY NUMERO")),
              (QStringList{"5|1", "3|2"}));
    // A product whose stock is not controlled would take a line that moves nothing: refused.
    executa("UPDATE CAD_PRODUTO SET ACERTO_CADASTRO = '1', CONTROLA_ESTOQUE = '1' WHERE CADASTRO = 1");
    // CONTROLA_ESTOQUE was just set to '1', which is off. Quantity and reason agree here, so stock
    // control is what stands in the way, and the stock stays at 12 with the product pending.
    movimenta(d, QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_EQ(test::textosMostrados(), QStringList{QStringLiteral("Produto sem Controle de Estoque: a Quantidade não Pode ser "
                                                   "Lançada. Verifique...")});
    EXPECT_EQ(campos("ESTOQUE, ACERTO_CADASTRO"), QStringLiteral("12|1"));
}

// The movement a quantity writes goes into datasets opened empty: the save reads none of the
// movements the company already keeps (years of them on its database).
TEST_F(AcertoProdutoTest, AQuantitySavedReadsNoneOfTheStoredMovements) {
    // Puts in 3000 heads with one line each, numbered from 100000 to 102999 and dated 30 days
    // back. They belong to product 2, so the line saved for product 1 can be counted apart from
    // them.
    executa("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
            "INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA, STATUS) "
            "VALUES (1, 100000 + :I, CURRENT_DATE - 30, 'Pendente'); "
            "INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
            "MOTIVO_MOVIMENTACAO_ESTOQUE) VALUES (1, 100000 + :I, 1, 2, 1, 1); I = I + 1; END END");
    // The counts taken before the window opens are the starting point. Only the difference counts,
    // because earlier work may already have read these tables.
    const long long cabecas = test::leituras_tabela(banco(), "MOV_MOVIMENTACAO_ESTOQUE");
    const long long itens = test::leituras_tabela(banco(), "MOV_IT_MOVIMENTACAO_ESTOQUE");
    auto j = abreAcerto();
    Driver d(j.get());
    movimenta(d, QStringLiteral("5"), QStringLiteral("1"));
    // Counted before the checks below, which read the table themselves.
    EXPECT_LT(test::leituras_tabela(banco(), "MOV_MOVIMENTACAO_ESTOQUE") - cabecas, 50);
    // The limit of 50 leaves room for the few reads a save may need, yet is far below the 3000
    // that going through the stored lines would cost.
    EXPECT_LT(test::leituras_tabela(banco(), "MOV_IT_MOVIMENTACAO_ESTOQUE") - itens, 50);
    // The low counts mean something only if the save really happened, so the messages, the new
    // stock of 15 and the one new line are checked too.
    EXPECT_EQ(test::textosMostrados(), QStringList());
    EXPECT_EQ(campos("ESTOQUE"), QStringLiteral("15"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_MOVIMENTACAO_ESTOQUE WHERE PRODUTO = 1 AND QUANTIDADE = 5")),
              QStringList{"1"});
}

TEST_F(AcertoProdutoTest, ASaveLeavesTheInactiveMarkAndKeepsCodeZeroOfTypeAndGenre) {
    // '2' marks the product as inactive. The window still loads it, and the save must not turn it
    // back to '1'.
    executa("UPDATE CAD_PRODUTO SET INATIVO = '2' WHERE CADASTRO = 1");
    auto j = abreAcerto();
    Driver d(j.get());
    escolhe(d, QStringLiteral("1"));
    // The product starts with type 1 and no genre, so a zero read back later can only come from
    // what is typed here.
    d.digita(QStringLiteral("edttipo_item_produto"), QStringLiteral("0"));
    d.digita(QStringLiteral("edtgenero_item_produto"), QStringLiteral("0"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tipo_item_produto")), QStringLiteral("TIPO 0"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_genero_item_produto")), QStringLiteral("GENERO 0"));
    // A blank quantity moves nothing.
    grava(d);
    EXPECT_EQ(test::textosMostrados(), QStringList());
    // In order: still inactive, type 0, genre 0, stock unchanged at 10, and done.
    EXPECT_EQ(campos("INATIVO, TIPO_ITEM_PRODUTO, GENERO_ITEM_PRODUTO, ESTOQUE, ACERTO_CADASTRO"),
              QStringLiteral("2|0|0|10|2"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_MOVIMENTACAO_ESTOQUE")), QStringList{"0"});
    // The change is audited under the product registration.
    EXPECT_FALSE(linhasHistorico(QStringLiteral("SELECT H.NOME_TABELA FROM HISTORICO_SISTEMA H "
                                                "WHERE H.NOME_TABELA = 'CAD_PRODUTO'"))
                     .isEmpty());
}

TEST_F(AcertoProdutoTest, AFailedSaveKeepsTheChangesForAnotherTry) {
    auto j = abreAcerto();
    Driver d(j.get());
    escolhe(d, QStringLiteral("2"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("ARRUELA LISA"));
    // Another workstation holds the row: the save is refused and nothing typed is lost.
    db::Connection outra(banco().params());
    // A connection of its own, so that the lock belongs to a transaction other than those of the
    // window.
    outra.connect();
    db::Transaction& tx = outra.defaultTransaction();
    tx.start();
    {
        // Setting the price to itself changes no value but still locks the row until the
        // transaction ends. The inner block lets the statement go before the rollback.
        db::Statement trava(outra, "UPDATE CAD_PRODUTO SET PRECO_VENDA = PRECO_VENDA WHERE EMPRESA = 1 AND CADASTRO = 2",
                            &tx);
        trava.execute();
    }
    grava(d);
    // The wording of the refusal is left open; what matters is that the user is told something.
    EXPECT_FALSE(test::textosMostrados().isEmpty());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ARRUELA LISA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtproduto")), QStringLiteral("2"));
    // The rollback frees the row. The next F10 comes without typing anything again, so the
    // description it stores is the one kept from the failed try.
    tx.rollback();
    grava(d);
    EXPECT_EQ(test::textosMostrados(), QStringList());
    EXPECT_EQ(campos("DESCRICAO, ACERTO_CADASTRO", 2), QStringLiteral("ARRUELA LISA|2"));
}

TEST_F(AcertoProdutoTest, ASavedProductLeavesTheLookup) {
    // Opens a new lookup for every call and closes it on return, so the rows are read afresh and
    // not taken from a grid filled before the save.
    const auto lista = [&] {
        texto_retorno.clear();
        codigo_retorno = 0;
        auto c = abre(QStringLiteral("frmcons_produto_acerto"));
        Driver dc(c.get());
        return test::linhasGrade(c.get());
    };
    EXPECT_EQ(lista().size(), 4);
    auto j = abreAcerto();
    Driver d(j.get());
    escolhe(d, QStringLiteral("2"));
    grava(d);
    const QStringList depois = lista();
    EXPECT_EQ(depois.size(), 3);
    // A grid row reads as code, "|" and description, so the whole text has to match.
    EXPECT_FALSE(depois.contains(QStringLiteral("2|ARRUELA")));
    EXPECT_TRUE(depois.contains(QStringLiteral("1|PARAFUSO")));
}

// The product field is read the company's way: a reference, a simple barcode padded to 13 (else
// the product's code), a grade barcode as typed (never a code), or the code itself.
TEST_F(AcertoProdutoTest, TheProductFieldIsReadTheCompanysWay) {
    executa("UPDATE CAD_PRODUTO SET REFERENCIA = 'PAR-1' WHERE EMPRESA = 1 AND CADASTRO = 1");
    // Stored with ten zeros in front, 13 characters in all: typing 789 finds it only after
    // padding.
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
            "VALUES (1, 2, 1, '0000000000789')");
    // Stored short on purpose. Under 'Grade' the typed 55 must be compared as it is, because
    // padding it to 13 would miss this row.
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
            "VALUES (1, 3, 1, '55')");
    const QString inexistente = QStringLiteral("Produto não Informado ou Inexistente. Verifique...");
    const struct {
        const char* nome;
        // The settings of the company as a SET list, pasted into the UPDATE below.
        const char* empresa;
        const char* digitado;
        const char* campo;      // the product field afterwards
        const char* descricao;  // the product loaded ("": none, the message shown)
    } casos[] = {
        {"reference", "USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Simples'", "par-1", "PAR-1", "PARAFUSO"},
        {"reference falls back to the code", "USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Nenhum'", "4", "4",
         "CAIXA 10X"},
        {"simple barcode padded", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'", "789", "789",
         "ARRUELA"},
        {"simple barcode falls back to the code", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'", "4",
         "4", "CAIXA 10X"},
        {"grade barcode as typed", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'", "55", "55",
         "CAIXA 10% D'AGUA"},
        {"grade takes no code", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'", "4", "", ""},
        {"code", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'", "2", "2", "ARRUELA"},
        {"code unknown", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'", "99", "", ""},
    };
    // Product 4 exists but has neither a reference nor a barcode. Typing 4 therefore reaches it by
    // code under the reference and 'Simples' settings and finds nothing under 'Grade'.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(std::string("UPDATE CAD_EMPRESA SET ") + c.empresa + " WHERE CADASTRO = 1");
        // The session keeps the company's settings in memory. Without loading them again the
        // window would go on with those of the previous case.
        carrega_dados_sessao();
        auto j = abreAcerto();
        Driver d(j.get());
        escolhe(d, QString::fromUtf8(c.digitado));
        // An empty description tests as false on its first character and stands for no product
        // found, so the message is expected.
        EXPECT_EQ(test::textosMostrados(), *c.descricao ? QStringList() : QStringList{inexistente});
        EXPECT_EQ(d.texto(QStringLiteral("edtproduto")), QString::fromUtf8(c.campo));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString::fromUtf8(c.descricao));
    }
}

TEST_F(AcertoProdutoTest, TheLookupOpenedFromTheWindowLoadsTheChosenProduct) {
    // Takes the place of the real lookup and answers with product 2. It has to exist before F4 is
    // pressed and stays until the end of the test.
    test::TelaSubstituta consulta(QStringLiteral("frmcons_produto_acerto"), 2, QStringLiteral("2"));
    auto j = abreAcerto();
    Driver d(j.get());
    // F4 acts on the field with the focus, so the product field gets it first.
    d.foca(QStringLiteral("edtproduto"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtproduto")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ARRUELA"));
}

TEST_F(AcertoProdutoTest, GravarFollowsTheScreensSaveRight) {
    // The check itself is in the shared fixture. It takes the screen's name and a way to open the
    // window, so it can do the opening itself.
    confereGravarSegueDireito(QStringLiteral("frmcad_produto_acerto"), [&] { return abreAcerto(); });
}

TEST_F(AcertoProdutoTest, AQuoteOrLikeSignsInASearchAreOnlyText) {
    auto j = abreAcerto();
    Driver d(j.get());
    // With barcodes and references off this is read as a product code. It must end as an unknown
    // product, not as a database error.
    escolhe(d, QStringLiteral("'"));
    EXPECT_EQ(test::textosMostrados(), QStringList{QStringLiteral("Produto não Informado ou Inexistente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
    j.reset();

    texto_retorno.clear();
    codigo_retorno = 0;
    auto c = abre(QStringLiteral("frmcons_produto_acerto"));
    Driver dc(c.get());
    const auto procura = [&](const QString& texto) {
        // The '*' key opens a search that also matches inside the description: "10%" is found in
        // the middle of CAIXA 10% D'AGUA.
        test::comJanelas([&] { QTest::keyClick(c->findChild<QTableView*>(QStringLiteral("dbconsulta")), '*'); },
                         {[texto](Driver& p) {
                             QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), texto);
                             p.tecla(Qt::Key_Return);
                         }});
        return test::linhasGrade(c.get());
    };
    EXPECT_EQ(procura(QStringLiteral("'")), QStringList{QStringLiteral("3|CAIXA 10% D'AGUA")});
    // "%" and "_" are searched as themselves.
    EXPECT_EQ(procura(QStringLiteral("10%")), QStringList{QStringLiteral("3|CAIXA 10% D'AGUA")});
    // As a wildcard "_" would match all four descriptions. None of them contains one, so the list
    // must be empty.
    EXPECT_EQ(procura(QStringLiteral("_")), QStringList());
    EXPECT_EQ(procura(QStringLiteral("'; DELETE")), QStringList());
    EXPECT_EQ(test::textosMostrados(), QStringList());
    // All four products are still there after the search text that looked like a statement.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO")), QStringList{"4"});
}

}  // namespace
}  // namespace zx
