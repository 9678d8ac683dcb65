// The purchase order and the expense purchase order on the company's own forms: orders written
// into a real database, the form reached by its button names, the template in the server's docs
// folder and the output read back as the printer would get it; the expense order's banded form
// printed to a PDF read by pdftotext.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/aciona_impressao_dos.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report_fixtures.h"
#include "printing/modelo_dos_teste.h"
#include "printing/telas_impressao.h"
#include "purchasing/umov_pedido_compra.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace zx::printing {
namespace imprimir_dos_compra_teste {

using test::Driver;

constexpr int kPedido = 500;
constexpr int kOrdem = 42;

QString campo(int largura) {
    return QString(largura, QLatin1Char('_'));
}
// A value as a text field of that width prints it.
QString texto(const QString& v, int largura) {
    return v.left(largura).leftJustified(largura, QLatin1Char(' '));
}

// The purchase order's form: two header values a line, one item a line, the totals, the
// observation area and the signature.
QStringList modeloPedido() {
    QStringList l{
        QStringLiteral("EMPRESA: ") + campo(30) + QStringLiteral(" ") + campo(40),
        QStringLiteral("PEDIDO: ______. CEP: ") + campo(40),
        QStringLiteral("CNPJ: ") + campo(20) + QStringLiteral(" IE: ") + campo(20),
        QStringLiteral("EMISSAO: __/__/____ FONES: ") + campo(35),
        QStringLiteral("HORA: ") + campo(8) + QStringLiteral(" EMAIL: ") + campo(40),
        QStringLiteral("FORNECEDOR: ") + campo(40) + QStringLiteral(" CONTATO: ") + campo(20),
        QStringLiteral("END: ") + campo(40) + QStringLiteral(" CIDADE: ") + campo(30),
        QStringLiteral("CNPJ: ") + campo(20) + QStringLiteral(" IE: ") + campo(20),
        QStringLiteral("FONE: ") + campo(15) + QStringLiteral(" FAX: ") + campo(15),
        QStringLiteral("PAGTO: ") + campo(20) + QStringLiteral(" ENTREGA: __/__/____"),
    };
    for (int i = 0; i < 25; ++i) {
        l << campo(15) + QStringLiteral(" ") + campo(40) +
                 QStringLiteral(" __,___.___ ___ ___,___.__ __.__ __.__ ____,___.__");
    }
    const QString t = campo(13) + QStringLiteral(" ");
    l << QStringLiteral("TOTAIS: ") + t + t + t + t + t
      << QStringLiteral("TOTAIS: ") + t + t + t + t << QStringLiteral("TOTAIS: ") + t + t + t + t;
    for (int i = 0; i < 7; ++i) {
        l << QStringLiteral("OBS: ") + campo(66);
    }
    l << campo(79) << campo(78) << campo(40) << campo(78) << campo(78);
    return l;
}

// The expense order's form: one value a line, numbered.
QStringList modeloOrdem() {
    QStringList l;
    for (int i = 1; i <= 24; ++i) {
        l << QStringLiteral("%1 ").arg(i, 2, 10, QLatin1Char('0')) + campo(i == 9 ? 10 : 40);
    }
    return l;
}

class ImprimirDosCompraTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_impressao();
        // After the session is in place: it names the server folder the templates live in.
        pasta_ = std::make_unique<test::PastaModelosDos>();
        relogio_anterior_ = relogio;
        relogio = [] { return QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9)); };
        forms::impressora_relatorios = {};
        forms::impressora_relatorios.outputFile = pdf_.filePath(QStringLiteral("ordem.pdf"));
        executa(
            "UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', ENDERECO = 'RUA DAS FLORES', "
            "NUMERO = '120', "
            "BAIRRO = 'CENTRO', CEP = '87000-000', NOME_CIDADE = 'MARINGA', ESTADO = 'PR', "
            "CNPJ_CPF = '12.345.678/0001-95', INSCRICAO_ESTADUAL = '9012345678', FONE_01 = "
            "'(44)3000-1000', "
            "FAX = '(44)3000-1001', EMAIL = 'loja@modelo.local', USA_REFERENCIA_COMPRA_VENDA = "
            "'1', "
            "TIPO_CODIGO_BARRAS = 'Nenhum', QTDE_LINHAS_DOS_MEIA_FOLHA = 33, "
            "QTDE_LINHAS_DOS_FOLHA_INTEIRA = 66 "
            "WHERE CADASTRO = 1");
        executa(
            "INSERT INTO CAD_DEPARTAMENTO_EMPRESA (CADASTRO, DESCRICAO, INATIVO) VALUES (7, "
            "'COMPRAS', '1')");
        executa(
            "UPDATE CAD_USUARIO_SISTEMA SET NOME = 'JOAO COMPRADOR', EMAIL = 'joao@modelo.local', "
            "DEPARTAMENTO_EMPRESA = 7 WHERE CADASTRO = 1");
        executa(
            "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (4115200, "
            "'MARINGA', 'PR', 1058)");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, CNPJ_CPF, IE_RG, ENDERECO, "
            "BAIRRO, CEP, CIDADE, "
            "FONE_01, FAX) VALUES (20, 'DISTRIBUIDORA NORTE', '2', '11.444.777/0001-61', "
            "'1234567', 'RUA DO PORTO', "
            "'CAIS', '87100-000', 4115200, '(44)3111-2222', '(44)3111-2223')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (35, 'PEDRO "
            "MOTORISTA', '2')");
        executa(
            "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 7, 'CAMINHAO "
            "BAU', 'ABC-1234')");
        carrega_dados_sessao();
        pasta_->modelo(QStringLiteral("pedido_compra.txt"), modeloPedido());
        pasta_->modelo(QStringLiteral("ordem_compra.txt"), modeloOrdem());
        numero_documento = 0;
        test::mensagens();
    }
    void TearDown() override {
        relogio = relogio_anterior_;
        forms::impressora_relatorios = {};
        numero_documento = 0;
        pasta_.reset();
        test::JanelaTest::TearDown();
    }

    void empresa(const std::string& atribuicoes) {
        executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }

    void pedido(const QString& observacao = QStringLiteral("ENTREGAR PELA MANHA")) {
        db::Statement st(
            banco(),
            R"sql(INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NOME_FORNECEDOR,
            ENDERECO_FORNECEDOR, BAIRRO_FORNECEDOR, CIDADE_FORNECEDOR, FONE_01_FORNECEDOR, FAX_FORNECEDOR, EMISSAO,
            NOME_CONTATO, BASE_ICMS, VALOR_ICMS, BASE_IPI, VALOR_IPI, VALOR_DESCONTO, VALOR_DESPESA, PESO_BRUTO,
            PESO_LIQUIDO, VOLUME, CUBAGEM, TOTAL_PRODUTO, TOTAL_PEDIDO, FORMA_PAGAMENTO, STATUS, OBSERVACAO,
            PREVISAO_ENTREGA)
            VALUES (1, :NUMERO, 20, 'DISTRIBUIDORA NORTE', 'RUA DO PORTO', 'CAIS', '87100-000 - MARINGA - PR',
            '(44)3111-2222', '(44)3111-2223', '2026-12-10', 'MARIA', 1000, 180, 1000, 50, 30, 10, 12.5, 11.25,
            0.01234, 0.5, 1234.5, 1234.5, '30/60 DIAS', 'Pendente', :OBSERVACAO, '2026-12-20'))sql");
        st.param("NUMERO") = kPedido;
        st.param("OBSERVACAO") = observacao;
        st.execute();
    }
    // Item `seq`: product 30 + seq, barcode 789 + seq, quantity seq at 2,50.
    void item(int seq, const char* cancelado = "Não") {
        db::Statement st(
            banco(),
            R"sql(INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA,
            DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, ALIQUOTA_ICMS, ALIQUOTA_IPI, STATUS,
            ITEM_CANCELADO) VALUES (1, :NUMERO, :SEQ, :PRODUTO, :CODIGO, :DESCRICAO, 'UN', :SEQ, 2.5, :TOTAL, 18, 5,
            'Pendente', :CANCELADO))sql");
        st.param("NUMERO") = kPedido;
        st.param("SEQ") = seq;
        st.param("PRODUTO") = 30 + seq;
        st.param("CODIGO") = QStringLiteral("789%1").arg(seq, 10, 10, QLatin1Char('0'));
        st.param("DESCRICAO") = QStringLiteral("PRODUTO %1").arg(seq);
        st.param("TOTAL") = seq * 2.5;
        st.param("CANCELADO") = QString::fromUtf8(cancelado);
        st.execute();
    }
    void pedidoCom(int itens) {
        pedido();
        for (int i = 1; i <= itens; ++i) {
            item(i);
        }
    }
    void ordem(const QString& observacao) {
        db::Statement st(
            banco(),
            R"sql(INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, VEICULO,
            DESCRICAO, FUNCIONARIO, STATUS, VALOR, OBSERVACAO) VALUES (1, :NUMERO, DATE '2026-12-10', 20, 7,
            'TROCA DE PNEUS', 35, 'Pendente', 350, :OBSERVACAO))sql");
        st.param("NUMERO") = kOrdem;
        st.param("OBSERVACAO") = observacao;
        st.execute();
    }

    // The purchase order printed: the button clicked on the form, as the order window does.
    void imprimePedido(int numero = kPedido) {
        QFile::remove(pasta_->saida());
        numero_documento = numero;
        ASSERT_TRUE(aciona_impressao_dos("btnpedido_compra", nullptr));
    }
    // The expense order's button, the destination dialog worked by `escolhe`; the windows opened.
    QStringList imprimeOrdem(const std::function<void(Driver&)>& escolhe, int numero = kOrdem) {
        QFile::remove(pasta_->saida());
        numero_documento = numero;
        std::vector<std::function<void(Driver&)>> roteiros;
        if (escolhe) {
            roteiros.push_back(escolhe);
        }
        return test::comJanelas(
            [] { EXPECT_TRUE(aciona_impressao_dos("btnordem_compra", nullptr)); }, roteiros);
    }
    static void modoTexto(Driver& d) {
        d.clica(QStringLiteral("cbdos"));
        d.clica(QStringLiteral("btnok"));
    }

    // The pages written: each begins with the form's first line; the blank lines that complete
    // a page to the form's length are left out.
    std::vector<QStringList> paginas() const {
        std::vector<QStringList> p;
        for (const QString& l : pasta_->linhasSaida()) {
            if (l.startsWith(QLatin1String("EMPRESA: "))) {
                p.emplace_back();
            }
            if (!p.empty() && l != QLatin1String(" ")) {
                p.back() << l;
            }
        }
        return p;
    }
    static QString linhaItem(const QString& codigo, const QString& descricao,
                             const QString& quantidade, const QString& valor,
                             const QString& total) {
        return texto(codigo, 15) + QLatin1Char(' ') + texto(descricao, 40) + QLatin1Char(' ') +
               quantidade.rightJustified(10) + QStringLiteral(" UN  ") + valor.rightJustified(10) +
               QStringLiteral(" 18,00  5,00 ") + total.rightJustified(11);
    }
    // Item `seq` as the form prints it.
    static QString itemImpresso(int seq, const QString& prefixo = {}) {
        return linhaItem(
            QString::number(30 + seq).rightJustified(15),
            prefixo + QStringLiteral("PRODUTO %1").arg(seq), QStringLiteral("%1,000").arg(seq),
            QStringLiteral("2,50"),
            QString::number(seq * 2.5, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    static QStringList totais(const QString& quantidade) {
        const auto t = [](const char* v) {
            return QString::fromLatin1(v).rightJustified(13) + QLatin1Char(' ');
        };
        return {
            QStringLiteral("TOTAIS: ") + t("10,00") + t("30,00") + quantidade.rightJustified(13) +
                QLatin1Char(' ') + t("1.234,50") + t("1.234,50"),
            QStringLiteral("TOTAIS: ") + t("1.000,00") + t("180,00") + t("1.000,00") + t("50,00"),
            QStringLiteral("TOTAIS: ") + t("12,500") + t("11,250") + t("0,01234") + t("0,500")};
    }
    static QStringList totaisOcultos() {
        const QString x = QStringLiteral("       XXXXXX ");
        return {QStringLiteral("TOTAIS: ") + x + x + x + x + x,
                QStringLiteral("TOTAIS: ") + x + x + x + x,
                QStringLiteral("TOTAIS: ") + x + x + x + x};
    }
    static QStringList observacao(const QStringList& linhas) {
        QStringList l;
        for (int i = 0; i < 7; ++i) {
            l << QStringLiteral("OBS: ") + texto(linhas.value(i), 66);
        }
        return l;
    }
    static QStringList assinatura() {
        return {QString(79, QLatin1Char('-')),
                texto(centraliza_texto(QStringLiteral("COMERCIAL MODELO LTDA"), 78), 78),
                texto(QString(40, QLatin1Char('-')), 40),
                texto(centraliza_texto(QStringLiteral("JOAO COMPRADOR"), 78), 78),
                texto(centraliza_texto(QStringLiteral("COMPRAS"), 78), 78)};
    }
    static QStringList semAssinatura() {
        return {QString(79, QLatin1Char(' ')), QString(78, QLatin1Char(' ')),
                QString(40, QLatin1Char(' ')), QString(78, QLatin1Char(' ')),
                QString(78, QLatin1Char(' '))};
    }
    static QStringList cabecalho(const QString& email = QStringLiteral("joao@modelo.local")) {
        return {
            QStringLiteral("EMPRESA: ") + texto(QStringLiteral("COMERCIAL MODELO LTDA"), 30) +
                QLatin1Char(' ') + texto(QStringLiteral("RUA DAS FLORES N 120, CENTRO"), 40),
            QStringLiteral("PEDIDO:     500 CEP: ") +
                texto(QStringLiteral("87000-000 - MARINGA - PR"), 40),
            QStringLiteral("CNPJ: ") + texto(QStringLiteral("12.345.678/0001-95"), 20) +
                QStringLiteral(" IE: ") + texto(QStringLiteral("9012345678"), 20),
            QStringLiteral("EMISSAO: 10/12/2026 FONES: ") +
                texto(QStringLiteral("(44)3000-1000 / (44)3000-1001"), 35),
            QStringLiteral("HORA: 14:05:09 EMAIL: ") + texto(email, 40),
            QStringLiteral("FORNECEDOR: ") + texto(QStringLiteral("20 - DISTRIBUIDORA NORTE"), 40) +
                QStringLiteral(" CONTATO: ") + texto(QStringLiteral("MARIA"), 20),
            QStringLiteral("END: ") + texto(QStringLiteral("RUA DO PORTO  CAIS"), 40) +
                QStringLiteral(" CIDADE: ") + texto(QStringLiteral("87100-000 - MARINGA - PR"), 30),
            QStringLiteral("CNPJ: ") + texto(QStringLiteral("11.444.777/0001-61"), 20) +
                QStringLiteral(" IE: ") + texto(QStringLiteral("1234567"), 20),
            QStringLiteral("FONE: ") + texto(QStringLiteral("(44)3111-2222"), 15) +
                QStringLiteral(" FAX: ") + texto(QStringLiteral("(44)3111-2223"), 15),
            QStringLiteral("PAGTO: ") + texto(QStringLiteral("30/60 DIAS"), 20) +
                QStringLiteral(" ENTREGA: 20/12/2026"),
        };
    }
    // An item line without values: every field blank.
    static QString linhaVazia() { return QString(106, QLatin1Char(' ')); }

    std::unique_ptr<test::PastaModelosDos> pasta_;
    QTemporaryDir pdf_;
    std::function<QDateTime()> relogio_anterior_;
};

// 25 items fit one page with the totals; the 26th takes a second page, the first then carrying
// "XXXXXX" in every total and neither observation nor signature, and the last page totalling the
// quantity of the whole order. An order without items prints its header, one empty item line and
// the totals.
TEST_F(ImprimirDosCompraTest, PurchaseOrderPagesCarryTwentyFiveItemsAndTheLastTotalsTheWholeOrder) {
    struct Caso {
        const char* nome;
        int itens;
        std::vector<QStringList> paginas;
    };
    const auto itens = [](int de, int ate) {
        QStringList l;
        for (int i = de; i <= ate; ++i) {
            l << itemImpresso(i);
        }
        for (int i = ate - de + 1; i < 25; ++i) {
            l << linhaVazia();
        }
        return l;
    };
    const QStringList fecho = observacao({QStringLiteral("ENTREGAR PELA MANHA")}) + assinatura();
    const Caso casos[] = {
        {"25 items", 25, {cabecalho() + itens(1, 25) + totais(QStringLiteral("325,000")) + fecho}},
        {"26 items",
         26,
         {cabecalho() + itens(1, 25) + totaisOcultos() + observacao({}) + semAssinatura(),
          cabecalho() + itens(26, 26) + totais(QStringLiteral("351,000")) + fecho}},
        {"no items", 0, {cabecalho() + itens(1, 0) + totais(QStringLiteral("0,000")) + fecho}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_PEDIDO_COMPRA");
        executa("DELETE FROM MOV_PEDIDO_COMPRA");
        QFile::remove(pasta_->saida());
        pedidoCom(c.itens);
        imprimePedido();
        const std::vector<QStringList> p = paginas();
        ASSERT_EQ(p.size(), c.paginas.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].join(QLatin1Char('\n')).toStdString(),
                      c.paginas[i].join(QLatin1Char('\n')).toStdString())
                << "page " << i + 1;
        }
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(pasta_->abertos, QStringList());
    }
}

// Sent to a ".TXT" file, both pages of a 26-item order are in the file, in order, and the text
// viewer opens it once, at the end.
TEST_F(ImprimirDosCompraTest, ATwoPageOrderToATextFileKeepsBothPagesAndOpensTheViewerOnce) {
    test::PastaModelosDos txt(QStringLiteral("pedido.TXT"));
    txt.modelo(QStringLiteral("pedido_compra.txt"), modeloPedido());
    pedidoCom(26);
    numero_documento = kPedido;
    ASSERT_TRUE(aciona_impressao_dos("btnpedido_compra", nullptr));
    QStringList primeiras;
    for (const QString& l : txt.linhasSaida()) {
        if (l.startsWith(QLatin1String("EMPRESA: ")) || l.startsWith(QLatin1String("TOTAIS: "))) {
            primeiras << l;
        }
    }
    EXPECT_EQ(primeiras, (QStringList{cabecalho()[0]} + totaisOcultos() +
                          QStringList{cabecalho()[0]} + totais(QStringLiteral("351,000"))));
    EXPECT_EQ(txt.abertos, QStringList{txt.saida()});
}

// The page as the printer gets it: Windows-1252 bytes, CR LF line ends, completed with blank
// lines to the full sheet (the form has 50 lines).
TEST_F(ImprimirDosCompraTest, PurchaseOrderBytesAreTheFormsLinesCompletedToTheFullSheet) {
    pedido(QStringLiteral("AÇÚCAR À PARTE"));
    item(1);
    imprimePedido();
    QStringList linhas = cabecalho() + QStringList{itemImpresso(1)};
    for (int i = 1; i < 25; ++i) {
        linhas << linhaVazia();
    }
    linhas << totais(QStringLiteral("1,000")) << observacao({QStringLiteral("AÇÚCAR À PARTE")})
           << assinatura();
    ASSERT_EQ(linhas.size(), 50);
    QByteArray esperado;
    for (const QString& l : linhas) {
        esperado += db::toWin1252(l).c_str();
        esperado += "\r\n";
    }
    for (int i = 50; i <= 66; ++i) {
        esperado += " \r\n";
    }
    const QByteArray escrito = pasta_->bytesSaida();
    EXPECT_EQ(escrito.toStdString(), esperado.toStdString());
    EXPECT_TRUE(
        escrito.contains("A\xC7\xDA"
                         "CAR \xC0 PARTE"));
}

// The observation cut into lines of 66 (at a line break when it comes first); a cancelled item
// marked and still counted; the company's e-mail when the user has none.
TEST_F(ImprimirDosCompraTest, ObservationLinesCancelledItemsAndTheEmailShown) {
    const QString cem = QString(100, QLatin1Char('A'));
    struct Caso {
        const char* nome;
        QString observacao;
        const char* cancelado;
        const char* email_usuario;
        QStringList obs;
        QString item;
        QString email;
    };
    const Caso casos[] = {
        {"100 characters",
         cem,
         "Não",
         "joao@modelo.local",
         {cem.left(66), cem.mid(66)},
         itemImpresso(1),
         QStringLiteral("joao@modelo.local")},
        {"a line break at position 10",
         QStringLiteral("123456789\r\nSEGUNDA LINHA"),
         "Não",
         "joao@modelo.local",
         {QStringLiteral("123456789"), QStringLiteral("SEGUNDA LINHA")},
         itemImpresso(1),
         QStringLiteral("joao@modelo.local")},
        {"a cancelled item",
         QStringLiteral("X"),
         "Sim",
         "joao@modelo.local",
         {QStringLiteral("X")},
         itemImpresso(1, QStringLiteral("<<CANCELADO>>  ")),
         QStringLiteral("joao@modelo.local")},
        {"a user without e-mail",
         QStringLiteral("X"),
         "Não",
         "   ",
         {QStringLiteral("X")},
         itemImpresso(1),
         QStringLiteral("loja@modelo.local")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_PEDIDO_COMPRA");
        executa("DELETE FROM MOV_PEDIDO_COMPRA");
        executa(std::string("UPDATE CAD_USUARIO_SISTEMA SET EMAIL = '") + c.email_usuario +
                "' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        pedido(c.observacao);
        item(1, c.cancelado);
        imprimePedido();
        const std::vector<QStringList> p = paginas();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].value(4).toStdString(), cabecalho(c.email)[4].toStdString());
        EXPECT_EQ(p[0].value(10).toStdString(), c.item.toStdString());
        EXPECT_EQ(p[0].mid(35, 3), totais(QStringLiteral("1,000")));
        EXPECT_EQ(p[0].mid(38, 7), observacao(c.obs));
    }
}

// The code printed for an item: the product's unless the company keys purchases by reference or
// prints "Simples" or "Grade" barcodes, then the item's barcode.
TEST_F(ImprimirDosCompraTest, TheItemCodeFollowsTheCompanysReferenceAndBarcodeSettings) {
    struct Caso {
        const char* referencia;
        const char* tipo;
        const char* codigo;
    };
    const Caso casos[] = {
        {"1", "Nenhum", "31"},
        {"1", "Simples", "7890000000001"},
        {"1", "Grade", "7890000000001"},
        {"2", "Nenhum", "7890000000001"},
        {"2", "Simples", "7890000000001"},
    };
    pedido();
    item(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.referencia) + " " + c.tipo);
        empresa(std::string("USA_REFERENCIA_COMPRA_VENDA = '") + c.referencia +
                "', TIPO_CODIGO_BARRAS = '" + c.tipo + "'");
        imprimePedido();
        ASSERT_EQ(paginas().size(), 1u);
        EXPECT_EQ(paginas()[0].value(10).left(16).toStdString(),
                  QString::fromLatin1(c.codigo).rightJustified(15).toStdString() + " ");
    }
}

// A number that finds no order prints nothing and says nothing.
TEST_F(ImprimirDosCompraTest, AnOrderNotFoundPrintsNothing) {
    pedidoCom(1);
    for (int numero : {0, 499}) {
        SCOPED_TRACE(numero);
        imprimePedido(numero);
        EXPECT_FALSE(pasta_->existeSaida());
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

// "Imprimir" of the purchase order window with text mode ticked in the destination dialog prints
// the stored order on the form.
TEST_F(ImprimirDosCompraTest, ThePurchaseOrderWindowsPrintChoosingTextModePrintsTheForm) {
    pedidoCom(2);
    numero_documento = kPedido;
    auto j = std::make_unique<Tfrmmov_pedido_compra>();
    j->show();
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    Driver d(j.get());
    test::mensagens();
    const QStringList abertas =
        test::comJanelas([&d] { d.clica(QStringLiteral("btnimprimir")); }, {modoTexto});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(test::mensagens(), QStringList());
    const std::vector<QStringList> p = paginas();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].mid(0, 12), (cabecalho() + QStringList{itemImpresso(1), itemImpresso(2)}));
    EXPECT_EQ(p[0].value(35).toStdString(), totais(QStringLiteral("3,000"))[0].toStdString());
    j->reject();
}

// The expense order asks for the destination with "Vídeo" preset and text mode offered; in text
// mode every value fills its line of the form, the number zero-padded to six.
TEST_F(ImprimirDosCompraTest, ExpenseOrderInTextModeFillsItsForm) {
    ordem(QStringLiteral("LEVAR O CAMINHAO\r\nATE AS 10 HORAS"));
    bool video = false, dosHabilitado = false, dosMarcado = true;
    const QStringList abertas = imprimeOrdem([&](Driver& d) {
        video = d.controle<QRadioButton>(QStringLiteral("rbVideo"))->isChecked();
        dosHabilitado = d.habilitado(QStringLiteral("cbdos"));
        dosMarcado = d.controle<QCheckBox>(QStringLiteral("cbdos"))->isChecked();
        modoTexto(d);
    });
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
    EXPECT_TRUE(video);
    EXPECT_TRUE(dosHabilitado);
    EXPECT_FALSE(dosMarcado);
    const QStringList valores = {
        QStringLiteral("COMERCIAL MODELO LTDA"),
        QStringLiteral("RUA DAS FLORES N 120, CENTRO"),
        QStringLiteral("87000-000 - MARINGA - PR"),
        QStringLiteral("12.345.678/0001-95"),
        QStringLiteral("9012345678"),
        QStringLiteral("(44)3000-1000 / (44)3000-1001"),
        QStringLiteral("loja@modelo.local"),
        QStringLiteral("000042"),
        QStringLiteral("13/12/2026"),
        QStringLiteral("14:05:09"),
        QStringLiteral("20 - DISTRIBUIDORA NORTE"),
        QStringLiteral("RUA DO PORTO CAIS"),
        QStringLiteral("87100-000 MARINGA"),
        QStringLiteral("11.444.777/0001-61"),
        QStringLiteral("1234567"),
        QStringLiteral("(44)3111-2222"),
        QStringLiteral("(44)3111-2223"),
        QStringLiteral("ABC-1234 - CAMINHAO BAU"),
        QStringLiteral("TROCA DE PNEUS"),
        QStringLiteral("35 - PEDRO MOTORISTA"),
        QStringLiteral("LEVAR O CAMINHAO"),
        QStringLiteral("ATE AS 10 HORAS"),
        QString(),
        centraliza_texto(QStringLiteral("JOAO COMPRADOR"), 30),
    };
    QStringList esperado;
    for (int i = 0; i < valores.size(); ++i) {
        esperado << QStringLiteral("%1 ").arg(i + 1, 2, 10, QLatin1Char('0')) +
                        texto(valores[i], i == 8 ? 10 : 40);
    }
    // 24 lines of a half sheet of 33.
    for (int i = 24; i <= 33; ++i) {
        esperado << QStringLiteral(" ");
    }
    EXPECT_EQ(pasta_->linhasSaida().join(QLatin1Char('\n')).toStdString(),
              esperado.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_FALSE(QFile::exists(forms::impressora_relatorios.outputFile));
}

// Not in text mode, the banded form goes where the dialog said; left without a choice, nothing
// prints; an order that does not exist is refused before the dialog.
TEST_F(ImprimirDosCompraTest, ExpenseOrderBandedFormTheDialogLeftAndAMissingOrder) {
    ordem(QStringLiteral("LEVAR O CAMINHAO ATE AS 10 HORAS"));
    const QStringList abertas = imprimeOrdem([](Driver& d) {
        d.clica(QStringLiteral("rbImpressora"));
        d.clica(QStringLiteral("btnok"));
    });
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
    EXPECT_FALSE(pasta_->existeSaida());
    ASSERT_TRUE(QFile::exists(forms::impressora_relatorios.outputFile));
    const QString pdf = report::testing::pdfText(forms::impressora_relatorios.outputFile);
    const auto linha = [&pdf](const QString& padrao) {
        return QRegularExpression(padrao, QRegularExpression::MultilineOption)
            .match(pdf)
            .hasMatch();
    };
    EXPECT_TRUE(linha(QStringLiteral("Nº\\s+42\\s+ORDEM DE COMPRA\\s+13/12/2026")))
        << pdf.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("Endereço\\.\\.\\.:\\s+RUA DAS FLORES CENTRO")))
        << pdf.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("Cidade\\.\\.\\.\\.\\.:\\s+87000-000 - MARINGA\\s*$")))
        << pdf.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("Fornecedor\\.:\\s+20 - DISTRIBUIDORA NORTE")))
        << pdf.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("Endereço\\.\\.\\.:\\s+RUA DO PORTO CAIS")))
        << pdf.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("Cidade\\.\\.\\.\\.\\.:\\s+87100-000 - MARINGA\\s*$")))
        << pdf.toStdString();
    EXPECT_TRUE(linha(
        QStringLiteral("CNPJ\\.+:\\s+11\\.444\\.777/0001-61\\s+Insc\\. Estadual\\.:\\s+1234567")))
        << pdf.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("Veículo\\.\\.\\.\\.:\\s+ABC-1234\\s+CAMINHAO BAU")))
        << pdf.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("Solicitação:\\s+TROCA DE PNEUS"))) << pdf.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("Funcionário:\\s+PEDRO MOTORISTA"))) << pdf.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("Observações:\\s+LEVAR O CAMINHAO ATE AS 10 HORAS")))
        << pdf.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("^\\s+JOAO COMPRADOR\\s*$"))) << pdf.toStdString();
    EXPECT_EQ(
        report::testing::pdfInfo(forms::impressora_relatorios.outputFile, QStringLiteral("Pages")),
        QStringLiteral("1"));

    QFile::remove(forms::impressora_relatorios.outputFile);
    EXPECT_EQ(imprimeOrdem([](Driver& d) { d.clica(QStringLiteral("btnsair")); }),
              QStringList{QStringLiteral("frmDestino")});
    EXPECT_FALSE(QFile::exists(forms::impressora_relatorios.outputFile));
    EXPECT_FALSE(pasta_->existeSaida());
    EXPECT_EQ(test::mensagens(), QStringList());

    EXPECT_EQ(imprimeOrdem({}, 43), QStringList());
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Nº da Ordem de Compra não Informado ou Inexistente. Verifique...")});
    EXPECT_FALSE(pasta_->existeSaida());
    EXPECT_FALSE(QFile::exists(forms::impressora_relatorios.outputFile));
}

}  // namespace imprimir_dos_compra_teste
}  // namespace zx::printing
