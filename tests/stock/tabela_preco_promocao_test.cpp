// The promotion price tables: the period and item rules, the line import, the prices pushed
// into the products in one transaction (audited as product changes, hashed), kept when the
// user says no or deletes the table, and the printouts of the table as stored.

#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/grade_itens.h"
#include "registrations/cadastro_teste.h"
#include "stock/umov_tabela_preco_promocao.h"
#include "support/etiquetas_gravadas.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace zx::test {
namespace tabela_preco_promocao {

using estoque::Tfrmmov_tabela_preco_promocao;

// The form in which the message log holds a warning: its kind, then the text. The literals carry
// accents, hence fromUtf8.
QString atencao(const char* t) {
    return QStringLiteral("Atenção: ") + QString::fromUtf8(t);
}
QString confirmacao(const char* t) {
    return QStringLiteral("Confirmação: ") + QString::fromUtf8(t);
}
// After a save this question comes first and kEtiquetas second. The answers given to grava() must
// be in that order.
const char* const kPergunta = "Desejas Atualizar o Preço de Promoção dos Produtos ?";
const char* const kEtiquetas = "Desejas Imprimir as Etiquetas dos Produtos ?";

// Column positions in the grid's model. They must follow the order of the grid's columns, since
// cells are reached by index; the columns in between are not typed into here.
enum Coluna { Entrada = 0, Promocao = 5, Lucro = 6, Reajuste = 7 };

// Fixture for the promotion tables. A test opens a window with janela(), types the header with
// cabecalho(), adds rows with item() and saves with grava(); the outcome is then read from the
// message log and, by SQL, from the database. tabela() skips the window and stores a table
// directly.
class TabelaPrecoPromocaoTest : public CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        // The document number is a global, so it is cleared before and after each test to keep one
        // window's number from reaching the next test.
        numero_documento = 0;
        // Line 5 holds products 20..29; 11 and 12 stand alone; 13 has no cost.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA, PRECO_CUSTO, "
                "LINHA_PRODUTO, INATIVO) VALUES (1, 11, 'ARRUELA', 'UN', 10, 8, 0, '1')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA, PRECO_CUSTO, "
                "LINHA_PRODUTO, INATIVO) VALUES (1, 12, 'BROCA', 'UN', 20, 10, 0, '1')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA, PRECO_CUSTO, "
                "LINHA_PRODUTO, INATIVO) VALUES (1, 13, 'CHAVE', 'PC', 30, 0, 0, '1')");
        for (int p = 20; p < 30; ++p) {
            executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA, PRECO_CUSTO, "
                    "LINHA_PRODUTO, INATIVO) VALUES (1, " +
                    std::to_string(p) + ", 'LINHA " + std::to_string(p) + "', 'UN', " + std::to_string(p) +
                    ", 5, 5, '1')");
        }
        // The starting point of the tests: with these settings a product is keyed in by its code.
        executa("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum', "
                "NOME = 'LOJA', CNPJ_CPF = '12.345.678/0001-95' WHERE CADASTRO = 1");
        // The session data is loaded again because the company row has just changed underneath it.
        // Reading the messages also empties the log, so a test starts with none.
        carrega_dados_sessao();
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        CadastroTest::TearDown();
    }
    // The caller owns the window, which closes with the pointer. It is made the active window
    // because Qt gives keyboard focus to widgets of the active window, and the header checks hang
    // on focus moving.
    static std::unique_ptr<Tfrmmov_tabela_preco_promocao> janela() {
        auto j = std::make_unique<Tfrmmov_tabela_preco_promocao>();
        j->show();
        QApplication::setActiveWindow(j.get());
        return j;
    }
    // Writes the cell through the model with EditRole, as a grid editor does when it commits. With
    // no current cell row() is -1, and max() turns that into row 0. A failed ASSERT_TRUE leaves
    // this helper but not its caller, which goes on with its next step.
    static void celula(Tfrmmov_tabela_preco_promocao& j, int coluna, const QString& texto) {
        auto* g = j.tabela(0);
        const int linha = std::max(0, g->currentIndex().row());
        ASSERT_TRUE(g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole));
    }
    // The header typed, then the grid entered (which checks and posts it).
    static void cabecalho(Driver& d, Tfrmmov_tabela_preco_promocao& j, const QString& de, const QString& ate,
                          bool linha = false) {
        if (linha) {
            d.clica(QStringLiteral("cbimportar_produtos_mesma_linha"));
        }
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("QUEIMA"));
        d.digita(QStringLiteral("edtdata_inicial"), de);
        d.digita(QStringLiteral("edtdata_final"), ate);
        // Entering the grid is what triggers the header's check, so a refused period shows up here
        // as a message. processEvents() lets anything queued by the focus change run before the
        // caller reads the log.
        j.tabela(0)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // One item: the product typed in the entry column and a value in column `coluna`; posted.
    static bool item(Tfrmmov_tabela_preco_promocao& j, const QString& produto, int coluna, const QString& valor) {
        auto& itens = j.registro().detalhe(0);
        // A row whose post was refused is still being inserted. It is used again for the next
        // item, so a test can follow a refusal with another product without cancelling first.
        if (itens.state() != db::ClientDataSet::State::Insert) {
            j.grade(0).novaLinha();
        }
        // The product goes in first because it brings the cost and sale price from which the typed
        // value works out the other columns.
        celula(j, Entrada, produto);
        celula(j, coluna, valor);
        // A refusal reaches here as an exception and becomes false; its text stays in the message
        // log for the caller to check. The row is left open for correction or cancel().
        try {
            itens.post();
        } catch (...) {
            return false;
        }
        return true;
    }
    // "Gravar" with the answers to the questions after the save; the list's dialog left.
    QStringList grava(Driver& d, std::deque<bool> respostas) {
        // The answers are queued before F10 because the questions come up while the key is being
        // handled. The first answers the price question, the second the label question. The result
        // lists the windows opened meanwhile, so an empty list means the save went no further.
        messages().answers = std::move(respostas);
        return comJanelas([&] { d.tecla(Qt::Key_F10); });
    }
    // The promotion fields of products 11 and 12 as one string, fields split by '|' and products
    // by ';', such as "11|7.5|2026-03-01|2026-03-15;12|15|...". The fixed order lets two snapshots
    // be compared as text.
    QString promocoes() {
        return linhas(QStringLiteral("SELECT CADASTRO, PRECO_PROMOCAO, DATA_INICIAL_PRECO_PROMOCAO, "
                                     "DATA_FINAL_PRECO_PROMOCAO FROM CAD_PRODUTO WHERE CADASTRO IN (11, 12) "
                                     "ORDER BY 1"))
            .join(u';');
    }
    // A stored table over products 11 and 12.
    void tabela(int numero, double p11, double p12, const char* de, const char* ate) {
        // Plain SQL passes by the window's checks and does not move the number generator. A test
        // that needs the generator to agree with this number sets it itself. std::to_string writes
        // six decimals, enough for a price such as 8.3755.
        executa("INSERT INTO MOV_TABELA_PRECO_PROMOCAO (EMPRESA, NUMERO, EMISSAO, DESCRICAO, "
                "DATA_INICIAL_PRECO_PROMOCAO, DATA_FINAL_PRECO_PROMOCAO, IMPORTAR_PRODUTOS_MESMA_LINHA) VALUES (1, " +
                std::to_string(numero) + ", CURRENT_DATE, 'T', '" + de + "', '" + ate + "', '1')");
        executa("INSERT INTO MOV_IT_TABELA_PRECO_PROMOCAO (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, PRECO_PROMOCAO) "
                "VALUES (1, " + std::to_string(numero) + ", 1, 11, '11', " + std::to_string(p11) + ")");
        executa("INSERT INTO MOV_IT_TABELA_PRECO_PROMOCAO (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, PRECO_PROMOCAO) "
                "VALUES (1, " + std::to_string(numero) + ", 2, 12, '12', " + std::to_string(p12) + ")");
    }
    // The registered code of a screen, looked up by name, or an empty string when the name is not
    // there.
    QString telaDe(const char* nome) {
        return linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '%1'").arg(QLatin1String(nome)))
            .value(0);
    }
};

// Equal days are the edge that still passes; a last day one day earlier is refused. A missing date
// has its own message for each end, so the two are told apart.
TEST_F(TabelaPrecoPromocaoTest, ThePeriodMustNotEndBeforeItStarts) {
    const struct {
        const char* caso;
        const char* de;
        const char* ate;
        const char* mensagem;  // empty: the grid is reached
    } casos[] = {
        {"one day", "10/03/2026", "10/03/2026", ""},
        {"a week", "10/03/2026", "17/03/2026", ""},
        {"last day before the first", "10/03/2026", "09/03/2026",
         "Data Inicial do Preço de Promoção é Maior que a Data Final do Preço de Promoção. Verifique..."},
        {"no last day", "10/03/2026", "", "Data Final do Preço de Promoção não Informado ou Inválido. Verifique..."},
        {"no first day", "", "10/03/2026",
         "Data Inicial do Preço de Promoção não Informado ou Inválido. Verifique..."},
    };
    // Each case gets a new window, so a refused header does not carry over into the next one.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto j = janela();
        Driver d(j.get());
        cabecalho(d, *j, QString::fromLatin1(c.de), QString::fromLatin1(c.ate));
        if (*c.mensagem) {
            EXPECT_EQ(mensagens(), QStringList{atencao(c.mensagem)});
        } else {
            EXPECT_EQ(mensagens(), QStringList());
            // The absence of a message is not enough: an item must also post, which shows that the
            // grid was really reached.
            EXPECT_TRUE(item(*j, QStringLiteral("11"), Promocao, QStringLiteral("9")));
            EXPECT_EQ(j->registro().detalhe(0).recordCount(), 1);
        }
    }
}

TEST_F(TabelaPrecoPromocaoTest, AnItemIsKeyedInAsTheCompanyIdentifiesProducts) {
    // Product 12 gets a reference in capitals and product 11 a barcode of 13 digits, so each way
    // of keying in has something of its own to find.
    executa("UPDATE CAD_PRODUTO SET REFERENCIA = 'BR-2' WHERE CADASTRO = 12");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 11, 1, "
            "'0000000000789')");
    // With 'Simples', "789" is filled up with ten zeros to "0000000000789" and finds product 11;
    // "12" matches no barcode and is then tried as a code. With 'Grade' the text is taken as typed
    // and no code is tried, so "12" finds nothing. Setting '2' switches to the reference even
    // though the barcode type is 'Grade'.
    const struct {
        const char* caso;
        const char* empresa;
        const char* titulo;
        const char* digitado;
        int produto;           // 0: nothing found, no row stays
        const char* guardado;  // CODIGO_BARRA
    } casos[] = {
        {"code", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'", "Produto", "12", 12, "12"},
        {"simple barcode padded to 13", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'",
         "Código Barra", "789", 11, "0000000000789"},
        {"simple barcode falling back to the code", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'",
         "Código Barra", "12", 12, "12"},
        {"grade barcode as typed", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'", "Código Barra",
         "0000000000789", 11, "0000000000789"},
        {"under grade a code is no barcode", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'",
         "Código Barra", "12", 0, ""},
        {"reference in lower case", "USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Grade'", "Referência",
         "br-2", 12, "BR-2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        executa(std::string("UPDATE CAD_EMPRESA SET ") + c.empresa + " WHERE CADASTRO = 1");
        // The settings must be in the session before the window is made, since the title of the
        // entry column already depends on them.
        carrega_dados_sessao();
        auto j = janela();
        Driver d(j.get());
        EXPECT_EQ(j->tabela(0)->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(c.titulo));
        cabecalho(d, *j, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
        // The result is left unread because one case finds no product; the row count below tells
        // the cases apart.
        item(*j, QString::fromUtf8(c.digitado), Promocao, QStringLiteral("5"));
        auto& itens = j->registro().detalhe(0);
        if (c.produto == 0) {
            EXPECT_EQ(itens.recordCount(), 0);
        } else {
            ASSERT_EQ(itens.recordCount(), 1);
            itens.first();
            EXPECT_EQ(itens.fieldByName("PRODUTO").asInteger(), c.produto);
            EXPECT_EQ(itens.fieldByName("CODIGO_BARRA").asString(), QString::fromUtf8(c.guardado));
        }
        // This holds for the unknown code too: its row disappears without a message.
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(TabelaPrecoPromocaoTest, ItemsTakeTheirPricesAndRefuseRepeatsAndZero) {
    auto j = janela();
    Driver d(j.get());
    cabecalho(d, *j, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    auto& itens = j->registro().detalhe(0);
    // Cost 10, sale 20: each entry gives the other two.
    const struct {
        const char* caso;
        int coluna;
        const char* valor;
        const char* promocao, *lucro, *reajuste;
    } casos[] = {
        {"promotion", Promocao, "15", "15", "50", "-25"},
        {"profit", Lucro, "30", "13", "30", "-35"},
        {"change", Reajuste, "-10", "18", "80", "-10"},
        {"decimal point", Promocao, "12.5", "12.5", "25", "-37.5"},
    };
    // Price 15 is 50 % over cost 10 and 25 % under sale 20. Profit 30 gives 10 * 1.30 = 13, which
    // is 35 % under the sale price. Change -10 gives 20 * 0.90 = 18, which is 80 % over cost. The
    // fields are read before any post, so the row must work them out as the cell is written.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        j->grade(0).novaLinha();
        celula(*j, Entrada, QStringLiteral("12"));
        celula(*j, c.coluna, QString::fromLatin1(c.valor));
        EXPECT_EQ(itens.fieldByName("PRECO_PROMOCAO").asString(), QLatin1String(c.promocao));
        EXPECT_EQ(itens.fieldByName("PERCENTUAL_LUCRO").asString(), QLatin1String(c.lucro));
        EXPECT_EQ(itens.fieldByName("PERCENTUAL_REAJUSTE").asString(), QLatin1String(c.reajuste));
        // Dropping the row unposted lets the next case use product 12 again without being refused
        // as a repeat.
        itens.cancel();
    }
    EXPECT_EQ(mensagens(), QStringList());

    ASSERT_TRUE(item(*j, QStringLiteral("12"), Promocao, QStringLiteral("15")));
    // The repeat is refused when the row is posted, and the message names the product by its
    // description. The refused row does not add to the count.
    EXPECT_FALSE(item(*j, QStringLiteral("12"), Promocao, QStringLiteral("14")));
    EXPECT_EQ(mensagens(), QStringList{atencao("O Produto BROCA já se Encontra Lançado. Verifique...")});
    EXPECT_EQ(itens.recordCount(), 1);

    // No cost: "% Lucro" gives 0, and a price of 0 is no promotion.
    EXPECT_FALSE(item(*j, QStringLiteral("13"), Lucro, QStringLiteral("30")));
    EXPECT_EQ(itens.fieldByName("PRECO_PROMOCAO").asFloat(), 0.0);
    EXPECT_EQ(mensagens(),
              QStringList{atencao("Preço de Promoção do Produto não Informado ou Inválido. Verifique...")});
    // A refusal does not lose the row: giving it a real price is enough for the same row to post,
    // which makes two.
    celula(*j, Promocao, QStringLiteral("25"));
    itens.post();
    EXPECT_EQ(itens.recordCount(), 2);

    // A code that names no product leaves no row.
    item(*j, QStringLiteral("999"), Promocao, QStringLiteral("5"));
    EXPECT_EQ(itens.recordCount(), 2);
}

TEST_F(TabelaPrecoPromocaoTest, AnItemBringsInItsWholeLineAtTheTypedPrice) {
    auto j = janela();
    Driver d(j.get());
    cabecalho(d, *j, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), true);
    auto& itens = j->registro().detalhe(0);
    // Line 0: nothing more.
    ASSERT_TRUE(item(*j, QStringLiteral("11"), Promocao, QStringLiteral("7")));
    EXPECT_EQ(itens.recordCount(), 1);
    // Product 24 typed first with its own price keeps its row.
    ASSERT_TRUE(item(*j, QStringLiteral("24"), Promocao, QStringLiteral("3")));
    EXPECT_EQ(itens.recordCount(), 11);
    // Product 22 came in with the line, so typing it by hand is a repeat. The refused row is
    // cancelled before the loop, which would otherwise start with a row still being inserted.
    ASSERT_TRUE(item(*j, QStringLiteral("22"), Promocao, QStringLiteral("4")) == false);
    mensagens();
    itens.cancel();
    QStringList precos;
    for (itens.first(); !itens.eof(); itens.next()) {
        precos << QStringLiteral("%1=%2").arg(itens.fieldByName("PRODUTO").asInteger()).arg(
                      itens.fieldByName("PRECO_PROMOCAO").asString());
    }
    // The imported rows follow the typed one in code order, skip 24, which is already there, and
    // take its price of 3 instead of prices of their own.
    EXPECT_EQ(precos, (QStringList{"11=7", "24=3", "20=3", "21=3", "22=3", "23=3", "25=3", "26=3", "27=3", "28=3",
                                   "29=3"}));
}

TEST_F(TabelaPrecoPromocaoTest, ThePushIsAskedForAuditedAndHashed) {
    auto j = janela();
    Driver d(j.get());
    cabecalho(d, *j, QStringLiteral("01/03/2026"), QStringLiteral("15/03/2026"));
    ASSERT_TRUE(item(*j, QStringLiteral("11"), Promocao, QStringLiteral("7.5")));
    ASSERT_TRUE(item(*j, QStringLiteral("12"), Promocao, QStringLiteral("15")));
    // Taken before the save, so that "Não" can be checked against what the products really held.
    const QString antes = promocoes();
    // "Não": the table is stored, the products keep what they had.
    EXPECT_EQ(grava(d, {false}), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(mensagens(), (QStringList{confirmacao(kPergunta), confirmacao(kEtiquetas)}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DESCRICAO FROM MOV_TABELA_PRECO_PROMOCAO")),
              QStringList{QStringLiteral("1|QUEIMA")});
    // Product 11 costs 8 and sells at 10: a price of 7.5 gives (7.5 - 8) / 8 = -6.25 % profit and
    // a change of -25 %. A promotion below cost is therefore stored like any other.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, PRECO_CUSTO, PRECO_VENDA, PRECO_PROMOCAO, PERCENTUAL_LUCRO, "
                                    "PERCENTUAL_REAJUSTE FROM MOV_IT_TABELA_PRECO_PROMOCAO ORDER BY SEQ")),
              (QStringList{QStringLiteral("11|8|10|7.5|-6.25|-25"), QStringLiteral("12|10|20|15|50|-25")}));
    EXPECT_EQ(promocoes(), antes);

    // Opened again, changed and saved with "Sim".
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("QUEIMA DOIS"));
    // Emptied just before the save, so the rows counted below come from this push and not from
    // earlier steps.
    historico().execute("DELETE FROM HISTORICO_SISTEMA");
    EXPECT_EQ(grava(d, {true, false}), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(promocoes(), QStringLiteral("11|7.5|2026-03-01|2026-03-15;12|15|2026-03-01|2026-03-15"));
    const QString produto = telaDe("frmcad_produto");
    // One row per product, both under the product registration's screen code and not under that of
    // the promotion window.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, TELA_SISTEMA FROM HISTORICO_SISTEMA "
                                             "WHERE NOME_TABELA = 'CAD_PRODUTO' ORDER BY NUMERO")),
              (QStringList{QStringLiteral("CAD_PRODUTO|") + produto, QStringLiteral("CAD_PRODUTO|") + produto}));
    // SetUp() inserts the products without naming HASH_MD5; after the push both must have a value.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO WHERE CADASTRO IN (11, 12) "
                                    "AND HASH_MD5 IS NOT NULL")),
              QStringList{QStringLiteral("2")});

    // Deleting the table leaves the products' promotion.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    // The one answer confirms the deletion. Items and header must both be gone afterwards, while
    // the products keep the price and period already pushed.
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    mensagens();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_TABELA_PRECO_PROMOCAO")), QStringList{"0"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_TABELA_PRECO_PROMOCAO")), QStringList{"0"});
    EXPECT_EQ(promocoes(), QStringLiteral("11|7.5|2026-03-01|2026-03-15;12|15|2026-03-01|2026-03-15"));
}

// A stored table whose values have more decimals than the grid shows: a cell whose editor is
// opened and left as it was keeps its value, and the values the row works out from it stay too;
// a price typed is kept at two decimals.
TEST_F(TabelaPrecoPromocaoTest, CellsLeftAsTheyWereKeepTheStoredValues) {
    tabela(4, 8.3755, 8.3755, "2026-04-01", "2026-04-30");
    // These figures fit product 11: (8.3755 - 8) / 8 = 4.69375 % and 8.3755 / 10 - 1 = -16.245 %.
    // The row of product 12 gets the same ones as a mark, to show later that typing a price
    // replaced them.
    executa("UPDATE MOV_IT_TABELA_PRECO_PROMOCAO SET PERCENTUAL_LUCRO = 4.69375, PERCENTUAL_REAJUSTE = -16.245");
    // Brings the generator level with the table that was stored by hand.
    executa("SET GENERATOR MOV_TABELA_PRECO_PROMOCAO_001 TO 4");
    auto j = janela();
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("4"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    auto* modelo = j->tabela(0)->model();
    const struct {
        const char* caso;
        int linha;
        int coluna;
        const char* digitado;  // none: the editor's own text given back
    } passos[] = {
        {"promotion left", 0, Promocao, nullptr},
        {"profit left", 0, Lucro, nullptr},
        {"change left", 0, Reajuste, nullptr},
        {"promotion typed", 1, Promocao, "9,1234"},
    };
    // A step without text hands the cell its own EditRole data, as an editor opened and closed
    // does. The price comes first because a rewritten price would also change both percentages.
    // The last step types a decimal comma and four decimals in the other row.
    for (const auto& p : passos) {
        SCOPED_TRACE(p.caso);
        const QModelIndex celula = modelo->index(p.linha, p.coluna);
        ASSERT_TRUE(modelo->setData(
            celula, p.digitado ? QVariant(QString::fromLatin1(p.digitado)) : modelo->data(celula, Qt::EditRole),
            Qt::EditRole));
    }
    // Both questions are answered "Não": what counts here is the stored rows, not the push or the
    // labels.
    EXPECT_EQ(grava(d, {false, false}), QStringList{QStringLiteral("frmDestino")});
    mensagens();
    // Read as doubles, so the comparison is made on the stored value and not on a formatted text.
    db::Statement st(banco(), "SELECT PRECO_PROMOCAO, PERCENTUAL_LUCRO, PERCENTUAL_REAJUSTE FROM "
                              "MOV_IT_TABELA_PRECO_PROMOCAO WHERE NUMERO = 4 ORDER BY SEQ");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_DOUBLE_EQ(st.field(0).asDouble(), 8.3755);
    EXPECT_DOUBLE_EQ(st.field(1).asDouble(), 4.69375);
    EXPECT_DOUBLE_EQ(st.field(2).asDouble(), -16.245);
    ASSERT_TRUE(st.next());
    // "9,1234" is cut to 9.12 on entry, and the typed price makes the row work out both
    // percentages again.
    EXPECT_DOUBLE_EQ(st.field(0).asDouble(), 9.12);
    EXPECT_NE(st.field(1).asDouble(), 4.69375);
    EXPECT_NE(st.field(2).asDouble(), -16.245);
}

TEST_F(TabelaPrecoPromocaoTest, TheLastTablePushedWins) {
    tabela(5, 6, 16, "2026-04-01", "2026-04-30");
    tabela(6, 5, 14, "2026-05-01", "2026-05-02");
    auto j = janela();
    ASSERT_TRUE(j->atualiza_produtos(6));
    // Table 5 has the lower number and the earlier period, yet it replaces what table 6 wrote. A
    // push overwrites price and both dates without comparing them, so the order of the calls
    // decides. Called directly, it asks nothing.
    ASSERT_TRUE(j->atualiza_produtos(5));
    EXPECT_EQ(promocoes(), QStringLiteral("11|6|2026-04-01|2026-04-30;12|16|2026-04-01|2026-04-30"));
    ASSERT_TRUE(j->atualiza_produtos(6));
    EXPECT_EQ(promocoes(), QStringLiteral("11|5|2026-05-01|2026-05-02;12|14|2026-05-01|2026-05-02"));
}

// One product the database refuses: no product changes, and that product is named.
TEST_F(TabelaPrecoPromocaoTest, AFailingProductRollsTheWholePushBack) {
    executa("CREATE EXCEPTION E_PROMOCAO_TESTE 'recusado'");
    // The trigger stops product 12 at price 16 and lets product 11 through. Product 11 must still
    // end unchanged, because both updates belong to one transaction.
    executa("CREATE TRIGGER T_PROMOCAO_TESTE FOR CAD_PRODUTO BEFORE UPDATE AS BEGIN "
            "IF (NEW.CADASTRO = 12 AND NEW.PRECO_PROMOCAO = 16) THEN EXCEPTION E_PROMOCAO_TESTE; END");
    const QString antes = promocoes();
    auto j = janela();
    Driver d(j.get());
    cabecalho(d, *j, QStringLiteral("01/04/2026"), QStringLiteral("30/04/2026"));
    ASSERT_TRUE(item(*j, QStringLiteral("11"), Promocao, QStringLiteral("6")));
    ASSERT_TRUE(item(*j, QStringLiteral("12"), Promocao, QStringLiteral("16")));
    historico().execute("DELETE FROM HISTORICO_SISTEMA");
    // A failed push does not end the save: the label question still takes its answer and the
    // list's dialog opens.
    EXPECT_EQ(grava(d, {true, false}), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(promocoes(), antes);
    const QStringList m = mensagens();
    // Exactly one message may name the refused product, written as code and description.
    EXPECT_TRUE(m.filter(QStringLiteral("12 - BROCA")).size() == 1) << m.join(u'\n').toStdString();
    // The audit rows must go with the rollback, or the history would tell of price changes that
    // did not happen.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'CAD_PRODUTO'")),
              QStringList{"0"});
    // The table itself stays stored, to be pushed again once the product is fixed.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_TABELA_PRECO_PROMOCAO")), QStringList{"2"});
    // With the obstacle gone, the same stored table is pushed by its number, 1, without being
    // typed or saved again.
    executa("DROP TRIGGER T_PROMOCAO_TESTE");
    ASSERT_TRUE(j->atualiza_produtos(1));
    EXPECT_EQ(promocoes(), QStringLiteral("11|6|2026-04-01|2026-04-30;12|16|2026-04-01|2026-04-30"));
}

// A refused save keeps the table in the window and goes on to no printout.
TEST_F(TabelaPrecoPromocaoTest, AFailedSaveKeepsTheTable) {
    executa("CREATE EXCEPTION E_PROMOCAO_TESTE 'recusado'");
    // The trigger refuses the second item, so the header must be undone too: no table may be left
    // stored with part of its items.
    executa("CREATE TRIGGER T_PROMOCAO_TESTE FOR MOV_IT_TABELA_PRECO_PROMOCAO BEFORE INSERT AS BEGIN "
            "IF (NEW.PRODUTO = 12) THEN EXCEPTION E_PROMOCAO_TESTE; END");
    auto j = janela();
    Driver d(j.get());
    cabecalho(d, *j, QStringLiteral("01/03/2026"), QStringLiteral("15/03/2026"));
    ASSERT_TRUE(item(*j, QStringLiteral("11"), Promocao, QStringLiteral("7")));
    ASSERT_TRUE(item(*j, QStringLiteral("12"), Promocao, QStringLiteral("15")));
    // Both answers are queued but no question may use them, and no window opens.
    EXPECT_EQ(grava(d, {true, true}), QStringList());
    const QStringList m = mensagens();
    EXPECT_FALSE(m.contains(confirmacao(kPergunta)));
    EXPECT_FALSE(m.contains(confirmacao(kEtiquetas)));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_TABELA_PRECO_PROMOCAO")), QStringList{"0"});
    // Both rows and the typed description are still in the window, so the user can correct and
    // save again.
    EXPECT_EQ(j->registro().detalhe(0).recordCount(), 2);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("QUEIMA"));
}

// Another workstation stored the number shown: the labels and the list follow the table stored.
TEST_F(TabelaPrecoPromocaoTest, ThePrintoutsFollowTheNumberStored) {
    // Made before anything is printed, so that it is in place to record the label calls.
    EtiquetasGravadas gravadas;
    // Two labels to a row; the three items below therefore fill one row and start another.
    executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, PORTA_COMUNICACAO, "
            "INATIVO) VALUES (1, 1, 'GONDOLA', 2, '/dev/lp0', '1')");
    executa("SET GENERATOR MOV_TABELA_PRECO_PROMOCAO_001 TO 6");
    auto j = janela();
    Driver d(j.get());
    // The generator stands at 6, so a new window shows 7.
    ASSERT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));
    // Number 7 is now taken while the window still shows it, and the save has to move on to 8. The
    // stored table 7 prices the same products at 1 and 2, so labels printed from the number shown
    // would carry the wrong prices.
    executa("SET GENERATOR MOV_TABELA_PRECO_PROMOCAO_001 TO 7");
    tabela(7, 1, 2, "2026-01-01", "2026-01-02");
    cabecalho(d, *j, QStringLiteral("01/03/2026"), QStringLiteral("15/03/2026"));
    ASSERT_TRUE(item(*j, QStringLiteral("11"), Promocao, QStringLiteral("7")));
    ASSERT_TRUE(item(*j, QStringLiteral("12"), Promocao, QStringLiteral("15")));
    ASSERT_TRUE(item(*j, QStringLiteral("13"), Promocao, QStringLiteral("25")));
    EXPECT_EQ(grava(d, {false, true}), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_TABELA_PRECO_PROMOCAO WHERE DESCRICAO = 'QUEIMA'")),
              QStringList{"8"});
    // The call that closes a row of labels; it carries no product.
    const QString fecha = QStringLiteral("|12.345.678/0001-95|GONDOLA|/dev/lp0|0|0||||||0.00|1||0.00");
    // The product code fills both places marked %2. Name and price go in with a single arg() call,
    // so a '%' in the name would not be taken for a place marker.
    const auto rotulo = [](int coluna, int produto, const char* nome, const char* preco) {
        return QStringLiteral("LOJA|12.345.678/0001-95|GONDOLA|/dev/lp0|%1|%2|%2|%3||||%4|0||0.00")
            .arg(coluna)
            .arg(produto)
            .arg(QLatin1String(nome), QLatin1String(preco));
    };
    // Products 11 and 12 take columns 1 and 2 and the row is closed. Product 13 starts again in
    // column 1, and its half-filled row is closed as well.
    EXPECT_EQ(gravadas.chamadas(), (QStringList{rotulo(1, 11, "ARRUELA", "7.00"), rotulo(2, 12, "BROCA", "15.00"),
                                                fecha, rotulo(1, 13, "CHAVE", "25.00"), fecha}));
}

// Leaving with a new table typed or a stored one changed asks, each in its own words; "Não"
// keeps the window and what was typed, "Sim" leaves it and stores nothing.
TEST_F(TabelaPrecoPromocaoTest, LeavingAsksAboutANewTableAndAboutChanges) {
    const QString inclusao = confirmacao(
        "O Sistema Detectou que a Tabela de Preço de Promoção não foi Salvo.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    const QString alteracao = confirmacao(
        "O Sistema Detectou que os Dados da Tabela de Preço de Promoção foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    auto j = janela();
    Driver d(j.get());
    cabecalho(d, *j, QStringLiteral("01/03/2026"), QStringLiteral("15/03/2026"));
    ASSERT_TRUE(item(*j, QStringLiteral("11"), Promocao, QStringLiteral("7")));
    // "Não" comes first so that the same window can be asked again: the second Escape must bring
    // the same question, and "Sim" then closes it.
    messages().answers = {false};
    d.tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{inclusao});
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->registro().detalhe(0).recordCount(), 1);
    messages().answers = {true};
    d.tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{inclusao});
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_TABELA_PRECO_PROMOCAO")), QStringList{"0"});

    // From here on a stored table is opened twice, once left untouched and once changed, since the
    // question depends on what was done to it.
    tabela(4, 6, 16, "2026-04-01", "2026-04-30");
    executa("SET GENERATOR MOV_TABELA_PRECO_PROMOCAO_001 TO 4");
    auto k = janela();
    Driver dk(k.get());
    dk.digita(QStringLiteral("edtnumero"), QStringLiteral("4"));
    dk.foca(QStringLiteral("edtdescricao"));
    dk.tecla(Qt::Key_Escape);  // opened, untouched: nothing to ask
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_FALSE(k->isVisible());
    auto m = janela();
    Driver da(m.get());
    da.digita(QStringLiteral("edtnumero"), QStringLiteral("4"));
    da.foca(QStringLiteral("edtdescricao"));
    da.clica(QStringLiteral("btnalterar"));
    da.digita(QStringLiteral("edtdescricao"), QStringLiteral("OUTRA"));
    // Moving to another field ends the edit of the description before Escape is pressed.
    da.foca(QStringLiteral("edtdata_inicial"));
    messages().answers = {false};
    da.tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{alteracao});
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(da.texto(QStringLiteral("edtdescricao")), QStringLiteral("OUTRA"));
    messages().answers = {true};
    da.tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{alteracao});
    EXPECT_FALSE(m->isVisible());
    // The stored description is still the one from tabela(), so "OUTRA" did not reach the
    // database.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM MOV_TABELA_PRECO_PROMOCAO")), QStringList{"T"});
}

// F4 in the entry column looks the product up by the item's description and keys the item in
// with the code chosen; F3 there opens the product registration with no product chosen. The
// window's title is in force again after each.
TEST_F(TabelaPrecoPromocaoTest, F4LooksTheProductUpAndF3OpensItsRegistration) {
    auto j = janela();
    Driver d(j.get());
    cabecalho(d, *j, QStringLiteral("01/03/2026"), QStringLiteral("15/03/2026"));
    auto& itens = j->registro().detalhe(0);
    ASSERT_TRUE(item(*j, QStringLiteral("11"), Promocao, QStringLiteral("7")));
    // Makes the posted item the current row, so that F4 works on an existing item and not on a new
    // one.
    itens.first();
    {
        // Takes the place of the product search for this block, answers with product 12, and
        // records how often it was opened and with what text.
        TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 12);
        j->tabela(0)->setCurrentIndex(j->tabela(0)->model()->index(0, Entrada));
        QTest::keyClick(j->tabela(0), Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("ARRUELA"));
    }
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    // The whole row must follow the new code: description and sale price are those of product 12,
    // not what was left from product 11.
    EXPECT_EQ(itens.fieldByName("PRODUTO").asInteger(), 12);
    EXPECT_EQ(itens.fieldByName("DESCRICAO_PRODUTO").asString(), QStringLiteral("BROCA"));
    EXPECT_DOUBLE_EQ(itens.fieldByName("PRECO_VENDA").asFloat(), 20.0);
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_produto"));
        // Set to a product on purpose: the 0 found afterwards shows that F3 cleared the choice, so
        // the registration does not open on an old one.
        produto_selecionado = 11;
        QTest::keyClick(j->tabela(0), Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(produto_selecionado, 0);
    }
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_EQ(mensagens(), QStringList());
    // The item typed is not saved, so closing asks for confirmation; the queued answer lets the
    // window go.
    messages().answers = {true};
    j->reject();
}

}  // namespace tabela_preco_promocao
}  // namespace zx::test
