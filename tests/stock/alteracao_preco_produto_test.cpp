// The one-product price change: the code field's caption and look-up roads by company setting,
// the photo, the profit shown, the promotion checks, the save (changed columns only, one audit
// row under the product registration, the row hash), the save right, and a refused save that
// keeps what was typed.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

#include <optional>

namespace zx {
namespace {

using test::Driver;

// The screen's name, used both to open the window and to name it to the shared save-right check.
const QString kTela = QStringLiteral("frmmov_alteracao_preco_produto");
// Held in full because the look-up test compares the whole message list for equality, so a second
// message or a changed word fails it.
const QString kNaoEncontrado =
    QStringLiteral("Atenção: Produto não Informado ou Inexistente. Verifique...");

// Every test starts from two products of company 1. Product 7 costs 10 and sells at 20, so its
// margin is easy to work out by hand. Product 789 has cost 0 for the zero-cost case, and its code
// can also be read as the tail of a barcode. Neither has a barcode or photo until a test adds one.
class AlteracaoPrecoProdutoTest : public test::CadastroTest {
protected:
    // The base fixture runs first, since the statements below need its database and session. The
    // bare mensagens() at the end empties the list of gathered messages, so a test that expects
    // none is not upset by one from the setup.
    void SetUp() override {
        test::CadastroTest::SetUp();
        empresa(
            "TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '1', "
            "PERMITE_VENDER_PRECO_PROMOCAO = '2', "
            "TIPO_TABELA_PRECO_PROMOCAO = 'Utiliza o Preço de Promoção com Data de Validade'");
        // There is no WHERE, so whichever user the test runs as gets the value '2', which the
        // stored-price cases below pair with a visible cost field.
        executa("UPDATE CAD_USUARIO_SISTEMA SET CADASTRO_PRECO_CUSTO_PRODUTO = '2'");
        produto(7, "CAMISA", 20, 10);
        produto(789, "BERMUDA", 30, 0);
        test::mensagens();
    }
    // The argument is pasted into the UPDATE as it stands, so one call can set several columns
    // separated by commas. The session data is loaded again afterwards, so call this before
    // janela() for a window to open under the new setting.
    void empresa(const std::string& sets) {
        executa("UPDATE CAD_EMPRESA SET " + sets + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    // The reference is built from the code, so product 7 gets REF7. The promotion price, its dates
    // and the margin are not set here; tests that depend on them write them first.
    void produto(int codigo, const char* descricao, double venda, double custo) {
        db::Statement st(banco(),
                         R"sql(INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE,
 PRECO_VENDA, PRECO_CUSTO, REFERENCIA, INATIVO) VALUES (1, :CADASTRO, :DESCRICAO, 'UN', :VENDA, :CUSTO, :REF, '1'))sql");
        st.param("CADASTRO") = codigo;
        st.param("DESCRICAO") = QString::fromUtf8(descricao);
        st.param("VENDA") = venda;
        st.param("CUSTO") = custo;
        st.param("REF") = QStringLiteral("REF") + QString::number(codigo);
        st.execute();
    }
    // The code is placed between quotes in the SQL text, so it must not hold a quote itself. It is
    // stored as given, leading zeros included.
    void barra(int produto, int seq, const QString& codigo) {
        executa(
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES "
            "(1, " +
            std::to_string(produto) + ", " + std::to_string(seq) + ", '" + codigo.toStdString() +
            "')");
    }
    // Each call opens a new window owned by the caller. Keep the pointer in a variable declared
    // before the Driver, which works on the raw pointer: locals are destroyed in reverse order, so
    // the window then outlives its driver.
    std::unique_ptr<QDialog> janela() { return abre(kTela); }
    // Typing alone is not enough: the Return key is what sets off the look-up. An empty code is
    // allowed and has its own test.
    static void procura(Driver& d, const QString& codigo) {
        d.digita(QStringLiteral("edtcodigo"), codigo);
        d.tecla(Qt::Key_Return);
    }
    // Gives the screen's registered number as text, ready to be matched inside an audit row. With
    // no such screen, value(0) gives an empty string instead of failing.
    QString telaDe(const char* nome) {
        return linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '%1'")
                          .arg(QLatin1String(nome)))
            .value(0);
    }
};

struct CasoRotulo {
    const char* sets;
    const char* rotulo;
};
// The first row sets both the reference option and a barcode kind, and expects the reference
// caption: the reference option outranks the barcode kind. The other rows run with that option
// off.
const CasoRotulo kRotulos[] = {
    {"USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Simples'", "Referência"},
    {"TIPO_CODIGO_BARRAS = 'Simples'", "Código de Barra"},
    {"TIPO_CODIGO_BARRAS = 'Grade'", "Código de Barra"},
    {"TIPO_CODIGO_BARRAS = 'Nº Série'", "Número Série"},
    {"TIPO_CODIGO_BARRAS = 'Nenhum'", "Cadastro"},
};

TEST_F(AlteracaoPrecoProdutoTest, CodeCaptionFollowsTheCompanySetting) {
    for (const CasoRotulo& c : kRotulos) {
        SCOPED_TRACE(c.sets);
        // Settings stay in the database from one case to the next. Without this reset, the '2' of
        // the first row would still hold for the rows after it and they would all be tested under
        // the reference option.
        empresa("USA_REFERENCIA_COMPRA_VENDA = '1'");
        empresa(c.sets);
        auto j = janela();
        Driver d(j.get());
        EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblcodigo"))->text(),
                  QString::fromUtf8(c.rotulo));
    }
}

struct CasoBusca {
    const char* modo;
    const char* digitado;
    bool barra789;          // the barcode 0000000000789 belongs to product 7
    const char* descricao;  // empty: not found
};
// The first two rows type the same 789. With the barcode row present, the 13-digit form
// 0000000000789 is found first and gives product 7, CAMISA; without it, the digits are taken as
// product code 789, BERMUDA.
const CasoBusca kBuscas[] = {
    {"Simples", "789", true, "CAMISA"},
    {"Simples", "789", false, "BERMUDA"},
    {"Nº Série", "789", false, "BERMUDA"},
    {"Grade", "789", false, ""},  // no grade barcode: never a product code
    {"Nenhum", "7", false, "CAMISA"},
};

TEST_F(AlteracaoPrecoProdutoTest, LookUpRoadsFollowTheBarcodeKind) {
    for (const CasoBusca& c : kBuscas) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.digitado + (c.barra789 ? " with barcode" : ""));
        // Only the first case wants a barcode, so rows left by an earlier case are removed before
        // each one.
        executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA");
        if (c.barra789) {
            barra(7, 1, QStringLiteral("0000000000789"));
        }
        empresa(std::string("TIPO_CODIGO_BARRAS = '") + c.modo + "'");
        auto j = janela();
        Driver d(j.get());
        // Drops anything reported while the window opened, so the checks below see only what the
        // look-up said.
        test::mensagens();
        procura(d, QString::fromLatin1(c.digitado));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString::fromUtf8(c.descricao));
        // An empty expected description marks a code that must not be found: exactly one message
        // and a blank description. A found product must be silent and move the focus on to the
        // sale price.
        if (*c.descricao == '\0') {
            EXPECT_EQ(test::mensagens(), QStringList{kNaoEncontrado});
        } else {
            EXPECT_EQ(test::mensagens(), QStringList());
            EXPECT_EQ(d.focado(), QStringLiteral("edtpreco_venda"));
        }
    }
}

// An empty code is not treated as an unknown one: no message appears, and the focus still goes to
// the sale price.
TEST_F(AlteracaoPrecoProdutoTest, EnterInAnEmptyCodeOnlyMovesTheFocus) {
    auto j = janela();
    Driver d(j.get());
    procura(d, QString());
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(d.focado(), QStringLiteral("edtpreco_venda"));
}

TEST_F(AlteracaoPrecoProdutoTest, CostZeroShowsAHundredPercentProfit) {
    auto j = janela();
    Driver d(j.get());
    procura(d, QStringLiteral("789"));
    d.digita(QStringLiteral("edtpreco_venda"), QStringLiteral("35"));
    // The margin is worked out when the sale price loses the focus, so the test has to leave the
    // field before reading it. With cost 0 the usual division is impossible, and the expected
    // value is a fixed 100,00.
    d.foca(QStringLiteral("edtpreco_promocao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_lucro")), QStringLiteral("100,00"));
    procura(d, QStringLiteral("7"));
    d.digita(QStringLiteral("edtpreco_venda"), QStringLiteral("13"));
    d.foca(QStringLiteral("edtpreco_promocao"));
    // With a cost, the margin is taken over the cost: (13 - 10) / 10 * 100 = 30.
    EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_lucro")), QStringLiteral("30,00"));
}

TEST_F(AlteracaoPrecoProdutoTest, ShowsTheFirstPhotoFromJpgThenBmp) {
    QTemporaryDir pasta;
    // The server folder is a global shared with other tests. It points to the temporary folder
    // during this test and gets its old value back on the last line.
    const QString anterior = diretorio_servidor;
    diretorio_servidor = pasta.path();
    executa("INSERT INTO CAD_IT_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ) VALUES (1, 7, 3)");
    // The path comes from the row above: company 1 becomes 01, product 7 stays unpadded, and SEQ 3
    // becomes the file name 03. The extension is added in the loop.
    const QString base = pasta.filePath(QStringLiteral("Foto/Produto/Produto_01_7/03"));
    // Creates the folder part only, since path() drops the final 03; QImage::save does not create
    // missing folders.
    QDir().mkpath(QFileInfo(base).path());
    QImage imagem(4, 4, QImage::Format_RGB32);
    struct Caso {
        const char* extensao;
        QColor cor;
    };
    // .bmp alone, then .jpg beside it: the .jpg wins; none: no picture.
    for (const Caso& c : {Caso{"bmp", Qt::blue}, Caso{"jpg", Qt::red}}) {
        imagem.fill(c.cor);
        // The .bmp of the first round stays on disk, so in the second round both files exist and
        // the colour shown tells which one was chosen.
        ASSERT_TRUE(imagem.save(base + QLatin1Char('.') + QLatin1String(c.extensao)));
        auto j = janela();
        Driver d(j.get());
        procura(d, QStringLiteral("7"));
        const QPixmap foto = d.controle<QLabel>(QStringLiteral("imgfoto"))->pixmap();
        ASSERT_FALSE(foto.isNull()) << c.extensao;
        const QColor lida = foto.toImage().pixelColor(1, 1);
        // JPEG is lossy, so the colour is compared with a threshold and not for equality. If the
        // blue .bmp were shown in the second round, its red part would be near 0 and the check
        // would fail.
        EXPECT_GT(c.cor == QColor(Qt::red) ? lida.red() : lida.blue(), 200) << c.extensao;
    }
    auto j = janela();
    Driver d(j.get());
    procura(d, QStringLiteral("789"));
    EXPECT_TRUE(d.controle<QLabel>(QStringLiteral("imgfoto"))->pixmap().isNull());
    diretorio_servidor = anterior;
}

struct CasoPromocao {
    const char* preco;
    const char* inicio;
    const char* fim;
    const char* mensagem;  // empty: saved
};
// Among the edges covered, a promotion that starts and ends on the same day is accepted, and price
// 0 is fine only without dates: with dates filled in, it counts as a missing price.
const CasoPromocao kPromocoes[] = {
    {"0", "", "", ""},
    {"5", "01/03/2026", "",
     "Data Final do Preço de Promoção não Informado ou Inválido. Verifique..."},
    {"5", "", "10/03/2026",
     "Data Inicial do Preço de Promoção não Informado ou Inválido. Verifique..."},
    {"5", "10/03/2026", "10/03/2026", ""},
    {"5", "10/03/2026", "09/03/2026",
     "A Data Inicial do Preço de Promoção não pode ser Maior que a Data Final. Verifique..."},
    {"0", "10/03/2026", "10/03/2026",
     "Preço de Promoção do Produto não Informado ou Inválido. Verifique..."},
    {"-1", "", "", "Preço de Promoção do Produto Negativo. Verifique..."},
};

TEST_F(AlteracaoPrecoProdutoTest, PromotionChecks) {
    for (const CasoPromocao& c : kPromocoes) {
        SCOPED_TRACE(std::string(c.preco) + " " + c.inicio + " " + c.fim);
        // Accepted cases really save, so product 7 is put back to price 20 with no promotion
        // before each case.
        executa(
            "UPDATE CAD_PRODUTO SET PRECO_PROMOCAO = 0, DATA_INICIAL_PRECO_PROMOCAO = NULL, "
            "DATA_FINAL_PRECO_PROMOCAO = NULL, PRECO_VENDA = 20 WHERE CADASTRO = 7");
        auto j = janela();
        Driver d(j.get());
        procura(d, QStringLiteral("7"));
        // The sale price is changed in every case as a marker: 22 in the table afterwards means
        // the save went through, 20 means the whole save was refused, not just the promotion part.
        d.digita(QStringLiteral("edtpreco_venda"), QStringLiteral("22"));
        d.digita(QStringLiteral("edtpreco_promocao"), QString::fromLatin1(c.preco));
        d.digita(QStringLiteral("edtdata_inicial_preco_promocao"), QString::fromLatin1(c.inicio));
        d.digita(QStringLiteral("edtdata_final_preco_promocao"), QString::fromLatin1(c.fim));
        test::mensagens();
        d.tecla(Qt::Key_F10);
        const QString venda =
            linhas(QStringLiteral("SELECT PRECO_VENDA FROM CAD_PRODUTO WHERE CADASTRO = 7"))
                .value(0);
        if (*c.mensagem == '\0') {
            EXPECT_EQ(test::mensagens(), QStringList());
            EXPECT_EQ(venda, QStringLiteral("22"));
        } else {
            EXPECT_EQ(test::mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(venda, QStringLiteral("20"));
            EXPECT_EQ(d.texto(QStringLiteral("edtpreco_venda")), QStringLiteral("22"));
        }
    }
}

TEST_F(AlteracaoPrecoProdutoTest, SaveWritesTheChangedPricesWithOneAuditRowAndTheRowHash) {
    auto j = janela();
    Driver d(j.get());
    procura(d, QStringLiteral("7"));
    d.digita(QStringLiteral("edtpreco_venda"), QStringLiteral("25,5"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    // linhas() joins the columns with a bar and shows numbers with a decimal point, unlike the
    // window's comma. The margin is saved along with the price: (25.5 - 10) / 10 * 100 = 155.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT PRECO_VENDA, PRECO_CUSTO, PERCENTUAL_LUCRO FROM CAD_PRODUTO "
                              "WHERE CADASTRO = 7")),
        QStringList{QStringLiteral("25.5|10|155")});
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT COUNT(*) FROM CAD_PRODUTO WHERE CADASTRO = 7 AND HASH_MD5 IS NOT NULL")),
              QStringList{QStringLiteral("1")});
    const QStringList audit = linhasHistorico(
        QStringLiteral("SELECT NOME_TABELA, TELA_SISTEMA, STATUS, TEXTO FROM HISTORICO_SISTEMA"));
    // An ASSERT, because the lines below read audit[0], which must exist.
    ASSERT_EQ(audit.size(), 1);
    // The audit row carries the number of the product registration screen, not of this window, so
    // price changes appear in the history beside other edits of the product.
    EXPECT_TRUE(audit[0].startsWith(QStringLiteral("CAD_PRODUTO|") + telaDe("frmcad_produto") +
                                    QStringLiteral("|Alteração|")))
        << audit[0].toStdString();
    EXPECT_TRUE(audit[0].contains(QStringLiteral("PRECO_VENDA"))) << audit[0].toStdString();
    EXPECT_TRUE(audit[0].contains(QStringLiteral("20"))) << audit[0].toStdString();
    EXPECT_TRUE(audit[0].contains(QStringLiteral("25,5"))) << audit[0].toStdString();
    // Unchanged columns are not listed.
    EXPECT_FALSE(audit[0].contains(QStringLiteral("PRECO_CUSTO"))) << audit[0].toStdString();
    EXPECT_FALSE(audit[0].contains(QStringLiteral("DESCRICAO"))) << audit[0].toStdString();
    // The window is ready for the next product.
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo")), QString());
}

TEST_F(AlteracaoPrecoProdutoTest, ARefusedSaveKeepsWhatWasTyped) {
    // The exception has to exist before the trigger that names it. The trigger then refuses only
    // updates that change the sale price.
    executa("CREATE EXCEPTION E_PRECO_TRAVADO 'Preco travado'");
    executa(
        "CREATE TRIGGER T_PRECO_TRAVADO FOR CAD_PRODUTO BEFORE UPDATE AS BEGIN "
        "IF (NEW.PRECO_VENDA <> OLD.PRECO_VENDA) THEN EXCEPTION E_PRECO_TRAVADO; END");
    auto j = janela();
    Driver d(j.get());
    procura(d, QStringLiteral("7"));
    d.digita(QStringLiteral("edtpreco_venda"), QStringLiteral("26"));
    d.tecla(Qt::Key_F10);
    // Looks for the text inside the joined messages, since the database error may arrive with
    // other text around it.
    EXPECT_TRUE(test::mensagens().join(u'\n').contains(QStringLiteral("Preco travado")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_VENDA FROM CAD_PRODUTO WHERE CADASTRO = 7")),
              QStringList{QStringLiteral("20")});
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("CAMISA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtpreco_venda")), QStringLiteral("26"));
    // The refused update must leave no audit row either, so the history never tells of a change
    // that did not happen.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
}

// Stored prices of more decimals than the window shows, one edit typed (or none), and what each
// column must hold after "Gravar": the stored value where nothing was typed, the typed one at
// the company's decimals, the margin of those values (never of the shown texts).
struct CasoPrecoGuardado {
    const char* nome;
    const char* casas;        // QTDE_CASA_DECIMAL_PRECO_VENDA
    bool ve_custo;            // CADASTRO_PRECO_CUSTO_PRODUTO "2"
    const char* campo;        // the edit typed into; none: only passed through
    const char* digitado;
    double custo, venda, promocao;  // expected
    std::optional<double> lucro;    // expected; nothing: the stored margin
};
// The stored margin deliberately does not match the prices: (10.125 - 4.321) / 4.321 * 100 is
// about 134.32, not 57.12. A margin worked out again without need therefore shows up at once.
constexpr double kCusto = 4.321, kVenda = 10.125, kPromocao = 8.3755, kLucro = 57.123456789;
// The typed 12,3456 becomes 12.346 at three decimals and 12.35 at two. In the cost case the margin
// must come from the stored 10.125, giving 102.5; the displayed 10,13 would give 102.6. A
// promotion edit leaves the margin alone.
const CasoPrecoGuardado kPrecosGuardados[] = {
    {"promotion only", "3", true, "edtpreco_promocao", "7,5", kCusto, kVenda, 7.5, {}},
    {"promotion only, four decimals", "4", true, "edtpreco_promocao", "7,25", kCusto, kVenda, 7.25, {}},
    {"sale at three decimals", "3", true, "edtpreco_venda", "12,3456", kCusto, 12.346, kPromocao,
     (12.346 - kCusto) / kCusto * 100},
    {"sale at two decimals", "2", true, "edtpreco_venda", "12,3456", kCusto, 12.35, kPromocao,
     (12.35 - kCusto) / kCusto * 100},
    {"sale by a user who cannot see the cost", "3", false, "edtpreco_venda", "11", kCusto, 11, kPromocao,
     (11 - kCusto) / kCusto * 100},
    {"cost typed", "3", true, "edtpreco_custo", "5", 5, kVenda, kPromocao, (kVenda - 5) / 5 * 100},
    {"nothing typed", "5", true, nullptr, "", kCusto, kVenda, kPromocao, {}},
};

TEST_F(AlteracaoPrecoProdutoTest, UntouchedPricesStayAsStoredAndTypedOnesTakeTheCompanysDecimals) {
    for (const CasoPrecoGuardado& c : kPrecosGuardados) {
        SCOPED_TRACE(c.nome);
        empresa(std::string("QTDE_CASA_DECIMAL_PRECO_VENDA = '") + c.casas + "'");
        executa(std::string("UPDATE CAD_USUARIO_SISTEMA SET CADASTRO_PRECO_CUSTO_PRODUTO = '") +
                (c.ve_custo ? "2" : "1") + "'");
        // empresa() loaded the session before the user's right was changed, so it is loaded once
        // more to bring that right in.
        carrega_dados_sessao();
        {
            // All four values are written again because the previous case may have saved over
            // them. Both dates are filled since a promotion price with one of them missing is
            // refused at save.
            db::Statement st(banco(), "UPDATE CAD_PRODUTO SET PRECO_CUSTO = :C, PRECO_VENDA = :V, PRECO_PROMOCAO = :P, "
                                      "PERCENTUAL_LUCRO = :L, DATA_INICIAL_PRECO_PROMOCAO = '2026-03-01', "
                                      "DATA_FINAL_PRECO_PROMOCAO = '2026-03-31' WHERE EMPRESA = 1 AND CADASTRO = 7");
            st.param("C") = kCusto;
            st.param("V") = kVenda;
            st.param("P") = kPromocao;
            st.param("L") = kLucro;
            st.execute();
        }
        // Audit rows pile up over the cases, so the count before the save is kept and only the
        // difference is checked.
        const QString historico = linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")).value(0);
        auto j = janela();
        Driver d(j.get());
        procura(d, QStringLiteral("7"));
        // The field shows two decimals whatever the company setting, so 10.125 reads 10,13. Saving
        // that text back would alter a price nobody touched.
        EXPECT_EQ(d.texto(QStringLiteral("edtpreco_venda")), QStringLiteral("10,13"));
        EXPECT_EQ(d.visivel(QStringLiteral("edtpreco_custo")), c.ve_custo);
        // Leaving the prices works the margin out on the way.
        d.foca(QStringLiteral("edtpreco_custo"));
        d.foca(QStringLiteral("edtpreco_venda"));
        if (c.campo) {
            d.digita(QLatin1String(c.campo), QString::fromLatin1(c.digitado));
        }
        // Moves off a typed cost or sale price before saving, so that leaving the field takes in
        // the new value and its margin.
        d.foca(QStringLiteral("edtpreco_promocao"));
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(test::mensagens(), QStringList());
        db::Statement st(banco(), "SELECT PRECO_CUSTO, PRECO_VENDA, PRECO_PROMOCAO, PERCENTUAL_LUCRO FROM CAD_PRODUTO "
                                  "WHERE EMPRESA = 1 AND CADASTRO = 7");
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_DOUBLE_EQ(st.field(0).asDouble(), c.custo);
        EXPECT_DOUBLE_EQ(st.field(1).asDouble(), c.venda);
        EXPECT_DOUBLE_EQ(st.field(2).asDouble(), c.promocao);
        // The margin is the result of a division, so it gets a small tolerance, while the prices
        // above must match to within double precision. A case without an expected margin falls
        // back to the stored one.
        EXPECT_NEAR(st.field(3).asDouble(), c.lucro.value_or(kLucro), 1e-9);
        // Nothing typed: nothing written, nothing audited.
        const QString depois = linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")).value(0);
        EXPECT_EQ(depois.toInt() - historico.toInt(), c.campo ? 1 : 0);
    }
}

TEST_F(AlteracaoPrecoProdutoTest, SaveFollowsTheScreenSaveRight) {
    // The shared check receives a function that opens the window, not an open window, so it
    // controls when the opening happens.
    confereGravarSegueDireito(kTela, [this] { return janela(); });
}

}  // namespace
}  // namespace zx

namespace zx {
namespace {

// F4 in the code field opens the product lookup; the product it answers is opened.
TEST_F(AlteracaoPrecoProdutoTest, F4OpensTheProductLookup) {
    test::TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 7, QStringLiteral("7"));
    auto j = janela();
    Driver d(j.get());
    d.foca(QStringLiteral("edtcodigo"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    // No Return is sent after F4: the answered code alone must fill the field and load the
    // product.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("CAMISA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo")), QStringLiteral("7"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Alteração do Preço do Produto"));
}

}  // namespace
}  // namespace zx
