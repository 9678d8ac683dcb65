// The status service's reading of the reply: the receipt-time correction of the virtual
// authority and the log's lines, with the reply handed over by the component's transmit event.
#include <gtest/gtest.h>

#include <fstream>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/datahora.h"

namespace zx::fiscal {
namespace {

using teste::ComponenteTeste;

// The component answered by `url`'s authority with a status reply received at `recebido`.
struct StatusRespondido {
    // Sets up the table and both handlers before any call. The handlers hold `this`, so the object
    // must stay where it was built; a copy's handlers would still write to the first one.
    explicit StatusRespondido(const std::string& url) {
        std::ofstream(t.pasta + "status.ini") << "[NFe_SP_H]\nNfeStatusServico_4.00=" + url + "\n";
        t.nfe.Configuracoes().Arquivos().DefineIniServicos(t.pasta + "status.ini");
        // Makes the component read the table just written rather than entries it already holds.
        t.nfe.ParamsServicosCarregados = false;
        // The reply is put together when the service transmits, so it carries the `recebido` that
        // Executa has set just before. The last parameter is left as it came.
        t.nfe.OnTransmit = [this](const std::string&, const std::string&, const std::string&,
                                  const std::string&, std::string& resposta, int& http, int&) {
            http = 200;
            resposta =
                "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
                "<soap12:Body><nfeResultMsg><retConsStatServ versao=\"4.00\" "
                "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                "<verAplic>SVRS2024</verAplic><cStat>107</cStat><xMotivo>Servico em "
                "Operacao</xMotivo><cUF>35</cUF><dhRecbto>" +
                FormataDataHoraXML(recebido) +
                "-03:00</dhRecbto><tMed>1</tMed></retConsStatServ></nfeResultMsg></soap12:Body>"
                "</soap12:Envelope>";
        };
        // Lines are joined with nothing added between them, so the tests see the exact line ends
        // and blanks.
        t.nfe.OnGerarLog = [this](const std::string& linha, bool& tratado) {
            log += linha;
            tratado = true;
        };
    }
    TDateTime Executa(double horasAFrente) {
        // The value counts days, so hours are divided by 24: 1.0 becomes about 0.0417 of a day. It
        // must be set before the service runs, as the reply is built from it.
        recebido = TDateTime(DataHoraLocalAtual().valor + horasAFrente / 24);
        TNFeStatusServico& s = t.nfe.WebServices().StatusServico;
        EXPECT_TRUE(s.Executa()) << s.Msg;
        // The time as the service holds it after reading, any correction included, to be compared
        // with `recebido`.
        return s.dhRecbto;
    }
    ComponenteTeste t;
    TDateTime recebido;
    std::string log;
};

// Signed difference, negative when `a` is the earlier: one hour less is -1/24 of a day, which
// times 24 and 60 gives -60.
double Minutos(TDateTime a, TDateTime b) {
    return (a.valor - b.valor) * 24 * 60;
}

TEST(StatusServicoResposta, TheVirtualAuthoritysHourAheadIsTakenOffItsReceiptTime) {
    struct Caso {
        const char* url;
        double horasAFrente;
        // The correction is a fixed hour, not the distance to the local clock: a time two hours
        // behind also loses 60 minutes and ends three hours behind. Half an hour ahead is left
        // alone, the host matches in any letter case, and another authority's hour ahead is kept.
        double minutosCorrigidos;
    } casos[] = {
        {"https://nfe.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico4.asmx", 1.0, -60},
        {"https://NFE.SVRS.RS.GOV.BR/ws/NfeStatusServico/NfeStatusServico4.asmx", -2.0, -60},
        {"https://nfe.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico4.asmx", 0.5, 0},
        {"https://nfe.fazenda.sp.gov.br/ws/nfestatusservico4.asmx", 1.0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.url) + " " + std::to_string(c.horasAFrente));
        StatusRespondido s(c.url);
        const TDateTime lido = s.Executa(c.horasAFrente);
        // The tolerance is 1/60 of a minute, one second, for the fraction of a second that the
        // reply's text may drop.
        EXPECT_NEAR(Minutos(lido, s.recebido), c.minutosCorrigidos, 1.0 / 60);
    }
}

TEST(StatusServicoResposta, TheLogKeepsABlankOnlyAfterTheTwoVersions) {
    StatusRespondido s("https://nfe.fazenda.sp.gov.br/ws/nfestatusservico4.asmx");
    s.Executa(0);
    // Searched as one piece, which fixes the order of these four lines too. A blank stands before
    // the line end after "4.00" and "SVRS2024", and none after the environment and the status
    // code.
    const std::string esperado = "Versão Layout: 4.00 \r\nAmbiente: 2\r\n"
                                 "Versão Aplicativo: SVRS2024 \r\nStatus Código: 107\r\n";
    ASSERT_NE(s.log.find(esperado), std::string::npos) << s.log;
    // These are looked for one by one, wherever they stand. The blank in the last two belongs to
    // the label, since the reply brings no value for them.
    for (const char* linha : {"UF: SP\r\n", "Tempo Médio: 1\r\n", "Retorno: \r\n", "Observação: \r\n"})
        EXPECT_NE(s.log.find(linha), std::string::npos) << linha << "\n" << s.log;
}

}  // namespace
}  // namespace zx::fiscal
