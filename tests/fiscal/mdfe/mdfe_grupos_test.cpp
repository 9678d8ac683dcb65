// A road manifest written by hand from the authority's 3.00 package with the freight payment
// (PIX and bank), the predominant product with its loading places, the contracting party's
// contract and the toll's vehicle category, authorised at -02:00: read field by field, written
// back byte for byte and judged by the schema; what the reader cannot take as written is an
// alert naming tag and value.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_exemplo.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "fiscal/xml/fixtures_leitura.h"
#include "fiscal/xml/validador_xsd.h"
#include "support/schemas.h"

namespace zx::fiscal::mdfe {
namespace {

// The file is loaded on the first call and kept in a function-local static, so each test shares
// one text through a const reference. A test that needs a variant has to work on a copy, as the
// version test does.
const std::string& FixtureGrupos() {
    static const std::string xml = FixtureDeLeitura("mdfe/grupos/rodoviario_pagamento.xml");
    return xml;
}

// Fills the caller's manifest and hands back the reader's alerts by value, because the reader
// itself ends with this function. The text has to be assigned before LeXML runs. The result of
// LeXML is dropped, so a test learns how the reading went only from the alerts and from the fields
// of m.
std::vector<std::string> LeGrupos(const std::string& xml, TMDFe& m) {
    TMDFeR r(m);
    r.Leitor.AtribuiArquivo(xml);
    r.LeXML();
    return r.Alertas;
}

// Writes with a fresh writer on each call, so alerts of an earlier writing can't mix with this
// one's. The list passed in is replaced, not appended to; with nullptr the alerts are dropped.
std::string EscreveGrupos(TMDFe& m, std::vector<std::string>* alertas = nullptr) {
    TMDFeW w(m);
    w.MontaXML();
    if (alertas)
        *alertas = w.Gerador.ListaDeAlertas;
    return w.Gerador.ArquivoFormatoXML;
}

// The manifest with a transport unit holding a cargo unit after its CT-e key, each with the
// shared quantity written as given; unchanged when there is no key.
std::string ComUnidade(std::string xml, std::string_view qtdUnidade, std::string_view qtdCarga) {
    // Only the first CT-e key is looked for, so one document gets the unit however many the
    // manifest lists. Callers compare the result with the fixture to catch the case where nothing
    // was inserted.
    const size_t chave = xml.find("</chCTe>");
    if (chave == std::string::npos)
        return xml;
    // The 8 is the length of "</chCTe>", which puts the unit right after the closing tag. The
    // cargo unit's qtdRat closes inside infUnidCarga and the transport unit's own comes last, just
    // before </infUnidTransp>; the decimals test relies on that order to tell the two apart.
    xml.insert(chave + 8,
               "<infUnidTransp><tpUnidTransp>1</tpUnidTransp><idUnidTransp>ABC1D23</idUnidTransp>"
               "<infUnidCarga><tpUnidCarga>1</tpUnidCarga><idUnidCarga>CONT1</idUnidCarga>"
               "<qtdRat>" + std::string(qtdCarga) + "</qtdRat></infUnidCarga><qtdRat>" +
                   std::string(qtdUnidade) + "</qtdRat></infUnidTransp>");
    return xml;
}

// Joins alerts or schema errors, one per line, for the message of a failed check.
std::string JuntasGrupos(const std::vector<std::string>& l) {
    std::string s;
    for (const auto& a : l)
        s += a + "\n";
    return s;
}

}  // namespace

// The fields are checked by name before the whole text is compared, so a wrong value is reported
// as that field and not only as a difference in a long XML. The byte comparison at the end then
// covers whatever isn't checked by name.
TEST(GruposMDFe, PagamentoProdutoContratoEValePedagioLidosEEscritosIgualByteAByte) {
    ASSERT_FALSE(FixtureGrupos().empty());
    TMDFe m;
    std::vector<std::string> alertas = LeGrupos(FixtureGrupos(), m);
    EXPECT_TRUE(alertas.empty()) << JuntasGrupos(alertas);

    const TinfANTT& a = m.rodo.infANTT;
    // The counts are asserted, not just expected, because the lines after them index into the
    // lists; with fewer items the test has to stop here.
    ASSERT_EQ(a.infPag.Count(), 2u);
    const TinfPagCollectionItem& p = a.infPag[0];
    EXPECT_EQ(p.xNome, "INDUSTRIA CONTRATANTE SA");
    EXPECT_EQ(p.CNPJCPF, "11444777000161");
    ASSERT_EQ(p.Comp.Count(), 2u);
    EXPECT_EQ(p.Comp[1].tpComp, "04");
    EXPECT_DOUBLE_EQ(p.Comp[1].vComp, 4800);
    EXPECT_EQ(p.Comp[1].xComp, "FRETE PESO");
    // The fixture's amounts agree with each other: the components 250.75 and 4800 add up to the
    // contract's 5050.75, and so do the advance of 1000 and the single instalment of 4050.75.
    // Whoever changes one of them in the fixture should change its partners too.
    EXPECT_DOUBLE_EQ(p.vContrato, 5050.75);
    EXPECT_EQ(p.indAltoDesemp, iuzSim);
    EXPECT_EQ(p.indPag, "1");
    EXPECT_DOUBLE_EQ(p.vAdiant, 1000);
    ASSERT_EQ(p.infPrazo.Count(), 1u);
    // Instalment, bank and branch are held as text, so leading zeros such as those of "001"
    // survive the round trip.
    EXPECT_EQ(p.infPrazo[0].nParcela, "001");
    EXPECT_EQ(p.infPrazo[0].dVenc, CodificaData(2024, 4, 10));
    EXPECT_DOUBLE_EQ(p.infPrazo[0].vParcela, 4050.75);
    EXPECT_EQ(p.tpAntecip, "1");
    // The two payments cover the two ways of naming the account: the first gives a PIX key, the
    // second a bank and branch code. The second is also paid by a CPF where the first has a CNPJ,
    // both read into the same CNPJCPF field.
    EXPECT_EQ(p.infBanc.PIX, "financeiro@contratante.com.br");
    EXPECT_EQ(a.infPag[1].CNPJCPF, "11144477735");
    EXPECT_EQ(a.infPag[1].infBanc.codBanco, "001");
    EXPECT_EQ(a.infPag[1].infBanc.codAgencia, "1234");
    ASSERT_EQ(a.infContratante.Count(), 1u);
    EXPECT_EQ(a.infContratante[0].xNome, "INDUSTRIA CONTRATANTE SA");
    EXPECT_EQ(a.infContratante[0].infContrato.NroContrato, "CT-2024-77");
    EXPECT_DOUBLE_EQ(a.infContratante[0].infContrato.vContratoGlobal, 150000);
    EXPECT_EQ(a.valePed.categCombVeic, "06");
    ASSERT_EQ(a.valePed.disp.Count(), 1u);
    EXPECT_EQ(a.valePed.disp[0].tpValePed, "01");
    EXPECT_EQ(a.RNTRC, "12345678");
    EXPECT_EQ(m.prodPred.tpCarga, "05");
    EXPECT_EQ(m.prodPred.NCM, "12019000");
    EXPECT_EQ(m.prodPred.infLotacao.infLocalCarrega.CEP, "13015904");
    // Coordinates stay as text, which keeps the digits exactly as written instead of passing them
    // through a double.
    EXPECT_EQ(m.prodPred.infLotacao.infLocalDescarrega.latitude, "-25.428954");
    EXPECT_EQ(m.prodPred.infLotacao.infLocalDescarrega.longitude, "-49.273252");
    // The time is the wall clock of the document, 14:30, with no shift for its -02:00; the offset
    // is kept apart in dhEmiFuso. The writer needs both to give back the same text.
    EXPECT_EQ(m.ide.dhEmi, CodificaDataHora(2024, 3, 10, 14, 30, 0));
    EXPECT_EQ(m.ide.dhEmiFuso, "-02:00");
    EXPECT_EQ(m.ide.dhIniViagemFuso, "-02:00");
    EXPECT_EQ(m.procMDFe.dhRecbtoFuso, "-02:00");

    EXPECT_EQ(EscreveGrupos(m), FixtureGrupos());
}

// Checks the rewritten text against the schema, apart from the byte comparison above, so that a
// fixture and a writer that agree on something the package refuses would still fail.
TEST(GruposMDFe, EscritoDeNovoValidoNoPacote) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    TMDFe m;
    LeGrupos(FixtureGrupos(), m);
    std::vector<std::string> alertas;
    std::string escrito = EscreveGrupos(m, &alertas);
    EXPECT_TRUE(alertas.empty()) << JuntasGrupos(alertas);
    // The schema is the one for the processed manifest, since the fixture holds the protocol along
    // with the manifest.
    ValidadorXSD v(zx::test::pastaSchemas("mdfe-3.00") + "procMDFe_v3.00.xsd");
    std::vector<std::string> erros;
    EXPECT_TRUE(v.Valida(escrito, erros)) << JuntasGrupos(erros);
}

// Optional values the package lets a document write as 0.00 come back as written, and a new
// manifest still leaves them out while they are 0.
TEST(GruposMDFe, ValoresZeroInformadosVoltamIguais) {
    // The advance becomes 0.00 and both shared quantities are put in as 0.00, so three optional
    // zeros are tried in one document.
    const std::string xml = ComUnidade(TrocaNaFixture(FixtureGrupos(), "<vAdiant>1000.00</vAdiant>",
                                                      "<vAdiant>0.00</vAdiant>"),
                                       "0.00", "0.00");
    ASSERT_NE(xml, FixtureGrupos());
    TMDFe m;
    std::vector<std::string> alertas = LeGrupos(xml, m);
    EXPECT_TRUE(alertas.empty()) << JuntasGrupos(alertas);
    // A zero that was read and a zero never filled in are the same double, so this equality holds
    // only if the reader also records that the tag was there.
    EXPECT_EQ(EscreveGrupos(m), xml);

    // vAdiantInformado is that record for the advance. The value is still 0 at this point, so
    // clearing the flag alone has to make the tag disappear, which is how a new manifest behaves.
    m.rodo.infANTT.infPag[0].vAdiantInformado = false;
    EXPECT_EQ(EscreveGrupos(m).find("<vAdiant>"), std::string::npos);

    // The schemas are asked for only now, after the round-trip checks, which don't depend on them.
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    ValidadorXSD v(zx::test::pastaSchemas("mdfe-3.00") + "procMDFe_v3.00.xsd");
    std::vector<std::string> erros;
    EXPECT_TRUE(v.Valida(xml, erros)) << JuntasGrupos(erros);
}

// The shared quantity of transport and cargo units takes two or three decimals: a document
// comes back as written and valid, and a new one writes all the model holds, up to three.
TEST(GruposMDFe, QuantidadeRateadaComTresDecimaisVoltaIgual) {
    // In each pair the first quantity goes to the transport unit and the second to the cargo unit.
    // "1.500" and "0.010" end in a zero at the third place: a writer that looked at the value
    // alone would give 1.50 and 0.01, so the number of places read has to be remembered for each
    // unit.
    const char* escritas[][2] = {
        {"1.125", "0.005"}, {"999.999", "12.50"}, {"1.500", "3.10"}, {"0.00", "0.010"}};
    std::vector<std::string> lidos;
    for (const auto& par : escritas) {
        SCOPED_TRACE(std::string(par[0]) + " " + par[1]);
        const std::string xml = ComUnidade(FixtureGrupos(), par[0], par[1]);
        ASSERT_NE(xml, FixtureGrupos());
        TMDFe m;
        std::vector<std::string> alertas = LeGrupos(xml, m);
        EXPECT_TRUE(alertas.empty()) << JuntasGrupos(alertas);
        EXPECT_EQ(EscreveGrupos(m), xml);
        // The texts are kept for two later uses: the first is the base for the new values, and the
        // whole list goes to the schema at the end.
        lidos.push_back(xml);
    }

    struct Novo {
        double valor;
        const char* escrito;
    };
    // Two places are the least and three the most. 2.5 is filled up to 2.50, 1.125 keeps its third
    // place, 1.1256 is rounded to 1.126, and 0.0004 rounds to nothing at three places and comes
    // out as 0.00, with the tag still written.
    const Novo novos[] = {{2.5, "<qtdRat>2.50</qtdRat>"},
                          {1.125, "<qtdRat>1.125</qtdRat>"},
                          {0.0004, "<qtdRat>0.00</qtdRat>"},
                          {1.1256, "<qtdRat>1.126</qtdRat>"}};
    ASSERT_EQ(lidos.size(), std::size(escritas));
    for (const Novo& n : novos) {
        SCOPED_TRACE(n.escrito);
        TMDFe m;
        LeGrupos(lidos[0], m);
        auto& u = m.infDoc.infMunDescarga[0].infCTe[0].infUnidTransp[0];
        u.qtdRat = n.valor;
        // Zero here means that no number of places was read, so the writer picks it from the
        // value. Without this line the places left by reading 1.125 would still be in force, and
        // the test would not be looking at a new quantity.
        u.qtdRatCasas = 0;
        const std::string xml = EscreveGrupos(m);
        // The closing tag is part of the search because the cargo unit inside has a qtdRat of its
        // own, followed by </infUnidCarga>.
        EXPECT_NE(xml.find(std::string(n.escrito) + "</infUnidTransp>"), std::string::npos) << xml;
    }

    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    ValidadorXSD v(zx::test::pastaSchemas("mdfe-3.00") + "procMDFe_v3.00.xsd");
    for (const std::string& xml : lidos) {
        std::vector<std::string> erros;
        EXPECT_TRUE(v.Valida(xml, erros)) << JuntasGrupos(erros);
    }
}

// The versions lie above, between and below the two accepted ones, so a reader that only compared
// with a minimum or a maximum would let one of them through.
TEST(GruposMDFe, VersaoDeLeiauteDesconhecidaRecusadaPeloNome) {
    for (const char* versao : {"4.00", "2.00", "0.50"}) {
        SCOPED_TRACE(versao);
        std::string xml = FixtureGrupos();
        // The 8 skips versao=" and the 4 covers the old number, so a replacement must have four
        // characters as well. Attributes such as versaoModal don't match the search and keep their
        // value.
        for (size_t p = 0; (p = xml.find("versao=\"3.00\"", p)) != std::string::npos; ++p)
            xml.replace(p + 8, 4, versao);
        // The manifest starts out filled from the example, not empty, so that the check on verProc
        // below can show that the refusal came before the field was touched.
        auto m = MDFeExemplo();
        std::string erro = ErroAoLerFixture<TMDFeR>(*m, xml);
        EXPECT_EQ(erro, "Versão " + std::string(versao) +
                            " do MDF-e não suportada: são lidas as versões 1.00 e 3.00");
        EXPECT_EQ(m->ide.verProc, MDFeExemplo()->ide.verProc);
    }
}

TEST(GruposMDFe, LoteDeEnvioDitoLoteSemSerLidoComoManifesto) {
    // The space in "<MDFe " keeps the search from stopping at a longer tag name that starts the
    // same way. The cut ends 7 characters after the start of </MDFe>, its full length, so the
    // protocol of the processed file stays out.
    std::string mdfe = FixtureGrupos().substr(FixtureGrupos().find("<MDFe "));
    mdfe = mdfe.substr(0, mdfe.find("</MDFe>") + 7);
    std::string lote = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviMDFe versao=\"3.00\" "
                       "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><idLote>1</idLote>" +
                       mdfe + "</enviMDFe>";
    TMDFe m;
    // The batch holds a complete manifest, which a search for the MDFe tag alone would find and
    // read. The reader has to recognise the envelope first, and the empty Id afterwards shows that
    // nothing was taken from inside it.
    EXPECT_EQ(ErroAoLerFixture<TMDFeR>(m, lote),
              "O arquivo é um lote de envio (enviMDFe), não um MDF-e: abra o MDF-e assinado ou o "
              "processado (mdfeProc)");
    EXPECT_TRUE(m.infMDFe.Id.empty());
}

// What a document may carry that no table knows: read on, the field at its default, the alert
// naming tag and value; markup a number or date field may hold read as in a text field.
TEST(GruposMDFe, CodigosDesconhecidosENaoNumerosViramAlertas) {
    // One change to the fixture and what it should cause. A row with nullptr in campo checks the
    // alert alone.
    struct Caso {
        const char* de;
        const char* para;
        const char* alerta;  // "" when the text reads cleanly
        std::function<bool(const TMDFe&)> campo;
    };
    // Gives the default of the enum fields, so the rows needn't name it. Two of the lambdas hold
    // it by reference, which is why it is declared before the table.
    const TMDFe padrao;
    // A bad number must give 0 and not the part that could be read: "8t" is not 8, and "5.050,75
    // reais" is not 5.05. The date 2024-13-10 has the right shape but a thirteenth month. The rows
    // at the end put CDATA or a comment around good values, which must be read without an alert.
    const Caso casos[] = {
        {"<tpComp>04</tpComp>", "<tpComp>05</tpComp>", "Código desconhecido na tag <tpComp>: '05'",
         [](const TMDFe& m) { return m.rodo.infANTT.infPag[0].Comp[1].tpComp.empty(); }},
        {"<categCombVeic>06</categCombVeic>", "<categCombVeic>03</categCombVeic>",
         "Código desconhecido na tag <categCombVeic>: '03'",
         [](const TMDFe& m) { return m.rodo.infANTT.valePed.categCombVeic.empty(); }},
        {"<tpValePed>01</tpValePed>", "<tpValePed>02</tpValePed>",
         "Código desconhecido na tag <tpValePed>: '02'",
         [](const TMDFe& m) { return m.rodo.infANTT.valePed.disp[0].tpValePed.empty(); }},
        {"<tpCarga>05</tpCarga>", "<tpCarga>13</tpCarga>", "Código desconhecido na tag <tpCarga>: '13'",
         [](const TMDFe& m) { return m.prodPred.tpCarga.empty(); }},
        {"<tpCar>02</tpCar>", "<tpCar>09</tpCar>", "Código desconhecido na tag <tpCar>: '09'",
         [&](const TMDFe& m) { return m.rodo.veicTracao.tpCar == padrao.rodo.veicTracao.tpCar; }},
        {"<tpEmit>1</tpEmit>", "<tpEmit>7</tpEmit>", "Código desconhecido na tag <tpEmit>: '7'",
         [&](const TMDFe& m) { return m.ide.tpEmit == padrao.ide.tpEmit; }},
        {"<vContrato>5050.75</vContrato>", "<vContrato>5.050,75 reais</vContrato>",
         "Tag <vContrato> com número inválido: '5.050,75 reais'",
         [](const TMDFe& m) { return m.rodo.infANTT.infPag[0].vContrato == 0; }},
        {"<tara>8000</tara>", "<tara>8t</tara>", "Tag <tara> com número inválido: '8t'",
         [](const TMDFe& m) { return m.rodo.veicTracao.tara == 0; }},
        {"<longitude>-49.273252</longitude>", "<longitude>oeste</longitude>",
         "Tag <longitude> com número inválido: 'oeste'", nullptr},
        {"<dhEmi>2024-03-10T14:30:00-02:00</dhEmi>", "<dhEmi>10/03/2024</dhEmi>",
         "Data e hora inválida na tag <dhEmi>: '10/03/2024'",
         [](const TMDFe& m) { return m.ide.dhEmi == TDateTime(); }},
        {"<dVenc>2024-04-10</dVenc>", "<dVenc>2024-13-10</dVenc>",
         "Data inválida na tag <dVenc>: '2024-13-10'",
         [](const TMDFe& m) { return m.rodo.infANTT.infPag[0].infPrazo[0].dVenc == TDateTime(); }},
        {"<cUnid>01</cUnid>", "<cUnid></cUnid>", "Tag <cUnid> vazia: o valor não foi lido", nullptr},
        {"<vComp>250.75</vComp>", "<vComp/>", "Tag <vComp> vazia: o valor não foi lido",
         [](const TMDFe& m) { return m.rodo.infANTT.infPag[0].Comp[0].vComp == 0; }},
        {"<vContrato>5050.75</vContrato>", "<vContrato><![CDATA[5050.75]]></vContrato>", "",
         [](const TMDFe& m) { return m.rodo.infANTT.infPag[0].vContrato == 5050.75; }},
        {"<tara>8000</tara>", "<tara><!-- kg -->8000</tara>", "",
         [](const TMDFe& m) { return m.rodo.veicTracao.tara == 8000; }},
        {"<dVenc>2024-04-10</dVenc>", "<dVenc><![CDATA[2024-04-10]]></dVenc>", "",
         [](const TMDFe& m) {
             return m.rodo.infANTT.infPag[0].infPrazo[0].dVenc == CodificaData(2024, 4, 10);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.para);
        TMDFe m;
        std::vector<std::string> alertas;
        // Unreadable content in a field must not end the reading, unlike the unknown version and
        // the batch above, which are refused with an error.
        ASSERT_NO_THROW(alertas = LeGrupos(TrocaNaFixture(FixtureGrupos(), c.de, c.para), m));
        if (*c.alerta) {
            // The whole list is compared, so a second alert caused by the same change, or one for
            // another tag, fails the row too.
            EXPECT_EQ(alertas, std::vector<std::string>{c.alerta});
        } else {
            EXPECT_TRUE(alertas.empty()) << JuntasGrupos(alertas);
        }
        if (c.campo)
            EXPECT_TRUE(c.campo(m));
    }
}

// The writer's side of the same lists: a code outside them written is an alert.
TEST(GruposMDFe, EscritorAvisaCodigoForaDaLista) {
    // muda spoils one field of a manifest already read from the fixture, and tag is the name the
    // alert must carry.
    struct Caso {
        const char* tag;
        std::function<void(TMDFe&)> muda;
    };
    // The last row is not a code but a missing group: a payment whose component list is emptied is
    // reported under the tag Comp.
    const Caso casos[] = {
        {"tpComp", [](TMDFe& m) { m.rodo.infANTT.infPag[0].Comp[0].tpComp = "05"; }},
        {"indPag", [](TMDFe& m) { m.rodo.infANTT.infPag[0].indPag = "2"; }},
        {"categCombVeic", [](TMDFe& m) { m.rodo.infANTT.valePed.categCombVeic = "01"; }},
        {"tpCarga", [](TMDFe& m) { m.prodPred.tpCarga = "00"; }},
        {"Comp", [](TMDFe& m) { m.rodo.infANTT.infPag[1].Comp.Clear(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tag);
        TMDFe m;
        // Reading comes before the change because the rows index payments and components that
        // exist only once the fixture has filled them.
        LeGrupos(FixtureGrupos(), m);
        c.muda(m);
        std::vector<std::string> alertas;
        EscreveGrupos(m, &alertas);
        // The slash and the parenthesis bound the tag inside the alert's path, so "/Comp(" is not
        // satisfied by an alert about tpComp. Other alerts may stand beside the one looked for.
        EXPECT_TRUE(std::any_of(alertas.begin(), alertas.end(), [&](const std::string& a) {
            return a.find("/" + std::string(c.tag) + "(") != std::string::npos;
        })) << JuntasGrupos(alertas);
    }
}

}  // namespace zx::fiscal::mdfe
