// The road of a sales invoice, end to end through the windows: an NF-e typed in the invoice
// window (customer, nature, a product by barcode and one by code, a discount, freight), saved
// with its XML generated and signed, sent from the management window to the authority
// simulator, authorised with its protocol, and its DANFE opened as a PDF.
#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "fiscal/config/configuracao_componentes.h"
#include "gerenciar_nfe_teste.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/clientdataset.h"
#include "platform/net/simulador_teste.h"
#include "sales/acoes_nota_teste.h"
#include "sales/gerenciar_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include "support/processos_teste.h"

namespace zx::test {
namespace percurso_nota {

class PercursoNotaTest : public AcoesNotaTest {
protected:
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        AcoesNotaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_vendas();
        autoridade = inicia_autoridade_simulada();
        const char* sql[] = {
            "UPDATE CAD_NATUREZA_OPERACAO SET DESCRICAO = 'VENDA DE MERCADORIA', "
            "DESCRICAO_NOTA_FISCAL = 'VENDA', TIPO = 'Saída', DEVOLUCAO = '1' WHERE CADASTRO = "
            "'5102'",
            // The customer as an NF-e needs it: a person with a CPF in the company's town.
            "UPDATE CAD_PESSOA SET TIPO_CLIENTE = '2', CNPJ_CPF = '529.982.247-25', ENDERECO = "
            "'RUA UM', "
            "NUMERO_ENDERECO = '10', BAIRRO = 'CENTRO', CIDADE = 3550308, PAIS = 1058, ESTADO = "
            "'SP', "
            "CEP = '01001-000' WHERE CADASTRO = 1",
            "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, "
            "'SIMPLES')",
            "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'LOJA')",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
            "TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '1.01', 'VENDAS', 'Analítico', 'Receita')",
            "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
            "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'UN', 'UNIDADE', '1')",
            // A screw sold by its barcode, a shirt by its code.
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA, "
            "PRECO_CUSTO, "
            "CONTROLA_ESTOQUE, ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
            "CLASSIFICACAO_FISCAL, TRIBUTO_ICMS, ALIQUOTA_ICMS) "
            "VALUES (1, 7, 'PARAFUSO', 'UN', 10, 6, '1', 0, '1', '1', '61091000', '000', 18)",
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA, "
            "PRECO_CUSTO, "
            "CONTROLA_ESTOQUE, ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
            "CLASSIFICACAO_FISCAL, TRIBUTO_ICMS, ALIQUOTA_ICMS) "
            "VALUES (1, 9, 'CAMISA', 'UN', 20, 12, '1', 0, '1', '1', '61091000', '000', 18)",
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, "
            "UNIDADE, "
            "UNIDADE_CONVERSAO) VALUES (1, 7, 1, '7891234567895', 'UN', 1)",
        };
        for (const char* s : sql) {
            executaTexto(s);
        }
        // The company's defaults fill the header; the grid's entry column reads barcodes.
        empresa(
            "TIPO_CODIGO_BARRAS = 'Simples', VERIFICA_ESTOQUE_PRODUTO_VENDA = '1', "
            "VENDEDOR_PADRAO_NFE = 2, MODALIDADE_FRETE_NFE = 0, INSTRUCAO_COBRANCA_NFE = 1, "
            "CENTRO_CUSTO_NFE = 1, PLANO_CONTAS_NFE = '1.01'");
        numero_documento = 0;
        serie_documento = QStringLiteral("1");
        mensagens();
    }
    void TearDown() override {
        zx::verifica_validade_certificado_nfe = nullptr;
        zx::ao_abrir_empresa = nullptr;
        numero_documento = 0;
        autoridade = {};
        AcoesNotaTest::TearDown();
    }

    // Text typed into a cell of the product grid's current line through the keys, ended by Enter.
    static void celula(Driver& d, int coluna, const QString& texto) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbnota_venda_produto"));
        g->setFocus();
        g->setCurrentIndex(g->model()->index(std::max(g->currentIndex().row(), 0), coluna));
        for (const QChar c : texto) {
            d.tecla(c == u',' ? Qt::Key_Comma : c.unicode());
        }
        d.tecla(Qt::Key_Return);
    }
    // A header field typed and left for the next one.
    static void campo(Driver& d, const char* nome, const QString& texto, const char* depois) {
        d.digita(QString::fromLatin1(nome), texto);
        d.foca(QString::fromLatin1(depois));
    }
    static QString primeiro(const QString& texto, const QString& padrao) {
        return QRegularExpression(padrao).match(texto).captured(1);
    }

    AutoridadeSimulada autoridade;
};

TEST_F(PercursoNotaTest, AnNFeTypedInTheWindowIsSavedSignedAuthorisedAndPrintedAsItsDANFE) {
    // 1. The invoice typed in the window.
    auto j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
    j->show();
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    Driver d(j.get());
    campo(d, "edtcliente", QStringLiteral("1"), "edtnatureza_operacao_01");
    campo(d, "edtnatureza_operacao_01", QStringLiteral("5102"), "edtemissao");
    ASSERT_EQ(mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CLIENTE SP"));

    j->selecionaAba(Tfrmmov_nota_fiscal_venda::Aba::Produtos);
    auto* grade = d.controle<QTableView>(QStringLiteral("dbnota_venda_produto"));
    grade->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Line 1: the product by its barcode, three of them.
    celula(d, 0, QStringLiteral("7891234567895"));
    celula(d, 6, QStringLiteral("3"));
    // Past the last column the line is posted and a new one opened.
    const auto fechaLinha = [&] {
        grade->setFocus();
        grade->setCurrentIndex(
            grade->model()->index(grade->currentIndex().row(), grade->model()->columnCount() - 1));
        d.tecla(Qt::Key_Return);
    };
    fechaLinha();
    // Line 2: a short text is the product's own code; two of them.
    celula(d, 0, QStringLiteral("9"));
    celula(d, 6, QStringLiteral("2"));
    ASSERT_EQ(mensagens(), QStringList());
    fechaLinha();
    db::ClientDataSet& itens = j->nota().cdsit_nota_venda_produto;
    EXPECT_EQ(itens.recordCount(), 2);
    // The discount and the freight in the header's totals.
    campo(d, "edtvalor_desconto", QStringLiteral("5,00"), "edtvalor_frete");
    campo(d, "edtvalor_frete", QStringLiteral("12,50"), "edtvalor_seguro");
    ASSERT_EQ(mensagens(), QStringList());

    // 2. Saved, the XML question answered "Sim".
    messages().answers = {true};
    d.foca(QStringLiteral("btngravar"));
    d.clica(QStringLiteral("btngravar"));
    const QStringList gravacao = mensagens();
    EXPECT_TRUE(gravacao.contains(
        QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML da Nota Fiscal ?")))
        << gravacao.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(gravacao.contains(QStringLiteral("Atenção: Arquivo XML gerado com sucesso!")))
        << gravacao.join(QStringLiteral(" || ")).toStdString();
    const QStringList notas = linhas(QStringLiteral("SELECT NUMERO FROM MOV_NOTA_FISCAL_VENDA"));
    ASSERT_EQ(notas.size(), 1);
    const int numero = notas[0].toInt();
    EXPECT_EQ(coluna(numero, "CLIENTE, NATUREZA_OPERACAO_01, STATUS"),
              QStringLiteral("1|5102|NFE Gerada"));
    EXPECT_EQ(coluna(numero, "TOTAL_PRODUTO, VALOR_DESCONTO, VALOR_FRETE, TOTAL_NOTA"),
              QStringLiteral("70|5|12.5|77.5"));
    // The lines as typed, the discount and freight shared by their totals.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT SEQ, PRODUTO, DESCRICAO_PRODUTO, CODIGO_BARRA, QUANTIDADE, VALOR, TOTAL, "
                  "VALOR_DESCONTO_RATEADO, VALOR_FRETE_RATEADO FROM MOV_IT_NOTA_VENDA_PRODUTO "
                  "ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|7|PARAFUSO|7891234567895|3|10|30|2.143|5.357"),
                           QStringLiteral("2|9|CAMISA|<null>|2|20|40|2.857|7.143")}));

    // 3. The XML: valid for the schema, signed by the company, with the invoice's totals.
    const QString ident = coluna(numero, "IDENTIFICACAO_ARQUIVO_XML_NFE");
    const QString chave = ident.left(44);
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d{44}$")).match(chave).hasMatch())
        << ident.toStdString();
    QFile arquivo(caminho_xml_nota(diretorio_servidor, 1, ident, true));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
    const QString xml = QString::fromUtf8(arquivo.readAll());
    EXPECT_EQ(invalido_pelo_schema(xml, "nfe_v4.00.xsd"), "");
    std::string saida;
    EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml.toStdString(), "infNFe", saida)) << saida;
    const QString total = primeiro(xml, QStringLiteral("<ICMSTot>(.*)</ICMSTot>"));
    EXPECT_EQ(primeiro(total, QStringLiteral("<vProd>([^<]*)<")), QStringLiteral("70.00"));
    EXPECT_EQ(primeiro(total, QStringLiteral("<vDesc>([^<]*)<")), QStringLiteral("5.00"));
    EXPECT_EQ(primeiro(total, QStringLiteral("<vFrete>([^<]*)<")), QStringLiteral("12.50"));
    EXPECT_EQ(primeiro(total, QStringLiteral("<vNF>([^<]*)<")), QStringLiteral("77.50"));
    EXPECT_EQ(primeiro(xml, QStringLiteral("<cEAN>([^<]*)<")), QStringLiteral("7891234567895"));
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"NFe") + chave + QLatin1Char('"')));
    j->reject();

    // 4. Sent from the management window: authorised, with the authority's protocol.
    auto g = abre_gerenciar_nfe();
    Driver m(g.get());
    ASSERT_EQ(m.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"))->model()->rowCount(),
              1);
    // Send; then no printing and no notice.
    messages().answers = {true, false, false};
    m.clica(QStringLiteral("btnenviar"));
    const QStringList envio = mensagens();
    ASSERT_EQ(envio.size(), 3) << envio.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(envio.value(0).startsWith(
        QStringLiteral("Confirmação: Desejas Realmente Enviar a(s) Nota(s) Fiscal(is)")))
        << envio.join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(coluna(numero, "STATUS"), QStringLiteral("NFE Autorizada"))
        << envio.join(QStringLiteral(" || ")).toStdString();
    const QString protocolo = coluna(numero, "PROTOCOLO_ENVIO_NFE");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{15}$")).match(protocolo).hasMatch())
        << protocolo.toStdString();
    const QString autorizado = coluna(numero, "ARQUIVO_XML_NFE");
    EXPECT_EQ(invalido_pelo_schema(autorizado, "procNFe_v4.00.xsd"), "");
    EXPECT_EQ(primeiro(autorizado, QStringLiteral("<nProt>([^<]*)<")), protocolo);
    EXPECT_EQ(primeiro(autorizado, QStringLiteral("<chNFe>([^<]*)<")), chave);

    // 5. Its DANFE: the key as text and as barcode, and the totals.
    QString aberto;
    abridor_arquivo_desktop = [&](const QString& a) {
        aberto = a;
        return true;
    };
    m.tecla(Qt::Key_F9);
    ASSERT_EQ(m.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"))->model()->rowCount(),
              1);
    m.clica(QStringLiteral("btnvisualizar"));
    EXPECT_EQ(mensagens(), QStringList());
    ASSERT_TRUE(QFileInfo(aberto).isFile()) << aberto.toStdString();
    const QString texto = report::testing::pdfText(aberto);
    EXPECT_TRUE(QString(texto).remove(QLatin1Char(' ')).contains(chave)) << texto.toStdString();
    // Each amount whole, not the tail of a larger one.
    for (const char* valor : {"70,00", "5,00", "12,50", "77,50"}) {
        EXPECT_TRUE(texto.contains(QRegularExpression(
            QStringLiteral("(^|[^0-9.,])") + QRegularExpression::escape(QLatin1String(valor)))))
            << valor << "\n"
            << texto.toStdString();
    }
    for (const QString& t : {QStringLiteral("PARAFUSO"), QStringLiteral("CAMISA"), protocolo}) {
        EXPECT_TRUE(texto.contains(t)) << t.toStdString();
    }
    const QString png = QFileInfo(aberto).absolutePath() + QStringLiteral("/pagina");
    report::testing::runTool(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-f"),
                              QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                              QStringLiteral("-singlefile"), QStringLiteral("-png"), aberto, png});
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--quiet"), png + QStringLiteral(".png")});
    zx::test::aguardaFim(zbar);
    EXPECT_TRUE(QString::fromUtf8(zbar.readAllStandardOutput())
                    .contains(QStringLiteral("CODE-128:") + chave));
}

// A line left without Enter is still the user's: leaving the grid for the header and saving
// stores it as typed, placed by the code where a barcode is read.
TEST_F(PercursoNotaTest, ALineLeftWithoutEnterIsSavedAsTyped) {
    auto j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
    j->show();
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    Driver d(j.get());
    campo(d, "edtcliente", QStringLiteral("1"), "edtnatureza_operacao_01");
    campo(d, "edtnatureza_operacao_01", QStringLiteral("5102"), "edtemissao");
    j->selecionaAba(Tfrmmov_nota_fiscal_venda::Aba::Produtos);
    d.controle<QTableView>(QStringLiteral("dbnota_venda_produto"))->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    celula(d, 0, QStringLiteral("9"));
    celula(d, 6, QStringLiteral("2"));
    ASSERT_EQ(mensagens(), QStringList());
    // Out of the grid to the header, then back into it and out again.
    campo(d, "edtvalor_frete", QStringLiteral("1,00"), "edtvalor_seguro");
    d.controle<QTableView>(QStringLiteral("dbnota_venda_produto"))->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    d.foca(QStringLiteral("edtvalor_seguro"));
    messages().answers = {false};
    d.foca(QStringLiteral("btngravar"));
    d.clica(QStringLiteral("btngravar"));
    mensagens();
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, QUANTIDADE, TOTAL FROM MOV_IT_NOTA_VENDA_PRODUTO")),
              QStringList{QStringLiteral("9|2|40")});
}

}  // namespace percurso_nota
}  // namespace zx::test
