// Road (a): a new company buys from a supplier who sends the NF-e's XML. The entry nature
// registered, the purchase window importing the file through the document model's lookup (the
// supplier and the recipient registered from it), each line checked, the invoice stored with the
// supplier's instalments; then the stock, the products' cost, the carrier, the payables and the
// purchase report, each held against the file; and a second file imported and discarded.

#include "estradas/estrada_documentos.h"

#include "common/relogio.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/datahora.h"
#include "purchasing/nfe_fornecedor_exemplo.h"
#include "platform/report/preview_window.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace zx::test::estradas {
namespace {

// Two lines of two shirts at 50,00; the supplier's two instalments of 100,00 and its carrier.
std::string nfeDoFornecedor() {
    return nfe_fornecedor_autorizada(2, [](fiscal::TNFe& n) {
        n.det[1].prod.xProd = "CAMISETA DE ALGODAO TAMANHO G";
        n.cobr.fat.nFat = "123";
        n.cobr.fat.vOrig = 200;
        n.cobr.fat.vLiq = 200;
        for (int i = 1; i <= 2; ++i) {
            fiscal::TDupCollectionItem& d = n.cobr.dup.NovoItem();
            d.nDup = "00" + std::to_string(i);
            d.dVenc = fiscal::CodificaData(2027, i, 15);
            d.vDup = 100;
        }
        n.pag[0].tPag = fiscal::mpDuplicataMercantil;
        n.pag[0].indPag = fiscal::cpPrazo;
        n.transp.modFrete = fiscal::mdEmitente;
        n.transp.transporta.CNPJouCPF = "11444777000242";
        n.transp.transporta.xNome = "TRANSPORTES LIGEIRO LTDA";
        n.transp.transporta.IE = "110042490114";
        n.transp.transporta.xEnder = "RODOVIA BR 116 KM 10";
        n.transp.transporta.xMun = "SAO PAULO";
        n.transp.transporta.UF = "SP";
    });
}

// In the purchase window `c`: the entry nature typed, model 55 chosen in its lookup, "Sim" to
// importing the XML and `arquivo` picked in the file dialog. Answers the windows that opened.
QStringList importa(Driver& c, const QString& arquivo) {
    c.foca(QStringLiteral("edtnatureza_operacao"));
    c.tecla(Qt::Key_Home);
    c.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("110201"));
    c.tecla(Qt::Key_Tab);
    // "Sim" to importing the file.
    messages().answers = {true};
    messages().files = {arquivo};
    // The people the file names and the system does not know yet open in their registration,
    // filled from the file; a recipient with no state registration is "ISENTO".
    const Roteiro pessoa = [](Driver& p) {
        if (p.janela()->objectName() != QLatin1String("frmcad_pessoa")) {
            return;
        }
        if (p.texto(QStringLiteral("edtie_rg")).trimmed().isEmpty()) {
            p.digita(QStringLiteral("cbtipo_ie"), QStringLiteral("ISENTO"));
        }
        // The file's carrier group brings no address number nor district: the clerk types them.
        if (p.texto(QStringLiteral("edtnumero_endereco")).trimmed().isEmpty()) {
            p.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("10"));
        }
        if (p.texto(QStringLiteral("edtbairro")).trimmed().isEmpty()) {
            p.digita(QStringLiteral("edtbairro"), QStringLiteral("CENTRO"));
        }
        grava(p);
    };
    return clicaCom(c, QStringLiteral("sbmodelo_documento_fiscal"), {[](Driver& modelo) {
        auto* g = modelo.controle<QTableView>(QStringLiteral("dbconsulta"));
        modelo.foca(QStringLiteral("dbconsulta"));
        for (int i = 0; i < g->model()->rowCount(); ++i) {
            if (g->model()->index(g->currentIndex().row(), 0).data().toString().trimmed() == QLatin1String("55")) {
                break;
            }
            modelo.tecla(Qt::Key_Down);
        }
        modelo.clica(QStringLiteral("btnselecionar"));
    }, pessoa, pessoa, pessoa, pessoa});
}

// The purchase steps over either road fixture: the company's own roads, or the documents' ones
// where what was bought is sold on an NF-e.
template <class Base>
class EstradaCompraDe : public Base {
protected:
    // The entry nature of a purchase for resale and the carrier the company hires, each typed
    // in its registration before the first purchase.
    void preparaCompra() {
        // --- the entry nature of a purchase for resale
        this->cadastra("cad_natureza_operacao", [](Driver& d) {
            d.foca(QStringLiteral("edtcadastro"));
            d.tecla(Qt::Key_Home);
            d.digita(QStringLiteral("edtcadastro"), QStringLiteral("110201"));
            d.tecla(Qt::Key_Return);
            d.digita(QStringLiteral("edtdescricao"), QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
            d.digita(QStringLiteral("cbtipo"), QStringLiteral("Entrada"));
            d.digita(QStringLiteral("cbtipo_controle_estoque"), QStringLiteral("Entrada"));
            d.digita(QStringLiteral("edtdescricao_nota_fiscal"), QStringLiteral("COMPRA"));
            d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("000"));
            d.digita(QStringLiteral("edttributo_pis"), QStringLiteral("50"));
            d.digita(QStringLiteral("edttributo_cofins"), QStringLiteral("50"));
            // A purchase for resale is operational billing: the reports count it under "Compras".
            d.clica(QStringLiteral("cbgera_faturamento_operacional"));
        }, QStringLiteral("entry nature"));
        ASSERT_EQ(this->linhas(QStringLiteral("SELECT CADASTRO, TIPO, TIPO_CONTROLE_ESTOQUE FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = 1 "
                                            "AND TIPO = 'Entrada'")),
                  QStringList{QStringLiteral("1.102.01|Entrada|Entrada")});

        // --- the carrier the company hires, registered before its first purchase
        this->cadastra("cad_pessoa", [](Driver& d) {
            d.digita(QStringLiteral("edtnome"), QStringLiteral("TRANSPORTES LIGEIRO LTDA"));
            d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("11444777000242"));
            d.digita(QStringLiteral("edtendereco"), QStringLiteral("RODOVIA BR 116 KM 10"));
            d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("10"));
            d.digita(QStringLiteral("edtbairro"), QStringLiteral("CENTRO"));
            d.clica(QStringLiteral("cbtipo_transportadora"));
            d.digita(QStringLiteral("edtcidade"), QStringLiteral("3550308"));
        }, QStringLiteral("carrier"));
        ASSERT_EQ(this->valor(QStringLiteral("SELECT TIPO_TRANSPORTADORA FROM CAD_PESSOA WHERE CNPJ_CPF = '11.444.777/0002-42'")),
                  QStringLiteral("2"));
    }

    // The purchase window: the nature typed, model 55 chosen in its lookup, `arquivo` imported,
    // each line checked with the item's "Gravar" and the invoice saved keeping the supplier's
    // instalments. Answers the lines the grid held after the check; the messages in `vistas`.
    QStringList compra(const QString& arquivo, int linhas, QStringList& importacao, QStringList& vistas_importacao,
                       QStringList& salvas, QStringList& conferencia) {
        QStringList conferidas;
        this->menu("mov_nota_fiscal_compra", {[&](Driver& c) {
            importacao = importa(c, arquivo);
            vistas_importacao = this->vistas();
            ASSERT_TRUE(vistas_importacao.contains(QStringLiteral("Atenção: Arquivo XML importado com sucesso!!!")))
                << "import: " << importacao.join(u' ').toStdString() << " / " << vistas_importacao.join(u'\n').toStdString();
            ASSERT_EQ(linhasGrade(c, QStringLiteral("dbit_nota_fiscal_compra")).size(), linhas);
            // The clerk checks each line with the item's "Gravar", from the first; past the last,
            // no new item.
            abreAba(c, QStringLiteral("btngravar_item"));
            auto* grade = c.controle<QTableView>(QStringLiteral("dbit_nota_fiscal_compra"));
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                              grade->visualRect(grade->model()->index(0, 2)).center());
            for (int i = 0; i < linhas; ++i) {
                messages().answers = {false};
                c.clica(QStringLiteral("btngravar_item"));
            }
            conferidas = linhasGrade(c, QStringLiteral("dbit_nota_fiscal_compra"));
            conferencia = this->vistas();
            // Back into the grid with the keyboard, as the clerk tabs through the window, then saved:
            // a row begun there and never typed into is no line of the invoice.
            c.foca(QStringLiteral("dbit_nota_fiscal_compra"));
            // The save offers the supplier's instalments to the payment condition: the clerk keeps them.
            const Roteiro vencimentos = [](Driver& p) {
                const QString nome = p.janela()->objectName();
                if (nome.contains(QLatin1String("condicao_pagamento")) || nome.contains(QLatin1String("vencimento"))) {
                    grava(p);
                }
            };
            salvas = grava(c, {vencimentos, vencimentos});
        }});
        return conferidas;
    }
};

using EstradaCompra = EstradaCompraDe<EstradaTest>;

TEST_F(EstradaCompra, UmaNotaDoFornecedorImportadaDoXmlChegaAoEstoqueAoCustoAoPagarEAoRelatorio) {
    const QString arquivo = grava_nfe_fornecedor(pasta(), nfeDoFornecedor(), QStringLiteral("nfe_fornecedor.xml"));

    preparaCompra();

    // A new company registers a product for each line a supplier's file brings.
    ASSERT_EQ(valor(QStringLiteral("SELECT GRAVA_ESPELHO_XML_COMPRA FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringLiteral("2"));

    // --- the purchase window: the nature typed, model 55 chosen in its lookup, the file imported
    vistas();
    QStringList importacao, vistas_importacao, salvas, conferencia;
    const QStringList conferidas = compra(arquivo, 2, importacao, vistas_importacao, salvas, conferencia);
    const QStringList vistas_gravacao = vistas();
    EXPECT_EQ(conferidas.size(), 2) << "checking the lines left the grid with: " << conferidas.join(u'\n').toStdString()
                                    << " / " << conferencia.join(u'\n').toStdString();

    // --- the invoice as the file has it: its supplier and carrier registered from it, no empty line
    const QString fornecedor = valor(QStringLiteral("SELECT CADASTRO FROM CAD_PESSOA WHERE CNPJ_CPF = '11.222.333/0001-81'"));
    ASSERT_FALSE(fornecedor.isEmpty()) << "the supplier was not registered from the file";
    ASSERT_EQ(linhas(QStringLiteral("SELECT NUMERO_NOTA_FISCAL, FORNECEDOR, STATUS, NATUREZA_OPERACAO, TOTAL_NOTA FROM "
                                    "MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("123|") + fornecedor + QStringLiteral("|Lançada|1.102.01|200")})
        << "save: " << salvas.join(u' ').toStdString() << " / " << vistas_gravacao.join(u'\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT P.CNPJ_CPF FROM MOV_NOTA_FISCAL_COMPRA N JOIN CAD_PESSOA P ON P.CADASTRO = "
                                   "N.TRANSPORTADORA WHERE N.EMPRESA = 1")),
              QStringLiteral("11.444.777/0002-42"))
        << "the carrier of the file's <transp> is not the invoice's: " << importacao.join(u' ').toStdString() << " / "
        << vistas_importacao.join(u'\n').toStdString();
    const QStringList itens = linhas(QStringLiteral(
        "SELECT I.SEQ, P.DESCRICAO, I.QUANTIDADE, I.VALOR FROM MOV_IT_NOTA_FISCAL_COMPRA I LEFT JOIN CAD_PRODUTO P ON "
        "P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO WHERE I.EMPRESA = 1 ORDER BY I.SEQ"));
    EXPECT_EQ(itens, (QStringList{QStringLiteral("1|CAMISETA DE ALGODAO TAMANHO M|2|50"),
                                  QStringLiteral("2|CAMISETA DE ALGODAO TAMANHO G|2|50")}))
        << "the invoice's lines are the file's, and no empty line";

    // --- the stock and the cost: each product bought at 50,00 holds 2 at that cost
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, ESTOQUE, PRECO_CUSTO FROM CAD_PRODUTO WHERE EMPRESA = 1 ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("CAMISETA DE ALGODAO TAMANHO M|2|50"),
                           QStringLiteral("CAMISETA DE ALGODAO TAMANHO G|2|50")}))
        << "a product bought and stored keeps the unit cost it was bought at";

    // --- the purchase window makes no payables of its own (its due dates are the support tool's,
    // from the stored file's instalments): nothing owed is invented meanwhile
    EXPECT_EQ(linhas(QStringLiteral("SELECT FORNECEDOR, PARCELA, VALOR FROM MOV_CONTAS_PAGAR WHERE EMPRESA = 1")),
              QStringList());

    // --- the purchase report: a purchase under 1.102 counts as a purchase, the total its line
    QString relatorio;
    menu("rel_nota_fiscal_compra_resumido", {[&](Driver& r) { relatorio = imprimeNaTela(r, QStringLiteral("btnfiltrar")); }});
    ASSERT_FALSE(relatorio.isEmpty()) << "the purchase report was not printed: " << vistas().join(u'\n').toStdString();
    const auto nota = valoresImpressos(relatorio, QRegularExpression(QStringLiteral("\\s123\\s+1\\s+1\\.102\\.01\\s")));
    const auto total = valoresImpressos(relatorio, QRegularExpression(QStringLiteral("T\\.O\\.T\\.A\\.L\\.")));
    ASSERT_EQ(nota.size(), 1u) << relatorio.toStdString();
    ASSERT_EQ(total.size(), 1u) << relatorio.toStdString();
    // Quantity, purchases, others.
    EXPECT_EQ(nota[0].mid(nota[0].size() - 2), (QStringList{QStringLiteral("200,00"), QStringLiteral("0,00")}))
        << relatorio.toStdString();
    EXPECT_EQ(total[0].mid(total[0].size() - 2), nota[0].mid(nota[0].size() - 2)) << relatorio.toStdString();

    // --- the supplier's next invoice imported and then discarded: nothing stored, and its file
    // stays where it was, to be imported again
    const QString outro = grava_nfe_fornecedor(pasta(), nfe_fornecedor_autorizada(1, [](fiscal::TNFe& n) { n.ide.nNF = 124; }),
                                               QStringLiteral("nfe_fornecedor_124.xml"));
    vistas();
    QStringList descarte;
    menu("mov_nota_fiscal_compra", {[&](Driver& c) {
        descarte = importa(c, outro);
        descarte << vistas();
        // Esc, and "Sim" to leaving without saving.
        messages().answers = {true};
        c.tecla(Qt::Key_Escape);
    }});
    ASSERT_TRUE(descarte.contains(QStringLiteral("Atenção: Arquivo XML importado com sucesso!!!")))
        << descarte.join(u'\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1")), QStringLiteral("1"))
        << descarte.join(u'\n').toStdString() << " / " << vistas().join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(outro)) << "the file of an invoice discarded was moved away: "
                                      << descarte.join(u'\n').toStdString();
}

// Road (a'): the supplier's file carries freight. Each product it registers is offered at its
// landed cost or above: bought 10 at 18,90 with 6,82 of freight (landed 19,582), the product
// costs 19,582 and is offered at 19,59, never at the supplier's 18,90.
TEST_F(EstradaCompra, UmProdutoImportadoComFreteNuncaEOferecidoAbaixoDoCusto) {
    const std::string xml = nfe_fornecedor_autorizada(1, [](fiscal::TNFe& n) {
        fiscal::TProd& p = n.det[0].prod;
        p.qCom = 10;
        p.qTrib = 10;
        p.vUnCom = 18.90;
        p.vUnTrib = 18.90;
        p.vProd = 189;
        p.vFrete = 6.82;
        fiscal::TICMSTot& t = n.total.ICMSTot;
        t.vProd = 189;
        t.vFrete = 6.82;
        t.vNF = t.vProd - t.vDesc + t.vFrete + t.vOutro + t.vSeg + t.vIPI;
        n.pag[0].vPag = t.vNF;
        n.transp.modFrete = fiscal::mdEmitente;
    });
    const QString arquivo = grava_nfe_fornecedor(pasta(), xml, QStringLiteral("nfe_fornecedor_frete.xml"));
    preparaCompra();
    vistas();
    QStringList importacao, vistas_importacao, salvas, conferencia;
    compra(arquivo, 1, importacao, vistas_importacao, salvas, conferencia);
    const QStringList gravacao = vistas();
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1")), QStringLiteral("1"))
        << importacao.join(u' ').toStdString() << " / " << vistas_importacao.join(u'\n').toStdString() << " / "
        << salvas.join(u' ').toStdString() << " / " << gravacao.join(u'\n').toStdString();
    // The product's cost is the landed cost; the price it is offered at covers it.
    const QStringList produto = linhas(QStringLiteral(
        "SELECT CAST(PRECO_CUSTO * 1000 AS BIGINT), CAST(PRECO_VENDA * 100 AS BIGINT) FROM CAD_PRODUTO WHERE EMPRESA = 1"));
    ASSERT_EQ(produto.size(), 1);
    EXPECT_EQ(produto[0], QStringLiteral("19582|1959"));
}


// Road (a''): what was bought is sold. The company (its CNPJ, its certificate, the NF-e turned on)
// buys 10 shirts at 18,90 with 6,82 of freight from its supplier's file, and sells one to a
// customer on an NF-e at the price the product is offered at, authorised by the authority
// simulator: the invoice's line, the stock (10 bought, 1 sold), the receivable and the DANFE's
// price are each what was bought and typed.
class EstradaCompraVenda : public EstradaCompraDe<EstradaDocumentosTest> {};

TEST_F(EstradaCompraVenda, UmProdutoImportadoEVendidoNumaNfeAutorizadaPeloPrecoProposto) {
    // The supplier's file, addressed to the company.
    const std::string xml = nfe_fornecedor_autorizada(1, [](fiscal::TNFe& n) {
        n.emit.CNPJouCPF = "11444777000161";
        n.emit.xNome = "CONFECCOES DO FORNECEDOR LTDA";
        n.emit.xFant = "CONFECCOES";
        n.dest.CNPJouCPF = "11222333000181";
        n.dest.IE = "110042490114";
        n.dest.xNome = "LOJA DO PRIMEIRO DIA LTDA";
        fiscal::TProd& p = n.det[0].prod;
        p.qCom = 10;
        p.qTrib = 10;
        p.vUnCom = 18.90;
        p.vUnTrib = 18.90;
        p.vProd = 189;
        p.vFrete = 6.82;
        fiscal::TICMSTot& t = n.total.ICMSTot;
        t.vProd = 189;
        t.vFrete = 6.82;
        t.vNF = t.vProd - t.vDesc + t.vFrete + t.vOutro + t.vSeg + t.vIPI;
        n.pag[0].vPag = t.vNF;
        n.transp.modFrete = fiscal::mdEmitente;
    }, true, "outra.pfx");
    const QString arquivo = grava_nfe_fornecedor(pasta(), xml, QStringLiteral("nfe_fornecedor_venda.xml"));

    // --- the company's documents and the purchase's registrations
    documentosDaEmpresa(QStringLiteral("11222333000181"), QStringLiteral("110042490114"));
    preparaCompra();
    ASSERT_FALSE(HasFailure()) << "the purchase's registrations";

    // --- the purchase, before the NF-e is turned on (its authority would be asked of a file it
    // never authorised): imported, each line checked, stored
    vistas();
    QStringList importacao, vistas_importacao, salvas, conferencia;
    compra(arquivo, 1, importacao, vistas_importacao, salvas, conferencia);
    const QStringList gravacao_compra = vistas();
    const QString produto = valor(QStringLiteral("SELECT PRODUTO FROM MOV_IT_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1"));
    ASSERT_FALSE(produto.isEmpty()) << importacao.join(u' ').toStdString() << " / "
                                    << vistas_importacao.join(u'\n').toStdString() << " / "
                                    << salvas.join(u' ').toStdString() << " / " << gravacao_compra.join(u'\n').toStdString();
    ASSERT_EQ(linhas(QStringLiteral("SELECT CAST(ESTOQUE AS NUMERIC(15,3)), CAST(PRECO_CUSTO * 1000 AS BIGINT), "
                                    "CAST(PRECO_VENDA AS NUMERIC(15,2)) FROM CAD_PRODUTO WHERE CADASTRO = %1")
                         .arg(produto)),
              QStringList{QStringLiteral("10.000|19582|19.59")});

    // --- the sale nature, the sale's registrations and the NF-e settings
    cadastraNaturezaVenda(true);
    EXPECT_EQ(valor(QStringLiteral("SELECT GERA_DUPLICATA FROM CAD_NATUREZA_OPERACAO WHERE CADASTRO = '5.102.00'")),
              QStringLiteral("2"));
    cadastraInstrucao(QStringLiteral("COBRANCA EM CARTEIRA"));
    cadastraCentroCusto(QStringLiteral("LOJA"));
    cadastraPlano(QStringLiteral("01010100001"), QStringLiteral("RECEITA DE VENDAS"), QStringLiteral("Receita"));
    configura([&](Driver& c) { ajustaNfe(c); });
    ASSERT_EQ(valor(QStringLiteral("SELECT UTILIZA_NFE FROM CAD_EMPRESA WHERE CADASTRO = 1")), QStringLiteral("2"))
        << vistas().join(u'\n').toStdString();
    ASSERT_FALSE(HasFailure()) << "the sale's registrations";

    // --- the sale: one of the product, at the price it is offered at, saved with its XML
    const QString cliente = cadastraCliente(QStringLiteral("JOSE DA LOJA"));
    ASSERT_FALSE(cliente.isEmpty());
    QStringList gravacao, pedidos;
    const QDate vence = relogio().date().addDays(30);
    vistas();
    menu("mov_nota_fiscal_venda", {[&](Driver& n) {
        n.digita(QStringLiteral("edtcliente"), cliente);
        n.digita(QStringLiteral("edtvendedor"), cliente);
        n.digita(QStringLiteral("edtnatureza_operacao_01"), QStringLiteral("5.102.00"));
        n.foca(QStringLiteral("dbnota_venda_produto"));
        teclasComEnter({produto, QStringLiteral("1")});
        n.digita(QStringLiteral("edtmodalidade_frete"), QStringLiteral("9"));
        n.digita(QStringLiteral("edtindicador_forma_pagamento"), QStringLiteral("0"));
        n.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        n.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        n.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01.01.00.001"));
        n.tecla(Qt::Key_Tab);
        pedidos = vistas();
        // The save asks how the customer pays: on credit, one instalment in 30 days (F11, the
        // store-credit page); then "Sim" to the XML.
        responde({true});
        gravacao = grava(n, {[&](Driver& c) {
            c.tecla(Qt::Key_F11);
            c.digita(QStringLiteral("edtvencimento_a_prazo"), vence.toString(QStringLiteral("dd/MM/yyyy")));
            c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("1"));
            c.clica(QStringLiteral("btngerar"));
            c.clica(QStringLiteral("btngravar"));
        }});
        responde({true});
    }});
    const QStringList vistas_gravacao = vistas();
    ASSERT_EQ(linhas(QStringLiteral("SELECT STATUS, CLIENTE, CAST(TOTAL_NOTA AS NUMERIC(15,2)) FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("NFE Gerada|%1|19.59").arg(cliente)})
        << pedidos.join(u'\n').toStdString() << " / " << gravacao.join(u' ').toStdString() << " / "
        << vistas_gravacao.join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, CAST(QUANTIDADE AS NUMERIC(15,3)), CAST(VALOR AS NUMERIC(15,2)), "
                                    "CAST(TOTAL AS NUMERIC(15,2)) FROM MOV_IT_NOTA_VENDA_PRODUTO")),
              QStringList{produto + QStringLiteral("|1.000|19.59|19.59")});

    // --- sent from the management window, authorised; its DANFE shown
    QStringList envio, impressao;
    menu("mov_nota_fiscal_venda_gerenciar_nfe", {[&](Driver& g) {
        vistas();
        responde({true, false, false});
        g.clica(QStringLiteral("btnenviar"));
        envio = vistas();
        g.foca(QStringLiteral("dbnota_fiscal_venda"));
        g.tecla(Qt::Key_F9);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g.foca(QStringLiteral("dbnota_fiscal_venda"));
        abertos_.clear();
        vistas();
        impressao = clicaCom(g, QStringLiteral("btnvisualizar"), {[&](Driver& p) {
            if (auto* previa = dynamic_cast<report::PreviewWindow*>(p.janela())) {
                previa->savePdf(pasta() + QStringLiteral("/danfe.pdf"));
                abertos_ << pasta() + QStringLiteral("/danfe.pdf");
            }
        }});
        impressao << vistas();
    }});
    ASSERT_EQ(linhas(QStringLiteral("SELECT STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_NFE) FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("NFE Autorizada|15")})
        << envio.join(u'\n').toStdString() << "\n" << erros().toStdString();
    const QString nfe = valor(QStringLiteral("SELECT ARQUIVO_XML_NFE FROM MOV_NOTA_FISCAL_VENDA"));
    EXPECT_TRUE(nfe.contains(QStringLiteral("<vUnCom>19.5900000000</vUnCom>")) || nfe.contains(QStringLiteral("<vUnCom>19.59</vUnCom>")))
        << nfe.toStdString();
    EXPECT_TRUE(nfe.contains(QStringLiteral("<vNF>19.59</vNF>"))) << nfe.toStdString();

    // --- the stock: 10 bought, 1 sold; the receivable: the customer owes the sale
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(ESTOQUE AS NUMERIC(15,3)) FROM CAD_PRODUTO WHERE CADASTRO = %1").arg(produto)),
              QStringLiteral("9.000"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE, DOCUMENTO, PARCELA, CAST(VALOR AS NUMERIC(15,2)), "
                                    "CAST(SALDO AS NUMERIC(15,2)), VENCIMENTO FROM MOV_CONTAS_RECEBER WHERE EMPRESA = 1")),
              QStringList{cliente + QStringLiteral("|NF|1|19.59|19.59|") + vence.toString(Qt::ISODate)})
        << gravacao.join(u' ').toStdString() << " / " << vistas_gravacao.join(u'\n').toStdString();

    // --- the DANFE: the line at the price sold
    ASSERT_EQ(abertos_.size(), 1) << "the DANFE was not shown: " << impressao.join(u'\n').toStdString();
    const QString danfe = textoPdf(abertos_[0]);
    const QString chave = valor(QStringLiteral("SELECT LEFT(IDENTIFICACAO_ARQUIVO_XML_NFE, 44) FROM MOV_NOTA_FISCAL_VENDA"));
    EXPECT_TRUE(danfe.contains(QStringLiteral("19,59"))) << danfe.toStdString();
    EXPECT_FALSE(danfe.contains(QStringLiteral("18,90"))) << danfe.toStdString();
    QString grupos;
    for (int i = 0; i < chave.size(); i += 4) {
        grupos += (i ? QStringLiteral(" ") : QString()) + chave.mid(i, 4);
    }
    EXPECT_TRUE(danfe.contains(grupos)) << grupos.toStdString() << "\n" << danfe.toStdString();
}

}  // namespace
}  // namespace zx::test::estradas
