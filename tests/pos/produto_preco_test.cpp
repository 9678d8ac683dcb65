// The till's price check through its window: the product found by code, barcode or reference
// as the company's settings say, the total rounded or cut, and the quantity read from a Toledo
// scale that is a real peer on a pseudo-terminal (tools/scale_responder).

#include "app/sessao.h"
#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "platform/ui/janela.h"
#include "pos/ucons_produto_preco.h"
#include "sales/frente_caixa_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <signal.h>

#include <memory>
#include <stdexcept>

namespace zx::test {
namespace produto_preco {

// Compared whole with the one message a refused search shows, accents and final dots included, so
// a change of wording in the window fails the refused cases.
const QString kPrecoNaoAchado =
    QStringLiteral("Produto não Informado ou Inexistente. Verifique...");

// A Toledo scale on a pseudo-terminal, linked at `link`; stopped by its PID.
class BalancaResponder {
public:
    // Returns only once the child has printed a complete line, so the caller may open the link at
    // once. Each wait lasts up to 60 seconds and ends in an exception naming the stage, which
    // keeps a child that never started from looking like a scale that does not answer.
    BalancaResponder(const QString& link, const QStringList& argumentos) {
        processo_.setProgram(QStringLiteral("python3"));
        processo_.setArguments(QStringList{roteiro(), link} + argumentos);
        processo_.start();
        if (!processo_.waitForStarted(60000)) {
            throw std::runtime_error("the scale responder did not start");
        }
        // It says "pronto" once the terminal and its link exist.
        while (!processo_.canReadLine()) {
            // The buffer is tested before the wait because waitForReadyRead answers to new data
            // only: a line that came in along with the start would otherwise be waited for in
            // vain. Half a line sends the loop round again.
            if (!processo_.waitForReadyRead(60000)) {
                throw std::runtime_error("the scale responder did not get ready");
            }
        }
    }
    ~BalancaResponder() {
        // The state is tested first because processId gives 0 for a process that has ended, and
        // kill with 0 would signal the test's own process group.
        if (processo_.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(processo_.processId()), SIGTERM);
            // Waiting here means the old peer is gone before the next case starts another one on
            // the same link.
            processo_.waitForFinished(60000);
        }
    }

private:
    // tools/scale_responder of this source tree (an absolute path: a unity batch's __FILE__ is
    // relative to the build folder).
    static QString roteiro() { return QStringLiteral(ZX_BALANCA_RESPONDER); }
    QProcess processo_;
};

// Fixture of a till with three products whose numbers overlap on purpose. The window under test
// takes its settings from program globals, so SetUp keeps the earlier values and TearDown puts
// them back; what the window reports ends up in messages() or in erros_, and the tests read both.
class ProdutoPrecoTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        // Taken after the base SetUp, so that TearDown restores what the base had left before the
        // base's own TearDown runs.
        ini_anterior_ = arquivo_ini;
        arquivo_ini = dir_.filePath(QStringLiteral("zentorix.ini"));
        origem_anterior_ = origem_dados;
        programa_anterior_ = diretorio_programa;
        // The window's background, as the program's folder holds it.
        diretorio_programa = dir_.path();
        QDir(dir_.path()).mkpath(QStringLiteral("picture/ecf"));
        QImage fundo(8, 8, QImage::Format_RGB32);
        fundo.fill(Qt::darkBlue);
        // The explicit format wins over the suffix, so the file holds PNG data under a JPG name. A
        // failed save is fatal here, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(
            fundo.save(dir_.filePath(QStringLiteral("picture/ecf/fnd_consulta_preco.JPG")), "PNG"));
        usa_impressora_fiscal = QStringLiteral("Sim");
        executaCaixa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
        // The three products share numbers so that a result tells which lookup won. 789 is the
        // code of QUEIJO MINAS and, padded to 13 digits, the barcode of product 42; 555 is the
        // code of PAO FRANCES and the reference of QUEIJO MINAS.
        executaCaixa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRECO_VENDA, REFERENCIA) "
            "VALUES (1, 789, 'QUEIJO MINAS', 3, '555')");
        executaCaixa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRECO_VENDA, REFERENCIA) "
            "VALUES (1, 555, 'PAO FRANCES', 12.5, 'PF')");
        executaCaixa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRECO_VENDA) VALUES (1, 42, "
            "'BALA DE MEL', 0.1)");
        executaCaixa(
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
            "VALUES (1, 42, 1, '0000000000789')");
        // Exceptions that reach the window layer are collected instead of shown, which lets a test
        // tell an error from an ordinary message. The handler captures this fixture.
        ui::Janela::defineTratadorErros(
            [this](const std::exception& e) { erros_ << QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        // The handler must go before the fixture does, since it writes to erros_ through the
        // captured pointer.
        ui::Janela::defineTratadorErros({});
        arquivo_ini = ini_anterior_;
        origem_dados = origem_anterior_;
        diretorio_programa = programa_anterior_;
        usa_impressora_fiscal.clear();
        // abre hands the product over in this global, so it goes back to zero rather than leak
        // into a later test.
        codigo_retorno = 0;
        messages().shown.clear();
        FrenteCaixaVendaTest::TearDown();
    }

    // The company settings, on the till's row and the server's, as a session reads them.
    void empresa(const char* referencia, const char* tipo_barras, const char* trunca) {
        // Both databases get the same row, the till's through executaCaixa and the server's
        // through executa, so a case may switch origem_dados without also changing the settings it
        // runs under.
        for (const bool caixa : {true, false}) {
            const std::string sql =
                std::string("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '") + referencia +
                "', TIPO_CODIGO_BARRAS = '" + tipo_barras + "', UTILIZA_TRUNCAMENTO_VENDA = '" +
                trunca + "' WHERE CADASTRO = 1";
            caixa ? executaCaixa(sql) : executa(sql);
        }
        // The session holds a copy of the settings, so both loads have to follow the updates, and
        // a window has to be opened after this method to work under them.
        carrega_dados_sessao();
        carrega_dados_sessao_frente_caixa();
    }

    // The product goes in through codigo_retorno, which must be set before the window is built:
    // abre(555) gives a window whose edtproduto already reads 555. The caller owns the window, and
    // in the loops it dies at the end of each turn, before the next case changes the settings.
    std::unique_ptr<Tfrmcons_produto_preco> abre(int produto) {
        codigo_retorno = produto;
        auto j = std::make_unique<Tfrmcons_produto_preco>();
        j->show();
        return j;
    }

    // The texts of the messages shown since the last call.
    static QStringList textos() {
        // Emptying the list as it is read makes each call cover only what came after the previous
        // one; a test that presses F2 twice can therefore expect an empty list the second time.
        QStringList l;
        for (const auto& m : messages().shown) {
            l << m.text;
        }
        messages().shown.clear();
        return l;
    }

    QTemporaryDir dir_;
    QString ini_anterior_;
    QString origem_anterior_;
    QString programa_anterior_;
    QStringList erros_;
};

struct CasoBusca {
    const char* nome;
    const char* referencia;  // USA_REFERENCIA_COMPRA_VENDA
    const char* barras;      // TIPO_CODIGO_BARRAS
    const char* digitado;
    const char* produto;  // what the product field shows after; empty: refused
    const char* descricao;
};

// Under Simples, 789 becomes 0000000000789 and finds product 42 by barcode, while 555 has no such
// barcode and falls back to the code. Under Grade there is no fallback, so 555 is refused. With no
// barcode type, 0000000000042 is read as the number 42, and PF is refused even though it is a
// registered reference, because references are off in that row.
const CasoBusca kPrecoBuscas[] = {
    {"simples: the padded barcode first", "1", "Simples", "789", "0000000000789", "BALA DE MEL"},
    {"simples: then the code", "1", "Simples", "555", "555", "PAO FRANCES"},
    {"grade: an unregistered barcode, though a product has that code", "1", "Grade", "555", "", ""},
    {"grade: a registered barcode", "1", "Grade", "0000000000789", "0000000000789", "BALA DE MEL"},
    {"reference that is another product's code", "2", "Simples", "555", "789", "QUEIJO MINAS"},
    {"no such reference: the code", "2", "Simples", "42", "42", "BALA DE MEL"},
    {"serial number: the barcode as typed, then the code", "1", "Nº Série", "789", "789",
     "QUEIJO MINAS"},
    {"no barcodes: the code", "1", "", "0000000000042", "42", "BALA DE MEL"},
    {"no barcodes: not a number", "1", "", "PF", "", ""},
};

TEST_F(ProdutoPrecoTest, FindsTheProductAsTheCompanySettingsSay) {
    origem_dados = QStringLiteral("Frente Caixa");
    for (const CasoBusca& c : kPrecoBuscas) {
        SCOPED_TRACE(c.nome);
        empresa(c.referencia, c.barras, "1");
        // Each case starts from product 555, so that a refused search has a description and a
        // price on screen that must survive it.
        auto j = abre(555);
        Driver d(j.get());
        ASSERT_EQ(d.texto(QStringLiteral("edtproduto")), QStringLiteral("555"));
        ASSERT_EQ(d.focado(), QStringLiteral("edtquantidade"));
        // A quantity other than one is typed first; only then does 1,000 after a successful search
        // show that finding a product resets the quantity.
        d.digita(QStringLiteral("edtquantidade"), QStringLiteral("2"));
        d.digita(QStringLiteral("edtproduto"), QString::fromUtf8(c.digitado));
        d.tecla(Qt::Key_Return);
        if (*c.produto) {
            EXPECT_EQ(textos(), QStringList());
            EXPECT_EQ(d.texto(QStringLiteral("edtproduto")), QString::fromUtf8(c.produto));
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_produto")),
                      QString::fromUtf8(c.descricao));
            EXPECT_EQ(d.texto(QStringLiteral("edtquantidade")), QStringLiteral("1,000"));
        } else {
            // After a refusal the focus returns to the product field, while description and price
            // still belong to 555, the last product found.
            EXPECT_EQ(textos(), QStringList{kPrecoNaoAchado});
            EXPECT_EQ(d.focado(), QStringLiteral("edtproduto"));
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_produto")),
                      QStringLiteral("PAO FRANCES"));
            EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("12,50"));
        }
    }
}

struct CasoTotal {
    const char* nome;
    const char* origem;
    const char* trunca;
    // The total is checked twice because leaving the quantity and leaving the price each work it
    // out again, and the two need not agree.
    const char* apos_quantidade;
    const char* apos_valor;
};

// The quantity 1.259 at price 3 makes 3.777, which rounds to 3,78 and cuts to 3,77. With the
// server as data source and truncation on, leaving the quantity cuts to 3,77, but leaving the
// price rounds to 3,78.
const CasoTotal kPrecoTotais[] = {
    {"till, rounding", "Frente Caixa", "1", "3,78", "3,78"},
    {"till, truncating", "Frente Caixa", "2", "3,77", "3,77"},
    {"server, truncating: only the quantity cuts", "Servidor", "2", "3,77", "3,78"},
    {"server, rounding", "Servidor", "1", "3,78", "3,78"},
};

TEST_F(ProdutoPrecoTest, TotalRoundsOrCutsOnLeavingEachField) {
    for (const CasoTotal& c : kPrecoTotais) {
        SCOPED_TRACE(c.nome);
        origem_dados = QString::fromUtf8(c.origem);
        empresa("1", "", c.trunca);
        auto j = abre(789);
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("3,00"));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("3,00"));
        // Typed with a point, the quantity is shown with a comma: the field takes either
        // separator, as the 2,5 typed in the scale tests confirms.
        d.digita(QStringLiteral("edtquantidade"), QStringLiteral("1.259"));
        EXPECT_EQ(d.texto(QStringLiteral("edtquantidade")), QStringLiteral("1,259"));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QStringLiteral("edtvalor"));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QString::fromUtf8(c.apos_quantidade));
        // Down leaves the price field without changing it, which is enough to run its own
        // calculation of the total.
        d.tecla(Qt::Key_Down);
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QString::fromUtf8(c.apos_valor));
    }
}

// The unit price is shown in two decimals; the total is worked on the price as stored.
TEST_F(ProdutoPrecoTest, TotalTakesThePriceAsStoredNotAsShown) {
    executaCaixa(
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRECO_VENDA) VALUES (1, 43, "
        "'AZEITE A GRANEL', 1.23456)");
    origem_dados = QStringLiteral("Frente Caixa");
    // Ten units at 1.23456 make 12.3456, so 12,35 rounded and 12,34 cut. Worked from the displayed
    // 1,23 both rows would give 12,30, so either one exposes a total taken from the field.
    for (const auto& [trunca, total] : {std::pair{"1", "12,35"}, std::pair{"2", "12,34"}}) {
        SCOPED_TRACE(trunca);
        empresa("1", "", trunca);
        auto j = abre(43);
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("1,23"));
        d.digita(QStringLiteral("edtquantidade"), QStringLiteral("10"));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QString::fromLatin1(total));
        // Passing through the price field untouched must not replace the stored price by the two
        // decimals on display.
        d.tecla(Qt::Key_Down);
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QString::fromLatin1(total));
    }
}

struct CasoBalanca {
    const char* nome;
    const char* modelo;
    QStringList responder;
    const char* quantidade;
    const char* total;
    // Empty when the reading is accepted. The test also derives the expected focus and the
    // driver's state from this, so a row with a message is by definition a refused reading.
    QStringList mensagens;
};

TEST_F(ProdutoPrecoTest, F2ReadsTheScaleOnTheTillsLine) {
    origem_dados = QStringLiteral("Frente Caixa");
    const QString link = dir_.filePath(QStringLiteral("balanca"));
    // The till keeps its port as an index from zero: PORTA_BALANCA 2 is COM3, 5 is COM6 and 0 is
    // COM1 in these tests. The ini entry under that COM name gives the device really opened, here
    // the responder's link.
    ArquivoIni(caminho_arquivo_ini())
        .grava(QStringLiteral("Balanca"), QStringLiteral("COM3"), link);
    // A weight of 1259 reads as 1,259, in thousandths, and at price 3 makes 3.777, shown as 3,78.
    // A refused reading gives quantity 1,000 and total 3,00.
    const CasoBalanca casos[] = {
        {"a weight", "TOLEDO", {"peso", "1259"}, "1,259", "3,78", {}},
        {"the 2180 answers as the 2090",
         "TOLEDO 2180",
         {"peso", "1259", "--digits", "6"},
         "1,259",
         "3,78",
         {}},
        {"negative", "TOLEDO", {"negativo"}, "1,000", "3,00", {QStringLiteral("Peso Negativo !")}},
        {"unstable",
         "TOLEDO",
         {"instavel"},
         "1,000",
         "3,00",
         {QStringLiteral("Peso Instavel ! \r\nTente Nova Leitura")}},
        {"overload", "TOLEDO", {"sobrepeso"}, "1,000", "3,00", {QStringLiteral("Sobrepeso !")}},
        {"nothing within the scale's own 2000 ms",
         "TOLEDO",
         {"mudo"},
         "1,000",
         "3,00",
         {QStringLiteral("TimeOut !\r\nColoque o produto sobre a Balança!")}},
    };
    for (const CasoBalanca& c : casos) {
        SCOPED_TRACE(c.nome);
        executaCaixa(
            std::string("UPDATE CAD_FRENTE_CAIXA SET UTILIZA_BALANCA = '2', MODELO_BALANCA = '") +
            c.modelo +
            "', PORTA_BALANCA = '2', BAUDRATE_BALANCA = '0', PARIDADE_BALANCA = '2', "
            "DATABITS_BALANCA = '0', BITSPARADA_BALANCA = 0");
        // empresa reloads the session, so the till's scale settings have to be written before this
        // call.
        empresa("1", "", "1");
        // Declared before the window and so destroyed after it: the window lets go of the line
        // while its peer is still there.
        BalancaResponder balanca(link, c.responder);
        auto j = abre(789);
        Driver d(j.get());
        // With 2 typed beforehand, the 1,000 of the refused cases proves that the window resets
        // the quantity instead of leaving it as it was.
        d.digita(QStringLiteral("edtquantidade"), QStringLiteral("2"));
        d.tecla(Qt::Key_F2);
        EXPECT_EQ(textos(), c.mensagens);
        EXPECT_EQ(d.texto(QStringLiteral("edtquantidade")), QString::fromUtf8(c.quantidade));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QString::fromUtf8(c.total));
        EXPECT_EQ(d.focado(), c.mensagens.isEmpty() ? QStringLiteral("edtquantidade")
                                                    : QStringLiteral("edtproduto"));
        // A reading refused leaves the driver active; the next F2 deactivates it first.
        EXPECT_EQ(j->zxbalanca.ativo(), !c.mensagens.isEmpty());
        EXPECT_EQ(erros_, QStringList());
    }
}

TEST_F(ProdutoPrecoTest, F2WithTheScaleHeldByAnotherReaderKeepsTheQuantity) {
    origem_dados = QStringLiteral("Frente Caixa");
    const QString link = dir_.filePath(QStringLiteral("ocupada"));
    ArquivoIni(caminho_arquivo_ini())
        .grava(QStringLiteral("Balanca"), QStringLiteral("COM6"), link);
    executaCaixa(
        "UPDATE CAD_FRENTE_CAIXA SET UTILIZA_BALANCA = '2', MODELO_BALANCA = 'TOLEDO', "
        "PORTA_BALANCA = '5'");
    empresa("1", "", "1");
    BalancaResponder balanca(link, {QStringLiteral("peso"), QStringLiteral("1259")});
    // A second driver opened straight on the link, before the window exists, so that the window's
    // F2 finds the line taken.
    os::TZxBAL outro;
    outro.modelo = os::ModeloBalanca::Toledo;
    outro.dispositivo = link;
    outro.ativar();
    auto j = abre(789);
    Driver d(j.get());
    d.digita(QStringLiteral("edtquantidade"), QStringLiteral("2,5"));
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(textos(),
              QStringList{QStringLiteral("Balança não encontrada na porta COM6. Verifique...")});
    // A scale that cannot be opened leaves the typed 2,5 alone, unlike a refused reading, which
    // puts the quantity back to 1,000.
    EXPECT_EQ(d.texto(QStringLiteral("edtquantidade")), QStringLiteral("2,5"));
    EXPECT_EQ(erros_, QStringList());
    // Once the other reader lets go, the same window reads it.
    outro.desativar();
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(textos(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtquantidade")), QStringLiteral("1,259"));
}

TEST_F(ProdutoPrecoTest, F2WithoutAScaleKeepsTheQuantity) {
    origem_dados = QStringLiteral("Frente Caixa");
    const QString link = dir_.filePath(QStringLiteral("nenhuma"));
    // No responder runs in this test, so the ini entry names a path in the temporary folder where
    // nothing exists.
    ArquivoIni(caminho_arquivo_ini())
        .grava(QStringLiteral("Balanca"), QStringLiteral("COM1"), link);
    // The two lists are separate channels: mensagens are what the window tells the operator, erros
    // the exceptions that reached the handler installed in SetUp.
    struct Caso {
        const char* nome;
        const char* usa;
        const char* modelo;
        QStringList mensagens;
        QStringList erros;
    };
    const Caso casos[] = {
        {"the till uses no scale", "1", "TOLEDO", {}, {}},
        {"no scale on the port",
         "2",
         "TOLEDO",
         {QStringLiteral("Balança não encontrada na porta COM1. Verifique...")},
         {}},
        {"a model the driver lacks stays unset",
         "2",
         "TOLEDO 2090",
         {},
         {QStringLiteral("Modelo da balança não definido")}},
        {"nor the DLL one",
         "2",
         "TOLEDO 2180 DLL",
         {},
         {QStringLiteral("Modelo da balança não definido")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executaCaixa(std::string("UPDATE CAD_FRENTE_CAIXA SET UTILIZA_BALANCA = '") + c.usa +
                     "', MODELO_BALANCA = '" + c.modelo + "', PORTA_BALANCA = '0'");
        empresa("1", "", "1");
        auto j = abre(789);
        Driver d(j.get());
        d.digita(QStringLiteral("edtquantidade"), QStringLiteral("2,5"));
        d.tecla(Qt::Key_F2);
        EXPECT_EQ(textos(), c.mensagens);
        EXPECT_EQ(erros_, c.erros);
        // One fixture serves all the rows, so the errors are dropped here or the next row would
        // see them again.
        erros_.clear();
        EXPECT_EQ(d.texto(QStringLiteral("edtquantidade")), QStringLiteral("2,5"));
        // The prefix picks TOLEDO 2090 and TOLEDO 2180 DLL but not plain TOLEDO. For those two the
        // driver's model stays Nenhum, which is where the error about an undefined model comes
        // from.
        if (QString::fromUtf8(c.modelo).startsWith(QLatin1String("TOLEDO 2"))) {
            EXPECT_EQ(j->zxbalanca.modelo, os::ModeloBalanca::Nenhum);
        }
    }
}

}  // namespace produto_preco
}  // namespace zx::test
