// Promotions: the item-grid registration with two lists, its numbers and record states, the
// products typed into the lists, saving, deleting, printing only what is stored, the leaflet
// from the report library (previewed, and mailed as a PDF to an SMTP sink), and the lookup.

#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/net/conta_email_teste.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "printing/umov_email.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace zx {
namespace {

using test::Driver;
using Estado = db::ClientDataSet::State;

// Runs the promotion window against a database filled by the fixture, typing into its header and
// its two item grids and reading the stored tables back. PromocaoTest keeps the open window in j_,
// and its grid helpers reach the lists through that pointer, so abrePromocao() has to come before
// them. Rows written by promocaoGravada() stand for promotions already stored or saved by another
// workstation. Answers are queued before the click that asks, and test::mensagens() empties the
// list of messages it returns. FolhetoPromocaoTest adds the folders and the settings file that the
// leaflet tests work with.
constexpr std::size_t kPrincipais = 0;
// Both constants are positions used alike for the window's grades, tables and item data sets, so
// they must match the order in which the window holds its lists.
constexpr std::size_t kSecundarios = 1;

// Compared whole wherever a promotion may be printed. Its absence after a refused save matters as
// much as its presence after a good one.
const QString kImprimir = QStringLiteral("Confirmação: Desejas Imprimir o Relatório da Promoção ?");

// Holds the window under test and the shortcuts to its lists. Helpers take a list's position as
// their first argument, so one function serves both the main and the secondary list.
class PromocaoTest : public test::CadastroTest {
protected:
    // Three products with distinct figures, so that a wrong column shows up in the comparison:
    // product 1 has 40 in stock with 5 committed, product 2 has nothing committed, and product 3
    // is inactive.
    void SetUp() override {
        test::CadastroTest::SetUp();
        // The leaflet test looks for this company name in the PDF.
        executa("UPDATE CAD_EMPRESA SET NOME = 'MERCADO BOM PRECO LTDA' WHERE CADASTRO = 1");
        produtoBase(1, "ARROZ TIPO 1 5KG", "1", 40, 5, 24.90, 21.50);
        produtoBase(2, "FEIJAO CARIOCA 1KG", "1", 12, 0, 8.75, 7.99);
        produtoBase(3, "OLEO DE SOJA 900ML", "2", 3, 0, 6.50, 5.90);
    }
    // Stores a product of company 1 through bound parameters, which spares the decimals and texts
    // any formatting. For inativo, "1" is an active product and "2" an inactive one.
    void produtoBase(int codigo, const char* descricao, const char* inativo, double estoque, double empenhado,
                     double venda, double promocao) {
        db::Statement st(banco(), "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, ESTOQUE, "
                                  "ESTOQUE_EMPENHADO, PRECO_VENDA, PRECO_PROMOCAO) VALUES (1, :C, :D, 'UN', :I, :E, "
                                  ":EMP, :V, :P)");
        st.param("C") = codigo;
        st.param("D") = QString::fromUtf8(descricao);
        st.param("I") = QString::fromLatin1(inativo);
        st.param("E") = estoque;
        st.param("EMP") = empenhado;
        st.param("V") = venda;
        st.param("P") = promocao;
        st.execute();
    }
    // Stores a promotion straight into the tables, bypassing the window. It does not advance the
    // generator, so a number used here may lie below or above what the window offers next. Main
    // items get the value 19.9, and secondary ones have none.
    void promocaoGravada(int numero, const char* descricao, std::initializer_list<int> principais = {},
                         std::initializer_list<int> secundarios = {}) {
        // In these switches '2' is ticked and '1' is not: the sale price is used instead of the
        // promotion price, and validity by date, validity by stock and the stock column are all
        // on.
        executa("INSERT INTO MOV_PROMOCAO (EMPRESA, NUMERO, DESCRICAO, TITULO, USA_PRECO_PROMOCAO, VALIDADE_DATA, "
                "VALIDADE_INICIO, VALIDADE_FIM, VALIDADE_ESTOQUE, LISTAR_ESTOQUE, OBSERVACAO) VALUES (1, " +
                std::to_string(numero) + ", '" + descricao +
                "', 'SUPER OFERTAS', '1', '2', '2026-12-01', '2026-12-24', '2', '2', 'IMAGENS ILUSTRATIVAS')");
        int seq = 0;
        // The increment comes before the value is used, so sequences start at 1: {1, 2} gives
        // products 1 and 2 the sequences 1 and 2.
        for (int p : principais) {
            executa("INSERT INTO MOV_IT_PROMOCAO_PRINCIPAIS (EMPRESA, NUMERO, SEQ, PRODUTO, VALOR_PROMOCAO) VALUES (1, " +
                    std::to_string(numero) + ", " + std::to_string(++seq) + ", " + std::to_string(p) + ", 19.9)");
        }
        // Each list counts its own sequence, so the secondary items start from 1 again.
        seq = 0;
        for (int p : secundarios) {
            executa("INSERT INTO MOV_IT_PROMOCAO_SECUNDARIOS (EMPRESA, NUMERO, SEQ, PRODUTO) VALUES (1, " +
                    std::to_string(numero) + ", " + std::to_string(++seq) + ", " + std::to_string(p) + ")");
        }
    }
    // The cast is unchecked. It holds because abrePromocao() is what fills j_, and it must not be
    // used before that or after j_ is reset.
    forms::JanelaCadastroItens* janela() { return static_cast<forms::JanelaCadastroItens*>(j_.get()); }
    // Opens the window and returns a Driver for it. The generator holds the last number handed
    // out, so 14 makes the window offer 15; a negative argument leaves the generator alone.
    Driver abrePromocao(int gerador = -1) {
        // Set before the window is built, because the number on offer is already on screen when it
        // opens.
        if (gerador >= 0) {
            executa("SET GENERATOR MOV_PROMOCAO_001 TO " + std::to_string(gerador));
        }
        // A window already held is destroyed only after the new one has been built, and a Driver
        // made for the old one must then no longer be used.
        j_ = abre(QStringLiteral("frmmov_emissao_promocao"));
        return Driver(j_.get());
    }
    // The reference belongs to the open window, so it is good only as long as j_ keeps that
    // window.
    ui::ModeloGrade& modelo(std::size_t l) { return janela()->grade(l).modelo(); }
    // Writes a cell of the list's current row through the model, the way a cell editor commits its
    // text. That sets off the product look-up without an editor being opened. A failed assertion
    // leaves this helper only; the calling test goes on.
    void celula(std::size_t l, const char* campo, const QString& texto) {
        auto& m = modelo(l);
        ASSERT_TRUE(m.setData(m.index(m.linhaAtual(), m.colunaDoCampo(campo)), texto, Qt::EditRole));
    }
    // The key goes to the table itself, so the window's own Enter handling decides between the
    // next cell, a new row and the next list.
    void enter(std::size_t l) { QTest::keyClick(janela()->tabela(l), Qt::Key_Return); }
    // A product typed into a list (and its promotional value in the main one), then Enter on.
    void item(std::size_t l, const QString& produto, const QString& valor = {}) {
        celula(l, "PRODUTO", produto);
        enter(l);
        // Secondary items have no promotional value, so their row is finished by the first Enter.
        if (l == kPrincipais) {
            celula(l, "VALOR_PROMOCAO", valor);
            enter(l);
        }
    }
    // Reads a column as it is displayed, from the first row to the last. Numbers therefore come
    // with a decimal comma, such as "40,00", unlike the values read from the tables.
    QStringList valores(std::size_t l, const char* campo) {
        QStringList r;
        auto& m = modelo(l);
        for (int i = 0; i < m.rowCount(); ++i) {
            r << m.data(m.index(i, m.colunaDoCampo(campo)), Qt::DisplayRole).toString();
        }
        return r;
    }
    // Puts both item tables into one list, main items (P) before secondary ones (S), then by
    // number and sequence. The secondary table contributes NULL in the value column, which appears
    // as "<null>" in the expected rows.
    QStringList itensGravados() {
        return linhas(QStringLiteral("SELECT 'P', NUMERO, SEQ, PRODUTO, VALOR_PROMOCAO FROM MOV_IT_PROMOCAO_PRINCIPAIS "
                                     "UNION ALL SELECT 'S', NUMERO, SEQ, PRODUTO, NULL FROM MOV_IT_PROMOCAO_SECUNDARIOS "
                                     "ORDER BY 1, 2, 3"));
    }
    // Owns the window; a Driver is built from its raw pointer and does not keep it alive.
    std::unique_ptr<QDialog> j_;
};

// Follows a new promotion from the first look at the window to the cleared screen after the save,
// including a number that changes in between.
TEST_F(PromocaoTest, ANewPromotionsListsAreSavedUnderTheNumberTheHeaderTakes) {
    Driver d = abrePromocao(14);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("15"));
    // A new promotion starts with these switches ticked, and "2" is the text of a ticked box.
    for (const char* caixa : {"cbusa_preco_promocao", "cbvalidade_data", "cbvalidade_estoque", "cblistar_estoque"}) {
        EXPECT_EQ(d.texto(QLatin1String(caixa)), QStringLiteral("2")) << caixa;
    }
    // A blank description keeps the lists from taking rows.
    d.foca(QStringLiteral("dbpromocao_principais"));
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Atenção Exclusão: Descrição não informado. Preencha o campo para poder salvar o registro...")});
    // The refusal also sends the focus back to the field that has to be filled.
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));

    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("natal"));
    d.foca(QStringLiteral("dbpromocao_principais"));
    EXPECT_EQ(janela()->dataSet().state(), Estado::Browse);  // the header is posted
    // One value is typed with a comma and the next with a point. Both must be read as decimals and
    // are stored as 19.9 and 6.99.
    item(kPrincipais, QStringLiteral("1"), QStringLiteral("19,90"));
    item(kPrincipais, QStringLiteral("2"), QStringLiteral("6.99"));
    // Enter on the blank last row moves on to the secondary list.
    enter(kPrincipais);
    EXPECT_EQ(d.focado(), QStringLiteral("dbpromocao_secundarios"));
    item(kSecundarios, QStringLiteral("2"));
    // Another workstation takes the number shown meanwhile.
    linhas(QStringLiteral("SELECT GEN_ID(MOV_PROMOCAO_001, 1) FROM RDB$DATABASE"));
    test::messages().answers = {false};  // not printed
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList{kImprimir});
    // The window showed 15 without reserving it. The other workstation took 15, so the save draws
    // 16.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DESCRICAO, USA_PRECO_PROMOCAO, LISTAR_ESTOQUE FROM MOV_PROMOCAO")),
              QStringList{QStringLiteral("16|NATAL|2|2")});
    // The items were typed while the header still showed 15, yet they must carry 16, or they would
    // belong to no stored promotion.
    EXPECT_EQ(itensGravados(), (QStringList{"P|16|1|1|19.9", "P|16|2|2|6.99", "S|16|1|2|<null>"}));
    // One history entry covers the whole save; the items add none of their own.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|MOV_PROMOCAO")});
    // Cleared after the save, on the generator's next number.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("17"));
    // Clearing has to empty the lists as well, or the next promotion would start with these items.
    EXPECT_EQ(janela()->itens(kPrincipais).recordCount(), 0);
}

// The generator stands at 14. Typing 20 goes beyond it and is replaced by 15, while 7 lies below
// it, is free, and is kept.
TEST_F(PromocaoTest, AFreeNumberBelowTheGeneratorIsKeptAndOneAboveGivesWay) {
    promocaoGravada(3, "PASCOA", {1});
    Driver d = abrePromocao(14);
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("20"));
    // The typed number is judged when the field is left, so the focus moves away before it is
    // read.
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("15"));
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("7"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("dia das maes"));
    d.foca(QStringLiteral("dbpromocao_principais"));
    item(kPrincipais, QStringLiteral("1"), QStringLiteral("20"));
    test::messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList{kImprimir});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DESCRICAO FROM MOV_PROMOCAO ORDER BY NUMERO")),
              (QStringList{"3|PASCOA", "7|DIA DAS MAES"}));
    // GEN_ID with a step of 0 reads the generator without moving it. Saving under the typed 7 must
    // not use up a number.
    EXPECT_EQ(linhas(QStringLiteral("SELECT GEN_ID(MOV_PROMOCAO_001, 0) FROM RDB$DATABASE")), QStringList{"14"});

    // An existing number shows read-only; previous and next walk the stored promotions.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("3"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("PASCOA"));
    // Being able to alter but not to save is how the read-only state shows on the buttons.
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    d.clica(QStringLiteral("btnProximo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("7"));
    // 7 is the last stored promotion, so a further step stays there instead of offering an empty
    // one.
    d.clica(QStringLiteral("btnProximo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("7"));
}

// "<" and ">" take no focus, and F7/F8 leave it where it is: the description still being typed
// counts as a change, so walking asks, "Não" stays with the typed text and "Sim" walks.
TEST_F(PromocaoTest, WalkingAwayFromADescriptionStillBeingTypedAsksFirst) {
    // Promotion 5 has a neighbour on each side, so a step in either direction has somewhere to go.
    promocaoGravada(3, "PASCOA");
    promocaoGravada(5, "VERAO");
    promocaoGravada(7, "NATAL");
    struct Caso {
        const char* como;
        std::function<void(Driver&)> anda;
        const char* destino;
        const char* descricao;
    };
    const Caso casos[] = {
        {">", [](Driver& d) { d.clica(QStringLiteral("btnProximo")); }, "7", "NATAL"},
        {"<", [](Driver& d) { d.clica(QStringLiteral("btnAnterior")); }, "3", "PASCOA"},
        {"F8", [](Driver& d) { d.tecla(Qt::Key_F8); }, "7", "NATAL"},
        {"F7", [](Driver& d) { d.tecla(Qt::Key_F7); }, "3", "PASCOA"},
    };
    Driver d = abrePromocao(14);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        // The round before ended on a neighbour, so the window is cleared before 5 is loaded
        // again.
        d.clica(QStringLiteral("btnlimpar"));
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
        d.foca(QStringLiteral("edtdescricao"));
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("verao mudado"));
        // Drops whatever loading and altering may have said, so that the count below covers the
        // walk alone.
        test::mensagens();
        // "Não" first: the promotion, the typed text and the focus must all stay as they were.
        test::messages().answers = {false};
        c.anda(d);
        const QStringList perguntas = test::mensagens();
        ASSERT_EQ(perguntas.size(), 1);
        EXPECT_TRUE(perguntas[0].contains(QStringLiteral("foram Alterados"))) << perguntas[0].toStdString();
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("5"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("VERAO MUDADO"));
        // The typed text must have reached the record too, although the focus never left the
        // field. Otherwise the change would not be noticed and no question asked.
        EXPECT_EQ(janela()->dataSet().fieldByName("DESCRICAO").asString(), QStringLiteral("VERAO MUDADO"));
        EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));

        // The same step is repeated with "Sim"; it asks once more and then arrives.
        test::messages().answers = {true};
        c.anda(d);
        EXPECT_EQ(test::mensagens().size(), 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::fromLatin1(c.destino));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString::fromLatin1(c.descricao));
    }
    // Four rounds typed over this description and dropped it, so the stored text must be
    // untouched.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM MOV_PROMOCAO WHERE NUMERO = 5")), QStringList{"VERAO"});
}

// Covers what a typed product brings into its row, and what is left there when the product is
// refused.
TEST_F(PromocaoTest, TypedProductsFillTheirValuesAndInactiveOrUnknownOnesEmptyTheRow) {
    Driver d = abrePromocao();
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("semana"));
    // The switch starts ticked, so this click unticks it.
    d.clica(QStringLiteral("cbusa_preco_promocao"));  // sale prices in "Valor"
    d.foca(QStringLiteral("dbpromocao_principais"));
    // Product 3 is inactive: there is a message, and the product cell is emptied.
    celula(kPrincipais, "PRODUTO", QStringLiteral("3"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O Produto OLEO DE SOJA 900ML Encontra-se Inativo. Verifique...")});
    EXPECT_TRUE(janela()->itens(kPrincipais).fieldByName("PRODUTO").isNull());
    // An unknown code is dropped without a message, unlike an inactive one.
    celula(kPrincipais, "PRODUTO", QStringLiteral("99"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_TRUE(janela()->itens(kPrincipais).fieldByName("DESCRICAO").isNull());
    // The stock of a product just typed is all of it; its promotional value starts at 0.
    item(kPrincipais, QStringLiteral("1"), QStringLiteral("0"));
    celula(kPrincipais, "PRODUTO", QStringLiteral("abc"));  // no product: the blank row vanishes
    enter(kPrincipais);
    // Only product 1 is left. Neither the refused codes nor the blank row that followed it remain
    // in the list.
    EXPECT_EQ(valores(kPrincipais, "DESCRICAO"), QStringList{"ARROZ TIPO 1 5KG"});
    EXPECT_EQ(valores(kPrincipais, "ESTOQUE"), QStringList{"40,00"});
    EXPECT_EQ(valores(kPrincipais, "PRECO_VENDA"), QStringList{"24,90"});
    // Ticking the switch shows the promotion prices in "Valor" at once.
    d.clica(QStringLiteral("cbusa_preco_promocao"));
    auto& m = modelo(kPrincipais);
    // Column 3 is the one headed "Valor". It changes from the sale price 24,90 to the promotion
    // price 21,50 with no product typed again.
    EXPECT_EQ(m.data(m.index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("21,50"));
    EXPECT_EQ(modelo(kSecundarios).headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Valor"));
    test::messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    // The messages of the save are not under test here and are only cleared away.
    test::mensagens();
    // Read again, the stock is what is not committed.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    // 40 in stock less 5 committed gives 35, where the freshly typed row showed 40.
    EXPECT_EQ(valores(kPrincipais, "ESTOQUE"), QStringList{"35,00"});
    EXPECT_EQ(valores(kPrincipais, "PRECO_PROMOCAO"), QStringList{"21,50"});
}

// A save refused by the database must leave no trace in the tables and lose nothing on the screen.
TEST_F(PromocaoTest, ARefusedSaveKeepsThePromotionUnprintedAndUncleared) {
    Driver d = abrePromocao(14);
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    d.foca(QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("inverno"));
    d.foca(QStringLiteral("dbpromocao_principais"));
    item(kPrincipais, QStringLiteral("2"), QStringLiteral("7,50"));
    // Another workstation stores number 7 first: the key is refused.
    promocaoGravada(7, "OUTRA");
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    // The refusal must be the only message; a print question after it would make a second one.
    ASSERT_EQ(m.size(), 1) << m.join('\n').toStdString();
    EXPECT_FALSE(m[0].contains(QStringLiteral("Imprimir"))) << m[0].toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DESCRICAO FROM MOV_PROMOCAO")), QStringList{"7|OUTRA"});
    // The other workstation's promotion was stored without items, so any row found here would come
    // from the refused save.
    EXPECT_EQ(itensGravados(), QStringList());
    // Header and list are still filled in, so the user can choose another number without typing
    // everything again.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("INVERNO"));
    EXPECT_EQ(valores(kPrincipais, "DESCRICAO"), QStringList{"FEIJAO CARIOCA 1KG"});
}

// A stored promotion's product cells opened and left as they were read nothing again: each main
// item keeps its promotional value.
TEST_F(PromocaoTest, ProductCellsLeftAsTheyWereKeepTheItemsValues) {
    // 19.9 matches no price of products 1 and 2, so a value taken afresh from the product would be
    // noticed.
    promocaoGravada(5, "VERAO", {1, 2}, {2});
    Driver d = abrePromocao(14);
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.foca(QStringLiteral("dbpromocao_principais"));
    test::mensagens();
    auto& m = modelo(kPrincipais);
    for (int linha : {0, 1}) {
        SCOPED_TRACE(linha);
        // The model's current row and the view's current cell are moved separately, and both must
        // stand on the same row before the cell is written.
        m.vaiPara(linha);
        const QModelIndex celula = m.index(linha, m.colunaDoCampo("PRODUTO"));
        janela()->tabela(kPrincipais)->setCurrentIndex(celula);
        // Writes back the very text that was read, which is what an editor does when it is opened
        // and left unchanged.
        ASSERT_TRUE(m.setData(celula, m.data(celula, Qt::EditRole), Qt::EditRole));
        // Posts the row so that the next one starts with no edit pending.
        janela()->itens(kPrincipais).post();
    }
    EXPECT_EQ(test::mensagens(), QStringList());
    test::messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList{kImprimir});
    EXPECT_EQ(itensGravados(), (QStringList{"P|5|1|1|19.9", "P|5|2|2|19.9", "S|5|1|2|<null>"}));
}

// Printing works from the stored promotion, so unsaved changes have to be given up first and the
// user is asked about that.
TEST_F(PromocaoTest, ImprimirAsksBeforeDroppingChangesAndPrintsOnlyTheStoredPromotion) {
    promocaoGravada(5, "VERAO", {1}, {2});
    Driver d = abrePromocao(14);
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("verao mudado"));
    // Leaving the description puts the change into the record before the button is pressed.
    d.foca(QStringLiteral("edttitulo"));
    test::messages().answers = {false};
    d.clica(QStringLiteral("btnimprimir"));
    // A single message means that "Não" ended the action before the print question.
    ASSERT_EQ(test::mensagens().size(), 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("VERAO MUDADO"));
    // "Sim" drops the change and shows the stored promotion before the print question.
    test::messages().answers = {true, false};
    d.clica(QStringLiteral("btnimprimir"));
    // The first answer gives up the change and the second declines the print. value(1) yields an
    // empty text if the second question never came, so the comparison fails without an index
    // error.
    EXPECT_EQ(test::mensagens().value(1), kImprimir);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("VERAO"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM MOV_PROMOCAO")), QStringList{"VERAO"});
    // A number nobody stored.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnimprimir"));
    // 9 lies below the generator and is free, so the window accepts it as a new number, and only
    // printing finds nothing stored under it.
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Nº da Promoção não Informado ou Inexistente. Verifique...")});
}

// Two promotions share product 1, so a delete reaching beyond its own number would be seen in what
// remains.
TEST_F(PromocaoTest, DeletingRemovesBothListsAndNeedsTheDeleteRight) {
    promocaoGravada(5, "VERAO", {1, 2}, {2});
    promocaoGravada(6, "OUTONO", {1}, {1});
    // The last flag is the delete right; the other two stay the same in both calls, so the
    // button's state depends on it alone.
    direitos(QStringLiteral("frmmov_emissao_promocao"), true, true, false);
    Driver d = abrePromocao();
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnexcluir")));
    // Closes the window before the rights change, so the next one is opened with the new rights.
    // The old Driver is replaced as well, since its window is gone.
    j_.reset();
    direitos(QStringLiteral("frmmov_emissao_promocao"), true, true, true);
    d = abrePromocao();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtdescricao"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir a Promoção|VERAO ?")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_PROMOCAO")), QStringList{"6"});
    // Promotion 6 keeps its items in both lists, while those of 5 are gone from both tables.
    EXPECT_EQ(itensGravados(), (QStringList{"P|6|1|1|19.9", "S|6|1|1|<null>"}));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Exclusão|MOV_PROMOCAO")});
}

TEST_F(PromocaoTest, TheLookupOpensOnTheNewestAndHandsTheChosenNumberBack) {
    for (int i = 1; i <= 100; ++i) {
        // Adding 1000 gives every name four digits, P1001 to P1100, so sorting by name or by
        // number gives the same order.
        executa("INSERT INTO MOV_PROMOCAO (EMPRESA, NUMERO, DESCRICAO) VALUES (1, " + std::to_string(i) + ", 'P" +
                std::to_string(1000 + i) + "')");
    }
    // The highest number of all belongs to another company. If the lookup did not restrict by
    // company, it would open on 500.
    executa("INSERT INTO MOV_PROMOCAO (EMPRESA, NUMERO, DESCRICAO) VALUES (2, 500, 'OUTRA EMPRESA')");
    Driver d = abrePromocao();
    // The number left in the field must not steer the lookup: it still opens on the newest
    // promotion.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("12"));
    const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("sbconsulta")); },
                                                 {[](Driver& c) {
                                                     const QStringList l = test::linhasGrade(c.janela());
                                                     // 30 of the 100 promotions are loaded: the newest
                                                     // ones, in ascending order, from 100 - 30 + 1 = 71
                                                     // up to 100, with the cursor on the last row.
                                                     EXPECT_EQ(l.size(), 30);
                                                     EXPECT_EQ(l.value(0), QStringLiteral("71|P1071"));
                                                     EXPECT_EQ(l.value(29), QStringLiteral("100|P1100"));
                                                     EXPECT_EQ(test::codigoAtual(c.janela()), QStringLiteral("100"));
                                                     c.clica(QStringLiteral("btnselecionar"));
                                                 }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_emissao_promocao")});
    // The chosen number replaces the typed 12, and its promotion is loaded at once.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("100"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("P1100"));
}

// The keys that open other windows, pressed on their controls: F2 anywhere, F4 on the number
// (the promotion chosen is loaded), F4 and F3 in the product column of either list. After the
// price check and the product registration the window's own screen is back.
TEST_F(PromocaoTest, TheKeysOpenTheirWindowsFromTheirControls) {
    promocaoGravada(7, "NATAL");
    struct Caso {
        const char* controle;
        int tecla;
        const char* tela;
        int resposta;
    };
    static const Caso casos[] = {
        {"edtdescricao", Qt::Key_F2, "frmcons_produto_individual", 0},
        {"dbpromocao_principais", Qt::Key_F4, "frmcons_produto", 0},
        {"dbpromocao_principais", Qt::Key_F3, "frmcad_produto", 0},
        {"dbpromocao_secundarios", Qt::Key_F4, "frmcons_produto", 0},
        {"dbpromocao_secundarios", Qt::Key_F3, "frmcad_produto", 0},
        {"edtcadastro", Qt::Key_F4, "frmcons_emissao_promocao", 7},
    };
    // The window's own screen number is read from the table, so the test depends on no fixed
    // value.
    const int propria = linhas(QStringLiteral(
                                   "SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_emissao_promocao'"))
                            .value(0)
                            .toInt();
    // A missing entry would turn into 0, and the comparisons below could then pass for no reason.
    ASSERT_GT(propria, 0);
    Driver d = abrePromocao(14);
    // With a blank description the lists would refuse the focus, and the keys meant for them would
    // never arrive there.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("pascoa"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controle) + " " + c.tela);
        // A substitute takes the place of the real window for this round: it counts its openings
        // and returns the given code. The real lookups and registrations are therefore not needed.
        test::TelaSubstituta filho(QLatin1String(c.tela), c.resposta);
        test::messages().answers = {true};
        d.foca(QLatin1String(c.controle));
        // Only the grids pass this cast. F3 and F4 act on the product column, so the current cell
        // is put into column 0; a grid with no current row reports -1, which max turns into row 0.
        if (auto* g = qobject_cast<QTableView*>(d.achaControle(QLatin1String(c.controle)))) {
            g->setCurrentIndex(g->model()->index(std::max(g->currentIndex().row(), 0), 0));
        }
        d.tecla(c.tecla);
        EXPECT_EQ(filho.aberturas, 1);
        // The rounds answering 0 choose nothing, so what is checked is that this window's screen
        // number is back. The lookup answering 7 is checked after the loop.
        if (c.resposta == 0) {
            EXPECT_EQ(tela_sistema_atual, propria);
        }
    }
    // The last round chose promotion 7, whose description has replaced the typed one.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("NATAL"));
}

// The lookup's F2 ticks and unticks the search by description.
TEST_F(PromocaoTest, F2InTheLookupTogglesTheSearchByDescription) {
    Driver d = abrePromocao();
    QStringList marcas;
    test::comJanelas([&] { d.clica(QStringLiteral("sbconsulta")); }, {[&](Driver& c) {
                         // The box starts unticked: the first F2 gives "2", the second "1" again.
                         for (int i = 0; i < 2; ++i) {
                             c.tecla(Qt::Key_F2);
                             marcas << c.texto(QStringLiteral("cbdescricao"));
                         }
                     }});
    EXPECT_EQ(marcas, (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
}

// The leaflet from the report library: previewed by "Imprimir", mailed as a PDF by "E-mail".
class FolhetoPromocaoTest : public PromocaoTest {
protected:
    // Builds a small server layout in a temporary folder, with "dados" and "temp" side by side,
    // and points the settings file and the global server directory at it. Promotion 8 is then
    // stored with products in both lists.
    void SetUp() override {
        PromocaoTest::SetUp();
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("dados")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("temp")));
        const QString banco_ = QString::fromStdString(dm->Firebird.params().database);
        // A link and not a copy, so whoever opens DADOS.FDB sees the rows the test stores
        // afterwards.
        ASSERT_TRUE(QFile::link(banco_, dir_.filePath(QStringLiteral("dados/DADOS.FDB"))));
        QFile ini(dir_.filePath(QStringLiteral("zentorix.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(dir_.filePath(QStringLiteral("dados"))).toUtf8());
        // Closing writes the text out before the path is published in ZX_INI.
        ini.close();
        qputenv("ZX_INI", ini.fileName().toLocal8Bit());
        // The previous directory is kept so that TearDown can put it back.
        servidor_ = diretorio_servidor;
        diretorio_servidor = dir_.filePath(QStringLiteral("dados"));
        promocaoGravada(8, "NATAL", {1, 2}, {2});
    }
    // Puts back the process-wide state before the base fixture closes down: the directory, the
    // environment variable and the e-mail window hooks would otherwise carry over into the next
    // test.
    void TearDown() override {
        diretorio_servidor = servidor_;
        qunsetenv("ZX_INI");
        abre_janela_email = nullptr;
        mostra_janela_progresso_email = fecha_janela_progresso_email = nullptr;
        PromocaoTest::TearDown();
    }
    // Removes the folder with everything in it when the fixture is destroyed.
    QTemporaryDir dir_;
    QString servidor_;
};

TEST_F(FolhetoPromocaoTest, ImprimirPreviewsTheLeafletWithBothListsAndTheValidity) {
    Driver d = abrePromocao();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("8"));
    d.foca(QStringLiteral("edtdescricao"));
    const QString pdf = dir_.filePath(QStringLiteral("folheto.pdf"));
    // A single "Sim" to the print question; everything after that happens in the preview.
    test::messages().answers = {true};
    const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                                                 {[&](Driver& p) {
                                                     // The PDF is written while the preview is open,
                                                     // since its pages can be reached only from within
                                                     // this handler.
                                                     static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
                                                 }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
    const QString t = report::testing::pdfText(pdf);
    // The figures show which sources were used: 24,90 is the sale price because the promotion
    // price switch is off, 19,90 is the item's own value, and 35,00 is the stock of 40 less the 5
    // committed.
    for (const char* esperado : {"MERCADO BOM PRECO LTDA", "SUPER OFERTAS", "NATAL", "01/12/2026", "24/12/2026",
                                 "enquanto durarem os estoques", "ARROZ TIPO 1 5KG", "24,90", "19,90",
                                 "FEIJAO CARIOCA 1KG", "Confira Também", "35,00", "IMAGENS ILUSTRATIVAS"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    }
}

// Sends the leaflet through the real composing window to a local SMTP sink, then compares what
// arrived with the file on disk.
TEST_F(FolhetoPromocaoTest, EmailAttachesTheLeafletPdfWrittenInTheServersTemporaryFolder) {
    net::teste::ServidorSmtp srv;
    // The e-mail account is pointed at the sink, so the message goes there and to no real server.
    net::teste::contaEmailNoServidor(banco(), srv);
    printing::registra_janelas_email();

    Driver d = abrePromocao();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("8"));
    d.foca(QStringLiteral("edtdescricao"));
    // This answer is used up by the composing window's question whether to send; nothing is asked
    // before that window opens.
    test::messages().answers = {true};
    // The composing window opens on the queued message: the user types the address and sends.
    QStringList enviadas;
    const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnenviar_email")); },
                                                 {[&enviadas](Driver& e) {
                                                     auto& j = static_cast<printing::Tfrmmov_email&>(*e.janela());
                                                     auto& l = j.registro().detalhe(0);
                                                     // The recipient is a row of the message's first
                                                     // detail and must be posted before the send button
                                                     // is pressed.
                                                     l.append();
                                                     l.fieldByName("EMAIL_DESTINO").setValue(QStringLiteral("cliente@teste.local"));
                                                     l.post();
                                                     // The body goes blank from the promotion; the message needs one.
                                                     e.digita(QStringLiteral("metexto"), QStringLiteral("Confira as ofertas."));
                                                     e.clica(QStringLiteral("btnenviar"));
                                                     // Read inside the handler to keep the messages of
                                                     // the sending apart from any that come while the
                                                     // window closes.
                                                     enviadas = test::mensagens();
                                                     test::messages().answers = {true, true};
                                                 }});
    EXPECT_EQ(enviadas, (QStringList{QStringLiteral("Confirmação: Deseja realmente enviar um e-mail?"),
                                     QStringLiteral("Atenção: O E-mail foi Enviado com Sucesso.")}));
    // TearDown of this fixture does not touch this global, so it is reset here, ahead of the
    // assertions that could end the test early.
    sonda_conexao_internet = nullptr;
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_email")});
    // The file name carries the promotion's number, and "temp" lies beside the data folder, not
    // inside it.
    const QString pdf = dir_.filePath(QStringLiteral("temp/Promocao_8.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(report::testing::pdfText(pdf).contains(QStringLiteral("ARROZ TIPO 1 5KG")));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The digest stands for the file's content: an attachment with the same value is the very PDF
    // written to the folder.
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
    const auto msgs = srv.Eventos(QStringLiteral("mensagem"));
    ASSERT_EQ(msgs.size(), 1u);
    const QJsonObject msg = net::teste::ServidorSmtp::LeMensagem(msgs[0]["arquivo"].toString());
    EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Promoção Nº  8"));
    bool anexou = false;
    // The attachment may be any part of the message, so every part is compared and one match is
    // enough.
    for (const auto& p : msg["partes"].toArray()) {
        anexou = anexou || p.toObject()["md5"].toString() == md5;
    }
    EXPECT_TRUE(anexou) << QJsonDocument(msg).toJson().toStdString();

    // Without the temporary folder: the message, and nothing mailed.
    ASSERT_TRUE(QDir(dir_.filePath(QStringLiteral("temp"))).removeRecursively());
    // Clears the earlier messages, so that the last one read below belongs to the second attempt.
    test::mensagens();
    test::messages().answers = {true};
    // No handler is passed, because no composing window is expected this time.
    test::comJanelas([&] { d.clica(QStringLiteral("btnenviar_email")); });
    const QStringList m = test::mensagens();
    // last() needs a list that is not empty, so the test stops here if nothing was said.
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.last().contains(QStringLiteral("Diretório Temporário no Servidor"))) << m.join('\n').toStdString();
    // The sink still holds the first message, so a count of 1 means the second attempt sent
    // nothing.
    EXPECT_EQ(srv.Eventos(QStringLiteral("mensagem")).size(), 1u);
}

}  // namespace
}  // namespace zx
