// Road (e): a shop takes back what it sold. The NF-e sale typed, saved and authorised; the
// return's account set in the settings and its nature registered; the sale shown in the invoice
// window, "Devolver" answered whole, and for a second sale in part (one of two), each return saved
// with its XML and authorised.

#include "estradas/estrada_documentos.h"

#include "common/relogio.h"
#include "support/scripted_messages.h"

#include "platform/ui/modelo_grade.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTableView>

namespace zx::test::estradas {
namespace {

// Adds nothing to the documents fixture; it only gives the test its own suite name.
class EstradaDevolucao : public EstradaDocumentosTest {};

// Sales and returns share one number sequence: sale 1, its return 2, sale 3, its return 4. The
// registrations come first because the invoices name them by code, and the numbers hold only while
// nothing else here saves an invoice.
TEST_F(EstradaDevolucao, VendasDevolvidasPorInteiroEEmParteEmNfesDeDevolucaoAutorizadas) {
    documentosDaEmpresa(QStringLiteral("11222333000181"), QStringLiteral("110042490114"));
    cadastraNaturezaVenda();
    // The digits are typed without points from the start of the field: 120200 is stored as
    // 1.202.00, the form the query below looks up.
    cadastra("cad_natureza_operacao", [](Driver& d) {
        d.foca(QStringLiteral("edtcadastro"));
        d.tecla(Qt::Key_Home);
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("120200"));
        d.tecla(Qt::Key_Return);
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("DEVOLUCAO DE VENDA"));
        d.digita(QStringLiteral("cbtipo"), QStringLiteral("Entrada"));
        d.digita(QStringLiteral("cbtipo_controle_estoque"), QStringLiteral("Entrada"));
        d.digita(QStringLiteral("edtdescricao_nota_fiscal"), QStringLiteral("DEVOLUCAO"));
        d.clica(QStringLiteral("cbdevolucao"));
        d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("041"));
        d.digita(QStringLiteral("edttributo_icms_consumidor"), QStringLiteral("041"));
        d.digita(QStringLiteral("edttributo_pis"), QStringLiteral("07"));
        d.digita(QStringLiteral("edttributo_cofins"), QStringLiteral("07"));
    }, QStringLiteral("return nature"));
    ASSERT_EQ(valor(QStringLiteral("SELECT TIPO, DEVOLUCAO FROM CAD_NATUREZA_OPERACAO WHERE CADASTRO = '1.202.00'")),
              QStringLiteral("Entrada|2"));
    cadastraInstrucao(QStringLiteral("COBRANCA EM CARTEIRA"));
    cadastraCentroCusto(QStringLiteral("LOJA"));
    cadastraPlano(QStringLiteral("01010100001"), QStringLiteral("RECEITA DE VENDAS"), QStringLiteral("Receita"));
    cadastraPlano(QStringLiteral("02010100001"), QStringLiteral("DEVOLUCOES DE VENDA"), QStringLiteral("Despesa"));
    // The account registered above as 02010100001 is the one typed here with its points,
    // 02.01.01.00.001, so it must exist before the settings name it.
    configura([&](Driver& c) {
        ajustaNfe(c);
        abreAba(c, QStringLiteral("edtplano_contas_devolucao_nfe"));
        c.digita(QStringLiteral("edtplano_contas_devolucao_nfe"), QStringLiteral("02.01.01.00.001"));
    });
    ASSERT_EQ(valor(QStringLiteral("SELECT PLANO_CONTAS_DEVOLUCAO_NFE FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringLiteral("02.01.01.00.001"));
    const QString cliente = cadastraCliente(QStringLiteral("JOSE DA LOJA"));
    const QString produto = cadastraProduto(QStringLiteral("CAMISETA BRANCA"), QStringLiteral("39,90"),
                                            QStringLiteral("61091000"), QStringLiteral("CAMISETAS DE ALGODAO"));
    // A failed EXPECT in a helper does not stop the test, so failures are caught here, before a
    // sale is built on a missing client, product or setting.
    ASSERT_FALSE(HasFailure() || produto.isEmpty()) << "the first registrations";

    // --- the sale: two of the product, saved with its XML and authorised
    const auto envia = [&] {
        // The first vistas() discards messages left by earlier steps; the second collects what the
        // sending showed, which the callers print when the status is wrong.
        QStringList envio;
        menu("mov_nota_fiscal_venda_gerenciar_nfe", {[&](Driver& g) {
            vistas();
            responde({true, false, false});
            g.clica(QStringLiteral("btnenviar"));
            envio = vistas();
        }});
        return envio;
    };
    QStringList gravacao;
    // numero is not typed anywhere: it is the number the new invoice is expected to receive, so
    // the caller passes the next free one. A failed ASSERT returns from the lambda only, which is
    // why HasFailure() is tested between the calls.
    const auto vende = [&](int numero) {
        vistas();
        menu("mov_nota_fiscal_venda", {[&](Driver& n) {
            digitaVendaAVista(n, cliente, {produto, QStringLiteral("2")});
            responde({true});
            gravacao = grava(n, {[](Driver& c) { c.clica(QStringLiteral("btngravar")); }});
            responde({true});
        }});
        // Two at 39,90 make 79.80; comparing with a one-element list also proves that a single row
        // has this number.
        ASSERT_EQ(linhas(QStringLiteral("SELECT STATUS, CAST(TOTAL_NOTA AS NUMERIC(15,2)) FROM MOV_NOTA_FISCAL_VENDA "
                                        "WHERE NUMERO = %1").arg(numero)),
                  QStringList{QStringLiteral("NFE Gerada|79.80")})
            << gravacao.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();
        const QStringList envio = envia();
        ASSERT_EQ(valor(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = %1").arg(numero)),
                  QStringLiteral("NFE Autorizada"))
            << envio.join(u'\n').toStdString() << "\n" << erros().toStdString();
    };
    vende(1);
    ASSERT_FALSE(HasFailure());
    const QString chave = valor(QStringLiteral("SELECT LEFT(IDENTIFICACAO_ARQUIVO_XML_NFE, 44) FROM MOV_NOTA_FISCAL_VENDA"));

    // --- the sale shown, "Devolver": the whole of it, or one of the two in the lines' window; the
    // return saved with its XML and authorised
    const auto devolve = [&](int vendida, bool parcial) {
        QStringList devolucao, parte;
        vistas();
        menu("mov_nota_fiscal_venda", {[&](Driver& n) {
            n.digita(QStringLiteral("edtnumero"), QString::number(vendida));
            n.tecla(Qt::Key_Tab);
            vistas();
            responde({true, parcial});
            abreAba(n, QStringLiteral("btndevolver"));
            // The inner function works the window that opens for a partial return; parte receives
            // the names of the windows met, none when the whole sale is returned.
            parte = clicaCom(n, QStringLiteral("btndevolver"), {[](Driver& p) {
                auto* g = p.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"));
                // The column is looked up by field name, so the grid's column order does not
                // matter; the cast relies on the model being a ui::ModeloGrade.
                const int q = static_cast<ui::ModeloGrade*>(g->model())->colunaDoCampo("QUANTIDADE");
                g->setFocus();
                // Row 0 is the sale's single product line. The cell must be current and the focus
                // settled before typing, because teclasComEnter sends its keys to whichever widget
                // has the focus.
                g->setCurrentIndex(g->model()->index(0, q));
                QCoreApplication::processEvents();
                teclasComEnter({QStringLiteral("1")});
                p.clica(QStringLiteral("btnselecionar"));
            }});
            devolucao = vistas();
            // The goods come back today.
            n.digita(QStringLiteral("edtdata_saida"), relogio().date().toString(QStringLiteral("ddMMyyyy")));
            n.digita(QStringLiteral("edtmodalidade_frete"), QStringLiteral("9"));
            n.digita(QStringLiteral("edtindicador_forma_pagamento"), QStringLiteral("0"));
            n.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
            n.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
            n.tecla(Qt::Key_Tab);
            // The money goes back at once: no instalments to pay; the XML generated.
            responde({false, true});
            gravacao = grava(n, {[](Driver& c) { c.tecla(Qt::Key_Escape); }});
            responde({true});
        }});
        EXPECT_EQ(parte, parcial ? QStringList{QStringLiteral("frmmov_nota_fiscal_venda_importacao_devolucao")} : QStringList());
        const int numero = vendida + 1;
        const QString total = parcial ? QStringLiteral("39.90") : QStringLiteral("79.80");
        // The table keeps the purpose in words, Devolução, while the XML checked below carries it
        // as finNFe 4.
        ASSERT_EQ(linhas(QStringLiteral("SELECT STATUS, NATUREZA_OPERACAO_01, FINALIDADE_EMISSAO_NFE, "
                                        "CAST(TOTAL_NOTA AS NUMERIC(15,2)) FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = %1")
                             .arg(numero)),
                  QStringList{QStringLiteral("NFE Gerada|1.202.00|Devolução|") + total})
            << devolucao.join(u'\n').toStdString() << " / " << gravacao.join(u' ').toStdString() << " / "
            << vistas().join(u'\n').toStdString();
        const QStringList envio = envia();
        ASSERT_EQ(valor(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = %1").arg(numero)),
                  QStringLiteral("NFE Autorizada"))
            << envio.join(u'\n').toStdString() << "\n" << erros().toStdString();
        // The first 44 characters are the sale's access key, which the return's XML has to cite in
        // refNFe.
        const QString chave = valor(QStringLiteral("SELECT LEFT(IDENTIFICACAO_ARQUIVO_XML_NFE, 44) FROM "
                                                   "MOV_NOTA_FISCAL_VENDA WHERE NUMERO = %1").arg(vendida));
        const QString xml = valor(QStringLiteral("SELECT ARQUIVO_XML_NFE FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = %1").arg(numero));
        EXPECT_TRUE(xml.contains(QStringLiteral("<finNFe>4</finNFe>"))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<refNFe>") + chave + QStringLiteral("</refNFe>"))) << xml.toStdString();
        // The nature's points and last two digits do not reach the XML: 1.202.00 goes out as CFOP
        // 1202.
        EXPECT_TRUE(xml.contains(QStringLiteral("<CFOP>1202</CFOP>"))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<vNF>") + total + QStringLiteral("</vNF>"))) << xml.toStdString();
    };
    devolve(1, false);
    ASSERT_FALSE(HasFailure());
    // Numbers 1 and 2 are taken by now, so the second sale is 3 and its return 4, worth 39.90 for
    // one of the two.
    vende(3);
    ASSERT_FALSE(HasFailure());
    devolve(3, true);
}

}  // namespace
}  // namespace zx::test::estradas
