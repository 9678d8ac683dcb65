// The MDF-e component against the simulator on loopback: signed with the QR code, validated,
// sent in a batch or synchronously, authorised, stored and read back; refusals that stop
// before anything leaves.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/mdfe/mdfe_componente_fixture.h"
#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/mdfe/mdfe_exemplo.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "fiscal/xml/fixtures_leitura.h"
#include "fiscal/xml/validador_xsd.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"
#include "support/schemas.h"

namespace zx::fiscal::mdfe::componente_teste {

using net::teste::Simulador;

// The folders of manifests and events by the separation settings, created on the way.
TEST(MDFeComponente, PastasPelasOpcoesDeSeparacao) {
    ComponenteMDFe t;
    TArquivosConfMDFe& a = t.mdfe.Configuracoes().Arquivos();
    // The seven switches stand in the order of the table's columns. The last, semBase, leaves the
    // manifest folder unset.
    struct Caso {
        bool cnpj, modelo, ano, mes, dia, literal, semBase;
        const char* esperado;
    };
    // Month and year combine in two ways: with both set they become two levels, 2019/05, while the
    // month alone gives one level, 201905, so that years don't mix. The day adds a level below.
    // The last row shows that an empty PathMDFe falls back to the general Docs folder.
    const Caso casos[] = {
        {false, false, false, false, false, false, false, "M"},
        {true, false, false, false, false, false, false, "M/11222333000181"},
        {true, true, false, false, false, false, false, "M/11222333000181/MDFe"},
        {false, false, true, true, false, false, false, "M/2019/05"},
        {false, false, false, true, false, false, false, "M/201905"},
        {false, false, false, true, true, false, false, "M/201905/11"},
        {false, false, true, false, false, false, false, "M/2019"},
        {false, false, false, false, false, true, false, "M/MDFe"},
        {true, false, false, false, false, false, true, "Docs/11222333000181"},
    };
    // Reduces a path to one spelling, so that trailing or doubled separators don't make equal
    // folders compare as different.
    auto normal = [](std::string p) {
        while (!p.empty() && (p.back() == '/' || p.back() == '\\'))
            p.pop_back();
        return std::filesystem::path(p).lexically_normal().string();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        a.PathMDFe = c.semBase ? "" : t.pasta + "M";
        a.SepararPorCNPJ = c.cnpj;
        a.SepararPorModelo = c.modelo;
        a.SepararPorAno = c.ano;
        a.DefineSepararPorMes(c.mes);
        a.DefineSepararPorDia(c.dia);
        a.AdicionarLiteral = c.literal;
        // The CNPJ goes in punctuated, and the folder's name is expected in digits alone.
        std::string pasta =
            a.ObtemPastaMDFe(CodificaData(2019, 5, 11), "11.222.333/0001-81");
        EXPECT_EQ(normal(pasta), normal(t.pasta + c.esperado));
        // Asking for the path also creates the folder, which is checked on the raw answer and not
        // on the normalised text.
        EXPECT_TRUE(std::filesystem::is_directory(pasta));
    }
    // Events: the event's name as one more level with the literal.
    a.DefineSepararPorMes(false);
    a.DefineSepararPorDia(false);
    a.SepararPorAno = false;
    a.SepararPorCNPJ = false;
    a.SepararPorModelo = false;
    a.AdicionarLiteral = true;
    a.PathEvento = t.pasta + "E";
    // With separation by date switched off an empty date is enough, as no level is built from it.
    std::string evento = a.ObtemPastaEvento(tevCancelamento, "11222333000181", TDateTime());
    EXPECT_EQ(normal(evento), normal(t.pasta + "E/Evento/Cancelamento"));
    EXPECT_TRUE(std::filesystem::is_directory(evento));
}

TEST(MDFeComponente, AssinaComQRCodeValidaEVerificaPeloXmlsec) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    // Run with and without indentation, because whitespace inside the signed element is part of
    // what the signature covers.
    for (bool indentado : {false, true}) {
        ComponenteMDFe t;
        t.mdfe.Configuracoes().Geral().IdentarXML = indentado;
        Manifesto& m = t.Adiciona(10, MDFeRodoviarioCompleto);
        m.Assina();
        std::string saida;
        // An independent tool checks the signature, so a mistake shared by the component's own
        // signing and verifying code would still show. It is told the element that carries the
        // signed Id.
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(m.XMLAssinado, "infMDFe", saida))
            << indentado << saida;
        // The CDATA section ends right after tpAmb, which shows that a normal emission adds no
        // further parameter to the QR code.
        EXPECT_NE(m.XMLAssinado.find("chMDFe=" + m.NumID() + "&tpAmb=2]]></qrCodMDFe>"),
                  std::string::npos);
        EXPECT_NO_THROW(m.Valida()) << m.ErroValidacaoCompleto;
        EXPECT_TRUE(std::filesystem::exists(m.CalculaNomeArquivoCompleto()));
        EXPECT_EQ(m.CalculaNomeArquivo(), m.NumID() + "-mdfe.xml");
    }
}

// In contingency the QR code carries the key signed with the company's certificate, as the
// certificate's public key confirms; a normal emission has no signature there.
TEST(MDFeComponente, QRCodeEmContingenciaLevaAChaveAssinada) {
    for (TdfeTipoEmissao tpEmis : {teContingencia, teNormal}) {
        SCOPED_TRACE(tpEmis);
        ComponenteMDFe t;
        Manifesto& m = t.Adiciona(11);
        // Set before signing, because Assina builds the key and the QR code from the manifest as
        // it stands then.
        m.MDFe.ide.tpEmis = tpEmis;
        m.Assina();
        const std::string fim = "]]></qrCodMDFe>";
        const size_t p = m.XMLAssinado.find("&sign=");
        if (tpEmis != teContingencia) {
            EXPECT_EQ(p, std::string::npos);
            continue;
        }
        ASSERT_NE(p, std::string::npos);
        // The search runs backwards from the signature's position, so the key and the environment
        // must stand before "&sign=".
        EXPECT_NE(m.XMLAssinado.rfind("chMDFe=" + m.NumID() + "&tpAmb=2&sign=", p),
                  std::string::npos);
        // The marker "&sign=" has six characters, so the value starts at p + 6. With p at 100 and
        // the closing mark at 200 it is 94 characters long.
        const std::string assinatura =
            m.XMLAssinado.substr(p + 6, m.XMLAssinado.find(fim, p) - p - 6);
        QTemporaryDir dir;
        const std::string d = dir.path().toStdString() + "/";
        // Written without a line break, since the signature covers the digits of the key and one
        // more byte would make the check fail.
        std::ofstream(d + "dados", std::ios::binary) << m.NumID();
        std::ofstream(d + "sig.b64") << assinatura << "\n";
        std::string saida;
        using crypto::teste::Executa;
        // The -A option reads the Base64 as a single line, however long it is.
        ASSERT_EQ(Executa("openssl", {"base64", "-d", "-A", "-in", d + "sig.b64", "-out", d + "sig"}, saida), 0);
        // Takes just the company's own certificate out of the PFX, without the private key,
        // because the public key is all the check needs.
        ASSERT_EQ(Executa("openssl",
                          {"pkcs12", "-in", crypto::teste::PastaCertificados() + "empresa.pfx", "-nokeys",
                           "-clcerts", "-passin", std::string("pass:") + crypto::teste::kSenha, "-out",
                           d + "cert.pem"},
                          saida),
                  0)
            << saida;
        ASSERT_EQ(Executa("openssl", {"x509", "-in", d + "cert.pem", "-pubkey", "-noout", "-out", d + "pub.pem"},
                          saida),
                  0);
        // openssl exits with 0 when the signature matches the data, so the exit code is the result
        // of the test. The digest is SHA-1, as in the signing.
        EXPECT_EQ(Executa("openssl",
                          {"dgst", "-sha1", "-verify", d + "pub.pem", "-signature", d + "sig", d + "dados"},
                          saida),
                  0)
            << saida;
    }
}

// The hand-written manifest's model, as the transport window fills it, without its signature,
// QR code and protocol.
std::unique_ptr<TMDFe> MDFeComPagamentoEProduto() {
    auto m = std::make_unique<TMDFe>();
    TMDFeR r(*m);
    r.Leitor.AtribuiArquivo(FixtureDeLeitura("mdfe/grupos/rodoviario_pagamento.xml"));
    r.LeXML();
    // These three parts come from an earlier signing and authorisation. They are reset so that
    // Assina produces its own and the model is like one not yet sent.
    m->signature = TSignature();
    m->infMDFeSupl = TinfMDFeSupl();
    m->procMDFe = TProcMDFe();
    return m;
}

TEST(MDFeComponente, GeraPagamentoProdutoContratoEValePedagioDoModelo) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    ComponenteMDFe t;
    // Adiciona replaces the number read from the fixture with 4502, so the key signed here isn't
    // the fixture's.
    Manifesto& m = t.Adiciona(4502, MDFeComPagamentoEProduto);
    m.Assina();
    EXPECT_NO_THROW(m.Valida()) << m.ErroValidacaoCompleto;
    // Validation against the schema and the alerts are separate checks: an alert is raised while
    // the XML is generated, so both have to come out without complaint.
    EXPECT_TRUE(m.Alertas.empty()) << m.Alertas;
    // Each fragment covers a whole group with its closing tags, so the order of the fields and the
    // absence of others between them are checked too.
    for (const char* trecho :
         {"<infBanc><PIX>financeiro@contratante.com.br</PIX></infBanc></infPag>",
          "<infBanc><codBanco>001</codBanco><codAgencia>1234</codAgencia></infBanc>",
          "<infContrato><NroContrato>CT-2024-77</NroContrato><vContratoGlobal>150000.00"
          "</vContratoGlobal></infContrato>",
          "<tpValePed>01</tpValePed></disp><categCombVeic>06</categCombVeic></valePed>",
          "<infLocalDescarrega><latitude>-25.428954</latitude><longitude>-49.273252</longitude>",
          "<dhEmi>2024-03-10T14:30:00-02:00</dhEmi>"})
        EXPECT_NE(m.XMLAssinado.find(trecho), std::string::npos) << trecho;
}

TEST(MDFeComponente, LoteDeEnvioCarregadoDizQueELote) {
    std::string xml = FixtureDeLeitura("mdfe/grupos/rodoviario_pagamento.xml");
    // The space after the name makes the search stop at the manifest's own opening tag and not at
    // a longer name that starts the same way.
    std::string mdfe = xml.substr(xml.find("<MDFe "));
    // The 7 is the length of "</MDFe>", so the cut falls just after the closing tag and leaves out
    // whatever surrounds the manifest.
    mdfe = mdfe.substr(0, mdfe.find("</MDFe>") + 7);
    TZxMDFe c;
    try {
        c.Manifestos.CarregaTexto("<?xml version=\"1.0\"?>\n<enviMDFe versao=\"3.00\" "
                                  "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><idLote>1</idLote>" +
                                  mdfe + "</enviMDFe>");
        // Reached when loading raises nothing, which would mean that the batch was taken for a
        // manifest.
        ADD_FAILURE() << "lote lido como manifesto";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("lote de envio (enviMDFe)"), std::string::npos)
            << e.what();
    }
    // A refused text must not leave a half-loaded manifest in the list.
    EXPECT_EQ(c.Manifestos.Count(), 0u);
}

TEST(MDFeWebServices, StatusLoteSincronoERecusas) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe({"--processamentos", "2"}));
    ComponenteMDFe t(&sim);
    // A query of the service's status comes first, so a problem of address or certificate shows
    // here and not in the middle of a send.
    ASSERT_TRUE(t.mdfe.WebServices().StatusServico->Executa()) << sim.Erros();
    EXPECT_EQ(t.mdfe.WebServices().StatusServico->cStat, 107);

    // A batch (the 3.00 package takes one manifest a batch), polled through two "in
    // processing" answers to authorisation.
    t.Adiciona(202, MDFeAquaviario);
    ASSERT_TRUE(t.mdfe.EnviaLote("7")) << t.mdfe.WebServices().Retorno->Msg << sim.Erros();
    for (size_t i = 0; i < 1; ++i) {
        Manifesto& m = t.mdfe.Manifestos.ObtemItem(i);
        EXPECT_EQ(m.cStat(), 100) << m.Msg();
        EXPECT_FALSE(m.MDFe.procMDFe.nProt.empty());
        std::string erros;
        // After authorisation XMLOriginal holds the manifest together with its protocol, so it is
        // checked against the schema of the processed document.
        EXPECT_TRUE(ValidoNoPacoteMDFe(m.XMLOriginal, "procMDFe_v3.00.xsd", erros)) << erros;
        ASSERT_TRUE(std::filesystem::exists(m.CalculaNomeArquivoCompleto()));
        // Stored and read back: the protocol comes with it.
        TZxMDFe outro;
        // A second component with no configuration reads the file, so nothing can come from the
        // memory of the first.
        outro.Manifestos.CarregaArquivo(m.CalculaNomeArquivoCompleto());
        ASSERT_EQ(outro.Manifestos.Count(), 1u);
        EXPECT_EQ(outro.Manifestos.ObtemItem(0).MDFe.procMDFe.nProt, m.MDFe.procMDFe.nProt);
        EXPECT_EQ(outro.Manifestos.ObtemItem(0).NumID(), m.NumID());
    }

    // Synchronous: one manifest, authorised in the answer itself.
    t.mdfe.Manifestos.Clear();
    t.Adiciona(203, MDFeFerroviario);
    // The third argument selects the synchronous service. Messages are then read from Envio, not
    // from Retorno as in the batch above.
    ASSERT_TRUE(t.mdfe.EnviaLote("8", false, true)) << t.mdfe.WebServices().Envio->Msg << sim.Erros();
    Manifesto& s = t.mdfe.Manifestos.ObtemItem(0);
    EXPECT_EQ(s.cStat(), 100);
    std::string erros;
    EXPECT_TRUE(ValidoNoPacoteMDFe(s.XMLOriginal, "procMDFe_v3.00.xsd", erros)) << erros;

    // The same manifest again: refused with the authority's text, nothing authorised.
    std::vector<std::string> log;
    // Collects the messages and marks them as handled. The refused sends below are then expected
    // to return false, and the text is read from the log.
    t.mdfe.OnGerarLog = [&](const std::string& l, bool& tratado) {
        log.push_back(l);
        tratado = true;
    };
    // Copied before the list is cleared, because s refers to an item of that list.
    std::string repetido = s.XMLAssinado;
    t.mdfe.Manifestos.Clear();
    t.mdfe.Manifestos.CarregaTexto(repetido);
    EXPECT_FALSE(t.mdfe.EnviaLote("9", false, true));
    EXPECT_EQ(t.mdfe.WebServices().Envio->cStat, 204);
    EXPECT_NE(log.back().find("Rejeição: Duplicidade de MDF-e"), std::string::npos);

    // Two manifests synchronously, or a manifest of another environment: refused before any
    // request, even with the log handler taking the message.
    t.mdfe.Manifestos.Clear();
    // Two manifests are one too many for a synchronous send, so the message about the maximum is
    // expected.
    t.Adiciona(204);
    t.Adiciona(205);
    EXPECT_FALSE(t.mdfe.EnviaLote("10", false, true));
    EXPECT_NE(log.back().find("máximo de 1 MDF-e"), std::string::npos);
    t.mdfe.Manifestos.Clear();
    // The component is set to homologation, so a manifest for production doesn't match it.
    t.Adiciona(206).MDFe.ide.tpAmb = taProducao;
    // Emptied so that a reply left by an earlier send can't be mistaken for one to this send. If
    // it is still empty afterwards, nothing was answered.
    t.mdfe.WebServices().Envio->RespostaSoap.clear();
    EXPECT_FALSE(t.mdfe.EnviaLote("11"));
    EXPECT_EQ(t.mdfe.WebServices().Envio->RespostaSoap, "");
    EXPECT_NE(log.back().find("Ambiente do XML (tpAmb) é diferente"), std::string::npos);
    // No signed text either: the environment is compared before the manifest is signed.
    EXPECT_TRUE(t.mdfe.Manifestos.ObtemItem(0).XMLAssinado.empty());
}


TEST(MDFeEventos, CondutorDocumentoEncerramentoECancelamentoComASituacao) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe());
    ComponenteMDFe t(&sim);
    t.Adiciona(301);
    ASSERT_TRUE(t.mdfe.EnviaLote("1", false, true)) << sim.Erros();
    // Kept as a copy, since the key is needed for all the events and queries that follow.
    std::string chave = t.mdfe.Manifestos.ObtemItem(0).NumID();

    // Driver and document together: two requests, two protocols, each procEventoMDFe valid.
    NovoEventoMDFe(t.mdfe, tevInclusaoCondutor, chave);
    NovoEventoMDFe(t.mdfe, tevInclusaoDFe, chave);
    ASSERT_TRUE(t.mdfe.EnviaEvento(1)) << t.mdfe.WebServices().EnvEvento->Msg << sim.Erros();
    // The set shows that the two protocols differ, while the vector keeps the order of sending for
    // the comparison with the situation query further down.
    std::set<std::string> protocolos;
    std::vector<std::string> protocolosEmOrdem;
    for (TEventoMDFeItem& item : t.mdfe.EventoMDFe().Evento) {
        protocolosEmOrdem.push_back(item.RetInfEvento.nProt);
        EXPECT_EQ(item.RetInfEvento.cStat, 135) << item.RetInfEvento.xMotivo;
        protocolos.insert(item.RetInfEvento.nProt);
        std::string erros;
        EXPECT_TRUE(ValidoNoPacoteMDFe(item.RetInfEvento.XMLEvento, "procEventoMDFe_v3.00.xsd",
                                       erros))
            << erros << item.RetInfEvento.XMLEvento;
        EXPECT_TRUE(std::filesystem::exists(item.RetInfEvento.ArquivoEvento));
    }
    EXPECT_EQ(protocolos.size(), 2u);

    // Still open until closed: the not-closed query lists it.
    TMDFeConsultaMDFeNaoEnc& abertos = *t.mdfe.WebServices().ConsultaNaoEncerrados;
    // Given with punctuation on purpose; the query has to work with it.
    abertos.CNPJCPF = "11.222.333/0001-81";
    ASSERT_TRUE(abertos.Executa()) << abertos.MensagemRetorno << sim.Erros();
    // The query answers 111 when it finds open manifests and 112 when it finds none, as the second
    // run after the closing shows.
    EXPECT_EQ(abertos.cStat, 111);
    ASSERT_EQ(abertos.InfMDFe.size(), 1u);
    EXPECT_EQ(abertos.InfMDFe[0].chMDFe, chave);

    // Closed: the situation answers 132 and lists the three events.
    t.mdfe.EventoMDFe().Evento.clear();
    // Sent in a batch of its own, after the driver and the document, because a closed manifest is
    // expected to take no more events.
    NovoEventoMDFe(t.mdfe, tevEncerramento, chave);
    ASSERT_TRUE(t.mdfe.EnviaEvento(2)) << t.mdfe.WebServices().EnvEvento->Msg << sim.Erros();
    std::string erros;
    EXPECT_TRUE(ValidoNoPacoteMDFe(t.mdfe.EventoMDFe().Evento[0].RetInfEvento.XMLEvento,
                                   "procEventoMDFe_v3.00.xsd", erros))
        << erros;
    ASSERT_TRUE(t.mdfe.ConsultaSituacao()) << sim.Erros();
    // A reference to the component's own query object, so the later query for another manifest
    // shows through q as well.
    TMDFeConsulta& q = *t.mdfe.WebServices().Consulta;
    EXPECT_EQ(q.cStat, 132);
    // Each listed event read as its answer, in the order registered: the events and their
    // results as the authority registered them.
    protocolosEmOrdem.push_back(t.mdfe.EventoMDFe().Evento[0].RetInfEvento.nProt);
    // The order in which the events were sent, which is also the order expected in the answer.
    const TdfeTipoEvento tipos[] = {tevInclusaoCondutor, tevInclusaoDFe, tevEncerramento};
    ASSERT_EQ(q.procEventoMDFe.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TRetEventoMDFe& ev = *q.procEventoMDFe[i];
        EXPECT_EQ(ev.InfEvento.tpEvento, tipos[i]);
        EXPECT_EQ(ev.InfEvento.chMDFe, chave);
        ASSERT_EQ(ev.retEvento.size(), 1u);
        EXPECT_EQ(ev.retEvento[0].tpEvento, tipos[i]);
        EXPECT_EQ(ev.retEvento[0].cStat, 135);
        // The protocol ties each listed event to the one sent: positions 0 and 1 are the driver
        // and the document from the first batch, and position 2 is the closing.
        EXPECT_EQ(ev.retEvento[0].nProt, protocolosEmOrdem[i]);
        // A position of 0 means that the text starts with the element, with no XML declaration
        // before it.
        EXPECT_EQ(ev.XMLRetorno.rfind("<procEventoMDFe", 0), 0u);
    }
    EXPECT_EQ(q.procEventoMDFe[0]->InfEvento.detEvento.xNome, "PEDRO ALVES");
    EXPECT_EQ(q.procEventoMDFe[2]->InfEvento.detEvento.cMun, 4106902);
    // Two protocols meet in one answer: Protocolo is that of the closing, the latest event, while
    // protMDFe still holds the authorisation with its 100.
    EXPECT_EQ(q.Protocolo, protocolosEmOrdem[2]);
    EXPECT_EQ(q.protMDFe.cStat, 100);
    // The query also updates the manifest loaded in the component, whose status goes from 100 to
    // 132.
    EXPECT_EQ(t.mdfe.Manifestos.ObtemItem(0).cStat(), 132);
    ASSERT_TRUE(abertos.Executa()) << sim.Erros();
    EXPECT_EQ(abertos.cStat, 112);
    EXPECT_TRUE(abertos.InfMDFe.empty());

    // A closed manifest takes no cancellation: the authority's text, stopped there.
    std::vector<std::string> log;
    t.mdfe.OnGerarLog = [&](const std::string& l, bool& tratado) {
        log.push_back(l);
        tratado = true;
    };
    t.mdfe.EventoMDFe().Evento.clear();
    NovoEventoMDFe(t.mdfe, tevCancelamento, chave);
    EXPECT_FALSE(t.mdfe.EnviaEvento(3));
    // The refusal belongs to the cancellation, not to the batch's transport: the authority
    // answered, and its code is kept in EnvEvento.
    EXPECT_EQ(t.mdfe.WebServices().EnvEvento->cStat, 609);
    EXPECT_NE(log.back().find("Rejeição: MDF-e já está encerrado"), std::string::npos);

    // Another manifest cancelled: 101 in the situation.
    t.mdfe.OnGerarLog = nullptr;
    t.mdfe.Manifestos.Clear();
    t.Adiciona(302);
    ASSERT_TRUE(t.mdfe.EnviaLote("4", false, true)) << sim.Erros();
    std::string outra = t.mdfe.Manifestos.ObtemItem(0).NumID();
    t.mdfe.EventoMDFe().Evento.clear();
    // Sent while this second manifest is still open, which is why it is accepted where the one
    // above was refused.
    NovoEventoMDFe(t.mdfe, tevCancelamento, outra);
    ASSERT_TRUE(t.mdfe.EnviaEvento(5)) << t.mdfe.WebServices().EnvEvento->Msg << sim.Erros();
    EXPECT_TRUE(ValidoNoPacoteMDFe(t.mdfe.EventoMDFe().Evento[0].RetInfEvento.XMLEvento,
                                   "procEventoMDFe_v3.00.xsd", erros))
        << erros;
    // This form takes the key as an argument instead of going by the loaded manifests.
    ASSERT_TRUE(t.mdfe.ConsultaSituacao(outra));
    EXPECT_EQ(q.cStat, 101);
    // One event and not four: the list holds the result of the latest query and doesn't add to the
    // previous one.
    EXPECT_EQ(q.procEventoMDFe.size(), 1u);
}

// A text changed after signing, within the schema or out of it: the authority's refusal with
// its own text, nothing authorised or stored.
TEST(MDFeWebServices, AlteradoDepoisDeAssinadoRecusadoComOTextoDaAutoridade) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe());
    ComponenteMDFe t(&sim);
    struct Caso {
        int cStat;
        const char* motivo;
        const char* de;
        const char* para;
    };
    // Both changes are made after signing, yet the answers differ. New text in a valid field
    // passes the schema and fails on the signature, 297. A renamed tag breaks the schema, and 215
    // is the answer, so the schema is checked first.
    const Caso casos[] = {
        {297, "Rejeição: Assinatura difere do calculado", "TRANSPORTADORA ZENTORIX",
         "TRANSPORTES XY ZENTORIX"},
        {215, "Rejeição: Falha no schema XML", "<xFant>ZENTORIX</xFant>",
         "<xFantasia>ZENTORIX</xFantasia>"},
    };
    // Gives each case its own number, 502 and then 503, so the two manifests have different keys.
    int n = 502;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cStat);
        t.mdfe.Manifestos.Clear();
        t.Adiciona(n++);
        t.mdfe.Manifestos.Assina();
        std::string xml = t.mdfe.Manifestos.ObtemItem(0).XMLAssinado;
        size_t p = xml.find(caso.de);
        // Without this check a change in the example's data would leave the text unaltered, and
        // the case would no longer test anything.
        ASSERT_NE(p, std::string::npos);
        xml.replace(p, std::strlen(caso.de), caso.para);
        t.mdfe.Manifestos.Clear();
        // The list was emptied first, so the altered text is the one manifest that will be sent.
        ASSERT_TRUE(t.mdfe.Manifestos.CarregaTexto(xml));
        // The component signs again before a send; the service sends the text as loaded.
        TMDFeRecepcao& envio = *t.mdfe.WebServices().Envio;
        envio.Lote = "1";
        envio.Sincrono = true;
        // Called on the service directly, because EnviaLote would sign the altered text anew and
        // so remove the difference under test.
        EXPECT_FALSE(envio.Executa());
        EXPECT_EQ(envio.cStat, caso.cStat) << sim.Erros();
        EXPECT_EQ(envio.xMotivo, caso.motivo);
        Manifesto& m = t.mdfe.Manifestos.ObtemItem(0);
        EXPECT_TRUE(m.MDFe.procMDFe.nProt.empty());
        EXPECT_EQ(m.XMLOriginal.find("protMDFe"), std::string::npos);
        std::ifstream gravado(m.CalculaNomeArquivoCompleto());
        // Reads the stored file whole. If there is no file the text is empty, and the check for a
        // protocol still holds.
        std::string texto((std::istreambuf_iterator<char>(gravado)), {});
        EXPECT_EQ(texto.find("protMDFe"), std::string::npos);
    }
}

// The distribution brings the authorised manifest and its event back, each saved under the
// digits of its key or Id; a server's key carrying a path names nothing.
TEST(MDFeWebServices, DistribuicaoGravaPelaChaveEIgnoraNomesDoServidor) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe());
    ComponenteMDFe t(&sim);
    t.Adiciona(401);
    ASSERT_TRUE(t.mdfe.EnviaLote("1", false, true)) << sim.Erros();
    std::string chave = t.mdfe.Manifestos.ObtemItem(0).NumID();
    NovoEventoMDFe(t.mdfe, tevInclusaoCondutor, chave);
    ASSERT_TRUE(t.mdfe.EnviaEvento(1)) << t.mdfe.WebServices().EnvEvento->Msg << sim.Erros();
    // Read after the send, since the Id is built when the event's XML is generated.
    std::string idEvento = t.mdfe.EventoMDFe().Evento[0].InfEvento.Id;

    t.mdfe.Configuracoes().Arquivos().DownloadDFe.PathDownload = t.pasta + "Baixados";
    TDistribuicaoDFe& d = *t.mdfe.WebServices().Distribuicao;
    d.CNPJCPF = "11222333000181";
    // Zero asks for everything from the beginning of the sequence.
    d.ultNSU = "0";
    ASSERT_TRUE(d.Executa()) << d.Msg << sim.Erros();
    EXPECT_EQ(d.RetDistDFeInt->cStat, 138);
    // Three documents arrive: the manifest, its event and one whose key carries a path. Just the
    // first two may become files.
    EXPECT_EQ(d.RetDistDFeInt->docZip.Count(), 3u);
    // Files are named by digits, so substr(2) removes the "ID" in front of the event's Id.
    std::vector<std::string> esperados{chave + "-mdfe.xml",
                                       idEvento.substr(2) + "-procEventoMDFe.xml"};
    EXPECT_EQ(d.ArquivosGravados, esperados);
    EXPECT_TRUE(d.NomeArquivoDistribuido.empty());  // the last one, the hostile, named nothing
    // The subfolders depend on the separation settings, so the files are gathered by name at any
    // depth.
    std::set<std::string> gravados;
    for (const auto& f : std::filesystem::recursive_directory_iterator(t.pasta + "Baixados"))
        if (f.is_regular_file())
            gravados.insert(f.path().filename().string());
    for (const auto& nome : esperados)
        EXPECT_TRUE(gravados.count(nome)) << nome;
    // The place where a file would appear if the path in the server's key were followed.
    EXPECT_FALSE(std::filesystem::exists("/tmp/x000000000000000000000000000000-mdfe.xml"));
    std::string erros;
    EXPECT_TRUE(ValidoNoPacoteMDFe(d.RetDistDFeInt->docZip.ObtemItem(0).XML,
                                   "procMDFe_v3.00.xsd", erros))
        << erros;

    // By key: that manifest alone; past the last NSU: nothing.
    d.ultNSU.clear();
    // The NSU is cleared because this query goes by key. The spaces around the key check that it
    // is trimmed before use.
    d.chMDFe = " " + chave + " ";
    ASSERT_TRUE(d.Executa()) << sim.Erros();
    EXPECT_EQ(d.ArquivosGravados, std::vector<std::string>{chave + "-mdfe.xml"});
    d.chMDFe.clear();
    // The three documents have been numbered up to 3, so a query from there finds nothing new and
    // answers 137.
    d.ultNSU = "3";
    ASSERT_TRUE(d.Executa()) << sim.Erros();
    EXPECT_EQ(d.RetDistDFeInt->cStat, 137);
    // The list of saved files is renewed with each run and doesn't keep the manifest saved by the
    // query before.
    EXPECT_TRUE(d.ArquivosGravados.empty());
}

// A reply lost on the way ends the send with a message, nothing authorised here; the authority
// did take it, and the situation query brings the protocol home.
TEST(MDFeWebServices, FalhasDeTransporteTerminamComAMensagemEAConsultaResolve) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    // Four ways to lose the answer: a dropped connection, an HTTP error, an empty body and one cut
    // short.
    for (const char* modo : {"reset", "http503", "vazio", "truncado"}) {
        SCOPED_TRACE(modo);
        // A new simulator for each way, so manifest 400 is unknown to it and can't be refused as a
        // duplicate. The failure is limited to the synchronous reception, which leaves the query
        // below working.
        Simulador sim(ArgumentosMDFe({"--falha", std::string("MDFeRecepcaoSinc=") + modo}));
        ComponenteMDFe t(&sim);
        Manifesto& m = t.Adiciona(400);
        std::string erro;
        try {
            // No log handler is set here, so the failure is expected as an exception with its
            // message, and the returned value isn't looked at.
            t.mdfe.EnviaLote("1", false, true);
        } catch (const std::exception& e) {
            erro = e.what();
        }
        EXPECT_FALSE(erro.empty());
        // The manifest must not count as authorised here, although the authority has registered
        // it, because no protocol arrived.
        EXPECT_FALSE(m.Confirmado());
        // Queries by the manifest still loaded, so it must not be cleared after the failed send.
        // Sending it again instead would meet the refusal for duplicates.
        ASSERT_TRUE(t.mdfe.ConsultaSituacao()) << sim.Erros();
        EXPECT_EQ(t.mdfe.WebServices().Consulta->cStat, 100);
        EXPECT_EQ(m.cStat(), 100);
        std::string erros;
        // The query has to join the protocol to the signed manifest, giving the same kind of
        // document as a send that went well.
        EXPECT_TRUE(ValidoNoPacoteMDFe(m.XMLOriginal, "procMDFe_v3.00.xsd", erros)) << erros;
    }
}

}  // namespace zx::fiscal::mdfe::componente_teste
