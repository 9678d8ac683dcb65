// Printing and mailing a stored purchase order: the destination dialog worked through its
// controls, the PDF read back by pdftotext, the mail caught by a loopback SMTP sink, the text-mode
// form stood in for by a registered screen that records what it was handed.
#include "purchasing/impressao_pedido_compra.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/configuracao_inicial.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/net/conta_email_teste.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "printing/impressao_dos_substituta.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace zx::test {
namespace impressao_pedido_compra_teste {

using pedido_compra::ResultadoPedido;

// SetUp writes these supplier numbers as literals in its inserts, and pedido() writes the
// carrier's as 21, so a new value here has to be repeated there. pedido() also looks up the
// supplier's stored name by this number.
constexpr int kFornecedor = 20;
constexpr int kFornecedorSemEmail = 23;
constexpr int kTransportadora = 21;
// Stored as a number in the carrier's CIDADE. The printed carrier line reads MARINGÁ with its
// accent, while SetUp types the company's city as MARINGA, so the two spellings show which source
// a line came from.
constexpr int kMaringa = 4115200;

// Messages are compared whole, as title, colon and text. A missing or cancelled order is refused
// before this question is asked; a missing address, an unwritable PDF or a missing folder is
// reported after it.
const QString kPergunta =
    QStringLiteral("Confirmação: Deseja realmente enviar um e-mail ao fornecedor?");
const QString kEnviado = QStringLiteral("Atenção: O E-mail foi Enviado com Sucesso.");
const QString kInexistente =
    QStringLiteral("Atenção: Nº do Pedido de Compra não Informado ou Inexistente. Verifique...");

// The words pdftotext found and where each begins (points from the page's left edge).
struct Palavra {
    // A single word as pdftotext splits the page, so a label with blanks in it can't be looked up
    // here.
    QString texto;
    double x = 0;
};
std::vector<Palavra> palavras(const QString& pdf) {
    // With -bbox the tool writes markup with one element per word, and the final "-" sends it to
    // standard output instead of a file beside the PDF.
    const QString html = report::testing::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Compiled once and kept for later calls. Only xMin and the word are captured; the [^>]* skips
    // the other coordinates. The text is taken as it stands in the markup, so the lookup suits
    // plain words such as NCM.
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    std::vector<Palavra> l;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        l.push_back({m.captured(2), m.captured(1).toDouble()});
    }
    return l;
}
// Where the first word `texto` begins; -1 when it is not there.
double posicao(const QString& pdf, const QString& texto) {
    for (const Palavra& p : palavras(pdf)) {
        // The match is on the whole word and its case, and the first one in the tool's reading
        // order wins, so a column title has to come before the same word elsewhere.
        if (p.texto == texto) {
            return p.x;
        }
    }
    return -1;
}

// Two lines and the whitespace pdftotext -layout puts between columns read as one blank.
QString simples(QString t) {
    // Newlines are not in the class and survive, so an expected text has to sit on one line of the
    // page. "31    PARAFUSO   PRAT A-03" becomes "31 PARAFUSO PRAT A-03". The argument is a copy,
    // and the caller's string keeps its blanks.
    return t.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// Gives each test company 1, user 1, suppliers, a carrier and two products, its own server
// folders, and a printer that writes to a PDF. Orders are not seeded: a test calls pedido() and
// item(), or pedido123(), first. Company and user changes need carrega_dados_sessao() after them,
// which empresa() and contaEmail() do themselves.
class ImpressaoPedidoCompraTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // A fatal failure or a skip in the base class only returns from that function, so it has
        // to be checked here before the database and the globals are used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // These are globals that outlive the test; TearDown puts the saved values back.
        servidor_anterior_ = diretorio_servidor;
        linux_anterior_ = diretorio_linux;
        // The mail code derives its temporary folder from this path by replacing the Dados part
        // with temp, so both folders are created under the same parent.
        diretorio_servidor = dir_.filePath(QStringLiteral("Sistema/Dados"));
        ASSERT_TRUE(QDir().mkpath(diretorio_servidor));
        ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("Sistema/temp"))));
        // Only the name is set. The file doesn't exist until semPreco() writes it, so by default
        // no company prints without prices.
        arquivo_ini = dir_.filePath(QStringLiteral("zentorix.ini"));
        impresso_ = dir_.filePath(QStringLiteral("impresso.pdf"));
        // Cleared first so that no printer setting from an earlier test remains; then whatever
        // goes to the printer lands in impresso_, where the tests read it back.
        forms::impressora_relatorios = {};
        forms::impressora_relatorios.outputFile = impresso_;
        // The paper is a global as well, and the destination dialog can change it. Tests that
        // choose no paper expect 595 x 842 points, or 842 x 595 in landscape, and depend on this
        // being reset.
        papel_relatorio_tipo = 4;
        // In the options the tests switch, '1' is off and '2' is on. The starting state is
        // therefore portrait, no supplier codes and no "Enviado" mark after mailing; a test turns
        // on what it needs through empresa().
        executa(
            "UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', FANTASIA = 'MODELO', "
            "CNPJ_CPF = '12.345.678/0001-95', INSCRICAO_ESTADUAL = '9012345678', ENDERECO = 'RUA "
            "DAS FLORES', "
            "NUMERO = '120', COMPLEMENTO = 'SALA 2', BAIRRO = 'CENTRO', CEP = '87000-000', "
            "NOME_CIDADE = 'MARINGA', "
            "ESTADO = 'PR', FONE_01 = '(44)3000-1000', FAX = '(44)3000-1001', EMAIL = "
            "'loja@modelo.local', "
            "EMAIL_NFE = 'nfe@modelo.local', REGIME_TRIBUTARIO_NOTA_VENDA = '1', "
            "LISTAR_COMPRA_ITEM_VENDA = '1', "
            "USA_GRADE_FORNECEDOR_PEDIDO = '1', USA_IMPRESSAO_PC_PAISAGEM = '1', "
            "USA_REFERENCIA_COMPRA_VENDA = '1', "
            "TIPO_CODIGO_BARRAS = 'Nenhum' WHERE CADASTRO = 1");
        executa(
            "INSERT INTO CAD_DEPARTAMENTO_EMPRESA (CADASTRO, DESCRICAO, INATIVO) VALUES (7, "
            "'COMPRAS', '1')");
        // Linking the user to department 7 is what puts COMPRAS under the user's name, both on
        // paper and in the mail's signature. The user's own address is also printed in place of
        // the company's.
        executa(
            "UPDATE CAD_USUARIO_SISTEMA SET NOME = 'JOAO COMPRADOR', EMAIL = 'joao@modelo.local', "
            "DEPARTAMENTO_EMPRESA = 7 WHERE CADASTRO = 1");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, CNPJ_CPF, IE_RG, EMAIL) "
            "VALUES "
            "(20, 'DISTRIBUIDORA NORTE', '2', '11.444.777/0001-61', '1234567', "
            "'compras@norte.local')");
        // The EMAIL column is left out on purpose: this supplier exists to have its mail refused.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (23, 'FORNECEDOR SEM "
            "CORREIO', '2')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA, TIPO_TRANSPORTADORA, TRA_INATIVO, "
            "ENDERECO, BAIRRO, CEP, "
            "CIDADE, CNPJ_CPF, IE_RG, TRA_CONTATO, EMAIL, FONE_01) VALUES (21, 'TRANSPORTES "
            "RAPIDOS LTDA', 'RAPIDAO', "
            "'2', '1', 'AV BRASIL', 'ZONA 7', '87020-000', " +
            std::to_string(kMaringa) +
            ", '22.333.444/0001-81', '7654321', 'CARLOS', 'frete@rapidos.local', '(44)3222-0000')");
        // Only product 31 gets this location. Its row prints "31 PARAFUSO PRAT A-03 73181500",
        // while product 32 goes straight from description to NCM.
        executa(
            "INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES "
            "(1, 3, 'PRAT A-03', '1')");
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE_PRODUTO, REFERENCIA, "
            "CLASSIFICACAO_FISCAL, "
            "LOCALIZACAO_PRODUTO) VALUES (1, 31, 'PARAFUSO', 'UN', 'REF-PAR', '73181500', 3)");
        // The unit here is CX, but item() stores UN on the order line and the report is expected
        // to print UN. The printed unit thus comes from the order, not from the product.
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE_PRODUTO, REFERENCIA, "
            "CLASSIFICACAO_FISCAL) "
            "VALUES (1, 32, 'ARRUELA', 'CX', 'REF-ARR', '73182200')");
        // Has to come after the updates above, since it loads the session from those rows.
        carrega_dados_sessao();
    }
    void TearDown() override {
        // The shared state is put back before the base class takes its own part down, the reverse
        // of SetUp.
        diretorio_servidor = servidor_anterior_;
        diretorio_linux = linux_anterior_;
        arquivo_ini.clear();
        forms::impressora_relatorios = {};
        sonda_conexao_internet = nullptr;
        libera_conexao_smtp();
        JanelaTest::TearDown();
    }

    // Takes the text of a SET list, quotes included, so several columns can change in one call:
    // "USA_GRADE_FORNECEDOR_PEDIDO = '2', TIPO_CODIGO_BARRAS = 'Simples'". The session is reloaded
    // at once because the update alone changes only the table.
    void empresa(const std::string& atribuicoes) {
        executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }

    // An order of 1.000,00 in products, IPI 50,00, expenses 10,00, freight 20,00, discount 30,00.
    void pedido(int numero, const char* status, int fornecedor = kFornecedor,
                const char* observacao = "ENTREGAR PELA MANHA") {
        // The totals are stored as given and not summed from the lines: 1000 + 50 + 10 + 20 - 30 =
        // 1050. Adding items changes none of them, so an order whose lines don't make 1.000,00
        // still prints that total. :FORNECEDOR appears twice in the statement and is bound once,
        // by name.
        db::Statement st(
            banco(),
            R"sql(INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NOME_FORNECEDOR,
            ENDERECO_FORNECEDOR, BAIRRO_FORNECEDOR, CIDADE_FORNECEDOR, FONE_01_FORNECEDOR, FAX_FORNECEDOR, EMISSAO,
            NOME_CONTATO, BASE_ICMS, VALOR_ICMS, BASE_IPI, VALOR_IPI, VALOR_DESCONTO, VALOR_DESPESA, VALOR_FRETE,
            PESO_BRUTO, PESO_LIQUIDO, VOLUME, CUBAGEM, TOTAL_PRODUTO, TOTAL_PEDIDO, FORMA_PAGAMENTO, STATUS, OBSERVACAO,
            PREVISAO_ENTREGA, TRANSPORTADORA)
            VALUES (1, :NUMERO, :FORNECEDOR, (SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :FORNECEDOR), 'RUA DO PORTO',
            'CAIS', '87100-000 - MARINGA - PR', '(44)3111-2222', '(44)3111-2223', '2026-12-10', 'MARIA', 1000, 180, 1000,
            50, 30, 10, 20, 12.5, 11.25, 0.01234, 0.5, 1000, 1050, '30/60 DIAS', :STATUS, :OBSERVACAO, '2026-12-20', 21))sql");
        st.param("NUMERO") = numero;
        st.param("FORNECEDOR") = fornecedor;
        // Status texts such as "Orçamento" arrive as UTF-8 bytes and have to be decoded as such,
        // or the accented status would not match.
        st.param("STATUS") = QString::fromUtf8(status);
        st.param("OBSERVACAO") = QString::fromUtf8(observacao);
        st.execute();
    }
    // Tax rates are fixed at 18 and 5, which the reports show as 18,00 and 5,00. `ordem` fills the
    // purchase order column that only the layout without prices prints.
    void item(int numero, int seq, int produto, const char* descricao, double quantidade,
              double valor, const char* cancelado = "Não", const char* ordem = "") {
        db::Statement st(
            banco(),
            R"sql(INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA,
            DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, ALIQUOTA_ICMS, ALIQUOTA_IPI, STATUS,
            ITEM_CANCELADO, NUMERO_ORDEM_COMPRA) VALUES (1, :NUMERO, :SEQ, :PRODUTO, :CODIGO, :DESCRICAO, 'UN', :QUANTIDADE,
            :VALOR, :TOTAL, 18, 5, 'Pendente', :CANCELADO, :ORDEM))sql");
        st.param("NUMERO") = numero;
        st.param("SEQ") = seq;
        st.param("PRODUTO") = produto;
        // The barcode is 789 followed by the product number, so product 31 gets 78931. The barcode
        // test looks for exactly this in the code column.
        st.param("CODIGO") = QStringLiteral("789%1").arg(produto);
        st.param("DESCRICAO") = QString::fromUtf8(descricao);
        st.param("QUANTIDADE") = quantidade;
        st.param("VALOR") = valor;
        // A line counts only when `cancelado` is exactly "Não", accent included; any other text
        // stores a total of zero. 8 x 50 gives 400, and the same line cancelled gives 0.
        st.param("TOTAL") =
            QString::fromUtf8(cancelado) == QStringLiteral("Não") ? quantidade * valor : 0.0;
        st.param("CANCELADO") = QString::fromUtf8(cancelado);
        st.param("ORDEM") = QString::fromUtf8(ordem);
        st.execute();
    }
    // Order 123: two lines of product 31 and 32.
    void pedido123(const char* status = "Pendente") {
        // The lines are chosen to agree with pedido()'s stored total: 600 x 1 + 8 x 50 = 1000.
        // Their quantities add up to the 608,000 expected at the foot of the column.
        pedido(123, status);
        item(123, 1, 31, "PARAFUSO", 600, 1, "Não", "OC-77");
        item(123, 2, 32, "ARRUELA", 8, 50, "Não", "OC-78");
    }

    // "Imprimir" with the dialog's choices made by `escolhe`; the windows opened.
    QStringList imprime(int numero, const std::function<void(Driver&)>& escolhe,
                        std::vector<std::function<void(Driver&)>> depois = {},
                        ResultadoPedido esperado = ResultadoPedido::Feito) {
        // One script per window, in the order the windows open: `escolhe` works the destination
        // dialog and `depois` whatever follows it, such as the preview. The result comes back
        // through `r`, because comJanelas() returns the names of the windows.
        std::vector<std::function<void(Driver&)>> roteiros{escolhe};
        roteiros.insert(roteiros.end(), depois.begin(), depois.end());
        ResultadoPedido r{};
        const QStringList abertas = comJanelas(
            [&] { r = pedido_compra::imprime_pedido_compra(&janela_, numero); }, roteiros);
        EXPECT_EQ(r, esperado);
        return abertas;
    }
    // The dialog opens with the screen chosen, so the printer has to be picked before confirming.
    // A script that only clicks btnok gets the preview window instead.
    static void naImpressora(Driver& d) {
        d.clica(QStringLiteral("rbImpressora"));
        d.clica(QStringLiteral("btnok"));
    }
    // Printed on the printer (a PDF here); its text.
    QString textoImpresso(int numero) {
        // The previous output is removed so that a print that writes nothing yields an empty text,
        // not the text of an earlier print. The check on the window names also proves that no
        // preview was opened.
        QFile::remove(impresso_);
        EXPECT_EQ(imprime(numero, naImpressora), QStringList{QStringLiteral("frmDestino")});
        return QFile::exists(impresso_) ? report::testing::pdfText(impresso_) : QString();
    }

    // The user's mail goes out through the system's queue to the sink.
    void contaEmail(const net::teste::ServidorSmtp& srv) {
        // The account is stored first and then loaded into the session. The sink has to be running
        // already and must live until the last mail of the test.
        net::teste::contaEmailNoServidor(banco(), srv);
        carrega_dados_sessao();
    }
    // "E-mail" answered "Sim".
    ResultadoPedido enviaEmail(int numero) {
        // Assigning replaces the whole list, so an answer left unused by an order refused before
        // the question can't leak into the next call.
        messages().answers = {true};
        ResultadoPedido r{};
        const QStringList abertas =
            comJanelas([&] { r = pedido_compra::envia_email_pedido_compra(&janela_, numero); });
        // Mailing asks through messages only; a window opened on the way would show up here by
        // name.
        EXPECT_EQ(abertas, QStringList());
        return r;
    }
    // Fixed to the folder made in SetUp and not derived from diretorio_servidor, so tests that
    // point the server elsewhere can still check what was or wasn't written here.
    QString pastaTemp() const { return dir_.filePath(QStringLiteral("Sistema/temp")); }
    // Read from the table each time, so it shows what was saved. An order that doesn't exist gives
    // an empty string.
    QString status(int numero) {
        return linhas(QStringLiteral(
                          "SELECT STATUS FROM MOV_PEDIDO_COMPRA WHERE EMPRESA = 1 AND NUMERO = %1")
                          .arg(numero))
            .value(0);
    }
    // `cnpjs` is a list separated by semicolons. Truncating means a second call replaces the first
    // list and doesn't add to it. The tests don't reload the session afterwards, so the setting
    // has to be picked up from the file when printing.
    void semPreco(const QString& cnpjs) {
        QFile f(arquivo_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Zentorix]\r\nEmpresa=1\r\n[Compras]\r\nCNPJ_Pedido_Compra_Sem_Preco=" +
                cnpjs.toUtf8() + "\r\n");
    }

    // Each test has its own fixture object, so this folder is new every time and is deleted with
    // its contents when the object goes, after TearDown.
    QTemporaryDir dir_;
    QString impresso_;
    QDialog janela_;
    QString servidor_anterior_, linux_anterior_;
};

// The title follows the status on paper, in the subject, the body and the attachment's name.
TEST_F(ImpressaoPedidoCompraTest, AQuotationPrintsAndMailsAsSuchAndAnOrderAsAnOrder) {
    struct Caso {
        const char* status;
        const char* titulo;
        const char* assunto;
        const char* linha;
        const char* arquivo;
    };
    // The same order is used for both; only its status changes. On paper a quotation is
    // "Orçamento", in the mail "Cotação", and the file name drops the accent. The paper pads the
    // number to ten digits, while the subject has the plain number after two blanks.
    const Caso casos[] = {
        {"Orçamento", "Orçamento Nº", "Cotação Nº  123", "Segue, em anexo, Cotação n° 123",
         "Orcamento_123.pdf"},
        {"Pendente", "Pedido Nº", "Pedido de Compra Nº  123",
         "Segue, em anexo, Pedido de Compra n° 123", "Pedido_Compra_123.pdf"},
    };
    net::teste::ServidorSmtp srv;
    contaEmail(srv);
    pedido123();
    int enviadas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        executa("UPDATE MOV_PEDIDO_COMPRA SET STATUS = '" + std::string(c.status) +
                "' WHERE NUMERO = 123");
        const QString texto = simples(textoImpresso(123));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo) + QStringLiteral(" 0000000123")))
            << texto.toStdString();
        // Checked in both directions: the quotation's title has to be there for the first case and
        // missing for the second.
        EXPECT_EQ(texto.contains(QStringLiteral("Orçamento Nº")),
                  QString::fromUtf8(c.titulo).startsWith(QStringLiteral("Orç")));

        EXPECT_EQ(enviaEmail(123), ResultadoPedido::Feito);
        EXPECT_EQ(mensagens(), (QStringList{kPergunta, kEnviado}));
        const auto msgs = srv.Eventos(QStringLiteral("mensagem"));
        // The sink keeps every mail since it started, so the expected count grows with the loop
        // and the newest is the last. The assertion is fatal because back() on an empty list is
        // undefined.
        ASSERT_EQ(static_cast<int>(msgs.size()), ++enviadas);
        EXPECT_EQ(msgs.back()["para"].toArray(), QJsonArray{QStringLiteral("compras@norte.local")});
        const QJsonObject msg =
            net::teste::ServidorSmtp::LeMensagem(msgs.back()["arquivo"].toString());
        EXPECT_EQ(msg["assunto"].toString(), QString::fromUtf8(c.assunto));
        const QJsonArray partes = msg["partes"].toArray();
        // Body and attachment. Without prices there is only the body.
        ASSERT_EQ(partes.size(), 2) << QJsonDocument(msg).toJson().toStdString();
        QString corpo = partes[0].toObject()["texto"].toString();
        // The pairs have to be replaced first: turning single returns into newlines before that
        // would make two line breaks out of each pair.
        corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        EXPECT_TRUE(corpo.startsWith(
            QStringLiteral("Sr.ª Sr.\nBom dia/tarde!\n") + QString::fromUtf8(c.linha) +
            QStringLiteral("\nTransportadora: TRANSPORTES RAPIDOS LTDA\n"
                           "FAVOR CONFIRMAR RECEBIMENTO DESTE EMAIL, OBRIGADO.\n\nAtt.\n"
                           "COMERCIAL MODELO LTDA\nRUA DAS FLORES, 120\nCENTRO\n"
                           "87000-000 - MARINGA - PR\nFone..: (44)3000-1000  Fax..: (44)3000-1001\n"
                           "JOAO COMPRADOR\nCOMPRAS\n")))
            << corpo.toStdString();
        EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), QString::fromUtf8(c.arquivo));
        // The attachment is the portrait layout written into the server's temporary folder.
        const QString pdf = QDir(pastaTemp()).filePath(QString::fromUtf8(c.arquivo));
        // The file stays in the temporary folder after sending, which lets the test open the very
        // PDF that was attached.
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_TRUE(simples(report::testing::pdfText(pdf))
                        .contains(QString::fromUtf8(c.titulo) + QStringLiteral(" 0000000123")));
    }
}

// The mail attaches the portrait layout whatever the company prints with, on the paper the
// destination dialog was last left with.
TEST_F(ImpressaoPedidoCompraTest, TheAttachmentIsPortraitOnTheLastPaperChosen) {
    net::teste::ServidorSmtp srv;
    contaEmail(srv);
    pedido123();
    // Landscape is switched on here to show that the attachment doesn't follow it.
    empresa("USA_IMPRESSAO_PC_PAISAGEM = '2'");
    imprime(123, [](Driver& d) {
        // The paper has to be chosen before naImpressora(), since that confirms the dialog. The
        // choice is then expected to hold for the mail, which shows no dialog of its own.
        d.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))->setCurrentIndex(0);
        naImpressora(d);
    });
    // 792 x 612 points is 11 x 8.5 inches lying on its side. The attachment below has to be the
    // same sheet upright, 612 x 792.
    EXPECT_TRUE(report::testing::pdfInfo(impresso_, QStringLiteral("Page size"))
                    .startsWith(QStringLiteral("792 x 612")))
        << report::testing::pdfInfo(impresso_, QStringLiteral("Page size")).toStdString();
    EXPECT_EQ(enviaEmail(123), ResultadoPedido::Feito);
    const QString pdf = QDir(pastaTemp()).filePath(QStringLiteral("Pedido_Compra_123.pdf"));
    EXPECT_TRUE(report::testing::pdfInfo(pdf, QStringLiteral("Page size"))
                    .startsWith(QStringLiteral("612 x 792")))
        << report::testing::pdfInfo(pdf, QStringLiteral("Page size")).toStdString();
    const QString t = simples(report::testing::pdfText(pdf));
    // These texts mark the portrait layout: it writes "Forma Pagto.:" with a full stop, where the
    // landscape one has "Forma Pagto:".
    for (const char* e : {"Forma Pagto.: 30/60 DIAS", "Transportadora: 21 TRANSPORTES RAPIDOS LTDA",
                          "Fantasia: RAPIDAO", "T.O.T.A.L ==> 1.050,00",
                          "Importante:", "2 - É obrigatório constar o número do nosso pedido"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    }
}

// What the portrait layout prints of the order, its company, supplier, carrier and totals.
TEST_F(ImpressaoPedidoCompraTest, ThePortraitLayoutShowsTheOrderItsCarrierTotalsAndNotes) {
    pedido123();
    const QString t = simples(textoImpresso(123));
    // Each entry has to appear unbroken on one line, so the product rows also fix the column
    // order: code, description, location, NCM, quantity, unit, price, ICMS, IPI, total. Quantities
    // have three decimals, prices four and totals two. The foot, "608,000 1.000,00", is 600 + 8
    // and 600 + 400.
    const char* esperados[] = {
        "COMERCIAL MODELO LTDA",
        "Endereço.: RUA DAS FLORES - SALA 2 N°: 120",
        "Cidade...: MARINGA - PR",
        // The user's own address before the company's.
        "E-mail...: joao@modelo.local",
        "CNPJ.....: 12.345.678/0001-95",
        "Insc. Estadual.: 9012345678",
        "Página..: 1",
        "Emissão.....: 10/12/2026",
        "Fornecedor..: 20 DISTRIBUIDORA NORTE",
        "Cnpj/Cpf....: 11.444.777/0001-61",
        "Forma Pagto.: 30/60 DIAS",
        "Contato....: MARIA",
        "Fone / Fax.: (44)3111-2222 / (44)3111-2223",
        "IE/RG......: 1234567",
        "Entrega....: 20/12/2026",
        "Transportadora: 21 TRANSPORTES RAPIDOS LTDA",
        "Fantasia: RAPIDAO",
        "Cidade: 87020-000-MARINGÁ-PR",
        "Endereço: AV BRASIL",
        "Cnpj/Cpf: 22.333.444/0001-81",
        "Bairro: ZONA 7",
        "Contato: CARLOS",
        "IE/RG: 7654321",
        "E-mail: frete@rapidos.local",
        "Telefone: (44)3222-0000",
        "31 PARAFUSO PRAT A-03 73181500 600,000 UN 1,0000 18,00 5,00 600,00",
        "32 ARRUELA 73182200 8,000 UN 50,0000 18,00 5,00 400,00",
        "608,000 1.000,00",
        "Base IPI ==> 1.000,00",
        "Descontos ==> 30,00",
        "Despesas ==> 10,00",
        "Frete ==> 20,00",
        "T.O.T.A.L ==> 1.050,00",
        "Valor IPI ==> 50,00",
        "Valor ICMS ==> 180,00",
        "Peso Bruto ==> 12,500",
        "Volume ==> 0,01234",
        "Observações ==> ENTREGAR PELA MANHA",
        "Importante:",
        "1 - A MODELO é empresa optante pelo SIMPLES NACIONAL",
        "2 - É obrigatório constar o número do nosso pedido no corpo da nota fiscal.",
        "ao seguinte e-mail: nfe@modelo.local",
        "4 - A Nota Fiscal deverá ser emitida de acordo com dados do fornecedor descritos no "
        "pedido de compra.",
        "5 - A nota fiscal será imediatamente devolvida se estiver em divergência com o pedido de "
        "compra.",
        "6 - É de inteira responsabilidade do fornecedor, o preparo de embalagem de embarque",
        "JOAO COMPRADOR",
        "COMPRAS",
    };
    for (const char* e : esperados) {
        // Not fatal, so one run reports every missing text.
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    }
    // No supplier codes unless the company asks for them.
    EXPECT_FALSE(t.contains(QStringLiteral("Cod. Fornecedor")));
}

// The company's address with an empty complement, and the company's e-mail when the user has none.
TEST_F(ImpressaoPedidoCompraTest,
       AnEmptyComplementLeavesTheDashAndAUserWithoutMailShowsTheCompanys) {
    pedido123();
    empresa("COMPLEMENTO = ''");
    // Two blanks instead of an empty string: an address made only of blanks has to count as none.
    executa("UPDATE CAD_USUARIO_SISTEMA SET EMAIL = '  ' WHERE CADASTRO = 1");
    // This update doesn't go through empresa(), so the session has to be reloaded here or the old
    // address would still be in use.
    carrega_dados_sessao();
    const QString t = simples(textoImpresso(123));
    EXPECT_TRUE(t.contains(QStringLiteral("Endereço.: RUA DAS FLORES - N°: 120")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("E-mail...: loja@modelo.local"))) << t.toStdString();
}

// Supplier codes, barcodes for the code column, and cancelled lines in red.
TEST_F(ImpressaoPedidoCompraTest, SupplierCodesBarcodesAndCancelledLinesInRed) {
    pedido123();
    // Only product 31 has a code at supplier 20. It is expected between the NCM and the quantity.
    executa(
        "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
        "CODIGO_BARRA) "
        "VALUES (1, 31, 1, 20, 'NORTE-PAR-9')");
    empresa("USA_GRADE_FORNECEDOR_PEDIDO = '2', TIPO_CODIGO_BARRAS = 'Simples'");
    const QString t = simples(textoImpresso(123));
    EXPECT_TRUE(t.contains(QStringLiteral("Cod. Fornecedor"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("78931 PARAFUSO PRAT A-03 73181500 NORTE-PAR-9 600,000")))
        << t.toStdString();

    // The preview's page of an order with one cancelled line has red in it; without, none.
    const auto vermelhos = [&]() {
        int n = 0;
        imprime(123, [](Driver& d) { d.clica(QStringLiteral("btnok")); }, {[&](Driver& p) {
                    // The second script runs on the window that follows the dialog, which is the
                    // preview because the screen was left chosen. The cast depends on that order.
                    const QImage img =
                        static_cast<report::PreviewWindow*>(p.janela())->pageImage(1, 1.0);
                    for (int y = 0; y < img.height(); ++y) {
                        for (int x = 0; x < img.width(); ++x) {
                            const QColor c = img.pixelColor(x, y);
                            // Adds one for each pixel that is strongly red with little green or
                            // blue. Pure red counts; black fails on red, white and light grey fail
                            // on green and blue.
                            n += c.red() > 180 && c.green() < 80 && c.blue() < 80;
                        }
                    }
                }});
        return n;
    };
    // Shows first that nothing else on the page is red, so what is counted after the cancellation
    // can only come from the cancelled line.
    EXPECT_EQ(vermelhos(), 0);
    executa(
        "UPDATE MOV_IT_PEDIDO_COMPRA SET ITEM_CANCELADO = 'Sim', TOTAL = 0 WHERE NUMERO = 123 AND "
        "SEQ = 2");
    // A threshold and not an exact number, because how many pixels the letters cover depends on
    // how the font is drawn.
    EXPECT_GT(vermelhos(), 50);
}

// With the supplier code off, location and NCM stand 114 pixels right of where they stand with it,
// and stay there when the same report is printed again from its preview.
TEST_F(ImpressaoPedidoCompraTest, PrintingAgainKeepsTheNcmAndLocationColumnsInPlace) {
    pedido123();
    const QString primeira = dir_.filePath(QStringLiteral("primeira.pdf"));
    const QString segunda = dir_.filePath(QStringLiteral("segunda.pdf"));
    // Both files come from the same preview, so the report is laid out once and output twice. A
    // column shift applied again on each output would show as a difference between them.
    const auto duasVezes = [&] {
        imprime(123, [](Driver& d) { d.clica(QStringLiteral("btnok")); }, {[&](Driver& p) {
                    auto* previa = static_cast<report::PreviewWindow*>(p.janela());
                    previa->savePdf(primeira);
                    previa->savePdf(segunda);
                }});
    };
    duasVezes();
    const double ncm = posicao(primeira, QStringLiteral("NCM"));
    const double local = posicao(primeira, QStringLiteral("Localização"));
    // posicao() returns -1 for a missing word, and two missing words would compare as equal below,
    // so both have to be found first.
    ASSERT_GT(ncm, 0);
    ASSERT_GT(local, 0);
    EXPECT_NEAR(posicao(segunda, QStringLiteral("NCM")), ncm, 0.5);
    EXPECT_NEAR(posicao(segunda, QStringLiteral("Localização")), local, 0.5);
    // A second "Imprimir" in the same window prints them in the same place.
    duasVezes();
    EXPECT_NEAR(posicao(primeira, QStringLiteral("NCM")), ncm, 0.5);

    empresa("USA_GRADE_FORNECEDOR_PEDIDO = '2'");
    duasVezes();
    // 114 pixels at 96 to the inch are 114 x 0.75 = 85.5 points. The difference is positive
    // because the columns stand further left when the supplier code takes up room. One position is
    // read from the first file and one from the second, so the reprint is covered here too.
    EXPECT_NEAR(ncm - posicao(primeira, QStringLiteral("NCM")), 114 * 0.75, 0.5);
    EXPECT_NEAR(local - posicao(segunda, QStringLiteral("Localização")), 114 * 0.75, 0.5);
}

// Landscape when the company asks for it; the layout without prices for the companies the
// workstation's settings name, also for the mail, which then lists the items instead.
TEST_F(ImpressaoPedidoCompraTest, TheCompanysLayoutLandscapeOrWithoutPrices) {
    pedido123();
    empresa("USA_IMPRESSAO_PC_PAISAGEM = '2'");
    QString t = simples(textoImpresso(123));
    EXPECT_TRUE(report::testing::pdfInfo(impresso_, QStringLiteral("Page size"))
                    .startsWith(QStringLiteral("842 x 595")))
        << report::testing::pdfInfo(impresso_, QStringLiteral("Page size")).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Fornecedor.: 20 DISTRIBUIDORA NORTE")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Forma Pagto: 30/60 DIAS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("T.O.T.A.L ==> 1.050,00")));

    // Another company's CNPJ named: still landscape.
    semPreco(QStringLiteral("99.999.999/0001-91"));
    // The purchase order column exists only in the layout without prices, so its absence shows
    // that the list was compared and not merely found.
    EXPECT_FALSE(simples(textoImpresso(123)).contains(QStringLiteral("Nº Ordem Compra")));

    // The company's own CNPJ is second, after a semicolon and a blank, so the blank has to be
    // ignored. Landscape is still on, and the page comes out as 595 x 842: the layout without
    // prices takes precedence.
    semPreco(QStringLiteral("99.999.999/0001-91; 12.345.678/0001-95"));
    t = simples(textoImpresso(123));
    EXPECT_TRUE(report::testing::pdfInfo(impresso_, QStringLiteral("Page size"))
                    .startsWith(QStringLiteral("595 x 842")))
        << report::testing::pdfInfo(impresso_, QStringLiteral("Page size")).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Pedido Nº 0000000123"))) << t.toStdString();
    EXPECT_TRUE(
        t.contains(QStringLiteral("Código Referência Descrição do Produto Qtde Nº Ordem Compra")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("31 REF-PAR PARAFUSO 600,000 OC-77"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("608,000")));
    EXPECT_TRUE(t.contains(QStringLiteral("Endereço.: RUA DAS FLORES N°: 120"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Observações ==> ENTREGAR PELA MANHA")));
    // Unit prices, the tax rate, the total and the notes; none of them may reach the supplier in
    // this layout.
    for (const char* ausente :
         {"1,0000", "50,0000", "18,00", "T.O.T.A.L", "Importante", "Fantasia:", "Peso Bruto"}) {
        EXPECT_FALSE(t.contains(QString::fromUtf8(ausente))) << ausente;
    }

    net::teste::ServidorSmtp srv;
    contaEmail(srv);
    EXPECT_EQ(enviaEmail(123), ResultadoPedido::Feito);
    const auto msgs = srv.Eventos(QStringLiteral("mensagem"));
    ASSERT_EQ(msgs.size(), 1u);
    const QJsonObject msg = net::teste::ServidorSmtp::LeMensagem(msgs[0]["arquivo"].toString());
    EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Pedido de Compra Nº  123"));
    const QJsonArray partes = msg["partes"].toArray();
    // Text only, with no attachment.
    ASSERT_EQ(partes.size(), 1) << QJsonDocument(msg).toJson().toStdString();
    QString corpo = partes[0].toObject()["texto"].toString();
    // Here each return becomes a newline by itself, so the comparison accepts one break character
    // between items; a pair would give an empty line and fail.
    corpo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    EXPECT_EQ(corpo.trimmed(),
              QStringLiteral(
                  "31 - REF-PAR - PARAFUSO - 600 - OC-77\n32 - REF-ARR - ARRUELA - 8 - OC-78"));
    // No PDF is written either, not just left out of the mail.
    EXPECT_FALSE(
        QFile::exists(QDir(pastaTemp()).filePath(QStringLiteral("Pedido_Compra_123.pdf"))));
}

// Text mode hands the order to the text-mode printing form and prints nothing itself.
TEST_F(ImpressaoPedidoCompraTest, TextModeHandsTheOrderToTheTextModeForm) {
    pedido123();
    // Has to exist before printing starts, as it is what receives the order in place of the real
    // form.
    ImpressaoDosSubstituta dos;
    // Each flag starts as the opposite of what is expected below, so a script that never ran would
    // fail the test.
    bool dosHabilitado = false, dosMarcado = true, video = false;
    const QStringList abertas = imprime(123, [&](Driver& d) {
        // The initial state is read before the click on cbdos changes it.
        dosHabilitado = d.habilitado(QStringLiteral("cbdos"));
        dosMarcado = d.controle<QCheckBox>(QStringLiteral("cbdos"))->isChecked();
        video = d.controle<QRadioButton>(QStringLiteral("rbVideo"))->isChecked();
        d.clica(QStringLiteral("cbdos"));
        d.clica(QStringLiteral("btnok"));
    });
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
    EXPECT_TRUE(dosHabilitado);
    EXPECT_FALSE(dosMarcado);
    EXPECT_TRUE(video);
    EXPECT_EQ(dos.cliques, QStringList{QStringLiteral("btnpedido_compra 123")});
    EXPECT_FALSE(QFile::exists(impresso_));
    EXPECT_EQ(mensagens(), QStringList());
}

// Orders that cannot be printed or mailed, and the dialog left without a choice.
TEST_F(ImpressaoPedidoCompraTest, MissingAndCancelledOrdersAreRefusedForBoth) {
    pedido(124, "Cancelado");
    item(124, 1, 31, "PARAFUSO", 1, 1);
    net::teste::ServidorSmtp srv;
    contaEmail(srv);
    struct Caso {
        int numero;
        ResultadoPedido resultado;
        QString imprimir, email;
    };
    // Number 0 and an unknown number share one message. A cancelled order has its own, worded
    // differently for printing and mailing.
    const Caso casos[] = {
        {0, ResultadoPedido::Inexistente, kInexistente, kInexistente},
        {999, ResultadoPedido::Inexistente, kInexistente, kInexistente},
        {124, ResultadoPedido::Recusado,
         QStringLiteral("Atenção: O Pedido de Compra do Fornecedor se encontra Cancelado. "
                        "Impossível Imprimir o Pedido do Fornecedor"),
         QStringLiteral("Atenção: O Pedido de Compra do Fornecedor se encontra Cancelado. "
                        "Impossível Enviar E-mail ao Fornecedor")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        ResultadoPedido r{};
        // No scripts are passed, as the refusal has to come before any window opens.
        EXPECT_EQ(comJanelas([&] { r = pedido_compra::imprime_pedido_compra(&janela_, c.numero); }),
                  QStringList());
        EXPECT_EQ(r, c.resultado);
        EXPECT_EQ(mensagens(), QStringList{c.imprimir});
        EXPECT_EQ(enviaEmail(c.numero), c.resultado);
        // The message stands alone, without kPergunta: these orders are refused before the user is
        // asked anything.
        EXPECT_EQ(mensagens(), QStringList{c.email});
    }
    EXPECT_TRUE(srv.Eventos(QStringLiteral("mensagem")).empty());
    EXPECT_FALSE(QFile::exists(impresso_));

    // Leaving the destination dialog prints nothing.
    pedido123();
    ResultadoPedido r{};
    comJanelas([&] { r = pedido_compra::imprime_pedido_compra(&janela_, 123); },
               {[](Driver& d) { d.clica(QStringLiteral("btnsair")); }});
    // Leaving is reported apart from Recusado, so a caller can tell a user who gave up from an
    // order that was turned down.
    EXPECT_EQ(r, ResultadoPedido::Desistiu);
    EXPECT_FALSE(QFile::exists(impresso_));
}

// What stops a mail before anything is written or sent, and "Não" to the question.
TEST_F(ImpressaoPedidoCompraTest, NoMailWithoutTheSuppliersAddressATemporaryFolderOrAYes) {
    net::teste::ServidorSmtp srv;
    contaEmail(srv);
    // The order itself is valid, so the question is asked and only then is the missing address
    // reported.
    pedido(125, "Pendente", kFornecedorSemEmail);
    EXPECT_EQ(enviaEmail(125), ResultadoPedido::Recusado);
    EXPECT_EQ(mensagens(),
              (QStringList{
                  kPergunta,
                  QStringLiteral("Atenção: O Fornecedor FORNECEDOR SEM CORREIO não Possui E-mail "
                                 "Cadastrado. Verifique...")}));

    pedido123();
    // Called directly because enviaEmail() answers yes.
    messages().answers = {false};
    EXPECT_EQ(pedido_compra::envia_email_pedido_compra(&janela_, 123), ResultadoPedido::Desistiu);
    // Reading the messages also empties them; otherwise the question asked here would turn up in
    // the next comparison.
    mensagens();

    // A folder in the attachment's place: the PDF cannot be written, so nothing goes out.
    const QString anexo = QDir(pastaTemp()).filePath(QStringLiteral("Pedido_Compra_123.pdf"));
    ASSERT_TRUE(QDir().mkpath(anexo));
    EXPECT_EQ(enviaEmail(123), ResultadoPedido::Recusado);
    const QStringList m = mensagens();
    // Fatal because m[1] is read next. The first entry is the question, the second the failure.
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m[1], QStringLiteral("Atenção: Não foi possível gravar o arquivo PDF ") + anexo);
    // The blocking folder has to go, or the check at the end that the temporary folder is empty
    // would find it.
    ASSERT_TRUE(QDir(anexo).removeRecursively());

    // Neither folder exists under Outro. The path in the message shows how it is derived:
    // Outro/Dados becomes Outro/temp.
    diretorio_servidor = dir_.filePath(QStringLiteral("Outro/Dados"));
    EXPECT_EQ(enviaEmail(123), ResultadoPedido::Recusado);
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral("Atenção: O Sistema não Conseguiu Localizar o Diretório Temporário no "
                             "Servidor. Verifique...\r\rDiretório..:  ") +
                  dir_.filePath(QStringLiteral("Outro/temp")));
    EXPECT_TRUE(srv.Eventos(QStringLiteral("mensagem")).empty());
    EXPECT_TRUE(QDir(pastaTemp()).isEmpty());
    EXPECT_EQ(status(123), QStringLiteral("Pendente"));
}

// The temporary folder is the sibling "temp" of the first "Dados" of the server folder, in any
// case and with either separator; a share is reached where this machine sees the server's files.
TEST_F(ImpressaoPedidoCompraTest, TheTemporaryFolderIsTheSiblingOfTheDataFolder) {
    net::teste::ServidorSmtp srv;
    contaEmail(srv);
    pedido123();
    struct Caso {
        QString servidor, linux_;
    };
    const QString base = dir_.path();
    // All five have to lead to the same Sistema/temp. In the third the data folder is not the last
    // part, and temp still goes beside "dados", not beside "Empresa". For the shares the server
    // name is dropped and the rest is put after the local prefix: \\srv\Sistema\Dados with base/
    // gives base/Sistema/temp.
    const Caso casos[] = {
        {base + QStringLiteral("/Sistema/Dados"), {}},
        {base + QStringLiteral("/Sistema/DADOS"), {}},
        {base + QStringLiteral("/Sistema/dados/Empresa"), {}},
        {QStringLiteral("\\\\srv\\Sistema\\Dados"), base + QStringLiteral("/")},
        {QStringLiteral("\\\\srv\\Sistema\\DaDoS"), base + QStringLiteral("/")},
    };
    const QString pdf = QDir(pastaTemp()).filePath(QStringLiteral("Pedido_Compra_123.pdf"));
    int enviadas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.servidor.toStdString());
        // Removed before each case, so finding the file afterwards proves that this case wrote it.
        QFile::remove(pdf);
        diretorio_servidor = c.servidor;
        diretorio_linux = c.linux_;
        EXPECT_EQ(enviaEmail(123), ResultadoPedido::Feito);
        EXPECT_EQ(mensagens(), (QStringList{kPergunta, kEnviado}));
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(static_cast<int>(srv.Eventos(QStringLiteral("mensagem")).size()), ++enviadas);
    }
}

// "Enviado" only for companies that list purchases against sales items, saved with its audit row.
TEST_F(ImpressaoPedidoCompraTest, SendingMarksTheOrderSentOnlyWhenTheCompanyListsPurchases) {
    net::teste::ServidorSmtp srv;
    contaEmail(srv);
    pedido123();
    // Counts the audit rows that hold both the new status and this order's number, so a change to
    // another order or another field is not counted.
    const auto auditoria = [&] {
        return linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE "
                                              "NOME_TABELA = 'MOV_PEDIDO_COMPRA' "
                                              "AND TEXTO LIKE '%[STATUS] = [Enviado]%' AND TEXTO "
                                              "LIKE '%[NUMERO] = [123]%'"))
            .value(0);
    };
    // The option is off in SetUp, so the mail goes out while the order and its audit trail stay as
    // they were.
    EXPECT_EQ(enviaEmail(123), ResultadoPedido::Feito);
    EXPECT_EQ(status(123), QStringLiteral("Pendente"));
    EXPECT_EQ(auditoria(), QStringLiteral("0"));

    empresa("LISTAR_COMPRA_ITEM_VENDA = '2'");
    EXPECT_EQ(enviaEmail(123), ResultadoPedido::Feito);
    EXPECT_EQ(status(123), QStringLiteral("Enviado"));
    // Two mails, one audit row: the first left no trace, and the second saved its change exactly
    // once.
    EXPECT_EQ(auditoria(), QStringLiteral("1"));
    EXPECT_EQ(srv.Eventos(QStringLiteral("mensagem")).size(), 2u);
    // The caller's order number, not the queued message's.
    EXPECT_EQ(numero_documento, 123);
}

}  // namespace impressao_pedido_compra_teste
}  // namespace zx::test
