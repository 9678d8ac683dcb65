// The situation, status and not-closed services against the simulator on loopback: what a
// cancelled manifest keeps, the wait the status answer sets, the open manifests in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/mdfe/mdfe_componente_fixture.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal::mdfe::componente_teste {
namespace {

std::string ConteudoArquivo(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

// A cancelled manifest: the situation succeeds and reports the cancellation's protocol, but the
// manifest keeps its authorised processed text and file; only its status becomes 101.
TEST(MDFeSituacao, ACancelledManifestKeepsItsProcessedFileAndTakesOnlyTheStatus) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe());
    ComponenteMDFe t(&sim);
    Manifesto& m = t.Adiciona(701);
    ASSERT_TRUE(t.mdfe.EnviaLote("1", false, true)) << sim.Erros();
    ASSERT_EQ(m.cStat(), 100);
    const std::string chave = m.NumID();
    const std::string autorizacao = m.MDFe.procMDFe.nProt;
    const std::string arquivo = m.CalculaNomeArquivoCompleto();
    const std::string processado = m.XMLOriginal;
    const std::string gravado = ConteudoArquivo(arquivo);
    ASSERT_NE(gravado.find("<nProt>" + autorizacao + "</nProt>"), std::string::npos);

    NovoEventoMDFe(t.mdfe, tevCancelamento, chave);
    ASSERT_TRUE(t.mdfe.EnviaEvento(2)) << t.mdfe.WebServices().EnvEvento->Msg << sim.Erros();
    const std::string cancelamento = t.mdfe.EventoMDFe().Evento[0].RetInfEvento.nProt;
    ASSERT_FALSE(cancelamento.empty());

    TMDFeConsulta& q = *t.mdfe.WebServices().Consulta;
    EXPECT_TRUE(t.mdfe.ConsultaSituacao(chave)) << sim.Erros();
    EXPECT_EQ(q.cStat, 101);
    EXPECT_EQ(q.Protocolo, cancelamento);
    EXPECT_EQ(q.protMDFe.nProt, autorizacao);
    EXPECT_EQ(m.MDFe.procMDFe.cStat, 101);
    EXPECT_EQ(m.MDFe.procMDFe.nProt, autorizacao);
    EXPECT_EQ(m.XMLOriginal, processado);
    EXPECT_EQ(ConteudoArquivo(arquivo), gravado);
    EXPECT_TRUE(q.XMLMDFeDFe.empty());
    EXPECT_FALSE(std::filesystem::exists(t.pasta + "MDFe/" + chave + "-MDFeDFe.xml"));
}

// The status answer's average time becomes the first wait of a batch result only when the
// setting asks; its message is the reason and the observation on their own lines.
TEST(MDFeSituacao, TheStatusAverageTimeBecomesTheWaitOnlyWhenAsked) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe());
    ComponenteMDFe t(&sim);
    TWebServicesConf& ws = t.mdfe.Configuracoes().WebServices();
    TMDFeStatusServico& status = *t.mdfe.WebServices().StatusServico;
    struct Caso {
        bool ajusta;
        unsigned espera;
    };
    for (const Caso c : {Caso{false, 0u}, Caso{true, 1000u}}) {
        SCOPED_TRACE(c.ajusta);
        ws.AguardarConsultaRet = 0;
        ws.AjustaAguardaConsultaRet = c.ajusta;
        ASSERT_TRUE(status.Executa()) << status.Msg << sim.Erros();
        EXPECT_EQ(status.cStat, 107);
        EXPECT_EQ(status.tMed, 1);
        EXPECT_EQ(ws.AguardarConsultaRet, c.espera);
        EXPECT_EQ(status.Msg, status.xMotivo + "\r\n" + status.xObs);
    }
}

// The issuer's manifests still open come in the answer's order, each with its authorisation;
// a closed one leaves the list.
TEST(MDFeSituacao, TheOpenManifestsComeInOrderWithTheirAuthorisation) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe());
    ComponenteMDFe t(&sim);
    std::vector<std::pair<std::string, std::string>> autorizados;
    for (int n : {711, 712, 713}) {
        t.mdfe.Manifestos.Clear();
        Manifesto& m = t.Adiciona(n);
        ASSERT_TRUE(t.mdfe.EnviaLote(std::to_string(n), false, true)) << sim.Erros();
        autorizados.emplace_back(m.NumID(), m.MDFe.procMDFe.nProt);
    }
    TMDFeConsultaMDFeNaoEnc& abertos = *t.mdfe.WebServices().ConsultaNaoEncerrados;
    abertos.CNPJCPF = "11.222.333/0001-81";
    ASSERT_TRUE(abertos.Executa()) << abertos.MensagemRetorno << sim.Erros();
    EXPECT_EQ(abertos.cStat, 111);
    EXPECT_EQ(abertos.MensagemRetorno, abertos.xMotivo);
    ASSERT_EQ(abertos.InfMDFe.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(abertos.InfMDFe[i].chMDFe, autorizados[i].first);
        EXPECT_EQ(abertos.InfMDFe[i].nProt, autorizados[i].second);
    }

    // The last one closed: the other two remain, still in order.
    t.mdfe.EventoMDFe().Evento.clear();
    NovoEventoMDFe(t.mdfe, tevEncerramento, autorizados[2].first);
    ASSERT_TRUE(t.mdfe.EnviaEvento(9)) << t.mdfe.WebServices().EnvEvento->Msg << sim.Erros();
    ASSERT_TRUE(abertos.Executa()) << sim.Erros();
    ASSERT_EQ(abertos.InfMDFe.size(), 2u);
    EXPECT_EQ(abertos.InfMDFe[0].chMDFe, autorizados[0].first);
    EXPECT_EQ(abertos.InfMDFe[1].chMDFe, autorizados[1].first);
}

// A key whose check digit is wrong is refused with its text before any request is written.
TEST(MDFeSituacao, AKeyWithAWrongCheckDigitIsRefusedBeforeAnyRequest) {
    ComponenteMDFe t;
    TMDFeConsulta& q = *t.mdfe.WebServices().Consulta;
    const std::string certa = MontaChaveAcesso(35, "11222333000181", 58, 1, 301, 1, 1000301,
                                               CodificaDataHora(2019, 5, 10, 8, 0, 0));
    ASSERT_TRUE(ValidaChaveAcesso(certa));
    const std::string errada = certa.substr(0, 43) + (certa[43] == '9' ? "0" : "9");
    std::string erro;
    try {
        q.DefineMDFeChave(errada);
    } catch (const EZxMDFeException& e) {
        erro = e.what();
    }
    EXPECT_EQ(erro, "Chave \"" + errada + "\" inválida.");
    EXPECT_TRUE(q.MDFeChave.empty());
    EXPECT_TRUE(q.DadosMsg.empty());
    q.DefineMDFeChave("MDFe" + certa);
    EXPECT_EQ(q.MDFeChave, certa);
}

// A batch the authority keeps processing: the first poll at once, then one a second at least
// (a shorter interval is raised to it), Tentativas retries and no more; false, the manifest
// without protocol, the component idle again. The next poll once processed authorises it.
TEST(MDFeSituacao, ThePollingOfABatchStillInProcessingStopsAfterItsRetries) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe({"--processamentos", "6"}));
    ComponenteMDFe t(&sim);
    TWebServicesConf& ws = t.mdfe.Configuracoes().WebServices();
    ws.AguardarConsultaRet = 0;
    ws.DefineTentativas(5);
    ws.DefineIntervaloTentativas(200);
    Manifesto& m = t.Adiciona(721);
    TMDFeRecepcao& envio = *t.mdfe.WebServices().Envio;
    envio.Lote = "21";
    envio.Sincrono = false;
    ASSERT_TRUE(envio.Executa()) << envio.Msg << sim.Erros();
    ASSERT_EQ(envio.cStat, 103);

    TMDFeRetRecepcao& retorno = *t.mdfe.WebServices().Retorno;
    std::vector<unsigned> esperas;
    retorno.Espera = [&](unsigned ms) { esperas.push_back(ms); };
    retorno.Recibo = envio.Recibo;
    EXPECT_FALSE(retorno.Executa());
    EXPECT_EQ(retorno.cStat, 105);
    EXPECT_EQ(esperas, (std::vector<unsigned>{0, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(t.mdfe.Etapa(), etOcioso);
    EXPECT_TRUE(m.MDFe.procMDFe.nProt.empty());

    esperas.clear();
    ASSERT_TRUE(retorno.Executa()) << retorno.Msg << sim.Erros();
    EXPECT_EQ(esperas, std::vector<unsigned>{0});
    // Once processed, the status is the first protocol's.
    EXPECT_EQ(retorno.cStat, 100);
    EXPECT_EQ(m.cStat(), 100);
    EXPECT_EQ(retorno.Protocolo, m.MDFe.procMDFe.nProt);
    EXPECT_EQ(retorno.ChaveMDFe, m.NumID());
}

// A processed batch whose manifest the authority refused: false, raised with the list of the
// manifests not confirmed, each by number, status and reason.
TEST(MDFeSituacao, ARefusedManifestOfABatchIsListedAsNotConfirmed) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe());
    ComponenteMDFe t(&sim);
    t.Adiciona(731);
    ASSERT_TRUE(t.mdfe.EnviaLote("31", false, true)) << sim.Erros();
    const std::string assinado = t.mdfe.Manifestos.ObtemItem(0).XMLAssinado;

    t.mdfe.Manifestos.Clear();
    t.mdfe.Manifestos.CarregaTexto(assinado);
    Manifesto& repetido = t.mdfe.Manifestos.ObtemItem(0);
    std::string erro;
    try {
        t.mdfe.EnviaLote("32");
    } catch (const std::exception& e) {
        erro = e.what();
    }
    TMDFeRetRecepcao& r = *t.mdfe.WebServices().Retorno;
    ASSERT_NE(repetido.cStat(), 100) << erro << r.Msg << sim.Erros();
    EXPECT_NE(repetido.cStat(), 0) << erro << t.mdfe.WebServices().Envio->Msg;
    const std::string lista = "Manifesto(s) não confirmado(s):\r\n731->" +
                              std::to_string(repetido.cStat()) + "-" +
                              repetido.MDFe.procMDFe.xMotivo + "\r\n";
    EXPECT_EQ(r.Msg, lista);
    EXPECT_NE(erro.find(lista), std::string::npos) << erro;
}

}  // namespace zx::fiscal::mdfe::componente_teste
