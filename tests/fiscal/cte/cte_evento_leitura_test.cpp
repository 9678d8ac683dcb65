/*
 * Checks that CT-e events survive being written and read back, and that authority replies are read
 * with their results, protocols and time offsets. The round trip goes from TInfEventoCTe through
 * the TEventoCTe batch, whose GeraXML leaves the text in Gerador, to TRetEventoCTe, which parses
 * it through Leitor. Text has to be assigned to Leitor before LeXML, whose result tells whether
 * the root was recognised. The last tests compare event descriptions with a table and look at the
 * alerts raised for state registrations, which are gathered while the XML is generated.
 */
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_mensagens.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal::cte {

namespace {

// Writes event `e` as eventoCTe, with a signature after infEvento, and reads it back.
TRetEventoCTe EventoLidoDeVolta(const TInfEventoCTe& e) {
    // The event is copied into the batch, so the caller's object stays as it was and can serve as
    // the expected value.
    TEventoCTe lote;
    lote.Evento.emplace_back().InfEvento = e;
    lote.GeraXML(0);
    std::string xml = lote.Gerador.ArquivoFormatoXML;
    // Built after GeraXML because the reference needs the Id, which is filled in on the batch's
    // copy during generation.
    const std::string assinatura =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference "
        "URI=\"#" + lote.Evento[0].InfEvento.Id + "\"><DigestValue>ZGlnZXN0</DigestValue>"
        "</Reference></SignedInfo><SignatureValue>YXNzaW5h</SignatureValue><KeyInfo><X509Data>"
        "<X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo></Signature>";
    // Searching from the end finds the closing tag of the event itself, which places the signature
    // after infEvento as its last child.
    xml.insert(xml.rfind("</eventoCTe>"), assinatura);
    TRetEventoCTe r;
    r.Leitor.AtribuiArquivo(xml);
    // EXPECT and not ASSERT: the fatal form returns without a value and can't be used in a
    // function that returns one.
    EXPECT_TRUE(r.LeXML()) << xml;
    return r;
}

// Fills only what the event types here have in common; each test adds the detail for its own type
// before writing.
TInfEventoCTe EventoBase(TdfeTipoEvento tipo) {
    TInfEventoCTe e;
    e.tpEvento = tipo;
    e.chCTe = ChaveCTeExemplo(1);
    e.CNPJ = "11222333000181";
    e.nSeqEvento = 2;
    e.dhEvento = CodificaDataHora(2019, 5, 8, 10, 0, 0);
    return e;
}

}  // namespace

TEST(LeituraEventoCTe, CadaTipoDeEventoVoltaComSeusDetalhesEAssinatura) {
    TInfEventoCTe cce = EventoBase(tevCCe);
    // The two corrections differ in every field, and the second carries item number 3, so the
    // checks on index 1 would show items that were merged or swapped.
    cce.detEvento.infCorrecao = {{"ide", "natOp", "PRESTACAO", 0}, {"infQ", "qCarga", "10", 3}};
    TRetEventoCTe r = EventoLidoDeVolta(cce);
    EXPECT_EQ(r.InfEvento.chCTe, cce.chCTe);
    EXPECT_EQ(r.InfEvento.tpEvento, tevCCe);
    EXPECT_EQ(r.InfEvento.nSeqEvento, 2);
    // Neither the version nor the condition of use checked below was set on the event: both are
    // supplied when it is written.
    EXPECT_EQ(r.InfEvento.versaoEvento, "3.00");
    ASSERT_EQ(r.InfEvento.detEvento.infCorrecao.size(), 2u);
    EXPECT_EQ(r.InfEvento.detEvento.infCorrecao[1].campoAlterado, "qCarga");
    EXPECT_EQ(r.InfEvento.detEvento.infCorrecao[1].nroItemAlterado, 3);
    EXPECT_EQ(r.InfEvento.detEvento.xCondUso, kCondicaoUsoCCeCTe);
    // The reference in the signature and the Id come from different places in the XML, so their
    // agreement shows that both were read from the same event.
    EXPECT_EQ(r.signature.URI, "#" + r.InfEvento.Id);
    EXPECT_EQ(r.signature.DigestValue, "ZGlnZXN0");
    EXPECT_EQ(r.signature.SignatureValue, "YXNzaW5h");
    EXPECT_EQ(r.signature.X509Certificate, "Y2VydA==");

    TInfEventoCTe epec = EventoBase(tevEPEC);
    TDetEventoCTe& d = epec.detEvento;
    d.xJust = "Falha de comunicacao com a SEFAZ";
    d.vICMS = Currency(12.5);
    d.vTPrest = Currency(100);
    d.vCarga = Currency(5000.25);
    d.toma = tmDestinatario;
    d.UF = "PR";
    d.CNPJCPF = "11444777000161";
    d.IE = "ISENTO";
    d.modal = mtAereo;
    d.UFIni = "SP";
    d.UFFim = "PR";
    // The CT-e's own issue time, copied with the offset it carries: written and read as it is,
    // whatever the machine's zone.
    d.dhEmi = CodificaDataHora(2019, 5, 8, 9, 0, 0);
    d.dhEmiFuso = "-03:00";
    // The same reader variable is given a whole new result, so nothing from the letter remains in
    // it.
    r = EventoLidoDeVolta(epec);
    const TDetEventoCTe& l = r.InfEvento.detEvento;
    EXPECT_EQ(l.vICMS, d.vICMS);
    EXPECT_EQ(l.vCarga, d.vCarga);
    EXPECT_EQ(l.toma, tmDestinatario);
    EXPECT_EQ(l.UF, "PR");
    EXPECT_EQ(l.CNPJCPF, "11444777000161");
    EXPECT_EQ(l.IE, "ISENTO");
    EXPECT_EQ(l.modal, mtAereo);
    EXPECT_EQ(l.UFIni, "SP");
    EXPECT_EQ(l.UFFim, "PR");
    EXPECT_EQ(l.dhEmi, d.dhEmi);
    EXPECT_EQ(l.dhEmiFuso, "-03:00");

    TInfEventoCTe gtv = EventoBase(tevGTV);
    TInfGTVCTe& v = gtv.detEvento.infGTV.emplace_back();
    v.nDoc = "12345678901234567890";
    v.id = "ABCDEFGHIJ1234567890";
    v.dEmi = CodificaData(2019, 5, 7);
    v.nDV = 7;
    v.qCarga = Currency(3.5);
    v.infEspecie = {{teCTeCheque, Currency(20)}, {teCTeMoeda, Currency(30)}};
    v.rem = {"11444777000161", "", "SP", "REMETENTE GTV"};
    v.dest = {"11222333000181", "", "RJ", "DESTINO GTV"};
    v.placa = "ABC1234";
    v.UF = "MG";
    gtv.detEvento.infGTV.push_back(v);
    gtv.detEvento.infGTV[1].nDoc = "99999999999999999999";
    r = EventoLidoDeVolta(gtv);
    // A fatal check, because the lines below index into the list and would read past its end if an
    // entry were missing.
    ASSERT_EQ(r.InfEvento.detEvento.infGTV.size(), 2u);
    const TInfGTVCTe& g = r.InfEvento.detEvento.infGTV[0];
    EXPECT_EQ(g.nDV, 7);
    EXPECT_EQ(g.dEmi, v.dEmi);
    ASSERT_EQ(g.infEspecie.size(), 2u);
    // The second kind is checked, with its own value, to show that the list is read beyond its
    // first entry and in order.
    EXPECT_EQ(g.infEspecie[1].tpEspecie, teCTeMoeda);
    EXPECT_EQ(g.infEspecie[1].vEspecie, Currency(30));
    EXPECT_EQ(g.rem.xNome, "REMETENTE GTV");
    EXPECT_EQ(g.dest.UF, "RJ");
    EXPECT_EQ(g.dest.CNPJCPF, "11222333000181");
    EXPECT_EQ(g.placa, "ABC1234");
    EXPECT_EQ(g.UF, "MG");
    EXPECT_EQ(r.InfEvento.detEvento.infGTV[1].nDoc, "99999999999999999999");
    EXPECT_TRUE(r.InfEvento.detEvento.infGTV[1].infEspecie.size() == 2u);

    TInfEventoCTe ce = EventoBase(tevComprovanteEntrega);
    ce.detEvento.nProt = "135190000000001";
    ce.detEvento.dhEntrega = CodificaDataHora(2019, 5, 8, 8, 0, 0);
    ce.detEvento.nDoc = "12345678900";
    ce.detEvento.xNome = "RECEBEDOR";
    ce.detEvento.latitude = -23.5;
    // 46.625 needs three decimals, so a coordinate cut to two would be noticed; being an exact
    // binary fraction, it adds no rounding of its own.
    ce.detEvento.longitude = -46.625;
    ce.detEvento.hashEntrega = std::string(28, 'h');
    ce.detEvento.dhHashEntrega = ce.detEvento.dhEntrega;
    ce.detEvento.infEntrega = {ChaveNFeExemplo(1), ChaveNFeExemplo(2)};
    r = EventoLidoDeVolta(ce);
    // The whole vector is compared, so the order and number of the delivered keys count as well as
    // their text.
    EXPECT_EQ(r.InfEvento.detEvento.infEntrega,
              (std::vector<std::string>{ChaveNFeExemplo(1), ChaveNFeExemplo(2)}));
    EXPECT_EQ(r.InfEvento.detEvento.nProt, "135190000000001");
    EXPECT_EQ(r.InfEvento.detEvento.xNome, "RECEBEDOR");
    EXPECT_DOUBLE_EQ(r.InfEvento.detEvento.longitude, -46.625);
    EXPECT_EQ(r.InfEvento.detEvento.hashEntrega, std::string(28, 'h'));
    EXPECT_EQ(r.InfEvento.detEvento.dhEntrega, ce.detEvento.dhEntrega);
}

TEST(LeituraEventoCTe, RespostaComDoisResultadosDeixaOSegundoNoLoteEUmaVaziaDaUmResultado) {
    TRetEventoCTe r;
    // Two results in one reply: the list keeps both in order, while the direct fields cStat and
    // xMotivo end up with the last one, 573 and not 135.
    r.Leitor.AtribuiArquivo(
        "<retEnvEvento versao=\"3.00\"><infEvento Id=\"ID1\"><tpAmb>2</tpAmb><cStat>135</cStat>"
        "<xMotivo>Registrado</xMotivo><nProt>1</nProt></infEvento><infEvento><tpAmb>2</tpAmb>"
        "<cStat>573</cStat><xMotivo>Rejeição: Duplicidade de Evento</xMotivo></infEvento>"
        "</retEnvEvento>");
    ASSERT_TRUE(r.LeXML());
    ASSERT_EQ(r.retEvento.size(), 2u);
    EXPECT_EQ(r.retEvento[0].nProt, "1");
    EXPECT_EQ(r.cStat, 573);
    EXPECT_EQ(r.xMotivo, "Rejeição: Duplicidade de Evento");

    TRetEventoCTe vazia;
    // A recognised root with nothing inside still gives one result entry, whereas an unknown root
    // makes LeXML return false.
    vazia.Leitor.AtribuiArquivo("<retEventoCTe versao=\"3.00\"></retEventoCTe>");
    ASSERT_TRUE(vazia.LeXML());
    EXPECT_EQ(vazia.retEvento.size(), 1u);

    TRetEventoCTe nada;
    nada.Leitor.AtribuiArquivo("<outraCoisa/>");
    EXPECT_FALSE(nada.LeXML());
}

// The offsets the authority wrote in a situation reply stay with the protocol, the cancellation
// and the events read from it, and a protocol written from those fields keeps them.
TEST(LeituraEventoCTe, SituacaoGuardaOsFusosDaResposta) {
    const std::string chave = ChaveCTeExemplo(1);
    // The protocol, the cancellation and the event each carry a different offset, -02:00, -05:00
    // and +00:00, so one taken from the wrong group would show.
    const std::string resposta =
        "<retConsSitCTe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2"
        "</tpAmb><verAplic>SP-1</verAplic><cStat>101</cStat><xMotivo>Cancelamento homologado"
        "</xMotivo><cUF>35</cUF><protCTe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP-1"
        "</verAplic><chCTe>" + chave + "</chCTe><dhRecbto>2019-05-08T10:00:00-02:00</dhRecbto>"
        "<nProt>135190000000001</nProt><digVal>abc=</digVal><cStat>100</cStat><xMotivo>"
        "Autorizado</xMotivo></infProt></protCTe><retCancCTe versao=\"3.00\"><infCanc><tpAmb>2"
        "</tpAmb><verAplic>SP-1</verAplic><cStat>101</cStat><xMotivo>Cancelado</xMotivo><cUF>35"
        "</cUF><chCTe>" + chave + "</chCTe><dhRecbto>2019-05-08T11:00:00-05:00</dhRecbto><nProt>"
        "135190000000002</nProt></infCanc></retCancCTe><procEventoCTe versao=\"3.00\">"
        "<retEventoCTe versao=\"3.00\"><infEvento><tpAmb>2</tpAmb><cStat>135</cStat><chCTe>" +
        chave + "</chCTe><tpEvento>110111</tpEvento><dhRegEvento>2019-05-08T12:00:00+00:00"
        "</dhRegEvento><nProt>135190000000003</nProt></infEvento></retEventoCTe></procEventoCTe>"
        "</retConsSitCTe>";
    TRetConsSitCTe r;
    r.Leitor.AtribuiArquivo(resposta);
    ASSERT_TRUE(r.LeXML());
    EXPECT_EQ(r.protCTe.dhRecbtoFuso, "-02:00");
    EXPECT_EQ(r.retCancCTe.dhRecbtoFuso, "-05:00");
    ASSERT_EQ(r.procEventoCTe.size(), 1u);
    EXPECT_EQ(r.procEventoCTe[0].dhRegEventoFuso, "+00:00");
    // Rebuilt from the fields and not copied from the reply. São Paulo stands at -03:00 in May, so
    // an offset derived from the state passed here would replace the -02:00 that was read.
    EXPECT_NE(r.protCTe.ProtocoloDosCampos("3.00", "SP").find(
                  "<dhRecbto>2019-05-08T10:00:00-02:00</dhRecbto>"),
              std::string::npos);
}

// The description goes by the shared member: every member whose code is in the table has its
// text, the second member with "110112" has none, and an event read as "310610" prints one.
TEST(LeituraEventoCTe, DescricaoDeCadaTipoDeEvento) {
    // Keyed by the code as text and not by the enum member, since two members can share a code. A
    // code missing from this table is expected to have an empty description.
    const std::map<std::string, std::string> porCodigo = {
        {"110110", "Carta de Correcao"},
        {"110111", "Cancelamento"},
        {"210200", "Confirmacao da Operacao"},
        {"210210", "Ciencia da Operacao"},
        {"210220", "Desconhecimento da Operacao"},
        {"210240", "Operacao nao Realizada"},
        {"110112", "Encerramento"},
        {"110113", "EPEC"},
        {"110140", "EPEC"},
        {"110114", "Inclusao Condutor"},
        {"110160", "Registro Multimodal"},
        {"310620", "Registro de Passagem"},
        {"510620", "Registro de Passagem BRId"},
        {"610600", "CT-e Autorizado para NF-e"},
        {"610501", "Registro de Passagem para NF-e Cancelado"},
        {"610550", "Registro de Passagem para NF-e RFID"},
        {"610601", "CT-e Cancelado"},
        {"610611", "MDF-e Cancelado"},
        {"990900", "Vistoria SUFRAMA"},
        {"990910", "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
        {"000000", "CT-e Autorizado"},
        {"610610", "MDF-e Autorizado"},
        {"310610", "MDF-e Autorizado"},
        {"310611", "MDF-e Cancelado"},
        {"610110", "Prestacao do Servico em Desacordo"},
        {"110170", "Informacoes da GTV"},
        {"240130", "Autorizado CTe Complemetnar"},
        {"240131", "Cancelado CTe Complementar"},
        {"240140", "CTe de Substituicao"},
        {"240150", "CTe de Anulacao"},
        {"240160", "Liberacao de EPEC"},
        {"240170", "Liberacao Prazo Cancelamento"},
        {"440130", "Autorizado Redespacho"},
        {"440140", "Autorizado Redespacho Intermediario"},
        {"440150", "Autorizado Subcontratacao"},
        {"440160", "Autorizado Servico Vinculado Multimodal"},
        {"110180", "Comprovante de Entrega do CT-e"},
        {"110181", "Cancelamento do Comprovante de Entrega do CT-e"},
    };
    std::set<std::string> vistos;
    // Walks the enum by number, so it relies on consecutive members with tevInclusaoDFe as the
    // last; a member added after that one would not be visited.
    for (int m = tevNaoMapeado; m <= tevInclusaoDFe; ++m) {
        TInfEventoCTe e;
        e.tpEvento = static_cast<TdfeTipoEvento>(m);
        std::string codigo(ConverteCodigoEvento(e.tpEvento));
        SCOPED_TRACE(codigo);
        auto d = porCodigo.find(codigo);
        // Insertion succeeds only the first time a code is seen. With 110112 the first member
        // expects "Encerramento" and the second an empty text.
        bool primeiro = vistos.insert(codigo).second;
        EXPECT_EQ(e.ObtemDescricaoEvento(),
                  d != porCodigo.end() && primeiro ? d->second : std::string());
    }
    // Distinct codes must be two fewer than the values from 0 to tevInclusaoDFe. A new member that
    // repeats an existing code upsets this count, and one with a code of its own does not.
    EXPECT_EQ(vistos.size() + 2, static_cast<size_t>(tevInclusaoDFe) + 1);

    bool ok = false;
    TInfEventoCTe lido;
    // The loop above starts from members, so this goes the other way: the code read from text must
    // lead to a member that has a description.
    lido.tpEvento = TextoParaTipoEventoCTe(ok, "310610");
    EXPECT_EQ(lido.ObtemDescricaoEvento(), "MDF-e Autorizado");
}

// The EPEC taker's state registration is checked against its state; the GTV parties' only when
// the batch asks for it. Each is still written.
TEST(LeituraEventoCTe, InscricoesDoEPECEDaGTV) {
    // Generates the batch and keeps only the alerts about state registration. These events are
    // filled in sparsely, so alerts about other fields may appear and must not affect the result.
    // The generated XML stays in the batch for later checks.
    auto alertas = [](TEventoCTe& lote) {
        lote.GeraXML(0);
        std::string todos;
        for (const std::string& a : lote.Gerador.ListaDeAlertas)
            if (a.find("/IE(") != std::string::npos || a.find(":IE") != std::string::npos ||
                a.find("Inscrição Estadual") != std::string::npos)
                todos += a + "\n";
        return todos;
    };
    struct Caso {
        const char* nome;
        const char* ie;
        bool valida;  // the GTV batch asks for the check
        bool alertaEPEC, alertaGTV;
    };
    // The wrong registration differs from the valid one only in its last digit. It appears twice
    // with just the GTV switch changed: the EPEC alert is due both times, the GTV alert only when
    // the switch is on.
    const Caso casos[] = {
        {"valida", "110.042.490.114", true, false, false},
        {"isento", "ISENTO ", true, false, false},
        {"errada, GTV sem checar", "110042490115", false, true, false},
        {"errada, GTV checando", "110042490115", true, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEventoCTe epec;
        TInfEventoCTe& e = epec.Evento.emplace_back().InfEvento;
        e = EventoBase(tevEPEC);
        e.detEvento.UF = "SP";
        e.detEvento.IE = c.ie;
        EXPECT_EQ(!alertas(epec).empty(), c.alertaEPEC) << alertas(epec);
        std::string ie = std::string(Apara(c.ie)) == "ISENTO" ? "ISENTO" : SoDigitos(c.ie);
        EXPECT_NE(epec.Gerador.ArquivoFormatoXML.find("<IE>" + ie + "</IE>"), std::string::npos);

        TEventoCTe gtv;
        // Has to be set before the batch is generated, which happens inside alertas, because the
        // check runs during generation.
        gtv.ValidaInscricoes = c.valida;
        TInfEventoCTe& g = gtv.Evento.emplace_back().InfEvento;
        g = EventoBase(tevGTV);
        TInfGTVCTe& v = g.detEvento.infGTV.emplace_back();
        // The sender has no registration, so an alert in this batch can be traced to the
        // recipient, who carries the one from the case.
        v.rem = {"11444777000161", "", "SP", "REMETENTE GTV"};
        v.dest = {"11222333000181", c.ie, "SP", "DESTINO GTV"};
        std::string a = alertas(gtv);
        EXPECT_EQ(!a.empty(), c.alertaGTV) << a;
        // An alert of some kind is not enough: it has to carry the code EP23.
        if (c.alertaGTV)
            EXPECT_NE(a.find("EP23"), std::string::npos) << a;
    }
}

}  // namespace zx::fiscal::cte
