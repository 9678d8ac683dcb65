// Road (d): a new workshop bills a repair. The NF-e settings and the service-order invoice turned
// on, the natures, the collection instruction, the cost centre, the revenue account, the
// customer, the attendant, the vehicle (its brand and model) and the part (its NCM) registered
// through their windows; an order opened, closed in the closing window with the part, "Nota"
// asked for: the invoice holds the order's part, is saved with its XML and authorised by the
// authority simulator from the NF-e management window; the order is "Faturada".

#include "estradas/estrada_documentos.h"

#include "app/umenu.h"
#include "common/relogio.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace zx::test::estradas {
namespace {

class EstradaOficina : public EstradaDocumentosTest {};

// Text typed into a cell of the grid's current line through the keys, ended by Enter.
void celula(QTableView* g, int coluna, const QString& texto) {
    g->setFocus();
    g->setCurrentIndex(g->model()->index(std::max(g->currentIndex().row(), 0), coluna));
    QCoreApplication::processEvents();
    teclasComEnter({texto});
}

TEST_F(EstradaOficina, UmaOrdemDeServicoAbertaFechadaEFaturadaNumaNfeAutorizada) {
    // --- the company's CNPJ (its certificate's) and state registration
    documentosDaEmpresa(QStringLiteral("11222333000181"), QStringLiteral("110042490114"));

    // --- the sale nature, the collection instruction, the cost centre and the revenue account
    cadastraNaturezaVenda();
    cadastraInstrucao(QStringLiteral("COBRANCA EM CARTEIRA"));
    cadastraCentroCusto(QStringLiteral("OFICINA"));
    cadastraPlano(QStringLiteral("01010100001"), QStringLiteral("RECEITA DE SERVICOS"), QStringLiteral("Receita"));

    // --- the settings: NF-e with the certificate, homologation, series 1; the order's invoice
    const QStringList ajustes = configura([&](Driver& c) {
        ajustaNfe(c);
        abreAba(c, QStringLiteral("edtserie_nota_fiscal_venda"));
        c.digita(QStringLiteral("edtserie_nota_fiscal_venda"), QStringLiteral("1"));
        abreAba(c, QStringLiteral("cbusa_nf_ordem_servico"));
        c.clica(QStringLiteral("cbusa_nf_ordem_servico"));
        for (const auto& [campo, texto] : std::vector<std::pair<const char*, QString>>{
                 {"edtcfop_faturamento_ordem_servico", QStringLiteral("510200")},
                 {"edtinstrucao_cobranca_os", QStringLiteral("1")},
                 {"edtcentro_custo_ordem_servico", QStringLiteral("1")},
                 {"edtplano_contas_ordem_servico", QStringLiteral("01010100001")}}) {
            c.foca(QLatin1String(campo));
            c.tecla(Qt::Key_Home);
            c.digita(QLatin1String(campo), texto);
            c.tecla(Qt::Key_Tab);
        }
    });
    ASSERT_EQ(valor(QStringLiteral("SELECT UTILIZA_NFE, CERTIFICADO_DIGITAL_NFE, AMBIENTE_NFE, SERIE_NOTA_FISCAL_VENDA, "
                                   "USA_NF_ORDEM_SERVICO, CFOP_FATURAMENTO_ORDEM_SERVICO, INSTRUCAO_COBRANCA_OS, "
                                   "CENTRO_CUSTO_ORDEM_SERVICO, PLANO_CONTAS_ORDEM_SERVICO FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringLiteral("2|%1|Homologação|1|2|5.102.00|1|1|01.01.01.00.001").arg(certificado()))
        << ajustes.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();

    // --- the customer (who also sells), the attendant, the vehicle of the customer
    const QString cliente = cadastraCliente(QStringLiteral("MARIA DA SILVA"));
    // The attendant sells the order's invoice.
    const QString atendente = cadastraAtendente(true);
    const QString veiculo = cadastraVeiculoOficina(QStringLiteral("SCANIA"), QStringLiteral("R 450"),
                                                   QStringLiteral("CAVALO MECANICO BRANCO"), QStringLiteral("RIB4A21"),
                                                   QStringLiteral("2020"), QStringLiteral("BRANCO"));

    // --- the part: its NCM, then the product at 25,00 the unit
    const QString peca = cadastraProduto(QStringLiteral("PASTILHA DE FREIO"), QStringLiteral("25,00"),
                                         QStringLiteral("87083090"), QStringLiteral("FREIOS E SERVO-FREIOS"));
    ASSERT_FALSE(HasFailure() || veiculo.isEmpty() || peca.isEmpty()) << "the first registrations";

    // --- the order opened for the customer's vehicle
    vistas();
    menu("mov_ordem_servico_oficina_mecanica", {[&](Driver& d) {
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("REVISAO DOS FREIOS"));
        d.digita(QStringLiteral("edtprevisao_entrega"), relogio().date().addDays(1).toString(QStringLiteral("ddMMyyyy")));
        // The customer is not among the vehicle's owners: "Sim".
        responde({true});
        d.digita(QStringLiteral("edtveiculo"), veiculo);
        d.digita(QStringLiteral("edtcliente"), cliente);
        d.digita(QStringLiteral("edtatendente"), atendente);
        d.foca(QStringLiteral("edtnome_solicitante"));
        grava(d);
    }});
    ASSERT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS, CLIENTE, VEICULO FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("1|Aberta|%1|%2").arg(cliente, veiculo)})
        << vistas().join(u'\n').toStdString();

    // --- closed from the orders' management with two of the part, and its invoice asked for
    QStringList fechamento, nota, itens_os, itens_nota, vistas_nota;
    QString total_nota;
    vistas();
    const QDateTime antes = QDateTime::currentDateTimeUtc();
    menu("mov_ordem_servico_oficina_mecanica_gerenciar", {[&](Driver& g) {
        fechamento = clicaCom(g, QStringLiteral("btnbaixar"), {[&](Driver& b) {
            auto* grade = b.controle<QTableView>(QStringLiteral("dbordem_servico"));
            // As a clerk enters it: the product and Enter, the quantity and Enter; the line is
            // left open and "Gravar" stores it.
            celula(grade, 0, peca);
            celula(grade, 3, QStringLiteral("2"));
            itens_os = linhasGrade(b, QStringLiteral("dbordem_servico"));
            b.foca(QStringLiteral("edtdata_fechamento"));
            // Closing it: "Sim"; its invoice: "Sim".
            responde({true, true});
            nota = teclaCom(b, Qt::Key_F10, {[&](Driver& n) {
                itens_nota = linhasGrade(n, QStringLiteral("dbnota_venda_produto"));
                total_nota = n.texto(QStringLiteral("edttotal_nota"));
                // A first invoice has no default for the freight and the payment indicator:
                // typed; saved with its XML, the order's instalment left as proposed.
                n.digita(QStringLiteral("edtmodalidade_frete"), QStringLiteral("9"));
                n.digita(QStringLiteral("edtindicador_forma_pagamento"), QStringLiteral("0"));
                n.tecla(Qt::Key_Tab);
                vistas_nota = vistas();
                responde({true});
                teclaCom(n, Qt::Key_F10, {[](Driver& c) { c.clica(QStringLiteral("btngravar")); }});
                responde({true});
            }});
        }});
    }});
    const QDateTime depois = QDateTime::currentDateTimeUtc();
    const QStringList vistas_fechamento = vistas();
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, CAST(QUANTIDADE AS NUMERIC(15,3)) FROM MOV_IT_ORDEM_SERVICO")),
              QStringList{peca + QStringLiteral("|2.000")});
    EXPECT_EQ(valor(QStringLiteral("SELECT DATA_FECHAMENTO IS NOT NULL FROM MOV_ORDEM_SERVICO WHERE NUMERO = 1")),
              QStringLiteral("true"));
    ASSERT_TRUE(!itens_nota.isEmpty() && itens_nota[0].startsWith(peca + u'|'))
        << "the invoice the closed order opened holds none of its items (the order's part " << peca.toStdString()
        << " x 2, its lines " << itens_os.join(u' ').toStdString() << "); the invoice's lines: "
        << itens_nota.join(u' ').toStdString() << "; shown: " << vistas_nota.join(u'\n').toStdString() << " / "
        << vistas_fechamento.join(u'\n').toStdString() << "; invoices stored: "
        << linhas(QStringLiteral("SELECT N.NUMERO, N.STATUS, N.TOTAL_NOTA, (SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO I "
                                 "WHERE I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO) FROM "
                                 "MOV_NOTA_FISCAL_VENDA N")).join(u' ').toStdString();
    EXPECT_EQ(total_nota.trimmed(), QStringLiteral("50,00"));
    ASSERT_EQ(linhas(QStringLiteral("SELECT STATUS, CLIENTE, CAST(TOTAL_NOTA AS NUMERIC(15,2)) FROM MOV_NOTA_FISCAL_VENDA "
                                    "WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("NFE Gerada|%1|50.00").arg(cliente)})
        << vistas_nota.join(u'\n').toStdString() << " / " << nota.join(u' ').toStdString() << " / "
        << vistas_fechamento.join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, CAST(QUANTIDADE AS NUMERIC(15,3)), CAST(VALOR AS NUMERIC(15,2)) FROM "
                                    "MOV_IT_NOTA_VENDA_PRODUTO WHERE EMPRESA = 1")),
              QStringList{peca + QStringLiteral("|2.000|25.00")});
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE NUMERO = 1")), QStringLiteral("Faturada"));

    // --- the NF-e sent from its management window and authorised
    QStringList envio;
    menu("mov_nota_fiscal_venda_gerenciar_nfe", {[&](Driver& g) {
        vistas();
        responde({true, false, false});
        g.clica(QStringLiteral("btnenviar"));
        envio = vistas();
    }});
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_NFE) FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("NFE Autorizada|15")})
        << envio.join(u'\n').toStdString() << "\n" << erros().toStdString();
    const QString xml = valor(QStringLiteral("SELECT ARQUIVO_XML_NFE FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<xProd>PASTILHA DE FREIO</xProd>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<vNF>50.00</vNF>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<cStat>100</cStat>"))) << xml.toStdString();
    // Issued at the moment it was saved, in São Paulo's time.
    const QString dhEmi = QRegularExpression(QStringLiteral("<dhEmi>([^<]+)</dhEmi>")).match(xml).captured(1);
    const QDateTime emitida = QDateTime::fromString(dhEmi, Qt::ISODate);
    ASSERT_TRUE(emitida.isValid() && dhEmi.endsWith(QStringLiteral("-03:00"))) << dhEmi.toStdString();
    EXPECT_GE(emitida.toSecsSinceEpoch(), antes.toSecsSinceEpoch() - 60) << dhEmi.toStdString();
    EXPECT_LE(emitida.toSecsSinceEpoch(), depois.toSecsSinceEpoch() + 60) << dhEmi.toStdString();
}

// The side bar's "Abertura da Ordem de Serviço", clicked on a new installation where the
// administrator sees every entry, opens the workshop's opening window, where an order is typed.
TEST_F(EstradaOficina, OBotaoLateralDaOrdemDeServicoAbreAAberturaDaOficina) {
    QToolButton* botao = frmmenu->botao(QStringLiteral("sbmov_ordem_servico"));
    ASSERT_TRUE(botao && botao->isEnabled());
    bool com_campos = false;
    const QStringList abertas = comJanelas([botao] { QTest::mouseClick(botao, Qt::LeftButton); },
                                           {[&](Driver& d) {
                                               com_campos = d.achaControle(QStringLiteral("edtveiculo")) &&
                                                            d.achaControle(QStringLiteral("edtcliente"));
                                               d.tecla(Qt::Key_Escape);
                                           }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_ordem_servico_oficina_mecanica")});
    EXPECT_TRUE(com_campos) << "the window the button opened has no vehicle and customer fields";
}

}  // namespace
}  // namespace zx::test::estradas
