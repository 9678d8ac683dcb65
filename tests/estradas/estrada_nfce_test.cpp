// Road (a): a new shop sells at the counter. The NF-e settings, the NFC-e series and the CSC the
// authority gave typed in the program (the settings' "CSC da NFC-e"), the nature, the customer
// and the product registered through their windows; an NFC-e of two units typed, saved with its
// XML, sent from the NFC-e management window and authorised by the authority simulator, its
// receipt printed and read back.

#include "estradas/estrada_documentos.h"

#include "platform/report/preview_window.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QEvent>
#include <QFile>
#include <QTableView>

#include <fstream>

namespace zx::test::estradas {
namespace {

class EstradaNfce : public EstradaDocumentosTest {};

// The CSC the authority gives the company for its NFC-e, with its id 1.
const QString kCsc = QStringLiteral("A1B2C3D4-E5F6-4711-8899-0AABBCCDDEEF");

TEST_F(EstradaNfce, UmaNfceNoBalcaoComSeuCscAutorizadaEImpressa) {
    // The NFC-e services of the state beside the program, as for the NF-e: the simulator's.
    {
        QFile ini(programa() + QStringLiteral("/ZxNFeServicos.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QString texto = QString::fromUtf8(ini.readAll());
        ini.close();
        QString nfce = texto.section(u'[', 1, 1);
        nfce = u'[' + nfce.replace(QStringLiteral("NFe_SP_H]"), QStringLiteral("NFCe_SP_H]"));
        std::ofstream((programa() + QStringLiteral("/ZxNFeServicos.ini")).toStdString(), std::ios::app)
            << "\n" << nfce.toStdString()
            << "URL-ConsultaNFCe=https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica\n"
               "URL-QRCode=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n";
    }
    documentosDaEmpresa(QStringLiteral("11222333000181"), QStringLiteral("110042490114"));

    // --- the sale nature, the collection instruction, the cost centre and the revenue account
    cadastraNaturezaVenda();
    cadastraInstrucao(QStringLiteral("COBRANCA EM CARTEIRA"));
    cadastraCentroCusto(QStringLiteral("BALCAO"));
    cadastraPlano(QStringLiteral("01010100001"), QStringLiteral("RECEITA DE VENDAS"), QStringLiteral("Receita"));

    // --- the settings: NF-e with the certificate, homologation; the NFC-e series and its CSC
    QStringList csc;
    const QStringList ajustes = configura([&](Driver& c) {
        ajustaNfe(c);
        abreAba(c, QStringLiteral("edtserie_nf_consumidor"));
        c.digita(QStringLiteral("edtserie_nf_consumidor"), QStringLiteral("2"));
        csc = clicaCom(c, QStringLiteral("btncsc_nfce"), {[](Driver& s) {
            s.digita(QStringLiteral("edtid_csc"), QStringLiteral("1"));
            s.digita(QStringLiteral("edtcsc"), kCsc);
            s.clica(QStringLiteral("btngravar"));
        }});
    });
    EXPECT_EQ(csc, QStringList{QStringLiteral("frmcad_csc_nfce")});
    ASSERT_EQ(valor(QStringLiteral("SELECT UTILIZA_NFE, AMBIENTE_NFE, SERIE_NF_CONSUMIDOR FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringLiteral("2|Homologação|2"))
        << ajustes.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();

    // --- the customer at the counter (who also sells) and the product
    const QString cliente = cadastraCliente(QStringLiteral("JOSE DO BALCAO"));
    const QString produto = cadastraProduto(QStringLiteral("CAMISETA BRANCA"), QStringLiteral("39,90"),
                                            QStringLiteral("61091000"), QStringLiteral("CAMISETAS DE ALGODAO"));
    ASSERT_FALSE(HasFailure() || produto.isEmpty()) << "the first registrations";

    // --- the NFC-e: the customer, the nature, two of the product; saved with its XML
    QStringList gravacao, pedidos;
    QDateTime antes, depois;
    vistas();
    menu("mov_nota_fiscal_consumidor", {[&](Driver& n) {
        digitaVendaAVista(n, cliente, {produto, QStringLiteral("2")});
        pedidos = vistas();
        responde({true});
        antes = QDateTime::currentDateTimeUtc();
        gravacao = grava(n, {[](Driver& c) { c.clica(QStringLiteral("btngravar")); }});
        depois = QDateTime::currentDateTimeUtc();
        responde({true});
    }});
    const QStringList vistas_gravacao = vistas();
    ASSERT_EQ(linhas(QStringLiteral("SELECT SERIE, STATUS, CLIENTE, CAST(TOTAL_NOTA AS NUMERIC(15,2)) FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("2|NFCE Gerada|%1|79.80").arg(cliente)})
        << pedidos.join(u'\n').toStdString() << " / " << gravacao.join(u' ').toStdString() << " / "
        << vistas_gravacao.join(u'\n').toStdString();

    // --- sent from the NFC-e management and authorised; its receipt printed
    QStringList envio, impressao, vistas_impressao, listadas;
    menu("mov_nota_fiscal_venda_gerenciar_nfce", {[&](Driver& g) {
        vistas();
        responde({true, false, false});
        g.clica(QStringLiteral("btnenviar"));
        envio = vistas();
        // The authorised ones (F9), and the receipt of the row; the list's progress window gone
        // as the event loop takes it before the next click.
        g.foca(QStringLiteral("dbnota_fiscal_venda"));
        g.tecla(Qt::Key_F9);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g.foca(QStringLiteral("dbnota_fiscal_venda"));
        listadas = linhasGrade(g, QStringLiteral("dbnota_fiscal_venda"));
        abertos_.clear();
        vistas();
        impressao = clicaCom(g, QStringLiteral("btnvisualizar"), {[&](Driver& p) {
            if (auto* previa = dynamic_cast<report::PreviewWindow*>(p.janela())) {
                previa->savePdf(pasta() + QStringLiteral("/nfce.pdf"));
                abertos_ << pasta() + QStringLiteral("/nfce.pdf");
            }
        }});
        vistas_impressao = vistas();
    }});
    ASSERT_EQ(linhas(QStringLiteral("SELECT STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_NFE) FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("NFCE Autorizada|15")})
        << "the NFC-e generated was not authorised from its management window: " << envio.join(u'\n').toStdString() << "\n" << erros().toStdString();
    const QString xml = valor(QStringLiteral("SELECT ARQUIVO_XML_NFE FROM MOV_NOTA_FISCAL_VENDA"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<mod>65</mod>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<vNF>79.80</vNF>"))) << xml.toStdString();
    // Issued at the moment it was saved, in São Paulo's time (the simulator refuses an NFC-e
    // whose time lags its receipt).
    const QString dhEmi = QRegularExpression(QStringLiteral("<dhEmi>([^<]+)</dhEmi>")).match(xml).captured(1);
    const QDateTime emitida = QDateTime::fromString(dhEmi, Qt::ISODate);
    ASSERT_TRUE(emitida.isValid() && dhEmi.endsWith(QStringLiteral("-03:00"))) << dhEmi.toStdString();
    EXPECT_GE(emitida.toSecsSinceEpoch(), antes.toSecsSinceEpoch() - 60) << dhEmi.toStdString();
    EXPECT_LE(emitida.toSecsSinceEpoch(), depois.toSecsSinceEpoch() + 60) << dhEmi.toStdString();
    // The QR code names the CSC's id typed in the settings and is sealed with the CSC: its hash
    // is the SHA-1 of its parameters followed by the CSC.
    const QRegularExpressionMatch qr =
        QRegularExpression(QStringLiteral("qrcode\\?(chNFe=.*&cIdToken=000001)&cHashQRCode=([0-9A-F]{40})")).match(xml);
    ASSERT_TRUE(qr.hasMatch()) << xml.toStdString();
    EXPECT_EQ(qr.captured(2), QString::fromLatin1(QCryptographicHash::hash((qr.captured(1) + kCsc).toUtf8(),
                                                                         QCryptographicHash::Sha1)
                                                      .toHex()
                                                      .toUpper()));
    ASSERT_EQ(abertos_.size(), 1) << "the receipt was not shown: " << impressao.join(u' ').toStdString() << " / "
                                   << vistas_impressao.join(u'\n').toStdString() << " / " << listadas.join(u'\n').toStdString();
    const QString cupom = textoPdf(abertos_[0]);
    // In homologation the authority's rule puts its own text in the first item's description.
    const QString chave = valor(QStringLiteral("SELECT LEFT(IDENTIFICACAO_ARQUIVO_XML_NFE, 44) FROM MOV_NOTA_FISCAL_VENDA"));
    QString grupos;
    for (int i = 0; i < chave.size(); i += 4) {
        grupos += (i ? QStringLiteral(" ") : QString()) + chave.mid(i, 4);
    }
    for (const QString& parte : {QStringLiteral("DANFE NFC-e"), QStringLiteral("2,000 UN X 39,90"),
                                 QStringLiteral("R$ 79,80"), grupos, QStringLiteral("CPF: 529.982.247-25"),
                                 QStringLiteral("Emissão: ") +
                                     QDateTime::fromString(dhEmi.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                         .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))}) {
        EXPECT_TRUE(cupom.contains(parte)) << parte.toStdString() << "\n" << cupom.toStdString();
    }
}

}  // namespace
}  // namespace zx::test::estradas
