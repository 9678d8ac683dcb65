// Road (b): a new carrier charges its freight by weight. The transport nature, the CT-e settings
// (certificate, series, homologation, RNTRC, taker), the shipper and the recipient registered
// through their windows; a CT-e with one "FRETE PESO" line of 150,00 typed, the user told its
// total would be 0,00 and sent by the message to the value type, which is made to add up; the
// CT-e saved with its total, its XML generated, sent from the management window, authorised by
// the authority simulator, and its DACTE read back.

#include "estradas/estrada_documentos.h"

#include "common/relogio.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/dfe_util.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace zx::test::estradas {
namespace {

class EstradaCte : public EstradaDocumentosTest {};

TEST_F(EstradaCte, UmCteDeFretePesoSaiComSeuTotalAutorizadoEImpresso) {
    // --- the company's CNPJ, its certificate's, and its state registration, which every CT-e names
    documentosDaEmpresa(QStringLiteral("11222333000181"), QStringLiteral("110042490114"));
    ASSERT_EQ(valor(QStringLiteral("SELECT CNPJ_CPF, INSCRICAO_ESTADUAL FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringLiteral("11.222.333/0001-81|110042490114"));

    // --- the nature of a transport service inside the state
    cadastra("cad_natureza_operacao", [](Driver& d) {
        d.foca(QStringLiteral("edtcadastro"));
        d.tecla(Qt::Key_Home);
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("535301"));
        d.tecla(Qt::Key_Return);
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE"));
        d.digita(QStringLiteral("cbtipo"), QStringLiteral("Saída"));
        d.digita(QStringLiteral("cbtipo_controle_estoque"), QStringLiteral("Nenhum"));
        d.digita(QStringLiteral("edtdescricao_nota_fiscal"), QStringLiteral("PREST SERV TRANSPORTE"));
        d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("041"));
        d.digita(QStringLiteral("edttributo_pis"), QStringLiteral("07"));
        d.digita(QStringLiteral("edttributo_cofins"), QStringLiteral("07"));
    }, QStringLiteral("transport nature"));
    ASSERT_EQ(linhas(QStringLiteral("SELECT CADASTRO, TIPO, TRIBUTO_ICMS FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("5.353.01|Saída|041")});

    // --- the CT-e settings: the certificate the store gave, series 1, homologation
    const QStringList ajustes = configura([&](Driver& c) {
        abreAba(c, QStringLiteral("edtserie_cte"));
        c.digita(QStringLiteral("edtcertificado_digital_cte"), certificado());
        c.digita(QStringLiteral("edtserie_cte"), QStringLiteral("1"));
        c.digita(QStringLiteral("edtproduto_padrao_cte"), QStringLiteral("MOVEIS"));
        c.clica(QStringLiteral("rgambiente_cte_1"));
        c.digita(QStringLiteral("edtregistro_transporte_rodoviario"), QStringLiteral("12345678"));
        c.clica(QStringLiteral("rgtomador_cte_3"));
        c.digita(QStringLiteral("cbforma_pagamento_cte"), QStringLiteral("Pago"));
        c.foca(QStringLiteral("edtcfop_cte_interna"));
        c.tecla(Qt::Key_Home);
        c.digita(QStringLiteral("edtcfop_cte_interna"), QStringLiteral("535301"));
        c.tecla(Qt::Key_Tab);
    });
    ASSERT_EQ(valor(QStringLiteral("SELECT CERTIFICADO_DIGITAL_CTE || '|' || SERIE_CTE || '|' || AMBIENTE_CTE || '|' || "
                                   "REGISTRO_TRANSPORTE_RODOVIARIO || '|' || TOMADOR_CTE || '|' || CFOP_CTE_INTERNA "
                                   "FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              certificado() + QStringLiteral("|1|Homologação|12345678|Remetente|5.353.01"))
        << ajustes.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();

    // --- the shipper, a company in São Paulo, and the recipient, a person in Campinas
    const QString remetente = cadastraPessoa(QStringLiteral("MOVEIS SAO JOSE LTDA"), [](Driver& d) {
        d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("22333444000181"));
        d.digita(QStringLiteral("cbtipo_ie"), QStringLiteral("ISENTO"));
        d.digita(QStringLiteral("edtendereco"), QStringLiteral("RUA DAS INDUSTRIAS"));
        d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("500"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("MOOCA"));
        d.digita(QStringLiteral("edtcep"), QStringLiteral("03101000"));
        d.clica(QStringLiteral("cbtipo_cliente"));
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("3550308"));
    });
    const QString destinatario = cadastraPessoa(QStringLiteral("MARIA DE CAMPINAS"), [](Driver& d) {
        d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("52998224725"));
        d.digita(QStringLiteral("edtendereco"), QStringLiteral("RUA DOIS"));
        d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("20"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("CENTRO"));
        d.digita(QStringLiteral("edtcep"), QStringLiteral("13010000"));
        d.clica(QStringLiteral("cbtipo_cliente"));
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("3509502"));
    });
    ASSERT_FALSE(HasFailure()) << "the first registrations";

    // --- the CT-e: the shipper's NF-e, 250 kg of goods worth 1.000,00, FRETE PESO 150,00
    const QString nota = QString::fromStdString(
        fiscal::MontaChaveAcesso(35, "22333444000181", 55, 1, 123, 1, 12345678, fiscal::CodificaData(2026, 12, 1)));
    QStringList linhas_valor;
    QString total;
    const Roteiro digitaCte = [&](Driver& d) {
        d.digita(QStringLiteral("edtremetente"), remetente);
        d.digita(QStringLiteral("edtdestinatario"), destinatario);
        d.digita(QStringLiteral("edtprevisao_entrega"), relogio().date().addDays(3).toString(QStringLiteral("ddMMyyyy")));
        d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535301"));
        d.foca(QStringLiteral("edtproduto_predominante"));
        escolhe_na_lista(d, QStringLiteral("cbunidade_nota_fiscal"), QStringLiteral("KG"));
        d.digita(QStringLiteral("edtquantidade_nota_fiscal"), QStringLiteral("250"));
        d.digita(QStringLiteral("edttotal_nota_fiscal"), QStringLiteral("1000,00"));
        d.foca(QStringLiteral("edtproduto_predominante"));
        abreAba(d, QStringLiteral("dbnfe"));
        d.foca(QStringLiteral("dbnfe"));
        teclasComEnter({nota});
        abreAba(d, QStringLiteral("dbvalor_servico"));
        d.foca(QStringLiteral("dbvalor_servico"));
        teclasComEnter({QStringLiteral("1"), QStringLiteral("150,00")});
        linhas_valor = linhasGrade(d, QStringLiteral("dbvalor_servico"));
        total = d.texto(QStringLiteral("edttotal")).trimmed();
    };

    // Saved as the type was seeded, its total would be 0,00: the user is told, answers "Não",
    // and leaves the CT-e unsaved.
    QStringList aviso;
    vistas();
    menu("mov_conhecimento_transporte", {[&](Driver& d) {
        digitaCte(d);
        responde({false});
        grava(d);
        aviso = vistas();
        responde({true});
    }});
    ASSERT_FALSE(linhas_valor.isEmpty());
    EXPECT_EQ(linhas_valor[0], QStringLiteral("1|FRETE PESO|150,00")) << linhas_valor.join(u'\n').toStdString();
    EXPECT_EQ(total, QStringLiteral("0,00"));
    ASSERT_EQ(aviso.size(), 1) << aviso.join(u'\n').toStdString();
    EXPECT_TRUE(aviso[0].contains(QStringLiteral("ficou em R$ 0,00")) && aviso[0].contains(QStringLiteral("150,00")) &&
                aviso[0].contains(QStringLiteral("FRETE PESO")))
        << aviso[0].toStdString();
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_CONHECIMENTO_TRANSPORTE")), QStringLiteral("0"))
        << "a CT-e of total 0,00 was saved after the user answered \"Não\"";

    // --- as the message says: the value type FRETE PESO made to add up to the total
    vistas();
    const QStringList tipo = menu("cad_conhecimento_transporte_tipo_valor", {[](Driver& t) {
        if (t.janela()->objectName().startsWith(QLatin1String("frmcons"))) {
            t.clica(QStringLiteral("btnselecionar"));
            return;
        }
        t.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        t.tecla(Qt::Key_Return);
        if (t.habilitado(QStringLiteral("btnalterar"))) {
            t.clica(QStringLiteral("btnalterar"));
        }
        t.digita(QStringLiteral("cbsoma_total"), QStringLiteral("Sim"));
        grava(t);
    }, [](Driver& t) {
        if (t.habilitado(QStringLiteral("btnalterar"))) {
            t.clica(QStringLiteral("btnalterar"));
        }
        t.digita(QStringLiteral("cbsoma_total"), QStringLiteral("Sim"));
        grava(t);
    }});
    ASSERT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, SOMA_TOTAL FROM CAD_CONHECIMENTO_TIPO_VALOR WHERE CADASTRO = 1")),
              QStringList{QStringLiteral("FRETE PESO|Sim")})
        << tipo.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();

    // --- typed again: its total 150,00, saved and its XML generated in the same save
    QStringList gravacao;
    menu("mov_conhecimento_transporte", {[&](Driver& d) {
        digitaCte(d);
        vistas();
        responde({true});
        gravacao = grava(d);
    }});
    EXPECT_EQ(total, QStringLiteral("150,00"));
    const QStringList vistas_gravacao = vistas();
    // --- stored once, with its total, its line adding up, its XML waiting to be sent
    ASSERT_EQ(linhas(QStringLiteral("SELECT SERIE, NUMERO, STATUS, REMETENTE, DESTINATARIO, TOMADOR, "
                                    "CAST(TOTAL AS NUMERIC(15,2)), CAST(TOTAL_NOTA_FISCAL AS NUMERIC(15,2)) "
                                    "FROM MOV_CONHECIMENTO_TRANSPORTE")),
              QStringList{QStringLiteral("1|1|CTE Gerada|%1|%2|%1|150.00|1000.00").arg(remetente, destinatario)})
        << gravacao.join(u' ').toStdString() << " / " << vistas_gravacao.join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONHECIMENTO_TIPO_VALOR, CAST(VALOR AS NUMERIC(15,2)), SOMA_TOTAL FROM "
                                    "MOV_IT_CONHECIMENTO_VALOR")),
              QStringList{QStringLiteral("1|150.00|Sim")})
        << linhas_valor.join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT REPLACE(ARQUIVO_XML_NFE, ' ', '') FROM MOV_IT_CONHECIMENTO_TRANSPORTE")),
              QStringList{nota});

    // --- sent from the management window: authorised by the simulator, then its DACTE
    QStringList envio;
    menu("mov_conhecimento_transporte_gerenciar_cte", {[&](Driver& g) {
        vistas();
        responde({true, false});
        g.clica(QStringLiteral("btnenviar"));
        envio = vistas();
        abertos_.clear();
        g.clica(QStringLiteral("btnvisualizar"));
    }});
    ASSERT_EQ(linhas(QStringLiteral("SELECT STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_CTE) FROM MOV_CONHECIMENTO_TRANSPORTE")),
              QStringList{QStringLiteral("CTE Autorizada|15")})
        << envio.join(u'\n').toStdString() << "\n" << erros().toStdString();
    const QString xml = valor(QStringLiteral("SELECT ARQUIVO_XML_CTE FROM MOV_CONHECIMENTO_TRANSPORTE"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<vTPrest>150.00</vTPrest>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<xNome>FRETE PESO</xNome><vComp>150.00</vComp>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<cStat>100</cStat>"))) << xml.toStdString();
    const QString chave = valor(QStringLiteral("SELECT LEFT(IDENTIFICACAO_ARQUIVO_XML_CTE, 44) FROM MOV_CONHECIMENTO_TRANSPORTE"));
    ASSERT_EQ(abertos_.size(), 1) << "the DACTE was not shown: " << vistas().join(u'\n').toStdString();
    const QString dacte = textoPdf(abertos_[0]);
    QString chave_grupos;
    for (int i = 0; i < chave.size(); i += 4) {
        chave_grupos += (i ? QStringLiteral(" ") : QString()) + chave.mid(i, 4);
    }
    EXPECT_TRUE(dacte.contains(chave_grupos)) << dacte.toStdString();
    EXPECT_TRUE(dacte.contains(QStringLiteral("FRETE PESO"))) << dacte.toStdString();
    EXPECT_TRUE(dacte.contains(QStringLiteral("150,00"))) << dacte.toStdString();
    // In homologation the authority's rule puts its own text in the recipient's name.
    EXPECT_TRUE(dacte.contains(QStringLiteral("529.982.247-25"))) << dacte.toStdString();
}

}  // namespace
}  // namespace zx::test::estradas
