// Road (b): a new carrier charges its freight by weight. The transport nature, the CT-e settings
// (certificate, series, homologation, RNTRC, taker), the shipper and the recipient registered
// through their windows; a CT-e with one "FRETE PESO" line of 150,00 typed, the user told its
// total would be 0,00 and sent by the message to the value type, which is made to add up; the
// CT-e saved with its total, its XML generated, sent from the management window, authorised by
// the authority simulator, and its DACTE read back.

#include "estradas/estrada_transporte.h"

#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace zx::test::estradas {
namespace {

class EstradaCte : public EstradaTransporteTest {};

TEST_F(EstradaCte, UmCteDeFretePesoSaiComSeuTotalAutorizadoEImpresso) {
    registraTransportadora();
    ASSERT_FALSE(HasFailure()) << "the first registrations";

    // --- the CT-e: the shipper's NF-e, 250 kg of goods worth 1.000,00, FRETE PESO 150,00.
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
    ASSERT_FALSE(linhasValor_.isEmpty());
    EXPECT_EQ(linhasValor_[0], QStringLiteral("1|FRETE PESO|150,00")) << linhasValor_.join(u'\n').toStdString();
    EXPECT_EQ(total_, QStringLiteral("0,00"));
    ASSERT_EQ(aviso.size(), 1) << aviso.join(u'\n').toStdString();
    EXPECT_TRUE(aviso[0].contains(QStringLiteral("ficou em R$ 0,00")) && aviso[0].contains(QStringLiteral("150,00")) &&
                aviso[0].contains(QStringLiteral("FRETE PESO")))
        << aviso[0].toStdString();
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_CONHECIMENTO_TRANSPORTE")), QStringLiteral("0"))
        << "a CT-e of total 0,00 was saved after the user answered \"Não\"";

    // --- as the message says: the value type FRETE PESO made to add up to the total
    fretePesoSomaAoTotal();

    // --- typed again: its total 150,00, saved and its XML generated in the same save
    QStringList gravacao;
    menu("mov_conhecimento_transporte", {[&](Driver& d) {
        digitaCte(d);
        vistas();
        responde({true});
        gravacao = grava(d);
    }});
    EXPECT_EQ(total_, QStringLiteral("150,00"));
    const QStringList vistas_gravacao = vistas();
    // --- stored once, with its total, its line adding up, its XML waiting to be sent
    ASSERT_EQ(linhas(QStringLiteral("SELECT SERIE, NUMERO, STATUS, REMETENTE, DESTINATARIO, TOMADOR, "
                                    "CAST(TOTAL AS NUMERIC(15,2)), CAST(TOTAL_NOTA_FISCAL AS NUMERIC(15,2)) "
                                    "FROM MOV_CONHECIMENTO_TRANSPORTE")),
              QStringList{QStringLiteral("1|1|CTE Gerada|%1|%2|%1|150.00|1000.00").arg(remetente_, destinatario_)})
        << gravacao.join(u' ').toStdString() << " / " << vistas_gravacao.join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONHECIMENTO_TIPO_VALOR, CAST(VALOR AS NUMERIC(15,2)), SOMA_TOTAL FROM "
                                    "MOV_IT_CONHECIMENTO_VALOR")),
              QStringList{QStringLiteral("1|150.00|Sim")})
        << linhasValor_.join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT REPLACE(ARQUIVO_XML_NFE, ' ', '') FROM MOV_IT_CONHECIMENTO_TRANSPORTE")),
              QStringList{chaveNota_});

    // --- sent from the management window: authorised by the simulator, then its DACTE
    const QStringList envio = enviaCtes([this](Driver& g) {
        abertos_.clear();
        g.clica(QStringLiteral("btnvisualizar"));
    });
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
    EXPECT_TRUE(dacte.contains(QString::fromStdString(chave_agrupada(chave.toStdString())))) << dacte.toStdString();
    EXPECT_TRUE(dacte.contains(QStringLiteral("FRETE PESO"))) << dacte.toStdString();
    EXPECT_TRUE(dacte.contains(QStringLiteral("150,00"))) << dacte.toStdString();
    // In homologation the authority's rule puts its own text in the recipient's name.
    EXPECT_TRUE(dacte.contains(QStringLiteral("529.982.247-25"))) << dacte.toStdString();
}

}  // namespace
}  // namespace zx::test::estradas
