// The status, receipt and event messages on their own: what the writers put out and what the
// readers take from the authority's replies, edge cases included.
#include <gtest/gtest.h>

#include "fiscal/nfe/nfe_mensagens.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/zona_da_maquina.h"

namespace zx::fiscal {
namespace mensagens_teste {

const std::string kNS = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

template <class R>
bool Le(R& r, const std::string& texto) {
    r.Leitor.AtribuiArquivo(texto);
    return r.LeXML();
}

std::string Protocolo(const std::string& chave, int cStat) {
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic><chNFe>" +
           chave + "</chNFe><dhRecbto>2024-03-01T10:00:00-03:00</dhRecbto><nProt>1352400000" +
           chave.substr(39, 5) + "</nProt><digVal>abc=</digVal><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe>";
}

TEST(MensagensStatus, TheStatusRequestWritesTheStateOnlyWhenAskedAndZeroPadded) {
    struct Caso {
        bool geraCUF;
        int cUF;
        const char* cUFEsperado;  // nullptr: no cUF element
    } casos[] = {{false, 35, nullptr}, {true, 35, "<cUF>35</cUF>"}, {true, 0, "<cUF>00</cUF>"}};
    for (const Caso& c : casos) {
        TConsStatServ m("4.00", kNS, "", c.geraCUF);
        m.tpAmb = taHomologacao;
        m.cUF = c.cUF;
        m.GeraXML();
        const std::string& xml = m.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find("<consStatServ"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<tpAmb>2</tpAmb>"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<xServ>STATUS</xServ></consStatServ>"), std::string::npos) << xml;
        if (c.cUFEsperado)
            EXPECT_NE(xml.find(c.cUFEsperado), std::string::npos) << xml;
        else
            EXPECT_EQ(xml.find("<cUF>"), std::string::npos) << xml;
    }
    TConsReciDFe recibo("4.00", kNS, "NFe");
    recibo.nRec = "351000000012345";
    recibo.GeraXML();
    EXPECT_NE(recibo.Gerador.ArquivoFormatoXML.find("<consReciNFe"), std::string::npos);
}

TEST(MensagensStatus, ReceiptRepliesGiveTheProtocolsOfAProcessedBatchOnly) {
    const std::string k1 = MontaChaveAcesso(35, "11222333000181", 55, 1, 1, 1, 1, {});
    const std::string k2 = MontaChaveAcesso(35, "11222333000181", 55, 1, 2, 1, 2, {});
    const std::string k3 = MontaChaveAcesso(35, "11222333000181", 55, 1, 3, 1, 3, {});
    auto resposta = [&](int cStat) {
        return "<retConsReciNFe versao=\"4.00\" " + kNS +
               "><tpAmb>3</tpAmb><verAplic>SP_NFE</verAplic><nRec>351000000012345</nRec><cStat>" +
               std::to_string(cStat) + "</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>" +
               Protocolo(k1, 100) + Protocolo(k2, 100) + Protocolo(k3, 302) + "</retConsReciNFe>";
    };
    TRetConsReciDFe processado("NFe");
    ASSERT_TRUE(Le(processado, resposta(104)));
    EXPECT_EQ(processado.tpAmb, taProducao);  // "3" reads as production
    ASSERT_EQ(processado.ProtDFe.Count(), 3u);
    const std::string chaves[] = {k1, k2, k3};
    for (size_t i = 0; i < 3; ++i) {
        const TProtDFeCollectionItem& p = processado.ProtDFe.ObtemItem(i);
        EXPECT_EQ(p.chDFe, chaves[i]);
        EXPECT_EQ(p.XMLProtocolo.find("<protNFe"), 0u) << p.XMLProtocolo;
        EXPECT_NE(p.XMLProtocolo.find(chaves[i]), std::string::npos);
    }
    EXPECT_EQ(processado.ProtDFe.ObtemItem(2).cStat, 302);

    TRetConsReciDFe emProcessamento("NFe");
    ASSERT_TRUE(Le(emProcessamento, resposta(105)));
    EXPECT_EQ(emProcessamento.ProtDFe.Count(), 0u);

    TRetConsReciDFe semInfProt("NFe");
    ASSERT_TRUE(Le(semInfProt, "<retConsReciNFe versao=\"4.00\"><cStat>104</cStat><protNFe "
                               "versao=\"4.00\"><x/></protNFe></retConsReciNFe>"));
    ASSERT_EQ(semInfProt.ProtDFe.Count(), 1u);
    EXPECT_EQ(semInfProt.ProtDFe.ObtemItem(0).chDFe, "");
    EXPECT_EQ(semInfProt.ProtDFe.ObtemItem(0).cStat, 0);
    EXPECT_NE(semInfProt.ProtDFe.ObtemItem(0).XMLProtocolo.find("<x/>"), std::string::npos);

    TRetConsReciDFe falha("NFe");
    falha.cStat = 7;
    EXPECT_FALSE(Le(falha, "<soap:Fault><faultstring>erro</faultstring></soap:Fault>"));
    EXPECT_EQ(falha.cStat, 7);
}

void CartaDeCorrecao(TEventoNFe& lote, const std::string& chave, TDateTime quando) {
    TInfEvento& cce = lote.evento.AdicionaNovo().infEvento;
    cce.chNFe = chave;
    cce.CNPJ = "11222333000181";
    cce.tpEvento = tevCCe;
    cce.nSeqEvento = 1;
    cce.dhEvento = quando;
    cce.detEvento.xCorrecao = "ENDERECO DE ENTREGA CORRETO: RUA A, 10";
    cce.detEvento.DefinexCondUso("");
}

TEST(MensagensEvento, ACorrectionLetterAndASubstitutionCancellationAreWrittenAsTheLayoutSays) {
    const std::string chave = MontaChaveAcesso(35, "11222333000181", 55, 1, 9, 1, 9, {});
    TEventoNFe lote;
    lote.idLote = 1;
    CartaDeCorrecao(lote, chave, CodificaDataHora(2024, 3, 1, 10, 0, 0));
    TInfEvento& sub = lote.evento.AdicionaNovo().infEvento;
    sub.chNFe = MontaChaveAcesso(35, "11222333000181", 65, 1, 9, 1, 9, {});
    sub.CNPJ = "11222333000181";
    sub.tpEvento = tevCancelamentoPorSubstituicao;
    sub.nSeqEvento = 1;
    sub.dhEvento = CodificaDataHora(2024, 3, 1, 10, 0, 0);
    sub.detEvento.tpAutor = aeFisco;
    sub.detEvento.nProt = "135240000000001";
    sub.detEvento.xJust = "CANCELAMENTO POR SUBSTITUICAO";
    sub.detEvento.chNFeRef = MontaChaveAcesso(35, "11222333000181", 65, 1, 10, 1, 10, {});
    lote.GeraXML();
    const std::string& xml = lote.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("Id=\"ID110110" + chave + "01\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<descEvento>Carta de Correcao</descEvento>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<xCondUso>" + std::string(kCondicaoUsoCCe) + "</xCondUso>"),
              std::string::npos);
    EXPECT_NE(xml.find("<cOrgao>35</cOrgao>"), std::string::npos) << xml;
    const size_t inicioSub = xml.find("ID110112");
    ASSERT_NE(inicioSub, std::string::npos) << xml;
    EXPECT_NE(xml.find("<tpAutor>1</tpAutor>", inicioSub), std::string::npos) << xml;
}

// At the system zone, on a machine whose clock runs in UTC, an event carries the time and
// offset of the state that receives it, never +00:00.
TEST(MensagensEvento, OnAUtcMachineAnEventCarriesTheStatesTimeAndOffset) {
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema);
    ZonaDaMaquina utc("UTC");
    const struct {
        int uf;
        const char* dhEvento;
    } casos[] = {
        {35, "<dhEvento>2024-03-01T12:00:00-03:00</dhEvento>"},
        {13, "<dhEvento>2024-03-01T11:00:00-04:00</dhEvento>"},
        {12, "<dhEvento>2024-03-01T10:00:00-05:00</dhEvento>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        TEventoNFe lote;
        lote.idLote = 1;
        CartaDeCorrecao(lote, MontaChaveAcesso(c.uf, "11222333000181", 55, 1, 9, 1, 9, {}),
                        CodificaDataHora(2024, 3, 1, 15, 0, 0));
        lote.GeraXML();
        const std::string& xml = lote.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find(c.dhEvento), std::string::npos) << xml;
    }
}

TEST(MensagensEvento, EventRepliesGiveOneResultPerRetEventoAndACpfRecipientAsCNPJDest) {
    auto retEvento = [](const char* seq, const char* destinatario) {
        return std::string("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP"
                           "</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento "
                           "registrado</xMotivo><tpEvento>110110</tpEvento><nSeqEvento>") +
               seq + "</nSeqEvento>" + destinatario +
               "<nProt>135240000000009</nProt></infEvento></retEvento>";
    };
    TRetEventoNFe r;
    ASSERT_TRUE(Le(r, "<retEnvEvento versao=\"1.00\" " + kNS +
                          "><idLote>1</idLote><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35"
                          "</cOrgao><cStat>128</cStat><xMotivo>Lote de evento processado</xMotivo>" +
                          retEvento("1", "<CNPJDest>11222333000181</CNPJDest>") +
                          retEvento("2", "<CPFDest>11144477735</CPFDest>") + "</retEnvEvento>"));
    EXPECT_EQ(r.cStat, 128);
    ASSERT_EQ(r.retEvento.Count(), 2u);
    EXPECT_EQ(r.retEvento.ObtemItem(0).RetInfEvento.nSeqEvento, 1);
    EXPECT_EQ(r.retEvento.ObtemItem(0).RetInfEvento.CNPJDest, "11222333000181");
    EXPECT_EQ(r.retEvento.ObtemItem(1).RetInfEvento.nSeqEvento, 2);
    EXPECT_EQ(r.retEvento.ObtemItem(1).RetInfEvento.CNPJDest, "11144477735");

    TRetEventoNFe soEvento;
    EXPECT_TRUE(Le(soEvento, "<evento versao=\"1.00\" " + kNS +
                                 "><infEvento Id=\"ID1101103524\"><cOrgao>35</cOrgao>"
                                 "<tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
                                 "</infEvento></evento>"));
    EXPECT_EQ(soEvento.retEvento.Count(), 0u);
}

}  // namespace mensagens_teste
}  // namespace zx::fiscal
