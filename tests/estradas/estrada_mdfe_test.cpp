// Road (c): a new carrier manifests its CT-e. The CT-e of road (b) authorised first; the MDF-e
// settings, the carrier (the company itself), its tractor registered from the manifest's
// vehicle field (F3, the carrier's "Veículos" page), the driver and the route registered through
// their windows; the manifest typed with the CT-e's key, saved with its XML, authorised by the
// authority simulator from its management window, printed and closed.

#include "estradas/estrada_transporte.h"

#include "platform/report/preview_window.h"
#include "support/relatorio_teste.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTableView>

namespace zx::test::estradas {
namespace {

class EstradaMdfe : public EstradaTransporteTest {};

TEST_F(EstradaMdfe, UmManifestoComSeuVeiculoCadastradoAutorizadoEEncerrado) {
    // --- the CT-e of the freight, authorised
    registraTransportadora();
    fretePesoSomaAoTotal();
    ASSERT_FALSE(HasFailure()) << "the first registrations";
    menu("mov_conhecimento_transporte", {[&](Driver& d) {
        digitaCte(d);
        responde({true});
        grava(d);
    }});
    const QStringList envio = enviaCtes();
    ASSERT_EQ(linhas(QStringLiteral("SELECT STATUS, CAST(TOTAL AS NUMERIC(15,2)) FROM MOV_CONHECIMENTO_TRANSPORTE")),
              QStringList{QStringLiteral("CTE Autorizada|150.00")})
        << envio.join(u'\n').toStdString() << "\n" << erros().toStdString();
    const QString cte = valor(QStringLiteral("SELECT LEFT(IDENTIFICACAO_ARQUIVO_XML_CTE, 44) FROM MOV_CONHECIMENTO_TRANSPORTE"));

    // --- the MDF-e settings: series 1, the same certificate, homologation
    configura([&](Driver& c) {
        abreAba(c, QStringLiteral("edtserie_mdfe"));
        c.digita(QStringLiteral("edtserie_mdfe"), QStringLiteral("1"));
        c.digita(QStringLiteral("edtcertificado_digital_mdfe"), certificado());
        c.clica(QStringLiteral("rgambiente_mdfe_1"));
    });
    ASSERT_EQ(valor(QStringLiteral("SELECT SERIE_MDFE, CERTIFICADO_DIGITAL_MDFE, AMBIENTE_MDFE FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringLiteral("1|") + certificado() + QStringLiteral("|Homologação"))
        << vistas().join(u'\n').toStdString();

    // --- the carrier is the company itself, with its RNTRC; its driver; the route inside SP
    const QString transportadora = cadastraPessoa(QStringLiteral("TRANSPORTES AGUIA LTDA"), [](Driver& d) {
        d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("11222333000181"));
        d.digita(QStringLiteral("cbtipo_ie"), QStringLiteral("ISENTO"));
        d.digita(QStringLiteral("edtendereco"), QStringLiteral("AVENIDA PAULISTA"));
        d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("1000"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("BELA VISTA"));
        d.digita(QStringLiteral("edtcep"), QStringLiteral("01310100"));
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("3550308"));
        d.clica(QStringLiteral("cbtipo_transportadora"));
        abreAba(d, QStringLiteral("edttra_rntrc"));
        d.digita(QStringLiteral("edttra_rntrc"), QStringLiteral("12345678"));
    });
    vistas();
    menu("cad_condutor_veiculo", {[&](Driver& d) {
        d.digita(QStringLiteral("edtnome"), QStringLiteral("joão da estrada"));
        d.digita(QStringLiteral("edtcpf"), QStringLiteral("11144477735"));
        d.digita(QStringLiteral("edttransportadora"), transportadora);
        d.foca(QStringLiteral("edtnome"));
        grava(d);
    }});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, NOME, CPF, TRANSPORTADORA FROM CAD_CONDUTOR_VEICULO")),
              QStringList{QStringLiteral("1|JOÃO DA ESTRADA|111.444.777-35|") + transportadora})
        << vistas().join(u'\n').toStdString();
    cadastra("cad_rota", [](Driver& d) {
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("CAPITAL - INTERIOR"));
        d.foca(QStringLiteral("dbestado"));
        teclasComEnter({QStringLiteral("SP")});
    }, QStringLiteral("route"));
    const QString rota = valor(QStringLiteral("SELECT CADASTRO FROM CAD_ROTA WHERE DESCRICAO = 'CAPITAL - INTERIOR'"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT ESTADO FROM CAD_IT_ROTA_ESTADO WHERE CADASTRO = 0%1").arg(rota)),
              QStringList{QStringLiteral("SP")});
    ASSERT_FALSE(HasFailure()) << "the manifest's registrations";

    // --- the manifest: the tractor registered from its field (F3 opens the carrier on its
    // "Veículos" page), the route, the CT-e's key, the weight, the driver and the loading city
    QStringList veiculo, condutor, cidade, gravacao;
    QString numero;
    vistas();
    menu("mov_manifesto_documento_fiscal", {[&](Driver& d) {
        numero = d.texto(QStringLiteral("edtnumero"));
        d.foca(QStringLiteral("edtveiculo_tracao"));
        veiculo = teclaCom(d, Qt::Key_F3, {[this](Driver& p) {
            p.foca(QStringLiteral("dbgveiculos"));
            teclasComEnter({QStringLiteral("T"), QStringLiteral("ABC1D23"), QStringLiteral("SP"), QStringLiteral("8000"),
                            QStringLiteral("12000"), QStringLiteral("60")});
            responde({true});
            p.clica(QStringLiteral("btngravar"));
        }});
        d.digita(QStringLiteral("edtveiculo_tracao"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtrota"), rota);
        d.foca(QStringLiteral("edttomador"));
        escolhe_na_lista(d, QStringLiteral("cbunidade_medida_carga"), QStringLiteral("KG"));
        escolhe_na_lista(d, QStringLiteral("cbuf_final_descarregamento"), QStringLiteral("SP"));
        // The cargo value typed before the documents: they do not add to it.
        d.digita(QStringLiteral("edtvalor_total_mercadoria"), QStringLiteral("150,00"));
        d.foca(QStringLiteral("edttomador"));
        abreAba(d, QStringLiteral("dbdocumentos"));
        d.foca(QStringLiteral("dbdocumentos"));
        teclasComEnter({cte});
        d.digita(QStringLiteral("edtpeso_total_mercadoria"), QStringLiteral("250"));
        d.foca(QStringLiteral("edttomador"));
        abreAba(d, QStringLiteral("dbcondutores"));
        d.foca(QStringLiteral("dbcondutores"));
        // F4 on the driver's cell: its lookup, the one driver chosen.
        condutor = teclaCom(d, Qt::Key_F4, {[](Driver& c) { c.clica(QStringLiteral("btnselecionar")); }});
        abreAba(d, QStringLiteral("dbcidades"));
        d.foca(QStringLiteral("dbcidades"));
        // F4 on the city's cell: its lookup, searched by the code typed, the city chosen.
        cidade = teclaCom(d, Qt::Key_F4, {[](Driver& c) {
            c.foca(QStringLiteral("dbconsulta"));
            comJanelas([] { QTest::keyClick(QApplication::focusWidget(), '3'); }, {[](Driver& procura) {
                procura.digita(QStringLiteral("edtprocura"), QStringLiteral("3550308"));
                procura.clica(QStringLiteral("btnok"));
            }});
            c.clica(QStringLiteral("btnselecionar"));
        }});
        vistas();
        responde({true});
        gravacao = grava(d);
        // A manifest left unsaved is given up on leaving.
        responde({true});
    }});
    const QStringList vistas_gravacao = vistas();
    EXPECT_EQ(veiculo, QStringList{QStringLiteral("frmcad_pessoa")});
    EXPECT_EQ(condutor, QStringList{QStringLiteral("frmcons_condutor_veiculo")});
    EXPECT_EQ(cidade.value(0), QStringLiteral("frmcons_cidade"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CIDADE FROM MOV_IT_MANIFESTO_CI_CARREGA")), QStringList{QStringLiteral("3550308")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRANSPORTADORA, CODIGO_INTERNO, TIPO, PLACA, ESTADO_PLACA, TARA, CAPACIDADE_KG "
                                    "FROM CAD_VEICULO_TRANSPORTADORA")),
              QStringList{transportadora + QStringLiteral("|1|Tração|ABC-1D23|SP|8000|12000")})
        << "the tractor typed in the carrier's vehicles";
    ASSERT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS, TRANSPORTADORA, VEICULO_TRACAO, ROTA, "
                                    "CAST(VALOR_TOTAL_MERCADORIA AS NUMERIC(15,2)), CAST(PESO_TOTAL_MERCADORIA AS "
                                    "NUMERIC(15,3)) FROM MOV_MANIFESTO_DOC_ELETRONICO")),
              QStringList{QStringLiteral("%1|MDFE Gerado|%2|1|%3|150.00|250.000").arg(numero, transportadora, rota)})
        << gravacao.join(u' ').toStdString() << " / " << vistas_gravacao.join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT REPLACE(IDENTIFICACAO_ARQUIVO_XML, ' ', ''), NUMERO_CTE, CIDADE_DESCARREGAMENTO "
                                    "FROM MOV_IT_MANIFESTO_DOCUMENTO")),
              QStringList{cte + QStringLiteral("|1|3509502")});

    // --- sent from the management window and authorised, printed, then closed
    QStringList envio_mdfe, encerramento, codigos;
    QString impresso;
    menu("mov_manifesto_documento_fiscal_gerenciar", {[&](Driver& g) {
        vistas();
        responde({true});
        g.clica(QStringLiteral("btnenviar"));
        envio_mdfe = vistas();
        const QString pdf = pasta() + QStringLiteral("/mdfe.pdf");
        comJanelas([&] { g.clica(QStringLiteral("btnvisualizar")); },
                   {[&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
        impresso = QFile::exists(pdf) ? textoPdf(pdf) : QString();
        codigos = QFile::exists(pdf) ? codigosPdf(pdf) : QStringList();
        vistas();
        responde({true});
        g.clica(QStringLiteral("btninutilizar"));
        encerramento = vistas();
    }});
    EXPECT_TRUE(envio_mdfe.contains(QStringLiteral("Atenção: MDFe(s) autorizado(s) com sucesso!")))
        << envio_mdfe.join(u'\n').toStdString() << "\n" << erros().toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("ABC-1D23"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("250,00"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("JOÃO DA ESTRADA"))) << impresso.toStdString();
    // The cargo value typed; the issuer is the company, as in the file, not the carrier's person.
    EXPECT_TRUE(impresso.contains(QStringLiteral("150,00"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(valor(QStringLiteral("SELECT NOME FROM CAD_EMPRESA WHERE CADASTRO = 1"))))
        << impresso.toStdString();
    EXPECT_FALSE(impresso.contains(QStringLiteral("TRANSPORTES AGUIA LTDA"))) << impresso.toStdString();
    ASSERT_EQ(linhas(QStringLiteral("SELECT STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO), CHAR_LENGTH(PROTOCOLO_ENCERRAMENTO) "
                                    "FROM MOV_MANIFESTO_DOC_ELETRONICO")),
              QStringList{QStringLiteral("MDFE Encerrado|15|15")})
        << encerramento.join(u'\n').toStdString() << "\n" << erros().toStdString();
    const QString xml = valor(QStringLiteral("SELECT ARQUIVO_XML FROM MOV_MANIFESTO_DOC_ELETRONICO"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<chCTe>") + cte)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<placa>ABC1D23</placa>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<CPF>11144477735</CPF>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<vCarga>150.00</vCarga>"))) << xml.toStdString();
    // The printed QR code is the one the authorised file carries.
    QString qr = QRegularExpression(QStringLiteral("<qrCodMDFe>(?:<!\\[CDATA\\[)?([^<\\]]+)")).match(xml).captured(1);
    ASSERT_FALSE(qr.isEmpty()) << xml.toStdString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("QR-Code:") + qr.replace(QStringLiteral("&amp;"), QStringLiteral("&"))))
        << codigos.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zx::test::estradas
