// The MDF-e event as written: the author as CPF inside a CNPJ-sized field for the series of
// individuals, the alerts of a bad key, author or short Id, the offset of the key's state and
// the closing's details.
#include <gtest/gtest.h>

#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::mdfe {
namespace {

// Series 920 to 969 are issued by individuals: their key holds "000" and the CPF.
std::string ChaveSerie(int serie) {
    // Both documents have fourteen digits, the size of the key's field: the individual's is "000"
    // followed by the eleven digits of the CPF 52998224725.
    const char* documento = serie >= 920 && serie <= 969 ? "00052998224725" : "11222333000181";
    // State 35 goes into the key here, and the tests expect it back as cOrgao and as the source of
    // the time offset.
    return MontaChaveAcesso(35, documento, 58, serie, 5, 1, 12345678, CodificaData(2024, 3, 15));
}

// Joins the alerts one to a line, for searching and for the message of a failed check.
std::string Alertas(const TEventoMDFe& e) {
    std::string s;
    for (const auto& a : e.Gerador.ListaDeAlertas) {
        s += a + "\n";
    }
    return s;
}

// Builds a batch with one closing event. The closing's state is 41 while the key's is 35, so a
// test can tell which of the two a written field was taken from.
TEventoMDFe Encerramento(const std::string& chave, const std::string& cnpj) {
    TEventoMDFe lote;
    TEventoMDFeItem item;
    TInfEventoMDFe& e = item.InfEvento;
    e.chMDFe = chave;
    e.CNPJ = cnpj;
    e.tpAmb = taProducao;
    e.tpEvento = tevEncerramento;
    e.nSeqEvento = 1;
    e.dhEvento = CodificaDataHora(2024, 3, 15, 10, 20, 30);
    e.detEvento.nProt = "935240000012345";
    e.detEvento.dtEnc = CodificaData(2024, 3, 16);
    e.detEvento.cUF = 41;
    e.detEvento.cMun = 4106902;
    // The item is copied into the batch, so it has to be filled in before this point.
    lote.Evento.push_back(item);
    return lote;
}

class EventoMDFeEscrita : public ::testing::Test {
protected:
    // The time zone mode is shared by the whole process. It is fixed here so that the offset
    // written doesn't depend on the machine, and TearDownTestSuite puts the system mode back for
    // the suites that follow.
    static void SetUpTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    static void TearDownTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
};

TEST_F(EventoMDFeEscrita, TheAuthorIsACpfInsideTheCnpjFieldForTheSeriesOfIndividuals) {
    struct Caso {
        int serie;
        const char* autor;
        const char* escrito;
    };
    // The edges of the range are what matters: 920 and 969 belong to individuals, 1 and 970 don't.
    // The first row also shows that a punctuated CNPJ is written as bare digits.
    const Caso casos[] = {
        {1, "11.222.333/0001-81", "<CNPJ>11222333000181</CNPJ>"},
        {920, "00052998224725", "<CPF>52998224725</CPF>"},
        {969, "00052998224725", "<CPF>52998224725</CPF>"},
        {970, "11222333000181", "<CNPJ>11222333000181</CNPJ>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.serie);
        TEventoMDFe lote = Encerramento(ChaveSerie(c.serie), c.autor);
        EXPECT_TRUE(lote.GeraXML()) << Alertas(lote);
        const std::string& x = lote.Gerador.ArquivoFormatoXML;
        EXPECT_NE(x.find(c.escrito), std::string::npos) << x;
    }
}

TEST_F(EventoMDFeEscrita, TheClosingCarriesItsDetailsAndTheOffsetOfTheKeysState) {
    const std::string chave = ChaveSerie(1);
    TEventoMDFe lote = Encerramento(chave, "11222333000181");
    ASSERT_TRUE(lote.GeraXML()) << Alertas(lote);
    const std::string& x = lote.Gerador.ArquivoFormatoXML;
    // GeraXML builds the Id itself from "ID", the event code 110112, the key and the sequence
    // number in two digits, so 1 becomes "01".
    EXPECT_EQ(lote.Evento[0].InfEvento.Id, "ID110112" + chave + "01");
    // Fragments are searched for one by one, so a failure names the part that is absent. The 41
    // inside evEncMDFe is the state of the closing, while cOrgao is 35 from the key.
    for (const std::string& parte :
         {std::string("<eventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"),
          "<infEvento Id=\"ID110112" + chave + "01\">", std::string("<cOrgao>35</cOrgao>"),
          std::string("<tpAmb>1</tpAmb>"), std::string("<dhEvento>2024-03-15T10:20:30-03:00</dhEvento>"),
          std::string("<tpEvento>110112</tpEvento>"), std::string("<nSeqEvento>1</nSeqEvento>"),
          std::string("<detEvento versaoEvento=\"3.00\"><evEncMDFe><descEvento>Encerramento</descEvento>"
                      "<nProt>935240000012345</nProt><dtEnc>2024-03-16</dtEnc><cUF>41</cUF>"
                      "<cMun>4106902</cMun></evEncMDFe></detEvento>")}) {
        EXPECT_NE(x.find(parte), std::string::npos) << parte << "\n" << x;
    }
}

TEST_F(EventoMDFeEscrita, ABadKeyOrAuthorIsWrittenWithItsAlertAndTheAnswerIsFalse) {
    std::string torta = ChaveSerie(1);
    // Swapping the last digit for a different one is enough, since for a given key there is just
    // one right check digit.
    torta.back() = torta.back() == '0' ? '1' : '0';  // a wrong check digit
    struct Caso {
        const char* nome;
        std::string chave;
        const char* autor;
        const char* alerta;
    };
    // The short key has 22 digits instead of 44, which makes the Id too short as well, and it is
    // the Id's alert that is looked for. The two bad authors differ from the valid ones in the
    // last digit.
    const Caso casos[] = {
        {"wrong check digit", torta, "11222333000181", "Chave de MDFe inválida"},
        {"short key", "3524031122233300018158", "11222333000181", "ID de Evento inválido"},
        {"bad CNPJ", ChaveSerie(1), "11222333000182", "Conteúdo inválido"},
        {"bad CPF", ChaveSerie(920), "00052998224726", "Conteúdo inválido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEventoMDFe lote = Encerramento(c.chave, c.autor);
        EXPECT_FALSE(lote.GeraXML());
        EXPECT_NE(Alertas(lote).find(c.alerta), std::string::npos) << Alertas(lote);
        EXPECT_FALSE(lote.Gerador.ArquivoFormatoXML.empty());  // written all the same
    }
}

}  // namespace
}  // namespace zx::fiscal::mdfe
